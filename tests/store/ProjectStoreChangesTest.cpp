// One announcement per event-loop turn naming the screens written; the writers over several
// screens; operations handed references into the store's own list.

#include "OpsTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <map>

namespace vm {
namespace {

using test::ScreenSpec;
using Changes = ProjectStore::Changes;

// These tests change a store through its own operations and check two kinds of announcement. The
// inherited writes counter goes up as each write happens, while settled collects the combined
// summaries, which arrive only once the event loop runs. A test therefore calls start() first,
// acts, checks writes, then processes events and reads settled. The before list, taken by start(),
// lets tests name screens an action has deleted and compare moved screens with their old selves.
// Later tests check what the operations leave behind, through layout texts and whole screens.
class StoreChangesTest : public test::OpsFixture
{
protected:
    void SetUp() override
    {
        OpsFixture::SetUp();
        QObject::connect(&store, &ProjectStore::changesSettled, [this](const Changes &c) { settled.push_back(c); });
    }

    // Loads the screens and lets the load's own announcement pass.
    void start(const std::vector<ScreenSpec> &specs)
    {
        // The order matters: processing events delivers the load's own summary into settled, and
        // clearing then drops it. Without both steps settled[0] would describe the load instead of
        // the action under test. The snapshot comes last, so it holds the project exactly as the
        // action finds it.
        load(specs);
        QCoreApplication::processEvents();
        settled.clear();
        before = store.walls();
    }

    // The names of the screens, as they are or were before the action, sorted; "" for a new one.
    QString namesOf(const std::set<QUuid> &ids) const
    {
        QStringList result;
        for (const QUuid &id : ids) {
            const ScreenWall *now = store.findWall(id);
            // A deleted screen is no longer in the store, so its name can only come from the
            // snapshot. This is how removing group G still reads as "A B".
            const auto was = std::find_if(before.begin(), before.end(), [&](const ScreenWall &w) { return w.id == id; });
            // The live name wins over the snapshot, so a screen renamed by the action shows its
            // new name, B2 rather than B. A question mark means the id was found in neither list
            // and makes the comparison fail visibly.
            result << (now ? now->name : was != before.end() ? was->name : QStringLiteral("?"));
        }
        // The set is ordered by id, not by name, so sorting gives one fixed text to compare with.
        result.sort();
        return result.join(QLatin1Char(' '));
    }

