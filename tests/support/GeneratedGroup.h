#pragma once
// Generated shows: screens combined into one processor group in a mode drawn at random.

#include "store/ProjectStore.h"
#include "support/SeededGenerator.h"

#include <QUuid>

#include <optional>
#include <set>
#include <vector>

namespace vm::test {

// Combines the screens into a group led by the first, plain, mirrored or one picture as drawn,
// laid side by side; the group's id, none where the store made no group.
inline std::optional<QUuid> combineIntoGroup(ProjectStore &store, const std::vector<QUuid> &ids,
                                             SeededGenerator &gen)
{
    store.combineScreens(ids.front(), std::set<QUuid>(ids.begin() + 1, ids.end()));
    const std::optional<QUuid> group = store.wall(ids.front())->processorGroupID;
    if (!group)
        return group;
    const int mode = int(gen.between(0, 2)); // plain, mirrored, one picture
    store.setGroupModes(*group, mode == 1, mode == 2);
    store.arrangeGroupInRow(*group);
    return group;
}

} // namespace vm::test
