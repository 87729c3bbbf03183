/*
 * Works out where an LED wall's cells, corner tiles and cell numbers lie, and how large a wall or
 * projector picture is, all in grid units. Cell heights come first; a cell's top is derived from
 * the heights above it, and the tile squares, the visible ranges and the number positions are
 * built on the two. Nothing is stored between calls: each answer is recomputed from the wall
 * passed in, so there is no order of calls to keep.
 */
#include "grid/ScreenGridGeometry.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>

namespace vm {

namespace {

// Fraction of the panel width between a cell's side and its number; of the panel height
// between the cell's bottom and the number's.
constexpr double kLabelSideMargin = 0.06;
constexpr double kLabelBottomInset = 0.07;

// Height of the cell at display row `index`. Halving is integer division, so an odd panel height
// loses a unit: 135 gives 67.
int64_t cellHeight(const ScreenWall &wall, int64_t column, int64_t index)
{
    const int64_t ph = gridPanelHeight(wall);
    if (isSpecialTileRow(wall, index, column))
        return ph / 2;
    const std::optional<int64_t> panelRow = panelRowAtDisplayRow(wall, index, column);
    // A row past the column's last panel row shows nothing.
    if (!panelRow)
        return 0;
    return isHalfCell(wall, *panelRow, column) ? ph / 2 : ph;
}

// Every cell is a full panel except the first two and the last two of the column (the tile
// cells and the half panels sit there), so a cell's top is i full panels less what those
// shorter cells above it lack.
int64_t cellTop(const ScreenWall &wall, int64_t column, int64_t index)
{
    const int64_t ph = gridPanelHeight(wall);
    const int64_t n = displayRowCount(wall, column);
    // In short columns these indices coincide or turn negative: n = 2 gives 0, 1, 0, 1 and n = 1
    // gives 0, 1, -1, 0. Sorting and dropping duplicates keeps a cell from being subtracted twice,
    // and the loop skips the negative ones.
    std::array<int64_t, 4> shortCells{0, 1, n - 2, n - 1};
    std::sort(shortCells.begin(), shortCells.end());
    const auto end = std::unique(shortCells.begin(), shortCells.end());
    // With 200-unit panels and a half cell at index 1, cell 3 starts at 600 - 100 = 500. The cost
    // is the same however tall the column is.
    int64_t top = index * ph;
    for (auto it = shortCells.begin(); it != end; ++it) {
        if (*it >= 0 && *it < index)
            top -= ph - cellHeight(wall, column, *it);
    }
    return top;
}

} // namespace

bool drawsNoGrid(const ScreenWall &wall)
{
    return !hasPanels(wall) || panelPixelWidth(wall) <= 0
           || panelPixelHeight(wall) <= 0;
}

int64_t gridPanelWidth(const ScreenWall &wall)
{
    return panelPixelWidth(wall);
}

int64_t gridPanelHeight(const ScreenWall &wall)
{
    return panelPixelHeight(wall);
}

int64_t projectorStepX(const ScreenWall &wall)
{
    if (!isProjector(wall))
        return gridPanelWidth(wall);
    // Distance between the left edges of neighbouring images: 1920 wide with an overlap of 192
    // gives 1728. An overlap wider than the image stops at 0, so images never run backwards.
    return std::max<int64_t>(gridPanelWidth(wall) - projectorBlendOverlap(wall), 0);
}

int64_t projectorStepY(const ScreenWall &wall)
{
    // A single row has no neighbour to blend with, so its step stays the full image height.
    if (!isProjector(wall) || wall.heightRows < 2)
        return gridPanelHeight(wall);
    return std::max<int64_t>(gridPanelHeight(wall) - projectorBlendOverlapVertical(wall), 0);
}

int64_t gridWidth(const ScreenWall &wall)
{
    if (drawsNoGrid(wall))
        return 0;
    // Each image but the last adds one step, the last its full width: three images of 1920
    // stepping 1728 make 5376.
    if (isProjector(wall))
        return (wall.widthPanels - 1) * projectorStepX(wall) + gridPanelWidth(wall);
    return pixelWidth(wall);
}

int64_t gridHeight(const ScreenWall &wall)
{
    if (drawsNoGrid(wall))
        return 0;
    if (isProjector(wall))
        return gridPanelHeight(wall) + projectorStepY(wall) * (wall.heightRows - 1);
    return pixelHeight(wall);
}

GridCell ledCell(const ScreenWall &wall, int64_t column, int64_t index)
{
    GridCell cell;
    cell.top = cellTop(wall, column, index);
    cell.height = cellHeight(wall, column, index);
    cell.specialTile = isSpecialTileRow(wall, index, column);
    if (cell.specialTile) {
        const bool topTile = hasTopSpecialTile(wall, column) && index == 1;
        cell.colorRow = topTile ? 0 : wall.heightRows - 1;
    } else {
        // A row past the column's last panel row borrows the last row's colour index, although its
        // height is 0.
        cell.colorRow = panelRowAtDisplayRow(wall, index, column).value_or(wall.heightRows - 1);
    }
    return cell;
}

std::vector<GridCell> ledColumnCells(const ScreenWall &wall, int64_t column)
{
    std::vector<GridCell> cells;
    const int64_t n = displayRowCount(wall, column);
    cells.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i)
        cells.push_back(ledCell(wall, column, i));
    return cells;
}

