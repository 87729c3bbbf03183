/*
 * Checks the geometry of the group layout canvas: how walls are cut into tiles, how wide a panel
 * is drawn, where members, labels and subgroup frames fall, and where processor zones and units
 * are parted. Most layout tests build a list of walls, wrap it in a Canvas that fills the layout
 * input, and compare the result with figures worked out by hand. Wall positions and sizes are in
 * pixels and results in points; the two are tied by one scale, the drawn panel width over the
 * reference panel's pixel width, 192 for Graphite. The input works on pointers to the walls, so
 * the list behind them has to stay alive and in place until the results are read.
 */
#include <gtest/gtest.h>

#include "grid/GridTestWalls.h"
#include "grid/GroupLayoutGeometry.h"
#include "model/PanelSpecs.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <limits>
#include <vector>

using namespace vm;
using namespace vm::test;

namespace {

const QUuid kGroup = QUuid::fromString(QStringLiteral("{6a1f0c2e-0000-4000-8000-000000000001}"));

// The position is in pixels although the fields are named for columns and rows: a wall to the
// right of ten Graphite panels goes to x = 10 × 192 = 1920.
ScreenWall at(ScreenWall wall, int64_t x, int64_t y)
{
    wall.groupPanelCol = x;
    wall.groupPanelRow = y;
    return wall;
}

// The pointers lead into the caller's vector, so it must outlive them and must not grow while they
// are in use.
std::vector<const ScreenWall *> refs(const std::vector<ScreenWall> &walls)
{
    std::vector<const ScreenWall *> result;
    for (const ScreenWall &wall : walls)
        result.push_back(&wall);
    return result;
}

// The members and the store's list are the same walls unless a test says otherwise.
struct Canvas
{
    std::vector<ScreenWall> walls;
    std::vector<const ScreenWall *> members;
    GroupLayoutInput input;

