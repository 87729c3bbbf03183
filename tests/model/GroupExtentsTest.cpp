#include <gtest/gtest.h>

#include "model/GroupExtents.h"

#include <vector>

using namespace vm;

namespace {

ScreenWall member(ProductType product, int64_t width, int64_t height, int64_t col, int64_t row)
{
    ScreenWall wall;
    wall.product = product;
    wall.widthPanels = width;
    wall.heightRows = height;
    wall.groupPanelCol = col;
    wall.groupPanelRow = row;
    return wall;
}

} // namespace

TEST(GroupExtents, TwoGraphiteMembersSideBySide)
{
    const std::vector<ScreenWall> walls{
        member(ProductType::graphite, 4, 3, 0, 0),
        member(ProductType::graphite, 2, 2, 768, 384),
    };
    EXPECT_DOUBLE_EQ(combinedCanvasWidthMeters(walls), 3.0);
    EXPECT_DOUBLE_EQ(combinedCanvasWidthFeet(walls), 500.0 / 304.8 * 6.0);
    EXPECT_NEAR(combinedCanvasWidthFeet(walls), 9.8425, 1e-4);
    EXPECT_DOUBLE_EQ(combinedCanvasHeightMeters(walls), 3.0);
    EXPECT_DOUBLE_EQ(combinedCanvasHeightFeet(walls), 1000.0 / 304.8 * 3.0);
}

TEST(GroupExtents, HalfLastRowCountsHalfInTheHeight)
{
    ScreenWall lower = member(ProductType::graphite, 2, 2, 768, 384);
    lower.lastRowHalf = true;
    EXPECT_DOUBLE_EQ(combinedCanvasHeightMeters(std::vector<ScreenWall>{lower}), 2.5);
    // The other member, 3 rows high at the top, is now the lowest edge.
    const std::vector<ScreenWall> walls{member(ProductType::graphite, 4, 3, 0, 0), lower};
    EXPECT_DOUBLE_EQ(combinedCanvasHeightMeters(walls), 3.0);
}

TEST(GroupExtents, PositionsAreNotRoundedToWholePanels)
{
    const std::vector<ScreenWall> walls{member(ProductType::blackOnyx, 2, 2, 100, 50)};
    EXPECT_DOUBLE_EQ(combinedCanvasWidthMeters(walls), 0.5 * ((100.0 + 288.0) / 144.0));
    EXPECT_DOUBLE_EQ(combinedCanvasHeightMeters(walls), 0.5 * (2.0 + 50.0 / 144.0));

    const std::vector<ScreenWall> diamond{member(ProductType::roeDiamond26, 3, 1, 100, 0)};
    EXPECT_DOUBLE_EQ(combinedCanvasWidthMeters(diamond), 0.5 * (100.0 / 192.0 + 3.0));
}

TEST(GroupExtents, MembersOfDifferentProductsUseTheirOwnPanels)
{
    const std::vector<ScreenWall> walls{
        member(ProductType::carbon3, 2, 1, 0, 0),      // 1.2 m wide
        member(ProductType::blackOnyx, 1, 1, 144, 0),  // (1 + 1) × 0.5 m = 1 m
    };
    EXPECT_DOUBLE_EQ(combinedCanvasWidthMeters(walls), 1.2);
    EXPECT_DOUBLE_EQ(combinedCanvasHeightMeters(walls), 1.2);
}

TEST(GroupExtents, NothingToMeasureGivesZero)
{
    const std::vector<ScreenWall> none;
    const std::vector<ScreenWall> empties{member(ProductType::graphite, 0, 3, 0, 0),
                                          member(ProductType::graphite, 3, 0, 500, 500)};
    const std::vector<ScreenWall> projectors{member(ProductType::projector, 3, 2, 0, 0),
                                             member(ProductType::projector, 1, 1, 4000, 1000)};
    for (const auto *walls : {&none, &empties, &projectors}) {
        EXPECT_EQ(combinedCanvasWidthMeters(*walls), 0.0);
        EXPECT_EQ(combinedCanvasHeightMeters(*walls), 0.0);
        EXPECT_EQ(combinedCanvasWidthFeet(*walls), 0.0);
        EXPECT_EQ(combinedCanvasHeightFeet(*walls), 0.0);
    }
}

TEST(GroupExtents, MemberWhosePanelsHaveNoPixelsMeasuresItsOwnSize)
{
    ScreenWall wall = member(ProductType::custom, 3, 2, 400, 400);
    wall.customSpec = CustomProduct{};
    wall.customSpec->pixelsWide = 0;
    wall.customSpec->pixelsTall = 0;
    const std::vector<ScreenWall> walls{wall};
    EXPECT_DOUBLE_EQ(combinedCanvasWidthMeters(walls), 1.5);
    EXPECT_DOUBLE_EQ(combinedCanvasHeightMeters(walls), 1.0);
}
