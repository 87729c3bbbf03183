// A stored signal route on more units than the plan takes: one the router made (or a file of
// unknown origin) is routed again as the file opens, so every page counts the units a crew will
// cable; one made by hand stands, its mark kept through save and open, flagged on units the plan
// has not while the pages read the plan.

#include "support/HandMadeWiring.h"
#include "support/OpenedReproShow.h"
#include "support/ScreenBuilder.h"

#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringScope.h"

#include <gtest/gtest.h>

#include <set>

namespace vm {
namespace {

struct SurplusShow
{
    const char *file;
    int64_t storedUnits;  // main units the file's own route drives
    int64_t plannedUnits; // main units the plan takes
};

void PrintTo(const SurplusShow &show, std::ostream *os)
{
    *os << show.file;
}

class StoredRouteUnitsTest : public test::OpenedReproShow<::testing::TestWithParam<SurplusShow>>
{
protected:
    // The show's one entry with panels, held while its members are read.
    ProcessorGroupRef entry;
    GroupMembers members()
    {
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (!ref.walls.empty() && usesProcessorUnits(*ref.walls.front())) {
                entry = ref;
                return entry.members();
            }
        }
        ADD_FAILURE() << "no screen with units";
        return {};
    }

    int64_t copies() { return members().front()->processorRedundancy ? 2 : 1; }

    const SignalWiringData &stored()
    {
        const ScreenWall &first = *members().front();
        EXPECT_TRUE(first.signalWiring);
        static const SignalWiringData none;
        return first.signalWiring ? *first.signalWiring : none;
    }

    void expectUnits(int64_t units)
    {
        const int64_t n = copies();
        const GroupMembers group = members();
        EXPECT_EQ(unitPlan(group).mainUnits, units);
        EXPECT_EQ(wiredProcessorCount(group), units * n);
        EXPECT_EQ(store.pooledProcessorCount(), units * n);
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(group));
    }

    // The hand route stands on its own units, which the pages name as units the plan has not,
    // reading the plan's units and ports in its place.
    void expectFlaggedOnItsUnits(int64_t storedUnits, int64_t plannedUnits)
    {
        const int64_t n = copies();
        const GroupMembers group = members();
        std::set<int64_t> units;
        for (const SignalPortAssignment &a : stored().assignments)
            units.insert(a.portID.processorIndex);
        EXPECT_EQ(int64_t(units.size()), storedUnits * n);
        EXPECT_TRUE(signalWiringOverrunsUnits(group));
        EXPECT_TRUE(wiringOverrunText(group).endsWith(QStringLiteral(", a unit the plan has not: route again")))
            << wiringOverrunText(group).toStdString();
        EXPECT_EQ(wiredProcessorCount(group), std::nullopt);
        EXPECT_EQ(unitPlan(group).mainUnits, plannedUnits);
        EXPECT_EQ(store.pooledProcessorCount(), plannedUnits * n);
        EXPECT_EQ(plannedSignalPorts(group), portsNeeded(group));
    }

    void saveAndOpen()
    {
        const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
        ASSERT_TRUE(store.saveProject(saved));
        ASSERT_TRUE(store.openProject(saved));
    }
};

TEST_P(StoredRouteUnitsTest, TheRoutersRouteOnMoreUnitsThanThePlanIsRoutedAgainAsItOpens)
{
    const SurplusShow show = GetParam();
    checkOpenedRoutedAndReopened(QString::fromLatin1(show.file), [&](const char *stage) {
        SCOPED_TRACE(stage);
        expectUnits(show.plannedUnits);
        EXPECT_FALSE(stored().handMade);
    });
}

TEST_P(StoredRouteUnitsTest, ARouteMadeByHandStandsOnItsUnitsUntilRoutedAgain)
{
    const SurplusShow show = GetParam();
    const QString byHand = dir.filePath(QStringLiteral("by-hand.ledproject"));
    ASSERT_TRUE(store.openProject(test::handMadeCopy(QString::fromLatin1(show.file), byHand)));
    expectFlaggedOnItsUnits(show.storedUnits, show.plannedUnits);
    EXPECT_TRUE(stored().handMade);
    // The mark is written with the wiring: saved and opened, the same units.
    saveAndOpen();
    expectFlaggedOnItsUnits(show.storedUnits, show.plannedUnits);
    EXPECT_TRUE(stored().handMade);

    // Route All makes it the router's again.
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    expectUnits(show.plannedUnits);
    EXPECT_FALSE(stored().handMade);
    saveAndOpen();
    expectUnits(show.plannedUnits);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, StoredRouteUnitsTest,
    ::testing::Values(
        // Graphite 10 x 6 in two bands on SX40, routed when each band took a unit of its own.
        SurplusShow{"bands-graphite-10x6-SX40-2-bands-redundancy-off-routed-2-SX40-1-does.ledproject", 2, 1},
        // Graphite 27 x 10 in two bands on VX4S, routed with each band's leftovers apart.
        SurplusShow{"graphite-27x10-VX4S-two-bands-leftovers-apart-30-where-28.ledproject", 30, 28},
        // A one-picture group of BP2V2 on MCTRL660 Pro, routed with its members apart.
        SurplusShow{"one-picture-bp2v2-78x10-MCTRL660Pro-24-units-20-do.ledproject", 24, 20},
        // A one-picture group of Diamond 3.9 on M2, routed on 16 units where the plan takes 2.
        SurplusShow{"one-picture-dm39-30x4-plus-one-panel-M2-16-units.ledproject", 16, 2}));

// The Wiring tab's hand steps: one that changes the chains makes the wiring the user's, one that
// changes nothing leaves it whoever's it was.
TEST(HandMadeSignalWiringTest, AHandStepThatChangesTheChainsMarksTheWiring)
{
    ScreenWall wall = test::makeScreen(4, 2).withCustomPanels(200, 100).withProcessor(ProcessorType::bromptonSX40);
    wall.redundancy = false;
    const std::vector<const ScreenWall *> walls{&wall};
    const XDPortID a1{0, XDSection::a, 1};
    const PanelCoord first{0, 0, wall.id};
    wall.signalWiring = SignalWiringData{{{a1, {first}}}};

    // A click moving a panel onto the port.
    EXPECT_TRUE(clickSignalPanel(wall, walls, a1, PanelCoord{1, 0, wall.id}, false).handMade);
    // A click refused at the port's limit changes nothing.
    ScreenWall tiny = wall;
    tiny.customSpec->pixelsWide = 4000;
    tiny.customSpec->pixelsTall = 4000;
    const std::vector<const ScreenWall *> tinyWalls{&tiny};
    std::optional<HandRoutingRefusal> refused;
    const SignalWiringData kept = clickSignalPanel(tiny, tinyWalls, a1, PanelCoord{1, 0, wall.id}, false, &refused);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(kept.handMade);

    // "Route" of a selection.
    const auto route = routeSelectionSignal(wall, walls, {PanelCoord{2, 0, wall.id}, PanelCoord{2, 1, wall.id}}, a1, false);
    ASSERT_TRUE(route);
    EXPECT_TRUE(route->wiring.handMade);

    // Taking panels off: only panels on a chain change it.
    ScreenWall off = wall;
    removePanelsFromWiring(off, WiringMode::signal, {PanelCoord{3, 1, wall.id}});
    EXPECT_FALSE(off.signalWiring->handMade);
    removePanelsFromWiring(off, WiringMode::signal, {first});
    EXPECT_TRUE(off.signalWiring->handMade);
}

} // namespace
} // namespace vm
