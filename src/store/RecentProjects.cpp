/*
 * Keeps a list of file paths in memory and mirrors it to QSettings. Paths are normalised before
 * they enter the list through add or load, so entries can be matched by plain string comparison.
 * Both of these, and clear, change the list through setUrls, which signals only a real difference;
 * writing the setting is a separate step that load does not take.
 */
#include "store/RecentProjects.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace vm {

namespace {

QString normalizedPath(const QString &path)
{
    // Relative paths are resolved against the current directory. Symbolic links are not followed,
    // so a link and its target count as two entries.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString withoutExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 is kept, so a name such as ".ledproject" does not become empty.
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace

RecentProjects::RecentProjects(QObject *parent)
    : QObject(parent)
{
}

void RecentProjects::add(const QString &path)
{
    const QString entry = normalizedPath(path);
    QStringList urls = m_urls;
    urls.removeAll(entry);
    urls.prepend(entry);
    while (urls.size() > kMaxCount)
        urls.removeLast();
    setUrls(std::move(urls));
    save();
}

void RecentProjects::load()
{
    const auto stored = pathsFromSetting(QSettings().value(QLatin1String(kSettingsKey)));
    if (!stored)
        return;
    QStringList urls;
    for (const QString &path : *stored) {
        // A file that no longer exists is dropped; the setting keeps it until the next add.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            urls.append(normalizedPath(path));
    }
    setUrls(std::move(urls));
}

void RecentProjects::save()
{
    QSettings().setValue(QLatin1String(kSettingsKey), m_urls);
}

void RecentProjects::clear()
{
    setUrls({});
    QSettings().remove(QLatin1String(kSettingsKey));
}

QString RecentProjects::menuTitle(const QString &path)
{
    // Each pass takes off one extension: "A.b.c.d" gives "A.b", and "Show.ledproject" is already
    // "Show" when the second pass finds no dot.
    return withoutExtension(withoutExtension(QFileInfo(path).fileName()));
}

std::optional<QStringList> RecentProjects::pathsFromSetting(const QVariant &value)
{
    // The settings file cannot tell a one-entry list from a single text, so both count as a list.
    switch (value.typeId()) {
    case QMetaType::QStringList:
        return value.toStringList();
    case QMetaType::QString:
        return QStringList{value.toString()};
    case QMetaType::QVariantList: {
        QStringList paths;
        for (const QVariant &element : value.toList()) {
            // One element that is not text rejects the whole list, so load keeps its current
            // entries instead of taking a part.
            if (element.typeId() != QMetaType::QString)
                return std::nullopt;
            paths.append(element.toString());
        }
        return paths;
    }
    // A missing setting ends here too, as an invalid QVariant.
    default:
        return std::nullopt;
    }
}

void RecentProjects::setUrls(QStringList urls)
{
    if (urls == m_urls)
        return;
    // Assigned before the signal, so a slot that calls urls() reads the new list.
    m_urls = std::move(urls);
    emit urlsChanged();
}

} // namespace vm
