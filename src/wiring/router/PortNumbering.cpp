// Port lists of each processor family and the schemes that put chains on ports: plain numbering,
// backup ports for signal redundancy, the Helios switch schemes and processor-redundancy copies.

#include "wiring/router/PortSchemes.h"

#include "model/ModelLimits.h"
#include "model/Numeric.h"

#include <algorithm>
#include <array>

namespace vm::WiringAutoRouter {

namespace {

// A Brompton SX40 section (one XD box) has ten ports; other processors are listed in tens too.
constexpr int64_t kPortsPerSection = 10;
constexpr int64_t kHeliosSwitches = kHeliosSwitchesPerUnit;
constexpr int64_t kSwitchPorts = kHeliosPortsPerSwitch;
constexpr int64_t kHeliosPortsPerProcessor = kHeliosSwitches * kSwitchPorts;
// Opening a project refuses stored ports outside the numbers given here.
static_assert(kPortsPerSection <= kMaxPortNumber && kSwitchPorts <= kMaxPortNumber);
// "Tile Link" keeps each primary and its backup on one switch: half its ports each.
constexpr int64_t kTileLinkPrimariesPerSwitch = kSwitchPorts / 2;

constexpr std::array<XDSection, 4> kSX40Sections{XDSection::a, XDSection::b, XDSection::c, XDSection::d};

XDSection sectionAt(int64_t index)
{
    const auto &sections = allCases<XDSection>();
    return sections[size_t(std::clamp<int64_t>(index, 0, int64_t(sections.size()) - 1))];
}

SignalPortAssignment assignment(int64_t unit, XDSection section, int64_t port, PanelChain chain)
{
    return SignalPortAssignment{XDPortID{unit, section, port}, std::move(chain)};
}

void appendSX40Unit(std::vector<XDPortID> &list, int64_t unit)
{
    for (const XDSection section : kSX40Sections) {
        for (int64_t p = 1; p <= kPortsPerSection; ++p)
            list.push_back(XDPortID{unit, section, p});
    }
}

} // namespace

XDSection heliosSwitchSection(int64_t switchNum)
{
    return sectionAt(switchNum - 1);
}

XDSection sx40BackupSection(XDSection primary)
{
    return primary == XDSection::a ? XDSection::b : XDSection::d;
}

std::vector<XDPortID> allPortIDs(ProcessorType processor, int64_t units)
{
    std::vector<XDPortID> list;
    if (processor == ProcessorType::megapixelHelios) {
        // The Helios ports are its switch ports, stored as sections A-H like the router's.
        for (const HeliosPortID &port : heliosPortIDs(units))
            list.push_back(XDPortID{port.processorIndex, heliosSwitchSection(port.switchNum), port.portNumber});
        return list;
    }
    for (int64_t i = 0; i < units; ++i) {
        if (processor == ProcessorType::bromptonSX40) {
            appendSX40Unit(list, i);
            continue;
        }
        const int64_t ports = portsPerUnit(processor);
        for (int64_t j = 0; j < ports; ++j)
            list.push_back(XDPortID{i, sectionAt(j / kPortsPerSection), j % kPortsPerSection + 1});
    }
    return list;
}

std::vector<XDPortID> sx40BalancedPortIDs(int64_t count, const std::vector<XDSection> &sections)
{
    std::vector<XDPortID> list;
    if (sections.empty() || count < 1)
        return list;
    const int64_t k = int64_t(sections.size());
    const int64_t q = count / k;
    const int64_t r = count % k;
    for (int64_t i = 0; i < k; ++i) {
        const int64_t ports = std::min(i < r ? q + 1 : q, kPortsPerSection);
        for (int64_t p = 1; p <= ports; ++p)
            list.push_back(XDPortID{0, sections[size_t(i)], p});
    }
    return list;
}

std::vector<XDPortID> simplestPortIDs(int64_t blockSize, ProcessorType processor, int64_t units)
{
    // A block wider than a section cannot pair A with B at the same numbers: plain numbering
    // keeps every port a real one.
    if (processor != ProcessorType::bromptonSX40 || blockSize < 1 || blockSize > kPortsPerSection)
        return allPortIDs(processor, units);

    const int64_t blocks = kPortsPerSection / blockSize;
    const std::array<std::pair<XDSection, XDSection>, 2> pairs{{{XDSection::a, XDSection::b},
                                                                {XDSection::c, XDSection::d}}};
    std::vector<XDPortID> list;
    for (int64_t i = 0; i < units; ++i) {
        for (const auto &[first, second] : pairs) {
            for (int64_t b = 0; b < blocks; ++b) {
                const int64_t base = b * blockSize + 1;
                for (const XDSection section : {first, second}) {
                    for (int64_t p = base; p < base + blockSize; ++p)
                        list.push_back(XDPortID{i, section, p});
                }
            }
        }
    }
    return list;
}

std::vector<XDPortID> sx40RedundantPortIDs(int64_t blockSize, int64_t units, int64_t limit)
{
    std::vector<XDPortID> list;
    if (blockSize < 1)
        return list;
    // Blocks wider than a section take its ten ports, as simplestPortIDs does.
    const int64_t perSection =
        blockSize > kPortsPerSection ? kPortsPerSection : (kPortsPerSection / blockSize) * blockSize;
    for (int64_t i = 0; i < units; ++i) {
        if (limit <= kPortsPerSection) {
            for (int64_t p = 1; p <= std::max<int64_t>(limit, 1); ++p)
                list.push_back(XDPortID{i, XDSection::a, p});
            continue;
        }
        for (const XDSection section : {XDSection::a, XDSection::c}) {
            for (int64_t p = 1; p <= perSection; ++p)
                list.push_back(XDPortID{i, section, p});
        }
    }
    return list;
}

std::vector<HeliosPortID> heliosPortIDs(int64_t processors)
{
    std::vector<HeliosPortID> list;
    for (int64_t i = 0; i < processors; ++i) {
        for (int64_t s = 1; s <= kHeliosSwitches; ++s) {
            for (int64_t p = 1; p <= kSwitchPorts; ++p)
                list.push_back(HeliosPortID{i, s, p});
        }
    }
    return list;
}

NumberedChains numberFromPortList(std::vector<PanelChain> &chains, const std::vector<XDPortID> &ports, int64_t unit)
{
    NumberedChains out;
    const size_t n = std::min(chains.size(), ports.size());
    out.assignments.reserve(n);
    for (size_t i = 0; i < n; ++i)
        out.assignments.push_back(assignment(unit, ports[i].xdSection, ports[i].portNumber, std::move(chains[i])));
    out.chainsPlaced = n;
    return out;
}

NumberedChains numberSx40Redundant(std::vector<PanelChain> &chains, const std::vector<XDPortID> &ports, int64_t unit)
{
    NumberedChains out;
    const size_t n = std::min(chains.size(), ports.size());
    out.assignments.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const XDPortID &port = ports[i];
        PanelChain backup = reverseChain(chains[i]);
        out.assignments.push_back(assignment(unit, port.xdSection, port.portNumber, std::move(chains[i])));
        out.assignments.push_back(assignment(unit, sx40BackupSection(port.xdSection), port.portNumber, std::move(backup)));
    }
    out.chainsPlaced = n;
    return out;
}

