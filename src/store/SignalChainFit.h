#pragma once
// The one rule for stored signal chains on panels their screen cannot drive, or on other units
// than its plan takes: applied on opening a file, after a write that changes a group's
// screens and after an undo or redo. It never takes an entry out of a route made by hand.

#include "model/ScreenWall.h"
#include "model/SignalPortAssignment.h"
#include "model/WiringRoutingMode.h"

#include <QUuid>

#include <functional>
#include <vector>

namespace vm {

// Routes one screen or the screens of one processor group: (screens, mode, ignoreBudget).
using SignalChainRouter =
    std::function<std::vector<SignalPortAssignment>(const std::vector<ScreenWall> &, WiringRoutingMode, bool)>;

// Each screen `which` names (every screen without it) whose stored signal chains hold panels it
// cannot drive (unfitSignalPanels): where it holds its own route or its group's, made by the
// router, and names panels outside its screen and its group as the group stands, cells their
// grids lack or panels no unit drives as they stand (unfitSignalPanels' hidden), that route is made again with `router`, as the edit cycle makes it; elsewhere (a
// route made by hand, a screen holding no route, or no router), such panels and cells are taken
// out of its chains, and a screen holding no route that is left without a chain holds no wiring. A route
// made by hand stays marked so and is kept whole (SignalWiringData::wholeRoute): its chains are
// read from it afresh for the screens as they stand, so one whose screens hold all of it again
// reads whole. A stored route the router made on fewer units than its
// canvas asks for, or on more than the plan takes, is made again with `router` too; one made by
// hand stands on its units. Returns the screens whose wiring changed.
std::vector<QUuid> fitSignalChains(std::vector<ScreenWall> &walls, const SignalChainRouter &router,
                                   const std::function<bool(const ScreenWall &)> &which = {});

} // namespace vm
