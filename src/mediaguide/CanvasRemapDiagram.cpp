/*
 * Builds and draws the content guide box for a unit whose canvas is remapped.
 * drawCanvasRemapDiagram first turns the unit into table rows with remapSegments, because the row
 * count fixes the box height through remapGuideHeight, and only then decides on a page break and
 * paints. The box goes down before the text so that the text lies on top of it. The content mode
 * picks the workflow lines, the header height and the notes column, and these three have to agree.
 */
#include "mediaguide/CanvasRemapDiagram.h"

#include "grid/RenderColors.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "model/PanelSpecs.h"

#include <QHash>

namespace vm {

namespace {

constexpr QColor kGuidePurple = detail::srgbColor(0.42, 0.129, 0.659);
constexpr QColor kLabelPurple = detail::srgbColor(0.35, 0.2, 0.55);
constexpr QColor kBoxTint = detail::srgbColor(0.24, 0.13, 0.4, 0.08);
constexpr QColor kBoxOutline = detail::srgbColor(0.42, 0.129, 0.659, 0.4);
constexpr QColor kHeaderBand = detail::srgbColor(0.42, 0.129, 0.659, 0.15);

constexpr double kRowHeight = 14;
constexpr double kTextX = 50;

const PDFFont kLineFont{8};
const PDFFont kLineMonoFont{8, QFont::Normal, true};
const PDFFont kCellFont{6.5};
const PDFFont kCellMonoFont{6.5, QFont::Normal, true};

QString times(int64_t width, int64_t height)
{
    return QString::number(width) + QStringLiteral(u" × ") + QString::number(height);
}

QString position(int64_t x, int64_t y)
{
    return QString::number(x) + QStringLiteral(", ") + QString::number(y);
}

// One workflow line; mono chooses the fixed-width font, which the canvas size lines need for their
// padded labels to line up.
struct GuideLine
{
    QString text;
    bool mono;
};

// Answers four lines for the remapped canvas and five for the physical layout. The count is tied
// to remapGuideHeight: lines stand 11 points apart, and its two header heights, 82 and 93, differ
// by just that one line. Adding or dropping a line here means changing the height there too.
std::vector<GuideLine> workflowLines(PixelExtent physical, PixelExtent processor, CanvasRemapContentMode mode)
{
    // The canvas labels are 18 characters each so the sizes after them line up.
    const QString processorSize = times(processor.width, processor.height);
    if (mode == CanvasRemapContentMode::remappedCanvas) {
        return {
            {QStringLiteral("Workflow: Design content directly to the remapped canvas output. Layout matches "
                            "processor mapping exactly."),
             false},
            {QStringLiteral("Design canvas:    ") + processorSize
                 + QStringLiteral(u" px  (remapped processor output — design to this size)"),
             true},
            {QStringLiteral("No media server remap layer needed. Set output to ") + processorSize
                 + QStringLiteral(" px and assign to LED processor."),
             false},
            {QStringLiteral("Split segments appear inline in this canvas. Treat them as a continuous "
                            "horizontal/vertical region."),
             false},
        };
    }
    return {
        {QStringLiteral("Workflow: Design content to the physical layout canvas. Your media server remaps at "
                        "playback."),
         false},
        {QStringLiteral("Design canvas:    ") + times(physical.width, physical.height)
             + QStringLiteral(" px  (physical arrangement of all screens)"),
         true},
        {QStringLiteral("Processor canvas: ") + processorSize
             + QStringLiteral(u" px  (LED processor output — media server maps to this)"),
         true},
        {QStringLiteral("In your media server, configure a canvas remap from the physical layout to the processor "
                        "canvas dimensions above."),
         false},
        {QStringLiteral("Content spanning a split screen should be designed as one continuous image at the "
                        "physical canvas size."),
         false},
    };
}

} // namespace

std::vector<SegInfo> remapSegments(std::span<const ScreenWall> unit)
{
    std::vector<SegInfo> segments;
    const std::optional<std::vector<MGRemapTile>> tiles = remapTiles(unit);
    // Without tiles the list stays empty, and the diagram then shows its table heading with no
    // rows under it.
    if (!tiles)
        return segments;
    // Only a lone wall is labelled by band or section. When it is split both ways, bands is tested
    // first below and wins.
    const bool bands = unit.size() == 1 && unit.front().canvasSplitCols >= 2;
    const bool sections = unit.size() == 1 && unit.front().canvasSplitRows >= 2;
    // A wall without a name goes by its product label, so two unnamed walls with the same label
    // count as namesakes as well.
    const auto baseOf = [](const MGRemapTile &tile) {
        return tile.wall.name.isEmpty() ? productShortLabel(tile.wall) : tile.wall.name;
    };
    // The totals have to be complete before the first label is made, since the first of two
    // namesakes already needs its number. Tiles named Main, Side, Main come out as Main Part 1,
    // Side, Main Part 2.
    QHash<QString, int64_t> namesakes;
    for (const MGRemapTile &tile : *tiles)
        ++namesakes[baseOf(tile)];
    QHash<QString, int64_t> seen;
    for (const MGRemapTile &tile : *tiles) {
        const QString base = baseOf(tile);
        const int64_t ordinal = ++seen[base];
        QString label = base;
        if (bands)
            label += QStringLiteral(" Band ") + QString::number(tile.number + 1);
        else if (sections)
            label += QStringLiteral(" Section ") + QString::number(tile.number + 1);
        else if (namesakes.value(base) >= 2)
            label += QStringLiteral(" Part ") + QString::number(ordinal);
        segments.push_back({label, tile.width, tile.height, tile.canvasX, tile.canvasY});
    }
    return segments;
}

double remapGuideHeight(size_t rows, CanvasRemapContentMode mode)
{
    // In the physical layout, 24 points lead from the top of the box to the first workflow line,
    // four steps of 11 to the fifth and 15 more to the heading band at 83. Band and rows then end
    // at 97 + 14 a row, against a box height of 115 + 14 a row, which leaves 18 points free at the
    // bottom. The remapped canvas keeps the same 18.
    const double header = mode == CanvasRemapContentMode::physicalLayout ? 93 : 82;
    return double(rows) * kRowHeight + header + 14 + 8;
}

void drawCanvasRemapDiagram(PDFCanvas &canvas, std::span<const ScreenWall> unit, const QString &name,
                            PixelExtent physical, PixelExtent processor, CanvasRemapContentMode mode)
{
    const std::vector<SegInfo> segments = remapSegments(unit);
    const double height = remapGuideHeight(segments.size(), mode);
    // Three rows in the physical layout make a box of 157 points, so a new page begins when fewer
    // than 211 are left above the margin. The top is read from the pen only after this, as a new
    // page moves it.
    if (4 + height + 50 > canvas.pageH - kPDFMargin - canvas.pen)
        canvas.newPage(kPortraitPage.width(), kPortraitPage.height());

    const double top = canvas.pen + 4;
    canvas.pen = top;
    const double width = canvas.pageW - 2 * kPDFMargin;
    const QRectF box(kPDFMargin, top, width, height);
    fillRect(canvas.ctx, box, kBoxTint);
    strokeRect(canvas.ctx, box, kBoxOutline, 0.5);

    double lineTop = top + 8;
    canvas.pointText(QStringLiteral(u"CANVAS REMAP — CONTENT GUIDE: ") + name.toUpper(), {7, QFont::DemiBold},
                     kGuidePurple, kTextX, lineTop);
    lineTop += 16;
    const std::vector<GuideLine> lines = workflowLines(physical, processor, mode);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            lineTop += 11;
        canvas.pointText(lines[i].text, lines[i].mono ? kLineMonoFont : kLineFont, pdfDarkGray(), kTextX, lineTop);
    }

