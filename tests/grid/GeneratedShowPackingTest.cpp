// Shows made through the store's own operations from a fixed list of seeds: lone screens and
// groups of every mode, every product (a custom one at its pixel limits too), every processor
// and redundancy, the eight routing directions, half and corner rows, members side by side,
// stacked and offset. Each show is routed with Route All and must hold: every panel on exactly
// one port; each unit's panels within its canvas across and down, its pixels and its ports, and
// no unit without panels; a lone screen's units no more than a search over band heights finds;
// a group's units no more than its members' packed apart; each chain within its port's pixels;
// the figures shown before routing those shown after; the preview's zones, the per-processor
// files and a group's drawn units the units the route uses; and the saved file opens as the
// same project.

#include "grid/GridPngExport.h"
#include "grid/GroupUnitCells.h"
#include "grid/ProcessorZones.h"

#include "model/GearCategory.h"
#include "model/ModelLimits.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/plan/PortRuns.h"
#include "model/ProcessorType.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"
#include "model/SignalSectionTexts.h"
#include "model/UnwiredPanels.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringMode.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/LoneScreenRuns.h"
#include "support/PowerFigures.h"
#include "support/ScreenOutOfGroup.h"
#include "support/GeneratedGroup.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>
#include <unordered_map>

using namespace vm;

namespace {

using Generator = test::SeededGenerator;

// The signal settings the editor writes; on a Helios, signal redundancy only with "Tile Link"
// or "Switch", processor redundancy only with "Dual Helios".
void signalSettings(Generator &gen, ScreenWall &wall)
{
    wall.processorType = gen.anyCase<ProcessorType>();
    wall.portFormula = gen.anyCase<PortFormula>();
    wall.redundancy = gen.chance(40);
    wall.frequency = gen.chance(60) ? Frequency::hz60 : gen.anyCase<Frequency>();
    wall.bitDepth = gen.chance(60) ? BitDepth::bit10 : gen.anyCase<BitDepth>();
    if (wall.processorType == ProcessorType::megapixelHelios) {
        wall.heliosSwitchMode = gen.anyCase<HeliosSwitchMode>();
        wall.heliosRedundancyMode = wall.redundancy ? (gen.chance(50) ? HeliosRedundancyMode::tileLink
                                                                      : HeliosRedundancyMode::seamlessSwitch)
                                                    : (gen.chance(50) ? HeliosRedundancyMode::none
                                                                      : HeliosRedundancyMode::dualHelios);
        wall.processorRedundancy = wall.heliosRedundancyMode == HeliosRedundancyMode::dualHelios;
    } else {
        wall.processorRedundancy = gen.chance(25);
    }
}

void panelsOf(Generator &gen, ScreenWall &wall, ProductType product, bool large)
{
    wall.product = product;
    if (product == ProductType::custom) {
        CustomProduct spec;
        // Now and then a panel at the largest or smallest size a custom product may have.
        const int64_t limits[] = {kMinCustomPanelPixels, kMaxCustomPanelPixels};
        spec.pixelsWide = gen.chance(20) ? limits[gen.between(0, 1)] : gen.between(16, 1200);
        spec.pixelsTall = gen.chance(20) ? limits[gen.between(0, 1)] : gen.between(16, 1200);
        wall.customSpec = spec;
    }
    wall.widthPanels = large ? gen.between(8, 70) : gen.between(1, 24);
    wall.heightRows = large ? gen.between(4, 24) : gen.between(1, 12);
    wall.firstRowHalf = gen.chance(20);
    wall.lastRowHalf = gen.chance(15);
    for (const CornerPosition corner : allCases<CornerPosition>()) {
        if (gen.chance(8))
            wall.cornerTiles.insert(corner);
    }
}

ProductType anyPanelProduct(Generator &gen)
{
    ProductType product = gen.anyCase<ProductType>();
    while (product == ProductType::projector)
        product = gen.anyCase<ProductType>();
    return product;
}

// One lone screen or one group, added through the store as the editor adds them.
void addEntry(Generator &gen, ProjectStore &store)
{
    ScreenWall settings;
    signalSettings(gen, settings);
    const auto apply = [&](ScreenWall &wall) {
        wall.processorType = settings.processorType;
        wall.portFormula = settings.portFormula;
        wall.redundancy = settings.redundancy;
        wall.processorRedundancy = settings.processorRedundancy;
        wall.frequency = settings.frequency;
        wall.bitDepth = settings.bitDepth;
        wall.heliosSwitchMode = settings.heliosSwitchMode;
        wall.heliosRedundancyMode = settings.heliosRedundancyMode;
    };
    const bool mixed = gen.chance(30);
    const ProductType product = anyPanelProduct(gen);
    const int64_t members = gen.chance(45) ? 1 : gen.between(2, 3);
    const bool large = gen.chance(35);
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            panelsOf(gen, wall, mixed ? anyPanelProduct(gen) : product, large);
            apply(wall);
        });
        ids.push_back(id);
    }
    if (members == 1)
        return;
    const std::optional<QUuid> group = test::combineIntoGroup(store, ids, gen);
    ASSERT_TRUE(group);
    const int layout = int(gen.between(0, 2)); // side by side, stacked, offset
    int64_t y = 0;
    for (const QUuid &id : ids) {
        const ScreenWall wall = *store.wall(id);
        if (layout == 1) {
            store.setGroupPanelPosition(id, 0, y);
            y += pixelHeight(wall) + gen.between(0, 300);
        } else if (layout == 2) {
            store.setGroupPanelPosition(id, wall.groupPanelCol + gen.between(0, 2000), gen.between(0, 3000));
        }
    }
    // The first screen's settings are the group's.
    store.updateGroupWalls(*group, apply);
}

