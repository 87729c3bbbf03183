#pragma once
// The small pictures of the routing-direction picker: a 3 × 2 grid of panels with the path a
// signal chain takes through it, a dot at the start and an arrowhead on every step, on a
// rounded tile that shows whether the direction is the chosen one.

#include "model/WiringRoutingMode.h"

#include <QColor>
#include <QPoint>
#include <QPolygonF>
#include <QRectF>

#include <array>

class QPainter;

namespace vm {

// The direction seen from the other side of the screen: left and right swapped, column- or
// row-major kept.
WiringRoutingMode routingModeMirror(WiringRoutingMode mode);

// The cells (column, row) of the 3 × 2 picture in path order; column 0 left, row 0 top.
std::array<QPoint, 6> routingModeIconPath(WiringRoutingMode mode);

// The arrowhead of the step from a to b: its tip ahead of the step's midpoint, for a grid
// unit u. A step of no length points nowhere in particular but stays finite.
QPolygonF routingIconArrowhead(QPointF a, QPointF b, double u);

inline constexpr double kRoutingIconWidth = 46;
inline constexpr double kRoutingIconHeight = 34;
inline constexpr double kRoutingIconPadding = 5;
inline constexpr double kRoutingTileCornerRadius = 8;

struct RoutingIconLook
{
    QColor cell;
    QColor path;
    double lineWidth = 1.4;
    QColor tileFill;
    QColor tileStroke;
    double tileStrokeWidth = 0.5;
};

// The look of a tile, chosen or not, in the light or the dark appearance.
RoutingIconLook routingIconLook(bool selected, bool light);

// The grid and path of the mode in the area (the picture without its padding).
void drawRoutingModePicture(QPainter &painter, const QRectF &area, WiringRoutingMode mode, const RoutingIconLook &look,
                            int columns = 3, int rows = 2);

// A whole tile: the rounded background, the picture inset by the padding, the outline.
void drawRoutingModeTile(QPainter &painter, const QRectF &tile, WiringRoutingMode mode, const RoutingIconLook &look);

} // namespace vm
