#include "model/SignalInfrastructure.h"

#include "model/GroupMembership.h"
#include "model/Numeric.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"
#include "model/UnwiredPanels.h"

#include <algorithm>

namespace vm {

namespace {

enum class Family { sx40, helios, plain };

Family familyOf(ProcessorType type)
{
    if (type == ProcessorType::bromptonSX40)
        return Family::sx40;
    return type == ProcessorType::megapixelHelios ? Family::helios : Family::plain;
}

QString number(int64_t value) { return QString::number(value); }

QString portsText(std::optional<double> ports) { return ports ? formatQuantity(*ports) : QStringLiteral("—"); }

// XD boxes and network switches are counted from the ports they carry, as the gear list orders
// them: "10 ports each", "12 ports each".
QString distributionUnitText(ProcessorType processor)
{
    return number(portsPerDistributionBox(processor).value_or(0)) + QStringLiteral(" ports each");
}

// Processor units of a member as if it stood alone, with its extras and its redundancy backups.
int64_t standaloneUnits(const ScreenWall &wall)
{
    const int64_t units = addSaturating(processorsNeeded(wall).value_or(1), wall.extraProcessors);
    return wall.processorRedundancy ? multiplySaturating(units, 2) : units;
}

QString modeText(const std::vector<ScreenWall> &members)
{
    if (members.empty())
        return QStringLiteral("per screen");
    if (members.front().groupMirrorMode)
        return QStringLiteral("mirrored ×2");
    return members.front().groupUnifiedMode ? QStringLiteral("unified pool") : QStringLiteral("per screen");
}

std::optional<QString> unroutedNote(int64_t count)
{
    if (count <= 0)
        return std::nullopt;
    return unroutedPanelsText(count);
}

// The cells of one screen: forms A and C, which differ in their unit texts and in where the
// figures come from.
void addScreenCells(SignalInfrastructureCard &card, const ScreenWall &wall, std::optional<double> ports,
                    std::optional<int64_t> boxes, int64_t units, const QString &portsUnit, const QString &unitsUnit)
{
    const Family family = familyOf(wall.processorType);
    card.cells.push_back(statCell(QStringLiteral("Signal Ports"), portsText(ports), portsUnit));
    if (family == Family::sx40)
        card.cells.push_back(statCell(QStringLiteral("XD Boxes"), number(boxes.value_or(0)),
                                      distributionUnitText(wall.processorType)));
    // Another member edited on its own shows no switches.
    if (family == Family::helios && card.form == SignalCardForm::single)
        card.cells.push_back(statCell(QStringLiteral("Network Switches"), number(boxes.value_or(0)),
                                      distributionUnitText(wall.processorType)));
    card.cells.push_back(statCell(shortName(wall.processorType) + QStringLiteral(" Required"), number(units), unitsUnit));
}

} // namespace

bool showsSignalInfrastructureCard(const ScreenWall &wall)
{
    return hasPanels(wall) && !isProjector(wall);
}

double memberWiredPortDemand(const ScreenWall &wall, const SignalWiringData &wiring)
{
    const int64_t ports =
        wiring.usedPortCount(wall.id, wall.processorType == ProcessorType::bromptonSX40, wall.redundancy);
    return double(wall.redundancy ? multiplySaturating(ports, 2) : ports);
}

std::optional<int64_t> distributionBoxesForPorts(const ScreenWall &wall, double ports)
{
    const std::optional<int> perBox = portsPerDistributionBox(wall.processorType);
    if (!(ports > 0) || !perBox || *perBox <= 0)
        return std::nullopt;
    const int64_t copies = wall.redundancy ? 2 : 1;
    return multiplySaturating(ceilOr(ports / double(copies) / double(*perBox)), copies);
}

SignalInfrastructureCard signalInfrastructureCard(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    SignalInfrastructureCard card;
    const Family family = familyOf(wall.processorType);
    // A group of one stands alone, as its processors drive it: every figure of the screen alone.
    if (!standsInProcessorGroup(wall, walls)) {
        if (wall.processorGroupID)
            return signalInfrastructureCard(withoutGroup(wall), walls);
        card.form = SignalCardForm::single;
        card.columns = family == Family::plain ? 2 : 3;
        const std::optional<double> ports = wiredPortDemand(wall) ? wiredPortDemand(wall) : portsNeeded(wall);
        // The screen's plan, as the totals, the summary and the gear list count it.
        const ScreenWall *const self[] = {&wall};
        addScreenCells(card, wall, ports, plannedDistributionUnits(self), unitPlan(self).total(),
                       QStringLiteral("ports needed"), QStringLiteral("for this screen"));
        if (signalWiringLeavesPanelsUnrouted(wall))
            card.cells.front().warningNote = unroutedNote(int64_t(unwiredPanels(wall).size()));
        else if (signalWiringOverrunsUnits(self))
            card.cells.front().warningNote = wiringOverrunText(self);
        else
            card.cells.front().warningNote = joinedWarnings(panelPixelWarning(wall), panelPortWarning(wall));
        return card;
    }

    const QUuid groupID = *wall.processorGroupID;
    std::vector<ScreenWall> members;
    std::copy_if(walls.begin(), walls.end(), std::back_inserter(members),
                 [&](const ScreenWall &w) { return isConfiguredWallInGroup(w, groupID); });
    const ProcessorGroup group{groupID, members};
    const std::optional<double> wiredGroupPorts = wiredPortDemand(group);
    const double groupPorts = wiredGroupPorts ? *wiredGroupPorts : portsNeeded(group);
    const int64_t groupUnits = unitPlan(refOf(group).members()).total();
    const QString shortText = shortName(wall.processorType);
    card.headerLine = QStringLiteral("Shared processor group · ") + number(groupUnits) + QStringLiteral(" × ") + shortText;
    card.canvasLine = QStringLiteral("Canvas: ") + number(canvasWidth(group)) + QStringLiteral(" × ")
                      + number(canvasHeight(group)) + QStringLiteral(" px · ") + number(clampedTrunc(groupPorts))
                      + QStringLiteral(" ports");
    const bool unrouted = signalWiringLeavesPanelsUnrouted(members);

    // The group's figures stand on the card of the member that speaks for it: the first that
    // drives panels, so that a projector or an emptied screen standing first moves no figure.
    const std::vector<const ScreenWall *> memberRefs = addressesOf(members);
    if (!memberRefs.empty() && groupLead(memberRefs).id == wall.id) {
        card.form = SignalCardForm::groupHead;
        card.columns = family == Family::plain ? 2 : 3;
        card.cells.push_back(
            statCell(QStringLiteral("Total Signal Ports"), formatQuantity(groupPorts), QStringLiteral("all screens combined")));
        if (family == Family::sx40) {
            card.cells.push_back(
                statCell(QStringLiteral("XD Boxes"), number(plannedDistributionUnits(group)), modeText(members)));
        } else if (family == Family::helios) {
            card.cells.push_back(statCell(QStringLiteral("Network Switches"), number(plannedDistributionUnits(group)),
                                          distributionUnitText(wall.processorType)));
        }
        card.cells.push_back(
            statCell(shortText + QStringLiteral(" Required"), number(groupUnits), QStringLiteral("for this group")));
        if (unrouted)
            card.cells.front().warningNote = unroutedNote(int64_t(unwiredPanels(members).size()));
        else if (signalWiringOverrunsUnits(addressesOf(members)))
            card.cells.front().warningNote = wiringOverrunText(addressesOf(members));
        else
            card.cells.front().warningNote =
                joinedWarnings(panelPixelWarning(addressesOf(members)), panelPortWarning(addressesOf(members)));
        // Members over one another on the canvas stand whatever the wiring says.
        card.cells.front().warningNote =
            joinedWarnings(card.cells.front().warningNote, canvasOverlapWarning(addressesOf(members)));
        return card;
    }

    card.form = SignalCardForm::groupMember;
    card.columns = family == Family::sx40 ? 3 : 2;
    std::optional<double> ports;
    std::optional<int64_t> boxes;
    // The group's route read as the group reads it: a route that breaks its settings or overruns
    // its units stands in for no figure, here as on the group's card and every page.
    const bool overrun = !unrouted && signalWiringOverrunsUnits(memberRefs);
    if (!members.empty() && members.front().signalWiring && !overrun) {
        ports = memberWiredPortDemand(wall, *members.front().signalWiring);
        boxes = distributionBoxesForPorts(wall, *ports);
    } else {
        ports = portsNeeded(wall);
    }
    if (!boxes)
        boxes = distributionBoxCount(wall);
    addScreenCells(card, wall, ports, boxes, standaloneUnits(wall), QStringLiteral("this screen"),
                   QStringLiteral("standalone"));
    if (unrouted) {
        const std::vector<PanelCoord> missing = unwiredPanels(members);
        card.cells.front().warningNote = unroutedNote(
            std::count_if(missing.begin(), missing.end(), [&](const PanelCoord &p) { return p.wallID == wall.id; }));
    } else if (overrun) {
        card.cells.front().warningNote = wiringOverrunText(memberRefs);
    } else {
        card.cells.front().warningNote = joinedWarnings(panelPixelWarning(wall), panelPortWarning(wall));
    }
    card.cells.front().warningNote =
        joinedWarnings(card.cells.front().warningNote, canvasOverlapWarning(addressesOf(members)));
    return card;
}

} // namespace vm
