/*
 * Weighs each circuit of a screen's power wiring against two ratings and words the ones that pass.
 * circuitsOverLimit takes both limits once from circuitLimitFor, walks distros, outputs and
 * circuits in order, and has circuitLoadWatts sum each chain. The text functions work only from
 * the resulting records and never weigh again, so the summary must be given the same CircuitLimit
 * the circuits were judged by. The comparison and the rounding of shown loads share one slack,
 * which keeps the texts in step with the test.
 */
#include "wiring/router/PowerCircuitLimits.h"

#include "model/ScreenPowerWeight.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QHash>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vm {

namespace {

// The router sums the same watts in another order: a circuit it filled to exactly the limit
// must not read as above it by a rounding error.
constexpr double kRelativeSlack = 1e-9;

// The slack grows with the limit: at 1920 W it is about 0.000002 W, so 1920.000001 W is still
// within and 1920.00001 W is above.
bool aboveLimit(double load, double limit)
{
    return load > limit * (1 + kRelativeSlack);
}

QString wholeWatts(double watts, bool roundUp)
{
    // Rounding up keeps a load of 1920.3 W from reading as equal to a 1920 W limit: it shows 1921.
    // Taking the slack off first keeps a sum of 5760.0000001 W at 5760 instead of 5761.
    const double shown = roundUp ? std::ceil(watts * (1 - kRelativeSlack)) : std::round(watts);
    // Converted to an integer because QString::number on a double would switch to exponent form
    // from a million watts.
    return QString::number(int64_t(shown)) + QStringLiteral(" W");
}

} // namespace

CircuitLimit circuitLimitFor(const ScreenWall &wired, PowerStandard projectStandard)
{
    const PowerStandard standard = circuitPowerStandard(&wired, projectStandard);
    return {standard, circuitWatts(standard), panelLinkWatts(standard)};
}

// The factor belongs to each panel's screen, not to the circuit: two 200 W panels on screens with
// factors 0.5 and 1 give 400 W at full white and 300 W weighed.
CircuitLoadWatts circuitLoadWatts(const ScreenWall &wired, const True1Circuit &circuit,
                                  const std::vector<const ScreenWall *> &walls)
{
    CircuitLoadWatts load;
    const ScreenWall *last = nullptr; // a chain mostly stays on one screen
    std::optional<CellWatts> cells;
    double factor = 1;
    for (const PanelCoord &panel : circuit.panelChain) {
        if (!last || last->id != panel.wallID) {
            // Cleared before the search, so a panel whose screen is not found is skipped below and
            // not weighed with the previous screen's figures.
            last = nullptr;
            for (const ScreenWall *wall : walls) {
                if (wall->id == panel.wallID) {
                    last = wall;
                    cells.emplace(*wall);
                    factor = wattFactor(wired, *wall);
                    break;
                }
            }
        }
        if (last) {
            const double watts = cells->at(panel);
            load.fullWhite += watts;
            load.weighed += watts * factor;
        }
    }
    return load;
}

std::vector<OverLimitCircuit> circuitsOverLimit(const ScreenWall &wired, const std::vector<const ScreenWall *> &walls,
                                                PowerStandard projectStandard)
{
    std::vector<OverLimitCircuit> over;
    if (!wired.powerWiring)
        return over;
    const CircuitLimit limit = circuitLimitFor(wired, projectStandard);
    const std::vector<PowerDistro> &distros = wired.powerWiring->distros;
    int64_t number = 0;
    for (size_t d = 0; d < distros.size(); ++d) {
        const std::vector<SocapexOutput> &outputs = distros[d].socapexOutputs;
        for (size_t s = 0; s < outputs.size(); ++s) {
            const std::vector<True1Circuit> &circuits = outputs[s].circuits;
            for (size_t c = 0; c < circuits.size(); ++c) {
                ++number;
                const CircuitLoadWatts load = circuitLoadWatts(wired, circuits[c], walls);
                const PowerCircuitAddress address{int64_t(d), int64_t(s), int64_t(c)};
                // One record at most per circuit, its own rating tested first. With limits of 1920
                // and 2400 W, 3000 W at full white and a factor of 0.5 weighs 1500 W, so it is
                // recorded against the link with 3000 W.
                if (aboveLimit(load.weighed, limit.watts))
                    over.push_back({address, number, circuits[c].phase, CircuitRating::circuit, load.weighed, limit.watts});
                else if (aboveLimit(load.fullWhite, limit.linkWatts))
                    over.push_back({address, number, circuits[c].phase, CircuitRating::link, load.fullWhite, limit.linkWatts});
            }
        }
    }
    return over;
}

QString overLimitCircuitText(const OverLimitCircuit &circuit)
{
    return storedText(circuit.phase).toUpper() + QString::number(circuit.number) + QLatin1Char(' ') +
           wholeWatts(circuit.loadWatts, true);
}

QString overLimitLoadText(const OverLimitCircuit &circuit)
{
    if (circuit.rating == CircuitRating::link)
        return wholeWatts(circuit.loadWatts, true) + QStringLiteral(" at full white on a ") +
               wholeWatts(circuit.limitWatts, false) + QStringLiteral(" TRUE1 link");
    return wholeWatts(circuit.loadWatts, true) + QStringLiteral(" on a ") + wholeWatts(circuit.limitWatts, false) +
           QStringLiteral(" circuit");
}

QString overLimitShortText(const OverLimitCircuit &circuit)
{
    QString text = wholeWatts(circuit.loadWatts, true) + QStringLiteral(" > ") + wholeWatts(circuit.limitWatts, false);
    if (circuit.rating == CircuitRating::link)
        text += QStringLiteral(" link");
    return text;
}

QString overLimitSummaryText(const std::vector<OverLimitCircuit> &circuits, const CircuitLimit &limit)
{
    const size_t count = circuits.size();
    const auto passes = [&circuits](CircuitRating rating) {
        return std::any_of(circuits.begin(), circuits.end(),
                           [rating](const OverLimitCircuit &c) { return c.rating == rating; });
    };
    const QString link = wholeWatts(limit.linkWatts, false) + QStringLiteral(" TRUE1 link");
    QString which;
    // An empty list also lands here and reads as "0 circuits" above the circuit limit.
    if (!passes(CircuitRating::link))
        which = wholeWatts(limit.watts, false);
    else if (!passes(CircuitRating::circuit))
        which = link;
    else
        which = wholeWatts(limit.watts, false) + QStringLiteral(" circuit or ") + link;
    return QString::number(count) + (count == 1 ? QStringLiteral(" circuit") : QStringLiteral(" circuits")) +
           QStringLiteral(" above the ") + which + QStringLiteral(" limit of ") + displayText(limit.standard);
}

} // namespace vm
