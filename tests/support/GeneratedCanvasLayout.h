#pragma once
// A screen's canvas laid out from a seed, as a crew sets it: row sections, bands of rows, a split
// column or none, under a manual window (any size, any offset) now and then.

#include "support/GeneratedGroup.h"
#include "support/SeededGenerator.h"

#include "model/ScreenPorts.h"
#include "model/ScreenWall.h"

#include <algorithm>

namespace vm::test {

inline void layOutCanvas(ScreenWall &wall, SeededGenerator &gen)
{
    switch (gen.between(0, 4)) {
    case 0:
    case 1:
        wall.canvasSplitRows = std::clamp<int64_t>(gen.between(2, 6), 1, std::max<int64_t>(wall.widthPanels, 1));
        wall.canvasRowSpacingY = gen.chance(30) ? gen.between(0, 200) : 0;
        break;
    case 2:
        wall.canvasSplitCols = std::clamp<int64_t>(gen.between(2, 4), 1, std::max<int64_t>(wall.heightRows, 1));
        break;
    case 3:
        if (wall.widthPanels >= 2)
            cutAtSplitColumn(wall, gen);
        break;
    default:
        break;
    }
    if (gen.chance(65)) {
        const int64_t wide = std::max<int64_t>(canvasWidth(wall), 1);
        const int64_t tall = std::max<int64_t>(canvasHeight(wall), 1);
        if (gen.chance(75))
            wall.manualCanvasWidth = std::max<int64_t>(1, wide * gen.between(25, 130) / 100);
        if (gen.chance(60))
            wall.manualCanvasHeight = std::max<int64_t>(1, tall * gen.between(25, 130) / 100);
        wall.manualCanvasOffsetX = gen.chance(50) ? gen.between(0, wide / 2) : 0;
        wall.manualCanvasOffsetY = gen.chance(50) ? gen.between(0, tall / 2) : 0;
    }
}

} // namespace vm::test
