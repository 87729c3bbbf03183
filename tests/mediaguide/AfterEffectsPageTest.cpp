/*
 * Exercises drawAfterEffectsPage by drawing the same Section in two ways. A written PDF gives its
 * text, page count and rendered pixels; a recorded drawing gives the colour, place and page of
 * each fill and text. Both go through draw(), so one Section yields comparable results, and two
 * tests hold the page counts of the two against each other. The page-break test first records on a
 * very tall page to learn where each block starts, then shifts the start pen so that a block just
 * fits or just misses a portrait page.
 */
#include "mediaguide/AfterEffectsPage.h"

#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "support/PdfFileChecks.h"
#include "support/RecordedGuidePage.h"
#include "support/ScreenshotFolder.h"
#include "RecordedDrawing.h"
#include "WrittenGuidePdf.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace vm::test {
namespace {

using Layout = ContentLayoutExportMode;

const MediaGuideTheme kTheme(kMediaGuideFallbackAccent);

using Section = GuideSection;

// Passes the Section's fields on with the shared theme, so the tests differ only in their Section
// and start pen.
void draw(PDFCanvas &canvas, const Section &section)
{
    drawAfterEffectsPage(canvas, section.walls, section.project, section.gapNote, section.layout, kTheme);
}

struct WrittenSection : WrittenGuidePdf
{
    // The lambda holds section by reference, and callers pass temporaries, so the drawing must be
    // finished before the constructor returns.
    explicit WrittenSection(const Section &section, double startPen = 40)
        : WrittenGuidePdf([&](PDFCanvas &canvas) { draw(canvas, section); }, startPen)
    {
    }
};

// Fragments of longer sentences, matched as substrings. The gap note has its own wording in each
// layout: kGapFull for the full raster, kGapPerScreen per screen, kGapParts for screens and parts.
const QString kGapFull = QStringLiteral("Black areas between screen regions represent physical gaps.");
const QString kGapPerScreen = QStringLiteral("Refer to the all-screens canvas to understand gap areas");
const QString kGapParts = QStringLiteral("Black areas between screen regions in group-level comps");
const QString kGroupsPerScreen = QStringLiteral("For screens within combined groups, open");
const QString kMixed = QStringLiteral("Mixed pixel-pitch groups use an interpolated canvas:");
const QString kStandalone = QStringLiteral("For standalone screens: open [ScreenName]_design");

QString rasterSize(const std::vector<ScreenWall> &walls)
{
    // The expected size comes from the same geometry function the guide has at hand, so the test
    // checks that the page prints that size, not the arithmetic behind it.
    const PixelExtent size = fullRasterCanvasSize(walls);
    return QString::number(size.width) + QStringLiteral(u"×") + QString::number(size.height);
}

TEST(AfterEffectsPage, TextsFollowLayoutGapSwitchAndGroups)
{
    const QUuid g = QUuid::createUuid();
    const std::vector<ScreenWall> lone{pixelScreen("Left", 1920, 1080),
                                       pixelScreen("Right", 1280, 720).with([](ScreenWall &w) {
                                           // A manual canvas width replaces the pixel width in the
                                           // printed size: Right is 1280 wide but is expected as
                                           // 1300×720.
                                           w.manualCanvasWidth = 1300;
                                       })};
    // Adds a group of two members to the lone screens. B starts at 500 and has a manual canvas
    // width of 900, so Stage is expected as 500 + 900 = 1400 wide, while B's own member line still
    // says 300×400.
    std::vector<ScreenWall> grouped = lone;
    grouped.push_back(groupMember(g, pixelScreen("A", 500, 400), 0, "Stage"));
    grouped.push_back(groupMember(g, pixelScreen("B", 300, 400), 500).with([](ScreenWall &w) {
        w.manualCanvasWidth = 900;
    }));
    // A group of two kinds of screen. Its expected canvas is 560×112, whereas simply adding P's
    // 300 pixels to its offset of 224 would give 524, so the case fails if the members are not
    // brought to a common scale.
    std::vector<ScreenWall> mixed = lone;
    mixed.push_back(groupMember(g, vanishScreen("V", 2, 1), 0, "Mix"));
    mixed.push_back(groupMember(g, pixelScreen("P", 300, 100), 224));

    // Each case lists texts that must be printed and texts that must not. The absent ones carry as
    // much weight: they show that a note goes away with its switch, its groups or its layout.
    const struct
    {
        std::string name;
        Layout layout;
        bool gapNote;
        std::vector<ScreenWall> walls;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"full raster, gaps, groups", Layout::fullRaster, true, grouped,
         {kGapFull, QStringLiteral("Show_ALL_SCREENS_Canvas.svg  (") + rasterSize(grouped) + QStringLiteral(" px)"),
          QStringLiteral("Open Show_full_raster from")},
         {kMixed, QStringLiteral(u"•")}},
        {"full raster, gaps, no groups", Layout::fullRaster, true, lone, {}, {kGapFull}},
        {"full raster, no gaps, groups", Layout::fullRaster, false, grouped, {}, {kGapFull}},
        {"per screen, gaps, groups", Layout::perScreen, true, grouped,
         {kGapPerScreen, kGroupsPerScreen, QStringLiteral(u"•  Left_design:  1920×1080 px"),
          QStringLiteral(u"•  Right_design:  1300×720 px"), QStringLiteral(u"•  Stage_design:  1400×400 px"),
          QStringLiteral("open [GroupName]_design")},
         // The script designs a group in one composition, never one per member.
         {kMixed, QStringLiteral("(group)"), QStringLiteral("Stage_A_design"), QStringLiteral("Stage_B_design"),
          QStringLiteral("[GroupName]_[ScreenName]_design")}},
        {"per screen, no gaps, groups", Layout::perScreen, false, grouped, {kGroupsPerScreen}, {kGapPerScreen}},
        {"per screen, gaps, no groups", Layout::perScreen, true, lone, {}, {kGapPerScreen, kGroupsPerScreen}},
        {"per screen, mixed group", Layout::perScreen, false, mixed,
         {kMixed, QStringLiteral(u"•  Mix_design:  560×112 px")}, {QStringLiteral("Mix_V_design")}},
        {"parts, gaps, groups", Layout::perScreenAndParts, true, grouped,
         {kGapParts, kStandalone, QStringLiteral(u"•  Stage_design (group):  1400×400 px"),
          QStringLiteral(u"↳  Stage_B_design (member):  300×400 px")},
         {}},
        {"parts, no gaps, no groups", Layout::perScreenAndParts, false, lone,
         {kStandalone, QStringLiteral("For spanning content across a combined group:")}, {kGapParts}},
        {"parts, mixed group", Layout::perScreenAndParts, true, mixed, {}, {kMixed}},
    };
    for (const auto &c : cases) {
        // Names the failing case, since all of them share the same expectations below.
        SCOPED_TRACE(c.name);
        const WrittenSection written({c.walls, QStringLiteral("Show"), c.gapNote, c.layout});
        // What every layout prints, in order.
        expectTextsInOrder(written.text,
                           {QStringLiteral("AFTER EFFECTS / MOTION GRAPHICS"), QStringLiteral("Composition Structure"),
                            QStringLiteral("Run the JSX Script"), QStringLiteral("select Show_AE.jsx."),
                            QStringLiteral("Verify: File"), QStringLiteral("Understand the Structure"),
                            QStringLiteral("Create Your Motion Graphics"), QStringLiteral("Screen Guides"),
                            QStringLiteral("Export Settings"), QStringLiteral("[ScreenName]_[WxH].mov"),
                            QStringLiteral("Render Queue Setup"), QStringLiteral("*Stretch*"),
                            QStringLiteral("Composition Reference")});
        // The document's text comes with its white space collapsed.
        for (const QString &text : c.present)
            EXPECT_TRUE(written.text.contains(text.simplified())) << text.toStdString();
        // The absent texts are collapsed too. One with a double space could otherwise never match,
        // and its check would pass whatever the page printed.
        for (const QString &text : c.absent)
            EXPECT_FALSE(written.text.contains(text.simplified())) << text.toStdString();
    }
}

