/*
 * Sizes and places the title pill and logo on one screen's whole picture, and the boxes by which a
 * pointer takes them and the SMPTE patterns. The pill's metrics come first: the logo's band and
 * the hit boxes are worked out from them. An element's place is its home position plus a stored
 * fraction of the picture plus a live drag in units. Floors and margins in view points are divided
 * by the scale, so they keep their size on the view at whatever scale the picture is shown.
 * Nothing is kept between calls, so drawing and pointer handling agree only when given the same
 * spec.
 */
#include "grid/ScreenGridOverlay.h"

#include "grid/PaintStrokes.h"
#include "grid/ProjectorLayers.h"
#include "grid/ScreenGridGeometry.h"
#include "grid/SmpteColors.h"
#include "model/PanelSpecs.h"
#include "model/Text.h"

#include <algorithm>

namespace vm {

namespace {

// In view points.
constexpr double kMinPillHeight = 16.0;
constexpr double kMinTitleSize = 6.0;
constexpr double kMinResolutionSize = 4.0;
constexpr double kLogoMargin = 20.0;
constexpr double kMinLogoBand = 1.0;
constexpr double kMinPillHitWidth = 80.0;
constexpr double kPillHitWidthMargin = 40.0;
constexpr double kPillHitHeightMargin = 32.0;
constexpr double kMinSmpteHitWidth = 60.0;
constexpr double kMinSmpteHitHeight = 20.0;
constexpr double kSmpteHitMargin = 16.0;
constexpr double kMinLogoHitHeight = 40.0;
constexpr double kMinLogoHitBand = 30.0;

// Shares of the picture and of the pill's height.
constexpr double kPillShare = 0.1;
constexpr double kTitleShare = 0.38;
constexpr double kResolutionShare = 0.28;
// Width taken for one character as a share of its font size. No font is measured, so text widths
// here are estimates.
constexpr double kCharacterWidth = 0.65;
constexpr double kLogoHitWidthShare = 0.4;
constexpr double kLogoHitHeightShare = 0.7;

QSizeF pictureSize(const GridSpec &spec)
{
    return QSizeF(double(gridWidth(spec.wall)), double(gridHeight(spec.wall)));
}

// One view point in units.
double point(const GridSpec &spec)
{
    // Where usableScale gives 0.5 view points per unit, one point spans 2 units.
    return 1.0 / usableScale(spec.scale);
}

QPointF fraction(const GridSpec &spec, OverlayKind kind)
{
    switch (kind) {
    case OverlayKind::logo: return spec.logoOffset;
    case OverlayKind::smpte: return spec.smpteOffset;
    case OverlayKind::pill: break;
    }
    return spec.pillOffset;
}

// The element's offset in units: its fraction of the picture plus its live drag.
QPointF elementOffset(const GridSpec &spec, OverlayKind kind)
{
    const QSizeF size = pictureSize(spec);
    const QPointF f = fraction(spec, kind);
    // On a picture 1000 units wide, a fraction of 0.1 and a drag of 25 units give 125. The drag is
    // already in units and is not multiplied.
    return QPointF(f.x() * size.width(), f.y() * size.height()) + spec.deltas[kind];
}

bool hasLogo(const GridSpec &spec)
{
    return spec.showLogo && spec.logoImage && !spec.logoImage->isNull();
}

} // namespace

QString overlayTitle(const ScreenWall &wall)
{
    return wall.name.isEmpty() ? productShortLabel(wall) : wall.name;
}

QString gridPillResolution(const GridSpec &spec)
{
    return spec.pillResolutionOverride.value_or(resolutionText(spec.wall));
}

GridPillMetrics gridPillMetrics(const GridSpec &spec)
{
    const double pt = point(spec);
    const QSizeF size = pictureSize(spec);
    GridPillMetrics m;
    // A 1920 × 1080 picture gives 108 units. At 0.1 view points per unit the floor is 16 × 10 =
    // 160 units and wins.
    m.height = std::max(std::min(size.width(), size.height()) * kPillShare, kMinPillHeight * pt);
    m.titleSize = std::max(kTitleShare * m.height, kMinTitleSize * pt);
    m.resolutionSize = std::max(kResolutionShare * m.height, kMinResolutionSize * pt);
    m.textWidth = std::max(double(graphemeCount(overlayTitle(spec.wall))) * m.titleSize * kCharacterWidth,
                           double(graphemeCount(gridPillResolution(spec))) * m.resolutionSize * kCharacterWidth);
    return m;
}

QRectF gridPillRect(const GridSpec &spec)
{
    const GridPillMetrics m = gridPillMetrics(spec);
    const QSizeF size = pictureSize(spec);
    const QPointF o = elementOffset(spec, OverlayKind::pill);
    // One pill height of padding goes on each side of the text, and the cap keeps half a pill
    // height free at each side of the picture. Height 108 and text 300 give 516, well under the
    // cap of 1812 on a width of 1920.
    const double width = std::min(2 * m.height + m.textWidth, size.width() - m.height);
    return QRectF((size.width() - width) / 2 + o.x(), (size.height() - m.height) / 2 + o.y(), width, m.height);
}

std::optional<QRectF> gridLogoRect(const GridSpec &spec)
{
    // Turned away before the aspect is worked out, which divides by the image's width. showLogo is
    // not looked at here; hasLogo does that for the handles.
    if (!spec.logoImage || spec.logoImage->isNull())
        return std::nullopt;
    const double pt = point(spec);
    const QSizeF size = pictureSize(spec);
    const double W = size.width();
    const double margin = kLogoMargin * pt;
    // The free height above the centred pill, less a margin above and below: (1080 - 108) × 0.5 -
    // 40 = 446 at one unit per point. The floor keeps the band positive on very low pictures.
    const double band = std::max((size.height() - gridPillMetrics(spec).height) * 0.5 - 2 * margin, kMinLogoBand * pt);
    const double aspect = double(spec.logoImage->height()) / double(spec.logoImage->width());
    const double s = spec.logoScale * 0.5;
    // The tighter of band and width decides, and the width follows from the height to keep the
    // proportions. With s = 0.5, a band of 446, a usable width of 1880 and an aspect of 0.25, the
    // limits are 223 and 235, so the logo is 892 × 223.
    const double height = std::min(s * band, aspect * (W - 2 * margin) * s);
    const double width = aspect > 0 ? height / aspect : (W - 2 * margin) * s;
    const QPointF o = elementOffset(spec, OverlayKind::logo);
    return QRectF((W - width) / 2 + o.x(), (band - height) / 2 + margin + o.y(), width, height);
}

QRectF gridHandleBox(const GridSpec &spec, OverlayKind kind)
{
    const double pt = point(spec);
    const QSizeF size = pictureSize(spec);
    const double W = size.width();
    const double H = size.height();
    const GridPillMetrics m = gridPillMetrics(spec);
    const QPointF o = elementOffset(spec, kind);
    const double centreX = W / 2 + o.x();
    switch (kind) {
    case OverlayKind::pill:
        // The width follows the text estimate, not the drawn pill. On a picture narrower than 120
        // view points the 80-point minimum wins over the cap.
        return centredBox(QPointF(centreX, H / 2 + o.y()),
                          std::max(kMinPillHitWidth * pt, std::min(m.textWidth + kPillHitWidthMargin * pt,
                                                                   W - kPillHitWidthMargin * pt)),
                          m.height + kPillHitHeightMargin * pt);
    case OverlayKind::smpte: {
        const double pattern = kSmptePatternWidthShare * double(gridPanelWidth(spec.wall));
        // A square bar with its quarter-bar ramp is 1.25 bars tall, so a pattern 700 units wide
        // takes 125 units of height before the margin. This must follow the proportions used in
        // drawSmptePattern.
        return centredBox(QPointF(centreX, H * kSmptePatternMiddle + o.y()),
                          std::max(kMinSmpteHitWidth * pt, pattern + kSmpteHitMargin * pt),
                          std::max(kMinSmpteHitHeight * pt, pattern / kSmpteBarCount * 1.25 + kSmpteHitMargin * pt));
    }
    case OverlayKind::logo: {
        // The same band as in gridLogoRect but with a higher floor. The box ignores the image and
        // logoScale, so a logo scaled down small can still be taken.
        const double band = std::max((H - m.height) * 0.5 - 2 * kLogoMargin * pt, kMinLogoHitBand * pt);
        return centredBox(QPointF(centreX, band / 2 + kLogoMargin * pt + o.y()), kLogoHitWidthShare * W,
                          std::max(kMinLogoHitHeight * pt, kLogoHitHeightShare * band));
    }
    }
    return {};
}

DragHandles gridDragHandles(const GridSpec &spec, const OverlayCallbacks &callbacks)
{
    DragHandles handles;
    const QSizeF size = pictureSize(spec);
    // A drop on an empty picture would report an infinite fraction.
    if (!(size.width() > 0) || !(size.height() > 0))
        return handles;
    const auto add = [&](OverlayKind kind, bool shown) {
        // An element without a callback gets no handle even while it is drawn. The handle carries
        // the picture's size and the current fraction, which a drop needs to express its new place
        // as a fraction.
        if (shown && callbacks[kind])
            handles.push_back(DragHandle{kind, gridHandleBox(spec, kind), size, fraction(spec, kind), callbacks[kind]});
    };
    // The handle added last lies on top and is hit first.
    add(OverlayKind::logo, hasLogo(spec));
    add(OverlayKind::smpte, spec.showSmpte && isProjector(spec.wall));
    add(OverlayKind::pill, spec.showPill);
    return handles;
}

} // namespace vm
