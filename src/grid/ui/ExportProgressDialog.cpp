#include "grid/ui/ExportProgressDialog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <memory>

namespace vm {

namespace {

// How often the dialog reads the progress.
constexpr int kPollMs = 100;
constexpr int kDialogWidth = 380;
// How long a dialog shown just before the window's thread is taken up waits to be on screen.
constexpr int kExposeWaitMs = 250;

int dialogValue(int64_t value)
{
    return int(std::clamp<int64_t>(value, 0, INT_MAX));
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

// While it lives, the user's clicks and keys reach nothing but the dialog let through (an
// export's Cancel). Held back until the work ended, as the event loop holds input it is told
// to exclude, they would be carried out then, on what the work changed (a project just
// opened). It ends, once the dialog is gone, by taking in the input the window system still
// holds, which it drops too.
class DroppedInput : public QObject
{
public:
    DroppedInput() { QCoreApplication::instance()->installEventFilter(this); }
    ~DroppedInput() override
    {
        // The window system takes the dialog down, and whatever it took in before, keys and
        // clicks made on the dialog among them, is sent to the program.
        QGuiApplication::sync();
        // Input the loop held back while it excluded input is only looked at again once the
        // loop is woken: without that it would wait for the next event of any kind, coming
        // after the filter.
        if (QAbstractEventDispatcher *dispatcher = QCoreApplication::eventDispatcher())
            dispatcher->wakeUp();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::instance()->removeEventFilter(this);
    }
    DroppedInput(const DroppedInput &) = delete;
    DroppedInput &operator=(const DroppedInput &) = delete;

    void letThrough(QWidget *dialog) { m_dialog = dialog; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isUserInput(event->type()))
            return false;
        return !forDialog(watched);
    }

private:
    bool forDialog(QObject *watched) const
    {
        if (!m_dialog)
            return false;
        if (auto *widget = qobject_cast<QWidget *>(watched))
            return widget == m_dialog || m_dialog->isAncestorOf(widget);
        auto *window = qobject_cast<QWindow *>(watched);
        return window && window == m_dialog->windowHandle();
    }

    QPointer<QWidget> m_dialog;
};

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
    DroppedInput dropped;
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
        dropped.letThrough(&dialog);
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
        dropped.letThrough(nullptr);
    }
    thread->wait();
}

void runWithBusyDialog(QWidget *parent, const QString &title, const QString &text, const std::function<bool()> &work,
                       const std::function<void()> &then, int delayMs)
{
    const DroppedInput dropped;
    QEventLoop loop;
    bool thenTakesLong = false;
    // Outlives the thread, which runs it by reference.
    const std::function<void()> working = [&] { thenTakesLong = work(); };
    const std::unique_ptr<QThread> thread = startPastMoment(working, loop, delayMs);

    std::unique_ptr<QProgressDialog> dialog;
    const auto showDialog = [&] {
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
    };
    if (!thread->isFinished()) {
        showDialog();
        if (!thread->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    thread->wait();
    if (!dialog && thenTakesLong) {
        // `then` holds the window's thread, where no dialog shows once it has begun: one that may
        // take long begins with the dialog up and drawn, however soon the work ended.
        showDialog();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            const QWindow *window = dialog->windowHandle();
            if (window && window->isExposed())
                loop.quit();
        });
        QTimer enough;
        enough.setSingleShot(true);
        QObject::connect(&enough, &QTimer::timeout, &loop, &QEventLoop::quit);
        poll.start(5);
        enough.start(kExposeWaitMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        dialog->repaint();
    }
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
