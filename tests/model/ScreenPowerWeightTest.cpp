/*
 * Checks the power and weight figures worked out for a screen wall: totals, the change special
 * tiles make, rigging, processing gear, and the watts assigned to each display cell. A test builds
 * a wall with makeScreen, sets half-row flags, tiles, a custom spec or a processor on it, and
 * compares the results with hand-worked products of panel counts and per-panel figures. The
 * per-cell tests tie the two views of power together: CellWatts, summed over displayCells, has to
 * match totalWatts. Some comparisons are exact to the last bit, so the order in which their
 * expected terms are added matters.
 */
#include <gtest/gtest.h>

#include "support/ScreenBuilder.h"

#include "model/PanelGrid.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using namespace vm;
using test::makeScreen;

namespace {

// Unwraps the optional total so that tests can compare plain numbers. A missing total records a
// failure and the test runs on with -1.0, which cannot match the zero or positive totals expected
// here. Tests that expect no total must call totalWatts directly.
double watts(const ScreenWall &wall)
{
    const auto value = totalWatts(wall);
    EXPECT_TRUE(value.has_value());
    return value.value_or(-1.0);
}

} // namespace

TEST(ScreenPowerWeight, HalfProducts)
{
    EXPECT_EQ(halfProduct(ProductType::graphite), ProductType::graphiteHalf);
    EXPECT_EQ(halfProduct(ProductType::lightkingRD28L), ProductType::lightkingRD28);
    EXPECT_EQ(halfProduct(ProductType::lightkingRD39L), ProductType::lightkingRD39);
    EXPECT_EQ(halfProduct(ProductType::lightkingRDO3L), ProductType::lightkingRDO3);
    EXPECT_EQ(halfProduct(ProductType::lightkingRDO4L), ProductType::lightkingRDO4);
    // The five pairs above pin which product is returned; this loop pins that a half product
    // exists exactly when hasHalfRows says so, so a new product cannot be added to one and
    // forgotten in the other.
    for (ProductType product : allCases<ProductType>())
        EXPECT_EQ(halfProduct(product).has_value(), hasHalfRows(product)) << storedText(product).toStdString();
}

TEST(ScreenPowerWeight, PlainGraphiteScreen)
{
    const ScreenWall wall = makeScreen(ProductType::graphite, 10, 5);
    // 10 x 5 gives 50 panels at 320 W each.
    EXPECT_DOUBLE_EQ(watts(wall), 16000.0);
    EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 50 * 19.84);
    // The literal repeats the product above as a finished figure, so a slip in the expected
    // arithmetic shows up as well.
    EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 992.0);
}

TEST(ScreenPowerWeight, HalfRowDrawsAndWeighsAsTheHalfProduct)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 10, 5);
    wall.lastRowHalf = true;
    // Only the last row of 10 changes to half panels; the other 40 stay full, giving 12800 + 1600
    // = 14400 W.
    EXPECT_DOUBLE_EQ(watts(wall), 40 * 320.0 + 10 * 160.0);
    EXPECT_DOUBLE_EQ(watts(wall), 14400.0);
    // The half panel's 11.44 lbs is more than half of 19.84, so the weight has to come from the
    // half product's own figure and cannot be found by halving.
    EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 40 * 19.84 + 10 * 11.44);
}

TEST(ScreenPowerWeight, HalfRowOfAProductWithoutHalfPanelsIsDropped)
{
    ScreenWall wall = makeScreen(ProductType::blackOnyx, 4, 5);
    wall.firstRowHalf = true;
    // The flagged row of 4 is left out altogether instead of being counted as full or halved: 20
    // panels become 16, for power and weight alike.
    EXPECT_DOUBLE_EQ(watts(wall), 16 * 170.0);
    EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 16 * 20.61);
}

