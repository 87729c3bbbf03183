// Shows made through the store's own operations from a fixed list of seeds, of the kinds of
// entry a crew lays out its own way: mirrored and one-picture groups, plain groups, members
// with projectors, and lone screens and groups on canvases of their own layout (a manual size,
// sections, bands with half rows or tiles, a split column with its second part anywhere, a
// canvas y), two to four of them sharing a pool now and then. Each show is routed with Route All
// and must hold: no wiring is flagged right after it; every main unit drives panels, and no more
// pixels than it has, counting every panel it drives (a mirrored copy too), all within its raster
// window where they stand on the canvas; no fewer units than the windows the panels need there;
// the route wires the units the pages ordered; a group takes no more units than its members
// packed apart; a pool orders no fewer units than any one of its groups wires or than its whole
// panels fill rasters, and no more than its groups apart. Shows of custom panels of any size,
// larger than one port's pixels or one unit's included, at every frame rate and bit depth, must
// hold the same, and order no fewer units than their whole panels need. A lone screen here takes one
// layout of its own at a time; custom panels with every canvas setting beside every other (a
// window over bands, bands with row sections or a split column, ...) have shows of their own, as
// do split columns beside a manual window, tiles, row sections or bands (VELMARIND_SWEEP_SHOWS
// runs more of each).

#include "model/ModelLimits.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorPool.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/plan/CanvasZones.h"
#include "model/plan/UnitLimits.h"
#include "model/plan/UnitPlanner.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/GeneratedGroup.h"
#include "support/RouteHoldsItsPanels.h"
#include "support/ScreenOutOfGroup.h"
#include "support/SeededGenerator.h"
#include "support/UnitRaster.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

using namespace vm;

namespace {

using Generator = test::SeededGenerator;
using test::showCount;

ProductType anyPanelProduct(Generator &gen)
{
    ProductType product = gen.anyCase<ProductType>();
    while (product == ProductType::projector || product == ProductType::custom)
        product = gen.anyCase<ProductType>();
    return product;
}

struct SignalSettings
{
    ProcessorType processor = ProcessorType::bromptonSX40;
    PortFormula formula = PortFormula::mostEfficient;
    bool redundancy = false;
    bool processorRedundancy = false;
    // A frame rate and bit depth of the show's own; the screen's are kept without.
    std::optional<Frequency> frequency;
    std::optional<BitDepth> bitDepth;

    void applyTo(ScreenWall &wall) const
    {
        wall.processorType = processor;
        wall.portFormula = formula;
        wall.redundancy = redundancy;
        wall.processorRedundancy = processorRedundancy;
        if (frequency)
            wall.frequency = *frequency;
        if (bitDepth)
            wall.bitDepth = *bitDepth;
        // A Helios carries signal redundancy over its tile links; processor redundancy is a
        // second Helios.
        if (processor == ProcessorType::megapixelHelios) {
            wall.heliosRedundancyMode = redundancy ? HeliosRedundancyMode::tileLink
                                                   : (processorRedundancy ? HeliosRedundancyMode::dualHelios
                                                                          : HeliosRedundancyMode::none);
            wall.processorRedundancy = wall.heliosRedundancyMode == HeliosRedundancyMode::dualHelios;
        }
    }
};

SignalSettings anySettings(Generator &gen)
{
    SignalSettings s;
    s.processor = gen.anyCase<ProcessorType>();
    s.formula = gen.anyCase<PortFormula>();
    s.redundancy = gen.chance(35);
    s.processorRedundancy = gen.chance(25);
    return s;
}

void panelsOf(Generator &gen, ScreenWall &wall, bool large, const std::optional<CustomProduct> &custom)
{
    wall.product = anyPanelProduct(gen);
    if (custom) {
        wall.product = ProductType::custom;
        wall.customSpec = custom;
    }
    wall.widthPanels = large ? gen.between(8, 40) : gen.between(1, 16);
    wall.heightRows = large ? gen.between(4, 16) : gen.between(1, 10);
    wall.firstRowHalf = gen.chance(15);
    wall.lastRowHalf = gen.chance(10);
}

// A canvas of the screen's own layout: a manual size, sections, bands or a split column.
void ownCanvas(Generator &gen, ScreenWall &wall)
{
    switch (wall.widthPanels > 1 && gen.chance(25) ? 3 : gen.between(0, 2)) {
    case 3:
        test::cutAtSplitColumn(wall, gen);
        break;
    case 0:
        wall.manualCanvasWidth = pixelWidth(wall) * gen.between(80, 250) / 100 + 1;
        wall.manualCanvasHeight = pixelHeight(wall) * gen.between(80, 250) / 100 + 1;
        break;
    case 1:
        wall.canvasSplitRows = gen.between(2, 3);
        wall.canvasRowSpacingY = gen.between(0, 200);
        break;
    default:
        wall.canvasSplitCols = gen.between(2, 3);
        wall.canvasColSpacingX = gen.between(0, 200);
        // Now and then a tile at a corner, which a Graphite screen shows.
        if (gen.chance(40))
            wall.cornerTiles.insert(gen.anyCase<CornerPosition>());
        if (gen.chance(25))
            wall.triangleTiles.insert(gen.anyCase<TrianglePosition>());
        break;
    }
}

// One lone screen or one group, added through the store as the editor adds them; returns its
// first screen. With `custom`, every member's panels are that custom product, now and then one
// member's a catalogue product beside it.
QUuid addEntry(Generator &gen, ProjectStore &store, const SignalSettings &settings,
               const std::optional<CustomProduct> &custom = std::nullopt)
{
    const bool large = gen.chance(30);
    const int64_t members = gen.chance(35) ? 1 : gen.between(2, 3);
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            panelsOf(gen, wall, large, custom && i > 0 && gen.chance(25) ? std::nullopt : custom);
            // Now and then a projector among the members, never the first screen.
            if (i > 0 && gen.chance(30))
                wall.product = ProductType::projector;
            settings.applyTo(wall);
        });
        ids.push_back(id);
    }
    if (members == 1) {
        if (gen.chance(60))
            store.updateWall(ids.front(), [&](ScreenWall &wall) { ownCanvas(gen, wall); });
        return ids.front();
    }
    const std::optional<QUuid> group = test::combineIntoGroup(store, ids, gen);
    EXPECT_TRUE(group);
    if (!group)
        return ids.front();
    // Where the members stand: side by side, stacked, apart, at a canvas y, with a split column,
    // on a manual canvas, or one member cut into sections (the last, or any, the first with the
    // manual canvas too).
    const int layout = int(gen.between(0, 8));
    const size_t sectioned = size_t(gen.between(0, int64_t(ids.size()) - 1));
    int64_t y = 0;
    for (size_t i = 0; i < ids.size(); ++i) {
        const ScreenWall wall = *store.wall(ids[i]);
        if (layout == 1) {
            store.setGroupPanelPosition(ids[i], 0, y);
            y += pixelHeight(wall) + gen.between(0, 300);
        } else if (layout == 2) {
            store.setGroupPanelPosition(ids[i], wall.groupPanelCol + gen.between(0, 9000), gen.between(0, 3000));
        } else if (layout == 3 && i > 0) {
            store.updateWall(ids[i], [&](ScreenWall &w) { w.groupCanvasY = gen.between(1, 2000); });
        } else if (layout == 4 && wall.widthPanels > 1) {
            store.updateWall(ids[i], [&](ScreenWall &w) {
                w.canvasSplitCol = gen.between(1, w.widthPanels - 1);
                w.canvasSplitOffsetX = gen.between(0, 4000);
                w.canvasSplitOffsetY = gen.between(0, 3000);
            });
        } else if (layout >= 7 && i == sectioned) {
            // Row sections, or bands of rows (which the group takes whole at its place).
            store.updateWall(ids[i], [&](ScreenWall &w) {
                if (gen.chance(35)) {
                    w.canvasSplitCols = gen.between(2, 3);
                    w.canvasColSpacingX = gen.between(0, 400);
                } else {
                    w.canvasSplitRows = gen.between(2, 4);
                    w.canvasRowSpacingY = gen.between(0, 400);
                }
                if (gen.chance(50))
                    w.groupCanvasY = gen.between(1, 2000);
            });
        } else if (layout == 6 && i == ids.size() - 1) {
            store.updateWall(ids[i], [&](ScreenWall &w) {
                w.canvasSplitRows = gen.between(2, 3);
                w.canvasRowSpacingY = gen.between(0, 200);
            });
        }
    }
    if (layout == 5 || layout == 8) {
        store.updateWall(ids.front(), [&](ScreenWall &w) {
            w.manualCanvasWidth = gen.between(1000, 12000);
            w.manualCanvasHeight = gen.between(600, 6000);
        });
    }
    // The first screen's settings are the group's.
    store.updateGroupWalls(*group, [&](ScreenWall &wall) { settings.applyTo(wall); });
    return ids.front();
}

