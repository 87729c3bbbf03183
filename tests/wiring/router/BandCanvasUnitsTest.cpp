// Lone screens in bands of rows side by side, with and without a manual window, a gap, half rows
// or tiles, on every processor and routing direction: the canvas the files hand over is the one
// the editor's band lines and badge name, the units are counted from it (never a unit a band
// where fewer hold the bands), Route All wires exactly those units, each within its raster,
// pixels and ports, and a count of two or more says why.

#include "model/CanvasLayout.h"
#include "model/CanvasSplit.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/plan/CanvasZones.h"
#include "model/plan/UnitPlanner.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/ScreenBuilder.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/UnitRaster.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace vm {
namespace {

using Generator = test::SeededGenerator;

int64_t ceilOf(int64_t a, int64_t b) { return b > 0 ? (a + b - 1) / b : 0; }

// The count a unit's limits give for the canvas the files hand over, worked out here from the
// parts' places: the bands' widths side by side over the raster, the tallest over its height, the
// driven pixels over a unit's, and the planned ports over a unit's. `acrossGaps` counts the gaps
// between the bands in the width, as one unit taking every band must; without, a gap holds
// nothing a unit must take.
int64_t canvasCount(const ScreenWall &wall, bool acrossGaps)
{
    int64_t width = 0;
    int64_t height = 0;
    for (const CanvasPart &part : canvasParts(wall)) {
        width = acrossGaps ? std::max(width, part.target.right()) : width + part.target.width;
        height = std::max(height, part.target.bottom());
    }
    const ProcessorType p = wall.processorType;
    const int64_t ports = int64_t(portsNeeded(wall).value_or(0));
    return std::max({ceilOf(width, maxCanvasWidth(p)), ceilOf(height, maxCanvasHeight(p)),
                     ceilOf(totalPixels(wall), pixelCapacityPerUnit(p)), ceilOf(ports, portsPerUnit(p)), int64_t(1)});
}

ScreenWall anyBandedScreen(Generator &gen)
{
    ScreenWall wall = test::makeScreen(ProductType::graphite, 1, 1);
    do {
        wall.product = gen.anyCase<ProductType>();
    } while (wall.product == ProductType::projector || wall.product == ProductType::custom);
    wall.processorType = gen.anyCase<ProcessorType>();
    wall.portFormula = gen.anyCase<PortFormula>();
    wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
    wall.redundancy = gen.chance(30);
    if (wall.processorType == ProcessorType::megapixelHelios)
        wall.heliosRedundancyMode = wall.redundancy ? HeliosRedundancyMode::tileLink : HeliosRedundancyMode::none;
    wall.canvasSplitCols = gen.between(2, 3);
    wall.widthPanels = gen.between(1, 24);
    wall.heightRows = wall.canvasSplitCols * gen.between(1, 5) + gen.between(0, 1);
    wall.firstRowHalf = gen.chance(10);
    wall.lastRowHalf = gen.chance(10);
    if (gen.chance(15))
        wall.cornerTiles.insert(CornerPosition::tl);
    if (gen.chance(25))
        wall.canvasColSpacingX = gen.between(1, 400);
    if (gen.chance(40)) {
        // A window over part of the screen, now and then past an edge.
        const int64_t w = pixelWidth(wall);
        const int64_t h = pixelHeight(wall);
        wall.manualCanvasOffsetX = gen.between(0, std::max<int64_t>(w / 3, 1));
        wall.manualCanvasWidth = gen.between(std::max<int64_t>(w / 3, 1), w);
        if (gen.chance(60)) {
            wall.manualCanvasOffsetY = gen.between(0, std::max<int64_t>(h / 4, 1));
            wall.manualCanvasHeight = gen.between(std::max<int64_t>(h / 2, 1), h + 200);
        }
    }
    return wall;
}

// Numbers in a text, in order.
std::vector<int64_t> numbersIn(const QString &text)
{
    std::vector<int64_t> numbers;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers.push_back(it.next().captured().toLongLong());
    return numbers;
}

// `oneWhereCanvasAsksOne`: a canvas whose limits ask one unit takes one where the window
// shows whole panels; off where the caller holds the units to a plan of its own.
testing::Message described(const ScreenWall &plain)
{
    return testing::Message() << storedText(plain.product).toStdString() << " " << plain.widthPanels << " x "
                              << plain.heightRows << " in " << plain.canvasSplitCols << " bands on "
                              << storedText(plain.processorType).toStdString() << ", "
                              << caseName(plain.wiringRoutingMode).toStdString() << ", gap " << plain.canvasColSpacingX
                              << ", window " << plain.manualCanvasWidth.value_or(0) << " x "
                              << plain.manualCanvasHeight.value_or(0) << " at " << plain.manualCanvasOffsetX << ", "
                              << plain.manualCanvasOffsetY;
}

void checkBandedScreen(const ScreenWall &plain, bool oneWhereCanvasAsksOne = true)
{
    SCOPED_TRACE(described(plain));
    ScreenWall wall = plain;
    const std::vector<CanvasPart> parts = canvasParts(wall);

    // One canvas: the badge, the figures and every part's place agree.
    const CanvasOutput badge = columnSplitCanvasOutput(wall);
    EXPECT_EQ(badge.width, canvasWidth(wall));
    EXPECT_EQ(badge.height, canvasHeight(wall));
    const QStringList lines = columnBandLines(wall);
    for (const CanvasPart &part : parts) {
        EXPECT_LE(part.target.right(), canvasWidth(wall)) << "band " << part.number << " past the canvas";
        EXPECT_LE(part.target.bottom(), canvasHeight(wall)) << "band " << part.number << " past the canvas";
        EXPECT_EQ(part.target.y, 0);
        ASSERT_LT(part.number, lines.size());
        // "Band k: rows a–b · w×hpx · out (x, 0)": the band's size and place as the files take it.
        const std::vector<int64_t> n = numbersIn(lines[part.number]);
        ASSERT_EQ(n.size(), 7u) << lines[part.number].toStdString();
        EXPECT_EQ(n[5], part.target.x) << lines[part.number].toStdString();
        EXPECT_LE(part.target.width, n[3]) << lines[part.number].toStdString();
    }
    if (parts.empty())
        return;

    // The units the canvas asks for, and no unit a band where fewer hold the bands.
    const RunPlanRef plan = planUnits(wall, wall.wiringRoutingMode);
    const int64_t units = plan->units;
    const int64_t count = canvasCount(wall, false);
    EXPECT_GE(units, count) << "fewer units than the canvas the files hand over asks";
    EXPECT_GE(units, test::unitsTheCanvasNeeds(std::span<const ScreenWall *const>(std::vector{&wall})));
    // Where one unit holds the canvas, and a plain screen of the panels the bands show side by
    // side takes one unit too, the bands take one: the packing's own rules, by lines and blocks
    // of ports, are what may ask for more. A window cutting panels leaves their whole panels
    // reaching past the canvas, which a unit's raster must hold, so those are left out.
    const PixelRect window = canvasWindowRect(wall);
    const int64_t pw = panelPixelWidth(wall);
    const int64_t ph = panelPixelHeight(wall);
    const bool wholePanels = (!wall.manualCanvasWidth && !wall.manualCanvasHeight)
                             || (window.x % pw == 0 && window.right() % pw == 0 && window.y % ph == 0
                                 && window.bottom() % ph == 0 && !wall.firstRowHalf);
    if (oneWhereCanvasAsksOne && wholePanels && canvasCount(wall, true) == 1 && !plan->lineExceedsUnit()
        && wall.cornerTiles.empty()) {
        int64_t columns = 0;
        for (int64_t c = 0; c < wall.widthPanels; ++c)
            columns += columnInCanvasWindow(wall, c) ? 1 : 0;
        std::map<int64_t, int64_t> rowsOfBand;
        for (int64_t r = 0; r < wall.heightRows; ++r) {
            if (rowInCanvasWindow(wall, r, 0))
                ++rowsOfBand[columnBandOfRow(wall, r)];
        }
        int64_t rows = 0;
        for (const auto &[band, shown] : rowsOfBand)
            rows = std::max(rows, shown);
        ScreenWall sideBySide = test::makeScreen(wall.product, columns * int64_t(rowsOfBand.size()), rows);
        sideBySide.processorType = wall.processorType;
        sideBySide.portFormula = wall.portFormula;
        sideBySide.wiringRoutingMode = wall.wiringRoutingMode;
        sideBySide.redundancy = wall.redundancy;
        sideBySide.heliosRedundancyMode = wall.heliosRedundancyMode;
        const RunPlanRef plain = planUnits(sideBySide, sideBySide.wiringRoutingMode);
        if (columns > 0 && plain->units == 1 && !plain->lineExceedsUnit()) {
            EXPECT_EQ(units, 1) << "the bands fit one unit, as " << sideBySide.widthPanels << " x " << rows << " do";
        }
    }
    if (units >= 2) {
        EXPECT_TRUE(processorWarnings(wall).has_value()) << units << " units without a reason";
    }

    // Route All wires those units, every driven panel once, each unit within its raster window
    // where the files place its panels, its pixels and its ports.
    if (plan->lineExceedsUnit() || columnPortWarning(wall))
        return;
    const WiringAutoRouter::SignalRouting routing =
        WiringAutoRouter::autoRouteSignalDetailed({wall}, wall.wiringRoutingMode, false);
    EXPECT_TRUE(routing.unroutedPanels.empty());
    SignalWiringData wiring;
    wiring.assignments = routing.assignments;
    wall.signalWiring = wiring;
    const ScreenWall *const members[] = {&wall};
    std::set<PanelCoord> routed;
    std::map<int64_t, std::set<XDPortID>> portsOf;
    std::map<int64_t, int64_t> pixelsOf;
    for (const SignalPortAssignment &a : routing.assignments) {
        EXPECT_LT(a.portID.processorIndex, units) << "a unit past those ordered";
        portsOf[a.portID.processorIndex].insert(a.portID);
        for (const PanelCoord &panel : a.panelChain) {
            EXPECT_EQ(panel.wallID, wall.id);
            if (routed.insert(panel).second) {
                const test::CanvasBox box = test::panelOnCanvas(members, wall, panel);
                pixelsOf[a.portID.processorIndex] += box.width() * box.height();
            }
        }
    }
    EXPECT_EQ(routed.size(), routablePanels(wall).size());
    for (const auto &[unit, reach] : test::reachByUnit(members, units))
        EXPECT_TRUE(reach.withinRaster(wall.processorType))
            << "unit " << unit << " reaches " << reach.box.width() << " x " << reach.box.height() << " px";
    for (const auto &[unit, ports] : portsOf)
        EXPECT_LE(int64_t(ports.size()), portsPerUnit(wall.processorType)) << "unit " << unit << " over its ports";
    for (const auto &[unit, pixels] : pixelsOf) {
        const int64_t panel = panelPixelWidth(wall) * panelPixelHeight(wall);
        if (panel <= pixelCapacityPerUnit(wall.processorType)) {
            EXPECT_LE(pixels, pixelCapacityPerUnit(wall.processorType)) << "unit " << unit << " over its pixels";
        }
    }
    EXPECT_FALSE(signalWiringOverrunsUnits(members)) << "the route's own wiring is flagged";
}

// Route All in a store, signal redundancy off and on: every panel the window shows on a port
// (on a main and a backup port with redundancy), none on a port twice over, nothing left on no
// port, and every page's figures the same before and after.
void checkRouteAll(const ScreenWall &plain)
{
    SCOPED_TRACE(described(plain));
    for (const bool redundancy : {false, true}) {
        SCOPED_TRACE(redundancy ? "redundancy on" : "redundancy off");
        ProjectStore store;
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &w) {
            const QUuid own = w.id;
            w = plain;
            w.id = own;
            w.redundancy = redundancy;
            if (w.processorType == ProcessorType::megapixelHelios)
                w.heliosRedundancyMode = redundancy ? HeliosRedundancyMode::tileLink : HeliosRedundancyMode::none;
        });
        const ScreenWall before = *store.wall(id);
        if (planUnits(before, before.wiringRoutingMode)->lineExceedsUnit() || columnPortWarning(before))
            continue;
        const test::ShowFigures figures = test::showFigures(store);

