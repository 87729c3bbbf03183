// A manual window over row sections stands over their stack, the picture the processor takes:
// each section where the stacked canvas puts it, moved by the window's offsets, the window
// cutting only what falls outside it. Every panel the window holds is driven, by units within
// their raster, pixels and ports, and the count reads the same before and after Route All and
// in the show opened again. The panels the window holds are counted here from the stack's own
// geometry, apart from the program's window tests.

#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/UnitPixels.h"
#include "support/UnitRaster.h"
#include "support/WindowPastTheRaster.h"

#include "model/CanvasLayout.h"
#include "model/CustomProduct.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

namespace vm {
namespace {

// The stack's panels a window holds in part or whole, worked out from the sections' places:
// section k holds columns k × per onwards, its column j at x = j × pxW and its rows from
// y = k × (screen height + gap); the window from its offsets, a size not set running to the
// stack's edge.
int64_t panelsTheWindowHolds(const ScreenWall &wall)
{
    const int64_t pxW = panelPixelWidth(wall);
    const int64_t pxH = panelPixelHeight(wall);
    const int64_t n = wall.canvasSplitRows;
    const int64_t per = (wall.widthPanels + n - 1) / n;
    const int64_t height = wall.heightRows * pxH;
    const int64_t stackWidth = per * pxW;
    const int64_t stackHeight = n * height + (n - 1) * wall.canvasRowSpacingY;
    const int64_t left = wall.manualCanvasOffsetX;
    const int64_t top = wall.manualCanvasOffsetY;
    const int64_t right = left + wall.manualCanvasWidth.value_or(std::max<int64_t>(stackWidth - left, 0));
    const int64_t bottom = top + wall.manualCanvasHeight.value_or(std::max<int64_t>(stackHeight - top, 0));
    int64_t held = 0;
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        const int64_t section = c / per;
        const int64_t x = (c - section * per) * pxW;
        if (x + pxW <= left || x >= right)
            continue;
        for (int64_t r = 0; r < wall.heightRows; ++r) {
            const int64_t y = section * (height + wall.canvasRowSpacingY) + r * pxH;
            held += y + pxH > top && y < bottom ? 1 : 0;
        }
    }
    return held;
}

void expectEveryHeldPanelDrivenWithinItsUnits(const ScreenWall &wall, const char *step)
{
    SCOPED_TRACE(step);
    const ScreenWall *const alone[] = {&wall};
    EXPECT_EQ(routableRows(wall).panels, panelsTheWindowHolds(wall));
    ASSERT_TRUE(wall.signalWiring.has_value());
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(wall));
    EXPECT_FALSE(signalWiringOverrunsUnits(alone)) << wiringOverrunText(alone).toStdString();
    const int64_t units = unitPlan(alone).mainUnits;
    for (const auto &[unit, reach] : test::reachByUnit(alone, units))
        EXPECT_TRUE(reach.withinRaster(wall.processorType)) << "unit " << unit + 1;
    for (const auto &[unit, pixels] : test::pixelsByUnit(alone, routingUnitCount(alone)))
        EXPECT_LE(pixels, pixelCapacityPerUnit(wall.processorType)) << "unit " << unit + 1;
}

struct ReproFigure
{
    const char *file;
    int64_t units;
    int64_t panels;
};

class SectionStackWindowRepro : public test::OpenedReproShow<::testing::TestWithParam<ReproFigure>>
{};

