#include "model/ProcessorGroup.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <utility>

namespace vm {

namespace {

std::optional<int64_t> validSplitColumn(const ScreenWall &wall)
{
    if (wall.canvasSplitCol && *wall.canvasSplitCol > 0 && *wall.canvasSplitCol < wall.widthPanels)
        return wall.canvasSplitCol;
    return std::nullopt;
}

// y of a member on a split canvas: its canvas y, or its layout row when that is 0.
int64_t splitY(const ScreenWall &wall) { return wall.groupCanvasY != 0 ? wall.groupCanvasY : wall.groupPanelRow; }

// Largest extent over the non-empty members; 0 when there is none.
template <class Extent>
int64_t largestExtent(GroupMembers members, Extent extent)
{
    std::optional<int64_t> largest;
    for (const ScreenWall *member : members) {
        const ScreenWall &wall = *member;
        if (!hasPanels(wall))
            continue;
        const int64_t value = extent(wall);
        largest = largest ? std::max(*largest, value) : value;
    }
    return largest.value_or(0);
}

struct Rect
{
    int64_t x0, y0, x1, y1;
};

// The members that processor units drive: a projector member adds no canvas, port or unit.
std::vector<const ScreenWall *> unitMembers(GroupMembers members)
{
    std::vector<const ScreenWall *> driven;
    std::copy_if(members.begin(), members.end(), std::back_inserter(driven),
                 [](const ScreenWall *wall) { return usesProcessorUnits(*wall); });
    return driven;
}

// The rectangles of the members that use processor units, on the processor canvas.
std::vector<Rect> memberRects(GroupMembers members)
{
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    const bool split = usesSplitCanvas(driven);
    std::vector<Rect> rects;
    for (const ScreenWall *member : driven) {
        const ScreenWall &wall = *member;
        const int64_t width = pixelWidth(wall);
        const int64_t height = pixelHeight(wall);
        if (split) {
            if (const std::optional<int64_t> s = validSplitColumn(wall)) {
                const int64_t pxW = panelPixelWidth(wall);
                rects.push_back({wall.groupPanelCol, wall.groupCanvasY, addSaturating(wall.groupPanelCol, *s * pxW),
                                 addSaturating(wall.groupCanvasY, height)});
                rects.push_back({wall.canvasSplitOffsetX, wall.canvasSplitOffsetY,
                                 addSaturating(wall.canvasSplitOffsetX, (wall.widthPanels - *s) * pxW),
                                 addSaturating(wall.canvasSplitOffsetY, height)});
            } else {
                const int64_t y = splitY(wall);
                rects.push_back({wall.groupPanelCol, y, addSaturating(wall.groupPanelCol, width), addSaturating(y, height)});
            }
        } else {
            rects.push_back({wall.groupPanelCol, wall.groupPanelRow, addSaturating(wall.groupPanelCol, width),
                             addSaturating(wall.groupPanelRow, height)});
        }
    }
    return rects;
}

// Integer quotients rounded down and up, for positions left of or above the canvas too.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Zones of maxW × maxH over the canvas that some member overlaps; touching edges do not count.
// Each member marks the range of zones it overlaps and the ranges are merged, so a member
// placed far away on a huge canvas costs no walk over every empty zone between.
int64_t occupiedZoneCount(GroupMembers members, int64_t canvasW, int64_t canvasH, int64_t maxW,
                          int64_t maxH)
{
    maxW = std::max<int64_t>(maxW, 1);
    maxH = std::max<int64_t>(maxH, 1);
    const int64_t across = std::max<int64_t>(ceilDivide(canvasW, maxW), 1);
    const int64_t down = std::max<int64_t>(ceilDivide(canvasH, maxH), 1);

    // Zone j overlaps [x0, x1) exactly when x0 < (j + 1) × maxW and j × maxW < x1, that is
    // floor(x0 / maxW) ≤ j < ceil(x1 / maxW); the same down. Ranges are half-open.
    struct ZoneRange
    {
        int64_t j0, j1, l0, l1;
    };
    std::vector<ZoneRange> ranges;
    std::vector<int64_t> cuts[2];
    for (const Rect &r : memberRects(members)) {
        const ZoneRange z{std::max<int64_t>(floorDiv(r.x0, maxW), 0), std::min(ceilDivide(r.x1, maxW), across),
                          std::max<int64_t>(floorDiv(r.y0, maxH), 0), std::min(ceilDivide(r.y1, maxH), down)};
        if (z.j0 >= z.j1 || z.l0 >= z.l1)
            continue;
        ranges.push_back(z);
        cuts[0].insert(cuts[0].end(), {z.j0, z.j1});
        cuts[1].insert(cuts[1].end(), {z.l0, z.l1});
    }
    for (std::vector<int64_t> &c : cuts) {
        std::sort(c.begin(), c.end());
        c.erase(std::unique(c.begin(), c.end()), c.end());
    }

    // Between consecutive cuts every zone is covered by the same ranges.
    int64_t occupied = 0;
    for (std::size_t a = 0; a + 1 < cuts[0].size(); ++a) {
        for (std::size_t b = 0; b + 1 < cuts[1].size(); ++b) {
            const bool hit = std::any_of(ranges.begin(), ranges.end(), [&](const ZoneRange &z) {
                return z.j0 <= cuts[0][a] && cuts[0][a + 1] <= z.j1 && z.l0 <= cuts[1][b] && cuts[1][b + 1] <= z.l1;
            });
            if (hit)
                occupied = addSaturating(occupied, multiplySaturating(cuts[0][a + 1] - cuts[0][a],
                                                                      cuts[1][b + 1] - cuts[1][b]));
        }
    }
    return occupied;
}

bool anyUsesProcessorUnits(GroupMembers members)
{
    return std::any_of(members.begin(), members.end(), [](const ScreenWall *wall) { return usesProcessorUnits(*wall); });
}

// The first member's stored assignments when its wiring may stand in for the calculation:
// present, not empty, and leaving no panel of the group on no port.
const std::vector<SignalPortAssignment> *standingAssignments(GroupMembers members)
{
    if (!anyUsesProcessorUnits(members))
        return nullptr;
    const ScreenWall &first = *members.front();
    if (!first.signalWiring || first.signalWiring->assignments.empty())
        return nullptr;
    if (signalWiringLeavesPanelsUnrouted(members))
        return nullptr;
    return &first.signalWiring->assignments;
}

// The members by address, for the figures that work on GroupMembers.
std::vector<const ScreenWall *> addressesOf(const ProcessorGroup &group)
{
    return addressesOf(group.walls);
}

} // namespace

std::vector<const ScreenWall *> addressesOf(const std::vector<ScreenWall> &walls)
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
    const ScreenWall &first = *members.front();
    if (members.size() == 1)
        return portsNeeded(first).value_or(0.0);
    // Every member packed as the router packs it: by the first member's budget, formula and
    // direction; projectors take no port.
    const RunPlan plan = signalRunPlan(members, first.wiringRoutingMode);
    return double(multiplySaturating(portMultiplier(first), plan.runs));
}

