// Membership, positions and signal modes of the screens of a processor group.

#include "store/ProjectStore.h"

#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "store/WallWrites.h"

#include <algorithm>
#include <vector>

namespace vm {

using namespace wallwrites;

bool ProjectStore::wallInGroup(const ScreenWall &wall, const QUuid &groupID)
{
    return wall.processorGroupID && *wall.processorGroupID == groupID;
}

bool ProjectStore::wallHasSubgroup(const ScreenWall &wall, const QUuid &subgroupID)
{
    return wall.subgroupID && *wall.subgroupID == subgroupID;
}

void ProjectStore::setGroupPanelPosition(QUuid wallID, int64_t x, int64_t y)
{
    if (!updateWall(wallID, [x](ScreenWall &w) { w.groupPanelCol = x; }))
        return;
    updateWall(wallID, [y](ScreenWall &w) { w.groupPanelRow = y; });
}

void ProjectStore::arrangeGroupInRow(QUuid groupID)
{
    std::vector<QUuid> members;
    for (const ScreenWall &w : m_walls) {
        if (wallInGroup(w, groupID))
            members.push_back(w.id);
    }
    int64_t x = 0;
    for (const QUuid &id : members) {
        const ScreenWall *member = findWall(id);
        if (!member)
            continue;
        const int64_t width = pixelWidth(*member);
        updateWall(id, [x](ScreenWall &w) { w.groupPanelCol = x; });
        updateWall(id, [](ScreenWall &w) { w.groupPanelRow = 0; });
        x = addSaturating(x, width);
    }
}

void ProjectStore::setGroupModes(QUuid groupID, bool mirror, bool unified)
{
    for (size_t i = 0; i < m_walls.size(); ++i) {
        if (!wallInGroup(m_walls[i], groupID))
            continue;
        updateWallAt(i, [mirror](ScreenWall &w) { w.groupMirrorMode = mirror; });
        updateWallAt(i, [unified](ScreenWall &w) { w.groupUnifiedMode = unified; });
        if (mirror) {
            updateWallAt(i, [](ScreenWall &w) { w.groupPanelCol = 0; });
            updateWallAt(i, [](ScreenWall &w) { w.groupPanelRow = 0; });
        }
    }
}

void ProjectStore::removeFromProcessorGroup(QUuid wallID)
{
    const std::optional<ScreenWall> leaving = wall(wallID);
    if (!leaving)
        return;
    const std::optional<QUuid> oldGroup = leaving->processorGroupID;
    const std::optional<QUuid> oldSubgroup = leaving->subgroupID;

    updateWall(wallID, [](ScreenWall &w) { w.processorGroupID.reset(); });
    updateWall(wallID, [](ScreenWall &w) { w.subgroupID.reset(); });

    // A group or subgroup reduced to one screen does not survive.
    if (oldGroup) {
        const auto inOldGroup = [&](const ScreenWall &w) { return wallInGroup(w, *oldGroup); };
        if (countWalls(*this, inOldGroup) == 1) {
            const QUuid last = std::find_if(m_walls.begin(), m_walls.end(), inOldGroup)->id;
            updateWall(last, [](ScreenWall &w) { w.processorGroupID.reset(); });
            updateWall(last, [](ScreenWall &w) { w.subgroupID.reset(); });
        }
    }
    if (oldSubgroup) {
        const auto inOldSubgroup = [&](const ScreenWall &w) { return wallHasSubgroup(w, *oldSubgroup); };
        if (countWalls(*this, inOldSubgroup) == 1) {
            const QUuid last = std::find_if(m_walls.begin(), m_walls.end(), inOldSubgroup)->id;
            updateWall(last, [](ScreenWall &w) { w.subgroupID.reset(); });
        }
    }
}

void ProjectStore::dissolveSubgroup(QUuid subgroupID)
{
    writeEachWall(
        *this, [&](const ScreenWall &w) { return wallHasSubgroup(w, subgroupID); },
        [](ScreenWall &w) { w.subgroupID.reset(); });
}

} // namespace vm
