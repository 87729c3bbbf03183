// Deleting a screen or a group from the sidebar's row menu, then the Edit menu's Undo and Redo
// in the started program: one step each, the screens back in place with their wiring, and the
// edits made after the deletion left as they are.

#include "AppTestSupport.h"

#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "app/SidebarView.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/DimensionsSection.h"
#include "editor/form/SizeField.h"
#include "model/GearTemplateLibrary.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "support/ScreenBuilder.h"
#include "support/ShowFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <set>
#include <vector>

namespace vm {
namespace {

class SidebarDeleteUndoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = app.controller->mainWindow();
        window->resize(1400, 900);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QUuid wings = QUuid::createUuid();
        store().setWalls({test::makeScreen(4, 3).named("A"),
                          test::makeScreen(6, 3).named("B").inGroup(wings).with([](ScreenWall &w) {
                              w.groupName = QStringLiteral("Wings");
                          }),
                          test::makeScreen(6, 3).named("C").inGroup(wings).with([](ScreenWall &w) {
                              w.groupPanelCol = 6;
                          }),
                          test::makeScreen(8, 4).named("D")});
        test::waitUntilIdle();
        // D's signal wiring by hand: one port's chain taken off the route.
        const ScreenWall &d = store().walls()[3];
        ASSERT_TRUE(d.signalWiring && d.signalWiring->assignments.size() > 1);
        store().updateWall(d.id, [](ScreenWall &w) { w.signalWiring->assignments.pop_back(); });
        test::waitUntilIdle();
        app.controller->undoStack().clear();
    }

    ProjectStore &store() { return app.controller->store(); }
    SidebarView *sidebar() { return window->view().sidebar(); }
    QAction *editCommand(const QString &text) const { return app.command(QStringLiteral("Edit"), text); }

    // Opens the row's menu with a right click and clicks the item.
    void chooseFromRowMenu(int row, const QString &item)
    {
        QListWidget *list = sidebar()->screenList();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        bool clicked = false;
        auto *poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            poll->stop();
            poll->deleteLater();
            for (QAction *action : menu->actions()) {
                if (action->text() == item) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    clicked = true;
                    return;
                }
            }
            menu->close();
        });
        poll->start();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
        test::waitUntilIdle();
        ASSERT_TRUE(clicked) << item.toStdString();
    }

    test::StartedApp app;
    MainWindow *window = nullptr;
};