bool usesSplitCanvas(GroupMembers members)
{
    return std::any_of(members.begin(), members.end(), [](const ScreenWall *member) {
        const ScreenWall &wall = *member;
        return hasPanels(wall)
               && (wall.groupCanvasY != 0 || wall.canvasSplitCol.has_value() || wall.canvasSplitRows > 1
                   || wall.canvasSplitCols > 1);
    });
}

int64_t combinedCanvasWidth(GroupMembers members)
{
    return largestExtent(members, [](const ScreenWall &wall) { return addSaturating(wall.groupPanelCol, pixelWidth(wall)); });
}

int64_t combinedCanvasHeight(GroupMembers members)
{
    return largestExtent(members, [](const ScreenWall &wall) { return addSaturating(wall.groupPanelRow, pixelHeight(wall)); });
}

int64_t splitCanvasWidth(GroupMembers members)
{
    return largestExtent(members, [](const ScreenWall &wall) {
        const int64_t pxW = panelPixelWidth(wall);
        if (const std::optional<int64_t> s = validSplitColumn(wall))
            return std::max(addSaturating(wall.groupPanelCol, *s * pxW),
                            addSaturating(wall.canvasSplitOffsetX, (wall.widthPanels - *s) * pxW));
        if (wall.canvasSplitRows >= 2) {
            // Row sections are ceil-sized on the group canvas.
            const int64_t sectionColumns = ceilDivide(wall.widthPanels, wall.canvasSplitRows);
            return addSaturating(wall.groupPanelCol, sectionColumns * pxW);
        }
        return addSaturating(wall.groupPanelCol, pixelWidth(wall));
    });
}

