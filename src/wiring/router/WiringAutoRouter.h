#pragma once
// The automatic router: pure functions that lay the panels of a screen or processor group in one
// absolute grid, cut them into signal port runs and power circuits, and the small colour and size
// measures the wiring tab draws with. Nothing here keeps state; every call runs on the main thread.

#include "model/HeliosPortID.h"
#include "model/HeliosRedundancyMode.h"
#include "model/PanelCoord.h"
#include "model/PowerDistro.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"
#include "model/SignalPortAssignment.h"
#include "model/XDPortID.h"
#include "model/XDSection.h"
#include "model/WiringRoutingMode.h"

#include <QColor>
#include <QHash>
#include <QUuid>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace vm::WiringAutoRouter {

// The panels of one absolute grid column in routing order; never empty.
using PanelLine = std::vector<PanelCoord>;
// Panels in cable order, as stored on a signal port or a power circuit.
using PanelChain = std::vector<PanelCoord>;
// The panels of one "Simplest" port: whole column lines, or row lines for row-by-row routing.
using LineRun = std::vector<PanelLine>;

// Screens looked up by id. The map borrows the screens of the list it was built from, so that
// list must outlive it. When two screens share an id, the first one in the list is kept.
using WallsById = QHash<QUuid, const ScreenWall *>;
WallsById wallsById(const std::vector<ScreenWall> &walls);
// A map of a temporary list would point at screens freed at the end of the statement.
WallsById wallsById(std::vector<ScreenWall> &&walls) = delete;

// One panel placed in the absolute grid of a routing call.
struct AbsPanel
{
    int64_t absCol = 0; // the screen's column offset plus the panel's column
    int64_t absRow = 0; // the panel's display row plus the screen's row offset
    PanelCoord coord;

    bool operator==(const AbsPanel &other) const = default;
};

// ---- Panel ordering -------------------------------------------------------------------------

// Whether a stands before b in column order: by column position in the group layout, then by the
// index of each screen's id in `walls`.
bool compareWallsByColumn(const ScreenWall &a, const ScreenWall &b, const std::vector<ScreenWall> &walls);
// Stable sort by compareWallsByColumn, the list itself deciding ties.
void sortWallsByColumn(std::vector<ScreenWall> &walls);

// First absolute grid column of each screen; screens never share a column. When two screens
// share an id, the map keeps the offset of the first of them in column order.
QHash<QUuid, int64_t> wallColumnOffsets(const std::vector<ScreenWall> &walls);
// First grid column of each screen where the group layout puts it: screens stacked in the layout
// share columns; only a screen that would cover panels of one before it in column order (every
// screen of a mirrored group) starts after the columns of all of those. Where the wiring canvas
// and the wiring diagrams draw the screens, and the grid power is routed in.
QHash<QUuid, int64_t> wallLayoutColumnOffsets(const std::vector<ScreenWall> &walls);

// One line per absolute grid column, in the horizontal order of the mode's start corner, each line
// in its vertical order. Only the start corner matters; row-by-row modes give the same lines.
std::vector<PanelLine> orderedPanelLines(const std::vector<ScreenWall> &walls, WiringRoutingMode mode);
// Which cells of its screens a route takes: signal drives what each screen's canvas window shows,
// power feeds every panel hung.
enum class RoutedCells { inCanvasWindow, all };
// The same for the grid of wallLayoutColumnOffsets: a line runs through every screen stacked in
// its column, in the start corner's vertical order.
std::vector<PanelLine> orderedLayoutLines(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                          RoutedCells cells);

// Stable sort by the mode's start corner: column across, then row within the column.
void sortAbsPanels(std::vector<AbsPanel> &panels, WiringRoutingMode mode);

// The lines end to end, every second line (2nd, 4th, ...) reversed.
PanelChain serpentineChain(const std::vector<PanelLine> &lines);
PanelChain reverseChain(const PanelChain &chain);

// ---- Signal port packing --------------------------------------------------------------------

// Pixels a panel weighs in the "Simplest" packings: half a panel in a special-tile row or a half
// cell, a full panel elsewhere; 0 when its screen is not in the map.
int64_t panelPixelWeight(const PanelCoord &panel, const WallsById &walls);
// Sum of panelPixelWeight over a line.
int64_t lineCapacityPixels(const PanelLine &line, const WallsById &walls);

// The panels of one column grouped by row value, groups in the given first-seen order.
std::vector<PanelLine> rowGroupsInOrder(const std::vector<int64_t> &rowOrder, const QHash<int64_t, PanelLine> &panelsByRow);

// "Most Efficient": the lines end to end, cut panel by panel at full panel weight. A panel that
// alone exceeds the budget gets a run of its own.
std::vector<PanelChain> packEfficient(const std::vector<PanelLine> &lines, const WallsById &walls, int64_t budget);

// "Simplest", column by column: whole columns per port within the budget; a column above the
// budget is cut into pieces of at most pieceBudget, each a run of its own.
std::vector<LineRun> packSimplestColumns(const std::vector<PanelLine> &lines, const WallsById &walls,
                                         int64_t budget, int64_t pieceBudget);

