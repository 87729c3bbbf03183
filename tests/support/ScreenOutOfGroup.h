#pragma once
// A group member taken out of its group as a lone screen of its own: no group, its own canvas,
// no wiring yet. Its processor settings stay its own; callers give it the group's.

#include "model/ScreenWall.h"

namespace vm::test {

inline ScreenWall screenOutOfGroup(const ScreenWall &member)
{
    ScreenWall alone = member;
    alone.processorGroupID.reset();
    alone.groupMirrorMode = false;
    alone.groupUnifiedMode = false;
    alone.groupPanelCol = 0;
    alone.groupPanelRow = 0;
    alone.groupCanvasY = 0;
    alone.signalWiring = {};
    return alone;
}

} // namespace vm::test
