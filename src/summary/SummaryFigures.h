#pragma once
// The figures the summary shows, computed afresh from the project on every rebuild: the grid
// entries, the product mix, the overview cards and the printable gear lines. The summary tab,
// the grid export and the summary PDF all take them from here.

#include "model/GearItem.h"
#include "model/PowerPhase.h"
#include "model/PowerStandard.h"
#include "model/ProductType.h"
#include "model/ScreenWall.h"
#include "model/TilePositions.h"

#include <QColor>
#include <QString>

class QDateTime;
class QLocale;

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vm {

class ProjectStore;

// "Generated " with the locale's short date and its short time without seconds: the Summary
// tab's header and the summary PDF's fact sheet.
QString generatedLine(const QDateTime &when, const QLocale &locale);

// ---- Grid entries ----------------------------------------------------------------------

// One lone screen, or every active screen of one processor group, in store order.
using GridEntry = std::vector<ScreenWall>;
// Entries in order of their first screen among the active screens; subgroups play no part.
std::vector<GridEntry> gridEntries(const std::vector<ScreenWall> &activeWalls);

// ---- Product mix -----------------------------------------------------------------------

// What a line of the mix counts; its caller names it.
enum class ProductMixKind { graphite, graphiteHalf, roundCorner, product, custom, projector };

struct ProductMixCount
{
    ProductMixKind kind = ProductMixKind::product;
    CornerPosition corner = CornerPosition::tl; // roundCorner only
    ProductType product = ProductType::graphite; // product only
    QString customName;                          // custom only: the custom product's full name, or empty without one
    int64_t screenCount = 0;
    int64_t panelCount = 0; // panels, tiles or projectors

    bool isProjector() const { return kind == ProductMixKind::projector; }
    bool operator==(const ProductMixCount &other) const = default;
};

// Graphite, Graphite Half, the round corners tl/tr/bl/br, the other LED products in catalogue
// order, custom products in order of first appearance, projectors.
std::vector<ProductMixCount> productMixCounts(const std::vector<ScreenWall> &activeWalls);

// A line's product as the Summary tab and the summary PDF both name it: the catalogue's full
// name ("ROE Graphite GP2.6", "ROE Carbon Black 3"), "GP Round Corner (TL)", the custom
// product's full name or "Custom Product", "Projector".
QString productMixCardName(const ProductMixCount &count);
// "1 screen", "4 screens", "0 screens".
QString screenCountText(int64_t count);
// "12 panels", "1 projector".
QString panelCountText(const ProductMixCount &count);

// ---- Overview figures ------------------------------------------------------------------

struct OverviewFigures
{
    bool hasLEDScreens = false;
    bool hasProjectorScreens = false;
    int64_t projectorCount = 0;
    int64_t ledPanelCount = 0;
    QString powerLabel;         // "Power @ 80%" or "Power (adjusted)"
    int amperageBrightness = -1; // the one shared brightness, -1 when they differ
};
OverviewFigures overviewFigures(const std::vector<ScreenWall> &activeWalls);

// A phase's amperes as the Summary tab and the PDF print them: whole amperes rounded up, then
// "A"; a phase that carries nothing reads "0A".
QString phaseAmpsFigure(double amps);

struct PhaseRow
{
    QString label;   // "L1"
    QColor color;
    QString ampsText; // whole amperes rounded up, then "A"
    double fraction = 0; // of the most loaded phase
    QString fullWhiteText; // "265A full white": what the phase carries at full white, which sizes distros
};

struct AmperageFigures
{
    QString valueText;       // whole amperes rounded up
    QString brightnessLabel; // "Amperage @ 80%" or "Amperage (adjusted)"
    QString voltageLine;     // "amps total 208V 3φ"
    std::vector<PhaseRow> phaseRows; // L1, and L2 and L3 on three-phase standards
};
AmperageFigures amperageFigures(int brightness, double totalAmps, const std::map<PowerPhase, double> &phaseAmps,
                                const std::map<PowerPhase, double> &phaseAmpsFullWhite, PowerStandard standard);

enum class OverviewCardKind { figure, combined, amperage };

struct OverviewCardContent
{
    OverviewCardKind kind = OverviewCardKind::figure;
    QString label;
    QString value;
    QString unit;
    QString icon;
    QColor color;
    bool showWeightWarning = false;
    int64_t processorCount = 0; // combined only
    int64_t projectorCount = 0; // combined only
    AmperageFigures amperage;   // amperage only
};

// The card slots whose condition holds, in grid order.
std::vector<OverviewCardContent> overviewCards(const ProjectStore &store);

inline const QString kWeightWarningTooltip =
    QStringLiteral("Estimate only — weight values are approximate. Verify all structural loads with a licensed "
                   "structural engineer before rigging.");
inline const QString kWeightWarningBanner =
    QStringLiteral("ESTIMATE ONLY — WEIGHT VALUES ARE APPROXIMATE. VERIFY ALL STRUCTURAL LOADS WITH A LICENSED "
                   "STRUCTURAL ENGINEER BEFORE RIGGING.");

// A Summary tab banner's warnings (powerWiringWarnings, processorUnitWarnings), one a line, the
// words the summary PDF prints under the figures they speak of; empty without any.
QString warningBannerText(const std::vector<QString> &warnings);

// ---- Gear table ------------------------------------------------------------------------

// The lines worth printing: no inventory rows, a total of at least 1, list order.
std::vector<GearItem> printableGearItems(const std::vector<GearItem> &gearList);

struct GearCategoryBlock
{
    GearCategory category = GearCategory::fixtures;
    std::vector<GearItem> items;
};
// The printable lines by category, categories in declaration order, empty ones left out.
std::vector<GearCategoryBlock> gearCategoryBlocks(const std::vector<GearItem> &printable);

// "1 item", "3 items".
QString gearItemCountText(int64_t count);
// "+2", or "—" for a spare of 0 or less.
QString gearSpareText(int64_t spare);

} // namespace vm