    std::vector<Changes> settled;
    std::vector<ScreenWall> before;
};

TEST_F(StoreChangesTest, EachTurnIsAnnouncedOnceNamingTheScreensWritten)
{
    const auto groupOfAB = std::vector<ScreenSpec>{{"A", "G", "S"}, {"B", "G", "S"}, {"C"}, {"D"}};
    struct Case
    {
        const char *what;
        // Runs after start() has loaded the project, so the ids it looks up by name are those of
        // the current load.
        std::function<void()> action;
        // The exact number of immediate writes, kept apart from the single summary: combining C
        // and D expects 14 writes but still one entry in settled.
        int writes;
        const char *screens;
        bool order;
        // Compared as a whole list, so the order of the signals counts as well as which ones were
        // sent. An empty list means that no summary may arrive at all.
        std::vector<Changes::Signal> emitted;
    };
    const auto walls = &ProjectStore::wallsChanged;
    const auto dirty = &ProjectStore::dirtyChanged;
    const Case cases[] = {
        {"one field of one screen",
         [this] { store.updateWall(id("C"), [](ScreenWall &w) { w.widthPanels = 9; }); }, 1,
         "C", false, {walls, dirty}},
        {"a group-wide setting is one write",
         [this] {
             // The return value counts the screens changed, here A and B, while the case expects
             // one write for both together.
             EXPECT_EQ(store.updateGroupWalls(id("G"), [](ScreenWall &w) { w.frequency = Frequency::hz50; }), 2u);
         },
         1, "A B", false, {walls, dirty}},
        {"chosen screens in one write",
         [this] {
             // An id that matches no screen is skipped: three ids are passed, two screens are
             // changed.
             EXPECT_EQ(store.updateWalls({id("D"), id("A"), id("nobody")},
                                           [](ScreenWall &w) { w.rigging = RiggingMethod::floor; }),
                       2u);
         },
         1, "A D", false, {walls, dirty}},
        {"no chosen screen: no write", [this] { store.updateWalls({id("nobody")}, [](ScreenWall &) {}); },
         0, "", false, {}},
        {"the brightness of the whole project",
         [this] { store.setProjectBrightness(40); }, 1, "A B C D", false,
         {&ProjectStore::globalBrightnessChanged, walls, dirty}},
        {"a whole list: one screen changed, two swapped",
         [this] {
             // B is changed in place, while C and D trade places with their contents untouched.
             // Only B2 is therefore named, and the swap shows in the order flag alone.
             std::vector<ScreenWall> list = store.walls();
             list[1].name = QStringLiteral("B2");
             std::swap(list[2], list[3]);
             store.setWalls(list);
         },
         1, "B2", true, {walls, dirty}},
        {"the same list again names no screen",
         [this] { store.setWalls(store.walls()); }, 1, "", false, {walls, dirty}},
        {"combining writes many times, announced once",
         [this] { store.combineScreens(id("C"), {id("D")}); }, 14, "C D", false,
         {walls, dirty}},
        {"adding a screen", [this] { store.addWall(); }, 1, "", true, {walls, dirty}},
        {"deleting a group", [this] { store.removeGroup(id("G")); }, 1, "A B", true,
         {walls, dirty}},
        {"renaming a group", [this] { store.renameGroup(id("G"), QStringLiteral("IMAG")); }, 1,
         "A B", false, {walls, dirty}},
        {"the project name", [this] { store.setProjectName(QStringLiteral("Tour")); }, 0, "", false,
         {&ProjectStore::projectNameChanged, dirty}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start(groupOfAB);
        c.action();
        EXPECT_EQ(writes, c.writes) << "each write is still announced on its own, at once";
        EXPECT_TRUE(settled.empty()) << "nothing settles within the turn";
        QCoreApplication::processEvents();
        // Leaves before settled[0] is read, since a case without signals has no entry there.
        if (c.emitted.empty()) {
            EXPECT_TRUE(settled.empty());
            continue;
        }
        ASSERT_EQ(settled.size(), 1u);
        EXPECT_EQ(namesOf(settled[0].walls), QString::fromUtf8(c.screens));
        EXPECT_EQ(settled[0].wallOrder, c.order);
        EXPECT_EQ(settled[0].emitted, c.emitted);
        // A second pass of the event loop would deliver a repeated summary, if one had been
        // queued.
        QCoreApplication::processEvents();
        EXPECT_EQ(settled.size(), 1u) << "announced once";
    }
}

TEST_F(StoreChangesTest, RoutedScreensAreNamedAndAListenersWritesComeNext)
{
    std::vector<test::RouteCall> log;
    store.setSignalRouter(test::recordingRouter(log));
    start({{"A", "G"}, {"B", "G"}, {"C"}});

    // A layout edit of B re-routes its group, whose wiring lives in its first screen.
    store.updateWall(id("B"), [](ScreenWall &w) { w.widthPanels = 7; });
    // The listener's own write causes another summary, which calls the listener again. Clearing
    // the flag on the first call stops it from writing on every turn without end.
    bool once = true;
    QObject::connect(&store, &ProjectStore::changesSettled, [&] {
        if (std::exchange(once, false))
            store.updateWall(id("C"), [](ScreenWall &w) { w.name = QStringLiteral("C2"); });
    });
    QCoreApplication::processEvents();
    // At least one, not exactly one: the summary of the listener's write may already arrive within
    // the same processing call. The exact count of two is checked after the next one.
    ASSERT_GE(settled.size(), 1u);
    EXPECT_EQ(namesOf(settled[0].walls), QStringLiteral("A B"));
    QCoreApplication::processEvents();
    ASSERT_EQ(settled.size(), 2u);
    EXPECT_EQ(namesOf(settled[1].walls), QStringLiteral("C2"));
}

TEST_F(StoreChangesTest, FindWallReadsInPlaceAndAddWallAnswersTheNewID)
{
    start({{"A"}, {"B"}});
    // Compares addresses, not contents: the result must point at the element in the store's list,
    // not at a copy.
    EXPECT_EQ(store.findWall(id("B")), &store.walls()[1]);
    EXPECT_EQ(store.findWall(id("nobody")), nullptr);
    const QUuid added = store.addWall();
    EXPECT_EQ(store.walls().back().id, added);
}

TEST_F(StoreChangesTest, ReorderingMovesWholeScreensOrRefusesAnythingButAPermutation)
{
    start({{"A", "G", "S", "P"}, {"B"}, {"C"}});
    // With three screens, these are a list that is too short, one that repeats index 1, one with
    // index 3 out of range, and an empty one. Each must return false and write nothing.
    for (const std::vector<size_t> &refused : std::vector<std::vector<size_t>>{{0, 1}, {0, 1, 1}, {0, 1, 3}, {}}) {
        EXPECT_FALSE(store.reorderWalls(refused));
        EXPECT_EQ(writes, 0);
    }
    // Each entry is the old index of the screen that goes to that place, so {2, 0, 1} turns A B C
    // into C A B.
    EXPECT_TRUE(store.reorderWalls({2, 0, 1}));
    EXPECT_EQ(writes, 1);
    ASSERT_EQ(store.walls().size(), 3u);
    // Whole screens are compared, so A must keep its group, subgroup and pool when it moves.
    EXPECT_EQ(store.walls()[0], before[2]);
    EXPECT_EQ(store.walls()[1], before[0]);
    EXPECT_EQ(store.walls()[2], before[1]);
}

TEST_F(StoreChangesTest, RemovingAGroupLeavesNoSubgroupOfOne)
{
    struct Case
    {
        const char *what;
        std::vector<ScreenSpec> screens;
        const char *layout;
    };
    // Each bracket in the layout text lists group, subgroup and pool, with a dash for none. In the
    // second case removing G takes A and B away, which leaves X alone in S, so X loses S, while C
    // and D keep H and T.
    const Case cases[] = {
        {"a plain group", {{"A", "G"}, {"B", "G"}, {"C"}}, "C[-,-,-]"},
        {"its subgroup shared with one screen outside dissolves",
         {{"A", "G", "S", "P"}, {"X", "", "S"}, {"B", "G", "S", "P"}, {"C", "H", "T"}, {"D", "H", "T"}},
         "X[-,-,-] C[H,T,-] D[H,T,-]"},
        {"shared with two screens it stays", {{"A", "G", "S"}, {"X", "", "S"}, {"Y", "", "S"}, {"B", "G"}},
         "X[-,S,-] Y[-,S,-]"},
        // Removing the screens one by one would leave Y alone in T: B's subgroup is cleared
        // when its group shrinks to one, before anything counts T again.
        {"every subgroup the group held", {{"A", "G", "S"}, {"X", "H", "S"}, {"Y", "H", "T"}, {"B", "G", "T"}},
         "X[H,-,-] Y[H,-,-]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start(c.screens);
        store.removeGroup(id("G"));
        EXPECT_EQ(layout(), QString::fromUtf8(c.layout));
        // One write covers the removed screens and the subgroup clean-up on those that remain.
        EXPECT_EQ(writes, 1);
        EXPECT_TRUE(store.isDirty());
    }
}

// Each operation runs on two identical projects: given copies of identifiers, and given
// references into the store's own list, which its writes move and change.
TEST_F(StoreChangesTest, OperationsHandedReferencesIntoTheListActAsOnCopies)
{
    using Op = std::function<void(ProjectStore &, const std::vector<ScreenWall> &)>;
    struct Case
    {
        const char *what;
        Op op;
    };
    const Case cases[] = {
        {"group modes", [](ProjectStore &s, const auto &w) { s.setGroupModes(*w[1].processorGroupID, true, true); }},
        {"arrange in a row", [](ProjectStore &s, const auto &w) { s.arrangeGroupInRow(*w[1].processorGroupID); }},
        {"remove a screen", [](ProjectStore &s, const auto &w) { s.removeWall(w[1].id); }},
        {"leave the group", [](ProjectStore &s, const auto &w) { s.removeFromProcessorGroup(w[0].id); }},
        {"dissolve a subgroup", [](ProjectStore &s, const auto &w) { s.dissolveSubgroup(*w[0].subgroupID); }},
        {"pool", [](ProjectStore &s, const auto &w) { s.setProcessorPool(w[3].id, w[0].processorPoolID); }},
        {"link pools", [](ProjectStore &s, const auto &w) { s.linkProcessorPool(w[3].id, w[0].id); }},
        {"unlink a pool", [](ProjectStore &s, const auto &w) { s.unlinkProcessorPool(w[0].id); }},
        {"duplicate a screen", [](ProjectStore &s, const auto &w) { s.duplicateWall(w[0]); }},
        {"duplicate a group", [](ProjectStore &s, const auto &w) { s.duplicateGroup(*w[0].processorGroupID); }},
        {"combine", [](ProjectStore &s, const auto &w) { s.combineScreens(w[3].id, {w[4].id}); }},
        {"remove a group", [](ProjectStore &s, const auto &w) { s.removeGroup(*w[2].processorGroupID); }},
        {"rename a group", [](ProjectStore &s, const auto &w) { s.renameGroup(*w[2].processorGroupID, w[3].name); }},
        {"position", [](ProjectStore &s, const auto &w) { s.setGroupPanelPosition(w[1].id, w[4].widthPanels, 3); }},
    };
    // The operations above pick screens by index and read their optional ids directly, so these
    // rows must keep their shape: A and B need a group, A a subgroup, and C a group. D has a pool
    // of its own and E none, which gives the pool and combine operations screens outside G.
    const std::vector<ScreenSpec> project = {
        {"A", "G", "S", "P"}, {"B", "G", "S", "P", 7}, {"C", "G", "", "P"}, {"D", "", "", "Q"}, {"E", "", "", "", 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start(project);
        // A separate list that the operation's writes cannot touch, so its result serves as the
        // reference.
        const std::vector<ScreenWall> copies = store.walls();
        c.op(store, copies);
        const QString fromCopies = layout() + QLatin1Char(' ') + positions();

        start(project);
        // Same operation on a freshly loaded project, but now the arguments refer to elements that
        // the operation itself changes or moves. An id read again after such a write could give a
        // different layout or different positions.
        c.op(store, store.walls());
        EXPECT_EQ(layout() + QLatin1Char(' ') + positions(), fromCopies);
    }
}

TEST(StoreCustomProductReference, UpdatingWithTheStoresOwnProductIsSafe)
{
    test::clearSettings();
    ProjectStore store;
    CustomProduct product;
    product.name = QStringLiteral("Flex");
    store.addCustomProduct(product);
    ScreenWall screen = test::makeScreen(2, 2).named(QStringLiteral("S"));
    screen.product = ProductType::custom;
    screen.customSpec = product;
    ScreenWall other = screen;
    // The copy carries the first screen's id, so it needs a new one to count as a second screen.
    other.id = newUuid();
    store.setWalls({screen, other});
    // The argument is an element of the very list being updated. Afterwards both screens using the
    // product must still match the stored entry.
    store.updateCustomProduct(store.customProducts().front());
    EXPECT_EQ(store.walls()[0].customSpec, store.customProducts().front());
    EXPECT_EQ(store.walls()[1].customSpec, store.customProducts().front());
}

} // namespace
} // namespace vm
