#pragma once
// A group's members under manual windows planned as the panels their windows show: the planner,
// the zones and the route cut the members alike.

#include "model/plan/CanvasZones.h"

#include <optional>
#include <vector>

namespace vm {

// A group's members under manual windows, each cut down to the whole panels its window shows and
// moved on the group's canvas so that those panels stand where they stood, the window dropped
// (`firstColumn`, `firstRow`: the member's column and row that the piece's 0, 0 are). A unit
// drives panels, never a window's margins: the group takes the units of the group of these
// pieces, and its route is theirs put back on the members. A member split, in sections or bands
// (the split layout places those its own way), tiled, or whose window shows no panel, stands as
// it is. None for a lone screen, or where no member is cut.
std::optional<std::vector<MemberPiece>> membersCutToShownPanels(GroupMembers members);

// The lone screens a member packed on units of its own stands as, with the group's settings
// (those of `first`), routed in `mode`: its parts cut at a split column as memberPiecesAlone gives
// them; a member in row sections as the lone screen of its whole stack, whose sections the group's
// canvas stacks at its place as the same screen's alone, so that its own units, shared between its
// sections, are a cut of the group's canvas; a part in bands of rows, which the group's canvas
// draws whole, as the screen of its rows whole where that takes fewer units than its bands apart.
// The group never takes more units than its members so packed.
std::vector<MemberPiece> memberPiecesApart(const ScreenWall &member, const ScreenWall &first, WiringRoutingMode mode);

} // namespace vm
