#include "store/SignalChainFit.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/plan/UnitPlanner.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

namespace vm {

namespace {

// The screens routed with the screen at `index`: its group's with panels (projectors too), or
// itself; and whether any of them is routed to units.
std::vector<size_t> routedWith(const std::vector<ScreenWall> &walls, size_t index, bool *routable)
{
    const ScreenWall &wall = walls[index];
    std::vector<size_t> members;
    *routable = false;
    for (size_t j = 0; j < walls.size(); ++j) {
        const bool inUnit = wall.processorGroupID ? walls[j].processorGroupID == wall.processorGroupID : j == index;
        if (!inUnit || !hasPanels(walls[j]))
            continue;
        members.push_back(j);
        *routable = *routable || !isProjector(walls[j]);
    }
    return members;
}

// Routes the screens again and stores the route on the first, as the edit cycle does.
void routeAgain(std::vector<ScreenWall> &walls, const std::vector<size_t> &members, const SignalChainRouter &router)
{
    // Lent to the router and put back, rather than copied with all their wiring.
    std::vector<ScreenWall> lent;
    lent.reserve(members.size());
    for (const size_t j : members)
        lent.push_back(std::move(walls[j]));
    std::vector<SignalPortAssignment> assignments;
    {
        const auto putBack = qScopeGuard([&] {
            for (size_t k = 0; k < members.size(); ++k)
                walls[members[k]] = std::move(lent[k]);
        });
        assignments = router(lent, groupLead(lent).wiringRoutingMode, false);
    }
    walls[members.front()].signalWiring = SignalWiringData{std::move(assignments)};
}

// Whether the router's route stored on the first of `members` no longer stands on the units it
// asks for: fewer than the canvas they stand on asks for (one of them takes more of the canvas
// than its raster), or more than the plan takes (routed before the plan took fewer; its units
// and boxes would stand idle on every page). A route made by hand stands on the units the user
// put it on, flagged where it leaves one idle or unfit, as it stood when it was made.
bool routeOnOtherUnits(const std::vector<ScreenWall> &walls, const std::vector<size_t> &members)
{
    const ScreenWall &holder = walls[members.front()];
    if (!holder.signalWiring || holder.signalWiring->assignments.empty() || holder.signalWiring->handMade)
        return false;
    std::vector<const ScreenWall *> refs;
    refs.reserve(members.size());
    for (const size_t j : members)
        refs.push_back(&walls[j]);
    const GroupMembers group(refs);
    // The group's settings are its lead's, a projector standing first or not.
    const ScreenWall &first = groupLead(group);
    if (!usesProcessorUnits(first))
        return false;
    const std::optional<int64_t> wired = wiredProcessorCount(group);
    if (!wired)
        return false;
    const int64_t copies = first.processorRedundancy ? 2 : 1;
    return *wired < multiplySaturating(canvasMainUnits(group), copies)
           || *wired > multiplySaturating(routingUnitCount(group), copies);
}

} // namespace

std::vector<QUuid> fitSignalChains(std::vector<ScreenWall> &walls, const SignalChainRouter &router,
                                   const std::function<bool(const ScreenWall &)> &which)
{
    const std::vector<UnfitSignalPanels> unfit = unfitSignalPanels(walls, which);
    std::vector<QUuid> written;
    std::set<size_t> fitted;
    for (const UnfitSignalPanels &found : unfit) {
        fitted.insert(found.index);
        bool routable = false;
        const std::vector<size_t> members = routedWith(walls, found.index, &routable);
        // The edit cycle stores a route on the first of them.
        const bool holdsRoute = routable && !members.empty() && members.front() == found.index;
        // A route made by hand is the user's: it is kept whole, its chains read without what the
        // screens no longer hold, and the panels it leaves on no port are flagged, until the user
        // routes again.
        const bool byHand = std::as_const(walls[found.index]).signalWiring->handMade;
        // The router's route over panels the screens no longer hold, through cells their grids
        // lack, or over panels they no longer show (a window that now hides them), was made for
        // other screens: cut back, its ports would carry what no route makes.
        if (holdsRoute && router && !byHand) {
            routeAgain(walls, members, router);
            written.push_back(walls[found.index].id);
            continue;
        }
        std::set<PanelCoord> gone = found.lacking;
        gone.insert(found.foreign.begin(), found.foreign.end());
        ScreenWall &held = walls[found.index];
        const SharedOptional<SignalWiringData> wasRead = held.signalWiring;
        if (byHand)
            held.signalWiring->fitRoute(gone);
        else
            held.signalWiring->removePanels(gone);
        // A wiring that held nothing of its own screens was never this screen's; a route made by
        // hand keeps what the user made.
        if (!holdsRoute && std::as_const(held).signalWiring->madeRoute().empty())
            held.signalWiring.reset();
        // A route made by hand already read without what the screens no longer hold stands.
        if (!(held.signalWiring == wasRead))
            written.push_back(held.id);
    }
    // A route made by hand whose screens hold all of it again reads whole.
    for (size_t i = 0; i < walls.size(); ++i) {
        const SharedOptional<SignalWiringData> &wiring = std::as_const(walls[i]).signalWiring;
        if (!wiring || !wiring->wholeRoute || fitted.contains(i) || (which && !which(walls[i])))
            continue;
        walls[i].signalWiring->fitRoute({});
        written.push_back(walls[i].id);
    }
    // The router's route on fewer units than its canvas asks for (made before the canvas asked
    // for more), or on more than the plan takes, is routed again: the figures then read as the
    // crew will cable them. The screens are parted
    // into what is routed together in one pass: a show may hold thousands.
    if (!router)
        return written;
    std::vector<std::vector<size_t>> units;
    QHash<QUuid, size_t> unitOfGroup;
    for (size_t j = 0; j < walls.size(); ++j) {
        if (!hasPanels(walls[j]))
            continue;
        const std::optional<QUuid> &group = walls[j].processorGroupID;
        if (!group) {
            units.push_back({j});
            continue;
        }
        auto slot = unitOfGroup.constFind(*group);
        if (slot == unitOfGroup.constEnd()) {
            slot = unitOfGroup.insert(*group, units.size());
            units.emplace_back();
        }
        units[*slot].push_back(j);
    }
    for (const std::vector<size_t> &members : units) {
        const ScreenWall &first = walls[members.front()];
        const bool routable = std::any_of(members.begin(), members.end(),
                                          [&](size_t j) { return !isProjector(walls[j]); });
        if (!routable || !first.signalWiring || (which && !which(first)) || !routeOnOtherUnits(walls, members))
            continue;
        routeAgain(walls, members, router);
        if (std::find(written.begin(), written.end(), first.id) == written.end())
            written.push_back(first.id);
    }
    return written;
}

} // namespace vm
