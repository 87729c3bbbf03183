// A power wiring the router made under one standard, brightness or panel watts, read under
// others: routed again on the edit, on opening and when undo or redo brings it back, as a change
// of the standard routes it, so no circuit is left above its limit and every figure is that of
// the same screens in a fresh project. A wiring made by hand stands, whatever its shape, and what
// does not fit is named.

#include "ReproPowerFixture.h"

#include "support/PowerFigures.h"
#include "support/TestSupport.h"
#include "model/GroupMembership.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/PowerCircuitLimits.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringMode.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

using test::makeScreen;
using test::PowerFigures;
using test::powerFigures;

class StalePowerRouteTest : public test::ReproPowerFixture
{
protected:
    // Every circuit of every stored wiring above its limit.
    size_t circuitsOverLimitCount() const
    {
        size_t over = 0;
        for (const ScreenWall &wall : store.walls()) {
            if (!wall.powerWiring || !hasPanels(wall))
                continue;
            std::vector<const ScreenWall *> screens;
            for (const ScreenWall &other : store.walls())
                screens.push_back(&other);
            over += circuitsOverLimit(wall, screens, store.powerStandard()).size();
        }
        return over;
    }

    void expectFreshFigures(const char *when) const
    {
        SCOPED_TRACE(when);
        const PowerFigures shown = powerFigures(store);
        const PowerFigures fresh = test::freshPowerFigures(store);
        EXPECT_TRUE(shown == fresh) << "shown: " << describe(shown) << "\nfresh: " << describe(fresh);
        EXPECT_EQ(circuitsOverLimitCount(), 0u);
        EXPECT_TRUE(powerWiringWarnings(store.walls(), store.powerStandard()).empty());
    }

    std::vector<int64_t> wholePhaseAmps(const ProjectStore::PhaseValues &amps) const
    {
        std::vector<int64_t> whole;
        for (const auto &[phase, value] : amps)
            whole.push_back(int64_t(std::ceil(value)));
        return whole;
    }

    std::vector<double> phaseAmpsFullWhite() const
    {
        std::vector<double> amps;
        for (const auto &[phase, value] : store.phaseAmpsFullWhite())
            amps.push_back(value);
        return amps;
    }
};

// Routed on Europe 32A (a Black Onyx 2 Main, a mirrored Diamond 2.6 IMAG pair): opened on USA its
// circuits of 3,200 W are routed for 1,920 W ones, and it reads as the same screens afresh: 10
// Socapex outputs and 214 / 214 / 200 A. Opened on Europe 32A it stands as saved.
TEST_F(StalePowerRouteTest, AWiringRoutedOnEU32OpensRoutedForUSA)
{
    const char *file = "routed-on-EU32-opened-on-USA-circuits-over-limit.ledproject";
    open(file, PowerStandard::euroHeavy);
    const std::vector<ScreenWall> saved = store.walls();
    expectFreshFigures("opened on EU32");
    EXPECT_FALSE(store.isDirty());

    open(file, PowerStandard::usa);
    expectFreshFigures("opened on USA");
    EXPECT_EQ(store.usedSocapexOutputCount(), 10);
    EXPECT_EQ(wholePhaseAmps(store.phaseAmps()), (std::vector<int64_t>{214, 214, 200}));
    EXPECT_EQ(wholePhaseAmps(store.phaseAmpsFullWhite()), (std::vector<int64_t>{214, 214, 200}));
    for (const GearItem &item : store.gearListItems()) {
        if (item.name == QStringLiteral("Socapex Cable")) {
            EXPECT_EQ(item.calculated, 10);
        }
    }
    // Only the power wiring was routed again.
    ASSERT_EQ(store.walls().size(), saved.size());
    for (size_t i = 0; i < saved.size(); ++i) {
        ScreenWall opened = store.walls()[i];
        opened.powerWiring = saved[i].powerWiring;
        EXPECT_EQ(opened, saved[i]) << saved[i].name.toStdString();
    }
    // The route changed nothing the crew saved; the project opens unchanged.
    EXPECT_FALSE(store.isDirty());

    // Showing the Wiring tab and routing everything leave it as it is.
    const PowerFigures opened = powerFigures(store);
    routeMissingPowerWiring(store);
    EXPECT_TRUE(powerFigures(store) == opened);
}

