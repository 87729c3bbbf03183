/*
 * Paints antialiased rounded washes behind widgets and supplies the warning red; AccentWashBox
 * paints itself through the same helper as other callers.
 */
#include "editor/stats/StatsStyle.h"

#include "app/AppColors.h"

#include <QPainter>
#include <QPainterPath>

namespace vm {

QColor warningRed()
{
    return {255, 59, 48};
}

void paintRoundedWash(QWidget *widget, const QColor &fill, qreal radius)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(widget->rect()), radius, radius);
    painter.fillPath(path, fill);
}

AccentWashBox::AccentWashBox(double opacity, qreal radius, QWidget *parent)
    : QWidget(parent), m_opacity(opacity), m_radius(radius)
{
}

void AccentWashBox::paintEvent(QPaintEvent *)
{
    // The accent colour is asked for at each paint, so the box stores only its opacity.
    paintRoundedWash(this, accentColor(m_opacity), m_radius);
}

} // namespace vm
