#pragma once
// Physical size of a combined group's layout: from the layout's top-left corner to the
// farthest right and bottom edge of any member, each member measured in its own panels and
// placed after the members it follows on the layout (GroupExtents.cpp says how).

#include "model/ScreenWall.h"

#include <QString>

#include <span>

namespace vm {

double combinedCanvasWidthMeters(std::span<const ScreenWall> walls);
double combinedCanvasHeightMeters(std::span<const ScreenWall> walls);
double combinedCanvasWidthFeet(std::span<const ScreenWall> walls);
double combinedCanvasHeightFeet(std::span<const ScreenWall> walls);
// "12.5w × 3h (m)" or "41w × 9.8h (ft)": written as a lone screen's size is.
QString combinedSizeText(std::span<const ScreenWall> walls, bool useMetric);

} // namespace vm
