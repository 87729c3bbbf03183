#include "wiring/router/WiringTabRoutes.h"

#include "model/GearEngine.h"
#include "model/EnumCases.h"
#include "model/GroupMembership.h"
#include "model/KeptFigures.h"
#include "model/PowerCircuitAddress.h"
#include "model/PowerCircuitWalk.h"
#include "model/PowerPhase.h"
#include "model/PowerWattFormula.h"
#include "model/ScreenLabels.h"
#include "model/ScreenPowerWeight.h"
#include "model/Text.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/PowerCircuitLimits.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringSidebarFigures.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>
#include <utility>

namespace vm {

namespace {

std::vector<PowerDistro> routePower(const std::vector<ScreenWall> &list, PowerStandard projectStandard)
{
    return WiringAutoRouter::autoRoutePowerSized(list, routeSizing(list.front(), projectStandard));
}

void storeSignal(ProjectStore &store, const QUuid &holder, std::vector<SignalPortAssignment> assignments)
{
    store.updateWall(holder, [&](ScreenWall &w) { w.signalWiring = SignalWiringData{std::move(assignments)}; });
}

const PowerWiringData *storedPowerWiring(const ScreenWall &wall)
{
    return wall.powerWiring ? &*wall.powerWiring : nullptr;
}

// A route that comes out as the stored wiring, made under the same settings, is not written:
// nothing changed, so no undo step and no change to save.
void storePower(ProjectStore &store, const std::vector<ScreenWall> &list, std::vector<PowerDistro> distros)
{
    const QUuid holder = list.front().id;
    const ScreenWall *stored = findWall(store.walls(), holder);
    std::optional<PowerWiringData> wiring = powerWiringRoutedOver(stored ? storedPowerWiring(*stored) : nullptr,
                                                                  std::move(distros), list, store.powerStandard());
    if (wiring)
        store.updateWall(holder, [&](ScreenWall &w) { w.powerWiring = std::move(*wiring); });
}

// What a loop over the project decides on, taken before its first write.
struct ListedScreen
{
    QUuid id;
    std::optional<QUuid> groupID;
    bool hasPanels = false;
    bool projector = false;
};

std::vector<ListedScreen> listScreens(const std::vector<ScreenWall> &walls)
{
    std::vector<ListedScreen> listed;
    listed.reserve(walls.size());
    for (const ScreenWall &w : walls)
        listed.push_back({w.id, w.processorGroupID, hasPanels(w), isProjector(w)});
    return listed;
}

// The list routed for a listed screen, found in the current project; empty when it is gone or
// its group was routed already.
std::vector<ScreenWall> currentList(const ProjectStore &store, const ListedScreen &screen, std::set<QUuid> &handledGroups)
{
    if (screen.groupID && !handledGroups.insert(*screen.groupID).second)
        return {};
    const ScreenWall *wall = findWall(store.walls(), screen.id);
    if (!wall)
        return {};
    return wiringRouteList(wallsGroupedWith(store.walls(), *wall));
}

} // namespace

std::vector<ScreenWall> wiringRouteList(const std::vector<const ScreenWall *> &screens)
{
    const ScreenWall *primary = wiringPrimaryWall(screens);
    if (!primary)
        return {};
    std::vector<ScreenWall> list;
    const auto from = std::find(screens.begin(), screens.end(), primary);
    list.reserve(static_cast<size_t>(screens.end() - from));
    for (auto it = from; it != screens.end(); ++it)
        list.push_back(**it);
    return list;
}

namespace {

double wattFactorUnder(PowerWattFormula formula, const ScreenWall &member)
{
    return formula == PowerWattFormula::atBrightness ? member.brightnessPercent / 100.0 : 1.0;
}

double chainLimitAt(double factor, PowerStandard standard)
{
    // The router floors the factor the same way, so the cap matches the loads it counts.
    const double f = factor >= 0.01 ? factor : 0.01;
    return std::min(circuitWatts(standard), panelLinkWatts(standard) * f);
}

} // namespace

double wattFactor(const ScreenWall &holder)
{
    return wattFactor(holder, holder);
}

double wattFactor(const ScreenWall &holder, const ScreenWall &member)
{
    return wattFactorUnder(holder.powerWattFormula, member);
}

double routeCircuitWatts(const ScreenWall &holder, PowerStandard projectStandard)
{
    return circuitWatts(circuitPowerStandard(&holder, projectStandard));
}

double routeChainLimit(const ScreenWall &holder, PowerStandard projectStandard)
{
    return routeChainLimit(holder, holder, projectStandard);
}

double routeChainLimit(const ScreenWall &holder, const ScreenWall &member, PowerStandard projectStandard)
{
    return chainLimitAt(wattFactor(holder, member), circuitPowerStandard(&holder, projectStandard));
}

WiringAutoRouter::CircuitSizingOf routeSizing(const ScreenWall &holder, PowerStandard projectStandard)
{
    // Only what the sizing reads is taken: the holder may be gone by the time it is asked.
    const PowerWattFormula formula = holder.powerWattFormula;
    const PowerStandard standard = circuitPowerStandard(&holder, projectStandard);
    return [formula, standard](const ScreenWall &member) {
        const double factor = wattFactorUnder(formula, member);
        return WiringAutoRouter::CircuitSizing{factor, chainLimitAt(factor, standard)};
    };
}

WiringRoutingMode tabRoutingDirection(const std::vector<const ScreenWall *> &activeWalls)
{
    const ScreenWall *primary = wiringPrimaryWall(activeWalls);
    return primary ? primary->wiringRoutingMode : WiringRoutingMode::brColMajor;
}

QString signalSettingsSnapshot(const std::vector<const ScreenWall *> &activeWalls)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    QStringList pieces;
    for (const ScreenWall *wall : activeWalls)
        pieces << flag(wall->redundancy) + QLatin1Char('-') + flag(wall->processorRedundancy);
    return pieces.join(QLatin1Char('|'));
}