    // The walls are moved in before any pointer is taken, so the pointers lead to this object's
    // own list. Copying a Canvas would leave the copy's pointers on the walls of the original.
    Canvas(std::vector<ScreenWall> w, double width, double height, double zoom = 1) : walls(std::move(w))
    {
        members = refs(walls);
        input.walls = members;
        input.storeWalls = walls;
        input.containerWidth = width;
        input.containerHeight = height;
        input.zoomLevel = zoom;
    }
};

// Two Graphite walls (192 × 384 px panels) side by side: 1920 × 1152 and 3840 × 1152 pixels.
std::vector<ScreenWall> twoWalls(const std::function<void(ScreenWall &)> &leadEdit = {})
{
    // The lead's edit runs after its group is set, so an edit may also change the group. The
    // second wall starts at 1920, the first one's right edge, leaving no gap: 30 columns and 5760
    // pixels in all.
    return {gridWall(ProductType::graphite, 10, 3,
                     [&](ScreenWall &w) {
                         w.processorGroupID = kGroup;
                         if (leadEdit)
                             leadEdit(w);
                     }),
            at(gridWall(ProductType::graphite, 20, 3, [](ScreenWall &w) { w.processorGroupID = kGroup; }), 1920, 0)};
}

// The first of them alone, out of the group: a screen whose window frames its canvas.
std::vector<ScreenWall> loneWall(const std::function<void(ScreenWall &)> &edit)
{
    // The group is cleared after the edit has run, so the wall ends up alone whatever the edit
    // did.
    ScreenWall wall = twoWalls(edit).front();
    wall.processorGroupID.reset();
    return {wall};
}

// A wall becomes several tiles in one of two ways: cut at a column into two parts, or cut into
// sections stacked down the canvas. A column cut counts only strictly inside the wall, and then it
// beats the sections.
TEST(GroupLayoutTiles, SplitsRowSectionsAndWholeWalls)
{
    struct Case
    {
        const char *name;
        ScreenWall wall;
        std::vector<int64_t> panels;
        std::vector<QPoint> places;
        std::vector<QString> labels;
    };
    // Each wall starts from the same name and the same place, (100, 50), and the case's edit runs
    // last so it can replace them. A y of 50 in the results therefore means the layout row was
    // used.
    const auto wall = [](int64_t columns, const std::function<void(ScreenWall &)> &edit) {
        return gridWall(ProductType::graphite, columns, 3, [&](ScreenWall &w) {
            w.name = QStringLiteral("Main");
            w.groupPanelCol = 100;
            w.groupPanelRow = 50;
            edit(w);
        });
    };
    // Sections take the columns divided by the section count, rounded up: 10 in 3 gives 4, 4 and
    // 2, while 9 in 4 gives three of 3 and leaves nothing for a fourth. Sections step down by the
    // wall's height plus the spacing, 1152 + 20 = 1172. With a column cut, the first part stands
    // at canvas y 0 and not at the layout row 50.
    const std::vector<Case> cases = {
        {"split column 5 of 12",
         wall(12, [](ScreenWall &w) { w.canvasSplitCol = 5, w.canvasSplitOffsetX = 3000, w.canvasSplitOffsetY = 7; }),
         {5, 7}, {{100, 0}, {3000, 7}}, {"Main", "Main Pt.2"}},
        {"split column 0 falls to two sections",
         wall(12, [](ScreenWall &w) { w.canvasSplitCol = 0, w.canvasSplitRows = 2; }),
         {6, 6}, {{100, 50}, {100, 50 + 1152}}, {"Main", "Main R2"}},
        {"split column at the width falls to sections",
         wall(11, [](ScreenWall &w) { w.canvasSplitCol = 11, w.canvasSplitRows = 2; }),
         {6, 5}, {{100, 50}, {100, 50 + 1152}}, {"Main", "Main R2"}},
        {"a split column wins over sections",
         wall(12, [](ScreenWall &w) { w.canvasSplitCol = 4, w.canvasSplitRows = 3; }),
         {4, 8}, {{100, 0}, {0, 0}}, {"Main", "Main Pt.2"}},
        {"10 in 3 sections with canvas y and spacing",
         wall(10, [](ScreenWall &w) { w.canvasSplitRows = 3, w.groupCanvasY = 400, w.canvasRowSpacingY = 20; }),
         {4, 4, 2}, {{100, 400}, {100, 400 + 1172}, {100, 400 + 2 * 1172}}, {"Main", "Main R2", "Main R3"}},
        {"9 in 4 sections stops at the empty fourth",
         wall(9, [](ScreenWall &w) { w.canvasSplitRows = 4; }),
         {3, 3, 3}, {{100, 50}, {100, 50 + 1152}, {100, 50 + 2304}}, {"Main", "Main R2", "Main R3"}},
        {"one tile at canvas y", wall(10, [](ScreenWall &w) { w.groupCanvasY = 900; }), {10}, {{100, 900}}, {"Main"}},
        {"one tile at the layout row", wall(10, [](ScreenWall &) {}), {10}, {{100, 50}}, {"Main"}},
        {"unnamed takes the product", wall(10, [](ScreenWall &w) { w.name.clear(); }), {10}, {{100, 50}},
         {productShortLabel(wall(10, [](ScreenWall &) {}))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The wall without columns in front must give no tile, and the tiles of the second must
        // still point to their own wall.
        const std::vector<ScreenWall> walls = {gridWall(ProductType::graphite, 0, 3), c.wall};
        const std::vector<const ScreenWall *> members = refs(walls);
        const std::vector<CanvasTile> tiles = canvasTiles(members);
        ASSERT_EQ(tiles.size(), c.panels.size());
        for (size_t i = 0; i < tiles.size(); ++i) {
            // displayPanels counts the columns of the tile, not its panels: the walls are three
            // rows high and the expected values add up to their widths.
            EXPECT_EQ(tiles[i].displayPanels, c.panels[i]);
            EXPECT_EQ(QPoint(int(tiles[i].canvasX), int(tiles[i].canvasY)), c.places[i]);
            EXPECT_EQ(tiles[i].label, c.labels[i]);
            // The flag marks every tile after the first, row sections as well as the second part
            // of a column cut.
            EXPECT_EQ(tiles[i].isPart2, i > 0);
            EXPECT_EQ(tiles[i].sourceWall, &walls[1]);
        }
    }
}

// Tile ids are derived from the wall's id, so they stay the same from one layout to the next. The
// column cut flips the whole first byte, 0xa5 to 0x5a, and section n flips it by n + 1. That
// number is kept to one byte, so for section 255 the 256 becomes 0.
TEST(GroupLayoutTiles, DerivedIdsChangeOnlyTheFirstByte)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{a5000000-1111-4222-8333-444455556666}"));
    const QByteArray wall = id.toRfc4122();
    const struct
    {
        QUuid derived;
        uint8_t first;
    } cases[] = {
        {splitPartTileID(id), 0x5a},
        {rowSectionTileID(id, 1), 0xa5 ^ 2},
        {rowSectionTileID(id, 2), 0xa5 ^ 3},
        {rowSectionTileID(id, 255), 0xa5 ^ 0},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = c.derived.toRfc4122();
        // QByteArray holds plain char, which may be signed. Without the cast a byte such as 0xa7
        // could be compared as a negative number.
        EXPECT_EQ(uint8_t(bytes[0]), c.first);
        EXPECT_EQ(bytes.mid(1), wall.mid(1));
    }

    const std::vector<ScreenWall> walls = {gridWall(ProductType::graphite, 9, 2, [&](ScreenWall &w) {
        w.id = id;
        w.canvasSplitRows = 3;
    })};
    const std::vector<CanvasTile> tiles = canvasTiles(refs(walls));
    ASSERT_EQ(tiles.size(), 3u);
    // Sections count from 0 and the first keeps the wall's own id, so code that looks up the wall
    // by id still finds its first tile.
    EXPECT_EQ(tiles[0].id, id);
    EXPECT_EQ(tiles[1].id, rowSectionTileID(id, 1));
    EXPECT_EQ(tiles[2].id, rowSectionTileID(id, 2));
}

// Having a split value is enough, even one that cuts nothing: column 0 switches the mode on
// although the tiles then ignore it. One row section is the same as none. Without the switch no
// split matters.
TEST(GroupLayoutTiles, RemapModeNeedsTheSwitchAndASplit)
{
    const struct
    {
        std::function<void(ScreenWall &)> edit;
        bool show;
        bool active;
    } cases[] = {
        {[](ScreenWall &w) { w.groupCanvasY = 10; }, true, true},
        {[](ScreenWall &w) { w.canvasSplitCol = 0; }, true, true},
        {[](ScreenWall &w) { w.canvasSplitRows = 2; }, true, true},
        {[](ScreenWall &w) { w.canvasSplitRows = 1; }, true, false},
        {[](ScreenWall &w) { w.canvasSplitCol = 5, w.canvasSplitRows = 3, w.groupCanvasY = 10; }, false, false},
    };
    for (const auto &c : cases) {
        // The edit is on the second wall, so any member can bring the mode on, not just the lead.
        const std::vector<ScreenWall> walls = {gridWall(ProductType::graphite, 10, 2), gridWall(ProductType::graphite, 10, 2, c.edit)};
        EXPECT_EQ(isCanvasRemapActive(refs(walls), c.show), c.active);
    }
}

// The width is the smaller of two fits. Two walls are 30 columns wide and 1152 / 192 = 6 panel
// widths high, so 600 × 400 gives min(20, 66.7) = 20 and 6000 × 180 gives min(200, 30) = 30. Zoom
// multiplies that. The frame is at least 240 high even where the content is lower.
TEST(GroupLayoutScale, PanelWidthContentAndFrame)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        double width;
        double height;
        double zoom;
        double pw;
        QSizeF content;
        QSizeF frame;
    };
    // The returned edit runs after this call has ended, so it holds the two sizes by value.
    const auto manual = [](std::optional<int64_t> width, std::optional<int64_t> height) {
        return [=](ScreenWall &w) {
            w.manualCanvasWidth = width;
            w.manualCanvasHeight = height;
        };
    };
    // A manual width is fitted by width alone: (3600 + 240) / 192 = 20 panels in 960 points give
    // 48. With no container height, zoom is ignored and the columns are rounded up: 2020 / 192 =
    // 10.5 counts as 11, so 550 points give 50, the content is about 526 wide and the frame keeps
    // the full 550. Widths that come out too small or not a number end at 2.
    const std::vector<Case> cases = {
        {"fitted to width", twoWalls(), 600, 400, 1, 20, {600, 120}, {600, 240}},
        {"zoom doubles", twoWalls(), 600, 400, 2, 40, {1200, 240}, {1200, 240}},
        {"fitted to height", twoWalls(), 6000, 180, 1, 30, {900, 180}, {900, 240}},
        {"manual width ignores zoom and height", loneWall(manual(3840, std::nullopt)), 960, 50, 2, 48, {960, 288},
         {960, 288}},
        {"manual width with offset", loneWall([](ScreenWall &w) { w.manualCanvasWidth = 3600, w.manualCanvasOffsetX = 240; }),
         960, 400, 1, 48, {960, 288}, {960, 288}},
        {"manual height sets the content height", loneWall(manual(std::nullopt, 2160)), 600, 400, 1, 60, {600, 675},
         {600, 675}},
        // A member's window is its own: the group's canvas is fitted as its members stand.
        {"a member's window frames no group", twoWalls(manual(3840, 2160)), 600, 400, 1, 20, {600, 120}, {600, 240}},
        {"width only", twoWalls(), 600, 0, 3, 20, {600, 120}, {600, 240}},
        {"width only rounds the panels up", {at(gridWall(ProductType::graphite, 10, 3), 100, 0)}, 550, -1, 1, 50,
         {(100 + 1920) * 50 / 192.0, 1152 * 50 / 192.0}, {550, 300}},
        {"width only keeps the frame wide", {gridWall(ProductType::graphite, 2, 1)}, 600, 0, 1, 300, {600, 600},
         {600, 600}},
        {"lower bound 2", twoWalls(), 10, 400, 1, 2, {60, 12}, {60, 240}},
        {"not a number becomes 2", twoWalls(), nan, 400, 1, 2, {60, 12}, {60, 240}},
        {"an offset cancelling the manual width gives 2",
         loneWall([](ScreenWall &w) { w.manualCanvasWidth = 3840, w.manualCanvasOffsetX = -3840; }), 960, 400, 1, 2,
         {1, 12}, {1, 240}},
        {"no walls with panels", {gridWall(ProductType::graphite, 0, 3), gridWall(ProductType::graphite, 4, 0)}, 600,
         400, 1, 20, {20, 20}, {20, 240}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(c.walls, c.width, c.height, c.zoom);
        const double pw = fittedPanelWidth(canvas.input);
        EXPECT_NEAR(pw, c.pw, 1e-9);
        EXPECT_NEAR(contentWidth(canvas.input, pw), c.content.width(), 1e-9);
        EXPECT_NEAR(contentHeight(canvas.input, pw), c.content.height(), 1e-9);
        const QSizeF frame = canvasFrameSize(canvas.input, pw);
        EXPECT_NEAR(frame.width(), c.frame.width(), 1e-9);
        EXPECT_NEAR(frame.height(), c.frame.height(), 1e-9);
    }
}

// One panel width serves as the yardstick for walls of mixed products. The custom wall in front
// has no columns and is passed over, so the Graphite 192 counts and the 500 after it does not.
// Without panels the answer is 1, which can still be divided by.
TEST(GroupLayoutScale, ReferenceWidthComesFromTheFirstWallWithPanels)
{
    const std::vector<ScreenWall> walls = {makeScreen(0, 2).withCustomPanels(100, 100),
                                           gridWall(ProductType::graphite, 4, 2),
                                           makeScreen(3, 2).withCustomPanels(500, 100)};
    EXPECT_EQ(referencePanelPixelWidth(refs(walls)), 192);
    // The temporary list made here lives until the end of this statement, long enough for the
    // pointers. Storing the result of refs on such a list would leave them dangling.
    EXPECT_EQ(referencePanelPixelWidth(refs({walls[0]})), 1);
    EXPECT_EQ(referencePanelPixelWidth({}), 1);
}

TEST(GroupLayoutScale, LockedWidthHoldsAndTheFloorLiftsWidthOnlyFitting)
{
    Canvas canvas(twoWalls(), 600, 0);
    // Fitting by width alone would give 600 / 30 = 20 points, and the floor lifts that to 35.
    canvas.input.panelWFloor = 35;
    EXPECT_DOUBLE_EQ(fittedPanelWidth(canvas.input), 35);
    // The floor of 35 is still set, so this also shows that a locked width is taken as it is and
    // not raised.
    canvas.input.lockedPW = 12.5;
    EXPECT_DOUBLE_EQ(panelWidthForPass(canvas.input), 12.5);
    EXPECT_DOUBLE_EQ(groupLayout(canvas.input).pw, 12.5);
}

// A member's window, the first's too, is the member's own: it never frames the group's canvas.
// A lone screen's window frames its own.
TEST(GroupLayoutFrame, OnlyALoneScreensWindowFramesTheCanvas)
{
    std::vector<ScreenWall> group = twoWalls([](ScreenWall &w) { w.manualCanvasWidth = 3840; });
    EXPECT_EQ(canvasFrameWall(refs(group)), nullptr);
    // hasManualCanvasSize takes the null that a group yields and answers false, so the two calls
    // can be chained without a check between them.
    EXPECT_FALSE(hasManualCanvasSize(canvasFrameWall(refs(group))));

    // The same wall, window included, only out of its group: membership alone decides whether the
    // window frames the canvas.
    ScreenWall lone = group[0];
    lone.processorGroupID.reset();
    const std::vector<const ScreenWall *> alone = {&lone};
    EXPECT_EQ(canvasFrameWall(alone), &lone);
    EXPECT_TRUE(hasManualCanvasSize(canvasFrameWall(alone)));
    EXPECT_EQ(canvasFrameWall({}), nullptr);
}

// Each member covers exactly its pixel rectangle, also when its panels' millimetre shape
// differs from their pixel shape and beside a product of another panel size.
TEST(GroupLayoutMembers, CoverTheirPixelRectangles)
{
    // The walls differ in each way that could upset the scale: square pixels on a tall millimetre
    // panel, a smaller panel, and a half first row that makes three rows 1152 − 192 = 960 pixels
    // high. The third begins at 1920 + 6 × 100 = 2520, the second one's right edge.
    std::vector<ScreenWall> walls = {
        gridWall(ProductType::graphite, 10, 3, [](ScreenWall &w) { w.processorGroupID = kGroup; }),
        at(tallMillimetreCustomWall(6, 4), 1920, 384),
        at(makeScreen(5, 2).withCustomPanels(120, 60), 2520, 0),
        at(gridWall(ProductType::graphite, 4, 3, [](ScreenWall &w) { w.firstRowHalf = true; }), 0, 1500),
    };
    // Starts at 1 because the first wall was given its group in its own edit.
    for (size_t i = 1; i < walls.size(); ++i)
        walls[i].processorGroupID = kGroup;
    Canvas canvas(walls, 1000, 800);
    const GroupLayout layout = groupLayout(canvas.input);
    // Points per pixel. The first wall is Graphite, so its 192 is the reference for the others
    // too, whatever their own panel size.
    const double s = layout.pw / 192;
    ASSERT_EQ(layout.members.size(), 4u);
    for (size_t i = 0; i < walls.size(); ++i) {
        SCOPED_TRACE(i);
        const ScreenWall &w = walls[i];
        const QRectF expected(w.groupPanelCol * s, w.groupPanelRow * s, pixelWidth(w) * s, pixelHeight(w) * s);
        EXPECT_NEAR(layout.members[i].rect.left(), expected.left(), 1e-9);
        EXPECT_NEAR(layout.members[i].rect.top(), expected.top(), 1e-9);
        EXPECT_NEAR(layout.members[i].rect.width(), expected.width(), 1e-9);
        EXPECT_NEAR(layout.members[i].rect.height(), expected.height(), 1e-9);
        EXPECT_DOUBLE_EQ(layout.members[i].scale, s);
    }
    // The custom wall's 100-pixel panels are 100 pixels tall, not twice that by their millimetres.
    EXPECT_NEAR(layout.members[1].rect.height(), 400 * s, 1e-9);
    // The extents agree with the rectangles: the content reaches the lowest member's bottom.
    EXPECT_NEAR(layout.content.height(), (1500 + 1152 - 192) * s, 1e-9);
}

// A member under a window reaching left of and above its panels is drawn with its panels past
// those margins, where the group's canvas, its unit zones and every file put them; dragging it
// still moves its place by the drag.
TEST(GroupLayoutMembers, AWindowsMarginsBeforeThePanelsMoveThemOnTheCanvas)
{
    // The window begins 192 pixels left of and above the panels and is 2304 × 1536, so the 1920 ×
    // 1152 panels have a margin of 192 on all four sides.
    std::vector<ScreenWall> walls = twoWalls([](ScreenWall &w) {
        w.manualCanvasWidth = 2304;
        w.manualCanvasHeight = 1536;
        w.manualCanvasOffsetX = -192;
        w.manualCanvasOffsetY = -192;
    });
    // Placed at the end of the first wall's window, 2304, instead of its usual 1920, where the
    // shifted panels would overlap it: they now reach 192 + 1920 = 2112.
    walls[1].groupPanelCol = 2304;
    Canvas canvas(walls, 1000, 800);
    const GroupLayout layout = groupLayout(canvas.input);
    const double s = layout.pw / 192;
    ASSERT_EQ(layout.members.size(), 2u);
    EXPECT_NEAR(layout.members[0].rect.left(), 192 * s, 1e-9);
    EXPECT_NEAR(layout.members[0].rect.top(), 192 * s, 1e-9);
    EXPECT_NEAR(layout.members[0].rect.width(), 1920 * s, 1e-9);
    EXPECT_NEAR(layout.members[1].rect.left(), 2304 * s, 1e-9);
    EXPECT_NEAR(layout.members[1].rect.top(), 0, 1e-9);
    // The content reaches the lowest panels, the first member's, past its top margin.
    EXPECT_NEAR(layout.content.height(), (192 + 1152) * s, 1e-9);
    // In the canvas-remap view its tile stands there too.
    const std::vector<CanvasTile> tiles = canvasTiles(canvas.members);
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles.front().canvasX, 192);
    EXPECT_EQ(tiles.front().canvasY, 192);

