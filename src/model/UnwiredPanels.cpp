#include "model/UnwiredPanels.h"

#include "model/KeptFigures.h"
#include "model/PanelGrid.h"
#include "model/ProcessorGroup.h"

#include <QHash>

#include <optional>
#include <set>
#include <span>

namespace vm {

namespace {

// Calls `visit(column, rows)` for each column of the screen in the canvas window with the display
// rows it routes (none for a column with nothing in the window), in routing order; stops and
// returns false as soon as `visit` returns false.
template <class Visit>
bool forEachRoutableColumn(const ScreenWall &wall, Visit visit)
{
    // A projector screen is fed by its own outputs: none of its cells takes a port.
    if (!hasPanels(wall) || isProjector(wall))
        return true;
    // Every display row holds something to wire: a panel, a half panel or a special tile. The
    // rows in the window are worked out once per kind of column.
    std::optional<int64_t> knownColumn;
    DisplayRowRange rows;
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        if (!columnInCanvasWindow(wall, c))
            continue;
        const int64_t like = representativeColumn(wall, c);
        if (knownColumn != like) {
            rows = canvasWindowDisplayRows(wall, c);
            knownColumn = like;
        }
        if (!visit(c, rows))
            return false;
    }
    return true;
}

// Calls `visit(panel)` for each routable panel of the screen in routing order; stops and
// returns false as soon as `visit` returns false.
template <class Visit>
bool forEachRoutablePanel(const ScreenWall &wall, Visit visit)
{
    return forEachRoutableColumn(wall, [&](int64_t c, const DisplayRowRange &rows) {
        for (int64_t r = rows.first; r < rows.end; ++r) {
            if (!visit(PanelCoord{c, r, wall.id}))
                return false;
        }
        return true;
    });
}

// The project totals run this check for every group on every read, so it marks the chained
// panels in one flag grid per screen instead of hashing each of them. With `firstOnly` it
// stops at the first panel on no port (the caller only asks whether there is one).
std::vector<PanelCoord> unwiredIn(std::span<const ScreenWall *const> walls, const SignalWiringData &wiring,
                                  bool firstOnly)
{
    struct Grid
    {
        int64_t columns = 0;
        int64_t rows = 0; // display rows: a special-tile row at each end at most
        std::vector<char> wired;
    };
    std::vector<Grid> grids(walls.size());
    for (size_t i = 0; i < walls.size(); ++i) {
        const ScreenWall &wall = *walls[i];
        if (!hasPanels(wall))
            continue;
        grids[i].columns = wall.widthPanels;
        grids[i].rows = wall.heightRows + 2;
        grids[i].wired.assign(static_cast<size_t>(grids[i].columns * grids[i].rows), 0);
    }

    // A chained panel counts for every screen with its id; consecutive panels mostly share one.
    std::vector<size_t> owners;
    QUuid ownersID;
    bool haveOwners = false;
    const std::vector<SignalPortAssignment> &assignments = wiring.assignments;
    const ProcessorType processor = walls.empty() ? ProcessorType::bromptonSX40 : groupLead(walls).processorType;
    for (size_t a = 0; a < assignments.size(); ++a) {
        const SignalPortAssignment &assignment = assignments[a];
        if (!unitHasPort(processor, assignment.portID))
            continue;
        // Each chain is its own block of memory: ask for the next ones early.
        if (a + 4 < assignments.size()) {
            const std::vector<PanelCoord> &next = assignments[a + 4].panelChain;
            const char *ahead = reinterpret_cast<const char *>(next.data());
            const size_t bytes = next.size() * sizeof(PanelCoord);
            for (size_t offset = 0; offset < bytes && offset < 192; offset += 64)
                __builtin_prefetch(ahead + offset);
        }
        for (const PanelCoord &panel : assignment.panelChain) {
            if (!haveOwners || panel.wallID != ownersID) {
                owners.clear();
                for (size_t i = 0; i < walls.size(); ++i) {
                    if (walls[i]->id == panel.wallID)
                        owners.push_back(i);
                }
                ownersID = panel.wallID;
                haveOwners = true;
            }
            for (const size_t i : owners) {
                Grid &grid = grids[i];
                if (panel.col >= 0 && panel.col < grid.columns && panel.row >= 0 && panel.row < grid.rows)
                    grid.wired[static_cast<size_t>(panel.col * grid.rows + panel.row)] = 1;
            }
        }
    }

    std::vector<PanelCoord> missing;
    for (size_t i = 0; i < walls.size(); ++i) {
        const Grid &grid = grids[i];
        const bool goOn = forEachRoutablePanel(*walls[i], [&](const PanelCoord &panel) {
            const bool inGrid = panel.col < grid.columns && panel.row < grid.rows;
            if (!inGrid || !grid.wired[static_cast<size_t>(panel.col * grid.rows + panel.row)]) {
                missing.push_back(panel);
                return !firstOnly;
            }
            return true;
        });
        if (!goOn)
            break;
    }
    return missing;
}

bool leavesUnrouted(std::span<const ScreenWall *const> walls)
{
    // A wiring emptied of every panel (all of them taken off by hand) leaves them all on no port.
    if (walls.empty() || !walls.front()->signalWiring)
        return false;
    // A pass over every wired panel: worked out once per change of the screens.
    return keptFlag(walls, KeptFlag::wiringLeavesPanelsUnrouted,
                    [&] { return !unwiredIn(walls, *walls.front()->signalWiring, true).empty(); });
}

} // namespace

