// A unit drives panels, never a window's margins. Under a manual window larger than the raster a
// lone screen takes the units that the panels its window shows take without it, and its bands,
// row sections and split parts, and a group's members, no more than those panels take each on
// their own. Every unit drives panels, its panels within its raster, pixels and ports; every
// shown panel is on a port; the count reads the same before and after "Route All", saved and
// opened again, and on a fresh thread.
//
// (These windows once ordered units for their margins: a unit's part of the window, margins
// and all, was held to the raster, so a small wall centred in a large canvas took as many units
// as the canvas had rasters, and a window no cut of its panels held was said to be so.)

#include <gtest/gtest.h>

#include "support/CombinedGroup.h"
#include "support/LoneScreenRuns.h"
#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/RoutedAsPlanned.h"
#include "support/UnitRaster.h"
#include "support/WindowPastTheRaster.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/SpecialFixturePruning.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "model/plan/CanvasZones.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vm {
namespace {

using test::entryOf;
using test::expectRoutedAsPlanned;
using test::windowLargerThanTheRaster;

// What no cut can go below: the shown panels' pixels over a unit's, and their box over the raster.
int64_t fewestPossible(const test::LoneScreenRuns &lone, int64_t columns, int64_t rows)
{
    if (lone.weight > lone.capacity)
        return 1;
    return std::max({(columns * rows * lone.weight + lone.capacity - 1) / lone.capacity,
                     (columns * lone.pxW + lone.maxW - 1) / lone.maxW, (rows * lone.pxH + lone.maxH - 1) / lone.maxH,
                     int64_t(1)});
}

// The shown panels of a piece of a screen: the cells the window shows, grouped by `pieceOf`
// (column, row), each piece's as the rectangle of columns and rows it spans.
struct ShownBlock
{
    int64_t firstColumn = 0, endColumn = 0, firstRow = 0, endRow = 0;
    int64_t columns() const { return endColumn - firstColumn; }
    int64_t rows() const { return endRow - firstRow; }
};

template <class PieceOf>
std::map<int64_t, ShownBlock> shownBlocks(const ScreenWall &wall, PieceOf pieceOf)
{
    std::map<int64_t, ShownBlock> blocks;
    test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
        const int64_t piece = pieceOf(c, r);
        const auto [it, fresh] = blocks.try_emplace(piece, ShownBlock{c, c + 1, r, r + 1});
        ShownBlock &b = it->second;
        b = {std::min(b.firstColumn, c), std::max(b.endColumn, c + 1), std::min(b.firstRow, r), std::max(b.endRow, r + 1)};
    });
    return blocks;
}

// The shown panels of each band of rows, each row section, or each part of a split column at
// `split`: the pieces no unit of a plan apart reaches across.
std::map<int64_t, ShownBlock> shownPieces(const ScreenWall &wall, std::optional<int64_t> split)
{
    const int64_t perSection = memberSectionColumns(wall);
    const int64_t perBand = wall.canvasSplitCols >= 2 ? std::max<int64_t>(wall.heightRows / wall.canvasSplitCols, 1) : 0;
    return shownBlocks(wall, [&](int64_t c, int64_t r) -> int64_t {
        if (perBand > 0)
            return std::min<int64_t>(r / perBand, wall.canvasSplitCols - 1);
        if (perSection > 0)
            return c / perSection;
        return split && c >= *split ? 1 : 0;
    });
}

std::string describe(const ScreenWall &wall)
{
    return std::to_string(wall.widthPanels) + "x" + std::to_string(wall.heightRows) + " "
           + shortCode(wall.product).toStdString() + " on " + shortName(wall.processorType).toStdString()
           + " window " + std::to_string(wall.manualCanvasWidth.value_or(0)) + "x"
           + std::to_string(wall.manualCanvasHeight.value_or(0)) + " at " + std::to_string(wall.manualCanvasOffsetX) + ","
           + std::to_string(wall.manualCanvasOffsetY) + (wall.redundancy ? " redundant" : "") + " split rows "
           + std::to_string(wall.canvasSplitRows) + " cols " + std::to_string(wall.canvasSplitCols) + " col "
           + std::to_string(wall.canvasSplitCol.value_or(0));
}

// The screen's units and planned ports equal those of the same screen made `alike`, on a store of
// its own.
template <class Alike>
void expectPlannedAlike(const ProjectStore &store, const QUuid &id, Alike alike)
{
    ProjectStore plain;
    const QUuid bare = plain.addWall();
    plain.updateWall(bare, [&](ScreenWall &wall) {
        wall = *store.findWall(id);
        wall.id = bare;
        alike(wall);
    });
    const ScreenWall *const bareAlone[] = {plain.findWall(bare)};
    const ScreenWall *const madeAlone[] = {store.findWall(id)};
    EXPECT_EQ(unitPlan(madeAlone).mainUnits, unitPlan(bareAlone).mainUnits);
    EXPECT_EQ(plannedSignalPorts(madeAlone), plannedSignalPorts(bareAlone));
}

// A lone screen of `product` on any processor with a raster limit, up to twice its raster and a
// panel or two each way.
void sizedOnAnyProcessor(ScreenWall &wall, ProductType product, test::SeededGenerator &random)
{
    wall.product = product;
    wall.processorType = test::kRasterProcessors[random.between(0, std::size(test::kRasterProcessors) - 1)];
    const int64_t across = maxCanvasWidth(wall.processorType) / panelPixelWidth(wall);
    const int64_t down = maxCanvasHeight(wall.processorType) / panelPixelHeight(wall);
    wall.widthPanels = int(random.between(1, std::min<int64_t>(2 * across + 2, 40)));
    wall.heightRows = int(random.between(1, std::min<int64_t>(2 * down + 2, 30)));
}

