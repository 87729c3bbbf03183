#include "model/ProcessorPool.h"

#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace vm {

namespace {

// The screen that speaks for the pool: the first screen of the first group, passing over the
// screens that take no processor unit (projector screens a file may have put in a pool).
const ScreenWall *leadScreen(const ProcessorPoolRef &pool)
{
    for (const ProcessorGroupRef &group : pool.groups) {
        for (const ScreenWall *wall : group.walls) {
            if (usesProcessorUnits(*wall))
                return wall;
        }
    }
    return nullptr;
}

bool anyUsesUnits(const ProcessorGroupRef &group)
{
    return std::any_of(group.walls.begin(), group.walls.end(),
                       [](const ScreenWall *wall) { return usesProcessorUnits(*wall); });
}

// The pool's groups by address: the figures are computed once, on references.
ProcessorPoolRef refOf(const ProcessorPool &pool)
{
    ProcessorPoolRef ref{pool.poolID, {}};
    ref.groups.reserve(pool.groups.size());
    for (const ProcessorGroup &group : pool.groups)
        ref.groups.push_back(refOf(group));
    return ref;
}

// Panels of one size in pixels, and how many the pool drives.
using PanelKinds = std::map<std::pair<int64_t, int64_t>, int64_t>;

// A share of a raster side taken by a panel side, as one of a family of functions whose values
// add up to at most 1 along any line across the raster that the panels fit on; k = 0 is the
// share itself, k >= 1 rounds it to a step of 1/k (a side up to 1/(k + 1) of the raster counts 1/k
// where k + 1 of them do not fit). Numerator over k × side (k = 0: over side).
int64_t sideShare(int64_t panel, int64_t side, int64_t k)
{
    if (k == 0)
        return panel;
    const int64_t stretched = (k + 1) * panel;
    return stretched % side == 0 ? panel * k : stretched / side * side;
}

// The units the panels need at least however they are placed in the units' rasters, each
// unit's panels side by side within its raster window: for any two of these functions, one
// along each side, a raster holds panels whose products add up to at most 1. The functions
// that fit each kind of panel exactly (as many as fit across or down a raster) are tried, with
// the shares themselves (the panels' area). 0 where a panel is larger than the raster.
int64_t wholePanelUnits(const PanelKinds &kinds, int64_t rasterWidth, int64_t rasterHeight)
{
    if (kinds.empty() || rasterWidth <= 0 || rasterHeight <= 0)
        return 0;
    std::vector<int64_t> across{0};
    std::vector<int64_t> down{0};
    for (const auto &[size, count] : kinds) {
        if (size.first <= 0 || size.second <= 0 || size.first > rasterWidth || size.second > rasterHeight)
            return 0;
        across.push_back(rasterWidth / size.first);
        down.push_back(rasterHeight / size.second);
    }
    int64_t units = 0;
    for (const int64_t kw : across) {
        for (const int64_t kh : down) {
            __int128 sum = 0;
            for (const auto &[size, count] : kinds)
                sum += __int128(count) * sideShare(size.first, rasterWidth, kw) * sideShare(size.second, rasterHeight, kh);
            const __int128 whole = __int128(std::max<int64_t>(kw, 1) * rasterWidth) * (std::max<int64_t>(kh, 1) * rasterHeight);
            units = std::max(units, int64_t(std::min<__int128>((sum + whole - 1) / whole, INT64_MAX)));
        }
    }
    return units;
}

// The units the pool's panels need to stand in its units' rasters: its panels may be placed
// anywhere in them (a pool's content is composed for its processors), but a raster holds its
// area's pixels at most, and whole panels only as many as fit across and down.
int64_t rasterUnits(const ProcessorPoolRef &pool, ProcessorType processor)
{
    const int64_t rasterWidth = maxCanvasWidth(processor);
    const int64_t rasterHeight = maxCanvasHeight(processor);
    PanelKinds kinds;
    int64_t pixels = 0;
    for (const ProcessorGroupRef &group : pool.groups) {
        for (const ScreenWall *wall : group.walls) {
            if (!usesProcessorUnits(*wall))
                continue;
            const PanelCells cells = panelCells(*wall);
            const int64_t width = panelPixelWidth(*wall);
            const int64_t height = panelPixelHeight(*wall);
            if (cells.whole > 0)
                kinds[{width, height}] += cells.whole;
            if (cells.half > 0)
                kinds[{width, height / 2}] += cells.half;
            pixels = addSaturating(pixels, totalPixels(*wall));
        }
    }
    // A panel larger than the raster takes a unit as it can: no bound of the raster's.
    const int64_t byWholePanels = wholePanelUnits(kinds, rasterWidth, rasterHeight);
    if (byWholePanels <= 0)
        return 0;
    return std::max(byWholePanels, ceilDivide(pixels, multiplySaturating(rasterWidth, rasterHeight)));
}

// The units the pool's whole panels need at least by one unit's pixels, wherever they stand: a
// unit drives whole panels, so of panels of which k fit its pixels no more than k, and panels
// of several sizes share a unit no better than the same family of shares says along one side.
// A panel above a unit's pixels takes a unit of its own.
int64_t pixelCapacityUnits(const ProcessorPoolRef &pool, ProcessorType processor)
{
    const int64_t capacity = pixelCapacityPerUnit(processor);
    if (capacity <= 0)
        return 0;
    std::map<int64_t, int64_t> panels; // pixels of a panel, and how many
    for (const ProcessorGroupRef &group : pool.groups) {
        for (const ScreenWall *wall : group.walls) {
            if (!usesProcessorUnits(*wall))
                continue;
            const PanelCells cells = panelCells(*wall);
            const int64_t width = panelPixelWidth(*wall);
            if (cells.whole > 0)
                panels[multiplySaturating(width, panelPixelHeight(*wall))] += cells.whole;
            if (cells.half > 0)
                panels[multiplySaturating(width, panelPixelHeight(*wall) / 2)] += cells.half;
        }
    }
    int64_t alone = 0;
    std::vector<int64_t> steps{0};
    for (const auto &[pixels, count] : panels) {
        if (pixels > capacity)
            alone = addSaturating(alone, count);
        else if (pixels > 0)
            steps.push_back(capacity / pixels);
    }
    int64_t shared = 0;
    for (const int64_t k : steps) {
        __int128 sum = 0;
        for (const auto &[pixels, count] : panels) {
            if (pixels > 0 && pixels <= capacity)
                sum += __int128(count) * sideShare(pixels, capacity, k);
        }
        const __int128 whole = __int128(std::max<int64_t>(k, 1)) * capacity;
        shared = std::max(shared, int64_t(std::min<__int128>((sum + whole - 1) / whole, INT64_MAX)));
    }
    return addSaturating(alone, shared);
}

// The units the pool's pixels fill, a panel above one unit's pixels on a unit of its own: no
// count of units drives such a panel within its pixels, and its unit holds nothing else.
int64_t pixelUnits(const ProcessorPoolRef &pool, ProcessorType processor)
{
    const int64_t capacity = pixelCapacityPerUnit(processor);
    int64_t alone = 0;
    int64_t alonePixels = 0;
    for (const ProcessorGroupRef &group : pool.groups) {
        for (const ScreenWall *wall : group.walls) {
            if (!usesProcessorUnits(*wall))
                continue;
            const PanelCells cells = panelCells(*wall);
            const int64_t width = panelPixelWidth(*wall);
            for (const auto &[count, height] : {std::pair(cells.whole, panelPixelHeight(*wall)),
                                                std::pair(cells.half, panelPixelHeight(*wall) / 2)}) {
                const int64_t pixels = multiplySaturating(width, height);
                if (count > 0 && pixels > capacity) {
                    alone = addSaturating(alone, count);
                    alonePixels = addSaturating(alonePixels, multiplySaturating(count, pixels));
                }
            }
        }
    }
    return addSaturating(alone, ceilDivide(std::max<int64_t>(pixelTotals(pool) - alonePixels, 0), capacity));
}

} // namespace

