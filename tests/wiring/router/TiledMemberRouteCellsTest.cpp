// A crew's group on MCTRL660 of four Graphite members, three cut at a split column (the last under
// a window) and one whole under a top-left corner tile and a bottom-left triangle: its route
// chains every cell its members show, the tile rows of the tiled columns among them, each once,
// and no cell a member lacks, each unit within its raster and its pixels; as opened, after Route
// All and saved then opened.

#include "model/PanelGrid.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/UnwiredPanels.h"
#include "model/plan/UnitPlanner.h"
#include "wiring/router/WiringAutoRouter.h"
#include "support/OpenedReproShow.h"
#include "support/RouteHoldsItsPanels.h"
#include "support/UnitPixels.h"
#include "support/UnitRaster.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace vm {
namespace {

using TiledMemberRouteCellsTest = test::OpenedReproShow<>;

TEST_F(TiledMemberRouteCellsTest, TheGroupsRouteChainsEachCellItsMembersShowOnce)
{
    checkOpenedRoutedAndReopened(QStringLiteral("group-split-column-members-mctrl660.ledproject"), [this](const char *step) {
        SCOPED_TRACE(step);
        const std::vector<ProcessorGroupRef> groups = store.processorGroupRefs();
        ASSERT_EQ(groups.size(), 1u);
        const GroupMembers members = groups.front().members();
        ASSERT_EQ(members.size(), 4u);
        ASSERT_TRUE(members.front()->signalWiring);
        // The third member, 12 x 6, shows 8 display rows in its two tiled columns: a half cell,
        // the tile row, four panels, the tile row and a half cell.
        const ScreenWall &tiled = *members[2];
        ASSERT_EQ(tiled.widthPanels, 12);
        ASSERT_EQ(tiled.heightRows, 6);
        EXPECT_EQ(displayRowCount(tiled, 0), 8);
        EXPECT_EQ(displayRowCount(tiled, 1), 8);
        EXPECT_EQ(displayRowCount(tiled, 2), 6);

        const int64_t units = unitPlan(members).mainUnits;
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
        EXPECT_FALSE(signalWiringOverrunsUnits(members));
        test::expectRouteHoldsEachPanelOnce(members, units);
        // Each unit within its raster where the group's canvas places its panels, and its pixels.
        const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(members, units);
        EXPECT_EQ(int64_t(reach.size()), units);
        for (const auto &[unit, held] : reach)
            EXPECT_TRUE(held.withinRaster(members.front()->processorType)) << "unit " << unit;
        for (const auto &[unit, pixels] : test::pixelsByUnit(members, units))
            EXPECT_LE(pixels, pixelCapacityPerUnit(members.front()->processorType)) << "unit " << unit;
        std::set<PanelCoord> chained;
        for (const SignalPortAssignment &a : members.front()->signalWiring->assignments) {
            for (const PanelCoord &panel : a.panelChain) {
                if (panel.wallID == tiled.id)
                    chained.insert(panel);
            }
        }
        const std::vector<PanelCoord> shown = routablePanels(tiled);
        EXPECT_EQ(chained, std::set<PanelCoord>(shown.begin(), shown.end()));
        EXPECT_EQ(chained.size(), 12u * 6u + 4u);

        // The router makes that route afresh.
        std::vector<ScreenWall> walls;
        for (const ScreenWall *wall : members)
            walls.push_back(*wall);
        EXPECT_EQ(WiringAutoRouter::autoRouteSignal(walls, walls.front().wiringRoutingMode, false),
                  members.front()->signalWiring->assignments);
    });
}

} // namespace
} // namespace vm
