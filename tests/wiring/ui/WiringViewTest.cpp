// The wiring tab in the started application: what it opens on, its mode and screen with the
// highlights they drop, its keys wherever the focus is, unwiring a selection with undo and
// redo, and its floating parts.

#include "WiringTabFixture.h"

#include "app/NavSelection.h"
#include "app/WiringModeSetting.h"
#include "wiring/ui/WiringSidebarView.h"
#include "model/PanelGrid.h"
#include "model/Text.h"
#include "app/widgets/SegmentedControl.h"
#include "wiring/ui/RoutingPickerPanel.h"
#include "wiring/ui/SelectionBar.h"
#include "wiring/ui/WiringCanvasView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QVBoxLayout>

namespace vm {
namespace {

using test::waitUntilIdle;

// Counts the key presses, modifier keys aside, that reach a widget.
class KeyProbe : public QObject
{
public:
    explicit KeyProbe(QWidget *target) { target->installEventFilter(this); }
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            presses += key != Qt::Key_Control && key != Qt::Key_Shift;
        }
        return false;
    }
};

class WiringViewTest : public test::WiringTabFixture
{
protected:
    static WiringMode shownMode(WiringView *view)
    {
        return EnumCases<WiringMode>::values[static_cast<size_t>(view->modePicker()->currentIndex())];
    }
    static void pick(WiringView *view, WiringMode mode)
    {
        SegmentedControl *picker = view->modePicker();
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(static_cast<int>(caseIndex(mode))).center());
    }

    std::set<PanelCoord> cellsOf(std::initializer_list<QUuid> ids)
    {
        std::set<PanelCoord> cells;
        for (const QUuid &id : ids) {
            for (const PanelCoord &cell : displayCells(wall(id)))
                cells.insert(cell);
        }
        return cells;
    }
};

TEST_F(WiringViewTest, OpensOnTheStoredScreenAndModeAndAReturnRestoresThem)
{
    QSettings().setValue(QLatin1String(kWiringLastSelectedWallIDKey), uuidText(rightID));
    controller->wiringMode().setText(QStringLiteral("Power"));
    WiringView *view = openTab();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->selectedWallID(), rightID);
    EXPECT_EQ(view->mode(), WiringMode::power);
    EXPECT_EQ(shownMode(view), WiringMode::power);
    EXPECT_TRUE(view->isKeyMonitorInstalled());

    // The sidebar picks another screen, the user the other mode, the other side and panels.
    view->setSelectedWallID(mainID);
    pick(view, WiringMode::signal);
    EXPECT_EQ(controller->wiringMode().text(), QStringLiteral("Signal"));
    waitUntilIdle();
    view->setSelectedPanels(cellsOf({mainID}));
    view->setSelectedPortID(XDPortID{0, XDSection::a, 1});
    view->setViewFromFront(true);
    waitUntilIdle();
    EXPECT_EQ(QSettings().value(QLatin1String(kWiringLastSelectedWallIDKey)).toString(), uuidText(mainID));

    leaveTab();
    view = openTab();
    EXPECT_EQ(view->selectedWallID(), mainID);
    EXPECT_EQ(view->mode(), WiringMode::signal);
    EXPECT_TRUE(view->selectedPanels().empty());
    EXPECT_EQ(view->selectedPortID(), std::nullopt);
    EXPECT_FALSE(view->viewFromFront());
    EXPECT_EQ(view->viewSideButton()->text(), QStringLiteral("View from Rear"));
}

