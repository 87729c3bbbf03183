/*
 * Turns a list of screens into tables of row tops, measured in cell widths, and answers from them
 * which rectangle a cell has, which cell lies under a point and which cells a rectangle meets. The
 * second constructor does all the building; the lookups only read the tables, scale by the
 * `panelW` they are given and, for drawn positions, mirror x in the rear view. `m_entries` runs
 * parallel to `m_walls`, so one index serves both. A screen whose entry has `hasCells` false owns
 * no row tables, so that flag has to be tested before `rowTops` is called.
 */
#include "wiring/draw/WiringCanvasGeometry.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "wiring/router/WiringAutoRouter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vm {

namespace {

// First index in [0, tops.size() - 1) whose row reaches below y; tops ascend.
int64_t firstRowBelow(const std::vector<double> &tops, double y)
{
    // The search skips the first top, so a y above the screen still gives row 0. With tops 0, 1,
    // 3, a y of 0.5 gives row 0 and a y of exactly 1 gives row 1. A y at or past the last top
    // gives the row count, which is no row, so callers must rule that out.
    const auto it = std::upper_bound(tops.begin() + 1, tops.end(), y);
    return int64_t(it - tops.begin()) - 1;
}

} // namespace

QHash<QUuid, int64_t> wiringColumnOffsets(const std::vector<const ScreenWall *> &walls)
{
    return WiringAutoRouter::wallLayoutColumnOffsets(wiringLayoutCopies(walls));
}

int64_t wiringGridRow(const ScreenWall &wall, int64_t displayRow, int64_t column)
{
    if (isSpecialTileRow(wall, displayRow, column))
        return hasTopSpecialTile(wall, column) && displayRow == 1 ? 0 : wall.heightRows - 1;
    if (const std::optional<int64_t> row = panelRowAtDisplayRow(wall, displayRow, column))
        return *row;
    // A display row that is neither a special tile nor a panel row takes the last grid row, or 0
    // on a screen without rows.
    return std::max<int64_t>(wall.heightRows - 1, 0);
}

// `walls` is copied, not moved, into the delegated call: the offsets are computed from it in the
// same argument list, and a move might empty it first.
WiringCanvasGeometry::WiringCanvasGeometry(std::vector<const ScreenWall *> walls, bool viewFromFront)
    : WiringCanvasGeometry(walls, viewFromFront, wiringColumnOffsets(walls))
{
}

WiringCanvasGeometry::WiringCanvasGeometry(std::vector<const ScreenWall *> walls, bool viewFromFront,
                                           const QHash<QUuid, int64_t> &offsets)
    : m_walls(std::move(walls))
    , m_front(viewFromFront)
{
    m_extent = WiringAutoRouter::wiringMaxWallExtent(wiringLayoutCopies(m_walls));
    // With screens the width grows from 0 to the furthest right edge: offsets 0 and 4 with widths
    // 4 and 3 give 7 columns.
    m_totalColumns = m_walls.empty() ? 1 : 0;
    m_entries.reserve(m_walls.size());
    for (size_t i = 0; i < m_walls.size(); ++i) {
        const ScreenWall &wall = *m_walls[i];
        Entry entry;
        entry.offset = offsets.value(wall.id, 0);
        // The pixel height is held at 1 or more to avoid a division by zero. A `groupPanelRow` of
        // 256 over a height of 128 at a ratio of 1.0 puts the top at 2 cell widths.
        entry.top = panelAspectRatio(wall) * double(wall.groupPanelRow)
                    / double(std::max<int64_t>(panelPixelHeight(wall), 1));
        m_totalColumns = std::max(m_totalColumns, entry.offset + wall.widthPanels);
        // The middle column alone decides this, the same column `wallSpan` and `wallRowLines`
        // read.
        entry.hasCells = wall.widthPanels > 0 && displayRowCount(wall, wall.widthPanels / 2) > 0;
        if (entry.hasCells) {
            std::map<int64_t, int> layoutByColumn;
            entry.layoutOfColumn.resize(size_t(wall.widthPanels));
            for (int64_t col = 0; col < wall.widthPanels; ++col) {
                // Columns with the same representative share one list of tops, so a wide screen
                // stores a few lists and one small index per column.
                const int64_t rep = representativeColumn(wall, col);
                auto found = layoutByColumn.find(rep);
                if (found == layoutByColumn.end()) {
                    std::vector<double> tops{0.0};
                    const int64_t rows = displayRowCount(wall, rep);
                    tops.reserve(size_t(rows) + 1);
                    // Each top builds on the one before it, so three rows give four values, the
                    // last being the column's bottom.
                    for (int64_t r = 0; r < rows; ++r)
                        tops.push_back(WiringAutoRouter::accumulateRowHeight(tops.back(), r, rep, wall, 1.0));
                    found = layoutByColumn.emplace(rep, int(entry.layouts.size())).first;
                    entry.layouts.push_back(std::move(tops));
                }
                entry.layoutOfColumn[size_t(col)] = found->second;
            }
        }
        m_entries.push_back(std::move(entry));
    }
    // Walked backwards, so the first screen with an id keeps it.
    for (size_t i = m_walls.size(); i-- > 0;)
        m_indexByID.insert(m_walls[i]->id, int(i));
}

