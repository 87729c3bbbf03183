/*
 * Pins the stored form of two enums, because saved data holds these integers and texts and a
 * changed one would no longer read back as the same case. One table carries the routing modes
 * through their integer, name, help text and JSON value and back again; the power formula is
 * stored as text and gets the same round trip. The rejection cases check that a foreign value
 * yields no case instead of a nearby one.
 */
#include <gtest/gtest.h>

#include "model/Json.h"
#include "model/PowerWattFormula.h"
#include "model/WiringRoutingMode.h"

#include <set>
#include <string>

using namespace vm;

TEST(WiringRoutingModeEnum, StoredIntegersAndHelpTexts)
{
    // The stored integers do not follow the declaration order: brColMajor is declared first and
    // stored as 6. Reordering the enum must therefore leave them alone.
    struct Row { WiringRoutingMode mode; int stored; const char *name; const char *help; };
    const Row rows[] = {
        {WiringRoutingMode::brColMajor, 6, "brColMajor", "Bottom-Right · ↑ within, ← across (column-by-column)"},
        {WiringRoutingMode::brRowMajor, 7, "brRowMajor", "Bottom-Right · ← within, ↑ across (row-by-row)"},
        {WiringRoutingMode::blColMajor, 4, "blColMajor", "Bottom-Left · ↑ within, → across (column-by-column)"},
        {WiringRoutingMode::blRowMajor, 5, "blRowMajor", "Bottom-Left · → within, ↑ across (row-by-row)"},
        {WiringRoutingMode::trColMajor, 2, "trColMajor", "Top-Right · ↓ within, ← across (column-by-column)"},
        {WiringRoutingMode::trRowMajor, 3, "trRowMajor", "Top-Right · ← within, ↓ across (row-by-row)"},
        {WiringRoutingMode::tlColMajor, 0, "tlColMajor", "Top-Left · ↓ within, → across (column-by-column)"},
        {WiringRoutingMode::tlRowMajor, 1, "tlRowMajor", "Top-Left · → within, ↓ across (row-by-row)"},
    };
    // Stops the test when a mode is added without a row, and keeps the index below inside the
    // list.
    ASSERT_EQ(allCases<WiringRoutingMode>().size(), std::size(rows));
    std::size_t i = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(allCases<WiringRoutingMode>()[i++], row.mode); // declaration order
        EXPECT_EQ(storedValue(row.mode), row.stored);
        EXPECT_EQ(wiringRoutingModeFromStoredValue(row.stored), row.mode);
        EXPECT_EQ(caseName(row.mode).toStdString(), row.name);
        EXPECT_EQ(description(row.mode).toStdString(), row.help);
        EXPECT_EQ(toJson(row.mode), QJsonValue(row.stored));
        EXPECT_EQ(wiringRoutingModeFromJson(toJson(row.mode)), row.mode);
    }
    // The separator is a middle dot between two blanks.
    EXPECT_TRUE(description(WiringRoutingMode::trRowMajor).contains(QStringLiteral(u" \u00b7 ")));
}

TEST(WiringRoutingModeEnum, RejectsOtherValues)
{
    // The last value, 2 to the power 40, has 32 zero low bits. Cut down to an int it would become
    // 0, which is the valid tlColMajor.
    for (const int64_t bad : {int64_t(-1), int64_t(8), int64_t(1) << 40})
        EXPECT_FALSE(wiringRoutingModeFromStoredValue(bad)) << bad;
    for (const QJsonValue &bad : {QJsonValue(8), QJsonValue(6.5), QJsonValue(QStringLiteral("6")),
                                  QJsonValue(QStringLiteral("brColMajor")), QJsonValue(true), QJsonValue()})
        EXPECT_FALSE(wiringRoutingModeFromJson(bad));
    // JSON has one number type, so a whole 6.0 is as good as 6, while the 6.5 above is refused.
    EXPECT_EQ(wiringRoutingModeFromJson(QJsonValue(6.0)), WiringRoutingMode::brColMajor);
}

TEST(PowerWattFormulaEnum, StoredTexts)
{
    ASSERT_EQ(allCases<PowerWattFormula>().size(), 2u);
    EXPECT_EQ(allCases<PowerWattFormula>()[0], PowerWattFormula::fullWhite);
    EXPECT_EQ(storedText(PowerWattFormula::fullWhite), QStringLiteral("Max (Full White)"));
    EXPECT_EQ(storedText(PowerWattFormula::atBrightness), QStringLiteral("At Brightness"));
    for (const PowerWattFormula f : allCases<PowerWattFormula>())
        EXPECT_EQ(fromStoredText<PowerWattFormula>(storedText(f)), f);
    // The match is case-sensitive, both directly and through the JSON reader on the next line.
    EXPECT_FALSE(fromStoredText<PowerWattFormula>(QStringLiteral("at brightness")));
    EXPECT_FALSE(json::enumByText(fromStoredText<PowerWattFormula>)(QJsonValue(QStringLiteral("at brightness"))));
}
