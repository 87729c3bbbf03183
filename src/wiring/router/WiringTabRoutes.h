#pragma once
// The automatic routes the wiring tab starts on its own: after a change of the routing
// direction or of the active screens' settings, "Route All", and the power of screens that have
// none when the tab opens. They always keep the router's limits, expert mode or not. A group is
// routed from its primary screen on (its first screen with panels), and the result is stored
// there, as the store's own re-route does.

#include "model/GearEngine.h"
#include "model/PowerPhase.h"
#include "model/PowerStandard.h"
#include "model/ScreenWall.h"
#include "model/WiringRoutingMode.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QString>
#include <QUuid>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace vm {

class ProjectStore;

// The screens routed together, copied from their primary screen on, in their own order; the
// empty screens before it carry no panels. Empty for no screens.
std::vector<ScreenWall> wiringRouteList(const std::vector<const ScreenWall *> &screens);

// What each panel's full-white watts are multiplied by: the brightness under "At Brightness",
// else 1.
double wattFactor(const ScreenWall &holder);
// The same for a panel of `member` in the wiring `holder` holds: the member's own brightness
// under the holder's formula.
double wattFactor(const ScreenWall &holder, const ScreenWall &member);
// Watts per circuit for the screen that holds the wiring: its own standard, else the project's.
double routeCircuitWatts(const ScreenWall &holder, PowerStandard projectStandard);
// The most the router loads one circuit with, in the watts it counts (full white times the watt
// factor): the circuit's limit, and no more than keeps the TRUE1 chain it feeds within its
// rating at full white, whatever the brightness the circuit is sized at.
double routeChainLimit(const ScreenWall &holder, PowerStandard projectStandard);
// The same for the circuits of `member` in the route `holder` holds: at the member's watt factor.
double routeChainLimit(const ScreenWall &holder, const ScreenWall &member, PowerStandard projectStandard);
// How the tab's routes size the circuits of each screen of the wiring `holder` holds: at the
// screen's watt factor, within its chain limit.
WiringAutoRouter::CircuitSizingOf routeSizing(const ScreenWall &holder, PowerStandard projectStandard);

// What a route of the screens (primary first, as wiringRouteList gives them) reads of each of
// them with panels, in their order: kept with the wiring it makes, so that opening a file or
// undoing a step can tell a route made under other settings from one that still holds.
std::vector<PowerRouteSettings> powerRouteSettings(std::span<const ScreenWall *const> list,
                                                   PowerStandard projectStandard);
std::vector<PowerRouteSettings> powerRouteSettings(const std::vector<ScreenWall> &list, PowerStandard projectStandard);
// The route's distros as the wiring of the screens' primary, with what it was routed under.
PowerWiringData routedPowerWiring(std::vector<PowerDistro> distros, const std::vector<ScreenWall> &list,
                                  PowerStandard projectStandard);
// What a route of the screens writes over `stored`, their primary's wiring (null without one):
// the route with what it was routed under (`settings`, as powerRouteSettings gives them). Where
// it connects as the stored wiring does, the stored circuits stay, ids and all, and only the
// record is new: the wiring is the router's now, made under the settings of now, whoever made it
// before. None where the stored wiring is that already: nothing to write.
std::optional<PowerWiringData> powerWiringRoutedOver(const PowerWiringData *stored, std::vector<PowerDistro> route,
                                                     std::vector<PowerRouteSettings> settings);
std::optional<PowerWiringData> powerWiringRoutedOver(const PowerWiringData *stored, std::vector<PowerDistro> route,
                                                     const std::vector<ScreenWall> &list,
                                                     PowerStandard projectStandard);

// A stored power wiring read under the settings of now, as opening a file and undo or redo bring
// it in: what to store in its place, or none where it stands as it is. A route whose settings
// changed, or that leaves panels of its screens on no circuit, is routed again; one made by hand
// stands, flagged where it no longer fits or leaves panels off. Of one of unknown origin (an older
// file) only one that leaves panels off or no longer fits, and is a route (of this version or an
// earlier one) under some other limit, is taken for a stale route: one that fits may be the user's.
std::optional<PowerWiringData> powerWiringReadNow(std::span<const ScreenWall *const> list,
                                                  PowerStandard projectStandard);

