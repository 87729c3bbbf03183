#pragma once
// Every power figure of a project and its power gear lines, as the pages read them, to compare
// a show's figures before and after an edit or a route.

#include "model/GearCategory.h"
#include "model/GearItem.h"
#include "model/PowerPhase.h"
#include "store/ProjectStore.h"

#include <QString>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vm::test {

struct PowerFigures
{
    double wattsFullWhite = 0, wattsAtBrightness = 0;
    ProjectStore::PhaseValues loads, loadsFullWhite, amps, ampsFullWhite;
    int64_t socapexOutputs = 0;
    std::vector<std::pair<QString, int64_t>> gearLines;

    bool operator==(const PowerFigures &) const = default;
};

inline PowerFigures powerFigures(const ProjectStore &store)
{
    PowerFigures f{store.totalWattsFullWhite(), store.totalWattsAtBrightness(), store.phaseLoads(),
                   store.phaseLoadsFullWhite(), store.phaseAmps(), store.phaseAmpsFullWhite(),
                   store.usedSocapexOutputCount(), {}};
    for (const GearItem &item : store.gearListItems()) {
        if (item.category == GearCategory::power)
            f.gearLines.emplace_back(item.name, item.calculated);
    }
    return f;
}

// The figures of the same screens in a project of their own under the same standard, with no
// power routed yet: what every power figure of a show must read.
inline PowerFigures freshPowerFigures(const ProjectStore &store)
{
    ProjectStore fresh;
    fresh.setPowerStandard(store.powerStandard());
    fresh.setGearTemplates(store.gearTemplates());
    std::vector<ScreenWall> walls = store.walls();
    for (ScreenWall &wall : walls)
        wall.powerWiring.reset();
    fresh.setWalls(std::move(walls));
    return powerFigures(fresh);
}

inline std::string describe(const PowerFigures &f)
{
    std::ostringstream out;
    const auto phases = [&out](const char *name, const ProjectStore::PhaseValues &values) {
        out << name << ' ' << values.at(PowerPhase::x) << " / " << values.at(PowerPhase::y) << " / "
            << values.at(PowerPhase::z) << "; ";
    };
    out << f.wattsFullWhite << " W full white, " << f.wattsAtBrightness << " W; ";
    phases("loads", f.loads);
    phases("full white", f.loadsFullWhite);
    phases("amps", f.amps);
    phases("full white amps", f.ampsFullWhite);
    out << f.socapexOutputs << " Socapex outputs;";
    for (const auto &[name, qty] : f.gearLines)
        out << ' ' << qty << " x " << name.toStdString() << ';';
    return out.str();
}

} // namespace vm::test