    const double headerTop = lineTop + 15;
    fillRect(canvas.ctx, QRectF(kPDFMargin, headerTop, width, kRowHeight), kHeaderBand);
    const PDFFont headerFont{6.5, QFont::DemiBold};
    // The four column positions are repeated in the row loop below and have to change together
    // with it.
    canvas.pointText(QStringLiteral("SEGMENT"), headerFont, kGuidePurple, 50, headerTop + 2);
    canvas.pointText(QStringLiteral("DIMENSIONS"), headerFont, kGuidePurple, 190, headerTop + 2);
    canvas.pointText(QStringLiteral("CANVAS TOP-LEFT (X, Y)"), headerFont, kGuidePurple, 290, headerTop + 2);
    canvas.pointText(QStringLiteral("NOTES"), headerFont, kGuidePurple, 390, headerTop + 2);

    for (size_t i = 0; i < segments.size(); ++i) {
        const SegInfo &segment = segments[i];
        const double rowTop = headerTop + kRowHeight * double(i + 1);
        const double level = i % 2 == 0 ? 0.97 : 0.94;
        fillRect(canvas.ctx, QRectF(kPDFMargin, rowTop, width, kRowHeight), detail::srgbColor(level, level, level));
        canvas.pointText(segment.label, kCellFont, kLabelPurple, 50, rowTop + 2);
        canvas.pointText(times(segment.pxW, segment.pxH) + QStringLiteral(" px"), kCellMonoFont, pdfDarkGray(), 190,
                         rowTop + 2);
        canvas.pointText(QStringLiteral("(") + position(segment.canvasX, segment.canvasY) + QStringLiteral(")"),
                         kCellMonoFont, pdfDarkGray(), 290, rowTop + 2);
        const QString note = mode == CanvasRemapContentMode::remappedCanvas
                                 ? QStringLiteral("out (") + position(segment.canvasX, segment.canvasY)
                                       + QStringLiteral(u") — canvas origin for media server")
                                 : QStringLiteral(u"Physical pos — media server maps this");
        canvas.pointText(note, {6}, pdfGray(), 390, rowTop + 2);
    }
    canvas.pen = top + height + 6;
}

} // namespace vm
