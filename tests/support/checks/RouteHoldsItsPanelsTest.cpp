// The route check the generated sweeps share: it passes the router's routes of tiled screens,
// port pairs and processor copies, and fails a route through a cell a screen lacks or a panel on
// two ports.

#include "support/RouteHoldsItsPanels.h"
#include "support/ScreenBuilder.h"

#include "model/PanelGrid.h"
#include "model/ProcessorGroup.h"
#include "model/plan/UnitPlanner.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

namespace vm {
namespace {

// A Graphite under a top-left corner tile and a bottom-left triangle, routed by the router.
ScreenWall routedTiledScreen(bool redundancy, bool processorRedundancy)
{
    ScreenWall wall = test::makeScreen(ProductType::graphite, 6, 4)
                          .withProcessor(ProcessorType::novaMCTRL4K)
                          .withRedundancy(redundancy)
                          .with([&](ScreenWall &w) {
                              w.processorRedundancy = processorRedundancy;
                              w.cornerTiles = {CornerPosition::tl};
                              w.triangleTiles = {TrianglePosition::bl};
                          });
    wall.signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal({wall}, wall.wiringRoutingMode, false)};
    return wall;
}

int64_t mainUnits(const ScreenWall &wall)
{
    const ScreenWall *const alone[] = {&wall};
    return unitPlan(alone).mainUnits;
}

TEST(RouteHoldsItsPanelsTest, TheRoutersRoutesOfTiledColumnsPass)
{
    for (const bool redundancy : {false, true}) {
        for (const bool copies : {false, true}) {
            SCOPED_TRACE(testing::Message() << "redundancy " << redundancy << ", processor copies " << copies);
            const ScreenWall wall = routedTiledScreen(redundancy, copies);
            ASSERT_EQ(displayRowCount(wall, 0), 6);
            const ScreenWall *const alone[] = {&wall};
            test::expectRouteHoldsEachPanelOnce(alone, mainUnits(wall));
        }
    }
}

TEST(RouteHoldsItsPanelsTest, ACellPastAColumnsRowsOrAPanelOnTwoPortsFails)
{
    ScreenWall wall = routedTiledScreen(false, false);
    const ScreenWall *const alone[] = {&wall};
    const int64_t units = mainUnits(wall);
    std::vector<SignalPortAssignment> &route = wall.signalWiring->assignments;
    ASSERT_GE(route.size(), 1u);
    const std::vector<SignalPortAssignment> routed = route;

    // The third column shows the panel rows alone: row 4 is past its last.
    route.front().panelChain.push_back(PanelCoord{2, 4, wall.id});
    EXPECT_NONFATAL_FAILURE(test::expectRouteHoldsEachPanelOnce(alone, units), "a cell its screen does not have");

    route = routed;
    SignalPortAssignment again = route.front();
    again.portID.portNumber = 99;
    again.panelChain.resize(1);
    route.push_back(again);
    EXPECT_NONFATAL_FAILURE(test::expectRouteHoldsEachPanelOnce(alone, units), "on 2 ports");
}

} // namespace
} // namespace vm
