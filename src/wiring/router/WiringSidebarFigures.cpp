/*
 * Works out the numbers, labels and warnings of the wiring sidebar and makes its hand edits to the
 * power cables. Port figures go from a chain's pixels and the port's budget into a load, which the
 * tooltips turn into text; power figures add up watts per phase, weigh them by a brightness factor
 * and end as text or a bar length. Only constant texts are kept between calls. The cable edits
 * change the wiring in place and can shift distros and cables, so a circuit's address has to be
 * looked up again afterwards, against a copy of the wiring taken before the edit.
 */
#include "wiring/router/WiringSidebarFigures.h"

#include "model/EnumCases.h"
#include "model/GroupMembership.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenLabels.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"
#include "model/Text.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace vm {

// Screens A and C of one group with a lone B between them give A, B. Projectors are skipped before
// the group is noted, so a projector that comes first in a group does not use up the group's
// entry. The pointers lead into `walls` and hold only until it changes.
std::vector<const ScreenWall *> wiringScreenChoices(const std::vector<ScreenWall> &walls)
{
    std::vector<const ScreenWall *> choices;
    QSet<QUuid> seenGroups;
    for (const ScreenWall &wall : walls) {
        if (isProjector(wall))
            continue;
        if (wall.processorGroupID) {
            if (seenGroups.contains(*wall.processorGroupID))
                continue;
            seenGroups.insert(*wall.processorGroupID);
        }
        choices.push_back(&wall);
    }
    return choices;
}

namespace {

// The positions of labels that more than one position has.
std::vector<bool> sharedLabels(const QStringList &labels)
{
    QHash<QString, int> counts;
    for (const QString &label : labels)
        ++counts[label];
    std::vector<bool> shared;
    for (const QString &label : labels)
        shared.push_back(counts.value(label) > 1);
    return shared;
}

} // namespace

// A label that clashes is first replaced by the group's longer name, where the screen has a group,
// and what still clashes gets a number. Two lone screens both listed as Left become "Left (1)" and
// "Left (2)".
QStringList screenChoiceLabels(const std::vector<const ScreenWall *> &choices, const std::vector<ScreenWall> &walls)
{
    QStringList labels;
    for (const ScreenWall *choice : choices)
        labels << listedDisplayName(*choice);
    std::vector<bool> shared = sharedLabels(labels);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const ScreenWall &choice = *choices[size_t(i)];
        if (shared[size_t(i)] && choice.processorGroupID)
            labels[i] = combinedGroupDisplayNameWithMembers(wallsGroupedWith(walls, choice));
    }
    // Worked out again because the group names may have settled a clash or made a new one.
    shared = sharedLabels(labels);
    QHash<QString, int> places;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (shared[size_t(i)]) {
            const int place = ++places[labels[i]];
            labels[i] += QStringLiteral(" (%1)").arg(place);
        }
    }
    return labels;
}

// Starts from the units the router counts for the screens and raises that to cover ports already
// assigned. With 1 unit counted and an assignment on processor index 2, the result is 3.
int64_t sidebarUnitCount(const std::vector<ScreenWall> &active, const ScreenWall *primary)
{
    int64_t units = WiringAutoRouter::processorUnitCount(active);
    if (primary && primary->signalWiring) {
        for (const SignalPortAssignment &a : primary->signalWiring->assignments) {
            // An index at the largest int64 value is skipped, because adding 1 to it would
            // overflow.
            if (a.portID.processorIndex >= units && a.portID.processorIndex < std::numeric_limits<int64_t>::max())
                units = a.portID.processorIndex + 1;
        }
    }
    return units;
}

int64_t sidebarPortBudget(const ScreenWall *wired)
{
    return wired ? pixelsPerPort(*wired) : 420'000;
}

int64_t chainPixels(const std::vector<PanelCoord> &chain, const WiringAutoRouter::WallsById &walls)
{
    int64_t total = 0;
    for (const PanelCoord &panel : chain)
        total += WiringAutoRouter::panelPixelWeight(panel, walls);
    return total;
}

