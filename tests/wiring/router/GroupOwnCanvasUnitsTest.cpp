// Groups on canvases of their own layout: a member cut into row sections stacked down the canvas,
// a member in bands of rows, and a manual canvas size set on the first member. The planner once
// placed a sectioned member whole and, under a manual size or beside a banded member, cut units
// only by the canvas as a whole, so one unit took panels reaching further across or down the
// canvas than its raster, and a stored wiring on these canvases was never checked. Made through the store, each group orders the fewest units
// whose panels stand within one raster window where the group picture draws them, the route
// wires exactly those, nothing is flagged after Route All, and a wiring over the raster is.

#include <gtest/gtest.h>

#include "support/CombinedGroup.h"
#include "support/UnitRaster.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/SignalWiringData.h"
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

using test::entryOf;
using Mode = test::GroupMode;

struct Member
{
    ProductType product;
    int64_t columns;
    int64_t rows;
    int64_t x;
    int64_t y;
    // Row sections and the gap between them; 1: the member stands whole.
    int64_t sections = 1;
    int64_t gap = 0;
    // Bands of rows and the gap between them, 1: none. The group's pictures and its canvas size
    // take a banded member whole at its place.
    int64_t bands = 1;
    int64_t bandGap = 0;
};

struct OwnCanvasGroup
{
    const char *name;
    Mode mode;
    WiringRoutingMode direction;
    std::vector<Member> members;
    // The first member's manual canvas size, if any.
    std::optional<int64_t> manualWidth;
    std::optional<int64_t> manualHeight;
    int64_t fewest;
    // Two panels (member index, column, row) no unit may drive together: they stand further
    // apart on the canvas than one raster.
    PanelCoord apartA;
    size_t apartMemberA;
    PanelCoord apartB;
    size_t apartMemberB;
};

void PrintTo(const OwnCanvasGroup &group, std::ostream *os)
{
    *os << group.name;
}

std::vector<QUuid> makeGroup(ProjectStore &store, const OwnCanvasGroup &group)
{
    const std::vector<QUuid> ids = test::addCombinedGroup(store, group.members, group.mode, group.direction, false);
    for (size_t i = 0; i < ids.size(); ++i) {
        const Member &m = group.members[i];
        store.updateWall(ids[i], [&](ScreenWall &wall) {
            wall.canvasSplitRows = m.sections;
            wall.canvasRowSpacingY = m.gap;
            wall.canvasSplitCols = m.bands;
            wall.canvasColSpacingX = m.bandGap;
        });
    }
    store.updateWall(ids.front(), [&](ScreenWall &wall) {
        wall.manualCanvasWidth = group.manualWidth;
        wall.manualCanvasHeight = group.manualHeight;
    });
    return ids;
}

class GroupOwnCanvasUnitsTest : public ::testing::TestWithParam<OwnCanvasGroup>
{
};

TEST_P(GroupOwnCanvasUnitsTest, EachUnitStandsWithinItsRasterAndNothingIsFlagged)
{
    const OwnCanvasGroup &group = GetParam();
    ProjectStore store;
    const std::vector<QUuid> ids = makeGroup(store, group);
    ASSERT_FALSE(entryOf(store, ids.front()).walls.empty());
    EXPECT_EQ(unitPlan(entryOf(store, ids.front()).members()).mainUnits, group.fewest);
    const int64_t orderedBefore = store.pooledProcessorCount();

    routeAllScreens(store, group.direction);
    const ProcessorGroupRef routed = entryOf(store, ids.front());
    const GroupMembers members = routed.members();
    ASSERT_TRUE(members.front()->signalWiring);
    EXPECT_EQ(unitPlan(members).mainUnits, group.fewest);
    EXPECT_EQ(wiredProcessorCount(members), group.fewest);
    EXPECT_EQ(store.pooledProcessorCount(), orderedBefore);
    EXPECT_FALSE(signalWiringOverrunsUnits(members));
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
    // A member's manual size is its canvas in the group, margins and all, yet its margins take no
    // unit: the same group without the window takes the same units on a canvas no larger.
    if (group.manualWidth || group.manualHeight) {
        OwnCanvasGroup unwindowed = group;
        unwindowed.manualWidth.reset();
        unwindowed.manualHeight.reset();
        ProjectStore plain;
        const std::vector<QUuid> plainIDs = makeGroup(plain, unwindowed);
        routeAllScreens(plain, group.direction);
        const ProcessorGroupRef plainGroup = entryOf(plain, plainIDs.front());
        const GroupMembers plainMembers = plainGroup.members();
        EXPECT_EQ(unitPlan(plainMembers).mainUnits, group.fewest);
        EXPECT_GE(canvasWidth(members), canvasWidth(plainMembers));
        EXPECT_GE(canvasHeight(members), canvasHeight(plainMembers));
    }

    const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(members, group.fewest);
    ASSERT_EQ(int64_t(reach.size()), group.fewest);
    for (const auto &[unit, held] : reach) {
        EXPECT_LT(unit, group.fewest);
        EXPECT_TRUE(held.withinRaster(ProcessorType::bromptonM2B))
            << "unit " << unit << " drives panels over " << held.box.width() << " x " << held.box.height() << " px";
    }

    // One port whose two panels stand more than a raster apart: within its pixels and budget,
    // over its raster.
    PanelCoord a = group.apartA;
    a.wallID = ids[group.apartMemberA];
    PanelCoord b = group.apartB;
    b.wallID = ids[group.apartMemberB];
    store.updateWall(ids.front(), [&](ScreenWall &wall) {
        wall.signalWiring = SignalWiringData{{SignalPortAssignment{XDPortID{0, XDSection::a, 1}, {a, b}}}};
    });
    EXPECT_TRUE(signalWiringOverrunsUnits(entryOf(store, ids.front()).members()));
}