// Redundancy on or off, either port formula, the route's direction, and a window larger than the
// raster.
void wiredUnderALargeWindow(ScreenWall &wall, WiringRoutingMode direction, test::SeededGenerator &random)
{
    wall.redundancy = random.chance(50);
    wall.portFormula = random.chance(50) ? PortFormula::simplest : PortFormula::mostEfficient;
    wall.wiringRoutingMode = direction;
    windowLargerThanTheRaster(wall, random);
}

TEST(WindowShownPanelsUnitsTest, GeneratedLoneScreensTakeTheUnitsOfTheirShownPanels)
{
    test::SeededGenerator random(0x3a261e);
    const uint64_t shows = test::showCount(160);
    uint64_t shown = 0;
    for (uint64_t show = 0; show < shows; ++show) {
        ProjectStore store;
        const QUuid id = store.addWall();
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        store.updateWall(id, [&](ScreenWall &wall) {
            sizedOnAnyProcessor(wall, test::kWindowedProducts[random.between(0, std::size(test::kWindowedProducts) - 1)], random);
            wiredUnderALargeWindow(wall, direction, random);
        });
        const ScreenWall made = *store.findWall(id);
        SCOPED_TRACE("show " + std::to_string(show) + ": " + describe(made));
        const std::map<int64_t, ShownBlock> blocks = shownBlocks(made, [](int64_t, int64_t) { return 0; });
        if (blocks.empty())
            continue;
        ++shown;
        const ShownBlock &block = blocks.begin()->second;

        // The same panels, without the window, on a screen of their own.
        expectPlannedAlike(store, id, [&](ScreenWall &wall) {
            wall.widthPanels = int(block.columns());
            wall.heightRows = int(block.rows());
            wall.manualCanvasWidth.reset();
            wall.manualCanvasHeight.reset();
            wall.manualCanvasOffsetX = wall.manualCanvasOffsetY = 0;
        });

        const int64_t units = expectRoutedAsPlanned(store, id, direction);
        const test::LoneScreenRuns lone(made);
        EXPECT_GE(units, fewestPossible(lone, block.columns(), block.rows()));
        if (const std::optional<int64_t> fewest = test::fewestBlockCut(lone, block.columns(), block.rows())) {
            EXPECT_LE(units, *fewest);
        }
        const QString reason = processorWarnings(*store.findWall(id)).value_or(QString());
        if (units >= 2) {
            EXPECT_FALSE(reason.isEmpty()) << units << " units without a reason";
        }
    }
    // Windows cutting the panels may show none; most show some.
    EXPECT_GT(shown, shows / 2);
}

// Bands of rows, row sections and a split column under such windows, and groups whose members
// stand under windows of their own: no more units than the shown panels of each band, section,
// part or member take on their own, each unit within its raster, the figures as before Route All.
TEST(WindowShownPanelsUnitsTest, GeneratedSplitScreensAndGroupsTakeNoUnitForMargins)
{
    const ProcessorType processors[] = {ProcessorType::bromptonSX40, ProcessorType::novaMCTRL660Pro, ProcessorType::novaVX4S,
                                        ProcessorType::megapixelHelios, ProcessorType::colorlightX16, ProcessorType::bromptonM2B};
    test::SeededGenerator random(0x61a5e2);
    const uint64_t shows = test::showCount(120);
    for (uint64_t show = 0; show < shows; ++show) {
        ProjectStore store;
        const QUuid id = store.addWall();
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        const int layout = int(random.between(0, 3)); // bands, sections, split column, group
        const auto build = [&](ScreenWall &wall) {
            wall.product = test::kWindowedProducts[random.between(0, std::size(test::kWindowedProducts) - 1)];
            wall.processorType = processors[random.between(0, std::size(processors) - 1)];
            wall.redundancy = random.chance(50);
            wall.widthPanels = int(random.between(2, 12));
            wall.heightRows = int(random.between(2, 12));
            wall.wiringRoutingMode = direction;
            windowLargerThanTheRaster(wall, random);
        };
        store.updateWall(id, [&](ScreenWall &wall) {
            build(wall);
            if (layout == 0) {
                wall.canvasSplitCols = int(random.between(2, 3));
                wall.canvasColSpacingX = int(random.between(0, 400));
            } else if (layout == 1) {
                wall.canvasSplitRows = int(random.between(2, 3));
                wall.canvasRowSpacingY = int(random.between(0, 400));
            } else if (layout == 2) {
                wall.canvasSplitCol = int(random.between(1, wall.widthPanels - 1));
                wall.canvasSplitOffsetX = int(random.between(0, 6000));
                wall.canvasSplitOffsetY = int(random.between(0, 3000));
            }
        });
        std::vector<QUuid> members{id};
        if (layout == 3) {
            const QUuid other = store.addWall();
            const ScreenWall first = *store.findWall(id);
            store.updateWall(other, [&](ScreenWall &wall) {
                build(wall);
                wall.processorType = first.processorType;
                wall.redundancy = first.redundancy;
                windowLargerThanTheRaster(wall, random);
            });
            // The first member's window is the group's canvas: the second keeps its own.
            store.updateWall(id, [](ScreenWall &wall) {
                wall.manualCanvasWidth.reset();
                wall.manualCanvasHeight.reset();
                wall.manualCanvasOffsetX = wall.manualCanvasOffsetY = 0;
            });
            store.combineScreens(id, {other});
            const std::optional<QUuid> group = store.wall(id)->processorGroupID;
            ASSERT_TRUE(group);
            store.setGroupModes(*group, false, random.chance(50));
            store.setGroupPanelPosition(other, int(pixelWidth(first) + random.between(0, 2000)), 0);
            members.push_back(other);
        }
        const ScreenWall made = *store.findWall(members.back());
        SCOPED_TRACE("show " + std::to_string(show) + " layout " + std::to_string(layout) + ": " + describe(made));

        // Each band, section, part or member on its own, as its shown panels.
        int64_t apart = 0;
        bool cut = true;
        for (const QUuid &member : members) {
            const ScreenWall &wall = *store.findWall(member);
            const std::map<int64_t, ShownBlock> blocks = shownPieces(wall, wall.canvasSplitCol);
            const test::LoneScreenRuns lone(wall);
            for (const auto &[piece, block] : blocks) {
                const std::optional<int64_t> fewest = test::fewestBlockCut(lone, block.columns(), block.rows());
                cut = cut && fewest;
                apart += fewest.value_or(0);
            }
        }
        const int64_t units = expectRoutedAsPlanned(store, id, direction);
        if (cut && apart > 0) {
            EXPECT_LE(units, apart);
        }
        if (units >= 2 && layout != 3) {
            EXPECT_FALSE(processorWarnings(*store.findWall(id)).value_or(QString()).isEmpty()) << units << " units without a reason";
        }
    }
}