TEST(ScreenPowerWeight, TallLightkingHalfRows)
{
    struct Row
    {
        ProductType product;
        double fullWatts, halfWatts;
    };
    const Row rows[] = {
        {ProductType::lightkingRD28L, 100, 50},
        {ProductType::lightkingRD39L, 100, 50},
        {ProductType::lightkingRDO3L, 125, 62.5},
        {ProductType::lightkingRDO4L, 125, 62.5},
    };
    for (const Row &r : rows) {
        ScreenWall wall = makeScreen(r.product, 4, 3);
        wall.firstRowHalf = true;
        SCOPED_TRACE(storedText(r.product).toStdString());
        // Of the 12 panels, the first row's 4 are half ones. The RD rows come to 800 + 200 = 1000
        // W and the RDO rows to 1000 + 250 = 1250 W.
        EXPECT_DOUBLE_EQ(watts(wall), 8 * r.fullWatts + 4 * r.halfWatts);
        // All four products share the same two weights, and again the half panel weighs more than
        // half of the full one (17.6368).
        EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 8 * 35.2736 + 4 * 18.95956);
    }
}

TEST(ScreenPowerWeight, CornerTilesOnGraphite)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 10, 5);
    wall.cornerTiles = {CornerPosition::tl, CornerPosition::tr};
    // The special fixtures figure is a change to the plain panels' total, not a draw of its own,
    // so it can be negative: each corner on a full row lowers the power by 60 W while adding
    // 7.47312 lbs.
    EXPECT_DOUBLE_EQ(specialFixturesWatts(wall), -120.0);
    EXPECT_DOUBLE_EQ(watts(wall), 16000.0 - 120.0);
    EXPECT_DOUBLE_EQ(specialFixturesWeightLbs(wall), 2 * 7.47312);
    EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 992 + 2 * 7.47312);

    // The corners have to go first; otherwise their -120 W would hide the point that a triangle
    // tile changes neither total.
    wall.cornerTiles.clear();
    wall.triangleTiles = {TrianglePosition::tl};
    EXPECT_DOUBLE_EQ(watts(wall), 16000.0);
    EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 992.0);
}

TEST(ScreenPowerWeight, CornerTileOnAHalfRow)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 10, 5);
    wall.firstRowHalf = true;
    wall.cornerTiles = {CornerPosition::tl};
    // The same corner costs far more on a half row: 100 - 320 = -220 W, against -60 W on a full
    // one.
    EXPECT_DOUBLE_EQ(specialFixturesWatts(wall), 100.0 - 320.0);
    EXPECT_DOUBLE_EQ(watts(wall), 40 * 320.0 + 10 * 160.0 - 220.0);
    EXPECT_DOUBLE_EQ(specialFixturesWeightLbs(wall), 15.87312 - 11.44);
    // 4.43312 is the difference 15.87312 - 11.44 from the check above, added to 40 full and 10
    // half panels.
    EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 40 * 19.84 + 10 * 11.44 + 4.43312);

    // A bottom corner looks at the last row's flag, not the first.
    wall.cornerTiles = {CornerPosition::bl};
    // firstRowHalf is still set here, yet the bottom corner gets the full-row change of -60 W
    // because lastRowHalf is not.
    EXPECT_DOUBLE_EQ(specialFixturesWatts(wall), 260.0 - 320.0);
}

TEST(ScreenPowerWeight, CornerTileOnGraphiteHalf)
{
    ScreenWall wall = makeScreen(ProductType::graphiteHalf, 4, 4);
    wall.cornerTiles = {CornerPosition::br};
    // On this product the power change is that of a full Graphite row (-60 W), but the weight
    // change is that of a Graphite half row (4.43312 lbs). The two figures therefore cannot be
    // chosen by one shared full-or-half test.
    EXPECT_DOUBLE_EQ(specialFixturesWatts(wall), -60.0);
    EXPECT_DOUBLE_EQ(specialFixturesWeightLbs(wall), 15.87312 - 11.44);
    EXPECT_DOUBLE_EQ(watts(wall), 16 * 160.0 - 60.0);
}