        routeAllScreens(store, before.wiringRoutingMode);
        const std::optional<ScreenWall> routedWall = store.wall(id);
        ASSERT_TRUE(routedWall && routedWall->signalWiring);
        const ScreenWall &wall = *routedWall;
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(wall)) << "Route All left panels on no port";
        std::map<PanelCoord, int> places;
        for (const SignalPortAssignment &a : wall.signalWiring->assignments) {
            for (const PanelCoord &panel : a.panelChain)
                ++places[panel];
        }
        const std::vector<PanelCoord> shown = routablePanels(wall);
        int64_t miswired = 0;
        for (const PanelCoord &panel : shown)
            miswired += places[panel] != (redundancy ? 2 : 1) ? 1 : 0;
        EXPECT_EQ(miswired, 0) << "of " << shown.size() << " panels the window shows";
        EXPECT_EQ(places.size(), shown.size()) << "panels wired that the window does not show";
        const ScreenWall *const members[] = {&wall};
        EXPECT_FALSE(signalWiringOverrunsUnits(members));
        const test::ShowFigures routed = test::showFigures(store);
        EXPECT_EQ(routed, figures) << test::describe(figures) << "\nafter Route All:\n" << test::describe(routed);
    }
}

TEST(BandCanvasUnits, GeneratedBandedScreensTakeTheUnitsTheirCanvasAsksAndSayWhy)
{
    Generator gen(0xBA4D5C0DE);
    for (uint64_t show = 0; show < test::showCount(300); ++show) {
        const ScreenWall wall = anyBandedScreen(gen);
        checkBandedScreen(wall);
        checkRouteAll(wall);
    }
}

