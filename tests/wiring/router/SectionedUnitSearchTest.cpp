// Row sections stand stacked down the processor's canvas, so a unit may take the tail rows of one
// section and the head rows of the next. A sectioned lone screen orders no more units than a
// search of this test's own over whole-panel cuts of that stacked canvas finds, in the direction
// routed; "Route All" wires exactly those units, every panel on a port, each unit within its
// raster, pixels and ports; the count reads the same routed, saved and opened again; and the
// reason's "no fewer hold them" is said only where no fewer do.

#include <gtest/gtest.h>

#include "support/CombinedGroup.h"
#include "support/GeneratedLoneScreen.h"
#include "support/LoneScreenRuns.h"
#include "support/OpenedReproShow.h"
#include "support/SectionStackCut.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/UnitPixels.h"
#include "support/RoutedAsPlanned.h"
#include "support/UnitRaster.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/SignalPortAssignment.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "model/plan/CanvasZones.h"
#include "model/plan/UnitPlanner.h"
#include "store/ProjectStore.h"
#include "wiring/router/RouteUnits.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::entryOf;
using test::expectRoutedAsPlanned;
using test::fewestStackCut;
using test::StackCuts;
using test::stackWindow;
using test::StackWindow;

// The panels a window shows of a sectioned screen as a screen of their own, where they are one:
// the same columns of each section it reaches, every row of each, in sections of those columns
// stacked as before, no window. None where the window cuts a section's rows or leaves out the
// last section's columns alone.
std::optional<ScreenWall> shownPanelsAsAScreen(const ScreenWall &wall)
{
    const test::LoneScreenRuns lone(wall);
    const int64_t per = (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows;
    const int64_t step = wall.heightRows * lone.pxH + wall.canvasRowSpacingY;
    const StackWindow window = stackWindow(wall, per, step, lone.pxW);
    int64_t first = -1, end = -1, sections = 0;
    for (int64_t section = 0; section * per < wall.widthPanels; ++section) {
        const int64_t top = section * step;
        const int64_t bottom = top + wall.heightRows * lone.pxH;
        const bool meets = bottom > window.top && top < window.bottom;
        if (!meets)
            continue;
        if (top + lone.pxH <= window.top || bottom - lone.pxH >= window.bottom)
            return std::nullopt; // a row of it left out
        const int64_t columns = std::min(per, wall.widthPanels - section * per);
        int64_t f = -1, e = -1;
        for (int64_t j = 0; j < columns; ++j) {
            if (j * lone.pxW + lone.pxW > window.left && j * lone.pxW < window.right) {
                f = f < 0 ? j : f;
                e = j + 1;
            }
        }
        if (f < 0 || (first >= 0 && (f != first || e != end)))
            return std::nullopt;
        first = f;
        end = e;
        ++sections;
    }
    if (sections == 0)
        return std::nullopt;
    ScreenWall shown = wall;
    shown.id = QUuid::createUuid();
    shown.signalWiring.reset();
    shown.manualCanvasWidth.reset();
    shown.manualCanvasHeight.reset();
    shown.manualCanvasOffsetX = 0;
    shown.manualCanvasOffsetY = 0;
    shown.widthPanels = int(sections * (end - first));
    shown.canvasSplitRows = int(sections);
    return shown;
}

// Helios redundancy modes that give no chain a port.
bool withoutPorts(const ScreenWall &wall)
{
    return wall.processorType == ProcessorType::megapixelHelios && wall.redundancy
           && (wall.heliosRedundancyMode == HeliosRedundancyMode::none
               || wall.heliosRedundancyMode == HeliosRedundancyMode::dualHelios);
}

std::string describe(const ScreenWall &wall)
{
    return std::to_string(wall.widthPanels) + "x" + std::to_string(wall.heightRows) + " "
           + shortCode(wall.product).toStdString() + " " + std::to_string(panelPixelWidth(wall)) + "x"
           + std::to_string(panelPixelHeight(wall)) + " on " + shortName(wall.processorType).toStdString() + " in "
           + std::to_string(wall.canvasSplitRows) + " sections, spacing " + std::to_string(wall.canvasRowSpacingY)
           + (wall.portFormula == PortFormula::mostEfficient ? " most efficient" : " simplest")
           + (wall.redundancy ? " redundant" : "") + " direction " + std::to_string(storedValue(wall.wiringRoutingMode))
           + (wall.manualCanvasWidth || wall.manualCanvasHeight
                  ? " window " + std::to_string(wall.manualCanvasWidth.value_or(0)) + "x"
                                           + std::to_string(wall.manualCanvasHeight.value_or(0)) + " at "
                                           + std::to_string(wall.manualCanvasOffsetX) + ","
                                           + std::to_string(wall.manualCanvasOffsetY)
                                     : std::string());
}

bool saysNoFewer(const ScreenWall &wall)
{
    return processorWarnings(wall).value_or(QString()).contains(QStringLiteral("no fewer hold them"));
}

// A reason names the direction that takes fewer units wherever one does, and says "no fewer"
// only where neither another direction nor this test's own cut (`fewest`) takes fewer.
void expectEveryReasonTrue(const ScreenWall &wall, int64_t planned, std::optional<int64_t> fewest)
{
    const QString reason = processorWarnings(wall).value_or(QString());
    if (planned >= 2) {
        EXPECT_FALSE(reason.isEmpty()) << planned << " units without a reason";
    }
    std::optional<int64_t> otherWay;
    for (const WiringRoutingMode mode : allCases<WiringRoutingMode>()) {
        if (const int64_t units = planUnits(wall, mode)->units; units < planned && (!otherWay || units < *otherWay))
            otherWay = units;
    }
    if (otherWay) {
        EXPECT_TRUE(reason.contains(QStringLiteral("; ")) && reason.contains(QStringLiteral("routed ")))
            << "another direction takes " << *otherWay << ": " << reason.toStdString();
    }
    if (saysNoFewer(wall)) {
        EXPECT_FALSE(otherWay) << reason.toStdString();
        if (fewest) {
            EXPECT_LE(planned, *fewest) << "\"no fewer\" where " << *fewest << " hold them";
        }
    }
}

// A lone screen in 1 to 9 row sections, room between them now and then, on any processor, in
// `direction`; under a window of any size and offset where asked: cutting the stack or larger,
// into it, with a margin before it, or past it.
ScreenWall generatedSectioned(test::SeededGenerator &random, WiringRoutingMode direction, bool window)
{
    ScreenWall wall = test::generatedLoneScreen(random);
    wall.processorType = random.anyCase<ProcessorType>();
    if (wall.processorType == ProcessorType::megapixelHelios)
        wall.heliosRedundancyMode = random.anyCase<HeliosRedundancyMode>();
    wall.widthPanels = int(random.between(2, 48));
    wall.heightRows = int(random.between(1, 16));
    wall.canvasSplitRows = int(random.between(1, 9));
    wall.canvasRowSpacingY = random.chance(25) ? int(random.between(0, 400)) : 0;
    wall.wiringRoutingMode = direction;
    if (window && wall.canvasSplitRows >= 2) {
        const int64_t n = wall.canvasSplitRows;
        const int64_t stackWidth = (wall.widthPanels + n - 1) / n * panelPixelWidth(wall);
        const int64_t stackHeight = n * pixelHeight(wall) + (n - 1) * wall.canvasRowSpacingY;
        const int64_t sizeKind = random.between(0, 2);
        if (sizeKind != 2)
            wall.manualCanvasWidth = int(stackWidth * random.between(10, 130) / 100 + 1);
        if (sizeKind != 1)
            wall.manualCanvasHeight = int(stackHeight * random.between(10, 130) / 100 + 1);
        const auto offset = [&](int64_t extent) -> int {
            switch (random.between(0, 3)) {
            case 0: return 0;
            case 1: return int(random.between(1, extent / 2 + 1));
            case 2: return -int(random.between(1, extent / 3 + 1));
            default: return int(random.between(0, extent));
            }
        };
        wall.manualCanvasOffsetX = random.chance(60) ? 0 : offset(stackWidth);
        wall.manualCanvasOffsetY = offset(stackHeight);
    }
    return wall;
}

// Generated lone screens in row sections, under windows of every size and offset half the time,
// many wider than a unit's raster: the count is no more than this test's own cut of the stack the
// window shows, nor than those panels planned as a screen of their own; every reason is true; and
// Route All wires the units counted, each within its limits.
TEST(SectionedUnitSearchTest, GeneratedSectionedScreensTakeNoMoreThanCutsOfTheStackedCanvas)
{
    test::SeededGenerator random(0x5ec7a0);
    QTemporaryDir dir;
    const uint64_t shows = test::showCount(300);
    uint64_t searched = 0;
    uint64_t windowed = 0;
    for (uint64_t show = 0; show < shows; ++show) {
        ProjectStore store;
        store.newProject();
        const QUuid id = store.walls().front().id;
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        const bool window = random.chance(50);
        store.updateWall(id, [&](ScreenWall &wall) {
            const QUuid own = wall.id;
            wall = generatedSectioned(random, direction, window);
            wall.id = own;
        });
        const ScreenWall made = *store.findWall(id);
        SCOPED_TRACE("show " + std::to_string(show) + ": " + describe(made));
        if (!usesProcessorUnits(made) || withoutPorts(made) || !hasRoutablePanels(made))
            continue;
        const ScreenWall *const alone[] = {store.findWall(id)};
        const int64_t planned = unitPlan(alone).mainUnits;
        const bool sectioned = made.canvasSplitRows >= 2;
        const std::optional<int64_t> bands = sectioned ? fewestStackCut(made, StackCuts::bandsFirst) : std::nullopt;
        if (bands) {
            ++searched;
            windowed += made.manualCanvasWidth || made.manualCanvasHeight ? 1 : 0;
            EXPECT_LE(planned, *bands);
        }
        if (const std::optional<ScreenWall> own = sectioned ? shownPanelsAsAScreen(made) : std::nullopt) {
            EXPECT_LE(planned, planUnits(*own, direction)->units) << "the shown panels as a screen of their own";
        }
        expectEveryReasonTrue(made, planned, sectioned ? fewestStackCut(made, StackCuts::any) : std::nullopt);
        EXPECT_EQ(expectRoutedAsPlanned(store, id, direction), planned);
        test::expectOneReading(store, dir.filePath(QStringLiteral("show-%1.ledproject").arg(show)),
                               show % 8 == 0 ? test::Opened::alsoHere : test::Opened::none);
    }
    // Most screens have a row of a section that one unit holds, a good share under a window.
    EXPECT_GT(searched, shows / 3);
    EXPECT_GT(windowed, shows / 8);
}

// A lone screen in 2 to 4 row sections whose stack is wider than its processor's raster (up to
// three times), a few rows each, the last section sometimes short; under a window of any size
// and offset where asked.
ScreenWall generatedWideStack(test::SeededGenerator &random, WiringRoutingMode direction, bool window)
{
    ScreenWall wall = generatedSectioned(random, direction, false);
    wall.canvasSplitRows = int(random.between(2, 4));
    wall.heightRows = int(random.between(1, 4));
    const int64_t rasterColumns = std::max<int64_t>(maxCanvasWidth(wall.processorType) / panelPixelWidth(wall), 1);
    const int64_t per = std::min<int64_t>(random.between(rasterColumns + 1, 3 * rasterColumns), 160);
    wall.widthPanels = int(per * wall.canvasSplitRows - (random.chance(30) ? random.between(1, per - 1) : 0));
    if (window) {
        const int64_t n = wall.canvasSplitRows;
        const int64_t stackWidth = per * panelPixelWidth(wall);
        const int64_t stackHeight = n * pixelHeight(wall) + (n - 1) * wall.canvasRowSpacingY;
        wall.manualCanvasWidth = int(stackWidth * random.between(30, 120) / 100 + 1);
        if (random.chance(50))
            wall.manualCanvasHeight = int(stackHeight * random.between(40, 120) / 100 + 1);
        wall.manualCanvasOffsetX = random.chance(50) ? 0 : int(random.between(-stackWidth / 4, stackWidth / 2));
        wall.manualCanvasOffsetY = random.chance(50) ? 0 : int(random.between(-stackHeight / 4, stackHeight / 2));
    }
    return wall;
}

// Stacks of row sections wider than the raster, under windows or not: the count is no more than
// this test's own cut of the stack, whose bands of mixed widths take units across sections beside
// units of one section each; every "no fewer" is true; Route All wires the units counted.
TEST(SectionedUnitSearchTest, GeneratedStacksWiderThanTheRasterTakeNoMoreThanMixedCuts)
{
    test::SeededGenerator random(0x3a9d51);
    const uint64_t shows = test::showCount(160);
    uint64_t searched = 0;
    for (uint64_t show = 0; show < shows; ++show) {
        ProjectStore store;
        store.newProject();
        const QUuid id = store.walls().front().id;
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        const bool window = random.chance(40);
        store.updateWall(id, [&](ScreenWall &wall) {
            const QUuid own = wall.id;
            wall = generatedWideStack(random, direction, window);
            wall.id = own;
        });
        const ScreenWall made = *store.findWall(id);
        SCOPED_TRACE("show " + std::to_string(show) + ": " + describe(made));
        if (!usesProcessorUnits(made) || withoutPorts(made) || !hasRoutablePanels(made))
            continue;
        const ScreenWall *const alone[] = {store.findWall(id)};
        const int64_t planned = unitPlan(alone).mainUnits;
        const std::optional<int64_t> bands = fewestStackCut(made, StackCuts::bandsFirst);
        if (bands) {
            ++searched;
            EXPECT_LE(planned, *bands);
        }
        expectEveryReasonTrue(made, planned, fewestStackCut(made, StackCuts::any));
        if (show % 4 == 0) {
            EXPECT_EQ(expectRoutedAsPlanned(store, id, direction), planned);
        }
    }
    EXPECT_GT(searched, shows / 2);
}

// Stacks of row sections wider than the raster, always under a window of any size and offset, of
// products with panels of several shapes, on every processor, in every direction: wherever the
// reason says "no fewer hold them", no cut of this test's own (bands of columns cut down, or rows
// of units cut across) takes fewer than the count.
TEST(SectionedUnitSearchTest, GeneratedWideStacksUnderWindowsSayNoFewerOnlyWhereNoCutTakesFewer)
{
    test::SeededGenerator random(0x5ca1ab);
    const ProductType products[] = {ProductType::roeCarbon8, ProductType::lightkingRD39, ProductType::roeDiamond26,
                                    ProductType::roeBO2,     ProductType::carbon3,       ProductType::graphiteHalf};
    const uint64_t shows = test::showCount(60);
    uint64_t searched = 0;
    for (uint64_t show = 0; show < shows; ++show) {
        ScreenWall wall = generatedSectioned(random, random.anyCase<WiringRoutingMode>(), false);
        wall.product = products[random.between(0, int64_t(std::size(products)) - 1)];
        wall.canvasSplitRows = int(random.between(2, 4));
        wall.heightRows = int(random.between(1, 4));
        const int64_t rasterColumns = std::max<int64_t>(maxCanvasWidth(wall.processorType) / panelPixelWidth(wall), 1);
        const int64_t per = std::min<int64_t>(random.between(rasterColumns + 1, 2 * rasterColumns), 120);
        wall.widthPanels = int(per * wall.canvasSplitRows - (random.chance(30) ? random.between(1, per - 1) : 0));
        const int64_t n = wall.canvasSplitRows;
        const int64_t stackWidth = per * panelPixelWidth(wall);
        const int64_t stackHeight = n * pixelHeight(wall) + (n - 1) * wall.canvasRowSpacingY;
        wall.manualCanvasWidth = int(stackWidth * random.between(40, 120) / 100 + 1);
        if (random.chance(50))
            wall.manualCanvasHeight = int(stackHeight * random.between(40, 120) / 100 + 1);
        wall.manualCanvasOffsetX = random.chance(60) ? 0 : int(random.between(-stackWidth / 4, stackWidth / 2));
        wall.manualCanvasOffsetY = random.chance(50) ? 0 : int(random.between(-stackHeight / 4, stackHeight / 2));
        SCOPED_TRACE("show " + std::to_string(show) + ": " + describe(wall));
        if (!usesProcessorUnits(wall) || withoutPorts(wall) || !hasRoutablePanels(wall))
            continue;
        const ScreenWall *const alone[] = {&wall};
        const int64_t planned = unitPlan(alone).mainUnits;
        const std::optional<int64_t> fewest = fewestStackCut(wall, StackCuts::any);
        searched += fewest ? 1 : 0;
        expectEveryReasonTrue(wall, planned, fewest);
    }
    EXPECT_GT(searched, shows / 2);
}

// Stacks found by wider sweeps, where the fewest cut mixes bands the search weighs only when it
// keeps its tries for the bands that can win (X4: a narrow band of units across sections beside
// wide bands a unit a section), or where a Helios's copies for its backup processor ("Dual
// Helios") take half its ports. Each takes the units of the fewest cut, says "no fewer" only
// where true, and Route All wires them; the stack's own shape as a plain screen takes no more
// than the fewest block cut.
struct StackShape
{
    const char *name;
    ProductType product;
    int width, rows, sections;
    ProcessorType processor;
    PortFormula formula;
    Frequency frequency;
    BitDepth bitDepth;
    HeliosSwitchMode heliosSwitch;
    bool dualHelios;
    WiringRoutingMode direction;
    std::optional<int> windowWidth;
    int windowX, windowY;
    int64_t units;
};

void PrintTo(const StackShape &shape, std::ostream *out)
{
    *out << shape.name;
}

class FoundStacksTest : public ::testing::TestWithParam<StackShape>
{
};

ScreenWall stackOf(const StackShape &shape)
{
    ScreenWall wall;
    wall.product = shape.product;
    wall.widthPanels = shape.width;
    wall.heightRows = shape.rows;
    wall.canvasSplitRows = shape.sections;
    wall.processorType = shape.processor;
    wall.portFormula = shape.formula;
    wall.frequency = shape.frequency;
    wall.bitDepth = shape.bitDepth;
    wall.heliosSwitchMode = shape.heliosSwitch;
    wall.redundancy = false;
    wall.processorRedundancy = shape.dualHelios;
    wall.heliosRedundancyMode = shape.dualHelios ? HeliosRedundancyMode::dualHelios : HeliosRedundancyMode::none;
    wall.wiringRoutingMode = shape.direction;
    wall.manualCanvasWidth = shape.windowWidth;
    wall.manualCanvasOffsetX = shape.windowX;
    wall.manualCanvasOffsetY = shape.windowY;
    return wall;
}

TEST_P(FoundStacksTest, TakeTheFewestCutAndSayNoFewerOnlyWhereTrue)
{
    const StackShape shape = GetParam();
    ProjectStore store;
    store.newProject();
    const QUuid id = store.walls().front().id;
    store.updateWall(id, [&](ScreenWall &wall) {
        const QUuid own = wall.id;
        wall = stackOf(shape);
        wall.id = own;
    });
    const ScreenWall made = *store.findWall(id);
    const ScreenWall *const alone[] = {store.findWall(id)};
    const int64_t planned = unitPlan(alone).mainUnits;
    const std::optional<int64_t> fewest = fewestStackCut(made, StackCuts::bandsFirst);
    ASSERT_TRUE(fewest);
    EXPECT_EQ(*fewest, shape.units);
    EXPECT_EQ(planned, shape.units);
    expectEveryReasonTrue(made, planned, fewestStackCut(made, StackCuts::any));
    EXPECT_EQ(expectRoutedAsPlanned(store, id, shape.direction), shape.units);

    // The stack's shape as a plain screen: its columns of a section, every section's rows.
    ScreenWall plain = stackOf(shape);
    plain.canvasSplitRows = 1;
    plain.manualCanvasWidth.reset();
    plain.manualCanvasOffsetX = 0;
    plain.manualCanvasOffsetY = 0;
    plain.widthPanels = (shape.width + shape.sections - 1) / shape.sections;
    plain.heightRows = shape.rows * shape.sections;
    const std::optional<int64_t> block = test::fewestBlockCut(test::LoneScreenRuns(plain), plain.widthPanels, plain.heightRows);
    ASSERT_TRUE(block);
    const ScreenWall *const own[] = {&plain};
    const int64_t plainUnits = unitPlan(own).mainUnits;
    EXPECT_LE(plainUnits, *block) << "the stack's shape as a plain screen";
    if (saysNoFewer(plain)) {
        EXPECT_GE(plainUnits, *block) << processorWarnings(plain).value_or(QString()).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FoundStacksTest,
    ::testing::Values(
        // Graphite half 510 x 2 in four sections of 128 (the last 126), X4 row by row from the
        // bottom right: bands of 17, 34, 68 and 9 columns.
        StackShape{"gp-half-510x2-x4-four-sections", ProductType::graphiteHalf, 510, 2, 4, ProcessorType::colorlightX4,
                   PortFormula::simplest, Frequency::hz50, BitDepth::bit8ULL, HeliosSwitchMode::twoPointFiveGbE, false,
                   WiringRoutingMode::brRowMajor, std::nullopt, 0, 0, 15},
        // Black Onyx 582 x 4 in four sections of 146 (the last 144), X4 Most Efficient: bands of
        // 7, 15, 62 and 62 columns.
        StackShape{"bo-582x4-x4-four-sections", ProductType::blackOnyx, 582, 4, 4, ProcessorType::colorlightX4,
                   PortFormula::mostEfficient, Frequency::hz30, BitDepth::bit10, HeliosSwitchMode::oneGbE, false,
                   WiringRoutingMode::trRowMajor, std::nullopt, 0, 0, 19},
        // Diamond 2.6 84 x 3 in two sections, a 42 x 6 stack on Helios: one unit, two with the
        // copies of "Dual Helios" (42 chains, 40 ports).
        StackShape{"dm26-84x3-helios-two-sections", ProductType::roeDiamond26, 84, 3, 2, ProcessorType::megapixelHelios,
                   PortFormula::simplest, Frequency::hz240, BitDepth::bit10, HeliosSwitchMode::twoPointFiveGbE, false,
                   WiringRoutingMode::tlColMajor, std::nullopt, 0, 0, 1},
        StackShape{"dm26-84x3-helios-two-sections-dual", ProductType::roeDiamond26, 84, 3, 2,
                   ProcessorType::megapixelHelios, PortFormula::simplest, Frequency::hz240, BitDepth::bit10,
                   HeliosSwitchMode::twoPointFiveGbE, true, WiringRoutingMode::tlColMajor, std::nullopt, 0, 0, 2},
        // Diamond 2.6 272 x 3 in three sections of 91 on Helios: three bands, four with "Dual
        // Helios".
        StackShape{"dm26-272x3-helios-three-sections", ProductType::roeDiamond26, 272, 3, 3,
                   ProcessorType::megapixelHelios, PortFormula::simplest, Frequency::hz240, BitDepth::bit10,
                   HeliosSwitchMode::twoPointFiveGbE, false, WiringRoutingMode::tlColMajor, std::nullopt, 0, 0, 3},
        StackShape{"dm26-272x3-helios-three-sections-dual", ProductType::roeDiamond26, 272, 3, 3,
                   ProcessorType::megapixelHelios, PortFormula::simplest, Frequency::hz240, BitDepth::bit10,
                   HeliosSwitchMode::twoPointFiveGbE, true, WiringRoutingMode::tlColMajor, std::nullopt, 0, 0, 4},
        // RD1.9 192 x 4 in three sections of 64 on Helios, "Dual Helios", under a window 13,763
        // wide from y 818 (54 columns, the lower rows).
        StackShape{"rd19-192x4-helios-three-sections-window-dual", ProductType::lightkingRD19, 192, 4, 3,
                   ProcessorType::megapixelHelios, PortFormula::simplest, Frequency::hz60, BitDepth::bit10,
                   HeliosSwitchMode::oneGbE, true, WiringRoutingMode::trColMajor, 13763, 0, 818, 3}),
    [](const ::testing::TestParamInfo<StackShape> &info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// Diamond 2.6 17 x 11 on X4 in four sections, Most Efficient: three units each take the tail of
// one section and the head of the next (65 + 65 + 57 panels, four ports of up to 17 each), in
// every direction the Wiring tab routes in, as the same screen in fewer sections takes.
class SectionedFilesTest : public test::OpenedReproShow<>
{
};

TEST_F(SectionedFilesTest, FourRowSectionsOfDiamondTakeThreeX4InEveryDirection)
{
    open(QStringLiteral("x4-dm26-17x11-four-row-sections-most-efficient-4-units-3-do.ledproject"));
    const QUuid id = store.walls().front().id;
    for (const WiringRoutingMode direction : EnumCases<WiringRoutingMode>::values) {
        SCOPED_TRACE("direction " + std::to_string(storedValue(direction)));
        store.updateWall(id, [&](ScreenWall &wall) { wall.wiringRoutingMode = direction; });
        const ScreenWall *const alone[] = {store.findWall(id)};
        EXPECT_EQ(unitPlan(alone).mainUnits, 3);
        EXPECT_FALSE(saysNoFewer(*store.findWall(id)));
        EXPECT_EQ(expectRoutedAsPlanned(store, id, direction), 3);
        // Fewer sections take no fewer.
        for (int sections = 1; sections <= 3; ++sections) {
            ScreenWall fewer = *store.findWall(id);
            fewer.canvasSplitRows = sections;
            fewer.signalWiring.reset();
            const ScreenWall *const own[] = {&fewer};
            EXPECT_EQ(unitPlan(own).mainUnits, 3) << sections << " sections";
        }
    }
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    const ScreenWall *const reopened[] = {&store.walls().front()};
    EXPECT_EQ(unitPlan(reopened).mainUnits, 3);
    EXPECT_EQ(wiredProcessorCount(reopened), 3);
}

// Stacks wider than the raster that a hand cut drives on fewer units than even bands: Carbon 3
// 144 x 2 in four sections on MCTRL660 (stack columns 0-13 in units of three stack rows across
// sections, columns 14-35 a unit a section) and Diamond 3.9 108 x 5 in two sections on VX4S with
// redundancy (bands of six columns). The count meets the hand cut in every state, Route All
// wires it with no chain leaving its section, and the hand route stands unflagged beside it.
struct HandCutCase
{
    const char *file;
    const char *handRoute;
    int64_t units;
};

void PrintTo(const HandCutCase &c, std::ostream *out)
{
    *out << c.file;
}

class HandCutStacksTest : public test::OpenedReproShow<::testing::TestWithParam<HandCutCase>>
{
};

// The sections of the screen's columns that each chain reaches.
std::vector<std::set<int64_t>> chainSections(const ScreenWall &wall)
{
    std::vector<std::set<int64_t>> sections;
    const int64_t per = memberSectionColumns(wall);
    for (const SignalPortAssignment &a : wall.signalWiring->assignments) {
        std::set<int64_t> &reached = sections.emplace_back();
        for (const PanelCoord &panel : a.panelChain)
            reached.insert(panel.col / per);
    }
    return sections;
}

TEST_P(HandCutStacksTest, TakeTheHandCutsUnitsWithNoChainAcrossSections)
{
    const HandCutCase c = GetParam();
    checkOpenedRoutedAndReopened(QString::fromLatin1(c.file), [&](const char *state) {
        SCOPED_TRACE(state);
        const ScreenWall &wall = store.walls().front();
        const ScreenWall *const alone[] = {&wall};
        EXPECT_EQ(unitPlan(alone).mainUnits, c.units);
        EXPECT_EQ(store.pooledProcessorCount(), c.units);
        EXPECT_EQ(processorsNeeded(wall), c.units);
        if (saysNoFewer(wall)) {
            EXPECT_LE(c.units, fewestStackCut(wall, StackCuts::any).value_or(c.units));
        }
        if (!wall.signalWiring)
            return;
        EXPECT_EQ(wiredProcessorCount(alone), c.units);
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(alone));
        EXPECT_FALSE(signalWiringOverrunsUnits(alone));
        for (const std::set<int64_t> &reached : chainSections(wall))
            EXPECT_EQ(reached.size(), 1u) << "a chain crosses from one section into another";
    });
    // The hand route of those units stands as it is: every panel on a port, no unit over its
    // limits, the same count.
    open(QString::fromLatin1(c.handRoute));
    const ScreenWall *const hand[] = {&store.walls().front()};
    EXPECT_TRUE(unitWiringStands(hand));
    EXPECT_EQ(wiredProcessorCount(hand), c.units);
    EXPECT_EQ(unitPlan(hand).mainUnits, c.units);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HandCutStacksTest,
    ::testing::Values(HandCutCase{"sections-mctrl660-carbon3-144x2-four-row-sections-8-units-7-do.ledproject",
                                  "sections-mctrl660-carbon3-144x2-hand-route-7-units.ledproject", 7},
                      HandCutCase{"sections-vx4s-dm39-108x5-two-row-sections-10-units-9-do.ledproject",
                                  "sections-vx4s-dm39-108x5-hand-route-9-units.ledproject", 9}));

// Carbon 8 427 x 4 in four sections of 107 on S8, 99 px between them, under a 7,704 x 2,554
// window from y -479 (three sections and the last one's first row): a hand route drives it on
// five units (two across the first section and the second's first row, three across the rest),
// rows of units each cut across at columns of their own, which the planner's cuts of the stack do
// not reach. The reason gives the count the plan, the pool and the gear list read, and says "no
// fewer hold them" only where this test's own cut finds no fewer; the hand route stands unflagged.
TEST_F(SectionedFilesTest, AStackAHandRouteDrivesOnFewerUnitsIsNotSaidToTakeNoFewer)
{
    const QString s8 = QStringLiteral("Brompton Tessera S8 Processor");
    const auto expectOneCountAndATrueReason = [&](const char *state) {
        SCOPED_TRACE(state);
        ASSERT_EQ(store.walls().size(), 1u);
        const ScreenWall &wall = store.walls().front();
        const ScreenWall *const alone[] = {&wall};
        const int64_t units = unitPlan(alone).mainUnits;
        EXPECT_EQ(fewestStackCut(wall, StackCuts::any), 5);
        // No more than the planner's cuts of bands took before.
        EXPECT_LE(units, 6);
        EXPECT_EQ(store.pooledProcessorCount(), units);
        EXPECT_EQ(processorsNeeded(wall), units);
        EXPECT_EQ(test::gearCount(store, s8), units);
        const QString reason = processorWarnings(wall).value_or(QString());
        EXPECT_TRUE(units < 2 || reason.contains(QStringLiteral("take %1 units").arg(units))) << reason.toStdString();
        if (units > 5) {
            EXPECT_FALSE(reason.contains(QStringLiteral("no fewer"))) << reason.toStdString();
        }
    };
    checkOpenedRoutedAndReopened(QStringLiteral("s8-carbon8-427x4-four-sections-gap99-window-6-units-5-do.ledproject"),
                                 expectOneCountAndATrueReason);

    open(QStringLiteral("s8-carbon8-427x4-four-sections-hand-route-5-units-stands-pages-still-6.ledproject"));
    expectOneCountAndATrueReason("hand route");
    const ScreenWall *const hand[] = {&store.walls().front()};
    EXPECT_TRUE(unitWiringStands(hand));
    EXPECT_FALSE(signalWiringOverrunsUnits(hand));
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(hand));
    EXPECT_EQ(wiredProcessorCount(hand), 5);
}

// BO2 100 x 1 in two sections on MCTRL4K, the stack cut across into bands: each unit's chains
// stay within one section's part (its ports are mostly free), so no cable runs from column 93
// back to column 49; the count and every figure read the same before and after routing.
TEST_F(SectionedFilesTest, BandsAcrossSectionsKeepEachChainInItsSection)
{
    open(QStringLiteral("sections-bo2-100x1-two-sections-chain-jumps-section-mctrl4k.ledproject"));
    const QUuid id = store.walls().front().id;
    const ScreenWall *const before[] = {store.findWall(id)};
    const int64_t units = unitPlan(before).mainUnits;
    EXPECT_EQ(expectRoutedAsPlanned(store, id, store.findWall(id)->wiringRoutingMode), units);
    const ScreenWall &wall = *store.findWall(id);
    ASSERT_TRUE(wall.signalWiring);
    for (const std::set<int64_t> &reached : chainSections(wall))
        EXPECT_EQ(reached.size(), 1u) << "a chain crosses from one section into another";
}

// Graphite 2 x 4 in three bands of rows under a window over rows 2-4: the two bands the window
// shows stand side by side within one M2's raster, pixels and ports, as without the window.
TEST_F(SectionedFilesTest, BandsUnderAWindowThatOneUnitDrivesTakeOneM2)
{
    checkOpenedRoutedAndReopened(
        QStringLiteral("m2-graphite-2x4-three-bands-window-384x1152-at-0-384-2-units-1-does.ledproject"),
        [&](const char *state) {
            SCOPED_TRACE(state);
            const ScreenWall &wall = store.walls().front();
            const ScreenWall *const alone[] = {&wall};
            EXPECT_EQ(unitPlan(alone).mainUnits, 1);
            EXPECT_EQ(store.pooledProcessorCount(), 1);
            if (!wall.signalWiring)
                return;
            EXPECT_EQ(wiredProcessorCount(alone), 1);
            EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(alone));
            EXPECT_FALSE(signalWiringOverrunsUnits(alone));
            for (const auto &[unit, held] : test::reachByUnit(alone, 1))
                EXPECT_TRUE(held.withinRaster(wall.processorType)) << "unit " << unit;
        });
}

} // namespace
} // namespace vm