QString powerSettingsSnapshot(const std::vector<const ScreenWall *> &activeWalls)
{
    const ScreenWall *primary = wiringPrimaryWall(activeWalls);
    if (!primary)
        return QStringLiteral("-");
    QString text = storedText(primary->powerWattFormula) + QLatin1Char('-');
    if (primary->powerWattFormula == PowerWattFormula::atBrightness)
        text += shortestDecimalText(primary->brightnessPercent);
    return text;
}

bool routeActiveSignal(ProjectStore &store, const std::optional<QUuid> &selectedID, WiringRoutingMode direction)
{
    const std::vector<ScreenWall> list = wiringRouteList(wiringActiveWalls(store.walls(), selectedID));
    if (list.empty())
        return false;
    storeSignal(store, list.front().id, WiringAutoRouter::autoRouteSignal(list, direction, false));
    return true;
}

bool rerouteActiveSignalAfterSettingsChange(ProjectStore &store, const std::optional<QUuid> &selectedID,
                                            WiringRoutingMode direction)
{
    const ScreenWall *primary = wiringPrimaryWall(wiringActiveWalls(store.walls(), selectedID));
    if (!primary || (primary->signalWiring && primary->signalWiring->handMade))
        return false;
    return routeActiveSignal(store, selectedID, direction);
}

bool routeActivePower(ProjectStore &store, const std::optional<QUuid> &selectedID)
{
    const std::vector<ScreenWall> list = wiringRouteList(wiringActiveWalls(store.walls(), selectedID));
    if (list.empty())
        return false;
    storePower(store, list, routePower(list, store.powerStandard()));
    return true;
}

bool rerouteActivePowerAfterSettingsChange(ProjectStore &store, const std::optional<QUuid> &selectedID)
{
    const ScreenWall *primary = wiringPrimaryWall(wiringActiveWalls(store.walls(), selectedID));
    if (!primary || (primary->powerWiring && primary->powerWiring->handMade))
        return false;
    return routeActivePower(store, selectedID);
}

void routeAllScreens(ProjectStore &store, WiringRoutingMode direction)
{
    // Every screen routed takes the direction it is routed in, with the rest of its group, so
    // the picker, the file and the store's later re-routes go the way this route went. The
    // store re-routes on that write already; the routes below are written after it.
    std::set<QUuid> routedGroups;
    for (const ScreenWall &wall : store.walls()) {
        if (hasPanels(wall) && wall.processorGroupID)
            routedGroups.insert(*wall.processorGroupID);
    }
    std::set<QUuid> directed;
    for (const ScreenWall &wall : store.walls()) {
        if (wall.processorGroupID ? routedGroups.count(*wall.processorGroupID) > 0 : hasPanels(wall))
            directed.insert(wall.id);
    }
    store.updateWalls(directed, [direction](ScreenWall &w) { w.wiringRoutingMode = direction; });

    struct Routes
    {
        std::vector<SignalPortAssignment> signal;
        std::vector<PowerDistro> power;
        std::vector<PowerRouteSettings> settings;
    };
    std::map<QUuid, Routes> routes;
    std::set<QUuid> handledGroups;
    for (const ListedScreen &screen : listScreens(store.walls())) {
        if (!screen.hasPanels)
            continue;
        const std::vector<ScreenWall> list = currentList(store, screen, handledGroups);
        if (list.empty())
            continue;
        routes[list.front().id] = {WiringAutoRouter::autoRouteSignal(list, direction, false),
                                   routePower(list, store.powerStandard()),
                                   powerRouteSettings(list, store.powerStandard())};
    }
    // One write for every result: the wiring is no part of the layout, so no re-route follows.
    std::set<QUuid> holders;
    for (const auto &[id, routed] : routes)
        holders.insert(id);
    store.updateWalls(holders, [&routes](ScreenWall &w) {
        const auto found = routes.find(w.id);
        if (found == routes.end())
            return;
        w.signalWiring = SignalWiringData{std::move(found->second.signal)};
        if (std::optional<PowerWiringData> power = powerWiringRoutedOver(
                storedPowerWiring(std::as_const(w)), std::move(found->second.power), std::move(found->second.settings)))
            w.powerWiring = std::move(*power);
        routes.erase(found); // a second screen of the same id keeps what it holds
    });
}

