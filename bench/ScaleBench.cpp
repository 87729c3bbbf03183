// How the store's edit cycle grows with the project: the full cycle (a width change, the
// re-route, every total, the gear list) on 500 screens against the same on 50, lone and in
// groups of four, and the totals of 100,000 screens in pairs. Every group look-up is one pass,
// so ten times the screens should cost about ten times as much.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace vm::bench {

namespace {

// Milliseconds of the median cycle on a store holding the screens, routed once.
double cycleMs(const std::vector<ScreenWall> &walls, int runs)
{
    ProjectStore store;
    store.newProject();
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setWalls(walls);
    const QUuid edited = walls.back().id;
    int64_t width = 20;
    std::vector<double> times;
    for (int i = 0; i < runs + 2; ++i) {
        QElapsedTimer clock;
        clock.start();
        width = width == 20 ? 21 : 20;
        store.updateWall(edited, [&](ScreenWall &w) { w.widthPanels = width; });
        readAllTotals(store);
        benchmark::DoNotOptimize(store.gearListItems());
        if (i >= 2) // the first two warm the caches
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace

void printScaleRatios()
{
    ensureApplication();
    const double lone50 = cycleMs(loneScreenProject(50), 41);
    const double lone500 = cycleMs(loneScreenProject(500), 11);
    std::printf("BENCH store_cycle_50_ms %.3f ms\n", lone50);
    std::printf("BENCH store_cycle_500_ms %.3f ms\n", lone500);
    std::printf("BENCH store_cycle_500_to_50_ratio %.2f\n", lone500 / lone50);

    const double grouped50 = cycleMs(groupedScreenProject(50, 4), 41);
    const double grouped500 = cycleMs(groupedScreenProject(500, 4), 11);
    std::printf("BENCH store_cycle_groups_500_to_50_ratio %.2f\n", grouped500 / grouped50);

    // No router: opening such a file routes nothing either; the totals are what is timed.
    ProjectStore huge;
    huge.setWalls(groupedScreenProject(100'000, 2));
    QElapsedTimer clock;
    clock.start();
    readAllTotals(huge);
    std::printf("BENCH totals_100000_pairs_ms %.1f ms\n", double(clock.nsecsElapsed()) / 1e6);
}

} // namespace vm::bench