    canvas.input.drag.draggingID = walls[0].id;
    canvas.input.drag.offset = QPointF(10, 20);
    const GroupLayout dragged = groupLayout(canvas.input);
    // Looked up by id because a dragged member is moved to the end of the list, so its index is no
    // longer that of its wall.
    const auto moved = std::find_if(dragged.members.begin(), dragged.members.end(),
                                    [&](const LayoutMember &m) { return m.id == walls[0].id; });
    ASSERT_NE(moved, dragged.members.end());
    EXPECT_NEAR(moved->rect.left(), 192 * s + 10, 1e-9);
    EXPECT_NEAR(moved->rect.top(), 192 * s + 20, 1e-9);
}

// A wall without panels keeps its entry in the members, so there are still five, but it gets no
// position label.
TEST(GroupLayoutMembers, EmptyWallsKeepAViewTitledOnlyWhenNamed)
{
    std::vector<ScreenWall> walls = twoWalls();
    walls.push_back(gridWall(ProductType::graphite, 0, 2));
    walls.push_back(gridWall(ProductType::graphite, 0, 0, [](ScreenWall &w) { w.name = QStringLiteral("Spare"); }));
    walls.push_back(gridWall(ProductType::graphite, 3, 0));
    Canvas canvas(walls, 600, 400);
    canvas.input.options.showCoords = true;
    const GroupLayout layout = groupLayout(canvas.input);
    ASSERT_EQ(layout.members.size(), 5u);
    EXPECT_TRUE(layout.members[2].rect.isEmpty());
    EXPECT_EQ(layout.members[2].title, QString());
    EXPECT_EQ(layout.members[3].title, QStringLiteral("Spare"));
    // Unnamed, yet titled by its product: it has three columns and no rows, while the unnamed wall
    // without columns above has no title.
    EXPECT_EQ(layout.members[4].title, productShortLabel(walls[4]));
    EXPECT_EQ(layout.coordinates.size(), 2u);
}