// The tab shows the screen selected in the window: pick a group in the editor, then another,
// and the tab shows the one picked last; a pick while the tab is shown is followed at once,
// and a screen chosen in the tab is the window's selection when the user goes back.
TEST_F(WiringViewTest, ShowsTheScreenSelectedInTheWindow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pairs.ledproject"));
    ASSERT_TRUE(QFile::copy(vm::test::reproPath(QStringLiteral("two-30x8-screens-as-one-picture.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    waitUntilIdle();
    const auto idOf = [&](const char *name) {
        for (const ScreenWall &w : store().walls()) {
            if (w.name == QLatin1String(name))
                return w.id;
        }
        ADD_FAILURE() << "no screen " << name;
        return QUuid();
    };
    const auto groupShown = [](WiringView *view) {
        const std::vector<const ScreenWall *> active = view->activeWalls();
        return active.empty() ? QString() : active.front()->groupName;
    };
    const auto select = [&](const char *name) {
        window()->view().selection().set(NavSelection::wall(idOf(name)));
        waitUntilIdle();
    };

    select("plain A");
    WiringView *view = openTab();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(groupShown(view), QStringLiteral("Pair plain"));
    leaveTab();

    select("mirror A");
    view = openTab();
    EXPECT_EQ(view->selectedWallID(), idOf("mirror A"));
    EXPECT_EQ(groupShown(view), QStringLiteral("Pair mirror"));
    QComboBox *picker = view->sidebar()->screenPicker();
    EXPECT_EQ(picker->currentIndex(), picker->findData(uuidText(idOf("mirror A"))));

    // Picked in the window while the tab is shown.
    select("unified A");
    EXPECT_EQ(groupShown(view), QStringLiteral("Pair unified"));

    // Chosen in the tab: the editor and the next visit show it.
    view->chooseWall(idOf("plain A"));
    waitUntilIdle();
    EXPECT_EQ(groupShown(view), QStringLiteral("Pair plain"));
    leaveTab();
    ASSERT_TRUE(window()->view().selection().value());
    EXPECT_EQ(window()->view().selection().value()->wallID, idOf("plain A"));
    view = openTab();
    EXPECT_EQ(groupShown(view), QStringLiteral("Pair plain"));
}

// A crafted wiring of 10,000 ports that all start on one panel: their one badge lists every
// port, merged in one pass, and choosing ports on the canvas stays quick. The bound is one only
// a hang misses.
TEST_F(WiringViewTest, ABadgeSharedByThousandsOfPortsIsMergedOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("badges.ledproject"));
    ASSERT_TRUE(QFile::copy(
        vm::test::reproPath(QStringLiteral("signal_10000_ports_on_40_panels_wiring_badges_10s_per_selection.ledproject")),
        path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    waitUntilIdle();
    const QUuid leftID = store().walls().front().id;
    ASSERT_EQ(store().walls().front().signalWiring->assignments.size(), 10000u);
    window()->view().selection().set(NavSelection::wall(leftID));
    waitUntilIdle();

    QElapsedTimer clock;
    clock.start();
    WiringView *view = openTab();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->selectedWallID(), leftID);
    for (const int64_t unit : {0, 4999, 9999}) {
        view->setSelectedPortID(XDPortID{unit, XDSection::a, 1});
        waitUntilIdle();
        view->canvas()->viewport()->repaint();
    }
    EXPECT_LT(clock.elapsed(), 120'000);

    const WiringChains &chains = view->canvas()->chains();
    const std::optional<int> first = chains.chainOf(std::optional<XDPortID>(XDPortID{0, XDSection::a, 1}));
    ASSERT_TRUE(first);
    const WiringChains::Chain &shown = chains.chains()[size_t(*first)];
    ASSERT_TRUE(shown.badgeCell);
    // Each port on its own unit: both of its lines, in port order.
    const QStringList lines = shown.badgeText.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 20000);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{QStringLiteral("P1"), QStringLiteral("A1"), QStringLiteral("P2"), QStringLiteral("A1")}));
    EXPECT_EQ(lines.mid(19998), (QStringList{QStringLiteral("P10000"), QStringLiteral("A1")}));
    EXPECT_EQ(chains.badgeLines(), 20000);
    for (const int64_t unit : {1, 9999}) {
        const std::optional<int> other = chains.chainOf(std::optional<XDPortID>(XDPortID{unit, XDSection::a, 1}));
        ASSERT_TRUE(other);
        EXPECT_FALSE(chains.chains()[size_t(*other)].badgeCell);
    }
}

TEST_F(WiringViewTest, TheKeyMonitorLivesWhileTheTabIsShown)
{
    WiringView *view = openTab();
    QLineEdit field(view->sidebarHost());
    view->sidebarHost()->layout()->addWidget(&field);
    field.setFocus();
    waitUntilIdle();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->selectedPanels().size(), 18u);

    // Another tab: the menu's Ctrl+Z is the only one, and the tab's keys are gone with it.
    QPointer<WiringView> gone = view;
    field.setParent(nullptr);
    leaveTab();
    EXPECT_TRUE(gone.isNull());
    const std::vector<ScreenWall> before = store().walls();
    store().recordWallsStep(undoStack(), {}, [&] { store().updateWall(mainID, [](ScreenWall &w) { w.powerWiring.reset(); }); });
    QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store().walls(), before) << "undone once by the menu";
    EXPECT_EQ(undoStack().index(), 0);
}

