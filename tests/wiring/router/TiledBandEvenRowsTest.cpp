// A tiled screen's bands of columns are cut down into units. Tiles and half cells change only
// the cells at a band's ends; the rows between are whole panels a panel apart, and a unit there
// takes as many of them as every other unit there does: the cut found once for those rows is the
// cut of each. Over generated Graphite screens (every kind of tile at every corner, half rows,
// every processor with a raster limit, every direction, redundancy on and off, both formulas)
// that plan is the plan of a search unit by unit, and the route wires the count the pages order,
// every unit within its raster, pixels and ports, every panel on a port.
//
// (Each unit of such a band was once searched on its own: a count took up to 1.7 s of the
// window's thread on every width or height edit of a few hundred units' screen.)

#include <gtest/gtest.h>

#include "support/CombinedGroup.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/UnitRaster.h"
#include "support/WindowPastTheRaster.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/SpecialFixturePruning.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "model/plan/PortRuns.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vm {
namespace {

std::string describe(const ScreenWall &wall)
{
    std::string tiles;
    for (const CornerPosition corner : wall.cornerTiles)
        tiles += " corner " + std::to_string(int(corner));
    for (const TrianglePosition corner : wall.triangleTiles)
        tiles += " triangle " + std::to_string(int(corner));
    for (const BigTrianglePosition corner : wall.bigTriangleTiles)
        tiles += " big " + std::to_string(int(corner));
    return std::to_string(wall.widthPanels) + "x" + std::to_string(wall.heightRows) + " on "
           + shortName(wall.processorType).toStdString() + " direction "
           + std::to_string(int(wall.wiringRoutingMode)) + (wall.redundancy ? " redundant" : "")
           + (wall.portFormula == PortFormula::simplest ? " simplest" : " most efficient")
           + (wall.firstRowHalf ? " first half" : "") + (wall.lastRowHalf ? " last half" : "") + tiles;
}

TEST(TiledBandEvenRowsTest, GeneratedTiledScreensCutAsUnitByUnitAndRouteThePlan)
{
    test::SeededGenerator random(0x7e5b0a);
    const uint64_t shows = test::showCount(160);
    uint64_t tallBands = 0;
    for (uint64_t show = 0; show < shows; ++show) {
        ProjectStore store;
        const QUuid id = store.addWall();
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.product = ProductType::graphite;
            wall.processorType = test::kRasterProcessors[random.between(0, std::size(test::kRasterProcessors) - 1)];
            const int64_t across = maxCanvasWidth(wall.processorType) / panelPixelWidth(wall);
            const int64_t down = maxCanvasHeight(wall.processorType) / panelPixelHeight(wall);
            wall.widthPanels = int(random.between(1, std::min<int64_t>(2 * across + 2, 36)));
            // Bands several units tall, that their even rows hold several units.
            wall.heightRows = int(random.between(1, std::min<int64_t>(5 * down + 4, 64)));
            wall.redundancy = random.chance(50);
            wall.portFormula = random.chance(50) ? PortFormula::simplest : PortFormula::mostEfficient;
            wall.wiringRoutingMode = direction;
            wall.firstRowHalf = random.chance(20);
            wall.lastRowHalf = random.chance(20) && (wall.heightRows > 1 || !wall.firstRowHalf);
            // The tiles as taps on the editor's grids place them: one kind a corner, none where a
            // cell is locked.
            for (const CornerPosition corner : {CornerPosition::tl, CornerPosition::tr, CornerPosition::bl, CornerPosition::br}) {
                const int64_t kind = random.between(0, 3);
                if (kind >= int64_t(kFixtureKinds.size()) || tileCellDisabled(wall, kFixtureKinds[size_t(kind)], corner))
                    continue;
                for (const WallEdit &edit : toggleTile(wall, kFixtureKinds[size_t(kind)], corner, false))
                    edit(wall);
            }
        });
        const ScreenWall made = *store.findWall(id);
        SCOPED_TRACE("show " + std::to_string(show) + ": " + describe(made));

        // The plan of bands of columns, as the planner finds it and as a search unit by unit does.
        const std::optional<RunPlan> found = columnBandRunPlan(made, direction, kMaxTiledBandUnits);
        const std::optional<RunPlan> searched = columnBandRunPlan(made, direction, kMaxTiledBandUnits, true);
        ASSERT_EQ(found.has_value(), searched.has_value());
        if (found) {
            EXPECT_EQ(found->units, searched->units);
            EXPECT_EQ(found->columnRowCuts, searched->columnRowCuts);
            EXPECT_TRUE(*found == *searched);
            const auto tallest = std::max_element(found->columnRowCuts.begin(), found->columnRowCuts.end(),
                                                  [](const auto &a, const auto &b) { return a.size() < b.size(); });
            tallBands += tallest != found->columnRowCuts.end() && tallest->size() >= 3 ? 1 : 0;
        }

        // Routed: the count the pages read before, on units that each drive panels within the
        // raster, every panel on a port, no unit or port over its pixels.
        const int64_t units = unitPlan(test::entryOf(store, id).members()).mainUnits;
        const test::ShowFigures unrouted = test::showFigures(store);
        routeAllScreens(store, direction);
        const ProcessorGroupRef entry = test::entryOf(store, id);
        const GroupMembers members = entry.members();
        EXPECT_EQ(unitPlan(members).mainUnits, units);
        EXPECT_TRUE(test::showFigures(store) == unrouted);
        if (!hasRoutablePanels(made))
            continue;
        EXPECT_EQ(wiredProcessorCount(members), units);
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
        EXPECT_FALSE(signalWiringOverrunsUnits(members));
        const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(members, units);
        EXPECT_EQ(int64_t(reach.size()), units) << "a unit drives no panel";
        for (const auto &[unit, held] : reach)
            EXPECT_TRUE(held.withinRaster(made.processorType)) << "unit " << unit;
    }
    // Most shows have bands of four units or more, whose middle units the even cut gives.
    EXPECT_GT(tallBands, shows / 3);
}

} // namespace
} // namespace vm
