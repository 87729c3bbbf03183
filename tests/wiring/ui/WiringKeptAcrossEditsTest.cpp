// The wiring a user made stays theirs: hand wiring on one screen through edits of other screens
// in the editor and on the group canvas, a save and a reopen; and the Edit menu's Undo and Redo
// after the wiring tab's steps put back what their names say, every time.

#include "WiringTabFixture.h"

#include "editor/ScreenEditorView.h"
#include "editor/form/DimensionsSection.h"
#include "editor/form/SizeField.h"
#include "editor/groups/CombinedScreensSection.h"
#include "editor/groups/GroupLayoutCanvas.h"
#include "editor/stats/GridPreviewPanel.h"
#include "app/NavSelection.h"
#include "grid/GroupLayoutDrag.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/ui/RoutingPickerPanel.h"
#include "wiring/ui/WiringCanvasView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>

namespace vm {
namespace {

using test::makeScreen;
using test::waitUntilIdle;

// A project like a user's: two lone screens and a group of two, saved and opened again, with
// the editor and the wiring tab attached.
class WiringKeptAcrossEditsTest : public ::testing::Test
{
protected:
    test::FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    QTemporaryDir dir;
    QString path;
    QUuid sides = QUuid::createUuid();
    QUuid alphaID, floorID, sideLID, sideRID;

    void SetUp() override
    {
        test::clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->start();
        attachScreenEditor(*controller);
        attachWiringTab(*controller);
        window()->resize(1200, 800);

        std::vector<ScreenWall> walls{
            makeScreen(6, 4).named("Alpha"),
            makeScreen(10, 2).named("Floor"),
            makeScreen(4, 6).named("Side L").inGroup(sides),
            makeScreen(4, 6).named("Side R").inGroup(sides).with([](ScreenWall &w) { w.groupPanelCol = 2000; }),
        };
        alphaID = walls[0].id;
        floorID = walls[1].id;
        sideLID = walls[2].id;
        sideRID = walls[3].id;
        store().setWalls(std::move(walls));
        path = dir.filePath(QStringLiteral("Show.ledproject"));
        ASSERT_TRUE(store().saveProject(path));
        ASSERT_TRUE(store().openProject(path));
        window()->show();
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
        waitUntilIdle();
    }

    void TearDown() override { controller.reset(); }

    MainWindow *window() { return controller->mainWindow(); }
    ProjectStore &store() { return controller->store(); }
    QUndoStack &undoStack() { return controller->undoStack(); }
    const ScreenWall &wall(const QUuid &id) { return *store().findWall(id); }

    WiringView *wiringTab(const QUuid &selected)
    {
        window()->view().clickTab(1);
        waitUntilIdle();
        auto *view = qobject_cast<WiringView *>(window()->view().currentPage());
        if (view) {
            view->setSelectedWallID(selected);
            waitUntilIdle();
        }
        return view;
    }
    ScreenEditorView *editor(const QUuid &id)
    {
        window()->view().clickTab(0);
        window()->view().selection().set(NavSelection::wall(id));
        waitUntilIdle();
        return qobject_cast<ScreenEditorView *>(window()->view().detailContent());
    }