TEST_F(SidebarDeleteUndoTest, EachDeletionIsOneStepThatBringsTheScreensBackWithTheirWiring)
{
    struct Case
    {
        const char *name;
        int row;
        QString item;
        QString step;
        size_t remaining;
    };
    const Case cases[] = {
        {"a lone screen with wiring made by hand", 2, QStringLiteral("Delete"), QStringLiteral("Delete Screen"), 3},
        {"a group of two", 1, QStringLiteral("Delete Group"), QStringLiteral("Delete Group"), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ScreenWall> before = store().walls();
        const int steps = app.controller->undoStack().index();
        chooseFromRowMenu(c.row, c.item);
        ASSERT_EQ(store().walls().size(), c.remaining);
        const std::vector<ScreenWall> after = store().walls();
        EXPECT_EQ(app.controller->undoStack().index(), steps + 1);

        QAction *undo = editCommand(QStringLiteral("Undo ") + c.step);
        ASSERT_NE(undo, nullptr) << "the Edit menu names the step";
        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();
        test::waitUntilIdle();
        EXPECT_TRUE(store().walls() == before) << "screens, wiring and places as they were";
        EXPECT_EQ(sidebar()->rowCount(), 3);
        EXPECT_TRUE(store().isDirty());

        QAction *redo = editCommand(QStringLiteral("Redo ") + c.step);
        ASSERT_NE(redo, nullptr);
        redo->trigger();
        test::waitUntilIdle();
        EXPECT_TRUE(store().walls() == after);
        editCommand(QStringLiteral("Undo ") + c.step)->trigger();
        test::waitUntilIdle();
        EXPECT_TRUE(store().walls() == before);
    }
}

// The edits made after a deletion are no step of their own: Alpha widened in the editor's width
// field, the wings ungrouped. Undo brings the deleted screen back, with its wiring made by hand,
// and nothing else; redo takes it away again, and the edits stay throughout.
TEST_F(SidebarDeleteUndoTest, EditsAfterADeletionOutliveItsUndoAndRedo)
{
    attachScreenEditor(*app.controller);
    const QUuid alpha = store().walls()[0].id;
    const QUuid wings = *store().walls()[1].processorGroupID;
    const ScreenWall deleted = store().walls()[3];
    chooseFromRowMenu(2, QStringLiteral("Delete"));
    ASSERT_EQ(store().walls().size(), 3u);

    window->view().selection().set(NavSelection::wall(alpha));
    test::waitUntilIdle();
    auto *editor = qobject_cast<ScreenEditorView *>(window->view().detailContent());
    ASSERT_NE(editor, nullptr);
    SizeField *width = editor->dimensionsSection()->widthField();
    ASSERT_EQ(width->text(), QStringLiteral("4"));
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("9"));
    QTest::keyClick(width, Qt::Key_Return);
    store().ungroupAll(wings);
    test::waitUntilIdle();
    ASSERT_EQ(store().walls()[0].widthPanels, 9);
    ASSERT_EQ(app.controller->undoStack().index(), 1) << "the edits are no steps";
    const std::vector<ScreenWall> edited = store().walls();

    const auto expectEditsKept = [&] {
        EXPECT_EQ(store().walls()[0].widthPanels, 9);
        EXPECT_EQ(width->text(), QStringLiteral("9"));
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(store().walls()[i], edited[i]) << "the screen at " << i << " as the user left it";
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        editCommand(QStringLiteral("Undo Delete Screen"))->trigger();
        test::waitUntilIdle();
        ASSERT_EQ(store().walls().size(), 4u);
        EXPECT_TRUE(store().walls()[3] == deleted) << "back in its place with its wiring";
        expectEditsKept();
        EXPECT_FALSE(store().walls()[1].processorGroupID) << "the ungrouping stays";

        editCommand(QStringLiteral("Redo Delete Screen"))->trigger();
        test::waitUntilIdle();
        ASSERT_EQ(store().walls().size(), 3u);
        expectEditsKept();
    }
}

// After an undo or a redo the rows are as tall as their screens need: a lone screen's row as
// tall as a fresh sidebar draws it, not as tall as the group's row that stood at its place.
TEST_F(SidebarDeleteUndoTest, RowsAreAsTallAsTheirScreensAfterUndoAndRedo)
{
    // The rows' heights on screen, and those of a sidebar built afresh on the same screens.
    const auto heights = [](SidebarView &view) {
        std::vector<int> shown;
        QListWidget *list = view.screenList();
        for (int row = 0; row < list->count(); ++row)
            shown.push_back(list->visualItemRect(list->item(row)).height());
        return shown;
    };
    const auto freshHeights = [&] {
        SelectionModel selection;
        QUndoStack steps;
        SidebarView fresh(store(), selection, app.dialogs, steps);
        fresh.resize(sidebar()->size());
        fresh.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        test::waitUntilIdle();
        return heights(fresh);
    };
    const auto expectFreshHeights = [&](const char *when) {
        SCOPED_TRACE(when);
        test::waitUntilIdle();
        const std::vector<int> shown = heights(*sidebar());
        EXPECT_EQ(shown, freshHeights());
        // Lone rows: A and D, or D alone.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown.front() > shown.back(), store().walls().front().processorGroupID.has_value());
    };
    expectFreshHeights("before");
    for (const int row : {0, 2}) {
        SCOPED_TRACE(row);
        chooseFromRowMenu(row, QStringLiteral("Delete"));
        expectFreshHeights("deleted");
        editCommand(QStringLiteral("Undo Delete Screen"))->trigger();
        expectFreshHeights("undone");
        editCommand(QStringLiteral("Redo Delete Screen"))->trigger();
        expectFreshHeights("redone");
        editCommand(QStringLiteral("Undo Delete Screen"))->trigger();
        expectFreshHeights("undone again");
    }
}

