/*
 * Draws a rounded box across a widget.
 */
#include "app/widgets/OutlinedBox.h"

#include <QPainter>
#include <QWidget>

namespace vm {

void paintOutlinedBox(QWidget *widget, const QColor &fill, const QColor &outline, qreal radius)
{
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    // The pen straddles the path, so an inset of half its width keeps the whole line within the
    // widget.
    p.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace vm