// A custom 250 W panel, 12 × 4 on USA, routed at 50 % "At Brightness" and saved at 100 %: six
// circuits of 2,000 W on 1,920 W breakers open routed at 100 %. Then every change of what the
// route reads routes it again: the screen's brightness, the project brightness over two such
// screens, the watt formula, the custom product's watts and the standard.
TEST_F(StalePowerRouteTest, EveryChangeOfWhatTheRouteReadsRoutesAgain)
{
    open("custom-250W-routed-at-50-percent-then-100-circuits-over-breaker.ledproject", PowerStandard::usa);
    expectFreshFigures("opened at 100 %");
    EXPECT_EQ(store.usedSocapexOutputCount(), 2);

    const QUuid id = store.walls().front().id;
    store.updateWall(id, [](ScreenWall &w) { w.brightnessPercent = 50; });
    expectFreshFigures("its brightness to 50 %");
    EXPECT_EQ(store.usedSocapexOutputCount(), 1);
    store.updateWall(id, [](ScreenWall &w) { w.brightnessPercent = 100; });
    expectFreshFigures("back to 100 %");
    EXPECT_EQ(store.usedSocapexOutputCount(), 2);

    // A second such screen, both routed at 50 % through the project brightness, then raised.
    store.duplicateWall(*store.wall(id));
    ASSERT_EQ(store.walls().size(), 2u);
    const QUuid second = store.walls().back().id;
    store.setProjectBrightness(50);
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    EXPECT_EQ(store.usedSocapexOutputCount(), 2);
    store.setProjectBrightness(100);
    expectFreshFigures("project brightness to 100 %");
    EXPECT_EQ(store.usedSocapexOutputCount(), 4);

    store.updateWall(id, [](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::fullWhite; });
    store.setProjectBrightness(50);
    expectFreshFigures("full white, then the project brightness to 50 %");

    // The custom product's watts, through the products window's update.
    CustomProduct product = *store.wall(id)->customSpec;
    store.addCustomProduct(product);
    product.wattsPerPanel = 400;
    store.updateCustomProduct(product);
    EXPECT_EQ(store.wall(second)->customSpec->wattsPerPanel, 400);
    expectFreshFigures("400 W panels");

    for (const PowerStandard standard : {PowerStandard::euroLight, PowerStandard::euroHeavy1P, PowerStandard::usa}) {
        store.setPowerStandard(standard);
        expectFreshFigures(storedText(standard).toUtf8().constData());
    }
}

// Two Graphite 8 × 5 "At Brightness", routed at 50 % when the project brightness set them there:
// raised to 100 % by the project brightness, their circuits are routed again rather than left at
// 1.67 times their limit.
TEST_F(StalePowerRouteTest, TheProjectBrightnessRoutesTheScreensItSets)
{
    store.setPowerStandard(PowerStandard::usa);
    const auto atBrightness = [](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::atBrightness; };
    store.setWalls({makeScreen(ProductType::graphite, 8, 5).with(atBrightness),
                    makeScreen(ProductType::graphite, 8, 5).with(atBrightness)});
    store.setProjectBrightness(50);
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    ASSERT_EQ(circuitsOverLimitCount(), 0u);
    store.setProjectBrightness(100);
    expectFreshFigures("project brightness to 100 %");
}

