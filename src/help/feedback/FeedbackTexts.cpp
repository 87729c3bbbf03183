/*
 * Maps the form's and the submission's state to the words and symbol names on screen. Each
 * function works from its arguments or from the version functions and keeps nothing, so
 * FeedbackView and the product rows can call them on every refresh. An empty optional tells the
 * caller to hide the element or leave its text blank.
 */
#include "help/feedback/FeedbackTexts.h"

#include "help/feedback/FeedbackVersions.h"
#include "help/feedback/ProductRequestText.h"
#include "model/PanelSizeText.h"

namespace vm {

QString categoryTileTitle(FeedbackCategory category)
{
    QString title = storedText(category);
    // Replaces the first space, which each of the four category titles has. A new title would need
    // one too.
    title.replace(title.indexOf(QLatin1Char(' ')), 1, QLatin1Char('\n'));
    return title;
}

QString categorySymbolName(FeedbackCategory category)
{
    switch (category) {
    case FeedbackCategory::bug:
        return QStringLiteral("ant");
    case FeedbackCategory::feature:
        return QStringLiteral("lightbulb");
    case FeedbackCategory::productRequest:
        return QStringLiteral("shippingbox");
    case FeedbackCategory::feedback:
        return QStringLiteral("bubble.left");
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new category is left out above.
    return {};
}

std::optional<QString> messagePlaceholder(FeedbackCategory category)
{
    switch (category) {
    case FeedbackCategory::bug:
        return QStringLiteral("Describe what happened and how to reproduce it…");
    case FeedbackCategory::feature:
        return QStringLiteral("Describe the feature or improvement you'd like to see…");
    case FeedbackCategory::productRequest:
        return std::nullopt;
    case FeedbackCategory::feedback:
        return QStringLiteral("Share your thoughts, suggestions, or questions…");
    }
    return std::nullopt;
}

QString characterCountText(const QString &message)
{
    // Counts the untrimmed text, unlike hasEnoughMessage: "hello" followed by seven blanks reads
    // "12 chars" but is still too short to send.
    return QString::number(characterCount(message)) + QStringLiteral(" chars");
}

bool counterIsTertiary(const QString &message)
{
    return characterCount(message) >= kMinimumMessageCharacters;
}

QString footerAppLine()
{
    return QStringLiteral("Velmarind ") + appVersionString();
}

QString footerSystemLine()
{
    return QStringLiteral("Linux ") + macOSVersionString();
}

QString attachmentNote()
{
    return QStringLiteral("App version and Linux version are attached automatically. No other user data is collected.");
}

std::optional<SubmitStatusText> submitStatusText(SubmitState state)
{
    switch (state) {
    case SubmitState::success:
        return SubmitStatusText{QStringLiteral("checkmark.circle.fill"), QStringLiteral("Sent — thank you!"), true};
    case SubmitState::failure:
        return SubmitStatusText{QStringLiteral("exclamationmark.triangle"),
                                QStringLiteral("Failed to send. Please try again."), false};
    // Listed by name rather than under a default, so that a new state has to be considered here.
    case SubmitState::idle:
    case SubmitState::sending:
        break;
    }
    return std::nullopt;
}

QStringList customProductDetails(const CustomProduct &product, bool useMetric)
{
    const QString dot = QStringLiteral("·");
    // CustomProductRow has five labels for these parts, the most this list can hold; a further
    // part would need another label there.
    QStringList parts{resolutionText(product), dot, sizeText(product, useMetric)};
    if (!product.manufacturer.isEmpty())
        parts << dot << product.manufacturer;
    return parts;
}

std::optional<QString> wattsBadgeText(const CustomProduct &product)
{
    // The optional is empty when there is no positive power to show, and the row then hides its
    // badge.
    if (const auto watts = positiveOneDecimal(product.wattsPerPanel))
        return *watts + QLatin1Char('W');
    return std::nullopt;
}

QString sizeUnitText(bool useMetric)
{
    return useMetric ? QStringLiteral("mm") : QStringLiteral("in");
}

QString sizePlaceholderText(bool useMetric)
{
    constexpr double kSampleMillimetres = 500.0;
    // In inches, 500 / 25.4 is 19.685, which one decimal rounds to "19.7". The metric branch
    // prints a whole number without decimals.
    return useMetric ? QString::number(kSampleMillimetres)
                     : QString::number(kSampleMillimetres / kMillimetresPerInch, 'f', 1);
}

} // namespace vm
