// The Summary tab's "Export Media Bundle": the button opens the export options and nothing
// else; the options' Export asks for the folder and writes the bundle in the layout chosen.

#include "summary/ui/MediaBundleExport.h"

#include "app/AppController.h"
#include "app/AppTestSupport.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "exports/SvgTemplates.h"
#include "summary/ui/MediaGuideOptionsSheet.h"
#include "store/ProjectStore.h"
#include "summary/ui/SummaryPDFExport.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace vm::test {
namespace {

// Follows the media bundle from the Summary button to the files on disk. The view gets its export
// actions as hooks, and the fake dialogs record the folder question and the revealed path in place
// of a real chooser. The test first cancels the options, then exports, and uses the store's
// mediaGuideVersion to tell a finished export from an opened sheet.
class MediaBundleButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearSettings();
        ASSERT_TRUE(dir.isValid());
        controller = std::make_unique<AppController>(dialogs);
        controller->start();
        store().newProject();
        store().setProjectName(QStringLiteral("Main Stage"));
        store().setWalls({makeScreen(4, 3).named(QStringLiteral("Main"))});
        view = std::make_unique<SummaryView>(controller->mainWindow()->view().context(),
                                             SummaryExportHooks{mediaBundleExportAction(), summaryPDFExportAction()});
        view->show();
        waitUntilIdle();
    }
    void TearDown() override
    {
        // The view is built on the controller's window context, so it has to go before the
        // controller.
        view.reset();
        controller.reset();
        clearSettings();
    }
    ProjectStore &store() { return controller->store(); }
    // Matches the visible text, not the object name, and gives null when no button has it.
    QPushButton *button(const QString &title) const
    {
        for (QPushButton *candidate : view->findChildren<QPushButton *>())
            if (candidate->text() == title)
                return candidate;
        return nullptr;
    }
    // Null while no sheet hangs under the view.
    MediaGuideOptionsSheet *openSheet() const { return view->findChild<MediaGuideOptionsSheet *>(); }

    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    std::unique_ptr<SummaryView> view;
    QTemporaryDir dir;
};

TEST_F(MediaBundleButtonTest, TheButtonOpensOnlyTheOptionsAndTheirExportWritesTheBundle)
{
    QPushButton *exportButton = button(QStringLiteral("Export Media Bundle"));
    ASSERT_NE(exportButton, nullptr);
    exportButton->click();
    // A QPointer turns null when its object is destroyed, which is how the check after Cancel can
    // tell a deleted sheet from a hidden one.
    QPointer<MediaGuideOptionsSheet> sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isModal());
    EXPECT_TRUE(dialogs.folderQuestions.empty());
    EXPECT_EQ(store().mediaGuideVersion(), 0);

    sheet->cancelButton()->click();
    waitUntilIdle();
    EXPECT_TRUE(sheet.isNull()) << "a closed sheet goes";
    EXPECT_TRUE(dialogs.folderQuestions.empty());

    // Never-written settings export the gap note and one comp per screen.
    exportButton = button(QStringLiteral("Export Media Bundle"));
    ASSERT_NE(exportButton, nullptr);
    exportButton->click();
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    dialogs.folderAnswer = dir.path();
    sheet->exportButton()->click();
    waitUntilIdle();
    ASSERT_EQ(dialogs.folderQuestions.size(), 1u);
    EXPECT_EQ(dialogs.folderQuestions[0].title, QStringLiteral("Choose Export Destination"));
    QStringList svgs;
    // The expected names come from the same template builder, so the test compares file names with
    // the chosen layout and does not look at their contents.
    for (const TextFile &file : buildSVGTemplates(store().activeWalls(), QStringLiteral("Main Stage"),
                                                  ContentLayoutExportMode::perScreen))
        svgs << file.name;
    // The folder is listed by name, so the expected list needs the same order.
    svgs.sort();
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Main Stage/SVG"))).entryList(QDir::Files, QDir::Name), svgs);
    EXPECT_EQ(dialogs.revealedPaths, std::vector<QString>{dir.filePath(QStringLiteral("Main Stage"))});
    // From 0 to 1: the export counted once, and the cancelled sheet did not count.
    EXPECT_EQ(store().mediaGuideVersion(), 1);
}

} // namespace
} // namespace vm::test
