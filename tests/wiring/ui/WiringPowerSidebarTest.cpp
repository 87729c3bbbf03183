// The wiring sidebar in power mode in the started application: the watt formula and the
// brightness card, the phase loads in kW and A, the listed cables and their chips, cables added
// and removed by hand with their undo steps and the highlight that follows its circuit, the
// empty texts, and a picture in expert mode in light and dark.

#include "support/TestSupport.h"
#include "WiringTabFixture.h"

#include "app/AppColors.h"
#include "app/widgets/SegmentedControl.h"
#include "grid/RenderColors.h"
#include "support/PixelCounts.h"
#include "support/ScopedAppPalette.h"
#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/ui/WiringCanvasView.h"
#include "wiring/ui/WiringSidebarParts.h"
#include "wiring/ui/WiringSidebarView.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QUndoStack>

#include <cstdio>

namespace vm {
namespace {

using test::waitUntilIdle;

class WiringPowerSidebarTest : public test::WiringTabFixture
{
protected:
    WiringView *view = nullptr;
    WiringSidebarView *sidebar = nullptr;

    void open(const QUuid &id, bool expert = false)
    {
        controller->expertMode().setOn(expert);
        controller->wiringMode().setMode(WiringMode::power);
        view = openTab();
        ASSERT_NE(view, nullptr);
        sidebar = view->sidebar();
        view->setSelectedWallID(id);
        waitUntilIdle();
    }
    void setWiring(const QUuid &id, std::optional<PowerWiringData> wiring)
    {
        store().updateWall(id, [&](ScreenWall &w) { w.powerWiring = std::move(wiring); });
        undoStack().clear();
        waitUntilIdle();
    }
    QStringList loadTexts() const
    {
        QStringList out;
        for (QAbstractButton *b : sidebar->phaseLoadButtons())
            out << b->text();
        return out;
    }
    // "SOC 1+" for a cable with a remove button.
    QStringList listedCables() const
    {
        QStringList out;
        const QStringList labels = sidebar->socapexLabels();
        for (qsizetype i = 0; i < labels.size(); ++i)
            out << labels[i] + (sidebar->removeCableButtons()[size_t(i)] ? QStringLiteral("+") : QString());
        return out;
    }
};

TEST_F(WiringPowerSidebarTest, FormulaBrightnessLoadsAndChips)
{
    open(mainID);
    EXPECT_TRUE(sidebar->powerContent()->isVisible());
    EXPECT_FALSE(sidebar->noScreenText()->isVisible());
    EXPECT_EQ(sidebar->wattFormulaPicker()->currentIndex(), 0);
    EXPECT_FALSE(sidebar->brightnessCard()->isVisible());
    EXPECT_FALSE(sidebar->emptyPowerState()->isVisible());

    // Full white: the router's phase watts, whatever the brightness.
    store().updateWall(mainID, [](ScreenWall &w) { w.brightnessPercent = 50; });
    waitUntilIdle();
    const std::vector<ScreenWall> main{wall(mainID)};
    const std::array<double, 3> full = WiringAutoRouter::phaseWatts(wall(mainID).powerWiring->distros, main);
    QStringList kw, amps;
    for (double watts : full) {
        kw << phaseLoadText(watts, false);
        amps << phaseLoadText(watts, true);
    }
    EXPECT_EQ(loadTexts(), kw);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(sidebar->phaseBarFills()[i], phaseBarFill(full[i]));
    EXPECT_EQ(sidebar->phaseLoadButtons()[0]->toolTip(), QStringLiteral("Tap to show amps (at 120V)"));

    // One click switches all three rows, another switches them back.
    QTest::mouseClick(sidebar->phaseLoadButtons()[1], Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(loadTexts(), amps);
    EXPECT_EQ(sidebar->phaseLoadButtons()[2]->toolTip(), QStringLiteral("Tap to show kW"));
    QTest::mouseClick(sidebar->phaseLoadButtons()[0], Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(loadTexts(), kw);

    // "At Brightness" from the picker: the card, the per-panel watts and half loads (the tab
    // routes again at the new factor, which keeps these panels' circuits).
    QTest::mouseClick(sidebar->wattFormulaPicker(), Qt::LeftButton, {},
                      sidebar->wattFormulaPicker()->segmentRect(1).center());
    waitUntilIdle();
    EXPECT_EQ(wall(mainID).powerWattFormula, PowerWattFormula::atBrightness);
    EXPECT_TRUE(sidebar->brightnessCard()->isVisible());
    EXPECT_EQ(sidebar->brightnessPercentLabel()->text(), QStringLiteral("50%"));
    EXPECT_EQ(sidebar->panelWattsLabel()->text(), QStringLiteral("160W/panel at this brightness"));
    const std::array<double, 3> half = WiringAutoRouter::phaseWatts(wall(mainID).powerWiring->distros, main);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(loadTexts()[qsizetype(i)], phaseLoadText(half[i] / 2, false));

    // The percentage: secondary below 30, amber from 30; the slider stores whole percents.
    const struct
    {
        double stored;
        const char *text;
        bool amber;
    } percents[] = {{29.6, "29%", false}, {30, "30%", true}, {100, "100%", true}, {1, "1%", false}};
    for (const auto &p : percents) {
        SCOPED_TRACE(p.text);
        store().updateWall(mainID, [&](ScreenWall &w) { w.brightnessPercent = p.stored; });
        waitUntilIdle();
        EXPECT_EQ(sidebar->brightnessPercentLabel()->text(), QString::fromLatin1(p.text));
        EXPECT_EQ(sidebar->brightnessPercentColor(),
                  p.amber ? QColor::fromHsvF(0.13f, 0.9f, 0.95f) : secondaryTextColor(sidebar));
    }
    sidebar->brightnessSlider()->setValue(7350);
    waitUntilIdle();
    EXPECT_EQ(wall(mainID).brightnessPercent, 74.0);
    sidebar->brightnessSlider()->setValue(0);
    waitUntilIdle();
    EXPECT_EQ(wall(mainID).brightnessPercent, 1.0);
    EXPECT_EQ(undoStack().count(), 0);

    // Routed cables without panels are not listed; each listed one has six chips whose
    // tooltips and colours follow their circuits.
    const PowerWiringData &wiring = *wall(mainID).powerWiring;
    QStringList loaded;
    std::vector<const True1Circuit *> circuits;
    for (const SocapexOutput &output : wiring.distros[0].socapexOutputs) {
        if (socapexOutputListed(output)) {
            loaded << output.label;
            for (const True1Circuit &c : output.circuits)
                circuits.push_back(&c);
        }
    }
    ASSERT_LT(loaded.size(), qsizetype(wiring.distros[0].socapexOutputs.size()));
    EXPECT_EQ(sidebar->socapexLabels(), loaded);
    ASSERT_EQ(sidebar->circuitChips().size(), circuits.size());
    for (size_t i = 0; i < circuits.size(); ++i) {
        CircuitChip *chip = sidebar->circuitChips()[i];
        EXPECT_EQ(chip->toolTip(), circuitChipTooltip(*circuits[i]));
        EXPECT_EQ(chip->isLoaded(), !circuits[i]->panelChain.empty());
        if (chip->isLoaded()) {
            EXPECT_EQ(chip->fillColour(), powerPhaseColor(circuits[i]->phase));
        }
    }
    EXPECT_TRUE(sidebar->removeCableButtons().front() == nullptr);
    EXPECT_TRUE(sidebar->addCableButtons().empty());

    // A chip click highlights its circuit; a second click clears it; another chip moves it.
    CircuitChip *first = sidebar->circuitChips()[0];
    CircuitChip *second = sidebar->circuitChips()[1];
    QTest::mouseClick(first, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(view->selectedCircuit(), first->address());
    EXPECT_TRUE(first->isSelected());
    QTest::mouseClick(second, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(view->selectedCircuit(), second->address());
    QTest::mouseClick(second, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_FALSE(view->selectedCircuit());
}

TEST_F(WiringPowerSidebarTest, CablesByHandAreOneUndoStepEachAndTheHighlightFollows)
{
    open(mainID);
    const std::optional<PowerWiringData> routed = wall(mainID).powerWiring.toOptional();
    setWiring(mainID, std::nullopt);
    EXPECT_TRUE(sidebar->emptyPowerState()->isVisible());
    EXPECT_FALSE(sidebar->phaseLoadsSection()->isVisible());
    EXPECT_FALSE(sidebar->addFirstCableButton()->isVisible());

    // Expert mode: "Add Socapex Cable" makes Distro 1 with SOC 1, six grey chips, removable.
    controller->expertMode().setOn(true);
    waitUntilIdle();
    ASSERT_TRUE(sidebar->addFirstCableButton()->isVisible());
    QTest::mouseClick(sidebar->addFirstCableButton(), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(undoStack().count(), 1);
    EXPECT_EQ(sidebar->distroLabels(), QStringList{"Distro 1"});
    EXPECT_EQ(listedCables(), QStringList{"SOC 1+"});
    ASSERT_EQ(sidebar->circuitChips().size(), 6u);
    for (CircuitChip *chip : sidebar->circuitChips())
        EXPECT_FALSE(chip->isLoaded());
    EXPECT_EQ(sidebar->circuitChips()[5]->text(), QStringLiteral("6"));
    // The panels are on no circuit yet: named, and loading the phases they would be routed on.
    EXPECT_EQ(loadTexts(), (QStringList{"1.9 kW", "1.9 kW", "1.9 kW"}));
    EXPECT_EQ(sidebar->noCircuitWarningText(), u"18 panels on no circuit\nMain: 18"_qs);
    undoStack().undo();
    waitUntilIdle();
    EXPECT_FALSE(wall(mainID).powerWiring);
    EXPECT_TRUE(sidebar->emptyPowerState()->isVisible());
    undoStack().redo();
    waitUntilIdle();
    EXPECT_EQ(listedCables(), QStringList{"SOC 1+"});

    // Removing the only cable clears the wiring; undo brings it back.
    QTest::mouseClick(sidebar->removeCableButtons()[0], Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(undoStack().count(), 2);
    EXPECT_FALSE(wall(mainID).powerWiring);
    EXPECT_TRUE(sidebar->emptyPowerState()->isVisible());
    undoStack().undo();
    waitUntilIdle();
    EXPECT_EQ(listedCables(), QStringList{"SOC 1+"});
    undoStack().redo();
    waitUntilIdle();
    EXPECT_FALSE(wall(mainID).powerWiring);

    // "Add Cable" on a routed distro: the next label after its eight outputs.
    setWiring(mainID, routed);
    ASSERT_EQ(sidebar->addCableButtons().size(), 1u);
    EXPECT_EQ(sidebar->addCableButtons()[0]->toolTip(), QStringLiteral("Add a Socapex cable to Distro 1"));
    const qsizetype before = sidebar->socapexLabels().size();
    QTest::mouseClick(sidebar->addCableButtons()[0], Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(undoStack().count(), 1);
    EXPECT_EQ(sidebar->socapexLabels().size(), before + 1);
    EXPECT_EQ(listedCables().back(), QStringLiteral("SOC 9+"));
    undoStack().undo();
    waitUntilIdle();
    EXPECT_EQ(wall(mainID).powerWiring, routed);
    undoStack().redo();
    waitUntilIdle();
    EXPECT_EQ(listedCables().back(), QStringLiteral("SOC 9+"));

    // SOC 1 routed, SOC 2 and SOC 3 by hand, without expert mode: the remove buttons stay.
    controller->expertMode().setOn(false);
    PowerDistro distro = routed->distros[0];
    distro.socapexOutputs.resize(1);
    for (int k : {1, 2}) {
        distro.socapexOutputs.push_back(SocapexOutput::create(k));
        distro.socapexOutputs.back().isManuallyAdded = true;
    }
    setWiring(mainID, PowerWiringData{{distro}});
    EXPECT_TRUE(sidebar->addCableButtons().empty());
    EXPECT_EQ(listedCables(), (QStringList{"SOC 1", "SOC 2+", "SOC 3+"}));

    // The highlight on SOC 3 follows it to its new place; on SOC 2 it goes with the cable.
    view->setSelectedCircuit(PowerCircuitAddress{0, 2, 3});
    sidebar->removeSocapexCable(0, 1);
    waitUntilIdle();
    EXPECT_EQ(undoStack().count(), 1);
    EXPECT_EQ(view->selectedCircuit(), (PowerCircuitAddress{0, 1, 3}));
    EXPECT_TRUE(sidebar->circuitChips()[6 + 3]->isSelected());
    sidebar->addSocapexCable(0);
    waitUntilIdle();
    EXPECT_EQ(listedCables(), (QStringList{"SOC 1", "SOC 3+", "SOC 3+"}));
    view->setSelectedCircuit(PowerCircuitAddress{0, 2, 0});
    sidebar->removeSocapexCable(0, 2);
    waitUntilIdle();
    EXPECT_FALSE(view->selectedCircuit());
    EXPECT_EQ(undoStack().count(), 3);

    // A routed cable or indexes out of range change nothing and register nothing.
    sidebar->removeSocapexCable(0, 0);
    sidebar->removeSocapexCable(3, 0);
    waitUntilIdle();
    EXPECT_EQ(undoStack().count(), 3);
    for (int i = 0; i < 3; ++i)
        undoStack().undo();
    waitUntilIdle();
    EXPECT_EQ(listedCables(), (QStringList{"SOC 1", "SOC 2+", "SOC 3+"}));
}

TEST_F(WiringPowerSidebarTest, EmptyWiringAndNoScreen)
{
    open(mainID);
    const QStringList routed = loadTexts();
    EXPECT_FALSE(sidebar->noCircuitWarning()->isVisible());
    // Emptied by hand: every panel is on no circuit, named, and still loads the phases it
    // would be routed on.
    setWiring(mainID, PowerWiringData{});
    EXPECT_TRUE(sidebar->phaseLoadsSection()->isVisible());
    EXPECT_EQ(loadTexts(), routed);
    EXPECT_TRUE(sidebar->noCircuitWarning()->isVisible());
    EXPECT_EQ(sidebar->noCircuitWarningText(), u"18 panels on no circuit\nMain: 18"_qs);
    EXPECT_TRUE(sidebar->distroLabels().isEmpty());
    EXPECT_FALSE(sidebar->emptyPowerState()->isVisible());

    view->setSelectedWallID(QUuid::createUuid());
    waitUntilIdle();
    EXPECT_TRUE(sidebar->noScreenText()->isVisible());
    EXPECT_FALSE(sidebar->phaseLoadsSection()->isVisible());
    EXPECT_FALSE(sidebar->emptyPowerState()->isVisible());
    EXPECT_FALSE(sidebar->wattFormulaPicker()->isVisible());
    sidebar->addSocapexCable(0);
    sidebar->setBrightness(40);
    waitUntilIdle();
    EXPECT_EQ(undoStack().count(), 0);
}

TEST_F(WiringPowerSidebarTest, PictureInExpertModeLightAndDark)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        open(rightID, true);
        store().updateWall(leftID, [](ScreenWall &w) {
            w.powerWattFormula = PowerWattFormula::atBrightness;
            w.brightnessPercent = 60;
        });
        waitUntilIdle();
        if (!dark)
            sidebar->addSocapexCable(0);
        waitUntilIdle();
        view->setSelectedCircuit(PowerCircuitAddress{0, 0, 1});
        waitUntilIdle();
        ASSERT_TRUE(sidebar->brightnessCard()->isVisible());

        const QImage image = sidebar->grab().toImage();
        const QString path = (dir.isEmpty() ? fallback.path() : dir)
                             + (dark ? QStringLiteral("/velmarind-power-sidebar-dark.png")
                                     : QStringLiteral("/velmarind-power-sidebar-light.png"));
        ASSERT_TRUE(image.save(path));
        const qreal ratio = image.devicePixelRatio();
        const auto onImage = [&](QWidget *w) {
            const QRect r(w->mapTo(sidebar, QPoint()), w->size());
            return QRect(r.topLeft() * ratio, r.size() * ratio);
        };
        // The amber percentage and the phase-coloured chips.
        EXPECT_GT(test::pixelsNear(image, onImage(sidebar->brightnessCard()), brightnessColor()), 20);
        ASSERT_TRUE(sidebar->circuitChips()[0]->isLoaded());
        EXPECT_GT(test::pixelsNear(image, onImage(sidebar->circuitChips()[0]), powerPhaseColor(PowerPhase::x)), 100);
        EXPECT_GT(test::pixelsNear(image, onImage(sidebar->brightnessSlider()), brightnessColor()), 50);
        leaveTab();
    }
}

// A circuit made by hand above its limit is flagged with its load and the limit: a warning
// over the distros, a red ring on its chip, and its badge on the canvas. Switching the project
// to a standard whose circuits carry more re-routes the screen in the store, and the flags go.
// One circuit emptied by hand: its panels are named as on no circuit and the phases still count
// them where the route puts them; putting them back clears the warning.
TEST_F(WiringPowerSidebarTest, PanelsOnAnEmptiedCircuitAreNamedAndStillLoadThePhases)
{
    open(mainID);
    const QStringList routed = loadTexts();
    const std::optional<PowerWiringData> full = wall(mainID).powerWiring.toOptional();
    std::optional<PowerWiringData> emptied = full;
    std::vector<PanelCoord> &chain = emptied->distros[0].socapexOutputs[0].circuits[0].panelChain;
    const size_t taken = chain.size();
    ASSERT_GT(taken, 0u);
    chain.clear();
    setWiring(mainID, emptied);
    EXPECT_TRUE(sidebar->noCircuitWarning()->isVisible());
    EXPECT_EQ(sidebar->noCircuitWarningText(), QString::number(taken) + u" panels on no circuit\nMain: "_qs
                                                   + QString::number(taken));
    EXPECT_EQ(loadTexts(), routed);
    setWiring(mainID, full);
    EXPECT_FALSE(sidebar->noCircuitWarning()->isVisible());
    EXPECT_EQ(loadTexts(), routed);
}

TEST_F(WiringPowerSidebarTest, CircuitsAboveTheirLimitAreFlagged)
{
    store().setPowerStandard(PowerStandard::usa);
    open(mainID);
    const ScreenWall &main = wall(mainID);
    EXPECT_FALSE(sidebar->overLimitWarning()->isVisible());

    // Three columns of three 320 W panels on circuit 1: 2880 W on a 1920 W circuit.
    std::optional<PowerWiringData> handMade = main.powerWiring.toOptional();
    std::vector<PanelCoord> &chain = handMade->distros[0].socapexOutputs[0].circuits[0].panelChain;
    chain.clear();
    for (int64_t col = 0; col < 3; ++col) {
        for (int64_t row = 0; row < 3; ++row)
            chain.push_back(PanelCoord{col, row, mainID});
    }
    setWiring(mainID, handMade);
    EXPECT_TRUE(sidebar->overLimitWarning()->isVisible());
    EXPECT_EQ(sidebar->overLimitWarningText(),
              u"1 circuit above the 1920 W limit of USA\nX1 · Distro 1 · SOC 1: 2880 W on a 1920 W circuit"_qs);
    const std::vector<CircuitChip *> chips = sidebar->circuitChips();
    ASSERT_FALSE(chips.empty());
    for (size_t i = 0; i < chips.size(); ++i)
        EXPECT_EQ(chips[i]->isOverLimit(), i == 0) << i;
    EXPECT_EQ(chips[0]->toolTip(), u"Phase X · 9 panels — 2880 W on a 1920 W circuit"_qs);
    const std::vector<WiringChains::Chain> &drawn = view->canvas()->chains().chains();
    ASSERT_FALSE(drawn.empty());
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i].overLimitText, i == 0 ? u"2880 W > 1920 W"_qs : QString()) << i;

    // From the Units menu's choice: EU32 re-routes the hand-made circuit within the panel link's rating.
    store().setPowerStandard(PowerStandard::euroHeavy);
    waitUntilIdle();
    EXPECT_NE(wall(mainID).powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain,
              handMade->distros[0].socapexOutputs[0].circuits[0].panelChain);
    EXPECT_FALSE(sidebar->overLimitWarning()->isVisible());
    for (CircuitChip *chip : sidebar->circuitChips())
        EXPECT_FALSE(chip->isOverLimit());
    for (const WiringChains::Chain &c : view->canvas()->chains().chains())
        EXPECT_TRUE(c.overLimitText.isEmpty());
}

// A wiring of hundreds of cables is listed a page at a time: the first page at once, the next
// each time the list is scrolled to its end, until every distro, cable and circuit is there in
// wiring order. A view taller than a page lists more at first; another screen starts again from
// one page.
TEST_F(WiringPowerSidebarTest, ALongDistroListGrowsAPageAtATimeToItsEnd)
{
    // 60 distros: the even ones with eight cables added by hand, the odd ones with eight routed
    // cables that carry nothing (a header alone).
    PowerWiringData wiring;
    QStringList distros, cables;
    std::vector<PowerCircuitAddress> circuits;
    for (int64_t d = 0; d < 60; ++d) {
        PowerDistro distro = PowerDistro::create(d);
        distro.socapexOutputs.clear();
        distros << distro.label;
        for (int64_t s = 0; s < 8; ++s) {
            distro.socapexOutputs.push_back(SocapexOutput::create(s));
            distro.socapexOutputs.back().isManuallyAdded = d % 2 == 0;
            if (d % 2 == 0) {
                cables << distro.socapexOutputs.back().label;
                for (int64_t c = 0; c < 6; ++c)
                    circuits.push_back({d, s, c});
            }
        }
        wiring.distros.push_back(std::move(distro));
    }
    const auto listedCircuits = [&] {
        std::vector<PowerCircuitAddress> out;
        for (CircuitChip *chip : sidebar->circuitChips())
            out.push_back(chip->address());
        return out;
    };

    window()->resize(1200, 2400);
    open(mainID);
    setWiring(mainID, wiring);
    QScrollBar *bar = sidebar->verticalScrollBar();
    ASSERT_GT(sidebar->viewport()->height(), 1800);
    // It reaches past the view, so it can be scrolled on.
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_LT(sidebar->circuitChips().size(), circuits.size());

    window()->resize(1200, 760);
    view->setSelectedWallID(rightID);
    waitUntilIdle();
    view->setSelectedWallID(mainID);
    waitUntilIdle();
    const size_t firstPage = sidebar->circuitChips().size();
    EXPECT_GT(firstPage, 0u);
    EXPECT_LT(firstPage, circuits.size() / 4);
    EXPECT_LT(sidebar->distroLabels().size(), distros.size());

    // What was listed stays: a page is added, not the list built again.
    const QPointer<CircuitChip> first = sidebar->circuitChips().front();
    for (int page = 0; page < 100 && sidebar->circuitChips().size() < circuits.size(); ++page) {
        const size_t before = sidebar->circuitChips().size();
        bar->setValue(bar->maximum());
        waitUntilIdle();
        ASSERT_GT(sidebar->circuitChips().size(), before) << "page " << page;
        ASSERT_TRUE(first) << "page " << page;
        EXPECT_EQ(sidebar->circuitChips().front(), first.data());
    }
    EXPECT_EQ(sidebar->distroLabels(), distros);
    EXPECT_EQ(sidebar->socapexLabels(), cables);
    EXPECT_EQ(listedCircuits(), circuits);
    ASSERT_EQ(sidebar->removeCableButtons().size(), size_t(cables.size()));
    EXPECT_NE(sidebar->removeCableButtons().back(), nullptr);

    // The last chip is a chip like the first.
    CircuitChip *last = sidebar->circuitChips().back();
    bar->setValue(bar->maximum());
    waitUntilIdle();
    QTest::mouseClick(last, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(view->selectedCircuit(), (PowerCircuitAddress{58, 7, 5}));
    EXPECT_TRUE(last->isSelected());
}

// Every circuit above its limit, by the thousand: the warning counts them and names the first
// few, every listed chip is ringed, every chain on the canvas is marked, and showing four times
// the circuits takes about four times as long, not sixteen.
TEST_F(WiringPowerSidebarTest, ManyCircuitsAboveTheirLimitShowInTimeThatGrowsWithTheirNumber)
{
    store().setPowerStandard(PowerStandard::usa);
    // Panels of 5000 W on 1920 W circuits: one panel per circuit, each above the limit.
    const auto heavyScreen = [](int64_t cols, int64_t rows) {
        ScreenWall wall = test::makeScreen(cols, rows).withCustomPanels(176, 176).named("Heavy").with(
            [](ScreenWall &w) { w.customSpec->wattsPerPanel = 5000; });
        wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({wall}, false, 1.0, 1920)};
        return wall;
    };
    const auto secondsToShow = [&](const ScreenWall &heavy) {
        std::vector<ScreenWall> walls = store().walls();
        walls.push_back(heavy);
        store().setWalls(walls);
        waitUntilIdle();
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            view->setSelectedWallID(mainID);
            waitUntilIdle();
            QElapsedTimer clock;
            clock.start();
            view->setSelectedWallID(heavy.id);
            waitUntilIdle();
            best = std::min(best, double(clock.nsecsElapsed()) / 1e9);
        }
        return best;
    };

    open(mainID);
    const ScreenWall small = heavyScreen(50, 40);
    const double smallSeconds = secondsToShow(small);
    EXPECT_EQ(sidebar->overLimitWarningText(),
              u"2000 circuits above the 1920 W limit of USA\n"
              u"X1 · Distro 1 · SOC 1: 5000 W on a 1920 W circuit\n"
              u"Y2 · Distro 1 · SOC 1: 5000 W on a 1920 W circuit\n"
              u"Z3 · Distro 1 · SOC 1: 5000 W on a 1920 W circuit\n"
              u"and 1997 more"_qs);
    ASSERT_FALSE(sidebar->circuitChips().empty());
    for (CircuitChip *chip : sidebar->circuitChips())
        EXPECT_TRUE(chip->isOverLimit());
    size_t marked = 0;
    for (const WiringChains::Chain &chain : view->canvas()->chains().chains()) {
        EXPECT_EQ(chain.overLimitText, chain.cells.empty() ? QString() : u"5000 W > 1920 W"_qs);
        marked += chain.overLimitText.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(marked, 2000u);

    const ScreenWall large = heavyScreen(100, 80);
    const double largeSeconds = secondsToShow(large);
    EXPECT_TRUE(sidebar->overLimitWarningText().startsWith(u"8000 circuits above"_qs));
    // Linear is 4 times; the square of the number would be 16.
    std::printf("[ 2000 circuits %.3f s, 8000 circuits %.3f s ]\n", smallSeconds, largeSeconds);
    EXPECT_LT(largeSeconds, 10 * smallSeconds);
}

// A circuit within its breaker but above the rating of the TRUE1 link its panels share is
// flagged too, wherever its wiring comes from: an opened file holds 18 panels (25 A) on one
// Europe 32A circuit, and by hand nine panels (24 A at full white) go on one US circuit sized
// at 50 %.
TEST_F(WiringPowerSidebarTest, CircuitsAboveTheirLinkAreFlagged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eu32.ledproject"));
    ASSERT_TRUE(QFile::copy(vm::test::reproPath(QStringLiteral("eu32-25A-circuit-not-flagged.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    waitUntilIdle();
    ASSERT_EQ(store().walls().size(), 1u);
    const QUuid id = store().walls().front().id;
    open(id);

    struct Row
    {
        const char *name;
        QString warning;
        QString chipTip;
        QString canvas;
    };
    const Row rows[] = {
        {"the opened file", u"1 circuit above the 3680 W TRUE1 link limit of EU32\nX1 · Distro 1 · SOC 1: 5760 W at full white on a 3680 W TRUE1 link"_qs,
         u"Phase X · 18 panels — 5760 W at full white on a 3680 W TRUE1 link"_qs, u"5760 W > 3680 W link"_qs},
        {"nine panels by hand on USA at 50 %", u"1 circuit above the 2400 W TRUE1 link limit of USA\nX1 · Distro 1 · SOC 1: 2880 W at full white on a 2400 W TRUE1 link"_qs,
         u"Phase X · 9 panels — 2880 W at full white on a 2400 W TRUE1 link"_qs, u"2880 W > 2400 W link"_qs},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (&row != &rows[0]) {
            store().updateWall(id, [](ScreenWall &w) {
                w.screenPowerStandard = PowerStandard::usa;
                w.powerWattFormula = PowerWattFormula::atBrightness;
                w.brightnessPercent = 50;
            });
            waitUntilIdle();
            ASSERT_FALSE(sidebar->overLimitWarning()->isVisible()) << "routed within both ratings";
            std::optional<PowerWiringData> handMade = wall(id).powerWiring.toOptional();
            for (SocapexOutput &output : handMade->distros[0].socapexOutputs) {
                for (True1Circuit &circuit : output.circuits)
                    circuit.panelChain.clear();
            }
            // Nine panels on circuit 1, seven (2,240 W) on circuit 2, two on circuit 3.
            for (int64_t col = 0; col < 18; ++col) {
                const size_t circuit = col < 9 ? 0 : col < 16 ? 1 : 2;
                handMade->distros[0].socapexOutputs[0].circuits[circuit].panelChain.push_back(PanelCoord{col, 0, id});
            }
            setWiring(id, handMade);
        }
        EXPECT_TRUE(sidebar->overLimitWarning()->isVisible());
        EXPECT_EQ(sidebar->overLimitWarningText(), row.warning);
        const std::vector<CircuitChip *> chips = sidebar->circuitChips();
        ASSERT_FALSE(chips.empty());
        for (size_t i = 0; i < chips.size(); ++i)
            EXPECT_EQ(chips[i]->isOverLimit(), i == 0) << i;
        EXPECT_EQ(chips[0]->toolTip(), row.chipTip);
        const std::vector<WiringChains::Chain> &drawn = view->canvas()->chains().chains();
        ASSERT_FALSE(drawn.empty());
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i].overLimitText, i == 0 ? row.canvas : QString()) << i;
    }
}

// A wiring made by hand (the saved repro: a Graphite 12 × 2 on three circuits of eight panels,
// 2,560 W each, made on Europe 16A) stands every change the tab sees of what its routes read:
// the standard, the sidebar's watt formula and brightness. The sidebar, its chips and the canvas
// flag it exactly where it no longer fits; no step is recorded, as nothing was replaced. "Route
// All" replaces it, and its undo brings it back, flagged again.
TEST_F(WiringPowerSidebarTest, AWiringMadeByHandStandsTheTabsChangesAndIsFlagged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hand.ledproject"));
    ASSERT_TRUE(QFile::copy(vm::test::reproPath(QStringLiteral("hand-made-merged-circuit-EU16-saved.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    store().setPowerStandard(PowerStandard::euroLight);
    ASSERT_TRUE(store().openProject(path));
    waitUntilIdle();
    ASSERT_EQ(store().walls().size(), 1u);
    const QUuid id = store().walls().front().id;
    open(id);
    const std::optional<PowerWiringData> made = wall(id).powerWiring.toOptional();
    ASSERT_TRUE(made && made->handMade);

    const QString overBreaker = u"3 circuits above the 1920 W limit of USA\n"
                                u"X1 · Distro 1 · SOC 1: 2560 W on a 1920 W circuit\n"
                                u"Y2 · Distro 1 · SOC 1: 2560 W on a 1920 W circuit\n"
                                u"Z3 · Distro 1 · SOC 1: 2560 W on a 1920 W circuit"_qs;
    struct Row
    {
        const char *name;
        std::function<void()> change;
        QString warning; // empty: none shown
        QString canvas;  // what the canvas writes on each of the three circuits
    };
    const Row rows[] = {
        {"opened on Europe 16A", [] {}, {}, {}},
        {"to USA", [&] { store().setPowerStandard(PowerStandard::usa); }, overBreaker, u"2560 W > 1920 W"_qs},
        {"\"At Brightness\" on the sidebar", [&] {
             QTest::mouseClick(sidebar->wattFormulaPicker(), Qt::LeftButton, {},
                               sidebar->wattFormulaPicker()->segmentRect(1).center());
         }, overBreaker, u"2560 W > 1920 W"_qs},
        {"50 % on the sidebar", [&] { sidebar->brightnessSlider()->setValue(5000); },
         u"3 circuits above the 2400 W TRUE1 link limit of USA\n"
         u"X1 · Distro 1 · SOC 1: 2560 W at full white on a 2400 W TRUE1 link\n"
         u"Y2 · Distro 1 · SOC 1: 2560 W at full white on a 2400 W TRUE1 link\n"
         u"Z3 · Distro 1 · SOC 1: 2560 W at full white on a 2400 W TRUE1 link"_qs,
         u"2560 W > 2400 W link"_qs},
        {"to Europe 32A", [&] { store().setPowerStandard(PowerStandard::euroHeavy); }, {}, {}},
    };
    const auto expectFlags = [&](const Row &row) {
        EXPECT_EQ(sidebar->overLimitWarning()->isVisible(), !row.warning.isEmpty());
        if (!row.warning.isEmpty()) {
            EXPECT_EQ(sidebar->overLimitWarningText(), row.warning);
        }
        const std::vector<CircuitChip *> chips = sidebar->circuitChips();
        ASSERT_GE(chips.size(), 3u);
        for (size_t i = 0; i < chips.size(); ++i)
            EXPECT_EQ(chips[i]->isOverLimit(), i < 3 && !row.warning.isEmpty()) << i;
        const std::vector<WiringChains::Chain> &drawn = view->canvas()->chains().chains();
        ASSERT_GE(drawn.size(), 3u);
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i].overLimitText, i < 3 ? row.canvas : QString()) << i;
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.change();
        waitUntilIdle();
        EXPECT_EQ(wall(id).powerWiring.toOptional(), made);
        EXPECT_EQ(undoStack().count(), 0);
        expectFlags(row);
    }
    EXPECT_EQ(wall(id).brightnessPercent, 50.0);

    // On USA at 50 %: "Route All" routes it within both ratings; undo brings the hand wiring back.
    store().setPowerStandard(PowerStandard::usa);
    waitUntilIdle();
    QTest::mouseClick(view->routeAllButton(), Qt::LeftButton);
    waitUntilIdle();
    ASSERT_EQ(undoStack().count(), 1);
    EXPECT_FALSE(wall(id).powerWiring->handMade);
    EXPECT_FALSE(sidebar->overLimitWarning()->isVisible());
    undoStack().undo();
    waitUntilIdle();
    EXPECT_EQ(wall(id).powerWiring.toOptional(), made);
    expectFlags(rows[3]);
}

} // namespace
} // namespace vm
