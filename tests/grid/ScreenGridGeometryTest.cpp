/*
 * Pins the numbers that place a screen's grid: panel shapes, the cells of each LED column,
 * projector steps, tile squares and cell labels. Walls come from one small Graphite builder, and
 * tests that need another product overwrite it afterwards. Expected cells are written out by hand,
 * then each column is walked from top to bottom to show that it fills the screen's height. The
 * range lookups are compared with a plain scan over those same cells, so a change to how a column
 * splits carries through to them. Everything is in screen units, except where a scale turns view
 * points into units.
 */
#include <gtest/gtest.h>

#include "grid/GridTestWalls.h"
#include "grid/ScreenGridGeometry.h"
#include "model/EnumCases.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProjectorResolution.h"

#include <functional>
#include <string>
#include <vector>

using namespace vm;

namespace {

// ROE Graphite: 192 × 384 pixels, so a half cell or a tile cell is 192 tall.
constexpr int64_t kFull = 384;
constexpr int64_t kHalf = 192;

// Tests may set another product on the returned wall; cell sizes then follow that product, so
// kFull and kHalf no longer apply to it.
ScreenWall graphite(int64_t columns, int64_t rows, const std::function<void(ScreenWall &)> &edit = {})
{
    return test::gridWall(ProductType::graphite, columns, rows, edit);
}

// Only tile cells pass the last argument, so a bare cell(0, kHalf, 0) is the half panel beside a
// tile and not the tile itself.
GridCell cell(int64_t top, int64_t height, int64_t colorRow, bool special = false)
{
    return GridCell{top, height, colorRow, special};
}

// Cells as text for failure messages: a tile cell at 192, 192 tall, in row 0's colour reads
// "(192,192,0,tile)".
std::string describe(const std::vector<GridCell> &cells)
{
    std::string text;
    for (const GridCell &c : cells)
        text += "(" + std::to_string(c.top) + "," + std::to_string(c.height) + "," + std::to_string(c.colorRow)
                + (c.specialTile ? ",tile" : "") + ") ";
    return text;
}

} // namespace

TEST(ScreenGridGeometry, PanelShapeFollowsPixelsAndAgreesWithTheMillimetreShapeOfEveryBuiltInProduct)
{
    for (const ProductType product : EnumCases<ProductType>::values) {
        // These two take their size from a spec on the wall, so they are checked separately below.
        if (product == ProductType::custom || product == ProductType::projector)
            continue;
        ScreenWall wall = graphite(2, 2);
        wall.product = product;
        EXPECT_DOUBLE_EQ(panelAspectRatio(wall), double(gridPanelHeight(wall)) / double(gridPanelWidth(wall)))
            << storedText(product).toStdString();
    }
    for (const ProjectorResolution resolution : EnumCases<ProjectorResolution>::values) {
        ScreenWall wall = graphite(2, 2);
        wall.product = ProductType::projector;
        wall.projectorSpec = ProjectorSpec{resolution, 0, 0};
        EXPECT_DOUBLE_EQ(panelAspectRatio(wall), double(gridPanelHeight(wall)) / double(gridPanelWidth(wall)))
            << storedText(resolution).toStdString();
    }

    // A custom panel of 100 × 100 pixels on 500 × 1000 mm is drawn by its pixels: the
    // picture holds the screen's 300 pixel rows, not twice as many.
    const ScreenWall custom = test::tallMillimetreCustomWall(2, 3);
    // The ratio still follows the millimetres, 1000 ÷ 500 = 2, while the drawn cells are 100 ×
    // 100. This is the one case here where the two shapes part, so the ratio must not be used to
    // work out the grid's height: that would give 600 instead of 300.
    EXPECT_DOUBLE_EQ(panelAspectRatio(custom), 2.0);
    EXPECT_EQ(gridWidth(custom), 200);
    EXPECT_EQ(gridHeight(custom), 300);
    EXPECT_EQ(gridHeight(custom), pixelHeight(custom));
    EXPECT_EQ(ledColumnCells(custom, 0), (std::vector<GridCell>{cell(0, 100, 0), cell(100, 100, 1), cell(200, 100, 2)}));
}

