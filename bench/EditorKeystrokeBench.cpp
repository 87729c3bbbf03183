// What a user waits for in the program's window on the largest shapes the editor makes: a width
// key typed into the editor's field of a lone screen in 40 row sections (the store's write, the
// re-route, and what the form and the statistics read), until the event loop is idle again, and
// until the processor badge's reasons, worked out off the window's thread, are shown; and groups
// of members standing on one place, whose overlaps were once read pair by pair: the group's
// canvas of 100 painted, and the summary PDF of 200.

#include "BenchSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/DimensionsSection.h"
#include "editor/form/SignalProcessorSection.h"
#include "editor/form/SizeField.h"
#include "grid/CombinedGroupGrid.h"
#include "model/ProcessorGroup.h"
#include "store/ProjectStore.h"
#include "summary/SummaryPDF.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <vector>

namespace vm::bench {

namespace {

// VELMARIND_BENCH_ONLY, when set, names the figures to run (a part of their names).
bool wanted(const char *name)
{
    const char *only = std::getenv("VELMARIND_BENCH_ONLY");
    return only == nullptr || *only == 0 || std::strstr(name, only) != nullptr;
}

// A lone 400 × 40 screen in 40 row sections, routed from the bottom right row by row, as the
// crews' files that took seconds a key have it.
ScreenWall sectionedScreen(ProductType product, ProcessorType processor)
{
    ScreenWall wall;
    wall.id = QUuid::createUuid();
    wall.name = QStringLiteral("WS");
    wall.product = product;
    wall.processorType = processor;
    wall.widthPanels = 400;
    wall.heightRows = 40;
    wall.canvasSplitRows = 40;
    wall.portFormula = PortFormula::simplest;
    wall.wiringRoutingMode = WiringRoutingMode::brRowMajor;
    return wall;
}

// Width keys typed into the editor's field: the last digit replaced each time, so that every
// key makes a width not planned before. Timed from the key until the loop is idle, the window's
// thread's processor time beside it; the badge's help read at the end of each, as a hover does.
void printWidthKeys(const char *name, const ScreenWall &screen, int keys)
{
    if (!wanted(name))
        return;
    AppController controller;
    showProgramWindow(controller, {screen});
    MainWindowView &view = controller.mainWindow()->view();
    view.selection().set(NavSelection::wall(screen.id));
    settle();
    auto *editor = qobject_cast<ScreenEditorView *>(view.detailContent());
    if (!editor || !editor->dimensionsSection()) {
        std::printf("BENCH %s no editor\n", name);
        return;
    }
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> reasons;
    QString badge;
    for (int i = 0; i < keys; ++i) {
        SizeField *field = editor->dimensionsSection()->widthField();
        field->setFocus();
        field->setCursorPosition(int(field->text().size()) - 1);
        field->cursorForward(true, 1);
        const int digit = 1 + i % 9;
        QElapsedTimer clock;
        const double start = threadCpuMs();
        clock.start();
        typeKey(field, Qt::Key(Qt::Key_0 + digit), QString::number(digit));
        settle();
        wall.push_back(double(clock.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - start);
        // The badge's reasons, worked out aside on a large screen, land a little later.
        SignalProcessorSection *section = editor->signalProcessorSection();
        while (section->reasonsPending()) {
            QThread::msleep(1);
            settle();
        }
        reasons.push_back(double(clock.nsecsElapsed()) / 1e6);
        badge = section->splitBadge()->toolTip();
    }
    std::printf("BENCH %s_width_key_ms %.1f ms (window's thread %.1f ms of processor time, slowest %.1f ms)\n", name,
                median(wall), median(cpu), *std::max_element(wall.begin(), wall.end()));
    std::printf("BENCH %s_width_key_reasons_shown_ms %.1f ms (slowest %.1f ms; %lld characters of reasons)\n", name,
                median(reasons), *std::max_element(reasons.begin(), reasons.end()),
                static_cast<long long>(badge.size()));
    std::fflush(stdout);
}

// `count` members of BO2 6 × 4 on X4, all on one place of their group's canvas, or side by side.
std::vector<ScreenWall> membersOnOnePlace(int count, bool sideBySide)
{
    std::vector<ScreenWall> walls;
    const QUuid group = QUuid::createUuid();
    for (int i = 0; i < count; ++i) {
        ScreenWall wall;
        wall.id = QUuid::createUuid();
        wall.name = QStringLiteral("M%1").arg(i);
        wall.groupName = QStringLiteral("G");
        wall.product = ProductType::roeBO2;
        wall.processorType = ProcessorType::colorlightX4;
        wall.widthPanels = 6;
        wall.heightRows = 4;
        wall.processorGroupID = group;
        wall.wiringRoutingMode = WiringRoutingMode::brRowMajor;
        wall.groupPanelCol = sideBySide ? int64_t(i) * 6 * 176 : 0;
        walls.push_back(wall);
    }
    return walls;
}

// The group's canvas painted as its card on the editor's group section draws it (zones, labels
// and guides on), and the summary PDF of the project, each for members over one another and
// the same members side by side.
void printOverlapFigures(const char *name, int members, bool pdf)
{
    if (!wanted(name))
        return;
    for (const bool sideBySide : {false, true}) {
        const std::vector<ScreenWall> walls = membersOnOnePlace(members, sideBySide);
        const char *layout = sideBySide ? "side_by_side" : "one_place";
        std::vector<double> times;
        for (int round = 0; round < 3; ++round) {
            QElapsedTimer clock;
            clock.start();
            if (pdf) {
                ProjectStore store;
                store.setWalls(walls);
                summaryPDFMilliseconds(summaryPDFInput(store, true, QDateTime::currentDateTime()), name);
            } else {
                QImage image(1200, 800, QImage::Format_ARGB32_Premultiplied);
                QPainter painter(&image);
                CombinedGroupSpec spec;
                spec.walls = walls;
                spec.availableWidth = 1200;
                spec.fixedHeight = 800;
                spec.options.showProcessorZones = true;
                spec.options.showPanelLabels = true;
                spec.options.showGuideLines = true;
                spec.options.showTitles = true;
                paintCombinedGroupGrid(painter, spec);
            }
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        std::printf("BENCH %s_%s_ms %.1f ms\n", name, layout, median(times));
        std::fflush(stdout);
    }
}

} // namespace

void printEditorKeystrokeFigures()
{
    ensureApplication();
    printWidthKeys("editor_dm26_400x40_x4_40_sections", sectionedScreen(ProductType::roeDiamond26, ProcessorType::colorlightX4), 5);
    ScreenWall windowed = sectionedScreen(ProductType::roeBO2, ProcessorType::bromptonSX40);
    // A window over the middle of the stack, two sections' width and a few sections tall.
    windowed.manualCanvasWidth = 2080;
    windowed.manualCanvasHeight = 166400;
    windowed.manualCanvasOffsetY = 110933;
    printWidthKeys("editor_bo2_400x40_sx40_40_sections_window", windowed, 5);
    // Members over one another: the group's canvas of 100, and the summary PDF of 200.
    printOverlapFigures("overlap_100_members_canvas_paint", 100, false);
    printOverlapFigures("overlap_200_members_summary_pdf", 200, true);
}

} // namespace vm::bench
