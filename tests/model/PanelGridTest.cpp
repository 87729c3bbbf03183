/*
 * Checks how a screen's panels, special tiles, half rows and manual canvas window turn into
 * display rows, panel counts and pixel positions. Screens come from makeScreen() and are then
 * changed field by field; many checks go column by column, since tiles make columns differ. Two
 * kinds of row index run through the tests: a display row counts tile rows too, a panel row counts
 * panels only, and panelRowAtDisplayRow() leads from the first to the second. Window and
 * row-position results are also compared with plain walks that add up row heights from the top.
 */
#include <gtest/gtest.h>

#include "support/ScreenBuilder.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"

#include <optional>
#include <set>
#include <vector>

using namespace vm;
using test::makeScreen;

namespace {

ScreenWall graphiteWithTopLeftCorner()
{
    ScreenWall wall = makeScreen(ProductType::graphite, 6, 4);
    wall.cornerTiles = {CornerPosition::tl};
    return wall;
}

std::vector<std::optional<int64_t>> panelRowsOfColumn(const ScreenWall &wall, int64_t column)
{
    // A tile row shows up as nullopt, so the list gives both the panel order and the place of the
    // tiles.
    std::vector<std::optional<int64_t>> rows;
    for (int64_t r = 0; r < displayRowCount(wall, column); ++r)
        rows.push_back(panelRowAtDisplayRow(wall, r, column));
    return rows;
}

// The window test written as a plain walk over the display rows above, as the rule reads.
bool rowInWindowByWalking(const ScreenWall &wall, int64_t displayRow, int64_t column)
{
    // This answers without looking at the offset, so the walk cannot judge a window that has only
    // a width, where the y offset still cuts rows away. Its caller sets a height each time.
    if (!wall.manualCanvasHeight)
        return true;
    const int64_t ph = panelPixelHeight(wall);
    auto heightOf = [&](int64_t r) -> int64_t {
        // A tile row has no panel row, so it has to be recognised first; further down it would
        // count as height 0.
        if (isSpecialTileRow(wall, r, column))
            return ph / 2;
        const auto k = panelRowAtDisplayRow(wall, r, column);
        if (!k)
            return 0;
        return isHalfCell(wall, *k, column) ? ph / 2 : ph;
    };
    int64_t y0 = 0;
    for (int64_t r = 0; r < displayRow; ++r)
        y0 += heightOf(r);
    const int64_t s = wall.manualCanvasOffsetY;
    // Both spans are half-open: a row that starts where the window ends, or ends where it starts,
    // is outside. With s = 0 and a height of 384, row 1 at y0 = 384 fails the first test.
    return y0 < s + *wall.manualCanvasHeight && s < y0 + heightOf(displayRow);
}

} // namespace

TEST(PanelGrid, TopLeftCornerTileAddsATileRowToTheTwoLeftColumns)
{
    const ScreenWall wall = graphiteWithTopLeftCorner();
    for (int64_t c = 0; c < 6; ++c) {
        EXPECT_EQ(hasTopSpecialTile(wall, c), c <= 1) << c;
        EXPECT_FALSE(hasBottomSpecialTile(wall, c)) << c;
        EXPECT_EQ(displayRowCount(wall, c), c <= 1 ? 5 : 4) << c;
    }
    EXPECT_TRUE(isSpecialTileRow(wall, 1, 0));
    EXPECT_FALSE(isSpecialTileRow(wall, 1, 2));
    // The tile row lies under the first panel, not above it. Panel 0 shrinks to half height and
    // the tile fills the other half, so the column stays as high as four whole rows: 192 + 192 + 3
    // * 384 = 1536.
    const std::vector<std::optional<int64_t>> expected{0, std::nullopt, 1, 2, 3};
    EXPECT_EQ(panelRowsOfColumn(wall, 0), expected);
    // isHalfCell() takes a panel row, unlike isSpecialTileRow() above, which takes a display row.
    // In column 0, panel row 3 is display row 4.
    EXPECT_TRUE(isHalfCell(wall, 0, 0));
    EXPECT_TRUE(isHalfCell(wall, 0, 1));
    EXPECT_FALSE(isHalfCell(wall, 0, 2));
    EXPECT_FALSE(isHalfCell(wall, 3, 0));
    // A cell halved by a tile still counts as one panel and the tile counts as none, so 6 * 4 = 24
    // holds.
    EXPECT_EQ(panelCount(wall), 24);
}