TEST(AfterEffectsPage, ReferenceTableRowsAndShading)
{
    const QUuid g = QUuid::createUuid();
    // The group's members stand on either side of the graphite screen and have no names, so the
    // table has to gather them into one row, labelled "Combined", although they are not neighbours
    // in the list.
    std::vector<ScreenWall> walls{groupMember(g, pixelScreen("", 500, 400), 0),
                                  makeScreen(ProductType::graphite, 2, 1).with([](ScreenWall &w) {
                                      w.frequency = Frequency::hz50;
                                  })};
    walls.push_back(groupMember(g, pixelScreen("", 300, 400), 500).with([](ScreenWall &w) { w.manualCanvasWidth = 900; }));
    for (int i = 0; i < 30; ++i)
        walls.push_back(pixelScreen(QStringLiteral("S%1").arg(i), 100, 100));
    // Only the walls are given; the other Section fields keep their defaults.
    const RecordedGuidePage page([&](PDFCanvas &canvas) { draw(canvas, {walls}); }, 40, kPortraitPage);
    // Table rows are recognised by the size of their background: 532 is a 612 point page less 40
    // on both sides, and 18 is the row height.
    const std::vector<PaintRecord> rows = page.fillsOfSize(532, 18);
    // 33 walls give 32 rows because the two group members share one. This has to be an ASSERT, as
    // front() and back() below need a filled vector.
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_GT(rows.back().page, rows.front().page); // the table goes on over a page break
    // The shading follows the row's number in the whole table, so it does not start again after a
    // page break.
    for (size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r].color, r % 2 == 0 ? whiteLevel(0.97) : whiteLevel(0.93)) << r;

    // The table's cells, known by the line each shares with its row's name (the folder tree
    // above names the same units).
    const auto cellsBeside = [&](const QString &name) {
        QStringList cells;
        // The row found below is an iterator into this vector, so the search and the loop must use
        // the same copy.
        const std::vector<PaintRecord> texts = page.device.texts();
        // Searches from the end because the table is drawn after the folder tree, so the last
        // match is the table's cell.
        const auto row = std::find_if(texts.rbegin(), texts.rend(), [&](const PaintRecord &t) { return t.text == name; });
        // The page is compared as well as the height, because the same height occurs on every
        // page. A name that is not found gives an empty list, which fails the comparison instead
        // of reading past the end.
        for (const PaintRecord &text : texts) {
            if (row != texts.rend() && text.page == row->page && std::abs(text.rect.top() - row->rect.top()) < 2)
                cells << text.text;
        }
        return cells;
    };
    EXPECT_EQ(cellsBeside(QStringLiteral("Combined")),
              (QStringList{"Combined", QStringLiteral(u"1400×400"), "60 fps", "ProRes 422 HQ"}));
    // The unnamed graphite screen is listed as GP2.6, and its 50 Hz setting shows up as 50 fps.
    EXPECT_EQ(cellsBeside(QStringLiteral("GP2.6")),
              (QStringList{"GP2.6", QStringLiteral(u"384×384"), "50 fps", "ProRes 4444"}));
    const QStringList texts = page.allTexts();
    // Counts whole texts, so a sentence that merely mentions the codec is not included: thirty S
    // screens plus the graphite one make 31, and the group has the single 422 HQ.
    EXPECT_EQ(texts.count(QStringLiteral("ProRes 4444")), 31);
    EXPECT_EQ(texts.count(QStringLiteral("ProRes 422 HQ")), 1);
    // No text may reach below 752, the page height of 792 less the 40 point margin; half a point
    // is allowed for rounding.
    for (const PaintRecord &text : page.device.texts())
        EXPECT_LE(text.rect.bottom(), 792 - 40 + 0.5) << text.text.toStdString();
}

