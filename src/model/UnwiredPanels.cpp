#include "model/UnwiredPanels.h"

#include "model/PanelGrid.h"

#include <span>
#include <unordered_set>

namespace vm {

namespace {

std::vector<PanelCoord> unwiredIn(std::span<const ScreenWall> walls, const SignalWiringData &wiring)
{
    std::unordered_set<PanelCoord> wired;
    for (const SignalPortAssignment &assignment : wiring.assignments)
        wired.insert(assignment.panelChain.begin(), assignment.panelChain.end());

    std::vector<PanelCoord> missing;
    for (const ScreenWall &wall : walls) {
        for (const PanelCoord &panel : routablePanels(wall)) {
            if (!wired.count(panel))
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
