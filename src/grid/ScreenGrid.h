#pragma once
// The picture of one screen: an LED wall as its panel cells with their outlines, guide
// figure, special tiles, cell numbers and processor zones; a projector screen as its
// overlapping images. Widgets, PNG files and PDF pages all draw a screen with this one function.

#include "model/ScreenWall.h"

class QPainter;
class QRectF;

namespace vm {

// What to draw. The picture's coordinates are the screen's LED pixels (ScreenGridGeometry.h):
// a PNG export paints at scale 1, a widget under QPainter::scale(s, s) with `scale` s.
struct GridSpec
{
    const ScreenWall &wall;
    // View points per LED pixel: line widths, fonts and margins are meant in view points.
    double scale = 1.0;
    bool showPanelLabels = false;
    bool showProcessorSplits = false;
    bool showGuideLines = false;
    // Factor on the processor zones' line width and fonts (3 for PNG exports).
    double processorOverlayScale = 1.0;
};

// A picture's scale as given, or 1 when it is not a positive number.
double usableScale(double scale);

// Paints the picture with its top-left corner at the origin, gridWidth × gridHeight units.
// Only what meets the painter's clip and device is visited. Holds no state between calls.
void paintScreenGrid(QPainter &painter, const GridSpec &spec);

// The guide figure over a rectangle: its two diagonals and the circle of its shorter side,
// centred, in white 0.9 view points wide. `scale` is view points per unit.
void drawCanvasGuides(QPainter &painter, const QRectF &rect, double scale);

} // namespace vm
