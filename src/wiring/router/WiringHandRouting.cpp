/*
 * Turns a user's click or selection on the wiring canvas into new wiring: it moves panels between
 * signal ports or power circuits within the load limits and returns a changed copy, leaving the
 * screens passed in as they were. The primary screen supplies the stored wiring and the settings,
 * while the list of screens is used to weigh panels and to order them. A signal step runs in a
 * fixed order: change the chains, rewrite the backup ports, mirror onto paired processor units,
 * mark the wiring as hand-made, then bring the kept whole route into line. A power step first
 * checks the circuit's address, since the later lookups index without bounds checks.
 */
#include "wiring/router/WiringHandRouting.h"

#include "model/BackupPorts.h"
#include "model/Numeric.h"
#include "model/plan/PortRuns.h"
#include "model/plan/UnitPlanner.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace vm {

namespace {

// Borrows the screens, so the map must not outlive them. The first screen of a shared id is kept,
// which is the one the linear search of wallOf finds too; pixel and watt figures therefore come
// from the same screen.
WiringAutoRouter::WallsById wallsOf(const std::vector<const ScreenWall *> &walls)
{
    WiringAutoRouter::WallsById map;
    for (const ScreenWall *wall : walls) {
        if (!map.contains(wall->id))
            map.insert(wall->id, wall);
    }
    return map;
}

// Null when no listed screen has the panel's id, so callers have to test the result before using
// it.
const ScreenWall *wallOf(const PanelCoord &panel, const std::vector<const ScreenWall *> &walls)
{
    for (const ScreenWall *wall : walls) {
        if (wall->id == panel.wallID)
            return wall;
    }
    return nullptr;
}

bool holds(const std::vector<PanelCoord> &chain, const PanelCoord &panel)
{
    return std::find(chain.begin(), chain.end(), panel) != chain.end();
}

// The sum saturates instead of overflowing, so a huge chain still compares as over the limit. A
// panel whose screen is not in the map adds 0.
int64_t chainPixels(const std::vector<PanelCoord> &chain, const WiringAutoRouter::WallsById &walls)
{
    int64_t sum = 0;
    for (const PanelCoord &panel : chain)
        sum = addSaturating(sum, WiringAutoRouter::panelPixelWeight(panel, walls));
    return sum;
}

// A panel whose screen is not listed adds nothing to the sum, but it stays in the chain.
double chainWatts(const std::vector<PanelCoord> &chain, const std::vector<const ScreenWall *> &walls)
{
    // A chain mostly stays on one screen: its cells' figures are worked out once per run.
    double sum = 0;
    const ScreenWall *run = nullptr;
    std::optional<CellWatts> cells;
    for (const PanelCoord &panel : chain) {
        if (!run || run->id != panel.wallID) {
            run = wallOf(panel, walls);
            // Cleared before the test below, so a panel of an unlisted screen is not weighed with
            // the figures of the screen before it.
            cells.reset();
            if (run)
                cells.emplace(*run);
        }
        if (cells)
            sum += cells->at(panel);
    }
    return sum;
}

// Replaces the whole backup chain with the primary's chain reversed, whatever the backup held
// before. A port without a partner changes nothing, so callers need not check first.
void rewritePartner(SignalWiringData &wiring, const BackupPorts &partners, const XDPortID &port)
{
    if (const std::optional<XDPortID> partner = partners.of(port))
        wiring.setChain(*partner, WiringAutoRouter::reverseChain(wiring.chain(port)));
}

} // namespace

// Works the pairing out anew on each call; the hand steps below build one BackupPorts and use it
// for all their ports.
std::optional<XDPortID> redundantPartnerPort(const ScreenWall &primary, const std::vector<const ScreenWall *> &walls,
                                             const XDPortID &port)
{
    return BackupPorts(primary, walls).of(port);
}

