#include "app/HttpTransfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace vm {

namespace {

HttpStartFunction loadModule()
{
    // Only from beside the program: a library is never looked for anywhere else.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VELMARIND_HTTP_MODULE_NAME));
    // Never unloaded: the objects it makes live until the program ends.
    auto *library = new QLibrary(path);
    if (auto start = reinterpret_cast<HttpStartFunction>(library->resolve(kHttpStartSymbol)))
        return start;
    delete library;
    return nullptr;
}

} // namespace

void startHttpTransfer(QObject *context, const HttpRequest &request, HttpDone done)
{
    static const HttpStartFunction start = loadModule();
    if (!start) {
        done(HttpAnswer{});
        return;
    }
    start(context, request, std::move(done));
}

} // namespace vm