TEST(AfterEffectsPage, LongCompositionListsStayAboveTheMargin)
{
    std::vector<ScreenWall> walls;
    for (int i = 0; i < 70; ++i)
        walls.push_back(pixelScreen(QStringLiteral("Screen %1").arg(i), 640, 360));
    // These two layouts print one line per composition, so seventy screens make a list longer than
    // a page.
    for (const Layout layout : {Layout::perScreen, Layout::perScreenAndParts}) {
        const RecordedGuidePage page([&](PDFCanvas &canvas) { draw(canvas, {walls, {}, true, layout}); }, 40,
                                     kPortraitPage);
        for (const PaintRecord &text : page.device.texts())
            EXPECT_LE(text.rect.bottom(), 792 - 40 + 0.5) << text.text.toStdString();
        // The margin check alone would also pass if the list were cut short. Finding the last
        // screen beyond page 0, the first page, shows that the list was carried on.
        const PaintRecord last = page.text(QStringLiteral(u"•  Screen 69_design:  640×360 px"));
        EXPECT_GE(last.page, 1);
    }
}

TEST(AfterEffectsPage, PrintsTheBundlesFileNames)
{
    // The slash and the colon are expected to drop out of the file names while the space stays:
    // "Tour/Main: 2025" becomes "TourMain 2025".
    Section section{{pixelScreen("A", 100, 100)}, QStringLiteral("Tour/Main: 2025"), true, Layout::fullRaster};
    const WrittenSection written(section);
    EXPECT_TRUE(written.text.contains(QStringLiteral("select TourMain 2025_AE.jsx.")));
    EXPECT_TRUE(written.text.contains(QStringLiteral("TourMain 2025_ALL_SCREENS_Canvas.svg")));
    EXPECT_TRUE(written.text.contains(QStringLiteral("Open TourMain 2025_full_raster")));
    // A project name of nothing but spaces counts as no name, and the file names fall back to
    // "project".
    section.project = QStringLiteral("  ");
    EXPECT_TRUE(WrittenSection(section).text.contains(QStringLiteral("select project_AE.jsx.")));
}

