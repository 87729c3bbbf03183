#pragma once
// Which circuits of a power wiring carry more than a circuit may: the load is weighed as the
// router weighs it when it fills circuits (the panels' full-white watts times the wired screen's
// watt factor), and the limit is that of the wired screen's power standard. A hand-made circuit
// or a wiring routed under another standard can exceed it; whoever shows circuits marks those.

#include "model/PowerCircuitAddress.h"
#include "model/PowerPhase.h"
#include "model/PowerStandard.h"
#include "model/PowerWiringData.h"
#include "model/ScreenWall.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vm {

// What a circuit of the wired screen may carry and how its panels are weighed.
struct CircuitLimit
{
    PowerStandard standard = PowerStandard::usa; // the wired screen's own, else the project's
    double watts = 0;                            // per circuit on that standard
    double factor = 1;                           // the watt factor of the wired screen
};
CircuitLimit circuitLimitFor(const ScreenWall &wired, PowerStandard projectStandard);

struct OverLimitCircuit
{
    PowerCircuitAddress address;
    // The circuit's number across the whole wiring, from 1, empty circuits counted (as its badge).
    int64_t number = 0;
    PowerPhase phase = PowerPhase::x;
    double loadWatts = 0;
    double limitWatts = 0;
};

// The circuit's panels weighed at the factor; panels of screens not among `walls` weigh nothing.
double circuitLoadWatts(const True1Circuit &circuit, const std::vector<const ScreenWall *> &walls, double factor);

// Every circuit of the wired screen's power wiring above the limit, in wiring order; none
// without wiring. A circuit at exactly the limit is within it.
std::vector<OverLimitCircuit> circuitsOverLimit(const ScreenWall &wired, const std::vector<const ScreenWall *> &walls,
                                                PowerStandard projectStandard);

// "X1 5760 W": the circuit's badge and its load, whole watts rounded up.
QString overLimitCircuitText(const OverLimitCircuit &circuit);
// "5760 W on a 1920 W circuit": the load and the limit, whole watts (the load rounded up).
QString overLimitLoadText(const OverLimitCircuit &circuit);
// "5760 W > 1920 W": the same where room is short.
QString overLimitShortText(const OverLimitCircuit &circuit);
// "4 circuits above the 1920 W limit of USA" ("1 circuit …").
QString overLimitSummaryText(const std::vector<OverLimitCircuit> &circuits, const CircuitLimit &limit);

} // namespace vm
