/*
 * Checks how the router turns a list of screens into ordered columns of panels, and how such
 * columns join into one chain. Screens first get a column offset, then each column becomes a line
 * whose direction follows the routing mode's start corner. Two layouts are covered:
 * wallColumnOffsets gives each screen columns of its own, while wallLayoutColumnOffsets lets
 * stacked screens share them. A slower construction that sorts all panels at once serves as the
 * reference for orderedPanelLines. Expected cells are written column first, then row, counted from
 * each screen's own top left.
 */
#include <gtest/gtest.h>

#include "RouterTestSupport.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "wiring/router/WiringAutoRouter.h"

#include <algorithm>

using namespace vm;
using namespace vm::test;
namespace R = vm::WiringAutoRouter;

namespace {

// The panel lines the long way: every panel placed in the absolute grid, sorted by the routing
// comparator, and cut where the column changes. The router builds its lines column by column.
std::vector<R::PanelLine> linesBySortingAllPanels(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    // The offsets are looked up by wall id, so this reference needs distinct ids in the list. It
    // also relies on no two screens sharing an absolute column, because the lines below are cut on
    // the column alone.
    const QHash<QUuid, int64_t> offsets = R::wallColumnOffsets(walls);
    std::vector<R::AbsPanel> all;
    for (const ScreenWall &wall : walls) {
        const int64_t colOffset = offsets.value(wall.id);
        // Turns group pixels into whole panel rows, for example 384 / 384 = 1. The lower bound of
        // 1 keeps a zero panel height from dividing by zero. The offset moves every panel of a
        // screen by the same amount, so it never changes the order inside a column.
        const int64_t rowOffset = wall.groupPanelRow / std::max<int64_t>(panelPixelHeight(wall), 1);
        for (int64_t c = 0; c < wall.widthPanels; ++c) {
            // The window checks take the screen's own column and row, not the absolute ones, so
            // they must come before the offsets are added.
            if (!columnInCanvasWindow(wall, c))
                continue;
            // The row count is worked out anew for each column, because a special tile adds its
            // extra row only to the columns it covers.
            const int64_t rows = wall.heightRows + (hasTopSpecialTile(wall, c) ? 1 : 0)
                                 + (hasBottomSpecialTile(wall, c) ? 1 : 0);
            for (int64_t r = 0; r < rows; ++r) {
                if (rowInCanvasWindow(wall, r, c))
                    all.push_back({colOffset + c, r + rowOffset, PanelCoord{c, r, wall.id}});
            }
        }
    }
    R::sortAbsPanels(all, mode);
    std::vector<R::PanelLine> lines;
    for (size_t i = 0; i < all.size(); ++i) {
        // A new line starts when the column differs from the previous panel's, which works only
        // because the sort has put equal columns next to each other. The test for i == 0 must come
        // first, or i - 1 would wrap around. A column with no panel in the window put nothing into
        // the list, so no empty line can arise.
        if (i == 0 || all[i].absCol != all[i - 1].absCol)
            lines.emplace_back();
        lines.back().push_back(all[i].coord);
    }
    return lines;
}

} // namespace

TEST(PanelOrdering, EightDirectionsOnOneScreen)
{
    const std::vector<ScreenWall> walls{makeScreen(3, 2)};
    // The start corner sets both directions: from the bottom right, column 2 comes first and each
    // column runs from row 1 up to row 0.
    const std::vector<Cells> bottomRight{{{2, 1}, {2, 0}}, {{1, 1}, {1, 0}}, {{0, 1}, {0, 0}}};
    const std::vector<Cells> bottomLeft{{{0, 1}, {0, 0}}, {{1, 1}, {1, 0}}, {{2, 1}, {2, 0}}};
    const std::vector<Cells> topRight{{{2, 0}, {2, 1}}, {{1, 0}, {1, 1}}, {{0, 0}, {0, 1}}};
    const std::vector<Cells> topLeft{{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{2, 0}, {2, 1}}};
    struct Case
    {
        WiringRoutingMode mode;
        std::vector<Cells> lines;
    };
    // The column-major and row-major modes of a corner share one expectation, because the lines
    // are columns in either case and only the corner changes their order.
    const Case cases[] = {
        {WiringRoutingMode::brColMajor, bottomRight}, {WiringRoutingMode::brRowMajor, bottomRight},
        {WiringRoutingMode::blColMajor, bottomLeft},  {WiringRoutingMode::blRowMajor, bottomLeft},
        {WiringRoutingMode::trColMajor, topRight},    {WiringRoutingMode::trRowMajor, topRight},
        {WiringRoutingMode::tlColMajor, topLeft},     {WiringRoutingMode::tlRowMajor, topLeft},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(caseName(c.mode).toStdString());
        const auto lines = R::orderedPanelLines(walls, c.mode);
        EXPECT_EQ(cells(lines), c.lines);
        for (const auto &line : lines)
            for (const PanelCoord &panel : line)
                EXPECT_EQ(panel.wallID, walls[0].id);
    }
}

