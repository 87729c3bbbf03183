/*
 * Builds the screen projects that the benchmarks edit and provides the tools they measure with.
 * The project builders share one 20 × 10 model screen, and the larger ones route its power wiring
 * once and copy it. The rest reads memory and processor time from the system, types keys into a
 * field and opens the program's window. Anything that touches widgets needs ensureApplication() to
 * have run on the same thread. Window steps are then timed by sending input and calling settle(),
 * which handles the events that the input left queued.
 */
#include "BenchSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MenuBar.h"
#include "editor/ScreenEditorView.h"
#include "gear/GearListView.h"
#include "model/ModelLimits.h"
#include "model/PowerWiringData.h"
#include "summary/ui/MediaBundleExport.h"
#include "summary/ui/SummaryPDFExport.h"
#include "summary/ui/SummaryView.h"
#include "wiring/ui/WiringView.h"
#include "wiring/router/WiringAutoRouter.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStandardPaths>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vm::bench {

namespace {

// The index only goes into the name. Each call runs the power router, so callers that need many
// screens copy one instead.
ScreenWall benchScreen(int index)
{
    ScreenWall wall;
    wall.name = QStringLiteral("Screen %1").arg(index + 1);
    wall.widthPanels = 20;
    wall.heightRows = 10;
    wall.product = ProductType::graphite;
    wall.brightnessPercent = 60;
    // The router reads the screen itself, so size, product and brightness have to be set before
    // this line.
    wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({wall}, false, 0.6, 1920.0)};
    return wall;
}

} // namespace

