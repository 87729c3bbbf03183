#pragma once
// Physical size of a combined group's layout: from the layout's top-left corner to the
// farthest right and bottom edge of any member, each member measured in its own panels and
// placed after the members it follows on the layout (GroupExtents.cpp says how).

#include "model/ScreenWall.h"

#include <span>

namespace vm {

double combinedCanvasWidthMeters(std::span<const ScreenWall> walls);
double combinedCanvasHeightMeters(std::span<const ScreenWall> walls);
double combinedCanvasWidthFeet(std::span<const ScreenWall> walls);
double combinedCanvasHeightFeet(std::span<const ScreenWall> walls);

} // namespace vm
