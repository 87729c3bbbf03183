// Selecting and routing by hand on the wiring tab's canvas: presses, moves and releases at cell
// centres in both views, and the selection bar's "Route", each edit one undo step.

#include "WiringTabFixture.h"

#include "app/ExpertModeSetting.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/ui/SelectionBar.h"
#include "wiring/ui/WiringCanvasView.h"

#include <QAbstractButton>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUndoStack>

namespace vm {
namespace {

using test::waitUntilIdle;
using namespace Qt::StringLiterals;

class WiringCanvasGestureTest : public test::WiringTabFixture
{
protected:
    WiringView *view = nullptr;

    void SetUp() override
    {
        WiringTabFixture::SetUp();
        view = openTab();
        ASSERT_NE(view, nullptr);
        view->setSelectedWallID(mainID);
        waitUntilIdle();
    }

    WiringCanvasView *canvas() { return view->canvas(); }

    // The centre of a cell of the main screen, in viewport coordinates.
    QPointF centre(int64_t col, int64_t row)
    {
        const WiringCanvasGeometry &geometry = canvas()->geometry();
        return geometry.panelCenter(*geometry.wallIndex(mainID), col, row, canvas()->panelW()) + canvas()->canvasOrigin();
    }

    void send(QEvent::Type type, const QPointF &at, Qt::MouseButtons buttons)
    {
        QWidget *viewport = canvas()->viewport();
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }

    // Press, move by `by`, release there.
    void gesture(const QPointF &from, const QPointF &by = {})
    {
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        if (!by.isNull())
            send(QEvent::MouseMove, from + by, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + by, Qt::NoButton);
        waitUntilIdle();
    }

