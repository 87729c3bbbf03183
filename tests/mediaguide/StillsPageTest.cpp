/*
 * Checks the stills section of the media guide by drawing one set of inputs in two ways. A real
 * PDF, read back through poppler, shows which texts a reader gets and how many pages there are; a
 * recording of the paint calls gives the position and page of single texts and filled boxes. Both
 * go through the same draw call with the same inputs, so places found in the recording can be
 * looked up in the rendered file. Texts are compared with white space collapsed in the written
 * file, but as drawn in the recording.
 */
#include "mediaguide/StillsPage.h"

#include "mediaguide/MediaGuideGeometry.h"
#include "support/LocaleRun.h"
#include "support/PdfFileChecks.h"
#include "support/RecordedGuidePage.h"
#include "support/ScreenshotFolder.h"
#include "RecordedDrawing.h"
#include "WrittenGuidePdf.h"

#include <gtest/gtest.h>


#include <string>
#include <vector>

namespace vm::test {
namespace {

using Layout = ContentLayoutExportMode;

// The written and recorded pages share this accent, and the rendering test compares the bar's
// pixels with the same constant.
const MediaGuideTheme kTheme(kMediaGuideFallbackAccent);

using Section = GuideSection;

void draw(PDFCanvas &canvas, const Section &section)
{
    // Both helpers below draw through this call, so their page breaks can be compared one to one.
    drawStillsPage(canvas, section.walls, section.project, section.gapNote, section.layout, kTheme);
}

struct WrittenSection : WrittenGuidePdf
{
    // The base constructor draws, writes and reads back before it returns. The reference the
    // lambda holds is used only during construction, so a temporary section may be passed.
    explicit WrittenSection(const Section &section, double startPen = 40)
        : WrittenGuidePdf([&](PDFCanvas &canvas) { draw(canvas, section); }, startPen)
    {
    }
};

struct Recorded : RecordedGuidePage
{
    // The page size can be replaced to get a page so tall that nothing breaks, which gives the
    // undisturbed position of each step.
    Recorded(const Section &section, double startPen, QSizeF page = kPortraitPage)
        : RecordedGuidePage([&](PDFCanvas &canvas) { draw(canvas, section); }, startPen, page)
    {
    }
};

const QString kGapFull = QStringLiteral("Black areas between screen regions represent physical gaps.");
const QString kGapParts = QStringLiteral("Black areas in group SVGs represent physical gaps");
// Starts with the same words as the full-raster sentence but goes on differently, so neither text
// is found where the other is printed.
const QString kGapPerScreen = QStringLiteral("Black areas between screen regions in the all-screens canvas");
// Ends in "within a combined group", where the parts layout says "within a group". That difference
// keeps the two bullets apart in the searches.
const QString kGroupMemberBullet = QStringLiteral(u"•  [GroupName]_[ScreenName].svg  —  individual screen within a combined group.");
const QString kPartsBullets[] = {
    QStringLiteral(u"•  [GroupName].svg  —  combined group canvas"),
    QStringLiteral(u"•  [GroupName]_[ScreenName].svg  —  individual screen within a group"),
    QStringLiteral(u"•  [ScreenName].svg  —  standalone screen canvas."),
};

// pdftotext reads each file's text with the white space collapsed; so are the expectations.
int occurrences(const QString &all, const QString &text)
{
    // The expectations are written as the page draws them, with two spaces after a bullet, while
    // the file's text has one. Simplifying also trims the ends: "Main: " is searched as "Main:".
    return int(all.count(text.simplified()));
}

TEST(StillsPage, TextsFollowLayoutGapSwitchAndGroups)
{
    if (isDecimalCommaRun())
        expectDecimalComma();
    const QUuid g = QUuid::createUuid();
    const QUuid h = QUuid::createUuid();
    // Side by side these make the full canvas of 3200×1080: 1920 + 1280 wide, and as tall as the
    // taller screen.
    const std::vector<ScreenWall> lone{pixelScreen("Left", 1920, 1080), pixelScreen("Right", 1280, 720)};
    // A group of three where only the second has a group name and the third a manual width
    // that reaches past its panels (its margins are the group's canvas too), a group without any
    // name, and a lone screen without one.
    std::vector<ScreenWall> grouped{pixelScreen("Left", 1920, 1080)};
    grouped.push_back(groupMember(g, pixelScreen("A", 500, 400), 0));
    // Without a name the artboard line falls back to "GP2.6". Two Graphite panels of 192×384 side
    // by side give its 384×384. It stands between two members of the first group, so the members
    // are not neighbours in the list.
    grouped.push_back(makeScreen(ProductType::graphite, 2, 1).named(""));
    // The group's one name comes from its second member, so a label read from the first member
    // alone would miss "Main".
    grouped.push_back(groupMember(g, pixelScreen("B", 300, 450), 500, "Main"));
    grouped.push_back(groupMember(g, pixelScreen("C", 200, 400), 800).with([](ScreenWall &w) {
        // From x 800 this canvas reaches 800 + 3840 = 4640, the width expected for "Main"; its
        // panels alone would end at 1000. The height of 450 comes from B, the tallest member.
        w.manualCanvasWidth = 3840;
    }));
    // Neither the group nor its screens have a name, so the line reads "Combined". Two screens of
    // 100 at x 0 and 100 give 200×100.
    grouped.push_back(groupMember(h, pixelScreen("", 100, 100), 0));
    grouped.push_back(groupMember(h, pixelScreen("", 100, 100), 100));

    const QString allScreens = QStringLiteral(u"•  Show_ALL_SCREENS_Canvas.svg  —  full layout;");
    const struct
    {
        std::string name;
        Layout layout;
        bool gapNote;
        std::vector<ScreenWall> walls;
        // Texts that must follow one another in this order; an empty list leaves just the absent
        // texts and the common ones to check. In the cases below the gap sentence is expected only
        // when the switch is on and the walls hold a group: the lone screens have the switch on
        // and still print none.
        QStringList inOrder;
        QStringList absent;
    } cases[] = {
        {"full raster, two lone screens", Layout::fullRaster, true, lone,
         {QStringLiteral("Only the full all-screens canvas is exported"), QStringLiteral("Open the Full Canvas SVG"),
          QStringLiteral("select Show_ALL_SCREENS_Canvas.svg. This is the only SVG"),
          QStringLiteral(u"Full canvas: 3200×1080 px"), QStringLiteral("Named layer groups in the Layers panel")},
         {kGapFull, QStringLiteral(u"Left: 1920×1080 px"), QStringLiteral(u"•")}},
        {"full raster, groups, gaps", Layout::fullRaster, true, grouped,
         {QStringLiteral("Full canvas:"), kGapFull}, {QStringLiteral("Main: ")}},
        {"full raster, groups, no gaps", Layout::fullRaster, false, grouped, {}, {kGapFull}},
        {"per screen, no groups", Layout::perScreen, true, lone,
         {QStringLiteral("Per-screen breakout SVGs are also included"),
          QStringLiteral("Start with the full layout reference"), allScreens,
          QStringLiteral(u"•  [ScreenName].svg  —  standalone screen artboard"),
          QStringLiteral(u"•  Left: 1920×1080 px"), QStringLiteral(u"•  Right: 1280×720 px")},
         {kGroupMemberBullet, kGapPerScreen, QStringLiteral("Full canvas:")}},
        {"per screen, groups, gaps", Layout::perScreen, true, grouped,
         {kGroupMemberBullet, QStringLiteral(u"•  Left: 1920×1080 px"),
          QStringLiteral(u"•  Main: 4640×450 px"), QStringLiteral(u"•  GP2.6: 384×384 px"),
          QStringLiteral(u"•  Combined: 200×100 px"), kGapPerScreen},
         {QStringLiteral(u"•  A: "), QStringLiteral(u"•  C: ")}},
        {"per screen, groups, no gaps", Layout::perScreen, false, grouped, {kGroupMemberBullet}, {kGapPerScreen}},
        {"parts, no groups", Layout::perScreenAndParts, true, lone,
         {QStringLiteral("Per-screen breakout SVGs are included: one per standalone screen, one per combined group"),
          QStringLiteral("Three types of SVG are exported"), allScreens, kPartsBullets[0], kPartsBullets[1],
          kPartsBullets[2], QStringLiteral(u"•  Left: 1920×1080 px")},
         {kGapParts}},
        {"parts, groups, gaps", Layout::perScreenAndParts, true, grouped,
         {kPartsBullets[0], kPartsBullets[1], kPartsBullets[2], QStringLiteral(u"•  Main: 4640×450 px"), kGapParts},
         {}},
        {"parts, groups, no gaps", Layout::perScreenAndParts, false, grouped, {kPartsBullets[0]}, {kGapParts}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The fields go in by position: walls, project, gap note, layout. The file is written once
        // per case and all the checks below read that one text.
        const WrittenSection written({c.walls, QStringLiteral("Show"), c.gapNote, c.layout});
        // What every layout prints, in order.
        expectTextsInOrder(written.text,
                           {QStringLiteral(u"STILLS — PHOTOSHOP & ILLUSTRATOR"), QStringLiteral("SVG File Layout"),
                            QStringLiteral("The primary design canvas is Show_ALL_SCREENS_Canvas.svg"),
                            QStringLiteral("Native vs Interpolated Canvas"),
                            QStringLiteral(u"Interpolated canvas (mixed pixel-pitch groups) —"),
                            QStringLiteral(u"Example: a ROE Vanish screen has a native resolution of 224 × 336 px."),
                            QStringLiteral("Design at the Canvas Size"), QStringLiteral("Color Profile"),
                            QStringLiteral("Gradient-Heavy Content"),
                            QStringLiteral("Export from Illustrator or Affinity Designer"),
                            QStringLiteral("Export from Photoshop"), QStringLiteral("Interpolated canvas screen:"),
                            QStringLiteral("Tip: the native resolution"), QStringLiteral("Export Settings Reference"),
                            QStringLiteral("Format PNG (standard) / TIFF 16-bit (gradients)"),
                            QStringLiteral(u"Resolution 72 PPI — 1 px = 1 LED pixel"),
                            QStringLiteral("Color Space sRGB IEC61966-2.1"),
                            QStringLiteral("Bit Depth 8-bit PNG / 16-bit TIFF"),
                            QStringLiteral("Color Profile Embed sRGB")});
        // The absent texts are simplified inside occurrences(); these go to a different helper and
        // must be simplified here, or the double spaces in the bullets would never match.
        QStringList inOrder;
        for (const QString &text : c.inOrder)
            inOrder << text.simplified();
        expectTextsInOrder(written.text, inOrder);
        for (const QString &text : c.absent)
            EXPECT_EQ(occurrences(written.text, text), 0) << text.toStdString();
        // The member bullet, when printed, is printed once.
        EXPECT_LE(occurrences(written.text, kGroupMemberBullet), 1);
    }
}

// The example's sizes add up: 224 × 336 raised to 1232 pixels is 821 wide.
TEST(StillsPage, InterpolationExampleIsConsistent)
{
    // Just the walls are given, so the section keeps its defaults: project "Show", gap note on,
    // per-screen layout.
    const WrittenSection written({{pixelScreen("A", 100, 100)}});
    // 1232 / 336 is about 3.667, and 224 times that is 821.33, printed as 821.
    EXPECT_TRUE(written.text.contains(QStringLiteral(u"821 × 1232")));
    // The raised width belongs with the raised height; paired with the native 336 it would
    // describe a stretched picture.
    EXPECT_FALSE(written.text.contains(QStringLiteral(u"821 × 336")));
}

TEST(StillsPage, PrintsTheBundlesFileNames)
{
    Section section{{pixelScreen("A", 100, 100)}, QStringLiteral("Show: Main/Left"), true, Layout::fullRaster};
    WrittenSection written(section);
    // The colon and the slash are dropped, not replaced by hyphens. The name is printed twice: as
    // the primary design canvas, and again in the step that says which file to open.
    EXPECT_EQ(occurrences(written.text, QStringLiteral("Show MainLeft_ALL_SCREENS_Canvas.svg")), 2);
    EXPECT_FALSE(written.text.contains(QStringLiteral("Show- Main-Left")));
    for (const Layout layout : {Layout::perScreen, Layout::perScreenAndParts}) {
        // These layouts have no step naming a single file to select; their second mention is the
        // all-screens bullet in the list of exported files.
        section.layout = layout;
        EXPECT_EQ(occurrences(WrittenSection(section).text, QStringLiteral("Show MainLeft_ALL_SCREENS_Canvas.svg")), 2);
    }
    // A project name of nothing but white space falls back to "project", so the file name never
    // starts with the underscore.
    section.project = QStringLiteral(" \t ");
    EXPECT_EQ(occurrences(WrittenSection(section).text, QStringLiteral("project_ALL_SCREENS_Canvas.svg")), 2);
}

// Before each of steps 2 to 8 the page adds 12 and asks for its room; exactly that much keeps
// the step on the page, half a point less begins a new one at the margin.
TEST(StillsPage, BreaksAtEachStepThreshold)
{
    const QUuid g = QUuid::createUuid();
    // A lone screen and a named group of two bring out both kinds of artboard line and, with the
    // switch on, the gap sentences. The text ahead of the later steps differs by layout, so the
    // thresholds are tried for each one.
    const std::vector<ScreenWall> walls{pixelScreen("A", 1920, 1080), groupMember(g, pixelScreen("B", 500, 400), 0, "G"),
                                        groupMember(g, pixelScreen("C", 500, 400), 500)};
    for (const Layout layout : {Layout::perScreen, Layout::fullRaster, Layout::perScreenAndParts}) {
        SCOPED_TRACE(int(layout));
        const Section section{walls, QStringLiteral("Show"), true, layout};
        // On a page 20,000 points tall no step runs out of room, so the circles' tops are the
        // positions the steps have without a break.
        const Recorded tall(section, 40, QSizeF(612, 20000));
        const auto circles = tall.fillsOfSize(18, 18);
        // Stops here if a circle is missing, since the loop below indexes up to circles[7].
        ASSERT_EQ(circles.size(), 8u);
        // Finds the nth step circle in a new recording and returns its page and top, which tells
        // whether the step stayed or moved.
        const auto circle = [](size_t n) {
            return [n](const Recorded &r) {
                const PaintRecord c = r.fillsOfSize(18, 18).at(n);
                return Landing(c.page, c.rect.top());
            };
        };
        // Room asked for by steps 2 to 8, in order. The index is one behind the circles': step 2
        // is circles[1] and rooms[0]. A changed room in the page must be changed here too.
        const double rooms[] = {130, 90, 90, 90, 120, 110, 150};
        std::vector<RoomTest<Recorded>> tests;
        for (size_t step = 1; step < 8; ++step)
            tests.push_back({"step " + std::to_string(step + 1), circles[step].rect.top(), rooms[step - 1], circle(step)});
        // Records on the normal portrait page; only the starting pen varies, which pushes a step
        // to either side of its threshold.
        const auto record = [&](double startPen) { return Recorded(section, startPen); };
        expectEachRoomTestBreaks(tests, record, tall.allTexts());
        // The settings box is the section's last element.
        EXPECT_NEAR(tall.finalPen, tall.fillsOfSize(504, 5 * 18 + 14).at(0).rect.bottom(), 1e-6);
    }
}

// A long list of artboards goes on over as many pages as it needs: every line drawn, none
// below the bottom margin, and the written file has the pages the recording has.
TEST(StillsPage, LongArtboardListsStayAboveTheMargin)
{
    std::vector<ScreenWall> walls;
    // Eighty lines at roughly 14.5 points take about 1160 points, more than the 712 between the
    // margins of one page, so the list must break more than once.
    for (int i = 0; i < 80; ++i)
        walls.push_back(pixelScreen(QStringLiteral("Screen %1").arg(i), 640, 360));
    for (const Layout layout : {Layout::perScreen, Layout::perScreenAndParts}) {
        SCOPED_TRACE(int(layout));
        const Section section{walls, QStringLiteral("Show"), true, layout};
        const Recorded page(section, 40);
        // Checks all texts on the pages, not just the list. The limit is 792 - 40 = 752, with half
        // a point of tolerance.
        for (const PaintRecord &text : page.device.texts())
            EXPECT_LE(text.rect.bottom(), 792 - 40 + 0.5) << text.text.toStdString();
        for (int i = 0; i < 80; ++i) {
            // The recording keeps the two spaces after the bullet. The colon after the number
            // keeps "Screen 1" from matching "Screen 10".
            const PaintRecord line = page.text(QStringLiteral(u"•  Screen %1: 640×360 px").arg(i));
            // The pages the lines begin sit at the margin.
            if (i > 0 && line.page != page.text(QStringLiteral(u"•  Screen %1: 640×360 px").arg(i - 1)).page) {
                // A line on a different page from its predecessor must start within 6 points of
                // the top margin.
                EXPECT_LT(line.rect.top(), 40 + 6);
            }
        }
        // Pages count from 0 here, so the last line stands on the third page or later.
        EXPECT_GE(page.text(QStringLiteral(u"•  Screen 79: 640×360 px")).page, 2);
        const WrittenSection written(section);
        // The pages of the real file come from pdfinfo, those of the recording from its device;
        // equal counts mean both broke alike.
        EXPECT_EQ(written.pages, int(page.device.pages().size()));
        for (int i = 0; i < 80; ++i)
            EXPECT_TRUE(written.text.contains(QStringLiteral(u"• Screen %1: 640×360 px").arg(i))) << i;
    }
    // A list that fits keeps the page as it was: the lines follow each other without a break.
    const Recorded fits({{pixelScreen("A", 100, 100), pixelScreen("B", 100, 100)}}, 40);
    const PaintRecord a = fits.text(QStringLiteral(u"•  A: 100×100 px"));
    const PaintRecord b = fits.text(QStringLiteral(u"•  B: 100×100 px"));
    EXPECT_EQ(a.page, 0);
    EXPECT_EQ(b.page, 0);
    // One line step is about 14.5 points, with 3 of tolerance; an extra gap or a page break
    // between the lines would fall outside it.
    EXPECT_NEAR(b.rect.top() - a.rect.top(), 9.5 + 2 + 3, 3);
    // No screens: no lines, and the steps all the same.
    const Recorded empty({}, 40);
    EXPECT_EQ(empty.fillsOfSize(18, 18).size(), 8u);
    // Joining with line ends makes " px\n" match a text that ends in " px" with another after it,
    // as an artboard line does. The example's "224 × 336 px." ends in a full stop and is not
    // counted.
    EXPECT_FALSE(empty.allTexts().join(QLatin1Char('\n')).contains(QStringLiteral(" px\n")));
}

// Each page rendered by pdftoppm: the accent bar, the artboard band and the settings box.
TEST(StillsPage, RenderedByPoppler)
{
    const QUuid g = QUuid::createUuid();
    // A named group of two different panel types, a lone screen and one without a given name, so
    // the rendered pages show a mixed list.
    const Section section{{pixelScreen("Main", 1920, 1080), groupMember(g, vanishScreen("V", 2, 3), 0, "Stage"),
                           groupMember(g, pixelScreen("Side", 960, 1080), 224), makeScreen(2, 1)},
                          QStringLiteral("Show"), true, Layout::perScreen};
    const WrittenSection written(section);
    const Recorded recorded(section, 40);
    // The pages must agree before going on, because the box's page in the recording is used below
    // as an index into the rendered images.
    ASSERT_EQ(written.pages, int(recorded.device.pages().size()));
    const ScreenshotFolder shots;
    std::vector<QImage> pages;
    // pdftoppm counts pages from 1, the recording from 0: page p lands at pages[p - 1]. At 144
    // dots per inch one point is two pixels, hence the factor 2 in the sample positions.
    for (int p = 1; p <= written.pages; ++p)
        pages.push_back(pdfPageImage(written.path, p, 144, shots.file(QStringLiteral("stills-page%1").arg(p))));
    // The point (300, 55), inside the accent bar near the top of the first page, given a starting
    // pen of 40.
    const QColor bar = pages.front().pixelColor(2 * 300, 2 * 55);
    const QColor accent = kMediaGuideFallbackAccent.toRgb();
    EXPECT_NEAR(bar.red(), accent.red(), 2);
    EXPECT_NEAR(bar.green(), accent.green(), 2);
    EXPECT_NEAR(bar.blue(), accent.blue(), 2);
    // The recording tells where the band lies; the sample is taken 3 points below its top edge,
    // close to the left. It is read from the first page, so the band has to stay there.
    const PaintRecord band = recorded.fillsOfSize(532, 110).at(0);
    const QColor dark = pages.front().pixelColor(2 * 45, int(2 * (band.rect.top() + 3)));
    EXPECT_NEAR(dark.red(), 13, 2);
    // The height is five rows of 18 plus 14, one row for each setting from Format to Color
    // Profile. A sixth setting would change the size and this lookup would find nothing.
    const PaintRecord box = recorded.fillsOfSize(504, 5 * 18 + 14).at(0);
    // Unlike the band, the box comes last and may fall on a later page, so its image is chosen by
    // the recorded page.
    const QColor panel = pages.at(size_t(box.page)).pixelColor(2 * 560, int(2 * (box.rect.top() + 3)));
    EXPECT_NEAR(panel.red(), 245, 2);
}

} // namespace
} // namespace vm::test