TEST_F(WiringViewTest, ModeFollowsTheSettingAndModeOrScreenChangesDropHighlights)
{
    controller->wiringMode().setText(QStringLiteral("Bogus"));
    WiringView *view = openTab();
    EXPECT_EQ(view->mode(), WiringMode::signal) << "any other text shows signal";
    EXPECT_EQ(view->selectedWallID(), mainID);
    QSignalSpy cleared(view, &WiringView::highlightsCleared);

    const auto highlight = [&] {
        cleared.clear();
        view->setSelectedPortID(XDPortID{0, XDSection::b, 3});
        view->setSelectedCircuit(PowerCircuitAddress{0, 1, 2});
        view->setSelectedPanels({PanelCoord{0, 0, mainID}, PanelCoord{1, 0, leftID}});
        waitUntilIdle();
    };
    const auto expectCleared = [&] {
        EXPECT_EQ(view->selectedPortID(), std::nullopt);
        EXPECT_EQ(view->selectedCircuit(), std::nullopt);
        EXPECT_TRUE(view->selectedPanels().empty());
        EXPECT_EQ(cleared.count(), 1);
        EXPECT_FALSE(view->selectionBar()->isVisible());
    };

    struct Change
    {
        const char *name;
        std::function<void()> apply;
        WiringMode mode;
        QUuid screen;
    };
    const Change changes[] = {
        // The tour switches the tab by writing the setting.
        {"the setting written while shown", [&] { controller->wiringMode().setText(QStringLiteral("Power")); },
         WiringMode::power, mainID},
        {"a segment picked", [&] { pick(view, WiringMode::signal); },
         WiringMode::signal, mainID},
        {"another screen", [&] { view->setSelectedWallID(rightID); }, WiringMode::signal, rightID},
        {"a screen of the same group", [&] { view->setSelectedWallID(leftID); }, WiringMode::signal, leftID},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        highlight();
        change.apply();
        waitUntilIdle();
        EXPECT_EQ(view->mode(), change.mode);
        EXPECT_EQ(shownMode(view), change.mode);
        EXPECT_EQ(view->selectedWallID(), change.screen);
        expectCleared();
    }

    // Writing what is already shown changes nothing.
    highlight();
    controller->wiringMode().setText(QStringLiteral("Signal"));
    waitUntilIdle();
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_EQ(view->selectedPanels().size(), 2u);
}

TEST_F(WiringViewTest, ActiveScreensPrimaryAndCircuitLimitFollowTheStore)
{
    WiringView *view = openTab();
    view->setSelectedWallID(rightID);
    waitUntilIdle();
    // The group's first screen has no panels: its wiring is kept on the first that has.
    ASSERT_EQ(view->activeWalls().size(), 3u);
    ASSERT_NE(view->primaryWall(), nullptr);
    EXPECT_EQ(view->primaryWall()->id, leftID);
    EXPECT_FALSE(view->primaryWall()->signalWiring->assignments.empty()) << "where the store routed it";
    EXPECT_EQ(view->circuitWatts(), 1920);

    // A Europe 32A circuit takes no more by hand than its 16 A TRUE1 chain carries.
    store().updateWall(leftID, [](ScreenWall &w) { w.screenPowerStandard = PowerStandard::euroHeavy; });
    EXPECT_EQ(view->circuitWatts(), 3680);
    store().setPowerStandard(PowerStandard::euroLight);
    store().updateWall(leftID, [](ScreenWall &w) { w.screenPowerStandard.reset(); });
    EXPECT_EQ(view->circuitWatts(), 2944);

    // The selected screen removed elsewhere: nothing is shown, with no fall-back.
    view->setSelectedWallID(mainID);
    waitUntilIdle();
    store().removeWall(mainID);
    waitUntilIdle();
    EXPECT_TRUE(view->activeWalls().empty());
    EXPECT_EQ(view->primaryWall(), nullptr);
    EXPECT_EQ(view->circuitWatts(), 2944);
    // Select-all then selects nothing, and still takes the key.
    view->setSelectedPanels({PanelCoord{0, 0, leftID}});
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(view->selectedPanels().empty());
}

