/*
 * Fills a widget of fixed size with one rounded shape, asking for a repaint only when setColor()
 * brings a different colour.
 */
#include "app/widgets/Swatch.h"

#include <QPainter>
#include <QPainterPath>

namespace vm {

Swatch::Swatch(const QColor &color, QSize size, qreal radius, QWidget *parent)
    : QWidget(parent), m_color(color), m_radius(radius)
{
    setFixedSize(size);
}

void Swatch::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void Swatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    // Filling the path draws no outline, so the shape reaches the widget's edges without an inset.
    p.fillPath(path, m_color);
}

} // namespace vm
