#pragma once
// Texts of the editor's brightness card, its header and its "Configuration" section.

#include "model/PowerStandard.h"
#include "model/ScreenWall.h"

#include <QString>

#include <optional>
#include <vector>

namespace vm {

// "Brightness — All Screens" when one value goes to every screen, "Brightness" in expert mode.
QString brightnessTitle(bool expertMode);
// A slider position as it is written: whole, halves away from zero.
double roundedBrightness(double value);
// The percent as a whole number: "75%".
QString brightnessPercentText(double percent);
// The figure is drawn in the card's accent from 30% on, else in the secondary colour.
bool brightnessUsesAccent(double percent);

// Under the name: for a group's first screen "<n> screens combined on one <processor>", every
// member counted, or "... on <units> × <processor>" when the group's plan takes several units;
// for any other screen the form's purpose.
QString editorHeaderCaption(const ScreenWall &wall, const std::vector<ScreenWall> &walls);

// The face of a screen's power-standard menu: its own standard, or "Global — <project's>".
QString screenPowerStandardMenuTitle(const std::optional<PowerStandard> &own, PowerStandard global);
// The menu's first item, which clears the screen's own standard.
QString useGlobalPowerStandardText(PowerStandard global);

} // namespace vm
