#include "model/CanvasOverride.h"

#include "model/BoundedNumberEntry.h"
#include "model/NumberEntry.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"

namespace vm {

namespace {

// The group's screens that have a width and a height, in list order.
std::vector<const ScreenWall *> sizedMembers(const QUuid &groupID, const std::vector<ScreenWall> &walls)
{
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &w : walls) {
        if (w.processorGroupID == groupID && w.widthPanels != 0 && w.heightRows != 0)
            members.push_back(&w);
    }
    return members;
}

} // namespace

CanvasOutput autoCanvasSize(const ScreenWall &wall, const std::optional<QUuid> &groupID,
                            const std::vector<ScreenWall> &walls)
{
    if (!groupID) {
        // The canvas the screen has without a window: a split's parts where the processor takes
        // them (row sections stacked, bands side by side), else its pixels.
        ScreenWall unwindowed = wall;
        unwindowed.manualCanvasWidth.reset();
        unwindowed.manualCanvasHeight.reset();
        return {canvasWidth(unwindowed), canvasHeight(unwindowed)};
    }
    const std::vector<const ScreenWall *> members = sizedMembers(*groupID, walls);
    return {canvasWidth(GroupMembers(members)), canvasHeight(GroupMembers(members))};
}

CanvasFieldHints canvasFieldHints(const ScreenWall &wall, const std::optional<QUuid> &groupID,
                                  const std::vector<ScreenWall> &walls)
{
    CanvasOutput size = autoCanvasSize(wall, groupID, walls);
    if (canvasOverrideActive(wall)) {
        if (!groupID) {
            size = {canvasWidth(wall), canvasHeight(wall)};
        } else {
            const std::vector<const ScreenWall *> members = sizedMembers(*groupID, walls);
            size = {canvasWidth(GroupMembers(members)), canvasHeight(GroupMembers(members))};
        }
    }
    return {QString::number(size.width), QString::number(size.height)};
}

bool canvasOverrideActive(const ScreenWall &wall)
{
    return wall.manualCanvasWidth.has_value() || wall.manualCanvasHeight.has_value();
}

QString autoCanvasText(const CanvasOutput &size)
{
    return QStringLiteral("Auto: %1 × %2 px").arg(size.width).arg(size.height);
}

QString canvasOverrideNote(const ScreenWall &wall)
{
    return QStringLiteral("Override active — native resolution %1 × %2 px · grid offset %3, %4 px")
        .arg(pixelWidth(wall))
        .arg(pixelHeight(wall))
        .arg(wall.manualCanvasOffsetX)
        .arg(wall.manualCanvasOffsetY);
}

QString canvasFieldText(const std::optional<int64_t> &value)
{
    return value ? QString::number(*value) : QString();
}

CanvasFieldCommit canvasFieldCommit(const QString &text, const std::optional<int64_t> &stored, int64_t maximum,
                                    CanvasFieldKind kind)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {true, std::nullopt, std::nullopt, QString()};
    // An offset of 0 is the one the field shows by default; a size of 0 is none.
    const int64_t minimum = kind == CanvasFieldKind::size ? 1 : 0;
    const std::optional<int64_t> value = evaluateIntExpression(trimmed);
    const EntryRefusal refusal = entryRefusal(trimmed, value, minimum, maximum);
    if (refusal == EntryRefusal::none) {
        // An offset of 0 shows as the field's placeholder, as the card shows a stored one.
        const bool placeholder = kind == CanvasFieldKind::offset && *value == 0;
        return {true, value, placeholder ? QString() : QString::number(*value), QString()};
    }
    QString message = refusalMessage(refusal, minimum, maximum);
    // Below 1: an empty field is how the size goes back to automatic.
    if (refusal == EntryRefusal::tooSmall && kind == CanvasFieldKind::size)
        message += QStringLiteral(", or empty for Auto");
    return {false, std::nullopt, canvasFieldText(stored), message};
}

WallEdit manualCanvasWidthEdit(std::optional<int64_t> value)
{
    return [value](ScreenWall &w) { w.manualCanvasWidth = value; };
}

WallEdit manualCanvasHeightEdit(std::optional<int64_t> value)
{
    return [value](ScreenWall &w) { w.manualCanvasHeight = value; };
}

WallEdit canvasOffsetXEdit(std::optional<int64_t> value)
{
    return [value](ScreenWall &w) { w.manualCanvasOffsetX = value.value_or(0); };
}

WallEdit canvasOffsetYEdit(std::optional<int64_t> value)
{
    return [value](ScreenWall &w) { w.manualCanvasOffsetY = value.value_or(0); };
}

std::vector<WallEdit> canvasOverrideResetEdits()
{
    return {manualCanvasWidthEdit(std::nullopt), manualCanvasHeightEdit(std::nullopt),
            canvasOffsetXEdit(std::nullopt), canvasOffsetYEdit(std::nullopt)};
}

} // namespace vm
