/*
 * Draws the design guidelines page for hand-made lists of screens and checks the result in two
 * forms. One is a written PDF, read back as text or rendered to images; the other is a recording
 * of the paint calls, with their positions, colours and page numbers. Both go through the same
 * `draw` helper, so page counts and positions taken from one can be held against the other. The
 * unit list behind the tables is also tested by itself, without a page. Tests tell headers and
 * rows apart by fill size and colour, so a change to the table's geometry or greys has to be made
 * in the recording helper too.
 */
#include "mediaguide/DesignGuidelinesPage.h"

#include "grid/RenderColors.h"
#include "mediaguide/UnitInfo.h"
#include "model/PanelSpecs.h"
#include "support/LocaleRun.h"
#include "support/PdfFileChecks.h"
#include "support/RecordedGuidePage.h"
#include "support/ScreenshotFolder.h"
#include "RecordedDrawing.h"
#include "WrittenGuidePdf.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace vm::test {
namespace {

const MediaGuideTheme kTheme(kMediaGuideFallbackAccent);
const QColor kOrange = detail::srgbColor(0.72, 0.35, 0);

// A custom screen of one panel with these pixels and this rated brightness.
ScreenBuilder ratedScreen(const QString &name, int64_t width, int64_t height, int64_t nits)
{
    // Writes through `customSpec` without a check, so it relies on `pixelScreen` having filled it.
    return pixelScreen(name, width, height).with([&](ScreenWall &w) { w.customSpec->maxNits = nits; });
}

ScreenBuilder projectorScreen(const QString &name)
{
    return makeScreen(ProductType::projector, 2, 1).named(name);
}

void draw(PDFCanvas &canvas, const std::vector<ScreenWall> &walls)
{
    drawDesignGuidelinesPage(canvas, walls, kTheme);
}

// Takes the text route: the base class gets a callback that draws the section, and the tests then
// read `text`, `pages` and `path`. The screens are captured by reference, so the list has to be
// alive while the callback runs.
struct WrittenSection : WrittenGuidePdf
{
    explicit WrittenSection(const std::vector<ScreenWall> &walls)
        : WrittenGuidePdf([&](PDFCanvas &canvas) { draw(canvas, walls); })
    {
    }
};

// Takes the paint-call route. `startPen` sets how far down the page drawing begins, which lets a
// test push a part towards the bottom margin, and a very tall `page` keeps everything on one
// sheet.
struct Recorded : RecordedGuidePage
{
    Recorded(const std::vector<ScreenWall> &walls, double startPen, QSizeF page = kPortraitPage)
        : RecordedGuidePage([&](PDFCanvas &canvas) { draw(canvas, walls); }, startPen, page)
    {
    }

