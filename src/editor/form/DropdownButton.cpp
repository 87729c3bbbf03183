/*
 * Opens the menu directly below the button on a click, at least as wide as the button is then.
 */
#include "editor/form/DropdownButton.h"

#include <QMenu>

namespace vm {

DropdownButton::DropdownButton(QWidget *parent) : DropdownLabel(6, parent), m_menu(new QMenu(this))
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        m_menu->setMinimumWidth(width());
        m_menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

} // namespace vm
