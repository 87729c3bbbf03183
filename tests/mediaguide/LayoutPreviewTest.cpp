#include "mediaguide/LayoutPreview.h"

#include "grid/RenderColors.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "store/WholeFileWriter.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenshotFolder.h"
#include "RecordedDrawing.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace vm::test {
namespace {

using Kind = PaintRecord::Kind;

const MediaGuideTheme kTheme(kMediaGuideFallbackAccent);
const QColor kSeam = detail::srgbColor(0.227, 0.482, 0.835, 0.45);
const QColor kFrame = detail::srgbColor(1, 1, 1, 0.3);

RecordedDrawing recordPreview(const std::vector<ScreenWall> &walls, double startPen = 100)
{
    return RecordedDrawing([&](PDFCanvas &canvas) { drawLayoutPreview(canvas, walls, kTheme); }, startPen);
}

struct Box
{
    int64_t x, y, w, h;
    friend bool operator==(const Box &, const Box &) = default;
};

void PrintTo(const Box &b, std::ostream *out)
{
    *out << b.x << "," << b.y << " " << b.w << "x" << b.h;
}

std::vector<Box> itemBoxes(const PreviewLayout &layout)
{
    std::vector<Box> boxes;
    for (const PreviewItem &item : layout.items)
        boxes.push_back({item.pxX, item.pxY, item.pxW, item.pxH});
    return boxes;
}

TEST(LayoutPreview, PlacesUnitsLeftToRight)
{
    const QUuid g = QUuid::createUuid();
    const auto manual = [](ScreenWall &w) {
        w.groupName = QStringLiteral("Main");
        w.manualCanvasWidth = 3840;
        w.manualCanvasHeight = 2160;
        w.manualCanvasOffsetX = 100;
        w.manualCanvasOffsetY = 50;
    };
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        std::vector<Box> items;
        std::vector<Box> frames;
        QStringList names;
        int64_t cursor;
    } cases[] = {
        {"two lone screens, 80 pixels apart",
         {pixelScreen("A", 1920, 1080), pixelScreen("B", 1280, 720)},
         {{0, 0, 1920, 1080}, {2000, 0, 1280, 720}}, {}, {}, 3360},
        {"members at layout places, named after the first member name",
         {groupMember(g, pixelScreen("", 100, 50), 0), groupMember(g, pixelScreen("Second", 60, 40), 100, 20)},
         {{0, 0, 100, 50}, {100, 20, 60, 40}}, {{0, 0, 160, 60}}, {"Second"}, 240},
        {"members without names: Group", {groupMember(g, pixelScreen("", 100, 50), 0)}, {{0, 0, 100, 50}},
         {{0, 0, 100, 50}}, {"Group"}, 180},
        // A member's manual canvas is the window of its own panels and its room, its corner at the
        // member's place: R's window from (100, 50) shows 900 x 450 of its panels there, and
        // reaching past them it takes the frame with it, 1000 + 3840 by 2160 (the frames used to
        // end at the panels, 2000 × 500 and 524 × 112, then read the window from inside the
        // panels: R whole and 4940 × 2210).
        {"the named member's manual canvas is its room",
         {pixelScreen("Before", 10, 10), groupMember(g, pixelScreen("L", 1000, 500), 0),
          groupMember(g, pixelScreen("R", 1000, 500), 1000).with(manual)},
         {{0, 0, 10, 10}, {90, 0, 1000, 500}, {1090, 0, 900, 450}}, {{90, 0, 4840, 2160}}, {"Main"}, 5010},
        // A window reaching left of and above its panels holds those margins before them.
        {"a window's margins left of and above a member's panels",
         {groupMember(g, pixelScreen("L", 1000, 500), 0).with([](ScreenWall &w) {
              w.manualCanvasWidth = 1200;
              w.manualCanvasHeight = 700;
              w.manualCanvasOffsetX = -100;
              w.manualCanvasOffsetY = -100;
          }),
          groupMember(g, pixelScreen("R", 1000, 500), 1200)},
         {{100, 100, 1000, 500}, {1200, 0, 1000, 500}}, {{0, 0, 2200, 700}}, {"L"}, 2280},
        // Row sections stack down the group's canvas, as every file reads it.
        {"a member in row sections: its sections stacked",
         {groupMember(g, makeScreen(2, 2).named("A"), 0),
          groupMember(g, makeScreen(4, 2).named("B"), 384).with([](ScreenWall &w) { w.canvasSplitRows = 2; })},
         {{0, 0, 384, 768}, {384, 0, 384, 768}, {384, 768, 384, 768}}, {{0, 0, 768, 1536}}, {"A"}, 848},
        // A mixed group is drawn whole as its members stand: P's panels before its place by its
        // window's offsets, the window from the place (P stood at its place, the frame 4164 ×
        // 2210).
        {"a mixed group's members whole where they stand",
         {groupMember(g, vanishScreen("V", 2, 1), 0), groupMember(g, pixelScreen("P", 300, 100), 224).with(manual)},
         {{0, 0, 224, 112}, {124, -50, 300, 100}}, {{0, 0, 4064, 2160}}, {"Main"}, 4144},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewLayout layout = layoutPreviewItems(c.walls);
        EXPECT_EQ(itemBoxes(layout), c.items);
        std::vector<Box> frames;
        QStringList names;
        for (const GroupBounds &bounds : layout.groups) {
            frames.push_back({bounds.pxX, bounds.pxY, bounds.pxW, bounds.pxH});
            names << bounds.name;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(layout.cursor, c.cursor);
    }
}

TEST(LayoutPreview, SplitScreensShowTheirTiles)
{
    // A lone screen cut into sections: its tiles at their canvas places, the next unit after its
    // canvas width.
    const ScreenWall split = makeScreen(6, 2).named("Tall").with([](ScreenWall &w) { w.canvasSplitRows = 2; });
    const PreviewLayout lone = layoutPreviewItems(std::vector<ScreenWall>{split, pixelScreen("Next", 10, 10)});
    ASSERT_EQ(lone.items.size(), 3u);
    EXPECT_EQ(lone.items[0].wall.widthPanels, 3);
    EXPECT_EQ(lone.items[1].pxY, pixelHeight(lone.items[0].wall));
    EXPECT_EQ(lone.items[2].pxX, canvasWidth(split) + 80);

    // A group remapped to the processor canvas: its tiles inside the remapped extent.
    const QUuid g = QUuid::createUuid();
    const PreviewLayout group = layoutPreviewItems(std::vector<ScreenWall>{
        groupMember(g, makeScreen(4, 3).named("Left"), 0).with([](ScreenWall &w) {
            w.canvasSplitCol = 2;
            w.canvasSplitOffsetX = 2000;
            w.canvasRemapContentMode = CanvasRemapContentMode::remappedCanvas;
        }),
        groupMember(g, makeScreen(4, 3).named("Right"), 768)});
    ASSERT_EQ(group.items.size(), 3u);
    EXPECT_EQ(group.items[1].pxX, 2000);
    EXPECT_TRUE(group.items[1].isGroup);
    ASSERT_EQ(group.groups.size(), 1u);
    EXPECT_EQ(group.groups[0].pxW, 2384);
}

TEST(LayoutPreview, ScalesIntoTheStrip)
{
    const RecordedDrawing drawn = recordPreview({pixelScreen("A", 1920, 1080), pixelScreen("B", 1280, 720)});
    EXPECT_DOUBLE_EQ(drawn.penAfter, 260);
    const auto strip = drawn.fillsOfColor(detail::srgbColor(0.051, 0.051, 0.067));
    ASSERT_EQ(strip.size(), 1u);
    EXPECT_TRUE(near(strip[0].rect, QRectF(40, 100, 532, 160)));

    const double s = 128.0 / 1080; // the height decides: 500 / 3280 is larger
    const double x0 = 40 + (532 - 3280 * s) / 2;
    const auto panels = drawn.fillsOfColor(kTheme.panelBgCG);
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_TRUE(near(panels[0].rect, QRectF(x0, 116, 1920 * s, 128), 1e-6));
    EXPECT_TRUE(near(panels[1].rect, QRectF(x0 + 2000 * s, 116, 1280 * s, 720 * s), 1e-6));
    // Both are big enough for labels, which start at the same left edge.
    const PaintRecord name = drawn.text(QStringLiteral("A"));
    const PaintRecord size = drawn.text(QStringLiteral(u"1920×1080"));
    EXPECT_EQ(name.font.pointSizeF(), 8);
    EXPECT_EQ(size.font.pointSizeF(), 7);
    EXPECT_NEAR(name.rect.left(), x0 + (1920 * s - 120) / 2, 0.5);
    EXPECT_NEAR(size.rect.left(), name.rect.left(), 0.5);
}

// A group's frame reaching below its members' panels (a window's margins) is scaled into the
// strip with them, and its name stays above the table that follows.
TEST(LayoutPreview, AFrameBelowThePanelsStaysInTheStrip)
{
    const QUuid g = QUuid::createUuid();
    const RecordedDrawing drawn = recordPreview(
        {groupMember(g, pixelScreen("Top", 1000, 500), 0).with([](ScreenWall &w) { w.manualCanvasHeight = 1500; }),
         groupMember(g, pixelScreen("Beside", 1000, 500), 1000)});
    const auto frames = drawn.ofColor(Kind::stroke, kFrame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_LE(frames[0].rect.bottom(), 260);
    EXPECT_GE(frames[0].rect.top(), 100);
    EXPECT_NEAR(frames[0].rect.height(), 128, 1e-6);
    EXPECT_LT(drawn.text(QStringLiteral("Top")).rect.bottom(), 260);
}

TEST(LayoutPreview, EmptyStripStillTakesItsRoom)
{
    for (const std::vector<ScreenWall> &walls :
         {std::vector<ScreenWall>{}, std::vector<ScreenWall>{makeScreen(0, 0).named("Nothing")}}) {
        const RecordedDrawing drawn = recordPreview(walls);
        EXPECT_EQ(drawn.fills().size(), 1u);
        EXPECT_TRUE(drawn.strokes().empty());
        EXPECT_TRUE(drawn.texts().isEmpty());
        EXPECT_DOUBLE_EQ(drawn.penAfter, 260);
    }
}

TEST(LayoutPreview, SeamsDivideByTheTruePanelCount)
{
    for (const int64_t columns : {1, 2, 8, 12, 20}) {
        SCOPED_TRACE(columns);
        const RecordedDrawing drawn = recordPreview({makeScreen(columns, 1).withCustomPanels(100, 400)});
        const auto panel = drawn.fillsOfColor(kTheme.panelBgCG).at(0).rect;
        const auto seams = drawn.strokesOfColor(kSeam);
        const size_t expected = columns < 2 ? 0 : size_t(std::min<int64_t>(columns, 9) - 1);
        ASSERT_EQ(seams.size(), expected);
        for (size_t j = 0; j < seams.size(); ++j) {
            EXPECT_NEAR(seams[j].points.first().x(), panel.left() + double(j + 1) * panel.width() / double(columns),
                        1e-6);
            EXPECT_DOUBLE_EQ(seams[j].lineWidth, 0.4);
            EXPECT_EQ(seams[j].cap, Qt::FlatCap);
        }
    }
}

TEST(LayoutPreview, LabelsAndFramesOnlyWhenBigEnough)
{
    const QUuid big = QUuid::createUuid();
    const QUuid small = QUuid::createUuid();
    // 10000 pixels of content across 500 points: 0.05 pt a pixel, so the lone screens come out
    // 30.5 and 29.5 pt wide (labels only on the first) and the small group's frame 19.5 pt.
    const RecordedDrawing drawn = recordPreview({groupMember(big, pixelScreen("Wide", 8170, 400), 0),
                                                 pixelScreen("Fits", 610, 400), pixelScreen("Narrow", 590, 400),
                                                 groupMember(small, pixelScreen("Tiny", 390, 100), 0)});
    const QStringList texts = drawn.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Fits")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Narrow")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Wide")));
    EXPECT_EQ(texts.count(QStringLiteral("Wide")), 2); // the screen's label and its group's name
    EXPECT_FALSE(texts.contains(QStringLiteral("Tiny")));

    const auto frames = drawn.strokesOfColor(kFrame);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].dashes, (QList<qreal>{4, 3}));
    EXPECT_EQ(frames[0].cap, Qt::FlatCap);
    EXPECT_DOUBLE_EQ(frames[0].lineWidth, 1);
    const PaintRecord groupName = drawn.device.texts().back();
    EXPECT_EQ(groupName.text, QStringLiteral("Wide"));
    EXPECT_EQ(groupName.color, detail::srgbColor(0.7, 0.55, 1.0));
}