namespace {

// Calls `route(list)` for each LED screen and group, once per group, in project order; the list
// holds the screens routed together, from the primary screen on, as pointers into `walls`.
template <class Route>
void forEachPowerList(const std::vector<ScreenWall> &walls, Route route)
{
    // Every group's members gathered in one pass, in list order: gathering them again from the
    // whole list for each group made 100,000 groups take a minute.
    QHash<QUuid, std::vector<const ScreenWall *>> groups;
    for (const ScreenWall &wall : walls) {
        if (wall.processorGroupID)
            groups[*wall.processorGroupID].push_back(&wall);
    }
    for (const ScreenWall &wall : walls) {
        if (!hasPanels(wall) || isProjector(wall))
            continue;
        if (!wall.processorGroupID) {
            const ScreenWall *const alone[] = {&wall};
            route(std::span<const ScreenWall *const>(alone));
            continue;
        }
        // The group is handled at its first LED member with panels; later members find it gone.
        const auto members = groups.find(*wall.processorGroupID);
        if (members == groups.end())
            continue;
        const std::vector<const ScreenWall *> grouped = std::move(members.value());
        groups.erase(members);
        const ScreenWall *primary = wiringPrimaryWall(grouped);
        if (!primary)
            continue;
        const auto from = std::find(grouped.begin(), grouped.end(), primary);
        route(std::span<const ScreenWall *const>(&*from, size_t(grouped.end() - from)));
    }
}

// One tag per project standard: the route of a screen on its project's standard is kept apart
// from that on another.
const char kPlannedRouteTags[allCases<PowerStandard>().size()] = {};

std::shared_ptr<const std::vector<PowerDistro>> plannedRoute(std::span<const ScreenWall *const> list,
                                                             PowerStandard projectStandard)
{
    const std::shared_ptr<const void> kept =
        keptObject(list, &kPlannedRouteTags[caseIndex(projectStandard)], [&]() -> std::shared_ptr<const void> {
            std::vector<ScreenWall> copies;
            copies.reserve(list.size());
            for (const ScreenWall *wall : list)
                copies.push_back(*wall);
            return std::make_shared<const std::vector<PowerDistro>>(routePower(copies, projectStandard));
        });
    return std::static_pointer_cast<const std::vector<PowerDistro>>(kept);
}

// What a stored power wiring holds against the route its screens would get: the panels of
// the route it leaves on no circuit, and the circuits as the figures read them: the stored
// ones without panels the screens lack (or a panel's second place), with each panel on no
// circuit where the route puts it.
struct StoredPowerCheck
{
    bool holdsItsPanels = true;
    std::vector<PanelCoord> onNoCircuit;
    std::vector<PowerDistro> completed;
    // The loads of the circuits the figures read (the stored ones where it holds its panels,
    // else `completed`), and the places in the list of the screens whose panels they carry; no
    // loads where they were not added up.
    std::shared_ptr<const CircuitLoads> circuitLoads;
    std::vector<size_t> loadedScreens;
};

// Like wirings load their circuits alike: the loads last kept on this thread are held once for
// all the wirings that have equal ones (a show of like screens), and only referred to, so they go
// with their last holder.
std::shared_ptr<const CircuitLoads> heldLoads(CircuitLoads &&loads)
{
    constexpr size_t kHeld = 8;
    struct Held
    {
        std::array<std::weak_ptr<const CircuitLoads>, kHeld> loads;
        size_t next = 0;
    };
    thread_local Held held;
    for (const std::weak_ptr<const CircuitLoads> &weak : held.loads) {
        if (std::shared_ptr<const CircuitLoads> found = weak.lock(); found && *found == loads)
            return found;
    }
    // Not made with make_shared: the weak reference would keep the loads' block.
    std::shared_ptr<const CircuitLoads> made(new CircuitLoads(std::move(loads)));
    held.loads[held.next] = made;
    held.next = (held.next + 1) % kHeld;
    return made;
}

// Where each distro's circuits end in circuit order, and whether any of them carries a panel.
std::vector<DistroCircuits> distroCircuits(const std::vector<PowerDistro> &distros)
{
    std::vector<DistroCircuits> spans;
    spans.reserve(distros.size());
    size_t end = 0;
    for (const PowerDistro &distro : distros) {
        bool fed = false;
        for (const SocapexOutput &output : distro.socapexOutputs) {
            end += output.circuits.size();
            for (const True1Circuit &circuit : output.circuits)
                fed = fed || !circuit.panelChain.empty();
        }
        spans.push_back({end, fed});
    }
    return spans;
}

// Each circuit's load as the figures add it up, each panel's watts read from the first screen of
// the list with its id and panels, and the places of those screens; none where a panel names a
// screen the list lacks.
std::shared_ptr<const CircuitLoads> addUpLoads(std::span<const ScreenWall *const> list,
                                               const std::vector<PowerDistro> &distros, std::vector<size_t> &loadedScreens)
{
    CircuitLoads loads;
    std::optional<QUuid> runID;
    const ScreenWall *runWall = nullptr;
    std::optional<CellWatts> runCells;
    CircuitLoadSum sum;
    const bool named = forEachPowerCircuit(distros, [&](const True1Circuit &circuit) {
        for (const PanelCoord &panel : circuit.panelChain) {
            if (panel.wallID != runID) {
                const auto found = std::find_if(list.begin(), list.end(), [&](const ScreenWall *wall) {
                    return wall->id == panel.wallID && hasPanels(*wall);
                });
                if (found == list.end())
                    return false;
                const size_t place = size_t(found - list.begin());
                if (std::find(loadedScreens.begin(), loadedScreens.end(), place) == loadedScreens.end())
                    loadedScreens.push_back(place);
                runID = panel.wallID;
                runWall = *found;
                runCells.emplace(*runWall);
                sum.startScreen(*runWall);
            }
            sum.add(runCells->even() ? runCells->perPanel() : runCells->at(panel));
        }
        loads.circuits.push_back(sum.take(circuit.phase));
        return true;
    });
    if (!named) {
        loadedScreens.clear();
        return nullptr;
    }
    loads.distros = distroCircuits(distros);
    return heldLoads(std::move(loads));
}

const char kStoredPowerCheckTags[allCases<PowerStandard>().size()] = {};

// Whether the stored circuits hold every cell of the screens exactly once (the route powers them
// all), and nothing else: one flag grid per screen, so a large screen's wiring is checked without
// routing it or hashing its panels. Each wired panel must be one the route visits, and wired once;
// as many as the route visits makes them all. On the way, each circuit's load at full white is
// added up, and where the wiring holds its panels the loads are handed to `check`.
bool holdsExactlyItsPanels(std::span<const ScreenWall *const> list, const std::vector<PowerDistro> &stored,
                           StoredPowerCheck &check)
{
    struct Grid
    {
        const ScreenWall *wall = nullptr;
        size_t place = 0; // in the list
        int64_t rows = 0; // display rows: a special-tile row at each end at most
        RoutableRows powered;
        std::vector<char> wired;
        std::optional<CellWatts> watts;
        bool loaded = false;
    };
    std::vector<Grid> grids;
    int64_t powered = 0;
    for (size_t place = 0; place < list.size(); ++place) {
        const ScreenWall *wall = list[place];
        if (hasPanels(*wall) && !isProjector(*wall) && std::none_of(grids.begin(), grids.end(), [&](const Grid &g) {
                return g.wall->id == wall->id;
            })) {
            Grid &grid = grids.emplace_back();
            grid.wall = wall;
            grid.place = place;
            grid.rows = wall->heightRows + 2;
            grid.powered = poweredRows(*wall);
            grid.wired.assign(size_t(wall->widthPanels * grid.rows), 0);
            grid.watts.emplace(*wall);
            powered += grid.powered.panels;
        }
    }
    int64_t wired = 0;
    Grid *grid = nullptr;
    std::vector<CircuitLoad> loads;
    CircuitLoadSum sum;
    const bool onlyItsPanels = forEachPowerCircuit(stored, [&](const True1Circuit &circuit) {
        for (const PanelCoord &panel : circuit.panelChain) {
            if (!grid || grid->wall->id != panel.wallID) {
                const auto found =
                    std::find_if(grids.begin(), grids.end(), [&](const Grid &g) { return g.wall->id == panel.wallID; });
                if (found == grids.end())
                    return false;
                grid = &*found;
                grid->loaded = true;
                sum.startScreen(*grid->wall);
            }
            if (panel.col < 0 || panel.col >= grid->wall->widthPanels)
                return false;
            const DisplayRowRange rows = grid->powered.columns[size_t(panel.col)];
            if (panel.row < rows.first || panel.row >= rows.end || panel.row >= grid->rows)
                return false;
            char &flag = grid->wired[size_t(panel.col * grid->rows + panel.row)];
            if (flag)
                return false;
            flag = 1;
            ++wired;
            sum.add(grid->watts->even() ? grid->watts->perPanel() : grid->watts->at(panel));
        }
        loads.push_back(sum.take(circuit.phase));
        return true;
    });
    if (!onlyItsPanels || powered != wired)
        return false;
    check.circuitLoads = heldLoads({std::move(loads), distroCircuits(stored)});
    for (const Grid &g : grids) {
        if (g.loaded)
            check.loadedScreens.push_back(g.place);
    }
    return true;
}

std::shared_ptr<const StoredPowerCheck> checkStoredPower(std::span<const ScreenWall *const> list,
                                                         PowerStandard projectStandard)
{
    auto check = std::make_shared<StoredPowerCheck>();
    const std::vector<PowerDistro> &stored = list.front()->powerWiring->distros;
    if (holdsExactlyItsPanels(list, stored, *check))
        return check;
    // Held here: screens nobody keeps figures for (copies) get a route no one else holds.
    const std::shared_ptr<const std::vector<PowerDistro>> planned = plannedRoute(list, projectStandard);
    const std::vector<PowerDistro> &route = *planned;
    QHash<PanelCoord, PowerCircuitAddress> placeInRoute;
    for (size_t d = 0; d < route.size(); ++d) {
        for (size_t o = 0; o < route[d].socapexOutputs.size(); ++o) {
            const std::vector<True1Circuit> &circuits = route[d].socapexOutputs[o].circuits;
            for (size_t c = 0; c < circuits.size(); ++c) {
                for (const PanelCoord &panel : circuits[c].panelChain)
                    placeInRoute.insert(panel, {int64_t(d), int64_t(o), int64_t(c)});
            }
        }
    }
    QSet<PanelCoord> wired;
    wired.reserve(placeInRoute.size());
    bool stray = false;
    for (const PowerDistro &distro : stored) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits) {
                for (const PanelCoord &panel : circuit.panelChain) {
                    if (!placeInRoute.contains(panel) || wired.contains(panel))
                        stray = true;
                    else
                        wired.insert(panel);
                }
            }
        }
    }
    if (!stray && wired.size() == placeInRoute.size())
        return check;

    check->holdsItsPanels = false;
    std::vector<PowerDistro> completed = stored;
    QSet<PanelCoord> kept;
    for (PowerDistro &distro : completed) {
        for (SocapexOutput &output : distro.socapexOutputs) {
            for (True1Circuit &circuit : output.circuits) {
                std::erase_if(circuit.panelChain, [&](const PanelCoord &panel) {
                    if (!placeInRoute.contains(panel) || kept.contains(panel))
                        return true;
                    kept.insert(panel);
                    return false;
                });
            }
        }
    }
    for (const PowerDistro &distro : route) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits) {
                for (const PanelCoord &panel : circuit.panelChain) {
                    if (wired.contains(panel))
                        continue;
                    check->onNoCircuit.push_back(panel);
                    const PowerCircuitAddress at = placeInRoute.value(panel);
                    while (completed.size() <= size_t(at.distroIndex))
                        completed.push_back(PowerDistro::create(int64_t(completed.size())));
                    std::vector<SocapexOutput> &outputs = completed[size_t(at.distroIndex)].socapexOutputs;
                    while (outputs.size() <= size_t(at.socapexIndex))
                        outputs.push_back(SocapexOutput::create(int64_t(outputs.size())));
                    std::vector<True1Circuit> &circuits = outputs[size_t(at.socapexIndex)].circuits;
                    while (circuits.size() <= size_t(at.circuitIndex)) {
                        True1Circuit added;
                        added.phase = allCases<PowerPhase>()[circuits.size() % 3];
                        circuits.push_back(added);
                    }
                    circuits[size_t(at.circuitIndex)].panelChain.push_back(panel);
                }
            }
        }
    }
    check->completed = std::move(completed);
    check->circuitLoads = addUpLoads(list, check->completed, check->loadedScreens);
    return check;
}

