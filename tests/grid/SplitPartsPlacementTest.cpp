// Where the unit tests place a panel on the processor's canvas (support/UnitRaster.h) is where
// the pictures draw it: the combined grid the PNG export and the grid card paint, and the group
// layout the editor paints, for groups with a split column whose second part stands anywhere
// (below, beside, over the first or apart), beside a manual window, row sections or a tile, and
// members at a canvas y. (A lone screen's split column places nothing: those group pictures are
// not its pictures, and the lone screens this test once drew that way are left out.)

#include "grid/CombinedGroupGrid.h"
#include "grid/GroupLayoutGeometry.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "support/GeneratedGroup.h"
#include "support/SeededGenerator.h"
#include "support/UnitRaster.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <cstdint>
#include <vector>

using namespace vm;

namespace {

using Generator = test::SeededGenerator;

// One drawn piece of a screen: its columns from `firstColumn` on, `columns` of them, from (x, y).
struct DrawnPiece
{
    QUuid wallID;
    int64_t firstColumn = 0;
    int64_t columns = 0;
    int64_t x = 0;
    int64_t y = 0;
};

ScreenWall splitScreen(Generator &gen)
{
    ScreenWall wall;
    wall.id = QUuid::createUuid();
    ProductType product = gen.anyCase<ProductType>();
    while (product == ProductType::projector || product == ProductType::custom)
        product = gen.anyCase<ProductType>();
    wall.product = product;
    wall.widthPanels = gen.between(2, 20);
    wall.heightRows = gen.between(1, 10);
    wall.firstRowHalf = gen.chance(15);
    test::cutAtSplitColumn(wall, gen);
    // Now and then a manual window, row sections or a tile beside the split: the pictures still
    // draw its two parts.
    if (gen.chance(25)) {
        wall.manualCanvasWidth = gen.between(200, 4000);
        wall.manualCanvasHeight = gen.between(200, 3000);
        wall.manualCanvasOffsetX = gen.between(0, 500);
        wall.manualCanvasOffsetY = gen.between(0, 500);
    }
    if (gen.chance(25)) {
        wall.canvasSplitRows = gen.between(2, 4);
        wall.canvasRowSpacingY = gen.between(0, 300);
    }
    if (gen.chance(25)) {
        wall.product = ProductType::graphite;
        wall.cornerTiles.insert(gen.anyCase<CornerPosition>());
    }
    return wall;
}

// Every panel of every piece where the unit tests place it.
void expectPlacedAsDrawn(GroupMembers members, const std::vector<DrawnPiece> &pieces)
{
    ASSERT_FALSE(pieces.empty());
    for (const DrawnPiece &piece : pieces) {
        const ScreenWall *wall = nullptr;
        for (const ScreenWall *member : members) {
            if (member->id == piece.wallID)
                wall = member;
        }
        ASSERT_NE(wall, nullptr);
        const int64_t pxW = panelPixelWidth(*wall);
        for (int64_t c = piece.firstColumn; c < piece.firstColumn + piece.columns; ++c) {
            for (int64_t r = 0; r < displayRowCount(*wall, c); ++r) {
                const test::CanvasBox box = test::panelOnCanvas(members, *wall, PanelCoord{c, r, wall->id});
                const int64_t top = r == 0 ? 0 : displayRowBottom(*wall, r - 1, c);
                EXPECT_EQ(box.left, piece.x + (c - piece.firstColumn) * pxW) << "column " << c << " row " << r;
                EXPECT_EQ(box.top, piece.y + top) << "column " << c << " row " << r;
            }
        }
    }
}

// The combined grid's pieces, each from the column it begins at (a part its window shows
// nothing of is not drawn).
std::vector<DrawnPiece> combinedPieces(const std::vector<ScreenWall> &walls)
{
    std::vector<DrawnPiece> pieces;
    for (const CombinedGroupItem &item : combinedGroupItems(walls))
        pieces.push_back({item.wall.id, item.firstColumn, item.wall.widthPanels, item.x, item.y});
    return pieces;
}

// The editor's group layout pieces, in remap mode.
std::vector<DrawnPiece> layoutPieces(const std::vector<ScreenWall> &walls)
{
    std::vector<DrawnPiece> pieces;
    for (const CanvasTile &tile : canvasTiles(addressesOf(walls))) {
        const int64_t first = tile.isPart2 ? tile.sourceWall->canvasSplitCol.value_or(0) : 0;
        pieces.push_back({tile.sourceWall->id, first, tile.displayPanels, tile.canvasX, tile.canvasY});
    }
    return pieces;
}

TEST(SplitPartsPlacement, GroupMembersStandWhereThePicturesDrawThem)
{
    for (uint64_t n = 1; n <= 200; ++n) {
        const uint64_t seed = n * 6007;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        std::vector<ScreenWall> walls{splitScreen(gen)};
        // A group of two to three, each member at its place, some split, some at a canvas y.
        {
            const QUuid group = QUuid::createUuid();
            const int64_t members = gen.between(2, 3);
            for (int64_t i = 1; i < members; ++i) {
                ScreenWall member = gen.chance(50) ? splitScreen(gen) : ScreenWall{};
                if (!member.canvasSplitCol) {
                    member.id = QUuid::createUuid();
                    member.product = walls.front().product;
                    member.widthPanels = gen.between(1, 12);
                    member.heightRows = gen.between(1, 8);
                    member.groupCanvasY = gen.chance(50) ? gen.between(1, 2000) : 0;
                }
                member.groupPanelCol = gen.between(0, 6000);
                member.groupPanelRow = gen.between(0, 2000);
                walls.push_back(member);
            }
            for (ScreenWall &wall : walls)
                wall.processorGroupID = group;
        }
        const std::vector<const ScreenWall *> members = addressesOf(walls);
        expectPlacedAsDrawn(members, combinedPieces(walls));
        expectPlacedAsDrawn(members, layoutPieces(walls));
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
