#include "app/FirstFrameExit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace vm {

namespace {

constexpr char kEnvironmentVariable[] = "VELMARIND_EXIT_AFTER_FIRST_FRAME";

class FirstFrameWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The window's own paint comes first in a repaint; the children and the flush to the
        // screen follow in the same turn of the event loop, so the report waits for the next one.
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QMetaObject::invokeMethod(
                this,
                [] {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("first-frame %lld\n", (long long)now.tv_sec * 1'000'000'000LL + now.tv_nsec);
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

bool exitAfterFirstFrameRequested()
{
    return qEnvironmentVariableIsSet(kEnvironmentVariable);
}

void exitAfterFirstFrame(QWidget *window)
{
    window->installEventFilter(new FirstFrameWatcher(window));
}

} // namespace vm