ProcessorType processorType(const ProcessorPoolRef &pool)
{
    const ScreenWall *lead = leadScreen(pool);
    return lead ? lead->processorType : ProcessorType::bromptonSX40;
}

double portsNeeded(const ProcessorPoolRef &pool)
{
    double total = 0.0;
    for (const ProcessorGroupRef &group : pool.groups) {
        // Wired groups count the ports their wiring uses, unwired ones the calculated ports.
        total += wiredPortDemand(group.members()).value_or(portsNeeded(group.members()));
    }
    return total;
}

int64_t pixelTotals(const ProcessorPoolRef &pool)
{
    int64_t total = 0;
    for (const ProcessorGroupRef &group : pool.groups) {
        for (const ScreenWall *wall : group.walls) {
            if (usesProcessorUnits(*wall))
                total += totalPixels(*wall);
        }
    }
    return total;
}

int64_t processorCount(const ProcessorPoolRef &pool)
{
    const ScreenWall *lead = leadScreen(pool);
    const bool holdsScreens =
        std::any_of(pool.groups.begin(), pool.groups.end(), [](const ProcessorGroupRef &g) { return !g.walls.empty(); });
    // Screens that all take no processor unit need none, pooled or not.
    if (!lead && holdsScreens)
        return 0;
    const ProcessorType processor = processorType(pool);
    const int64_t byPorts = ceilOr(safeDivide(portsNeeded(pool), double(portsPerUnit(processor))));
    const int64_t byPixels = pixelUnits(pool, processor);
    // However the ports and pixels share, no group drives its panels on fewer units than its
    // route spreads them over on its own.
    int64_t byGroup = 0;
    int64_t apart = 0;
    for (const ProcessorGroupRef &group : pool.groups) {
        if (group.walls.empty() || !anyUsesUnits(group))
            continue;
        const int64_t units = routingUnitCount(group.members());
        byGroup = std::max(byGroup, units);
        apart = addSaturating(apart, units);
    }
    // Nor do the pool's panels stand in fewer rasters than they fill; the groups on units of
    // their own hold them already (a group's members may overlap on its canvas).
    const int64_t byRaster = std::min(rasterUnits(pool, processor), apart);
    // Nor in fewer units than hold its whole panels within their pixels.
    const int64_t byWholePanels = std::min(pixelCapacityUnits(pool, processor), apart);
    const int64_t n = std::max({byPorts, byPixels, byGroup, byRaster, byWholePanels, int64_t(1)});
    return lead && lead->processorRedundancy ? n * 2 : n;
}

ProcessorType processorType(const ProcessorPool &pool) { return processorType(refOf(pool)); }
double portsNeeded(const ProcessorPool &pool) { return portsNeeded(refOf(pool)); }
int64_t pixelTotals(const ProcessorPool &pool) { return pixelTotals(refOf(pool)); }
int64_t processorCount(const ProcessorPool &pool) { return processorCount(refOf(pool)); }

} // namespace vm