// One row per key, focus and selection: whether the key reached the focused field, and the
// selection, the primary screen's wiring and the undo stack afterwards.
TEST_F(WiringViewTest, KeysWhereverTheFocusIs)
{
    WiringView *view = openTab();
    view->setSelectedWallID(rightID);
    waitUntilIdle();
    QLineEdit tabField;
    view->sidebarHost()->layout()->addWidget(&tabField);
    QWidget other;
    other.setWindowTitle(QStringLiteral("Another window"));
    auto *otherField = new QLineEdit(&other);
    new QVBoxLayout(&other);
    other.layout()->addWidget(otherField);
    KeyProbe tabProbe(&tabField);
    KeyProbe otherProbe(otherField);
    // The tab takes its keys before any shortcut: the menu's Undo never runs for them.
    QAction *menuUndo = nullptr;
    for (QAction *action : window()->menuBar()->findChildren<QAction *>()) {
        if (action->text() == QLatin1String("Undo"))
            menuUndo = action;
    }
    ASSERT_NE(menuUndo, nullptr);
    QSignalSpy menuUndone(menuUndo, &QAction::triggered);

    enum class Focus { tabField, window, otherWindow, modalOpen };
    enum class Selection { kept, empty, all };
    struct Case
    {
        const char *name;
        Focus focus;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool preselected;
        bool reachesField;
        Selection selection;
        bool unwired;
        int undoIndex; // before each row: two steps, one undone (index 1)
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier,
                                ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Case cases[] = {
        {"Backspace in the tab's field, nothing selected", Focus::tabField, Qt::Key_Backspace, none, false, true,
         Selection::kept, false, 1},
        {"Backspace in the tab's field, panels selected", Focus::tabField, Qt::Key_Backspace, none, true, false,
         Selection::empty, true, 2},
        {"Delete in the tab's field, panels selected", Focus::tabField, Qt::Key_Delete, none, true, false,
         Selection::empty, true, 2},
        {"Ctrl+Backspace, panels selected", Focus::tabField, Qt::Key_Backspace, ctrl, true, false, Selection::empty,
         true, 2},
        {"another key, panels selected", Focus::tabField, Qt::Key_X, none, true, true, Selection::kept, false, 1},
        {"Ctrl+A in the tab's field", Focus::tabField, Qt::Key_A, ctrl, false, false, Selection::all, false, 1},
        {"Ctrl+Shift+A in the tab's field", Focus::tabField, Qt::Key_A, ctrlShift, true, true, Selection::kept, false,
         1},
        {"Ctrl+Z in the tab's field", Focus::tabField, Qt::Key_Z, ctrl, true, false, Selection::kept, false, 0},
        {"Ctrl+Shift+Z in the tab's field", Focus::tabField, Qt::Key_Z, ctrlShift, false, false, Selection::kept,
         false, 2},
        {"Ctrl+Z without a field, beside the menu's shortcut", Focus::window, Qt::Key_Z, ctrl, false, false,
         Selection::kept, false, 0},
        {"Backspace in another window's field", Focus::otherWindow, Qt::Key_Backspace, none, true, true,
         Selection::kept, false, 1},
        {"Ctrl+A in another window's field", Focus::otherWindow, Qt::Key_A, ctrl, false, true, Selection::kept, false,
         1},
        {"Ctrl+Z in another window's field", Focus::otherWindow, Qt::Key_Z, ctrl, false, true, Selection::kept, false,
         1},
        {"Backspace in the tab's field under a modal dialog", Focus::modalOpen, Qt::Key_Backspace, none, true, true,
         Selection::kept, false, 1},
    };
    const std::set<PanelCoord> picked{PanelCoord{0, 0, leftID}, PanelCoord{1, 1, rightID}};
    const std::vector<ScreenWall> original = store().walls();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Two steps of the tab, Main's power wiring emptied, then taken off; the second undone.
        store().setWalls(original);
        undoStack().clear();
        view->recordWiringStep(QStringLiteral("Empty"), [&] {
            store().updateWall(mainID, [](ScreenWall &w) { w.powerWiring = PowerWiringData{}; });
        });
        view->recordWiringStep(QStringLiteral("Take Off"),
                               [&] { store().updateWall(mainID, [](ScreenWall &w) { w.powerWiring.reset(); }); });
        undoStack().undo();
        view->setSelectedPanels(c.preselected ? picked : std::set<PanelCoord>{});
        tabField.setText(QStringLiteral("abc"));
        otherField->setText(QStringLiteral("abc"));
        tabProbe.presses = otherProbe.presses = 0;
        menuUndone.clear();
        const std::optional<SignalWiringData> wiringBefore = wall(leftID).signalWiring.toOptional();

        QDialog modal(window());
        QWidget *target = &tabField;
        switch (c.focus) {
        case Focus::tabField:
            activate(window());
            tabField.setFocus();
            break;
        case Focus::window:
            activate(window());
            window()->setFocus();
            target = window();
            break;
        case Focus::otherWindow:
            activate(&other);
            otherField->setFocus();
            target = otherField;
            break;
        case Focus::modalOpen:
            activate(window());
            tabField.setFocus();
            modal.setModal(true);
            modal.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
            break;
        }
        waitUntilIdle();
        QTest::keyClick(target, Qt::Key(c.key), c.modifiers);
        modal.hide();
        waitUntilIdle();

        EXPECT_EQ((target == otherField ? otherProbe : tabProbe).presses, c.reachesField ? 1 : 0);
        switch (c.selection) {
        case Selection::kept:
            EXPECT_EQ(view->selectedPanels(), c.preselected ? picked : std::set<PanelCoord>{});
            break;
        case Selection::empty:
            EXPECT_TRUE(view->selectedPanels().empty());
            break;
        case Selection::all:
            EXPECT_EQ(view->selectedPanels(), cellsOf({blankID, leftID, rightID}));
            break;
        }
        EXPECT_EQ(wall(leftID).signalWiring != wiringBefore, c.unwired);
        EXPECT_EQ(undoStack().index(), c.undoIndex);
        EXPECT_EQ(menuUndone.count(), 0);
        const bool redone = c.undoIndex == 2 && !c.unwired;
        const SharedOptional<PowerWiringData> &power = wall(mainID).powerWiring;
        const char *stands = !power ? "Two" : power->distros.empty() ? "One" : "Main";
        EXPECT_STREQ(stands, c.undoIndex == 0 ? "Main" : redone ? "Two" : "One") << "one step, not two";
    }
}

