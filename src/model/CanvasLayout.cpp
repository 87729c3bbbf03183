#include "model/CanvasLayout.h"

#include "model/CanvasSplit.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vm {

PixelRect PixelRect::intersected(const PixelRect &other) const
{
    const int64_t left = std::max(x, other.x);
    const int64_t top = std::max(y, other.y);
    const int64_t r = std::min(right(), other.right());
    const int64_t b = std::min(bottom(), other.bottom());
    if (r <= left || b <= top)
        return {};
    return {left, top, r - left, b - top};
}

PixelRect PixelRect::united(const PixelRect &other) const
{
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    const int64_t left = std::min(x, other.x);
    const int64_t top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
}

PixelRect canvasWindowRect(const ScreenWall &wall)
{
    if (!wall.manualCanvasWidth && !wall.manualCanvasHeight)
        return {0, 0, pixelWidth(wall), pixelHeight(wall)};
    // Over row sections the window stands over their stack, the picture the processor takes.
    const bool stacked = stackedSectionColumns(wall) > 0;
    const CanvasOutput stack = stacked ? rowSplitCanvasOutput(wall) : CanvasOutput{};
    const int64_t width = stacked ? stack.width : pixelWidth(wall);
    const int64_t height = stacked ? stack.height : pixelHeight(wall);
    const int64_t x = wall.manualCanvasOffsetX;
    const int64_t y = wall.manualCanvasOffsetY;
    return {x, y, wall.manualCanvasWidth.value_or(std::max<int64_t>(width - x, 0)),
            wall.manualCanvasHeight.value_or(std::max<int64_t>(height - y, 0))};
}

bool windowOverSectionStack(const ScreenWall &wall)
{
    return (wall.manualCanvasWidth || wall.manualCanvasHeight) && stackedSectionColumns(wall) > 0;
}

PixelRect screenPictureRect(const ScreenWall &wall)
{
    if (windowOverSectionStack(wall))
        return {0, 0, pixelWidth(wall), pixelHeight(wall)};
    return canvasWindowRect(wall);
}

namespace {

// The pixel rows of each band of a column split, top to bottom: the rows over the band count
// (at least 1) each, the last band also the rows left over. A half first or last row counts
// half a panel, as the units take it.
std::vector<std::pair<int64_t, int64_t>> bandSpans(const ScreenWall &wall)
{
    std::vector<std::pair<int64_t, int64_t>> spans;
    const int64_t panelHeight = panelPixelHeight(wall);
    const int64_t height = pixelHeight(wall);
    const auto rowTop = [&](int64_t row) {
        if (row <= 0)
            return int64_t(0);
        if (row >= wall.heightRows)
            return height;
        const int64_t firstHeight = wall.firstRowHalf ? panelHeight / 2 : panelHeight;
        return addSaturating(firstHeight, multiplySaturating(row - 1, panelHeight));
    };
    for (int64_t band = 0; band < wall.canvasSplitCols; ++band) {
        const PanelSpan rows = columnBandSpan(wall, band);
        if (rows.count() <= 0)
            break;
        spans.emplace_back(rowTop(rows.first), rowTop(rows.end));
    }
    return spans;
}

// What a manual window shows of the screen's own pixels; the whole screen without one.
PixelRect shownRect(const ScreenWall &wall)
{
    return canvasWindowRect(wall).intersected({0, 0, pixelWidth(wall), pixelHeight(wall)});
}

bool hasManualSize(const ScreenWall &wall)
{
    return wall.manualCanvasWidth.has_value() || wall.manualCanvasHeight.has_value();
}

} // namespace

int64_t columnBandWidth(const ScreenWall &wall)
{
    return hasManualSize(wall) ? shownRect(wall).width : pixelWidth(wall);
}

std::vector<int64_t> columnBandShownHeights(const ScreenWall &wall)
{
    // A half first or last row stands in its band at its own height.
    std::vector<int64_t> heights;
    const PixelRect shown = shownRect(wall);
    for (const auto &[top, bottom] : bandSpans(wall))
        heights.push_back(std::max<int64_t>(std::min(bottom, shown.bottom()) - std::max(top, shown.y), 0));
    return heights;
}

