#include "OpsTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QUndoStack>

#include <memory>

namespace vm {
namespace {

using test::ScreenSpec;

class WallOpsTest : public test::OpsFixture
{
protected:
    QString order() const
    {
        QStringList parts;
        for (const ScreenWall &w : store.walls())
            parts << w.name;
        return parts.join(QLatin1Char(' '));
    }
};

TEST_F(WallOpsTest, AddWallAppendsADefaultScreenColouredByPosition)
{
    load({{"A"}, {"B"}, {"C"}});
    store.addWall();
    ASSERT_EQ(store.walls().size(), 4u);
    EXPECT_EQ(order(), QStringLiteral("A B C "));
    const ScreenWall &added = store.walls().back();
    EXPECT_EQ(added.colorIndex, 3);
    EXPECT_TRUE(added.name.isEmpty());
    // Everything else is the record's default.
    ScreenWall expected;
    expected.id = added.id;
    expected.colorIndex = 3;
    EXPECT_EQ(added, expected);
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(store.isDirty());
}

TEST_F(WallOpsTest, DuplicateWall)
{
    struct Case
    {
        const char *what;
        std::vector<ScreenSpec> screens;
        const char *copied;
        bool inList;
        QString order;
        QString copyLayout;
    };
    const Case cases[] = {
        {"a grouped screen gives a standalone copy after it", {{"M", "G", "S", "P"}, {"S"}}, "M", true, "M M Copy S",
         "M Copy[-,S,P]"},
        {"an unnamed screen", {{""}, {"S"}}, "", true, " Wall Copy S", "Wall Copy[-,-,-]"},
        {"a screen not in the project is appended", {{"A"}, {"B"}}, "Z", false, "A B Z Copy", "Z Copy[-,-,-]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(c.screens);
        ScreenWall source = c.inList ? screen(c.copied) : names.build({ScreenSpec(c.copied)}).front();
        source.groupPanelCol = 412;
        store.duplicateWall(source);
        EXPECT_EQ(order(), c.order);
        const ScreenWall &copy = screen(c.copyLayout.section(QLatin1Char('['), 0, 0));
        EXPECT_EQ(names.describe({copy}), c.copyLayout);
        EXPECT_NE(copy.id, source.id);
        EXPECT_EQ(copy.colorIndex, static_cast<int64_t>(c.screens.size()));
        EXPECT_EQ(copy.groupPanelCol, 412); // the rest is the given screen's
        EXPECT_EQ(writes, 1);
    }
}

TEST_F(WallOpsTest, DuplicateGroupInsertsCopiesAfterItsLastScreen)
{
    load({{"A", "G", "S1", "P"}, {"B"}, {"", "G", "", "P"}, {"D"}});
    std::vector<ScreenWall> before = store.walls();
    store.duplicateGroup(id("G"));
    EXPECT_EQ(layout(), QStringLiteral("A[G,S1,P] B[-,-,-] [G,-,P] A Copy[new1,S1,P] Screen Copy[new1,-,P] D[-,-,-]"));
    EXPECT_EQ(writes, 2);
    const auto &walls = store.walls();
    for (size_t k : {3u, 4u}) {
        EXPECT_EQ(walls[k].colorIndex, 4);
        const ScreenWall &member = before[k == 3 ? 0 : 2];
        EXPECT_NE(walls[k].id, member.id);
        EXPECT_EQ(walls[k].groupPanelCol, member.groupPanelCol);
        EXPECT_EQ(walls[k].groupPanelRow, member.groupPanelRow);
    }
}

TEST_F(WallOpsTest, DuplicateGroupWritesOnceForEachCopy)
{
    std::vector<test::RouteCall> log;
    store.setSignalRouter(test::recordingRouter(log));
    load({{"A", "G"}, {"C", "G"}});
    log.clear();
    store.duplicateGroup(id("G"));
    const QUuid copyA = store.walls()[2].id, copyC = store.walls()[3].id;
    // The first insertion routes the new group with its first copy alone, the second with both.
    int alone = 0, both = 0;
    for (const test::RouteCall &call : log) {
        alone += call.memberIDs == std::vector<QUuid>{copyA};
        both += call.memberIDs == std::vector<QUuid>{copyA, copyC};
    }
    EXPECT_EQ(alone, 1);
    EXPECT_EQ(both, 1);
    EXPECT_EQ(log.at(static_cast<size_t>(test::routedBy(store.walls()[2]) - 1)).memberIDs,
              (std::vector<QUuid>{copyA, copyC}));
}

TEST_F(WallOpsTest, RemoveWall)
{
    struct Case
    {
        const char *what;
        std::vector<ScreenSpec> screens;
        QString removed;
        QString layout;
    };
    const Case cases[] = {
        {"from a group of two", {{"A", "G"}, {"B", "G"}, {"C"}}, "A", "B[-,-,-] C[-,-,-]"},
        {"from a group of three", {{"A", "G"}, {"B", "G"}, {"C", "G"}}, "B", "A[G,-,-] C[G,-,-]"},
        {"the last screen", {{"A"}}, "A", ""},
        {"an unknown screen still writes", {{"A"}, {"B"}}, "nobody", "A[-,-,-] B[-,-,-]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(c.screens);
        store.removeWall(id(c.removed));
        EXPECT_EQ(layout(), c.layout);
        EXPECT_TRUE(store.isDirty());
    }
}

class WallsUndoTest : public test::OpsFixture
{
protected:
    QUndoStack stack;
};

TEST_F(WallsUndoTest, AStepRegisteredBeforeADragAlternatesThroughWholeLists)
{
    load({{"A", "G"}, {"B", "G"}});
    const std::vector<ScreenWall> before = store.walls();
    store.registerWallsUndo(before, stack);
    EXPECT_EQ(store.walls(), before); // the push's redo does nothing
    EXPECT_EQ(writes, 0);
    store.setGroupPanelPosition(id("A"), 10, 20);
    store.setGroupPanelPosition(id("B"), 30, 40);
    store.updateWall(id("B"), [](ScreenWall &w) { w.name = QStringLiteral("Renamed"); });
    const std::vector<ScreenWall> after = store.walls();

    ASSERT_EQ(stack.count(), 1);
    EXPECT_TRUE(stack.text(0).isEmpty());
    for (int round = 0; round < 3; ++round) {
        stack.undo();
        EXPECT_EQ(store.walls(), before); // the later rename is taken back too
        stack.redo();
        EXPECT_EQ(store.walls(), after);
    }
}

TEST_F(WallsUndoTest, ReplacementsUndoAndRedoInOrder)
{
    load({{"A"}});
    const std::vector<ScreenWall> l0 = store.walls();
    const std::vector<ScreenWall> l1 = names.build({{"A"}, {"B"}});
    const std::vector<ScreenWall> l2 = names.build({{"C"}});
    store.replaceWallsUndoably(l1, stack);
    EXPECT_EQ(store.walls(), l1);
    store.replaceWallsUndoably(l2, stack);
    EXPECT_EQ(store.walls(), l2);
    EXPECT_EQ(writes, 2);

    const std::vector<ScreenWall> *expected[] = {&l1, &l0, &l1, &l2, &l1, &l0};
    const bool undoing[] = {true, true, false, false, true, true};
    for (size_t i = 0; i < std::size(undoing); ++i) {
        undoing[i] ? stack.undo() : stack.redo();
        EXPECT_EQ(store.walls(), *expected[i]) << "step " << i;
    }
}

TEST_F(WallsUndoTest, UndoRunsTheEditCycle)
{
    load({{"A"}});
    store.registerWallsUndo(store.walls(), stack);
    EXPECT_FALSE(store.isDirty());
    stack.undo();
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(writes, 1);
}

TEST(WallsUndoLifetime, AStepOutlivingItsStoreDoesNothing)
{
    test::clearSettings();
    QUndoStack stack;
    auto store = std::make_unique<ProjectStore>();
    store->replaceWallsUndoably({}, stack);
    store.reset();
    stack.undo();
    stack.redo();
    SUCCEED();
}

} // namespace
} // namespace vm
