#pragma once
// Speed of the network switches behind a Helios processor; default twoPointFiveGbE.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class HeliosSwitchMode {
    twoPointFiveGbE,
    oneGbE,
};

template <>
struct EnumCases<HeliosSwitchMode>
{
    static constexpr std::array<HeliosSwitchMode, 2> values{HeliosSwitchMode::twoPointFiveGbE, HeliosSwitchMode::oneGbE};
};

// The text written to files and settings; fromStoredText<HeliosSwitchMode>() reads it back.
QString storedText(HeliosSwitchMode value);
// The text shown in menus and reports (the stored text itself).
QString displayText(HeliosSwitchMode value);

} // namespace vm
