#include "TotalsTestSupport.h"

#include "model/ScreenPowerWeight.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::circuit;
using test::columnPanels;
using test::output;
using test::powerWiring;
using test::makeScreen;

constexpr PowerPhase X = PowerPhase::x;
constexpr PowerPhase Y = PowerPhase::y;
constexpr PowerPhase Z = PowerPhase::z;

class ProjectPowerTest : public test::ClearedSettings, public ::testing::Test
{
protected:
    void expectPhases(const ProjectStore::PhaseValues &values, double x, double y, double z)
    {
        ASSERT_EQ(values.size(), 3u);
        EXPECT_NEAR(values.at(X), x, 1e-9);
        EXPECT_NEAR(values.at(Y), y, 1e-9);
        EXPECT_NEAR(values.at(Z), z, 1e-9);
    }

    test::StoreKeepingWiring store;
};

// 20 Graphite panels of 320 W at 50 %: 6400 W at full white, 3200 W at brightness.
ScreenWall twentyGraphitePanelsAtHalf()
{
    ScreenWall w = makeScreen(ProductType::graphite, 5, 4);
    w.brightnessPercent = 50;
    return w;
}

TEST_F(ProjectPowerTest, WattsAndAmperesOnEveryStandard)
{
    store.setWalls({twentyGraphitePanelsAtHalf()});
    EXPECT_EQ(store.totalWattsFullWhite(), 6400.0);
    EXPECT_EQ(store.totalWattsAtBrightness(), 3200.0);

    struct Case
    {
        PowerStandard standard;
        double fullWhite, atBrightness;
    };
    const Case cases[] = {
        {PowerStandard::usa, 17.77, 8.89},           // / (208 × √3)
        {PowerStandard::euroLight, 9.24, 4.62},      // / (400 × √3)
        {PowerStandard::euroHeavy, 9.24, 4.62},
        {PowerStandard::usa1P, 53.34, 26.67},        // / 120
        {PowerStandard::euroLight1P, 27.83, 13.92},  // / 230
        {PowerStandard::euroHeavy1P, 27.83, 13.92},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(storedText(c.standard).toStdString());
        store.setPowerStandard(c.standard);
        EXPECT_NEAR(store.totalAmpsFullWhite(), c.fullWhite, 1e-9);
        EXPECT_NEAR(store.totalAmpsAtBrightness(), c.atBrightness, 1e-9);
    }
}

TEST_F(ProjectPowerTest, EachScreenUsesItsOwnBrightnessAndProjectorsDrawNothing)
{
    ScreenWall full = makeScreen(ProductType::graphiteHalf, 2, 1); // 320 W
    ScreenWall dim = makeScreen(ProductType::graphiteHalf, 5, 1);  // 800 W
    dim.brightnessPercent = 25;
    dim.powerWattFormula = PowerWattFormula::fullWhite; // plays no part
    store.setWalls({full, dim, makeScreen(ProductType::projector, 3, 1)});
    EXPECT_EQ(store.totalWattsFullWhite(), 1120.0);
    EXPECT_EQ(store.totalWattsAtBrightness(), 320.0 + 200.0);
}

TEST_F(ProjectPowerTest, NoActiveScreensGiveZeroEverywhere)
{
    ScreenWall empty = makeScreen(ProductType::graphite, 0, 4);
    empty.powerWiring = powerWiring({output({circuit(X, {PanelCoord{0, 0, empty.id}})}, true)});
    store.setWalls({empty});
    EXPECT_EQ(store.totalWattsFullWhite(), 0.0);
    EXPECT_EQ(store.totalAmpsFullWhite(), 0.0);
    EXPECT_EQ(store.totalWattsAtBrightness(), 0.0);
    EXPECT_EQ(store.totalAmpsAtBrightness(), 0.0);
    EXPECT_EQ(store.usedSocapexOutputCount(), 0);
    expectPhases(store.phaseLoads(), 0, 0, 0);
    expectPhases(store.phaseAmps(), 0, 0, 0);
    store.setPowerStandard(PowerStandard::euroHeavy1P);
    expectPhases(store.phaseAmps(), 0, 0, 0);
}

TEST_F(ProjectPowerTest, ScreenWithoutColumnsAddsNothingWhateverItsWiring)
{
    const ScreenWall active = twentyGraphitePanelsAtHalf();
    ScreenWall empty = makeScreen(ProductType::graphite, 0, 4);
    empty.powerWiring = powerWiring({output({circuit(Y, columnPanels(active, 0, 5))}, true)});
    store.setWalls({active, empty});
    EXPECT_EQ(store.totalWattsFullWhite(), 6400.0);
    EXPECT_EQ(store.usedSocapexOutputCount(), 0);
    // Its wiring is not read, so the project counts as unwired: thirds.
    expectPhases(store.phaseLoads(), 3200.0 / 3, 3200.0 / 3, 3200.0 / 3);
}

