#pragma once
// How many port runs the signal router cuts a screen's or a group's panel lines into, and over
// how many processor units it has to spread them so that every unit's port list holds its
// runs. The runs are counted from the columns' pixel weights without building them, so the port
// and processor figures shown are the ones the route then uses.

#include "model/HeliosRedundancyMode.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vm {

// Screens given by address, first screen first; the first speaks for all of them.
using WallRefs = std::span<const ScreenWall *const>;
// The members of a group (or a lone screen) as the planner and the figures read them.
using GroupMembers = WallRefs;

// The member whose settings are the group's (processor, redundancies, signal modes, routing
// direction, port budget, pool): the first that drives panels, since a projector's processor
// settings drive nothing, so a projector standing first changes no figure; the first member
// where none drives panels. The members must not be empty. The group's stored route stays on
// its first member.
const ScreenWall &groupLead(GroupMembers members);
const ScreenWall &groupLead(std::span<const ScreenWall> members);

struct CanvasZones;

// The parts of a routing direction that the packings read.
bool routesColumnByColumn(WiringRoutingMode mode);
bool startsOnRight(WiringRoutingMode mode);
bool startsAtBottom(WiringRoutingMode mode);

// The routing units cut the lines into bands of whole lines: unit u starts at line
// u × lines / units, and the band of a line is the unit whose band holds it.
int64_t bandStart(int64_t unit, int64_t lineCount, int64_t units);
int64_t unitOfLine(int64_t line, int64_t lineCount, int64_t units);

// Ports per run as every figure counts them, before and after routing: 2 with signal
// redundancy (the backup port), times 2 for a Megapixel VR Helios with processor redundancy
// (the copy on its backup processor); else 1.
int64_t portMultiplier(const ScreenWall &first);

// Runs one processor unit's port list gives ports to. Column-by-column (and every group routed
// screen by screen) this is fixed per processor and redundancy; row-by-row a Brompton SX40 pairs
// its sections in blocks of `blockSize` ports (the first column range's runs), which leaves
// some ports of each section unused.
int64_t unitRunCapacity(const ScreenWall &first, bool columnByColumn, int64_t blockSize);

// Runs one unit takes of a group routed screen by screen: its port list's, and no more than its
// ports hold with each run's backup port or Helios copy counted, as the port figures count them
// (a Dual Helios unit takes half its list). 0 where no chain gets a port.
int64_t memberUnitRuns(const ScreenWall &first);

// One member's chains in one zone of a group canvas, in the order they are numbered: how many,
// and their pixels.
struct ChainPiece
{
    int64_t chains = 0;
    int64_t pixels = 0;
};

// `count` blocks of `chains` chains each.
struct ChainBlocks
{
    int64_t chains = 0;
    int64_t count = 0;
    bool operator==(const ChainBlocks &) const = default;
};

// The blocks one zone's chains are numbered in, each block on a unit of its own: the pieces'
// chains in order, a block closed where the next chain would take it past `unitRuns` chains or
// past `unitPixels` (a piece's chains reckoned alike, its pixels shared out over them). A chain
// alone above the pixels is a block of its own. The plan and the route both cut by this, so the
// units the pages order are the units the route wires.
std::vector<ChainBlocks> zoneChainBlocks(std::span<const ChainPiece> pieces, int64_t unitRuns, int64_t unitPixels);

// The primary runs one unit's port list takes, and the block size the row-by-row Brompton SX40
// numbering takes them in.
struct UnitRuns
{
    int64_t runs = 0;
    int64_t blockSize = 1;
    bool operator==(const UnitRuns &) const = default;
};

// Units of one zone of a group canvas whose lines are cut into bands of their own.
struct ZoneBands
{
    int64_t zone = 0; // row by row from the top left
    int64_t units = 0;
    // Where units 1, 2, … of the zone begin among its lines in routing order; empty where the
    // lines are cut evenly.
    std::vector<int64_t> cuts;
    // Canvas x where those units part from the unit before them.
    std::vector<int64_t> edges;
    // Canvas y where the zone's rows are cut into bands that no chain crosses: each unit takes
    // its lines band by band, the chains of every band packed on their own, all on the one unit.
    // Empty where a unit's lines are packed whole.
    std::vector<int64_t> chainCuts;
    // The zone's last unit also drives the next zone's leftover: that zone's lines from its
    // last cut (all of them where it has none), packed on their own after this zone's chains.
    // The next zone's units leave that unit out, and its cuts keep where the leftover begins.
    bool takesNextLeftover = false;
    bool operator==(const ZoneBands &) const = default;
};

