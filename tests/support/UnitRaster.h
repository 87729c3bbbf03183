#pragma once
// Where the panels a standing signal wiring's main units drive stand on the processor's canvas,
// and how far each unit's panels reach there, for holding every unit to its raster window.

#include "model/PanelCoord.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/ScreenWall.h"
#include "model/SignalPortAssignment.h"

#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace vm::test {

struct CanvasBox
{
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;

    int64_t width() const { return right - left; }
    int64_t height() const { return bottom - top; }
};

// Where a panel stands on the processor's canvas, as the pictures place it: a group member at
// its group position (with the split rules: its canvas y, a split column's second part at its
// offset, row sections stacked down from its y past its window's margins, a member in bands of
// rows whole at its place),
// a whole member past its window's margins left of and above its panels; a
// lone screen from the canvas's corner, its bands of rows side by side across it (before its row
// sections; under a window each band as wide as the window shows the screen, from
// the band's shown top, as every picture of bands draws them), its row sections
// stacked down the canvas, a manual window's panels from the window's corner; its split column
// places nothing (a split column belongs to a group's canvas).
inline CanvasBox panelOnCanvas(GroupMembers members, const ScreenWall &wall, const PanelCoord &panel)
{
    const int64_t pxW = panelPixelWidth(wall);
    const int64_t rowTop = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
    const int64_t rowBottom = displayRowBottom(wall, panel.row, panel.col);
    int64_t x = panel.col * pxW;
    int64_t y = rowTop;
    const int64_t splitAt = wall.canvasSplitCol.value_or(0);
    if (members.size() > 1) {
        const bool split = usesSplitCanvas(members);
        if (split && splitAt > 0 && splitAt < wall.widthPanels) {
            if (panel.col < splitAt) {
                x += wall.groupPanelCol;
                y += wall.groupCanvasY;
            } else {
                x = wall.canvasSplitOffsetX + (panel.col - splitAt) * pxW;
                y += wall.canvasSplitOffsetY;
            }
        } else if (split && wall.canvasSplitRows >= 2) {
            // Row sections: ceil(W / n) columns each, stacked down from the member's y, past the
            // margins a manual window holds left of and above them.
            const bool window = (wall.manualCanvasWidth || wall.manualCanvasHeight) && !isProjector(wall);
            const int64_t per = std::max<int64_t>((wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows, 1);
            const int64_t section = panel.col / per;
            x = wall.groupPanelCol + (window ? std::max<int64_t>(0, -wall.manualCanvasOffsetX) : 0)
                + (panel.col - section * per) * pxW;
            y += (wall.groupCanvasY != 0 ? wall.groupCanvasY : wall.groupPanelRow)
                 + (window ? std::max<int64_t>(0, -wall.manualCanvasOffsetY) : 0)
                 + section * (pixelHeight(wall) + wall.canvasRowSpacingY);
        } else {
            // A whole member; a manual window reaching left of or above its panels holds those
            // margins before them on the group's canvas (a projector's window drives nothing).
            const bool window = (wall.manualCanvasWidth || wall.manualCanvasHeight) && !isProjector(wall);
            x += wall.groupPanelCol + (window ? std::max<int64_t>(0, -wall.manualCanvasOffsetX) : 0);
            y += (split && wall.groupCanvasY != 0 ? wall.groupCanvasY : wall.groupPanelRow)
                 + (window ? std::max<int64_t>(0, -wall.manualCanvasOffsetY) : 0);
        }
    } else if (wall.canvasSplitCols >= 2) {
        // Bands of rows side by side, each from the canvas's top: as many panel rows each as the
        // bands round down to (at least 1), the last band the rest. A tile row goes with the
        // panel row beside it (the top one follows the first row), and each row keeps its own
        // height, so a band begins at its first row's top.
        const int64_t perBand = std::max<int64_t>(wall.heightRows / wall.canvasSplitCols, 1);
        const bool topTile = hasTopSpecialTile(wall, panel.col);
        const int64_t panelRow = std::clamp<int64_t>(panel.row - (topTile && panel.row >= 1 ? 1 : 0), 0, wall.heightRows - 1);
        const int64_t band = std::min(panelRow / perBand, wall.canvasSplitCols - 1);
        const int64_t firstRow = band == 0 ? 0 : band * perBand + (topTile ? 1 : 0);
        const int64_t bandTop = firstRow == 0 ? 0 : displayRowBottom(wall, firstRow - 1, panel.col);
        if (wall.manualCanvasWidth || wall.manualCanvasHeight) {
            // Under a manual window each band is what the window shows of the screen, as wide as
            // the window shows it across, from the window's left edge and the band's shown top.
            const int64_t left = std::clamp<int64_t>(wall.manualCanvasOffsetX, 0, pixelWidth(wall));
            const int64_t right = std::clamp<int64_t>(
                wall.manualCanvasOffsetX + wall.manualCanvasWidth.value_or(pixelWidth(wall) - wall.manualCanvasOffsetX), 0,
                pixelWidth(wall));
            x += band * (std::max<int64_t>(right - left, 0) + wall.canvasColSpacingX) - left;
            y -= std::max(bandTop, wall.manualCanvasOffsetY);
        } else {
            x += band * (pixelWidth(wall) + wall.canvasColSpacingX);
            y -= bandTop;
        }
    } else if (wall.canvasSplitRows >= 2) {
        // Sections of whole columns, as many columns each as the sections round up to.
        const int64_t perSection = (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows;
        const int64_t section = panel.col / perSection;
        x -= section * perSection * pxW;
        y += section * (pixelHeight(wall) + wall.canvasRowSpacingY);
    } else {
        x -= wall.manualCanvasOffsetX;
        y -= wall.manualCanvasOffsetY;
    }
    return {x, y, x + pxW, y + (rowBottom - rowTop)};
}

// The fewest windows of `reach` that hold every span [first, second) each whole, along one axis:
// from the first span not yet held, a window from its near edge holds all it can.
inline int64_t windowsAlong(std::vector<std::pair<int64_t, int64_t>> spans, int64_t reach)
{
    std::sort(spans.begin(), spans.end());
    std::vector<bool> held(spans.size(), false);
    int64_t windows = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (held[i])
            continue;
        ++windows;
        const int64_t end = spans[i].first + reach;
        for (size_t j = i; j < spans.size() && spans[j].first <= end; ++j) {
            if (spans[j].second <= end)
                held[j] = true;
        }
    }
    return windows;
}

// Calls `visit(column, row)` for each display cell of a driven screen inside its canvas window.
template <class Visit>
void forEachDrivenCell(const ScreenWall &wall, Visit &&visit)
{
    if (!usesProcessorUnits(wall))
        return;
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        if (!columnInCanvasWindow(wall, c))
            continue;
        for (int64_t r = 0; r < displayRowCount(wall, c); ++r) {
            if (rowInCanvasWindow(wall, r, c))
                visit(c, r);
        }
    }
}

