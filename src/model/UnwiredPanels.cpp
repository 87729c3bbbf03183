#include "model/UnwiredPanels.h"

#include "model/PanelGrid.h"

#include <span>

namespace vm {

namespace {

// The project totals run this check for every group on every read, so it marks the chained
// panels in one flag grid per screen instead of hashing each of them.
std::vector<PanelCoord> unwiredIn(std::span<const ScreenWall> walls, const SignalWiringData &wiring)
{
    struct Grid
    {
        int64_t columns = 0;
        int64_t rows = 0; // display rows: a special-tile row at each end at most
        std::vector<char> wired;
    };
    std::vector<Grid> grids(walls.size());
    for (size_t i = 0; i < walls.size(); ++i) {
        const ScreenWall &wall = walls[i];
        if (wall.widthPanels <= 0 || wall.heightRows <= 0)
            continue;
        grids[i].columns = wall.widthPanels;
        grids[i].rows = wall.heightRows + 2;
        grids[i].wired.assign(static_cast<size_t>(grids[i].columns * grids[i].rows), 0);
    }

    // A chained panel counts for every screen with its id; consecutive panels mostly share one.
    std::vector<size_t> owners;
    QUuid ownersID;
    bool haveOwners = false;
    for (const SignalPortAssignment &assignment : wiring.assignments) {
        for (const PanelCoord &panel : assignment.panelChain) {
            if (!haveOwners || panel.wallID != ownersID) {
                owners.clear();
                for (size_t i = 0; i < walls.size(); ++i) {
                    if (walls[i].id == panel.wallID)
                        owners.push_back(i);
                }
                ownersID = panel.wallID;
                haveOwners = true;
            }
            for (const size_t i : owners) {
                Grid &grid = grids[i];
                if (panel.col >= 0 && panel.col < grid.columns && panel.row >= 0 && panel.row < grid.rows)
                    grid.wired[static_cast<size_t>(panel.col * grid.rows + panel.row)] = 1;
            }
        }
    }

    std::vector<PanelCoord> missing;
    for (size_t i = 0; i < walls.size(); ++i) {
        for (const PanelCoord &panel : routablePanels(walls[i])) {
            const Grid &grid = grids[i];
            const bool inGrid = panel.col < grid.columns && panel.row < grid.rows;
            if (!inGrid || !grid.wired[static_cast<size_t>(panel.col * grid.rows + panel.row)])
                missing.push_back(panel);
        }
    }
    return missing;
}

bool leavesUnrouted(std::span<const ScreenWall> walls)
{
    if (walls.empty() || !walls.front().signalWiring || walls.front().signalWiring->assignments.empty())
        return false;
    return !unwiredIn(walls, *walls.front().signalWiring).empty();
}

} // namespace

std::vector<PanelCoord> routablePanels(const ScreenWall &wall)
{
    std::vector<PanelCoord> panels;
    if (wall.widthPanels <= 0 || wall.heightRows <= 0)
        return panels;
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        if (!columnInCanvasWindow(wall, c))
            continue;
        // Every display row holds something to wire: a panel, a half panel or a special tile.
        const int64_t rows = displayRowCount(wall, c);
        for (int64_t r = 0; r < rows; ++r) {
            if (rowInCanvasWindow(wall, r, c))
                panels.push_back(PanelCoord{c, r, wall.id});
        }
    }
    return panels;
}

std::vector<PanelCoord> unwiredPanels(const std::vector<ScreenWall> &walls, const SignalWiringData &wiring)
{
    return unwiredIn(walls, wiring);
}

std::vector<PanelCoord> unwiredPanels(const std::vector<ScreenWall> &walls)
{
    if (walls.empty() || !walls.front().signalWiring)
        return {};
    return unwiredIn(walls, *walls.front().signalWiring);
}

std::vector<PanelCoord> unwiredPanels(const ScreenWall &wall)
{
    if (!wall.signalWiring)
        return {};
    return unwiredIn(std::span<const ScreenWall>(&wall, 1), *wall.signalWiring);
}

bool signalWiringLeavesPanelsUnrouted(const std::vector<ScreenWall> &walls)
{
    return leavesUnrouted(walls);
}

bool signalWiringLeavesPanelsUnrouted(const ScreenWall &wall)
{
    return leavesUnrouted(std::span<const ScreenWall>(&wall, 1));
}

} // namespace vm
