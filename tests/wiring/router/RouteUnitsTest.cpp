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
    // (unit, member, first column, last column, first row, last row), by unit, then member.
    std::vector<std::tuple<int64_t, int, int64_t, int64_t, int64_t, int64_t>> expected;
};

class RouteUnitExtents : public ::testing::TestWithParam<ExtentsCase>
{
};

TEST_P(RouteUnitExtents, SpanEachUnitsPanelsOnEachMember)
{
    const ExtentsCase &c = GetParam();
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls{makeScreen(3, 2).inGroup(group),
                                  makeScreen(3, 2).inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 3 * 192; })};
    SignalWiringData wiring;
    for (const Chain &chain : c.chains)
        wiring.assignments.push_back(
            {XDPortID{chain.unit, XDSection::a, chain.port}, panels(walls[size_t(chain.member)], chain.cells)});
    walls.front().signalWiring = wiring;
    const std::vector<const ScreenWall *> members{&walls[0], &walls[1]};
    ASSERT_TRUE(unitWiringStands(members));

    std::vector<UnitExtent> expected;
    for (const auto &[unit, member, firstColumn, lastColumn, firstRow, lastRow] : c.expected)
        expected.push_back({unit, walls[size_t(member)].id, firstColumn, lastColumn, firstRow, lastRow});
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
                    {{0, 0, 0, 2, 0, 1}, {1, 1, 0, 2, 0, 1}}},
        // Units listed out of order, a unit over both members and met again after another.
        ExtentsCase{"UnitsMetOutOfOrder",
                    {{1, 1, 1, {{2, 1}}},
                     {0, 1, 0, {{0, 0}}},
                     {1, 2, 0, {{2, 0}, {2, 1}}},
                     {0, 2, 1, {{0, 0}, {1, 0}, {0, 1}}},
                     {0, 3, 0, {{1, 1}, {0, 1}}},
                     {1, 3, 1, {{2, 0}, {1, 1}}},
                     {0, 4, 0, {{1, 0}}}},
                    {{0, 0, 0, 1, 0, 1}, {0, 1, 0, 1, 0, 1}, {1, 0, 2, 2, 0, 1}, {1, 1, 1, 2, 0, 1}}}),
    [](const ::testing::TestParamInfo<ExtentsCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