// Where a panel sits: its box on the group canvas, or on a lone screen's own grid.
struct Box
{
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

Box panelBox(const ScreenWall &wall, const PanelCoord &panel, bool alone)
{
    const int64_t pxW = panelPixelWidth(wall);
    const int64_t x = (alone ? 0 : wall.groupPanelCol) + panel.col * pxW;
    const int64_t y = alone ? 0 : wall.groupPanelRow;
    const int64_t top = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
    return {x, y + top, x + pxW, y + displayRowBottom(wall, panel.row, panel.col)};
}

bool withoutPorts(const ScreenWall &first)
{
    return first.processorType == ProcessorType::megapixelHelios && first.redundancy
           && (first.heliosRedundancyMode == HeliosRedundancyMode::none
               || first.heliosRedundancyMode == HeliosRedundancyMode::dualHelios);
}

// The chains of the main units' primary ports: with signal redundancy the chain that follows
// its primary is its backup, reversed.
std::vector<const SignalPortAssignment *> primaryChains(const ScreenWall &first, int64_t mainUnits)
{
    std::vector<const SignalPortAssignment *> out;
    const std::vector<SignalPortAssignment> &all = first.signalWiring->assignments;
    std::vector<const SignalPortAssignment *> main;
    for (const SignalPortAssignment &a : all) {
        if (!first.processorRedundancy || a.portID.processorIndex < mainUnits)
            main.push_back(&a);
    }
    if (!first.redundancy || withoutPorts(first))
        return main;
    for (size_t i = 0; i + 1 < main.size(); i += 2)
        out.push_back(main[i]);
    return out;
}

struct Figures
{
    int64_t units = 0;
    int64_t distribution = 0;
    double ports = 0;

    bool operator==(const Figures &) const = default;
};

Figures figuresOf(GroupMembers members)
{
    const std::optional<double> wired = wiredPortDemand(members);
    return {unitPlan(members).total(), plannedDistributionUnits(members), wired ? *wired : portsNeeded(members)};
}

// The store keeps what it works out from its own screens until one of them is written: its
// figures must be those of copies of its screens, worked out afresh.
void expectFiguresWorkedOutAfresh(const ProjectStore &store)
{
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        std::vector<ScreenWall> copies;
        for (const ScreenWall *wall : ref.walls)
            copies.push_back(*wall);
        const std::vector<const ScreenWall *> afresh = addressesOf(copies);
        // Unchanged copies read what the store kept on its own thread; another thread works
        // everything out afresh.
        Figures fresh;
        bool freshOverrun = false;
        std::thread([&] {
            fresh = figuresOf(afresh);
            freshOverrun = signalWiringOverrunsUnits(afresh);
        }).join();
        EXPECT_EQ(figuresOf(ref.members()), fresh) << ref.walls.front()->name.toStdString();
        EXPECT_EQ(figuresOf(afresh), fresh) << ref.walls.front()->name.toStdString();
        EXPECT_EQ(signalWiringOverrunsUnits(ref.members()), freshOverrun);
    }
}

// What a group's pictures draw of its units: the cells and cuts on its canvas.
struct DrawnUnits
{
    std::vector<std::tuple<int64_t, int64_t, int64_t, std::vector<int64_t>>> cells; // zone, left, right, units
    std::vector<std::pair<int64_t, int64_t>> cuts; // x, zone row

    bool operator==(const DrawnUnits &) const = default;
};

DrawnUnits drawnUnits(GroupMembers members)
{
    const GroupUnitCells units = groupUnitCells(members);
    DrawnUnits drawn;
    for (const UnitCell &cell : units.cells)
        drawn.cells.emplace_back(cell.zone, cell.left, cell.right, cell.units);
    for (const UnitCut &cut : units.cuts)
        drawn.cuts.emplace_back(cut.x, cut.zoneRow);
    return drawn;
}

// The fewest units a lone screen of whole panels (no half rows, no tiles, its own canvas) needs
// by a search of this test's own: every band height that fits the canvas, each band's columns
// taken from the side the route starts on while the unit's canvas width, pixels and ports hold
// them. Runs are counted as the packings cut them, ports a unit gives its chains at their
// fewest, so no unit this search makes is more than a unit takes.
int64_t fewestUnitsBySearch(const ScreenWall &wall)
{
    const test::LoneScreenRuns lone(wall);
    int64_t chainsPerUnit = lone.chainsPerUnit;
    if (lone.helios && wall.processorRedundancy)
        chainsPerUnit = lone.ports / 2;
    std::optional<int64_t> best;
    const int64_t tallest = std::max<int64_t>(std::min(wall.heightRows, lone.maxH / std::max<int64_t>(lone.pxH, 1)), 1);
    for (int64_t height = 1; height <= tallest; ++height) {
        int64_t units = 0;
        for (int64_t top = 0; top < wall.heightRows; top += height) {
            const int64_t rows = std::min(height, wall.heightRows - top);
            for (int64_t done = 0; done < wall.widthPanels;) {
                int64_t columns = 1;
                while (done + columns < wall.widthPanels) {
                    const int64_t next = columns + 1;
                    const int64_t runs = lone.runsOf(next, rows);
                    if (next * lone.pxW > lone.maxW || next * rows * lone.weight > lone.capacity
                        || runs > chainsPerUnit)
                        break;
                    columns = next;
                }
                ++units;
                done += columns;
            }
        }
        if (!best || units < *best)
            best = units;
    }
    return best.value_or(1);
}

