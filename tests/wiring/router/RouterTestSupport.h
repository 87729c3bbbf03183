#pragma once
// Small builders for the router tests: panel lists written as (col, row) pairs; screens come
// from the shared builder.

#include "support/ScreenBuilder.h"

#include "model/PanelCoord.h"
#include "model/PanelSpecs.h"
#include "model/ScreenWall.h"
#include "wiring/router/WiringAutoRouter.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vm::test {

using Cell = std::pair<int64_t, int64_t>; // (col, row)
using Cells = std::vector<Cell>;

inline Cells cells(const std::vector<PanelCoord> &panels)
{
    Cells out;
    out.reserve(panels.size());
    for (const PanelCoord &panel : panels)
        out.emplace_back(panel.col, panel.row);
    return out;
}

inline std::vector<Cells> cells(const std::vector<std::vector<PanelCoord>> &lists)
{
    std::vector<Cells> out;
    out.reserve(lists.size());
    for (const auto &list : lists)
        out.push_back(cells(list));
    return out;
}

inline std::vector<std::vector<Cells>> cells(const std::vector<WiringAutoRouter::LineRun> &runs)
{
    std::vector<std::vector<Cells>> out;
    out.reserve(runs.size());
    for (const auto &run : runs)
        out.push_back(cells(run));
    return out;
}

// Panels of one screen from (col, row) pairs.
inline std::vector<PanelCoord> panels(const ScreenWall &wall, const Cells &list)
{
    std::vector<PanelCoord> out;
    out.reserve(list.size());
    for (const auto &[col, row] : list)
        out.push_back(PanelCoord{col, row, wall.id});
    return out;
}

// One column of a screen, rows first..last inclusive, top to bottom.
inline std::vector<PanelCoord> column(const ScreenWall &wall, int64_t col, int64_t first, int64_t last)
{
    std::vector<PanelCoord> out;
    for (int64_t r = first; r <= last; ++r)
        out.push_back(PanelCoord{col, r, wall.id});
    return out;
}

// Where a panel stands in the grid of the group layout: (its screen's column offset plus its column, its
// screen's layout row plus its display row).
inline Cell gridCell(const PanelCoord &panel, const std::vector<ScreenWall> &walls)
{
    const QHash<QUuid, int64_t> offsets = WiringAutoRouter::wallLayoutColumnOffsets(walls);
    for (const ScreenWall &wall : walls) {
        if (wall.id == panel.wallID)
            return {offsets.value(wall.id) + panel.col, panel.row + wall.groupPanelRow / panelPixelHeight(wall)};
    }
    return {-1, -1};
}

// The steps of a chain that do not go to a touching cell of the grid: the same column one row
// on, or (with columnJumps) any cell of the next column over.
inline std::vector<std::pair<Cell, Cell>> strayedSteps(const std::vector<PanelCoord> &chain,
                                                       const std::vector<ScreenWall> &walls, bool columnJumps)
{
    std::vector<std::pair<Cell, Cell>> strayed;
    for (size_t k = 1; k < chain.size(); ++k) {
        const Cell a = gridCell(chain[k - 1], walls);
        const Cell b = gridCell(chain[k], walls);
        const int64_t across = std::abs(a.first - b.first);
        const int64_t down = std::abs(a.second - b.second);
        const bool touching = (across == 0 && down == 1) || (across == 1 && down == 0);
        if (!touching && !(columnJumps && across == 1))
            strayed.push_back({a, b});
    }
    return strayed;
}

} // namespace vm::test
