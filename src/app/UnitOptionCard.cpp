/*
 * Draws a two-line option button by itself and works out its size from the same fonts and spacing.
 * The selection changes only through setSelected, which asks for a repaint, so the owner keeps a
 * group of cards consistent. sizeHint and paintEvent repeat the same arithmetic and must change
 * together, or text gets cut short.
 */
#include "app/UnitOptionCard.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "app/widgets/KeyboardFocus.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace vm {

namespace {

constexpr int kPadH = 14;
constexpr int kPadV = 11;
constexpr int kRadio = 9;
constexpr int kRadioGap = 7;
// Equals kRadio + kRadioGap (9 + 7), which lines the detail up under the label.
constexpr int kDetailIndent = 16;
constexpr int kLineGap = 5;
constexpr qreal kRadius = 9;

QFont labelFont(bool selected) { return uiFont(13, selected ? QFont::DemiBold : QFont::Normal); }
QFont detailFont() { return uiFont(10); }

} // namespace

UnitOptionCard::UnitOptionCard(const QString &label, const QString &detail, QWidget *parent)
    : HoverButton(parent), m_label(label), m_detail(detail)
{
    // paintEvent draws m_label; the base button gets the text too, so its text() names the card.
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    activateOnReturn(this);
}

void UnitOptionCard::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize UnitOptionCard::sizeHint() const
{
    // Measured in the heavier selected font whatever the state, so selecting a card does not
    // change the size it asks for.
    const QFontMetrics label(labelFont(true));
    const QFontMetrics detail(detailFont());
    // With a label 100 wide and a detail 120 wide, this is 14 + max(116, 136) + 14 = 164.
    const int width = kPadH
        + std::max(kRadio + kRadioGap + label.horizontalAdvance(m_label), kDetailIndent + detail.horizontalAdvance(m_detail))
        + kPadH;
    const int height = kPadV + std::max(kRadio, label.height()) + kLineGap + detail.height() + kPadV;
    return {width, height};
}

QSize UnitOptionCard::minimumSizeHint() const
{
    return sizeHint();
}

void UnitOptionCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    if (m_selected)
        p.fillPath(shape, accentColor(0.16));
    else
        p.fillPath(shape, whiteColor(isHovered() ? 0.07 : 0.04));
    if (m_selected) {
        p.setPen(QPen(accentColor(0.45), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
    drawFocusRing(p, this, focusRingRect(this), kRadius);

    const QFontMetrics labelMetrics(labelFont(m_selected));
    const QFontMetrics detailMetrics(detailFont());
    // With a label 16 high, the mark's centre lies at 14 + 4.5 = 18.5 across and 11 + 8 = 19 down.
    const int lineHeight = std::max(kRadio, labelMetrics.height());
    const int top = kPadV;

    // The radio mark.
    const QPointF centre(kPadH + kRadio / 2.0, top + lineHeight / 2.0);
    p.setPen(QPen(m_selected ? accentColor() : whiteColor(0.25), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, kRadio / 2.0, kRadio / 2.0);
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(accentColor());
        p.drawEllipse(centre, 2.5, 2.5);
    }

    const int labelLeft = kPadH + kRadio + kRadioGap;
    // A card narrower than its paddings would give a negative width, so it stops at zero; longer
    // text ends in an ellipsis.
    const int labelWidth = std::max(0, width() - labelLeft - kPadH);
    p.setFont(labelFont(m_selected));
    p.setPen(m_selected ? QColor(Qt::white) : whiteColor(0.55));
    p.drawText(QRect(labelLeft, top, labelWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
               labelMetrics.elidedText(m_label, Qt::ElideRight, labelWidth));

    const int detailLeft = kPadH + kDetailIndent;
    const int detailWidth = std::max(0, width() - detailLeft - kPadH);
    p.setFont(detailFont());
    p.setPen(whiteColor(0.32));
    p.drawText(QRect(detailLeft, top + lineHeight + kLineGap, detailWidth, detailMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, detailMetrics.elidedText(m_detail, Qt::ElideRight, detailWidth));
}

} // namespace vm
