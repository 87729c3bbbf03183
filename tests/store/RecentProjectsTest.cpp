/*
 * Exercises the list of recently opened project files: its order, its size limit, how it is stored
 * under one settings key, and how a project store exposes it. The tests share the application's
 * settings, so each starts from cleared ones. A restart is played by letting one list write the
 * setting and having a second one load it. The files named in the list are real ones in a
 * temporary directory, because loading drops paths that no longer exist.
 */
#include "StoreTestSupport.h"

#include "store/RecentProjects.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace vm {
namespace {

class RecentProjectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::clearSettings();
        // A fatal failure here keeps the test body from running, so no test works with paths in a
        // directory that was never made.
        ASSERT_TRUE(dir.isValid());
    }

    // A project file that exists, so loading keeps it.
    QString project(int n)
    {
        // Cleaned so that the expected strings compare equal to the cleaned form the list holds.
        const QString path = QDir::cleanPath(dir.filePath(QStringLiteral("P%1.ledproject").arg(n)));
        QFile file(path);
        // Opening for writing creates the empty file, and does so on every call: naming a project
        // in an expectation brings a removed file back.
        file.open(QIODevice::WriteOnly);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(RecentProjectsTest, AddingMovesToTheFrontAndKeepsAtMostTen)
{
    RecentProjects recents;
    int changes = 0;
    QObject::connect(&recents, &RecentProjects::urlsChanged, [&] { ++changes; });
    for (int i = 1; i <= 4; ++i)
        recents.add(project(i));
    EXPECT_EQ(recents.urls(), (QStringList{project(4), project(3), project(2), project(1)}));
    EXPECT_EQ(changes, 4);

    recents.add(project(2)); // third in the list
    // From 4, 3, 2, 1 the third entry moves to the front and the others keep their order, giving
    // 2, 4, 3, 1.
    EXPECT_EQ(recents.urls(), (QStringList{project(2), project(4), project(3), project(1)}));

    // Seven more make eleven distinct files, one over the limit, so only the last entry, P1, falls
    // off; P3 is now last and just stays.
    for (int i = 5; i <= 11; ++i)
        recents.add(project(i));
    ASSERT_EQ(recents.urls().size(), RecentProjects::kMaxCount);
    EXPECT_EQ(recents.urls().front(), project(11));
    EXPECT_FALSE(recents.urls().contains(project(1))); // the oldest dropped
    EXPECT_TRUE(recents.urls().contains(project(3)));

    // The same file under another spelling of its path is one entry.
    recents.add(dir.path() + QStringLiteral("/./P3.ledproject"));
    EXPECT_EQ(recents.urls().front(), project(3));
    EXPECT_EQ(recents.urls().count(project(3)), 1);
}

TEST_F(RecentProjectsTest, TheListSurvivesARestartAndDropsFilesThatAreGone)
{
    {
        RecentProjects recents;
        for (int i = 1; i <= 3; ++i)
            recents.add(project(i));
    }
    // Writes pending changes to permanent storage, as a real exit would leave them.
    QSettings().sync();
    // The call creates P2 again before it is removed, so P2 must not be named through project()
    // between here and load().
    ASSERT_TRUE(QFile::remove(project(2)));

    RecentProjects restarted;
    restarted.load();
    EXPECT_EQ(restarted.urls(), (QStringList{project(3), project(1)}));
    // The setting keeps the missing file until the next add rewrites it.
    EXPECT_EQ(QSettings().value(QStringLiteral("recentProjectURLs")).toStringList().size(), 3);
    restarted.add(project(4));
    EXPECT_EQ(QSettings().value(QStringLiteral("recentProjectURLs")).toStringList(),
              (QStringList{project(4), project(3), project(1)}));
}

TEST_F(RecentProjectsTest, TheStoreLoadsTheListAtSetUpAndAnnouncesItsChanges)
{
    {
        RecentProjects recents;
        recents.add(project(1));
    }
    ProjectStore store;
    EXPECT_EQ(store.recentProjects().urls(), QStringList{project(1)});
    int announced = 0;
    // Connected after construction, so only the add below is counted, not the loading at set-up.
    QObject::connect(&store, &ProjectStore::recentProjectsChanged, [&] { ++announced; });
    store.recentProjects().add(project(2));
    EXPECT_EQ(announced, 1);
}

TEST_F(RecentProjectsTest, AOneEntryListReadsBackFromTheSettingsFile)
{
    // The settings file writes a one-entry list like a plain text.
    RecentProjects recents;
    recents.add(project(1));
    QSettings settings;
    settings.sync();
    // Settings objects on the same file share values in memory, so only a copy under another name
    // is truly parsed from the text.
    const QString copy = dir.filePath(QStringLiteral("copy.conf"));
    ASSERT_TRUE(QFile::copy(settings.fileName(), copy));
    const QVariant reread = QSettings(copy, QSettings::IniFormat).value(QStringLiteral("recentProjectURLs"));
    EXPECT_EQ(RecentProjects::pathsFromSetting(reread), QStringList{project(1)});
}

TEST_F(RecentProjectsTest, ASettingOfTheWrongShapeLoadsNothingAndStaysStored)
{
    // The first two hold a valid path beside an element that QVariant could convert to a string:
    // one wrong element rejects the whole list.
    const QVariant wrongShapes[] = {
        QVariantList{project(1), QByteArray("not a path")},
        QVariantList{project(1), 17},
        QVariantMap{{QStringLiteral("a"), project(1)}},
    };
    for (const QVariant &value : wrongShapes) {
        QSettings().setValue(QStringLiteral("recentProjectURLs"), value);
        RecentProjects recents;
        recents.load();
        EXPECT_TRUE(recents.urls().isEmpty()) << value.typeName();
        EXPECT_EQ(QSettings().value(QStringLiteral("recentProjectURLs")), value);
    }
}

TEST_F(RecentProjectsTest, OpeningAnEntryWhoseFileIsGoneAlertsAndKeepsTheEntry)
{
    ProjectStore store;
    const QString saved = dir.filePath(QStringLiteral("Gone.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    // Pushes the saved show from the front to index 1, so a failed open that moved its entry would
    // show in the final order.
    store.recentProjects().add(project(1));
    ASSERT_TRUE(QFile::remove(saved));
    test::AlertLog alerts;
    alerts.attach(store);

    EXPECT_FALSE(store.openProject(store.recentProjects().urls().at(1)));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].first, QStringLiteral("Could not open project"));
    EXPECT_EQ(store.recentProjects().urls(), (QStringList{project(1), QDir::cleanPath(saved)}));
}

TEST_F(RecentProjectsTest, ClearingEmptiesTheListAndRemovesTheSetting)
{
    RecentProjects recents;
    recents.add(project(1));
    recents.clear();
    EXPECT_TRUE(recents.urls().isEmpty());
    // The key itself must go, not just hold an empty list.
    EXPECT_FALSE(QSettings().contains(QStringLiteral("recentProjectURLs")));
    RecentProjects restarted;
    restarted.load();
    EXPECT_TRUE(restarted.urls().isEmpty());
}

TEST_F(RecentProjectsTest, MenuTitlesDropUpToTwoExtensions)
{
    // At most two endings go: a.b.c.ledproject loses .ledproject, then .c, and stays a.b. A name
    // without a dot is unchanged.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/shows/Show.final.ledproject"), QStringLiteral("Show")},
        {QStringLiteral("/shows/Show.ledproject"), QStringLiteral("Show")},
        {QStringLiteral("/shows/a.b.c.ledproject"), QStringLiteral("a.b")},
        {QStringLiteral("/shows/Plain"), QStringLiteral("Plain")},
    };
    for (const auto &[path, title] : cases)
        EXPECT_EQ(RecentProjects::menuTitle(path), title) << path.toStdString();
}

} // namespace
} // namespace vm