struct SimplestRowsPacking
{
    std::vector<LineRun> runs; // each a list of row lines
    int64_t firstRangePorts = 1; // ports of the first column range, at least 1
};

// "Simplest", row by row: the columns are cut into ranges whose first row fits the budget, and
// whole row lines of a range share a port; a run never spans two ranges.
SimplestRowsPacking packSimplestRows(const std::vector<PanelLine> &lines, const WallsById &walls, int64_t budget);

// ---- Power circuits -------------------------------------------------------------------------

// Panels of a screen or group on power circuits poured into Socapex outputs and distros: every
// cell of each screen, inside its canvas window or not, weighed at its CellWatts figure. Always
// routed from the top right, column by column; a circuit never spans a gap between grid columns
// nor two screens, and each screen starts on a Socapex output of its own.
// factor multiplies every panel's watts (at least 0.01); ignoreLimit lifts the circuit limit.
// Projector screens take no circuit, so a list without LED panels gets no distro.
std::vector<PowerDistro> autoRoutePower(const std::vector<ScreenWall> &walls, bool ignoreLimit, double factor,
                                        double wattsPerCircuit);

// How the panels of one screen of a route are weighed: the factor their full-white watts are
// multiplied by (at least 0.01), and the most one circuit may carry in those watts.
struct CircuitSizing
{
    double factor = 1.0;
    double limit = 0.0;
};
using CircuitSizingOf = std::function<CircuitSizing(const ScreenWall &)>;

// autoRoutePower with each screen's panels weighed and limited as `sizingOf` gives for that
// screen: a circuit never spans two screens, so the screens of a group at different brightness
// are each routed at their own watts.
std::vector<PowerDistro> autoRoutePowerSized(const std::vector<ScreenWall> &walls, const CircuitSizingOf &sizingOf);
// The route versions before this one made: only the cells in each screen's canvas window, every
// cell at its screen's watts per panel. Kept to tell the routes they stored from hand work.
std::vector<PowerDistro> earlierPowerRoute(const std::vector<ScreenWall> &walls, const CircuitSizingOf &sizingOf);

// Whole lines per circuit while the load (each cell's CellWatts figure times the factor) stays
// within the limit; a line above the limit is split panel by panel and the next line starts a
// new circuit. Circuits in the order they were closed.
std::vector<PanelChain> packPowerCircuits(const std::vector<PanelLine> &lines, const WallsById &walls, double limit,
                                          double factor);

// Full-white watts on phase X, Y and Z (indexed by caseIndex(PowerPhase)), over every circuit of
// every output, hand-added outputs included; each cell at its CellWatts figure.
std::array<double, 3> phaseWatts(const std::vector<PowerDistro> &distros, const std::vector<ScreenWall> &walls);

// ---- Port colours and canvas measures -------------------------------------------------------

// Colour of a signal port and its chain: hue by section, brighter towards the higher ports.
QColor xdPortColor(XDSection section, int64_t port);
// Colour of a Helios switch port: switch 1-8 takes the hue of section A-H.
QColor heliosPortColor(int64_t switchNum, int64_t port);

// The largest bottom edge of the screens in the group layout, in panel widths; 1.0 for none.
double wiringMaxWallExtent(const std::vector<ScreenWall> &walls);

// runningHeight plus the drawn height of display row `row` of column `col`: the panel's aspect
// ratio times unitWidth, halved for a special-tile row or a half cell.
double accumulateRowHeight(double runningHeight, int64_t row, int64_t col, const ScreenWall &wall, double unitWidth);

// ---- Port lists -----------------------------------------------------------------------------
// Chains take the entries of a list in order. Every list is numbered from processor index 0
// upward; the schemes below put their own unit on every assignment.

// Section shown for a Helios switch: 1 is A, ..., 8 is H; below 1 counts as A, above 8 as H.
XDSection heliosSwitchSection(int64_t switchNum);
// Backup of a Brompton SX40 primary section: A is backed up on B, every other section on D.
XDSection sx40BackupSection(XDSection primary);

// Every port of `units` processor units. Brompton SX40: A1-A10, B1-B10, C1-C10, D1-D10 per
// unit; other processors count their ports in tens (A1-A10, B1, ...). A Megapixel VR Helios
// lists its switch ports, switch 1-8 as section A-H with ports 1-12.
std::vector<XDPortID> allPortIDs(ProcessorType processor, int64_t units);

// `count` Brompton SX40 ports spread evenly over the sections in the given order (the earlier
// sections take the remainder), at most 10 per section; processor index 0.
std::vector<XDPortID> sx40BalancedPortIDs(int64_t count, const std::vector<XDSection> &sections);

// Row-by-row numbering. Brompton SX40: blocks of `blockSize` ports alternating between A and B,
// then between C and D, so neighbouring column ranges share port numbers. A block size above
// 10 cannot pair within a section's ten ports and gives the plain list of allPortIDs. Other
// processors, or a block size below 1: allPortIDs.
std::vector<XDPortID> simplestPortIDs(int64_t blockSize, ProcessorType processor, int64_t units);

