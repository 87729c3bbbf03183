// One project of several kinds of screens, its totals checked figure by figure against
// values worked out by hand from the catalogue figures.

#include "TotalsTestSupport.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::circuit;
using test::columnPanels;
using test::gearTemplate;
using test::output;
using test::portsByColumns;
using test::powerWiring;
using test::makeScreen;

constexpr PowerPhase X = PowerPhase::x;
constexpr PowerPhase Y = PowerPhase::y;
constexpr PowerPhase Z = PowerPhase::z;

// main:      ROE Graphite 10 × 5, hanging, Brompton SX40, redundancy and processor redundancy,
//            50 %, signal wiring on ports A1-A5 (+ B backups) of units 0 and 1, power wiring.
// custom:    Acme Tile 4 × 3 (300 W, 20 lb), floor, SX40 without redundancy, unwired: its power
//            stands on the route the Wiring tab will give it.
// left/right: a group of two Lightking RD2.8 screens, 6 × 4 and 4 × 4, Novastar MCTRL4K, no
//            redundancy, 80 % / 60 %, no signal wiring, power wiring in the left screen.
// projector: 2 × 1 projectors.
// spare:     a Graphite screen without columns holding power wiring (not active).
struct MixedProject
{
    ScreenWall main = makeScreen(ProductType::graphite, 10, 5);
    ScreenWall custom = makeScreen(ProductType::custom, 4, 3);
    ScreenWall left = makeScreen(ProductType::lightkingRD28, 6, 4);
    ScreenWall right = makeScreen(ProductType::lightkingRD28, 4, 4);
    ScreenWall projector = makeScreen(ProductType::projector, 2, 1);
    ScreenWall spare = makeScreen(ProductType::graphite, 0, 5);

    MixedProject()
    {
        main.brightnessPercent = 50;
        main.processorRedundancy = true;
        // A column a port: two would carry 737,280 px, over the port's 420,000.
        std::vector<SignalPortAssignment> ports = portsByColumns(main, 1, 10, true, 0);
        for (SignalPortAssignment a : portsByColumns(main, 1, 10, true, 1))
            ports.push_back(a); // the backup unit's copy
        main.signalWiring = SignalWiringData{ports};
        main.powerWiring = powerWiring({
            output({circuit(X, columnPanels(main, 0, 4)), circuit(Y, columnPanels(main, 4, 4)),
                    circuit(Z, columnPanels(main, 8, 2)), circuit(X, {}), circuit(Y, {}), circuit(Z, {})}),
            output({circuit(X, {}), circuit(Y, {})}, true), // added by hand: in use
            output({circuit(X, {}), circuit(Y, {})}),       // automatic and empty: not in use
        });

        CustomProduct spec;
        spec.name = QStringLiteral("Tile");
        spec.manufacturer = QStringLiteral("Acme");
        spec.wattsPerPanel = 300;
        spec.weightLbs = 20;
        custom.customSpec = spec;
        custom.rigging = RiggingMethod::floor;
        custom.redundancy = false;

        const QUuid group = QUuid::createUuid();
        for (ScreenWall *w : {&left, &right}) {
            w->processorGroupID = group;
            w->processorType = ProcessorType::novaMCTRL4K;
            w->redundancy = false;
        }
        right.groupPanelCol = 6 * 176;
        left.brightnessPercent = 80;
        right.brightnessPercent = 60;
        left.powerWiring = powerWiring({output({circuit(X, columnPanels(left, 0, 3)), circuit(Y, columnPanels(left, 3, 3)),
                                                circuit(Z, columnPanels(right, 0, 4))})});

        spare.powerWiring = powerWiring({output({circuit(X, {PanelCoord{0, 0, spare.id}})}, true)});
    }

    std::vector<ScreenWall> walls() const { return {main, custom, spare, left, projector, right}; }
};

