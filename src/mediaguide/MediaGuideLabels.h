#pragma once
// How the media guide names screens, units and frame rates in its tables and headings.

#include "model/ScreenWall.h"

#include <QString>

#include <span>

namespace vm {

// The first word of the screen's frame-rate text with " fps": "60 fps" for "60 Hz (default)".
QString frameRateLabel(const ScreenWall &wall);

// A unit of screens (a lone screen or a group's members): the first group name any member has,
// else the first member name, else the first screen's short product label; empty for no screens.
QString unitDisplayName(std::span<const ScreenWall> walls);

// A screen's canvas-remap row: its group name, else its name, else "Screen".
QString remapRowScreenName(const ScreenWall &wall);

} // namespace vm
