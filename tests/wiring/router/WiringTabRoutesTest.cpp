// The routes the wiring tab starts on its own, on a real store with the real router: which
// screens each routes, in which direction and with which power limits, and where the result lands.

#include <gtest/gtest.h>

#include "support/PowerLayout.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"

#include "model/PowerStandard.h"
#include "model/ScreenPowerWeight.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <vector>

namespace vm {
namespace {

using test::makeScreen;
using test::powerLayout;
using WiringAutoRouter::autoRoutePower;
using WiringAutoRouter::autoRouteSignal;

const ScreenWall &named(const ProjectStore &store, const char *name)
{
    for (const ScreenWall &wall : store.walls()) {
        if (wall.name == QLatin1String(name))
            return wall;
    }
    throw std::runtime_error(name);
}

// A hand-made wiring no router gives: one circuit holding one panel.
PowerWiringData handPower(const ScreenWall &wall)
{
    PowerDistro distro = PowerDistro::create(0);
    distro.socapexOutputs[0].circuits[0].panelChain = {PanelCoord{0, 0, wall.id}};
    return PowerWiringData{{distro}};
}

class WiringTabRoutesTest : public ::testing::Test
{
protected:
    ProjectStore store;
    QUuid group = QUuid::createUuid();

    WiringTabRoutesTest()
    {
        store.setSignalRouter(&autoRouteSignal);
        store.setPowerStandard(PowerStandard::usa);
        // Every screen in its own direction; the group's first listed screen is empty and its
        // primary carries a power standard of its own.
        store.setWalls({
            makeScreen(4, 2).named("Lone").with([](ScreenWall &w) {
                w.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
                w.powerWattFormula = PowerWattFormula::atBrightness;
                w.brightnessPercent = 50;
            }),
            makeScreen(0, 0).named("Blank").inGroup(group),
            makeScreen(ProductType::blackOnyx, 8, 2).named("G1").inGroup(group).with([](ScreenWall &w) {
                w.wiringRoutingMode = WiringRoutingMode::trColMajor;
                w.screenPowerStandard = PowerStandard::euroHeavy;
            }),
            makeScreen(0, 3).named("Empty"),
            makeScreen(ProductType::blackOnyx, 3, 2).named("G2").inGroup(group),
            makeScreen(ProductType::projector, 1, 1).named("Proj"),
        });
    }

