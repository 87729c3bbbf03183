// How long the processor units of large one-picture and mirrored groups and of split screens take:
// the units every page counts on a freshly opened project (the plan), Route All, and one width
// edit with its re-route and count. The plan of a one-picture group once tried every band height
// with every member, and a split screen's parts were planned again at every step of the route:
// seconds a step where one plan takes milliseconds. Tall columns of low panels once took seconds
// a plan (the stacked bands compared every band of a row with every other), an edit planned the
// screen four times, and the weight and the gear list planned every member of a group again.
// Last, the 200-member picture in the program's window: what a user's step costs there, the
// views' refresh included.

#include "BenchSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "app/SidebarView.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/SizeField.h"
#include "editor/groups/CombinedScreenBlock.h"
#include "editor/groups/CombinedScreensSection.h"
#include "editor/groups/MemberControls.h"
#include "grid/ui/ExportProgressDialog.h"
#include "model/CustomProduct.h"
#include "model/PanelSpecs.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"
#include "wiring/ui/WiringView.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vm::bench {

namespace {

// VELMARIND_BENCH_ONLY, when set, names the figures to run (a part of their names).
bool wanted(const char *name)
{
    const char *only = std::getenv("VELMARIND_BENCH_ONLY");
    return only == nullptr || *only == 0 || std::strstr(name, only) != nullptr;
}

// Members of one group standing side by side from the origin (stacked there when `stacked`).
std::vector<ScreenWall> groupOf(int count, const ScreenWall &member, bool mirror, bool stacked)
{
    std::vector<ScreenWall> walls;
    const QUuid group = QUuid::createUuid();
    int64_t x = 0;
    for (int i = 0; i < count; ++i) {
        ScreenWall wall = member;
        wall.id = QUuid::createUuid();
        wall.name = QStringLiteral("M%1").arg(i);
        wall.processorGroupID = group;
        wall.groupMirrorMode = mirror;
        wall.groupUnifiedMode = !mirror;
        wall.groupPanelCol = stacked ? 0 : x;
        x += pixelWidth(wall);
        walls.push_back(wall);
    }
    return walls;
}

// Custom panels of 64 × 1 px, 4 × 600 a member, one picture on Megapixel VR Helios at 2.5 GbE
// with tile-switch redundancy, "Simplest", row by row: 800 columns of 600 one-pixel rows, a band
// height for every row.
std::vector<ScreenWall> customPicture(int members)
{
    ScreenWall member;
    member.product = ProductType::custom;
    CustomProduct spec;
    spec.name = QStringLiteral("C64x1");
    spec.pixelsWide = 64;
    spec.pixelsTall = 1;
    member.customSpec = spec;
    member.widthPanels = 4;
    member.heightRows = 600;
    member.processorType = ProcessorType::megapixelHelios;
    member.heliosSwitchMode = HeliosSwitchMode::twoPointFiveGbE;
    member.heliosRedundancyMode = HeliosRedundancyMode::seamlessSwitch;
    member.redundancy = true;
    member.portFormula = PortFormula::simplest;
    member.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    return groupOf(members, member, false, false);
}

// ROE Black Pearl 2 V2 members of 4 × 8 side by side, one picture on MCTRL660 Pro with
// redundancy, row by row: rows of units lower than the raster hold more of the picture.
std::vector<ScreenWall> blackPearlPicture(int members)
{
    ScreenWall member;
    member.product = ProductType::roeBlackPearl2V2;
    member.widthPanels = 4;
    member.heightRows = 8;
    member.processorType = ProcessorType::novaMCTRL660Pro;
    member.redundancy = true;
    member.portFormula = PortFormula::simplest;
    member.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    return groupOf(members, member, false, false);
}

// Lightking RD(O)4 members of 4 × 60 mirrored on Colorlight X4, stacked where mirroring puts
// them: 800 columns over one another; or one picture, side by side.
std::vector<ScreenWall> rdo4(int members, bool mirrored)
{
    ScreenWall member;
    member.product = ProductType::lightkingRDO4;
    member.widthPanels = 4;
    member.heightRows = 60;
    member.processorType = ProcessorType::colorlightX4;
    return groupOf(members, member, mirrored, mirrored);
}

// ROE Graphite, Black Pearl 2 V2 and Lightking RD(O)4 members of 4 × 60 in turn, side by side as
// one picture on Colorlight X4 with redundancy, row by row.
std::vector<ScreenWall> mixedPicture(int members)
{
    ScreenWall member;
    member.widthPanels = 4;
    member.heightRows = 60;
    member.processorType = ProcessorType::colorlightX4;
    member.redundancy = true;
    member.portFormula = PortFormula::simplest;
    member.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    std::vector<ScreenWall> walls = groupOf(members, member, false, false);
    const ProductType products[] = {ProductType::graphite, ProductType::roeBlackPearl2V2, ProductType::lightkingRDO4};
    int64_t x = 0;
    for (size_t i = 0; i < walls.size(); ++i) {
        walls[i].product = products[i % 3];
        walls[i].groupPanelCol = x;
        x += pixelWidth(walls[i]);
    }
    return walls;
}

// A ROE Graphite screen with a corner tile, cut at its middle column, its second part placed
// under the first, routed row by row; or whole.
std::vector<ScreenWall> graphite(int64_t columns, int64_t rows, bool split)
{
    ScreenWall wall;
    wall.id = QUuid::createUuid();
    wall.name = QStringLiteral("Main");
    wall.product = ProductType::graphite;
    wall.widthPanels = columns;
    wall.heightRows = rows;
    wall.cornerTiles = {CornerPosition::tl};
    wall.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    if (split) {
        wall.canvasSplitCol = columns / 2;
        wall.canvasSplitOffsetX = 0;
        wall.canvasSplitOffsetY = pixelHeight(wall);
    }
    return {wall};
}

// Custom panels of 4,096 × 16 px on Colorlight X4 with signal redundancy, row by row: tall
// columns of low panels, `rows` panels down and 4 across, a lone screen or `members` of them as
// one picture side by side.
std::vector<ScreenWall> lowPanels(int members, int64_t rows)
{
    ScreenWall member;
    member.product = ProductType::custom;
    CustomProduct spec;
    spec.name = QStringLiteral("C4096x16");
    spec.pixelsWide = 4096;
    spec.pixelsTall = 16;
    spec.panelWidthMM = 500;
    spec.panelHeightMM = 500;
    spec.wattsPerPanel = 50;
    spec.weightLbs = 10;
    member.customSpec = spec;
    member.widthPanels = 4;
    member.heightRows = rows;
    member.processorType = ProcessorType::colorlightX4;
    member.redundancy = true;
    member.portFormula = PortFormula::simplest;
    member.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    if (members == 1) {
        member.id = QUuid::createUuid();
        member.name = QStringLiteral("Lone");
        return {member};
    }
    return groupOf(members, member, false, false);
}

// A project as opened: its screens in place with the router set, nothing worked out yet.
void putInPlace(ProjectStore &store, const std::vector<ScreenWall> &walls)
{
    store.newProject();
    store.setWalls(walls);
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
}

// The sidebar's weight and the gear list read on a freshly opened project, the weight again
// after Route All: what every member's cables are weighed from.
void printWeightAndGearList(const char *name, const std::vector<ScreenWall> &walls, int runs)
{
    if (!wanted(name))
        return;
    std::vector<double> weights;
    std::vector<double> gearLists;
    std::vector<double> routedWeights;
    double lbs = 0;
    for (int i = 0; i < runs; ++i) {
        // As opened: the screens in place without a route, nothing worked out yet.
        ProjectStore store;
        putInPlace(store, walls);
        QElapsedTimer clock;
        clock.start();
        lbs = store.totalWeightLbs();
        weights.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        benchmark::DoNotOptimize(store.computedGearItems());
        gearLists.push_back(double(clock.nsecsElapsed()) / 1e6);
        routeAllScreens(store, WiringRoutingMode::tlRowMajor);
        clock.restart();
        benchmark::DoNotOptimize(store.totalWeightLbs());
        routedWeights.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("BENCH %s_weight_ms %.1f ms (%.2f lbs)\n", name, median(weights), lbs);
    std::printf("BENCH %s_gear_list_ms %.1f ms\n", name, median(gearLists));
    std::printf("BENCH %s_weight_after_route_all_ms %.1f ms\n", name, median(routedWeights));
    std::fflush(stdout);
}

// A lone screen of `columns` × `rows` panels in `sections` row sections, routed row by row.
ScreenWall rowRouted(const QString &name, ProductType product, ProcessorType processor, int columns, int rows,
                     int sections)
{
    ScreenWall wall;
    wall.id = QUuid::createUuid();
    wall.name = name;
    wall.product = product;
    wall.processorType = processor;
    wall.widthPanels = columns;
    wall.heightRows = rows;
    wall.canvasSplitRows = sections;
    wall.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    return wall;
}

// Lone screens under a manual window larger than the raster. The units drive panels, never the
// window's margins: an RD(O)4 80 × 14 on X20 under a 24,521 × 8,193 window, and Diamond 3.9
// row sections on X4 under a 20,000 × 9,000 window (144 × 4 in 9 sections, 256 × 2 in 16),
// whose count once searched the window's margins for seconds on every commit of its fields.
std::vector<ScreenWall> windowed(ProductType product, ProcessorType processor, int columns, int rows, int sections,
                                 int width, int height, int offsetX, int offsetY)
{
    ScreenWall wall = rowRouted(QStringLiteral("W"), product, processor, columns, rows, sections);
    wall.redundancy = true;
    wall.portFormula = PortFormula::simplest;
    wall.manualCanvasWidth = width;
    wall.manualCanvasHeight = height;
    wall.manualCanvasOffsetX = offsetX;
    wall.manualCanvasOffsetY = offsetY;
    return {wall};
}

// A lone screen in row sections stacked down the canvas, each row of units as tall as one unit
// holds, the tail of one section sharing a unit with the head of the next.
std::vector<ScreenWall> sectioned(ProductType product, ProcessorType processor, int columns, int rows, int sections)
{
    ScreenWall wall = rowRouted(QStringLiteral("S"), product, processor, columns, rows, sections);
    wall.portFormula = PortFormula::mostEfficient;
    return {wall};
}

struct Timings
{
    double unitsMs = 0;
    double routeMs = 0;
    double editMs = 0;
    int64_t units = 0;
};

// One run on a fresh project: the units counted, Route All, then one width edit of the last
// screen with the count after it.
Timings timeOnce(const std::vector<ScreenWall> &walls, WiringRoutingMode direction)
{
    Timings t;
    ProjectStore store;
    store.newProject();
    store.setWalls(walls);
    QElapsedTimer clock;
    clock.start();
    t.units = store.pooledProcessorCount();
    t.unitsMs = double(clock.nsecsElapsed()) / 1e6;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    clock.restart();
    routeAllScreens(store, direction);
    benchmark::DoNotOptimize(store.pooledProcessorCount());
    t.routeMs = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    store.updateWall(walls.back().id, [](ScreenWall &w) { ++w.widthPanels; });
    benchmark::DoNotOptimize(store.pooledProcessorCount());
    t.editMs = double(clock.nsecsElapsed()) / 1e6;
    return t;
}

// The medians of `runs` runs, printed as BENCH <name>_units_ms, _route_all_ms and _edit_ms.
void printShow(const char *name, const std::vector<ScreenWall> &walls, WiringRoutingMode direction, int runs)
{
    if (!wanted(name))
        return;
    std::vector<double> units;
    std::vector<double> routes;
    std::vector<double> edits;
    int64_t count = 0;
    for (int i = 0; i < runs; ++i) {
        const Timings t = timeOnce(walls, direction);
        units.push_back(t.unitsMs);
        routes.push_back(t.routeMs);
        edits.push_back(t.editMs);
        count = t.units;
    }
    std::printf("BENCH %s_units_ms %.1f ms (%lld units)\n", name, median(units), static_cast<long long>(count));
    std::printf("BENCH %s_route_all_ms %.1f ms\n", name, median(routes));
    std::printf("BENCH %s_edit_ms %.1f ms\n", name, median(edits));
    std::fflush(stdout);
}

// A ROE Graphite screen with tiles at `corners`, alone on `processor`, routed row by row: under
// the bound of the tiled band search, whose bands were cut a unit at a time.
std::vector<ScreenWall> tiledGraphite(int64_t columns, int64_t rows, ProcessorType processor,
                                      std::set<CornerPosition> corners, bool redundancy)
{
    ScreenWall wall;
    wall.id = QUuid::createUuid();
    wall.name = QStringLiteral("Tiled");
    wall.product = ProductType::graphite;
    wall.processorType = processor;
    wall.widthPanels = columns;
    wall.heightRows = rows;
    wall.cornerTiles = std::move(corners);
    wall.redundancy = redundancy;
    wall.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    return {wall};
}

// The units counted first on a freshly opened project, then after a width edit and a height
// edit through the store's edit path: each the whole wait of the window's thread, printed as
// BENCH <name>_first_count_ms, _width_edit_ms and _height_edit_ms (medians of `runs`).
void printCountAndEdits(const char *name, const std::vector<ScreenWall> &walls, int runs)
{
    if (!wanted(name))
        return;
    std::vector<double> firsts;
    std::vector<double> widths;
    std::vector<double> heights;
    int64_t units = 0;
    int64_t widened = 0;
    for (int i = 0; i < runs; ++i) {
        ProjectStore store;
        putInPlace(store, walls);
        const QUuid id = walls.back().id;
        QElapsedTimer clock;
        clock.start();
        units = store.pooledProcessorCount();
        firsts.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        store.updateWall(id, [](ScreenWall &w) { ++w.widthPanels; });
        widened = store.pooledProcessorCount();
        widths.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        store.updateWall(id, [](ScreenWall &w) { ++w.heightRows; });
        benchmark::DoNotOptimize(store.pooledProcessorCount());
        heights.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("BENCH %s_first_count_ms %.1f ms (%lld units)\n", name, median(firsts), static_cast<long long>(units));
    std::printf("BENCH %s_width_edit_ms %.1f ms (%lld units)\n", name, median(widths), static_cast<long long>(widened));
    std::printf("BENCH %s_height_edit_ms %.1f ms\n", name, median(heights));
    std::fflush(stdout);
}

// The first gear list of a freshly opened project: nothing worked out yet.
void printFirstGearList(const char *name, const std::vector<ScreenWall> &walls, int runs)
{
    if (!wanted(name))
        return;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        ProjectStore store;
        putInPlace(store, walls);
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(store.computedGearItems());
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("BENCH %s_first_gear_list_ms %.1f ms\n", name, median(times));
    std::fflush(stdout);
}

bool busyDialogShown()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return std::any_of(widgets.begin(), widgets.end(), [](const QWidget *widget) {
        return widget->objectName() == kBusyDialogName && widget->isVisible();
    });
}

// Opening the project of `walls`, saved to a file, in the program's window from File > Open
// Recent: the whole open until the window is idle, and the longest the window's thread went
// without a turn of its event loop while no busy dialog was up (a timer ticking every 5 ms
// measures the turns; the last stretch runs to the end of the open). When `routed`, the project
// is saved after Route All: the file's routes are checked against the plan as it opens.
void printOpenInWindow(const char *name, const std::vector<ScreenWall> &walls, int runs, bool routed = false)
{
    if (!wanted(name))
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Opened.ledproject"));
    {
        ProjectStore writer;
        writer.newProject();
        writer.setWalls(walls);
        writer.stopAutoSave();
        if (routed) {
            writer.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
            routeAllScreens(writer, WiringRoutingMode::tlRowMajor);
        }
        if (!writer.saveProject(path)) {
            std::printf("BENCH %s_open_ms failed\n", name);
            return;
        }
    }
    std::vector<double> totals;
    std::vector<double> held;
    int dialogs = 0;
    for (int i = 0; i < runs; ++i) {
        AppController controller;
        showProgramWindow(controller, {});
        controller.store().newProject(); // nothing unsaved to ask about
        settle();
        QElapsedTimer clock;
        QElapsedTimer sinceTurn;
        double longest = 0;
        bool dialogWasUp = false;
        bool dialogSeen = false;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (!dialogWasUp)
                longest = std::max(longest, double(sinceTurn.nsecsElapsed()) / 1e6);
            dialogWasUp = busyDialogShown();
            dialogSeen = dialogSeen || dialogWasUp;
            sinceTurn.restart();
        });
        tick.start(5);
        clock.start();
        sinceTurn.start();
        controller.openFileAction(path);
        settle();
        if (!dialogWasUp)
            longest = std::max(longest, double(sinceTurn.nsecsElapsed()) / 1e6);
        tick.stop();
        totals.push_back(double(clock.nsecsElapsed()) / 1e6);
        held.push_back(longest);
        dialogs += dialogSeen ? 1 : 0;
        controller.store().newProject();
        settle();
    }
    std::printf("BENCH %s_open_ms %.1f ms (busy dialog in %d of %d)\n", name, median(totals), dialogs, runs);
    std::printf("BENCH %s_open_held_without_dialog_ms %.1f ms\n", name, median(held));
    std::fflush(stdout);
}

