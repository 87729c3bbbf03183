/*
 * Answers what one panel or projector of a screen measures, then builds the screen's pixel sizes,
 * cell counts and label texts on those figures. The panel figures branch on the product: custom
 * spec, projector spec, or the overload that takes the bare product. Projector screens subtract
 * their blend overlaps from the summed pixels, while LED screens add up full and half rows.
 * pixelWidth spans the whole grid, but for LED screens totalPixels goes through panelCells and so
 * counts just what the canvas window shows. Nothing is cached; results are worked out from the
 * screen at every call.
 */
#include "model/PanelSpecs.h"

#include "model/CustomProduct.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/ProductType.h"
#include "model/ProjectorResolution.h"
#include "model/Text.h"


namespace vm {

namespace {

// Without a custom spec a custom panel counts 192 pixels and 500 mm a side.
constexpr int64_t kCustomFallbackPixels = 192;
constexpr double kCustomFallbackMM = 500.0;

// Without a projector spec a projector screen counts as 1080p with 600-pixel blends.
constexpr int64_t kProjectorFallbackOverlap = 600;

bool isCustom(const ScreenWall &wall)
{
    return wall.product == ProductType::custom;
}

ProjectorResolution projectorResolution(const ScreenWall &wall)
{
    return wall.projectorSpec ? wall.projectorSpec->resolution : ProjectorResolution::hd1080p;
}

// Stored text of the resolution; screens without a spec read "HD (1920×1080)".
QString projectorResolutionText(const ScreenWall &wall)
{
    return wall.projectorSpec ? storedText(wall.projectorSpec->resolution) : QStringLiteral("HD (1920×1080)");
}

QString projectorCode(ProjectorResolution resolution)
{
    switch (resolution) {
    case ProjectorResolution::hd720p: return QStringLiteral("720p");
    case ProjectorResolution::wxga: return QStringLiteral("WXGA");
    case ProjectorResolution::hd1080p: return QStringLiteral("HD");
    case ProjectorResolution::wuxga: return QStringLiteral("WUXGA");
    case ProjectorResolution::wqhd: return QStringLiteral("WQHD");
    case ProjectorResolution::fourK: return QStringLiteral("4K");
    case ProjectorResolution::dci4K: return QStringLiteral("DCI 4K");
    }
    // Reached by a value that no case names. With no default label, compiler warnings can point at
    // an enumerator that lacks a case.
    return QStringLiteral("HD");
}

// Rows with each half row counted as half, for every product.
QString physicalSizeLine(const ScreenWall &wall, double mmPerUnit, const QString &unitSuffix)
{
    if (!hasPanels(wall))
        return {};
    const double rows = effectiveRows(wall);
    // Ten panels of 500 mm give 500 / 1000 × 10 = 5 in metres and 500 / 304.8 × 10 ≈ 16.4 in feet.
    const double width = panelWidthMM(wall) / mmPerUnit * static_cast<double>(wall.widthPanels);
    const double height = panelHeightMM(wall) / mmPerUnit * rows;
    return formatOneDecimal(width) + QStringLiteral("w × ") + formatOneDecimal(height) + unitSuffix;
}

} // namespace

int64_t panelPixelWidth(const ScreenWall &wall)
{
    if (isCustom(wall))
        return wall.customSpec ? wall.customSpec->pixelsWide : kCustomFallbackPixels;
    if (isProjector(wall))
        return resolutionWidth(projectorResolution(wall));
    // The argument is the product, so this picks the overload for a bare product and does not call
    // itself. The other panel figures end the same way.
    return panelPixelWidth(wall.product);
}

int64_t panelPixelHeight(const ScreenWall &wall)
{
    if (isCustom(wall))
        return wall.customSpec ? wall.customSpec->pixelsTall : kCustomFallbackPixels;
    if (isProjector(wall))
        return resolutionHeight(projectorResolution(wall));
    return panelPixelHeight(wall.product);
}

double panelAspectRatio(const ScreenWall &wall)
{
    if (isCustom(wall)) {
        if (!wall.customSpec)
            return 1.0;
        const CustomProduct &spec = *wall.customSpec;
        // Both sides must be above zero: a zero width would divide by zero, and a zero height
        // would give a flat panel. Such a spec counts as square instead.
        if (spec.panelWidthMM > 0 && spec.panelHeightMM > 0)
            return spec.panelHeightMM / spec.panelWidthMM;
        return 1.0;
    }
    // Projectors report 0 mm a side, so their ratio comes from pixels: 1080 / 1920 = 0.5625.
    if (isProjector(wall)) {
        const ProjectorResolution resolution = projectorResolution(wall);
        return static_cast<double>(resolutionHeight(resolution)) / static_cast<double>(resolutionWidth(resolution));
    }
    return panelHeightMM(wall.product) / panelWidthMM(wall.product);
}

double panelWidthMM(const ScreenWall &wall)
{
    if (isCustom(wall))
        return wall.customSpec ? wall.customSpec->panelWidthMM : kCustomFallbackMM;
    if (isProjector(wall))
        return 0.0;
    return panelWidthMM(wall.product);
}

double panelHeightMM(const ScreenWall &wall)
{
    if (isCustom(wall))
        return wall.customSpec ? wall.customSpec->panelHeightMM : kCustomFallbackMM;
    if (isProjector(wall))
        return 0.0;
    return panelHeightMM(wall.product);
}

int64_t maxNits(const ScreenWall &wall)
{
    if (isCustom(wall))
        return wall.customSpec ? wall.customSpec->maxNits : 0;
    if (isProjector(wall))
        return 0;
    // A product without a brightness figure yields an empty optional, which reads as 0 here.
    return maxNits(wall.product).value_or(0);
}

int64_t projectorBlendOverlap(const ScreenWall &wall)
{
    return wall.projectorSpec ? wall.projectorSpec->blendOverlapPx : kProjectorFallbackOverlap;
}

int64_t projectorBlendOverlapVertical(const ScreenWall &wall)
{
    return wall.projectorSpec ? wall.projectorSpec->blendOverlapVerticalPx : kProjectorFallbackOverlap;
}

double projectorBlendWidthFactor(const ScreenWall &wall)
{
    if (!isProjector(wall))
        return 1.0;
    // Neighbouring projectors share one overlap, so w projectors lose w − 1 of them. Three at 1920
    // pixels with 600 overlap keep 5760 − 1200 = 4560 of 5760, a factor of about 0.79.
    const double w = static_cast<double>(wall.widthPanels);
    const double rw = static_cast<double>(panelPixelWidth(wall));
    const double ov = static_cast<double>(projectorBlendOverlap(wall));
    // A screen without projectors has nothing to blend away.
    return safeDivide(w * rw - (w - 1.0) * ov, w * rw, 1.0);
}

double projectorBlendHeightFactor(const ScreenWall &wall)
{
    // A single row has no vertical blend. Two rows of 1080 with 600 overlap keep 1560 of 2160,
    // about 0.72.
    if (!isProjector(wall) || wall.heightRows < 2)
        return 1.0;
    const double h = static_cast<double>(wall.heightRows);
    const double rh = static_cast<double>(panelPixelHeight(wall));
    const double ovV = static_cast<double>(projectorBlendOverlapVertical(wall));
    return safeDivide(h * rh - (h - 1.0) * ovV, h * rh, 1.0);
}

int64_t pixelWidth(const ScreenWall &wall)
{
    const int64_t w = wall.widthPanels;
    if (!hasPanels(wall))
        return 0;
    if (isProjector(wall)) {
        // Same seam count as in projectorBlendWidthFactor, but in whole pixels: 3 × 1920 − 2 × 600
        // = 4560.
        const int64_t overlap = w >= 2 ? (w - 1) * projectorBlendOverlap(wall) : 0;
        return w * panelPixelWidth(wall) - overlap;
    }
    return w * panelPixelWidth(wall);
}

int64_t pixelHeight(const ScreenWall &wall)
{
    const int64_t h = wall.heightRows;
    if (isProjector(wall)) {
        // Needed because the formula below subtracts h − 1 overlaps: at zero rows it would add one
        // instead and report 600 pixels for an empty screen.
        if (h < 1)
            return 0;
        return h * panelPixelHeight(wall) - (h - 1) * projectorBlendOverlapVertical(wall);
    }
    const int64_t ph = panelPixelHeight(wall);
    // Integer division rounds an odd panel height down, so a half row of a 135-pixel panel is 67
    // pixels. totalPixels halves the height the same way, which keeps the two figures in step.
    return fullRowCount(wall) * ph + halfRowCount(wall) * (ph / 2);
}

PanelCells panelCells(const ScreenWall &wall)
{
    const int64_t w = wall.widthPanels;
    const int64_t h = wall.heightRows;
    // A negative size has no panel positions to count.
    if (w <= 0 || h <= 0 || isProjector(wall))
        return {};
    const auto columnCells = [&](int64_t c) {
        // Half cells can sit only in the first and last row. The h > 1 test stops a one-row column
        // from counting its single cell twice, which would give two half cells and −1 whole ones.
        const int64_t halfCells = (isHalfCell(wall, 0, c) ? 1 : 0) + (h > 1 && isHalfCell(wall, h - 1, c) ? 1 : 0);
        return PanelCells{h - halfCells, halfCells};
    };
    // Without corner tiles or a canvas window every column holds the same panels.
    if (wall.cornerTiles.empty() && !wall.manualCanvasWidth && !wall.manualCanvasHeight) {
        // Column 0 stands for the others, so its counts are multiplied by the width instead of
        // walking the grid.
        const PanelCells column = columnCells(0);
        return {w * column.whole, w * column.half};
    }
    // Columns are counted one by one from here, since tiles can change the half cells of some
    // columns and a window can cut columns or rows off. With tiles but no window, no column is
    // skipped and the row test below is not reached.
    PanelCells cells;
    for (int64_t c = 0; c < w; ++c) {
        if (!columnInCanvasWindow(wall, c))
            continue;
        if (!canvasWindowLimitsRows(wall)) {
            // Every row is inside; only the first and last panel row of a column can be half.
            const PanelCells column = columnCells(c);
            cells.whole += column.whole;
            cells.half += column.half;
            continue;
        }
        // Panel rows are tested as display rows here, as the canvas window has always done.
        for (int64_t j = 0; j < h; ++j) {
            if (rowInCanvasWindow(wall, j, c))
                ++(isHalfCell(wall, j, c) ? cells.half : cells.whole);
        }
    }
    return cells;
}

int64_t totalPixels(const ScreenWall &wall)
{
    if (wall.widthPanels == 0 || wall.heightRows == 0)
        return 0;
    // The blended picture is a plain rectangle, so width times height is enough: 4560 × 1560 =
    // 7,113,600. panelCells returns nothing for projectors and could not serve here.
    if (isProjector(wall))
        return pixelWidth(wall) * pixelHeight(wall);
    const int64_t pw = panelPixelWidth(wall);
    const int64_t ph = panelPixelHeight(wall);
    const PanelCells cells = panelCells(wall);
    // With 192 × 384 panels, 10 whole and 5 half cells give 10 × 73,728 + 5 × 36,864 = 921,600
    // pixels.
    return cells.whole * (pw * ph) + cells.half * (pw * (ph / 2));
}

QString resolutionText(const ScreenWall &wall)
{
    if (!hasPanels(wall))
        return {};
    return pixelSizeText(pixelWidth(wall), pixelHeight(wall));
}

QString productShortLabel(const ScreenWall &wall)
{
    if (isCustom(wall))
        return wall.customSpec ? fullName(*wall.customSpec) : QStringLiteral("Custom");
    if (isProjector(wall))
        return projectorCode(projectorResolution(wall)) + QStringLiteral(" Proj");
    return shortCode(wall.product);
}

QString productDisplayName(const ScreenWall &wall)
{
    if (isCustom(wall))
        return wall.customSpec ? fullName(*wall.customSpec) : QStringLiteral("Custom Product");
    if (isProjector(wall))
        return QStringLiteral("Projector (") + projectorResolutionText(wall) + QStringLiteral(")");
    return storedText(wall.product);
}

QString pixelsPerUnitText(const ScreenWall &wall)
{
    if (isCustom(wall)) {
        if (!wall.customSpec)
            return {};
        return pixelSizeText(wall.customSpec->pixelsWide, wall.customSpec->pixelsTall) + QStringLiteral("px/panel");
    }
    if (isProjector(wall)) {
        return pixelSizeText(panelPixelWidth(wall), panelPixelHeight(wall)) + QStringLiteral("px/projector");
    }
    return resolutionText(wall.product);
}

QString panelSpecText(const ScreenWall &wall, bool useMetric)
{
    if (isCustom(wall))
        return wall.customSpec ? sizeText(*wall.customSpec, useMetric) : QStringLiteral("Custom");
    if (isProjector(wall))
        return projectorResolutionText(wall);
    return panelSizeText(wall.product, useMetric);
}

QString physicalSizeText(const ScreenWall &wall, bool useMetric)
{
    // Projectors must be answered before the size texts, because their 0 mm panels would print as
    // a screen of no size.
    if (isProjector(wall)) {
        return QString::number(wall.widthPanels) + QStringLiteral(" × ") + QString::number(wall.heightRows)
               + QStringLiteral(" projectors");
    }
    return useMetric ? metricSizeText(wall) : imperialSizeText(wall);
}

QString metricSizeText(const ScreenWall &wall)
{
    return physicalSizeLine(wall, 1000.0, QStringLiteral("h (m)"));
}

QString imperialSizeText(const ScreenWall &wall)
{
    // A foot is 304.8 mm, so dividing by it turns the panel's millimetres into feet.
    return physicalSizeLine(wall, 304.8, QStringLiteral("h (ft)"));
}

} // namespace vm
