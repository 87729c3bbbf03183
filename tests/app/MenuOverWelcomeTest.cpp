// The File menu over the welcome screen: New Project, Open… and Open Recent end it as its own
// cards do and show the project with its first screen in the editor; a cancelled panel or a file
// that fails leaves the welcome screen up. New Project also selects its screen once the welcome
// screen is gone. Every way of opening a file shows that it is opening.

#include "AppTestSupport.h"

#include "app/MainWindowView.h"
#include "app/SidebarView.h"
#include "app/UpdateChecker.h"
#include "app/WelcomeActionButton.h"
#include "app/WelcomeSetup.h"
#include "app/WelcomeView.h"
#include "app/RecentProjectRow.h"
#include "store/ProjectStore.h"
#include "support/TwoScreenProject.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace vm {
namespace {

// The program as main starts it: the welcome screen over the main window, the menu bar, on
// settings of someone who has taken the tour.
struct WelcomeApp
{
    WelcomeApp()
    {
        test::clearSettings();
        QSettings().setValue(QLatin1String(kHasCompletedOnboardingKey), true);
        attachWelcomeScreenAndUpdateCheck(controller, UpdateCheckConfig{});
        controller.setMenuBarBuilder(&buildMenuBar);
        controller.setQuitFunction([] {});
        controller.start();
        test::waitUntilIdle();
    }
    ~WelcomeApp() { test::clearSettings(); }

    ProjectStore &store() { return controller.store(); }
    MainWindowView &view() { return controller.mainWindow()->view(); }
    WelcomeView *welcome() { return qobject_cast<WelcomeView *>(controller.mainWindow()->welcomeView()); }

    void trigger(const QString &text)
    {
        for (QAction *menu : controller.mainWindow()->menuBar()->actions()) {
            if (test::shownMenuTitle(menu->text()) != QLatin1String("File"))
                continue;
            for (QAction *action : menu->menu()->actions()) {
                if (action->text() == text) {
                    action->trigger();
                    test::waitUntilIdle();
                    return;
                }
                if (QMenu *sub = action->menu()) {
                    for (QAction *entry : sub->actions()) {
                        if (entry->text() == text) {
                            entry->trigger();
                            test::waitUntilIdle();
                            return;
                        }
                    }
                }
            }
        }
        ADD_FAILURE() << "no File command " << text.toStdString();
    }

    // The main window's content with the first screen in the editor, the welcome screen gone.
    void expectProjectShown()
    {
        EXPECT_FALSE(controller.isWelcomeShown());
        EXPECT_FALSE(welcome()->isVisible());
        EXPECT_TRUE(view().isVisible());
        ASSERT_FALSE(store().walls().empty());
        ASSERT_TRUE(view().selection().value());
        EXPECT_EQ(view().selection().value()->wallID, store().walls().front().id);
        EXPECT_FALSE(view().isShowingPlaceholder());
        ASSERT_NE(view().sidebar(), nullptr);
        EXPECT_EQ(view().sidebar()->screenList()->currentRow(), 0);
    }

    void expectWelcomeUp()
    {
        EXPECT_TRUE(controller.isWelcomeShown());
        EXPECT_TRUE(welcome()->isVisible());
    }

    test::FakeDialogs dialogs;
    AppController controller{dialogs};
};

TEST(MenuOverWelcome, OpenAndNewShowTheProjectAsTheWelcomeCardsDo)
{
    QTemporaryDir dir;
    const QString show = test::twoScreenProject(dir);
    const QString broken = dir.filePath(QStringLiteral("Broken.ledproject"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a project");
    }
    struct Case
    {
        const char *name;
        std::function<void(WelcomeApp &)> act;
        const char *projectName; // none: the welcome screen stays up
    };
    const Case cases[] = {
        {"Open… a project",
         [&](WelcomeApp &app) {
             app.dialogs.openLocation = show;
             app.trigger(QStringLiteral("Open…"));
         },
         "Two Screens"},
        {"Open… cancelled",
         [](WelcomeApp &app) {
             app.dialogs.openLocation.reset();
             app.trigger(QStringLiteral("Open…"));
         },
         nullptr},
        {"Open… a file that fails",
         [&](WelcomeApp &app) {
             app.dialogs.openLocation = broken;
             app.trigger(QStringLiteral("Open…"));
         },
         nullptr},
        {"Open Recent",
         [&](WelcomeApp &app) {
             app.store().recentProjects().add(show);
             test::waitUntilIdle();
             app.trigger(QStringLiteral("Two Screens"));
         },
         "Two Screens"},
        {"New Project", [](WelcomeApp &app) { app.trigger(QStringLiteral("New Project")); }, "New LED Project"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WelcomeApp app;
        app.expectWelcomeUp();
        c.act(app);
        if (!c.projectName) {
            app.expectWelcomeUp();
            EXPECT_EQ(app.store().projectName(), QStringLiteral("New LED Project"));
            continue;
        }
        EXPECT_EQ(app.store().projectName(), QLatin1String(c.projectName));
        app.expectProjectShown();
        EXPECT_TRUE(app.dialogs.warnings.empty());
    }
}

TEST(MenuOverWelcome, NewProjectSelectsItsScreenAfterAnOpenedProject)
{
    QTemporaryDir dir;
    const QString show = test::twoScreenProject(dir);
    WelcomeApp app;
    app.dialogs.openLocation = show;
    app.trigger(QStringLiteral("Open…"));
    app.view().selection().set(NavSelection::wall(app.store().walls()[1].id));
    test::waitUntilIdle();

    app.trigger(QStringLiteral("New Project"));
    ASSERT_EQ(app.store().walls().size(), 1u);
    app.expectProjectShown();
}

// The menu's Open… and Open Recent, the welcome screen's card and recent row, and a file named on
// the command line all open through the store, which asks the window to show the file opening.
TEST(MenuOverWelcome, EveryWayOfOpeningShowsTheFileOpening)
{
    QTemporaryDir dir;
    const QString show = test::twoScreenProject(dir);
    const struct
    {
        const char *name;
        std::function<void(WelcomeApp &)> act;
    } cases[] = {
        {"menu Open…",
         [&](WelcomeApp &app) {
             app.dialogs.openLocation = show;
             app.trigger(QStringLiteral("Open…"));
         }},
        {"menu Open Recent",
         [&](WelcomeApp &app) {
             app.store().recentProjects().add(show);
             test::waitUntilIdle();
             app.trigger(QStringLiteral("Two Screens"));
         }},
        {"welcome card",
         [&](WelcomeApp &app) {
             app.dialogs.openLocation = show;
             QTest::mouseClick(app.welcome()->findChild<WelcomeActionButton *>(QStringLiteral("openProjectButton")),
                               Qt::LeftButton);
         }},
        {"welcome recent row",
         [&](WelcomeApp &app) {
             app.store().recentProjects().add(show);
             test::waitUntilIdle();
             ASSERT_FALSE(app.welcome()->recentRows().empty());
             QTest::mouseClick(app.welcome()->recentRows().front(), Qt::LeftButton);
         }},
        {"command line", [&](WelcomeApp &app) { EXPECT_TRUE(app.controller.openFileAction(show)); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        WelcomeApp app;
        c.act(app);
        test::waitUntilIdle();
        EXPECT_EQ(app.dialogs.openingShown, std::vector<QString>{QStringLiteral("Two Screens.ledproject")});
        EXPECT_EQ(app.store().projectName(), QStringLiteral("Two Screens"));
        app.expectProjectShown();
    }
}

} // namespace
} // namespace vm
