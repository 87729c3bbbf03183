/*
 * Works out what screens draw and weigh: watts for a whole screen or one display cell, and pounds
 * for panels, rigging, cabling and distribution units. Totals start from the panel counts, and
 * corner tiles are then added as differences from the panel they replace, so a sum of differences
 * means something only on top of such a count. CellWatts does its work in the constructor,
 * spreading the watts over the display cells for later lookups. Gear weights rest on the port and
 * unit counts of the planning code; groupWeight takes these once for the whole group instead of
 * adding up its members' figures.
 */
#include "model/ScreenPowerWeight.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/ScreenPorts.h"
#include "model/plan/UnitPlanner.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace vm {

namespace {

// Many weights are kilogram figures converted at this rate; they are kept as products so
// the sums come out exactly as the equipment lists have always shown them.
constexpr double kLbsPerKg = 2.2046;

// Corner tiles of the Graphite products.
constexpr double kCornerTileWatts = 260.0;
constexpr double kCornerTileOnHalfRowWatts = 100.0;
constexpr double kCornerTileLbs = 15.87312;          // 7.2 kg, the tile alone
constexpr double kCornerTileWithHalfLbs = 27.31312;  // the tile with a half panel
// The Graphite figures hang together: 15.87312 for the bare tile plus 11.44 here makes the
// 27.31312 above, so a change to one has to be carried into the others.
constexpr double kGraphiteHalfPanelLbs = 11.44;
constexpr double kGraphitePanelLbs = 19.84;
constexpr double kLightkingHalfPanelLbs = 18.95956; // 8.6 kg

// In kilograms, unlike the other weights here; callers multiply by kLbsPerKg.
double distributionUnitKg(ProcessorType processor)
{
    return processor == ProcessorType::bromptonSQ200 ? 3.5 : 4.7;
}

bool isGraphiteFamily(ProductType product)
{
    return product == ProductType::graphite || product == ProductType::graphiteHalf;
}

bool isBlackOnyx(ProductType product)
{
    return product == ProductType::blackOnyx || product == ProductType::roeBO2;
}

bool isTallLightking(ProductType product)
{
    switch (product) {
    case ProductType::lightkingRD28L:
    case ProductType::lightkingRD39L:
    case ProductType::lightkingRDO3L:
    case ProductType::lightkingRDO4L:
        return true;
    default:
        return false;
    }
}

// The row a corner tile sits on is a half row when the matching flag is set.
bool cornerRowIsHalf(const ScreenWall &wall, CornerPosition corner)
{
    return isTop(corner) ? wall.firstRowHalf : wall.lastRowHalf;
}

// What a corner tile adds to (or takes from) the panel it replaces.
double cornerTileWatts(const ScreenWall &wall, CornerPosition corner)
{
    // The result is a difference and goes negative when the tile draws less than a panel. The
    // figure taken off is that of the screen's own product, on a half row too.
    const bool smallTile = wall.product == ProductType::graphiteHalf || cornerRowIsHalf(wall, corner);
    return (smallTile ? kCornerTileOnHalfRowWatts : kCornerTileWatts) - wattsPerPanel(wall);
}

// Hardware goes by pairs of columns, with a single piece for a leftover one: a Graphite screen 5
// wide gives 2 × 18.51864 + 11.023 = 48.06028 lbs. The corner product is counted per column, and
// products not listed weigh nothing here.
double hangingWeightLbs(const ScreenWall &wall)
{
    const int64_t w = wall.widthPanels;
    const double pairs = static_cast<double>(w / 2);
    const bool odd = w % 2 != 0;
    switch (wall.product) {
    case ProductType::graphite:
    case ProductType::graphiteHalf:
        return pairs * 18.51864 + (odd ? 11.023 : 0.0);
    case ProductType::gpCorner:
        return static_cast<double>(w) * 11.023;
    case ProductType::blackOnyx:
    case ProductType::roeBO2:
        return pairs * 16.97542 + (odd ? 11.023 : 0.0);
    case ProductType::carbon3:
        return pairs * 19.8414 + (odd ? 9.9207 : 0.0);
    default:
        return 0.0;
    }
}

// A Graphite screen 5 wide and 3 high has 2 pairs and 1 odd column, so 3 uprights and 3 stacks.
// That makes k = 9 and m = 18, and the sum is 50.26488 + 42.32832 + 67.46076 + 900.79956 =
// 1060.85352 lbs.
double floorWeightLbs(const ScreenWall &wall)
{
    const ProductType product = wall.product;
    const int64_t w = wall.widthPanels;
    const int64_t h = wall.heightRows;
    const int64_t pairs = w / 2;
    const int64_t odd = w % 2;

    // Base hardware, upright count U and stacking count S per product family.
    double base = 0.0;
    int64_t uprights = 0;
    int64_t stacks = 0;
    if (isGraphiteFamily(product)) {
        base = static_cast<double>(pairs) * 19.18002 + (odd != 0 ? 11.90484 : 0.0);
        uprights = pairs + 1;
        stacks = pairs + odd;
    } else if (product == ProductType::gpCorner) {
        // Uprights and stacks stay 0 for this product, so the terms below add nothing and the base
        // is the whole weight.
        base = static_cast<double>(w) * 11.023;
    } else if (isBlackOnyx(product)) {
        base = static_cast<double>(pairs) * 26.23474 + (odd != 0 ? 16.97542 : 0.0);
        uprights = pairs + 1;
        stacks = pairs + odd;
    } else if (product == ProductType::carbon3) {
        base = static_cast<double>(pairs) * 10.58208;
        uprights = pairs + 1 - odd;
        stacks = pairs;
    } else {
        // Lightking floor stands are not weighed; the other products have no floor kit.
        return 0.0;
    }

    const bool everyOtherRow = isBlackOnyx(product) || product == ProductType::graphiteHalf;
    // Where only every other row counts, the integer division gives 0 for heights 1 and 2, and 1
    // for heights 3 and 4. A Black Onyx screen 4 wide and 5 high has 3 uprights and so k = 2 × 3 =
    // 6.
    const int64_t k = everyOtherRow ? ((h - 1) / 2) * uprights : h * uprights;
    const int64_t m = isBlackOnyx(product) ? stacks * h : 2 * stacks * h;
    const double kd = static_cast<double>(k);

    double weight = base + 14.10944 * static_cast<double>(uprights);
    weight += 5.07058 * kd;
    weight += 2.42506 * kd;
    if (product == ProductType::carbon3)
        weight += 1.32276 * kd;
    weight += 50.04442 * static_cast<double>(m);
    return weight;
}

} // namespace

