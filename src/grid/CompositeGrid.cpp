/*
 * Assembles the two pictures of a screen in its canvas, and the handles a pointer can grab in
 * each, from one grid specification and at most one placed overlay. hasManualCanvas decides nearly
 * every branch: it settles the picture's size, where the grid lies, and whether the grid or this
 * code draws the guide lines. Painting and hit testing take their grid and overlay from the same
 * helpers, so a change to a helper moves the drawing and its grab boxes together. The painters
 * depend on the order of their layers, with the zones' labels last over a manual canvas.
 */
#include "grid/CompositeGrid.h"

#include "grid/FramedPainting.h"
#include "grid/RenderColors.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "model/CanvasLayout.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// In view points: the canvas outline's width.
constexpr double kCanvasOutlineWidth = 1.5;

OverlayContent overlayContent(const ScreenWall &wall, const CompositeOptions &o, const QString &resolution)
{
    return overlayContentFrom(o, overlayTitle(wall), resolution);
}

// The guide lines are the caller's choice, not read from the options: with a manual canvas they
// run over the canvas, so both callers turn the grid's own off.
GridSpec gridSpec(const CompositeSpec &spec, bool showGuideLines)
{
    GridSpec grid{spec.wall, usableScale(spec.scale), spec.options.showPanelLabels, spec.options.showProcessorZones,
                  showGuideLines, spec.options.processorOverlayScale};
    grid.deltas = spec.deltas;
    grid.unitMembers = spec.options.unitMembers;
    return grid;
}

// The grid inside the composite: a projector's SMPTE patterns are its own.
GridSpec compositeGridSpec(const CompositeSpec &spec)
{
    GridSpec grid = gridSpec(spec, spec.options.showGuideLines && !hasManualCanvas(spec.wall));
    // compositeOverlay leaves the strip out for the same projectors, so the patterns are neither
    // drawn nor offered to the pointer twice.
    if (isProjector(spec.wall)) {
        grid.showSmpte = spec.options.showSmpte;
        grid.smpteOffset = spec.options.smpteOffset;
    }
    return grid;
}

// The grid of the canvas-aware picture: without a manual canvas it draws its own pill and
// logo, placed on the whole grid.
GridSpec canvasAwareGridSpec(const CompositeSpec &spec)
{
    const bool manual = hasManualCanvas(spec.wall);
    GridSpec grid = gridSpec(spec, spec.options.showGuideLines && !manual);
    // With a manual canvas these fields stay untouched, because canvasAwareOverlay then supplies
    // the pill and logo, framed to the canvas instead of the grid.
    if (!manual) {
        grid.showPill = spec.options.showTitles;
        grid.showLogo = spec.options.showLogo;
        grid.logoImage = spec.options.logoImage;
        grid.logoScale = spec.options.logoScale;
        grid.pillOffset = spec.options.pillOffset;
        grid.logoOffset = spec.options.logoOffset;
    }
    return grid;
}

QRectF gridRect(const ScreenWall &wall)
{
    return QRectF(0, 0, double(gridWidth(wall)), double(gridHeight(wall)));
}

void paintPlacedOverlay(QPainter &painter, const PlacedOverlay &overlay, const CompositeSpec &spec)
{
    paintInFrame(painter, overlay.frame, false, [&] { paintOverlay(painter, overlaySpec(overlay, spec)); });
}

} // namespace

// Replaces all three offsets, whatever the options held; the caller's own options stay as they
// were, since they are taken by value.
CompositeOptions withWallOverlayOffsets(CompositeOptions options, const ScreenWall &wall)
{
    options.pillOffset = QPointF(wall.pillOffsetFX, wall.pillOffsetFY);
    options.logoOffset = QPointF(wall.logoOffsetFX, wall.logoOffsetFY);
    options.smpteOffset = QPointF(wall.smpteOffsetFX, wall.smpteOffsetFY);
    return options;
}