// A Helios with signal redundancy but no tile links or switch gives the chains no port.
bool withoutPorts(const ScreenWall &first)
{
    return first.processorType == ProcessorType::megapixelHelios && first.redundancy
           && first.heliosRedundancyMode != HeliosRedundancyMode::tileLink
           && first.heliosRedundancyMode != HeliosRedundancyMode::seamlessSwitch;
}

// What the routed wiring gives each main unit: the pixels of every panel it drives (each panel
// once, a half-high row at its height), its panels and their columns.
struct Driven
{
    int64_t pixels = 0;
    int64_t panels = 0;
    std::set<std::pair<QUuid, int64_t>> columns;
};

std::map<int64_t, Driven> drivenByUnit(GroupMembers members, int64_t mainUnits)
{
    std::map<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members)
        byID.emplace(wall->id, wall);
    std::map<int64_t, Driven> units;
    std::set<PanelCoord> counted;
    for (const SignalPortAssignment &a : members.front()->signalWiring->assignments) {
        // Processor-redundancy copies follow the main units.
        if (members.front()->processorRedundancy && a.portID.processorIndex >= mainUnits)
            continue;
        Driven &unit = units[a.portID.processorIndex];
        for (const PanelCoord &panel : a.panelChain) {
            if (!counted.insert(panel).second)
                continue; // a backup port carries the same panels again
            const ScreenWall &wall = *byID.at(panel.wallID);
            const int64_t top = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
            unit.pixels += panelPixelWidth(wall) * (displayRowBottom(wall, panel.row, panel.col) - top);
            ++unit.panels;
            unit.columns.emplace(panel.wallID, panel.col);
        }
    }
    return units;
}

// Whether column c of `screen` holds the cells column `at` of `member` holds: tile rows at the
// same ends, half cells at the same ends.
bool sameCells(const ScreenWall &screen, int64_t c, const ScreenWall &member, int64_t at)
{
    const int64_t last = member.heightRows - 1;
    return hasTopSpecialTile(screen, c) == hasTopSpecialTile(member, at)
           && hasBottomSpecialTile(screen, c) == hasBottomSpecialTile(member, at)
           && isHalfCell(screen, 0, c) == isHalfCell(member, 0, at)
           && isHalfCell(screen, last, c) == isHalfCell(member, last, at);
}

// The member's columns [begin, end) as a lone screen with the cells they hold on the member, each
// tile once where it stands. A tile stands over the two columns at its end of the member, so a
// part keeps the tiles of the ends it holds; a part holding one of a tile's two columns is drawn
// from the column beside it as well, that column kept out of a window over the part's own.
ScreenWall partAlone(const ScreenWall &alone, int64_t begin, int64_t end)
{
    const int64_t width = alone.widthPanels;
    const int64_t pxW = panelPixelWidth(alone);
    struct Tile
    {
        std::optional<CornerPosition> corner;
        std::optional<TrianglePosition> triangle;
    };
    std::vector<Tile> tiles;
    for (const CornerPosition p : alone.cornerTiles)
        tiles.push_back({p, std::nullopt});
    for (const TrianglePosition p : alone.triangleTiles)
        tiles.push_back({std::nullopt, p});
    const auto drawnFrom = [&](int64_t from, int64_t to, uint32_t kept) {
        ScreenWall part = alone;
        part.canvasSplitCol.reset();
        part.canvasSplitRows = 1;
        part.canvasRowSpacingY = 0;
        part.widthPanels = to - from;
        part.cornerTiles.clear();
        part.triangleTiles.clear();
        for (size_t i = 0; i < tiles.size(); ++i) {
            if (!(kept & (1u << i)))
                continue;
            if (tiles[i].corner)
                part.cornerTiles.insert(*tiles[i].corner);
            else
                part.triangleTiles.insert(*tiles[i].triangle);
        }
        // A manual window stays over the same panels.
        part.manualCanvasOffsetX = alone.manualCanvasOffsetX - from * pxW;
        if (from < begin || to > end) {
            int64_t left = begin * pxW;
            int64_t right = end * pxW;
            if (canvasWindowLimitsColumns(alone))
                left = std::max(left, alone.manualCanvasOffsetX);
            if (alone.manualCanvasWidth)
                right = std::min(right, alone.manualCanvasOffsetX + *alone.manualCanvasWidth);
            part.manualCanvasWidth = std::max<int64_t>(right - left, 0);
            part.manualCanvasOffsetX = left - from * pxW;
            if (!canvasWindowLimitsRows(alone))
                part.manualCanvasOffsetY = 0;
        }
        return part;
    };
    const std::pair<int64_t, int64_t> ranges[] = {{begin, end},
                                                  {std::max<int64_t>(begin - 1, 0), end},
                                                  {begin, std::min(end + 1, width)},
                                                  {std::max<int64_t>(begin - 1, 0), std::min(end + 1, width)}};
    for (const auto &[from, to] : ranges) {
        for (uint32_t kept = 0; kept < (1u << tiles.size()); ++kept) {
            const ScreenWall part = drawnFrom(from, to, kept);
            // Its columns, and any it reaches over, hold the member's cells.
            bool same = true;
            for (int64_t c = from; c < to && same; ++c)
                same = sameCells(part, c - from, alone, c);
            if (same)
                return part;
        }
    }
    // The whole member under a window over the part's columns holds them as they are.
    return drawnFrom(0, width, (1u << tiles.size()) - 1);
}

// Main units of the members packed apart: each a lone screen out of the group with the group's
// settings, as the program packs a lone screen; a projector takes none.
int64_t unitsPackedApart(GroupMembers members)
{
    // A banded member (or part) stands whole in the group's pictures: apart, its bands each on
    // units of their own.
    const auto unitsAlone = [](const ScreenWall &screen) {
        return std::max<int64_t>((screen.canvasSplitCols >= 2 ? bandsApartPlan(screen, screen.wiringRoutingMode)
                                                               : planUnits(screen, screen.wiringRoutingMode))
                                     ->units,
                                 1);
    };
    int64_t units = 0;
    for (const ScreenWall *member : members) {
        if (!usesProcessorUnits(*member))
            continue;
        ScreenWall alone = test::screenOutOfGroup(*member);
        SignalSettings{members.front()->processorType, members.front()->portFormula, members.front()->redundancy,
                       members.front()->processorRedundancy, std::nullopt, std::nullopt}
            .applyTo(alone);
        alone.heliosRedundancyMode = members.front()->heliosRedundancyMode;
        alone.wiringRoutingMode = members.front()->wiringRoutingMode;
        // The group's manual size is a window over the group's canvas, where a banded member
        // stands whole.
        if (alone.manualCanvasWidth || alone.manualCanvasHeight)
            alone.canvasSplitCols = 1;
        // A member cut at a split column stands in two parts on the canvas, and one in row
        // sections in a part per section: apart, each part is a lone screen of its own columns.
        const int64_t splitAt = member->canvasSplitCol.value_or(0);
        std::vector<int64_t> partWidths;
        if (splitAt > 0 && splitAt < member->widthPanels) {
            partWidths = {splitAt, member->widthPanels - splitAt};
        } else if (member->canvasSplitRows >= 2) {
            const int64_t per = (member->widthPanels + member->canvasSplitRows - 1) / member->canvasSplitRows;
            for (int64_t left = member->widthPanels; left > 0; left -= per)
                partWidths.push_back(std::min(left, per));
        }
        if (!partWidths.empty()) {
            int64_t begin = 0;
            for (const int64_t width : partWidths) {
                const ScreenWall part = partAlone(alone, begin, begin + width);
                units += unitsAlone(part);
                begin += width;
            }
            continue;
        }
        units += unitsAlone(alone);
    }
    return units;
}