// The cells a window shows of a tiled screen or one with half rows, where the pictures draw them
// on the screen (a tile row and the half cell beside it share one panel row's height).
struct ShownCell
{
    int64_t column = 0, top = 0, bottom = 0, pixels = 0;
    // A tile, or the half cell beside one.
    bool tiled = false;
};

std::vector<ShownCell> shownCells(const ScreenWall &wall)
{
    std::vector<ShownCell> cells;
    const int64_t pxW = panelPixelWidth(wall);
    test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
        const int64_t top = r == 0 ? 0 : displayRowBottom(wall, r - 1, c);
        const int64_t bottom = displayRowBottom(wall, r, c);
        const std::optional<int64_t> row = panelRowAtDisplayRow(wall, r, c);
        const bool halfRow = row && ((*row == 0 && wall.firstRowHalf) || (*row == wall.heightRows - 1 && wall.lastRowHalf));
        cells.push_back({c, top, bottom, pxW * (bottom - top), isHalfHeightDisplayRow(wall, r, c) && !halfRow});
    });
    return cells;
}

// The fewest units of the shown cells found by a cut of the test's own, or none where it finds
// none: bands of `w` shown columns for every w (the narrow one at either end), each cut down at
// cell edges into as few blocks as fit one unit from the top or from the bottom, each cell in the
// block its first edge lies in (a tile column's rows stand
// half a row off its neighbours', so a cell may reach past the line below it; the block's box is
// its cells'). A block's chains are reckoned as if each of its cells were a whole panel, which no
// packing needs more chains for; so a count the planner must reach.
std::optional<int64_t> fewestCellCut(const test::LoneScreenRuns &lone, const std::vector<ShownCell> &cells)
{
    std::map<int64_t, std::vector<ShownCell>> byColumn;
    for (const ShownCell &cell : cells)
        byColumn[cell.column].push_back(cell);
    std::vector<std::vector<ShownCell>> columns;
    for (auto &[c, own] : byColumn)
        columns.push_back(std::move(own));
    // The same cells upside down, for cuts from the bottom.
    int64_t foot = 0;
    for (const ShownCell &cell : cells)
        foot = std::max(foot, cell.bottom);
    std::vector<std::vector<ShownCell>> upsideDown = columns;
    for (std::vector<ShownCell> &column : upsideDown) {
        for (ShownCell &cell : column)
            cell = {cell.column, foot - cell.bottom, foot - cell.top, cell.pixels, cell.tiled};
    }
    const auto blocksFrom = [&](const std::vector<std::vector<ShownCell>> &columns, size_t first, size_t end) -> std::optional<int64_t> {
        const int64_t width = int64_t(end - first);
        if (width * lone.pxW > lone.maxW)
            return std::nullopt;
        // The band's top and foot.
        int64_t top = std::numeric_limits<int64_t>::max(), bottom = 0;
        for (size_t c = first; c < end; ++c) {
            for (const ShownCell &cell : columns[c]) {
                top = std::min(top, cell.top);
                bottom = std::max(bottom, cell.bottom);
            }
        }
        std::vector<int64_t> lines{bottom};
        for (size_t c = first; c < end; ++c) {
            for (const ShownCell &cell : columns[c])
                lines.push_back(cell.top);
        }
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        const auto fits = [&](int64_t from, int64_t to) {
            int64_t pixels = 0, rows = 0, lowest = to, highest = from;
            for (size_t c = first; c < end; ++c) {
                int64_t own = 0;
                for (const ShownCell &cell : columns[c]) {
                    if (cell.top >= from && (cell.top < to || to == bottom)) {
                        pixels += cell.pixels;
                        ++own;
                        lowest = std::min(lowest, cell.top);
                        highest = std::max(highest, cell.bottom);
                    }
                }
                rows = std::max(rows, own);
            }
            return highest - lowest <= lone.maxH && pixels <= lone.capacity && lone.runsOf(width, rows) <= lone.chainsPerUnit;
        };
        int64_t blocks = 0;
        for (int64_t from = top; from < bottom; ++blocks) {
            std::optional<int64_t> to;
            for (const int64_t y : lines) {
                if (y > from && fits(from, y))
                    to = y;
            }
            if (!to)
                return std::nullopt;
            from = *to;
        }
        return blocks;
    };
    // A band's fewest, cut from the top or from the bottom.
    const auto bandBlocks = [&](size_t first, size_t end) -> std::optional<int64_t> {
        const std::optional<int64_t> down = blocksFrom(columns, first, end);
        const std::optional<int64_t> up = blocksFrom(upsideDown, first, end);
        if (down && up)
            return std::min(*down, *up);
        return down ? down : up;
    };
    // Bands `w` wide, the narrow one at either end.
    std::optional<int64_t> fewest;
    const size_t across = columns.size();
    for (size_t w = 1; w <= across; ++w) {
        for (const size_t rest : {size_t(0), across % w}) {
            std::optional<int64_t> units = 0;
            for (size_t first = 0; first < across && units;) {
                const size_t end = first == 0 && rest > 0 ? rest : std::min(first + w, across);
                const std::optional<int64_t> band = bandBlocks(first, end);
                units = band ? std::optional<int64_t>(*units + *band) : std::nullopt;
                first = end;
            }
            if (units && (!fewest || *units < *fewest))
                fewest = units;
        }
    }
    return fewest;
}