TEST(GroupLayoutMembers, DragMovesTheWallAndItsSubgroupAndDrawsItLast)
{
    const QUuid subgroup = QUuid::createUuid();
    std::vector<ScreenWall> walls = twoWalls();
    walls[0].subgroupID = subgroup;
    walls[1].subgroupID = subgroup;
    walls.push_back(at(gridWall(ProductType::graphite, 5, 3), 5760, 0));
    Canvas canvas(walls, 600, 400);
    canvas.input.options.showCoords = true;
    // The offset is in points and belongs to the drag alone; the walls' stored positions stay as
    // they are until it ends.
    canvas.input.drag = {QPointF(30, 10), walls[0].id, subgroup};
    const GroupLayout layout = groupLayout(canvas.input);
    ASSERT_EQ(layout.members.size(), 3u);
    // Last in the list means drawn on top, so the wall under the pointer is not hidden by those it
    // passes over. The other two keep their order in front of it.
    EXPECT_EQ(layout.members.back().id, walls[0].id);
    EXPECT_TRUE(layout.members.back().isDragged);
    EXPECT_EQ(layout.members.back().rect.topLeft(), QPointF(30, 10));
    // The other subgroup member is shifted by the same offset, while the third wall, outside the
    // subgroup, stays at its stored place.
    EXPECT_EQ(layout.members[0].rect.topLeft(), displayOrigin(walls[1], layout.pw, 192, {}) + QPointF(30, 10));
    EXPECT_EQ(layout.members[1].rect.topLeft(), displayOrigin(walls[2], layout.pw, 192, {}));
    // The position label moves along but shows the stored position.
    EXPECT_EQ(layout.coordinates[0].text, QStringLiteral("(0, 0)"));
    // The label sits 4 points in from the wall's moved corner, (30, 10). Labels keep the order of
    // the walls, so index 0 is the dragged wall here although it is last among the members.
    EXPECT_EQ(layout.coordinates[0].at, QPointF(34, 14));
    // The frame follows the subgroup.
    ASSERT_EQ(layout.subgroupFrames.size(), 1u);
    EXPECT_EQ(layout.subgroupFrames[0].box.topLeft(), QPointF(30, 10));
    // Hits are tested against the moved rectangles: the dragged wall now begins at (30, 10). The
    // second point lies on the third wall, which did not move, and the last one below them all.
    EXPECT_EQ(draggableMemberAt(layout, QPointF(35, 15)), walls[0].id);
    EXPECT_EQ(draggableMemberAt(layout, QPointF(590, 5)), walls[2].id);
    EXPECT_EQ(draggableMemberAt(layout, QPointF(5, 200)), std::nullopt);
}