// The last unit stands near the band's right edge, which is also the page margin: a long group
// or screen name there is cut with an ellipsis to end inside it; short names stay whole.
TEST(LayoutPreview, LongNamesStopAtTheBandEdge)
{
    const QString longName = QStringLiteral("Upstage processor group with a very long descriptive name");
    const QUuid g = QUuid::createUuid();
    const RecordedDrawing drawn = recordPreview(
        {pixelScreen("Main", 4000, 1080), groupMember(g, pixelScreen(longName, 700, 1080), 0, longName)});
    std::vector<PaintRecord> cut;
    for (const PaintRecord &line : drawn.device.texts()) {
        EXPECT_LE(line.rect.right(), 572.5) << line.text.toStdString();
        if (line.text.endsWith(QChar(0x2026)))
            cut.push_back(line);
    }
    ASSERT_EQ(cut.size(), 2u); // the screen's label and its group's name
    for (const PaintRecord &line : cut)
        EXPECT_TRUE(longName.startsWith(line.text.chopped(1).trimmed())) << line.text.toStdString();
    EXPECT_EQ(drawn.device.texts().back().color, detail::srgbColor(0.7, 0.55, 1.0));
    drawn.text(QStringLiteral("Main"));
}

// A group's name runs on under the gap after its frame but stops before the next unit, so two
// groups side by side never print one name over the other.
TEST(LayoutPreview, GroupNamesStopBeforeTheNextUnit)
{
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QString longName = QStringLiteral("Upstage Mixed Processor Group North");
    const RecordedDrawing drawn = recordPreview({pixelScreen("Main", 6000, 1080),
                                                 groupMember(first, pixelScreen("A", 1500, 1080), 0, longName),
                                                 groupMember(second, pixelScreen("B", 1500, 1080), 0, "Ribbon")});
    const QColor nameColor = detail::srgbColor(0.7, 0.55, 1.0);
    std::vector<PaintRecord> names;
    for (const PaintRecord &line : drawn.device.texts()) {
        if (line.color == nameColor)
            names.push_back(line);
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[0].text.endsWith(QChar(0x2026))) << names[0].text.toStdString();
    EXPECT_LT(names[0].rect.right(), names[1].rect.left());
    EXPECT_EQ(names[1].text, QStringLiteral("Ribbon"));
}

