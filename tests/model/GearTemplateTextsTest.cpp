/*
 * Pins the exact wording the gear template helpers produce: rule descriptions, unit suffixes, row
 * names, spare counts, edit titles and category titles. A table holds one row for each quantity
 * mode, and the first test turns each row into a template and compares its description at three
 * rates under two default locales. A second test passes its locale explicitly, so it does not
 * depend on the process-wide default. The clamped conversions are tested on their own as well,
 * because their limits show up in the texts that print whole numbers.
 */
#include <gtest/gtest.h>

#include "model/GearTemplateTexts.h"
#include "model/Numeric.h"

#include <QLocale>

#include <cmath>
#include <limits>

using namespace vm;

namespace {

// NaN is unequal to itself, so it serves only as an input here, and the tests compare the text or
// integer made from it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One expected result set for a quantity mode. A mode whose text prints whole numbers, or no rate
// at all, repeats the same string in its English and German fields, which pins that the locale has
// no effect there.
struct RuleRow
{
    // Has to equal the enum case at the same index; the table test stops at the first row where it
    // does not.
    QuantityMode mode;
    // A single text serves both locales, since a rate of 1 has neither a group separator nor a
    // decimal point to translate.
    const char *rateOne;
    // Rate 1234.5 in English and in German.
    const char *fractionalEn;
    // The separators swap roles: 1,234.5 in English is 1.234,5 in German, while the words stay
    // English.
    const char *fractionalDe;
    // A rate without a whole value, or beyond the 64-bit range.
    double special;
    // Modes that print the real number show nan, inf or all the digits of 1e20. Modes that print a
    // whole number show the clamped value instead, so NaN becomes 0 and infinity becomes
    // 9223372036854775807.
    const char *specialEn;
    const char *specialDe;
};

// Rows follow the declaration order of the enum cases, so a new mode needs its row at the matching
// position. The special rate differs between rows to spread NaN, both infinities and huge values
// over the modes. Where the text ignores the rate, as for socapexCable, all five strings are
// equal.
const RuleRow kRows[] = {
    {QuantityMode::perPanel, "1 per panel", "1,234.5 per panel", "1.234,5 per panel", kNaN, "nan per panel",
     "nan per panel"},
    {QuantityMode::perRow, "1 per row", "1,234.5 per row", "1.234,5 per row", kInf, "inf per row", "inf per row"},
    {QuantityMode::perColumn, "1 per column", "1,234.5 per column", "1.234,5 per column", 1e20,
     "100,000,000,000,000,000,000 per column", "100.000.000.000.000.000.000 per column"},
    {QuantityMode::perScreen, "1 per screen", "1,234.5 per screen", "1.234,5 per screen", -kInf, "-inf per screen",
     "-inf per screen"},
    {QuantityMode::perKilowatt, "1 per kW", "1,234.5 per kW", "1.234,5 per kW", kNaN, "nan per kW", "nan per kW"},
    {QuantityMode::fixed, "Fixed qty: 1", "Fixed qty: 1234", "Fixed qty: 1234", kNaN, "Fixed qty: 0", "Fixed qty: 0"},
    {QuantityMode::chainMotor, "Auto (weight + width, max 1 cols/motor)", "Auto (weight + width, max 1234 cols/motor)",
     "Auto (weight + width, max 1234 cols/motor)", kInf, "Auto (weight + width, max 9223372036854775807 cols/motor)",
     "Auto (weight + width, max 9223372036854775807 cols/motor)"},
    {QuantityMode::socapexDistro, "Auto (1A distro — optimal combo)", "Auto (1234A distro — optimal combo)",
     "Auto (1234A distro — optimal combo)", -1e30, "Auto (-9223372036854775808A distro — optimal combo)",
     "Auto (-9223372036854775808A distro — optimal combo)"},
    {QuantityMode::socapexCable, "Auto (from power wiring tab)", "Auto (from power wiring tab)",
     "Auto (from power wiring tab)", kNaN, "Auto (from power wiring tab)", "Auto (from power wiring tab)"},
    // 1234.5 m is 4050.2 ft; 3e18 m has a whole value but its feet are beyond 64 bits.
    {QuantityMode::perScreenWidth, "ceil(width / 1m or 3ft) per screen", "ceil(width / 1,234.5m or 4050ft) per screen",
     "ceil(width / 1.234,5m or 4050ft) per screen", 3e18,
     "ceil(width / 3,000,000,000,000,000,000m or 9223372036854775807ft) per screen",
     "ceil(width / 3.000.000.000.000.000.000m or 9223372036854775807ft) per screen"},
    {QuantityMode::perProjectorScreen, "1 per projector", "1,234.5 per projector", "1.234,5 per projector", kInf,
     "inf per projector", "inf per projector"},
    {QuantityMode::perHDProjector, "1 per HD projector", "1,234.5 per HD projector", "1.234,5 per HD projector", kNaN,
     "nan per HD projector", "nan per HD projector"},
    {QuantityMode::per4KProjector, "1 per 4K projector", "1,234.5 per 4K projector", "1.234,5 per 4K projector", 1e20,
     "100,000,000,000,000,000,000 per 4K projector", "100.000.000.000.000.000.000 per 4K projector"},
    {QuantityMode::perNonCarbonPanel, "1 per panel (excl. Carbon)", "1,234.5 per panel (excl. Carbon)",
     "1.234,5 per panel (excl. Carbon)", kNaN, "nan per panel (excl. Carbon)", "nan per panel (excl. Carbon)"},
    {QuantityMode::perSX40Screen, "1 per SX40 screen", "1,234.5 per SX40 screen", "1.234,5 per SX40 screen", kInf,
     "inf per SX40 screen", "inf per SX40 screen"},
    {QuantityMode::perSX40Unit, "1 per SX40 unit", "1,234.5 per SX40 unit", "1.234,5 per SX40 unit", kNaN,
     "nan per SX40 unit", "nan per SX40 unit"},
    {QuantityMode::perXDBox, "1 per XD box", "1,234.5 per XD box", "1.234,5 per XD box", kInf, "inf per XD box",
     "inf per XD box"},
    {QuantityMode::perSQ200Screen, "1 per SQ200 screen", "1,234.5 per SQ200 screen", "1.234,5 per SQ200 screen", kNaN,
     "nan per SQ200 screen", "nan per SQ200 screen"},
    {QuantityMode::perSQ200Unit, "1 per SQ200 unit", "1,234.5 per SQ200 unit", "1.234,5 per SQ200 unit", 1e20,
     "100,000,000,000,000,000,000 per SQ200 unit", "100.000.000.000.000.000.000 per SQ200 unit"},
    {QuantityMode::perQDSUnit, "1 per QD-S unit", "1,234.5 per QD-S unit", "1.234,5 per QD-S unit", kNaN,
     "nan per QD-S unit", "nan per QD-S unit"},
    {QuantityMode::perM2BScreen, "1 per M2B screen", "1,234.5 per M2B screen", "1.234,5 per M2B screen", 1e20,
     "100,000,000,000,000,000,000 per M2B screen", "100.000.000.000.000.000.000 per M2B screen"},
    {QuantityMode::perM2BUnit, "1 per M2B unit", "1,234.5 per M2B unit", "1.234,5 per M2B unit", kInf,
     "inf per M2B unit", "inf per M2B unit"},
    {QuantityMode::perS8Screen, "1 per S8 screen", "1,234.5 per S8 screen", "1.234,5 per S8 screen", kNaN,
     "nan per S8 screen", "nan per S8 screen"},
    {QuantityMode::perMCTRL4KScreen, "1 per MCTRL4K screen", "1,234.5 per MCTRL4K screen",
     "1.234,5 per MCTRL4K screen", kInf, "inf per MCTRL4K screen", "inf per MCTRL4K screen"},
    {QuantityMode::perMCTRL4KUnit, "1 per MCTRL4K unit", "1,234.5 per MCTRL4K unit", "1.234,5 per MCTRL4K unit", kNaN,
     "nan per MCTRL4K unit", "nan per MCTRL4K unit"},
    {QuantityMode::perVX1000Unit, "1 per VX1000 unit", "1,234.5 per VX1000 unit", "1.234,5 per VX1000 unit", kInf,
     "inf per VX1000 unit", "inf per VX1000 unit"},
    {QuantityMode::perVX4SUnit, "1 per VX4S unit", "1,234.5 per VX4S unit", "1.234,5 per VX4S unit", kNaN,
     "nan per VX4S unit", "nan per VX4S unit"},
    {QuantityMode::perMCTRL660Unit, "1 per MCTRL660 unit", "1,234.5 per MCTRL660 unit", "1.234,5 per MCTRL660 unit",
     kInf, "inf per MCTRL660 unit", "inf per MCTRL660 unit"},
    {QuantityMode::perCLX4Unit, "1 per CL-X4 unit", "1,234.5 per CL-X4 unit", "1.234,5 per CL-X4 unit", kNaN,
     "nan per CL-X4 unit", "nan per CL-X4 unit"},
    {QuantityMode::perCLX16Unit, "1 per CL-X16 unit", "1,234.5 per CL-X16 unit", "1.234,5 per CL-X16 unit", kInf,
     "inf per CL-X16 unit", "inf per CL-X16 unit"},
    {QuantityMode::perCLX20Unit, "1 per CL-X20 unit", "1,234.5 per CL-X20 unit", "1.234,5 per CL-X20 unit", kNaN,
     "nan per CL-X20 unit", "nan per CL-X20 unit"},
    {QuantityMode::perCLX26Unit, "1 per CL-X26 unit", "1,234.5 per CL-X26 unit", "1.234,5 per CL-X26 unit", kInf,
     "inf per CL-X26 unit", "inf per CL-X26 unit"},
    {QuantityMode::perCLX40Unit, "1 per CL-X40 unit", "1,234.5 per CL-X40 unit", "1.234,5 per CL-X40 unit", kNaN,
     "nan per CL-X40 unit", "nan per CL-X40 unit"},
    {QuantityMode::perHeliosUnit, "1 per Helios unit", "1,234.5 per Helios unit", "1.234,5 per Helios unit", kInf,
     "inf per Helios unit", "inf per Helios unit"},
    {QuantityMode::perHeliosSwitch, "1 per Helios switch", "1,234.5 per Helios switch", "1.234,5 per Helios switch",
     kNaN, "nan per Helios switch", "nan per Helios switch"},
    {QuantityMode::perProcessorUnit, "1 per processor unit", "1,234.5 per processor unit",
     "1.234,5 per processor unit", kInf, "inf per processor unit", "inf per processor unit"},
    {QuantityMode::perXDOrQDSUnit, "1 per XD box or QD-S unit", "1,234.5 per XD box or QD-S unit",
     "1.234,5 per XD box or QD-S unit", kNaN, "nan per XD box or QD-S unit", "nan per XD box or QD-S unit"},
    {QuantityMode::perSignalPort, "1 per signal port", "1,234.5 per signal port", "1.234,5 per signal port", 1e20,
     "100,000,000,000,000,000,000 per signal port", "100.000.000.000.000.000.000 per signal port"},
    {QuantityMode::perProductPanel, "1 per panel (product-matched)", "1,234.5 per panel (product-matched)",
     "1.234,5 per panel (product-matched)", kNaN, "nan per panel (product-matched)",
     "nan per panel (product-matched)"},
    {QuantityMode::interColumnJumps, "Auto (inter-column jumps from power wiring)",
     "Auto (inter-column jumps from power wiring)", "Auto (inter-column jumps from power wiring)", kInf,
     "Auto (inter-column jumps from power wiring)", "Auto (inter-column jumps from power wiring)"},
    {QuantityMode::ifGraphiteExists, "1 per project containing ROE Graphite product",
     "1 per project containing ROE Graphite product", "1 per project containing ROE Graphite product", kNaN,
     "1 per project containing ROE Graphite product", "1 per project containing ROE Graphite product"},
};

// Sets just the two fields the description tests vary; the rest of the template keeps its default
// values.
GearTemplate withRule(QuantityMode mode, double rate)
{
    GearTemplate t;
    t.quantityMode = mode;
    t.rate = rate;
    return t;
}

// The user's locale for one test: QLocale() answers it, as it does in the running program.
class ScopedDefaultLocale
{
public:
    // The member is initialised before this body runs, so it has already captured the old default
    // when setDefault replaces it.
    explicit ScopedDefaultLocale(const QLocale &locale) { QLocale::setDefault(locale); }
    // Restoring here also covers an early return from a failed assertion, so later tests do not
    // inherit German formatting.
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }

private:
    // Has no initialiser on purpose: a default-constructed QLocale takes the default in force at
    // that moment, which is the value to put back.
    QLocale m_previous;
};

} // namespace

