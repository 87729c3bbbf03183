#pragma once
// Small write helpers shared by the store's group, pool and screen operations. Each write goes
// through one of the store's writers, so it runs the whole edit cycle on its own.

#include "store/ProjectStore.h"

#include <QUuid>

#include <cstddef>
#include <functional>
#include <optional>

namespace vm::wallwrites {

// Index of the first screen with the id.
std::optional<size_t> indexOfWall(const ProjectStore &store, const QUuid &id);

// Number of screens for which the test holds.
size_t countWalls(const ProjectStore &store, const std::function<bool(const ScreenWall &)> &test);

// Walks the list by index and writes each screen for which the test holds, one write per screen.
// The test sees each screen as it stands when the walk reaches it.
void writeEachWall(ProjectStore &store, const std::function<bool(const ScreenWall &)> &test,
                   const std::function<void(ScreenWall &)> &edit);

} // namespace vm::wallwrites
