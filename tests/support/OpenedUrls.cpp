#include "support/OpenedUrls.h"

#include <QDesktopServices>

namespace vm::test {

OpenedUrls::OpenedUrls()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

OpenedUrls::~OpenedUrls()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void OpenedUrls::open(const QUrl &url)
{
    urls.append(url);
}

} // namespace vm::test