// The same lone screen without its split column: a lone screen's split column places nothing.
ScreenWall withoutSplitColumn(ScreenWall wall)
{
    wall.canvasSplitCol.reset();
    wall.canvasSplitOffsetX = 0;
    wall.canvasSplitOffsetY = 0;
    return wall;
}

// The units the members' pixels fill at least: a panel larger than a unit drives takes a unit
// of its own whatever its pixels.
int64_t unitsThePixelsFill(std::span<const ScreenWall *const> walls, ProcessorType processor)
{
    const int64_t capacity = pixelCapacityPerUnit(processor);
    int64_t pixels = 0;
    int64_t alone = 0;
    for (const ScreenWall *wall : walls) {
        if (!usesProcessorUnits(*wall))
            continue;
        pixels += totalPixels(*wall);
        const int64_t panel = panelPixelWidth(*wall) * panelPixelHeight(*wall);
        const int64_t half = panelPixelWidth(*wall) * (panelPixelHeight(*wall) / 2);
        const PanelCells cells = panelCells(*wall);
        if (panel > capacity) {
            alone += cells.whole;
            pixels -= cells.whole * panel;
        }
        if (half > capacity) {
            alone += cells.half;
            pixels -= cells.half * half;
        }
    }
    return alone + (pixels + capacity - 1) / capacity;
}

// Main units the routed wiring uses: its distinct units, backups aside.
int64_t wiredMainUnits(GroupMembers members)
{
    std::set<int64_t> units;
    for (const SignalPortAssignment &a : members.front()->signalWiring->assignments)
        units.insert(a.portID.processorIndex);
    const int64_t all = int64_t(units.size());
    return members.front()->processorRedundancy ? all / 2 : all;
}

// Whether each main unit's panels stand within one raster window of its processor, both axes,
// where they stand on the canvas.
void expectUnitsWithinTheirRaster(GroupMembers members, int64_t mainUnits)
{
    const ProcessorType processor = members.front()->processorType;
    for (const auto &[unit, reach] : test::reachByUnit(members, mainUnits)) {
        EXPECT_TRUE(reach.withinRaster(processor))
            << "unit " << unit << " drives panels over " << reach.box.width() << " x " << reach.box.height() << " px";
    }
}

// Adds a screen's whole panels inside its canvas window to the count of each panel size;
// half-high cells and tiles are left out, as are screens without units.
void countWholePanels(const ScreenWall &wall, std::map<std::pair<int64_t, int64_t>, int64_t> &panels)
{
    test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
        const int64_t top = r == 0 ? 0 : displayRowBottom(wall, r - 1, c);
        if (displayRowBottom(wall, r, c) - top == panelPixelHeight(wall))
            ++panels[{panelPixelWidth(wall), panelPixelHeight(wall)}];
    });
}

// The units the members' whole panels need at least by pixels alone: of each panel size, as many
// as one unit's pixels hold, a panel larger than that on a unit of its own. Half-high cells
// and tiles, and panels outside a manual window, are left out.
int64_t unitsTheWholePanelsNeed(std::span<const ScreenWall *const> walls, ProcessorType processor)
{
    const int64_t capacity = pixelCapacityPerUnit(processor);
    std::map<std::pair<int64_t, int64_t>, int64_t> panels;
    for (const ScreenWall *wall : walls)
        countWholePanels(*wall, panels);
    int64_t units = 0;
    for (const auto &[size, count] : panels) {
        const int64_t fit = capacity / (size.first * size.second);
        units = std::max(units, fit > 0 ? (count + fit - 1) / fit : count);
    }
    return units;
}

void checkEntry(const ProcessorGroupRef &ref, int64_t mainBefore)
{
    const GroupMembers members = ref.members();
    const ScreenWall &first = *members.front();
    if (!usesProcessorUnits(first) || withoutPorts(first) || !first.signalWiring)
        return;
    SCOPED_TRACE(testing::Message() << members.size() << " screens on " << storedText(first.processorType).toStdString()
                                    << ", " << caseName(first.wiringRoutingMode).toStdString() << ", mirror "
                                    << first.groupMirrorMode << ", one picture " << first.groupUnifiedMode
                                    << ", manual " << first.manualCanvasWidth.value_or(0) << ", sections "
                                    << first.canvasSplitRows << "/" << first.canvasSplitCols);
    const int64_t mainUnits = unitPlan(members).mainUnits;
    EXPECT_EQ(mainUnits, mainBefore) << "the units ordered before routing are not the units after";
    EXPECT_EQ(routingUnitCount(members), mainUnits);
    // The units ordered are at least the panels' pixels' worth.
    const int64_t capacity = pixelCapacityPerUnit(first.processorType);
    EXPECT_GE(mainUnits, unitsThePixelsFill(members, first.processorType));
    EXPECT_GE(mainUnits, unitsTheWholePanelsNeed(members, first.processorType))
        << "fewer units than the whole panels need";
    // Nor fewer than the raster windows its panels need where the pictures place them.
    EXPECT_GE(mainUnits, test::unitsTheCanvasNeeds(members)) << "fewer units than the canvas needs";
    if (members.size() > 1) {
        EXPECT_LE(mainUnits, unitsPackedApart(members)) << "more units than the members packed apart";
    } else if (first.canvasSplitCol) {
        // (Its parts once stood apart, held to their units packed apart.)
        const ScreenWall plain = withoutSplitColumn(first);
        const ScreenWall *const alone[] = {&plain};
        EXPECT_EQ(mainUnits, unitPlan(alone).mainUnits) << "a lone screen's split column changes its units";
    }

    // A column no unit carries leaves panels on no port: the figures say so, and no count helps.
    if (columnPortWarning(members))
        return;
    // A window over a lone screen's row sections stands over their stack, and may hold none of
    // their panels: one idle unit, nothing to wire.
    if (members.size() == 1 && !hasRoutablePanels(first))
        return;
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members)) << "Route All leaves panels on no port";
    EXPECT_EQ(wiredMainUnits(members), mainUnits) << "the route wires other units than ordered";
    EXPECT_FALSE(signalWiringOverrunsUnits(members)) << "the wiring is flagged right after Route All";
    test::expectRouteHoldsEachPanelOnce(members, mainUnits);
    expectUnitsWithinTheirRaster(members, mainUnits);
    const std::map<int64_t, Driven> driven = drivenByUnit(members, mainUnits);
    for (int64_t unit = 0; unit < mainUnits; ++unit)
        EXPECT_TRUE(driven.count(unit)) << "unit " << unit << " drives no panel";
    for (const auto &[index, unit] : driven) {
        // One panel larger than a unit drives still takes a unit.
        if (unit.panels > 1) {
            EXPECT_LE(unit.pixels, capacity) << "unit " << index << " over its pixels";
        }
    }
}

// The units a pool's whole panels need at least wherever they stand in its units' rasters: the
// panels of each size apart, as many as fit across and down a raster each, and all the pool's
// pixels over a raster's area. Half-high cells and tiles are left out.
int64_t rastersThePanelsFill(const ProcessorPoolRef &pool, ProcessorType processor)
{
    const int64_t rasterWidth = maxCanvasWidth(processor);
    const int64_t rasterHeight = maxCanvasHeight(processor);
    std::map<std::pair<int64_t, int64_t>, int64_t> panels;
    int64_t pixels = 0;
    for (const ProcessorGroupRef &group : pool.groups) {
        for (const ScreenWall *wall : group.walls) {
            if (!usesProcessorUnits(*wall))
                continue;
            pixels += totalPixels(*wall);
            countWholePanels(*wall, panels);
        }
    }
    int64_t units = 0;
    for (const auto &[size, count] : panels) {
        // A panel larger than the raster takes a unit as it can.
        if (size.first > rasterWidth || size.second > rasterHeight)
            return 0;
        const int64_t fit = (rasterWidth / size.first) * (rasterHeight / size.second);
        units = std::max(units, (count + fit - 1) / fit);
    }
    const int64_t area = rasterWidth * rasterHeight;
    return std::max(units, (pixels + area - 1) / area);
}

