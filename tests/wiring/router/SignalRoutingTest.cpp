#include <gtest/gtest.h>

#include "PortTestSupport.h"
#include "RouterTestSupport.h"

#include "model/PanelSpecs.h"
#include "model/plan/PortRuns.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringSidebarFigures.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>

using namespace vm;
using namespace vm::test;
namespace R = vm::WiringAutoRouter;

namespace {

using Mode = WiringRoutingMode;

// The store keeps the plain entry as its signal router.
static_assert(std::is_convertible_v<decltype(&R::autoRouteSignal), ProjectStore::SignalRouter>);

// A custom-product screen on a Brompton SX40 (420,000 pixels per port at 60 Hz, 10 bit),
// "Simplest", no redundancy: panel sizes chosen to steer chains and processor units.
ScreenWall customWall(int64_t width, int64_t height, int64_t pixelsWide, int64_t pixelsTall)
{
    ScreenWall wall = makeScreen(ProductType::custom, width, height);
    CustomProduct spec;
    spec.pixelsWide = pixelsWide;
    spec.pixelsTall = pixelsTall;
    wall.customSpec = spec;
    wall.portFormula = PortFormula::simplest;
    wall.redundancy = false;
    return wall;
}

std::vector<ScreenWall> grouped(std::vector<ScreenWall> walls, bool mirror = false, bool unified = false)
{
    const QUuid group = QUuid::createUuid();
    int64_t col = 0;
    for (ScreenWall &wall : walls) {
        wall.processorGroupID = group;
        wall.groupMirrorMode = mirror;
        wall.groupUnifiedMode = unified;
        wall.groupPanelCol = col;
        col += wall.widthPanels;
    }
    return walls;
}

std::vector<R::PanelChain> chainsOf(const std::vector<SignalPortAssignment> &assignments)
{
    std::vector<R::PanelChain> chains;
    for (const SignalPortAssignment &a : assignments)
        chains.push_back(a.panelChain);
    return chains;
}

std::vector<PanelCoord> concat2(std::vector<PanelCoord> a, const std::vector<PanelCoord> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<PanelCoord> sorted(std::vector<PanelCoord> panels)
{
    std::sort(panels.begin(), panels.end());
    return panels;
}

// Every chain of a screen, one per whole column, top to bottom.
std::vector<R::PanelChain> wholeColumns(const ScreenWall &wall, int64_t first, int64_t last)
{
    std::vector<R::PanelChain> chains;
    for (int64_t c = first; c <= last; ++c)
        chains.push_back(column(wall, c, 0, wall.heightRows - 1));
    return chains;
}

// Primary chains followed each by its reversed backup.
std::vector<R::PanelChain> withBackups(const std::vector<R::PanelChain> &primaries)
{
    std::vector<R::PanelChain> out;
    for (const R::PanelChain &chain : primaries) {
        out.push_back(chain);
        out.push_back(R::reverseChain(chain));
    }
    return out;
}

void expectUnroutedAgreesWithStoredCheck(const std::vector<ScreenWall> &walls, const R::SignalRouting &routing)
{
    EXPECT_EQ(sorted(routing.unroutedPanels), sorted(unwiredPanels(walls, SignalWiringData{routing.assignments})));
}

} // namespace

TEST(SignalRouting, NothingToRoute)
{
    EXPECT_TRUE(R::autoRouteSignal({}, Mode::brColMajor, false).empty());
    EXPECT_EQ(R::autoRouteSignalDetailed({}, Mode::brColMajor, false), R::SignalRouting{});

    // The first screen speaks for the group: without its panels nothing is routed, and the
    // panels of the other member are reported as left on no port.
    const std::vector<ScreenWall> walls = grouped({makeScreen(0, 3), makeScreen(2, 2)}, false, true);
    const R::SignalRouting routing = R::autoRouteSignalDetailed(walls, Mode::tlColMajor, false);
    EXPECT_TRUE(routing.assignments.empty());
    EXPECT_EQ(sorted(routing.unroutedPanels), sorted(routablePanels(walls[1])));
    EXPECT_TRUE(R::autoRouteSignal({makeScreen(4, 0)}, Mode::tlColMajor, false).empty());
}

TEST(SignalRouting, SX40ColumnsWithoutRedundancyTakeBalancedSections)
{
    // Columns of 245,760 pixels: one column per port, 25 chains on one unit.
    const ScreenWall wall = customWall(25, 30, 128, 64);
    ASSERT_EQ(R::processorUnitsNeeded({wall}), 1);
    const R::SignalRouting routing = R::autoRouteSignalDetailed({wall}, Mode::tlColMajor, false);
    EXPECT_EQ(portTexts(routing.assignments), concat({ports('A', 1, 9), ports('B', 1, 8), ports('C', 1, 8)}));
    EXPECT_EQ(chainsOf(routing.assignments), wholeColumns(wall, 0, 24));
    EXPECT_TRUE(routing.unroutedPanels.empty());
}

TEST(SignalRouting, SX40ColumnsWithRedundancyPairAWithBAndCWithD)
{
    ScreenWall wall = customWall(15, 30, 128, 64);
    wall.redundancy = true;
    ASSERT_EQ(R::processorUnitsNeeded({wall}), 1);
    const R::SignalRouting routing = R::autoRouteSignalDetailed({wall}, Mode::tlColMajor, false);
    EXPECT_EQ(portTexts(routing.assignments),
              concat({interleave(ports('A', 1, 8), ports('B', 1, 8)), interleave(ports('C', 1, 7), ports('D', 1, 7))}));
    EXPECT_EQ(chainsOf(routing.assignments), withBackups(wholeColumns(wall, 0, 14)));
    EXPECT_TRUE(routing.unroutedPanels.empty());
}

TEST(SignalRouting, ColumnsAboveAPortsBudgetStandInTheBandThatTakesFewestChains)
{
    // Columns of 432,000 pixels would each be cut into pieces of 9 and 1 panels: 22 chains on
    // two units. Bands of nine rows take a whole column a port (388,800) and the last row two
    // chains: 13 chains, which one unit holds, both bands within its canvas.
    ScreenWall wall = customWall(11, 10, 200, 216);
    wall.redundancy = true;
    ASSERT_EQ(R::processorUnitsNeeded({wall}), 1);
    ASSERT_EQ(portsNeeded(wall), 26.0);
    const R::SignalRouting routing = R::autoRouteSignalDetailed({wall}, Mode::tlColMajor, false);

    EXPECT_EQ(portTexts(routing.assignments),
              concat({interleave(ports('A', 1, 7), ports('B', 1, 7)), interleave(ports('C', 1, 6), ports('D', 1, 6))}));
    std::vector<R::PanelChain> primaries;
    for (int64_t c = 0; c < 11; ++c)
        primaries.push_back(column(wall, c, 0, 8));
    R::PanelChain lastRow;
    for (int64_t c = 0; c < 9; ++c)
        lastRow = concat2(lastRow, column(wall, c, 9, 9));
    primaries.push_back(lastRow);
    primaries.push_back(concat2(column(wall, 9, 9, 9), column(wall, 10, 9, 9)));
    EXPECT_EQ(chainsOf(routing.assignments), withBackups(primaries));
    EXPECT_TRUE(routing.unroutedPanels.empty());
}

TEST(SignalRouting, AColumnAboveAUnitsPortsStandsInRowsOfUnits)
{
    // A Colorlight X4 with redundancy carries two chains a unit; a column of 11 panels of
    // 131,072 pixels would be cut into pieces of 5, 5 and 1 panels, one more than a unit takes.
    // Bands of ten rows give each column's two pieces a unit of its own, and the last row a
    // third: every panel on a port, no unit without panels.
    ScreenWall wall = customWall(2, 11, 512, 256);
    wall.processorType = ProcessorType::colorlightX4;
    wall.redundancy = true;
    ASSERT_EQ(R::processorUnitsNeeded({wall}), 3);
    const R::SignalRouting routing = R::autoRouteSignalDetailed({wall}, Mode::tlColMajor, false);

    EXPECT_EQ(portTexts(routing.assignments), concat({ports('A', 1, 4), ports('A', 1, 4, 1), ports('A', 1, 2, 2)}));
    EXPECT_EQ(chainsOf(routing.assignments),
              withBackups({column(wall, 0, 0, 4), column(wall, 0, 5, 9), column(wall, 1, 0, 4), column(wall, 1, 5, 9),
                           concat2(column(wall, 0, 10, 10), column(wall, 1, 10, 10))}));
    EXPECT_TRUE(routing.unroutedPanels.empty());
    EXPECT_EQ(R::autoRouteSignal({wall}, Mode::tlColMajor, false), routing.assignments);
    EXPECT_FALSE(columnPortWarning(wall));
}

TEST(SignalRouting, AColumnAboveAUnitsPortsInAGroupDrivenAsOnePictureStandsInRowsOfUnits)
{
    // Two one-column screens of 11 panels of 131,072 pixels side by side on a Colorlight X4 with
    // redundancy (two chains a unit): each column is cut into pieces of 5, 5 and 1 panels, one
    // more than a unit takes. Driven as one picture or mirrored, the group stands in rows of
    // units as the one screen of both columns does: rows of ten give each column's two pieces a
    // unit, and the last row a third; every panel on a port.
    for (const bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "one picture");
        std::vector<ScreenWall> walls = grouped({customWall(1, 11, 512, 256), customWall(1, 11, 512, 256)}, mirror, !mirror);
        for (ScreenWall &wall : walls) {
            wall.processorType = ProcessorType::colorlightX4;
            wall.redundancy = true;
        }
        walls[1].groupPanelCol = 512;
        ASSERT_EQ(R::processorUnitsNeeded(walls), 3);
        const R::SignalRouting routing = R::autoRouteSignalDetailed(walls, Mode::tlColMajor, false);
        EXPECT_EQ(portTexts(routing.assignments), concat({ports('A', 1, 4), ports('A', 1, 4, 1), ports('A', 1, 2, 2)}));
        EXPECT_EQ(chainsOf(routing.assignments),
                  withBackups({column(walls[0], 0, 0, 4), column(walls[0], 0, 5, 9), column(walls[1], 0, 0, 4),
                               column(walls[1], 0, 5, 9), concat2(column(walls[0], 0, 10, 10), column(walls[1], 0, 10, 10))}));
        EXPECT_TRUE(routing.unroutedPanels.empty());
        EXPECT_EQ(columnPortWarning(ProcessorGroup::fromMembers(walls)), std::nullopt);

        // Stored, the wiring stands.
        expectUnroutedAgreesWithStoredCheck(walls, routing);
        std::vector<ScreenWall> stored = walls;
        stored.front().signalWiring = SignalWiringData{routing.assignments};
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(stored));
    }
}

