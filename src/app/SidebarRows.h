#pragma once
// The sidebar's rows over the screen list, pure: which screens have a row (a combined group
// shows as the row of its first screen), the blocks a drag moves, and the texts of the rows,
// the header and the totals.

#include "model/PowerPhase.h"
#include "model/PowerStandard.h"
#include "model/ScreenWall.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace vm {

// Positions in walls that get a row: every screen without a group, and the first screen of
// each group.
std::vector<size_t> sidebarRowIndices(const std::vector<ScreenWall> &walls);

// Every screen with the same processor group as wall, in list order, read in place; empty when
// wall has no group.
std::vector<const ScreenWall *> groupMembers(const ScreenWall &wall, const std::vector<ScreenWall> &walls);

// One block per row, in row order: a lone screen's position, or every position of a group.
std::vector<std::vector<size_t>> wallBlocks(const std::vector<ScreenWall> &walls);

// The positions of the screens in their new order (for ProjectStore::reorderWalls) after the
// rows at the given offsets move before the row at target (at the end when target is the row
// count), the moved rows keeping their order; each row carries its whole block, so a group
// ends up together at its row's place. Offsets outside the rows are ignored.
std::vector<size_t> movedWallOrder(const std::vector<ScreenWall> &walls, const std::vector<int> &rows, int target);

// Row texts.
QString sidebarRowTitle(const ScreenWall &wall, bool inGroup);
// "8×4.5 · <short label>", or "Not configured" without width or height.
QString sidebarRowDetail(const ScreenWall &wall);
// A group member's line: its name ("Unnamed" when empty) and "· 8×4.5 <short label>" or
// "· Not configured".
QString sidebarMemberName(const ScreenWall &member);
QString sidebarMemberDetail(const ScreenWall &member);

// "3 screens · 24 panels", "1 screen · 0 panels".
QString sidebarHeaderSubtitle(int64_t screenCount, int64_t panelCount);

// What follows the amps: "A @ 208V 3φ" for USA, the standard's voltage and phases otherwise.
QString ampsUnitText(PowerStandard standard);
// The current at full white that sizes a distro, rounded up: "265A largest phase" on a
// three-phase standard, "265A" on a single-phase one.
QString fullWhiteAmpsText(const std::map<PowerPhase, double> &phaseAmpsFullWhite, PowerStandard standard);
// "12345W" from the watts, truncated.
QString formatWatts(double watts);

} // namespace vm
