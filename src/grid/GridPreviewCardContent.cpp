#include "grid/GridPreviewCardContent.h"

#include "grid/GridPngExport.h"
#include "model/CanvasLayout.h"
#include "model/GroupExtents.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/plan/CanvasZones.h"
#include "model/Numeric.h"
#include "model/ScreenLabels.h"
#include "model/Text.h"

#include <algorithm>
#include <limits>

namespace vm {

namespace {

QString timesText(int64_t width, int64_t height)
{
    return QString::number(width) + QStringLiteral(" × ") + QString::number(height);
}

} // namespace

QString gridCardChipName(const ScreenWall &wall)
{
    return screenDisplayName(wall);
}

QString gridCardProductText(std::span<const ScreenWall> walls)
{
    if (walls.empty())
        return QString();
    if (walls.size() > 1)
        return QStringLiteral("Shared Processor");
    // A catalogue panel goes by the full name the product mix and the PDF give it.
    const ScreenWall &wall = walls.front();
    if (wall.product == ProductType::custom || isProjector(wall))
        return productDisplayName(wall);
    return fullName(wall.product);
}

QString gridCardCombinedSizeText(std::span<const ScreenWall> walls, bool useMetric)
{
    return combinedSizeText(walls, useMetric);
}

std::vector<GridStatFigure> gridCardFigures(std::span<const ScreenWall> walls, bool useMetric)
{
    if (walls.size() == 1) {
        const ScreenWall &wall = walls.front();
        return {{QStringLiteral("Resolution"), resolutionText(wall)},
                {QStringLiteral("Size"), physicalSizeText(wall, useMetric)},
                {QStringLiteral("Panels"), QString::number(panelCount(wall))}};
    }
    // The group's canvas holds every member at its place; a member's manual canvas is a window of
    // its own panels, not a size of the group's canvas, so the card names no override for it.
    const GroupCanvasLayout canvas = groupCanvasLayout(GroupMembers(addressesOf(walls)));
    std::vector<GridStatFigure> figures{{QStringLiteral("Combined Resolution"), timesText(canvas.width, canvas.height)}};
    // LED panels only: a group's projectors are no panels, as the sidebar and the totals count.
    int64_t panels = 0;
    for (const ScreenWall &wall : walls)
        panels = addSaturating(panels, ledPanelCount(wall));
    figures.push_back({QStringLiteral("Combined Size"), gridCardCombinedSizeText(walls, useMetric)});
    figures.push_back({QStringLiteral("Total Panels"), QString::number(panels)});
    return figures;
}

std::vector<GridCardButton> gridCardButtons(std::span<const ScreenWall> walls, GroupMembers unitMembers)
{
    const QString download = QStringLiteral("arrow.down.to.line");
    if (walls.size() >= 2)
        return {{GridCardAction::individual, QStringLiteral("Individual"), QStringLiteral("square.stack")},
                {GridCardAction::combined, QStringLiteral("Combined"), QStringLiteral("rectangle.on.rectangle")}};
    if (!walls.empty() && isProjector(walls.front())) {
        std::vector<GridCardButton> buttons{{GridCardAction::exportRaster, QStringLiteral("Export Raster PNG"), download}};
        if (walls.front().widthPanels * walls.front().heightRows >= 2)
            buttons.push_back(
                {GridCardAction::exportProjectors, QStringLiteral("Export Projector PNGs"), QStringLiteral("projective")});
        return buttons;
    }
    std::vector<GridCardButton> buttons{{GridCardAction::exportPng, QStringLiteral("Export PNG"), download}};
    // Shown only where the export writes something: with processor redundancy alone a screen
    // of one unit would offer a button that does nothing.
    if (!walls.empty() && hasPerProcessorTiles(walls.front(), unitMembers))
        buttons.push_back({GridCardAction::perProcessor, QStringLiteral("Per Processor"), QStringLiteral("cpu")});
    return buttons;
}

double gridCardInnerWidth(double cardWidth)
{
    return std::max(cardWidth - 28, 1.0);
}

int gridCardWholePoints(double length)
{
    // A millionth of a point is far below anything drawn, far above a double's noise.
    constexpr double kNoise = 1e-6;
    return int(std::clamp<int64_t>(ceilOr(length - kNoise), 0, std::numeric_limits<int>::max()));
}

QSizeF gridCardSinglePreviewSize(const ScreenWall &wall, double innerWidth, double gridHeight)
{
    // The screen's picture: its window's, or the whole screen where the window is over sections.
    const PixelRect window = screenPictureRect(wall);
    const double W = double(window.width);
    const double H = double(window.height);
    if (!(W > 0) || !(H > 0))
        return QSizeF(1, 1);
    const double s = std::min(gridHeight / H, innerWidth / W);
    return QSizeF(std::max(W * s, 1.0), std::max(H * s, 1.0));
}

CombinedGroupOptions gridCardGroupOptions(std::span<const ScreenWall> walls, const GridExportFlags &flags)
{
    CombinedGroupOptions o = combinedGroupOptions(flags);
    o.logoScale = 1.0;
    o.processorOverlayScale = 1.0;
    o.treatAsOne = true;
    if (!walls.empty())
        o = withGroupOverlayFrom(o, walls.front());
    o.showCanvasRemap = std::any_of(walls.begin(), walls.end(), [](const ScreenWall &w) {
        return readsSplitColumn(w) || w.groupCanvasY != 0;
    });
    return o;
}

QUuid gridCardCallbackID(std::span<const ScreenWall> walls)
{
    return walls.empty() ? QUuid::createUuid() : walls.front().id;
}

} // namespace vm
