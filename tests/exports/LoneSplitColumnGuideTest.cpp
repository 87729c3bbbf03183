// A lone screen that keeps a split column (as a file, or a member that left its group, may):
// its canvas is its own window's picture, one surface in the SVG templates, the After Effects
// script and the Arena preset. The media guide lists each part of the split where that canvas
// holds it, as large as the window shows it, in its table and in its remap diagram, read back
// from the written PDF. As edited, after Route All and after save then open.

#include "GroupCanvasChecks.h"

#include "support/OpenedReproShow.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace vm {
namespace {

using test::CanvasBox;

// ROE Graphite 12 × 6 (192 × 384 px panels) on an SX40, named "S", split at column 2, under a
// window 1,766 wide from x 2,304; every case first makes it 13 wide, as the editor does.
const QString kShow = QStringLiteral("graphite-12x6-split-col-2-window-beyond-panels-0-units-gear-list-no-processor.ledproject");

struct SplitPart
{
    int number = 0;
    CanvasBox box;
    friend bool operator==(const SplitPart &, const SplitPart &) = default;
    friend void PrintTo(const SplitPart &p, std::ostream *out)
    {
        *out << "part " << p.number << " " << p.box.w << "x" << p.box.h << "@(" << p.box.x << "," << p.box.y << ")";
    }
};

struct SplitShow
{
    const char *name;
    std::function<void(ScreenWall &)> edit;
    // The one surface the design files give, from the canvas origin.
    int64_t canvasW, canvasH;
    std::vector<SplitPart> parts;

    friend void PrintTo(const SplitShow &show, std::ostream *out) { *out << show.name; }
};

void noWindow(ScreenWall &w)
{
    w.manualCanvasWidth.reset();
    w.manualCanvasHeight.reset();
    w.manualCanvasOffsetX = 0;
    w.manualCanvasOffsetY = 0;
}

std::vector<SplitPart> partsRead(const QString &guide, const QRegularExpression &line)
{
    std::vector<SplitPart> parts;
    for (const QRegularExpressionMatch &m : line.globalMatch(guide)) {
        parts.push_back({m.captured(1).toInt(),
                         {m.captured(4).toLongLong(), m.captured(5).toLongLong(), m.captured(2).toLongLong(),
                          m.captured(3).toLongLong()}});
    }
    return parts;
}

class LoneSplitColumnGuideTest : public test::OpenedReproShow<::testing::TestWithParam<SplitShow>>
{
protected:
    void expectPartsOnTheFilesCanvas(const char *stage)
    {
        SCOPED_TRACE(stage);
        const SplitShow &show = GetParam();
        const std::vector<ScreenWall> walls = store.walls();
        ASSERT_EQ(walls.size(), 1u);
        const QString folder = dir.filePath(QString::fromLatin1(stage));
        ASSERT_TRUE(QDir().mkpath(folder));
        const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);

        // The design files: one surface, the canvas.
        const CanvasBox canvas{0, 0, show.canvasW, show.canvasH};
        const auto svg = test::readSvgLayout<CanvasBox>(QDir(files.svgFolder).filePath(QStringLiteral("Show_ALL_SCREENS_Canvas.svg")));
        EXPECT_EQ(svg.regions, std::vector<CanvasBox>{canvas});
        ASSERT_EQ(files.arena.count(QStringLiteral("S")), 1u);
        EXPECT_EQ(files.arena.at(QStringLiteral("S")), canvas);
        static const QRegularExpression comp(QStringLiteral("scriptComp\\(\\w+, (\\d+), (\\d+),"));
        int comps = 0;
        for (const QRegularExpressionMatch &m : comp.globalMatch(files.jsx)) {
            ++comps;
            EXPECT_EQ(m.captured(1).toLongLong(), show.canvasW);
            EXPECT_EQ(m.captured(2).toLongLong(), show.canvasH);
        }
        EXPECT_GE(comps, 2);

