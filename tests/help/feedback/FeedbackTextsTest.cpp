/*
 * Checks the wording, symbols and number formats behind the feedback form without building a
 * window. The tests are mostly tables: each row holds an input and the exact result expected from
 * one or more free functions. The functions are called with plain values and in no particular
 * order. Unit system and, for the number fields, the locale are passed in as arguments, so a test
 * can try several of them side by side.
 */
#include "app/SymbolIcons.h"
#include "help/feedback/FeedbackTexts.h"
#include "help/feedback/FeedbackVersions.h"

#include <gtest/gtest.h>

#include <limits>

namespace vm {
namespace {

TEST(FeedbackTexts, CategoryTiles)
{
    struct Row
    {
        FeedbackCategory category;
        const char *title;
        const char *symbol;
        // Empty for a product request: messagePlaceholder() then returns no text at all, which is
        // not the same as an empty string.
        std::optional<QString> placeholder;
    };
    const Row rows[] = {
        {FeedbackCategory::bug, "Bug\nReport", "ant", QStringLiteral("Describe what happened and how to reproduce it…")},
        {FeedbackCategory::feature, "Feature\nRequest", "lightbulb",
         QStringLiteral("Describe the feature or improvement you'd like to see…")},
        {FeedbackCategory::productRequest, "Product\nRequest", "shippingbox", std::nullopt},
        {FeedbackCategory::feedback, "General\nFeedback", "bubble.left",
         QStringLiteral("Share your thoughts, suggestions, or questions…")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(categoryTileTitle(row.category), QString::fromUtf8(row.title));
        EXPECT_EQ(categorySymbolName(row.category), QString::fromUtf8(row.symbol));
        EXPECT_EQ(messagePlaceholder(row.category), row.placeholder);
    }
}

TEST(FeedbackTexts, EverySymbolTheWindowShowsIsDrawnByUs)
{
    // These names are written out by hand, so a further fixed symbol in the window has to be added
    // here too. A new category is picked up by the loop below through EnumCases.
    QStringList names{QStringLiteral("info.circle"), QStringLiteral("exclamationmark.circle"),
                      QStringLiteral("paperclip"), QStringLiteral("circle"), QStringLiteral("checkmark.circle.fill")};
    for (FeedbackCategory category : EnumCases<FeedbackCategory>::values)
        names << categorySymbolName(category);
    // Just the two end states have a status text. For idle and sending the optional is empty and
    // must not be dereferenced.
    for (SubmitState state : {SubmitState::success, SubmitState::failure})
        names << submitStatusText(state)->symbol;
    for (const QString &name : names)
        EXPECT_TRUE(hasSymbol(name)) << name.toStdString();
}

TEST(FeedbackTexts, CounterCountsCharactersAsTypedAndTurnsTertiaryAtTen)
{
    struct Row
    {
        std::u16string message;
        const char *text;
        bool tertiary;
    };
    // The colour changes between nine and ten characters. The last row is 14 UTF-16 units long (2
    // for the accented letter, 4 for the flag, 8 for the family), so a count of units would show
    // "14 chars" and turn tertiary.
    const Row rows[] = {
        {u"", "0 chars", false},
        {u"abcdefghi", "9 chars", false},
        {u"abcdefghij", "10 chars", true},
        // Blanks around nine letters count here, though the message is still too short to send.
        {u"  abcdefghi \n", "13 chars", true},
        // A letter with its accent, a flag and a family are one character each.
        {u"e\u0301\U0001F1E9\U0001F1EA\U0001F468\u200D\U0001F469\u200D\U0001F467", "3 chars", false},
    };
    for (const Row &row : rows) {
        const QString message = QString::fromStdU16String(row.message);
        SCOPED_TRACE(row.text);
        EXPECT_EQ(characterCountText(message), QString::fromUtf8(row.text));
        EXPECT_EQ(counterIsTertiary(message), row.tertiary);
    }
    // The counter saw 13 characters in this text. The rule for sending ignores the blanks at the
    // ends and is left with nine, one short of ten.
    EXPECT_FALSE(hasEnoughMessage(QStringLiteral("  abcdefghi \n")));
}

TEST(FeedbackTexts, FooterAndStatus)
{
    // Both footer lines are built from the same version functions whose results are posted with
    // the form, so the user reads what is sent.
    EXPECT_EQ(footerAppLine(), QStringLiteral("Velmarind ") + appVersionString());
    EXPECT_EQ(footerSystemLine(), QStringLiteral("Linux ") + macOSVersionString());
    EXPECT_EQ(attachmentNote(),
              QStringLiteral("App version and Linux version are attached automatically. No other user data is collected."));

    // No status text exists before an outcome. Callers get an empty optional and have to test it
    // before use.
    EXPECT_FALSE(submitStatusText(SubmitState::idle));
    EXPECT_FALSE(submitStatusText(SubmitState::sending));
    const auto sent = submitStatusText(SubmitState::success);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->text, QStringLiteral("Sent — thank you!"));
    EXPECT_EQ(sent->symbol, QStringLiteral("checkmark.circle.fill"));
    EXPECT_TRUE(sent->success);
    const auto failed = submitStatusText(SubmitState::failure);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, QStringLiteral("Failed to send. Please try again."));
    EXPECT_EQ(failed->symbol, QStringLiteral("exclamationmark.triangle"));
    EXPECT_FALSE(failed->success);
}

TEST(FeedbackTexts, CustomProductRows)
{
    struct Row
    {
        const char *name;
        const char *manufacturer;
        double watts;
        bool metric;
        QStringList details;
        std::optional<QString> badge;
    };
    const QString dot = QStringLiteral("·");
    // The expected badges also fix the rounding. 12.25 is exact in binary, so it is a true tie and
    // must go up to 12.3, where rounding to even would give 12.2. A whole number such as 150 has
    // no decimals, and zero or a negative power gives no badge.
    const Row rows[] = {
        {"BP2", "ROE", 150, true, {QStringLiteral("176×176px/panel"), dot, QStringLiteral("500mm × 500mm"), dot,
                                   QStringLiteral("ROE")},
         QStringLiteral("150W")},
        // No manufacturer: no second "·".
        {"", "", 12.25, false, {QStringLiteral("176×176px/panel"), dot, QStringLiteral("19.7\" × 19.7\"")},
         QStringLiteral("12.3W")},
        {"BP2", "", 0, false, {QStringLiteral("176×176px/panel"), dot, QStringLiteral("19.7\" × 19.7\"")}, std::nullopt},
        {"BP2", "", -5, false, {QStringLiteral("176×176px/panel"), dot, QStringLiteral("19.7\" × 19.7\"")}, std::nullopt},
        // A stored power with no one-decimal form shows no badge rather than a wall of digits.
        {"BP2", "", 1e300, false, {QStringLiteral("176×176px/panel"), dot, QStringLiteral("19.7\" × 19.7\"")},
         std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.watts);
        // The panel size is not set, so the rows rely on the 500 × 500 mm a new product starts
        // with: 500 / 25.4 = 19.685, shown as 19.7 inches.
        CustomProduct product;
        product.name = QString::fromUtf8(row.name);
        product.manufacturer = QString::fromUtf8(row.manufacturer);
        product.pixelsWide = 176;
        product.pixelsTall = 176;
        product.wattsPerPanel = row.watts;
        // The separators are list entries of their own. With a manufacturer the list has five
        // entries, without one it has three.
        EXPECT_EQ(customProductDetails(product, row.metric), row.details);
        EXPECT_EQ(wattsBadgeText(product), row.badge);
    }
    EXPECT_EQ(sizeUnitText(true), QStringLiteral("mm"));
    EXPECT_EQ(sizeUnitText(false), QStringLiteral("in"));
    EXPECT_EQ(sizePlaceholderText(true), QStringLiteral("500"));
    EXPECT_EQ(sizePlaceholderText(false), QStringLiteral("19.7"));
}

TEST(FeedbackTexts, NumbersInTheUsersLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // The cast picks the overload for whole numbers. A bare 0 would convert equally well to
    // int64_t and to double.
    EXPECT_EQ(localeNumberText(int64_t(0), english), QStringLiteral("0"));
    EXPECT_EQ(localeNumberText(int64_t(1920), english), QStringLiteral("1,920"));
    EXPECT_EQ(localeNumberText(int64_t(1920), german), QStringLiteral("1.920"));
    EXPECT_EQ(localeNumberText(12.25, german), QStringLiteral("12,25"));
    EXPECT_EQ(localeNumberText(0.0, english), QStringLiteral("0"));
    // A large double must be written out with its group marks and not switch to an exponent.
    EXPECT_EQ(localeNumberText(1e9, english), QStringLiteral("1,000,000,000"));

    struct Row
    {
        QLocale locale;
        const char *text;
        std::optional<int64_t> whole;
        std::optional<double> decimal;
    };
    const Row rows[] = {
        {english, "1920", 1920, 1920.0},
        {english, "1,920", 1920, 1920.0},
        {english, "12.5", std::nullopt, 12.5},
        {english, "-3", -3, -3.0},
        {english, "abc", std::nullopt, std::nullopt},
        {english, "", std::nullopt, std::nullopt},
        {english, "12,5", std::nullopt, std::nullopt},
        {german, "1.920", 1920, 1920.0},
        {german, "12,5", std::nullopt, 12.5},
        {german, "12.5", std::nullopt, std::nullopt},
    };
    // A misplaced group mark is refused, not skipped: English "12,5" must not become 125, nor
    // German "12.5". A fraction is no whole number and is not cut down to 12. Empty text gives no
    // value instead of zero, so the caller can tell the two apart.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.locale.name().toStdString() + " " + row.text);
        EXPECT_EQ(wholeNumberFromLocaleText(QString::fromUtf8(row.text), row.locale), row.whole);
        EXPECT_EQ(decimalFromLocaleText(QString::fromUtf8(row.text), row.locale), row.decimal);
    }
}

} // namespace
} // namespace vm
