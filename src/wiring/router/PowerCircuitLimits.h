#pragma once
// Which circuits of a power wiring carry more than they may. Two ratings hold, as the router
// keeps both when it fills circuits: the circuit's own (its breaker), against the panels'
// full-white watts each times its own screen's watt factor (its brightness under the wired
// screen's formula); and that of the TRUE1 link the panels
// pass power on over (16 A, 20 A on the 120 V standards), against their full-white watts, since
// a screen dimmed for sizing can still be driven to full white. The limits are those of the
// wired screen's power standard. A hand-made circuit, a wiring routed under another standard or
// one from an older file can exceed them; whoever shows circuits marks those.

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
    double watts = 0;                            // per circuit on that standard, at the factor
    double linkWatts = 0;                        // per TRUE1 link on that standard, at full white
};
CircuitLimit circuitLimitFor(const ScreenWall &wired, PowerStandard projectStandard);

// The rating a circuit passes: its own, or its TRUE1 link's.
enum class CircuitRating { circuit, link };

struct OverLimitCircuit
{
    PowerCircuitAddress address;
    // The circuit's number across the whole wiring, from 1, empty circuits counted (as its badge).
    int64_t number = 0;
    PowerPhase phase = PowerPhase::x;
    // The circuit's own rating when it passes both.
    CircuitRating rating = CircuitRating::circuit;
    // The load weighed as that rating weighs it (at the watt factor, or at full white) and the
    // rating's watts.
    double loadWatts = 0;
    double limitWatts = 0;
};

// The circuit's panels at full white (each cell at its CellWatts figure) and as its circuit
// rating weighs them: each at the watt factor of its own screen in the wired screen's wiring.
// Panels of screens not among `walls` weigh nothing.
struct CircuitLoadWatts
{
    double fullWhite = 0;
    double weighed = 0;
};
CircuitLoadWatts circuitLoadWatts(const ScreenWall &wired, const True1Circuit &circuit,
                                  const std::vector<const ScreenWall *> &walls);

// Every circuit of the wired screen's power wiring above either rating, in wiring order; none
// without wiring. A circuit at exactly a limit is within it.
std::vector<OverLimitCircuit> circuitsOverLimit(const ScreenWall &wired, const std::vector<const ScreenWall *> &walls,
                                                PowerStandard projectStandard);

// "X1 5760 W": the circuit's badge and its load, whole watts rounded up.
QString overLimitCircuitText(const OverLimitCircuit &circuit);
// "5760 W on a 1920 W circuit", or "5760 W at full white on a 3680 W TRUE1 link": the load and
// the limit, whole watts (the load rounded up).
QString overLimitLoadText(const OverLimitCircuit &circuit);
// "5760 W > 1920 W", or "5760 W > 3680 W link": the same where room is short.
QString overLimitShortText(const OverLimitCircuit &circuit);
// "4 circuits above the 1920 W limit of USA" ("1 circuit …"); "… above the 3680 W TRUE1 link
// limit of EU32" when only links are passed; "… above the 1920 W circuit or 2400 W TRUE1 link
// limit of USA" when both kinds are.
QString overLimitSummaryText(const std::vector<OverLimitCircuit> &circuits, const CircuitLimit &limit);

} // namespace vm
