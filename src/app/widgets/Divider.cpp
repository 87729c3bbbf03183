/*
 * Fixes one dimension at a single pixel, lets the other stretch, and fills the area past the inset
 * on paint.
 */
#include "app/widgets/Divider.h"

#include "app/AppColors.h"

#include <QPainter>

namespace vm {

Divider::Divider(int leadingInset, QWidget *parent) : QWidget(parent), m_leadingInset(leadingInset)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

Divider::Divider(Qt::Orientation orientation, QWidget *parent) : QWidget(parent)
{
    if (orientation == Qt::Horizontal) {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(1);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
}

void Divider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // An inset of 16 in a width of 200 fills 184 from x = 16; vertical lines keep inset 0.
    p.fillRect(QRect(m_leadingInset, 0, width() - m_leadingInset, height()), separatorColor(this));
}

} // namespace vm
