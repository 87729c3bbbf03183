#pragma once
// What the wiring sidebar shows, as pure functions: the screens its picker offers and their
// labels, the per-port budget and loads, the port tooltips and faces, the processor titles
// and the layout of one unit's ports.

#include "model/PanelCoord.h"
#include "model/PowerCircuitAddress.h"
#include "model/PowerWiringData.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"
#include "model/UnwiredPanels.h"
#include "model/XDPortID.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <array>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vm {

// The screens the "SCREEN" picker offers, in store order: every lone screen and each
// processor group once, by its first screen; projectors never.
std::vector<const ScreenWall *> wiringScreenChoices(const std::vector<ScreenWall> &walls);
// The picker's labels for `choices`, in order: each one's listed name (listedDisplayName).
// Where choices share a label, an unnamed group's adds its members' names ("Unnamed Group
// (Left + Unnamed)"), and those still alike add their place among the alike ("Unnamed Screen
// (2)").
QStringList screenChoiceLabels(const std::vector<const ScreenWall *> &choices, const std::vector<ScreenWall> &walls);

// The processor units the sidebar lists: those a wiring may use, and every unit the primary's
// stored wiring already uses (a file from before the packing took fewer), so each wired port
// has its place.
int64_t sidebarUnitCount(const std::vector<ScreenWall> &active, const ScreenWall *primary);

// Pixels one port may carry: the wired screen's per-port budget, the one the route packs to;
// 420,000 without one.
int64_t sidebarPortBudget(const ScreenWall *wired);

// The pixels of a chain, each panel weighed as the canvas weighs it; panels of screens not in
// `walls` weigh nothing.
int64_t chainPixels(const std::vector<PanelCoord> &chain, const WiringAutoRouter::WallsById &walls);

// A port's load against the budget; a budget below 1 counts as 1.
struct PortLoad
{
    double fraction = 0; // for a bar: stops at 1
    int64_t percent = 0; // truncated, above 100 for a port over its budget
    int64_t panels = 0;
};
PortLoad portLoad(int64_t pixels, int64_t budget, int64_t panels);

// " — 57% capacity (12 panels)"; "panels" for every count.
QString portLoadSuffix(const PortLoad &load);
// A port's tooltip: "XD B · P7" and the load when used.
QString xdPortTooltip(const XDPortID &port, const std::optional<PortLoad> &load);
// "Switch 3 Port 5" and the load when used.
QString heliosPortTooltip(int64_t switchNum, int64_t port, const std::optional<PortLoad> &load);
// "Port 3 (Primary) — 57% capacity (12 panels)" or "Port 3 (Primary) — unused".
QString primaryPortTooltip(int64_t port, const std::optional<PortLoad> &load);
// "Port 4 (Backup/Loopback of 3) — …" or "… — unused".
QString backupPortTooltip(int64_t port, int64_t primary, const std::optional<PortLoad> &load);

// "SX40 #2" with two or more units, the bare short name with one.
QString processorSectionTitle(ProcessorType processor, int64_t index, int64_t count);

// How one unit's ports are laid out in the sidebar.
enum class SidebarPortLayout {
    xdSections,     // Brompton SX40: XD A to XD D, ten ports each
    heliosSwitches, // Megapixel VR Helios: switches 1-8, ten ports each
    redundantPairs, // other processors with redundancy: primary and backup pairs in section A
    portGrid,       // other processors: the unit's ports as the router numbers them
};
SidebarPortLayout sidebarPortLayout(ProcessorType processor, bool redundancy);

// The ports of unit `unit` of a plain grid, numbered as the router numbers them (A1-A10, B1, …).
std::vector<XDPortID> gridPorts(ProcessorType processor, int64_t unit);
// A grid port's face: "B6" on units with more than ten ports, the plain number otherwise.
QString gridPortFace(const XDPortID &port, ProcessorType processor);

const QString &unroutedPanelsHelp();

