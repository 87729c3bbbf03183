/*
 * Lays out the guidelines as four blocks one under another: text legibility, bit depth, brightness
 * and safe zones. The screens are first turned into unit lists, row builders make those into rows
 * of styled cells, and drawTable prints them against a list of column starts. Everything is placed
 * at canvas.pen, and each step moves the pen on, so the order of the calls is the order on the
 * page. From the second block on, room is reserved before the heading is drawn, because a heading
 * already printed cannot follow its table to a new page.
 */
#include "mediaguide/DesignGuidelinesPage.h"

#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideLabels.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "mediaguide/UnitInfo.h"
#include "model/Numeric.h"
#include "model/Text.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace vm {

namespace {

// Used both to draw the rows and to estimate block heights in drawDesignGuidelinesPage, so the
// reserved room follows a change here.
constexpr double kRowHeight = 18;
constexpr QColor kHardwareLimitColor = detail::srgbColor(0.72, 0.35, 0);

// The least room kept clear between a cell's text and the next column.
constexpr double kCellGap = 6;

// The fraction is where the column starts, as a share of the width between the margins, not how
// wide it is. A column ends where the next one starts, so the list must run in ascending order.
struct Column
{
    QString title;
    double fraction;
};

// The colour may be left out of the braces, which gives black text.
struct Cell
{
    QString text;
    PDFFont font;
    QColor color = kBlackColor;
};

using Row = std::vector<Cell>;

const PDFFont kNameFont{8, QFont::DemiBold};
const PDFFont kPlainFont{8};
const PDFFont kMonoFont{8, QFont::Normal, true};

// A column's text: 4 points into the column, the first column's at x 48.
double cellX(const PDFCanvas &canvas, double fraction)
{
    // The exact comparison with 0 works because the first column is written as a literal 0 in the
    // tables. In a text width of 500 points a fraction of 0.3 puts the text 154 points past the
    // margin.
    return fraction == 0 ? 48 : kPDFMargin + fraction * (canvas.pageW - 2 * kPDFMargin) + 4;
}

// Reads the pen at the time of the call, so a row's shading has to be drawn before the pen moves
// past that row.
QRectF rowRect(const PDFCanvas &canvas)
{
    return QRectF(kPDFMargin, canvas.pen, canvas.pageW - 2 * kPDFMargin, kRowHeight);
}

// Leaves the pen at the top of the first body row, which is why drawTable can call it again after
// a page break without further adjustment.
void headerRow(PDFCanvas &canvas, const std::vector<Column> &columns)
{
    fillRect(canvas.ctx, rowRect(canvas), whiteLevel(0.2));
    for (const Column &column : columns)
        canvas.pointText(column.title, {7, QFont::DemiBold}, mediaGuideWhite, cellX(canvas, column.fraction),
                         canvas.pen + 3);
    canvas.pen += kRowHeight;
}

// The header and the rows, shaded in turn. A row that would cross the bottom margin goes on a
// fresh page under a repeated header; the header keeps its first row with it.
void drawTable(PDFCanvas &canvas, const std::vector<Column> &columns, const std::vector<Row> &rows)
{
    // Reserves 36 points for the header and one row, or 18 when there are no rows. The remaining
    // rows are checked one at a time in the loop, so a table longer than a page still works.
    keepRoomFor(canvas, rows.empty() ? kRowHeight : 2 * kRowHeight);
    headerRow(canvas, columns);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!hasRoomFor(canvas, kRowHeight)) {
            canvas.newPage(kPortraitPage.width(), kPortraitPage.height());
            headerRow(canvas, columns);
        }
        // The shade follows the row's index in the whole table, so the light and dark turns carry
        // on across a page break.
        fillRect(canvas.ctx, rowRect(canvas), whiteLevel(i % 2 == 0 ? 0.97 : 0.93));
        // Stops at the shorter of the two lists: a row with too few cells leaves its last columns
        // blank, and cells beyond the columns are not drawn.
        for (size_t c = 0; c < rows[i].size() && c < columns.size(); ++c) {
            const Cell &cell = rows[i][c];
            const double x = cellX(canvas, columns[c].fraction);
            // A long screen name is cut before the next column rather than printed over it.
            const double end = c + 1 < columns.size() ? cellX(canvas, columns[c + 1].fraction) - kCellGap
                                                      : canvas.pageW - kPDFMargin - 4;
            // The room is measured from text start to text start, less the gap. With columns at
            // 0.34 and 0.57 of 500 points the texts begin at 174 and 289, so the cell may take 289
            // - 6 - 174 = 109 points. The last column has no neighbour and ends 4 points inside
            // the right margin instead.
            canvas.pointText(fittedLine(canvas, cell.text, cell.font, end - x), cell.font, cell.color, x,
                             canvas.pen + 4);
        }
        canvas.pen += kRowHeight;
    }
}

