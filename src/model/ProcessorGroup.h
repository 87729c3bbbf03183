#pragma once
// Screens that share video processors. The first member speaks for the group: its
// processor, redundancies, signal modes, per-port budget, manual canvas size and stored
// signal wiring are the group's. Built afresh by the store from the active screens.

#include "model/PortRuns.h"
#include "model/ScreenWall.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace vm {

struct ProcessorGroup
{
    // The members' processorGroupID, or the lone screen's id.
    std::optional<QUuid> groupID;
    // Member screens in project order.
    std::vector<ScreenWall> walls;

    // A group of the given members keyed as the store keys it: the first member's
    // processorGroupID, else its id (absent for no members).
    static ProcessorGroup fromMembers(std::vector<ScreenWall> members);
};

// Ports the group needs: the runs the router makes of the members with the first member's
// budget, formula and direction (a lone member: its own ports), doubled as its ports are.
// Projector members need no port.
double portsNeeded(const ProcessorGroup &group);

// Whether any member uses the split layout (canvas y, split column, row or column splits).
bool usesSplitCanvas(const ProcessorGroup &group);

// Canvas extents of the members at their group positions.
int64_t combinedCanvasWidth(const ProcessorGroup &group);
int64_t combinedCanvasHeight(const ProcessorGroup &group);

// Canvas extents under the split layout rules.
int64_t splitCanvasWidth(const ProcessorGroup &group);
int64_t splitCanvasHeight(const ProcessorGroup &group);

// The group canvas the processor receives: the first member's manual size, else split or
// combined extents of the members that use processor units (a projector member adds none).
int64_t canvasWidth(const ProcessorGroup &group);
int64_t canvasHeight(const ProcessorGroup &group);

// Distribution units by calculation: the sections the route's port lists will reach, unit by
// unit of the group's plan, backup units included.
int64_t distributionUnitsNeeded(const ProcessorGroup &group);

// "a column needs N ports, a processor has M" when a column of a group routed as one picture
// (or of a lone member) alone needs more runs than a unit carries; absent otherwise.
std::optional<QString> columnPortWarning(const ProcessorGroup &group);

// Counterparts read from the first member's stored wiring. All absent without members that
// use processor units, without wiring or assignments, or while the wiring leaves panels of
// the group on no port.
std::optional<double> wiredPortDemand(const ProcessorGroup &group);
std::optional<int64_t> distributionBoxCount(const ProcessorGroup &group);

// The figures every page shows and the gear list orders from, so that they read the same
// everywhere.
// Distribution units (XD boxes, QD-S units, network switches): those the standing wiring uses,
// else the calculated ones; 0 for a processor without them.
int64_t plannedDistributionUnits(const ProcessorGroup &group);
// Signal ports: those the standing wiring uses, else the group's calculated ports, which are the
// ones the route will use.
double plannedSignalPorts(const ProcessorGroup &group);

// The same figures for members given by address, first member first: the store's totals
// work on its own screens this way instead of on copies of them.
using GroupMembers = WallRefs;

// The processor zones over a group's canvas, or over a lone screen: a grid cut at panel edges
// so that every zone holds whole panels within one unit's largest canvas, counted row by row
// from the top left. A panel belongs to the zone where its top-left corner lies. Rows are cut
// for every field; columns only for a group whose members are packed each on its own (a field
// routed as one picture is cut across into bands of units that fit the canvas width).
struct CanvasZones
{
    // Canvas x where zone columns 1, 2, … begin, and canvas y where zone rows 1, 2, … begin.
    std::vector<int64_t> columnCuts;
    std::vector<int64_t> rowCuts;
    int64_t across = 1;
    int64_t down = 1;
    // Members placed by the split layout rules (canvas y, split column).
    bool splitCanvas = false;
    // A lone screen in its own grid, from the origin.
    bool alone = false;
    // The widest band of lines one unit drives; 0 where the canvas layout (sections, bands,
    // a manual window) is not the panels' own and the canvas size speaks instead.
    int64_t bandWidthLimit = 0;

    int64_t count() const;
    // Left edge of a member's panel column and top of the member's part that holds it.
    int64_t columnLeft(const ScreenWall &wall, int64_t column) const;
    int64_t columnTop(const ScreenWall &wall, int64_t column) const;
    // Zone column of a member's panel column, and zone row of a display row of that column.
    int64_t columnZone(const ScreenWall &wall, int64_t column) const;
    int64_t rowZone(const ScreenWall &wall, int64_t column, int64_t displayRow) const;
    int64_t zoneOf(const ScreenWall &wall, int64_t column, int64_t displayRow) const
    {
        return rowZone(wall, column, displayRow) * across + columnZone(wall, column);
    }
    // Where a zone column or row begins on the canvas (the first at 0).
    int64_t zoneLeft(int64_t zoneColumn) const;
    int64_t zoneTop(int64_t zoneRow) const;
    bool operator==(const CanvasZones &) const = default;
};

// A member as the packing takes it on units of its own: a lone screen, out of the group and its
// canvas, with the group's processor, signal settings and direction (those of `first`).
ScreenWall memberAlone(const ScreenWall &member, const ScreenWall &first);