TEST(PanelGrid, DisplayCellsTakeTheTileRowsToo)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 4, 2);
    wall.cornerTiles = {CornerPosition::tl};
    wall.triangleTiles = {TrianglePosition::br};
    // The comparison covers the order as well: columns from left to right, each from top to
    // bottom.
    std::vector<PanelCoord> expected;
    for (int64_t col = 0; col < 4; ++col) {
        // A top tile over columns 0 and 1, a bottom tile under columns 2 and 3.
        for (int64_t row = 0; row < 3; ++row)
            expected.push_back(PanelCoord{col, row, wall.id});
    }
    EXPECT_EQ(displayCells(wall), expected);
    EXPECT_TRUE(displayCells(makeScreen(ProductType::graphite, 0, 3)).empty());
    EXPECT_EQ(displayCells(makeScreen(ProductType::blackOnyx, 2, 1)).size(), 2u);
}

TEST(PanelGrid, HalfFirstRowWinsOverTheCornerTile)
{
    ScreenWall wall = graphiteWithTopLeftCorner();
    // The flag halves the first panel in every column, so the corner tile gets no row of its own,
    // not even in the two columns it would otherwise reach.
    wall.firstRowHalf = true;
    for (int64_t c = 0; c < 6; ++c) {
        EXPECT_FALSE(hasTopSpecialTile(wall, c)) << c;
        EXPECT_TRUE(isHalfCell(wall, 0, c)) << c;
    }
    // Three full rows of 6 make 18 panels, and the 6 half panels bring the count back to 24.
    EXPECT_EQ(fullRowCount(wall), 3);
    EXPECT_EQ(halfPanelCount(wall), 6);
    EXPECT_EQ(panelCount(wall), 24);
}

TEST(PanelGrid, TilesActOnlyOnNonEmptyGraphiteScreens)
{
    ScreenWall half = graphiteWithTopLeftCorner();
    // On this product the tiles are reported as active yet leave the grid alone, with no tile rows
    // and no half cells. Code that needs the layout must ask hasTopSpecialTile() or
    // hasBottomSpecialTile(), not whether an active set is empty.
    half.product = ProductType::graphiteHalf;
    half.triangleTiles = {TrianglePosition::br};
    EXPECT_EQ(activeCornerTiles(half), std::set<CornerPosition>{CornerPosition::tl});
    EXPECT_EQ(activeTriangleTiles(half), std::set<TrianglePosition>{TrianglePosition::br});
    for (int64_t c = 0; c < 6; ++c) {
        EXPECT_FALSE(hasTopSpecialTile(half, c));
        EXPECT_FALSE(hasBottomSpecialTile(half, c));
        for (int64_t r = 0; r < 4; ++r)
            EXPECT_FALSE(isHalfCell(half, r, c)) << r << "," << c;
    }

    ScreenWall onyx = graphiteWithTopLeftCorner();
    // The tiles stay stored in the wall; it is the active sets that leave them out for this
    // product.
    onyx.product = ProductType::blackOnyx;
    onyx.bigTriangleTiles = {BigTrianglePosition::tl};
    EXPECT_TRUE(activeCornerTiles(onyx).empty());
    EXPECT_TRUE(activeBigTriangleTiles(onyx).empty());
    EXPECT_FALSE(isHalfCell(onyx, 0, 0));

    ScreenWall empty = graphiteWithTopLeftCorner();
    // Without columns there are no active tiles either, although the product itself would allow
    // them.
    empty.widthPanels = 0;
    EXPECT_TRUE(activeCornerTiles(empty).empty());
    EXPECT_FALSE(hasTopSpecialTile(empty, 0));
}

