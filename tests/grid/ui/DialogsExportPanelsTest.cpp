/*
 * Puts the export panels in front of a fake set of dialogs: answers preset on the fake must come
 * back as return values, and what was asked is read back from its records.
 */
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "grid/ui/DialogsExportPanels.h"

using namespace vm;

// The exports' questions reach the application's dialogs: a save panel for PNG files only,
// the folder panel, and both alerts with what they list.
TEST(DialogsExportPanels, AsksTheApplicationsDialogs)
{
    test::FakeDialogs dialogs;
    dialogs.saveLocation = QStringLiteral("/tmp/chosen.png");
    dialogs.folderAnswer = QStringLiteral("/tmp/folder");
    DialogsExportPanels panels(dialogs);

    EXPECT_EQ(panels.choosePngFile(QStringLiteral("Export Grid as PNG (1×1px)"), QStringLiteral("W_1x1.png")),
              dialogs.saveLocation);
    // ASSERT rather than EXPECT, because the next lines read element 0, which an empty list does
    // not have.
    ASSERT_EQ(dialogs.savePanels.size(), 1u);
    EXPECT_EQ(dialogs.savePanels[0].title, QStringLiteral("Export Grid as PNG (1×1px)"));
    EXPECT_EQ(dialogs.savePanels[0].proposedFileName, QStringLiteral("W_1x1.png"));
    // The call passes only a title and a file name, so the filter and suffix are supplied beneath
    // it; rewording either there means changing it here.
    EXPECT_EQ(dialogs.savePanels[0].nameFilter, QStringLiteral("PNG Image (*.png)"));
    EXPECT_EQ(dialogs.savePanels[0].defaultSuffix, QStringLiteral("png"));

    EXPECT_EQ(panels.chooseFolder(QStringLiteral("Export Projector PNGs — W")), dialogs.folderAnswer);
    ASSERT_EQ(dialogs.folderQuestions.size(), 1u);
    EXPECT_EQ(dialogs.folderQuestions[0].title, QStringLiteral("Export Projector PNGs — W"));
    EXPECT_EQ(dialogs.folderQuestions[0].confirmLabel, QStringLiteral("Choose Folder"));

    panels.warn(QStringLiteral("PNG Export Failed"), QStringLiteral("\"W.png\" could not be written."),
                QStringLiteral("Permission denied"));
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    // Comparing the whole list also proves that exactly one detail was recorded.
    EXPECT_EQ(dialogs.warningDetails, std::vector<QString>{QStringLiteral("Permission denied")});

    const std::vector<FailedFile> files{{QStringLiteral("W_P1_1920x1080.png"), QStringLiteral("Permission denied")}};
    panels.warnFailedFiles(QStringLiteral("PNG Export Failed"), QStringLiteral("Some failed."), files);
    ASSERT_EQ(dialogs.failedFilesWarnings.size(), 1u);
    // Vector equality covers the number and order of the files too.
    EXPECT_EQ(dialogs.failedFilesWarnings[0].files, files);
}