// The Wings deleted and brought back, C combined with D (C, first in the list, holds their route),
// the deletion redone and D taken out of that group: Undo brings C back alone, out of the group
// that no longer stands (never as a group of one under the id it last held), and its chains over D's panels, which D's own wiring drives now, go with the route
// made for C alone. Every figure reads as the saved file and as Route All give it.
TEST_F(SidebarDeleteUndoTest, AScreenBroughtBackAloneHoldsOnlyItsOwnChains)
{
    // The gear list a new project or an opened file starts with, so the saved file reads alike.
    store().setGearTemplates(builtInGearTemplates());
    const QUuid c = store().walls()[2].id;
    const QUuid d = store().walls()[3].id;
    chooseFromRowMenu(1, QStringLiteral("Delete Group"));
    editCommand(QStringLiteral("Undo Delete Group"))->trigger();
    test::waitUntilIdle();
    store().combineScreens(d, {c});
    test::waitUntilIdle();
    const auto chainsOn = [&](const QUuid &holder) {
        std::set<QUuid> screens;
        for (const SignalPortAssignment &a : store().findWall(holder)->signalWiring->assignments) {
            for (const PanelCoord &panel : a.panelChain)
                screens.insert(panel.wallID);
        }
        return screens;
    };
    ASSERT_EQ(chainsOn(c), (std::set<QUuid>{c, d})) << "C holds the pair's route";

    editCommand(QStringLiteral("Redo Delete Group"))->trigger();
    test::waitUntilIdle();
    ASSERT_EQ(store().walls().size(), 2u);
    store().removeFromProcessorGroup(d);
    test::waitUntilIdle();

    editCommand(QStringLiteral("Undo Delete Group"))->trigger();
    test::waitUntilIdle();
    ASSERT_EQ(store().walls().size(), 4u);
    EXPECT_EQ(sidebar()->rowCount(), 4);
    const ScreenWall &back = *store().findWall(c);
    EXPECT_FALSE(back.processorGroupID) << "a group of one";
    EXPECT_FALSE(back.subgroupID);
    EXPECT_EQ(chainsOn(c), std::set<QUuid>{c});
    EXPECT_EQ(chainsOn(d), std::set<QUuid>{d});
    EXPECT_EQ(unwiredPanels(back), std::vector<PanelCoord>{});

    QTemporaryDir dir;
    test::expectOneReading(store(), dir.filePath(QStringLiteral("undone.ledproject")));
    const test::ShowFigures live = test::showFigures(store());
    routeAllScreens(store(), tabRoutingDirection(store().activeWallRefs()));
    test::waitUntilIdle();
    const test::ShowFigures routed = test::showFigures(store());
    EXPECT_EQ(routed.processorSetups, live.processorSetups) << "as Route All routes the screens";
    EXPECT_EQ(routed.signalPorts, live.signalPorts) << "as Route All routes the screens";
    EXPECT_TRUE(routed.entries == live.entries) << "live:\n"
                                                << test::describe(live.entries) << "routed:\n"
                                                << test::describe(routed.entries);
}

// The refused deletions (the last screen, a group of every screen) leave no step.
TEST_F(SidebarDeleteUndoTest, ARefusedDeletionLeavesNoStep)
{
    store().setWalls({test::makeScreen(4, 3).named("Only")});
    test::waitUntilIdle();
    app.controller->undoStack().clear();
    chooseFromRowMenu(0, QStringLiteral("Delete"));
    EXPECT_EQ(store().walls().size(), 1u);
    EXPECT_EQ(app.controller->undoStack().count(), 0);
}

} // namespace
} // namespace vm
