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

// Checks the legal texts at two levels: the bytes stored as resources, and the strings the
// program's functions return. The outline of the terms is fixed and is compared heading by
// heading. The privacy text depends on the update lookup address and the feedback form address, so
// it is built for all four combinations of having them, and what it names must follow the
// combination. Both outlines go through expectLinesInOrder. rawResource has to call a text
// function before it opens a file, since that registers the resources.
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
    // Each search starts one past the last match, so a line that comes too early is not found:
    // with lines A, B, C and expected B, A, the search for A starts at C and gives -1. Lines have
    // to match whole.
    qsizetype from = 0;
    for (const QString &line : expected) {
        const qsizetype at = lines.indexOf(line, from);
        // Ends only this function, not the test that called it.
        ASSERT_GE(at, 0) << "missing or out of order: " << line.toStdString();
        from = at + 1;
    }
}

TEST(LegalTexts, PlainTextWithLineFeedsAndNoFinalLineFeed)
{
    for (const char *path : {":/legal/TermsOfService.txt", ":/legal/PrivacyPolicy.txt"}) {
        SCOPED_TRACE(path);
        const QByteArray raw = rawResource(QString::fromLatin1(path));
        // Checked first, as an empty array would pass the checks below.
        ASSERT_FALSE(raw.isEmpty());
        EXPECT_FALSE(raw.contains('\r'));
        EXPECT_FALSE(raw.endsWith('\n'));
        EXPECT_FALSE(raw.contains("\n\n\n")) << "blocks are separated by one empty line";
        // Bytes that are not valid UTF-8 decode to the replacement character U+FFFD, which encodes
        // to other bytes than were read, so the round trip shows them.
        EXPECT_EQ(QString::fromUtf8(raw).toUtf8(), raw) << "valid UTF-8";
    }
    EXPECT_EQ(termsOfServiceText().toUtf8(), rawResource(QStringLiteral(":/legal/TermsOfService.txt")));
}

TEST(LegalTexts, TermsFollowTheirOutline)
{
    // split keeps empty parts, so an empty line stays in the list and index 3 is the gap after the
    // three opening lines.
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

// The privacy text names the services the build has, and only those, with their hosts.
TEST(LegalTexts, PrivacyNamesOnlyTheConnectionsOfTheBuild)
{
    // The two hosts differ, so each can be searched for alone, and the form's path gives the later
    // check something to look for.
    const QString lookupAddress = QStringLiteral("https://updates.example.org/lookup");
    const QString formAddress = QStringLiteral("https://forms.example.net/f/ours");
    struct Row
    {
        bool lookup;
        bool form;
    };
    for (const Row row : {Row{true, true}, Row{true, false}, Row{false, true}, Row{false, false}}) {
        // Shows the pair as digits: 10 is the lookup without the form.
        SCOPED_TRACE(std::to_string(row.lookup) + std::to_string(row.form));
        const QString text = privacyPolicyText(row.lookup ? lookupAddress : QString(), row.form ? formAddress : QString());
        const QStringList lines = text.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], QStringLiteral("Privacy Policy"));
        EXPECT_TRUE(lines[3].isEmpty()) << "three opening lines";
        QStringList headings = {"What is stored locally on your device:", "", "Network activity:"};
        // The feedback section belongs between the network activity and the analytics line, so it
        // has to be added at this point.
        if (row.form)
            headings.append(QStringLiteral("Data sent on feedback submission:"));
        headings << "Analytics, crash reporting, and telemetry: None." << "Data you export:" << "Project files:"
                 << "Inventory files:" << "Linux permissions:" << "Changes:";
        expectLinesInOrder(lines, headings);
        // The ordered check finds only what is missing; this one also finds a section that should
        // have been left out.
        EXPECT_EQ(text.contains(QLatin1String("Data sent on feedback submission:")), row.form);
        EXPECT_FALSE(text.contains(QLatin1String("{{")));
        EXPECT_FALSE(text.contains(QLatin1String("}}")));
        EXPECT_FALSE(text.contains(QLatin1String("\n\n\n"))) << "no gap where a section was left out";

        // The network statement is read as the single line below its heading, so text moved to a
        // further line would not be seen by the checks on it.
        const QString network = lines.value(lines.indexOf(QStringLiteral("Network activity:")) + 1);
        // Comparing with the flag checks both ways: the host must appear with its service and be
        // absent without it.
        EXPECT_EQ(network.contains(QLatin1String("updates.example.org")), row.lookup);
        EXPECT_EQ(network.contains(bundleIdentifier()), row.lookup);
        EXPECT_EQ(network.contains(QLatin1String("forms.example.net")), row.form);
        EXPECT_EQ(network.contains(QLatin1String("no network connections")), !row.lookup && !row.form);
        EXPECT_EQ(text.contains(QLatin1String("https://forms.example.net")), row.form);
        EXPECT_FALSE(text.contains(QLatin1String("/f/ours"))) << "the form's own path is not published";

        // The feedback window's own category titles, when there is a feedback service.
        for (FeedbackCategory category : EnumCases<FeedbackCategory>::values)
            EXPECT_EQ(text.contains(QLatin1Char('"') + storedText(category) + QLatin1Char('"')), row.form)
                << storedText(category).toStdString();
    }
    // The build's own text is the text of its own addresses.
    EXPECT_EQ(privacyPolicyText(), privacyPolicyText(updateLookupAddress(), feedbackFormAddress()));
    // Words of another platform, which must not appear in either text. The privacy text is built
    // with both services, so its feedback section is searched too.
    for (const char *elsewhere : {"macOS", "Application Support", "user defaults", "Finder"})
        EXPECT_FALSE(privacyPolicyText(lookupAddress, formAddress).contains(QLatin1String(elsewhere))
                     || termsOfServiceText().contains(QLatin1String(elsewhere)))
            << elsewhere;
}

} // namespace
} // namespace vm
