#include "model/ProcessorGroup.h"

#include "model/KeptFigures.h"
#include "model/CanvasSplit.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/RouteUnderSettings.h"
#include "model/ScreenLabels.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <utility>

namespace vm {

namespace {

// Whether the first member holds a signal wiring at all: without one nothing is worth keeping.
bool holdsSignalWiring(GroupMembers members)
{
    return !members.empty() && members.front()->signalWiring && !members.front()->signalWiring->assignments.empty();
}

// The first member's stored assignments when its wiring may stand in for the calculation:
// present, not empty, and leaving no panel of the group on no port.
const std::vector<SignalPortAssignment> *standingAssignments(GroupMembers members)
{
    if (!anyUsesProcessorUnits(members) || !holdsSignalWiring(members))
        return nullptr;
    const ScreenWall &first = *members.front();
    const bool stands = keptFlag(members, KeptFlag::wiringStands, [&] {
        return !signalWiringLeavesPanelsUnrouted(members) && !signalWiringOverrunsUnits(members);
    });
    return stands ? &first.signalWiring->assignments : nullptr;
}

// The members by address, for the figures that work on GroupMembers.
std::vector<const ScreenWall *> addressesOf(const ProcessorGroup &group)
{
    return addressesOf(group.walls);
}

} // namespace

std::vector<const ScreenWall *> addressesOf(const std::vector<ScreenWall> &walls)
{
    return addressesOf(std::span<const ScreenWall>(walls));
}

std::vector<const ScreenWall *> addressesOf(std::span<const ScreenWall> walls)
{
    std::vector<const ScreenWall *> addresses;
    addresses.reserve(walls.size());
    for (const ScreenWall &wall : walls)
        addresses.push_back(&wall);
    return addresses;
}

ProcessorGroupRef refOf(const ProcessorGroup &group)
{
    return ProcessorGroupRef{group.groupID, addressesOf(group)};
}

ProcessorGroup ProcessorGroup::fromMembers(std::vector<ScreenWall> members)
{
    ProcessorGroup group;
    if (!members.empty())
        group.groupID = members.front().processorGroupID.value_or(members.front().id);
    group.walls = std::move(members);
    return group;
}

double portsNeeded(GroupMembers members)
{
    if (members.empty())
        return 0.0;
    const ScreenWall &first = groupLead(members);
    if (members.size() == 1)
        return portsNeeded(first).value_or(0.0);
    // Every member packed as the router packs it: by the first member's budget, formula and
    // direction; projectors take no port.
    return double(multiplySaturating(portMultiplier(first), planUnits(members, first.wiringRoutingMode)->runs));
}

bool usesSplitCanvas(GroupMembers members) { return usesSplitCanvas(members, true); }

bool usesSplitCanvas(GroupMembers members, bool splitColumns)
{
    return std::any_of(members.begin(), members.end(), [splitColumns](const ScreenWall *member) {
        const ScreenWall &wall = *member;
        return hasPanels(wall)
               && (wall.groupCanvasY != 0 || (splitColumns && wall.canvasSplitCol.has_value())
                   || wall.canvasSplitRows > 1 || wall.canvasSplitCols > 1);
    });
}

int64_t memberCanvasRight(const ScreenWall &member)
{
    return addSaturating(member.groupPanelCol, memberCanvasRect(member).width);
}

int64_t memberCanvasBottom(const ScreenWall &member)
{
    return addSaturating(member.groupPanelRow, memberCanvasRect(member).height);
}

namespace {

} // namespace

int64_t canvasWidth(GroupMembers members)
{
    // A group of one is driven as its screen alone.
    if (members.size() == 1)
        return canvasWidth(*members.front());
    return groupCanvasLayout(members).width;
}

int64_t canvasHeight(GroupMembers members)
{
    if (members.size() == 1)
        return canvasHeight(*members.front());
    return groupCanvasLayout(members).height;
}

QString GroupMemberPlace::nameSuffix() const
{
    if (isWhole() || !member)
        return QString();
    return (validSplitColumn(*member) ? QStringLiteral(" Part ") : QStringLiteral(" Section ")) + QString::number(part + 1);
}

namespace {

// Whether a manual window shows some of a column's panels.
bool shownColumn(const ScreenWall &wall, int64_t column)
{
    if (!columnInCanvasWindow(wall, column))
        return false;
    const DisplayRowRange rows = canvasWindowDisplayRows(wall, column);
    return rows.end > rows.first;
}

// How far right of its place a member stands in the room (unfoldShifts); none for most.
using RoomShifts = std::map<const ScreenWall *, int64_t>;

// Under the split rules or as the members stand in the room; a projector member takes room on
// the canvas where `projectorsTakeRoom` (a design is made for it too), not on a processor's.
GroupCanvasLayout layOutGroup(GroupMembers members, bool split, bool projectorsTakeRoom, const RoomShifts &shifts = {})
{
    GroupCanvasLayout layout;
    const auto reach = [&layout](int64_t right, int64_t bottom, bool sizes) {
        if (!sizes)
            return;
        layout.width = std::max(layout.width, right);
        layout.height = std::max(layout.height, bottom);
    };
    for (const ScreenWall *member : members) {
        const ScreenWall &wall = *member;
        if (!hasPanels(wall))
            continue;
        const bool sizes = projectorsTakeRoom || usesProcessorUnits(wall);
        const int64_t pxW = panelPixelWidth(wall);
        const int64_t height = pixelHeight(wall);
        // A part of the member's columns at (x, y), showing what `window` (placed on the group's
        // canvas) shows of it; it reaches as far as that, so that every part ends at the window.
        const auto addPart = [&](int64_t x, int64_t y, int64_t firstColumn, int64_t columns, int64_t part,
                                 const PixelRect &window) {
            const PixelRect rect{x, y, multiplySaturating(columns, pxW), height};
            const PixelRect shown = rect.intersected(window);
            layout.places.push_back({member, rect, firstColumn, columns, part, shown});
            if (!shown.isEmpty())
                reach(shown.right(), shown.bottom(), sizes);
        };
        // The columns from `first` (`columns` of them) the window shows, as the route reads them:
        // the first it shows and those after it while it shows them.
        const auto shownColumns = [&wall](int64_t first, int64_t columns) {
            int64_t from = first;
            while (from < first + columns && !shownColumn(wall, from))
                ++from;
            int64_t to = from;
            while (to < first + columns && shownColumn(wall, to))
                ++to;
            return std::pair(from, to);
        };
        // The window over the member's own pixels, or over its sections' stack.
        const PixelRect window = canvasWindowRect(wall);
        const bool overStack = windowOverSectionStack(wall);
        if (split) {
            if (const std::optional<int64_t> s = validSplitColumn(wall)) {
                // Each part shows what the window over the member's pixels shows of its columns;
                // a part it shows none of stands nowhere, as a section.
                const auto part = [&](int64_t x, int64_t y, int64_t first, int64_t columns, int64_t k) {
                    const PixelRect onCanvas = window.translated(addSaturating(x, -multiplySaturating(first, pxW)), y);
                    if (PixelRect{x, y, multiplySaturating(columns, pxW), height}.intersected(onCanvas).isEmpty())
                        return;
                    addPart(x, y, first, columns, k, onCanvas);
                };
                part(wall.groupPanelCol, wall.groupCanvasY, 0, *s, 0);
                part(wall.canvasSplitOffsetX, wall.canvasSplitOffsetY, *s, wall.widthPanels - *s, 1);
                continue;
            }
            if (const int64_t per = memberSectionColumns(wall); per > 0) {
                // The stack of sections with the window's corner at the member's place (the
                // stack's corner without one); under a window each section holds the columns the
                // window shows of it, cut to it, one it shows none of stands nowhere, and the
                // window is the room.
                const PixelRect canvas = memberCanvasRect(wall);
                const int64_t x = addSaturating(wall.groupPanelCol, -canvas.x);
                const int64_t y = addSaturating(splitY(wall), -canvas.y);
                const int64_t step = memberSectionStep(wall);
                const PixelRect onCanvas = overStack ? window.translated(x, y) : PixelRect{x, y, INT64_MAX / 4, INT64_MAX / 4};
                int64_t section = 0;
                for (int64_t first = 0; first < wall.widthPanels; first += per, ++section) {
                    const int64_t columns = std::min(per, wall.widthPanels - first);
                    const auto [from, to] = overStack ? shownColumns(first, columns) : std::pair(first, first + columns);
                    if (to <= from)
                        continue;
                    addPart(addSaturating(x, multiplySaturating(from - first, pxW)),
                            addSaturating(y, multiplySaturating(section, step)), from, to - from, section, onCanvas);
                }
                if (overStack) {
                    reach(addSaturating(wall.groupPanelCol, canvas.width), addSaturating(splitY(wall), canvas.height), sizes);
                } else {
                    const CanvasOutput stack = rowSplitCanvasOutput(wall);
                    reach(addSaturating(wall.groupPanelCol, stack.width), addSaturating(splitY(wall), stack.height), sizes);
                }
                continue;
            }
        }
        // Whole: its room's corner at its place, its panels past the margins its window holds
        // before them, or before the place where the window starts inside them.
        const auto shifted = shifts.find(member);
        const int64_t x = addSaturating(wall.groupPanelCol, shifted == shifts.end() ? 0 : shifted->second);
        const int64_t y = split ? splitY(wall) : wall.groupPanelRow;
        const PixelRect canvas = memberCanvasRect(wall);
        const int64_t panelsX = addSaturating(x, -canvas.x);
        const int64_t panelsY = addSaturating(y, -canvas.y);
        if (overStack && !isProjector(wall)) {
            // Unstacked where its panels stand, each section cut to what the window over the
            // stack shows of it, as on the group's canvas: the window moved from the stack to the
            // section's place.
            const int64_t per = stackedSectionColumns(wall);
            const int64_t step = memberSectionStep(wall);
            const size_t firstPlace = layout.places.size();
            int64_t section = 0;
            for (int64_t first = 0; first < wall.widthPanels; first += per, ++section) {
                const auto [from, to] = shownColumns(first, std::min(per, wall.widthPanels - first));
                if (to <= from)
                    continue;
                addPart(addSaturating(panelsX, multiplySaturating(from, pxW)), panelsY, from, to - from, section,
                        window.translated(addSaturating(panelsX, multiplySaturating(first, pxW)),
                                          addSaturating(panelsY, -multiplySaturating(section, step))));
            }
            // The window lines up with the first section's rows only: where it shows a later
            // section's higher rows than the first's, the panels stand lower, so that no part
            // shows above the member's place.
            int64_t top = y;
            for (size_t i = firstPlace; i < layout.places.size(); ++i) {
                if (!layout.places[i].shown.isEmpty())
                    top = std::min(top, layout.places[i].shown.y);
            }
            for (size_t i = firstPlace; i < layout.places.size() && top < y; ++i) {
                GroupMemberPlace &place = layout.places[i];
                place.rect = place.rect.translated(0, y - top);
                place.shown = place.shown.translated(0, y - top);
                reach(place.shown.right(), place.shown.bottom(), sizes);
            }
            reach(addSaturating(x, canvas.width), addSaturating(y, canvas.height), sizes);
            continue;
        }
        const PixelRect rect{panelsX, panelsY, pixelWidth(wall), height};
        // A window that ends inside the panels ends the member's room there, on every side: the
        // panels past it are shown by no window.
        const PixelRect shown = memberPanelsInRoom(wall).translated(rect.x, rect.y);
        layout.places.push_back({member, rect, 0, wall.widthPanels, -1, shown});
        reach(addSaturating(x, canvas.width), addSaturating(y, canvas.height), sizes);
    }
    return layout;
}

// The members whole where they stand in the room. The place a member cut at a split column has is
// its first part's, shared with the group's canvas; where the canvas folds its second part away
// from the first, the room holds that part right of the first, and what stands right of the first
// part (touching the unfolded columns, or what such a member is carried into) moves on by the
// second part's width with it, so no member lands on another's unfolded columns. Members left of
// the first part's edge, and members past the unfolded width that nothing carries, stay put.
RoomShifts unfoldShifts(GroupMembers members)
{
    RoomShifts shifts;
    const GroupCanvasLayout canvas = layOutGroup(members, usesSplitCanvas(unitMembers(members)), false);
    struct Fold
    {
        const ScreenWall *member;
        int64_t firstWidth;
        int64_t extra;
    };
    std::vector<Fold> folds;
    for (size_t i = 0; i + 1 < canvas.places.size(); ++i) {
        const GroupMemberPlace &first = canvas.places[i];
        const GroupMemberPlace &second = canvas.places[i + 1];
        if (first.member != second.member || first.part != 0 || second.part != 1 || !validSplitColumn(*first.member))
            continue;
        // A second part already right of the first is unfolded on the canvas too.
        if (second.rect.x == first.rect.right() && second.rect.y == first.rect.y)
            continue;
        folds.push_back({first.member, first.rect.width, second.rect.width});
    }
    if (folds.empty())
        return shifts;

    const GroupCanvasLayout room = layOutGroup(members, false, true);
    // A member's panels in the room: its place, or its sections' together.
    const auto placeIn = [&](const ScreenWall *member) -> std::optional<PixelRect> {
        PixelRect panels;
        for (const GroupMemberPlace &p : room.places) {
            if (p.member == member)
                panels = panels.united(p.rect);
        }
        if (panels.isEmpty())
            return std::nullopt;
        return panels.translated(shifts[member], 0);
    };
    // Left to right, so that a member carried by one fold unfolds at its new place.
    std::stable_sort(folds.begin(), folds.end(), [&](const Fold &a, const Fold &b) {
        return placeIn(a.member)->x < placeIn(b.member)->x;
    });
    for (const Fold &fold : folds) {
        const PixelRect whole = *placeIn(fold.member);
        const int64_t edge = addSaturating(whole.x, fold.firstWidth);
        // What the unfolded columns reach, and each member carried, swept over its way right.
        std::vector<PixelRect> swept{{edge, whole.y, fold.extra, whole.height}};
        std::set<const ScreenWall *> carried;
        for (bool grew = true; grew;) {
            grew = false;
            for (const GroupMemberPlace &place : room.places) {
                const ScreenWall *member = place.member;
                if (member == fold.member || carried.contains(member))
                    continue;
                const PixelRect at = *placeIn(member);
                if (at.x < edge || std::none_of(swept.begin(), swept.end(), [&](const PixelRect &r) {
                        return !r.intersected(at).isEmpty();
                    }))
                    continue;
                carried.insert(member);
                swept.push_back({at.x, at.y, addSaturating(at.width, fold.extra), at.height});
                grew = true;
            }
        }
        for (const ScreenWall *member : carried)
            shifts[member] = addSaturating(shifts[member], fold.extra);
    }
    return shifts;
}

// Whether the group's design files are made to the members as they stand in the room: the first
// member cut at a split column asks for it, as the guide reads it.
bool designedInTheRoom(GroupMembers members)
{
    const auto split = std::find_if(members.begin(), members.end(), [](const ScreenWall *wall) {
        return readsSplitColumn(*wall);
    });
    return members.size() >= 2 && split != members.end()
           && (*split)->canvasRemapContentMode == CanvasRemapContentMode::physicalLayout;
}

} // namespace

// The canvas as the members stand, and under the split rules, whichever the members ask for;
// projectors taking room as the members' own extents always did.
int64_t combinedCanvasWidth(GroupMembers members) { return layOutGroup(members, false, true).width; }
int64_t combinedCanvasHeight(GroupMembers members) { return layOutGroup(members, false, true).height; }
int64_t splitCanvasWidth(GroupMembers members) { return layOutGroup(members, true, true).width; }
int64_t splitCanvasHeight(GroupMembers members) { return layOutGroup(members, true, true).height; }

int64_t memberRowWidth(const ScreenWall &member)
{
    if (!hasPanels(member))
        return 0;
    // The member alone at the canvas's left edge, under the rules its own parts ask for (its row
    // sections or split column turn its group's on), its picture taking room if it is a projector.
    ScreenWall atEdge = member;
    atEdge.groupPanelCol = 0;
    const ScreenWall *const alone[] = {&atEdge};
    const GroupCanvasLayout layout = layOutGroup(alone, usesSplitCanvas(GroupMembers(alone)), true);
    int64_t right = layout.width;
    for (const GroupMemberPlace &place : layout.places)
        right = std::max(right, place.rect.right());
    // A window over row sections places the columns it shows; those it leaves out still hang in
    // the stack, where the next screen would stand on them.
    if (windowOverSectionStack(member) && !validSplitColumn(member) && memberSectionColumns(member) > 0)
        right = std::max(right, addSaturating(-memberCanvasRect(member).x, rowSplitCanvasOutput(member).width));
    return std::max<int64_t>(right, 0);
}

GroupCanvasLayout groupCanvasLayout(GroupMembers members)
{
    // The split rules follow the members the processor drives; a projector member is drawn where
    // they put it but sizes no canvas.
    return layOutGroup(members, usesSplitCanvas(unitMembers(members)), false);
}

GroupCanvasLayout groupPhysicalLayout(GroupMembers members)
{
    return layOutGroup(members, false, true, unfoldShifts(members));
}

std::vector<int64_t> roomShifts(GroupMembers members)
{
    const RoomShifts shifts = unfoldShifts(members);
    std::vector<int64_t> out;
    out.reserve(members.size());
    for (const ScreenWall *member : members) {
        const auto at = shifts.find(member);
        out.push_back(at == shifts.end() ? 0 : at->second);
    }
    return out;
}

GroupCanvasLayout groupDesignLayout(GroupMembers members)
{
    if (designedInTheRoom(members))
        return groupPhysicalLayout(members);
    return layOutGroup(members, usesSplitCanvas(unitMembers(members)), true);
}

namespace {

// The panels a part's units drive where the canvas holds them, column by column: each column its
// member's window reaches, as far down as the rows it reaches, and as far as the window shows them
// (a panel the window shows in part is driven whole, but the canvas past the window is no longer
// the member's; a window's margins are no panels). Neighbouring columns of the same rows make one
// rectangle.
std::vector<PixelRect> drivenPanels(const GroupMemberPlace &place)
{
    const ScreenWall &wall = *place.member;
    const int64_t pw = panelPixelWidth(wall);
    std::vector<PixelRect> rects;
    for (int64_t c = place.firstColumn; c < place.firstColumn + place.columns; ++c) {
        if (!columnInCanvasWindow(wall, c))
            continue;
        const DisplayRowRange rows = canvasWindowDisplayRows(wall, c);
        if (rows.end <= rows.first)
            continue;
        const int64_t top = rows.first == 0 ? 0 : displayRowBottom(wall, rows.first - 1, c);
        const int64_t bottom = displayRowBottom(wall, rows.end - 1, c);
        const PixelRect column = PixelRect{addSaturating(place.rect.x, multiplySaturating(c - place.firstColumn, pw)),
                                           addSaturating(place.rect.y, top), pw, bottom - top}
                                     .intersected(place.shown);
        if (column.isEmpty())
            continue;
        if (!rects.empty() && rects.back().right() == column.x && rects.back().y == column.y
            && rects.back().height == column.height)
            rects.back().width = addSaturating(rects.back().width, column.width);
        else
            rects.push_back(column);
    }
    return rects;
}

QString overlapName(const GroupMemberPlace &place, bool withPart)
{
    const QString name = screenDisplayName(*place.member);
    return withPart ? name + place.nameSuffix() : name;
}

} // namespace

std::vector<CanvasOverlap> canvasOverlaps(GroupMembers members)
{
    std::vector<CanvasOverlap> overlaps;
    if (members.size() < 2 || groupLead(members).groupMirrorMode)
        return overlaps;
    const GroupCanvasLayout layout = groupCanvasLayout(members);
    std::vector<const GroupMemberPlace *> parts;
    for (const GroupMemberPlace &place : layout.places) {
        if (usesProcessorUnits(*place.member) && !place.rect.isEmpty())
            parts.push_back(&place);
    }
    // A part's panels are looked at only where its box meets another's.
    std::map<const GroupMemberPlace *, std::vector<PixelRect>> panels;
    const auto panelsOf = [&panels](const GroupMemberPlace *place) -> const std::vector<PixelRect> & {
        auto [at, isNew] = panels.try_emplace(place);
        if (isNew)
            at->second = drivenPanels(*place);
        return at->second;
    };
    // Only boxes that meet are looked at, found in one sweep across the canvas: members side by
    // side are never paired, and members over one another only with those they meet.
    std::vector<size_t> byLeft(parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
        byLeft[i] = i;
    std::stable_sort(byLeft.begin(), byLeft.end(),
                     [&](size_t a, size_t b) { return parts[a]->rect.x < parts[b]->rect.x; });
    std::vector<std::pair<size_t, size_t>> meeting;
    std::vector<size_t> open;
    for (const size_t next : byLeft) {
        const PixelRect &box = parts[next]->rect;
        std::erase_if(open, [&](size_t i) { return parts[i]->rect.right() <= box.x; });
        for (const size_t i : open) {
            if (!parts[i]->rect.intersected(box).isEmpty())
                meeting.emplace_back(std::min(i, next), std::max(i, next));
        }
        open.push_back(next);
    }
    // In the order the members stand, as every page names them.
    std::sort(meeting.begin(), meeting.end());
    // Two members are named once however many of their parts meet.
    std::map<std::tuple<const ScreenWall *, const ScreenWall *, int64_t, int64_t>, size_t> found;
    for (const auto &[i, j] : meeting) {
        {
            const GroupMemberPlace &a = *parts[i];
            const GroupMemberPlace &b = *parts[j];
            std::vector<PixelRect> shared;
            for (const PixelRect &p : panelsOf(&a)) {
                for (const PixelRect &q : panelsOf(&b)) {
                    if (const PixelRect both = p.intersected(q); !both.isEmpty())
                        shared.push_back(both);
                }
            }
            if (shared.empty())
                continue;
            const bool sameMember = a.member == b.member;
            const auto key = std::make_tuple(a.member, b.member, sameMember ? a.part : -1, sameMember ? b.part : -1);
            auto [at, isNew] = found.try_emplace(key, overlaps.size());
            if (isNew)
                overlaps.push_back({a.member, b.member, overlapName(a, sameMember), overlapName(b, sameMember), {}});
            std::vector<PixelRect> &areas = overlaps[at->second].areas;
            areas.insert(areas.end(), shared.begin(), shared.end());
        }
    }
    return overlaps;
}

namespace {

// A projector member's picture over another member's shown pixels on the design canvas the
// group's canvas gives: the processor's canvas takes no projector, so canvasOverlaps names none.
// Named whatever member stands first: the LED member before the projector, two projectors by
// where they stand (top, then left), and the pairs in that order.
std::vector<CanvasOverlap> projectorDesignOverlaps(GroupMembers members)
{
    const GroupCanvasLayout design = groupDesignLayout(members);
    // Where a member's first place stands, to order by.
    std::map<const ScreenWall *, std::pair<int64_t, int64_t>> at;
    for (const GroupMemberPlace &place : design.places)
        at.try_emplace(place.member, place.rect.y, place.rect.x);
    const auto before = [&](const ScreenWall *a, const ScreenWall *b) {
        if (isProjector(*a) != isProjector(*b))
            return !isProjector(*a);
        return at[a] < at[b];
    };
    std::map<std::pair<const ScreenWall *, const ScreenWall *>, CanvasOverlap> found;
    for (size_t i = 0; i < design.places.size(); ++i) {
        for (size_t j = i + 1; j < design.places.size(); ++j) {
            const GroupMemberPlace &a = design.places[i];
            const GroupMemberPlace &b = design.places[j];
            if (a.member == b.member || (!isProjector(*a.member) && !isProjector(*b.member)))
                continue;
            const PixelRect both = a.shown.intersected(b.shown);
            if (both.isEmpty())
                continue;
            const ScreenWall *first = before(b.member, a.member) ? b.member : a.member;
            const ScreenWall *second = first == a.member ? b.member : a.member;
            auto [entry, isNew] = found.try_emplace({first, second});
            if (isNew)
                entry->second = {first, second, screenDisplayName(*first), screenDisplayName(*second), {}};
            entry->second.areas.push_back(both);
        }
    }
    std::vector<CanvasOverlap> overlaps;
    for (auto &[pair, overlap] : found)
        overlaps.push_back(std::move(overlap));
    const auto key = [&](const CanvasOverlap &o) { return std::make_tuple(isProjector(*o.first), at[o.first], at[o.second]); };
    std::stable_sort(overlaps.begin(), overlaps.end(),
                     [&](const CanvasOverlap &a, const CanvasOverlap &b) { return key(a) < key(b); });
    return overlaps;
}

} // namespace

std::vector<CanvasOverlap> designCanvasOverlaps(GroupMembers members)
{
    std::vector<CanvasOverlap> overlaps;
    if (members.size() < 2 || members.front()->groupMirrorMode)
        return overlaps;
    if (!designedInTheRoom(members))
        return projectorDesignOverlaps(members);
    const GroupCanvasLayout design = groupPhysicalLayout(members);
    const GroupCanvasLayout canvas = layOutGroup(members, usesSplitCanvas(unitMembers(members)), false);
    // Each member's parts on the group's canvas, looked up once: members piled on one place
    // meet pair by pair.
    std::map<const ScreenWall *, std::vector<PixelRect>> partsOf;
    for (const GroupMemberPlace &p : canvas.places)
        partsOf[p.member].push_back(p.rect);
    const auto shareCanvas = [&partsOf](const ScreenWall *a, const ScreenWall *b) {
        for (const PixelRect &p : partsOf[a]) {
            for (const PixelRect &q : partsOf[b]) {
                if (!p.intersected(q).isEmpty())
                    return true;
            }
        }
        return false;
    };
    // What each member's design surfaces show; two members are named once however many of their
    // parts meet.
    std::map<std::pair<const ScreenWall *, const ScreenWall *>, size_t> found;
    for (size_t i = 0; i < design.places.size(); ++i) {
        for (size_t j = i + 1; j < design.places.size(); ++j) {
            const GroupMemberPlace &a = design.places[i];
            const GroupMemberPlace &b = design.places[j];
            const PixelRect both = a.shown.intersected(b.shown);
            // The processor's canvas names two members that share it, never a projector.
            const bool namedOnCanvas =
                !isProjector(*a.member) && !isProjector(*b.member) && shareCanvas(a.member, b.member);
            if (both.isEmpty() || a.member == b.member || namedOnCanvas)
                continue;
            const auto [at, isNew] = found.try_emplace(std::pair(a.member, b.member), overlaps.size());
            if (isNew)
                overlaps.push_back({a.member, b.member, screenDisplayName(*a.member), screenDisplayName(*b.member), {}});
            overlaps[at->second].areas.push_back(both);
        }
    }
    return overlaps;
}

std::vector<QString> canvasOverlapTexts(GroupMembers members)
{
    std::vector<QString> texts;
    for (const CanvasOverlap &overlap : canvasOverlaps(members))
        texts.push_back(overlap.firstName + QStringLiteral(" overlaps ") + overlap.secondName + QStringLiteral(" on the canvas"));
    for (const CanvasOverlap &overlap : designCanvasOverlaps(members))
        texts.push_back(overlap.firstName + QStringLiteral(" overlaps ") + overlap.secondName
                        + QStringLiteral(" on the design canvas"));
    return texts;
}

std::optional<QString> canvasOverlapWarning(GroupMembers members)
{
    const std::vector<QString> texts = canvasOverlapTexts(members);
    if (texts.empty())
        return std::nullopt;
    const size_t named = std::min(texts.size(), kNamedCanvasOverlaps);
    QStringList parts(texts.begin(), texts.begin() + qsizetype(named));
    if (named < texts.size())
        parts << QStringLiteral("and ") + QString::number(texts.size() - named) + QStringLiteral(" more");
    return parts.join(QStringLiteral(u" · "));
}

namespace {

// The member a stored chain's panel stands on, `current` kept as the last one looked up; none
// for a panel off its screen.
const ScreenWall *storedPanelWall(const PanelCoord &panel, const ScreenWall *&current,
                                  const QHash<QUuid, const ScreenWall *> &byID)
{
    if (!current || current->id != panel.wallID)
        current = byID.value(panel.wallID, nullptr);
    if (!current || panel.col < 0 || panel.col >= current->widthPanels || panel.row < 0)
        return nullptr;
    return current;
}

// A stored panel's pixels, a half-high row weighing half.
int64_t storedPanelPixels(const ScreenWall &wall, const PanelCoord &panel)
{
    const int64_t pxH = panelPixelHeight(wall);
    const bool evenRows =
        wall.cornerTiles.empty() && wall.triangleTiles.empty() && !wall.firstRowHalf && !wall.lastRowHalf;
    const bool half = !evenRows && isHalfHeightDisplayRow(wall, panel.row, panel.col);
    return multiplySaturating(panelPixelWidth(wall), half ? pxH / 2 : pxH);
}

// Whether a stored chain of several panels carries more pixels than a port's budget (a
// half-high row weighing half): a single panel above it is no wiring's fault.
bool wiringOverrunsPorts(const ScreenWall &first, const ScreenWall &holder, const QHash<QUuid, const ScreenWall *> &byID)
{
    const int64_t budget = pixelsPerPort(first);
    for (const SignalPortAssignment &a : holder.signalWiring->assignments) {
        if (a.panelChain.size() < 2)
            continue;
        int64_t pixels = 0;
        const ScreenWall *current = nullptr;
        for (const PanelCoord &panel : a.panelChain) {
            if (const ScreenWall *wall = storedPanelWall(panel, current, byID))
                pixels = addSaturating(pixels, storedPanelPixels(*wall, panel));
        }
        if (pixels > budget)
            return true;
    }
    return false;
}

// Whether a stored unit drives more pixels than it carries: every panel it drives counts once,
// mirrored copies (panels of other members) and half-high rows at their own pixels, however many
// of its ports carry the panel. A single panel above it is no wiring's fault.
bool wiringOverrunsUnitPixels(const ScreenWall &first, const ScreenWall &holder,
                              const QHash<QUuid, const ScreenWall *> &byID)
{
    const int64_t capacity = pixelCapacityPerUnit(first.processorType);
    if (capacity <= 0)
        return false;
    const std::vector<SignalPortAssignment> &assignments = holder.signalWiring->assignments;
    // Unit by unit, so that one grid of marks a screen tells a panel the unit already counted
    // (this runs for every figure's read of the largest screens' wirings).
    std::vector<size_t> order(assignments.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const auto byUnit = [&](size_t a, size_t b) {
        return assignments[a].portID.processorIndex < assignments[b].portID.processorIndex;
    };
    if (!std::is_sorted(order.begin(), order.end(), byUnit))
        std::stable_sort(order.begin(), order.end(), byUnit);
    struct Marks
    {
        const ScreenWall *wall = nullptr;
        int64_t rows = 0; // display rows: a special-tile row at each end at most
        std::vector<int32_t> unit;
    };
    std::vector<Marks> marks;
    int32_t serial = 0;
    int64_t panels = 0;
    int64_t pixels = 0;
    std::optional<int64_t> current;
    for (const size_t index : order) {
        const SignalPortAssignment &a = assignments[index];
        if (current != a.portID.processorIndex) {
            if (panels > 1 && pixels > capacity)
                return true;
            current = a.portID.processorIndex;
            ++serial;
            panels = 0;
            pixels = 0;
        }
        const ScreenWall *wall = nullptr;
        Marks *marked = nullptr;
        for (const PanelCoord &panel : a.panelChain) {
            if (!wall || wall->id != panel.wallID) {
                wall = byID.value(panel.wallID, nullptr);
                marked = nullptr;
                if (!wall)
                    continue;
                const auto found =
                    std::find_if(marks.begin(), marks.end(), [&](const Marks &m) { return m.wall == wall; });
                if (found != marks.end()) {
                    marked = &*found;
                } else {
                    const int64_t rows = wall->heightRows + 2;
                    marked = &marks.emplace_back(
                        Marks{wall, rows, std::vector<int32_t>(size_t(std::max<int64_t>(0, wall->widthPanels) * rows), 0)});
                }
            }
            if (!wall || panel.col < 0 || panel.col >= wall->widthPanels || panel.row < 0 || panel.row >= marked->rows)
                continue;
            int32_t &mark = marked->unit[size_t(panel.col * marked->rows + panel.row)];
            if (mark == serial)
                continue;
            mark = serial;
            ++panels;
            pixels = addSaturating(pixels, storedPanelPixels(*wall, panel));
        }
    }
    return panels > 1 && pixels > capacity;
}

bool workOutWiringOverrunsUnits(GroupMembers members)
{
    const ScreenWall &first = groupLead(members);
    const ScreenWall &holder = *members.front();
    if (routeBreak(members))
        return true;
    QHash<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members) {
        if (usesProcessorUnits(*wall) && !byID.contains(wall->id))
            byID.insert(wall->id, wall);
    }
    if (wiringOverrunsPorts(first, holder, byID) || wiringOverrunsUnitPixels(first, holder, byID))
        return true;
    const CanvasZones zones =
        members.size() > 1 ? canvasZones(members) : screenZonesOfUnitHeight(first);
    // Rows in bands side by side stand at their band's place across the canvas, from its top.
    const bool columnBands = members.size() == 1 && standsInColumnBands(first);
    if (zones.bandWidthLimit <= 0 && !columnBands)
        return false;
    const int64_t maxW = maxCanvasWidth(first.processorType);
    const int64_t maxH = maxCanvasHeight(first.processorType);
    struct Box
    {
        int64_t left, top, right, bottom;
        // A panel larger than a unit's canvas cannot be helped: its unit may reach that far.
        int64_t widest = 0;
        int64_t tallest = 0;
    };
    std::map<int64_t, Box> boxes;
    Box *box = nullptr;
    int64_t boxUnit = 0;
    for (const SignalPortAssignment &a : holder.signalWiring->assignments) {
        for (const PanelCoord &panel : a.panelChain) {
            const ScreenWall *wall = byID.value(panel.wallID, nullptr);
            if (!wall || panel.col < 0 || panel.col >= wall->widthPanels || panel.row < 0)
                continue;
            // Rows of whole panels stand at fixed steps; only tiles and half rows need the walk
            // through the column's rows (this runs for every panel of every figure's read).
            const bool evenRows = wall->cornerTiles.empty() && wall->triangleTiles.empty() && !wall->firstRowHalf
                                  && !wall->lastRowHalf;
            if (panel.row >= (evenRows ? wall->heightRows : displayRowCount(*wall, panel.col)))
                continue;
            const int64_t panelHeight = panelPixelHeight(*wall);
            int64_t left = 0;
            int64_t top = 0;
            int64_t bottom = 0;
            if (columnBands) {
                const BandCell cell = columnBandCell(*wall, panel.col, panel.row);
                left = cell.left;
                top = cell.top;
                bottom = cell.bottom;
            } else {
                left = zones.columnLeft(*wall, panel.col);
                const int64_t columnTop = zones.columnTop(*wall, panel.col);
                top = evenRows ? addSaturating(columnTop, multiplySaturating(panel.row, panelHeight))
                      : panel.row == 0
                          ? columnTop
                          : addSaturating(columnTop, displayRowBottom(*wall, panel.row - 1, panel.col));
                bottom = evenRows ? addSaturating(top, panelHeight)
                                  : addSaturating(columnTop, displayRowBottom(*wall, panel.row, panel.col));
            }
            const int64_t right = addSaturating(left, panelPixelWidth(*wall));
            // A unit's ports mostly follow one another: look its box up once for them.
            if (!box || boxUnit != a.portID.processorIndex) {
                box = &boxes.try_emplace(a.portID.processorIndex, Box{left, top, right, bottom}).first->second;
                boxUnit = a.portID.processorIndex;
            }
            box->left = std::min(box->left, left);
            box->top = std::min(box->top, top);
            box->right = std::max(box->right, right);
            box->bottom = std::max(box->bottom, bottom);
            box->widest = std::max(box->widest, right - left);
            box->tallest = std::max(box->tallest, bottom - top);
        }
    }
    return std::any_of(boxes.begin(), boxes.end(), [&](const auto &entry) {
        const Box &box = entry.second;
        return box.right - box.left > std::max(maxW, box.widest) || box.bottom - box.top > std::max(maxH, box.tallest);
    });
}

} // namespace

bool signalWiringOverrunsUnits(GroupMembers members)
{
    if (!holdsSignalWiring(members))
        return false;
    return keptFlag(members, KeptFlag::wiringOverrunsUnits, [&] { return workOutWiringOverrunsUnits(members); });
}

QString unitsOverrunText()
{
    return QStringLiteral("a unit drives more than its canvas: route again");
}

QString portsOverrunText()
{
    return QStringLiteral("a port carries more than its pixels: route again");
}

QString wiringOverrunText(GroupMembers members)
{
    if (!holdsSignalWiring(members))
        return unitsOverrunText();
    const ScreenWall &first = groupLead(members);
    if (const std::optional<RouteBreak> found = routeBreak(members))
        return routeBreakText(*found, first.processorType, first.redundancy);
    QHash<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members) {
        if (usesProcessorUnits(*wall) && !byID.contains(wall->id))
            byID.insert(wall->id, wall);
    }
    if (wiringOverrunsPorts(first, *members.front(), byID))
        return portsOverrunText();
    if (wiringOverrunsUnitPixels(first, *members.front(), byID))
        return QStringLiteral("a unit drives more than its pixels: route again");
    return unitsOverrunText();
}

QString processorUnitName(ProcessorType processor, int64_t unit)
{
    return shortName(processor) + QStringLiteral(" #") + QString::number(addSaturating(unit, int64_t(1)));
}

QString idleUnitText(ProcessorType processor, int64_t unit)
{
    return processorUnitName(processor, unit) + QStringLiteral(" drives no panel, its backup does: route again");
}

namespace {

// The largest panel of the members a unit drives.
int64_t largestPanelPixels(GroupMembers members)
{
    int64_t largest = 0;
    for (const ScreenWall *wall : members) {
        if (usesProcessorUnits(*wall))
            largest = std::max(largest, multiplySaturating(panelPixelWidth(*wall), panelPixelHeight(*wall)));
    }
    return largest;
}

// Each entry's warning on the given processor (all of them without one), titled by the entry.
std::vector<QString> entryWarnings(std::span<const ProcessorGroupRef> entries, std::optional<ProcessorType> processor,
                                   std::optional<QString> (*warningOf)(GroupMembers))
{
    std::vector<QString> warnings;
    for (const ProcessorGroupRef &entry : entries) {
        if (entry.walls.empty() || (processor && groupLead(entry.members()).processorType != *processor))
            continue;
        if (const std::optional<QString> warning = warningOf(entry.members()))
            warnings.push_back(pageEntryTitle(entry.members()) + QStringLiteral(": ") + *warning);
    }
    return warnings;
}

} // namespace

namespace {

std::optional<QString> panelAboveUnitPixels(GroupMembers members)
{
    if (members.empty())
        return std::nullopt;
    return panelPixelWarning(largestPanelPixels(members), pixelCapacityPerUnit(groupLead(members).processorType));
}

// Of the members a unit drives, the widest and the tallest panel past the raster.
std::optional<QString> panelAboveRaster(GroupMembers members)
{
    int64_t width = 0;
    int64_t height = 0;
    for (const ScreenWall *wall : members) {
        if (usesProcessorUnits(*wall)) {
            width = std::max(width, panelPixelWidth(*wall));
            height = std::max(height, panelPixelHeight(*wall));
        }
    }
    if (members.empty())
        return std::nullopt;
    return panelRasterWarning(width, height, groupLead(members).processorType);
}

} // namespace

std::optional<QString> panelPixelWarning(GroupMembers members)
{
    return joinedWarnings(panelAboveUnitPixels(members), panelAboveRaster(members));
}

std::vector<QString> processorUnitWarnings(std::span<const ProcessorGroupRef> entries,
                                           std::optional<ProcessorType> processor)
{
    // Members over one another on the canvas make the processor show one's picture on the
    // other's panels whatever the count: a crew fixes it where it orders the units.
    return entryWarnings(entries, processor, [](GroupMembers members) {
        return joinedWarnings(panelPixelWarning(members), canvasOverlapWarning(members));
    });
}

std::optional<QString> panelPortWarning(GroupMembers members)
{
    if (panelAboveUnitPixels(members))
        return std::nullopt;
    if (members.empty())
        return std::nullopt;
    // The budget the route packs every member's ports to: the group's settings, its first
    // member's.
    return panelPortWarning(largestPanelPixels(members), pixelsPerPort(groupLead(members)));
}

std::vector<QString> signalPortWarnings(std::span<const ProcessorGroupRef> entries,
                                        std::optional<ProcessorType> processor)
{
    return entryWarnings(entries, processor, &panelPortWarning);
}

std::optional<QString> columnPortWarning(GroupMembers members)
{
    if (members.empty())
        return std::nullopt;
    const ScreenWall &first = groupLead(members);
    return columnPortWarning(*planUnits(members, first.wiringRoutingMode), first);
}

int64_t distributionUnitsNeeded(GroupMembers members)
{
    if (members.empty())
        return 0;
    const ScreenWall &first = groupLead(members);
    if (!feedsDistributionUnits(first.processorType))
        return 0;
    // The sections the route's port lists reach, unit by unit of the group's plan: none
    // without runs.
    return distributionUnitsOf(*planUnits(members, first.wiringRoutingMode), first, members.size() > 1);
}

namespace {

std::optional<double> workOutWiredPortDemand(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    const ScreenWall &first = groupLead(members);
    // The processor-redundancy copies on the backup units are no extra port demand; a Helios
    // counts its backup processor by doubling, as a single screen does. Only the backups'
    // unit count is needed for that, so it is worked out only with processor redundancy.
    const int64_t mainUnits = first.processorRedundancy ? routingUnitCount(members) : 0;
    const int64_t n = wiredMainUnitPortCount(first.processorType, first.heliosRedundancyMode, first.redundancy,
                                             *assignments, first.processorRedundancy, mainUnits);
    return double(multiplySaturating(n, portMultiplier(first)));
}

std::optional<int64_t> workOutWiredProcessorCount(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    std::set<int64_t> units;
    // Neighbouring chains mostly share a unit: a wiring may hold a million of them.
    std::optional<int64_t> last;
    for (const SignalPortAssignment &a : *assignments) {
        if (a.portID.processorIndex != last) {
            units.insert(a.portID.processorIndex);
            last = a.portID.processorIndex;
        }
    }
    return int64_t(units.size());
}

std::optional<int64_t> workOutDistributionBoxCount(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    const int64_t count = wiredDistributionUnits(groupLead(members).processorType, *assignments);
    if (count == 0)
        return std::nullopt;
    return count;
}

// Counts are far below 2^53: they go through a double whole.
std::optional<int64_t> asCount(std::optional<double> value)
{
    return value ? std::optional<int64_t>(int64_t(*value)) : std::nullopt;
}

std::optional<double> asValue(std::optional<int64_t> count)
{
    return count ? std::optional<double>(double(*count)) : std::nullopt;
}

} // namespace

std::optional<double> wiredPortDemand(GroupMembers members)
{
    if (!holdsSignalWiring(members))
        return std::nullopt;
    return keptCount(members, KeptCount::wiredPortDemand, [&] { return workOutWiredPortDemand(members); });
}

std::optional<int64_t> wiredProcessorCount(GroupMembers members)
{
    if (!holdsSignalWiring(members))
        return std::nullopt;
    return asCount(keptCount(members, KeptCount::wiredProcessorUnits,
                             [&] { return asValue(workOutWiredProcessorCount(members)); }));
}

std::optional<int64_t> distributionBoxCount(GroupMembers members)
{
    if (!holdsSignalWiring(members) || !feedsDistributionUnits(groupLead(members).processorType))
        return std::nullopt;
    return asCount(keptCount(members, KeptCount::wiredDistributionUnits,
                             [&] { return asValue(workOutDistributionBoxCount(members)); }));
}

int64_t UnitPlan::total() const
{
    return addSaturating(addSaturating(mainUnits, backupUnits), spareUnits);
}

UnitPlan unitPlan(GroupMembers members)
{
    UnitPlan plan;
    if (!anyUsesProcessorUnits(members))
        return plan;
    const ScreenWall &first = groupLead(members);
    const bool backedUp = first.processorRedundancy;
    // Units that drive panels and their backups: what the wiring uses while it stands (its backups
    // among them), never fewer than the canvas needs; else the route's.
    const int64_t routed = planUnits(members, first.wiringRoutingMode)->units;
    int64_t driving = backedUp ? multiplySaturating(routed, 2) : routed;
    if (const std::optional<int64_t> wired = wiredProcessorCount(members)) {
        const int64_t canvas = canvasMainUnits(members);
        driving = std::max(*wired, backedUp ? multiplySaturating(canvas, 2) : canvas);
    }
    plan.backupUnits = backedUp ? driving / 2 : 0;
    plan.mainUnits = driving - plan.backupUnits;
    // Spare units take no port, so no wiring shows them.
    if (members.size() == 1) {
        plan.spareUnits = std::max<int64_t>(first.extraProcessors, 0);
        if (backedUp)
            plan.backupUnits = addSaturating(plan.backupUnits, plan.spareUnits);
    }
    return plan;
}

int64_t plannedDistributionUnits(GroupMembers members)
{
    if (members.empty() || !feedsDistributionUnits(groupLead(members).processorType))
        return 0;
    if (const std::optional<int64_t> wired = distributionBoxCount(members))
        return *wired;
    return distributionUnitsNeeded(members);
}

double plannedSignalPorts(GroupMembers members)
{
    if (const std::optional<double> wired = wiredPortDemand(members))
        return *wired;
    return portsNeeded(members);
}

std::optional<std::map<int64_t, std::set<int64_t>>> wiredUnitsByZone(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    const ScreenWall &first = groupLead(members);
    // Processor-redundancy copies are numbered from the routing units on.
    const int64_t backupsFrom =
        first.processorRedundancy ? routingUnitCount(members) : std::numeric_limits<int64_t>::max();
    const CanvasZones zones = canvasZones(members);
    QHash<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members)
        byID.insert(wall->id, wall);
    std::map<int64_t, std::set<int64_t>> units;
    for (const SignalPortAssignment &a : *assignments) {
        const int64_t unit = a.portID.processorIndex;
        if (unit >= backupsFrom)
            continue;
        for (const PanelCoord &panel : a.panelChain) {
            const ScreenWall *wall = byID.value(panel.wallID, nullptr);
            if (!wall || panel.col < 0 || panel.col >= wall->widthPanels || panel.row < 0
                || panel.row >= displayRowCount(*wall, panel.col))
                continue;
            units[zones.zoneOf(*wall, panel.col, panel.row)].insert(unit);
        }
    }
    return units;
}

