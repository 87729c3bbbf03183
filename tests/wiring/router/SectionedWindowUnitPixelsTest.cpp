// Row sections under a manual window, of panels each more than half a unit's pixels: a fresh
// Route All keeps every unit within its pixels, so its own route is never flagged.

#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/ScreenBuilder.h"
#include "support/UnitPixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

namespace vm {
namespace {

// 382 x 4,066 px custom panels (1,553,212 px) on a Colorlight X4 of 2,621,440 px: two panels are
// 3,106,424 px, so every unit drives one panel. 20 x 8 in two row sections under a 5,730 x 25,046
// window, signal redundancy off. Two panels of a column stand within the 8,192-px raster height,
// yet no unit may hold them both.
TEST(SectionedWindowUnitPixels, RouteAllKeepsEveryUnitWithinItsPixels)
{
    const ScreenWall made = test::makeScreen(20, 8)
                                .withCustomPanels(382, 4066)
                                .withProcessor(ProcessorType::colorlightX4)
                                .withRedundancy(false)
                                .with([](ScreenWall &w) {
                                    w.canvasSplitRows = 2;
                                    w.manualCanvasWidth = 5730;
                                    w.manualCanvasHeight = 25046;
                                });
    ProjectStore store;
    store.setWalls({made});
    const QUuid id = made.id;
    const ScreenWall before = *store.wall(id);
    const int64_t shown = int64_t(routablePanels(before).size());
    ASSERT_GT(shown, 1);
    EXPECT_EQ(processorsNeeded(before), shown) << "one unit a panel";

    routeAllScreens(store, before.wiringRoutingMode);
    const ScreenWall wall = *store.wall(id);
    ASSERT_TRUE(wall.signalWiring);
    const ScreenWall *const members[] = {&wall};
    EXPECT_FALSE(signalWiringOverrunsUnits(members)) << wiringOverrunText(members).toStdString();
    const int64_t capacity = pixelCapacityPerUnit(wall.processorType);
    for (const auto &[unit, pixels] : test::pixelsByUnit(members, routingUnitCount(members)))
        EXPECT_LE(pixels, capacity) << "unit " << unit + 1;
    EXPECT_EQ(processorsNeeded(wall), shown);
}

} // namespace
} // namespace vm
