// Groups with a member cut at a split column, its second part moved elsewhere on the canvas. The
// member once was packed as one lone screen, so a unit took columns of both parts and its panels
// reached further across or down the canvas than its raster: the wiring was flagged "route again"
// straight after "Route All". Made through the store, each group orders the fewest units whose
// panels stand within one raster window, the route wires exactly those, and nothing is flagged.

#include <gtest/gtest.h>

#include "support/CombinedGroup.h"
#include "support/UnitRaster.h"

#include "model/PanelGrid.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

using Mode = test::GroupMode;

struct Member
{
    ProductType product;
    int64_t columns;
    int64_t rows;
    int64_t x;
    int64_t y;
    // Split column and where its second part stands; none: the member stands whole.
    std::optional<int64_t> splitAt = std::nullopt;
    int64_t partX = 0;
    int64_t partY = 0;
};

struct SplitGroup
{
    const char *name;
    Mode mode;
    WiringRoutingMode direction;
    std::vector<Member> members;
    int64_t fewest;
};

void PrintTo(const SplitGroup &group, std::ostream *os)
{
    *os << group.name;
}

QUuid makeGroup(ProjectStore &store, const SplitGroup &group)
{
    const std::vector<QUuid> ids = test::addCombinedGroup(store, group.members, group.mode, group.direction);
    for (size_t i = 0; i < ids.size(); ++i) {
        const Member &m = group.members[i];
        store.updateWall(ids[i], [&](ScreenWall &wall) {
            wall.canvasSplitCol = m.splitAt;
            wall.canvasSplitOffsetX = m.partX;
            wall.canvasSplitOffsetY = m.partY;
            wall.groupCanvasY = m.y;
        });
    }
    return ids.front();
}

class SplitColumnUnitsTest : public ::testing::TestWithParam<SplitGroup>
{
};

TEST_P(SplitColumnUnitsTest, EachUnitStandsWithinItsRasterAndNothingIsFlagged)
{
    const SplitGroup &group = GetParam();
    ProjectStore store;
    const QUuid first = makeGroup(store, group);
    const auto entry = [&] { return test::entryOf(store, first); };
    ASSERT_FALSE(entry().walls.empty());
    EXPECT_EQ(unitPlan(entry().members()).mainUnits, group.fewest);
    const int64_t orderedBefore = store.pooledProcessorCount();

    routeAllScreens(store, group.direction);
    const ProcessorGroupRef routed = entry();
    const GroupMembers members = routed.members();
    ASSERT_TRUE(members.front()->signalWiring);
    EXPECT_EQ(unitPlan(members).mainUnits, group.fewest);
    EXPECT_EQ(store.pooledProcessorCount(), orderedBefore);
    EXPECT_FALSE(signalWiringOverrunsUnits(members));
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));

    const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(members, group.fewest);
    ASSERT_EQ(int64_t(reach.size()), group.fewest);
    for (const auto &[unit, held] : reach) {
        EXPECT_LT(unit, group.fewest);
        EXPECT_TRUE(held.withinRaster(ProcessorType::bromptonM2B))
            << "unit " << unit << " drives panels over " << held.box.width() << " x " << held.box.height() << " px";
    }
}

// An M2B's raster is 1920 x 1080; an RD3.9 panel 128 px square.
INSTANTIATE_TEST_SUITE_P(
    Groups, SplitColumnUnitsTest,
    ::testing::Values(
        // The generated show that found it: the second part 2,384 px down the canvas.
        SplitGroup{"MirroredPartFarBelow", Mode::mirrored, WiringRoutingMode::tlColMajor,
                   {{ProductType::lightkingRD39, 3, 3, 0, 0, 2, 607, 2384}, {ProductType::projector, 15, 6, 384, 0}},
                   2},
        // The second part 3,000 px across; the other member shares the first part's unit.
        SplitGroup{"PlainPartFarRight", Mode::plain, WiringRoutingMode::brRowMajor,
                   {{ProductType::lightkingRD39, 4, 3, 0, 0, 2, 3000, 0}, {ProductType::lightkingRD39, 2, 2, 300, 0}},
                   2},
        // Packed apart the member's parts each take a unit of their own.
        SplitGroup{"PlainPartsApartBelowAndRight", Mode::plain, WiringRoutingMode::blColMajor,
                   {{ProductType::lightkingRD39, 6, 2, 0, 0, 3, 2500, 1500}, {ProductType::lightkingRD39, 2, 2, 5000, 0}},
                   3},
        SplitGroup{"OnePicturePartBelow", Mode::onePicture, WiringRoutingMode::trRowMajor,
                   {{ProductType::lightkingRD39, 4, 2, 0, 0, 1, 0, 1500}, {ProductType::lightkingRD39, 2, 2, 600, 0}},
                   2},
        // A projector beside the member: its second part, 22 columns from x 200 (to 3,016 px),
        // under the first's 10. The route took the part's columns where they stand without it
        // (after the first part's), so from the right the first unit held the whole part, 2,048 px
        // across. Where they stand, the columns of the right 1,920 px fill one unit, the rest the
        // other.
        SplitGroup{"OnePictureOverlappingPartBesideAProjector", Mode::onePicture, WiringRoutingMode::trColMajor,
                   {{ProductType::lightkingRD39, 32, 2, 0, 0, 10, 200, 300}, {ProductType::projector, 4, 4, 4000, 0}},
                   2},
        SplitGroup{"MirroredOverlappingPartBesideAProjector", Mode::mirrored, WiringRoutingMode::brColMajor,
                   {{ProductType::lightkingRD39, 32, 2, 0, 0, 10, 200, 300}, {ProductType::projector, 4, 4, 4000, 0}},
                   2}),
    [](const ::testing::TestParamInfo<SplitGroup> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
