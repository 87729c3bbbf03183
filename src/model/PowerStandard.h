#pragma once
// Power standard of the project or of one screen. The stored texts are also the menu texts.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class PowerStandard {
    usa,
    euroLight,
    euroHeavy,
    usa1P,
    euroLight1P,
    euroHeavy1P,
};

template <>
struct EnumCases<PowerStandard>
{
    static constexpr std::array<PowerStandard, 6> values{PowerStandard::usa, PowerStandard::euroLight, PowerStandard::euroHeavy, PowerStandard::usa1P, PowerStandard::euroLight1P, PowerStandard::euroHeavy1P};
};

// The text written to files and settings; fromStoredText<PowerStandard>() reads it back.
QString storedText(PowerStandard value);
// The text shown in menus and reports (the stored text itself).
QString displayText(PowerStandard value);

// Line voltage and phase voltage in volts.
double voltage(PowerStandard value);
double phaseVoltage(PowerStandard value);
// True for the three three-phase standards, false for the single-phase ones.
bool isThreePhase(PowerStandard value);

// Watts one power circuit may carry: its amperes (16, 12.8 or 25.6) times its volts (120 or 230).
double circuitWatts(PowerStandard value);

// Amperes the link between panels carries at most: the panels pass power on from one to the
// next over powerCON TRUE1, rated 16 A, or 20 A under UL ratings (the 120 V standards).
double panelLinkAmps(PowerStandard value);
// Watts one panel chain may draw at full white: the link's amperes times the circuit's volts.
double panelLinkWatts(PowerStandard value);
// Watts of panels one circuit may feed at full white: each circuit feeds one TRUE1 chain, so its
// own limit, capped at the link's (a 25.6 A circuit of a 32 A supply carries 16 A of panels).
double chainCircuitWatts(PowerStandard value);

} // namespace vm
