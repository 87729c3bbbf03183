#include "editor/form/DropdownLabel.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/KeyboardFocus.h"

#include <QPainter>
#include <QPainterPath>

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
    return {fm.horizontalAdvance(oneLineText(text())) + m_spacing + kChevron + 2 * kPadX,
            std::max(fm.height(), kChevron) + 2 * kPadY};
}

QSize DropdownLabel::minimumSizeHint() const
{
    return {m_spacing + kChevron + 2 * kPadX + fontMetrics().horizontalAdvance(QChar(0x2026)), sizeHint().height()};
}

void DropdownLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    p.fillPath(shape, controlBackgroundColor(this));
    p.setPen(QPen(separatorColor(this), 0.5));
    p.drawPath(shape);
    drawFocusRing(p, this, focusRingRect(this), 6);

    const QRect inner = rect().adjusted(kPadX, kPadY, -kPadX, -kPadY);
    const QRect textArea = inner.adjusted(0, 0, -(m_spacing + kChevron), 0);
    p.setPen(isEnabled() ? primaryTextColor(this) : tertiaryTextColor(this));
    p.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               fontMetrics().elidedText(oneLineText(text()), Qt::ElideRight, textArea.width()));
    const QRect chevron(inner.right() - kChevron + 1, inner.center().y() - kChevron / 2, kChevron, kChevron);
    p.drawPixmap(chevron, symbolPixmap(QStringLiteral("chevron.up.chevron.down"), secondaryTextColor(this), kChevron,
                                       devicePixelRatioF()));
}

} // namespace vm