TEST(PanelOrdering, StackedScreensTakeTheColumnsAfterTheEarlierOne)
{
    // Both at group column 0, the wide one first in the list, the narrow one below it.
    ScreenWall wide = makeScreen(4, 1);
    ScreenWall narrow = makeScreen(2, 1);
    narrow.groupPanelRow = 384;
    const std::vector<ScreenWall> walls{wide, narrow};

    // These offsets ignore that the narrow screen sits lower: it also asks for column 0, finds 0-3
    // taken and moves to 4.
    const QHash<QUuid, int64_t> offsets = R::wallColumnOffsets(walls);
    EXPECT_EQ(offsets.value(wide.id), 0);
    EXPECT_EQ(offsets.value(narrow.id), 4);

    const auto lines = R::orderedPanelLines(walls, WiringRoutingMode::tlColMajor);
    ASSERT_EQ(lines.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // ASSERT ends the test here, so the reads of lines[i][0] below never touch an empty line.
        ASSERT_EQ(lines[i].size(), 1u);
        EXPECT_EQ(lines[i][0].wallID, i < 4 ? wide.id : narrow.id);
        EXPECT_EQ(lines[i][0].col, i < 4 ? int64_t(i) : int64_t(i - 4));
    }

    // From the right the narrow screen's columns come first.
    const auto fromRight = R::orderedPanelLines(walls, WiringRoutingMode::trColMajor);
    ASSERT_EQ(fromRight.size(), 6u);
    // The narrow screen holds absolute columns 4 and 5. Going from the right, column 5 is first,
    // which is the narrow screen's own column 1, and the wide screen's column 0 is last.
    EXPECT_EQ(fromRight[0][0].wallID, narrow.id);
    EXPECT_EQ(fromRight[0][0].col, 1);
    EXPECT_EQ(fromRight[5][0].wallID, wide.id);
    EXPECT_EQ(fromRight[5][0].col, 0);
}

