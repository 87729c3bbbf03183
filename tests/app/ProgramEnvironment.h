#pragma once
// The environment the end-to-end tests start the real program in: its own home, settings and
// data folders under a temporary folder, the given platform, and its test driver on.

#include <QDateTime>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariantMap>

namespace vm::test {

// The settings are written first, together with an update check done a moment ago, so the
// program never looks online.
inline QProcessEnvironment programEnvironment(const QTemporaryDir &home, const QString &platform,
                                              const QVariantMap &settings = {})
{
    const QString config = home.filePath(QStringLiteral("config"));
    QSettings stored(config + QStringLiteral("/Velmarind/Velmarind.conf"), QSettings::IniFormat);
    stored.setValue(QStringLiteral("appUpdateLastCheckDate"), QDateTime::currentDateTime());
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        stored.setValue(it.key(), it.value());
    stored.sync();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("VELMARIND_TEST_DRIVER"), QStringLiteral("1"));
    return env;
}

} // namespace vm::test
