// A power wiring the router made under one standard, brightness or panel watts, read under
// others: routed again on the edit and on opening, as a change of the standard routes it, so no
// circuit is left above its limit and every figure is that of the same screens in a fresh
// project. A wiring made by hand stands, and what does not fit is named.

#include "TotalsTestSupport.h"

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

namespace vm {
namespace {

using test::makeScreen;
using test::PowerFigures;
using test::powerFigures;

class StalePowerRouteTest : public test::ClearedSettings, public ::testing::Test
{
protected:
    StalePowerRouteTest()
    {
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        store.newProject();
    }

    // A copy of the repro file, opened with the program set to the standard.
    void open(const char *name, PowerStandard standard)
    {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(name)), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        store.setPowerStandard(standard);
        ASSERT_TRUE(store.openProject(path));
    }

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

    // The opened show's screen of that name (the repro files name each once).
    const ScreenWall &named(const QString &name) const
    {
        const auto found = std::find_if(store.walls().begin(), store.walls().end(),
                                        [&name](const ScreenWall &w) { return w.name == name; });
        EXPECT_NE(found, store.walls().end()) << name.toStdString();
        return found == store.walls().end() ? store.walls().front() : *found;
    }

    QTemporaryDir dir;
    ProjectStore store;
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

} // namespace
} // namespace vm
