// "Export JSX for After Effects…" from the real menu: the save panel is answered by a script,
// everything else is real (store, builder, file, the deferred alert).

#include "exports/DesignFixtures.h"
#include "exports/ui/ExportMenuTest.h"

#include "app/AppController.h"
#include "app/MenuBar.h"
#include "exports/AfterEffectsScript.h"
#include "exports/ui/ExportCommands.h"
#include "store/ProjectStore.h"
#include "support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace vm {
namespace {

// Exports the After Effects script through the real Export menu, then checks the saved text and
// runs it under node. The base fixture supplies a project with a mixed group and a lone screen,
// and tests that need other screens replace the walls first. dialogs.saveLocation answers the save
// panel, and exportFromMenu returns once the deferred alerts have been shown. Tests of refused or
// failed exports check that no file appears and that a warning comes only after the command has
// returned.
class JsxExportCommandTest : public test::ExportMenuTest<test::FakeDialogs>
{
protected:
    JsxExportCommandTest() : ExportMenuTest(QStringLiteral("Export JSX for After Effects…")) {}

    // The project is called "Show: Main/Side"; the colon and slash are dropped for the file name,
    // giving "Show MainSide".
    QString target() const { return QDir(destination.path()).filePath(QStringLiteral("Show MainSide_AE.jsx")); }
};

TEST_F(JsxExportCommandTest, SavesTheScriptWhereTheUserSays)
{
    dialogs.saveLocation = target();
    exportFromMenu();

    ASSERT_EQ(dialogs.savePanels.size(), 1u);
    EXPECT_EQ(dialogs.savePanels[0].title, QStringLiteral("Export JSX for After Effects"));
    EXPECT_EQ(dialogs.savePanels[0].proposedFileName, QStringLiteral("Show MainSide_AE.jsx"));
    EXPECT_EQ(dialogs.savePanels[0].defaultSuffix, QStringLiteral("jsx"));
    const QByteArray written = test::readFile(target());
    // The builder is given the project name as stored, with its colon and slash; only the file
    // name is cleaned.
    EXPECT_EQ(written, buildAfterEffectsScript(test::mixedGroup(), QStringLiteral("Show: Main/Side")).toUtf8());
    // These three bytes are the UTF-8 byte order mark.
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    // The written file itself reads as ECMAScript 3 and runs through to its alert.
    QProcess node;
    node.start(QStringLiteral("node"),
               {test::dataPath(QStringLiteral("exports/aescript/run_in_mock.js")), target(), QStringLiteral("1")});
    // Node has to be on the path: a process that never starts makes this false as well.
    ASSERT_TRUE(node.waitForFinished(60000));
    const QByteArray report = node.readAllStandardOutput();
    // Both output streams go into the message, so a failed run shows the mock's report next to
    // node's own errors.
    EXPECT_EQ(node.exitCode(), 0) << report.toStdString() << node.readAllStandardError().toStdString();
    EXPECT_TRUE(report.contains("\"error\":null") && report.contains("Created 6 composition(s)")) << report.left(300).toStdString();
    EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(JsxExportCommandTest, CancellingThePanelWritesNothing)
{
    dialogs.saveLocation.reset();
    exportFromMenu();
    EXPECT_EQ(dialogs.savePanels.size(), 1u);
    EXPECT_TRUE(QDir(destination.path()).isEmpty());
    EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(JsxExportCommandTest, AFailedWriteIsReportedAfterTheCommand)
{
    test::ReadOnlyFolder readOnly;
    if (!readOnly.isValid())
        GTEST_SKIP() << "no folder here refuses new files";
    dialogs.saveLocation = QDir(readOnly.path()).filePath(QStringLiteral("x_AE.jsx"));
    exportFromMenu();
    EXPECT_EQ(alertsRightAfter, 0u) << "the alert waits for the event loop";
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("JSX Export Failed"));
    EXPECT_FALSE(dialogs.warnings[0].second.isEmpty());
    // The file did not exist before, so even an empty one left by the failed write would be
    // caught.
    EXPECT_FALSE(QFile::exists(*dialogs.saveLocation));
}

// A group After Effects cannot make a composition of: no panel, no file, and an alert that names
// the composition, its size and the limit, after the command.
TEST_F(JsxExportCommandTest, AProjectBeyondAfterEffectsLimitsWritesNoScript)
{
    // Both screens carry this same id, which makes them one group and so one composition.
    const QUuid group = QUuid::fromString(QStringLiteral("{6f1c2a9e-4444-4c3b-9d7e-000000000001}"));
    // Each screen is 10 × 1600 = 16000 px wide and 10 × 100 = 1000 px high, which is within the
    // limit by itself. With B starting at 16000, the group reaches 16000 + 16000 = 32000 px and
    // passes 30,000.
    const auto member = [&](const char *name, int64_t col) {
        return test::makeScreen(10, 10).withCustomPanels(1600, 100).named(QLatin1String(name)).inGroup(group).with([&](ScreenWall &w) {
            w.groupName = QStringLiteral("Stage");
            w.groupPanelCol = col;
        });
    };
    store().setWalls({member("A", 0), member("B", 16000)});
    // The panel would be answered if it opened, so a missing limit check would show up as a file
    // in destination.
    dialogs.saveLocation = target();
    exportFromMenu();

    EXPECT_TRUE(dialogs.savePanels.empty());
    EXPECT_TRUE(QDir(destination.path()).isEmpty());
    EXPECT_EQ(alertsRightAfter, 0u) << "the alert waits for the event loop";
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("JSX Export Failed"));
    // The composition's name is the group's name with "_design" added, so the alert points to the
    // group and not to A or B.
    EXPECT_EQ(dialogs.warnings[0].second,
              QStringLiteral(u"The composition \"Stage_design\" would be 32000 × 1000 px, but After Effects makes "
                             u"compositions from 4 to 30,000 px wide and high. No script was written."));
}

TEST_F(JsxExportCommandTest, NothingToExportWithoutAScreenWithPanels)
{
    // A screen with a side of 0 has no panels, so the project is not empty and yet has nothing to
    // export.
    store().setWalls({test::makeScreen(0, 4)});
    QAction *action = exportAction();
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());
    // Called directly because the disabled item cannot be chosen; the command has to turn back
    // before it opens a panel.
    exportAfterEffectsJSX({store(), dialogs});
    EXPECT_TRUE(dialogs.savePanels.empty());
    store().setWalls(test::loneScreens());
    // Nothing reopens the menu here, so the same item must become enabled through the change of
    // walls alone.
    EXPECT_TRUE(action->isEnabled());
}

} // namespace
} // namespace vm
