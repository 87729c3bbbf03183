/*
 * Tests the guide box that tells how a screen or group is cut into segments on the processor's
 * canvas. remapSegments is checked directly for its labels and sizes. The drawing is checked
 * through recordGuide, which passes a fixed title and fixed canvas sizes, so only the unit, the
 * content mode and the starting pen vary. Box height follows from the mode and the number of
 * segments, and that height decides whether the guide starts a new page.
 */
#include "mediaguide/CanvasRemapDiagram.h"

#include "grid/RenderColors.h"
#include "model/PanelSpecs.h"
#include "RecordedDrawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vm {

void PrintTo(const SegInfo &segment, std::ostream *out)
{
    *out << segment.label.toStdString() << " " << segment.pxW << "x" << segment.pxH << " @" << segment.canvasX << ","
         << segment.canvasY;
}

namespace test {
namespace {

// Marks the whole guide box, so the tests find its place and height by this fill; the next colour
// marks the header row of the segment table.
const QColor kTint = detail::srgbColor(0.24, 0.13, 0.4, 0.08);
const QColor kHeaderBand = detail::srgbColor(0.42, 0.129, 0.659, 0.15);

using Mode = CanvasRemapContentMode;

QStringList labels(const std::vector<SegInfo> &segments)
{
    QStringList found;
    for (const SegInfo &segment : segments)
        found << segment.label;
    return found;
}

// The first size pair is the design canvas and the second the processor canvas. They need not
// agree with the unit, since the tests only look for them in the text.
RecordedDrawing recordGuide(const std::vector<ScreenWall> &unit, Mode mode, double startPen = 40)
{
    return RecordedDrawing(
        [&](PDFCanvas &canvas) {
            drawCanvasRemapDiagram(canvas, unit, QStringLiteral("Main Wall"), {3000, 1000}, {1500, 2000}, mode);
        },
        startPen);
}

TEST(CanvasRemapDiagram, SegmentLabels)
{
    const QUuid g = QUuid::createUuid();
    // A group with a single member, needed because a split column takes effect only inside a
    // group.
    const QUuid one = QUuid::createUuid();
    // canvasSplitCol is the column at which a screen is cut, here two columns on each side of a
    // screen four wide. canvasSplitCols, one letter longer, is the number of bands.
    const auto split = [](ScreenWall &w) { w.canvasSplitCol = 2; };
    const struct
    {
        std::string name;
        std::vector<ScreenWall> unit;
        QStringList labels;
    } cases[] = {
        {"sections", {makeScreen(10, 3).named("Wall").with([](ScreenWall &w) { w.canvasSplitRows = 3; })},
         {"Wall Section 1", "Wall Section 2", "Wall Section 3"}},
        {"bands", {makeScreen(4, 4).named("Wall").with([](ScreenWall &w) { w.canvasSplitCols = 2; })},
         {"Wall Band 1", "Wall Band 2"}},
        {"bands win over sections", {makeScreen(4, 4).named("Wall").with([](ScreenWall &w) {
             w.canvasSplitCols = 2;
             w.canvasSplitRows = 2;
         })},
         {"Wall Band 1", "Wall Band 2"}},
        {"a split column: parts among namesakes", {makeScreen(4, 3).named("Wall").inGroup(one).with(split)},
         {"Wall Part 1", "Wall Part 2"}},
        {"no name: the product label", {makeScreen(4, 3).inGroup(one).with(split)}, {"GP2.6 Part 1", "GP2.6 Part 2"}},
        // A split column belongs to a group's canvas: a lone screen's remaps nothing.
        {"a lone screen's split column", {makeScreen(4, 3).named("Wall").with(split)}, {}},
        {"a group: the split member's parts, the other member by its name",
         {makeScreen(4, 3).named("Left").inGroup(g).with(split),
          makeScreen(4, 3).named("Right").inGroup(g).with([](ScreenWall &w) { w.groupPanelCol = 768; })},
         {"Left Part 1", "Left Part 2", "Right"}},
        {"nothing remapped", {makeScreen(4, 3).named("Plain")}, {}},
    };
    // An empty list of labels means that the unit needs no remapping.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(labels(remapSegments(c.unit)), c.labels);
    }
    const std::vector<SegInfo> parts =
        remapSegments(std::vector<ScreenWall>{makeScreen(4, 3).named("W").inGroup(one).with(split)});
    ASSERT_EQ(parts.size(), 2u);
    // Two of the four columns at 192 pixels give 384, and three rows at 384 give 1152.
    EXPECT_EQ(parts[1].pxW, 384);
    EXPECT_EQ(parts[1].pxH, 1152);
}

TEST(CanvasRemapDiagram, BoxHeightsAndRows)
{
    const std::vector<ScreenWall> none{makeScreen(4, 3).named("Plain")};
    const std::vector<ScreenWall> three{makeScreen(10, 3).named("Wall").with([](ScreenWall &w) { w.canvasSplitRows = 3; })};
    const struct
    {
        std::vector<ScreenWall> unit;
        Mode mode;
        // The height is 104 plus 14 for each segment, so three segments give 146. The physical
        // layout has one more text line and adds 11: 115 and 157.
        double height;
        int lines;
    } cases[] = {{none, Mode::remappedCanvas, 104, 5},
                 {none, Mode::physicalLayout, 115, 6},
                 {three, Mode::remappedCanvas, 146, 5},
                 {three, Mode::physicalLayout, 157, 6}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.height);
        const RecordedDrawing drawn = recordGuide(c.unit, c.mode, 100);
        const auto box = drawn.fillsOfColor(kTint);
        ASSERT_EQ(box.size(), 1u);
        // The box starts 4 below the pen, and the pen ends 6 below the box: from 100 to 214 for
        // the first case.
        EXPECT_TRUE(near(box[0].rect, QRectF(40, 104, 532, c.height)));
        EXPECT_DOUBLE_EQ(drawn.penAfter, 104 + c.height + 6);
        const auto header = drawn.fillsOfColor(kHeaderBand);
        ASSERT_EQ(header.size(), 1u);
        // Title at +8, then 16 and 11 a line; the header band 15 below the last line.
        EXPECT_DOUBLE_EQ(header[0].rect.top(), 104 + 8 + 16 + 11 * (c.lines - 2) + 15);
        // With five lines the header band starts 72 below the box's top and is 14 high. Rows of 14
        // follow, then 18 free: 72 + 14 + 18 = 104 before any row.
        const double lastRowBottom = header[0].rect.bottom() + 14.0 * double(remapSegments(c.unit).size());
        EXPECT_DOUBLE_EQ(box[0].rect.bottom() - lastRowBottom, 18);
    }