// An empty result also covers products that are themselves the half version, such as graphiteHalf.
// Callers then have no separate figure for half rows.
std::optional<ProductType> halfProduct(ProductType product)
{
    switch (product) {
    case ProductType::graphite: return ProductType::graphiteHalf;
    case ProductType::lightkingRD28L: return ProductType::lightkingRD28;
    case ProductType::lightkingRD39L: return ProductType::lightkingRD39;
    case ProductType::lightkingRDO3L: return ProductType::lightkingRDO3;
    case ProductType::lightkingRDO4L: return ProductType::lightkingRDO4;
    default: return std::nullopt;
    }
}

// A custom product without its spec counts as 0 watts, so totals still come out instead of
// failing.
double wattsPerPanel(const ScreenWall &wall)
{
    if (wall.product == ProductType::custom)
        return wall.customSpec ? wall.customSpec->wattsPerPanel : 0.0;
    if (wall.product == ProductType::projector)
        return 0.0;
    return wattsPerPanel(wall.product);
}

CellWatts::CellWatts(const ScreenWall &wall)
    : m_width(wall.widthPanels)
    , m_height(wall.heightRows)
    , m_panel(wattsPerPanel(wall))
{
    if (!hasPanels(wall)) {
        m_panel = 0;
        return;
    }
    const std::optional<ProductType> half = halfProduct(wall.product);
    // Without a half product the half rows carry 0 watts, in step with totalWatts, whose count
    // leaves those rows out.
    const double halfRowWatts = half ? wattsPerPanel(*half) : 0.0;
    const auto rowFigure = [&](int64_t row) {
        // On a one-row screen both flags can fall on the same row, which then counts as two half
        // panels: at 90 W a half, the row draws 180 W.
        const int flags = (wall.firstRowHalf && row == 0 ? 1 : 0) + (wall.lastRowHalf && row == m_height - 1 ? 1 : 0);
        return flags > 0 ? flags * halfRowWatts : m_panel;
    };
    m_firstRow = rowFigure(0);
    m_lastRow = rowFigure(m_height - 1);
    const std::set<CornerPosition> corners = activeCornerTiles(wall);
    // With no half rows and no special tiles every panel cell draws the same, so at() can answer
    // from m_panel alone and the edge columns are never filled.
    m_even = !wall.firstRowHalf && !wall.lastRowHalf && corners.empty() && activeTriangleTiles(wall).empty();
    if (m_even)
        return;

    // A corner reaches the two columns at its side (the one column of a one-column screen).
    const int64_t reach = std::min<int64_t>(m_width, 2);
    // On narrow screens the two sides overlap. With a width of 3 and a difference of -60 W at both
    // top corners, the columns get -30, -60 and -30, which still adds up to -120. A single column
    // has a reach of 1 and takes both differences whole.
    const auto cornerShare = [&](int64_t column, bool top) {
        double share = 0;
        for (const CornerPosition corner : corners) {
            if (isTop(corner) != top)
                continue;
            const bool left = corner == CornerPosition::tl || corner == CornerPosition::bl;
            if (left ? column <= 1 : column >= m_width - 2)
                share += cornerTileWatts(wall, corner) / double(reach);
        }
        return share;
    };
    // Fills the edge columns and reports whether a cell came out below zero, which happens when a
    // corner takes off more than its cells draw.
    const auto fill = [&](bool withCorners) {
        bool belowNothing = false;
        size_t next = 0;
        // Narrow screens name a column twice or fall outside the range: width 1 keeps only column
        // 0, width 3 keeps 0, 1 and 2. The search covers just the entries already written, so
        // unfilled ones cannot hide a column.
        for (const int64_t c : {int64_t(0), int64_t(1), m_width - 2, m_width - 1}) {
            if (c < 0 || c >= m_width
                || std::any_of(m_edges.begin(), m_edges.begin() + ptrdiff_t(next),
                               [c](const EdgeColumn &e) { return e.column == c; }))
                continue;
            EdgeColumn &edge = m_edges[next++];
            edge.column = c;
            edge.rows = displayRowCount(wall, c);
            const double top = withCorners ? cornerShare(c, true) : 0.0;
            const double bottom = withCorners ? cornerShare(c, false) : 0.0;
            if (m_height == 1) {
                // Panel row 0 and the tile row, which the tiles of both ends share.
                edge.topCells = std::min<int64_t>(edge.rows, 2);
                // The row's watts and both corner shares are spread evenly: a 200 W row with a top
                // share of -40 W over two cells gives 80 W each.
                edge.topCell = (m_firstRow + top + bottom) / double(edge.topCells);
                edge.bottomCells = 0;
                belowNothing = belowNothing || edge.topCell < 0;
                continue;
            }
            // A special tile makes the end row take two display cells instead of one, so the row's
            // watts are halved between them and the column's sum stays the same.
            edge.topCells = hasTopSpecialTile(wall, c) ? 2 : 1;
            edge.topCell = (m_firstRow + top) / double(edge.topCells);
            edge.bottomCells = hasBottomSpecialTile(wall, c) ? 2 : 1;
            edge.bottomCell = (m_lastRow + bottom) / double(edge.bottomCells);
            belowNothing = belowNothing || edge.topCell < 0 || edge.bottomCell < 0;
        }
        return belowNothing;
    };
    // The first fill stands when no cell is negative. Otherwise the corner shares are dropped, and
    // one factor brings all cells down to the screen's total, so the sum still holds though the
    // corners no longer show.
    if (!fill(true))
        return;
    m_edges = {};
    fill(false);
    // A one-row screen counts its row once, since m_firstRow and m_lastRow are then the same row.
    const double column =
        m_height == 1 ? m_firstRow : m_firstRow + m_lastRow + double(m_height - 2) * m_panel;
    const double panels = column * double(m_width);
    const double total = totalWatts(wall).value_or(0.0);
    // If the panels add up to 1000 W and the total is 600 W, the factor is 0.6. It is 0 when
    // either figure is 0, which also avoids dividing by zero.
    m_scale = total > 0 && panels > 0 ? total / panels : 0.0;
}

