#include "store/WiringHolders.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace vm {

namespace {

QUuid unitOf(const ScreenWall &wall)
{
    return wall.processorGroupID.value_or(wall.id);
}

// Where each screen's panels are wired: the first screen with panels of its group, or itself.
class Holders
{
public:
    explicit Holders(const std::vector<ScreenWall> &walls)
    {
        for (size_t i = 0; i < walls.size(); ++i) {
            const ScreenWall &wall = walls[i];
            const QUuid unit = unitOf(wall);
            // Two screens of one id (a damaged file) tell no panel's screen apart: their entries
            // stay where they are.
            if (m_unitOfScreen.contains(wall.id))
                m_shared.insert(wall.id);
            else
                m_unitOfScreen.insert(wall.id, unit);
            if (hasPanels(wall) && !m_holderOfUnit.contains(unit))
                m_holderOfUnit.insert(unit, i);
            if (!m_firstOfUnit.contains(unit))
                m_firstOfUnit.insert(unit, i);
        }
        // A group or screen without panels keeps its entries on its first screen, until it has
        // panels again.
        for (auto first = m_firstOfUnit.constBegin(); first != m_firstOfUnit.constEnd(); ++first) {
            if (!m_holderOfUnit.contains(first.key()))
                m_holderOfUnit.insert(first.key(), first.value());
        }
    }

    // The place of the screen wiring the panels of the screen with that id; none when no screen
    // has that id alone.
    std::optional<size_t> of(const QUuid &wallID) const
    {
        const auto unit = m_unitOfScreen.constFind(wallID);
        if (unit == m_unitOfScreen.constEnd() || m_shared.contains(wallID))
            return std::nullopt;
        const auto holder = m_holderOfUnit.constFind(*unit);
        if (holder == m_holderOfUnit.constEnd())
            return std::nullopt;
        return *holder;
    }

    bool isShared(const QUuid &wallID) const { return m_shared.contains(wallID); }

    std::optional<size_t> ofUnit(const QUuid &unit) const
    {
        const auto holder = m_holderOfUnit.constFind(unit);
        return holder == m_holderOfUnit.constEnd() ? std::nullopt : std::optional<size_t>(*holder);
    }

private:
    QHash<QUuid, QUuid> m_unitOfScreen;
    QSet<QUuid> m_shared;
    QHash<QUuid, size_t> m_holderOfUnit;
    QHash<QUuid, size_t> m_firstOfUnit;
};

// ---- Signal -------------------------------------------------------------------------------------

using Assignments = std::vector<SignalPortAssignment>;

// The chains of `list` parted by the screen each panel goes to (`home` where none wires it),
// each part keeping the order of the ports and of the panels on them.
std::map<size_t, Assignments> partChains(const Assignments &list, const Holders &holders, size_t home)
{
    std::map<size_t, Assignments> parts;
    std::map<size_t, std::map<XDPortID, size_t>> placeOfPort;
    std::optional<QUuid> runID;
    size_t runTo = home;
    for (const SignalPortAssignment &assignment : list) {
        for (const PanelCoord &panel : assignment.panelChain) {
            if (panel.wallID != runID) {
                runID = panel.wallID;
                runTo = holders.of(panel.wallID).value_or(home);
            }
            Assignments &part = parts[runTo];
            auto [at, added] = placeOfPort[runTo].emplace(assignment.portID, part.size());
            if (added)
                part.push_back({assignment.portID, {}});
            part[at->second].panelChain.push_back(panel);
        }
    }
    return parts;
}

// `incoming`'s chains added to `base`'s: each panel appended to its port's chain, a port that had
// none added at the end. A panel `base` already holds stays where it is there: the route of the
// screen wiring it is the one that stands, a copy of it elsewhere adds nothing.
Assignments mergeChains(Assignments base, const Assignments &incoming)
{
    std::set<PanelCoord> held;
    for (const SignalPortAssignment &assignment : base)
        held.insert(assignment.panelChain.begin(), assignment.panelChain.end());
    for (const SignalPortAssignment &assignment : incoming) {
        std::vector<PanelCoord> added;
        // A panel may stand on a port and on its backup: only `base`'s own tell a copy.
        for (const PanelCoord &panel : assignment.panelChain) {
            if (!held.contains(panel))
                added.push_back(panel);
        }
        if (added.empty())
            continue;
        const auto at = std::find_if(base.begin(), base.end(),
                                     [&](const SignalPortAssignment &a) { return a.portID == assignment.portID; });
        if (at == base.end())
            base.push_back({assignment.portID, std::move(added)});
        else
            at->panelChain.insert(at->panelChain.end(), added.begin(), added.end());
    }
    return base;
}

SignalWiringData handSignal(Assignments fitted, Assignments made)
{
    SignalWiringData wiring;
    wiring.handMade = true;
    if (!(made == fitted))
        wiring.wholeRoute = std::move(made);
    wiring.assignments = std::move(fitted);
    return wiring;
}

// What a route made by hand hands to each screen: its chains as the pages read them and as the
// user made them.
struct SignalPart
{
    Assignments fitted;
    Assignments made;
};

// ---- Power --------------------------------------------------------------------------------------

using Distros = std::vector<PowerDistro>;

bool carriesAnything(const Distros &distros)
{
    for (const PowerDistro &distro : distros) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            if (output.isManuallyAdded)
                return true;
            for (const True1Circuit &circuit : output.circuits) {
                if (!circuit.panelChain.empty())
                    return true;
            }
        }
    }
    return false;
}

