/*
 * Draws the small pictures that stand for the wiring routing modes: a grid of cells with a path
 * running through it. A mode is turned into six cell positions, which become a polyline with a dot
 * at its start and an arrowhead on each leg. Colours and widths come from a look chosen by
 * selection and appearance, so the drawing code itself makes no such choice. The tile function
 * wraps the picture in a filled and bordered box.
 */
#include "wiring/draw/RoutingModeIcon.h"

#include "grid/RenderColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vm {

// Swaps left and right while keeping top or bottom and the row or column order, so applying it
// twice gives back the same mode.
WiringRoutingMode routingModeMirror(WiringRoutingMode mode)
{
    using M = WiringRoutingMode;
    switch (mode) {
    case M::brColMajor: return M::blColMajor;
    case M::brRowMajor: return M::blRowMajor;
    case M::blColMajor: return M::brColMajor;
    case M::blRowMajor: return M::brRowMajor;
    case M::trColMajor: return M::tlColMajor;
    case M::trRowMajor: return M::tlRowMajor;
    case M::tlColMajor: return M::trColMajor;
    case M::tlRowMajor: return M::trRowMajor;
    }
    return mode;
}

// Cells are (column, row) counted from the top left of a grid 3 wide and 2 high. Each column or
// row is run in the same direction, without turning back: brColMajor goes up from (2, 1) to (2,
// 0), then jumps to (1, 1). Mirrored modes differ only in the column, x becoming 2 - x, so an edit
// to one path needs the same edit in its mirror.
std::array<QPoint, 6> routingModeIconPath(WiringRoutingMode mode)
{
    using M = WiringRoutingMode;
    switch (mode) {
    case M::brColMajor: return {QPoint(2, 1), {2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}};
    case M::brRowMajor: return {QPoint(2, 1), {1, 1}, {0, 1}, {2, 0}, {1, 0}, {0, 0}};
    case M::blColMajor: return {QPoint(0, 1), {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}};
    case M::blRowMajor: return {QPoint(0, 1), {1, 1}, {2, 1}, {0, 0}, {1, 0}, {2, 0}};
    case M::trColMajor: return {QPoint(2, 0), {2, 1}, {1, 0}, {1, 1}, {0, 0}, {0, 1}};
    case M::trRowMajor: return {QPoint(2, 0), {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}};
    case M::tlColMajor: return {QPoint(0, 0), {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
    case M::tlRowMajor: return {QPoint(0, 0), {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    }
    return {};
}

QPolygonF routingIconArrowhead(QPointF a, QPointF b, double u)
{
    // For a leg from (0, 0) to (20, 0) with u = 20, v is 3 and the middle is (10, 0). The tip
    // lands at (13, 0) and the base corners at (8.5, 1.35) and (8.5, -1.35).
    const double v = 0.15 * u;
    const QPointF m = (a + b) / 2.0;
    const QPointF d = b - a;
    // The lower limit avoids dividing by zero when both points coincide; the three corners then
    // fall on one point.
    const double length = std::max(std::hypot(d.x(), d.y()), 0.001);
    const QPointF e = d / length;
    const QPointF n(-e.y(), e.x());
    return QPolygonF({m + v * e, m - 0.5 * v * e + 0.45 * v * n, m - 0.5 * v * e - 0.45 * v * n});
}

RoutingIconLook routingIconLook(bool selected, bool light)
{
    RoutingIconLook look;
    // The cell fill follows the appearance alone; selection changes the path and the tile around
    // it.
    look.cell = light ? withOpacity(kBlackColor, 0.07) : withOpacity(kWhiteColor, 0.1);
    if (selected) {
        look.path = kAccentColor;
        look.lineWidth = 1.8;
        look.tileFill = withOpacity(kAccentColor, light ? 0.12 : 0.18);
        look.tileStroke = withOpacity(kAccentColor, light ? 0.55 : 0.7);
        look.tileStrokeWidth = 1.5;
    } else {
        look.path = light ? withOpacity(kBlackColor, 0.5) : withOpacity(kWhiteColor, 0.65);
        look.lineWidth = 1.4;
        look.tileFill = withOpacity(light ? kBlackColor : kWhiteColor, 0.04);
        look.tileStroke = light ? withOpacity(kBlackColor, 0.12) : withOpacity(kWhiteColor, 0.15);
        look.tileStrokeWidth = 0.5;
    }
    return look;
}

void drawRoutingModePicture(QPainter &painter, const QRectF &area, WiringRoutingMode mode, const RoutingIconLook &look,
                            int columns, int rows)
{
    if (columns < 1 || rows < 1)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft());
    const double cw = area.width() / columns;
    const double ch = area.height() / rows;
    // Insets, the dot and the arrowheads scale with the shorter cell side, so they keep their
    // shape when cells are not square.
    const double u = std::min(cw, ch);

    painter.setPen(Qt::NoPen);
    painter.setBrush(look.cell);
    // With cells 20 by 30, u is 20 and the inset 2.8 on each side, so a cell is drawn 14.4 by 24.4
    // with a gap of 5.6 to its neighbour.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            painter.drawRoundedRect(QRectF(c * cw + 0.14 * u, r * ch + 0.14 * u, cw - 0.28 * u, ch - 0.28 * u), 2, 2);
    }

    // The path is the fixed 3 × 2 picture whatever grid is drawn under it.
    QPolygonF points;
    // Adding 0.5 aims at the cell's centre: cell (2, 1) with cells 20 by 30 gives (50, 45).
    for (const QPoint &cell : routingModeIconPath(mode))
        points << QPointF((cell.x() + 0.5) * cw, (cell.y() + 0.5) * ch);
    QPen pen(look.path, look.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points);

    painter.setPen(Qt::NoPen);
    painter.setBrush(look.path);
    const double dot = 0.13 * u;
    // The dot marks where the path begins, and the loop then puts an arrowhead on the five legs
    // after it.
    painter.drawEllipse(points.front(), dot, dot);
    for (qsizetype i = 1; i < points.size(); ++i)
        painter.drawPolygon(routingIconArrowhead(points[i - 1], points[i], u));
    painter.restore();
}

void drawRoutingModeTile(QPainter &painter, const QRectF &tile, WiringRoutingMode mode, const RoutingIconLook &look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.tileFill);
    painter.drawRoundedRect(tile, kRoutingTileCornerRadius, kRoutingTileCornerRadius);
    // Drawn between the fill and the border. The picture restores the painter itself, so its
    // shifted origin does not move the border below.
    drawRoutingModePicture(painter,
                           tile.adjusted(kRoutingIconPadding, kRoutingIconPadding, -kRoutingIconPadding,
                                         -kRoutingIconPadding),
                           mode, look);
    // Half the stroke width inwards keeps the whole border within the tile.
    const double half = look.tileStrokeWidth / 2;
    painter.setPen(QPen(look.tileStroke, look.tileStrokeWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(tile.adjusted(half, half, -half, -half), kRoutingTileCornerRadius, kRoutingTileCornerRadius);
    painter.restore();
}

} // namespace vm
