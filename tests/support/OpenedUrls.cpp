/*
 * Registers an object as QDesktopServices' handler for its schemes, collecting their URLs until
 * destruction.
 */
#include "support/OpenedUrls.h"

#include <QDesktopServices>

namespace vm::test {

OpenedUrls::OpenedUrls(const QStringList &schemes) : m_schemes(schemes)
{
    // Qt finds the slot by its name at run time, so a rename must change the string too.
    for (const QString &scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

OpenedUrls::~OpenedUrls()
{
    for (const QString &scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void OpenedUrls::open(const QUrl &url)
{
    urls.append(url);
}

} // namespace vm::test