void rewritePartnerChain(SignalWiringData &wiring, const ScreenWall &primary,
                         const std::vector<const ScreenWall *> &walls, const XDPortID &port)
{
    rewritePartner(wiring, BackupPorts(primary, walls), port);
}

int64_t handPanelPixels(const PanelCoord &panel, const std::vector<const ScreenWall *> &walls)
{
    return WiringAutoRouter::panelPixelWeight(panel, wallsOf(walls));
}

// Gives 0 for a panel whose screen is not listed, and clickPowerPanel lets a panel of 0 W onto a
// circuit whatever it already carries.
double handPanelWatts(const PanelCoord &panel, const std::vector<const ScreenWall *> &walls)
{
    const ScreenWall *wall = wallOf(panel, walls);
    return wall ? CellWatts(*wall).at(panel) : 0.0;
}

// With redundancy a panel sits on a primary and on its backup, and the first match in stored order
// is returned. The automatic schemes store each primary directly before its backup, so in their
// routes that is the primary.
std::optional<XDPortID> portHoldingPanel(const ScreenWall &primary, const PanelCoord &panel)
{
    if (!primary.signalWiring)
        return std::nullopt;
    for (const SignalPortAssignment &assignment : primary.signalWiring->assignments) {
        if (holds(assignment.panelChain, panel))
            return assignment.portID;
    }
    return std::nullopt;
}

// The address consists of positions in the nested lists, not ids, so it goes stale once distros,
// outputs or circuits are inserted or removed before it.
std::optional<PowerCircuitAddress> circuitHoldingPanel(const ScreenWall &primary, const PanelCoord &panel)
{
    if (!primary.powerWiring)
        return std::nullopt;
    const std::vector<PowerDistro> &distros = primary.powerWiring->distros;
    for (size_t d = 0; d < distros.size(); ++d) {
        for (size_t s = 0; s < distros[d].socapexOutputs.size(); ++s) {
            const std::vector<True1Circuit> &circuits = distros[d].socapexOutputs[s].circuits;
            for (size_t c = 0; c < circuits.size(); ++c) {
                if (holds(circuits[c].panelChain, panel))
                    return PowerCircuitAddress{int64_t(d), int64_t(s), int64_t(c)};
            }
        }
    }
    return std::nullopt;
}

// Negating a coordinate turns its direction round, so one ascending comparison serves all start
// corners. Starting at the top right, column by column, column 5 row 0 becomes (-5, 0) and comes
// before column 4 row 0 at (-4, 0). The screen is not compared: equal cells of two screens precede
// each other neither way, and panelsInRoutingOrder has to settle that tie.
bool panelPrecedesInRoutingOrder(const PanelCoord &a, const PanelCoord &b, WiringRoutingMode mode)
{
    const int64_t colA = startsOnRight(mode) ? -a.col : a.col;
    const int64_t colB = startsOnRight(mode) ? -b.col : b.col;
    const int64_t rowA = startsAtBottom(mode) ? -a.row : a.row;
    const int64_t rowB = startsAtBottom(mode) ? -b.row : b.row;
    return routesColumnByColumn(mode) ? std::tie(colA, rowA) < std::tie(colB, rowB) : std::tie(rowA, colA) < std::tie(rowB, colB);
}