// A pool's units against its panels and its groups: never fewer than any group wires on its
// own, than its pixels need, or than its whole panels fill rasters; never more than its groups
// each on units of their own. Groups on another processor than the pool's lead are not weighed
// against it.
void checkPool(const ProcessorPoolRef &pool)
{
    // The first screen speaks for the pool: its processor, and a backup for each unit.
    const ScreenWall &lead = *pool.groups.front().walls.front();
    const int64_t units = processorCount(pool) / (lead.processorRedundancy ? 2 : 1);
    SCOPED_TRACE(testing::Message() << "pool of " << pool.groups.size() << " on "
                                    << storedText(lead.processorType).toStdString());
    int64_t apart = 0;
    bool oneProcessor = true;
    // A group with a column no unit carries counts the ports its figures calculate: no count of
    // units wires all of them, the pool's included.
    bool columnOverUnit = false;
    for (const ProcessorGroupRef &group : pool.groups) {
        if (group.walls.empty())
            continue;
        const ScreenWall &first = *group.walls.front();
        oneProcessor = oneProcessor && first.processorType == lead.processorType;
        if (anyUsesProcessorUnits(group.members()))
            apart += routingUnitCount(group.members());
        const bool columnWarned = columnPortWarning(group.members()).has_value();
        columnOverUnit = columnOverUnit || columnWarned;
        if (!first.signalWiring || withoutPorts(first) || first.processorType != lead.processorType || columnWarned)
            continue;
        EXPECT_GE(units, wiredMainUnits(group.members())) << "a pool below one of its groups";
    }
    std::vector<const ScreenWall *> walls;
    for (const ProcessorGroupRef &group : pool.groups)
        walls.insert(walls.end(), group.walls.begin(), group.walls.end());
    EXPECT_GE(units, unitsThePixelsFill(walls, lead.processorType));
    if (!oneProcessor)
        return;
    if (!columnOverUnit) {
        EXPECT_LE(units, std::max<int64_t>(apart, 1)) << "more units than the groups apart";
    }
    // The groups on units of their own hold their panels already, members overlapping or not.
    EXPECT_GE(units, std::min(rastersThePanelsFill(pool, lead.processorType), apart))
        << "fewer units than the pool's whole panels fill rasters";
    EXPECT_GE(units, std::min(unitsTheWholePanelsNeed(walls, lead.processorType), apart))
        << "fewer units than the pool's whole panels need";
}

// Routes the show in a direction drawn at random with Route All and checks every entry and pool
// against what it ordered before.
void routeAndCheckShow(Generator &gen, ProjectStore &store)
{
    const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
    store.updateAllWalls([&](ScreenWall &wall) { wall.wiringRoutingMode = direction; });

    // Groups and lone screens alike, each known by its first screen.
    std::map<QUuid, int64_t> before;
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        if (!ref.walls.empty())
            before[ref.walls.front()->id] = unitPlan(ref.members()).mainUnits;
    }
    const int64_t orderedBefore = store.pooledProcessorCount();

    routeAllScreens(store, direction);
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        if (!ref.walls.empty())
            checkEntry(ref, before[ref.walls.front()->id]);
    }
    EXPECT_EQ(store.pooledProcessorCount(), orderedBefore);

    for (const ProcessorPoolRef &pool : store.processorPoolRefs()) {
        if (!pool.groups.empty() && !pool.groups.front().walls.empty())
            checkPool(pool);
    }
}

// A custom panel of any size the product form takes, more pixels than a port's `portPixels`
// more often than not, and now and then wider or taller than most rasters.
CustomProduct anyCustomPanel(Generator &gen, int64_t portPixels)
{
    CustomProduct spec;
    spec.pixelsWide = gen.chance(20) ? gen.between(kMinCustomPanelPixels, kMaxCustomPanelPixels) : gen.between(64, 1400);
    const int64_t withinPort = std::clamp<int64_t>(portPixels / spec.pixelsWide, kMinCustomPanelPixels, kMaxCustomPanelPixels);
    if (gen.chance(60) && withinPort < kMaxCustomPanelPixels)
        spec.pixelsTall = gen.between(withinPort + 1, std::min(kMaxCustomPanelPixels, 3 * withinPort + 1));
    else
        spec.pixelsTall = gen.between(kMinCustomPanelPixels, withinPort);
    return spec;
}

// A split column with what else a screen's canvas may carry beside it, each now and then: a
// manual window over part of the screen, corner and triangle tiles (on a Graphite, which shows
// them), row sections, bands of rows.
void splitWithOwnLayout(Generator &gen, ScreenWall &wall, bool lone)
{
    if (gen.chance(35))
        wall.product = gen.chance(70) ? ProductType::graphite : ProductType::graphiteHalf;
    if (wall.widthPanels < 2)
        wall.widthPanels = 2;
    test::cutAtSplitColumn(wall, gen);
    if (lone && gen.chance(40)) {
        wall.manualCanvasWidth = pixelWidth(wall) * gen.between(30, 150) / 100 + 1;
        wall.manualCanvasHeight = pixelHeight(wall) * gen.between(30, 150) / 100 + 1;
        wall.manualCanvasOffsetX = gen.between(0, pixelWidth(wall) / 2);
        wall.manualCanvasOffsetY = gen.between(0, pixelHeight(wall) / 2);
    }
    if (gen.chance(45))
        wall.cornerTiles.insert(gen.anyCase<CornerPosition>());
    if (gen.chance(30))
        wall.triangleTiles.insert(gen.anyCase<TrianglePosition>());
    if (gen.chance(35)) {
        wall.canvasSplitRows = gen.between(2, 4);
        wall.canvasRowSpacingY = gen.between(0, 300);
    } else if (!wall.manualCanvasWidth && gen.chance(20)) {
        // Bands under a manual size of the screen's own are left out, as above.
        wall.canvasSplitCols = gen.between(2, 3);
        wall.canvasColSpacingX = gen.between(0, 300);
    }
}

// A lone screen, or a group of two or three with one member or more so cut, added through the
// store; returns its first screen.
QUuid addSplitEntry(Generator &gen, ProjectStore &store, const SignalSettings &settings)
{
    const bool large = gen.chance(40);
    const int64_t members = gen.chance(45) ? 1 : gen.between(2, 3);
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            panelsOf(gen, wall, large, std::nullopt);
            settings.applyTo(wall);
        });
        ids.push_back(id);
    }
    if (members == 1) {
        store.updateWall(ids.front(), [&](ScreenWall &wall) { splitWithOwnLayout(gen, wall, true); });
        return ids.front();
    }
    const std::optional<QUuid> group = test::combineIntoGroup(store, ids, gen);
    EXPECT_TRUE(group);
    if (!group)
        return ids.front();
    const size_t cut = size_t(gen.between(0, members - 1));
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i == cut || gen.chance(30))
            store.updateWall(ids[i], [&](ScreenWall &wall) { splitWithOwnLayout(gen, wall, false); });
    }
    // Now and then the group's manual size on its first member.
    if (gen.chance(25)) {
        store.updateWall(ids.front(), [&](ScreenWall &w) {
            w.manualCanvasWidth = gen.between(1000, 12000);
            w.manualCanvasHeight = gen.between(600, 6000);
        });
    }
    store.updateGroupWalls(*group, [&](ScreenWall &wall) { settings.applyTo(wall); });
    return ids.front();
}

