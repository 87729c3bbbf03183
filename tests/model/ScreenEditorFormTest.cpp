/*
 * Covers the rules that decide what the screen editor shows and what it changes by itself. The
 * first tests work out a screen's place in its group from the list of walls: its role, the page
 * that opens for it, the screens routed with it and the sections of the member list. The role then
 * feeds the table of form blocks, together with product, expert mode and size. The last tests
 * follow special tiles when a wall comes down to one row, where a top tile displaces the bottom
 * ones on its side; the edits are applied to a copy and the resulting wall is compared.
 */
#include <gtest/gtest.h>

#include "WallEditTestSupport.h"
#include "model/GroupMembership.h"
#include "model/ScreenEditorForm.h"
#include "model/SpecialFixturePruning.h"
#include "support/ScreenBuilder.h"

using namespace vm;
using vm::test::applied;

namespace {

// Sets the membership alone and leaves the rest at its defaults, so the wall has no size. The
// tests find walls by id and so count on each new wall having an id of its own.
ScreenWall member(std::optional<QUuid> group, std::optional<QUuid> subgroup = std::nullopt)
{
    ScreenWall wall;
    wall.processorGroupID = group;
    wall.subgroupID = subgroup;
    return wall;
}

} // namespace

TEST(GroupMembership, FirstScreenStandsForItsGroup)
{
    const QUuid g1 = QUuid::createUuid();
    const QUuid g2 = QUuid::createUuid();
    // List order matters here: the first g1 wall is expected to lead and the last one to be an
    // ordinary member.
    const std::vector<ScreenWall> walls = {member(std::nullopt), member(g1), member(g2), member(g1)};
    const ScreenWall &lone = walls[0], &lead = walls[1], &single = walls[2], &second = walls[3];

    // Despite its name, isInProcessorGroup is expected to be true for the lead alone; the second
    // member of g1 gets false. The group size still counts a lone member as 1, although its role
    // is single, and a wall without a group gives 0.
    struct Row { const ScreenWall *wall; bool inGroup; EditorGroupRole role; size_t groupSize; };
    const Row rows[] = {
        {&lone, false, EditorGroupRole::single, 0},
        {&lead, true, EditorGroupRole::groupLead, 2},
        // A group of one is no group: it is edited as a lone screen (it used to head a group).
        {&single, false, EditorGroupRole::single, 1},
        {&second, false, EditorGroupRole::groupMember, 2},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(isInProcessorGroup(row.wall->id, walls), row.inGroup);
        EXPECT_EQ(editorGroupRole(row.wall->id, walls), row.role);
        EXPECT_EQ(groupWalls(row.wall->id, walls).size(), row.groupSize);
    }
    // Asked from the second member, the group still comes back in list order with the lead in
    // front.
    const std::vector<ScreenWall> group = groupWalls(second.id, walls);
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0].id, lead.id);
    EXPECT_EQ(group[1].id, second.id);
    // An id that is not in the list is treated like a lone screen.
    EXPECT_FALSE(isInProcessorGroup(QUuid::createUuid(), walls));
    EXPECT_EQ(editorGroupRole(QUuid::createUuid(), walls), EditorGroupRole::single);
}

// A group's page reads its lead, the first member that drives panels, as every figure does: a
// projector or an emptied screen standing first moves nothing. Opened on the group's row (its
// first member) the editor shows the lead's page; opened on any other screen, that screen.
TEST(GroupMembership, TheGroupsPageReadsItsLead)
{
    const QUuid g = QUuid::createUuid();
    const auto led = [&](const char *name) -> ScreenWall { return test::makeScreen(4, 2).named(name).inGroup(g); };
    const ScreenWall projector = test::makeScreen(ProductType::projector, 2, 1).named("P").inGroup(g);
    // Four columns and no rows: the screen belongs to the group but has no panels.
    const ScreenWall emptied = test::makeScreen(4, 0).named("E").inGroup(g);
    const ScreenWall a = led("A"), b = led("B");
    const ScreenWall lone = test::makeScreen(3, 3).named("lone");

    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        QString lead; // the member the page reads
    };
    // The choice falls back in steps: first a member that drives panels, then one that has panels,
    // then simply the first member. In the second case P and E are passed over, and B wins over A
    // because it stands earlier in the list.
    const Case cases[] = {
        {"LED first", {lone, a, projector, b}, "A"},
        {"projector first", {projector, emptied, b, a, lone}, "B"},
        {"emptied first", {lone, emptied, a, projector}, "A"},
        {"no member drives panels: the first with panels", {emptied, projector}, "P"},
        {"no member has panels: the first", {emptied, test::makeScreen(0, 0).named("Z").inGroup(g)}, "E"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenWall *lead = groupPageLead(g, c.walls);
        ASSERT_TRUE(lead);
        EXPECT_EQ(lead->name, c.lead);
        // The first member in list order, whose row opens the group. The isNull check keeps later
        // members from replacing it.
        QUuid first;
        for (const ScreenWall &w : c.walls) {
            if (w.processorGroupID == g && first.isNull())
                first = w.id;
        }
        for (const ScreenWall &w : c.walls) {
            SCOPED_TRACE(w.name.toStdString());
            const bool isLead = w.id == lead->id;
            EXPECT_EQ(isInProcessorGroup(w.id, c.walls), isLead);
            EXPECT_EQ(editorGroupRole(w.id, c.walls), !w.processorGroupID ? EditorGroupRole::single
                                                     : isLead           ? EditorGroupRole::groupLead
                                                                        : EditorGroupRole::groupMember);
            // Opening the first member is the one case that leads to another screen. With the
            // projector first, opening P shows B, while opening E or A shows that screen itself.
            EXPECT_EQ(editorPageWallID(w.id, c.walls), w.id == first ? lead->id : w.id);
        }
    }
    // The group id is unknown to the list, so there is no lead and the result is null; callers
    // have to check for it.
    EXPECT_EQ(groupPageLead(QUuid::createUuid(), {a, b}), nullptr);
}