// Checks the lower limit on the total with walls so small that corner tiles outweigh the panels,
// next to walls that only just stay above it. A single half panel with one corner would come to
// 160 - 220 = -60 W and is held at 0, while two such panels leave 320 - 220 = 100 W. The same
// walls then go through CellWatts, whose cells must respect the limit and still add up to the
// total.
TEST(ScreenPowerWeight, CornerTilesNeverTakeMoreThanThePanelsDraw)
{
    // Corners whose share is more than the panels under them draw leave the screen at 0 W; the
    // others keep their share.
    struct Case
    {
        const char *name;
        ProductType product;
        int64_t width, height;
        bool firstRowHalf;
        std::set<CornerPosition> corners;
        double watts;
    } const cases[] = {
        // A half row on a product without half panels is left out: no panel for the tile to stand in.
        {"Graphite Half, its one row half", ProductType::graphiteHalf, 10, 1, true, {CornerPosition::tl}, 0},
        {"Graphite Half, one row half, every corner", ProductType::graphiteHalf, 3, 1, true,
         {CornerPosition::tl, CornerPosition::tr, CornerPosition::bl, CornerPosition::br}, 0},
        // One 160 W half panel against a corner that takes 220 W.
        {"Graphite 1 x 1 on a half row", ProductType::graphite, 1, 1, true, {CornerPosition::tl}, 0},
        {"Graphite 2 x 1 on a half row", ProductType::graphite, 2, 1, true, {CornerPosition::tl}, 2 * 160.0 - 220},
        {"Graphite Half, two rows, the first half", ProductType::graphiteHalf, 10, 2, true, {CornerPosition::tl},
         10 * 160.0 - 60},
        {"Graphite 1 x 1, every corner", ProductType::graphite, 1, 1, false,
         {CornerPosition::tl, CornerPosition::tr, CornerPosition::bl, CornerPosition::br}, 320.0 - 4 * 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWall wall = makeScreen(c.product, c.width, c.height);
        wall.firstRowHalf = c.firstRowHalf;
        wall.cornerTiles = c.corners;
        EXPECT_DOUBLE_EQ(watts(wall), c.watts);
        const CellWatts cells(wall);
        double sum = 0;
        for (const PanelCoord &cell : displayCells(wall)) {
            EXPECT_GE(cells.at(cell), 0.0) << "col " << cell.col << " row " << cell.row;
            sum += cells.at(cell);
        }
        // The tolerance grows with the total, and max keeps it at 1e-9 or more when the total is
        // 0; a purely relative one would shrink to nothing there.
        EXPECT_NEAR(sum, c.watts, 1e-9 * std::max(1.0, c.watts));
    }
}

TEST(ScreenPowerWeight, EverySmallShapeOfEveryProductDrawsNothingBelowZeroAndItsCellsAddUp)
{
    // Every product, narrow and low screens, each half-row flag and each set of corner tiles
    // (with triangles at the other corners now and then): the screen never below 0 W, no cell
    // below 0 W, and the cells add up to the screen.
    const auto &corners = allCases<CornerPosition>();
    const auto &triangles = allCases<TrianglePosition>();
    for (const ProductType product : allCases<ProductType>()) {
        for (int64_t w = 1; w <= 5; ++w) {
            for (int64_t h = 1; h <= 3; ++h) {
                // Bit 0 of flags is the first row and bit 1 the last, so 3 marks both, which on a
                // one-row screen is the same row twice.
                for (int flags = 0; flags < 4; ++flags) {
                    // Each value of set is a bit mask over the corners. For example, 5 is binary
                    // 101 and places tiles at corners 0 and 2.
                    for (unsigned set = 0; set < (1u << corners.size()); ++set) {
                        ScreenWall wall = makeScreen(product, w, h);
                        wall.firstRowHalf = (flags & 1) != 0;
                        wall.lastRowHalf = (flags & 2) != 0;
                        // A triangle is tried only where the corner's bit is clear. With set 5,
                        // index 1 gets one since (5 + 1) % 3 is 0, and index 3 does not since 8 %
                        // 3 is 2. Triangles are indexed by corner number, so that list must be at
                        // least as long as the corners and in the same order to keep the two kinds
                        // apart.
                        for (size_t k = 0; k < corners.size(); ++k) {
                            if (set & (1u << k))
                                wall.cornerTiles.insert(corners[k]);
                            else if ((set + k) % 3 == 0)
                                wall.triangleTiles.insert(triangles[k]);
                        }
                        SCOPED_TRACE(testing::Message() << storedText(product).toStdString() << " " << w << " x " << h
                                                        << ", half rows " << flags << ", corners " << set);
                        const double total = watts(wall);
                        // ASSERT ends the test at the first bad shape, so one fault does not
                        // repeat through thousands of combinations. It also catches the -1.0 that
                        // watts returns for a missing total.
                        ASSERT_GE(total, 0.0);
                        const CellWatts cells(wall);
                        double sum = 0;
                        for (const PanelCoord &cell : displayCells(wall)) {
                            ASSERT_GE(cells.at(cell), 0.0) << "col " << cell.col << " row " << cell.row;
                            sum += cells.at(cell);
                        }
                        ASSERT_NEAR(sum, total, 1e-9 * std::max(1.0, total));
                    }
                }
            }
        }
    }
}

TEST(ScreenPowerWeight, EmptyScreen)
{
    // Zero columns with five rows leave no panels, and the corner tile set next must not add any
    // power or weight by itself.
    ScreenWall wall = makeScreen(ProductType::graphite, 0, 5);
    wall.cornerTiles = {CornerPosition::tl};
    // An empty screen has no total at all, which differs from a total of 0 W. The weights have no
    // such state and are plain zeros.
    EXPECT_FALSE(totalWatts(wall).has_value());
    EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 0.0);
    EXPECT_DOUBLE_EQ(riggingWeightLbs(wall), 0.0);
    EXPECT_DOUBLE_EQ(processingGearWeightLbs(wall), 0.0);
    // The rigging check is repeated for floor support, whose base and ground stacks must not be
    // counted for a screen without panels.
    wall.rigging = RiggingMethod::floor;
    EXPECT_DOUBLE_EQ(riggingWeightLbs(wall), 0.0);
}

