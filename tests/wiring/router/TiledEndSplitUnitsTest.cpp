// A ROE Graphite screen cut at a split column one column in from a tiled end, on a processor
// whose port carries less than one Graphite panel (a Novastar VX4S at 250 Hz and 8 bit low
// latency: 63,000 px a port, 73,728 px a panel). The tile reaches over the column beside the cut,
// whose half cell and tile are 73,728 px together: once driven as one cell on one port, the
// program flagged its own fresh route as a port over its pixels. Made through the store, each
// screen routes with every port within its budget (a panel alone above it aside), nothing flagged,
// the half cell and its tile on ports of their own, and the units the pages ordered.

#include <gtest/gtest.h>

#include "support/UnitRaster.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "model/plan/UnitLimits.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

struct TiledSplit
{
    const char *name;
    std::set<CornerPosition> corners;
    std::set<TrianglePosition> triangles;
    int64_t splitAt;
    int64_t partX;
    int64_t partY;
    WiringRoutingMode direction;
    // A second screen beside it in a plain group, or the screen alone.
    bool inGroup = false;
};

void PrintTo(const TiledSplit &c, std::ostream *os)
{
    *os << c.name;
}

class TiledEndSplitUnitsTest : public ::testing::TestWithParam<TiledSplit>
{
};

// The pixels of a display cell as the pictures draw it: its width by its drawn height.
int64_t cellPixels(const ScreenWall &wall, const PanelCoord &cell)
{
    const int64_t top = cell.row == 0 ? 0 : displayRowBottom(wall, cell.row - 1, cell.col);
    return panelPixelWidth(wall) * (displayRowBottom(wall, cell.row, cell.col) - top);
}

TEST_P(TiledEndSplitUnitsTest, EachPortCarriesItsBudgetAndTheFreshRouteIsNotFlagged)
{
    const TiledSplit &c = GetParam();
    ProjectStore store;
    std::vector<QUuid> ids{store.addWall()};
    if (c.inGroup)
        ids.push_back(store.addWall());
    for (size_t i = 0; i < ids.size(); ++i) {
        store.updateWall(ids[i], [&](ScreenWall &wall) {
            wall.product = ProductType::graphite;
            wall.widthPanels = i == 0 ? 6 : 2;
            wall.heightRows = i == 0 ? 9 : 3;
            wall.processorType = ProcessorType::novaVX4S;
            wall.frequency = Frequency::hz250;
            wall.bitDepth = BitDepth::bit8ULL;
            wall.redundancy = false;
            wall.wiringRoutingMode = c.direction;
        });
    }
    if (c.inGroup) {
        store.combineScreens(ids.front(), {ids.back()});
        store.setGroupPanelPosition(ids.back(), 6 * 192 + 4000, 0);
    }
    store.updateWall(ids.front(), [&](ScreenWall &wall) {
        wall.cornerTiles = c.corners;
        wall.triangleTiles = c.triangles;
        wall.canvasSplitCol = c.splitAt;
        wall.canvasSplitOffsetX = c.partX;
        wall.canvasSplitOffsetY = c.partY;
    });
    const auto entry = [&] {
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (!ref.walls.empty() && ref.walls.front()->id == ids.front())
                return ref;
        }
        return ProcessorGroupRef{};
    };
    ASSERT_FALSE(entry().walls.empty());
    const ScreenWall &planned = *entry().walls.front();
    ASSERT_EQ(pixelsPerPort(planned), 63000);
    const int64_t ordered = unitPlan(entry().members()).mainUnits;

    routeAllScreens(store, c.direction);
    const ProcessorGroupRef routed = entry();
    const GroupMembers members = routed.members();
    const ScreenWall &first = *members.front();
    ASSERT_TRUE(first.signalWiring);
    EXPECT_FALSE(signalWiringOverrunsUnits(members)) << wiringOverrunText(members).toStdString();
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
    EXPECT_EQ(unitPlan(members).mainUnits, ordered);

    std::map<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members)
        byID.emplace(wall->id, wall);
    std::set<int64_t> units;
    std::set<std::tuple<int64_t, int, int64_t>> ports;
    int64_t tileRows = 0;
    for (const SignalPortAssignment &a : first.signalWiring->assignments) {
        units.insert(a.portID.processorIndex);
        ports.emplace(a.portID.processorIndex, int(a.portID.xdSection), a.portID.portNumber);
        int64_t pixels = 0;
        for (const PanelCoord &cell : a.panelChain) {
            const ScreenWall &wall = *byID.at(cell.wallID);
            pixels += cellPixels(wall, cell);
            if (isSpecialTileRow(wall, cell.row, cell.col))
                ++tileRows;
        }
        // A Graphite panel alone is above the budget: no route helps it.
        if (a.panelChain.size() > 1) {
            EXPECT_LE(pixels, 63000) << "port " << a.portID.portNumber << " of unit " << a.portID.processorIndex
                                     << " carries " << a.panelChain.size() << " cells";
        }
    }
    EXPECT_GT(tileRows, 0) << "the tiles are driven";
    EXPECT_EQ(int64_t(units.size()), ordered) << "the route wires other units than ordered";
    // Every cell is above half the budget: each takes a port of its own, four a unit.
    int64_t cells = 0;
    for (const ScreenWall *wall : members) {
        for (int64_t col = 0; col < wall->widthPanels; ++col)
            cells += displayRowCount(*wall, col);
    }
    EXPECT_EQ(int64_t(ports.size()), cells);
    EXPECT_GE(ordered, (cells + 3) / 4);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TiledEndSplitUnitsTest,
    ::testing::Values(
        // The screen: a corner tile top left, split at column 1, the rest placed apart.
        TiledSplit{"TopLeftCornerSplitAt1", {CornerPosition::tl}, {}, 1, 3000, 0, WiringRoutingMode::tlColMajor},
        TiledSplit{"BottomLeftCornerSplitAt1Below", {CornerPosition::bl}, {}, 1, 0, 4000, WiringRoutingMode::brColMajor},
        TiledSplit{"TopRightCornerSplitAt5", {CornerPosition::tr}, {}, 5, 2000, 500, WiringRoutingMode::trRowMajor},
        TiledSplit{"BothLeftCornersSplitAt1", {CornerPosition::tl, CornerPosition::bl}, {}, 1, 0, 3500,
                   WiringRoutingMode::blRowMajor},
        TiledSplit{"TriangleBottomRightSplitAt5", {}, {TrianglePosition::br}, 5, 5000, 3000,
                   WiringRoutingMode::tlColMajor},
        TiledSplit{"GroupMemberTopLeftSplitAt1", {CornerPosition::tl}, {}, 1, 0, 4000, WiringRoutingMode::tlColMajor,
                   true}),
    [](const ::testing::TestParamInfo<TiledSplit> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