// A tile splits the end panel of its column into a half panel at the screen's edge and a tile cell
// towards the middle. Both keep the panel's colour row, so the colours of the rows below do not
// shift although the column has one more cell.
TEST(ScreenGridGeometry, CellsOfAColumnWithEveryTileKindAtEveryCornerAndHalfRows)
{
    struct Case
    {
        const char *name;
        ScreenWall wall;
        int64_t column;
        std::vector<GridCell> cells;
    };
    const std::vector<Case> cases{
        {"plain", graphite(4, 3), 0, {cell(0, kFull, 0), cell(384, kFull, 1), cell(768, kFull, 2)}},
        {"half first and last rows: two panels tall, end cells take rows 0 and 2",
         graphite(4, 3, [](ScreenWall &w) { w.firstRowHalf = w.lastRowHalf = true; }), 0,
         {cell(0, kHalf, 0), cell(192, kFull, 1), cell(576, kHalf, 2)}},
        {"round corner tl, column 0: half panel and tile cell share row 0's colour",
         graphite(4, 3, [](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; }), 0,
         {cell(0, kHalf, 0), cell(192, kHalf, 0, true), cell(384, kFull, 1), cell(768, kFull, 2)}},
        {"round corner tl reaches column 1", graphite(4, 3, [](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; }),
         1, {cell(0, kHalf, 0), cell(192, kHalf, 0, true), cell(384, kFull, 1), cell(768, kFull, 2)}},
        {"round corner tl leaves column 2", graphite(4, 3, [](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; }),
         2, {cell(0, kFull, 0), cell(384, kFull, 1), cell(768, kFull, 2)}},
        {"triangle tr, last column",
         graphite(4, 3, [](ScreenWall &w) { w.triangleTiles = {TrianglePosition::tr}; }), 3,
         {cell(0, kHalf, 0), cell(192, kHalf, 0, true), cell(384, kFull, 1), cell(768, kFull, 2)}},
        {"triangle tr reaches the second-last column",
         graphite(4, 3, [](ScreenWall &w) { w.triangleTiles = {TrianglePosition::tr}; }), 2,
         {cell(0, kHalf, 0), cell(192, kHalf, 0, true), cell(384, kFull, 1), cell(768, kFull, 2)}},
        {"round corner bl, two rows: the tile cell takes the last row's colour",
         graphite(4, 2, [](ScreenWall &w) { w.cornerTiles = {CornerPosition::bl}; }), 0,
         {cell(0, kFull, 0), cell(384, kHalf, 1, true), cell(576, kHalf, 1)}},
        {"triangle br, last column", graphite(4, 3, [](ScreenWall &w) { w.triangleTiles = {TrianglePosition::br}; }),
         3, {cell(0, kFull, 0), cell(384, kFull, 1), cell(768, kHalf, 2, true), cell(960, kHalf, 2)}},
        {"tiles at top and bottom of one column",
         graphite(4, 3,
                  [](ScreenWall &w) {
                      // Both end panels split, mirrored: the top one lists half then tile (0,
                      // 192), the bottom one tile then half (768, 960). Five cells still add up to
                      // three panels, 1152.
                      w.cornerTiles = {CornerPosition::tl};
                      w.triangleTiles = {TrianglePosition::bl};
                  }),
         0,
         {cell(0, kHalf, 0), cell(192, kHalf, 0, true), cell(384, kFull, 1), cell(768, kHalf, 2, true),
          cell(960, kHalf, 2)}},
        {"big triangles add no cell",
         graphite(4, 3,
                  [](ScreenWall &w) {
                      w.bigTriangleTiles = {BigTrianglePosition::tl, BigTrianglePosition::tr, BigTrianglePosition::bl,
                                            BigTrianglePosition::br};
                  }),
         0, {cell(0, kFull, 0), cell(384, kFull, 1), cell(768, kFull, 2)}},
        {"a half first row replaces the top tile cell",
         graphite(4, 3,
                  [](ScreenWall &w) {
                      // A half row is only 192 tall, which leaves no room for a tile cell under
                      // it. The column is 192 + 384 + 384 = 960 tall.
                      w.firstRowHalf = true;
                      w.cornerTiles = {CornerPosition::tl};
                  }),
         0, {cell(0, kHalf, 0), cell(192, kFull, 1), cell(576, kFull, 2)}},
        {"a half last row replaces the bottom tile cell",
         graphite(4, 3,
                  [](ScreenWall &w) {
                      w.lastRowHalf = true;
                      w.triangleTiles = {TrianglePosition::br};
                  }),
         3, {cell(0, kFull, 0), cell(384, kFull, 1), cell(768, kHalf, 2)}},
        {"Graphite Half keeps whole cells under tiles",
         graphite(4, 2,
                  [](ScreenWall &w) {
                      // Panels of this product are 192 tall already, so the corner tile splits
                      // nothing and two rows give two cells.
                      w.product = ProductType::graphiteHalf;
                      w.cornerTiles = {CornerPosition::tl};
                  }),
         0, {cell(0, 192, 0), cell(192, 192, 1)}},
        // One row with tiles at both ends: the half cell and the one tile row they share; the
        // column stays one panel tall and lists no cell past them.
        {"one row, tiles at top and bottom",
         graphite(4, 1,
                  [](ScreenWall &w) {
                      // Split from the top, the panel is half then tile; split from the bottom, it
                      // would be tile then half. The list keeps the top's order, and its two cells
                      // add up to the single panel's 384.
                      w.cornerTiles = {CornerPosition::tl};
                      w.triangleTiles = {TrianglePosition::bl};
                  }),
         0, {cell(0, kHalf, 0), cell(192, kHalf, 0, true)}},
    };
    for (const Case &c : cases) {
        const std::vector<GridCell> cells = ledColumnCells(c.wall, c.column);
        EXPECT_EQ(cells, c.cells) << c.name << ": " << describe(cells);
        // Every column of every case fills exactly the screen's pixel height, cell after cell.
        for (int64_t column = 0; column < c.wall.widthPanels; ++column) {
            // The running bottom edge. Each cell has to start where the one before ended, so a
            // gap, an overlap or a wrong order fails at the cell that causes it, and a missing or
            // extra last cell fails at the total.
            int64_t y = 0;
            for (const GridCell &g : ledColumnCells(c.wall, column)) {
                EXPECT_EQ(g.top, y) << c.name << " column " << column;
                y += g.height;
            }
            EXPECT_EQ(y, gridHeight(c.wall)) << c.name << " column " << column;
        }
        // The grid's size must also equal the model's own pixel size, half rows and tiles
        // included.
        EXPECT_EQ(gridHeight(c.wall), pixelHeight(c.wall)) << c.name;
        EXPECT_EQ(gridWidth(c.wall), pixelWidth(c.wall)) << c.name;
    }
}

