#pragma once
// The screen editor's preview of one screen: its grid fitted to the measured preview area at a
// zoom, whole with its manual canvas marked, or cut into the column bands or row groups its
// processor outputs, each titled with its place in the output canvas, with the canvas remap
// file's title pill drawn whole over them. The geometry is pure;
// the widget and the tests paint through paintWallPreview.

#include "grid/GridPngExport.h"
#include "model/ScreenWall.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace vm {

enum class WallPreviewLayout { plain, columnSplit, rowSplit };

// One band (row group) of a split preview: the window it is seen through and where the full
// grid's top-left lies, both in preview points.
struct WallPreviewSection
{
    QRectF window;
    QPointF gridOrigin;
    QString title;
    QString output;
};

struct WallPreviewGeometry
{
    WallPreviewLayout layout = WallPreviewLayout::plain;
    // Points per panel width.
    double pointsPerPanel = 0;
    // The whole grid in points, and the size of everything the preview shows.
    QSizeF gridSize;
    QSizeF contentSize;
    // Plain only: the grid's frame, the grid centred in it, and the manual canvas in it.
    QRectF frame;
    std::optional<QRectF> manualCanvas;
    std::vector<WallPreviewSection> sections;
};

// Panel rows less a half for each half-row flag; 0 below one row.
double previewEffectiveRows(const ScreenWall &wall);
// The layout, scale and pieces at the measured area (points, at least 1 × 1) and zoom.
WallPreviewGeometry wallPreviewGeometry(const ScreenWall &wall, QSizeF area, double zoomLevel);
// The manual canvas in points over a grid of that size; none without an override or pixels.
std::optional<QRectF> manualCanvasRect(const ScreenWall &wall, QSizeF gridSize);
// What the resolution pill of a whole (unsplit) preview says in place of the screen's own size:
// with a manual canvas, the canvas the processor and the files get ("2688×2304"); none without.
std::optional<QString> previewPillResolution(const ScreenWall &wall);

// The title pill of a split preview: the canvas remap file's own pill (canvasRemapPill with the
// file's options) measured at the preview's scale, in the section the file puts it in, whose
// window it is drawn on; so it is whole, and states the remapped canvas's size, as in the file.
struct WallPreviewPill
{
    RemapPill pill;
    // Preview points per canvas pixel, and the window of the section, in preview points.
    double scale = 1;
    QRectF window;

    // Where the pill lies in the preview.
    QRectF rect() const;
};
// None for a plain preview, or when the file has no pill.
std::optional<WallPreviewPill> wallPreviewPill(const ScreenWall &wall, const WallPreviewGeometry &geometry);

// Paints the preview with its content's top-left at the origin; only what meets the clip.
void paintWallPreview(QPainter &painter, const ScreenWall &wall, const WallPreviewGeometry &geometry);

} // namespace vm
