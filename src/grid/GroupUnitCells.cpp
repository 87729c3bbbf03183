/*
 * Works out which processor units serve each zone of the group canvas and across which columns, as
 * cells and the cuts between them. Routed panel chains are gathered into one column span per zone
 * and unit, and overlapping spans then merge into cells. The result is kept per state of the
 * members and handed out as a copy. Columns are canvas pixels, and unit numbers count from 0 until
 * they are put in a title.
 */
#include "grid/GroupUnitCells.h"

#include "model/KeptFigures.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/RouteUnits.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <map>

namespace vm {

namespace {

// A range of canvas pixels across; `right` is one past the last pixel, so spans that merely touch
// do not overlap.
struct Span
{
    int64_t left = 0;
    int64_t right = 0;
};

} // namespace

// Two cuts make three rows: rows 0 and 1 end where the next begins, and the last one runs to the
// canvas's bottom.
int64_t GroupUnitCells::rowBottom(int64_t zoneRow, int64_t canvasHeight, int64_t zoneColumn) const
{
    const auto rows = int64_t(zones.rowCutsIn(zoneColumn).size()) + 1;
    return zoneRow + 1 < std::min(rows, zones.down) ? zones.zoneTop(zoneRow + 1, zoneColumn) : canvasHeight;
}

namespace {

GroupUnitCells workOutGroupUnitCells(GroupMembers members)
{
    GroupUnitCells result;
    if (members.empty())
        return result;
    const ScreenWall &first = *members.front();
    result.zones = canvasZones(members);
    // Without processor units the result still carries the zones, but no cells or cuts.
    if (!std::any_of(members.begin(), members.end(), [](const ScreenWall *w) { return usesProcessorUnits(*w); }))
        return result;

    // The units where the wiring puts them; until it stands, where the route would.
    const std::shared_ptr<const std::vector<SignalPortAssignment>> routed = routedUnitAssignments(members);
    const std::vector<SignalPortAssignment> *assignments = routed.get();
    // Processor-redundancy copies are numbered from the routing units on.
    const int64_t backupsFrom =
        first.processorRedundancy ? routingUnitCount(members) : std::numeric_limits<int64_t>::max();

    QHash<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members) {
        // With duplicate ids the first member wins; a plain insert would let the last replace it.
        if (!byID.contains(wall->id))
            byID.insert(wall->id, wall);
    }
    const CanvasZones &zones = result.zones;
    std::map<int64_t, std::map<int64_t, Span>> unitsByZone; // zone → unit → columns across
    for (const SignalPortAssignment &a : *assignments) {
        const int64_t unit = a.portID.processorIndex;
        if (unit < 0 || unit >= backupsFrom)
            continue;
        const ScreenWall *wall = nullptr;
        for (const PanelCoord &panel : a.panelChain) {
            // Looked up again only when the chain moves to another wall.
            if (!wall || wall->id != panel.wallID)
                wall = byID.value(panel.wallID, nullptr);
            if (!wall || panel.col < 0 || panel.col >= wall->widthPanels || panel.row < 0
                || panel.row >= displayRowCount(*wall, panel.col))
                continue;
            const int64_t left = zones.columnLeft(*wall, panel.col);
            const int64_t right = addSaturating(left, panelPixelWidth(*wall));
            // The first panel sets the unit's span in this zone and later ones widen it, so a gap
            // between panels is bridged: 0–128 and 256–384 give 0–384.
            const auto [it, added] =
                unitsByZone[zones.zoneOf(*wall, panel.col, panel.row)].try_emplace(unit, Span{left, right});
            if (!added) {
                it->second.left = std::min(it->second.left, left);
                it->second.right = std::max(it->second.right, right);
            }
        }
    }

    // Units whose columns overlap share a cell; cells side by side are cut apart where the
    // later unit in the route's direction begins.
    const bool fromRight = startsOnRight(first.wiringRoutingMode);
    for (const auto &[zone, units] : unitsByZone) {
        std::vector<std::pair<Span, int64_t>> spans;
        for (const auto &[unit, span] : units)
            spans.emplace_back(span, unit);
        // The merge below needs spans from left to right; equal starts fall back to the unit
        // number to keep the order fixed.
        std::sort(spans.begin(), spans.end(), [](const auto &a, const auto &b) {
            return a.first.left != b.first.left ? a.first.left < b.first.left : a.second < b.second;
        });
        const int64_t zoneRow = zones.across > 0 ? zone / zones.across : 0;
        const size_t firstCell = result.cells.size();
        for (const auto &[span, unit] : spans) {
            // Spans 0–300, 200–500 and 500–800 give the cells 0–500 and 500–800. The index test
            // stops a zone's first span from joining the previous zone's last cell.
            if (result.cells.size() > firstCell && span.left < result.cells.back().right) {
                UnitCell &cell = result.cells.back();
                cell.right = std::max(cell.right, span.right);
                cell.units.push_back(unit);
                continue;
            }
            result.cells.push_back(UnitCell{zone, zoneRow, span.left, span.right, {unit}});
        }
        for (size_t i = firstCell; i < result.cells.size(); ++i) {
            UnitCell &cell = result.cells[i];
            std::sort(cell.units.begin(), cell.units.end());
            // The side matters only across a gap: between cells 0–400 and 500–800 the cut is at
            // 500 from the left, at 400 from the right.
            if (i > firstCell)
                result.cuts.push_back({fromRight ? result.cells[i - 1].right : cell.left, zoneRow,
                                       result.zoneColumn(zone)});
        }
    }
    return result;
}

} // namespace

GroupUnitCells groupUnitCells(GroupMembers members)
{
    // The route they may take is worked out once per change of the members, not on every paint.
    static const char tag = 0;
    const std::shared_ptr<const void> kept = keptObject(members, &tag, [&] {
        return std::shared_ptr<const void>(std::make_shared<const GroupUnitCells>(workOutGroupUnitCells(members)));
    });
    return *static_cast<const GroupUnitCells *>(kept.get());
}

QString unitCellTitle(const QString &unitName, const UnitCell &cell)
{
    QStringList numbers;
    for (const int64_t unit : cell.units)
        numbers << QString::number(unit + 1);
    return unitName + QLatin1Char(' ') + numbers.join(QStringLiteral(" / "));
}

} // namespace vm
