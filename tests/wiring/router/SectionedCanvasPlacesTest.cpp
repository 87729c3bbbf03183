// Generated lone screens in row sections or bands of rows of any count, whether it divides the
// screen or not (a width or height changed under the split), with or without a manual window, on
// every processor and routing direction, routed with Route All through the store: every panel a
// unit drives stands in exactly one part of the canvas (the one the remap, the templates, the
// per-processor files and the zones place it by), at the place its unit is planned for, inside
// the canvas; each unit's panels stay within its raster; and the units read the same before and
// after routing.

#include "support/SeededGenerator.h"
#include "support/UnitRaster.h"

#include "model/CanvasLayout.h"
#include "model/CustomProduct.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/plan/UnitPlanner.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace vm {
namespace {

using Generator = test::SeededGenerator;

void generateScreen(Generator &gen, ScreenWall &wall)
{
    if (gen.chance(40)) {
        wall.product = ProductType::custom;
        CustomProduct spec;
        spec.pixelsWide = gen.between(64, 400);
        spec.pixelsTall = gen.between(64, 400);
        wall.customSpec = spec;
    } else {
        ProductType product = gen.anyCase<ProductType>();
        while (product == ProductType::projector || product == ProductType::custom)
            product = gen.anyCase<ProductType>();
        wall.product = product;
    }
    ProcessorType processor = gen.anyCase<ProcessorType>();
    while (processor == ProcessorType::bromptonSQ200)
        processor = gen.anyCase<ProcessorType>();
    wall.processorType = processor;
    wall.portFormula = gen.anyCase<PortFormula>();
    // A Helios takes signal redundancy only with its own modes; the others with or without.
    wall.redundancy = processor != ProcessorType::megapixelHelios && gen.chance(30);
    if (processor == ProcessorType::megapixelHelios)
        wall.heliosRedundancyMode = HeliosRedundancyMode::none;
    wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
    wall.widthPanels = gen.between(2, 36);
    wall.heightRows = gen.between(1, 12);
    wall.firstRowHalf = gen.chance(10);
    wall.lastRowHalf = gen.chance(10);
    if (gen.chance(50)) {
        wall.canvasSplitRows = gen.between(2, 5);
        wall.canvasRowSpacingY = gen.chance(50) ? 0 : gen.between(1, 200);
    } else {
        wall.canvasSplitCols = gen.between(2, 5);
        wall.canvasColSpacingX = gen.chance(50) ? 0 : gen.between(1, 200);
    }
    if (gen.chance(30)) {
        if (gen.chance(70))
            wall.manualCanvasWidth = pixelWidth(wall) * gen.between(30, 120) / 100 + 1;
        if (gen.chance(70))
            wall.manualCanvasHeight = pixelHeight(wall) * gen.between(30, 120) / 100 + 1;
        wall.manualCanvasOffsetX = gen.between(0, pixelWidth(wall) / 2);
        wall.manualCanvasOffsetY = gen.between(0, pixelHeight(wall) / 2);
    }
}

std::string describe(const ScreenWall &wall)
{
    std::ostringstream out;
    out << storedText(wall.product).toStdString() << ' ' << wall.widthPanels << " x " << wall.heightRows << " on "
        << storedText(wall.processorType).toStdString() << ", direction " << int(wall.wiringRoutingMode) << ", sections "
        << wall.canvasSplitRows << " gap " << wall.canvasRowSpacingY << ", bands " << wall.canvasSplitCols << " gap "
        << wall.canvasColSpacingX << ", window " << wall.manualCanvasWidth.value_or(-1) << " x "
        << wall.manualCanvasHeight.value_or(-1) << " at " << wall.manualCanvasOffsetX << ", " << wall.manualCanvasOffsetY;
    return out.str();
}

TEST(SectionedCanvasPlaces, EveryDrivenPanelStandsInOnePartWhereItsUnitTakesIt)
{
    const uint64_t shows = test::showCount(400);
    int64_t uneven = 0;
    for (uint64_t seed = 1; seed <= shows; ++seed) {
        Generator gen(seed * 7919);
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) { generateScreen(gen, wall); });
        const ScreenWall before = *store.findWall(id);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + describe(before));
        if (before.widthPanels % std::max<int64_t>(before.canvasSplitRows, 1) != 0
            || before.heightRows % std::max<int64_t>(before.canvasSplitCols, 1) != 0)
            ++uneven;
        const ScreenWall *const beforeAlone[] = {&before};
        const int64_t unitsBefore = unitPlan(beforeAlone).mainUnits;

        routeAllScreens(store, before.wiringRoutingMode);
        const ScreenWall &wall = *store.findWall(id);
        const ScreenWall *const alone[] = {&wall};
        EXPECT_EQ(unitPlan(alone).mainUnits, unitsBefore);
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(wall));
        ASSERT_TRUE(wall.signalWiring.has_value());

        const std::vector<CanvasPart> parts = canvasParts(wall);
        const int64_t pxW = panelPixelWidth(wall);
        std::optional<std::pair<int64_t, int64_t>> canvasShift;
        for (const SignalPortAssignment &a : wall.signalWiring->assignments) {
            for (const PanelCoord &panel : a.panelChain) {
                const int64_t top = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
                const PixelRect cell{panel.col * pxW, top, pxW, displayRowBottom(wall, panel.row, panel.col) - top};
                if (cell.isEmpty())
                    continue; // a tile row of no height
                // A window over bands cuts the screen; one over row sections cuts their stack:
                // the parts' sources are what each shows of the screen.
                const test::CanvasBox planned = test::panelOnCanvas(alone, wall, panel);
                int64_t holding = 0;
                for (const CanvasPart &part : parts) {
                    const PixelRect driven = cell.intersected(part.source);
                    if (driven.isEmpty())
                        continue;
                    ++holding;
                    const int64_t dx = part.target.x - part.source.x;
                    const int64_t dy = part.target.y - part.source.y;
                    // Where the units are planned up to one shift of the whole canvas (bands
                    // under a taller window stand on its bottom edge).
                    const std::pair<int64_t, int64_t> shift{planned.left - (cell.x + dx), planned.top - (cell.y + dy)};
                    if (!canvasShift)
                        canvasShift = shift;
                    EXPECT_EQ(shift, *canvasShift) << "panel " << panel.col << "/" << panel.row;
                    EXPECT_GE(driven.x + dx, 0);
                    EXPECT_GE(driven.y + dy, 0);
                    EXPECT_LE(driven.right() + dx, canvasWidth(wall));
                    EXPECT_LE(driven.bottom() + dy, canvasHeight(wall));
                }
                EXPECT_EQ(holding, 1) << "panel " << panel.col << "/" << panel.row << " driven, in " << holding
                                      << " parts";
            }
        }
        for (const auto &[unit, reach] : test::reachByUnit(alone, unitsBefore))
            EXPECT_TRUE(reach.withinRaster(wall.processorType)) << "unit " << unit;
        if (HasFailure())
            return;
    }
    // The counts that leave panels over are what this is about.
    EXPECT_GT(uneven, int64_t(shows / 4));
}

} // namespace
} // namespace vm
