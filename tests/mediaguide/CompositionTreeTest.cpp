#include "mediaguide/CompositionTree.h"

#include "grid/RenderColors.h"
#include "model/PanelSpecs.h"
#include "RecordedDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm {

void PrintTo(const TreeEntry &entry, std::ostream *out)
{
    *out << entry.label.toStdString() << " " << entry.width << "x" << entry.height;
}

namespace test {
namespace {

using Kind = PaintRecord::Kind;

const QColor kLineColor = detail::srgbColor(0.6, 0.6, 0.65);
const QColor kFolderColor = detail::srgbColor(0.85, 0.68, 0.22);
const QColor kIconColor = detail::srgbColor(0.227, 0.482, 0.835);

ScreenBuilder member(const QUuid &group, ScreenBuilder screen, int64_t col, const QString &groupName = {})
{
    return std::move(screen).inGroup(group).with([&](ScreenWall &w) {
        w.groupPanelCol = col;
        w.groupName = groupName;
    });
}

RecordedDrawing recordTree(const std::vector<ScreenWall> &walls, double startPen = 40)
{
    return RecordedDrawing([&](PDFCanvas &canvas) { drawCompositionTree(canvas, walls); }, startPen);
}

TEST(CompositionTree, Rows)
{
    const QUuid g = QUuid::createUuid();
    const QUuid h = QUuid::createUuid();
    using Rows = std::vector<TreeEntry>;
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        Rows exports;
        Rows designs;
    } cases[] = {
        {"two lone screens", {pixelScreen("A", 1920, 1080), makeScreen(2, 2).named("B").withCustomPanels(1920, 1080)},
         {{"A", 1920, 1080}, {"B", 3840, 2160}}, {{"A_design", 1920, 1080}, {"B_design", 3840, 2160}}},
        {"a lone screen without a name: its short product label", {makeScreen(ProductType::projector, 1, 1)},
         {{"HD Proj", 1920, 1080}}, {{"HD Proj_design", 1920, 1080}}},
        {"groups without names, twice", {member(g, pixelScreen("", 100, 50), 0), member(h, pixelScreen("", 30, 20), 0)},
         {{"Combined", 100, 50}, {"Combined", 30, 20}}, {{"Combined_design", 100, 50}, {"Combined_design", 30, 20}}},
        {"a group of three stands where its first member does",
         {pixelScreen("Before", 10, 10), member(g, pixelScreen("L", 100, 50), 0), pixelScreen("Between", 20, 20),
          member(g, pixelScreen("M", 100, 50), 100, "Wall"), member(g, pixelScreen("R", 100, 60), 200)},
         {{"Before", 10, 10}, {"Wall", 300, 60}, {"Between", 20, 20}},
         {{"Before_design", 10, 10}, {"Wall_design", 300, 60}, {"Between_design", 20, 20}}},
        {"a lone screen's manual width with its own height",
         {pixelScreen("Half", 1920, 1080).with([](ScreenWall &w) { w.manualCanvasWidth = 2000; })},
         {{"Half", 2000, 1080}}, {{"Half_design", 2000, 1080}}},
        // A member's manual canvas is the window of its own panels: it never cuts the group's
        // canvas, and where it is larger than the panels its margins are canvas too (it used to
        // be cut back to the members' extent, 300 × 50 here).
        {"a member's window larger than its panels reaches past them",
         {member(g, pixelScreen("A", 100, 50), 0),
          member(g, pixelScreen("B", 100, 50), 100).with([](ScreenWall &w) { w.manualCanvasHeight = 70; }),
          member(g, pixelScreen("C", 100, 50), 200).with([](ScreenWall &w) {
              w.manualCanvasWidth = 500;
              w.manualCanvasHeight = 90;
          })},
         {{"A", 700, 90}}, {{"A_design", 700, 90}}},
        // One smaller than its panels is its room: the canvas ends where it ends.
        {"a member's window smaller than its panels ends its room",
         {member(g, pixelScreen("A", 100, 50), 0),
          member(g, pixelScreen("B", 100, 50), 100).with([](ScreenWall &w) {
              w.manualCanvasWidth = 60;
              w.manualCanvasHeight = 30;
          })},
         {{"A", 160, 50}}, {{"A_design", 160, 50}}},
        // The guide's worked example: M1 of 100 px panels 10 x 5 at 0, M2 5 x 10 at 1,000 under a
        // window 1,200 tall.
        {"Stage: M2's window is its canvas in the group",
         {member(g, makeScreen(10, 5).named("M1").withCustomPanels(100, 100), 0, "Stage"),
          member(g, makeScreen(5, 10).named("M2").withCustomPanels(100, 100), 1000).with([](ScreenWall &w) {
              w.manualCanvasHeight = 1200;
          })},
         {{"Stage", 1500, 1200}}, {{"Stage_design", 1500, 1200}}},
        // 448 × 224 Vanish with a 224 × 448 screen: scaled 896 and 224.
        // The export row holds V's window, which reaches past every panel.
        {"mixed pitch: the design row is the physical master, no manual sizes",
         {member(g, vanishScreen("V", 4, 2), 0, "Mix").with([](ScreenWall &w) { w.manualCanvasWidth = 5000; }),
          member(g, pixelScreen("T", 224, 448), 448)},
         {{"Mix", 5000, 448}}, {{"Mix_design", 1120, 448}}},
        // 1 × 64 screens scaled to 224: 3.5 each, rounded up on its own.
        {"mixed pitch: each scaled width rounded on its own",
         {member(g, vanishScreen("V", 1, 2), 0), member(g, pixelScreen("a", 1, 64), 112),
          member(g, pixelScreen("b", 1, 64), 113)},
         {{"V", 114, 224}}, {{"V_design", 120, 224}}},
        {"all Vanish is not mixed",
         {member(g, vanishScreen("V", 1, 1), 0), member(g, vanishScreen("W", 1, 2), 112).with([](ScreenWall &w) {
              w.manualCanvasWidth = 400;
          })},
         // W's window reaches past its panels: 112 + 400.
         {{"V", 512, 224}}, {{"V_design", 512, 224}}},
        {"a mixed member without pixel rows keeps its native width",
         {member(g, vanishScreen("V", 1, 2), 0), member(g, pixelScreen("Flat", 300, 0), 112)},
         {{"V", 412, 224}}, {{"V_design", 412, 224}}},
        {"a remapped group on its remapped canvas: the pieces' extent",
         {member(g, makeScreen(4, 1).named("S").withCustomPanels(100, 50), 0).with([](ScreenWall &w) {
             w.canvasSplitCol = 1;
             w.canvasSplitOffsetX = 0;
             w.canvasSplitOffsetY = 50;
             w.canvasRemapContentMode = CanvasRemapContentMode::remappedCanvas;
         })},
         {{"S", 300, 100}}, {{"S_design", 300, 100}}},
        {"a remapped lone screen keeps its own pixel size",
         {makeScreen(4, 1).named("S").withCustomPanels(100, 50).with([](ScreenWall &w) {
             w.canvasSplitCol = 1;
             w.canvasSplitOffsetY = 50;
             w.canvasRemapContentMode = CanvasRemapContentMode::remappedCanvas;
         })},
         {{"S", 400, 50}}, {{"S_design", 400, 50}}},
        {"a projector stack with its blend overlaps", {makeScreen(ProductType::projector, 2, 2).named("P")},
         {{"P", 3240, 1560}}, {{"P_design", 3240, 1560}}},
    };
    for (const auto &c : cases) {
        const CompositionTreeRows rows = compositionTreeRows(c.walls);
        EXPECT_EQ(rows.exports, c.exports) << c.name;
        EXPECT_EQ(rows.designs, c.designs) << c.name;
    }
    EXPECT_EQ(treeSizeText(1920, 1080), QStringLiteral(u"  1920×1080 px"));
}

TEST(CompositionTree, DrawsBothFolders)
{
    const double P = 100;
    const RecordedDrawing tree = recordTree({pixelScreen("A", 1920, 1080), pixelScreen("B", 3840, 2160)}, P);
    EXPECT_EQ(tree.device.pages().size(), 1u);
    EXPECT_DOUBLE_EQ(tree.penAfter, P + 106);

    // Folder icons at the two headings, the second 16 + 2 × 16 + 6 below the first.
    const double Q = P + 16 + 32 + 6;
    const std::vector<PaintRecord> folders = tree.fillsOfColor(kFolderColor);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_TRUE(near(folders[0].rect, QRectF(52, P + 1, 10, 8)));
    EXPECT_TRUE(near(folders[1].rect, QRectF(52, Q + 1, 10, 8)));

    // Texts: each with its top at its row's top (the box rounded up, the line at its bottom).
    const struct
    {
        QString text;
        double x;
        double top;
        QColor color;
        double size;
        QFont::Weight weight;
    } texts[] = {
        {QStringLiteral("Content Layout for Export"), 67, P, kBlackColor, 9.5, QFont::DemiBold},
        {QStringLiteral("A"), 87, P + 16, kBlackColor, 9, QFont::DemiBold},
        {QStringLiteral("B"), 87, P + 32, kBlackColor, 9, QFont::DemiBold},
        {QStringLiteral("Design Content Here"), 67, Q, detail::srgbColor(0.9, 0.7, 1.0), 9.5, QFont::DemiBold},
        {QStringLiteral("A_design"), 87, Q + 16, detail::srgbColor(0.8, 0.6, 1.0), 9, QFont::DemiBold},
        {QStringLiteral("B_design"), 87, Q + 32, detail::srgbColor(0.8, 0.6, 1.0), 9, QFont::DemiBold},
    };
    for (const auto &t : texts) {
        const PaintRecord line = tree.text(t.text);
        EXPECT_NEAR(line.rect.left(), t.x, 0.01) << t.text.toStdString();
        EXPECT_GE(line.rect.top(), t.top - 0.01) << t.text.toStdString();
        EXPECT_LT(line.rect.top(), t.top + 1) << t.text.toStdString();
        EXPECT_EQ(line.color, t.color) << t.text.toStdString();
        EXPECT_EQ(line.font.pointSizeF(), t.size) << t.text.toStdString();
        EXPECT_EQ(line.font.weight(), t.weight) << t.text.toStdString();
    }
    // Sizes in the monospaced font, dark gray, at 207 for exports and 217 for designs.
    std::vector<PaintRecord> sizes;
    for (const PaintRecord &line : tree.device.texts()) {
        if (line.text.contains(QStringLiteral(" px")))
            sizes.push_back(line);
    }
    ASSERT_EQ(sizes.size(), 4u);
    const double sizeX[] = {207, 207, 217, 217};
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(sizes[i].text.trimmed(), i % 2 == 0 ? QStringLiteral(u"1920×1080 px") : QStringLiteral(u"3840×2160 px"));
        EXPECT_EQ(sizes[i].font.family(), kPDFMonoFamily);
        EXPECT_EQ(sizes[i].font.pointSizeF(), 8.5);
        EXPECT_EQ(sizes[i].color, pdfDarkGray());
        // Two spaces before the figures: the digits start a little right of the size's x.
        EXPECT_GE(sizes[i].rect.left(), sizeX[i] - 0.01);
        EXPECT_LT(sizes[i].rect.left(), sizeX[i] + 12);
    }