// Orders by each panel's column and row within its own screen, without the screens' offsets, and
// uses the screen list just for ties. Column by column from the top left, cell (0, 0) of the first
// screen is followed by (0, 0) of the second, then by (0, 1) of the first.
std::vector<PanelCoord> panelsInRoutingOrder(const std::set<PanelCoord> &panels,
                                             const std::vector<const ScreenWall *> &walls, WiringRoutingMode mode)
{
    const auto screenIndex = [&](const PanelCoord &panel) {
        for (size_t i = 0; i < walls.size(); ++i) {
            if (walls[i]->id == panel.wallID)
                return i;
        }
        // An index past the end puts panels of unlisted screens last among equal cells.
        return walls.size();
    };
    // The set's own order (by screen id) is no order a user sees; the screens' list is.
    std::vector<std::pair<size_t, PanelCoord>> keyed;
    keyed.reserve(panels.size());
    for (const PanelCoord &panel : panels)
        keyed.emplace_back(screenIndex(panel), panel);
    // Both directions are tested so that the screen index decides only when neither cell precedes
    // the other. This keeps the comparison a strict weak ordering, which the sort requires.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto &x, const auto &y) {
        if (panelPrecedesInRoutingOrder(x.second, y.second, mode))
            return true;
        if (panelPrecedesInRoutingOrder(y.second, x.second, mode))
            return false;
        return x.first < y.first;
    });
    std::vector<PanelCoord> ordered;
    ordered.reserve(keyed.size());
    for (const auto &entry : keyed)
        ordered.push_back(entry.second);
    return ordered;
}

QString handRoutingRefusalTitle(const HandRoutingRefusal &refusal)
{
    return refusal.onto == HandRoutingRefusal::Onto::port ? QStringLiteral("Port Is Full")
                                                          : QStringLiteral("Circuit Is Full");
}

QString handRoutingRefusalText(const HandRoutingRefusal &refusal)
{
    // A fixed English locale keeps the digits and separators in keeping with the English sentence,
    // whatever the user's system is set to.
    const QLocale english(QLocale::English);
    // Rounds to a tenth and drops the decimal when it is zero: 187.26 is shown as 187.3, and
    // 120.04 as 120.
    const auto figure = [&](double value) {
        const double tenths = std::round(value * 10) / 10;
        return english.toString(tenths, 'f', tenths == std::floor(tenths) ? 0 : 1);
    };
    const bool port = refusal.onto == HandRoutingRefusal::Onto::port;
    const QString unit = port ? QStringLiteral(" pixels") : QStringLiteral(" W");
    const QString onto = port ? QStringLiteral("port") : QStringLiteral("circuit");
    // One call with all five arguments fills the places in a single pass, which lets %2 and %3
    // each appear twice and keeps inserted text from being read as a placeholder.
    return QStringLiteral("The panel needs %1%2, and the highlighted %3 carries %4 of its %5%2. Choose another %3, "
                          "or turn on Expert Mode to lift the limit.")
        .arg(figure(refusal.panel), unit, onto, figure(refusal.carried), figure(refusal.limit));
}