TEST(PanelGrid, TriangleTilesShapeTheGridLikeCornersAndBigTrianglesDoNot)
{
    ScreenWall triangle = makeScreen(ProductType::graphite, 6, 4);
    // A tile on the right takes the last two columns, here 4 and 5, and halves their last panel,
    // row 3.
    triangle.triangleTiles = {TrianglePosition::br};
    EXPECT_TRUE(hasBottomSpecialTile(triangle, 4));
    EXPECT_TRUE(hasBottomSpecialTile(triangle, 5));
    EXPECT_FALSE(hasBottomSpecialTile(triangle, 3));
    EXPECT_TRUE(isHalfCell(triangle, 3, 5));
    EXPECT_EQ(panelCount(triangle), 24);

    ScreenWall big = makeScreen(ProductType::graphite, 6, 4);
    // A big triangle is active but adds no row and halves no cell, so an active tile does not by
    // itself mean a changed grid.
    big.bigTriangleTiles = {BigTrianglePosition::tl};
    EXPECT_EQ(activeBigTriangleTiles(big), std::set<BigTrianglePosition>{BigTrianglePosition::tl});
    EXPECT_FALSE(hasTopSpecialTile(big, 0));
    EXPECT_FALSE(isHalfCell(big, 0, 0));
}

TEST(PanelGrid, NarrowScreenLetsBothTopTilesReachTheMiddleColumn)
{
    // Each top tile spans two columns. On three columns tl covers 0 and 1 and tr covers 1 and 2,
    // so they share column 1.
    ScreenWall wall = makeScreen(ProductType::graphite, 3, 4);
    wall.cornerTiles = {CornerPosition::tl, CornerPosition::tr};
    for (int64_t c = 0; c < 3; ++c)
        EXPECT_TRUE(hasTopSpecialTile(wall, c)) << c;

    // At four columns the tiles meet without overlapping: tl covers 0 and 1, tr covers 2 and 3.
    wall.widthPanels = 4;
    EXPECT_TRUE(hasTopSpecialTile(wall, 1));
    EXPECT_TRUE(hasTopSpecialTile(wall, 2));
}

TEST(PanelGrid, OneRowScreenWithBottomTileShowsTheTileRowFirst)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 4, 1);
    // The row of a bottom tile goes above the last panel. With a single panel row that puts the
    // tile at display row 0 and panel 0 at display row 1.
    wall.cornerTiles = {CornerPosition::bl};
    EXPECT_TRUE(isSpecialTileRow(wall, 0, 0));
    EXPECT_EQ(panelRowAtDisplayRow(wall, 1, 0), std::optional<int64_t>(0));
    EXPECT_TRUE(isHalfCell(wall, 0, 0));
    EXPECT_EQ(panelRowsOfColumn(wall, 0), (std::vector<std::optional<int64_t>>{std::nullopt, 0}));
}

TEST(PanelGrid, TopAndBottomTilesOnOneColumn)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 4, 5);
    wall.cornerTiles = {CornerPosition::tl, CornerPosition::bl};
    // Seven display rows: panel 0, tile, panels 1-3, tile, panel 4.
    const std::vector<std::optional<int64_t>> expected{0, std::nullopt, 1, 2, 3, std::nullopt, 4};
    EXPECT_EQ(panelRowsOfColumn(wall, 0), expected);
    EXPECT_TRUE(isHalfCell(wall, 4, 0));
    // Column 2 lies beyond both tiles, so its last panel stays whole.
    EXPECT_FALSE(isHalfCell(wall, 4, 2));
}