TEST_F(ProjectPowerTest, WithoutWiringEachPhaseCarriesAThird)
{
    store.setWalls({twentyGraphitePanelsAtHalf()});
    expectPhases(store.phaseLoads(), 3200.0 / 3, 3200.0 / 3, 3200.0 / 3);
    // ceil(3200 / 3 / 120 × 10) / 10
    expectPhases(store.phaseAmps(), 8.9, 8.9, 8.9);
    store.setPowerStandard(PowerStandard::euroLight);
    expectPhases(store.phaseAmps(), 4.7, 4.7, 4.7); // 1066.7 / 230 = 4.64
    store.setPowerStandard(PowerStandard::usa1P);
    expectPhases(store.phaseAmps(), 26.7, 0, 0);
}

TEST_F(ProjectPowerTest, CircuitLoadIsItsPanelsAtTheWiredScreensBrightness)
{
    // Three 160 W panels on a Y circuit of a screen at 80 %: 384 W on Y.
    ScreenWall w = makeScreen(ProductType::graphiteHalf, 3, 1);
    w.brightnessPercent = 80;
    w.powerWiring = powerWiring({output({circuit(Y, columnPanels(w, 0, 3)), circuit(X, {}), circuit(Z, {})})});
    store.setWalls({w});
    expectPhases(store.phaseLoads(), 0, 384, 0);
    expectPhases(store.phaseAmps(), 0, 3.2, 0); // 384 / 120
}