TEST(PanelOrdering, StackedScreensShareTheirColumnsInTheLayoutGrid)
{
    // Both at group column 0, the wide one first in the list, the narrow one a panel row below
    // it: each column of the grid runs through both, in the start corner's vertical order.
    ScreenWall wide = makeScreen(4, 1);
    ScreenWall narrow = makeScreen(2, 1);
    narrow.groupPanelRow = 384;
    const std::vector<ScreenWall> walls{wide, narrow};

    const QHash<QUuid, int64_t> offsets = R::wallLayoutColumnOffsets(walls);
    EXPECT_EQ(offsets.value(wide.id), 0);
    EXPECT_EQ(offsets.value(narrow.id), 0);

    // Both helpers use row 0 because rows count within each screen, even though the narrow screen
    // lies one panel row lower in the grid.
    const auto w = [&wide](int64_t col) { return PanelCoord{col, 0, wide.id}; };
    const auto n = [&narrow](int64_t col) { return PanelCoord{col, 0, narrow.id}; };
    struct Case
    {
        WiringRoutingMode mode;
        std::vector<R::PanelLine> lines;
    };
    // Only columns 0 and 1 run through both screens, so those lines hold two panels and columns 2
    // and 3 hold one. Starting at the top puts the wide screen's panel first, starting at the
    // bottom the narrow one's.
    const Case cases[] = {
        {WiringRoutingMode::tlColMajor, {{w(0), n(0)}, {w(1), n(1)}, {w(2)}, {w(3)}}},
        {WiringRoutingMode::trColMajor, {{w(3)}, {w(2)}, {w(1), n(1)}, {w(0), n(0)}}},
        {WiringRoutingMode::brRowMajor, {{w(3)}, {w(2)}, {n(1), w(1)}, {n(0), w(0)}}},
        {WiringRoutingMode::blColMajor, {{n(0), w(0)}, {n(1), w(1)}, {w(2)}, {w(3)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(caseName(c.mode).toStdString());
        EXPECT_EQ(R::orderedLayoutLines(walls, c.mode, R::RoutedCells::all), c.lines);
        // Listed the other way round, the lines are the same.
        EXPECT_EQ(R::orderedLayoutLines({narrow, wide}, c.mode, R::RoutedCells::all), c.lines);
    }

    // Side by side, as the signal router places screens, the narrow one takes the columns after
    // the wide one.
    EXPECT_EQ(R::wallColumnOffsets(walls).value(narrow.id), 4);

    // Placed on the same row, the narrow screen would cover the wide one's panels: it takes the
    // columns after it, as a mirrored group's screens do.
    narrow.groupPanelRow = 0;
    // The list is built again from the two screens, since walls holds copies made while the narrow
    // one was still at row 384.
    const QHash<QUuid, int64_t> moved = R::wallLayoutColumnOffsets({wide, narrow});
    EXPECT_EQ(moved.value(wide.id), 0);
    EXPECT_EQ(moved.value(narrow.id), 4);
    const auto lines = R::orderedLayoutLines({wide, narrow}, WiringRoutingMode::tlColMajor, R::RoutedCells::all);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], (R::PanelLine{PanelCoord{0, 0, narrow.id}}));
}

TEST(PanelOrdering, ColumnOffsetsFromGroupPixels)
{
    struct Case
    {
        int64_t groupPanelCol;
        int64_t offset;
    };
    // Pixels are divided by the 192-pixel panel width and the remainder is dropped: 1000 / 192
    // gives 5, and 191 still falls in column 0.
    const Case cases[] = {{0, 0}, {960, 5}, {1000, 5}, {191, 0}, {192, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.groupPanelCol);
        ScreenWall wall = makeScreen(2, 2);
        wall.groupPanelCol = c.groupPanelCol;
        EXPECT_EQ(R::wallColumnOffsets({wall}).value(wall.id), c.offset);
    }

    // A second screen placed inside the first one's columns moves to the first column after them;
    // one placed further right keeps its own position.
    ScreenWall first = makeScreen(3, 1);
    first.groupPanelCol = 960; // column 5, spans 5-7
    ScreenWall inside = makeScreen(2, 1);
    inside.groupPanelCol = 1152; // column 6
    ScreenWall beyond = makeScreen(2, 1);
    beyond.groupPanelCol = 192 * 20;
    // The screens are listed from right to left, yet the columns are handed out from the left. The
    // first takes 5-7, the second wants 6 and gets 5 + 3 = 8, and the last wants 3840 / 192 = 20,
    // which is free.
    const QHash<QUuid, int64_t> offsets = R::wallColumnOffsets({beyond, inside, first});
    EXPECT_EQ(offsets.value(first.id), 5);
    EXPECT_EQ(offsets.value(inside.id), 8);
    EXPECT_EQ(offsets.value(beyond.id), 20);
}

TEST(PanelOrdering, ColumnOrderTiesGoByListIndex)
{
    ScreenWall a = makeScreen(1, 1);
    ScreenWall b = makeScreen(1, 1);
    ScreenWall c = makeScreen(1, 1);
    c.groupPanelCol = -192; // left of the others
    // List positions are b = 0, a = 1, c = 2. They decide between a and b, which share a column,
    // while c goes first by its column despite being last in the list.
    const std::vector<ScreenWall> list{b, a, c};

    EXPECT_TRUE(R::compareWallsByColumn(b, a, list));
    EXPECT_FALSE(R::compareWallsByColumn(a, b, list));
    EXPECT_TRUE(R::compareWallsByColumn(c, b, list));
    // A screen must not come before itself, as a sort comparator has to be a strict ordering.
    EXPECT_FALSE(R::compareWallsByColumn(a, a, list));
    // A screen missing from the list counts as index 0.
    const ScreenWall stranger = makeScreen(1, 1);
    // Index 0 against b's index 0 is a tie, so neither goes first; against a's index 1 the missing
    // screen wins.
    EXPECT_FALSE(R::compareWallsByColumn(stranger, b, list));
    EXPECT_TRUE(R::compareWallsByColumn(stranger, a, list));

    std::vector<ScreenWall> sorted = list;
    R::sortWallsByColumn(sorted);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0].id, c.id);
    EXPECT_EQ(sorted[1].id, b.id);
    EXPECT_EQ(sorted[2].id, a.id);
}