TEST(SignalRouting, GroupRoutedScreenByScreenFillsOneUnitAfterTheOther)
{
    // 25 + 16 one-column chains of 245,760 pixels: the first 36, all of a unit's 9,000,000
    // pixels, fill unit 0; the other five open unit 1.
    const std::vector<ScreenWall> walls = grouped({customWall(25, 30, 128, 64), customWall(16, 30, 128, 64)});
    ASSERT_EQ(unitPlan(addressesOf(walls)).total(), 2);
    const R::SignalRouting routing = R::autoRouteSignalDetailed(walls, Mode::tlColMajor, false);
    EXPECT_EQ(portTexts(routing.assignments), concat({ports('A', 1, 9), ports('B', 1, 9), ports('C', 1, 9),
                                                      ports('D', 1, 9), ports('A', 1, 3, 1), ports('B', 1, 2, 1)}));
    // Every column whole on a port of its own; the members stand over one another on the
    // canvas, so a unit takes columns of both.
    std::vector<R::PanelChain> expected = wholeColumns(walls[0], 0, 24);
    const std::vector<R::PanelChain> second = wholeColumns(walls[1], 0, 15);
    expected.insert(expected.end(), second.begin(), second.end());
    std::vector<R::PanelChain> chains = chainsOf(routing.assignments);
    std::sort(chains.begin(), chains.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(chains, expected);
    EXPECT_TRUE(routing.unroutedPanels.empty());
    EXPECT_EQ(R::routeGroupDetailed(walls, Mode::tlColMajor, false), routing);
}

// A zone's chains cut into blocks of one unit each, by its ports and its pixels: a block closes
// before the chain that would take it past either, a piece's pixels shared out over its chains.
TEST(SignalRouting, ZoneChainsAreCutIntoBlocksByPortsAndPixels)
{
    struct Case
    {
        const char *what;
        std::vector<ChainPiece> pieces;
        std::vector<ChainBlocks> blocks;
    };
    // Ten chains a unit, 1,000 pixels.
    const Case cases[] = {
        {"ports alone cut light chains", {{25, 2500}}, {{10, 2}, {5, 1}}},
        {"pieces share a block while both hold", {{4, 400}, {3, 300}}, {{7, 1}}},
        {"pixels cut heavy chains", {{5, 2000}}, {{2, 2}, {1, 1}}},
        {"a heavy piece beside another that fills the rest", {{1, 600}, {1, 600}}, {{1, 2}}},
        {"light chains fill the room heavy ones leave", {{1, 600}, {6, 600}, {3, 300}}, {{5, 2}}},
        {"a chain alone above a unit is a block of its own", {{2, 2400}, {1, 100}}, {{1, 3}}},
        {"empty pieces take nothing", {{0, 0}, {3, 30}, {0, 0}}, {{3, 1}}},
        {"no pieces, no blocks", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zoneChainBlocks(c.pieces, 10, 1000), c.blocks);
    }
    // Without a port list the zone's chains are one block, whatever their pixels.
    const std::vector<ChainPiece> heavy = {{3, 3000}, {2, 2000}};
    EXPECT_EQ(zoneChainBlocks(heavy, 0, 1000), std::vector<ChainBlocks>({{5, 1}}));
}

TEST(SignalRouting, SX40ColumnThresholds)
{
    // A group of one-panel screens gives one chain per screen; a unit's list holds 40 chains,
    // 20 with redundancy, and the chains past it open the next unit.
    struct Case
    {
        int64_t chains;
        bool redundancy;
        PortTexts expected;
    };
    const Case cases[] = {
        {20, false, concat({ports('A', 1, 10), ports('B', 1, 10)})},
        {21, false, concat({ports('A', 1, 7), ports('B', 1, 7), ports('C', 1, 7)})},
        {30, false, concat({ports('A', 1, 10), ports('B', 1, 10), ports('C', 1, 10)})},
        {31, false, concat({ports('A', 1, 8), ports('B', 1, 8), ports('C', 1, 8), ports('D', 1, 7)})},
        {42, false,
         concat({ports('A', 1, 10), ports('B', 1, 10), ports('C', 1, 10), ports('D', 1, 10), ports('A', 1, 1, 1),
                 ports('B', 1, 1, 1)})},
        {10, true, interleave(ports('A', 1, 10), ports('B', 1, 10))},
        {11, true, concat({interleave(ports('A', 1, 6), ports('B', 1, 6)), interleave(ports('C', 1, 5), ports('D', 1, 5))})},
        {21, true,
         concat({interleave(ports('A', 1, 10), ports('B', 1, 10)), interleave(ports('C', 1, 10), ports('D', 1, 10)),
                 PortTexts{"1:A1", "1:B1"}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.chains << " chains, redundancy " << c.redundancy);
        std::vector<ScreenWall> walls;
        for (int64_t i = 0; i < c.chains; ++i) {
            walls.push_back(makeScreen(1, 1));
            walls.back().redundancy = c.redundancy;
        }
        walls = grouped(walls);
        const R::SignalRouting routing = R::autoRouteSignalDetailed(walls, Mode::brColMajor, false);
        EXPECT_EQ(portTexts(routing.assignments), c.expected);
        EXPECT_TRUE(routing.unroutedPanels.empty());
    }
}

TEST(SignalRouting, AScreenTallerThanAUnitsCanvasStandsInRowsOfUnits)
{
    // Two columns of 2048 × 1000 px panels, six rows: 4096 px wide fits one SX40 across, 6000 px
    // tall takes three rows of two panel rows each, one unit each. The numbering starts again on
    // every unit. Each panel alone exceeds the budget.
    const ScreenWall wall = customWall(2, 6, 2048, 1000);
    ASSERT_EQ(R::processorUnitsNeeded({wall}), 3);
    const auto assignments = R::autoRouteSignal({wall}, Mode::tlColMajor, false);
    EXPECT_EQ(portTexts(assignments), concat({PortTexts{"A1", "A2", "B1", "B2"}, ports('A', 1, 2, 1),
                                              ports('B', 1, 2, 1), ports('A', 1, 2, 2), ports('B', 1, 2, 2)}));
    std::vector<R::PanelChain> expected;
    for (int64_t unit = 0; unit < 3; ++unit) {
        for (int64_t c = 0; c < 2; ++c) {
            for (int64_t r = 2 * unit; r < 2 * unit + 2; ++r)
                expected.push_back(column(wall, c, r, r));
        }
    }
    EXPECT_EQ(chainsOf(assignments), expected);
    // No column edge parts the units.
    EXPECT_TRUE(R::portBoundaries({wall}, Mode::tlColMajor).empty());
}

TEST(SignalRouting, ProcessorRedundancyCopiesComeLast)
{
    ScreenWall wall = customWall(2, 6, 2048, 700);
    wall.processorRedundancy = true;
    ASSERT_EQ(R::processorUnitsNeeded({wall}), 2);
    EXPECT_EQ(R::processorUnitCount({wall}), 4);
    const auto assignments = R::autoRouteSignal({wall}, Mode::trColMajor, false);
    EXPECT_EQ(portTexts(assignments),
              concat({ports('A', 1, 3), ports('B', 1, 3), ports('A', 1, 3, 1), ports('B', 1, 3, 1),
                      ports('A', 1, 3, 2), ports('B', 1, 3, 2), ports('A', 1, 3, 3), ports('B', 1, 3, 3)}));
    // 4200 px tall: the top three rows on unit 0, the bottom three on unit 1, each from the
    // top right; copies keep the chains.
    EXPECT_EQ(assignments[0].panelChain, column(wall, 1, 0, 0));
    EXPECT_EQ(assignments[6].panelChain, column(wall, 1, 3, 3));
    for (size_t i = 0; i < 12; ++i)
        EXPECT_EQ(assignments[12 + i].panelChain, assignments[i].panelChain) << i;
}

TEST(SignalRouting, MirroredAndUnifiedGroupsRouteAsOneField)
{
    // Columns of two Graphite panels (147,456 pixels) pair up; the second run spans both screens.
    std::vector<ScreenWall> screens{makeScreen(3, 2), makeScreen(3, 2)};
    for (ScreenWall &wall : screens)
        wall.redundancy = false;
    std::vector<ScreenWall> mirrored = grouped(screens, true, false);
    // Side by side on the group canvas.
    mirrored[1].groupPanelCol = mirrored[0].widthPanels * panelPixelWidth(mirrored[0]);
    std::vector<ScreenWall> unified = mirrored;
    for (ScreenWall &wall : unified) {
        wall.groupMirrorMode = false;
        wall.groupUnifiedMode = true;
    }
    const auto assignments = R::autoRouteSignal(mirrored, Mode::tlColMajor, false);
    EXPECT_EQ(R::autoRouteSignal(unified, Mode::tlColMajor, false), assignments);

    const ScreenWall &a = mirrored[0];
    const ScreenWall &b = mirrored[1];
    EXPECT_EQ(portTexts(assignments), (PortTexts{"A1", "A2", "B1"}));
    const std::vector<R::PanelChain> expected{
        {PanelCoord{0, 0, a.id}, PanelCoord{0, 1, a.id}, PanelCoord{1, 1, a.id}, PanelCoord{1, 0, a.id}},
        {PanelCoord{2, 0, a.id}, PanelCoord{2, 1, a.id}, PanelCoord{0, 1, b.id}, PanelCoord{0, 0, b.id}},
        {PanelCoord{1, 0, b.id}, PanelCoord{1, 1, b.id}, PanelCoord{2, 1, b.id}, PanelCoord{2, 0, b.id}},
    };
    EXPECT_EQ(chainsOf(assignments), expected);
}

TEST(SignalRouting, PlainGroupRoutesEachScreenInItsOwnGridOnUnitZero)
{
    std::vector<ScreenWall> screens{makeScreen(3, 2), makeScreen(2, 2)};
    for (ScreenWall &wall : screens) {
        wall.redundancy = false;
        wall.processorRedundancy = true;
    }
    const std::vector<ScreenWall> walls = grouped(screens);
    const int64_t units = R::processorUnitsNeeded(walls);
    ASSERT_EQ(units, 1);
    const auto assignments = R::autoRouteSignal(walls, Mode::tlColMajor, false);
    EXPECT_EQ(portTexts(assignments), (PortTexts{"A1", "A2", "B1", "1:A1", "1:A2", "1:B1"}));
    const ScreenWall &a = walls[0];
    const ScreenWall &b = walls[1];
    const std::vector<R::PanelChain> primaries{
        {PanelCoord{0, 0, a.id}, PanelCoord{0, 1, a.id}, PanelCoord{1, 1, a.id}, PanelCoord{1, 0, a.id}},
        {PanelCoord{2, 0, a.id}, PanelCoord{2, 1, a.id}},
        {PanelCoord{0, 0, b.id}, PanelCoord{0, 1, b.id}, PanelCoord{1, 1, b.id}, PanelCoord{1, 0, b.id}},
    };
    std::vector<R::PanelChain> expected = primaries;
    expected.insert(expected.end(), primaries.begin(), primaries.end());
    EXPECT_EQ(chainsOf(assignments), expected);
    EXPECT_EQ(R::routeGroup(walls, Mode::tlColMajor, false), assignments);
}

TEST(SignalRouting, SX40RowByRowPairsColumnRanges)
{
    // Six Graphite columns of three rows: a row of five columns fits a port, so the ranges
    // are columns 0-4 (three row runs) and column 5 (one run); the block size is 3.
    ScreenWall wall = makeScreen(6, 3);
    wall.redundancy = false;
    ASSERT_EQ(R::processorUnitsNeeded({wall}), 1);
    const auto row = [&wall](int64_t r) {
        R::PanelChain chain;
        for (int64_t c = 0; c < 5; ++c)
            chain.push_back(PanelCoord{c, r, wall.id});
        return chain;
    };
    const std::vector<R::PanelChain> chains{row(0), row(1), row(2), column(wall, 5, 0, 2)};

    const auto plain = R::autoRouteSignal({wall}, Mode::tlRowMajor, false);
    EXPECT_EQ(portTexts(plain), (PortTexts{"A1", "A2", "A3", "B1"}));
    EXPECT_EQ(chainsOf(plain), chains);

    wall.redundancy = true;
    const auto redundant = R::autoRouteSignal({wall}, Mode::tlRowMajor, false);
    EXPECT_EQ(portTexts(redundant), (PortTexts{"A1", "B1", "A2", "B2", "A3", "B3", "A4", "B4"}));
    EXPECT_EQ(chainsOf(redundant), withBackups(chains));
}

TEST(SignalRouting, RowByRowRangesFitEveryRowWhenAHalfRowComesFirst)
{
    // 10 x 5 with the half row first in routing order: the half row of ten columns fits a port,
    // the full rows below it do not. Every port keeps within its budget, the sidebar reads no
    // port above 100 %, and the ports counted before routing are the ones the route uses.
    struct Case
    {
        ProductType product;
        ProcessorType processor;
        double ports;
    } const cases[] = {
        // 73,728 px a panel: five columns a range at 420,000, each of its five rows a port.
        {ProductType::graphite, ProcessorType::bromptonSX40, 10},
        {ProductType::graphite, ProcessorType::novaMCTRL4K, 10},
        // 655,360: ranges of eight columns (five ports) and two (the half row and three full
        // rows on one port, the last row on another).
        {ProductType::graphite, ProcessorType::colorlightX16, 7},
        // 61,952 px a panel: ranges of six columns (five ports) and four (four ports).
        {ProductType::lightkingRD28L, ProcessorType::bromptonSX40, 9},
    };
    for (const Case &c : cases) {
        for (const Mode mode : {Mode::brRowMajor, Mode::blRowMajor, Mode::trRowMajor, Mode::tlRowMajor}) {
            SCOPED_TRACE(storedText(c.product).toStdString() + " on " + storedText(c.processor).toStdString() + ", "
                         + caseName(mode).toStdString());
            ScreenWall wall = makeScreen(c.product, 10, 5).withProcessor(c.processor).withRedundancy(false);
            wall.wiringRoutingMode = mode;
            (startsAtBottom(mode) ? wall.lastRowHalf : wall.firstRowHalf) = true;
            const int64_t budget = pixelsPerPort(wall);

            const R::SignalRouting routing = R::autoRouteSignalDetailed({wall}, mode, false);
            EXPECT_TRUE(routing.unroutedPanels.empty());
            const std::vector<ScreenWall> screens{wall};
            const R::WallsById byId = R::wallsById(screens);
            for (const SignalPortAssignment &a : routing.assignments) {
                const int64_t pixels = chainPixels(a.panelChain, byId);
                EXPECT_LE(pixels, budget) << a.portID.label().toStdString();
                const PortLoad load = portLoad(pixels, sidebarPortBudget(&wall), int64_t(a.panelChain.size()));
                EXPECT_LE(load.percent, 100) << xdPortTooltip(a.portID, load).toStdString();
            }

            ScreenWall wired = wall;
            wired.signalWiring = SignalWiringData{routing.assignments};
            EXPECT_EQ(portsNeeded(wall), c.ports);
            EXPECT_EQ(wiredPortDemand(wired), c.ports);
        }
    }
}

TEST(SignalRouting, RowByRowRangesOfUnequalColumnsAreCountedAsTheRouteCutsThem)
{
    // A group driven as one picture whose columns differ in height and in where their half row
    // lies: a range's heaviest row may be any of them. The ports shown before routing are those
    // the route uses, at budgets that cut the columns in different places, and no port is over
    // its budget.
    std::vector<ScreenWall> screens{
        makeScreen(4, 4).with([](ScreenWall &w) { w.firstRowHalf = true; }),
        makeScreen(3, 6).with([](ScreenWall &w) { w.lastRowHalf = true; }),
        makeScreen(2, 2),
        makeScreen(3, 5).with([](ScreenWall &w) { w.firstRowHalf = w.lastRowHalf = true; }),
    };
    for (ScreenWall &wall : screens)
        wall.redundancy = false;
    for (const Frequency rate : {Frequency::hz24, Frequency::hz60, Frequency::hz120}) {
        for (const Mode mode : {Mode::brRowMajor, Mode::blRowMajor, Mode::trRowMajor, Mode::tlRowMajor}) {
            SCOPED_TRACE(storedText(rate).toStdString() + ", " + caseName(mode).toStdString());
            std::vector<ScreenWall> walls = grouped(screens, false, true);
            for (ScreenWall &wall : walls) {
                wall.frequency = rate;
                wall.wiringRoutingMode = mode;
            }
            const R::SignalRouting routing = R::autoRouteSignalDetailed(walls, mode, false);
            ASSERT_TRUE(routing.unroutedPanels.empty());
            const int64_t budget = pixelsPerPort(walls.front());
            const R::WallsById byId = R::wallsById(walls);
            // Every budget holds a few panels, so no row line of a range is above it.
            for (const SignalPortAssignment &a : routing.assignments)
                EXPECT_LE(chainPixels(a.panelChain, byId), budget) << a.portID.label().toStdString();
            std::vector<ScreenWall> wired = walls;
            wired.front().signalWiring = SignalWiringData{routing.assignments};
            EXPECT_EQ(wiredPortDemand(ProcessorGroup::fromMembers(wired)), portsNeeded(ProcessorGroup::fromMembers(walls)));
        }
    }
}

TEST(SignalRouting, SX40RowByRowRedundancyLimitIsTheChainCountForGroups)
{
    // Ten row runs with a block size of 3: one screen numbers A1-A9 then C1; a unified group of
    // the same panels is limited to its ten chains and numbers A1-A10.
    ScreenWall single = makeScreen(16, 3);
    std::vector<ScreenWall> group = grouped({makeScreen(5, 3), makeScreen(11, 3)}, false, true);
    ASSERT_EQ(R::processorUnitsNeeded({single}), 1);
    ASSERT_EQ(R::processorUnitsNeeded(group), 1);

    EXPECT_EQ(portTexts(R::autoRouteSignal({single}, Mode::tlRowMajor, false)),
              concat({interleave(ports('A', 1, 9), ports('B', 1, 9)), PortTexts{"C1", "D1"}}));
    EXPECT_EQ(portTexts(R::autoRouteSignal(group, Mode::tlRowMajor, false)),
              interleave(ports('A', 1, 10), ports('B', 1, 10)));
}

TEST(SignalRouting, PairedNumberingOnDirectOutputProcessors)
{
    // Colorlight X16 with redundancy: eight chains on A1/A2 ... A15/A16, the ninth on the
    // next unit.
    std::vector<ScreenWall> screens{makeScreen(5, 8), makeScreen(4, 8)};
    for (ScreenWall &wall : screens)
        wall.processorType = ProcessorType::colorlightX16;
    const std::vector<ScreenWall> walls = grouped(screens);
    const R::SignalRouting routing = R::autoRouteSignalDetailed(walls, Mode::tlColMajor, false);
    EXPECT_EQ(portTexts(routing.assignments), concat({ports('A', 1, 16), ports('A', 1, 2, 1)}));
    std::vector<R::PanelChain> primaries = wholeColumns(walls[0], 0, 4);
    const std::vector<R::PanelChain> second = wholeColumns(walls[1], 0, 3);
    primaries.insert(primaries.end(), second.begin(), second.end());
    EXPECT_EQ(chainsOf(routing.assignments), withBackups(primaries));
    EXPECT_TRUE(routing.unroutedPanels.empty());
}

TEST(SignalRouting, HeliosIsAlwaysPackedTheSimplestWay)
{
    ScreenWall wall = makeScreen(6, 3);
    wall.redundancy = false;
    ScreenWall efficient = wall;
    efficient.portFormula = PortFormula::mostEfficient;
    // On an SX40 the two formulas differ, so the comparison below means something.
    ASSERT_NE(R::autoRouteSignal({wall}, Mode::brColMajor, false),
              R::autoRouteSignal({efficient}, Mode::brColMajor, false));

    wall.processorType = efficient.processorType = ProcessorType::megapixelHelios;
    const auto simplest = R::autoRouteSignal({wall}, Mode::brColMajor, false);
    EXPECT_FALSE(simplest.empty());
    EXPECT_EQ(R::autoRouteSignal({efficient}, Mode::brColMajor, false), simplest);
}

TEST(SignalRouting, HeliosRedundancyModesWithoutBackupPortsRouteNothing)
{
    for (const HeliosRedundancyMode mode : {HeliosRedundancyMode::none, HeliosRedundancyMode::dualHelios}) {
        ScreenWall wall = makeScreen(4, 3);
        wall.processorType = ProcessorType::megapixelHelios;
        wall.redundancy = true;
        wall.heliosRedundancyMode = mode;
        const R::SignalRouting routing = R::autoRouteSignalDetailed({wall}, Mode::blRowMajor, false);
        EXPECT_TRUE(routing.assignments.empty());
        EXPECT_EQ(sorted(routing.unroutedPanels), sorted(routablePanels(wall)));
    }
}

TEST(SignalRouting, IgnoringTheBudgetPutsAUnitOnOnePort)
{
    ScreenWall wall = makeScreen(6, 3);
    wall.redundancy = false;
    const auto assignments = R::autoRouteSignal({wall}, Mode::brColMajor, true);
    ASSERT_EQ(assignments.size(), 1u);
    EXPECT_EQ(assignments[0].panelChain.size(), 18u);
}

TEST(SignalRouting, ProcessorUnitCounts)
{
    // 10,000 px wide: three bands of whole columns, none wider than an SX40's 4096 px.
    ScreenWall wall = customWall(10, 2, 1000, 1000);
    ASSERT_EQ(processorsNeeded(wall), 3);
    EXPECT_EQ(R::processorUnitsNeeded({wall}), 3);
    EXPECT_EQ(R::processorUnitCount({wall}), 3);
    EXPECT_EQ(R::portBoundaries({wall}, Mode::brColMajor), (std::vector<int64_t>{3, 6}));

    wall.extraProcessors = 1;
    wall.processorRedundancy = true;
    EXPECT_EQ(R::processorUnitsNeeded({wall}), 3); // extras and backups are not routed over
    EXPECT_EQ(R::processorUnitCount({wall}), 8);

    const ScreenWall small = makeScreen(4, 2);
    EXPECT_EQ(R::processorUnitsNeeded({small}), 1);
    EXPECT_TRUE(R::portBoundaries({small}, Mode::brColMajor).empty());

    EXPECT_EQ(R::processorUnitsNeeded({}), 1);
    EXPECT_EQ(R::processorUnitCount({}), 1);
    EXPECT_EQ(R::processorUnitsNeeded({makeScreen(0, 0)}), 1);
    EXPECT_EQ(R::processorUnitCount({makeScreen(0, 0)}), 1);

    // A group: the shown count includes the backups, routing uses half of it.
    std::vector<ScreenWall> screens{customWall(10, 6, 400, 1000), customWall(10, 6, 400, 1000)};
    for (ScreenWall &screen : screens)
        screen.processorRedundancy = true;
    const std::vector<ScreenWall> group = grouped(screens, false, true);
    const int64_t shown = unitPlan(addressesOf(group)).total();
    ASSERT_GE(shown, 4);
    EXPECT_EQ(R::processorUnitCount(group), shown);
    EXPECT_EQ(R::processorUnitsNeeded(group), shown / 2);
}

TEST(SignalRouting, ScreensThePortFiguresOnceUnderCountedAreRoutedWhole)
{
    struct Case
    {
        std::string what;
        std::vector<ScreenWall> walls; // as the store routes them: the first speaks for the group
    };
    std::vector<Case> cases;

    // Columns of 442,368 px at the defaults (redundancy, "Simplest", Brompton SX40) are cut in
    // two: 42 chains, 84 ports, three units.
    cases.push_back({"ROE Graphite 21 x 6 at the defaults", {makeScreen(21, 6)}});

    // Columns above each processor's port budget, cut into pieces the port count left out.
    for (const ProcessorType processor : allCases<ProcessorType>()) {
        if (processor == ProcessorType::bromptonSX40)
            continue;
        ScreenWall wall = makeScreen(20, 10);
        wall.processorType = processor;
        cases.push_back({"ROE Graphite 20 x 10 on " + storedText(processor).toStdString(), {wall}});
    }

    // Groups combined in the store, routed screen by screen: more chains than one unit holds.
    for (const ProductType product : allCases<ProductType>()) {
        if (product == ProductType::projector)
            continue;
        for (const int count : {2, 4}) {
            ProjectStore store;
            store.setSignalRouter(&R::autoRouteSignal);
            std::vector<ScreenWall> screens(size_t(count), makeScreen(product, 20, 10));
            for (ScreenWall &screen : screens)
                screen.id = QUuid::createUuid();
            store.setWalls(screens);
            std::set<QUuid> chosen;
            for (size_t i = 1; i < screens.size(); ++i)
                chosen.insert(screens[i].id);
            store.combineScreens(screens.front().id, chosen);

            std::vector<ScreenWall> members;
            for (const ScreenWall &wall : store.walls()) {
                if (wall.processorGroupID && wall.processorGroupID == store.walls().front().processorGroupID)
                    members.push_back(wall);
            }
            ASSERT_EQ(members.size(), size_t(count));
            // The store routed the group as it was combined; its wiring stands.
            EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members)) << storedText(product).toStdString();
            for (ScreenWall &member : members)
                member.signalWiring.reset();
            cases.push_back({std::to_string(count) + " x " + storedText(product).toStdString() + " 20 x 10 combined",
                             members});
        }
    }

    // Helios "Switch" keeps a chain's backup on a switch of its own: 48 chains a unit. Two
    // screens whose columns of 737,280 px are cut into four half-budget pieces make 80.
    std::vector<ScreenWall> helios{makeScreen(10, 10), makeScreen(10, 10)};
    for (ScreenWall &wall : helios) {
        wall.processorType = ProcessorType::megapixelHelios;
        wall.heliosSwitchMode = HeliosSwitchMode::oneGbE;
        wall.heliosRedundancyMode = HeliosRedundancyMode::seamlessSwitch;
    }
    cases.push_back({"Helios \"Switch\" group of 80 chains", grouped(helios)});

    // Row by row at 120 Hz (210,000 px a port): five 40,960 px panels make a column range, six
    // rows make six ports, so an SX40 pairs blocks of six and numbers 24 ports a unit, while the
    // 30 ports would fit the 40 of one unit.
    ScreenWall rows = customWall(25, 6, 160, 256);
    rows.frequency = Frequency::hz120;
    rows.wiringRoutingMode = Mode::tlRowMajor;
    cases.push_back({"SX40 row by row in blocks of six", {rows}});

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenWall &first = c.walls.front();
        const R::SignalRouting routing = R::autoRouteSignalDetailed(c.walls, first.wiringRoutingMode, false);
        EXPECT_FALSE(routing.assignments.empty());
        EXPECT_TRUE(routing.unroutedPanels.empty());

        // The ports shown before routing are the ports the wiring uses.
        std::vector<ScreenWall> wired = c.walls;
        wired.front().signalWiring = SignalWiringData{routing.assignments};
        if (c.walls.size() == 1) {
            EXPECT_EQ(wiredPortDemand(wired.front()), portsNeeded(first));
        } else {
            EXPECT_EQ(wiredPortDemand(ProcessorGroup::fromMembers(wired)),
                      portsNeeded(ProcessorGroup::fromMembers(c.walls)));
        }
    }
}

