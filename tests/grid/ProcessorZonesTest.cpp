#include <gtest/gtest.h>

#include "grid/GridPngExport.h"
#include "grid/GridTestWalls.h"
#include "grid/ProcessorZones.h"
#include "grid/ScreenGridGeometry.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"


#include <functional>
#include <limits>
#include <vector>

using namespace vm;

namespace {

// Black Onyx 3: 144 × 144 pixels; 10 × 4 of them fit one Brompton SX40.
constexpr int64_t kPanel = 144;

ScreenWall onyx(int64_t columns, int64_t rows, const std::function<void(ScreenWall &)> &edit = {})
{
    return test::gridWall(ProductType::blackOnyx, columns, rows, edit);
}

std::vector<int64_t> columnBoundaries(const ProcessorZones &zones)
{
    std::vector<int64_t> list;
    for (int64_t k = 0; k < zones.columnBoundaryCount(); ++k)
        list.push_back(zones.columnBoundary(k));
    return list;
}

// Titles and output labels of row zone `row`, left to right ("-" for no label).
std::vector<QString> titlesOfRow(const ProcessorZones &zones, int64_t row)
{
    std::vector<QString> titles;
    for (int64_t k = 0; k < zones.columnZoneCount(); ++k)
        titles.push_back(zones.title(row, k));
    return titles;
}

std::vector<QString> outputsOfRow(const ProcessorZones &zones, int64_t row)
{
    std::vector<QString> outputs;
    for (int64_t k = 0; k < zones.columnZoneCount(); ++k)
        outputs.push_back(zones.outputLabel(row, k).value_or(QStringLiteral("-")));
    return outputs;
}

// Three custom panels of 4096 px on a canvas set by hand to their width, each wider than a
// Brompton Tessera M2's 1920-px canvas: the canvas needs seven units across the three columns.
ScreenWall wideOnM2()
{
    return test::makeScreen(3, 1).withCustomPanels(4096, 512).with([](ScreenWall &w) {
        w.processorType = ProcessorType::bromptonM2B;
        w.wiringRoutingMode = WiringRoutingMode::blRowMajor;
        w.manualCanvasWidth = 3 * 4096;
    });
}


} // namespace

TEST(ProcessorZones, BoundariesTitlesAndOutputLabels)
{
    ASSERT_EQ(processorsNeeded(onyx(10, 4)), 1);
    const int64_t height = 4 * kPanel;
    struct Case
    {
        const char *name;
        ScreenWall wall;
        std::vector<int64_t> columns;
        std::vector<int64_t> rows;
        // Titles and labels of every row zone, top to bottom.
        std::vector<std::vector<QString>> titles;
        std::vector<std::vector<QString>> outputs;
    };
    const std::vector<Case> cases{
        {"two units, wiring from bottom-right: the boundary mirrors, units count from the right",
         onyx(31, 4),
         {16},
         {},
         {{"SX40 #2", "SX40 #1"}},
         {{"-", "(2304, 0)"}}},
        {"three units from top-left: numbered from the left, as the route takes them",
         onyx(58, 4, [](ScreenWall &w) { w.wiringRoutingMode = WiringRoutingMode::tlColMajor; }),
         {19, 38},
         {},
         {{"SX40 #1", "SX40 #2", "SX40 #3"}},
         {{"-", "(2736, 0)", "(5472, 0)"}}},
        {"three units from bottom-right: 58 − 38 and 58 − 19, sorted",
         onyx(58, 4),
         {20, 39},
         {},
         {{"SX40 #3", "SX40 #2", "SX40 #1"}},
         {{"-", "(2880, 0)", "(5616, 0)"}}},
        {"spare units take no part of the picture", onyx(58, 4, [](ScreenWall &w) { w.extraProcessors = 2; }),
         {20, 39},
         {},
         {{"SX40 #3", "SX40 #2", "SX40 #1"}},
         {{"-", "(2880, 0)", "(5616, 0)"}}},
        {"Helios with backup units names both", onyx(60, 4, [](ScreenWall &w) {
             w.processorType = ProcessorType::megapixelHelios;
             w.processorRedundancy = true;
             w.extraProcessors = 1;
         }),
         {30},
         {},
         {{"Helios #2 & #4", "Helios #1 & #3"}},
         {{"-", "(4320, 0)"}}},
        {"panels wider than a unit's canvas: a unit a column from the left, none idle",
         wideOnM2(),
         {1, 2},
         {},
         {{"M2 #1", "M2 #2", "M2 #3"}},
         {{"-", "(4096, 0)", "(8192, 0)"}}},
        {"canvas sections on 10 columns: every 4 columns, each section labelled",
         onyx(10, 4, [](ScreenWall &w) {
             w.canvasSplitRows = 3;
             w.canvasRowSpacingY = 50;
             w.extraProcessors = 5;
         }),
         {4, 8},
         {},
         {{"Canvas Row 1", "Canvas Row 2", "Canvas Row 3"}},
         {{"out (0, 0)", QStringLiteral("out (0, %1)").arg(height + 50),
           QStringLiteral("out (0, %1)").arg(2 * (height + 50))}}},
        {"more sections than fit keep only the boundaries inside", onyx(3, 4, [](ScreenWall &w) {
             w.canvasSplitRows = 5;
         }),
         {1, 2},
         {},
         {{"Canvas Row 1", "Canvas Row 2", "Canvas Row 3"}},
         {{"out (0, 0)", QStringLiteral("out (0, %1)").arg(height), QStringLiteral("out (0, %1)").arg(2 * height)}}},
        {"two bands on 5 rows: one boundary after 2 rows", onyx(10, 5, [](ScreenWall &w) {
             w.canvasSplitCols = 2;
             w.canvasColSpacingX = 30;
         }),
         {},
         {2 * kPanel},
         {{"Band 1"}, {"Band 2"}},
         {{"out (0, 0)"}, {"out (1470, 0)"}}},
        {"bands and sections together", onyx(10, 5, [](ScreenWall &w) {
             w.canvasSplitCols = 2;
             w.canvasSplitRows = 2;
         }),
         {5},
         {2 * kPanel},
         {{"Band 1", "Band 1"}, {"Band 2", "Band 2"}},
         {{"out (0, 0)", "out (0, 0)"}, {"out (1440, 0)", "out (1440, 0)"}}},
    };
    for (const Case &c : cases) {
        const ProcessorZones zones(c.wall);
        EXPECT_FALSE(zones.isEmpty()) << c.name;
        EXPECT_EQ(columnBoundaries(zones), c.columns) << c.name;
        EXPECT_EQ(zones.rowBoundaries(), c.rows) << c.name;
        ASSERT_EQ(zones.rowZoneCount(), int64_t(c.titles.size())) << c.name;
        for (int64_t j = 0; j < zones.rowZoneCount(); ++j) {
            EXPECT_EQ(titlesOfRow(zones, j), c.titles[size_t(j)]) << c.name << " row " << j;
            EXPECT_EQ(outputsOfRow(zones, j), c.outputs[size_t(j)]) << c.name << " row " << j;
        }
    }
}