struct RunPlan
{
    // Processor units the runs are spread over (backups not included), at least 1.
    int64_t units = 1;
    // Runs of all units: the primary ports the route uses.
    int64_t runs = 0;
    // The runs of the line (a column) that needs the most on its own, and what one unit
    // carries of such a line. Above the capacity no unit count helps: that line's unit leaves
    // panels on no port.
    int64_t longestLineRuns = 0;
    int64_t longestLineCapacity = 0;
    // A field cut to the zones of a group canvas first: the zones that hold lines, in order,
    // each with the units its bands take, one zone's units after the other's. Empty for a
    // field cut into bands as a whole.
    std::vector<ZoneBands> zoneBands;
    // A field cut into bands as a whole: where units 1, 2, … begin among its lines in routing
    // order; empty where the lines are cut evenly.
    std::vector<int64_t> lineCuts;
    std::vector<int64_t> cutEdges; // canvas x of each of those cuts
    // A lone screen stood in rows of units: canvas y where rows 1, 2, … begin, the band height
    // that takes the fewest units.
    std::vector<int64_t> rowCuts;
    // A lone screen cut into bands of whole columns, each cut down into units of its own rows:
    // canvas x where bands 1, 2, … begin and, band by band from the left, canvas y where its
    // units 1, 2, … begin. The plan's zoneBands are then its units, one each, in route order.
    std::vector<int64_t> columnCuts;
    std::vector<std::vector<int64_t>> columnRowCuts;
    // Each unit that takes runs, in unit order, as the route numbers them; and whether it
    // numbers them column by column (a group routed screen by screen always does).
    std::vector<UnitRuns> unitRuns;
    bool numberedByColumns = true;
    // A group whose members take fewer units each packed on its own, as a lone screen with the
    // group's settings, than packed together: the units of each member that uses them, in list
    // order, one member's after the other's (a member cut at a split column, or in row sections
    // standing apart: each part's, as memberPiecesApart gives them, 0 for a part that drives
    // nothing). A lone screen packed in pieces (lonePieces): each piece's units.
    // Empty for members packed together.
    std::vector<int64_t> memberUnits;
    // A lone screen whose rows stand in bands side by side across its canvas, each band packed
    // as the lone screen of its rows (columnBandPieces): the units of each band, band after band.
    // No unit drives panels of two bands. Empty otherwise.
    std::vector<int64_t> bandUnits;
    // A lone screen in such bands planned as one picture of its bands (columnBandMembers) on the
    // canvas they make, where that takes fewer units: a unit may drive panels of several bands.
    // The route wires that picture's route on the screen.
    bool bandsTogether = false;
    // A group driven as one picture whose members stand as one screen's panels
    // (membersAsOneScreen), planned as that screen: the route wires that screen's route on them.
    bool standsAsOneScreen = false;
    // A lone screen in row sections whose units are shown to be the fewest its stack's cuts
    // take: they meet what its panels ask for whatever the packing, or every cut of the stack
    // into bands of columns was weighed and none takes fewer.
    bool fewestShown = false;

    bool lineExceedsUnit() const { return longestLineRuns > longestLineCapacity; }
    bool operator==(const RunPlan &) const = default;
};

// A plan as the figures keep it: shared, as a large screen's plan holds a figure per unit.
using RunPlanRef = std::shared_ptr<const RunPlan>;
// The plan of nothing to drive, shared.
RunPlanRef noRunPlan();

// The primary runs a lone screen's panels take routed in `mode` all on one unit (its lines as one
// band, side by side from its left), and how many runs one unit's port list gives them.
struct SingleUnitRuns
{
    int64_t runs = 0;
    int64_t capacity = 0;
};
SingleUnitRuns singleUnitRuns(const ScreenWall &wall, WiringRoutingMode mode);

// The members' panel lines routed as one field (one screen, or a mirrored or unified group),
// cut into one band of whole columns per unit. Units: the larger of `baseUnits` (pixels,
// canvas), the ports over the ports per unit, and what the bands need for each band's runs to
// fit its unit. Projector members and members without panels take no part.
// Each band also fits one unit's canvas width (the zones' band width limit, on their canvas),
// and a lone screen's band its pixel capacity.
RunPlan bandedRunPlan(WallRefs members, WiringRoutingMode mode, int64_t baseUnits, const CanvasZones &zones);

