#include "app/HttpTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <atomic>

namespace vm {

namespace {

// Never unloaded: the objects it makes live until the program ends. Held here rather than
// dropped, so that a leak check sees it owned.
QLibrary *heldModule = nullptr;

HttpStartFunction loadModule()
{
    const QString path = httpModulePath();
    if (path.isEmpty())
        return nullptr;
    heldModule = new QLibrary(path);
    if (auto start = reinterpret_cast<HttpStartFunction>(heldModule->resolve(kHttpStartSymbol)))
        return start;
    delete heldModule;
    heldModule = nullptr;
    return nullptr;
}

std::atomic<int> requestedTransfers{0};

} // namespace

QString httpModulePath()
{
    // Only from the program's own places, beside it (the build) or in its installed library
    // folder: a library is never looked for anywhere else.
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString &dir : {QStringLiteral("."), QStringLiteral(VELMARIND_HTTP_MODULE_INSTALLED_DIR)}) {
        const QString path = QDir(programDir.filePath(dir)).filePath(QStringLiteral(VELMARIND_HTTP_MODULE_NAME));
        if (QFileInfo::exists(path))
            return QFileInfo(path).canonicalFilePath();
    }
    return QString();
}

int httpTransfersRequested()
{
    return requestedTransfers.load();
}

void startHttpTransfer(QObject *context, const HttpRequest &request, HttpDone done)
{
    ++requestedTransfers;
    static const HttpStartFunction start = loadModule();
    if (!start) {
        done(HttpAnswer{});
        return;
    }
    start(context, request, std::move(done));
}

} // namespace vm