// Takes a row of panels, not a display row, and leaves m_scale out; at() applies it.
double CellWatts::panelRowWatts(int64_t panelRow) const
{
    if (panelRow < 0 || panelRow >= m_height)
        return 0;
    if (panelRow == 0)
        return m_firstRow;
    if (panelRow == m_height - 1)
        return m_lastRow;
    return m_panel;
}

double CellWatts::at(int64_t column, int64_t displayRow) const
{
    // Special tiles can make a column longer than the panel rows, hence the two extra display
    // rows; a position outside the grid reads 0.
    if (column < 0 || column >= m_width || displayRow < 0 || displayRow >= m_height + 2)
        return 0;
    if (m_even)
        return displayRow < m_height ? m_panel : 0.0;
    if (column <= 1 || column >= m_width - 2) {
        for (const EdgeColumn &edge : m_edges) {
            if (edge.column != column)
                continue;
            if (displayRow >= edge.rows)
                return 0;
            if (displayRow < edge.topCells)
                return edge.topCell * m_scale;
            if (m_height == 1)
                return 0;
            // Bottom cells are counted back from the column's own end. With 6 display rows and two
            // cells at each end, rows 0 and 1 are top, 2 and 3 plain panels, 4 and 5 bottom.
            if (displayRow >= edge.rows - edge.bottomCells)
                return edge.bottomCell * m_scale;
            return m_panel * m_scale;
        }
    }
    // Columns further in are read as having no special tiles, so the display row is the panel row,
    // and the tile rows beyond the height give 0.
    return panelRowWatts(displayRow) * m_scale;
}

