#include <gtest/gtest.h>

#include "PortsTestSupport.h"

#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringAutoRouter.h"
#include "support/GeneratedGroup.h"
#include "support/SeededGenerator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>

using namespace vm;
using vm::test::assignment;
using vm::test::columnWiring;
using vm::test::customWall;
using vm::test::portsWall;

namespace {

ScreenWall onProcessor(ScreenWall wall, ProcessorType processor, Frequency frequency = Frequency::hz60,
                       BitDepth depth = BitDepth::bit10)
{
    wall.processorType = processor;
    wall.frequency = frequency;
    wall.bitDepth = depth;
    return wall;
}

// A screen as a new one comes: redundancy on, "Simplest", Brompton SX40 at 60 Hz and 10 bit.
ScreenWall makeDefault(int64_t width, int64_t height)
{
    ScreenWall wall;
    wall.widthPanels = width;
    wall.heightRows = height;
    return wall;
}

// The warning text, or "(none)".
std::string warnings(const ScreenWall &wall)
{
    return processorWarnings(wall).value_or(QStringLiteral("(none)")).toStdString();
}

// Bit depths in declaration order: 8, 10, 12, 8 ULL, 10 ULL, 12 ULL.
using PerDepth = std::array<int64_t, 6>;

struct BudgetRow
{
    Frequency frequency;
    PerDepth link;      // Brompton SX40, M2B, S8 and the four Novastar models
    PerDepth helios1;   // Megapixel VR Helios at "1 GbE"
    PerDepth helios25;  // Megapixel VR Helios at "2.5 GbE"
};

const BudgetRow budgetRows[] = {
    {Frequency::hz24,
     {1312500, 1050000, 875000, 656250, 525000, 437500},
     {1275000, 1275000, 1062500, 1275000, 1275000, 1062500},
     {3187500, 3187500, 2656250, 3187500, 3187500, 2656250}},
    {Frequency::hz60,
     {525000, 420000, 350000, 262500, 210000, 175000},
     {510000, 510000, 425000, 510000, 510000, 425000},
     {1275000, 1275000, 1062500, 1275000, 1275000, 1062500}},
    // 72 and 100 Hz have no Helios table entry: 306,000,000 / (Hz × bits).
    {Frequency::hz72,
     {437500, 350000, 291666, 218750, 175000, 145833},
     {531250, 425000, 354166, 531250, 425000, 354166},
     {1328125, 1062500, 885415, 1328125, 1062500, 885415}},
    {Frequency::hz100,
     {315000, 252000, 210000, 157500, 126000, 105000},
     {382500, 306000, 255000, 382500, 306000, 255000},
     {956250, 765000, 637500, 956250, 765000, 637500}},
    {Frequency::hz240,
     {131250, 105000, 87500, 65625, 52500, 43750},
     {100000, 100000, 90000, 100000, 100000, 90000},
     {250000, 250000, 225000, 250000, 250000, 225000}},
    {Frequency::hz250,
     {126000, 100800, 84000, 63000, 50400, 42000},
     {153000, 122400, 102000, 153000, 122400, 102000},
     {382500, 306000, 255000, 382500, 306000, 255000}},
};

} // namespace

TEST(ScreenPorts, PortBudgetsOverEveryProcessorFrameRateAndBitDepth)
{
    const ProcessorType linkFamily[] = {ProcessorType::bromptonSX40,   ProcessorType::bromptonM2B,
                                        ProcessorType::bromptonS8,     ProcessorType::novaMCTRL4K,
                                        ProcessorType::novaVX1000,     ProcessorType::novaVX4S,
                                        ProcessorType::novaMCTRL660Pro};
    const ProcessorType colorlights[] = {ProcessorType::colorlightX4, ProcessorType::colorlightX16,
                                         ProcessorType::colorlightX20, ProcessorType::colorlightX26,
                                         ProcessorType::colorlightX40};
    for (const BudgetRow &row : budgetRows) {
        for (std::size_t d = 0; d < allCases<BitDepth>().size(); ++d) {
            const BitDepth depth = allCases<BitDepth>()[d];
            SCOPED_TRACE((storedText(row.frequency) + QStringLiteral(" / ") + storedText(depth)).toStdString());
            for (ProcessorType processor : linkFamily)
                EXPECT_EQ(pixelsPerPort(onProcessor(portsWall(1, 1), processor, row.frequency, depth)), row.link[d])
                    << storedText(processor).toStdString();
            for (ProcessorType processor : colorlights)
                EXPECT_EQ(pixelsPerPort(onProcessor(portsWall(1, 1), processor, row.frequency, depth)), 655360);
            EXPECT_EQ(pixelsPerPort(onProcessor(portsWall(1, 1), ProcessorType::bromptonSQ200, row.frequency, depth)),
                      5250000);

            // Routing by hand keeps one link's budget on every processor.
            for (ProcessorType processor : allCases<ProcessorType>())
                EXPECT_EQ(canvasPortPixelLimit(onProcessor(portsWall(1, 1), processor, row.frequency, depth)),
                          row.link[d])
                    << storedText(processor).toStdString();

            ScreenWall helios = onProcessor(portsWall(1, 1), ProcessorType::megapixelHelios, row.frequency, depth);
            helios.heliosSwitchMode = HeliosSwitchMode::oneGbE;
            EXPECT_EQ(pixelsPerPort(helios), row.helios1[d]);
            helios.heliosSwitchMode = HeliosSwitchMode::twoPointFiveGbE;
            EXPECT_EQ(pixelsPerPort(helios), row.helios25[d]);
        }
    }
}