// Calls the description without a locale argument, so the result has to come from the default
// locale that the scoped object sets.
TEST(QuantityRuleDescription, EveryModeInEnglishAndGerman)
{
    // A mode added to the enum without a row here stops the build, instead of going untested.
    static_assert(std::size(kRows) == EnumCases<QuantityMode>::values.size());
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const RuleRow &row = kRows[i];
        // Adds the mode's stored name to failure messages, since the expectations below share
        // their lines across the whole table.
        SCOPED_TRACE(storedText(row.mode).toStdString());
        // Checks the order as well as the presence of each mode. It is fatal because one misplaced
        // row would shift the ones after it too.
        ASSERT_EQ(row.mode, EnumCases<QuantityMode>::values[i]);
        for (const bool inGerman : {false, true}) {
            // Lives for one pass of the inner loop, so the previous default is back before the
            // next locale is set.
            const ScopedDefaultLocale locale(inGerman ? german : english);
            // Exactly 1 is where some modes take a fixed text: perScreenWidth gives "1m or 3ft",
            // with 3.28 feet rounded to 3.
            EXPECT_EQ(quantityRuleDescription(withRule(row.mode, 1.0)), QString::fromUtf8(row.rateOne));
            // 1234.5 has both a thousands group and a fraction, so one rate shows grouping, the
            // decimal sign and, for modes like fixed, truncation to an ungrouped 1234.
            EXPECT_EQ(quantityRuleDescription(withRule(row.mode, 1234.5)),
                      QString::fromUtf8(inGerman ? row.fractionalDe : row.fractionalEn));
            // The strings are read as UTF-8 because the socapexDistro text contains a long dash
            // outside ASCII.
            EXPECT_EQ(quantityRuleDescription(withRule(row.mode, row.special)),
                      QString::fromUtf8(inGerman ? row.specialDe : row.specialEn));
        }
    }
}

