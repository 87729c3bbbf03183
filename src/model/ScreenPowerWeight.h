#pragma once
// A screen's power at full white and its weight in pounds: the panels with their half panels
// and corner tiles, the rigging hardware of its rigging method, and its processing gear.

#include "model/PanelCoord.h"
#include "model/ProcessorGroup.h"
#include "model/ProductType.h"
#include "model/ScreenWall.h"

#include <QString>

#include <optional>

namespace vm {

// The 500 × 500 mm panel that fills the half rows of a product with half rows.
std::optional<ProductType> halfProduct(ProductType product);

// Per panel: the catalogue figure, the custom spec's, or 0 (no spec, projector).
double wattsPerPanel(const ScreenWall &wall);
double panelWeightLbs(const ScreenWall &wall);

// Full-white watts of the panel at a display cell of the screen (a power chain's panel), as
// the screen's total counts it: a cell of a half row draws the half product's watts, or none
// on a product built without half panels; every other cell, special tiles included, the
// screen's watts per panel.
double panelWattsAt(const ScreenWall &wall, const PanelCoord &panel);

// What the active corner tiles add to (or take from) the panels they replace.
double specialFixturesWatts(const ScreenWall &wall);
double specialFixturesWeightLbs(const ScreenWall &wall);

// Watts at full white; none for an empty screen.
std::optional<double> totalWatts(const ScreenWall &wall);
// Panels, half panels and corner tiles.
double totalWeightLbs(const ScreenWall &wall);
// Hanging or floor hardware.
double riggingWeightLbs(const ScreenWall &wall);
// The screen's own distribution units and the gear counted per port, per panel and per six
// columns.
double processingGearWeightLbs(const ScreenWall &wall);
// The screen's own distribution units alone (3.5 kg each on an SQ200, 4.7 kg otherwise); 0 for a
// projector or a processor without them.
double distributionUnitWeightLbs(const ScreenWall &wall);
// The gear counted per port, per panel and per six columns, without distribution units.
double cablingWeightLbs(const ScreenWall &wall);

inline constexpr double kKilogramsPerPound = 0.453592;

// The weight of a group (a lone screen is a group of one) by part, of its members with panels:
// their panels, rigging and cabling, and the distribution units the group's plan counts
// (plannedDistributionUnits, the figure the pages and the gear list show), not each member's own
// calculated count. The total is raised to the next hundredth of a pound; the project's totals
// sum these so that every view adds up the same figures.
struct GroupWeight
{
    double tiles = 0.0;
    double rigging = 0.0;
    double cables = 0.0;
    double distributionUnits = 0.0;
    double total = 0.0;
};
GroupWeight groupWeight(GroupMembers members);

// A weight as every page writes it: whole kilograms (metric) or pounds, cut toward zero, the
// unit right after the number ("1234lbs", "559kg"); a dash for a weight beyond any whole number.
QString wholeWeightText(double lbs, bool useMetric);

} // namespace vm
