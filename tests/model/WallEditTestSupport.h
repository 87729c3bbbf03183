#pragma once
// Applying a list of screen writes to a copy, as the store would commit them one by one.

#include "model/WallEdit.h"

#include <vector>

namespace vm::test {

inline ScreenWall applied(ScreenWall wall, const std::vector<WallEdit> &edits)
{
    for (const WallEdit &edit : edits)
        edit(wall);
    return wall;
}

} // namespace vm::test