TEST_P(SectionStackWindowRepro, EveryPanelTheWindowHoldsIsDriven)
{
    const ReproFigure &figure = GetParam();
    checkOpenedRoutedAndReopened(QString::fromLatin1(figure.file), [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(store.walls().size(), 1u);
        const ScreenWall &wall = store.walls().front();
        const ScreenWall *const alone[] = {&wall};
        EXPECT_EQ(unitPlan(alone).mainUnits, figure.units);
        EXPECT_EQ(routableRows(wall).panels, figure.panels);
        EXPECT_EQ(panelsTheWindowHolds(wall), figure.panels);
        if (std::string(step) != "opened")
            expectEveryHeldPanelDrivenWithinItsUnits(wall, step);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Files, SectionStackWindowRepro,
    ::testing::Values(
        // Black Onyx 2 40 x 5 in 2 sections of 3,520 x 880, stacked 3,520 x 1,760 inside the
        // media server's 3,840 x 2,160 at (0, 0): all 200 panels, 6,195,200 px on one SX40.
        ReproFigure{"sections-sx40-bo2-40x5-two-row-sections-uhd-window-3840x2160-90-of-200-panels-no-port.ledproject",
                    1, 200},
        // Black Onyx 2 30 x 4 in 2 sections of 2,640 x 704, stacked 2,640 x 1,408 in UHD.
        ReproFigure{"sections-mctrl4k-bo2-30x4-2-row-sections-uhd-window-32-panels-no-port.ledproject", 1, 120},
        // Diamond 3.9 256 x 2 in 16 sections of 2,048 x 256, stacked 2,048 x 4,096 inside the
        // 20,000 x 9,000 window at (32, 16), which cuts only the stack's first 32 px across
        // and 16 px down: every panel held, as without the window. 512 panels of 16,384 px are
        // 8,388,608 px, 12.8 ports of 655,360 px, 25.6 with signal redundancy: 7 X4 of 4 ports
        // (4 would hold the pixels, not the ports).
        ReproFigure{"sections-dm39-256x2-X4-16-row-sections-window-20000x9000-units-5.8s.ledproject", 7, 512},
        // Graphite 16 x 4 in 2 sections of 1,536 x 1,536 under 2,304 x 1,536 at (384, 0): the
        // window holds the stack's top section from its third column, 6 columns of 4 rows.
        ReproFigure{"window-row-sections-graphite-16x4-remap-drops-section-2.ledproject", 1, 24}),
    [](const ::testing::TestParamInfo<ReproFigure> &info) { return "file" + std::to_string(info.index); });

// Row sections the window shows in part, and a stack wider than a unit's raster: a unit takes
// the shown panels of several sections where they fit it, as the whole stack is cut, never one
// set of units a section. Each figure read as opened, after Route All and reopened, with every
// panel the window holds driven within its unit; the reason says "no fewer" only where no other
// direction takes fewer.
struct StackedFigure
{
    const char *name;
    const char *file;
    // The processor and the window the file is read under, where not its own.
    std::optional<ProcessorType> processor;
    std::optional<int64_t> width, height;
    int64_t units;
    int64_t panels;
};

class StackShownInPart : public test::OpenedReproShow<::testing::TestWithParam<StackedFigure>>
{};

TEST_P(StackShownInPart, TakesTheFewestUnitsOfTheStackItShows)
{
    const StackedFigure &figure = GetParam();
    checkEditedRoutedAndReopened(
        QString::fromLatin1(figure.file),
        [&] {
            const QUuid id = store.walls().front().id;
            store.updateWall(id, [&](ScreenWall &wall) {
                if (figure.processor)
                    wall.processorType = *figure.processor;
                if (figure.width)
                    wall.manualCanvasWidth = int(*figure.width);
                if (figure.height)
                    wall.manualCanvasHeight = int(*figure.height);
            });
        },
        "opened", [&](const char *step) {
            SCOPED_TRACE(step);
            ASSERT_EQ(store.walls().size(), 1u);
            const ScreenWall &wall = store.walls().front();
            const ScreenWall *const alone[] = {&wall};
            EXPECT_EQ(unitPlan(alone).mainUnits, figure.units);
            EXPECT_EQ(store.pooledProcessorCount(), figure.units);
            EXPECT_EQ(routableRows(wall).panels, figure.panels);
            const QString reason = processorWarnings(wall).value_or(QString());
            EXPECT_FALSE(reason.contains(QStringLiteral("no fewer"))) << reason.toStdString();
            if (std::string(step) != "opened")
                expectEveryHeldPanelDrivenWithinItsUnits(wall, step);
        });
}

INSTANTIATE_TEST_SUITE_P(
    Files, StackShownInPart,
    ::testing::Values(
        // Black Onyx 2 72 x 1 in 6 sections of 12 under 1,920 x 1,080: 11 columns of each, 66
        // panels in a 1,936 x 1,056 box, 2,044,416 px, 6 runs of 11 on 16-panel ports: 1 MCTRL4K.
        // (It once read 6, a unit each section.)
        StackedFigure{"hd", "mctrl4k-bo2-72x1-six-row-sections-hd-window-1920x1080-6-units-1-does.ledproject",
                      std::nullopt, std::nullopt, std::nullopt, 1, 66},
        // Wider than a section: every panel, as without the window.
        StackedFigure{"wider", "mctrl4k-bo2-72x1-six-row-sections-hd-window-1920x1080-6-units-1-does.ledproject",
                      std::nullopt, 2113, std::nullopt, 1, 72},
        // 2,112 x 880: five sections whole, the sixth hidden (once 5).
        StackedFigure{"fiveSections", "mctrl4k-bo2-72x1-six-row-sections-hd-window-1920x1080-6-units-1-does.ledproject",
                      std::nullopt, 2112, 880, 1, 60},
        // The same window on an SX40 and an S8, within 4,096 x 2,160 (once 6 each), and on a VX4S,
        // whose 4 ports take the 6 runs on 2 (once 6).
        StackedFigure{"sx40", "mctrl4k-bo2-72x1-six-row-sections-hd-window-1920x1080-6-units-1-does.ledproject",
                      ProcessorType::bromptonSX40, std::nullopt, std::nullopt, 1, 66},
        StackedFigure{"s8", "mctrl4k-bo2-72x1-six-row-sections-hd-window-1920x1080-6-units-1-does.ledproject",
                      ProcessorType::bromptonS8, std::nullopt, std::nullopt, 1, 66},
        StackedFigure{"vx4s", "mctrl4k-bo2-72x1-six-row-sections-hd-window-1920x1080-6-units-1-does.ledproject",
                      ProcessorType::novaVX4S, std::nullopt, std::nullopt, 2, 66},
        // Black Onyx 2 144 x 2 in 3 sections of 8,448 px, past the SQ200's 8,192: the stack cut
        // across, each unit the same columns of all three (once 6, the even cut of each section).
        StackedFigure{"sq200", "sq200-bo2-144x2-three-row-sections-6-units-2-do.ledproject", std::nullopt,
                      std::nullopt, std::nullopt, 2, 288}),
    [](const ::testing::TestParamInfo<StackedFigure> &info) { return std::string(info.param.name); });

// Each section stands in the window where the stack puts it, less the window's offsets, and
// shows what falls inside the window.
TEST(SectionStackWindow, EachSectionStandsWhereTheStackPutsItLessTheOffsets)
{
    ScreenWall wall;
    wall.product = ProductType::roeBO2;
    wall.processorType = ProcessorType::bromptonSX40;
    wall.widthPanels = 40;
    wall.heightRows = 5;
    wall.canvasSplitRows = 2;
    wall.manualCanvasWidth = 3840;
    wall.manualCanvasHeight = 2160;
    ASSERT_EQ(panelPixelWidth(wall), 176);
    struct Case
    {
        int64_t x, y;
        std::vector<CanvasPart> parts;
    };
    const Case cases[] = {
        {0, 0, {{0, {0, 0, 3520, 880}, {0, 0, 3520, 880}}, {1, {3520, 0, 3520, 880}, {0, 880, 3520, 880}}}},
        // Offsets move the stack up and left; the window cuts what falls before them.
        {100, 500, {{0, {100, 500, 3420, 380}, {0, 0, 3420, 380}}, {1, {3620, 0, 3420, 880}, {0, 380, 3420, 880}}}},
        // Past the first section: the second alone, from the window's top.
        {0, 1000, {{1, {3520, 120, 3520, 760}, {0, 0, 3520, 760}}}},
        // A window's left and top margins: the stack stands inside them.
        {-160, -200, {{0, {0, 0, 3520, 880}, {160, 200, 3520, 880}}, {1, {3520, 0, 3520, 880}, {160, 1080, 3520, 880}}}},
    };
    for (const Case &c : cases) {
        wall.manualCanvasOffsetX = int(c.x);
        wall.manualCanvasOffsetY = int(c.y);
        SCOPED_TRACE("offset " + std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(canvasWidth(wall), 3840);
        EXPECT_EQ(canvasHeight(wall), 2160);
        EXPECT_EQ(canvasParts(wall), c.parts);
    }
}

// Generated lone screens in row sections under windows of every size and offset kind, on every
// processor with a raster and every routing direction: every panel the window holds is driven,
// within its unit's raster, pixels and ports, and every figure reads the same routed, on a fresh
// thread and opened again.
TEST(SectionStackWindow, GeneratedWindowsDriveEveryPanelTheyHold)
{
    test::clearSettings();
    const uint64_t shows = test::showCount(60);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int64_t cutting = 0;
    for (uint64_t seed = 1; seed <= shows; ++seed) {
        test::SeededGenerator gen(seed * 104729);
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.newProject();
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            if (gen.chance(30)) {
                wall.product = ProductType::custom;
                CustomProduct spec;
                spec.pixelsWide = int(gen.between(64, 600));
                spec.pixelsTall = int(gen.between(64, 600));
                wall.customSpec = spec;
            } else {
                ProductType product = gen.anyCase<ProductType>();
                while (product == ProductType::projector || product == ProductType::custom)
                    product = gen.anyCase<ProductType>();
                wall.product = product;
            }
            wall.processorType = test::kRasterProcessors[gen.between(0, std::size(test::kRasterProcessors) - 1)];
            wall.redundancy = wall.processorType != ProcessorType::megapixelHelios && gen.chance(40);
            if (wall.processorType == ProcessorType::megapixelHelios)
                wall.heliosRedundancyMode = HeliosRedundancyMode::none;
            wall.portFormula = gen.anyCase<PortFormula>();
            wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
            wall.widthPanels = int(gen.between(2, 40));
            wall.heightRows = int(gen.between(1, 8));
            wall.canvasSplitRows = int(gen.between(2, std::min<int64_t>(wall.widthPanels, 6)));
            wall.canvasRowSpacingY = gen.chance(60) ? 0 : int(gen.between(1, 300));
            const int64_t n = wall.canvasSplitRows;
            const int64_t stackWidth = (wall.widthPanels + n - 1) / n * panelPixelWidth(wall);
            const int64_t stackHeight = n * pixelHeight(wall) + (n - 1) * wall.canvasRowSpacingY;
            // Smaller or larger than the stack, on one axis or both.
            const int64_t sizeKind = gen.between(0, 2);
            if (sizeKind != 2)
                wall.manualCanvasWidth = stackWidth * gen.between(20, 160) / 100 + 1;
            if (sizeKind != 1)
                wall.manualCanvasHeight = stackHeight * gen.between(20, 160) / 100 + 1;
            // No offset, into the stack, a margin before it, or past it.
            const auto offset = [&](int64_t extent) -> int {
                switch (gen.between(0, 3)) {
                case 0: return 0;
                case 1: return int(gen.between(1, extent / 2 + 1));
                case 2: return -int(gen.between(1, extent / 3 + 1));
                default: return int(extent + gen.between(0, 200));
                }
            };
            wall.manualCanvasOffsetX = gen.chance(70) ? 0 : offset(stackWidth);
            wall.manualCanvasOffsetY = offset(stackHeight);
        });
        const ScreenWall before = *store.findWall(id);
        std::ostringstream trace;
        trace << "seed " << seed << ": " << storedText(before.product).toStdString() << ' ' << before.widthPanels << " x "
              << before.heightRows << " on " << storedText(before.processorType).toStdString() << " in "
              << before.canvasSplitRows << " sections gap " << before.canvasRowSpacingY << ", window "
              << before.manualCanvasWidth.value_or(-1) << " x " << before.manualCanvasHeight.value_or(-1) << " at "
              << before.manualCanvasOffsetX << ", " << before.manualCanvasOffsetY;
        SCOPED_TRACE(trace.str());
        const int64_t held = panelsTheWindowHolds(before);
        EXPECT_EQ(routableRows(before).panels, held);
        cutting += held > 0 && held < panelCount(before) ? 1 : 0;
        const ScreenWall *const beforeAlone[] = {&before};
        const int64_t unitsBefore = unitPlan(beforeAlone).mainUnits;

        routeAllScreens(store, before.wiringRoutingMode);
        const ScreenWall &wall = *store.findWall(id);
        const ScreenWall *const alone[] = {&wall};
        EXPECT_EQ(unitPlan(alone).mainUnits, unitsBefore);
        if (held > 0)
            expectEveryHeldPanelDrivenWithinItsUnits(wall, "routed");
        test::expectOneReading(store, dir.filePath(QStringLiteral("show%1.ledproject").arg(seed)),
                               seed % 4 == 0 ? test::Opened::alsoHere : test::Opened::onAFreshThread);
        if (HasFailure())
            return;
    }
    // Windows that hold some of the stack and leave some out are what the sweep is about.
    EXPECT_GT(cutting, int64_t(shows / 4));
}

} // namespace
} // namespace vm
