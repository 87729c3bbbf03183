#include "wiring/router/WiringSidebarFigures.h"

#include "model/ScreenPorts.h"

#include <QSet>

#include <algorithm>

namespace vm {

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

QString screenChoiceLabel(const ScreenWall &wall)
{
    if (wall.processorGroupID)
        return wall.groupName.isEmpty() ? QStringLiteral("Combined") : wall.groupName;
    return wall.name.isEmpty() ? QStringLiteral("Screen") : wall.name;
}

int64_t sidebarPortBudget(const ScreenWall *wired)
{
    return wired ? canvasPortPixelLimit(*wired) : 420'000;
}

int64_t chainPixels(const std::vector<PanelCoord> &chain, const WiringAutoRouter::WallsById &walls)
{
    int64_t total = 0;
    for (const PanelCoord &panel : chain)
        total += WiringAutoRouter::panelPixelWeight(panel, walls);
    return total;
}

PortLoad portLoad(int64_t pixels, int64_t budget, int64_t panels)
{
    PortLoad load;
    load.fraction = std::min(double(pixels) / double(std::max<int64_t>(budget, 1)), 1.0);
    load.percent = static_cast<int64_t>(100.0 * load.fraction);
    load.panels = panels;
    return load;
}

QString portLoadSuffix(const PortLoad &load)
{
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
    return count >= 2 ? name + QStringLiteral(" #") + QString::number(index + 1) : name;
}

SidebarPortLayout sidebarPortLayout(ProcessorType processor, bool redundancy)
{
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

QString unroutedPanelsText(int64_t count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" panel") : QStringLiteral(" panels"))
           + QStringLiteral(" on no signal port");
}

const QString &unroutedPanelsHelp()
{
    static const QString text = QStringLiteral(
        "No port was left for these panels, or they were taken off by hand. They show on the canvas without a port "
        "colour, and the statistics use calculated figures until every panel is on a port.");
    return text;
}

} // namespace vm