    std::vector<PanelCoord> chain(const XDPortID &port) { return wall(mainID).signalWiring->chain(port); }
};

TEST_F(WiringCanvasGestureTest, FivePointsIsAClickMoreIsARectangle)
{
    const PanelCoord first{0, 0, mainID};
    const std::optional<XDPortID> port = portHoldingPanel(wall(mainID), first);
    ASSERT_TRUE(port);

    // |dx| + |dy| = 5: a click, which highlights the panel's port and registers no undo step.
    gesture(centre(0, 0), {3, 2});
    EXPECT_EQ(view->selectedPortID(), port);
    EXPECT_TRUE(view->selectedPanels().empty());
    EXPECT_EQ(undoStack().index(), 0);

    // 5.1: a rectangle, which replaces the selection and leaves the highlight alone.
    gesture(centre(0, 0), {3, 2.1});
    EXPECT_EQ(view->selectedPanels(), std::set<PanelCoord>{first});
    EXPECT_EQ(view->selectedPortID(), port);
    EXPECT_TRUE(view->selectionBar()->isVisible());

    // A rectangle over two cells selects both.
    gesture(centre(1, 1), centre(2, 1) - centre(1, 1) + QPointF(0, 2));
    EXPECT_EQ(view->selectedPanels(), (std::set<PanelCoord>{{1, 1, mainID}, {2, 1, mainID}}));

    // With a selection a click only clears it.
    gesture(centre(3, 0));
    EXPECT_TRUE(view->selectedPanels().empty());
    EXPECT_EQ(view->selectedPortID(), port);
    EXPECT_EQ(undoStack().index(), 0);

    // Beside the panels a click changes nothing, a highlight or not.
    // Half a row under the last one.
    const QPointF beside = centre(0, 2) + QPointF(0, canvas()->panelW());
    const SignalWiringData before = *wall(mainID).signalWiring;
    gesture(beside);
    EXPECT_EQ(*wall(mainID).signalWiring, before);
    EXPECT_EQ(undoStack().index(), 0);
    EXPECT_EQ(view->selectedPortID(), port);
}

TEST_F(WiringCanvasGestureTest, ClicksMoveTheClickedPanelInAndOutInBothViews)
{
    store().updateWall(mainID, [](ScreenWall &w) { w.redundancy = true; });
    waitUntilIdle();
    for (bool front : {false, true}) {
        SCOPED_TRACE(front ? "front" : "rear");
        view->setViewFromFront(front);
        const PanelCoord panel{5, 1, mainID};
        const std::optional<XDPortID> port = portHoldingPanel(wall(mainID), panel);
        ASSERT_TRUE(port);
        view->setSelectedPortID(port);
        waitUntilIdle();
        const int steps = undoStack().index();
        const std::vector<PanelCoord> was = chain(*port);

        gesture(centre(5, 1));
        std::vector<PanelCoord> without = was;
        std::erase(without, panel);
        EXPECT_EQ(chain(*port), without);
        // The SX40's partner carries the chain reversed.
        const XDPortID partner = *redundantPartnerPort(ProcessorType::bromptonSX40, *port);
        EXPECT_EQ(chain(partner), WiringAutoRouter::reverseChain(without));
        EXPECT_EQ(undoStack().index(), steps + 1);

        gesture(centre(5, 1));
        without.push_back(panel);
        EXPECT_EQ(chain(*port), without);
        EXPECT_EQ(view->selectedPortID(), port);
        EXPECT_EQ(undoStack().index(), steps + 2);

        undoStack().undo();
        undoStack().undo();
        waitUntilIdle();
        EXPECT_EQ(chain(*port), was);
    }
}

// A click routing by hand is one step of the screen's wiring. Edits after it that are no steps
// stay through undo and redo.
TEST_F(WiringCanvasGestureTest, UndoAndRedoOfAClickKeepTheEditsMadeAfterIt)
{
    const PanelCoord panel{5, 1, mainID};
    const std::optional<XDPortID> port = portHoldingPanel(wall(mainID), panel);
    ASSERT_TRUE(port);
    view->setSelectedPortID(port);
    waitUntilIdle();
    const std::vector<PanelCoord> was = chain(*port);
    const int steps = undoStack().index();
    gesture(centre(5, 1));
    ASSERT_EQ(undoStack().index(), steps + 1);
    const std::vector<PanelCoord> clicked = chain(*port);
    ASSERT_NE(clicked, was);

    store().updateWall(mainID, [](ScreenWall &w) { w.name = QStringLiteral("Stage"); });
    store().updateWall(rightID, [](ScreenWall &w) { w.brightnessPercent = 50; });
    waitUntilIdle();
    const ScreenWall right = wall(rightID);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undoStack().undo();
        waitUntilIdle();
        EXPECT_EQ(chain(*port), was);
        EXPECT_EQ(wall(mainID).name, QStringLiteral("Stage"));
        EXPECT_EQ(wall(rightID), right);
        undoStack().redo();
        waitUntilIdle();
        EXPECT_EQ(chain(*port), clicked);
        EXPECT_EQ(wall(mainID).name, QStringLiteral("Stage"));
        EXPECT_EQ(wall(rightID), right);
    }

