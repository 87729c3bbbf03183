/*
 * Checks the drawing primitives that media guide pages are built from. A drawing test sets the
 * canvas pen to a known y, calls a primitive, then reads back the fills, strokes and texts that
 * the device recorded. Positions are points on a 612 × 792 page with y growing downwards, and the
 * pen is the y where the next block starts. Whatever moves the pen wrongly would therefore shift
 * everything drawn after it, so its advance is tested as closely as the shapes.
 */
#include "mediaguide/MediaGuidePrimitives.h"

#include "grid/RenderColors.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vm::test {
namespace {

using Kind = PaintRecord::Kind;

// A canvas drawing into a recording device. The fields depend on declaration order: the painter
// opens on the device, and the canvas takes both. Destruction runs in reverse, so the painter ends
// before its device goes.
struct Recorded
{
    RecordingPaintDevice device;
    QPainter painter{&device};
    PDFCanvas canvas{painter, device.pageStarter()};
};

void expectRect(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.left(), expected.left(), 0.01);
    EXPECT_NEAR(actual.top(), expected.top(), 0.01);
    EXPECT_NEAR(actual.width(), expected.width(), 0.01);
    EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

// A label's top edge lies at `top`, pushed down by less than a point by rounding its box up.
void expectLabelTop(const PaintRecord &text, double top)
{
    EXPECT_GE(text.rect.top(), top - 0.01) << text.text.toStdString();
    EXPECT_LT(text.rect.top(), top + 1) << text.text.toStdString();
}

// QColor keeps RGB channels as 16-bit integers, so a value read back can differ slightly from the
// one set. The tolerance covers that and is still far finer than an 8-bit step of about 0.004.
void expectColor(const QColor &actual, double r, double g, double b, double a = 1)
{
    EXPECT_NEAR(actual.redF(), r, 1e-4);
    EXPECT_NEAR(actual.greenF(), g, 1e-4);
    EXPECT_NEAR(actual.blueF(), b, 1e-4);
    EXPECT_NEAR(actual.alphaF(), a, 1e-4);
}

TEST(MediaGuideTheme, ColoursFromTheAccent)
{
    const QImage logo(4, 4, QImage::Format_ARGB32);
    const MediaGuideTheme theme(kMediaGuideFallbackAccent, logo);
    EXPECT_EQ(theme.accent, kMediaGuideFallbackAccent);
    expectColor(theme.accentCG, 0.42, 0.129, 0.659);
    expectColor(theme.accentDimCG, 0.42, 0.129, 0.659, 0.6);
    // The dark background scales the accent channel by channel: 0.42 × 0.12 = 0.0504, 0.129 × 0.12
    // = 0.01548 and 0.659 × 0.14 = 0.09226.
    expectColor(theme.darkBgCG, 0.0504, 0.01548, 0.09226);
    expectColor(theme.coverIntroBgCG, 0.0798, 0.02322, 0.14498);
    expectColor(theme.coverNoteBgCG, 0.1176, 0.03354, 0.20429);
    expectColor(theme.noteLightCG, 0.9594, 0.9129, 0.98977);
    expectColor(theme.panelBgCG, 0.055, 0.055, 0.07);
    ASSERT_TRUE(theme.clientLogo.has_value());
    EXPECT_EQ(theme.clientLogo->size(), QSize(4, 4));

    // White: the note fill stops at white in every channel.
    const MediaGuideTheme white(Qt::white);
    expectColor(white.noteLightCG, 1, 1, 1);
    // With 1 in every channel of the accent, the result shows the scale factors themselves.
    expectColor(white.darkBgCG, 0.12, 0.12, 0.14);
    EXPECT_FALSE(white.clientLogo.has_value());

    // An accent given in another colour model is read through its RGB components and kept as given.
    const QColor hsv = QColor::fromHsvF(0.5f, 1.0f, 1.0f, 0.5f);
    const MediaGuideTheme cyan(hsv);
    EXPECT_EQ(cyan.accent.spec(), QColor::Hsv);
    // The accent's alpha of 0.5 is not carried over: accentCG has to be opaque.
    expectColor(cyan.accentCG, 0, 1, 1);
}

// A settings box moves the pen by 18 a row plus 14, so no rows give 14, one gives 32 and five give
// 104. A step heading moves it by 22 even for 300 wide letters: a long title must not push down
// what follows or start a page.
TEST(MediaGuidePrimitives, PenAdvance)
{
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    const std::vector<SettingsRow> five(5, SettingsRow{QStringLiteral("Codec"), QStringLiteral("ProRes")});
    const struct
    {
        std::string name;
        std::function<void(PDFCanvas &)> draw;
        double advance;
    } cases[] = {
        {"section bar", [&](PDFCanvas &c) { drawSectionBar(c, QStringLiteral("SCREEN LAYOUT"), theme); }, 30},
        {"step heading", [&](PDFCanvas &c) { drawStepHeading(c, 1, QStringLiteral("Step"), theme); }, 22},
        {"step heading, long title", [&](PDFCanvas &c) { drawStepHeading(c, 12, QString(300, u'W'), theme); }, 22},
        {"empty settings box", [&](PDFCanvas &c) { drawSettingsBox(c, {}); }, 14},
        {"settings box of one", [&](PDFCanvas &c) { drawSettingsBox(c, std::span(five).first(1)); }, 32},
        {"settings box of five", [&](PDFCanvas &c) { drawSettingsBox(c, five); }, 104},
    };
    for (const auto &c : cases) {
        Recorded recorded;
        recorded.canvas.pen = 100;
        c.draw(recorded.canvas);
        EXPECT_DOUBLE_EQ(recorded.canvas.pen, 100 + c.advance) << c.name;
        EXPECT_EQ(recorded.device.pages().size(), 1u) << c.name;
    }
}

TEST(MediaGuidePrimitives, SectionBarAndStepHeading)
{
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    Recorded r;
    r.canvas.pen = 200;
    drawSectionBar(r.canvas, QStringLiteral("STILLS"), theme);
    const std::vector<PaintRecord> fills = r.device.ofKind(Kind::fill);
    ASSERT_EQ(fills.size(), 1u);
    // The bar spans the page between its 40-point margins: 612 − 2 × 40 = 532.
    expectRect(fills[0].rect, QRectF(40, 200, 532, 30));
    EXPECT_EQ(fills[0].color, theme.accentCG);
    const PaintRecord title = *r.device.findText(QStringLiteral("STILLS"));
    EXPECT_NEAR(title.rect.left(), 52, 0.01);
    expectLabelTop(title, 208);
    EXPECT_EQ(title.color, mediaGuideWhite);
    EXPECT_EQ(title.font.weight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(title.font.pointSizeF(), 11);

    // Digits centred by 6 points each: 46 for one, 43 for two, 40 for three.
    const struct
    {
        int64_t number;
        double x;
    } steps[] = {{1, 46}, {9, 46}, {10, 43}, {99, 43}, {100, 40}};
    // The circle runs from x 40 to 58, so its centre is 49 and n digits start at 49 − 3n: two
    // digits at 43. The x depends on the digit count alone, which is why 1 and 9 share one.
    for (const auto &step : steps) {
        Recorded s;
        s.canvas.pen = 300;
        drawStepHeading(s.canvas, step.number, QStringLiteral("Frame Rate"), theme);
        const std::vector<PaintRecord> circle = s.device.ofKind(Kind::fill);
        ASSERT_EQ(circle.size(), 1u);
        expectRect(circle[0].rect, QRectF(40, 300, 18, 18));
        EXPECT_EQ(circle[0].color, theme.accentCG);
        EXPECT_TRUE(s.device.ofKind(Kind::stroke).empty());
        const PaintRecord digits = *s.device.findText(QString::number(step.number));
        EXPECT_NEAR(digits.rect.left(), step.x, 0.01) << step.number;
        expectLabelTop(digits, 302);
        EXPECT_EQ(digits.color, mediaGuideWhite);
        const PaintRecord heading = *s.device.findText(QStringLiteral("Frame Rate"));
        // The title starts 8 points past the circle's right edge: 58 + 8 = 66.
        EXPECT_NEAR(heading.rect.left(), 66, 0.01);
        expectLabelTop(heading, 301);
        EXPECT_EQ(heading.color, QColor(Qt::black));
        EXPECT_EQ(heading.font.weight(), QFont::DemiBold);
    }
}

TEST(MediaGuidePrimitives, SettingsBox)
{
    Recorded r;
    r.canvas.pen = 120;
    const std::vector<SettingsRow> rows{{QStringLiteral("Codec"), QStringLiteral("ProRes 422 HQ")},
                                        {QStringLiteral("Frame Rate"), QStringLiteral("60 fps")}};
    drawSettingsBox(r.canvas, rows);
    const std::vector<PaintRecord> fills = r.device.ofKind(Kind::fill);
    const std::vector<PaintRecord> strokes = r.device.ofKind(Kind::stroke);
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(strokes.size(), 1u);
    // Two rows make the box 2 × 18 + 14 = 50 tall. It is indented to 68 but ends at 572, the same
    // right edge as a section bar.
    expectRect(fills[0].rect, QRectF(68, 120, 504, 50));
    EXPECT_EQ(fills[0].color, mediaGuidePanelFill);
    expectRect(strokes[0].rect, QRectF(68, 120, 504, 50));
    EXPECT_DOUBLE_EQ(strokes[0].lineWidth, 0.5);
    EXPECT_EQ(strokes[0].color, whiteLevel(0.82));
    for (size_t i = 0; i < rows.size(); ++i) {
        const PaintRecord label = *r.device.findText(rows[i].label);
        const PaintRecord value = *r.device.findText(rows[i].value);
        EXPECT_NEAR(label.rect.left(), 80, 0.01);
        // Values stand in a fixed column, so the short "Codec" and the longer "Frame Rate" both
        // leave theirs at 240.
        EXPECT_NEAR(value.rect.left(), 240, 0.01);
        expectLabelTop(label, 127 + 18.0 * double(i));
        expectLabelTop(value, 127 + 18.0 * double(i));
        EXPECT_EQ(label.font.weight(), QFont::DemiBold);
        // QFontInfo describes the font that was really matched, not the one requested, so this
        // also depends on the fonts installed where the test runs.
        EXPECT_TRUE(QFontInfo(value.font).fixedPitch());
        EXPECT_EQ(value.color, pdfDarkGray());
    }
}

// The box is the body's measured height rounded up + 42 tall; the pen moves 4 less.
TEST(MediaGuidePrimitives, NoteBox)
{
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    const QString oneLine = QStringLiteral("Design once at the interpolated size.");
    const QString longBody = QStringLiteral("Mixed pixel-pitch groups use an interpolated canvas. ").repeated(12);
    for (const QString &body : {oneLine, longBody}) {
        Recorded r;
        r.canvas.pen = 150;
        const double line = r.canvas.pointTextSize(oneLine, {9}).height();
        // The body wraps at 612 − 112 = 500 points. Here b is its rounded height plus 4, so the
        // box is b + 38 tall and the pen moves b + 34: a body 10.6 high gives b = 15, a box of 53
        // and an advance of 49.
        const double b = std::ceil(r.canvas.wrappedTextHeight(body, {9}, 612 - 112, false)) + 4;
        if (body == oneLine)
            EXPECT_DOUBLE_EQ(b, std::ceil(line) + 4);
        else
            EXPECT_GT(b, 4 * line);
        drawNoteBox(r.canvas, QStringLiteral("MIXED PIXEL PITCH"), body, theme);
        EXPECT_DOUBLE_EQ(r.canvas.pen, 150 + b + 34);

        const std::vector<PaintRecord> fills = r.device.ofKind(Kind::fill);
        const std::vector<PaintRecord> strokes = r.device.ofKind(Kind::stroke);
        ASSERT_EQ(fills.size(), 1u);
        ASSERT_EQ(strokes.size(), 1u);
        expectRect(fills[0].rect, QRectF(40, 150, 532, b + 38));
        EXPECT_EQ(fills[0].color, theme.noteLightCG);
        expectRect(strokes[0].rect, QRectF(40, 150, 532, b + 38));
        EXPECT_EQ(strokes[0].color, theme.accentCG);
        EXPECT_DOUBLE_EQ(strokes[0].lineWidth, 1);

        const PaintRecord title = *r.device.findText(QStringLiteral("MIXED PIXEL PITCH"));
        EXPECT_NEAR(title.rect.left(), 52, 0.01);
        expectLabelTop(title, 155);
        EXPECT_EQ(title.color, theme.accent);
        // The body's lines: black, from x 52, starting 22 below the box's top and inside it.
        const std::vector<PaintRecord> texts = r.device.texts();
        ASSERT_GE(texts.size(), 2u);
        // The title is the first text recorded, so the body's lines begin at index 1.
        for (size_t i = 1; i < texts.size(); ++i) {
            EXPECT_GE(texts[i].rect.left(), 52 - 0.01);
            EXPECT_LE(texts[i].rect.right(), 612 - 52 + 0.01);
            EXPECT_GE(texts[i].rect.top(), 172 - 0.01);
            EXPECT_LE(texts[i].rect.bottom(), 150 + b + 38);
            EXPECT_EQ(texts[i].color, QColor(Qt::black));
        }
        EXPECT_NEAR(texts[1].rect.top(), 172, 0.01);
    }
}

TEST(MediaGuidePrimitives, RoomLeftOnThePage)
{
    // 792 − 40 − 600 = 152 points left.
    const struct
    {
        double needed;
        bool breaks;
    } cases[] = {{152, false}, {152.5, true}, {0, false}};
    for (const auto &c : cases) {
        Recorded r;
        r.canvas.pen = 600;
        // Asked before keepRoomFor, since a page break moves the pen and would change the answer.
        EXPECT_EQ(hasRoomFor(r.canvas, c.needed), !c.breaks);
        keepRoomFor(r.canvas, c.needed);
        EXPECT_EQ(r.device.pages().size(), c.breaks ? 2u : 1u) << c.needed;
        EXPECT_DOUBLE_EQ(r.canvas.pen, c.breaks ? 40 : 600);
    }
}

} // namespace
} // namespace vm::test
