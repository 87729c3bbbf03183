#pragma once
// How signal ports are counted; a new screen has simplest.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class PortFormula {
    mostEfficient,
    simplest,
};

template <>
struct EnumCases<PortFormula>
{
    static constexpr std::array<PortFormula, 2> values{PortFormula::mostEfficient, PortFormula::simplest};
};

// The text written to files and settings; fromStoredText<PortFormula>() reads it back.
QString storedText(PortFormula value);
// The text shown in menus and reports (the stored text itself).
QString displayText(PortFormula value);

} // namespace vm
