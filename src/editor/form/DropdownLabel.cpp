/*
 * Draws a dropdown's face: a rounded box, one line of text and a chevron at the right. textArea()
 * sets the room for the text and shownText() shortens the text to it. Painting and isCut() both
 * use shownText(), so the tip with the whole text matches what is drawn.
 */
#include "editor/form/DropdownLabel.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/KeyboardFocus.h"
#include "app/widgets/OneLineLabel.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vm {
namespace {
constexpr int kPadX = 8;
constexpr int kPadY = 5;
constexpr int kChevron = 10;
} // namespace

DropdownLabel::DropdownLabel(int spacing, QWidget *parent) : QAbstractButton(parent), m_spacing(spacing)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::ArrowCursor);
    activateOnReturn(this);
}

QSize DropdownLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    // The advance rounded up: a text given exactly its own width must not be shortened.
    const int advance = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(oneLineText(text()))));
    // With a spacing of 6, a text 50 wide gives 50 + 6 + 10 + 16 = 82, and textArea() takes the
    // same 32 off again.
    return {advance + m_spacing + kChevron + 2 * kPadX, std::max(fm.height(), kChevron) + 2 * kPadY};
}

QSize DropdownLabel::minimumSizeHint() const
{
    // Room for the ellipsis alone, so a layout may squeeze the text away but not the chevron.
    return {m_spacing + kChevron + 2 * kPadX + fontMetrics().horizontalAdvance(QChar(0x2026)), sizeHint().height()};
}

QRect DropdownLabel::textArea() const
{
    return rect().adjusted(kPadX, kPadY, -(kPadX + m_spacing + kChevron), -kPadY);
}

QString DropdownLabel::shownText() const
{
    return fontMetrics().elidedText(oneLineText(text()), Qt::ElideRight, textArea().width());
}

bool DropdownLabel::isCut() const
{
    return shownText() != oneLineText(text());
}

bool DropdownLabel::event(QEvent *event)
{
    // A tooltip set on the widget takes precedence and goes to the base class.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        showWholeTextTip(static_cast<QHelpEvent *>(event), this, isCut() ? oneLineText(text()) : QString());
        return true;
    }
    return QAbstractButton::event(event);
}

void DropdownLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the pen's width, so the outline is not clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    p.fillPath(shape, controlBackgroundColor(this));
    p.setPen(QPen(separatorColor(this), 0.5));
    p.drawPath(shape);
    drawFocusRing(p, this, focusRingRect(this), 6);

    const QRect inner = rect().adjusted(kPadX, kPadY, -kPadX, -kPadY);
    p.setPen(isEnabled() ? primaryTextColor(this) : tertiaryTextColor(this));
    p.drawText(textArea(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shownText());
    // QRect::right() is the last pixel inside, hence the + 1: at width 82 the chevron covers 64 to
    // 73.
    const QRect chevron(inner.right() - kChevron + 1, inner.center().y() - kChevron / 2, kChevron, kChevron);
    p.drawPixmap(chevron, symbolPixmap(QStringLiteral("chevron.up.chevron.down"), secondaryTextColor(this), kChevron,
                                       devicePixelRatioF()));
}

} // namespace vm
