// Membership, positions and signal modes of the screens of a processor group.

#include "store/ProjectStore.h"

#include "model/ModelLimits.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "store/WallWrites.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace vm {

using namespace wallwrites;

namespace {

// Works out a - b as a + (-b). The lowest int64_t has no positive counterpart, so negating it
// would overflow; that case adds the maximum and then 1 instead. With a = -5 it gives max - 4, the
// exact difference, while a = 0 stays at the maximum.
int64_t subtractSaturating(int64_t a, int64_t b)
{
    return b == std::numeric_limits<int64_t>::min() ? addSaturating(addSaturating(a, std::numeric_limits<int64_t>::max()), 1)
                                                    : addSaturating(a, -b);
}

// Members set side by side stay where a project file can hold them; past that they gather at
// its edge.
int64_t groupColumn(int64_t x)
{
    return std::clamp(x, -kMaxGroupColumnPx, kMaxGroupColumnPx);
}

} // namespace

bool ProjectStore::wallInGroup(const ScreenWall &wall, const QUuid &groupID)
{
    return wall.processorGroupID && *wall.processorGroupID == groupID;
}

bool ProjectStore::wallHasSubgroup(const ScreenWall &wall, const QUuid &subgroupID)
{
    return wall.subgroupID && *wall.subgroupID == subgroupID;
}

void ProjectStore::setGroupPanelPosition(QUuid wallID, int64_t x, int64_t y)
{
    // The row is written only once the column write has reported success, so a failed first write
    // leaves the position untouched.
    if (!updateWall(wallID, [x](ScreenWall &w) { w.groupPanelCol = x; }))
        return;
    updateWall(wallID, [y](ScreenWall &w) { w.groupPanelRow = y; });
}

void ProjectStore::arrangeGroupInRow(QUuid groupID)
{
    // Ids are gathered before anything is written, and each member is looked up again in the loop
    // below, so no pointer into m_walls has to outlive a write.
    std::vector<QUuid> members;
    for (const ScreenWall &w : m_walls) {
        if (wallInGroup(w, groupID))
            members.push_back(w.id);
    }
    int64_t x = 0;
    for (const QUuid &id : members) {
        const ScreenWall *member = findWall(id);
        if (!member)
            continue;
        // Beside the room the one before takes on the group's canvas (its stack, its window), not
        // its physical width: a screen in row sections is as wide there as one section.
        const int64_t width = memberRowWidth(*member);
        // The width was read before these writes; member is not used after them, as they may
        // change the list it points into.
        updateWall(id, [x](ScreenWall &w) { w.groupPanelCol = x; });
        updateWall(id, [](ScreenWall &w) { w.groupPanelRow = 0; });
        // Each member starts where the previous one ends: widths 1920, 1080 and 500 give columns
        // 0, 1920 and 3000, as long as these lie within the column limit.
        x = groupColumn(addSaturating(x, width));
    }
}

void ProjectStore::setGroupModes(QUuid groupID, bool mirror, bool unified)
{
    for (size_t i = 0; i < m_walls.size(); ++i) {
        if (!wallInGroup(m_walls[i], groupID))
            continue;
        updateWallAt(i, [mirror](ScreenWall &w) { w.groupMirrorMode = mirror; });
        updateWallAt(i, [unified](ScreenWall &w) { w.groupUnifiedMode = unified; });
        // Mirrored members all go to the group's origin. Their earlier positions are not kept, so
        // switching mirror off again leaves them at 0, 0 until they are placed anew.
        if (mirror) {
            updateWallAt(i, [](ScreenWall &w) { w.groupPanelCol = 0; });
            updateWallAt(i, [](ScreenWall &w) { w.groupPanelRow = 0; });
        }
    }
}

void ProjectStore::removeFromProcessorGroup(QUuid wallID)
{
    // A copy, not a pointer: the group and subgroup it names are still needed after both have been
    // cleared on the stored screen.
    const std::optional<ScreenWall> leaving = wall(wallID);
    if (!leaving)
        return;
    const std::optional<QUuid> oldGroup = leaving->processorGroupID;
    const std::optional<QUuid> oldSubgroup = leaving->subgroupID;

    updateWall(wallID, [](ScreenWall &w) { w.processorGroupID.reset(); });
    updateWall(wallID, [](ScreenWall &w) { w.subgroupID.reset(); });

    // A group or subgroup reduced to one screen does not survive.
    if (oldGroup) {
        const auto inOldGroup = [&](const ScreenWall &w) { return wallInGroup(w, *oldGroup); };
        // Counted after the leaving screen has lost its group: from a group of two, one is left
        // and is released as well; from a group of three, two remain and stay grouped. A count of
        // 1 is also what allows the find_if result to be dereferenced unchecked.
        if (countWalls(*this, inOldGroup) == 1) {
            const QUuid last = std::find_if(m_walls.begin(), m_walls.end(), inOldGroup)->id;
            updateWall(last, [](ScreenWall &w) { w.processorGroupID.reset(); });
            updateWall(last, [](ScreenWall &w) { w.subgroupID.reset(); });
        }
    }
    if (oldSubgroup) {
        const auto inOldSubgroup = [&](const ScreenWall &w) { return wallHasSubgroup(w, *oldSubgroup); };
        // Runs after the group check, which may already have cleared the last screen's subgroup;
        // the count is then 0 and nothing more is written.
        if (countWalls(*this, inOldSubgroup) == 1) {
            const QUuid last = std::find_if(m_walls.begin(), m_walls.end(), inOldSubgroup)->id;
            updateWall(last, [](ScreenWall &w) { w.subgroupID.reset(); });
        }
    }
}

