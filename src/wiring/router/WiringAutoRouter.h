#pragma once
// The automatic router: pure functions that lay the panels of a screen or processor group in one
// absolute grid, cut them into signal port runs and power circuits, and the small colour and size
// measures the wiring tab draws with. Nothing here keeps state; every call runs on the main thread.

#include "model/PanelCoord.h"
#include "model/PowerDistro.h"
#include "model/ScreenWall.h"
#include "model/XDSection.h"
#include "wiring/router/WiringRoutingMode.h"

#include <QColor>
#include <QHash>
#include <QUuid>

#include <array>
#include <cstdint>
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

// One line per absolute grid column, in the horizontal order of the mode's start corner, each line
// in its vertical order. Only the start corner matters; row-by-row modes give the same lines.
std::vector<PanelLine> orderedPanelLines(const std::vector<ScreenWall> &walls, WiringRoutingMode mode);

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

// Panels of a screen or group on power circuits poured into Socapex outputs and distros. Always
// routed from the top right, column by column. factor multiplies every panel's watts (at least
// 0.01); ignoreLimit lifts the circuit limit.
std::vector<PowerDistro> autoRoutePower(const std::vector<ScreenWall> &walls, bool ignoreLimit, double factor,
                                        double wattsPerCircuit);

// Whole lines per circuit while the load stays within the limit; a line above the limit is split
// panel by panel and the next line starts a new circuit. Circuits in the order they were closed.
std::vector<PanelChain> packPowerCircuits(const std::vector<PanelLine> &lines, const WallsById &walls, double limit,
                                          double factor);

// Full-white watts on phase X, Y and Z (indexed by caseIndex(PowerPhase)), over every circuit of
// every output, hand-added outputs included.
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

} // namespace vm::WiringAutoRouter
