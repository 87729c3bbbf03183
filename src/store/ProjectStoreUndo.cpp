// Undo steps that put back only what their own change did to the screens.

#include "store/ProjectStore.h"

#include "store/SignalChainFit.h"
#include "store/WiringHolders.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QHash>
#include <QPointer>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vm {

namespace {

// One field of a screen a step may put back.
struct WallField
{
    bool (*same)(const ScreenWall &, const ScreenWall &);
    void (*copy)(ScreenWall &to, const ScreenWall &from);
    // Whether the field as it is now is still what the step left there: the same, unless the
    // store keeps the field up to date with changes no step records.
    bool (*stillHolds)(const ScreenWall &now, const ScreenWall &left);
};

template <auto Member>
constexpr WallField wallField()
{
    constexpr auto same = [](const ScreenWall &a, const ScreenWall &b) { return a.*Member == b.*Member; };
    return {same, [](ScreenWall &to, const ScreenWall &from) { to.*Member = from.*Member; }, same};
}

// A routed power wiring the store routed again after a change of the standard, a brightness, the
// formula or a panel's watts is still the one the step left, and so is the route the Wiring tab
// filled in where the step left none: undo and redo put the other side back over it, to be read
// under the settings of now.
bool powerWiringStillHolds(const ScreenWall &now, const ScreenWall &left)
{
    if (now.powerWiring == left.powerWiring)
        return true;
    if (!now.powerWiring)
        return false;
    if (!left.powerWiring)
        return now.powerWiring->routedUnder && !now.powerWiring->handMade;
    return now.powerWiring->followsFrom(*left.powerWiring);
}

constexpr WallField powerWiringField()
{
    WallField field = wallField<&ScreenWall::powerWiring>();
    field.stillHolds = powerWiringStillHolds;
    return field;
}

// Whether both are routes the router made.
bool routerMade(const ScreenWall &a, const ScreenWall &b)
{
    return a.signalWiring && b.signalWiring && !a.signalWiring->handMade && !b.signalWiring->handMade;
}

// The signal wiring a step left is still there when the store only fitted it since: a route made
// by hand read for screens that hold more or less of it, kept whole all along. (A route the router
// made and the store routed again after a write that changed its screens' layout is too: see
// apply.) Undo and redo put the other side back over it.
bool signalWiringStillHolds(const ScreenWall &now, const ScreenWall &left)
{
    if (now.signalWiring == left.signalWiring)
        return true;
    if (!now.signalWiring || !left.signalWiring)
        return false;
    const SignalWiringData &is = *now.signalWiring;
    const SignalWiringData &was = *left.signalWiring;
    return is.handMade && was.handMade && is.madeRoute() == was.madeRoute();
}

constexpr WallField signalWiringField()
{
    WallField field = wallField<&ScreenWall::signalWiring>();
    field.stillHolds = signalWiringStillHolds;
    return field;
}

// Where a screen belongs: deleting a screen or a group changes these on the screens it leaves.
constexpr WallField kMembershipFields[] = {
    wallField<&ScreenWall::processorGroupID>(),
    wallField<&ScreenWall::subgroupID>(),
    wallField<&ScreenWall::processorPoolID>(),
};

// What the steps change on a screen within its group: its place on the group canvas, its routing
// direction and its wiring. The store's re-route changes the signal wiring along with any step.
constexpr WallField kPlacedFields[] = {
    wallField<&ScreenWall::groupPanelCol>(),   wallField<&ScreenWall::groupPanelRow>(),
    wallField<&ScreenWall::wiringRoutingMode>(), signalWiringField(),
    powerWiringField(),
};

// Whether the screen stands as recorded apart from what the store keeps up to date on its own
// with changes no step records: what power routes read besides the layout (its brightness, watt
// formula, own standard, a custom panel's watts), and the power wiring it routes again on them or
// the Wiring tab fills in. The wiring a step brings back is read under those afterwards.
bool standsAsRecorded(const ScreenWall &now, const ScreenWall &recorded)
{
    if (now == recorded)
        return true;
    ScreenWall settled = recorded;
    settled.brightnessPercent = now.brightnessPercent;
    settled.powerWattFormula = now.powerWattFormula;
    settled.screenPowerStandard = now.screenPowerStandard;
    if (settled.customSpec && now.customSpec)
        settled.customSpec->wattsPerPanel = now.customSpec->wattsPerPanel;
    if (powerWiringStillHolds(now, recorded))
        settled.powerWiring = now.powerWiring;
    return now == settled;
}

// What the store routes together: the screen's processor group, or the screen alone.
QUuid routeUnit(const ScreenWall &wall)
{
    return wall.processorGroupID.value_or(wall.id);
}

// The screens that are the only one holding the group id of a group among `groups`.
std::vector<QUuid> screensLeftAloneInGroup(const std::vector<ScreenWall> &walls, const std::set<QUuid> &groups)
{
    std::map<QUuid, std::vector<QUuid>> holders;
    for (const ScreenWall &w : walls) {
        if (w.processorGroupID && groups.contains(*w.processorGroupID))
            holders[*w.processorGroupID].push_back(w.id);
    }
    std::vector<QUuid> alone;
    for (const auto &[group, ids] : holders) {
        if (ids.size() == 1)
            alone.push_back(ids.front());
    }
    return alone;
}

// A screen one side of a step holds and the other does not, with its place in that side's list.
struct PlacedWall
{
    size_t index = 0;
    ScreenWall wall;
};

} // namespace