// Does not call keepRoomFor, so a caller that wants the heading to stay with what follows must
// reserve the room first.
void subheading(PDFCanvas &canvas, const QString &text, const MediaGuideTheme &theme)
{
    textOnPage(canvas, text, 8, QFont::DemiBold, theme.accent, kPDFMargin);
}

void body(PDFCanvas &canvas, const QString &text, double size = 10)
{
    textOnPage(canvas, text, size, QFont::Normal, pdfDarkGray(), kPDFMargin);
}

void smallBody(PDFCanvas &canvas, const QString &text)
{
    body(canvas, text, 9.5);
}

// A note box, on a fresh page first when it would cross the bottom margin.
void note(PDFCanvas &canvas, const QString &title, const QString &text, const MediaGuideTheme &theme)
{
    // With the pen already at the top margin a new page would offer no more room, so the box is
    // drawn where it is, however tall.
    if (canvas.pen > kPDFMargin)
        keepRoomFor(canvas, noteBoxHeight(canvas, text) + 4);
    drawNoteBox(canvas, title, text, theme);
}

// The pixel minimums are the same for every unit; only the physical height depends on the pitch.
// At 2.6 mm, 30 pixels are 78 mm, and 78 / 25.4 gives 3.1 inches, printed as 78mm / 3.1". The 30
// in the calculation and the "30 px" text state the same minimum and must change together.
std::vector<Row> legibilityRows(std::span<const UnitInfo> units)
{
    std::vector<Row> rows;
    for (const UnitInfo &unit : units) {
        const double heightMM = 30 * unit.pitchMM;
        rows.push_back({{unit.name, kNameFont},
                        {formatFixed(unit.pitchMM, 2) + QStringLiteral(" mm"), kMonoFont},
                        {QStringLiteral("2 px"), kMonoFont},
                        {QStringLiteral("30 px"), kMonoFont},
                        {formatFixed(heightMM, 0) + QStringLiteral("mm / ") + formatFixed(heightMM / 25.4, 1)
                             + QLatin1Char('"'),
                         kMonoFont}});
    }
    return rows;
}

// Cells are matched to columns by position, so their order here must follow the column list given
// to drawTable. The same holds for the other row builders.
std::vector<Row> bitDepthRows(std::span<const UnitInfo> units)
{
    std::vector<Row> rows;
    for (const UnitInfo &unit : units) {
        // Colorlight hardware sends 8 bits whatever the screen is set to.
        const Cell depth = unit.isColorlight ? Cell{QStringLiteral("8 bit (hardware limit)"), kMonoFont, kHardwareLimitColor}
                                             : Cell{storedText(unit.bitDepth), kMonoFont};
        rows.push_back({{unit.name, kNameFont}, {shortName(unit.processorType), kPlainFont}, depth});
    }
    return rows;
}

