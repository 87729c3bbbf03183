#pragma once
// Screens that share video processors. The group's lead (groupLead: its first member that
// drives panels) speaks for it: its processor, redundancies, signal modes and per-port budget
// are the group's, so a projector standing first changes no figure. The group's signal wiring is
// stored on its first member. Built afresh by the store from the active screens.

#include "model/CanvasLayout.h"
#include "model/plan/UnitPlanner.h"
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

// Where a member's canvas ends on its group's, from its place: its panels, or under a manual
// window where the window ends, past them with its margins or cutting them (what its processor
// receives); the window's corner stands at the place (memberCanvasRect).
int64_t memberCanvasRight(const ScreenWall &member);
int64_t memberCanvasBottom(const ScreenWall &member);
// How far right of its place a member takes its group's canvas, where the next one stands when
// the group is set out in a row: its room there (its window, its row sections' stack) and its
// panels as the canvas stands them (a stack's columns its window leaves out too), whichever
// reaches further; a projector its picture. 0 for a member without panels.
int64_t memberRowWidth(const ScreenWall &member);

// Canvas extents of the members at their group positions, each to its canvas's end.
int64_t combinedCanvasWidth(const ProcessorGroup &group);
int64_t combinedCanvasHeight(const ProcessorGroup &group);

// Canvas extents under the split layout rules.
int64_t splitCanvasWidth(const ProcessorGroup &group);
int64_t splitCanvasHeight(const ProcessorGroup &group);

// The group canvas the processor receives: split or combined extents of the members that use
// processor units (a projector member adds none). A member's manual canvas, the first's too, is
// the window of its own panels that its units drive, and the member's room on every side: its
// corner at the member's place, it reaches past the panels with its margins or cuts them where it
// ends inside them, so the canvas holds what the window shows of every panel a unit drives.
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
// work on its own screens this way instead of on copies of them (GroupMembers).

// Whether the first member's stored wiring gives a processor unit panels that span more than
// its canvas across or down, or a port a chain of panels over its pixel budget (wiring from
// before units and ports were packed to their limits), or breaks the settings it stands in
// (routeBreak: a route made by hand, read after the redundancy, the size or the processor
// changed): such wiring must not stand in for the calculated figures, and routing again mends it.
bool signalWiringOverrunsUnits(WallRefs members);
// What every page that flags such wiring says: what it breaks of its settings first
// (routeBreakText), else "a unit drives more than its canvas: route again", for a port over its
// budget "a port carries more than its pixels: route again".
QString unitsOverrunText();
QString portsOverrunText();
QString wiringOverrunText(WallRefs members);
// "SX40 #4": a unit (from 0) by its processor, as the route flags name it.
QString processorUnitName(ProcessorType processor, int64_t unit);
// "M2 #1 drives no panel, its backup does: route again": the unit (from 0) by its processor.
QString idleUnitText(ProcessorType processor, int64_t unit);

double portsNeeded(GroupMembers members);
bool usesSplitCanvas(GroupMembers members);
// The same where split columns are in force or not (a lone screen's places nothing).
bool usesSplitCanvas(GroupMembers members, bool splitColumns);
int64_t combinedCanvasWidth(GroupMembers members);
int64_t combinedCanvasHeight(GroupMembers members);
int64_t splitCanvasWidth(GroupMembers members);
int64_t splitCanvasHeight(GroupMembers members);
int64_t canvasWidth(GroupMembers members);
int64_t canvasHeight(GroupMembers members);

// The group's canvas, the one layout the processor receives and every page and picture of it
// reads (the statistics, the cards, the planner, the combined and per-processor pictures, the
// summary; the design files read it through groupDesignLayout): each member with panels at its
// place, in the parts the canvas takes it in. Outside the split layout a member stands whole with
// its room's corner at (groupPanelCol, groupPanelRow): under a window, the window's corner (its
// panels past the margins left of and above them, or before the place where it starts inside
// them). Under the split layout a split column cuts it into its two parts, row sections stack
// down from its canvas y (the window's corner over the stack there), and any other member (one in
// bands of rows too) stands whole at its canvas y as above. Every part ends at the window on every
// side: what it shows (`shown`) and the canvas's reach are what the window shows of the part, or
// the member's room; a panel the window cuts stands past it, shown only within it.
// canvasWidth × canvasHeight of two or more members is this layout of the members that use
// processor units.
struct GroupMemberPlace
{
    const ScreenWall *member = nullptr;
    // The part's panels on the group canvas.
    PixelRect rect;
    // The member's panel columns the part holds, from `firstColumn`; a whole member holds all.
    int64_t firstColumn = 0;
    int64_t columns = 0;
    // The part of a member cut on the canvas: its section or split part, from 0; -1 for a whole
    // member.
    int64_t part = -1;
    // The pixels of the part that the member's window shows on the group canvas, what the design
    // files region and the overlaps read: over row sections' stack, what the window shows of each
    // section; over a member's own panels, what it shows of the part's panels (memberPanelsInRoom
    // for a whole member); the whole part without a window.
    PixelRect shown;

