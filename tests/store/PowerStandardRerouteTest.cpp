// A change of the power standard that applies to a wired screen re-routes its power in the
// store, whatever view is shown: the project's standard for screens without their own, a
// screen's own standard for that screen. Other screens keep their wiring untouched.

#include "TotalsTestSupport.h"

#include "support/PowerLayout.h"
#include "wiring/router/PowerCircuitLimits.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::makeScreen;
using test::powerLayout;

class PowerStandardRerouteTest : public test::ClearedSettings, public ::testing::Test
{
protected:
    test::StoreKeepingWiring store;

    const ScreenWall &wall(const QUuid &id) const { return *store.findWall(id); }

    // The circuits of the screen's wiring above the limit that applies to it now.
    std::vector<OverLimitCircuit> overLimit(const QUuid &id) const
    {
        const ScreenWall &w = wall(id);
        return circuitsOverLimit(w, {&w}, store.powerStandard());
    }

    // The wiring a fresh route of the screen under the standard gives.
    static std::optional<test::PowerLayout> routedUnder(const ScreenWall &w, PowerStandard standard)
    {
        return powerLayout(WiringAutoRouter::autoRoutePower({w}, false, wattFactor(w), routeChainLimit(w, standard)));
    }
};

// "ROE Graphite" panels draw 320 W: a column of six is 1920 W, so a 12 × 6 screen takes 12
// circuits on a US circuit, 6 on EU16 and 4 of 5760 W on EU32. Every pair of standards, routed
// under one, switched to the other and back, for the project's standard and for the screen's
// own: no stored circuit is ever above the limit, and the wiring is the one routed afresh.
TEST_F(PowerStandardRerouteTest, EveryChangeOfStandardLeavesNoCircuitAboveItsLimit)
{
    const auto standards = EnumCases<PowerStandard>::values;
    for (const bool screenOwn : {false, true}) {
        for (const PowerStandard from : standards) {
            for (const PowerStandard to : standards) {
                if (from == to)
                    continue;
                const std::string label = std::string(screenOwn ? "screen " : "project ") +
                                          storedText(from).toStdString() + " -> " + storedText(to).toStdString();
                store.setPowerStandard(from);
                const ScreenWall screen = makeScreen(ProductType::graphite, 12, 6);
                store.setWalls({screen});
                routeAllScreens(store, WiringRoutingMode::brColMajor);
                ASSERT_EQ(powerLayout(wall(screen.id).powerWiring), routedUnder(screen, from)) << label;

                const auto change = [&](PowerStandard standard) {
                    if (screenOwn)
                        store.updateWall(screen.id, [standard](ScreenWall &w) { w.screenPowerStandard = standard; });
                    else
                        store.setPowerStandard(standard);
                };
                change(to);
                EXPECT_TRUE(overLimit(screen.id).empty()) << label;
                EXPECT_EQ(powerLayout(wall(screen.id).powerWiring), routedUnder(screen, to)) << label;
                change(from);
                EXPECT_TRUE(overLimit(screen.id).empty()) << label << " and back";
                EXPECT_EQ(powerLayout(wall(screen.id).powerWiring), routedUnder(screen, from)) << label << " and back";
            }
        }
    }
}

