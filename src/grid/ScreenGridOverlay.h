#pragma once
// A single screen's own title pill and logo, placed on its whole picture (gridWidth ×
// gridHeight units, ScreenGridGeometry.h), and the boxes by which the pointer takes the pill,
// the logo and a projector's SMPTE patterns. Sizes meant in view points take the GridSpec's
// scale, as everywhere in the grid.

#include "grid/ScreenGrid.h"

#include <QRectF>
#include <QString>

#include <optional>

namespace vm {

// The pill's title: the screen's name, else its short product label.
QString overlayTitle(const ScreenWall &wall);
// The pill's second line: the override when given, else the screen's resolution.
QString gridPillResolution(const GridSpec &spec);

// Sizes the pill, the logo and their boxes derive from, in units.
struct GridPillMetrics
{
    double height = 0;         // p: a tenth of the picture's shorter side, at least 16 view points
    double titleSize = 0;      // at least 6 view points
    double resolutionSize = 0; // at least 4 view points
    double textWidth = 0;      // T: the wider line's estimate, by user-perceived characters
};
GridPillMetrics gridPillMetrics(const GridSpec &spec);

// Where the pill is drawn, its drag included: centred on the picture at offset (0, 0).
QRectF gridPillRect(const GridSpec &spec);
// Where the logo is drawn, its drag included, in the band above the home pill; none without
// a logo image.
std::optional<QRectF> gridLogoRect(const GridSpec &spec);

// The box that takes an element, placed by its fraction and drag.
QRectF gridHandleBox(const GridSpec &spec, OverlayKind kind);
// The elements a pointer can take, each only when shown and given a callback (the SMPTE
// patterns only on a projector screen), in hit order: the logo, the SMPTE patterns, the pill.
// An empty picture has none.
DragHandles gridDragHandles(const GridSpec &spec, const OverlayCallbacks &callbacks);

} // namespace vm
