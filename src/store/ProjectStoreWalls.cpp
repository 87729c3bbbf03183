// Adding, removing and duplicating screens.

#include "store/ProjectStore.h"

#include "store/WallWrites.h"

#include <algorithm>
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

void ProjectStore::addWall()
{
    ScreenWall added;
    added.colorIndex = static_cast<int64_t>(m_walls.size());
    std::vector<ScreenWall> walls = m_walls;
    walls.push_back(std::move(added));
    setWalls(std::move(walls));
}

void ProjectStore::removeWall(const QUuid &wallID)
{
    removeFromProcessorGroup(wallID);
    std::vector<ScreenWall> walls = m_walls;
    std::erase_if(walls, [&](const ScreenWall &w) { return w.id == wallID; });
    setWalls(std::move(walls));
}

void ProjectStore::duplicateWall(const ScreenWall &wall)
{
    ScreenWall copy = wall;
    copy.id = newUuid();
    copy.name = (wall.name.isEmpty() ? QStringLiteral("Wall") : wall.name) + QStringLiteral(" Copy");
    copy.colorIndex = static_cast<int64_t>(m_walls.size());
    copy.processorGroupID.reset();

    std::vector<ScreenWall> walls = m_walls;
    const std::optional<size_t> at = indexOfWall(*this, wall.id);
    walls.insert(at ? walls.begin() + static_cast<std::ptrdiff_t>(*at + 1) : walls.end(), std::move(copy));
    setWalls(std::move(walls));
}

void ProjectStore::duplicateGroup(const QUuid &groupID)
{
    std::vector<ScreenWall> members;
    for (const ScreenWall &w : m_walls) {
        if (wallInGroup(w, groupID))
            members.push_back(w);
    }
    if (members.empty())
        return;

    const QUuid newGroup = newUuid();
    const auto colorIndex = static_cast<int64_t>(m_walls.size());
    std::vector<ScreenWall> copies;
    copies.reserve(members.size());
    size_t insertAt = 0;
    for (const ScreenWall &member : members) {
        copies.push_back(duplicateNameCopy(member, newGroup, colorIndex));
        // Right after the group's last screen, wherever its screens stand in the list.
        if (const std::optional<size_t> at = indexOfWall(*this, member.id))
            insertAt = std::max(insertAt, *at + 1);
    }

    for (ScreenWall &copy : copies) {
        std::vector<ScreenWall> walls = m_walls;
        walls.insert(walls.begin() + static_cast<std::ptrdiff_t>(std::min(insertAt, walls.size())), std::move(copy));
        setWalls(std::move(walls));
        ++insertAt;
    }
}

} // namespace vm
