#include "wiring/router/RouteUnits.h"

#include "model/CanvasLayout.h"
#include "model/KeptFigures.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace vm {

bool unitWiringStands(GroupMembers members)
{
    if (members.empty())
        return false;
    const ScreenWall &first = *members.front();
    return first.signalWiring && !first.signalWiring->assignments.empty()
           && !signalWiringLeavesPanelsUnrouted(members) && !signalWiringOverrunsUnits(members);
}

namespace {

using Assignments = std::vector<SignalPortAssignment>;

// The standing wiring, read in place (the pointer owns nothing: a copy of a large screen's
// wiring would double what it takes), else null.
std::shared_ptr<const Assignments> standingAssignments(GroupMembers members)
{
    if (!unitWiringStands(members))
        return nullptr;
    return std::shared_ptr<const Assignments>(std::shared_ptr<const Assignments>(),
                                              &members.front()->signalWiring->assignments);
}

// The route as Route All takes it: the members as they stand.
std::shared_ptr<const Assignments> routeNow(GroupMembers members)
{
    std::vector<ScreenWall> copies;
    copies.reserve(members.size());
    for (const ScreenWall *wall : members)
        copies.push_back(*wall);
    return std::make_shared<const Assignments>(
        WiringAutoRouter::autoRouteSignal(copies, groupLead(members).wiringRoutingMode, false));
}

} // namespace

std::shared_ptr<const std::vector<SignalPortAssignment>> routedUnitAssignments(GroupMembers members)
{
    if (members.empty())
        return std::make_shared<const Assignments>();
    // Not kept: a route kept here would stay beside the wiring it is routed into, and on the
    // largest screens that doubles the memory. Readers keep what they work out from it.
    if (std::shared_ptr<const Assignments> standing = standingAssignments(members))
        return standing;
    return routeNow(members);
}

namespace {

void widen(UnitExtent &e, const UnitExtent &by)
{
    e.firstColumn = std::min(e.firstColumn, by.firstColumn);
    e.lastColumn = std::max(e.lastColumn, by.lastColumn);
    e.firstRow = std::min(e.firstRow, by.firstRow);
    e.lastRow = std::max(e.lastRow, by.lastRow);
    e.top = std::min(e.top, by.top);
    e.bottom = std::max(e.bottom, by.bottom);
}

// The pixel rows of a member's display cells, worked out once for each kind of column (only the
// two columns at each side of a screen with tiles differ from the inner ones): the largest
// screens ask for every one of their million cells.
class CellRows
{
public:
    // The top and bottom pixel of a display row that the column has.
    std::pair<int64_t, int64_t> of(const ScreenWall &wall, int64_t column, int64_t row)
    {
        const int64_t kind = representativeColumn(wall, column);
        auto found = std::find_if(m_bottoms.begin(), m_bottoms.end(), [&](const auto &k) { return k.first == kind; });
        if (found == m_bottoms.end()) {
            std::vector<int64_t> bottoms(size_t(displayRowCount(wall, column)));
            for (size_t r = 0; r < bottoms.size(); ++r)
                bottoms[r] = displayRowBottom(wall, int64_t(r), column);
            found = m_bottoms.emplace(m_bottoms.end(), kind, std::move(bottoms));
        }
        const std::vector<int64_t> &bottoms = found->second;
        return {row == 0 ? 0 : bottoms[size_t(row - 1)], bottoms[size_t(row)]};
    }

private:
    std::vector<std::pair<int64_t, std::vector<int64_t>>> m_bottoms;
};

} // namespace