double WiringCanvasGeometry::cellSize(const QSizeF &area) const
{
    // An area of 840 by 440 with an extent of 8 and 20 columns allows 50 by height and 40 by
    // width, so 40 is taken. The clamp comes last, so in a small area the canvas can be larger
    // than the space offered.
    const double byHeight = (area.height() - 40.0) / std::max(m_extent, 1.0);
    const double byWidth = (area.width() - 40.0) / double(std::max<int64_t>(m_totalColumns, 1));
    return std::clamp(std::min(byHeight, byWidth), kWiringMinPanelW, kWiringMaxPanelW);
}

QRectF WiringCanvasGeometry::cellRect(const Entry &entry, int64_t col, int64_t row, double panelW) const
{
    const std::vector<double> &tops = rowTops(entry, col);
    const double frontX = double(entry.offset + col) * panelW;
    // Mirroring turns a cell's left edge into its right one, hence the extra `panelW` taken off.
    // Of 10 columns at width 50, column 2 starts at 100 from the front and at 350 from the rear.
    const double x = m_front ? frontX : double(m_totalColumns) * panelW - frontX - panelW;
    const double y = (entry.top + tops[size_t(row)]) * panelW;
    return {x, y, panelW, (tops[size_t(row) + 1] - tops[size_t(row)]) * panelW};
}

QRectF WiringCanvasGeometry::panelRect(int wallIndex, int64_t col, int64_t row, double panelW) const
{
    if (wallIndex < 0 || size_t(wallIndex) >= m_entries.size())
        return {};
    const Entry &entry = m_entries[size_t(wallIndex)];
    // rowTops holds one more entry than the column has rows; row + 1 could overflow.
    if (!entry.hasCells || col < 0 || col >= m_walls[size_t(wallIndex)]->widthPanels || row < 0
        || row >= int64_t(rowTops(entry, col).size()) - 1)
        return {};
    return cellRect(entry, col, row, panelW);
}

std::optional<int> WiringCanvasGeometry::wallIndex(const QUuid &id) const
{
    const auto found = m_indexByID.constFind(id);
    if (found == m_indexByID.cend())
        return std::nullopt;
    return *found;
}

std::optional<QRectF> WiringCanvasGeometry::chainRect(const PanelCoord &panel, double panelW) const
{
    const std::optional<int> index = wallIndex(panel.wallID);
    if (!index)
        return std::nullopt;
    const QRectF rect = panelRect(*index, panel.col, panel.row, panelW);
    // `panelRect` reports a missing cell as a null rectangle, which becomes no value here.
    if (rect.isNull())
        return std::nullopt;
    return rect;
}

std::optional<QPointF> WiringCanvasGeometry::chainPoint(const PanelCoord &panel, double panelW) const
{
    if (const std::optional<QRectF> rect = chainRect(panel, panelW))
        return rect->center();
    return std::nullopt;
}

std::optional<PanelCoord> WiringCanvasGeometry::panelAt(const QPointF &frontPoint, double panelW) const
{
    const double columns = frontPoint.x() / panelW;
    // Checked before the cast, since infinity or NaN has no integer value and -0.5 would be cut to
    // column 0.
    if (!std::isfinite(columns) || !std::isfinite(frontPoint.y()) || columns < 0)
        return std::nullopt;
    const auto absolute = int64_t(columns);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        const int64_t col = absolute - entry.offset;
        if (!entry.hasCells || col < 0 || col >= m_walls[i]->widthPanels)
            continue;
        const std::vector<double> &tops = rowTops(entry, col);
        const double y = frontPoint.y() / panelW - entry.top;
        // The bottom edge is outside, which keeps `firstRowBelow` within the rows. The search then
        // goes on, as a screen stacked in the same columns may hold the point.
        if (y < tops.front() || y >= tops.back())
            continue;
        return PanelCoord{col, firstRowBelow(tops, y), m_walls[i]->id};
    }
    return std::nullopt;
}

