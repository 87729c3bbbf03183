// The wiring canvas has to keep up on the largest screens: a repaint of the viewport must cost
// what is visible, not what the screen holds, and a move of the drag rectangle must repaint
// only the rectangle's old and new places, each within one 60 Hz frame.
//
// A drag move is timed from `setDragPoints` (what the canvas's mouse move calls) through the
// repaint of the region it marks.
//
// The repaint's time moves with the host, so each variant's repaint alternates with a plain-Qt
// baseline of the same size: a widget of the viewport's size whose painter fills as many cells
// and strokes as many lines as the canvas shows. `wiring_repaint_ratio` is the worst variant's
// time against its baseline, a figure that holds from one machine to another.

#include "model/PowerStandard.h"
#include "model/PowerWiringData.h"
#include "model/ScreenWall.h"
#include "model/SignalWiringData.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"
#include "wiring/ui/WiringCanvasView.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using namespace vm;

namespace {

constexpr QSize kViewport(1600, 1000);
constexpr int kRuns = 21;

// One Graphite screen of side × side panels, wired as the store and the power router wire it.
ScreenWall routedScreen(int64_t side)
{
    ScreenWall wall;
    wall.name = QStringLiteral("Main");
    wall.widthPanels = side;
    wall.heightRows = side;
    wall.signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal({wall}, wall.wiringRoutingMode, false)};
    wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(
        {wall}, false, wall.brightnessPercent / 100.0, circuitWatts(PowerStandard::usa))};
    return wall;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds of each run after a few untimed ones.
double medianMs(const std::function<void()> &run)
{
    for (int i = 0; i < 3; ++i)
        run();
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return median(times);
}

// Counts the viewport's paint events and the area they asked for.
class PaintWatch : public QObject
{
public:
    int paints = 0;
    int64_t lastArea = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            lastArea = 0;
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                lastArea += int64_t(rect.width()) * rect.height();
        }
        return QObject::eventFilter(watched, event);
    }
};

// What a plain QPainter does for the same picture: `cells` opaque cell fills of the canvas's cell
// size laid in rows over the viewport, and `lines` antialiased strokes between neighbouring cells.
class BaselineWidget : public QWidget
{
public:
    int64_t cells = 0;
    int64_t lines = 0;
    double cell = 1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const int64_t perRow = std::max<int64_t>(1, int64_t(width() / cell));
        const auto at = [&](int64_t i) { return QPointF(double(i % perRow) * cell, double(i / perRow) * cell); };
        painter.fillRect(rect(), Qt::black);
        for (int64_t i = 0; i < cells; ++i)
            painter.fillRect(QRectF(at(i), QSizeF(cell - 1, cell - 1)), i % 2 ? QColor(40, 40, 48) : QColor(56, 56, 64));
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(80, 200, 255), 2));
        const QPointF half(cell / 2, cell / 2);
        for (int64_t i = 0; i < lines; ++i)
            painter.drawLine(at(i) + half, at(i + 1) + half);
    }
};

// The canvas shown on one screen, its viewport 1600 × 1000.
struct Canvas
{
    ScreenWall wall;
    std::set<PanelCoord> everyPanel;
    PaintWatch watch;
    WiringCanvasView view;

    explicit Canvas(int64_t side) : wall(routedScreen(side)), everyPanel(allDisplayCells({&wall}))
    {
        view.viewport()->installEventFilter(&watch);
        show(WiringMode::signal);
        view.show();
        // The scroll bars take their room first; twice, as their showing depends on the size.
        for (int i = 0; i < 2; ++i) {
            view.resize(view.size() + kViewport - view.viewport()->size());
            QCoreApplication::processEvents();
        }
    }

