// Screens of the Graphite products under corner and triangle tiles: every cell the signal route
// and the power route hold is a cell the screen's picture draws, with pixels; every cell the
// picture draws in the canvas window is on a port, and every cell it draws is on a circuit.
// Generated shows with few rows (a one-row column under tiles at both ends among them) and a
// file of such a screen, before and after Route All and after save then open.

#include "grid/ScreenGridGeometry.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/GeneratedGroup.h"
#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vm {
namespace {

using Generator = test::SeededGenerator;

// A Graphite or Graphite Half screen under tiles: few rows (one now and then), corner and
// triangle tiles at any corner, half rows and a canvas window now and then.
void tiledPanels(Generator &gen, ScreenWall &wall)
{
    wall.product = gen.chance(80) ? ProductType::graphite : ProductType::graphiteHalf;
    wall.widthPanels = gen.between(1, 36);
    wall.heightRows = gen.chance(40) ? 1 : gen.between(2, 4);
    wall.firstRowHalf = gen.chance(15);
    wall.lastRowHalf = gen.chance(15);
    for (const CornerPosition corner : allCases<CornerPosition>()) {
        if (gen.chance(45))
            wall.cornerTiles.insert(corner);
    }
    for (const TrianglePosition triangle : allCases<TrianglePosition>()) {
        if (gen.chance(20))
            wall.triangleTiles.insert(triangle);
    }
    if (gen.chance(20)) {
        const int64_t width = pixelWidth(wall);
        const int64_t height = pixelHeight(wall);
        wall.manualCanvasWidth = std::max<int64_t>(1, width * gen.between(30, 100) / 100);
        wall.manualCanvasOffsetX = gen.between(0, width - *wall.manualCanvasWidth);
        if (gen.chance(50)) {
            wall.manualCanvasHeight = std::max<int64_t>(1, height * gen.between(30, 100) / 100);
            wall.manualCanvasOffsetY = gen.between(0, height - *wall.manualCanvasHeight);
        }
    }
}

// The signal settings the editor writes; on a Helios, signal redundancy only with "Tile Link"
// or "Switch", processor redundancy only with "Dual Helios".
void signalSettings(Generator &gen, ScreenWall &wall)
{
    wall.processorType = gen.anyCase<ProcessorType>();
    wall.portFormula = gen.anyCase<PortFormula>();
    wall.redundancy = gen.chance(40);
    if (wall.processorType == ProcessorType::megapixelHelios) {
        wall.heliosRedundancyMode = wall.redundancy ? HeliosRedundancyMode::seamlessSwitch
                                                    : (gen.chance(50) ? HeliosRedundancyMode::none
                                                                      : HeliosRedundancyMode::dualHelios);
        wall.processorRedundancy = wall.heliosRedundancyMode == HeliosRedundancyMode::dualHelios;
    } else {
        wall.processorRedundancy = gen.chance(25);
    }
}

void expectRoutesHoldOnlyDrawnCells(const ProjectStore &store)
{
    std::map<QUuid, const ScreenWall *> byID;
    for (const ScreenWall &wall : store.walls())
        byID.emplace(wall.id, &wall);
    const auto drawn = [&](const PanelCoord &panel, const char *route) {
        const auto found = byID.find(panel.wallID);
        ASSERT_NE(found, byID.end());
        const ScreenWall &wall = *found->second;
        SCOPED_TRACE(testing::Message() << route << ", " << wall.name.toStdString() << " " << wall.widthPanels
                                        << " x " << wall.heightRows << ", col " << panel.col << " row " << panel.row);
        ASSERT_TRUE(panel.col >= 0 && panel.col < wall.widthPanels);
        ASSERT_TRUE(panel.row >= 0 && panel.row < displayRowCount(wall, panel.col)) << "a cell the picture lacks";
        EXPECT_GT(ledCell(wall, panel.col, panel.row).height, 0) << "a cell the picture draws without pixels";
    };
    std::set<PanelCoord> routed;
    std::set<PanelCoord> powered;
    for (const ScreenWall &wall : store.walls()) {
        if (wall.signalWiring) {
            for (const SignalPortAssignment &a : wall.signalWiring->assignments) {
                for (const PanelCoord &panel : a.panelChain) {
                    drawn(panel, "signal");
                    routed.insert(panel);
                }
            }
        }
        if (wall.powerWiring) {
            for (const PowerDistro &distro : wall.powerWiring->distros) {
                for (const SocapexOutput &output : distro.socapexOutputs) {
                    for (const True1Circuit &circuit : output.circuits) {
                        for (const PanelCoord &panel : circuit.panelChain) {
                            drawn(panel, "power");
                            powered.insert(panel);
                        }
                    }
                }
            }
        }
    }
    for (const ScreenWall &wall : store.walls()) {
        if (!hasPanels(wall) || isProjector(wall))
            continue;
        SCOPED_TRACE(testing::Message() << wall.name.toStdString() << " " << wall.widthPanels << " x "
                                        << wall.heightRows);
        for (const PanelCoord &panel : routablePanels(wall))
            EXPECT_TRUE(routed.count(panel)) << "col " << panel.col << " row " << panel.row << " on no port";
        for (int64_t c = 0; c < wall.widthPanels; ++c) {
            const std::vector<GridCell> cells = ledColumnCells(wall, c);
            EXPECT_EQ(int64_t(cells.size()), displayRowCount(wall, c));
            for (size_t r = 0; r < cells.size(); ++r) {
                EXPECT_GT(cells[r].height, 0) << "col " << c << " row " << r << " drawn without pixels";
                EXPECT_TRUE(powered.count(PanelCoord{c, int64_t(r), wall.id}))
                    << "col " << c << " row " << r << " on no circuit";
            }
        }
    }
}

TEST(TiledCellRoutes, GeneratedTiledShowsRouteOnlyCellsThePictureDraws)
{
    test::clearSettings();
    int64_t bothEnds = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed * 7727);
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        store.newProject();
        for (int64_t i = 0, entries = gen.between(1, 2); i < entries; ++i) {
            ScreenWall settings;
            signalSettings(gen, settings);
            std::vector<QUuid> ids;
            for (int64_t m = 0, members = gen.chance(60) ? 1 : gen.between(2, 3); m < members; ++m) {
                const QUuid id = store.addWall();
                store.updateWall(id, [&](ScreenWall &wall) {
                    tiledPanels(gen, wall);
                    wall.processorType = settings.processorType;
                    wall.portFormula = settings.portFormula;
                    wall.redundancy = settings.redundancy;
                    wall.processorRedundancy = settings.processorRedundancy;
                    wall.heliosRedundancyMode = settings.heliosRedundancyMode;
                });
                ids.push_back(id);
            }
            if (ids.size() > 1) {
                ASSERT_TRUE(test::combineIntoGroup(store, ids, gen));
            }
        }
        for (const ScreenWall &wall : store.walls()) {
            for (int64_t c = 0; c < wall.widthPanels; ++c)
                bothEnds += wall.heightRows == 1 && hasTopSpecialTile(wall, c) && hasBottomSpecialTile(wall, c);
        }
        routeMissingPowerWiring(store);
        {
            SCOPED_TRACE("the Wiring tab shown");
            expectRoutesHoldOnlyDrawnCells(store);
        }
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());
        {
            SCOPED_TRACE("after Route All");
            expectRoutesHoldOnlyDrawnCells(store);
        }
        if (::testing::Test::HasFailure())
            return;
    }
    // The shows must reach one-row columns under tiles at both ends, or the test proves little.
    EXPECT_GT(bothEnds, 20);
}

