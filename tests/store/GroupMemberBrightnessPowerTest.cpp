// A group whose screens stand at different brightness (expert mode): each screen's panels are
// routed, limited and checked at their own screen's watts, its own brightness under the formula
// of the screen holding the wiring, and the phases at brightness count each screen at its own.
// Hand-worked figures of two Diamond 2.6 10 × 6 screens (180 W a panel, 1,080 W a column).

#include "ReproPowerFixture.h"

#include "support/CircuitRatings.h"
#include "support/PowerFigures.h"
#include "support/TestSupport.h"
#include "wiring/router/PowerCircuitLimits.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>

namespace vm {
namespace {

using test::PowerFigures;
using test::powerFigures;

class GroupMemberBrightnessPowerTest : public test::ReproPowerFixture
{
protected:
    // In expert mode: the left screen dimmed to 50 %, and its formula (the group's) "At Brightness".
    void dimLeftAtBrightness()
    {
        const QUuid left = named("P L").id;
        store.updateWall(left, [](ScreenWall &w) { w.brightnessPercent = 50; });
        store.updateWall(left, [](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::atBrightness; });
    }

    // The phase amperes to a tenth, as the pages print them.
    static std::vector<double> tenths(const ProjectStore::PhaseValues &amps)
    {
        std::vector<double> out;
        for (const auto &[phase, value] : amps)
            out.push_back(std::round(value * 10) / 10);
        return out;
    }

    void expectFreshFiguresAndNoWarning(const char *when) const
    {
        SCOPED_TRACE(when);
        const PowerFigures shown = powerFigures(store);
        const PowerFigures fresh = test::freshPowerFigures(store);
        EXPECT_TRUE(shown == fresh) << "shown: " << describe(shown) << "\nfresh: " << describe(fresh);
        EXPECT_TRUE(powerWiringWarnings(store.walls(), store.powerStandard()).empty());
        test::expectEveryCircuitWithinItsRatings(store);
        test::expectPhasesAddUpEachScreenAtItsOwnBrightness(store);
    }
};

// The left screen at 50 % "At Brightness" takes two columns a circuit (2,160 W at full white, on
// the 20 A link of USA), the right one at 100 % one column (1,080 W on a 1,920 W circuit): 15
// circuits on 3 Socapex, 72.0 / 63.0 / 45.0 A at full white. On EU16 the left takes three
// columns (3,240 W on a 3,680 W link), the right two (2,160 W on 2,944 W): 9 circuits on 2 Socapex.
TEST_F(GroupMemberBrightnessPowerTest, EachMemberIsRoutedAtItsOwnBrightness)
{
    struct Case
    {
        PowerStandard standard;
        int64_t circuits;
        int64_t socapex;
        std::vector<double> fullWhiteAmps;
    };
    const Case cases[] = {
        {PowerStandard::usa, 15, 3, {72.0, 63.0, 45.0}},
        {PowerStandard::euroLight, 9, 2, {37.6, 32.9, 23.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(storedText(c.standard).toStdString());
        open("group-pair-usa-before-expert-brightness.ledproject", c.standard);
        dimLeftAtBrightness();
        expectFreshFiguresAndNoWarning("before the Wiring tab");
        EXPECT_EQ(store.usedSocapexOutputCount(), c.socapex);
        EXPECT_EQ(socapexCables(), c.socapex);
        EXPECT_EQ(tenths(store.phaseAmpsFullWhite()), c.fullWhiteAmps);

        routeMissingPowerWiring(store);
        expectFreshFiguresAndNoWarning("the Wiring tab shown");
        EXPECT_EQ(fedCircuits(), c.circuits);
        EXPECT_EQ(store.usedSocapexOutputCount(), c.socapex);
        EXPECT_EQ(tenths(store.phaseAmpsFullWhite()), c.fullWhiteAmps);

        // Route All routes it the same.
        routeAllScreens(store, WiringRoutingMode::brColMajor);
        EXPECT_EQ(fedCircuits(), c.circuits);
        test::expectEveryCircuitWithinItsRatings(store);
    }
}

// The result of the fault, a group routed with its right screen at the left's 50 %: 12 panels
// (2,160 W) on 1,920 W circuits. Opened, it is routed again at each screen's own watts.
TEST_F(GroupMemberBrightnessPowerTest, AGroupRoutedAtTheFirstMembersBrightnessOpensRoutedAtEachMembers)
{
    open("group-members-50-and-100-percent-routed-at-first-circuits-2160W-on-1920W.ledproject", PowerStandard::usa);
    expectFreshFiguresAndNoWarning("opened");
    EXPECT_EQ(fedCircuits(), 15);
    EXPECT_EQ(store.usedSocapexOutputCount(), 3);
    EXPECT_EQ(tenths(store.phaseAmpsFullWhite()), (std::vector<double>{72.0, 63.0, 45.0}));
}

// A change of one member's brightness, or of the group's formula, routes the group again; a
// change of a member's own formula, which the group's route does not read, routes nothing.
TEST_F(GroupMemberBrightnessPowerTest, AMembersBrightnessRoutesTheGroupAgain)
{
    open("group-pair-usa-before-expert-brightness.ledproject", PowerStandard::usa);
    dimLeftAtBrightness();
    routeMissingPowerWiring(store);
    ASSERT_EQ(fedCircuits(), 15);
    const QUuid right = named("P R").id;

    struct Step
    {
        const char *change;
        std::function<void(ScreenWall &)> edit;
        bool onRight;
        bool routesAgain;
        int64_t circuits;
    };
    const Step steps[] = {
        {"right screen to 50 %", [](ScreenWall &w) { w.brightnessPercent = 50; }, true, true, 10},
        {"right screen's own formula", [](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::atBrightness; },
         true, false, 10},
        {"right screen back to 100 %", [](ScreenWall &w) { w.brightnessPercent = 100; }, true, true, 15},
        {"group formula to full white", [](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::fullWhite; },
         false, true, 20},
        {"right screen to 30 % at full white", [](ScreenWall &w) { w.brightnessPercent = 30; }, true, false, 20},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.change);
        const std::optional<PowerWiringData> before = named("P L").powerWiring.toOptional();
        store.updateWall(step.onRight ? right : named("P L").id, step.edit);
        EXPECT_EQ(fedCircuits(), step.circuits);
        EXPECT_EQ(named("P L").powerWiring.toOptional() != before, step.routesAgain);
        expectFreshFiguresAndNoWarning("after the change");
    }
}

// Main and IMAG L at 50 % "At Brightness", IMAG R at 100 %: each counted at its own brightness,
// 85 / 68 / 59 A at brightness on Europe 32A, before and once the Wiring tab is shown.
TEST_F(GroupMemberBrightnessPowerTest, PhasesAtBrightnessCountEachScreenAtItsOwn)
{
    open("phases-at-brightness-IMAG-R-100-percent-counted-at-50.ledproject", PowerStandard::euroHeavy);
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "the Wiring tab shown" : "opened");
        if (shown)
            routeMissingPowerWiring(store);
        expectFreshFiguresAndNoWarning("figures");
        std::vector<int64_t> whole;
        for (const auto &[phase, amps] : store.phaseAmps())
            whole.push_back(int64_t(std::ceil(amps)));
        EXPECT_EQ(whole, (std::vector<int64_t>{85, 68, 59}));
    }
}

} // namespace
} // namespace vm