namespace {

// A hand step that changes the chains makes the wiring the user's; one that changes nothing
// leaves it whoever's it was. What the route holds beyond the screens as they stand, which the
// step could not reach, stays in it.
void markChangedByHand(const ScreenWall &primary, SignalWiringData &wiring)
{
    const std::vector<SignalPortAssignment> none;
    // Compares the whole assignment list, so this has to run after the last chain is written;
    // otherwise changes to backup ports or paired units would not count.
    if (wiring.assignments != (primary.signalWiring ? primary.signalWiring->assignments : none))
        wiring.handMade = true;
    if (primary.signalWiring)
        wiring.keepRouteBeyond(*primary.signalWiring);
}

// With redundancy, the backup chain of each port the step rewrote is the copy of its primary's in
// the route kept whole too, so the screen holding more of it again reads the pair alike.
void rewritePartnersInRoute(SignalWiringData &wiring, const BackupPorts &partners, const std::set<XDPortID> &ports)
{
    if (!wiring.wholeRoute)
        return;
    // The kept route is moved into a temporary wiring so that rewritePartner can work on it like
    // on any other, and is moved back at the end. In between, wholeRoute is empty.
    SignalWiringData whole{*std::exchange(wiring.wholeRoute, std::nullopt)};
    for (const XDPortID &port : ports)
        rewritePartner(whole, partners, port);
    wiring.wholeRoute = std::move(whole.assignments);
}

// Under processor redundancy a backup unit carries its main unit's chains port for port, as the
// route puts them: what a hand step changes on a main unit is written on its backup, and what it
// changes on a backup alone on its main.
void mirrorOnPairedUnits(const ScreenWall &primary, const std::vector<const ScreenWall *> &walls,
                         SignalWiringData &wiring)
{
    if (!primary.processorRedundancy)
        return;
    // Main units are 0 up to this count, and the backup of unit u is u plus the count. With 2
    // routing units, unit 1 pairs with unit 3, and units from 4 on are left alone.
    const int64_t routing = routingUnitCount(GroupMembers(walls));
    // Points into the primary's stored chains instead of copying them. That holds because the step
    // edits its own copy of the wiring and the primary stays untouched.
    std::unordered_map<XDPortID, const std::vector<PanelCoord> *> before;
    if (primary.signalWiring) {
        before.reserve(primary.signalWiring->assignments.size());
        for (const SignalPortAssignment &a : primary.signalWiring->assignments)
            before.emplace(a.portID, &a.panelChain);
    }
    // Ports whose chain is new, different or gone compared with the stored wiring. The set is
    // complete before the first write below, so the mirrored chains are not taken for changes of
    // the user's.
    std::set<XDPortID> changed;
    std::set<XDPortID> now;
    for (const SignalPortAssignment &a : wiring.assignments) {
        now.insert(a.portID);
        const auto was = before.find(a.portID);
        if (was == before.end() || *was->second != a.panelChain)
            changed.insert(a.portID);
    }
    // A port that has vanished from the assignments does not turn up in the loop above, yet its
    // pair must lose the chain as well.
    for (const auto &[port, chain] : before) {
        if (!now.contains(port))
            changed.insert(port);
    }
    const auto at = [](XDPortID port, int64_t unit) {
        port.processorIndex = unit;
        return port;
    };
    // Main units go first, and the next loop skips a backup port whose main port changed too. When
    // both sides changed, the main unit's chain wins.
    for (const XDPortID &port : changed) {
        if (port.processorIndex >= 0 && port.processorIndex < routing)
            wiring.setChain(at(port, port.processorIndex + routing), wiring.chain(port));
    }
    for (const XDPortID &port : changed) {
        const int64_t unit = port.processorIndex;
        if (unit >= routing && unit < 2 * routing && !changed.contains(at(port, unit - routing)))
            wiring.setChain(at(port, unit - routing), wiring.chain(port));
    }
}

} // namespace

// Toggles the panel: one already on the port is taken off, any other is moved to the end of the
// port's chain if it fits or expert mode is on. The wiring is returned in either case; a refusal
// is told only through `refused`, which may be null and is cleared at the start.
SignalWiringData clickSignalPanel(const ScreenWall &primary, const std::vector<const ScreenWall *> &walls,
                                  const XDPortID &port, const PanelCoord &panel, bool expert,
                                  std::optional<HandRoutingRefusal> *refused)
{
    if (refused)
        refused->reset();
    SignalWiringData wiring = primary.signalWiring.value_or(SignalWiringData{});
    std::vector<PanelCoord> chain = wiring.chain(port);
    if (holds(chain, panel)) {
        std::erase(chain, panel);
        wiring.setChain(port, std::move(chain));
    } else {
        // The limit is tested first: a refused panel stays where it was.
        const WiringAutoRouter::WallsById byId = wallsOf(walls);
        const int64_t used = chainPixels(chain, byId);
        const int64_t pixels = WiringAutoRouter::panelPixelWeight(panel, byId);
        // The budget the route and the capacity bar hold the port to.
        const int64_t limit = pixelsPerPort(primary);
        // Filling the port exactly is allowed: with a limit of 100 and 90 carried, a panel of 10
        // goes on and one of 11 is refused.
        if (expert || addSaturating(used, pixels) <= limit) {
            // Taken off its former place before it is appended, so the panel moves instead of
            // being wired twice.
            wiring.removePanel(panel);
            chain = wiring.chain(port);
            chain.push_back(panel);
            wiring.setChain(port, std::move(chain));
        } else if (refused) {
            *refused = HandRoutingRefusal{HandRoutingRefusal::Onto::port, double(used), double(pixels), double(limit)};
        }
    }
    std::optional<BackupPorts> partners;
    // Comes before the mirroring, so that the rewritten backup port counts as changed and is
    // carried to the paired unit as well.
    if (primary.redundancy) {
        partners.emplace(primary, walls);
        rewritePartner(wiring, *partners, port);
    }
    mirrorOnPairedUnits(primary, walls, wiring);
    markChangedByHand(primary, wiring);
    // Has to follow markChangedByHand, because it works on the whole route as keepRouteBeyond
    // leaves it.
    if (partners)
        rewritePartnersInRoute(wiring, *partners, {port});
    return wiring;
}

