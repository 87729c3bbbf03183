#pragma once
// A section of signal ports (on a Brompton SX40, one XD box); stored as the letters A to H.
// Helios switches 1 to 8 travel as sections A to H.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class XDSection {
    a,
    b,
    c,
    d,
    e,
    f,
    g,
    h,
};

template <>
struct EnumCases<XDSection>
{
    static constexpr std::array<XDSection, 8> values{XDSection::a, XDSection::b, XDSection::c, XDSection::d, XDSection::e, XDSection::f, XDSection::g, XDSection::h};
};

// The text written to files and settings; fromStoredText<XDSection>() reads it back.
QString storedText(XDSection value);

} // namespace vm
