/*
 * Paints one gauge as a caption line, a value line below it and a bar along the bottom edge.
 * setGauge stores the given texts and numbers and asks for a repaint; the colours and the bar's
 * width are derived from them on demand, so nothing computed can go stale. sizeHint and paintEvent
 * use the same fonts and spacing and have to be changed together.
 */
#include "editor/groups/ConstraintPill.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "grid/RenderColors.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace vm {
namespace {

constexpr int kSpacing = 4;

QColor levelColor(GaugeLevel level)
{
    switch (level) {
    case GaugeLevel::red:
        return kRedColor;
    case GaugeLevel::orange:
        return kOrangeColor;
    case GaugeLevel::yellow:
        return kYellowColor;
    // Green leaves the switch for the return below, which also catches a value outside the listed
    // levels.
    case GaugeLevel::green:
        break;
    }
    return kGreenColor;
}

void fillCapsule(QPainter &p, const QRectF &rect, const QColor &color)
{
    if (rect.width() <= 0)
        return;
    QPainterPath path;
    // Half of the shorter side keeps a very short bar round: 100 by 4 gets a radius of 2, while 2
    // by 4 gets 1.
    const qreal radius = std::min(rect.height(), rect.width()) / 2;
    path.addRoundedRect(rect, radius, radius);
    p.fillPath(path, color);
}

} // namespace

ConstraintPill::ConstraintPill(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ConstraintPill::setGauge(const GaugeTexts &gauge)
{
    m_gauge = gauge;
    update();
}

QFont ConstraintPill::labelFont() const
{
    return uiFont(10);
}

QFont ConstraintPill::valueFont() const
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

QColor ConstraintPill::barColor() const
{
    return levelColor(gaugeLevel(m_gauge.used, m_gauge.max, m_gauge.over));
}

QColor ConstraintPill::valueColor() const
{
    return m_gauge.over ? kRedColor : primaryTextColor(this);
}

QRectF ConstraintPill::barRect() const
{
    // The bar hangs from the bottom edge. In a pill 200 wide and 40 high, a fraction of 0.5 gives
    // a bar 100 wide that starts at 36.
    const qreal top = height() - kBarHeight;
    return QRectF(0, top, width() * gaugeFillFraction(m_gauge.used, m_gauge.max), kBarHeight);
}

QSize ConstraintPill::sizeHint() const
{
    const QFontMetrics label(labelFont());
    const QFontMetrics value(valueFont());
    const int w = std::max(label.horizontalAdvance(m_gauge.label), value.horizontalAdvance(m_gauge.value));
    return QSize(w, label.height() + kSpacing + value.height() + kSpacing + kBarHeight);
}

QSize ConstraintPill::minimumSizeHint() const
{
    // The width may shrink to nothing because the texts are elided when painted; the height may
    // not, or the lines would overlap the bar.
    return QSize(0, sizeHint().height());
}

void ConstraintPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics label(labelFont());
    const QFontMetrics value(valueFont());
    p.setFont(labelFont());
    p.setPen(secondaryTextColor(this));
    p.drawText(QRect(0, 0, width(), label.height()), Qt::AlignLeft | Qt::AlignVCenter,
               label.elidedText(m_gauge.label, Qt::ElideRight, width()));
    p.setFont(valueFont());
    p.setPen(valueColor());
    p.drawText(QRect(0, label.height() + kSpacing, width(), value.height()), Qt::AlignLeft | Qt::AlignVCenter,
               value.elidedText(m_gauge.value, Qt::ElideRight, width()));
    const qreal top = height() - kBarHeight;
    // The faint track spans the full width and must come first, as the coloured part is painted
    // over it.
    fillCapsule(p, QRectF(0, top, width(), kBarHeight), withOpacity(primaryTextColor(this), 0.08));
    fillCapsule(p, barRect(), barColor());
}

} // namespace vm