int64_t splitCanvasHeight(GroupMembers members)
{
    return largestExtent(members, [](const ScreenWall &wall) {
        const int64_t height = pixelHeight(wall);
        if (validSplitColumn(wall))
            return std::max(addSaturating(wall.groupCanvasY, height), addSaturating(wall.canvasSplitOffsetY, height));
        const int64_t y = splitY(wall);
        const int64_t n = wall.canvasSplitRows;
        if (n >= 2)
            return addSaturating(y, wall.manualCanvasHeight.value_or(height * n + wall.canvasRowSpacingY * (n - 1)));
        return addSaturating(y, height);
    });
}

int64_t canvasWidth(GroupMembers members)
{
    if (members.empty())
        return 0;
    if (members.front()->manualCanvasWidth)
        return *members.front()->manualCanvasWidth;
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    return usesSplitCanvas(driven) ? splitCanvasWidth(driven) : combinedCanvasWidth(driven);
}

int64_t canvasHeight(GroupMembers members)
{
    if (members.empty())
        return 0;
    if (members.front()->manualCanvasHeight)
        return *members.front()->manualCanvasHeight;
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    return usesSplitCanvas(driven) ? splitCanvasHeight(driven) : combinedCanvasHeight(driven);
}

int64_t CanvasZones::count() const { return multiplySaturating(across, down); }

namespace {

// Where a member's column lies on the group canvas: its left edge and the top of its part.
struct ColumnPlace
{
    int64_t left = 0;
    int64_t top = 0;
};

ColumnPlace columnPlace(const ScreenWall &wall, int64_t column, bool splitCanvas)
{
    const int64_t pxW = panelPixelWidth(wall);
    if (splitCanvas) {
        if (const std::optional<int64_t> s = validSplitColumn(wall)) {
            if (column < *s)
                return {addSaturating(wall.groupPanelCol, multiplySaturating(column, pxW)), wall.groupCanvasY};
            return {addSaturating(wall.canvasSplitOffsetX, multiplySaturating(column - *s, pxW)),
                    wall.canvasSplitOffsetY};
        }
        return {addSaturating(wall.groupPanelCol, multiplySaturating(column, pxW)), splitY(wall)};
    }
    return {addSaturating(wall.groupPanelCol, multiplySaturating(column, pxW)), wall.groupPanelRow};
}

} // namespace

int64_t CanvasZones::columnTop(const ScreenWall &wall, int64_t column) const
{
    return columnPlace(wall, column, splitCanvas).top;
}

int64_t CanvasZones::columnZone(const ScreenWall &wall, int64_t column) const
{
    // One zone column holds every column; the totals ask this of every column of every group.
    if (across <= 1)
        return 0;
    const int64_t right = addSaturating(columnPlace(wall, column, splitCanvas).left, panelPixelWidth(wall));
    return std::clamp<int64_t>(floorDiv(right - 1, zoneWidth), 0, across - 1);
}

int64_t CanvasZones::rowZone(const ScreenWall &wall, int64_t column, int64_t displayRow) const
{
    if (down <= 1)
        return 0;
    const int64_t bottom =
        addSaturating(columnPlace(wall, column, splitCanvas).top, displayRowBottom(wall, displayRow, column));
    return std::clamp<int64_t>(floorDiv(bottom - 1, zoneHeight), 0, down - 1);
}

CanvasZones canvasZones(GroupMembers members)
{
    CanvasZones zones;
    if (members.empty())
        return zones;
    const ProcessorType processor = members.front()->processorType;
    zones.zoneWidth = std::max<int64_t>(maxCanvasWidth(processor), 1);
    zones.zoneHeight = std::max<int64_t>(maxCanvasHeight(processor), 1);
    zones.across = std::max<int64_t>(ceilDivide(canvasWidth(members), zones.zoneWidth), 1);
    zones.down = std::max<int64_t>(ceilDivide(canvasHeight(members), zones.zoneHeight), 1);
    zones.splitCanvas = usesSplitCanvas(unitMembers(members));
    return zones;
}

