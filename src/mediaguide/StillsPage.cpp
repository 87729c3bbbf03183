/*
 * Lays out the guide's instructions for still images from top to bottom on one PDF canvas. The
 * canvas's pen is the shared layout state, so the order of calls is the order on paper. The entry
 * function draws an introduction and the artboard diagram, lets the export mode choose one of
 * three versions of step 1, then adds steps 2 to 8, whose text is the same for every project.
 * Small helpers fix the size, color and left edge of each kind of line, and each later step
 * reserves room before its heading is drawn.
 */
#include "mediaguide/StillsPage.h"

#include "exports/DesignExportHelpers.h"
#include "grid/RenderColors.h"
#include "mediaguide/ArtboardDiagram.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"
#include "mediaguide/MediaGuidePrimitives.h"

#include <QStringList>

#include <array>

namespace vm {

namespace {

constexpr double kBodyX = 68;
constexpr double kListX = 76;

// The count is part of the type, so it changes with the rows: one row too many fails to compile,
// and a count set too high leaves an empty row at the end.
const std::array<SettingsRow, 5> kExportSettingsRows{{
    {QStringLiteral("Format"), QStringLiteral("PNG (standard)  /  TIFF 16-bit (gradients)")},
    {QStringLiteral("Resolution"), QStringLiteral(u"72 PPI  — 1 px = 1 LED pixel")},
    {QStringLiteral("Color Space"), QStringLiteral("sRGB IEC61966-2.1")},
    {QStringLiteral("Bit Depth"), QStringLiteral("8-bit PNG  /  16-bit TIFF")},
    {QStringLiteral("Color Profile"), QStringLiteral("Embed sRGB")},
}};

// The texts of the page. Each one that follows the diagram goes on a fresh page first when it
// would cross the bottom margin, so a long list of artboards loses no line.
void body(PDFCanvas &canvas, const QString &text, double x = kBodyX)
{
    textOnPage(canvas, text, 10, QFont::Normal, pdfDarkGray(), x);
}

void listing(PDFCanvas &canvas, const QString &text)
{
    // The last argument is all that sets this apart from bullet(). Lines holding this project's
    // real file name or pixel sizes come here, while bullet() takes the bracketed name patterns.
    textOnPage(canvas, text, 9.5, QFont::Normal, pdfDarkGray(), kListX, true);
}

void bullet(PDFCanvas &canvas, const QString &text)
{
    textOnPage(canvas, text, 9.5, QFont::Normal, pdfDarkGray(), kListX);
}

void tip(PDFCanvas &canvas, const QString &text)
{
    textOnPage(canvas, text, 9, QFont::Normal, whiteLevel(0.45), kBodyX);
}

// Adds the unit itself, since pixelSizeText is also used for text that has its own ending. A label
// "Main" gives "Main: ", then the size, then " px".
QString sizeLine(const QString &label, PixelExtent size)
{
    return label + QStringLiteral(": ") + pixelSizeText(size.width, size.height) + QStringLiteral(" px");
}

// One line per lone screen (its composition size) and one per processor group (its canvas, with
// the members' manual sizes), in list order.
QStringList artboardSizeLines(std::span<const ScreenWall> walls)
{
    QStringList lines;
    // guideUnits has already gathered the members of a group, so a group yields one line here
    // however many screens it has. For a lone unit front() is read without a check, so its list of
    // screens must not be empty.
    for (const GuideUnit &unit : guideUnits(walls)) {
        if (unit.isGroup)
            lines << sizeLine(groupTableName(unit.screens), groupTableCanvas(unit.screens));
        else
            lines << sizeLine(screenDisplayLabel(unit.screens.front()), loneCanvasSize(unit.screens.front()));
    }
    return lines;
}

void sizeLines(PDFCanvas &canvas, std::span<const ScreenWall> walls)
{
    canvas.pen += 4;
    for (const QString &line : artboardSizeLines(walls))
        listing(canvas, QStringLiteral(u"•  ") + line);
}

// The space belongs to the paragraph and sits behind the same test, so a note that is left out
// leaves no blank gap in the step.
void gapParagraph(PDFCanvas &canvas, bool gapNote, const QString &text)
{
    if (!gapNote)
        return;
    canvas.pen += 4;
    body(canvas, text);
}

// The suffix brings its own underscore, so the base must come without one: "Show" becomes
// "Show_ALL_SCREENS_Canvas.svg". Both modes with several files share this line, while the full
// raster step names the file within its sentence.
QString allScreensBullet(const QString &base)
{
    return QStringLiteral(u"•  ") + base
        + QStringLiteral(u"_ALL_SCREENS_Canvas.svg  —  full layout; all screens at correct positions.");
}

// Step 1 for the mode with a single file. There is nothing to choose between, so it lists no name
// patterns and no size per unit.
void fullRasterStep(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &base, bool gapNote,
                    const MediaGuideTheme &theme)
{
    drawStepHeading(canvas, 1, QStringLiteral("Open the Full Canvas SVG"), theme);
    body(canvas, QStringLiteral(u"File  ›  Open  ›  select  ") + base
                     + QStringLiteral("_ALL_SCREENS_Canvas.svg. This is the only SVG exported for this layout mode. "
                                      "The document spans all screens at their physical layout positions."));
    canvas.pen += 4;
    // One size for the whole layout, worked out from the walls at drawing time, takes the place of
    // the size list that the other two modes print.
    const PixelExtent raster = fullRasterCanvasSize(walls);
    listing(canvas, QStringLiteral("Full canvas:  ") + pixelSizeText(raster.width, raster.height) + QStringLiteral(" px"));
    canvas.pen += 4;
    body(canvas, QStringLiteral("Named layer groups in the Layers panel mark each screen's region. Content placed "
                                "outside all screen regions will not appear on any display."));
    gapParagraph(canvas, gapNote,
                 QStringLiteral(u"Black areas between screen regions represent physical gaps. You may fill them with "
                                u"content for a visual effect, but those pixels are not driven by any screen."));
}

// Step 1 for the mode that also gives each group a canvas of its own. The name patterns come first
// and the real sizes after them, so the reader can match a file to its artboard.
void perScreenAndPartsStep(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &base, bool gapNote,
                           const MediaGuideTheme &theme)
{
    drawStepHeading(canvas, 1, QStringLiteral("Open an SVG File"), theme);
    body(canvas, QStringLiteral(u"Three types of SVG are exported — choose the one that matches your design goal:"));
    canvas.pen += 4;
    listing(canvas, allScreensBullet(base));
    bullet(canvas, QStringLiteral(u"•  [GroupName].svg  —  combined group canvas for spanning content across a group."));
    bullet(canvas, QStringLiteral(u"•  [GroupName]_[ScreenName].svg  —  individual screen within a group for "
                                  u"screen-specific artwork."));
    bullet(canvas, QStringLiteral(u"•  [ScreenName].svg  —  standalone screen canvas."));
    sizeLines(canvas, walls);
    gapParagraph(canvas, gapNote,
                 QStringLiteral(u"Black areas in group SVGs represent physical gaps between screens — treat as "
                                u"intentional negative space."));
}

void perScreenStep(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &base, bool gapNote,
                   const MediaGuideTheme &theme)
{
    drawStepHeading(canvas, 1, QStringLiteral("Open an SVG File"), theme);
    body(canvas, QStringLiteral("Start with the full layout reference or jump straight to a per-screen breakout:"));
    canvas.pen += 4;
    listing(canvas, allScreensBullet(base));
    bullet(canvas, QStringLiteral(u"•  [ScreenName].svg  —  standalone screen artboard at its native design size."));
    // The pattern needs a group name, so a project without processor groups has no screen it could
    // apply to and the line is dropped.
    if (hasProcessorGroups(walls))
        bullet(canvas, QStringLiteral(u"•  [GroupName]_[ScreenName].svg  —  individual screen within a combined group."));
    sizeLines(canvas, walls);
    gapParagraph(canvas, gapNote,
                 QStringLiteral(u"Black areas between screen regions in the all-screens canvas represent physical "
                                u"gaps — treat as intentional negative space."));
}

// Before each of steps 2 to 8: 12 points of space, then a fresh page when less than `room`
// points are left below the pen.
void nextStep(PDFCanvas &canvas, int64_t number, const QString &title, double room, const MediaGuideTheme &theme)
{
    // The space is added before the test and so counts against the room. With 135 points left and
    // a room of 130, the pen has 123 left after the gap and the step starts on a new page.
    canvas.pen += 12;
    keepRoomFor(canvas, room);
    drawStepHeading(canvas, number, title, theme);
}

} // namespace

void drawStillsPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &projectName,
                    bool showGapNote, ContentLayoutExportMode contentLayout, const MediaGuideTheme &theme)
{
    // The names the media bundle gives its templates, so the guide points at files that exist
    // whatever characters the project name holds.
    const QString base = designExportBase(projectName);
    // The caller's wish alone is not enough, because the notes speak of gaps between grouped
    // screens. It is settled once here and handed to whichever version of step 1 runs, so the
    // three cannot disagree.
    const bool gapNote = showGapNote && hasProcessorGroups(walls);

    drawSectionBar(canvas, QStringLiteral(u"STILLS — PHOTOSHOP & ILLUSTRATOR"), theme);
    canvas.pen += 16;
    // The introduction goes straight to canvas.text, not through the helpers that check the bottom
    // margin, so it counts on enough room below the pen when the section begins.
    canvas.text(QStringLiteral("SVG File Layout"), 13, QFont::DemiBold, kBlackColor, 40);
    canvas.pen += 8;
    canvas.text(QStringLiteral("The primary design canvas is  ") + base
                    + QStringLiteral(u"_ALL_SCREENS_Canvas.svg  — a single artboard spanning all screens at their "
                                     u"correct layout positions. Each screen's region is a named group in the Layers "
                                     u"panel."),
                10, QFont::Normal, pdfDarkGray(), 40);
    canvas.pen += 4;
    QString layoutSentence;
    // There is no default case, and a mode without a case would leave the sentence empty. A new
    // mode needs a case here and another in the switch below that picks step 1.
    switch (contentLayout) {
    case ContentLayoutExportMode::perScreen:
        layoutSentence = QStringLiteral("Per-screen breakout SVGs are also included: one per standalone screen and one "
                                        "per individual screen within combined groups.");
        break;
    case ContentLayoutExportMode::fullRaster:
        layoutSentence = QStringLiteral(u"Only the full all-screens canvas is exported — use it as the single design "
                                        u"source for all screens.");
        break;
    case ContentLayoutExportMode::perScreenAndParts:
        layoutSentence = QStringLiteral("Per-screen breakout SVGs are included: one per standalone screen, one per "
                                        "combined group, and one per individual screen within each group.");
        break;
    }
    canvas.text(layoutSentence, 10, QFont::Normal, pdfDarkGray(), 40);
    canvas.pen += 10;
    drawArtboardDiagram(canvas, walls, theme);
    canvas.pen += 18;

    // Each version draws its heading as number 1, so the fixed numbers from 2 on follow correctly
    // in every mode.
    switch (contentLayout) {
    case ContentLayoutExportMode::fullRaster:
        fullRasterStep(canvas, walls, base, gapNote, theme);
        break;
    case ContentLayoutExportMode::perScreenAndParts:
        perScreenAndPartsStep(canvas, walls, base, gapNote, theme);
        break;
    case ContentLayoutExportMode::perScreen:
        perScreenStep(canvas, walls, base, gapNote, theme);
        break;
    }

    // The room keeps the heading together with the start of its text. It need not cover the whole
    // step, because each paragraph checks its own fit through textOnPage.
    nextStep(canvas, 2, QStringLiteral("Native vs Interpolated Canvas"), 130, theme);
    body(canvas, QStringLiteral(u"Standalone screens — design and export at the exact pixel resolution shown on the "
                                u"artboard. No scaling required."));
    canvas.pen += 6;
    body(canvas, QStringLiteral(u"Interpolated canvas (mixed pixel-pitch groups) — when screens of different pixel "
                                u"pitches sit in the same group, Velmarind scales all of them to a shared height so "
                                u"their content lines up in one design. Such a screen's artboard is then larger than "
                                u"its native pixel count: design once at the interpolated size, and scale down to the "
                                u"screen's native resolution when you export."));
    canvas.pen += 6;
    // The figures are fixed text, not taken from the walls: 1232 / 336 is about 3.667, and 224
    // times that is 821.3, shown as 821. Steps 6 and 7 use the same 224 × 336 screen, so change
    // the numbers in all three places together.
    body(canvas, QStringLiteral(u"Example: a ROE Vanish screen has a native resolution of 224 × 336 px. Placed beside "
                                u"a main screen 1232 px tall, it is raised to that shared height, which makes its "
                                u"interpolated artboard 821 × 1232 px. Design at 821 × 1232, then export the Vanish "
                                u"content scaled down in proportion to its native 224 × 336 px."));

    nextStep(canvas, 3, QStringLiteral("Design at the Canvas Size"), 90, theme);
    // A point is 1/72 inch, so at 72 PPI a size given in points is the same number of pixels. The
    // settings table in step 8 repeats the value.
    body(canvas, QStringLiteral("Work at 100% scale. Use 72 PPI — for LED, 1 pt = 1 px. Do not resize the document; "
                                "the canvas is already the correct design resolution."));

    nextStep(canvas, 4, QStringLiteral("Color Profile"), 90, theme);
    // The profile name also stands in kExportSettingsRows, and the two have to agree.
    body(canvas, QStringLiteral(u"Edit  ›  Color Settings  ›  sRGB IEC61966-2.1.  LED processors expect sRGB-tagged "
                                u"content for accurate color reproduction."));

    nextStep(canvas, 5, QStringLiteral("Gradient-Heavy Content"), 90, theme);
    // With 8 bits a channel has 256 levels, so a full ramp across 1232 px shows steps nearly 5 px
    // wide. The extra levels of 16 bits remove those edges from the working document.
    body(canvas, QStringLiteral(u"Use 16-bit Photoshop documents for smooth gradients to avoid visible banding on LED. "
                                u"In Photoshop: Image  ›  Mode  ›  16 Bits/Channel."));

    nextStep(canvas, 6, QStringLiteral("Export from Illustrator or Affinity Designer"), 120, theme);
    // Typing the width alone is enough because the artboard keeps the screen's proportions: 1232 ×
    // 224 / 821 is 336.1, which rounds to the native 336.
    body(canvas, QStringLiteral(u"Illustrator:  File  ›  Export  ›  Export for Screens  ›  Artboards tab  ›  Format: "
                                u"PNG 1x. For an interpolated canvas screen, click the scale field and type the target "
                                u"pixel width (e.g. 224 px) — Illustrator will calculate the matching height "
                                u"automatically. Export."));
    canvas.pen += 4;
    body(canvas, QStringLiteral(u"Affinity Designer:  File  ›  Export  ›  PNG  ›  Whole Document  ›  set pixel "
                                u"dimensions to the native resolution (e.g. 224 × 336)  ›  Export."));

    nextStep(canvas, 7, QStringLiteral("Export from Photoshop"), 110, theme);
    body(canvas, QStringLiteral(u"Standard screen (native canvas):  File  ›  Export  ›  Export As  ›  confirm pixel "
                                u"dimensions  ›  PNG or TIFF."));
    canvas.pen += 4;
    // The height is worth checking because the artboard's own width is already rounded. The
    // example still lands on 336, but another size could come out a pixel off.
    body(canvas, QStringLiteral(u"Interpolated canvas screen:  File  ›  Export  ›  Export As  ›  change the Width field "
                                u"to the screen's native pixel width (e.g. 224). Leave the height linked so it "
                                u"follows, check that it shows the native height (e.g. 336), then export as PNG or "
                                u"TIFF."));
    canvas.pen += 4;
    // This holds only while the resolution tables are drawn earlier in the guide than this
    // section.
    tip(canvas, QStringLiteral("Tip: the native resolution for every screen is listed in the screen resolution tables "
                               "on the previous pages."));

    // The largest room of all the steps, since a boxed table of five rows follows the heading.
    // Look at it again when rows are added to kExportSettingsRows.
    nextStep(canvas, 8, QStringLiteral("Export Settings Reference"), 150, theme);
    canvas.pen += 6;
    drawSettingsBox(canvas, kExportSettingsRows);
}

} // namespace vm
