/*
 * Checks when feedback may be sent and what is then posted, by calling plain functions on
 * hand-filled forms, without a window or a network. canSubmit() decides from the form, the submit
 * state and the product list whether Send is enabled, and submissionMessage() gives the text to
 * post or no value. That text goes into the JSON made by feedbackBody(), together with version
 * strings of the kind the last test checks.
 */
#include "help/feedback/FeedbackForm.h"
#include "help/feedback/FeedbackVersions.h"
#include "help/feedback/ProductRequestText.h"

#include <gtest/gtest.h>

#include <QJsonValue>
#include <QRegularExpression>
#include <QSysInfo>

#include <string>
#include <vector>

namespace vm {
namespace {

// The other members keep their defaults, so no custom product is selected.
FeedbackForm withMessage(FeedbackCategory category, const QString &message)
{
    FeedbackForm form;
    form.category = category;
    form.message = message;
    return form;
}

TEST(FeedbackForm, ANewFormIsGeneralFeedbackFromCustomProducts)
{
    const FeedbackForm form;
    EXPECT_EQ(form.category, FeedbackCategory::feedback);
    EXPECT_EQ(form.productMode, ProductRequestMode::fromCustom);
    EXPECT_FALSE(form.selectedCustomID);
    // Nothing has been typed, and an empty message is below the ten characters required.
    EXPECT_FALSE(canSubmit(form, SubmitState::idle, {}, false));
}

TEST(FeedbackForm, AMessageNeedsTenCharactersAsTheUserSeesThem)
{
    struct Row
    {
        std::u16string message;
        bool enough;
    };
    // The rows lie on both sides of the limit of ten. Characters are counted after trimming and as
    // seen on screen: the nine flags take 36 code units and still fall short, while nine letters
    // and one family emoji make ten.
    const Row rows[] = {
        {u"", false},
        {u"abcdefghi", false},
        {u"abcdefghij", true},
        // Blanks and line breaks around nine letters do not count, inner ones do.
        {u"  \n\tabcdefghi \r\n\n", false},
        {u"abcd efghi", true},
        {u"\u00A0\u2028\u0085\u000B\u000Cabcdefghi\u2029\u3000", false},
        // Nine letters with combining accents are nine characters, though eighteen code units.
        {u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", false},
        {u"e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301", true},
        // Nine flags (two code points each) and a family emoji (one cluster of seven code units).
        {u"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EE\U0001F1F9\U0001F1EA\U0001F1F8\U0001F1EC\U0001F1E7"
         u"\U0001F1F3\U0001F1F1\U0001F1F5\U0001F1F1\U0001F1F8\U0001F1EA\U0001F1E8\U0001F1ED",
         false},
        {u"abcdefghi\U0001F468\u200D\U0001F469\u200D\U0001F467", true},
    };
    for (const Row &row : rows) {
        const QString message = QString::fromStdU16String(row.message);
        SCOPED_TRACE(message.toStdString());
        EXPECT_EQ(hasEnoughMessage(message), row.enough);
        // The send rule must agree with hasEnoughMessage() in these three categories. Product
        // requests are left out because theirs depends on the product.
        for (FeedbackCategory category : {FeedbackCategory::bug, FeedbackCategory::feature, FeedbackCategory::feedback})
            EXPECT_EQ(canSubmit(withMessage(category, message), SubmitState::idle, {}, false), row.enough);
    }
}

TEST(FeedbackForm, SendingAndSuccessDisableSend)
{
    const FeedbackForm form = withMessage(FeedbackCategory::bug, QStringLiteral("It crashed on open"));
    // The form is the same in all four checks, so only the state can change the answer. Failure
    // leaves Send enabled, so that the user can try again.
    EXPECT_TRUE(canSubmit(form, SubmitState::idle, {}, false));
    EXPECT_FALSE(canSubmit(form, SubmitState::sending, {}, false));
    EXPECT_FALSE(canSubmit(form, SubmitState::success, {}, false));
    EXPECT_TRUE(canSubmit(form, SubmitState::failure, {}, false));
}

TEST(FeedbackForm, WhatIsPosted)
{
    // Any other category sends its message trimmed, inner line breaks kept.
    EXPECT_EQ(submissionMessage(withMessage(FeedbackCategory::feature, QStringLiteral(" \n\nDark mode\nplease  \n")), {}, false),
              QStringLiteral("Dark mode\nplease"));
    // Trimmed, this is nine characters with the inner space, one too few, so there is no value at
    // all rather than an empty text.
    EXPECT_FALSE(submissionMessage(withMessage(FeedbackCategory::feature, QStringLiteral("  too short ")), {}, false));

    // A product request sends its text exactly, with or without notes; the send rule decides,
    // not the message (whose length is not tested here).
    CustomProduct panel;
    panel.name = QStringLiteral("BP2");
    FeedbackForm request = withMessage(FeedbackCategory::productRequest, QString());
    // The request refers to the product by ID, so it is valid only together with a list that holds
    // that product.
    request.selectedCustomID = panel.id;
    const std::vector<CustomProduct> products{panel};
    EXPECT_TRUE(canSubmit(request, SubmitState::idle, products, false));
    EXPECT_EQ(submissionMessage(request, products, false), productRequestText(request, products, false));
    // Five characters would be too few for a message, but as notes they are accepted.
    request.message = QStringLiteral("short");
    EXPECT_TRUE(submissionMessage(request, products, false)->endsWith(QStringLiteral("\nAdditional Notes:\nshort")));
    // With an empty list the selected ID finds no product, and both functions refuse.
    EXPECT_FALSE(canSubmit(request, SubmitState::idle, {}, false));
    EXPECT_FALSE(submissionMessage(request, {}, false));
    // The message typed for another category stays and only counts there.
    request.category = FeedbackCategory::bug;
    // The five characters typed as notes are now the message and fall below ten; the product still
    // selected does not help.
    EXPECT_FALSE(canSubmit(request, SubmitState::idle, products, false));
}

TEST(FeedbackForm, TheBodyHasFiveStringMembers)
{
    const std::pair<FeedbackCategory, const char *> categories[] = {
        {FeedbackCategory::bug, "Bug Report"},
        {FeedbackCategory::feature, "Feature Request"},
        {FeedbackCategory::productRequest, "Product Request"},
        {FeedbackCategory::feedback, "General Feedback"},
    };
    for (const auto &[category, title] : categories) {
        const QJsonObject body = feedbackBody(category, QStringLiteral("text"), QStringLiteral("2.3 (41)"), QStringLiteral("6.1.0"));
        // Whole objects are compared, so a missing, additional or non-string member fails. The
        // subject is built from the same title as the category, and the two versions arrive
        // unchanged.
        EXPECT_EQ(body, (QJsonObject{{"_subject", QStringLiteral("[%1] Velmarind Feedback").arg(QLatin1String(title))},
                                     {"category", QLatin1String(title)},
                                     {"message", "text"},
                                     {"app_version", "2.3 (41)"},
                                     {"macos_version", "6.1.0"}}));
    }
}

TEST(FeedbackVersions, VersionTexts)
{
    // A missing version or build number is replaced by a question mark, each on its own.
    EXPECT_EQ(appVersionString(QStringLiteral("2.3"), QStringLiteral("41")), QStringLiteral("2.3 (41)"));
    EXPECT_EQ(appVersionString(QStringLiteral("1.0.0"), QString()), QStringLiteral("1.0.0 (?)"));
    EXPECT_EQ(appVersionString(QString(), QString()), QStringLiteral("? (?)"));

    const std::pair<const char *, const char *> kernels[] = {
        {"6.1.0-18-amd64", "6.1.0"}, {"5.15.153.1-microsoft-standard-WSL2", "5.15.153"}, {"5.15", "5.15.0"},
        {"6", "6.0.0"},   {"", "0.0.0"},    {"unknown", "0.0.0"},
    };
    for (const auto &[kernel, expected] : kernels)
        EXPECT_EQ(macOSVersionString(QLatin1String(kernel)), QLatin1String(expected)) << kernel;
    // Without an argument the running system is read, so only the form of the result can be
    // checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(macOSVersionString()).hasMatch())
        << QSysInfo::kernelVersion().toStdString();
}

} // namespace
} // namespace vm