// Whether the distros are the route the router gives the screens (primary first, as
// wiringRouteList gives them), each screen at its own watt factor under some circuit limit of its
// own: a wiring it made under another power standard, brightness or panel watts, not one made or
// changed by hand.
bool isPowerRouteUnderSomeLimit(const std::vector<ScreenWall> &list, const std::vector<PowerDistro> &distros);
// The same for the route versions before this one made (earlierPowerRoute): a wiring of an
// older file that powers only the panels of a canvas window, or weighs every cell as a whole
// panel.
bool isEarlierPowerRouteUnderSomeLimit(const std::vector<ScreenWall> &list, const std::vector<PowerDistro> &distros);

// powerWiringReadNow for every stored power wiring of `walls` (a project being opened, or the
// screens an undo step brought back, with `units` naming their groups and lone screens), by the
// id of the screen holding each; those that stand are not among them.
std::map<QUuid, PowerWiringData> powerWiringsReadNow(const std::vector<ScreenWall> &walls, PowerStandard projectStandard,
                                                     const std::set<QUuid> *units = nullptr);

// The direction the tab routes with: the primary screen's, brColMajor without one.
WiringRoutingMode tabRoutingDirection(const std::vector<const ScreenWall *> &activeWalls);

// "true-false" (signal redundancy, processor redundancy) per active screen, joined by "|".
QString signalSettingsSnapshot(const std::vector<const ScreenWall *> &activeWalls);
// The primary screen's watt formula, "-", and under "At Brightness" its brightness
// ("At Brightness-75.0"); "-" alone without active screens.
QString powerSettingsSnapshot(const std::vector<const ScreenWall *> &activeWalls);

// Routes the signal of the selected screen's active screens in the direction and stores it on
// their primary screen. False, with nothing written, when there is no primary screen.
bool routeActiveSignal(ProjectStore &store, const std::optional<QUuid> &selectedID, WiringRoutingMode direction);
// The same after the tab saw the active screens' redundancy settings change: a route made by
// hand stands, flagged where it no longer fits, as the store leaves it on every write; "Route
// All", the sidebar's "Auto-Route" and a new direction are how the user replaces it. False, with
// nothing written, then and without a primary screen.
bool rerouteActiveSignalAfterSettingsChange(ProjectStore &store, const std::optional<QUuid> &selectedID,
                                            WiringRoutingMode direction);
// The same for their power, with the primary screen's watt factor and circuit watts.
bool routeActivePower(ProjectStore &store, const std::optional<QUuid> &selectedID);
// The same after the tab saw the primary screen's watt formula or brightness change: a wiring
// made by hand stands, flagged where it no longer fits, as the store leaves it on every such
// change; "Route All" and the sidebar's "Auto-Route" are how the user replaces it. False, with
// nothing written, then and without a primary screen.
bool rerouteActivePowerAfterSettingsChange(ProjectStore &store, const std::optional<QUuid> &selectedID);

// Signal and power of every screen with panels and every group, once each, all in one
// direction; projectors are routed too. That direction is stored on every screen routed (a
// group's screens all of them) in one write, then every result in one more.
void routeAllScreens(ProjectStore &store, WiringRoutingMode direction);

// Power of every LED screen and group whose primary screen has no power wiring yet (an empty
// one counts as present). Filled in without marking the project changed: showing the screens
// is not editing them.
void routeMissingPowerWiring(ProjectStore &store);

// The power route routeMissingPowerWiring gives an LED screen or group without power wiring:
// the distros for its primary screen, and the screens routed.
struct PlannedPowerRoute
{
    QUuid holder;
    std::vector<QUuid> screens;
    std::shared_ptr<const std::vector<PowerDistro>> distros;
    // The holder's stored wiring leaves some of the screens' panels on no circuit, or holds
    // panels they lack: `distros` are its circuits as the figures read them (without those, the
    // panels on no circuit added where the route puts them). The wiring itself stays as it is.
    bool completesStored = false;
};
// Those routes in project order: one per screen or group that holds no power wiring yet, and one
// per stored wiring that does not hold exactly its screens' panels. Every power figure of a
// screen not routed yet is worked out from them, so it reads the same before and after its
// power is routed. A route of the store's own screens is kept until one of them is written.
std::vector<PlannedPowerRoute> plannedPowerRoutes(const std::vector<ScreenWall> &walls, PowerStandard projectStandard);

