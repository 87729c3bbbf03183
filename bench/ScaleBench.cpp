// How the store's edit cycle grows with the project: the full cycle (a width change, the
// re-route, every total, the gear list) on 500 screens against the same on 50, lone and in
// groups of four, and the totals of 100,000 screens in pairs; then what an autosave costs and
// what opening its file costs. Every group look-up is one pass, so ten times the screens should
// cost about ten times as much.

#include "BenchSupport.h"
#include "store/ProjectDocument.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>
#include <vector>

namespace vm::bench {

namespace {

// A store holding the screens, routed once, and one cycle on it.
struct CycleStore
{
    ProjectStore store;
    QUuid edited;
    int64_t width = 20;

    explicit CycleStore(const std::vector<ScreenWall> &walls)
        : edited(walls.back().id)
    {
        store.newProject();
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setWalls(walls);
    }

    // Milliseconds of the median of `runs` cycles.
    double cycleMs(int runs)
    {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer clock;
            clock.start();
            width = width == 20 ? 21 : 20;
            store.updateWall(edited, [&](ScreenWall &w) { w.widthPanels = width; });
            readAllTotals(store);
            benchmark::DoNotOptimize(store.gearListItems());
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        return median(times);
    }
};

// The two sizes measured in turn, round after round, so a busy moment of the shared machine
// weighs on both: the median of the rounds' ratios.
double cycleRatio(const std::vector<ScreenWall> &small, const std::vector<ScreenWall> &large, const char *name)
{
    CycleStore a(small);
    CycleStore b(large);
    a.cycleMs(3);
    b.cycleMs(1);
    std::vector<double> ratios;
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (int round = 0; round < 9; ++round) {
        smallTimes.push_back(a.cycleMs(9));
        largeTimes.push_back(b.cycleMs(3));
        ratios.push_back(largeTimes.back() / smallTimes.back());
    }
    std::printf("BENCH %s_50_ms %.3f ms\n", name, median(smallTimes));
    std::printf("BENCH %s_500_ms %.3f ms\n", name, median(largeTimes));
    return median(ratios);
}

// Opening that file (decoding the records and checking the screens) against Qt's JSON parse of
// the same bytes, the two alternating: what the decoding and the checks add to the parse.
void printOpenFigures(const QByteArray &bytes)
{
    std::vector<double> opens;
    std::vector<double> parses;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer clock;
        clock.start();
        QString error;
        const auto data = decodeProjectFile(bytes, &error);
        if (!data) {
            std::printf("BENCH open failed %s\n", qPrintable(error));
            return;
        }
        opens.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const QJsonDocument document = QJsonDocument::fromJson(bytes);
        benchmark::DoNotOptimize(document);
        parses.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("BENCH open_ms %.1f ms\n", median(opens));
    std::printf("BENCH open_parse_ms %.1f ms\n", median(parses));
    std::printf("BENCH open_to_parse_ratio %.2f ratio\n", median(opens) / median(parses));
}

// The autosave of 500 lone routed screens: what the window's thread spends on it (the
// snapshot), and the process's peak memory during the whole save against the file's size;
// then what the Save command leaves on the window's thread.
void printSaveFigures()
{
    ProjectStore store;
    store.newProject();
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setWalls(loneScreenProject(500));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.ledproject"));
    if (!store.saveProject(path)) {
        std::printf("BENCH save failed\n");
        return;
    }
    std::vector<double> snapshots;
    std::vector<double> rises;
    for (int i = 0; i < 7; ++i) {
        store.setProjectName(QStringLiteral("Bench %1").arg(i));
        // Memory freed earlier goes back to the system first, so the rise is what the save takes.
        malloc_trim(0);
        const int64_t before = statusKilobytes("VmRSS:");
        resetPeakMemory();
        QElapsedTimer clock;
        clock.start();
        store.runAutoSave();
        snapshots.push_back(double(clock.nsecsElapsed()) / 1e6);
        store.finishSaveInFlight();
        rises.push_back(double(statusKilobytes("VmHWM:") - before) * 1024.0);
    }
    // The Save command takes the same path: its snapshot on this thread, the write on the worker.
    std::vector<double> saveSnapshots;
    for (int i = 0; i < 7; ++i) {
        store.setProjectName(QStringLiteral("Saved %1").arg(i));
        QElapsedTimer clock;
        clock.start();
        store.startSaveProject(path);
        saveSnapshots.push_back(double(clock.nsecsElapsed()) / 1e6);
        store.finishSaveInFlight();
    }
    const double fileBytes = double(QFileInfo(path).size());
    std::printf("BENCH save_file_mb %.2f MB\n", fileBytes / 1e6);
    std::printf("BENCH save_snapshot_ms %.2f ms\n", median(snapshots));
    std::printf("BENCH save_command_snapshot_ms %.2f ms\n", median(saveSnapshots));
    std::printf("BENCH save_memory_to_file_ratio %.2f\n", median(rises) / fileBytes);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("BENCH open failed\n");
        return;
    }
    printOpenFigures(file.readAll());
}

} // namespace

void printTotalsFigure();

void printScaleRatios()
{
    ensureApplication();
    const double lone = cycleRatio(loneScreenProject(50), loneScreenProject(500), "store_cycle");
    std::printf("BENCH store_cycle_500_to_50_ratio %.2f\n", lone);
    const double grouped =
        cycleRatio(groupedScreenProject(50, 4), groupedScreenProject(500, 4), "store_cycle_groups");
    std::printf("BENCH store_cycle_groups_500_to_50_ratio %.2f\n", grouped);

    printTotalsFigure();
    printSaveFigures();
}

void printTotalsFigure()
{
    ensureApplication();
    // No router: opening such a file routes nothing either; the totals are what is timed.
    ProjectStore huge;
    huge.setWalls(groupedScreenProject(100'000, 2));
    QElapsedTimer clock;
    clock.start();
    readAllTotals(huge);
    std::printf("BENCH totals_100000_pairs_ms %.1f ms\n", double(clock.nsecsElapsed()) / 1e6);
}

} // namespace vm::bench
