// The power figures of whole shows opened from their files: Socapex cables and breakouts per
// screen of a mirrored pair, distros sized for the largest phase of the circuits they feed, a
// wiring left behind by a resize and a circuit emptied by hand counting every panel.

#include "TotalsTestSupport.h"

#include "model/GearCategory.h"
#include "model/ScreenPowerWeight.h"
#include "store/ProjectStore.h"
#include "support/TestSupport.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>

namespace vm {
namespace {

class PowerRouteFiguresTest : public test::ClearedSettings, public ::testing::Test
{
protected:
    // A copy of the repro file, opened on the standard it was made on (a program setting).
    void open(const char *name, PowerStandard standard)
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(name)), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        store.setPowerStandard(standard);
        ASSERT_TRUE(store.openProject(path));
    }
    int64_t gearCount(const QString &name) const
    {
        for (const GearItem &item : store.gearListItems()) {
            if (item.name == name)
                return item.calculated;
        }
        return 0;
    }
    std::map<QString, int64_t> distroLines() const
    {
        std::map<QString, int64_t> lines;
        for (const GearItem &item : store.gearListItems()) {
            if (item.name.startsWith(QStringLiteral("Socapex Distro")))
                lines[item.name] = item.calculated;
        }
        return lines;
    }
    // Socapex outputs of the stored wiring that carry panels, and how many screens each feeds.
    std::vector<int> screensPerOutput() const
    {
        std::vector<int> fed;
        for (const ScreenWall &wall : store.walls()) {
            if (!wall.powerWiring)
                continue;
            for (const PowerDistro &distro : wall.powerWiring->distros) {
                for (const SocapexOutput &output : distro.socapexOutputs) {
                    QSet<QUuid> screens;
                    for (const True1Circuit &circuit : output.circuits) {
                        for (const PanelCoord &panel : circuit.panelChain)
                            screens.insert(panel.wallID);
                    }
                    if (!screens.isEmpty())
                        fed.push_back(int(screens.size()));
                }
            }
        }
        return fed;
    }
    double largestPhaseFullWhite() const
    {
        double largest = 0;
        for (const auto &[phase, amps] : store.phaseAmpsFullWhite())
            largest = std::max(largest, amps);
        return largest;
    }

    QTemporaryDir dir;
    ProjectStore store;
};

// IMAG L and IMAG R, 15 × 9 Black Onyx 2 each in a mirrored group on EU32, beside a main screen:
// each IMAG on Socapex outputs of its own, 8 cables and 8 breakouts in all, read the same before
// the power is routed, once the Wiring tab fills it in, and after Route All.
TEST_F(PowerRouteFiguresTest, MirroredPairTakesSocapexOutputsOfItsOwnPerScreen)
{
    open("mirrored-imag-power-circuit-crosses-screens-7-socapex-8-needed.ledproject", PowerStandard::euroHeavy);
    const QString cable = QStringLiteral("Socapex Cable");
    const QString breakout = QStringLiteral("15' Socapex Breakout to NAC3FX-W TRUE1 (Female)");
    const auto expectEight = [&](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(store.usedSocapexOutputCount(), 8);
        EXPECT_EQ(gearCount(cable), 8);
        EXPECT_EQ(gearCount(breakout), 8);
    };
    expectEight("before routing");
    routeMissingPowerWiring(store);
    expectEight("Wiring tab shown");
    for (const int screens : screensPerOutput())
        EXPECT_EQ(screens, 1);
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    expectEight("Route All");
    const std::vector<int> fed = screensPerOutput();
    EXPECT_EQ(fed.size(), 8u);
    for (const int screens : fed)
        EXPECT_EQ(screens, 1);
    // No circuit runs from one screen into the other.
    for (const ScreenWall &wall : store.walls()) {
        if (!wall.powerWiring)
            continue;
        for (const PowerDistro &distro : wall.powerWiring->distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                for (const True1Circuit &circuit : output.circuits) {
                    for (const PanelCoord &panel : circuit.panelChain)
                        EXPECT_EQ(panel.wallID, circuit.panelChain.front().wallID);
                }
            }
        }
    }
}