// Units a group's members take packed apart: each a lone screen of its own (out of the group,
// its own canvas) with the group's processor settings, its main units as the store plans them.
int64_t unitsPackedApart(GroupMembers members)
{
    const ScreenWall &first = *members.front();
    int64_t units = 0;
    for (const ScreenWall *member : members) {
        if (!usesProcessorUnits(*member))
            continue;
        ScreenWall alone = test::screenOutOfGroup(*member);
        alone.processorType = first.processorType;
        alone.portFormula = first.portFormula;
        alone.redundancy = first.redundancy;
        alone.processorRedundancy = first.processorRedundancy;
        alone.frequency = first.frequency;
        alone.bitDepth = first.bitDepth;
        alone.heliosSwitchMode = first.heliosSwitchMode;
        alone.heliosRedundancyMode = first.heliosRedundancyMode;
        alone.wiringRoutingMode = first.wiringRoutingMode;
        const ScreenWall *const refs[] = {&alone};
        units += routingUnitCount(GroupMembers(refs));
    }
    return units;
}

// Checks one routed entry (a lone screen or a group) against the packing's promises.
void checkEntry(const ProcessorGroupRef &ref, const Figures &before, const DrawnUnits &drawnBefore)
{
    const GroupMembers members = ref.members();
    const ScreenWall &first = *members.front();
    if (!first.signalWiring || withoutPorts(first) || !usesProcessorUnits(first))
        return;
    const bool alone = members.size() == 1;
    SCOPED_TRACE(testing::Message() << members.size() << " screens on " << storedText(first.processorType).toStdString()
                                    << ", " << caseName(first.wiringRoutingMode).toStdString() << ", "
                                    << storedText(first.portFormula).toStdString() << ", redundancy "
                                    << first.redundancy << ", processor redundancy " << first.processorRedundancy
                                    << ", mirror " << first.groupMirrorMode << ", one picture "
                                    << first.groupUnifiedMode);
    const int64_t mainUnits = routingUnitCount(members);
    const std::vector<const SignalPortAssignment *> chains = primaryChains(first, mainUnits);
    // A group never takes more units than its members would packed apart.
    if (!alone) {
        EXPECT_LE(mainUnits, unitsPackedApart(members)) << "more units than the members apart";
    }

    // Every routable panel sits on exactly one primary port, unless the figures warn that a
    // column alone needs more ports than a unit has.
    std::unordered_map<PanelCoord, int> seen;
    for (const SignalPortAssignment *a : chains) {
        for (const PanelCoord &panel : a->panelChain)
            ++seen[panel];
    }
    const bool warned = columnPortWarning(members).has_value();
    for (const ScreenWall *wall : members) {
        if (!usesProcessorUnits(*wall))
            continue;
        for (const PanelCoord &panel : routablePanels(*wall)) {
            const int held = seen.count(panel) ? seen[panel] : 0;
            EXPECT_TRUE(held == 1 || (held == 0 && warned))
                << "panel " << panel.col << "," << panel.row << " on " << held << " ports";
        }
    }

    // Each unit: its panels within its canvas across and down (a panel larger than the canvas
    // stands alone), and no more ports than it has.
    std::map<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members)
        byID.emplace(wall->id, wall);
    struct Unit
    {
        std::optional<Box> box;
        int64_t widest = 0, tallest = 0;
        std::set<XDPortID> ports;
    };
    std::map<int64_t, Unit> units;
    for (const SignalPortAssignment &a : first.signalWiring->assignments)
        units[a.portID.processorIndex].ports.insert(a.portID);
    const int64_t budget = pixelsPerPort(first);
    const bool efficient = first.portFormula == PortFormula::mostEfficient
                           && first.processorType != ProcessorType::megapixelHelios;
    for (const SignalPortAssignment *a : chains) {
        Unit &unit = units[a->portID.processorIndex];
        int64_t pixels = 0;
        for (const PanelCoord &panel : a->panelChain) {
            const ScreenWall &wall = *byID.at(panel.wallID);
            const Box b = panelBox(wall, panel, alone);
            const int64_t height = b.bottom - b.top;
            pixels += (b.right - b.left) * (efficient ? panelPixelHeight(wall) : height);
            unit.widest = std::max(unit.widest, b.right - b.left);
            unit.tallest = std::max(unit.tallest, height);
            if (!unit.box)
                unit.box = b;
            unit.box = Box{std::min(unit.box->left, b.left), std::min(unit.box->top, b.top),
                           std::max(unit.box->right, b.right), std::max(unit.box->bottom, b.bottom)};
        }
        if (a->panelChain.size() > 1) {
            EXPECT_LE(pixels, budget) << "port " << a->portID.label().toStdString();
        }
    }
    const int64_t maxW = maxCanvasWidth(first.processorType);
    const int64_t maxH = maxCanvasHeight(first.processorType);

    // Every main unit drives panels (spare units take none and no index), each no more pixels
    // than it drives unless one panel or one column alone is more; mirrored members show one
    // picture, which their panels' pixels do not measure.
    struct Driven
    {
        int64_t pixels = 0;
        std::set<std::pair<QUuid, int64_t>> columns;
        int64_t panels = 0;
    };
    std::map<int64_t, Driven> driven;
    for (const SignalPortAssignment *a : chains) {
        Driven &unit = driven[a->portID.processorIndex];
        for (const PanelCoord &panel : a->panelChain) {
            const ScreenWall &wall = *byID.at(panel.wallID);
            const Box b = panelBox(wall, panel, alone);
            unit.pixels += (b.right - b.left) * (b.bottom - b.top);
            unit.columns.emplace(panel.wallID, panel.col);
            ++unit.panels;
        }
    }
    for (int64_t unit = 0; unit < mainUnits; ++unit)
        EXPECT_TRUE(driven.count(unit)) << "unit " << unit << " drives no panel";
    if (!first.groupMirrorMode || alone) {
        for (const auto &[index, unit] : driven) {
            if (unit.panels > 1 && unit.columns.size() > 1) {
                EXPECT_LE(unit.pixels, pixelCapacityPerUnit(first.processorType)) << "unit " << index << " over its pixels";
            }
        }
    }
    // A lone screen takes no more units than this test's own search finds.
    const bool plain = first.cornerTiles.empty() && first.triangleTiles.empty() && !first.firstRowHalf
                       && !first.lastRowHalf && !first.manualCanvasWidth && !first.manualCanvasHeight
                       && first.canvasSplitRows < 2 && first.canvasSplitCols < 2;
    if (alone && plain) {
        EXPECT_LE(mainUnits, fewestUnitsBySearch(first)) << first.widthPanels << " x " << first.heightRows;
    }

    for (const auto &[index, unit] : units) {
        EXPECT_LE(int64_t(unit.ports.size()), portsPerUnit(first.processorType)) << "unit " << index;
        if (!unit.box)
            continue;
        EXPECT_LE(unit.box->right - unit.box->left, std::max(maxW, unit.widest)) << "unit " << index << " too wide";
        EXPECT_LE(unit.box->bottom - unit.box->top, std::max(maxH, unit.tallest)) << "unit " << index << " too tall";
    }

    // The figures shown before routing are the figures after it.
    const Figures after = figuresOf(members);
    EXPECT_EQ(after.units, before.units);
    EXPECT_EQ(after.distribution, before.distribution);
    EXPECT_EQ(after.ports, before.ports);

    // The preview's zones are the units: each unit's panels lie in one zone, each zone holds
    // the panels of one unit only, processor-redundancy copies aside.
    std::map<int64_t, std::set<int64_t>> zonesOfUnit;
    std::map<int64_t, std::set<int64_t>> unitsOfZone;
    if (alone) {
        const ProcessorZones zones(first);
        for (const SignalPortAssignment *a : chains) {
            for (const PanelCoord &panel : a->panelChain) {
                const Box b = panelBox(first, panel, true);
                const auto [row, column] = zones.zoneAt(b.left, b.top);
                const int64_t zone = row * (kMaxPanelsPerSide + 1) + column;
                zonesOfUnit[a->portID.processorIndex].insert(zone);
                unitsOfZone[zone].insert(a->portID.processorIndex);
                // Titled with the route's number for the unit.
                if (!zones.isEmpty()) {
                    const QString title = zones.title(row, column);
                    const QString named = shortName(first.processorType) + QStringLiteral(" #")
                                          + QString::number(a->portID.processorIndex + 1);
                    EXPECT_TRUE(title == named || title.startsWith(named + QStringLiteral(" & ")))
                        << title.toStdString() << " over a panel of " << named.toStdString();
                }
            }
        }
        // Spare units take no part of the overlay.
        for (const auto &[zone, held] : unitsOfZone)
            EXPECT_EQ(held.size(), 1u) << "zone " << zone << " holds several units";

        // The per-processor files: each unit's panels in one file, each file one unit's.
        const std::vector<ExportTile> tiles = perProcessorTiles(first);
        std::map<int64_t, std::set<int64_t>> tilesOfUnit;
        std::map<int64_t, std::set<int64_t>> unitsOfTile;
        for (const SignalPortAssignment *a : tiles.empty() ? std::vector<const SignalPortAssignment *>{} : chains) {
            for (const PanelCoord &panel : a->panelChain) {
                const Box b = panelBox(first, panel, true);
                const auto tile = std::find_if(tiles.begin(), tiles.end(), [&](const ExportTile &t) {
                    return t.x <= b.left && b.right <= t.x + t.size.width && t.y <= b.top && b.bottom <= t.y + t.size.height;
                });
                ASSERT_NE(tile, tiles.end()) << "panel " << panel.col << "," << panel.row << " in no file";
                EXPECT_EQ(tile->number, a->portID.processorIndex + 1) << "a file numbered apart from its unit";
                tilesOfUnit[a->portID.processorIndex].insert(tile->number);
                unitsOfTile[tile->number].insert(a->portID.processorIndex);
            }
        }
        for (const auto &[unit, held] : tilesOfUnit)
            EXPECT_EQ(held.size(), 1u) << "unit " << unit << " in several files";
        for (const auto &[tile, held] : unitsOfTile)
            EXPECT_EQ(held.size(), 1u) << "file " << tile << " holds several units";
    } else {
        // A wiring that leaves panels on no port (where the figures warn) stands for nothing.
        if (warned && signalWiringLeavesPanelsUnrouted(members))
            return;
        EXPECT_FALSE(signalWiringOverrunsUnits(members));
        const std::optional<std::map<int64_t, std::set<int64_t>>> wired = wiredUnitsByZone(members);
        ASSERT_TRUE(wired);
        for (const auto &[zone, held] : *wired) {
            for (const int64_t unit : held)
                zonesOfUnit[unit].insert(zone);
        }
        // The group's pictures drew before routing the units the route then gave, where it put
        // them; each unit in one cell.
        const DrawnUnits drawn = drawnUnits(members);
        EXPECT_TRUE(drawn == drawnBefore) << "the units drawn before routing are not the route's";
        std::map<int64_t, int> cellsOfUnit;
        for (const auto &cell : drawn.cells) {
            for (const int64_t unit : std::get<3>(cell))
                ++cellsOfUnit[unit];
        }
        for (const auto &[unit, cells] : cellsOfUnit)
            EXPECT_EQ(cells, 1) << "unit " << unit << " drawn in several cells";
    }
    for (const auto &[unit, held] : zonesOfUnit)
        EXPECT_EQ(held.size(), 1u) << "unit " << unit << " drives panels of several zones";
}