    void show(WiringMode mode)
    {
        view.setContent({wall}, 0, mode, true, PowerStandard::usa);
        // Centred on the first wired panel: the processors may run out before the last.
        const PanelCoord first = mode == WiringMode::signal
                                     ? wall.signalWiring->assignments.front().panelChain.front()
                                     : wall.powerWiring->distros.front().socapexOutputs.front().circuits.front().panelChain.front();
        const QPointF at = *view.geometry().chainPoint(first, view.panelW());
        view.horizontalScrollBar()->setValue(int(at.x()) - kViewport.width() / 2);
        view.verticalScrollBar()->setValue(int(at.y()) - kViewport.height() / 2);
        QCoreApplication::processEvents();
    }

    void select(bool all) { view.setHighlights(std::nullopt, std::nullopt, all ? &everyPanel : nullptr); }

    // The cells the viewport shows, and the chain segments with an end among them.
    std::pair<int64_t, int64_t> shownCellsAndLines(WiringMode mode) const
    {
        const QRectF shown = QRectF(-view.canvasOrigin(), QSizeF(kViewport));
        std::set<PanelCoord> cells;
        view.geometry().forEachCellIn(shown, view.panelW(), [&](const WiringCell &cell) {
            cells.insert(PanelCoord{cell.col, cell.row, wall.id});
        });
        int64_t lines = 0;
        const auto countChain = [&](const std::vector<PanelCoord> &chain) {
            for (size_t i = 1; i < chain.size(); ++i)
                lines += cells.count(chain[i - 1]) || cells.count(chain[i]) ? 1 : 0;
        };
        if (mode == WiringMode::signal) {
            for (const SignalPortAssignment &a : wall.signalWiring->assignments)
                countChain(a.panelChain);
        } else {
            for (const auto &distro : wall.powerWiring->distros)
                for (const auto &output : distro.socapexOutputs)
                    for (const auto &circuit : output.circuits)
                        countChain(circuit.panelChain);
        }
        return {int64_t(cells.size()), lines};
    }

    bool ready() const { return view.viewport()->size() == kViewport && view.panelW() == kWiringMinPanelW; }