// A frame needs two members with panels. The empty wall at (9000, 9000) must not stretch the first
// subgroup's frame, and the empty partner of the lonely wall does not count towards a pair.
TEST(GroupLayoutMembers, SubgroupFramesSpanTheirMembersWithPanelsOnly)
{
    const QUuid subgroup = QUuid::createUuid();
    const QUuid lonely = QUuid::createUuid();
    std::vector<ScreenWall> walls = twoWalls();
    walls[1].subgroupID = subgroup;
    walls.push_back(at(gridWall(ProductType::graphite, 4, 2, [&](ScreenWall &w) { w.subgroupID = subgroup; }), 1920, 1152));
    walls.push_back(at(gridWall(ProductType::graphite, 0, 2, [&](ScreenWall &w) { w.subgroupID = subgroup; }), 9000, 9000));
    walls.push_back(at(gridWall(ProductType::graphite, 2, 2, [&](ScreenWall &w) { w.subgroupID = lonely; }), 0, 1152));
    walls.push_back(at(gridWall(ProductType::graphite, 0, 2, [&](ScreenWall &w) { w.subgroupID = lonely; }), 0, 0));
    Canvas canvas(walls, 600, 400);
    const GroupLayout layout = groupLayout(canvas.input);
    ASSERT_EQ(layout.subgroupFrames.size(), 1u);
    EXPECT_EQ(layout.subgroupFrames[0].subgroupID, subgroup);
    const double pw = layout.pw;
    // The left edge is 1920 / 192 = 10 panel widths in and the 20 columns give the width. The
    // height covers both walls, (1152 + 768) / 192 = 6 + 4 panel widths.
    EXPECT_EQ(layout.subgroupFrames[0].box, QRectF(10 * pw, 0, 20 * pw, (6 + 4) * pw));
}

TEST(GroupLayoutMembers, RemapModeDrawsTilesThatTakeNoDrag)
{
    std::vector<ScreenWall> walls = twoWalls();
    // Eight of the 20 columns stay at 1920 and the other 12 go to the offset (0, 1152), below the
    // first wall, so two walls make three members.
    walls[1].canvasSplitCol = 8;
    walls[1].canvasSplitOffsetX = 0;
    walls[1].canvasSplitOffsetY = 1152;
    Canvas canvas(walls, 600, 400);
    canvas.input.options.showCanvasRemap = true;
    const GroupLayout layout = groupLayout(canvas.input);
    ASSERT_TRUE(layout.remap);
    ASSERT_EQ(layout.members.size(), 3u);
    const double s = layout.pw / 192;
    EXPECT_EQ(layout.members[2].rect, QRectF(0, 1152 * s, 12 * 192 * s, 1152 * s));
    EXPECT_TRUE(layout.members[2].isPart2);
    EXPECT_EQ(layout.members[2].title, productShortLabel(walls[1]) + " Pt.2");
    // The point lies on the first wall, which is not split itself. In this mode even a whole wall
    // cannot be picked up.
    EXPECT_EQ(draggableMemberAt(layout, QPointF(5, 5)), std::nullopt);
    // Extents follow the tiles: 3840 wide (1920 + 8 panels), 2304 tall.
    EXPECT_NEAR(layout.content.width(), (1920 + 8 * 192) * s, 1e-9);
    EXPECT_NEAR(layout.content.height(), 2304 * s, 1e-9);
}

// ---- Processor zones ----------------------------------------------------------------------