std::shared_ptr<const StoredPowerCheck> storedPowerCheck(std::span<const ScreenWall *const> list,
                                                         PowerStandard projectStandard)
{
    const std::shared_ptr<const void> kept =
        keptObject(list, &kStoredPowerCheckTags[caseIndex(projectStandard)],
                   [&]() -> std::shared_ptr<const void> { return checkStoredPower(list, projectStandard); });
    return std::static_pointer_cast<const StoredPowerCheck>(kept);
}

const char kPlannedLoadsTags[allCases<PowerStandard>().size()] = {};

// The loads of the route the screens would get, and the places of the screens they load.
struct PlannedLoads
{
    std::shared_ptr<const CircuitLoads> loads;
    std::vector<size_t> loadedScreens;
};

std::shared_ptr<const PlannedLoads> plannedLoads(std::span<const ScreenWall *const> list, PowerStandard projectStandard,
                                                 const std::vector<PowerDistro> &route)
{
    const std::shared_ptr<const void> kept =
        keptObject(list, &kPlannedLoadsTags[caseIndex(projectStandard)], [&]() -> std::shared_ptr<const void> {
            auto planned = std::make_shared<PlannedLoads>();
            planned->loads = addUpLoads(list, route, planned->loadedScreens);
            return planned;
        });
    return std::static_pointer_cast<const PlannedLoads>(kept);
}

} // namespace