// Gives a copy of the stored distros in which the address is sure to exist, or nothing when it
// cannot. Missing distros are created up to the address, but outputs and circuits are not: an
// address naming one the distro lacks is turned down.
std::optional<std::vector<PowerDistro>> distrosHolding(const ScreenWall &primary, const PowerCircuitAddress &circuit)
{
    std::vector<PowerDistro> distros = primary.powerWiring ? primary.powerWiring->distros : std::vector<PowerDistro>{};
    if (circuit.distroIndex < 0 || circuit.socapexIndex < 0 || circuit.circuitIndex < 0)
        return std::nullopt;
    // Only a stale highlight names a distro far past the list; nothing is created for it.
    if (circuit.distroIndex > int64_t(distros.size()) + 1024)
        return std::nullopt;
    // With one distro stored and index 2 asked for, this adds distros 1 and 2. They go into the
    // copy, so a refusal further down leaves the stored wiring as it was.
    while (int64_t(distros.size()) <= circuit.distroIndex)
        distros.push_back(PowerDistro::create(int64_t(distros.size())));
    const PowerDistro &distro = distros[size_t(circuit.distroIndex)];
    if (circuit.socapexIndex >= int64_t(distro.socapexOutputs.size())
        || circuit.circuitIndex >= int64_t(distro.socapexOutputs[size_t(circuit.socapexIndex)].circuits.size()))
        return std::nullopt;
    return distros;
}

namespace {

// Indexes without checks, so the address must have passed distrosHolding for this same list. The
// reference ends with any change that moves the distros, outputs or circuits.
std::vector<PanelCoord> &chainAt(std::vector<PowerDistro> &distros, const PowerCircuitAddress &circuit)
{
    return distros[size_t(circuit.distroIndex)]
        .socapexOutputs[size_t(circuit.socapexIndex)]
        .circuits[size_t(circuit.circuitIndex)]
        .panelChain;
}

} // namespace

// Toggles like clickSignalPanel, but returns nothing when the circuit does not exist. A refused
// panel keeps its old circuit, because the limit is tested before anything is removed.
std::optional<PowerWiringData> clickPowerPanel(const ScreenWall &primary, const std::vector<const ScreenWall *> &walls,
                                               const PowerCircuitAddress &circuit, const PanelCoord &panel,
                                               double circuitWatts, bool expert,
                                               std::optional<HandRoutingRefusal> *refused)
{
    if (refused)
        refused->reset();
    std::optional<std::vector<PowerDistro>> distros = distrosHolding(primary, circuit);
    if (!distros)
        return std::nullopt;
    // A click that changes nothing leaves the wiring whoever's it was.
    PowerWiringData wiring = primary.powerWiring.value_or(PowerWiringData{});
    wiring.distros = std::move(*distros);
    const std::vector<PanelCoord> &chain = chainAt(wiring.distros, circuit);
    if (holds(chain, panel)) {
        wiring.removePanels({panel});
        wiring.markHandMade();
        return wiring;
    }
    const double watts = handPanelWatts(panel, walls);
    const double carried = chainWatts(chain, walls);
    // At a limit of 2000 W with 1900 W carried, a 100 W panel goes on and a 200 W one is refused.
    // A panel of 0 W passes even on a circuit already over its limit.
    if (expert || watts == 0 || carried + watts <= circuitWatts) {
        wiring.removePanels({panel});
        // The chain is looked up again rather than reached through the reference taken before the
        // removal.
        chainAt(wiring.distros, circuit).push_back(panel);
        wiring.markHandMade();
    } else if (refused) {
        *refused = HandRoutingRefusal{HandRoutingRefusal::Onto::circuit, carried, watts, circuitWatts};
    }
    return wiring;
}

