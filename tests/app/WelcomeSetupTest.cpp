#include "app/AppController.h"
#include "app/AppIdentity.h"
#include "app/HttpTransfer.h"
#include "app/MainWindow.h"
#include "app/MainWindowTabBar.h"
#include "app/MainWindowView.h"
#include "app/UpdateAvailableBanner.h"
#include "app/UpdateChecker.h"
#include "app/WelcomeActionButton.h"
#include "app/WelcomeSetup.h"
#include "app/WelcomeView.h"
#include "store/ProjectStore.h"

#include "AppTestSupport.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <chrono>

namespace vm {
namespace {

class WelcomeSetupTest : public ::testing::Test
{
protected:
    WelcomeSetupTest()
    {
        test::clearSettings();
        server.answer.body = R"({"results":[{"version":"9.9"}]})";
        UpdateCheckConfig config;
        config.applicationIdentifier = QLatin1String(kBundleIdentifier);
        config.currentVersion = QStringLiteral("1.0.0");
        config.lookupAddress = server.address();
        config.appStorePageAddress = server.address(QStringLiteral("/page"));
        config.allowLoopbackHttp = true;
        attachWelcomeScreenAndUpdateCheck(controller, config);
        controller.setUpdateCheckDelay(std::chrono::milliseconds(0));
        controller.setQuitFunction([] {});
        controller.start();
    }
    ~WelcomeSetupTest() override { test::clearSettings(); }

    WelcomeView *welcome() const { return qobject_cast<WelcomeView *>(controller.mainWindow()->welcomeView()); }
    UpdateAvailableBanner *banner() const
    {
        return qobject_cast<UpdateAvailableBanner *>(controller.mainWindow()->banner());
    }
    void click(const char *button)
    {
        QTest::mouseClick(welcome()->findChild<WelcomeActionButton *>(QLatin1String(button)), Qt::LeftButton);
    }
    // The check ran (one lookup), its answer was stored and then handed over.
    void waitForTheCheck()
    {
        ASSERT_TRUE(test::waitUntil(
            [] { return QSettings().contains(QLatin1String(kAppUpdateCachedVersionKey)); }, 5000));
        test::waitUntilIdle();
        EXPECT_EQ(server.requests.size(), 1u);
    }

