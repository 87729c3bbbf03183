#pragma once
// Routing by hand on the wiring tab: a click that moves one panel onto or off the highlighted
// port or circuit, and the selection bar's "Route" of a whole selection. Pure functions of the
// primary screen (which keeps the wiring of the active screens) and the active screens; the tab
// writes what they return.

#include "model/BackupPorts.h"
#include "model/PanelCoord.h"
#include "model/PowerCircuitAddress.h"
#include "model/PowerWiringData.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"
#include "model/SignalWiringData.h"
#include "model/WiringRoutingMode.h"
#include "model/XDPortID.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace vm {

// The budget of a port or circuit when expert mode lifts the limits of hand routing.
inline constexpr int64_t kExpertPortBudget = 4'611'686'018'427'387'903; // 2^62 - 1

// The backup port of `port` for the primary screen's processor and the plan of `walls`
// (BackupPorts; redundantPartnerPort for the processor alone).
std::optional<XDPortID> redundantPartnerPort(const ScreenWall &primary, const std::vector<const ScreenWall *> &walls,
                                             const XDPortID &port);

// Writes the port's chain reversed onto its partner (removing the partner's assignment when
// the chain is empty, appending one when it had none). Nothing for a port without a partner.
void rewritePartnerChain(SignalWiringData &wiring, const ScreenWall &primary,
                         const std::vector<const ScreenWall *> &walls, const XDPortID &port);

// Pixels of a panel for hand routing (half a panel in a half-height cell); 0 when its screen
// is not among `walls`.
int64_t handPanelPixels(const PanelCoord &panel, const std::vector<const ScreenWall *> &walls);
// Full-white watts of a panel, its CellWatts figure; 0 when its screen is not among `walls`.
double handPanelWatts(const PanelCoord &panel, const std::vector<const ScreenWall *> &walls);

// The first port (in list order) or circuit whose chain holds the panel.
std::optional<XDPortID> portHoldingPanel(const ScreenWall &primary, const PanelCoord &panel);
std::optional<PowerCircuitAddress> circuitHoldingPanel(const ScreenWall &primary, const PanelCoord &panel);

// Whether a comes before b in a route of the direction: columns then rows (row-major: rows
// then columns), each from the start corner; screens are not compared.
bool panelPrecedesInRoutingOrder(const PanelCoord &a, const PanelCoord &b, WiringRoutingMode mode);
// The panels in routing order, equal places in the order of their screens among `walls`.
std::vector<PanelCoord> panelsInRoutingOrder(const std::set<PanelCoord> &panels,
                                             const std::vector<const ScreenWall *> &walls, WiringRoutingMode mode);

// Why a click left a panel where it was: the port or circuit it was to go onto is full. What
// the chain carries, what the panel would add, and the limit (pixels or full-white watts).
struct HandRoutingRefusal
{
    enum class Onto { port, circuit };
    Onto onto = Onto::port;
    double carried = 0;
    double panel = 0;
    double limit = 0;

    bool operator==(const HandRoutingRefusal &) const = default;
};
// The alert's title and text for it.
QString handRoutingRefusalTitle(const HandRoutingRefusal &refusal);
QString handRoutingRefusalText(const HandRoutingRefusal &refusal);

// A click on `panel` with `port` highlighted: off the port when on it; otherwise onto the end
// of its chain, out of any other, when it fits the screen's pixelsPerPort (or expert mode is on).
// A panel that does not fit moves nowhere, and `refused` (when given) says why. Under
// redundancy the partner carries the reversed chain.
SignalWiringData clickSignalPanel(const ScreenWall &primary, const std::vector<const ScreenWall *> &walls,
                                  const XDPortID &port, const PanelCoord &panel, bool expert,
                                  std::optional<HandRoutingRefusal> *refused = nullptr);

// The primary's distros, grown with new ones up to the circuit's distro; none when the
// circuit's output or circuit does not exist there.
std::optional<std::vector<PowerDistro>> distrosHolding(const ScreenWall &primary, const PowerCircuitAddress &circuit);

// A click on `panel` with `circuit` highlighted, like clickSignalPanel within `circuitWatts`
// (0-W panels always fit). None when the circuit does not exist.
std::optional<PowerWiringData> clickPowerPanel(const ScreenWall &primary, const std::vector<const ScreenWall *> &walls,
                                               const PowerCircuitAddress &circuit, const PanelCoord &panel,
                                               double circuitWatts, bool expert,
                                               std::optional<HandRoutingRefusal> *refused = nullptr);

// The ports "Route" fills, in order: every port of the shown units, without the ports that
// back up another under signal redundancy (for processors other than the SX40 and the Helios
// the router's pairs: A1, A3, ... up to the unit's port count).
std::vector<XDPortID> selectionRoutePorts(const ScreenWall &primary, const std::vector<const ScreenWall *> &walls);

template<class Wiring>
struct SelectionRoute
{
    Wiring wiring;
    // Panels that found no room: on no chain, still selected.
    std::set<PanelCoord> unplaced;
};

// "Route" in signal mode: the selection in routing order from the highlighted port (when
// listed) or the first with room, onto each port while it stays within pixelsPerPort, never
// back to an earlier one; the last port takes only what fits. None without ports. `start`
// receives the port the route started from.
std::optional<SelectionRoute<SignalWiringData>> routeSelectionSignal(const ScreenWall &primary,
                                                                     const std::vector<const ScreenWall *> &walls,
                                                                     const std::set<PanelCoord> &selection,
                                                                     const std::optional<XDPortID> &highlighted,
                                                                     bool expert, XDPortID *start = nullptr);

// "Route" in power mode: the selection in routing order onto the circuit while it stays within
// `circuitWatts` (0-W panels always fit). None when the circuit does not exist.
std::optional<SelectionRoute<PowerWiringData>> routeSelectionPower(const ScreenWall &primary,
                                                                   const std::vector<const ScreenWall *> &walls,
                                                                   const std::set<PanelCoord> &selection,
                                                                   const PowerCircuitAddress &circuit,
                                                                   double circuitWatts, bool expert);

} // namespace vm