TEST(PanelGrid, OneRowColumnWithTilesAtBothEndsShowsItsHalfCellAndOneTileRow)
{
    // The two tiles share the column's one tile row: a half cell and a tile row, one panel high
    // together, and no row past them.
    struct Case
    {
        const char *name;
        int64_t width;
        std::set<CornerPosition> corners;
        std::set<TrianglePosition> triangles;
        // The columns reached by a top and a bottom tile at once. The other columns are checked
        // only through the cell total at the end.
        std::vector<int64_t> bothEnds;
    } const cases[] = {
        {"corners at the left", 4, {CornerPosition::tl, CornerPosition::bl}, {}, {0, 1}},
        {"corners at the right", 32, {CornerPosition::tr, CornerPosition::br}, {}, {30, 31}},
        {"a corner over a triangle", 5, {CornerPosition::tr}, {TrianglePosition::br}, {3, 4}},
        {"every corner of a narrow screen", 3, {CornerPosition::tl, CornerPosition::tr, CornerPosition::bl,
                                               CornerPosition::br}, {}, {0, 1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWall wall = makeScreen(ProductType::graphite, c.width, 1);
        wall.cornerTiles = c.corners;
        wall.triangleTiles = c.triangles;
        const int64_t ph = panelPixelHeight(wall);
        for (const int64_t col : c.bothEnds) {
            SCOPED_TRACE(testing::Message() << "column " << col);
            // The expectations below hold only where both tiles reach the column, so a case with a
            // wrong column list stops here.
            ASSERT_TRUE(hasTopSpecialTile(wall, col) && hasBottomSpecialTile(wall, col));
            EXPECT_EQ(displayRowCount(wall, col), 2);
            // Where both tiles claim the one row, the layout of the top tile applies: the half
            // panel first and the tile under it, the reverse of a bottom tile alone.
            EXPECT_EQ(panelRowsOfColumn(wall, col), (std::vector<std::optional<int64_t>>{0, std::nullopt}));
            EXPECT_EQ(displayRowBottom(wall, 0, col), ph / 2);
            EXPECT_EQ(displayRowBottom(wall, 1, col), pixelHeight(wall));
        }
        // In the first case columns 0 and 1 have two display rows each and columns 2 and 3 one
        // each, so displayCells() must return 6 cells.
        int64_t cells = 0;
        for (int64_t col = 0; col < c.width; ++col)
            cells += displayRowCount(wall, col);
        EXPECT_EQ(int64_t(displayCells(wall).size()), cells);
    }
}

TEST(PanelGrid, HalfRowFlagsCountForEveryProductButHalfPanelsOnlyForFive)
{
    struct Row
    {
        ProductType product;
        int64_t width, height;
        bool first, last;
        int64_t halves, fullRows, halfPanels, panels;
    };
    // A half row leaves the full rows for every product, but only some products count it again as
    // half panels: 4 x 5 with a half first row gives 4 * 4 = 16 panels for blackOnyx and 16 + 4 =
    // 20 for graphite. On a one-row screen both flags hit the same row and each counts, so there
    // are 2 * 5 = 10 half panels, while the full rows stop at 0 instead of going to -1. With no
    // rows the flags count for nothing.
    const Row rows[] = {
        {ProductType::blackOnyx, 4, 5, true, false, 1, 4, 0, 16},
        {ProductType::graphite, 4, 5, true, false, 1, 4, 4, 20},
        {ProductType::lightkingRD28L, 3, 4, false, true, 1, 3, 3, 12},
        {ProductType::lightkingRDO4L, 3, 4, true, true, 2, 2, 6, 12},
        {ProductType::lightkingRD28, 3, 4, true, true, 2, 2, 0, 6},
        {ProductType::graphiteHalf, 3, 4, false, true, 1, 3, 0, 9},
        {ProductType::custom, 2, 3, false, true, 1, 2, 0, 4},
        {ProductType::graphite, 5, 1, true, true, 2, 0, 10, 10},
        {ProductType::graphite, 5, 0, true, true, 0, 0, 0, 0},
    };
    for (const Row &r : rows) {
        ScreenWall wall = makeScreen(r.product, r.width, r.height);
        wall.firstRowHalf = r.first;
        wall.lastRowHalf = r.last;
        SCOPED_TRACE(storedText(r.product).toStdString());
        EXPECT_EQ(halfRowCount(wall), r.halves);
        EXPECT_EQ(fullRowCount(wall), r.fullRows);
        EXPECT_EQ(fullPanelCount(wall), r.fullRows * r.width);
        EXPECT_EQ(halfPanelCount(wall), r.halfPanels);
        EXPECT_EQ(panelCount(wall), r.panels);
        // With a height of 0 there is no row to ask about, and r.height - 1 would be -1.
        if (r.height > 0) {
            EXPECT_EQ(isHalfCell(wall, 0, 1), r.first);
            EXPECT_EQ(isHalfCell(wall, r.height - 1, 1), r.last);
        }
    }
}

TEST(PanelGrid, HalfRowFlagAnswersBeforeTheGraphiteHalfRule)
{
    ScreenWall wall = makeScreen(ProductType::graphiteHalf, 3, 4);
    // Tiles make no half cells on this product, but the row flag still does, and only in its own
    // row.
    wall.lastRowHalf = true;
    EXPECT_TRUE(isHalfCell(wall, 3, 0));
    EXPECT_FALSE(isHalfCell(wall, 0, 0));
}

TEST(PanelGrid, CanvasWindowAcross)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 6, 4);
    EXPECT_TRUE(columnInCanvasWindow(wall, 5));
    // The window covers x from 100 up to 400. Column 2 spans 384 to 576 and is partly inside,
    // which is enough; column 3 starts at 576 and is out.
    wall.manualCanvasWidth = 300;
    wall.manualCanvasOffsetX = 100;
    EXPECT_TRUE(columnInCanvasWindow(wall, 0));
    EXPECT_TRUE(columnInCanvasWindow(wall, 1));
    EXPECT_TRUE(columnInCanvasWindow(wall, 2));
    EXPECT_FALSE(columnInCanvasWindow(wall, 3));
}

