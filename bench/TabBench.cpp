// The main window as the program builds it (menu bar, screen editor and the three tab pages
// attached), 1400 × 900, shown offscreen, on the 50-screen project: what showing a tab costs
// from the click until the window is painted and the event loop idle, and what a width edit of
// the screen shown in the editor costs until the same. Each figure is a median; the build
// machine is shared.
//
// - tab_summary_first_ms: the Summary tab's first showing in a freshly built window.
// - tab_summary_again_ms: the Summary tab shown again, nothing changed since it was last shown.
// - tab_summary_200_to_50_ratio: the first showing on 200 such screens against 50.
// - tab_wiring_first_ms: the Wiring tab shown from the editor tab.
// - tab_wiring_screen_first_ms, tab_wiring_screen_again_ms: the Wiring tab shown from the editor
//   with a lone 20 × 10 screen selected there, which the tab opens on: its first showing in a
//   fresh window, and its later ones (the tab's page is built anew each time).
// - tab_summary_largest_ms, tab_wiring_largest_ms: the Summary and Wiring tabs' first showing on
//   the largest screens the editor accepts, each alone in its project (a 1000 × 1000 projector
//   of DCI 4K images, and a 1000 × 1000 custom screen of 4096 × 4096-pixel panels a tenth of
//   a millimetre wide and a hundred metres tall): the slower of the two, each a median.
// - edit_shown_screen_ms: a width edit of the screen in the editor, from the write until the
//   editor, its statistics and grid preview and the sidebar are repainted; window_paint_ms is a
//   whole-window repaint measured beside it, for scale.

#include "BenchSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "model/ModelLimits.h"
#include "model/ProjectorSpec.h"
#include "store/ProjectStore.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace vm::bench {

namespace {

constexpr int kTabSummary = 3;
constexpr int kTabWiring = 1;
constexpr int kTabEditor = 0;

// Milliseconds from the action until the event loop is idle again.
double timed(const std::function<void()> &action)
{
    QElapsedTimer clock;
    clock.start();
    action();
    settle();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The program's window as main() builds it, the project loaded, the editor tab showing.
struct App
{
    AppController controller;

    explicit App(const std::vector<ScreenWall> &walls)
    {
        showProgramWindow(controller, walls);
        settle();
    }

    MainWindowView &view() { return controller.mainWindow()->view(); }
    double show(int tab)
    {
        return timed([&] { view().clickTab(tab); });
    }
};

std::vector<ScreenWall> project(int copiesOfFifty)
{
    std::vector<ScreenWall> walls;
    for (int i = 0; i < copiesOfFifty; ++i) {
        for (ScreenWall &wall : fiftyScreenProject())
            walls.push_back(std::move(wall));
    }
    return walls;
}

struct FirstShowings
{
    std::vector<double> summary;
    std::vector<double> wiring;
    std::vector<double> summaryAgain;
};

// In a fresh window each: the Wiring tab, back, the Summary tab, back and the Summary tab again.
void measureFirstShowings(const std::vector<ScreenWall> &walls, int rounds, FirstShowings &out, bool again)
{
    for (int round = 0; round < rounds; ++round) {
        App app(walls);
        out.wiring.push_back(app.show(kTabWiring));
        app.show(kTabEditor);
        out.summary.push_back(app.show(kTabSummary));
        if (!again)
            continue;
        for (int i = 0; i < 5; ++i) {
            app.show(kTabEditor);
            out.summaryAgain.push_back(app.show(kTabSummary));
        }
    }
}

// The largest screens the editor accepts: every pixel count and panel shape at its bound.
std::vector<std::vector<ScreenWall>> largestScreens()
{
    ScreenWall projector;
    projector.name = QStringLiteral("Cyc");
    projector.product = ProductType::projector;
    projector.widthPanels = kMaxPanelsPerSide;
    projector.heightRows = kMaxPanelsPerSide;
    projector.projectorSpec = ProjectorSpec{ProjectorResolution::dci4K, 0, 0};
    const ScreenWall custom = largestCustomScreen();
    return {{projector}, {custom}};
}

} // namespace

void printTabFigures()
{
    ensureApplication();
    const std::vector<ScreenWall> fifty = project(1);
    const std::vector<ScreenWall> twoHundred = project(4);

    // In turns, so a change of the machine's load falls on both sizes.
    FirstShowings small, large;
    for (int round = 0; round < 5; ++round) {
        measureFirstShowings(fifty, 1, small, true);
        measureFirstShowings(twoHundred, 1, large, false);
    }
    const double summaryFirst = median(small.summary);
    std::printf("BENCH tab_summary_first_ms %.1f ms\n", summaryFirst);
    std::printf("BENCH tab_summary_again_ms %.1f ms\n", median(small.summaryAgain));
    std::printf("BENCH tab_summary_200_first_ms %.1f ms\n", median(large.summary));
    std::printf("BENCH tab_summary_200_to_50_ratio %.2f\n", median(large.summary) / summaryFirst);
    std::printf("BENCH tab_wiring_first_ms %.1f ms\n", median(small.wiring));

    std::vector<double> wiringFirst, wiringAgain;
    for (int round = 0; round < 5; ++round) {
        App app(fifty);
        app.view().selection().set(NavSelection::wall(fifty.back().id));
        settle();
        wiringFirst.push_back(app.show(kTabWiring));
        for (int i = 0; i < 3; ++i) {
            app.show(kTabEditor);
            wiringAgain.push_back(app.show(kTabWiring));
        }
    }
    std::printf("BENCH tab_wiring_screen_first_ms %.1f ms\n", median(wiringFirst));
    std::printf("BENCH tab_wiring_screen_again_ms %.1f ms\n", median(wiringAgain));

    double summaryLargest = 0;
    double wiringLargest = 0;
    for (const std::vector<ScreenWall> &walls : largestScreens()) {
        FirstShowings largest;
        measureFirstShowings(walls, 3, largest, false);
        summaryLargest = std::max(summaryLargest, median(largest.summary));
        wiringLargest = std::max(wiringLargest, median(largest.wiring));
    }
    std::printf("BENCH tab_summary_largest_ms %.1f ms\n", summaryLargest);
    std::printf("BENCH tab_wiring_largest_ms %.1f ms\n", wiringLargest);

    // A width edit of the screen shown in the editor, the Summary tab's page built and kept
    // behind it.
    App app(fifty);
    app.show(kTabSummary);
    app.show(kTabEditor);
    ProjectStore &store = app.controller.store();
    const QUuid edited = fifty.back().id;
    app.view().selection().set(NavSelection::wall(edited));
    settle();
    MainWindow *window = app.controller.mainWindow();
    int64_t width = 20;
    std::vector<double> edits, paints;
    for (int i = 0; i < 31; ++i) {
        paints.push_back(timed([&] { window->repaint(); }));
        edits.push_back(timed([&] {
            width = width == 20 ? 21 : 20;
            store.updateWall(edited, [&](ScreenWall &wall) { wall.widthPanels = width; });
        }));
    }
    const double edit = median(edits);
    const double paint = median(paints);
    std::printf("BENCH window_paint_ms %.1f ms\n", paint);
    std::printf("BENCH edit_shown_screen_ms %.1f ms\n", edit);
}

} // namespace vm::bench
