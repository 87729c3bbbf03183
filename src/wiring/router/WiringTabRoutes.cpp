#include "wiring/router/WiringTabRoutes.h"

#include "model/GearEngine.h"
#include "model/EnumCases.h"
#include "model/GroupMembership.h"
#include "model/KeptFigures.h"
#include "model/PowerWattFormula.h"
#include "model/Text.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <set>
#include <span>

namespace vm {

namespace {

std::vector<PowerDistro> routePower(const std::vector<ScreenWall> &list, PowerStandard projectStandard)
{
    const ScreenWall &holder = list.front();
    return WiringAutoRouter::autoRoutePower(list, false, wattFactor(holder), routeChainLimit(holder, projectStandard));
}

void storeSignal(ProjectStore &store, const QUuid &holder, std::vector<SignalPortAssignment> assignments)
{
    store.updateWall(holder, [&](ScreenWall &w) { w.signalWiring = SignalWiringData{std::move(assignments)}; });
}

// A route that comes out as the stored one is not written: nothing changed, so no undo step and
// no change to save.
bool routeIsStored(const ScreenWall &holder, const std::vector<PowerDistro> &distros)
{
    return holder.powerWiring && sameWiringApartFromIds(holder.powerWiring->distros, distros);
}

void storePower(ProjectStore &store, const QUuid &holder, std::vector<PowerDistro> distros)
{
    if (const ScreenWall *stored = findWall(store.walls(), holder); stored && routeIsStored(*stored, distros))
        return;
    store.updateWall(holder, [&](ScreenWall &w) { w.powerWiring = PowerWiringData{std::move(distros)}; });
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

double wattFactor(const ScreenWall &holder)
{
    return holder.powerWattFormula == PowerWattFormula::atBrightness ? holder.brightnessPercent / 100.0 : 1.0;
}

double routeCircuitWatts(const ScreenWall &holder, PowerStandard projectStandard)
{
    return circuitWatts(circuitPowerStandard(&holder, projectStandard));
}

double routeChainLimit(const ScreenWall &holder, PowerStandard projectStandard)
{
    // The router floors the factor the same way, so the cap matches the loads it counts.
    const double f = wattFactor(holder) >= 0.01 ? wattFactor(holder) : 0.01;
    const double link = panelLinkWatts(circuitPowerStandard(&holder, projectStandard)) * f;
    return std::min(routeCircuitWatts(holder, projectStandard), link);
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

bool routeActivePower(ProjectStore &store, const std::optional<QUuid> &selectedID)
{
    const std::vector<ScreenWall> list = wiringRouteList(wiringActiveWalls(store.walls(), selectedID));
    if (list.empty())
        return false;
    storePower(store, list.front().id, routePower(list, store.powerStandard()));
    return true;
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
                                   routePower(list, store.powerStandard())};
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
        if (!routeIsStored(w, found->second.power))
            w.powerWiring = PowerWiringData{std::move(found->second.power)};
        routes.erase(found); // a second screen of the same id keeps what it holds
    });
}

namespace {

// Calls `route(list)` for each LED screen and group whose primary screen holds no power wiring,
// once per group, in project order; the list holds the screens routed together, from the
// primary screen on, as pointers into `walls`.
template <class Route>
void forEachListMissingPower(const std::vector<ScreenWall> &walls, Route route)
{
    // Each group's primary screen first, in one pass: most groups hold their wiring already and
    // are passed over without gathering their members.
    struct GroupPrimary
    {
        const ScreenWall *first = nullptr;
        const ScreenWall *withPanels = nullptr;
        const ScreenWall *primary() const { return withPanels ? withPanels : first; }
    };
    QHash<QUuid, GroupPrimary> primaries;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID)
            continue;
        GroupPrimary &group = primaries[*wall.processorGroupID];
        if (!group.first)
            group.first = &wall;
        if (!group.withPanels && hasPanels(wall))
            group.withPanels = &wall;
    }
    // The members of the groups still to plan, gathered in one more pass, in list order:
    // gathering them again from the whole list for each group made 100,000 groups take a minute.
    QHash<QUuid, std::vector<const ScreenWall *>> groups;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID)
            continue;
        if (!primaries.value(*wall.processorGroupID).primary()->powerWiring)
            groups[*wall.processorGroupID].push_back(&wall);
    }
    for (const ScreenWall &wall : walls) {
        if (!hasPanels(wall) || isProjector(wall))
            continue;
        if (!wall.processorGroupID) {
            if (!wall.powerWiring) {
                const ScreenWall *const alone[] = {&wall};
                route(std::span<const ScreenWall *const>(alone));
            }
            continue;
        }
        // The group is handled at its first member with panels; later members find it gone.
        const auto members = groups.find(*wall.processorGroupID);
        if (members == groups.end())
            continue;
        const std::vector<const ScreenWall *> grouped = std::move(members.value());
        groups.erase(members);
        const ScreenWall *primary = wiringPrimaryWall(grouped);
        if (!primary || primary->powerWiring)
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

} // namespace

std::vector<PlannedPowerRoute> plannedPowerRoutes(const std::vector<ScreenWall> &walls, PowerStandard projectStandard)
{
    std::vector<PlannedPowerRoute> routes;
    forEachListMissingPower(walls, [&](std::span<const ScreenWall *const> list) {
        PlannedPowerRoute &route = routes.emplace_back();
        route.holder = list.front()->id;
        route.screens.reserve(list.size());
        for (const ScreenWall *wall : list)
            route.screens.push_back(wall->id);
        route.distros = plannedRoute(list, projectStandard);
    });
    return routes;
}

std::vector<ScreenWall> withPlannedPowerWiring(std::vector<ScreenWall> screens, const std::vector<ScreenWall> &walls,
                                               PowerStandard projectStandard)
{
    for (const PlannedPowerRoute &route : plannedPowerRoutes(walls, projectStandard)) {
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
    for (const PlannedPowerRoute &route : plannedPowerRoutes(store.walls(), store.powerStandard()))
        store.fillMissingPowerWiring(route.holder, PowerWiringData{*route.distros});
}

PlannedPowerJumps plannedPowerJumps(const std::vector<ScreenWall> &walls, PowerStandard projectStandard)
{
    return plannedPowerJumps(plannedPowerRoutes(walls, projectStandard));
}

PlannedPowerJumps plannedPowerJumps(const std::vector<PlannedPowerRoute> &routes)
{
    PlannedPowerJumps planned;
    for (const PlannedPowerRoute &route : routes) {
        planned.jumps = addSaturating(planned.jumps, powerWiringJumps(*route.distros));
        for (const QUuid &id : route.screens)
            planned.screens.insert(id);
    }
    return planned;
}

} // namespace vm
