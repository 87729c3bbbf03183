/*
 * Exercises the store operations that edit processor groups and subgroups: placing, mirroring,
 * reordering, adding, removing and ungrouping screens. Typically a test loads a small project from
 * screen specs, runs one operation, then compares text forms of positions or membership together
 * with the number of writes counted. Those counts are part of what is checked, so merging or
 * splitting updates inside an operation fails a test even if the final data is the same. Loading
 * again replaces the project and starts the count at 0, which lets the table-driven tests reload
 * for each case.
 */
#include "OpsTestSupport.h"

#include "model/PanelSpecs.h"

#include <gtest/gtest.h>

#include <functional>

namespace vm {
namespace {

using test::ScreenSpec;

// A spec gives name, group, subgroup, pool and column count; the default is 5 columns of 192 px,
// 960 px in all. The screen at index i of the list is loaded at x 1000 + 7 * i, y 33, so the third
// one stands at 1014,33. The expected positions below rely on this.
class GroupOpsTest : public test::OpsFixture
{
};

// B covers an identifier that is absent; A asked for S as its group covers one that is present but
// different.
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
    // An empty group has no first screen to read, so the answer must be false.
    EXPECT_FALSE(ProjectStore::wallInPool(ProcessorGroup{g, {}}, p));
}

TEST_F(GroupOpsTest, SetGroupPanelPositionStoresValuesInTwoWrites)
{
    load({{"A", "G"}, {"B", "G"}});
    store.setGroupPanelPosition(id("B"), 250, 40);
    EXPECT_EQ(positions(), QStringLiteral("A:1000,33 B:250,40"));
    // Column and row are stored one after the other, each with its own write.
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(store.isDirty());
}

TEST_F(GroupOpsTest, ArrangeInRowAddsPixelWidthsWithoutGaps)
{
    load({{"A", "G", "", "", 10}, {"X"}, {"B", "G", "", "", 0}, {"C", "G", "", "", 5}});
    ASSERT_EQ(pixelWidth(screen("A")), 1920);
    store.arrangeGroupInRow(id("G"));
    // A is 10 * 192 = 1920 px wide, so B starts at 1920. B has no columns and adds nothing, so C
    // starts at 1920 too. X is listed between them but is in no group and keeps its place.
    EXPECT_EQ(positions(), QStringLiteral("A:0,0 X:1007,33 B:1920,0 C:1920,0"));
    for (const ScreenWall &w : store.walls())
        EXPECT_EQ(w.groupCanvasY, 77);
    // Three members, each with one write for the column and one for the row.
    EXPECT_EQ(writes, 6);
}

// Only mirroring moves screens: it stacks the members at 0,0. Unified mode alone, or both modes
// off, leaves them where they stand.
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
        // Each of the two members takes one write per mode, 2 * 2 = 4. Mirroring adds a column and
        // a row write for each, which makes 2 * 4 = 8.
        EXPECT_EQ(writes, c.mirror ? 8 : 4);
    }
}