// One circuit as the phase loads weigh it: its phase and its panels' watts at full white, added
// up panel by panel in chain order, and at brightness, each run of panels of one screen at that
// screen's own brightness.
struct CircuitLoad
{
    PowerPhase phase = PowerPhase::x;
    double watts = 0.0;
    double wattsAtBrightness = 0.0;
    bool operator==(const CircuitLoad &) const = default;
};

// Adds up CircuitLoads panel by panel: told of each change of screen, handed each panel's watts,
// and asked for the load at the end of each circuit.
class CircuitLoadSum
{
public:
    void startScreen(const ScreenWall &wall)
    {
        closeRun();
        m_runFactor = wall.brightnessPercent / 100.0;
    }
    void add(double watts)
    {
        m_watts += watts;
        m_run += watts;
    }
    // The circuit's load; the next circuit starts on the same screen.
    CircuitLoad take(PowerPhase phase)
    {
        closeRun();
        const CircuitLoad load{phase, m_watts, m_atBrightness};
        m_watts = m_atBrightness = 0.0;
        return load;
    }

private:
    void closeRun()
    {
        m_atBrightness += m_run * m_runFactor;
        m_run = 0.0;
    }
    double m_watts = 0.0;
    double m_atBrightness = 0.0;
    double m_run = 0.0;
    double m_runFactor = 1.0;
};
// The loads of a wiring's circuits in circuit order, and for each distro where its circuits end
// among them and whether any of them carries a panel.
struct DistroCircuits
{
    size_t end = 0;
    bool fed = false;
    bool operator==(const DistroCircuits &) const = default;
};
struct CircuitLoads
{
    std::vector<CircuitLoad> circuits;
    std::vector<DistroCircuits> distros;
    bool operator==(const CircuitLoads &) const = default;
};
// The circuits the figures read for a screen or group (its stored wiring as it stands, that
// wiring completed, or the route it would get): the screen holding them, those circuits, their
// loads, and the screens whose panels they carry, each panel's watts read from that screen.
// Added up once per change of the screens and kept, so the figures need not walk every panel of
// the project on every read.
struct StoredCircuitLoads
{
    const ScreenWall *holder = nullptr;
    const std::vector<PowerDistro> *distros = nullptr;
    std::vector<const ScreenWall *> screens;
    std::shared_ptr<const CircuitLoads> loads;
};
// The planned routes as plannedPowerRoutes gives them, and the loads of every screen's and
// group's circuits, both in project order.
struct PowerFigureRoutes
{
    std::vector<PlannedPowerRoute> planned;
    std::vector<StoredCircuitLoads> stored;
};
PowerFigureRoutes powerFigureRoutes(const std::vector<ScreenWall> &walls, PowerStandard projectStandard);

// The panels the route of the screens (primary first, as wiringRouteList gives them) puts on a
// circuit that the primary's stored power wiring leaves on none, in route order; none without
// stored wiring.
std::vector<PanelCoord> panelsOnNoCircuit(std::span<const ScreenWall *const> list, PowerStandard projectStandard);
// The circuits every power figure reads for those screens: the primary's stored wiring, completed
// as plannedPowerRoutes completes it where it leaves panels on no circuit; without stored wiring,
// the route they would get. Valid while the screens are.
std::shared_ptr<const std::vector<PowerDistro>> powerDistrosForFigures(std::span<const ScreenWall *const> list,
                                                                       PowerStandard projectStandard);

// What the Wiring tab's power sidebar warns of, for every wired screen and group of the project,
// in project order, each named as the pages title it: "Main: 10 panels on no circuit", "IMAG: 16
// circuits above the 1920 W limit of USA". Every page that prints power figures read from those
// wirings names them too. None while every stored wiring holds its panels within its limits.
std::vector<QString> powerWiringWarnings(const std::vector<ScreenWall> &walls, PowerStandard projectStandard);

// Copies of `screens` with each planned route of `walls` (the whole project) stored on its
// primary screen where that screen is among them.
std::vector<ScreenWall> withPlannedPowerWiring(std::vector<ScreenWall> screens, const std::vector<ScreenWall> &walls,
                                               PowerStandard projectStandard);

// The TRUE1 jumps of the power those screens and groups would be given, as the gear list counts
// them before the power is routed.
PlannedPowerJumps plannedPowerJumps(const std::vector<ScreenWall> &walls, PowerStandard projectStandard);
PlannedPowerJumps plannedPowerJumps(const std::vector<PlannedPowerRoute> &routes);

} // namespace vm