TEST(GroupMembership, AScreenIsRoutedAloneOrWithItsWholeGroupInListOrder)
{
    const QUuid g1 = QUuid::createUuid();
    const QUuid g2 = QUuid::createUuid();
    const std::vector<ScreenWall> walls = {member(g1), member(std::nullopt), member(g2), member(g1)};

    // Asked for the last wall, the result still starts with walls[0], as list order counts and not
    // the screen that was asked for.
    const std::vector<const ScreenWall *> together = wallsGroupedWith(walls, walls[3]);
    ASSERT_EQ(together.size(), 2u);
    EXPECT_EQ(together[0], &walls[0]); // pointers into the list, not copies
    EXPECT_EQ(together[1], &walls[3]);
    // This wall is not in the list at all. The result points at the argument itself, so the
    // argument has to outlive the result.
    const ScreenWall outside = member(std::nullopt);
    EXPECT_EQ(wallsGroupedWith(walls, outside), std::vector<const ScreenWall *>{&outside});

    // Unlike wallsGroupedWith, this returns copies, so they are compared by id and not by address.
    const std::vector<ScreenWall> copies = wallsInGroup(walls, g1);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].id, walls[0].id);
    EXPECT_EQ(copies[1].id, walls[3].id);
    EXPECT_TRUE(wallsInGroup(walls, QUuid::createUuid()).empty());
}

TEST(GroupMembership, SectionsGatherEachSubgroupAtItsFirstMember)
{
    const QUuid g = QUuid::createUuid();
    const QUuid s = QUuid::createUuid();
    const QUuid t = QUuid::createUuid();
    const ScreenWall a = member(g, s), b = member(g), c = member(g, s), d = member(g, t), e = member(g);
    const std::vector<ScreenWall> walls = {a, b, c, d, e};
    const QUuid unknown = QUuid::createUuid();

    const std::vector<GroupSection> sections = groupSections({a.id, b.id, c.id, unknown, d.id, e.id}, walls);
    // A section holds its id, its members and whether it is a subgroup. c joins a in the section
    // of s although b stands between them. b and e have no subgroup and form sections under their
    // own ids, an unknown id is kept the same way, and t stays a subgroup even with d as its one
    // member.
    const std::vector<GroupSection> expected = {
        {s, {a.id, c.id}, true},
        {b.id, {b.id}, false},
        {unknown, {unknown}, false},
        {t, {d.id}, true},
        {e.id, {e.id}, false},
    };
    EXPECT_EQ(sections, expected);
    // A member list that starts inside a subgroup, and members given in another order.
    EXPECT_EQ(groupSections({c.id, b.id, a.id}, walls),
              (std::vector<GroupSection>{{s, {c.id, a.id}, true}, {b.id, {b.id}, false}}));
    EXPECT_TRUE(groupSections({}, walls).empty());

    EXPECT_TRUE(isWallInSubgroup(a.id, s, walls));
    EXPECT_FALSE(isWallInSubgroup(b.id, s, walls));
    // No subgroup is a place of its own here: b matches it, and so does an id missing from the
    // list.
    EXPECT_TRUE(isWallInSubgroup(b.id, std::nullopt, walls));
    EXPECT_TRUE(isWallInSubgroup(unknown, std::nullopt, walls));
    EXPECT_FALSE(isWallInSubgroup(unknown, s, walls));
}

