#pragma once
// The position of one circuit in a screen's power wiring: circuit circuitIndex of Socapex
// output socapexIndex of distro distroIndex, each counted from 0.

#include <compare>
#include <cstdint>

namespace vm {

struct PowerCircuitAddress
{
    int64_t distroIndex = 0;
    int64_t socapexIndex = 0;
    int64_t circuitIndex = 0;

    bool operator==(const PowerCircuitAddress &other) const = default;
    // Wiring order: distro, then output, then circuit.
    auto operator<=>(const PowerCircuitAddress &other) const = default;
};

} // namespace vm