TEST(PanelGrid, CanvasWindowDownEndsBeforeTheNextRow)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 6, 4);
    // Row 1 begins at y = 384, the first pixel past the window, so it is out; a height of 385
    // would let it in.
    wall.manualCanvasHeight = 384;
    EXPECT_TRUE(rowInCanvasWindow(wall, 0, 0));
    EXPECT_FALSE(rowInCanvasWindow(wall, 1, 0));
    wall.manualCanvasHeight.reset();
    EXPECT_TRUE(rowInCanvasWindow(wall, 3, 0));
}

// A window of one size is the picture from its offsets: on the axis without a size it starts at
// the offset and runs to the screen's end. Without either size there is no window, whatever the
// offsets left stored.
TEST(PanelGrid, AWindowOfOneSizeStartsAtItsOffsetOnTheOtherAxis)
{
    struct Case
    {
        const char *name;
        std::optional<int64_t> width, height;
        int64_t offsetX, offsetY;
        std::vector<int64_t> columns, rows; // inside the window
    };
    // A Graphite screen of 6 x 4: columns 192 px wide, rows 384 px high.
    const Case cases[] = {
        {"width, y offset into row 1", 400, std::nullopt, 0, 400, {0, 1, 2}, {1, 2, 3}},
        {"width, y offset on a row's top", 400, std::nullopt, 0, 384, {0, 1, 2}, {1, 2, 3}},
        {"width, y offset past the bottom", 400, std::nullopt, 0, 1536, {0, 1, 2}, {}},
        {"width, y offset above the top", 400, std::nullopt, 0, -100, {0, 1, 2}, {0, 1, 2, 3}},
        {"height, x offset into column 1", std::nullopt, 500, 200, 0, {1, 2, 3, 4, 5}, {0, 1}},
        {"height, x offset past the right", std::nullopt, 500, 1152, 0, {}, {0, 1}},
        {"no size, offsets left stored", std::nullopt, std::nullopt, 400, 500, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ScreenWall wall = makeScreen(ProductType::graphite, 6, 4);
        wall.manualCanvasWidth = k.width;
        wall.manualCanvasHeight = k.height;
        wall.manualCanvasOffsetX = k.offsetX;
        wall.manualCanvasOffsetY = k.offsetY;
        std::vector<int64_t> columns, rows;
        for (int64_t c = 0; c < 6; ++c) {
            if (columnInCanvasWindow(wall, c))
                columns.push_back(c);
        }
        for (int64_t r = 0; r < 4; ++r) {
            // This screen has no tiles or half rows, so display rows equal panel rows and column 0
            // speaks for every column.
            if (rowInCanvasWindow(wall, r, 0))
                rows.push_back(r);
        }
        EXPECT_EQ(columns, k.columns);
        EXPECT_EQ(rows, k.rows);
        // The end of the range is exclusive. An offset of 1536, the full height of the screen,
        // must give a range of length 0, not a negative one.
        const DisplayRowRange range = canvasWindowDisplayRows(wall, 0);
        EXPECT_EQ(range.end - range.first, int64_t(k.rows.size()));
        // Panels that the window only touches count whole. In the first case a width of 400
        // reaches into column 2, so 3 columns and 3 rows give 9 * 73728 = 663552 pixels.
        EXPECT_EQ(totalPixels(wall), int64_t(k.columns.size() * k.rows.size()) * 192 * 384);
        // The case without a size is left out because canvasWindowRows() applies the stored y
        // offset even then: RowsInsideTheCanvasWindow expects 3 rows, not 4, for an offset of 400
        // without a height.
        if (k.width || k.height) {
            // The ports' rows are the same rows.
            EXPECT_EQ(canvasWindowRows(wall).fullRows, int64_t(k.rows.size()));
        }
    }
}

TEST(PanelGrid, CanvasWindowDownAgreesWithWalkingTheRows)
{
    // Each wall brings another column layout: a tile at the top, tiles at both ends of some
    // columns, half first and last rows, a single panel row with both tiles, and a bottom tile
    // alone.
    std::vector<ScreenWall> walls;
    walls.push_back(graphiteWithTopLeftCorner());
    ScreenWall both = makeScreen(ProductType::graphite, 5, 5);
    both.cornerTiles = {CornerPosition::tl, CornerPosition::br};
    both.triangleTiles = {TrianglePosition::bl};
    walls.push_back(both);
    ScreenWall halves = makeScreen(ProductType::lightkingRD39L, 3, 4);
    halves.firstRowHalf = true;
    halves.lastRowHalf = true;
    walls.push_back(halves);
    ScreenWall tiny = makeScreen(ProductType::graphite, 2, 1);
    tiny.cornerTiles = {CornerPosition::tl, CornerPosition::bl};
    walls.push_back(tiny);
    ScreenWall bottomOnly = makeScreen(ProductType::graphite, 3, 2);
    bottomOnly.cornerTiles = {CornerPosition::br};
    walls.push_back(bottomOnly);

    // The wall is taken by value because the loops below set its window.
    for (ScreenWall wall : walls) {
        // For Graphite, whose rows are 384 or 192 pixels high, these offsets fall on a row's edge,
        // one pixel before it and inside a row. Offset 192 with height 192 frames exactly the tile
        // row under a halved first panel.
        for (int64_t offset : {0, 100, 192, 383, 384, 700, 1500}) {
            for (int64_t height : {1, 191, 192, 384, 500, 5000}) {
                wall.manualCanvasOffsetY = offset;
                wall.manualCanvasHeight = height;
                for (int64_t c = 0; c < wall.widthPanels; ++c) {
                    for (int64_t r = 0; r < displayRowCount(wall, c); ++r) {
                        EXPECT_EQ(rowInCanvasWindow(wall, r, c), rowInWindowByWalking(wall, r, c))
                            << storedText(wall.product).toStdString() << " offset " << offset << " height " << height << " row " << r
                            << " column " << c;
                    }
                }
            }
        }
    }
}

TEST(PanelGrid, RowsInsideTheCanvasWindow)
{
    struct Row
    {
        std::optional<int64_t> height;
        int64_t offset;
        bool firstHalf;
        CanvasWindowRows expected;
    };
    // Rows that the window touches count whole, while the visible height is clipped. With a half
    // first row the rows start at 0, 192, 576 and 960: a window from 0 to 300 touches the half row
    // and one full row, {1, 1, 300}, and one from 50 to 150 stays in the half row, {0, 1, 100}.
    // Without a height the window runs from the offset to the bottom, 1536 - 400 = 1136. An offset
    // past the bottom gives zeros.
    const Row rows[] = {
        {std::nullopt, 0, false, {4, 0, 1536}},
        {500, 0, false, {2, 0, 500}},
        {std::nullopt, 400, false, {3, 0, 1136}},
        {300, 0, true, {1, 1, 300}},
        {100, 50, true, {0, 1, 100}},
        {384, 5000, false, {0, 0, 0}},
        {std::nullopt, 0, true, {3, 1, 3 * 384 + 192}},
    };
    for (const Row &r : rows) {
        ScreenWall wall = makeScreen(ProductType::graphite, 4, 4);
        wall.manualCanvasHeight = r.height;
        wall.manualCanvasOffsetY = r.offset;
        wall.firstRowHalf = r.firstHalf;
        const CanvasWindowRows got = canvasWindowRows(wall);
        EXPECT_EQ(got, r.expected) << "offset " << r.offset << " -> " << got.fullRows << "," << got.halfRows << ","
                                   << got.visiblePixelHeight;
    }
}

TEST(PanelGrid, RowsInsideTheWindowWithPanelsWithoutPixels)
{
    ScreenWall wall = makeScreen(ProductType::custom, 3, 3);
    wall.customSpec = CustomProduct{};
    // Without a pixel width nothing is visible, yet the row that the window touches still counts,
    // so neither field can be derived from the other.
    wall.customSpec->pixelsWide = 0;
    wall.manualCanvasHeight = 100;
    const CanvasWindowRows got = canvasWindowRows(wall);
    EXPECT_EQ(got.visiblePixelHeight, 0);
    EXPECT_EQ(got.fullRows, 1);
}

TEST(PanelGrid, RowBottomsAreTheRowsAboveWalked)
{
    // Whole rows take the even-step answer, tiles and half rows the walk; both must read alike,
    // past either end of the column too.
    std::vector<ScreenWall> walls = {makeScreen(ProductType::graphite, 6, 4), makeScreen(ProductType::roeBO2, 3, 1),
                                     graphiteWithTopLeftCorner()};
    ScreenWall halves = makeScreen(ProductType::graphite, 4, 5);
    halves.firstRowHalf = true;
    halves.lastRowHalf = true;
    walls.push_back(halves);
    // A column without rows must give 0 for each row asked, inside the loop's range of -1 to 1.
    ScreenWall empty = makeScreen(ProductType::graphite, 2, 0);
    walls.push_back(empty);
    for (const ScreenWall &wall : walls) {
        const int64_t ph = panelPixelHeight(wall);
        for (int64_t c = 0; c < wall.widthPanels; ++c) {
            int64_t walked = 0;
            // The loop starts before the first row, where the bottom is 0, and goes two rows past
            // the last, where it stays at the column's end. Under the corner tile, column 0 reads
            // 0, 192, 384, 768, 1152, 1536, 1536, 1536.
            for (int64_t r = -1; r <= displayRowCount(wall, c) + 1; ++r) {
                if (r >= 0) {
                    const auto k = panelRowAtDisplayRow(wall, r, c);
                    // The tile test comes first because a tile row has no panel row either and
                    // would otherwise add 0, like a row past the end.
                    walked += isSpecialTileRow(wall, r, c) ? ph / 2 : !k ? 0 : isHalfCell(wall, *k, c) ? ph / 2 : ph;
                }
                EXPECT_EQ(displayRowBottom(wall, r, c), walked) << wall.widthPanels << " x " << wall.heightRows
                                                                << " row " << r << " column " << c;
            }
        }
    }
}
