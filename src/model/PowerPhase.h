#pragma once
// Phase of a power circuit, stored as the letters X, Y, Z.

#include "model/EnumCases.h"

#include <QString>

#include <array>
#include <map>

namespace vm {

enum class PowerPhase {
    x,
    y,
    z,
};

template <>
struct EnumCases<PowerPhase>
{
    static constexpr std::array<PowerPhase, 3> values{PowerPhase::x, PowerPhase::y, PowerPhase::z};
};

// The text written to files and settings; fromStoredText<PowerPhase>() reads it back.
QString storedText(PowerPhase value);

// The phase that carries the most, X on a tie or without values: the one a distro is sized for.
PowerPhase largestPhase(const std::map<PowerPhase, double> &values);

} // namespace vm