class ProjectStore::WallsStepCommand : public QUndoCommand
{
public:
    // What the change did: the store's screens now against the ones before it.
    WallsStepCommand(ProjectStore &store, const QString &text, const std::vector<ScreenWall> &before)
        : QUndoCommand(text)
        , m_store(&store)
    {
        const std::vector<ScreenWall> &after = store.m_walls;
        QHash<QUuid, size_t> beforeAt, afterAt;
        for (size_t i = 0; i < before.size(); ++i)
            beforeAt.insert(before[i].id, i);
        for (size_t i = 0; i < after.size(); ++i)
            afterAt.insert(after[i].id, i);

        // The groups the change touched: their other screens are kept too, unchanged, so an undo
        // can tell whether a group stands again exactly as it did.
        std::set<QUuid> units;
        for (size_t i = 0; i < before.size(); ++i) {
            const auto found = afterAt.constFind(before[i].id);
            if (found == afterAt.constEnd()) {
                m_onlyBefore.push_back({i, before[i]});
                units.insert(routeUnit(before[i]));
            } else if (!(before[i] == after[*found])) {
                units.insert(routeUnit(before[i]));
                units.insert(routeUnit(after[*found]));
            }
        }
        for (size_t i = 0; i < after.size(); ++i) {
            if (!beforeAt.contains(after[i].id)) {
                m_onlyAfter.push_back({i, after[i]});
                units.insert(routeUnit(after[i]));
            }
        }
        for (const ScreenWall &was : before) {
            const auto found = afterAt.constFind(was.id);
            if (found == afterAt.constEnd())
                continue;
            const ScreenWall &is = after[*found];
            if (units.contains(routeUnit(was)) || units.contains(routeUnit(is)))
                m_kept.emplace(was.id, Kept{was, is});
        }
    }

    // True when undoing it would put nothing back: no screen came or went, and no field it
    // restores differs.
    bool changesNothing() const
    {
        if (!m_onlyBefore.empty() || !m_onlyAfter.empty())
            return false;
        const auto differs = [](const Kept &kept) {
            const auto changed = [&](const WallField &field) { return !field.same(kept.before, kept.after); };
            return std::any_of(std::begin(kMembershipFields), std::end(kMembershipFields), changed) ||
                   std::any_of(std::begin(kPlacedFields), std::end(kPlacedFields), changed);
        };
        return std::none_of(m_kept.begin(), m_kept.end(), [&](const auto &entry) { return differs(entry.second); });
    }

    void undo() override { apply(true); }

    void redo() override
    {
        // The push itself calls redo; the change it stands for has already been made.
        if (m_pushing) {
            m_pushing = false;
            return;
        }
        apply(false);
    }

private:
    struct Kept
    {
        ScreenWall before;
        ScreenWall after;
    };