TEST(ScreenPowerWeight, CustomAndProjectorPanels)
{
    // A custom product with no spec still has a total, namely 0 W: watts would record a failure if
    // the optional were empty.
    ScreenWall bare = makeScreen(ProductType::custom, 7, 3);
    EXPECT_DOUBLE_EQ(wattsPerPanel(bare), 0.0);
    EXPECT_DOUBLE_EQ(panelWeightLbs(bare), 0.0);
    EXPECT_DOUBLE_EQ(watts(bare), 0.0);
    EXPECT_DOUBLE_EQ(totalWeightLbs(bare), 0.0);

    ScreenWall custom = bare;
    custom.customSpec = CustomProduct{};
    custom.customSpec->wattsPerPanel = 210;
    custom.customSpec->weightLbs = 12.5;
    custom.lastRowHalf = true; // a custom product has no half panels: the row drops out
    // 7 x 3 is 21 panels, and losing the last row leaves 14: 2940 W and 175 lbs.
    EXPECT_DOUBLE_EQ(watts(custom), 14 * 210.0);
    EXPECT_DOUBLE_EQ(totalWeightLbs(custom), 14 * 12.5);

    ScreenWall projector = makeScreen(ProductType::projector, 3, 2);
    // The spec carries real figures, so the zeros below show that the product type decides and not
    // the presence of a spec.
    projector.customSpec = custom.customSpec; // ignored
    EXPECT_DOUBLE_EQ(watts(projector), 0.0);
    EXPECT_DOUBLE_EQ(totalWeightLbs(projector), 0.0);
    EXPECT_DOUBLE_EQ(processingGearWeightLbs(projector), 0.0);
}

