/*
 * Lays out, hit-tests and paints the three elements over a picture's frame: the title pill across
 * the middle, the logo above it and the SMPTE strip below. The rectangles and hit boxes start from
 * overlayMetrics, so drawing and dragging share one set of sizes. An element's place is its home,
 * plus a stored offset held as a fraction of the frame, plus a live drag in frame units. Painted
 * rectangles include the live drag, while hit boxes use the stored offset alone.
 */
#include "grid/CombinedPillOverlay.h"


#include "grid/AnchoredText.h"
#include "grid/LabelPlacement.h"
#include "grid/LogoImage.h"
#include "grid/PaintStrokes.h"
#include "grid/RenderColors.h"
#include "grid/ScreenGrid.h"
#include "grid/SmpteColors.h"
#include "model/Text.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// In view points.
constexpr double kMinUnit = 16.0;
// At the smallest unit of 16 points the shares would give 6.08 and 4.48, so these two floors
// decide the text sizes there.
constexpr double kMinTitleSize = 8.0;
constexpr double kMinResolutionSize = 6.0;
constexpr double kTextGap = 2.0;
constexpr double kPillOutlineWidth = 1.0;
constexpr double kMinLogoBand = 1.0;
constexpr double kMinLogoHitBand = 8.0;
constexpr double kMinPillHitWidth = 80.0;
constexpr double kPillHitMargin = 32.0;
constexpr double kMinLogoHitHeight = 20.0;
constexpr double kStripHitMargin = 32.0;
constexpr double kStripHitHeightMargin = 20.0;

// Shares of the frame and of the pill's height.
constexpr double kUnitShare = 0.1;
constexpr double kTitleShare = 0.38;
constexpr double kResolutionShare = 0.28;
// Text is not measured: each grapheme is taken as this share of the font size, so a wider font
// needs a larger value.
constexpr double kCharacterWidth = 0.65;
constexpr double kLogoMarginShare = 0.03;
constexpr double kLogoHitWidthShare = 0.4;
constexpr double kLogoHitHeightShare = 0.7;
constexpr double kStripWidthShare = 0.215;
// Equals (1 − 0.215) ÷ 2, which centres the strip. Change it together with kStripWidthShare,
// because the hit box is centred on the frame by itself.
constexpr double kStripLeftShare = 0.3925;
// View points the pill keeps clear of the labels it is moved off.
constexpr double kPillLabelGap = 2.0;

// The length of one view point in frame units, 0.5 at a usable scale of 2. Sizes multiplied by it
// stay constant on screen while the frame is zoomed.
double pointsToUnits(double scale)
{
    return 1.0 / usableScale(scale);
}

// The element's offset in units: its fraction of the frame plus its live drag.
QPointF elementOffset(const OverlaySpec &spec, OverlayKind kind)
{
    const QPointF f = spec.content.offset(kind);
    return QPointF(f.x() * spec.frame.width(), f.y() * spec.frame.height()) + spec.deltas[kind];
}

void paintPill(QPainter &painter, const OverlaySpec &spec, const OverlayMetrics &metrics)
{
    // The text's centre comes from the offset, not from the pill's rectangle, so the two stay
    // aligned only while boxClearOf leaves x unchanged.
    drawTitlePill(painter, overlayPillRect(spec), spec.frame.width() / 2 + elementOffset(spec, OverlayKind::pill).x(),
                  spec.content.firstName, metrics.titleSize, spec.content.resText, metrics.resolutionSize, spec.scale);
}

} // namespace

QPointF OverlayContent::offset(OverlayKind kind) const
{
    switch (kind) {
    case OverlayKind::pill: return pillOffset;
    case OverlayKind::logo: return logoOffset;
    case OverlayKind::smpte: return smpteOffset;
    }
    return {};
}

QPointF &OverlayDeltas::operator[](OverlayKind kind)
{
    switch (kind) {
    case OverlayKind::logo: return logo;
    case OverlayKind::smpte: return smpte;
    case OverlayKind::pill: break;
    }
    return pill;
}

QPointF OverlayDeltas::operator[](OverlayKind kind) const
{
    // The cast only borrows the lookup above, which writes nothing, and the point is returned by
    // value.
    return const_cast<OverlayDeltas &>(*this)[kind];
}

const OverlayOffsetChange &OverlayCallbacks::operator[](OverlayKind kind) const
{
    switch (kind) {
    case OverlayKind::logo: return onLogo;
    case OverlayKind::smpte: return onSmpte;
    case OverlayKind::pill: break;
    }
    return onPill;
}

