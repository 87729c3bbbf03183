#pragma once
// Which screen holds a wiring: a processor group's, or a lone screen's, lives on its first screen
// with panels. After the groups change, the entries of a route made by hand go with the panels
// they stand on, and a screen that holds no one's wiring holds none.

#include "model/ScreenWall.h"

#include <QUuid>

#include <functional>
#include <vector>

namespace vm {

// Settles the wirings of the project:
// - an entry of a route made by hand (a signal port's panel, a circuit's panel) whose panel's
//   screen is wired by another screen (its group's or its own) moves to that screen's wiring:
//   merged into a route made by hand there, or standing for one the router made; a route left
//   with no entry goes, for the router to route its screens again;
// - a route the router made on a screen with panels for which `which` holds (any without it)
//   that does not hold its group's wiring (a copy from before the screen joined, or one an
//   earlier version left behind) goes: one route is read by every page, live as in the file
//   opened again.
// A group or screen without panels keeps its entries on its first screen. Opening a file,
// every write that changes a group's screens or layout, and undo settle the wirings alike.
// Answers the screens written.
std::vector<QUuid> settleWiringHolders(std::vector<ScreenWall> &walls,
                                       const std::function<bool(const ScreenWall &)> &which = {});

} // namespace vm