// A wiring made by hand stands through edits of other screens and through an open under another
// standard; what does not fit is named, screen by screen, as the Wiring tab's sidebar names it.
TEST_F(StalePowerRouteTest, AHandMadeWiringStandsAndIsNamed)
{
    open("circuit-emptied-by-hand-summary-and-pdf-silent.ledproject", PowerStandard::usa);
    const ScreenWall &main = named(QStringLiteral("Main"));
    const std::optional<PowerWiringData> handMade = main.powerWiring.toOptional();
    ASSERT_TRUE(handMade);
    EXPECT_EQ(powerWiringWarnings(store.walls(), store.powerStandard()),
              (std::vector<QString>{QStringLiteral("Main: 10 panels on no circuit")}));

    // Over its limit by hand: the first circuit takes the second's panels.
    const QUuid id = main.id;
    store.updateWall(id, [](ScreenWall &w) {
        std::vector<True1Circuit> &circuits = w.powerWiring->distros[0].socapexOutputs[0].circuits;
        for (const PanelCoord &panel : circuits[1].panelChain)
            circuits[0].panelChain.push_back(panel);
        circuits[1].panelChain.clear();
    });
    const std::optional<PowerWiringData> overLimit = store.wall(id)->powerWiring.toOptional();
    const std::vector<QString> warnings = powerWiringWarnings(store.walls(), store.powerStandard());
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], QStringLiteral("Main: 10 panels on no circuit"));
    EXPECT_EQ(warnings[1], QStringLiteral("Main: 1 circuit above the 1920 W limit of USA"));

    // Another screen's brightness and the Wiring tab leave it as it is.
    store.updateWall(named(QStringLiteral("Side L")).id, [](ScreenWall &w) { w.brightnessPercent = 40; });
    routeMissingPowerWiring(store);
    EXPECT_EQ(store.wall(id)->powerWiring.toOptional(), overLimit);

    // Saved, and opened under another standard: it stands, named under that standard.
    const QString path = dir.filePath(QStringLiteral("hand.ledproject"));
    ASSERT_TRUE(store.saveProject(path));
    store.setPowerStandard(PowerStandard::euroLight);
    ASSERT_TRUE(store.openProject(path));
    EXPECT_EQ(named(QStringLiteral("Main")).powerWiring.toOptional(), overLimit);
    EXPECT_EQ(powerWiringWarnings(store.walls(), store.powerStandard()).front(),
              QStringLiteral("Main: 10 panels on no circuit"));
}

// Graphite 4 × 10 and 4 × 2 routed on Europe 32A; the first deleted, the standard set to USA, the
// delete undone: the screen comes back routed for USA, 10 circuits on 3 Socapex outputs as a fresh
// project has them, before and after the Wiring tab is shown; so again after a redo, another
// standard and a second undo.
TEST_F(StalePowerRouteTest, UndoBringsBackPowerRoutedForTheStandardOfNow)
{
    open("undo-delete-after-standard-change-EU32-wiring-on-USA.ledproject", PowerStandard::euroHeavy);
    QUndoStack stack;
    const QUuid first = named(QStringLiteral("A")).id;
    store.recordWallsStep(stack, QStringLiteral("Delete Screen"), [&] { store.removeWall(first); });
    store.setPowerStandard(PowerStandard::usa);
    stack.undo();
    ASSERT_TRUE(store.wall(first));
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "Wiring tab shown" : "before the Wiring tab");
        if (shown)
            routeMissingPowerWiring(store);
        expectFreshFigures("undone on USA");
        EXPECT_EQ(fedCircuits(), 10);
        EXPECT_EQ(store.usedSocapexOutputCount(), 3);
        EXPECT_EQ(socapexCables(), 3);
    }

    stack.redo();
    expectFreshFigures("redone");
    store.setPowerStandard(PowerStandard::euroLight);
    stack.undo();
    expectFreshFigures("undone on EU16");
    store.setPowerStandard(PowerStandard::usa);
    expectFreshFigures("back on USA");
    EXPECT_EQ(fedCircuits(), 10);
}