// The distros are one combination for the whole show, sized for its largest phase at full white
// as the pages print it: as many 400 A as 320 A each carry, then 200 A, then 100 A for the rest.
// The touring shows on USA order what carries that phase, the same before and after the Wiring tab
// fills in their power, one combination for the show rather than one for each of its routes.
// The Sides' breakouts each reach one screen.
TEST_F(PowerRouteFiguresTest, DistrosAreOneCombinationForTheLargestPhase)
{
    for (const char *file : {"touring-usa-distros-under-largest-phase-sides-share-socapex.ledproject",
                             "touring-usa-distros-per-route-split.ledproject"}) {
        SCOPED_TRACE(file);
        open(file, PowerStandard::usa);
        const double largest = largestPhaseFullWhite();
        const int64_t of400 = int64_t(largest / 320);
        const int64_t of200 = int64_t((largest - 320.0 * double(of400)) / 160);
        const double rest = largest - 320.0 * double(of400) - 160.0 * double(of200);
        const int64_t of100 = rest > 0 ? int64_t(std::ceil(rest / 80)) : 0;
        std::map<QString, int64_t> expected;
        if (of400 > 0)
            expected[QStringLiteral("Socapex Distro (400A)")] = of400;
        if (of200 > 0)
            expected[QStringLiteral("Socapex Distro (200A)")] = of200;
        if (of100 > 0)
            expected[QStringLiteral("Socapex Distro (100A)")] = of100;
        EXPECT_EQ(distroLines(), expected) << largest << " A";
        EXPECT_GE(320.0 * double(of400) + 160.0 * double(of200) + 80.0 * double(of100), largest);
        routeMissingPowerWiring(store);
        EXPECT_EQ(distroLines(), expected) << "Wiring tab shown";
        for (const int screens : screensPerOutput())
            EXPECT_EQ(screens, 1);
    }
}

// The worked example: a Black Onyx 3 6 × 4 and a Carbon 5 4 × 3 on USA, 27.98 A balanced, its
// largest phase 36.4 A at full white: one 100 A distro.
TEST_F(PowerRouteFiguresTest, TheWorkedExampleOrdersOneDistroOf100A)
{
    store.newProject();
    store.setPowerStandard(PowerStandard::usa);
    store.setWalls({test::makeScreen(ProductType::blackOnyx, 6, 4), test::makeScreen(ProductType::roeCarbon5, 4, 3)});
    EXPECT_NEAR(store.totalAmpsFullWhite(), 27.98, 1e-9);
    EXPECT_NEAR(largestPhaseFullWhite(), 36.4, 1e-9);
    EXPECT_EQ(distroLines(), (std::map<QString, int64_t>{{QStringLiteral("Socapex Distro (100A)"), 1}}));
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    EXPECT_EQ(distroLines(), (std::map<QString, int64_t>{{QStringLiteral("Socapex Distro (100A)"), 1}}));
}

// Broadcast, routed at 12 × 6 and since set to 14 × 8, opens with 40 panels on no circuit: the
// wiring stays as it is, and the phases count those panels on the circuits the route gives
// them, so every panel counts once.
TEST_F(PowerRouteFiguresTest, AWiringLeftBehindByAResizeCountsEveryPanel)
{
    open("power-wiring-stale-after-resize.ledproject", PowerStandard::euroHeavy);
    const ScreenWall *broadcast = nullptr;
    for (const ScreenWall &wall : store.walls()) {
        if (wall.name == QStringLiteral("Broadcast"))
            broadcast = &wall;
    }
    ASSERT_NE(broadcast, nullptr);
    const ScreenWall *const list[] = {broadcast};
    EXPECT_EQ(panelsOnNoCircuit(list, store.powerStandard()).size(), 40u);

    const ProjectStore::PhaseValues loads = store.phaseLoadsFullWhite();
    double sum = 0;
    for (const auto &[phase, watts] : loads)
        sum += watts;
    EXPECT_NEAR(sum, store.totalWattsFullWhite(), 1e-6 * store.totalWattsFullWhite());
    // Showing the Wiring tab leaves the wiring alone and changes no figure.
    const ProjectStore::PhaseValues amps = store.phaseAmpsFullWhite();
    routeMissingPowerWiring(store);
    EXPECT_EQ(store.phaseAmpsFullWhite(), amps);
    EXPECT_EQ(panelsOnNoCircuit(list, store.powerStandard()).size(), 40u);
}

