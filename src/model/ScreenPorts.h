#pragma once
// Signal figures of one screen: the per-port pixel budget, ports and distribution units
// needed, processor units, the canvas the processor receives, the capacity warnings, and
// the port and distribution-unit counts read back from the stored signal wiring.

#include "model/HeliosRedundancyMode.h"
#include "model/plan/PortRuns.h"
#include "model/plan/UnitLimits.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"
#include "model/SignalPortAssignment.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

// Whether LED processor units drive the screen: it has panels and is not a projector screen.
// A projector screen takes no processor unit, whatever processor its stored fields name, so
// every processor figure (units, zones, pools, per-processor images) asks this first.
bool usesProcessorUnits(const ScreenWall &wall);

// Whole panels that fit one port's budget (half-panel steps for "ROE Graphite").
double panelsPerPort(const ScreenWall &wall);

// Processor ports the screen needs: the runs its routing direction's packing makes, doubled
// with redundancy; absent for an empty or a projector screen, 0 where a manual window shows no
// panel (its one unit stands idle).
std::optional<double> portsNeeded(const ScreenWall &wall);

// XD boxes, QD-S units or network switches needed: the sections the route's port lists will
// reach, unit by unit, backup units included; absent for processors without them.
std::optional<int64_t> distributionBoxCount(const ScreenWall &wall);

// Processor units needed for the pixel width alone; absent for an empty or a projector screen.
std::optional<int64_t> processorsForWidth(const ScreenWall &wall);

// Number of processor zones stacked vertically; absent for an empty or a projector screen.
std::optional<int64_t> verticalProcessorZones(const ScreenWall &wall);

// Size in pixels of the canvas sent to the processor.
int64_t canvasWidth(const ScreenWall &wall);
int64_t canvasHeight(const ScreenWall &wall);

// What units drive of a screen with a manual canvas: the window onto the screen, no wider than
// the columns inside it and no taller than the screen (the margins around the panels need no
// unit). Without a manual canvas, the screen's pixel size; nothing for a window that shows no
// panel.
struct DrivenPixels
{
    int64_t width = 0;
    int64_t height = 0;
};
DrivenPixels drivenPixelSize(const ScreenWall &wall);

// Processor units needed by pixels, ports and canvas, and enough for each unit's band of whole
// columns to fit its port list (no extras, no backups); absent for an empty or a projector
// screen.
std::optional<int64_t> processorsNeeded(const ScreenWall &wall);

// The exceeded limits joined by " · "; absent when one unit is enough or nothing is exceeded.
// A column that alone needs more ports than a unit carries, and a panel that alone has more
// pixels than a unit drives or than a port carries, are listed even with one unit. A canvas window that shows no panel
// is said in their place (kWindowShowsNoPanelText): its one unit drives nothing.
// Worked out once for all it reads: a screen alike in reasonInputs reads the reasons kept for the
// last ones on this thread.
std::optional<QString> processorWarnings(const ScreenWall &wall);
// What the reasons read of a screen: what its plans read, alone and in a group (its identity,
// names, power, wiring, colour and overlay places set aside).
ScreenWall reasonInputs(const ScreenWall &wall);
// The reasons as this thread keeps them for the screen's inputs, without working them out; and
// reasons worked out elsewhere (another thread) for a screen with the same inputs, kept here.
std::optional<std::optional<QString>> keptProcessorWarnings(const ScreenWall &wall);
void keepProcessorWarnings(const ScreenWall &wall, const std::optional<QString> &reasons);
// Whether working out the reasons plans a screen of so many panels in every routing direction
// that a window should not wait for them.
bool processorWarningsTakeLong(const ScreenWall &wall);
extern const QString kWindowShowsNoPanelText;

// "a panel has N px, a processor drives M" when one panel alone has more pixels than a processor
// unit drives, and "a panel is N px tall, a processor's raster M px" (or wide) when it is larger
// than a unit's raster: no unit takes it whole, so its unit runs over whatever the count; joined
// by " · " where both hold, absent where neither does.
std::optional<QString> panelPixelWarning(const ScreenWall &wall);
// The raster half of it for a panel of `panelWidth` × `panelHeight` px on `processor`.
std::optional<QString> panelRasterWarning(int64_t panelWidth, int64_t panelHeight, ProcessorType processor);
// Both texts joined by " · ", or the one present.
std::optional<QString> joinedWarnings(const std::optional<QString> &first, const std::optional<QString> &second);
// The same for a panel of `panelPixels` on a unit that drives `unitPixels`.
std::optional<QString> panelPixelWarning(int64_t panelPixels, int64_t unitPixels);

// "a panel has N px, a port carries M" when one panel alone has more pixels than one port's
// budget (pixelsPerPort), so that the port it takes runs over whatever the route; absent
// otherwise, and where the panel has more pixels than a whole unit drives (panelPixelWarning says that).
std::optional<QString> panelPortWarning(const ScreenWall &wall);
// The same for a panel of `panelPixels` on a port that carries `portPixels`.
std::optional<QString> panelPortWarning(int64_t panelPixels, int64_t portPixels);

// "a column needs N ports, a processor has M" when one column alone needs more runs than a
// processor unit carries, so that no unit count routes all of it; absent otherwise.
std::optional<QString> columnPortWarning(const ScreenWall &wall);
std::optional<QString> columnPortWarning(const RunPlan &plan, const ScreenWall &first);

// Ports in use by the stored signal wiring (primaries only, doubled as the calculation
// doubles). Absent without wiring, for a screen without processor units, and while the
// wiring leaves panels of the screen on no port: the calculated figure then stands.
std::optional<double> wiredPortDemand(const ScreenWall &wall);

// The distribution unit of its processor unit that a port is on: its section (an XD box, a
// Helios switch), or for a Brompton SQ200, whose ports are numbered in tens (A1-A10, B1, B2)
// or all in section A (redundant pairs), the QD-S of twelve that holds its place in that count.
int64_t distributionUnitIndex(ProcessorType processor, const XDPortID &port);
// Distribution units the assignments reach: distinct (processor unit, distributionUnitIndex).
int64_t wiredDistributionUnits(ProcessorType processor, const std::vector<SignalPortAssignment> &assignments);

// The distribution units the stored wiring reaches, for the processors that feed panels
// through them; absent otherwise, for a screen without processor units, without wiring, or
// while the wiring leaves panels of the screen on no port.
std::optional<int64_t> wiredDistributionUnitCount(const ScreenWall &wall);

// Distinct primary ports among the assignments. With signal redundancy only the primaries
// count: sections A and C on a Brompton SX40; on a Megapixel VR Helios in "Switch" mode the
// ports of the primary switches (the lower half of the switches each unit uses, since
// backups repeat the port numbers on the switches above); odd port numbers otherwise.
int64_t wiredPortCount(ProcessorType processor, HeliosRedundancyMode heliosMode, bool redundancy,
                       const std::vector<SignalPortAssignment> &assignments);

// wiredPortCount of mainUnitAssignments(assignments, processorRedundancy, mainUnits), without
// copying the assignments.
int64_t wiredMainUnitPortCount(ProcessorType processor, HeliosRedundancyMode heliosMode, bool redundancy,
                               const std::vector<SignalPortAssignment> &assignments, bool processorRedundancy,
                               int64_t mainUnits);

// The assignments that belong to main units: with processor redundancy the router copies
// every assignment onto backup units numbered from `mainUnits` on, and those copies are no
// extra port demand.
std::vector<SignalPortAssignment> mainUnitAssignments(const std::vector<SignalPortAssignment> &assignments,
                                                      bool processorRedundancy, int64_t mainUnits);

} // namespace vm
