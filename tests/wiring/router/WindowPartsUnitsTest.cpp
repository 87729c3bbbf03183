// A lone screen under a manual window that asks for more units than its few columns: the media
// server is handed the whole window, margins and all, so the units take it in parts, a column
// cut by rows between units where the window is taller than the raster. Each unit drives
// panels, each unit's part of the window (its panels, and the margins at the window's ends it
// holds) stands within its raster on both axes, the count is the fewest that do, the same before
// and after "Route All", and every count of two or more says why.

#include <gtest/gtest.h>

#include "support/CombinedGroup.h"
#include "support/LoneScreenRuns.h"
#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/UnitRaster.h"

#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "model/plan/CanvasZones.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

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

// Each main unit's part of the window in canvas pixels: the box round its panels, reaching out to
// the window's edge on each side where its panels reach the outermost panel there.
std::map<int64_t, test::CanvasBox> windowParts(const ScreenWall &wall, int64_t units)
{
    const ScreenWall *const alone[] = {&wall};
    const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(alone, units);
    test::CanvasBox all{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(), 0, 0};
    for (const auto &[unit, held] : reach) {
        all = {std::min(all.left, held.box.left), std::min(all.top, held.box.top), std::max(all.right, held.box.right),
               std::max(all.bottom, held.box.bottom)};
    }
    const test::CanvasBox window{0, 0, canvasWidth(wall), canvasHeight(wall)};
    std::map<int64_t, test::CanvasBox> parts;
    for (const auto &[unit, held] : reach) {
        const test::CanvasBox &b = held.box;
        parts[unit] = {b.left == all.left ? std::min(b.left, window.left) : b.left,
                       b.top == all.top ? std::min(b.top, window.top) : b.top,
                       b.right == all.right ? std::max(b.right, window.right) : b.right,
                       b.bottom == all.bottom ? std::max(b.bottom, window.bottom) : b.bottom};
    }
    return parts;
}

// The window's units, the wiring standing: every one drives panels, its part within the raster.
void expectPartsWithinRaster(const ScreenWall &wall, int64_t units)
{
    const std::map<int64_t, test::CanvasBox> parts = windowParts(wall, units);
    EXPECT_EQ(int64_t(parts.size()), units) << "a unit drives no panel";
    for (const auto &[unit, part] : parts) {
        EXPECT_LT(unit, units);
        EXPECT_LE(part.width(), maxCanvasWidth(wall.processorType)) << "unit " << unit;
        EXPECT_LE(part.height(), maxCanvasHeight(wall.processorType)) << "unit " << unit;
    }
}

const QString kPillar = QStringLiteral("graphite-1x5-pillar-window-1920x2304-1-SX40-no-reason-canvas-asks-2.ledproject");

using WindowPillarTest = test::OpenedReproShow<>;

TEST_F(WindowPillarTest, TallWindowOverOneColumnTakesTwoUnitsCutByRowsAndSaysWhy)
{
    open(kPillar);
    const QUuid id = store.walls().front().id;
    const auto expectTwoWithReason = [](const ProjectStore &shown, const QUuid &screen) {
        const ScreenWall &wall = *shown.findWall(screen);
        const ScreenWall *const alone[] = {&wall};
        EXPECT_EQ(unitPlan(alone).mainUnits, 2);
        EXPECT_EQ(shown.pooledProcessorCount(), 2);
        EXPECT_NE(processorWarnings(wall).value_or(QString()).indexOf(QStringLiteral("2304px tall > 2160px raster limit")), -1)
            << processorWarnings(wall).value_or(QString()).toStdString();
    };
    expectTwoWithReason(store, id);
    // The file's own wiring drives the five panels from one unit over the whole window: it is
    // routed again as the file opens, so every figure reads as after Route All.
    {
        const ScreenWall *const opened[] = {store.findWall(id)};
        EXPECT_EQ(wiredProcessorCount(opened), 2);
        expectPartsWithinRaster(*opened[0], 2);
    }
    const test::ShowFigures asOpened = test::showFigures(store);
    EXPECT_EQ(asOpened.signalPorts, 4);

    routeAllScreens(store, store.findWall(id)->wiringRoutingMode);
    expectTwoWithReason(store, id);
    EXPECT_TRUE(test::showFigures(store) == asOpened);
    const ScreenWall &routed = *store.findWall(id);
    const ScreenWall *const alone[] = {&routed};
    EXPECT_EQ(wiredProcessorCount(alone), 2);
    EXPECT_FALSE(signalWiringOverrunsUnits(alone));
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(routed));
    expectPartsWithinRaster(routed, 2);

    // The gear list orders the two, and every page reads the same figures saved and opened again.
    const test::ShowFigures figures = test::showFigures(store);
    int64_t ordered = 0;
    for (const auto &[name, quantity] : figures.gear) {
        if (name.contains(QStringLiteral("SX40 Processor")))
            ordered += quantity;
    }
    EXPECT_EQ(ordered, 2);
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    test::expectOneReading(store, saved);
    ProjectStore reopened;
    ASSERT_TRUE(reopened.openProject(saved));
    expectTwoWithReason(reopened, id);
    expectPartsWithinRaster(*reopened.findWall(id), 2);
}