// A window from inside a panel of the first band: the bands' picture takes fewer units than a
// unit a band once redundancy doubles the ports, and Route All wires that picture's route.
TEST(BandCanvasUnits, AWindowCuttingPanelsLeavesNoPanelOffItsPortsUnderRedundancy)
{
    ScreenWall wall = test::makeScreen(ProductType::graphite, 23, 7).with([](ScreenWall &w) {
        w.processorType = ProcessorType::novaVX4S;
        w.wiringRoutingMode = WiringRoutingMode::trColMajor;
        w.canvasSplitCols = 2;
    });
    wall.manualCanvasWidth = 2091;
    wall.manualCanvasHeight = 2436;
    wall.manualCanvasOffsetX = 1457;
    wall.manualCanvasOffsetY = 147;
    checkRouteAll(wall);
    wall.redundancy = true;
    checkBandedScreen(wall);
}

// Bands of equal whole rows, no gap, no half rows or tiles, now and then under a window along
// panel edges that shows every row and some columns: their canvas is the picture of one lone
// screen of the bands' shown panels side by side, so they take the units that screen takes (a
// plan apart from the bands' own), or a band's units each where that is fewer, never fewer than
// the canvas asks, each unit within its limits.
TEST(BandCanvasUnits, EqualBandsTakeTheUnitsOfTheirPictureAsOneScreen)
{
    Generator gen(0x5EEDBA4D);
    for (uint64_t show = 0; show < test::showCount(300); ++show) {
        ScreenWall wall = anyBandedScreen(gen);
        wall.heightRows = wall.canvasSplitCols * std::max<int64_t>(wall.heightRows / wall.canvasSplitCols, 1);
        wall.firstRowHalf = false;
        wall.lastRowHalf = false;
        wall.cornerTiles.clear();
        wall.canvasColSpacingX = 0;
        wall.manualCanvasWidth.reset();
        wall.manualCanvasHeight.reset();
        wall.manualCanvasOffsetX = 0;
        wall.manualCanvasOffsetY = 0;
        int64_t shownColumns = wall.widthPanels;
        if (wall.widthPanels >= 2 && gen.chance(50)) {
            const int64_t first = gen.between(0, wall.widthPanels - 1);
            shownColumns = gen.between(1, wall.widthPanels - first);
            wall.manualCanvasOffsetX = first * panelPixelWidth(wall);
            wall.manualCanvasWidth = shownColumns * panelPixelWidth(wall);
            if (gen.chance(50))
                wall.manualCanvasHeight = pixelHeight(wall);
        }
        ScreenWall picture = wall;
        picture.canvasSplitCols = 1;
        picture.manualCanvasWidth.reset();
        picture.manualCanvasHeight.reset();
        picture.manualCanvasOffsetX = 0;
        picture.widthPanels = shownColumns * wall.canvasSplitCols;
        picture.heightRows = wall.heightRows / wall.canvasSplitCols;
        SCOPED_TRACE(testing::Message() << "as one screen of " << picture.widthPanels << " x " << picture.heightRows);
        const RunPlanRef pictured = planUnits(picture, picture.wiringRoutingMode);
        if (pictured->lineExceedsUnit() || columnPortWarning(picture))
            continue;
        EXPECT_EQ(canvasWidth(wall), pixelWidth(picture));
        EXPECT_EQ(canvasHeight(wall), pixelHeight(picture));
        // A band alone as a plain screen: bands that each take fewer units on their own than
        // their share of the picture are planned apart.
        ScreenWall band = picture;
        band.widthPanels = shownColumns;
        const RunPlanRef banded = planUnits(band, band.wiringRoutingMode);
        const int64_t fewest = banded->lineExceedsUnit()
                                   ? pictured->units
                                   : std::min(pictured->units, wall.canvasSplitCols * banded->units);
        EXPECT_EQ(planUnits(wall, wall.wiringRoutingMode)->units, fewest)
            << storedText(wall.product).toStdString() << " " << wall.widthPanels << " x " << wall.heightRows << " in "
            << wall.canvasSplitCols << " bands on " << storedText(wall.processorType).toStdString() << ", "
            << caseName(wall.wiringRoutingMode).toStdString() << ", window " << wall.manualCanvasWidth.value_or(0)
            << " at " << wall.manualCanvasOffsetX;
        EXPECT_EQ(processorsNeeded(wall), fewest);
        checkBandedScreen(wall, false);
        checkRouteAll(wall);
        if (::testing::Test::HasFailure())
            return;
    }
}

