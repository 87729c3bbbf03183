#pragma once
// One HTTP request and its answer, for the update check and the feedback form. The network
// library is loaded with the first request, not at start: nothing before the first frame needs
// it.

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

namespace vm {

struct HttpRequest
{
    enum class Redirects { followNoLessSafe, refuse };

    QUrl url;
    // A post when set, a get otherwise.
    bool post = false;
    QByteArray body;
    QByteArray contentType;
    std::vector<std::pair<QByteArray, QByteArray>> rawHeaders;
    Redirects redirects = Redirects::followNoLessSafe;
    int transferTimeoutMs = 60'000;
    // An answer larger than this is cut off as soon as it shows; negative: no limit.
    qint64 maxAnswerBytes = -1;
};

struct HttpAnswer
{
    // The transfer ended without an error.
    bool completed = false;
    int status = 0;
    // At most maxAnswerBytes + 1 bytes, so a longer answer is still recognisable.
    QByteArray body;
};

using HttpDone = std::function<void(const HttpAnswer &)>;

// Sends the request; done runs on context's thread once the answer is in, and never once context
// is gone. When the network library cannot be loaded, done runs before this returns, with a
// failed answer.
void startHttpTransfer(QObject *context, const HttpRequest &request, HttpDone done);

// The network module's file in the program's own places (beside it, then its installed library
// folder), the one the first request loads; empty when neither holds it.
QString httpModulePath();

// How many transfers this process has asked for (started or failed), for checks that a build
// without service addresses sends nothing.
int httpTransfersRequested();

// The loadable module's entry point.
using HttpStartFunction = void (*)(QObject *context, const HttpRequest &request, HttpDone done);
inline constexpr const char *kHttpStartSymbol = "velmarindStartHttpTransfer";

} // namespace vm
