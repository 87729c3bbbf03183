#pragma once
// Where the wiring canvas puts each display cell of the active screens, shared by its painter,
// its gestures and the wiring diagram. Everything is measured in canvas points for one cell
// width `panelW`; the rear view mirrors x (never y, never text).
//
// A geometry is built once for a list of screens and a view side and then only read; the
// screens must outlive it. Lookups by point and rectangle visit only the columns and rows they
// meet, so the cost follows the area asked about, not the size of the screens.

#include "model/PanelCoord.h"
#include "model/ScreenWall.h"
#include "wiring/router/WiringScope.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vm {

// The smallest and largest cell width of the canvas, in points.
inline constexpr double kWiringMinPanelW = 20.0;
inline constexpr double kWiringMaxPanelW = 100.0;

// The canvas column of each screen's column 0: the router's grid column, so every screen stands
// where the group layout puts it (stacked screens share columns) and a chain drawn between
// neighbouring cells joins neighbouring panels. Only a screen that would cover another moves
// right, past the screens before it.
QHash<QUuid, int64_t> wiringColumnOffsets(const std::vector<const ScreenWall *> &walls);

// The grid row whose colour a display cell takes: a special-tile row takes the panel row beside
// it (0 under a top tile, the last over a bottom tile).
int64_t wiringGridRow(const ScreenWall &wall, int64_t displayRow, int64_t column);

// One display cell as visited by the geometry.
struct WiringCell
{
    int wallIndex = 0; // index into the geometry's screens
    int64_t col = 0;
    int64_t row = 0; // display row
    QRectF rect; // as drawn
};

class WiringCanvasGeometry
{
public:
    WiringCanvasGeometry() = default;
    WiringCanvasGeometry(std::vector<const ScreenWall *> walls, bool viewFromFront);
    // With the column offsets given; a screen without an entry stands at column 0.
    WiringCanvasGeometry(std::vector<const ScreenWall *> walls, bool viewFromFront, const QHash<QUuid, int64_t> &offsets);

    const std::vector<const ScreenWall *> &walls() const { return m_walls; }
    bool viewFromFront() const { return m_front; }
    bool isEmpty() const { return m_walls.empty(); }

    // Width of the canvas in panel columns; 1 without screens.
    int64_t totalColumns() const { return m_totalColumns; }
    // Height of the canvas in panel widths (the lowest screen's bottom).
    double extent() const { return m_extent; }
    int64_t columnOffset(int wallIndex) const { return m_entries[size_t(wallIndex)].offset; }
    // The cell width for the space offered, kept between 20 and 100 points.
    double cellSize(const QSizeF &area) const;
    QSizeF canvasSize(double panelW) const { return {double(m_totalColumns) * panelW, m_extent * panelW}; }

    // The cell of a screen's column and display row as drawn; empty when the screen has no such
    // cell or no cells at all.
    QRectF panelRect(int wallIndex, int64_t col, int64_t row, double panelW) const;
    QPointF panelCenter(int wallIndex, int64_t col, int64_t row, double panelW) const
    {
        return panelRect(wallIndex, col, row, panelW).center();
    }
    // The index of the first screen with this id; none when no screen has it.
    std::optional<int> wallIndex(const QUuid &id) const;
    // The cell centre of a panel, through the first screen with its id; none when no screen has
    // the id or the screen has no such cell.
    std::optional<QPointF> chainPoint(const PanelCoord &panel, double panelW) const;
    std::optional<QRectF> chainRect(const PanelCoord &panel, double panelW) const;

    // The panel under a point given in front-view coordinates; the first screen in list order wins.
    std::optional<PanelCoord> panelAt(const QPointF &frontPoint, double panelW) const;
    // Every cell whose drawn rectangle intersects the drawn rectangle (an empty one meets nothing).
    std::set<PanelCoord> panelsInRect(const QRectF &drawnRect, double panelW) const;
    // Calls `visit` for every cell whose drawn rectangle meets `drawnRect`, screen by screen,
    // column by column, top down.
    void forEachCellIn(const QRectF &drawnRect, double panelW, const std::function<void(const WiringCell &)> &visit) const;

    // A screen's vertical extent on the canvas, taken from its middle column; none for a
    // screen whose middle column has no cells.
    struct WallSpan
    {
        double top = 0;
        double bottom = 0;
    };
    std::optional<WallSpan> wallSpan(int wallIndex, double panelW) const;
    // The horizontal lines of a screen: the top of each display row of its middle column and its bottom.
    std::vector<double> wallRowLines(int wallIndex, double panelW) const;
    // A front-view x as drawn, and back (the mirror is its own inverse).
    double drawnX(double frontX, double panelW) const
    {
        return m_front ? frontX : double(m_totalColumns) * panelW - frontX;
    }

private:
    struct Entry
    {
        int64_t offset = 0;
        double top = 0; // in panel widths
        bool hasCells = false;
        // Row tops in panel widths from the screen's top, one list per distinct column layout
        // (display rows + 1 values); `layoutOfColumn` picks the list of a column.
        std::vector<std::vector<double>> layouts;
        std::vector<int> layoutOfColumn;
    };
    const std::vector<double> &rowTops(const Entry &entry, int64_t col) const
    {
        return entry.layouts[size_t(entry.layoutOfColumn[size_t(col)])];
    }
    // Front-view x of a canvas column's left edge, and the column range a drawn x span meets.
    QRectF cellRect(const Entry &entry, int64_t col, int64_t row, double panelW) const;

    std::vector<const ScreenWall *> m_walls;
    std::vector<Entry> m_entries;
    QHash<QUuid, int> m_indexByID;
    bool m_front = true;
    int64_t m_totalColumns = 1;
    double m_extent = 1.0;
};

} // namespace vm
