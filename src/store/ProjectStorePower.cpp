// ProjectStore: the project's power at full white and at brightness, its amperes on the
// project's power standard, the load on each phase and the Socapex outputs in use.

#include "store/ProjectStore.h"

#include "model/GroupMembership.h"
#include "model/PowerCircuitWalk.h"
#include "model/ProjectorCircuits.h"
#include "model/ScreenPowerWeight.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace vm {

namespace {

double brightnessFactor(const ScreenWall &wall)
{
    return wall.brightnessPercent / 100.0;
}

double wattsAtBrightness(const ScreenWall &wall)
{
    return totalWatts(wall).value_or(0.0) * brightnessFactor(wall);
}

// Amperes drawn by `watts` on the standard, raised to the next hundredth: three-phase
// standards divide by the line voltage times √3.
double totalAmps(double watts, PowerStandard standard)
{
    if (!(watts > 0.0))
        return 0.0;
    const double divisor = isThreePhase(standard) ? voltage(standard) * std::sqrt(3.0) : voltage(standard);
    return std::ceil(watts / divisor * 100.0) / 100.0;
}

// Amperes of one load on `volts`, raised to the next tenth.
double phaseAmpsOf(double watts, double volts)
{
    if (!(watts > 0.0))
        return 0.0;
    return std::ceil(watts / volts * 10.0) / 10.0;
}

ProjectStore::PhaseValues phaseAmpsOfLoads(const ProjectStore::PhaseValues &loads, PowerStandard standard)
{
    ProjectStore::PhaseValues amps{{PowerPhase::x, 0.0}, {PowerPhase::y, 0.0}, {PowerPhase::z, 0.0}};
    if (isThreePhase(standard)) {
        for (auto &[phase, value] : amps)
            value = phaseAmpsOf(loads.at(phase), phaseVoltage(standard));
    } else {
        double total = 0.0;
        for (const auto &[phase, load] : loads)
            total += load;
        amps[PowerPhase::x] = phaseAmpsOf(total, voltage(standard));
    }
    return amps;
}

// A screen holding power and the circuits it stands on.
struct PowerHolder
{
    const ScreenWall *wall = nullptr;
    const std::vector<PowerDistro> *distros = nullptr;
};

// The active screens that hold power wiring, in list order, each with its stored wiring or,
// without one, the route planned for it: what the wiring tab fills in, so the figures read
// the same before and after. A stored wiring that leaves panels on no circuit stands with them
// added where the route puts them. As the store fills a route in, only the first screen of an
// id takes it.
std::vector<PowerHolder> powerHolders(const std::vector<ScreenWall> &walls, const std::vector<PlannedPowerRoute> &planned)
{
    QHash<QUuid, const PlannedPowerRoute *> plannedByHolder;
    for (const PlannedPowerRoute &route : planned)
        plannedByHolder.insert(route.holder, &route);
    std::vector<PowerHolder> holders;
    // Only ids with a planned route need telling their first screen from the rest.
    QSet<QUuid> seen;
    const QSet<QUuid> ledGroups = groupsWithLedPanels(walls, [](const ScreenWall &w) -> const ScreenWall & { return w; });
    for (const ScreenWall &wall : walls) {
        const auto plannedHere = plannedByHolder.constFind(wall.id);
        const bool first = plannedHere != plannedByHolder.constEnd() && !seen.contains(wall.id);
        if (plannedHere != plannedByHolder.constEnd())
            seen.insert(wall.id);
        const std::vector<PowerDistro> *distros = nullptr;
        if (first && ((*plannedHere)->completesStored || !wall.powerWiring))
            distros = (*plannedHere)->distros.get();
        else if (wall.powerWiring)
            distros = &wall.powerWiring->distros;
        if (distros && hasPanels(wall) && powerWiringFeedsPanels(wall, ledGroups))
            holders.push_back({&wall, distros});
    }
    return holders;
}

// The circuit loads kept for the holders, asked for in list order: a holder's where they were
// added up from the circuits the figures read for it and each of their screens is the one its
// id names in the project; else none, and its panels are walked.
class KeptLoads
{
public:
    KeptLoads(const std::vector<StoredCircuitLoads> &stored, const ProjectStore::WallsByID &wallsByID)
        : m_at(stored.begin()), m_end(stored.end()), m_wallsByID(wallsByID)
    {
    }
    // Holders come in list order, and the loads as a rule too (a group's primary screen may
    // stand before another group's): one found out of order is walked instead.
    const CircuitLoads *of(const PowerHolder &holder)
    {
        while (m_at != m_end && m_at->holder < holder.wall)
            ++m_at;
        if (m_at == m_end || m_at->holder != holder.wall || m_at->distros != holder.distros)
            return nullptr;
        for (const ScreenWall *screen : m_at->screens) {
            if (m_wallsByID.value(screen->id) != screen)
                return nullptr;
        }
        return m_at->loads.get();
    }
    // The screens of the loads last found.
    const std::vector<const ScreenWall *> &screens() const { return m_at->screens; }

private:
    std::vector<StoredCircuitLoads>::const_iterator m_at;
    std::vector<StoredCircuitLoads>::const_iterator m_end;
    const ProjectStore::WallsByID &m_wallsByID;
};

int64_t usedSocapexOutputs(const std::vector<PowerHolder> &holders)
{
    int64_t count = 0;
    for (const PowerHolder &holder : holders) {
        for (const PowerDistro &distro : *holder.distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                bool carriesPanels = false;
                for (const True1Circuit &circuit : output.circuits)
                    carriesPanels = carriesPanels || !circuit.panelChain.empty();
                if (carriesPanels || output.isManuallyAdded)
                    ++count;
            }
        }
    }
    return count;
}

} // namespace