// The fewest units that hold the members' driven panels where the pictures place them, each
// unit's within one raster window: as many windows as the panels need across, or down, at least.
inline int64_t unitsTheCanvasNeeds(GroupMembers members)
{
    const ProcessorType processor = members.front()->processorType;
    std::vector<std::pair<int64_t, int64_t>> across;
    std::vector<std::pair<int64_t, int64_t>> down;
    int64_t widest = 0;
    int64_t tallest = 0;
    for (const ScreenWall *wall : members) {
        forEachDrivenCell(*wall, [&](int64_t c, int64_t r) {
            const CanvasBox p = panelOnCanvas(members, *wall, PanelCoord{c, r, wall->id});
            across.emplace_back(p.left, p.right);
            down.emplace_back(p.top, p.bottom);
            widest = std::max(widest, p.width());
            tallest = std::max(tallest, p.height());
        });
    }
    if (across.empty())
        return 0;
    return std::max(windowsAlong(std::move(across), std::max<int64_t>(maxCanvasWidth(processor), widest)),
                    windowsAlong(std::move(down), std::max<int64_t>(maxCanvasHeight(processor), tallest)));
}

// How far each main unit's panels reach on the canvas (the box round them), and the widest and
// tallest single panel among them, by unit.
struct UnitReach
{
    CanvasBox box;
    int64_t widestPanel = 0;
    int64_t tallestPanel = 0;

    // Within the processor's raster window, both axes; a panel larger than the window cannot be
    // helped.
    bool withinRaster(ProcessorType processor) const
    {
        return box.width() <= std::max<int64_t>(maxCanvasWidth(processor), widestPanel)
               && box.height() <= std::max<int64_t>(maxCanvasHeight(processor), tallestPanel);
    }
};

inline std::map<int64_t, UnitReach> reachByUnit(GroupMembers members, int64_t mainUnits)
{
    const ScreenWall &first = *members.front();
    std::map<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members)
        byID.emplace(wall->id, wall);
    std::map<int64_t, UnitReach> reach;
    for (const SignalPortAssignment &a : first.signalWiring->assignments) {
        // Processor-redundancy copies follow the main units.
        if (first.processorRedundancy && a.portID.processorIndex >= mainUnits)
            continue;
        for (const PanelCoord &panel : a.panelChain) {
            const CanvasBox p = panelOnCanvas(members, *byID.at(panel.wallID), panel);
            const auto [it, fresh] = reach.try_emplace(a.portID.processorIndex, UnitReach{p});
            UnitReach &unit = it->second;
            unit.box = {std::min(unit.box.left, p.left), std::min(unit.box.top, p.top),
                        std::max(unit.box.right, p.right), std::max(unit.box.bottom, p.bottom)};
            unit.widestPanel = std::max(unit.widestPanel, p.width());
            unit.tallestPanel = std::max(unit.tallestPanel, p.height());
        }
    }
    return reach;
}

} // namespace vm::test
