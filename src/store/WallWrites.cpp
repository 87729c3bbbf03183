/*
 * Finds, counts and edits screens in linear passes over the store's list, reading it directly but
 * leaving each change to updateWallAt.
 */
#include "store/WallWrites.h"

#include <algorithm>
#include <vector>

namespace vm::wallwrites {

std::optional<size_t> indexOfWall(const ProjectStore &store, const QUuid &id)
{
    const std::vector<ScreenWall> &walls = store.walls();
    const auto it = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == id; });
    // An empty list ends here too; no index can stand for "not found", since 0 is a real place.
    if (it == walls.end())
        return std::nullopt;
    return static_cast<size_t>(it - walls.begin());
}

size_t countWalls(const ProjectStore &store, const std::function<bool(const ScreenWall &)> &test)
{
    return static_cast<size_t>(std::count_if(store.walls().begin(), store.walls().end(), test));
}

void writeEachWall(ProjectStore &store, const std::function<bool(const ScreenWall &)> &test,
                   const std::function<void(ScreenWall &)> &edit)
{
    // The list is read afresh each step: a write may have re-routed the wiring in between.
    for (size_t i = 0; i < store.walls().size(); ++i) {
        // An index already passed is not tested again, even if a later edit makes the test hold
        // there.
        if (test(store.walls()[i]))
            store.updateWallAt(i, edit);
    }
}

} // namespace vm::wallwrites