// Whether a shown tile stands without the half cell beside it, or a half cell without its tile.
bool tileCutFromItsCell(const std::vector<ShownCell> &cells)
{
    std::map<std::pair<int64_t, int64_t>, int> edges; // (column, y) of each tiled cell's edges
    for (const ShownCell &cell : cells) {
        if (cell.tiled) {
            ++edges[{cell.column, cell.top}];
            ++edges[{cell.column, cell.bottom}];
        }
    }
    return std::any_of(cells.begin(), cells.end(), [&](const ShownCell &cell) {
        return cell.tiled && edges[{cell.column, cell.top}] < 2 && edges[{cell.column, cell.bottom}] < 2;
    });
}

// The window as far as it overlaps the screen's cells: the same cells shown, without margins.
// None where that is the whole screen.
void windowWithoutMargins(ScreenWall &wall)
{
    const int64_t width = pixelWidth(wall);
    int64_t height = 0;
    for (int64_t c = 0; c < wall.widthPanels; ++c)
        height = std::max(height, displayRowBottom(wall, displayRowCount(wall, c) - 1, c));
    const int64_t left = std::clamp<int64_t>(wall.manualCanvasOffsetX, 0, width);
    const int64_t top = std::clamp<int64_t>(wall.manualCanvasOffsetY, 0, height);
    const int64_t right = std::clamp<int64_t>(
        wall.manualCanvasWidth ? wall.manualCanvasOffsetX + *wall.manualCanvasWidth : width, 0, width);
    const int64_t bottom = std::clamp<int64_t>(
        wall.manualCanvasHeight ? wall.manualCanvasOffsetY + *wall.manualCanvasHeight : height, 0, height);
    if (left == 0 && top == 0 && right == width && bottom == height) {
        wall.manualCanvasWidth.reset();
        wall.manualCanvasHeight.reset();
        wall.manualCanvasOffsetX = wall.manualCanvasOffsetY = 0;
        return;
    }
    wall.manualCanvasOffsetX = left;
    wall.manualCanvasOffsetY = top;
    wall.manualCanvasWidth = std::max<int64_t>(right - left, 1);
    wall.manualCanvasHeight = std::max<int64_t>(bottom - top, 1);
}

// Tiled screens (every kind of tile the editor offers at every corner, on Graphite and Graphite
// Half) and screens with half rows under windows larger than the raster, some cut at a split
// column: the window's margins add no unit to what the same shown cells take under a window
// without margins, or without a window where it shows them all; the count of a screen standing
// whole reaches a cut of the shown cells of the test's own and no cut goes below it; after
// "Route All" every unit within its raster, pixels and ports, every shown cell routed (a one-row
// screen's half cell under a bottom tile's row was once left out of its part), the figures as
// before and as reopened.
TEST(WindowShownPanelsUnitsTest, GeneratedTiledScreensTakeTheUnitsOfTheirShownCells)
{
    const ProductType products[] = {ProductType::graphite,       ProductType::graphite,       ProductType::graphite,
                                    ProductType::graphiteHalf,   ProductType::lightkingRD28L, ProductType::lightkingRD39L,
                                    ProductType::lightkingRDO3L, ProductType::lightkingRDO4L};
    test::SeededGenerator random(0x7113d5);
    // Split columns drawn apart, so that the screens drawn stay those of the seed.
    test::SeededGenerator splits(0x5b17c0);
    const uint64_t shows = test::showCount(240);
    QTemporaryDir dir;
    for (uint64_t show = 0; show < shows; ++show) {
        // A new project's, gear list and all: the reopened file reads every figure.
        ProjectStore store;
        store.newProject();
        const QUuid id = store.walls().front().id;
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        store.updateWall(id, [&](ScreenWall &wall) {
            sizedOnAnyProcessor(wall, products[random.between(0, std::size(products) - 1)], random);
            if (hasHalfRows(wall.product)) {
                wall.firstRowHalf = random.chance(35);
                wall.lastRowHalf = random.chance(35) && (wall.heightRows > 1 || !wall.firstRowHalf);
            }
            // The tiles as taps on the editor's grids place them: one kind a corner, none where a cell is locked.
            for (const CornerPosition corner : {CornerPosition::tl, CornerPosition::tr, CornerPosition::bl, CornerPosition::br}) {
                const int64_t kind = random.between(0, 4);
                if (kind >= int64_t(kFixtureKinds.size()) || tileCellDisabled(wall, kFixtureKinds[size_t(kind)], corner))
                    continue;
                for (const WallEdit &edit : toggleTile(wall, kFixtureKinds[size_t(kind)], corner, false))
                    edit(wall);
            }
            wiredUnderALargeWindow(wall, direction, random);
            // Some from past the screen's first rows or columns: what they leave out may hold tiles.
            if (random.chance(35))
                wall.manualCanvasOffsetY = random.between(1, std::max<int64_t>(pixelHeight(wall) / 2, 1));
            if (random.chance(35))
                wall.manualCanvasOffsetX = random.between(1, std::max<int64_t>(pixelWidth(wall) / 2, 1));
            if (wall.widthPanels >= 2 && splits.chance(35)) {
                wall.canvasSplitCol = int(splits.between(1, wall.widthPanels - 1));
                wall.canvasSplitOffsetX = int(splits.between(0, 6000));
                wall.canvasSplitOffsetY = int(splits.between(0, 3000));
            }
        });
        const ScreenWall made = *store.findWall(id);
        SCOPED_TRACE("show " + std::to_string(show) + ": " + describe(made) + " tiles "
                     + std::to_string(made.cornerTiles.size()) + "/" + std::to_string(made.triangleTiles.size()) + "/"
                     + std::to_string(made.bigTriangleTiles.size()) + (made.firstRowHalf ? " first half" : "")
                     + (made.lastRowHalf ? " last half" : ""));
        const std::vector<ShownCell> cells = shownCells(made);
        if (cells.empty())
            continue;

        // The same cells under the window cut to the screen.
        expectPlannedAlike(store, id, windowWithoutMargins);

        const int64_t units = expectRoutedAsPlanned(store, id, direction);
        const test::LoneScreenRuns lone(made);
        int64_t pixels = 0, largest = 0;
        for (const ShownCell &cell : cells) {
            pixels += cell.pixels;
            largest = std::max(largest, cell.pixels);
        }
        if (largest <= lone.capacity) {
            EXPECT_GE(units, (pixels + lone.capacity - 1) / lone.capacity);
        }
        const ScreenWall *const madeAlone[] = {store.findWall(id)};
        EXPECT_GE(units, test::unitsTheCanvasNeeds(madeAlone));
        // A window that shows a tile's half cell without the tile (or the tile without it) leaves
        // no screen of whole cells to plan: that screen is planned whole under its window. A split
        // screen's parts stand apart, each on units of its own: no cut of the whole bounds it.
        const bool split = made.canvasSplitCol.has_value();
        const std::optional<int64_t> fewest = fewestCellCut(lone, cells);
        if (fewest && !split && !tileCutFromItsCell(cells)) {
            EXPECT_LE(units, *fewest);
        }
        if (units >= 2) {
            EXPECT_TRUE(processorWarnings(*store.findWall(id))) << units << " units without a reason";
        }
        if (show % 8 == 0)
            test::expectOneReading(store, dir.filePath(QStringLiteral("tiled.ledproject")), test::Opened::onAFreshThread);
    }
}