double panelWeightLbs(const ScreenWall &wall)
{
    if (wall.product == ProductType::custom)
        return wall.customSpec ? wall.customSpec->weightLbs : 0.0;
    if (wall.product == ProductType::projector)
        return 0.0;
    return panelWeightLbs(wall.product);
}

double specialFixturesWatts(const ScreenWall &wall)
{
    double watts = 0.0;
    for (const CornerPosition corner : activeCornerTiles(wall))
        watts += cornerTileWatts(wall, corner);
    return watts;
}

double specialFixturesWeightLbs(const ScreenWall &wall)
{
    double weight = 0.0;
    for (const CornerPosition corner : activeCornerTiles(wall)) {
        if (wall.product == ProductType::graphite) {
            // On a half row the bare tile replaces a half panel: 15.87312 - 11.44 = 4.43312 lbs
            // more. On a full row the tile with its half panel replaces a full one: 27.31312 -
            // 19.84 = 7.47312 lbs more.
            weight += cornerRowIsHalf(wall, corner) ? kCornerTileLbs - kGraphiteHalfPanelLbs
                                                    : kCornerTileWithHalfLbs - kGraphitePanelLbs;
        } else {
            weight += kCornerTileLbs - panelWeightLbs(wall);
        }
    }
    return weight;
}

// Absent for a screen without panels, which callers can tell apart from one that draws 0 W.
std::optional<double> totalWatts(const ScreenWall &wall)
{
    if (!hasPanels(wall))
        return std::nullopt;
    double watts = 0.0;
    if (const auto half = halfProduct(wall.product)) {
        watts = static_cast<double>(fullPanelCount(wall)) * wattsPerPanel(wall)
                + static_cast<double>(halfPanelCount(wall)) * wattsPerPanel(*half);
    } else {
        watts = static_cast<double>(panelCount(wall)) * wattsPerPanel(wall);
    }
    // A corner tile takes its watts from the panels it stands on. Where they draw less than it
    // takes (its row left out of the count on a product without half panels, or a narrow screen
    // on a half row), the screen draws nothing rather than less than nothing.
    return std::max(0.0, watts + specialFixturesWatts(wall));
}

// Covers panels and corner tiles only. Half rows of Graphite and the tall Lightking products use
// the constants above, not the weight of the half product.
double totalWeightLbs(const ScreenWall &wall)
{
    double weight = 0.0;
    if (wall.product == ProductType::graphite) {
        weight = static_cast<double>(fullPanelCount(wall)) * panelWeightLbs(wall)
                 + static_cast<double>(halfPanelCount(wall)) * kGraphiteHalfPanelLbs;
    } else if (isTallLightking(wall.product)) {
        weight = static_cast<double>(fullPanelCount(wall)) * panelWeightLbs(wall)
                 + static_cast<double>(halfPanelCount(wall)) * kLightkingHalfPanelLbs;
    } else {
        weight = static_cast<double>(panelCount(wall)) * panelWeightLbs(wall);
    }
    return weight + specialFixturesWeightLbs(wall);
}

double riggingWeightLbs(const ScreenWall &wall)
{
    if (!hasPanels(wall))
        return 0.0;
    switch (wall.rigging) {
    case RiggingMethod::hanging: return hangingWeightLbs(wall);
    case RiggingMethod::floor: return floorWeightLbs(wall);
    }
    return 0.0;
}

double processingGearWeightLbs(const ScreenWall &wall)
{
    if (!hasPanels(wall) || isProjector(wall))
        return 0.0;
    return distributionUnitWeightLbs(wall) + cablingWeightLbs(wall);
}

