#pragma once
// How the media guide names screens, units and frame rates in its tables and headings.

#include "model/ScreenWall.h"
#include "model/Text.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

// The first word of the screen's frame-rate text with " fps": "60 fps" for "60 Hz (default)".
QString frameRateLabel(const ScreenWall &wall);

// A unit of screens (a lone screen or a group's members): the first group name any member has,
// else the first member name, else the first screen's short product label; empty for no screens.
QString unitDisplayName(std::span<const ScreenWall> walls);

// A processor group in the guide's tables: the first group name any member has, else the first
// member name, else "Combined".
QString groupTableName(std::span<const ScreenWall> members);


// The screens' distinct short product labels, sorted, joined with " + ": "BO3 + GP2.6".
QString productsText(std::span<const ScreenWall> walls);

// A lone screen: its name, else its short product label.
QString screenDisplayLabel(const ScreenWall &wall);

// A processor group: the first group name any member has, else the first member name, else the
// fallback the page uses for a group without names.
QString groupDisplayLabel(const std::vector<const ScreenWall *> &members, const QString &fallback);

// A screen's canvas-remap row: its group name, else its name, else "Screen".
QString remapRowScreenName(const ScreenWall &wall);

} // namespace vm
