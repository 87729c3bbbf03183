/*
 * Checks the playback section of the media guide at three levels. First the table rows computed
 * from the screens are compared as plain values, then the drawn section is read back from a
 * recording device, and last a real PDF is written and read again as text and pixels. The
 * page-break test takes its positions from one very tall page where nothing breaks, then redraws
 * the section on letter pages from other starting pens. The recorded layout also supplies the
 * expected page count and the sample points for the real file.
 */
#include "mediaguide/PlaybackPage.h"

#include "grid/RenderColors.h"
#include "model/PanelSpecs.h"
#include "store/WholeFileWriter.h"
#include "support/PdfFileChecks.h"
#include "support/RecordedGuidePage.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace vm::test {
namespace {

using Kind = PaintRecord::Kind;

} // namespace

// Gives a row as label, size and rate, for example "Main 1536x1152 60 fps".
void PrintTo(const PlaybackCanvasRow &row, std::ostream *out)
{
    *out << row.label.toStdString() << " " << row.width << "x" << row.height << " " << row.frameRate.toStdString();
}

namespace {

// "ROE Graphite" panels are 192 × 384 pixels.
ScreenBuilder graphite(const QString &name, int64_t columns = 4, int64_t rows = 3)
{
    // The default 4 × 3 panels come to 4 × 192 = 768 by 3 × 384 = 1152 pixels, the size expected
    // wherever a plain screen appears below.
    return makeScreen(columns, rows).named(name);
}

// `col`: the member's left edge in the group's canvas, in pixels.
ScreenBuilder member(const QUuid &group, const QString &name, const QString &groupName, int64_t col,
                  Frequency frequency = Frequency::hz60)
{
    // A member is 768 pixels wide, so a second one placed at col 768 touches the first without a
    // gap. The lambda captures the parameters by reference and so relies on with() applying it
    // before this function returns.
    return makeScreen(4, 3).named(name).inGroup(group).with([&](ScreenWall &w) {
        w.groupName = groupName;
        w.groupPanelCol = col;
        w.frequency = frequency;
    });
}

// The whole section recorded, from the pen given on a first page of the size given.
struct RecordedPage : RecordedGuidePage
{
    explicit RecordedPage(const std::vector<ScreenWall> &walls, double startPen = 40, QSizeF firstPage = kPortraitPage)
        : RecordedGuidePage([&](PDFCanvas &canvas) { drawPlaybackPage(canvas, walls, MediaGuideTheme(kMediaGuideFallbackAccent)); },
                            startPen, firstPage)
    {
    }
    // Shapes are found by size alone. This works because the full-width fills differ in height: 30
    // for the section bar, 96 for the tips box and 18 for a table row. Giving two of them the same
    // height would mix up the finders.
    std::vector<PaintRecord> rowBands() const { return fillsOfSize(532, 18); }
    std::vector<PaintRecord> circles() const { return fillsOfSize(18, 18); }
};

TEST(PlaybackPage, CanvasRows)
{
    const QUuid g = QUuid::createUuid();
    const QUuid h = QUuid::createUuid();
    const QUuid k = QUuid::createUuid();
    const auto row = [](const char *label, int64_t w, int64_t ht, const char *fps) {
        return PlaybackCanvasRow{QString::fromUtf8(label), w, ht, QString::fromUtf8(fps)};
    };
    // Each case is a wall list of its own, so a group id used in two cases does not join their
    // screens. A group's canvas runs to the farthest right edge of its members' panels and
    // windows, each window counted from its member's left edge: with C at 1536 and a window of
    // 2880, that is 1536 + 2880 = 4416, beyond B's 768 + 1920 = 2688.
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        std::vector<PlaybackCanvasRow> rows;
    } cases[] = {
        {"a group's row stands where its first member does",
         {member(g, "Left", "", 0), graphite("Lone"), member(g, "Right", "Main", 768)},
         {row("Main", 1536, 1152, "60 fps"), row("Lone", 768, 1152, "60 fps")}},
        {"no group name: the first member name",
         {member(g, "", "", 0), member(g, "Right", "", 768)}, {row("Right", 1536, 1152, "60 fps")}},
        {"no names at all", {member(g, "", "", 0), member(g, "", "", 768)}, {row("Combined", 1536, 1152, "60 fps")}},
        {"a lone screen without a name: its product", {makeScreen(ProductType::projector, 1, 1)},
         {row("HD Proj", 1920, 1080, "60 fps")}},
        {"manual canvas of a lone screen",
         {graphite("Wide").with([](ScreenWall &w) {
              // Width and height are overridden separately: "Half" below sets only a width of 1000
              // and keeps its panels' height of 1152.
              w.manualCanvasWidth = 3840;
              w.manualCanvasHeight = 2160;
          }),
          graphite("Half").with([](ScreenWall &w) { w.manualCanvasWidth = 1000; })},
         {row("Wide", 3840, 2160, "60 fps"), row("Half", 1000, 1152, "60 fps")}},
        // Members' manual canvases are windows of their own panels: they never cut the group's
        // canvas, and one larger than its panels reaches past them with its margins (the row
        // used to read the members' extent, 2304 × 1152).
        {"group: windows wider than their panels reach past them",
         {member(h, "A", "", 0), member(h, "B", "", 768).with([](ScreenWall &w) { w.manualCanvasWidth = 1920; }),
          member(h, "C", "", 1536).with([](ScreenWall &w) { w.manualCanvasWidth = 2880; })},
         {row("A", 4416, 1152, "60 fps")}},
        {"group: a window lower than its panels cuts nothing",
         {member(h, "A", "", 0), member(h, "B", "", 768).with([](ScreenWall &w) { w.manualCanvasHeight = 700; })},
         {row("A", 1536, 1152, "60 fps")}},
        {"group: the guide's Stage, M2's window 1,200 tall",
         {makeScreen(10, 5).named("M1").withCustomPanels(100, 100).inGroup(k).with([](ScreenWall &w) {
              w.groupName = QStringLiteral("Stage");
          }),
          makeScreen(5, 10).named("M2").withCustomPanels(100, 100).inGroup(k).with([](ScreenWall &w) {
              // M1's panels cover 1000 × 500 pixels and M2's cover 500 × 1000. Placed at 1000, M2
              // takes the width to 1500, and its window raises the height from 1000 to 1200.
              w.groupPanelCol = 1000;
              w.manualCanvasHeight = 1200;
          })},
         {row("Stage", 1500, 1200, "60 fps")}},
        {"frame rates: a lone screen's own, a group's first member's",
         {graphite("Fifty").with([](ScreenWall &w) { w.frequency = Frequency::hz50; }),
          member(k, "P", "", 0, Frequency::hz25), member(k, "Q", "", 768, Frequency::hz120)},
         {row("Fifty", 768, 1152, "50 fps"), row("P", 1536, 1152, "25 fps")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(playbackCanvasRows(c.walls), c.rows) << c.name;
}

TEST(PlaybackPage, DrawnFromTopToBottom)
{
    const QUuid g = QUuid::createUuid();
    // Four screens make three rows, because L and R share one. The group's name is set on L only.
    const RecordedPage page({graphite("Stage Left"), member(g, "L", "Main", 0), member(g, "R", "", 768),
                             graphite("Stage Right")});
    ASSERT_EQ(page.device.pages().size(), 2u);

    const std::vector<PaintRecord> bar = page.fillsOfSize(532, 30);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].rect.topLeft(), QPointF(40, 40));
    EXPECT_EQ(page.text(QStringLiteral(u"MILLUMIN PLAYBACK — MAC")).color, mediaGuideWhite);

    // The texts in order, the paragraphs' lines between them.
    const QStringList texts = page.allTexts();
    const QStringList inOrder{
        QStringLiteral(u"MILLUMIN PLAYBACK — MAC"), QStringLiteral("RECOMMENDED CODECS"), QStringLiteral("ProRes 422 HQ"),
        QStringLiteral(u"Standard — motion graphics, video, gradients (no alpha)"), QStringLiteral("PNG"),
        QStringLiteral("Still images with transparency"), QStringLiteral("PROJECT SETUP"), QStringLiteral("1"),
        QStringLiteral("Composition Resolution"), QStringLiteral("2"), QStringLiteral("10-bit Output"),
        QStringLiteral("6"), QStringLiteral("File Naming"),
        QStringLiteral("Name media files with screen names for easy identification:"),
        QStringLiteral(u"[ScreenName]_[W]x[H].mov  —  e.g.  Stage_Left_1920x1080.mov"), QStringLiteral("PERFORMANCE TIPS"),
        QStringLiteral(u"•  Store media on internal SSD or fast external NVMe drive for best real-time playback performance."),
        QStringLiteral(u"•  Keep individual comp resolutions as small as possible — use each screen's native resolution only."),
        QStringLiteral("Your Project Canvases"), QStringLiteral("Stage Left"), QStringLiteral(u"768×1152"),
        QStringLiteral("60 fps"), QStringLiteral("Main"), QStringLiteral(u"1536×1152"), QStringLiteral("Stage Right")};
    qsizetype at = 0;
    for (const QString &expected : inOrder) {
        // The search starts at the last match, so a text that is present but too early counts as
        // missing. A failed search gives -1, and the max below then keeps the position, so one
        // missing text does not upset the checks after it.
        const qsizetype found = texts.indexOf(expected, at);
        EXPECT_GE(found, at) << expected.toStdString();
        at = std::max(at, found);
    }
    // indexOf compares whole entries, so a phrase inside a longer paragraph has to be looked for
    // in the joined text.
    EXPECT_TRUE(texts.join(QLatin1Char(' ')).contains(QStringLiteral(u"Preferences  ›  Display  ›  Enable \"10-bit output\"")));

    // Headings in the accent; the settings box holds the five codecs.
    EXPECT_EQ(page.text(QStringLiteral("PROJECT SETUP")).color, kMediaGuideFallbackAccent);
    EXPECT_EQ(page.text(QStringLiteral("PROJECT SETUP")).font.weight(), QFont::DemiBold);
    // Five codec rows of 18 plus 14 make the box 104 tall, the same rule as for other settings
    // boxes.
    const std::vector<PaintRecord> codecBox = page.fillsOfSize(504, 18 * 5 + 14);
    ASSERT_EQ(codecBox.size(), 1u);
    EXPECT_EQ(page.circles().size(), 6u);

    // The tips box: 96 high whatever the tips, outlined in gray 0.82.
    const std::vector<PaintRecord> tips = page.fillsOfSize(532, 96);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].color, mediaGuidePanelFill);
    const std::vector<PaintRecord> strokes = page.device.ofKind(Kind::stroke);
    // The codec box has an outline of the same width and gray, so only the rectangle tells which
    // stroke belongs to the tips.
    EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(), [&](const PaintRecord &s) {
        return s.rect == tips[0].rect && s.lineWidth == 0.5 && s.color == whiteLevel(0.82);
    }));
    const PaintRecord firstTip = page.text(
        QStringLiteral(u"•  Store media on internal SSD or fast external NVMe drive for best real-time playback performance."));
    EXPECT_NEAR(firstTip.rect.left(), 52, 0.01);
    EXPECT_GE(firstTip.rect.top(), tips[0].rect.top() + 8 - 0.01);
    // Tops are measured from the top of their own page, so the comparison above means something
    // only if both are on the same page.
    EXPECT_EQ(firstTip.page, tips[0].page);

    // Three rows, shaded 0.97, 0.93, 0.97, each 18 below the last, the labels 3 below its top.
    const std::vector<PaintRecord> bands = page.rowBands();
    ASSERT_EQ(bands.size(), 3u);
    const double shades[] = {0.97, 0.93, 0.97};
    // The step of 18 holds only while the rows share a page; a break between them would put the
    // next top back near the margin.
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].color, whiteLevel(shades[i])) << i;
        EXPECT_DOUBLE_EQ(bands[i].rect.left(), 40);
        if (i > 0) {
            EXPECT_DOUBLE_EQ(bands[i].rect.top(), bands[i - 1].rect.top() + 18);
        }
    }
    const PaintRecord label = page.text(QStringLiteral("Main"));
    const PaintRecord size = page.text(QStringLiteral(u"1536×1152"));
    EXPECT_NEAR(label.rect.left(), 48, 0.01);
    EXPECT_NEAR(size.rect.left(), 260, 0.01);
    EXPECT_GE(label.rect.top(), bands[1].rect.top() + 3 - 0.01);
    EXPECT_LT(label.rect.top(), bands[1].rect.top() + 4);
    EXPECT_EQ(label.font.weight(), QFont::DemiBold);
    // All three rows read "60 fps", so the right one is picked by its page and by a top within a
    // point of the label's.
    const std::vector<PaintRecord> rowTexts = page.device.texts(bands[1].page);
    const auto fps = std::find_if(rowTexts.begin(), rowTexts.end(), [&](const PaintRecord &t) {
        return t.text == QLatin1String("60 fps") && std::abs(t.rect.top() - label.rect.top()) < 1;
    });
    ASSERT_NE(fps, rowTexts.end());
    EXPECT_NEAR(fps->rect.left(), 400, 0.01);
    EXPECT_EQ(fps->color, pdfDarkGray());
}