using test::PowerFigures;
using test::powerFigures;

// What the screens' circuits carry at full white: each screen's total watts, none below 0.
double wattsTheCircuitsCarry(const ProjectStore &store)
{
    double watts = 0;
    for (const ScreenWall &wall : store.walls()) {
        if (!hasPanels(wall))
            continue;
        const double screen = totalWatts(wall).value_or(0.0);
        EXPECT_GE(screen, 0.0) << wall.name.toStdString();
        watts += screen;
    }
    return watts;
}

} // namespace

TEST(GeneratedShowPacking, RoutedShowsKeepTheirUnitsWithinTheirLimits)
{
    const uint64_t seeds[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377, 610, 987, 1597, 2584, 4181,
                              6765, 10946, 17711, 28657, 46368, 75025, 121393, 196418, 317811, 514229, 832040,
                              1346269, 2178309, 3524578, 5702887, 9227465, 14930352, 24157817, 39088169, 63245986};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const uint64_t seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        // As the program sets it up: a layout change routes the power again. (A route left behind
        // by a change, leaving panels on no circuit, would be routed again on open.)
        store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        const int64_t entries = gen.between(1, 3);
        for (int64_t i = 0; i < entries; ++i)
            addEntry(gen, store);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Route All routes every screen in one direction.
        const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
        store.updateAllWalls([&](ScreenWall &wall) { wall.wiringRoutingMode = direction; });

        std::map<QUuid, Figures> before;
        std::map<QUuid, DrawnUnits> drawnBefore;
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (!ref.groupID)
                continue;
            before[*ref.groupID] = figuresOf(ref.members());
            if (ref.walls.size() > 1)
                drawnBefore[*ref.groupID] = drawnUnits(ref.members());
        }
        const int64_t unitsBefore = store.totalProcessorCount();
        const PowerFigures powerBefore = powerFigures(store);

        routeAllScreens(store, direction);
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (ref.groupID)
                checkEntry(ref, before[*ref.groupID], drawnBefore[*ref.groupID]);
        }
        EXPECT_EQ(store.totalProcessorCount(), unitsBefore);
        expectFiguresWorkedOutAfresh(store);
        // Every power figure and power gear line read before the power was routed is the one
        // after it; the routed circuits carry each panel once at its own watts.
        const PowerFigures powerAfter = powerFigures(store);
        EXPECT_TRUE(powerAfter == powerBefore) << "before: " << describe(powerBefore) << "\nafter:  " << describe(powerAfter);
        const ProjectStore::PhaseValues &loads = powerAfter.loadsFullWhite;
        const double carried = wattsTheCircuitsCarry(store);
        EXPECT_NEAR(loads.at(PowerPhase::x) + loads.at(PowerPhase::y) + loads.at(PowerPhase::z), carried,
                    1e-9 * std::max(1.0, carried));

        // One screen grows by a column, then the list is written whole: what was kept of the
        // screens before goes with them.
        const ScreenWall grown = store.walls()[size_t(gen.between(0, int64_t(store.walls().size()) - 1))];
        store.updateWall(grown.id, [](ScreenWall &wall) { wall.widthPanels += 1; });
        expectFiguresWorkedOutAfresh(store);
        std::vector<ScreenWall> rewritten = store.walls();
        for (ScreenWall &wall : rewritten) {
            wall.redundancy = !wall.redundancy;
            // A Helios's editor turns signal redundancy on and off through its mode.
            if (wall.processorType == ProcessorType::megapixelHelios) {
                wall.heliosRedundancyMode = wall.redundancy ? HeliosRedundancyMode::seamlessSwitch
                                                            : HeliosRedundancyMode::none;
                wall.processorRedundancy = false;
            }
        }
        store.setWalls(rewritten);
        expectFiguresWorkedOutAfresh(store);

        // An undone step with an edit after it: the undo writes the screens in place, and what
        // was kept of them must go with its change and the edit's alike.
        QUndoStack undoStack;
        const QUuid stepped = store.walls().front().id;
        store.recordWallsStep(undoStack, QStringLiteral("Widen"), [&] {
            store.updateWall(stepped, [](ScreenWall &wall) { wall.widthPanels += 2; });
        });
        const QUuid edited = store.walls().back().id;
        store.updateWall(edited, [](ScreenWall &wall) { wall.extraProcessors += 1; });
        expectFiguresWorkedOutAfresh(store);
        undoStack.undo();
        expectFiguresWorkedOutAfresh(store);
        undoStack.redo();
        expectFiguresWorkedOutAfresh(store);

        const QString path = dir.filePath(QStringLiteral("show-%1.ledproject").arg(seed));
        ASSERT_TRUE(store.saveProject(path));
        ProjectStore reopened;
        ASSERT_TRUE(reopened.openProject(path));
        EXPECT_EQ(reopened.walls(), store.walls());
        if (::testing::Test::HasFailure())
            return;
    }
}

