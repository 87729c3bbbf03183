#include "model/CanvasSplit.h"

#include "model/CanvasLayout.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorType.h"

#include <algorithm>
#include <optional>

namespace vm {
namespace {

SectionRange rangeOf(const std::vector<int64_t> &valid, int64_t panels, int64_t current)
{
    if (valid.empty())
        return {2, std::max<int64_t>(2, panels), false};
    return {valid.front(), valid.back(), std::find(valid.begin(), valid.end(), current) != valid.end()};
}

// Panels per section, rounded down, at least 1 (a stored count above the panels stays readable).
int64_t panelsPerSection(int64_t panels, int64_t count)
{
    return std::max<int64_t>(1, panels / std::max<int64_t>(1, count));
}

} // namespace

std::vector<int64_t> validRowSectionCounts(const ScreenWall &wall)
{
    const int64_t panelWidth = panelPixelWidth(wall);
    if (panelWidth <= 0 || wall.widthPanels < 2)
        return {};
    const int64_t maxWidth = maxCanvasWidth(wall.processorType);
    if (pixelWidth(wall) <= maxWidth)
        return {};
    const int64_t maxHeight = maxCanvasHeight(wall.processorType);
    const int64_t height = pixelHeight(wall);
    std::vector<int64_t> counts;
    for (int64_t i = 2; i <= wall.widthPanels; ++i) {
        if (wall.widthPanels % i == 0 && (wall.widthPanels / i) * panelWidth <= maxWidth
            && i * height + (i - 1) * wall.canvasRowSpacingY <= maxHeight)
            counts.push_back(i);
    }
    return counts;
}

std::vector<int64_t> validColumnSectionCounts(const ScreenWall &wall)
{
    const int64_t panelHeight = panelPixelHeight(wall);
    if (panelHeight <= 0 || wall.heightRows < 2)
        return {};
    const int64_t maxHeight = maxCanvasHeight(wall.processorType);
    if (pixelHeight(wall) <= maxHeight)
        return {};
    const int64_t maxWidth = maxCanvasWidth(wall.processorType);
    const int64_t width = pixelWidth(wall);
    std::vector<int64_t> counts;
    for (int64_t i = 2; i <= wall.heightRows; ++i) {
        if (wall.heightRows % i == 0 && i * width + (i - 1) * wall.canvasColSpacingX <= maxWidth
            && (wall.heightRows / i) * panelHeight <= maxHeight)
            counts.push_back(i);
    }
    return counts;
}

bool hasValidSectionCounts(const ScreenWall &wall)
{
    return !validRowSectionCounts(wall).empty() || !validColumnSectionCounts(wall).empty();
}

bool showsCanvasSplitBlock(const ScreenWall &wall)
{
    return wall.canvasSplitRows >= 2 || wall.canvasSplitCols >= 2 || hasValidSectionCounts(wall);
}

SectionRange rowSectionRange(const ScreenWall &wall)
{
    return rangeOf(validRowSectionCounts(wall), wall.widthPanels, wall.canvasSplitRows);
}

SectionRange columnSectionRange(const ScreenWall &wall)
{
    return rangeOf(validColumnSectionCounts(wall), wall.heightRows, wall.canvasSplitCols);
}

int64_t clampedSectionCount(int64_t count, const SectionRange &range)
{
    return std::clamp(count, range.lowest, std::max(range.lowest, range.highest));
}

int64_t columnBandRows(const ScreenWall &wall)
{
    return panelsPerSection(wall.heightRows, wall.canvasSplitCols);
}

int64_t rowSectionColumns(const ScreenWall &wall)
{
    return std::max<int64_t>(1, ceilDivide(wall.widthPanels, std::max<int64_t>(1, wall.canvasSplitRows)));
}

int64_t rowSectionsWithPanels(const ScreenWall &wall)
{
    if (wall.widthPanels <= 0)
        return 0;
    return std::min<int64_t>(std::max<int64_t>(wall.canvasSplitRows, 1), ceilDivide(wall.widthPanels, rowSectionColumns(wall)));
}

PanelSpan columnBandSpan(const ScreenWall &wall, int64_t band)
{
    const int64_t rows = columnBandRows(wall);
    const int64_t first = std::min(wall.heightRows, multiplySaturating(band, rows));
    // The rows the bands leave over stand in the last band: the units drive them there.
    const int64_t end = band + 1 >= wall.canvasSplitCols ? wall.heightRows : std::min(wall.heightRows, first + rows);
    return {first, std::max(first, end)};
}

PanelSpan rowSectionSpan(const ScreenWall &wall, int64_t section)
{
    const int64_t columns = rowSectionColumns(wall);
    const int64_t first = std::min(wall.widthPanels, multiplySaturating(section, columns));
    return {first, std::min(wall.widthPanels, addSaturating(first, columns))};
}

QStringList rowSectionLines(const ScreenWall &wall)
{
    const int64_t height = pixelHeight(wall);
    QStringList lines;
    for (int64_t i = 0; i < wall.canvasSplitRows; ++i) {
        const PanelSpan span = rowSectionSpan(wall, i);
        lines << QStringLiteral("Row %1: cols %2–%3 · %4×%5px · out (0, %6)")
                     .arg(i + 1)
                     .arg(span.first + 1)
                     .arg(span.end)
                     .arg(span.count() * panelPixelWidth(wall))
                     .arg(height)
                     .arg((height + wall.canvasRowSpacingY) * i);
    }
    return lines;
}

QStringList columnBandLines(const ScreenWall &wall)
{
    // Each band is what a manual window shows of it, where the canvas takes it, a half row at
    // its own height.
    const int64_t width = columnBandWidth(wall);
    const std::vector<int64_t> heights = columnBandShownHeights(wall);
    QStringList lines;
    for (int64_t i = 0; i < wall.canvasSplitCols; ++i) {
        const PanelSpan span = columnBandSpan(wall, i);
        lines << QStringLiteral("Band %1: rows %2–%3 · %4×%5px · out (%6, 0)")
                     .arg(i + 1)
                     .arg(span.first + 1)
                     .arg(span.end)
                     .arg(width)
                     .arg(i < int64_t(heights.size()) ? heights[size_t(i)] : 0)
                     .arg((width + wall.canvasColSpacingX) * i);
    }
    return lines;
}

CanvasOutput rowSplitCanvasOutput(const ScreenWall &wall)
{
    // Only the sections that hold panels stack down the canvas (all of them on a screen of none).
    const int64_t count = wall.widthPanels > 0 ? rowSectionsWithPanels(wall) : wall.canvasSplitRows;
    return {rowSectionColumns(wall) * panelPixelWidth(wall),
            count * pixelHeight(wall) + (count - 1) * wall.canvasRowSpacingY};
}

CanvasOutput columnSplitCanvasOutput(const ScreenWall &wall)
{
    // As tall as the tallest band (the last one holds the rows left over), in its pixels: a half
    // row is half as tall. Under a manual window, the tallest band it shows.
    const std::vector<int64_t> heights = columnBandShownHeights(wall);
    const int64_t height = heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
    // A window that shows none of the panels leaves no band to lay out (nor gaps between them):
    // the processor receives the window, as it does a screen without bands.
    if (height <= 0 || columnBandWidth(wall) <= 0) {
        const PixelRect window = canvasWindowRect(wall);
        return {window.width, window.height};
    }
    const int64_t count = wall.canvasSplitCols;
    return {count * columnBandWidth(wall) + (count - 1) * wall.canvasColSpacingX, height};
}

QString canvasOutputText(const CanvasOutput &output)
{
    return QStringLiteral("Canvas output: %1×%2px").arg(output.width).arg(output.height);
}

QString rowSectionsWarning(const SectionRange &range)
{
    return QStringLiteral("Exceeds limit. Valid: %1–%2 row sections.").arg(range.lowest).arg(range.highest);
}

QString columnSectionsWarning(const SectionRange &range)
{
    return QStringLiteral("Exceeds limit. Valid: %1–%2 column sections.").arg(range.lowest).arg(range.highest);
}

QString sectionRangeText(ProcessorType processor, const SectionRange &range)
{
    return QStringLiteral("Valid for %1: %2–%3 sections").arg(shortName(processor)).arg(range.lowest).arg(range.highest);
}

namespace {

// The fewest parts, 2 or more, that cut `panels` panels of `panelPixels` each into parts of at
// most `limit` pixels, evenly or not; none when one panel is past the limit.
std::optional<int64_t> fewestPartsWithin(int64_t panels, int64_t panelPixels, int64_t limit)
{
    const int64_t perPart = panelPixels > 0 ? limit / panelPixels : 0;
    if (perPart < 1)
        return std::nullopt;
    return std::max<int64_t>(2, ceilDivide(panels, perPart));
}

// Why no count of a split fits the canvas, when it is not that the screen needs none: one
// panel past the canvas across the cut; the fewest parts that fit that way laid out past the
// canvas the other way; or, where some counts fit both ways, that none of them divides the
// panels evenly. `cut` is the axis the parts cut (panels, their pixels, the canvas's limit);
// `laid` the axis they are laid along (the screen's pixels, the gap, the canvas's limit).
struct SplitAxes
{
    const char *part;      // "band", "row section"
    const char *parts;     // "bands", "row sections"
    const char *laidOut;   // "side by side", "stacked"
    const char *laidSize;  // "wide", "tall"
    const char *cutSize;   // "taller", "wider"
    const char *panelLine; // "row of panels", "column of panels"
    const char *panelSize; // "tall", "wide"
    const char *panelsName; // "rows", "columns"
    int64_t panels = 0;
    int64_t panelPixels = 0;
    int64_t cutLimit = 0;
    int64_t screenPixels = 0;
    int64_t gap = 0;
    int64_t laidLimit = 0;
};

QString noCountFitsText(const SplitAxes &a, const QString &processor)
{
    const QString lead = QStringLiteral("No %1 count fits the %2 canvas: ").arg(QLatin1String(a.part), processor);
    const std::optional<int64_t> fewest = fewestPartsWithin(a.panels, a.panelPixels, a.cutLimit);
    if (!fewest) {
        return lead + QStringLiteral("one %1 is %2px %3, past its %4px.")
                          .arg(QLatin1String(a.panelLine))
                          .arg(a.panelPixels)
                          .arg(QLatin1String(a.panelSize))
                          .arg(a.cutLimit);
    }
    const int64_t laid = addSaturating(multiplySaturating(*fewest, a.screenPixels), multiplySaturating(*fewest - 1, a.gap));
    if (laid > a.laidLimit) {
        QString text = lead + QStringLiteral("%1 %2 %3%4 are %5px %6, past its %7px.")
                                  .arg(*fewest)
                                  .arg(QLatin1String(a.parts))
                                  .arg(QLatin1String(a.laidOut))
                                  .arg(a.gap > 0 ? QStringLiteral(" with their gaps") : QString())
                                  .arg(laid)
                                  .arg(QLatin1String(a.laidSize))
                                  .arg(a.laidLimit);
        if (*fewest > 2)
            text += QStringLiteral(" Fewer %1 are %2 than its %3px.")
                        .arg(QLatin1String(a.parts), QLatin1String(a.cutSize))
                        .arg(a.cutLimit);
        return text;
    }
    return QStringLiteral("No %1 count divides %2 %3 evenly within the %4 canvas.")
        .arg(QLatin1String(a.part))
        .arg(a.panels)
        .arg(QLatin1String(a.panelsName), processor);
}

} // namespace

QString rowSplitWithoutValidCountText(const ScreenWall &wall)
{
    const QString kept = QStringLiteral(" The %1 sections stay as listed; Reset removes them.").arg(wall.canvasSplitRows);
    if (pixelWidth(wall) <= maxCanvasWidth(wall.processorType))
        return QStringLiteral("The screen fits the %1 canvas without sections.").arg(shortName(wall.processorType)) + kept;
    const SplitAxes axes{"row section",      "sections",         "stacked",          "tall",
                         "wider",            "column of panels", "wide",             "columns",
                         wall.widthPanels,   panelPixelWidth(wall), maxCanvasWidth(wall.processorType),
                         pixelHeight(wall),  wall.canvasRowSpacingY, maxCanvasHeight(wall.processorType)};
    return noCountFitsText(axes, shortName(wall.processorType)) + kept;
}

QString columnSplitWithoutValidCountText(const ScreenWall &wall)
{
    const QString kept = QStringLiteral(" The %1 bands stay as listed; Reset removes them.").arg(wall.canvasSplitCols);
    if (pixelHeight(wall) <= maxCanvasHeight(wall.processorType))
        return QStringLiteral("The screen fits the %1 canvas without bands.").arg(shortName(wall.processorType)) + kept;
    const SplitAxes axes{"band",            "bands",           "side by side",    "wide",
                         "taller",          "row of panels",   "tall",            "rows",
                         wall.heightRows,   panelPixelHeight(wall), maxCanvasHeight(wall.processorType),
                         pixelWidth(wall),  wall.canvasColSpacingX, maxCanvasWidth(wall.processorType)};
    return noCountFitsText(axes, shortName(wall.processorType)) + kept;
}

std::vector<WallEdit> rowSplitToggleEdits(const ScreenWall &wall, bool on)
{
    if (!on)
        return {[](ScreenWall &w) { w.canvasSplitRows = 1; }, [](ScreenWall &w) { w.canvasRowSpacingY = 0; }};
    const std::vector<int64_t> valid = validRowSectionCounts(wall);
    const int64_t count = valid.empty() ? 2 : valid.front();
    return {[count](ScreenWall &w) { w.canvasSplitRows = count; }, [](ScreenWall &w) { w.canvasRowSpacingY = 0; },
            [](ScreenWall &w) { w.canvasSplitCols = 1; }, [](ScreenWall &w) { w.canvasColSpacingX = 0; }};
}

std::vector<WallEdit> columnSplitToggleEdits(const ScreenWall &wall, bool on)
{
    if (!on)
        return {[](ScreenWall &w) { w.canvasSplitCols = 1; }, [](ScreenWall &w) { w.canvasColSpacingX = 0; }};
    const std::vector<int64_t> valid = validColumnSectionCounts(wall);
    const int64_t count = valid.empty() ? 2 : valid.front();
    return {[count](ScreenWall &w) { w.canvasSplitCols = count; }, [](ScreenWall &w) { w.canvasColSpacingX = 0; },
            [](ScreenWall &w) { w.canvasSplitRows = 1; }, [](ScreenWall &w) { w.canvasRowSpacingY = 0; }};
}

std::vector<WallEdit> canvasSplitResetEdits()
{
    return {[](ScreenWall &w) { w.canvasSplitRows = 1; },        [](ScreenWall &w) { w.canvasRowSpacingY = 0; },
            [](ScreenWall &w) { w.canvasSplitCols = 1; },        [](ScreenWall &w) { w.canvasColSpacingX = 0; },
            [](ScreenWall &w) { w.canvasSplitCol.reset(); },     [](ScreenWall &w) { w.canvasSplitOffsetX = 0; },
            [](ScreenWall &w) { w.canvasSplitOffsetY = 0; }};
}

} // namespace vm
