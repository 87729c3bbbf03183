/*
 * Keeps what is known of each routing direction in one table row, from which the stored integer,
 * help text and case name are read. Writing looks a row up by the case's index; reading goes the
 * other way, trying each case until its stored integer matches. JSON goes through the same two
 * functions.
 */
#include "model/WiringRoutingMode.h"

#include "model/Json.h"

#include <QStringView>

namespace vm {

namespace {

struct ModeRow
{
    int stored;
    QStringView caseName;
    QStringView corner;
    QStringView within; // arrow of the movement along a line
    QStringView across; // arrow of the movement from line to line
    bool columnMajor;
};

// Rows must follow the order of the enum's cases, as caseIndex picks them: brColMajor comes first
// though it stores 6. Sorting them by stored value would mix up the directions.
constexpr std::array<ModeRow, 8> kRows{{
    {6, u"brColMajor", u"Bottom-Right", u"↑", u"←", true},
    {7, u"brRowMajor", u"Bottom-Right", u"←", u"↑", false},
    {4, u"blColMajor", u"Bottom-Left", u"↑", u"→", true},
    {5, u"blRowMajor", u"Bottom-Left", u"→", u"↑", false},
    {2, u"trColMajor", u"Top-Right", u"↓", u"←", true},
    {3, u"trRowMajor", u"Top-Right", u"←", u"↓", false},
    {0, u"tlColMajor", u"Top-Left", u"↓", u"→", true},
    {1, u"tlRowMajor", u"Top-Left", u"→", u"↓", false},
}};

} // namespace

int storedValue(WiringRoutingMode value)
{
    return kRows[caseIndex(value)].stored;
}

std::optional<WiringRoutingMode> wiringRoutingModeFromStoredValue(int64_t stored)
{
    for (const WiringRoutingMode mode : allCases<WiringRoutingMode>()) {
        // Compared as 64-bit, so a huge figure is not narrowed into range; 3 gives trRowMajor, 8
        // gives nothing.
        if (storedValue(mode) == stored)
            return mode;
    }
    return std::nullopt;
}

QJsonValue toJson(WiringRoutingMode value)
{
    return storedValue(value);
}

std::optional<WiringRoutingMode> wiringRoutingModeFromJson(const QJsonValue &value)
{
    // A JSON integer only: "6" or 6.5 name no direction.
    if (const auto stored = json::toInt64(value))
        return wiringRoutingModeFromStoredValue(*stored);
    return std::nullopt;
}

QString description(WiringRoutingMode value)
{
    const ModeRow &row = kRows[caseIndex(value)];
    return row.corner.toString() + QStringLiteral(u" · ") + row.within.toString() + QStringLiteral(" within, ")
           + row.across.toString() + QStringLiteral(" across (")
           + (row.columnMajor ? QStringLiteral("column-by-column") : QStringLiteral("row-by-row"))
           + QLatin1Char(')');
}

QString caseName(WiringRoutingMode value)
{
    return kRows[caseIndex(value)].caseName.toString();
}

} // namespace vm
