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
    SwapWallsCommand(ProjectStore &store, std::vector<ScreenWall> otherWalls)
        : m_store(&store)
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
        std::vector<ScreenWall> current = m_store->walls();
        m_store->setWalls(std::exchange(m_otherWalls, std::move(current)));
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

void ProjectStore::registerWallsUndo(std::vector<ScreenWall> previousWalls, QUndoStack &undoStack)
{
    undoStack.push(new SwapWallsCommand(*this, std::move(previousWalls)));
}

} // namespace vm
