// One edit of a large project runs the whole cycle on the main thread: the write, the signal
// re-route of every group and lone screen, then every total the sidebar and summary read and
// the gear list. Nothing is cached, so this is what each keystroke in a size field costs.

#include <benchmark/benchmark.h>

#include "model/PowerWiringData.h"
#include "model/ScreenWall.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <vector>

using namespace vm;

namespace {

// The store needs an application object and settings; test mode keeps the user's own
// settings out of reach.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "velmarind_bench";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = [] {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("VelmarindBench"));
        QCoreApplication::setApplicationName(QStringLiteral("StoreBench"));
        return new QCoreApplication(argc, argv);
    }();
    (void)app;
}

ScreenWall benchScreen(int index)
{
    ScreenWall wall;
    wall.name = QStringLiteral("Screen %1").arg(index + 1);
    wall.widthPanels = 20;
    wall.heightRows = 10;
    wall.product = ProductType::graphite;
    wall.brightnessPercent = 60;
    wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({wall}, false, 0.6, 1920.0)};
    return wall;
}

// 50 screens of 20 × 10 Graphite panels: three groups of four screens side by side (one of
// them unified), a pool of two of those groups and three lone screens, 35 more lone screens.
std::vector<ScreenWall> fiftyScreenProject()
{
    std::vector<ScreenWall> walls;
    const QUuid pool = QUuid::createUuid();
    for (int g = 0; g < 3; ++g) {
        const QUuid group = QUuid::createUuid();
        std::vector<ScreenWall> members;
        for (int m = 0; m < 4; ++m) {
            ScreenWall wall = benchScreen(int(walls.size() + members.size()));
            wall.processorGroupID = group;
            wall.groupPanelCol = int64_t(m) * 20 * 192;
            wall.groupUnifiedMode = g == 2;
            wall.powerWiring.reset();
            members.push_back(wall);
        }
        if (g < 2)
            members.front().processorPoolID = pool;
        // The group's power wiring lives in its first screen and covers every member.
        members.front().powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(members, false, 0.6, 1920.0)};
        walls.insert(walls.end(), members.begin(), members.end());
    }
    for (int i = 0; i < 38; ++i) {
        ScreenWall wall = benchScreen(int(walls.size()));
        if (i < 3)
            wall.processorPoolID = pool;
        walls.push_back(wall);
    }
    return walls;
}

struct BenchStore
{
    ProjectStore store;
    QUuid edited;

    BenchStore()
    {
        store.newProject(); // built-in gear templates
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        const std::vector<ScreenWall> walls = fiftyScreenProject();
        edited = walls.back().id;
        store.setWalls(walls); // first routing
    }
};

// Everything the sidebar, the summary and the gear list read after an edit.
void readAllTotals(const ProjectStore &store)
{
    benchmark::DoNotOptimize(store.activeWalls());
    benchmark::DoNotOptimize(store.totalProcessorCount());
    benchmark::DoNotOptimize(store.pooledProcessorCount());
    benchmark::DoNotOptimize(store.totalPanelCount());
    benchmark::DoNotOptimize(store.totalWeightText());
    benchmark::DoNotOptimize(store.totalSignalPorts());
    benchmark::DoNotOptimize(store.processorPools());
    benchmark::DoNotOptimize(store.totalWattsAtBrightness());
    benchmark::DoNotOptimize(store.totalAmpsAtBrightness());
    benchmark::DoNotOptimize(store.totalAmpsFullWhite());
    benchmark::DoNotOptimize(store.usedSocapexOutputCount());
    benchmark::DoNotOptimize(store.phaseAmps());
}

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