// The group's figures are the members' figures.
double portsNeeded(const ProcessorGroup &group) { return portsNeeded(addressesOf(group)); }
bool usesSplitCanvas(const ProcessorGroup &group) { return usesSplitCanvas(addressesOf(group)); }
int64_t combinedCanvasWidth(const ProcessorGroup &group) { return combinedCanvasWidth(addressesOf(group)); }
int64_t combinedCanvasHeight(const ProcessorGroup &group) { return combinedCanvasHeight(addressesOf(group)); }
int64_t splitCanvasWidth(const ProcessorGroup &group) { return splitCanvasWidth(addressesOf(group)); }
int64_t splitCanvasHeight(const ProcessorGroup &group) { return splitCanvasHeight(addressesOf(group)); }
int64_t canvasWidth(const ProcessorGroup &group) { return canvasWidth(addressesOf(group)); }
int64_t canvasHeight(const ProcessorGroup &group) { return canvasHeight(addressesOf(group)); }
std::optional<QString> columnPortWarning(const ProcessorGroup &group) { return columnPortWarning(addressesOf(group)); }
int64_t distributionUnitsNeeded(const ProcessorGroup &group) { return distributionUnitsNeeded(addressesOf(group)); }
std::optional<double> wiredPortDemand(const ProcessorGroup &group) { return wiredPortDemand(addressesOf(group)); }
std::optional<int64_t> distributionBoxCount(const ProcessorGroup &group) { return distributionBoxCount(addressesOf(group)); }
int64_t plannedDistributionUnits(const ProcessorGroup &group) { return plannedDistributionUnits(addressesOf(group)); }
double plannedSignalPorts(const ProcessorGroup &group) { return plannedSignalPorts(addressesOf(group)); }

} // namespace vm
