/*
 * Turns a form into one JSON post and follows it through the states idle, sending, and success or
 * failure. submit does the work in order: it refuses while sending or after a success, builds the
 * message, announces sending, checks the address and starts the transfer. Success is final for
 * this object, while a failure allows another submit. The body is built before the transfer
 * starts, so edits made meanwhile don't reach it.
 */
#include "help/feedback/FeedbackSubmitter.h"

#include "help/feedback/FeedbackVersions.h"

#include "app/HttpTransfer.h"

#include <QJsonDocument>

namespace vm {

FeedbackSubmitter::FeedbackSubmitter(FeedbackSubmitConfig config, QObject *parent)
    : QObject(parent), m_config(std::move(config))
{
}

FeedbackSubmitter::~FeedbackSubmitter() = default;

void FeedbackSubmitter::setState(SubmitState state)
{
    // Stored before the signal, because listeners such as FeedbackView read state() while handling
    // it.
    m_state = state;
    emit stateChanged(state);
}

bool FeedbackSubmitter::hasAddress() const
{
    return checkedServiceAddress(m_config.formAddress, m_config.allowLoopbackHttp).has_value();
}

void FeedbackSubmitter::submit(const FeedbackForm &form, const std::vector<CustomProduct> &customProducts,
                               bool useMetric)
{
    if (m_state == SubmitState::sending || m_state == SubmitState::success)
        return;
    const std::optional<QString> message = submissionMessage(form, customProducts, useMetric);
    if (!message)
        return;
    // Announced before the address check, so a refused address shows listeners sending and then
    // failure.
    setState(SubmitState::sending);

    const QByteArray body = QJsonDocument(feedbackBody(form.category, *message, appVersionString(), macOSVersionString()))
                                .toJson(QJsonDocument::Compact);
    const std::optional<QUrl> url = checkedServiceAddress(m_config.formAddress, m_config.allowLoopbackHttp);
    if (!url) {
        setState(SubmitState::failure);
        return;
    }

    HttpRequest request;
    request.url = *url;
    request.post = true;
    request.body = body;
    request.contentType = QByteArrayLiteral("application/json");
    request.rawHeaders.emplace_back(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    request.transferTimeoutMs = static_cast<int>(m_config.transferTimeout.count());
    // A redirect ends the post as a failure: the form is never posted to another address.
    request.redirects = HttpRequest::Redirects::refuse;
    // The answer is tied to this object: once it is gone, a late answer changes nothing.
    startHttpTransfer(this, request, [this](const HttpAnswer &answer) {
        // Both conditions are needed: the transfer must have completed and the status must be in
        // the 2xx range. 204 is a success; 302 and 404 are failures.
        const bool accepted = answer.completed && answer.status >= 200 && answer.status <= 299;
        setState(accepted ? SubmitState::success : SubmitState::failure);
    });
}

} // namespace vm
