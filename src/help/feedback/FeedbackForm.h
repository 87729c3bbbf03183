#pragma once
// The feedback window's state as plain values, and the rules that decide whether and what it
// sends. The window holds one FeedbackForm; the submission's progress lives in FeedbackSubmitter.

#include "help/feedback/ProductRequestDraft.h"
#include "model/CustomProduct.h"
#include "model/EnumCases.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>
#include <vector>

namespace vm {

// The four kinds of feedback, in the order of their tiles.
enum class FeedbackCategory {
    bug,
    feature,
    productRequest,
    feedback,
};

template <>
struct EnumCases<FeedbackCategory>
{
    static constexpr std::array<FeedbackCategory, 4> values{FeedbackCategory::bug, FeedbackCategory::feature,
                                                            FeedbackCategory::productRequest, FeedbackCategory::feedback};
};

// The category's title, as posted ("Bug Report", "Feature Request", "Product Request", "General Feedback").
QString storedText(FeedbackCategory category);

// Where the submission stands.
enum class SubmitState {
    idle,
    sending,
    success,
    failure,
};

// Where a product request takes its product from.
enum class ProductRequestMode {
    fromCustom,
    newSpec,
};

template <>
struct EnumCases<ProductRequestMode>
{
    static constexpr std::array<ProductRequestMode, 2> values{ProductRequestMode::fromCustom, ProductRequestMode::newSpec};
};

// The segment label: "Select from my custom products", "Enter product specs".
QString storedText(ProductRequestMode mode);

struct FeedbackForm
{
    FeedbackCategory category = FeedbackCategory::feedback;
    // The typed message; a product request sends it as its notes.
    QString message;
    ProductRequestMode productMode = ProductRequestMode::fromCustom;
    // The chosen custom product; its values are looked up by id when the request is built.
    std::optional<QUuid> selectedCustomID;
    ProductRequestDraft productDraft;
    QString datasheetURL;
};

// A message needs this many user-perceived characters once white space is trimmed from its ends.
inline constexpr int kMinimumMessageCharacters = 10;

// User-perceived characters (grapheme clusters): a letter with its combining marks, or an
// emoji sequence, counts once.
int characterCount(const QString &text);

// Whether the trimmed message is long enough to send.
bool hasEnoughMessage(const QString &message);

// Whether "Send" is enabled: never while sending or after a success; a product request by its
// send rule, any other category by the length of its message.
bool canSubmit(const FeedbackForm &form, SubmitState state, const std::vector<CustomProduct> &customProducts,
               bool useMetric);

// The text posted as "message" when the form may be sent: the request text of a product request,
// the trimmed message otherwise. No value when the form may not be sent.
std::optional<QString> submissionMessage(const FeedbackForm &form, const std::vector<CustomProduct> &customProducts,
                                         bool useMetric);

// "[<category>] Velmarind Feedback".
QString feedbackSubject(FeedbackCategory category);

// The five string members posted to the form service.
QJsonObject feedbackBody(FeedbackCategory category, const QString &message, const QString &appVersion,
                         const QString &systemVersion);

} // namespace vm