// Each page rendered by pdftoppm: the accent bar on the first, the table's first light row.
TEST(AfterEffectsPage, RenderedByPoppler)
{
    const QUuid g = QUuid::createUuid();
    const Section section{{pixelScreen("Main", 1920, 1080), groupMember(g, vanishScreen("V", 4, 2), 0, "Stage"),
                           groupMember(g, pixelScreen("Side", 960, 1080), 448), makeScreen(2, 1)},
                          QStringLiteral("Show"), true, Layout::perScreen};
    const WrittenSection written(section);
    const RecordedGuidePage recorded([&](PDFCanvas &canvas) { draw(canvas, section); }, 40, kPortraitPage);
    // The recording's page numbers pick the rendered images below, so both must have the same
    // pages before any pixel is compared.
    ASSERT_EQ(written.pages, int(recorded.device.pages().size()));
    const ScreenshotFolder shots;
    std::vector<QImage> pages;
    // The PDF's pages count from 1 and the recorded ones from 0. At 144 dpi one point is two
    // pixels, hence the doubled coordinates below.
    for (int p = 1; p <= written.pages; ++p)
        pages.push_back(pdfPageImage(written.path, p, 144, shots.file(QStringLiteral("after-effects-page%1").arg(p))));
    const QColor bar = pages.front().pixelColor(2 * 300, 2 * 55);
    const QColor accent = kMediaGuideFallbackAccent.toRgb();
    EXPECT_NEAR(bar.red(), accent.red(), 2);
    EXPECT_NEAR(bar.green(), accent.green(), 2);
    EXPECT_NEAR(bar.blue(), accent.blue(), 2);
    const PaintRecord firstRow = recorded.fillsOfSize(532, 18).at(0);
    // One point below the row's top edge and far to the right, so the sample is meant to hit the
    // background and not the lettering.
    const QColor light = pages.at(size_t(firstRow.page)).pixelColor(2 * 560, int(2 * (firstRow.rect.top() + 1)));
    // The light shade is a white level of 0.97, and 0.97 × 255 is about 247; the tolerance of 2
    // allows for the renderer's rounding.
    EXPECT_NEAR(light.red(), 247, 2);
}

// The recorded counterpart of WrittenSection, with the page size left open so that the same
// Section can be drawn with and without page breaks.
struct TallRecord : RecordedGuidePage
{
    TallRecord(const Section &section, double startPen, QSizeF page)
        : RecordedGuidePage([&](PDFCanvas &canvas) { draw(canvas, section); }, startPen, page)
    {
    }
};