// Small everyday rates plus the borders where truncation, rounding and the special text for 1
// begin or end.
TEST(QuantityRuleDescription, WorkedExamples)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct
    {
        // The struct is local and unnamed, as the rows are used in this one loop.
        QuantityMode mode;
        double rate;
        const char *text;
    } cases[] = {
        {QuantityMode::perRow, 2, "2 per row"},
        {QuantityMode::perRow, 0.5, "0.5 per row"},
        {QuantityMode::perKilowatt, 2.5, "2.5 per kW"},
        {QuantityMode::perPanel, 1500, "1,500 per panel"},
        // Truncation toward zero, not down.
        {QuantityMode::fixed, 3.9, "Fixed qty: 3"},
        {QuantityMode::fixed, -1.5, "Fixed qty: -1"},
        // Feet round half away from zero: 1.64042 and 4.92126.
        {QuantityMode::perScreenWidth, 0.5, "ceil(width / 0.5m or 2ft) per screen"},
        {QuantityMode::perScreenWidth, 1.5, "ceil(width / 1.5m or 5ft) per screen"},
        {QuantityMode::perScreenWidth, 2, "ceil(width / 2m or 7ft) per screen"},
        {QuantityMode::chainMotor, 4, "Auto (weight + width, max 4 cols/motor)"},
        {QuantityMode::socapexDistro, 400, "Auto (400A distro — optimal combo)"},
        // Only exactly 1 takes the fixed text.
        {QuantityMode::perSignalPort, std::nextafter(1.0, 2.0), "1.0000000000000002 per signal port"},
    };
    // The locale is given as the second argument, so "1,500 per panel" holds whatever default the
    // machine running the test has.
    for (const auto &c : cases)
        EXPECT_EQ(quantityRuleDescription(withRule(c.mode, c.rate), english), QString::fromUtf8(c.text)) << c.text;
}