double ProjectStore::totalWattsFullWhite() const
{
    double total = 0.0;
    for (const ScreenWall &wall : m_walls) {
        if (hasPanels(wall))
            total += totalWatts(wall).value_or(0.0);
    }
    return total;
}

double ProjectStore::totalAmpsFullWhite() const
{
    return totalAmps(totalWattsFullWhite(), m_powerStandard);
}

double ProjectStore::totalWattsAtBrightness() const
{
    double total = 0.0;
    for (const ScreenWall &wall : m_walls) {
        if (hasPanels(wall))
            total += wattsAtBrightness(wall);
    }
    return total;
}

double ProjectStore::totalAmpsAtBrightness() const
{
    return totalAmps(totalWattsAtBrightness(), m_powerStandard);
}

int64_t ProjectStore::usedSocapexOutputCount() const
{
    return usedSocapexOutputCount(plannedPowerRoutes(m_walls, m_powerStandard));
}

int64_t ProjectStore::usedSocapexOutputCount(const std::vector<PlannedPowerRoute> &planned) const
{
    return usedSocapexOutputs(powerHolders(m_walls, planned));
}

double ProjectStore::addPanelLoadForCoord(double sum, const PanelCoord &panel, const WallsByID &wallsByID,
                                          const ScreenWall &owner)
{
    const ScreenWall *wall = wallsByID.value(panel.wallID, nullptr);
    return sum + CellWatts(wall ? *wall : owner).at(panel);
}

ProjectStore::PhaseValues ProjectStore::phaseLoads() const
{
    return phaseLoadsWeighed(true);
}

ProjectStore::PhaseValues ProjectStore::phaseLoadsFullWhite() const
{
    return phaseLoadsWeighed(false);
}

