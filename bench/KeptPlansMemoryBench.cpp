// Memory that follows the project: width edits of the largest custom screen the editor accepts
// (1000 × 1000 panels of 4096 × 4096 pixels) each supersede a plan of tens of megabytes, which
// must go once nothing reads it, and opening a small project afterwards must give back what the
// large one held. Measured in a child process of its own, so nothing else the benchmarks did
// is counted.
//
// - kept_plans_open_mb: resident memory with the screen open and its figures read.
// - kept_plans_after_edits_mb: the same after kEdits width edits, the figures read after each.
// - kept_plans_after_small_project_mb: the same after a small project is opened from its file.
// Each beside the bytes the allocator has handed out and not taken back (mallinfo2), which
// follow what the program holds more closely than resident pages.

#include "BenchChild.h"
#include "BenchSupport.h"

#include "model/ModelLimits.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace vm::bench {

namespace {

const char *const kChildName = "kept-plans-memory";
constexpr int kEdits = 8;

struct Memory
{
    double residentMB = 0;
    double allocatedMB = 0;
};

Memory memoryNow()
{
    const struct mallinfo2 heap = mallinfo2();
    // Small blocks from the arenas, large ones mapped on their own.
    return {double(statusKilobytes("VmRSS:")) / 1024.0, double(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0)};
}

} // namespace

int runKeptPlansMemoryChild(int argc, char **argv)
{
    if (!asksForChild(argc, argv, kChildName))
        return -1;
    int childArgc = 1;
    QCoreApplication app(childArgc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString smallFile = dir.filePath(QStringLiteral("Small.json"));
    {
        ProjectStore small;
        small.newProject();
        small.setWalls(loneScreenProject(3));
        if (!small.saveProject(smallFile))
            return 1;
    }

    ProjectStore store;
    store.newProject();
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.stopAutoSave();
    const ScreenWall wall = largestCustomScreen();
    store.setWalls({wall});
    readAllTotals(store);
    const Memory open = memoryNow();
    for (int i = 1; i <= kEdits; ++i) {
        store.updateWall(wall.id, [&](ScreenWall &edited) { edited.widthPanels = kMaxPanelsPerSide - i; });
        readAllTotals(store);
    }
    const Memory edited = memoryNow();
    if (!store.openProject(smallFile))
        return 1;
    readAllTotals(store);
    const Memory small = memoryNow();
    std::printf("%f %f %f %f %f %f\n", open.residentMB, open.allocatedMB, edited.residentMB, edited.allocatedMB,
                small.residentMB, small.allocatedMB);
    return 0;
}

void printKeptPlansMemoryFigures()
{
    char exe[4096] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) {
        std::printf("BENCH kept_plans failed\n");
        return;
    }
    const std::string command = std::string("'") + exe + "' --child " + kChildName;
    FILE *child = popen(command.c_str(), "r");
    Memory open, edited, small;
    const bool read = child
                      && std::fscanf(child, "%lf %lf %lf %lf %lf %lf", &open.residentMB, &open.allocatedMB,
                                     &edited.residentMB, &edited.allocatedMB, &small.residentMB, &small.allocatedMB)
                             == 6;
    if (!(child && pclose(child) == 0 && read)) {
        std::printf("BENCH kept_plans failed\n");
        return;
    }
    std::printf("BENCH kept_plans_open_mb %.0f MB (allocated %.0f MB)\n", open.residentMB, open.allocatedMB);
    std::printf("BENCH kept_plans_after_edits_mb %.0f MB (allocated %.0f MB, %d width edits)\n", edited.residentMB,
                edited.allocatedMB, kEdits);
    std::printf("BENCH kept_plans_after_small_project_mb %.0f MB (allocated %.0f MB)\n", small.residentMB,
                small.allocatedMB);
}

} // namespace vm::bench
