#include "editor/groups/CombineTotalsBox.h"

#include "app/AppColors.h"
#include "grid/RenderColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace vm {
namespace {

constexpr qreal kCornerRadius = 10;

// A transparent end takes the other end's hue, so the fade does not pass through black.
QColor fadeEnd(const QColor &end, const QColor &other)
{
    return end.alpha() == 0 ? withOpacity(other, 0) : end;
}

} // namespace

CombineTotalsBox::CombineTotalsBox(QWidget *parent) : QWidget(parent)
{
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shown = value.value<QColor>();
        update();
    });
    // The fade ends exactly on the colour asked for, not on its transparent stand-in.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        m_shown = m_target;
        update();
    });
}

void CombineTotalsBox::setBorderColor(const QColor &color)
{
    if (color == m_target)
        return;
    m_target = color;
    m_fade->stop();
    m_fade->setStartValue(fadeEnd(m_shown, color));
    m_fade->setEndValue(fadeEnd(color, m_shown));
    m_fade->start();
}

void CombineTotalsBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    p.fillPath(shape, withOpacity(primaryTextColor(this), 0.05));
    p.strokePath(shape, QPen(m_shown, 1));
}

} // namespace vm