TEST(SignalRouting, AUnitTakesAsManyChainsAsItsPortListHoldsBeforeTheNextOne)
{
    // A group of one-panel screens makes one chain per screen: the unit's share is what its
    // list numbers, and one chain more opens the next unit.
    struct Setting
    {
        ProcessorType processor;
        bool redundancy;
        HeliosRedundancyMode heliosMode;
    };
    std::vector<Setting> settings;
    for (const ProcessorType processor : allCases<ProcessorType>()) {
        settings.push_back({processor, false, HeliosRedundancyMode::none});
        if (processor == ProcessorType::megapixelHelios) {
            settings.push_back({processor, true, HeliosRedundancyMode::tileLink});
            settings.push_back({processor, true, HeliosRedundancyMode::seamlessSwitch});
        } else {
            settings.push_back({processor, true, HeliosRedundancyMode::none});
        }
    }
    for (const Setting &setting : settings) {
        ScreenWall panel = makeScreen(1, 1);
        panel.processorType = setting.processor;
        panel.redundancy = setting.redundancy;
        panel.heliosRedundancyMode = setting.heliosMode;
        const int64_t perUnit = unitRunCapacity(panel, true, 1);
        SCOPED_TRACE(testing::Message() << storedText(setting.processor).toStdString() << ", redundancy "
                                        << setting.redundancy << ", " << perUnit << " chains a unit");
        ASSERT_GT(perUnit, 0);
        for (const int64_t chains : {perUnit, perUnit + 1}) {
            const std::vector<ScreenWall> walls = grouped(std::vector<ScreenWall>(size_t(chains), panel));
            const R::SignalRouting routing = R::autoRouteSignalDetailed(walls, Mode::brColMajor, false);
            EXPECT_TRUE(routing.unroutedPanels.empty());
            std::map<int64_t, int64_t> chainsByUnit;
            const size_t step = setting.redundancy ? 2 : 1; // each primary followed by its backup
            for (size_t i = 0; i < routing.assignments.size(); i += step)
                ++chainsByUnit[routing.assignments[i].portID.processorIndex];
            std::map<int64_t, int64_t> expected{{0, perUnit}};
            if (chains > perUnit)
                expected[1] = 1;
            EXPECT_EQ(chainsByUnit, expected) << chains << " chains";
        }
    }

    // Row by row a Brompton SX40 pairs its sections in blocks of the first range's ports.
    ScreenWall rows = makeScreen(1, 1);
    for (int64_t block = 1; block <= 12; ++block) {
        rows.redundancy = false;
        EXPECT_EQ(unitRunCapacity(rows, false, block), int64_t(R::simplestPortIDs(block, ProcessorType::bromptonSX40, 1).size()))
            << "block of " << block;
        rows.redundancy = true;
        EXPECT_EQ(unitRunCapacity(rows, false, block),
                  int64_t(R::sx40RedundantPortIDs(block, 1, std::numeric_limits<int64_t>::max()).size()))
            << "block of " << block << " with redundancy";
    }
}