// The circuits of `distros` parted by the screen each panel goes to (`home` where none wires it):
// every part keeps the distros, cables and circuits where they stand, so each circuit keeps its
// name. A cable added by hand is counted once: it stays marked in the part that takes most
// panels, `home`'s where that is even.
std::map<size_t, Distros> partCircuits(const Distros &distros, const Holders &holders, size_t home)
{
    std::map<size_t, size_t> panelsOf;
    std::optional<QUuid> runID;
    size_t runTo = home;
    const auto to = [&](const PanelCoord &panel) {
        if (panel.wallID != runID) {
            runID = panel.wallID;
            runTo = holders.of(panel.wallID).value_or(home);
        }
        return runTo;
    };
    for (const PowerDistro &distro : distros) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits) {
                for (const PanelCoord &panel : circuit.panelChain)
                    ++panelsOf[to(panel)];
            }
        }
    }
    std::map<size_t, Distros> parts;
    if (panelsOf.empty() || (panelsOf.size() == 1 && panelsOf.begin()->first == home)) {
        parts.emplace(home, distros);
        return parts;
    }
    size_t main = home;
    for (const auto &[place, count] : panelsOf) {
        if (count > panelsOf[main])
            main = place;
    }
    panelsOf.emplace(home, 0);
    for (const auto &[place, count] : panelsOf) {
        Distros part = distros;
        for (PowerDistro &distro : part) {
            for (SocapexOutput &output : distro.socapexOutputs) {
                output.isManuallyAdded = output.isManuallyAdded && place == main;
                for (True1Circuit &circuit : output.circuits)
                    std::erase_if(circuit.panelChain, [&](const PanelCoord &panel) { return to(panel) != place; });
            }
        }
        parts.emplace(place, std::move(part));
    }
    return parts;
}

// `incoming`'s circuits added to `base`'s at the same places, places `base` lacks taken as
// `incoming` has them. A panel `base` already holds stays on its circuit there.
Distros mergeCircuits(Distros base, const Distros &incoming)
{
    std::set<PanelCoord> held;
    for (const PowerDistro &distro : base) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits)
                held.insert(circuit.panelChain.begin(), circuit.panelChain.end());
        }
    }
    const auto unheld = [&](std::vector<PanelCoord> chain) {
        std::erase_if(chain, [&](const PanelCoord &panel) { return held.contains(panel); });
        return chain;
    };
    for (size_t d = 0; d < incoming.size(); ++d) {
        if (d >= base.size())
            base.push_back(PowerDistro{incoming[d].id, incoming[d].label, {}});
        std::vector<SocapexOutput> &outputs = base[d].socapexOutputs;
        const std::vector<SocapexOutput> &from = incoming[d].socapexOutputs;
        for (size_t s = 0; s < from.size(); ++s) {
            if (s >= outputs.size())
                outputs.push_back(SocapexOutput{from[s].id, from[s].label, {}, false});
            outputs[s].isManuallyAdded = outputs[s].isManuallyAdded || from[s].isManuallyAdded;
            std::vector<True1Circuit> &circuits = outputs[s].circuits;
            for (size_t c = 0; c < from[s].circuits.size(); ++c) {
                const True1Circuit &circuit = from[s].circuits[c];
                std::vector<PanelCoord> added = unheld(circuit.panelChain);
                if (c >= circuits.size())
                    circuits.push_back(True1Circuit{circuit.id, circuit.phase, std::move(added)});
                else
                    circuits[c].panelChain.insert(circuits[c].panelChain.end(), added.begin(), added.end());
            }
        }
    }
    return base;
}