OverlayMetrics overlayMetrics(const OverlayContent &content, QSizeF frame, double scale)
{
    const double pt = pointsToUnits(scale);
    OverlayMetrics m;
    // For a 1920 × 1080 frame at scale 1 the unit is 108, the free height above the home pill 486
    // and the title size 41.04. A 100 × 100 frame takes the floor of 16 instead of 10.
    m.unit = std::max(kMinUnit * pt, std::min(frame.width(), frame.height()) * kUnitShare);
    m.freeHeight = (frame.height() - m.unit) * 0.5;
    m.titleSize = std::max(kTitleShare * m.unit, kMinTitleSize * pt);
    m.resolutionSize = std::max(kResolutionShare * m.unit, kMinResolutionSize * pt);
    m.textWidth = std::max(double(graphemeCount(content.firstName)) * m.titleSize * kCharacterWidth,
                           double(graphemeCount(content.resText)) * m.resolutionSize * kCharacterWidth);
    return m;
}

QRectF overlayPillRect(const OverlaySpec &spec)
{
    const OverlayMetrics m = overlayMetrics(spec.content, spec.frame, spec.scale);
    const QPointF o = elementOffset(spec, OverlayKind::pill);
    // Half a unit is added at each end of the text, and the cap leaves half a unit of frame on
    // each side of a pill at home.
    const double width = std::min(2 * m.unit + m.textWidth, spec.frame.width() - m.unit);
    const QRectF asked((spec.frame.width() - width) / 2 + o.x(), m.freeHeight + o.y(), width, m.unit);
    if (spec.content.pillClearOf.empty())
        return asked;
    const QRectF frame(QPointF(0, 0), spec.frame);
    // An empty area means the whole frame; any other is clipped to the frame.
    const QRectF within = spec.content.pillMovesWithin.isEmpty() ? frame : spec.content.pillMovesWithin & frame;
    return boxClearOf(asked, spec.content.pillClearOf, within, kPillLabelGap * pointsToUnits(spec.scale));
}

std::optional<QRectF> overlayLogoRect(const OverlaySpec &spec)
{
    const QImage *image = spec.content.logoImage;
    // This also keeps the aspect division below from dividing by zero.
    if (!image || image->isNull())
        return std::nullopt;
    const OverlayMetrics m = overlayMetrics(spec.content, spec.frame, spec.scale);
    const double W = spec.frame.width();
    const double g = kLogoMarginShare * spec.frame.height();
    // The floor matters on a low frame, where the free height less both margins can fall to zero
    // or below.
    const double band = std::max(m.freeHeight - 2 * g, kMinLogoBand * pointsToUnits(spec.scale));
    const double aspect = double(image->height()) / double(image->width());
    // A logo scale of 1 fills half the band. With a 400 × 200 image on 1920 × 1080, the band is
    // 421.2 and the logo 421.2 × 210.6.
    const double s = spec.content.logoScale * 0.5;
    // The second term is the height at which a wide image reaches its share of the frame's width,
    // so the smaller one fits both ways.
    const double height = std::min(s * band, aspect * (W - 2 * g) * s);
    const double width = aspect > 0 ? height / aspect : (W - 2 * g) * s;
    const QPointF o = elementOffset(spec, OverlayKind::logo);
    return QRectF((W - width) / 2 + o.x(), g + (band - height) / 2 + o.y(), width, height);
}

QRectF overlaySmpteRect(const OverlaySpec &spec)
{
    const OverlayMetrics m = overlayMetrics(spec.content, spec.frame, spec.scale);
    const double W = spec.frame.width();
    const double H = spec.frame.height();
    const double width = kStripWidthShare * W;
    const double bar = width / kSmpteBarCount;
    // Measured from the pill's home, so dragging the pill does not move the strip.
    const double below = m.unit + m.freeHeight; // the home pill's bottom edge
    const QPointF o = elementOffset(spec, OverlayKind::smpte);
    return QRectF(kStripLeftShare * W + o.x(), below + (H - below - 1.25 * bar) / 2 + o.y(), width, 1.25 * bar);
}