    std::vector<ScreenWall> groupList() { return {named(store, "G1"), named(store, "G2")}; }
};

TEST_F(WiringTabRoutesTest, RouteAllUsesOneDirectionAndEachListsOwnPowerLimits)
{
    routeAllScreens(store, WiringRoutingMode::brRowMajor);

    const ScreenWall &lone = named(store, "Lone");
    EXPECT_EQ(lone.signalWiring, SignalWiringData{autoRouteSignal({lone}, WiringRoutingMode::brRowMajor, false)});
    EXPECT_NE(lone.signalWiring, SignalWiringData{autoRouteSignal({lone}, WiringRoutingMode::tlRowMajor, false)})
        << "the screen's own direction would route differently";
    // Sized at half brightness, within 20 A of TRUE1 at full white: 1,200 W counted at half.
    EXPECT_EQ(powerLayout(lone.powerWiring), powerLayout(autoRoutePower({lone}, false, 0.5, 1200)));

    // The group once, on its first screen with panels, under that screen's own Europe 32A
    // standard: 5,888 W circuits, each feeding one 16 A TRUE1 chain of at most 3,680 W.
    const ScreenWall &g1 = named(store, "G1");
    EXPECT_EQ(g1.signalWiring, SignalWiringData{autoRouteSignal(groupList(), WiringRoutingMode::brRowMajor, false)});
    EXPECT_EQ(powerLayout(g1.powerWiring), powerLayout(autoRoutePower(groupList(), false, 1.0, 3680)));
    EXPECT_NE(powerLayout(g1.powerWiring), powerLayout(autoRoutePower(groupList(), false, 1.0, 1920)));
    for (const char *other : {"Blank", "G2", "Empty"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(named(store, other).signalWiring, std::nullopt);
        EXPECT_EQ(named(store, other).powerWiring, std::nullopt);
    }

    // A projector is not skipped: it gets what the router answers for it.
    const ScreenWall &proj = named(store, "Proj");
    EXPECT_EQ(proj.signalWiring, SignalWiringData{autoRouteSignal({proj}, WiringRoutingMode::brRowMajor, false)});
    EXPECT_EQ(powerLayout(proj.powerWiring), powerLayout(autoRoutePower({proj}, false, 1.0, 1920)));
}

TEST_F(WiringTabRoutesTest, RouteAllStoresItsDirectionSoLaterRoutesGoTheSameWay)
{
    store.updateWall(named(store, "Empty").id, [](ScreenWall &w) { w.wiringRoutingMode = WiringRoutingMode::blRowMajor; });
    routeAllScreens(store, WiringRoutingMode::brRowMajor);

    // Every screen routed holds the direction, the group's empty first screen too; a screen
    // without panels is not routed and keeps its own.
    for (const char *routed : {"Lone", "Blank", "G1", "G2", "Proj"}) {
        SCOPED_TRACE(routed);
        EXPECT_EQ(named(store, routed).wiringRoutingMode, WiringRoutingMode::brRowMajor);
    }
    EXPECT_EQ(named(store, "Empty").wiringRoutingMode, WiringRoutingMode::blRowMajor);
    const SignalWiringData lone = *named(store, "Lone").signalWiring;
    EXPECT_EQ(lone, SignalWiringData{autoRouteSignal({named(store, "Lone")}, WiringRoutingMode::brRowMajor, false)});

    // The next layout edit routes in that direction: the group it changed, and nothing else
    // is put back into the directions the screens had.
    store.updateWall(named(store, "G2").id, [](ScreenWall &w) { w.widthPanels = 5; });
    EXPECT_EQ(named(store, "G1").signalWiring,
              SignalWiringData{autoRouteSignal(groupList(), WiringRoutingMode::brRowMajor, false)});
    EXPECT_EQ(named(store, "Lone").signalWiring, lone);
    store.updateWall(named(store, "Lone").id, [](ScreenWall &w) { w.heightRows = 3; });
    EXPECT_EQ(named(store, "Lone").signalWiring,
              SignalWiringData{autoRouteSignal({named(store, "Lone")}, WiringRoutingMode::brRowMajor, false)});
}

TEST_F(WiringTabRoutesTest, MissingPowerIsRoutedOnlyWhereNoneIsStored)
{
    // An empty power wiring counts as present; a hand-made one is kept.
    store.updateWall(named(store, "Lone").id, [](ScreenWall &w) { w.powerWiring = PowerWiringData{}; });
    routeMissingPowerWiring(store);
    EXPECT_EQ(named(store, "Lone").powerWiring, PowerWiringData{});
    EXPECT_EQ(powerLayout(named(store, "G1").powerWiring), powerLayout(autoRoutePower(groupList(), false, 1.0, 3680)));
    for (const char *other : {"Blank", "G2", "Empty", "Proj"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(named(store, other).powerWiring, std::nullopt);
    }

    const PowerWiringData hand = handPower(named(store, "G1"));
    store.updateWall(named(store, "G1").id, [&](ScreenWall &w) { w.powerWiring = hand; });
    store.updateWall(named(store, "Lone").id, [](ScreenWall &w) { w.powerWiring.reset(); });
    routeMissingPowerWiring(store);
    EXPECT_EQ(named(store, "G1").powerWiring, hand);
    EXPECT_EQ(powerLayout(named(store, "Lone").powerWiring), powerLayout(autoRoutePower({named(store, "Lone")}, false, 0.5, 1200)));
}

// A stored power wiring stands for the figures only while it holds every panel its route would
// wire exactly once and nothing else; otherwise the figures complete it and name what it lacks.
// The screen shows three of its four columns through its canvas window.
TEST(WiringTabRouteRules, StoredPowerStandsOnlyWhileItHoldsEachRoutedPanelOnce)
{
    ScreenWall main = makeScreen(4, 3).named("Main").with([](ScreenWall &w) { w.manualCanvasWidth = 3 * 192; });
    const ScreenWall other = makeScreen(2, 2).named("Other");
    const std::vector<PowerDistro> routed = autoRoutePower({main}, false, 1.0, 1920);
    const PanelCoord first = routed[0].socapexOutputs[0].circuits[0].panelChain.front();
    const auto addedTo = [](std::vector<PowerDistro> distros, const PanelCoord &panel) {
        distros[0].socapexOutputs[0].circuits[0].panelChain.push_back(panel);
        return distros;
    };
    const auto panelsOf = [](const std::vector<PowerDistro> &distros) {
        std::vector<PanelCoord> panels;
        for (const PowerDistro &distro : distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                for (const True1Circuit &circuit : output.circuits)
                    panels.insert(panels.end(), circuit.panelChain.begin(), circuit.panelChain.end());
            }
        }
        std::sort(panels.begin(), panels.end());
        return panels;
    };
    std::vector<PowerDistro> lacking = routed;
    std::vector<PanelCoord> &firstChain = lacking[0].socapexOutputs[0].circuits[0].panelChain;
    firstChain.erase(firstChain.begin());
    struct Case
    {
        const char *name;
        std::vector<PowerDistro> stored;
        bool stands;
        std::vector<PanelCoord> onNoCircuit;
    };
    const std::vector<Case> cases{
        {"as routed", routed, true, {}},
        {"a panel lacking", lacking, false, {first}},
        {"a panel twice", addedTo(routed, first), false, {}},
        {"a panel outside the canvas window", addedTo(routed, {3, 0, main.id}), false, {}},
        {"a panel below the screen", addedTo(routed, {0, 7, main.id}), false, {}},
        {"another screen's panel", addedTo(routed, {0, 0, other.id}), false, {}},
        // As many panels as the route wires, one of them not the route's.
        {"a panel swapped for one outside the window", addedTo(lacking, {3, 1, main.id}), false, {first}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        main.powerWiring = PowerWiringData{c.stored};
        const std::vector<ScreenWall> walls{main, other};
        const std::vector<PlannedPowerRoute> planned = plannedPowerRoutes(walls, PowerStandard::usa);
        const auto completed = std::find_if(planned.begin(), planned.end(), [&](const PlannedPowerRoute &r) {
            return r.holder == main.id && r.completesStored;
        });
        EXPECT_EQ(completed == planned.end(), c.stands);
        // Completed, the figures read every panel of the route once.
        if (completed != planned.end()) {
            EXPECT_EQ(panelsOf(*completed->distros), panelsOf(routed));
        }
        const ScreenWall *const list[] = {&walls[0]};
        EXPECT_EQ(panelsOnNoCircuit(list, PowerStandard::usa), c.onNoCircuit);
    }
}

TEST(WiringTabRouteRules, SnapshotsFactorsAndDirection)
{
    const QUuid group = QUuid::createUuid();
    const std::vector<ScreenWall> walls{
        makeScreen(0, 0).inGroup(group).withRedundancy(false),
        makeScreen(4, 2).inGroup(group).with([](ScreenWall &w) {
            w.processorRedundancy = true;
            w.wiringRoutingMode = WiringRoutingMode::blRowMajor;
        }),
    };
    const std::vector<const ScreenWall *> both{&walls[0], &walls[1]};
    EXPECT_EQ(signalSettingsSnapshot(both), QStringLiteral("false-false|true-true"));
    EXPECT_EQ(signalSettingsSnapshot({}), QString());
    EXPECT_EQ(tabRoutingDirection(both), WiringRoutingMode::blRowMajor) << "the primary's, not the empty first's";
    EXPECT_EQ(tabRoutingDirection({}), WiringRoutingMode::brColMajor);
    ASSERT_EQ(wiringRouteList(both).size(), 1u);
    EXPECT_EQ(wiringRouteList(both).front().id, walls[1].id);
    EXPECT_EQ(powerSettingsSnapshot({}), QStringLiteral("-"));

    struct Case
    {
        PowerWattFormula formula;
        double brightness;
        const char *snapshot;
        double factor;
    };
    for (const Case &c : {Case{PowerWattFormula::fullWhite, 62.5, "Max (Full White)-", 1.0},
                          Case{PowerWattFormula::atBrightness, 75, "At Brightness-75.0", 0.75},
                          Case{PowerWattFormula::atBrightness, 62.5, "At Brightness-62.5", 0.625}}) {
        SCOPED_TRACE(c.snapshot);
        ScreenWall wall = makeScreen(2, 2);
        wall.powerWattFormula = c.formula;
        wall.brightnessPercent = c.brightness;
        EXPECT_EQ(powerSettingsSnapshot({&wall}), QString::fromLatin1(c.snapshot));
        EXPECT_DOUBLE_EQ(wattFactor(wall), c.factor);
    }

    // Watts per circuit: the screen's own standard before the project's.
    ScreenWall wall = makeScreen(2, 2);
    EXPECT_EQ(routeCircuitWatts(wall, PowerStandard::euroLight), 2944);
    wall.screenPowerStandard = PowerStandard::euroHeavy;
    EXPECT_EQ(routeCircuitWatts(wall, PowerStandard::usa), 5888);
    // What the router fills a circuit to: no more than the 16 A TRUE1 chain takes at full white,
    // also when the circuit is sized at a brightness.
    EXPECT_EQ(routeChainLimit(wall, PowerStandard::usa), 3680);
    wall.screenPowerStandard.reset();
    EXPECT_EQ(routeChainLimit(wall, PowerStandard::euroLight), 2944);
    wall.powerWattFormula = PowerWattFormula::atBrightness;
    wall.brightnessPercent = 50;
    EXPECT_EQ(routeChainLimit(wall, PowerStandard::euroLight), 1840);
    EXPECT_EQ(routeChainLimit(wall, PowerStandard::usa), 1200) << "20 A at 120 V, at half the watts";
}

// Every built-in LED product on every standard, sized at full white and at a low brightness:
// no circuit the tab routes draws more at full white than the TRUE1 link between its panels is
// rated for, none carries more than its circuit at the watts it is sized at, and every panel is
// on a circuit.
TEST(WiringTabRouteRules, EveryRoutedChainStaysWithinTheLinkRating)
{
    for (const ProductType product : allCases<ProductType>()) {
        if (product == ProductType::custom || product == ProductType::projector)
            continue;
        for (const PowerStandard standard : allCases<PowerStandard>()) {
            for (const double brightness : {100.0, 40.0}) {
                SCOPED_TRACE(testing::Message() << storedText(product).toStdString() << " "
                                                << storedText(standard).toStdString() << " " << brightness);
                ProjectStore store;
                store.setPowerStandard(standard);
                const ScreenWall screen = makeScreen(product, 12, 16).with([&](ScreenWall &w) {
                    w.powerWattFormula = PowerWattFormula::atBrightness;
                    w.brightnessPercent = brightness;
                });
                store.setWalls({screen});
                ASSERT_TRUE(routeActivePower(store, screen.id));
                const ScreenWall &routed = store.walls().front();
                ASSERT_TRUE(routed.powerWiring);
                const double panelWatts = wattsPerPanel(routed);
                size_t panels = 0;
                for (const PowerDistro &distro : routed.powerWiring->distros) {
                    for (const SocapexOutput &output : distro.socapexOutputs) {
                        for (const True1Circuit &circuit : output.circuits) {
                            const double fullWhite = panelWatts * double(circuit.panelChain.size());
                            EXPECT_LE(fullWhite / phaseVoltage(standard), panelLinkAmps(standard) + 1e-9);
                            EXPECT_LE(fullWhite * brightness / 100, circuitWatts(standard) + 1e-9);
                            panels += circuit.panelChain.size();
                        }
                    }
                }
                EXPECT_EQ(panels, size_t(12 * 16));
            }
        }
    }
}

// The festival's upstage wall, 30 x 8 ROE Black Onyx 2 (160 W) on a Europe 32A supply: two
// columns (16 panels, 2,560 W, 11.1 A) per circuit instead of four on one 22 A chain, and the
// Socapex count follows the circuits.
TEST(WiringTabRouteRules, UpstageWallOnEurope32ChainsTwoColumnsPerCircuit)
{
    ProjectStore store;
    store.setPowerStandard(PowerStandard::usa);
    const ScreenWall wall = makeScreen(ProductType::roeBO2, 30, 8).with([](ScreenWall &w) {
        w.screenPowerStandard = PowerStandard::euroHeavy;
    });
    store.setWalls({wall});
    ASSERT_TRUE(routeActivePower(store, wall.id));
    const ScreenWall &routed = store.walls().front();
    ASSERT_EQ(wattsPerPanel(routed), 160);
    std::vector<size_t> sizes;
    for (const PowerDistro &distro : routed.powerWiring->distros)
        for (const SocapexOutput &output : distro.socapexOutputs)
            for (const True1Circuit &circuit : output.circuits)
                if (!circuit.panelChain.empty())
                    sizes.push_back(circuit.panelChain.size());
    EXPECT_EQ(sizes, std::vector<size_t>(15, 16));
    EXPECT_EQ(store.usedSocapexOutputCount(), 3);
}

} // namespace
} // namespace vm
