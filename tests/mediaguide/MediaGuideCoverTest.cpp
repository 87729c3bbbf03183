/*
 * Checks the media guide's cover page and footer by two routes. The layout tests paint into a
 * RecordedDrawing and compare the recorded texts, fills, strokes and images in points, while the
 * last cover test writes a PDF, reads its text back and samples rendered pixels. Recorded items
 * are found by paint order, by text or by theme colour, so reordering the drawing or giving two
 * parts the same colour breaks the lookups. Expected positions come from a 612 × 792 page with y
 * growing downwards, 40-point side margins and a 72-point band, except in the footer's landscape
 * case.
 */
#include "mediaguide/MediaGuideCover.h"

#include "grid/RenderColors.h"
#include "mediaguide/CoverCanvasPreview.h"
#include "store/WholeFileWriter.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenshotFolder.h"
#include "RecordedDrawing.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>

#include <optional>
#include <string>
#include <vector>

namespace vm::test {
namespace {

using Kind = PaintRecord::Kind;

const QColor kAccent = detail::srgbColor(0.85, 0.35, 0.1);
// Only the two ends of the intro are compared. The paragraph is drawn as wrapped lines, so the
// tests join the recorded lines with spaces before looking for these strings, and the place of the
// line breaks doesn't matter.
const QString kIntroStart = QStringLiteral(
    "This guide provides step-by-step instructions for designing pixel-accurate content for your LED screens, "
    "optimized for ProRes playback in Millumin on Mac.");
const QString kIntroEnd = QStringLiteral("consult the documentation for your software's recommendations.");

QImage solidImage(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// The accent is the same with and without a logo, so a test that varies the logo changes only the
// images and what is placed around them.
MediaGuideTheme themeWith(std::optional<QImage> logo)
{
    return MediaGuideTheme(kAccent, std::move(logo));
}

// The yellow differs from the logo colours used below, which lets a sampled pixel tell whether the
// icon or the logo was painted.
const std::optional<QImage> kIcon = solidImage(64, 64, QColor(250, 200, 0));

// Four walls that make three cards, because Left and Right share a group id. Only Left carries the
// group's name; Right has just its column, so a card titled Wings shows that the name was taken
// from the group's members.
std::vector<ScreenWall> sampleScreens()
{
    const QUuid g = QUuid::createUuid();
    return {makeScreen(8, 3).named("Centre"),
            makeScreen(4, 3).named("Left").inGroup(g).with([](ScreenWall &w) { w.groupName = QStringLiteral("Wings"); }),
            makeScreen(4, 3).named("Right").inGroup(g).with([](ScreenWall &w) { w.groupPanelCol = 1200; }),
            makeScreen(ProductType::blackOnyx, 10, 4).named("Floor")};
}

// Runs the real drawing function against a recording canvas. The arguments are captured by
// reference, so they have to outlive the RecordedDrawing constructor, which they do here as
// parameters of the call.
RecordedDrawing recordCover(const std::vector<ScreenWall> &walls, const QString &name,
                            const std::optional<QImage> &icon, const MediaGuideTheme &theme, int version)
{
    return RecordedDrawing([&](PDFCanvas &canvas) { drawMediaGuideCover(canvas, walls, name, icon, theme, version); });
}

// Keeps paint order, which the expected lists rely on: in the footer the logo comes before the
// icon.
std::vector<QRectF> imageRects(const RecordedDrawing &drawn)
{
    std::vector<QRectF> rects;
    for (const PaintRecord &image : drawn.device.ofKind(Kind::image))
        rects.push_back(image.rect);
    return rects;
}

// The band's image: the logo at most 52 high and 180 wide, right-aligned at pageW - 40 and
// centred in the band; the icon only when there is no logo.
TEST(MediaGuideCover, BandImage)
{
    // The logo is scaled to 52 high first and to 180 wide only if that is too wide. 400 × 100
    // would become 208 × 52, so it shrinks to 180 × 45, at x 572 - 180 = 392 and y (72 - 45) / 2 =
    // 13.5. 340 × 100 becomes 176.8 × 52 and stays below the cap, at x 395.2. An engaged optional
    // holding a null QImage must fall through to the icon just as an empty optional does.
    const struct
    {
        std::string name;
        std::optional<QImage> logo;
        std::optional<QImage> icon;
        std::vector<QRectF> images;
    } cases[] = {
        {"a wide logo is capped at 180", solidImage(400, 100, Qt::red), kIcon, {QRectF(392, 13.5, 180, 45)}},
        {"a square logo is 52 high", solidImage(100, 100, Qt::red), std::nullopt, {QRectF(520, 10, 52, 52)}},
        {"a logo just under the cap keeps 52", solidImage(340, 100, Qt::red), kIcon, {QRectF(395.2, 10, 176.8, 52)}},
        {"the icon without a logo", std::nullopt, kIcon, {QRectF(520, 10, 52, 52)}},
        {"an image that holds nothing counts as none", QImage(), kIcon, {QRectF(520, 10, 52, 52)}},
        {"neither", std::nullopt, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedDrawing drawn = recordCover({}, QStringLiteral("Show"), c.icon, themeWith(c.logo), 1);
        const std::vector<QRectF> images = imageRects(drawn);
        // Stops here on a wrong count, since the loop below indexes both lists with the same i.
        ASSERT_EQ(images.size(), c.images.size());
        for (size_t i = 0; i < images.size(); ++i)
            EXPECT_TRUE(near(images[i], c.images[i], 1e-9)) << images[i].x() << " " << images[i].width();
    }
}

TEST(MediaGuideCover, TitleCarriesTheVersionFromOne)
{
    // Versions below 1 add no suffix at all. From 1 on, the suffix follows two spaces, which are
    // part of the drawn string and are compared exactly.
    const struct
    {
        int version;
        QString title;
    } cases[] = {{-1, "MEDIA GUIDE"}, {0, "MEDIA GUIDE"}, {1, "MEDIA GUIDE  v1"}, {3, "MEDIA GUIDE  v3"},
                 {12, "MEDIA GUIDE  v12"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        const RecordedDrawing drawn = recordCover({}, QStringLiteral("Show"), std::nullopt, themeWith({}), c.version);
        // The title has to be the first text painted on the cover, because both title tests fetch
        // it by position and not by content.
        const PaintRecord title = drawn.device.texts().at(0);
        EXPECT_EQ(title.text, c.title);
        EXPECT_DOUBLE_EQ(title.font.pointSizeF(), 36);
        EXPECT_EQ(title.font.weight(), QFont::Bold);
        EXPECT_EQ(title.color, mediaGuideWhite);
        EXPECT_NEAR(title.rect.left(), 40, 0.5);
        EXPECT_NEAR(title.rect.top(), 18, 1.5);
    }
}

// The title keeps clear of the band's image: at 36 points while it fits, smaller only when a
// long version beside a wide logo would reach it.
TEST(MediaGuideCover, TitleKeepsClearOfTheBandImage)
{
    // The title starts at x 40 and the widest logo at 392, which leaves 352 points. At full size
    // v9 fits into that and v12 does not, while a 52-wide image starts at 520 and leaves v12
    // enough room.
    const struct
    {
        std::string name;
        int version;
        std::optional<QImage> logo;
        bool full;
    } cases[] = {
        {"v9 beside the widest logo", 9, solidImage(400, 100, Qt::red), true},
        {"v12 beside a square logo", 12, solidImage(100, 100, Qt::red), true},
        {"v12 beside the icon", 12, std::nullopt, true},
        {"v12 beside the widest logo", 12, solidImage(400, 100, Qt::red), false},
        {"v1234 beside the widest logo", 1234, solidImage(1000, 100, Qt::red), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedDrawing drawn = recordCover({}, QStringLiteral("Show"), kIcon, themeWith(c.logo), c.version);
        const PaintRecord title = drawn.device.texts().at(0);
        EXPECT_EQ(title.text, QStringLiteral("MEDIA GUIDE  v") + QString::number(c.version));
        const QRectF image = imageRects(drawn).at(0);
        EXPECT_LE(title.rect.right(), image.left()) << title.rect.right();
        // Compares two truths, so a case fails both when the title shrinks without need and when
        // it stays at 36 although it should have shrunk.
        EXPECT_EQ(title.font.pointSizeF() == 36, c.full) << title.font.pointSizeF();
        // Even v1234 beside the widest logo needs no less than 28 points, so the shrinking stays
        // modest while the line above still holds the title clear of the image.
        EXPECT_GE(title.font.pointSizeF(), 28);
        // The title stays in the band, about its old middle.
        EXPECT_NEAR(title.rect.center().y(), 18 + 21, 4);
    }
}

// The date in the user's locale, abbreviated: short month names and no weekday.
TEST(MediaGuideCover, DateLineIsAbbreviatedInTheUsersLocale)
{
    // The locale decides the order, the punctuation and the month's short form, so the same day
    // gives four different lines. The word Generated is not translated.
    const struct
    {
        QLocale locale;
        QString line;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("Generated Dec 2, 2026")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("Generated 2 Dec 2026")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("Generated 2. Dez. 2026")},
        {QLocale(QLocale::French, QLocale::France), QStringLiteral(u"Generated 2 déc. 2026")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(coverDateLine(QDate(2026, 12, 2), c.locale), c.line);
    }
    // A default-constructed QLocale takes on the current default, so this keeps the setting to
    // restore. The default is global to the process, and the checks before the restore are
    // EXPECTs, which let the test run on to it; an ASSERT there could leave German set for later
    // tests.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(coverDateLine(QDate(2027, 5, 31)), QStringLiteral("Generated 31. Mai 2027"));
    QLocale::setDefault(previous);
}

// The page from the top: dark page, accent band, title, name, date, intro panel and text, the
// preview down to 14 above the contents panel, which is pinned 80 above the bottom edge.
TEST(MediaGuideCover, PageLayout)
{
    const MediaGuideTheme theme = themeWith({});
    const RecordedDrawing drawn = recordCover(sampleScreens(), QStringLiteral("Arena Tour"), kIcon, theme, 2);
    // The pen ends at the top of the contents panel, 792 - 80 = 712, and not below it at 750.
    // Everything fits on page 0.
    EXPECT_DOUBLE_EQ(drawn.penAfter, 712);
    EXPECT_EQ(drawn.pageAfter, 0);

    const std::vector<PaintRecord> fills = drawn.fills();
    ASSERT_GE(fills.size(), 2u);
    // The first two fills are fetched by position: the page background has to be painted before
    // the band, or it would cover it.
    EXPECT_TRUE(near(fills[0].rect, QRectF(0, 0, 612, 792)));
    EXPECT_EQ(fills[0].color, theme.darkBgCG);
    EXPECT_TRUE(near(fills[1].rect, QRectF(0, 0, 612, 72)));
    EXPECT_EQ(fills[1].color, theme.accentCG);

    const PaintRecord name = drawn.text(QStringLiteral("Arena Tour"));
    EXPECT_DOUBLE_EQ(name.font.pointSizeF(), 18);
    EXPECT_EQ(name.color, mediaGuideWhite);
    EXPECT_NEAR(name.rect.top(), 90, 1.5);
    const PaintRecord date = drawn.text(coverDateLine(QDate::currentDate()));
    EXPECT_DOUBLE_EQ(date.font.pointSizeF(), 10);
    EXPECT_EQ(date.color, mediaGuideMutedText);

    // The intro panel is 66 high; its text starts 8 into it.
    const auto intro = drawn.fillsOfColor(theme.coverIntroBgCG);
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_NEAR(intro[0].rect.width(), 532, 1e-9);
    EXPECT_NEAR(intro[0].rect.height(), 66, 1e-9);
    EXPECT_GT(intro[0].rect.top(), date.rect.bottom() + 18);
    const QStringList texts = drawn.texts();
    // The index found in the list of strings is used on the device's records below, so both lists
    // must hold the same texts in the same order.
    const qsizetype firstIntroLine = texts.indexOf(QRegularExpression(QStringLiteral("^This guide provides.*")));
    ASSERT_GE(firstIntroLine, 0);
    const PaintRecord introLine = drawn.device.texts().at(size_t(firstIntroLine));
    EXPECT_NEAR(introLine.rect.top(), intro[0].rect.top() + 8, 1.5);
    EXPECT_NEAR(introLine.rect.left(), 52, 0.5);
    EXPECT_EQ(introLine.color, mediaGuideMutedText);
    // Joining with spaces and collapsing runs of white space undoes the wrapping, so a sentence
    // split over several lines can be found whole.
    const QString joined = texts.join(QLatin1Char(' ')).simplified();
    EXPECT_TRUE(joined.contains(kIntroStart));
    EXPECT_TRUE(joined.contains(kIntroEnd));

    // Three cards in two columns and two rows, the last row ending 14 above the contents panel.
    const auto panels = drawn.fillsOfColor(theme.panelBgCG);
    ASSERT_EQ(panels.size(), 3u);
    // The first panel's top is the top of the preview, so the height handed to coverCardGrid is
    // what remains down to 712 - 14 = 698. The expected grid is computed from the drawn position
    // and follows the intro text when its height changes.
    const CardGrid grid = coverCardGrid(3, 612, 712 - 14 - panels[0].rect.top());
    EXPECT_EQ(grid.rows, 2);
    // The third card stands alone in the second row. Its cell, cardH high, ends at 698; the filled
    // panel has the height panelH, which is a separate value.
    EXPECT_NEAR(panels[2].rect.top() + grid.cardH, 698, 1e-9);
    EXPECT_NEAR(panels[0].rect.height(), grid.panelH, 1e-9);
    // The preview starts 36 below the intro text's box, which is at least as tall as its lines.
    const PaintRecord lastIntroLine = drawn.device.texts().at(size_t(texts.indexOf(QRegularExpression(
        QStringLiteral(".*recommendations\\.$")))));
    // The box may be a little taller than its lines, so the gap is checked from both sides: at
    // least 36 below the last line, and at most 4 more than that.
    EXPECT_GE(panels[0].rect.top(), lastIntroLine.rect.bottom() + 36);
    EXPECT_LE(panels[0].rect.top(), lastIntroLine.rect.bottom() + 36 + 4);

    const auto contents = drawn.fillsOfColor(theme.coverNoteBgCG);
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_TRUE(near(contents[0].rect, QRectF(40, 712, 532, 38)));
    const auto frame = drawn.strokesOfColor(theme.accentCG);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_TRUE(near(frame[0].rect, QRectF(40, 712, 532, 38)));
    EXPECT_DOUBLE_EQ(frame[0].lineWidth, 0.75);
    const PaintRecord included = drawn.text(QStringLiteral("INCLUDED WITH THIS PROJECT:"));
    EXPECT_DOUBLE_EQ(included.font.pointSizeF(), 7);
    EXPECT_EQ(included.color, theme.accent);
    // The contents panel's texts are placed from its corner at (40, 712): the heading 10 in and 6
    // down, the list 18 down.
    EXPECT_NEAR(included.rect.left(), 50, 0.5);
    EXPECT_NEAR(included.rect.top(), 718, 1.5);
    const PaintRecord line = drawn.text(
        QStringLiteral(u"SVG files (one per screen / group)  •  JSX script for After Effects  •  This Media Guide PDF"));
    EXPECT_DOUBLE_EQ(line.font.pointSizeF(), 8.5);
    EXPECT_NEAR(line.rect.top(), 730, 1.5);
}

// A name that wraps pushes everything below it down by as much; the contents panel stays. With
// little room left the preview keeps 80 points and runs under the contents panel.
TEST(MediaGuideCover, LongNamesPushThePreviewDown)
{
    const MediaGuideTheme theme = themeWith({});
    const auto introTop = [&](const RecordedDrawing &drawn) {
        return drawn.fillsOfColor(theme.coverIntroBgCG).at(0).rect.top();
    };
    const RecordedDrawing shortName = recordCover(sampleScreens(), QStringLiteral("Show"), kIcon, theme, 1);
    const QString longName = QStringLiteral("A very long project name ").repeated(6).trimmed();
    const RecordedDrawing longer = recordCover(sampleScreens(), longName, kIcon, theme, 1);
    // The two recordings differ only in the name, so the shift of the intro panel is the height of
    // the extra name lines. The preview must move by exactly that amount, which shows that the
    // spacing between intro and preview does not depend on the name.
    const double pushed = introTop(longer) - introTop(shortName);
    EXPECT_GT(pushed, 18);
    EXPECT_NEAR(longer.fillsOfColor(theme.panelBgCG).at(0).rect.top() -
                    shortName.fillsOfColor(theme.panelBgCG).at(0).rect.top(),
                pushed, 1e-9);
    EXPECT_TRUE(near(longer.fillsOfColor(theme.coverNoteBgCG).at(0).rect, QRectF(40, 712, 532, 38)));

    // Sixty repeats use up the room above the contents panel, which brings in the preview's
    // smallest height of 80 points.
    const RecordedDrawing crowded =
        recordCover(sampleScreens(), QStringLiteral("Crowded project name ").repeated(60), kIcon, theme, 1);
    const auto panels = crowded.fillsOfColor(theme.panelBgCG);
    ASSERT_EQ(panels.size(), 3u);
    // Two rows in 80 points: cards 35 high whose panels keep 40.
    EXPECT_NEAR(panels[0].rect.height(), 40, 1e-9);
    // Two cards of 35 fill 80 points with 10 between the rows, so the second row starts 45 below
    // the first. Its panel is 40 high and ends 85 below the preview's top, 5 past the 80 points.
    EXPECT_NEAR(panels[2].rect.top() + 35, panels[0].rect.top() + 80, 1e-9);
    EXPECT_GT(panels[2].rect.bottom(), 712);
    EXPECT_DOUBLE_EQ(crowded.penAfter, 712);
    // The contents panel is painted over the preview.
    const std::vector<PaintRecord> &records = crowded.device.records();
    const auto indexOf = [&](const QColor &color) {
        // Walks backwards and so finds the last fill of a colour. Comparing last with last means
        // that the contents panel follows all three card panels, not just the first. The decrement
        // sits in the condition because an unsigned i can't go below zero.
        for (size_t i = records.size(); i-- > 0;) {
            if (records[i].kind == Kind::fill && records[i].color == color)
                return i;
        }
        return records.size();
    };
    EXPECT_GT(indexOf(theme.coverNoteBgCG), indexOf(theme.panelBgCG));
}

TEST(MediaGuideCover, NoScreensLeaveThePreviewEmpty)
{
    const MediaGuideTheme theme = themeWith({});
    // With no walls and no images the page is still laid out to the end: no card panels, and the
    // pen at the same 712.
    const RecordedDrawing drawn = recordCover({}, QStringLiteral("Empty"), std::nullopt, theme, 1);
    EXPECT_TRUE(drawn.fillsOfColor(theme.panelBgCG).empty());
    EXPECT_DOUBLE_EQ(drawn.penAfter, 712);
}

// The footer: a rule 28 above the bottom, the logo 16 high and at most 72 wide at the left, the
// icon at the right, the text after the logo, centred on the icon row; the pen stays.
TEST(MediaGuideFooter, Layout)
{
    // Images are 16 high and start 24 above the bottom edge, at 768 on a page 792 high and at 588
    // on one 612 high. The text starts 4 after the logo: 40 + 64 + 4 = 108, or 40 + 72 + 4 = 116
    // at the cap, where the height stays 16. Without a logo it starts at the margin, 40. The icon
    // ends at the right margin, so its x is the page width less 56.
    const struct
    {
        std::string name;
        QSizeF page;
        std::optional<QImage> logo;
        std::optional<QImage> icon;
        std::vector<QRectF> images;
        double textX;
    } cases[] = {
        {"a 4:1 logo and the icon", kPortraitPage, solidImage(400, 100, Qt::red), kIcon,
         {QRectF(40, 768, 64, 16), QRectF(556, 768, 16, 16)}, 108},
        {"a 10:1 logo is capped at 72 wide", kPortraitPage, solidImage(1000, 100, Qt::red), std::nullopt,
         {QRectF(40, 768, 72, 16)}, 116},
        {"a square logo", kPortraitPage, solidImage(50, 50, Qt::red), std::nullopt, {QRectF(40, 768, 16, 16)}, 60},
        {"no logo", kPortraitPage, std::nullopt, kIcon, {QRectF(556, 768, 16, 16)}, 40},
        {"neither", kPortraitPage, std::nullopt, std::nullopt, {}, 40},
        {"a landscape page", kLandscapePage, solidImage(400, 100, Qt::red), kIcon,
         {QRectF(40, 588, 64, 16), QRectF(736, 588, 16, 16)}, 108},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MediaGuideTheme theme = themeWith(c.logo);
        // The recording starts with the pen at 333, a place the footer has no use for, so finding
        // 333 again afterwards shows that the footer works from the page's size and leaves the pen
        // alone.
        const RecordedDrawing drawn(
            [&](PDFCanvas &canvas) { drawMediaGuideFooter(canvas, QStringLiteral("Arena Tour"), c.icon, theme); }, 333,
            c.page);
        EXPECT_DOUBLE_EQ(drawn.penAfter, 333);
        const double pageW = c.page.width();
        const double pageH = c.page.height();

        const std::vector<PaintRecord> rules = drawn.strokes();
        ASSERT_EQ(rules.size(), 1u);
        EXPECT_EQ(rules[0].color, theme.accentDimCG);
        EXPECT_DOUBLE_EQ(rules[0].lineWidth, 0.4);
        // The points are compared in order, from the left margin to the right one, and follow the
        // page's own size, so the landscape case gets a longer rule at a different height.
        EXPECT_EQ(rules[0].points, QPolygonF({QPointF(40, pageH - 28), QPointF(pageW - 40, pageH - 28)}));

        const std::vector<QRectF> images = imageRects(drawn);
        ASSERT_EQ(images.size(), c.images.size());
        for (size_t i = 0; i < images.size(); ++i)
            EXPECT_TRUE(near(images[i], c.images[i], 1e-9));

        const PaintRecord text = drawn.text(QStringLiteral(u"MEDIA GUIDE  •  Arena Tour"));
        EXPECT_NEAR(text.rect.left(), c.textX, 0.5);
        EXPECT_NEAR(text.rect.center().y(), pageH - 16, 1.5);
        EXPECT_DOUBLE_EQ(text.font.pointSizeF(), 6.5);
        EXPECT_EQ(text.color, pdfGray());
    }
}

// A project name longer than the footer's line is cut with an ellipsis short of the icon (or of
// the right margin without one); the rest of the footer stays where it was.
TEST(MediaGuideFooter, ALongNameStopsShortOfTheIcon)
{
    const QString longName = QStringLiteral("Festival Main Stage Left Wing Upstage Extension Tour ").repeated(4);
    // The icon starts at 612 - 56 = 556 and the text must end 6 before it, at 550. Without an icon
    // the line may run up to the margin at 572. A logo moves only the start.
    const struct
    {
        std::string name;
        std::optional<QImage> logo;
        std::optional<QImage> icon;
        double textX;
        double textEnd;
    } cases[] = {
        {"icon", std::nullopt, kIcon, 40, 612 - 56 - 6},
        {"logo and icon", solidImage(400, 100, Qt::red), kIcon, 108, 612 - 56 - 6},
        {"neither", std::nullopt, std::nullopt, 40, 612 - 40},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MediaGuideTheme theme = themeWith(c.logo);
        const RecordedDrawing drawn(
            [&](PDFCanvas &canvas) { drawMediaGuideFooter(canvas, longName, c.icon, theme); }, 333);
        const std::vector<PaintRecord> texts = drawn.device.texts();
        ASSERT_EQ(texts.size(), 1u);
        const PaintRecord &line = texts[0];
        EXPECT_TRUE(line.text.startsWith(QStringLiteral(u"MEDIA GUIDE  •  Festival Main Stage"))) << line.text.toStdString();
        EXPECT_TRUE(line.text.endsWith(QChar(0x2026))) << line.text.toStdString();
        EXPECT_NEAR(line.rect.left(), c.textX, 0.5);
        EXPECT_LE(line.rect.right(), c.textEnd + 0.01);
        // Cut no shorter than it has to be: a few more letters would pass the end.
        EXPECT_GT(line.rect.right(), c.textEnd - 20);
    }
}

// One word as pdftotext reports it, with its left and right edges in points from the page's left
// side.
struct WordBox
{
    QString text;
    double xMin = 0;
    double xMax = 0;
};

// The first words of the PDF's first page with their horizontal extents (pdftotext -bbox).
std::vector<WordBox> firstWords(const QString &path, size_t count)
{
    std::vector<WordBox> words;
    // The page range keeps the output to page 1, and the final dash sends it to standard output.
    // If the tool gives no result the list stays empty, which the caller's check for three words
    // turns into a failure.
    const std::optional<QString> boxes = runPdfTool(
        QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                      QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    if (!boxes)
        return words;
    // Group 1 is the left edge, group 2 the right edge and group 3 the text. The text is taken as
    // it stands in the markup, so a character that is escaped there, such as an ampersand, would
    // come back as its entity.
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    for (auto it = word.globalMatch(*boxes); it.hasNext() && words.size() < count;) {
        const QRegularExpressionMatch match = it.next();
        words.push_back({match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
    }
    return words;
}

// A cover page closed by its footer, written as a real PDF and read back by poppler: the text
// by pdftotext, the page rendered by pdftoppm with and without a logo (kept in
// $VM_SCREENSHOT_DIR when it is set, for looking at).
TEST(MediaGuideCover, WrittenAsARealPDF)
{
    QImage logo = solidImage(300, 100, QColor(20, 160, 90));
    {
        // The light left third makes the logo's direction and extent visible in the rendered page.
        // The block ends the painter before the logo is copied into the cases and the theme.
        QPainter painter(&logo);
        painter.fillRect(QRect(0, 0, 100, 100), QColor(240, 240, 240));
    }
    const std::vector<ScreenWall> walls = sampleScreens();
    const ScreenshotFolder shots;
    QTemporaryDir dir;
    const struct
    {
        std::string name;
        std::optional<QImage> logo;
    } cases[] = {{"with-logo", logo}, {"without-logo", std::nullopt}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MediaGuideTheme theme(c.logo ? QColor(20, 160, 90) : kMediaGuideFallbackAccent, c.logo);
        const QString path = dir.filePath(QString::fromStdString(c.name) + QStringLiteral(".pdf"));
        // Both callbacks hand their success on, so a failure in writing the document also fails
        // the file. The footer is drawn right after the cover and lands on the same page, which
        // the single page size below confirms.
        ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
            return writePDFDocument(device, [&](PDFCanvas &canvas) {
                drawMediaGuideCover(canvas, walls, QStringLiteral("Arena Tour"), kIcon, theme, 2);
                drawMediaGuideFooter(canvas, QStringLiteral("Arena Tour"), kIcon, theme);
            });
        }));
        EXPECT_EQ(pdfPageSizes(path), std::vector<QSizeF>{kPortraitPage});

        // pdftotext gives one space for any gap; the word boxes show the title's two.
        const std::vector<WordBox> title = firstWords(path, 3);
        ASSERT_EQ(title.size(), 3u);
        EXPECT_EQ(title[0].text + QLatin1Char(' ') + title[1].text + QLatin1Char(' ') + title[2].text,
                  QStringLiteral("MEDIA GUIDE v2"));
        const double oneSpace = title[1].xMin - title[0].xMax;
        // The gap between the first two words is the measure for one space at the size actually
        // drawn, so this check holds whatever font size the title gets.
        EXPECT_NEAR(title[2].xMin - title[1].xMax, 2 * oneSpace, 1.0);
        const QString text = pdfPageText(path, 1).simplified();
        // The order also ties the parts together: the group's name has to come between the intro
        // and the contents heading, where the preview is, and the footer line has to come last.
        expectTextsInOrder(text, {QStringLiteral("Arena Tour"), coverDateLine(QDate::currentDate()),
                                  QStringLiteral("This guide provides step-by-step instructions"),
                                  QStringLiteral("your software's recommendations."), QStringLiteral("Wings"),
                                  QStringLiteral("INCLUDED WITH THIS PROJECT:"),
                                  QStringLiteral(u"MEDIA GUIDE • Arena Tour")});
        // The apostrophe has to survive the way through the PDF's fonts; if it were dropped, the
        // word would read like this.
        EXPECT_FALSE(text.contains(QStringLiteral("softwares"))) << text.toStdString();
        for (const QString &card : {QStringLiteral("Centre"), QStringLiteral("Floor"), QStringLiteral("BO3")})
            EXPECT_TRUE(text.contains(card)) << card.toStdString();

        // At 2 pixels a point: the band, the page, the logo's two halves or the icon.
        const QImage page = pdfPageImage(path, 1, 144, shots.file(QStringLiteral("media-guide-cover-") +
                                                                  QString::fromStdString(c.name)));
        ASSERT_EQ(page.size(), QSize(1224, 1584));
        const auto at = [&](double x, double y) { return page.pixelColor(int(x * 2), int(y * 2)); };
        const auto expectColor = [](const QColor &seen, const QColor &expected) {
            // Theme colours may be held in another form, so the expected one is converted to RGB
            // first. The margin of 3 per channel absorbs rounding on the way through the PDF and
            // the renderer.
            const QColor rgb = expected.toRgb();
            EXPECT_NEAR(seen.red(), rgb.red(), 3);
            EXPECT_NEAR(seen.green(), rgb.green(), 3);
            EXPECT_NEAR(seen.blue(), rgb.blue(), 3);
        };
        expectColor(at(20, 10), theme.accentCG);
        expectColor(at(20, 400), theme.darkBgCG);
        if (c.logo) {
            // 156 × 52 at x 416, top 10: its light left third, then green.
            expectColor(at(420, 36), QColor(240, 240, 240));
            expectColor(at(560, 36), QColor(20, 160, 90));
            // The footer's logo is 48 × 16 at x 40, so its light third ends at 56 and x 46 lies
            // inside it.
            expectColor(at(46, 776), QColor(240, 240, 240));
        } else {
            expectColor(at(546, 36), QColor(250, 200, 0));
        }
        // The footer's icon spans 556 to 572 and is sampled in its middle. It is expected in both
        // cases, whereas the band shows the icon only without a logo.
        expectColor(at(564, 776), QColor(250, 200, 0));
    }
}

} // namespace
} // namespace vm::test