namespace {

// The units the members' processor canvas needs whatever the wiring: its area (empty space
// included) over a unit's pixels, and a screen's size, or the zones a group's members occupy,
// over a unit's canvas limits. At least one.
int64_t canvasUnitFloor(GroupMembers members)
{
    const ScreenWall &first = *members.front();
    const ProcessorType processor = first.processorType;
    const int64_t canvasW = canvasWidth(members);
    const int64_t canvasH = canvasHeight(members);
    const int64_t maxW = maxCanvasWidth(processor);
    const int64_t maxH = maxCanvasHeight(processor);
    const int64_t byPixels =
        ceilOr(safeDivide(double(canvasW) * double(canvasH), double(pixelCapacityPerUnit(processor))));
    if (members.size() == 1)
        return std::max({byPixels, ceilDivide(canvasW, maxW), ceilDivide(canvasH, maxH), int64_t(1)});
    return std::max({byPixels, occupiedZoneCount(members, canvasW, canvasH, maxW, maxH), int64_t(1)});
}

} // namespace

RunPlan signalRunPlan(GroupMembers members, WiringRoutingMode mode)
{
    if (members.empty())
        return RunPlan{};
    const ScreenWall &first = *members.front();
    const int64_t base = canvasUnitFloor(members);
    if (members.size() == 1) {
        RunPlan plan = signalRunPlan(first, mode);
        plan.units = std::max(plan.units, base);
        return plan;
    }
    // Driven as one picture, the members' lines are cut into a band per unit, within each zone
    // of the canvas; otherwise every member is packed on its own and the chains fill one unit
    // after the other.
    const CanvasZones zones = canvasZones(members);
    if (first.groupMirrorMode || first.groupUnifiedMode)
        return zones.count() > 1 ? zonedRunPlan(members, mode, base, zones) : bandedRunPlan(members, mode, base);
    return memberRunPlan(members, mode, base, zones);
}

int64_t canvasProcessorCount(GroupMembers members)
{
    if (!anyUsesProcessorUnits(members))
        return 0;
    const ScreenWall &first = *members.front();
    int64_t n = canvasUnitFloor(members);
    if (members.size() == 1) {
        const ProcessorType processor = first.processorType;
        n = std::max({n, ceilDivide(totalPixels(first), pixelCapacityPerUnit(processor)),
                      ceilDivide(canvasWidth(first), maxCanvasWidth(processor)),
                      ceilDivide(canvasHeight(first), maxCanvasHeight(processor))});
    }
    return first.processorRedundancy ? multiplySaturating(n, 2) : n;
}

int64_t shownProcessorCount(GroupMembers members)
{
    if (const std::optional<int64_t> wired = wiredProcessorCount(members))
        return std::max(*wired, canvasProcessorCount(members));
    return processorCount(members);
}

int64_t processorCount(GroupMembers members)
{
    if (!anyUsesProcessorUnits(members))
        return 0;
    const ScreenWall &first = *members.front();
    const int64_t n = signalRunPlan(members, first.wiringRoutingMode).units;
    return first.processorRedundancy ? multiplySaturating(n, 2) : n;
}

int64_t mainProcessorCount(GroupMembers members)
{
    const int64_t count = processorCount(members);
    if (count > 0 && members.front()->processorRedundancy)
        return std::max<int64_t>(count / 2, 1);
    return count;
}

int64_t routingUnitCount(GroupMembers members, WiringRoutingMode mode)
{
    if (members.empty())
        return 1;
    if (members.size() == 1)
        return std::max<int64_t>(signalRunPlan(*members.front(), mode).units, 1);
    return std::max<int64_t>(signalRunPlan(members, mode).units, 1);
}

int64_t routingUnitCount(GroupMembers members)
{
    return members.empty() ? 1 : routingUnitCount(members, members.front()->wiringRoutingMode);
}

