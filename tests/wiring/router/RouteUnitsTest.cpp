// Where each processor unit's panels lie: read from a standing wiring whatever order its chains
// are listed in, as the files, zone titles and strip read them.

#include <gtest/gtest.h>

#include "RouterTestSupport.h"

#include "wiring/router/RouteUnits.h"

#include <QUuid>

#include <vector>

namespace vm {
namespace {

using test::makeScreen;
using test::panels;

struct Chain
{
    int64_t unit;
    int64_t port;
    int member;
    test::Cells cells;
};

struct ExtentsCase
{
    const char *name;
    std::vector<Chain> chains;
    // (unit, member, first column, last column, first row, last row, top pixel, bottom pixel), by
    // unit, then member.
    std::vector<std::tuple<int64_t, int, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t>> expected;
    // A round-corner tile at the first member's top left: its first two columns show a half
    // panel, the tile's row and the second panel row, each display row at its own height.
    bool tile = false;
};

class RouteUnitExtents : public ::testing::TestWithParam<ExtentsCase>
{
};

TEST_P(RouteUnitExtents, SpanEachUnitsPanelsOnEachMember)
{
    const ExtentsCase &c = GetParam();
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls{makeScreen(3, 2).inGroup(group).with([&](ScreenWall &w) {
                                      if (c.tile)
                                          w.cornerTiles = {CornerPosition::tl};
                                  }),
                                  makeScreen(3, 2).inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 3 * 192; })};
    SignalWiringData wiring;
    for (const Chain &chain : c.chains)
        wiring.assignments.push_back(
            {XDPortID{chain.unit, XDSection::a, chain.port}, panels(walls[size_t(chain.member)], chain.cells)});
    walls.front().signalWiring = wiring;
    const std::vector<const ScreenWall *> members{&walls[0], &walls[1]};
    ASSERT_TRUE(unitWiringStands(members));

    std::vector<UnitExtent> expected;
    for (const auto &[unit, member, firstColumn, lastColumn, firstRow, lastRow, top, bottom] : c.expected)
        expected.push_back({unit, walls[size_t(member)].id, firstColumn, lastColumn, firstRow, lastRow, top, bottom});
    EXPECT_EQ(*routedUnitExtents(members), expected);
}

INSTANTIATE_TEST_SUITE_P(
    ChainOrders, RouteUnitExtents,
    ::testing::Values(
        ExtentsCase{"UnitByUnit",
                    {{0, 1, 0, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                     {0, 2, 0, {{2, 0}, {2, 1}}},
                     {1, 1, 1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                     {1, 2, 1, {{2, 0}, {2, 1}}}},
                    {{0, 0, 0, 2, 0, 1, 0, 768}, {1, 1, 0, 2, 0, 1, 0, 768}}},
        // Units listed out of order, a unit over both members and met again after another.
        ExtentsCase{"UnitsMetOutOfOrder",
                    {{1, 1, 1, {{2, 1}}},
                     {0, 1, 0, {{0, 0}}},
                     {1, 2, 0, {{2, 0}, {2, 1}}},
                     {0, 2, 1, {{0, 0}, {1, 0}, {0, 1}}},
                     {0, 3, 0, {{1, 1}, {0, 1}}},
                     {1, 3, 1, {{2, 0}, {1, 1}}},
                     {0, 4, 0, {{1, 0}}}},
                    {{0, 0, 0, 1, 0, 1, 0, 768},
                     {0, 1, 0, 1, 0, 1, 0, 768},
                     {1, 0, 2, 2, 0, 1, 0, 768},
                     {1, 1, 1, 2, 0, 1, 0, 768}}},
        // Display row 1 is the tile's row (192-384 px) in columns 0-1 and the second panel row
        // (384-768 px) in column 2: unit 1's cells begin at 384 px, not at row 1 of column 1.
        ExtentsCase{"TileRowsAtTheirHeights",
                    {{0, 1, 0, {{0, 0}, {0, 1}, {0, 2}}},
                     {0, 2, 0, {{1, 0}, {1, 1}, {2, 0}}},
                     {1, 1, 0, {{1, 2}, {2, 1}}},
                     {1, 2, 1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
                     {1, 3, 1, {{2, 0}, {2, 1}}}},
                    {{0, 0, 0, 2, 0, 2, 0, 768}, {1, 0, 1, 2, 1, 2, 384, 768}, {1, 1, 0, 2, 0, 1, 0, 768}},
                    true}),
    [](const ::testing::TestParamInfo<ExtentsCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
