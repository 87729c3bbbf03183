#include "BenchSupport.h"

#include "model/PowerWiringData.h"
#include "wiring/router/WiringAutoRouter.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>

namespace vm::bench {

namespace {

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

} // namespace

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "velmarind_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("VelmarindBench"));
        QCoreApplication::setApplicationName(QStringLiteral("StoreBench"));
        return new QApplication(argc, argv);
    }();
    (void)app;
}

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

BenchStore::BenchStore()
{
    store.newProject(); // built-in gear templates
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    const std::vector<ScreenWall> walls = fiftyScreenProject();
    edited = walls.back().id;
    store.setWalls(walls); // first routing
}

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

} // namespace vm::bench