TEST(ScreenPowerWeight, RiggingWeightPerProductFamilyAndMethod)
{
    struct Row
    {
        const char *name;
        ProductType product;
        int64_t width, height;
        RiggingMethod rigging;
        double pounds;
    };
    using enum RiggingMethod;
    // Seven Graphite columns hang from three paired bars and one narrow bar, 55.55592 + 11.023
    // lbs, while the corner product takes a narrow bar for each column. In the floor sums, the
    // bracing counts are whole multiples of the upright count: 16 is 4 x 4 for Graphite and 8 is 4
    // x 2 for Graphite Half. A product family with no rigging figures expects 0.
    const Row rows[] = {
        // Hanging: one bar per pair of columns, a narrower one for a last odd column.
        {"graphite hanging odd", ProductType::graphite, 7, 4, hanging, 3 * 18.51864 + 11.023},
        {"graphite half hanging even", ProductType::graphiteHalf, 6, 4, hanging, 3 * 18.51864},
        {"corner tile hanging", ProductType::gpCorner, 5, 2, hanging, 5 * 11.023},
        {"onyx 3 hanging odd", ProductType::blackOnyx, 5, 3, hanging, 2 * 16.97542 + 11.023},
        {"onyx 2 hanging even", ProductType::roeBO2, 4, 3, hanging, 2 * 16.97542},
        {"carbon 3 hanging odd", ProductType::carbon3, 5, 3, hanging, 2 * 19.8414 + 9.9207},
        {"carbon 5 hanging", ProductType::roeCarbon5, 5, 3, hanging, 0},
        {"diamond hanging", ProductType::roeDiamond26, 5, 3, hanging, 0},
        {"lightking hanging", ProductType::lightkingRD28L, 5, 3, hanging, 0},
        {"custom hanging", ProductType::custom, 5, 3, hanging, 0},
        {"projector hanging", ProductType::projector, 5, 3, hanging, 0},
        // Floor: base + uprights U + k bracing sets + m ground stacks.
        {"graphite floor 7x4", ProductType::graphite, 7, 4, floor,
         3 * 19.18002 + 11.90484 + 14.10944 * 4 + 5.07058 * 16 + 2.42506 * 16 + 50.04442 * 32},
        {"graphite half floor 6x5", ProductType::graphiteHalf, 6, 5, floor,
         3 * 19.18002 + 14.10944 * 4 + 5.07058 * 8 + 2.42506 * 8 + 50.04442 * 30},
        {"corner tile floor", ProductType::gpCorner, 5, 3, floor, 5 * 11.023},
        {"onyx 3 floor 6x5", ProductType::blackOnyx, 6, 5, floor,
         3 * 26.23474 + 14.10944 * 4 + 5.07058 * 8 + 2.42506 * 8 + 50.04442 * 15},
        {"onyx 2 floor 5x4", ProductType::roeBO2, 5, 4, floor,
         2 * 26.23474 + 16.97542 + 14.10944 * 3 + 5.07058 * 3 + 2.42506 * 3 + 50.04442 * 12},
        {"carbon 3 floor odd 5x3", ProductType::carbon3, 5, 3, floor,
         2 * 10.58208 + 14.10944 * 2 + 5.07058 * 6 + 2.42506 * 6 + 1.32276 * 6 + 50.04442 * 12},
        {"carbon 3 floor even 4x3", ProductType::carbon3, 4, 3, floor,
         2 * 10.58208 + 14.10944 * 3 + 5.07058 * 9 + 2.42506 * 9 + 1.32276 * 9 + 50.04442 * 12},
        {"lightking floor", ProductType::lightkingRD19, 6, 4, floor, 0},
        {"tall lightking floor", ProductType::lightkingRDO4L, 6, 4, floor, 0},
        {"absen floor", ProductType::absenPL25, 6, 4, floor, 0},
        {"diamond floor", ProductType::roeDiamond39, 6, 4, floor, 0},
        {"black pearl floor", ProductType::roeBlackPearl2V2, 6, 4, floor, 0},
        {"carbon 8 floor", ProductType::roeCarbon8, 6, 4, floor, 0},
        {"vanish floor", ProductType::roeVanishV8SMKII, 6, 4, floor, 0},
        {"custom floor", ProductType::custom, 6, 4, floor, 0},
        {"projector floor", ProductType::projector, 6, 4, floor, 0},
    };
    // Summed in the same order as the figures above, so they agree to the last bit.
    for (const Row &r : rows)
        EXPECT_EQ(riggingWeightLbs(makeScreen(r.product, r.width, r.height).withRigging(r.rigging)), r.pounds) << r.name;
}

