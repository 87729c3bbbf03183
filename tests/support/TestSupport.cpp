#include "support/TestSupport.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace vm::test {

namespace {

// The pictures' tests measure and compare text, so they render with the fonts every machine that
// builds the program has (the DejaVu fonts it installs), not whatever a desktop adds. The
// system's rendering rules still apply. A FONTCONFIG_FILE set by whoever runs the tests wins.
void pinTestFonts(const QString &home)
{
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu");
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") || !QDir(dejaVu).exists())
        return;
    const QString path = home + QStringLiteral("/fonts.conf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n"
                              "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                              "<fontconfig>\n"
                              "  <dir>%1</dir>\n"
                              "  <cachedir>%2/fontconfig</cachedir>\n"
                              "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                              "</fontconfig>\n")
                   .arg(dejaVu, home)
                   .toUtf8());
    file.close();
    qputenv("FONTCONFIG_FILE", path.toUtf8());
}

} // namespace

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
    pinTestFonts(home.path());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmarind"));
    QCoreApplication::setApplicationName(QStringLiteral("Velmarind"));
}

void clearSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

QString dataPath(const QString &relative)
{
    return QStringLiteral(VM_TEST_DATA_DIR "/") + relative;
}

QString reproPath(const QString &name)
{
    return dataPath(QStringLiteral("repro/") + name);
}

namespace {

// One pass over whatever is ready now, without blocking; true when anything ran.
bool runReadyEvents()
{
    const bool ran = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    // Outside a running event loop deleteLater() waits for an explicit delivery.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ran;
}

} // namespace

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        if (!runReadyEvents())
            QThread::msleep(1);
    }
    return true;
}

bool waitUntilIdle(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A deletion may queue more work: idle only after a second pass that ran nothing.
        if (!runReadyEvents() && !runReadyEvents())
            return true;
    }
    return false;
}

QString shownMenuTitle(const QString &title)
{
    QString shown;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == QLatin1Char('&') && i + 1 < title.size())
            ++i;
        shown += title[i];
    }
    return shown;
}

} // namespace vm::test