ProjectStore::PhaseValues ProjectStore::phaseLoadsWeighed(bool atBrightness) const
{
    const auto screenWatts = [atBrightness](const ScreenWall &wall) {
        return atBrightness ? wattsAtBrightness(wall) : totalWatts(wall).value_or(0.0);
    };
    PhaseValues loads{{PowerPhase::x, 0.0}, {PowerPhase::y, 0.0}, {PowerPhase::z, 0.0}};

    // Two screens sharing an id: the first one answers for it.
    WallsByID wallsByID;
    for (const ScreenWall &wall : m_walls) {
        if (hasPanels(wall) && !wallsByID.contains(wall.id))
            wallsByID.insert(wall.id, &wall);
    }
    const PowerFigureRoutes routes = powerFigureRoutes(m_walls, m_powerStandard);
    const std::vector<PowerHolder> holders = powerHolders(m_walls, routes.planned);

    if (holders.empty()) {
        const double third = (atBrightness ? totalWattsAtBrightness() : totalWattsFullWhite()) / 3.0;
        for (auto &[phase, load] : loads)
            load = third;
        return loads;
    }

    // The wiring's circuits, each panel at the brightness of its own screen. A group's wiring
    // lives in one member and names every member's panels.
    QSet<QUuid> coveredScreens;
    QSet<QUuid> wiredGroups;
    KeptLoads kept(routes.stored, wallsByID);
    for (const PowerHolder &holder : holders) {
        const ScreenWall &wall = *holder.wall;
        coveredScreens.insert(wall.id);
        if (wall.processorGroupID)
            wiredGroups.insert(*wall.processorGroupID);
        if (const CircuitLoads *circuits = kept.of(holder)) {
            for (const ScreenWall *screen : kept.screens())
                coveredScreens.insert(screen->id);
            for (const CircuitLoad &circuit : circuits->circuits)
                loads[circuit.phase] += atBrightness ? circuit.wattsAtBrightness : circuit.watts;
            continue;
        }
        // Chains mostly stay on one screen, and the next chain on the same one: the panel's
        // screen and its cells' figures are looked up once per run of panels on one screen.
        std::optional<QUuid> runID;
        const ScreenWall *runWall = &wall;
        std::optional<CellWatts> runCells;
        CircuitLoadSum sum;
        forEachPowerCircuit(*holder.distros, [&](const True1Circuit &circuit) {
            for (const PanelCoord &panel : circuit.panelChain) {
                if (panel.wallID != runID) {
                    runID = panel.wallID;
                    runWall = wallsByID.value(panel.wallID, &wall);
                    coveredScreens.insert(panel.wallID);
                    runCells.emplace(*runWall);
                    sum.startScreen(*runWall);
                }
                sum.add(runCells->even() ? runCells->perPanel() : runCells->at(panel));
            }
            const CircuitLoad load = sum.take(circuit.phase);
            loads[circuit.phase] += atBrightness ? load.wattsAtBrightness : load.watts;
            return true;
        });
    }

    // Screens no wiring covers still draw power: leaving them out would understate the phases
    // that size distros and circuits. Their load at brightness is spread as without wiring.
    const bool threePhase = isThreePhase(m_powerStandard);
    for (const ScreenWall &wall : m_walls) {
        if (!hasPanels(wall) || coveredScreens.contains(wall.id))
            continue;
        if (wall.processorGroupID && wiredGroups.contains(*wall.processorGroupID))
            continue;
        const double watts = screenWatts(wall);
        if (threePhase) {
            for (auto &[phase, load] : loads)
                load += watts / 3.0;
        } else {
            loads[PowerPhase::x] += watts;
        }
    }
    return loads;
}

ProjectStore::PhaseValues ProjectStore::phaseAmps() const
{
    return phaseAmpsOfLoads(phaseLoads(), m_powerStandard);
}

ProjectStore::PhaseValues ProjectStore::phaseAmpsFullWhite() const
{
    return phaseAmpsOfLoads(phaseLoadsFullWhite(), m_powerStandard);
}

ProjectStore::PowerRouteInputs ProjectStore::powerRouteInputs(const ScreenWall &wall, const ScreenWall &holder) const
{
    return {routeCircuitWatts(holder, m_powerStandard), routeChainLimit(holder, wall, m_powerStandard),
            wattFactor(holder, wall), wattsPerPanel(wall), wall.product};
}

// The one place where the store routes power on its own: after a layout change, after a change of
// what a route reads besides the layout, and for a project being opened.

void ProjectStore::reroutePowerForChangedInputs()
{
    if (m_isRefreshingWiring)
        return; // the write that started it checks again when it is done
    // One short record per screen, compared with the last: no panel is walked unless a route is due.
    // A group member's is what its circuits are routed under in the group's wiring: its own
    // brightness and watts, the formula and standard of the screen holding the wiring.
    QHash<QUuid, PowerRouteInputs> seen;
    seen.reserve(qsizetype(m_walls.size()));
    QHash<QUuid, const ScreenWall *> groupHolders;
    std::set<QUuid> changed;
    for (const ScreenWall &wall : m_walls) {
        if (!hasPanels(wall) || seen.contains(wall.id))
            continue; // a second screen of an id: the first answers for it
        const ScreenWall *holder = &wall;
        if (wall.processorGroupID) {
            const auto first = groupHolders.constFind(*wall.processorGroupID);
            if (first == groupHolders.constEnd())
                groupHolders.insert(*wall.processorGroupID, &wall);
            else
                holder = *first;
        }
        const PowerRouteInputs inputs = powerRouteInputs(wall, *holder);
        seen.insert(wall.id, inputs);
        const auto before = m_powerInputsSeen.constFind(wall.id);
        if (!m_isLoadingProject && before != m_powerInputsSeen.constEnd() && !(*before == inputs)
            && before->product == inputs.product)
            changed.insert(wall.processorGroupID.value_or(wall.id));
    }
    m_powerInputsSeen = std::move(seen);
    // Routed like a change of the standard always was, with or without a router of the store's.
    reroutePowerOfUnits(changed, &WiringAutoRouter::autoRoutePowerSized, PowerRerouteCause::inputs);
}

void ProjectStore::reroutePowerForChangedLayouts(const std::set<QUuid> &units)
{
    if (!m_isLoadingProject && !m_isRefreshingWiring)
        reroutePowerOfUnits(units, m_powerRouter, PowerRerouteCause::layout);
}