// The re-route reaches only the screens the change applies to: a screen with its own standard
// keeps its wiring, ids included, when the project's changes; a change to a standard with the
// same circuit watts routes nothing; a group is routed as a whole into its first screen with
// panels, and a wiring given by hand is replaced, at the watt factor of the wired screen.
TEST_F(PowerStandardRerouteTest, OnlyTheScreensTheStandardAppliesToAreRerouted)
{
    store.setPowerStandard(PowerStandard::euroHeavy);
    const QUuid group = QUuid::createUuid();
    const ScreenWall lone = makeScreen(ProductType::graphite, 12, 6);
    const ScreenWall own = makeScreen(ProductType::graphite, 6, 6).with([](ScreenWall &w) {
        w.screenPowerStandard = PowerStandard::euroLight;
    });
    const ScreenWall empty = makeScreen(ProductType::graphite, 0, 6).inGroup(group);
    const ScreenWall left = makeScreen(ProductType::graphite, 4, 6).inGroup(group).with([](ScreenWall &w) {
        w.powerWattFormula = PowerWattFormula::atBrightness;
        w.brightnessPercent = 50;
    });
    const ScreenWall right = makeScreen(ProductType::graphite, 4, 6).inGroup(group).with([](ScreenWall &w) {
        w.groupPanelCol = 4 * 192;
    });
    const ScreenWall unwired = makeScreen(ProductType::graphite, 6, 6);
    store.setWalls({lone, own, empty, left, right, unwired});
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    store.updateWall(unwired.id, [](ScreenWall &w) { w.powerWiring = std::nullopt; });
    const ScreenWall ownBefore = wall(own.id);
    const ScreenWall loneBefore = wall(lone.id);
    ASSERT_TRUE(ownBefore.powerWiring && loneBefore.powerWiring && wall(left.id).powerWiring);

    // Same circuit watts (EU32 and EU32_1P): nothing is written.
    store.setPowerStandard(PowerStandard::euroHeavy1P);
    EXPECT_EQ(wall(lone.id), loneBefore);
    EXPECT_EQ(wall(own.id), ownBefore);

    store.setPowerStandard(PowerStandard::usa);
    EXPECT_EQ(wall(own.id), ownBefore); // its own standard still applies
    EXPECT_EQ(powerLayout(wall(lone.id).powerWiring), routedUnder(lone, PowerStandard::usa));
    EXPECT_FALSE(wall(unwired.id).powerWiring); // nothing to re-route
    EXPECT_FALSE(wall(empty.id).powerWiring);
    const std::vector<ScreenWall> groupList = {wall(left.id), wall(right.id)};
    EXPECT_EQ(powerLayout(wall(left.id).powerWiring),
              powerLayout(WiringAutoRouter::autoRoutePower(groupList, false, 0.5, routeChainLimit(groupList.front(), PowerStandard::usa))));
    EXPECT_TRUE(circuitsOverLimit(wall(left.id), {&groupList[0], &groupList[1]}, store.powerStandard()).empty());

    // A screen's own standard: only that screen, and a hand-made over-limit circuit goes with it.
    ScreenWall handMade = wall(lone.id);
    handMade.powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain = test::columnPanels(lone, 0, 12);
    store.updateWall(lone.id, [&](ScreenWall &w) { w.powerWiring = handMade.powerWiring; });
    ASSERT_EQ(overLimit(lone.id).size(), 1u);
    const ScreenWall leftBefore = wall(left.id);
    store.updateWall(lone.id, [](ScreenWall &w) { w.screenPowerStandard = PowerStandard::euroLight; });
    EXPECT_TRUE(overLimit(lone.id).empty());
    EXPECT_EQ(powerLayout(wall(lone.id).powerWiring), routedUnder(lone, PowerStandard::euroLight));
    EXPECT_EQ(wall(left.id), leftBefore);
    EXPECT_EQ(wall(own.id), ownBefore);
}

// Without a change of standard nothing is re-routed: a circuit made by hand above the limit
// stays as it was made, to be flagged where it is shown.
TEST_F(PowerStandardRerouteTest, OtherEditsKeepAHandMadeCircuit)
{
    store.setPowerStandard(PowerStandard::usa);
    const ScreenWall screen = makeScreen(ProductType::graphite, 4, 6);
    store.setWalls({screen});
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    store.updateWall(screen.id, [&](ScreenWall &w) {
        w.powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain = test::columnPanels(screen, 0, 2);
    });
    const std::optional<test::PowerLayout> handMade = powerLayout(wall(screen.id).powerWiring);
    store.updateWall(screen.id, [](ScreenWall &w) { w.name = QStringLiteral("Main"); });
    store.setPowerStandard(PowerStandard::usa1P);
    EXPECT_EQ(powerLayout(wall(screen.id).powerWiring), handMade);
    const std::vector<OverLimitCircuit> over = overLimit(screen.id);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].number, 1);
    EXPECT_DOUBLE_EQ(over[0].loadWatts, 3840);
    EXPECT_DOUBLE_EQ(over[0].limitWatts, 1920);
    EXPECT_EQ(overLimitLoadText(over[0]), QStringLiteral("3840 W on a 1920 W circuit"));
    EXPECT_EQ(overLimitCircuitText(over[0]), QStringLiteral("X1 3840 W"));
    EXPECT_EQ(overLimitSummaryText(over, circuitLimitFor(wall(screen.id), store.powerStandard())),
              QStringLiteral("1 circuit above the 1920 W limit of USA1P"));
}

} // namespace
} // namespace vm
