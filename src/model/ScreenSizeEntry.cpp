/*
 * Turns the text of the width and height fields into stored sizes and stored sizes back into text.
 * The live functions take plain digits only and return a value to write or a too-large flag; the
 * commit functions also evaluate expressions and return the text the field shows next, with a
 * message on refusal. Both height paths try the half-row text first and then the digits before the
 * point, adding the half row through heightRowsForTypedRows. The screen passed in is never
 * changed: the value to store is handed back.
 */
#include "model/ScreenSizeEntry.h"

#include "model/BoundedNumberEntry.h"
#include "model/ModelLimits.h"
#include "model/NumberEntry.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/Text.h"

namespace vm {

namespace {

// The rows typed into the height field: the part before the first point.
QStringView rowsPart(const QString &text)
{
    // "4.5" gives "4" and ".5" gives an empty view. The result points into text, so it must not
    // outlive it.
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? QStringView(text) : QStringView(text).left(point);
}

// An empty result means there is nothing to store, so an entry that repeats the stored size causes
// no write.
std::optional<int64_t> writeIfChanged(int64_t value, int64_t stored)
{
    return value == stored ? std::nullopt : std::optional<int64_t>(value);
}

LiveSizeEntry liveEntry(int64_t value, int64_t stored)
{
    // For a height, value already includes the row the half rows add, so with a half row on,
    // typing exactly kMaxPanelsPerSide is too large.
    if (value > kMaxPanelsPerSide)
        return {std::nullopt, true};
    return {writeIfChanged(value, stored), false};
}

// A typed text that is no plain whole number of 1 or more: nothing to write, though digits past
// 64 bits are too large all the same.
LiveSizeEntry unwritten(QStringView text)
{
    return {std::nullopt, isDecimalIntegerAboveRange(text)};
}

// Works on a copy because the text depends on the half-row flags as well as the height: 5 stored
// rows with one half row read "4.5".
QString heightTextAfter(const ScreenWall &wall, int64_t heightRows)
{
    ScreenWall after = wall;
    after.heightRows = heightRows;
    return effectiveRowsText(after);
}

} // namespace

QString widthFieldText(const ScreenWall &wall)
{
    return wall.widthPanels == 0 ? QString() : QString::number(wall.widthPanels);
}

QString effectiveRowsText(const ScreenWall &wall)
{
    return wall.heightRows < 1 ? QString() : formatQuantity(effectiveRows(wall));
}

int64_t heightRowsForTypedRows(int64_t typedRows, const ScreenWall &wall)
{
    // One row is added whether one or both half rows are on: 5 stored rows show "4.5" or "4", and
    // typing 4 gives 5 again in both cases. A screen without rows takes the number as typed.
    const bool halfRowAdds = (wall.firstRowHalf || wall.lastRowHalf) && wall.heightRows > 0;
    return addSaturating(typedRows, halfRowAdds ? 1 : 0);
}

std::optional<int64_t> halfRowHeightRows(const QString &text, const ScreenWall &wall)
{
    // With no half row a single row shows "1", and with both it shows "0"; only one flag alone
    // gives a fractional text.
    if (wall.firstRowHalf == wall.lastRowHalf)
        return std::nullopt;
    // The text is compared with that of a one-row copy, so "0.5" is recognised on a taller screen
    // too.
    ScreenWall oneRow = wall;
    oneRow.heightRows = 1;
    return trimSpacesAndTabs(text) == effectiveRowsText(oneRow) ? std::optional<int64_t>(1) : std::nullopt;
}

LiveSizeEntry liveWidthEntry(const QString &text, const ScreenWall &wall)
{
    const std::optional<int64_t> typed = parseDecimalInteger(text);
    if (!typed || *typed < 1)
        return unwritten(text);
    return liveEntry(*typed, wall.widthPanels);
}

LiveSizeEntry liveHeightEntry(const QString &text, const ScreenWall &wall)
{
    if (const std::optional<int64_t> halfRow = halfRowHeightRows(text, wall))
        return liveEntry(*halfRow, wall.heightRows);
    const std::optional<int64_t> typed = parseDecimalInteger(rowsPart(text));
    if (!typed || *typed < 1)
        return unwritten(rowsPart(text));
    return liveEntry(heightRowsForTypedRows(*typed, wall), wall.heightRows);
}

SizeCommit commitWidthText(const QString &text, const ScreenWall &wall)
{
    // Blank text brings the stored width back; clearing the size takes a number below 1.
    if (trimSpacesAndTabs(text).isEmpty())
        return {std::nullopt, widthFieldText(wall), {}, false};
    const std::optional<int64_t> value = evaluateIntExpression(text);
    const EntryRefusal refusal = entryRefusal(text, value, 1, kMaxPanelsPerSide);
    // A number below 1 is no size: the screen is left without one.
    if (refusal == EntryRefusal::tooSmall)
        return {writeIfChanged(0, wall.widthPanels), QString(), {}, true};
    if (refusal != EntryRefusal::none)
        return {std::nullopt, widthFieldText(wall), refusalMessage(refusal, 1, kMaxPanelsPerSide), false};
    return {writeIfChanged(*value, wall.widthPanels), QString::number(*value), {}, true};
}

SizeCommit commitHeightText(const QString &text, const ScreenWall &wall)
{
    const QString shown = effectiveRowsText(wall);
    const QString rows = trimSpacesAndTabs(rowsPart(text).toString());
    if (text.isEmpty() || rows.isEmpty())
        return {std::nullopt, shown, {}, false};
    // The shown text of a one-row screen with a half row reads "0.5" (or "0" with both):
    // committing it unedited must keep the row, not read it as no rows.
    if (trimSpacesAndTabs(text) == shown)
        return {std::nullopt, shown, {}, true};
    if (const std::optional<int64_t> halfRow = halfRowHeightRows(text, wall))
        return {writeIfChanged(*halfRow, wall.heightRows), heightTextAfter(wall, *halfRow), {}, true};
    const std::optional<int64_t> value = evaluateIntExpression(rows);
    EntryRefusal refusal = entryRefusal(rows, value, 1, kMaxPanelsPerSide);
    if (refusal == EntryRefusal::tooSmall)
        return {writeIfChanged(0, wall.heightRows), QString(), {}, true};
    // The bound is tested again on the stored rows: a typed kMaxPanelsPerSide passes the first
    // test, yet a half row would push it one above.
    const int64_t heightRows = refusal == EntryRefusal::none ? heightRowsForTypedRows(*value, wall) : 0;
    if (heightRows > kMaxPanelsPerSide)
        refusal = EntryRefusal::tooLarge;
    if (refusal != EntryRefusal::none)
        return {std::nullopt, shown, refusalMessage(refusal, 1, kMaxPanelsPerSide), false};
    // The text is rebuilt from the new height, so "4.9" becomes "4.5" with one half row on and "4"
    // with none.
    return {writeIfChanged(heightRows, wall.heightRows), heightTextAfter(wall, heightRows), {}, true};
}

SizeFieldLabels sizeFieldLabels(ProductType product)
{
    if (product == ProductType::projector)
        return {QStringLiteral("Columns"), QStringLiteral("Rows")};
    return {QStringLiteral("Width (panels)"), QStringLiteral("Height (rows)")};
}

bool showsHalfRowToggles(const ScreenWall &wall)
{
    return panelHeightMM(wall) >= 1000.0;
}

bool firstRowHalfEnabled(const ScreenWall &wall)
{
    // With both halves on a single row, the effective height would be 1 − 0.5 − 0.5 = 0 rows.
    return wall.heightRows != 0 && !(wall.heightRows == 1 && wall.lastRowHalf);
}

bool lastRowHalfEnabled(const ScreenWall &wall)
{
    return wall.heightRows != 0 && !(wall.heightRows == 1 && wall.firstRowHalf);
}

} // namespace vm
