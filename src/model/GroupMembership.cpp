/*
 * Works out which screens belong together from the group and subgroup ids that the screens
 * themselves carry; there is no separate group object to keep in step. Most questions are answered
 * by scanning the screen list in order, and that order decides which member counts as first. For
 * the editor page questions, a screen whose group has no other member is treated as ungrouped.
 * Functions that return pointers point into the caller's data, which must outlive them and stay
 * unchanged meanwhile.
 */
#include "model/GroupMembership.h"

#include "model/ScreenPorts.h"

#include <QHash>

#include <algorithm>
#include <set>

namespace vm {

namespace {

// Gives the first screen with the id, or null when there is none; callers must handle null.
const ScreenWall *findWall(const QUuid &id, const std::vector<ScreenWall> &walls)
{
    const auto it = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == id; });
    return it == walls.end() ? nullptr : &*it;
}

} // namespace

bool standsInProcessorGroup(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    // The group id is tested first because two empty optionals compare equal, which would make
    // ungrouped screens look like one group.
    return wall.processorGroupID && std::any_of(walls.begin(), walls.end(), [&](const ScreenWall &w) {
               return w.processorGroupID == wall.processorGroupID && w.id != wall.id;
           });
}

ScreenWall withoutGroup(ScreenWall wall)
{
    wall.processorGroupID.reset();
    wall.subgroupID.reset();
    return wall;
}

// Picks by priority, not by position alone: the first member using processor units, else the first
// with panels, else the first member, else null. With A bare, B with panels and C using processor
// units the lead is C; without C it is B.
const ScreenWall *groupPageLead(const QUuid &groupID, const std::vector<ScreenWall> &walls)
{
    const ScreenWall *first = nullptr;
    const ScreenWall *sized = nullptr;
    for (const ScreenWall &w : walls) {
        if (w.processorGroupID != groupID)
            continue;
        // Ends the search at once, even when a member with panels was met earlier.
        if (usesProcessorUnits(w))
            return &w;
        if (!first)
            first = &w;
        if (!sized && hasPanels(w))
            sized = &w;
    }
    return sized ? sized : first;
}

// True only for the group's lead, and only if the group has another member. The remaining members
// get false although they carry the same group id.
bool isInProcessorGroup(const QUuid &wallID, const std::vector<ScreenWall> &walls)
{
    const ScreenWall *wall = findWall(wallID, walls);
    if (!wall || !standsInProcessorGroup(*wall, walls))
        return false;
    const ScreenWall *lead = groupPageLead(*wall->processorGroupID, walls);
    return lead && lead->id == wallID;
}

// Only the group's first screen in list order is sent on to the lead; others keep their own page.
// With A, B, C in one group and C leading, A gives C, B gives B and C gives C. An unknown id comes
// back unchanged.
QUuid editorPageWallID(const QUuid &wallID, const std::vector<ScreenWall> &walls)
{
    const ScreenWall *wall = findWall(wallID, walls);
    if (!wall || !standsInProcessorGroup(*wall, walls))
        return wallID;
    // Always finds something, since the screen itself carries this group id, so the result can be
    // dereferenced.
    const auto first = std::find_if(walls.begin(), walls.end(),
                                    [&](const ScreenWall &w) { return w.processorGroupID == wall->processorGroupID; });
    if (first->id != wallID)
        return wallID;
    const ScreenWall *lead = groupPageLead(*wall->processorGroupID, walls);
    return lead ? lead->id : wallID;
}

std::vector<ScreenWall> withGroupsOfOneAlone(std::vector<ScreenWall> walls)
{
    // Counting has to finish before anything is cleared, because a group's second member may stand
    // anywhere later in the list.
    QHash<QUuid, int> holders;
    for (const ScreenWall &w : walls) {
        if (w.processorGroupID)
            ++holders[*w.processorGroupID];
    }
    for (ScreenWall &w : walls) {
        if (w.processorGroupID && holders.value(*w.processorGroupID) == 1)
            w = withoutGroup(std::move(w));
    }
    return walls;
}

bool isConfiguredWallInGroup(const ScreenWall &wall, const QUuid &groupID)
{
    return wall.processorGroupID == groupID && hasPanels(wall);
}

std::vector<ScreenWall> groupWalls(const QUuid &wallID, const std::vector<ScreenWall> &walls)
{
    const ScreenWall *wall = findWall(wallID, walls);
    if (!wall || !wall->processorGroupID)
        return {};
    return wallsInGroup(walls, *wall->processorGroupID);
}

// An ungrouped screen yields a pointer to the caller's own object; otherwise the pointers lead
// into `walls`, and the screen itself is included only if the list holds it.
std::vector<const ScreenWall *> wallsGroupedWith(std::span<const ScreenWall> walls, const ScreenWall &wall)
{
    if (!wall.processorGroupID)
        return {&wall};
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &w : walls) {
        if (w.processorGroupID == wall.processorGroupID)
            members.push_back(&w);
    }
    return members;
}

std::vector<ScreenWall> wallsInGroup(std::span<const ScreenWall> walls, const QUuid &groupID)
{
    std::vector<ScreenWall> members;
    std::copy_if(walls.begin(), walls.end(), std::back_inserter(members),
                 [&](const ScreenWall &w) { return w.processorGroupID == groupID; });
    return members;
}

// Sections follow the order of the member ids, a subgroup standing where its first member does.
// For a, b, c, d with b and d in subgroup S the result is a, S with b and d, then c.
std::vector<GroupSection> groupSections(const std::vector<QUuid> &memberIDs, const std::vector<ScreenWall> &walls)
{
    // The first screen with each id, looked up once per member instead of walking the list.
    QHash<QUuid, std::optional<QUuid>> subgroupOf;
    for (const ScreenWall &w : walls) {
        // Without this check a later screen with a repeated id would overwrite the first one's
        // subgroup.
        if (!subgroupOf.contains(w.id))
            subgroupOf.insert(w.id, w.subgroupID);
    }
    // An id that matches no screen counts as having no subgroup and so gets a section of its own.
    auto subgroup = [&](const QUuid &id) { return subgroupOf.value(id, std::nullopt); };

    std::vector<GroupSection> sections;
    std::set<QUuid> seen;
    for (const QUuid &id : memberIDs) {
        const std::optional<QUuid> sub = subgroup(id);
        if (!sub) {
            sections.push_back({id, {id}, false});
            continue;
        }
        // The section built at the subgroup's first member already gathered the later ones.
        if (!seen.insert(*sub).second)
            continue;
        GroupSection section{*sub, {}, true};
        std::copy_if(memberIDs.begin(), memberIDs.end(), std::back_inserter(section.memberIDs),
                     [&](const QUuid &member) { return subgroup(member) == sub; });
        sections.push_back(std::move(section));
    }
    return sections;
}

bool isWallInSubgroup(const QUuid &wallID, const std::optional<QUuid> &subgroupID,
                      const std::vector<ScreenWall> &walls)
{
    const ScreenWall *wall = findWall(wallID, walls);
    // An unknown screen counts as having no subgroup, so it matches when `subgroupID` is empty.
    return (wall ? wall->subgroupID : std::nullopt) == subgroupID;
}

} // namespace vm
