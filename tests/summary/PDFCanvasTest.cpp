/*
 * Checks the PDF drawing layer two ways. Layout tests draw through a painter onto a recording
 * device and compare the recorded strokes and texts with exact coordinates. Tests of text height
 * and of the finished file go through the real PDF writer, in memory or to a temporary file that
 * is then read back for page sizes, fonts and text. The canvas keeps a vertical pen that texts and
 * warning strips move down, a rule leaves alone and a new page resets, so the order of drawing
 * calls decides the expected positions.
 */
#include "summary/PDFCanvas.h"

#include "grid/RenderColors.h"
#include "store/WholeFileWriter.h"
#include "support/PdfFileChecks.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace vm::test {
namespace {

// Draws onto a real PDF writer in memory; the canvas lives only inside draw.
QByteArray writeInMemory(const std::function<void(PDFCanvas &)> &draw)
{
    // The buffer writes straight into this array, so the array is declared first and outlives it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writePDFDocument(buffer, draw));
    return bytes;
}

// Member order matters: the painter opens on the device and the canvas takes both, so they are
// built in this order and torn down in reverse, the painter ending before its device goes.
struct Recorded
{
    RecordingPaintDevice device;
    QPainter painter{&device};
    PDFCanvas canvas{painter, device.pageStarter()};
};

// QFontInfo reports the font Qt actually resolved, not the one requested, so a missing project
// font that fell back to another family fails here.
TEST(PDFCanvasTest, FontsArePinnedToTheProjectFamilies)
{
    EXPECT_EQ(QFontInfo(pdfFont({10})).family(), kPDFSansFamily);
    EXPECT_EQ(QFontInfo(pdfFont({10, QFont::Bold, true})).family(), kPDFMonoFamily);
    EXPECT_TRUE(QFontInfo(pdfFont({10, QFont::Bold, true})).fixedPitch());
}

// The height rules measured on the real writer: ceil(H) + 2, never below size + 2, also for an
// empty text; a text starting at x 100 without a width wraps at pageW − 40.
TEST(PDFCanvasTest, TextMovesThePenByItsRoundedHeightOnTheWriter)
{
    // The returned bytes are dropped, since the expectations run inside the callback, while the
    // canvas exists. A failed ASSERT there leaves only the callback.
    writeInMemory([](PDFCanvas &canvas) {
        const PDFFont small{6.5, QFont::Normal};
        // Measured from the same canvas, so the expected height follows the font's real metrics.
        // As it exceeds 6.5, its ceiling is at least 7 and the step at least 9, so the 8.5 floor
        // decides only for the empty text.
        const double line = canvas.pointTextSize(QStringLiteral("Signal Ports"), small).height();
        ASSERT_GT(line, 6.5);
        const struct
        {
            QString text;
            double size;
            double expected;
        } cases[] = {
            {QString(), 6.5, 8.5},
            {QString(), 22, 24},
            {QStringLiteral("Signal Ports"), 6.5, std::max(std::ceil(line) + 2, 8.5)},
        };
        for (const auto &c : cases) {
            const double before = canvas.pen;
            canvas.text(c.text, c.size, QFont::Normal, Qt::black);
            EXPECT_DOUBLE_EQ(canvas.pen - before, c.expected) << c.text.toStdString() << " at " << c.size;
        }

        const QString longText = QString(QStringLiteral("wrapping words ")).repeated(40);
        const PDFFont body{9};
        // Starting at x 100 and ending at pageW − 40 leaves pageW − 140 to wrap in. The column 40
        // points narrower must come out taller, which shows that the text really wraps at the
        // given width.
        const double wrapped = canvas.wrappedTextHeight(longText, body, canvas.pageW - 140);
        EXPECT_GT(wrapped, 3 * canvas.pointTextSize(QStringLiteral("w"), body).height());
        EXPECT_LT(wrapped, canvas.wrappedTextHeight(longText, body, canvas.pageW - 180));
        const double before = canvas.pen;
        canvas.text(longText, 9, QFont::Normal, Qt::black, 100.0);
        EXPECT_DOUBLE_EQ(canvas.pen - before, std::ceil(wrapped) + 2);
    });
}

TEST(PDFCanvasTest, WrappedTextStaysInsideItsColumn)
{
    Recorded r;
    const QString longText = QString(QStringLiteral("wrapping words ")).repeated(40);
    r.canvas.text(longText, 9, QFont::Normal, Qt::black, 100.0);
    const std::vector<PaintRecord> lines = r.device.texts();
    ASSERT_GE(lines.size(), 3u);
    for (const PaintRecord &line : lines) {
        EXPECT_NEAR(line.rect.left(), 100, 0.01);
        EXPECT_LE(line.rect.right(), r.canvas.pageW - 40 + 0.01);
        EXPECT_EQ(line.font.family(), kPDFSansFamily);
    }
    EXPECT_GE(lines.front().rect.top(), 40);
}

TEST(PDFCanvasTest, PointTextSitsInItsRoundedBoxBelowTheTop)
{
    Recorded r;
    const PDFFont font{17, QFont::Bold};
    const QSizeF size = r.canvas.pointTextSize(QStringLiteral("Main Stage"), font);
    const double box = r.canvas.pointText(QStringLiteral("Main Stage"), font, Qt::black, 52, 45);
    // The returned box height is the measured height rounded up, and the text must lie between 45
    // and 45 plus that box.
    EXPECT_DOUBLE_EQ(box, std::ceil(size.height()));
    const std::optional<PaintRecord> text = r.device.findText(QStringLiteral("Main Stage"));
    ASSERT_NE(text, std::nullopt);
    EXPECT_NEAR(text->rect.left(), 52, 0.01);
    EXPECT_GE(text->rect.top(), 45 - 0.01);
    EXPECT_LE(text->rect.bottom(), 45 + box + 0.01);
    EXPECT_NEAR(text->rect.width(), size.width(), 0.01);
    EXPECT_EQ(text->color, QColor(Qt::black));
}

// A rule leaves the pen, so a text right after it starts on the rule.
TEST(PDFCanvasTest, RuleAndWarningStrip)
{
    Recorded r;
    r.canvas.pen = 120;
    r.canvas.rule(0.82);
    EXPECT_EQ(r.canvas.pen, 120);
    const std::vector<PaintRecord> strokes = r.device.ofKind(PaintRecord::Kind::stroke);
    ASSERT_EQ(strokes.size(), 1u);
    // The 532 is the 612-point page less a 40-point margin on each side.
    EXPECT_EQ(strokes[0].rect, QRectF(40, 120, 532, 0));
    EXPECT_EQ(strokes[0].color, whiteLevel(0.82));
    EXPECT_DOUBLE_EQ(strokes[0].lineWidth, 0.5);

    // The second message is 120 characters without a space: it must still be drawn as one text, in
    // upper case, and move the pen by the same 26.
    for (const QString &message : {QStringLiteral("Estimate only — verify loads"), QString(120, QLatin1Char('x'))}) {
        const double before = r.canvas.pen;
        r.canvas.warningBox(message);
        EXPECT_EQ(r.canvas.pen - before, 26);
        const std::optional<PaintRecord> text = r.device.findText(message.toUpper());
        ASSERT_NE(text, std::nullopt) << message.toStdString();
        EXPECT_NEAR(text->rect.left(), 60, 0.01);
        EXPECT_GE(text->rect.top(), before + 6 - 0.01);
        EXPECT_EQ(text->color, QColor::fromRgbF(0.88f, 0.32f, 0.32f));
    }
    EXPECT_NE(r.device.findText(QStringLiteral(u"⚠")), std::nullopt);
    // Counts the earlier rule too: one rule and two strip outlines. The first outline starts at
    // 120, where the rule left the pen; it is 22 high, so a step of 26 leaves 4 points below it.
    const std::vector<PaintRecord> outlines = r.device.ofKind(PaintRecord::Kind::stroke);
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[1].rect, QRectF(40, 120, 532, 22));
    EXPECT_DOUBLE_EQ(outlines[1].lineWidth, 0.75);
    EXPECT_TRUE(r.device.ofKind(PaintRecord::Kind::fill).empty());
}

