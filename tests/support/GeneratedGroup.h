#pragma once
// Generated shows: screens combined into one processor group in a mode drawn at random, and a
// screen cut at a split column with its second part placed at random.

#include "model/PanelSpecs.h"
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

} // namespace vm::test
