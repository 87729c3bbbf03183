// "Export SVG for Illustrator…" from the real menu: the folder panel is answered by a script,
// everything else is real (store, builders, folder, files, the deferred alerts).

#include "exports/DesignFixtures.h"
#include "exports/ui/ExportMenuTest.h"
#include "exports/SvgFileChecks.h"

#include "app/AppController.h"
#include "app/MenuBar.h"
#include "exports/SvgTemplates.h"
#include "exports/ui/ExportCommands.h"
#include "model/ContentLayoutExportMode.h"
#include "store/ProjectStore.h"
#include "support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace vm {
namespace {

// Runs the SVG export through its menu action against scripted dialogs, then compares the folder
// names, file names and bytes on disk with what buildSVGTemplates returns. A test usually sets or
// clears folderAnswer, calls exportFromMenu, and only then reads the questions, alerts and
// revealed paths that the dialogs recorded. The store, the dialogs and the destination folder come
// from the fixture, so a second export within one test meets the files and settings left by the
// first.
const QString kFolderName = QStringLiteral("Show MainSide_SVG");

// The scripted panel, which can also act while it is open (as a user might elsewhere).
class PanelDialogs : public test::FakeDialogs
{
public:
    // Left empty unless a test sets it. It runs while the panel counts as open, so its changes to
    // the store land between the command's start and the writing of the files.
    std::function<void()> whilePanelIsOpen;

    std::optional<QString> runFolderPanel(const FolderPanelRequest &request) override
    {
        // Calling an empty std::function throws, and most tests leave this one unset.
        if (whilePanelIsOpen)
            whilePanelIsOpen();
        // The hook runs first and the base class still gives the answer, so a test changes the
        // project during the question without changing the reply.
        return FakeDialogs::runFolderPanel(request);
    }
};

class SvgExportCommandTest : public test::ExportMenuTest<PanelDialogs>
{
protected:
    SvgExportCommandTest() : ExportMenuTest(QStringLiteral("Export SVG for Illustrator…")) {}