// A Brompton SQ200 unit has twelve ports, numbered A1-A10, B1, B2 (or A1-A12 in redundant
// pairs), and one QD-S of twelve ports takes them all: the count before routing, the route's
// wiring and the figures every page reads agree.
TEST(SignalRouting, SQ200CountsOneQDSOfTwelvePortsAUnit)
{
    struct Case
    {
        const char *name;
        int64_t columns;
        bool redundancy;
        double ports;
        int64_t units;
        int64_t qds;
    };
    const Case cases[] = {
        {"30 ports", 30, false, 30, 3, 3},
        {"12 ports", 12, false, 12, 1, 1},
        {"13 ports", 13, false, 13, 2, 2},
        // Six chains a unit: bands of rows a few columns a chain, stacked on each unit, stand
        // on two units in ten chains rather than on three in fifteen.
        {"15 columns and their backups", 15, true, 20, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 640 × 480 px panels nine high: 2,764,800 px a column, one column a port at
        // 5,250,000; twelve columns fit one unit's canvas and pixels.
        ScreenWall wall = customWall(c.columns, 9, 640, 480);
        wall.processorType = ProcessorType::bromptonSQ200;
        wall.redundancy = c.redundancy;
        ASSERT_EQ(portsNeeded(wall), c.ports);
        ASSERT_EQ(processorsNeeded(wall), c.units);
        EXPECT_EQ(distributionBoxCount(wall), c.qds) << "before routing";
        EXPECT_EQ(plannedDistributionUnits(ProcessorGroup::fromMembers({wall})), c.qds) << "before routing";

        wall.signalWiring = SignalWiringData{R::autoRouteSignal({wall}, wall.wiringRoutingMode, false)};
        ASSERT_TRUE(unwiredPanels(wall).empty());
        EXPECT_EQ(wiredDistributionUnitCount(wall), c.qds) << "routed";
        EXPECT_EQ(plannedDistributionUnits(ProcessorGroup::fromMembers({wall})), c.qds) << "routed";
    }
}