namespace {

// Extents by (unit, member, part) in that order: each main unit's cells on each member, cut by
// `partOf(member, wall, column, top, bottom)`, the part a cell stands in, or none for a cell no
// part shows.
template <class PartOf>
std::vector<UnitPartExtent> extentsByPart(GroupMembers members, const PartOf &partOf)
{
    const std::shared_ptr<const Assignments> assignments = routedUnitAssignments(members);
    // Processor-redundancy copies take the indices after the routing units.
    const int64_t backupsFrom =
        groupLead(members).processorRedundancy ? routingUnitCount(members) : std::numeric_limits<int64_t>::max();
    QHash<QUuid, int64_t> order;
    for (const ScreenWall *wall : members) {
        if (!order.contains(wall->id))
            order.insert(wall->id, int64_t(order.size()));
    }
    // Extents in the order first met. A route meets its units in order, a member at a time, so
    // each panel mostly widens the last extent and the list comes out sorted; one met out of
    // order is sorted and merged at the end. (A tree keyed by unit and member took most of the
    // largest screens' first Summary show: a million keys.)
    std::vector<UnitPartExtent> extents;
    std::vector<int64_t> memberOf; // each extent's member
    std::vector<CellRows> cellRows(members.size());
    const auto keyOf = [&](size_t i) { return std::tuple(extents[i].extent.unit, memberOf[i], extents[i].part); };
    bool inOrder = true;
    const ScreenWall *wall = nullptr;
    int64_t member = 0;
    for (const SignalPortAssignment &a : *assignments) {
        const int64_t unit = a.portID.processorIndex;
        if (unit < 0 || unit >= backupsFrom)
            continue;
        for (const PanelCoord &panel : a.panelChain) {
            if (!wall || wall->id != panel.wallID) {
                wall = nullptr;
                const auto found = order.constFind(panel.wallID);
                if (found == order.constEnd())
                    continue;
                member = *found;
                wall = members[size_t(member)];
            }
            if (panel.col < 0 || panel.col >= wall->widthPanels || panel.row < 0
                || panel.row >= displayRowCount(*wall, panel.col))
                continue;
            const auto [top, bottom] = cellRows[size_t(member)].of(*wall, panel.col, panel.row);
            const std::optional<int64_t> part = partOf(member, *wall, panel.col, top, bottom);
            if (!part)
                continue;
            const UnitExtent cell{unit, wall->id, panel.col, panel.col, panel.row, panel.row, top, bottom};
            if (extents.empty() || extents.back().extent.unit != unit || memberOf.back() != member
                || extents.back().part != *part) {
                inOrder = inOrder
                          && (extents.empty()
                              || keyOf(extents.size() - 1) < std::tuple(unit, member, *part));
                extents.push_back({cell, *part});
                memberOf.push_back(member);
                continue;
            }
            widen(extents.back().extent, cell);
        }
    }
    if (!inOrder) {
        std::vector<size_t> byKey(extents.size());
        std::iota(byKey.begin(), byKey.end(), size_t(0));
        std::stable_sort(byKey.begin(), byKey.end(), [&](size_t a, size_t b) { return keyOf(a) < keyOf(b); });
        std::vector<UnitPartExtent> merged;
        for (size_t k = 0; k < byKey.size(); ++k) {
            const size_t i = byKey[k];
            if (k > 0 && keyOf(byKey[k - 1]) == keyOf(i))
                widen(merged.back().extent, extents[i].extent);
            else
                merged.push_back(extents[i]);
        }
        extents = std::move(merged);
    }
    return extents;
}

bool usesUnits(GroupMembers members)
{
    return !members.empty()
           && std::any_of(members.begin(), members.end(), [](const ScreenWall *w) { return usesProcessorUnits(*w); });
}

} // namespace

std::shared_ptr<const std::vector<UnitExtent>> routedUnitExtents(GroupMembers members)
{
    using Extents = std::vector<UnitExtent>;
    if (!usesUnits(members))
        return std::make_shared<const Extents>();
    static const char tag = 0;
    const std::shared_ptr<const void> kept = keptObject(members, &tag, [&]() -> std::shared_ptr<const void> {
        const std::vector<UnitPartExtent> byPart =
            extentsByPart(members, [](int64_t, const ScreenWall &, int64_t, int64_t, int64_t) {
                return std::optional<int64_t>(0);
            });
        auto result = std::make_shared<Extents>();
        result->reserve(byPart.size());
        for (const UnitPartExtent &e : byPart)
            result->push_back(e.extent);
        return std::shared_ptr<const void>(std::move(result));
    });
    return std::static_pointer_cast<const Extents>(kept);
}