using TiledCellRoutesFile = test::OpenedReproShow<>;

// A Graphite 32 × 1 with corner tiles top right and bottom right, mirrored beside a Carbon 3:
// columns 30 and 31 show a half cell and one tile row, and neither route holds a third cell.
TEST_F(TiledCellRoutesFile, OneRowColumnsUnderTilesAtBothEndsRouteNoEmptyCell)
{
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    open(QStringLiteral("graphite-32x1-two-right-corner-tiles-route-two-0px-cells.ledproject"));
    const auto graphite = [this]() -> const ScreenWall & {
        for (const ScreenWall &wall : store.walls()) {
            if (wall.product == ProductType::graphite)
                return wall;
        }
        ADD_FAILURE() << "no Graphite screen";
        return store.walls().front();
    };
    ASSERT_EQ(graphite().widthPanels, 32);
    for (const int64_t c : {30, 31})
        EXPECT_EQ(displayRowCount(graphite(), c), 2) << c;
    EXPECT_EQ(int64_t(displayCells(graphite()).size()), 32 + 2);
    routeMissingPowerWiring(store);
    {
        SCOPED_TRACE("opened");
        expectRoutesHoldOnlyDrawnCells(store);
    }
    routeAllScreens(store, graphite().wiringRoutingMode);
    {
        SCOPED_TRACE("after Route All");
        expectRoutesHoldOnlyDrawnCells(store);
    }
    const QString path = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(path));
    ASSERT_TRUE(store.openProject(path));
    {
        SCOPED_TRACE("saved and opened");
        expectRoutesHoldOnlyDrawnCells(store);
    }
}

} // namespace
} // namespace vm