TEST(ScreenEditorForm, BlocksByProductGroupRoleExpertModeAndSize)
{
    using R = EditorGroupRole;
    using P = ProductType;
    struct Row
    {
        P product;
        R role;
        bool expert, sized;
        // group, dimensions, override, split, product, fixtures, signal, configuration
        EditorFormBlocks blocks;
    };
    // The first three rows show that the override card needs both expert mode and a size, while
    // the split block needs just the size. Fixtures depend on product and role: graphiteHalf has
    // them as a single screen but not as a group member, and absenPL25 lacks them even alone. A
    // group lead swaps the screen's own blocks for the group block and keeps signal and
    // configuration, except with projectors, which have neither in any role.
    const Row rows[] = {
        {P::graphite, R::single, false, true, {false, true, false, true, true, true, true, true}},
        {P::graphite, R::single, true, true, {false, true, true, true, true, true, true, true}},
        {P::graphite, R::single, true, false, {false, true, false, false, true, true, true, true}},
        {P::graphiteHalf, R::single, false, false, {false, true, false, false, true, true, true, true}},
        {P::graphiteHalf, R::groupMember, true, true, {false, true, true, true, true, false, true, true}},
        {P::absenPL25, R::single, true, true, {false, true, true, true, true, false, true, true}},
        {P::custom, R::single, false, true, {false, true, false, true, true, false, true, true}},
        {P::graphite, R::groupLead, true, true, {true, false, false, false, false, false, true, true}},
        {P::absenPL25, R::groupLead, false, false, {true, false, false, false, false, false, true, true}},
        {P::projector, R::single, true, true, {false, true, false, false, true, false, false, false}},
        {P::projector, R::groupMember, true, true, {false, true, false, false, true, false, false, false}},
        {P::projector, R::groupLead, true, true, {true, false, false, false, false, false, false, false}},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(editorFormBlocks(row.product, row.role, row.expert, row.sized, true), row.blocks)
            << storedText(row.product).toStdString() << " role " << int(row.role) << " expert " << row.expert
            << " sized " << row.sized;
    }
    // Without a valid section count the split block stays away; nothing else changes.
    EditorFormBlocks noSplit = rows[1].blocks;
    // Row 1 has every block on except the group block, so another block vanishing along with the
    // split would show up here.
    noSplit.canvasSplitBlock = false;
    EXPECT_EQ(editorFormBlocks(P::graphite, R::single, true, true, false), noSplit);

    // A screen is sized only with both sides set.
    ScreenWall wall;
    // This overload reads product and size from the wall. Expert mode is on in both calls, so the
    // override card shows whether the wall counts as sized.
    wall.widthPanels = 4;
    EXPECT_FALSE(editorFormBlocks(wall, R::single, true, true).canvasOverrideCard);
    wall.heightRows = 2;
    EXPECT_TRUE(editorFormBlocks(wall, R::single, true, true).canvasOverrideCard);
}

TEST(ScreenEditorForm, TourScrollTargets)
{
    struct Row { std::optional<QString> target; std::optional<QString> anchor; };
    // Brightness and the editor header share the anchor at the top of the panel, while dimensions
    // and colour scroll to themselves. A target without a place in the form, such as the export
    // summary, gives no anchor, the same as no target.
    const Row rows[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("tour-summary-export"), std::nullopt},
        {QStringLiteral("tour-brightness"), QStringLiteral("tour-panel-top")},
        {QStringLiteral("tour-editor-header"), QStringLiteral("tour-panel-top")},
        {QStringLiteral("tour-dimensions"), QStringLiteral("tour-dimensions")},
        {QStringLiteral("tour-color"), QStringLiteral("tour-color")},
    };
    for (const Row &row : rows)
        EXPECT_EQ(formScrollAnchor(row.target), row.anchor) << row.target.value_or(QString()).toStdString();
}

