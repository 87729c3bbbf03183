#pragma once
// A screen's power at full white and its weight in pounds: the panels with their half panels
// and corner tiles, the rigging hardware of its rigging method, and its processing gear.

#include "model/PanelCoord.h"
#include "model/ProcessorGroup.h"
#include "model/ProductType.h"
#include "model/ScreenWall.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vm {

// The 500 × 500 mm panel that fills the half rows of a product with half rows.
std::optional<ProductType> halfProduct(ProductType product);

// Per panel: the catalogue figure, the custom spec's, or 0 (no spec, projector).
double wattsPerPanel(const ScreenWall &wall);
double panelWeightLbs(const ScreenWall &wall);

// Full-white watts of each display cell of a screen (a panel, a half cell, a special-tile row):
// the one figure the power route packs circuits by, the circuit limits and the phase loads weigh
// and every page adds up. The cells of a screen add up to its totalWatts, and none weighs less
// than nothing.
// - A panel draws the screen's watts per panel; a panel of a half row the half product's, or
//   none on a product built without half panels (its total leaves that row out).
// - Under a corner or triangle tile, the half cell and the tile's row stand where the total
//   counts one panel: they share that panel's watts evenly. What a corner tile adds to or takes
//   from the panel it replaces is shared by the columns the tile reaches, at the tile's end.
// - Where those shares would leave a cell below nothing (a corner on a half row of a narrow
//   screen), every cell weighs its panel's figure scaled so that the screen still adds up to
//   its total; a screen whose total is not above 0 weighs nothing in any cell.
class CellWatts
{
public:
    explicit CellWatts(const ScreenWall &wall);

    double at(int64_t column, int64_t displayRow) const;
    double at(const PanelCoord &cell) const { return at(cell.col, cell.row); }
    // Every cell of the screen draws perPanel.
    bool even() const { return m_even; }
    double perPanel() const { return m_panel; }

private:
    // A column a tile can reach (the two at each side): its display rows, and the cells at its
    // top and bottom end that share the end's watts. A one-row column has one end.
    struct EdgeColumn
    {
        int64_t column = -1;
        int64_t rows = 0;
        int64_t topCells = 0;
        double topCell = 0;
        int64_t bottomCells = 0;
        double bottomCell = 0;
    };
    double panelRowWatts(int64_t panelRow) const;

    int64_t m_width = 0;
    int64_t m_height = 0;
    double m_panel = 0;
    double m_firstRow = 0; // panel row 0, at its half-row figure where flagged
    double m_lastRow = 0;  // panel row H − 1, likewise
    double m_scale = 1;
    bool m_even = true;
    std::array<EdgeColumn, 4> m_edges{};
};

// What the active corner tiles add to (or take from) the panels they replace.
double specialFixturesWatts(const ScreenWall &wall);
double specialFixturesWeightLbs(const ScreenWall &wall);

// Watts at full white, never below 0; none for an empty screen.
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
// their panels, rigging and cabling, and the distribution units and ports the group's plan counts
// (plannedDistributionUnits and plannedSignalPorts, the figures the pages and the gear list
// show), not each member's own calculated counts. The total is raised to the next hundredth of a pound; the project's totals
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
