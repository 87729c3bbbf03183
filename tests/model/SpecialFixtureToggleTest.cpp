// Taps on the special-tile grids: the writes each tap makes, the cells a screen's shape locks,
// and the renumbering of screens after a custom colour is removed.

#include <gtest/gtest.h>

#include "WallEditTestSupport.h"
#include "model/CustomPaletteStore.h"
#include "model/SpecialFixturePruning.h"

#include <QStringList>

using namespace vm;
using vm::test::applied;

namespace {

using C = CornerPosition;

// A screen's shape: width, rows, first row half, product.
struct Shape
{
    const char *name;
    int64_t width;
    int64_t rows;
    bool firstRowHalf;
    ProductType product = ProductType::graphite;
};
const Shape kWide{"4 × 3", 4, 3, false};
const Shape kSingleHalfCell{"1 × 1 half", 1, 1, true};
const Shape kHalfProductRow{"3 × 1 Graphite Half", 3, 1, false, ProductType::graphiteHalf};
const Shape kFullRow{"3 × 1 full", 3, 1, false};
const Shape kTwoRowsHalf{"3 × 2, first half", 3, 2, true};
const Shape kSingleColumn{"1 × 3", 1, 3, false};
const Shape kEmpty{"0 × 0 half", 0, 0, true};

// The three sets as "corner | triangle | big", each in tl, tr, bl, br order: "tl bl | tr | ".
ScreenWall screen(const Shape &shape, const QString &tiles)
{
    ScreenWall wall;
    wall.product = shape.product;
    wall.widthPanels = shape.width;
    wall.heightRows = shape.rows;
    wall.firstRowHalf = shape.firstRowHalf;
    const QStringList kinds = tiles.split(QLatin1Char('|'));
    for (int k = 0; k < 3 && k < kinds.size(); ++k) {
        for (const QString &text : kinds[k].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const C position = fromStoredText<C>(text).value();
            if (k == 0)
                wall.cornerTiles.insert(position);
            else if (k == 1)
                wall.triangleTiles.insert(fromStoredText<TrianglePosition>(text).value());
            else
                wall.bigTriangleTiles.insert(fromStoredText<BigTrianglePosition>(text).value());
        }
    }
    return wall;
}

QString tiles(const ScreenWall &wall)
{
    QStringList kinds;
    for (const FixtureKind kind : kFixtureKinds) {
        QStringList held;
        for (const C position : allCases<C>()) {
            if (holdsTile(wall, kind, position))
                held << storedText(position);
        }
        kinds << held.join(QLatin1Char(' '));
    }
    return kinds.join(QStringLiteral(" | "));
}

TEST(SpecialFixtureToggle, TapsWriteEachSetAndPruneTheExcludedCorners)
{
    struct Row
    {
        Shape shape;
        const char *before;
        FixtureKind kind;
        C tapped;
        bool isOn;
        const char *after;
        size_t commits;
    };
    using K = FixtureKind;
    const Row rows[] = {
        // Switching off touches the cell's own set only.
        {kWide, "tl | tl | ", K::roundCorner, C::tl, true, " | tl | ", 1},
        // One kind per corner.
        {kWide, " | tl | tl", K::roundCorner, C::tl, false, "tl |  | ", 3},
        {kWide, "br | br | bl", K::triangle, C::br, false, " | br | bl", 3},
        // A single half cell: the partner below and the one beside go, the opposite corner stays.
        {kSingleHalfCell, "bl | tr | br", K::bigTriangle, C::tl, false, " |  | tl br", 9},
        // The half-height product makes a single row half height without a flag.
        {kHalfProductRow, "bl br |  | ", K::roundCorner, C::tl, false, "tl br |  | ", 6},
        {kHalfProductRow, " | tr | ", K::triangle, C::br, false, " | br | ", 6},
        // A full-height row keeps top and bottom.
        {kFullRow, "bl |  | ", K::roundCorner, C::tl, false, "tl bl |  | ", 3},
        {kTwoRowsHalf, "bl |  | ", K::roundCorner, C::tl, false, "tl bl |  | ", 3},
        {kSingleColumn, " | tr bl | ", K::triangle, C::tl, false, " | tl bl | ", 6},
        // No rows or columns: neither rule.
        {kEmpty, "bl tr |  | ", K::roundCorner, C::tl, false, "tl tr bl |  | ", 3},
    };
    for (const Row &row : rows) {
        const ScreenWall wall = screen(row.shape, QString::fromLatin1(row.before));
        const auto edits = toggleTile(wall, row.kind, row.tapped, row.isOn);
        SCOPED_TRACE(std::string(row.shape.name) + ": " + row.before + " tap " + storedText(row.tapped).toStdString());
        EXPECT_EQ(edits.size(), row.commits);
        EXPECT_EQ(tiles(applied(wall, edits)), QString::fromLatin1(row.after));
    }
}

TEST(SpecialFixtureToggle, WritesTheCellsSetFirstThenTheOthersInKindOrder)
{
    const ScreenWall wall = screen(kWide, "tl |  | tl");
    const auto edits = toggleTile(wall, FixtureKind::triangle, C::tl, false);
    ASSERT_EQ(edits.size(), 3u);
    QStringList steps;
    ScreenWall step = wall;
    for (const WallEdit &edit : edits) {
        edit(step);
        steps << tiles(step);
    }
    EXPECT_EQ(steps, QStringList({"tl | tl | tl", " | tl | tl", " | tl | "}));
}

TEST(SpecialFixtureToggle, CellsLockedByTheirOwnKindOnly)
{
    struct Row
    {
        Shape shape;
        const char *tiles;
        // Locked cells per kind, as "corner | triangle | big".
        const char *disabled;
    };
    const Row rows[] = {
        {kSingleHalfCell, "tr |  | ", "tl br |  | "},
        {kSingleHalfCell, " | bl | ", " | tl br | "},
        // Cells that are on stay enabled; their free partners lock.
        {kSingleHalfCell, "tl bl |  | ", "tr br |  | "},
        {kHalfProductRow, "tl |  | tr", "bl |  | br"},
        {kFullRow, "tl |  | ", " |  | "},
        {kTwoRowsHalf, "tl tr | bl | ", " |  | "},
        {kSingleColumn, " |  | br", " |  | bl"},
        {kWide, "tl tr bl br | tl | ", " |  | "},
    };
    for (const Row &row : rows) {
        const ScreenWall wall = screen(row.shape, QString::fromLatin1(row.tiles));
        QStringList kinds;
        for (const FixtureKind kind : kFixtureKinds) {
            QStringList locked;
            for (const C position : allCases<C>()) {
                if (tileCellDisabled(wall, kind, position))
                    locked << storedText(position);
            }
            kinds << locked.join(QLatin1Char(' '));
        }
        EXPECT_EQ(kinds.join(QStringLiteral(" | ")), QString::fromLatin1(row.disabled))
            << row.shape.name << ": " << row.tiles;
    }
}

TEST(SpecialFixtureToggle, PruneAndClearWriteAllThreeSets)
{
    const ScreenWall wall = screen(kWide, "tl br | br | bl");
    EXPECT_EQ(pruneSpecialFixtures(C::tr).size(), 3u);
    EXPECT_EQ(tiles(applied(wall, pruneSpecialFixtures(C::br))), "tl |  | bl");
    EXPECT_EQ(clearSpecialFixtureTiles(false).size(), 3u);
    EXPECT_EQ(tiles(applied(wall, clearSpecialFixtureTiles(false))), " |  | ");
    EXPECT_TRUE(clearSpecialFixtureTiles(true).empty());
}

TEST(SpecialFixtureToggle, TileNames)
{
    EXPECT_EQ(fixtureTileName(FixtureKind::roundCorner, C::tl), "ROE GP 2.6mm LED Round Corner Tile (TL)");
    EXPECT_EQ(fixtureTileName(FixtureKind::triangle, C::br), "ROE GP 2.6mm LED Triangle Tile (BR)");
    EXPECT_EQ(fixtureTileName(FixtureKind::bigTriangle, C::bl), "ROE GP 2.6mm LED BIG Triangle Tile (BL)");
}

TEST(CustomColorRemoval, RenumbersLaterCustomColoursAndSendsTheRemovedOneToBlue)
{
    struct Row
    {
        int64_t colorIndex;
        int64_t removed;
        std::optional<int64_t> after;
    };
    const Row rows[] = {
        {9, 9, 0}, {10, 9, 9}, {8, 9, std::nullopt}, {3, 9, std::nullopt}, {0, 8, std::nullopt},
        {8, 8, 0}, {15, 8, 14},
        // An index past the list still moves down with the rest.
        {20, 10, 19},
    };
    for (const Row &row : rows)
        EXPECT_EQ(colorIndexAfterRemoval(row.colorIndex, row.removed), row.after)
            << row.colorIndex << " after removing " << row.removed;
}

} // namespace