NumberedChains numberPaired(std::vector<PanelChain> &chains, ProcessorType processor, int64_t unit)
{
    NumberedChains out;
    const int64_t ports = portsPerUnit(processor);
    size_t i = 0;
    for (; i < chains.size() && 2 * int64_t(i) + 2 <= ports; ++i) {
        const int64_t primary = 2 * int64_t(i) + 1;
        PanelChain backup = reverseChain(chains[i]);
        out.assignments.push_back(assignment(unit, XDSection::a, primary, std::move(chains[i])));
        out.assignments.push_back(assignment(unit, XDSection::a, primary + 1, std::move(backup)));
    }
    out.chainsPlaced = i;
    return out;
}

NumberedChains numberHeliosPrimary(std::vector<PanelChain> &chains, int64_t unit)
{
    NumberedChains out;
    const size_t n = std::min(chains.size(), size_t(kHeliosPortsPerProcessor));
    out.assignments.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const int64_t switchNum = int64_t(i) / kSwitchPorts + 1;
        const int64_t port = int64_t(i) % kSwitchPorts + 1;
        out.assignments.push_back(assignment(unit, heliosSwitchSection(switchNum), port, std::move(chains[i])));
    }
    out.chainsPlaced = n;
    return out;
}

NumberedChains numberHeliosRedundancy(std::vector<PanelChain> &chains, int64_t unit, HeliosRedundancyMode mode)
{
    NumberedChains out;
    const int64_t count = int64_t(chains.size());
    size_t next = 0;
    const auto placePair = [&](int64_t primarySwitch, int64_t primaryPort, int64_t backupSwitch, int64_t backupPort) {
        PanelChain &chain = chains[next++];
        PanelChain backup = reverseChain(chain);
        out.assignments.push_back(assignment(unit, heliosSwitchSection(primarySwitch), primaryPort, std::move(chain)));
        out.assignments.push_back(assignment(unit, heliosSwitchSection(backupSwitch), backupPort, std::move(backup)));
    };

    switch (mode) {
    case HeliosRedundancyMode::none:
    case HeliosRedundancyMode::dualHelios:
        break;
    case HeliosRedundancyMode::tileLink:
        for (int64_t s = 1; s <= kHeliosSwitches && int64_t(next) < count; ++s) {
            const int64_t b = std::min(count - int64_t(next), kTileLinkPrimariesPerSwitch);
            for (int64_t k = 1; k <= b; ++k)
                placePair(s, k, s, k + b);
        }
        break;
    case HeliosRedundancyMode::seamlessSwitch: {
        if (count == 0)
            break;
        const int64_t switches = ceilDivide(count, kSwitchPorts);
        if (switches >= kHeliosSwitches)
            break;
        for (int64_t j = 1; j + switches <= kHeliosSwitches && j <= switches; ++j) {
            const int64_t b = std::min(count - int64_t(next), kSwitchPorts);
            for (int64_t k = 1; k <= b; ++k)
                placePair(j, k, j + switches, k);
        }
        break;
    }
    }
    out.chainsPlaced = next;
    return out;
}