bool unitHasPort(ProcessorType processor, const XDPortID &port)
{
    const int64_t n = port.portNumber;
    const int64_t section = int64_t(caseIndex(port.xdSection));
    if (n < 1)
        return false;
    if (processor == ProcessorType::megapixelHelios)
        return n <= kHeliosPortsPerSwitch;
    constexpr int64_t kPortsPerSection = 10;
    if (processor == ProcessorType::bromptonSX40)
        return section < 4 && n <= kPortsPerSection;
    const int64_t ports = portsPerUnit(processor);
    // Plain numbering runs A1-A10, B1, ...; the redundant pairs number all ports in section A.
    return (section == 0 && n <= ports) || (n <= kPortsPerSection && section * kPortsPerSection + n <= ports);
}

std::vector<PanelCoord> routablePanels(const ScreenWall &wall)
{
    std::vector<PanelCoord> panels;
    forEachRoutablePanel(wall, [&](const PanelCoord &panel) {
        panels.push_back(panel);
        return true;
    });
    return panels;
}

RoutableRows routableRows(const ScreenWall &wall)
{
    RoutableRows routable;
    if (!hasPanels(wall) || isProjector(wall))
        return routable;
    routable.columns.assign(size_t(wall.widthPanels), DisplayRowRange{0, 0});
    forEachRoutableColumn(wall, [&](int64_t c, const DisplayRowRange &rows) {
        if (rows.end > rows.first) {
            routable.columns[size_t(c)] = rows;
            routable.panels += rows.end - rows.first;
        }
        return true;
    });
    return routable;
}

bool hasRoutablePanels(const ScreenWall &wall)
{
    return !forEachRoutableColumn(wall, [](int64_t, const DisplayRowRange &rows) { return rows.end <= rows.first; });
}

RoutableRows poweredRows(const ScreenWall &wall)
{
    RoutableRows powered;
    if (!hasPanels(wall) || isProjector(wall))
        return powered;
    powered.columns.reserve(size_t(wall.widthPanels));
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        const int64_t rows = displayRowCount(wall, c);
        powered.columns.push_back(DisplayRowRange{0, rows});
        powered.panels += rows;
    }
    return powered;
}

std::vector<PanelCoord> poweredCells(const ScreenWall &wall)
{
    std::vector<PanelCoord> cells;
    const RoutableRows powered = poweredRows(wall);
    cells.reserve(size_t(powered.panels));
    for (size_t c = 0; c < powered.columns.size(); ++c) {
        for (int64_t r = powered.columns[c].first; r < powered.columns[c].end; ++r)
            cells.push_back(PanelCoord{int64_t(c), r, wall.id});
    }
    return cells;
}