// The fewest units that take the window in parts, counted apart from the planner: bands of
// `w` whole columns (the narrow one at the end the route reaches last), each cut by rows into as
// few blocks as fit, a block within the raster with the window's margins at the ends it holds,
// within a unit's pixels and its chains. None where no cut fits.
std::optional<int64_t> fewestParts(const ScreenWall &wall)
{
    const test::LoneScreenRuns lone(wall);
    const int64_t columns = wall.widthPanels;
    const int64_t rows = wall.heightRows;
    // The window holds every panel: its margins before and after them.
    const int64_t left = -wall.manualCanvasOffsetX;
    const int64_t top = -wall.manualCanvasOffsetY;
    const int64_t right = canvasWidth(wall) - left - columns * lone.pxW;
    const int64_t bottom = canvasHeight(wall) - top - rows * lone.pxH;
    const auto fits = [&](int64_t begin, int64_t end, int64_t first, int64_t last) {
        const int64_t width = (end - begin) * lone.pxW + (begin == 0 ? left : 0) + (end == columns ? right : 0);
        const int64_t height = (last - first) * lone.pxH + (first == 0 ? top : 0) + (last == rows ? bottom : 0);
        return width <= lone.maxW && height <= lone.maxH && lone.runsOf(end - begin, last - first) <= lone.chainsPerUnit
               && (end - begin) * (last - first) * lone.weight <= lone.capacity;
    };
    const auto blocksOf = [&](int64_t begin, int64_t end) -> std::optional<int64_t> {
        int64_t blocks = 0;
        for (int64_t first = 0; first < rows; ++blocks) {
            int64_t last = first;
            while (last < rows && fits(begin, end, first, last + 1))
                ++last;
            if (last == first)
                return std::nullopt;
            first = last;
        }
        return blocks;
    };
    const bool fromRight = startsOnRight(wall.wiringRoutingMode);
    std::optional<int64_t> fewest;
    for (int64_t w = 1; w <= columns; ++w) {
        const int64_t rest = columns % w;
        std::vector<std::pair<int64_t, int64_t>> bands;
        int64_t c = fromRight ? rest : 0;
        if (fromRight && rest > 0)
            bands.emplace_back(0, rest);
        for (; c + w <= columns; c += w)
            bands.emplace_back(c, c + w);
        if (!fromRight && rest > 0)
            bands.emplace_back(columns - rest, columns);
        int64_t units = 0;
        bool all = true;
        for (const auto &[begin, end] : bands) {
            const std::optional<int64_t> blocks = blocksOf(begin, end);
            all = all && blocks;
            units += blocks.value_or(0);
        }
        if (all && (!fewest || units < *fewest))
            fewest = units;
    }
    return fewest;
}

