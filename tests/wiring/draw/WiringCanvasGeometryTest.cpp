// Where the wiring canvas puts cells, in the front and the rear view, and which cells a point
// or a rectangle finds.

#include "wiring/draw/WiringCanvasGeometry.h"

#include "support/ScreenBuilder.h"
#include "support/StackedGroup.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::makeScreen;

// Square 192-pixel panels: one panel row is one cell width tall.
test::ScreenBuilder squareScreen(int64_t width, int64_t height)
{
    return makeScreen(width, height).withCustomPanels(192, 192);
}

// The pointers lead into the caller's vector, so it must outlive the result and must not grow
// meanwhile. Their order is the wall index that columnOffset and panelRect take.
std::vector<const ScreenWall *> pointers(const std::vector<ScreenWall> &walls)
{
    std::vector<const ScreenWall *> result;
    for (const ScreenWall &wall : walls)
        result.push_back(&wall);
    return result;
}

TEST(WiringCanvasGeometryTest, CellSizeIsClampedAndSizesTheCanvas)
{
    const std::vector<ScreenWall> walls{squareScreen(4, 3)};
    const WiringCanvasGeometry geometry(pointers(walls), true);
    // 40 is taken off each side of the view before dividing by rows and columns; the 115 that fits
    // is then cut to the upper limit of 100.
    EXPECT_DOUBLE_EQ(geometry.cellSize(QSizeF(500, 400)), 100.0); // min(360 / 3, 460 / 4) = 115
    // The width decides here: (200 - 40) / 4 = 40, less than the (400 - 40) / 3 = 120 the height
    // would allow.
    EXPECT_DOUBLE_EQ(geometry.cellSize(QSizeF(200, 400)), 40.0);
    // Only 10 / 4 = 2.5 would fit, so the lower limit of 20 applies and the canvas becomes larger
    // than the view.
    EXPECT_DOUBLE_EQ(geometry.cellSize(QSizeF(50, 50)), 20.0);
    EXPECT_EQ(geometry.canvasSize(100), QSizeF(400, 300));
}

TEST(WiringCanvasGeometryTest, ColumnOffsets)
{
    const QUuid group = QUuid::createUuid();
    // The column is given in pixels, not in panels: 960 / 192 puts a screen at canvas column 5.
    const auto at = [](test::ScreenBuilder screen, int64_t col) {
        return std::move(screen).with([col](ScreenWall &w) { w.groupPanelCol = col; });
    };
    const auto mirrored = [](test::ScreenBuilder screen) {
        return std::move(screen).with([](ScreenWall &w) { w.groupMirrorMode = true; });
    };
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        // One offset for each wall, in list order, counted in cells from the canvas's left edge.
        std::vector<int64_t> offsets;
        int64_t total;
    };
    // The total is the right end of the farthest screen, gaps included: 5 + 4 = 9 where the
    // four-wide screen stands at 5, but 5 + 3 = 8 where the three-wide one does. The stacked
    // member starts 384 / 192 = 2 rows down, below the other, so both may keep column 0. The
    // eight-wide screen covers columns 0 to 7 in the same rows, so the next one moves from 5 to 8.
    // The mirrored cases expect the same offsets as their unmirrored twins.
    const std::vector<Case> cases{
        {"group at its layout columns, gap kept", {at(squareScreen(3, 2).inGroup(group), 0), at(squareScreen(4, 2).inGroup(group), 960)}, {0, 5}, 9},
        {"group listed right to left", {at(squareScreen(3, 2).inGroup(group), 960), at(squareScreen(4, 2).inGroup(group), 0)}, {5, 0}, 8},
        {"stacked members share columns", {at(squareScreen(3, 2).inGroup(group), 0), at(squareScreen(4, 2).inGroup(group), 0).with([](ScreenWall &w) { w.groupPanelRow = 384; })}, {0, 0}, 4},
        {"overlapping member moved right", {at(squareScreen(8, 2).inGroup(group), 0), at(squareScreen(4, 2).inGroup(group), 960)}, {0, 8}, 12},
        {"mirrored keeps the group column", {mirrored(at(squareScreen(3, 2).inGroup(group), 0)), at(squareScreen(4, 2).inGroup(group), 960)}, {0, 5}, 9},
        {"mirrored, overlap moved right", {mirrored(at(squareScreen(8, 2).inGroup(group), 0)), at(squareScreen(4, 2).inGroup(group), 960)}, {0, 8}, 12},
        {"lone screen placed right", {at(squareScreen(4, 2), 960)}, {5}, 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WiringCanvasGeometry geometry(pointers(c.walls), true);
        for (size_t i = 0; i < c.walls.size(); ++i)
            EXPECT_EQ(geometry.columnOffset(int(i)), c.offsets[i]);
        EXPECT_EQ(geometry.totalColumns(), c.total);
    }
}

