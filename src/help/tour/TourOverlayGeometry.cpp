#include "help/tour/TourOverlayGeometry.h"

#include <algorithm>

namespace vm {

namespace {

constexpr double kSidePadding = 24;  // left and right of a centred, upper or lower card
constexpr double kRightPadding = 16; // right of a card beside the cut-out
constexpr double kBottomMargin = 4;
// Narrower than this, a card beside the cut-out would be a column of a few words a line.
constexpr double kMinSideCardWidth = 280;

bool isBlank(const QString &line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

} // namespace

std::optional<QRectF> tourHighlightRect(const QStringList &anchorIDs, const QHash<QString, QRectF> &frames,
                                        QPointF origin, QSizeF overlay, const TourOverlayMetrics &metrics)
{
    std::optional<QRectF> united;
    for (const QString &id : anchorIDs) {
        const auto it = frames.constFind(id);
        if (it == frames.constEnd() || !(it->width() > 0) || !(it->height() > 0))
            continue;
        const QRectF moved = it->translated(-origin);
        united = united ? united->united(moved) : moved;
    }
    if (!united || !(united->width() > 0) || !(united->height() > 0))
        return std::nullopt;
    QRectF rect = united->adjusted(-metrics.pad, -metrics.pad, metrics.pad, metrics.pad);
    const double limit = overlay.height() - kBottomMargin;
    if (rect.bottom() > limit)
        rect.setHeight(std::max(0.0, limit - rect.top()));
    if (!(rect.height() > 0))
        return std::nullopt;
    return rect;
}

CalloutPosition tourCardSide(CalloutPosition requested, const std::optional<QRectF> &highlight, QSizeF overlay)
{
    if (!highlight || requested == CalloutPosition::center)
        return CalloutPosition::center;
    if (requested == CalloutPosition::automatic)
        // 0.55 as 11/20: a middle exactly there is not mistaken for one above it.
        return highlight->center().y() * 20 < overlay.height() * 11 ? CalloutPosition::below : CalloutPosition::above;
    return requested;
}

namespace {

// Room beside the cut-out, on its right and on its left.
double roomRight(const QRectF &highlight, QSizeF overlay, const TourOverlayMetrics &metrics)
{
    return overlay.width() - (highlight.right() + metrics.cardGap) - kRightPadding;
}

double roomLeft(const QRectF &highlight, const TourOverlayMetrics &metrics)
{
    return highlight.left() - metrics.cardGap - kRightPadding;
}

// The top edge that keeps a card of that height inside the overlay (the top wins when the
// card is taller than the overlay: its title stays in sight).
double clampedTop(double y, double cardHeight, QSizeF overlay)
{
    return std::max(0.0, std::min(y, overlay.height() - cardHeight));
}

double clampedLeft(double x, double cardWidth, QSizeF overlay)
{
    return std::max(0.0, std::min(x, overlay.width() - cardWidth));
}

} // namespace

double tourCardWidth(CalloutPosition side, const std::optional<QRectF> &highlight, QSizeF overlay,
                     const TourOverlayMetrics &metrics)
{
    double room = overlay.width() - 2 * kSidePadding;
    if (side == CalloutPosition::right && highlight) {
        // The right, else the left when only it has room for a readable card, else the width
        // a card over the cut-out gets.
        const double right = roomRight(*highlight, overlay, metrics);
        const double left = roomLeft(*highlight, metrics);
        if (right >= kMinSideCardWidth)
            room = right;
        else if (left >= kMinSideCardWidth)
            room = left;
    }
    return std::clamp(room, 0.0, metrics.cardMaxW);
}

QPointF tourCardOrigin(CalloutPosition side, const std::optional<QRectF> &highlight, QSizeF overlay, QSizeF card,
                       const TourOverlayMetrics &metrics)
{
    const double centredX = clampedLeft((overlay.width() - card.width()) / 2, card.width(), overlay);
    const double centredY = clampedTop((overlay.height() - card.height()) / 2, card.height(), overlay);
    if (!highlight || side == CalloutPosition::center || side == CalloutPosition::automatic)
        return {centredX, centredY};
    // Each side first, then the opposite one; when neither has room the card stays on its own
    // side, moved inside the overlay.
    const double belowY = highlight->bottom() + metrics.cardGap;
    const double aboveY = highlight->top() - metrics.cardGap - card.height();
    const bool fitsBelow = belowY >= 0 && belowY + card.height() <= overlay.height();
    const bool fitsAbove = aboveY >= 0 && aboveY + card.height() <= overlay.height();
    switch (side) {
    case CalloutPosition::below:
        if (fitsBelow || !fitsAbove)
            return {centredX, clampedTop(belowY, card.height(), overlay)};
        return {centredX, aboveY};
    case CalloutPosition::above:
        if (fitsAbove || !fitsBelow)
            return {centredX, clampedTop(aboveY, card.height(), overlay)};
        return {centredX, belowY};
    case CalloutPosition::right: {
        const double y = clampedTop(highlight->center().y() - card.height() / 2, card.height(), overlay);
        const double rightX = highlight->right() + metrics.cardGap;
        const double leftX = highlight->left() - metrics.cardGap - card.width();
        if (card.width() <= roomRight(*highlight, overlay, metrics))
            return {rightX, y};
        if (card.width() <= roomLeft(*highlight, metrics))
            return {leftX, y};
        return {clampedLeft(rightX, card.width(), overlay), y};
    }
    default:
        return {centredX, centredY};
    }
}

QStringList tourCardParagraphs(const QString &body)
{
    QStringList paragraphs;
    for (const QString &line : body.split(QLatin1Char('\n'))) {
        if (!isBlank(line))
            paragraphs.append(line);
    }
    return paragraphs;
}

std::optional<QString> tourStepCounterText(int step, int stepCount)
{
    if (step < 1)
        return std::nullopt;
    return QStringLiteral("Step %1 of %2").arg(step).arg(stepCount - 1);
}

double tourDimmingOpacity(bool lightAppearance)
{
    return lightAppearance ? 0.68 : 0.5;
}

} // namespace vm