TEST(ScreenPowerWeight, ProcessingGearOfAGraphiteScreen)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 12, 5);
    const auto boxes = distributionBoxCount(wall);
    const auto ports = portsNeeded(wall);
    // Both optionals are dereferenced below, so the test has to stop here if either is empty.
    ASSERT_TRUE(boxes && ports);
    // One item per pair of ports, rounded up: 5 ports would need 3. Multiplying by 0.5 keeps the
    // fraction that ceil needs, which integer division would lose.
    const double perPorts = std::ceil(*ports * 0.5) * 2.2046;
    // The 60 is the panel count and the 2 is one set per six of the 12 columns. The port term is
    // added twice here but once in the next test, which turns redundancy off. Keep the terms in
    // this order, because the comparison below is exact.
    const double expected = double(*boxes) * 4.7 * 2.2046 + perPorts + perPorts + 60 * 0.1 * 2.2046
                            + 60 * 0.15 * 2.2046 + 2 * 6.8 * 2.2046 + 2 * 27.0 * 2.2046;
    EXPECT_EQ(processingGearWeightLbs(wall), expected);
}

TEST(ScreenPowerWeight, ProcessingGearWithoutRedundancyOnAQdsProcessor)
{
    ScreenWall wall = makeScreen(ProductType::blackOnyx, 5, 4);
    // With this processor a distribution box counts 3.5 in the sum below, against 4.7 in the
    // Graphite test above.
    wall.processorType = ProcessorType::bromptonSQ200;
    wall.redundancy = false;
    const auto boxes = distributionBoxCount(wall);
    const auto ports = portsNeeded(wall);
    ASSERT_TRUE(boxes && ports);
    // No per-panel term off the Graphite products, no per-six-columns term below six columns.
    const double expected = double(*boxes) * 3.5 * 2.2046 + std::ceil(*ports * 0.5) * 2.2046;
    EXPECT_EQ(processingGearWeightLbs(wall), expected);
}

TEST(ScreenPowerWeight, ProcessingGearWithoutDistributionUnits)
{
    ScreenWall wall = makeScreen(ProductType::roeDiamond26, 6, 4);
    wall.processorType = ProcessorType::novaMCTRL4K;
    // Confirms the premise of the test: with no box count the box term must drop out, while the
    // port and column terms remain.
    ASSERT_FALSE(distributionBoxCount(wall));
    const auto ports = portsNeeded(wall);
    ASSERT_TRUE(ports);
    const double perPorts = std::ceil(*ports * 0.5) * 2.2046;
    // Six columns are just enough for one set of the per-six-columns terms, so each appears once.
    EXPECT_EQ(processingGearWeightLbs(wall), perPorts + perPorts + 6.8 * 2.2046 + 27.0 * 2.2046);
}