    // A header is recognised only by its dark 0.2 grey on a bar of row size.
    std::vector<PaintRecord> headers() const { return fillsOfColor(whiteLevel(0.2)); }
    std::vector<PaintRecord> fillsOfColor(const QColor &color) const
    {
        // Table bars are 532 points wide, the 612 point page less 40 on either side, and 18 high.
        // Fills of another size, such as the accent bar, never get this far.
        std::vector<PaintRecord> found;
        for (const PaintRecord &fill : fillsOfSize(532, 18)) {
            if (fill.color == color)
                found.push_back(fill);
        }
        return found;
    }
    // Every row-sized bar that is not header grey counts as data, in drawing order across all
    // tables. A new 532 × 18 fill elsewhere on the page would therefore shift the indexes the
    // tests use.
    std::vector<PaintRecord> dataRows() const
    {
        std::vector<PaintRecord> rows;
        for (const PaintRecord &fill : fillsOfSize(532, 18)) {
            if (fill.color != whiteLevel(0.2))
                rows.push_back(fill);
        }
        return rows;
    }
};

TEST(GuidelineUnits, OnePerScreenAndGroup)
{
    const QUuid g = QUuid::createUuid();
    const QUuid p = QUuid::createUuid();
    // Nine screens make four units: two lone screens and two groups. The group `g` is spread
    // between other entries, yet its unit stands where its first member does, ahead of "Manual".
    const std::vector<ScreenWall> walls{
        makeScreen(2, 1).named("Main"),
        groupMember(g, ratedScreen("", 300, 200, 5000), 0),
        pixelScreen("Manual", 1920, 1080).with([](ScreenWall &w) {
            w.manualCanvasWidth = 1000;
            w.manualCanvasHeight = 500;
        }),
        // Named second: it stands for the group's pitch, processor and bit depth.
        groupMember(g, ratedScreen("B", 250, 400, 1500), 300).withProcessor(ProcessorType::colorlightX16).with([](ScreenWall &w) {
            w.bitDepth = BitDepth::bit12;
        }),
        // Its manual canvas is left out of the group's extent.
        groupMember(g, projectorScreen("C"), 550).with([](ScreenWall &w) { w.manualCanvasWidth = 9999; }),
        groupMember(p, projectorScreen(""), 0),
        groupMember(p, projectorScreen(""), 2),
    };
    const std::vector<UnitInfo> units = guidelineUnits(walls);
    ASSERT_EQ(units.size(), 4u);

    EXPECT_EQ(units[0].name, "Main");
    // A 500 mm panel with 192 pixels across gives 2.604 mm, which the tables print as 2.60 mm.
    EXPECT_DOUBLE_EQ(units[0].pitchMM, 500.0 / 192);
    EXPECT_EQ(units[0].maxNits, 1500);
    EXPECT_EQ(units[0].processorType, ProcessorType::bromptonSX40);
    EXPECT_FALSE(units[0].isColorlight);
    EXPECT_EQ(units[0].pixelW, 384);
    EXPECT_EQ(units[0].pixelH, 384);

    EXPECT_EQ(units[1].name, "B");
    EXPECT_DOUBLE_EQ(units[1].pitchMM, 500.0 / 250);
    // Neither the first member's 5000 nits nor the projector's missing rating sets the group's
    // value.
    EXPECT_EQ(units[1].maxNits, 1500);
    EXPECT_EQ(units[1].processorType, ProcessorType::colorlightX16);
    EXPECT_EQ(units[1].bitDepth, BitDepth::bit12);
    EXPECT_TRUE(units[1].isColorlight);
    EXPECT_FALSE(units[1].isProjector);
    const int64_t projectorW = pixelWidth(walls[4]);
    // B starts at 300 and is 250 wide, so it ends at 550, just where the projector begins. The
    // group is thus 550 plus the projector's own width, not 550 plus the 9999 of its manual
    // canvas.
    EXPECT_EQ(units[1].pixelW, std::max<int64_t>(550, 550 + projectorW));
    EXPECT_EQ(units[1].pixelH, std::max<int64_t>(400, pixelHeight(walls[4])));

    EXPECT_EQ(units[2].name, "Manual");
    EXPECT_EQ(units[2].pixelW, 1000);
    EXPECT_EQ(units[2].pixelH, 500);

    // A group without names takes its first member's short label; projectors have no pitch
    // and no rated brightness.
    EXPECT_EQ(units[3].name, productShortLabel(walls[5]));
    EXPECT_TRUE(units[3].isProjector);
    EXPECT_EQ(units[3].pitchMM, 0);
    EXPECT_EQ(units[3].maxNits, 0);

    // The projector group drops out and three units remain. "Manual" is still among them, because
    // a pitch is enough here, but it has no rated brightness and so gets no line in the list
    // below.
    const std::vector<UnitInfo> legible = legibilityUnits(units);
    ASSERT_EQ(legible.size(), 3u);
    EXPECT_EQ(nitsMaxLines(unitsWithBrightness(legible)),
              (QStringList{"Main: 1500 nits max", "B: 1500 nits max"}));
    // A unit that is no projector is dropped as well once its pitch is zero.
    UnitInfo noPitch = units[0];
    noPitch.pitchMM = 0;
    EXPECT_TRUE(legibilityUnits(std::vector<UnitInfo>{noPitch}).empty());
    EXPECT_TRUE(nitsMaxLines({}).isEmpty());
}

TEST(DesignGuidelinesPage, TablesAsPopplerReadsThem)
{
    // The expected texts below keep decimal points, as in "2.60 mm", so a run under a
    // decimal-comma locale shows that the page's numbers do not follow the locale.
    if (isDecimalCommaRun())
        expectDecimalComma();
    const QUuid g = QUuid::createUuid();
    const QString environmentTable = QStringLiteral(
        u"ENVIRONMENT MINIMUM RECOMMENDED Dark studio / broadcast 600 nits 800–1,200 nits Indoor event — lit stage "
        u"800 nits 1,200–2,000 nits Indoor arena / concert 1,200 nits 1,500–3,000 nits Outdoor shade / covered "
        u"2,000 nits 3,000–5,000 nits Outdoor partial sun 4,000 nits 5,000–7,000 nits Outdoor direct sunlight "
        u"7,000 nits 8,000–10,000+ nits");
    const QString colorlightNote = QStringLiteral(u"8-BIT HARDWARE LIMIT — COLORLIGHT");
    // The character height in the first case follows from the pitch: 30 px × 2.604 mm is 78 mm,
    // and divided by 25.4 that is 3.1 inches.
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        QStringList inOrder;
        // Looked for in the whole extracted text, not just near one table, so each entry has to be
        // something that no other part of the page prints.
        QStringList absent;
    } cases[] = {
        {"a Graphite screen",
         {makeScreen(2, 1).named("Main")},
         {"TEXT & FONT LEGIBILITY", "SCREEN PIXEL PITCH MIN STROKE MIN CHAR HT PHYS HT",
          "Main 2.60 mm 2 px 30 px 78mm / 3.1\"", u"FONT RULES — ALL SCREENS"_s, "COLOR SPACE & BIT DEPTH",
          "SCREEN PROCESSOR BIT DEPTH", "Main SX40 10 bit (default)", "Deliver all content in sRGB",
          "BRIGHTNESS & ENVIRONMENT", "Rated maximum brightness for configured product(s): Main: 1500 nits max",
          environmentTable, "SAFE ZONES", "SCREEN RESOLUTION SIDE MARGINS TOP/BOTTOM",
          u"Main 384×384 19 px each side 19 px each edge"_s},
         {colorlightNote, "hardware limit"}},
        {"projectors only",
         {projectorScreen("Left"), projectorScreen("Right")},
         {"TEXT & FONT LEGIBILITY", u"FONT RULES — ALL SCREENS"_s, "COLOR SPACE & BIT DEPTH",
          "BRIGHTNESS & ENVIRONMENT", environmentTable, "SAFE ZONES", "Left", "Right"},
         // No LED processor drives a projector: no processor or bit-depth row.
         {"PIXEL PITCH", "Rated maximum", "nits max", "SCREEN PROCESSOR BIT DEPTH", "SX40", "10 bit"}},
        {"a custom product without spec",
         {makeScreen(ProductType::custom, 2, 1).named("Cust"), makeScreen(1, 1).named("Main")},
         {"Cust 2.60 mm 2 px 30 px 78mm / 3.1\"", "Main 2.60 mm",
          "Rated maximum brightness for configured product(s): Main: 1500 nits max ENVIRONMENT"},
         {"Cust: "}},
        {"a Colorlight processor",
         {makeScreen(1, 1).named("LED").withProcessor(ProcessorType::colorlightX16).with([](ScreenWall &w) {
             // Asks for 12 bit on purpose: the row has to show the processor's 8 bit limit
             // instead, and "12 bit" may not appear at all.
             w.bitDepth = BitDepth::bit12;
         })},
         {"LED X16 8 bit (hardware limit)", colorlightNote, "Colorlight X-series processors output 8 bits",
          "Deliver all content in sRGB"},
         {"12 bit"}},
        {"a group of 1500 and 5000 nits",
         {groupMember(g, ratedScreen("", 200, 100, 5000), 0, "Stage"), groupMember(g, ratedScreen("Side", 200, 100, 1500), 200)},
         {"Stage 2.50 mm", "Stage: 1500 nits max", u"Stage 400×100 20 px each side 5 px each edge"_s},
         {"5000"}},
        {"margins rounded half away from zero",
         {pixelScreen("HD", 1920, 1080), pixelScreen("Narrow", 250, 30),
          pixelScreen("Manual", 1920, 1080).with([](ScreenWall &w) {
              // Margins are 5 % of the canvas, so this screen gets 50 px from its manual 1000 and
              // not 96 from its 1920 panels' pixels. In the "Narrow" screen 250 gives 12.5 and 30
              // gives 1.5, which become 13 and 2.
              w.manualCanvasWidth = 1000;
              w.manualCanvasHeight = 500;
          })},
         {u"HD 1920×1080 96 px each side 54 px each edge"_s, u"Narrow 250×30 13 px each side 2 px each edge"_s,
          u"Manual 1000×500 50 px each side 25 px each edge"_s},
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WrittenSection written(c.walls);
        expectTextsInOrder(written.text, QStringList{QStringLiteral("DESIGN GUIDELINES")} + c.inOrder);
        for (const QString &text : c.absent)
            EXPECT_FALSE(written.text.contains(text)) << text.toStdString();
    }
}

TEST(DesignGuidelinesPage, ColorlightDepthInOrange)
{
    const std::vector<ScreenWall> walls{
        makeScreen(1, 1).named("LED").withProcessor(ProcessorType::colorlightX4).with([](ScreenWall &w) {
            w.bitDepth = BitDepth::bit8;
        }),
        makeScreen(1, 1).named("Other").with([](ScreenWall &w) { w.bitDepth = BitDepth::bit12ULL; })};
    const Recorded page(walls, 40);
    EXPECT_EQ(page.text(QStringLiteral("8 bit (hardware limit)")).color, kOrange);
    EXPECT_EQ(page.text(QStringLiteral("12 bpc ULL")).color, QColor(kBlackColor));
    // Rows shaded in turn within each table.
    const std::vector<PaintRecord> rows = page.dataRows();
    // Two units in the legibility table, two in the bit-depth table, six fixed environments and
    // two safe-zone rows. The tables therefore start at rows 0, 2, 4 and 10, the indexes checked
    // next.
    ASSERT_EQ(rows.size(), 2u + 2u + 6u + 2u);
    for (size_t start : {size_t(0), size_t(2), size_t(4), size_t(10)})
        EXPECT_EQ(rows[start].color, whiteLevel(0.97)) << start;
    EXPECT_EQ(rows[5].color, whiteLevel(0.93));
}

// The height of one line of the subheading's font, so a subheading's drawn text tells the pen
// it was drawn at.
double subheadingOffset()
{
    // The wording does not matter for the offset, but the size and weight must match those of the
    // page's subheadings, or every pen derived from it is off.
    const RecordedDrawing line([](PDFCanvas &canvas) {
        canvas.text(QStringLiteral("SAFE ZONES"), 8, QFont::DemiBold, kBlackColor, 40);
    });
    return line.text(QStringLiteral("SAFE ZONES")).rect.top() - 40;
}

// Before the bit-depth part, the brightness part and the safe zones the page asks for room
// that grows by 18 points a unit (and 90 more with a Colorlight processor).
TEST(DesignGuidelinesPage, BreaksBeforeEachPart)
{
    const double offset = subheadingOffset();
    for (const bool colorlight : {false, true}) {
        SCOPED_TRACE(colorlight);
        std::vector<ScreenWall> walls;
        // Twenty units account for 20 × 18 = 360 points of the room asked for before the bit-depth
        // part (490) and the safe zones (480).
        for (int i = 0; i < 20; ++i)
            walls.push_back(pixelScreen(QStringLiteral("S%1").arg(i), 192, 108));
        if (colorlight)
            walls[7].processorType = ProcessorType::colorlightX40;
        // A page 20000 points high holds everything without a break, so the positions read from it
        // are the ones the parts have when nothing forces them onto a new page.
        const Recorded tall(walls, 40, QSizeF(612, 20000));
        const auto landing = [offset](const QString &title) {
            // Reports where a title ended up as page and pen, with the font offset taken off so
            // that it compares directly with pen positions.
            return [offset, title](const Recorded &r) {
                const PaintRecord text = r.text(title);
                return Landing(text.page, text.rect.top() - offset);
            };
        };
        const auto penAt = [&](const QString &title) { return tall.text(title).rect.top() - offset; };
        const QString bitDepth = QStringLiteral("COLOR SPACE & BIT DEPTH");
        const QString brightness = QStringLiteral("BRIGHTNESS & ENVIRONMENT");
        const QString safeZones = QStringLiteral("SAFE ZONES");
        const std::vector<RoomTest<Recorded>> tests{
            {"bit depth", penAt(bitDepth), colorlight ? 580.0 : 490.0, landing(bitDepth)},
            {"brightness", penAt(brightness), 190, landing(brightness)},
            {"safe zones", penAt(safeZones), 480, landing(safeZones)},
        };
        // Each trial redraws the same screens on the normal page from another start pen.
        expectEachRoomTestBreaks(tests, [&](double startPen) { return Recorded(walls, startPen); }, tall.allTexts());
    }
}

// Many units: every table goes on over the pages it needs under a repeated header, no row
// crosses the bottom margin, and the written file has the recording's pages.
TEST(DesignGuidelinesPage, ManyUnitsKeepEveryRowOnThePaper)
{
    std::vector<ScreenWall> walls;
    for (int i = 0; i < 60; ++i)
        walls.push_back(ratedScreen(QStringLiteral("Screen %1").arg(i), 200, 100, 1000 + i));
    const Recorded page(walls, 40);
    const std::vector<PaintRecord> headers = page.headers();
    // Four tables need four headers, so a larger count means that at least one was repeated after
    // a break.
    EXPECT_GT(headers.size(), 4u);
    for (const PaintRecord &row : page.dataRows()) {
        EXPECT_LE(row.rect.bottom(), 792 - 40 + 1e-6);
        // Each page's rows sit under a header on that page.
        EXPECT_TRUE(std::any_of(headers.begin(), headers.end(), [&](const PaintRecord &h) {
            return h.page == row.page && h.rect.top() < row.rect.top();
        }));
    }
    // Text boxes get half a point of slack, where the row bars above are held to the margin at 752
    // almost exactly.
    for (const PaintRecord &text : page.device.texts())
        EXPECT_LE(text.rect.bottom(), 792 - 40 + 0.5) << text.text.toStdString();
    // Every unit in each of its three tables.
    const QStringList texts = page.allTexts();
    // The count compares whole strings, so "Screen 1" does not match "Screen 10", nor the
    // brightness line that begins with the same name.
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(texts.count(QStringLiteral("Screen %1").arg(i)), 3) << i;
    const WrittenSection written(walls);
    EXPECT_EQ(written.pages, int(page.device.pages().size()));
    EXPECT_TRUE(written.text.contains(QStringLiteral(u"Screen 59 200×100 10 px each side 5 px each edge")));
    EXPECT_TRUE(written.text.contains(QStringLiteral("Screen 59 SX40 10 bit (default)")));

    // A project that fits draws each header once; one without screens only the environments.
    const Recorded small({pixelScreen("A", 100, 100), pixelScreen("B", 100, 100)}, 40);
    EXPECT_EQ(small.headers().size(), 4u);
    const Recorded empty({}, 40);
    // Without units the three unit tables vanish along with their headers, and the environment
    // table keeps its six rows.
    EXPECT_EQ(empty.headers().size(), 1u);
    EXPECT_EQ(empty.dataRows().size(), 6u);
}

// A long screen name is cut with an ellipsis before the next column in each of its three
// tables instead of running into it; short names stay whole.
TEST(DesignGuidelinesPage, LongNamesStopBeforeTheNextColumn)
{
    const QString longName = QStringLiteral("Upstage Mixed Processor Group North");
    const Recorded page({ratedScreen(longName, 1440, 1152, 1500), ratedScreen("Side", 200, 100, 1500)}, 40);
    const std::vector<PaintRecord> texts = page.device.texts();
    int cut = 0;
    for (const PaintRecord &text : texts) {
        // Dropping the ellipsis leaves the part of the name that was kept, which must be the
        // beginning of the long name. Other shortened texts are passed over.
        if (!text.text.endsWith(QChar(0x2026)) || !longName.startsWith(text.text.chopped(1)))
            continue;
        ++cut;
        std::optional<double> next;
        for (const PaintRecord &other : texts) {
            // Finds the nearest text to the right on the same line, taking tops less than a point
            // apart as one line. That is the cell the name must not reach.
            if (other.page == text.page && std::abs(other.rect.top() - text.rect.top()) < 1
                && other.rect.left() > text.rect.left() && (!next || other.rect.left() < *next))
                next = other.rect.left();
        }
        ASSERT_TRUE(next.has_value());
        EXPECT_LE(text.rect.right(), *next) << text.text.toStdString();
    }
    // Without this count the loop would also pass if no name had been cut at all.
    EXPECT_EQ(cut, 3);
    EXPECT_EQ(page.allTexts().count(QStringLiteral("Side")), 3);
}

TEST(DesignGuidelinesPage, RenderedByPoppler)
{
    const QUuid g = QUuid::createUuid();
    const std::vector<ScreenWall> walls{
        makeScreen(4, 2).named("Main"),
        groupMember(g, ratedScreen("", 200, 100, 5000), 0, "Stage"),
        groupMember(g, ratedScreen("Side", 200, 100, 1500), 200).withProcessor(ProcessorType::colorlightX16),
        projectorScreen("Back")};
    const WrittenSection written(walls);
    const Recorded recorded(walls, 40);
    // Has to stop the test on a mismatch, because a page number from the recording is used below
    // to pick a rendered image.
    ASSERT_EQ(written.pages, int(recorded.device.pages().size()));
    const ScreenshotFolder shots;
    std::vector<QImage> pages;
    // The renderer counts pages from 1 while the recording counts from 0, so the image of page 1
    // lands at index 0, where `header.page` expects it.
    for (int p = 1; p <= written.pages; ++p)
        pages.push_back(
            pdfPageImage(written.path, p, 144, shots.file(QStringLiteral("design-guidelines-page%1").arg(p))));
    // At 144 dpi one point is two pixels, hence the factor 2 on every coordinate. This samples the
    // accent bar at (300, 55) points.
    const QColor bar = pages.front().pixelColor(2 * 300, 2 * 55);
    const QColor accent = kMediaGuideFallbackAccent.toRgb();
    EXPECT_NEAR(bar.red(), accent.red(), 2);
    EXPECT_NEAR(bar.blue(), accent.blue(), 2);
    const PaintRecord header = recorded.headers().at(0);
    // Samples close to the header's right end at 572 and one point below its top edge, to land on
    // the bar's fill.
    const QColor dark = pages.at(size_t(header.page)).pixelColor(2 * 565, int(2 * (header.rect.top() + 1)));
    // The 0.2 grey is 0.2 × 255 = 51 in an 8-bit channel.
    EXPECT_NEAR(dark.red(), 51, 2);
}

} // namespace
} // namespace vm::test
