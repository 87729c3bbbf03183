#pragma once
// The processor-unit planner: how many units a lone screen or a group of screens takes and which
// panels each unit drives. The route realises this plan, and the gear list, the pools and every
// page count from it, so it is the one place units are planned.
//
// Every unit holds whole panels within its limits (UnitLimits: raster window across and down,
// pixels, outputs, each output's budget). The search tries the shapes the panels may be cut into
// (CanvasZones: bands of rows from the top and from the bottom, stacked bands sharing a unit, a
// group's zones; PortRuns: the packings that cut runs from whole panels and spread them over
// units, and a lone screen's bands of columns each cut down by its own rows) and keeps the one
// with the fewest units. A group also tries its members packed apart, and
// never takes more units than that.

#include "model/plan/CanvasZones.h"
#include "model/plan/PortRuns.h"
#include "model/plan/UnitLimits.h"

#include <cstdint>

namespace vm {

// Port runs and processor units (no spares, no backups) of the members routed in `mode`: a lone
// screen is a group of one. A screen or a group without units to drive gives the empty plan.
RunPlanRef planUnits(GroupMembers members, WiringRoutingMode mode);
RunPlanRef planUnits(const ScreenWall &wall, WiringRoutingMode mode);

// A lone screen in bands of rows side by side with each band on units of its own (the plan's
// bandUnits), as a group member in bands is packed apart: the group's pictures draw it whole at
// its place, where its bands do not stand side by side. Its own plan may let a unit take panels
// of several bands.
RunPlanRef bandsApartPlan(const ScreenWall &wall, WiringRoutingMode mode);

// The main units the members' canvas alone needs: its area over one unit's pixels and the
// zones the members occupy (a lone member: its own canvas limits too). 0 without members that
// use processor units.
int64_t canvasMainUnits(GroupMembers members);
// Units the route in the first member's own direction, or in `mode`, spreads the panels over:
// from this processor index on, units are processor-redundancy backups. At least 1.
int64_t routingUnitCount(GroupMembers members);
int64_t routingUnitCount(GroupMembers members, WiringRoutingMode mode);
// The pieces a lone screen is packed in, each as the lone screen of its panels (screenPiecesAlone):
// its row sections; under a manual window each cut down to the whole panels the window shows, the
// window dropped (a screen not in sections: the one piece of those panels). Its split column
// places nothing. A unit drives panels, never canvas that holds none: the
// window's margins and the room between pieces take no unit.
std::vector<MemberPiece> lonePieces(const ScreenWall &wall, WiringRoutingMode mode);
// Whether a lone screen's row sections under a manual window are so packed, each on units of its
// own (the plan's memberUnits): where that takes fewer units than sharing units.
bool sectionsStandApart(const ScreenWall &wall, WiringRoutingMode mode);


} // namespace vm
