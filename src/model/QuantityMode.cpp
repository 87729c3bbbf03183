/*
 * Maps each quantity mode to its fixed English text, used both as the stored form and as the text
 * on display.
 */
#include "model/QuantityMode.h"

namespace vm {

// Each case has a text of its own. Keep it so when adding a mode, since two modes with the same
// text could not be told apart from the text alone. The texts cannot be derived from the
// enumerator names, so each one is spelled out.
QString storedText(QuantityMode mode)
{
    // There is no default label, which lets a compiler that checks switches over enums warn when a
    // new mode has no case here.
    switch (mode) {
    case QuantityMode::perPanel:
        return QStringLiteral("Per Panel");
    case QuantityMode::perRow:
        return QStringLiteral("Per Row");
    case QuantityMode::perColumn:
        return QStringLiteral("Per Column");
    case QuantityMode::perScreen:
        return QStringLiteral("Per Screen");
    case QuantityMode::perKilowatt:
        return QStringLiteral("Per Kilowatt");
    case QuantityMode::fixed:
        return QStringLiteral("Fixed");
    // The "(Auto)" ending is part of the text for this mode, the two Socapex modes and
    // interColumnJumps, so a comparison has to include it.
    case QuantityMode::chainMotor:
        return QStringLiteral("Chain Motor (Auto)");
    case QuantityMode::socapexDistro:
        return QStringLiteral("Socapex Distro (Auto)");
    case QuantityMode::socapexCable:
        return QStringLiteral("Socapex Cable (Auto)");
    case QuantityMode::perScreenWidth:
        return QStringLiteral("Per Screen Width");
    // The text drops the word "Screen" that the enumerator has, unlike the Screen modes further
    // down.
    case QuantityMode::perProjectorScreen:
        return QStringLiteral("Per Projector");
    case QuantityMode::perHDProjector:
        return QStringLiteral("Per HD Projector");
    case QuantityMode::per4KProjector:
        return QStringLiteral("Per 4K Projector");
    case QuantityMode::perNonCarbonPanel:
        return QStringLiteral("Per LED Panel (excl. Carbon)");
    // SX40, SQ200, M2B and MCTRL4K each have a Screen and a Unit mode whose texts differ in the
    // last word alone, so a mix-up between the two would still compile.
    case QuantityMode::perSX40Screen:
        return QStringLiteral("Per SX40 Screen");
    case QuantityMode::perSX40Unit:
        return QStringLiteral("Per SX40 Unit");
    case QuantityMode::perXDBox:
        return QStringLiteral("Per XD Box");
    case QuantityMode::perSQ200Screen:
        return QStringLiteral("Per SQ200 Screen");
    case QuantityMode::perSQ200Unit:
        return QStringLiteral("Per SQ200 Unit");
    case QuantityMode::perQDSUnit:
        return QStringLiteral("Per QD-S Unit");
    case QuantityMode::perM2BScreen:
        return QStringLiteral("Per M2B Screen");
    case QuantityMode::perM2BUnit:
        return QStringLiteral("Per M2B Unit");
    case QuantityMode::perS8Screen:
        return QStringLiteral("Per S8 Screen");
    case QuantityMode::perMCTRL4KScreen:
        return QStringLiteral("Per MCTRL4K Screen");
    case QuantityMode::perMCTRL4KUnit:
        return QStringLiteral("Per MCTRL4K Unit");
    case QuantityMode::perVX1000Unit:
        return QStringLiteral("Per VX1000 Unit");
    case QuantityMode::perVX4SUnit:
        return QStringLiteral("Per VX4S Unit");
    case QuantityMode::perMCTRL660Unit:
        return QStringLiteral("Per MCTRL660 Unit");
    case QuantityMode::perCLX4Unit:
        return QStringLiteral("Per CL-X4 Unit");
    case QuantityMode::perCLX16Unit:
        return QStringLiteral("Per CL-X16 Unit");
    case QuantityMode::perCLX20Unit:
        return QStringLiteral("Per CL-X20 Unit");
    case QuantityMode::perCLX26Unit:
        return QStringLiteral("Per CL-X26 Unit");
    case QuantityMode::perCLX40Unit:
        return QStringLiteral("Per CL-X40 Unit");
    case QuantityMode::perHeliosUnit:
        return QStringLiteral("Per Helios Unit");
    case QuantityMode::perHeliosSwitch:
        return QStringLiteral("Per Helios Switch");
    case QuantityMode::perProcessorUnit:
        return QStringLiteral("Per Processor Unit");
    case QuantityMode::perXDOrQDSUnit:
        return QStringLiteral("Per XD/QD-S Unit");
    case QuantityMode::perSignalPort:
        return QStringLiteral("Per Signal Port");
    case QuantityMode::perProductPanel:
        return QStringLiteral("Per Product Panel");
    case QuantityMode::interColumnJumps:
        return QStringLiteral("Inter-Column Jumps (Auto)");
    case QuantityMode::ifGraphiteExists:
        return QStringLiteral("If Graphite Exists");
    }
    // Reached only by a value outside the cases above, such as an integer cast to the enum. It
    // yields a null QString, which also counts as empty.
    return QString();
}

// Follows the stored text, so a new wording for users would change the stored form too unless the
// two functions are separated.
QString displayText(QuantityMode mode)
{
    return storedText(mode);
}

} // namespace vm
