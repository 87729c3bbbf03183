/*
 * Decides whether the form may be sent and builds what is posted, without keeping any state.
 * canSubmit and submissionMessage apply the same test, the product request's own rule or the
 * message length, so an enabled button and an available text agree. The text then goes into
 * feedbackBody together with the category and the versions.
 */
#include "help/feedback/FeedbackForm.h"

#include "help/feedback/ProductRequestText.h"

#include <QStringView>
#include <QTextBoundaryFinder>

namespace vm {

namespace {

// Indexed by caseIndex, so the entries must stay in the order of the enumerators. The titles are
// posted as well as shown.
constexpr std::array<QStringView, 4> kCategoryTitles{
    QStringView(u"Bug Report"), // bug
    QStringView(u"Feature Request"), // feature
    QStringView(u"Product Request"), // productRequest
    QStringView(u"General Feedback"), // feedback
};

constexpr std::array<QStringView, 2> kModeLabels{
    QStringView(u"Select from my custom products"), // fromCustom
    QStringView(u"Enter product specs"), // newSpec
};

} // namespace

QString storedText(FeedbackCategory category)
{
    return kCategoryTitles[caseIndex(category)].toString();
}

QString storedText(ProductRequestMode mode)
{
    return kModeLabels[caseIndex(mode)].toString();
}

int characterCount(const QString &text)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // The finder starts at position 0 and each step passes one cluster, until -1 marks the end. An
    // "e" followed by a combining accent counts as 1, and empty text as 0.
    while (clusters.toNextBoundary() != -1)
        ++count;
    return count;
}

bool hasEnoughMessage(const QString &message)
{
    // Blanks around the text don't help: "  hello  " counts as 5 and is too short.
    return characterCount(message.trimmed()) >= kMinimumMessageCharacters;
}

bool canSubmit(const FeedbackForm &form, SubmitState state, const std::vector<CustomProduct> &customProducts,
               bool useMetric)
{
    // A failure is let through here, so the same form can be sent again.
    if (state == SubmitState::sending || state == SubmitState::success)
        return false;
    if (form.category == FeedbackCategory::productRequest)
        return productRequestMayBeSent(form, customProducts, useMetric);
    return hasEnoughMessage(form.message);
}

std::optional<QString> submissionMessage(const FeedbackForm &form, const std::vector<CustomProduct> &customProducts,
                                         bool useMetric)
{
    if (form.category == FeedbackCategory::productRequest) {
        // Tested again here so that a caller who skips canSubmit still gets no text for an
        // incomplete request.
        if (!productRequestMayBeSent(form, customProducts, useMetric))
            return std::nullopt;
        return productRequestText(form, customProducts, useMetric);
    }
    if (!hasEnoughMessage(form.message))
        return std::nullopt;
    return form.message.trimmed();
}

QString feedbackSubject(FeedbackCategory category)
{
    return QLatin1Char('[') + storedText(category) + QStringLiteral("] Velmarind Feedback");
}

QJsonObject feedbackBody(FeedbackCategory category, const QString &message, const QString &appVersion,
                         const QString &systemVersion)
{
    return QJsonObject{
        {QStringLiteral("_subject"), feedbackSubject(category)},
        {QStringLiteral("category"), storedText(category)},
        {QStringLiteral("message"), message},
        {QStringLiteral("app_version"), appVersion},
        // The service's member name; the value describes this system.
        {QStringLiteral("macos_version"), systemVersion},
    };
}

} // namespace vm
