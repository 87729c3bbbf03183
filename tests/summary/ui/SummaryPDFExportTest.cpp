/*
 * Runs the summary PDF export against a real controller and store, with dialogs that answer from
 * preset values and record what they were asked. Most tests press the tab's own button through the
 * fixture, then compare the version counter, the dirty flag, the recorded warnings and the files
 * on disk. The project is saved before an export, so a dirty flag seen afterwards comes from the
 * export itself. Alerts are shown from the event loop, so warnings are complete only once the loop
 * has gone idle.
 */
#include "summary/ui/SummaryPDFExport.h"

#include "app/AppController.h"
#include "app/AppTestSupport.h"
#include "app/CursorNotingDialogs.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "store/ProjectStore.h"
#include "support/FileSystemFixtures.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

namespace vm::test {
namespace {

class SummaryPDFExportTest : public ::testing::Test
{
protected:
    // Declared ahead of the controller that is built on it: members are destroyed in reverse
    // order, so the dialogs outlive the controller.
    CursorNotingDialogs dialogs;
    std::unique_ptr<AppController> controller;
    QTemporaryDir dir;

    void SetUp() override
    {
        clearSettings();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // missing folder or controller.
        ASSERT_TRUE(dir.isValid());
        controller = std::make_unique<AppController>(dialogs);
        controller->start();
        store().newProject();
        store().setProjectName(QStringLiteral("Main Stage"));
        store().setWalls({makeScreen(4, 3).named(QStringLiteral("Main"))});
        markSaved();
    }
    void TearDown() override
    {
        // The controller goes first, so settings stored while it shuts down are cleared too and do
        // not reach the next test.
        controller.reset();
        clearSettings();
    }
    ProjectStore &store() { return controller->store(); }
    // The assertion leaves only this helper; the calling test is marked as failed but carries on.
    void markSaved() { ASSERT_TRUE(store().saveProject(dir.filePath(QStringLiteral("show.ledproject")))); }
    // Exports as the Summary tab's button does, then lets the deferred alerts show.
    void exportFromTheTab()
    {
        // The view is local and is destroyed on return, so the wait for the event loop has to
        // happen inside this function.
        SummaryView view(controller->mainWindow()->view().context(), {.mediaBundle = std::nullopt,
                                                                      .summaryPDF = summaryPDFExportAction()});
        QPushButton *button = nullptr;
        for (QPushButton *candidate : view.findChildren<QPushButton *>())
            if (candidate->text() == QStringLiteral("Export Summary PDF"))
                button = candidate;
        ASSERT_NE(button, nullptr);
        button->click();
        // Counted before the event loop runs again, which separates an alert raised inside the
        // click from one deferred until after it.
        alertsRightAfter = dialogs.warnings.size();
        waitUntilIdle();
    }
    size_t alertsRightAfter = 0;
};

// The counter rises on every confirmed location and names the next file; the header shows it.
TEST_F(SummaryPDFExportTest, ConfirmedExportsCountAndNameTheFile)
{
    // The proposed name looks one ahead of the stored counter: at 0 it has no suffix, at 1 it ends
    // in _v2. The header prints the counter after it has risen, so the second round reads v2 in
    // both places.
    const struct
    {
        QString proposed;
        int64_t counter;
        QString label;
    } rounds[] = {
        {QStringLiteral("Main Stage_summary.pdf"), 1, QStringLiteral(u"LED FACT SHEET · v1")},
        {QStringLiteral("Main Stage_summary_v2.pdf"), 2, QStringLiteral(u"LED FACT SHEET · v2")},
    };
    for (const auto &round : rounds) {
        // Saving again clears the dirty flag left by the previous round, while the counter has to
        // survive the save.
        markSaved();
        const QString path = dir.filePath(round.proposed);
        dialogs.saveLocation = path;
        exportFromTheTab();
        ASSERT_FALSE(dialogs.savePanels.empty());
        const SavePanelRequest &panel = dialogs.savePanels.back();
        EXPECT_EQ(panel.title, QStringLiteral("Export Summary PDF"));
        EXPECT_EQ(panel.proposedFileName, round.proposed);
        EXPECT_EQ(panel.nameFilter, QStringLiteral("PDF Document (*.pdf)"));
        EXPECT_EQ(store().summaryPDFVersion(), round.counter);
        EXPECT_TRUE(store().isDirty());
        // The text is simplified first because line breaks and runs of spaces from the PDF would
        // otherwise split the label.
        EXPECT_TRUE(pdfPageText(path, 1).simplified().contains(round.label)) << round.proposed.toStdString();
    }
    EXPECT_TRUE(dialogs.warnings.empty());
}

// A group of two pitches prints the size it has: 5.0 m of Black Onyx 2 beside 4.5 m of Absen.
TEST_F(SummaryPDFExportTest, AGroupOfTwoPitchesPrintsItsPhysicalSize)
{
    const QUuid group = QUuid::createUuid();
    store().setWalls({makeScreen(ProductType::roeBO2, 10, 6).named(QStringLiteral("Left")).inGroup(group).with(
                          [](ScreenWall &w) { w.groupName = QStringLiteral("Main Wall"); }),
                      makeScreen(ProductType::absenPL25, 9, 6).named(QStringLiteral("Right")).inGroup(group).with(
                          [](ScreenWall &w) { w.groupPanelCol = 1760; })});
    markSaved();
    const QString path = dir.filePath(QStringLiteral("Main Stage_summary.pdf"));
    dialogs.saveLocation = path;
    exportFromTheTab();
    const QString text = pdfPageText(path, 1).simplified();
    // Together the screens are 9.5 m wide, which is 31.17 ft and prints as 31.2; 3.0 m of height
    // is 9.84 ft and prints as 9.8. A width of 29.2 ft would be only 8.9 m, less than the two
    // screens side by side.
    EXPECT_TRUE(text.contains(QStringLiteral(u"31.2w × 9.8h (ft)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("29.2w"))) << text.toStdString();
}

TEST_F(SummaryPDFExportTest, CancelChangesNothing)
{
    // No location stands for a cancelled panel. The panel is still asked once, but the counter,
    // the dirty flag and the folder stay as they were.
    dialogs.saveLocation.reset();
    exportFromTheTab();
    EXPECT_EQ(dialogs.savePanels.size(), 1u);
    EXPECT_EQ(store().summaryPDFVersion(), 0);
    EXPECT_FALSE(store().isDirty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("show.ledproject")});
}

// Nothing to draw: the confirmed export still counts, but writes no file and says nothing.
TEST_F(SummaryPDFExportTest, NoSizedScreenCountsButWritesNothing)
{
    store().setWalls({makeScreen(0, 4), makeScreen(3, 0)});
    markSaved();
    dialogs.saveLocation = dir.filePath(QStringLiteral("empty_summary.pdf"));
    // Called directly, since the tab offers no export button while no screen has both a width and
    // a height.
    exportSummaryPDF({store(), dialogs}, false);
    waitUntilIdle();
    EXPECT_EQ(store().summaryPDFVersion(), 1);
    EXPECT_TRUE(store().isDirty());
    EXPECT_FALSE(QFile::exists(*dialogs.saveLocation));
    EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(SummaryPDFExportTest, AFolderRefusingTheFileIsReportedOnce)
{
    ReadOnlyFolder readOnly;
    if (!readOnly.isValid())
        GTEST_SKIP() << "no folder here refuses new files";
    dialogs.saveLocation = readOnly.filePath(QStringLiteral("Main Stage_summary.pdf"));
    exportFromTheTab();
    EXPECT_EQ(alertsRightAfter, 0u) << "the alert waits for the event loop";
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("Summary PDF Export Failed"));
    EXPECT_FALSE(dialogs.warnings[0].second.isEmpty());
    EXPECT_FALSE(QFile::exists(*dialogs.saveLocation));
    // The counter follows the confirmed location and not a successful write, so a failed export
    // uses up a version as well.
    EXPECT_EQ(store().summaryPDFVersion(), 1);
}

// A disk that fills up midway: the older file stays byte for byte, the reason is the system's.
TEST_F(SummaryPDFExportTest, AFailedWriteLeavesTheOlderFileWhole)
{
    SmallDiskFolder small(64);
    if (!small.isValid())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString path = small.filePath(QStringLiteral("Main Stage_summary.pdf"));
    const QByteArray older = "%PDF-1.4 an older summary\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(older);
    }
    // A logo of noise does not compress: the document outgrows the disk.
    QImage noise(600, 200, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    store().addLogo(QStringLiteral("noise"), png);

    dialogs.saveLocation = path;
    exportFromTheTab();
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("Summary PDF Export Failed"));
    EXPECT_EQ(dialogs.warnings[0].second, systemErrorText(ENOSPC));
    EXPECT_EQ(readFile(path), older);
    // A single entry also proves that the failed write left no partial or temporary file beside
    // the older one.
    EXPECT_EQ(QDir(small.path()).entryList(QDir::Files), QStringList{QStringLiteral("Main Stage_summary.pdf")});
}

// The window's thread draws every page: the busy cursor shows from the click until the file
// is written (a panel asked meanwhile steps aside in the real dialogs).
TEST_F(SummaryPDFExportTest, TheExportIsBusyUntilTheFileIsWritten)
{
    const QString path = dir.filePath(QStringLiteral("Main Stage_summary.pdf"));
    dialogs.saveLocation = path;
    exportFromTheTab();
    EXPECT_EQ(dialogs.cursorWhenAsked, Qt::WaitCursor);
    EXPECT_TRUE(QFile::exists(path));
    // No override cursor may remain: Qt keeps them on a stack, so one set without a matching
    // restore would leave the application looking busy.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace vm::test
