#pragma once
// Frame rate of a screen; a new screen has hz60.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class Frequency {
    hz24,
    hz25,
    hz30,
    hz48,
    hz50,
    hz60,
    hz72,
    hz100,
    hz120,
    hz144,
    hz150,
    hz180,
    hz192,
    hz200,
    hz240,
    hz250,
};

template <>
struct EnumCases<Frequency>
{
    static constexpr std::array<Frequency, 16> values{Frequency::hz24, Frequency::hz25, Frequency::hz30, Frequency::hz48, Frequency::hz50, Frequency::hz60, Frequency::hz72, Frequency::hz100, Frequency::hz120, Frequency::hz144, Frequency::hz150, Frequency::hz180, Frequency::hz192, Frequency::hz200, Frequency::hz240, Frequency::hz250};
};

// The text written to files and settings; fromStoredText<Frequency>() reads it back.
QString storedText(Frequency value);
// The text shown in menus and reports (the stored text itself).
QString displayText(Frequency value);

// Frames per second of the case.
int hz(Frequency value);

} // namespace vm
