#include "TotalsTestSupport.h"

#include "model/GearItem.h"
#include "model/PanelGrid.h"
#include "model/ScreenPowerWeight.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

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
    // Its wiring is not read: only the active screen's planned route counts, one output of five
    // circuits, a column each (1280 W at full white), X Y Z X Y at 50 %.
    EXPECT_EQ(store.usedSocapexOutputCount(), 1);
    expectPhases(store.phaseLoads(), 1280, 1280, 640);
}

// Before its power is routed a screen loads the phases as the route the Wiring tab gives it
// will: the same figures before and after.
TEST_F(ProjectPowerTest, WithoutWiringThePhasesAreThoseOfTheRouteTheScreenWillBeGiven)
{
    store.setWalls({twentyGraphitePanelsAtHalf()});
    struct Case
    {
        PowerStandard standard;
        double x, y, z;
    };
    // Columns of 1280 W: one a circuit on 1920 W circuits, two on 2944 W ones; at 50 % the
    // loads are 1280 / 1280 / 640 either way.
    const Case cases[] = {
        {PowerStandard::usa, 10.7, 10.7, 5.4},       // / 120
        {PowerStandard::euroLight, 5.6, 5.6, 2.8},   // / 230
        {PowerStandard::usa1P, 26.7, 0, 0},          // 3200 / 120
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(storedText(c.standard).toStdString());
        store.setPowerStandard(c.standard);
        store.setWalls({twentyGraphitePanelsAtHalf()});
        expectPhases(store.phaseLoads(), 1280, 1280, 640);
        expectPhases(store.phaseAmps(), c.x, c.y, c.z);
        EXPECT_EQ(store.usedSocapexOutputCount(), 1);

        routeMissingPowerWiring(store);
        ASSERT_TRUE(store.walls().front().powerWiring);
        expectPhases(store.phaseLoads(), 1280, 1280, 640);
        expectPhases(store.phaseAmps(), c.x, c.y, c.z);
        EXPECT_EQ(store.usedSocapexOutputCount(), 1);
    }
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
// screen holding the wiring; a screen not routed yet adds its planned route's.
TEST_F(ProjectPowerTest, FullWhitePhaseLoadsIgnoreTheBrightness)
{
    ScreenWall wired = makeScreen(ProductType::graphite, 3, 1); // 320 W a panel
    wired.brightnessPercent = 50;
    wired.powerWiring = powerWiring({output({circuit(X, columnPanels(wired, 0, 2)), circuit(Y, columnPanels(wired, 2, 1))})});
    ScreenWall unwired = makeScreen(ProductType::graphite, 3, 1); // 960 W, on one X circuit once routed
    unwired.brightnessPercent = 25;
    store.setPowerStandard(PowerStandard::usa);
    store.setWalls({wired, unwired});
    expectPhases(store.phaseLoads(), 320 + 240, 160, 0);
    expectPhases(store.phaseLoadsFullWhite(), 640 + 960, 320, 0);
    expectPhases(store.phaseAmpsFullWhite(), 13.4, 2.7, 0); // 1600 / 120 = 13.33, 320 / 120 = 2.67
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
    // The screen between them is not routed yet: the one output its route will use counts.
    store.setWalls({w, makeScreen(ProductType::graphite, 2, 2), second});
    EXPECT_EQ(store.usedSocapexOutputCount(), 6);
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
    member.brightnessPercent = 100; // its own brightness, not the wiring holder's, applies
    primary.powerWiring = powerWiring(
        {output({circuit(X, columnPanels(primary, 0, 2)), circuit(Z, columnPanels(member, 0, 2))})});
    store.setWalls({primary, member});
    // The member's panels are on the primary's circuits: not counted a second time.
    expectPhases(store.phaseLoads(), 320, 0, 320);
}

// Two screens sharing an id (a damaged file): the first answers for the id, so the second's
// wiring, which holds its own panels, draws at the first one's panel watts, as every wiring
// naming the id does.
TEST_F(ProjectPowerTest, ScreensSharingAnIdLoadTheirPanelsAtTheFirstOnesWatts)
{
    ScreenWall first = makeScreen(ProductType::graphite, 1, 1);      // 320 W panels, no wiring
    ScreenWall second = makeScreen(ProductType::graphiteHalf, 2, 1); // 160 W panels
    second.id = first.id;
    second.powerWiring =
        powerWiring({output({circuit(X, columnPanels(second, 0, 1)), circuit(Y, columnPanels(second, 1, 1))})});
    store.setWalls({first, second});
    ASSERT_EQ(store.walls().size(), 2u);
    // The first on the X circuit of its route, the second's panels at 320 W each.
    expectPhases(store.phaseLoadsFullWhite(), 320 + 320, 320, 0);
    // Read again from what is kept.
    expectPhases(store.phaseLoadsFullWhite(), 320 + 320, 320, 0);
}

// A group's wiring that holds each of its screens' panels once stands for the phases, and the
// check that it does is kept for the group: every edit of the wiring or of any screen it wires,
// the one holding it or not, still shows in the phases.
TEST_F(ProjectPowerTest, AStandingWiringsLoadsFollowEditsOfItsScreens)
{
    const QUuid group = QUuid::createUuid();
    ScreenWall primary = makeScreen(ProductType::graphite, 2, 1).inGroup(group);  // 320 W panels
    ScreenWall member = makeScreen(ProductType::graphiteHalf, 2, 1).inGroup(group); // 160 W panels
    member.groupPanelCol = 2 * 192;
    primary.powerWiring =
        powerWiring({output({circuit(X, columnPanels(primary, 0, 1)), circuit(X, columnPanels(primary, 1, 1)),
                             circuit(Z, columnPanels(member, 0, 1)), circuit(Z, columnPanels(member, 1, 1))})});
    store.setWalls({primary, member});
    const ScreenWall *const list[] = {&store.walls()[0], &store.walls()[1]};
    ASSERT_TRUE(panelsOnNoCircuit(list, store.powerStandard()).empty());
    expectPhases(store.phaseLoadsFullWhite(), 640, 0, 320);

    // The member's second panel moved to a Y circuit of the wiring.
    store.updateWall(primary.id, [](ScreenWall &w) {
        std::vector<True1Circuit> &circuits = w.powerWiring->distros[0].socapexOutputs[0].circuits;
        circuits[3].phase = Y;
    });
    expectPhases(store.phaseLoadsFullWhite(), 640, 160, 160);
    // The member, which holds no wiring, takes panels of twice the watts.
    store.updateWall(member.id, [](ScreenWall &w) { w.product = ProductType::graphite; });
    expectPhases(store.phaseLoadsFullWhite(), 640, 320, 320);
    // The holder's brightness weighs its own panels only.
    store.updateWall(primary.id, [](ScreenWall &w) { w.brightnessPercent = 50; });
    expectPhases(store.phaseLoads(), 320, 320, 320);
    // And the member's its own.
    store.updateWall(member.id, [](ScreenWall &w) { w.brightnessPercent = 25; });
    expectPhases(store.phaseLoads(), 320, 80, 80);
    expectPhases(store.phaseLoadsFullWhite(), 640, 320, 320);
}

// Taking the phases from the wiring alone as soon as one screen is wired would leave an
// unwired screen drawing nothing, and the phase amperes that size distros would come out low:
// it draws on the circuits of the route it will be given.
TEST_F(ProjectPowerTest, UnwiredScreensStillLoadThePhasesOnceAnotherScreenIsWired)
{
    ScreenWall wired = makeScreen(ProductType::graphite, 3, 1); // 960 W
    wired.powerWiring = powerWiring({output({circuit(X, columnPanels(wired, 0, 1)), circuit(Y, columnPanels(wired, 1, 1)),
                                             circuit(Z, columnPanels(wired, 2, 1))})});
    ScreenWall unwired = makeScreen(ProductType::graphite, 5, 4); // columns of 1280 W at full white
    unwired.brightnessPercent = 75;                              // 960 W a column at brightness
    store.setWalls({wired, unwired});

    // Three-phase: its five columns on circuits X Y Z X Y.
    expectPhases(store.phaseLoads(), 320 + 1920, 320 + 1920, 320 + 960);
    // 2240 / 120 = 18.67, 1280 / 120 = 10.67
    expectPhases(store.phaseAmps(), 18.7, 18.7, 10.7);

    // Single-phase: the same circuits; the amperes are those of the whole load on X.
    store.setPowerStandard(PowerStandard::usa1P);
    expectPhases(store.phaseLoads(), 320 + 1920, 320 + 1920, 320 + 960);
    expectPhases(store.phaseAmps(), 48.0, 0, 0); // 5760 / 120

    // A group whose wiring holder has no columns is not wired: its member with panels is
    // routed as its primary screen, on one X circuit.
    const QUuid group = QUuid::createUuid();
    ScreenWall holder = makeScreen(ProductType::graphite, 0, 1);
    holder.processorGroupID = group;
    holder.powerWiring = powerWiring({output({circuit(X, {PanelCoord{0, 0, holder.id}})})});
    ScreenWall member = makeScreen(ProductType::graphiteHalf, 3, 1); // 480 W
    member.processorGroupID = group;
    store.setPowerStandard(PowerStandard::usa);
    store.setWalls({wired, holder, member});
    expectPhases(store.phaseLoads(), 320 + 480, 320, 320);
}

// A half panel draws the half product's watts on its circuit, as in the screen's total; a row
// set half on a product built without half panels holds none and draws nothing. Routed, the
// phases add up to the screens' total.
TEST_F(ProjectPowerTest, HalfRowPanelsLoadTheirCircuitsAtTheirOwnWatts)
{
    struct Case
    {
        const char *name;
        ProductType product;
        bool firstHalf, lastHalf;
        double total;
    };
    const Case cases[] = {
        {"RD2.8 half first row", ProductType::lightkingRD28L, true, false, 3 * 100.0 + 1 * 50.0},
        {"RD(O)3 both rows half", ProductType::lightkingRDO3L, true, true, 2 * 125.0 + 2 * 62.5},
        {"Graphite half last row", ProductType::graphite, false, true, 3 * 320.0 + 1 * 160.0},
        {"Black Onyx 2 half first row", ProductType::roeBO2, true, false, 3 * wattsPerPanel(ProductType::roeBO2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWall w = makeScreen(c.product, 1, 4);
        w.firstRowHalf = c.firstHalf;
        w.lastRowHalf = c.lastHalf;
        store.setPowerStandard(PowerStandard::euroHeavy);
        store.setWalls({w});
        ASSERT_DOUBLE_EQ(store.totalWattsFullWhite(), c.total);
        // One column, one X circuit.
        expectPhases(store.phaseLoadsFullWhite(), c.total, 0, 0);
        routeMissingPowerWiring(store);
        ASSERT_TRUE(store.walls().front().powerWiring);
        expectPhases(store.phaseLoadsFullWhite(), c.total, 0, 0);
    }
}

// The distros are sized for the show's largest phase at full white, each half panel on it at the
// half product's watts: 30 half panels and 15 full ones on X are 9,600 W, 80 A on 120 V, one
// 100 A distro; counted at full watts they would be 120 A and take two.
TEST_F(ProjectPowerTest, DistroLinesWeighHalfPanelsAtTheirOwnWatts)
{
    store.newProject(); // built-in gear templates
    ScreenWall w = makeScreen(ProductType::graphite, 30, 2);
    w.lastRowHalf = true;
    std::vector<PanelCoord> onX;
    std::vector<PanelCoord> onY;
    for (int64_t c = 0; c < 30; ++c) {
        onX.push_back(PanelCoord{c, 1, w.id});
        (c < 15 ? onX : onY).push_back(PanelCoord{c, 0, w.id});
    }
    w.powerWiring = powerWiring({output({circuit(X, onX), circuit(Y, onY)})});
    store.setPowerStandard(PowerStandard::usa);
    store.setWalls({w});
    expectPhases(store.phaseLoadsFullWhite(), 9600, 4800, 0);
    std::map<QString, int64_t> distros;
    for (const GearItem &item : store.gearListItems()) {
        if (item.name.startsWith(QStringLiteral("Socapex Distro")))
            distros[item.name] = item.calculated;
    }
    EXPECT_EQ(distros, (std::map<QString, int64_t>{{QStringLiteral("Socapex Distro (100A)"), 1}}));
}

// The file: a 20 × 4 Lightking RD2.8 and a 12 × 4 ROE Graphite, both with a half first
// row, 20,440 W. On EU16 (2,944 W circuits) the route weighs each half panel at its own watts:
// the Lightking's 350 W columns eight to a circuit (2,800 + 2,800 + 1,400 W on X, Y, Z), the
// Graphite's 1,120 W columns two to a circuit (six of 2,240 W, on outputs of its own): 7,280 /
// 7,280 / 5,880 W, 31.7 / 31.7 / 25.6 A by hand, before and after the power is routed.
TEST_F(ProjectPowerTest, HalfRowShowReadsItsHandWorkedPhasesBeforeAndAfterRouting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("halfrow.ledproject"));
    ASSERT_TRUE(QFile::copy(test::reproPath(QStringLiteral("halfrow-phase-amps-before-and-after-routing.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    store.setPowerStandard(PowerStandard::euroLight);
    ASSERT_TRUE(store.openProject(path));
    EXPECT_DOUBLE_EQ(store.totalWattsFullWhite(), 20440.0);
    const auto check = [&] {
        expectPhases(store.phaseAmpsFullWhite(), 31.7, 31.7, 25.6);
        const ProjectStore::PhaseValues loads = store.phaseLoadsFullWhite();
        EXPECT_NEAR(loads.at(X) + loads.at(Y) + loads.at(Z), 20440.0, 1e-6);
    };
    check();
    routeMissingPowerWiring(store);
    for (const ScreenWall &wall : store.walls())
        ASSERT_TRUE(wall.powerWiring) << wall.name.toStdString();
    EXPECT_FALSE(store.isDirty());
    check();
}

// Graphite Half 10 × 1, its one row half, a corner tile at the top left: the Graphite Half has
// no half panels, so the row is left out of the count and the screen hangs no panel for the
// tile to take its watts from. The screen, the project and every phase read 0 W, whatever the
// brightness, before and after Route All and after save then open; nothing is drawn below 0.
TEST_F(ProjectPowerTest, ACornerTileOnARowTheCountLeavesOutDrawsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("half.ledproject"));
    ASSERT_TRUE(QFile::copy(
        test::reproPath(QStringLiteral("graphite-half-10x1-half-row-corner-tile-total-minus-60W.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    store.setPowerStandard(PowerStandard::usa);
    ASSERT_TRUE(store.openProject(path));
    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(store.walls().size(), 1u);
        const ScreenWall &wall = store.walls().front();
        EXPECT_EQ(totalWatts(wall), std::optional<double>(0.0));
        EXPECT_DOUBLE_EQ(store.totalWattsFullWhite(), 0.0);
        EXPECT_DOUBLE_EQ(store.totalWattsAtBrightness(), 0.0);
        EXPECT_DOUBLE_EQ(store.totalAmpsFullWhite(), 0.0);
        expectPhases(store.phaseLoadsFullWhite(), 0, 0, 0);
        expectPhases(store.phaseLoads(), 0, 0, 0);
        expectPhases(store.phaseAmpsFullWhite(), 0, 0, 0);
        const CellWatts cells(wall);
        for (const PanelCoord &cell : displayCells(wall))
            EXPECT_EQ(cells.at(cell), 0.0) << "col " << cell.col << " row " << cell.row;
    };
    check("opened");
    routeAllScreens(store, store.walls().front().wiringRoutingMode);
    check("after Route All");
    ASSERT_TRUE(store.saveProject(path));
    ASSERT_TRUE(store.openProject(path));
    check("saved and opened");
}

} // namespace
} // namespace vm
