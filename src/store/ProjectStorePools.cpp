// Putting processor groups into, linking them into and taking them out of processor pools.

#include "store/ProjectStore.h"

#include "store/WallWrites.h"

#include <vector>

namespace vm {

using namespace wallwrites;

bool ProjectStore::wallInPool(const ProcessorGroup &group, const QUuid &poolID)
{
    return !group.walls.empty() && group.walls.front().processorPoolID == poolID;
}

void ProjectStore::setProcessorPool(QUuid wallID, std::optional<QUuid> poolID)
{
    const std::optional<ScreenWall> screen = wall(wallID);
    if (!screen)
        return;
    const std::optional<QUuid> groupID = screen->processorGroupID;
    // A pool is set on a whole group at once; a standalone screen on its own.
    writeEachWall(
        *this,
        [&](const ScreenWall &w) { return groupID ? wallInGroup(w, *groupID) : w.id == wallID; },
        [&](ScreenWall &w) { w.processorPoolID = poolID; });
}

void ProjectStore::linkProcessorPool(QUuid wallA, QUuid wallB)
{
    const std::optional<ScreenWall> a = wall(wallA);
    const std::optional<ScreenWall> b = wall(wallB);
    QUuid poolID;
    if (a && a->processorPoolID)
        poolID = *a->processorPoolID;
    else if (b && b->processorPoolID)
        poolID = *b->processorPoolID;
    else
        poolID = newUuid();
    setProcessorPool(wallA, poolID);
    setProcessorPool(wallB, poolID);
}

void ProjectStore::unlinkProcessorPool(QUuid wallID)
{
    const std::optional<ScreenWall> screen = wall(wallID);
    if (!screen || !screen->processorPoolID)
        return;
    const QUuid poolID = *screen->processorPoolID;
    setProcessorPool(wallID, std::nullopt);

    // A pool left with a single group does not survive.
    std::vector<QUuid> remaining; // the first screen of each group still in the pool
    for (const ProcessorGroupRef &group : processorGroupRefs()) {
        if (group.walls.front()->processorPoolID == poolID)
            remaining.push_back(group.walls.front()->id);
    }
    if (remaining.size() == 1)
        setProcessorPool(remaining.front(), std::nullopt);
}

} // namespace vm
