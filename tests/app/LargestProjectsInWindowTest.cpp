// The largest projects a file may hold, saved and opened as the program does: each opens (or
// is refused with the open-failure alert), and then every tab (the wiring tab in both its modes)
// is shown and every screen selected in the running window within a time and a memory limit. A
// picture drawn at a size it is not shown at, a walk over every pixel of a canvas, or a widget for
// every circuit of a wiring shows here as a timeout or a peak.

#include "AppTestSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "app/widgets/SegmentedControl.h"
#include "editor/ScreenEditorView.h"
#include "gear/GearListView.h"
#include "model/ModelLimits.h"
#include "model/ProjectorSpec.h"
#include "store/ProjectStore.h"
#include "summary/ui/SummaryView.h"
#include "support/ProcessMemory.h"
#include "support/ScreenBuilder.h"
#include "wiring/ui/WiringView.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace vm::test {
namespace {


// Per file, from opening until every tab was shown and every screen selected: a few seconds on
// a quiet machine, and some 30 ms more for each selection of a screen (the editor is built
// afresh for it). The limit leaves a machine loaded at three times its cores room and still
// catches a walk over a canvas's pixels (tens of minutes) or a hang.
constexpr double kSecondsPerFile = kSanitized ? 600.0 : 300.0;
constexpr double kSecondsPerSelection = kSanitized ? 1.5 : 0.3;
// A selection that builds an editor, from the selection until the window is idle: the median
// over the file's screens. Some 80 ms for the lead of a group in a pool of 200 on the quiet build
// machine (a section styling a widget per group on each build took 140). The limit is for the
// quiet machine, and grows with the load: never below five times the median build of a small
// project's editor measured in the same run. It still catches a cost of a millisecond or more
// per group or member on each build.
constexpr double kEditorSelectionLimitMs = kSanitized ? 1500.0 : 250.0;
constexpr double kEditorToSmallEditorLimit = 5.0;
// Past three times its limit a case is taken for hung: it is named and the run ends.
constexpr double kHangFactor = 3.0;
// The rise of the process's peak resident memory while a file is opened and shown: the custom
// screen at its limits, a million panels with their planned power route and a strip label for
// each of its units, rose 590 to 650 MB.
constexpr int64_t kPeakRiseLimitKB = 720 * 1024;

// Ends the run, naming the case, when a case runs past its time: a hung window would
// otherwise hold the run until the test driver's own timeout, without saying where.
class HangWatch
{
public:
    HangWatch(std::string name, double seconds)
        : m_name(std::move(name)), m_after(std::chrono::milliseconds(int64_t(seconds * 1000))),
          m_thread([this] { watch(); })
    {
    }
    ~HangWatch()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        if (!m_wake.wait_for(lock, m_after, [this] { return m_done; })) {
            std::fprintf(stderr, "HANG: %s did not finish within %lld ms\n", m_name.c_str(),
                         static_cast<long long>(m_after.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    std::string m_name;
    std::chrono::milliseconds m_after;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

ScreenBuilder projector(ProjectorResolution resolution, int64_t blend, int64_t verticalBlend)
{
    ProjectorSpec spec;
    spec.resolution = resolution;
    spec.blendOverlapPx = blend;
    spec.blendOverlapVerticalPx = verticalBlend;
    return makeScreen(ProductType::projector, kMaxPanelsPerSide, kMaxPanelsPerSide)
        .named(QStringLiteral("Cyc"))
        .with([&](ScreenWall &w) { w.projectorSpec = spec; });
}

// Two members of a group side by side, the first carrying the manual canvas, and a lone
// custom screen beside them.
std::vector<ScreenWall> manualCanvasGroup(int64_t width, int64_t height)
{
    const QUuid group = QUuid::createUuid();
    return {makeScreen(8, 5).named(QStringLiteral("Main Left")).inGroup(group).with([&](ScreenWall &w) {
                w.manualCanvasWidth = width;
                w.manualCanvasHeight = height;
                w.canvasSplitCol = 4;
            }),
            makeScreen(8, 5).named(QStringLiteral("Main Right")).inGroup(group).with([](ScreenWall &w) {
                w.groupPanelCol = 8 * 192;
            }),
            makeScreen(7, 4).withCustomPanels(176, 176).named(QStringLiteral("Side"))};
}

std::vector<ScreenWall> oneGroup(int screens)
{
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls;
    for (int i = 0; i < screens; ++i)
        walls.push_back(makeScreen(4, 3).named(QStringLiteral("Member %1").arg(i + 1)).inGroup(group).with(
            [&](ScreenWall &w) { w.groupPanelCol = int64_t(i) * 4 * 192; }));
    return walls;
}

std::vector<ScreenWall> groupsInOnePool(int groups)
{
    const QUuid pool = QUuid::createUuid();
    std::vector<ScreenWall> walls;
    for (int g = 0; g < groups; ++g) {
        const QUuid group = QUuid::createUuid();
        for (int m = 0; m < 2; ++m)
            walls.push_back(makeScreen(4, 3)
                                .named(QStringLiteral("Group %1 Screen %2").arg(g + 1).arg(m + 1))
                                .inGroup(group)
                                .inPool(pool)
                                .with([&](ScreenWall &w) { w.groupPanelCol = int64_t(m) * 4 * 192; }));
    }
    return walls;
}

std::vector<ScreenWall> loneScreens(int count, int64_t side)
{
    std::vector<ScreenWall> walls;
    for (int i = 0; i < count; ++i)
        walls.push_back(makeScreen(side, side).named(QStringLiteral("Screen %1").arg(i + 1)));
    return walls;
}

struct LargeProject
{
    const char *name;
    std::function<std::vector<ScreenWall>()> walls;
    bool opens = true;
};

const std::vector<LargeProject> &largeProjects()
{
    static const std::vector<LargeProject> projects{
        // The projector of the most pixels the editor accepts, its images abutting; and with
        // blends all but their own size, so that every image lies a pixel from the next.
        {"projector 1000 x 1000 DCI 4K, no blend", [] { return std::vector<ScreenWall>{projector(ProjectorResolution::dci4K, 0, 0)}; }},
        {"projector 1000 x 1000 WUXGA, widest blends",
         [] { return std::vector<ScreenWall>{projector(ProjectorResolution::wuxga, 1919, 1199)}; }},
        {"Graphite 300 x 300", [] { return loneScreens(1, 300); }},
        {"Graphite 1000 x 1000", [] { return loneScreens(1, kMaxPanelsPerSide); }},
        // Panels of 5000 W, each above any circuit's limit: every circuit of its power wiring
        // is above it.
        {"custom 100 x 100 of 5000 W panels",
         [] {
             return std::vector<ScreenWall>{
                 makeScreen(100, 100).withCustomPanels(176, 176).named(QStringLiteral("Side")).with([](ScreenWall &w) {
                     w.customSpec->panelWidthMM = 500;
                     w.customSpec->panelHeightMM = 500;
                     w.customSpec->wattsPerPanel = 5000;
                 })};
         }},
        // Every pixel a dot.
        {"Vanish V8S MKII 1000 x 1000",
         [] { return std::vector<ScreenWall>{makeScreen(ProductType::roeVanishV8SMKII, kMaxPanelsPerSide, kMaxPanelsPerSide)}; }},
        // Panels a million times taller than wide, and the other way round.
        {"custom 1000 x 1000 at its limits, tall panels",
         [] { return std::vector<ScreenWall>{largestCustomScreen(kMinCustomPanelSizeMM, kMaxCustomPanelSizeMM).named(QStringLiteral("Side"))}; }},
        {"custom 1000 x 1000 at its limits, wide panels",
         [] { return std::vector<ScreenWall>{largestCustomScreen(kMaxCustomPanelSizeMM, kMinCustomPanelSizeMM).named(QStringLiteral("Side"))}; }},
        {"manual canvas 1,000,000 x 300,000", [] { return manualCanvasGroup(1'000'000, 300'000); }},
        {"manual canvas at the bound",
         [] { return manualCanvasGroup(kMaxCanvasPixelMagnitude, kMaxCanvasPixelMagnitude); }},
        // No screen can have a negative canvas: opening refuses it.
        {"manual canvas at the negative bound",
         [] { return manualCanvasGroup(-kMaxCanvasPixelMagnitude, -kMaxCanvasPixelMagnitude); }, false},
        {"500 lone 10 x 10 screens", [] { return loneScreens(500, 10); }},
    };
    return projects;
}

// Many screens sharing processors: the lead's editor holds a block for every member of its group,
// and selecting any member shows the lead's editor.
const std::vector<LargeProject> &largeGroups()
{
    static const std::vector<LargeProject> projects{
        {"500 screens in one group", [] { return oneGroup(500); }},
        {"200 groups in one pool", [] { return groupsInOnePool(200); }},
    };
    return projects;
}

// Each view the window shows: a tab, and on the wiring tab each of its two modes.
struct ShownView
{
    int tab;
    std::optional<WiringMode> wiringMode;
};
const std::array<ShownView, 5> kViews{{{0, {}}, // editor
                                       {1, WiringMode::signal},
                                       {1, WiringMode::power},
                                       {2, {}}, // gear list
                                       {3, {}}}}; // summary
constexpr int kTabs = int(kViews.size());

// Picks the wiring tab's mode on its own picker, as a click does.
void pickWiringMode(MainWindowView &view, WiringMode mode)
{
    auto *wiring = qobject_cast<WiringView *>(view.currentPage());
    ASSERT_NE(wiring, nullptr);
    SegmentedControl *picker = wiring->modePicker();
    QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(mode == WiringMode::power ? 1 : 0).center());
    ASSERT_EQ(wiring->mode(), mode);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void openAndShowEach(const std::vector<LargeProject> &projects)
{
    StartedApp app;
    attachScreenEditor(*app.controller);
    attachWiringTab(*app.controller);
    attachGearListTab(*app.controller);
    attachSummaryTab(*app.controller);
    MainWindow *window = app.controller->mainWindow();
    window->resize(1400, 900);
    window->show();
    ProjectStore &store = app.controller->store();
    MainWindowView &view = window->view();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The machine's pace now: the median build of a small project's editor. A busy machine's
    // pace changes from minute to minute, so a case over the limit is measured against the pace
    // taken again right after it, and fails only when it is over both.
    const auto editorLimitNow = [&] {
        // The pace is taken on the editor tab: on another tab a selection builds no editor, and
        // a pace of nothing would leave a loaded machine only the quiet machine's limit.
        view.clickTab(0);
        store.setWalls(loneScreens(20, 4));
        EXPECT_TRUE(waitUntilIdle(60'000));
        std::vector<double> smallBuilds;
        for (int round = 0; round < 2; ++round) {
            for (const ScreenWall &wall : std::vector<ScreenWall>(store.walls())) {
                const QWidget *editor = view.detailContent();
                QElapsedTimer selecting;
                selecting.start();
                view.selection().set(NavSelection::wall(wall.id));
                EXPECT_TRUE(waitUntilIdle(60'000));
                if (view.detailContent() != editor)
                    smallBuilds.push_back(double(selecting.nsecsElapsed()) / 1e6);
            }
        }
        EXPECT_FALSE(smallBuilds.empty());
        const double limit = std::max(kEditorSelectionLimitMs, kEditorToSmallEditorLimit * median(smallBuilds));
        std::printf("small editor %.0f ms per selection (median of %zu), limit %.0f ms\n", median(smallBuilds),
                    smallBuilds.size(), limit);
        return limit;
    };
    const double editorLimitMs = editorLimitNow();
    int index = 0;
    for (const LargeProject &project : projects) {
        SCOPED_TRACE(project.name);
        const QString path = dir.filePath(QStringLiteral("large%1.ledproject").arg(++index));
        const std::vector<ScreenWall> walls = project.walls();
        {
            ProjectStore writer;
            writer.setWalls(walls);
            ASSERT_TRUE(writer.saveProject(path));
        }
        view.clickTab(0);
        store.newProject();
        ASSERT_TRUE(waitUntilIdle(60'000));

        const double limit = kSecondsPerFile + kSecondsPerSelection * double(kTabs) * double(walls.size());
        const HangWatch watch(project.name, kHangFactor * limit);
        const int64_t before = statusKilobytes("VmRSS:");
        resetPeakMemory();
        QElapsedTimer clock;
        clock.start();
        const size_t warnings = app.dialogs.warnings.size();
        const bool opened = store.openProject(path);
        ASSERT_EQ(opened, project.opens);
        if (!opened) {
            ASSERT_EQ(app.dialogs.warnings.size(), warnings + 1);
            EXPECT_EQ(app.dialogs.warnings.back().first, QStringLiteral("Could not open project"));
            continue;
        }
        EXPECT_TRUE(waitUntilIdle(60'000));
        std::vector<QUuid> ids;
        // Milliseconds of each selection that built an editor, from the selection until idle.
        std::vector<double> editorBuilds;
        for (const ScreenWall &wall : store.walls())
            ids.push_back(wall.id);
        for (int shown = 0; shown < kTabs; ++shown) {
            const int tab = kViews[size_t(shown)].tab;
            SCOPED_TRACE(shown);
            view.clickTab(tab);
            EXPECT_TRUE(waitUntilIdle(60'000)) << "tab " << tab;
            if (const std::optional<WiringMode> mode = kViews[size_t(shown)].wiringMode) {
                pickWiringMode(view, *mode);
                EXPECT_TRUE(waitUntilIdle(60'000)) << "tab " << tab;
            }
            for (const QUuid &id : ids) {
                const QWidget *editor = view.detailContent();
                QElapsedTimer selecting;
                selecting.start();
                view.selection().set(NavSelection::wall(id));
                EXPECT_TRUE(waitUntilIdle(60'000)) << "tab " << tab;
                if (tab == 0 && view.detailContent() != editor)
                    editorBuilds.push_back(double(selecting.nsecsElapsed()) / 1e6);
            }
            EXPECT_FALSE(window->grab().isNull()) << "tab " << tab;
        }
        const double seconds = double(clock.elapsed()) / 1000.0;
        const int64_t rise = statusKilobytes("VmHWM:") - before;
        const double editorMs = median(editorBuilds);
        std::printf("[ %s ] %.1f s, peak +%lld MB, editor %.0f ms per selection (median of %zu)\n", project.name,
                    seconds, static_cast<long long>(rise / 1024), editorMs, editorBuilds.size());
        std::fflush(stdout);
        EXPECT_LT(seconds, limit);
        if (editorMs >= editorLimitMs) {
            EXPECT_LT(editorMs, editorLimitNow());
        }
        if (!kSanitized) {
            EXPECT_LT(rise, kPeakRiseLimitKB);
        }
    }
}

TEST(LargestProjectsInWindow, EachOpensAndShowsEveryTabAndScreenWithinBounds)
{
    openAndShowEach(largeProjects());
}

TEST(LargestProjectsInWindow, ManyScreensSharingProcessorsShowWithinBounds)
{
    openAndShowEach(largeGroups());
}

} // namespace
} // namespace vm::test
