#pragma once
// Which watts power routing counts per panel; a new screen has fullWhite.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class PowerWattFormula {
    fullWhite,
    atBrightness,
};

template <>
struct EnumCases<PowerWattFormula>
{
    static constexpr std::array<PowerWattFormula, 2> values{PowerWattFormula::fullWhite, PowerWattFormula::atBrightness};
};

// The text written to files and settings; fromStoredText<PowerWattFormula>() reads it back.
QString storedText(PowerWattFormula value);
// The text shown in menus and reports (the stored text itself).
QString displayText(PowerWattFormula value);

} // namespace vm