TEST(WindowPartsUnitsTest, GeneratedWindowsLargerThanTheRasterOverFewColumns)
{
    const ProductType products[] = {ProductType::graphite, ProductType::blackOnyx, ProductType::roeBO2,
                                    ProductType::carbon3, ProductType::absenPL25, ProductType::roeDiamond26};
    // Every processor with a raster limit.
    const ProcessorType processors[] = {ProcessorType::bromptonSX40,  ProcessorType::bromptonSQ200,
                                        ProcessorType::bromptonM2B,   ProcessorType::bromptonS8,
                                        ProcessorType::novaMCTRL4K,   ProcessorType::novaVX1000,
                                        ProcessorType::novaVX4S,      ProcessorType::novaMCTRL660Pro,
                                        ProcessorType::colorlightX4,  ProcessorType::colorlightX16,
                                        ProcessorType::colorlightX40, ProcessorType::megapixelHelios};
    test::SeededGenerator random(0x9111a7);
    const uint64_t shows = test::showCount(120);
    for (uint64_t show = 0; show < shows; ++show) {
        ProjectStore store;
        const QUuid id = store.addWall();
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.product = products[random.between(0, std::size(products) - 1)];
            wall.processorType = processors[random.between(0, std::size(processors) - 1)];
            const int64_t pxW = panelPixelWidth(wall);
            const int64_t pxH = panelPixelHeight(wall);
            const int64_t maxW = maxCanvasWidth(wall.processorType);
            const int64_t maxH = maxCanvasHeight(wall.processorType);
            wall.widthPanels = random.between(1, 3);
            const int64_t asked = wall.widthPanels + (random.chance(80) ? 1 : 0);
            // Columns about as tall as the units' rasters the window asks for, up to one more.
            wall.heightRows = random.between(1, (asked + 1) * maxH / pxH + 1);
            wall.redundancy = random.chance(50);
            wall.portFormula = random.chance(50) ? PortFormula::simplest : PortFormula::mostEfficient;
            wall.wiringRoutingMode = direction;
            // Margins before the panels, and a window reaching past the raster: most past as many
            // rasters as the screen has columns, on one axis or both.
            wall.manualCanvasOffsetX = random.chance(30) ? -random.between(0, maxW / 4) : 0;
            wall.manualCanvasOffsetY = random.chance(30) ? -random.between(0, maxH / 4) : 0;
            const int64_t panelsW = wall.widthPanels * pxW - wall.manualCanvasOffsetX;
            const int64_t panelsH = wall.heightRows * pxH - wall.manualCanvasOffsetY;
            // Past as many rasters as asked on one axis, within the panels or one raster on the other.
            const auto past = [&](int64_t panels, int64_t raster) {
                const int64_t from = std::max(panels, (asked - 1) * raster + 1);
                return random.between(from, from + raster / 2);
            };
            const auto within = [&](int64_t panels, int64_t raster) { return random.between(panels, std::max(panels, raster)); };
            const bool tall = random.chance(75);
            wall.manualCanvasWidth = int(tall ? within(panelsW, maxW) : past(panelsW, maxW));
            wall.manualCanvasHeight = int(tall ? past(panelsH, maxH) : within(panelsH, maxH));
        });
        const ScreenWall &made = *store.findWall(id);
        const std::string name = "show " + std::to_string(show) + ": " + std::to_string(made.widthPanels) + "x"
                                 + std::to_string(made.heightRows) + " " + shortName(made.processorType).toStdString()
                                 + " window " + std::to_string(*made.manualCanvasWidth) + "x"
                                 + std::to_string(*made.manualCanvasHeight) + " at " + std::to_string(made.manualCanvasOffsetX)
                                 + "," + std::to_string(made.manualCanvasOffsetY);
        SCOPED_TRACE(name);
        const std::optional<int64_t> fewest = fewestParts(made);
        const int64_t before = unitPlan(entryOf(store, id).members()).mainUnits;

        routeAllScreens(store, direction);
        const ScreenWall &wall = *store.findWall(id);
        const ScreenWall *const alone[] = {&wall};
        const int64_t units = unitPlan(alone).mainUnits;
        EXPECT_EQ(units, before);
        EXPECT_EQ(wiredProcessorCount(alone), units);
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(wall));
        const QString reason = processorWarnings(wall).value_or(QString());
        if (units >= 2) {
            EXPECT_FALSE(reason.isEmpty()) << units << " units without a reason";
        }
        const int64_t panels = wall.widthPanels * wall.heightRows;
        EXPECT_LE(units, panels);
        const test::LoneScreenRuns lone(wall);
        const int64_t asks = std::max({(canvasWidth(wall) + lone.maxW - 1) / lone.maxW,
                                       (canvasHeight(wall) + lone.maxH - 1) / lone.maxH,
                                       (panels * lone.weight + lone.capacity - 1) / lone.capacity});
        // A window that asks for no more units than its columns is cut into bands of columns,
        // as many as a cut of equal bands takes at most; the units at its ends still take its
        // margins within their rasters, or the editor says no cut holds them.
        if (asks <= wall.widthPanels) {
            EXPECT_GE(units, asks);
            const bool noCut = reason.contains(QStringLiteral("no cut of its panels into units holds it"));
            if (fewest) {
                EXPECT_LE(units, *fewest);
                EXPECT_FALSE(noCut) << reason.toStdString();
            }
            if (!noCut)
                expectPartsWithinRaster(wall, units);
            continue;
        }
        if (!fewest) {
            // No cut covers the window: its panels take what they fill, and it says so.
            EXPECT_TRUE(reason.contains(QStringLiteral("its panels fill only"))
                        || reason.contains(QStringLiteral("no cut of its panels into units holds it")))
                << reason.toStdString();
            continue;
        }
        EXPECT_EQ(units, *fewest);
        EXPECT_GE(units, asks);
        expectPartsWithinRaster(wall, units);
    }
}

// A split screen's pieces on the canvas the files hand over, counted apart from the planner from
// where the pictures draw each driven panel: row sections stacked down the canvas, the parts of
// a split column where they are placed.
struct PlacedPanel
{
    int64_t piece = 0;
    test::CanvasBox box;
};