namespace {

// The planned routes, and with `stored` the loads of the circuits every list's figures read,
// where they were added up.
std::vector<PlannedPowerRoute> planPowerRoutes(const std::vector<ScreenWall> &walls, PowerStandard projectStandard,
                                               std::vector<StoredCircuitLoads> *stored)
{
    std::vector<PlannedPowerRoute> routes;
    const auto keepLoads = [&](std::span<const ScreenWall *const> list, const std::vector<PowerDistro> *distros,
                               const std::shared_ptr<const CircuitLoads> &loads, const std::vector<size_t> &places) {
        if (!stored || !loads)
            return;
        StoredCircuitLoads &held = stored->emplace_back();
        held.holder = list.front();
        held.distros = distros;
        held.screens.reserve(places.size());
        for (const size_t place : places)
            held.screens.push_back(list[place]);
        held.loads = loads;
    };
    forEachPowerList(walls, [&](std::span<const ScreenWall *const> list) {
        std::shared_ptr<const std::vector<PowerDistro>> distros;
        bool completes = false;
        if (list.front()->powerWiring) {
            const std::shared_ptr<const StoredPowerCheck> check = storedPowerCheck(list, projectStandard);
            if (check->holdsItsPanels) {
                keepLoads(list, &list.front()->powerWiring->distros, check->circuitLoads, check->loadedScreens);
                return;
            }
            distros = std::shared_ptr<const std::vector<PowerDistro>>(check, &check->completed);
            completes = true;
            keepLoads(list, distros.get(), check->circuitLoads, check->loadedScreens);
        } else {
            distros = plannedRoute(list, projectStandard);
            if (stored) {
                const std::shared_ptr<const PlannedLoads> planned = plannedLoads(list, projectStandard, *distros);
                keepLoads(list, distros.get(), planned->loads, planned->loadedScreens);
            }
        }
        PlannedPowerRoute &route = routes.emplace_back();
        route.holder = list.front()->id;
        route.screens.reserve(list.size());
        for (const ScreenWall *wall : list)
            route.screens.push_back(wall->id);
        route.distros = std::move(distros);
        route.completesStored = completes;
    });
    return routes;
}

} // namespace