CanvasExtent splitCanvasExtent(const ScreenWall &wall)
{
    if (wall.canvasSplitCols >= 2) {
        const CanvasOutput bands = columnSplitCanvasOutput(wall);
        return {bands.width, bands.height};
    }
    if (wall.canvasSplitRows >= 2) {
        // A manual window over the stack is the canvas.
        if (hasManualSize(wall) && stackedSectionColumns(wall) > 0) {
            const PixelRect window = canvasWindowRect(wall);
            return {window.width, window.height};
        }
        const CanvasOutput sections = rowSplitCanvasOutput(wall);
        return {sections.width, sections.height};
    }
    return {};
}

std::vector<CanvasPart> canvasParts(const ScreenWall &wall)
{
    std::vector<CanvasPart> parts;
    const int64_t width = pixelWidth(wall);
    const int64_t height = pixelHeight(wall);
    // What the window shows of the screen's own pixels.
    const PixelRect shown = shownRect(wall);
    if (wall.canvasSplitCols >= 2) {
        // Each band from the canvas's top, what the window shows of it from the band's corner.
        const int64_t step = addSaturating(columnBandWidth(wall), wall.canvasColSpacingX);
        int64_t k = 0;
        for (const auto &[bandTop, bandBottom] : bandSpans(wall)) {
            const PixelRect band{0, bandTop, width, bandBottom - bandTop};
            const PixelRect source = band.intersected(shown);
            if (!source.isEmpty())
                parts.push_back({k, source, {multiplySaturating(k, step), 0, source.width, source.height}});
            ++k;
        }
    } else if (const int64_t per = stackedSectionColumns(wall); per > 0) {
        // Each section stands in the stack below the one before; a manual window over the stack
        // is the canvas, its corner at the canvas's, and cuts what falls outside it.
        const int64_t pw = panelPixelWidth(wall);
        const int64_t step = addSaturating(height, wall.canvasRowSpacingY);
        const PixelRect window = hasManualSize(wall) ? canvasWindowRect(wall) : PixelRect{0, 0, INT64_MAX / 4, INT64_MAX / 4};
        for (int64_t k = 0; k < wall.canvasSplitRows; ++k) {
            const int64_t first = multiplySaturating(k, per);
            const int64_t columns = std::min(per, wall.widthPanels - first);
            if (columns <= 0)
                break;
            const PixelRect inStack{0, multiplySaturating(k, step), multiplySaturating(columns, pw), height};
            const PixelRect shownInStack = inStack.intersected(window);
            if (shownInStack.isEmpty())
                continue;
            const PixelRect source = shownInStack.translated(multiplySaturating(first, pw), -inStack.y);
            const int64_t toX = hasManualSize(wall) ? window.x : 0;
            const int64_t toY = hasManualSize(wall) ? window.y : 0;
            parts.push_back({k, source, shownInStack.translated(-toX, -toY)});
        }
    } else if (wall.canvasSplitRows >= 2) {
        // Beside a split column the sections keep their panels' places, under the window over
        // the screen.
        const int64_t sectionWidth = multiplySaturating(rowSectionColumns(wall), panelPixelWidth(wall));
        const int64_t step = addSaturating(height, wall.canvasRowSpacingY);
        for (int64_t k = 0; k < wall.canvasSplitRows; ++k) {
            const PixelRect section{multiplySaturating(k, sectionWidth), 0, sectionWidth, height};
            const PixelRect source = section.intersected(shown);
            if (!source.isEmpty())
                parts.push_back({k, source, source.translated(-section.x, multiplySaturating(k, step))});
        }
    }
    return parts;
}

PixelRect memberCanvasRect(const ScreenWall &member)
{
    // Under a window, row sections stand stacked, the window over their stack.
    const bool stacked = hasManualSize(member) && stackedSectionColumns(member) > 0;
    const CanvasOutput stack = stacked ? rowSplitCanvasOutput(member) : CanvasOutput{};
    const PixelRect panels{0, 0, stacked ? stack.width : pixelWidth(member), stacked ? stack.height : pixelHeight(member)};
    if (!hasManualSize(member) || isProjector(member))
        return panels;
    // The room is the window on every side, as the same screen's canvas alone is (over row
    // sections, over their stack): past the panels with its margins, or where it cuts them.
    const PixelRect window = canvasWindowRect(member);
    return {window.x, window.y, std::max<int64_t>(window.width, 0), std::max<int64_t>(window.height, 0)};
}

PixelRect memberPanelsInRoom(const ScreenWall &member)
{
    const PixelRect panels{0, 0, pixelWidth(member), pixelHeight(member)};
    if (!hasManualSize(member) || isProjector(member) || windowOverSectionStack(member))
        return panels;
    return panels.intersected(memberCanvasRect(member));
}

} // namespace vm
