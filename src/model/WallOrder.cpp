/*
 * Reorders the caller's vector in place, comparing nothing but groupPanelCol, so equal columns
 * count as ties.
 */
#include "model/WallOrder.h"

#include <algorithm>

namespace vm {

void sortWallsByGroupPanelCol(std::vector<ScreenWall> &walls)
{
    std::stable_sort(walls.begin(), walls.end(),
                     [](const ScreenWall &a, const ScreenWall &b) { return a.groupPanelCol < b.groupPanelCol; });
}

} // namespace vm