    // Each row: a branch from its folder's trunk and a composition icon.
    const std::vector<PaintRecord> icons = tree.fillsOfColor(kIconColor);
    const std::vector<PaintRecord> branches = tree.strokesOfColor(kLineColor);
    ASSERT_EQ(icons.size(), 4u);
    ASSERT_EQ(branches.size(), 4u);
    const double rowTops[] = {P + 16, P + 32, Q + 16, Q + 32};
    const double trunkTops[] = {P + 8, P + 8, Q + 8, Q + 8};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(near(icons[i].rect, QRectF(72, rowTops[i] + 2, 9, 6))) << i;
        EXPECT_EQ(branches[i].points, QPolygonF({QPointF(57, trunkTops[i]), QPointF(57, rowTops[i] + 4),
                                                 QPointF(72, rowTops[i] + 4)}))
            << i;
        EXPECT_EQ(branches[i].lineWidth, 0.5);
        EXPECT_EQ(branches[i].cap, Qt::FlatCap);
    }
}

// A long screen or group name is cut with an ellipsis before its size instead of running into
// it, in both folders; short names stay whole.
TEST(CompositionTree, LongNamesStopBeforeTheSize)
{
    const QString longName = QStringLiteral("Upstage Mixed Processor Group North");
    const RecordedDrawing tree = recordTree({pixelScreen(longName, 1440, 1152), pixelScreen("Side", 1920, 1080)});
    const std::vector<PaintRecord> lines = tree.device.texts();
    int cut = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i + 1].text.endsWith(QStringLiteral(" px")))
            continue;
        EXPECT_LE(lines[i].rect.right(), lines[i + 1].rect.left()) << lines[i].text.toStdString();
        if (lines[i].text.endsWith(QChar(0x2026))) {
            ++cut;
            EXPECT_TRUE(longName.startsWith(lines[i].text.chopped(1))) << lines[i].text.toStdString();
        }
    }
    EXPECT_EQ(cut, 2);
    tree.text(QStringLiteral("Side"));
    tree.text(QStringLiteral("Side_design"));
}

