// The network side of HttpTransfer, in a module of its own so the network library loads with the
// first request.

#include "app/HttpTransfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

extern "C" Q_DECL_EXPORT void velmarindStartHttpTransfer(QObject *context, const vm::HttpRequest &request,
                                                         vm::HttpDone done)
{
    // One manager per context, going with it.
    auto *manager = context->findChild<QNetworkAccessManager *>(QString(), Qt::FindDirectChildrenOnly);
    if (!manager)
        manager = new QNetworkAccessManager(context);

    QNetworkRequest networkRequest(request.url);
    if (!request.contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    for (const auto &[name, value] : request.rawHeaders)
        networkRequest.setRawHeader(name, value);
    networkRequest.setTransferTimeout(request.transferTimeoutMs);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                request.redirects == vm::HttpRequest::Redirects::refuse
                                    ? QNetworkRequest::ManualRedirectPolicy
                                    : QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = request.post ? manager->post(networkRequest, request.body) : manager->get(networkRequest);

    const qint64 limit = request.maxAnswerBytes;
    if (limit >= 0) {
        // A hostile server cannot fill the memory: the answer is cut off as soon as it shows too large.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64 total) {
            if (received > limit || total > limit)
                reply->abort();
        });
    }
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, limit, done = std::move(done)] {
        reply->deleteLater();
        vm::HttpAnswer answer;
        answer.completed = reply->error() == QNetworkReply::NoError;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = limit >= 0 ? reply->read(limit + 1) : reply->readAll();
        done(answer);
    });
}
