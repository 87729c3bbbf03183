/*
 * Names the quantity rules as one enum and lists them again as an array, so that code working over
 * EnumCases can walk the cases, which C++ cannot do from the enum alone. The two text functions
 * turn a case into its stored or shown text, and fromStoredText leads from the text back to the
 * case. The enum and the array have to change together.
 */
#pragma once
// The rule by which a gear template computes its quantity; the stored text is the title
// shown in the rule menu.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

// No case has an explicit value, so they number from 0 in this order: perPanel is 0, socapexCable
// 8, ifGraphiteExists 40. A case put in the middle moves the number of each one after it.
enum class QuantityMode {
    perPanel,
    perRow,
    perColumn,
    perScreen,
    perKilowatt,
    fixed,
    chainMotor,
    socapexDistro,
    socapexCable,
    perScreenWidth,
    perProjectorScreen,
    perHDProjector,
    per4KProjector,
    perNonCarbonPanel,
    perSX40Screen,
    perSX40Unit,
    perXDBox,
    perSQ200Screen,
    perSQ200Unit,
    perQDSUnit,
    perM2BScreen,
    perM2BUnit,
    perS8Screen,
    perMCTRL4KScreen,
    perMCTRL4KUnit,
    perVX1000Unit,
    perVX4SUnit,
    perMCTRL660Unit,
    perCLX4Unit,
    perCLX16Unit,
    perCLX20Unit,
    perCLX26Unit,
    perCLX40Unit,
    perHeliosUnit,
    perHeliosSwitch,
    perProcessorUnit,
    perXDOrQDSUnit,
    perSignalPort,
    perProductPanel,
    interColumnJumps,
    ifGraphiteExists,
};

template <>
struct EnumCases<QuantityMode>
{
    // Same order as the enum, so the entry at position i is the case with value i, as values[8] is
    // socapexCable. The size is written by hand: a 42nd entry fails to compile until it is raised,
    // while a dropped entry still compiles and leaves a zero at the end, which reads as perPanel a
    // second time.
    static constexpr std::array<QuantityMode, 41> values = {
        QuantityMode::perPanel,
        QuantityMode::perRow,
        QuantityMode::perColumn,
        QuantityMode::perScreen,
        QuantityMode::perKilowatt,
        QuantityMode::fixed,
        QuantityMode::chainMotor,
        QuantityMode::socapexDistro,
        QuantityMode::socapexCable,
        QuantityMode::perScreenWidth,
        QuantityMode::perProjectorScreen,
        QuantityMode::perHDProjector,
        QuantityMode::per4KProjector,
        QuantityMode::perNonCarbonPanel,
        QuantityMode::perSX40Screen,
        QuantityMode::perSX40Unit,
        QuantityMode::perXDBox,
        QuantityMode::perSQ200Screen,
        QuantityMode::perSQ200Unit,
        QuantityMode::perQDSUnit,
        QuantityMode::perM2BScreen,
        QuantityMode::perM2BUnit,
        QuantityMode::perS8Screen,
        QuantityMode::perMCTRL4KScreen,
        QuantityMode::perMCTRL4KUnit,
        QuantityMode::perVX1000Unit,
        QuantityMode::perVX4SUnit,
        QuantityMode::perMCTRL660Unit,
        QuantityMode::perCLX4Unit,
        QuantityMode::perCLX16Unit,
        QuantityMode::perCLX20Unit,
        QuantityMode::perCLX26Unit,
        QuantityMode::perCLX40Unit,
        QuantityMode::perHeliosUnit,
        QuantityMode::perHeliosSwitch,
        QuantityMode::perProcessorUnit,
        QuantityMode::perXDOrQDSUnit,
        QuantityMode::perSignalPort,
        QuantityMode::perProductPanel,
        QuantityMode::interColumnJumps,
        QuantityMode::ifGraphiteExists,
    };
};

// The text written to files; fromStoredText<QuantityMode>() reads it back.
QString storedText(QuantityMode mode);
// The text shown to users (the stored text itself).
QString displayText(QuantityMode mode);

} // namespace vm
