// A group member in row sections under a manual window reads the window over its sections' stack,
// as the same screen alone does: it drives the panels the screen alone drives, its group's canvas
// places those panels and no other, and its room there is its window. A canvas is as tall as the
// sections that hold panels.

#include "support/StoreWalls.h"
#include "support/GeneratedGroup.h"
#include "support/GeneratedSettings.h"
#include "support/OpenedReproShow.h"
#include "support/RouteHoldsItsPanels.h"
#include "support/ScreenOutOfGroup.h"
#include "support/SeededGenerator.h"

#include "model/CanvasLayout.h"
#include "model/PanelCoord.h"
#include "model/PanelGrid.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vm {
namespace {

// The cells of `wall` its group's stored route chains, as (column, row).
std::set<std::pair<int64_t, int64_t>> chainedCells(GroupMembers members, const ScreenWall &wall)
{
    std::set<std::pair<int64_t, int64_t>> cells;
    const ScreenWall &first = *members.front();
    if (!first.signalWiring)
        return cells;
    for (const SignalPortAssignment &a : first.signalWiring->assignments) {
        for (const PanelCoord &panel : a.panelChain) {
            if (panel.wallID == wall.id)
                cells.emplace(panel.col, panel.row);
        }
    }
    return cells;
}

// Each part of the member the group's canvas places: "name (x,y) w×h" of its panels.
std::vector<std::string> placesOf(GroupMembers members, const ScreenWall &wall)
{
    std::vector<std::string> places;
    for (const GroupMemberPlace &place : groupCanvasLayout(members).places) {
        if (place.member != &wall)
            continue;
        const PixelRect &r = place.rect;
        places.push_back((wall.name + place.nameSuffix()).toStdString() + " (" + std::to_string(r.x) + ","
                         + std::to_string(r.y) + ") " + std::to_string(r.width) + "x" + std::to_string(r.height));
    }
    return places;
}

class MemberSectionsWindow : public test::OpenedReproShow<>
{
protected:
    // Q1 alone, routed: the cells it drives.
    std::set<std::pair<int64_t, int64_t>> aloneCells()
    {
        open(QStringLiteral("sections-window-q1-bo2-10x2-alone-mctrl4k-drives-16.ledproject"));
        routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
        const ScreenWall *q1 = test::wallNamed(store, QStringLiteral("Q1"));
        const ScreenWall *const alone[] = {q1};
        return chainedCells(alone, *q1);
    }
};

TEST_F(MemberSectionsWindow, MemberDrivesThePanelsItDrivesAloneAndTheCanvasPlacesThem)
{
    const std::set<std::pair<int64_t, int64_t>> alone = aloneCells();
    // Stack columns 0-3 of both sections: physical columns 0-3 and 5-8, both rows.
    std::set<std::pair<int64_t, int64_t>> expected;
    for (const int64_t c : {0, 1, 2, 3, 5, 6, 7, 8}) {
        expected.emplace(c, 0);
        expected.emplace(c, 1);
    }
    EXPECT_EQ(alone, expected);
    checkOpenedRoutedAndReopened(QStringLiteral("sections-window-member-q1-bo2-10x2-in-group-mctrl4k-drives-8-of-16.ledproject"),
                                 [&](const char *step) {
                                     SCOPED_TRACE(step);
                                     const ScreenWall *q1 = test::wallNamed(store, QStringLiteral("Q1"));
                                     ASSERT_NE(q1, nullptr);
                                     const std::vector<const ScreenWall *> members = test::groupMembersOf(store, *q1);
                                     ASSERT_EQ(members.size(), 2u);
                                     EXPECT_EQ(routableRows(*q1).panels, 16);
                                     if (std::string(step) != "opened") {
                                         EXPECT_EQ(chainedCells(members, *q1), expected);
                                     }
                                     EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
                                     test::expectRouteHoldsEachPanelOnce(members, unitPlan(members).mainUnits);
                                     // Section 2 holds the four columns the window shows of it;
                                     // Q1's room is its window, 700 wide, Q2 beside it at 880.
                                     EXPECT_EQ(placesOf(members, *q1),
                                               (std::vector<std::string>{"Q1 Section 1 (0,0) 704x352",
                                                                         "Q1 Section 2 (0,352) 704x352"}));
                                     EXPECT_EQ(canvasWidth(members), 1584);
                                     EXPECT_EQ(canvasHeight(members), 704);
                                 });
}

TEST_F(MemberSectionsWindow, GraphiteSectionsUnderAWindowInTheirGroupDriveEveryShownPanel)
{
    // L: Graphite 6 x 3 in 2 sections of 3 columns under a window 400 wide, beside O (RD3.9 3 x 4)
    // on M2B: the window shows stack columns 0-2 of both sections, all 18 panels.
    checkOpenedRoutedAndReopened(QStringLiteral("l3-sections-window-graphite-6x3-m2b-in-group-take-out.ledproject"),
                                 [&](const char *step) {
                                     SCOPED_TRACE(step);
                                     const ScreenWall *l = test::wallNamed(store, QStringLiteral("L"));
                                     ASSERT_NE(l, nullptr);
                                     const std::vector<const ScreenWall *> members = test::groupMembersOf(store, *l);
                                     EXPECT_EQ(routableRows(*l).panels, 18);
                                     EXPECT_EQ(unitPlan(members).mainUnits, 3);
                                     EXPECT_EQ(plannedSignalPorts(members), 8.0);
                                     if (std::string(step) != "opened") {
                                         EXPECT_EQ(chainedCells(members, *l).size(), 18u);
                                         EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
                                     }
                                 });
}

TEST_F(MemberSectionsWindow, EmptySectionsStackNothing)
{
    // G461487M2: Graphite 6 x 6 in "4" sections of 2 columns cuts 3 sections; its last panel ends
    // at 3 × 2,304 + 2 × 17 = 6,946.
    open(QStringLiteral("l2-group-sectioned-members-mctrl660-unit5-file-768x2304-over-raster-1152.ledproject"));
    const ScreenWall *m2 = test::wallNamed(store, QStringLiteral("G461487M2"));
    ASSERT_NE(m2, nullptr);
    const std::vector<const ScreenWall *> members = test::groupMembersOf(store, *m2);
    EXPECT_EQ(canvasHeight(members), 6946);
    EXPECT_EQ(groupCanvasLayout(members).height, 6946);
    ScreenWall alone = *m2;
    alone.processorGroupID.reset();
    EXPECT_EQ(canvasWidth(alone), 384);
    EXPECT_EQ(canvasHeight(alone), 6946);
}

// The member's cells its group's canvas places: each place's columns, the rows its window shows
// of each.
std::set<std::pair<int64_t, int64_t>> placedCells(GroupMembers members, const ScreenWall &wall)
{
    std::set<std::pair<int64_t, int64_t>> cells;
    for (const GroupMemberPlace &place : groupCanvasLayout(members).places) {
        if (place.member != &wall)
            continue;
        for (int64_t c = place.firstColumn; c < place.firstColumn + place.columns; ++c) {
            if (!columnInCanvasWindow(wall, c))
                continue;
            const DisplayRowRange rows = canvasWindowDisplayRows(wall, c);
            for (int64_t r = rows.first; r < rows.end; ++r)
                cells.emplace(c, r);
        }
    }
    return cells;
}

std::set<std::pair<int64_t, int64_t>> cellsOf(const std::vector<PanelCoord> &panels)
{
    std::set<std::pair<int64_t, int64_t>> cells;
    for (const PanelCoord &panel : panels)
        cells.emplace(panel.col, panel.row);
    return cells;
}

class GeneratedMemberSectionsWindow : public ::testing::TestWithParam<uint64_t>
{};

// Groups of two or three (plain, mirrored or one picture) with one member or two in row sections
// under a window, first or not: each such member drives in its group the panels the same screen
// drives alone under the same window, every one of them on a port, and the group's canvas places
// exactly those panels, each part within the member's room.
TEST_P(GeneratedMemberSectionsWindow, MemberDrivesWhatItDrivesAloneAndTheCanvasPlacesIt)
{
    test::SeededGenerator gen(GetParam());
    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.newProject();
    const ProcessorType processors[] = {ProcessorType::bromptonM2B, ProcessorType::bromptonS8, ProcessorType::novaVX1000,
                                        ProcessorType::novaMCTRL4K, ProcessorType::colorlightX16};
    const ProcessorType processor = processors[gen.between(0, 4)];
    const int64_t count = gen.between(2, 3);
    const int64_t sectioned = gen.between(0, count - 1);
    const bool second = count == 3 && gen.chance(40);
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < count; ++i) {
        const QUuid id = i == 0 ? store.walls().front().id : store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.name = QStringLiteral("S%1").arg(i + 1);
            wall.processorType = processor;
            wall.product = gen.chance(25) ? ProductType::graphite : test::anyStockLedProduct(gen);
            wall.widthPanels = int(gen.between(2, 12));
            wall.heightRows = int(gen.between(1, 4));
        });
        ids.push_back(id);
    }
    ASSERT_TRUE(test::combineIntoGroup(store, ids, gen));
    for (int64_t i = 0; i < count; ++i) {
        if (i == sectioned || (second && i == (sectioned + 1) % count))
            store.updateWall(ids[size_t(i)], [&](ScreenWall &wall) { test::sectionsUnderWindow(gen, wall); });
    }
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    const std::vector<const ScreenWall *> members = addressesOf(store.walls());
    const ScreenWall &first = *members.front();
    test::expectRouteHoldsEachPanelOnce(members, unitPlan(members).mainUnits);
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members)) << unroutedPanelsText(int64_t(unwiredPanels(store.walls()).size())).toStdString();
    const GroupCanvasLayout layout = groupCanvasLayout(members);
    for (const ScreenWall *member : members) {

        if (member->canvasSplitRows < 2)
            continue;
        SCOPED_TRACE(member->name.toStdString());
        ScreenWall alone = test::screenOutOfGroup(*member);
        alone.processorType = first.processorType;
        const std::set<std::pair<int64_t, int64_t>> driven = cellsOf(routablePanels(*member));
        EXPECT_EQ(driven, cellsOf(routablePanels(alone)));
        EXPECT_EQ(chainedCells(members, *member), driven);
        EXPECT_EQ(placedCells(members, *member), driven);
        // Each part within its member's room on the canvas, which is its window.
        const PixelRect room = memberCanvasRect(*member);
        const PixelRect at{member->groupPanelCol, member->groupCanvasY != 0 ? member->groupCanvasY : member->groupPanelRow,
                           room.width, room.height};
        for (const GroupMemberPlace &place : layout.places) {
            if (place.member == member) {
                EXPECT_EQ(place.shown.intersected(at), place.shown);
                EXPECT_LE(place.shown.right(), layout.width);
                EXPECT_LE(place.shown.bottom(), layout.height);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedMemberSectionsWindow,
                         ::testing::ValuesIn(test::sweepSeeds(200, 7919)));

} // namespace
} // namespace vm