// The suffix depends on the mode alone and carries no rate, so unlike the descriptions it needs no
// locale.
TEST(QuantityUnitSuffix, ModesWithAndWithoutUnit)
{
    EXPECT_EQ(quantityUnitSuffix(QuantityMode::perKilowatt), QStringLiteral("/ kW"));
    EXPECT_EQ(quantityUnitSuffix(QuantityMode::chainMotor), QStringLiteral("cols/motor max"));
    EXPECT_EQ(quantityUnitSuffix(QuantityMode::socapexDistro), QStringLiteral("A (distro size)"));
    EXPECT_EQ(quantityUnitSuffix(QuantityMode::perHDProjector), QStringLiteral("/ HD projector"));
    EXPECT_EQ(quantityUnitSuffix(QuantityMode::per4KProjector), QStringLiteral("/ 4K projector"));
    EXPECT_EQ(quantityUnitSuffix(QuantityMode::perScreenWidth), QStringLiteral("m (section length)"));
    EXPECT_EQ(quantityUnitSuffix(QuantityMode::perProductPanel), QStringLiteral("/ panel (product-matched)"));
    // These four answer an empty string. For fixed the number is a plain count, and the
    // descriptions of the other three do not show the rate at all.
    for (const QuantityMode mode : {QuantityMode::fixed, QuantityMode::socapexCable, QuantityMode::interColumnJumps,
                                    QuantityMode::ifGraphiteExists})
        EXPECT_TRUE(quantityUnitSuffix(mode).isEmpty()) << storedText(mode).toStdString();
}

