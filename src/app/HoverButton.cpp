/*
 * Flips the hover flag as the pointer enters or leaves, then queues a repaint.
 */
#include "app/HoverButton.h"

namespace vm {

void HoverButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace vm