TEST(PanelOrdering, CanvasWindowSkipsColumnsAndRows)
{
    ScreenWall wall = makeScreen(6, 3);
    wall.manualCanvasOffsetX = 200;
    wall.manualCanvasWidth = 400; // pixels 200-599
    auto lines = R::orderedPanelLines({wall}, WiringRoutingMode::tlColMajor);
    // A column stays when any part of it lies in the window. Column 1 covers pixels 192-383 and
    // column 3 covers 576-767, so both are cut by 200-599 and still kept, while column 0 ends at
    // 191.
    EXPECT_EQ(cells(lines), (std::vector<Cells>{{{1, 0}, {1, 1}, {1, 2}}, {{2, 0}, {2, 1}, {2, 2}}, {{3, 0}, {3, 1}, {3, 2}}}));

    // A window of a height only keeps its x offset: its picture starts 200 px in, past column 0.
    wall.manualCanvasWidth.reset();
    wall.manualCanvasHeight = 384;
    wall.manualCanvasOffsetY = 0;
    lines = R::orderedPanelLines({wall}, WiringRoutingMode::tlColMajor);
    // Columns 1-5 remain, and the 384-pixel height leaves just row 0 in each.
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(cells(lines[i]), (Cells{{int64_t(i) + 1, 0}}));
    wall.manualCanvasOffsetX = 0;
    lines = R::orderedPanelLines({wall}, WiringRoutingMode::tlColMajor);
    ASSERT_EQ(lines.size(), 6u);
    for (const auto &line : lines)
        EXPECT_EQ(cells(line), (Cells{{line[0].col, 0}}));

    // A window that misses the whole screen leaves no lines.
    wall.manualCanvasOffsetY = 5000;
    EXPECT_TRUE(R::orderedPanelLines({wall}, WiringRoutingMode::tlColMajor).empty());
}

TEST(PanelOrdering, SpecialTileRowsAreRouted)
{
    ScreenWall wall = makeScreen(6, 4);
    wall.cornerTiles = {CornerPosition::tl};
    wall.triangleTiles = {TrianglePosition::br};
    const auto lines = R::orderedPanelLines({wall}, WiringRoutingMode::tlColMajor);
    ASSERT_EQ(lines.size(), 6u);
    // The top left corner tile adds a row to columns 0 and 1, the bottom right triangle to columns
    // 4 and 5. Rows are numbered from 0 without a gap, so a top tile takes row 0 and pushes the
    // regular rows down by one.
    const std::vector<size_t> sizes{5, 5, 4, 4, 5, 5};
    for (size_t c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(lines[c].size(), sizes[c]);
        for (size_t r = 0; r < lines[c].size(); ++r)
            EXPECT_EQ(lines[c][r].row, int64_t(r));
    }
}

TEST(PanelOrdering, MatchesSortingEveryPanel)
{
    // A group with tiles, half rows, a canvas window, a stacked screen and an empty screen.
    ScreenWall tiled = makeScreen(5, 4);
    tiled.cornerTiles = {CornerPosition::tl, CornerPosition::bl};
    tiled.triangleTiles = {TrianglePosition::br};
    ScreenWall halves = makeScreen(3, 3);
    halves.firstRowHalf = true;
    halves.lastRowHalf = true;
    halves.groupPanelCol = 2 * 192;
    halves.groupPanelRow = 4 * 384;
    ScreenWall windowed = makeScreen(ProductType::custom, 4, 5);
    windowed.groupPanelCol = 20 * 192;
    windowed.groupPanelRow = -192;
    windowed.manualCanvasOffsetX = 100;
    windowed.manualCanvasWidth = 300;
    windowed.manualCanvasOffsetY = 250;
    windowed.manualCanvasHeight = 400;
    ScreenWall empty = makeScreen(3, 0);
    empty.groupPanelCol = 7 * 192;
    ScreenWall tiledWindow = makeScreen(4, 3);
    tiledWindow.cornerTiles = {CornerPosition::tr};
    tiledWindow.groupPanelCol = 12 * 192;
    tiledWindow.manualCanvasHeight = 400;
    // The list order differs from the column order. By column, tiled takes 0-4, halves asks for 2
    // and moves to 5-7, and empty asks for 7 and moves to 8-10, although it has no rows.
    const std::vector<ScreenWall> walls{halves, windowed, tiled, empty, tiledWindow};

    for (const WiringRoutingMode mode : allCases<WiringRoutingMode>()) {
        SCOPED_TRACE(caseName(mode).toStdString());
        const auto lines = R::orderedPanelLines(walls, mode);
        EXPECT_EQ(lines, linesBySortingAllPanels(walls, mode));
        for (const auto &line : lines) {
            EXPECT_FALSE(line.empty());
            // As each screen has columns of its own in this layout, a line never mixes panels of
            // two screens.
            EXPECT_TRUE(std::all_of(line.begin(), line.end(),
                                    [&line](const PanelCoord &p) { return p.wallID == line[0].wallID; }));
        }
    }
}

