// Lone screens on a canvas of their own layout (row sections, bands of rows side by side), whose
// plan once ordered more units than the screen has columns, or gave a unit a column taller than
// its raster: the lines packed as one band took more
// ports than cut into one band per unit, and the units past the columns drove no panel. Made
// through the store, each orders the fewest units that hold its columns within their outputs,
// pixels and port budgets, the same before and after "Route All", and the route wires exactly
// those units, numbered from 0, each with panels within its raster where they stand on the canvas,
// and nothing is flagged.

#include <gtest/gtest.h>

#include "support/CombinedGroup.h"
#include "support/LoneScreenRuns.h"
#include "support/UnitRaster.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

namespace vm {
namespace {

using test::entryOf;

struct OwnCanvasScreen
{
    const char *name;
    ProductType product;
    int64_t columns;
    int64_t rows;
    ProcessorType processor;
    WiringRoutingMode direction;
    std::function<void(ScreenWall &)> canvas;
    // What this test's own count finds, written out so the count itself is checked too.
    int64_t fewest;
};

void PrintTo(const OwnCanvasScreen &screen, std::ostream *os)
{
    *os << screen.name;
}

void twoSectionsDown(ScreenWall &wall)
{
    wall.canvasSplitRows = 2;
    wall.canvasRowSpacingY = 135;
}

void threeSectionsTouching(ScreenWall &wall)
{
    wall.canvasSplitRows = 3;
    wall.canvasRowSpacingY = 0;
}

void twoSectionsAcross(ScreenWall &wall)
{
    wall.canvasSplitCols = 2;
    wall.canvasColSpacingX = 168;
}

// Two bands 1,400 px apart, the screen's first and last rows half high.
void halfRowBandsFarApart(ScreenWall &wall)
{
    wall.canvasSplitCols = 2;
    wall.canvasColSpacingX = 1400;
    wall.firstRowHalf = true;
    wall.lastRowHalf = true;
}

// Two bands 1,400 px apart under a corner tile at each corner of the screen.
void tiledBandsFarApart(ScreenWall &wall)
{
    wall.canvasSplitCols = 2;
    wall.canvasColSpacingX = 1400;
    wall.cornerTiles = {CornerPosition::tl, CornerPosition::tr, CornerPosition::bl, CornerPosition::br};
}

void manualWindow(ScreenWall &wall)
{
    wall.manualCanvasWidth = 1366;
    wall.manualCanvasHeight = 6298;
}

QUuid addScreen(ProjectStore &store, const OwnCanvasScreen &screen)
{
    const QUuid id = store.addWall();
    store.updateWall(id, [&](ScreenWall &wall) {
        wall.product = screen.product;
        wall.widthPanels = screen.columns;
        wall.heightRows = screen.rows;
        wall.processorType = screen.processor;
        wall.redundancy = true;
        wall.portFormula = PortFormula::simplest;
        wall.wiringRoutingMode = screen.direction;
        screen.canvas(wall);
    });
    return id;
}

// The fewest units that take the screen's columns in bands of whole columns, each band within a
// unit's outputs, its pixels and every port's budget, counted apart from the router; none where a
// column alone is more than a unit takes.
std::optional<int64_t> fewestUnitsOfColumns(const ScreenWall &wall)
{
    const test::LoneScreenRuns lone(wall);
    const auto fits = [&](int64_t columns) {
        return lone.runsOf(columns, wall.heightRows) <= lone.chainsPerUnit
               && columns * wall.heightRows * lone.weight <= lone.capacity;
    };
    const int64_t none = std::numeric_limits<int64_t>::max();
    std::vector<int64_t> fewest(size_t(wall.widthPanels) + 1, none);
    fewest[0] = 0;
    for (int64_t end = 1; end <= wall.widthPanels; ++end) {
        for (int64_t begin = end - 1; begin >= 0 && fits(end - begin); --begin) {
            if (fewest[size_t(begin)] != none)
                fewest[size_t(end)] = std::min(fewest[size_t(end)], fewest[size_t(begin)] + 1);
        }
    }
    const int64_t units = fewest[size_t(wall.widthPanels)];
    return units == none ? std::nullopt : std::optional<int64_t>(units);
}

// The fewest units that take the screen's panels in bands of whole rows no taller than one unit's
// raster, each band's columns cut as fewestUnitsOfColumns cuts them and no wider than the raster;
// every cut of the rows into such bands is tried. None where a column alone is more than a unit.
std::optional<int64_t> fewestUnitsInRasterBands(const ScreenWall &wall)
{
    const test::LoneScreenRuns lone(wall);
    const int64_t none = std::numeric_limits<int64_t>::max();
    const auto unitsOfBand = [&](int64_t rows) {
        const auto fits = [&](int64_t columns) {
            return lone.runsOf(columns, rows) <= lone.chainsPerUnit && columns * rows * lone.weight <= lone.capacity
                   && columns * lone.pxW <= lone.maxW;
        };
        std::vector<int64_t> fewest(size_t(wall.widthPanels) + 1, none);
        fewest[0] = 0;
        for (int64_t end = 1; end <= wall.widthPanels; ++end) {
            for (int64_t begin = end - 1; begin >= 0 && fits(end - begin); --begin) {
                if (fewest[size_t(begin)] != none)
                    fewest[size_t(end)] = std::min(fewest[size_t(end)], fewest[size_t(begin)] + 1);
            }
        }
        return fewest[size_t(wall.widthPanels)];
    };
    const int64_t tallest = std::max<int64_t>(lone.maxH / lone.pxH, 1);
    std::vector<int64_t> fewest(size_t(wall.heightRows) + 1, none);
    fewest[0] = 0;
    for (int64_t end = 1; end <= wall.heightRows; ++end) {
        for (int64_t begin = end - 1; begin >= 0 && end - begin <= tallest; --begin) {
            const int64_t band = unitsOfBand(end - begin);
            if (fewest[size_t(begin)] != none && band != none)
                fewest[size_t(end)] = std::min(fewest[size_t(end)], fewest[size_t(begin)] + band);
        }
    }
    const int64_t units = fewest[size_t(wall.heightRows)];
    return units == none ? std::nullopt : std::optional<int64_t>(units);
}

// Units a screen cut into row sections takes at most: each section packed apart as a screen of its
// own columns, cut into bands of rows within the raster.
std::optional<int64_t> unitsOfSectionsApart(const ScreenWall &wall)
{
    const int64_t perSection = (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows;
    int64_t units = 0;
    for (int64_t first = 0; first < wall.widthPanels; first += perSection) {
        ScreenWall section = wall;
        section.canvasSplitRows = 1;
        section.widthPanels = std::min(perSection, wall.widthPanels - first);
        const std::optional<int64_t> own = fewestUnitsInRasterBands(section);
        if (!own)
            return std::nullopt;
        units += *own;
    }
    return units;
}

// Units a screen whose rows stand in bands side by side takes: each band packed apart as a screen
// of its own rows (the last band the rest), cut into bands of rows within the raster; no unit
// reaches across the gap between two bands.
std::optional<int64_t> unitsOfBandsApart(const ScreenWall &wall)
{
    const int64_t perBand = std::max<int64_t>(wall.heightRows / wall.canvasSplitCols, 1);
    int64_t units = 0;
    for (int64_t band = 0; band < wall.canvasSplitCols && band * perBand < wall.heightRows; ++band) {
        ScreenWall rows = wall;
        rows.canvasSplitCols = 1;
        rows.heightRows = band + 1 == wall.canvasSplitCols ? wall.heightRows - band * perBand : perBand;
        const std::optional<int64_t> own = fewestUnitsInRasterBands(rows);
        if (!own)
            return std::nullopt;
        units += *own;
    }
    return units;
}

// Units a screen cut into row sections or bands takes at least: its panels over the most one unit takes,
// within its chains' budgets and its pixels, and within one raster window where the panels stand
// on the canvas (a window from each panel's corner).
int64_t unitsOfSectionsAtLeast(const ScreenWall &wall)
{
    const test::LoneScreenRuns lone(wall);
    const ScreenWall *const alone[] = {&wall};
    std::vector<test::CanvasBox> boxes;
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        for (int64_t r = 0; r < wall.heightRows; ++r)
            boxes.push_back(test::panelOnCanvas(alone, wall, PanelCoord{c, r, wall.id}));
    }
    int64_t inWindow = 0;
    for (const test::CanvasBox &corner : boxes) {
        const auto held = std::count_if(boxes.begin(), boxes.end(), [&](const test::CanvasBox &b) {
            return b.left >= corner.left && b.top >= corner.top && b.right <= corner.left + lone.maxW
                   && b.bottom <= corner.top + lone.maxH;
        });
        inWindow = std::max<int64_t>(inWindow, held);
    }
    const int64_t most = std::min({inWindow, lone.chainsPerUnit * lone.perRun, lone.capacity / lone.weight});
    return (int64_t(boxes.size()) + most - 1) / most;
}

class OwnCanvasUnitsTest : public ::testing::TestWithParam<OwnCanvasScreen>
{
};

TEST_P(OwnCanvasUnitsTest, OrdersTheFewestUnitsAndTheRouteWiresEachWithPanels)
{
    const OwnCanvasScreen &screen = GetParam();
    ProjectStore store;
    const QUuid id = addScreen(store, screen);
    const std::optional<ScreenWall> before = store.wall(id);
    ASSERT_TRUE(before);
    // Half rows and tiles are counted by hand in the table alone; the bounds below count whole
    // panels.
    const bool wholePanels = !before->firstRowHalf && !before->lastRowHalf && before->cornerTiles.empty();
    if (!wholePanels) {
        ASSERT_GE(screen.fewest, 1);
    } else if (before->canvasSplitRows >= 2) {
        // A window over the gap between two sections may hold rows of both: the hand count lies
        // between the sections packed apart and the panels over what one window holds.
        const std::optional<int64_t> apart = unitsOfSectionsApart(*before);
        ASSERT_TRUE(apart);
        ASSERT_LE(screen.fewest, *apart);
        ASSERT_GE(screen.fewest, unitsOfSectionsAtLeast(*before));
    } else if (before->canvasSplitCols >= 2) {
        // Bands packed apart, each cut into whole bands of rows; a unit may also stack the
        // leftovers of two bands of rows within its raster, so the hand count may be fewer.
        const std::optional<int64_t> apart = unitsOfBandsApart(*before);
        ASSERT_TRUE(apart);
        ASSERT_LE(screen.fewest, *apart);
        ASSERT_GE(screen.fewest, unitsOfSectionsAtLeast(*before));
    } else {
        ASSERT_EQ(fewestUnitsOfColumns(*before), screen.fewest);
    }
    EXPECT_FALSE(columnPortWarning(*before));
    EXPECT_EQ(unitPlan(entryOf(store, id).members()).mainUnits, screen.fewest);
    EXPECT_EQ(processorsNeeded(*before), screen.fewest);
    const int64_t orderedBefore = store.pooledProcessorCount();

    routeAllScreens(store, screen.direction);
    const ProcessorGroupRef entry = entryOf(store, id);
    const std::optional<ScreenWall> routed = store.wall(id);
    ASSERT_TRUE(routed && routed->signalWiring);
    const ScreenWall &wall = *routed;
    EXPECT_EQ(unitPlan(entry.members()).mainUnits, screen.fewest);
    EXPECT_EQ(routingUnitCount(entry.members()), screen.fewest);
    EXPECT_EQ(store.pooledProcessorCount(), orderedBefore);

    // Each unit's panels (each once: a backup port carries them again), ports and chains.
    struct Unit
    {
        int64_t pixels = 0;
        std::set<XDPortID> ports;
    };
    std::map<int64_t, Unit> units;
    std::set<PanelCoord> panels;
    for (const SignalPortAssignment &a : wall.signalWiring->assignments) {
        Unit &unit = units[a.portID.processorIndex];
        unit.ports.insert(a.portID);
        int64_t chainPixels = 0;
        for (const PanelCoord &panel : a.panelChain) {
            const int64_t top = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
            const int64_t pixels = panelPixelWidth(wall) * (displayRowBottom(wall, panel.row, panel.col) - top);
            chainPixels += pixels;
            if (panels.insert(panel).second)
                unit.pixels += pixels;
        }
        EXPECT_LE(chainPixels, pixelsPerPort(wall)) << "a port of unit " << a.portID.processorIndex;
    }
    EXPECT_EQ(panels.size(), routablePanels(wall).size());
    ASSERT_EQ(int64_t(units.size()), screen.fewest);
    for (int64_t index = 0; index < screen.fewest; ++index) {
        ASSERT_TRUE(units.count(index)) << "unit " << index << " is not wired";
        const Unit &unit = units.at(index);
        EXPECT_GT(unit.pixels, 0) << "unit " << index << " drives no panel";
        EXPECT_LE(unit.pixels, pixelCapacityPerUnit(wall.processorType)) << "unit " << index;
        EXPECT_LE(int64_t(unit.ports.size()), portsPerUnit(wall.processorType)) << "unit " << index;
    }
    EXPECT_FALSE(signalWiringOverrunsUnits(entry.members()));
    for (const auto &[unit, held] : test::reachByUnit(entry.members(), screen.fewest)) {
        EXPECT_TRUE(held.withinRaster(wall.processorType))
            << "unit " << unit << " drives panels over " << held.box.width() << " x " << held.box.height() << " px";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, OwnCanvasUnitsTest,
    ::testing::Values(
        // Two sections stacked down the canvas, 135 px apart, their columns (9 rows of 384 px,
        // 3,456 px) taller than an M2B's raster (1,080 px): a raster window holds two rows of a
        // section (768 px), or the last row of the first and the first of the second (903 px),
        // so at most 8 of the 72 panels; each such band of 8 takes 2 chains of 5 panels, the
        // two an M2B gives with signal redundancy: 9 units (whole columns once took 8, each over
        // the raster). From either corner, row by row or column by column.
        OwnCanvasScreen{"Graphite8x9M2BSectionsFromBottomRight", ProductType::graphite, 8, 9,
                        ProcessorType::bromptonM2B, WiringRoutingMode::brRowMajor, twoSectionsDown, 9},
        OwnCanvasScreen{"Graphite8x9M2BSectionsFromTopLeft", ProductType::graphite, 8, 9, ProcessorType::bromptonM2B,
                        WiringRoutingMode::tlRowMajor, twoSectionsDown, 9},
        OwnCanvasScreen{"Graphite8x9M2BSectionsByColumns", ProductType::graphite, 8, 9, ProcessorType::bromptonM2B,
                        WiringRoutingMode::brColMajor, twoSectionsDown, 9},
        // A stored count that does not divide the columns: 4 then 3 columns, as the pictures
        // draw them. The first section's rows take 4 windows of 8 panels and its last row one
        // with the second's first; the second's other 8 rows take 4 windows of 6: 9 units.
        OwnCanvasScreen{"Graphite7x9M2BSectionsUneven", ProductType::graphite, 7, 9, ProcessorType::bromptonM2B,
                        WiringRoutingMode::tlRowMajor, twoSectionsDown, 9},
        // Two sections of 10 columns within the raster (1,920 x 903 px): 20 panels, 10 a unit's
        // chains: 2 units.
        // A stored count of three sections on two columns: the canvas is 1,152 px tall, the
        // empty third section with it, but canvas that holds no panel takes no unit: the two
        // panels (192 x 768 together) fit one unit's window. (Once 2, one column each.)
        OwnCanvasScreen{"Graphite2x1M2BCanvasOfThreeSectionsOverTheRaster", ProductType::graphite, 2, 1,
                        ProcessorType::bromptonM2B, WiringRoutingMode::trRowMajor, threeSectionsTouching, 1},
        OwnCanvasScreen{"Graphite20x1M2BSectionsWithinTheRaster", ProductType::graphite, 20, 1,
                        ProcessorType::bromptonM2B, WiringRoutingMode::blRowMajor, twoSectionsDown, 2},
        // Two bands of 5 rows side by side, 168 px apart: each band 27 columns of 1,920 px, the
        // VX4S raster's height. A port carries 5 panels (420,000 px at 10 bit, 60 Hz), a unit 2
        // chains: at most 10 panels. Row by row a chain runs along a row within a range of up to
        // 5 columns, so a unit takes 5 columns of 2 rows or 10 columns of 1 row (2 columns of 5
        // rows take 3 chains): the rows as 2 + 2 + 1 take 6 + 6 + 3 units, but the two 2-row
        // bands' leftovers, 2 columns of 2 rows each (one chain), stack on one unit (384 x 1,536
        // px): 14 a band, ceil(135 / 10), 28 in all. (Whole columns of both bands once took 27
        // units, each 5,544 px across a 3,840 px raster.)
        OwnCanvasScreen{"Graphite27x10VX4SSectionsAcross", ProductType::graphite, 27, 10, ProcessorType::novaVX4S,
                        WiringRoutingMode::brRowMajor, twoSectionsAcross, 28},
        // Eleven rows in two bands: 5, and the last the other 6 (2,304 px, taller than the raster).
        // Row by row the first takes 14 units as above; the second's rows as 2 + 2 + 2 take 5
        // units of 5 columns each and leave 2 columns of 2 rows, one chain: two of those stacked
        // (1,536 px) share a unit, so 17: 31 in all. Column by column a chain takes a whole column
        // of up to 5 rows (or 5 columns of 1 row), so the first band takes 2 columns a unit: 14;
        // the second its first 5 rows the same and its last row 10 columns a unit: 14 + 3 apart.
        // The two bands stand side by side on one canvas, and a unit may take panels of both:
        // 30.
        OwnCanvasScreen{"Graphite27x11VX4SBandsUnevenByRows", ProductType::graphite, 27, 11, ProcessorType::novaVX4S,
                        WiringRoutingMode::tlRowMajor, twoSectionsAcross, 31},
        OwnCanvasScreen{"Graphite27x11VX4SBandsUnevenByColumns", ProductType::graphite, 27, 11,
                        ProcessorType::novaVX4S, WiringRoutingMode::brColMajor, twoSectionsAcross, 30},
        // Two bands of 4 rows (1,536 px) on an M2B's 1,080 px raster: each band is cut into rows of
        // 2 (768 px), 3 columns of which are one unit's 2 chains of 3 panels: 2 units a band, 4.
        OwnCanvasScreen{"Graphite3x8M2BBandsTallerThanTheRaster", ProductType::graphite, 3, 8,
                        ProcessorType::bromptonM2B, WiringRoutingMode::tlColMajor, twoSectionsAcross, 4},
        // Two bands of 3 rows, each a half row and 2 whole (960 px, within the M2B's 1,080 px
        // raster), 384 px across and 1,400 px apart: no unit reaches from one into the other
        // (2,168 px). A column of a band is 2.5 panels (184,320 px), so a band's 2 columns are one
        // chain: a unit a band, 2. Whole columns once took a unit each, standing in both bands
        // (1,976 px across).
        OwnCanvasScreen{"Graphite2x6M2BHalfRowBands", ProductType::graphite, 2, 6, ProcessorType::bromptonM2B,
                        WiringRoutingMode::tlColMajor, halfRowBandsFarApart, 2},
        // Two bands of 2 rows under corner tiles at every corner: the top tiles and the half
        // first row stand in the first band, the bottom ones and the half last row in the second.
        // A band's column is a half panel, a tile row and a whole panel (768 px tall, 147,456 px):
        // its 2 columns one chain, a unit a band, 2. Whole columns once took a unit each, standing
        // in both bands (1,976 px across).
        OwnCanvasScreen{"Graphite2x4M2BTiledBands", ProductType::graphite, 2, 4, ProcessorType::bromptonM2B,
                        WiringRoutingMode::trColMajor, tiledBandsFarApart, 2}),
    [](const ::testing::TestParamInfo<OwnCanvasScreen> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm

namespace vm {
namespace {

// A manual window onto a screen whose columns (1,920 px) are taller than an MCTRL660 Pro's raster
// (1,152 px): the window shows the panels where they stand on the screen, so units take bands of
// rows within the raster, not whole columns (which once took one unit each, 3 in all).
TEST(OwnCanvasUnits, AManualWindowsColumnsTallerThanTheRasterAreCutIntoBandsOfRows)
{
    ProjectStore store;
    const QUuid id = addScreen(store, {"Graphite3x10MCTRL660ProManualWindow", ProductType::graphite, 3, 10,
                                       ProcessorType::novaMCTRL660Pro, WiringRoutingMode::tlRowMajor, manualWindow, 0});
    const std::optional<ScreenWall> before = store.wall(id);
    ASSERT_TRUE(before);
    const std::optional<int64_t> fewest = fewestUnitsInRasterBands(*before);
    ASSERT_TRUE(fewest);
    EXPECT_EQ(unitPlan(entryOf(store, id).members()).mainUnits, *fewest);

    routeAllScreens(store, WiringRoutingMode::tlRowMajor);
    const ProcessorGroupRef entry = entryOf(store, id);
    ASSERT_TRUE(entry.walls.front()->signalWiring);
    EXPECT_EQ(unitPlan(entry.members()).mainUnits, *fewest);
    EXPECT_FALSE(signalWiringOverrunsUnits(entry.members()));
    const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(entry.members(), *fewest);
    EXPECT_EQ(int64_t(reach.size()), *fewest);
    for (const auto &[unit, held] : reach) {
        EXPECT_TRUE(held.withinRaster(ProcessorType::novaMCTRL660Pro))
            << "unit " << unit << " drives panels over " << held.box.width() << " x " << held.box.height() << " px";
    }
}

} // namespace
} // namespace vm

namespace vm {
namespace {

// A stored wiring from before sections were cut by the raster: each unit a whole column of
// 3,456 px on a 1,080 px raster, within its ports' budgets and its pixels. It is flagged, and
// Route All mends it.
TEST(OwnCanvasUnits, AStoredWiringOfWholeSectionColumnsIsFlagged)
{
    ProjectStore store;
    const QUuid id = addScreen(store, {"Graphite8x9M2BSections", ProductType::graphite, 8, 9, ProcessorType::bromptonM2B,
                                       WiringRoutingMode::tlColMajor, twoSectionsDown, 0});
    std::vector<SignalPortAssignment> columns;
    for (int64_t c = 0; c < 8; ++c) {
        for (const auto &[port, first, end] : {std::tuple(1, 0, 5), std::tuple(2, 5, 9)}) {
            SignalPortAssignment chain{XDPortID{c, XDSection::a, port}, {}};
            for (int64_t r = first; r < end; ++r)
                chain.panelChain.push_back(PanelCoord{c, r, id});
            columns.push_back(chain);
        }
    }
    store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = SignalWiringData{columns}; });
    EXPECT_TRUE(signalWiringOverrunsUnits(entryOf(store, id).members()));

    routeAllScreens(store, WiringRoutingMode::tlColMajor);
    EXPECT_FALSE(signalWiringOverrunsUnits(entryOf(store, id).members()));
}

// A stored wiring from before bands were packed apart: each unit a whole column of both bands,
// standing 1,920 px apart across the canvas, within its ports' budgets and its pixels. It is read
// as it stands and flagged, and Route All mends it with the planned units.
TEST(OwnCanvasUnits, AStoredWiringOfWholeColumnsAcrossBandsIsFlagged)
{
    ProjectStore store;
    const QUuid id = addScreen(store, {"Graphite3x8M2BBands", ProductType::graphite, 3, 8, ProcessorType::bromptonM2B,
                                       WiringRoutingMode::tlColMajor, twoSectionsAcross, 0});
    std::vector<SignalPortAssignment> columns;
    for (int64_t c = 0; c < 3; ++c) {
        for (const auto &[port, first, end] : {std::tuple(1, 0, 4), std::tuple(2, 4, 8)}) {
            SignalPortAssignment chain{XDPortID{c, XDSection::a, port}, {}};
            for (int64_t r = first; r < end; ++r)
                chain.panelChain.push_back(PanelCoord{c, r, id});
            columns.push_back(chain);
        }
    }
    store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = SignalWiringData{columns}; });
    const std::optional<ScreenWall> stored = store.wall(id);
    ASSERT_TRUE(stored && stored->signalWiring);
    EXPECT_EQ(stored->signalWiring->assignments.size(), columns.size());
    EXPECT_TRUE(signalWiringOverrunsUnits(entryOf(store, id).members()));

    routeAllScreens(store, WiringRoutingMode::tlColMajor);
    const ProcessorGroupRef entry = entryOf(store, id);
    EXPECT_FALSE(signalWiringOverrunsUnits(entry.members()));
    EXPECT_EQ(unitPlan(entry.members()).mainUnits, 4);
    const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(entry.members(), 4);
    EXPECT_EQ(int64_t(reach.size()), 4);
    for (const auto &[unit, held] : reach)
        EXPECT_TRUE(held.withinRaster(ProcessorType::bromptonM2B)) << "unit " << unit;
}

} // namespace
} // namespace vm

namespace vm {
namespace {

// A stored wiring of a tiled screen in bands 1,400 px apart on one unit, a whole column a chain:
// within its ports' budgets (294,912 px each) and its pixels, but standing in both bands, 2,168 px
// across the canvas. It is flagged, and Route All mends it.
TEST(OwnCanvasUnits, AStoredWiringOfWholeTiledColumnsAcrossBandsIsFlagged)
{
    ProjectStore store;
    const QUuid id = addScreen(store, {"Graphite2x4M2BTiledBands", ProductType::graphite, 2, 4, ProcessorType::bromptonM2B,
                                       WiringRoutingMode::tlColMajor, tiledBandsFarApart, 0});
    const std::optional<ScreenWall> wall = store.wall(id);
    ASSERT_TRUE(wall);
    std::vector<SignalPortAssignment> columns;
    for (int64_t c = 0; c < 2; ++c) {
        ASSERT_EQ(displayRowCount(*wall, c), 6);
        SignalPortAssignment chain{XDPortID{0, XDSection::a, c + 1}, {}};
        for (int64_t r = 0; r < 6; ++r)
            chain.panelChain.push_back(PanelCoord{c, r, id});
        columns.push_back(chain);
    }
    store.updateWall(id, [&](ScreenWall &w) { w.signalWiring = SignalWiringData{columns}; });
    EXPECT_TRUE(signalWiringOverrunsUnits(entryOf(store, id).members()));

    routeAllScreens(store, WiringRoutingMode::tlColMajor);
    EXPECT_FALSE(signalWiringOverrunsUnits(entryOf(store, id).members()));
}

} // namespace
} // namespace vm
