#include <gtest/gtest.h>

#include "RouterTestSupport.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "wiring/router/WiringAutoRouter.h"

using namespace vm;
using namespace vm::test;
namespace R = vm::WiringAutoRouter;

namespace {

// ROE Graphite: 192 × 384 pixels, so a full panel weighs 73,728 and a half one 36,864.
constexpr int64_t kFull = 73'728;
constexpr int64_t kHalf = 36'864;
// Brompton SX40 at 60 Hz and 10 bit.
constexpr int64_t kBudget = 420'000;

std::vector<size_t> runSizes(const std::vector<R::PanelChain> &runs)
{
    std::vector<size_t> sizes;
    for (const auto &run : runs)
        sizes.push_back(run.size());
    return sizes;
}

std::vector<size_t> runSizes(const std::vector<R::LineRun> &runs)
{
    std::vector<size_t> sizes;
    for (const auto &run : runs)
        sizes.push_back(R::serpentineChain(run).size());
    return sizes;
}

} // namespace

TEST(SignalPacking, PanelWeights)
{
    ScreenWall tiled = makeScreen(6, 4);
    tiled.cornerTiles = {CornerPosition::tl};
    ScreenWall halves = makeScreen(2, 3);
    halves.firstRowHalf = true;
    ScreenWall custom = makeScreen(ProductType::custom, 2, 2);
    ScreenWall projector = makeScreen(ProductType::projector, 2, 2);
    projector.lastRowHalf = true;
    const std::vector<ScreenWall> walls{tiled, halves, custom, projector};
    const R::WallsById byId = R::wallsById(walls);

    struct Case
    {
        const ScreenWall *wall;
        int64_t col;
        int64_t row;
        int64_t weight;
    };
    const Case cases[] = {
        {&tiled, 0, 0, kHalf}, // half cell under the corner tile
        {&tiled, 0, 1, kHalf}, // the special-tile row
        {&tiled, 0, 2, kFull},
        {&tiled, 1, 1, kHalf},
        {&tiled, 2, 0, kFull}, // outside the tile's reach
        {&halves, 1, 0, kHalf},
        {&halves, 1, 1, kFull},
        {&custom, 0, 0, 192 * 192},
        {&projector, 0, 0, 1920 * 1080},
        {&projector, 0, 1, 1920 * 540},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        EXPECT_EQ(R::panelPixelWeight(PanelCoord{c.col, c.row, c.wall->id}, byId), c.weight);
    }
    EXPECT_EQ(R::panelPixelWeight(PanelCoord{0, 0, QUuid::createUuid()}, byId), 0);

    // Column 0 of the tiled screen: two halves and three full panels make four full panels.
    EXPECT_EQ(R::lineCapacityPixels(column(tiled, 0, 0, 4), byId), 4 * kFull);
    EXPECT_EQ(R::lineCapacityPixels(column(halves, 0, 0, 2), byId), 2 * kFull + kHalf);
    EXPECT_EQ(R::lineCapacityPixels({}, byId), 0);
}