TEST(AfterEffectsPage, BreaksAtEachThreshold)
{
    const QUuid g = QUuid::createUuid();
    const std::vector<ScreenWall> walls{pixelScreen("A", 1920, 1080), groupMember(g, pixelScreen("B", 500, 400), 0, "G"),
                                        groupMember(g, pixelScreen("C", 500, 400), 500), pixelScreen("D", 100, 100)};
    for (const Layout layout : {Layout::perScreen, Layout::fullRaster, Layout::perScreenAndParts}) {
        SCOPED_TRACE(int(layout));
        const Section section{walls, QStringLiteral("Show"), true, layout};
        // On a page 20000 points high nothing has to break, so each block's position here is the
        // pen it would have in one unbroken run from a start pen of 40.
        const TallRecord tall(section, 40, QSizeF(612, 20000));
        // Every numbered step has an 18 point circle, which marks where the step begins.
        const auto circles = tall.fillsOfSize(18, 18);
        ASSERT_EQ(circles.size(), 7u);
        // Three rows: A, the group G with its two members, and D.
        const auto rows = tall.fillsOfSize(532, 18);
        ASSERT_EQ(rows.size(), 3u);
        // Builds a probe that tells where step n + 1 landed in another recording. n is captured by
        // value because the probe outlives this call.
        const auto circle = [](size_t n) {
            return [n](const TallRecord &r) {
                const PaintRecord c = r.fillsOfSize(18, 18).at(n);
                return Landing(c.page, c.rect.top());
            };
        };
        // Looks at the second row, since the first comes directly under the title, which has a
        // threshold of its own.
        const auto row = [](const TallRecord &r) {
            const PaintRecord c = r.fillsOfSize(532, 18).at(1);
            return Landing(c.page, c.rect.top());
        };
        // The table title is one line of 11 pt text 6 points above the first row; its landing is
        // told by where its text sits below the pen it was drawn at.
        const double titleHeight = [] {
            // Measuring text needs a painter on some device. The device is declared first so that
            // the painter is destroyed before it.
            RecordingPaintDevice device;
            QPainter painter(&device);
            const PDFCanvas canvas(painter, device.pageStarter());
            return std::max(13.0, std::ceil(canvas.wrappedTextHeight(QStringLiteral("Composition Reference"),
                                                                     {11, QFont::DemiBold}, 532)) + 2);
        }();
        // The title has no fill to mark its start, so its pen is worked back from the first row:
        // up 6 points of gap, then up the title's height.
        const double titlePen = rows[0].rect.top() - 6 - titleHeight;
        const double titleTextBelowPen = tall.text(QStringLiteral("Composition Reference")).rect.top() - titlePen;
        // Takes the same offset off the text's top, so the landing is a pen position like titlePen
        // and can be compared with it.
        const auto title = [titleTextBelowPen](const TallRecord &r) {
            const PaintRecord text = r.text(QStringLiteral("Composition Reference"));
            return Landing(text.page, text.rect.top() - titleTextBelowPen);
        };
        // Step 4 asks for 10 points more in the layout with parts.
        const double step4Room = layout == Layout::perScreenAndParts ? 110 : 100;
        // Each entry holds a name, the pen in the unbroken run, the room the block needs below it,
        // and the probe for its landing. Circles count from 0, so circles[1] is step 2; step 1 has
        // no entry.
        const std::vector<RoomTest<TallRecord>> tests{
            {"step 2", circles[1].rect.top(), 94, circle(1)},
            {"step 3", circles[2].rect.top(), 100, circle(2)},
            {"step 4", circles[3].rect.top(), step4Room, circle(3)},
            {"step 5", circles[4].rect.top(), 90, circle(4)},
            {"step 6", circles[5].rect.top(), 160, circle(5)},
            {"step 7", circles[6].rect.top(), 160, circle(6)},
            {"the table title", titlePen, 90, title},
            {"a table row", rows[1].rect.top(), 68, row},
        };
        const auto record = [&](double startPen) { return TallRecord(section, startPen, kPortraitPage); };
        expectEachRoomTestBreaks(tests, record, tall.allTexts());

        // The real file breaks the same way: pdfinfo counts the pages the recording has, on
        // either side of each threshold.
        for (const RoomTest<TallRecord> &test : tests) {
            SCOPED_TRACE(test.name);
            // The start pen that leaves the block exactly its room. With a room of 94 the pen must
            // end at 752 - 94 = 658; if it was 200 in the tall run, which started at 40, the start
            // is 40 + 658 - 200 = 498. Half a point more leaves 93.5, too little. For blocks far
            // down the start can be negative, which moves the earlier content up off the page.
            const double exactFit = 40 + (792 - 40 - test.room) - test.pen;
            for (const double start : {exactFit, exactFit + 0.5})
                EXPECT_EQ(WrittenSection(section, start).pages, int(record(start).device.pages().size()));
        }
    }
}

} // namespace
} // namespace vm::test
