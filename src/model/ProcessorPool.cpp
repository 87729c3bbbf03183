#include "model/ProcessorPool.h"

#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"

#include <algorithm>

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
    const int64_t byPixels = ceilDivide(pixelTotals(pool), pixelCapacityPerUnit(processor));
    // However the ports and pixels share, no group drives its panels on fewer units than its
    // route spreads them over on its own.
    int64_t byGroup = 0;
    for (const ProcessorGroupRef &group : pool.groups) {
        if (group.walls.empty() || !anyUsesUnits(group))
            continue;
        byGroup = std::max(byGroup, routingUnitCount(group.members()));
    }
    const int64_t n = std::max({byPorts, byPixels, byGroup, int64_t(1)});
    return lead && lead->processorRedundancy ? n * 2 : n;
}

ProcessorType processorType(const ProcessorPool &pool) { return processorType(refOf(pool)); }
double portsNeeded(const ProcessorPool &pool) { return portsNeeded(refOf(pool)); }
int64_t pixelTotals(const ProcessorPool &pool) { return pixelTotals(refOf(pool)); }
int64_t processorCount(const ProcessorPool &pool) { return processorCount(refOf(pool)); }

} // namespace vm