// A real file rendered by pdftoppm: the dark strip, a screen's panel fill inside it.
TEST(LayoutPreview, RenderedByPoppler)
{
    const QUuid g = QUuid::createUuid();
    const std::vector<ScreenWall> walls{makeScreen(8, 4).named("Centre"),
                                        groupMember(g, makeScreen(4, 6).named("Left"), 0).with([](ScreenWall &w) {
                                            w.groupName = QStringLiteral("Wings");
                                        }),
                                        groupMember(g, makeScreen(4, 6).named("Right"), 1200), makeScreen(20, 2)};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preview.pdf"));
    ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) {
            canvas.pen = 100;
            drawLayoutPreview(canvas, walls, kTheme);
        });
    }));
    EXPECT_TRUE(pdfDocumentText(path, 1).contains(QStringLiteral("Wings")));
    const ScreenshotFolder shots;
    const QImage page = pdfPageImage(path, 1, 144, shots.file(QStringLiteral("layout-preview")));
    ASSERT_FALSE(page.isNull());
    const QColor strip = page.pixelColor(2 * 45, 2 * 105);
    EXPECT_NEAR(strip.red(), 13, 2);
    EXPECT_NEAR(strip.blue(), 17, 2);
    const RecordedDrawing drawn = recordPreview(walls);
    const QRectF centre = drawn.fillsOfColor(kTheme.panelBgCG).at(0).rect;
    const QColor panel = page.pixelColor(int(2 * (centre.left() + 3)), int(2 * (centre.top() + 3)));
    const QColor expected = kTheme.panelBgCG.toRgb();
    EXPECT_NEAR(panel.red(), expected.red(), 3);
    EXPECT_NEAR(panel.blue(), expected.blue(), 3);
}

} // namespace
} // namespace vm::test
