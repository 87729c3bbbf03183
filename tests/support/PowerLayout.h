#pragma once
// A power wiring without its ids: every router call makes distros, outputs and circuits with new
// ids, so routed wiring is compared by what it connects.

#include "model/PowerWiringData.h"
#include "model/SharedOptional.h"

#include <optional>
#include <vector>

namespace vm::test {

// Distro by distro, output by output, each circuit's panel chain; none for absent wiring.
using PowerLayout = std::vector<std::vector<std::vector<std::vector<PanelCoord>>>>;

inline std::optional<PowerLayout> powerLayout(const PowerWiringData *wiring)
{
    if (!wiring)
        return std::nullopt;
    PowerLayout layout;
    for (const PowerDistro &distro : wiring->distros) {
        auto &outputs = layout.emplace_back();
        for (const SocapexOutput &output : distro.socapexOutputs) {
            auto &circuits = outputs.emplace_back();
            for (const True1Circuit &circuit : output.circuits)
                circuits.push_back(circuit.panelChain);
        }
    }
    return layout;
}

inline std::optional<PowerLayout> powerLayout(const std::optional<PowerWiringData> &wiring)
{
    return powerLayout(wiring ? &*wiring : nullptr);
}

inline std::optional<PowerLayout> powerLayout(const SharedOptional<PowerWiringData> &wiring)
{
    return powerLayout(wiring ? &*wiring : nullptr);
}

inline std::optional<PowerLayout> powerLayout(const std::vector<PowerDistro> &distros)
{
    const PowerWiringData wiring{distros};
    return powerLayout(&wiring);
}

} // namespace vm::test
