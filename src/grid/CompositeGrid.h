#pragma once
// A screen inside its canvas, in two forms.
//
// The composite is the export form: a picture exactly the canvas's size (the manual canvas,
// else the screen's own raster), black around the grid when a manual canvas is set, the grid
// shifted by the canvas offsets and cut at the canvas edge, with the title pill, logo and
// SMPTE strip over the canvas. Its units are the screen's LED pixels, so a PNG painted at
// scale 1 holds one image pixel per LED pixel.
//
// The canvas-aware picture is the display form: the whole grid and, when the screen has a
// manual canvas, that canvas outlined with everything outside it dimmed and the pill, logo
// and strip placed inside it.

#include "grid/CombinedPillOverlay.h"
#include "grid/ScreenGridOverlay.h"
#include "model/ScreenWall.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace vm {

// The owner's switches for either form.
struct CompositeOptions
{
    // Decoded once by the owner (LogoImage.h); not owned.
    const QImage *logoImage = nullptr;
    bool showTitles = false;
    bool showLogo = false;
    bool showProcessorZones = false;
    bool showPanelLabels = false;
    bool showGuideLines = false;
    bool showSmpte = false;
    double logoScale = 1.0;
    double processorOverlayScale = 1.0;
    // Views draw every processor band as tall as the tallest; a file is exactly its canvas.
    bool padProcessorBands = true;
    // The overlay elements' offset fractions (usually the screen's own, wallOverlayOffsets).
    QPointF pillOffset;
    QPointF logoOffset;
    QPointF smpteOffset;
    // The processor group whose route numbers the zones, the screen among them (ProcessorZones);
    // empty: the screen alone. Not owned.
    std::vector<const ScreenWall *> unitMembers;
};

// The options with the screen's stored pill, logo and SMPTE offsets.
CompositeOptions withWallOverlayOffsets(CompositeOptions options, const ScreenWall &wall);

struct CompositeSpec
{
    const ScreenWall &wall;
    // View points per LED pixel.
    double scale = 1.0;
    CompositeOptions options;
    // The overlay's live drag (OverlayDrag).
    OverlayDeltas deltas;
};

// The overlay a picture draws: its frame in the picture's units and what it shows.
struct PlacedOverlay
{
    QRectF frame;
    OverlayContent content;
};

// The OverlaySpec that paints a placed overlay at the picture's scale with the drag's deltas.
OverlaySpec overlaySpec(const PlacedOverlay &overlay, const CompositeSpec &spec);

// A manual canvas width or height (or both) is set.
bool hasManualCanvas(const ScreenWall &wall);

// ---- The composite ----
// Width: the canvas window's (canvasWindowRect), else the raster width.
int64_t compositeWidth(const ScreenWall &wall);
// Height, by the first rule that applies: the canvas window's (a window of one size runs down
// from its offset to the screen's bottom); else the grid's height. Without a manual canvas
// and with padded bands, when there are two or more, every band is as tall as the tallest:
// bands × ceil(rows ÷ bands) panels.
int64_t compositeContentHeight(const ScreenWall &wall, bool padProcessorBands);
// The height with the owner's switches: bands padded only where zones are shown and asked for.
int64_t compositeContentHeight(const ScreenWall &wall, const CompositeOptions &options);
// "W×H": the canvas window's size (without a manual size, the raster below the offset).
QString compositeResolutionLabel(const ScreenWall &wall);
PlacedOverlay compositeOverlay(const CompositeSpec &spec);
// Where the grid lies in the composite: moved by the manual canvas's offsets, if any.
QRectF compositeGridFrame(const ScreenWall &wall);
// The part of the grid the composite shows, in the grid's units: the manual canvas's window cut
// at the grid's edges (the panels no unit drives are not in it); the whole grid without one.
QRectF compositeShownGrid(const ScreenWall &wall);
// What the pointer can take in the composite, in its units: the overlay's pill, logo and (LED
// screens) strip, then a projector grid's SMPTE patterns.
DragHandles compositeDragHandles(const CompositeSpec &spec, const OverlayCallbacks &callbacks);
// Paints the composite with its top-left at the origin, cut at compositeWidth × compositeContentHeight.
void paintComposite(QPainter &painter, const CompositeSpec &spec);

// ---- The canvas-aware picture ----
// Its size: the screen's grid.
QSizeF canvasAwareSize(const ScreenWall &wall);
// The canvas in the grid's units: the canvas window (canvasWindowRect); without a manual size,
// the raster's size at the offsets.
QRectF canvasRectangle(const ScreenWall &wall);
// "W×H" of that canvas.
QString canvasAwareResolutionLabel(const ScreenWall &wall);
// The dimmed parts of `area` around `canvas`: top and bottom across the whole width, left and
// right beside the canvas; only those of positive size.
std::vector<QRectF> dimmingBands(QSizeF area, const QRectF &canvas);
// With a manual canvas: pill, logo and strip framed to the canvas (at least one view point
// each way). Without one: the SMPTE strip alone over the whole picture, when it is shown.
std::optional<PlacedOverlay> canvasAwareOverlay(const CompositeSpec &spec);
// What the pointer can take in the canvas-aware picture, in its units: with a manual canvas
// the overlay's elements; without one the strip's, then the grid's own logo and pill.
DragHandles canvasAwareDragHandles(const CompositeSpec &spec, const OverlayCallbacks &callbacks);
void paintCanvasAwareGrid(QPainter &painter, const CompositeSpec &spec);

} // namespace vm