// Graphite 12 × 2 wired by hand one column a circuit (the route under a 640 W limit) in a file
// that does not say who made it: it fits, so it stands when opened on USA, Europe 16A and Europe
// 32A, and again once saved and opened: 12 circuits on 2 Socapex outputs, 21.4 A a phase on USA.
TEST_F(StalePowerRouteTest, AHandWiringOneColumnACircuitStandsOnOpen)
{
    for (const PowerStandard standard : {PowerStandard::usa, PowerStandard::euroLight, PowerStandard::euroHeavy}) {
        SCOPED_TRACE(storedText(standard).toStdString());
        open("hand-wiring-one-column-a-circuit-replaced-on-open.ledproject", standard);
        const std::optional<PowerWiringData> opened = named(QStringLiteral("Wide")).powerWiring.toOptional();
        ASSERT_TRUE(opened);
        const QString path = dir.filePath(QStringLiteral("saved.ledproject"));
        for (const char *when : {"opened", "saved and opened"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(named(QStringLiteral("Wide")).powerWiring.toOptional(), opened);
            EXPECT_EQ(fedCircuits(), 12);
            EXPECT_EQ(store.usedSocapexOutputCount(), 2);
            EXPECT_EQ(socapexCables(), 2);
            EXPECT_TRUE(powerWiringWarnings(store.walls(), store.powerStandard()).empty());
            if (standard == PowerStandard::usa) {
                EXPECT_EQ(phaseAmpsFullWhite(), (std::vector<double>{21.4, 21.4, 21.4}));
            }
            ASSERT_TRUE(store.saveProject(path));
            ASSERT_TRUE(store.openProject(path));
        }
    }
}

// Power wirings made through the Wiring tab's hand edits, of several shapes, saved and opened under
// each standard: each stands as made, named where it leaves panels on no circuit or no longer fits.
// The same screens routed stand on their own standard and are routed again on another.
TEST_F(StalePowerRouteTest, HandWiringsStandThroughSaveAndOpenAndRoutesFollowTheStandard)
{
    using Wire = std::function<void(ProjectStore &, QUuid)>;
    const auto screens = [](const ProjectStore &s) {
        std::vector<const ScreenWall *> walls;
        for (const ScreenWall &w : s.walls())
            walls.push_back(&w);
        return walls;
    };
    // Every panel taken off, then each column clicked panel by panel onto a circuit of its own.
    const Wire oneColumnACircuit = [&](ProjectStore &s, QUuid id) {
        s.updateWall(id, [](ScreenWall &w) { w.powerWiring.reset(); });
        const ScreenWall wall = *s.wall(id);
        for (int64_t col = 0; col < wall.widthPanels; ++col) {
            for (int64_t row = 0; row < wall.heightRows; ++row) {
                const PowerCircuitAddress circuit{0, col / 6, col % 6};
                const ScreenWall now = *s.wall(id);
                const std::optional<PowerWiringData> wiring =
                    clickPowerPanel(now, screens(s), circuit, PanelCoord{col, row, id}, 1920, false, nullptr);
                ASSERT_TRUE(wiring);
                s.updateWall(id, [&](ScreenWall &w) { w.powerWiring = *wiring; });
            }
        }
    };
    // The route, then the whole screen routed onto its third circuit in expert mode.
    const Wire mergedOnOneCircuit = [&](ProjectStore &s, QUuid id) {
        routeMissingPowerWiring(s);
        const ScreenWall wall = *s.wall(id);
        const std::vector<PanelCoord> panels = poweredCells(wall);
        const auto route = routeSelectionPower(wall, screens(s), std::set<PanelCoord>(panels.begin(), panels.end()),
                                               PowerCircuitAddress{0, 0, 2}, 1920, true);
        ASSERT_TRUE(route);
        s.updateWall(id, [&](ScreenWall &w) { w.powerWiring = route->wiring; });
    };
    // The route with its first column taken off.
    const Wire columnOff = [](ProjectStore &s, QUuid id) {
        routeMissingPowerWiring(s);
        std::set<PanelCoord> column;
        for (int64_t row = 0; row < s.wall(id)->heightRows; ++row)
            column.insert(PanelCoord{0, row, id});
        s.updateWall(id, [&](ScreenWall &w) { removePanelsFromWiring(w, WiringMode::power, column); });
    };
    const Wire routed = [](ProjectStore &s, QUuid) { routeAllScreens(s, WiringRoutingMode::brColMajor); };

    struct Case
    {
        const char *name;
        int64_t width, rows;
        PowerStandard madeOn;
        Wire wire;
        bool byHand;
        std::set<PowerStandard> overLimitOn; // where the hand wiring no longer fits
        bool panelsOff;
    };
    const Case cases[] = {
        {"one column a circuit", 12, 2, PowerStandard::usa, oneColumnACircuit, true, {}, false},
        // Two columns of 1,600 W on one circuit: within Europe 32A only.
        {"merged on one circuit", 2, 5, PowerStandard::euroHeavy, mergedOnOneCircuit, true,
         {PowerStandard::usa, PowerStandard::euroLight}, false},
        {"a column off", 6, 4, PowerStandard::usa, columnOff, true, {}, true},
        {"routed", 12, 5, PowerStandard::euroLight, routed, false, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.newProject();
        store.setPowerStandard(c.madeOn);
        store.setWalls({makeScreen(ProductType::graphite, c.width, c.rows).named(QStringLiteral("Main"))});
        const QUuid id = store.walls().front().id;
        c.wire(store, id);
        ASSERT_FALSE(HasFatalFailure());
        const std::optional<PowerWiringData> made = store.wall(id)->powerWiring.toOptional();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->handMade, c.byHand);
        EXPECT_EQ(made->routedUnder.has_value(), !c.byHand);
        const QString path = dir.filePath(QStringLiteral("made.ledproject"));
        ASSERT_TRUE(store.saveProject(path));

        for (const PowerStandard standard : {c.madeOn, PowerStandard::usa, PowerStandard::euroLight,
                                             PowerStandard::euroHeavy, PowerStandard::usa1P}) {
            SCOPED_TRACE(storedText(standard).toStdString());
            store.setPowerStandard(standard);
            ASSERT_TRUE(store.openProject(path));
            const QString again = dir.filePath(QStringLiteral("again.ledproject"));
            for (const char *when : {"opened", "saved and opened again"}) {
                SCOPED_TRACE(when);
                const ScreenWall &main = named(QStringLiteral("Main"));
                ASSERT_TRUE(main.powerWiring);
                const std::vector<QString> warnings = powerWiringWarnings(store.walls(), standard);
                if (!c.byHand) {
                    // Routed: on its own standard as made, on another the route of now.
                    if (circuitPowerStandard(&main, standard) == c.madeOn) {
                        EXPECT_EQ(main.powerWiring.toOptional(), made);
                    }
                    EXPECT_TRUE(main.powerWiring->routedUnder.has_value());
                    const std::vector<ScreenWall> list{main};
                    EXPECT_TRUE(sameWiringApartFromIds(
                        main.powerWiring->distros,
                        WiringAutoRouter::autoRoutePower(list, false, 1.0, routeChainLimit(main, standard))));
                    expectFreshFigures("routed");
                } else {
                    EXPECT_EQ(main.powerWiring.toOptional(), made);
                    const bool over = c.overLimitOn.count(standard) || c.overLimitOn.count(
                        standard == PowerStandard::usa1P ? PowerStandard::usa : standard);
                    EXPECT_EQ(std::any_of(warnings.begin(), warnings.end(),
                                          [](const QString &w) { return w.contains(QStringLiteral(" above the ")); }),
                              over);
                    EXPECT_EQ(std::any_of(warnings.begin(), warnings.end(),
                                          [](const QString &w) { return w.contains(QStringLiteral("on no circuit")); }),
                              c.panelsOff);
                }
                EXPECT_FALSE(store.isDirty());
                ASSERT_TRUE(store.saveProject(again));
                ASSERT_TRUE(store.openProject(again));
            }
        }
    }
}

// The hand-made repro (a Graphite 12 × 2 on three circuits of eight panels, 2,560 W each, made on
// Europe 16A): every change of what a route reads leaves it as made, named only where it no longer
// fits, with its own circuits, Socapex outputs and phases on every page, and so once saved and
// opened. Nothing was replaced, so nothing is offered to undo.
TEST_F(StalePowerRouteTest, AHandMadeWiringStandsEveryChangeOfWhatRoutesRead)
{
    open("hand-made-merged-circuit-EU16-saved.ledproject", PowerStandard::euroLight);
    const QUuid id = named(QStringLiteral("Wide")).id;
    const std::optional<PowerWiringData> made = named(QStringLiteral("Wide")).powerWiring.toOptional();
    ASSERT_TRUE(made && made->handMade);
    QUndoStack stack;

    const auto edit = [&](std::function<void(ScreenWall &)> change) {
        return [this, id, change] { store.updateWall(id, change); };
    };
    const QString overUSA = QStringLiteral("Wide: 3 circuits above the 1920 W limit of USA");
    const std::vector<double> on230{11.2, 11.2, 11.2};
    const std::vector<double> on120{21.4, 21.4, 21.4};
    struct Change
    {
        const char *name;
        std::function<void()> make;
        std::vector<QString> named; // the warnings every page prints
        std::vector<double> phaseAmpsFullWhite;
    };
    const Change changes[] = {
        {"to Europe 32A", [&] { store.setPowerStandard(PowerStandard::euroHeavy); }, {}, on230},
        {"to USA", [&] { store.setPowerStandard(PowerStandard::usa); }, {overUSA}, on120},
        {"\"At Brightness\" at 100 %", edit([](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::atBrightness; }),
         {overUSA}, on120},
        // 1,280 W a circuit at 50 %: within the breaker, still above the link at full white.
        {"its brightness to 50 %", edit([](ScreenWall &w) { w.brightnessPercent = 50; }),
         {QStringLiteral("Wide: 3 circuits above the 2400 W TRUE1 link limit of USA")}, on120},
        {"the project brightness to 80 %", [&] { store.setProjectBrightness(80); }, {overUSA}, on120},
        {"its own standard Europe 16A", edit([](ScreenWall &w) { w.screenPowerStandard = PowerStandard::euroLight; }),
         {}, on120},
        {"full white again", edit([](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::fullWhite; }), {}, on120},
    };
    const QString path = dir.filePath(QStringLiteral("wide.ledproject"));
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        for (const char *when : {"changed", "saved and opened"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(store.wall(id)->powerWiring.toOptional(), made);
            EXPECT_EQ(powerWiringWarnings(store.walls(), store.powerStandard()), change.named);
            EXPECT_EQ(fedCircuits(), 3);
            EXPECT_EQ(store.usedSocapexOutputCount(), 1);
            EXPECT_EQ(socapexCables(), 1);
            EXPECT_EQ(phaseAmpsFullWhite(), change.phaseAmpsFullWhite);
            EXPECT_FALSE(stack.canUndo());
            EXPECT_FALSE(stack.canRedo());
            ASSERT_TRUE(store.saveProject(path));
            ASSERT_TRUE(store.openProject(path));
        }
    }
}

// A custom 100 W panel, 6 × 4 on USA: the route puts four columns on one circuit and two on the
// next; by hand ("Route Selection") the first column goes onto the third circuit. That wiring fits
// every setting below, and stands each: no route replaces it, and undo takes back the hand edit
// itself, whatever changed since; redo puts it back; "Route All" replaces it, and its undo brings
// it back.
TEST_F(StalePowerRouteTest, AHandWiringThatFitsStandsAndOnlyARouteTheUserAsksForReplacesIt)
{
    store.setPowerStandard(PowerStandard::usa);
    CustomProduct product;
    product.pixelsWide = 128;
    product.pixelsTall = 128;
    product.wattsPerPanel = 100;
    store.addCustomProduct(product);
    store.setWalls({makeScreen(ProductType::custom, 6, 4).named(QStringLiteral("Main")).with([&](ScreenWall &w) {
        w.customSpec = product;
    })});
    const QUuid id = store.walls().front().id;
    routeMissingPowerWiring(store);
    ASSERT_EQ(fedCircuits(), 2);

    QUndoStack stack;
    std::set<PanelCoord> column;
    for (int64_t row = 0; row < 4; ++row)
        column.insert(PanelCoord{0, row, id});
    store.recordWallsStep(stack, QStringLiteral("Route Selection"), [&] {
        const ScreenWall wall = *store.wall(id);
        const auto route = routeSelectionPower(wall, {&wall}, column, PowerCircuitAddress{0, 0, 2}, 1920, false);
        ASSERT_TRUE(route && route->unplaced.empty());
        store.updateWall(id, [&](ScreenWall &w) { w.powerWiring = route->wiring; });
    });
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<PowerWiringData> made = store.wall(id)->powerWiring.toOptional();
    ASSERT_TRUE(made && made->handMade);
    ASSERT_EQ(fedCircuits(), 3);
    ASSERT_TRUE(stack.canUndo());

    const auto edit = [&](std::function<void(ScreenWall &)> change) {
        return [this, id, change] { store.updateWall(id, change); };
    };
    const auto customWatts = [this](double watts) {
        return [this, watts] {
            CustomProduct changed = *store.wall(store.walls().front().id)->customSpec;
            changed.wattsPerPanel = watts;
            store.updateCustomProduct(changed);
        };
    };
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"to Europe 32A", [&] { store.setPowerStandard(PowerStandard::euroHeavy); }},
        {"\"At Brightness\" at 100 %", edit([](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::atBrightness; })},
        {"its brightness to 50 %", edit([](ScreenWall &w) { w.brightnessPercent = 50; })},
        {"the project brightness to 80 %", [&] { store.setProjectBrightness(80); }},
        {"120 W panels", customWatts(120)},
        {"back to USA", [&] { store.setPowerStandard(PowerStandard::usa); }},
        {"its own standard Europe 16A", edit([](ScreenWall &w) { w.screenPowerStandard = PowerStandard::euroLight; })},
    };
    const auto expectMade = [&](const char *when, std::vector<QString> named = {}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(store.wall(id)->powerWiring.toOptional(), made);
        EXPECT_EQ(fedCircuits(), 3);
        EXPECT_EQ(powerWiringWarnings(store.walls(), store.powerStandard()), named);
    };
    const auto expectRouted = [&](const char *when) {
        SCOPED_TRACE(when);
        const PowerWiringData wiring = *store.wall(id)->powerWiring;
        EXPECT_FALSE(wiring.handMade);
        EXPECT_EQ(wiring.routedUnder, powerRouteSettings(store.walls(), store.powerStandard()));
        expectFreshFigures(when);
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        expectMade("changed");
        EXPECT_TRUE(stack.canUndo());
        EXPECT_FALSE(stack.canRedo());
    }

    // Undo takes back the hand edit: the route it replaced, routed for the settings of now.
    stack.undo();
    expectRouted("undone");
    ASSERT_TRUE(stack.canRedo());
    edit([](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::fullWhite; })();
    expectRouted("full white, undone");
    stack.redo();
    expectMade("redone after a change of the formula");
    customWatts(90)();
    expectMade("90 W panels");

    // "Route All" replaces it, and the route follows the settings from then on.
    store.recordWallsStep(stack, QStringLiteral("Route All"),
                          [&] { routeAllScreens(store, WiringRoutingMode::brColMajor); });
    expectRouted("Route All");
    EXPECT_EQ(fedCircuits(), 1); // 2,160 W on one Europe 16A circuit
    store.setPowerStandard(PowerStandard::euroHeavy);
    edit([](ScreenWall &w) { w.screenPowerStandard.reset(); })();
    customWatts(200)();
    expectRouted("Europe 32A, 200 W panels");
    EXPECT_EQ(fedCircuits(), 2);
    stack.undo();
    expectMade("Route All undone");
    stack.redo();
    expectRouted("Route All redone");
    stack.undo();

    // Saved, and opened under another standard: the hand wiring as made, its four columns of
    // 800 W named on a Europe 16A circuit.
    const QString path = dir.filePath(QStringLiteral("main.ledproject"));
    ASSERT_TRUE(store.saveProject(path));
    store.setPowerStandard(PowerStandard::euroLight);
    ASSERT_TRUE(store.openProject(path));
    expectMade("saved and opened on Europe 16A", {QStringLiteral("Main: 1 circuit above the 2944 W limit of EU16")});
}