// An M2B's raster is 1920 x 1080, 1.3 M pixels, 4 outputs of 420,000 px at 60 Hz and 10 bit
// (without signal redundancy: 4 runs a unit). An RD3.9 panel is 128 px square (16,384 px).
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupOwnCanvasUnitsTest,
    ::testing::Values(
        // 8 x 8 in two sections of 4 columns, 1,024 px tall, 56 px apart: the second section
        // stands from y 1,080. Placed whole the member and its neighbour took one unit (4 runs,
        // 1.1 M px) over 2,104 px down; the sections take a unit each, the neighbour shares the
        // first's (2 + 1 runs, 590,000 px).
        OwnCanvasGroup{"PlainSectionsStackedPastTheRaster",
                       Mode::plain,
                       WiringRoutingMode::tlColMajor,
                       {{ProductType::lightkingRD39, 8, 8, 0, 0, 2, 56}, {ProductType::lightkingRD39, 2, 2, 1100, 0}},
                       std::nullopt,
                       std::nullopt,
                       2,
                       {0, 0, {}},
                       0,
                       {4, 7, {}},
                       0},
        // 6 x 4 in three sections of 2 columns at y 0, 512 and 1,024: one picture of 1,536 px
        // down. The first two sections and the other member fit one raster, the third another.
        OwnCanvasGroup{"OnePictureThreeSections",
                       Mode::onePicture,
                       WiringRoutingMode::brRowMajor,
                       {{ProductType::lightkingRD39, 6, 4, 0, 0, 3, 0}, {ProductType::lightkingRD39, 2, 2, 800, 0}},
                       std::nullopt,
                       std::nullopt,
                       2,
                       {0, 0, {}},
                       0,
                       {5, 3, {}},
                       0},
        // 32 x 2 in two sections of 16 columns, each 2,048 px across, one under the other, beside
        // a projector: the route took the lines screen by screen, not where they stand, so its
        // first unit reached across a whole section and more. Where they stand, 15 columns of
        // both sections (30 lines, 3 runs, 983,000 px) fit one unit, the last column of each
        // another.
        OwnCanvasGroup{"OnePictureSectionsWiderThanTheRasterBesideAProjector",
                       Mode::onePicture,
                       WiringRoutingMode::tlColMajor,
                       {{ProductType::lightkingRD39, 32, 2, 0, 0, 2, 0}, {ProductType::projector, 1, 1, 3000, 0}},
                       std::nullopt,
                       std::nullopt,
                       2,
                       {0, 0, {}},
                       0,
                       {15, 1, {}},
                       0},
        // Two 8 x 3 members side by side, 2,048 px across, under a manual canvas of that width:
        // one unit once drove both (786,000 px, 2 runs); the raster takes two.
        OwnCanvasGroup{"OnePictureManualCanvasWiderThanTheRaster",
                       Mode::onePicture,
                       WiringRoutingMode::tlColMajor,
                       {{ProductType::lightkingRD39, 8, 3, 0, 0}, {ProductType::lightkingRD39, 8, 3, 1024, 0}},
                       2048,
                       600,
                       2,
                       {0, 0, {}},
                       0,
                       {7, 0, {}},
                       1},
        // Mirrored members stacked 1,568 px down under a manual canvas smaller than their layout:
        // two units, and a stored wiring over the raster once went unchecked here.
        OwnCanvasGroup{"MirroredManualCanvasOverStackedMembers",
                       Mode::mirrored,
                       WiringRoutingMode::trColMajor,
                       {{ProductType::lightkingRD39, 4, 6, 0, 0}, {ProductType::lightkingRD39, 4, 6, 0, 800}},
                       1000,
                       1000,
                       2,
                       {0, 0, {}},
                       0,
                       {0, 5, {}},
                       1},
        // Packed apart: together the first member, a 2 x 2 at (1,800, 900), straddles the zones'
        // cuts and takes four. Apart, under its own manual canvas of 4,000 x 2,000, it drives
        // only its 256 x 256 px: one unit. The sectioned 6 x 2, its sections 1,156 px
        // apart, takes a unit per section, where it once took one over both: no section fits a
        // raster with the other or with the first member.
        OwnCanvasGroup{"PlainApartFirstHoldsTheManualCanvas",
                       Mode::plain,
                       WiringRoutingMode::tlColMajor,
                       {{ProductType::lightkingRD39, 2, 2, 1800, 900}, {ProductType::lightkingRD39, 6, 2, 0, 0, 2, 900}},
                       4000,
                       2000,
                       3,
                       {0, 0, {}},
                       1,
                       {3, 1, {}},
                       1},
                // A member of 16 x 2 in two bands of a row, beside a 2 x 2 at x 2,100. The group draws the
        // banded member whole at its place, 2,048 px across: its 3 runs and 590,000 px with the
        // other fit one unit, which once took them all; a raster holds 15 of its columns, so the
        // 16th goes with the other member (1,920 to 2,356 px): 2 units. Apart it would take 5:
        // each band of a row is 2,048 px across (2 units each), the other member 1.
        OwnCanvasGroup{"OnePictureBandedMemberWiderThanTheRaster",
                       Mode::onePicture,
                       WiringRoutingMode::tlColMajor,
                       {{ProductType::lightkingRD39, 16, 2, 0, 0, 1, 0, 2, 100}, {ProductType::lightkingRD39, 2, 2, 2100, 0}},
                       std::nullopt,
                       std::nullopt,
                       2,
                       {0, 0, {}},
                       0,
                       {15, 1, {}},
                       0},
        // An 8 x 10 in two bands of 5 rows, drawn whole: 1,280 px tall. Its top 8 rows (3 runs,
        // 1.05 M px) and the 2 x 2 beside it (1 run) fill one unit, its last 2 rows another: 2
        // (apart: a unit a band and one for the other member, 3). A stored wiring over its
        // whole height was never checked.
        OwnCanvasGroup{"PlainBandedMemberTallerThanTheRaster",
                       Mode::plain,
                       WiringRoutingMode::tlRowMajor,
                       {{ProductType::lightkingRD39, 8, 10, 0, 0, 1, 0, 2, 0}, {ProductType::lightkingRD39, 2, 2, 1100, 0}},
                       std::nullopt,
                       std::nullopt,
                       2,
                       {0, 0, {}},
                       0,
                       {0, 9, {}},
                       0},
        // Packed apart, as in the case above: the first member, straddling the zones' cuts, one unit;
        // the banded 4 x 8, which the group's canvas draws whole (512 x 1,024 px within a 1080p
        // raster, 0.52 M px), one more: 2 (its bands each on a unit of their own would take 3).
        OwnCanvasGroup{"PlainApartBandedMember",
                       Mode::plain,
                       WiringRoutingMode::tlColMajor,
                       {{ProductType::lightkingRD39, 2, 2, 1800, 900}, {ProductType::lightkingRD39, 4, 8, 0, 0, 1, 0, 2, 50}},
                       4000,
                       2000,
                       2,
                       {1, 1, {}},
                       0,
                       {3, 0, {}},
                       1}),
    [](const ::testing::TestParamInfo<OwnCanvasGroup> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