    test::LoopbackHttpServer server;
    test::FakeDialogs dialogs;
    AppController controller{dialogs};
};

TEST_F(WelcomeSetupTest, TheBannerOfANewerVersionWaitsForTheWelcomeScreenToGo)
{
    ASSERT_TRUE(welcome());
    EXPECT_TRUE(controller.isWelcomeShown());
    waitForTheCheck();
    EXPECT_FALSE(banner());

    click("newProjectButton");
    EXPECT_FALSE(controller.isWelcomeShown());
    ASSERT_TRUE(banner());
    EXPECT_EQ(banner()->version(), QStringLiteral("9.9"));
    EXPECT_EQ(banner()->findChild<QLabel *>(QStringLiteral("updateAvailableMessage"))->text(),
              QStringLiteral("Velmarind 9.9 is available."));

    QTest::mouseClick(banner()->findChild<QToolButton *>(QStringLiteral("dismissUpdateBannerButton")), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_FALSE(banner());
}

// The banner takes a row of its own above the content: every tab stays in reach of the mouse
// while it shows, and the content takes the whole window again once it is dismissed.
TEST_F(WelcomeSetupTest, TheBannerLeavesTheTabsInReach)
{
    waitForTheCheck();
    click("newProjectButton");
    ASSERT_TRUE(banner());
    MainWindow *window = controller.mainWindow();
    window->resize(1300, 860);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    test::waitUntilIdle();

    MainWindowView &view = window->view();
    const QRect bannerArea(banner()->mapTo(window, QPoint()), banner()->size());
    const QRect viewArea(view.mapTo(window, QPoint()), view.size());
    EXPECT_GT(bannerArea.height(), 0);
    EXPECT_EQ(viewArea.top(), bannerArea.bottom() + 1) << "the content starts under the banner";
    // The tabs in the order a user might click them, back to the first.
    for (const int tag : {1, 2, 3, 0}) {
        SCOPED_TRACE(tag);
        TabButton *tab = view.tabBar()->button(tag);
        ASSERT_NE(tab, nullptr);
        const QPoint at = tab->mapTo(window, tab->rect().center());
        EXPECT_FALSE(bannerArea.contains(at));
        // A click at that spot of the window goes to whatever lies on top there.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        test::waitUntilIdle();
        EXPECT_EQ(view.selectedTab(), tag);
    }
    // For looking at: the banner above the tab bar, once it has slid and faded in.
    EXPECT_TRUE(test::waitUntil([&] { return !banner()->graphicsEffect(); }, 3000));
    EXPECT_EQ(QRect(banner()->mapTo(window, QPoint()), banner()->size()), bannerArea);
    test::ScreenshotFolder shots;
    EXPECT_TRUE(window->grab().save(shots.file(QStringLiteral("update-banner-above-the-tabs.png"))));

    QTest::mouseClick(banner()->findChild<QToolButton *>(QStringLiteral("dismissUpdateBannerButton")), Qt::LeftButton);
    test::waitUntilIdle();
    ASSERT_FALSE(banner());
    EXPECT_EQ(view.mapTo(window, QPoint()).y(), viewArea.top() - bannerArea.height()) << "the row is given back";
    EXPECT_EQ(view.height(), viewArea.height() + bannerArea.height());
}

TEST_F(WelcomeSetupTest, WelcomeActionsAskAboutUnsavedChangesFirst)
{
    controller.store().setProjectName(QStringLiteral("Edited Show"));
    ASSERT_TRUE(controller.store().isDirty());
    dialogs.saveAnswer = SaveChangesAnswer::cancel;
    click("newProjectButton");
    click("openProjectButton");
    EXPECT_EQ(dialogs.saveQuestions.size(), 2u);
    EXPECT_EQ(dialogs.openLocationQuestions, 0);
    EXPECT_TRUE(controller.isWelcomeShown());
    EXPECT_EQ(controller.store().projectName(), QStringLiteral("Edited Show"));

    dialogs.saveAnswer = SaveChangesAnswer::dontSave;
    click("openProjectButton");
    EXPECT_EQ(dialogs.openLocationQuestions, 1);
    EXPECT_FALSE(controller.isWelcomeShown());
}

// A build without service addresses (the default) asks no host anything: no update lookup even
// with a newer version cached by another build, no banner, and the feedback window sends nothing.
TEST(WelcomeSetupWithoutAddresses, NoRequestAndNoBanner)
{
    test::clearSettings();
    {
        QSettings settings;
        settings.setValue(QLatin1String(kAppUpdateLastCheckDateKey), QDateTime::currentDateTimeUtc());
        settings.setValue(QLatin1String(kAppUpdateCachedVersionKey), QStringLiteral("99.0"));
    }
    const int before = httpTransfersRequested();
    test::FakeDialogs dialogs;
    AppController controller{dialogs};
    UpdateCheckConfig config = defaultUpdateCheckConfig();
    config.lookupAddress.clear();
    config.appStorePageAddress.clear();
    attachWelcomeScreenAndUpdateCheck(controller, config);
    controller.setUpdateCheckDelay(std::chrono::milliseconds(0));
    controller.setQuitFunction([] {});
    controller.start();
    controller.dismissWelcome();
    test::waitUntilIdle();
    QTest::qWait(50);
    EXPECT_FALSE(controller.mainWindow()->banner());
    EXPECT_EQ(httpTransfersRequested(), before);
    test::clearSettings();
}

TEST(WelcomeSetupWithoutAddresses, TheDefaultBuildHasNone)
{
    // A packager sets them (see README); the project's own build leaves them empty.
    if (!updateLookupAddress().isEmpty() || !productPageAddress().isEmpty() || !feedbackFormAddress().isEmpty())
        GTEST_SKIP() << "this build was configured with service addresses";
    EXPECT_FALSE(lookupURL(defaultUpdateCheckConfig()));
    EXPECT_FALSE(appStorePageURL(defaultUpdateCheckConfig()));
}

} // namespace
} // namespace vm
