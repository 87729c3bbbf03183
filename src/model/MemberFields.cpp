/*
 * Turns the finished or half-typed text of a screen's size, position and section spacing fields
 * into a value to store, a text to show and a refusal message, and builds the lines and edits for
 * a screen split into row sections. A refused size or position carries no value and shows the
 * stored one again. No screen is changed here: values and edits go back to the caller, and trial
 * results are worked out on copies.
 */
#include "model/MemberFields.h"

#include "model/ModelLimits.h"
#include "model/NumberEntry.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorType.h"
#include "model/Text.h"

#include <algorithm>

namespace vm {

SizeCommit memberWidthCommit(const QString &text, const ScreenWall &wall)
{
    const std::optional<int64_t> value = evaluateIntExpression(text);
    const EntryRefusal refusal = entryRefusal(text, value, 1, kMaxPanelsPerSide);
    // Testing value as well guards the dereference below.
    if (refusal != EntryRefusal::none || !value)
        return {std::nullopt, widthFieldText(wall), refusalMessage(refusal, 1, kMaxPanelsPerSide), false};
    return {*value, QString::number(*value), {}, false};
}

SizeCommit memberHeightCommit(const QString &text, const ScreenWall &wall)
{
    // A one-row screen with a half row shows "0.5" (or "0" with both): that text keeps the row.
    const QString shown = effectiveRowsText(wall);
    if (!shown.isEmpty() && trimSpacesAndTabs(text) == shown)
        return {std::nullopt, shown, {}, false};
    if (const std::optional<int64_t> halfRow = halfRowHeightRows(text, wall)) {
        // The new height is tried on a copy, because the text to show depends on the whole screen.
        // A height equal to the stored one gives no write, only the text.
        ScreenWall after = wall;
        after.heightRows = *halfRow;
        return {*halfRow == wall.heightRows ? std::nullopt : halfRow, effectiveRowsText(after), {}, false};
    }
    // For a text that gets this far, whatever follows the point is dropped: "4.7" is evaluated as
    // "4".
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString rows = trimSpacesAndTabs(point < 0 ? text : text.left(point));
    const std::optional<int64_t> value = evaluateIntExpression(rows);
    EntryRefusal refusal = entryRefusal(rows, value, 1, kMaxPanelsPerSide);
    // The typed rows and the stored heightRows can differ, so a count within the bound may still
    // convert to one above it; hence the second check. The 0 only stands in for a refused entry
    // and is never returned as a value.
    const int64_t heightRows = refusal == EntryRefusal::none && value ? heightRowsForTypedRows(*value, wall) : 0;
    if (heightRows > kMaxPanelsPerSide)
        refusal = EntryRefusal::tooLarge;
    if (refusal != EntryRefusal::none || !value)
        return {std::nullopt, shown, refusalMessage(refusal, 1, kMaxPanelsPerSide), false};
    ScreenWall after = wall;
    after.heightRows = heightRows;
    return {heightRows, effectiveRowsText(after), {}, false};
}

LiveSizeEntry livePositionEntry(const QString &text, int64_t stored)
{
    const std::optional<int64_t> typed = parseDecimalInteger(text);
    // A negative number or a text that does not parse writes nothing; the flag singles out a
    // number too large to parse.
    if (!typed || *typed < 0)
        return {std::nullopt, isDecimalIntegerAboveRange(text)};
    if (*typed > kMaxCanvasPixelMagnitude)
        return {std::nullopt, true};
    // A value equal to the stored one gives no write, so retyping the same number causes no edit.
    return {*typed == stored ? std::nullopt : typed, false};
}

SizeCommit positionCommit(const QString &text, int64_t stored)
{
    const std::optional<int64_t> value = evaluateIntExpression(text);
    // Positions may be 0, while sizes start at 1. Unlike the live entry, an accepted value is
    // returned even when it equals the stored one.
    const EntryRefusal refusal = entryRefusal(text, value, 0, kMaxCanvasPixelMagnitude);
    if (refusal != EntryRefusal::none || !value)
        return {std::nullopt, QString::number(stored), refusalMessage(refusal, 0, kMaxCanvasPixelMagnitude), false};
    return {*value, QString::number(*value), {}, false};
}

BoundedCommit sectionSpacingCommit(const QString &text)
{
    // A negative gap would let the sections overlap and pass counts that do not fit.
    return boundedCommit(text, integerNumberFormatter(text), 0, kMaxCanvasPixelMagnitude);
}

QStringList memberSectionLines(const ScreenWall &wall)
{
    const bool grouped = wall.processorGroupID.has_value();
    const int64_t x0 = grouped ? wall.groupPanelCol : 0;
    const int64_t y0 = grouped ? wall.groupCanvasY : 0;
    const int64_t height = pixelHeight(wall);
    QStringList lines;
    for (int64_t i = 0; i < wall.canvasSplitRows; ++i) {
        // The span counts from 0 and its end is exclusive: first 0 and end 8 print as cols 1–8, 8
        // panels wide. Each section sits one screen height plus the spacing below the last, so
        // with height 1000, spacing 20 and y0 0 the third starts at 2040.
        const PanelSpan span = rowSectionSpan(wall, i);
        const int64_t start = span.first;
        const int64_t end = span.end;
        lines << QStringLiteral("Section %1: cols %2–%3 · %4×%5px · origin (%6, %7)")
                     .arg(i + 1)
                     .arg(start + 1)
                     .arg(end)
                     .arg((end - start) * panelPixelWidth(wall))
                     .arg(height)
                     .arg(x0)
                     .arg(y0 + i * (height + wall.canvasRowSpacingY));
    }
    return lines;
}

QString memberSectionsWarning(const SectionRange &range)
{
    return QStringLiteral("Exceeds processor canvas limit. Valid sections: %1–%2.").arg(range.lowest).arg(range.highest);
}

QString memberSplitRangeText(ProcessorType processor, const SectionRange &range)
{
    return QStringLiteral("Valid splits for %1: %2–%3 sections")
        .arg(shortName(processor))
        .arg(range.lowest)
        .arg(range.highest);
}

std::vector<WallEdit> memberRowSplitEdits(const ScreenWall &wall, bool on)
{
    // Turning the split off leaves canvasSplitCol as it is; turning it on clears it, so a column
    // split does not remain beside the row split.
    if (!on)
        return {[](ScreenWall &w) { w.canvasSplitRows = 1; }, [](ScreenWall &w) { w.canvasRowSpacingY = 0; }};
    // The lowest count is read before any edit runs and captured by value, so the edits do not
    // depend on the screen staying as it is.
    const int64_t lowest = rowSectionRange(wall).lowest;
    return {[lowest](ScreenWall &w) { w.canvasSplitRows = lowest; }, [](ScreenWall &w) { w.canvasRowSpacingY = 0; },
            [](ScreenWall &w) { w.canvasSplitCol.reset(); }};
}

std::vector<WallEdit> memberRowSplitResetEdits()
{
    // Goes further than switching the split off: the column split and both offsets are cleared
    // too. The values are fixed, so no screen is needed.
    return {[](ScreenWall &w) { w.canvasSplitRows = 1; }, [](ScreenWall &w) { w.canvasRowSpacingY = 0; },
            [](ScreenWall &w) { w.canvasSplitCol.reset(); }, [](ScreenWall &w) { w.canvasSplitOffsetX = 0; },
            [](ScreenWall &w) { w.canvasSplitOffsetY = 0; }};
}

} // namespace vm
