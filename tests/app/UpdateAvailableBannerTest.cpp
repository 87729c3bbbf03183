/*
 * Builds the update banner with two recording callbacks and checks its message and its two
 * buttons. Both callbacks append to one string list, so a test clicks a real button and then
 * compares the list to learn which callbacks ran and in what order. Child widgets are found by
 * object name, so renaming one in the banner breaks these tests.
 */
#include "app/UpdateAvailableBanner.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace vm {
namespace {

class UpdateAvailableBannerTest : public ::testing::Test
{
protected:
    // The callbacks capture this and write to events, so the banner must not outlive the fixture;
    // the tests hold it in a local.
    std::unique_ptr<UpdateAvailableBanner> make(const QString &version, std::optional<QUrl> page)
    {
        auto banner = std::make_unique<UpdateAvailableBanner>(
            version, std::move(page), [this] { events << QStringLiteral("dismiss"); },
            [this](const QUrl &url) {
                events << QStringLiteral("open ") + url.toString();
                return true;
            });
        banner->resize(900, banner->sizeHint().height());
        return banner;
    }

    QStringList events;
};

TEST_F(UpdateAvailableBannerTest, SaysWhichVersionIsAvailableAsPlainText)
{
    // The second version carries markup. As rich text it would show bold, so the label must be set
    // to plain text and keep the tags unchanged.
    for (const QString &version : {QStringLiteral("1.4"), QStringLiteral("<b>2.0</b>")}) {
        auto banner = make(version, QUrl(QStringLiteral("https://velmarind.app/download")));
        auto *label = banner->findChild<QLabel *>(QStringLiteral("updateAvailableMessage"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), QStringLiteral("Velmarind ") + version + QStringLiteral(" is available."));
    }
    EXPECT_EQ(UpdateAvailableBanner::message(QStringLiteral("1.10")), QStringLiteral("Velmarind 1.10 is available."));
}

TEST_F(UpdateAvailableBannerTest, OpenDownloadPageOpensTheBuildsPageThenDismisses)
{
    auto banner = make(QStringLiteral("1.4"), QUrl(QStringLiteral("https://velmarind.app/download")));
    auto *open = banner->findChild<QPushButton *>(QStringLiteral("openAppStoreButton"));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text(), QStringLiteral("Open Download Page"));
    QTest::mouseClick(open, Qt::LeftButton);
    // The list is ordered, so this also fails if the banner dismisses itself before opening the
    // page.
    EXPECT_EQ(events, QStringList({QStringLiteral("open https://velmarind.app/download"), QStringLiteral("dismiss")}));
}

TEST_F(UpdateAvailableBannerTest, WithoutAPageOpenDownloadPageOnlyDismisses)
{
    auto banner = make(QStringLiteral("1.4"), std::nullopt);
    QTest::mouseClick(banner->findChild<QPushButton *>(QStringLiteral("openAppStoreButton")), Qt::LeftButton);
    EXPECT_EQ(events, QStringList({QStringLiteral("dismiss")}));
}

TEST_F(UpdateAvailableBannerTest, TheCloseButtonOnlyDismisses)
{
    auto banner = make(QStringLiteral("1.4"), QUrl(QStringLiteral("https://velmarind.app/download")));
    auto *close = banner->findChild<QToolButton *>(QStringLiteral("dismissUpdateBannerButton"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->toolTip(), QStringLiteral("Dismiss"));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(events, QStringList({QStringLiteral("dismiss")}));
}

} // namespace
} // namespace vm