    QString exportFolder() const { return QDir(destination.path()).filePath(kFolderName); }
    // QDir::Files leaves out directories, so a directory standing under a template's name is not
    // counted. A folder that does not exist gives an empty list.
    QStringList written() const { return QDir(exportFolder()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(SvgExportCommandTest, WritesTheTemplatesIntoANewFolderAndOpensIt)
{
    dialogs.folderAnswer = destination.path();
    exportFromMenu();

    ASSERT_EQ(dialogs.folderQuestions.size(), 1u);
    const FolderPanelRequest &panel = dialogs.folderQuestions.front();
    EXPECT_EQ(panel.title, QStringLiteral("Export SVG Files"));
    EXPECT_EQ(panel.message, QStringLiteral("A folder named \"Show MainSide_SVG\" will be created at the chosen location."));
    EXPECT_EQ(panel.confirmLabel, QStringLiteral("Export Here"));

    // The builder gets the raw project name, while the folder name has lost the characters a path
    // cannot hold: "Show: Main/Side" becomes "Show MainSide". The mode is perScreen because that
    // is what an absent setting means.
    const TextFileSet expected = buildSVGTemplates(test::mixedGroup(), QStringLiteral("Show: Main/Side"),
                                                   ContentLayoutExportMode::perScreen);
    // Three files for the screens and three overviews. Stopping here on another count keeps the
    // loop below from passing over an empty set.
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(written().size(), expected.size());
    for (const TextFile &file : expected) {
        SCOPED_TRACE(file.name.toStdString());
        const QString path = QDir(exportFolder()).filePath(file.name);
        EXPECT_EQ(test::readFile(path), file.text.toUtf8());
        // Matching the builder's text would not show that the text itself is valid, so each file
        // is also checked for well-formedness.
        const test::ToolRun lint = test::checkWellFormed(path);
        EXPECT_TRUE(lint.ok) << lint.errors.toStdString();
    }
    EXPECT_EQ(dialogs.revealedPaths, std::vector<QString>{exportFolder()});
    EXPECT_TRUE(dialogs.warnings.empty());
    EXPECT_TRUE(dialogs.failedFilesWarnings.empty());
}

TEST_F(SvgExportCommandTest, TheMediaGuideSettingChoosesTheFiles)
{
    struct Case
    {
        const char *name;
        std::optional<QString> setting;
        // Only the files that depend on the setting; the three overviews are added to every case
        // below.
        QStringList unitFiles;
    };
    // Unknown text acts like an absent setting. "fullRaster" drops the files per unit, and
    // "perScreenAndParts" adds the undivided Mixed Stage beside its two parts. With the overviews
    // the cases give 6, 6, 3 and 7 files.
    const Case cases[] = {
        {"absent", std::nullopt, {QStringLiteral("Floor.svg"), QStringLiteral("Mixed Stage_Pearl.svg"), QStringLiteral("Mixed Stage_Vanish.svg")}},
        {"any other text", QStringLiteral("parts"),
         {QStringLiteral("Floor.svg"), QStringLiteral("Mixed Stage_Pearl.svg"), QStringLiteral("Mixed Stage_Vanish.svg")}},
        {"one raster", QStringLiteral("fullRaster"), {}},
        {"screens and parts", QStringLiteral("perScreenAndParts"),
         {QStringLiteral("Floor.svg"), QStringLiteral("Mixed Stage.svg"), QStringLiteral("Mixed Stage_Pearl.svg"),
          QStringLiteral("Mixed Stage_Vanish.svg")}},
    };
    const QStringList overviews = {QStringLiteral("Show MainSide_ALL_SCREENS_Canvas.svg"),
                                   QStringLiteral("Show MainSide_ALL_SCREENS_Native_Pixels.svg"),
                                   QStringLiteral("Show MainSide_Surfaces.svg")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An export leaves other files in the folder alone, so without this the "one raster" case
        // would still find the three unit files of the case before it.
        QDir(exportFolder()).removeRecursively();
        if (c.setting)
            QSettings().setValue(QLatin1String(kContentLayoutSettingKey), *c.setting);
        else
            QSettings().remove(QLatin1String(kContentLayoutSettingKey));
        dialogs.folderAnswer = destination.path();
        exportFromMenu();
        QStringList expected = c.unitFiles + overviews;
        // written() is sorted by name, so sorting here makes the order of the table above
        // irrelevant.
        expected.sort();
        EXPECT_EQ(written(), expected);
    }
}

TEST_F(SvgExportCommandTest, CancellingThePanelWritesNothing)
{
    // A panel without an answer stands for a cancelled one.
    dialogs.folderAnswer.reset();
    exportFromMenu();
    EXPECT_EQ(dialogs.folderQuestions.size(), 1u);
    // Not even an empty export folder may be left behind.
    EXPECT_TRUE(QDir(destination.path()).isEmpty());
    EXPECT_TRUE(dialogs.revealedPaths.empty());
    EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(SvgExportCommandTest, AFolderThatCannotBeMadeIsReportedAfterTheCommand)
{
    test::ReadOnlyFolder readOnly;
    // Some accounts and file systems let every write through, and then the failure cannot be
    // produced.
    if (!readOnly.isValid())
        GTEST_SKIP() << "no folder here refuses new files";
    dialogs.folderAnswer = readOnly.path();
    exportFromMenu();
    // This is the count from the moment the command returned. The alert itself has been shown by
    // the time the next line looks for it.
    EXPECT_EQ(alertsRightAfter, 0u) << "the alert waits for the event loop";
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("SVG Export Failed"));
    // Everything after the first line break, so the system's own wording can be checked apart from
    // the fixed first line.
    const QString reason = dialogs.warnings[0].second.section(QLatin1Char('\n'), 1);
    EXPECT_EQ(dialogs.warnings[0].second, QStringLiteral("Could not create folder:\n") + reason);
    // Refused permission and a read-only file system are both acceptable, depending on how the
    // folder refuses new files.
    EXPECT_TRUE(reason == test::systemErrorText(EACCES) || reason == test::systemErrorText(EROFS)) << reason.toStdString();
    EXPECT_TRUE(dialogs.revealedPaths.empty());
    EXPECT_TRUE(dialogs.failedFilesWarnings.empty());
}

TEST_F(SvgExportCommandTest, AFileThatFailsIsListedAndTheOthersAreWritten)
{
    // Something that is no file stands where one template goes.
    ASSERT_TRUE(QDir().mkpath(QDir(exportFolder()).filePath(QStringLiteral("Floor.svg"))));
    dialogs.folderAnswer = destination.path();
    exportFromMenu();

    EXPECT_EQ(alertsRightAfter, 0u);
    // One alert covers the whole export, with the failed files as its list.
    ASSERT_EQ(dialogs.failedFilesWarnings.size(), 1u);
    const auto &alert = dialogs.failedFilesWarnings.front();
    EXPECT_EQ(alert.title, QStringLiteral("SVG Export — some files failed"));
    ASSERT_EQ(alert.files.size(), 1u);
    EXPECT_EQ(alert.files[0].name, QStringLiteral("Floor.svg"));
    EXPECT_FALSE(alert.files[0].reason.isEmpty());
    // Six templates less Floor.svg, whose place is still taken by a directory that written()
    // skips.
    EXPECT_EQ(written().size(), 5);
    // The folder opens all the same.
    EXPECT_EQ(dialogs.revealedPaths.size(), 1u);
    EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(SvgExportCommandTest, ASecondExportReusesTheFolder)
{
    dialogs.folderAnswer = destination.path();
    exportFromMenu();
    const QString floor = QDir(exportFolder()).filePath(QStringLiteral("Floor.svg"));
    const QByteArray first = test::readFile(floor);
    ASSERT_FALSE(first.isEmpty());
    // A name the export does not produce, to show that reusing the folder does not clear it.
    QFile stale(QDir(exportFolder()).filePath(QStringLiteral("Old Screen.svg")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();

    // Widening the last screen to 12 panels must change Floor.svg: its new text holds 1920×640,
    // which is 160 pixels for each of the 12 panels.
    store().updateWall(store().walls().back().id, [](ScreenWall &w) { w.widthPanels = 12; });
    exportFromMenu();
    EXPECT_TRUE(dialogs.warnings.empty() && dialogs.failedFilesWarnings.empty());
    EXPECT_NE(test::readFile(floor), first);
    EXPECT_TRUE(test::readFile(floor).contains(QStringLiteral(u"1920×640").toUtf8()));
    EXPECT_EQ(test::readFile(stale.fileName()), QByteArray("old"));
}

TEST_F(SvgExportCommandTest, TheFilesShowTheProjectAsItWasWhenChosen)
{
    dialogs.folderAnswer = destination.path();
    // If the command read the store after the panel closed, the folder would carry the new name
    // and written() would find nothing under the old one.
    dialogs.whilePanelIsOpen = [this] {
        store().setProjectName(QStringLiteral("Renamed"));
        store().setWalls({test::makeScreen(2, 2).named(QStringLiteral("Late"))});
    };
    exportFromMenu();
    EXPECT_EQ(written().size(), 6);
    EXPECT_TRUE(QFile::exists(QDir(exportFolder()).filePath(QStringLiteral("Floor.svg"))));
}

TEST_F(SvgExportCommandTest, NothingToExportWithoutAScreenWithPanels)
{
    // A zero in either dimension leaves a screen without panels, so two screens still amount to
    // nothing to export.
    store().setWalls({test::makeScreen(0, 4), test::makeScreen(3, 0)});
    QAction *action = exportAction();
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());
    // Even when reached another way, it asks nothing.
    exportSVGFiles({store(), dialogs});
    EXPECT_TRUE(dialogs.folderQuestions.empty());
    // The same QAction must turn on again, so its state has to follow the store and not just the
    // moment it was looked up.
    store().setWalls(test::loneScreens());
    EXPECT_TRUE(action->isEnabled());
}

} // namespace
} // namespace vm