    // A whole-viewport repaint, checked to have painted all of it, and the baseline's repaint
    // of the same cells and lines in turn with it.
    std::pair<double, double> repaintMs(bool &painted, BaselineWidget &baseline, WiringMode mode)
    {
        std::tie(baseline.cells, baseline.lines) = shownCellsAndLines(mode);
        baseline.cell = view.panelW();
        const int before = watch.paints;
        const auto timedMs = [](QWidget *widget) {
            const auto start = std::chrono::steady_clock::now();
            widget->repaint();
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        std::vector<double> canvasTimes, baselineTimes;
        for (int i = 0; i < 3 + kRuns; ++i) {
            const double canvasMs = timedMs(view.viewport());
            const double baselineMs = timedMs(&baseline);
            if (i >= 3) {
                canvasTimes.push_back(canvasMs);
                baselineTimes.push_back(baselineMs);
            }
        }
        painted = watch.paints > before && watch.lastArea == int64_t(kViewport.width()) * kViewport.height();
        return {median(canvasTimes), median(baselineTimes)};
    }
};

struct Variant
{
    const char *name;
    WiringMode mode;
    bool selectAll;
};
constexpr std::array<Variant, 4> kVariants{{
    {"signal", WiringMode::signal, false},
    {"signal_selected", WiringMode::signal, true},
    {"power", WiringMode::power, false},
    {"power_selected", WiringMode::power, true},
}};

struct RepaintTimes
{
    std::array<double, kVariants.size()> canvas{};
    std::array<double, kVariants.size()> baseline{};
};

RepaintTimes repaintTimes(Canvas &canvas, BaselineWidget &baseline, bool &ok)
{
    RepaintTimes times;
    for (size_t i = 0; i < kVariants.size(); ++i) {
        canvas.show(kVariants[i].mode);
        canvas.select(kVariants[i].selectAll);
        bool painted = false;
        std::tie(times.canvas[i], times.baseline[i]) = canvas.repaintMs(painted, baseline, kVariants[i].mode);
        ok = ok && painted;
    }
    canvas.select(false);
    return times;
}

// One move of the tip of an 800 × 500 drag over the middle of the viewport, a few points at a
// time as a mouse moves, through the repaint it queues.
double dragMs(Canvas &canvas, bool &confined)
{
    canvas.show(WiringMode::signal);
    const QPointF topLeft = -canvas.view.canvasOrigin();
    const QPointF anchor = topLeft + QPointF(400, 250);
    const std::array<QPointF, 2> tips{topLeft + QPointF(1200, 750), topLeft + QPointF(1206, 754)};
    canvas.view.setDragPoints(anchor, tips[1]);
    QCoreApplication::processEvents();
    size_t next = 0;
    int missed = 0;
    int64_t largest = 0;
    const double ms = medianMs([&] {
        const int before = canvas.watch.paints;
        canvas.view.setDragPoints(anchor, tips[next]);
        next = 1 - next;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        if (canvas.watch.paints == before)
            ++missed;
        largest = std::max(largest, canvas.watch.lastArea);
    });
    canvas.view.setDragPoints(std::nullopt, std::nullopt);
    QCoreApplication::processEvents();
    // Both rectangles, grown by the stroke, and nothing of the rest of the viewport.
    const auto grownArea = [](double w, double h) { return int64_t((w + 5) * (h + 5)); };
    confined = missed == 0 && largest > 0 && largest <= 2 * grownArea(806, 504);
    return ms;
}

void BM_WiringCanvas(benchmark::State &state)
{
    double repaint = 0, drag = 0, ratio = 0, baselineRatio = 0, baselineMs = 0;
    for (auto _ : state) {
        bool ok = true;
        BaselineWidget baseline;
        baseline.setAttribute(Qt::WA_OpaquePaintEvent);
        baseline.resize(kViewport);
        baseline.show();
        Canvas small(300);
        ok = ok && small.ready() && baseline.size() == kViewport;
        const RepaintTimes smallRuns = repaintTimes(small, baseline, ok);
        const auto &smallTimes = smallRuns.canvas;
        bool confined = false;
        drag = dragMs(small, confined);

        Canvas large(1000);
        ok = ok && large.ready();
        const auto largeTimes = repaintTimes(large, baseline, ok).canvas;

        if (!ok || !confined) {
            state.SkipWithError(!confined ? "the drag repainted more than its rectangles or nothing"
                                          : "the viewport was not 1600 × 1000 at the smallest cells, or not repainted");
            return;
        }
        const size_t worst = size_t(std::max_element(smallTimes.begin(), smallTimes.end()) - smallTimes.begin());
        repaint = smallTimes[worst];
        baselineMs = smallRuns.baseline[worst];
        baselineRatio = repaint / baselineMs;
        for (size_t i = 0; i < kVariants.size(); ++i) {
            std::printf("BENCH wiring_repaint_%s_ms %.2f ms (1000 x 1000: %.2f ms; plain Qt: %.2f ms)\n",
                        kVariants[i].name, smallTimes[i], largeTimes[i], smallRuns.baseline[i]);
            ratio = std::max(ratio, largeTimes[i] / smallTimes[i]);
        }
    }
    std::printf("BENCH wiring_repaint_ms %.2f ms\n", repaint);
    std::printf("BENCH wiring_repaint_baseline_ms %.2f ms\n", baselineMs);
    std::printf("BENCH wiring_repaint_ratio %.2f\n", baselineRatio);
    std::printf("BENCH wiring_drag_ms %.2f ms\n", drag);
    std::printf("BENCH wiring_1000_to_300_ratio %.2f\n", ratio);
    state.counters["repaint_ms"] = repaint;
    state.counters["drag_ms"] = drag;
    state.counters["ratio"] = ratio;
}
BENCHMARK(BM_WiringCanvas)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