// Brompton SX40 primaries for row-by-row routing with redundancy: A1 up to A`limit` when the
// limit is 10 or less (at least A1); otherwise whole blocks of `blockSize` on A, then the same
// numbers on C (A1-A10 then C1-C10 for a block size above 10). Empty for a block size below 1.
std::vector<XDPortID> sx40RedundantPortIDs(int64_t blockSize, int64_t units, int64_t limit);

// Every switch port of the processors: switch 1-8, ports 1-10 each, 80 per processor.
std::vector<HeliosPortID> heliosPortIDs(int64_t processors);

// ---- Assignment schemes ---------------------------------------------------------------------
// Each gives the chains of one band their ports on processor unit `unit`, in chain order; the
// chains after the last port of a scheme get none. Where a scheme has backups, every primary is
// directly followed by its backup, which carries the chain reversed.

// Chain i on entry i of the list.
std::vector<SignalPortAssignment> assignFromPortList(const std::vector<PanelChain> &chains,
                                                     const std::vector<XDPortID> &ports, int64_t unit);
// Brompton SX40 with redundancy: chain i on entry i (sections A and C), backed up on B or D.
std::vector<SignalPortAssignment> sx40RedundantAssignments(const std::vector<PanelChain> &chains,
                                                           const std::vector<XDPortID> &ports, int64_t unit);
// Redundancy on the other direct-output processors: chain i on A(2i+1), backup on A(2i+2), while
// both ports exist; so at most half the unit's ports carry chains.
std::vector<SignalPortAssignment> pairedPortAssignments(const std::vector<PanelChain> &chains,
                                                        ProcessorType processor, int64_t unit);
// Megapixel VR Helios without redundancy: chain i on switch i / 10 + 1, port i mod 10 + 1.
std::vector<SignalPortAssignment> heliosPrimaryAssignments(const std::vector<PanelChain> &chains, int64_t unit);
// Megapixel VR Helios with redundancy. "Tile Link": up to 5 primaries per switch (b of them on
// ports 1..b), each backed up on the same switch b ports higher; at most 40 chains.
// "Switch": the primaries fill switches 1..S (S = ceil(chains / 10)), the backups the same
// ports on switches S+1..2S; with S of 5 to 7 only switches 1..8-S are filled, from 8 on
// nothing. "None" and "Dual Helios": nothing.
std::vector<SignalPortAssignment> heliosRedundancyAssignments(const std::vector<PanelChain> &chains, int64_t unit,
                                                              HeliosRedundancyMode mode);
// The assignments again, in order, on the backup processors: processor index raised by
// `units`, same port, same chain (not reversed).
std::vector<SignalPortAssignment> processorRedundancyCopies(const std::vector<SignalPortAssignment> &assignments,
                                                            int64_t units);

// ---- Signal routing -------------------------------------------------------------------------

// A routing with the panels it could not put on a port: when a port list or a redundancy
// scheme runs out, the remaining runs get no port. Stored wiring keeps only the assignments;
// unwiredPanels (model/UnwiredPanels.h) gives the same panels back from it.
struct SignalRouting
{
    std::vector<SignalPortAssignment> assignments;
    // Routable panels on no port, in routing order (run by run, each run in cable order).
    std::vector<PanelCoord> unroutedPanels;

    bool operator==(const SignalRouting &other) const = default;
};

// One screen, or the members of one processor group (the first member's settings speak for the
// group). ignoreBudget lifts the per-port pixel limit. A screen or a mirrored or unified group is
// cut into one band of whole columns per processor unit, as many units as its figures show for
// this direction. Fits ProjectStore::SignalRouter.
std::vector<SignalPortAssignment> autoRouteSignal(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                                  bool ignoreBudget);
// The same routing with the panels left on no port.
SignalRouting autoRouteSignalDetailed(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                      bool ignoreBudget);

// A group that is neither mirrored nor unified: every screen packed in its own grid, the chains
// numbered in blocks of one unit's port list, block b on processor unit b (a group that fits
// one unit on unit 0 alone), plus processor-redundancy copies. Projector screens take no port.
std::vector<SignalPortAssignment> routeGroup(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                             bool ignoreBudget);
SignalRouting routeGroupDetailed(const std::vector<ScreenWall> &walls, WiringRoutingMode mode, bool ignoreBudget);

// Processor units the routing in the first screen's own direction spreads the panels over,
// without extras and backups; at least 1. From this processor index on, units are
// processor-redundancy backups. Equals routingUnitCount of the same screens.
int64_t processorUnitsNeeded(const std::vector<ScreenWall> &walls);
// Processor units whose ports a wiring may use: the routing units and the plan's spare units,
// each with its backup; at least 1.
int64_t processorUnitCount(const std::vector<ScreenWall> &walls);
// First line index (in orderedPanelLines order, projector screens left out) of the second,
// third, ... routing unit of a route in `mode`; none for a group cut zone by zone, whose units
// part no whole lines.
std::vector<int64_t> portBoundaries(const std::vector<ScreenWall> &walls, WiringRoutingMode mode);

} // namespace vm::WiringAutoRouter