TEST(PDFCanvasTest, NewPageSetsTheSizeAndTheTextColumn)
{
    Recorded r;
    r.canvas.pen = 300;
    r.canvas.newPage(792, 612);
    EXPECT_EQ(r.canvas.pen, 40);
    r.canvas.rule(0.5);
    r.canvas.newPage(612, 792);
    r.canvas.rule(0.5);
    // Three pages from two calls, because the first portrait page is there before any newPage.
    EXPECT_EQ(r.device.pages(), (std::vector<QSizeF>{kPortraitPage, kLandscapePage, kPortraitPage}));
    const std::vector<PaintRecord> rules = r.device.ofKind(PaintRecord::Kind::stroke);
    ASSERT_EQ(rules.size(), 2u);
    // Pages count from 0, so this rule is on the landscape page, where 792 less both margins gives
    // 712.
    EXPECT_EQ(rules[0].page, 1);
    EXPECT_DOUBLE_EQ(rules[0].rect.width(), 712);
    EXPECT_DOUBLE_EQ(rules[1].rect.width(), 532);
}

// Each page carries its own media box, and the fonts travel inside the file.
TEST(PDFCanvasTest, PagesAndFontsAsPopplerReadsThem)
{
    QTemporaryDir dir;
    const QString landscape = dir.filePath(QStringLiteral("three.pdf"));
    ASSERT_TRUE(writeWholeFile(landscape, [](QIODevice &device) {
        return writePDFDocument(device, [](PDFCanvas &canvas) {
            canvas.text(QStringLiteral("Portrait"), 12, QFont::Bold, Qt::black);
            canvas.newPage(792, 612);
            canvas.text(QStringLiteral("0123 Landscape"), 12, QFont::Normal, Qt::black, std::nullopt, std::nullopt,
                        true);
            canvas.newPage(612, 792);
            canvas.warningBox(QStringLiteral("last page"));
        });
    }));
    EXPECT_EQ(pdfPageSizes(landscape), (std::vector<QSizeF>{kPortraitPage, kLandscapePage, kPortraitPage}));
    const std::vector<PdfFontLine> fonts = pdfFonts(landscape);
    ASSERT_FALSE(fonts.empty());
    for (const PdfFontLine &font : fonts) {
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
        // A substring test, because the name of an embedded font subset can carry a prefix before
        // the family.
        EXPECT_TRUE(font.name.contains(QLatin1String("DejaVu"))) << font.name.toStdString();
    }
    EXPECT_TRUE(pdfPageText(landscape, 2).contains(QLatin1String("0123 Landscape")));
    // Upper case, because the warning strip capitalises its message.
    EXPECT_TRUE(pdfPageText(landscape, 3).contains(QLatin1String("LAST PAGE")));

    // Without any newPage call the document still has exactly one portrait page.
    const QString single = dir.filePath(QStringLiteral("one.pdf"));
    ASSERT_TRUE(writeWholeFile(single, [](QIODevice &device) {
        return writePDFDocument(device, [](PDFCanvas &canvas) { canvas.rule(0.82); });
    }));
    EXPECT_EQ(pdfPageSizes(single), (std::vector<QSizeF>{kPortraitPage}));
}

} // namespace
} // namespace vm::test
