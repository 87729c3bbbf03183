// Power circuits: whole panel columns per circuit within the circuit's watt limit, poured in
// order into six-circuit Socapex outputs and distros of eight outputs.

#include "wiring/router/WiringAutoRouter.h"

#include "model/PowerPhase.h"
#include "model/ScreenPowerWeight.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>

namespace vm::WiringAutoRouter {

namespace {

constexpr size_t kCircuitsPerOutput = 6;
constexpr size_t kOutputsPerDistro = 8;

// How a route takes and weighs the cells: as this version routes (every cell at its own
// figure), or as versions before it did (the cells in the canvas window, each at its screen's
// watts per panel).
enum class PowerRouteKind { current, earlier };

// Full-white watts of one panel, found through its screen; consecutive panels nearly always
// belong to the same screen, so the last one is remembered. A route of the earlier kind weighs
// every cell at its screen's watts per panel.
class PanelWatts
{
public:
    PanelWatts(const WallsById &walls, PowerRouteKind kind)
        : m_walls(walls)
        , m_kind(kind)
    {
    }

    double of(const PanelCoord &panel)
    {
        if (!m_valid || panel.wallID != m_id) {
            const ScreenWall *wall = m_walls.value(panel.wallID, nullptr);
            m_cells.reset();
            if (wall)
                m_cells.emplace(*wall);
            m_id = panel.wallID;
            m_valid = true;
        }
        if (!m_cells)
            return 0.0;
        return m_kind == PowerRouteKind::earlier ? m_cells->perPanel() : m_cells->at(panel);
    }

private:
    const WallsById &m_walls;
    PowerRouteKind m_kind;
    QUuid m_id;
    bool m_valid = false;
    std::optional<CellWatts> m_cells;
};

std::vector<PanelChain> packCircuits(const std::vector<PanelLine> &lines, const WallsById &walls, double limit,
                                     double factor, PowerRouteKind kind);
std::vector<PowerDistro> routePower(const std::vector<ScreenWall> &walls, const CircuitSizingOf &sizingOf,
                                    PowerRouteKind kind);

// Circuits of the lines, packed anew after every gap between the grid columns of consecutive
// lines: a chain runs between neighbouring panels, so screens that stand apart in the group
// layout never share a circuit. Lines are whole grid columns, so any panel gives the column.
std::vector<PanelChain> packPowerCircuitsBetweenGaps(const std::vector<PanelLine> &lines,
                                                     const QHash<QUuid, int64_t> &offsets, const WallsById &byId,
                                                     double limit, double factor, PowerRouteKind kind)
{
    const auto gridColumn = [&offsets](const PanelLine &line) {
        return offsets.value(line.front().wallID, 0) + line.front().col;
    };
    std::vector<PanelChain> circuits;
    size_t begin = 0;
    while (begin < lines.size()) {
        size_t end = begin + 1;
        while (end < lines.size() && std::abs(gridColumn(lines[end]) - gridColumn(lines[end - 1])) == 1)
            ++end;
        if (begin == 0 && end == lines.size())
            return packCircuits(lines, byId, limit, factor, kind);
        const std::vector<PanelLine> run(lines.begin() + ptrdiff_t(begin), lines.begin() + ptrdiff_t(end));
        for (PanelChain &circuit : packCircuits(run, byId, limit, factor, kind))
            circuits.push_back(std::move(circuit));
        begin = end;
    }
    return circuits;
}

// The group's lines cut into each screen's own, screens in the order the route reaches them: a
// grid column through screens stacked in the layout holds panels of each.
std::vector<std::vector<PanelLine>> linesByScreen(const std::vector<PanelLine> &lines)
{
    std::vector<std::vector<PanelLine>> screens;
    QHash<QUuid, size_t> indexOf;
    for (const PanelLine &line : lines) {
        size_t from = 0;
        while (from < line.size()) {
            size_t to = from + 1;
            while (to < line.size() && line[to].wallID == line[from].wallID)
                ++to;
            const auto found = indexOf.constFind(line[from].wallID);
            size_t index = 0;
            if (found == indexOf.constEnd()) {
                index = screens.size();
                indexOf.insert(line[from].wallID, index);
                screens.emplace_back();
            } else {
                index = *found;
            }
            screens[index].emplace_back(line.begin() + ptrdiff_t(from), line.begin() + ptrdiff_t(to));
            from = to;
        }
    }
    return screens;
}

std::vector<PanelChain> packCircuits(const std::vector<PanelLine> &lines, const WallsById &walls, double limit,
                                     double factor, PowerRouteKind kind)
{
    // Written so that a NaN factor also falls back to the floor.
    const double f = factor >= 0.01 ? factor : 0.01;
    PanelWatts watts(walls, kind);

    std::vector<PanelChain> circuits;
    PanelChain open;
    double load = 0.0;
    const auto closeOpen = [&] {
        if (!open.empty())
            circuits.push_back(std::move(open));
        open = PanelChain();
        load = 0.0;
    };

    for (const PanelLine &line : lines) {
        if (line.empty())
            continue;
        double lineLoad = 0.0;
        for (const PanelCoord &panel : line)
            lineLoad += watts.of(panel) * f;

        if (lineLoad == 0.0) {
            // Zero-watt columns (a projector's) ride along on the open circuit and never close one.
            open.insert(open.end(), line.begin(), line.end());
        } else if (lineLoad > limit) {
            closeOpen();
            PanelChain piece;
            double pieceLoad = 0.0;
            for (const PanelCoord &panel : line) {
                const double v = watts.of(panel) * f;
                if (!piece.empty() && pieceLoad + v > limit) {
                    circuits.push_back(std::move(piece));
                    piece = PanelChain{panel};
                    pieceLoad = v;
                } else {
                    piece.push_back(panel);
                    pieceLoad += v;
                }
            }
            if (!piece.empty())
                circuits.push_back(std::move(piece));
        } else {
            load += lineLoad;
            if (!open.empty() && load > limit) {
                circuits.push_back(std::move(open));
                open = PanelChain(line.begin(), line.end());
                load = lineLoad;
            } else {
                open.insert(open.end(), line.begin(), line.end());
            }
        }
    }
    closeOpen();
    return circuits;
}

} // namespace

std::vector<PanelChain> packPowerCircuits(const std::vector<PanelLine> &lines, const WallsById &walls, double limit,
                                          double factor)
{
    return packCircuits(lines, walls, limit, factor, PowerRouteKind::current);
}

std::vector<PowerDistro> autoRoutePower(const std::vector<ScreenWall> &walls, bool ignoreLimit, double factor,
                                        double wattsPerCircuit)
{
    const double limit = ignoreLimit ? std::numeric_limits<double>::max() : wattsPerCircuit;
    return autoRoutePowerSized(walls, [factor, limit](const ScreenWall &) { return CircuitSizing{factor, limit}; });
}

std::vector<PowerDistro> autoRoutePowerSized(const std::vector<ScreenWall> &walls, const CircuitSizingOf &sizingOf)
{
    return routePower(walls, sizingOf, PowerRouteKind::current);
}

std::vector<PowerDistro> earlierPowerRoute(const std::vector<ScreenWall> &walls, const CircuitSizingOf &sizingOf)
{
    // Those versions took a window of one size as open on its other axis, whatever its offset
    // there.
    std::vector<ScreenWall> asTheyRead = walls;
    for (ScreenWall &wall : asTheyRead) {
        if (!wall.manualCanvasWidth)
            wall.manualCanvasOffsetX = 0;
        if (!wall.manualCanvasHeight)
            wall.manualCanvasOffsetY = 0;
    }
    return routePower(asTheyRead, sizingOf, PowerRouteKind::earlier);
}

namespace {

std::vector<PowerDistro> routePower(const std::vector<ScreenWall> &walls, const CircuitSizingOf &sizingOf,
                                    PowerRouteKind kind)
{
    if (walls.empty())
        return {};
    if (!hasPanels(walls.front()))
        return {};
    // A projector takes its power from no LED circuit: only the LED screens are routed.
    std::vector<ScreenWall> led;
    std::copy_if(walls.begin(), walls.end(), std::back_inserter(led), [](const ScreenWall &w) { return !isProjector(w); });
    if (led.empty())
        return {};

    const WallsById byId = wallsById(led);
    // Power always runs from the top right, column by column, whatever the signal direction, down
    // the columns of the group layout: a chain runs between neighbouring panels. Every panel hung
    // takes power, whatever part of the screen its canvas window shows.
    const std::vector<PanelLine> lines =
        orderedLayoutLines(led, WiringRoutingMode::trColMajor,
                           kind == PowerRouteKind::earlier ? RoutedCells::inCanvasWindow : RoutedCells::all);
    // A circuit is a chain of panel links, so it stays on one screen; and a Socapex output's
    // breakout feeds one screen, so each screen starts on an output of its own. A distro may
    // feed several.
    const QHash<QUuid, int64_t> offsets = wallLayoutColumnOffsets(led);
    std::vector<PowerDistro> distros;
    distros.push_back(PowerDistro::create(0));
    size_t circuit = 0;
    size_t output = 0;
    const auto nextOutput = [&] {
        circuit = 0;
        if (output == kOutputsPerDistro - 1) {
            distros.push_back(PowerDistro::create(int64_t(distros.size())));
            output = 0;
        } else {
            ++output;
        }
    };
    for (const std::vector<PanelLine> &screenLines : linesByScreen(lines)) {
        const CircuitSizing sizing = sizingOf(*byId.value(screenLines.front().front().wallID));
        std::vector<PanelChain> chains =
            packPowerCircuitsBetweenGaps(screenLines, offsets, byId, sizing.limit, sizing.factor, kind);
        if (chains.empty())
            continue;
        if (circuit > 0)
            nextOutput();
        for (PanelChain &chain : chains) {
            if (circuit == kCircuitsPerOutput)
                nextOutput();
            distros.back().socapexOutputs[output].circuits[circuit].panelChain = std::move(chain);
            ++circuit;
        }
    }
    return distros;
}

} // namespace

std::array<double, 3> phaseWatts(const std::vector<PowerDistro> &distros, const std::vector<ScreenWall> &walls)
{
    // Each cell at its own full-white watts, as the screen's total counts it; the circuits'
    // limits weigh them at the watt factor as well.
    const WallsById byId = wallsById(walls);
    PanelWatts watts(byId, PowerRouteKind::current);
    std::array<double, 3> totals{0.0, 0.0, 0.0};
    for (const PowerDistro &distro : distros) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits) {
                double &total = totals[caseIndex(circuit.phase)];
                for (const PanelCoord &panel : circuit.panelChain)
                    total += watts.of(panel);
            }
        }
    }
    return totals;
}

} // namespace vm::WiringAutoRouter