// The public schemes number a copy: the caller keeps its chains.
std::vector<SignalPortAssignment> assignFromPortList(const std::vector<PanelChain> &chains,
                                                     const std::vector<XDPortID> &ports, int64_t unit)
{
    std::vector<PanelChain> copy = chains;
    return numberFromPortList(copy, ports, unit).assignments;
}

std::vector<SignalPortAssignment> sx40RedundantAssignments(const std::vector<PanelChain> &chains,
                                                           const std::vector<XDPortID> &ports, int64_t unit)
{
    std::vector<PanelChain> copy = chains;
    return numberSx40Redundant(copy, ports, unit).assignments;
}

std::vector<SignalPortAssignment> pairedPortAssignments(const std::vector<PanelChain> &chains,
                                                        ProcessorType processor, int64_t unit)
{
    std::vector<PanelChain> copy = chains;
    return numberPaired(copy, processor, unit).assignments;
}

std::vector<SignalPortAssignment> heliosPrimaryAssignments(const std::vector<PanelChain> &chains, int64_t unit)
{
    std::vector<PanelChain> copy = chains;
    return numberHeliosPrimary(copy, unit).assignments;
}

std::vector<SignalPortAssignment> heliosRedundancyAssignments(const std::vector<PanelChain> &chains, int64_t unit,
                                                              HeliosRedundancyMode mode)
{
    std::vector<PanelChain> copy = chains;
    return numberHeliosRedundancy(copy, unit, mode).assignments;
}

std::vector<SignalPortAssignment> processorRedundancyCopies(const std::vector<SignalPortAssignment> &assignments,
                                                            int64_t units)
{
    std::vector<SignalPortAssignment> copies;
    copies.reserve(assignments.size());
    for (const SignalPortAssignment &a : assignments) {
        SignalPortAssignment copy = a;
        copy.portID.processorIndex = addSaturating(a.portID.processorIndex, units);
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace vm::WiringAutoRouter
