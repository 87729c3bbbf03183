/*
 * Paints a single line from the inset to the right edge: with an inset of 12 and a width of 200 it
 * covers 188 pixels.
 */
#include "help/feedback/Divider.h"

#include "app/AppColors.h"

#include <QPainter>

namespace vm {

Divider::Divider(int leadingInset, QWidget *parent) : QWidget(parent), m_leadingInset(leadingInset)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(m_leadingInset, 0, width() - m_leadingInset, 1), separatorColor(this));
}

} // namespace vm
