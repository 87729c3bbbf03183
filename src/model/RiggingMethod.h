#pragma once
// How a screen is rigged; default hanging.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class RiggingMethod {
    hanging,
    floor,
};

template <>
struct EnumCases<RiggingMethod>
{
    static constexpr std::array<RiggingMethod, 2> values{RiggingMethod::hanging, RiggingMethod::floor};
};

// The text written to files and settings; fromStoredText<RiggingMethod>() reads it back.
QString storedText(RiggingMethod value);
// The text shown in menus and reports (the stored text itself).
QString displayText(RiggingMethod value);

} // namespace vm
