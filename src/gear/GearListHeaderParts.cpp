/*
 * Paints the gear list's badge and its sidebar rows by hand from state that the owner pushes in
 * through setters. A setter given the value it already holds normally returns without a repaint;
 * otherwise it stores the value and paintEvent reads it back. The badge's size hint, text
 * rectangle and elision share the same paddings, font and metrics, so a change to one has to be
 * carried into the others. A row does not select itself: its click is a plain button signal, and
 * the owner answers with setSelected.
 */
#include "gear/GearListHeaderParts.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/KeyboardFocus.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vm {

namespace {

constexpr int kBadgePadX = 8;
constexpr int kBadgePadY = 3;
constexpr int kBadgeSpacing = 4;
constexpr int kCaptionSize = 10;
constexpr int kRowPadX = 8;
constexpr int kRowPadY = 5;
constexpr int kRowSymbol = 13;
constexpr int kRowSymbolGap = 6;

QFont badgeFont()
{
    return uiFont(kCaptionSize, QFont::Medium);
}

} // namespace

InventoryBadge::InventoryBadge(QWidget *parent) : QWidget(parent)
{
    // With a fixed policy the layout gives the badge its size hint, so a longer name widens the
    // capsule instead of being cut.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The one font the width is measured with and the text drawn with.
    setFont(badgeFont());
    setInventoryName(std::nullopt);
}

int InventoryBadge::textWidth() const
{
    // Measured unrounded and then rounded up: a rounded-down advance is short of what the
    // painter draws, and the drawing would then end in "…".
    return int(std::ceil(QFontMetricsF(font(), this).horizontalAdvance(m_text)));
}

// The left side gives up the padding, the symbol and the gap, 8 + 10 + 4 = 22, and the right side
// 8. A text 80 wide has a hint of 22 + 80 + 8 = 110, which leaves exactly 80 here, so shownText()
// returns it whole.
QRect InventoryBadge::textRect() const
{
    return rect().adjusted(kBadgePadX + kCaptionSize + kBadgeSpacing, kBadgePadY, -kBadgePadX, -kBadgePadY);
}

QString InventoryBadge::shownText() const
{
    const int room = textRect().width();
    if (textWidth() <= room)
        return m_text;
    return QFontMetricsF(font(), this).elidedText(m_text, Qt::ElideRight, room);
}

void InventoryBadge::setInventoryName(const std::optional<QString> &name)
{
    const bool active = name.has_value();
    const QString text = active ? oneLineText(*name) : QStringLiteral("No Inventory");
    if (active == m_active && text == m_text && !m_text.isEmpty())
        return;
    m_active = active;
    m_text = text;
    setToolTip(m_text);
    // The size hint follows the text, and the layout asks for it again only after this call;
    // update() alone would repaint at the old width.
    updateGeometry();
    update();
}

QSize InventoryBadge::sizeHint() const
{
    const QFontMetrics fm(font(), this);
    return {kBadgePadX + kCaptionSize + kBadgeSpacing + textWidth() + kBadgePadX,
            kBadgePadY + std::max(fm.height(), kCaptionSize) + kBadgePadY};
}

QSize InventoryBadge::minimumSizeHint() const
{
    return sizeHint();
}

void InventoryBadge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = m_active ? readableTextColor(systemGreen(), windowBackgroundColor(this), 3.0)
                                : secondaryTextColor(this);
    QColor fill = m_active ? systemGreen() : secondaryTextColor(this);
    fill.setAlphaF(m_active ? 0.12 : 0.10);
    QPainterPath capsule;
    // A radius of half the height rounds both ends fully: 10 for a badge 20 high.
    capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    p.fillPath(capsule, fill);

    const QRect inner = rect().adjusted(kBadgePadX, kBadgePadY, -kBadgePadX, -kBadgePadY);
    const QRect symbol(inner.left(), inner.center().y() - kCaptionSize / 2, kCaptionSize, kCaptionSize);
    p.drawPixmap(symbol, symbolPixmap(m_active ? QStringLiteral("checkmark.seal.fill") : QStringLiteral("tray.fill"),
                                      ink, kCaptionSize, devicePixelRatioF()));
    p.setFont(font());
    p.setPen(ink);
    // The text may run to the capsule's edge: drawn unclipped, a rounding does not cut it.
    p.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, shownText());
}

GearCategoryRow::GearCategoryRow(const QString &title, const QString &symbol, QWidget *parent)
    : QAbstractButton(parent), m_symbol(symbol)
{
    // The title is kept as the button's own text; sizeHint() and paintEvent() read it back from
    // there.
    setText(title);
    setFont(uiFont(13));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    activateOnReturn(this);
}

void GearCategoryRow::setCount(size_t count)
{
    if (count == m_count)
        return;
    m_count = count;
    update();
}

void GearCategoryRow::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

// The 24 covers the count and the gap of 8 that paintEvent() keeps before it. At this width a
// count up to 16 wide leaves the title whole; a wider one elides it.
QSize GearCategoryRow::sizeHint() const
{
    const QFontMetrics fm(font());
    return {kRowPadX + kRowSymbol + kRowSymbolGap + fm.horizontalAdvance(text()) + 24 + kRowPadX,
            kRowPadY + std::max(fm.height(), kRowSymbol) + kRowPadY};
}

void GearCategoryRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 6, 6);
        p.fillPath(shape, controlAccentColor(0.15));
    }
    const QColor ink = m_selected ? controlAccentColor() : primaryTextColor(this);
    const QRect inner = rect().adjusted(kRowPadX, kRowPadY, -kRowPadX, -kRowPadY);

    // The count is measured and drawn first because the title gets what remains of the row's
    // width.
    const QFont countFont = uiFont(kCaptionSize);
    const QFontMetrics countMetrics(countFont);
    const QString count = QString::number(m_count);
    const int countWidth = countMetrics.horizontalAdvance(count);
    p.setFont(countFont);
    p.setPen(secondaryTextColor(this));
    // QRect::right() is the last pixel inside, hence the + 1: with right at 200 and a count 12
    // wide, the box starts at 189 and covers 189 to 200.
    p.drawText(QRect(inner.right() - countWidth + 1, inner.top(), countWidth, inner.height()),
               Qt::AlignRight | Qt::AlignVCenter, count);

    const QRect symbol(inner.left(), inner.center().y() - kRowSymbol / 2, kRowSymbol, kRowSymbol);
    p.drawPixmap(symbol, symbolPixmap(m_symbol, ink, kRowSymbol, devicePixelRatioF()));
    p.setFont(font());
    p.setPen(ink);
    // The title starts one gap after the symbol, at 8 + 13 + 6 = 27, and stops 8 short of the
    // count.
    const QRect title(symbol.right() + 1 + kRowSymbolGap, inner.top(),
                      inner.width() - kRowSymbol - kRowSymbolGap - countWidth - 8, inner.height());
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fontMetrics().elidedText(text(), Qt::ElideRight, title.width()));
    drawFocusRing(p, this, focusRingRect(this), 6);
}

} // namespace vm