class MixedProjectTotalsTest : public test::ClearedSettings, public ::testing::Test
{
protected:
    MixedProjectTotalsTest() { store.setWalls(project.walls()); }

    void expectPhases(const ProjectStore::PhaseValues &values, double x, double y, double z)
    {
        EXPECT_NEAR(values.at(X), x, 1e-9);
        EXPECT_NEAR(values.at(Y), y, 1e-9);
        EXPECT_NEAR(values.at(Z), z, 1e-9);
    }

    MixedProject project;
    test::StoreKeepingWiring store;
};

TEST_F(MixedProjectTotalsTest, ScreensPanelsProcessorsAndPorts)
{
    ASSERT_EQ(store.activeWalls().size(), 5u);
    // main, custom, the group, the projector.
    EXPECT_EQ(store.totalProcessorCount(), 4);
    // 50 + 12 + 24 + 16; the 2 projectors are no panels.
    EXPECT_EQ(store.totalPanelCount(), 102);
    // main: wiring of 10 primaries (sections A) doubled = 20;
    // custom: 3 columns per port, 2; the group: 2 + 2 calculated; the projector: none.
    EXPECT_EQ(store.totalSignalPorts(), 20 + 2 + 4 + 0);
    // main: units 0 and 1 of its wiring; custom and group: one unit each; the projector: none.
    EXPECT_EQ(store.pooledProcessorCount(), 2 + 1 + 1);
    ASSERT_EQ(store.processorGroups().size(), 4u);
    EXPECT_TRUE(store.processorPools().empty());
}

TEST_F(MixedProjectTotalsTest, WeightInPoundsAndKilograms)
{
    // main:   992 panels + 5 × 18.51864 hanging + gear (the 4 XD boxes its wiring uses, sections
    //         A and B of units 0 and 1, × 4.7 kg; 10 kg of port gear twice, 50 × 0.25 kg per
    //         panel, one six-column set of 33.8 kg) = 1272.20466 -> 1272.21
    // custom: 240 panels + 2 XD boxes (its two chains on A1 and B1) + 1 kg port gear
    //         = 262.92796 -> 262.93
    // the group: left 24 × 18.95956 + 1 kg + one six-column set = 531.74952, right
    //         16 × 18.95956 + 1 kg = 305.55756; together 837.30708 -> 837.31
    EXPECT_NEAR(store.totalWeightLbs(), 2372.45, 1e-9);
    store.setUseMetric(false);
    EXPECT_EQ(store.totalWeightText(), QStringLiteral("2372lbs"));
    store.setUseMetric(true);
    EXPECT_EQ(store.totalWeightText(), QStringLiteral("1076kg")); // 1076.13 kg
}

TEST_F(MixedProjectTotalsTest, WattsAndAmperes)
{
    // 16000 + 3600 + 1200 + 800 + 0 at full white; 8000 + 3600 + 960 + 480 at brightness.
    EXPECT_EQ(store.totalWattsFullWhite(), 21600.0);
    EXPECT_EQ(store.totalWattsAtBrightness(), 13040.0);
    // SOC 1 carries panels, the hand-added SOC 2 counts, the empty SOC 3 does not, the left
    // screen's output carries panels, the custom screen's route takes one; the spare screen is
    // not active.
    EXPECT_EQ(store.usedSocapexOutputCount(), 4);

    struct Case
    {
        PowerStandard standard;
        double fullWhite, atBrightness;
    };
    const Case cases[] = {
        {PowerStandard::usa, 59.96, 36.20},
        {PowerStandard::euroLight, 31.18, 18.83},
        {PowerStandard::euroHeavy, 31.18, 18.83},
        {PowerStandard::usa1P, 180.0, 108.67},
        {PowerStandard::euroLight1P, 93.92, 56.70},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(storedText(c.standard).toStdString());
        store.setPowerStandard(c.standard);
        EXPECT_NEAR(store.totalAmpsFullWhite(), c.fullWhite, 1e-9);
        EXPECT_NEAR(store.totalAmpsAtBrightness(), c.atBrightness, 1e-9);
    }
}

