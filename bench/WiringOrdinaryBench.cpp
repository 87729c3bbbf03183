// The wiring canvas at the sizes shows are made of: one lone screen of 8 × 4, 20 × 10, 40 × 20
// and 60 × 30 Graphite panels, every panel routed, in the program's window at the size the tab
// benchmarks use (1400 × 900), the Wiring tab showing it at the size it fits. Each repaint of
// the canvas's viewport must fit a 60 Hz frame, in both modes, with and without every panel
// selected, and with the process held to one core as well.
//
// - wiring_repaint_ordinary_ms: the slowest repaint (a median of each variant) over the sizes.
// - wiring_repaint_ordinary_ratio: the worst of each variant's repaint against a plain QPainter
//   filling the same cell rectangles and stroking the same chain segments in the same run.
// - wiring_repaint_ordinary_one_core_ms, _one_core_ratio: the same, measured in a child process
//   held to one core, where a fill handed to other threads waits for them to get the core.

#include "BenchChild.h"
#include "BenchSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "app/WiringModeSetting.h"
#include "model/PowerStandard.h"
#include "model/PowerWiringData.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"
#include "wiring/ui/WiringCanvasView.h"
#include "wiring/ui/WiringView.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace vm::bench {

namespace {

const char *const kChildName = "wiring-ordinary";
constexpr int kRuns = 15;
constexpr std::array<std::pair<int64_t, int64_t>, 4> kSizes{{{8, 4}, {20, 10}, {40, 20}, {60, 30}}};
constexpr int kTabWiring = 1;

ScreenWall ordinaryScreen(int64_t width, int64_t height)
{
    ScreenWall wall;
    wall.name = QStringLiteral("Main");
    wall.widthPanels = width;
    wall.heightRows = height;
    wall.product = ProductType::graphite;
    wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(
        {wall}, false, wall.brightnessPercent / 100.0, circuitWatts(PowerStandard::usa))};
    return wall;
}

// What a plain QPainter does for the same picture: the canvas's cell rectangles filled in two
// opaque colours over black, and its chain segments stroked antialiased.
class Baseline : public QWidget
{
public:
    std::vector<QRectF> cells;
    std::vector<QLineF> lines;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        for (size_t i = 0; i < cells.size(); ++i)
            painter.fillRect(cells[i], i % 2 ? QColor(40, 40, 48) : QColor(56, 56, 64));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(80, 200, 255), 2));
        painter.drawLines(lines.data(), int(lines.size()));
    }
};

// The program's window as main() builds it, one screen in its project, the Wiring tab showing it.
struct Window
{
    AppController controller;
    ScreenWall wall;
    WiringView *tab = nullptr;

    explicit Window(const ScreenWall &shown) : wall(shown)
    {
        showProgramWindow(controller, {wall});
        MainWindow *window = controller.mainWindow();
        window->view().selection().set(NavSelection::wall(wall.id));
        settle();
        window->view().clickTab(kTabWiring);
        settle();
        tab = window->findChild<WiringView *>();
    }

    WiringCanvasView *canvas() const { return tab ? tab->canvas() : nullptr; }
    const ScreenWall &held() { return controller.store().walls().front(); }
};

// The cells the viewport shows and the chain segments with an end among them, in the
// viewport's coordinates.
void fillBaseline(const WiringCanvasView &canvas, const ScreenWall &wall, WiringMode mode, Baseline &baseline)
{
    const QPointF origin = canvas.canvasOrigin();
    const QRectF shown(-origin, QSizeF(canvas.viewport()->size()));
    baseline.cells.clear();
    baseline.lines.clear();
    canvas.geometry().forEachCellIn(shown, canvas.panelW(), [&](const WiringCell &cell) {
        baseline.cells.push_back(cell.rect.translated(origin));
    });
    const auto addChain = [&](const std::vector<PanelCoord> &chain) {
        for (size_t i = 1; i < chain.size(); ++i) {
            const std::optional<QPointF> a = canvas.geometry().chainPoint(chain[i - 1], canvas.panelW());
            const std::optional<QPointF> b = canvas.geometry().chainPoint(chain[i], canvas.panelW());
            if (a && b && (shown.contains(*a) || shown.contains(*b)))
                baseline.lines.emplace_back(*a + origin, *b + origin);
        }
    };
    if (mode == WiringMode::signal && wall.signalWiring) {
        for (const SignalPortAssignment &assignment : wall.signalWiring->assignments)
            addChain(assignment.panelChain);
    } else if (mode == WiringMode::power && wall.powerWiring) {
        for (const auto &distro : wall.powerWiring->distros)
            for (const auto &output : distro.socapexOutputs)
                for (const auto &circuit : output.circuits)
                    addChain(circuit.panelChain);
    }
}

