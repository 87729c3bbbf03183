#include "help/tour/TourOverlayGeometry.h"

#include <algorithm>

namespace vm {

namespace {

constexpr double kSidePadding = 24;  // left and right of a centred, upper or lower card
constexpr double kRightPadding = 16; // right of a card beside the cut-out
constexpr double kBottomMargin = 4;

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

double tourCardWidth(CalloutPosition side, const std::optional<QRectF> &highlight, QSizeF overlay,
                     const TourOverlayMetrics &metrics)
{
    double room = overlay.width() - 2 * kSidePadding;
    if (side == CalloutPosition::right && highlight)
        room = overlay.width() - (highlight->right() + metrics.cardGap) - kRightPadding;
    return std::clamp(room, 0.0, metrics.cardMaxW);
}

QPointF tourCardOrigin(CalloutPosition side, const std::optional<QRectF> &highlight, QSizeF overlay, QSizeF card,
                       const TourOverlayMetrics &metrics)
{
    const double centredX = (overlay.width() - card.width()) / 2;
    if (!highlight || side == CalloutPosition::center || side == CalloutPosition::automatic)
        return {centredX, (overlay.height() - card.height()) / 2};
    switch (side) {
    case CalloutPosition::below:
        return {centredX, std::max(0.0, highlight->bottom() + metrics.cardGap)};
    case CalloutPosition::above:
        return {centredX, overlay.height() - std::max(0.0, overlay.height() - highlight->top() + metrics.cardGap)
                              - card.height()};
    case CalloutPosition::right:
        return {highlight->right() + metrics.cardGap, highlight->center().y() - card.height() / 2};
    default:
        return {centredX, (overlay.height() - card.height()) / 2};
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
