// The end of a drag on the group layout canvas over the 50-screen project: the first group's
// second screen dragged right with its subgroup (the first screen), then the layout shifted
// back to the origin. Each position is two store writes, each a whole edit cycle with its
// re-route, so one drag's end runs twelve of them here.

#include "BenchSupport.h"

#include "editor/groups/GroupLayoutCanvas.h"

#include <benchmark/benchmark.h>

#include <QUndoStack>

using namespace vm;
using namespace vm::bench;

namespace {

void BM_GroupDragEndWithSubgroup50Screens(benchmark::State &state)
{
    ensureApplication();
    BenchStore bench;
    std::vector<QUuid> group;
    for (int i = 0; i < 4; ++i)
        group.push_back(bench.store.walls()[size_t(i)].id);
    const QUuid subgroup = QUuid::createUuid();
    for (int i = 0; i < 2; ++i)
        bench.store.updateWall(group[size_t(i)], [&](ScreenWall &w) { w.subgroupID = subgroup; });
    const std::vector<ScreenWall> start = bench.store.walls();
    QUndoStack undoStack;
    undoStack.setUndoLimit(8);
    GroupLayoutCanvas canvas(bench.store, &undoStack);
    canvas.setWalls(group);
    canvas.setContainerSize(600, 400);
    int64_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.store.setWalls(start);
        canvas.dragChanged(group[1], QPointF(50, 0), false);
        state.ResumeTiming();
        canvas.dragEnded(group[1], QPointF(50, 0), false);
        written = bench.store.walls()[2].groupPanelCol;
    }
    // The third screen moves back by the first one's 1280 pixels.
    state.counters["thirdScreenX"] = double(written);
    state.SetLabel("4-screen group, 2-screen subgroup, 50 screens");
}
BENCHMARK(BM_GroupDragEndWithSubgroup50Screens)->Unit(benchmark::kMillisecond);

} // namespace