// The runs of the panels one unit takes of pieces sharing it, as the unit packs them: lines of
// panels (columns, or rows where the chains run along rows), whole lines a port while they fit
// its budget. Sections of other widths give lines of other lengths.
int64_t blockRuns(const test::LoneScreenRuns &lone, const std::vector<test::CanvasBox> &panels)
{
    const auto count = int64_t(panels.size());
    if (lone.efficient)
        return (count + lone.perRun - 1) / lone.perRun;
    std::map<int64_t, int64_t> lines;
    for (const test::CanvasBox &p : panels)
        ++lines[lone.byColumns ? p.left : p.top];
    int64_t longest = 0;
    bool alike = true;
    for (const auto &[at, n] : lines) {
        alike = alike && (longest == 0 || n == longest);
        longest = std::max(longest, n);
    }
    const auto many = int64_t(lines.size());
    if (alike || (!lone.byColumns && longest > lone.perRun))
        return lone.byColumns ? lone.runsOf(many, longest) : lone.runsOf(longest, many);
    int64_t runs = 0;
    int64_t used = 0;
    for (const auto &[at, n] : lines) {
        const int64_t pixels = n * lone.weight;
        if (pixels > lone.budget) {
            runs += (n + lone.pieceRun - 1) / lone.pieceRun;
            used = 0;
        } else if (used == 0 || used + pixels > lone.budget) {
            ++runs;
            used = pixels;
        } else {
            used += pixels;
        }
    }
    return runs;
}

// The fewest units of one piece (or pieces sharing units) over its part [x0, x1) x [y0, y1) of the
// canvas: its columns cut into bands, each band cut by rows into blocks, a block within the raster
// with the part's edges at the ends it holds, within a unit's pixels and its chains, and driving a
// panel: a unit over margin alone is no unit of the plan. None where no cut fits.
std::optional<int64_t> fewestInPart(const std::vector<test::CanvasBox> &panels, const test::LoneScreenRuns &lone,
                                    const test::CanvasBox &part)
{
    std::map<int64_t, int64_t> rightOf;
    std::map<int64_t, int64_t> bottomOf;
    for (const test::CanvasBox &p : panels) {
        rightOf[p.left] = p.right;
        bottomOf[p.top] = p.bottom;
    }
    std::vector<int64_t> lefts;
    std::vector<int64_t> tops;
    for (const auto &[left, right] : rightOf)
        lefts.push_back(left);
    for (const auto &[top, bottom] : bottomOf)
        tops.push_back(top);
    // Fewest blocks of `n` prefixes by dynamic programming over where the blocks part.
    const auto fewest = [](size_t n, auto &&cost) {
        std::vector<std::optional<int64_t>> best(n + 1);
        best[0] = 0;
        for (size_t i = 0; i < n; ++i) {
            for (size_t j = i + 1; best[i] && j <= n; ++j) {
                const std::optional<int64_t> c = cost(i, j);
                if (c && (!best[j] || *best[j] > *best[i] + *c))
                    best[j] = *best[i] + *c;
            }
        }
        return best[n];
    };
    return fewest(lefts.size(), [&](size_t c0, size_t c1) -> std::optional<int64_t> {
        const int64_t left = c0 == 0 ? std::min(part.left, lefts[c0]) : lefts[c0];
        const int64_t right = c1 == lefts.size() ? std::max(part.right, rightOf[lefts[c1 - 1]]) : rightOf[lefts[c1 - 1]];
        if (right - left > lone.maxW)
            return std::nullopt;
        // Blocks of rows; room between rows (between sections sharing the part) goes to either
        // block, parted where a block's count can change: the room's ends and a raster from a
        // row's edge.
        const size_t n = tops.size();
        std::vector<std::set<int64_t>> cuts(n + 1);
        cuts.front() = {std::min(part.top, tops.front())};
        cuts.back() = {std::max(part.bottom, bottomOf[tops.back()])};
        for (size_t r = 1; r < n; ++r) {
            const int64_t to = tops[r];
            const int64_t from = std::min(bottomOf[tops[r - 1]], to);
            cuts[r] = {from, to};
            for (const auto &[top, bottom] : bottomOf) {
                cuts[r].insert(std::clamp(top + lone.maxH, from, to));
                cuts[r].insert(std::clamp(bottom - lone.maxH, from, to));
            }
        }
        std::vector<std::map<int64_t, int64_t>> best(n + 1);
        best[0][*cuts[0].begin()] = 0;
        for (size_t r0 = 0; r0 < n; ++r0) {
            for (const auto &[top, units] : best[r0]) {
                for (size_t r1 = r0 + 1; r1 <= n; ++r1) {
                    // Pieces sharing the part may leave a band empty across some rows.
                    std::vector<test::CanvasBox> held;
                    for (const test::CanvasBox &p : panels) {
                        if (p.left >= lefts[c0] && p.left <= lefts[c1 - 1] && p.top >= tops[r0] && p.top <= tops[r1 - 1])
                            held.push_back(p);
                    }
                    if (held.empty() || blockRuns(lone, held) > lone.chainsPerUnit
                        || int64_t(held.size()) * lone.weight > lone.capacity)
                        continue;
                    for (const int64_t bottom : cuts[r1]) {
                        if (bottom - top <= lone.maxH && (!best[r1].count(bottom) || best[r1][bottom] > units + 1))
                            best[r1][bottom] = units + 1;
                    }
                }
            }
        }
        std::optional<int64_t> least;
        for (const auto &[bottom, units] : best[n])
            least = std::min(least.value_or(units), units);
        return least;
    });
}