// The members' panel lines routed as one field, as bandedRunPlan, but cut to the zones of the
// group canvas first, so that no unit drives panels of two zones: each zone's lines, in the
// field's order, cut into bands of whole lines on units of their own. Units: the larger of
// `baseUnits` and the zones' units.
RunPlan zonedRunPlan(WallRefs members, WiringRoutingMode mode, int64_t baseUnits, const CanvasZones &zones);

// The units one zone row of `zones` takes as zonedRunPlan packs it (its zones' bands; of one zone
// column only where given), none where a line of it is more than a unit carries.
std::optional<int64_t> zoneRowUnits(WallRefs members, WiringRoutingMode mode, const CanvasZones &zones, int64_t row,
                                    std::optional<int64_t> zoneColumn = std::nullopt);

// A lone screen whose rows are cut at the rows of `bands` into bands that no chain crosses, the
// bands stood in rows of units, each row as many bands as one unit's canvas height holds (where
// their columns line up), the units of a row taking whole columns of all its bands. The rows of
// units begin at the plan's rowCuts and each zone row's bands part at its chainCuts. Bands
// packed apart may also share a unit between two of them: the last (leftover) unit of one and
// of the band below it, where both fit one unit's canvas, pixels and ports.
RunPlan stackedRunPlan(const ScreenWall &wall, WiringRoutingMode mode, const CanvasZones &bands);

// A lone screen cut into bands of whole columns, each no wider than a unit's canvas (the widest
// that fit, the narrow one at the end the route reaches last), each band cut down into units of
// as many rows as fit that band's unit: the plan of the fewest units, where it takes fewer than
// `fewerThan`. None where its columns are not all alike or its canvas is laid out its own way.
// The units are numbered band by band in the routing direction, each band's from the top.
// A band's units of even rows are cut alike, found once; `stepByStep` searches each unit's rows
// (what those cuts must equal).
std::optional<RunPlan> columnBandRunPlan(const ScreenWall &wall, WiringRoutingMode mode, int64_t fewerThan,
                                         bool stepByStep = false);
// The most units a tiled screen's whole packing may take for its bands of columns to be searched.
inline constexpr int64_t kMaxTiledBandUnits = 256;

// Members packed each in its own grid, zone by zone of the group canvas (a group neither
// mirrored nor unified): the zones in order, in each the members' panels of that zone in list
// order, numbered in blocks of one unit's runs, each block on the next unit. Units: the larger
// of `baseUnits`, the ports over the ports per unit, and the blocks.
RunPlan memberRunPlan(WallRefs members, WiringRoutingMode mode, int64_t baseUnits, const CanvasZones &zones);

// Members packed each on its own: the most runs one zone row of `zones` takes of the members'
// columns whose left edge lies in a window [from, to) of the canvas (the zones' column cuts are not
// read). The members' lines are laid out once, and a window is counted from the stretch of lines
// it takes. The members must outlive it.
struct WindowLoad
{
    int64_t runs = 0;
    int64_t pixels = 0;
};

class MemberWindowRuns
{
public:
    MemberWindowRuns(WallRefs members, WiringRoutingMode mode, const CanvasZones &zones);
    ~MemberWindowRuns();
    MemberWindowRuns(const MemberWindowRuns &) = delete;
    MemberWindowRuns &operator=(const MemberWindowRuns &) = delete;

    int64_t operator()(int64_t from, int64_t to) const;
    // The most runs and, apart, the most pixels one zone row takes of the window.
    WindowLoad load(int64_t from, int64_t to) const;

private:
    struct Fields;
    WallRefs m_members;
    WiringRoutingMode m_mode;
    std::unique_ptr<Fields> m_fields;
};

// Distribution units (XD boxes, QD-S units, network switches) the route's port lists reach for
// the plan's runs: the sections of each unit that its numbering gives a chain or a backup,
// the processor-redundancy copies' on the backup units too; what the route's wiring then
// counts. 0 for a processor without distribution units. `severalScreens`: a group's list.
int64_t distributionUnitsOf(const RunPlan &plan, const ScreenWall &first, bool severalScreens);

} // namespace vm
