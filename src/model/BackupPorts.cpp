/*
 * Finds the port that carries a port's chain a second time. Processors with a fixed pairing are
 * answered from the port alone; for the Helios the pairing depends on how many runs each unit has.
 * The constructor therefore plans the screens once and keeps those counts, of() turns them into a
 * partner, and isBackup() compares a port with its partner.
 */
#include "model/BackupPorts.h"

#include "model/EnumCases.h"
#include "model/Numeric.h"
#include "model/plan/UnitPlanner.h"

#include <algorithm>
#include <tuple>

namespace vm {

std::optional<XDPortID> redundantPartnerPort(ProcessorType processor, const XDPortID &port)
{
    XDPortID partner = port;
    if (processor == ProcessorType::megapixelHelios)
        return std::nullopt;
    if (processor == ProcessorType::bromptonSX40) {
        switch (port.xdSection) {
        case XDSection::a: partner.xdSection = XDSection::b; break;
        case XDSection::b: partner.xdSection = XDSection::a; break;
        case XDSection::c: partner.xdSection = XDSection::d; break;
        case XDSection::d: partner.xdSection = XDSection::c; break;
        default: return std::nullopt;
        }
        return partner;
    }
    if (port.xdSection != XDSection::a || port.portNumber < 1)
        return std::nullopt;
    // Odd and even neighbours swap, so applying this twice gives the port back: 3 goes to 4 and 4
    // to 3.
    partner.portNumber = port.portNumber % 2 == 1 ? port.portNumber + 1 : port.portNumber - 1;
    return partner;
}

BackupPorts::BackupPorts(const ScreenWall &primary, GroupMembers walls)
    : m_processor(primary.processorType)
    , m_heliosMode(primary.heliosRedundancyMode)
{
    // Only the Helios branch of of() reads m_unitRuns, so other processors skip the planning.
    if (m_processor != ProcessorType::megapixelHelios || walls.empty())
        return;
    const RunPlanRef plan = planUnits(walls, primary.wiringRoutingMode);
    for (const UnitRuns &unit : plan->unitRuns)
        m_unitRuns.push_back(unit.runs);
}

std::optional<XDPortID> BackupPorts::of(const XDPortID &port) const
{
    if (m_processor != ProcessorType::megapixelHelios)
        return redundantPartnerPort(m_processor, port);
    const int64_t switchNum = int64_t(caseIndex(port.xdSection)) + 1;
    const int64_t n = port.portNumber;
    if (n < 1 || n > kHeliosPortsPerSwitch)
        return std::nullopt;
    // A processor-redundancy backup unit, numbered from the routing units on, carries its main
    // unit's runs.
    const int64_t planned = int64_t(m_unitRuns.size());
    // A negative index or an empty plan counts as 0 runs, and testing planned first keeps the
    // modulo from dividing by zero.
    const int64_t runs = port.processorIndex >= 0 && planned > 0 ? m_unitRuns[size_t(port.processorIndex % planned)] : 0;
    XDPortID partner = port;
    switch (m_heliosMode) {
    case HeliosRedundancyMode::seamlessSwitch: {
        const int64_t s = std::max<int64_t>(ceilDivide(runs, kHeliosPortsPerSwitch), 1);
        // Position inside a block of 2S switches, from 0. With S = 2, switch 1 pairs with 3,
        // switch 3 (position 2) goes back to 1, and 5 pairs with 7.
        const int64_t within = (switchNum - 1) % (2 * s);
        const int64_t other = within < s ? switchNum + s : switchNum - s;
        if (other > kHeliosSwitchesPerUnit)
            return std::nullopt;
        partner.xdSection = allCases<XDSection>()[size_t(other - 1)];
        return partner;
    }
    case HeliosRedundancyMode::tileLink: {
        constexpr int64_t kFull = kHeliosPortsPerSwitch / 2;
        // Runs left for this switch once the earlier ones are full. With 7 runs, switch 2 has b =
        // 2: ports 1 and 2 pair with 3 and 4, and port 5 has no partner.
        int64_t b = std::clamp<int64_t>(runs - kFull * (switchNum - 1), 0, kFull);
        if (b == 0)
            b = kFull;
        if (n > 2 * b)
            return std::nullopt;
        partner.portNumber = n <= b ? n + b : n - b;
        return partner;
    }
    case HeliosRedundancyMode::none:
    case HeliosRedundancyMode::dualHelios:
        return std::nullopt; // these modes back nothing up on the switches
    }
    return std::nullopt;
}

bool BackupPorts::isBackup(const XDPortID &port) const
{
    const std::optional<XDPortID> partner = of(port);
    // Section decides before port number. The processor index needs no comparing, since of()
    // copies it unchanged.
    return partner && std::tie(partner->xdSection, partner->portNumber) < std::tie(port.xdSection, port.portNumber);
}

} // namespace vm
