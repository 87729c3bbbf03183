/*
 * Runs text commands from standard input against the live windows and answers on standard output.
 * A socket notifier wakes readInput, which gathers bytes until a line is whole and queues that
 * line for run, where the first word picks the branch. Meanwhile an event filter on the
 * application reports message boxes and file dialogs as they are shown, which tells the reader
 * when "click" or "choose" has something to answer. Output goes through report, one flushed line
 * at a time.
 */
#include "app/TestDriver.h"

#include "app/AppController.h"
#include "app/HttpTransfer.h"
#include "app/MainWindow.h"
#include "store/ProjectStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace vm {

namespace {

// A line feed inside a title or message would look like the start of another report.
QString oneLine(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString rectText(const QRect &rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1,%2").arg(size.width()).arg(size.height());
}

// Searches depth first and returns the first match. An entry with a submenu is only descended
// into, so its own text never matches; a disabled command counts as absent. The mnemonic mark is
// dropped before comparing, so "&Open" is found as "Open".
QAction *findCommand(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *action : actions) {
        if (QMenu *menu = action->menu()) {
            if (QAction *found = findCommand(menu->actions(), text))
                return found;
        } else if (!action->isSeparator() && action->isEnabled()
                   && QString(action->text()).remove(QLatin1Char('&')) == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

bool TestDriver::isRequested()
{
    return qEnvironmentVariableIsSet(kEnvironmentVariable);
}

TestDriver::TestDriver(AppController &controller, QObject *parent) : QObject(parent), m_controller(controller)
{
    // Filtering on the application object shows this driver the events of dialogs it has no
    // pointer to.
    qApp->installEventFilter(this);
    m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, &TestDriver::readInput);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { report(QStringLiteral("quitting")); });
    // The zero timer holds "ready" back until the event loop runs, which is also when input starts
    // to be read.
    QTimer::singleShot(0, this, [this] { report(QStringLiteral("ready")); });
}

TestDriver::~TestDriver()
{
    qApp->removeEventFilter(this);
}

void TestDriver::readInput()
{
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Zero is the end of input, a negative count an error. A closed pipe stays readable, so an
    // enabled notifier would keep firing.
    if (count <= 0) {
        m_input->setEnabled(false);
        return;
    }
    m_pending.append(buffer, count);
    // One read may hold part of a line or several lines. After "men" and then "u Quit\nstate\n",
    // the loop queues "menu Quit" and "state" and leaves m_pending empty.
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QByteArray line = m_pending.left(end).trimmed();
        m_pending.remove(0, end + 1);
        // Each command runs from the event loop, so one that opens a modal question does not
        // hold up reading the answer to it.
        if (!line.isEmpty())
            QTimer::singleShot(0, this, [this, line] { run(line); });
    }
}

void TestDriver::run(const QByteArray &line)
{
    const QString text = QString::fromUtf8(line);
    const QString command = text.section(QLatin1Char(' '), 0, 0);
    // Takes everything after the first space, so "menu Save As" gives the argument "Save As"; a
    // command without one gives an empty string.
    const QString argument = text.section(QLatin1Char(' '), 1);
    MainWindow *window = m_controller.mainWindow();

    if (command == QLatin1String("menu")) {
        QAction *action = window && window->menuBar() ? findCommand(window->menuBar()->actions(), argument) : nullptr;
        if (!action)
            return report(QStringLiteral("error no command ") + argument);
        // If the command opens a modal question, this call returns only after the answer, which a
        // later queued command gives from the nested event loop.
        action->trigger();
    } else if (command == QLatin1String("close")) {
        if (window)
            window->close();
    } else if (command == QLatin1String("session-end")) {
        // What the session manager does when logging out: asks the program to save its data,
        // then, unless it cancelled, sends it the quit event.
        if (!m_controller.answerSessionEnd(true))
            return report(QStringLiteral("session-end cancelled"));
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack.
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    } else if (command == QLatin1String("click")) {
        // When the active modal widget is not a message box, the list stays empty and the error
        // below is reported.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        const QList<QAbstractButton *> buttons = box ? box->buttons() : QList<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            // The comparison is exact, including any "&" in the button's text, unlike the one for
            // menu commands.
            if (button->text() == argument)
                return button->click();
        }
        report(QStringLiteral("error no button ") + argument);
    } else if (command == QLatin1String("choose")) {
        auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!panel)
            return report(QStringLiteral("error no panel"));
        if (argument.isEmpty())
            return panel->reject();
        // As a person would: go to the folder, type the name.
        const QFileInfo chosen(argument);
        // For "/tmp/a/plan" the panel goes to "/tmp/a" and the name field gets "plan". A relative
        // path is resolved against the working directory.
        panel->setDirectory(chosen.absolutePath());
        if (auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(chosen.fileName());
        else
            panel->selectFile(argument);
        // QFileDialog declares accept() protected, while QDialog's is public. The call is virtual,
        // so the file dialog's own checks still run.
        static_cast<QDialog *>(panel)->accept();
    } else if (command == QLatin1String("autosave")) {
        // What the autosave's timer does when it fires, without its two minutes.
        m_controller.store().runAutoSave();
    } else if (command == QLatin1String("welcome")) {
        report(QStringLiteral("welcome %1").arg(m_controller.isWelcomeShown() ? 1 : 0));
    } else if (command == QLatin1String("grab")) {
        // The picture is PNG whatever suffix the path has. A missing window, an empty path and a
        // failed save share one answer.
        if (!window || argument.isEmpty() || !window->grab().save(argument, "PNG"))
            return report(QStringLiteral("error grab ") + argument);
        report(QStringLiteral("grabbed"));
    } else if (command == QLatin1String("press")) {
        const QList<QAbstractButton *> buttons =
            window ? window->findChildren<QAbstractButton *>() : QList<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            // isVisible() is false when an ancestor is hidden, so buttons on a page not being
            // shown are passed over.
            if (button->isVisible() && button->isEnabled() && button->text() == argument)
                return button->click();
        }
        report(QStringLiteral("error no button ") + argument);
    } else if (command == QLatin1String("geometry")) {
        if (!window)
            return report(QStringLiteral("error no window"));
        const QScrollArea *scroller = window->contentScroller();
        // Content larger than shown means the window scrolls: content=900,1400 with shown=900,700
        // leaves 700 pixels out of view vertically.
        report(QStringLiteral("geometry frame=%1 available=%2 content=%3 shown=%4")
                   .arg(rectText(window->frameGeometry()), rectText(window->availableArea()),
                        sizeText(scroller->widget()->size()), sizeText(scroller->viewport()->size())));
    } else if (command == QLatin1String("http-module")) {
        report(QStringLiteral("http-module ") + httpModulePath());
    } else if (command == QLatin1String("state")) {
        const ProjectStore &store = m_controller.store();
        // The name is filled in last, so a "%1" typed in a project name is not taken for a
        // placeholder.
        report(QStringLiteral("state dirty=%1 name=%2").arg(store.isDirty() ? 1 : 0).arg(oneLine(store.projectName())));
    } else {
        report(QStringLiteral("error unknown ") + command);
    }
}

bool TestDriver::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *box = qobject_cast<QMessageBox *>(watched))
            report(QStringLiteral("shown alert: ") + oneLine(box->text()));
        else if (auto *panel = qobject_cast<QFileDialog *>(watched))
            report(QStringLiteral("shown panel: ") + oneLine(panel->windowTitle()));
    }
    // The filter only watches: the base class returns false, so the event still reaches its
    // target.
    return QObject::eventFilter(watched, event);
}

void TestDriver::report(const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    // Standard output to a pipe is block buffered; without the flush the reader could wait for a
    // line already written.
    std::fflush(stdout);
}

} // namespace vm