namespace {

// Whether the distros are the route of this version (or, with `earlier`, of the versions before
// it, earlierPowerRoute) under some circuit limit of each screen's own.
bool isRouteUnderSomeLimit(const std::vector<ScreenWall> &list, const std::vector<PowerDistro> &distros, bool earlier)
{
    if (list.empty())
        return false;
    // Each screen's panels weighed as the router weighs them, at the screen's own factor with
    // its floor; a circuit never spans two screens, so each screen has a fullest circuit of its own.
    const ScreenWall &holder = list.front();
    const auto weighed = [&holder](const ScreenWall &screen) {
        const double f = wattFactor(holder, screen);
        return f >= 0.01 ? f : 0.01;
    };
    QHash<QUuid, double> fullest;
    const ScreenWall *screen = nullptr;
    std::optional<CellWatts> cells;
    double f = 1.0;
    const bool known = forEachPowerCircuit(distros, [&](const True1Circuit &circuit) {
        double load = 0.0;
        const ScreenWall *first = nullptr;
        for (const PanelCoord &panel : circuit.panelChain) {
            if (!screen || screen->id != panel.wallID) {
                const auto found = std::find_if(list.begin(), list.end(),
                                                [&panel](const ScreenWall &w) { return w.id == panel.wallID; });
                if (found == list.end())
                    return false;
                screen = &*found;
                cells.emplace(*screen);
                f = weighed(*screen);
            }
            if (!first)
                first = screen;
            else if (first != screen)
                return false; // the router keeps a circuit on one screen
            load += (earlier ? cells->perPanel() : cells->at(panel)) * f;
        }
        if (first) {
            double &most = fullest[first->id];
            most = std::max(most, load);
        }
        return true;
    });
    if (!known)
        return false;
    // The router closes a circuit only where the next column or panel would pass the limit, so a
    // wiring it made under any limit at least as high as its fullest circuit is the one it makes
    // under that circuit's load: routed again there, it comes out the same. The slack covers the
    // other order the router adds the same watts in.
    const auto sizing = [&](const ScreenWall &member) {
        return WiringAutoRouter::CircuitSizing{wattFactor(holder, member), fullest.value(member.id) * (1.0 + 1e-9)};
    };
    return sameWiringApartFromIds(distros, earlier ? WiringAutoRouter::earlierPowerRoute(list, sizing)
                                                   : WiringAutoRouter::autoRoutePowerSized(list, sizing));
}

} // namespace