// Compares the lookup with a scan of all cells. Columns 0 and 1 are split at the top, 3 and 4 at
// the bottom and 2 not at all, so the same range can give different indices from column to column.
TEST(ScreenGridGeometry, CellsMeetingARangeAreTheCellsThatOverlapIt)
{
    const ScreenWall wall = graphite(5, 6, [](ScreenWall &w) {
        w.cornerTiles = {CornerPosition::tl};
        w.triangleTiles = {TrianglePosition::br};
        // The last row has to be whole here: a half one would replace the tile cells of the
        // bottom-right triangle.
        w.lastRowHalf = false;
    });
    // The screen is 6 × 384 = 2304 tall. The ranges straddle a cell edge, match a cell exactly,
    // run past either end, and lie wholly below the screen.
    const std::vector<std::pair<double, double>> ranges{
        {0, 1}, {0, 2304}, {191.5, 192.5}, {192, 384}, {500, 900}, {2000, 2303}, {2303.5, 5000}, {-50, 10}, {3000, 4000}};
    for (int64_t column = 0; column < wall.widthPanels; ++column) {
        const std::vector<GridCell> cells = ledColumnCells(wall, column);
        for (const auto &[y0, y1] : ranges) {
            int64_t first = -1;
            int64_t last = -1;
            for (int64_t i = 0; i < int64_t(cells.size()); ++i) {
                // Strict on both sides, so a cell that merely touches the range is not met. For
                // 192–384 in column 0, the half cell ends at 192 and the next panel starts at 384,
                // which leaves the tile cell alone: first 1, last 2.
                if (double(cells[size_t(i)].top) < y1 && double(cells[size_t(i)].top + cells[size_t(i)].height) > y0) {
                    if (first < 0)
                        first = i;
                    last = i + 1;
                }
            }
            const auto [f, l] = ledCellsMeeting(wall, column, y0, y1);
            // With no overlap, any pair of equal indices is a valid empty range; which index it
            // holds is left open.
            if (first < 0)
                EXPECT_EQ(f, l) << column << " " << y0 << "-" << y1;
            else
                EXPECT_EQ(std::make_pair(f, l), std::make_pair(first, last)) << column << " " << y0 << "-" << y1;
        }
    }
    // Columns are 192 wide, so 191 still reaches column 0 and 385 just enters column 2: the
    // half-open range 0 to 3. Ranges beyond the five columns are clamped, and one past the right
    // edge at 960 is empty.
    EXPECT_EQ(ledColumnsMeeting(wall, 191, 385), std::make_pair(int64_t(0), int64_t(3)));
    EXPECT_EQ(ledColumnsMeeting(wall, -100, 10000), std::make_pair(int64_t(0), int64_t(5)));
    EXPECT_EQ(ledColumnsMeeting(wall, 2000, 3000).first, ledColumnsMeeting(wall, 2000, 3000).second);
}

