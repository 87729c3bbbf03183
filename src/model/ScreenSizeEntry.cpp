#include "model/ScreenSizeEntry.h"

#include "model/BoundedNumberEntry.h"
#include "model/ModelLimits.h"
#include "model/NumberEntry.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"

namespace vm {

namespace {

// The rows typed into the height field: the part before the first point.
QStringView rowsPart(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? QStringView(text) : QStringView(text).left(point);
}

std::optional<int64_t> writeIfChanged(int64_t value, int64_t stored)
{
    return value == stored ? std::nullopt : std::optional<int64_t>(value);
}

LiveSizeEntry liveEntry(int64_t value, int64_t stored)
{
    if (value > kMaxPanelsPerSide)
        return {std::nullopt, true};
    return {writeIfChanged(value, stored), false};
}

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

QString sizeTooLargeMessage()
{
    return tooLargeMessage(kMaxPanelsPerSide);
}

int64_t heightRowsForTypedRows(int64_t typedRows, const ScreenWall &wall)
{
    const bool halfRowAdds = (wall.firstRowHalf || wall.lastRowHalf) && wall.heightRows > 0;
    return addSaturating(typedRows, halfRowAdds ? 1 : 0);
}

LiveSizeEntry liveWidthEntry(const QString &text, const ScreenWall &wall)
{
    const std::optional<int64_t> typed = parseDecimalInteger(text);
    if (!typed || *typed < 1)
        return {};
    return liveEntry(*typed, wall.widthPanels);
}

LiveSizeEntry liveHeightEntry(const QString &text, const ScreenWall &wall)
{
    const std::optional<int64_t> typed = parseDecimalInteger(rowsPart(text));
    if (!typed || *typed < 1)
        return {};
    return liveEntry(heightRowsForTypedRows(*typed, wall), wall.heightRows);
}

SizeCommit commitWidthText(const QString &text, const ScreenWall &wall)
{
    if (text.isEmpty())
        return {std::nullopt, widthFieldText(wall), {}, false};
    const std::optional<int64_t> value = evaluateIntExpression(text);
    if (!value || *value < 1)
        return {writeIfChanged(0, wall.widthPanels), QString(), {}, true};
    if (*value > kMaxPanelsPerSide)
        return {std::nullopt, widthFieldText(wall), sizeTooLargeMessage(), false};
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
    const std::optional<int64_t> value = evaluateIntExpression(rows);
    if (!value || *value < 1)
        return {writeIfChanged(0, wall.heightRows), QString(), {}, true};
    const int64_t heightRows = heightRowsForTypedRows(*value, wall);
    if (heightRows > kMaxPanelsPerSide)
        return {std::nullopt, shown, sizeTooLargeMessage(), false};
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
    return wall.heightRows != 0 && !(wall.heightRows == 1 && wall.lastRowHalf);
}

bool lastRowHalfEnabled(const ScreenWall &wall)
{
    return wall.heightRows != 0 && !(wall.heightRows == 1 && wall.firstRowHalf);
}

} // namespace vm