namespace {

// One kilogram of fibre and patching per two ports, again under signal redundancy.
double portCablingLbs(std::optional<double> ports, bool redundancy)
{
    // An absent or infinite count adds nothing, so it cannot spoil the sums it goes into.
    if (!ports || !std::isfinite(*ports))
        return 0.0;
    // An odd port still takes a full kilogram: 5 ports give 3 × 2.2046 = 6.6138 lbs, and 13.2276
    // with redundancy.
    const double perPorts = std::ceil(*ports * 0.5) * kLbsPerKg;
    return redundancy ? perPorts * 2 : perPorts;
}

// The gear counted per panel and per six columns.
double panelCablingLbs(const ScreenWall &wall)
{
    double weight = 0.0;
    if (isGraphiteFamily(wall.product)) {
        const double panels = static_cast<double>(panelCount(wall));
        weight += panels * 0.1 * kLbsPerKg;
        weight += panels * 0.15 * kLbsPerKg;
    }
    // Integer division counts full sets of six columns only: 5 columns give none, 11 give one,
    // which adds 33.8 kg or 74.51548 lbs.
    const double sixColumns = static_cast<double>(wall.widthPanels / 6);
    weight += sixColumns * 6.8 * kLbsPerKg;
    weight += sixColumns * 27.0 * kLbsPerKg;
    return weight;
}

} // namespace

double cablingWeightLbs(const ScreenWall &wall)
{
    if (!hasPanels(wall) || isProjector(wall))
        return 0.0;
    return portCablingLbs(portsNeeded(wall), wall.redundancy) + panelCablingLbs(wall);
}

double distributionUnitWeightLbs(const ScreenWall &wall)
{
    if (isProjector(wall))
        return 0.0;
    const std::optional<int64_t> boxes = distributionBoxCount(wall);
    if (!boxes)
        return 0.0;
    // Three units on a Brompton SQ200 weigh 3 × 3.5 × 2.2046 = 23.1483 lbs.
    return static_cast<double>(*boxes) * distributionUnitKg(wall.processorType) * kLbsPerKg;
}

GroupWeight groupWeight(GroupMembers members)
{
    GroupWeight weight;
    std::vector<const ScreenWall *> sized;
    // Each member's cables are weighed from its plan as a lone screen: members alike but for
    // their places share that plan while it is held, so it is held until all are weighed.
    std::vector<RunPlanRef> held;
    for (const ScreenWall *wall : members) {
        if (!hasPanels(*wall))
            continue;
        sized.push_back(wall);
        if (usesProcessorUnits(*wall))
            held.push_back(planUnits(*wall, wall->wiringRoutingMode));
        weight.tiles += totalWeightLbs(*wall);
        weight.rigging += riggingWeightLbs(*wall);
        if (!isProjector(*wall))
            weight.cables += panelCablingLbs(*wall);
    }
    const bool anyLED = std::any_of(sized.begin(), sized.end(), [](const ScreenWall *w) { return !isProjector(*w); });
    // This also ensures that sized is not empty before groupLead reads it; a group of projectors
    // gets neither port cabling nor distribution units.
    if (anyLED) {
        // The ports the pages and the gear list count (those the standing wiring uses, else the
        // calculated ones), patched under the group's redundancy.
        weight.cables += portCablingLbs(plannedSignalPorts(GroupMembers(sized)), groupLead(sized).redundancy);
        const int64_t units = plannedDistributionUnits(GroupMembers(sized));
        weight.distributionUnits =
            static_cast<double>(units) * distributionUnitKg(groupLead(sized).processorType) * kLbsPerKg;
    }
    const double lbs = weight.tiles + weight.rigging + weight.cables + weight.distributionUnits;
    // Rounds up to the next hundredth, so 1234.561 becomes 1234.57. The parts stay unrounded, and
    // the total can be slightly above their sum.
    weight.total = std::ceil(lbs * 100.0) / 100.0;
    return weight;
}

QString wholeWeightText(double lbs, bool useMetric)
{
    // Cuts off the fraction after converting, so 99.9 lbs reads "99lbs". A dash stands in when
    // checkedTrunc gives no number.
    const std::optional<int64_t> whole = checkedTrunc(useMetric ? lbs * kKilogramsPerPound : lbs);
    if (!whole)
        return QStringLiteral(u"—");
    return QString::number(*whole) + (useMetric ? QStringLiteral("kg") : QStringLiteral("lbs"));
}

} // namespace vm
