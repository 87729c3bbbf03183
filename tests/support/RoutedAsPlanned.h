#pragma once
// "Route All" held to the plan it routes: the count, the units' rasters, pixels and ports.

#include "support/CombinedGroup.h"
#include "support/RouteHoldsItsPanels.h"
#include "support/ShowFigures.h"
#include "support/UnitPixels.h"
#include "support/UnitRaster.h"

#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <map>

namespace vm::test {

// "Route All" in `direction` on the entry led by `id`: the count it had before and the pages'
// figures as before; where any panel can be routed, every unit wired (a backup for each with
// processor redundancy) and driving panels within its raster and its pixels (a panel larger than
// a unit's pixels alone excepted), every panel on a port and no cell the screens lack, no port or
// unit over its budget.
// Answers the count.
inline int64_t expectRoutedAsPlanned(ProjectStore &store, const QUuid &id, WiringRoutingMode direction)
{
    const int64_t before = unitPlan(entryOf(store, id).members()).mainUnits;
    const ShowFigures unrouted = showFigures(store);
    routeAllScreens(store, direction);
    const ProcessorGroupRef entry = entryOf(store, id);
    const GroupMembers members = entry.members();
    const ScreenWall &first = *members.front();
    const int64_t units = unitPlan(members).mainUnits;
    EXPECT_EQ(units, before);
    EXPECT_TRUE(showFigures(store) == unrouted);
    if (std::none_of(members.begin(), members.end(), [](const ScreenWall *wall) { return hasRoutablePanels(*wall); }))
        return units;
    EXPECT_EQ(wiredProcessorCount(members), units * (first.processorRedundancy ? 2 : 1));
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
    EXPECT_FALSE(signalWiringOverrunsUnits(members));
    expectRouteHoldsEachPanelOnce(members, units);
    const std::map<int64_t, UnitReach> reach = reachByUnit(members, units);
    EXPECT_EQ(int64_t(reach.size()), units) << "a unit drives no panel";
    for (const auto &[unit, held] : reach)
        EXPECT_TRUE(held.withinRaster(first.processorType)) << "unit " << unit;
    for (const auto &[unit, pixels] : pixelsByUnit(members, units))
        EXPECT_LE(pixels, std::max(pixelCapacityPerUnit(first.processorType),
                                   int64_t(panelPixelWidth(first)) * panelPixelHeight(first)))
            << "unit " << unit;
    return units;
}

} // namespace vm::test