// The steps of a user in the program's window on a one-picture group beside one lone screen, the
// last member shown in the editor: a width typed into the member's field, a key typed into its
// name, Route All on the Wiring tab and the undo of Delete Group. Each is timed from the input
// until the event loop is idle again, the views' refresh and repaint included; the window's
// thread's processor time is printed beside it.
void printWindowSteps(const char *name, std::vector<ScreenWall> walls, int runs)
{
    if (!wanted(name))
        return;
    ScreenWall lone;
    lone.id = QUuid::createUuid();
    lone.name = QStringLiteral("Lone");
    walls.push_back(lone);
    const QUuid member = walls[walls.size() - 2].id;
    const QUuid group = *walls.front().processorGroupID;

    AppController controller;
    showProgramWindow(controller, walls);
    ProjectStore &store = controller.store();
    MainWindowView &view = controller.mainWindow()->view();
    settle();

    struct Step
    {
        std::vector<double> wall;
        std::vector<double> cpu;
    };
    const auto timeStep = [](Step &step, const std::function<void()> &action) {
        QElapsedTimer clock;
        const double cpu = threadCpuMs();
        clock.start();
        action();
        settle();
        step.wall.push_back(double(clock.nsecsElapsed()) / 1e6);
        step.cpu.push_back(threadCpuMs() - cpu);
    };
    const auto print = [&](const char *figure, const Step &step) {
        std::printf("BENCH %s_%s_ms %.1f ms (window's thread %.1f ms of processor time)\n", name, figure,
                    median(step.wall), median(step.cpu));
    };
    // The member's block in the group's section of the editor.
    const auto block = [&]() -> CombinedScreenBlock * {
        view.selection().set(NavSelection::wall(member));
        settle();
        auto *editor = qobject_cast<ScreenEditorView *>(view.detailContent());
        if (!editor || !editor->groupSection())
            return nullptr;
        const auto &rows = editor->groupSection()->rows();
        const auto row = rows.find(member);
        return row == rows.end() ? nullptr : row->second.block;
    };
    if (!block()) {
        std::printf("BENCH %s no member block\n", name);
        return;
    }
    Step width, keystroke, routeAll, undo;
    // Route All first: the edits after it re-route the stored route as the program does.
    view.clickTab(1);
    settle();
    auto *wiring = controller.mainWindow()->findChild<WiringView *>();
    if (!wiring) {
        std::printf("BENCH %s no wiring tab\n", name);
        return;
    }
    for (int i = 0; i < runs; ++i)
        timeStep(routeAll, [&] { wiring->routeAllButton()->click(); });
    view.clickTab(0);
    settle();
    // A new width each time, as typing does: a width the session planned before would be
    // found planned.
    const int64_t startWidth = store.findWall(member)->widthPanels;
    for (int i = 0; i < runs; ++i) {
        SizeField *field = block()->sizeFields()->width()->field();
        field->setFocus();
        field->selectAll();
        const int64_t typed = (startWidth + 1 + i) % 10;
        timeStep(width, [&] { typeKey(field, Qt::Key(Qt::Key_0 + typed), QString::number(typed)); });
    }
    for (int i = 0; i < runs; ++i) {
        QLineEdit *field = block()->nameField();
        field->setFocus();
        field->end(false);
        timeStep(keystroke, [&] { typeKey(field, Qt::Key_A, QStringLiteral("a")); });
    }
    SidebarView *sidebar = view.sidebar();
    for (int i = 0; i < runs; ++i) {
        // The group is the sidebar's first row, the lone screen the second.
        const ScreenWall &first = store.walls().front();
        if (!first.processorGroupID || *first.processorGroupID != group) {
            std::printf("BENCH %s group not first\n", name);
            return;
        }
        sidebar->deleteRow(0);
        settle();
        timeStep(undo, [&] { controller.undoStack().undo(); });
        block();
    }
    print("route_all", routeAll);
    print("width_edit", width);
    print("name_keystroke", keystroke);
    print("undo_delete_group", undo);
    std::fflush(stdout);
}

} // namespace

