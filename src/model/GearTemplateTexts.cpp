/*
 * Puts a gear template's quantity rule into words: the sentence that describes it and the unit
 * beside its rate. One table row per mode holds the wording, and a row is found by the mode's
 * numeric value, so table and enum must stay in the same order. Modes whose sentence is not simply
 * a rate followed by a phrase are written out in the switch of the description function, which
 * turns to the table for the others. The small functions after that cover the name, spare, title,
 * save check and category choices of a template, and hold no state.
 */
#include "model/GearTemplateTexts.h"

#include "model/Numeric.h"
#include "model/Text.h"

#include <array>

namespace vm {

namespace {

// A row with both exactlyOne and afterRate null needs its own case in quantityRuleDescription;
// without one the text would end after the bare number. Such a row can still carry a unit suffix,
// as chainMotor does.
struct RuleTexts
{
    // Read only by the order check below; the lookup itself goes by position.
    QuantityMode mode;
    // The whole text for a rate of exactly 1; null when the mode has none.
    const char *exactlyOne;
    // After the formatted rate for any other rate; null for the modes with a text of their own.
    const char *afterRate;
    const char *unitSuffix;
};

// In the declared order of the modes.
constexpr std::array<RuleTexts, 41> kRuleTexts{{
    {QuantityMode::perPanel, "1 per panel", " per panel", "/ panel"},
    {QuantityMode::perRow, "1 per row", " per row", "/ row"},
    {QuantityMode::perColumn, "1 per column", " per column", "/ column"},
    {QuantityMode::perScreen, "1 per screen", " per screen", "/ screen"},
    {QuantityMode::perKilowatt, nullptr, " per kW", "/ kW"},
    {QuantityMode::fixed, nullptr, nullptr, ""},
    {QuantityMode::chainMotor, nullptr, nullptr, "cols/motor max"},
    {QuantityMode::socapexDistro, nullptr, nullptr, "A (distro size)"},
    {QuantityMode::socapexCable, nullptr, nullptr, ""},
    {QuantityMode::perScreenWidth, nullptr, nullptr, "m (section length)"},
    {QuantityMode::perProjectorScreen, "1 per projector", " per projector", "/ projector"},
    {QuantityMode::perHDProjector, "1 per HD projector", " per HD projector", "/ HD projector"},
    {QuantityMode::per4KProjector, "1 per 4K projector", " per 4K projector", "/ 4K projector"},
    {QuantityMode::perNonCarbonPanel, "1 per panel (excl. Carbon)", " per panel (excl. Carbon)",
     "/ panel (excl. Carbon)"},
    {QuantityMode::perSX40Screen, "1 per SX40 screen", " per SX40 screen", "/ SX40 screen"},
    {QuantityMode::perSX40Unit, "1 per SX40 unit", " per SX40 unit", "/ SX40 unit"},
    {QuantityMode::perXDBox, "1 per XD box", " per XD box", "/ XD box"},
    {QuantityMode::perSQ200Screen, "1 per SQ200 screen", " per SQ200 screen", "/ SQ200 screen"},
    {QuantityMode::perSQ200Unit, "1 per SQ200 unit", " per SQ200 unit", "/ SQ200 unit"},
    {QuantityMode::perQDSUnit, "1 per QD-S unit", " per QD-S unit", "/ QD-S unit"},
    {QuantityMode::perM2BScreen, "1 per M2B screen", " per M2B screen", "/ M2B screen"},
    {QuantityMode::perM2BUnit, "1 per M2B unit", " per M2B unit", "/ M2B unit"},
    {QuantityMode::perS8Screen, "1 per S8 screen", " per S8 screen", "/ S8 screen"},
    {QuantityMode::perMCTRL4KScreen, "1 per MCTRL4K screen", " per MCTRL4K screen", "/ MCTRL4K screen"},
    {QuantityMode::perMCTRL4KUnit, "1 per MCTRL4K unit", " per MCTRL4K unit", "/ MCTRL4K unit"},
    {QuantityMode::perVX1000Unit, "1 per VX1000 unit", " per VX1000 unit", "/ VX1000 unit"},
    {QuantityMode::perVX4SUnit, "1 per VX4S unit", " per VX4S unit", "/ VX4S unit"},
    {QuantityMode::perMCTRL660Unit, "1 per MCTRL660 unit", " per MCTRL660 unit", "/ MCTRL660 unit"},
    {QuantityMode::perCLX4Unit, "1 per CL-X4 unit", " per CL-X4 unit", "/ CL-X4 unit"},
    {QuantityMode::perCLX16Unit, "1 per CL-X16 unit", " per CL-X16 unit", "/ CL-X16 unit"},
    {QuantityMode::perCLX20Unit, "1 per CL-X20 unit", " per CL-X20 unit", "/ CL-X20 unit"},
    {QuantityMode::perCLX26Unit, "1 per CL-X26 unit", " per CL-X26 unit", "/ CL-X26 unit"},
    {QuantityMode::perCLX40Unit, "1 per CL-X40 unit", " per CL-X40 unit", "/ CL-X40 unit"},
    {QuantityMode::perHeliosUnit, "1 per Helios unit", " per Helios unit", "/ Helios unit"},
    {QuantityMode::perHeliosSwitch, "1 per Helios switch", " per Helios switch", "/ Helios switch"},
    {QuantityMode::perProcessorUnit, "1 per processor unit", " per processor unit", "/ processor unit"},
    {QuantityMode::perXDOrQDSUnit, "1 per XD box or QD-S unit", " per XD box or QD-S unit", "/ XD box or QD-S unit"},
    {QuantityMode::perSignalPort, "1 per signal port", " per signal port", "/ signal port"},
    {QuantityMode::perProductPanel, "1 per panel (product-matched)", " per panel (product-matched)",
     "/ panel (product-matched)"},
    {QuantityMode::interColumnJumps, nullptr, nullptr, ""},
    {QuantityMode::ifGraphiteExists, nullptr, nullptr, ""},
}};

// Compares row i with the i-th declared mode at compile time. Two swapped rows would otherwise
// give both modes each other's wording without any error at run time.
constexpr bool tableFollowsDeclaredOrder()
{
    for (size_t i = 0; i < kRuleTexts.size(); ++i) {
        if (kRuleTexts[i].mode != EnumCases<QuantityMode>::values[i])
            return false;
    }
    return true;
}
static_assert(tableFollowsDeclaredOrder());

// Indexes straight into the table with no bounds check, so the mode must be a declared one and the
// enumerators must count up from 0 in table order.
const RuleTexts &ruleTexts(QuantityMode mode)
{
    return kRuleTexts[static_cast<size_t>(mode)];
}

constexpr double kFeetPerMetre = 3.28084;

} // namespace

QString quantityRuleDescription(const GearTemplate &gearTemplate, const QLocale &locale)
{
    const double rate = gearTemplate.rate;
    // Cuts the fraction off instead of rounding: a fixed rate of 2.9 reads "Fixed qty: 2". Three
    // of the cases below use it.
    const QString wholeRate = QString::number(clampedTrunc(rate));
    switch (gearTemplate.quantityMode) {
    case QuantityMode::fixed:
        return QStringLiteral("Fixed qty: ") + wholeRate;
    case QuantityMode::chainMotor:
        return QStringLiteral("Auto (weight + width, max ") + wholeRate + QStringLiteral(" cols/motor)");
    case QuantityMode::socapexDistro:
        return QStringLiteral("Auto (") + wholeRate + QStringLiteral("A distro — optimal combo)");
    case QuantityMode::socapexCable:
        return QStringLiteral("Auto (from power wiring tab)");
    // The rate is a section length in metres, and the feet are rounded to a whole number for
    // display: 3 m is 9.84252 ft and shows as 10ft.
    case QuantityMode::perScreenWidth:
        return QStringLiteral("ceil(width / ") + localeNumberText(rate, locale) + QStringLiteral("m or ")
               + QString::number(clampedRound(rate * kFeetPerMetre)) + QStringLiteral("ft) per screen");
    case QuantityMode::interColumnJumps:
        return QStringLiteral("Auto (inter-column jumps from power wiring)");
    case QuantityMode::ifGraphiteExists:
        return QStringLiteral("1 per project containing ROE Graphite product");
    // The modes that get here all have an afterRate text in the table.
    default:
        break;
    }
    const RuleTexts &texts = ruleTexts(gearTemplate.quantityMode);
    // Only a rate of exactly 1 takes the fixed text; 1.5 goes on to the formatted rate.
    // perKilowatt has no such text, so its rate of 1 is formatted like any other.
    if (texts.exactlyOne && rate == 1.0)
        return QString::fromUtf8(texts.exactlyOne);
    // For example, perKilowatt with a rate of 2.5 joins "2.5" and " per kW".
    return localeNumberText(rate, locale) + QString::fromUtf8(texts.afterRate);
}

QString quantityUnitSuffix(QuantityMode mode)
{
    return QString::fromUtf8(ruleTexts(mode).unitSuffix);
}

// Only a truly empty name is replaced; one made of spaces is shown as it stands.
QString gearTemplateRowName(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("(unnamed)") : name;
}

std::optional<QString> gearTemplateSpareText(int64_t spare)
{
    // Zero and negative spares give no text at all, so a caller can tell "nothing to show" from a
    // text.
    if (spare < 1)
        return std::nullopt;
    return QLatin1Char('+') + QString::number(spare) + QStringLiteral(" spare");
}

QString gearTemplateEditTitle(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("New Template") : QStringLiteral("Edit Template");
}

bool isSavableGearTemplateName(const QString &name)
{
    // The trimmed copy serves the test alone, so a name of one space and one tab fails while "
    // Cable " passes with its spaces untouched.
    return !trimSpacesAndTabs(name).isEmpty();
}

std::vector<GearCategory> gearTemplateCategories()
{
    std::vector<GearCategory> categories;
    for (const GearCategory category : EnumCases<GearCategory>::values) {
        // Filters by exclusion, so a category added to the enum is offered here unless it is also
        // named in this test.
        if (category != GearCategory::additions && category != GearCategory::inventoryOnly)
            categories.push_back(category);
    }
    return categories;
}

} // namespace vm