// Lists the ports a selection may be poured into, in filling order and without backups, since
// those are written from their primaries. Spare units and processor-redundancy units are included.
std::vector<XDPortID> selectionRoutePorts(const ScreenWall &primary, const std::vector<const ScreenWall *> &walls)
{
    const int64_t units = WiringAutoRouter::processorUnitCount(wiringLayoutCopies(walls));
    const ProcessorType processor = primary.processorType;
    if (primary.redundancy && processor != ProcessorType::bromptonSX40 && processor != ProcessorType::megapixelHelios) {
        std::vector<XDPortID> ports;
        for (int64_t unit = 0; unit < units; ++unit) {
            // Primaries take the odd ports and leave the even port after each to its backup. Ten
            // ports give A1, A3, A5, A7 and A9; the n + 1 test drops a last odd port that has no
            // partner.
            for (int64_t n = 1; n + 1 <= portsPerUnit(processor); n += 2)
                ports.push_back(XDPortID{unit, XDSection::a, n});
        }
        return ports;
    }
    std::vector<XDPortID> ports = WiringAutoRouter::allPortIDs(processor, units);
    if (primary.redundancy) {
        const BackupPorts partners(primary, walls);
        std::erase_if(ports, [&](const XDPortID &port) { return partners.isBackup(port); });
    }
    return ports;
}