// The same layout of the panels a window shows, built as a screen of its own without the window,
// where one holds the same panels in the same pieces: bands of rows when the window shows every
// row (it picks columns); row sections when it holds every panel of their stack; a split
// column's parts whatever block it shows. None otherwise.
std::optional<ScreenWall> sameLayoutWithoutTheWindow(const ScreenWall &wall, const ShownBlock &shown)
{
    ScreenWall bare = wall;
    bare.manualCanvasWidth.reset();
    bare.manualCanvasHeight.reset();
    bare.manualCanvasOffsetX = bare.manualCanvasOffsetY = 0;
    bare.widthPanels = int(shown.columns());
    bare.heightRows = int(shown.rows());
    bare.firstRowHalf = wall.firstRowHalf && shown.firstRow == 0;
    bare.lastRowHalf = wall.lastRowHalf && shown.endRow == wall.heightRows;
    if (wall.canvasSplitCols >= 2)
        return shown.rows() == wall.heightRows ? std::optional(bare) : std::nullopt;
    if (wall.canvasSplitRows >= 2) {
        // The window stands over the sections' stack, not the screen (this once kept each
        // section's shown rows of a window over the screen): the same layout without it is the
        // whole screen, where the window holds every panel of the stack.
        if (routableRows(wall).panels != panelCount(wall))
            return std::nullopt;
        return bare;
    }
    const int64_t split = wall.canvasSplitCol.value_or(0);
    if (split <= shown.firstColumn || split >= shown.endColumn) {
        bare.canvasSplitCol.reset();
        bare.canvasSplitOffsetX = bare.canvasSplitOffsetY = 0;
        return bare;
    }
    // The second part where it was placed; at the place the columns before it leave, if there.
    bare.canvasSplitCol = int(split - shown.firstColumn);
    const int64_t pxW = panelPixelWidth(wall);
    const bool inPlace = wall.canvasSplitOffsetX == split * pxW && wall.canvasSplitOffsetY == 0;
    if (inPlace)
        bare.canvasSplitOffsetX = int(*bare.canvasSplitCol * pxW);
    else if (bare.canvasSplitOffsetX == *bare.canvasSplitCol * pxW && bare.canvasSplitOffsetY == 0)
        bare.canvasSplitOffsetY = 1;
    return bare;
}

// What no packing of a screen's shown panels goes below, reckoned apart from the planner: their
// pixels over a unit's (a cell larger than a unit on one of its own); their places on the canvas,
// as the pictures draw them, over the raster across and down; the ports their pixels fill over a
// unit's; and the parts of a split column, which no unit spans, each so on its own and its box
// over the raster (bands and sections stand elsewhere on the canvas than on the screen).
int64_t fewestAnyPacking(const ScreenWall &wall)
{
    const test::LoneScreenRuns lone(wall);
    // A lone screen's split column places nothing: its columns stand in place.
    const bool placedAsOnTheScreen = wall.canvasSplitCols < 2 && wall.canvasSplitRows < 2;
    struct Part
    {
        int64_t alone = 0, pixels = 0;
        int64_t left = std::numeric_limits<int64_t>::max(), right = 0;
        int64_t top = std::numeric_limits<int64_t>::max(), bottom = 0;
    };
    std::map<int64_t, Part> parts;
    int64_t pixels = 0;
    int64_t wholePanels = 0;
    test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
        Part &part = parts[0];
        const int64_t top = r == 0 ? 0 : displayRowBottom(wall, r - 1, c);
        const int64_t bottom = displayRowBottom(wall, r, c);
        const int64_t cell = lone.pxW * (bottom - top);
        if (cell > lone.capacity)
            ++part.alone;
        else
            part.pixels += cell;
        part.left = std::min(part.left, c * lone.pxW);
        part.right = std::max(part.right, (c + 1) * lone.pxW);
        part.top = std::min(part.top, top);
        part.bottom = std::max(part.bottom, bottom);
        pixels += cell;
        wholePanels += bottom - top == lone.pxH;
    });
    if (parts.empty())
        return 1;
    int64_t apart = 0;
    for (const auto &[number, part] : parts) {
        apart += std::max(part.alone + (part.pixels + lone.capacity - 1) / lone.capacity,
                          placedAsOnTheScreen ? std::max((part.right - part.left + lone.maxW - 1) / lone.maxW,
                                                         (part.bottom - part.top + lone.maxH - 1) / lone.maxH)
                                              : int64_t(1));
    }
    const ScreenWall *const alone[] = {&wall};
    const int64_t perPort = std::max<int64_t>(lone.budget / std::max<int64_t>(lone.weight, 1), 1);
    const int64_t chains = std::max<int64_t>(wall.redundancy ? lone.ports / 2 : lone.ports, 1);
    const int64_t ports = std::max((wholePanels + perPort - 1) / perPort, (pixels + lone.budget - 1) / lone.budget);
    return std::max({apart, test::unitsTheCanvasNeeds(alone), (ports + chains - 1) / chains});
}

