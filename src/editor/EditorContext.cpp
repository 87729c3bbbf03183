/*
 * Passes an editor's reads and writes of screens to the store by id. The forms without an id look
 * up pageWallID() on each call and hand over to the forms that take one, so they follow a lead
 * that changes between calls. Name and dimension reports go to the tour only when one is set.
 */
#include "editor/EditorContext.h"

#include "help/tour/TourManager.h"
#include "model/GroupMembership.h"
#include "store/ProjectStore.h"

namespace vm {

EditorContext::EditorContext(const ViewContext &window, const QUuid &wallID)
    : ViewContext(window), wallID(wallID)
{
}

QUuid EditorContext::pageWallID() const
{
    return editorPageWallID(wallID, store.walls());
}

const ScreenWall *EditorContext::wall() const
{
    return wall(pageWallID());
}

void EditorContext::commit(const WallEdit &edit) const
{
    commit(pageWallID(), edit);
}

void EditorContext::commitEach(const std::vector<WallEdit> &edits) const
{
    // Each write may move the lead: the page's screen is taken once, before them.
    commitEach(pageWallID(), edits);
}

const ScreenWall *EditorContext::wall(const QUuid &id) const
{
    return store.findWall(id);
}

void EditorContext::commit(const QUuid &id, const WallEdit &edit) const
{
    store.updateWall(id, edit);
}

void EditorContext::commitEach(const QUuid &id, const std::vector<WallEdit> &edits) const
{
    // Each edit is a separate store write, so a later one applies to what the earlier ones left.
    for (const WallEdit &edit : edits)
        commit(id, edit);
}

void EditorContext::commitGroupWide(const WallEdit &edit) const
{
    commit(edit);
    // The screen is looked up after the write, so the group used is the one it belongs to once the
    // edit has been applied.
    const ScreenWall *edited = wall();
    if (edited && edited->processorGroupID)
        store.updateGroupWalls(*edited->processorGroupID, edit);
}

void EditorContext::propagateGroupName(const QString &name) const
{
    // The field edits the edited screen's own name first, then the other members follow.
    commit([name](ScreenWall &w) { w.groupName = name; });
    store.propagateGroupName(pageWallID(), name);
}

void EditorContext::noteDimensionsChanged() const
{
    const ScreenWall *edited = wall();
    // The screen can be gone by now, in which case there are no sizes to report.
    if (tour && edited)
        tour->noteDimensionsChanged(edited->widthPanels, edited->heightRows);
}

void EditorContext::noteScreenNameChanged(const QString &name) const
{
    if (tour)
        tour->noteScreenNameChanged(name);
}

} // namespace vm