    // A click on a cell of the screen on the wiring canvas.
    static void clickCell(WiringView &view, const QUuid &wallID, int64_t col, int64_t row)
    {
        WiringCanvasView &canvas = *view.canvas();
        const WiringCanvasGeometry &geometry = canvas.geometry();
        const QPointF at =
            geometry.panelCenter(*geometry.wallIndex(wallID), col, row, canvas.panelW()) + canvas.canvasOrigin();
        QWidget *viewport = canvas.viewport();
        for (const auto &[type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                            std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        }
        waitUntilIdle();
    }

    static void typeSize(SizeField *field, const QString &text)
    {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        waitUntilIdle();
    }

    QAction *editCommand(const QString &startingWith)
    {
        for (QAction *menu : window()->menuBar()->actions()) {
            if (menu->text() != QLatin1String("&Edit") || !menu->menu())
                continue;
            for (QAction *action : menu->menu()->actions()) {
                if (action->text().startsWith(startingWith))
                    return action;
            }
        }
        return nullptr;
    }
    // Edit › Undo or Redo as the menu names it now; fails unless it names `text`.
    void trigger(const QString &text)
    {
        QAction *action = editCommand(text.section(QLatin1Char(' '), 0, 0));
        ASSERT_NE(action, nullptr);
        ASSERT_EQ(action->text(), text);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        waitUntilIdle();
    }

    // Takes one panel of the port that holds the screen's first cell out of it by hand.
    SignalWiringData wireByHand(const QUuid &id)
    {
        WiringView *view = wiringTab(id);
        EXPECT_NE(view, nullptr);
        if (!view)
            return {};
        const std::optional<XDPortID> port = portHoldingPanel(wall(id), PanelCoord{0, 0, id});
        EXPECT_TRUE(port);
        if (!port)
            return {};
        const std::vector<PanelCoord> before = wall(id).signalWiring->chain(*port);
        clickCell(*view, id, 0, 0); // highlights the port
        EXPECT_EQ(view->selectedPortID(), port);
        const PanelCoord out = before.at(1);
        clickCell(*view, id, out.col, out.row); // takes that panel out of it
        std::vector<PanelCoord> expected = before;
        std::erase(expected, out);
        EXPECT_EQ(wall(id).signalWiring->chain(*port), expected);
        return *wall(id).signalWiring;
    }
};

TEST_F(WiringKeptAcrossEditsTest, HandWiringOutlivesOtherScreensEditsASaveAndAReopen)
{
    const SignalWiringData hand = wireByHand(alphaID);
    // Marked the user's, and so compared with its mark below: it stands a reopen as it is.
    EXPECT_TRUE(hand.handMade);
    ASSERT_NE(hand, SignalWiringData{WiringAutoRouter::autoRouteSignal({wall(alphaID)}, wall(alphaID).wiringRoutingMode,
                                                                       false)});

    struct Edit
    {
        const char *what;
        std::function<void()> make;
        QUuid edited;
    };
    const Edit edits[] = {
        {"Floor's width", [&] { typeSize(editor(floorID)->dimensionsSection()->widthField(), QStringLiteral("12")); },
         floorID},
        {"Floor's height", [&] { typeSize(editor(floorID)->dimensionsSection()->heightField(), QStringLiteral("3")); },
         floorID},
        {"Side R dragged on the group canvas", [&] {
             GroupLayoutCanvas *canvas = editor(sideLID)->gridPreviewPanel()->groupCanvas();
             ASSERT_NE(canvas, nullptr);
             const GroupLayout layout = canvas->displayedLayout();
             const QPointF from = layout.members.at(1).rect.center() + canvas->frameOrigin(layout);
             QTest::mousePress(canvas, Qt::LeftButton, Qt::AltModifier, from.toPoint());
             for (int step = 1; step <= 4; ++step) {
                 const QPointF at = from + QPointF(0, 10 * step);
                 QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                                  Qt::AltModifier);
                 QApplication::sendEvent(canvas, &move);
             }
             QTest::mouseRelease(canvas, Qt::LeftButton, Qt::AltModifier, (from + QPointF(0, 40)).toPoint());
             waitUntilIdle();
         }, sideRID},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        const QString layoutBefore = store().signalLayoutSnapshot();
        const ScreenWall before = wall(edit.edited);
        edit.make();
        EXPECT_NE(wall(edit.edited), before);
        EXPECT_NE(store().signalLayoutSnapshot(), layoutBefore);
        EXPECT_EQ(wall(alphaID).signalWiring, hand);
    }
    EXPECT_EQ(wall(floorID).widthPanels, 12);
    EXPECT_EQ(wall(floorID).heightRows, 3);
    // The edited screens were routed for their new layouts.
    EXPECT_EQ(wall(floorID).signalWiring,
              SignalWiringData{WiringAutoRouter::autoRouteSignal({wall(floorID)}, wall(floorID).wiringRoutingMode, false)});
    EXPECT_EQ(wall(sideLID).signalWiring,
              SignalWiringData{WiringAutoRouter::autoRouteSignal({wall(sideLID), wall(sideRID)},
                                                                 wall(sideLID).wiringRoutingMode, false)});