// A window over a screen in bands, row sections or split parts, larger than the raster on one
// axis at least: over every panel with margins (at its origin, centred, anywhere, or at its far
// end), or on one axis cutting the panels at their edges, at whole sections, or anywhere.
void windowOverTheLayout(ScreenWall &wall, test::SeededGenerator &random)
{
    const int64_t pxW = panelPixelWidth(wall);
    const int64_t pxH = panelPixelHeight(wall);
    const int kind = int(random.between(0, 3)); // margins, cut across, cut down, anywhere
    if (kind == 3) {
        windowLargerThanTheRaster(wall, random);
        return;
    }
    const int64_t offsets = random.between(0, 3);
    const auto margins = [&](bool past, int64_t panels, int64_t raster, auto &size, auto &offset) {
        size = past ? random.between(std::max(panels, raster + 1), std::max(panels, raster) * 5 / 2)
                    : random.between(panels, panels + 600);
        const int64_t room = *size - panels;
        offset = -(offsets == 0 ? 0 : offsets == 1 ? room / 2 : offsets == 2 ? random.between(0, room) : room);
    };
    // Whole panels `first` to `end` of `count`; at whole sections across a sectioned screen.
    const auto cut = [&](int64_t count, int64_t panel, auto &size, auto &offset, bool sections) {
        int64_t first = random.between(0, count - 1);
        int64_t end = random.between(first + 1, count);
        if (sections) {
            const int64_t per = (count + wall.canvasSplitRows - 1) / wall.canvasSplitRows;
            first = first / per * per;
            end = std::min(count, std::max(end, first + 1));
        }
        offset = first * panel;
        size = (end - first) * panel;
    };
    const int64_t maxW = maxCanvasWidth(wall.processorType);
    const int64_t maxH = maxCanvasHeight(wall.processorType);
    if (kind == 0) {
        const int axes = int(random.between(0, 2));
        margins(axes != 1, pixelWidth(wall), maxW, wall.manualCanvasWidth, wall.manualCanvasOffsetX);
        margins(axes != 0, pixelHeight(wall), maxH, wall.manualCanvasHeight, wall.manualCanvasOffsetY);
    } else if (kind == 1) {
        cut(wall.widthPanels, pxW, wall.manualCanvasWidth, wall.manualCanvasOffsetX, wall.canvasSplitRows >= 2);
        margins(true, pixelHeight(wall), maxH, wall.manualCanvasHeight, wall.manualCanvasOffsetY);
    } else {
        margins(true, pixelWidth(wall), maxW, wall.manualCanvasWidth, wall.manualCanvasOffsetX);
        cut(wall.heightRows, pxH, wall.manualCanvasHeight, wall.manualCanvasOffsetY, false);
    }
}