TEST_F(MixedProjectTotalsTest, PhaseLoadsAndAmperes)
{
    // Wired: main at 50 % (X 20 × 320, Y 20 × 320, Z 10 × 320) -> 3200 / 3200 / 1600;
    //        the group, each screen at its own brightness (X 12 × 50 and Y 12 × 50 of the left
    //        screen at 80 %, Z 16 × 50 of the right one at 60 %) -> 480 / 480 / 480.
    // Unwired: the custom screen's columns of 900 W on the circuits of its route: two a circuit
    //         on 1920 W circuits (X, Y 1800 each), three on 2944 W ones (X 2700, Y 900), all
    //         four on the 3680 W of an EU32 circuit's TRUE1 link (X 3600).
    struct Case
    {
        PowerStandard standard;
        double loadX, loadY, loadZ;
        double ampsX, ampsY, ampsZ;
    };
    const Case cases[] = {
        {PowerStandard::usa, 5480, 5480, 2080, 45.7, 45.7, 17.4},        // / 120
        {PowerStandard::euroLight, 6380, 4580, 2080, 27.8, 20.0, 9.1},   // / 230
        {PowerStandard::usa1P, 5480, 5480, 2080, 108.7, 0, 0},           // 13040 / 120
        {PowerStandard::euroHeavy1P, 7280, 3680, 2080, 56.7, 0, 0},      // 13040 / 230
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(storedText(c.standard).toStdString());
        // A change of standard routes the wired screens again; their circuits are given once more.
        store.setPowerStandard(c.standard);
        store.setWalls(project.walls());
        expectPhases(store.phaseLoads(), c.loadX, c.loadY, c.loadZ);
        expectPhases(store.phaseAmps(), c.ampsX, c.ampsY, c.ampsZ);
    }
}

TEST_F(MixedProjectTotalsTest, GearListReadsTheProjectFigures)
{
    store.setGearTemplates({
        gearTemplate(QStringLiteral("Screens"), QuantityMode::perScreen, 1),
        gearTemplate(QStringLiteral("Socapex Cable"), QuantityMode::socapexCable, 1),
        gearTemplate(QStringLiteral("100A Distro"), QuantityMode::socapexDistro, 100),
        gearTemplate(QStringLiteral("Signal Cable"), QuantityMode::perSignalPort, 1),
    });
    ManualAddition extra;
    extra.clientID = QStringLiteral("ACME");
    extra.itemName = QStringLiteral("Socapex Cable");
    extra.qty = 2;
    store.setManualAdditions({extra});
    store.setGearOverride(QStringLiteral("Socapex Cable"), std::nullopt, 1);

    const auto items = store.gearListItems();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].name, QStringLiteral("Screens"));
    EXPECT_EQ(items[0].calculated, 5); // the active screens
    EXPECT_EQ(items[1].calculated, 4); // the Socapex outputs in use
    EXPECT_EQ(items[1].spare, 1);
    // One combination for the show, sized for its most loaded phase at full white: X carries
    // 6400 W of the main screen, 1800 W of the custom screen's route and 600 W of the pair,
    // 73.4 A on 120 V, within the 80 A one 100 A distro carries.
    EXPECT_NEAR(store.phaseAmpsFullWhite().at(X), 73.4, 1e-9);
    EXPECT_EQ(items[2].calculated, 1);
    EXPECT_EQ(items[3].name, QStringLiteral("Signal Cable"));
    EXPECT_EQ(items[4].name, QStringLiteral("Acme Tile"));
    EXPECT_EQ(items[4].calculated, 12);
    EXPECT_EQ(items[5].name, QStringLiteral("Socapex Cable"));
    EXPECT_EQ(items[5].calculated, 2);
    EXPECT_EQ(items[5].spare, 1);
}

} // namespace
} // namespace vm