TEST(CompositionTree, EmptyListDrawsTheTwoFolders)
{
    const RecordedDrawing tree = recordTree({});
    EXPECT_DOUBLE_EQ(tree.penAfter, 40 + 42);
    EXPECT_EQ(tree.texts(), QStringList({QStringLiteral("Content Layout for Export"), QStringLiteral("Design Content Here")}));
    EXPECT_EQ(tree.fillsOfColor(kFolderColor).size(), 2u);
    EXPECT_TRUE(tree.strokes().empty());
}

// The tree begins pages where the Part let it run off the page: 60 screens from the top of a page
// take two pages, every row once, the trunk starting again at the new page's top.
TEST(CompositionTree, LongTreesGoOnOnANewPage)
{
    std::vector<ScreenWall> walls;
    for (int i = 1; i <= 60; ++i)
        walls.push_back(pixelScreen(QStringLiteral("S%1").arg(i), 100 + i, 50));
    const RecordedDrawing tree = recordTree(walls);
    ASSERT_EQ(tree.device.pages().size(), 3u);
    EXPECT_EQ(tree.device.pages()[1], kPortraitPage);

    const QStringList texts = tree.texts();
    for (int i = 1; i <= 60; ++i) {
        EXPECT_EQ(texts.count(QStringLiteral("S%1").arg(i)), 1) << i;
        EXPECT_EQ(texts.count(QStringLiteral("S%1_design").arg(i)), 1) << i;
    }
    // Rows from 56 on, 16 apart, as long as 16 points are left above the margin: 43 fit.
    const std::vector<PaintRecord> branches = tree.strokesOfColor(kLineColor);
    ASSERT_EQ(branches.size(), 120u);
    for (size_t i = 0; i < 120; ++i) {
        const PaintRecord &branch = branches[i];
        const double rowTop = branch.points.at(1).y() - 4;
        EXPECT_LE(rowTop, 792 - 40 - 16) << i;
        if (i == 43) {
            EXPECT_EQ(branch.page, 1);
            EXPECT_EQ(branch.points.front(), QPointF(57, 40));
            EXPECT_DOUBLE_EQ(rowTop, 40);
        }
    }
    EXPECT_EQ(branches[42].page, 0);
    EXPECT_DOUBLE_EQ(branches[42].points.at(1).y() - 4, 56 + 42 * 16);
    // The second folder follows the last export row on the same page when it fits.
    const PaintRecord design = tree.text(QStringLiteral("Design Content Here"));
    EXPECT_EQ(design.page, 1);
    EXPECT_EQ(branches[60].points.front().y(), 40 + 17 * 16 + 6 + 8);
}

