/*
 * Picks the screens the editor's grid preview stands for and turns that choice into a label, a
 * zoom text and an export. The preview test, the label and the grid export draw on previewWalls,
 * so the count in the label matches the list handed to the export. A lone screen with a split
 * canvas leaves that path and goes to the canvas remap instead. Nothing is stored here: the zoom
 * functions take the old level and return the new one.
 */
#include "grid/GridPreviewActions.h"

#include "grid/GridPngExport.h"
#include "model/GroupMembership.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

constexpr double kZoomStep = 0.25;
constexpr double kZoomMin = 0.25;
constexpr double kZoomMax = 4.0;

// A lone screen with a split canvas exports its remap instead of its grid.
bool exportsCanvasRemap(const ScreenWall &edited, const std::vector<ScreenWall> &walls)
{
    return !isInProcessorGroup(edited.id, walls) && (edited.canvasSplitCols > 1 || edited.canvasSplitRows > 1);
}

} // namespace

std::vector<ScreenWall> previewWalls(const ScreenWall &edited, const std::vector<ScreenWall> &walls)
{
    if (edited.processorGroupID) {
        std::vector<ScreenWall> members;
        for (const ScreenWall &wall : walls) {
            if (isConfiguredWallInGroup(wall, *edited.processorGroupID))
                members.push_back(wall);
        }
        // A group id without a configured member in the store falls through, so the edited screen
        // is then judged on its own panels.
        if (!members.empty())
            return members;
    }
    if (hasPanels(edited))
        return {edited};
    return {};
}

bool previewShowsGroupCanvas(const ScreenWall &edited, const std::vector<ScreenWall> &walls)
{
    return isInProcessorGroup(edited.id, walls) && previewWalls(edited, walls).size() >= 2;
}

double zoomedOut(double zoomLevel)
{
    // Stops at the bound: 0.5 gives 0.25, and 0.25 stays 0.25.
    return std::max(zoomLevel - kZoomStep, kZoomMin);
}

double zoomedIn(double zoomLevel)
{
    return std::min(zoomLevel + kZoomStep, kZoomMax);
}

QString zoomPercentLabel(double zoomLevel)
{
    // Cuts the fraction off instead of rounding it: 1.25 reads 125%, 0.999 reads 99%.
    return QString::number(int64_t(std::trunc(zoomLevel * 100))) + QLatin1Char('%');
}

QString previewExportLabel(const ScreenWall &edited, const std::vector<ScreenWall> &walls)
{
    if (previewShowsGroupCanvas(edited, walls))
        return QStringLiteral("Export PNGs (%1 screens)").arg(previewWalls(edited, walls).size());
    if (exportsCanvasRemap(edited, walls))
        return QStringLiteral("Export PNG (%1)").arg(pixelSizeText(canvasWidth(edited), canvasHeight(edited)) + QStringLiteral("px"));
    const PixelSize size = gridExportSize(edited);
    return QStringLiteral("Export PNG (%1)").arg(pixelSizeText(size.width, size.height) + QStringLiteral("px"));
}

void exportPreviewPNGs(ExportPanels &panels, const ScreenWall &edited, const std::vector<ScreenWall> &walls)
{
    // The label tests the group canvas first and this tests the remap first, yet both agree: one
    // needs a screen inside a processor group, the other a screen outside.
    if (exportsCanvasRemap(edited, walls)) {
        exportCanvasRemapPNG(panels, edited, nullptr);
        return;
    }
    // Fixed switches, whatever the project's overlay settings are.
    GridExportFlags flags;
    flags.showPill = true;
    flags.showLogo = true;
    flags.showProcessorZones = true;
    flags.showPanelLabels = true;
    flags.showGuideLines = true;
    exportGridPNGFromCard(panels, previewWalls(edited, walls), nullptr, flags);
}

} // namespace vm
