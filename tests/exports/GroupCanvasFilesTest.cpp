// The crew's groups with a windowed member, opened through the store, read one group canvas on
// every page and in every file: the cards, the combined PNG, the per-processor files, the SVG
// templates, the After Effects script, the Arena preset and the media guide, each member at its
// place inside it and every panel a unit drives on it. As opened, after Route All and after
// save then open.

#include "GroupCanvasChecks.h"

#include "wiring/router/WiringTabRoutes.h"
#include "support/OpenedReproShow.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::CanvasBox;

struct GroupShow
{
    const char *file;
    CanvasBox canvas;
    std::vector<CanvasBox> places;
    // The size the design files read before, which none may read now.
    const char *oldSize;

    friend void PrintTo(const GroupShow &show, std::ostream *out) { *out << show.file; }
};

class GroupCanvasFilesTest : public test::OpenedReproShow<::testing::TestWithParam<GroupShow>>
{
protected:
    void expectOneCanvas(const char *stage)
    {
        SCOPED_TRACE(stage);
        const GroupShow &show = GetParam();
        const std::vector<ScreenWall> walls = store.walls();
        ASSERT_FALSE(walls.empty());
        std::vector<ScreenWall> members;
        for (const ScreenWall &wall : walls) {
            if (wall.processorGroupID && wall.processorGroupID == walls.front().processorGroupID)
                members.push_back(wall);
        }
        const QString folder = dir.filePath(QString::fromLatin1(stage));
        ASSERT_TRUE(QDir().mkpath(folder));
        const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);
        test::expectGroupReadsOneCanvas(walls, members, files, folder, show.canvas, show.places,
                                        QString::fromUtf8(show.oldSize));
        if (std::any_of(members.begin(), members.end(), [](const ScreenWall &w) { return w.signalWiring.has_value(); }))
            test::expectDrivenPanelsOnCanvas(members, show.canvas);
    }
};

TEST_P(GroupCanvasFilesTest, EveryPageAndFileReadsTheGroupsCanvas)
{
    checkOpenedRoutedAndReopened(QString::fromLatin1(GetParam().file), [this](const char *step) { expectOneCanvas(step); });
}

INSTANTIATE_TEST_SUITE_P(
    Shows, GroupCanvasFilesTest,
    ::testing::Values(
        // Graphite 10 x 5 twice side by side (1,920 x 1,920 each); the second under a window
        // 1,152 x 1,920 from x 384.
        GroupShow{"window-group-member-20-panels-no-signal-drawn-with-content.ledproject",
                  {0, 0, 3840, 1920},
                  {{0, 0, 1920, 1920}, {1920, 0, 1920, 1920}},
                  "1152×1920"},
        // RD1.9 10 x 4 twice side by side (2,560 x 1,024 each) on X16; the second under a window
        // 1,536 x 768 from (512, 256).
        GroupShow{"group-rd19-second-member-windowed-X16-after-effects-and-guide-at-its-window.ledproject",
                  {0, 0, 5120, 1024},
                  {{0, 0, 2560, 1024}, {2560, 0, 2560, 1024}},
                  "1536×768"},
        // Graphite 10 x 3 twice side by side (1,920 x 1,152 each); the first under a window
        // 1,920 x 1,080: M2 stays on the canvas.
        GroupShow{"group-two-graphite-10x3-first-member-window-1920x1080-M2-off-the-svg-artboard.ledproject",
                  {0, 0, 3840, 1152},
                  {{0, 0, 1920, 1152}, {1920, 0, 1920, 1152}},
                  "1920×1080"}));

} // namespace
} // namespace vm