bool isPowerRouteUnderSomeLimit(const std::vector<ScreenWall> &list, const std::vector<PowerDistro> &distros)
{
    return isRouteUnderSomeLimit(list, distros, false);
}

bool isEarlierPowerRouteUnderSomeLimit(const std::vector<ScreenWall> &list, const std::vector<PowerDistro> &distros)
{
    return isRouteUnderSomeLimit(list, distros, true);
}

std::vector<PowerRouteSettings> powerRouteSettings(std::span<const ScreenWall *const> list,
                                                   PowerStandard projectStandard)
{
    std::vector<PowerRouteSettings> settings;
    if (list.empty())
        return settings;
    // The holder's breaker sizes every circuit of the route; each screen's panels are weighed at
    // its own brightness, within its own chain limit.
    const ScreenWall &holder = *list.front();
    const double circuit = routeCircuitWatts(holder, projectStandard);
    for (const ScreenWall *wall : list) {
        if (hasPanels(*wall))
            settings.push_back({wall->id, circuit, routeChainLimit(holder, *wall, projectStandard),
                                wattFactor(holder, *wall), wattsPerPanel(*wall)});
    }
    return settings;
}

std::vector<PowerRouteSettings> powerRouteSettings(const std::vector<ScreenWall> &list, PowerStandard projectStandard)
{
    std::vector<const ScreenWall *> screens;
    screens.reserve(list.size());
    for (const ScreenWall &wall : list)
        screens.push_back(&wall);
    return powerRouteSettings(std::span<const ScreenWall *const>(screens), projectStandard);
}

PowerWiringData routedPowerWiring(std::vector<PowerDistro> distros, const std::vector<ScreenWall> &list,
                                  PowerStandard projectStandard)
{
    return PowerWiringData{std::move(distros), powerRouteSettings(list, projectStandard)};
}

std::optional<PowerWiringData> powerWiringRoutedOver(const PowerWiringData *stored, std::vector<PowerDistro> route,
                                                     std::vector<PowerRouteSettings> settings)
{
    if (!stored || !sameWiringApartFromIds(stored->distros, route))
        return PowerWiringData{std::move(route), std::move(settings)};
    if (!stored->handMade && stored->routedUnder == settings)
        return std::nullopt;
    return PowerWiringData{stored->distros, std::move(settings)};
}

std::optional<PowerWiringData> powerWiringRoutedOver(const PowerWiringData *stored, std::vector<PowerDistro> route,
                                                     const std::vector<ScreenWall> &list,
                                                     PowerStandard projectStandard)
{
    return powerWiringRoutedOver(stored, std::move(route), powerRouteSettings(list, projectStandard));
}

std::optional<PowerWiringData> powerWiringReadNow(std::span<const ScreenWall *const> screens,
                                                  PowerStandard projectStandard)
{
    if (screens.empty() || !screens.front()->powerWiring)
        return std::nullopt;
    const PowerWiringData &stored = *screens.front()->powerWiring;
    if (stored.handMade)
        return std::nullopt;
    // A route powers every panel its screens hang: one that leaves some on no circuit (a route of
    // an earlier version that took only a canvas window's panels) is stale whatever it records.
    const bool holdsItsPanels = storedPowerCheck(screens, projectStandard)->holdsItsPanels;
    if (holdsItsPanels && stored.routedUnder && *stored.routedUnder == powerRouteSettings(screens, projectStandard))
        return std::nullopt;
    std::vector<ScreenWall> list;
    list.reserve(screens.size());
    for (const ScreenWall *wall : screens)
        list.push_back(*wall);
    std::vector<PowerDistro> route = routePower(list, projectStandard);
    // The route of now stands as it is, whoever made it.
    if (sameWiringApartFromIds(stored.distros, route))
        return std::nullopt;
    if (stored.routedUnder)
        return routedPowerWiring(std::move(route), list, projectStandard);
    // Of unknown origin: one that holds its panels and fits may be the user's; one that leaves
    // panels off or passes a limit is routed again only where it is a route, of this version or
    // an earlier one, under some other limit.
    const std::vector<const ScreenWall *> pointers(screens.begin(), screens.end());
    if (holdsItsPanels && circuitsOverLimit(*screens.front(), pointers, projectStandard).empty())
        return std::nullopt;
    if (!isPowerRouteUnderSomeLimit(list, stored.distros) && !isEarlierPowerRouteUnderSomeLimit(list, stored.distros))
        return std::nullopt;
    return routedPowerWiring(std::move(route), list, projectStandard);
}

std::map<QUuid, PowerWiringData> powerWiringsReadNow(const std::vector<ScreenWall> &walls, PowerStandard projectStandard,
                                                     const std::set<QUuid> *units)
{
    std::map<QUuid, PowerWiringData> read;
    forEachPowerList(walls, [&](std::span<const ScreenWall *const> screens) {
        const ScreenWall &holder = *screens.front();
        if (!holder.powerWiring || read.count(holder.id))
            return;
        if (units && !units->count(holder.processorGroupID.value_or(holder.id)))
            return;
        if (std::optional<PowerWiringData> now = powerWiringReadNow(screens, projectStandard))
            read.emplace(holder.id, std::move(*now));
    });
    return read;
}

