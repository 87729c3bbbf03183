#pragma once
// A stored signal route read under the settings it stands in. It stands when every chain is on a
// unit the plan orders and on a port that unit has; every panel it chains is on a primary port
// of a main unit, and on one such port only; under signal redundancy each chain on a port that
// has a backup is carried reversed on that backup; under processor redundancy each main unit's
// chains are carried on its backup unit. A route made by hand and then read under other settings
// (redundancy turned on or off, a smaller screen, another processor) may break any of these: it
// must not stand in for the calculated figures, and every page that flags a route names the
// first thing it breaks.

#include "model/plan/PortRuns.h"
#include "model/ProcessorType.h"
#include "model/XDPortID.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vm {

struct RouteBreak
{
    enum class Kind {
        // A chain on a unit past the units the plan orders (`port` names it).
        unitOffPlan,
        // A chain on a port its unit does not have (`port`).
        portOffUnit,
        // A main unit drives no panel while its backup unit drives some (`unit`).
        idleMainUnit,
        // Panels on no primary port of a main unit but on a main unit's backup port (`panels`;
        // their copies may stand on a backup unit too).
        panelsOnBackupPorts,
        // Panels on no port of a main unit, only on a backup unit (`panels`).
        panelsOnBackupUnits,
        // A panel on two primary ports of main units: without signal redundancy, backup chains.
        panelOnTwoPorts,
        // `backup` does not carry `port`'s chain reversed (signal redundancy).
        backupPortDiffers,
        // Backup unit `backupUnit` does not carry main unit `unit`'s chains.
        backupUnitDiffers,
    };
    Kind kind = Kind::unitOffPlan;
    XDPortID port;
    XDPortID backup;
    int64_t unit = 0;
    int64_t backupUnit = 0;
    int64_t panels = 0;

    bool operator==(const RouteBreak &) const = default;
};

// The first of the rules above that the first member's stored route, made by hand, breaks for
// the members as they stand, in the order listed; none for a route that keeps them all, or
// without a wiring. Of the router's route only an idle main unit is said: the store routes it
// again where the settings change under it.
std::optional<RouteBreak> routeBreak(GroupMembers members);

// What the pages say of it, in the voice of the other route flags: "a chain on SX40 #4, a unit
// the plan has not: route again", "B1 does not back up A1 on SX40 #1: route again", ...
QString routeBreakText(const RouteBreak &found, ProcessorType processor, bool signalRedundancy);

} // namespace vm
