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

} // namespace vm
