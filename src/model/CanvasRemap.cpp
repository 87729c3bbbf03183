/*
 * Measures the box that holds every part of a rearranged group, counted from the canvas origin,
 * and words the result for display. The size is worked out once from the list of screens and
 * handed on: the fit check and both text lines read only that result. Whether a group counts as
 * rearranged is answered separately, from stored positions alone, so it can be true where no size
 * is returned.
 */
#include "model/CanvasRemap.h"

#include "model/GroupMembership.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"

#include <algorithm>

namespace vm {

namespace {

QString number(int64_t value) { return QString::number(value); }

} // namespace

std::optional<RemappedCanvas> remappedCanvasSize(const ScreenWall &edited, const std::vector<ScreenWall> &walls)
{
    if (!edited.processorGroupID || !isInProcessorGroup(edited.id, walls))
        return std::nullopt;
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &wall : walls) {
        if (isConfiguredWallInGroup(wall, *edited.processorGroupID))
            members.push_back(&wall);
    }
    if (members.size() < 2)
        return std::nullopt;
    // Starting at zero keeps the origin in the box: space left of or above the members counts, and
    // a negative offset never widens it.
    RemappedCanvas canvas;
    for (const ScreenWall *member : members) {
        const int64_t across = panelPixelWidth(*member);
        const int64_t tall = pixelHeight(*member);
        const std::optional<int64_t> split = member->canvasSplitCol;
        // A split at 0 or at the last column would leave one part empty, so the member then counts
        // whole.
        const bool splitInside = split && *split > 0 && *split < member->widthPanels;
        const int64_t firstColumns = splitInside ? *split : member->widthPanels;
        canvas.width = std::max(canvas.width, addSaturating(multiplySaturating(firstColumns, across), member->groupPanelCol));
        canvas.height = std::max(canvas.height, addSaturating(member->groupCanvasY, tall));
        // The second part has its own offsets from the origin, not from the first part. Ten 200px
        // columns split at 4 give parts 800px and 1200px wide.
        if (splitInside) {
            canvas.width = std::max(canvas.width, addSaturating(multiplySaturating(member->widthPanels - *split, across),
                                                                member->canvasSplitOffsetX));
            canvas.height = std::max(canvas.height, addSaturating(member->canvasSplitOffsetY, tall));
        }
    }
    return canvas;
}

bool isRemappedGroupMember(const ScreenWall &wall, const QUuid &groupID)
{
    // A screen without a group never equals an ID, so it is not counted.
    return wall.processorGroupID == groupID && (wall.groupCanvasY != 0 || wall.canvasSplitCol.has_value());
}

bool isGroupCanvasRemapped(const ScreenWall &edited, const std::vector<ScreenWall> &walls)
{
    if (!edited.processorGroupID)
        return false;
    return std::any_of(walls.begin(), walls.end(),
                       [&](const ScreenWall &w) { return isRemappedGroupMember(w, *edited.processorGroupID); });
}

bool remappedCanvasFits(const RemappedCanvas &canvas)
{
    return canvas.width <= kRemapLimitWidth && canvas.height <= kRemapLimitHeight;
}

QString remappedCanvasLine(const RemappedCanvas &canvas)
{
    return QStringLiteral("Remapped Canvas: ") + number(canvas.width) + QStringLiteral(" × ") + number(canvas.height)
           + QStringLiteral(" px");
}

QString canvasLimitLine(const RemappedCanvas &canvas)
{
    const QString limit = number(kRemapLimitWidth) + QStringLiteral("×") + number(kRemapLimitHeight);
    // Checked first so that neither margin below can be negative; a canvas exactly at the limit
    // fits with 0px left.
    if (!remappedCanvasFits(canvas))
        return QStringLiteral("Exceeds ") + limit + QStringLiteral(" maximum processor resolution");
    return QStringLiteral("Fits within ") + limit + QStringLiteral(" — ") + number(kRemapLimitWidth - canvas.width)
           + QStringLiteral("px × ") + number(kRemapLimitHeight - canvas.height) + QStringLiteral("px margin");
}

} // namespace vm