std::vector<UnfitSignalPanels> unfitSignalPanels(const std::vector<ScreenWall> &walls,
                                                 const std::function<bool(const ScreenWall &)> &which)
{
    // The first screen of an id answers for it, as everywhere a chain's panels are looked up.
    QHash<QUuid, const ScreenWall *> byID;
    for (const ScreenWall &wall : walls) {
        if (!byID.contains(wall.id))
            byID.insert(wall.id, &wall);
    }
    std::vector<UnfitSignalPanels> found;
    for (size_t i = 0; i < walls.size(); ++i) {
        const ScreenWall &holder = walls[i];
        if (!holder.signalWiring || (which && !which(holder)))
            continue;
        // Consecutive panels mostly share a screen: a large wiring holds millions of them.
        std::optional<QUuid> runID;
        const ScreenWall *wall = nullptr;
        bool ours = false;
        UnfitSignalPanels unfit{i, {}, {}, {}};
        const bool byRouter = !holder.signalWiring->handMade;
        // The rows each screen of the route shows, worked out once per screen.
        QHash<QUuid, RoutableRows> shownRows;
        const RoutableRows *shown = nullptr;
        // A route made by hand is read whole: what the screens hold of it is worked out afresh.
        for (const SignalPortAssignment &a : holder.signalWiring->madeRoute()) {
            for (const PanelCoord &panel : a.panelChain) {
                if (panel.wallID != runID) {
                    runID = panel.wallID;
                    wall = byID.value(panel.wallID, nullptr);
                    ours = wall
                           && (wall->id == holder.id
                               || (holder.processorGroupID && wall->processorGroupID == holder.processorGroupID));
                    shown = nullptr;
                    if (ours && byRouter && hasPanels(*wall)) {
                        auto at = shownRows.find(wall->id);
                        if (at == shownRows.end())
                            at = shownRows.insert(wall->id, routableRows(*wall));
                        shown = &at.value();
                    }
                }
                if (!ours) {
                    unfit.foreign.insert(panel);
                    continue;
                }
                // A screen without panels keeps what it held, and is routed when it has panels
                // again. Only the rows past the panel rows depend on the column's tiles.
                if (hasPanels(*wall)
                    && (panel.col < 0 || panel.col >= wall->widthPanels || panel.row < 0
                        || (panel.row >= wall->heightRows && panel.row >= displayRowCount(*wall, panel.col)))) {
                    unfit.lacking.insert(panel);
                    continue;
                }
                if (shown && size_t(panel.col) < shown->columns.size()) {
                    const DisplayRowRange &rows = shown->columns[size_t(panel.col)];
                    if (panel.row < rows.first || panel.row >= rows.end)
                        unfit.hidden.insert(panel);
                }
            }
        }
        if (!unfit.foreign.empty() || !unfit.lacking.empty() || !unfit.hidden.empty())
            found.push_back(std::move(unfit));
    }
    return found;
}

std::vector<PanelCoord> unwiredPanels(const std::vector<ScreenWall> &walls, const SignalWiringData &wiring)
{
    return unwiredIn(addressesOf(walls), wiring, false);
}

std::vector<PanelCoord> unwiredPanels(const std::vector<ScreenWall> &walls)
{
    if (walls.empty() || !walls.front().signalWiring)
        return {};
    return unwiredIn(addressesOf(walls), *walls.front().signalWiring, false);
}

std::vector<PanelCoord> unwiredPanels(const ScreenWall &wall)
{
    if (!wall.signalWiring)
        return {};
    const ScreenWall *const address = &wall;
    return unwiredIn(std::span<const ScreenWall *const>(&address, 1), *wall.signalWiring, false);
}

bool signalWiringLeavesPanelsUnrouted(const std::vector<ScreenWall> &walls)
{
    return leavesUnrouted(addressesOf(walls));
}

bool signalWiringLeavesPanelsUnrouted(std::span<const ScreenWall *const> walls)
{
    return leavesUnrouted(walls);
}

bool signalWiringLeavesPanelsUnrouted(const ScreenWall &wall)
{
    const ScreenWall *const address = &wall;
    return leavesUnrouted(std::span<const ScreenWall *const>(&address, 1));
}

QString unroutedPanelsText(int64_t count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" panel") : QStringLiteral(" panels"))
           + QStringLiteral(" on no signal port");
}

} // namespace vm