    const RecordedDrawing drawn = recordGuide(three, Mode::remappedCanvas);
    const QStringList texts = drawn.texts();
    EXPECT_TRUE(texts.contains(QStringLiteral(u"CANVAS REMAP — CONTENT GUIDE: MAIN WALL")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Wall Section 2")));
    // This note appears once for each segment in this mode; the physical layout words it
    // differently, as CanvasSizesLineUp shows.
    EXPECT_EQ(texts.filter(QStringLiteral(u"— canvas origin for media server")).size(), 3);
    // Rows are filled in two shades, so three rows give two of one and one of the other.
    EXPECT_EQ(drawn.fillsOfColor(whiteLevel(0.97)).size(), 2u);
    EXPECT_EQ(drawn.fillsOfColor(whiteLevel(0.94)).size(), 1u);
}

TEST(CanvasRemapDiagram, CanvasSizesLineUp)
{
    const RecordedDrawing drawn =
        recordGuide({makeScreen(4, 3).named("W").inGroup(QUuid::createUuid()).with([](ScreenWall &w) { w.canvasSplitCol = 2; })},
                    Mode::physicalLayout);
    // The spaces are part of the expected text: both labels are padded to 18 characters, and the
    // numbers line up only because the font is monospaced.
    const PaintRecord design = drawn.text(QStringLiteral(u"Design canvas:    3000 × 1000 px  (physical arrangement of all screens)"));
    const PaintRecord processor = drawn.text(
        QStringLiteral(u"Processor canvas: 1500 × 2000 px  (LED processor output — media server maps to this)"));
    EXPECT_EQ(design.font.family(), kPDFMonoFamily);
    EXPECT_EQ(processor.font.family(), kPDFMonoFamily);
    EXPECT_DOUBLE_EQ(processor.rect.top() - design.rect.top(), 11);
    // One note for each of the two parts.
    EXPECT_EQ(drawn.texts().filter(QStringLiteral(u"Physical pos — media server maps this")).size(), 2);
}

TEST(CanvasRemapDiagram, StartsANewPageWhenTheBoxDoesNotFit)
{
    // Ten sections in the physical layout: a box of 255 points, which with 4 above and 50 below
    // needs 309.
    const std::vector<ScreenWall> ten{makeScreen(10, 10).named("Wall").with([](ScreenWall &w) { w.canvasSplitRows = 10; })};
    ASSERT_EQ(remapSegments(ten).size(), 10u);
    EXPECT_DOUBLE_EQ(remapGuideHeight(10, Mode::physicalLayout), 255);
    const struct
    {
        // Points left between the starting pen and 752, the bottom margin of a page 792 high.
        // 308.5 is half a point too little and 309 just enough.
        double room;
        int page;
        // On a new page the box starts 4 below the margin of 40. On the old page it starts at 447
        // and ends at 702, exactly 50 above the bottom margin.
        double top;
    } cases[] = {{240, 1, 44}, {308.5, 1, 44}, {309, 0, 752 - 309 + 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.room);
        const RecordedDrawing drawn = recordGuide(ten, Mode::physicalLayout, 752 - c.room);
        const auto box = drawn.fillsOfColor(kTint);
        ASSERT_EQ(box.size(), 1u);
        EXPECT_EQ(box[0].page, c.page);
        EXPECT_DOUBLE_EQ(box[0].rect.top(), c.top);
    }
}

} // namespace
} // namespace test
} // namespace vm
