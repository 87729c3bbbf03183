#pragma once
// What the main units of a standing signal wiring drive, counted from its chains.

#include "model/PanelCoord.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenWall.h"
#include "model/SignalPortAssignment.h"

#include <QUuid>

#include <cstdint>
#include <map>
#include <set>

namespace vm::test {

// Pixels of every panel each main unit (below `mainUnits`) of the first member's wiring drives,
// by unit, each panel once (a backup port carries the same panels again), a half-high row at
// half its pixels.
inline std::map<int64_t, int64_t> pixelsByUnit(GroupMembers members, int64_t mainUnits)
{
    std::map<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members)
        byID.emplace(wall->id, wall);
    std::map<int64_t, int64_t> pixels;
    std::set<PanelCoord> counted;
    for (const SignalPortAssignment &a : members.front()->signalWiring->assignments) {
        if (a.portID.processorIndex >= mainUnits)
            continue;
        int64_t &driven = pixels[a.portID.processorIndex];
        for (const PanelCoord &panel : a.panelChain) {
            const ScreenWall &wall = *byID.at(panel.wallID);
            // A half-high row at its own height.
            const int64_t top = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
            if (counted.insert(panel).second)
                driven += panelPixelWidth(wall) * (displayRowBottom(wall, panel.row, panel.col) - top);
        }
    }
    return pixels;
}

} // namespace vm::test