TEST(CompositionTree, PenFollowsThePartWhenTheTreeFits)
{
    std::vector<ScreenWall> walls;
    for (int i = 1; i <= 10; ++i)
        walls.push_back(pixelScreen(QStringLiteral("S%1").arg(i), 100, 50));
    for (const double start : {40.0, 300.0}) {
        const RecordedDrawing tree = recordTree(walls, start);
        EXPECT_EQ(tree.device.pages().size(), 1u);
        EXPECT_DOUBLE_EQ(tree.penAfter, start + 42 + 16 * 20);
    }
}

// Two export rows from pen P leave the second heading's test at P + 54: it needs room for the
// heading and its first row (32 points), else both go to a new page.
TEST(CompositionTree, SecondFolderKeepsItsFirstRow)
{
    const std::vector<ScreenWall> walls{pixelScreen("A", 10, 10), pixelScreen("B", 10, 10)};
    const struct
    {
        double roomLeft;
        int headingPage;
        double headingTop;
    } cases[] = {{32, 0, 792 - 40 - 32}, {31.5, 1, 40}, {16.5, 1, 40}};
    for (const auto &c : cases) {
        const double start = 792 - 40 - c.roomLeft - 54;
        const RecordedDrawing tree = recordTree(walls, start);
        const std::vector<PaintRecord> folders = tree.fillsOfColor(kFolderColor);
        ASSERT_EQ(folders.size(), 2u);
        EXPECT_EQ(folders[1].page, c.headingPage) << c.roomLeft;
        EXPECT_DOUBLE_EQ(folders[1].rect.top() - 1, c.headingTop) << c.roomLeft;
        EXPECT_EQ(tree.text(QStringLiteral("A_design")).page, c.headingPage) << c.roomLeft;
        EXPECT_EQ(tree.texts().count(QStringLiteral("Design Content Here")), 1);
    }
}

} // namespace
} // namespace test
} // namespace vm