std::shared_ptr<const std::vector<UnitPartExtent>> routedUnitPartExtents(const ScreenWall &wall)
{
    using Extents = std::vector<UnitPartExtent>;
    const ScreenWall *const alone[] = {&wall};
    const GroupMembers members(alone);
    if (!usesUnits(members))
        return std::make_shared<const Extents>();
    static const char tag = 0;
    const std::shared_ptr<const void> kept = keptObject(members, &tag, [&]() -> std::shared_ptr<const void> {
        const std::vector<CanvasPart> parts = canvasParts(wall);
        const bool bands = wall.canvasSplitCols >= 2;
        const int64_t columnWidth = panelPixelWidth(wall);
        // The parts stand in order down the screen (bands) or across it (sections), apart: a cell
        // stands in the first part that ends past its start, when that part holds some of it.
        const auto partOf = [&](int64_t, const ScreenWall &, int64_t column, int64_t top,
                                int64_t bottom) -> std::optional<int64_t> {
            const PixelRect cell{multiplySaturating(column, columnWidth), top, columnWidth, bottom - top};
            const auto found = std::partition_point(parts.begin(), parts.end(), [&](const CanvasPart &p) {
                return bands ? p.source.bottom() <= cell.y : p.source.right() <= cell.x;
            });
            if (found == parts.end() || found->source.intersected(cell).isEmpty())
                return std::nullopt;
            return found->number;
        };
        return std::make_shared<const Extents>(extentsByPart(members, partOf));
    });
    return std::static_pointer_cast<const Extents>(kept);
}

std::shared_ptr<const std::vector<UnitCanvasRegion>> routedUnitCanvasRegions(GroupMembers members)
{
    using Regions = std::vector<UnitCanvasRegion>;
    if (!usesUnits(members))
        return std::make_shared<const Regions>();
    static const char tag = 0;
    const std::shared_ptr<const void> kept = keptObject(members, &tag, [&]() -> std::shared_ptr<const void> {
        const GroupCanvasLayout layout = groupCanvasLayout(members);
        // Each member's places, in the layout's order (member by member, parts in column order).
        std::vector<std::vector<size_t>> placesOf(members.size());
        for (size_t i = 0; i < layout.places.size(); ++i) {
            for (size_t m = 0; m < members.size(); ++m) {
                if (members[m] == layout.places[i].member) {
                    placesOf[m].push_back(i);
                    break;
                }
            }
        }
        const auto partOf = [&](int64_t member, const ScreenWall &, int64_t column, int64_t,
                                int64_t) -> std::optional<int64_t> {
            for (const size_t i : placesOf[size_t(member)]) {
                const GroupMemberPlace &place = layout.places[i];
                if (column >= place.firstColumn && column < place.firstColumn + place.columns)
                    return int64_t(i);
            }
            return std::nullopt;
        };
        auto regions = std::make_shared<Regions>();
        for (const UnitPartExtent &e : extentsByPart(members, partOf)) {
            const GroupMemberPlace &place = layout.places[size_t(e.part)];
            const int64_t columnWidth = panelPixelWidth(*place.member);
            const PixelRect cells{
                addSaturating(place.rect.x,
                              multiplySaturating(e.extent.firstColumn - place.firstColumn, columnWidth)),
                addSaturating(place.rect.y, e.extent.top),
                multiplySaturating(e.extent.lastColumn - e.extent.firstColumn + 1, columnWidth),
                e.extent.bottom - e.extent.top};
            // What the member's window shows of the part, as the group's picture draws it: over
            // row sections the layout has cut each section to it already.
            const PixelRect window = windowOverSectionStack(*place.member)
                                         ? place.shown
                                         : canvasWindowRect(*place.member)
                                               .translated(addSaturating(place.rect.x,
                                                                         -multiplySaturating(place.firstColumn, columnWidth)),
                                                           place.rect.y);
            const PixelRect placed = cells.intersected(place.rect).intersected(window);
            if (placed.isEmpty())
                continue;
            const bool sameBox =
                !regions->empty() && regions->back().unit == e.extent.unit && regions->back().wallID == e.extent.wallID;
            if (sameBox) {
                regions->back().region = regions->back().region.united(placed);
                continue;
            }
            regions->push_back({e.extent.unit, e.extent.wallID, placed});
        }
        return std::shared_ptr<const void>(std::move(regions));
    });
    return std::static_pointer_cast<const Regions>(kept);
}

} // namespace vm