TEST(SignalPacking, PanelWeightsFollowTheGridEverywhere)
{
    // Every tile and half-row combination on short and narrow screens: a panel weighs half exactly
    // where the grid shows a tile row or a half cell.
    std::vector<ScreenWall> walls;
    for (const ProductType product : {ProductType::graphite, ProductType::graphiteHalf})
        for (const int64_t width : {1, 3, 5})
            for (const int64_t height : {1, 2, 3, 5})
                for (int tiles = 0; tiles < 16; ++tiles)
                    for (int halves = 0; halves < 4; ++halves) {
                        ScreenWall wall = makeScreen(product, width, height);
                        // Corner tiles on the left corners, triangle tiles on the right ones.
                        const int positions[] = {0, 1, 2, 3}; // tl, tr, bl, br
                        for (const int k : positions) {
                            if (!(tiles & (1 << k)))
                                continue;
                            if (k % 2 == 0)
                                wall.cornerTiles.insert(CornerPosition(k));
                            else
                                wall.triangleTiles.insert(TrianglePosition(k));
                        }
                        wall.firstRowHalf = halves & 1;
                        wall.lastRowHalf = halves & 2;
                        walls.push_back(wall);
                    }
    const R::WallsById byId = R::wallsById(walls);
    for (const ScreenWall &wall : walls) {
        const int64_t pw = panelPixelWidth(wall);
        const int64_t ph = panelPixelHeight(wall);
        for (int64_t c = 0; c < wall.widthPanels; ++c) {
            const int64_t rows = displayRowCount(wall, c);
            R::PanelLine line;
            int64_t expectedSum = 0;
            for (int64_t r = 0; r <= rows; ++r) { // one row past the end as well
                const auto panelRow = panelRowAtDisplayRow(wall, r, c);
                const bool half = isSpecialTileRow(wall, r, c) || (panelRow && isHalfCell(wall, *panelRow, c));
                const int64_t expected = half ? pw * (ph / 2) : pw * ph;
                ASSERT_EQ(R::panelPixelWeight(PanelCoord{c, r, wall.id}, byId), expected)
                    << "col " << c << " row " << r << " of " << wall.widthPanels << "x" << wall.heightRows << " " << storedText(wall.product).toStdString();
                line.push_back(PanelCoord{c, r, wall.id});
                expectedSum += expected;
            }
            EXPECT_EQ(R::lineCapacityPixels(line, byId), expectedSum);
        }
    }
}