// Only the frame's size goes in. Its position is applied by the users of the result:
// paintPlacedOverlay through paintInFrame, the drag handles through translatedHandles.
OverlaySpec overlaySpec(const PlacedOverlay &overlay, const CompositeSpec &spec)
{
    return OverlaySpec{overlay.content, overlay.frame.size(), usableScale(spec.scale), spec.deltas};
}

// One size alone is enough, but offsets without a size do not count as a manual canvas.
bool hasManualCanvas(const ScreenWall &wall)
{
    // A window over row sections stands over their stack, which the remap draws: the screen's
    // own picture is the whole screen.
    return (wall.manualCanvasWidth.has_value() || wall.manualCanvasHeight.has_value()) && !windowOverSectionStack(wall);
}

int64_t compositeWidth(const ScreenWall &wall)
{
    if (hasManualCanvas(wall))
        return std::max<int64_t>(canvasWindowRect(wall).width, 0);
    return std::max<int64_t>(pixelWidth(wall), 0);
}

// Both switches are needed for padding: with the zones hidden, the height is the plain grid's even
// if padding is asked for.
int64_t compositeContentHeight(const ScreenWall &wall, const CompositeOptions &options)
{
    return compositeContentHeight(wall, options.showProcessorZones && options.padProcessorBands);
}

int64_t compositeContentHeight(const ScreenWall &wall, bool padProcessorBands)
{
    if (hasManualCanvas(wall))
        return std::max<int64_t>(canvasWindowRect(wall).height, 0);
    if (wall.heightRows < 1)
        return 0;
    if (padProcessorBands) {
        // With 10 rows in 3 bands, each band is as tall as ceil(10 ÷ 3) = 4 panels, so the picture
        // is 12 panels high instead of 10. A single band, or none, falls through to the grid's
        // height.
        if (const std::optional<int64_t> bands = verticalProcessorZones(wall); bands && *bands > 1)
            return gridPanelHeight(wall) * *bands * ceilDivide(wall.heightRows, *bands);
    }
    return gridHeight(wall);
}

QString compositeResolutionLabel(const ScreenWall &wall)
{
    if (hasManualCanvas(wall)) {
        const PixelRect window = canvasWindowRect(wall);
        return pixelSizeText(window.width, window.height);
    }
    // Without a manual size the vertical offset still shortens the label: a raster 1080 high with
    // an offset of 200 reads 880. The width is not reduced by the horizontal offset, and the
    // picture's own height does not follow this rule.
    const int64_t top = windowOverSectionStack(wall) ? 0 : wall.manualCanvasOffsetY;
    return pixelSizeText(pixelWidth(wall), std::max<int64_t>(pixelHeight(wall) - top, 0));
}

PlacedOverlay compositeOverlay(const CompositeSpec &spec)
{
    const ScreenWall &wall = spec.wall;
    PlacedOverlay overlay{QRectF(0, 0, double(compositeWidth(wall)), double(compositeContentHeight(wall, spec.options))),
                          overlayContent(wall, spec.options, compositeResolutionLabel(wall))};
    // A projector's SMPTE bars belong to its grid, one set per projector image.
    overlay.content.showSmpte = spec.options.showSmpte && !isProjector(wall);
    return overlay;
}

// Layers go from back to front: black ground, grid, guides, overlay, zone labels. The same `grid`
// serves both grid calls; with zoneLabelsApart set, the labels are left to the second call, which
// must use the same frame to land on their zones.
void paintComposite(QPainter &painter, const CompositeSpec &spec)
{
    const ScreenWall &wall = spec.wall;
    const PlacedOverlay overlay = compositeOverlay(spec);
    const bool manual = hasManualCanvas(wall);
    paintInFrame(painter, overlay.frame, true, [&] {
        // A canvas window can reach past the grid, and whatever the grid does not cover stays
        // black.
        if (manual)
            painter.fillRect(QRectF(QPointF(0, 0), overlay.frame.size()), kBlackColor);
        GridSpec grid = compositeGridSpec(spec);
        grid.zoneLabelsApart = true;
        paintInFrame(painter, compositeGridFrame(wall), manual, [&] { paintScreenGrid(painter, grid); });
        if (manual && spec.options.showGuideLines)
            drawCanvasGuides(painter, QRectF(QPointF(0, 0), overlay.frame.size()), usableScale(spec.scale));
        paintPlacedOverlay(painter, overlay, spec);
        // The zones' titles over the pill, logo and strip, so no unit's name is hidden.
        paintInFrame(painter, compositeGridFrame(wall), manual, [&] { paintScreenGridZoneLabels(painter, grid); });
    });
}

