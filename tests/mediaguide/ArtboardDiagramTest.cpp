/*
 * Tests a map of screens set side by side, first as pixel rectangles and then as drawn on a PDF
 * page. artboardItems turns walls into named rectangles and a total width, which are compared as
 * plain data. recordArtboard runs the drawing code on a recording canvas, and the tests then pick
 * out fills and strokes by colour and labels by their text. The colour constants and the theme
 * accent must therefore match what the drawing uses, or these lookups come back empty.
 */
#include "mediaguide/ArtboardDiagram.h"

#include "exports/DisplayUnits.h"
#include "grid/RenderColors.h"
#include "RecordedDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm {

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in vm and not in the unnamed
// test namespace. A failed comparison of items then shows names, places and sizes.
void PrintTo(const ArtItem &item, std::ostream *out)
{
    *out << item.name.toStdString() << " at " << item.pxX << "," << item.pxY << " " << item.pxW << "x" << item.pxH
         << (item.isGroup ? " group" : "");
}

namespace test {
namespace {

const QColor kBandColor = detail::srgbColor(0.051, 0.051, 0.067);
const QColor kGroupOutline = detail::srgbColor(0.227, 0.482, 0.835, 0.9);
const QColor kLoneOutline = detail::srgbColor(1, 1, 1, 0.7);

// Sets a canvas size by hand. In the Items test 300 × 200 replaces the 100 × 50 of a lone screen
// but leaves a group member at 100 × 50.
ScreenBuilder manual(ScreenBuilder screen, int64_t width, int64_t height)
{
    return std::move(screen).with([&](ScreenWall &w) {
        w.manualCanvasWidth = width;
        w.manualCanvasHeight = height;
    });
}

// startPen is the y at which the band starts, growing down the page. The theme is built from the
// same fallback accent that the tests use to look up the panel fill.
RecordedDrawing recordArtboard(const std::vector<ScreenWall> &walls, double startPen = 100)
{
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    return RecordedDrawing([&](PDFCanvas &canvas) { drawArtboardDiagram(canvas, walls, theme); }, startPen);
}

TEST(ArtboardDiagram, Items)
{
    const QUuid g = QUuid::createUuid();
    const QUuid m = QUuid::createUuid();
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        // Expected in drawing order: a group's members stand together where its first member was
        // listed. In the third case R therefore comes before Lone, although Lone is listed between
        // L and R.
        std::vector<ArtItem> items;
        // Each unit adds its width plus 80, and one 80 comes off at the end: 1920 + 80 + 1280 =
        // 3280. With no screens only the subtraction is left, which gives -80. In the mixed group
        // V grows by 400 / 224, from 448 to 800 wide, so Lone starts at 800 + 200 + 80 = 1080.
        // Members whose columns tie at 0 keep their list order.
        int64_t width;
    } cases[] = {
        {"one lone screen", {pixelScreen("Main", 1920, 1080)}, {{"Main_1920x1080", 0, 0, 1920, 1080, false}}, 1920},
        {"two lone screens 80 pixels apart", {pixelScreen("A", 1920, 1080), pixelScreen("B", 1280, 720)},
         {{"A_1920x1080", 0, 0, 1920, 1080, false}, {"B_1280x720", 2000, 0, 1280, 720, false}}, 3280},
        {"a group at its first member's place, members at their canvas places",
         {groupMember(g, pixelScreen("L", 1920, 1080), 0), pixelScreen("Lone", 100, 100),
          groupMember(g, pixelScreen("R", 1920, 1080), 1920, 40)},
         {{"L_1920x1080", 0, 0, 1920, 1080, true},
          {"R_1920x1080", 1920, 40, 1920, 1080, true},
          {"Lone_100x100", 3920, 0, 100, 100, false}},
         4020},
        {"manual canvas: a lone screen's, not a member's",
         {manual(pixelScreen("Solo", 100, 50), 300, 200), groupMember(g, manual(pixelScreen("In", 100, 50), 300, 200), 0)},
         {{"Solo_300x200", 0, 0, 300, 200, false}, {"In_100x50", 380, 0, 100, 50, true}}, 480},
        {"no name", {pixelScreen("", 64, 32)}, {{"Screen_64x32", 0, 0, 64, 32, false}}, 64},
        // A group mixing Vanish panels with another product is a strip of one height in the
        // all-screens canvas: its members side by side by canvas column, each scaled to the
        // tallest; the labels keep the native sizes.
        {"mixed group: the canvas's strip",
         {groupMember(m, vanishScreen("V", 4, 2), 0), groupMember(m, pixelScreen("C", 200, 400), 448),
          pixelScreen("Lone", 100, 100)},
         {{"V_448x224", 0, 0, 800, 400, true}, {"C_200x400", 800, 0, 200, 400, true},
          {"Lone_100x100", 1080, 0, 100, 100, false}},
         1180},
        {"mixed group stacked and listed out of column order: side by side all the same",
         {groupMember(m, pixelScreen("C", 200, 400), 0, 224), groupMember(m, vanishScreen("V", 4, 2), 0)},
         {{"C_200x400", 0, 0, 200, 400, true}, {"V_448x224", 200, 0, 800, 400, true}}, 1000},
        {"mixed group mirrored, every member at the origin: still side by side",
         {groupMember(m, vanishScreen("V", 4, 2), 0), groupMember(m, pixelScreen("C", 200, 400), 0)},
         {{"V_448x224", 0, 0, 800, 400, true}, {"C_200x400", 800, 0, 200, 400, true}}, 1000},
        {"no screens", {}, {}, -80},
    };
    for (const auto &c : cases) {
        const Artboard board = artboardItems(c.walls);
        EXPECT_EQ(board.items, c.items) << c.name;
        EXPECT_EQ(board.width, c.width) << c.name;
    }
}

// The map shows a mixed group's members where the all-screens canvas file has them.
TEST(ArtboardDiagram, MixedGroupAsTheCanvasFileHasIt)
{
    // Compares two separate results for the same walls, the map's items and the display units'
    // regions, so a change to the scaling or order in just one of them fails here.
    const QUuid m = QUuid::createUuid();
    // V1 is 672 × 336, G 576 × 768 and V2 224 × 336 pixels, so each canvas column is the sum of
    // the native widths before it. G is the tallest; at its height V1 becomes 1536 wide and V2
    // 512.
    const std::vector<ScreenWall> walls{pixelScreen("Lone", 300, 100), groupMember(m, vanishScreen("V1", 6, 3), 0),
                                        groupMember(m, makeScreen(3, 2).named(QStringLiteral("G")), 672),
                                        groupMember(m, vanishScreen("V2", 2, 3), 1248)};
    const std::vector<DisplayUnit> units = buildDisplayUnits(walls);
    // These checks must be fatal, because the lines below index units[1] and board.items[i + 1].
    ASSERT_EQ(units.size(), 2u);
    ASSERT_TRUE(units[1].isMixed);
    const Artboard board = artboardItems(walls);
    ASSERT_EQ(board.items.size(), 4u);
    // Item 0 is the lone screen, so region i of the mixed unit belongs to item i + 1.
    for (size_t i = 0; i < 3; ++i) {
        const Region &region = units[1].regions[i];
        const ArtItem &item = board.items[i + 1];
        SCOPED_TRACE(item.name.toStdString());
        // Only the name part is compared, because the label ends in the native size while the
        // region holds the scaled one.
        EXPECT_TRUE(item.name.startsWith(region.wall.name + QLatin1Char('_')));
        // Region offsets count from the unit's own left edge. The unit starts after the lone
        // screen's 300 pixels and the gap of 80.
        EXPECT_EQ(item.pxX, 300 + 80 + region.designOffX);
        EXPECT_EQ(item.pxY, region.designOffY);
        EXPECT_EQ(item.pxW, region.designW);
        EXPECT_EQ(item.pxH, region.designH);
    }
    EXPECT_EQ(board.width, 300 + 80 + units[1].artboardW);
}

TEST(ArtboardDiagram, OneScreenScaledIntoTheBand)
{
    const double P = 100;
    const RecordedDrawing board = recordArtboard({pixelScreen("Main", 1920, 1080)}, P);
    EXPECT_DOUBLE_EQ(board.penAfter, P + 110);

    const std::vector<PaintRecord> band = board.fillsOfColor(kBandColor);
    ASSERT_EQ(band.size(), 1u);
    // The band leaves 40 points on either side of a page 612 wide: 612 - 80 = 532.
    EXPECT_TRUE(near(band[0].rect, QRectF(40, P, 532, 110)));

    // s = 86 / 1080: 152.9 × 86, centred across, 12 below the band's top.
    const double s = 86.0 / 1080;
    // The 86 points are the band's 110 less 12 above and 12 below. The height sets the scale here,
    // since 152.9 points are well within the 532 across.
    const QRectF expected(40 + (532 - 1920 * s) / 2, P + 12, 1920 * s, 86);
    const std::vector<PaintRecord> fills = board.fillsOfColor(MediaGuideTheme(kMediaGuideFallbackAccent).panelBgCG);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_TRUE(near(fills[0].rect, expected));
    EXPECT_NEAR(fills[0].rect.left(), 229.6, 0.05);
    const std::vector<PaintRecord> outlines = board.strokesOfColor(kLoneOutline);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_TRUE(near(outlines[0].rect, expected));
    EXPECT_EQ(outlines[0].lineWidth, 0.75);

    // The label in 7 pt, 6.4 in from the left, its top 36 below the rectangle's.
    const PaintRecord label = board.text(QStringLiteral("Main_1920x1080"));
    // A sixteenth of the width would be 152.9 / 16 = 9.6 points, so the upper limit of 7 applies.
    EXPECT_EQ(label.font.pointSizeF(), 7);
    EXPECT_EQ(label.font.family(), kPDFMonoFamily);
    EXPECT_EQ(label.color, mediaGuideMutedText);
    // The label starts where a box 140 points wide, centred on the rectangle, would start; the
    // text's own width plays no part.
    EXPECT_NEAR(label.rect.left() - expected.left(), (expected.width() - 140) / 2, 0.01);
    EXPECT_NEAR(label.rect.left() - expected.left(), 6.4, 0.05);
    // 36 is half the height less the font size, 43 - 7. The top may lie up to a point lower, which
    // leaves room for font metrics.
    EXPECT_GE(label.rect.top(), expected.top() + 36 - 0.01);
    EXPECT_LT(label.rect.top(), expected.top() + 37);
}

// Label sizes follow the rectangle's width (w / 16 within 4.5 … 7); narrow or flat rectangles
// get none; up to 144 points wide the label starts 2 points in.
TEST(ArtboardDiagram, Labels)
{
    // Beside a 1000 × 1000 screen s is 86 / 1000: a second screen w pixels wide is 0.086 w points.
    const struct
    {
        std::string name;
        int64_t width;
        int64_t height;
        // The cases on either side of the limit are 290 pixels, or 24.94 points wide, with a
        // label, and 279 pixels, or 23.99 points, without. A height of 139 pixels gives 11.95
        // points, just under 12.
        bool labelled;
        // For 1000 pixels this is 86 / 16 = 5.375 points. For 290 pixels 24.94 / 16 would be 1.6,
        // so the lower limit of 4.5 applies.
        double size;
        // Distance from the rectangle's left edge to the label's; 2000 pixels are 172 points,
        // which gives 16.
        double inset;
    } cases[] = {
        {"over 144 points: centred on 140", 2000, 1000, true, 7, (172 - 140) / 2.0},
        {"144 points or less: 2 in", 1500, 1000, true, 7, 2},
        {"w / 16", 1000, 1000, true, 86 / 16.0, 2},
        {"small: 4.5 pt", 290, 1000, true, 4.5, 2},
        {"24 points wide or less: none", 279, 1000, false, 0, 0},
        {"12 points high or less: none", 1000, 139, false, 0, 0},
    };
    const QColor fill = MediaGuideTheme(kMediaGuideFallbackAccent).panelBgCG;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedDrawing board = recordArtboard({pixelScreen("A", 1000, 1000), pixelScreen("B", c.width, c.height)});
        const std::vector<PaintRecord> rects = board.fillsOfColor(fill);
        // Fills come in drawing order, so index 1 is screen B; the check is fatal because of that
        // index.
        ASSERT_EQ(rects.size(), 2u);
        const QRectF &rect = rects[1].rect;
        EXPECT_NEAR(rect.width(), double(c.width) * 0.086, 1e-9);
        const std::optional<PaintRecord> label = board.device.findText(QStringLiteral("B_%1x%2").arg(c.width).arg(c.height));
        ASSERT_EQ(label.has_value(), c.labelled);
        // For the two cases without a label, its absence has just been checked and there is
        // nothing more to measure.
        if (!label)
            continue;
        EXPECT_NEAR(label->font.pointSizeF(), c.size, 1e-6);
        EXPECT_NEAR(label->rect.left() - rect.left(), c.inset, 0.01);
        // The label's top is expected one font size above the rectangle's centre, at most a point
        // lower.
        EXPECT_GE(label->rect.top(), rect.center().y() - c.size - 0.01);
        EXPECT_LT(label->rect.top(), rect.center().y() - c.size + 1);
    }
}

