#include <gtest/gtest.h>

#include "model/GroupExtents.h"
#include "model/Text.h"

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

// Members of different pitches: a canvas offset is counted in the pixels of the member it passes,
// so members side by side add their widths and members stacked add their heights.
TEST(GroupExtents, MixedPitchesAddTheMembersPhysicalSizes)
{
    const double bo2 = 500.0 / 176.0; // mm per pixel of a Black Onyx 2
    const struct
    {
        const char *name;
        std::vector<ScreenWall> walls;
        double widthMM;
        double heightMM;
    } cases[] = {
        // "Main Wall": 5.0 m of Black Onyx 2 beside 4.5 m of Absen PL 2.5.
        {"side by side",
         {member(ProductType::roeBO2, 10, 6, 0, 0), member(ProductType::absenPL25, 9, 6, 1760, 0)},
         9500,
         3000},
        {"the other way round",
         {member(ProductType::absenPL25, 9, 6, 0, 0), member(ProductType::roeBO2, 10, 6, 1800, 0)},
         9500,
         3000},
        {"stacked",
         {member(ProductType::roeBO2, 10, 6, 0, 0), member(ProductType::absenPL25, 9, 4, 0, 1056)},
         5000,
         5000},
        {"three in a row",
         {member(ProductType::roeBO2, 10, 6, 0, 0), member(ProductType::absenPL25, 9, 6, 1760, 0),
          member(ProductType::roeBO2, 2, 6, 3560, 0)},
         10500,
         3000},
        // A gap or an overlap counts at the pitch of the member before it.
        {"gap", {member(ProductType::roeBO2, 10, 6, 0, 0), member(ProductType::absenPL25, 9, 6, 1860, 0)},
         5000 + 100 * bo2 + 4500, 3000},
        {"overlap", {member(ProductType::roeBO2, 10, 6, 0, 0), member(ProductType::absenPL25, 9, 6, 1660, 0)},
         1660 * bo2 + 4500, 3000},
        // Two rows of different pitches: each row adds up on its own.
        {"two rows",
         {member(ProductType::roeBO2, 10, 6, 0, 0), member(ProductType::absenPL25, 9, 6, 1760, 0),
          member(ProductType::absenPL25, 4, 2, 0, 1200), member(ProductType::roeBO2, 4, 2, 800, 1200)},
         9500,
         3000 + 1000},
        // A member starting where one of the row above ends lines up with its edge.
        {"staircase", {member(ProductType::roeBO2, 10, 6, 0, 0), member(ProductType::absenPL25, 4, 2, 1760, 1056)},
         7000, 4000},
        // A projector measures nothing and places nobody, and its picture is no distance: the
        // pixels it stands on in the member's row count nothing.
        {"after a projector", {member(ProductType::projector, 1, 1, 0, 0), member(ProductType::roeBO2, 2, 2, 1760, 0)},
         1000, 1000},
        // The crew's group: an HD projector, then 3 m of Diamond 2.6 and 4 m of Black Pearl 3.
        {"projector first",
         {member(ProductType::projector, 1, 1, 0, 0), member(ProductType::roeDiamond26, 6, 3, 1920, 0),
          member(ProductType::roeBlackPearl3, 8, 4, 3072, 0)},
         7000, 2000},
        {"a projector between",
         {member(ProductType::roeBO2, 2, 2, 0, 0), member(ProductType::projector, 1, 1, 352, 0),
          member(ProductType::roeBO2, 2, 2, 2272, 0)},
         2000, 1000},
        {"a projector above", {member(ProductType::projector, 1, 1, 0, 0), member(ProductType::roeBO2, 2, 2, 0, 1080)},
         1000, 1000},
        // A projector in another row leaves the gap between two members as it is.
        {"a projector below a gap",
         {member(ProductType::roeBO2, 2, 2, 0, 0), member(ProductType::projector, 1, 1, 352, 2000),
          member(ProductType::roeBO2, 2, 2, 704, 0)},
         3000, 1000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(combinedCanvasWidthMeters(c.walls), c.widthMM / 1000.0, 1e-9);
        EXPECT_NEAR(combinedCanvasHeightMeters(c.walls), c.heightMM / 1000.0, 1e-9);
        EXPECT_NEAR(combinedCanvasWidthFeet(c.walls), c.widthMM / 304.8, 1e-9);
        EXPECT_NEAR(combinedCanvasHeightFeet(c.walls), c.heightMM / 304.8, 1e-9);
    }
    // What the views print for "Main Wall".
    EXPECT_EQ(formatOneDecimal(combinedCanvasWidthFeet(cases[0].walls)), QStringLiteral("31.2"));
    EXPECT_EQ(formatOneDecimal(combinedCanvasWidthMeters(cases[0].walls)), QStringLiteral("9.5"));
}

// With one pitch the offsets convert straight, exactly as before.
TEST(GroupExtents, OnePitchConvertsTheOffsetOnce)
{
    const std::vector<ScreenWall> walls{
        member(ProductType::roeBO2, 3, 2, 0, 0),
        member(ProductType::roeBO2, 3, 2, 1000, 37),
        member(ProductType::lightkingRD28, 1, 1, 333, 700), // the same pitch in another product
    };
    EXPECT_EQ(combinedCanvasWidthMeters(walls), 500.0 / 1000.0 * ((1000.0 + 528.0) / 176.0));
    EXPECT_EQ(combinedCanvasHeightMeters(walls), 500.0 / 1000.0 * (1.0 + 700.0 / 176.0));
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