// Each block and row at the room it asks for; no heading repeated, no footer added.
TEST(PlaybackPage, BreaksAtEachThreshold)
{
    const std::vector<ScreenWall> walls{graphite("A"), graphite("B"), graphite("C"), graphite("D")};
    // At 5000 points high the page never fills, so each block's top here is the pen position an
    // unbroken layout gives it.
    const RecordedPage tall(walls, 40, QSizeF(612, 5000));
    ASSERT_EQ(tall.device.pages().size(), 1u);
    const std::vector<PaintRecord> circles = tall.circles();
    const std::vector<PaintRecord> bands = tall.rowBands();
    const std::vector<PaintRecord> tips = tall.fillsOfSize(532, 96);
    const std::vector<PaintRecord> codecBox = tall.fillsOfSize(504, 104);
    ASSERT_EQ(circles.size(), 6u);
    ASSERT_EQ(bands.size(), 4u);
    ASSERT_EQ(tips.size(), 1u);
    ASSERT_EQ(codecBox.size(), 1u);
    // A paragraph's first line sits this far below the pen it starts at.
    const double lineOffset = tall.text(QStringLiteral("PROJECT SETUP")).rect.top() - (codecBox[0].rect.bottom() + 16);
    ASSERT_GE(lineOffset, 0);
    ASSERT_LT(lineOffset, 2);

    using BreakPoint = RoomTest<RecordedPage>;
    // The finders are stored and run later on other drawings, so they hold copies of their index
    // or text. With at(), a shape that is absent throws instead of reading past the end.
    const auto circleAt = [](size_t i) {
        return [i](const RecordedPage &p) { return Landing{p.circles().at(i).page, p.circles().at(i).rect.top()}; };
    };
    const auto textAt = [&](const QString &text) {
        return [text, lineOffset](const RecordedPage &p) {
            const PaintRecord t = p.text(text);
            // Taking the offset off turns the text's top back into the pen, so it compares
            // directly with a circle's or a band's top.
            return Landing{t.page, t.rect.top() - lineOffset};
        };
    };
    const auto bandAt = [](size_t i) {
        return [i](const RecordedPage &p) { return Landing{p.rowBands().at(i).page, p.rowBands().at(i).rect.top()}; };
    };
    std::vector<BreakPoint> points;
    const double stepThresholds[] = {94, 90, 90, 90, 90};
    // A circle's top is the pen where its step starts, so it is also where the room is tested. On
    // a letter page the content ends at 752, so a need of 94 is met down to pen 752 − 94 = 658 and
    // breaks below it.
    for (size_t i = 0; i < 5; ++i)
        points.push_back({"after step " + std::to_string(i + 1), circles[i + 1].rect.top(), stepThresholds[i], circleAt(i + 1)});
    points.push_back({"after step 6", tall.text(QStringLiteral("PERFORMANCE TIPS")).rect.top() - lineOffset, 140,
                      textAt(QStringLiteral("PERFORMANCE TIPS"))});
    points.push_back({"after the tips", tips[0].rect.bottom() + 16, 100, textAt(QStringLiteral("Your Project Canvases"))});
    // The first row's test comes too soon after the tips' to be reached alone.
    for (size_t i = 1; i < 4; ++i)
        points.push_back({"row " + std::to_string(i + 1), bands[i - 1].rect.bottom(), 68, bandAt(i)});

    // The redraws use the default letter page and vary only the starting pen; the tall page's
    // texts serve as the reference for what has to be drawn.
    expectEachRoomTestBreaks(points, [&](double pen) { return RecordedPage(walls, pen); }, tall.allTexts());
}