// The fewest units that cover the canvas, the pieces in a row along one axis, each over its part:
// every way of sharing the room between two pieces tried (where a piece's count can change: the
// room's ends and a raster from a panel's edge). Where the pieces may share units (row sections),
// pieces next to each other may also stand over one part together. None where no sharing has a
// cut, or the pieces stand over each other.
std::optional<int64_t> fewestCover(const ScreenWall &wall, const std::vector<PlacedPanel> &placed, bool shared)
{
    const test::LoneScreenRuns lone(wall);
    std::map<int64_t, std::vector<test::CanvasBox>> byPiece;
    for (const PlacedPanel &p : placed)
        byPiece[p.piece].push_back(p.box);
    struct Span
    {
        test::CanvasBox box;
        std::vector<test::CanvasBox> panels;
    };
    std::vector<Span> spans;
    for (const auto &[piece, panels] : byPiece) {
        test::CanvasBox box = panels.front();
        for (const test::CanvasBox &p : panels)
            box = {std::min(box.left, p.left), std::min(box.top, p.top), std::max(box.right, p.right), std::max(box.bottom, p.bottom)};
        spans.push_back({box, panels});
    }
    const test::CanvasBox canvas{0, 0, canvasWidth(wall), canvasHeight(wall)};
    for (const bool across : {true, false}) {
        const auto start = [&](const test::CanvasBox &b) { return across ? b.left : b.top; };
        const auto end = [&](const test::CanvasBox &b) { return across ? b.right : b.bottom; };
        std::sort(spans.begin(), spans.end(), [&](const Span &a, const Span &b) { return start(a.box) < start(b.box); });
        bool apart = true;
        for (size_t k = 1; k < spans.size(); ++k)
            apart = apart && start(spans[k].box) >= end(spans[k - 1].box);
        if (!apart)
            continue;
        const int64_t limit = across ? lone.maxW : lone.maxH;
        std::vector<std::vector<int64_t>> edges(spans.size() + 1);
        edges.front() = {start(canvas)};
        edges.back() = {end(canvas)};
        for (size_t k = 1; k < spans.size(); ++k) {
            const int64_t from = end(spans[k - 1].box);
            const int64_t to = start(spans[k].box);
            std::set<int64_t> candidates{from, to};
            for (const test::CanvasBox &p : spans[k - 1].panels)
                candidates.insert(std::clamp(start(p) + limit, from, to));
            for (const test::CanvasBox &p : spans[k].panels)
                candidates.insert(std::clamp(end(p) - limit, from, to));
            edges[k].assign(candidates.begin(), candidates.end());
        }
        // Row sections may share a unit, its part reaching over the room between them.
        std::vector<std::map<int64_t, int64_t>> best(spans.size() + 1);
        best[0] = {{edges.front().front(), 0}};
        for (size_t k = 0; k < spans.size(); ++k) {
            for (const auto &[from, units] : best[k]) {
                std::vector<test::CanvasBox> panels;
                for (size_t m = k + 1; m <= spans.size() && (m == k + 1 || shared); ++m) {
                    panels.insert(panels.end(), spans[m - 1].panels.begin(), spans[m - 1].panels.end());
                    for (const int64_t to : edges[m]) {
                        test::CanvasBox part = canvas;
                        (across ? part.left : part.top) = from;
                        (across ? part.right : part.bottom) = to;
                        const std::optional<int64_t> own = fewestInPart(panels, lone, part);
                        if (own && (!best[m].count(to) || best[m][to] > units + *own))
                            best[m][to] = units + *own;
                    }
                }
            }
        }
        if (best.back().empty())
            return std::nullopt;
        return best.back().begin()->second;
    }
    return std::nullopt;
}

// Whether the pieces stand over each other on both axes, or past the canvas: no sharing of its
// room between them is asked for then.
bool piecesOverlapOrStandOff(const ScreenWall &wall, const std::vector<PlacedPanel> &placed)
{
    std::map<int64_t, test::CanvasBox> boxes;
    for (const PlacedPanel &p : placed) {
        const auto [it, fresh] = boxes.try_emplace(p.piece, p.box);
        test::CanvasBox &b = it->second;
        b = {std::min(b.left, p.box.left), std::min(b.top, p.box.top), std::max(b.right, p.box.right),
             std::max(b.bottom, p.box.bottom)};
    }
    for (const auto &[piece, b] : boxes) {
        if (b.left < 0 || b.top < 0 || b.right > canvasWidth(wall) || b.bottom > canvasHeight(wall))
            return true;
        for (const auto &[other, o] : boxes) {
            if (other > piece && b.left < o.right && o.left < b.right && b.top < o.bottom && o.top < b.bottom)
                return true;
        }
    }
    return false;
}

