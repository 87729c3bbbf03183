#pragma once
// Bit depth per colour of a screen; a new screen has bit10.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class BitDepth {
    bit8,
    bit10,
    bit12,
    bit8ULL,
    bit10ULL,
    bit12ULL,
};

template <>
struct EnumCases<BitDepth>
{
    static constexpr std::array<BitDepth, 6> values{BitDepth::bit8, BitDepth::bit10, BitDepth::bit12, BitDepth::bit8ULL, BitDepth::bit10ULL, BitDepth::bit12ULL};
};

// The text written to files and settings; fromStoredText<BitDepth>() reads it back.
QString storedText(BitDepth value);
// The text shown in menus and reports (the stored text itself).
QString displayText(BitDepth value);

// Bits per colour, and whether the case is an ultra-low-latency mode.
int bits(BitDepth value);
bool isULL(BitDepth value);

} // namespace vm