    bool isWhole() const { return part < 0; }
    // What a part's name adds to its member's, so that the parts of one member are told apart:
    // " Section k" for a row section, " Part k" for a part of a split column; empty for a whole
    // member.
    QString nameSuffix() const;
};
struct GroupCanvasLayout
{
    int64_t width = 0;
    int64_t height = 0;
    // Member by member in the members' order, each member's parts in order.
    std::vector<GroupMemberPlace> places;
};
GroupCanvasLayout groupCanvasLayout(GroupMembers members);
// The group as it stands in the room, before any split rule: each member whole at
// (groupPanelCol, groupPanelRow), as groupCanvasLayout places a whole member; a member in row
// sections under a window over their stack stands unstacked, each section where its panels are
// and cut to what the window shows of it there, as the sections of the group's canvas are. A member whose second part the canvas folds away from its first stands unfolded, and
// what stands right of its first part stands on past its unfolded columns, as far as their width.
// What a media server is designed at when it does the remap itself.
GroupCanvasLayout groupPhysicalLayout(GroupMembers members);
// How far right of its stored place each member (in the members' order) stands in the room, as
// groupPhysicalLayout places it: past the unfolded columns of a member the canvas folds; 0 for most.
std::vector<int64_t> roomShifts(GroupMembers members);
// The canvas a group's design files are made to (SVG templates, the After Effects script, the
// Arena preset, the media guide): the group's canvas (groupCanvasLayout), a projector member
// taking room on it too, but the physical layout where a member cut at a split column is designed
// at the physical layout and the media server does the remap.
GroupCanvasLayout groupDesignLayout(GroupMembers members);

// Two members of a group (or two parts of one member) whose panels stand on the same pixels of
// the group's canvas: the processor sends those pixels one picture, so the panels of one show
// the other's. Read off groupCanvasLayout: the panels each part's units drive, as far as the
// member's window shows them (a window's margins are no panels, the canvas past the window's edge
// is no longer the member's, and panels its window leaves out are driven by none); members the
// processor does not drive (projectors) take no part, and mirrored members share the origin on
// purpose.
struct CanvasOverlap
{
    // The earlier of the two in the group's order first; one member twice for two of its parts.
    const ScreenWall *first = nullptr;
    const ScreenWall *second = nullptr;
    // What the pages call them: the members' names, or for two parts of one member the parts'.
    QString firstName;
    QString secondName;
    // The pixels they share on the canvas, one rectangle for each two parts that meet.
    std::vector<PixelRect> areas;
};
// In the order the members (and their parts) stand; none for fewer than two members.
std::vector<CanvasOverlap> canvasOverlaps(GroupMembers members);
// Two members (projectors too) that stand on the same pixels of the canvas the group's design
// files are made to where that is the room (groupPhysicalLayout), and on none of the group's
// canvas: where the places stored cannot tell where one stands beside the other, a designer would
// give both one picture. Where the design files read the group's canvas (groupDesignLayout), a
// projector member whose picture stands on another member's: the processor's canvas, which no
// projector takes, names neither. In the members' order.
std::vector<CanvasOverlap> designCanvasOverlaps(GroupMembers members);
// "W2 overlaps W3 on the canvas" for each two that overlap, in that order, then "W2 overlaps W3 on
// the design canvas" for each two designCanvasOverlaps names.
std::vector<QString> canvasOverlapTexts(GroupMembers members);
// Those texts joined by " · ", the first kNamedCanvasOverlaps of them and "and N more" for the
// rest (members piled on one place meet pair by pair: 200 make 19,900 pairs, which no page can
// show); absent without.
inline constexpr size_t kNamedCanvasOverlaps = 12;
std::optional<QString> canvasOverlapWarning(GroupMembers members);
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

// "a panel has N px, a processor drives M" when a member's panel alone has more pixels than one
// unit of the group's processor drives, of the largest such panel, and "a panel is N px tall, a
// processor's raster M px" (or wide) when one is larger than its raster; absent otherwise.
std::optional<QString> panelPixelWarning(GroupMembers members);

// What the pages that order an entry's units say of them beside its figure, as the editor does:
// "<entry>: a panel has N px, a processor drives M" for each entry (a group or a lone screen)
// whose panel alone is more than its unit drives, and "<entry>: W2 overlaps W3 on the canvas"
// for a group whose members overlap on its canvas (canvasOverlapWarning), in entry order; only
// the entries on `processor` when one is given.
std::vector<QString> processorUnitWarnings(std::span<const ProcessorGroupRef> entries,
                                           std::optional<ProcessorType> processor = std::nullopt);

// "a panel has N px, a port carries M" when a member's panel alone has more pixels than one port
// of the group carries (the route gives it a port of its own all the same), of the largest such
// panel; absent otherwise, and where a panel is more than a whole unit drives (panelPixelWarning).
std::optional<QString> panelPortWarning(GroupMembers members);

// What the pages that order from an entry's ports say of them beside the figure, as the editor
// does: "<entry>: a panel has N px, a port carries M" for each entry whose panel alone is more
// than its port carries, in entry order; only the entries on `processor` when one is given.
std::vector<QString> signalPortWarnings(std::span<const ProcessorGroupRef> entries,
                                        std::optional<ProcessorType> processor = std::nullopt);

// The group's members by address; valid while the group lives.
ProcessorGroupRef refOf(const ProcessorGroup &group);
// Screens by address, in order, to read as a group's members; valid while `walls` lives.
std::vector<const ScreenWall *> addressesOf(const std::vector<ScreenWall> &walls);
std::vector<const ScreenWall *> addressesOf(std::span<const ScreenWall> walls);

} // namespace vm