// Returns a half-open index range. A cell that merely touches y0 or y1 is left out: with full
// 200-unit cells, 200 to 500 gives {1, 3}.
std::pair<int64_t, int64_t> ledCellsMeeting(const ScreenWall &wall, int64_t column, double y0, double y1)
{
    // Cell tops and bottoms only grow down the column: two binary searches.
    const auto cells = std::views::iota(int64_t(0), displayRowCount(wall, column));
    const auto first = std::ranges::partition_point(cells, [&](int64_t i) {
        return double(cellTop(wall, column, i) + cellHeight(wall, column, i)) <= y0;
    });
    // Searching from `first` onwards keeps the range from inverting; when nothing meets, both ends
    // are equal.
    const auto last = std::ranges::partition_point(std::ranges::subrange(first, cells.end()),
                                                   [&](int64_t i) { return double(cellTop(wall, column, i)) < y1; });
    return {first - cells.begin(), last - cells.begin()};
}

std::pair<int64_t, int64_t> ledColumnsMeeting(const ScreenWall &wall, double x0, double x1)
{
    const double pw = double(gridPanelWidth(wall));
    const double columns = double(std::max<int64_t>(wall.widthPanels, 0));
    // Written as a negated comparison so that a NaN bound also yields the empty range.
    if (pw <= 0 || !(x1 > x0))
        return {0, 0};
    // Clamped while still double, because converting an out-of-range value to int64_t is
    // undefined. With 200-unit panels, 150 to 410 gives columns {0, 3}.
    const double first = std::clamp(std::floor(x0 / pw), 0.0, columns);
    const double last = std::clamp(std::ceil(x1 / pw), first, columns);
    return {int64_t(first), int64_t(last)};
}

// Needs at least one column and one cell in it, as the last index is the count less one.
CornerCellIndex cornerCellIndex(const ScreenWall &wall, CornerPosition corner)
{
    const bool left = isLeft(corner);
    const int64_t column = left ? 0 : wall.widthPanels - 1;
    const int64_t cell = isTop(corner) ? 0 : displayRowCount(wall, column) - 1;
    return {column, cell};
}

TileCell specialTileCell(const ScreenWall &wall, CornerPosition corner)
{
    const CornerCellIndex at = cornerCellIndex(wall, corner);
    const GridCell cell = ledCell(wall, at.column, at.cell);
    const double pw = double(gridPanelWidth(wall));
    return {double(at.column) * pw, double(cell.top), pw, double(cell.height)};
}

TileSquare specialTileSquare(const ScreenWall &wall, CornerPosition corner)
{
    const TileCell cell = specialTileCell(wall, corner);
    // The square's side is the panel width, and it sits against the wall's outer edge. For a
    // bottom cell at 400, 200 high and 100 wide, it starts at 500.
    const double sy = isTop(corner) ? cell.y : cell.y + cell.ch - cell.w;
    return {cell.x, cell.y, cell.ch, cell.w, sy};
}

// The line between the square and the rest of its cell, left out when that rest is no more than
// one view point high. At scale 0.5 a view point is 2 units, so a cell 101 high and 100 wide gets
// none. `scale` must not be zero.
std::optional<QLineF> tileSeparator(const TileSquare &square, CornerPosition corner, double scale)
{
    const double onePoint = 1.0 / scale;
    if (isTop(corner)) {
        if (square.w + onePoint < square.ch)
            return QLineF(square.x, square.y + square.w, square.x + square.w, square.y + square.w);
        return std::nullopt;
    }
    if (square.sy > square.y + onePoint)
        return QLineF(square.x, square.sy, square.x + square.w, square.sy);
    return std::nullopt;
}

CellLabel cellLabel(const ScreenWall &wall, int64_t column, int64_t cell)
{
    const int64_t lastColumn = wall.widthPanels - 1;
    const int64_t lastCell = displayRowCount(wall, column) - 1;
    const auto corners = activeCornerTiles(wall);
    const auto triangles = activeTriangleTiles(wall);
    const auto bigTriangles = activeBigTriangleTiles(wall);

    const auto corner = tilePositionAt(corners, column, cell, lastColumn, lastCell);
    const auto triangle = tilePositionAt(triangles, column, cell, lastColumn, lastCell);
    const auto bigTriangle = tilePositionAt(bigTriangles, column, cell, lastColumn, lastCell);
    // A tile in a left corner sends the number to the cell's right side, where x marks the margin
    // from the right edge instead of the left.
    const bool trailing = (corner && isLeft(*corner)) || (triangle && isLeft(*triangle))
                          || (bigTriangle && isLeft(*bigTriangle));

    const double pw = double(gridPanelWidth(wall));
    const double ph = double(gridPanelHeight(wall));
    // A big triangle at a bottom corner fills the cell's lower end: its number moves up a panel width.
    const bool lifted = cell == lastCell
                        && ((column == 0 && bigTriangles.count(BigTrianglePosition::bl))
                            || (column == lastColumn && bigTriangles.count(BigTrianglePosition::br)));
    const GridCell g = ledCell(wall, column, cell);
    // The inset is taken from the full panel height, so half cells keep the same gap below their
    // number. For 100 by 200 panels, cell 0 of column 2, if full and untiled, reads "1.3" at (206,
    // 186).
    const double y = double(g.top + g.height) - kLabelBottomInset * ph - (lifted ? pw : 0.0);
    const double margin = kLabelSideMargin * pw;
    const double x = trailing ? double(column + 1) * pw - margin : double(column) * pw + margin;
    return {QString::number(cell + 1) + QLatin1Char('.') + QString::number(column + 1), QPointF(x, y), trailing};
}

double cellLabelFontSize(const ScreenWall &wall, double scale)
{
    // The limits of 5 and 16 apply in view points, then the size is divided back into grid units.
    // A 200-unit panel at scale 0.1 gives 2.6, raised to 5, which is 50 units.
    return std::clamp(0.13 * double(gridPanelWidth(wall)) * scale, 5.0, 16.0) / scale;
}

} // namespace vm