// Bands of rows, row sections and a split column under a window larger than the raster take the
// units the same layout of the shown panels takes without the window, and its ports: the window's
// margins, and the room it leaves between bands and sections, take none. Where no such screen
// can be built, the count lies between what no packing goes below and what a cut of each piece's
// shown panels of the test's own reaches. Routed, every unit within its raster, every shown panel
// on a port, the figures as before and on a fresh thread, and saved then opened there.
TEST(WindowShownPanelsUnitsTest, GeneratedBandsSectionsAndSplitPartsTakeTheUnitsOfTheirShownPanelsWithoutTheWindow)
{
    test::SeededGenerator random(0x1a7035);
    const uint64_t shows = test::showCount(150);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    uint64_t compared = 0;
    for (uint64_t show = 0; show < shows; ++show) {
        // A new project's, as the program makes it: its gear list read too.
        ProjectStore store;
        store.newProject();
        const QUuid id = store.walls().front().id;
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        const int layout = int(random.between(0, 2)); // bands, sections, split column
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.product = test::kWindowedProducts[random.between(0, std::size(test::kWindowedProducts) - 1)];
            wall.processorType = test::kRasterProcessors[random.between(0, std::size(test::kRasterProcessors) - 1)];
            const int64_t across = maxCanvasWidth(wall.processorType) / panelPixelWidth(wall);
            const int64_t down = maxCanvasHeight(wall.processorType) / panelPixelHeight(wall);
            wall.widthPanels = int(random.between(2, std::clamp<int64_t>(2 * across + 2, 2, 36)));
            wall.heightRows = int(random.between(2, std::clamp<int64_t>(2 * down + 2, 2, 30)));
            wall.redundancy = random.chance(50);
            wall.portFormula = random.chance(50) ? PortFormula::simplest : PortFormula::mostEfficient;
            wall.wiringRoutingMode = direction;
            wall.firstRowHalf = random.chance(15);
            wall.lastRowHalf = random.chance(15);
            if (layout == 0) {
                wall.canvasSplitCols = int(random.between(2, std::min<int64_t>(4, wall.heightRows)));
                wall.canvasColSpacingX = int(random.chance(50) ? 0 : random.between(1, 400));
            } else if (layout == 1) {
                wall.canvasSplitRows = int(random.between(2, std::min<int64_t>(4, wall.widthPanels)));
                wall.canvasRowSpacingY = int(random.chance(50) ? 0 : random.between(1, 400));
            } else {
                wall.canvasSplitCol = int(random.between(1, wall.widthPanels - 1));
                // Now and then where the columns before it leave it: the screen whole.
                const bool inPlace = random.chance(15);
                wall.canvasSplitOffsetX = int(inPlace ? *wall.canvasSplitCol * panelPixelWidth(wall) : random.between(0, 6000));
                wall.canvasSplitOffsetY = int(inPlace ? 0 : random.between(1, 3000));
            }
            windowOverTheLayout(wall, random);
        });
        const ScreenWall made = *store.findWall(id);
        SCOPED_TRACE("show " + std::to_string(show) + ": " + describe(made));
        const ScreenWall *const madeAlone[] = {&made};
        const int64_t units = unitPlan(madeAlone).mainUnits;

        const std::map<int64_t, ShownBlock> whole = shownBlocks(made, [](int64_t, int64_t) { return 0; });
        if (!whole.empty()) {
            if (const std::optional<ScreenWall> bare = sameLayoutWithoutTheWindow(made, whole.begin()->second)) {
                ++compared;
                SCOPED_TRACE("the same panels without the window: " + describe(*bare));
                expectPlannedAlike(store, id, [&](ScreenWall &wall) {
                    const QUuid own = wall.id;
                    wall = *bare;
                    wall.id = own;
                });
            }
            // Each band, section or part's shown panels cut on their own.
            const std::map<int64_t, ShownBlock> pieces =
                shownPieces(made, std::nullopt);
            const test::LoneScreenRuns lone(made);
            std::optional<int64_t> apart = 0;
            for (const auto &[piece, block] : pieces) {
                const std::optional<int64_t> fewest = test::fewestBlockCut(lone, block.columns(), block.rows());
                apart = apart && fewest ? std::optional(*apart + *fewest) : std::nullopt;
            }
            if (apart) {
                EXPECT_LE(units, *apart);
            }
        }
        EXPECT_GE(units, fewestAnyPacking(made));

        EXPECT_EQ(expectRoutedAsPlanned(store, id, direction), units);
        if (units >= 2) {
            EXPECT_FALSE(processorWarnings(*store.findWall(id)).value_or(QString()).isEmpty()) << units << " units without a reason";
        }
        // Saving and opening takes far longer than the figures: every tenth show is opened.
        test::expectOneReading(store, dir.filePath(QStringLiteral("show.ledproject")),
                               show % 10 == 0 ? test::Opened::onAFreshThread : test::Opened::none);
    }
    // Most windows leave a layout of their panels to compare with.
    EXPECT_GT(compared, shows / 2);
}

// Tall tiled screens without a window: bands of whole columns, each cut down into units of its own
// cells where the pictures draw them (a tile column's rows half a row off its neighbours'). The
// count is the figure found, no cut of the test's own takes fewer (its chains reckon every cell a
// whole panel, so it may take more), none goes below the cells' pixels and raster, and the route
// wires those units, each within its raster, pixels and ports, every cell on a port.
struct TiledBands
{
    const char *name;
    int widthPanels, heightRows;
    ProcessorType processor;
    WiringRoutingMode direction;
    std::set<CornerPosition> corners;
    std::set<TrianglePosition> triangles;
    std::set<BigTrianglePosition> bigTriangles;
    bool lastRowHalf;
    int64_t units;
};

void PrintTo(const TiledBands &c, std::ostream *os)
{
    *os << c.name;
}

class TiledColumnBandsTest : public ::testing::TestWithParam<TiledBands>
{
};

TEST_P(TiledColumnBandsTest, TakeTheFewestUnitsOfACutIntoBandsOfColumns)
{
    const TiledBands &c = GetParam();
    ProjectStore store;
    store.newProject();
    const QUuid id = store.walls().front().id;
    store.updateWall(id, [&](ScreenWall &wall) {
        wall.product = ProductType::graphite;
        wall.processorType = c.processor;
        wall.widthPanels = c.widthPanels;
        wall.heightRows = c.heightRows;
        wall.redundancy = true;
        wall.wiringRoutingMode = c.direction;
        wall.lastRowHalf = c.lastRowHalf;
        wall.cornerTiles = c.corners;
        wall.triangleTiles = c.triangles;
        wall.bigTriangleTiles = c.bigTriangles;
    });
    const ScreenWall made = *store.findWall(id);
    ASSERT_TRUE(tilesShapeTheGrid(made));
    const std::vector<ShownCell> cells = shownCells(made);
    const test::LoneScreenRuns lone(made);
    const ScreenWall *const alone[] = {store.findWall(id)};
    EXPECT_EQ(unitPlan(alone).mainUnits, c.units);
    const std::optional<int64_t> fewest = fewestCellCut(lone, cells);
    ASSERT_TRUE(fewest);
    EXPECT_LE(c.units, *fewest);
    int64_t pixels = 0;
    for (const ShownCell &cell : cells)
        pixels += cell.pixels;
    EXPECT_GE(c.units, (pixels + lone.capacity - 1) / lone.capacity);
    EXPECT_GE(c.units, test::unitsTheCanvasNeeds(alone));
    EXPECT_EQ(store.pooledProcessorCount(), c.units);
    EXPECT_EQ(expectRoutedAsPlanned(store, id, c.direction), c.units);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, TiledColumnBandsTest,
    ::testing::Values(
        // Each once packed whole, a unit or more over: 18, 19, 68 and 12.
        TiledBands{"RoundCornerAndBigTriangle12x30", 12, 30, ProcessorType::novaVX1000, WiringRoutingMode::blColMajor,
                   {CornerPosition::tl}, {}, {BigTrianglePosition::br}, false, 15},
        TiledBands{"TopCornersAndLastHalfRow13x30", 13, 30, ProcessorType::novaVX1000, WiringRoutingMode::trRowMajor,
                   {CornerPosition::tl, CornerPosition::tr}, {}, {}, true, 18},
        TiledBands{"BigTriangleAndTriangle23x27", 23, 27, ProcessorType::novaVX4S, WiringRoutingMode::trRowMajor,
                   {}, {TrianglePosition::tl}, {BigTrianglePosition::bl}, false, 67},
        TiledBands{"CornerTile13x30", 13, 30, ProcessorType::novaMCTRL4K, WiringRoutingMode::trRowMajor,
                   {CornerPosition::br}, {}, {}, false, 11}),
    [](const ::testing::TestParamInfo<TiledBands> &info) { return std::string(info.param.name); });