// Only the subgroup link is cleared; the screens keep their processorGroupID and so remain members
// of the group.
void ProjectStore::dissolveSubgroup(QUuid subgroupID)
{
    writeEachWall(
        *this, [&](const ScreenWall &w) { return wallHasSubgroup(w, subgroupID); },
        [](ScreenWall &w) { w.subgroupID.reset(); });
}

QUuid ProjectStore::addScreenToGroup(QUuid groupID, const ScreenWall &fallback)
{
    const ScreenWall *lead = nullptr;
    // The group's right end, which may lie left of 0 when every member stands there.
    std::optional<int64_t> rightmost;
    for (const ScreenWall &w : m_walls) {
        if (!wallInGroup(w, groupID))
            continue;
        if (!lead)
            lead = &w;
        const int64_t end = addSaturating(w.groupPanelCol, memberRowWidth(w));
        rightmost = rightmost ? std::max(*rightmost, end) : end;
    }
    // The group's first screen in list order sets the new member's settings; fallback serves only
    // when the group has no screen. This may refer into m_walls, so all reading from it must come
    // before insertWall.
    const ScreenWall &from = lead ? *lead : fallback;
    ScreenWall added;
    added.product = from.product;
    added.processorType = from.processorType;
    added.frequency = from.frequency;
    added.bitDepth = from.bitDepth;
    added.redundancy = from.redundancy;
    // A Helios's redundancy is one mode with the flags it sets: the new member runs the group's,
    // not a pairing no Helios editor shows.
    if (from.processorType == ProcessorType::megapixelHelios) {
        added.processorRedundancy = from.processorRedundancy;
        added.heliosRedundancyMode = from.heliosRedundancyMode;
        added.heliosSwitchMode = from.heliosSwitchMode;
        added.redundancyBeforeHelios = from.redundancyBeforeHelios;
    }
    added.portFormula = from.portFormula;
    added.colorIndex = from.colorIndex;
    added.processorGroupID = groupID;
    // Members ending at 1920 and 3000 put the new one at 3000; a group whose right end is -200
    // puts it at -200, and an empty group at 0.
    added.groupPanelCol = groupColumn(rightmost.value_or(0));
    added.groupPanelRow = 0;
    // Taken before the move below, after which added must no longer be relied on.
    const QUuid id = added.id;
    insertWall(m_walls.size(), std::move(added));
    return id;
}

// Swaps a member with the one `direction` places away within the group, and returns the id of the
// group's first screen afterwards. Nothing is written, and nullopt returned, when the member is
// not in the group or the target lies beyond either end.
std::optional<QUuid> ProjectStore::moveGroupMember(QUuid memberID, QUuid groupID, int direction)
{
    std::vector<size_t> indices;
    for (size_t i = 0; i < m_walls.size(); ++i) {
        if (wallInGroup(m_walls[i], groupID))
            indices.push_back(i);
    }
    const auto at = std::find_if(indices.begin(), indices.end(), [&](size_t i) { return m_walls[i].id == memberID; });
    if (at == indices.end())
        return std::nullopt;
    const auto k = static_cast<std::ptrdiff_t>(at - indices.begin());
    const std::ptrdiff_t t = k + direction;
    if (t < 0 || t >= static_cast<std::ptrdiff_t>(indices.size()))
        return std::nullopt;
    std::vector<ScreenWall> swapped = m_walls;
    // Screens of other groups in between keep their places: with members at list positions 1, 4
    // and 6, moving the middle one by 1 swaps positions 4 and 6.
    std::swap(swapped[indices[static_cast<size_t>(k)]], swapped[indices[static_cast<size_t>(t)]]);
    // The group's wiring is kept on its first screen with panels: where another one comes first,
    // the two trade their wirings, so the group's (a route made by hand too) stays the group's
    // whatever the order, and moving back puts everything where it was.
    const auto holder = [&](const std::vector<ScreenWall> &walls) -> std::optional<size_t> {
        for (const size_t i : indices) {
            if (hasPanels(walls[i]))
                return i;
        }
        return std::nullopt;
    };
    const std::optional<size_t> before = holder(m_walls);
    const std::optional<size_t> after = holder(swapped);
    if (before && after && m_walls[*before].id != swapped[*after].id) {
        const QUuid wasID = m_walls[*before].id;
        // The former holder is searched for by id in the swapped list, since the swap may have
        // moved it to another of the group's positions.
        const auto was = std::find_if(indices.begin(), indices.end(), [&](size_t i) { return swapped[i].id == wasID; });
        if (was != indices.end()) {
            ScreenWall &from = swapped[*was];
            ScreenWall &to = swapped[*after];
            std::swap(from.signalWiring, to.signalWiring);
            std::swap(from.powerWiring, to.powerWiring);
        }
    }
    // The new order and the traded wirings go in as one write, so the list is never stored with
    // one but not the other.
    writeWalls(std::move(swapped));
    return m_walls[indices.front()].id;
}

