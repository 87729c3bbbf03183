/*
 * Tests the diagram of groups that mix pixel pitches, where members are scaled to one height and
 * set side by side on a master. mixedPitchGroups works out the master size and each member's
 * scale, and the tests compare these with the display units and the After Effects script so that
 * guide and exports agree. The drawing is then recorded and its parts are found by colour or text.
 * With several groups, the boxes share the page width by master width, with a checkerboard strip
 * between them.
 */
#include "mediaguide/CompositionLayoutDiagram.h"

#include "exports/AfterEffectsScript.h"
#include "exports/DisplayUnits.h"
#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "model/PanelSpecs.h"
#include "RecordedDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vm {

// Prints each member as its native size, its scaled width and its percentage. It prints the
// master's width first, whereas the expected values in the Groups test are initialised with the
// height first.
void PrintTo(const GroupInfo &group, std::ostream *out)
{
    *out << group.gname.toStdString() << " " << group.masterW << "x" << group.masterH << " [";
    for (const ScreenInfo &s : group.screens)
        *out << " " << s.name.toStdString() << " " << s.nativeW << "x" << s.nativeH << "->" << s.scaledW << " @"
             << s.aeScalePct;
    *out << " ]";
}

namespace test {
namespace {

// These colours are how the tests tell the parts of a box apart: panel, header bar, diagonals,
// dividers and outline.
const QColor kPanelColor = detail::srgbColor(0.031, 0.039, 0.086);
const QColor kHeaderColor = detail::srgbColor(0.38, 0.22, 0.72);
const QColor kDiagonalColor = detail::srgbColor(0.28, 0.48, 0.8, 0.45);
const QColor kDividerColor = detail::srgbColor(0.3, 0.55, 0.95, 0.75);
const QColor kOutlineColor = detail::srgbColor(0.55, 0.32, 0.82, 0.85);

// Places a screen in a group at a canvas column in pixels. Without a group name the field is set
// to an empty string.
ScreenBuilder member(const QUuid &group, ScreenBuilder screen, int64_t col, const QString &groupName = {})
{
    return std::move(screen).inGroup(group).with([&](ScreenWall &w) {
        w.groupPanelCol = col;
        w.groupName = groupName;
    });
}

// A Vanish screen of 448 × 224 pixels and one of 224 × 448: on the master 448 high they are
// 896 and 224 wide, at 200 % and 100 %.
std::vector<ScreenWall> mainGroup(const QUuid &g)
{
    // Only V carries the name Main, which is enough to name the group. The master is 896 + 224 =
    // 1120 wide, the figure the drawing tests build on.
    return {member(g, vanishScreen("V", 4, 2), 0, "Main"), member(g, pixelScreen("T", 224, 448), 448)};
}

// The default pen of 40 is the top of a fresh page.
RecordedDrawing recordDiagram(const std::vector<ScreenWall> &walls, double startPen = 40)
{
    return RecordedDrawing([&](PDFCanvas &canvas) { drawCompositionLayoutDiagram(canvas, walls); }, startPen);
}

TEST(CompositionLayoutDiagram, Groups)
{
    const QUuid g = QUuid::createUuid();
    const QUuid h = QUuid::createUuid();
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        // Only mixed groups are listed, so lone screens and groups of one pitch family give an
        // empty list. Each entry holds the name, the master's height, its width, and then the
        // members as name, native width, native height, scaled width and percentage. For the
        // unnamed group 112 scales to 384, and 384 + 192 = 576.
        std::vector<GroupInfo> groups;
    } cases[] = {
        {"lone screens", {vanishScreen("V", 1, 1), pixelScreen("T", 10, 10)}, {}},
        {"one pitch family each",
         {member(g, vanishScreen("V", 1, 1), 0), member(g, vanishScreen("W", 1, 2), 112),
          member(h, pixelScreen("A", 10, 10), 0), member(h, pixelScreen("B", 10, 20), 10)},
         {}},
        {"one mixed group", mainGroup(g),
         {{"Main", 448, 1120, {{"V", 448, 224, 896, 200}, {"T", 224, 448, 224, 100}}}}},
        // A Graphite screen is 192 × 384 pixels.
        {"no names: Group, and each member's short product label",
         {member(g, makeScreen(ProductType::roeVanishV8SMKII, 1, 1), 0), member(g, makeScreen(1, 1), 112)},
         {{"Group", 384, 576,
           {{productShortLabel(makeScreen(ProductType::roeVanishV8SMKII, 1, 1)), 112, 112, 384, 384.0 / 112 * 100},
            {productShortLabel(makeScreen(1, 1)), 192, 384, 192, 100}}}}},
        {"a member without pixel rows keeps its width at 100 %",
         {member(g, vanishScreen("V", 1, 2), 0, "Z"), member(g, pixelScreen("Flat", 300, 0), 112)},
         {{"Z", 224, 412, {{"V", 112, 224, 112, 100}, {"Flat", 300, 0, 300, 100}}}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mixedPitchGroups(c.walls), c.groups) << c.name;
}

TEST(CompositionLayoutDiagram, ScaleText)
{
    const struct
    {
        // The text has at most three decimals and drops trailing zeros: 200 / 3 becomes 66.667,
        // 112.5 stays as it is, and 100.0004 rounds to a plain 100.
        double percent;
        const char *text;
    } cases[] = {{200, "scale 200%"},       {100, "scale 100%"},     {200.0 / 3, "scale 66.667%"},
                 {112.5, "scale 112.5%"},   {350.0 / 3, "scale 116.667%"}, {100.0004, "scale 100%"}};
    for (const auto &c : cases)
        EXPECT_EQ(aeScaleText(c.percent), QLatin1String(c.text)) << c.percent;
}

// A member whose pixel height is 0 keeps its native width at 100 %, as the design templates and
// the After Effects script keep it, so the guide's sizes match the files.
TEST(CompositionLayoutDiagram, ZeroHeightMemberMatchesTheExports)
{
    const QUuid g = QUuid::createUuid();
    // V is 112 × 224, so the master is 224 high and 112 + 300 = 412 wide.
    const std::vector<ScreenWall> walls{member(g, vanishScreen("V", 1, 2), 0, "Z"),
                                        member(g, pixelScreen("Flat", 300, 0), 112)};
    const std::vector<GroupInfo> groups = mixedPitchGroups(walls);
    ASSERT_EQ(groups.size(), 1u);
    const std::vector<DisplayUnit> units = buildDisplayUnits(walls);
    ASSERT_EQ(units.size(), 1u);
    ASSERT_TRUE(units[0].isMixed);
    EXPECT_EQ(groups[0].masterW, units[0].artboardW);
    EXPECT_EQ(groups[0].masterH, units[0].artboardH);
    for (const ScreenInfo &screen : groups[0].screens) {
        // Scaling by master height over native height would divide by 0 here, so the percentage
        // has to come from the special case.
        EXPECT_TRUE(std::isfinite(screen.aeScalePct));
        // Regions are looked up by wall name, so the check does not rely on both lists having the
        // same order.
        const auto region = std::find_if(units[0].regions.begin(), units[0].regions.end(),
                                         [&](const Region &r) { return r.wall.name == screen.name; });
        ASSERT_NE(region, units[0].regions.end());
        EXPECT_EQ(screen.scaledW, region->designW) << screen.name.toStdString();
    }
    const QString script = buildAfterEffectsScript(walls, QStringLiteral("Show"));
    // The arrow and the line break are escape sequences in the script's source, hence the doubled
    // backslashes. The script writes two decimals where the guide writes a plain 100%.
    EXPECT_TRUE(script.contains(QStringLiteral("300x0px native  \\u2192  300x224px here\\nExport scale: 100.00%")));

    const RecordedDrawing diagram = recordDiagram(walls);
    // The pen moves by the header's 11, the panel's 100 and 6 below them.
    EXPECT_DOUBLE_EQ(diagram.penAfter, 40 + 117);
    diagram.text(QStringLiteral(u"300×0px native  →  300×224px master"));
    // V is the tallest member and Flat has no height to scale, so both stand at 100 %.
    EXPECT_EQ(diagram.texts().count(QStringLiteral("scale 100%")), 2);
}

TEST(CompositionLayoutDiagram, OneGroup)
{
    const double P = 200;
    const RecordedDrawing diagram = recordDiagram(mainGroup(QUuid::createUuid()), P);
    EXPECT_EQ(diagram.device.pages().size(), 1u);
    EXPECT_DOUBLE_EQ(diagram.penAfter, P + 117);

    // The box spans 44 … 568: a header bar over a panel, outlined.
    const std::vector<PaintRecord> panels = diagram.fillsOfColor(kPanelColor);
    const std::vector<PaintRecord> bars = diagram.fillsOfColor(kHeaderColor);
    ASSERT_EQ(panels.size(), 1u);
    ASSERT_EQ(bars.size(), 1u);
    // A single group takes the whole width of 524, the page's 612 less 44 on each side.
    EXPECT_TRUE(near(panels[0].rect, QRectF(44, P + 11, 524, 100)));
    EXPECT_TRUE(near(bars[0].rect, QRectF(44, P, 524, 11)));
    const std::vector<PaintRecord> outlines = diagram.strokesOfColor(kOutlineColor);
    ASSERT_EQ(outlines.size(), 1u);
    // The outline runs around bar and panel together: 11 + 100 = 111.
    EXPECT_TRUE(near(outlines[0].rect, QRectF(44, P, 524, 111)));
    EXPECT_EQ(outlines[0].lineWidth, 0.6);

    // The header centred in the bar, vertically too.
    const PaintRecord header = diagram.text(QStringLiteral(u"Main — Physical Master 1120×448  (design content here)"));
    EXPECT_EQ(header.color, mediaGuideWhite);
    EXPECT_EQ(header.font.pointSizeF(), 5.5);
    EXPECT_NEAR(header.rect.center().x(), 44 + 524.0 / 2, 0.5);
    EXPECT_NEAR(header.rect.center().y(), P + 5.5, 0.75);

    // Two diagonals per member, clipped to boxes 419.2 and 104.8 wide; 4 on 4 off at 0.4 pt.
    const std::vector<PaintRecord> diagonals = diagram.strokesOfColor(kDiagonalColor);
    ASSERT_EQ(diagonals.size(), 4u);
    // Box widths follow the scaled widths: 524 × 896 / 1120 = 419.2 and 524 × 224 / 1120 = 104.8.
    // The second box starts at 44 + 419.2 = 463.2.
    const QRectF boxes[] = {QRectF(44, P + 11, 419.2, 100), QRectF(463.2, P + 11, 104.8, 100)};
    for (size_t i = 0; i < 4; ++i) {
        // Strokes come in pairs for each member, so i / 2 picks the box and the parity of i picks
        // the diagonal.
        const QRectF &box = boxes[i / 2];
        ASSERT_TRUE(diagonals[i].clip.has_value());
        EXPECT_TRUE(near(*diagonals[i].clip, box)) << i;
        EXPECT_EQ(diagonals[i].lineWidth, 0.4);
        // Qt measures dashes in pen widths, so 4 points at a width of 0.4 are 10 units. Changing
        // the line width alone would also change the dash length.
        EXPECT_EQ(diagonals[i].dashes, QList<qreal>({10, 10}));
        // Any other cap would lengthen each dash at both ends and narrow the gaps.
        EXPECT_EQ(diagonals[i].cap, Qt::FlatCap);
        const QPolygonF expected = i % 2 == 0 ? QPolygonF({box.topLeft(), box.bottomRight()})
                                              : QPolygonF({box.topRight(), box.bottomLeft()});
        ASSERT_EQ(diagonals[i].points.size(), 2);
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(QLineF(diagonals[i].points[k], expected[k]).length(), 0, 0.01) << i;
    }
    // A divider before the second member only: 5 on 3 off at 0.7 pt.
    const std::vector<PaintRecord> dividers = diagram.strokesOfColor(kDividerColor);
    ASSERT_EQ(dividers.size(), 1u);
    // The divider stands on the edge shared by both boxes and runs the full height of the panel,
    // without crossing the header bar.
    EXPECT_NEAR(dividers[0].points[0].x(), 463.2, 0.01);
    EXPECT_NEAR(dividers[0].points[0].y(), P + 11, 0.01);
    EXPECT_NEAR(dividers[0].points[1].y(), P + 111, 0.01);
    EXPECT_EQ(dividers[0].lineWidth, 0.7);
    ASSERT_EQ(dividers[0].dashes.size(), 2);
    EXPECT_DOUBLE_EQ(dividers[0].dashes[0], 5 / 0.7);
    EXPECT_DOUBLE_EQ(dividers[0].dashes[1], 3 / 0.7);
    EXPECT_EQ(dividers[0].cap, Qt::FlatCap);

    // Each member's three lines start 4 pt in, placed by the lower edges of their lines (the
    // glyphs' descent ends at most a line's leading above it).
    const struct
    {
        QString text;
        // The box's left edge plus 4: 44 + 4 and 463.2 + 4.
        double x;
        // The panel ends at P + 111, so the three lines end 20, 13.5 and 6 points above its
        // bottom.
        double lower;
        double size;
        // Sizes and scales are set in the monospaced font, names in the sans-serif one.
        bool mono;
    } lines[] = {
        {QStringLiteral("V"), 48, P + 91, 6.5, false},
        {QStringLiteral(u"448×224px native  →  896×448px master"), 48, P + 97.5, 5.5, true},
        {QStringLiteral("scale 200%"), 48, P + 105, 5.5, true},
        {QStringLiteral("T"), 467.2, P + 91, 6.5, false},
        {QStringLiteral(u"224×448px native  →  224×448px master"), 467.2, P + 97.5, 5.5, true},
        {QStringLiteral("scale 100%"), 467.2, P + 105, 5.5, true},
    };
    // The last size line is cut short at its box's edge (MemberLinesStayInTheirBox).
    const auto drawnLine = [&](const QString &text) {
        // Accepts a line drawn whole or one cut with an ellipsis, provided that what remains is
        // the beginning of the expected text.
        for (const PaintRecord &record : diagram.device.texts()) {
            if (record.text == text || (record.text.endsWith(QChar(0x2026)) && text.startsWith(record.text.chopped(1))))
                return record;
        }
        // A fatal assertion cannot be used in a lambda that returns a value. The failure is
        // recorded and an empty record returned, so the remaining lines are still checked.
        ADD_FAILURE() << text.toStdString();
        return PaintRecord();
    };
    for (const auto &l : lines) {
        const PaintRecord line = drawnLine(l.text);
        EXPECT_NEAR(line.rect.left(), l.x, 0.02) << l.text.toStdString();
        EXPECT_LE(line.rect.bottom(), l.lower + 0.02) << l.text.toStdString();
        // Together with the check above, this holds the lower edge to within one point of the
        // expected line.
        EXPECT_GT(line.rect.bottom(), l.lower - 1) << l.text.toStdString();
        EXPECT_EQ(line.font.pointSizeF(), l.size) << l.text.toStdString();
        EXPECT_EQ(line.font.family(), l.mono ? kPDFMonoFamily : kPDFSansFamily) << l.text.toStdString();
    }
    // No checkerboard after the last group.
    EXPECT_TRUE(diagram.fillsOfColor(whiteLevel(0.82)).empty());
}

TEST(CompositionLayoutDiagram, TwoGroupsWithTheCheckerBetween)
{
    // Masters 3000 and 1000 wide: A = 516, T = 4000.
    const QUuid g = QUuid::createUuid();
    const QUuid h = QUuid::createUuid();
    // All four screens are 112 high, so nothing is scaled and the masters are 112 + 2888 = 3000
    // and 112 + 888 = 1000 wide.
    const std::vector<ScreenWall> walls{member(g, vanishScreen("V", 1, 1), 0), member(g, pixelScreen("W", 2888, 112), 112),
                                        member(h, vanishScreen("X", 1, 1), 0), member(h, pixelScreen("Y", 888, 112), 112)};
    const double P = 300;
    const RecordedDrawing diagram = recordDiagram(walls, P);
    const std::vector<PaintRecord> panels = diagram.fillsOfColor(kPanelColor);
    ASSERT_EQ(panels.size(), 2u);
    // The strip takes 8 of the 524 points and leaves 516 to share: 516 × 3000 / 4000 = 387 and 516
    // × 1000 / 4000 = 129. The boxes end at 431 and 568.
    EXPECT_TRUE(near(panels[0].rect, QRectF(44, P + 11, 387, 100)));
    EXPECT_TRUE(near(panels[1].rect, QRectF(439, P + 11, 129, 100)));
    EXPECT_DOUBLE_EQ(diagram.penAfter, P + 117);

    // Cells 4 × 4 from the bottom up, the top row 3 high, in two columns from 431 to 439.
    std::vector<PaintRecord> cells;
    for (const PaintRecord &fill : diagram.fills()) {
        // Both shades are gathered into one list, because the pattern is checked later from each
        // cell's position.
        if (fill.color == whiteLevel(0.82) || fill.color == whiteLevel(0.62))
            cells.push_back(fill);
    }
    // A height of 111 needs 27 full rows of 4 and one of 3, so 28 rows in two columns make 56
    // cells.
    ASSERT_EQ(cells.size(), 56u);
    double area = 0;
    for (const PaintRecord &cell : cells) {
        EXPECT_GE(cell.rect.left(), 431 - 0.01);
        EXPECT_LE(cell.rect.right(), 439 + 0.01);
        EXPECT_GE(cell.rect.top(), P - 0.01);
        EXPECT_LE(cell.rect.bottom(), P + 111 + 0.01);
        // Rows count from the bottom, where the pattern starts; counting from the top would put
        // the short row first and shift every edge.
        const int row = int(std::lround((P + 111 - cell.rect.bottom()) / 4));
        const int column = int(std::lround((cell.rect.left() - 431) / 4));
        // The lower left cell has the lighter shade, and the shades alternate along both rows and
        // columns.
        EXPECT_EQ(cell.color, whiteLevel((row + column) % 2 == 0 ? 0.82 : 0.62)) << row << " " << column;
        EXPECT_DOUBLE_EQ(cell.rect.height(), row == 27 ? 3 : 4) << row;
        area += cell.rect.width() * cell.rect.height();
    }
    // The cells together must have the area of the whole strip, 8 wide and 111 high, header height
    // included.
    EXPECT_NEAR(area, 8 * 111, 0.01);
}

// The last member's lines stop inside its box, so none passes the page margin: one too long is
// cut with an ellipsis, a short one stays whole.
TEST(CompositionLayoutDiagram, MemberLinesStayInTheirBox)
{
    const RecordedDrawing diagram = recordDiagram(mainGroup(QUuid::createUuid()));
    int cut = 0;
    for (const PaintRecord &text : diagram.device.texts()) {
        // 568 is both the right edge of the last box and the page's right margin.
        EXPECT_LE(text.rect.right(), 612 - 44) << text.text.toStdString();
        if (text.text.endsWith(QChar(0x2026))) {
            ++cut;
            EXPECT_TRUE(QStringLiteral(u"224×448px native  →  224×448px master").startsWith(text.text.chopped(1)))
                << text.text.toStdString();
        }
    }
    // Only the size line of T is too long for its box of 104.8 points. The equally long line of V
    // has 419.2 and stays whole.
    EXPECT_EQ(cut, 1);
    diagram.text(QStringLiteral("T"));
    diagram.text(QStringLiteral(u"448×224px native  →  896×448px master"));
}

TEST(CompositionLayoutDiagram, PenAndPages)
{
    const std::vector<ScreenWall> mixed = mainGroup(QUuid::createUuid());
    const QUuid g = QUuid::createUuid();
    // Both members belong to the same pitch family, so this is a group but not a mixed one.
    const std::vector<ScreenWall> single{member(g, pixelScreen("A", 10, 10), 0), member(g, pixelScreen("B", 10, 10), 10)};
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        double startPen;
        size_t pages;
        // In the last two cases the bar starts at the pen, or at 40 on a new page.
        double top;      // of the header bar; none drawn when negative
        // A diagram moves the pen by 117 from where it was drawn, so a new page ends at 40 + 117 =
        // 157. At 700 only 52 points are left, yet with nothing to draw no page is added.
        double penAfter;
    } cases[] = {
        {"no mixed group: nothing, the pen stays", single, 700, 1, -1, 700},
        {"177 points left: on this page", mixed, 792 - 40 - 177, 1, 792 - 40 - 177, 792 - 40 - 177 + 117},
        {"less: a new page at 40", mixed, 792 - 40 - 176.5, 2, 40, 157},
    };
    for (const auto &c : cases) {
        const RecordedDrawing diagram = recordDiagram(c.walls, c.startPen);
        EXPECT_EQ(diagram.device.pages().size(), c.pages) << c.name;
        EXPECT_DOUBLE_EQ(diagram.penAfter, c.penAfter) << c.name;
        const std::vector<PaintRecord> bars = diagram.fillsOfColor(kHeaderColor);
        // A negative top marks the case without a mixed group, where the page must hold no records
        // and there is no bar to look at.
        if (c.top < 0) {
            EXPECT_TRUE(diagram.device.records().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(bars.size(), 1u) << c.name;
        // Page indexes start at 0, so the bar is expected on the last page.
        EXPECT_EQ(bars[0].page, int(c.pages) - 1) << c.name;
        EXPECT_DOUBLE_EQ(bars[0].rect.top(), c.top) << c.name;
    }
}

} // namespace
} // namespace test
} // namespace vm
