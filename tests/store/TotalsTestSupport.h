#pragma once
// Builders for the totals, power and gear-list tests: screens, signal wiring that covers
// chosen columns, and power wiring made of given circuits.

#include "StoreTestSupport.h"

#include "model/PowerWiringData.h"
#include "model/SignalWiringData.h"

#include <algorithm>
#include <vector>

namespace vm::test {

// A store that keeps the signal wiring a test gives its screens: no re-route on writes.
class StoreKeepingWiring : public ProjectStore
{
public:
    StoreKeepingWiring() { setSignalRouter({}); }
};

// A fixture's first base: the settings are cleared before its store reads them.
struct ClearedSettings
{
    ClearedSettings() { clearSettings(); }
};

// Every panel of the given columns, column by column, top to bottom.
inline std::vector<PanelCoord> columnPanels(const ScreenWall &wall, int64_t firstColumn, int64_t columnCount)
{
    std::vector<PanelCoord> panels;
    for (int64_t c = firstColumn; c < firstColumn + columnCount; ++c) {
        for (int64_t r = 0; r < wall.heightRows; ++r)
            panels.push_back(PanelCoord{c, r, wall.id});
    }
    return panels;
}

inline SignalPortAssignment port(int64_t processor, XDSection section, int64_t number, std::vector<PanelCoord> chain)
{
    SignalPortAssignment a;
    a.portID.processorIndex = processor;
    a.portID.xdSection = section;
    a.portID.portNumber = number;
    a.panelChain = std::move(chain);
    return a;
}

// `columnsPerPort` columns of the screen per port A1, A2, ... on one processor, covering
// columns [0, coveredColumns); with backups each port is repeated on section B.
inline std::vector<SignalPortAssignment> portsByColumns(const ScreenWall &wall, int64_t columnsPerPort,
                                                        int64_t coveredColumns, bool backups, int64_t processor = 0)
{
    std::vector<SignalPortAssignment> ports;
    int64_t number = 1;
    for (int64_t c = 0; c < coveredColumns; c += columnsPerPort, ++number) {
        const auto chain = columnPanels(wall, c, std::min(columnsPerPort, coveredColumns - c));
        ports.push_back(port(processor, XDSection::a, number, chain));
        if (backups)
            ports.push_back(port(processor, XDSection::b, number, chain));
    }
    return ports;
}

inline True1Circuit circuit(PowerPhase phase, std::vector<PanelCoord> panels)
{
    True1Circuit c;
    c.phase = phase;
    c.panelChain = std::move(panels);
    return c;
}

inline SocapexOutput output(std::vector<True1Circuit> circuits, bool manual = false)
{
    SocapexOutput o;
    o.label = QStringLiteral("SOC");
    o.circuits = std::move(circuits);
    o.isManuallyAdded = manual;
    return o;
}

// One distro holding the given outputs.
inline PowerWiringData powerWiring(std::vector<SocapexOutput> outputs)
{
    PowerDistro distro;
    distro.label = QStringLiteral("Distro 1");
    distro.socapexOutputs = std::move(outputs);
    return PowerWiringData{{distro}};
}

inline GearTemplate gearTemplate(const QString &name, QuantityMode mode, double rate, int64_t spare = 0)
{
    GearTemplate t;
    t.name = name;
    t.quantityMode = mode;
    t.rate = rate;
    t.spare = spare;
    return t;
}

} // namespace vm::test