// A label runs on past its rectangle, but never past the band's right end: there it is cut with
// an ellipsis 4 points inside the band.
TEST(ArtboardDiagram, LabelsStopAtTheBandsEnd)
{
    const QString longName = QStringLiteral("Downstage Right IMAG Screen With A Long Name");
    // The two screens and their gap take 6080 pixels. At 86 / 500 that would be 1046 points, too
    // wide for the band, so here the width limits the scale and not the height.
    const RecordedDrawing board = recordArtboard({pixelScreen("Main", 4000, 500), pixelScreen(longName, 2000, 500)});
    const std::optional<PaintRecord> first = board.device.findText(QStringLiteral("Main_4000x500"));
    ASSERT_TRUE(first.has_value());
    // Where the cut falls depends on font metrics, so the second label is found as the text that
    // differs from the first, not by its exact wording.
    std::optional<PaintRecord> cut;
    for (const PaintRecord &text : board.device.texts())
        if (text.text != first->text)
            cut = text;
    ASSERT_TRUE(cut.has_value());
    EXPECT_TRUE(cut->text.endsWith(QChar(0x2026))) << cut->text.toStdString();
    // Without its ellipsis the label must still be the beginning of the name, so the cut falls
    // before the size suffix is reached.
    EXPECT_TRUE(longName.startsWith(cut->text.chopped(1))) << cut->text.toStdString();
    // Page width less the margin and the 4 points inside it: 568.
    EXPECT_LE(cut->rect.right(), 612 - 40 - 4 + 0.01);
    // Within the band a label is not cut at its rectangle: it still starts as the rectangle's width says.
    const std::vector<PaintRecord> rects = board.fillsOfColor(MediaGuideTheme(kMediaGuideFallbackAccent).panelBgCG);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_NEAR(cut->rect.left() - rects[1].rect.left(), (rects[1].rect.width() - 140) / 2, 0.01);
}