TEST(PanelOrdering, SortAbsPanelsIsStable)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    // The first and last entries share absolute position 0, 0 and differ only in their
    // coordinates, which show which of them came first.
    std::vector<R::AbsPanel> panels{
        {0, 0, {0, 0, a}}, {1, 0, {1, 0, a}}, {0, 1, {0, 1, a}}, {0, 0, {9, 9, b}},
    };
    // From the bottom right, column 1 leads, then column 0 with row 1 before row 0. The two tied
    // entries must keep their input order.
    R::sortAbsPanels(panels, WiringRoutingMode::brColMajor);
    const std::vector<R::AbsPanel> expected{
        {1, 0, {1, 0, a}}, {0, 1, {0, 1, a}}, {0, 0, {0, 0, a}}, {0, 0, {9, 9, b}},
    };
    EXPECT_EQ(panels, expected);
}

TEST(PanelOrdering, EmptyInputs)
{
    EXPECT_TRUE(R::wallColumnOffsets({}).isEmpty());
    EXPECT_TRUE(R::orderedPanelLines({}, WiringRoutingMode::brColMajor).empty());

    // A screen without rows adds no panels but still holds its columns.
    ScreenWall noRows = makeScreen(3, 0);
    ScreenWall next = makeScreen(1, 1);
    const std::vector<ScreenWall> walls{noRows, next};
    // The next screen also asks for column 0 but gets 3, after the three columns of the screen
    // without rows. Those columns yield no lines, so one line is left instead of four.
    EXPECT_EQ(R::wallColumnOffsets(walls).value(next.id), 3);
    const auto lines = R::orderedPanelLines(walls, WiringRoutingMode::tlColMajor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0][0].wallID, next.id);
}

TEST(PanelOrdering, ScreensSharingAnIdNeverShareAColumn)
{
    ScreenWall first = makeScreen(2, 1);
    // Copying the screen copies its id too, so only the row count tells the two apart in the
    // result.
    ScreenWall twin = first;
    twin.heightRows = 3;
    const auto lines = R::orderedPanelLines({first, twin}, WiringRoutingMode::tlColMajor);
    ASSERT_EQ(lines.size(), 4u);
    // Each screen keeps its own two lines, with one row and three rows. Merging by id would give
    // two lines instead of four.
    EXPECT_EQ(cells(lines), (std::vector<Cells>{{{0, 0}}, {{1, 0}}, {{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}}}));
    // The hash has room for one offset per id, and it keeps the earlier screen's 0 rather than the
    // twin's.
    EXPECT_EQ(R::wallColumnOffsets({first, twin}).value(first.id), 0);
}

TEST(PanelOrdering, Chains)
{
    const QUuid id = QUuid::createUuid();
    const PanelCoord a{0, 0, id}, b{0, 1, id}, c{1, 0, id}, d{1, 1, id}, e{2, 0, id};
    // Every second line is walked backwards, so the chain steps between neighbouring panels: down
    // column 0 to b, across to d, up to c, then across to e.
    EXPECT_EQ(R::serpentineChain({{a, b}, {c, d}, {e}}), (R::PanelChain{a, b, d, c, e}));
    EXPECT_EQ(R::serpentineChain({{a, b}}), (R::PanelChain{a, b}));
    EXPECT_TRUE(R::serpentineChain({}).empty());
    EXPECT_EQ(R::reverseChain({a, b, c}), (R::PanelChain{c, b, a}));
    EXPECT_TRUE(R::reverseChain({}).empty());
}
