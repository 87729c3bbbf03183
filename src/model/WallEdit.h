#pragma once
// One write of a screen: a change applied to the store's copy of the screen, one edit per commit.

#include "model/ScreenWall.h"

#include <functional>

namespace vm {

using WallEdit = std::function<void(ScreenWall &)>;

} // namespace vm