    // A write stands the hand route, fitted to the new width; undoing the click then puts back the
    // router's route, routed again for the width written since, and keeps the width.
    store().updateWall(mainID, [](ScreenWall &w) { w.widthPanels = 8; });
    waitUntilIdle();
    ASSERT_TRUE(wall(mainID).signalWiring);
    EXPECT_TRUE(wall(mainID).signalWiring->handMade);
    undoStack().undo();
    waitUntilIdle();
    EXPECT_EQ(wall(mainID).widthPanels, 8);
    ASSERT_TRUE(wall(mainID).signalWiring);
    EXPECT_FALSE(wall(mainID).signalWiring->handMade);
    EXPECT_TRUE(unwiredPanels(wall(mainID)).empty());
}

// A click onto a full port or circuit leaves the panel where it was and says why, with the
// figures; with expert mode on the same click adds it without a word.
TEST_F(WiringCanvasGestureTest, AClickOntoAFullPortOrCircuitSaysWhy)
{
    // Big panels: a few of them fill a port or a circuit.
    store().updateWall(mainID, [](ScreenWall &w) {
        w.product = ProductType::custom;
        CustomProduct spec;
        spec.pixelsWide = 400;
        spec.pixelsTall = 400;
        spec.wattsPerPanel = 1000;
        w.customSpec = spec;
    });
    waitUntilIdle();
    const PanelCoord a{0, 0, mainID}, b{1, 0, mainID}, c{2, 0, mainID};
    const XDPortID port{0, XDSection::a, 1};
    const PowerCircuitAddress circuit{0, 0, 0};
    store().updateWall(mainID, [&](ScreenWall &w) {
        w.signalWiring = SignalWiringData{};
        w.signalWiring->setChain(port, {b, c});
        w.powerWiring = PowerWiringData{{PowerDistro::create(0)}};
        w.powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain = {b};
    });
    waitUntilIdle();
    const int64_t limit = canvasPortPixelLimit(wall(mainID));
    ASSERT_GT(3 * 160'000, limit) << "a third panel does not fit";
    ASSERT_LE(2 * 160'000, limit);
    ASSERT_LT(view->circuitWatts(), 2000);

    struct Case
    {
        WiringMode mode;
        QString title;
        QString text;
    };
    const QLocale english(QLocale::English);
    const Case cases[] = {
        {WiringMode::signal, u"Port Is Full"_s,
         u"The panel needs 160,000 pixels, and the highlighted port carries 320,000 of its "_s
             + english.toString(qlonglong(limit))
             + u" pixels. Choose another port, or turn on Expert Mode to lift the limit."_s},
        {WiringMode::power, u"Circuit Is Full"_s,
         u"The panel needs 1,000 W, and the highlighted circuit carries 1,000 of its "_s
             + english.toString(view->circuitWatts(), 'f', 0)
             + u" W. Choose another circuit, or turn on Expert Mode to lift the limit."_s},
    };
    const auto carried = [&](WiringMode mode) {
        return mode == WiringMode::signal ? chain(port)
                                          : wall(mainID).powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain;
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.title.toStdString());
        controller->expertMode().setOn(false);
        controller->wiringMode().setMode(k.mode);
        waitUntilIdle();
        if (k.mode == WiringMode::signal)
            view->setSelectedPortID(port);
        else
            view->setSelectedCircuit(circuit);
        waitUntilIdle();
        const std::vector<PanelCoord> before = carried(k.mode);
        dialogs.warnings.clear();

        gesture(centre(0, 0));
        EXPECT_EQ(carried(k.mode), before) << "refused";
        ASSERT_EQ(dialogs.warnings.size(), 1u);
        EXPECT_EQ(dialogs.warnings[0].first, k.title);
        EXPECT_EQ(dialogs.warnings[0].second, k.text);

        controller->expertMode().setOn(true);
        waitUntilIdle();
        gesture(centre(0, 0));
        std::vector<PanelCoord> added = before;
        added.push_back(a);
        EXPECT_EQ(carried(k.mode), added);
        EXPECT_EQ(dialogs.warnings.size(), 1u) << "no alert when the panel goes on";
        // Off again: taking a panel off a port over its limit is no refusal.
        gesture(centre(0, 0));
        EXPECT_EQ(carried(k.mode), before);
        EXPECT_EQ(dialogs.warnings.size(), 1u);
    }
}

TEST_F(WiringCanvasGestureTest, RouteFromTheBarIsOneUndoStepAndEmptiesTheSelection)
{
    // Two panels off their ports, then routed onto the highlighted one.
    const PanelCoord a{0, 0, mainID}, b{1, 0, mainID};
    const XDPortID port = *portHoldingPanel(wall(mainID), a);
    view->setSelectedPanels({a, b});
    waitUntilIdle();
    view->removeSelectionFromWiring();
    view->setSelectedPanels({a, b});
    view->setSelectedPortID(port);
    waitUntilIdle();
    ASSERT_TRUE(view->selectionBar()->isVisible());
    QAbstractButton *route = view->selectionBar()->routeButton();
    EXPECT_TRUE(route->isEnabled());
    EXPECT_EQ(route->toolTip(), routeButtonHelp(WiringMode::signal, true));
    const int steps = undoStack().index();
    QTest::mouseClick(route, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(undoStack().index(), steps + 1);
    EXPECT_TRUE(view->selectedPanels().empty());
    EXPECT_FALSE(view->selectionBar()->isVisible());
    EXPECT_EQ(view->selectedPortID(), port);
    const std::vector<PanelCoord> routed = chain(port);
    ASSERT_GE(routed.size(), 2u);
    EXPECT_TRUE(std::count(routed.begin(), routed.end(), a) && std::count(routed.begin(), routed.end(), b));

    // Power: disabled without a circuit; a circuit that is not there is dropped, nothing else.
    controller->wiringMode().setText(QStringLiteral("Power"));
    waitUntilIdle();
    view->setSelectedPanels({a});
    waitUntilIdle();
    EXPECT_FALSE(route->isEnabled());
    view->setSelectedCircuit(PowerCircuitAddress{0, 99, 0});
    waitUntilIdle();
    ASSERT_TRUE(route->isEnabled());
    const PowerWiringData power = *wall(mainID).powerWiring;
    QTest::mouseClick(route, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_FALSE(view->selectedCircuit());
    EXPECT_EQ(view->selectedPanels(), std::set<PanelCoord>{a});
    EXPECT_EQ(*wall(mainID).powerWiring, power);
    EXPECT_EQ(undoStack().index(), steps + 1);

    // A full circuit refuses: the panel stays selected and the bar with it; expert mode takes it.
    store().updateWall(mainID, [&](ScreenWall &w) {
        w.product = ProductType::custom;
        CustomProduct spec;
        spec.wattsPerPanel = 1000;
        w.customSpec = spec;
    });
    // A product change routes the power again: the one-panel circuit is made after it.
    store().updateWall(mainID, [&](ScreenWall &w) {
        w.powerWiring = PowerWiringData{{PowerDistro::create(0)}};
        w.powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain = {b};
    });
    view->setSelectedCircuit(PowerCircuitAddress{0, 0, 0});
    waitUntilIdle();
    ASSERT_LT(view->circuitWatts(), 2000);
    QTest::mouseClick(route, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(view->selectedPanels(), std::set<PanelCoord>{a});
    EXPECT_TRUE(view->selectionBar()->isVisible());
    EXPECT_EQ(wall(mainID).powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain, std::vector<PanelCoord>{b});
    EXPECT_EQ(undoStack().index(), steps + 1) << "a refused route changes nothing and takes no step";
    controller->expertMode().setOn(true);
    waitUntilIdle();
    QTest::mouseClick(route, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_TRUE(view->selectedPanels().empty());
    EXPECT_FALSE(view->selectionBar()->isVisible());
    EXPECT_EQ(wall(mainID).powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain, (std::vector<PanelCoord>{b, a}));
}

// A Helios group in "Switch" redundancy whose route backs switch 1 up on switch 2: a click that
// puts a core panel on the free port 9 of switch 1 backs it up on switch 2's port 9, never on
// switch 1's port 10, and the panel's badge names both ports.
TEST_F(WiringCanvasGestureTest, AHandRoutedHeliosPortIsBackedUpOnTheRoutesBackupSwitch)
{
    const QUuid pitch = QUuid::createUuid();
    const auto helios = [&](ScreenWall &w) {
        w.processorType = ProcessorType::megapixelHelios;
        w.heliosRedundancyMode = HeliosRedundancyMode::seamlessSwitch;
        w.redundancy = true;
    };
    const ScreenWall header = test::makeScreen(ProductType::roeBlackPearl2V2, 20, 2).named("Same Header").inGroup(pitch).with(helios);
    const ScreenWall core = test::makeScreen(ProductType::roeBlackPearl2V2, 20, 10).named("Same Core").inGroup(pitch).with(helios).with(
        [](ScreenWall &w) { w.groupPanelRow = 2 * 176; });
    store().setWalls({header, core});
    undoStack().clear();
    view->setSelectedWallID(header.id);
    waitUntilIdle();
    QTest::mouseClick(view->routeAllButton(), Qt::LeftButton);
    waitUntilIdle();

    const XDPortID a9{0, XDSection::a, 9}, a10{0, XDSection::a, 10}, b9{0, XDSection::b, 9};
    const auto chainOf = [&](const XDPortID &port) { return wall(header.id).signalWiring->chain(port); };
    ASSERT_TRUE(chainOf(a9).empty());
    // The route's backups are on switch 2.
    for (const SignalPortAssignment &a : wall(header.id).signalWiring->assignments)
        EXPECT_TRUE(a.portID.xdSection == XDSection::a || a.portID.xdSection == XDSection::b) << a.portID.label().toStdString();

    view->setSelectedPortID(a9);
    waitUntilIdle();
    const PanelCoord panel{5, 3, core.id};
    const WiringCanvasGeometry &geometry = canvas()->geometry();
    gesture(geometry.panelCenter(*geometry.wallIndex(core.id), panel.col, panel.row, canvas()->panelW()) + canvas()->canvasOrigin());

    EXPECT_EQ(chainOf(a9), std::vector<PanelCoord>{panel});
    EXPECT_EQ(chainOf(b9), std::vector<PanelCoord>{panel});
    EXPECT_TRUE(chainOf(a10).empty());
    EXPECT_EQ(undoStack().index(), 2); // the route and the click

    // Both ports start on the one panel: one badge there names them both.
    const WiringChains &chains = canvas()->chains();
    const std::optional<int> onA9 = chains.chainOf(std::optional<XDPortID>(a9));
    const std::optional<int> onB9 = chains.chainOf(std::optional<XDPortID>(b9));
    ASSERT_TRUE(onA9 && onB9);
    EXPECT_EQ(chains.chains()[size_t(*onA9)].badgeText, u"P1\nA9\nB9"_s);
    EXPECT_FALSE(chains.chains()[size_t(*onB9)].badgeCell);
}

// A Helios group routed by Route All fills its ports toward the Helios budget, far past the
// 420,000 pixels of a Brompton port: a click that adds a core panel of another chain to switch 1
// port 3 is held to the budget the route and the capacity bar use, and goes on.
TEST_F(WiringCanvasGestureTest, AHeliosPortTakesAPanelWithinTheBudgetItsBarShows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"stacked.ledproject"_s);
    ASSERT_TRUE(QFile::copy(test::reproPath(u"stacked-groups.ledproject"_s), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    waitUntilIdle();
    const QUuid header = store().walls()[0].id;
    const QUuid core = store().walls()[1].id;
    ASSERT_EQ(wall(core).name, u"Same Core"_s);
    undoStack().clear();
    view->setSelectedWallID(header);
    waitUntilIdle();
    QTest::mouseClick(view->routeAllButton(), Qt::LeftButton);
    waitUntilIdle();

    const XDPortID a3{0, XDSection::a, 3};
    const auto chainOf = [&](const XDPortID &port) { return wall(header).signalWiring->chain(port); };
    const auto pixelsOf = [&](const std::vector<PanelCoord> &chain) {
        const std::vector<const ScreenWall *> members{&wall(header), &wall(core)};
        int64_t sum = 0;
        for (const PanelCoord &p : chain)
            sum += handPanelPixels(p, members);
        return sum;
    };
    const int64_t budget = pixelsPerPort(wall(header));
    const std::vector<PanelCoord> before = chainOf(a3);
    ASSERT_FALSE(before.empty());
    EXPECT_GT(pixelsOf(before), canvasPortPixelLimit(wall(header))) << "the route fills past a Brompton port";
    // A core panel on another primary chain that still fits beside port 3's chain.
    std::optional<PanelCoord> panel;
    for (const SignalPortAssignment &a : wall(header).signalWiring->assignments) {
        if (a.portID == a3 || a.portID.xdSection != XDSection::a || a.panelChain.empty()
            || a.panelChain.back().wallID != core)
            continue;
        if (pixelsOf(before) + pixelsOf({a.panelChain.back()}) <= budget) {
            panel = a.panelChain.back();
            break;
        }
    }
    ASSERT_TRUE(panel);

    view->setSelectedPortID(a3);
    waitUntilIdle();
    dialogs.warnings.clear();
    const WiringCanvasGeometry &geometry = canvas()->geometry();
    gesture(geometry.panelCenter(*geometry.wallIndex(core), panel->col, panel->row, canvas()->panelW())
            + canvas()->canvasOrigin());

    EXPECT_TRUE(dialogs.warnings.empty()) << dialogs.warnings.front().second.toStdString();
    std::vector<PanelCoord> added = before;
    added.push_back(*panel);
    EXPECT_EQ(chainOf(a3), added);
    EXPECT_LE(pixelsOf(chainOf(a3)), budget);
}

} // namespace
} // namespace vm
