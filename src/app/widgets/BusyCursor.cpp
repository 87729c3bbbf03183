#include "app/widgets/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vm {

namespace {

// Busy cursors held now; the application's override cursors stack, so nested work is fine.
int g_busy = 0;

bool haveGuiApplication()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

BusyCursor::BusyCursor()
{
    if (!haveGuiApplication())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_held = true;
    ++g_busy;
}

BusyCursor::~BusyCursor()
{
    if (!m_held)
        return;
    --g_busy;
    QGuiApplication::restoreOverrideCursor();
}

bool BusyCursor::isActive()
{
    return g_busy > 0;
}

BusyCursorPause::BusyCursorPause()
{
    // The ordinary pointer on top of the busy one until the question is answered.
    if (g_busy == 0 || !haveGuiApplication())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    m_held = true;
}

BusyCursorPause::~BusyCursorPause()
{
    if (m_held)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace vm
