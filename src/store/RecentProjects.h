#pragma once
// The project files last opened or saved under a new name, newest first, at most 10,
// remembered across launches as absolute paths under "recentProjectURLs".

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace vm {

class RecentProjects : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxCount = 10;
    static constexpr const char *kSettingsKey = "recentProjectURLs";

    explicit RecentProjects(QObject *parent = nullptr);

    // Absolute paths, newest first.
    const QStringList &urls() const { return m_urls; }

    // Moves the file to the front (dropping any earlier entry for it), keeps the first 10
    // and rewrites the setting.
    void add(const QString &path);
    // Replaces the list with the stored paths that still lead to a file; a setting of the
    // wrong shape leaves the list as it is.
    void load();
    // Writes the whole list to the setting.
    void save();
    // Empties the list and removes the setting ("Clear Recents").
    void clear();

    // The menu title of an entry: the file name with up to two extensions removed
    // ("Show.final.ledproject" -> "Show").
    static QString menuTitle(const QString &path);
    // The paths a stored setting holds, or no value when it has the wrong shape.
    static std::optional<QStringList> pathsFromSetting(const QVariant &value);

signals:
    void urlsChanged();

private:
    void setUrls(QStringList urls);

    QStringList m_urls;
};

} // namespace vm
