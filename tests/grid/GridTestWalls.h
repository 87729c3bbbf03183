#pragma once
// Screens for the grid tests: a product, its panels across and rows down, and any other edit.

#include "support/ScreenBuilder.h"

#include <functional>

namespace vm::test {

inline ScreenWall gridWall(ProductType product, int64_t columns, int64_t rows,
                           const std::function<void(ScreenWall &)> &edit = {})
{
    ScreenWall wall = makeScreen(product, columns, rows);
    if (edit)
        edit(wall);
    return wall;
}

// A custom product of 100 × 100 pixels on a 500 × 1000 mm panel: its pixel shape is square,
// its millimetre shape twice as tall.
inline ScreenWall tallMillimetreCustomWall(int64_t columns, int64_t rows)
{
    return makeScreen(columns, rows).withCustomPanels(100, 100).with([](ScreenWall &w) {
        w.customSpec->panelWidthMM = 500;
        w.customSpec->panelHeightMM = 1000;
    });
}

} // namespace vm::test