// A new Graphite 8 × 5 on Europe 32A, its power routed by showing the Wiring tab, then set to
// 12 wide: the power is routed again with the size, so the phases read as for a screen set
// straight to 12 × 5 (X twice Y and Z before, all three alike after). A hand-made wiring of
// another screen stays as it is.
TEST_F(PowerRouteFiguresTest, AResizeRoutesThePowerAgainAndLeavesOtherScreensAlone)
{
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    store.setPowerStandard(PowerStandard::euroHeavy);
    store.setWalls({test::makeScreen(ProductType::graphite, 8, 5).named(QStringLiteral("Main")),
                    test::makeScreen(ProductType::graphite, 2, 2).named(QStringLiteral("Other"))});
    const QUuid main = store.walls()[0].id;
    const QUuid other = store.walls()[1].id;
    routeMissingPowerWiring(store);
    // The other screen's four panels on one circuit, by hand.
    std::optional<PowerWiringData> hand = store.wall(other)->powerWiring.toOptional();
    std::vector<PanelCoord> all;
    for (SocapexOutput &output : hand->distros[0].socapexOutputs) {
        for (True1Circuit &circuit : output.circuits) {
            all.insert(all.end(), circuit.panelChain.begin(), circuit.panelChain.end());
            circuit.panelChain.clear();
        }
    }
    hand->distros[0].socapexOutputs[0].circuits[2].panelChain = all;
    store.updateWall(other, [&](ScreenWall &w) { w.powerWiring = hand; });

    const ScreenWall *const mainList[] = {findWall(store.walls(), main)};
    const auto mainAmps = [&] {
        const std::array<double, 3> watts =
            WiringAutoRouter::phaseWatts(*powerDistrosForFigures(mainList, store.powerStandard()), store.walls());
        return std::array<double, 3>{std::round(watts[0] / 230), std::round(watts[1] / 230), std::round(watts[2] / 230)};
    };
    EXPECT_EQ(mainAmps(), (std::array<double, 3>{28, 14, 14}));

    store.updateWall(main, [](ScreenWall &w) { w.widthPanels = 12; });
    EXPECT_EQ(mainAmps(), (std::array<double, 3>{28, 28, 28}));
    const ScreenWall resized = *store.wall(main);
    EXPECT_TRUE(sameWiringApartFromIds(resized.powerWiring->distros,
                                       WiringAutoRouter::autoRoutePower({resized}, false, 1.0, 3680)));
    EXPECT_TRUE(panelsOnNoCircuit(mainList, store.powerStandard()).empty());
    EXPECT_EQ(store.wall(other)->powerWiring, hand);
}

// A 6 × 4 Graphite with one circuit emptied by hand: the phases count every panel, as after
// Route All, and the panels on no circuit are found for the sidebar to name.
TEST_F(PowerRouteFiguresTest, AnEmptiedCircuitStillCountsItsPanels)
{
    store.setPowerStandard(PowerStandard::usa);
    store.setWalls({test::makeScreen(ProductType::graphite, 6, 4).named(QStringLiteral("Main"))});
    const QUuid id = store.walls().front().id;
    routeMissingPowerWiring(store);
    const ProjectStore::PhaseValues routed = store.phaseAmps();
    const int64_t cables = store.usedSocapexOutputCount();
    const std::map<QString, int64_t> distros = distroLines();

    const std::vector<PanelCoord> emptied =
        store.wall(id)->powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain;
    ASSERT_FALSE(emptied.empty());
    store.updateWall(id, [&](ScreenWall &w) {
        removePanelsFromWiring(w, WiringMode::power, std::set<PanelCoord>(emptied.begin(), emptied.end()));
    });
    EXPECT_TRUE(store.wall(id)->powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain.empty());
    EXPECT_EQ(store.phaseAmps(), routed);
    EXPECT_EQ(store.usedSocapexOutputCount(), cables);
    EXPECT_EQ(distroLines(), distros);
    const ScreenWall *const list[] = {findWall(store.walls(), id)};
    const std::vector<PanelCoord> onNoCircuit = panelsOnNoCircuit(list, store.powerStandard());
    EXPECT_EQ(onNoCircuit, emptied);
    EXPECT_EQ(panelsOnNoCircuitText(int64_t(onNoCircuit.size())),
              QString::number(emptied.size()) + QStringLiteral(" panels on no circuit"));
    EXPECT_EQ(panelsOnNoCircuitLines(onNoCircuit, store.walls()),
              QStringLiteral("Main: ") + QString::number(emptied.size()));

    // Route All puts them back on their circuit: the same figures, nothing left to name.
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    EXPECT_EQ(store.phaseAmps(), routed);
    EXPECT_TRUE(panelsOnNoCircuit(list, store.powerStandard()).empty());
}

// Two routed Graphite screens; one becomes Black Onyx (the same panels, other watts) without a
// re-route: the phases read its new watts at once, though the loads of its circuits are kept
// between reads.
TEST_F(PowerRouteFiguresTest, KeptCircuitLoadsFollowAScreensWatts)
{
    std::vector<ScreenWall> walls(2);
    for (ScreenWall &wall : walls) {
        wall.widthPanels = 8;
        wall.heightRows = 5;
        wall.product = ProductType::graphite;
        wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({wall}, false, 1.0, 1920.0)};
    }
    store.setWalls(walls);
    const auto phaseSum = [this] {
        double sum = 0;
        for (const auto &[phase, watts] : store.phaseLoadsFullWhite())
            sum += watts;
        return sum;
    };
    const double before = store.totalWattsFullWhite();
    EXPECT_NEAR(phaseSum(), before, 1e-9 * before);
    ASSERT_TRUE(store.updateWall(walls[1].id, [](ScreenWall &w) { w.product = ProductType::blackOnyx; }));
    const double after = store.totalWattsFullWhite();
    ASSERT_GT(std::abs(after - before), 1.0);
    EXPECT_NEAR(phaseSum(), after, 1e-9 * after);
}

} // namespace
} // namespace vm
