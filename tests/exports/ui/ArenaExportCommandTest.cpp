// "Export Resolume Arena Output…" from the real menu: the save panel is answered by a script,
// everything else is real (store, builder, file, alerts).

#include "exports/ui/ExportMenuTest.h"

#include "exports/ArenaOutput.h"
#include "exports/ui/ExportCommands.h"
#include "support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace vm {
namespace {

// Runs the Arena output export from the real Export menu and checks both the dialogs it raises and
// the file it leaves. A test puts the save panel's answer in dialogs.saveLocation, or clears it to
// cancel, before exportFromMenu triggers the item and waits for the deferred alerts. The panels
// and alerts are then read from the lists that dialogs keeps. Saved files go to a temporary
// folder, but the preset folder lies under the home folder and so needs its own removal in
// TearDown.
class ArenaExportCommandTest : public test::ExportMenuTest<test::FakeDialogs>
{
protected:
    ArenaExportCommandTest() : ExportMenuTest(QStringLiteral("Export Resolume Arena Output…")) {}
    void TearDown() override
    {
        // The preset folder test creates this outside destination, so nothing else removes it.
        // Left behind, it would break the "absent" round of the next run.
        QDir(QDir::home().filePath(QStringLiteral("Documents/Resolume Arena"))).removeRecursively();
        ExportMenuTest::TearDown();
    }

    QString target() const { return QDir(destination.path()).filePath(QStringLiteral("Show MainSide_ArenaOutput.xml")); }
};

TEST_F(ArenaExportCommandTest, SavesThePresetAndSaysHowToLoadIt)
{
    dialogs.saveLocation = target();
    exportFromMenu();

    ASSERT_EQ(dialogs.savePanels.size(), 1u);
    EXPECT_EQ(dialogs.savePanels[0].title, QStringLiteral("Export Resolume Arena Advanced Output"));
    EXPECT_EQ(dialogs.savePanels[0].proposedFileName, QStringLiteral("Show MainSide_ArenaOutput.xml"));
    EXPECT_EQ(dialogs.savePanels[0].defaultSuffix, QStringLiteral("xml"));
    // The file is the builder's text for the project, at the moment its ids say.
    const QByteArray written = test::readFile(target());
    // The builder takes a moment as its last argument, and the first uniqueId in the file is that
    // moment plus 14. An id of 1014 therefore means the file was built for 1000, and rebuilding
    // with 1000 must give the same bytes.
    const QRegularExpressionMatch firstID = QRegularExpression(QStringLiteral("uniqueId=\"(\\d+)\"")).match(QString::fromUtf8(written));
    ASSERT_TRUE(firstID.hasMatch());
    EXPECT_EQ(written, buildArenaOutputXML(test::mixedGroup(), QStringLiteral("Show: Main/Side"),
                                           firstID.captured(1).toLongLong() - 14)
                           .toUtf8());
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), target()});
    // This is also false when xmllint cannot be started, so the tool has to be on the path.
    ASSERT_TRUE(lint.waitForFinished(60000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    // The success alert is shown at once, not after the command.
    EXPECT_EQ(alertsRightAfter, 0u);
    ASSERT_EQ(dialogs.informations.size(), 1u);
    EXPECT_EQ(dialogs.informations[0].first, QStringLiteral("Arena Output Exported"));
    EXPECT_EQ(dialogs.informations[0].second,
              QStringLiteral("Saved 3 screen(s) to:\n") + target()
                  + QStringLiteral("\n\nIn Resolume Arena: Advanced Output > Presets (top-left) > Load Preset"));
    EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(ArenaExportCommandTest, ThePanelOpensInArenasPresetFolderOnlyWhenThereIsOne)
{
    // The absent round must come first, because the present round creates the folder and it stays
    // until TearDown.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present ? "present" : "absent");
        if (present) {
            ASSERT_TRUE(QDir().mkpath(arenaPresetFolder()));
        }
        // The list grows with each panel, so it is emptied to let every round expect exactly one.
        dialogs.savePanels.clear();
        dialogs.saveLocation.reset();
        exportFromMenu();
        ASSERT_EQ(dialogs.savePanels.size(), 1u);
        // Without Arena's folder, the one every panel starts in: here, no project file, home.
        EXPECT_EQ(dialogs.savePanels[0].startFolder, present ? arenaPresetFolder() : QDir::homePath());
    }
    // The loop takes its expected folder from arenaPresetFolder() itself, so the path is spelled
    // out once here.
    EXPECT_EQ(arenaPresetFolder(), QDir::homePath() + QStringLiteral("/Documents/Resolume Arena/Presets/Advanced Output"));
    EXPECT_TRUE(QDir(destination.path()).isEmpty()) << "a cancelled panel writes nothing";
    EXPECT_TRUE(dialogs.warnings.empty() && dialogs.informations.empty());
}

TEST_F(ArenaExportCommandTest, AFailedWriteKeepsTheEarlierFileAndIsReportedAfterTheCommand)
{
    test::SmallDiskFolder disk(16);
    if (!disk.isValid())
        GTEST_SKIP() << "no small file system can be mounted here";
    dialogs.saveLocation = disk.filePath(QStringLiteral("x_ArenaOutput.xml"));
    QFile earlier(*dialogs.saveLocation);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("<earlier/>\n");
    // Closing flushes the buffered bytes, so the earlier file is complete on disk before the
    // export tries to replace it.
    earlier.close();

    exportFromMenu();
    EXPECT_EQ(alertsRightAfter, 0u) << "the alert waits for the event loop";
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("Arena Output Export Failed"));
    EXPECT_FALSE(dialogs.warnings[0].second.isEmpty());
    EXPECT_TRUE(dialogs.informations.empty());
    // Comparing the whole content rules out a truncated file as well as a half-written new one.
    EXPECT_EQ(test::readFile(*dialogs.saveLocation), QByteArray("<earlier/>\n"));
}

TEST_F(ArenaExportCommandTest, NothingToExportWithoutAScreenWithPanels)
{
    // The project does have a screen, but one side is 0, so it holds no panels.
    store().setWalls({test::makeScreen(0, 4)});
    QAction *action = exportAction();
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());
    // exportFromMenu would stop at the disabled item, so the command is called directly to show
    // that it also refuses by itself.
    exportArenaOutput({store(), dialogs});
    EXPECT_TRUE(dialogs.savePanels.empty());
    store().setWalls(test::loneScreens());
    // The pointer fetched earlier is used again and the menu is not reopened, so the item has to
    // follow the store's walls by itself.
    EXPECT_TRUE(action->isEnabled());
}

} // namespace
} // namespace vm
