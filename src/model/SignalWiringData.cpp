/*
 * Holds, edits and stores the chains of panels on signal ports. `assignments` is what lookups,
 * edits and counts work on, while `wholeRoute` keeps a longer route when some of its panels are
 * not held at present. fitRoute derives the first from the second, and keepRouteBeyond rebuilds
 * the second after an edit, from the state before it. setChain and the removals leave `wholeRoute`
 * alone, so an edit through them needs keepRouteBeyond afterwards. JSON carries the whole route as
 * plain assignments, so decoded data has to go through fitRoute to be split again.
 */
#include "model/SignalWiringData.h"

#include "model/Json.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>

namespace vm {

std::vector<PanelCoord> SignalWiringData::chain(const XDPortID &port) const
{
    for (const SignalPortAssignment &assignment : assignments) {
        if (assignment.portID == port)
            return assignment.panelChain;
    }
    return {};
}

// The results line up with `ports`, and a port asked for twice gets its chain at both positions.
// The pointers look into `assignments`, so they hold only until that list is changed.
std::vector<const std::vector<PanelCoord> *> SignalWiringData::chainsOn(std::span<const XDPortID> ports) const
{
    std::vector<const std::vector<PanelCoord> *> chains(ports.size(), nullptr);
    QHash<XDPortID, std::vector<size_t>> wanted;
    for (size_t i = 0; i < ports.size(); ++i)
        wanted[ports[i]].push_back(i);
    for (const SignalPortAssignment &assignment : assignments) {
        if (wanted.isEmpty())
            break;
        const auto found = wanted.find(assignment.portID);
        if (found == wanted.end())
            continue;
        // The first assignment of a port is its chain, as chain() reads it.
        for (const size_t i : found.value())
            chains[i] = &assignment.panelChain;
        // With the port gone from the lookup, a later assignment of it cannot overwrite the chain
        // found, and the pass can stop early once nothing is wanted.
        wanted.erase(found);
    }
    return chains;
}

void SignalWiringData::setChain(const XDPortID &port, std::vector<PanelCoord> newChain)
{
    auto first = std::find_if(assignments.begin(), assignments.end(),
                              [&](const SignalPortAssignment &a) { return a.portID == port; });
    if (first == assignments.end()) {
        if (!newChain.empty())
            assignments.push_back(SignalPortAssignment{port, std::move(newChain)});
        return;
    }
    // A second assignment of the same port (only a hand-made file can hold one) would keep
    // its panels on the port after this call; the port gets exactly the chain given.
    const auto firstIndex = first - assignments.begin();
    assignments.erase(std::remove_if(first + 1, assignments.end(),
                                     [&](const SignalPortAssignment &a) { return a.portID == port; }),
                      assignments.end());
    first = assignments.begin() + firstIndex;
    // A replaced chain keeps its place in the list, so the order of ports does not change.
    if (newChain.empty())
        assignments.erase(first);
    else
        first->panelChain = std::move(newChain);
}

void SignalWiringData::removePanel(const PanelCoord &panel)
{
    for (SignalPortAssignment &assignment : assignments)
        std::erase(assignment.panelChain, panel);
    std::erase_if(assignments, [](const SignalPortAssignment &a) { return a.panelChain.empty(); });
}

std::set<XDPortID> SignalWiringData::removePanels(const std::set<PanelCoord> &panels)
{
    std::set<XDPortID> touched;
    if (panels.empty())
        return touched;
    for (SignalPortAssignment &assignment : assignments) {
        if (std::erase_if(assignment.panelChain, [&](const PanelCoord &p) { return panels.contains(p); }) != 0)
            touched.insert(assignment.portID);
    }
    // This also drops assignments that were empty before the call, whose ports are not in
    // `touched`.
    std::erase_if(assignments, [](const SignalPortAssignment &a) { return a.panelChain.empty(); });
    return touched;
}

void SignalWiringData::fitRoute(const std::set<PanelCoord> &gone)
{
    // Starting from the whole route, not the current chains, is what brings back panels that an
    // earlier fit had taken out.
    std::vector<SignalPortAssignment> route = wholeRoute ? std::move(*wholeRoute) : std::move(assignments);
    wholeRoute.reset();
    assignments = route;
    // The size check catches assignments dropped because they were already empty, which
    // removePanels does not report. With ports P1 [a, b] and P2 [c] and b gone, P1 is left with
    // [a] and the whole route keeps [a, b]; a later call with nothing gone gives b back and leaves
    // `wholeRoute` absent.
    if (removePanels(gone).empty() && assignments.size() == route.size())
        return;
    wholeRoute = std::move(route);
}

void SignalWiringData::keepRouteBeyond(const SignalWiringData &before)
{
    // `before` has to be a separate object: passing this one would clear the route that is about
    // to be merged.
    wholeRoute.reset();
    if (!before.wholeRoute)
        return;
    std::set<PanelCoord> driven;
    for (const SignalPortAssignment &a : before.assignments)
        driven.insert(a.panelChain.begin(), a.panelChain.end());
    std::set<PanelCoord> placed;
    for (const SignalPortAssignment &a : assignments)
        placed.insert(a.panelChain.begin(), a.panelChain.end());
    // A panel in the old chains but not the new ones was taken out by the edit and must not
    // return; one in the new chains already has its place and would be doubled.
    const auto beyond = [&](const PanelCoord &p) { return !driven.contains(p) && !placed.contains(p); };

    std::vector<SignalPortAssignment> route = assignments;
    bool kept = false;
    // A port left with only such panels goes after the port before it in the route.
    std::optional<size_t> previous;
    for (const SignalPortAssignment &was : *before.wholeRoute) {
        const bool holdsBeyond = std::any_of(was.panelChain.begin(), was.panelChain.end(), beyond);
        auto at = std::find_if(route.begin(), route.end(), [&](const SignalPortAssignment &a) { return a.portID == was.portID; });
        // A port that the edit emptied comes back only if it still holds panels beyond the chains.
        // With no earlier port to follow, it goes to the front.
        if (at == route.end()) {
            if (!holdsBeyond)
                continue;
            at = route.insert(route.begin() + std::ptrdiff_t(previous ? *previous + 1 : 0),
                              SignalPortAssignment{was.portID, {}});
        }
        // Kept as an index because a later insert can move the vector's storage and invalidate
        // iterators.
        previous = size_t(at - route.begin());
        if (!holdsBeyond)
            continue;
        kept = true;
        const std::vector<PanelCoord> &now = at->panelChain;
        const std::set<PanelCoord> onPort(now.begin(), now.end());
        // Each panel beyond the chains goes after the last panel before it in the route that is
        // still on this port.
        std::vector<PanelCoord> lead;
        std::map<PanelCoord, std::vector<PanelCoord>> after;
        const PanelCoord *anchor = nullptr;
        // With a route of [a, x, b, y], where x and y lie beyond the chains, and an edited chain
        // of [b, a], x is filed after a and y after b, giving [b, y, a, x]. Had the edit left only
        // [b], x would have no anchor and go first: [x, b, y].
        for (const PanelCoord &p : was.panelChain) {
            if (beyond(p))
                (anchor ? after[*anchor] : lead).push_back(p);
            else if (onPort.contains(p))
                anchor = &p;
        }
        std::vector<PanelCoord> chain = std::move(lead);
        chain.reserve(chain.size() + now.size());
        for (const PanelCoord &p : now) {
            chain.push_back(p);
            if (const auto found = after.find(p); found != after.end())
                chain.insert(chain.end(), found->second.begin(), found->second.end());
        }
        at->panelChain = std::move(chain);
    }
    // When no port held such panels, `wholeRoute` stays absent and the edited chains are the
    // route.
    if (kept)
        wholeRoute = std::move(route);
}

int64_t SignalWiringData::usedPortCount(const QUuid &wallID, bool isBromptonSX40, bool redundancy) const
{
    std::set<XDPortID> ports;
    for (const SignalPortAssignment &assignment : assignments) {
        const bool holdsScreen = std::any_of(assignment.panelChain.begin(), assignment.panelChain.end(),
                                             [&](const PanelCoord &p) { return p.wallID == wallID; });
        if (!holdsScreen)
            continue;
        if (redundancy) {
            const XDPortID &port = assignment.portID;
            // Used ports 1, 2 and 3 count as two, since 2 is even. On an SX40 the section alone
            // decides and the port number plays no part.
            const bool primary = isBromptonSX40
                                     ? (port.xdSection == XDSection::a || port.xdSection == XDSection::c)
                                     : (port.portNumber % 2 != 0);
            if (!primary)
                continue;
        }
        ports.insert(assignment.portID);
    }
    return static_cast<int64_t>(ports.size());
}

namespace {

std::optional<SignalWiringData> decodeSignalWiringData(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader reader(object, QStringLiteral("SignalWiringData"), ranges);
    SignalWiringData wiring;
    reader.required("assignments", wiring.assignments,
                    json::listOf<SignalPortAssignment>(json::recordOf<SignalPortAssignment>(ranges)));
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    // Read past the reader, so a value of the wrong type gives false and does not fail the wiring.
    wiring.handMade = object.value(QStringLiteral("handMade")).toBool(false);
    return wiring;
}

} // namespace

template <>
std::optional<SignalWiringData> fromJson<SignalWiringData>(const QJsonObject &object, QString *error)
{
    return decodeSignalWiringData(object, error, json::Ranges::taken);
}

template <>
std::optional<SignalWiringData> fromJsonChecked<SignalWiringData>(const QJsonObject &object, QString *error)
{
    return decodeSignalWiringData(object, error, json::Ranges::checked);
}

QJsonObject toJson(const SignalWiringData &wiring)
{
    QJsonArray assignments;
    // Writing the fitted chains instead would lose the panels that the screens do not hold at the
    // moment.
    for (const SignalPortAssignment &assignment : wiring.madeRoute())
        assignments.append(toJson(assignment));
    QJsonObject object{{QStringLiteral("assignments"), assignments}};
    // Written only when set, which matches the reader taking a missing key as false.
    if (wiring.handMade)
        object.insert(QStringLiteral("handMade"), true);
    return object;
}

} // namespace vm