TEST_F(WiringViewTest, UnwiringInBothModesIsOneStepEachToUndoAndRedo)
{
    WiringView *view = openTab();
    view->setSelectedWallID(rightID);
    waitUntilIdle();
    QAbstractButton *trash = view->selectionBar()->trashButton();
    const PanelCoord left{0, 0, leftID};
    const PanelCoord right{3, 1, rightID};
    const auto inSignal = [&](const PanelCoord &p) {
        for (const SignalPortAssignment &a : wall(leftID).signalWiring->assignments) {
            if (std::count(a.panelChain.begin(), a.panelChain.end(), p))
                return true;
        }
        return false;
    };
    const auto inPower = [&](const PanelCoord &p) {
        for (const PowerDistro &d : wall(leftID).powerWiring->distros)
            for (const SocapexOutput &o : d.socapexOutputs)
                for (const True1Circuit &c : o.circuits)
                    if (std::count(c.panelChain.begin(), c.panelChain.end(), p))
                        return true;
        return false;
    };
    ASSERT_TRUE(inSignal(left));
    ASSERT_TRUE(inSignal(right));
    ASSERT_TRUE(inPower(left));
    ASSERT_TRUE(inPower(right));
    const std::vector<ScreenWall> original = store().walls();

    // Signal mode, by the bar's trash button: the panels leave the signal chains only.
    view->setSelectedPanels({left, right});
    waitUntilIdle();
    ASSERT_TRUE(view->selectionBar()->isVisible());
    EXPECT_EQ(view->selectionBar()->text(), QStringLiteral("2 panels selected"));
    QTest::mouseClick(trash, Qt::LeftButton);
    EXPECT_FALSE(inSignal(left) || inSignal(right));
    EXPECT_TRUE(inPower(left) && inPower(right));
    EXPECT_TRUE(view->selectedPanels().empty());
    EXPECT_EQ(wall(blankID), original[1]) << "the empty first member keeps nothing";
    const std::vector<ScreenWall> afterSignal = store().walls();

    // Power mode, by Delete: the power chains only; circuits stay.
    controller->wiringMode().setMode(WiringMode::power);
    waitUntilIdle();
    view->setSelectedPanels({left});
    QTest::keyClick(window(), Qt::Key_Delete);
    EXPECT_FALSE(inPower(left));
    EXPECT_TRUE(inPower(right));
    EXPECT_EQ(wall(leftID).powerWiring->distros.size(), original[2].powerWiring->distros.size());
    EXPECT_EQ(wall(leftID).signalWiring, afterSignal[2].signalWiring);
    const std::vector<ScreenWall> afterPower = store().walls();
    EXPECT_EQ(undoStack().count(), 2);

    // Edit › Undo and Redo take the tab's steps, by name; each puts back its own change.
    QAction *undo = nullptr;
    QAction *redo = nullptr;
    for (QAction *action : window()->menuBar()->findChildren<QAction *>()) {
        if (action->text().startsWith(QLatin1String("Undo")))
            undo = action;
        if (action->text().startsWith(QLatin1String("Redo")))
            redo = action;
    }
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Remove from Wiring"));
    undo->trigger();
    EXPECT_EQ(store().walls(), afterSignal);
    undo->trigger();
    EXPECT_EQ(store().walls(), original);
    EXPECT_EQ(redo->text(), QStringLiteral("Redo Remove from Wiring"));
    redo->trigger();
    EXPECT_EQ(store().walls(), afterSignal);
    QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(store().walls(), afterPower);

    // A new project drops the steps: none writes the old screens into it.
    store().newProject();
    EXPECT_EQ(undoStack().count(), 0);
    const std::vector<ScreenWall> fresh = store().walls();
    QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store().walls(), fresh);
}