// Bands of rows side by side, row sections and a split column under such a window, on several
// processors, with and without redundancy, in every direction: each piece on units of its own
// over its part of the canvas, the count the fewest that cover it where any cut does (each unit's
// part within its raster), else the panels' own with the reason; every unit driving panels within
// its raster, the figures the same before and after "Route All", every count of two or more
// saying why.
TEST(WindowPartsUnitsTest, GeneratedSplitCanvasesUnderLargeWindowsKeepEveryUnitBusyAndSayWhy)
{
    const ProcessorType processors[] = {ProcessorType::bromptonSX40, ProcessorType::novaMCTRL660Pro,
                                        ProcessorType::novaVX4S, ProcessorType::megapixelHelios,
                                        ProcessorType::colorlightX16};
    test::SeededGenerator random(0x5b1175);
    const uint64_t shows = test::showCount(90);
    for (uint64_t show = 0; show < shows; ++show) {
        ProjectStore store;
        const QUuid id = store.addWall();
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        const int split = int(random.between(0, 2));
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.processorType = processors[random.between(0, std::size(processors) - 1)];
            wall.redundancy = random.chance(50);
            wall.widthPanels = random.between(1, 3);
            wall.heightRows = random.between(2, 12);
            wall.wiringRoutingMode = direction;
            if (split == 0) {
                wall.canvasSplitCols = int(random.between(2, 3));
                wall.canvasColSpacingX = int(random.between(0, 400));
            } else if (split == 1) {
                wall.canvasSplitRows = int(random.between(2, 3));
                wall.canvasRowSpacingY = int(random.between(0, 400));
            } else if (wall.widthPanels >= 2) {
                wall.canvasSplitCol = 1;
                wall.canvasSplitOffsetX = int(random.between(0, 3000));
            }
            const int64_t maxW = maxCanvasWidth(wall.processorType);
            const int64_t maxH = maxCanvasHeight(wall.processorType);
            wall.manualCanvasWidth = int(random.between(maxW / 2, maxW * 2));
            wall.manualCanvasHeight = int(random.between(maxH / 2, maxH * 3));
        });
        const ScreenWall &made = *store.findWall(id);
        SCOPED_TRACE("show " + std::to_string(show) + ": " + std::to_string(made.widthPanels) + "x"
                     + std::to_string(made.heightRows) + " " + shortName(made.processorType).toStdString() + " split "
                     + std::to_string(split) + " window " + std::to_string(*made.manualCanvasWidth) + "x"
                     + std::to_string(*made.manualCanvasHeight));
        const int64_t before = unitPlan(entryOf(store, id).members()).mainUnits;
        const test::ShowFigures unrouted = test::showFigures(store);
        routeAllScreens(store, direction);
        const ScreenWall &wall = *store.findWall(id);
        const ScreenWall *const alone[] = {&wall};
        const int64_t units = unitPlan(alone).mainUnits;
        EXPECT_EQ(units, before);
        EXPECT_TRUE(test::showFigures(store) == unrouted);
        if (!hasRoutablePanels(wall))
            continue;
        EXPECT_EQ(wiredProcessorCount(alone), units);
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(wall));
        const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(alone, units);
        EXPECT_EQ(int64_t(reach.size()), units) << "a unit drives no panel";
        for (const auto &[unit, held] : reach)
            EXPECT_TRUE(held.withinRaster(wall.processorType)) << "unit " << unit;
        const QString reason = processorWarnings(wall).value_or(QString());
        if (units >= 2) {
            EXPECT_FALSE(reason.isEmpty()) << units << " units without a reason";
        }
        const int64_t asks = std::max((canvasWidth(wall) + maxCanvasWidth(wall.processorType) - 1) / maxCanvasWidth(wall.processorType),
                                      (canvasHeight(wall) + maxCanvasHeight(wall.processorType) - 1) / maxCanvasHeight(wall.processorType));
        const bool panelsFillOnly = reason.contains(QStringLiteral("its panels fill only"));
        // Fewer units than the canvas's size asks for say so.
        if (units < asks) {
            EXPECT_TRUE(panelsFillOnly) << reason.toStdString();
        }
        // Bands may share units across their gaps, as one picture: the sum above says enough.
        if (wall.canvasSplitCols >= 2)
            continue;
        const bool sections = !standsInSplitParts(wall) && wall.canvasSplitRows >= 2;
        if (!sections && !standsInSplitParts(wall))
            continue;
        const int64_t perSection = (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows;
        std::vector<PlacedPanel> placed;
        test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
            const int64_t piece = sections ? c / perSection : int64_t(c >= *wall.canvasSplitCol);
            placed.push_back({piece, test::panelOnCanvas(alone, wall, PanelCoord{c, r, wall.id})});
        });
        if (piecesOverlapOrStandOff(wall, placed))
            continue;
        // A part of several columns that asks no more units than its columns takes bands of whole
        // columns, as an unsplit screen does: no more than the cover then, and no word of a cut.
        // Row sections take the fewest units that cover their canvas, sharing units or apart;
        // where no cut covers it with every unit busy, they say so, as single columns do.
        const bool singleColumns = sections ? perSection == 1 : wall.widthPanels == 2;
        const std::optional<int64_t> fewest = fewestCover(wall, placed, sections);
        if (!fewest) {
            if (singleColumns || sections) {
                EXPECT_TRUE(panelsFillOnly || reason.contains(QStringLiteral("no cut of its panels into units holds it")))
                    << reason.toStdString();
            }
            continue;
        }
        EXPECT_GE(units, asks);
        if (sections || singleColumns)
            EXPECT_EQ(units, *fewest);
        else
            EXPECT_LE(units, *fewest);
    }
}