void WiringCanvasGeometry::forEachCellIn(const QRectF &drawnRect, double panelW,
                                         const std::function<void(const WiringCell &)> &visit) const
{
    if (drawnRect.isEmpty() || !(panelW > 0))
        return;
    // The same span in front-view columns, a column wider on each side; the cells' own
    // rectangles decide.
    const double a = drawnX(drawnRect.left(), panelW);
    // In the rear view the left edge maps to the larger front x, so the two are ordered by min and
    // max below.
    const double b = drawnX(drawnRect.right(), panelW);
    const double firstCol = std::floor(std::min(a, b) / panelW);
    const double endCol = std::ceil(std::max(a, b) / panelW);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        if (!entry.hasCells)
            continue;
        const ScreenWall &wall = *m_walls[i];
        // For a span of columns 5 to 7 and a screen at offset 4 with 6 columns, `from` is 0 and
        // `to` is 4, one column spare on either side.
        const int64_t from = std::max<int64_t>(0, int64_t(std::max(firstCol - double(entry.offset) - 1, -1.0)));
        const int64_t to = std::min<int64_t>(wall.widthPanels,
                                             int64_t(std::min(endCol - double(entry.offset) + 1, double(wall.widthPanels))));
        const double y0 = drawnRect.top() / panelW - entry.top;
        const double y1 = drawnRect.bottom() / panelW - entry.top;
        for (int64_t col = from; col < to; ++col) {
            const std::vector<double> &tops = rowTops(entry, col);
            if (y1 <= tops.front() || y0 >= tops.back())
                continue;
            const int64_t rowEnd = int64_t(tops.size()) - 1;
            // Starts at the row holding `y0` and stops at the first row whose top reaches `y1`.
            for (int64_t row = std::max<int64_t>(firstRowBelow(tops, y0), 0); row < rowEnd && tops[size_t(row)] < y1;
                 ++row) {
                const QRectF rect = cellRect(entry, col, row, panelW);
                // Drops the spare columns and cells that merely touch the edge.
                if (rect.intersects(drawnRect))
                    visit(WiringCell{int(i), col, row, rect});
            }
        }
    }
}

std::set<PanelCoord> WiringCanvasGeometry::panelsInRect(const QRectF &drawnRect, double panelW) const
{
    std::set<PanelCoord> panels;
    // Screens sharing an id give equal coordinates, which the set keeps once.
    forEachCellIn(drawnRect, panelW, [&](const WiringCell &cell) {
        panels.insert(PanelCoord{cell.col, cell.row, m_walls[size_t(cell.wallIndex)]->id});
    });
    return panels;
}

std::optional<WiringCanvasGeometry::WallSpan> WiringCanvasGeometry::wallSpan(int wallIndex, double panelW) const
{
    // `wallIndex` must be a valid index into `walls()`; only a screen without cells is answered
    // with none.
    const Entry &entry = m_entries[size_t(wallIndex)];
    if (!entry.hasCells)
        return std::nullopt;
    const std::vector<double> &tops = rowTops(entry, m_walls[size_t(wallIndex)]->widthPanels / 2);
    return WallSpan{(entry.top + tops.front()) * panelW, (entry.top + tops.back()) * panelW};
}

std::vector<double> WiringCanvasGeometry::wallRowLines(int wallIndex, double panelW) const
{
    const Entry &entry = m_entries[size_t(wallIndex)];
    if (!entry.hasCells)
        return {};
    std::vector<double> lines;
    // The first and last lines equal the top and bottom of `wallSpan`. A screen at top 2 with row
    // tops 0, 1, 2 and a cell width of 50 gives 100, 150, 200.
    for (double top : rowTops(entry, m_walls[size_t(wallIndex)]->widthPanels / 2))
        lines.push_back((entry.top + top) * panelW);
    return lines;
}

} // namespace vm
