/*
 * Checks how a cover preview turns a list of screens into cards: coverCards makes one card per
 * group or lone screen, coverCardGrid sizes the cards for a box, and cardTiles places a card's
 * screens in canvas pixels. The tests of these three compare returned values with tables of
 * expected ones. The rest run drawCoverCanvasPreview through a recorder and look up the painted
 * fills, strokes and texts by colour or wording. The colour constants therefore work as search
 * keys: two kinds of stroke with the same colour and alpha would be counted together.
 */
#include "mediaguide/CoverCanvasPreview.h"

#include "grid/RenderColors.h"
#include "model/PanelSpecs.h"
#include "RecordedDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm::test {
namespace {

// The green accent differs from the fixed blues below, so a frame or label drawn in the theme's
// colour can't be mistaken for a tile outline.
const MediaGuideTheme kTheme(detail::srgbColor(0.2, 0.6, 0.4));
const QColor kTileFill = detail::srgbColor(0.04, 0.04, 0.07);
// Same blue as kGroupTileOutline, and only the alpha tells them apart. The count of 21 grid lines
// in DrawsCards holds only if the lookup compares alpha as well.
const QColor kGrid = detail::srgbColor(0.227, 0.482, 0.835, 0.45);
const QColor kGroupTileOutline = detail::srgbColor(0.227, 0.482, 0.835, 0.85);
const QColor kLoneTileOutline = detail::srgbColor(1, 1, 1, 0.6);
const QColor kDiagonal = detail::srgbColor(1, 1, 1, 0.18);

// Takes the colour by value, so the theme's own accent stays as it is while a translucent variant
// is built for a lookup.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The pen starts at 300 unless a test says otherwise, well below the 40 point margin, so a preview
// that placed itself from the page's top would fail the position checks.
RecordedDrawing recordPreview(const std::vector<ScreenWall> &walls, double boxHeight, double startPen = 300)
{
    return RecordedDrawing([&](PDFCanvas &canvas) { drawCoverCanvasPreview(canvas, walls, kTheme, boxHeight); },
                           startPen);
}

// The parts of a CardInfo that the table compares, with the member screens reduced to their count.
// Equality is memberwise, so a wrong value in one field fails the whole card.
struct Card
{
    QString name;
    QString resolution;
    QString product;
    int64_t w, h;
    bool isGroup;
    size_t screens;
    friend bool operator==(const Card &, const Card &) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Card; otherwise a failed comparison prints raw bytes.
void PrintTo(const Card &c, std::ostream *out)
{
    *out << c.name.toStdString() << " | " << c.resolution.toStdString() << " | " << c.product.toStdString() << " | "
         << c.w << "x" << c.h << (c.isGroup ? " group " : " lone ") << c.screens;
}

// Keeps the order coverCards returns, so comparing the vectors also checks where a group's card
// stands among the lone ones.
std::vector<Card> cardsOf(const std::vector<ScreenWall> &walls)
{
    std::vector<Card> cards;
    for (const CardInfo &card : coverCards(walls)) {
        cards.push_back({card.name, card.resolution, card.product, card.pxBoundsW, card.pxBoundsH, card.isGroup,
                         card.subWalls.size()});
    }
    return cards;
}

// A group's pixel size is the extent of its placed members. M1, M2 and M3 start at 0, 100 and 200,
// each 100 wide, giving 300; the tallest gives 80. In the case with mixed products the screens are
// 192, 144 and 192 wide at 0, 192 and 336, so the card reads 528.
TEST(CoverCanvasPreview, OneCardPerGroupOrLoneScreen)
{
    const QUuid g = QUuid::createUuid();
    const QUuid h = QUuid::createUuid();
    // The label comes from the product code itself, so the cases with custom panels don't depend
    // on its wording.
    const QString custom = productShortLabel(pixelScreen("", 1, 1));
    const auto groupName = [](const QString &name) { return [name](ScreenWall &w) { w.groupName = name; }; };
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        std::vector<Card> cards;
    } cases[] = {
        {"no screens", {}, {}},
        {"a group's card stands at its first member",
         {pixelScreen("A", 100, 50), groupMember(g, pixelScreen("M1", 100, 50), 0), pixelScreen("B", 200, 100),
          groupMember(g, pixelScreen("M2", 100, 50), 100), groupMember(g, pixelScreen("M3", 100, 80), 200)},
         {{"A", QStringLiteral(u"100×50"), custom, 100, 50, false, 1},
          {"M1", QStringLiteral(u"300×80"), custom, 300, 80, true, 3},
          {"B", QStringLiteral(u"200×100"), custom, 200, 100, false, 1}}},
        {"the group name of any member comes first",
         {groupMember(g, makeScreen(2, 1).named("L"), 0), groupMember(g, makeScreen(2, 1).named("R").with(groupName("Stage")), 384)},
         {{"Stage", QStringLiteral(u"768×384"), "GP2.6", 768, 384, true, 2}}},
        {"else the first member name; else Combined",
         {groupMember(g, makeScreen(1, 1), 0), groupMember(g, makeScreen(1, 1).named("Second"), 192), groupMember(h, makeScreen(1, 1), 0)},
         {{"Second", QStringLiteral(u"384×384"), "GP2.6", 384, 384, true, 2}, {"Combined", QStringLiteral(u"192×384"), "GP2.6", 192, 384, true, 1}}},
        {"products unique, sorted, joined",
         {groupMember(g, makeScreen(1, 1).named("A"), 0), groupMember(g, makeScreen(ProductType::blackOnyx, 1, 1), 192),
          groupMember(g, makeScreen(1, 1), 336)},
         {{"A", QStringLiteral(u"528×384"), "BO3 + GP2.6", 528, 384, true, 3}}},
        // A member's manual canvas is the window of its own panels; one wider than its panels
        // reaches past them with its margins (the card used to read the panels' 384 × 384).
        {"a manual width on the second member reaches past its panels",
         {groupMember(g, makeScreen(1, 1).named("A"), 0),
          groupMember(g, makeScreen(1, 1), 192).with([](ScreenWall &w) { w.manualCanvasWidth = 3840; })},
         {{"A", QStringLiteral(u"4032×384"), "GP2.6", 4032, 384, true, 2}}},
        {"lone screens: the product label without a name; a manual canvas; no panels",
         {makeScreen(2, 1),
          makeScreen(2, 1).named("Big").with([](ScreenWall &w) {
              // For a lone screen the manual canvas replaces the panels' size: 2 × 1 panels make
              // 384 × 384 pixels, yet the card reads 1920 × 1080. In a group, a manual width
              // counts from the member's place instead, as in 192 + 3840 = 4032 above.
              w.manualCanvasWidth = 1920;
              w.manualCanvasHeight = 1080;
          }),
          makeScreen(0, 0).named("Empty")},
         {{"GP2.6", QStringLiteral(u"384×384"), "GP2.6", 384, 384, false, 1},
          {"Big", QStringLiteral(u"1920×1080"), "GP2.6", 1920, 1080, false, 1},
          {"Empty", QStringLiteral(u"0×0"), "GP2.6", 0, 0, false, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cardsOf(c.walls), c.cards);
    }
}

// The page is 612 wide with 40 point margins, which leaves 532. Cards stand 8 apart across and 10
// apart down: three columns give (532 - 16) / 3 = 172, and two rows in a 300 box give (300 - 10) /
// 2 = 145.
TEST(CoverCanvasPreview, CardGridFillsTheBox)
{
    const struct
    {
        size_t cards;
        double box;
        int64_t columns, rows;
        double cardW, cardH, panelH, labelSize;
    } cases[] = {
        {1, 300, 1, 1, 532, 300, 262, 8.5}, // the label size capped
        {2, 300, 2, 1, 262, 300, 262, 8.5},
        {4, 300, 2, 2, 262, 145, 107, 8.5},
        {5, 300, 3, 2, 172, 145, 107, 172.0 / 22},
        {6, 300, 3, 2, 172, 145, 107, 172.0 / 22},
        {7, 300, 4, 2, 127, 145, 107, 6}, // 127 / 22 is raised to 6
        {9, 300, 4, 3, 127, 280.0 / 3, 280.0 / 3 - 38, 6},
        {3, 60, 2, 2, 262, 25, 40, 8.5}, // the panel keeps 40 points
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cards);
        const CardGrid grid = coverCardGrid(c.cards, 612, c.box);
        EXPECT_EQ(grid.columns, c.columns);
        EXPECT_EQ(grid.rows, c.rows);
        EXPECT_DOUBLE_EQ(grid.cardW, c.cardW);
        EXPECT_DOUBLE_EQ(grid.cardH, c.cardH);
        // The panel is the card less 38 points for the labels, so 145 leaves 107. With a 60 point
        // box the card is only 25 high, and the floor of 40 makes the panel taller than its card.
        EXPECT_DOUBLE_EQ(grid.panelH, c.panelH);
        // The size is the card's width / 22, held between 6 and 8.5: 262 / 22 is about 11.9 and
        // drops to 8.5, while 172 / 22, about 7.8, is used as it is.
        EXPECT_DOUBLE_EQ(grid.labelSize, c.labelSize);
    }
}

// Place and size in canvas pixels. The place is signed because manual offsets can move a tile left
// of or above the origin.
struct Tile
{
    int64_t x, y, w, h;
    friend bool operator==(const Tile &, const Tile &) = default;
};

void PrintTo(const Tile &t, std::ostream *out)
{
    *out << t.x << "," << t.y << " " << t.w << "x" << t.h;
}

// The first split member decides for the whole group, and the modes of later ones are ignored. In
// the first case the third member asks for the physical layout and is still cut in pieces; in the
// second case the second member asks for the remapped canvas and is still drawn whole.
TEST(CoverCanvasPreview, TilesOfACard)
{
    const QUuid g = QUuid::createUuid();
    const auto split = [](CanvasRemapContentMode mode) {
        return [mode](ScreenWall &w) {
            // Cuts a four-column screen after column 2, into two pieces of 2 × 192 = 384 pixels.
            // The offset of 2000 is a place on the group's canvas, not a distance from the member:
            // the member at 768 gets its second piece at 2000, not 2768.
            w.canvasSplitCol = 2;
            w.canvasSplitOffsetX = 2000;
            w.canvasRemapContentMode = mode;
        };
    };
    const auto offsets = [](ScreenWall &w) {
        w.manualCanvasOffsetX = 100;
        w.manualCanvasOffsetY = 50;
    };
    // Graphite panels are 192 × 384 pixels.
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        std::vector<Tile> tiles;
    } cases[] = {
        {"the first split member remapped: the group's pieces",
         {groupMember(g, makeScreen(4, 1), 0), groupMember(g, makeScreen(4, 1), 768).with(split(CanvasRemapContentMode::remappedCanvas)),
          groupMember(g, makeScreen(4, 1), 1536).with(split(CanvasRemapContentMode::physicalLayout))},
         {{0, 0, 768, 384}, {768, 0, 384, 384}, {2000, 0, 384, 384}, {1536, 0, 384, 384}, {2000, 0, 384, 384}}},
        {"the first split member on the physical layout: members at their places",
         {groupMember(g, makeScreen(4, 1), 0, 10).with(split(CanvasRemapContentMode::physicalLayout)),
          groupMember(g, makeScreen(4, 1), 768).with(split(CanvasRemapContentMode::remappedCanvas))},
         {{0, 10, 768, 384}, {768, 0, 768, 384}}},
        {"remapped only by a canvas y: members at their places",
         {groupMember(g, makeScreen(4, 1), 0).with([](ScreenWall &w) {
              // A canvas y without a split column doesn't turn on the remapped pieces, so the tile
              // stays at y 0 rather than 540.
              w.groupCanvasY = 540;
              w.canvasRemapContentMode = CanvasRemapContentMode::remappedCanvas;
          }),
          groupMember(g, makeScreen(2, 1), 768, 20)},
         {{0, 0, 768, 384}, {768, 20, 384, 384}}},
        {"a lone screen moved back by its manual offsets", {makeScreen(2, 1).with(offsets)}, {{-100, -50, 384, 384}}},
        {"a lone split screen is drawn whole",
         {makeScreen(4, 1).with(split(CanvasRemapContentMode::remappedCanvas))}, {{0, 0, 768, 384}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CardInfo> cards = coverCards(c.walls);
        // Each case must make exactly one card, since cardTiles is asked about the first card
        // only.
        ASSERT_EQ(cards.size(), 1u);
        std::vector<Tile> tiles;
        // Both sizes are measured from tile.w, so a split piece reports its own 384 pixels and not
        // the 768 of the screen it was cut from.
        for (const DrawTile &tile : cardTiles(cards[0]))
            tiles.push_back({tile.offX, tile.offY, pixelWidth(tile.w), pixelHeight(tile.w)});
        EXPECT_EQ(tiles, c.tiles);
    }
}

// Without screens the box takes no room: the pen stays at 300 instead of moving on by 200.
TEST(CoverCanvasPreview, NothingToShow)
{
    const RecordedDrawing drawn = recordPreview({}, 200);
    EXPECT_TRUE(drawn.device.records().empty());
    EXPECT_DOUBLE_EQ(drawn.penAfter, 300);
}

// A group card and a lone card side by side in a box 200 high, drawn from pen 300.
TEST(CoverCanvasPreview, DrawsCards)
{
    const QUuid g = QUuid::createUuid();
    const std::vector<ScreenWall> walls{
        groupMember(g, makeScreen(4, 2).named("Left"), 0).with([](ScreenWall &w) { w.groupName = QStringLiteral("Wall"); }),
        groupMember(g, makeScreen(2, 2).named("Right"), 768),
        makeScreen(ProductType::blackOnyx, 3, 2).named("Side").with([](ScreenWall &w) { w.manualCanvasOffsetX = 216; })};
    const RecordedDrawing drawn = recordPreview(walls, 200);
    // The pen moves by the full box height, 300 + 200, whatever the cards hold.
    EXPECT_DOUBLE_EQ(drawn.penAfter, 500);

    // Panels 262 wide, 162 high; the group's 1152 × 768 pixels scaled by 150 / 768.
    const auto panels = drawn.fillsOfColor(kTheme.panelBgCG);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_TRUE(near(panels[0].rect, QRectF(40, 300, 262, 162)));
    EXPECT_TRUE(near(panels[1].rect, QRectF(310, 300, 262, 162)));
    // The panel keeps 6 points free on every side, leaving 250 × 150. The smaller scale wins: 150
    // / 768 is about 0.195 against 250 / 1152, about 0.217. The group then comes out 225 wide and
    // is centred.
    const double k = 150.0 / 768;
    const QRectF extent(40 + (262 - 1152 * k) / 2, 306, 1152 * k, 150);
    const auto tiles = drawn.fillsOfColor(kTileFill);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_TRUE(near(tiles[0].rect, QRectF(extent.left(), 306, 768 * k, 150), 1e-6));
    EXPECT_TRUE(near(tiles[1].rect, QRectF(extent.left() + 768 * k, 306, 384 * k, 150), 1e-6));
    ASSERT_TRUE(tiles[0].clip.has_value());
    // The clip is the extent of the whole group, not of the single tile.
    EXPECT_TRUE(near(*tiles[0].clip, extent, 1e-6));
    // The lone card: 432 × 288 pixels scaled by 150 / 288, its screen shifted half its width left
    // and cut at the extent's edge.
    const double kl = 150.0 / 288;
    const QRectF loneExtent(310 + (262 - 432 * kl) / 2, 306, 432 * kl, 150);
    // The shift is 216 × 150 / 288 = 112.5 points, which puts the tile's left edge at 216, outside
    // its own panel at 310. Only the clip keeps it off the neighbouring card.
    EXPECT_TRUE(near(tiles[2].rect, QRectF(loneExtent.left() - 216 * kl, 306, 432 * kl, 150), 1e-6));
    EXPECT_TRUE(near(*tiles[2].clip, loneExtent, 1e-6));

    // Every panel edge of every tile: 5 + 3, 3 + 3 and 4 + 3 lines.
    const auto grid = drawn.strokesOfColor(kGrid);
    ASSERT_EQ(grid.size(), 21u);
    // The vertical lines of a tile come before its horizontal ones: entries 0 to 4 are the first
    // screen's five column edges, and 5 and 6 its first two row edges, 75 points apart.
    for (int j = 0; j <= 4; ++j)
        EXPECT_NEAR(grid[size_t(j)].points.first().x(), extent.left() + j * 768 * k / 4, 1e-6);
    EXPECT_NEAR(grid[5].points.first().y(), 306, 1e-6);
    EXPECT_NEAR(grid[6].points.first().y(), 381, 1e-6);
    for (const PaintRecord &line : grid)
        EXPECT_DOUBLE_EQ(line.lineWidth, 0.3);
    EXPECT_EQ(drawn.strokesOfColor(kGroupTileOutline).size(), 2u);
    const auto loneOutline = drawn.strokesOfColor(kLoneTileOutline);
    ASSERT_EQ(loneOutline.size(), 1u);
    EXPECT_DOUBLE_EQ(loneOutline[0].lineWidth, 0.6);

    // Dashed diagonals across each extent, outside the clip; 4 on, 3 off counted in 0.5 pt pens.
    const auto diagonals = drawn.strokesOfColor(kDiagonal);
    ASSERT_EQ(diagonals.size(), 4u);
    for (const PaintRecord &line : diagonals) {
        // Qt measures dashes in pen widths, so 4 and 3 points at a 0.5 point pen become 8 and 6.
        EXPECT_EQ(line.dashes, (QList<qreal>{8, 6}));
        EXPECT_DOUBLE_EQ(line.lineWidth, 0.5);
        EXPECT_FALSE(line.clip.has_value());
    }
    EXPECT_EQ(diagonals[0].points, QPolygonF({extent.topLeft(), extent.bottomRight()}));
    EXPECT_EQ(diagonals[1].points, QPolygonF({extent.topRight(), extent.bottomLeft()}));

    const auto groupFrame = drawn.strokesOfColor(withAlpha(kTheme.accentCG, 0.85));
    ASSERT_EQ(groupFrame.size(), 1u);
    EXPECT_DOUBLE_EQ(groupFrame[0].lineWidth, 0.75);
    // The lone card's panel frame is white at 0.4, which sets it apart from its tile outline at
    // 0.6 and its diagonals at 0.18.
    EXPECT_EQ(drawn.strokesOfColor(detail::srgbColor(1, 1, 1, 0.4)).size(), 1u);

    // Labels centred under each panel at 8.5, 7 and 6.5 points.
    const struct
    {
        QString text;
        double centre;
        double top;
        double size;
        QColor color;
    } labels[] = {
        {"Wall", 171, 467, 8.5, kTheme.accent},
        {QStringLiteral(u"1152×768"), 171, 477.5, 7, mediaGuideMutedText},
        {"GP2.6", 171, 489, 6.5, withAlpha(kTheme.accentCG, 0.75)},
        {"Side", 441, 467, 8.5, mediaGuideWhite},
        {QStringLiteral(u"432×288"), 441, 477.5, 7, mediaGuideMutedText},
        {"BO3", 441, 489, 6.5, detail::srgbColor(0.55, 0.45, 0.78, 0.9)},
    };
    for (const auto &label : labels) {
        SCOPED_TRACE(label.text.toStdString());
        const PaintRecord text = drawn.text(label.text);
        // Within the recorder's rounding of small glyph runs.
        EXPECT_NEAR(text.rect.center().x(), label.centre, 0.6);
        EXPECT_NEAR(text.rect.top(), label.top, 1.0);
        // Together with the check above, this lets the text start up to one point below its
        // expected top but not above it.
        EXPECT_GE(text.rect.top(), label.top);
        EXPECT_DOUBLE_EQ(text.font.pointSizeF(), label.size);
        EXPECT_EQ(text.color, label.color);
    }
    EXPECT_EQ(drawn.text(QStringLiteral(u"1152×768")).font.family(), kPDFMonoFamily);
}

TEST(CoverCanvasPreview, SmallTilesAndEmptyScreens)
{
    // A 100 × 100 screen on a 10000 × 10000 manual canvas comes out 1.5 points wide: filled and
    // outlined, no grid. A screen without panels is scaled as 1 × 1 and shows no area.
    const RecordedDrawing drawn = recordPreview(
        {pixelScreen("Tiny", 100, 100).with([](ScreenWall &w) {
             w.manualCanvasWidth = 10000;
             w.manualCanvasHeight = 10000;
         }),
         makeScreen(0, 0).named("Empty")},
        200);
    EXPECT_EQ(drawn.strokesOfColor(kGrid).size(), 0u);
    const auto tiles = drawn.fillsOfColor(kTileFill);
    ASSERT_FALSE(tiles.empty());
    EXPECT_NEAR(tiles[0].rect.width(), 100 * 150.0 / 10000, 1e-9);
    // The screen without panels still gets an outline, and below its size label, although it
    // covers no area.
    EXPECT_EQ(drawn.strokesOfColor(kLoneTileOutline).size(), 2u);
    EXPECT_TRUE(drawn.texts().contains(QStringLiteral(u"0×0")));
    EXPECT_DOUBLE_EQ(drawn.penAfter, 500);
}

// Seven cards make four columns, so the fifth starts the second row at 100 + 145 + 10 = 255.
// Columns are 127 + 8 = 135 apart, and S7, third in that row, is centred at 40 + 270 + 63.5 =
// 373.5.
TEST(CoverCanvasPreview, RowsOfSevenCards)
{
    std::vector<ScreenWall> walls;
    for (int i = 1; i <= 7; ++i)
        walls.push_back(pixelScreen(QStringLiteral("S%1").arg(i), 1920, 1080));
    const RecordedDrawing drawn = recordPreview(walls, 300, 100);
    const auto panels = drawn.fillsOfColor(kTheme.panelBgCG);
    ASSERT_EQ(panels.size(), 7u);
    EXPECT_TRUE(near(panels[3].rect, QRectF(40 + 3 * 135, 100, 127, 107)));
    EXPECT_TRUE(near(panels[4].rect, QRectF(40, 255, 127, 107)));
    EXPECT_DOUBLE_EQ(drawn.text(QStringLiteral("S7")).font.pointSizeF(), 6);
    EXPECT_NEAR(drawn.text(QStringLiteral("S7")).rect.center().x(), 40 + 2 * 135 + 63.5, 0.6);
    EXPECT_DOUBLE_EQ(drawn.penAfter, 400);
}

} // namespace
} // namespace vm::test