TEST(ScreenPorts, PixelsPerPortFiguresFromTheText)
{
    struct Row
    {
        ProcessorType processor;
        Frequency frequency;
        BitDepth depth;
        HeliosSwitchMode switchMode;
        int64_t expected;
    };
    const Row rows[] = {
        {ProcessorType::bromptonSX40, Frequency::hz60, BitDepth::bit10, HeliosSwitchMode::twoPointFiveGbE, 420000},
        {ProcessorType::bromptonSX40, Frequency::hz60, BitDepth::bit8ULL, HeliosSwitchMode::twoPointFiveGbE, 262500},
        {ProcessorType::bromptonSX40, Frequency::hz24, BitDepth::bit8, HeliosSwitchMode::twoPointFiveGbE, 1312500},
        {ProcessorType::bromptonSX40, Frequency::hz250, BitDepth::bit12, HeliosSwitchMode::twoPointFiveGbE, 84000},
        {ProcessorType::bromptonSQ200, Frequency::hz60, BitDepth::bit12ULL, HeliosSwitchMode::oneGbE, 5250000},
        {ProcessorType::colorlightX16, Frequency::hz24, BitDepth::bit8ULL, HeliosSwitchMode::oneGbE, 655360},
        {ProcessorType::megapixelHelios, Frequency::hz60, BitDepth::bit10, HeliosSwitchMode::twoPointFiveGbE, 1275000},
        {ProcessorType::megapixelHelios, Frequency::hz60, BitDepth::bit10, HeliosSwitchMode::oneGbE, 510000},
        {ProcessorType::megapixelHelios, Frequency::hz60, BitDepth::bit8, HeliosSwitchMode::oneGbE, 510000},
        {ProcessorType::megapixelHelios, Frequency::hz100, BitDepth::bit10, HeliosSwitchMode::oneGbE, 306000},
        {ProcessorType::megapixelHelios, Frequency::hz100, BitDepth::bit10, HeliosSwitchMode::twoPointFiveGbE, 765000},
        {ProcessorType::megapixelHelios, Frequency::hz72, BitDepth::bit12, HeliosSwitchMode::twoPointFiveGbE, 885415},
    };
    for (const Row &row : rows) {
        ScreenWall wall = onProcessor(portsWall(1, 1), row.processor, row.frequency, row.depth);
        wall.heliosSwitchMode = row.switchMode;
        EXPECT_EQ(pixelsPerPort(wall), row.expected) << storedText(row.processor).toStdString();
    }
}

TEST(ScreenPorts, PanelsPerPortStepsByHalfPanelsOnlyForGraphite)
{
    EXPECT_DOUBLE_EQ(panelsPerPort(portsWall(10, 5)), 5.5);
    EXPECT_DOUBLE_EQ(panelsPerPort(customWall(10, 5, 192, 384)), 5.0);
    // Helios at 60 Hz, 1 GbE: 510,000 / 73,728 = 6.9 → 6.5 Graphite panels.
    ScreenWall helios = onProcessor(portsWall(10, 5), ProcessorType::megapixelHelios);
    helios.heliosSwitchMode = HeliosSwitchMode::oneGbE;
    EXPECT_DOUBLE_EQ(panelsPerPort(helios), 6.5);
    // A custom panel without pixels fits no whole panel rather than infinitely many.
    EXPECT_DOUBLE_EQ(panelsPerPort(customWall(1, 1, 0, 0)), 0.0);
}

TEST(ScreenPorts, PortsNeededByFormulaAndRedundancy)
{
    struct Row
    {
        const char *what;
        ScreenWall wall;
        std::optional<double> expected;
    };
    ScreenWall efficient = portsWall(10, 5);
    efficient.portFormula = PortFormula::mostEfficient;
    efficient.redundancy = true;
    ScreenWall simplest = portsWall(10, 5);
    simplest.redundancy = true;
    ScreenWall tiny = portsWall(1, 1);
    tiny.redundancy = true;
    ScreenWall tinyEfficient = tiny;
    tinyEfficient.portFormula = PortFormula::mostEfficient;
    ScreenWall projector = portsWall(3, 2, ProductType::projector);
    ScreenWall emptyWide = portsWall(10, 0);
    // Half rows: "Most Efficient" cuts whole panels, a half panel weighing as much as a full one.
    ScreenWall halfRows = portsWall(10, 5);
    halfRows.portFormula = PortFormula::mostEfficient;
    halfRows.firstRowHalf = true;
    halfRows.lastRowHalf = true;
    // A canvas window of two columns counts only those columns.
    ScreenWall windowed = portsWall(10, 5);
    windowed.manualCanvasWidth = 384;
    // A Colorlight screen whose column alone exceeds the port: the column is cut into pieces.
    ScreenWall tallColumns = onProcessor(portsWall(4, 10), ProcessorType::colorlightX16);

    const Row rows[] = {
        {"10 x 5 Graphite, Most Efficient, redundancy: 50 panels, 5 to a port, doubled", efficient, 20.0},
        {"10 x 5 Graphite, Simplest, redundancy: one column per port, doubled", simplest, 20.0},
        {"one panel with redundancy is never below 2", tiny, 2.0},
        {"one panel, Most Efficient, with redundancy", tinyEfficient, 2.0},
        {"a projector screen has no ports", projector, std::nullopt},
        {"an empty screen has no ports", emptyWide, std::nullopt},
        {"half rows: 50 panels, 5 to a port", halfRows, 10.0},
        {"canvas window of two columns", windowed, 2.0},
        {"Colorlight column of 737,280 px > 655,360 in pieces of 8 and 2 panels", tallColumns, 8.0},
    };
    for (const Row &row : rows)
        EXPECT_EQ(portsNeeded(row.wall), row.expected) << row.what;
}

TEST(ScreenPorts, PortsAndUnitsAreThoseOfTheRoutingDirectionsPacking)
{
    struct Row
    {
        const char *what;
        ScreenWall wall;
        double ports;
        int64_t units;
    };
    // At the defaults (redundancy, "Simplest", Brompton SX40 at 420,000 px a port).
    ScreenWall graphite21 = makeDefault(21, 6);
    ScreenWall graphite20 = makeDefault(20, 10);
    // 25 columns of six 32,000 px panels at 120 Hz (210,000 px a port), no redundancy.
    ScreenWall columns = customWall(25, 6, 160, 200);
    columns.frequency = Frequency::hz120;
    ScreenWall rows = columns;
    rows.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    ScreenWall tiles = portsWall(8, 5);
    tiles.cornerTiles = {CornerPosition::tl};
    tiles.firstRowHalf = true;

    const Row table[] = {
        // 2304 px tall: a row of units over five panel rows (columns of 368,640 px, one a port:
        // 21 chains, two units of 20 at most) and one over the last row (five columns a port).
        {"21 x 6: rows of units, 26 chains, 52 ports", graphite21, 52.0, 3},
        {"20 x 10: columns of 737,280 px cut into two, 80 ports", graphite20, 80.0, 2},
        {"columns of 192,000 px take a port each", columns, 25.0, 1},
        // Ranges of six columns six rows high would number in blocks of six, which leave 24
        // ports a unit: 25 chains on two units. Two bands of three rows stacked on one unit take
        // 26 chains in blocks of three, which leave 36.
        {"row by row: two bands of three rows on one unit", rows, 26.0, 1},
        {"a half first row (and the tile's half cells) lighten every column: 331,776 px, one a port", tiles, 8.0, 1},
    };
    for (const Row &row : table) {
        EXPECT_EQ(portsNeeded(row.wall), row.ports) << row.what;
        EXPECT_EQ(processorsNeeded(row.wall), row.units) << row.what;
    }
}