// Boxes are more generous than the drawing, with margins and floors in view points so small
// elements can still be grabbed. The logo's box ignores the image's shape and scale.
QRectF overlayHitBox(const OverlaySpec &spec, OverlayKind kind)
{
    const double pt = pointsToUnits(spec.scale);
    const OverlayMetrics m = overlayMetrics(spec.content, spec.frame, spec.scale);
    const double W = spec.frame.width();
    const double H = spec.frame.height();
    const QPointF f = spec.content.offset(kind);
    const double centreX = W / 2 + f.x() * W;
    switch (kind) {
    case OverlayKind::pill: {
        // Over the pill where it is drawn off the labels under it.
        OverlaySpec still = spec;
        still.deltas = {};
        // Only the vertical shift made by boxClearOf: a pill asked for at top 486 and placed at
        // 520 gives 34.
        const double moved = spec.content.pillClearOf.empty() ? 0.0 : overlayPillRect(still).top() - m.freeHeight - f.y() * H;
        return centredBox(QPointF(centreX, H / 2 + f.y() * H + moved),
                          std::max(kMinPillHitWidth * pt, std::min(2 * m.unit + m.textWidth, W - m.unit)),
                          m.unit + kPillHitMargin * pt);
    }
    case OverlayKind::logo: {
        const double g = kLogoMarginShare * H;
        const double band = std::max(m.freeHeight - 2 * g, kMinLogoHitBand * pt);
        return centredBox(QPointF(centreX, g + band / 2 + f.y() * H), kLogoHitWidthShare * W,
                          std::max(kMinLogoHitHeight * pt, kLogoHitHeightShare * band));
    }
    case OverlayKind::smpte: {
        const double below = m.unit + m.freeHeight;
        return centredBox(QPointF(centreX, below + (H - below) / 2 + f.y() * H),
                          kStripWidthShare * W + kStripHitMargin * pt,
                          kStripWidthShare * W / kSmpteBarCount + kStripHitHeightMargin * pt);
    }
    }
    return {};
}

// The first match wins, edges included. The pointer refers into the caller's list and is valid
// only as long as that list is.
const DragHandle *handleAt(const DragHandles &handles, QPointF point)
{
    for (const DragHandle &handle : handles) {
        const QRectF &box = handle.box;
        if (std::abs(point.x() - box.center().x()) <= box.width() / 2
            && std::abs(point.y() - box.center().y()) <= box.height() / 2)
            return &handle;
    }
    return nullptr;
}

DragHandles translatedHandles(DragHandles handles, QPointF by)
{
    for (DragHandle &handle : handles)
        handle.box.translate(by);
    return handles;
}

DragHandles overlayDragHandles(const OverlaySpec &spec, const OverlayCallbacks &callbacks)
{
    // The negated tests below also turn away a NaN size.
    DragHandles handles;
    // A drop on an empty frame would report an infinite fraction.
    if (!(spec.frame.width() > 0) || !(spec.frame.height() > 0))
        return handles;
    const OverlayContent &c = spec.content;
    const auto add = [&](OverlayKind kind, bool shown) {
        if (shown && callbacks[kind])
            handles.push_back(DragHandle{kind, overlayHitBox(spec, kind), spec.frame, c.offset(kind), callbacks[kind]});
    };
    // This order is the priority where boxes overlap: pill, then logo, then strip.
    add(OverlayKind::pill, c.showTitles);
    add(OverlayKind::logo, c.hasLogo());
    add(OverlayKind::smpte, c.showSmpte);
    return handles;
}

std::optional<OverlayKind> overlayHitTest(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF point)
{
    // Kept in a named local because handleAt returns a pointer into it; only the kind leaves the
    // function.
    const DragHandles handles = overlayDragHandles(spec, callbacks);
    if (const DragHandle *handle = handleAt(handles, point))
        return handle->kind;
    return std::nullopt;
}

void drawTitlePill(QPainter &painter, const QRectF &pill, double centreX, const QString &title, double titleSize,
                   const QString &resolution, double resolutionSize, double scale)
{
    const double pt = pointsToUnits(scale);
    const double e = pill.height();
    QPainterPath capsule;
    capsule.addRoundedRect(pill, e / 2, e / 2);
    painter.fillPath(capsule, kPillFillColor);
    painter.strokePath(capsule, strokePen(withOpacity(kWhiteColor, 0.22), kPillOutlineWidth * pt));

    // The title's bottom and the resolution's top each stand two view points from this line,
    // whatever their font sizes.
    const double middle = pill.top() + e / 2;
    painter.setPen(kWhiteColor);
    drawAnchoredText(painter, title, systemFont(QFont::Bold), titleSize, scale, QPointF(centreX, middle - kTextGap * pt),
                     TextAnchor::bottomCenter);
    painter.setPen(withOpacity(kWhiteColor, 0.6));
    drawAnchoredText(painter, resolution, monospacedFont(QFont::Normal), resolutionSize, scale,
                     QPointF(centreX, middle + kTextGap * pt), TextAnchor::topCenter);
}

void paintOverlay(QPainter &painter, const OverlaySpec &spec)
{
    // Saved and restored so the pens and the antialiasing set here do not reach the caller's later
    // drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (spec.content.showTitles)
        paintPill(painter, spec, overlayMetrics(spec.content, spec.frame, spec.scale));
    if (spec.content.hasLogo()) {
        // A rectangle comes back only for a set, non-null image, which the dereference below
        // relies on.
        if (const std::optional<QRectF> rect = overlayLogoRect(spec))
            drawLogoImage(painter, *spec.content.logoImage, *rect, spec.scale);
    }
    if (spec.content.showSmpte)
        drawSmptePattern(painter, overlaySmpteRect(spec), spec.scale);
    painter.restore();
}

} // namespace vm
