/*
 * Draws a ring of spokes whose darkest one moves on by one at each timer tick; the timer runs only
 * between the show and hide events.
 */
#include "help/feedback/BusyIndicator.h"

#include "app/AppColors.h"
#include "grid/RenderColors.h"

#include <QPainter>

namespace vm {

namespace {

constexpr int kSpokes = 8;

} // namespace

BusyIndicator::BusyIndicator(QWidget *parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
    // Eight steps of 100 ms make one turn in 0.8 s.
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % kSpokes;
        update();
    });
}

void BusyIndicator::showEvent(QShowEvent *event)
{
    m_timer.start();
    QWidget::showEvent(event);
}

void BusyIndicator::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const qreal outer = std::min(width(), height()) / 2.0 - 1;
    for (int i = 0; i < kSpokes; ++i) {
        // The newest spoke is the darkest; the others fade behind it.
        const int age = (m_step - i + kSpokes) % kSpokes;
        // With m_step 2, spoke 2 has age 0 and opacity 0.85, while spoke 3 has age (2 - 3 + 8) % 8
        // = 7 and opacity 0.22.
        p.setPen(QPen(withOpacity(primaryTextColor(this), 0.85 - 0.09 * age), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -outer * 0.45), QPointF(0, -outer));
        p.rotate(360.0 / kSpokes);
    }
}

} // namespace vm