// A step is the image size less the blend, and the screen is the steps between images plus one
// whole image. Three 1080p columns with a 600 blend step by 1320 and span 2 × 1320 + 1920 = 4560.
TEST(ScreenGridGeometry, ProjectorImagesStepByTheirSizeLessTheBlend)
{
    struct Case
    {
        const char *name;
        std::optional<ProjectorSpec> spec;
        int64_t columns;
        int64_t rows;
        int64_t stepX;
        int64_t stepY;
        int64_t width;
        int64_t height;
    };
    // Two cases bend the plain subtraction. A single row ignores its vertical blend of 100 and
    // steps by the full 1200. A blend of 900 on an 800-tall image would step by −100 and is held
    // at 0, so the screen is as large as one image.
    const std::vector<Case> cases{
        {"no spec: 1080p with 600 blends", std::nullopt, 3, 2, 1320, 480, 1320 * 2 + 1920, 1080 + 480},
        {"one row steps by the whole image height", ProjectorSpec{ProjectorResolution::wuxga, 200, 100}, 2, 1, 1720,
         1200, 1720 + 1920, 1200},
        {"720p", ProjectorSpec{ProjectorResolution::hd720p, 280, 120}, 2, 2, 1000, 600, 2280, 1320},
        {"blend as wide as the image: every image at one place", ProjectorSpec{ProjectorResolution::wxga, 1280, 900},
         4, 3, 0, 0, 1280, 800},
    };
    for (const Case &c : cases) {
        ScreenWall wall = graphite(c.columns, c.rows);
        wall.product = ProductType::projector;
        wall.projectorSpec = c.spec;
        EXPECT_EQ(projectorStepX(wall), c.stepX) << c.name;
        EXPECT_EQ(projectorStepY(wall), c.stepY) << c.name;
        EXPECT_EQ(gridWidth(wall), c.width) << c.name;
        EXPECT_EQ(gridHeight(wall), c.height) << c.name;
    }
}