// The half rows a product lacks are the store's to clear (every write of a product clears them);
// the form's own step after a change of product is the pruning of tiles.
TEST(ScreenEditorForm, ProductChangePrunesTilesOneHalfRowForbids)
{
    struct Row
    {
        ProductType newProduct;
        int64_t rows;
        size_t commits;
        std::set<CornerPosition> cornersAfter;
    };
    // The product change by itself prunes nothing; with three rows there is no edit even for
    // graphiteHalf. With one row tl and bl compete for the same left side, and one commit removes
    // bl.
    const Row rows[] = {
        {ProductType::absenPL25, 3, 0, {CornerPosition::tl, CornerPosition::bl}},
        {ProductType::roeCarbon5, 3, 0, {CornerPosition::tl, CornerPosition::bl}},
        {ProductType::graphiteHalf, 3, 0, {CornerPosition::tl, CornerPosition::bl}},
        {ProductType::graphiteHalf, 1, 1, {CornerPosition::tl}}, // one half-height row: the top wins
    };
    for (const Row &row : rows) {
        ScreenWall wall;
        wall.heightRows = row.rows;
        wall.cornerTiles = {CornerPosition::tl, CornerPosition::bl};
        // The new product is set before the edits are asked for, because productChangeEdits gets
        // only the wall and must find the product there.
        wall.product = row.newProduct;
        const std::vector<WallEdit> edits = productChangeEdits(wall);
        const ScreenWall after = applied(wall, edits);
        const std::string what = storedText(row.newProduct).toStdString();
        EXPECT_EQ(edits.size(), row.commits) << what;
        EXPECT_EQ(after.cornerTiles, row.cornersAfter) << what;
    }
    // Collected in enum order, so the comparison checks the order as well as the set. A new
    // product that keeps half rows has to be added to the expected list at its place in the enum.
    QStringList keeping;
    for (const ProductType p : allCases<ProductType>()) {
        if (productKeepsHalfRows(p))
            keeping << storedText(p);
    }
    EXPECT_EQ(keeping, (QStringList{"ROE Graphite", "ROE Carbon 3", "ROE Carbon 5", "ROE Carbon 8",
                                    "ROE Vanish V8S MKII (White LED)", "Lightking RD2.8 (500×1000)",
                                    "Lightking RD3.9 (500×1000)", "Lightking RD(O)3 (500×1000)",
                                    "Lightking RD(O)4 (500×1000)"}));
}

TEST(SpecialFixturePruning, TopCornersWinOnOneRow)
{
    using C = CornerPosition;
    using T = TrianglePosition;
    using B = BigTrianglePosition;
    struct Row
    {
        const char *what;
        int64_t rows;
        std::set<C> corners;
        std::set<T> triangles;
        std::set<B> bigTriangles;
        bool pruned;
        std::set<C> cornersAfter;
        std::set<T> trianglesAfter;
        std::set<B> bigAfter;
    };
    // On one row a top tile of any kind removes the bottom tiles of all three kinds on its own
    // side: triangle tr takes both the corner br and the big triangle br. Without a top tile the
    // bottom ones stay, even when they are of different kinds.
    const Row rows[] = {
        {"two rows are left alone", 2, {C::tl, C::bl}, {}, {}, false, {C::tl, C::bl}, {}, {}},
        {"triangle tr clears corner br", 1, {C::br}, {T::tr}, {B::br}, true, {}, {T::tr}, {}},
        {"big triangle tl clears every bl", 1, {C::bl}, {T::bl}, {B::tl}, true, {}, {}, {B::tl}},
        {"bottom only stays", 1, {C::bl}, {T::br}, {}, false, {C::bl}, {T::br}, {}},
        {"left and right untouched", 1, {C::tl, C::tr}, {}, {}, false, {C::tl, C::tr}, {}, {}},
    };
    for (const Row &row : rows) {
        ScreenWall before;
        before.heightRows = row.rows;
        before.cornerTiles = row.corners;
        before.triangleTiles = row.triangles;
        before.bigTriangleTiles = row.bigTriangles;
        // The check below changes the wall it is given, so the starting state is kept in before
        // for the half row cases.
        ScreenWall wall = before;
        // The call prunes in place and returns whether it removed anything, not whether the
        // positions were fine to begin with.
        EXPECT_EQ(specialFixturePositionsAllowed(wall), row.pruned) << row.what;
        EXPECT_EQ(wall.cornerTiles, row.cornersAfter) << row.what;
        EXPECT_EQ(wall.triangleTiles, row.trianglesAfter) << row.what;
        EXPECT_EQ(wall.bigTriangleTiles, row.bigAfter) << row.what;

        // A half row switched on prunes the same way, in one commit or none; switched off it
        // changes nothing.
        EXPECT_EQ(halfRowChangeEdits(before, true).size(), row.pruned ? 1u : 0u) << row.what;
        EXPECT_TRUE(applied(before, halfRowChangeEdits(before, true)) == wall) << row.what;
        EXPECT_TRUE(halfRowChangeEdits(before, false).empty()) << row.what;
    }

    // The direct form takes one position and clears it in all three kinds of tile. The triangle at
    // tl stays, as other positions are not touched, and the height plays no part.
    ScreenWall wall;
    wall.cornerTiles = {C::tr};
    wall.triangleTiles = {T::tr, T::tl};
    wall.bigTriangleTiles = {B::tr};
    EXPECT_TRUE(pruneSpecialFixtures(wall, C::tr));
    EXPECT_TRUE(wall.cornerTiles.empty());
    EXPECT_EQ(wall.triangleTiles, std::set<T>{T::tl});
    EXPECT_TRUE(wall.bigTriangleTiles.empty());
    // No tile sits at br, so nothing is removed and the result is false.
    EXPECT_FALSE(pruneSpecialFixtures(wall, C::br));
}
