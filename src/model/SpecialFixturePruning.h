#pragma once
// Removing special tiles from corners a screen no longer allows.

#include "model/ScreenWall.h"
#include "model/TilePositions.h"

namespace vm {

// Removes the corner from the round-corner, triangle and BIG triangle sets. True when a set
// held it.
bool pruneSpecialFixtures(ScreenWall &wall, CornerPosition position);

// On a screen of one row, a top corner held by any kind wins over the corner below it: with a
// tile at tl, bl is pruned; then with one at tr, br is. Any other height is left alone. True
// when a tile was removed. Callers run it when a one-row screen may have become half height.
bool specialFixturePositionsAllowed(ScreenWall &wall);

} // namespace vm