TEST_F(ProjectPowerTest, SinglePhaseStandardsPutTheWholeCurrentOnX)
{
    ScreenWall w = makeScreen(ProductType::graphite, 3, 1); // 960 W at full brightness
    w.powerWiring = powerWiring({output({circuit(X, columnPanels(w, 0, 1)), circuit(Y, columnPanels(w, 1, 1)),
                                         circuit(Z, columnPanels(w, 2, 1))})});
    store.setWalls({w});

    struct Case
    {
        PowerStandard standard;
        double x, y, z;
    };
    const Case cases[] = {
        {PowerStandard::usa, 2.7, 2.7, 2.7},        // 320 / 120 = 2.67
        {PowerStandard::euroHeavy, 1.4, 1.4, 1.4},  // 320 / 230 = 1.39
        {PowerStandard::usa1P, 8.0, 0, 0},          // 960 / 120
        {PowerStandard::euroLight1P, 4.2, 0, 0},    // 960 / 230 = 4.17
        {PowerStandard::euroHeavy1P, 4.2, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(storedText(c.standard).toStdString());
        // A change of standard routes the screen again; its circuits are given once more.
        store.setPowerStandard(c.standard);
        store.setWalls({w});
        expectPhases(store.phaseLoads(), 320, 320, 320);
        expectPhases(store.phaseAmps(), c.x, c.y, c.z);
    }
}

// At full white every circuit counts its panels' whole watts, whatever the brightness of the
// screen holding the wiring; unwired screens add their full-white third.
TEST_F(ProjectPowerTest, FullWhitePhaseLoadsIgnoreTheBrightness)
{
    ScreenWall wired = makeScreen(ProductType::graphite, 3, 1); // 320 W a panel
    wired.brightnessPercent = 50;
    wired.powerWiring = powerWiring({output({circuit(X, columnPanels(wired, 0, 2)), circuit(Y, columnPanels(wired, 2, 1))})});
    ScreenWall unwired = makeScreen(ProductType::graphite, 3, 1); // 960 W
    unwired.brightnessPercent = 25;
    store.setPowerStandard(PowerStandard::usa);
    store.setWalls({wired, unwired});
    expectPhases(store.phaseLoads(), 320 + 80, 160 + 80, 80);
    expectPhases(store.phaseLoadsFullWhite(), 640 + 320, 320 + 320, 320);
    expectPhases(store.phaseAmpsFullWhite(), 8.0, 5.4, 2.7); // 960 / 120, 640 / 120 = 5.33, 320 / 120 = 2.67
    store.setPowerStandard(PowerStandard::usa1P);
    store.setWalls({wired, unwired});
    expectPhases(store.phaseAmpsFullWhite(), 16.0, 0, 0); // 1920 / 120
}

TEST_F(ProjectPowerTest, UsedSocapexOutputsCarryPanelsOrWereAddedByHand)
{
    ScreenWall w = makeScreen(ProductType::graphite, 2, 1);
    w.powerWiring = powerWiring({
        output({circuit(X, columnPanels(w, 0, 1))}),      // automatic, with a panel
        output({circuit(X, {}), circuit(Y, {})}),         // automatic, empty
        output({circuit(X, {}), circuit(Y, {})}, true),   // added by hand, empty
        output({}, true),                                 // added by hand, no circuits
        output({circuit(Z, {}), circuit(Y, columnPanels(w, 1, 1))}),
    });
    ScreenWall second = makeScreen(ProductType::graphite, 1, 1);
    second.powerWiring = powerWiring({output({circuit(X, columnPanels(second, 0, 1))})});
    store.setWalls({w, makeScreen(ProductType::graphite, 2, 2), second});
    EXPECT_EQ(store.usedSocapexOutputCount(), 5);
}

TEST_F(ProjectPowerTest, PanelLoadComesFromThePanelsOwnScreen)
{
    const ScreenWall half = makeScreen(ProductType::graphiteHalf, 1, 1); // 160 W
    const ScreenWall full = makeScreen(ProductType::graphite, 1, 1);     // 320 W
    ProjectStore::WallsByID byID{{half.id, &half}};
    EXPECT_EQ(ProjectStore::addPanelLoadForCoord(10, PanelCoord{0, 0, half.id}, byID, full), 170.0);
    // An id among no screens: the wiring's own screen answers.
    EXPECT_EQ(ProjectStore::addPanelLoadForCoord(10, PanelCoord{0, 0, QUuid::createUuid()}, byID, full), 330.0);
}

TEST_F(ProjectPowerTest, GroupWiringInOneMemberLoadsEveryMembersPanelsAtItsBrightness)
{
    const QUuid group = QUuid::createUuid();
    ScreenWall primary = makeScreen(ProductType::graphite, 2, 1); // 320 W panels
    primary.processorGroupID = group;
    primary.brightnessPercent = 50;
    ScreenWall member = makeScreen(ProductType::graphiteHalf, 2, 1); // 160 W panels
    member.processorGroupID = group;
    member.brightnessPercent = 100; // the wiring holder's brightness applies
    primary.powerWiring = powerWiring(
        {output({circuit(X, columnPanels(primary, 0, 2)), circuit(Z, columnPanels(member, 0, 2))})});
    store.setWalls({primary, member});
    // The member's panels are on the primary's circuits: not counted a second time.
    expectPhases(store.phaseLoads(), 320, 0, 160);
}

// Taking the phases from the wiring alone as soon as one screen is wired would leave an
// unwired screen drawing nothing, and the phase amperes that size distros would come out low.
TEST_F(ProjectPowerTest, UnwiredScreensStillLoadThePhasesOnceAnotherScreenIsWired)
{
    ScreenWall wired = makeScreen(ProductType::graphite, 3, 1); // 960 W
    wired.powerWiring = powerWiring({output({circuit(X, columnPanels(wired, 0, 1)), circuit(Y, columnPanels(wired, 1, 1)),
                                             circuit(Z, columnPanels(wired, 2, 1))})});
    ScreenWall unwired = makeScreen(ProductType::graphite, 5, 4); // 6400 W at full white
    unwired.brightnessPercent = 75;                              // 4800 W at brightness
    unwired.cornerTiles = {CornerPosition::tl};                  // its fixtures count: −60 W × 0.75
    const double unwiredLoad = (6400 - 60) * 0.75;
    ASSERT_EQ(totalWatts(unwired).value_or(0) * 0.75, unwiredLoad);
    store.setWalls({wired, unwired});

    // Three-phase: spread evenly over X, Y and Z.
    expectPhases(store.phaseLoads(), 320 + unwiredLoad / 3, 320 + unwiredLoad / 3, 320 + unwiredLoad / 3);
    // (320 + 1585) / 120 = 15.875
    expectPhases(store.phaseAmps(), 15.9, 15.9, 15.9);

    // Single-phase: all on X; the amperes are those of the whole load.
    store.setPowerStandard(PowerStandard::usa1P);
    expectPhases(store.phaseLoads(), 320 + unwiredLoad, 320, 320);
    expectPhases(store.phaseAmps(), 47.7, 0, 0); // 5715 / 120 = 47.625

    // A group whose wiring holder has no columns is not wired: its members count as unwired.
    const QUuid group = QUuid::createUuid();
    ScreenWall holder = makeScreen(ProductType::graphite, 0, 1);
    holder.processorGroupID = group;
    holder.powerWiring = powerWiring({output({circuit(X, {PanelCoord{0, 0, holder.id}})})});
    ScreenWall member = makeScreen(ProductType::graphiteHalf, 3, 1); // 480 W
    member.processorGroupID = group;
    store.setPowerStandard(PowerStandard::usa);
    store.setWalls({wired, holder, member});
    expectPhases(store.phaseLoads(), 480, 480, 480);
}

} // namespace
} // namespace vm
