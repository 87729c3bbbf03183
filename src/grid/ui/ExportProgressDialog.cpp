#include "grid/ui/ExportProgressDialog.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>

namespace vm {

namespace {

// How often the dialog reads the progress.
constexpr int kPollMs = 100;
constexpr int kDialogWidth = 380;

int dialogValue(int64_t value)
{
    return int(std::clamp<int64_t>(value, 0, INT_MAX));
}

// Starts the work on a thread of its own and waits out the moment before a dialog would show:
// within it the window is drawn but takes no input, so the click that started the work cannot
// start another, nor change what is being worked on.
std::unique_ptr<QThread> startPastMoment(const std::function<void()> &work, QEventLoop &loop, int delayMs)
{
    std::unique_ptr<QThread> thread(QThread::create([&work] { work(); }));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    QTimer moment;
    moment.setSingleShot(true);
    QObject::connect(&moment, &QTimer::timeout, &loop, &QEventLoop::quit);
    moment.start(std::max(delayMs, 0));
    if (!thread->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return thread;
}

} // namespace

void runWithProgressDialog(QWidget *parent, const QString &title, ExportProgress &progress,
                           const std::function<void()> &write, int delayMs)
{
    QEventLoop loop;
    const std::unique_ptr<QThread> thread = startPastMoment(write, loop, delayMs);

    if (!thread->isFinished()) {
        QProgressDialog dialog(exportProgressText(progress.written(), progress.total()), QStringLiteral("Cancel"), 0,
                               dialogValue(progress.total()), parent);
        dialog.setObjectName(kExportProgressDialogName);
        dialog.setWindowTitle(title);
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        dialog.setMinimumDuration(0);
        // Wide enough for its title and the largest counts.
        dialog.setMinimumWidth(kDialogWidth);
        dialog.setValue(dialogValue(progress.finished()));
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
            progress.cancel();
            loop.quit();
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
            dialog.setLabelText(exportProgressText(progress.written(), progress.total()));
            dialog.setValue(dialogValue(progress.finished()));
        });
        poll.start(kPollMs);
        dialog.show();
        if (!thread->isFinished())
            loop.exec();
        poll.stop();
        // Stopping takes at most the strip being painted; no input meanwhile.
        if (!thread->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    thread->wait();
}

void runWithBusyDialog(QWidget *parent, const QString &title, const QString &text, const std::function<void()> &work,
                       const std::function<void()> &then, int delayMs)
{
    QEventLoop loop;
    const std::unique_ptr<QThread> thread = startPastMoment(work, loop, delayMs);

    std::unique_ptr<QProgressDialog> dialog;
    if (!thread->isFinished()) {
        // A range of none: the bar shows work going on, not how much of it is done.
        dialog = std::make_unique<QProgressDialog>(text, QString(), 0, 0, parent);
        dialog->setObjectName(kBusyDialogName);
        dialog->setWindowTitle(title);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setCancelButton(nullptr);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumDuration(0);
        dialog->setMinimumWidth(kDialogWidth);
        dialog->show();
        if (!thread->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    thread->wait();
    // The dialog stays up, as last drawn, while the window's thread finishes the work, and until
    // the window has taken in what that changed: a zero timer fires once every posted event, the
    // views' refreshes among them, has been handled.
    then();
    if (dialog) {
        QTimer settled;
        settled.setSingleShot(true);
        QObject::connect(&settled, &QTimer::timeout, &loop, &QEventLoop::quit);
        settled.start(0);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace vm
