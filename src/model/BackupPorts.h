#pragma once
// Where signal redundancy carries a port's chain again: the backup port a route and a hand click
// write the chain onto, reversed, for the screens' processor and plan.

#include "model/HeliosRedundancyMode.h"
#include "model/plan/PortRuns.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"
#include "model/XDPortID.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

// The port that carries a port's chain reversed under signal redundancy: on a Brompton SX40
// the same number on the paired section (A-B, C-D); elsewhere A(2k-1) with A(2k). None for
// ports without a partner, and for a Megapixel VR Helios, whose backups depend on its screens.
std::optional<XDPortID> redundantPartnerPort(ProcessorType processor, const XDPortID &port);

// The same for the primary screen's processor, the Helios included: its backups go where the
// route puts them for the primary's Helios redundancy mode. "Switch": a unit whose route fills
// S primary switches backs switch j up on switch j + S, in blocks of 2S switches (1 with 1 + S,
// ..., then 2S + 1 with 3S + 1, ...); never on the same switch. "Tile Link": a switch the
// route gives b primaries (5 on a switch the route leaves empty) backs port k up on port k + b.
// S and b come from the runs the route plans for each unit of the screens. Worked out once for
// a screen or group.
class BackupPorts
{
public:
    BackupPorts(const ScreenWall &primary, GroupMembers walls);

    std::optional<XDPortID> of(const XDPortID &port) const;
    // Whether the port is the backup of its pair: its partner comes first (B and D on the SX40,
    // the even ports of the pairs, the backup switches or ports of the Helios).
    bool isBackup(const XDPortID &port) const;

private:
    ProcessorType m_processor;
    HeliosRedundancyMode m_heliosMode;
    std::vector<int64_t> m_unitRuns;
};

} // namespace vm