// Two walls of Graphite panels (192 × 384 px) side by side on SX40s, 10 and 20 columns wide
// (5760 px, wider than one unit's 4096), `rows` tall, in the group mode given, routed from the
// top left.
std::vector<ScreenWall> wideGroup(int64_t rows, bool mirror, bool unified)
{
    std::vector<ScreenWall> walls = {gridWall(ProductType::graphite, 10, rows),
                                     at(gridWall(ProductType::graphite, 20, rows), 1920, 0)};
    // Both walls get the same modes and route, since these describe the group as a whole. With
    // both flags false the group is packed screen by screen.
    for (ScreenWall &wall : walls) {
        wall.processorGroupID = kGroup;
        wall.groupMirrorMode = mirror;
        wall.groupUnifiedMode = unified;
        wall.wiringRoutingMode = WiringRoutingMode::tlColMajor;
    }
    return walls;
}

// The zones of the walls' layout canvas drawn 600 points wide (the 5760 px of wideGroup).
std::optional<ZoneGrid> zoneGridOf(const std::vector<ScreenWall> &walls)
{
    Canvas canvas(walls, 600, 400);
    // The scale is handed in, not fitted: 600 / 5760 equals 20 points for a 192-pixel panel. The
    // grid is read after this Canvas is gone, so it must hold its own values.
    return processorZoneGrid(canvas.input, false, 600.0 / 5760);
}

TEST(GroupLayoutZones, AGroupDrivenAsOnePictureShowsItsBandsOfUnitsNotAFixedGrid)
{
    // 30 columns in two bands of 15: the second unit begins at 2880 px, inside the second wall,
    // where a grid of 4096-px cells would have cut at 4096.
    for (const bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "one picture");
        // Just one of the two modes is on in each pass, and both must give the same picture.
        const std::optional<ZoneGrid> grid = zoneGridOf(wideGroup(3, mirror, !mirror));
        ASSERT_TRUE(grid);
        // Dividers part zones and unit cuts part the units inside a zone. The whole group is one
        // zone here, so the only line is the cut between its two units.
        EXPECT_TRUE(grid->verticalDividers().empty());
        EXPECT_TRUE(grid->horizontalDividers().empty());
        const std::vector<ZoneGrid::Cut> cuts = grid->unitCuts();
        ASSERT_EQ(cuts.size(), 1u);
        EXPECT_NEAR(cuts[0].x, 2880.0 / 5760 * 600, 1e-9);
        // Down the whole canvas: 1152 px, 120 points.
        EXPECT_NEAR(cuts[0].top, 0, 1e-9);
        EXPECT_NEAR(cuts[0].bottom, 120, 1e-9);
        const std::vector<ZoneGrid::Label> labels = grid->labels();
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0].title, QStringLiteral("SX40 1"));
        // A unit that starts at the canvas corner has no origin text; the others show their first
        // pixel.
        EXPECT_EQ(labels[0].origin, std::nullopt);
        EXPECT_NEAR(labels[0].right, 300, 1e-9);
        EXPECT_EQ(labels[1].title, QStringLiteral("SX40 2"));
        EXPECT_EQ(labels[1].origin, QStringLiteral("(2880, 0)"));
        EXPECT_NEAR(labels[1].left, 300, 1e-9);
        EXPECT_NEAR(labels[1].right, 600, 1e-9);
    }
}

TEST(GroupLayoutZones, AGroupStandingAsOneScreenShowsEachBandOfColumnsCutDownOnItsOwn)
{
    // 13,904 px drawn 1,390.4 points wide: a tenth of a point a pixel.
    Canvas canvas(test::blackPearlPictureOf79Columns(), 1390.4, 400);
    const std::optional<ZoneGrid> grid = processorZoneGrid(canvas.input, false, 0.1);
    ASSERT_TRUE(grid);
    std::vector<double> vertical;
    // Turned back into whole pixels so the list can be compared exactly: 334.4 points are 3344
    // pixels, or 19 columns of 176.
    for (const double x : grid->verticalDividers())
        vertical.push_back(std::round(x * 10));
    EXPECT_EQ(vertical, (std::vector<double>{3344, 6688, 10032, 13376}));
    EXPECT_TRUE(grid->horizontalDividers().empty());
    const std::vector<ZoneGrid::BandDivider> dividers = grid->bandDividers();
    // Four bands of ten rows in units of two have four cuts each, and the last band has one: 4 × 4
    // + 1 = 17. The units follow from the same count, 4 × 5 + 2 = 22.
    ASSERT_EQ(dividers.size(), 17u);
    EXPECT_NEAR(dividers[0].y, 35.2, 1e-9);
    EXPECT_NEAR(dividers[0].left, 0, 1e-9);
    EXPECT_NEAR(dividers[0].right, 334.4, 1e-9);
    // The last divider belongs to the narrow band alone: it runs from pixel 13,376 to 13,904,
    // three columns of 176, at 1,056 pixels down.
    EXPECT_NEAR(dividers[16].y, 105.6, 1e-9);
    EXPECT_NEAR(dividers[16].left, 1337.6, 1e-9);
    EXPECT_NEAR(dividers[16].right, 1390.4, 1e-9);
    EXPECT_TRUE(grid->unitCuts().empty());
    // Each unit's title at the top of its own rows.
    const std::vector<ZoneGrid::Label> labels = grid->labels();
    ASSERT_EQ(labels.size(), 22u);
    // Finds a label by its title, so the checks below do not depend on the order of the list. An
    // unknown title gives an empty optional, which the asserts catch before it is read.
    const auto at = [&](const QString &title) {
        const auto found = std::find_if(labels.begin(), labels.end(), [&](const ZoneGrid::Label &l) { return l.title == title; });
        return found == labels.end() ? std::optional<ZoneGrid::Label>() : std::optional<ZoneGrid::Label>(*found);
    };
    ASSERT_TRUE(at(QStringLiteral("MCTRL660 2")));
    // Unit 2 stands under unit 1 in the first band, 352 pixels down, which shows that the numbers
    // run down a band before moving to the next.
    EXPECT_NEAR(at(QStringLiteral("MCTRL660 2"))->top, 35.2, 1e-9);
    ASSERT_TRUE(at(QStringLiteral("MCTRL660 22")));
    EXPECT_NEAR(at(QStringLiteral("MCTRL660 22"))->top, 105.6, 1e-9);
    EXPECT_EQ(at(QStringLiteral("MCTRL660 22"))->origin, QStringLiteral("(13376, 1056)"));
}