// Every canvas setting a screen may carry, each now and then, so that any two meet: a manual
// window anywhere over the screen (a lone screen's own; a group's is its first member's), row
// sections, bands of rows, a split column with its second part anywhere, corner and triangle
// tiles on a Graphite among the custom panels, a member's canvas y.
void everyCanvasSetting(Generator &gen, ScreenWall &wall, bool lone)
{
    if (gen.chance(20))
        wall.product = gen.chance(70) ? ProductType::graphite : ProductType::graphiteHalf;
    if (lone && gen.chance(50)) {
        if (gen.chance(85))
            wall.manualCanvasWidth = pixelWidth(wall) * gen.between(30, 150) / 100 + 1;
        if (gen.chance(85))
            wall.manualCanvasHeight = pixelHeight(wall) * gen.between(30, 150) / 100 + 1;
        wall.manualCanvasOffsetX = gen.chance(50) ? 0 : gen.between(0, pixelWidth(wall) / 2);
        wall.manualCanvasOffsetY = gen.chance(50) ? 0 : gen.between(0, pixelHeight(wall) / 2);
    }
    if (gen.chance(40)) {
        wall.canvasSplitRows = gen.between(2, 4);
        wall.canvasRowSpacingY = gen.between(0, 300);
    }
    if (gen.chance(40)) {
        wall.canvasSplitCols = gen.between(2, 3);
        wall.canvasColSpacingX = gen.between(0, 300);
    }
    if (wall.widthPanels > 1 && gen.chance(40))
        test::cutAtSplitColumn(wall, gen);
    if (gen.chance(40))
        wall.cornerTiles.insert(gen.anyCase<CornerPosition>());
    if (gen.chance(25))
        wall.triangleTiles.insert(gen.anyCase<TrianglePosition>());
    if (!lone && gen.chance(30))
        wall.groupCanvasY = gen.between(1, 3000);
}

// A lone screen, or a group of two or three in any mode, of custom panels (now and then a member
// of a catalogue product beside them), each screen carrying any of the canvas settings above,
// the group now and then stood anywhere and on a manual size of its own; added through the
// store, returns its first screen.
QUuid addEntryWithEverySetting(Generator &gen, ProjectStore &store, const SignalSettings &settings,
                               const CustomProduct &custom)
{
    const bool large = gen.chance(35);
    const int64_t members = gen.chance(45) ? 1 : gen.between(2, 3);
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            panelsOf(gen, wall, large, i > 0 && gen.chance(20) ? std::nullopt : std::optional(custom));
            settings.applyTo(wall);
        });
        ids.push_back(id);
    }
    if (members == 1) {
        store.updateWall(ids.front(), [&](ScreenWall &wall) { everyCanvasSetting(gen, wall, true); });
        return ids.front();
    }
    const std::optional<QUuid> group = test::combineIntoGroup(store, ids, gen);
    EXPECT_TRUE(group);
    if (!group)
        return ids.front();
    const bool apart = gen.chance(30);
    for (const QUuid &id : ids) {
        if (apart)
            store.setGroupPanelPosition(id, gen.between(0, 9000), gen.between(0, 6000));
        if (gen.chance(60))
            store.updateWall(id, [&](ScreenWall &wall) { everyCanvasSetting(gen, wall, false); });
    }
    if (gen.chance(25)) {
        store.updateWall(ids.front(), [&](ScreenWall &w) {
            w.manualCanvasWidth = gen.between(1000, 16000);
            w.manualCanvasHeight = gen.between(600, 9000);
        });
    }
    store.updateGroupWalls(*group, [&](ScreenWall &wall) { settings.applyTo(wall); });
    return ids.front();
}

// One show of every layout, from its seed.
void everyLayoutShow(uint64_t seed)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Generator gen(seed);
    ProjectStore store;
    // Entries of a show often share a processor: those may share a pool.
    const SignalSettings shared = anySettings(gen);
    const int64_t entries = gen.between(1, 4);
    std::vector<QUuid> firsts;
    for (int64_t i = 0; i < entries; ++i) {
        const SignalSettings settings = gen.chance(60) ? shared : anySettings(gen);
        firsts.push_back(addEntry(gen, store, settings));
    }
    // Two to all of the entries in one pool.
    if (firsts.size() > 1 && gen.chance(60)) {
        const int64_t pooled = gen.between(2, int64_t(firsts.size()));
        for (int64_t i = 1; i < pooled; ++i)
            store.linkProcessorPool(firsts[0], firsts[size_t(i)]);
    }
    routeAndCheckShow(gen, store);
}

// One show of custom panels of any size, from its seed.
void customPanelShow(uint64_t seed)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Generator gen(seed);
    ProjectStore store;
    SignalSettings shared = anySettings(gen);
    shared.frequency = gen.anyCase<Frequency>();
    shared.bitDepth = gen.anyCase<BitDepth>();
    const int64_t entries = gen.between(1, 3);
    std::vector<QUuid> firsts;
    for (int64_t i = 0; i < entries; ++i) {
        ScreenWall probe;
        shared.applyTo(probe);
        firsts.push_back(addEntry(gen, store, shared, anyCustomPanel(gen, pixelsPerPort(probe))));
    }
    if (firsts.size() > 1 && gen.chance(50)) {
        for (size_t i = 1; i < firsts.size(); ++i)
            store.linkProcessorPool(firsts[0], firsts[i]);
    }
    routeAndCheckShow(gen, store);
}

} // namespace

TEST(GeneratedGroupUnits, EveryLayoutOrdersAndWiresTheUnitsItsPanelsNeed)
{
    for (const uint64_t seed : test::sweepSeeds(400, 7919)) {
        everyLayoutShow(seed);
        if (::testing::Test::HasFailure())
            return;
    }
}

// Custom panels of any size, half the time more pixels than one port carries, on any processor,
// port formula, frame rate and bit depth, in every layout the shows above take.
TEST(GeneratedGroupUnits, CustomPanelsOfAnySizeStayWithinTheirUnitsPixels)
{
    for (const uint64_t seed : test::sweepSeeds(250, 6151)) {
        customPanelShow(seed);
        if (::testing::Test::HasFailure())
            return;
    }
}

// Shows of the two sweeps above that once broke their units' limits, each run on its own.
TEST(GeneratedGroupUnits, ShowsOnceOverTheirUnitsLimitsHoldThem)
{
    for (const uint64_t seed : {22117767ull})
        everyLayoutShow(seed);
    for (const uint64_t seed : {9060423ull, 9693976ull, 12781778ull, 17641068ull, 15002289ull})
        customPanelShow(seed);
}

// Custom panels of any size, most more pixels than one port carries and some more than a unit
// drives, with every canvas setting beside every other (a manual window, row sections, bands of
// rows, a split column, tiles, half rows, a canvas y, groups plain, mirrored and one picture,
// pools) on any processor, port formula, frame rate and bit depth: each must hold as the shows
// above, placed where the pictures draw its panels.
TEST(GeneratedGroupUnits, CustomPanelsWithEveryCanvasSettingBesideEveryOtherStayWithinTheirUnits)
{
    for (uint64_t n = 1, shows = showCount(200); n <= shows; ++n) {
        const uint64_t seed = n * 7207;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        SignalSettings shared = anySettings(gen);
        shared.frequency = gen.anyCase<Frequency>();
        shared.bitDepth = gen.anyCase<BitDepth>();
        ScreenWall probe;
        shared.applyTo(probe);
        const int64_t entries = gen.between(1, 3);
        std::vector<QUuid> firsts;
        for (int64_t i = 0; i < entries; ++i)
            firsts.push_back(addEntryWithEverySetting(gen, store, shared, anyCustomPanel(gen, pixelsPerPort(probe))));
        if (firsts.size() > 1 && gen.chance(40)) {
            for (size_t i = 1; i < firsts.size(); ++i)
                store.linkProcessorPool(firsts[0], firsts[i]);
        }
        routeAndCheckShow(gen, store);
        if (::testing::Test::HasFailure())
            return;
    }
}