// Takes nothing from the project: these rows are the same in every guide, whatever screens it
// holds.
std::vector<Row> environmentRows()
{
    const struct
    {
        const char16_t *environment;
        const char16_t *minimum;
        const char16_t *recommended;
    } environments[] = {
        {u"Dark studio / broadcast", u"600 nits", u"800–1,200 nits"},
        {u"Indoor event — lit stage", u"800 nits", u"1,200–2,000 nits"},
        {u"Indoor arena / concert", u"1,200 nits", u"1,500–3,000 nits"},
        {u"Outdoor shade / covered", u"2,000 nits", u"3,000–5,000 nits"},
        {u"Outdoor partial sun", u"4,000 nits", u"5,000–7,000 nits"},
        {u"Outdoor direct sunlight", u"7,000 nits", u"8,000–10,000+ nits"},
    };
    std::vector<Row> rows;
    for (const auto &e : environments) {
        rows.push_back({{QString::fromUtf16(e.environment), kPlainFont},
                        {QString::fromUtf16(e.minimum), kMonoFont, pdfDarkGray()},
                        {QString::fromUtf16(e.recommended), {8, QFont::DemiBold, true}, pdfDarkGray()}});
    }
    return rows;
}

// A unit of 1920 by 1080 gets 96 px at each side and 54 px at top and bottom. Taken off both
// sides, 5 % leaves 1728 of the 1920 pixels, the inner 90 % that the text above the table asks
// for.
std::vector<Row> safeZoneRows(std::span<const UnitInfo> units)
{
    std::vector<Row> rows;
    for (const UnitInfo &unit : units) {
        // 5 % of each side, halves away from zero.
        const int64_t side = clampedRound(double(unit.pixelW) * 0.05);
        const int64_t top = clampedRound(double(unit.pixelH) * 0.05);
        rows.push_back({{unit.name, kNameFont},
                        {pixelSizeText(unit.pixelW, unit.pixelH), kMonoFont},
                        {QString::number(side) + QStringLiteral(" px each side"), kMonoFont},
                        {QString::number(top) + QStringLiteral(" px each edge"), kMonoFont}});
    }
    return rows;
}

} // namespace

void drawDesignGuidelinesPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme)
{
    drawSectionBar(canvas, QStringLiteral("DESIGN GUIDELINES"), theme);
    canvas.pen += 14;

    // The legibility and processor lists are both drawn from this one, so a unit may be missing
    // from those tables and still appear under the safe zones, which use the full list.
    const std::vector<UnitInfo> units = guidelineUnits(walls);
    const std::vector<UnitInfo> legible = legibilityUnits(units);
    const std::vector<UnitInfo> driven = processorUnits(units);
    // False for an empty list, so neither the note nor the room for it is counted when no unit has
    // a processor row.
    const bool colorlight = std::any_of(driven.begin(), driven.end(), [](const UnitInfo &u) { return u.isColorlight; });
    const double unitRows = kRowHeight * double(units.size());
    const double processorRows = kRowHeight * double(driven.size());

    subheading(canvas, QStringLiteral("TEXT & FONT LEGIBILITY"), theme);
    canvas.pen += 8;
    body(canvas, QStringLiteral(u"LED panels are a grid of discrete light sources — text must survive the jump from "
                                u"pixel grid to human eye at distance. Minimum sizes below are derived from each "
                                u"screen's pixel pitch. These are absolute minimums; larger is always safer."));
    canvas.pen += 10;
    // Without any unit to list, the table and its header are left out, while the advice before and
    // after it is still printed.
    if (!legible.empty()) {
        drawTable(canvas,
                  {{QStringLiteral("SCREEN"), 0},
                   {QStringLiteral("PIXEL PITCH"), 0.29},
                   {QStringLiteral("MIN STROKE"), 0.46},
                   {QStringLiteral("MIN CHAR HT"), 0.62},
                   {QStringLiteral("PHYS HT"), 0.78}},
                  legibilityRows(legible));
        canvas.pen += 10;
    }
    note(canvas, QStringLiteral(u"FONT RULES — ALL SCREENS"),
         QStringLiteral(u"Sans-serif fonts only: Arial, Helvetica, Gotham, Futura. Minimum weight Regular or Medium — "
                        u"avoid Thin, Light, or Ultralight. Add 5–10% letter spacing for body text beyond 30 ft "
                        u"viewing distance. Avoid pure white (#FFFFFF) — use #E5E5E5 to preserve character edge "
                        u"definition on high-brightness panels. Avoid pure black (#000000) backgrounds — use #0A0A0A. "
                        u"Minimum contrast ratio: 4:1 for body copy, 7:1 for critical info such as logos, URLs, and "
                        u"event titles. Scrolling or animated text requires 60 fps minimum to prevent visible "
                        u"strobing."),
         theme);
    canvas.pen += 18;

    // Reserves room for the whole block so that heading, table and note stay together. Three
    // processor rows with a Colorlight among them ask for 54 + 80 + 90 + 50 = 274 points, and
    // without one for 184.
    keepRoomFor(canvas, processorRows + 80 + (colorlight ? 90 : 0) + 50);
    subheading(canvas, QStringLiteral("COLOR SPACE & BIT DEPTH"), theme);
    canvas.pen += 8;
    if (!driven.empty()) {
        drawTable(canvas,
                  {{QStringLiteral("SCREEN"), 0}, {QStringLiteral("PROCESSOR"), 0.34}, {QStringLiteral("BIT DEPTH"), 0.57}},
                  bitDepthRows(driven));
        canvas.pen += 8;
        // One note serves the whole table, however many of its rows are Colorlight units.
        if (colorlight) {
            note(canvas, QStringLiteral(u"8-BIT HARDWARE LIMIT — COLORLIGHT"),
                 QStringLiteral("Colorlight X-series processors output 8 bits per channel regardless of project "
                                "settings. Content rendered at 10-bit or 12-bit will be downsampled to 8-bit by the "
                                "hardware. Avoid fine gradients and subtle tonal transitions — these will show visible "
                                "banding. High-contrast graphic content and solid colors perform best on 8-bit "
                                "systems."),
                 theme);
            canvas.pen += 8;
        }
    }
    smallBody(canvas, QStringLiteral(u"Deliver all content in sRGB IEC61966-2.1. Do not embed DCI-P3 or Display P3 "
                                     u"color profiles — LED processors interpret color profiles inconsistently and "
                                     u"color shifts will occur on screen."));
    canvas.pen += 18;

    // The environment table has a fixed height of seven rows with its header, 126 points, so a
    // constant is enough here. The other 64 are for the heading, the gaps and the brightness line.
    keepRoomFor(canvas, 190);
    subheading(canvas, QStringLiteral("BRIGHTNESS & ENVIRONMENT"), theme);
    canvas.pen += 8;
    // Projectors and units without a pitch are never rated here.
    const std::vector<UnitInfo> rated = unitsWithBrightness(legible);
    if (!rated.empty()) {
        smallBody(canvas, QStringLiteral("Rated maximum brightness for configured product(s):  ")
                              + nitsMaxLines(rated).join(QStringLiteral(u"   •   ")));
        canvas.pen += 10;
    }
    drawTable(canvas,
              {{QStringLiteral("ENVIRONMENT"), 0}, {QStringLiteral("MINIMUM"), 0.4}, {QStringLiteral("RECOMMENDED"), 0.62}},
              environmentRows());
    canvas.pen += 18;

    // Counts all units, since the safe zone table lists them all: four units ask for 72 + 70 + 50
    // = 192 points. drawTable by itself would only keep the header and first row together.
    keepRoomFor(canvas, unitRows + 70 + 50);
    subheading(canvas, QStringLiteral("SAFE ZONES"), theme);
    canvas.pen += 8;
    body(canvas, QStringLiteral(u"Keep all critical text and logos within the inner 90% of each screen — a 5% inset "
                                u"from every edge. This accounts for physical panel frame trim, rigging hardware, and "
                                u"edge pixels lost on some products."));
    canvas.pen += 10;
    if (!units.empty()) {
        drawTable(canvas,
                  {{QStringLiteral("SCREEN"), 0},
                   {QStringLiteral("RESOLUTION"), 0.3},
                   {QStringLiteral("SIDE MARGINS"), 0.52},
                   {QStringLiteral("TOP/BOTTOM"), 0.76}},
                  safeZoneRows(units));
    }
}

} // namespace vm
