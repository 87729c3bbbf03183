// One edit of a large project runs the whole cycle on the main thread: the write, the signal
// re-route (every group and lone screen is checked; only the edited screen is routed again),
// then every total the sidebar and summary read and the gear list. Totals are not cached, so
// this is what each keystroke in a size field costs.

#include <benchmark/benchmark.h>

#include "BenchSupport.h"

using namespace vm;
using namespace vm::bench;

namespace {

// One width change -> re-route of every group and lone screen -> all totals -> the gear list.
void BM_StoreEditCycle50Screens(benchmark::State &state)
{
    ensureApplication();
    BenchStore bench;
    int64_t width = 20;
    for (auto _ : state) {
        width = width == 20 ? 21 : 20;
        bench.store.updateWall(bench.edited, [&](ScreenWall &w) { w.widthPanels = width; });
        readAllTotals(bench.store);
        benchmark::DoNotOptimize(bench.store.gearListItems());
    }
    state.SetLabel("50 screens, 10,000 panels");
}
BENCHMARK(BM_StoreEditCycle50Screens)->Unit(benchmark::kMicrosecond);

// The parts of the cycle on their own.
void BM_StoreReroute50Screens(benchmark::State &state)
{
    ensureApplication();
    BenchStore bench;
    int64_t width = 20;
    for (auto _ : state) {
        width = width == 20 ? 21 : 20;
        bench.store.updateWall(bench.edited, [&](ScreenWall &w) { w.widthPanels = width; });
    }
}
BENCHMARK(BM_StoreReroute50Screens)->Unit(benchmark::kMicrosecond);

void BM_StoreTotals50Screens(benchmark::State &state)
{
    ensureApplication();
    BenchStore bench;
    for (auto _ : state)
        readAllTotals(bench.store);
}
BENCHMARK(BM_StoreTotals50Screens)->Unit(benchmark::kMicrosecond);

void BM_StoreGearList50Screens(benchmark::State &state)
{
    ensureApplication();
    BenchStore bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store.gearListItems());
}
BENCHMARK(BM_StoreGearList50Screens)->Unit(benchmark::kMicrosecond);

} // namespace
