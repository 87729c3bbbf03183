// A ROE Graphite screen one row high whose one row is a half row, with tiles at the other edge
// (a bottom tile under a first half row, a top one over a last half row), cut at a split column
// and under a manual window that shows every cell. The tile row and the half cell of a tiled
// column are each half a panel high, so that column is a panel high on a screen half a panel
// high. Each part's window, cut to its own cells at the screen's pixel height, once left the
// lower of the two cells out: "Route All" left a shown cell on no port. Made through the store
// and the editor's tile taps: after "Route All" every shown cell on a port, every unit within
// its raster, pixels and ports, the units and figures as before, as saved and opened again. A
// lone screen's split column places nothing now: its window's cells are driven as the same
// screen's without it (these screens once took a unit a part, 2 where 1 drives them).

#include <gtest/gtest.h>

#include "support/ShowFigures.h"
#include "support/UnitPixels.h"
#include "support/UnitRaster.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/SpecialFixturePruning.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace vm {
namespace {

struct HalfRowSplit
{
    const char *name;
    ProcessorType processor;
    int width;
    bool firstRowHalf;
    // The editor's tile taps, in order.
    std::vector<std::pair<FixtureKind, CornerPosition>> taps;
    int splitAt;
    int64_t windowWidth, windowHeight, windowX, windowY;
    WiringRoutingMode direction;
    // Worked out by hand: the screen's cells within one unit's raster, pixels and ports.
    int64_t units;
    // The cells of the tiled columns: a half cell and a tile row each.
    std::set<int64_t> tiledColumns;
};

void PrintTo(const HalfRowSplit &c, std::ostream *os)
{
    *os << c.name;
}

class HalfRowTileSplitRoutesTest : public ::testing::TestWithParam<HalfRowSplit>
{
};

TEST_P(HalfRowTileSplitRoutesTest, RouteAllPutsEveryShownCellOnAPortWithinItsUnit)
{
    const HalfRowSplit &c = GetParam();
    ProjectStore store;
    store.newProject();
    const QUuid id = store.walls().front().id;
    store.updateWall(id, [&](ScreenWall &wall) {
        wall.product = ProductType::graphite;
        wall.processorType = c.processor;
        wall.widthPanels = c.width;
        wall.heightRows = 1;
        wall.firstRowHalf = c.firstRowHalf;
        wall.lastRowHalf = !c.firstRowHalf;
        wall.wiringRoutingMode = c.direction;
        for (const auto &[kind, corner] : c.taps) {
            ASSERT_FALSE(tileCellDisabled(wall, kind, corner));
            for (const WallEdit &edit : toggleTile(wall, kind, corner, false))
                edit(wall);
        }
        wall.canvasSplitCol = c.splitAt;
        wall.manualCanvasWidth = c.windowWidth;
        wall.manualCanvasHeight = c.windowHeight;
        wall.manualCanvasOffsetX = c.windowX;
        wall.manualCanvasOffsetY = c.windowY;
    });
    const ScreenWall &made = *store.findWall(id);
    // The shape the fault needs: a tiled column a panel high on a screen half a panel high.
    ASSERT_EQ(pixelHeight(made), 192);
    for (int64_t column = 0; column < made.widthPanels; ++column) {
        const bool tiled = c.tiledColumns.count(column) > 0;
        ASSERT_EQ(displayRowCount(made, column), tiled ? 2 : 1) << "column " << column;
        ASSERT_EQ(displayRowBottom(made, displayRowCount(made, column) - 1, column), tiled ? 384 : 192);
    }
    const std::vector<PanelCoord> shown = routablePanels(made);
    ASSERT_EQ(int64_t(shown.size()), c.width + int64_t(c.tiledColumns.size())) << "the window shows every cell";

    const ScreenWall *const alone[] = {&made};
    EXPECT_EQ(unitPlan(alone).mainUnits, c.units);
    const test::ShowFigures planned = test::showFigures(store);

    routeAllScreens(store, c.direction);
    const ScreenWall &routed = *store.findWall(id);
    const ScreenWall *const members[] = {&routed};
    ASSERT_TRUE(routed.signalWiring);
    EXPECT_TRUE(unwiredPanels(routed).empty());
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
    EXPECT_FALSE(signalWiringOverrunsUnits(members)) << wiringOverrunText(members).toStdString();
    EXPECT_EQ(unitPlan(members).mainUnits, c.units);
    EXPECT_EQ(wiredProcessorCount(members), c.units);
    EXPECT_TRUE(test::showFigures(store) == planned) << "planned:\n"
                                                     << test::describe(planned) << "routed:\n"
                                                     << test::describe(test::showFigures(store));

    // Each unit: its cells within its raster, its pixels within its budget, its ports its own.
    const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(members, c.units);
    EXPECT_EQ(int64_t(reach.size()), c.units) << "a unit drives no cell";
    for (const auto &[unit, held] : reach)
        EXPECT_TRUE(held.withinRaster(c.processor)) << "unit " << unit;
    for (const auto &[unit, pixels] : test::pixelsByUnit(members, c.units))
        EXPECT_LE(pixels, pixelCapacityPerUnit(c.processor)) << "unit " << unit;
    std::map<int64_t, std::set<std::tuple<int, int64_t>>> portsByUnit;
    for (const SignalPortAssignment &a : routed.signalWiring->assignments)
        portsByUnit[a.portID.processorIndex].emplace(int(a.portID.xdSection), a.portID.portNumber);
    for (const auto &[unit, ports] : portsByUnit)
        EXPECT_LE(int64_t(ports.size()), portsPerUnit(c.processor)) << "unit " << unit;

    QTemporaryDir dir;
    test::expectOneReading(store, dir.filePath(QStringLiteral("half-row-split.ledproject")));
}

using FK = FixtureKind;
using CP = CornerPosition;

INSTANTIATE_TEST_SUITE_P(
    Screens, HalfRowTileSplitRoutesTest,
    ::testing::Values(
        // 18 columns cut at 8: 3,456 px wide, 18 half cells and 2 tile cells (36,864 px each:
        // 737,280 px) within the MCTRL660 Pro's raster and pixels: 1 unit. The window from 1,767
        // px above the screen.
        HalfRowSplit{"Mctrl660_18_bottomLeftCorner_windowAbove", ProcessorType::novaMCTRL660Pro, 18, true,
                     {{FK::roundCorner, CP::bl}}, 8, 4794, 2198, 32, -1767, WiringRoutingMode::tlRowMajor, 1, {0, 1}},
        // 9 columns cut at 4, the window from 78 px down, through the half cells: 1 Helios.
        HalfRowSplit{"Helios_9_bottomRightTriangle_windowThroughTheRow", ProcessorType::megapixelHelios, 9, true,
                     {{FK::triangle, CP::br}}, 4, 3018, 7025, -809, 78, WiringRoutingMode::brColMajor, 1, {7, 8}},
        // Tiles under both bottom corners, routed from the right: 1 Helios.
        HalfRowSplit{"Helios_9_bothBottomCorners", ProcessorType::megapixelHelios, 9, true,
                     {{FK::roundCorner, CP::bl}, {FK::triangle, CP::br}}, 4, 3018, 7025, -809, 78,
                     WiringRoutingMode::trRowMajor, 1, {0, 1, 7, 8}},
        // A last half row under top tiles: the tile row below the half cell was the one left out.
        // 14 columns cut at 2 on a VX4S: 2,688 px wide, 1 unit.
        HalfRowSplit{"Vx4s_14_topCorners_lastHalf", ProcessorType::novaVX4S, 14, false,
                     {{FK::roundCorner, CP::tl}, {FK::roundCorner, CP::tr}}, 2, 3007, 2013, -301, 0,
                     WiringRoutingMode::blColMajor, 1, {0, 1, 12, 13}}),
    [](const ::testing::TestParamInfo<HalfRowSplit> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
