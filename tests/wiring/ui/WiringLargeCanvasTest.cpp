// A wiring too large to gather on the window's thread: the tab shows its panels at once under
// the busy cursor, and its chains and processor strip once a worker has built them, for the
// content shown by then.

#include "app/AppTestSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/MenuBar.h"
#include "app/WiringModeSetting.h"
#include "app/widgets/BusyCursor.h"
#include "store/ProjectStore.h"
#include "support/ScreenBuilder.h"
#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/ui/WiringCanvasView.h"
#include "wiring/ui/WiringView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QTest>

#include <memory>

namespace vm {
namespace {

using test::makeScreen;
using test::waitUntilIdle;

class WiringLargeCanvasTest : public ::testing::Test
{
protected:
    test::FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;

    void SetUp() override
    {
        test::clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->start();
        attachWiringTab(*controller);
        controller->mainWindow()->resize(1200, 760);
        // Just over the panels a canvas gathers in place; routed by the store as it is set.
        controller->store().setWalls({makeScreen(400, 251).named("Wall")});
        QWidget *window = controller->mainWindow();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void TearDown() override { controller.reset(); }

    // Chooses the "Wiring" tab; its first paint starts the worker.
    WiringView *openTab()
    {
        controller->mainWindow()->view().clickTab(1);
        waitUntilIdle();
        return qobject_cast<WiringView *>(controller->mainWindow()->view().currentPage());
    }

    static void waitForChains(WiringCanvasView *canvas)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!canvas->isBuildingChains(), 300'000);
        EXPECT_FALSE(BusyCursor::isActive());
    }

    // What the canvas shows must be what gathering the same screens here gives.
    static void expectChainsOfShownContent(WiringCanvasView *canvas, const ScreenWall &primary, WiringMode mode)
    {
        const WiringChains here(canvas->geometry(), &primary, mode);
        const WiringChains &shown = canvas->chains();
        EXPECT_EQ(shown.mode(), mode);
        ASSERT_EQ(shown.chains().size(), here.chains().size());
        for (size_t k = 0; k < here.chains().size(); ++k) {
            EXPECT_EQ(shown.chains()[k].badgeText, here.chains()[k].badgeText) << k;
            EXPECT_EQ(shown.chains()[k].bounds, here.chains()[k].bounds) << k;
            EXPECT_EQ(shown.chains()[k].cells.size(), here.chains()[k].cells.size()) << k;
        }
        EXPECT_EQ(shown.units().labels, here.units().labels);
        EXPECT_EQ(shown.units().boundaryColumns, here.units().boundaryColumns);
    }
};

TEST_F(WiringLargeCanvasTest, PanelsShowAtOnceAndTheChainsAndStripWhenBuilt)
{
    WiringView *view = openTab();
    ASSERT_TRUE(view);
    WiringCanvasView *canvas = view->canvas();
    ASSERT_FALSE(canvas->isEmptyState());
    // Painted and idle, the chains still being built, under the busy cursor.
    ASSERT_TRUE(canvas->isBuildingChains());
    EXPECT_TRUE(BusyCursor::isActive());
    EXPECT_FALSE(canvas->showsProcessorStrip());
    const QImage bare = canvas->viewport()->grab().toImage();

    waitForChains(canvas);
    const ScreenWall &wall = controller->store().walls().front();
    ASSERT_TRUE(wall.signalWiring);
    expectChainsOfShownContent(canvas, wall, WiringMode::signal);
    // More than one unit: the strip shows above the panels once they are known.
    ASSERT_GE(canvas->chains().units().count, 2);
    EXPECT_TRUE(canvas->showsProcessorStrip());
    waitUntilIdle();
    EXPECT_NE(canvas->viewport()->grab().toImage(), bare);
}

TEST_F(WiringLargeCanvasTest, ContentReplacedWhileBuildingShowsItsOwnChains)
{
    WiringView *view = openTab();
    ASSERT_TRUE(view);
    WiringCanvasView *canvas = view->canvas();
    ASSERT_TRUE(canvas->isBuildingChains());
    // The power view chosen while the signal chains are being built: those must never land.
    // The power chains may be built by the time the loop is idle.
    controller->wiringMode().setMode(WiringMode::power);
    waitUntilIdle();
    ASSERT_EQ(view->mode(), WiringMode::power);
    waitForChains(canvas);
    const ScreenWall &wall = controller->store().walls().front();
    ASSERT_TRUE(wall.powerWiring);
    expectChainsOfShownContent(canvas, wall, WiringMode::power);
    EXPECT_FALSE(canvas->showsProcessorStrip());
}

TEST_F(WiringLargeCanvasTest, LeftBeforeTheChainsLandBuildsThemWhenShownAgain)
{
    WiringView *view = openTab();
    ASSERT_TRUE(view);
    // Left as soon as shown (the build may have landed already on a quiet machine).
    QPointer<WiringCanvasView> left = view->canvas();
    // Another tab: the build stops and the pointer is the ordinary one there. The page may be
    // let go meanwhile; one kept stops building.
    controller->mainWindow()->view().clickTab(0);
    waitUntilIdle();
    if (left) {
        EXPECT_FALSE(left->isBuildingChains());
    }
    EXPECT_FALSE(BusyCursor::isActive());

    // Back on the tab, its canvas (the same or one built anew) builds the chains again.
    view = openTab();
    ASSERT_TRUE(view);
    WiringCanvasView *canvas = view->canvas();
    waitForChains(canvas);
    expectChainsOfShownContent(canvas, controller->store().walls().front(), WiringMode::signal);
    EXPECT_TRUE(canvas->showsProcessorStrip());
}

} // namespace
} // namespace vm
