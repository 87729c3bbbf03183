/*
 * Widens the composed name to UTF-32, so a surrogate pair becomes one key element and comparing
 * keys compares code points.
 */
#include "model/CombineCandidateOrder.h"

#include <QList>

namespace vm {

std::u32string displayNameSortKey(const QString &name)
{
    const auto codePoints = name.normalized(QString::NormalizationForm_C).toUcs4();
    return std::u32string(codePoints.begin(), codePoints.end());
}

} // namespace vm
