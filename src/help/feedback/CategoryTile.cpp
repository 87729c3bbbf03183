/*
 * Paints a button as a rounded tile with a symbol centred over its title, and marks the chosen one
 * with an accent border and fill. The size hint and the painting add up the same symbol, gap and
 * title heights, so a change to one must be made in the other.
 */
#include "help/feedback/CategoryTile.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "help/feedback/FeedbackStyle.h"
#include "help/feedback/FeedbackTexts.h"
#include "app/widgets/KeyboardFocus.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace vm {

namespace {

constexpr int kInset = 8;
constexpr int kSpacing = 4;
constexpr qreal kRadius = 6;

} // namespace

CategoryTile::CategoryTile(FeedbackCategory category, QWidget *parent) : QAbstractButton(parent), m_category(category)
{
    setText(categoryTileTitle(category));
    setFont(feedback::captionFont());
    // The tile is reached with the Tab key, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(storedText(category));
    activateOnReturn(this);
}

void CategoryTile::setChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    update();
}

QSize CategoryTile::sizeHint() const
{
    // The title keeps both its lines whole: its height is never cut.
    const QSize title = fontMetrics().size(0, text());
    // The width adds an inset of 8 on both sides, so a title 60 wide asks for 76.
    return {title.width() + 2 * kInset, kInset + feedback::kBodySymbolSize + kSpacing + title.height() + kInset};
}

QSize CategoryTile::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout does not squeeze the tile until its title is cut.
    return sizeHint();
}

void CategoryTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = controlAccentColor();
    // The translucent accent is flattened onto the background first, so that the foreground's
    // contrast is judged against the colour actually seen.
    const QColor chosenFill = composited(controlAccentColor(0.15), controlBackgroundColor(this));
    const QColor foreground = m_chosen ? readableTextColor(accent, chosenFill) : primaryTextColor(this);

    // The border lies inside the shape.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_chosen ? accent : separatorColor(this), 1));
    p.setBrush(m_chosen ? chosenFill : controlBackgroundColor(this));
    p.drawRoundedRect(shape, kRadius, kRadius);
    drawFocusRing(p, this, focusRingRect(this), kRadius);

    const QSize title = fontMetrics().size(0, text());
    const int contentHeight = feedback::kBodySymbolSize + kSpacing + title.height();
    // Any height beyond the content is split evenly above and below it.
    const int top = (height() - contentHeight) / 2;
    const int symbolSize = feedback::kBodySymbolSize;
    p.drawPixmap((width() - symbolSize) / 2, top,
                 symbolPixmap(categorySymbolName(m_category), foreground, symbolSize, devicePixelRatioF()));
    p.setPen(foreground);
    p.setFont(font());
    p.drawText(QRect(0, top + symbolSize + kSpacing, width(), title.height()), Qt::AlignHCenter | Qt::AlignTop,
               text());
}

} // namespace vm