// A wiring's record says what it was last routed under: a pair at 50 % "At Brightness" taken to
// 40 % records 0.4, whether or not its circuits change, and so does "Route All" or the sidebar's
// "Auto-Route" over a wiring whose record is older, or over a hand-made one the route gives back
// as it is, which is the router's from then on. A route that changes nothing writes nothing.
TEST_F(StalePowerRouteTest, TheRecordSaysWhatTheWiringWasLastRoutedUnder)
{
    open("group-pair-usa-before-expert-brightness.ledproject", PowerStandard::usa);
    const QUuid left = named(QStringLiteral("P L")).id;
    store.updateWalls({left, named(QStringLiteral("P R")).id},
                      [](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::atBrightness; });
    store.setProjectBrightness(50);
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    const auto factors = [&] {
        std::vector<double> read;
        for (const PowerRouteSettings &screen : store.wall(left)->powerWiring->routedUnder.value_or(
                 std::vector<PowerRouteSettings>{}))
            read.push_back(screen.wattFactor);
        return read;
    };
    ASSERT_EQ(factors(), (std::vector<double>{0.5, 0.5}));
    store.setProjectBrightness(40);
    EXPECT_EQ(factors(), (std::vector<double>{0.4, 0.4}));

    using Route = std::function<void()>;
    const Route routeAll = [&] { routeAllScreens(store, WiringRoutingMode::brColMajor); };
    const Route autoRoute = [&] { routeActivePower(store, left); };
    const auto stale = [](PowerWiringData &w) {
        for (PowerRouteSettings &screen : *w.routedUnder)
            screen.wattFactor = 0.5;
    };
    const auto byHand = [](PowerWiringData &w) { w.markHandMade(); };
    const auto asRouted = [](PowerWiringData &) {};
    struct Case
    {
        const char *name;
        Route route;
        std::function<void(PowerWiringData &)> stored;
        bool written;
    };
    const Case cases[] = {
        {"Route All over an older record", routeAll, stale, true},
        {"Auto-Route over an older record", autoRoute, stale, true},
        {"Route All over the same by hand", routeAll, byHand, true},
        {"Auto-Route over the same by hand", autoRoute, byHand, true},
        {"Route All over the route of now", routeAll, asRouted, false},
        {"Auto-Route over the route of now", autoRoute, asRouted, false},
    };
    const PowerWiringData routed = *store.wall(left)->powerWiring;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Written as it is: no setting changes, so nothing routes it on the way.
        PowerWiringData wiring = routed;
        c.stored(wiring);
        store.updateWall(left, [&](ScreenWall &w) { w.powerWiring = wiring; });
        ASSERT_EQ(*store.wall(left)->powerWiring, wiring);
        QUndoStack stack;
        store.recordWallsStep(stack, QStringLiteral("Route"), c.route);
        EXPECT_EQ(stack.canUndo(), c.written);
        const PowerWiringData now = *store.wall(left)->powerWiring;
        EXPECT_FALSE(now.handMade);
        EXPECT_EQ(factors(), (std::vector<double>{0.4, 0.4}));
        EXPECT_EQ(now.routedUnder, powerRouteSettings(wiringRouteList(wallsGroupedWith(store.walls(), *store.wall(left))),
                                                      store.powerStandard()));
        EXPECT_EQ(now.distros, routed.distros) << "the circuits are the ones stored, ids and all";
    }
}

} // namespace
} // namespace vm
