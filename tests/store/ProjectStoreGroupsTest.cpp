#include "OpsTestSupport.h"

#include "model/PanelSpecs.h"

#include <gtest/gtest.h>

#include <functional>

namespace vm {
namespace {

using test::ScreenSpec;

class GroupOpsTest : public test::OpsFixture
{
};

TEST_F(GroupOpsTest, MembershipTestsNeedAPresentEqualIdentifier)
{
    load({{"A", "G", "S", "P"}, {"B"}});
    const QUuid g = id("G"), s = id("S"), p = id("P");
    EXPECT_TRUE(ProjectStore::wallInGroup(screen("A"), g));
    EXPECT_FALSE(ProjectStore::wallInGroup(screen("A"), s));
    EXPECT_FALSE(ProjectStore::wallInGroup(screen("B"), g));
    EXPECT_TRUE(ProjectStore::wallHasSubgroup(screen("A"), s));
    EXPECT_FALSE(ProjectStore::wallHasSubgroup(screen("B"), s));
    EXPECT_TRUE(ProjectStore::wallInPool(ProcessorGroup{g, {screen("A"), screen("B")}}, p));
    // Only the first screen speaks for the group.
    EXPECT_FALSE(ProjectStore::wallInPool(ProcessorGroup{g, {screen("B"), screen("A")}}, p));
    EXPECT_FALSE(ProjectStore::wallInPool(ProcessorGroup{g, {}}, p));
}

TEST_F(GroupOpsTest, SetGroupPanelPositionStoresValuesInTwoWrites)
{
    load({{"A", "G"}, {"B", "G"}});
    store.setGroupPanelPosition(id("B"), 250, 40);
    EXPECT_EQ(positions(), QStringLiteral("A:1000,33 B:250,40"));
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(store.isDirty());
}

TEST_F(GroupOpsTest, ArrangeInRowAddsPixelWidthsWithoutGaps)
{
    load({{"A", "G", "", "", 10}, {"X"}, {"B", "G", "", "", 0}, {"C", "G", "", "", 5}});
    ASSERT_EQ(pixelWidth(screen("A")), 1920);
    store.arrangeGroupInRow(id("G"));
    EXPECT_EQ(positions(), QStringLiteral("A:0,0 X:1007,33 B:1920,0 C:1920,0"));
    for (const ScreenWall &w : store.walls())
        EXPECT_EQ(w.groupCanvasY, 77);
    EXPECT_EQ(writes, 6);
}

TEST_F(GroupOpsTest, SetGroupModes)
{
    struct Case
    {
        bool mirror;
        bool unified;
        QString positions;
    };
    const Case cases[] = {
        {true, false, "A:0,0 X:1007,33 B:0,0"},
        {false, true, "A:1000,33 X:1007,33 B:1014,33"},
        {true, true, "A:0,0 X:1007,33 B:0,0"},
        {false, false, "A:1000,33 X:1007,33 B:1014,33"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mirror " << c.mirror << " unified " << c.unified);
        load({{"A", "G"}, {"X"}, {"B", "G"}});
        store.setGroupModes(id("G"), c.mirror, c.unified);
        EXPECT_EQ(positions(), c.positions);
        for (const char *name : {"A", "B"}) {
            EXPECT_EQ(screen(name).groupMirrorMode, c.mirror);
            EXPECT_EQ(screen(name).groupUnifiedMode, c.unified);
        }
        EXPECT_FALSE(screen("X").groupMirrorMode || screen("X").groupUnifiedMode);
        EXPECT_EQ(writes, c.mirror ? 8 : 4);
    }
}

TEST_F(GroupOpsTest, RemoveFromProcessorGroup)
{
    struct Case
    {
        const char *what;
        std::vector<ScreenSpec> screens;
        QString removed;
        QString layout;
        int writes;
    };
    const Case cases[] = {
        {"group of two dissolves", {{"A", "G"}, {"B", "G", "S"}}, "A", "A[-,-,-] B[-,-,-]", 4},
        {"the rest of a group of three stays in its subgroup",
         {{"A", "G"}, {"B", "G", "S"}, {"C", "G", "S"}},
         "A",
         "A[-,-,-] B[G,S,-] C[G,S,-]",
         2},
        {"a subgroup of one dissolves, its screen stays grouped",
         {{"A", "G", "S"}, {"B", "G", "S"}, {"C", "G"}, {"D", "G"}},
         "A",
         "A[-,-,-] B[G,-,-] C[G,-,-] D[G,-,-]",
         3},
        {"a standalone screen loses its subgroup", {{"A", "", "S"}, {"B"}}, "A", "A[-,-,-] B[-,-,-]", 2},
        {"pools stay", {{"A", "G", "", "P"}, {"B", "G", "", "P"}}, "A", "A[-,-,P] B[-,-,P]", 4},
        {"unknown screen", {{"A", "G"}, {"B", "G"}}, "nobody", "A[G,-,-] B[G,-,-]", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(c.screens);
        const QString before = positions();
        store.removeFromProcessorGroup(id(c.removed));
        EXPECT_EQ(layout(), c.layout);
        EXPECT_EQ(positions(), before);
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(store.isDirty(), c.writes > 0);
    }
}

TEST_F(GroupOpsTest, DissolveSubgroupActsOnTheWholeProject)
{
    load({{"A", "G", "S"}, {"B", "G", "S"}, {"C", "G"}});
    store.duplicateGroup(id("G"));
    store.dissolveSubgroup(id("S"));
    EXPECT_EQ(layout(), QStringLiteral("A[G,-,-] B[G,-,-] C[G,-,-] A Copy[new1,-,-] B Copy[new1,-,-] C Copy[new1,-,-]"));
}

// Operations given identifiers that match nothing write nothing, except where a write still happens.
TEST_F(GroupOpsTest, UnknownIdentifiersAndUnchangedValues)
{
    struct Case
    {
        const char *what;
        std::function<void(ProjectStore &, const QUuid &unknown, test::LabelledProject &)> op;
        int writes;
    };
    const Case cases[] = {
        {"setGroupPanelPosition", [](auto &s, auto &u, auto &) { s.setGroupPanelPosition(u, 1, 2); }, 0},
        {"arrangeGroupInRow", [](auto &s, auto &u, auto &) { s.arrangeGroupInRow(u); }, 0},
        {"setGroupModes", [](auto &s, auto &u, auto &) { s.setGroupModes(u, true, false); }, 0},
        {"removeFromProcessorGroup", [](auto &s, auto &u, auto &) { s.removeFromProcessorGroup(u); }, 0},
        {"dissolveSubgroup", [](auto &s, auto &u, auto &) { s.dissolveSubgroup(u); }, 0},
        {"setProcessorPool", [](auto &s, auto &u, auto &) { s.setProcessorPool(u, newUuid()); }, 0},
        {"linkProcessorPool", [](auto &s, auto &u, auto &) { s.linkProcessorPool(u, newUuid()); }, 0},
        {"unlinkProcessorPool", [](auto &s, auto &u, auto &) { s.unlinkProcessorPool(u); }, 0},
        {"unlinkProcessorPool without pool", [](auto &s, auto &, auto &n) { s.unlinkProcessorPool(n.id("B")); }, 0},
        {"combineScreens standalone", [](auto &s, auto &u, auto &) { s.combineScreens(u, {}); }, 0},
        {"duplicateGroup", [](auto &s, auto &u, auto &) { s.duplicateGroup(u); }, 0},
        // These write although nothing changes.
        {"removeWall", [](auto &s, auto &u, auto &) { s.removeWall(u); }, 1},
        {"setProcessorPool same pool", [](auto &s, auto &, auto &n) { s.setProcessorPool(n.id("A"), n.id("P")); }, 2},
        {"linkProcessorPool same pool", [](auto &s, auto &, auto &n) { s.linkProcessorPool(n.id("A"), n.id("A")); }, 4},
        {"setGroupPanelPosition same place", [](auto &s, auto &, auto &n) { s.setGroupPanelPosition(n.id("A"), 1000, 33); }, 2},
        {"setGroupModes unchanged", [](auto &s, auto &, auto &n) { s.setGroupModes(n.id("G"), false, false); }, 4},
        {"removeFromProcessorGroup of a plain screen", [](auto &s, auto &, auto &n) { s.removeFromProcessorGroup(n.id("B")); }, 2},
        {"combineScreens set standalone", [](auto &s, auto &, auto &n) { s.combineScreens(n.id("B"), {}); }, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load({{"A", "G", "", "P"}, {"B"}, {"C", "G", "", "P"}});
        const std::vector<ScreenWall> before = store.walls();
        c.op(store, newUuid(), names);
        EXPECT_EQ(store.walls(), before);
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(store.isDirty(), c.writes > 0);
    }
}

} // namespace
} // namespace vm