// One zero is enough to empty both dimensions: the wall without columns still has three rows, yet
// its height must be 0 too.
TEST(ScreenGridGeometry, NothingToDrawForAnEmptyScreenOrAPanelWithoutPixels)
{
    ScreenWall noColumns = graphite(0, 3);
    ScreenWall noRows = graphite(3, 0);
    ScreenWall flat = graphite(3, 3);
    flat.product = ProductType::custom;
    CustomProduct spec;
    spec.pixelsTall = 0;
    flat.customSpec = spec;
    for (const ScreenWall &wall : {noColumns, noRows, flat}) {
        EXPECT_TRUE(drawsNoGrid(wall));
        EXPECT_EQ(gridWidth(wall), 0);
        EXPECT_EQ(gridHeight(wall), 0);
    }
    EXPECT_FALSE(drawsNoGrid(graphite(1, 1)));
}

// In a tile square, y and ch are the top and height of the corner cell, w is the side of the
// square, and sy is the square's own top. At the top corners sy equals y; at the bottom ones it is
// y + ch − w.
TEST(ScreenGridGeometry, TileSquaresSitAtTheCellsOuterEndWithASeparatorOnlyInTallerCells)
{
    // Graphite corner cells are half panels: the square fills them and needs no separator.
    const ScreenWall wall = graphite(4, 3, [](ScreenWall &w) {
        // With a tile at a bottom corner, the outermost cell is the half panel from 960 to 1152,
        // not the tile cell from 768, hence y = 960 below.
        w.cornerTiles = {CornerPosition::tl, CornerPosition::tr, CornerPosition::bl, CornerPosition::br};
    });
    struct Case
    {
        CornerPosition corner;
        double x;
        double y;
        double sy;
    };
    for (const Case &c : {Case{CornerPosition::tl, 0, 0, 0}, Case{CornerPosition::tr, 576, 0, 0},
                          Case{CornerPosition::bl, 0, 960, 960}, Case{CornerPosition::br, 576, 960, 960}}) {
        const TileSquare square = specialTileSquare(wall, c.corner);
        EXPECT_DOUBLE_EQ(square.x, c.x);
        EXPECT_DOUBLE_EQ(square.y, c.y);
        EXPECT_DOUBLE_EQ(square.ch, 192);
        EXPECT_DOUBLE_EQ(square.w, 192);
        EXPECT_DOUBLE_EQ(square.sy, c.sy);
        EXPECT_FALSE(tileSeparator(square, c.corner, 1.0)) << storedText(c.corner).toStdString();
    }

    // A corner cell of a whole panel (big triangles leave cells whole): the square takes its
    // outer end and a separator closes it off.
    const ScreenWall whole = graphite(4, 3, [](ScreenWall &w) { w.bigTriangleTiles = {BigTrianglePosition::br}; });
    // The last cell runs from 768 to 1152 and the square takes its lower 192, so the separator
    // lies along the square's top at 960. At a top corner it lies along the square's bottom
    // instead.
    const TileSquare bottom = specialTileSquare(whole, CornerPosition::br);
    EXPECT_DOUBLE_EQ(bottom.y, 768);
    EXPECT_DOUBLE_EQ(bottom.ch, 384);
    EXPECT_DOUBLE_EQ(bottom.sy, 768 + 384 - 192);
    EXPECT_EQ(tileSeparator(bottom, CornerPosition::br, 1.0), QLineF(576, 960, 768, 960));
    // The cell is 192 units taller than its square. At scale 1 that is far more than a point; at
    // 0.001 it is 0.192 of a point, within the slack, so the line goes.
    const TileSquare top = specialTileSquare(whole, CornerPosition::tl);
    EXPECT_EQ(tileSeparator(top, CornerPosition::tl, 1.0), QLineF(0, 192, 192, 192));
    // The one-point slack is meant in view points: at scale 0.001 one point is 1000 units.
    EXPECT_FALSE(tileSeparator(top, CornerPosition::tl, 0.001));

    // Unlike the square, the tile cell is the whole corner cell, so it starts at 768 and is 384
    // tall.
    const TileCell cellOfBottomRight = specialTileCell(whole, CornerPosition::br);
    EXPECT_DOUBLE_EQ(cellOfBottomRight.x, 576);
    EXPECT_DOUBLE_EQ(cellOfBottomRight.y, 768);
    EXPECT_DOUBLE_EQ(cellOfBottomRight.w, 192);
    EXPECT_DOUBLE_EQ(cellOfBottomRight.ch, 384);
}