QRectF compositeGridFrame(const ScreenWall &wall)
{
    // The canvas's top-left pixel lands at the picture's origin.
    if (!hasManualCanvas(wall))
        return gridRect(wall);
    // The shift is negative because the offsets say where the canvas starts in the grid: with
    // offsets 100 and 50 the grid lies at (-100, -50), and its pixel (100, 50) falls on the
    // origin.
    return gridRect(wall).translated(-double(wall.manualCanvasOffsetX), -double(wall.manualCanvasOffsetY));
}

QRectF compositeShownGrid(const ScreenWall &wall)
{
    const QRectF grid = gridRect(wall);
    if (!hasManualCanvas(wall))
        return grid;
    // The window is in the grid's units, so it is not shifted as in compositeGridFrame. The
    // padding argument has no effect here, as a manual canvas settles the height first. A window
    // from x = 800, 400 wide, over a grid 1000 wide leaves 200; one that misses the grid gives an
    // empty rectangle.
    const QRectF window(double(wall.manualCanvasOffsetX), double(wall.manualCanvasOffsetY), double(compositeWidth(wall)),
                        double(compositeContentHeight(wall, false)));
    return window & grid;
}

DragHandles compositeDragHandles(const CompositeSpec &spec, const OverlayCallbacks &callbacks)
{
    // The overlay lies over the grid and is hit first.
    const PlacedOverlay overlay = compositeOverlay(spec);
    DragHandles handles =
        translatedHandles(overlayDragHandles(overlaySpec(overlay, spec), callbacks), overlay.frame.topLeft());
    const QRectF grid = compositeGridFrame(spec.wall);
    // Each set of handles comes in its own frame's units and is moved into the composite's. The
    // looped vector is a temporary that lives until the loop ends, so its handles can be moved
    // out.
    for (DragHandle &handle : translatedHandles(gridDragHandles(compositeGridSpec(spec), callbacks), grid.topLeft()))
        handles.push_back(std::move(handle));
    return handles;
}

QSizeF canvasAwareSize(const ScreenWall &wall)
{
    return gridRect(wall).size();
}

QRectF canvasRectangle(const ScreenWall &wall)
{
    // Tested first because hasManualCanvas is also false for such a window; the next branch would
    // otherwise place the raster at the offsets.
    if (windowOverSectionStack(wall))
        return QRectF(0, 0, double(pixelWidth(wall)), double(pixelHeight(wall)));
    if (!hasManualCanvas(wall))
        return QRectF(double(wall.manualCanvasOffsetX), double(wall.manualCanvasOffsetY), double(pixelWidth(wall)),
                      double(pixelHeight(wall)));
    const PixelRect window = canvasWindowRect(wall);
    return QRectF(double(window.x), double(window.y), double(window.width), double(window.height));
}

QString canvasAwareResolutionLabel(const ScreenWall &wall)
{
    const QRectF canvas = canvasRectangle(wall);
    return pixelSizeText(int64_t(canvas.width()), int64_t(canvas.height()));
}

