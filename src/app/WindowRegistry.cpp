/*
 * Keeps a factory per identifier and, in a second map, a guarded pointer to the window last built
 * from it. open() finds the factory, reuses the window while its pointer is live, and otherwise
 * builds, titles, sizes and centres one before showing it. Closing deletes the window, which nulls
 * the pointer, so the leftover entry reads as not open until it is overwritten.
 */
#include "app/WindowRegistry.h"

namespace vm {

WindowRegistry::~WindowRegistry()
{
    // Entries whose window was already closed hold null, and deleting null does nothing.
    for (auto &[id, window] : m_open)
        delete window.data();
}

void WindowRegistry::registerWindow(Scene scene)
{
    const QString id = scene.identifier;
    m_scenes[id] = std::move(scene);
}

bool WindowRegistry::isRegistered(const QString &identifier) const
{
    return m_scenes.count(identifier) != 0;
}

QWidget *WindowRegistry::window(const QString &identifier) const
{
    const auto it = m_open.find(identifier);
    return it == m_open.end() ? nullptr : it->second.data();
}

QWidget *WindowRegistry::open(const QString &identifier)
{
    const auto scene = m_scenes.find(identifier);
    if (scene == m_scenes.end() || !scene->second.makeContent)
        return nullptr;

    QWidget *w = window(identifier);
    if (!w) {
        w = scene->second.makeContent();
        if (!w)
            return nullptr;
        // A closed window is gone; the next request builds it afresh.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowFlag(Qt::Window);
        w->setWindowTitle(scene->second.title);
        if (scene->second.defaultSize.isValid())
            w->resize(scene->second.defaultSize);
        else if (!w->testAttribute(Qt::WA_Resized))
            w->adjustSize();
        if (m_anchor && m_anchor->isVisible()) {
            QRect frame(QPoint(), w->size());
            frame.moveCenter(m_anchor->frameGeometry().center());
            w->move(frame.topLeft());
        }
        m_open[identifier] = w;
        // Emitted only for a newly built window, and before it is shown.
        emit windowOpened(identifier);
    }
    w->show();
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace vm
