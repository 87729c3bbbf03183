#include "model/ScreenPowerWeight.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/ScreenPorts.h"

#include <algorithm>
#include <cmath>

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
constexpr double kGraphiteHalfPanelLbs = 11.44;
constexpr double kGraphitePanelLbs = 19.84;
constexpr double kLightkingHalfPanelLbs = 18.95956; // 8.6 kg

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

double wattsPerPanel(const ScreenWall &wall)
{
    if (wall.product == ProductType::custom)
        return wall.customSpec ? wall.customSpec->wattsPerPanel : 0.0;
    if (wall.product == ProductType::projector)
        return 0.0;
    return wattsPerPanel(wall.product);
}

double panelWattsAt(const ScreenWall &wall, const PanelCoord &panel)
{
    const double perPanel = wattsPerPanel(wall);
    if ((!wall.firstRowHalf && !wall.lastRowHalf) || perPanel == 0.0)
        return perPanel;
    const std::optional<int64_t> panelRow = panelRowAtDisplayRow(wall, panel.row, panel.col);
    const bool halfRow = panelRow && ((wall.firstRowHalf && *panelRow == 0) ||
                                      (wall.lastRowHalf && *panelRow == wall.heightRows - 1));
    if (!halfRow)
        return perPanel;
    const std::optional<ProductType> half = halfProduct(wall.product);
    return half ? wattsPerPanel(*half) : 0.0;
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
    const double perPanel = wattsPerPanel(wall);
    double watts = 0.0;
    for (const CornerPosition corner : activeCornerTiles(wall)) {
        const bool smallTile = wall.product == ProductType::graphiteHalf || cornerRowIsHalf(wall, corner);
        watts += (smallTile ? kCornerTileOnHalfRowWatts : kCornerTileWatts) - perPanel;
    }
    return watts;
}

double specialFixturesWeightLbs(const ScreenWall &wall)
{
    double weight = 0.0;
    for (const CornerPosition corner : activeCornerTiles(wall)) {
        if (wall.product == ProductType::graphite) {
            weight += cornerRowIsHalf(wall, corner) ? kCornerTileLbs - kGraphiteHalfPanelLbs
                                                    : kCornerTileWithHalfLbs - kGraphitePanelLbs;
        } else {
            weight += kCornerTileLbs - panelWeightLbs(wall);
        }
    }
    return weight;
}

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
    return watts + specialFixturesWatts(wall);
}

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

double cablingWeightLbs(const ScreenWall &wall)
{
    if (!hasPanels(wall) || isProjector(wall))
        return 0.0;
    double weight = 0.0;
    const std::optional<double> ports = portsNeeded(wall);
    if (ports && std::isfinite(*ports)) {
        // One kilogram of fibre and patching per two ports.
        const double perPorts = std::ceil(*ports * 0.5) * kLbsPerKg;
        weight += perPorts;
        if (wall.redundancy)
            weight += perPorts;
    }
    if (isGraphiteFamily(wall.product)) {
        const double panels = static_cast<double>(panelCount(wall));
        weight += panels * 0.1 * kLbsPerKg;
        weight += panels * 0.15 * kLbsPerKg;
    }
    const double sixColumns = static_cast<double>(wall.widthPanels / 6);
    weight += sixColumns * 6.8 * kLbsPerKg;
    weight += sixColumns * 27.0 * kLbsPerKg;
    return weight;
}

double distributionUnitWeightLbs(const ScreenWall &wall)
{
    if (isProjector(wall))
        return 0.0;
    const std::optional<int64_t> boxes = distributionBoxCount(wall);
    if (!boxes)
        return 0.0;
    return static_cast<double>(*boxes) * distributionUnitKg(wall.processorType) * kLbsPerKg;
}

GroupWeight groupWeight(GroupMembers members)
{
    GroupWeight weight;
    std::vector<const ScreenWall *> sized;
    for (const ScreenWall *wall : members) {
        if (!hasPanels(*wall))
            continue;
        sized.push_back(wall);
        weight.tiles += totalWeightLbs(*wall);
        weight.rigging += riggingWeightLbs(*wall);
        weight.cables += cablingWeightLbs(*wall);
    }
    const bool anyLED = std::any_of(sized.begin(), sized.end(), [](const ScreenWall *w) { return !isProjector(*w); });
    if (anyLED) {
        const int64_t units = plannedDistributionUnits(GroupMembers(sized));
        weight.distributionUnits =
            static_cast<double>(units) * distributionUnitKg(sized.front()->processorType) * kLbsPerKg;
    }
    const double lbs = weight.tiles + weight.rigging + weight.cables + weight.distributionUnits;
    weight.total = std::ceil(lbs * 100.0) / 100.0;
    return weight;
}

QString wholeWeightText(double lbs, bool useMetric)
{
    const std::optional<int64_t> whole = checkedTrunc(useMetric ? lbs * kKilogramsPerPound : lbs);
    if (!whole)
        return QStringLiteral(u"—");
    return QString::number(*whole) + (useMetric ? QStringLiteral("kg") : QStringLiteral("lbs"));
}

} // namespace vm