// For a canvas inside the area the bands never overlap, so a translucent fill darkens each spot
// once. An area of 100 × 80 with a canvas at (10, 20) sized 50 × 30 gives a top band 20 high, a
// bottom band 30 high, and sides 10 and 40 wide that are only 30 high. A canvas flush with an edge
// gets no band there.
std::vector<QRectF> dimmingBands(QSizeF area, const QRectF &canvas)
{
    const double w = area.width();
    const double h = area.height();
    const double x = canvas.x();
    const double y = canvas.y();
    const double rw = canvas.width();
    const double rh = canvas.height();
    std::vector<QRectF> bands;
    if (y > 0)
        bands.emplace_back(0, 0, w, y);
    if (y + rh < h)
        bands.emplace_back(0, y + rh, w, h - (y + rh));
    if (x > 0)
        bands.emplace_back(0, y, x, rh);
    if (w > x + rw)
        bands.emplace_back(x + rw, y, w - (x + rw), rh);
    return bands;
}

std::optional<PlacedOverlay> canvasAwareOverlay(const CompositeSpec &spec)
{
    const ScreenWall &wall = spec.wall;
    if (!hasManualCanvas(wall)) {
        if (!spec.options.showSmpte)
            return std::nullopt;
        // The strip alone; the grid's own pill and logo are placed on the whole grid.
        PlacedOverlay overlay{QRectF(QPointF(0, 0), canvasAwareSize(wall)), OverlayContent{}};
        overlay.content.showSmpte = true;
        overlay.content.smpteOffset = spec.options.smpteOffset;
        return overlay;
    }
    const QRectF canvas = canvasRectangle(wall);
    // One view point in the picture's units: 4 units at scale 0.25. The minimum keeps the frame
    // from being empty, since an empty one offers nothing to grab.
    const double point = 1.0 / usableScale(spec.scale);
    return PlacedOverlay{QRectF(canvas.topLeft(), QSizeF(std::max(canvas.width(), point), std::max(canvas.height(), point))),
                         overlayContent(wall, spec.options, canvasAwareResolutionLabel(wall))};
}

// Uses the overlay and grid specification that paintCanvasAwareGrid paints. The grid's handles
// need no shift, because the grid fills this picture from the origin.
DragHandles canvasAwareDragHandles(const CompositeSpec &spec, const OverlayCallbacks &callbacks)
{
    // The overlay lies over the grid and is hit first; each offers only what it shows.
    DragHandles handles;
    if (const std::optional<PlacedOverlay> overlay = canvasAwareOverlay(spec))
        handles = translatedHandles(overlayDragHandles(overlaySpec(*overlay, spec), callbacks), overlay->frame.topLeft());
    for (DragHandle &handle : gridDragHandles(canvasAwareGridSpec(spec), callbacks))
        handles.push_back(std::move(handle));
    return handles;
}

void paintCanvasAwareGrid(QPainter &painter, const CompositeSpec &spec)
{
    const ScreenWall &wall = spec.wall;
    const bool manual = hasManualCanvas(wall);
    painter.save();
    // With a manual canvas the overlay is laid over the grid afterwards: the zones' labels go
    // over it.
    GridSpec grid = canvasAwareGridSpec(spec);
    grid.zoneLabelsApart = manual;
    paintScreenGrid(painter, grid);
    if (manual) {
        const double s = usableScale(spec.scale);
        const QRectF canvas = canvasRectangle(wall);
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Dimming comes after the grid and before everything else, so the outline, whose stroke
        // lies half outside the canvas, keeps its full strength, as does a pill dragged out of the
        // canvas.
        for (const QRectF &band : dimmingBands(canvasAwareSize(wall), canvas))
            painter.fillRect(band, withOpacity(kBlackColor, 0.65));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withOpacity(kWhiteColor, 0.55), kCanvasOutlineWidth / s, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.drawRect(canvas);
        if (spec.options.showGuideLines)
            drawCanvasGuides(painter, canvas, s);
    }
    if (const std::optional<PlacedOverlay> overlay = canvasAwareOverlay(spec))
        paintPlacedOverlay(painter, *overlay, spec);
    if (manual)
        paintScreenGridZoneLabels(painter, grid);
    painter.restore();
}

} // namespace vm
