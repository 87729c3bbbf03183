#pragma once
// Shared by the shell tests: scripted answers to every modal question.

#include "app/AppController.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/MenuBar.h"
#include "grid/ui/ExportProgressDialog.h"
#include "support/ScopedAppPalette.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vm::test {

// Runs act on the next modal dialog of that kind once it shows.
template <class Dialog>
void whenNextShown(std::function<void(Dialog &)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start();
}

// Answers every question from its script and records what was asked.
class FakeDialogs : public Dialogs
{
public:
    SaveChangesAnswer saveAnswer = SaveChangesAnswer::cancel;
    std::vector<QString> saveQuestions;
    std::vector<UnsavedChangesAction> saveQuestionActions;

    bool confirmAnswer = false;
    struct Confirmation
    {
        QString title, text, confirmLabel;
    };
    std::vector<Confirmation> confirmations;

    std::vector<std::pair<QString, QString>> warnings;
    std::vector<QString> warningDetails;
    struct FailedFilesWarning
    {
        QString title, text;
        std::vector<FailedFile> files;
    };
    std::vector<FailedFilesWarning> failedFilesWarnings;
    std::vector<std::pair<QString, QString>> informations;

    std::optional<QString> nameAnswer;
    std::vector<std::pair<QString, QString>> nameQuestions;

    // Every save panel, the project's included.
    std::optional<QString> saveLocation;
    // Answers for the next save panels, in order, before saveLocation; an empty one cancels.
    std::deque<QString> saveLocationQueue;
    int saveLocationQuestions = 0;
    std::vector<SavePanelRequest> savePanels;
    // The project's open panel.
    std::optional<QString> openLocation;
    int openLocationQuestions = 0;
    std::vector<OpenPanelRequest> openLocationPanels;
    std::optional<QString> folderAnswer;
    std::vector<FolderPanelRequest> folderQuestions;
    std::vector<QString> revealedPaths;
    std::optional<QString> openFileAnswer;
    std::vector<OpenPanelRequest> openFilePanels;

    SaveChangesAnswer askSaveChanges(const QString &projectName, UnsavedChangesAction action) override
    {
        saveQuestions.push_back(projectName);
        saveQuestionActions.push_back(action);
        return saveAnswer;
    }
    bool confirm(const QString &title, const QString &text, const QString &confirmLabel) override
    {
        confirmations.push_back({title, text, confirmLabel});
        return confirmAnswer;
    }
    void warn(const QString &title, const QString &text, const QString &details = QString()) override
    {
        warnings.emplace_back(title, text);
        warningDetails.push_back(details);
    }
    void warnFailedFiles(const QString &title, const QString &text, const std::vector<FailedFile> &files) override
    {
        failedFilesWarnings.push_back({title, text, files});
    }
    void inform(const QString &title, const QString &text) override { informations.emplace_back(title, text); }
    std::optional<QString> askName(const QString &title, const QString &current) override
    {
        nameQuestions.emplace_back(title, current);
        return nameAnswer;
    }
    std::optional<QString> runSavePanel(const SavePanelRequest &request) override
    {
        ++saveLocationQuestions;
        savePanels.push_back(request);
        if (!saveLocationQueue.empty()) {
            const QString answer = saveLocationQueue.front();
            saveLocationQueue.pop_front();
            if (answer.isEmpty())
                return std::nullopt;
            return answer;
        }
        return saveLocation;
    }
    std::optional<QString> runFolderPanel(const FolderPanelRequest &request) override
    {
        folderQuestions.push_back(request);
        return folderAnswer;
    }
    std::optional<QString> runOpenPanel(const OpenPanelRequest &request) override
    {
        if (request.purpose == PanelPurpose::projectFile) {
            ++openLocationQuestions;
            openLocationPanels.push_back(request);
            return openLocation;
        }
        openFilePanels.push_back(request);
        return openFileAnswer;
    }
    void revealInFileBrowser(const QString &path) override { revealedPaths.push_back(path); }

    // The files whose opening the window was asked to show, in order.
    std::vector<QString> openingShown;
    // With a delay, a file opens as the program's dialogs open it, behind the real busy dialog
    // shown past that delay; `whileReading` runs on the window's thread halfway through reading
    // the file (its reading lasts at least `readingMs` then), `whilePuttingInPlace` just before
    // the project is put in place.
    std::optional<int> busyDialogDelayMs;
    int readingMs = 0;
    std::function<void()> whileReading;
    std::function<void()> whilePuttingInPlace;
    static int lastingHalf(int ms) { return ms / 2; }
    void runOpening(const QString &fileName, const std::function<bool()> &read,
                    const std::function<void()> &apply) override
    {
        openingShown.push_back(fileName);
        if (!busyDialogDelayMs) {
            Dialogs::runOpening(fileName, read, apply);
            return;
        }
        QTimer reading;
        reading.setSingleShot(true);
        QObject::connect(&reading, &QTimer::timeout, [this] {
            if (whileReading)
                whileReading();
        });
        reading.start(lastingHalf(readingMs));
        const int lasting = readingMs;
        runWithBusyDialog(
            nullptr, QStringLiteral("Open Project"), QStringLiteral(u"Opening “%1”…").arg(fileName),
            [&read, lasting] {
                QElapsedTimer clock;
                clock.start();
                const bool takesLong = read();
                if (const qint64 left = lasting - clock.elapsed(); left > 0)
                    QThread::msleep(static_cast<unsigned long>(left));
                return takesLong;
            },
            [&] {
                if (whilePuttingInPlace)
                    whilePuttingInPlace();
                apply();
            },
            *busyDialogDelayMs);
    }
};

// The program started as main starts it, menu bar included, on fresh settings, which are
// cleared again when it goes.
struct StartedApp
{
    StartedApp()
    {
        clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->start();
    }
    ~StartedApp()
    {
        controller.reset();
        clearSettings();
    }

    // The command of that text in the menu of that title; nullptr when there is none.
    QAction *command(const QString &menuTitle, const QString &text) const
    {
        for (QAction *menu : controller->mainWindow()->menuBar()->actions()) {
            if (shownMenuTitle(menu->text()) != menuTitle)
                continue;
            for (QAction *action : menu->menu()->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        return nullptr;
    }

    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
};

} // namespace vm::test