// The outline colour tells group members from lone screens: two blue strokes for L and R, one
// white for X.
TEST(ArtboardDiagram, GroupsInBlue)
{
    const QUuid g = QUuid::createUuid();
    const RecordedDrawing board = recordArtboard(
        {groupMember(g, pixelScreen("L", 1920, 1080), 0), groupMember(g, pixelScreen("R", 1920, 1080), 1920), pixelScreen("X", 1920, 1080)});
    const std::vector<PaintRecord> blue = board.strokesOfColor(kGroupOutline);
    const std::vector<PaintRecord> white = board.strokesOfColor(kLoneOutline);
    ASSERT_EQ(blue.size(), 2u);
    ASSERT_EQ(white.size(), 1u);
    // The group spans 3840 pixels, the next unit 80 after it: U = 5840, s = 86 / 1080.
    const double s = 86.0 / 1080;
    // Members of a group touch, so their left edges are one screen width apart, with no gap of 80.
    EXPECT_NEAR(blue[1].rect.left() - blue[0].rect.left(), 1920 * s, 1e-9);
    EXPECT_NEAR(white[0].rect.left() - blue[0].rect.left(), 3920 * s, 1e-9);
    EXPECT_NEAR(blue[0].rect.left(), 40 + (532 - 5840 * s) / 2, 1e-9);
}

// These inputs are the awkward ones for a scale: no screens, where the width is -80, a screen
// without any size, and one so tall that its neighbour shrinks to 0.17 points. The band must still
// be drawn and the pen must still move.
TEST(ArtboardDiagram, ThePenMovesBy110WhateverIsDrawn)
{
    for (const std::vector<ScreenWall> &walls :
         {std::vector<ScreenWall>{}, std::vector<ScreenWall>{pixelScreen("Nothing", 0, 0)},
          std::vector<ScreenWall>{pixelScreen("A", 10, 5000), pixelScreen("B", 10, 10)}}) {
        const RecordedDrawing board = recordArtboard(walls, 300);
        EXPECT_DOUBLE_EQ(board.penAfter, 410);
        EXPECT_EQ(board.device.pages().size(), 1u);
        ASSERT_EQ(board.fillsOfColor(kBandColor).size(), 1u);
        // Nothing may spill above or below the band, whatever the scale; half a point is allowed
        // for strokes and text.
        for (const PaintRecord &record : board.device.records()) {
            EXPECT_GE(record.rect.top(), 300 - 0.5);
            EXPECT_LE(record.rect.bottom(), 410 + 0.5);
        }
    }
}

} // namespace
} // namespace test
} // namespace vm