// Whether the stored signal wiring of a screen or group (its screens with panels, the one that
// holds the wiring first) must be routed again before it stands for the figures: it leaves
// panels on no port, or gives a unit more than its canvas. The picker marks such a choice.
bool signalWiringNeedsRoute(std::span<const ScreenWall *const> members);

// The sidebar's warning on the same screens' stored wiring and its tooltip: "12 panels on no
// signal port", else the Signal card's words for a unit driving more than its canvas; while the
// wiring stands (or there is none), the editor's words for a panel larger than its unit or its
// port, which no route mends; else no text. Members that overlap on the group's canvas are named
// after any of these (canvasOverlapWarning).
struct SignalWiringWarning
{
    QString text;
    QString help;
    // The wiring must be routed again (signalWiringNeedsRoute): the picker marks the choice.
    bool needsRoute = false;
};
SignalWiringWarning signalWiringWarning(std::span<const ScreenWall *const> members);

// ---- Power --------------------------------------------------------------------------------

// The brightness card's amber.
QColor brightnessColor();
// The watt factor: the wired screen's brightness fraction while the primary screen's formula is
// "At Brightness"; 1 otherwise and without a primary screen.
double sidebarWattFactor(const ScreenWall *primary, const ScreenWall &wired);
// Watts on phase X, Y and Z of the wired screen's wiring over the active screens, times the factor.
std::array<double, 3> sidebarPhaseLoads(const ScreenWall &wired, const std::vector<ScreenWall> &active, double factor);
// The same over the circuits the figures read: a wiring that leaves panels on no circuit counts
// them where the route puts them (powerDistrosForFigures).
std::array<double, 3> sidebarPhaseLoads(const std::vector<PowerDistro> &distros, const std::vector<ScreenWall> &active,
                                        double factor);
// The same with each panel at its own screen's watt factor, its brightness while the primary
// screen's formula is "At Brightness": a group's members may stand at brightness of their own.
std::array<double, 3> sidebarPhaseLoads(const std::vector<PowerDistro> &distros, const std::vector<ScreenWall> &active,
                                        const ScreenWall *primary);
// "1 panel on no circuit", "40 panels on no circuit".
QString panelsOnNoCircuitText(int64_t count);
// Which screens those panels are on: "Broadcast: 40", one line per screen, in screen order.
QString panelsOnNoCircuitLines(const std::vector<PanelCoord> &panels, const std::vector<ScreenWall> &active);
const QString &panelsOnNoCircuitHelp();
// "3.0 kW", or in amperes at 120 V whatever the power standard: "25.0 A".
QString phaseLoadText(double watts, bool amps);
// "Tap to show kW" while amperes are shown, "Tap to show amps (at 120V)" otherwise.
QString phaseLoadTooltip(bool amps);
// The share of the bar a load fills: full at 30,720 W.
double phaseBarFill(double watts);
// "160W/panel at this brightness", the watts truncated.
QString panelWattsAtBrightnessText(double watts);
// "Phase Y · 12 panels"; "panels" for every count.
QString circuitChipTooltip(const True1Circuit &circuit);
// Whether an output is listed: it carries panels, or it was added by hand.
bool socapexOutputListed(const SocapexOutput &output);

// Appends a hand-added cable to distro `distroIndex`, creating the distros up to it; labels of
// existing cables stay. False (and nothing changed) for a negative index.
bool addSocapexCable(std::optional<PowerWiringData> &wiring, int64_t distroIndex);
// Removes a hand-added cable and its distro when it was the last there, and the wiring when no
// distro is left. False (and nothing changed) for indexes out of range or a routed cable.
bool removeSocapexCable(std::optional<PowerWiringData> &wiring, int64_t distroIndex, int64_t socapexIndex);
// The address of the circuit at `address` in `before` as it stands in `after`, found by its id;
// none when it is gone.
std::optional<PowerCircuitAddress> circuitAddressAfterEdit(const std::optional<PowerWiringData> &before,
                                                           const std::optional<PowerWiringData> &after,
                                                           const PowerCircuitAddress &address);

} // namespace vm
