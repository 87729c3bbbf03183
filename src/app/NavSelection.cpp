/*
 * Stores the new selection before signalling, so slots reading value() see it.
 */
#include "app/NavSelection.h"

namespace vm {

void SelectionModel::set(const std::optional<NavSelection> &value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit changed(m_value);
}

} // namespace vm
