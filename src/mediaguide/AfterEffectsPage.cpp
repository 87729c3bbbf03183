/*
 * Draws the guide's After Effects section straight down the page, turning the walls and the
 * project name into step texts, a folder tree, a settings box and a closing table. The drawing
 * helpers share one piece of state, the canvas pen: text and rows start at it and move it down, so
 * the order of the calls is the order on paper. Between blocks breakUnder compares the pen with
 * the bottom margin and begins a new page where too little is left. The content layout picks one
 * of three functions for the body of step 3 and the whole of step 4; the other steps run the same
 * way for each layout. walkUnits feeds both the list of group parts and the closing table, so lone
 * screens and groups come in the same order in both.
 */
#include "mediaguide/AfterEffectsPage.h"

#include "exports/AfterEffectsScript.h"
#include "exports/DesignExportHelpers.h"
#include "grid/RenderColors.h"
#include "mediaguide/CompositionLayoutDiagram.h"
#include "mediaguide/CompositionTree.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "model/CanvasLayout.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

namespace vm {

namespace {

// The look and left edge of one kind of paragraph. Only paragraph reads it, and it turns the dark
// flag into a colour at the moment of drawing.
struct ParagraphStyle
{
    // Font size in points; kListing uses a half point, so this can't become an integer.
    double size;
    QFont::Weight weight;
    bool mono;
    bool dark; // dark gray, else black
    // Left edge in points from the page's left side, not from the margin.
    double x;
};

// The left edges form the outline of the page: 40 for titles and the intro, 68 for text under a
// step, 76 for listings inside a step. A new style should take one of these to stay aligned.
constexpr ParagraphStyle kSubheading{13, QFont::DemiBold, false, false, 40};
constexpr ParagraphStyle kIntro{10, QFont::Normal, false, true, 40};
constexpr ParagraphStyle kBody{10, QFont::Normal, false, true, 68};
constexpr ParagraphStyle kListing{9.5, QFont::Normal, true, true, 76};
// Shares the listing's left edge; a member line is set in under its group by the spaces and arrow
// in its own text and by the smaller size.
constexpr ParagraphStyle kMember{9, QFont::Normal, true, true, 76};
constexpr ParagraphStyle kTableTitle{11, QFont::DemiBold, false, false, 40};

// Both the height of a table row's band and the distance the pen moves after it, so consecutive
// bands touch without a gap or overlap.
constexpr double kRowHeight = 18;

// Fixed text, not derived from the walls, printed as step 6. The array size has to follow the
// list: with fewer entries than 8 the remaining rows would be empty, with more it would not
// compile.
const std::array<SettingsRow, 8> kExportSettingsRows{{
    {QStringLiteral("AE Project"), QStringLiteral(u"32-bit float  (File › Project Settings › Color › Depth)")},
    {QStringLiteral("Codec"), QStringLiteral(u"Apple ProRes 422 HQ  —  standard, no alpha")},
    {QStringLiteral("Alpha"), QStringLiteral(u"Apple ProRes 4444  —  only when content has transparency")},
    {QStringLiteral("Color Space"), QStringLiteral("sRGB IEC61966-2.1")},
    {QStringLiteral("Frame Rate"), QStringLiteral("Match screen Hz  (typically 60 fps)")},
    {QStringLiteral("Audio"), QStringLiteral("AAC 48 kHz / 320 kbps  or  PCM 16-bit 48 kHz stereo")},
    {QStringLiteral("Loudness"), QStringLiteral("-18 LUFS integrated  |  -1 dBTP true peak")},
    {QStringLiteral("File Name"), QStringLiteral("[ScreenName]_[WxH].mov")},
}};

// A new page when less than `room` points are left; exactly that much keeps the page.
void breakUnder(PDFCanvas &canvas, double room)
{
    // The pen grows downwards, so the left side is what remains above the bottom margin. With room
    // 100, 100 points left stay on the page and 99.5 begin a new one. Callers add their spacing to
    // the pen first, so that gap is already taken off what is compared here.
    if (canvas.pageH - kPDFMargin - canvas.pen < room)
        canvas.newPage(kPortraitPage.width(), kPortraitPage.height());
}

// One wrapped paragraph at the pen. A paragraph that would cross the bottom margin begins a
// new page first, so long composition lists and texts stay on the paper.
void paragraph(PDFCanvas &canvas, const QString &text, const ParagraphStyle &style)
{
    // The page break for a paragraph happens inside this call, which is why callers reserve room
    // with breakUnder only for a heading and the start of its text, not for whole texts.
    textOnPage(canvas, text, style.size, style.weight, style.dark ? pdfDarkGray() : QColor(kBlackColor), style.x,
               style.mono);
}

// Body paragraphs 4 points apart.
void bodyParagraphs(PDFCanvas &canvas, std::initializer_list<QString> texts)
{
    // Puts the gap between paragraphs only: three texts get two gaps, 8 points in all, with none
    // before the first or after the last. Callers add the space around the block themselves.
    bool first = true;
    for (const QString &text : texts) {
        if (!first)
            canvas.pen += 4;
        first = false;
        paragraph(canvas, text, kBody);
    }
}

// Gives the bare size without a unit; the lists append " px" themselves, while the reference table
// prints it as it is.
QString sizeText(PixelExtent size)
{
    return pixelSizeText(size.width, size.height);
}

// Calls lone(screen) for each screen without a group and group(members) once for each group,
// where its first member stands.
template <typename Lone, typename Group>
void walkUnits(std::span<const ScreenWall> walls, const Lone &lone, const Group &group)
{
    // Relies on a unit without a group holding its one screen, since front() on an empty list is
    // undefined. Both callbacks run at once and in unit order, so a counter they share counts the
    // units as drawn.
    for (const GuideUnit &unit : guideUnits(walls)) {
        if (unit.isGroup)
            group(unit.screens);
        else
            lone(unit.screens.front());
    }
}

// The size comes from loneCanvasSize, as in the closing table, so the two places print the same
// numbers for a screen.
QString loneListLine(const ScreenWall &wall)
{
    return QStringLiteral(u"•  ") + screenDisplayLabel(wall) + QStringLiteral("_design:  ")
        + sizeText(loneCanvasSize(wall)) + QStringLiteral(" px");
}

// What the member's window shows of its panels, as its composition is made: its one surface on
// the group's design canvas, or its panels as far as its room reaches where it has several.
QString memberSize(const ScreenWall &member, const GroupCanvasLayout &design)
{
    // Starts from the several-surfaces answer and replaces it only when the design has exactly one
    // place for this member. One place showing 960 by 1080 prints those numbers; two places, or
    // none, keep the panels' extent within the member's room. Members are matched by address, so
    // the argument must be the very element the layout was built from: an equal copy would match
    // nothing and quietly get the other size.
    PixelRect shown = memberPanelsInRoom(member);
    const auto isMember = [&member](const GroupMemberPlace &place) { return place.member == &member; };
    // The count of one also guarantees that the find_if below hits, so its result can be
    // dereferenced without a check.
    if (std::ranges::count_if(design.places, isMember) == 1)
        shown = std::ranges::find_if(design.places, isMember)->shown;
    return pixelSizeText(shown.width, shown.height) + QStringLiteral(" px");
}

// Continues under the step 3 heading the caller has already drawn, then draws step 4 with its own
// heading. Here one canvas spans all walls, so a single size serves the whole text and no screens
// are listed.
void fullRasterSteps(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &base, bool gapNote,
                     const MediaGuideTheme &theme)
{
    // Measured once and printed in both steps, so the size given for the SVG and the one given for
    // the composition can't differ.
    const PixelExtent raster = fullRasterCanvasSize(walls);
    const QString rasterText = pixelSizeText(raster.width, raster.height);
    bodyParagraphs(canvas, {
        QStringLiteral("SVG reference:  ") + base + QStringLiteral("_ALL_SCREENS_Canvas.svg  (") + rasterText
            + QStringLiteral(" px)  is the single design canvas for all screens. Named layer groups mark each "
            "screen's region within the full canvas."),
        QStringLiteral(u"[ Design Content Here ]  —  one master comp spanning all screens at their physical "
            u"layout positions. Region guides mark each screen's boundary within the full canvas."),
        QStringLiteral(u"[ Content Layout for Export ]  —  one export comp per screen at that screen's native "
            u"resolution, each automatically slicing and scaling its region from the master comp. "
            u"Render these for playback delivery. Do not design in them.")});
    canvas.pen += 12;
    // Keeps the step 4 heading together with the beginning of its text; without it the heading
    // could stand alone at the foot of a page.
    breakUnder(canvas, 100);
    drawStepHeading(canvas, 4, QStringLiteral("Create Your Motion Graphics"), theme);
    bodyParagraphs(canvas, {
        QStringLiteral("Open ") + base + QStringLiteral("_full_raster from [ Design Content Here ]. The canvas is ")
            + rasterText
            + QStringLiteral(" px, covering the entire physical rig. Use the ALL_SCREENS_Canvas.svg as a visual "
            "reference for exact screen positions."),
        QStringLiteral(u"Use View  ›  Show Guides  (⌘;) to see each screen's region boundary. Design content "
            u"across the full canvas — the export comps in [ Content Layout for Export ] slice each "
            u"screen's region at render time.")});
    // The caller has already cleared this flag when no wall belongs to a group.
    if (gapNote) {
        canvas.pen += 4;
        paragraph(canvas,
                  QStringLiteral(u"Black areas between screen regions represent physical gaps. Content placed in gap "
                                 u"areas will not appear on any screen — use them as breathing room or for parallax "
                                 u"effects."),
                  kBody);
    }
    canvas.pen += 4;
    paragraph(canvas,
              QStringLiteral("When rendering, add each comp from [ Content Layout for Export ] to the Render Queue "
                             "individually. Each exports at that screen's native resolution."),
              kBody);
}

// Continues under the caller's step 3 heading and draws step 4 whole. Unlike the other two layouts
// it also needs hasGroups, because its step 4 has a paragraph on combined groups that is
// independent of the gap note.
void perScreenSteps(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &base, bool gapNote,
                    bool hasGroups, const MediaGuideTheme &theme)
{
    bodyParagraphs(canvas, {
        QStringLiteral("SVG reference:  ") + base
            + QStringLiteral(u"_ALL_SCREENS_Canvas.svg  shows all screens at correct layout positions within a "
            u"single raster composition. Per-screen breakout SVGs are also included — one per "
            u"standalone screen, and one per individual screen within combined groups."),
        QStringLiteral(u"[ Design Content Here ]  —  one design comp per standalone screen, and one per "
            u"combined group spanning all of its screens. This is where you create all artwork."),
        QStringLiteral(u"[ Content Layout for Export ]  —  mirrors every design comp at native resolution. "
            u"Render these comps for playback delivery. Do not design in them — they update "
            u"automatically.")});
    canvas.pen += 6;
    // The design compositions the bundle's script makes, by the names it gives them.
    for (const AfterEffectsComposition &design :
         afterEffectsDesignCompositions(std::vector<ScreenWall>(walls.begin(), walls.end())))
        paragraph(canvas,
                  QStringLiteral(u"•  ") + design.name + QStringLiteral(":  ") + pixelSizeText(design.width, design.height)
                      + QStringLiteral(" px"),
                  kListing);
    // The explanation and the diagram belong together and appear only if at least one group mixes
    // pixel pitches; otherwise the list is followed directly by step 4.
    if (hasMixedPitchGroup(walls)) {
        canvas.pen += 4;
        paragraph(canvas,
                  QStringLiteral("Mixed pixel-pitch groups use an interpolated canvas: every screen of such a group "
                                 "is scaled to one shared height, so content lines up across the different pixel "
                                 "pitches. Design once at the interpolated size; the export comp the script builds "
                                 "for each screen scales your artwork down to that screen's native resolution, with "
                                 "no manual resizing in After Effects."),
                  kBody);
        canvas.pen += 8;
        drawCompositionLayoutDiagram(canvas, walls);
    }
    canvas.pen += 12;
    breakUnder(canvas, 100);
    drawStepHeading(canvas, 4, QStringLiteral("Create Your Motion Graphics"), theme);
    paragraph(canvas,
              QStringLiteral(u"Open [ScreenName]_design from [ Design Content Here ]. Design at the comp's native "
                             u"resolution — the export comp in [ Content Layout for Export ] reflects your work "
                             u"automatically."),
              kBody);
    if (hasGroups) {
        canvas.pen += 4;
        paragraph(canvas,
                  QStringLiteral("For screens within combined groups, open [GroupName]_design: one comp spans the "
                                 "group, and region guides mark each screen's part of it. Use the "
                                 "ALL_SCREENS_Canvas.svg as a positional reference to see how each screen relates to "
                                 "the full layout."),
                  kBody);
    }
    if (gapNote) {
        canvas.pen += 4;
        paragraph(canvas,
                  QStringLiteral(u"Refer to the all-screens canvas to understand gap areas between screens. These are "
                                 u"physical gaps — no screen output occupies those pixels."),
                  kBody);
    }
}

// Continues under the caller's step 3 heading and draws step 4 whole. Its list has one line per
// lone screen, and for each group a line for the whole followed by one for each member.
void perScreenAndPartsSteps(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &base, bool gapNote,
                            const MediaGuideTheme &theme)
{
    bodyParagraphs(canvas, {
        QStringLiteral("SVG reference:  ") + base
            + QStringLiteral("_ALL_SCREENS_Canvas.svg  shows the full layout. Per-screen breakouts include one "
            "SVG per standalone screen, one per combined group, and one per individual screen "
            "within each group."),
        QStringLiteral(u"[ Design Content Here ]  —  contains a group-level comp per combined group (for "
            u"spanning content), plus individual member comps for each screen within that group, "
            u"and standalone screen comps for non-grouped screens."),
        QStringLiteral(u"[ Content Layout for Export ]  —  one export comp per screen at native resolution. "
            u"Render these for playback. Do not design in them — they update automatically.")});
    canvas.pen += 6;
    walkUnits(
        walls, [&](const ScreenWall &wall) { paragraph(canvas, loneListLine(wall), kListing); },
        [&](const std::vector<ScreenWall> &members) {
            // Taken once for the group line and its member lines, so that the member names begin
            // with exactly the group's printed name.
            const QString label = groupTableName(members);
            paragraph(canvas,
                      QStringLiteral(u"•  ") + label + QStringLiteral("_design (group):  ")
                          + sizeText(groupTableCanvas(members)) + QStringLiteral(" px"),
                      kListing);
            // Built once per group from pointers into members, the same vector the loop below
            // walks. Building it from another copy of the screens would break the address match in
            // memberSize.
            const GroupCanvasLayout design = groupDesignLayout(GroupMembers(addressesOf(members)));
            // Has to iterate by reference: a loop variable holding a copy would have an address
            // that no place in the layout carries.
            for (const ScreenWall &member : members) {
                paragraph(canvas,
                          QStringLiteral(u"   ↳  ") + label + QStringLiteral("_") + screenDisplayLabel(member)
                              + QStringLiteral("_design (member):  ") + memberSize(member, design),
                          kMember);
            }
        });
    canvas.pen += 12;
    breakUnder(canvas, 110);
    drawStepHeading(canvas, 4, QStringLiteral("Create Your Motion Graphics"), theme);
    bodyParagraphs(canvas, {
        QStringLiteral("For spanning content across a combined group:  open [GroupName]_design. The canvas "
            "covers the full combined width; region guides show each member screen's boundary. Use "
            "the ALL_SCREENS_Canvas.svg as a positional reference."),
        QStringLiteral("For screen-specific artwork within a combined group:  open "
            "[GroupName]_[ScreenName]_design. Design at that screen's native resolution; the export "
            "comp for that screen links to it automatically."),
        QStringLiteral("For standalone screens:  open [ScreenName]_design and design at native resolution.")});
    if (gapNote) {
        canvas.pen += 4;
        paragraph(canvas,
                  QStringLiteral("Black areas between screen regions in group-level comps represent physical gaps. "
                                 "Treat them as intentional negative space."),
                  kBody);
    }
}

// Draws one line of the closing table and moves the pen to the next. The caller supplies the row
// number, which serves the shading alone.
void referenceRow(PDFCanvas &canvas, int64_t row, const QString &name, PixelExtent size, const QString &frameRate,
                  const QString &codec)
{
    // Must come before the band is filled, since a new page changes the pen the band is placed by.
    // It asks for 68 points although a row takes 18, so at least 50 remain above the margin after
    // any row.
    breakUnder(canvas, 68);
    // Even rows get the lighter gray 0.97 and odd ones 0.93. The number runs on over a page break,
    // so the alternation does too.
    const double level = row % 2 == 0 ? 0.97 : 0.93;
    fillRect(canvas.ctx, QRectF(kPDFMargin, canvas.pen, canvas.pageW - 2 * kPDFMargin, kRowHeight),
             detail::srgbColor(level, level, level));
    // Fixed before the cells are drawn so that all four share one line. With the pen at 200 the
    // band covers 200 to 218, the texts start at 203, and the pen ends at 218.
    const double top = canvas.pen + 3;
    canvas.pointText(name, {8, QFont::DemiBold}, kBlackColor, 48, top);
    canvas.pointText(sizeText(size), {8, QFont::Normal, true}, kBlackColor, 240, top);
    canvas.pointText(frameRate, {8}, pdfDarkGray(), 380, top);
    canvas.pointText(codec, {8}, pdfGray(), 460, top);
    canvas.pen += kRowHeight;
}

} // namespace

// Expects a canvas whose pen stands where the section may begin; no page is started before the
// section bar. Walls may mix lone screens and groups in any order.
void drawAfterEffectsPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &projectName,
                          bool showGapNote, ContentLayoutExportMode contentLayout, const MediaGuideTheme &theme)
{
    // The names the media bundle gives the script and the templates, so the guide points at
    // files that exist whatever characters the project name holds.
    const QString base = designExportBase(projectName);
    // Asked once here, for the gap note and for the group paragraph of the per-screen layout.
    const bool hasGroups = hasProcessorGroups(walls);
    // The gap texts speak of spaces between the screens of a group, so the caller's wish counts
    // only when there is a group.
    const bool gapNote = showGapNote && hasGroups;

    drawSectionBar(canvas, QStringLiteral("AFTER EFFECTS / MOTION GRAPHICS"), theme);
    canvas.pen += 16;
    paragraph(canvas, QStringLiteral("Composition Structure"), kSubheading);
    canvas.pen += 8;
    paragraph(canvas, QStringLiteral("The JSX script creates two main folders in your After Effects project:"), kIntro);
    canvas.pen += 10;
    drawCompositionTree(canvas, walls);
    canvas.pen += 18;

    drawStepHeading(canvas, 1, QStringLiteral("Run the JSX Script"), theme);
    paragraph(canvas,
              QStringLiteral(u"In After Effects: File  ›  Scripts  ›  Run Script File  ›  select  ") + base
                  + QStringLiteral("_AE.jsx. The script automatically sets the project to 32-bit float color depth."),
              kBody);
    canvas.pen += 12;
    breakUnder(canvas, 94);

    drawStepHeading(canvas, 2, QStringLiteral(u"Project Color Depth — 32-bit Float"), theme);
    paragraph(canvas,
              QStringLiteral(u"Verify: File  ›  Project Settings  ›  Color  ›  Depth: 32 bits per channel (float). "
                             u"This is set automatically by the JSX script. Working at 32 bits keeps gradients and "
                             u"blends at full precision without making files larger, since ProRes encodes at a fixed "
                             u"rate whatever the depth inside the project."),
              kBody);
    canvas.pen += 12;
    breakUnder(canvas, 100);

    drawStepHeading(canvas, 3, QStringLiteral("Understand the Structure"), theme);
    // Each case finishes step 3 and draws step 4, so the numbering resumes at 5 below. There is no
    // default: a new layout mode needs its own case, or the page would show a bare step 3 heading
    // and go on with step 5.
    switch (contentLayout) {
    case ContentLayoutExportMode::fullRaster:
        fullRasterSteps(canvas, walls, base, gapNote, theme);
        break;
    case ContentLayoutExportMode::perScreen:
        perScreenSteps(canvas, walls, base, gapNote, hasGroups, theme);
        break;
    case ContentLayoutExportMode::perScreenAndParts:
        perScreenAndPartsSteps(canvas, walls, base, gapNote, theme);
        break;
    }

    canvas.pen += 12;
    breakUnder(canvas, 90);
    drawStepHeading(canvas, 5, QStringLiteral("Screen Guides"), theme);
    paragraph(canvas,
              QStringLiteral(u"Each composition has center guides pre-set. View  ›  Show Guides  (⌘;)  to toggle "
                             u"visibility."),
              kBody);
    canvas.pen += 12;
    // Asks for more than the text steps do, because a box of eight rows follows this heading
    // instead of a paragraph that can move to a new page by itself.
    breakUnder(canvas, 160);

    drawStepHeading(canvas, 6, QStringLiteral("Export Settings"), theme);
    canvas.pen += 6;
    drawSettingsBox(canvas, kExportSettingsRows);
    canvas.pen += 12;
    breakUnder(canvas, 160);

    drawStepHeading(canvas, 7, QStringLiteral("Render Queue Setup"), theme);
    paragraph(canvas, QStringLiteral(u"Composition  ›  Add to Render Queue  (⌘⇧/)  ›  Best Settings."), kBody);
    canvas.pen += 3;
    paragraph(canvas,
              QStringLiteral(u"Output Module  ›  QuickTime  ›  Format Options  ›  Apple ProRes 422 HQ  ›  Color Depth: "
                             u"Millions of Colors+.  Use ProRes 4444 only if content has alpha/transparency."),
              kBody);
    canvas.pen += 3;
    paragraph(canvas,
              QStringLiteral("In the Output Module settings, ensure  *Stretch*  is unchecked. Render each comp at its "
                             "native pixel dimensions."),
              kBody);
    canvas.pen += 18;
    // Keeps the table title with its first row. Of the 90 points, 6 go to the gap below and 68 are
    // what referenceRow asks for, which leaves 16 for the title; raising the row's demand means
    // raising this too.
    breakUnder(canvas, 90);

    paragraph(canvas, QStringLiteral("Composition Reference"), kTableTitle);
    canvas.pen += 6;
    // Captured by reference in both callbacks, so lone screens and groups share one count: a
    // screen, a group and a screen become rows 0, 1 and 2 and shade light, dark, light.
    int64_t row = 0;
    // A group takes a single row however many screens it has, with the size of its whole canvas.
    // Its frame rate is read from the first member alone, so the group must not be empty.
    walkUnits(
        walls,
        [&](const ScreenWall &wall) {
            referenceRow(canvas, row++, screenDisplayLabel(wall), loneCanvasSize(wall), frameRateLabel(wall),
                         QStringLiteral("ProRes 4444"));
        },
        [&](const std::vector<ScreenWall> &members) {
            referenceRow(canvas, row++, groupTableName(members), groupTableCanvas(members),
                         frameRateLabel(members.front()), QStringLiteral("ProRes 422 HQ"));
        });
}

} // namespace vm