// The zones of a lone screen: its rows cut into the bands its packing chose for a route in
// its own direction or in `mode` (at most its processor's canvas height each).
CanvasZones screenZones(const ScreenWall &wall);
CanvasZones screenZones(const ScreenWall &wall, WiringRoutingMode mode);
// The zonings a lone screen's packing chooses from: its rows cut to bands of every height up to
// its processor's canvas height, tallest first. None where the canvas is laid out its own way
// (sections, bands, a manual window).
std::vector<CanvasZones> screenZoneChoices(const ScreenWall &wall);
// The same zonings handed to visit(zones) one by one, each worked out only when the visit before
// it returned true. None stands in fewer rows of bands than one before it.
void forEachScreenZoneChoice(const ScreenWall &wall, const std::function<bool(const CanvasZones &)> &visit);
// Every cut of a lone screen's rows into bands of up to its processor's canvas height, from the
// top and, where its columns have the same rows, from the bottom, tallest bands first; until
// visit(zones) returns false.
void forEachScreenBandChoice(const ScreenWall &wall, const std::function<bool(const CanvasZones &)> &visit);

// Whether the first member's stored wiring gives a processor unit panels that span more than
// its canvas across or down, or a port a chain of panels over its pixel budget (wiring from
// before units and ports were packed to their limits): such wiring must not stand in for the
// calculated figures, and routing again mends it.
bool signalWiringOverrunsUnits(WallRefs members);
// What every page that flags such wiring says: "a unit drives more than its canvas: route again",
// or for a port over its budget "a port carries more than its pixels: route again".
QString unitsOverrunText();
QString portsOverrunText();
QString wiringOverrunText(WallRefs members);

// The zones of the members' processor canvas, with the first member's processor limits, for a
// route in the first member's direction or in `mode`. Members packed each on its own are cut
// across where the canvas width ends and where one unit's port list is full.
CanvasZones canvasZones(GroupMembers members);
CanvasZones canvasZones(GroupMembers members, WiringRoutingMode mode);
double portsNeeded(GroupMembers members);
bool usesSplitCanvas(GroupMembers members);
int64_t combinedCanvasWidth(GroupMembers members);
int64_t combinedCanvasHeight(GroupMembers members);
int64_t splitCanvasWidth(GroupMembers members);
int64_t splitCanvasHeight(GroupMembers members);
int64_t canvasWidth(GroupMembers members);
int64_t canvasHeight(GroupMembers members);
// The main units the members' canvas alone needs: its area over one unit's pixels and the
// zones the members occupy (a lone member: its own canvas limits too). 0 without members that
// use processor units.
int64_t canvasMainUnits(GroupMembers members);
// Units the route in the first member's own direction, or in `mode`, spreads the panels over:
// from this processor index on, units are processor-redundancy backups. At least 1.
int64_t routingUnitCount(GroupMembers members);
int64_t routingUnitCount(GroupMembers members, WiringRoutingMode mode);
// Port runs and routing units (no backups) of the members routed in `mode`.
RunPlanRef signalRunPlan(GroupMembers members, WiringRoutingMode mode);
std::optional<QString> columnPortWarning(GroupMembers members);
int64_t distributionUnitsNeeded(GroupMembers members);
std::optional<double> wiredPortDemand(GroupMembers members);
// Processor units the standing wiring uses, backups included where it wires them.
std::optional<int64_t> wiredProcessorCount(GroupMembers members);
std::optional<int64_t> distributionBoxCount(GroupMembers members);
int64_t plannedDistributionUnits(GroupMembers members);
double plannedSignalPorts(GroupMembers members);
// The processor units of a group or of a screen on its own: the one plan the route realises,
// the gear list orders from and every page counts, parted by what each unit is for.
struct UnitPlan
{
    // Units that drive panels: those the standing wiring uses while it stands, never fewer than
    // the canvas needs; else the units the route spreads the panels over. 0 without members
    // that use processor units.
    int64_t mainUnits = 0;
    // Processor redundancy: one backup for each main and each spare unit.
    int64_t backupUnits = 0;
    // The extra processors asked for on a screen on its own; they take no port.
    int64_t spareUnits = 0;

    int64_t total() const;
};
UnitPlan unitPlan(GroupMembers members);

// Where the standing wiring puts its units: for each zone of canvasZones(members) that holds a
// panel on a port, the units (from 0, ascending) of those ports. Processor-redundancy copies on
// the backup units are left out. None without a standing wiring.
std::optional<std::map<int64_t, std::set<int64_t>>> wiredUnitsByZone(GroupMembers members);

// A group read in place: its key and its members by address (the store's own screens), first
// member first. What the store's totals and the gear engine work on instead of copies.
struct ProcessorGroupRef
{
    std::optional<QUuid> groupID;
    std::vector<const ScreenWall *> walls;

    GroupMembers members() const { return walls; }
};

// The group's members by address; valid while the group lives.
ProcessorGroupRef refOf(const ProcessorGroup &group);
// Screens by address, in order, to read as a group's members; valid while `walls` lives.
std::vector<const ScreenWall *> addressesOf(const std::vector<ScreenWall> &walls);

} // namespace vm
