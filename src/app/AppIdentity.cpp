/*
 * Registers the compile-time name, maker and version with QCoreApplication, where QSettings takes
 * its defaults from, and returns the identifier and build number as strings.
 */
#include "app/AppIdentity.h"

#include <QCoreApplication>

namespace vm {

void applyApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QLatin1String(kOrganizationName));
    QCoreApplication::setApplicationName(QLatin1String(kApplicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMARIND_VERSION));
}

QString bundleIdentifier()
{
    return QLatin1String(kBundleIdentifier);
}

QString buildNumber()
{
    return QStringLiteral(VELMARIND_BUILD_NUMBER);
}

} // namespace vm
