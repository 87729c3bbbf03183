#pragma once
// Every circuit of a power wiring in order, the panel lists of the next few asked for ahead: each
// list is a block of its own on the heap, and the project's figures walk millions of them.

#include "model/PowerDistro.h"

#include <cstddef>
#include <vector>

namespace vm {

// Calls `visit(circuit)` for each circuit, distro by distro and output by output, until it
// answers false; false when it stopped early.
template <class Visit>
bool forEachPowerCircuit(const std::vector<PowerDistro> &distros, Visit visit)
{
    struct Cursor
    {
        size_t distro = 0;
        size_t output = 0;
        size_t circuit = 0;
    };
    // The circuit at the cursor, the cursor moved past it; null at the end.
    const auto next = [&distros](Cursor &at) -> const True1Circuit * {
        while (at.distro < distros.size()) {
            const std::vector<SocapexOutput> &outputs = distros[at.distro].socapexOutputs;
            if (at.output < outputs.size()) {
                const std::vector<True1Circuit> &circuits = outputs[at.output].circuits;
                if (at.circuit < circuits.size())
                    return &circuits[at.circuit++];
                ++at.output;
            } else {
                ++at.distro;
                at.output = 0;
            }
            at.circuit = 0;
        }
        return nullptr;
    };
    constexpr int kAhead = 8;
    Cursor at;
    Cursor ahead;
    for (int i = 0; i < kAhead && next(ahead); ++i) {
    }
    while (const True1Circuit *circuit = next(at)) {
        if (const True1Circuit *later = next(ahead); later && !later->panelChain.empty()) {
            const char *panels = reinterpret_cast<const char *>(later->panelChain.data());
            const size_t bytes = later->panelChain.size() * sizeof(PanelCoord);
            for (size_t offset = 0; offset < bytes && offset < 384; offset += 64)
                __builtin_prefetch(panels + offset);
        }
        if (!visit(*circuit))
            return false;
    }
    return true;
}

} // namespace vm
