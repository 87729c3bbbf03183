#pragma once
// Generated shows: screens combined into one processor group in a mode drawn at random, a
// screen cut at a split column with its second part placed at random, and row sections under a
// window anywhere over their stack.

#include "model/PanelSpecs.h"
#include "store/ProjectStore.h"
#include "support/SeededGenerator.h"

#include <QUuid>

#include <algorithm>
#include <cstdint>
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

// Cuts a screen of two columns or more at a split column, its second part below the first,
// beside it, over it or anywhere.
inline void cutAtSplitColumn(ScreenWall &wall, SeededGenerator &gen)
{
    const int64_t split = gen.between(1, wall.widthPanels - 1);
    const int64_t firstWidth = split * panelPixelWidth(wall);
    wall.canvasSplitCol = split;
    switch (gen.between(0, 3)) {
    case 0:
        wall.canvasSplitOffsetX = gen.between(0, firstWidth);
        wall.canvasSplitOffsetY = pixelHeight(wall) + gen.between(0, 1500);
        break;
    case 1:
        wall.canvasSplitOffsetX = firstWidth + gen.between(0, 3000);
        wall.canvasSplitOffsetY = gen.between(0, pixelHeight(wall));
        break;
    case 2:
        wall.canvasSplitOffsetX = gen.between(0, firstWidth);
        wall.canvasSplitOffsetY = gen.between(0, pixelHeight(wall));
        break;
    default:
        wall.canvasSplitOffsetX = gen.between(0, 4000);
        wall.canvasSplitOffsetY = gen.between(0, 3000);
        break;
    }
}

// Row sections stacked under a window of any size from any offset, before or past the stack's
// corner: the window read over the stack, so the generated sizes are the stack's.
inline void sectionsUnderWindow(SeededGenerator &gen, ScreenWall &wall)
{
    wall.canvasSplitRows = int(gen.between(2, std::min<int64_t>(wall.widthPanels, 4)));
    wall.canvasRowSpacingY = gen.chance(50) ? 0 : int(gen.between(1, 60));
    const int64_t per = (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows;
    const int64_t sections = (wall.widthPanels + per - 1) / per;
    const int64_t stackWidth = per * panelPixelWidth(wall);
    const int64_t stackHeight = sections * pixelHeight(wall) + (sections - 1) * wall.canvasRowSpacingY;
    const int kind = int(gen.between(0, 3)); // both, across only, down only, both past the stack
    if (kind != 2)
        wall.manualCanvasWidth = stackWidth * gen.between(20, kind == 3 ? 160 : 110) / 100 + 1;
    if (kind != 1)
        wall.manualCanvasHeight = stackHeight * gen.between(20, kind == 3 ? 160 : 110) / 100 + 1;
    const auto offset = [&](int64_t extent) {
        if (gen.chance(30))
            return int64_t(0);
        return gen.chance(25) ? -gen.between(1, extent / 3 + 1) : gen.between(0, extent * 2 / 3);
    };
    wall.manualCanvasOffsetX = offset(stackWidth);
    wall.manualCanvasOffsetY = offset(stackHeight);
}

} // namespace vm::test
