#include "wiring/router/RouteUnits.h"

#include "model/KeptFigures.h"
#include "model/PanelGrid.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>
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
        WiringAutoRouter::autoRouteSignal(copies, members.front()->wiringRoutingMode, false));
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

std::shared_ptr<const std::vector<UnitExtent>> routedUnitExtents(GroupMembers members)
{
    using Extents = std::vector<UnitExtent>;
    if (members.empty()
        || !std::any_of(members.begin(), members.end(), [](const ScreenWall *w) { return usesProcessorUnits(*w); }))
        return std::make_shared<const Extents>();
    static const char tag = 0;
    const std::shared_ptr<const void> kept = keptObject(members, &tag, [&]() -> std::shared_ptr<const void> {
        const std::shared_ptr<const Assignments> assignments = routedUnitAssignments(members);
        // Processor-redundancy copies take the indices after the routing units.
        const int64_t backupsFrom = members.front()->processorRedundancy ? routingUnitCount(members)
                                                                         : std::numeric_limits<int64_t>::max();
        QHash<QUuid, int64_t> order;
        for (const ScreenWall *wall : members) {
            if (!order.contains(wall->id))
                order.insert(wall->id, int64_t(order.size()));
        }
        // Extents by (unit, member), in the order first met. A route meets its units in order, a
        // member at a time, so each panel mostly widens the last extent and the list comes out
        // sorted; one met out of order is sorted and merged at the end. (A tree keyed by unit
        // and member took most of the largest screens' first Summary show: a million keys.)
        auto result = std::make_shared<Extents>();
        Extents &extents = *result;
        std::vector<int64_t> memberOf; // each extent's member
        std::vector<CellRows> cellRows(members.size());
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
                const UnitExtent cell{unit, wall->id, panel.col, panel.col, panel.row, panel.row, top, bottom};
                if (extents.empty() || extents.back().unit != unit || memberOf.back() != member) {
                    inOrder = inOrder
                              && (extents.empty()
                                  || std::pair(extents.back().unit, memberOf.back()) < std::pair(unit, member));
                    extents.push_back(cell);
                    memberOf.push_back(member);
                    continue;
                }
                widen(extents.back(), cell);
            }
        }
        if (!inOrder) {
            std::vector<size_t> byKey(extents.size());
            std::iota(byKey.begin(), byKey.end(), size_t(0));
            std::stable_sort(byKey.begin(), byKey.end(), [&](size_t a, size_t b) {
                return std::pair(extents[a].unit, memberOf[a]) < std::pair(extents[b].unit, memberOf[b]);
            });
            Extents merged;
            int64_t mergedMember = 0;
            for (const size_t i : byKey) {
                const UnitExtent &e = extents[i];
                if (!merged.empty() && merged.back().unit == e.unit && mergedMember == memberOf[i]) {
                    widen(merged.back(), e);
                } else {
                    merged.push_back(e);
                    mergedMember = memberOf[i];
                }
            }
            extents = std::move(merged);
        }
        return std::shared_ptr<const void>(std::move(result));
    });
    return std::static_pointer_cast<const Extents>(kept);
}

} // namespace vm
