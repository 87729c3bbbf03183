// Memory of saving the largest routed screen: the largest custom screen the editor accepts
// (1000 × 1000 panels of 4096 × 4096 pixels), its signal and power routed as Route All routes
// them, saved through the store. Measured in a child process of its own, so nothing else the
// benchmarks did is counted: the rise of the process's peak memory during the save against the
// size of the file written.
//
// - save_largest_screen_file_mb: the file's size.
// - save_largest_screen_memory_to_file_ratio: the peak's rise over the file's size.

#include "BenchChild.h"
#include "BenchSupport.h"

#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace vm::bench {

namespace {

const char *const kChildName = "largest-save-memory";

} // namespace

int runLargestSaveMemoryChild(int argc, char **argv)
{
    if (!asksForChild(argc, argv, kChildName))
        return -1;
    int childArgc = 1;
    QCoreApplication app(childArgc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Largest.ledproject"));

    ProjectStore store;
    store.newProject();
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    store.stopAutoSave();
    store.setWalls({largestCustomScreen()});
    routeAllScreens(store, WiringRoutingMode::brColMajor);
    // What the routes freed goes back to the system first, so the rise is what the save takes.
    malloc_trim(0);
    const int64_t before = statusKilobytes("VmRSS:");
    resetPeakMemory();
    if (!store.saveProject(path))
        return 1;
    const double rise = double(statusKilobytes("VmHWM:") - before) * 1024.0;
    std::printf("%f %f\n", rise, double(QFileInfo(path).size()));
    return 0;
}

void printLargestSaveMemoryFigures()
{
    char exe[4096] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) {
        std::printf("BENCH save_largest_screen failed\n");
        return;
    }
    const std::string command = std::string("'") + exe + "' --child " + kChildName;
    FILE *child = popen(command.c_str(), "r");
    double rise = 0;
    double fileBytes = 0;
    const bool read = child && std::fscanf(child, "%lf %lf", &rise, &fileBytes) == 2;
    if (!(child && pclose(child) == 0 && read) || fileBytes <= 0) {
        std::printf("BENCH save_largest_screen failed\n");
        return;
    }
    std::printf("BENCH save_largest_screen_file_mb %.1f MB\n", fileBytes / 1e6);
    std::printf("BENCH save_largest_screen_memory_to_file_ratio %.4f x (a rise of %.1f MB)\n", rise / fileBytes,
                rise / 1e6);
}

} // namespace vm::bench
