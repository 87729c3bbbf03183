#include "model/PanelGrid.h"

#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProductType.h"

#include <algorithm>
#include <array>

namespace vm {

namespace {

bool hasSpecialTiles(const ScreenWall &wall)
{
    return (wall.product == ProductType::graphite || wall.product == ProductType::graphiteHalf)
           && hasPanels(wall);
}

// A corner counts as tiled when a corner or a triangle tile sits there.
bool isTiled(const ScreenWall &wall, CornerPosition corner)
{
    if (!hasSpecialTiles(wall))
        return false;
    TrianglePosition triangle = TrianglePosition::tl;
    switch (corner) {
    case CornerPosition::tl: triangle = TrianglePosition::tl; break;
    case CornerPosition::tr: triangle = TrianglePosition::tr; break;
    case CornerPosition::bl: triangle = TrianglePosition::bl; break;
    case CornerPosition::br: triangle = TrianglePosition::br; break;
    }
    return wall.cornerTiles.count(corner) != 0 || wall.triangleTiles.count(triangle) != 0;
}

// A tile at a left corner reaches the two leftmost columns, one at a right corner the two rightmost.
bool tileReachesColumn(const ScreenWall &wall, CornerPosition left, CornerPosition right, int64_t column)
{
    if (isTiled(wall, left) && column <= 1)
        return true;
    return isTiled(wall, right) && column >= wall.widthPanels - 2;
}

// Special-tile rows of the column above the given display row. A column has at most two,
// at display rows 1, h − 1 or h; on a one-row column two of these name the same row.
int64_t specialRowsBefore(const ScreenWall &wall, int64_t displayRow, int64_t column)
{
    const int64_t h = wall.heightRows;
    std::array<int64_t, 3> candidates{1, h - 1, h};
    std::sort(candidates.begin(), candidates.end());
    const auto last = std::unique(candidates.begin(), candidates.end());
    int64_t count = 0;
    for (auto it = candidates.begin(); it != last; ++it) {
        if (*it >= 0 && *it < displayRow && isSpecialTileRow(wall, *it, column))
            ++count;
    }
    return count;
}

// Pixel height of a display row: a special-tile row and a half cell are half a panel high.
// A display row that maps past the last panel row shows nothing and has no height.
int64_t displayRowPixelHeight(const ScreenWall &wall, int64_t displayRow, int64_t column, int64_t ph)
{
    if (isSpecialTileRow(wall, displayRow, column))
        return ph / 2;
    const auto panelRow = panelRowAtDisplayRow(wall, displayRow, column);
    if (!panelRow)
        return 0;
    return isHalfCell(wall, *panelRow, column) ? ph / 2 : ph;
}

// Sum of the heights of the display rows above the given one, without walking them: the
// rows above hold at most two special-tile rows, and the panel rows they show are 0 to n − 1,
// of which only the first and the last of the column can be half cells.
int64_t displayRowTop(const ScreenWall &wall, int64_t displayRow, int64_t column, int64_t ph)
{
    const int64_t h = wall.heightRows;
    const int64_t tileRows = specialRowsBefore(wall, displayRow, column);
    const int64_t shownPanelRows = std::clamp<int64_t>(displayRow - tileRows, 0, std::max<int64_t>(h, 0));
    int64_t top = tileRows * (ph / 2) + shownPanelRows * ph;
    const int64_t halfShortfall = ph - ph / 2;
    if (shownPanelRows >= 1 && isHalfCell(wall, 0, column))
        top -= halfShortfall;
    if (h > 1 && shownPanelRows >= h && isHalfCell(wall, h - 1, column))
        top -= halfShortfall;
    return top;
}

} // namespace

bool tilesShapeTheGrid(const ScreenWall &wall)
{
    // A half row flag answers for its row before a tile there does.
    if (wall.product != ProductType::graphite || !hasPanels(wall))
        return false;
    const bool top = isTiled(wall, CornerPosition::tl) || isTiled(wall, CornerPosition::tr);
    const bool bottom = isTiled(wall, CornerPosition::bl) || isTiled(wall, CornerPosition::br);
    return (top && !wall.firstRowHalf) || (bottom && !wall.lastRowHalf);
}

std::set<CornerPosition> activeCornerTiles(const ScreenWall &wall)
{
    return hasSpecialTiles(wall) ? wall.cornerTiles : std::set<CornerPosition>{};
}

std::set<TrianglePosition> activeTriangleTiles(const ScreenWall &wall)
{
    return hasSpecialTiles(wall) ? wall.triangleTiles : std::set<TrianglePosition>{};
}

std::set<BigTrianglePosition> activeBigTriangleTiles(const ScreenWall &wall)
{
    return hasSpecialTiles(wall) ? wall.bigTriangleTiles : std::set<BigTrianglePosition>{};
}

bool hasTopSpecialTile(const ScreenWall &wall, int64_t column)
{
    if (!hasPanels(wall))
        return false;
    if (wall.product == ProductType::graphiteHalf)
        return false;
    if (wall.heightRows >= 1 && wall.firstRowHalf)
        return false;
    return tileReachesColumn(wall, CornerPosition::tl, CornerPosition::tr, column);
}

bool hasBottomSpecialTile(const ScreenWall &wall, int64_t column)
{
    if (!hasPanels(wall))
        return false;
    if (wall.product == ProductType::graphiteHalf)
        return false;
    if (wall.heightRows >= 1 && wall.lastRowHalf)
        return false;
    return tileReachesColumn(wall, CornerPosition::bl, CornerPosition::br, column);
}

int64_t displayRowCount(const ScreenWall &wall, int64_t column)
{
    const int64_t rows = std::max<int64_t>(wall.heightRows, 0);
    const bool top = hasTopSpecialTile(wall, column);
    const bool bottom = hasBottomSpecialTile(wall, column);
    // A one-row column under tiles at both ends shows its half cell and one tile row, which the
    // two tiles share: the column stays one panel high and has no row past its panel.
    if (rows == 1 && top && bottom)
        return 2;
    return rows + (top ? 1 : 0) + (bottom ? 1 : 0);
}

std::vector<PanelCoord> displayCells(const ScreenWall &wall)
{
    std::vector<PanelCoord> cells;
    for (int64_t col = 0; col < wall.widthPanels; ++col) {
        for (int64_t row = 0; row < displayRowCount(wall, col); ++row)
            cells.push_back(PanelCoord{col, row, wall.id});
    }
    return cells;
}

bool isSpecialTileRow(const ScreenWall &wall, int64_t displayRow, int64_t column)
{
    const bool top = hasTopSpecialTile(wall, column);
    const bool bottom = hasBottomSpecialTile(wall, column);
    const int64_t h = wall.heightRows;
    if (top && bottom)
        return displayRow == 1 || displayRow == h;
    if (top)
        return displayRow == 1;
    if (bottom)
        return displayRow == h - 1;
    return false;
}

std::optional<int64_t> panelRowAtDisplayRow(const ScreenWall &wall, int64_t displayRow, int64_t column)
{
    if (isSpecialTileRow(wall, displayRow, column))
        return std::nullopt;
    const int64_t panelRow = displayRow - specialRowsBefore(wall, displayRow, column);
    if (panelRow < 0 || panelRow >= wall.heightRows)
        return std::nullopt;
    return panelRow;
}

bool isHalfCell(const ScreenWall &wall, int64_t panelRow, int64_t column)
{
    const int64_t h = wall.heightRows;
    const int64_t w = wall.widthPanels;
    if (wall.firstRowHalf && h > 0 && panelRow == 0)
        return true;
    if (wall.lastRowHalf && h > 0 && panelRow == h - 1)
        return true;
    if (wall.product == ProductType::graphiteHalf)
        return false;
    if (panelRow == 0 && column <= 1 && isTiled(wall, CornerPosition::tl))
        return true;
    if (panelRow == h - 1 && column <= 1 && isTiled(wall, CornerPosition::bl))
        return true;
    if (panelRow == 0 && column >= w - 2 && isTiled(wall, CornerPosition::tr))
        return true;
    if (panelRow == h - 1 && column >= w - 2 && isTiled(wall, CornerPosition::br))
        return true;
    return false;
}

bool isHalfHeightDisplayRow(const ScreenWall &wall, int64_t displayRow, int64_t column)
{
    if (isSpecialTileRow(wall, displayRow, column))
        return true;
    const std::optional<int64_t> panelRow = panelRowAtDisplayRow(wall, displayRow, column);
    return panelRow && isHalfCell(wall, *panelRow, column);
}

int64_t halfRowCount(const ScreenWall &wall)
{
    const bool hasRows = wall.heightRows > 0;
    return (wall.firstRowHalf && hasRows ? 1 : 0) + (wall.lastRowHalf && hasRows ? 1 : 0);
}

int64_t fullRowCount(const ScreenWall &wall)
{
    return std::max<int64_t>(0, wall.heightRows - halfRowCount(wall));
}

int64_t fullPanelCount(const ScreenWall &wall)
{
    return fullRowCount(wall) * wall.widthPanels;
}

int64_t halfPanelCount(const ScreenWall &wall)
{
    return hasHalfRows(wall.product) ? halfRowCount(wall) * wall.widthPanels : 0;
}

int64_t panelCount(const ScreenWall &wall)
{
    return fullPanelCount(wall) + halfPanelCount(wall);
}

int64_t ledPanelCount(const ScreenWall &wall)
{
    return isProjector(wall) ? 0 : panelCount(wall);
}

int64_t projectorCount(const ScreenWall &wall)
{
    if (!isProjector(wall))
        return 0;
    return multiplySaturating(std::max<int64_t>(wall.widthPanels, 0), std::max<int64_t>(wall.heightRows, 0));
}

bool canvasWindowLimitsColumns(const ScreenWall &wall)
{
    return wall.manualCanvasWidth || (wall.manualCanvasHeight && wall.manualCanvasOffsetX > 0);
}

bool canvasWindowLimitsRows(const ScreenWall &wall)
{
    return wall.manualCanvasHeight || (wall.manualCanvasWidth && wall.manualCanvasOffsetY > 0);
}

int64_t stackedSectionColumns(const ScreenWall &wall)
{
    // A member's sections stack on the group's canvas as a lone screen's do on its own, unless
    // its split column cuts it in two parts there instead.
    if (wall.canvasSplitRows < 2 || wall.canvasSplitCols >= 2 || wall.widthPanels <= 0)
        return 0;
    if (wall.processorGroupID && wall.canvasSplitCol && *wall.canvasSplitCol > 0 && *wall.canvasSplitCol < wall.widthPanels)
        return 0;
    return ceilDivide(wall.widthPanels, wall.canvasSplitRows, 1);
}

StackedPlace stackedColumnPlace(const ScreenWall &wall, int64_t column)
{
    const int64_t pw = panelPixelWidth(wall);
    const int64_t per = stackedSectionColumns(wall);
    if (per <= 0)
        return {multiplySaturating(column, pw), 0};
    const int64_t section = column / per;
    return {multiplySaturating(column - section * per, pw),
            multiplySaturating(section, addSaturating(pixelHeight(wall), wall.canvasRowSpacingY))};
}

namespace {

// Whether a stretch of pixels down the stack (or the screen) meets the window's rows.
bool meetsWindowRows(const ScreenWall &wall, int64_t top, int64_t height)
{
    const int64_t windowTop = wall.manualCanvasOffsetY;
    return (!wall.manualCanvasHeight || top < windowTop + *wall.manualCanvasHeight) && windowTop < top + height;
}

} // namespace

bool columnInCanvasWindow(const ScreenWall &wall, int64_t column)
{
    const StackedPlace place = stackedColumnPlace(wall, column);
    // A section the window's rows pass by shows none of its columns.
    if (stackedSectionColumns(wall) > 0 && canvasWindowLimitsRows(wall)
        && !meetsWindowRows(wall, place.y, pixelHeight(wall)))
        return false;
    if (!canvasWindowLimitsColumns(wall))
        return true;
    const int64_t pw = panelPixelWidth(wall);
    const int64_t x0 = place.x;
    return x0 + pw > wall.manualCanvasOffsetX
           && (!wall.manualCanvasWidth || x0 < wall.manualCanvasOffsetX + *wall.manualCanvasWidth);
}

int64_t displayRowBottom(const ScreenWall &wall, int64_t displayRow, int64_t column)
{
    const int64_t ph = panelPixelHeight(wall);
    // Whole panels without tiles stand at even steps: the packings ask this of many rows of
    // every column kind on every plan.
    if (wall.cornerTiles.empty() && wall.triangleTiles.empty() && !wall.firstRowHalf && !wall.lastRowHalf)
        return std::clamp<int64_t>(displayRow + 1, 0, std::max<int64_t>(wall.heightRows, 0)) * ph;
    return displayRowTop(wall, displayRow, column, ph) + displayRowPixelHeight(wall, displayRow, column, ph);
}

bool rowInCanvasWindow(const ScreenWall &wall, int64_t displayRow, int64_t column)
{
    if (!canvasWindowLimitsRows(wall))
        return true;
    const int64_t ph = panelPixelHeight(wall);
    // In row sections a row stands down the stack, its section's top above it.
    const int64_t sectionTop = stackedSectionColumns(wall) > 0 ? stackedColumnPlace(wall, column).y : 0;
    const int64_t y0 = addSaturating(sectionTop, displayRowTop(wall, displayRow, column, ph));
    return meetsWindowRows(wall, y0, displayRowPixelHeight(wall, displayRow, column, ph));
}

DisplayRowRange canvasWindowDisplayRows(const ScreenWall &wall, int64_t column)
{
    const int64_t rows = displayRowCount(wall, column);
    if (!canvasWindowLimitsRows(wall))
        return {0, rows};
    DisplayRowRange range;
    while (range.first < rows && !rowInCanvasWindow(wall, range.first, column))
        ++range.first;
    range.end = range.first;
    while (range.end < rows && rowInCanvasWindow(wall, range.end, column))
        ++range.end;
    return range;
}

int64_t representativeColumn(const ScreenWall &wall, int64_t column)
{
    // A window over row sections shows each section's rows of its own.
    if (const int64_t per = stackedSectionColumns(wall); per > 0 && canvasWindowLimitsRows(wall))
        return tilesShapeTheGrid(wall) ? column : column / per * per;
    if (!tilesShapeTheGrid(wall))
        return 0;
    const bool edge = column < 2 || column >= wall.widthPanels - 2;
    return edge ? column : 2;
}

CanvasWindowRows canvasWindowRows(const ScreenWall &wall)
{
    if (!wall.manualCanvasHeight && wall.manualCanvasOffsetY < 1)
        return {fullRowCount(wall), halfRowCount(wall), pixelHeight(wall)};

    const int64_t pw = panelPixelWidth(wall);
    const int64_t ph = panelPixelHeight(wall);
    const int64_t start = wall.manualCanvasOffsetY;
    const std::optional<int64_t> end =
        wall.manualCanvasHeight ? std::optional<int64_t>(start + *wall.manualCanvasHeight) : std::nullopt;

    CanvasWindowRows result;
    int64_t pixelSum = 0;
    int64_t y = 0;
    for (int64_t k = 0; k < wall.heightRows; ++k) {
        const bool half = isHalfCell(wall, k, 0);
        const int64_t height = half ? ph / 2 : ph;
        const bool beforeEnd = !end || y < *end;
        if (beforeEnd && start < y + height) {
            const int64_t bottom = end ? std::min(*end, y + height) : y + height;
            pixelSum += (bottom - std::max(start, y)) * pw;
            if (half)
                ++result.halfRows;
            else
                ++result.fullRows;
        }
        y += height;
    }
    const int64_t divisor = pw < 2 ? 1 : pw;
    result.visiblePixelHeight = pixelSum / divisor;
    return result;
}

} // namespace vm
