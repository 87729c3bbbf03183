#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vm::test {

void isolateUserFiles()
{
    // Must run before the application object exists, so Qt picks up the folders.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/velmarind-test-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    // In test mode Qt keeps settings and data under $HOME/.qttest, shared by every test
    // process; a private home keeps parallel test runs apart.
    qputenv("HOME", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmarind"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmarind"));
}

QString dataPath(const QString &relative)
{
    return QStringLiteral(VM_TEST_DATA_DIR "/") + relative;
}

} // namespace vm::test
