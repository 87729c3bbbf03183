#include "app/AppController.h"
#include "app/AppIdentity.h"
#include "app/HttpTransfer.h"
#include "app/MainWindow.h"
#include "app/UpdateAvailableBanner.h"
#include "app/UpdateChecker.h"
#include "app/WelcomeActionButton.h"
#include "app/WelcomeSetup.h"
#include "app/WelcomeView.h"
#include "store/ProjectStore.h"

#include "AppTestSupport.h"
#include "support/LoopbackHttpServer.h"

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
