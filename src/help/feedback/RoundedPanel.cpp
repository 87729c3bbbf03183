/*
 * Draws a rounded background with an optional outline, asking the fill function for its colour at
 * each paint.
 */
#include "help/feedback/RoundedPanel.h"

#include "app/AppColors.h"

#include <QPainter>

namespace vm {

RoundedPanel::RoundedPanel(qreal radius, Fill fill, bool bordered, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_fill(fill), m_bordered(bordered)
{
}

void RoundedPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_bordered ? QPen(separatorColor(this), 1) : QPen(Qt::NoPen));
    p.setBrush(m_fill(this));
    // The pen is centred on the path, so half a pixel inwards keeps it inside: a width of 100 runs
    // from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

} // namespace vm