void printGroupPlanFigures()
{
    ensureApplication();
    printShow("one_picture_40_members", blackPearlPicture(40), WiringRoutingMode::tlRowMajor, 5);
    printShow("one_picture_200_members", customPicture(200), WiringRoutingMode::tlRowMajor, 3);
    printShow("mirrored_200_rdo4", rdo4(200, true), WiringRoutingMode::brColMajor, 3);
    printShow("one_picture_200_rdo4", rdo4(200, false), WiringRoutingMode::brColMajor, 3);
    printFirstGearList("one_picture_200_rdo4", rdo4(200, false), 3);
    // The 100-member repro's pattern of three products in turn, and twice as many members.
    printShow("one_picture_100_mixed", mixedPicture(100), WiringRoutingMode::tlRowMajor, 3);
    printShow("one_picture_200_mixed", mixedPicture(200), WiringRoutingMode::tlRowMajor, 3);
    // The same 200 members in the program's window: what the user waits for a step.
    printWindowSteps("one_picture_200_mixed_window", mixedPicture(200), 5);
    printShow("split_100x50", graphite(100, 50, true), WiringRoutingMode::tlRowMajor, 5);
    printShow("whole_500x500", graphite(500, 500, false), WiringRoutingMode::tlRowMajor, 1);
    printShow("split_500x500", graphite(500, 500, true), WiringRoutingMode::tlRowMajor, 1);
    printShow("split_1000x1000", graphite(1000, 1000, true), WiringRoutingMode::tlRowMajor, 1);
    // Tiled screens whose bands of columns are searched (fewer than 256 units packed whole).
    printCountAndEdits("tiled_graphite_80x80_x16",
                       tiledGraphite(80, 80, ProcessorType::colorlightX16, {CornerPosition::tl, CornerPosition::br}, true), 5);
    printCountAndEdits("tiled_graphite_140x140_x16",
                       tiledGraphite(140, 140, ProcessorType::colorlightX16, {CornerPosition::tl, CornerPosition::br}, false), 3);
    printCountAndEdits("tiled_graphite_100x100_vx1000",
                       tiledGraphite(100, 100, ProcessorType::novaVX1000, {CornerPosition::tl}, false), 3);
    printShow("window_rdo4_80x14_x20_24521x8193",
              windowed(ProductType::lightkingRDO4L, ProcessorType::colorlightX20, 80, 14, 1, 24521, 8193, 0, -2640),
              WiringRoutingMode::tlRowMajor, 5);
    printShow("window_sections_dm39_144x4_x4_9",
              windowed(ProductType::roeDiamond39, ProcessorType::colorlightX4, 144, 4, 9, 20000, 9000, 32, 16),
              WiringRoutingMode::tlRowMajor, 5);
    printShow("window_sections_dm39_256x2_x4_16",
              windowed(ProductType::roeDiamond39, ProcessorType::colorlightX4, 256, 2, 16, 20000, 9000, 32, 16),
              WiringRoutingMode::tlRowMajor, 5);
    printShow("sections_dm26_17x11_x4_4", sectioned(ProductType::roeDiamond26, ProcessorType::colorlightX4, 17, 11, 4),
              WiringRoutingMode::tlRowMajor, 5);
    printShow("sections_dm26_400x40_x4_8", sectioned(ProductType::roeDiamond26, ProcessorType::colorlightX4, 400, 40, 8),
              WiringRoutingMode::tlRowMajor, 3);
    // Tall columns of low panels: a lone screen of 4 × 1,000 and of 4 × 100, and one-picture
    // groups of such members.
    printShow("low_panels_lone_4x100", lowPanels(1, 100), WiringRoutingMode::tlRowMajor, 5);
    printShow("low_panels_lone_4x1000", lowPanels(1, 1000), WiringRoutingMode::tlRowMajor, 3);
    printWeightAndGearList("low_panels_picture_3x4x100", lowPanels(3, 100), 5);
    printWeightAndGearList("low_panels_picture_10x4x1000", lowPanels(10, 1000), 3);
    printWeightAndGearList("low_panels_picture_50x4x1000", lowPanels(50, 1000), 1);
    printOpenInWindow("low_panels_picture_10x4x1000", lowPanels(10, 1000), 3);
    printOpenInWindow("low_panels_picture_50x4x1000", lowPanels(50, 1000), 3);
    // The same shows saved after Route All.
    printOpenInWindow("low_panels_picture_10x4x1000_routed", lowPanels(10, 1000), 3, true);
    printOpenInWindow("low_panels_picture_50x4x1000_routed", lowPanels(50, 1000), 3, true);
}

} // namespace vm::bench