// Each display cell's figure, the one the power route, the circuit limits and the phase loads
// weigh: the cells of a screen add up to its total (nothing where the total is not above 0), none
// weighs less than nothing, and the cells named weigh what they are worked out to by hand.
TEST(ScreenPowerWeight, EachCellsWattsAddUpToTheScreensTotal)
{
    struct Cell
    {
        int64_t col, row;
        double watts;
    };
    struct Case
    {
        const char *name;
        ScreenWall wall;
        // A hand-picked selection of cells, not the whole screen; the sum over displayCells covers
        // the rest.
        std::vector<Cell> cells;
    };
    const auto graphite = [](int64_t w, int64_t h) { return makeScreen(ProductType::graphite, w, h); };
    // Cells are listed as column, row, watts, counted from 0. The plain case also asks for row 5,
    // one past its last row, and expects 0.
    const Case cases[] = {
        {"plain Graphite", graphite(10, 5), {{3, 2, 320}, {0, 0, 320}, {9, 4, 320}, {0, 5, 0}}},
        // A corner on a full row: the half cell and the tile's row share the panel's 320 W less
        // the 60 W the corner takes, which the two columns it reaches share.
        {"corners on full rows", graphite(10, 5).with([](ScreenWall &w) {
             // Each corner takes 30 W from each of two columns, leaving 320 - 30 = 290 W, split
             // evenly into 145 for the half cell and 145 for the tile. The tile row pushes the
             // rest down by one, so five panel rows now reach display row 5.
             w.cornerTiles = {CornerPosition::tl, CornerPosition::tr};
         }),
         {{0, 0, 145}, {0, 1, 145}, {1, 0, 145}, {1, 1, 145}, {0, 2, 320}, {2, 0, 320}, {8, 1, 145}, {9, 5, 320}}},
        // On a half row no tile row is shown: the half panel's 160 W less 110 W.
        {"corner on a half row", graphite(10, 5).with([](ScreenWall &w) {
             w.firstRowHalf = true;
             w.cornerTiles = {CornerPosition::tl};
         }),
         {{0, 0, 50}, {1, 0, 50}, {2, 0, 160}, {0, 1, 320}, {9, 0, 160}}},
        {"corner on a last half row", graphite(10, 5).with([](ScreenWall &w) {
             w.lastRowHalf = true;
             // The bottom corner follows the last row's flag, and the full row above it keeps its
             // 320 W.
             w.cornerTiles = {CornerPosition::bl};
         }),
         {{0, 4, 50}, {1, 4, 50}, {2, 4, 160}, {0, 3, 320}}},
        {"Graphite Half corner", makeScreen(ProductType::graphiteHalf, 4, 4).with([](ScreenWall &w) {
             // The 60 W is shared by two columns as on full Graphite, but no tile row splits the
             // panel: 160 - 30 = 130.
             w.cornerTiles = {CornerPosition::br};
         }),
         {{2, 3, 130}, {3, 3, 130}, {3, 0, 160}, {1, 3, 160}}},
        // Triangle tiles add nothing to the total: the half cell and the tile share one panel.
        {"triangles at the bottom", graphite(12, 5).with([](ScreenWall &w) {
             // Only the columns with a triangle have something in the extra row 5, so column 2
             // keeps 320 W in row 4 and has 0 below it.
             w.triangleTiles = {TrianglePosition::bl, TrianglePosition::br};
         }),
         {{0, 3, 320}, {0, 4, 160}, {0, 5, 160}, {11, 4, 160}, {11, 5, 160}, {2, 4, 320}, {2, 5, 0}}},
        {"one column, both top corners", graphite(1, 3).with([](ScreenWall &w) {
             // With a single column there is no neighbour to share with, so it bears both corners
             // in full: 320 - 120 = 200 W, split over two cells.
             w.cornerTiles = {CornerPosition::tl, CornerPosition::tr};
         }),
         {{0, 0, 100}, {0, 1, 100}, {0, 2, 320}, {0, 3, 320}}},
        // One row with a tile at each end: the half cell and the one tile row they share.
        {"one row, tiles at both ends", graphite(4, 1).with([](ScreenWall &w) {
             w.cornerTiles = {CornerPosition::tl};
             w.triangleTiles = {TrianglePosition::bl};
         }),
         {{0, 0, 145}, {0, 1, 145}, {2, 0, 320}}},
        {"one row, corners at both right ends", graphite(32, 1).with([](ScreenWall &w) {
             // Both corners reach the same two columns of the only row, so each panel loses 30 W
             // twice: 320 - 60 = 260, or 130 per cell.
             w.cornerTiles = {CornerPosition::tr, CornerPosition::br};
         }),
         {{30, 0, 130}, {30, 1, 130}, {31, 0, 130}, {31, 1, 130}, {29, 0, 320}}},
        {"half row of a tall Lightking", makeScreen(ProductType::lightkingRD28L, 3, 4).with([](ScreenWall &w) {
             w.lastRowHalf = true;
         }),
         {{0, 0, 100}, {1, 3, 50}}},
        {"both half rows of a one-row Graphite", graphite(3, 1).with([](ScreenWall &w) {
             // With both flags on the only row, each panel still counts 320 W, as on an unflagged
             // row.
             w.firstRowHalf = true;
             w.lastRowHalf = true;
         }),
         {{1, 0, 320}}},
        {"half row the total leaves out", makeScreen(ProductType::blackOnyx, 4, 5).with([](ScreenWall &w) {
             // The dropped row still has display cells; they carry 0 W while the rows below keep
             // 170.
             w.firstRowHalf = true;
         }),
         {{0, 0, 0}, {3, 1, 170}}},
        // Corners that would take more than their cells hold: every cell at its panel's figure,
        // scaled to the total (3 × 320 + 3 × 160 − 2 × 220 = 1000 W over 1440 W of panels).
        {"both top corners on a narrow half row", graphite(3, 2).with([](ScreenWall &w) {
             w.firstRowHalf = true;
             // Both corners reach the middle column, which would fall to 160 - 110 - 110 = -60 W.
             // Scaling instead gives about 111.1 W for each half panel and 222.2 W for each full
             // one, which still add up to 1000.
             w.cornerTiles = {CornerPosition::tl, CornerPosition::tr};
         }),
         {{1, 0, 160 * 1000.0 / 1440}, {1, 1, 320 * 1000.0 / 1440}, {0, 0, 160 * 1000.0 / 1440}}},
        {"Graphite Half corner on a dropped half row", makeScreen(ProductType::graphiteHalf, 4, 3).with([](ScreenWall &w) {
             w.firstRowHalf = true;
             // The corner sits on a row that holds no watts, so its 60 W is spread over the 8
             // counted panels: 1280 - 60 = 1220, or 152.5 W each.
             w.cornerTiles = {CornerPosition::tl};
         }),
         {{0, 0, 0}, {0, 1, 160 * 1220.0 / 1280}, {3, 2, 160 * 1220.0 / 1280}}},
        // The corner would take 60 W from a row the total leaves out: the screen draws nothing.
        {"corner on a row the total leaves out", makeScreen(ProductType::graphiteHalf, 2, 1).with([](ScreenWall &w) {
             w.firstRowHalf = true;
             w.cornerTiles = {CornerPosition::tl};
         }),
         {{0, 0, 0}, {1, 0, 0}}},
        {"custom panels", makeScreen(ProductType::custom, 3, 2).with([](ScreenWall &w) {
             CustomProduct spec;
             spec.wattsPerPanel = 123.5;
             w.customSpec = spec;
         }),
         {{2, 1, 123.5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CellWatts figures(c.wall);
        double sum = 0;
        for (const PanelCoord &cell : displayCells(c.wall)) {
            const double w = figures.at(cell);
            EXPECT_GE(w, 0) << "col " << cell.col << " row " << cell.row;
            sum += w;
        }
        // Comparing against the live total instead of a fixed number means every case above checks
        // that the two calculations agree, whatever cells it lists.
        EXPECT_NEAR(sum, watts(c.wall), 1e-9 * std::max(1.0, watts(c.wall)));
        for (const Cell &cell : c.cells)
            EXPECT_NEAR(figures.at(cell.col, cell.row), cell.watts, 1e-9) << "col " << cell.col << " row " << cell.row;
    }
}