TEST(ScreenPorts, HeliosPortsCountColumnsOrSplitTallColumns)
{
    // 1 GbE at 60 Hz, 10 bit: 510,000 px per port; Graphite panels of 73,728 px.
    ScreenWall helios = onProcessor(portsWall(10, 5), ProcessorType::megapixelHelios);
    helios.heliosSwitchMode = HeliosSwitchMode::oneGbE;
    helios.redundancy = false;
    // Column of 5 panels (368,640) fits: one column per port.
    EXPECT_EQ(portsNeeded(helios), 10.0);
    // Column of 10 panels (737,280) does not: k = (510,000 / 73,728) / 2 = 3 panels per port.
    helios.heightRows = 10;
    EXPECT_EQ(portsNeeded(helios), 10.0 * 4);
    // Two short columns share a port at 2.5 GbE (1,275,000 / 147,456 = 8 columns per port).
    ScreenWall wide = onProcessor(portsWall(20, 2), ProcessorType::megapixelHelios);
    wide.redundancy = false;
    EXPECT_EQ(portsNeeded(wide), 3.0);
    // Signal redundancy doubles for the backup ports, a Helios backup processor again for
    // the copies of them all, as its wiring then counts.
    wide.redundancy = true;
    wide.processorRedundancy = true;
    EXPECT_EQ(portsNeeded(wide), 12.0);
    wide.redundancy = false;
    EXPECT_EQ(portsNeeded(wide), 6.0);
    // Only the Helios doubles for processor redundancy.
    ScreenWall sx40 = portsWall(20, 2);
    sx40.processorRedundancy = true;
    EXPECT_EQ(portsNeeded(sx40), 10.0); // 147,456 px per column → 2 columns per port
}

