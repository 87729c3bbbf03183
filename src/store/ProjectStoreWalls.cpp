// Adding, removing and duplicating screens.

#include "store/ProjectStore.h"

#include "store/WallWrites.h"

#include <algorithm>
#include <map>
#include <vector>

namespace vm {

using namespace wallwrites;

namespace {

// A group member's copy for a duplicated group: new identity, the new group, one colour.
ScreenWall duplicateNameCopy(const ScreenWall &member, const QUuid &groupID, int64_t colorIndex)
{
    ScreenWall copy = member;
    copy.id = newUuid();
    copy.processorGroupID = groupID;
    copy.colorIndex = colorIndex;
    copy.name = (member.name.isEmpty() ? QStringLiteral("Screen") : member.name) + QStringLiteral(" Copy");
    return copy;
}

} // namespace

QUuid ProjectStore::addWall()
{
    ScreenWall added;
    added.colorIndex = static_cast<int64_t>(m_walls.size());
    const QUuid id = added.id;
    insertWall(m_walls.size(), std::move(added));
    return id;
}

void ProjectStore::removeWall(QUuid wallID)
{
    removeFromProcessorGroup(wallID);
    eraseWalls([wallID](const ScreenWall &w) { return w.id == wallID; });
}

void ProjectStore::duplicateWall(const ScreenWall &wall)
{
    // A copy first: the screen may be one of the store's own, which the insert moves.
    ScreenWall copy = wall;
    const QUuid originalID = copy.id;
    copy.id = newUuid();
    copy.name = (copy.name.isEmpty() ? QStringLiteral("Wall") : copy.name) + QStringLiteral(" Copy");
    copy.colorIndex = static_cast<int64_t>(m_walls.size());
    copy.processorGroupID.reset();

    const std::optional<size_t> at = indexOfWall(*this, originalID);
    insertWall(at ? *at + 1 : m_walls.size(), std::move(copy));
}

void ProjectStore::duplicateGroup(QUuid groupID)
{
    std::vector<ScreenWall> copies;
    const QUuid newGroup = newUuid();
    const auto colorIndex = static_cast<int64_t>(m_walls.size());
    // Right after the group's last screen, wherever its screens stand in the list.
    size_t insertAt = 0;
    for (size_t i = 0; i < m_walls.size(); ++i) {
        if (!wallInGroup(m_walls[i], groupID))
            continue;
        copies.push_back(duplicateNameCopy(m_walls[i], newGroup, colorIndex));
        insertAt = i + 1;
    }
    for (ScreenWall &copy : copies)
        insertWall(insertAt++, std::move(copy));
}

void ProjectStore::renameGroup(QUuid groupID, const QString &name)
{
    updateGroupWalls(groupID, [&name](ScreenWall &w) { w.groupName = name; });
}

void ProjectStore::removeGroup(QUuid groupID)
{
    // The subgroups the removed screens hold, and how many screens outside the group hold each.
    std::map<QUuid, size_t> outsideHolders;
    for (const ScreenWall &w : m_walls) {
        if (wallInGroup(w, groupID) && w.subgroupID)
            outsideHolders.emplace(*w.subgroupID, 0);
    }
    for (const ScreenWall &w : m_walls) {
        if (wallInGroup(w, groupID) || !w.subgroupID)
            continue;
        if (const auto it = outsideHolders.find(*w.subgroupID); it != outsideHolders.end())
            ++it->second;
    }
    // Part of the same write as the removal below.
    for (ScreenWall &w : m_walls) {
        if (wallInGroup(w, groupID) || !w.subgroupID)
            continue;
        if (const auto it = outsideHolders.find(*w.subgroupID); it != outsideHolders.end() && it->second == 1) {
            w.subgroupID.reset();
            noteWallWritten(w.id);
        }
    }
    eraseWalls([groupID](const ScreenWall &w) { return wallInGroup(w, groupID); });
}

} // namespace vm
