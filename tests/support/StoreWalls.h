#pragma once
// Screens of an opened project looked up by what a test knows of them: a name, a group.

#include "model/ScreenWall.h"
#include "store/ProjectStore.h"

#include <QString>

#include <vector>

namespace vm::test {

// The first screen with this name; none when no screen has it.
inline const ScreenWall *wallNamed(const ProjectStore &store, const QString &name)
{
    for (const ScreenWall &wall : store.walls()) {
        if (wall.name == name)
            return &wall;
    }
    return nullptr;
}

// The screens of `member`'s group in the list's order; none for a lone screen.
inline std::vector<const ScreenWall *> groupMembersOf(const ProjectStore &store, const ScreenWall &member)
{
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &wall : store.walls()) {
        if (member.processorGroupID && wall.processorGroupID == member.processorGroupID)
            members.push_back(&wall);
    }
    return members;
}

} // namespace vm::test