TEST(ProcessorZones, BandsOfColumnsEachCutDownOnTheirOwn)
{
    // Graphite 21 x 13 on VX4S, redundant, row by row: bands of 10 columns take a row a unit,
    // the last column 5 rows a unit. The units count band by band from where the route starts,
    // each band's from the top; the narrow band is the one the route reaches last, cut from the
    // side the route starts at.
    struct Case
    {
        WiringRoutingMode mode;
        std::vector<int64_t> columns; // band boundaries, panel columns
        std::vector<int64_t> firstUnits; // the number of each band's top unit, left to right
        std::vector<std::vector<int64_t>> rows; // each band's unit tops, in panel rows
    };
    const std::vector<int64_t> everyRow{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Case cases[] = {
        {WiringRoutingMode::blRowMajor, {10, 20}, {1, 14, 27}, {everyRow, everyRow, {3, 8}}},
        {WiringRoutingMode::trRowMajor, {1, 11}, {27, 14, 1}, {{5, 10}, everyRow, everyRow}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        ScreenWall wall = test::gridWall(ProductType::graphite, 21, 13, [&](ScreenWall &w) {
            w.processorType = ProcessorType::novaVX4S;
            w.redundancy = true;
            w.portFormula = PortFormula::simplest;
            w.frequency = Frequency::hz60;
            w.bitDepth = BitDepth::bit10;
            w.wiringRoutingMode = c.mode;
        });
        const ProcessorZones zones(wall);
        ASSERT_TRUE(zones.standsInColumns());
        EXPECT_FALSE(zones.isEmpty());
        EXPECT_EQ(columnBoundaries(zones), c.columns);
        ASSERT_EQ(zones.bandCount(), 3);
        const int64_t panelHeight = gridPanelHeight(wall);
        for (int64_t band = 0; band < 3; ++band) {
            const std::vector<int64_t> &rows = c.rows[size_t(band)];
            ASSERT_EQ(zones.unitsDown(band), int64_t(rows.size()) + 1) << "band " << band;
            for (int64_t unit = 0; unit < zones.unitsDown(band); ++unit) {
                EXPECT_EQ(zones.title(unit, band), QStringLiteral("VX4S #%1").arg(c.firstUnits[size_t(band)] + unit));
                const int64_t top = unit == 0 ? 0 : rows[size_t(unit - 1)] * panelHeight;
                EXPECT_EQ(zones.zoneTop(unit, band), top);
                EXPECT_EQ(zones.zoneAt(zones.zoneLeft(band), top), std::pair(unit, band));
                EXPECT_EQ(zones.outputLabel(unit, band).value_or(QStringLiteral("-")),
                          band == 0 && unit == 0 ? QStringLiteral("-")
                                                 : QStringLiteral("(%1, %2)").arg(zones.zoneLeft(band)).arg(top));
            }
        }
    }
}

TEST(ProcessorZones, OneUnitWithoutSplitsDrawsNothing)
{
    EXPECT_TRUE(ProcessorZones(onyx(10, 4)).isEmpty());
    // Spare units drive no panels, so they cut no zone.
    EXPECT_TRUE(ProcessorZones(onyx(10, 4, [](ScreenWall &w) { w.extraProcessors = 3; })).isEmpty());
    EXPECT_TRUE(ProcessorZones(onyx(0, 4, [](ScreenWall &w) { w.extraProcessors = 3; })).isEmpty());
    EXPECT_TRUE(ProcessorZones(onyx(10, 4, [](ScreenWall &w) {
                    w.product = ProductType::projector;
                    w.extraProcessors = 3;
                })).isEmpty());
    EXPECT_TRUE(ProcessorZones(onyx(10, 4, [](ScreenWall &w) { w.extraProcessors = -5; })).isEmpty());
}

TEST(ProcessorZones, AbsurdlyManySpareUnitsTakeNoPartOfThePicture)
{
    // Panels wider than a unit's canvas on three columns: the pixels ask for seven units, the
    // columns take three, one a column, each zone with its width.
    const int64_t wide = 4096;
    const ProcessorZones few(wideOnM2());
    EXPECT_EQ(few.columnZonesMeeting(0, 3 * wide), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(few.columnZonesMeeting(wide + 10, wide + 20), (std::vector<int64_t>{1}));
    EXPECT_EQ(few.columnBoundariesWithin(0, 3 * wide), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(few.columnBoundariesWithin(wide - 100, wide + 100), (std::vector<int64_t>{1}));

    // A file asking for absurdly many spare units: they take no part of the picture, which
    // keeps the units the screen needs.
    const ProcessorZones spares(onyx(10, 4, [](ScreenWall &w) {
        w.extraProcessors = std::numeric_limits<int64_t>::max();
        w.processorType = ProcessorType::megapixelHelios;
        w.processorRedundancy = true;
    }));
    EXPECT_TRUE(spares.isEmpty());
}

TEST(ProcessorZones, LineAndFontSizesAreViewPointsTimesTheOverlayFactor)
{
    const ScreenWall wall = onyx(4, 4); // 144-pixel panels
    struct Case
    {
        double scale;
        double overlay;
        double line;
        double title;
        double output;
    };
    // Title clamp(0.143 × panel points, 9.9, 17.6), output clamp(0.099 × panel points, 8.8, 13.2),
    // line 2.75; all times the overlay factor, in units of 1 ÷ scale.
    for (const Case &c : {Case{1, 1, 2.75, 17.6, 13.2}, Case{1, 3, 8.25, 52.8, 39.6},
                          Case{0.5, 1, 5.5, 0.143 * 144, 8.8 / 0.5},
                          Case{0.05, 3, 165, 3 * 9.9 / 0.05, 3 * 8.8 / 0.05}}) {
        EXPECT_DOUBLE_EQ(zoneLineWidth(c.scale, c.overlay), c.line) << c.scale << " " << c.overlay;
        EXPECT_NEAR(zoneTitleFontSize(wall, c.scale, c.overlay), c.title, 1e-9) << c.scale << " " << c.overlay;
        EXPECT_NEAR(zoneOutputFontSize(wall, c.scale, c.overlay), c.output, 1e-9) << c.scale << " " << c.overlay;
    }
}

// A manual window with a left or a top margin (a negative offset) holds the panels past it: each
// zone's corner label names where its unit's file starts on the canvas, the first zones' too,
// as the per-processor files place them.
TEST(ProcessorZones, CornerLabelsPastAWindowsMarginsGiveTheCanvasPosition)
{
    struct Margin
    {
        int64_t left, top;
    };
    for (const Margin margin : {Margin{0, 500}, Margin{300, 0}, Margin{300, 500}}) {
        SCOPED_TRACE("margins " + std::to_string(margin.left) + ", " + std::to_string(margin.top));
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setWalls({onyx(58, 4, [&](ScreenWall &w) {
            w.wiringRoutingMode = WiringRoutingMode::tlColMajor;
            w.manualCanvasWidth = int(58 * kPanel + margin.left);
            w.manualCanvasHeight = int(4 * kPanel + margin.top);
            w.manualCanvasOffsetX = -int(margin.left);
            w.manualCanvasOffsetY = -int(margin.top);
        })});
        routeAllScreens(store, WiringRoutingMode::tlColMajor);
        const ScreenWall &wall = store.walls().front();
        const std::vector<ExportTile> tiles = perProcessorTiles(wall);
        ASSERT_EQ(tiles.size(), 3u);
        EXPECT_EQ(tiles.front().x, margin.left);
        EXPECT_EQ(tiles.front().y, margin.top);
        const ProcessorZones zones(wall);
        for (const ExportTile &tile : tiles) {
            const auto [row, column] =
                zones.zoneAt(tile.x + wall.manualCanvasOffsetX + 1, tile.y + wall.manualCanvasOffsetY + 1);
            EXPECT_EQ(zones.outputLabel(row, column).value_or(QStringLiteral("-")),
                      QStringLiteral("(%1, %2)").arg(tile.x).arg(tile.y))
                << "unit " << tile.number;
        }
    }
}