double repaintMs(QWidget *widget)
{
    QElapsedTimer clock;
    clock.start();
    widget->repaint();
    return double(clock.nsecsElapsed()) / 1e6;
}

struct Figures
{
    double slowestMs = 0;
    double worstRatio = 0;
    bool ok = true;
    // The slowest variant of each size, for the notes.
    std::array<double, kSizes.size()> bySize{};
};

Figures measure()
{
    Figures figures;
    Baseline baseline;
    baseline.setAttribute(Qt::WA_OpaquePaintEvent);
    baseline.show();
    for (size_t s = 0; s < kSizes.size(); ++s) {
        Window window(ordinaryScreen(kSizes[s].first, kSizes[s].second));
        WiringCanvasView *canvas = window.canvas();
        if (!canvas || canvas->isEmptyState() || !window.held().signalWiring) {
            figures.ok = false;
            return figures;
        }
        for (const WiringMode mode : {WiringMode::signal, WiringMode::power}) {
            window.controller.wiringMode().setMode(mode);
            settle();
            for (const bool selectAll : {false, true}) {
                window.tab->setSelectedPanels(selectAll ? allDisplayCells({&window.held()}) : std::set<PanelCoord>{});
                settle();
                baseline.resize(canvas->viewport()->size());
                fillBaseline(*canvas, window.held(), mode, baseline);
                std::vector<double> canvasTimes, baselineTimes;
                for (int i = 0; i < 3 + kRuns; ++i) {
                    const double canvasMs = repaintMs(canvas->viewport());
                    const double baselineMs = repaintMs(&baseline);
                    if (i >= 3) {
                        canvasTimes.push_back(canvasMs);
                        baselineTimes.push_back(baselineMs);
                    }
                }
                const double canvasMs = median(canvasTimes);
                figures.bySize[s] = std::max(figures.bySize[s], canvasMs);
                figures.slowestMs = std::max(figures.slowestMs, canvasMs);
                figures.worstRatio = std::max(figures.worstRatio, canvasMs / median(baselineTimes));
            }
        }
    }
    return figures;
}

// One core the process may run on: the first it is allowed.
bool holdToOneCore()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            return sched_setaffinity(0, sizeof one, &one) == 0;
        }
    }
    return false;
}

void printFigures(const char *suffix, const Figures &figures)
{
    std::printf("BENCH wiring_repaint_ordinary%s_ms %.2f ms (8 x 4: %.2f, 20 x 10: %.2f, 40 x 20: %.2f, 60 x 30: %.2f)\n",
                suffix, figures.slowestMs, figures.bySize[0], figures.bySize[1], figures.bySize[2], figures.bySize[3]);
    std::printf("BENCH wiring_repaint_ordinary%s_ratio %.2f\n", suffix, figures.worstRatio);
}

} // namespace

int runWiringOrdinaryChild(int argc, char **argv)
{
    if (!asksForChild(argc, argv, kChildName))
        return -1;
    // Before the application starts its threads: they take the process's affinity.
    if (!holdToOneCore())
        return 1;
    ensureApplication();
    const Figures figures = measure();
    std::printf("%f %f %f %f %f %f\n", figures.slowestMs, figures.worstRatio, figures.bySize[0], figures.bySize[1],
                figures.bySize[2], figures.bySize[3]);
    return figures.ok ? 0 : 1;
}

void printWiringOrdinaryFigures()
{
    ensureApplication();
    const Figures figures = measure();
    if (!figures.ok)
        std::printf("BENCH wiring_repaint_ordinary failed\n");
    else
        printFigures("", figures);

    char exe[4096] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) {
        std::printf("BENCH wiring_repaint_ordinary_one_core failed\n");
        return;
    }
    const std::string command = std::string("'") + exe + "' --child " + kChildName;
    FILE *child = popen(command.c_str(), "r");
    Figures one;
    const bool read = child && std::fscanf(child, "%lf %lf %lf %lf %lf %lf", &one.slowestMs, &one.worstRatio,
                                           &one.bySize[0], &one.bySize[1], &one.bySize[2], &one.bySize[3]) == 6;
    if (!(child && pclose(child) == 0 && read))
        std::printf("BENCH wiring_repaint_ordinary_one_core failed\n");
    else
        printFigures("_one_core", one);
}

} // namespace vm::bench