    // File › Save, then the file opened again.
    QAction *save = nullptr;
    for (QAction *action : window()->menuBar()->findChildren<QAction *>()) {
        if (action->text() == QLatin1String("Save"))
            save = action;
    }
    ASSERT_NE(save, nullptr);
    save->trigger();
    store().finishSaveInFlight();
    EXPECT_FALSE(store().isDirty());
    ASSERT_TRUE(store().openProject(path));
    waitUntilIdle();
    EXPECT_EQ(wall(alphaID).signalWiring, hand);
    EXPECT_EQ(wall(floorID).widthPanels, 12);
    WiringView *view = wiringTab(alphaID);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->primaryWall()->signalWiring, hand);
    EXPECT_FALSE(store().isDirty()) << "showing it again changes nothing";
}

// Route All, an ungrouping that is no step of its own, then Undo, Redo, Undo: each Undo takes
// Route All's wiring and directions back, each Redo puts them in again.
TEST_F(WiringKeptAcrossEditsTest, UndoAndRedoOfRouteAllRepeatAfterAnUngrouping)
{
    WiringView *view = wiringTab(alphaID);
    ASSERT_NE(view, nullptr);
    // Alpha's own direction differs from the others', so Route All changes theirs.
    QTest::mouseClick(view->routingPicker()->button(6), Qt::LeftButton);
    waitUntilIdle();
    const WiringRoutingMode direction = wall(alphaID).wiringRoutingMode;
    ASSERT_NE(direction, wall(floorID).wiringRoutingMode);
    const ScreenWall floorBefore = wall(floorID);

    QTest::mouseClick(view->routeAllButton(), Qt::LeftButton);
    waitUntilIdle();
    const ScreenWall floorRouted = wall(floorID);
    ASSERT_EQ(floorRouted.wiringRoutingMode, direction);
    ASSERT_NE(floorRouted.signalWiring, floorBefore.signalWiring);
    ASSERT_TRUE(floorRouted.powerWiring.has_value());

    ScreenEditorView *sidesEditor = editor(sideLID);
    ASSERT_NE(sidesEditor->groupSection(), nullptr);
    QTest::mouseClick(sidesEditor->groupSection()->ungroupButton(), Qt::LeftButton);
    waitUntilIdle();
    ASSERT_FALSE(wall(sideLID).processorGroupID.has_value());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        trigger(QStringLiteral("Undo Route All"));
        EXPECT_EQ(wall(floorID).wiringRoutingMode, floorBefore.wiringRoutingMode);
        EXPECT_EQ(wall(floorID).signalWiring, floorBefore.signalWiring);
        EXPECT_EQ(wall(floorID).powerWiring, floorBefore.powerWiring);
        trigger(QStringLiteral("Redo Route All"));
        EXPECT_EQ(wall(floorID).wiringRoutingMode, direction);
        EXPECT_EQ(wall(floorID).signalWiring, floorRouted.signalWiring);
        EXPECT_EQ(wall(floorID).powerWiring, floorRouted.powerWiring);
    }
    trigger(QStringLiteral("Undo Route All"));
    EXPECT_EQ(wall(floorID).signalWiring, floorBefore.signalWiring);
    EXPECT_EQ(editCommand(QStringLiteral("Undo"))->text(), QStringLiteral("Undo Change Routing Direction"));
}

// A direction chosen in the picker is one step under its name: Undo puts back the direction and
// the wiring it replaced, Redo the new ones, as often as asked; the step before it stays next.
TEST_F(WiringKeptAcrossEditsTest, ADirectionChosenIsOneNamedStepThatUndoPutsBack)
{
    const SignalWiringData hand = wireByHand(alphaID);
    ASSERT_EQ(editCommand(QStringLiteral("Undo"))->text(), QStringLiteral("Undo Change Signal Wiring"));
    WiringView *view = wiringTab(alphaID);
    ASSERT_NE(view, nullptr);
    const WiringRoutingMode before = wall(alphaID).wiringRoutingMode;
    QTest::mouseClick(view->routingPicker()->button(6), Qt::LeftButton);
    waitUntilIdle();
    const ScreenWall chosen = wall(alphaID);
    ASSERT_NE(chosen.wiringRoutingMode, before);
    ASSERT_NE(chosen.signalWiring, hand) << "the ports follow the direction";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        trigger(QStringLiteral("Undo Change Routing Direction"));
        EXPECT_EQ(wall(alphaID).wiringRoutingMode, before);
        EXPECT_EQ(wall(alphaID).signalWiring, hand);
        EXPECT_TRUE(view->routingPicker()->button(6)->isChecked() == false);
        EXPECT_EQ(editCommand(QStringLiteral("Undo"))->text(), QStringLiteral("Undo Change Signal Wiring"));
        trigger(QStringLiteral("Redo Change Routing Direction"));
        EXPECT_EQ(wall(alphaID).wiringRoutingMode, chosen.wiringRoutingMode);
        EXPECT_EQ(wall(alphaID).signalWiring, chosen.signalWiring);
    }

    // Choosing the direction it holds already is no step.
    const int steps = undoStack().index();
    QTest::mouseClick(view->routingPicker()->button(6), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(undoStack().index(), steps);
}

} // namespace
} // namespace vm