// Labels read cell.column, both counted from 1, and sit near the bottom of their cell, on the left
// unless a tile takes that side.
TEST(ScreenGridGeometry, CellLabelsCountCellsAndKeepClearOfLeftTiles)
{
    const double pw = 192;
    // Taken from the whole panel's height even in a half cell: the label of the first cell sits at
    // 192 − 26.88 = 165.12.
    const double inset = 0.07 * 384;
    const double margin = 0.06 * 192;
    struct Case
    {
        const char *name;
        ScreenWall wall;
        int64_t column;
        int64_t cell;
        QString text;
        QPointF anchor;
        bool trailing;
    };
    const auto withTiles = [](ScreenWall &w) {
        w.cornerTiles = {CornerPosition::tl};
        w.triangleTiles = {TrianglePosition::tr};
        w.bigTriangleTiles = {BigTrianglePosition::bl, BigTrianglePosition::br};
    };
    const ScreenWall tiled = graphite(4, 3, withTiles);
    const std::vector<Case> cases{
        {"top-left corner cell: right side", tiled, 0, 0, "1.1", {pw - margin, kHalf - inset}, true},
        {"the tile cell counts as cell 2", tiled, 0, 1, "2.1", {margin, 384 - inset}, false},
        {"panel row 1 is cell 3", tiled, 0, 2, "3.1", {margin, 768 - inset}, false},
        {"bottom-left big triangle: right side, lifted a panel width", tiled, 0, 3, "4.1",
         {pw - margin, 1152 - inset - pw}, true},
        {"top-right tile: left side", tiled, 3, 0, "1.4", {3 * pw + margin, kHalf - inset}, false},
        {"bottom-right big triangle: lifted, left side", tiled, 3, 3, "4.4", {3 * pw + margin, 1152 - inset - pw},
         false},
        {"second-last column under the top-right tile", tiled, 2, 2, "3.3", {2 * pw + margin, 768 - inset}, false},
        // Tiles only act on Graphite screens: the same sets on another product move nothing.
        {"no tiles on other products",
         graphite(4, 3,
                  [&](ScreenWall &w) {
                      withTiles(w);
                      // Changed after the tiles are set, so the wall still carries them. Its
                      // panels are 144 × 144, and cell 2 is simply the third row: no split above
                      // it and no lift for the bottom-left triangle.
                      w.product = ProductType::blackOnyx;
                  }),
         0, 2, "3.1", {0.06 * 144, 3 * 144 - 0.07 * 144}, false},
    };
    for (const Case &c : cases) {
        const CellLabel label = cellLabel(c.wall, c.column, c.cell);
        EXPECT_EQ(label.text, c.text) << c.name;
        EXPECT_NEAR(label.anchor.x(), c.anchor.x(), 1e-9) << c.name;
        EXPECT_NEAR(label.anchor.y(), c.anchor.y(), 1e-9) << c.name;
        EXPECT_EQ(label.trailing, c.trailing) << c.name;
    }

    // Font sizes are view points turned into units: 16 points at most, 5 at least.
    EXPECT_DOUBLE_EQ(cellLabelFontSize(tiled, 1.0), 16.0);
    // The size is 0.13 × 192 = 24.96 units before limits. At scale 0.5 that is 12.48 points,
    // within 5 to 16, and stays; at scale 1 it is cut to 16; at 0.01 it would be about a quarter
    // of a point and is raised to 5, or 500 units.
    EXPECT_DOUBLE_EQ(cellLabelFontSize(tiled, 0.5), 0.13 * 192);
    EXPECT_DOUBLE_EQ(cellLabelFontSize(tiled, 0.01), 5.0 / 0.01);
}