// Distribution units are the sections (XD boxes, switches) the route's port lists will reach, unit
// by unit: an SX40 spreads a unit's chains evenly over A and B up to 20, A to C up to 30, and
// with redundancy puts up to 10 on A (backups on B), more on A and C.
TEST(ScreenPorts, DistributionUnitsAreTheSectionsTheRouteReaches)
{
    const auto with = [](ScreenWall wall, auto change) {
        change(wall);
        return wall;
    };
    const ScreenWall efficient = with(portsWall(10, 5), [](ScreenWall &w) {
        w.portFormula = PortFormula::mostEfficient;
        w.redundancy = true;
    });
    const ScreenWall helios = onProcessor(portsWall(40, 5), ProcessorType::megapixelHelios);
    struct Case
    {
        const char *what;
        ScreenWall wall;
        std::optional<int64_t> boxes;
    } const cases[] = {
        // One 368,640 px column per port: 45 ports on 2 units of 22 and 23, A to C on each.
        {"45 ports", portsWall(45, 5), 6},
        {"20 ports with redundancy", efficient, 2},
        {"one port", portsWall(1, 5), 1},
        {"two ports on A and B", portsWall(2, 5), 2},
        {"two ports with processor redundancy", with(portsWall(2, 5), [](ScreenWall &w) { w.processorRedundancy = true; }), 4},
        // 5280 px wide: two units by canvas, 15 ports on A and B of each.
        {"30 x 8 Black Onyx 2", portsWall(30, 8, ProductType::roeBO2), 4},
        {"11 to 20 ports on a Helios: two switches", helios, 2},
        {"X40", onProcessor(portsWall(45, 5), ProcessorType::colorlightX40), std::nullopt},
        {"MCTRL4K", onProcessor(portsWall(45, 5), ProcessorType::novaMCTRL4K), std::nullopt},
        {"projector", portsWall(3, 2, ProductType::projector), std::nullopt},
        {"no columns", portsWall(0, 5), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(distributionBoxCount(c.wall), c.boxes) << c.what;
    ASSERT_EQ(portsNeeded(cases[0].wall), 45.0);
    ASSERT_EQ(portsNeeded(efficient), 20.0);
    ASSERT_EQ(processorsNeeded(cases[5].wall), 2);
    ASSERT_GT(portsNeeded(helios), 10.0);
    ASSERT_LE(portsNeeded(helios), 20.0);
}

TEST(ScreenPorts, ProcessorZonesOfAWideTallScreen)
{
    const ScreenWall wall = portsWall(30, 10);
    EXPECT_EQ(processorsForWidth(wall), 2);      // 5760 px over 4096
    EXPECT_EQ(verticalProcessorZones(wall), 2);  // 15 columns a unit: 8 rows by capacity, 5 by height
    EXPECT_EQ(processorsForWidth(portsWall(0, 10)), std::nullopt);
    EXPECT_EQ(verticalProcessorZones(portsWall(30, 0)), std::nullopt);
    EXPECT_EQ(processorsForWidth(portsWall(1, 1)), 1);
    EXPECT_EQ(verticalProcessorZones(portsWall(1, 1)), 1);
    // Panels taller than the raster: no row fits by height, so one row per zone.
    EXPECT_EQ(verticalProcessorZones(onProcessor(customWall(2, 3, 100, 1200), ProcessorType::bromptonM2B)), 3);
}

TEST(ScreenPorts, CanvasSizeByOverrideSplitsAndProduct)
{
    struct Row
    {
        const char *what;
        ScreenWall wall;
        int64_t width;
        int64_t height;
    };
    ScreenWall manual = portsWall(10, 5);
    manual.manualCanvasWidth = 1000;
    manual.manualCanvasHeight = 700;
    ScreenWall rows3 = portsWall(10, 5);
    rows3.canvasSplitRows = 3;
    rows3.canvasRowSpacingY = 40;
    ScreenWall rows1 = portsWall(10, 5);
    rows1.canvasSplitRows = 1;
    ScreenWall rows0 = portsWall(10, 5);
    rows0.canvasSplitRows = 0;
    ScreenWall cols2 = portsWall(10, 5);
    cols2.canvasSplitCols = 2;
    cols2.canvasColSpacingX = 100;
    ScreenWall cols2Half = cols2;
    // The last band holds the half row at its own height: the canvas is as tall as the parts
    // laid on it, with no empty strip of a whole row under them (it once read 3 whole rows).
    cols2Half.lastRowHalf = true;
    ScreenWall narrowRows = portsWall(2, 5);
    narrowRows.canvasSplitRows = 3; // 2 ÷ 3 = 0 columns, raised to 1: two sections hold them
    ScreenWall emptySplit = portsWall(0, 5);
    emptySplit.canvasSplitRows = 2;

    const Row rows[] = {
        {"manual size", manual, 1000, 700},
        // Counts that do not divide the screen leave no panel out: sections of the columns over
        // the count rounded up, the last band taking the rows left over.
        {"three row sections: 10 / 3 rounded up = 4 panels wide, 3 heights and 2 gaps tall", rows3, 4 * 192,
         3 * 1920 + 2 * 40},
        {"canvasSplitRows 1 is no split", rows1, 1920, 1920},
        {"canvasSplitRows 0 is no split", rows0, 1920, 1920},
        {"two column bands side by side: 2 and 3 rows", cols2, 2 * 1920 + 100, 3 * 384},
        {"the last band's half row is half as tall", cols2Half, 2 * 1920 + 100, 2 * 384 + 192},
        {"row sections at least one panel wide, the third holding none", narrowRows, 192, 2 * 1920},
        {"empty screen", portsWall(0, 5), 0, 1920},
        {"a row split comes before the empty rule", emptySplit, 192, 2 * 1920},
        {"projectors without a spec: blends taken off", portsWall(3, 2, ProductType::projector), 4560, 1560},
        {"plain screen", portsWall(7, 3), 7 * 192, 3 * 384},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(canvasWidth(row.wall), row.width) << row.what;
        EXPECT_EQ(canvasHeight(row.wall), row.height) << row.what;
    }
}

TEST(ScreenPorts, ProcessorsNeededTakesTheLargestLimit)
{
    struct Row
    {
        const char *what;
        ScreenWall wall;
        std::optional<int64_t> expected;
    };
    // 25 columns of 307,200 px with redundancy: 50 ports, while pixels and raster fit one unit.
    ScreenWall manyPorts = customWall(25, 5, 160, 384);
    manyPorts.redundancy = true;
    ScreenWall extrasAndBackups = portsWall(1, 1);
    extrasAndBackups.extraProcessors = 3;
    extrasAndBackups.processorRedundancy = true;
    ScreenWall tallCanvas = portsWall(2, 2);
    tallCanvas.manualCanvasHeight = 5000; // 3 rasters of 2160, the panels 768 px
    const Row rows[] = {
        {"empty screen", portsWall(0, 3), std::nullopt},
        {"one panel", portsWall(1, 1), 1},
        {"50 ports over 40", manyPorts, 2},
        // 5760 × 3840 px: two units across and two down, though the pixels fit three.
        {"raster across and down: 300 Graphite panels", portsWall(30, 10), 4},
        // A manual canvas three rasters tall over panels 768 px tall: a unit drives panels,
        // never the canvas's margins. (Once 2, the canvas counted margins and all.)
        {"canvas height beyond the panels", tallCanvas, 1},
        {"extras and processor redundancy do not enter", extrasAndBackups, 1},
        // Projectors take no LED processor, whatever processor the screen's fields name.
        {"projectors need no processor unit", portsWall(3, 2, ProductType::projector), std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(processorsNeeded(row.wall), row.expected) << row.what;
}

TEST(ScreenPorts, WarningsListEveryExceededLimitInOrder)
{
    ScreenWall everything = portsWall(30, 10);
    everything.redundancy = true; // 30 columns of 737,280 px, each in two pieces: 120 ports
    EXPECT_EQ(warnings(everything),
              std::string("120 ports > 40 port limit · total pixels exceed SX40 budget · "
                             "5760px wide > 4096px raster limit · 3840px tall > 2160px raster limit"));

    EXPECT_EQ(warnings(portsWall(22, 1)), "4224px wide > 4096px raster limit");

    ScreenWall m2 = onProcessor(portsWall(6, 3), ProcessorType::bromptonM2B);
    // 6 x 3 Graphite on a Tessera M2B: 1,327,104 px > 1,300,000, 1152 px tall > 1080. Two rows
    // of units: the top two panel rows three ports, the last row two.
    EXPECT_EQ(warnings(m2),
              std::string("5 ports > 4 port limit · total pixels exceed M2 budget · "
                             "1152px tall > 1080px raster limit"));

    // Units needed by the canvas alone, no limit of the pixel size exceeded: the canvas says why.
    // Canvas that holds no panel (a window's margins, an empty section) takes no unit: those
    // take one and say nothing. (They once took two for the canvas.)
    struct CanvasRow
    {
        const char *what;
        ScreenWall wall;
        int64_t units;
        const char *warning;
    };
    ScreenWall sections = portsWall(2, 2);
    sections.canvasSplitRows = 3;
    // 16 x 5 Graphite (3072 x 1920 px) under a 2688 x 2304 window: the canvas is taller than
    // the 2160-px raster, the 14 columns it shows (2688 x 1920) are not.
    ScreenWall window = portsWall(16, 5);
    window.manualCanvasWidth = 2688;
    window.manualCanvasHeight = 2304;
    ScreenWall wideWindow = portsWall(16, 5);
    wideWindow.manualCanvasWidth = 5000;
    // 16 x 4 Graphite in two row sections of 8 columns, 3072 px stacked, inside a 2304 x 3200
    // window over the stack: the stacked panels take two units, the window's margins none. (A
    // 2304 x 1536 window from x 384 was read over the screen here; it stands over the stack,
    // where it holds six columns of the top section on one unit.)
    ScreenWall windowedSections = portsWall(16, 4);
    windowedSections.canvasSplitRows = 2;
    windowedSections.manualCanvasWidth = 2304;
    windowedSections.manualCanvasHeight = 3200;
    // The same 400 px apart under a window holding both: the room between the sections holds no
    // panel.
    ScreenWall spacedSections = windowedSections;
    spacedSections.canvasRowSpacingY = 400;
    spacedSections.manualCanvasHeight = 3600;
    // 16 x 4 Graphite in three row sections of 6 columns under a 2304 x 3072 window from 0, 0 over
    // the stack: it holds the first two (1152 x 1536 each); the third, none of its panels shown,
    // takes no canvas.
    ScreenWall oneSectionLeftOut = portsWall(16, 4);
    oneSectionLeftOut.canvasSplitRows = 3;
    oneSectionLeftOut.manualCanvasWidth = 2304;
    oneSectionLeftOut.manualCanvasHeight = 3072;
    // 12 x 4 Graphite in two bands of rows 1,000 px apart: two bands of 2,304 x 768 side by
    // side, 4,608 px of panels across a 5,608-px canvas; the room between them holds none.
    ScreenWall bandsApart = portsWall(12, 4);
    bandsApart.canvasSplitCols = 2;
    bandsApart.canvasColSpacingX = 1000;
    // 25 x 5 panels of 160 x 384 px with redundancy (4,000 x 1,920 px, 50 ports) under a
    // 5,000-px window: the ports give the two units; the window's margins take none, nor add a
    // port to what the same panels take without it.
    ScreenWall portsAlone = customWall(25, 5, 160, 384);
    portsAlone.redundancy = true;
    ScreenWall windowOverPorts = portsAlone;
    windowOverPorts.manualCanvasWidth = 5000;
    // 12 x 2 RD1.9 (3,072 px wide) in two row sections of six columns: 1,536 x 1,024 px stacked,
    // within an M2B's 1,920 x 1,080; 1,572,864 px over its 1,300,000.
    ScreenWall narrowSections = portsWall(12, 2, ProductType::lightkingRD19);
    narrowSections.processorType = ProcessorType::bromptonM2B;
    narrowSections.canvasSplitRows = 2;
    const CanvasRow canvasRows[] = {
        {"three sections 2,304 px tall, the third empty", sections, 1, "(none)"},
        {"a window taller than the raster", window, 1, "(none)"},
        {"a window wider than the raster", wideWindow, 1, "(none)"},
        {"row sections under a window", windowedSections, 2, "row sections 3072px tall > 2160px raster limit"},
        {"row sections apart under a window", spacedSections, 2, "row sections 3072px tall > 2160px raster limit"},
        {"bands of rows apart", bandsApart, 2, "bands of rows 4608px wide > 4096px raster limit"},
        {"a window leaving a row section empty", oneSectionLeftOut, 2, "row sections 3072px tall > 2160px raster limit"},
        {"a window wider than the raster over panels the ports part", windowOverPorts, 2, "44 ports > 40 port limit"},
        {"the same panels without the window", portsAlone, 2, "44 ports > 40 port limit"},
        {"row sections each within the raster's width", narrowSections, 2, "total pixels exceed M2 budget"},
    };
    for (const CanvasRow &row : canvasRows) {
        EXPECT_EQ(processorsNeeded(row.wall), row.units) << row.what;
        EXPECT_EQ(warnings(row.wall), row.warning) << row.what;
    }

    // One unit is enough through a narrow manual canvas: no warning although the pixels are too wide.
    ScreenWall narrowCanvas = portsWall(22, 1);
    narrowCanvas.manualCanvasWidth = 1920;
    narrowCanvas.manualCanvasOffsetX = 0;
    ASSERT_EQ(processorsNeeded(narrowCanvas), 1);
    EXPECT_EQ(warnings(narrowCanvas), "(none)");
    EXPECT_EQ(warnings(portsWall(0, 1)), "(none)");

    // Columns of 11 panels of 131,072 px would be cut in pieces of 5, 5 and 1, one more than a
    // Colorlight X4 with redundancy carries: bands of ten rows take two pieces a column, and the
    // last row one chain, so no column is left over.
    ScreenWall column = onProcessor(customWall(2, 11, 512, 256), ProcessorType::colorlightX4);
    column.redundancy = true;
    EXPECT_EQ(warnings(column), std::string("10 ports > 4 port limit · total pixels exceed X4 budget"));
    // Without redundancy the four ports carry the three pieces.
    column.redundancy = false;
    EXPECT_EQ(columnPortWarning(column), std::nullopt);

    // A custom panel of 2048 x 2048 px on a Colorlight X4 of 2,621,440 px: a unit a panel, and
    // no count of units keeps that panel's unit within its pixels. Said even with one unit.
    ScreenWall onePanel = onProcessor(customWall(1, 1, 2048, 2048), ProcessorType::colorlightX4);
    ASSERT_EQ(processorsNeeded(onePanel), 1);
    EXPECT_EQ(warnings(onePanel), "a panel has 4194304 px, a processor drives 2621440");
    // Two of them take a unit each: their pixels summed (4 units' worth) count none, the count is
    // named. (It once read "total pixels exceed X4 budget", which gave 4.)
    ScreenWall twoPanels = onProcessor(customWall(2, 1, 2048, 2048), ProcessorType::colorlightX4);
    ASSERT_EQ(processorsNeeded(twoPanels), 2);
    EXPECT_EQ(warnings(twoPanels),
              std::string("a panel has 4194304 px, a processor drives 2621440 · whole panels as the route chains them "
                          "take 2 units: no fewer hold them within 16384 × 8192px and 4 ports each"));
    // 1035 x 908 px is more than a port carries but within a unit: nothing to say of the panel.
    EXPECT_EQ(panelPixelWarning(onProcessor(customWall(1, 1, 1035, 908), ProcessorType::colorlightX4)), std::nullopt);
}

// A lone screen's split column places nothing: its columns stand in place and its reasons are
// those of the same screen without the split, wherever the second part was placed. (They once
// named each part's size and units, "split parts apart: 1 + 1 units", for units a plain screen
// does not take.)
TEST(ScreenPorts, WarningsOfALoneSplitScreenAreThoseOfTheScreenWithoutIt)
{
    struct Row
    {
        const char *what;
        ProductType product;
        int64_t width;
        int64_t height;
        int64_t split;
        int64_t partX;
        int64_t partY;
        std::string expected;
    };
    const Row rows[] = {
        // 24 x 6 RD1.9 (256 px a panel): 6,144 px wide whole, each part 3,072 px, one unit each.
        {"RD1.9 parts side by side apart", ProductType::lightkingRD19, 24, 6, 12, 3072 + 500, 0,
         "total pixels exceed SX40 budget · 6144px wide > 4096px raster limit"},
        {"RD1.9 second part below", ProductType::lightkingRD19, 24, 6, 12, 0, 1536 + 200,
         "total pixels exceed SX40 budget · 6144px wide > 4096px raster limit"},
        // 16 x 8 Graphite: its eight rows 3,072 px tall, over the 2,160-px raster.
        {"Graphite parts taller than the raster", ProductType::graphite, 16, 8, 7, 27758, 12259,
         "total pixels exceed SX40 budget · 3072px tall > 2160px raster limit"},
    };
    for (const Row &row : rows) {
        const ScreenWall plain = portsWall(row.width, row.height, row.product);
        ScreenWall wall = plain;
        wall.canvasSplitCol = row.split;
        wall.canvasSplitOffsetX = row.partX;
        wall.canvasSplitOffsetY = row.partY;
        EXPECT_EQ(warnings(wall), row.expected) << row.what;
        EXPECT_EQ(warnings(wall), warnings(plain)) << row.what;
        EXPECT_EQ(processorsNeeded(wall), processorsNeeded(plain)) << row.what;
    }
}

// A manual canvas is a window onto the screen: its units drive the window's pixels, no wider than
// the columns inside it and no taller than the screen, and the reasons name that; a lone screen's
// split column changes none of it.
TEST(ScreenPorts, WarningsOfAWindowedScreenNameWhatItsUnitsDrive)
{
    struct Row
    {
        const char *what;
        int64_t width;
        int64_t height;
        int64_t windowWidth;
        int64_t windowX;
        std::optional<int64_t> split;
        std::string expected;
    };
    const Row rows[] = {
        // Graphite 24 x 6 (4,608 px) under a window 4,032 px wide from x 384: columns 2-22 are
        // within the raster's width; the six rows (2,304 px) are not within its height.
        {"a window narrower than the raster", 24, 6, 4032, 384, std::nullopt,
         "total pixels exceed SX40 budget · 2304px tall > 2160px raster limit"},
        // 30 x 4 (5,760 px) under 4,800 px from x 192: 25 columns, 4,800 px.
        {"a window wider than the raster", 30, 4, 4800, 192, std::nullopt, "4800px wide > 4096px raster limit"},
        // 35 x 2 split at column 10 under 6,000 px from x 1,000: the window shows columns 5-34,
        // 5,760 px, as without the split (which once took its parts apart, 1 + 2 units).
        {"a split screen under a window", 35, 2, 6000, 1000, 10, "5760px wide > 4096px raster limit"},
    };
    for (const Row &row : rows) {
        ScreenWall wall = portsWall(row.width, row.height);
        wall.manualCanvasWidth = row.windowWidth;
        wall.manualCanvasOffsetX = row.windowX;
        if (row.split) {
            wall.canvasSplitCol = row.split;
            wall.canvasSplitOffsetX = 0;
            wall.canvasSplitOffsetY = 1000;
        }
        EXPECT_EQ(warnings(wall), row.expected) << row.what;
    }

    // Graphite 3 x 8 on a VX4S with a tile at its top left corner, under a window 2,500 px tall
    // from y 192: the third column, beside the tile, shows its eight whole rows, 3,072 px; the
    // first column shows 2,880 px from the tile's foot. The height is the box round every shown
    // panel, not the first column's.
    ScreenWall tiled = portsWall(3, 8);
    tiled.processorType = ProcessorType::novaVX4S;
    tiled.cornerTiles.insert(CornerPosition::tl);
    tiled.manualCanvasHeight = 2500;
    tiled.manualCanvasOffsetY = 192;
    EXPECT_EQ(warnings(tiled), "6 ports > 4 port limit · 3072px tall > 1920px raster limit");
}

TEST(ScreenPorts, WiredPortCountKeepsPrimaryPorts)
{
    const std::vector<SignalPortAssignment> sx40 = {
        assignment(0, XDSection::a, 1), assignment(0, XDSection::b, 1), assignment(0, XDSection::c, 1),
        assignment(0, XDSection::d, 1), assignment(0, XDSection::a, 1)};
    EXPECT_EQ(wiredPortCount(ProcessorType::bromptonSX40, HeliosRedundancyMode::none, true, sx40), 2);
    EXPECT_EQ(wiredPortCount(ProcessorType::bromptonSX40, HeliosRedundancyMode::none, false, sx40), 4);
    EXPECT_EQ(wiredPortCount(ProcessorType::bromptonSX40, HeliosRedundancyMode::none, true, {}), 0);

    const std::vector<SignalPortAssignment> paired = {
        assignment(0, XDSection::a, 1), assignment(0, XDSection::a, 2), assignment(0, XDSection::a, 3),
        assignment(0, XDSection::a, 4), assignment(1, XDSection::a, 1), assignment(0, XDSection::a, 0)};
    EXPECT_EQ(wiredPortCount(ProcessorType::colorlightX16, HeliosRedundancyMode::seamlessSwitch, true, paired), 3);

    // Helios "Tile Link": primaries 1-2 and backups 3-4 on switch A; odd numbers count 2.
    const std::vector<SignalPortAssignment> tileLink = {
        assignment(0, XDSection::a, 1), assignment(0, XDSection::a, 3), assignment(0, XDSection::a, 2),
        assignment(0, XDSection::a, 4)};
    EXPECT_EQ(wiredPortCount(ProcessorType::megapixelHelios, HeliosRedundancyMode::tileLink, true, tileLink), 2);
}

TEST(ScreenPorts, HeliosSwitchRedundancyCountsThePortsOfThePrimarySwitches)
{
    struct Row
    {
        int chains;
        int64_t primaries;
    };
    // "Switch": S = ceil(chains / 12); primaries on switches 1 … min(S, 8 − S), backups S up.
    const Row rows[] = {{5, 5}, {12, 12}, {13, 13}, {30, 30}, {31, 31}, {60, 36}};
    for (const Row &row : rows) {
        const int s = (row.chains + 11) / 12;
        std::vector<SignalPortAssignment> assignments;
        int placed = 0;
        for (int j = 1; j <= s && j + s <= 8; ++j) {
            for (int p = 1; p <= 12 && placed < row.chains; ++p, ++placed) {
                assignments.push_back(assignment(0, allCases<XDSection>()[j - 1], p));
                assignments.push_back(assignment(0, allCases<XDSection>()[j + s - 1], p));
            }
        }
        // The same again on a second unit numbers from 1 on its own switches.
        std::vector<SignalPortAssignment> twoUnits = assignments;
        for (SignalPortAssignment a : assignments) {
            a.portID.processorIndex = 1;
            twoUnits.push_back(a);
        }
        EXPECT_EQ(wiredPortCount(ProcessorType::megapixelHelios, HeliosRedundancyMode::seamlessSwitch, true,
                                 assignments),
                  row.primaries)
            << row.chains << " chains";
        EXPECT_EQ(wiredPortCount(ProcessorType::megapixelHelios, HeliosRedundancyMode::seamlessSwitch, true,
                                 twoUnits),
                  2 * row.primaries)
            << row.chains << " chains on two units";
    }
}

TEST(ScreenPorts, WiredFiguresOfAnSX40ScreenWithRedundancy)
{
    ScreenWall wall = portsWall(2, 1);
    wall.redundancy = true;
    const PanelCoord left{0, 0, wall.id};
    const PanelCoord right{1, 0, wall.id};
    wall.signalWiring = SignalWiringData{{assignment(0, XDSection::a, 1, {left}), assignment(0, XDSection::b, 1, {left}),
                                          assignment(0, XDSection::c, 1, {right}),
                                          assignment(0, XDSection::d, 1, {right})}};
    EXPECT_EQ(wiredPortDemand(wall), 4.0);
    EXPECT_EQ(wiredDistributionUnitCount(wall), 4);

    // Any processor without distribution units has no wired count, wiring or not. Its ten
    // ports pair in section A; only the odd ones are primaries.
    ScreenWall nova = onProcessor(wall, ProcessorType::novaVX1000);
    nova.signalWiring = SignalWiringData{{assignment(0, XDSection::a, 1, {left}), assignment(0, XDSection::a, 2, {left}),
                                          assignment(0, XDSection::a, 3, {right}),
                                          assignment(0, XDSection::a, 4, {right})}};
    EXPECT_EQ(wiredDistributionUnitCount(nova), std::nullopt);
    EXPECT_EQ(wiredPortDemand(nova), 4.0);

    ScreenWall unwired = wall;
    unwired.signalWiring.reset();
    EXPECT_EQ(wiredPortDemand(unwired), std::nullopt);
    EXPECT_EQ(wiredDistributionUnitCount(unwired), std::nullopt);
    unwired.signalWiring = SignalWiringData{};
    EXPECT_EQ(wiredPortDemand(unwired), std::nullopt);
    EXPECT_EQ(wiredDistributionUnitCount(unwired), std::nullopt);

    ScreenWall empty = wall;
    empty.heightRows = 0;
    EXPECT_EQ(wiredPortDemand(empty), std::nullopt);
}

TEST(ScreenPorts, HeliosWiredDemandDoublesForEachRedundancy)
{
    // Helios with both redundancies, as stored wiring of one unit and its backup unit.
    ScreenWall wall = onProcessor(portsWall(3, 1), ProcessorType::megapixelHelios);
    wall.redundancy = true;
    wall.processorRedundancy = true;
    wall.heliosRedundancyMode = HeliosRedundancyMode::seamlessSwitch;
    ASSERT_EQ(processorsNeeded(wall), 1);
    SignalWiringData wiring;
    for (int64_t c = 0; c < 3; ++c) {
        const PanelCoord panel{c, 0, wall.id};
        wiring.assignments.push_back(assignment(0, XDSection::a, c + 1, {panel}));
        wiring.assignments.push_back(assignment(0, XDSection::b, c + 1, {panel}));
    }
    const std::vector<SignalPortAssignment> primaries = wiring.assignments;
    for (SignalPortAssignment copy : primaries) {
        copy.portID.processorIndex = 1;
        wiring.assignments.push_back(copy);
    }
    wall.signalWiring = wiring;
    EXPECT_EQ(portsNeeded(wall), 4.0);      // one run × 2 × 2
    EXPECT_EQ(wiredPortDemand(wall), 12.0); // 3 primaries × 2 × 2
}

TEST(ScreenPorts, ProcessorRedundancyCopiesAreNoPortDemandOnAnyProcessor)
{
    struct Row
    {
        ProcessorType processor;
        int64_t extraProcessors;
    };
    const Row rows[] = {{ProcessorType::bromptonSX40, 0}, {ProcessorType::bromptonSX40, 1},
                        {ProcessorType::bromptonSQ200, 2}, {ProcessorType::novaVX1000, 0},
                        {ProcessorType::colorlightX40, 1}};
    for (const Row &row : rows) {
        ScreenWall wall = onProcessor(portsWall(4, 5), row.processor);
        wall.redundancy = false;
        wall.extraProcessors = row.extraProcessors;
        wall.signalWiring = columnWiring({wall}, false, false);
        const std::optional<double> plain = wiredPortDemand(wall);
        ASSERT_EQ(plain, 4.0) << storedText(row.processor).toStdString();

        // The router puts the copies right after the routed units (processorsNeeded, extras not
        // routed over), as the wiring tab marks them.
        wall.processorRedundancy = true;
        wall.signalWiring = columnWiring({wall}, false, true, *processorsNeeded(wall));
        EXPECT_EQ(wiredPortDemand(wall), plain) << storedText(row.processor).toStdString() << " + "
                                                 << row.extraProcessors << " extra";
        // Backup units keep their own distribution units.
        if (row.processor == ProcessorType::bromptonSX40) {
            EXPECT_EQ(wiredDistributionUnitCount(wall), 2);
        }
    }
}

TEST(ScreenPorts, WiringThatLeavesPanelsOnNoPortDoesNotStandForTheCalculation)
{
    ScreenWall wall = portsWall(4, 2);
    wall.redundancy = true;
    wall.cornerTiles = {CornerPosition::tl};
    wall.signalWiring = columnWiring({wall}, true, false);
    ASSERT_TRUE(unwiredPanels(wall).empty());
    EXPECT_EQ(wiredPortDemand(wall), 8.0);
    EXPECT_EQ(wiredDistributionUnitCount(wall), 2);
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(wall));

    // The special-tile row of column 0 (display row 1) is routed like any panel: without it on
    // a port the wiring is incomplete.
    const PanelCoord tileRow{0, 1, wall.id};
    wall.signalWiring->removePanel(tileRow);
    EXPECT_EQ(unwiredPanels(wall), std::vector<PanelCoord>{tileRow});
    EXPECT_TRUE(signalWiringLeavesPanelsUnrouted(wall));
    EXPECT_EQ(wiredPortDemand(wall), std::nullopt);
    EXPECT_EQ(wiredDistributionUnitCount(wall), std::nullopt);
    EXPECT_EQ(portsNeeded(wall), 4.0); // what the statistics show instead

    // A panel of another screen in the chains does not make up for it.
    wall.signalWiring->assignments.front().panelChain.push_back(PanelCoord{0, 1, QUuid::createUuid()});
    EXPECT_TRUE(signalWiringLeavesPanelsUnrouted(wall));
}

// Ports a processor unit has, as its numberings give them; a chain on any other port (a file
// of an earlier version put chains on ports 11 and 12 of a Helios switch) drives nothing.
TEST(ScreenPorts, AChainOnAPortTheUnitDoesNotHaveLeavesItsPanelsOnNoPort)
{
    struct Case
    {
        ProcessorType processor;
        XDPortID port;
        bool has;
    };
    const Case cases[] = {
        {ProcessorType::megapixelHelios, {0, XDSection::c, 10}, true},
        {ProcessorType::megapixelHelios, {0, XDSection::h, 1}, true},
        {ProcessorType::megapixelHelios, {0, XDSection::c, 11}, false},
        {ProcessorType::megapixelHelios, {0, XDSection::a, 0}, false},
        {ProcessorType::bromptonSX40, {1, XDSection::d, 10}, true},
        {ProcessorType::bromptonSX40, {0, XDSection::e, 1}, false},
        {ProcessorType::bromptonSX40, {0, XDSection::a, 11}, false},
        {ProcessorType::bromptonSQ200, {0, XDSection::a, 12}, true}, // redundant pairs A1-A12
        {ProcessorType::bromptonSQ200, {0, XDSection::b, 2}, true},
        {ProcessorType::bromptonSQ200, {0, XDSection::b, 3}, false},
        {ProcessorType::colorlightX16, {0, XDSection::b, 6}, true},
        {ProcessorType::colorlightX16, {0, XDSection::b, 7}, false},
        {ProcessorType::colorlightX4, {0, XDSection::a, 5}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(unitHasPort(c.processor, c.port), c.has) << storedText(c.processor).toStdString() << " "
                                                           << c.port.sectionLabel().toStdString();

    ScreenWall wall = onProcessor(portsWall(2, 3), ProcessorType::megapixelHelios);
    wall.redundancy = false;
    const std::vector<PanelCoord> first{{0, 0, wall.id}, {0, 1, wall.id}, {0, 2, wall.id}};
    const std::vector<PanelCoord> second{{1, 0, wall.id}, {1, 1, wall.id}, {1, 2, wall.id}};
    wall.signalWiring = SignalWiringData{{assignment(0, XDSection::a, 1, first), assignment(0, XDSection::a, 10, second)}};
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(wall));
    wall.signalWiring->assignments[1].portID.portNumber = 12;
    EXPECT_EQ(unwiredPanels(wall), second);
    EXPECT_TRUE(signalWiringLeavesPanelsUnrouted(wall));
    EXPECT_EQ(wiredPortDemand(wall), std::nullopt);
    EXPECT_EQ(wiredDistributionUnitCount(wall), std::nullopt);
}

TEST(ScreenPorts, ColumnsAndRowsOutsideTheCanvasWindowNeedNoPort)
{
    ScreenWall wall = portsWall(6, 4);
    wall.manualCanvasWidth = 384; // columns 1 and 2
    wall.manualCanvasOffsetX = 192;
    wall.manualCanvasHeight = 500; // display rows 0 and 1
    const std::vector<PanelCoord> expected = {{1, 0, wall.id}, {1, 1, wall.id}, {2, 0, wall.id}, {2, 1, wall.id}};
    EXPECT_EQ(routablePanels(wall), expected);

    wall.signalWiring = SignalWiringData{{assignment(0, XDSection::a, 1, expected)}};
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(wall));
    EXPECT_EQ(wiredPortDemand(wall), 1.0);
}

TEST(ScreenPorts, RoutablePanelsAreThePanelsTheRouterOrders)
{
    std::vector<ScreenWall> screens;
    ScreenWall tiles = portsWall(5, 3);
    tiles.cornerTiles = {CornerPosition::tl, CornerPosition::br};
    tiles.triangleTiles = {TrianglePosition::bl};
    screens.push_back(tiles);
    ScreenWall oneRow = portsWall(3, 1);
    oneRow.cornerTiles = {CornerPosition::tl, CornerPosition::bl};
    screens.push_back(oneRow);
    ScreenWall halfRows = portsWall(4, 4, ProductType::lightkingRD39L);
    halfRows.firstRowHalf = true;
    halfRows.cornerTiles = {CornerPosition::tr}; // no tiles on other products
    screens.push_back(halfRows);
    ScreenWall window = portsWall(8, 5);
    window.manualCanvasWidth = 500;
    window.manualCanvasOffsetX = 200;
    window.manualCanvasHeight = 700;
    window.manualCanvasOffsetY = 300;
    window.cornerTiles = {CornerPosition::tr};
    screens.push_back(window);
    screens.push_back(portsWall(0, 3));

    for (const ScreenWall &wall : screens) {
        std::set<PanelCoord> ordered;
        for (const auto &line : WiringAutoRouter::orderedPanelLines({wall}, WiringRoutingMode::tlColMajor))
            ordered.insert(line.begin(), line.end());
        const std::vector<PanelCoord> mine = routablePanels(wall);
        EXPECT_EQ(std::set<PanelCoord>(mine.begin(), mine.end()), ordered)
            << storedText(wall.product).toStdString() << " " << wall.widthPanels << " x " << wall.heightRows;
        EXPECT_EQ(std::set<PanelCoord>(mine.begin(), mine.end()).size(), mine.size());
    }
}

// Corner and triangle tiles shape only a Graphite screen's cells, at an end without a half row;
// on any other product (Graphite Half among them), or under a half row, the sets stay stored
// without effect, and the units, ports and distribution units the pages order must be those of
// the same screen without them: whole, cut at a split column, in row sections or in bands of
// rows, on every processor, formula and direction.
TEST(ScreenPorts, TileSetsThatShapeNoCellChangeNoFigure)
{
    for (uint64_t n = 1, shows = test::showCount(300); n <= shows; ++n) {
        const uint64_t seed = n * 7919;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        test::SeededGenerator gen(seed);
        ScreenWall bare;
        bare.product = gen.anyCase<ProductType>();
        while (bare.product == ProductType::projector || bare.product == ProductType::custom)
            bare.product = gen.anyCase<ProductType>();
        // On a Graphite, half rows at both ends leave the tiles no row of their own.
        const bool graphite = bare.product == ProductType::graphite;
        bare.firstRowHalf = graphite || gen.chance(20);
        bare.lastRowHalf = graphite || gen.chance(20);
        bare.processorType = gen.anyCase<ProcessorType>();
        bare.portFormula = gen.anyCase<PortFormula>();
        bare.redundancy = gen.chance(30);
        bare.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
        bare.widthPanels = gen.between(2, 30);
        bare.heightRows = gen.between(1, 16);
        switch (gen.between(0, 3)) {
        case 0:
            test::cutAtSplitColumn(bare, gen);
            break;
        case 1:
            bare.canvasSplitRows = gen.between(2, 3);
            break;
        case 2:
            bare.canvasSplitCols = gen.between(2, 3);
            break;
        default:
            break;
        }
        ScreenWall tiled = bare;
        tiled.cornerTiles.insert(gen.anyCase<CornerPosition>());
        if (gen.chance(50))
            tiled.triangleTiles.insert(gen.anyCase<TrianglePosition>());
        EXPECT_EQ(processorsNeeded(tiled), processorsNeeded(bare)) << storedText(bare.product).toStdString();
        EXPECT_EQ(portsNeeded(tiled), portsNeeded(bare));
        EXPECT_EQ(distributionBoxCount(tiled), distributionBoxCount(bare));
        if (::testing::Test::HasFailure())
            return;
    }
}
