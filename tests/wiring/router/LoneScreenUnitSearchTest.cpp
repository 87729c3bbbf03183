// Lone screens of whole panels, made from a fixed list of seeds, on every processor and in every
// routing direction: the units the figures order are never more than a search of this test's own
// finds, and the route wires exactly those units, each within its canvas across and down, its
// pixels, its outputs and each port's budget.
//
// The search counts runs as the packings cut them from whole panels and gives a unit its chains
// at their fewest ports, so every unit it makes is one a unit takes. Its shapes: bands of rows
// cut from the top or from the bottom, each on units of its own or stacked on the units of one
// row as many as a unit's canvas height holds (the chains of each band apart); and bands of
// columns, each cut down on its own into units of as many rows as fit that band's unit.

#include <gtest/gtest.h>

#include "support/GeneratedLoneScreen.h"
#include "support/LoneScreenRuns.h"
#include "support/SeededGenerator.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringAutoRouter.h"

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vm {
namespace {

using Generator = test::SeededGenerator;

// The settings a processor's editor leaves: on a Helios, signal redundancy only with "Tile
// Link" or "Switch", processor redundancy only with "Dual Helios".
void onProcessor(ScreenWall &wall, ProcessorType processor, Generator &gen)
{
    wall.processorType = processor;
    if (processor == ProcessorType::megapixelHelios) {
        wall.heliosRedundancyMode = wall.redundancy ? (gen.chance(50) ? HeliosRedundancyMode::tileLink
                                                                      : HeliosRedundancyMode::seamlessSwitch)
                                                    : HeliosRedundancyMode::none;
        wall.processorRedundancy = false;
    } else {
        wall.heliosRedundancyMode = HeliosRedundancyMode::none;
    }
}

// The fewest units this test's own search finds; none where a column alone is more than a
// unit takes.
std::optional<int64_t> fewestUnitsBySearch(const ScreenWall &wall)
{
    const test::LoneScreenRuns lone(wall);
    // Whether `columns` columns of bands of these row counts, each band's chains apart, fit one
    // unit.
    const auto fits = [&](int64_t columns, const std::vector<int64_t> &bands) {
        int64_t rows = 0;
        int64_t runs = 0;
        for (const int64_t band : bands) {
            rows += band;
            runs += lone.runsOf(columns, band);
        }
        return columns * lone.pxW <= lone.maxW && rows * lone.pxH <= lone.maxH
               && columns * rows * lone.weight <= lone.capacity && runs <= lone.chainsPerUnit;
    };
    // Units of one row of units: as many columns as fit, unit after unit; none where one column
    // does not fit.
    const auto rowUnits = [&](const std::vector<int64_t> &bands) -> std::optional<int64_t> {
        if (!fits(1, bands))
            return std::nullopt;
        int64_t units = 0;
        for (int64_t done = 0; done < wall.widthPanels; ++units) {
            int64_t columns = 1;
            while (done + columns < wall.widthPanels && fits(columns + 1, bands))
                ++columns;
            done += columns;
        }
        return units;
    };
    const int64_t rowsFit = std::max<int64_t>(std::min(wall.heightRows, lone.maxH / std::max<int64_t>(lone.pxH, 1)), 1);
    std::optional<int64_t> best;
    const auto keep = [&](int64_t units) { best = best ? std::min(*best, units) : units; };
    for (int64_t height = 1; height <= rowsFit; ++height) {
        // Bands of `height` rows from the top; from the bottom the short band comes first.
        std::vector<int64_t> fromTop;
        for (int64_t top = 0; top < wall.heightRows; top += height)
            fromTop.push_back(std::min(height, wall.heightRows - top));
        std::vector<int64_t> fromBottom(fromTop.rbegin(), fromTop.rend());
        for (const std::vector<int64_t> *bands : {&fromTop, &fromBottom}) {
            std::optional<int64_t> apart = 0;
            for (const int64_t band : *bands) {
                const std::optional<int64_t> units = rowUnits({band});
                apart = apart && units ? std::optional<int64_t>(*apart + *units) : std::nullopt;
            }
            if (apart)
                keep(*apart);
            // Stacked from the side the bands were cut from, as many as a unit's height holds.
            const bool topFirst = bands == &fromTop;
            std::vector<int64_t> order = *bands;
            if (!topFirst)
                std::reverse(order.begin(), order.end());
            std::optional<int64_t> stacked = 0;
            for (size_t i = 0; i < order.size() && stacked;) {
                std::vector<int64_t> row{order[i]};
                int64_t rows = order[i];
                size_t j = i + 1;
                while (j < order.size() && (rows + order[j]) * lone.pxH <= lone.maxH) {
                    rows += order[j];
                    row.push_back(order[j++]);
                }
                if (const std::optional<int64_t> together = rowUnits(row)) {
                    *stacked += *together;
                } else {
                    for (const int64_t band : row) {
                        const std::optional<int64_t> units = rowUnits({band});
                        stacked = stacked && units ? std::optional<int64_t>(*stacked + *units) : std::nullopt;
                    }
                }
                i = j;
            }
            if (stacked)
                keep(*stacked);
        }
    }
    // Bands of columns, each as wide as `width` (the last what is left), each cut down into units
    // of as many rows as fit that band's own unit: a narrow band's units hold more rows. Cut from
    // the left or from the right, from the top or from the bottom, the bands and their units are
    // the same in number: only where the narrow band and the short unit stand differs.
    const auto rowsOfBand = [&](int64_t columns) {
        int64_t rows = 1;
        while (rows < wall.heightRows && fits(columns, {rows + 1}))
            ++rows;
        return rows;
    };
    for (int64_t width = 1; width <= wall.widthPanels; ++width) {
        if (!fits(width, {1}))
            break;
        const int64_t whole = wall.widthPanels / width;
        const int64_t rest = wall.widthPanels % width;
        const auto unitsDown = [&](int64_t columns) {
            const int64_t rows = rowsOfBand(columns);
            return (wall.heightRows + rows - 1) / rows;
        };
        keep(whole * unitsDown(width) + (rest > 0 ? unitsDown(rest) : 0));
    }
    return best;
}

bool withoutPorts(const ScreenWall &wall)
{
    return wall.processorType == ProcessorType::megapixelHelios && wall.redundancy
           && (wall.heliosRedundancyMode == HeliosRedundancyMode::none
               || wall.heliosRedundancyMode == HeliosRedundancyMode::dualHelios);
}

void checkRoute(const ScreenWall &wall)
{
    const ScreenWall *const refs[] = {&wall};
    const GroupMembers members(refs);
    const int64_t mainUnits = routingUnitCount(members);
    if (const std::optional<int64_t> searched = fewestUnitsBySearch(wall)) {
        EXPECT_LE(mainUnits, *searched) << "more units than the search finds";
    }

    const WiringAutoRouter::SignalRouting routing = WiringAutoRouter::autoRouteSignalDetailed({wall}, wall.wiringRoutingMode, false);
    const bool warned = columnPortWarning(members).has_value();
    // The main units' primary chains: with signal redundancy a backup follows its primary.
    std::vector<const SignalPortAssignment *> main;
    for (const SignalPortAssignment &a : routing.assignments) {
        if (!wall.processorRedundancy || a.portID.processorIndex < mainUnits)
            main.push_back(&a);
    }
    std::vector<const SignalPortAssignment *> chains;
    for (size_t i = 0; i < main.size(); i += wall.redundancy ? 2 : 1)
        chains.push_back(main[i]);

    struct Unit
    {
        int64_t left = INT64_MAX, top = INT64_MAX, right = 0, bottom = 0, pixels = 0;
        std::set<XDPortID> ports;
    };
    std::map<int64_t, Unit> units;
    for (const SignalPortAssignment *a : main)
        units[a->portID.processorIndex].ports.insert(a->portID);
    std::map<PanelCoord, int> seen;
    const int64_t pxW = panelPixelWidth(wall);
    const int64_t pxH = panelPixelHeight(wall);
    for (const SignalPortAssignment *a : chains) {
        Unit &unit = units[a->portID.processorIndex];
        int64_t chainPixels = 0;
        for (const PanelCoord &panel : a->panelChain) {
            ++seen[panel];
            const int64_t x = panel.col * pxW;
            const int64_t y = panel.row * pxH;
            unit.left = std::min(unit.left, x);
            unit.right = std::max(unit.right, x + pxW);
            unit.top = std::min(unit.top, y);
            unit.bottom = std::max(unit.bottom, y + pxH);
            unit.pixels += pxW * pxH;
            chainPixels += pxW * pxH;
        }
        if (a->panelChain.size() > 1) {
            EXPECT_LE(chainPixels, pixelsPerPort(wall)) << "port " << a->portID.label().toStdString();
        }
    }
    for (const PanelCoord &panel : routablePanels(wall)) {
        const int held = seen.count(panel) ? seen[panel] : 0;
        EXPECT_TRUE(held == 1 || (held == 0 && warned)) << "panel " << panel.col << "," << panel.row;
    }
    if (warned)
        return;
    EXPECT_EQ(int64_t(units.size()), mainUnits) << "the route wires other units than the figures order";
    for (const auto &[index, unit] : units) {
        EXPECT_LT(index, mainUnits);
        EXPECT_LE(int64_t(unit.ports.size()), portsPerUnit(wall.processorType)) << "unit " << index;
        // A panel larger than a unit's canvas or pixels stands alone.
        if (unit.pixels == pxW * pxH)
            continue;
        EXPECT_LE(unit.right - unit.left, std::max<int64_t>(maxCanvasWidth(wall.processorType), pxW)) << "unit " << index;
        EXPECT_LE(unit.bottom - unit.top, std::max<int64_t>(maxCanvasHeight(wall.processorType), pxH)) << "unit " << index;
        if (unit.right - unit.left > pxW) {
            EXPECT_LE(unit.pixels, pixelCapacityPerUnit(wall.processorType)) << "unit " << index << " over its pixels";
        }
    }
}

TEST(LoneScreenUnitSearch, NoMoreUnitsThanTheSearchAndTheRouteWiresThem)
{
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        Generator gen(seed * 7919);
        const ScreenWall screen = test::generatedLoneScreen(gen);
        for (const ProcessorType processor : allCases<ProcessorType>()) {
            for (const WiringRoutingMode mode : allCases<WiringRoutingMode>()) {
                ScreenWall wall = screen;
                onProcessor(wall, processor, gen);
                wall.wiringRoutingMode = mode;
                if (withoutPorts(wall))
                    continue;
                SCOPED_TRACE(testing::Message()
                             << "seed " << seed << ": " << wall.widthPanels << " x " << wall.heightRows << " "
                             << storedText(wall.product).toStdString() << " on "
                             << storedText(processor).toStdString() << ", " << caseName(mode).toStdString() << ", "
                             << storedText(wall.portFormula).toStdString() << ", redundancy " << wall.redundancy
                             << ", processor redundancy " << wall.processorRedundancy);
                checkRoute(wall);
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
}

// Screens worked out by hand where only bands of columns, each cut down by its own rows, reach
// the fewest units.
struct HandCase
{
    const char *name;
    ProductType product;
    int64_t width, height;
    ProcessorType processor;
    WiringRoutingMode mode;
    PortFormula formula;
    Frequency frequency;
    BitDepth bitDepth;
    int64_t units;
};

TEST(LoneScreenUnitSearch, ColumnBandsCutDownOnTheirOwnTakeTheHandCount)
{
    const HandCase cases[] = {
        // 420,000 px a port holds 5 Graphite panels (73,728 px); redundant, a VX4S gives 2 chains.
        // Row by row, a band of 10 columns takes one row a unit (two chains of 5): 13 units each;
        // the last column takes 5 rows a unit (its raster height), 3 units: 13 + 13 + 3.
        {"Graphite 21 x 13 on VX4S", ProductType::graphite, 21, 13, ProcessorType::novaVX4S,
         WiringRoutingMode::blRowMajor, PortFormula::simplest, Frequency::hz60, BitDepth::bit10, 29},
        // At 10 bpc ULL 210,000 px a port holds 6 RD(O)3 (500×1000) panels (32,768 px) end to
        // end; redundant, a VX1000 gives 5 chains, 30 panels. Five bands of 10 columns take 3 rows
        // a unit, 9 units each; the last 6 columns take 5 rows a unit, 6 units: 45 + 6.
        {"RD(O)3 (500×1000) 56 x 27 on VX1000", ProductType::lightkingRDO3L, 56, 27, ProcessorType::novaVX1000,
         WiringRoutingMode::brColMajor, PortFormula::mostEfficient, Frequency::hz60, BitDepth::bit10ULL, 51},
    };
    for (const HandCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWall wall;
        wall.name = QString::fromUtf8(c.name);
        wall.product = c.product;
        wall.widthPanels = c.width;
        wall.heightRows = c.height;
        wall.processorType = c.processor;
        wall.wiringRoutingMode = c.mode;
        wall.portFormula = c.formula;
        wall.frequency = c.frequency;
        wall.bitDepth = c.bitDepth;
        wall.redundancy = true;
        const ScreenWall *const refs[] = {&wall};
        EXPECT_EQ(routingUnitCount(GroupMembers(refs)), c.units);
        EXPECT_EQ(fewestUnitsBySearch(wall), c.units);
        checkRoute(wall);
    }
}

} // namespace
} // namespace vm
