#pragma once
// Redundancy scheme of a Helios processor; a new screen has seamlessSwitch,
// which files hold as "Switch".

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class HeliosRedundancyMode {
    none,
    tileLink,
    seamlessSwitch,
    dualHelios,
};

template <>
struct EnumCases<HeliosRedundancyMode>
{
    static constexpr std::array<HeliosRedundancyMode, 4> values{HeliosRedundancyMode::none, HeliosRedundancyMode::tileLink, HeliosRedundancyMode::seamlessSwitch, HeliosRedundancyMode::dualHelios};
};

// The text written to files and settings; fromStoredText<HeliosRedundancyMode>() reads it back.
QString storedText(HeliosRedundancyMode value);
// The text shown in menus and reports (the stored text itself).
QString displayText(HeliosRedundancyMode value);

} // namespace vm
