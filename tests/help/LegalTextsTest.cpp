// The two legal texts as they ship: plain text with line feeds, their fixed lines and headings
// in order, and the privacy text naming the services this build really talks to.

#include "app/AppIdentity.h"
#include "app/ServiceAddress.h"
#include "help/feedback/FeedbackForm.h"
#include "help/legal/LegalTexts.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

namespace vm {
namespace {

QByteArray rawResource(const QString &path)
{
    (void)termsOfServiceText(); // registers the resources
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The lines in order, each found after the one before it; reports the first missing one.
void expectLinesInOrder(const QStringList &lines, const QStringList &expected)
{
    qsizetype from = 0;
    for (const QString &line : expected) {
        const qsizetype at = lines.indexOf(line, from);
        ASSERT_GE(at, 0) << "missing or out of order: " << line.toStdString();
        from = at + 1;
    }
}

TEST(LegalTexts, PlainTextWithLineFeedsAndNoFinalLineFeed)
{
    for (const char *path : {":/legal/TermsOfService.txt", ":/legal/PrivacyPolicy.txt"}) {
        SCOPED_TRACE(path);
        const QByteArray raw = rawResource(QString::fromLatin1(path));
        ASSERT_FALSE(raw.isEmpty());
        EXPECT_FALSE(raw.contains('\r'));
        EXPECT_FALSE(raw.endsWith('\n'));
        EXPECT_FALSE(raw.contains("\n\n\n")) << "blocks are separated by one empty line";
        EXPECT_EQ(QString::fromUtf8(raw).toUtf8(), raw) << "valid UTF-8";
    }
    EXPECT_EQ(termsOfServiceText().toUtf8(), rawResource(QStringLiteral(":/legal/TermsOfService.txt")));
}

TEST(LegalTexts, TermsFollowTheirOutline)
{
    const QStringList lines = termsOfServiceText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("End User License Agreement / Terms of Service"));
    EXPECT_TRUE(lines[3].isEmpty()) << "three opening lines";
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("IMPORTANT — PLEASE READ CAREFULLY.")));
    expectLinesInOrder(lines, {"1. Acceptance",
                               "2. License Grant",
                               "3. Permitted Uses",
                               "You may:",
                               "4. Restrictions",
                               "You may not:",
                               "5. Intellectual Property",
                               "6. Calculations — Estimates Only",
                               "7. Pre-Release and Newly Added Features",
                               "8. Updates and Maintenance",
                               "9. Termination",
                               "10. No Warranty",
                               "11. Limitation of Liability",
                               "12. Professional Responsibility",
                               "13. Third-Party Formats and Brands",
                               "14. Privacy",
                               "15. Feedback and Submissions",
                               "16. Export Compliance",
                               "17. Eligibility",
                               "18. Governing Law and Dispute Resolution",
                               "19. Entire Agreement and Severability",
                               "20. Changes"});
    // Four uses and seven restrictions, each a "- " item.
    const auto itemsAfter = [&](const QString &label) {
        int count = 0;
        for (qsizetype i = lines.indexOf(label) + 1; i < lines.size() && lines[i].startsWith(QLatin1String("- ")); ++i)
            ++count;
        return count;
    };
    EXPECT_EQ(itemsAfter(QStringLiteral("You may:")), 4);
    EXPECT_EQ(itemsAfter(QStringLiteral("You may not:")), 7);
}

TEST(LegalTexts, PrivacyNamesBothConnectionsWithThisBuildsAddresses)
{
    const QString text = privacyPolicyText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Privacy Policy"));
    EXPECT_TRUE(lines[3].isEmpty()) << "three opening lines";
    expectLinesInOrder(lines, {"What is stored locally on your device:", "", "Network activity:",
                               "Data sent on feedback submission:", "Analytics, crash reporting, and telemetry: None.",
                               "Data you export:", "Project files:", "Inventory files:", "Linux permissions:",
                               "Changes:"});

    // Every placeholder filled, from the network code's own constants.
    EXPECT_FALSE(text.contains(QLatin1String("{{")));
    EXPECT_FALSE(text.contains(QLatin1String("}}")));
    const QString lookupHost = QUrl(QString::fromLatin1(kUpdateLookupAddress)).host();
    const QString formHost = QUrl(QString::fromLatin1(kFeedbackFormAddress)).host();
    ASSERT_FALSE(lookupHost.isEmpty());
    ASSERT_FALSE(formHost.isEmpty());
    const QString network = lines.value(lines.indexOf(QStringLiteral("Network activity:")) + 1);
    EXPECT_TRUE(network.contains(lookupHost)) << "the update lookup";
    EXPECT_TRUE(network.contains(formHost)) << "the feedback form";
    EXPECT_TRUE(network.contains(bundleIdentifier()));
    EXPECT_TRUE(text.contains(QStringLiteral("https://") + formHost));

    // The feedback window's own category titles, and no platform it does not run on.
    for (FeedbackCategory category : EnumCases<FeedbackCategory>::values)
        EXPECT_TRUE(text.contains(QLatin1Char('"') + storedText(category) + QLatin1Char('"')))
            << storedText(category).toStdString();
    for (const char *elsewhere : {"macOS", "Application Support", "user defaults", "Finder"})
        EXPECT_FALSE(text.contains(QLatin1String(elsewhere)) || termsOfServiceText().contains(QLatin1String(elsewhere)))
            << elsewhere;
}

} // namespace
} // namespace vm
