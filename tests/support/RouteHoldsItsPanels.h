#pragma once
// A signal route held to its screens' cells: what the crew cables from names only panels the
// screens have, each on one port.

#include "model/PanelCoord.h"
#include "model/PanelGrid.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"
#include "model/SignalPortAssignment.h"
#include "model/UnwiredPanels.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <cstdint>
#include <map>
#include <set>

namespace vm::test {

// Every cell the first member's signal route chains on its main units (below `mainUnits`; the
// processor-redundancy copies after them are left out) is a cell routing visits on a member
// (inside its grid, its display rows and its canvas window), and every such cell is chained on
// exactly one port, or on two of one unit where ports are paired for signal redundancy.
inline void expectRouteHoldsEachPanelOnce(GroupMembers members, int64_t mainUnits)
{
    if (members.empty() || !members.front()->signalWiring)
        return;
    const ScreenWall &first = *members.front();
    std::map<QUuid, std::set<PanelCoord>> routable;
    for (const ScreenWall *wall : members) {
        if (!isProjector(*wall) && !routable.contains(wall->id)) {
            const std::vector<PanelCoord> cells = routablePanels(*wall);
            routable[wall->id] = std::set<PanelCoord>(cells.begin(), cells.end());
        }
    }
    // A Helios pairs ports only over its tile links or its switch.
    const bool paired = first.redundancy
                        && (first.processorType != ProcessorType::megapixelHelios
                            || first.heliosRedundancyMode == HeliosRedundancyMode::tileLink
                            || first.heliosRedundancyMode == HeliosRedundancyMode::seamlessSwitch);
    std::map<PanelCoord, std::multiset<int64_t>> unitsOf;
    for (const SignalPortAssignment &a : first.signalWiring->assignments) {
        if (first.processorRedundancy && a.portID.processorIndex >= mainUnits)
            continue;
        for (const PanelCoord &panel : a.panelChain) {
            const auto screen = routable.find(panel.wallID);
            EXPECT_TRUE(screen != routable.end() && screen->second.contains(panel))
                << "unit " << a.portID.processorIndex << " port " << a.portID.portNumber << " chains col " << panel.col
                << " row " << panel.row << ", a cell its screen does not have";
            unitsOf[panel].insert(a.portID.processorIndex);
        }
    }
    const size_t copies = paired ? 2 : 1;
    for (const auto &[wallID, cells] : routable) {
        for (const PanelCoord &panel : cells) {
            const auto found = unitsOf.find(panel);
            const size_t ports = found == unitsOf.end() ? 0 : found->second.size();
            if (ports == 0)
                continue; // on no port: the wiring's own flag says so
            EXPECT_EQ(ports, copies) << "col " << panel.col << " row " << panel.row << " on " << ports << " ports";
            if (ports == copies && copies == 2) {
                EXPECT_EQ(found->second.count(*found->second.begin()), 2u)
                    << "col " << panel.col << " row " << panel.row << " and its backup on two units";
            }
        }
    }
}

} // namespace vm::test
