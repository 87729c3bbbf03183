// Lone screens whose units were once counted too many because no unit took the chains of bands
// of rows stacked within its canvas, nor were bands cut from the bottom: opened through the
// store, each reads the fewest units on every page, and "Route All" wires exactly those units,
// each within its canvas, pixels and ports.

#include <gtest/gtest.h>

#include "support/OpenedReproShow.h"
#include "support/TestSupport.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>

namespace vm {
namespace {

struct StackedShow
{
    const char *file;
    const char *screen;
    int64_t units;
};

class StackedBandUnitFilesTest : public test::OpenedReproShow<::testing::TestWithParam<StackedShow>>
{
protected:
    std::optional<ProcessorGroupRef> entry(const char *screen) const
    {
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (!ref.walls.empty() && ref.walls.front()->name == QLatin1String(screen))
                return ref;
        }
        return std::nullopt;
    }
};

TEST_P(StackedBandUnitFilesTest, OrdersTheFewestUnitsAndTheRouteWiresThem)
{
    const StackedShow &show = GetParam();
    open(QString::fromLatin1(show.file));
    std::optional<ProcessorGroupRef> ref = entry(show.screen);
    ASSERT_TRUE(ref);
    EXPECT_EQ(routingUnitCount(ref->members()), show.units);

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    ref = entry(show.screen);
    ASSERT_TRUE(ref);
    const GroupMembers members = ref->members();
    const ScreenWall &wall = *members.front();
    EXPECT_EQ(unitPlan(members).total(), show.units);
    ASSERT_TRUE(wall.signalWiring);

    // The route wires the units the pages order, every panel once, each unit within its
    // canvas across and down, its pixels and its ports.
    struct Unit
    {
        int64_t left = INT64_MAX, top = INT64_MAX, right = 0, bottom = 0, pixels = 0;
        std::set<XDPortID> ports;
    };
    std::map<int64_t, Unit> units;
    std::set<PanelCoord> panels;
    for (const SignalPortAssignment &a : wall.signalWiring->assignments) {
        Unit &unit = units[a.portID.processorIndex];
        unit.ports.insert(a.portID);
        for (const PanelCoord &panel : a.panelChain) {
            // A backup port carries the same panels again.
            if (!panels.insert(panel).second)
                continue;
            const int64_t x = panel.col * panelPixelWidth(wall);
            const int64_t top = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
            const int64_t bottom = displayRowBottom(wall, panel.row, panel.col);
            unit.left = std::min(unit.left, x);
            unit.right = std::max(unit.right, x + panelPixelWidth(wall));
            unit.top = std::min(unit.top, top);
            unit.bottom = std::max(unit.bottom, bottom);
            unit.pixels += panelPixelWidth(wall) * (bottom - top);
        }
    }
    EXPECT_EQ(int64_t(units.size()), show.units);
    EXPECT_EQ(panels.size(), routablePanels(wall).size());
    for (const auto &[index, unit] : units) {
        EXPECT_LE(unit.right - unit.left, maxCanvasWidth(wall.processorType)) << "unit " << index;
        EXPECT_LE(unit.bottom - unit.top, maxCanvasHeight(wall.processorType)) << "unit " << index;
        EXPECT_LE(unit.pixels, pixelCapacityPerUnit(wall.processorType)) << "unit " << index;
        EXPECT_LE(int64_t(unit.ports.size()), portsPerUnit(wall.processorType)) << "unit " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shows, StackedBandUnitFilesTest,
    ::testing::Values(
        // 10 chains of 2 columns x 4 rows and 4 of 5 columns x the last 2 rows on one unit.
        StackedShow{"floor-rd28-20x6-MCTRL4K-stacked-bands-2-units-1-does.ledproject", "Floor", 1},
        StackedShow{"bands-MCTRL4K-2-where-1-and-X16-24x24-3-where-2.ledproject", "Floor Full Rows", 1},
        // Two full-height halves, each 12 chains of 21 rows and 2 of the last 3 rows.
        StackedShow{"bands-MCTRL4K-2-where-1-and-X16-24x24-3-where-2.ledproject", "BP2 on X16", 2},
        // Rows 4-12 one chain a column, 2 columns a unit (9); rows 0-3 4 columns a unit (5).
        StackedShow{"graphite-17x13-lh-X4-redundant-16-units-14-do.ledproject", "Screen", 14}));

} // namespace
} // namespace vm
