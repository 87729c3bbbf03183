#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

namespace vm {

// A view's refresh at most once per event-loop turn: schedule() queues one call, and a refresh
// made directly in the meantime (which calls done()) makes the queued one do nothing.
class RefreshOncePerTurn
{
public:
    RefreshOncePerTurn(QObject *owner, std::function<void()> refresh)
        : m_owner(owner), m_refresh(std::move(refresh))
    {
    }

    void schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        // The owner is the call's context: nothing runs once it is gone.
        QMetaObject::invokeMethod(
            m_owner, [this] {
                if (m_pending)
                    m_refresh();
            },
            Qt::QueuedConnection);
    }

    bool pending() const { return m_pending; }
    void done() { m_pending = false; }

private:
    QObject *m_owner;
    std::function<void()> m_refresh;
    bool m_pending = false;
};

} // namespace vm
