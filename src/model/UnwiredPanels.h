#pragma once
// Which panels a screen's or group's stored signal wiring leaves on no port.
// The panels looked at are exactly those the automatic router routes: every display row of
// every column (special-tile rows included), minus the columns and rows outside the
// manual canvas window; a projector screen has none.

#include "model/PanelCoord.h"
#include "model/PanelGrid.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"
#include "model/SignalWiringData.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <vector>

namespace vm {

// The panels of one screen that routing visits, column by column, display rows top down.
std::vector<PanelCoord> routablePanels(const ScreenWall &wall);
// The same as display rows [first, end) by column, one range per column (an empty one for a
// column routing leaves out), and how many panels they hold: a wiring is checked against them
// without listing every panel.
struct RoutableRows
{
    std::vector<DisplayRowRange> columns;
    int64_t panels = 0;
};
RoutableRows routableRows(const ScreenWall &wall);
// Whether routing visits any cell of the screen: a cell a manual window shows only in part
// counts, though its pixels in the window may not make a whole row.
bool hasRoutablePanels(const ScreenWall &wall);
// The cells a power route takes, in the same shape: every display row of every column, inside
// the canvas window or not (every panel hung takes power); none on a projector screen.
RoutableRows poweredRows(const ScreenWall &wall);
// The same cells one by one, column by column, display rows top down.
std::vector<PanelCoord> poweredCells(const ScreenWall &wall);

// Whether one unit of the processor has the port: a Helios switch has ports 1-10, a Brompton
// SX40 sections A-D of ten; the others count their ports in tens from A1, or with redundancy
// in section A alone. Chains on other ports (files of earlier versions) drive nothing, so
// their panels count as on no port until routed again.
bool unitHasPort(ProcessorType processor, const XDPortID &port);

// The panels of one screen's stored signal chains that it cannot drive.
struct UnfitSignalPanels
{
    size_t index = 0; // the screen's place in the list
    // Panels of a screen that is neither it nor in its processor group as the group stands (a
    // screen no longer in the list included): a wiring made for another group, or for the group
    // before a screen left it.
    std::set<PanelCoord> foreign;
    // Cells their own screen's grid lacks (a column it does not have, a display row past the
    // column's last): an earlier version routed a one-row column under tiles at both ends through
    // a third row, which holds no pixels and no panel. A screen without panels lacks none.
    std::set<PanelCoord> lacking;
    // In a route the router made: panels of its own screens that no unit drives as the screens
    // stand now (a window that hides them, say).
    std::set<PanelCoord> hidden;
};
// Every screen for which `which` holds (every screen without it) whose stored signal chains hold
// such panels (a route made by hand read whole, as the user left it), in list order. The first
// screen of an id answers for it.
std::vector<UnfitSignalPanels> unfitSignalPanels(const std::vector<ScreenWall> &walls,
                                                 const std::function<bool(const ScreenWall &)> &which = {});

// The routable panels of the screens that sit in no chain of `wiring`, in screen order.
std::vector<PanelCoord> unwiredPanels(const std::vector<ScreenWall> &walls, const SignalWiringData &wiring);

// The same for a group, whose wiring is stored on its first screen; empty without members
// or when that screen holds no wiring.
std::vector<PanelCoord> unwiredPanels(const std::vector<ScreenWall> &walls);

// One screen against its own stored wiring.
std::vector<PanelCoord> unwiredPanels(const ScreenWall &wall);

// True when the first screen holds a signal wiring (an emptied one too) and yet some routable
// panel of the screens is on no port: such wiring must not stand in for the calculated figures,
// and its screens are marked.
bool signalWiringLeavesPanelsUnrouted(const std::vector<ScreenWall> &walls);
// The same for screens given by address, first screen first (no copies of the screens).
bool signalWiringLeavesPanelsUnrouted(std::span<const ScreenWall *const> walls);
bool signalWiringLeavesPanelsUnrouted(const ScreenWall &wall);

// "1 panel on no signal port", "12 panels on no signal port".
QString unroutedPanelsText(int64_t count);

} // namespace vm