struct BandCase
{
    const char *name;
    ScreenWall wall;
    int64_t canvasWidth;
    int64_t canvasHeight;
    int64_t units;
};

class BandCanvasCases : public ::testing::TestWithParam<BandCase>
{};

ScreenWall bands(ProductType product, ProcessorType processor, int64_t w, int64_t h, int64_t count)
{
    return test::makeScreen(product, w, h).with([&](ScreenWall &wall) {
        wall.processorType = processor;
        wall.canvasSplitCols = count;
        wall.redundancy = false;
        wall.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    });
}

ScreenWall underWindow(ScreenWall wall, int64_t width, int64_t height, int64_t x, int64_t y)
{
    wall.manualCanvasWidth = width;
    wall.manualCanvasHeight = height;
    wall.manualCanvasOffsetX = x;
    wall.manualCanvasOffsetY = y;
    return wall;
}

TEST_P(BandCanvasCases, OneCanvasAndTheUnitsItAsks)
{
    const BandCase &c = GetParam();
    EXPECT_EQ(canvasWidth(c.wall), c.canvasWidth);
    EXPECT_EQ(canvasHeight(c.wall), c.canvasHeight);
    EXPECT_EQ(canvasOutputText(columnSplitCanvasOutput(c.wall)),
              QStringLiteral("Canvas output: %1×%2px").arg(c.canvasWidth).arg(c.canvasHeight));
    EXPECT_EQ(processorsNeeded(c.wall), c.units);
    checkBandedScreen(c.wall);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, BandCanvasCases,
    ::testing::Values(
        // 20 chains of one column on a 3,840 x 1,152 canvas: one SX40 (4,096 x 2,160, 40 ports).
        BandCase{"Graphite10x6", bands(ProductType::graphite, ProcessorType::bromptonSX40, 10, 6, 2), 3840, 1152, 1},
        BandCase{"Graphite5x6", bands(ProductType::graphite, ProcessorType::bromptonSX40, 5, 6, 2), 1920, 1152, 1},
        // A window 1,536 wide from x 192 shows columns 1-8 of each band: 3,072 x 1,152.
        BandCase{"Graphite10x6UnderAWindow",
                 underWindow(bands(ProductType::graphite, ProcessorType::bromptonSX40, 10, 6, 2), 1536, 2304, 192, 0),
                 3072, 1152, 1},
        // Diamond 3.9 (128 px) 40 x 8 under a window 3,840 x 1,024 from x 640: two bands of
        // 3,840 x 512 side by side, 7,680 wide: one MCTRL4K.
        BandCase{"Diamond39UnderAWindow",
                 underWindow(bands(ProductType::roeDiamond39, ProcessorType::novaMCTRL4K, 40, 8, 2), 3840, 1024, 640, 0),
                 7680, 512, 1},
        // Without the window its bands make a canvas 10,240 wide: two MCTRL4K, and it says so.
        BandCase{"Diamond39", bands(ProductType::roeDiamond39, ProcessorType::novaMCTRL4K, 40, 8, 2), 10240, 512, 2}),
    [](const ::testing::TestParamInfo<BandCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