TEST(SignalPacking, MostEfficientCutsPanelByPanel)
{
    const ScreenWall tall = makeScreen(1, 8);
    const ScreenWall pair = makeScreen(2, 4);
    const std::vector<ScreenWall> walls{tall, pair};
    const R::WallsById byId = R::wallsById(walls);

    // 5 × 73,728 = 368,640 fits; a sixth panel would make 442,368.
    auto runs = R::packEfficient(R::orderedPanelLines({tall}, WiringRoutingMode::tlColMajor), byId, kBudget);
    EXPECT_EQ(cells(runs), (std::vector<Cells>{{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, {{0, 5}, {0, 6}, {0, 7}}}));

    // Runs jump from the end of one column to the start of the next; no column is reversed.
    runs = R::packEfficient(R::orderedPanelLines({pair}, WiringRoutingMode::blColMajor), byId, kBudget);
    EXPECT_EQ(cells(runs), (std::vector<Cells>{{{0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 3}}, {{1, 2}, {1, 1}, {1, 0}}}));

    // A budget below one panel: one panel per run.
    runs = R::packEfficient(R::orderedPanelLines({pair}, WiringRoutingMode::tlColMajor), byId, kFull - 1);
    EXPECT_EQ(runSizes(runs), std::vector<size_t>(8, 1));

    EXPECT_TRUE(R::packEfficient({}, byId, kBudget).empty());
}

TEST(SignalPacking, HalfRowsWeighHalfOnlyInSimplest)
{
    // Six rows with a half first row: 5.5 panels (405,504) fit one "Simplest" port, while
    // "Most Efficient" counts six full panels (442,368) and needs two.
    ScreenWall wall = makeScreen(1, 6);
    wall.firstRowHalf = true;
    const std::vector<ScreenWall> walls{wall};
    const R::WallsById byId = R::wallsById(walls);
    const auto lines = R::orderedPanelLines(walls, WiringRoutingMode::tlColMajor);

    EXPECT_EQ(runSizes(R::packSimplestColumns(lines, byId, kBudget, kBudget)), (std::vector<size_t>{6}));
    EXPECT_EQ(runSizes(R::packEfficient(lines, byId, kBudget)), (std::vector<size_t>{5, 1}));
}

TEST(SignalPacking, SimplestColumnsWholeColumnsPerPort)
{
    struct Case
    {
        int64_t width;
        int64_t height;
        std::vector<size_t> panelsPerRun;
    };
    const Case cases[] = {
        {6, 4, {4, 4, 4, 4, 4, 4}}, // 294,912 per column: one column per port
        {6, 2, {4, 4, 4}},          // 147,456 per column: two columns per port
        {1, 5, {5}},                // 368,640: fits
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const std::vector<ScreenWall> walls{makeScreen(c.width, c.height)};
        const auto runs = R::packSimplestColumns(R::orderedPanelLines(walls, WiringRoutingMode::brColMajor),
                                                 R::wallsById(walls), kBudget, kBudget);
        EXPECT_EQ(runSizes(runs), c.panelsPerRun);
    }

    // Full content of 6 × 2 from the bottom right: columns 5 and 4 share the first port.
    const std::vector<ScreenWall> walls{makeScreen(6, 2)};
    const auto runs = R::packSimplestColumns(R::orderedPanelLines(walls, WiringRoutingMode::brColMajor),
                                             R::wallsById(walls), kBudget, kBudget);
    EXPECT_EQ(cells(runs), (std::vector<std::vector<Cells>>{
                               {{{5, 1}, {5, 0}}, {{4, 1}, {4, 0}}},
                               {{{3, 1}, {3, 0}}, {{2, 1}, {2, 0}}},
                               {{{1, 1}, {1, 0}}, {{0, 1}, {0, 0}}},
                           }));
    EXPECT_EQ(cells(R::serpentineChain(runs[0])), (Cells{{5, 1}, {5, 0}, {4, 0}, {4, 1}}));
}

TEST(SignalPacking, SimplestColumnsCutsAColumnAboveTheBudget)
{
    const ScreenWall wall = makeScreen(3, 8);
    const std::vector<ScreenWall> walls{wall};
    const R::WallsById byId = R::wallsById(walls);
    // A short column that fits, the tall column, then a short one again.
    const std::vector<R::PanelLine> lines{column(wall, 0, 0, 1), column(wall, 1, 0, 7), column(wall, 2, 0, 1)};

    auto runs = R::packSimplestColumns(lines, byId, kBudget, kBudget);
    EXPECT_EQ(cells(runs), (std::vector<std::vector<Cells>>{
                               {{{0, 0}, {0, 1}}},
                               {{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
                               {{{1, 5}, {1, 6}, {1, 7}}},
                               {{{2, 0}, {2, 1}}},
                           }));

    // Megapixel VR Helios: pieces of at most half the budget (210,000): two panels each.
    runs = R::packSimplestColumns({column(wall, 1, 0, 7)}, byId, kBudget, kBudget / 2);
    EXPECT_EQ(runSizes(runs), (std::vector<size_t>{2, 2, 2, 2}));
    // Columns within the budget still share ports up to the full budget.
    runs = R::packSimplestColumns({column(wall, 0, 0, 1), column(wall, 2, 0, 1)}, byId, kBudget, kBudget / 2);
    EXPECT_EQ(runSizes(runs), (std::vector<size_t>{4}));

    EXPECT_TRUE(R::packSimplestColumns({}, byId, kBudget, kBudget).empty());
}

TEST(SignalPacking, SimplestRowsRangesAndRowLines)
{
    const std::vector<ScreenWall> walls{makeScreen(6, 3)};
    const R::WallsById byId = R::wallsById(walls);

    // Top left: the first row of five columns fits (368,640), a sixth would not, so the ranges are
    // columns 0-4 and column 5. Range 0 takes one row line per port; range 1 all three rows.
    auto packing = R::packSimplestRows(R::orderedPanelLines(walls, WiringRoutingMode::tlRowMajor), byId, kBudget);
    EXPECT_EQ(packing.firstRangePorts, 3);
    EXPECT_EQ(cells(packing.runs), (std::vector<std::vector<Cells>>{
                                       {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
                                       {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
                                       {{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
                                       {{{5, 0}}, {{5, 1}}, {{5, 2}}},
                                   }));
    EXPECT_EQ(cells(R::serpentineChain(packing.runs[3])), (Cells{{5, 0}, {5, 1}, {5, 2}}));

    // Bottom right: row group 0 is the bottom row, and the ranges start at the right.
    packing = R::packSimplestRows(R::orderedPanelLines(walls, WiringRoutingMode::brRowMajor), byId, kBudget);
    EXPECT_EQ(packing.firstRangePorts, 3);
    EXPECT_EQ(cells(packing.runs), (std::vector<std::vector<Cells>>{
                                       {{{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}}},
                                       {{{5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}}},
                                       {{{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}}},
                                       {{{0, 2}}, {{0, 1}}, {{0, 0}}},
                                   }));

    // Two columns of three rows: both rows lines of two panels share ports two at a time.
    const std::vector<ScreenWall> narrow{makeScreen(2, 3)};
    packing = R::packSimplestRows(R::orderedPanelLines(narrow, WiringRoutingMode::tlRowMajor), R::wallsById(narrow),
                                  kBudget);
    EXPECT_EQ(packing.firstRangePorts, 2);
    EXPECT_EQ(cells(packing.runs), (std::vector<std::vector<Cells>>{
                                       {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}},
                                       {{{0, 2}, {1, 2}}},
                                   }));
    EXPECT_EQ(cells(R::serpentineChain(packing.runs[0])), (Cells{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(SignalPacking, SimplestRowsRangeIsAsWideAsItsHeaviestRowFits)
{
    // A half first row of six columns weighs 221,184 and would fit, but a full row of six does
    // not (442,368): the ranges are columns 0-4 and column 5, as for full rows alone.
    ScreenWall wall = makeScreen(6, 3);
    wall.firstRowHalf = true;
    const std::vector<ScreenWall> walls{wall};
    const auto packing = R::packSimplestRows(R::orderedPanelLines(walls, WiringRoutingMode::tlRowMajor),
                                             R::wallsById(walls), kBudget);
    EXPECT_EQ(packing.firstRangePorts, 3);
    EXPECT_EQ(cells(packing.runs), (std::vector<std::vector<Cells>>{
                                       {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
                                       {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
                                       {{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
                                       {{{5, 0}}, {{5, 1}}, {{5, 2}}},
                                   }));
}

TEST(SignalPacking, SimplestRowsColumnAboveTheBudgetIsARangeOfItsOwn)
{
    // A budget below one panel: every column is a range, every row line a port.
    const std::vector<ScreenWall> walls{makeScreen(3, 2)};
    const auto packing = R::packSimplestRows(R::orderedPanelLines(walls, WiringRoutingMode::trRowMajor),
                                             R::wallsById(walls), kFull - 1);
    EXPECT_EQ(packing.firstRangePorts, 2);
    EXPECT_EQ(cells(packing.runs), (std::vector<std::vector<Cells>>{
                                       {{{2, 0}}}, {{{2, 1}}}, {{{1, 0}}}, {{{1, 1}}}, {{{0, 0}}}, {{{0, 1}}},
                                   }));
}

TEST(SignalPacking, SimplestRowsEmptyBand)
{
    const R::SimplestRowsPacking packing = R::packSimplestRows({}, {}, kBudget);
    EXPECT_TRUE(packing.runs.empty());
    EXPECT_EQ(packing.firstRangePorts, 1);
}

TEST(SignalPacking, SimplestRowsJoinsRowsByRoutingPositionAcrossScreens)
{
    // A unified group: a 2 × 3 screen and, beside it, a 2 × 1 screen lower down. Row line r joins
    // the r-th row in routing order of every column, whatever its height in the group.
    ScreenWall left = makeScreen(2, 3);
    ScreenWall right = makeScreen(2, 1);
    right.groupPanelCol = 2 * 192;
    right.groupPanelRow = 2 * 384;
    const std::vector<ScreenWall> walls{left, right};
    const auto lines = R::orderedPanelLines(walls, WiringRoutingMode::tlRowMajor);
    const R::SimplestRowsPacking packing = R::packSimplestRows(lines, R::wallsById(walls), 4'000'000);
    ASSERT_EQ(packing.runs.size(), 1u);
    const R::LineRun &run = packing.runs[0];
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0], (R::PanelLine{{0, 0, left.id}, {1, 0, left.id}, {0, 0, right.id}, {1, 0, right.id}}));
    EXPECT_EQ(run[1], (R::PanelLine{{0, 1, left.id}, {1, 1, left.id}}));
    EXPECT_EQ(run[2], (R::PanelLine{{0, 2, left.id}, {1, 2, left.id}}));
    EXPECT_EQ(packing.firstRangePorts, 1);
}

TEST(SignalPacking, SimplestRowsWithSpecialTiles)
{
    // Columns 0 and 1 carry a top tile row: their row group 1 is the half-height tile row and
    // lines up with panel row 1 of the other columns. Row 0 of columns 0-1 is a half cell.
    ScreenWall wall = makeScreen(4, 2);
    wall.cornerTiles = {CornerPosition::tl};
    const std::vector<ScreenWall> walls{wall};
    const auto lines = R::orderedPanelLines(walls, WiringRoutingMode::tlRowMajor);
    // Row 0: 2 halves + 2 full = 221,184; with a budget of 250,000 every row line is a port.
    const R::SimplestRowsPacking packing = R::packSimplestRows(lines, R::wallsById(walls), 250'000);
    EXPECT_EQ(packing.firstRangePorts, 3);
    EXPECT_EQ(cells(packing.runs), (std::vector<std::vector<Cells>>{
                                       {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                                       {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
                                       {{{0, 2}, {1, 2}}},
                                   }));
}

TEST(SignalPacking, SimplestRowsGroupsRepeatedRowsOfALine)
{
    // A hand-made band whose first line visits row 1, row 0, then row 1 of another screen: row
    // group 0 is both row-1 panels, in line order, row group 1 the row-0 panel.
    const ScreenWall a = makeScreen(2, 2);
    const ScreenWall b = makeScreen(6, 2);
    const std::vector<ScreenWall> walls{a, b};
    const std::vector<R::PanelLine> lines{
        {{0, 1, a.id}, {0, 0, a.id}, {5, 1, b.id}},
        {{1, 0, a.id}, {1, 1, a.id}},
    };
    const R::SimplestRowsPacking packing = R::packSimplestRows(lines, R::wallsById(walls), 4'000'000);
    ASSERT_EQ(packing.runs.size(), 1u);
    EXPECT_EQ(packing.runs[0], (R::LineRun{
                                   {{0, 1, a.id}, {5, 1, b.id}, {1, 0, a.id}},
                                   {{0, 0, a.id}, {1, 1, a.id}},
                               }));
    // The first range's row is weighed by the whole first group: 3 panels do not fit 2 panels' budget.
    const R::SimplestRowsPacking tight = R::packSimplestRows(lines, R::wallsById(walls), 2 * kFull);
    EXPECT_EQ(tight.runs.size(), 3u);
    EXPECT_EQ(tight.firstRangePorts, 2);
}

TEST(SignalPacking, RowGroupsInOrder)
{
    const QUuid id = QUuid::createUuid();
    const PanelCoord a{0, 4, id}, b{0, 2, id}, c{1, 4, id};
    QHash<int64_t, R::PanelLine> byRow;
    byRow.insert(4, {a, c});
    byRow.insert(2, {b});
    EXPECT_EQ(R::rowGroupsInOrder({4, 2}, byRow), (std::vector<R::PanelLine>{{a, c}, {b}}));
    EXPECT_EQ(R::rowGroupsInOrder({2, 4}, byRow), (std::vector<R::PanelLine>{{b}, {a, c}}));
    EXPECT_TRUE(R::rowGroupsInOrder({}, byRow).empty());
}

TEST(SignalPacking, PanelsOfUnknownScreensWeighNothing)
{
    const ScreenWall wall = makeScreen(2, 8);
    const std::vector<R::PanelLine> lines{column(wall, 0, 0, 7), column(wall, 1, 0, 7)};
    const R::WallsById none;
    EXPECT_EQ(runSizes(R::packEfficient(lines, none, kBudget)), (std::vector<size_t>{16}));
    EXPECT_EQ(runSizes(R::packSimplestColumns(lines, none, kBudget, kBudget)), (std::vector<size_t>{16}));
    const auto packing = R::packSimplestRows(lines, none, kBudget);
    ASSERT_EQ(packing.runs.size(), 1u);
    EXPECT_EQ(packing.runs[0].size(), 8u);
}
