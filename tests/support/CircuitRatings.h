#pragma once
// Checks of stored power wirings worked out here panel by panel, not through the checks the pages
// use: each circuit against its breaker with every cell at its own figure times its screen's watt
// factor (the screen's brightness under the formula of the screen holding the wiring), and
// against its TRUE1 link at full white; and the phase loads against each screen's total watts at
// its own brightness.

#include "model/PowerStandard.h"
#include "model/PowerWattFormula.h"
#include "model/ScreenPowerWeight.h"
#include "model/ScreenWall.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace vm::test {

// What one circuit of a wiring carries.
struct CircuitCarries
{
    double atScreenWatts = 0; // each panel at its own screen's watt factor
    double fullWhite = 0;
};

inline CircuitCarries circuitCarries(const ScreenWall &holder, const True1Circuit &circuit,
                                     const QHash<QUuid, const ScreenWall *> &screens)
{
    CircuitCarries carries;
    for (const PanelCoord &panel : circuit.panelChain) {
        const ScreenWall *screen = screens.value(panel.wallID, nullptr);
        if (!screen)
            continue;
        const double watts = CellWatts(*screen).at(panel);
        const double factor =
            holder.powerWattFormula == PowerWattFormula::atBrightness ? screen->brightnessPercent / 100.0 : 1.0;
        carries.fullWhite += watts;
        carries.atScreenWatts += watts * factor;
    }
    return carries;
}

// No circuit of a stored wiring (other than those held by `skipped` screens) above its breaker
// with each panel at its own screen's watts, nor above its TRUE1 link at full white, on the
// standard of the screen holding it.
inline void expectEveryCircuitWithinItsRatings(const ProjectStore &store, const std::set<QUuid> &skipped = {})
{
    QHash<QUuid, const ScreenWall *> screens;
    for (const ScreenWall &wall : store.walls()) {
        if (!screens.contains(wall.id))
            screens.insert(wall.id, &wall);
    }
    for (const ScreenWall &holder : store.walls()) {
        if (!holder.powerWiring || !hasPanels(holder) || skipped.count(holder.id))
            continue;
        const PowerStandard standard = holder.screenPowerStandard.value_or(store.powerStandard());
        const double breaker = circuitWatts(standard) * (1 + 1e-9);
        const double link = panelLinkWatts(standard) * (1 + 1e-9);
        int circuitNumber = 0;
        for (const PowerDistro &distro : holder.powerWiring->distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                for (const True1Circuit &circuit : output.circuits) {
                    ++circuitNumber;
                    const CircuitCarries carries = circuitCarries(holder, circuit, screens);
                    EXPECT_LE(carries.atScreenWatts, breaker)
                        << holder.name.toStdString() << " circuit " << circuitNumber << " on "
                        << storedText(standard).toStdString();
                    EXPECT_LE(carries.fullWhite, link) << holder.name.toStdString() << " circuit " << circuitNumber
                                                       << " at full white on " << storedText(standard).toStdString();
                }
            }
        }
    }
}

// The phase loads at brightness add up to every screen's total watts at its own brightness, and
// those at full white to the same totals at full white: every panel hung is on a phase, and no
// screen is weighed at another's brightness.
inline void expectPhasesAddUpEachScreenAtItsOwnBrightness(const ProjectStore &store)
{
    double atBrightness = 0;
    double fullWhite = 0;
    for (const ScreenWall &wall : store.walls()) {
        if (!hasPanels(wall) || isProjector(wall))
            continue;
        const double watts = totalWatts(wall).value_or(0.0);
        EXPECT_GE(watts, 0.0) << wall.name.toStdString();
        fullWhite += watts;
        atBrightness += watts * wall.brightnessPercent / 100.0;
    }
    const auto sum = [](const ProjectStore::PhaseValues &loads) {
        double total = 0;
        for (const auto &[phase, load] : loads)
            total += load;
        return total;
    };
    EXPECT_NEAR(sum(store.phaseLoads()), atBrightness, 1e-6 * std::max(1.0, atBrightness)) << "at brightness";
    EXPECT_NEAR(sum(store.phaseLoadsFullWhite()), fullWhite, 1e-6 * std::max(1.0, fullWhite)) << "at full white";
}

} // namespace vm::test