// 525,000 pixels on a budget of 420,000 give a share of 1.25, so the fraction is 1.0 and the
// percentage 125. A budget of zero or less is taken as 1, which avoids a division by zero.
PortLoad portLoad(int64_t pixels, int64_t budget, int64_t panels)
{
    // The percentage says how far over the budget a port is; only the bar stops at full.
    const double share = double(pixels) / double(std::max<int64_t>(budget, 1));
    PortLoad load;
    load.fraction = std::min(share, 1.0);
    // The cap keeps the value within int64, since casting a double that is out of range is
    // undefined; the cast then drops the decimals, so 99.9 shows as 99.
    load.percent = static_cast<int64_t>(std::min(100.0 * share, double(std::numeric_limits<int64_t>::max() / 2)));
    load.panels = panels;
    return load;
}

QString portLoadSuffix(const PortLoad &load)
{
    // The % after %1 is literal, because no number follows it: 125 and 6 give "125% capacity (6
    // panels)".
    return QStringLiteral(" \u2014 %1% capacity (%2 panels)").arg(load.percent).arg(load.panels);
}

QString xdPortTooltip(const XDPortID &port, const std::optional<PortLoad> &load)
{
    return port.label() + (load ? portLoadSuffix(*load) : QString());
}

QString heliosPortTooltip(int64_t switchNum, int64_t port, const std::optional<PortLoad> &load)
{
    return QStringLiteral("Switch %1 Port %2").arg(switchNum).arg(port) + (load ? portLoadSuffix(*load) : QString());
}

namespace {
QString loadOrUnused(const std::optional<PortLoad> &load)
{
    return load ? portLoadSuffix(*load) : QStringLiteral(" \u2014 unused");
}
} // namespace

QString primaryPortTooltip(int64_t port, const std::optional<PortLoad> &load)
{
    return QStringLiteral("Port %1 (Primary)").arg(port) + loadOrUnused(load);
}

QString backupPortTooltip(int64_t port, int64_t primary, const std::optional<PortLoad> &load)
{
    return QStringLiteral("Port %1 (Backup/Loopback of %2)").arg(port).arg(primary) + loadOrUnused(load);
}

QString processorSectionTitle(ProcessorType processor, int64_t index, int64_t count)
{
    const QString name = shortName(processor);
    // `index` counts from 0 and the title from 1: index 1 of 2 units gives the name followed by "
    // #2", a lone unit the name alone.
    return count >= 2 ? name + QStringLiteral(" #") + QString::number(index + 1) : name;
}

SidebarPortLayout sidebarPortLayout(ProcessorType processor, bool redundancy)
{
    // The two processors with layouts of their own are settled first, so `redundancy` matters only
    // for the others.
    if (processor == ProcessorType::bromptonSX40)
        return SidebarPortLayout::xdSections;
    if (processor == ProcessorType::megapixelHelios)
        return SidebarPortLayout::heliosSwitches;
    return redundancy ? SidebarPortLayout::redundantPairs : SidebarPortLayout::portGrid;
}

std::vector<XDPortID> gridPorts(ProcessorType processor, int64_t unit)
{
    std::vector<XDPortID> ports = WiringAutoRouter::allPortIDs(processor, 1);
    for (XDPortID &port : ports)
        port.processorIndex = unit;
    return ports;
}

QString gridPortFace(const XDPortID &port, ProcessorType processor)
{
    return portsPerUnit(processor) > 10 ? port.sectionLabel() : QString::number(port.portNumber);
}

const QString &unroutedPanelsHelp()
{
    static const QString text = QStringLiteral(
        "No port was left for these panels, or they were taken off by hand. They show on the canvas without a port "
        "colour, and the statistics use calculated figures until every panel is on a port.");
    return text;
}

bool signalWiringNeedsRoute(std::span<const ScreenWall *const> members)
{
    return signalWiringLeavesPanelsUnrouted(members) || signalWiringOverrunsUnits(members);
}

namespace {

// Reports one condition at most, the first that holds: panels on no port, wiring that overruns the
// units, a panel too big for a unit, a panel too big for a port. The last field is true for the
// first two, the same tests as in signalWiringNeedsRoute, so the two functions have to change
// together.
SignalWiringWarning wiringOrPanelWarning(std::span<const ScreenWall *const> members)
{
    if (signalWiringLeavesPanelsUnrouted(members)) {
        std::vector<ScreenWall> copies;
        for (const ScreenWall *wall : members)
            copies.push_back(*wall);
        return {unroutedPanelsText(int64_t(unwiredPanels(copies).size())), unroutedPanelsHelp(), true};
    }
    if (signalWiringOverrunsUnits(members)) {
        static const QString help = QStringLiteral(
            "This wiring gives a processor unit panels that span more than its canvas, or a port more pixels "
            "than it carries, as files of earlier versions may, or no longer fits the settings it was made under: "
            "the redundancy, the screen's size or the processor changed since. The statistics use calculated "
            "figures until the screens are routed again.");
        return {wiringOverrunText(members), help, true};
    }
    if (const std::optional<QString> unit = panelPixelWarning(members)) {
        static const QString help = QStringLiteral(
            "One panel has more pixels than a processor unit drives, or is larger than its raster: it takes a "
            "unit of its own, which runs over whatever the count of units.");
        return {*unit, help, false};
    }
    if (const std::optional<QString> port = panelPortWarning(members)) {
        static const QString help = QStringLiteral(
            "One panel has more pixels than a port carries at this frame rate and bit depth: the route gives it a "
            "port of its own, which runs over.");
        return {*port, help, false};
    }
    return {};
}

} // namespace

