// Long exports under the real progress dialog: the writing runs off the window's thread, the
// dialog counts the files written of the total, and its Cancel stops the export, leaving
// whole files only and saying how many.

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "grid/GridPngExport.h"
#include "grid/ui/DialogsExportPanels.h"
#include "grid/ui/ExportProgressDialog.h"
#include "store/ProjectStore.h"
#include "support/PngFileChecks.h"
#include "support/ScreenBuilder.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

using namespace vm;

namespace {

QProgressDialog *shownProgressDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QProgressDialog *>(widget);
        if (dialog && dialog->objectName() == kExportProgressDialogName && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// A Graphite screen of 400 × 10 panels stands in two rows of SX40 units, 40 files of about
// 4,000 × 1,900 pixels: long enough to show the dialog. Once it shows two files written, the
// person presses Cancel.
TEST(ExportProgressDialog, CancellingAPerProcessorExportLeavesWholeFilesAndSaysHowMany)
{
    const ScreenWall wall = test::makeScreen(ProductType::graphite, 400, 10).named(QStringLiteral("Wall"));
    const ScreenWall many = wall;
    const std::vector<ExportTile> tiles = perProcessorTiles(many);
    ASSERT_EQ(tiles.size(), 40u);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::FakeDialogs dialogs;
    dialogs.folderAnswer = dir.path();
    DialogsExportPanels panels(dialogs);

    bool sawDialog = false;
    int shownValue = -1;
    QString shownTitle;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        QProgressDialog *dialog = shownProgressDialog();
        if (!dialog)
            return;
        sawDialog = true;
        shownTitle = dialog->windowTitle();
        if (dialog->value() < 2 || shownValue >= 0)
            return;
        shownValue = dialog->value();
        auto *cancel = dialog->findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    person.start(20);
    exportPerProcessorPNGsToFolder(panels, many, nullptr, GridExportFlags{true, false, true, true, true, false});
    person.stop();

    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(shownTitle, perProcessorFolderTitle(many));
    EXPECT_GE(shownValue, 2);
    EXPECT_EQ(shownProgressDialog(), nullptr) << "the dialog is gone once the export has ended";

    // Only whole PNG files, no temporary one, as many as the alert says.
    const QStringList written = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    ASSERT_GE(written.size(), 2);
    EXPECT_LT(written.size(), qsizetype(tiles.size()));
    ASSERT_EQ(dialogs.informations.size(), 1u);
    EXPECT_EQ(dialogs.informations[0].first, kExportCancelledTitle);
    EXPECT_EQ(dialogs.informations[0].second, exportCancelledText(written.size(), int64_t(tiles.size())));
    EXPECT_TRUE(dialogs.warnings.empty());
    EXPECT_TRUE(dialogs.failedFilesWarnings.empty());
    std::map<QString, ExportTile> byName;
    for (const ExportTile &tile : tiles)
        byName[tile.fileName] = tile;
    for (const QString &name : written) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(byName.count(name));
        const test::PngReading reading = test::readPngIndependently(dir.filePath(name));
        EXPECT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
        EXPECT_EQ(reading.image.size(), QSize(int(byName[name].size.width), int(byName[name].size.height)));
    }
    // The files are the first ones, in order.
    for (qsizetype i = 0; i < written.size(); ++i)
        EXPECT_TRUE(written.contains(tiles[size_t(i)].fileName)) << tiles[size_t(i)].fileName.toStdString();
}

// The writing runs on a thread of its own while the window's loop goes on; a writing that ends
// within the moment shows no dialog; Cancel asks the writing to stop and the call returns only
// once it has.
TEST(ExportProgressDialog, WritesOffTheWindowsThreadAndWaitsForTheWritingToEnd)
{
    const QThread *window = QThread::currentThread();
    {
        ExportProgress progress(1);
        const QThread *writer = nullptr;
        bool sawDialog = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] { sawDialog = sawDialog || shownProgressDialog(); });
        watch.start(5);
        runWithProgressDialog(nullptr, QStringLiteral("Quick"), progress, [&] {
            writer = QThread::currentThread();
            progress.fileWritten();
        }, 60'000);
        EXPECT_NE(writer, nullptr);
        EXPECT_NE(writer, window);
        EXPECT_FALSE(sawDialog);
        EXPECT_FALSE(progress.isCancelled());
    }
    {
        // A writing that stops only when asked to: shown at once, cancelled by the person.
        ExportProgress progress(3);
        std::atomic<bool> ended{false};
        QTimer person;
        QObject::connect(&person, &QTimer::timeout, [&] {
            if (QProgressDialog *dialog = shownProgressDialog()) {
                EXPECT_EQ(dialog->maximum(), 3);
                EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Slow"));
                EXPECT_TRUE(dialog->isModal());
                if (auto *cancel = dialog->findChild<QPushButton *>())
                    QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        person.start(20);
        runWithProgressDialog(nullptr, QStringLiteral("Slow"), progress, [&] {
            progress.fileWritten();
            while (!progress.isCancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Stopping takes a moment too.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ended.store(true);
        }, 0);
        EXPECT_TRUE(ended.load());
        EXPECT_TRUE(progress.isCancelled());
        EXPECT_EQ(shownProgressDialog(), nullptr);
    }
}

namespace {

QProgressDialog *shownBusyDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QProgressDialog *>(widget);
        if (dialog && dialog->objectName() == kBusyDialogName && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

// Work that cannot stop halfway, as opening a project file, runs the same way: its first step off
// the window's thread, its last on it. One that outlasts the moment shows a busy dialog without
// Cancel, up until the last step has run too; a quick one shows none, unless it answers that
// its last step may take long: that one holds the window's thread, where no dialog shows once it
// has begun.
TEST(ExportProgressDialog, WorkThatCannotStopShowsABusyDialogUntilItsLastStepHasRun)
{
    const QThread *window = QThread::currentThread();
    struct Case
    {
        const char *name;
        int workMs;
        int delayMs;
        bool thenTakesLong;
        bool dialog;
    };
    const Case cases[] = {{"quick", 0, 2000, false, false},
                          {"long", 400, 50, false, true},
                          {"quick, its last step long", 0, 2000, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QThread *worker = nullptr;
        const QThread *last = nullptr;
        bool workDone = false;
        bool workDoneBeforeLast = false;
        QProgressDialog *during = nullptr;
        QString text;
        QString title;
        bool modal = false;
        bool cancel = true;
        runWithBusyDialog(
            nullptr, QStringLiteral("Open Project"), QStringLiteral(u"Opening “Show.ledproject”…"),
            [&] {
                worker = QThread::currentThread();
                std::this_thread::sleep_for(std::chrono::milliseconds(c.workMs));
                workDone = true;
                return c.thenTakesLong;
            },
            [&] {
                last = QThread::currentThread();
                workDoneBeforeLast = workDone;
                during = shownBusyDialog();
                if (during) {
                    text = during->labelText();
                    title = during->windowTitle();
                    modal = during->isModal();
                    cancel = during->findChild<QPushButton *>() != nullptr;
                }
            },
            c.delayMs);
        EXPECT_NE(worker, window);
        EXPECT_EQ(last, window);
        EXPECT_TRUE(workDoneBeforeLast);
        EXPECT_EQ(during != nullptr, c.dialog);
        if (c.dialog) {
            EXPECT_EQ(text, QStringLiteral(u"Opening “Show.ledproject”…"));
            EXPECT_EQ(title, QStringLiteral("Open Project"));
            EXPECT_TRUE(modal);
            EXPECT_FALSE(cancel);
        }
        EXPECT_EQ(shownBusyDialog(), nullptr) << "the dialog is gone once the work has ended";
    }
}

// The program's dialogs open a project file that way: read off the window's thread, put in the
// store on it, the store holding the file's screens afterwards.
TEST(ExportProgressDialog, TheProgramsDialogsOpenAProjectFileOffTheWindowsThread)
{
    const QThread *window = QThread::currentThread();
    WidgetDialogs dialogs;
    const QThread *reader = nullptr;
    const QThread *applier = nullptr;
    dialogs.runOpening(
        QStringLiteral("Show.ledproject"),
        [&] {
            reader = QThread::currentThread();
            return false;
        },
        [&] { applier = QThread::currentThread(); });
    EXPECT_NE(reader, nullptr);
    EXPECT_NE(reader, window);
    EXPECT_EQ(applier, window);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Show.ledproject"));
    {
        ProjectStore writer;
        writer.setWalls(std::vector<ScreenWall>(3));
        ASSERT_TRUE(writer.saveProject(path));
    }
    ProjectStore store;
    store.setFilePanels(&dialogs);
    ASSERT_TRUE(store.openProject(path));
    EXPECT_EQ(store.walls().size(), 3u);
    EXPECT_EQ(store.projectName(), QStringLiteral("Show"));
    EXPECT_EQ(store.currentProjectURL(), path);
    store.setFilePanels(nullptr);
}