PowerWiringData handPower(Distros distros)
{
    PowerWiringData wiring{std::move(distros)};
    wiring.markHandMade();
    return wiring;
}

} // namespace

std::vector<QUuid> settleWiringHolders(std::vector<ScreenWall> &walls, const std::function<bool(const ScreenWall &)> &which)
{
    const Holders holders(walls);
    // What each route made by hand keeps and hands on, worked out from the screens as they stand
    // before any is written.
    std::map<size_t, SignalPart> signalKept;
    std::map<size_t, std::vector<SignalPart>> signalIncoming;
    std::map<size_t, std::optional<Distros>> powerKept;
    std::map<size_t, std::vector<Distros>> powerIncoming;
    std::set<size_t> dropSignal;
    std::set<size_t> dropPower;
    // Every route made by hand is looked at: an entry may name a screen that changed groups
    // while the route's own screen did not.
    for (size_t i = 0; i < walls.size(); ++i) {
        const ScreenWall &wall = walls[i];
        // A screen with panels that does not wire its own panels holds no route of the router's.
        const std::optional<size_t> holder = holders.ofUnit(unitOf(wall));
        const bool copyHolder = (!which || which(wall)) && hasPanels(wall) && holder && *holder != i
                                && !holders.isShared(wall.id);
        if (const auto &signal = std::as_const(wall).signalWiring; signal && signal->handMade) {
            std::map<size_t, Assignments> made = partChains(signal->madeRoute(), holders, i);
            if (made.size() > 1 || (!made.empty() && made.begin()->first != i)) {
                std::map<size_t, Assignments> fitted = partChains(signal->assignments, holders, i);
                for (auto &[place, chains] : made) {
                    SignalPart part{std::move(fitted[place]), std::move(chains)};
                    if (place == i)
                        signalKept[i] = std::move(part);
                    else
                        signalIncoming[place].push_back(std::move(part));
                }
                if (!signalKept.contains(i))
                    dropSignal.insert(i);
            }
        } else if (signal && copyHolder) {
            dropSignal.insert(i);
        }
        if (const auto &power = std::as_const(wall).powerWiring; power && power->handMade) {
            std::map<size_t, Distros> parts = partCircuits(power->distros, holders, i);
            if (parts.size() > 1 || parts.begin()->first != i) {
                for (auto &[place, part] : parts) {
                    if (place == i)
                        powerKept[i] = carriesAnything(part) ? std::optional<Distros>(std::move(part)) : std::nullopt;
                    else if (carriesAnything(part))
                        powerIncoming[place].push_back(std::move(part));
                }
            }
        } else if (power && copyHolder) {
            dropPower.insert(i);
        }
    }

    std::set<size_t> written;
    for (const size_t i : dropSignal) {
        walls[i].signalWiring.reset();
        written.insert(i);
    }
    for (auto &[i, part] : signalKept) {
        if (part.made.empty())
            walls[i].signalWiring.reset();
        else
            walls[i].signalWiring = handSignal(std::move(part.fitted), std::move(part.made));
        written.insert(i);
    }
    for (auto &[i, parts] : signalIncoming) {
        const auto &held = std::as_const(walls[i]).signalWiring;
        Assignments fitted;
        Assignments made;
        if (held && held->handMade) {
            fitted = held->assignments;
            made = held->madeRoute();
        }
        for (const SignalPart &part : parts) {
            fitted = mergeChains(std::move(fitted), part.fitted);
            made = mergeChains(std::move(made), part.made);
        }
        walls[i].signalWiring = handSignal(std::move(fitted), std::move(made));
        written.insert(i);
    }
    for (const size_t i : dropPower) {
        walls[i].powerWiring.reset();
        written.insert(i);
    }
    for (auto &[i, part] : powerKept) {
        if (part)
            walls[i].powerWiring = handPower(std::move(*part));
        else
            walls[i].powerWiring.reset();
        written.insert(i);
    }
    for (auto &[i, parts] : powerIncoming) {
        const auto &held = std::as_const(walls[i]).powerWiring;
        Distros distros = held && held->handMade ? held->distros : Distros{};
        for (const Distros &part : parts)
            distros = mergeCircuits(std::move(distros), part);
        walls[i].powerWiring = handPower(std::move(distros));
        written.insert(i);
    }
    std::vector<QUuid> ids;
    ids.reserve(written.size());
    for (const size_t i : written)
        ids.push_back(walls[i].id);
    return ids;
}

} // namespace vm