// Removal clears the group and subgroup of the screen and dissolves what is left with a single
// screen: a group of one loses both, a subgroup of one loses just the subgroup. Pools and
// positions are untouched.
TEST_F(GroupOpsTest, RemoveFromProcessorGroup)
{
    struct Case
    {
        const char *what;
        std::vector<ScreenSpec> screens;
        QString removed;
        // Each screen reads name[group,subgroup,pool], with a dash for none.
        QString layout;
        // Two writes for each screen that leaves its group, one for a screen that loses its
        // subgroup alone. In the case with four screens A costs 2 and B, left alone in S, costs 1,
        // giving 3.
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
    // The copies get a new group but keep the subgroup identifier, so dissolving S has to reach
    // both groups.
    store.duplicateGroup(id("G"));
    writes = 0;
    store.dissolveSubgroup(id("S"));
    // The label new1 stands for an identifier made during the test, here that of the copied group.
    EXPECT_EQ(layout(), QStringLiteral("A[G,-,-] B[G,-,-] C[G,-,-] A Copy[new1,-,-] B Copy[new1,-,-] C Copy[new1,-,-]"));
    // One write per screen that held the subgroup, the copies' included.
    EXPECT_EQ(writes, 4);
    EXPECT_EQ(positions(), QStringLiteral("A:1000,33 B:1007,33 C:1014,33 A Copy:1000,33 B Copy:1007,33 C Copy:1014,33"));
}

TEST_F(GroupOpsTest, AddScreenToGroupPlacesItRightOfTheGroupWithTheLeadsSettings)
{
    // A at 1007 and B at 1014, 960 pixels wide each; C, without columns, counts with its x alone.
    load({{"X", "H"}, {"A", "G", "S"}, {"B", "G"}, {"C", "G", "", "", 0}, {"Y", "H"}});
    // A is the lead because it is the first screen of G in list order, although X comes before it
    // in the project.
    store.updateWall(id("A"), [](ScreenWall &w) {
        w.processorType = ProcessorType::novaMCTRL4K;
        w.frequency = Frequency::hz50;
        w.bitDepth = BitDepth::bit8;
        w.redundancy = false;
        w.portFormula = PortFormula::mostEfficient;
        w.groupName = "IMAG";
        w.groupMirrorMode = true;
        // Settings that stay with the lead.
        w.firstRowHalf = true;
        w.processorRedundancy = true;
        w.cornerTiles = {CornerPosition::tl};
        w.canvasSplitCol = 2;
        w.manualCanvasWidth = 4000;
        w.brightnessPercent = 40;
    });
    // C's right edge becomes 2500 + 0, beyond B's at 1014 + 960 = 1974, so a member without width
    // can still decide where the group ends.
    store.updateWall(id("C"), [](ScreenWall &w) { w.groupPanelCol = 2500; });
    writes = 0;
    const ScreenWall lead = screen("A");

    // X is the fallback, whose settings count only when the group has no screens; here they must
    // have no effect.
    const QUuid added = store.addScreenToGroup(id("G"), screen("X"));
    EXPECT_EQ(writes, 1);
    ASSERT_EQ(store.walls().size(), 6u);
    // A new screen with the lead's seven settings, in the group right of it, and nothing else.
    ScreenWall expected;
    expected.id = added;
    expected.product = lead.product;
    expected.processorType = ProcessorType::novaMCTRL4K;
    expected.frequency = Frequency::hz50;
    expected.bitDepth = BitDepth::bit8;
    expected.redundancy = false;
    expected.portFormula = PortFormula::mostEfficient;
    expected.colorIndex = lead.colorIndex;
    expected.processorGroupID = id("G");
    expected.groupPanelCol = 2500;
    expected.groupPanelRow = 0;
    // Comparing whole screens also catches settings copied by mistake, such as the lead's mirror
    // mode or subgroup.
    EXPECT_TRUE(store.walls().back() == expected);
    // These two checks give the comparison above its force: the lead has a custom spec that the
    // expected screen was not given, and the fallback has a different colour from the lead.
    EXPECT_TRUE(lead.customSpec);
    EXPECT_NE(lead.colorIndex, screen("X").colorIndex);
    EXPECT_TRUE(screen("A").groupMirrorMode);

    // Without C the rightmost member, B at 1007, ends at 1007 + 960.
    load({{"A", "G"}, {"B", "G"}});
    store.addScreenToGroup(id("G"), screen("A"));
    EXPECT_EQ(store.walls().back().groupPanelCol, 1967);

    // A mirrored group, all at 0, 0: right of its widest member, the new screen not mirrored.
    load({{"A", "G", "", "", 5}, {"B", "G", "", "", 10}});
    store.setGroupModes(id("G"), true, false);
    writes = 0;
    store.addScreenToGroup(id("G"), screen("A"));
    EXPECT_EQ(writes, 1);
    // Both members start at 0; A ends at 5 * 192 = 960 and B at 10 * 192 = 1920, and the larger
    // edge counts.
    EXPECT_EQ(store.walls().back().groupPanelCol, 1920);
    EXPECT_FALSE(store.walls().back().groupMirrorMode || store.walls().back().groupUnifiedMode);
    EXPECT_TRUE(screen("A").groupMirrorMode && screen("B").groupMirrorMode);

    // A group standing wholly left of 0 gets the new screen right of it there, not at 0.
    load({{"A", "G"}, {"B", "G"}});
    store.setGroupPanelPosition(id("A"), -3000, 0);
    store.setGroupPanelPosition(id("B"), -2000, 0);
    store.addScreenToGroup(id("G"), screen("A"));
    // A ends at -2040 and B at -1040. The maximum has to be taken over the members alone, since
    // starting it from 0 would place the screen at 0.
    EXPECT_EQ(store.walls().back().groupPanelCol, -2000 + 960);

    // A group without screens takes the fallback's settings and starts at 0.
    load({{"A"}});
    store.updateWall(id("A"), [](ScreenWall &w) { w.colorIndex = 4; });
    store.addScreenToGroup(id("G"), screen("A"));
    EXPECT_EQ(store.walls().back().groupPanelCol, 0);
    EXPECT_EQ(store.walls().back().colorIndex, 4);
    EXPECT_EQ(store.walls().back().processorGroupID, id("G"));
}

// Neighbours are sought among the members only: A, B and D hold list places 0, 2 and 4, and a move
// swaps two of them while X and C stay at 1 and 3. Moving B by -1 swaps it with A across X, giving
// B X A C D.
TEST_F(GroupOpsTest, MoveGroupMemberSwapsWithinTheGroupOnly)
{
    struct Case
    {
        const char *member;
        const char *group;
        int direction;
        QString order;
        QString lead; // "" when nothing moved
    };
    // The last four cases move nothing: A and D already stand at the ends of G, C is not in G, and
    // C is the only member of H.
    const Case cases[] = {
        {"A", "G", 1, "B X A C D", "B"},
        {"B", "G", -1, "B X A C D", "B"},
        {"D", "G", -1, "A X D C B", "A"},
        {"B", "G", 1, "A X D C B", "A"},
        {"A", "G", -1, "A X B C D", ""},
        {"D", "G", 1, "A X B C D", ""},
        {"C", "G", 1, "A X B C D", ""},
        {"C", "H", -1, "A X B C D", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.member << " " << c.direction);
        load({{"A", "G"}, {"X"}, {"B", "G", "S"}, {"C", "H"}, {"D", "G", "S"}});
        // The result is the first member after the swap, which may be the same as before, or
        // nothing when no swap took place.
        const std::optional<QUuid> lead = store.moveGroupMember(id(c.member), id(c.group), c.direction);
        QStringList order;
        for (const ScreenWall &w : store.walls())
            order << w.name;
        EXPECT_EQ(order.join(' '), c.order);
        EXPECT_EQ(lead, names.optionalID(c.lead));
        EXPECT_EQ(writes, c.lead.isEmpty() ? 0 : 1);
    }
}

// Ungrouping finishes one screen before the next and signals after each field. Subgroup and
// positions are left alone, so the screens stay at the 0,0 that mirroring gave them.
TEST_F(GroupOpsTest, UngroupAllClearsGroupThenModesPerScreen)
{
    load({{"A", "G", "S"}, {"X", "H"}, {"B", "G", "S"}});
    store.setGroupModes(id("G"), true, true);
    store.setGroupModes(id("H"), false, true);
    writes = 0;
    QStringList seen;
    // Declared after seen and so destroyed before it, which ends the connection while the list
    // still exists. The store belongs to the fixture and outlives both.
    QObject guard;
    QObject::connect(&store, &ProjectStore::wallsChanged, &guard, [&] {
        QString state;
        for (const char *name : {"A", "B"}) {
            const ScreenWall &w = screen(name);
            // The digits are group, mirror and unified: A011 is A out of its group with both modes
            // still on.
            state += QStringLiteral("%1%2%3%4 ").arg(name).arg(w.processorGroupID ? 1 : 0).arg(int(w.groupMirrorMode)).arg(int(w.groupUnifiedMode));
        }
        seen << state.trimmed();
    });
    store.ungroupAll(id("G"));
    EXPECT_EQ(seen, QStringList({"A011 B111", "A001 B111", "A000 B111", "A000 B011", "A000 B001", "A000 B000"}));
    EXPECT_EQ(writes, 6);
    EXPECT_EQ(layout(), QStringLiteral("A[-,S,-] X[H,-,-] B[-,S,-]"));
    EXPECT_EQ(positions(), QStringLiteral("A:0,0 X:1007,33 B:0,0"));
    EXPECT_TRUE(screen("X").groupUnifiedMode);
}

TEST_F(GroupOpsTest, PropagateGroupNameWritesEveryOtherMemberOnce)
{
    load({{"A", "G"}, {"X", "H"}, {"B", "G"}, {"C", "G"}});
    // The source screen is not written, so A's own group name stays empty; a caller that wants it
    // changed must set it separately.
    store.propagateGroupName(id("A"), "IMAG");
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(screen("A").groupName, "");
    EXPECT_EQ(screen("B").groupName, "IMAG");
    EXPECT_EQ(screen("C").groupName, "IMAG");
    EXPECT_EQ(screen("X").groupName, "");
    EXPECT_EQ(screen("B").name, "B");

    // A group of one has no other member.
    writes = 0;
    store.propagateGroupName(id("X"), "Side");
    EXPECT_EQ(writes, 0);
}

// The member block remembers the split part end it last applied, so members move once per change of that end.
TEST_F(GroupOpsTest, ShiftMembersPastSplitPartRemembersTheEndItApplied)
{
    // A: 8 panels of 192 px at x 0, widened to 10 before it is split; B right of it, C under
    // its columns, Y of another group.
    load({{"A", "G", "", "", 8}, {"B", "G"}, {"C", "G"}, {"Y", "H"}});
    store.setGroupPanelPosition(id("A"), 0, 0);
    store.setGroupPanelPosition(id("B"), 2000, 0);
    store.setGroupPanelPosition(id("C"), 500, 0);
    store.setGroupPanelPosition(id("Y"), 2000, 0);
    // Nothing applied yet: the right edge at the first split counts, not the one seen earlier.
    std::optional<int64_t> remembered = ProjectStore::splitPartEnd(screen("A"));
    // Without a split column there is no part end, so the sequence starts with nothing remembered.
    EXPECT_FALSE(remembered);

    struct Step
    {
        const char *what;
        std::function<void(ScreenWall &)> change;
        std::optional<int64_t> end;
        QString positions;
        int writes;
    };
    // The part end is the split offset plus the width of the columns from the split on: column 6
    // of 10 gives 4 * 192 = 768. The first split shifts B by 768 - 1920 = -1152, from 2000 to 848;
    // the offset adds 3000, and column 4 adds 4152 - 3768 = 384. C starts left of the edge and
    // stays.
    const Step steps[] = {
        {"widened, not split", [](ScreenWall &w) { w.widthPanels = 10; }, std::nullopt, "A:0,0 B:2000,0 C:500,0 Y:2000,0", 0},
        {"split at column 6", [](ScreenWall &w) { w.canvasSplitCol = 6; }, 768, "A:0,0 B:848,0 C:500,0 Y:2000,0", 1},
        {"section count again", [](ScreenWall &w) { w.canvasSplitRows = 3; }, 768, "A:0,0 B:848,0 C:500,0 Y:2000,0", 0},
        {"offset 3000", [](ScreenWall &w) { w.canvasSplitOffsetX = 3000; }, 3768, "A:0,0 B:3848,0 C:500,0 Y:2000,0", 1},
        {"section count once more", [](ScreenWall &w) { w.canvasSplitRows = 2; }, 3768, "A:0,0 B:3848,0 C:500,0 Y:2000,0", 0},
        {"split at column 4", [](ScreenWall &w) { w.canvasSplitCol = 4; }, 4152, "A:0,0 B:4232,0 C:500,0 Y:2000,0", 1},
        {"no split column", [](ScreenWall &w) { w.canvasSplitCol.reset(); }, 4152, "A:0,0 B:4232,0 C:500,0 Y:2000,0", 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        store.updateWall(id("A"), step.change);
        // The update of A writes too, so the count restarts to cover the shift alone.
        writes = 0;
        // Each returned end feeds the next call; passing an older one could apply the same shift
        // twice. Clearing the split column returns the last end and does not bring B back.
        remembered = store.shiftMembersPastSplitPart(id("A"), remembered);
        EXPECT_EQ(remembered, step.end);
        EXPECT_EQ(positions(), step.positions);
        EXPECT_EQ(writes, step.writes);
    }

    // A screen already split when its block appears remembers its part end: nothing moves.
    store.updateWall(id("A"), [](ScreenWall &w) { w.canvasSplitCol = 6; });
    remembered = ProjectStore::splitPartEnd(screen("A"));
    EXPECT_EQ(remembered, 3000 + 4 * 192);
    writes = 0;
    store.shiftMembersPastSplitPart(id("A"), remembered);
    EXPECT_EQ(writes, 0);

    // A screen without a group moves nobody.
    store.removeFromProcessorGroup(id("Y"));
    store.updateWall(id("Y"), [](ScreenWall &w) { w.canvasSplitCol = 1; });
    writes = 0;
    // Y now has a split column, but with no group there is nothing to shift and no end is
    // remembered.
    EXPECT_EQ(store.shiftMembersPastSplitPart(id("Y"), std::nullopt), std::nullopt);
    EXPECT_EQ(writes, 0);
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
    // A and C share group G and pool P; B stands alone. Rewriting equal values still costs writes:
    // the same pool takes one per member, 2, and linking A with itself takes 4, as do unchanged
    // modes at two per member.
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
        {"moveGroupMember", [](auto &s, auto &u, auto &n) { s.moveGroupMember(u, n.id("G"), 1); }, 0},
        {"moveGroupMember, unknown group", [](auto &s, auto &u, auto &n) { s.moveGroupMember(n.id("A"), u, 1); }, 0},
        {"ungroupAll", [](auto &s, auto &u, auto &) { s.ungroupAll(u); }, 0},
        {"propagateGroupName", [](auto &s, auto &u, auto &) { s.propagateGroupName(u, "IMAG"); }, 0},
        {"propagateGroupName without group", [](auto &s, auto &, auto &n) { s.propagateGroupName(n.id("B"), "IMAG"); }, 0},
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
        // A copy, so it still holds the loaded state after the operation has run.
        const std::vector<ScreenWall> before = store.walls();
        c.op(store, newUuid(), names);
        EXPECT_EQ(store.walls(), before);
        EXPECT_EQ(writes, c.writes);
        // The dirty flag tells that a write happened, not that a value differs: setting the same
        // pool again marks the project dirty.
        EXPECT_EQ(store.isDirty(), c.writes > 0);
    }
}

} // namespace
} // namespace vm