// panelRect in both views, with a half first row, a tile column and a screen placed lower.
TEST(WiringCanvasGeometryTest, PanelRects)
{
    const std::vector<ScreenWall> plain{squareScreen(4, 3)};
    // At cell width 100 the first row is 50 tall, and row 1 starts at 50 instead of 100.
    const std::vector<ScreenWall> halfRow{squareScreen(2, 3).with([](ScreenWall &w) { w.firstRowHalf = true; })};
    // These panels are twice as tall as wide, so a full row is 200 at cell width 100. In column 0
    // the first 200 are split between a half panel (row 0) and a tile (row 1), which gives it four
    // rows where a plain column has three. Row 2 thus starts at 200 in column 0 but at 400 in
    // column 5.
    const std::vector<ScreenWall> tiled{makeScreen(6, 3).with([](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; })};
    const std::vector<ScreenWall> lower{makeScreen(2, 2).with([](ScreenWall &w) { w.groupPanelRow = 384; })};
    struct Case
    {
        const char *name;
        // A reference, so the vectors above must outlive the cases.
        const std::vector<ScreenWall> &walls;
        bool front;
        int64_t col, row;
        QRectF rect;
    };
    // Rectangles are where the cell is drawn in the given view. The rear view counts columns from
    // the right: column 0 of four lands at (4 - 1 - 0) * 100 = 300, and column 0 of the six-wide
    // tiled screen at 500. A row or column the screen lacks gives an empty rectangle.
    const std::vector<Case> cases{
        {"front first", plain, true, 0, 0, {0, 0, 100, 100}},
        {"front last", plain, true, 3, 2, {300, 200, 100, 100}},
        {"rear column 0 at the right", plain, false, 0, 0, {300, 0, 100, 100}},
        {"rear column 3 at the left", plain, false, 3, 1, {0, 100, 100, 100}},
        {"half first row", halfRow, true, 1, 0, {100, 0, 100, 50}},
        {"rows below move up half a row", halfRow, true, 1, 1, {100, 50, 100, 100}},
        {"tile column: half panel", tiled, true, 0, 0, {0, 0, 100, 100}},
        {"tile column: tile row", tiled, true, 0, 1, {0, 100, 100, 100}},
        {"tile column: full row after", tiled, true, 0, 2, {0, 200, 100, 200}},
        {"tile column: last row", tiled, true, 0, 3, {0, 400, 100, 200}},
        {"plain column beside", tiled, true, 5, 2, {500, 400, 100, 200}},
        {"tile column rear", tiled, false, 0, 1, {500, 100, 100, 100}},
        {"screen one panel row lower", lower, true, 1, 0, {100, 200, 100, 200}},
        {"no such row", plain, true, 0, 3, {}},
        {"no such column", plain, true, 4, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WiringCanvasGeometry geometry(pointers(c.walls), c.front);
        EXPECT_EQ(geometry.panelRect(0, c.col, c.row, 100), c.rect);
    }
    // Tile rows share their neighbour's grid row, so its colour.
    EXPECT_EQ(wiringGridRow(tiled[0], 0, 0), 0);
    EXPECT_EQ(wiringGridRow(tiled[0], 1, 0), 0);
    // The arguments are row, then column, the reverse of panelRect. The half panel and the tile
    // both count as grid row 0, so row 2 of column 0 is grid row 1, while in column 5 it stays 2.
    EXPECT_EQ(wiringGridRow(tiled[0], 2, 0), 1);
    EXPECT_EQ(wiringGridRow(tiled[0], 2, 5), 2);
}

TEST(WiringCanvasGeometryTest, PanelAtTakesFrontViewPoints)
{
    const std::vector<ScreenWall> plain{squareScreen(4, 3)};
    const std::vector<ScreenWall> halfRow{squareScreen(2, 3).with([](ScreenWall &w) { w.firstRowHalf = true; })};
    const std::vector<ScreenWall> tiled{makeScreen(6, 3).with([](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; })};
    struct Case
    {
        const char *name;
        const std::vector<ScreenWall> &walls;
        bool front;
        QPointF point;
        // Empty where the point hits no cell.
        std::optional<std::pair<int64_t, int64_t>> cell;
    };
    // Every ordered comparison with NaN is false, so a bounds check that only rejects x < 0 or x
    // >= width would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Cells hold their top and left edges but not their bottom and right ones: y = 100 is row 1,
    // while y = 300 and x = 400 are already off a canvas of 400 by 300. The rear case expects the
    // same cell as the front one, since the point is given in front view coordinates whichever
    // side is shown.
    const std::vector<Case> cases{
        {"front", plain, true, {350, 50}, std::pair<int64_t, int64_t>{3, 0}},
        {"rear: the same front point", plain, false, {350, 50}, std::pair<int64_t, int64_t>{3, 0}},
        {"lower edge belongs below", plain, true, {0, 100}, std::pair<int64_t, int64_t>{0, 1}},
        {"past the bottom", plain, true, {50, 300}, std::nullopt},
        {"past the right", plain, true, {400, 50}, std::nullopt},
        {"left of the canvas", plain, true, {-1, 50}, std::nullopt},
        {"not a number", plain, true, {nan, 50}, std::nullopt},
        {"half row", halfRow, true, {10, 49}, std::pair<int64_t, int64_t>{0, 0}},
        {"below the half row", halfRow, true, {10, 60}, std::pair<int64_t, int64_t>{0, 1}},
        {"tile row", tiled, true, {10, 150}, std::pair<int64_t, int64_t>{0, 1}},
        {"half panel over it", tiled, true, {10, 90}, std::pair<int64_t, int64_t>{0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WiringCanvasGeometry geometry(pointers(c.walls), c.front);
        const std::optional<PanelCoord> hit = geometry.panelAt(c.point, 100);
        // This has to stop the test on a mismatch, because the check below dereferences the
        // expected cell whenever there is a hit.
        ASSERT_EQ(hit.has_value(), c.cell.has_value());
        if (hit) {
            EXPECT_EQ(*hit, (PanelCoord{c.cell->first, c.cell->second, c.walls[0].id}));
        }
    }
}

TEST(WiringCanvasGeometryTest, PanelsInRectTakesDrawnRectangles)
{
    const std::vector<ScreenWall> plain{squareScreen(4, 3)};
    const std::vector<ScreenWall> tiled{makeScreen(6, 3).with([](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; })};
    using Cells = std::set<std::pair<int64_t, int64_t>>;
    struct Case
    {
        const char *name;
        const std::vector<ScreenWall> &walls;
        bool front;
        QRectF rect;
        Cells cells;
    };
    // Unlike panelAt, the rectangle is in drawn coordinates: in the rear view x from 10 to 110
    // covers the two leftmost drawn columns, which are 3 and 2. Sharing an edge is not enough to
    // be found, and a rectangle of no width finds nothing even inside a cell. In the last case
    // column 1 is also split by the corner tile, so y = 150 lies in its row 1 but still in row 0
    // of column 2.
    const std::vector<Case> cases{
        {"front", plain, true, {10, 10, 100, 20}, {{0, 0}, {1, 0}}},
        {"rear: drawn at the left is the last column", plain, false, {10, 10, 100, 20}, {{3, 0}, {2, 0}}},
        {"touching edges do not meet", plain, true, {100, 100, 100, 100}, {{1, 1}}},
        {"empty rectangle", plain, true, {50, 50, 0, 80}, {}},
        {"outside", plain, true, {500, 0, 50, 50}, {}},
        {"tile rows one by one", tiled, true, {10, 110, 10, 10}, {{0, 1}}},
        {"tile column and plain neighbour", tiled, true, {150, 150, 100, 10}, {{1, 1}, {2, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const WiringCanvasGeometry geometry(pointers(c.walls), c.front);
        // Compared as a set, so neither the order of the panels nor a repeated one matters.
        Cells found;
        for (const PanelCoord &panel : geometry.panelsInRect(c.rect, 100)) {
            EXPECT_EQ(panel.wallID, c.walls[0].id);
            found.insert({panel.col, panel.row});
        }
        EXPECT_EQ(found, c.cells);
    }
}

TEST(WiringCanvasGeometryTest, ChainPointsOnlyForCellsOfShownScreens)
{
    const std::vector<ScreenWall> walls{squareScreen(2, 2), squareScreen(2, 2)};
    const WiringCanvasGeometry geometry(pointers(walls), true);
    // The second screen follows the first one's two columns, so the centre of its cell (1, 1) is
    // at (2 + 1.5) * 100 = 350 across and 150 down.
    EXPECT_EQ(geometry.chainPoint(PanelCoord{1, 1, walls[1].id}, 100), QPointF(350, 150));
    EXPECT_FALSE(geometry.chainPoint(PanelCoord{0, 0, QUuid::createUuid()}, 100));
    // Rows count from 0, so row 2 is just past the end of a two-row screen.
    EXPECT_FALSE(geometry.chainPoint(PanelCoord{0, 2, walls[0].id}, 100));
}

// A header stacked on a core, of one pitch and of two: each header column stands right above the
// core column of the same layout column, and every power circuit the router makes runs between
// cells that touch on the canvas or, where it goes on to the next column, stand one column apart.
TEST(WiringCanvasGeometryTest, StackedMembersStandWhereTheLayoutPutsThem)
{
    for (const ProductType header : {ProductType::roeDiamond26, ProductType::roeBlackPearl2V2}) {
        SCOPED_TRACE(storedText(header).toStdString());
        std::vector<ScreenWall> walls = test::stackedGroup(header);
        const ScreenWall &top = walls[0];
        const ScreenWall &core = walls[1];
        for (const bool front : {true, false}) {
            const WiringCanvasGeometry geometry(pointers(walls), front);
            const double w = 40;
            EXPECT_EQ(geometry.totalColumns(), 20);
            for (int64_t c = 0; c < 20; ++c) {
                // Row 1 of the header is the one that meets row 0 of the core. Their edges may not
                // overlap, beyond rounding, and may lie less than a quarter of a cell width, here
                // 10, apart.
                const QRectF above = *geometry.chainRect(PanelCoord{c, 1, top.id}, w);
                const QRectF below = *geometry.chainRect(PanelCoord{c, 0, core.id}, w);
                EXPECT_DOUBLE_EQ(above.left(), below.left()) << c;
                EXPECT_LE(above.bottom(), below.top() + 1e-9) << c;
                EXPECT_LT(below.top() - above.bottom(), 0.25 * w) << c;
            }
        }

        // At full white on 12.8 A circuits, no circuit joins cells that are not neighbours.
        const auto distros = WiringAutoRouter::autoRoutePower(walls, false, 1.0, 2944);
        // One view is enough here: the distances below are absolute, so swapping left and right
        // does not change them.
        const WiringCanvasGeometry geometry(pointers(walls), false);
        const double w = 40;
        // Counted so that a routing that leaves panels out cannot pass merely by having fewer
        // steps to check.
        size_t panels = 0;
        for (const PowerDistro &distro : distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                for (const True1Circuit &circuit : output.circuits) {
                    const std::vector<PanelCoord> &chain = circuit.panelChain;
                    panels += chain.size();
                    // Starts at the second panel, so a circuit with one panel or none has no step
                    // to check.
                    for (size_t k = 1; k < chain.size(); ++k) {
                        const QRectF a = *geometry.chainRect(chain[k - 1], w);
                        const QRectF b = *geometry.chainRect(chain[k], w);
                        const double across = std::abs(a.center().x() - b.center().x());
                        // The distance between the facing edges, whichever cell is on top: cells
                        // spanning 0 to 80 and 80 to 160 give 80 - 80 = 0. It is negative where
                        // they overlap in height.
                        const double gap = std::max(a.top(), b.top()) - std::min(a.bottom(), b.bottom());
                        const bool sameColumnTouching = across < 1e-9 && gap < 0.25 * w;
                        // A step to the next column may change height freely; only the distance
                        // across is held to one cell width.
                        const bool nextColumn = std::abs(across - w) < 1e-9;
                        EXPECT_TRUE(sameColumnTouching || nextColumn)
                            << "(" << chain[k - 1].col << "," << chain[k - 1].row << ") to (" << chain[k].col << ","
                            << chain[k].row << ")";
                    }
                }
            }
        }
        EXPECT_EQ(panels, size_t(20 * 12));
    }
}

} // namespace
} // namespace vm
