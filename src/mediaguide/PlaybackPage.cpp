/*
 * Lays out the playback section from top to bottom: codecs, numbered setup steps, tips and a table
 * of the project's canvases. All but the table is fixed text held in the arrays below; the table
 * rows are first computed from the screens and then drawn. Everything shares the canvas's pen, so
 * the order of calls is the order on the page. Room is tested between blocks with fixed estimates,
 * which have to be kept in step with the texts and heights they stand for.
 */
#include "mediaguide/PlaybackPage.h"

#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "model/PanelSpecs.h"

#include <QPainter>
#include <QSet>

#include <algorithm>
#include <array>

namespace vm {

namespace {

// Passed unchanged to drawSettingsBox, so each entry adds 18 points to the box; the five make it
// 104 tall.
const std::array<SettingsRow, 5> kCodecs{{
    {QStringLiteral("ProRes 422 HQ"), QStringLiteral(u"Standard — motion graphics, video, gradients (no alpha)")},
    {QStringLiteral("ProRes 4444"), QStringLiteral("Only when content requires alpha/transparency channel")},
    {QStringLiteral("HAP Q"), QStringLiteral("GPU-accelerated playback for multi-layer complex scenes")},
    {QStringLiteral("TIFF (uncompressed)"), QStringLiteral(u"Still images — maximum quality, no alpha needed")},
    {QStringLiteral("PNG"), QStringLiteral("Still images with transparency")},
}};

struct SetupStep
{
    QString title;
    QString body;
    double roomAfter; // what must still fit below the step, or the next one goes to a new page
};

// The steps are numbered by their position here, so reordering them renumbers the page. File
// Naming is not in the list because it has an extra monospaced line; it is drawn after the loop
// with the next number.
const std::array<SetupStep, 5> kSetupSteps{{
    {QStringLiteral("Composition Resolution"),
     QStringLiteral("Set the Millumin composition size to match your LED canvas resolution. For combined screen "
                    "groups, use the canvas resolution from the Screen Layout table in this guide."),
     94},
    {QStringLiteral("10-bit Output"),
     QStringLiteral(u"In Millumin: Preferences  ›  Display  ›  Enable \"10-bit output\" for connected LED processors. "
                    u"Essential for gradient-heavy content to avoid color banding on high-end LED panels."),
     90},
    {QStringLiteral("Layer Organization"),
     QStringLiteral("Name layers to match screen names from your Velmarind project file. Use Dashboard layers for "
                    "screen-specific media assignments."),
     90},
    {QStringLiteral("Frame Rate"),
     QStringLiteral("Match the Millumin composition frame rate to your screen's refresh rate (Hz). Create "
                    "compositions at 60 fps for 60 Hz screens."),
     90},
    {QStringLiteral("Color Management"),
     QStringLiteral("Millumin outputs sRGB by default. Match the color profile of all exported assets to sRGB "
                    "IEC61966-2.1 to ensure accurate color reproduction from source to LED processor."),
     90},
}};

const std::array<QString, 5> kTips{
    QStringLiteral("Store media on internal SSD or fast external NVMe drive for best real-time playback performance."),
    QStringLiteral(u"Use HAP Q codec for scenes with 4 or more simultaneous video layers — GPU-decoded, CPU-light."),
    QStringLiteral("ProRes 4444 plays back in real-time on Apple Silicon Macs without needing hardware acceleration."),
    QStringLiteral("Pre-render complex After Effects compositions before importing into Millumin."),
    QStringLiteral(u"Keep individual comp resolutions as small as possible — use each screen's native resolution only."),
};

// Holds 8 points of padding, five tips of 16 and 8 more: 8 + 80 + 8 = 96. Adding or removing a tip
// means changing this as well, since the box is drawn before the tips are.
constexpr double kTipsBoxHeight = 96;
constexpr double kRowHeight = 18;

// A wrapped block whose height never drops below size + 2, then a gap below it.
void paragraph(PDFCanvas &canvas, const QString &text, double size, QFont::Weight weight, const QColor &color,
               double x, double gap, bool mono = false)
{
    // The width runs from x to the right margin, so an indented block wraps earlier instead of
    // crossing the margin.
    canvas.text(text, size, weight, color, x, canvas.pageW - kPDFMargin - x, mono);
    canvas.pen += gap;
}

void heading(PDFCanvas &canvas, const QString &text, const MediaGuideTheme &theme, double gap)
{
    paragraph(canvas, text, 8, QFont::DemiBold, theme.accent, kPDFMargin, gap);
}

void stepBody(PDFCanvas &canvas, const QString &text, double gap)
{
    paragraph(canvas, text, 10, QFont::Normal, pdfDarkGray(), 68, gap);
}

// Tips are single lines: a long one runs past the box rather than growing it.
void drawTipsBox(PDFCanvas &canvas)
{
    drawPanel(canvas, QRectF(kPDFMargin, canvas.pen, canvas.pageW - 2 * kPDFMargin, kTipsBoxHeight));
    canvas.pen += 8;
    for (const QString &tip : kTips) {
        canvas.pointText(QStringLiteral(u"•  ") + tip, {9}, pdfDarkGray(), 52, canvas.pen);
        canvas.pen += 16;
    }
    // The 8 closes the box and the 16 is the gap under it, so the pen moves 8 + 80 + 24 = 112
    // points in all.
    canvas.pen += 8 + 16;
}

void drawCanvasRow(PDFCanvas &canvas, const PlaybackCanvasRow &row, int64_t index)
{
    // Asks for more than the row's 18 points, so at least 50 stay free above the bottom margin
    // after the row is drawn.
    keepRoomFor(canvas, 68);
    canvas.ctx.save();
    // Even rows are the lighter ones. The band is filled before the texts, which would otherwise
    // be hidden under it.
    canvas.ctx.fillRect(QRectF(kPDFMargin, canvas.pen, canvas.pageW - 2 * kPDFMargin, kRowHeight),
                        whiteLevel(index % 2 == 0 ? 0.97 : 0.93));
    canvas.ctx.restore();
    const double top = canvas.pen + 3;
    canvas.pointText(row.label, {8, QFont::DemiBold}, kBlackColor, 48, top);
    canvas.pointText(pixelSizeText(row.width, row.height), {8, QFont::Normal, true}, kBlackColor, 260, top);
    canvas.pointText(row.frameRate, {8}, pdfDarkGray(), 400, top);
    canvas.pen += kRowHeight;
}

// Needs at least one member, because the frame rate is taken from the first; members with other
// rates do not show up in the row.
PlaybackCanvasRow groupRow(const std::vector<const ScreenWall *> &members)
{
    const PixelExtent size = groupCanvasSize(members);
    return {groupDisplayLabel(members, QStringLiteral("Combined")), size.width, size.height,
            frameRateLabel(*members.front())};
}

} // namespace

// Gives one row per canvas: a screen outside any group has its own, and a group has a single row
// at the place of its first member. For screens A, B in group 1, C, and D in group 1, the rows are
// A, group 1, C.
std::vector<PlaybackCanvasRow> playbackCanvasRows(std::span<const ScreenWall> walls)
{
    std::vector<PlaybackCanvasRow> rows;
    QSet<QUuid> listedGroups;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            const PixelExtent size = loneCanvasSize(wall);
            rows.push_back({screenDisplayLabel(wall), size.width, size.height, frameRateLabel(wall)});
            continue;
        }
        // A later member adds nothing, since its group was already written as a whole.
        if (listedGroups.contains(*wall.processorGroupID))
            continue;
        listedGroups.insert(*wall.processorGroupID);
        // The full list is passed rather than the part already walked, so members further down can
        // count towards the canvas size too.
        rows.push_back(groupRow(wallsGroupedWith(walls, wall)));
    }
    return rows;
}

void drawPlaybackPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme)
{
    drawSectionBar(canvas, QStringLiteral(u"MILLUMIN PLAYBACK — MAC"), theme);
    canvas.pen += 12;
    paragraph(canvas,
              QStringLiteral("Millumin 5 is the recommended playback software for Velmarind projects on Mac. All "
                             "export settings in this guide are optimized for Millumin's ProRes pipeline."),
              10, QFont::Normal, pdfDarkGray(), kPDFMargin, 16);

    heading(canvas, QStringLiteral("RECOMMENDED CODECS"), theme, 6);
    drawSettingsBox(canvas, kCodecs);
    canvas.pen += 16;

    heading(canvas, QStringLiteral("PROJECT SETUP"), theme, 10);
    // Carries on past the loop: the five listed steps take 1 to 5 and File Naming gets 6.
    int64_t number = 1;
    for (const SetupStep &step : kSetupSteps) {
        drawStepHeading(canvas, number++, step.title, theme);
        stepBody(canvas, step.body, 12);
        // Tested after the body, so the break falls between steps and a heading stays with its
        // text. The last pass makes room for File Naming in the same way.
        keepRoomFor(canvas, step.roomAfter);
    }
    drawStepHeading(canvas, number, QStringLiteral("File Naming"), theme);
    stepBody(canvas, QStringLiteral("Name media files with screen names for easy identification:"), 3);
    paragraph(canvas, QStringLiteral(u"[ScreenName]_[W]x[H].mov  —  e.g.  Stage_Left_1920x1080.mov"), 9.5,
              QFont::Normal, pdfDarkGray(), 76, 16, true);
    // The heading takes at least 8 + 2 + 6 = 16 points and the tips 112, together 128, so 140
    // keeps the two on one page.
    keepRoomFor(canvas, 140);

    heading(canvas, QStringLiteral("PERFORMANCE TIPS"), theme, 6);
    drawTipsBox(canvas);
    // Keeps the title with its first row: the title needs at least 11 + 2 + 6 = 19 points and the
    // row asks for 68, 87 in all.
    keepRoomFor(canvas, 100);

    paragraph(canvas, QStringLiteral("Your Project Canvases"), 11, QFont::DemiBold, kBlackColor, kPDFMargin, 6);
    // Counts across page breaks, so the light and dark bands keep alternating on a new page. With
    // no screens the title stands without rows.
    int64_t index = 0;
    for (const PlaybackCanvasRow &row : playbackCanvasRows(walls))
        drawCanvasRow(canvas, row, index++);
}

} // namespace vm