// Pools of two to four groups of one product, each group plain, mirrored or one picture, whose
// panels more than fill one SX40 raster, by area or by whole panels, while their pixels stay
// within one unit's catalogue pixels: more units than one, each group's too.
TEST(GeneratedGroupUnits, APoolOverflowingOneRasterOrdersTheRastersItsPanelsFill)
{
    const ProcessorType processor = ProcessorType::bromptonSX40;
    const int64_t rasterWidth = maxCanvasWidth(processor);
    const int64_t rasterHeight = maxCanvasHeight(processor);
    for (uint64_t n = 1, shows = showCount(60); n <= shows; ++n) {
        const uint64_t seed = n * 104729;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        // A product of which one raster holds fewer whole panels than one unit's pixels.
        ScreenWall probe;
        int64_t fit = 0;
        int64_t room = 0;
        do {
            probe.product = anyPanelProduct(gen);
            const int64_t w = panelPixelWidth(probe);
            const int64_t h = panelPixelHeight(probe);
            fit = (rasterWidth / w) * (rasterHeight / h);
            room = pixelCapacityPerUnit(processor) / (w * h);
        } while (room <= fit);
        // Panels in rows of the same height, the columns shared out over the groups' members.
        const int64_t groups = gen.between(2, 4);
        const int64_t rows = gen.between(1, rasterHeight / panelPixelHeight(probe));
        const int64_t columns = (fit + rows) / rows;
        if (rows * columns > room || columns < groups * 2)
            continue;
        ProjectStore store;
        const SignalSettings settings{processor, gen.anyCase<PortFormula>(), false, false, std::nullopt, std::nullopt};
        std::vector<QUuid> firsts;
        int64_t left = columns;
        for (int64_t g = 0; g < groups; ++g) {
            const int64_t share = g + 1 == groups ? left : gen.between(2, left - 2 * (groups - g - 1));
            left -= share;
            const int64_t members = share >= 2 && gen.chance(60) ? 2 : 1;
            std::vector<QUuid> ids;
            for (int64_t m = 0; m < members; ++m) {
                const QUuid id = store.addWall();
                store.updateWall(id, [&](ScreenWall &wall) {
                    wall.product = probe.product;
                    wall.widthPanels = members == 1 ? share : (m == 0 ? share / 2 : share - share / 2);
                    wall.heightRows = rows;
                    settings.applyTo(wall);
                });
                ids.push_back(id);
            }
            if (members > 1) {
                const std::optional<QUuid> group = test::combineIntoGroup(store, ids, gen);
                ASSERT_TRUE(group);
                store.updateGroupWalls(*group, [&](ScreenWall &wall) { settings.applyTo(wall); });
            }
            firsts.push_back(ids.front());
        }
        for (size_t i = 1; i < firsts.size(); ++i)
            store.linkProcessorPool(firsts[0], firsts[i]);
        const std::vector<ProcessorPoolRef> pools = store.processorPoolRefs();
        ASSERT_EQ(pools.size(), 1u);
        const int64_t ordered = processorCount(pools.front());
        EXPECT_GE(ordered, 2) << rows * columns << " panels where a raster holds " << fit;
        checkPool(pools.front());

        routeAllScreens(store, WiringRoutingMode::tlColMajor);
        EXPECT_EQ(processorCount(store.processorPoolRefs().front()), ordered) << "the pool's units change on routing";
        checkPool(store.processorPoolRefs().front());
        if (::testing::Test::HasFailure())
            return;
    }
}

// Split columns with a manual window, tiles, row sections or bands beside them, in lone screens,
// group members and pools: every unit's panels, placed where the pictures draw the parts, within
// one raster and the unit's pixels; never fewer units than the panels need there, never more
// than the parts (or the members) packed apart; the pages' count wired by Route All.
TEST(GeneratedGroupUnits, SplitColumnsBesideWindowsTilesSectionsAndBandsHoldTheirUnitsToTheParts)
{
    const uint64_t shows = showCount(150);
    for (uint64_t n = 1; n <= shows; ++n) {
        const uint64_t seed = n * 15485863;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        const SignalSettings shared = anySettings(gen);
        const int64_t entries = gen.between(1, 3);
        std::vector<QUuid> firsts;
        for (int64_t i = 0; i < entries; ++i)
            firsts.push_back(addSplitEntry(gen, store, gen.chance(70) ? shared : anySettings(gen)));
        if (firsts.size() > 1 && gen.chance(60)) {
            for (size_t i = 1; i < firsts.size(); ++i)
                store.linkProcessorPool(firsts[0], firsts[i]);
        }
        routeAndCheckShow(gen, store);
        if (::testing::Test::HasFailure())
            return;
    }
}

// Groups of two or three, plain, mirrored or one picture, on any processor: a member of custom
// panels above one port's pixels (a unit holds a few of them, now and then not one) stands over
// or beside a member cut at a split column, its second part anywhere, and now and then a third
// member of either kind. Route All flags nothing it wired (a panel alone above a whole unit on a
// unit of its own aside) and holds as the shows above.
TEST(GeneratedGroupUnits, CustomPanelsAboveAPortBesideASplitMemberStayWithinTheirUnits)
{
    for (uint64_t n = 1, shows = showCount(120); n <= shows; ++n) {
        const uint64_t seed = n * 9973;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        SignalSettings settings = anySettings(gen);
        // A Helios carries the chains on its own rules; processors with outputs of their own here.
        while (settings.processor == ProcessorType::megapixelHelios)
            settings.processor = gen.anyCase<ProcessorType>();
        ScreenWall probe;
        settings.applyTo(probe);
        CustomProduct panel;
        panel.pixelsWide = gen.between(64, 1400);
        const int64_t aboveAPort = std::min(pixelsPerPort(probe) / panel.pixelsWide + 1, kMaxCustomPanelPixels);
        const int64_t aboveAUnit =
            std::min(pixelCapacityPerUnit(settings.processor) / panel.pixelsWide + 1, kMaxCustomPanelPixels);
        panel.pixelsTall = gen.chance(15) ? aboveAUnit : gen.between(aboveAPort, std::max(aboveAPort, aboveAUnit - 1));
        std::vector<QUuid> ids;
        const int64_t members = gen.between(2, 3);
        for (int64_t i = 0; i < members; ++i) {
            const QUuid id = store.addWall();
            store.updateWall(id, [&](ScreenWall &wall) {
                const bool custom = i == 0 || gen.chance(30);
                panelsOf(gen, wall, i > 0 && gen.chance(40), custom ? std::optional(panel) : std::nullopt);
                if (custom) {
                    wall.widthPanels = gen.between(1, 8);
                    wall.heightRows = gen.between(1, 3);
                    wall.firstRowHalf = false;
                    wall.lastRowHalf = false;
                }
                settings.applyTo(wall);
            });
            ids.push_back(id);
        }
        const std::optional<QUuid> group = test::combineIntoGroup(store, ids, gen);
        ASSERT_TRUE(group);
        // The custom member over the split member's columns, or anywhere; the split member below.
        const ScreenWall first = *store.wall(ids.front());
        const int64_t below = pixelHeight(first);
        store.setGroupPanelPosition(ids.front(), gen.chance(60) ? gen.between(0, 3) * panelPixelWidth(first)
                                                                : gen.between(0, 6000),
                                    0);
        for (size_t i = 1; i < ids.size(); ++i) {
            store.setGroupPanelPosition(ids[i], gen.chance(50) ? 0 : gen.between(0, 6000), below + gen.between(0, 2000));
            if (i == 1 || gen.chance(30)) {
                store.updateWall(ids[i], [&](ScreenWall &wall) {
                    if (wall.widthPanels < 2)
                        wall.widthPanels = 2;
                    test::cutAtSplitColumn(wall, gen);
                });
            }
        }
        store.updateGroupWalls(*group, [&](ScreenWall &wall) { settings.applyTo(wall); });
        routeAndCheckShow(gen, store);
        if (::testing::Test::HasFailure())
            return;
    }
}