// The store finds what it kept of a screen by the screen's place in the list: a list turned
// round, a few screens written and then more than a few, one after the other, must each read
// as copies of the screens do.
TEST(GeneratedShowPacking, KeptFiguresFollowScreensThatMoveOrAreWrittenOneByOne)
{
    for (const uint64_t seed : {7u, 11u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        while (store.walls().size() < 80)
            addEntry(gen, store);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        expectFiguresWorkedOutAfresh(store);

        // Turned round and back again: a list's places may come back at addresses held before.
        for (int turn = 0; turn < 4; ++turn) {
            std::vector<ScreenWall> turned = store.walls();
            std::reverse(turned.begin(), turned.end());
            store.setWalls(turned);
            expectFiguresWorkedOutAfresh(store);
        }

        std::vector<QUuid> ids;
        for (const ScreenWall &wall : store.walls())
            ids.push_back(wall.id);
        for (size_t i = 0; i < ids.size(); ++i) {
            store.updateWall(ids[i], [](ScreenWall &wall) { wall.widthPanels += 1; });
            if (i == 2 || i + 1 == ids.size())
                expectFiguresWorkedOutAfresh(store);
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

// ---- Random edit sequences ------------------------------------------------------------------
// Shows edited at random as a user edits them: entries added, combined, ungrouped and taken out of
// their groups; canvas windows of one size at any offset, over, beside and beyond the panels;
// Helios redundancy modes chosen as the editor writes them and processors changed; custom panels;
// sizes; group-wide signal redundancy; Route All. After each few edits every figure the pages
// read (units, ports, distribution units, zones, the per-processor files, phases, gear list) is
// the one worked out from copies of the screens on a fresh thread, and after the last the one
// read from the saved bytes on a fresh thread and reopened here.

namespace {

const ScreenWall &anyScreen(Generator &gen, const ProjectStore &store)
{
    return store.walls()[size_t(gen.between(0, int64_t(store.walls().size()) - 1))];
}

// The Helios redundancy mode chosen in the editor: three writes per screen of its group.
void chooseHeliosMode(ProjectStore &store, const QUuid &id, HeliosRedundancyMode mode)
{
    const RedundancyFlags flags = heliosRedundancyFlags(mode);
    for (const size_t index : heliosRedundancyTargets(id, store.walls())) {
        store.updateWallAt(index, [mode](ScreenWall &w) {
            w.heliosRedundancyMode = mode;
            w.redundancyBeforeHelios.reset();
        });
        store.updateWallAt(index, [flags](ScreenWall &w) { w.redundancy = flags.redundancy; });
        store.updateWallAt(index, [flags](ScreenWall &w) { w.processorRedundancy = flags.processorRedundancy; });
    }
}

// A setting written group-wide as the editor writes it: the edited screen, then its group.
void writeGroupWide(ProjectStore &store, const QUuid &id, const std::function<void(ScreenWall &)> &edit)
{
    store.updateWall(id, edit);
    if (const std::optional<QUuid> group = store.findWall(id)->processorGroupID)
        store.updateGroupWalls(*group, edit);
}

void randomEdit(Generator &gen, ProjectStore &store)
{
    if (store.walls().empty() || gen.chance(8)) {
        addEntry(gen, store);
        return;
    }
    const ScreenWall picked = anyScreen(gen, store);
    switch (gen.between(0, 9)) {
    case 0: {
        // Combined with another entry, now and then driven as one picture or mirrored.
        const ScreenWall other = anyScreen(gen, store);
        if (other.id == picked.id)
            return;
        store.combineScreens(picked.id, {other.id});
        if (const std::optional<QUuid> group = store.findWall(picked.id)->processorGroupID; group && gen.chance(40))
            store.setGroupModes(*group, gen.chance(50), gen.chance(50));
        return;
    }
    case 1:
        if (picked.processorGroupID && gen.chance(50))
            store.ungroupAll(*picked.processorGroupID);
        else if (picked.processorGroupID)
            store.removeFromProcessorGroup(picked.id);
        return;
    case 2:
    case 3:
        // A window of one size, over, beside or beyond the panels on either side.
        store.updateWall(picked.id, [&](ScreenWall &w) {
            w.manualCanvasWidth.reset();
            w.manualCanvasHeight.reset();
            w.manualCanvasOffsetX = w.manualCanvasOffsetY = 0;
            if (gen.chance(50)) {
                const int64_t width = std::max<int64_t>(pixelWidth(w), 1);
                w.manualCanvasWidth = gen.between(64, std::max<int64_t>(64, 2 * width));
                w.manualCanvasOffsetX = gen.between(-width, 2 * width);
            } else {
                const int64_t height = std::max<int64_t>(pixelHeight(w), 1);
                w.manualCanvasHeight = gen.between(64, std::max<int64_t>(64, 2 * height));
                w.manualCanvasOffsetY = gen.between(-height, 2 * height);
            }
        });
        return;
    case 4:
        if (gen.chance(50)) {
            setProcessorType(store, picked.id, ProcessorType::megapixelHelios);
            chooseHeliosMode(store, picked.id, gen.anyCase<HeliosRedundancyMode>());
        } else {
            setProcessorType(store, picked.id, gen.anyCase<ProcessorType>());
        }
        return;
    case 5:
        store.updateWall(picked.id, [&](ScreenWall &w) {
            w.product = ProductType::custom;
            CustomProduct spec;
            spec.pixelsWide = gen.between(16, 1200);
            spec.pixelsTall = gen.between(16, 1200);
            w.customSpec = spec;
        });
        return;
    case 6:
        store.updateWall(picked.id, [&](ScreenWall &w) {
            w.widthPanels = gen.between(1, 30);
            w.heightRows = gen.between(1, 12);
        });
        return;
    case 7: {
        // Signal redundancy: a Helios's through its mode, any other's by its check box.
        if (picked.processorType == ProcessorType::megapixelHelios) {
            chooseHeliosMode(store, picked.id, gen.anyCase<HeliosRedundancyMode>());
            return;
        }
        const bool on = gen.chance(50);
        writeGroupWide(store, picked.id, [on](ScreenWall &w) { w.redundancy = on; });
        return;
    }
    case 8:
        store.updateWall(picked.id, [&](ScreenWall &w) {
            w.manualCanvasWidth.reset();
            w.manualCanvasHeight.reset();
        });
        return;
    default:
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());
        return;
    }
}

// The per-processor files of every screen: each file's number and box.
using Tiles = std::vector<std::tuple<QString, int64_t, int64_t, int64_t, int64_t, int64_t>>;

Tiles tilesOf(const std::vector<ProcessorGroupRef> &refs)
{
    Tiles tiles;
    for (const ProcessorGroupRef &ref : refs) {
        for (const ScreenWall *wall : ref.walls) {
            if (!hasPerProcessorTiles(*wall, ref.members()))
                continue;
            for (const ExportTile &tile : perProcessorTiles(*wall, ref.members()))
                tiles.emplace_back(wall->name, tile.number, tile.x, tile.y, tile.size.width, tile.size.height);
        }
    }
    return tiles;
}

Tiles tilesOnAFreshThread(const ProjectStore &store)
{
    std::vector<std::vector<ScreenWall>> copies;
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        std::vector<ScreenWall> &entry = copies.emplace_back();
        for (const ScreenWall *wall : ref.walls)
            entry.push_back(*wall);
    }
    Tiles tiles;
    std::thread([&] {
        std::vector<ProcessorGroupRef> refs;
        for (const std::vector<ScreenWall> &entry : copies)
            refs.push_back(ProcessorGroupRef{entry.front().processorGroupID, addressesOf(entry)});
        tiles = tilesOf(refs);
    }).join();
    return tiles;
}

} // namespace

TEST(GeneratedShowPacking, RandomEditSequencesReadEveryFigureAsAFreshThreadAndTheReopenedFile)
{
    // Its own seeds, or for a sweep on this machine as many as VELMARIND_SWEEP_SHOWS asks.
    std::vector<uint64_t> seeds = {3, 14, 15, 92, 65, 35, 89, 79, 32, 38, 46, 26};
    if (const uint64_t sweep = test::showCount(0)) {
        seeds.clear();
        for (uint64_t n = 1; n <= sweep; ++n)
            seeds.push_back(7919 * n);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("edited.ledproject"));
    for (size_t show = 0; show < seeds.size(); ++show) {
        const uint64_t seed = seeds[show];
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        // Opening writes the recent files, which takes longer than the figures: every other show
        // is reopened on this thread as well as on a fresh one.
        const bool reopenHere = show % 2 == 0;
        // As the program sets it up: a layout change routes the signal and the power again.
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        store.newProject();
        store.setWalls({});
        for (int64_t i = gen.between(1, 2); i > 0; --i)
            addEntry(gen, store);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        for (int step = 1; step <= 12; ++step) {
            randomEdit(gen, store);
            if (step % 4 != 0)
                continue;
            SCOPED_TRACE(testing::Message() << "after edit " << step);
            const bool last = step == 12;
            test::expectOneReading(store, path,
                                   !last        ? test::Opened::none
                                   : reopenHere ? test::Opened::alsoHere
                                                : test::Opened::onAFreshThread);
            const Tiles live = tilesOf(store.processorGroupRefs());
            EXPECT_TRUE(tilesOnAFreshThread(store) == live) << "per-processor files of copies on a fresh thread";
            if (last && reopenHere) {
                ProjectStore reopened;
                ASSERT_TRUE(reopened.openProject(path));
                EXPECT_TRUE(tilesOf(reopened.processorGroupRefs()) == live) << "per-processor files reopened";
            }
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

// ---- Undo and redo among the edits --------------------------------------------------------------
// The same shows edited with the steps the program records as it records them (the sidebar's
// deletions, a drag on the group canvas, the Wiring tab's routes and hand edits) among the edits it
// records none for (combining, taking out, ungrouping, fields), and Edit > Undo and Redo between
// them. A step brings back its own wiring only where its screens stand as it left them: no stored
// chain names a panel outside its screen and its group as the group stands now, and every figure
// reads the same live, worked out afresh and reopened.

namespace {

// One step, pushed on the window's stack as the sidebar, the group canvas and the Wiring tab push
// theirs, or Undo or Redo of the steps before.
std::string recordedEdit(Generator &gen, ProjectStore &store, QUndoStack &stack)
{
    const std::vector<ScreenWall> &walls = store.walls();
    if (walls.empty())
        return "nothing";
    const ScreenWall picked = anyScreen(gen, store);
    const std::vector<const ScreenWall *> active = wiringActiveWalls(walls, picked.id);
    const ScreenWall *primary = wiringPrimaryWall(active);
    const std::optional<QUuid> primaryID = primary ? std::optional<QUuid>(primary->id) : std::nullopt;
    switch (gen.between(0, 9)) {
    case 0:
    case 1:
        if (!stack.canUndo())
            return "nothing to undo";
        stack.undo();
        return "undo";
    case 2:
        if (!stack.canRedo())
            return "nothing to redo";
        stack.redo();
        return "redo";
    case 3:
        if (walls.size() < 2)
            return "nothing";
        store.recordWallsStep(stack, QStringLiteral("Delete Screen"), [&] { store.removeWall(picked.id); });
        return "delete screen";
    case 4: {
        if (!picked.processorGroupID)
            return "nothing";
        const QUuid group = *picked.processorGroupID;
        const auto members = std::count_if(walls.begin(), walls.end(),
                                           [&](const ScreenWall &w) { return w.processorGroupID == group; });
        if (size_t(members) >= walls.size())
            return "nothing";
        store.recordWallsStep(stack, QStringLiteral("Delete Group"), [&] { store.removeGroup(group); });
        return "delete group";
    }
    case 5: {
        if (!picked.processorGroupID)
            return "nothing";
        const int64_t x = std::max<int64_t>(0, picked.groupPanelCol + gen.between(-400, 400));
        const int64_t y = std::max<int64_t>(0, picked.groupPanelRow + gen.between(-200, 200));
        store.recordWallsStep(stack, QStringLiteral("Move Screen"), [&] { store.setGroupPanelPosition(picked.id, x, y); });
        return "move screen";
    }
    case 6: {
        const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
        if (gen.chance(50)) {
            store.recordWallsStep(stack, QStringLiteral("Route All"), [&] { routeAllScreens(store, direction); });
            return "route all";
        }
        if (!primaryID)
            return "nothing";
        store.recordWallsStep(stack, QStringLiteral("Change Routing Direction"), [&] {
            store.updateWall(*primaryID, [direction](ScreenWall &w) { w.wiringRoutingMode = direction; });
            routeActiveSignal(store, picked.id, direction);
        });
        return "change routing direction";
    }
    case 7:
        if (!primaryID)
            return "nothing";
        store.recordWallsStep(stack, QStringLiteral("Auto-Route"), [&] { routeActivePower(store, picked.id); });
        return "auto-route power";
    default: {
        // A column of the screen taken off its signal ports by hand.
        if (!primary || !hasPanels(picked) || isProjector(picked))
            return "nothing";
        const int64_t col = gen.between(0, picked.widthPanels - 1);
        std::set<PanelCoord> column;
        for (const PanelCoord &panel : routablePanels(picked)) {
            if (panel.col == col)
                column.insert(panel);
        }
        store.recordWallsStep(stack, QStringLiteral("Remove from Wiring"), [&] {
            store.updateWall(*primaryID, [&](ScreenWall &w) { removePanelsFromWiring(w, WiringMode::signal, column); });
        });
        return "remove from wiring";
    }
    }
}

// A change of the groups, which the program records no step for: two entries combined as the
// combine sheet applies it, a screen taken out of its group, or its group ungrouped.
std::string changeGroups(Generator &gen, ProjectStore &store)
{
    if (store.walls().empty())
        return "nothing";
    const ScreenWall picked = anyScreen(gen, store);
    if (picked.processorGroupID && gen.chance(60)) {
        if (gen.chance(50)) {
            store.removeFromProcessorGroup(picked.id);
            return "take out";
        }
        store.ungroupAll(*picked.processorGroupID);
        return "ungroup all";
    }
    const ScreenWall other = anyScreen(gen, store);
    if (other.id == picked.id)
        return "nothing";
    std::set<QUuid> chosen{other.id};
    if (other.processorGroupID && gen.chance(50)) {
        for (const ScreenWall &member : store.walls()) {
            if (member.processorGroupID == other.processorGroupID && member.id != picked.id)
                chosen.insert(member.id);
        }
    }
    store.combineScreens(picked.id, chosen);
    return "combine";
}

// No stored chain, signal or power, names a panel of a screen that is neither its own nor one of
// its group as the group stands.
void expectChainsOnTheirScreensAndGroups(const ProjectStore &store)
{
    for (const ScreenWall &holder : store.walls()) {
        std::set<QUuid> own{holder.id};
        if (holder.processorGroupID) {
            for (const ScreenWall &member : store.walls()) {
                if (member.processorGroupID == holder.processorGroupID)
                    own.insert(member.id);
            }
        }
        const auto expectOwn = [&](const PanelCoord &panel, const char *what) {
            EXPECT_TRUE(own.count(panel.wallID)) << holder.name.toStdString() << "'s " << what << " chain holds a panel of "
                                                 << panel.wallID.toString().toStdString();
            return own.count(panel.wallID) > 0;
        };
        if (holder.signalWiring) {
            for (const SignalPortAssignment &a : holder.signalWiring->assignments) {
                if (!std::all_of(a.panelChain.begin(), a.panelChain.end(),
                                 [&](const PanelCoord &panel) { return expectOwn(panel, "signal"); }))
                    break;
            }
        }
        if (holder.powerWiring) {
            for (const PowerDistro &distro : holder.powerWiring->distros) {
                for (const SocapexOutput &output : distro.socapexOutputs) {
                    for (const True1Circuit &circuit : output.circuits) {
                        for (const PanelCoord &panel : circuit.panelChain)
                            expectOwn(panel, "power");
                    }
                }
            }
        }
    }
}

} // namespace

TEST(GeneratedShowPacking, UndoAndRedoAmongEditsLeaveEveryChainOnItsScreensAndEveryFigureAsReopened)
{
    std::vector<uint64_t> seeds = {2, 7, 18, 28, 182, 845, 904, 5236, 28747, 135266};
    if (const uint64_t sweep = test::showCount(0)) {
        seeds.clear();
        for (uint64_t n = 1; n <= sweep; ++n)
            seeds.push_back(6151 * n);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("undone.ledproject"));
    for (size_t show = 0; show < seeds.size(); ++show) {
        const uint64_t seed = seeds[show];
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        store.newProject();
        store.setWalls({});
        for (int64_t i = gen.between(2, 3); i > 0; --i)
            addEntry(gen, store);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());
        QUndoStack stack;
        std::vector<std::string> taken;
        for (int step = 1; step <= 20; ++step) {
            const int64_t kind = gen.between(0, 99);
            if (kind < 50) {
                taken.push_back(recordedEdit(gen, store, stack));
            } else if (kind < 80) {
                taken.push_back(changeGroups(gen, store));
            } else {
                randomEdit(gen, store);
                taken.push_back("edit");
            }
            std::string steps;
            for (const std::string &t : taken)
                steps += t + "; ";
            SCOPED_TRACE(testing::Message() << "after " << steps);
            expectChainsOnTheirScreensAndGroups(store);
            if (step % 5 == 0) {
                test::expectOneReading(store, path, step == 20 || show % 3 == 0 ? test::Opened::alsoHere
                                                                                 : test::Opened::onAFreshThread);
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
}