// An overlap is added to the first warning instead of replacing it: the texts are joined by a dot,
// the helps by a blank line, and the last field stays as wiringOrPanelWarning set it. Without an
// overlap that warning is returned as it is, possibly empty.
SignalWiringWarning signalWiringWarning(std::span<const ScreenWall *const> members)
{
    SignalWiringWarning warning = wiringOrPanelWarning(members);
    // Members over one another on the group's canvas stand beside any of those: no route mends it.
    if (const std::optional<QString> overlap = canvasOverlapWarning(members)) {
        static const QString canvasHelp = QStringLiteral(
            "Panels of these screens stand on the same pixels of the group's canvas: the processor sends them one "
            "picture, so one screen shows the other's. Move them apart on the group's canvas.");
        static const QString designHelp = QStringLiteral(
            "These screens stand on the same pixels of the design canvas, the room the design files are made to: "
            "their places on the group's layout do not tell where one stands beside the other, so a designer would "
            "give both one picture. Move one beside the other on the group's layout.");
        static const QString projectorHelp = QStringLiteral(
            "A projector's picture stands on the same pixels of the design canvas as another screen: the design files "
            "give both one picture, though no processor sends the projector's. Move the projector beside the other "
            "screen on the group's layout.");
        const std::vector<CanvasOverlap> design = designCanvasOverlaps(members);
        const auto withProjector = [](const CanvasOverlap &o) { return isProjector(*o.first) || isProjector(*o.second); };
        const auto projectorPairs = size_t(std::count_if(design.begin(), design.end(), withProjector));
        // The helps are chosen by comparing counts. With 4 overlap texts and 3 design overlaps, 1
        // of them with a projector, 4 > 3 adds the canvas help, 3 > 1 the design help and 1 > 0
        // the projector help.
        QStringList helps;
        if (canvasOverlapTexts(members).size() > design.size())
            helps << canvasHelp;
        if (design.size() > projectorPairs)
            helps << designHelp;
        if (projectorPairs > 0)
            helps << projectorHelp;
        const QString help = helps.join(QStringLiteral("\n\n"));
        warning.text = warning.text.isEmpty() ? *overlap : warning.text + QStringLiteral(u" · ") + *overlap;
        warning.help = warning.help.isEmpty() ? help : warning.help + QStringLiteral("\n\n") + help;
    }
    return warning;
}

// ---- Power --------------------------------------------------------------------------------

namespace {

// Amperes are shown at this voltage for every power standard, as the tooltip says.
constexpr double kAmpsVolts = 120.0;
// The load that fills a phase bar.
constexpr double kFullBarWatts = 30'720.0;

} // namespace

QColor brightnessColor()
{
    return QColor::fromHsvF(0.13f, 0.9f, 0.95f);
}

// The formula is read from `primary` but the brightness from `wired`, so one formula can serve
// members of different brightness. At 60 percent the factor is 0.6; without a primary, or with
// another formula, it is 1.0.
double sidebarWattFactor(const ScreenWall *primary, const ScreenWall &wired)
{
    if (!primary || primary->powerWattFormula != PowerWattFormula::atBrightness)
        return 1.0;
    return wired.brightnessPercent / 100.0;
}

// One factor weighs the whole sum, so it fits screens that share a brightness; the overload that
// takes `primary` weighs each screen by itself. Without power wiring the loads are three zeros.
std::array<double, 3> sidebarPhaseLoads(const ScreenWall &wired, const std::vector<ScreenWall> &active, double factor)
{
    std::array<double, 3> loads{0, 0, 0};
    if (!wired.powerWiring)
        return loads;
    loads = WiringAutoRouter::phaseWatts(wired.powerWiring->distros, active);
    for (double &load : loads)
        load *= factor;
    return loads;
}