namespace {

// The fewest units a lone screen of whole panels takes, counted from its panels alone (a unit
// may take panels of several bands of rows side by side), each unit at most its outputs' chains
// of as many panels as one port carries, and no more panels than its pixels hold.
int64_t unitsThePanelsFill(const ScreenWall &wall)
{
    const int64_t panelPx = panelPixelWidth(wall) * panelPixelHeight(wall);
    const int64_t chains = portsPerUnit(wall.processorType) / (wall.redundancy ? 2 : 1);
    const int64_t perUnit = std::min(chains * (pixelsPerPort(wall) / panelPx), pixelCapacityPerUnit(wall.processorType) / panelPx);
    if (perUnit <= 0)
        return 0;
    return (wall.widthPanels * wall.heightRows + perUnit - 1) / perUnit;
}

// Whether a lone screen's plan puts the leftovers of two bands of rows on one unit.
bool sharesLeftovers(const ScreenWall &wall)
{
    const auto shares = [&](const ScreenWall &screen) {
        const RunPlanRef plan = planUnits(screen, wall.wiringRoutingMode);
        return std::any_of(plan->zoneBands.begin(), plan->zoneBands.end(),
                           [](const ZoneBands &zone) { return zone.takesNextLeftover; });
    };
    const std::vector<BandPiece> pieces = columnBandPieces(wall);
    if (pieces.empty())
        return shares(wall);
    return std::any_of(pieces.begin(), pieces.end(), [&](const BandPiece &piece) { return shares(piece.screen); });
}

} // namespace

// Lone screens of whole panels on processors with outputs of their own, often in bands of rows
// side by side, of as many rows as leave a unit's worth of rows over in each band: each band's
// bands of rows may leave a narrow unit at the end, two of which may share a unit. Each show is
// routed and must hold as the shows above, and take no fewer units than its panels fill.
TEST(GeneratedGroupUnits, BandsWhoseLeftoversMayShareAUnitTakeTheUnitsTheirPanelsFill)
{
    const ProcessorType processors[] = {ProcessorType::novaVX4S,   ProcessorType::novaMCTRL660Pro,
                                        ProcessorType::bromptonM2B, ProcessorType::bromptonS8,
                                        ProcessorType::colorlightX4, ProcessorType::novaVX1000};
    const ProductType products[] = {ProductType::graphite, ProductType::blackOnyx, ProductType::roeBO2};
    int64_t shared = 0;
    for (uint64_t n = 1, shows = showCount(160); n <= shows; ++n) {
        const uint64_t seed = n * 6151;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        const QUuid id = store.addWall();
        const SignalSettings settings{processors[gen.between(0, std::size(processors) - 1)],
                                      gen.anyCase<PortFormula>(), gen.chance(60), gen.chance(20),
                                      std::nullopt, std::nullopt};
        const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.product = products[gen.between(0, std::size(products) - 1)];
            settings.applyTo(wall);
            wall.wiringRoutingMode = direction;
            wall.widthPanels = gen.between(3, 36);
            if (gen.chance(70)) {
                wall.canvasSplitCols = gen.between(2, 3);
                wall.canvasColSpacingX = gen.between(0, 200);
            }
            // Bands of rows of one to four of a unit's rows, and one row over.
            const int64_t rasterRows = std::max<int64_t>(maxCanvasHeight(wall.processorType) / panelPixelHeight(wall), 1);
            const int64_t perBand = gen.between(1, std::min<int64_t>(rasterRows, 4)) * gen.between(1, 3) + gen.between(0, 1);
            wall.heightRows = perBand * std::max<int64_t>(wall.canvasSplitCols, 1);
        });
        const ProcessorGroupRef before = store.processorGroupRefs().front();
        const int64_t ordered = unitPlan(before.members()).mainUnits;
        routeAllScreens(store, direction);
        const ProcessorGroupRef entry = store.processorGroupRefs().front();
        checkEntry(entry, ordered);
        const ScreenWall &wall = *entry.walls.front();
        EXPECT_GE(ordered, unitsThePanelsFill(wall)) << "fewer units than the panels fill";
        if (sharesLeftovers(wall))
            ++shared;
        if (::testing::Test::HasFailure())
            return;
    }
    // The shows hold leftovers that share units.
    EXPECT_GT(shared, 0);
}

// Groups of one product driven as one picture (every third mirrored) on processors with outputs
// of their own, often taller than a raster, whose members' panels fill one rectangle: two or three
// side by side with as many rows, two or three stacked with as many columns, or both (a row of two
// over one as wide as both, or two by two). Rows of units of any height may hold chains across the
// members' seams. Each is routed and must hold as the shows above (never more units than its
// members apart), take no fewer units than its panels fill, and no more than one screen of the same
// panels planned on its own.
TEST(GeneratedGroupUnits, OnePictureGroupsInRowsOfUnitsTakeTheUnitsTheirPanelsFill)
{
    const ProcessorType processors[] = {ProcessorType::novaMCTRL660Pro, ProcessorType::novaVX4S,
                                        ProcessorType::bromptonM2B, ProcessorType::colorlightX4};
    const ProductType products[] = {ProductType::roeBlackPearl2V2, ProductType::graphite, ProductType::blackOnyx};
    int64_t lowerRows = 0;
    std::set<int> layouts;
    for (uint64_t n = 1, shows = showCount(120); n <= shows; ++n) {
        const uint64_t seed = n * 4099;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        const SignalSettings settings{processors[gen.between(0, std::size(processors) - 1)],
                                      gen.anyCase<PortFormula>(), gen.chance(60), false, std::nullopt,
                                      std::nullopt};
        const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
        const ProductType product = products[gen.between(0, std::size(products) - 1)];
        const auto ofTheShow = [&](ScreenWall &wall) {
            wall.product = product;
            settings.applyTo(wall);
            wall.wiringRoutingMode = direction;
        };
        // Each member's place in panels, and its size: side by side, stacked, or both.
        struct Cell
        {
            int64_t column, row, width, rows;
        };
        std::vector<Cell> cells;
        const int layout = int(gen.between(0, 2));
        layouts.insert(layout);
        if (layout == 0) {
            const int64_t rows = gen.between(2, 14);
            for (int64_t m = gen.between(2, 3), x = 0; m > 0; --m) {
                cells.push_back({x, 0, gen.between(1, 30), rows});
                x += cells.back().width;
            }
        } else if (layout == 1) {
            const int64_t width = gen.between(1, 30);
            for (int64_t m = gen.between(2, 3), y = 0; m > 0; --m) {
                cells.push_back({0, y, width, gen.between(1, 7)});
                y += cells.back().rows;
            }
        } else {
            const int64_t left = gen.between(1, 15);
            const int64_t right = gen.between(1, 15);
            const int64_t top = gen.between(1, 7);
            const int64_t bottom = gen.between(1, 7);
            cells = {{0, 0, left, top}, {left, 0, right, top}};
            if (gen.chance(50)) {
                cells.push_back({0, top, left + right, bottom});
            } else {
                cells.push_back({0, top, left, bottom});
                cells.push_back({left, top, right, bottom});
            }
        }
        std::vector<QUuid> ids;
        int64_t panels = 0;
        int64_t columns = 0;
        int64_t rows = 0;
        for (const Cell &cell : cells) {
            const QUuid id = store.addWall();
            store.updateWall(id, [&](ScreenWall &wall) {
                ofTheShow(wall);
                wall.widthPanels = cell.width;
                wall.heightRows = cell.rows;
            });
            ids.push_back(id);
            panels += cell.width * cell.rows;
            columns = std::max(columns, cell.column + cell.width);
            rows = std::max(rows, cell.row + cell.rows);
        }
        store.combineScreens(ids.front(), std::set<QUuid>(ids.begin() + 1, ids.end()));
        const std::optional<QUuid> group = store.wall(ids.front())->processorGroupID;
        ASSERT_TRUE(group);
        const bool mirrored = n % 3 == 0;
        store.setGroupModes(*group, mirrored, !mirrored);
        store.arrangeGroupInRow(*group);
        if (layout != 0) {
            const ScreenWall probe = *store.wall(ids.front());
            for (size_t i = 0; i < ids.size(); ++i)
                store.setGroupPanelPosition(ids[i], cells[i].column * panelPixelWidth(probe),
                                            cells[i].row * panelPixelHeight(probe));
        }
        SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << columns << " x " << rows << " panels");
        const int64_t ordered = unitPlan(store.processorGroupRefs().front().members()).mainUnits;
        routeAllScreens(store, direction);
        const ProcessorGroupRef entry = store.processorGroupRefs().front();
        checkEntry(entry, ordered);
        // Every panel once, at most the chains of a unit's outputs of the panels a port carries.
        const ScreenWall &first = *entry.walls.front();
        const int64_t panelPx = panelPixelWidth(first) * panelPixelHeight(first);
        const int64_t perUnit = std::min(portsPerUnit(first.processorType) / (first.redundancy ? 2 : 1)
                                             * (pixelsPerPort(first) / panelPx),
                                         pixelCapacityPerUnit(first.processorType) / panelPx);
        if (perUnit > 0) {
            EXPECT_GE(ordered, (panels + perUnit - 1) / perUnit) << "fewer units than the panels fill";
        }
        // One screen of the same panels, with the same settings, in a project of its own.
        ProjectStore alone;
        alone.updateWall(alone.addWall(), [&](ScreenWall &wall) {
            ofTheShow(wall);
            wall.widthPanels = columns;
            wall.heightRows = rows;
        });
        EXPECT_LE(ordered, unitPlan(alone.processorGroupRefs().front().members()).mainUnits)
            << "more units than one screen of the same panels";
        if (!planUnits(entry.members(), direction)->rowCuts.empty())
            ++lowerRows;
        if (::testing::Test::HasFailure())
            return;
    }
    // The shows hold pictures planned in rows of units lower than the canvas, and every layout.
    EXPECT_GT(lowerRows, 0);
    EXPECT_EQ(layouts.size(), 3u);
}

