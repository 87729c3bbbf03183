// Undo steps that swap the whole list of screens.

#include "store/ProjectStore.h"

#include <QPointer>
#include <QUndoCommand>
#include <QUndoStack>

#include <memory>
#include <utility>

namespace vm {

namespace {

// Undo and redo both swap the store's screens with the list the step holds, so the two
// alternate indefinitely and always restore whole lists, later unrecorded edits included.
class SwapWallsCommand : public QUndoCommand
{
public:
    SwapWallsCommand(ProjectStore &store, std::vector<ScreenWall> otherWalls, const QString &text)
        : QUndoCommand(text)
        , m_store(&store)
        , m_otherWalls(std::move(otherWalls))
    {
    }

    void undo() override { swap(); }

    void redo() override
    {
        // The push itself calls redo; the change it stands for has already been made.
        if (m_pushing) {
            m_pushing = false;
            return;
        }
        swap();
    }

private:
    void swap()
    {
        if (!m_store)
            return;
        // Each list comes back exactly: the write's automatic route would replace the signal
        // wiring of screens whose routes the store no longer remembers (screens that were
        // deleted, say), so a list that differs after the write is written once more, unchanged
        // in layout, which routes nothing.
        std::vector<ScreenWall> wanted = std::exchange(m_otherWalls, m_store->walls());
        m_store->setWalls(wanted);
        if (!(m_store->walls() == wanted))
            m_store->setWalls(std::move(wanted));
    }

    QPointer<ProjectStore> m_store;
    std::vector<ScreenWall> m_otherWalls;
    bool m_pushing = true;
};

} // namespace

void ProjectStore::replaceWallsUndoably(std::vector<ScreenWall> walls, QUndoStack &undoStack)
{
    std::vector<ScreenWall> previous = m_walls;
    setWalls(std::move(walls));
    registerWallsUndo(std::move(previous), undoStack);
}

void ProjectStore::registerWallsUndo(std::vector<ScreenWall> previousWalls, QUndoStack &undoStack, const QString &text)
{
    undoStack.push(new SwapWallsCommand(*this, std::move(previousWalls), text));
}

} // namespace vm
