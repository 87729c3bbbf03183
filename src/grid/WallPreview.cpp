/*
 * Lays out and paints a scaled preview of a wall in one of three forms: the whole grid in one
 * frame, bands side by side for a canvas split into columns, or sections stacked for a canvas
 * split into rows. wallPreviewGeometry picks the form and fixes the points per panel; painting and
 * the pill then work from that geometry, so it must have been made from the same wall. In the
 * split forms the whole grid is painted once per section, shifted by the section's gridOrigin and
 * clipped to its window. The pill comes after all sections, placed by the canvas remapping code.
 */
#include "grid/WallPreview.h"

#include "grid/AnchoredText.h"
#include "grid/FramedPainting.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "model/CanvasLayout.h"
#include "model/CanvasSplit.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <limits>

namespace vm {
namespace {

constexpr double kMinPointsPerPanel = 2.0;
constexpr double kSectionMargin = 4.0;

// a ÷ b, or "no limit" when b is not positive, so that min() picks the other fit.
double fitOrUnbounded(double a, double b)
{
    return b > 0 ? a / b : std::numeric_limits<double>::infinity();
}

// Zoom multiplies the fit before the floor applies: a fit of 0.5 at zoom 2 gives 1 and is raised
// to 2. A wall with very many panels therefore grows past the area instead of shrinking further.
double pointsPerPanel(double fit, double zoomLevel)
{
    return std::max(fit * zoomLevel, kMinPointsPerPanel);
}

double titleSize(double p)
{
    return std::max(0.55 * p, 7.0);
}

double outputSize(double p)
{
    return std::max(0.45 * p, 6.0);
}

WallPreviewGeometry plainGeometry(const ScreenWall &wall, QSizeF area, double zoomLevel)
{
    const double a = panelAspectRatio(wall);
    // Heights are counted in panel widths, so that one number, the points per panel, scales both
    // directions. The floor keeps the divisions by h below away from zero for a wall without rows.
    const double h = std::max(a * previewEffectiveRows(wall), 0.001);
    const double w = double(wall.widthPanels) * projectorBlendWidthFactor(wall);
    // The tighter direction decides: an area of 800 × 400 for w = 10 and h = 4 allows 80 across
    // and 100 down, so 80 is taken. A wall without width is fitted by height alone.
    const double fit = w > 0 ? std::min(area.width() / w, area.height() / h) : area.height() / h;
    WallPreviewGeometry g;
    g.layout = WallPreviewLayout::plain;
    g.pointsPerPanel = pointsPerPanel(fit, zoomLevel);
    g.gridSize = QSizeF(w * g.pointsPerPanel, h * g.pointsPerPanel);
    // The frame stays at least one point each way even when the grid is empty; gridSize keeps the
    // true size.
    g.frame = QRectF(0, 0, std::max(g.gridSize.width(), 1.0), std::max(g.gridSize.height(), 1.0));
    g.contentSize = g.frame.size();
    g.manualCanvas = manualCanvasRect(wall, g.gridSize);
    return g;
}

WallPreviewGeometry columnSplitGeometry(const ScreenWall &wall, QSizeF area, double zoomLevel)
{
    const int64_t bands = wall.canvasSplitCols;
    const double a = panelAspectRatio(wall);
    const double b = projectorBlendWidthFactor(wall);
    // The tallest band: the last one also holds the rows left over.
    const int64_t rowsPerBand = std::max(columnBandRows(wall), columnBandSpan(wall, bands - 1).count());
    const double across = double(wall.widthPanels) * b;
    // The bands share the width: three bands of 10 unblended columns in 900 points get 30 points
    // per panel. Gaps and margins are not part of the fit; contentSize adds them.
    const double fitAcross = across > 0 ? area.width() / (across * double(bands)) : 20.0;
    const double fitDown = fitOrUnbounded(area.height(), a * double(rowsPerBand));
    WallPreviewGeometry g;
    g.layout = WallPreviewLayout::columnSplit;
    const double p = pointsPerPanel(std::min(fitDown, fitAcross), zoomLevel);
    g.pointsPerPanel = p;
    g.gridSize = QSizeF(across * p, previewEffectiveRows(wall) * p * a);
    // Canvas pixels to preview points: a spacing of 64 pixels with panels 128 pixels wide at 20
    // points per panel makes a gap of 10. The floor of 1 avoids dividing by zero for a panel
    // without pixels.
    const double gap = double(wall.canvasColSpacingX) * p / double(std::max<int64_t>(panelPixelWidth(wall), 1));
    const double windowWidth = std::max(g.gridSize.width(), 1.0);
    double x = kSectionMargin;
    double tallest = 0;
    // Under a manual window each band shows what the window shows of it, as the canvas takes it.
    const bool windowed = wall.manualCanvasWidth || wall.manualCanvasHeight;
    const std::vector<CanvasPart> parts = windowed ? canvasParts(wall) : std::vector<CanvasPart>{};
    // Preview points per canvas pixel, across and down, for the windowed case, where parts are
    // given in pixels instead of whole panels.
    const double sx = p / double(std::max<int64_t>(panelPixelWidth(wall), 1));
    const double sy = p * a / double(std::max<int64_t>(panelPixelHeight(wall), 1));
    for (int64_t i = 0; i < bands; ++i) {
        const PanelSpan span = columnBandSpan(wall, i);
        const int64_t s = span.first;
        const int64_t e = span.end;
        double height = std::max(double(e - s) * p * a, 1.0);
        WallPreviewSection section;
        section.window = QRectF(x, kSectionMargin, windowWidth, height);
        // Moves the whole grid up so that the band's first row meets the window's top. With s = 4,
        // p = 10 and a = 1 the origin lies 40 points above it, and the clip in paintWallPreview
        // hides the other bands.
        section.gridOrigin = QPointF(x, kSectionMargin - double(s) * p * a);
        if (windowed) {
            // Looked up by number, not by position, since a band may have no part. Such a band
            // keeps its column with a window one point high.
            const auto part = std::find_if(parts.begin(), parts.end(), [&](const CanvasPart &c) { return c.number == i; });
            const double width = std::max(double(columnBandWidth(wall)) * sx, 1.0);
            height = part == parts.end() ? 1.0 : std::max(double(part->source.height) * sy, 1.0);
            section.window = QRectF(x, kSectionMargin, width, height);
            section.gridOrigin = part == parts.end() ? QPointF(x, kSectionMargin)
                                                     : QPointF(x - double(part->source.x) * sx,
                                                               kSectionMargin - double(part->source.y) * sy);
        }
        section.title = QStringLiteral("Band %1").arg(i + 1);
        // Bands 1920 pixels wide with a spacing of 64 start at 0, 1984 and 3968.
        section.output = QStringLiteral("out (%1, 0)").arg((columnBandWidth(wall) + wall.canvasColSpacingX) * i);
        g.sections.push_back(section);
        tallest = std::max(tallest, height);
        // The gap goes only between bands, so x ends at the last window's right edge and
        // contentSize needs just the closing margin.
        x += section.window.width() + (i + 1 < bands ? gap : 0);
    }
    g.contentSize = QSizeF(x + kSectionMargin, tallest + 2 * kSectionMargin);
    return g;
}

WallPreviewGeometry rowSplitGeometry(const ScreenWall &wall, QSizeF area, double zoomLevel)
{
    // A section that holds no panel stacks nothing.
    const int64_t groups = std::max<int64_t>(rowSectionsWithPanels(wall), 1);
    const double a = panelAspectRatio(wall);
    const double b = projectorBlendWidthFactor(wall);
    const int64_t columnsPerGroup = rowSectionColumns(wall);
    const double across = double(columnsPerGroup) * b;
    const double fitAcross = across > 0 ? area.width() / across : 20.0;
    const double r = previewEffectiveRows(wall);
    // Each section shows the full height of the wall, so the stack is groups times that height:
    // two sections of 5 rows with a = 1 in 300 points allow 30 points per panel.
    const double fitDown = fitOrUnbounded(area.height(), double(groups) * a * r);
    WallPreviewGeometry g;
    g.layout = WallPreviewLayout::rowSplit;
    const double p = pointsPerPanel(std::min(fitDown, fitAcross), zoomLevel);
    g.pointsPerPanel = p;
    g.gridSize = QSizeF(double(wall.widthPanels) * p * b, a * r * p);
    // A vertical distance, yet divided by the panel's pixel width: p is points per panel width, so
    // p over that width is points per pixel, the scale gridScale gives the grid.
    const double gap = double(wall.canvasRowSpacingY) * p / double(std::max<int64_t>(panelPixelWidth(wall), 1));
    const double windowHeight = std::max(g.gridSize.height(), 1.0);
    double y = kSectionMargin;
    double widest = 0;
    const std::vector<CanvasPart> parts = canvasParts(wall);
    for (int64_t i = 0; i < groups; ++i) {
        const PanelSpan span = rowSectionSpan(wall, i);
        const int64_t s = span.first;
        const int64_t e = span.end;
        const double width = std::max(double(e - s) * p * b, 1.0);
        WallPreviewSection section;
        section.window = QRectF(kSectionMargin, y, width, windowHeight);
        // The counterpart of the shift in columnSplitGeometry, to the left: the section's first
        // column meets the window's left edge.
        section.gridOrigin = QPointF(kSectionMargin - double(s) * p * b, y);
        section.title = QStringLiteral("Row %1").arg(i + 1);
        section.output = QStringLiteral("out (0, %1)").arg((pixelHeight(wall) + wall.canvasRowSpacingY) * i);
        // Under a window over the stack, where the window puts what it shows of the section;
        // nothing for a section it leaves out.
        if (windowOverSectionStack(wall)) {
            const auto part = std::find_if(parts.begin(), parts.end(), [&](const CanvasPart &c) { return c.number == i; });
            section.output = part == parts.end() ? QString()
                                                 : QStringLiteral("out (%1, %2)").arg(part->target.x).arg(part->target.y);
        }
        g.sections.push_back(section);
        widest = std::max(widest, width);
        y += windowHeight + (i + 1 < groups ? gap : 0);
    }
    g.contentSize = QSizeF(widest + 2 * kSectionMargin, y + kSectionMargin);
    return g;
}

// Preview points per grid unit (LED pixel) at p points per panel; 0 without panel pixels.
double gridScale(const ScreenWall &wall, double p)
{
    const double unitsPerPanel = double(gridPanelWidth(wall));
    return unitsPerPanel > 0 ? p / unitsPerPanel : 0;
}

// The grid at the preview's scale with its top-left at the painter's origin. A split preview
// leaves the pill out: cut with the sections it would be split across them.
void paintGrid(QPainter &painter, const ScreenWall &wall, double p, bool split)
{
    // Zero for a wall whose panels have no pixels. Painting stops before the painter is scaled by
    // zero.
    const double scale = gridScale(wall, p);
    if (scale <= 0)
        return;
    painter.save();
    painter.scale(scale, scale);
    GridSpec spec{wall};
    // Must equal the painter's scale set above. The grid divides its view-point sizes by it, so
    // lines and text come out at their intended size after the scaling.
    spec.scale = scale;
    spec.showPill = !split;
    spec.pillResolutionOverride = previewPillResolution(wall);
    spec.showProcessorSplits = !split;
    spec.showPanelLabels = true;
    spec.showLogo = true; // no logo image: nothing drawn
    paintScreenGrid(painter, spec);
    painter.restore();
}

QColor yellowAt(double opacity)
{
    QColor c(Qt::yellow);
    c.setAlphaF(float(opacity));
    return c;
}

// A section's title and, under it, its place in the output canvas: where each is drawn at its
// size, top-left in the window's corner.
struct SectionLabel
{
    // Points into the section the label was made from, so a label must not outlive that section.
    const QString *text;
    QFont font;
    double size = 0;
    QRectF box;
    double opacity = 1;
};
std::array<SectionLabel, 2> sectionLabels(const WallPreviewSection &section, double p)
{
    const QPointF corner = section.window.topLeft() + QPointF(3, 3);
    const double tSize = titleSize(p);
    const QFont titleFont = monospacedFont(QFont::Bold);
    const QFont outputFont = monospacedFont(QFont::Medium);
    QFont title = titleFont;
    // setPixelSize takes whole pixels, so the line height is measured at the size rounded down, 14
    // for 14.3. The label keeps the fractional size and draws with it.
    title.setPixelSize(std::max(1, int(tSize)));
    const double lineHeight = QFontMetricsF(title).height();
    const QPointF below = corner + QPointF(0, lineHeight + 1);
    return {SectionLabel{&section.title, titleFont, tSize,
                         QRectF(corner, anchoredTextSize(section.title, titleFont, tSize, 1.0)), 0.95},
            SectionLabel{&section.output, outputFont, outputSize(p),
                         QRectF(below, anchoredTextSize(section.output, outputFont, outputSize(p), 1.0)), 0.75}};
}

// Called after the section's clip is lifted, so a title wider than its window is not cut off by
// it.
void paintSectionLabels(QPainter &painter, const WallPreviewSection &section, double p)
{
    for (const SectionLabel &label : sectionLabels(section, p)) {
        painter.setPen(yellowAt(label.opacity));
        drawAnchoredText(painter, *label.text, label.font, label.size, 1.0, label.box.topLeft(), TextAnchor::topLeading);
    }
    painter.setPen(QPen(yellowAt(0.45), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Moved in by half the line width, so the one-point outline lies wholly inside the window and
    // does not touch a neighbour.
    painter.drawRect(section.window.adjusted(0.5, 0.5, -0.5, -0.5));
}

// Darkens what the manual canvas leaves out with four strips that do not overlap, since
// overlapping shade would turn the corners darker. Top and bottom run the full width, left and
// right only the canvas's height. In a frame of 100 × 50, a canvas of 60 × 30 at (20, 10) leaves
// 10 above and below and 20 at each side.
void paintManualCanvas(QPainter &painter, const QRectF &frame, const QRectF &canvas)
{
    const double F = frame.width();
    const double G = frame.height();
    const double x = canvas.x(), y = canvas.y(), width = canvas.width(), height = canvas.height();
    QColor shade(Qt::black);
    shade.setAlphaF(0.65f);
    if (y > 0)
        painter.fillRect(QRectF(0, 0, F, y), shade);
    if (G > y + height)
        painter.fillRect(QRectF(0, y + height, F, G - y - height), shade);
    if (x > 0)
        painter.fillRect(QRectF(0, y, x, height), shade);
    if (F > x + width)
        painter.fillRect(QRectF(x + width, y, F - x - width, height), shade);
    QColor outline(Qt::white);
    outline.setAlphaF(0.55f);
    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(canvas);
}

} // namespace

double previewEffectiveRows(const ScreenWall &wall)
{
    // Tested before the halves are taken off, so a wall without rows cannot come out negative.
    // Five rows with a half first and a half last row count as 4.
    if (wall.heightRows < 1)
        return 0;
    return double(wall.heightRows) - (wall.firstRowHalf ? 0.5 : 0) - (wall.lastRowHalf ? 0.5 : 0);
}

WallPreviewGeometry wallPreviewGeometry(const ScreenWall &wall, QSizeF area, double zoomLevel)
{
    // An area not laid out yet may be empty; one point keeps the fits above zero.
    area = QSizeF(std::max(area.width(), 1.0), std::max(area.height(), 1.0));
    // Tested first, so a wall with both splits set is previewed in column bands.
    if (wall.canvasSplitCols > 1)
        return columnSplitGeometry(wall, area, zoomLevel);
    if (wall.canvasSplitRows > 1)
        return rowSplitGeometry(wall, area, zoomLevel);
    return plainGeometry(wall, area, zoomLevel);
}

std::optional<QRectF> manualCanvasRect(const ScreenWall &wall, QSizeF gridSize)
{
    const int64_t pw = pixelWidth(wall);
    const int64_t ph = pixelHeight(wall);
    // One manual dimension is enough to have a window. The pixel sizes are tested because both
    // scales divide by them.
    if ((!wall.manualCanvasWidth && !wall.manualCanvasHeight) || pw <= 0 || ph <= 0)
        return std::nullopt;
    const double sx = gridSize.width() / double(pw);
    const double sy = gridSize.height() / double(ph);
    // In wall pixels, scaled by the grid's points per pixel: a wall 1000 pixels wide shown 200
    // points wide puts a window at x = 100 with width 500 at 20 with width 100.
    const PixelRect window = canvasWindowRect(wall);
    return QRectF(double(window.x) * sx, double(window.y) * sy, double(window.width) * sx, double(window.height) * sy);
}

std::optional<QString> previewPillResolution(const ScreenWall &wall)
{
    // With no override the pill falls back to the screen's own resolution in gridPillResolution.
    if (!wall.manualCanvasWidth && !wall.manualCanvasHeight)
        return std::nullopt;
    return pixelSizeText(canvasWidth(wall), canvasHeight(wall));
}

QRectF WallPreviewPill::rect() const
{
    // The pill's distance from its section's corner is in canvas units: 300 units at a scale of
    // 0.1 lie 30 points from the window's corner. paintWallPreview applies the same mapping
    // through the painter, so the two must change together.
    const QPointF topLeft = window.topLeft() + (pill.rect.topLeft() - pill.section.target.topLeft()) * scale;
    return QRectF(topLeft, pill.rect.size() * scale);
}

std::optional<WallPreviewPill> wallPreviewPill(const ScreenWall &wall, const WallPreviewGeometry &geometry)
{
    const double scale = gridScale(wall, geometry.pointsPerPanel);
    // The plain form already has its pill from paintGrid; a second one here would be drawn over
    // it.
    if (geometry.layout == WallPreviewLayout::plain || scale <= 0)
        return std::nullopt;
    const CompositeOptions options = canvasRemapOptions(wall, nullptr);
    std::optional<RemapPill> pill = canvasRemapPill(wall, options, scale);
    // The section number is used as an index below, so it is held against the geometry's own
    // sections.
    if (!pill || pill->sectionNumber < 0 || pill->sectionNumber >= int64_t(geometry.sections.size()))
        return std::nullopt;
    // The file's pill, also kept off the section's title and place, which the preview names
    // in its corner: in the canvas's units, where the section's window puts them.
    const WallPreviewSection &section = geometry.sections[size_t(pill->sectionNumber)];
    std::vector<QRectF> named;
    for (const SectionLabel &label : sectionLabels(section, geometry.pointsPerPanel))
        named.emplace_back(pill->section.target.topLeft() + (label.box.topLeft() - section.window.topLeft()) / scale,
                           label.box.size() / scale);
    // The first pass only told which section holds the pill, and so which labels to avoid. The
    // answer of this second pass is checked again before its section number is used as an index.
    pill = canvasRemapPill(wall, options, scale, named);
    if (!pill || pill->sectionNumber < 0 || pill->sectionNumber >= int64_t(geometry.sections.size()))
        return std::nullopt;
    return WallPreviewPill{std::move(*pill), scale, geometry.sections[size_t(pill->sectionNumber)].window};
}

void paintWallPreview(QPainter &painter, const ScreenWall &wall, const WallPreviewGeometry &geometry)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (geometry.layout == WallPreviewLayout::plain) {
        // Differs from zero only where the grid is smaller than the frame's minimum of one point.
        const QPointF centred((geometry.frame.width() - geometry.gridSize.width()) / 2,
                              (geometry.frame.height() - geometry.gridSize.height()) / 2);
        paintInFrame(painter, geometry.frame, false, [&] {
            painter.translate(centred);
            paintGrid(painter, wall, geometry.pointsPerPanel, false);
        });
        // After the grid, because the shade has to lie over the panels it darkens.
        if (geometry.manualCanvas)
            paintInFrame(painter, geometry.frame, false,
                         [&] { paintManualCanvas(painter, geometry.frame, *geometry.manualCanvas); });
    } else {
        for (const WallPreviewSection &section : geometry.sections) {
            // Saved per section, so that one section's clip and shift do not carry into the next.
            // The clip intersects, which keeps to a clip the caller has set.
            painter.save();
            painter.setClipRect(section.window, Qt::IntersectClip);
            painter.translate(section.gridOrigin);
            paintGrid(painter, wall, geometry.pointsPerPanel, true);
            painter.restore();
            paintSectionLabels(painter, section, geometry.pointsPerPanel);
        }
        // After the loop, so that no later section paints over the pill.
        if (const std::optional<WallPreviewPill> pill = wallPreviewPill(wall, geometry)) {
            painter.save();
            // Read from the last call to the first: the section's corner in the canvas goes to the
            // origin, canvas units become points, and the result moves to the window's corner.
            // Another order would scale the window's place as well.
            painter.translate(pill->window.topLeft());
            painter.scale(pill->scale, pill->scale);
            painter.translate(-pill->pill.section.target.topLeft());
            paintRemapPill(painter, pill->pill, pill->scale);
            painter.restore();
        }
    }
    painter.restore();
}

} // namespace vm
