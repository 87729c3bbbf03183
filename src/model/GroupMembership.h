#pragma once
// How the editor sees processor groups: whether a screen stands for its group, the group's
// screens, and the sections (subgroups and lone members) of the group's member list.

#include "model/ScreenWall.h"

#include <QUuid>

#include <optional>
#include <span>
#include <vector>

namespace vm {

// The screen has a processorGroupID that another screen of the list holds too: a group of one is
// what is left of a group, and stands alone as the design files and pages read it
// (withGroupsOfOneAlone).
bool standsInProcessorGroup(const ScreenWall &wall, const std::vector<ScreenWall> &walls);

// The screen standing alone, without its group and subgroup ids: how a group of one reads.
ScreenWall withoutGroup(ScreenWall wall);

// The member a group's page reads for the whole group, as every figure does (groupLead): the
// first that drives panels, else the first with panels, else the first; none for an unknown id.
const ScreenWall *groupPageLead(const QUuid &groupID, const std::vector<ScreenWall> &walls);

// The screen stands in a group (standsInProcessorGroup) and is the member its group's page reads
// (groupPageLead), so that no page depends on which member stands first. Every other member, and
// a screen without a group, is edited on its own.
bool isInProcessorGroup(const QUuid &wallID, const std::vector<ScreenWall> &walls);

// The screen an editor opened on a screen shows: on the group's row (its first member, where the
// sidebar keeps a selected group) the group's page, which reads the lead; otherwise the screen.
QUuid editorPageWallID(const QUuid &wallID, const std::vector<ScreenWall> &walls);

// Every screen in the edited screen's group, in list order, the edited one included; empty
// when it has no group or is not in the list.
std::vector<ScreenWall> groupWalls(const QUuid &wallID, const std::vector<ScreenWall> &walls);

// The screen alone when it has no processor group; otherwise every screen of the list in its
// group, in list order (pointers into the list).
std::vector<const ScreenWall *> wallsGroupedWith(std::span<const ScreenWall> walls, const ScreenWall &wall);

// Copies of every screen of the list with that processorGroupID, in list order.
std::vector<ScreenWall> wallsInGroup(std::span<const ScreenWall> walls, const QUuid &groupID);

// The screens as the design files and pages read them: one whose group id no other screen of the
// list holds stands alone, as its processors drive it (a group of one is what is left of a group).
std::vector<ScreenWall> withGroupsOfOneAlone(std::vector<ScreenWall> walls);

// A member the group's figures count: the screen carries that group id and has panels.
bool isConfiguredWallInGroup(const ScreenWall &wall, const QUuid &groupID);

// One section of the combined-screens list: a subgroup with its members, or a single screen.
struct GroupSection
{
    QUuid id; // the subgroup's id, or the screen's id for a single screen
    std::vector<QUuid> memberIDs;
    bool isSubgroup = false;

    friend bool operator==(const GroupSection &, const GroupSection &) = default;
};

// Walks the member ids in order: a screen without a subgroup (or not found) is a section of
// its own; the first member of a subgroup brings the section of that subgroup with all its
// members in the given order; later members of the same subgroup add nothing.
std::vector<GroupSection> groupSections(const std::vector<QUuid> &memberIDs, const std::vector<ScreenWall> &walls);

// The first screen with that id has that subgroupID (a screen not found has none; two absent
// values are equal).
bool isWallInSubgroup(const QUuid &wallID, const std::optional<QUuid> &subgroupID,
                      const std::vector<ScreenWall> &walls);

} // namespace vm