void ensureApplication()
{
    // QApplication keeps references to argc and argv, so they are static and live as long as the
    // application does.
    static int argc = 1;
    static char name[] = "velmarind_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        // The platform plugin is picked when the application is constructed, so this has to come
        // first. A platform already set in the environment is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("VelmarindBench"));
        QCoreApplication::setApplicationName(QStringLiteral("StoreBench"));
        // Never deleted: the static pointer keeps one application until the process ends, and
        // later calls do nothing.
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Three groups of four make 12 screens, and 38 lone ones bring them to 50. The lone screens come
// last, which BenchStore relies on when it takes the last one as the screen to edit.
std::vector<ScreenWall> fiftyScreenProject()
{
    std::vector<ScreenWall> walls;
    const QUuid pool = QUuid::createUuid();
    for (int g = 0; g < 3; ++g) {
        const QUuid group = QUuid::createUuid();
        std::vector<ScreenWall> members;
        for (int m = 0; m < 4; ++m) {
            // Counts finished groups and the members so far, so names run on across groups: the
            // third member of the second group is 4 + 2 = 6, "Screen 7".
            ScreenWall wall = benchScreen(int(walls.size() + members.size()));
            wall.processorGroupID = group;
            // In pixels, not panels: 20 panels of 192 put the four members at 0, 3840, 7680 and
            // 11520.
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

// The router is set before the walls, so that setWalls has one to route with.
BenchStore::BenchStore()
{
    store.newProject(); // built-in gear templates
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    const std::vector<ScreenWall> walls = fiftyScreenProject();
    edited = walls.back().id;
    store.setWalls(walls); // first routing
}

std::vector<ScreenWall> loneScreenProject(int count)
{
    const ScreenWall model = benchScreen(0);
    std::vector<ScreenWall> walls(size_t(count), model);
    for (int i = 0; i < count; ++i) {
        walls[size_t(i)].id = QUuid::createUuid();
        walls[size_t(i)].name = QStringLiteral("Screen %1").arg(i + 1);
    }
    return walls;
}

// Needs a groupSize of at least 1 and a count that is a multiple of it, because a group's wiring
// gets its new screen ids when the group's last member is added.
std::vector<ScreenWall> groupedScreenProject(int count, int groupSize)
{
    std::vector<ScreenWall> model;
    for (int m = 0; m < groupSize; ++m) {
        ScreenWall wall = benchScreen(m);
        wall.groupPanelCol = int64_t(m) * 20 * 192;
        wall.powerWiring.reset();
        model.push_back(wall);
    }
    model.front().powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(model, false, 0.6, 1920.0)};
    std::vector<ScreenWall> walls;
    walls.reserve(size_t(count));
    QUuid group;
    for (int i = 0; i < count; ++i) {
        if (i % groupSize == 0)
            group = QUuid::createUuid();
        ScreenWall wall = model[size_t(i % groupSize)];
        wall.id = QUuid::createUuid();
        wall.name = QStringLiteral("Screen %1").arg(i + 1);
        wall.processorGroupID = group;
        walls.push_back(std::move(wall));
        // The group's wiring names its own members, not the model's: a wiring of screens a group
        // lacks is no wiring of the group.
        if (i % groupSize == groupSize - 1) {
            // With groups of 4, i = 7 closes the second group and gives first = 4. That screen is
            // a copy of the model's first one, so its powerWiring is set.
            const size_t first = size_t(i + 1 - groupSize);
            for (PowerDistro &distro : walls[first].powerWiring->distros) {
                for (SocapexOutput &output : distro.socapexOutputs) {
                    for (True1Circuit &circuit : output.circuits) {
                        for (PanelCoord &panel : circuit.panelChain) {
                            for (int m = 0; m < groupSize; ++m) {
                                // A member's place in the model is also its place in the group, so
                                // the id found at m becomes that of screen first + m.
                                if (panel.wallID == model[size_t(m)].id) {
                                    panel.wallID = walls[first + size_t(m)].id;
                                    break;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    return walls;
}

// The field is matched as the start of a line, colon included. The number is read past the blanks
// up to "kB", and a field that is not found also gives -1.
int64_t statusKilobytes(const char *field)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    int64_t value = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, field, length) == 0) {
            value = std::strtoll(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return value;
}

void resetPeakMemory()
{
    // Writing 5 here makes Linux reset VmHWM to the current resident size. If the file can't be
    // opened, the earlier peak silently stays.
    if (FILE *refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

// Takes a copy because it sorts. For 1, 2, 3, 4 it gives index 2, the value 3; an empty list gives
// 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void readAllTotals(const ProjectStore &store)
{
    // DoNotOptimize keeps the compiler from dropping results that nothing uses.
    benchmark::DoNotOptimize(store.activeWallRefs());
    benchmark::DoNotOptimize(store.totalProcessorCount());
    benchmark::DoNotOptimize(store.pooledProcessorCount());
    benchmark::DoNotOptimize(store.totalPanelCount());
    benchmark::DoNotOptimize(store.totalWeightText());
    benchmark::DoNotOptimize(store.totalSignalPorts());
    benchmark::DoNotOptimize(store.processorPoolRefs());
    benchmark::DoNotOptimize(store.totalWattsAtBrightness());
    benchmark::DoNotOptimize(store.totalAmpsAtBrightness());
    benchmark::DoNotOptimize(store.totalAmpsFullWhite());
    benchmark::DoNotOptimize(store.usedSocapexOutputCount());
    benchmark::DoNotOptimize(store.phaseAmps());
}

// Runs the event loop until nothing is left to do: posted events, deferred deletes, repaints.
void settle()
{
    QAbstractEventDispatcher *dispatcher = QCoreApplication::eventDispatcher();
    // The bound ends the loop even if handlers keep posting new events. Nothing here waits, so
    // work on another thread may still deliver events afterwards, and callers have to poll for it.
    for (int pass = 0; pass < 10'000; ++pass) {
        // processEvents alone can leave deleteLater() objects alive when no event loop is running,
        // so their deletes are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
}

ScreenWall largestCustomScreen()
{
    ScreenWall custom;
    custom.name = QStringLiteral("Side");
    custom.product = ProductType::custom;
    custom.widthPanels = kMaxPanelsPerSide;
    custom.heightRows = kMaxPanelsPerSide;
    CustomProduct panel;
    panel.pixelsWide = kMaxCustomPanelPixels;
    panel.pixelsTall = kMaxCustomPanelPixels;
    panel.panelWidthMM = kMinCustomPanelSizeMM;
    panel.panelHeightMM = kMaxCustomPanelSizeMM;
    panel.wattsPerPanel = kMaxCustomPanelWatts;
    custom.customSpec = panel;
    return custom;
}

// Returns before the event loop has run, so callers settle() before they start timing.
void showProgramWindow(AppController &controller, const std::vector<ScreenWall> &walls)
{
    controller.setMenuBarBuilder(&buildMenuBar);
    controller.start();
    attachScreenEditor(controller);
    attachWiringTab(controller);
    attachGearListTab(controller);
    attachSummaryTab(controller, {.mediaBundle = mediaBundleExportAction(), .summaryPDF = summaryPDFExportAction()});
    ProjectStore &store = controller.store();
    store.newProject();
    store.setWalls(walls);
    store.stopAutoSave();
    MainWindow *window = controller.mainWindow();
    window->resize(1400, 900);
    window->show();
}

// Counts only time this thread spends running, not waiting or other threads' work. Only the
// difference between two calls means anything.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// sendEvent returns once the field has handled the key; whatever the handlers post stays queued
// until settle().
void typeKey(QWidget *field, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &release);
}

} // namespace vm::bench
