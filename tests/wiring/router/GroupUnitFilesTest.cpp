// Groups and canvases whose processor units were once counted wrong, opened through the store as
// the crew opens them: a canvas laid out its own way takes the units its panels need, a group
// never more than its members packed apart (a projector member takes none), a mirrored group's
// units stay within their pixels counting every panel they drive, and Route All wires exactly
// the units the pages ordered.

#include <gtest/gtest.h>

#include "support/BuiltGroupShows.h"
#include "support/OpenedReproShow.h"
#include "support/UnitPixels.h"
#include "support/UnitRaster.h"
#include "support/TestSupport.h"

#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorPool.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/RouteUnits.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <map>
#include <optional>
#include <set>

namespace vm {
namespace {

struct UnitShow
{
    const char *file;
    int64_t mainUnits; // units that drive panels, before and after Route All
    // A show built through the store's own operations and saved under `file`, for shows no repro
    // file holds.
    void (*build)(ProjectStore &) = nullptr;
};

class GroupUnitFilesTest : public test::OpenedReproShow<::testing::TestWithParam<UnitShow>>
{
protected:
    // The show's one entry with panels.
    std::optional<ProcessorGroupRef> entry() const
    {
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (!ref.walls.empty() && usesProcessorUnits(*ref.walls.front()))
                return ref;
        }
        return std::nullopt;
    }
};

// Main units of the members each on units of their own, as lone screens with the group's
// settings; a projector takes none.
int64_t unitsApart(GroupMembers members)
{
    int64_t units = 0;
    for (const ScreenWall *member : members) {
        if (!usesProcessorUnits(*member))
            continue;
        const ScreenWall alone = memberAlone(*member, *members.front());
        units += planUnits(alone, alone.wiringRoutingMode)->units;
    }
    return units;
}

TEST_P(GroupUnitFilesTest, OrdersAndWiresTheUnitsThePanelsNeed)
{
    const UnitShow &show = GetParam();
    if (show.build) {
        const QString path = dir.filePath(QString::fromLatin1(show.file));
        ASSERT_TRUE(test::saveBuiltShow(show.build, path));
        ASSERT_TRUE(store.openProject(path));
    } else {
        open(QString::fromLatin1(show.file));
    }
    std::optional<ProcessorGroupRef> ref = entry();
    ASSERT_TRUE(ref);
    const int64_t copies = ref->walls.front()->processorRedundancy ? 2 : 1;
    // The file's own wiring is an earlier version's: the plan the route will realise.
    EXPECT_EQ(routingUnitCount(ref->members()), show.mainUnits);

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    ref = entry();
    ASSERT_TRUE(ref);
    const GroupMembers members = ref->members();
    const ScreenWall &first = *members.front();
    EXPECT_EQ(unitPlan(members).mainUnits, show.mainUnits);
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members)) << "Route All leaves panels on no port";
    EXPECT_FALSE(signalWiringOverrunsUnits(members)) << "Route All's wiring is flagged";
    EXPECT_EQ(wiredProcessorCount(members), show.mainUnits * copies);
    EXPECT_EQ(store.pooledProcessorCount(), show.mainUnits * copies);
    // The Wiring sidebar lists the units the route numbers, the backups after them.
    std::vector<ScreenWall> screens;
    for (const ScreenWall *wall : members)
        screens.push_back(*wall);
    EXPECT_EQ(sidebarUnitCount(screens, &first), show.mainUnits * copies);
    if (members.size() > 1) {
        EXPECT_LE(show.mainUnits, unitsApart(members));
    }

    // Every main unit carries panels, none more pixels than it has.
    const std::map<int64_t, int64_t> pixels = test::pixelsByUnit(members, show.mainUnits);
    EXPECT_EQ(int64_t(pixels.size()), show.mainUnits);
    for (const auto &[unit, driven] : pixels)
        EXPECT_LE(driven, pixelCapacityPerUnit(first.processorType)) << "unit " << unit;
    // And its panels within one raster window, where the pictures place them.
    for (const auto &[unit, reach] : test::reachByUnit(members, show.mainUnits))
        EXPECT_TRUE(reach.withinRaster(first.processorType)) << "unit " << unit << ": " << reach.box.width() << " x " << reach.box.height();

    // Saved and opened again, the wiring stands for the same units.
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    ref = entry();
    ASSERT_TRUE(ref);
    EXPECT_TRUE(unitWiringStands(ref->members()));
    EXPECT_EQ(unitPlan(ref->members()).mainUnits, show.mainUnits);
    EXPECT_EQ(wiredProcessorCount(ref->members()), show.mainUnits * copies);
    EXPECT_EQ(store.pooledProcessorCount(), show.mainUnits * copies);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, GroupUnitFilesTest,
    // RD1.9 12 x 6 (3,072 x 1,536 of 256-px panels) under a 3,840 x 2,160 window on the M2B's
    // 1,920 x 1,080 raster: a unit drives panels, never the window's margins, so 2 x 2 blocks of
    // 6 x 3 panels (1,536 x 768 each) take it. (Units once took the window, margins and all, in
    // parts within the raster: 9.)
    ::testing::Values(UnitShow{"rd19-12x6-M2-manual-canvas-3840x2160-7-ordered-4-wired.ledproject", 4},
                      UnitShow{"plain-group-X4-manual-canvas-3840x3240-5-ordered-2-wired.ledproject", 2},
                      UnitShow{"canvas-y-group-M2-12-units-8-apart.ledproject", 8},
                      UnitShow{"led-plus-projector-S8-8-units-5-do.ledproject", 5},
                      UnitShow{"mirror-carbon5-M2-unit-over-capacity.ledproject", 6},
                      // RD3.9 12 x 5 split at column 6, the second part at (768, 1307): a lone
                      // screen's split column places nothing, so its 1,536 x 640 px take one
                      // unit (it once took one a part, 2).
                      UnitShow{"split-column-rd39-12x5-part-2-low-M2B-1-unit-2-needed.ledproject", 1},
                      // Custom panels of 1035 x 908 (939,780 px, more than an X4 port's 655,360):
                      // two whole panels a unit. 15 x 5 with a half last row, 2 x 4 and 20 x 11,
                      // each on units of its own: 30, 4 and 110 (two columns a unit, a row each).
                      UnitShow{"custom-1035x908-group-X4-60Hz-78-units-144-needed.ledproject", 144},
                      // Custom panels of 1037 x 1200 (1,244,400 px) at 192 Hz and ULL: two a
                      // unit, 80 on 40 units; the ROE Graphite 8 x 7 beside them on 2.
                      UnitShow{"custom-1037x1200-X4-ULL-192Hz-22-units-42-needed.ledproject", 42},
                      // Custom panels of 487 x 3580 (1,743,460 px; an X4 drives 2,621,440): one
                      // a unit. 14 x 4 in three bands of rows side by side under a 4568 x 9308
                      // window, which holds columns 0-9 and rows 0-2: 30 panels, 30 units.
                      UnitShow{"custom-487x3580-X4-window-column-sections-10-units-30-needed.ledproject", 30},
                      // RD2.5 15 x 5 split at column 11 under a manual window, the second part at
                      // (1281, 13561): the window's panels whole, one unit (once a unit a part).
                      UnitShow{"split-manual-window-rd25-15x5-split-11-part2-at-1281-13561-SX40-1-unit-2-needed.ledproject",
                               1},
                      // Graphite 16 x 8 with a corner tile, split at column 7: its 8 rows are
                      // 3,072 px, over the 2,160-px raster: two units, as without the split (once
                      // two units a part, 4).
                      UnitShow{"split-tiles-graphite-16x8-split-7-part2-at-27758-12259-SX40-2-units-4-needed.ledproject",
                               2},
                      // RD3.9 14 x 10 in three row sections, split at column 10: the sections
                      // stacked as without the split, one unit (the split's parts once a unit
                      // each).
                      UnitShow{"split-sections-rd39-14x10-split-10-part2-at-12794-15220-SQ200-1-unit-2-needed.ledproject",
                               1},
                      // ROE Graphite 27 x 10 in two bands of 5 rows side by side on VX4S with
                      // redundancy: 2 chains of up to 5 panels a unit, 135 panels a band, so 14
                      // units a band at least; each band's two 2-row leftovers share a unit.
                      UnitShow{"graphite-27x10-VX4S-two-bands-leftovers-apart-30-where-28.ledproject", 28},
                      // ROE Black Pearl 2 V2 columns 1 + 41 + 36 side by side, 10 rows, driven as
                      // one picture on MCTRL660 Pro with redundancy, row by row: 3 chains of up to
                      // 13 panels a unit. In rows of units of 3 rows, 13 columns of 3 rows a unit
                      // across the seams, 6 units a row, and the last row 78 panels on 2: 20, as
                      // one 78 x 10 screen takes (the members apart take 24).
                      UnitShow{"one-picture-bp2v2-78x10-MCTRL660Pro-24-units-20-do.ledproject", 20},
                      // The same with 37 columns in the last member, 79 in all: in rows of units
                      // of 3 rows 7 units a row (a unit's 13 columns of 3 rows, one column left
                      // over), 24 in all. As one 79 x 10 screen takes them: four bands of 19
                      // columns each cut into units of 2 rows (13 + 6 columns: 3 chains), 5 units
                      // a band, and the last 3 columns on a unit of 6 rows and one of 4: 22.
                      UnitShow{"one-picture-bp2v2-1-41-37x10-MCTRL660Pro-24-units-one-screen-22.ledproject", 22},
                      // ROE Graphite 15 x 3 twice, one over the other, one picture on MCTRL660 Pro:
                      // a unit takes 15 columns of 2 rows (30 panels), so the 15 x 6 of both
                      // takes 3 as one screen of them does, across the members' seam (the file's
                      // 15 x 6 screen left out).
                      UnitShow{"one-picture-stacked-graphite-15x3-twice-MCTRL660Pro-group-alone.ledproject",
                               3},
                      // ROE Graphite 16 x 5 on SX40 under a 2688 x 2304 window: its 14 shown
                      // columns (2688 px) fit one unit's raster; the window's height below the
                      // panels is margin no unit drives. (Once 2, for the window's height.)
                      UnitShow{"window-taller-than-raster-graphite-16x5-2688x2304-SX40-1-unit.ledproject", 1},
                      // ROE Graphite 16 x 4 in two row sections of 8 columns under a 2304 x 1536
                      // window from x 384. The window stands over the sections' stack (1536 x
                      // 3072): it holds the top section from its third column, 6 columns of 4
                      // rows (1152 x 1536) on one unit. (Read over the screen, it once held 12
                      // columns of both sections stacked 3072 px tall on two.)
                      UnitShow{"window-row-sections-graphite-16x4-remap-drops-section-2.ledproject", 1},
                      // Custom 530 x 2544 px panels (1,348,320 px, above a 420,000-px port) 5 x 1
                      // over a 23 x 7 member split at column 8, on VX1000 with both
                      // redundancies: three such panels a unit's 4,650,000 px, never all five.
                      UnitShow{"group-custom-530x2544-beside-split-member-VX1000-unit-at-145-percent.ledproject",
                               35},
                      // 200 members of 4 x 600 custom 64 x 1 px panels side by side, one picture on
                      // Helios: 51,200 px across the 8,192-px raster, 7 units whatever the rows.
                      UnitShow{"one-picture-200-members-custom-64x1px-4x600-Helios-units-16s.ledproject", 7},
                      // Columns of 20 panels of 10,000 px within a 255,000-px port: a chain a
                      // column, 45 in all, one canvas window. With Dual Helios each chain's copy
                      // counts on the ports: 40 chains on a unit's 80 ports, 2 units (and their 2
                      // backups); the members apart take one each, 3.
                      UnitShow{"dual-helios-plain-group-three-15x20.ledproject", 2, &test::dualHeliosPlainGroup},
                      // Each Graphite panel (73,728 px) is above a 42,000-px port: a chain of its
                      // own, two chains a unit with redundancy. Its columns of 4 stand in rows of
                      // units of 2 panels; the custom screen's columns share one chain: 9 chains,
                      // 5 units.
                      UnitShow{"mirrored-custom-beside-graphite-VX4S-250Hz.ledproject", 5,
                               &test::mirroredCustomBesideGraphite}));