TEST(GroupLayoutZones, RowsOfUnitsAreCutAtPanelEdgesAndEachCutIntoItsOwnBands)
{
    // Six rows of 384 px pass one unit's 2160: the zone row below begins at the sixth row's top
    // (1920 px), and each zone row is cut into its own two bands, numbered row after row.
    const std::optional<ZoneGrid> grid = zoneGridOf(wideGroup(6, false, true));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->canvasHeight, 2304);
    ASSERT_EQ(grid->horizontalDividers().size(), 1u);
    // Five rows of 384 make 1920 and still fit into 2160, a sixth would make 2304. In the 240
    // points of the drawn height the divider falls at 200.
    EXPECT_NEAR(grid->horizontalDividers()[0], 1920.0 / 2304 * 240, 1e-9);
    const std::vector<ZoneGrid::Cut> cuts = grid->unitCuts();
    ASSERT_EQ(cuts.size(), 2u);
    // Both zone rows are cut at the same x, but as two lines that each end at the divider, since
    // each row is split on its own.
    EXPECT_NEAR(cuts[0].x, 300, 1e-9);
    EXPECT_NEAR(cuts[0].bottom, 200, 1e-9);
    EXPECT_NEAR(cuts[1].x, 300, 1e-9);
    EXPECT_NEAR(cuts[1].top, 200, 1e-9);
    EXPECT_NEAR(cuts[1].bottom, 240, 1e-9);
    std::vector<QString> titles;
    std::vector<std::optional<QString>> origins;
    for (const ZoneGrid::Label &label : grid->labels()) {
        titles.push_back(label.title);
        origins.push_back(label.origin);
    }
    EXPECT_EQ(titles, (std::vector<QString>{"SX40 1", "SX40 2", "SX40 3", "SX40 4"}));
    EXPECT_EQ(origins, (std::vector<std::optional<QString>>{std::nullopt, "(2880, 0)", "(0, 1920)", "(2880, 1920)"}));
}

TEST(GroupLayoutZones, AGroupPackedScreenByScreenShowsItsZonesAndUnitsAtPanelEdges)
{
    // Each zone of the group canvas holds whole panels within one unit's canvas, and each unit
    // the route gives a zone lies within it: every edge drawn is a panel edge, none at 4096 px.
    const std::optional<ZoneGrid> grid = zoneGridOf(wideGroup(3, false, false));
    ASSERT_TRUE(grid);
    // Turns a drawn position back into pixels and compares it with the nearest multiple of 192.
    // 4096 / 192 is 21.3, so a line at a unit's full width would fail both checks.
    const auto atPanelEdge = [](double points) {
        const double pixels = points / 600 * 5760;
        EXPECT_NEAR(pixels, 192 * std::round(pixels / 192), 1e-6) << "not at a panel edge";
        EXPECT_NE(std::lround(pixels), 4096);
    };
    const std::vector<double> dividers = grid->verticalDividers();
    ASSERT_FALSE(dividers.empty());
    // The zone borders from left to right, with the canvas's own edges added at both ends: n
    // dividers give n + 2 edges and n + 1 zones.
    std::vector<double> edges{0};
    for (const double x : dividers) {
        atPanelEdge(x);
        edges.push_back(x);
    }
    edges.push_back(600);
    for (const ZoneGrid::Cut &cut : grid->unitCuts())
        atPanelEdge(cut.x);
    const std::vector<ZoneGrid::Label> labels = grid->labels();
    // At least one title for each zone. There may be more, as one zone can hold several units.
    ASSERT_GE(labels.size(), edges.size() - 1);
    for (const ZoneGrid::Label &label : labels) {
        const bool inAZone = std::any_of(edges.begin(), edges.end() - 1, [&](const double &left) {
            // Reads the next edge through the address of this one. That works because the
            // parameter refers to the element inside the vector and the search stops before the
            // last edge; taken by value, it would read past a copy. The 1e-9 absorbs rounding at
            // shared borders.
            return label.left >= left - 1e-9 && label.right <= *(&left + 1) + 1e-9;
        });
        EXPECT_TRUE(inAZone) << label.title.toStdString();
    }
}

// Two SX40 walls of 10 × 5 Graphite panels side by side (3840 × 1920 pixels, inside one
// SX40 canvas), each with the edit; the zones drawn 600 points across the walls' 3840 px.
std::optional<ZoneGrid> zonesOf(const std::function<void(ScreenWall &)> &edit, bool remap = false)
{
    std::vector<ScreenWall> walls = {gridWall(ProductType::graphite, 10, 5), at(gridWall(ProductType::graphite, 10, 5), 1920, 0)};
    for (ScreenWall &wall : walls) {
        wall.processorGroupID = kGroup;
        // The edit runs on both walls after their group is set, so a case can take it away again.
        // An edit can tell the walls apart by groupPanelCol, 0 for the first and 1920 for the
        // second.
        edit(wall);
    }
    Canvas canvas(walls, 600, 400);
    return processorZoneGrid(canvas.input, remap, 600.0 / 3840);
}