TEST_F(WiringViewTest, OnlyPanelsOfTheShownScreensAreCountedAndUnwired)
{
    WiringView *view = openTab();
    const std::vector<ScreenWall> before = store().walls();
    // Panels left selected from screens the tab no longer shows (an undo can regroup screens).
    view->setSelectedPanels({PanelCoord{0, 0, leftID}, PanelCoord{1, 0, rightID}});
    waitUntilIdle();
    EXPECT_FALSE(view->selectionBar()->isVisible());
    QTest::keyClick(window(), Qt::Key_Backspace);
    view->removeSelectionFromWiring();
    EXPECT_EQ(store().walls(), before);
    EXPECT_EQ(undoStack().count(), 0);

    view->setSelectedPanels({PanelCoord{0, 0, leftID}, PanelCoord{2, 1, mainID}});
    waitUntilIdle();
    EXPECT_EQ(view->selectionBar()->text(), QStringLiteral("1 panel selected"));
    QTest::keyClick(window(), Qt::Key_Backspace);
    EXPECT_EQ(wall(leftID), before[2]);
    EXPECT_NE(wall(mainID).signalWiring, before[0].signalWiring);
    EXPECT_EQ(undoStack().count(), 1);

    // A panel in no chain is not found; the selection is cleared all the same, and a step that
    // would put nothing back is not taken.
    const std::vector<ScreenWall> unwired = store().walls();
    view->setSelectedPanels({PanelCoord{2, 1, mainID}});
    QTest::keyClick(window(), Qt::Key_Delete);
    EXPECT_EQ(store().walls(), unwired);
    EXPECT_EQ(undoStack().count(), 1);
    EXPECT_TRUE(view->selectedPanels().empty());
}

