// Shows whose processor units were once counted too many, opened through the store as the crew
// opens them: each screen or group plans the fewest units that drive its panels, and reads them
// on every page after "Route All"; every unit the route uses carries panels and no more pixels than it drives. A
// stored wiring with a port over its pixel budget or a unit over its pixels is flagged and stands
// for no figure until the screens are routed again.

#include <gtest/gtest.h>

#include "support/OpenedReproShow.h"
#include "support/UnitPixels.h"
#include "support/TestSupport.h"

#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/SignalInfrastructure.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <map>
#include <optional>
#include <set>

namespace vm {
namespace {

struct PackedShow
{
    const char *file;
    // The screen (or a group's first screen) by name; empty: the first entry of the show.
    const char *screen;
    int64_t units; // processor units read on every page, backups included
};

class OpenedShow : public test::OpenedReproShow<>
{
protected:
    std::optional<ProcessorGroupRef> entry(const char *screen) const
    {
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (ref.walls.empty())
                continue;
            if (QLatin1String(screen).isEmpty() || ref.walls.front()->name == QLatin1String(screen))
                return ref;
        }
        return std::nullopt;
    }
};

class ProcessorUnitPackingFilesTest : public OpenedShow, public ::testing::WithParamInterface<PackedShow>
{
};

TEST_P(ProcessorUnitPackingFilesTest, ReadsTheFewestUnitsBeforeAndAfterRouteAll)
{
    const PackedShow &show = GetParam();
    open(QString::fromLatin1(show.file));
    std::optional<ProcessorGroupRef> ref = entry(show.screen);
    ASSERT_TRUE(ref);
    // The file's own wiring may be an earlier version's: the plan the route will realise.
    const int64_t copies = ref->walls.front()->processorRedundancy ? 2 : 1;
    EXPECT_EQ(routingUnitCount(ref->members()) * copies, show.units);

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    ref = entry(show.screen);
    ASSERT_TRUE(ref);
    const GroupMembers members = ref->members();
    EXPECT_EQ(unitPlan(members).total(), show.units);
    ASSERT_TRUE(wiredProcessorCount(members));

    // Every main unit carries panels, none more pixels than it drives.
    const ScreenWall &first = *members.front();
    const int64_t mainUnits = routingUnitCount(members);
    const std::map<int64_t, int64_t> pixels = test::pixelsByUnit(members, mainUnits);
    EXPECT_EQ(int64_t(pixels.size()), mainUnits);
    for (const auto &[unit, driven] : pixels)
        EXPECT_LE(driven, pixelCapacityPerUnit(first.processorType)) << "unit " << unit;
}

INSTANTIATE_TEST_SUITE_P(
    Shows, ProcessorUnitPackingFilesTest,
    ::testing::Values(PackedShow{"plain-pair-rd19-6x4-M2-unit-over-capacity.ledproject", "", 3},
                      PackedShow{"plain-pair-gp-10x2-apart-SX40-idle-units.ledproject", "", 2},
                      PackedShow{"one-picture-dm39-30x4-plus-one-panel-M2-16-units.ledproject", "", 2},
                      PackedShow{"tall-bo2-8x14-on-SX40-and-rd19-5x9-on-M2B-5-units-3-do.ledproject", "Tall RD19 5x9", 3},
                      PackedShow{"tall-bo2-8x14-on-SX40-and-rd19-5x9-on-M2B-5-units-3-do.ledproject", "Tall BO2 8x14", 2},
                      PackedShow{"rd19-5x5-on-M2B-3-units-2-do.ledproject", "", 2},
                      PackedShow{"dm26-17x7-X4-rowbyrow-3-units-2-do.ledproject", "", 2},
                      // Two main units and their two backups.
                      PackedShow{"bp2-7x9-S8-redundant-3-units-2-do.ledproject", "", 4}));

// The festival's upstage wall, 30 x 8 Black Onyx 2 on two SX40s with redundancy, two columns a
// port: parted 16 + 14 its units take 15 chains, where 15 + 15 take 16.
TEST_F(OpenedShow, TwoPackingsOfTheSameUnitsTakeTheOneWithFewerChains)
{
    open(QStringLiteral("festival-main-stage.ledproject"));
    std::optional<ProcessorGroupRef> ref = entry("Upstage Wall");
    ASSERT_TRUE(ref);
    EXPECT_EQ(unitPlan(ref->members()).total(), 2);
    EXPECT_EQ(plannedSignalPorts(ref->members()), 30.0);

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    ref = entry("Upstage Wall");
    ASSERT_TRUE(ref);
    EXPECT_EQ(wiredPortDemand(ref->members()), 30.0);
    EXPECT_EQ(unitPlan(ref->members()).total(), 2);
}

// Stored wirings from before ports and units were packed to their limits: the Graphite screen
// wired a whole row to a port, over the port's pixels; the RD1.9 pair on two M2 units of
// 1,572,864 px each, over the unit's 1,300,000. The wiring is flagged on the card and the sidebar
// and stands for no figure until Route All mends it.
struct OverrunShow
{
    const char *file;
    QString text;
    double ports;
    int64_t units;
};

class WiringOverrunFilesTest : public OpenedShow, public ::testing::WithParamInterface<OverrunShow>
{
};

TEST_P(WiringOverrunFilesTest, StandsForNoFigureUntilRoutedAgain)
{
    const OverrunShow &show = GetParam();
    open(QString::fromLatin1(show.file));
    std::optional<ProcessorGroupRef> ref = entry("");
    ASSERT_TRUE(ref);
    const ScreenWall &screen = *ref->walls.front();
    EXPECT_TRUE(signalWiringOverrunsUnits(ref->members()));
    EXPECT_FALSE(wiredPortDemand(ref->members()));
    EXPECT_FALSE(wiredProcessorCount(ref->members()));
    EXPECT_FALSE(distributionBoxCount(ref->members()));
    EXPECT_EQ(signalWiringWarning(ref->members()).text, show.text);
    const SignalInfrastructureCard card = signalInfrastructureCard(screen, store.walls());
    ASSERT_FALSE(card.cells.empty());
    EXPECT_EQ(card.cells.front().warningNote, show.text);
    const int64_t units = unitPlan(ref->members()).total();
    const int64_t boxes = plannedDistributionUnits(ref->members());
    const double ports = plannedSignalPorts(ref->members());
    EXPECT_EQ(ports, show.ports);
    EXPECT_EQ(units, show.units);

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    ref = entry("");
    ASSERT_TRUE(ref);
    EXPECT_FALSE(signalWiringOverrunsUnits(ref->members()));
    EXPECT_TRUE(signalWiringWarning(ref->members()).text.isEmpty());
    EXPECT_EQ(wiredPortDemand(ref->members()), ports);
    EXPECT_EQ(unitPlan(ref->members()).total(), units);
    EXPECT_EQ(plannedDistributionUnits(ref->members()), boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, WiringOverrunFilesTest,
    ::testing::Values(OverrunShow{"graphite-10x5-halfrow-rowbyrow-SX40.ledproject", portsOverrunText(), 10.0, 1},
                      OverrunShow{"plain-pair-rd19-6x4-M2-unit-over-capacity.ledproject", QStringLiteral("a unit drives more than its pixels: route again"), 10.0, 3}));

} // namespace
} // namespace vm