void ProjectStore::ungroupAll(QUuid groupID)
{
    const size_t count = m_walls.size();
    for (size_t i = 0; i < count && i < m_walls.size(); ++i) {
        if (!wallInGroup(m_walls[i], groupID))
            continue;
        // The writes go by index because the screen stops matching wallInGroup as soon as its
        // group id is cleared.
        updateWallAt(i, [](ScreenWall &w) { w.processorGroupID.reset(); });
        updateWallAt(i, [](ScreenWall &w) { w.groupMirrorMode = false; });
        updateWallAt(i, [](ScreenWall &w) { w.groupUnifiedMode = false; });
    }
}

void ProjectStore::propagateGroupName(QUuid wallID, const QString &name)
{
    const ScreenWall *edited = findWall(wallID);
    if (!edited || !edited->processorGroupID)
        return;
    // Copied out because edited points into m_walls, which the writes below change.
    const QUuid groupID = *edited->processorGroupID;
    const size_t count = m_walls.size();
    for (size_t i = 0; i < count && i < m_walls.size(); ++i) {
        // The edited screen itself is skipped: its own name is not written here.
        if (wallInGroup(m_walls[i], groupID) && m_walls[i].id != wallID)
            updateWallAt(i, [&name](ScreenWall &w) { w.groupName = name; });
    }
}

// Column where the part right of the canvas split ends. With 10 panels across, a split at 6,
// panels 192 px wide and an offset of 2000, the 4 remaining columns end at 2000 + 768 = 2768. A
// screen outside a group, or without a split of at least 1, has no such part.
std::optional<int64_t> ProjectStore::splitPartEnd(const ScreenWall &wall)
{
    if (!wall.processorGroupID || !wall.canvasSplitCol || *wall.canvasSplitCol < 1)
        return std::nullopt;
    const int64_t columns = subtractSaturating(wall.widthPanels, *wall.canvasSplitCol);
    return addSaturating(wall.canvasSplitOffsetX, multiplySaturating(columns, panelPixelWidth(wall)));
}

// Returns the end now applied, which the caller passes back as appliedEnd on the next change. A
// missing screen or one without a split part returns the given value unchanged.
std::optional<int64_t> ProjectStore::shiftMembersPastSplitPart(QUuid wallID, std::optional<int64_t> appliedEnd)
{
    const ScreenWall *split = findWall(wallID);
    if (!split)
        return appliedEnd;
    const std::optional<int64_t> partEnd = splitPartEnd(*split);
    if (!partEnd)
        return appliedEnd;
    // Remembering the end already applied keeps repeated changes from moving members again.
    const int64_t rememberedEnd = appliedEnd.value_or(addSaturating(split->groupPanelCol, pixelWidth(*split)));
    // If the end goes from 2768 to 2960 the shift is 192; a negative shift brings members back
    // left. Calling again with 2960 gives 0 and moves nothing.
    const int64_t shift = subtractSaturating(*partEnd, rememberedEnd);
    if (shift == 0)
        return partEnd;
    // Can be dereferenced because splitPartEnd gives a value only for a screen in a group.
    const QUuid groupID = *split->processorGroupID;
    const size_t count = m_walls.size();
    for (size_t i = 0; i < count && i < m_walls.size(); ++i) {
        const ScreenWall &w = m_walls[i];
        // Members are compared with the old end, not the new one: with an old end of 2768, a
        // member at 2768 moves along and one at 2000 stays.
        if (!wallInGroup(w, groupID) || w.id == wallID || w.groupPanelCol < rememberedEnd)
            continue;
        updateWallAt(i, [shift](ScreenWall &m) { m.groupPanelCol = groupColumn(addSaturating(m.groupPanelCol, shift)); });
    }
    return partEnd;
}

} // namespace vm