TEST_F(WiringViewTest, LayoutBannerSideButtonAndBar)
{
    WiringView *view = openTab();
    EXPECT_EQ(view->sidebarHost()->objectName(), QStringLiteral("tour-wiring-left"));
    EXPECT_EQ(view->sidebarHost()->minimumWidth(), 260);
    EXPECT_EQ(view->sidebarHost()->maximumWidth(), 300);
    EXPECT_EQ(view->modePicker()->width(), 240);

    EXPECT_FALSE(view->expertBanner()->isVisible());
    controller->expertMode().setOn(true);
    waitUntilIdle();
    EXPECT_TRUE(view->expertBanner()->isVisible());
    controller->expertMode().setOn(false);
    waitUntilIdle();
    EXPECT_FALSE(view->expertBanner()->isVisible());

    // Only the button's text takes clicks; beside it the canvas gets them (its band above the
    // panels).
    QAbstractButton *side = view->viewSideButton();
    EXPECT_EQ(side->text(), QStringLiteral("View from Rear"));
    QWidget *stack = side->parentWidget();
    EXPECT_LT(side->width(), stack->width() / 2);
    EXPECT_EQ(side->y(), 10);
    struct PressProbe : QObject
    {
        int presses = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            presses += e->type() == QEvent::MouseButtonPress;
            return false;
        }
    } canvasClicks;
    view->canvas()->installEventFilter(&canvasClicks);
    // Through the window, so the click lands on whatever is drawn there.
    const QPoint beside = stack->mapTo(window(), QPoint(side->x() - 40, side->geometry().center().y()));
    QTest::mouseClick(window()->windowHandle(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(canvasClicks.presses, 1);
    EXPECT_FALSE(view->viewFromFront());
    QTest::mouseClick(side, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_TRUE(view->viewFromFront());
    EXPECT_EQ(side->text(), QStringLiteral("View from Front"));

    // The bar: shown with a selection, 76 points above the bottom in signal mode, 16 in power.
    SelectionBar *bar = view->selectionBar();
    EXPECT_FALSE(bar->isVisible());
    view->selectAllPanels();
    waitUntilIdle();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), QStringLiteral("18 panels selected"));
    EXPECT_EQ(stack->height() - bar->geometry().bottom() - 1, 76);
    // Centred, to the rounding of an odd width.
    EXPECT_NEAR(bar->geometry().center().x(), stack->width() / 2, 1);
    controller->wiringMode().setMode(WiringMode::power);
    view->selectAllPanels();
    waitUntilIdle();
    EXPECT_EQ(stack->height() - bar->geometry().bottom() - 1, 16);
    QTest::mouseClick(bar->clearButton(), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_TRUE(view->selectedPanels().empty());
    EXPECT_FALSE(bar->isVisible());
}

// The panels, wherever the canvas is scrolled, stay clear of the caption at the top and of the
// selection bar and the direction picker at the bottom, in both modes and at several sizes.
TEST_F(WiringViewTest, PanelsStayClearOfTheFloatingParts)
{
    WiringView *view = openTab();
    WiringCanvasView *canvas = view->canvas();
    QWidget *stack = view->viewSideButton()->parentWidget();
    const auto panelRects = [&] {
        std::vector<QRectF> rects;
        const QPointF origin = canvas->canvasOrigin();
        // Only what the viewport shows.
        const QRectF shown = QRectF(canvas->viewport()->rect()).translated(-origin);
        canvas->geometry().forEachCellIn(shown, canvas->panelW(), [&](const WiringCell &cell) {
            const QRectF onViewport = cell.rect.translated(origin) & QRectF(canvas->viewport()->rect());
            rects.push_back(onViewport.translated(canvas->viewport()->mapTo(stack, QPoint())));
        });
        return rects;
    };
    for (const QSize size : {QSize(1200, 760), QSize(1000, 560), QSize(1600, 1000)}) {
        window()->resize(size);
        for (const WiringMode mode : {WiringMode::signal, WiringMode::power}) {
            SCOPED_TRACE(QStringLiteral("%1×%2 %3").arg(size.width()).arg(size.height()).arg(storedText(mode)).toStdString());
            controller->wiringMode().setMode(mode);
            view->setSelectedWallID(mainID);
            waitUntilIdle();
            view->selectAllPanels();
            waitUntilIdle();
            ASSERT_TRUE(view->selectionBar()->isVisible());
            std::vector<QRect> parts{view->viewSideButton()->geometry(), view->selectionBar()->geometry()};
            if (mode == WiringMode::signal) {
                ASSERT_TRUE(view->routingPicker()->isVisible());
                parts.push_back(view->routingPicker()->geometry());
            }
            for (const int scroll : {0, 1}) {
                // Scrolled to the end as well, where the last rows come into view.
                canvas->verticalScrollBar()->setValue(scroll ? canvas->verticalScrollBar()->maximum() : 0);
                const std::vector<QRectF> panels = panelRects();
                ASSERT_FALSE(panels.empty());
                for (const QRect &part : parts) {
                    for (const QRectF &panel : panels)
                        EXPECT_FALSE(QRectF(part).intersects(panel)) << "part at " << part.y() << ", panel at " << panel.y();
                }
            }
            view->clearSelection();
            waitUntilIdle();
        }
    }
}

TEST(SelectionBarText, CountsPanels)
{
    EXPECT_EQ(selectedPanelsText(1), QStringLiteral("1 panel selected"));
    EXPECT_EQ(selectedPanelsText(2), QStringLiteral("2 panels selected"));
    EXPECT_EQ(selectedPanelsText(12), QStringLiteral("12 panels selected"));
}

} // namespace
} // namespace vm
