#pragma once
// A processor group whose members stand one above the other in the group layout: a 20 x 2
// header over a 20 x 10 ROE Black Pearl 2 V2 core, as a festival's centre wall has them. With the
// ROE Diamond 2.6 header the pitches differ (192 and 176 pixel panels), so the core's 384-pixel
// row lands a little under two of its own panel rows on the drawing.

#include "model/PanelSpecs.h"
#include "support/ScreenBuilder.h"

#include <QUuid>

#include <vector>

namespace vm::test {

inline std::vector<ScreenWall> stackedGroup(ProductType header = ProductType::roeDiamond26, int64_t headerWidth = 20,
                                            int64_t headerCol = 0)
{
    const QUuid group = QUuid::createUuid();
    ScreenWall top = makeScreen(header, headerWidth, 2).named("Centre Header").inGroup(group).withColour(3);
    top.groupPanelCol = headerCol;
    ScreenWall core = makeScreen(ProductType::roeBlackPearl2V2, 20, 10).named("Centre Core").inGroup(group).withColour(4);
    core.groupPanelRow = 2 * panelPixelHeight(top);
    return {top, core};
}

} // namespace vm::test