std::optional<QString> columnPortWarning(GroupMembers members)
{
    if (members.empty())
        return std::nullopt;
    const ScreenWall &first = *members.front();
    return columnPortWarning(signalRunPlan(members, first.wiringRoutingMode), first);
}

int64_t distributionUnitsNeeded(GroupMembers members)
{
    if (members.empty())
        return 0;
    const ScreenWall &first = *members.front();
    if (!feedsDistributionUnits(first.processorType))
        return 0;
    // The sections the route's port lists reach, unit by unit of the group's plan: none
    // without runs.
    return distributionUnitsOf(signalRunPlan(members, first.wiringRoutingMode), first, members.size() > 1);
}

std::optional<double> wiredPortDemand(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    const ScreenWall &first = *members.front();
    // The processor-redundancy copies on the backup units are no extra port demand; a Helios
    // counts its backup processor by doubling, as a single screen does. Only the backups'
    // unit count is needed for that, so it is worked out only with processor redundancy.
    const int64_t mainUnits = first.processorRedundancy ? routingUnitCount(members) : 0;
    const int64_t n = wiredMainUnitPortCount(first.processorType, first.heliosRedundancyMode, first.redundancy,
                                             *assignments, first.processorRedundancy, mainUnits);
    return double(multiplySaturating(n, portMultiplier(first)));
}

std::optional<int64_t> wiredProcessorCount(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    std::set<int64_t> units;
    for (const SignalPortAssignment &a : *assignments)
        units.insert(a.portID.processorIndex);
    return int64_t(units.size());
}

std::optional<int64_t> distributionBoxCount(GroupMembers members)
{
    if (members.empty() || !feedsDistributionUnits(members.front()->processorType))
        return std::nullopt;
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    const int64_t count = wiredDistributionUnits(members.front()->processorType, *assignments);
    if (count == 0)
        return std::nullopt;
    return count;
}

int64_t plannedProcessorUnits(GroupMembers members)
{
    if (!anyUsesProcessorUnits(members))
        return 0;
    // What the wiring uses, never fewer than the canvas needs.
    int64_t units = shownProcessorCount(members);
    if (members.size() == 1) {
        // Spare units take no port, so no wiring shows them.
        const ScreenWall &wall = *members.front();
        const int64_t extras = std::max<int64_t>(wall.extraProcessors, 0);
        units = addSaturating(units, wall.processorRedundancy ? multiplySaturating(extras, 2) : extras);
    }
    return units;
}

int64_t plannedDistributionUnits(GroupMembers members)
{
    if (members.empty() || !feedsDistributionUnits(members.front()->processorType))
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
    const ScreenWall &first = *members.front();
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
int64_t processorCount(const ProcessorGroup &group) { return processorCount(addressesOf(group)); }
int64_t mainProcessorCount(const ProcessorGroup &group) { return mainProcessorCount(addressesOf(group)); }
int64_t shownProcessorCount(const ProcessorGroup &group) { return shownProcessorCount(addressesOf(group)); }
int64_t routingUnitCount(const ProcessorGroup &group) { return routingUnitCount(addressesOf(group)); }
std::optional<QString> columnPortWarning(const ProcessorGroup &group) { return columnPortWarning(addressesOf(group)); }
int64_t distributionUnitsNeeded(const ProcessorGroup &group) { return distributionUnitsNeeded(addressesOf(group)); }
std::optional<double> wiredPortDemand(const ProcessorGroup &group) { return wiredPortDemand(addressesOf(group)); }
std::optional<int64_t> wiredProcessorCount(const ProcessorGroup &group) { return wiredProcessorCount(addressesOf(group)); }
std::optional<int64_t> distributionBoxCount(const ProcessorGroup &group) { return distributionBoxCount(addressesOf(group)); }
int64_t plannedProcessorUnits(const ProcessorGroup &group) { return plannedProcessorUnits(addressesOf(group)); }
int64_t plannedDistributionUnits(const ProcessorGroup &group) { return plannedDistributionUnits(addressesOf(group)); }
double plannedSignalPorts(const ProcessorGroup &group) { return plannedSignalPorts(addressesOf(group)); }

} // namespace vm