// A real file as poppler reads it: many screens run the table over several letter pages.
TEST(PlaybackPage, WrittenAsARealPDF)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("guide.pdf"));
    std::vector<ScreenWall> walls;
    // The column count runs through 1 to 7, so neighbouring rows differ in width: Screen 6 has 7
    // columns and 1344 pixels, Screen 7 has 1 column and 192. Two panel rows give the height of
    // 768.
    for (int i = 1; i <= 70; ++i)
        walls.push_back(graphite(QStringLiteral("Screen %1").arg(i), i % 7 + 1, 2));
    ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) {
            drawPlaybackPage(canvas, walls, MediaGuideTheme(kMediaGuideFallbackAccent));
        });
    }));
    // The same screens recorded in memory tell how many pages the file must have and where its
    // shapes lie.
    const RecordedPage recorded(walls);
    const size_t pages = recorded.device.pages().size();
    ASSERT_GE(pages, 4u);
    EXPECT_EQ(pdfPageSizes(path), std::vector<QSizeF>(pages, kPortraitPage));

    const QString all = pdfDocumentText(path, int(pages));
    // The expected texts have single spaces, also around the › signs, where the drawn string has
    // two.
    QStringList expected{QStringLiteral(u"MILLUMIN PLAYBACK — MAC"), QStringLiteral("RECOMMENDED CODECS"),
                         QStringLiteral(u"Preferences › Display › Enable \"10-bit output\""),
                         QStringLiteral("PERFORMANCE TIPS"), QStringLiteral("Your Project Canvases")};
    for (const ScreenWall &wall : walls)
        expected << wall.name + QLatin1Char(' ') + QString::number(pixelWidth(wall)) + QStringLiteral(u"×768 60 fps");
    expectTextsInOrder(all, expected);
    // The section's title must not come back at the top of the later pages.
    EXPECT_EQ(all.count(QStringLiteral("MILLUMIN PLAYBACK")), 1);

    // Page 1 at 2 pixels a point: the accent bar, the codec box's fill, white beside it.
    const QImage page = pdfPageImage(path, 1, 144, dir.filePath(QStringLiteral("page1")));
    ASSERT_EQ(page.size(), QSize(1224, 1584));
    const auto at2 = [&](double x, double y) { return page.pixelColor(int(x * 2), int(y * 2)); };
    // The sample at y 45 lies inside the bar, which runs from 40 to 70, and well to the right of
    // its title.
    EXPECT_EQ(at2(500, 45), QColor(107, 33, 168));
    const std::vector<PaintRecord> codecBox = recorded.fillsOfSize(504, 104);
    ASSERT_EQ(codecBox.size(), 1u);
    // Four points above the bottom edge falls in the 7 points of padding under the last row, so no
    // letter can darken the sample.
    EXPECT_NEAR(at2(560, codecBox[0].rect.bottom() - 4).red(), 245, 2);
    EXPECT_EQ(at2(50, codecBox[0].rect.bottom() - 4), QColor(Qt::white));
    // A later page: the rows' shades alternate 0.97 and 0.93.
    const std::vector<PaintRecord> bands = recorded.rowBands();
    const PaintRecord &last = bands.back();
    // Recorded pages count from 0, while the rendered page is asked for by a number that starts at
    // 1.
    const QImage lastPage = pdfPageImage(path, last.page + 1, 144, dir.filePath(QStringLiteral("last")));
    // At x 560 the sample is clear of the frame rate, which starts at 400.
    const int shadeLast = lastPage.pixelColor(int(560 * 2), int((last.rect.top() + 1) * 2)).red();
    // Rows start with the lighter shade, so an odd count ends on 0.97 × 255 ≈ 247 and an even one
    // on 0.93 × 255 ≈ 237. The 70 rows here end on the darker.
    EXPECT_NEAR(shadeLast, bands.size() % 2 == 1 ? 247 : 237, 2);
}

} // namespace
} // namespace vm::test