// Covers values that a plain cast to a 64-bit integer could not convert with a defined result: NaN
// gives 0, and anything beyond the range gives the nearer limit.
TEST(ClampedConversions, RealsWithoutWholeValue)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const struct
    {
        // At 2.5 the two conversions part: truncation gives 2 and rounding gives 3, and -2.5
        // mirrors this with -2 and -3. The last value, -2^63, is exactly representable and equals
        // the minimum, so it is in range rather than clamped.
        double value;
        int64_t trunc;
        int64_t round;
    } cases[] = {
        {2.5, 2, 3}, {-2.5, -2, -3}, {kNaN, 0, 0}, {kInf, kMax, kMax}, {-kInf, kMin, kMin},
        {9.3e18, kMax, kMax}, {-9.3e18, kMin, kMin}, {-9223372036854775808.0, kMin, kMin},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(clampedTrunc(c.value), c.trunc) << c.value;
        EXPECT_EQ(clampedRound(c.value), c.round) << c.value;
    }
}

// Each helper has its own idea of an empty name: the row name and the title test for no characters
// at all, while saving looks at what is left after trimming.
TEST(GearTemplateTexts, RowNameSpareTitleAndSaveEnablement)
{
    EXPECT_EQ(gearTemplateRowName(QString()), QStringLiteral("(unnamed)"));
    // A single space is not empty, so it is shown as it is and does not become "(unnamed)".
    EXPECT_EQ(gearTemplateRowName(QStringLiteral(" ")), QStringLiteral(" "));
    EXPECT_EQ(gearTemplateSpareText(2), QStringLiteral("+2 spare"));
    // The count has no thousands separator, unlike the rates in the rule descriptions.
    EXPECT_EQ(gearTemplateSpareText(12345), QStringLiteral("+12345 spare"));
    // Zero and negative counts give no value rather than "+0 spare", so a caller can leave the
    // label out.
    EXPECT_EQ(gearTemplateSpareText(0), std::nullopt);
    EXPECT_EQ(gearTemplateSpareText(-3), std::nullopt);

    // Three spaces separate the two rules: the title already says "Edit Template", yet the name
    // cannot be saved. A no-break space is trimmed like an ordinary one, so tab plus no-break
    // space is not savable either.
    const struct
    {
        const char *name;
        const char *title;
        bool savable;
    } cases[] = {
        {"", "New Template", false},
        {"T", "Edit Template", true},
        {"   ", "Edit Template", false},
        {" \t\u00a0", "Edit Template", false},
        {" Truss ", "Edit Template", true},
        // A line break is not trimmed away.
        {"\n", "Edit Template", true},
    };
    for (const auto &c : cases) {
        // Decoding as UTF-8 turns the two bytes of the no-break space into one character; read
        // byte by byte, the name would contain a stray letter and count as savable.
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(gearTemplateEditTitle(name), QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(isSavableGearTemplateName(name), c.savable) << c.name;
    }
}

// Compares the whole list, so adding, dropping or reordering a category fails the test.
TEST(GearTemplateTexts, CategoriesWithoutAdditionsAndInventory)
{
    QStringList titles;
    // The stored text of each category is compared, so a changed spelling shows here as well as a
    // changed order.
    for (const GearCategory category : gearTemplateCategories())
        titles << storedText(category);
    EXPECT_EQ(titles, (QStringList{"Fixtures", "Special Fixtures", "Rigging – Hanging", "Rigging – Floor",
                                   "Rigging Hardware", "Signal", "Power", "Control & Networking", "Accessories"}));
}
