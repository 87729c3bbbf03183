#include "help/feedback/FeedbackSubmitter.h"

#include "help/feedback/FeedbackVersions.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace vm {

FeedbackSubmitter::FeedbackSubmitter(FeedbackSubmitConfig config, QObject *parent)
    : QObject(parent), m_config(std::move(config))
{
}

FeedbackSubmitter::~FeedbackSubmitter() = default;

void FeedbackSubmitter::setState(SubmitState state)
{
    m_state = state;
    emit stateChanged(state);
}

void FeedbackSubmitter::submit(const FeedbackForm &form, const std::vector<CustomProduct> &customProducts,
                               bool useMetric)
{
    if (m_state == SubmitState::sending || m_state == SubmitState::success)
        return;
    const std::optional<QString> message = submissionMessage(form, customProducts, useMetric);
    if (!message)
        return;
    setState(SubmitState::sending);

    const QByteArray body = QJsonDocument(feedbackBody(form.category, *message, appVersionString(), macOSVersionString()))
                                .toJson(QJsonDocument::Compact);
    const std::optional<QUrl> url = checkedServiceAddress(m_config.formAddress, m_config.allowLoopbackHttp);
    if (!url) {
        setState(SubmitState::failure);
        return;
    }

    QNetworkRequest request(*url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    request.setTransferTimeout(static_cast<int>(m_config.transferTimeout.count()));
    // A redirect ends the post as a failure: the form is never posted to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkReply *reply = m_network->post(request, body);
    // The answer is tied to this object: once it is gone, a late answer changes nothing.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool accepted = reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
        setState(accepted ? SubmitState::success : SubmitState::failure);
    });
}

} // namespace vm
