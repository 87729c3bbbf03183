#include "editor/EditorContext.h"

#include "help/tour/TourManager.h"
#include "store/ProjectStore.h"

#include <algorithm>

namespace vm {

EditorContext::EditorContext(const ViewContext &window, const QUuid &wallID)
    : ViewContext(window), wallID(wallID)
{
}

const ScreenWall *EditorContext::wall() const
{
    const std::vector<ScreenWall> &walls = store.walls();
    const auto it = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == wallID; });
    return it == walls.end() ? nullptr : &*it;
}

void EditorContext::commit(const WallEdit &edit) const
{
    store.updateWall(wallID, edit);
}

void EditorContext::commitEach(const std::vector<WallEdit> &edits) const
{
    for (const WallEdit &edit : edits)
        commit(edit);
}

void EditorContext::commitGroupWide(const WallEdit &edit) const
{
    commit(edit);
    const ScreenWall *edited = wall();
    if (!edited || !edited->processorGroupID)
        return;
    const QUuid group = *edited->processorGroupID;
    // Ids first: each write announces a change, and the list is read afresh for every member.
    std::vector<QUuid> members;
    for (const ScreenWall &w : store.walls()) {
        if (w.processorGroupID == group)
            members.push_back(w.id);
    }
    for (const QUuid &id : members)
        store.updateWall(id, edit);
}

void EditorContext::noteDimensionsChanged() const
{
    const ScreenWall *edited = wall();
    if (tour && edited)
        tour->noteDimensionsChanged(edited->widthPanels, edited->heightRows);
}

} // namespace vm
