// The main window on the 50-screen project, shown offscreen: what one user action costs from
// the write until the event loop is idle and the sidebar shows the new state, as a ratio to
// the store's own edit cycle measured in the same run (the machine's speed cancels out). Last,
// with the screen editor shown too, a step of its brightness slider against one screen's write.

#include "BenchSupport.h"

#include "app/Dialogs.h"
#include "app/ExpertModeSetting.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "app/SidebarRows.h"
#include "app/SidebarView.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/BrightnessCard.h"
#include "inventory/InventoryStore.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace vm::bench {

namespace {

// Milliseconds of each run of action; reset (untimed) brings the project back after each one.
std::vector<double> timeRuns(int runs, const std::function<void()> &action, const std::function<void()> &reset)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        action();
        settle();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (reset) {
            reset();
            settle();
        }
    }
    return times;
}

struct Window
{
    BenchStore bench;
    ExpertModeSetting expert;
    WidgetDialogs dialogs;
    QUndoStack undoStack;
    QTemporaryDir inventoryFolder;
    InventoryStore inventory{inventoryFolder.path()};
    MainWindow window{bench.store, inventory, expert, dialogs, undoStack};
    std::vector<ScreenWall> original;

    Window()
    {
        window.resize(1400, 900);
        window.show();
        settle();
        original = bench.store.walls();
    }

    void restore() { bench.store.setWalls(original); }

    // The sidebar shows the store's rows and header.
    bool viewsCurrent()
    {
        SidebarView *sidebar = window.view().sidebar();
        const ProjectStore &store = bench.store;
        return sidebar
            && sidebar->rowCount() == int(sidebarRowIndices(store.walls()).size())
            && sidebar->headerSubtitle() == sidebarHeaderSubtitle(store.totalProcessorCount(), store.totalPanelCount());
    }
};

} // namespace

int printViewRatios()
{
    ensureApplication();
    int failures = 0;

    // The store alone: one width change, all totals, the gear list.
    BenchStore storeOnly;
    int64_t width = 20;
    const auto storeCycle = [&] {
        width = width == 20 ? 21 : 20;
        storeOnly.store.updateWall(storeOnly.edited, [&](ScreenWall &w) { w.widthPanels = width; });
        readAllTotals(storeOnly.store);
        benchmark::DoNotOptimize(storeOnly.store.gearListItems());
    };
    timeRuns(5, storeCycle, {});
    const double store = median(timeRuns(41, storeCycle, {}));
    std::printf("BENCH store_edit_cycle_ms %.3f\n", store);

    Window w;
    ProjectStore &s = w.bench.store;
    const std::vector<ScreenWall> &walls = w.original;
    const QUuid firstGroup = *walls.front().processorGroupID;
    const std::set<QUuid> threeLoneScreens{walls[13].id, walls[14].id, walls[15].id};

    int64_t editWidth = 20;
    double brightness = 60;
    struct Action
    {
        const char *name;
        int runs;
        std::function<void()> run;
        bool restore;
    };
    const Action actions[] = {
        {"edit", 21,
         [&] {
             editWidth = editWidth == 20 ? 21 : 20;
             s.updateWall(w.bench.edited, [&](ScreenWall &wall) { wall.widthPanels = editWidth; });
         },
         false},
        {"brightness", 11,
         [&] {
             brightness = brightness == 60 ? 61 : 60;
             s.setProjectBrightness(brightness);
         },
         false},
        {"combine", 7, [&] { s.combineScreens(walls[12].id, threeLoneScreens); }, true},
        {"duplicate", 7, [&] { s.duplicateGroup(firstGroup); }, true},
    };
    for (const Action &action : actions) {
        const std::function<void()> reset = action.restore ? std::function<void()>([&] { w.restore(); }) : nullptr;
        const double ms = median(timeRuns(action.runs, action.run, reset));
        // Run once more untimed and check that the views caught up within the settled loop.
        action.run();
        settle();
        if (!w.viewsCurrent()) {
            std::printf("BENCH ui_%s stale views\n", action.name);
            ++failures;
        }
        if (action.restore) {
            w.restore();
            settle();
        }
        std::printf("BENCH ui_%s_ms %.3f\n", action.name, ms);
        std::printf("BENCH ui_%s_ratio %.2f\n", action.name, ms / store);
    }

    // The brightness slider with the editor and the sidebar shown: one step writes every
    // screen, and may cost at most twice one screen's write measured beside it.
    w.window.view().setEditorFactory(
        [](const QUuid &id, const ViewContext &context) -> QWidget * { return new ScreenEditorView(context, id); });
    w.window.view().selection().set(NavSelection::wall(w.bench.edited));
    settle();
    auto *editor = qobject_cast<ScreenEditorView *>(w.window.view().detailContent());
    if (!editor) {
        std::printf("BENCH ui_brightness_step no editor\n");
        return failures + 1;
    }
    w.expert.setOn(false);
    double step = 40;
    const double oneScreen = median(timeRuns(21, [&] {
        step = step == 40 ? 41 : 40;
        s.updateWall(w.bench.edited, [&](ScreenWall &wall) { wall.brightnessPercent = step; });
    }, {}));
    const double sliderStep = median(timeRuns(21, [&] {
        step = step == 40 ? 41 : 40;
        editor->brightnessCard()->setBrightness(step);
    }, {}));
    const bool everyScreen = std::all_of(s.walls().begin(), s.walls().end(),
                                         [&](const ScreenWall &wall) { return wall.brightnessPercent == step; });
    std::printf("BENCH ui_brightness_one_screen_ms %.3f\n", oneScreen);
    std::printf("BENCH ui_brightness_step_ms %.3f\n", sliderStep);
    std::printf("BENCH ui_brightness_step_ratio %.2f\n", sliderStep / oneScreen);
    if (!everyScreen || sliderStep > 2 * oneScreen) {
        std::printf("BENCH ui_brightness_step over twice one screen's write\n");
        ++failures;
    }
    return failures;
}

} // namespace vm::bench