std::array<double, 3> sidebarPhaseLoads(const std::vector<PowerDistro> &distros, const std::vector<ScreenWall> &active,
                                        double factor)
{
    std::array<double, 3> loads = WiringAutoRouter::phaseWatts(distros, active);
    for (double &load : loads)
        load *= factor;
    return loads;
}

// Under the brightness formula, 1000 W from a screen at 50 percent and 2000 W from one at 100
// percent on the same phase give 500 + 2000 = 2500 W.
std::array<double, 3> sidebarPhaseLoads(const std::vector<PowerDistro> &distros, const std::vector<ScreenWall> &active,
                                        const ScreenWall *primary)
{
    // Each screen's watts per phase added up at full white, then weighed at its factor.
    const WiringAutoRouter::WallsById byId = WiringAutoRouter::wallsById(active);
    std::map<const ScreenWall *, std::array<double, 3>> byScreen;
    std::map<const ScreenWall *, CellWatts> cells;
    for (const PowerDistro &distro : distros) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits) {
                for (const PanelCoord &panel : circuit.panelChain) {
                    const ScreenWall *wall = byId.value(panel.wallID, nullptr);
                    // A chain can name a screen that is not among the active ones; such panels add
                    // nothing.
                    if (!wall)
                        continue;
                    const CellWatts &watts = cells.try_emplace(wall, *wall).first->second;
                    // The map starts a screen's new entry at three zeros, so adding to it at once
                    // is sound.
                    byScreen[wall][caseIndex(circuit.phase)] += watts.at(panel);
                }
            }
        }
    }
    std::array<double, 3> loads{0, 0, 0};
    for (const auto &[wall, watts] : byScreen) {
        const double factor = sidebarWattFactor(primary, *wall);
        for (size_t i = 0; i < loads.size(); ++i)
            loads[i] += watts[i] * factor;
    }
    return loads;
}

QString panelsOnNoCircuitText(int64_t count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" panel") : QStringLiteral(" panels"))
           + QStringLiteral(" on no circuit");
}

QString panelsOnNoCircuitLines(const std::vector<PanelCoord> &panels, const std::vector<ScreenWall> &active)
{
    QStringList lines;
    for (const ScreenWall &wall : active) {
        const auto count = std::count_if(panels.begin(), panels.end(),
                                         [&wall](const PanelCoord &panel) { return panel.wallID == wall.id; });
        if (count > 0)
            lines << wall.name + QStringLiteral(": ") + QString::number(count);
    }
    return lines.join(QLatin1Char('\n'));
}

const QString &panelsOnNoCircuitHelp()
{
    static const QString text = QStringLiteral(
        "These panels were taken off their circuits by hand. The phase loads, Socapex cables and distros count "
        "them on the circuits Auto-Route would give them until every panel is on a circuit.");
    return text;
}

// 2400 W reads as 20 A (2400 / 120) or as 2.4 kW.
QString phaseLoadText(double watts, bool amps)
{
    return amps ? formatFixed1(watts / kAmpsVolts) + QStringLiteral(" A") : formatFixed1(watts / 1000.0) + QStringLiteral(" kW");
}

QString phaseLoadTooltip(bool amps)
{
    return amps ? QStringLiteral("Tap to show kW") : QStringLiteral("Tap to show amps (at 120V)");
}

// 15,360 W fills half the bar and 30,720 W or more all of it; zero and negative loads leave it
// empty.
double phaseBarFill(double watts)
{
    // A load that is no number fills nothing.
    const double fill = watts / kFullBarWatts;
    return fill > 0 ? std::min(fill, 1.0) : 0.0;
}

QString panelWattsAtBrightnessText(double watts)
{
    return QString::number(int64_t(std::trunc(watts))) + QStringLiteral("W/panel at this brightness");
}

QString circuitChipTooltip(const True1Circuit &circuit)
{
    return QStringLiteral("Phase ") + storedText(circuit.phase).toUpper() + QStringLiteral(" \u00B7 ")
           + QString::number(circuit.panelChain.size()) + QStringLiteral(" panels");
}

// A cable added by hand is listed even while it is empty; any other appears only once one of its
// circuits holds a panel.
bool socapexOutputListed(const SocapexOutput &output)
{
    return output.isManuallyAdded || std::any_of(output.circuits.begin(), output.circuits.end(),
                                                 [](const True1Circuit &c) { return !c.panelChain.empty(); });
}