std::vector<PlannedPowerRoute> plannedPowerRoutes(const std::vector<ScreenWall> &walls, PowerStandard projectStandard)
{
    return planPowerRoutes(walls, projectStandard, nullptr);
}

PowerFigureRoutes powerFigureRoutes(const std::vector<ScreenWall> &walls, PowerStandard projectStandard)
{
    PowerFigureRoutes routes;
    routes.planned = planPowerRoutes(walls, projectStandard, &routes.stored);
    return routes;
}

std::vector<PanelCoord> panelsOnNoCircuit(std::span<const ScreenWall *const> list, PowerStandard projectStandard)
{
    if (list.empty() || !list.front()->powerWiring || !hasPanels(*list.front()))
        return {};
    return storedPowerCheck(list, projectStandard)->onNoCircuit;
}

std::shared_ptr<const std::vector<PowerDistro>> powerDistrosForFigures(std::span<const ScreenWall *const> list,
                                                                       PowerStandard projectStandard)
{
    if (list.empty() || !hasPanels(*list.front()))
        return std::make_shared<const std::vector<PowerDistro>>();
    if (!list.front()->powerWiring)
        return plannedRoute(list, projectStandard);
    const std::shared_ptr<const StoredPowerCheck> check = storedPowerCheck(list, projectStandard);
    if (!check->holdsItsPanels)
        return std::shared_ptr<const std::vector<PowerDistro>>(check, &check->completed);
    // The stored circuits themselves, owned by the screen.
    return std::shared_ptr<const std::vector<PowerDistro>>(std::shared_ptr<const void>(),
                                                           &list.front()->powerWiring->distros);
}

std::vector<QString> powerWiringWarnings(const std::vector<ScreenWall> &walls, PowerStandard projectStandard)
{
    std::vector<QString> warnings;
    forEachPowerList(walls, [&](std::span<const ScreenWall *const> list) {
        const ScreenWall &holder = *list.front();
        if (!holder.powerWiring)
            return;
        const QString name = pageEntryTitle(list) + QStringLiteral(": ");
        if (const size_t unwired = panelsOnNoCircuit(list, projectStandard).size(); unwired > 0)
            warnings.push_back(name + panelsOnNoCircuitText(int64_t(unwired)));
        const std::vector<const ScreenWall *> screens(list.begin(), list.end());
        if (const std::vector<OverLimitCircuit> over = circuitsOverLimit(holder, screens, projectStandard); !over.empty())
            warnings.push_back(name + overLimitSummaryText(over, circuitLimitFor(holder, projectStandard)));
    });
    return warnings;
}

std::vector<ScreenWall> withPlannedPowerWiring(std::vector<ScreenWall> screens, const std::vector<ScreenWall> &walls,
                                               PowerStandard projectStandard)
{
    for (const PlannedPowerRoute &route : plannedPowerRoutes(walls, projectStandard)) {
        if (route.completesStored)
            continue;
        // The first screen of the id, as the store fills it in.
        const auto holder = std::find_if(screens.begin(), screens.end(),
                                         [&route](const ScreenWall &w) { return w.id == route.holder; });
        if (holder != screens.end() && !holder->powerWiring)
            holder->powerWiring = PowerWiringData{*route.distros};
    }
    return screens;
}

void routeMissingPowerWiring(ProjectStore &store)
{
    // Filling in power wiring changes no list: they are all taken before the first write.
    for (const PlannedPowerRoute &route : plannedPowerRoutes(store.walls(), store.powerStandard())) {
        if (route.completesStored)
            continue;
        std::vector<const ScreenWall *> screens;
        for (const QUuid &id : route.screens) {
            if (const ScreenWall *wall = findWall(store.walls(), id))
                screens.push_back(wall);
        }
        store.fillMissingPowerWiring(
            route.holder, PowerWiringData{*route.distros, powerRouteSettings(screens, store.powerStandard())});
    }
}

PlannedPowerJumps plannedPowerJumps(const std::vector<ScreenWall> &walls, PowerStandard projectStandard)
{
    return plannedPowerJumps(plannedPowerRoutes(walls, projectStandard));
}

PlannedPowerJumps plannedPowerJumps(const std::vector<PlannedPowerRoute> &routes)
{
    PlannedPowerJumps planned;
    for (const PlannedPowerRoute &route : routes) {
        // A stored wiring counts its own jumps.
        if (route.completesStored)
            continue;
        planned.jumps = addSaturating(planned.jumps, powerWiringJumps(*route.distros));
        for (const QUuid &id : route.screens)
            planned.screens.insert(id);
    }
    return planned;
}

} // namespace vm
