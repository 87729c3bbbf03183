// A lone screen that keeps a split column (as a file, or a member that left its group, may):
// its canvas is its own window's picture, one surface in the SVG templates, the After Effects
// script and the Arena preset. A split column belongs to a group's canvas, so the media guide
// lists no part of it, in its table or in its remap diagram, read back from the written PDF: the
// screen stands whole, as without the split. As edited, after Route All and after save then open.
// (Lone screens once listed each part where the window showed it; a lone screen's split column
// now places nothing.)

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

struct SplitShow
{
    const char *name;
    std::function<void(ScreenWall &)> edit;
    // The one surface the design files give, from the canvas origin.
    int64_t canvasW, canvasH;

    friend void PrintTo(const SplitShow &show, std::ostream *out) { *out << show.name; }
};

void noWindow(ScreenWall &w)
{
    w.manualCanvasWidth.reset();
    w.manualCanvasHeight.reset();
    w.manualCanvasOffsetX = 0;
    w.manualCanvasOffsetY = 0;
}

class LoneSplitColumnGuideTest : public test::OpenedReproShow<::testing::TestWithParam<SplitShow>>
{
protected:
    void expectNoPartOnTheFilesCanvas(const char *stage)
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

        // The guide: the same canvas, and no part of the split in the table or the diagram.
        EXPECT_TRUE(files.guide.contains(pixelSizeText(show.canvasW, show.canvasH)))
            << pixelSizeText(show.canvasW, show.canvasH).toStdString();
        EXPECT_FALSE(files.guide.contains(QStringLiteral("S Sect."))) << "a split part listed";
        EXPECT_FALSE(files.guide.contains(QStringLiteral("S Part "))) << "a split part in the remap diagram";
        EXPECT_FALSE(files.guide.contains(QStringLiteral("Canvas Remap Active"))) << "a remap for a lone split";
    }
};

TEST_P(LoneSplitColumnGuideTest, GuideListsNoPartOfALoneScreensSplit)
{
    const auto edit = [this] {
        ASSERT_EQ(store.walls().size(), 1u);
        const QUuid id = store.walls().front().id;
        ASSERT_TRUE(store.updateWall(id, [](ScreenWall &w) { w.widthPanels = 13; }));
        if (GetParam().edit) {
            ASSERT_TRUE(store.updateWall(id, GetParam().edit));
        }
    };
    checkEditedRoutedAndReopened(kShow, edit, "edited", [this](const char *step) { expectNoPartOnTheFilesCanvas(step); });
}

// The screen is 2,496 × 2,304 px at 13 wide, split at column 2 (x 384).
INSTANTIATE_TEST_SUITE_P(
    Shows, LoneSplitColumnGuideTest,
    ::testing::Values(
        // The window from x 2,304 shows only the last column.
        SplitShow{"the window past part 1", nullptr, 1766, 2304},
        SplitShow{"no window", noWindow, 2496, 2304},
        // A lone screen's canvas is its own: the split's offsets move nothing on it.
        SplitShow{"no window, split offsets",
                  [](ScreenWall &w) {
                      noWindow(w);
                      w.canvasSplitOffsetX = 3000;
                      w.canvasSplitOffsetY = 100;
                  },
                  2496, 2304},
        SplitShow{"a window from x 192",
                  [](ScreenWall &w) {
                      w.manualCanvasOffsetX = 192;
                      w.canvasSplitOffsetX = 384;
                  },
                  1766, 2304},
        SplitShow{"a window of height only from y 768",
                  [](ScreenWall &w) {
                      noWindow(w);
                      w.manualCanvasOffsetY = 768;
                      w.manualCanvasHeight = 1152;
                  },
                  2496, 1152},
        // A window over the columns before the split.
        SplitShow{"a window over part 1",
                  [](ScreenWall &w) {
                      w.manualCanvasOffsetX = 0;
                      w.manualCanvasWidth = 300;
                  },
                  300, 2304}));

} // namespace
} // namespace vm
