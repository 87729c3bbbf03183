#pragma once
// Screens for the grid tests: a product, its panels across and rows down, and any other edit.

#include "model/ScreenWall.h"

#include <functional>

namespace vm::test {

inline ScreenWall gridWall(ProductType product, int64_t columns, int64_t rows,
                           const std::function<void(ScreenWall &)> &edit = {})
{
    ScreenWall wall;
    wall.product = product;
    wall.widthPanels = columns;
    wall.heightRows = rows;
    if (edit)
        edit(wall);
    return wall;
}

// A custom product of 100 × 100 pixels on a 500 × 1000 mm panel: its pixel shape is square,
// its millimetre shape twice as tall.
inline ScreenWall tallMillimetreCustomWall(int64_t columns, int64_t rows)
{
    ScreenWall wall = gridWall(ProductType::custom, columns, rows);
    CustomProduct spec;
    spec.pixelsWide = 100;
    spec.pixelsTall = 100;
    spec.panelWidthMM = 500;
    spec.panelHeightMM = 1000;
    wall.customSpec = spec;
    return wall;
}

} // namespace vm::test
