#include "app/FirstFrameExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <utility>

namespace vm {

namespace {

constexpr char kEnvironmentVariable[] = "VELMARIND_EXIT_AFTER_FIRST_FRAME";

class FirstFrameWatcher : public QObject
{
public:
    FirstFrameWatcher(QWidget *window, std::function<void()> action)
        : QObject(window), m_window(window), m_action(std::move(action))
    {
        // The whole application is watched: a window covered by its children (no menu bar in
        // it) never paints itself, only they do.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The first widget of the window to paint starts its first frame; the rest of it and
        // the flush to the screen follow in the same turn of the event loop, so the action
        // waits for the next one.
        if (event->type() == QEvent::Paint && m_action && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(this, std::exchange(m_action, {}), Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    std::function<void()> m_action;
};

} // namespace

bool exitAfterFirstFrameRequested()
{
    return qEnvironmentVariableIsSet(kEnvironmentVariable);
}

void afterFirstFrame(QWidget *window, std::function<void()> action)
{
    new FirstFrameWatcher(window, std::move(action));
}

void exitAfterFirstFrame(QWidget *window)
{
    afterFirstFrame(window, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("first-frame %lld\n", (long long)now.tv_sec * 1'000'000'000LL + now.tv_nsec);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}

} // namespace vm
