#pragma once
// The content guide of a canvas-remapped screen or processor group: a tinted box naming the
// unit, the workflow its content follows, the canvas sizes to design to and one table row per
// segment with its pixel size and its top-left corner on the processor canvas.

#include "mediaguide/MediaGuideGeometry.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

// One row of the segment table.
struct SegInfo
{
    QString label;
    int64_t pxW = 0;
    int64_t pxH = 0;
    int64_t canvasX = 0;
    int64_t canvasY = 0;

    friend bool operator==(const SegInfo &, const SegInfo &) = default;
};

// The unit's segments in tile order: a lone screen's bands or sections numbered, pieces that
// share a name numbered among their namesakes, any other piece under its screen's name.
std::vector<SegInfo> remapSegments(std::span<const ScreenWall> unit);

// The box's height: 14 a row, the header (93 for the physical layout, 82 for the remapped
// canvas) and the table's header band and bottom margin.
double remapGuideHeight(size_t rows, CanvasRemapContentMode mode);

// Draws the box 4 points below the pen, first beginning a letter page when the box and 50
// points more do not fit; the pen ends 6 points below the box.
void drawCanvasRemapDiagram(PDFCanvas &canvas, std::span<const ScreenWall> unit, const QString &name,
                            PixelExtent physical, PixelExtent processor, CanvasRemapContentMode mode);

} // namespace vm
