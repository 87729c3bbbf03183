/*
 * Checks the PDF guide from its theme up to the finished document. The theme test feeds in logos
 * as encoded bytes; the paging test passes marker sections to drawMediaGuideParts, so that page
 * breaks, sizes and footers can be told apart from real content. The last tests write whole guides
 * into a temporary folder and read the text and page sizes back from the file.
 */
#include "mediaguide/MediaGuidePDF.h"

#include "mediaguide/LogoAccentColor.h"
#include "store/WholeFileWriter.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

namespace vm::test {
namespace {

// The buffer writes straight into bytes and has to be open before the image is saved to it.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(MediaGuidePDFTest, TheThemeTakesTheLogosAccentElseThePurple)
{
    // The uneven 40 × 20 size lets the check below show that the logo was decoded at its own size.
    QImage red(40, 20, QImage::Format_ARGB32);
    red.fill(QColor(220, 30, 40));
    const QByteArray logo = pngOf(red);
    QImage grey(8, 8, QImage::Format_ARGB32);
    grey.fill(QColor(128, 128, 128));

    const MediaGuideTheme withLogo = mediaGuideTheme(logo);
    // Has to hold before the next line, which dereferences the optional.
    ASSERT_TRUE(logoAccentColor(logo).has_value());
    EXPECT_EQ(withLogo.accent, *logoAccentColor(logo));
    ASSERT_TRUE(withLogo.clientLogo.has_value());
    EXPECT_EQ(withLogo.clientLogo->size(), QSize(40, 20));

    // A grey logo has no accent but is still the client's logo.
    const MediaGuideTheme greyLogo = mediaGuideTheme(pngOf(grey));
    EXPECT_EQ(greyLogo.accent, kMediaGuideFallbackAccent);
    EXPECT_TRUE(greyLogo.clientLogo.has_value());

    // No logo and bytes that are no image must end the same way: the fallback accent and no client
    // logo.
    for (const std::optional<QByteArray> &data : {std::optional<QByteArray>(), std::optional<QByteArray>("not an image")}) {
        const MediaGuideTheme theme = mediaGuideTheme(data);
        EXPECT_EQ(theme.accent, kMediaGuideFallbackAccent);
        EXPECT_FALSE(theme.clientLogo.has_value());
    }
    // Compares 8-bit colours (107, 33, 168), because QColor keeps 16 bits per channel and its own
    // comparison could fail on a rounding difference.
    EXPECT_EQ(kMediaGuideFallbackAccent.rgb(), QColor::fromRgbF(0.42f, 0.129f, 0.659f).rgb());
}

// Sections of 1, 3 and 2 pages between a cover and a footer that mark their pages.
TEST(MediaGuidePDFTest, EachSectionStartsAPortraitPageAndEndsWithTheFooter)
{
    std::vector<double> startPens;
    std::vector<QSizeF> startSizes;
    // The returned part runs after this call has ended, so name and pages are captured by value;
    // the two vectors live in the test and are captured by reference.
    const auto section = [&](const QString &name, int pages) -> MediaGuidePart {
        return [&, name, pages](PDFCanvas &canvas) {
            // Recorded before anything is drawn, so these are the pen and page size the section
            // was handed, not ones it set itself.
            startPens.push_back(canvas.pen);
            startSizes.emplace_back(canvas.pageW, canvas.pageH);
            // A section draws its first page on the one already open and calls newPage only from
            // its second page on.
            for (int page = 1; page <= pages; ++page) {
                // The second section's last page is a landscape one.
                if (page > 1)
                    canvas.newPage(page == 3 ? 792 : 612, page == 3 ? 612 : 792);
                canvas.text(name + QStringLiteral(" page ") + QString::number(page), 10, QFont::Normal, Qt::black);
            }
        };
    };
    const MediaGuidePart sections[] = {section(QStringLiteral("First"), 1), section(QStringLiteral("Second"), 3),
                                       section(QStringLiteral("Third"), 2)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("parts.pdf"));
    ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) {
            drawMediaGuideParts(
                canvas,
                [](PDFCanvas &c) {
                    c.text(QStringLiteral("Cover"), 10, QFont::Normal, Qt::black);
                    // Leaves the pen near the bottom of the page; the first section must still
                    // start at 40, so the pen cannot simply carry over.
                    c.pen = c.pageH - 80;
                },
                sections,
                [](PDFCanvas &c) {
                    // The footer is placed at a fixed point, and drawing it must leave the pen
                    // where the content ended.
                    const double pen = c.pen;
                    c.pointText(QStringLiteral("FOOTER"), PDFFont{8}, Qt::black, 40, c.pageH - 24);
                    EXPECT_EQ(c.pen, pen);
                });
        });
    }));

    const std::vector<QSizeF> sizes = pdfPageSizes(path);
    // One cover page plus 1, 3 and 2 section pages make 7; the arrays below are indexed on that
    // count.
    ASSERT_EQ(sizes.size(), 7u);
    // Index 4 is page 5, the third page of the second section and the only landscape one.
    for (size_t page = 0; page < sizes.size(); ++page)
        EXPECT_EQ(sizes[page], page == 4 ? QSizeF(792, 612) : QSizeF(612, 792)) << page + 1;
    // Footers fall on the last page of the cover and of each section: pages 1, 2, 5 and 7. Pages
    // 3, 4 and 6 are followed by more of the same section and have none.
    const bool footed[] = {true, true, false, false, true, false, true};
    const char *starts[] = {"Cover", "First page 1", "Second page 1", "Second page 2", "Second page 3", "Third page 1",
                            "Third page 2"};
    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdfPageText(path, page).simplified();
        EXPECT_TRUE(text.startsWith(QLatin1String(starts[page - 1]))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("FOOTER")), footed[page - 1]) << text.toStdString();
    }
    EXPECT_EQ(startPens, (std::vector<double>{40, 40, 40}));
    // The section after the landscape page starts on a portrait one again.
    EXPECT_EQ(startSizes, (std::vector<QSizeF>(3, QSizeF(612, 792))));
}

