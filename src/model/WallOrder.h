#pragma once
// Orders of screens shared by the drawings that lay screens side by side.

#include "model/ScreenWall.h"

#include <vector>

namespace vm {

// Sorts by group column (in pixels) ascending; screens in the same column keep their order.
void sortWallsByGroupPanelCol(std::vector<ScreenWall> &walls);

} // namespace vm
