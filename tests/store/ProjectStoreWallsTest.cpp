/*
 * Exercises how the project store adds, duplicates and removes screens, and how such changes are
 * undone. Each test loads a small project from short specs, changes it, and mostly compares a
 * compact text form of the screen list, so that one string checks names, order and grouping
 * together. In the undo tests a change run through record() becomes one step on a QUndoStack,
 * while the same store calls made outside it are plain edits. Undo and redo must move only what
 * the step did and leave the plain edits standing.
 */
#include "OpsTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <set>

namespace vm {
namespace {

using test::ScreenSpec;

class WallOpsTest : public test::OpsFixture
{
protected:
    // Names are joined with single spaces, so an unnamed screen still shows: after A, B and C it
    // leaves a trailing space, "A B C ", and in first place it leaves a leading one.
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
    // Three screens stood before the call, with positions 0 to 2, so the new one gets 3.
    EXPECT_EQ(added.colorIndex, 3);
    EXPECT_TRUE(added.name.isEmpty());
    // Everything else is the record's default.
    ScreenWall expected;
    // The id is new on each call and cannot be predicted, so it is taken over from the added
    // screen. The comparison below then fails on any other field that differs from the default.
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
    // The copy leaves its processor group but keeps subgroup S and pool P, hence "M Copy[-,S,P]"
    // from a source in G. An empty name is replaced by "Wall" before " Copy" is added.
    const Case cases[] = {
        {"a grouped screen gives a standalone copy after it", {{"M", "G", "S", "P"}, {"S"}}, "M", true, "M M Copy S",
         "M Copy[-,S,P]"},
        {"an unnamed screen", {{""}, {"S"}}, "", true, " Wall Copy S", "Wall Copy[-,-,-]"},
        {"a screen not in the project is appended", {{"A"}, {"B"}}, "Z", false, "A B Z Copy", "Z Copy[-,-,-]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(c.screens);
        // A listed screen is found by name in the store. One that is not in the project is only
        // built, never loaded, so duplicateWall gets an id the store does not hold and has to
        // append the copy.
        ScreenWall source = c.inList ? screen(c.copied) : names.build({ScreenSpec(c.copied)}).front();
        // The source is a separate object, so this value is never written to the stored screen.
        // Finding 412 in the copy proves that duplicateWall takes its fields from the argument and
        // not from the stored screen with the same id.
        source.groupPanelCol = 412;
        store.duplicateWall(source);
        EXPECT_EQ(order(), c.order);
        // The text before the bracket is the copy's name: "M Copy[-,S,P]" gives "M Copy".
        const ScreenWall &copy = screen(c.copyLayout.section(QLatin1Char('['), 0, 0));
        EXPECT_EQ(names.describe({copy}), c.copyLayout);
        EXPECT_NE(copy.id, source.id);
        // The colour follows the number of screens before the copy, not the place where it is
        // inserted. In the first case the copy lands at index 1 but gets colour 2.
        EXPECT_EQ(copy.colorIndex, static_cast<int64_t>(c.screens.size()));
        EXPECT_EQ(copy.groupPanelCol, 412); // the rest is the given screen's
        // The count has to start from zero in each round, which relies on load() resetting it.
        EXPECT_EQ(writes, 1);
    }
}

TEST_F(WallOpsTest, DuplicateGroupInsertsCopiesAfterItsLastScreen)
{
    load({{"A", "G", "S1", "P"}, {"B"}, {"", "G", "", "P"}, {"D"}});
    // This has to be a copy: the store's list grows during the duplication, and the originals are
    // compared with their copies afterwards.
    std::vector<ScreenWall> before = store.walls();
    store.duplicateGroup(id("G"));
    // The group's last screen is the unnamed one at index 2, so both copies follow it and D moves
    // from index 3 to 5. They share one new group, shown as new1, and keep subgroup and pool. An
    // unnamed member becomes "Screen Copy" here, whereas duplicateWall gives "Wall Copy".
    EXPECT_EQ(layout(), QStringLiteral("A[G,S1,P] B[-,-,-] [G,-,P] A Copy[new1,S1,P] Screen Copy[new1,-,P] D[-,-,-]"));
    EXPECT_EQ(writes, 2);
    const auto &walls = store.walls();
    for (size_t k : {3u, 4u}) {
        // Both copies get colour 4, the number of screens before the duplication. The second does
        // not move on to 5.
        EXPECT_EQ(walls[k].colorIndex, 4);
        // Index 3 holds the copy of the first screen and index 4 the copy of the third; B at index
        // 1 is not in the group.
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
    // Calls logged while loading would shift the positions that the last check indexes, so the log
    // starts empty just before the duplication.
    log.clear();
    store.duplicateGroup(id("G"));
    const QUuid copyA = store.walls()[2].id, copyC = store.walls()[3].id;
    // The first insertion routes the new group with its first copy alone, the second with both.
    int alone = 0, both = 0;
    for (const test::RouteCall &call : log) {
        // Each comparison yields 0 or 1, so the sums count the calls whose member list is exactly
        // this one, in this order. A single write for both copies would leave alone at 0.
        alone += call.memberIDs == std::vector<QUuid>{copyA};
        both += call.memberIDs == std::vector<QUuid>{copyA, copyC};
    }
    EXPECT_EQ(alone, 1);
    EXPECT_EQ(both, 1);
    // The number in a routed screen's wiring is the one-based position of its call in the log,
    // hence the minus one. The first copy must carry the route made for both copies and not the
    // earlier one made for it alone. With no route the number is 0, and at() throws on the
    // resulting index instead of reading outside the log.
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
    // A group needs two members: when A leaves, B is ungrouped as well, while a group of three
    // keeps its id for the two that remain. Removing an id that no screen has changes nothing in
    // the list but still marks the project dirty.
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

// ---- Undo steps that keep only what their change did ------------------------------------------

class WallsStepTest : public test::OpsFixture
{
protected:
    // "name[group,subgroup,pool]:width@col,row~wiring" per screen; the wiring is the port number
    // of its one assignment (0 for none).
    QString state()
    {
        // One string per screen holds what these tests may change. An unwired screen five panels
        // wide at its loaded place reads "A[-,-,-]:5@1000,33~0".
        QStringList parts;
        for (const ScreenWall &w : store.walls())
            parts << names.describe({w}) + QStringLiteral(":%1@%2,%3~%4")
                                               .arg(w.widthPanels)
                                               .arg(w.groupPanelCol)
                                               .arg(w.groupPanelRow)
                                               .arg(test::routedBy(w));
        return parts.join(QLatin1Char(' '));
    }
    // The change has been made when this returns, and the stack holds it as one step however many
    // store calls it contained.
    void record(const std::function<void()> &change) { store.recordWallsStep(stack, {}, change); }
    // A wiring of one port whose number marks it.
    void wire(const QString &screen, int64_t port)
    {
        // The edit goes through updateWall like any other, so it is a step when called inside
        // record() and a plain edit when called outside. The chain holds a single panel of the
        // screen itself, which is enough to carry the port number that state() reads back.
        store.updateWall(id(screen), [&](ScreenWall &w) {
            SignalPortAssignment assignment;
            assignment.portID.portNumber = port;
            assignment.panelChain.push_back(PanelCoord{0, 0, w.id});
            w.signalWiring = SignalWiringData{{assignment}};
        });
    }
    void widen(const QString &screen, int64_t panels)
    {
        store.updateWall(id(screen), [&](ScreenWall &w) { w.widthPanels = panels; });
    }

    // Belongs to the derived fixture, so it is destroyed before anything the base fixture holds.
    QUndoStack stack;
};

// Each step, then an edit that is no step, then undo, redo and undo again: the step's own change
// goes and comes back; the later edit stays throughout.
TEST_F(WallsStepTest, UndoAndRedoKeepTheEditsMadeAfterTheStep)
{
    // The three strings are the state straight after the step, after an undo that follows the
    // later edit, and after the redo. The last differs from the first wherever the later edit
    // still shows.
    struct Case
    {
        const char *what;
        std::vector<ScreenSpec> screens;
        std::function<void()> step;
        std::function<void()> later;
        QString afterStep;
        QString undone;
        QString redone;
    };
    // Loaded screens are 5 panels wide and stand 7 columns apart from column 1000 in row 33, so
    // any other number comes from the step or the later edit. What a later edit has changed again
    // is left to that edit: undo does not put back its old value, and redo does not put back the
    // step's.
    const std::vector<Case> cases = {
        {"a lone screen deleted, another widened after",
         {{"A"}, {"B"}, {"C"}},
         [&] { store.removeWall(id("C")); },
         [&] { widen("A", 9); },
         "A[-,-,-]:5@1000,33~0 B[-,-,-]:5@1007,33~0",
         "A[-,-,-]:9@1000,33~0 B[-,-,-]:5@1007,33~0 C[-,-,-]:5@1014,33~0",
         "A[-,-,-]:9@1000,33~0 B[-,-,-]:5@1007,33~0"},
        {"a group deleted, another group ungrouped after",
         {{"A", "H"}, {"B", "H"}, {"C", "G", "S"}, {"D", "G", "S"}},
         [&] { store.removeGroup(id("G")); },
         [&] { store.ungroupAll(id("H")); },
         "A[H,-,-]:5@1000,33~0 B[H,-,-]:5@1007,33~0",
         "A[-,-,-]:5@1000,33~0 B[-,-,-]:5@1007,33~0 C[G,S,-]:5@1014,33~0 D[G,S,-]:5@1021,33~0",
         "A[-,-,-]:5@1000,33~0 B[-,-,-]:5@1007,33~0"},
        // A comes back alone, never as a group of one: G no longer stands (it came back in G).
        {"a screen deleted from a group of two, its partner regrouped after",
         {{"A", "G", "", "P"}, {"B", "G", "", "P"}, {"C"}},
         [&] { store.removeWall(id("A")); },
         [&] { store.updateWall(id("B"), [&](ScreenWall &w) { w.processorGroupID = id("K"); }); },
         "B[-,-,P]:5@1007,33~0 C[-,-,-]:5@1014,33~0",
         "A[-,-,P]:5@1000,33~0 B[K,-,P]:5@1007,33~0 C[-,-,-]:5@1014,33~0",
         "B[K,-,P]:5@1007,33~0 C[-,-,-]:5@1014,33~0"},
        {"a screen deleted from a group of two, its partner widened after",
         {{"A", "G"}, {"B", "G"}, {"C"}},
         [&] { store.removeWall(id("A")); },
         [&] { widen("B", 7); },
         "B[-,-,-]:5@1007,33~0 C[-,-,-]:5@1014,33~0",
         "A[G,-,-]:5@1000,33~0 B[G,-,-]:7@1007,33~0 C[-,-,-]:5@1014,33~0",
         "B[-,-,-]:7@1007,33~0 C[-,-,-]:5@1014,33~0"},
        {"canvas places moved, a moved screen widened after",
         {{"A", "G"}, {"B", "G"}, {"C"}},
         [&] {
             // Both moves are one step, so a single undo returns A to 1000,33 and B to 1007,33.
             // B's width of 9 is another field and survives.
             store.setGroupPanelPosition(id("A"), 10, 20);
             store.setGroupPanelPosition(id("B"), 30, 40);
         },
         [&] { widen("B", 9); },
         "A[G,-,-]:5@10,20~0 B[G,-,-]:5@30,40~0 C[-,-,-]:5@1014,33~0",
         "A[G,-,-]:5@1000,33~0 B[G,-,-]:9@1007,33~0 C[-,-,-]:5@1014,33~0",
         "A[G,-,-]:5@10,20~0 B[G,-,-]:9@30,40~0 C[-,-,-]:5@1014,33~0"},
        {"canvas places moved, one moved again after",
         {{"A", "G"}, {"B", "G"}},
         [&] {
             // After the later edit B stands at 50,60 and no longer at the step's 30,40. Undo and
             // redo therefore move A alone.
             store.setGroupPanelPosition(id("A"), 10, 20);
             store.setGroupPanelPosition(id("B"), 30, 40);
         },
         [&] { store.setGroupPanelPosition(id("B"), 50, 60); },
         "A[G,-,-]:5@10,20~0 B[G,-,-]:5@30,40~0",
         "A[G,-,-]:5@1000,33~0 B[G,-,-]:5@50,60~0",
         "A[G,-,-]:5@10,20~0 B[G,-,-]:5@50,60~0"},
        {"canvas places moved, a moved screen deleted after",
         {{"A", "G"}, {"B", "G"}, {"C", "G"}},
         [&] {
             // B is gone by the time of the undo. A step that only moved screens must not bring
             // back one that was deleted later.
             store.setGroupPanelPosition(id("A"), 10, 20);
             store.setGroupPanelPosition(id("B"), 30, 40);
         },
         [&] { store.removeWall(id("B")); },
         "A[G,-,-]:5@10,20~0 B[G,-,-]:5@30,40~0 C[G,-,-]:5@1014,33~0",
         "A[G,-,-]:5@1000,33~0 C[G,-,-]:5@1014,33~0",
         "A[G,-,-]:5@10,20~0 C[G,-,-]:5@1014,33~0"},
        {"canvas places moved, the screen taken out of its group after",
         {{"A", "G"}, {"B", "G"}, {"C", "G"}},
         [&] { store.setGroupPanelPosition(id("A"), 10, 20); },
         [&] { store.removeFromProcessorGroup(id("A")); },
         "A[G,-,-]:5@10,20~0 B[G,-,-]:5@1007,33~0 C[G,-,-]:5@1014,33~0",
         "A[-,-,-]:5@10,20~0 B[G,-,-]:5@1007,33~0 C[G,-,-]:5@1014,33~0",
         "A[-,-,-]:5@10,20~0 B[G,-,-]:5@1007,33~0 C[G,-,-]:5@1014,33~0"},
        {"a screen's wiring changed, the screen renamed and another widened after",
         {{"A"}, {"B"}},
         [&] { wire("A", 7); },
         [&] {
             // Name and wiring are separate fields of the same screen, so undoing the wiring must
             // not restore the whole old record, or the name Z would be lost.
             store.updateWall(id("A"), [](ScreenWall &w) { w.name = QStringLiteral("Z"); });
             widen("B", 8);
         },
         "A[-,-,-]:5@1000,33~7 B[-,-,-]:5@1007,33~0",
         "Z[-,-,-]:5@1000,33~0 B[-,-,-]:8@1007,33~0",
         "Z[-,-,-]:5@1000,33~7 B[-,-,-]:8@1007,33~0"},
        {"a screen's wiring changed, then changed again after",
         {{"A"}, {"B"}},
         [&] { wire("A", 7); },
         [&] { wire("A", 8); },
         "A[-,-,-]:5@1000,33~7 B[-,-,-]:5@1007,33~0",
         "A[-,-,-]:5@1000,33~8 B[-,-,-]:5@1007,33~0",
         "A[-,-,-]:5@1000,33~8 B[-,-,-]:5@1007,33~0"},
        {"a screen's wiring changed, the screen deleted after",
         {{"A"}, {"B"}},
         [&] { wire("A", 7); },
         [&] { store.removeWall(id("A")); },
         "A[-,-,-]:5@1000,33~7 B[-,-,-]:5@1007,33~0",
         "B[-,-,-]:5@1007,33~0",
         "B[-,-,-]:5@1007,33~0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Steps left from the previous case belong to a project that the next load replaces, so
        // the stack is emptied first.
        stack.clear();
        load(c.screens);
        const QString before = state();
        record(c.step);
        EXPECT_EQ(state(), c.afterStep);
        c.later();
        // Two rounds show that a step is not used up: what it remembers after one undo and redo
        // must serve the next pair equally well.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            stack.undo();
            EXPECT_EQ(state(), c.undone);
            stack.redo();
            EXPECT_EQ(state(), c.redone);
        }
        stack.undo();
        EXPECT_EQ(state(), c.undone);
        // Without the later edit the undo gives back the project as it was.
        stack.clear();
        load(c.screens);
        record(c.step);
        stack.undo();
        EXPECT_EQ(state(), before);
    }
}

// Two steps with edits between them: each undo and redo moves its own step only.
TEST_F(WallsStepTest, StepsUndoAndRedoInOrderAroundLaterEdits)
{
    load({{"A", "G"}, {"B", "G"}, {"C"}, {"D"}});
    record([&] { store.setGroupPanelPosition(id("A"), 10, 20); });
    widen("C", 6);
    record([&] { store.removeWall(id("D")); });
    widen("A", 7);
    // The three parts let the expected states be put together: A moved or not, and D present or
    // not. The widths 7 for A and 6 for C come from plain edits and stay in each of them.
    const QString moved = "A[G,-,-]:7@10,20~0 B[G,-,-]:5@1007,33~0 C[-,-,-]:6@1014,33~0";
    const QString unmoved = "A[G,-,-]:7@1000,33~0 B[G,-,-]:5@1007,33~0 C[-,-,-]:6@1014,33~0";
    const QString d = " D[-,-,-]:5@1021,33~0";
    ASSERT_EQ(state(), moved);
    // The last step goes first, so D returns while A keeps its moved place. The next undo then
    // moves A back.
    stack.undo();
    EXPECT_EQ(state(), moved + d);
    stack.undo();
    EXPECT_EQ(state(), unmoved + d);
    stack.redo();
    EXPECT_EQ(state(), moved + d);
    stack.redo();
    EXPECT_EQ(state(), moved);
    stack.undo();
    stack.undo();
    EXPECT_EQ(state(), unmoved + d);
}

// A deleted screen brought back by an undo and deleted once more by an edit that is no step:
// neither the redo nor a further undo brings it back.
TEST_F(WallsStepTest, AScreenDeletedAgainAfterItsUndoStaysGone)
{
    load({{"A"}, {"B"}, {"C"}});
    record([&] { store.removeWall(id("B")); });
    stack.undo();
    ASSERT_EQ(state(), "A[-,-,-]:5@1000,33~0 B[-,-,-]:5@1007,33~0 C[-,-,-]:5@1014,33~0");
    // This is a plain edit, so the stack does not change and the undone step can still be redone,
    // although the screen it would delete has already gone.
    store.removeWall(id("B"));
    const QString without = "A[-,-,-]:5@1000,33~0 C[-,-,-]:5@1014,33~0";
    stack.redo();
    EXPECT_EQ(state(), without);
    // The redo above removed nothing, so this undo has nothing to give back. Restoring the screen
    // remembered from the first deletion would wrongly revive B.
    stack.undo();
    EXPECT_EQ(state(), without);

    // A screen changed between the undo and the redo comes back as it was when the redo took it.
    load({{"A"}, {"B"}, {"C"}});
    stack.clear();
    record([&] { store.removeWall(id("B")); });
    stack.undo();
    // The redo has to remember B afresh. With the record from the first deletion the final undo
    // would bring it back 5 panels wide instead of 8.
    widen("B", 8);
    stack.redo();
    stack.undo();
    EXPECT_EQ(state(), "A[-,-,-]:5@1000,33~0 B[-,-,-]:8@1007,33~0 C[-,-,-]:5@1014,33~0");
}

// The store's re-route after an undo: screens the undo brought back as they were keep their
// wiring, and so does every screen the step did not touch, hand wiring included; a screen
// widened after the step keeps the route it got for its width.
TEST_F(WallsStepTest, TheReRouteAfterAnUndoLeavesLaterEditsAlone)
{
    std::vector<test::RouteCall> log;
    // Set before the load, so that the screens are routed from the start and the hand wiring below
    // replaces a real route.
    store.setSignalRouter(test::recordingRouter(log));
    load({{"A"}, {"B", "G"}, {"C", "G"}, {"D"}, {"E"}});
    // Wiring by hand on D and E: only a change of their own layout replaces it.
    wire("D", 90);
    wire("E", 91);
    const std::vector<ScreenWall> before = store.walls();
    record([&] { store.removeWall(id("E")); });
    EXPECT_EQ(test::routedBy(screen("D")), 90) << "another screen's deletion leaves D's wiring";
    widen("A", 9);
    // Read after the widening, so it is the route for 9 panels. The undo and the redo must both
    // leave this number alone.
    const int64_t aRoute = test::routedBy(screen("A"));
    const ScreenWall group = screen("B");

    stack.undo();
    EXPECT_EQ(store.walls().size(), 5u);
    // Compares the whole record, so the hand wiring 91 must have come back too and not been
    // replaced by a fresh route.
    EXPECT_EQ(screen("E"), before[4]) << "back with its own wiring";
    EXPECT_EQ(screen("D"), before[3]);
    EXPECT_EQ(screen("A").widthPanels, 9);
    EXPECT_EQ(test::routedBy(screen("A")), aRoute);
    EXPECT_EQ(screen("B"), group);

    stack.redo();
    EXPECT_EQ(store.walls().size(), 4u);
    EXPECT_EQ(screen("A").widthPanels, 9);
    EXPECT_EQ(test::routedBy(screen("A")), aRoute);

    // D widened after the step: its wiring is the route for its new width, and stays.
    stack.undo();
    stack.redo();
    widen("D", 7);
    const int64_t dRoute = test::routedBy(screen("D"));
    stack.undo();
    EXPECT_EQ(screen("D").widthPanels, 7);
    EXPECT_EQ(test::routedBy(screen("D")), dRoute);
    EXPECT_EQ(screen("E"), before[4]);
}

// An undo is a write of the project: dirty, the autosave restarted, the screens it wrote named.
TEST_F(WallsStepTest, UndoRunsTheEditCycleAndNamesOnlyWhatItWrote)
{
    std::vector<ProjectStore::Changes> settled;
    QObject::connect(&store, &ProjectStore::changesSettled,
                     [&](const ProjectStore::Changes &c) { settled.push_back(c); });
    load({{"A"}, {"B"}, {"C"}});
    record([&] { store.removeWall(id("B")); });
    widen("A", 9);
    // Saving clears the dirty state left by the edits, so that a dirty store further down can only
    // come from the undo.
    ASSERT_TRUE(store.saveProject(dir.filePath(QStringLiteral("ops.ledproject"))));
    // Settled changes are reported through the event loop. The reports of the load and the edits
    // are drained here and then dropped, so that just one remains to be expected after the undo.
    QCoreApplication::processEvents();
    settled.clear();
    writes = 0;
    stack.undo();
    EXPECT_TRUE(store.isDirty());
    EXPECT_TRUE(store.isAutoSaveScheduled());
    EXPECT_EQ(writes, 1);
    QCoreApplication::processEvents();
    ASSERT_EQ(settled.size(), 1u);
    // A was widened after the step but the undo does not write it, so only B is named. The order
    // counts as changed because B returns between A and C.
    EXPECT_EQ(settled[0].walls, std::set<QUuid>{id("B")});
    EXPECT_TRUE(settled[0].wallOrder);
}

TEST(WallsStepLifetime, AStepOutlivingItsStoreDoesNothing)
{
    // No fixture is used here, because the store has to be destroyed before the stack. The
    // settings are therefore cleared by hand before the store is built.
    test::clearSettings();
    QUndoStack stack;
    auto store = std::make_unique<ProjectStore>();
    ProjectStore *raw = store.get();
    // The raw pointer is used only while the step is being recorded, when the store still exists.
    store->recordWallsStep(stack, {}, [raw] { raw->addWall(); });
    store.reset();
    // The step is still on the stack, but its store is gone. Undo and redo must notice this and
    // return; the test passes if neither touches the destroyed store.
    stack.undo();
    stack.redo();
    SUCCEED();
}

} // namespace
} // namespace vm