namespace {

// The fewest units of a group driven as one picture over rows of units, trying every band height
// its rows can be cut into: the members' units on their own canvas zones as they stand, and those
// of each height from one panel row up to the tallest a unit holds (its raster, and what its
// pixels hold of the widest member's column), each band of rows its own zone row; of those that
// leave no column with more chains than a unit's ports carry, none where every one does. Members
// stand from one top with one panel height.
std::optional<int64_t> fewestOfEveryBandHeight(GroupMembers members, WiringRoutingMode mode)
{
    const ScreenWall &first = *members.front();
    const CanvasZones zones = togetherCanvasZones(members, mode);
    const RunPlan together = zones.count() > 1 ? zonedRunPlan(members, mode, 1, zones) : bandedRunPlan(members, mode, 1, zones);
    std::optional<int64_t> fewest;
    if (!together.lineExceedsUnit())
        fewest = together.units;
    const int64_t height = panelPixelHeight(first);
    int64_t top = zones.columnTop(first, 0);
    int64_t bottom = 0;
    int64_t widest = 1;
    for (const ScreenWall *wall : members) {
        bottom = std::max(bottom, zones.columnTop(*wall, 0) + pixelHeight(*wall));
        widest = std::max(widest, panelPixelWidth(*wall));
    }
    const int64_t tallest = std::min<int64_t>(maxCanvasHeight(first.processorType),
                                              pixelCapacityPerUnit(first.processorType) / widest);
    bool uncut = false;
    for (int64_t rows = 1; rows <= tallest / height; ++rows) {
        CanvasZones banded = zones;
        banded.rowCuts.clear();
        for (int64_t at = top + rows * height; at < bottom && banded.rowCuts.size() < 4096; at += rows * height)
            banded.rowCuts.push_back(at);
        // Every height past the members' rows leaves them whole.
        if (banded.rowCuts.empty() && std::exchange(uncut, true))
            continue;
        banded.down = int64_t(banded.rowCuts.size()) + 1;
        const RunPlan plan = zonedRunPlan(members, mode, 1, banded);
        if (!plan.lineExceedsUnit())
            fewest = std::min(fewest.value_or(plan.units), plan.units);
    }
    return fewest;
}

} // namespace

// Groups driven as one picture or mirrored whose members stand from one top with one panel
// height, side by side with gaps or not, stacked where mirrored, each member with rows of its own
// or all alike, on any processor, direction and port formula: catalogue panels, and custom panels
// down to one pixel tall, whose rows a unit's raster cuts at hundreds of heights. The planner's
// search over band heights must find what trying every height finds: never more units.
TEST(GeneratedGroupUnits, OnePictureBandHeightsTakeNoMoreUnitsThanTryingEveryHeight)
{
    const ProcessorType rowsMatter[] = {ProcessorType::novaMCTRL660Pro, ProcessorType::novaVX4S,
                                        ProcessorType::bromptonM2B, ProcessorType::colorlightX4,
                                        ProcessorType::megapixelHelios};
    int64_t fewerInRows = 0;
    int64_t manyHeights = 0;
    for (uint64_t n = 1, shows = showCount(60); n <= shows; ++n) {
        const uint64_t seed = n * 6007;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        SignalSettings settings = anySettings(gen);
        if (gen.chance(60))
            settings.processor = rowsMatter[gen.between(0, std::size(rowsMatter) - 1)];
        const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
        const bool mirrored = gen.chance(40);
        // Panels of one height: one catalogue product, or custom panels of one height and widths
        // of their own, a few pixels tall now and then.
        const bool custom = gen.chance(45);
        const int64_t customTall = gen.chance(50) ? gen.between(1, 8) : gen.between(9, 400);
        const bool sameRows = gen.chance(60);
        const ProductType product = anyPanelProduct(gen);
        const int64_t members = gen.between(2, 4);
        const int64_t maxRows = custom && customTall <= 8 ? 300 : 14;
        const int64_t rows = gen.between(1, maxRows);
        const QUuid group = QUuid::createUuid();
        const int64_t top = gen.chance(30) ? gen.between(1, 600) : 0;
        std::vector<ScreenWall> walls;
        int64_t x = 0;
        for (int64_t m = 0; m < members; ++m) {
            ScreenWall wall;
            wall.id = QUuid::createUuid();
            wall.product = product;
            if (custom) {
                CustomProduct spec;
                spec.pixelsWide = gen.between(16, 600);
                spec.pixelsTall = customTall;
                wall.product = ProductType::custom;
                wall.customSpec = spec;
            }
            wall.widthPanels = gen.between(1, 24);
            wall.heightRows = sameRows ? rows : gen.between(1, maxRows);
            settings.applyTo(wall);
            wall.wiringRoutingMode = direction;
            wall.processorGroupID = group;
            wall.groupMirrorMode = mirrored;
            wall.groupUnifiedMode = !mirrored;
            // Mirrored members stacked at the origin now and then, as mirroring places them.
            const bool stacked = mirrored && n % 2 == 0;
            wall.groupPanelCol = stacked ? 0 : x;
            wall.groupPanelRow = top;
            x += wall.widthPanels * panelPixelWidth(wall) + (gen.chance(40) ? gen.between(0, 3000) : 0);
            walls.push_back(wall);
        }
        ProjectStore store;
        store.setWalls(walls);
        const ProcessorGroupRef entry = store.processorGroupRefs().front();
        ASSERT_EQ(entry.walls.size(), size_t(members));
        const GroupMembers grouped = entry.members();
        const std::optional<int64_t> everyHeight = fewestOfEveryBandHeight(grouped, direction);
        const RunPlanRef plan = planUnits(grouped, direction);
        if (everyHeight) {
            EXPECT_FALSE(plan->lineExceedsUnit()) << "a column left over its unit's ports where a band height holds it";
            EXPECT_LE(plan->units, *everyHeight)
                << "more units than trying every band height finds (" << storedText(settings.processor).toStdString()
                << ", " << caseName(direction).toStdString() << ", mirrored " << mirrored << ")";
        }
        const CanvasZones zones = togetherCanvasZones(grouped, direction);
        const RunPlan together = zones.count() > 1 ? zonedRunPlan(grouped, direction, 1, zones)
                                                   : bandedRunPlan(grouped, direction, 1, zones);
        if (everyHeight && *everyHeight < together.units)
            ++fewerInRows;
        if (custom && customTall <= 8)
            ++manyHeights;
        if (::testing::Test::HasFailure())
            return;
    }
    // The shows hold pictures that rows of units lower than the canvas pack on fewer units, and
    // pictures of hundreds of band heights.
    EXPECT_GT(fewerInRows, 0);
    EXPECT_GT(manyHeights, 0);
}