// Creates the distros that are missing on the way to the index: index 2 with one distro present
// adds "Distro 2" and "Distro 3" and puts the cable on the last. A negative index returns false
// and leaves the wiring untouched.
bool addSocapexCable(std::optional<PowerWiringData> &wiring, int64_t distroIndex)
{
    if (distroIndex < 0)
        return false;
    std::vector<PowerDistro> distros = wiring ? wiring->distros : std::vector<PowerDistro>{};
    const auto emptyDistro = [&distros] {
        PowerDistro distro;
        distro.label = QStringLiteral("Distro ") + QString::number(distros.size() + 1);
        distros.push_back(std::move(distro));
    };
    if (distros.empty())
        emptyDistro();
    while (size_t(distroIndex) >= distros.size())
        emptyDistro();
    PowerDistro &distro = distros[size_t(distroIndex)];
    SocapexOutput output = SocapexOutput::create(int64_t(distro.socapexOutputs.size()));
    output.isManuallyAdded = true;
    distro.socapexOutputs.push_back(std::move(output));
    // A new value replaces the old wiring here, so the hand-made mark has to be set after this
    // line.
    wiring = PowerWiringData{std::move(distros)};
    wiring->markHandMade();
    return true;
}

// Only a cable added by hand can be removed; a bad index or any other cable returns false and
// changes nothing. A distro left without cables goes too, which moves the later ones down by one,
// and when no distro is left `wiring` itself becomes none.
bool removeSocapexCable(std::optional<PowerWiringData> &wiring, int64_t distroIndex, int64_t socapexIndex)
{
    if (!wiring || distroIndex < 0 || size_t(distroIndex) >= wiring->distros.size())
        return false;
    std::vector<SocapexOutput> &outputs = wiring->distros[size_t(distroIndex)].socapexOutputs;
    if (socapexIndex < 0 || size_t(socapexIndex) >= outputs.size() || !outputs[size_t(socapexIndex)].isManuallyAdded)
        return false;
    outputs.erase(outputs.begin() + socapexIndex);
    // Marked before the cleanup below, because `wiring` may hold no value after it.
    wiring->markHandMade();
    // `outputs` refers into the distro that is erased here, so it must not be used past this
    // point.
    if (outputs.empty())
        wiring->distros.erase(wiring->distros.begin() + distroIndex);
    if (wiring->distros.empty())
        wiring.reset();
    return true;
}

// Follows the circuit by its id, since its position can shift in an edit: when distro 0 is
// removed, {1, 0, 3} becomes {0, 0, 3}. The result is none when the address was not valid in
// `before`, when the circuit is gone, or when no wiring is left.
std::optional<PowerCircuitAddress> circuitAddressAfterEdit(const std::optional<PowerWiringData> &before,
                                                           const std::optional<PowerWiringData> &after,
                                                           const PowerCircuitAddress &address)
{
    const auto circuitAt = [](const PowerWiringData &wiring, const PowerCircuitAddress &a) -> const True1Circuit * {
        if (a.distroIndex < 0 || size_t(a.distroIndex) >= wiring.distros.size())
            return nullptr;
        const std::vector<SocapexOutput> &outputs = wiring.distros[size_t(a.distroIndex)].socapexOutputs;
        if (a.socapexIndex < 0 || size_t(a.socapexIndex) >= outputs.size())
            return nullptr;
        const std::vector<True1Circuit> &circuits = outputs[size_t(a.socapexIndex)].circuits;
        if (a.circuitIndex < 0 || size_t(a.circuitIndex) >= circuits.size())
            return nullptr;
        return &circuits[size_t(a.circuitIndex)];
    };
    const True1Circuit *circuit = before ? circuitAt(*before, address) : nullptr;
    if (!circuit || !after)
        return std::nullopt;
    for (size_t d = 0; d < after->distros.size(); ++d) {
        const std::vector<SocapexOutput> &outputs = after->distros[d].socapexOutputs;
        for (size_t s = 0; s < outputs.size(); ++s) {
            for (size_t c = 0; c < outputs[s].circuits.size(); ++c) {
                if (outputs[s].circuits[c].id == circuit->id)
                    return PowerCircuitAddress{int64_t(d), int64_t(s), int64_t(c)};
            }
        }
    }
    return std::nullopt;
}

} // namespace vm