// Two lone screens and a group of two: the finished sections draw text enough to find them.
std::vector<ScreenWall> showScreens()
{
    // Both wing screens must use this one id to form a group; the group name is set on "Left"
    // alone.
    const QUuid group = QUuid::createUuid();
    return {
        makeScreen(8, 4).named(QStringLiteral("Main")),
        makeScreen(4, 3).named(QStringLiteral("Left")).inGroup(group).with([](ScreenWall &w) { w.groupName = QStringLiteral("Wings"); }),
        makeScreen(4, 3).named(QStringLiteral("Right")).inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 960; }),
        makeScreen(ProductType::carbon3, 10, 2).named(QStringLiteral("Floor")),
    };
}

QString writeGuide(const QTemporaryDir &dir, const QString &name, const MediaGuideInput &input)
{
    const QString path = dir.filePath(name);
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    // EXPECT rather than ASSERT, since googletest's fatal checks only work in functions that
    // return void.
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) { return writeMediaGuidePDF(device, input, theme); }));
    return path;
}

// The first page whose text holds the heading; 0 when none does.
int pageOf(const QString &path, int pages, const QString &heading)
{
    // Pages count from 1, which leaves 0 free to mean that the heading was not found.
    for (int page = 1; page <= pages; ++page)
        if (pdfPageText(path, page).contains(heading))
            return page;
    return 0;
}

TEST(MediaGuidePDFTest, TheGuideHasItsSectionsInOrderOnLetterPages)
{
    QTemporaryDir dir;
    MediaGuideInput input{showScreens(), QStringLiteral("Arena Tour"), true, ContentLayoutExportMode::perScreen, 2, std::nullopt};
    const QString path = writeGuide(dir, QStringLiteral("guide.pdf"), input);
    const std::vector<QSizeF> sizes = pdfPageSizes(path);
    // The cover and five sections, each on pages of its own, need at least six pages; more are
    // fine, as a section may run on.
    ASSERT_GE(sizes.size(), 6u);
    for (const QSizeF &size : sizes)
        EXPECT_EQ(size, QSizeF(612, 792));
    const int pages = static_cast<int>(sizes.size());
    const int layout = pageOf(path, pages, QStringLiteral("SCREEN LAYOUT"));
    const int afterEffects = pageOf(path, pages, QStringLiteral("AFTER EFFECTS / MOTION GRAPHICS"));
    const int stills = pageOf(path, pages, QStringLiteral(u"STILLS — PHOTOSHOP & ILLUSTRATOR"));
    const int playback = pageOf(path, pages, QStringLiteral(u"MILLUMIN PLAYBACK"));
    const int guidelines = pageOf(path, pages, QStringLiteral("DESIGN GUIDELINES"));
    // The cover has page 1 to itself; each section starts on a page after the one before it
    // ended, and the design guidelines come last.
    EXPECT_EQ(layout, 2);
    // A missing heading gives page 0, so each comparison in this chain also fails when its section
    // is absent.
    EXPECT_GT(afterEffects, layout);
    EXPECT_GT(stills, afterEffects);
    EXPECT_GT(playback, stills);
    EXPECT_GT(guidelines, playback);
    EXPECT_TRUE(pdfPageText(path, pages).contains(QStringLiteral("SAFE ZONES")));
}

TEST(MediaGuidePDFTest, TheSheetsChoicesReachTheGuide)
{
    QTemporaryDir dir;
    MediaGuideInput input{showScreens(), QStringLiteral("Arena Tour"), true, ContentLayoutExportMode::perScreen, 1, std::nullopt};
    // Captures input by reference: a change made to it between two calls shows up in the next
    // guide. Each call uses its own file name.
    const auto text = [&](const QString &name) {
        const QString path = writeGuide(dir, name, input);
        return pdfDocumentText(path, static_cast<int>(pdfPageSizes(path).size()));
    };
    // The layout and the gap switch reach the After Effects and stills sections.
    const QString perScreen = text(QStringLiteral("a.pdf"));
    const QString gapNote = QStringLiteral("Black areas between screen regions in the all-screens canvas");
    EXPECT_TRUE(perScreen.contains(gapNote));
    EXPECT_FALSE(perScreen.contains(QStringLiteral("Open the Full Canvas SVG")));
    input.contentLayout = ContentLayoutExportMode::fullRaster;
    const QString fullRaster = text(QStringLiteral("b.pdf"));
    EXPECT_TRUE(fullRaster.contains(QStringLiteral("Open the Full Canvas SVG")));
    EXPECT_TRUE(fullRaster.contains(QStringLiteral("Only the full all-screens canvas is exported")));
    // Puts the layout back first, so that the gap switch is the only difference from the first
    // guide and the missing note can come from nothing else.
    input.contentLayout = ContentLayoutExportMode::perScreen;
    input.showGapNote = false;
    const QString noGaps = text(QStringLiteral("c.pdf"));
    EXPECT_FALSE(noGaps.contains(gapNote));
    // An absent note would also fit a guide whose section was not drawn at all; this text shows
    // that the section is still there.
    EXPECT_TRUE(noGaps.contains(QStringLiteral("Start with the full layout reference")));
}

} // namespace
} // namespace vm::test