// The zones appear when a group of at least two walls with panels needs two main units. Backup
// units do not count, and neither does a large manual canvas.
TEST(GroupLayoutZones, DrawnOnlyForTwoOrMoreMainProcessors)
{
    const auto manual = [](ScreenWall &w) { w.manualCanvasWidth = 6000, w.manualCanvasHeight = 3000; };
    const auto twelveBit = [](ScreenWall &w) { w.bitDepth = BitDepth::bit12; };
    const auto redundant = [](ScreenWall &w) { w.processorRedundancy = true; };
    // Joins two edits into one, run in the order given. It holds copies, so results can be nested,
    // as the case with three edits does.
    const auto both = [](auto a, auto b) { return [=](ScreenWall &w) { a(w), b(w); }; };
    struct Case
    {
        const char *name;
        std::function<void(ScreenWall &)> edit;
        std::optional<int64_t> zones;
        // Not read in the cases without a grid, because the loop moves on before the size is
        // compared.
        QSize canvas{};
    };
    // The panels fit one unit's canvas, so the second unit comes from 12 bit using up the ports.
    // That is why those cases have two units and still one zone. The case with one wall left
    // empties the second wall, whose groupPanelCol is 1920, by giving it no rows.
    const std::vector<Case> cases = {
        {"one unit", [](ScreenWall &) {}, std::nullopt},
        {"two units by ports within one canvas", twelveBit, 1, {3840, 1920}},
        {"redundant pair: one main unit", redundant, std::nullopt},
        {"redundant four: two main units", both(twelveBit, redundant), 1, {3840, 1920}},
        // The zones are the panels' own, not cells of the manual canvas, whose margins need no
        // unit either.
        {"manual 6000 × 3000, one unit", both(manual, redundant), std::nullopt},
        // The group's canvas: each member's room runs to its window's end (1920 + 6000).
        {"manual 6000 × 3000, two units by ports", both(manual, both(twelveBit, redundant)), 1, {7920, 3000}},
        {"no group", [](ScreenWall &w) { w.processorGroupID.reset(), w.bitDepth = BitDepth::bit12; }, std::nullopt},
        {"one wall with panels", [](ScreenWall &w) { w.bitDepth = BitDepth::bit12, w.heightRows = w.groupPanelCol ? 0 : 5; },
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ZoneGrid> grid = zonesOf(c.edit);
        ASSERT_EQ(grid.has_value(), c.zones.has_value());
        if (!grid)
            continue;
        EXPECT_EQ(grid->units.zones.count(), *c.zones);
        EXPECT_EQ(QSize(int(grid->canvasWidth), int(grid->canvasHeight)), c.canvas);
        EXPECT_EQ(grid->shortName, QStringLiteral("SX40"));
    }

    // Two units by ports in one zone, each driving one wall: no dividers, the units parted
    // where the walls meet (1920 of 3840 px), a title over each.
    const ZoneGrid one = *zonesOf(twelveBit);
    EXPECT_TRUE(one.verticalDividers().empty());
    EXPECT_TRUE(one.horizontalDividers().empty());
    ASSERT_EQ(one.unitCuts().size(), 1u);
    EXPECT_NEAR(one.unitCuts()[0].x, 300, 1e-9);
    const std::vector<ZoneGrid::Label> labels = one.labels();
    ASSERT_EQ(labels.size(), 2u);
    // Compared as a set, so either wall may be driven by unit 1. The origins below are checked by
    // position: the first label starts at the corner, the second at the wall on the right.
    EXPECT_EQ(std::set<QString>({labels[0].title, labels[1].title}), std::set<QString>({"SX40 1", "SX40 2"}));
    EXPECT_EQ(labels[0].origin, std::nullopt);
    EXPECT_EQ(labels[1].origin, QStringLiteral("(1920, 0)"));
}

TEST(GroupLayoutZones, RemapModeMeasuresTheTiles)
{
    const std::optional<ZoneGrid> grid = zonesOf([](ScreenWall &w) {
        w.bitDepth = BitDepth::bit12;
        // True for the second wall alone. Its tile then stands at y = 3000 and is 5 × 384 = 1920
        // high, which gives the canvas height of 4920 checked below.
        if (w.groupPanelCol > 0)
            w.groupCanvasY = 3000;
    }, true);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->canvasWidth, 3840);
    EXPECT_EQ(grid->canvasHeight, 4920);
    // The second wall's tile from 3000 px down: its rows begin a zone row of their own.
    ASSERT_EQ(grid->horizontalDividers().size(), 1u);
    EXPECT_NEAR(grid->horizontalDividers()[0], 3000.0 * 600 / 3840, 1e-9);
}

TEST(GroupLayoutZones, RemapModeTitlesEachSectionOfARowSectionedMemberWhereItIsDrawn)
{
    // An 8 x 8 RD3.9 member (128 px panels) in two sections of four columns, 56 px apart: the
    // second section's tile stands from 1,080 px down, past one M2B's raster (1920 x 1080). A
    // 2 x 2 member beside the first section shares its unit; the second section takes unit 2,
    // its title at the section's corner.
    const auto m2b = [](ScreenWall &w) {
        w.processorGroupID = kGroup;
        w.processorType = ProcessorType::bromptonM2B;
        w.redundancy = false;
        w.wiringRoutingMode = WiringRoutingMode::tlColMajor;
    };
    std::vector<ScreenWall> walls = {gridWall(ProductType::lightkingRD39, 8, 8,
                                              [&](ScreenWall &w) {
                                                  m2b(w);
                                                  // Each section keeps all eight rows, 8 × 128 = 1024
                                                  // pixels, and with the spacing of 56 the second
                                                  // begins at 1080. It ends at 1080 + 1024 = 2104, the
                                                  // canvas height.
                                                  w.canvasSplitRows = 2;
                                                  w.canvasRowSpacingY = 56;
                                              }),
                                     at(gridWall(ProductType::lightkingRD39, 2, 2, m2b), 1100, 0)};
    Canvas canvas(walls, 600, 400);
    // The canvas is as wide as the small member reaches, 1100 + 2 × 128 = 1356 pixels, because the
    // sections are only 4 × 128 = 512 wide. That sets the scale.
    const std::optional<ZoneGrid> grid = processorZoneGrid(canvas.input, true, 600.0 / 1356);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->canvasHeight, 2104);
    ASSERT_EQ(grid->horizontalDividers().size(), 1u);
    EXPECT_NEAR(grid->horizontalDividers()[0], 1080.0 * 600 / 1356, 1e-9);
    std::vector<QString> titles;
    std::vector<std::optional<QString>> origins;
    for (const ZoneGrid::Label &label : grid->labels()) {
        titles.push_back(label.title);
        origins.push_back(label.origin);
    }
    // Three tiles but two titles: the small member shares the first unit and adds none of its own.
    EXPECT_EQ(titles, (std::vector<QString>{"M2 1", "M2 2"}));
    EXPECT_EQ(origins, (std::vector<std::optional<QString>>{std::nullopt, "(0, 1080)"}));
}

} // namespace
