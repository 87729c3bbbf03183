#pragma once
// Topology of a screen's panel grid: full and half cells, the corner and triangle tiles of
// the Graphite products and the tile rows they add, panel counts, and which columns and rows
// fall inside the screen's manual canvas window.
//
// Columns count from 0 at the left, panel rows from 0 at the top. A display row is a row of
// one column as drawn: a column under a top or bottom tile shows one extra half-height
// special-tile row that holds the tile and no panel.

#include "model/PanelCoord.h"
#include "model/ScreenWall.h"
#include "model/TilePositions.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace vm {

// The stored tile sets, or empty unless the screen is a non-empty Graphite or Graphite Half.
std::set<CornerPosition> activeCornerTiles(const ScreenWall &wall);
// Whether corner or triangle tiles change the screen's cells (tile rows, half cells): only on a
// Graphite screen with panels, at an end without a half row; elsewhere the sets stay stored
// without effect.
bool tilesShapeTheGrid(const ScreenWall &wall);
std::set<TrianglePosition> activeTriangleTiles(const ScreenWall &wall);
std::set<BigTrianglePosition> activeBigTriangleTiles(const ScreenWall &wall);

// Whether a corner or triangle tile sits over (top) or under (bottom) this column.
bool hasTopSpecialTile(const ScreenWall &wall, int64_t column);
bool hasBottomSpecialTile(const ScreenWall &wall, int64_t column);

// Display rows of a column: heightRows plus one per top and bottom special tile; a one-row
// column under tiles at both ends has two (its half cell and the one tile row).
int64_t displayRowCount(const ScreenWall &wall, int64_t column);

// Every display cell of the screen, special-tile rows included, column by column, top down.
std::vector<PanelCoord> displayCells(const ScreenWall &wall);

// Pixel bottom of a display row within the screen: the heights of the rows above it plus its own.
int64_t displayRowBottom(const ScreenWall &wall, int64_t displayRow, int64_t column);

// Whether the display row is the column's special-tile row.
bool isSpecialTileRow(const ScreenWall &wall, int64_t displayRow, int64_t column);

// The panel row shown at a display row; none at a special-tile row, and none past the column's
// display rows.
std::optional<int64_t> panelRowAtDisplayRow(const ScreenWall &wall, int64_t displayRow, int64_t column);

// Whether the panel at (row, column) is half height. Row first.
bool isHalfCell(const ScreenWall &wall, int64_t panelRow, int64_t column);

// A special-tile row, or a display row showing a half-height panel: half a panel high.
bool isHalfHeightDisplayRow(const ScreenWall &wall, int64_t displayRow, int64_t column);

// Half rows set by the two flags on a screen with rows (0, 1 or 2), for every product.
int64_t halfRowCount(const ScreenWall &wall);

int64_t fullRowCount(const ScreenWall &wall);
int64_t fullPanelCount(const ScreenWall &wall);
// Half panels are counted only for the products built with half-height panels.
int64_t halfPanelCount(const ScreenWall &wall);
int64_t panelCount(const ScreenWall &wall);
// The LED panels of the screen, the figure every panel total adds up: 0 for a projector screen,
// whose grid counts projectors.
int64_t ledPanelCount(const ScreenWall &wall);
// The projectors of a projector screen, one a cell of its grid, the figure every projector total
// adds up: 0 for an LED screen.
int64_t projectorCount(const ScreenWall &wall);

// The manual canvas window is the picture the screen's grid draws: from its offsets, as wide and
// as high as set. A window with one size set still starts at its offset on the other axis and
// runs to the screen's end there (the picture hides what lies before it), so on that axis it
// limits the panels only when the offset is past the screen's first pixel. Without either size
// the screen has no window.
bool canvasWindowLimitsColumns(const ScreenWall &wall);
bool canvasWindowLimitsRows(const ScreenWall &wall);
// Row sections stack the screen's columns a section at a time down the canvas the processor
// takes, so a manual window stands over that stack, alone or in a group: the columns of each
// section, 0 where the screen is not so cut (no sections, or bands of rows) or is a group's member
// cut at its split column instead (a lone screen's split column places nothing).
int64_t stackedSectionColumns(const ScreenWall &wall);
// Where a column's top-left pixel stands in that stack (x within its section, y the section's
// top); the screen's own pixels where there is no stack.
struct StackedPlace
{
    int64_t x = 0;
    int64_t y = 0;
};
StackedPlace stackedColumnPlace(const ScreenWall &wall, int64_t column);
// Whether the column's pixel span overlaps the manual canvas window (always, where the window
// does not limit the columns).
bool columnInCanvasWindow(const ScreenWall &wall, int64_t column);
// Whether the display row's pixel span overlaps the window (always, where the window does not
// limit the rows).
bool rowInCanvasWindow(const ScreenWall &wall, int64_t displayRow, int64_t column);

// The display rows of a column inside the canvas window, [first, end): one stretch, all of
// them where the window does not limit the rows.
struct DisplayRowRange
{
    int64_t first = 0;
    int64_t end = 0;
};
DisplayRowRange canvasWindowDisplayRows(const ScreenWall &wall, int64_t column);

// A column whose display rows (tile rows, half cells, rows in the canvas window) are those of
// `column`: only the two columns at each side can differ from the inner ones, and on a screen
// without tiles no column differs from column 0 (under a window over row sections, from the
// first column of its section).
int64_t representativeColumn(const ScreenWall &wall, int64_t column);

// Rows of column 0 that the canvas window shows, and the visible pixel height.
struct CanvasWindowRows
{
    int64_t fullRows = 0;
    int64_t halfRows = 0;
    int64_t visiblePixelHeight = 0;

    friend bool operator==(const CanvasWindowRows &, const CanvasWindowRows &) = default;
};
CanvasWindowRows canvasWindowRows(const ScreenWall &wall);

} // namespace vm