// Two groups of two BO2 9 x 8 screens side by side, each 3168 x 1408 px on one SX40, in one
// pool: 288 panels where one raster holds 23 x 12 = 276 whole ones, and 8,921,088 px over a
// raster of 8,847,360 px. The pool takes 2 units before and after Route All, and once saved
// and opened again.
class PoolUnitFilesTest : public test::OpenedReproShow<>
{
protected:
    int64_t pooledUnits() const
    {
        const std::vector<ProcessorPoolRef> pools = store.processorPoolRefs();
        EXPECT_EQ(pools.size(), 1u);
        return pools.empty() ? 0 : processorCount(pools.front());
    }
};

TEST_F(PoolUnitFilesTest, APoolOverflowingOneRasterTakesTheRastersItsPanelsFill)
{
    open(QStringLiteral("pool-two-groups-SX40-1-ordered-2-needed.ledproject"));
    for (const ProcessorGroupRef &ref : store.processorGroupRefs())
        EXPECT_EQ(routingUnitCount(ref.members()), 1);
    EXPECT_EQ(pooledUnits(), 2);
    EXPECT_EQ(store.pooledProcessorCount(), 2);

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    EXPECT_EQ(pooledUnits(), 2);
    EXPECT_EQ(store.pooledProcessorCount(), 2);

    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    EXPECT_EQ(pooledUnits(), 2);
    EXPECT_EQ(store.pooledProcessorCount(), 2);
}

} // namespace
} // namespace vm
