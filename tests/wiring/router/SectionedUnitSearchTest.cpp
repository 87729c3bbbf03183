// Row sections stand stacked down the processor's canvas, so a unit may take the tail rows of one
// section and the head rows of the next. A sectioned lone screen orders no more units than a
// search of this test's own over whole-panel cuts of that stacked canvas finds, in the direction
// routed; "Route All" wires exactly those units, every panel on a port, each unit within its
// raster, pixels and ports; the count reads the same routed, saved and opened again; and the
// reason's "no fewer hold them" is said only where no fewer do.

#include <gtest/gtest.h>

#include "support/CombinedGroup.h"
#include "support/GeneratedLoneScreen.h"
#include "support/LoneScreenRuns.h"
#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/UnitPixels.h"
#include "support/RoutedAsPlanned.h"
#include "support/UnitRaster.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "model/plan/CanvasZones.h"
#include "model/plan/UnitPlanner.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::entryOf;
using test::expectRoutedAsPlanned;

// The fewest units of a sectioned screen of whole panels (no window, tiles or half rows) whose
// units each take a run of whole panel rows down the stacked canvas: a section's columns for
// each of its rows taken, the tail of one section and the head of the next in one unit where
// they fit its raster (both axes, the room between sections counted), its pixels and its chains
// (each section's part packed on its own). Cut greedily from the top, each unit as many rows as
// it holds; none where one row of a section is more than a unit holds.
std::optional<int64_t> fewestBySectionRows(const ScreenWall &wall)
{
    const test::LoneScreenRuns lone(wall);
    const int64_t per = (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows;
    const int64_t step = wall.heightRows * lone.pxH + wall.canvasRowSpacingY;
    struct Row
    {
        int64_t section = 0, columns = 0, top = 0;
    };
    std::vector<Row> rows;
    for (int64_t section = 0; section * per < wall.widthPanels; ++section) {
        const int64_t columns = std::min(per, wall.widthPanels - section * per);
        for (int64_t r = 0; r < wall.heightRows; ++r)
            rows.push_back({section, columns, section * step + r * lone.pxH});
    }
    // Whether rows [from, to) fit one unit.
    const auto fits = [&](size_t from, size_t to) {
        std::map<int64_t, std::pair<int64_t, int64_t>> parts; // section: columns, rows
        int64_t widest = 0;
        int64_t panels = 0;
        for (size_t i = from; i < to; ++i) {
            auto &part = parts[rows[i].section];
            part = {rows[i].columns, part.second + 1};
            widest = std::max(widest, rows[i].columns);
            panels += rows[i].columns;
        }
        int64_t runs = 0;
        if (lone.efficient || lone.byColumns) {
            for (const auto &[section, part] : parts)
                runs += lone.runsOf(part.first, part.second);
        } else {
            // Row by row the route's column ranges run on over the unit's columns in order,
            // from one section's part into the next's: row r of each column's rows in the unit
            // is one row line.
            std::vector<int64_t> columns; // rows of each column in the unit
            for (const auto &[section, part] : parts)
                columns.insert(columns.end(), size_t(part.first), part.second);
            std::vector<int64_t> sums;
            const auto close = [&] {
                int64_t load = 0;
                for (const int64_t sum : sums) {
                    if (load > 0 && load + sum > lone.budget) {
                        ++runs;
                        load = 0;
                    }
                    load += sum;
                }
                runs += load > 0 ? 1 : 0;
                sums.clear();
            };
            for (const int64_t rows : columns) {
                bool fitsRange = !sums.empty();
                for (int64_t r = 0; r < rows && fitsRange; ++r)
                    fitsRange = (r < int64_t(sums.size()) ? sums[size_t(r)] : 0) + lone.weight <= lone.budget;
                if (!fitsRange && !sums.empty())
                    close();
                if (int64_t(sums.size()) < rows)
                    sums.resize(size_t(rows), 0);
                for (int64_t r = 0; r < rows; ++r)
                    sums[size_t(r)] += lone.weight;
            }
            close();
        }
        return widest * lone.pxW <= lone.maxW && rows[to - 1].top + lone.pxH - rows[from].top <= lone.maxH
               && panels * lone.weight <= lone.capacity && runs <= lone.chainsPerUnit;
    };
    int64_t units = 0;
    for (size_t at = 0; at < rows.size(); ++units) {
        size_t end = at;
        while (end < rows.size() && fits(at, end + 1))
            ++end;
        if (end == at)
            return std::nullopt;
        at = end;
    }
    return units;
}

// Helios redundancy modes that give no chain a port.
bool withoutPorts(const ScreenWall &wall)
{
    return wall.processorType == ProcessorType::megapixelHelios && wall.redundancy
           && (wall.heliosRedundancyMode == HeliosRedundancyMode::none
               || wall.heliosRedundancyMode == HeliosRedundancyMode::dualHelios);
}

std::string describe(const ScreenWall &wall)
{
    return std::to_string(wall.widthPanels) + "x" + std::to_string(wall.heightRows) + " "
           + shortCode(wall.product).toStdString() + " " + std::to_string(panelPixelWidth(wall)) + "x"
           + std::to_string(panelPixelHeight(wall)) + " on " + shortName(wall.processorType).toStdString() + " in "
           + std::to_string(wall.canvasSplitRows) + " sections, spacing " + std::to_string(wall.canvasRowSpacingY)
           + (wall.portFormula == PortFormula::mostEfficient ? " most efficient" : " simplest")
           + (wall.redundancy ? " redundant" : "") + " direction " + std::to_string(storedValue(wall.wiringRoutingMode))
           + (wall.manualCanvasWidth ? " window " + std::to_string(*wall.manualCanvasWidth) + "x"
                                           + std::to_string(wall.manualCanvasHeight.value_or(0)) + " at "
                                           + std::to_string(wall.manualCanvasOffsetX) + ","
                                           + std::to_string(wall.manualCanvasOffsetY)
                                     : std::string());
}

bool saysNoFewer(const ScreenWall &wall)
{
    return processorWarnings(wall).value_or(QString()).contains(QStringLiteral("no fewer hold them"));
}

// A lone screen in 1 to 9 row sections, room between them now and then, on any processor, in
// `direction`; under a window of whole panels' sizes where asked.
ScreenWall generatedSectioned(test::SeededGenerator &random, WiringRoutingMode direction, bool window)
{
    ScreenWall wall = test::generatedLoneScreen(random);
    wall.processorType = random.anyCase<ProcessorType>();
    if (wall.processorType == ProcessorType::megapixelHelios)
        wall.heliosRedundancyMode = random.anyCase<HeliosRedundancyMode>();
    wall.widthPanels = int(random.between(2, 48));
    wall.heightRows = int(random.between(1, 16));
    wall.canvasSplitRows = int(random.between(1, 9));
    wall.canvasRowSpacingY = random.chance(25) ? int(random.between(0, 400)) : 0;
    wall.wiringRoutingMode = direction;
    if (window) {
        wall.manualCanvasWidth = int(random.between(1, 3) * pixelWidth(wall) / 2);
        wall.manualCanvasHeight = int(random.between(1, 3) * pixelHeight(wall) / 2);
        wall.manualCanvasOffsetX = int(random.between(0, 1) * panelPixelWidth(wall));
        wall.manualCanvasOffsetY = int(random.between(0, 1) * panelPixelHeight(wall));
    }
    return wall;
}

TEST(SectionedUnitSearchTest, GeneratedSectionedScreensTakeNoMoreThanCutsOfTheStackedCanvas)
{
    test::SeededGenerator random(0x5ec7a0);
    QTemporaryDir dir;
    const uint64_t shows = test::showCount(220);
    uint64_t searched = 0;
    for (uint64_t show = 0; show < shows; ++show) {
        ProjectStore store;
        store.newProject();
        const QUuid id = store.walls().front().id;
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        const bool window = random.chance(25);
        store.updateWall(id, [&](ScreenWall &wall) {
            const QUuid own = wall.id;
            wall = generatedSectioned(random, direction, window);
            wall.id = own;
        });
        const ScreenWall made = *store.findWall(id);
        SCOPED_TRACE("show " + std::to_string(show) + ": " + describe(made));
        if (!usesProcessorUnits(made) || withoutPorts(made))
            continue;
        const ScreenWall *const alone[] = {store.findWall(id)};
        const int64_t planned = unitPlan(alone).mainUnits;
        const bool noFewer = saysNoFewer(made);
        const std::optional<int64_t> fewest = window ? std::nullopt : fewestBySectionRows(made);
        if (fewest) {
            ++searched;
            EXPECT_LE(planned, *fewest);
            if (noFewer) {
                EXPECT_LE(planned, *fewest) << "\"no fewer\" where " << *fewest << " hold them";
            }
        }
        if (planned >= 2) {
            EXPECT_TRUE(processorWarnings(made)) << planned << " units without a reason";
        }
        EXPECT_EQ(expectRoutedAsPlanned(store, id, direction), planned);
        test::expectOneReading(store, dir.filePath(QStringLiteral("show-%1.ledproject").arg(show)),
                               show % 8 == 0 ? test::Opened::alsoHere : test::Opened::none);
    }
    // Most screens have a row of a section that one unit holds.
    EXPECT_GT(searched, shows / 3);
}

// Diamond 2.6 17 x 11 on X4 in four sections, Most Efficient: three units each take the tail of
// one section and the head of the next (65 + 65 + 57 panels, four ports of up to 17 each), in
// every direction the Wiring tab routes in, as the same screen in fewer sections takes.
class SectionedFilesTest : public test::OpenedReproShow<>
{
};

TEST_F(SectionedFilesTest, FourRowSectionsOfDiamondTakeThreeX4InEveryDirection)
{
    open(QStringLiteral("x4-dm26-17x11-four-row-sections-most-efficient-4-units-3-do.ledproject"));
    const QUuid id = store.walls().front().id;
    for (const WiringRoutingMode direction : EnumCases<WiringRoutingMode>::values) {
        SCOPED_TRACE("direction " + std::to_string(storedValue(direction)));
        store.updateWall(id, [&](ScreenWall &wall) { wall.wiringRoutingMode = direction; });
        const ScreenWall *const alone[] = {store.findWall(id)};
        EXPECT_EQ(unitPlan(alone).mainUnits, 3);
        EXPECT_FALSE(saysNoFewer(*store.findWall(id)));
        EXPECT_EQ(expectRoutedAsPlanned(store, id, direction), 3);
        // Fewer sections take no fewer.
        for (int sections = 1; sections <= 3; ++sections) {
            ScreenWall fewer = *store.findWall(id);
            fewer.canvasSplitRows = sections;
            fewer.signalWiring.reset();
            const ScreenWall *const own[] = {&fewer};
            EXPECT_EQ(unitPlan(own).mainUnits, 3) << sections << " sections";
        }
    }
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    const ScreenWall *const reopened[] = {&store.walls().front()};
    EXPECT_EQ(unitPlan(reopened).mainUnits, 3);
    EXPECT_EQ(wiredProcessorCount(reopened), 3);
}

// Graphite 2 x 4 in three bands of rows under a window over rows 2-4: the two bands the window
// shows stand side by side within one M2's raster, pixels and ports, as without the window.
TEST_F(SectionedFilesTest, BandsUnderAWindowThatOneUnitDrivesTakeOneM2)
{
    checkOpenedRoutedAndReopened(
        QStringLiteral("m2-graphite-2x4-three-bands-window-384x1152-at-0-384-2-units-1-does.ledproject"),
        [&](const char *state) {
            SCOPED_TRACE(state);
            const ScreenWall &wall = store.walls().front();
            const ScreenWall *const alone[] = {&wall};
            EXPECT_EQ(unitPlan(alone).mainUnits, 1);
            EXPECT_EQ(store.pooledProcessorCount(), 1);
            if (!wall.signalWiring)
                return;
            EXPECT_EQ(wiredProcessorCount(alone), 1);
            EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(alone));
            EXPECT_FALSE(signalWiringOverrunsUnits(alone));
            for (const auto &[unit, held] : test::reachByUnit(alone, 1))
                EXPECT_TRUE(held.withinRaster(wall.processorType)) << "unit " << unit;
        });
}

} // namespace
} // namespace vm