// Two row sections stacked on a window taller than the raster, the lower one too low for the
// units that fit their panels: the room between them and the margin below would leave the lower
// unit's part past the raster, so each section takes its own units over its part.
struct StackedSectionsCase
{
    int64_t columns;
    int64_t rows;
    ProcessorType processor;
    bool redundancy;
    WiringRoutingMode direction;
    int gap;
    int width;
    int height;
    int64_t units;
    int sections = 2;
};

// The sections of `c` routed: the count before and after Route All, every unit driving panels
// within its raster. Answers what the editor says of the count.
QString expectSectionsRouted(const StackedSectionsCase &c)
{
    ProjectStore store;
    const QUuid id = store.addWall();
    store.updateWall(id, [&](ScreenWall &wall) {
        wall.processorType = c.processor;
        wall.redundancy = c.redundancy;
        wall.widthPanels = c.columns;
        wall.heightRows = c.rows;
        wall.wiringRoutingMode = c.direction;
        wall.canvasSplitRows = c.sections;
        wall.canvasRowSpacingY = c.gap;
        wall.manualCanvasWidth = c.width;
        wall.manualCanvasHeight = c.height;
    });
    SCOPED_TRACE(shortName(c.processor).toStdString() + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    const test::ShowFigures unrouted = test::showFigures(store);
    routeAllScreens(store, c.direction);
    const ScreenWall &wall = *store.findWall(id);
    const ScreenWall *const alone[] = {&wall};
    EXPECT_EQ(unitPlan(alone).mainUnits, c.units);
    EXPECT_TRUE(test::showFigures(store) == unrouted);
    EXPECT_EQ(wiredProcessorCount(alone), c.units);
    const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(alone, c.units);
    EXPECT_EQ(int64_t(reach.size()), c.units);
    for (const auto &[unit, held] : reach)
        EXPECT_TRUE(held.withinRaster(wall.processorType)) << "unit " << unit;
    return processorWarnings(wall).value_or(QString());
}

TEST(WindowPartsUnitsTest, StackedSectionsLowOnATallWindowEachTakeTheirOwnUnits)
{
    const StackedSectionsCase cases[] = {
        {3, 2, ProcessorType::novaMCTRL660Pro, true, WiringRoutingMode::blRowMajor, 201, 4270, 2178, 3},
        {3, 7, ProcessorType::bromptonSX40, false, WiringRoutingMode::trColMajor, 361, 2205, 6024, 4},
        // Sharing units the sections fit the raster, but rows cut alike down the canvas take six;
        // apart, the two-column section takes three and the one-column section two.
        {3, 10, ProcessorType::novaVX4S, true, WiringRoutingMode::blRowMajor, 96, 2852, 4658, 5},
    };
    for (const StackedSectionsCase &c : cases)
        expectSectionsRouted(c);
}

// Row sections under a window, three columns in sections of two and one (or three of one), the
// fewest units that cover the canvas counted from each panel's place: a unit's rows of units may
// end anywhere in the room between sections and take a section's last rows with the next one's
// first, the last takes the margin below, and a window wider than the raster is cut into bands
// of columns, each down on its own. Planned with rows of one height down the canvas these took
// one unit more or fewer, a unit's part past the raster.
TEST(WindowPartsUnitsTest, RowSectionsUnderAWindowTakeTheFewestUnitsThatCoverIt)
{
    const StackedSectionsCase cases[] = {
        // The first section's sixth row shares a unit with the second's first three.
        {3, 6, ProcessorType::novaVX4S, true, WiringRoutingMode::tlRowMajor, 47, 2105, 3076, 3},
        // Two of the three one-column sections on one unit, the last on two with the margin.
        {3, 4, ProcessorType::megapixelHelios, true, WiringRoutingMode::blRowMajor, 82, 4366, 8547, 3, 3},
        // Rows of units cut alike down the canvas left the lower section's first unit 2,016 px
        // tall with the room above it: six cover it.
        {3, 12, ProcessorType::novaVX4S, true, WiringRoutingMode::trRowMajor, 96, 3676, 2966, 6},
        {3, 11, ProcessorType::novaVX4S, true, WiringRoutingMode::brRowMajor, 10, 2508, 3327, 5},
        // 4,254 px wide on a 4,096-px raster: the first column of both sections on two units, the
        // second column with the margin beside it on two, the lower of them from its last row.
        {3, 4, ProcessorType::bromptonSX40, false, WiringRoutingMode::trRowMajor, 65, 4254, 2191, 4},
    };
    for (const StackedSectionsCase &c : cases) {
        const QString reason = expectSectionsRouted(c);
        EXPECT_FALSE(reason.contains(QStringLiteral("no cut of its panels into units holds it"))) << reason.toStdString();
    }
}

// A window a little wider than the raster over a lower section of one column: the unit whose
// part takes the margin beside that section would drive no panel there, whatever the cut. The
// sections keep sharing the units their panels take, and the editor says no cut holds the canvas.
TEST(WindowPartsUnitsTest, NarrowLowerSectionUnderAWideWindowSaysNoCutHoldsIt)
{
    const StackedSectionsCase cases[] = {
        {3, 2, ProcessorType::bromptonSX40, false, WiringRoutingMode::trColMajor, 379, 4122, 2982, 2},
        {3, 7, ProcessorType::novaVX4S, false, WiringRoutingMode::brRowMajor, 348, 4015, 4420, 3},
        {3, 5, ProcessorType::novaVX4S, false, WiringRoutingMode::trRowMajor, 383, 3878, 4599, 3},
        {3, 12, ProcessorType::novaVX4S, true, WiringRoutingMode::tlRowMajor, 62, 3887, 4828, 6},
    };
    for (const StackedSectionsCase &c : cases) {
        const QString reason = expectSectionsRouted(c);
        EXPECT_TRUE(reason.contains(QStringLiteral("no cut of its panels into units holds it"))) << reason.toStdString();
    }
}

// Every count of two or more says why, and a window no cut holds says what its units leave.
struct ReasonCase
{
    const char *name;
    int64_t columns;
    int64_t rows;
    ProcessorType processor;
    void (*canvas)(ScreenWall &);
    const char *reason;
};

void PrintTo(const ReasonCase &c, std::ostream *os)
{
    *os << c.name;
}

class CountReasonTest : public ::testing::TestWithParam<ReasonCase>
{
};

TEST_P(CountReasonTest, TheEditorSaysWhy)
{
    const ReasonCase &c = GetParam();
    ProjectStore store;
    const QUuid id = store.addWall();
    store.updateWall(id, [&](ScreenWall &wall) {
        wall.product = ProductType::graphite;
        wall.widthPanels = c.columns;
        wall.heightRows = c.rows;
        wall.processorType = c.processor;
        c.canvas(wall);
    });
    routeAllScreens(store, store.findWall(id)->wiringRoutingMode);
    const ScreenWall &wall = *store.findWall(id);
    const QString reason = processorWarnings(wall).value_or(QString());
    EXPECT_NE(reason.indexOf(QString::fromUtf8(c.reason)), -1) << reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CountReasonTest,
    ::testing::Values(
        // Four rows in each of two bands 3,000 px apart: the gap between them takes the bands'
        // canvas to 4,536 px, past an SX40's 4,096 (1,000 px apart they share one unit).
        ReasonCase{"BandsApartPastTheRaster", 4, 8, ProcessorType::bromptonSX40,
                   [](ScreenWall &w) {
                       w.canvasSplitCols = 2;
                       w.canvasColSpacingX = 3000;
                   },
                   "bands of rows 4536px wide > 4096px raster limit"},
        // Two bands of 12 columns side by side: 4,608 px over an SX40's 4,096.
        ReasonCase{"BandsWiderThanTheRaster", 12, 4, ProcessorType::bromptonSX40,
                   [](ScreenWall &w) { w.canvasSplitCols = 2; },
                   "bands of rows 4608px wide > 4096px raster limit"},
        // A window 2,000 px tall from 100 px down: its six rows of whole panels reach 2,304 px.
        // The raster texts read the panels a window shows, not the window.
        ReasonCase{"WindowCutsPanelsTallerThanTheRaster", 1, 8, ProcessorType::bromptonSX40,
                   [](ScreenWall &w) {
                       w.manualCanvasWidth = 192;
                       w.manualCanvasHeight = 2000;
                       w.manualCanvasOffsetY = 100;
                   },
                   "2304px tall > 2160px raster limit"},
        // One column in a window wider than the raster: no unit's part beside it holds the rest.
        ReasonCase{"WindowNoCutHolds", 1, 4, ProcessorType::bromptonSX40,
                   [](ScreenWall &w) {
                       w.manualCanvasWidth = 5000;
                       w.manualCanvasHeight = 1536;
                   },
                   "canvas 5000 \u00D7 1536px needs 2 units, its panels fill only 1"}),
    [](const ::testing::TestParamInfo<ReasonCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