// The repro shows worked out by hand: as opened, after Route All and saved then opened, each
// screen's units on every thread, and its reason.
struct HandFigure
{
    const char *file;
    int64_t units;
};

class HandFiguresTest : public test::OpenedReproShow<::testing::TestWithParam<HandFigure>>
{
};

TEST_P(HandFiguresTest, TheShownPanelsTakeTheUnitsWorkedOutByHand)
{
    const HandFigure &c = GetParam();
    checkOpenedRoutedAndReopened(QString::fromLatin1(c.file), [&](const char *state) {
        SCOPED_TRACE(state);
        ASSERT_EQ(store.walls().size(), 1u);
        const ScreenWall &wall = store.walls().front();
        const ScreenWall *const alone[] = {&wall};
        EXPECT_EQ(unitPlan(alone).mainUnits, c.units);
        EXPECT_EQ(store.pooledProcessorCount(), c.units);
        if (c.units == 1) {
            EXPECT_EQ(processorWarnings(wall), std::nullopt);
        } else {
            EXPECT_TRUE(processorWarnings(wall));
        }
        test::expectOneReading(store, dir.filePath(QStringLiteral("again.ledproject")), test::Opened::onAFreshThread);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Files, HandFiguresTest,
    ::testing::Values(
        // Black Onyx 2, 5 × 3 (880 × 528), centred in a 3,840 × 2,160 canvas on M2B: 1 unit, 2 ports.
        HandFigure{"m2-bo2-5x3-centred-in-uhd-canvas-3840x2160-9-units-1-does.ledproject", 1},
        // RD1.9 12 × 6 in a UHD window: 2 × 2 blocks of 6 × 3 panels, 1,536 × 768 each.
        HandFigure{"m2-rd19-12x6-window-3840x2160-at-0-0-9-units-4-do.ledproject", 4},
        HandFigure{"rd19-12x6-M2-manual-canvas-3840x2160-7-ordered-4-wired.ledproject", 4},
        HandFigure{"m2-pl25-11x8-at-0-0-in-uhd-canvas-33-units-4-do.ledproject", 4},
        HandFigure{"x20-rdo4-80x14-window-24521x8193-160-units-4-do.ledproject", 4},
        HandFigure{"mctrl4k-bo2-18x39-window-10571x10738-36-units-3-do.ledproject", 3},
        HandFigure{"sx40-carbon8-80x12-window-6275x2382-4-units-2-do.ledproject", 2},
        HandFigure{"m2-rd28-4x2-window-2334x1369-margins-left-top-8-units-1-does.ledproject", 1},
        // The pillar's panels, 192 × 1,920, fit one SX40's 2,160.
        HandFigure{"graphite-1x5-pillar-window-1920x2304-1-SX40-no-reason-canvas-asks-2.ledproject", 1},
        HandFigure{"mctrl660-rd39-26x1-window-1646-tall-no-cut-holds-2-units-1-does.ledproject", 1},
        HandFigure{"vx4s-rdo4-1x6-window-2823-tall-1-unit-needs-2-fill-1.ledproject", 1},
        // Graphite 16 × 5 with both half rows under a 2,688 × 2,304 window: its 14 shown columns
        // (2,688 × 1,536) fit one SX40; its reason once read otherwise on a fresh thread.
        HandFigure{"uaf-graphite-16x5-both-half-rows-window-2688x2304-SX40-2-units-reason-differs-by-thread.ledproject", 1},
        // Graphite 15 × 8 under a window from x = 320: 14 columns of 8 rows (3,072 px tall) at
        // 10 bpc ULL, 2.5 panels a port with redundancy. No unit's panels span more than 5 rows,
        // so every column is cut in two, each piece of 3 to 5 rows on 2 chains: the top pieces
        // take 28 chains, 2 units of 20, and the bottom ones 2 more.
        HandFigure{"l1-graphite-15x8-sx40-height-window-3980-at-320-96-reason-differs-by-thread.ledproject", 4},
        // Diamond 3.9 in row sections of 16 columns (2,048 px) under a 20,000 × 9,000 window at
        // (32, 16). The window stands over the sections' stack, the processor's canvas: the
        // 256 × 2 screen's 16 sections stack 2,048 × 4,096, inside it, so all 512 panels are
        // driven: 8,388,608 px, 12.8 ports of 655,360 px, 26 with signal redundancy, 7 X4 of 4
        // ports. (Read in the screen's pixels it once showed columns 0 to 156 only, 314 panels
        // on 4 X4.) The 144 × 4 screen's 9 sections stack 2,048 × 4,608, also inside it: 576
        // panels, 30 ports, 8 X4.
        HandFigure{"sections-dm39-256x2-X4-16-row-sections-window-20000x9000-units-5.8s.ledproject", 7},
        HandFigure{"sections-dm39-144x4-X4-9-row-sections-window-20000x9000-units-7.9s.ledproject", 8}),
    [](const ::testing::TestParamInfo<HandFigure> &info) { return "file" + std::to_string(info.index); });

} // namespace
} // namespace vm