void ProjectStore::reroutePowerOfUnits(const std::set<QUuid> &units, const PowerRouter &router,
                                       PowerRerouteCause cause)
{
    const bool dropStale = cause == PowerRerouteCause::layout;
    if (units.empty() || !router)
        return;
    // Each unit's screens in list order, gathered in one pass however many units are due; the
    // first with panels holds the wiring.
    std::map<QUuid, std::vector<const ScreenWall *>> members;
    for (const ScreenWall &wall : m_walls) {
        const QUuid unit = wall.processorGroupID.value_or(wall.id);
        if ((wall.processorGroupID || hasPanels(wall)) && units.count(unit))
            members[unit].push_back(&wall);
    }
    std::map<QUuid, PowerWiringData> routes;
    std::set<QUuid> dropped;
    for (const auto &[unit, screens] : members) {
        const auto first = std::find_if(screens.begin(), screens.end(), [](const ScreenWall *w) { return hasPanels(*w); });
        if (first == screens.end())
            continue;
        const ScreenWall &holder = **first;
        for (auto later = first + 1; dropStale && later != screens.end(); ++later) {
            if (hasPanels(**later) && (*later)->powerWiring && (*later)->id != holder.id)
                dropped.insert((*later)->id);
        }
        // A group's wiring made by hand is the group's: where the screen holding it is no longer
        // the group's first with panels (emptied, or moved down the list), it moves to the one
        // that is, unless that one holds a wiring made by hand itself; it moves back alike.
        if (dropStale && holder.processorGroupID && !routes.count(holder.id)
            && !(holder.powerWiring && holder.powerWiring->handMade)) {
            const auto handHeld = std::find_if(screens.begin(), screens.end(), [&](const ScreenWall *w) {
                return w->id != holder.id && w->powerWiring && w->powerWiring->handMade;
            });
            if (handHeld != screens.end()) {
                routes.emplace(holder.id, *(*handHeld)->powerWiring);
                dropped.insert((*handHeld)->id);
                continue;
            }
        }
        // Without wiring its figures come from the route it would get already.
        if (!holder.powerWiring || routes.count(holder.id))
            continue;
        // The user's own wiring stands every write, flagged where it no longer fits, as it stands
        // on opening: read without the panels its screens no longer hold, naming those they hold
        // anew as on no circuit. Auto-Route, Route All, Clear or a click is how they replace it.
        if (holder.powerWiring->handMade)
            continue;
        // Routed as the Wiring tab routes it, every member from the holder on, each chain also
        // within its panel link's rating.
        const std::vector<ScreenWall> list =
            wiringRouteList(holder.processorGroupID ? screens : std::vector<const ScreenWall *>{&holder});
        std::vector<PowerDistro> distros = router(list, routeSizing(holder, m_powerStandard));
        // A route that gives the user's wiring back as it is leaves it theirs.
        if (holder.powerWiring->handMade && sameWiringApartFromIds(holder.powerWiring->distros, distros))
            continue;
        if (std::optional<PowerWiringData> wiring =
                powerWiringRoutedOver(&*holder.powerWiring, std::move(distros), list, m_powerStandard))
            routes.emplace(holder.id, std::move(*wiring));
    }
    if (routes.empty() && dropped.empty())
        return;

    std::set<QUuid> ids = dropped;
    for (const auto &[id, distros] : routes)
        ids.insert(id);
    m_isRefreshingWiring = true;
    const auto done = qScopeGuard([this] { m_isRefreshingWiring = false; });
    updateWalls(ids, [&](ScreenWall &w) {
        const auto found = routes.find(w.id);
        if (found != routes.end()) {
            w.powerWiring = std::move(found->second);
            routes.erase(found); // a second screen of the same id keeps what it holds
        } else if (dropped.count(w.id)) {
            w.powerWiring.reset();
        }
    });
}

std::vector<QUuid> ProjectStore::rerouteStaleRoutedPower(std::vector<ScreenWall> &walls,
                                                         const std::set<QUuid> *units) const
{
    std::map<QUuid, PowerWiringData> routes = powerWiringsReadNow(walls, m_powerStandard, units);
    std::vector<QUuid> written;
    for (ScreenWall &wall : walls) {
        const auto found = routes.find(wall.id);
        if (found == routes.end())
            continue;
        wall.powerWiring = std::move(found->second);
        routes.erase(found); // a second screen of the same id keeps what it holds
        written.push_back(wall.id);
    }
    return written;
}

} // namespace vm