// Pours the selection into the ports in list order, starting at the highlighted port or the first
// with room. Unlike a refused click, a panel that finds no place does not go back to its old port:
// it ends up unwired and is listed in `unplaced`. Returns nothing if there is no port to use.
std::optional<SelectionRoute<SignalWiringData>> routeSelectionSignal(const ScreenWall &primary,
                                                                     const std::vector<const ScreenWall *> &walls,
                                                                     const std::set<PanelCoord> &selection,
                                                                     const std::optional<XDPortID> &highlighted,
                                                                     bool expert, XDPortID *start)
{
    const std::vector<XDPortID> ports = selectionRoutePorts(primary, walls);
    if (ports.empty())
        return std::nullopt;
    const int64_t budget = expert ? kExpertPortBudget : pixelsPerPort(primary);
    const WiringAutoRouter::WallsById byId = wallsOf(walls);

    SelectionRoute<SignalWiringData> route{primary.signalWiring.value_or(SignalWiringData{}), {}};
    SignalWiringData &wiring = route.wiring;
    // Removed before the loads are measured, so that selected panels already on a port do not
    // count against it twice. The ports that lost panels are remembered, as their backups need
    // rewriting too.
    std::set<XDPortID> touched = wiring.removePanels(selection);

    std::vector<int64_t> used(ports.size());
    for (size_t i = 0; i < ports.size(); ++i)
        used[i] = chainPixels(wiring.chain(ports[i]), byId);
    size_t j = 0;
    // A highlighted port missing from the list, such as a backup, is treated like no highlight at
    // all.
    const auto listed = highlighted ? std::find(ports.begin(), ports.end(), *highlighted) : ports.end();
    if (listed != ports.end()) {
        j = size_t(listed - ports.begin());
    } else {
        const auto room = std::find_if(used.begin(), used.end(), [&](int64_t u) { return u < budget; });
        // With every port full the search starts at the first port, so the index stays valid.
        j = room == used.end() ? 0 : size_t(room - used.begin());
    }
    if (start)
        *start = ports[j];

    // Each port's chain is gathered first and written once.
    std::vector<std::vector<PanelCoord>> added(ports.size());
    for (const PanelCoord &panel : panelsInRoutingOrder(selection, walls, primary.wiringRoutingMode)) {
        const int64_t pixels = WiringAutoRouter::panelPixelWeight(panel, byId);
        // The port index only moves forward, so the panels stay in routing order across the ports.
        // With a budget of 100, loads of 90 and 0 and panels of 20, the first port is passed over
        // and the second takes five panels.
        while (j + 1 < ports.size() && addSaturating(used[j], pixels) > budget)
            ++j;
        if (addSaturating(used[j], pixels) > budget) {
            route.unplaced.insert(panel);
            // Goes on instead of stopping, since a lighter panel, such as a half cell, may still
            // fit on the last port.
            continue;
        }
        used[j] = addSaturating(used[j], pixels);
        added[j].push_back(panel);
    }
    for (size_t i = 0; i < ports.size(); ++i) {
        if (added[i].empty())
            continue;
        std::vector<PanelCoord> chain = wiring.chain(ports[i]);
        chain.insert(chain.end(), added[i].begin(), added[i].end());
        wiring.setChain(ports[i], std::move(chain));
        touched.insert(ports[i]);
    }
    std::set<XDPortID> rewritten;
    std::optional<BackupPorts> partners;
    if (primary.redundancy) {
        partners.emplace(primary, walls);
        // Walks the primaries and not `touched`, which may also name backup ports that lost
        // panels; a backup must be written from its primary, never the other way round.
        for (const XDPortID &port : ports) {
            if (touched.count(port)) {
                rewritePartner(wiring, *partners, port);
                rewritten.insert(port);
            }
        }
    }
    mirrorOnPairedUnits(primary, walls, wiring);
    markChangedByHand(primary, wiring);
    if (partners)
        rewritePartnersInRoute(wiring, *partners, rewritten);
    return route;
}

// Fills just the one circuit given and does not go on to the next. Panels over the limit are taken
// off their old circuits all the same and reported in `unplaced`.
std::optional<SelectionRoute<PowerWiringData>> routeSelectionPower(const ScreenWall &primary,
                                                                   const std::vector<const ScreenWall *> &walls,
                                                                   const std::set<PanelCoord> &selection,
                                                                   const PowerCircuitAddress &circuit,
                                                                   double circuitWatts, bool expert)
{
    std::optional<std::vector<PowerDistro>> distros = distrosHolding(primary, circuit);
    if (!distros)
        return std::nullopt;
    SelectionRoute<PowerWiringData> route{primary.powerWiring.value_or(PowerWiringData{}), {}};
    route.wiring.distros = std::move(*distros);
    route.wiring.removePanels(selection);
    // Taken after the removal, so the load below leaves out selected panels that were already on
    // this circuit.
    std::vector<PanelCoord> &chain = chainAt(route.wiring.distros, circuit);
    double used = chainWatts(chain, walls);
    for (const PanelCoord &panel : panelsInRoutingOrder(selection, walls, primary.wiringRoutingMode)) {
        const double watts = handPanelWatts(panel, walls);
        // A panel that does not fit is skipped, and lighter ones after it are still tried: at 1000
        // W with 800 W used, a 300 W panel is left out and a following 150 W one brings the load
        // to 950 W.
        if (!expert && watts != 0 && used + watts > circuitWatts) {
            route.unplaced.insert(panel);
            continue;
        }
        used += watts;
        chain.push_back(panel);
    }
    // A route that places nothing leaves the wiring whoever's it was.
    if (!primary.powerWiring || !sameWiringApartFromIds(primary.powerWiring->distros, route.wiring.distros))
        route.wiring.markHandMade();
    return route;
}

} // namespace vm
