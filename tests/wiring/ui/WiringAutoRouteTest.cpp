// The tab's automatic routes in the started application, with the real store and router:
// which change routes what, stored where, with or without an undo step, and the direction
// picker's buttons.

#include "WiringTabFixture.h"

#include "model/Text.h"
#include "wiring/router/PowerCircuitLimits.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/PowerLayout.h"
#include "wiring/draw/RoutingModeIcon.h"
#include "wiring/ui/RoutingPickerPanel.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUndoStack>

#include <functional>

namespace vm {
namespace {

using test::powerLayout;
using test::waitUntilIdle;
using WiringAutoRouter::autoRoutePower;
using WiringAutoRouter::autoRouteSignal;

class WiringAutoRouteTest : public test::WiringTabFixture
{
protected:
    QTemporaryDir dir;

    // Saving leaves the project clean, so a later write shows in the dirty flag.
    void markClean() { ASSERT_TRUE(store().saveProject(dir.filePath(QStringLiteral("p.ledproject")))); }
    void edit(const QUuid &id, const std::function<void(ScreenWall &)> &change)
    {
        store().updateWall(id, change);
        waitUntilIdle();
    }
    std::vector<ScreenWall> groupList() { return {wall(leftID), wall(rightID)}; }
    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        waitUntilIdle();
    }
};

TEST_F(WiringAutoRouteTest, WhichChangesRouteWhat)
{
    // The lone screen differs from the group in every setting the tab compares.
    store().updateWall(mainID, [](ScreenWall &w) {
        w.processorRedundancy = true;
        w.powerWattFormula = PowerWattFormula::atBrightness;
        w.brightnessPercent = 80;
        w.wiringRoutingMode = WiringRoutingMode::tlColMajor;
    });
    undoStack().clear();
    WiringView *view = openTab();
    ASSERT_EQ(view->selectedWallID(), mainID);

    // Selecting a screen whose settings all differ routes nothing and writes nothing.
    markClean();
    const std::vector<ScreenWall> before = store().walls();
    view->setSelectedWallID(rightID);
    waitUntilIdle();
    EXPECT_EQ(view->primaryWall()->id, leftID);
    EXPECT_EQ(store().walls(), before);
    EXPECT_FALSE(store().isDirty());
    EXPECT_EQ(undoStack().count(), 0);

    // A hand-made wiring in the group's primary screen that no route gives back.
    const SignalWiringData handSignal{{SignalPortAssignment{XDPortID{0, XDSection::c, 9}, {PanelCoord{0, 0, leftID}}}}};
    PowerDistro distro = PowerDistro::create(0);
    distro.socapexOutputs[0].circuits[0].panelChain = {PanelCoord{1, 1, rightID}};
    const PowerWiringData handPower{{distro}};

    struct Row
    {
        const char *name;
        std::function<void()> change;
        int undoSteps;
        // The direction the group's signal must now be routed in; none: the hand wiring stays.
        std::optional<WiringRoutingMode> signalIn;
        bool portCleared; // the tab itself routed the signal
        // The power the group must now have, as (factor, watts per circuit); none: the hand wiring stays.
        std::optional<std::pair<double, double>> power;
        // The store routed the power, not the tab: the highlighted circuit stays.
        bool powerByStore = false;
    };
    const Row rows[] = {
        {"brightness under Max (Full White)", [&] { edit(leftID, [](ScreenWall &w) { w.brightnessPercent = 60; }); },
         0, std::nullopt, false, std::nullopt},
        {"the primary's own power standard", [&] {
             edit(leftID, [](ScreenWall &w) { w.screenPowerStandard = PowerStandard::euroHeavy; });
         }, 0, std::nullopt, false, std::pair{1.0, 5888.0}, true},
        {"watt formula to At Brightness", [&] {
             edit(leftID, [](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::atBrightness; });
         }, 0, std::nullopt, false, std::pair{0.6, 5888.0}},
        {"brightness under At Brightness", [&] { edit(leftID, [](ScreenWall &w) { w.brightnessPercent = 62.5; }); },
         0, std::nullopt, false, std::pair{0.625, 5888.0}},
        {"redundancy off on the second member", [&] { edit(rightID, [](ScreenWall &w) { w.redundancy = false; }); },
         0, WiringRoutingMode::brColMajor, true, std::nullopt},
        // Seen from the rear the first button shows brColMajor and stores its mirror. The tab
        // routes nothing of its own, but a new direction is a new layout to the store.
        {"a direction picked with panels selected", [&] {
             view->setSelectedPanels({PanelCoord{0, 0, leftID}});
             waitUntilIdle();
             click(view->routingPicker()->button(0));
         }, 1, WiringRoutingMode::blColMajor, false, std::nullopt},
        {"a direction picked with none selected", [&] {
             view->clearSelection();
             waitUntilIdle();
             click(view->routingPicker()->button(6));
         }, 1, WiringRoutingMode::trColMajor, true, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        edit(leftID, [&](ScreenWall &w) {
            w.signalWiring = handSignal;
            w.powerWiring = handPower;
        });
        view->setSelectedPortID(XDPortID{0, XDSection::a, 1});
        view->setSelectedCircuit(PowerCircuitAddress{0, 0, 0});
        waitUntilIdle();
        markClean();
        const int steps = undoStack().index();

        row.change();
        waitUntilIdle();

        EXPECT_EQ(undoStack().index() - steps, row.undoSteps);
        EXPECT_TRUE(store().isDirty());
        EXPECT_EQ(view->selectedPortID() == std::nullopt, row.portCleared);
        EXPECT_EQ(view->selectedCircuit() == std::nullopt, row.power.has_value() && !row.powerByStore);
        const ScreenWall &primary = wall(leftID);
        if (row.signalIn) {
            EXPECT_EQ(primary.wiringRoutingMode, *row.signalIn);
            EXPECT_EQ(primary.signalWiring, SignalWiringData{autoRouteSignal(groupList(), *row.signalIn, false)});
        } else {
            EXPECT_EQ(primary.signalWiring, handSignal);
        }
        if (row.power) {
            EXPECT_EQ(powerLayout(primary.powerWiring),
                      powerLayout(autoRoutePower(groupList(), false, row.power->first, row.power->second)));
        } else {
            EXPECT_EQ(primary.powerWiring, handPower);
        }
        for (const QUuid &other : {blankID, rightID}) {
            EXPECT_EQ(wall(other).signalWiring, std::nullopt);
            EXPECT_EQ(wall(other).powerWiring, std::nullopt);
        }
    }

    // The direction and its route are one named step: undoing it puts back the direction and
    // the wiring before it, every time; redo the new ones.
    EXPECT_EQ(undoStack().undoText(), QStringLiteral("Change Routing Direction"));
    for (int round = 0; round < 2; ++round) {
        undoStack().undo();
        waitUntilIdle();
        EXPECT_EQ(wall(leftID).wiringRoutingMode, WiringRoutingMode::blColMajor);
        EXPECT_EQ(wall(leftID).signalWiring, handSignal);
        EXPECT_EQ(undoStack().index(), 1);
        undoStack().redo();
        waitUntilIdle();
        EXPECT_EQ(wall(leftID).wiringRoutingMode, WiringRoutingMode::trColMajor);
        EXPECT_EQ(wall(leftID).signalWiring,
                  SignalWiringData{autoRouteSignal(groupList(), WiringRoutingMode::trColMajor, false)});
    }

    // "Route All": one step, every screen in the primary's direction, each with its own power limits.
    view->setSelectedPortID(XDPortID{0, XDSection::a, 1});
    view->setSelectedCircuit(PowerCircuitAddress{0, 0, 0});
    waitUntilIdle();
    const int steps = undoStack().index();
    click(view->routeAllButton());
    EXPECT_EQ(undoStack().index() - steps, 1);
    EXPECT_EQ(undoStack().undoText(), QStringLiteral("Route All"));
    EXPECT_EQ(view->selectedPortID(), std::nullopt);
    EXPECT_EQ(view->selectedCircuit(), std::nullopt);
    const ScreenWall &lone = wall(mainID);
    const SignalWiringData loneRoute{autoRouteSignal({lone}, WiringRoutingMode::trColMajor, false)};
    EXPECT_EQ(lone.signalWiring, loneRoute);
    EXPECT_EQ(powerLayout(lone.powerWiring), powerLayout(autoRoutePower({lone}, false, 0.8, 1920)));
    EXPECT_EQ(wall(leftID).signalWiring,
              SignalWiringData{autoRouteSignal(groupList(), WiringRoutingMode::trColMajor, false)});
    EXPECT_EQ(powerLayout(wall(leftID).powerWiring), powerLayout(autoRoutePower(groupList(), false, 0.625, 5888)));
    // Every screen now holds the direction it was routed in: the picker shows it, and the next
    // layout edit elsewhere leaves the lone screen's route as it is.
    for (const QUuid &id : {mainID, blankID, leftID, rightID})
        EXPECT_EQ(wall(id).wiringRoutingMode, WiringRoutingMode::trColMajor);
    view->setSelectedWallID(mainID);
    waitUntilIdle();
    EXPECT_TRUE(view->routingPicker()->button(6)->isChecked()) << "the rear view's button of trColMajor";
    edit(rightID, [](ScreenWall &w) { w.widthPanels = 5; });
    EXPECT_EQ(wall(mainID).signalWiring, loneRoute);

    // Its one step takes the directions back with the wiring.
    undoStack().undo();
    waitUntilIdle();
    EXPECT_EQ(wall(mainID).wiringRoutingMode, WiringRoutingMode::tlColMajor);
    EXPECT_EQ(wall(rightID).wiringRoutingMode, WiringRoutingMode::brColMajor);
}

TEST_F(WiringAutoRouteTest, OpeningShowsMissingPowerUnchangedAndRouteAllWithoutScreensTakesNoStep)
{
    store().updateWall(mainID, [](ScreenWall &w) { w.powerWiring.reset(); });
    markClean();
    WiringView *view = openTab();
    // Routed to be shown, which is no change of the user's: nothing to save.
    EXPECT_FALSE(store().isDirty());
    EXPECT_EQ(undoStack().count(), 0);
    EXPECT_EQ(powerLayout(wall(mainID).powerWiring), powerLayout(autoRoutePower({wall(mainID)}, false, 1.0, 1920)));
    EXPECT_EQ(wall(blankID).powerWiring, std::nullopt);
    leaveTab();

    store().setWalls({});
    undoStack().clear();
    view = openTab();
    EXPECT_EQ(view->primaryWall(), nullptr);
    EXPECT_FALSE(view->routingPicker()->isVisible()) << "no primary screen, no picker";
    view->setSelectedCircuit(PowerCircuitAddress{0, 0, 0});
    click(view->routeAllButton());
    EXPECT_EQ(undoStack().count(), 0) << "nothing routed, nothing to undo";
    EXPECT_EQ(view->selectedCircuit(), std::nullopt);
}

// The power the tab fills in when it first shows is routed under the standard of that moment;
// the next change of standard (from the Units menu) routes it again like any other wiring, also
// for a group led by a projector, which holds the power of the group's LED screens.
TEST_F(WiringAutoRouteTest, AChangeOfStandardReroutesThePowerFilledInWhenTheTabShows)
{
    const QUuid mixed = QUuid::createUuid();
    const ScreenWall wide = test::makeScreen(ProductType::roeBO2, 12, 8).named("Wide");
    const ScreenWall projector = test::makeScreen(ProductType::projector, 1, 1).named("Beamer").inGroup(mixed);
    const ScreenWall led = test::makeScreen(ProductType::roeBO2, 6, 8).named("Side").inGroup(mixed);
    store().setWalls({wide, projector, led});
    const auto chooseStandard = [this](PowerStandard standard) {
        QAction *row = nullptr;
        for (QAction *menu : window()->menuBar()->actions()) {
            for (QAction *action : menu->menu() ? menu->menu()->actions() : QList<QAction *>()) {
                if (action->text() == powerStandardMenuLabel(standard))
                    row = action;
            }
        }
        ASSERT_NE(row, nullptr);
        row->trigger();
        waitUntilIdle();
    };
    chooseStandard(PowerStandard::euroHeavy);
    undoStack().clear();
    openTab();

    // Each holder with the screens it routes: the projector holds its group's power.
    const std::vector<std::pair<QUuid, std::vector<QUuid>>> holders = {{wide.id, {wide.id}},
                                                                      {projector.id, {projector.id, led.id}}};
    const auto expectRoutedUnder = [&](PowerStandard standard, int64_t panelsPerCircuit) {
        for (const auto &[holder, ids] : holders) {
            std::vector<ScreenWall> list;
            std::vector<const ScreenWall *> listed;
            for (const QUuid &id : ids)
                list.push_back(wall(id));
            for (const ScreenWall &w : list)
                listed.push_back(&w);
            const ScreenWall &held = wall(holder);
            ASSERT_TRUE(held.powerWiring);
            EXPECT_EQ(powerLayout(held.powerWiring),
                      powerLayout(autoRoutePower(list, false, 1.0, routeChainLimit(held, standard))));
            EXPECT_EQ(held.powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain.size(),
                      size_t(panelsPerCircuit));
            EXPECT_TRUE(circuitsOverLimit(held, listed, store().powerStandard()).empty());
        }
    };
    // 160 W panels: two columns of eight (2,560 W) on a Europe 32A circuit, one on a US one.
    expectRoutedUnder(PowerStandard::euroHeavy, 16);
    chooseStandard(PowerStandard::usa);
    expectRoutedUnder(PowerStandard::usa, 8);
    chooseStandard(PowerStandard::euroHeavy);
    expectRoutedUnder(PowerStandard::euroHeavy, 16);
}

TEST_F(WiringAutoRouteTest, PickerHighlightsWhatIsClickedAndStoresTheFrontView)
{
    WiringView *view = openTab();
    view->setSelectedWallID(leftID);
    waitUntilIdle();
    RoutingPickerPanel *picker = view->routingPicker();
    ASSERT_TRUE(picker->isVisible());
    const auto checked = [&] {
        int index = -1;
        for (int i = 0; i < 8; ++i)
            index = picker->button(i)->isChecked() ? i : index;
        return index;
    };
    struct Case
    {
        bool front;
        int highlighted; // with trColMajor stored
        int clicked;
        WiringRoutingMode stored;
    };
    for (const Case &c : {Case{true, 4, 6, WiringRoutingMode::tlColMajor}, Case{false, 6, 0, WiringRoutingMode::blColMajor}}) {
        SCOPED_TRACE(c.front ? "front" : "rear");
        edit(leftID, [](ScreenWall &w) { w.wiringRoutingMode = WiringRoutingMode::trColMajor; });
        view->setViewFromFront(c.front);
        waitUntilIdle();
        EXPECT_EQ(checked(), c.highlighted);
        click(picker->button(c.clicked));
        EXPECT_EQ(wall(leftID).wiringRoutingMode, c.stored);
        EXPECT_EQ(checked(), c.clicked);
        // Each button describes the direction it shows, whichever side is seen.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(picker->button(i)->toolTip(), description(EnumCases<WiringRoutingMode>::values[size_t(i)]));
    }

    EXPECT_EQ(picker->width(), RoutingPickerPanel::kMaxWidth) << "the whole row fits the wide canvas";
    EXPECT_EQ(picker->scrollArea()->horizontalScrollBar()->maximum(), 0);
    RoutingPickerPanel narrow;
    narrow.resize(300, narrow.sizeHint().height());
    narrow.show();
    waitUntilIdle();
    EXPECT_GT(narrow.scrollArea()->horizontalScrollBar()->maximum(), 0) << "a narrow row scrolls sideways";

    controller->wiringMode().setText(QStringLiteral("Power"));
    waitUntilIdle();
    EXPECT_FALSE(picker->isVisible()) << "signal mode only";
}

} // namespace
} // namespace vm
