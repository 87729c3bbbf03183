// Renders the started main window: with a few screens and a group, and in expert mode. The
// images go to $VM_SCREENSHOT_DIR when it is set (for looking at them), else to a temporary
// folder; either way they must be real pictures of the window.

#include "AppTestSupport.h"

#include "app/AppController.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/MenuBar.h"
#include "app/SidebarView.h"
#include "app/WelcomeView.h"
#include "store/ProjectStore.h"
#include "store/RecentProjects.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QListWidget>
#include <QMenuBar>
#include <QTemporaryDir>

namespace vm {
namespace {

// An empty variable counts as unset. The folder is not created here, so one named by the variable
// must already exist or saving the image fails. The fallback must outlive the use of the returned
// path, because its folder is deleted with it.
QString screenshotPath(QTemporaryDir &fallback, const QString &name)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    return (dir.isEmpty() ? fallback.path() : dir) + QLatin1Char('/') + name;
}

TEST(ShellScreenshotTest, StartedWindowWithScreensAndAGroup)
{
    test::clearSettings();
    test::FakeDialogs dialogs;
    AppController controller(dialogs);
    controller.setMenuBarBuilder(&buildMenuBar);
    controller.start();
    ProjectStore &store = controller.store();
    store.setProjectName(QStringLiteral("Arena Tour 2025"));

    // Five screens that differ in size, product and colour, so that the rows and the drawing can
    // be told apart in the picture.
    std::vector<ScreenWall> walls(5);
    walls[0].name = QStringLiteral("Main LED");
    walls[0].widthPanels = 20;
    walls[0].heightRows = 9;
    walls[0].firstRowHalf = true;
    walls[1].name = QStringLiteral("IMAG Left");
    walls[1].widthPanels = 8;
    walls[1].heightRows = 5;
    walls[1].product = ProductType::blackOnyx;
    walls[1].colorIndex = 1;
    walls[2].name = QStringLiteral("Floor");
    walls[2].colorIndex = 2;
    walls[3].name = QStringLiteral("IMAG Right");
    walls[3].widthPanels = 8;
    walls[3].heightRows = 5;
    walls[3].product = ProductType::blackOnyx;
    walls[3].colorIndex = 3;
    const QUuid g = QUuid::createUuid();
    // Screens 1 and 3 form the group while Floor stands between them at 2, so the sidebar has to
    // gather members that are not adjacent.
    for (size_t i : {size_t(1), size_t(3)}) {
        walls[i].processorGroupID = g;
        walls[i].groupName = QStringLiteral("IMAG Pair");
    }
    walls[4].name = QStringLiteral("Delay Screen");
    walls[4].widthPanels = 6;
    walls[4].heightRows = 4;
    walls[4].colorIndex = 4;
    store.setWalls(walls);

    MainWindow *window = controller.mainWindow();
    // Once framed, the window fits the test screen; the test then makes it larger by hand.
    test::waitUntilIdle();
    window->resize(1280, 800);
    // The id is read back from the store, and the selected screen is the group's first member.
    window->view().selection().set(NavSelection::wall(store.walls()[1].id));
    test::waitUntilIdle();

    QTemporaryDir dir;
    const QString plain = screenshotPath(dir, QStringLiteral("velmarind-main-window.png"));
    // The grab comes after the wait, so the resize and the new selection have been laid out before
    // the picture is taken.
    QImage image = window->grab().toImage();
    ASSERT_TRUE(image.save(plain));
    // The bound is below the 1280 asked for; it catches a window that stayed at a small size, not
    // an exact width.
    EXPECT_GE(image.width(), 1100);

    // Expert mode is switched on in the running window, so the title check at the end also covers
    // the title following the switch.
    controller.expertMode().setOn(true);
    window->view().clickTab(2);
    test::waitUntilIdle();
    const QString expert = screenshotPath(dir, QStringLiteral("velmarind-expert-gear-tab.png"));
    image = window->grab().toImage();
    ASSERT_TRUE(image.save(expert));
    EXPECT_EQ(window->windowTitle(), AppController::mainWindowTitle(true));
}

TEST(ShellScreenshotTest, StartedWindowUnderTheWelcomeScreen)
{
    test::clearSettings();
    test::FakeDialogs dialogs;
    AppController controller(dialogs);
    controller.setMenuBarBuilder(&buildMenuBar);
    // Both callbacks hold the controller by reference, so the view must not outlive it. The
    // factory is set before start(), and the window is expected to have the welcome view right
    // after it.
    controller.setWelcomeViewFactory([](AppController &c) -> QWidget * {
        return new WelcomeView(c.store(), [&c] { c.dismissWelcome(); }, [&c](UnsavedChangesAction action) { return c.confirmDiscardOrSave(action); });
    });
    controller.start();
    test::waitUntilIdle();
    MainWindow *window = controller.mainWindow();
    ASSERT_NE(window->welcomeView(), nullptr);
    EXPECT_EQ(window->welcomeView()->size(), MainWindow::kWelcomeContentSize) << "1100 × 700 under the menu bar";

    QTemporaryDir dir;
    QImage image = window->grab().toImage();
    ASSERT_TRUE(image.save(screenshotPath(dir, QStringLiteral("velmarind-started-welcome.png"))));

    // Dismissing leaves the same window open, so the second picture shows what the welcome screen
    // had covered.
    controller.dismissWelcome();
    test::waitUntilIdle();
    image = window->grab().toImage();
    ASSERT_TRUE(image.save(screenshotPath(dir, QStringLiteral("velmarind-started-dismissed.png"))));
}

// The welcome screen with recent projects, and the alert for a file that cannot be opened,
// in the light and the dark appearance.
TEST(ShellScreenshotTest, WelcomeWithRecentsAndTheOpenAlertInBothAppearances)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("Festival Main Stage.ledproject"));
    {
        // The inner scope closes the file, which flushes the text to disk before the program reads
        // it. The JSON stops inside the walls array, so it cannot be parsed.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"projectName\": \"Festival\", \"walls\": [");
    }
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // Both rounds start from cleared settings, so nothing stored in the light round shows up
        // in the dark one.
        test::clearSettings();
        // Declared before the controller, the palette is in place when the widgets are built and
        // is restored only after the controller is gone.
        test::ScopedAppPalette palette(dark);
        // Real dialogs instead of the fake ones, since the test needs an actual message box to
        // photograph.
        WidgetDialogs dialogs;
        AppController controller(dialogs);
        controller.setMenuBarBuilder(&buildMenuBar);
        controller.setWelcomeViewFactory([](AppController &c) -> QWidget * {
            return new WelcomeView(c.store(), [&c] { c.dismissWelcome(); },
                                   [&c](UnsavedChangesAction action) { return c.confirmDiscardOrSave(action); });
        });
        // The list is filled before start(), so the welcome screen already has it when first
        // shown. Of the three paths, the test creates only the last.
        RecentProjects &recents = controller.store().recentProjects();
        recents.add(QDir::homePath() + QStringLiteral("/Shows/Arena Tour.final.ledproject"));
        recents.add(QStringLiteral("/home/anabel/Corporate Gala.ledproject"));
        recents.add(broken);
        controller.start();
        dialogs.setParentWidget(controller.mainWindow());
        test::waitUntilIdle();

        // The welcome screen's whole content: the window may be smaller than it on the test screen.
        QImage welcome = controller.mainWindow()->welcomeView()->grab().toImage();
        ASSERT_TRUE(welcome.save(screenshotPath(dir, QStringLiteral("velmarind-welcome-%1.png").arg(look))));
        // A point 10 pixels in from the bottom right corner must have the recent panel's colour,
        // which shows that the panel reaches that corner in this appearance.
        EXPECT_EQ(welcome.pixelColor(welcome.width() - 10, welcome.height() - 10).rgb(),
                  WelcomeView::recentPanelColor().rgb());

        // Opening the broken file from the recent list shows the alert with its details.
        QImage alert;
        // The alert is modal, so openRecentAction() does not return until it is closed. The timer
        // is started first and fires inside the alert's own event loop, where it takes the picture
        // and closes the box.
        auto *poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [&alert, poll] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Until the box is up and visible, a tick does nothing and the next one looks again 5
            // ms later.
            if (!box || !box->isVisible())
                return;
            // Stopped before the wait below, which handles events and could otherwise let another
            // tick run this handler a second time.
            poll->stop();
            poll->deleteLater();
            test::waitUntilIdle();
            alert = box->grab().toImage();
            box->accept();
        });
        poll->start();
        // By the time this returns false the handler has run, so the picture is ready to check; a
        // null image means that no alert was caught.
        EXPECT_FALSE(controller.openRecentAction(broken));
        ASSERT_FALSE(alert.isNull());
        ASSERT_TRUE(alert.save(screenshotPath(dir, QStringLiteral("velmarind-open-alert-%1.png").arg(look))));
        EXPECT_GE(alert.width(), 460);
    }
}

} // namespace
} // namespace vm
