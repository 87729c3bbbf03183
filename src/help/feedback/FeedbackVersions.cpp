/*
 * Formats the app's and the system's version; the overloads without arguments read the running
 * values and pass them to those that format.
 */
#include "help/feedback/FeedbackVersions.h"

#include "app/AppIdentity.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QVersionNumber>

namespace vm {

QString appVersionString(const QString &version, const QString &build)
{
    const QString unknown = QStringLiteral("?");
    return (version.isEmpty() ? unknown : version) + QStringLiteral(" (") + (build.isEmpty() ? unknown : build)
           + QLatin1Char(')');
}

QString appVersionString()
{
    return appVersionString(QCoreApplication::applicationVersion(), buildNumber());
}

QString macOSVersionString(const QString &kernelVersion)
{
    // Parsing stops at the first character that doesn't fit a dotted number. Text without leading
    // numbers gives "0.0.0", and a fourth number is dropped.
    const QVersionNumber version = QVersionNumber::fromString(kernelVersion);
    return QStringLiteral("%1.%2.%3").arg(version.segmentAt(0)).arg(version.segmentAt(1)).arg(version.segmentAt(2));
}

QString macOSVersionString()
{
    return macOSVersionString(QSysInfo::kernelVersion());
}

} // namespace vm