        // The guide: the same canvas, and each part on it, in the table and in the diagram.
        EXPECT_TRUE(files.guide.contains(QStringLiteral("processor canvas %1×%2 px").arg(show.canvasW).arg(show.canvasH)));
        static const QRegularExpression tableRow(
            QStringLiteral(u"S Sect\\.(\\d) ↳ (\\d+)×(\\d+) Canvas origin: \\((\\d+), (\\d+)\\) px"));
        static const QRegularExpression segmentRow(QStringLiteral("S Part (\\d) (\\d+) × (\\d+) px \\((\\d+), (\\d+)\\)"));
        const std::vector<SplitPart> listed = partsRead(files.guide, tableRow);
        EXPECT_EQ(listed, show.parts);
        EXPECT_EQ(partsRead(files.guide, segmentRow), show.parts);
        for (size_t i = 0; i < listed.size(); ++i) {
            EXPECT_TRUE(canvas.holds(listed[i].box)) << "part " << listed[i].number << " off the canvas";
            for (size_t j = i + 1; j < listed.size(); ++j) {
                const CanvasBox &a = listed[i].box;
                const CanvasBox &b = listed[j].box;
                EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y)
                    << "parts " << listed[i].number << " and " << listed[j].number << " overlap";
            }
        }
    }
};

TEST_P(LoneSplitColumnGuideTest, GuideListsEachPartWhereTheCanvasHoldsIt)
{
    const auto edit = [this] {
        ASSERT_EQ(store.walls().size(), 1u);
        const QUuid id = store.walls().front().id;
        ASSERT_TRUE(store.updateWall(id, [](ScreenWall &w) { w.widthPanels = 13; }));
        if (GetParam().edit) {
            ASSERT_TRUE(store.updateWall(id, GetParam().edit));
        }
    };
    checkEditedRoutedAndReopened(kShow, edit, "edited", [this](const char *step) { expectPartsOnTheFilesCanvas(step); });
}

// The screen is 2,496 × 2,304 px at 13 wide; its split part 1 holds x 0–384, part 2 x 384–2,496.
INSTANTIATE_TEST_SUITE_P(
    Shows, LoneSplitColumnGuideTest,
    ::testing::Values(
        // The window from x 2,304 shows only the last column, of part 2; part 1 is left out.
        SplitShow{"the window past part 1", nullptr, 1766, 2304, {{2, {0, 0, 192, 2304}}}},
        SplitShow{"no window", noWindow, 2496, 2304, {{1, {0, 0, 384, 2304}}, {2, {384, 0, 2112, 2304}}}},
        // A lone screen's canvas is its own: the split's offsets move no part on it.
        SplitShow{"no window, split offsets",
                  [](ScreenWall &w) {
                      noWindow(w);
                      w.canvasSplitOffsetX = 3000;
                      w.canvasSplitOffsetY = 100;
                  },
                  2496, 2304, {{1, {0, 0, 384, 2304}}, {2, {384, 0, 2112, 2304}}}},
        SplitShow{"a window from x 192",
                  [](ScreenWall &w) {
                      w.manualCanvasOffsetX = 192;
                      w.canvasSplitOffsetX = 384;
                  },
                  1766, 2304, {{1, {0, 0, 192, 2304}}, {2, {192, 0, 1574, 2304}}}},
        SplitShow{"a window of height only from y 768",
                  [](ScreenWall &w) {
                      noWindow(w);
                      w.manualCanvasOffsetY = 768;
                      w.manualCanvasHeight = 1152;
                  },
                  2496, 1152, {{1, {0, 0, 384, 1152}}, {2, {384, 0, 2112, 1152}}}},
        // A window over part 1 alone leaves part 2 out.
        SplitShow{"a window over part 1",
                  [](ScreenWall &w) {
                      w.manualCanvasOffsetX = 0;
                      w.manualCanvasWidth = 300;
                  },
                  300, 2304, {{1, {0, 0, 300, 2304}}}}));

} // namespace
} // namespace vm
