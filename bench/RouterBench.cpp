// Routing runs on every layout edit for the whole project, so ordering, packing and power
// routing must stay cheap and linear in the panels.

#include <benchmark/benchmark.h>

#include "model/ScreenWall.h"
#include "wiring/router/WiringAutoRouter.h"

#include <vector>

using namespace vm;
namespace R = vm::WiringAutoRouter;

namespace {

constexpr int64_t kBudget = 420'000; // Brompton SX40, 60 Hz, 10 bit
constexpr double kUSA = 1920.0;

// A Graphite screen with corner tiles on top, so special-tile rows and half cells are routed too.
ScreenWall graphiteScreen(int64_t width, int64_t height)
{
    ScreenWall wall;
    wall.widthPanels = width;
    wall.heightRows = height;
    wall.product = ProductType::graphite;
    wall.cornerTiles = {CornerPosition::tl, CornerPosition::tr};
    return wall;
}

std::vector<ScreenWall> bigScreen()
{
    return {graphiteScreen(60, 30)};
}

// Twelve screens of a unified group: two rows of six, the lower row stacked under the upper one.
std::vector<ScreenWall> twelveScreenGroup()
{
    std::vector<ScreenWall> walls;
    // One id shared by all twelve screens makes them a group; it is new on each call.
    const QUuid group = QUuid::createUuid();
    for (int i = 0; i < 12; ++i) {
        // Sizes vary so that the screens do not line up evenly: widths cycle through 10, 11 and
        // 12, heights through 8 to 11. Screen 5 is 12 wide and 9 high.
        ScreenWall wall = graphiteScreen(10 + i % 3, 8 + i % 4);
        wall.processorGroupID = group;
        wall.groupUnifiedMode = true;
        // The step of 12 panels is no less than the widest screen and more than the tallest.
        // Screen 7 sits in column 1 of the lower row, at offsets 1 × 12 × 192 = 2304 and 1 × 12 ×
        // 384 = 4608.
        wall.groupPanelCol = int64_t(i % 6) * 12 * 192;
        wall.groupPanelRow = int64_t(i / 6) * 12 * 384;
        // True for screens 0, 5 and 10, so the group mixes both kinds of first row.
        wall.firstRowHalf = i % 5 == 0;
        walls.push_back(wall);
    }
    return walls;
}

// Maps a benchmark's argument to its input: 0 is the single screen, anything else the group.
// setLabel must keep the same mapping, or results carry the wrong name.
std::vector<ScreenWall> wallsFor(int64_t which)
{
    return which == 0 ? bigScreen() : twelveScreenGroup();
}

void setLabel(benchmark::State &state, int64_t which)
{
    state.SetLabel(which == 0 ? "60x30 screen" : "12-screen group");
}

// The screens are built before the loop, so only the ordering is timed. DoNotOptimize keeps the
// compiler from dropping a result nobody reads.
void BM_OrderedPanelLines(benchmark::State &state)
{
    const std::vector<ScreenWall> walls = wallsFor(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(R::orderedPanelLines(walls, WiringRoutingMode::brColMajor));
    setLabel(state, state.range(0));
}
BENCHMARK(BM_OrderedPanelLines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The look-up by id and the ordered lines are prepared outside the loop, which leaves the packing
// alone in the figure.
void BM_PackEfficient(benchmark::State &state)
{
    const std::vector<ScreenWall> walls = wallsFor(state.range(0));
    const R::WallsById byId = R::wallsById(walls);
    const auto lines = R::orderedPanelLines(walls, WiringRoutingMode::brColMajor);
    for (auto _ : state)
        benchmark::DoNotOptimize(R::packEfficient(lines, byId, kBudget));
    setLabel(state, state.range(0));
}
BENCHMARK(BM_PackEfficient)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PackSimplestColumns(benchmark::State &state)
{
    const std::vector<ScreenWall> walls = wallsFor(state.range(0));
    const R::WallsById byId = R::wallsById(walls);
    const auto lines = R::orderedPanelLines(walls, WiringRoutingMode::brColMajor);
    for (auto _ : state)
        benchmark::DoNotOptimize(R::packSimplestColumns(lines, byId, kBudget, kBudget));
    setLabel(state, state.range(0));
}
BENCHMARK(BM_PackSimplestColumns)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Packs lines ordered by row, where the other two packing benchmarks use column order.
void BM_PackSimplestRows(benchmark::State &state)
{
    const std::vector<ScreenWall> walls = wallsFor(state.range(0));
    const R::WallsById byId = R::wallsById(walls);
    const auto lines = R::orderedPanelLines(walls, WiringRoutingMode::brRowMajor);
    for (auto _ : state)
        benchmark::DoNotOptimize(R::packSimplestRows(lines, byId, kBudget));
    setLabel(state, state.range(0));
}
BENCHMARK(BM_PackSimplestRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The router gets the screens themselves, so whatever it derives from them counts in the time.
void BM_AutoRoutePower(benchmark::State &state)
{
    const std::vector<ScreenWall> walls = wallsFor(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(R::autoRoutePower(walls, false, 1.0, kUSA));
    setLabel(state, state.range(0));
}
BENCHMARK(BM_AutoRoutePower)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Everything one layout edit asks of this part of the router: order, all three packings, power.
void BM_OrderPackAndPower(benchmark::State &state)
{
    const std::vector<ScreenWall> walls = wallsFor(state.range(0));
    for (auto _ : state) {
        // Built inside the loop, unlike in the separate packing benchmarks, so the look-up and the
        // ordering are part of the cost; the three packings then share them.
        const R::WallsById byId = R::wallsById(walls);
        const auto columns = R::orderedPanelLines(walls, WiringRoutingMode::brColMajor);
        benchmark::DoNotOptimize(R::packEfficient(columns, byId, kBudget));
        benchmark::DoNotOptimize(R::packSimplestColumns(columns, byId, kBudget, kBudget));
        // This takes the column-ordered lines, not the row order of BM_PackSimplestRows, so the
        // separate figures need not add up to this one.
        benchmark::DoNotOptimize(R::packSimplestRows(columns, byId, kBudget));
        benchmark::DoNotOptimize(R::autoRoutePower(walls, false, 1.0, kUSA));
    }
    setLabel(state, state.range(0));
}
BENCHMARK(BM_OrderPackAndPower)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Square-ish screens from 200 to 12,800 panels: the time per panel should stay flat.
void BM_OrderPackAndPowerScaling(benchmark::State &state)
{
    const int64_t width = state.range(0);
    const std::vector<ScreenWall> walls{graphiteScreen(width, width / 2)};
    for (auto _ : state) {
        const R::WallsById byId = R::wallsById(walls);
        const auto columns = R::orderedPanelLines(walls, WiringRoutingMode::brColMajor);
        benchmark::DoNotOptimize(R::packEfficient(columns, byId, kBudget));
        benchmark::DoNotOptimize(R::packSimplestColumns(columns, byId, kBudget, kBudget));
        benchmark::DoNotOptimize(R::packSimplestRows(columns, byId, kBudget));
        benchmark::DoNotOptimize(R::autoRoutePower(walls, false, 1.0, kUSA));
    }
    // The fit is made against the panel count, not the width: a width of 64 gives 64 × 32 = 2048.
    // Fitted against the width, linear routing would look quadratic.
    state.SetComplexityN(width * (width / 2));
}
// The range takes both ends and the powers of two between them: widths 20, 32, 64, 128 and 160.
BENCHMARK(BM_OrderPackAndPowerScaling)->RangeMultiplier(2)->Range(20, 160)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