    // One write of the screens: the side's screens out and the other side's in, the kept screens'
    // fields back where they still hold what the other side left. The store's re-route that follows
    // routes only the groups (and lone screens) this write changed that do not stand exactly as
    // recorded; every other screen keeps the signal wiring it held.
    void apply(bool undoing)
    {
        if (!m_store)
            return;
        ProjectStore &store = *m_store;
        std::vector<ScreenWall> &walls = store.m_walls;
        std::vector<PlacedWall> &leaving = undoing ? m_onlyAfter : m_onlyBefore;
        const std::vector<PlacedWall> &returning = undoing ? m_onlyBefore : m_onlyAfter;

        // The screens of each group on the side this write leaves, as recorded: every screen of
        // a group the step touched is.
        std::map<QUuid, std::set<QUuid>> groupsLeft;
        for (const auto &[id, kept] : m_kept) {
            if (const std::optional<QUuid> &group = (undoing ? kept.after : kept.before).processorGroupID)
                groupsLeft[*group].insert(id);
        }
        for (const PlacedWall &placed : leaving) {
            if (placed.wall.processorGroupID)
                groupsLeft[*placed.wall.processorGroupID].insert(placed.wall.id);
        }

        std::set<QUuid> units;
        // The groups (and lone screens) a route the router made is put back on.
        std::set<QUuid> routesBack;
        // What each screen this write puts in place must equal for its group to stand as recorded.
        QHash<QUuid, const ScreenWall *> recorded;

        // Out, kept as they stand now for the step back; ones gone meanwhile stay gone.
        std::set<QUuid> leavingIDs;
        for (const PlacedWall &placed : leaving)
            leavingIDs.insert(placed.wall.id);
        std::vector<PlacedWall> left;
        for (size_t i = 0; i < walls.size(); ++i) {
            if (leavingIDs.erase(walls[i].id) > 0)
                left.push_back({i, walls[i]});
        }
        for (auto it = left.rbegin(); it != left.rend(); ++it) {
            units.insert(routeUnit(it->wall));
            store.noteWallWritten(it->wall.id);
            walls.erase(walls.begin() + static_cast<std::ptrdiff_t>(it->index));
        }
        bool reordered = !left.empty();
        leaving = std::move(left);

        // In, at their places, in list order; never a second screen with one id.
        std::vector<const PlacedWall *> coming;
        for (const PlacedWall &placed : returning)
            coming.push_back(&placed);
        std::sort(coming.begin(), coming.end(),
                  [](const PlacedWall *a, const PlacedWall *b) { return a->index < b->index; });
        for (const PlacedWall *placed : coming) {
            if (store.findWall(placed->wall.id))
                continue;
            const size_t at = std::min(placed->index, walls.size());
            walls.insert(walls.begin() + static_cast<std::ptrdiff_t>(at), placed->wall);
            units.insert(routeUnit(placed->wall));
            recorded.insert(placed->wall.id, &placed->wall);
            store.noteWallWritten(placed->wall.id);
            reordered = true;
        }
        if (reordered)
            store.noteWallOrderChanged();

        // The groups (and lone screens) whose screens' layouts differ now from the side this
        // write leaves: the store routed their router-made routes again since.
        std::set<QUuid> relaid;
        for (const auto &[id, kept] : m_kept) {
            const ScreenWall *now = store.findWall(id);
            if (now && !(wallLayoutOf(*now) == wallLayoutOf(undoing ? kept.after : kept.before)))
                relaid.insert(routeUnit(*now));
        }

        // The screens of each group now.
        std::map<QUuid, std::set<QUuid>> groupsNow;
        for (const ScreenWall &w : walls) {
            if (w.processorGroupID)
                groupsNow[*w.processorGroupID].insert(w.id);
        }
        // Whether the screen stands in the group it stood in on the side this write leaves: the
        // same group, or one formed again of the very same screens (a Combine of them).
        const auto inGroupOf = [&](const ScreenWall &now, const ScreenWall &from) {
            if (now.processorGroupID == from.processorGroupID)
                return true;
            if (!now.processorGroupID || !from.processorGroupID)
                return false;
            const auto left = groupsLeft.find(*from.processorGroupID);
            return left != groupsLeft.end() && left->second == groupsNow[*now.processorGroupID];
        };

        for (auto &[id, kept] : m_kept) {
            const ScreenWall &from = undoing ? kept.after : kept.before;
            const ScreenWall &to = undoing ? kept.before : kept.after;
            recorded.insert(id, &to);
            const auto wall = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == id; });
            if (wall == walls.end())
                continue;
            const QUuid unitBefore = routeUnit(*wall);
            // A place, a direction or a wiring belongs to the group it was made in.
            const bool inItsGroup = inGroupOf(*wall, from);
            // The router's route the step left, routed again by the store after a write no step
            // records changed the layout of its screens, is still the one the step left.
            const bool refitted = relaid.contains(routeUnit(*wall)) && routerMade(*wall, from);
            const auto stillHolds = [&](const WallField &field) {
                return field.stillHolds(*wall, from) || (field.stillHolds == signalWiringStillHolds && refitted);
            };
            // A route the router made, put back over a screen whose layout may have changed since.
            const bool routerRouteBack = inItsGroup && !(from.signalWiring == to.signalWiring)
                                         && stillHolds(signalWiringField()) && to.signalWiring
                                         && !to.signalWiring->handMade;
            bool changed = false;
            const auto putBack = [&](const WallField &field) {
                if (field.same(from, to) || !stillHolds(field))
                    return;
                field.copy(*wall, to);
                changed = true;
            };
            std::for_each(std::begin(kMembershipFields), std::end(kMembershipFields), putBack);
            if (inItsGroup)
                std::for_each(std::begin(kPlacedFields), std::end(kPlacedFields), putBack);
            if (!changed)
                continue;
            store.noteWallWritten(id);
            units.insert(unitBefore);
            units.insert(routeUnit(*wall));
            if (routerRouteBack)
                routesBack.insert(routeUnit(*wall));
        }

        // A group this write leaves with one screen does not stand: the screen is left alone, as
        // taking the last but one member out of a group leaves it.
        for (const QUuid &id : screensLeftAloneInGroup(walls, units)) {
            ScreenWall &alone = *std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == id; });
            alone.processorGroupID.reset();
            alone.subgroupID.reset();
            store.noteWallWritten(id);
            units.insert(id);
        }

        // A group that stands as recorded is as it was then, its wiring included: each of its
        // screens as recorded, and every screen recorded in it still there and in it.
        std::set<QUuid> reroute;
        for (const ScreenWall &w : walls) {
            const QUuid unit = routeUnit(w);
            if (!units.contains(unit) || reroute.contains(unit))
                continue;
            const ScreenWall *expected = recorded.value(w.id);
            if (!expected || !standsAsRecorded(w, *expected))
                reroute.insert(unit);
        }
        for (auto it = recorded.constBegin(); it != recorded.constEnd(); ++it) {
            const QUuid unit = routeUnit(**it);
            if (!units.contains(unit) || reroute.contains(unit))
                continue;
            const ScreenWall *now = store.findWall(it.key());
            if (!now || routeUnit(*now) != unit)
                reroute.insert(unit);
        }
        // Such a group's power wiring is the one recorded, read under the settings of now below;
        // a route the Wiring tab filled in for a screen that did not hold one then goes.
        QHash<QUuid, SharedOptional<SignalWiringData>> held;
        QHash<QUuid, SharedOptional<PowerWiringData>> heldPower;
        for (const ScreenWall &w : walls) {
            const QUuid unit = routeUnit(w);
            if (reroute.contains(unit))
                continue;
            held.insert(w.id, w.signalWiring);
            const ScreenWall *expected = units.contains(unit) ? recorded.value(w.id) : nullptr;
            heldPower.insert(w.id, expected ? expected->powerWiring : w.powerWiring);
        }

        // A route the router made, put back on screens that stand otherwise than it was made for
        // (a write no step records changed them since), is routed again as that write routed it.
        for (const ScreenWall &w : walls) {
            const QUuid unit = routeUnit(w);
            if (!routesBack.contains(unit) || !reroute.contains(unit) || store.m_routeAgain.contains(unit))
                continue;
            const ScreenWall *expected = recorded.value(w.id);
            if (!expected || !(wallLayoutOf(w) == wallLayoutOf(*expected)))
                store.m_routeAgain.insert(unit);
        }

        store.wallsWritten();

        // The layout key now matches, so this write routes nothing.
        bool restored = false;
        for (ScreenWall &w : walls) {
            const auto wiring = held.constFind(w.id);
            const auto power = heldPower.constFind(w.id);
            const bool signalBack = wiring != held.constEnd() && !(*wiring == w.signalWiring);
            const bool powerBack = power != heldPower.constEnd() && !(*power == w.powerWiring);
            if (!signalBack && !powerBack)
                continue;
            if (signalBack)
                w.signalWiring = *wiring;
            if (powerBack)
                w.powerWiring = *power;
            store.noteWallWritten(w.id);
            restored = true;
        }
        if (restored)
            store.wallsWritten();

        // A wiring this write brought back is read against the groups of now, as on opening: an
        // entry made by hand goes with its panels to the screen that wires them, a chain over
        // panels outside its screen and group is routed again or taken out.
        const auto inUnits = [&](const ScreenWall &w) { return units.contains(routeUnit(w)); };
        std::vector<QUuid> fitted = settleWiringHolders(walls, inUnits);
        for (const QUuid &id : fitSignalChains(walls, store.m_signalRouter, inUnits))
            fitted.push_back(id);
        for (const QUuid &id : fitted)
            store.noteWallWritten(id);
        if (!fitted.empty())
            store.wallsWritten();

        // A power wiring this write brought back is read under the settings of now, as on opening:
        // one the router made under others is routed again; one made by hand stands.
        const std::vector<QUuid> rerouted = store.rerouteStaleRoutedPower(walls, &units);
        if (rerouted.empty())
            return;
        for (const QUuid &id : rerouted)
            store.noteWallWritten(id);
        store.wallsWritten();
    }

    QPointer<ProjectStore> m_store;
    // Screens the change removed and screens it added, each with its place.
    std::vector<PlacedWall> m_onlyBefore;
    std::vector<PlacedWall> m_onlyAfter;
    // The screens it kept that it changed, and the other screens of their groups, by id.
    std::map<QUuid, Kept> m_kept;
    bool m_pushing = true;
};

void ProjectStore::recordWallsStep(QUndoStack &undoStack, const QString &text, const std::function<void()> &change)
{
    const std::vector<ScreenWall> before = m_walls;
    change();
    auto step = std::make_unique<WallsStepCommand>(*this, text, before);
    // A step whose undo would do nothing would only hide the step before it.
    if (step->changesNothing())
        return;
    undoStack.push(step.release());
}

} // namespace vm
