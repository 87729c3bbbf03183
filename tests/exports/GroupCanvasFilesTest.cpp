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
    // Members the canvas cuts into parts: every part at its place (in place of `places`).
    std::vector<test::PartPlace> parts = {};
    // A per-processor file a member's export writes once the show is routed.
    const char *processorFile = nullptr;
    // What of each part the design files read, where a window over row sections shows less of a
    // section than the part (else `parts`).
    std::vector<test::PartPlace> designParts = {};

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
        const std::vector<test::PartPlace> parts = show.parts.empty() ? test::wholeMembersAt(members, show.places) : show.parts;
        const std::optional<test::DesignCanvas> design =
            show.designParts.empty() ? std::nullopt : std::optional(test::DesignCanvas{show.canvas, show.designParts});
        test::expectGroupReadsOneCanvas(walls, members, files, folder, show.canvas, parts, QString::fromUtf8(show.oldSize),
                                        design);
        if (std::any_of(members.begin(), members.end(), [](const ScreenWall &w) { return w.signalWiring.has_value(); }))
            test::expectDrivenPanelsOnCanvas(members, show.canvas, parts);
        if (show.processorFile && QByteArray(stage) != "opened") {
            // Each member's files went into a folder of its own.
            const QDir processors(QDir(folder).filePath(QStringLiteral("processors")));
            bool found = false;
            for (const QString &member : processors.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                found = found || QDir(processors.filePath(member)).exists(QString::fromLatin1(show.processorFile));
            EXPECT_TRUE(found) << show.processorFile << " not written";
        }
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
        // 1,152 x 1,920 from x 384: its room is the window, its corner at the member's place, so
        // the panels it leaves out stand before the place and the canvas ends at 3,072 (it read
        // 3,840 with the panels right of the window past it, then 3,456 with the window 384 px
        // inside the panels), and the design files read what the window shows.
        GroupShow{"window-group-member-20-panels-no-signal-drawn-with-content.ledproject",
                  {0, 0, 3072, 1920},
                  {{0, 0, 1920, 1920}, {1536, 0, 1920, 1920}},
                  "1152×1920",
                  {},
                  nullptr,
                  {{0, 0, 10, {0, 0, 1920, 1920}, {}}, {1, 0, 10, {1920, 0, 1152, 1920}, {}}}},
        // RD1.9 10 x 4 twice side by side (2,560 x 1,024 each) on X16; the second under a window
        // 1,536 x 768 from (512, 256): its room is the window from the member's place, 2,560 to
        // 4,096 (it read 5,120, then 4,608 with the window inside the panels).
        GroupShow{"group-rd19-second-member-windowed-X16-after-effects-and-guide-at-its-window.ledproject",
                  {0, 0, 4096, 1024},
                  {{0, 0, 2560, 1024}, {2048, -256, 2560, 1024}},
                  "1536×768",
                  {},
                  nullptr,
                  {{0, 0, 10, {0, 0, 2560, 1024}, {}}, {1, 0, 10, {2560, 0, 1536, 768}, {}}}},
        // Graphite 10 x 3 twice side by side (1,920 x 1,152 each); the first under a window
        // 1,920 x 1,080: M2 stays on the canvas, and the design files read the first as far as
        // its room reaches (its surface is 1,920 x 1,080 now, as its window; the group's canvas
        // is not).
        GroupShow{"group-two-graphite-10x3-first-member-window-1920x1080-M2-off-the-svg-artboard.ledproject",
                  {0, 0, 3840, 1152},
                  {{0, 0, 1920, 1152}, {1920, 0, 1920, 1152}},
                  "1920×1080",
                  {},
                  nullptr,
                  {{0, 0, 10, {0, 0, 1920, 1080}, {}}, {1, 0, 10, {1920, 0, 1920, 1152}, {}}}},
        // Graphite 2 x 2 (384 x 768) beside a Graphite 4 x 2 in two row sections: the sections of
        // two columns stacked from the member's place, as the card reads it (the files read the
        // member unsplit, 1,152 x 768).
        GroupShow{"l3-group-row-sectioned-member-card-768x1536-files-1152x768.ledproject",
                  {0, 0, 768, 1536},
                  {},
                  // The guide still names the members' physical layout beside the canvas.
                  "",
                  {{0, 0, 2, {0, 0, 384, 768}, {}},
                   {1, 0, 2, {384, 0, 384, 768}, QStringLiteral(" Section 1")},
                   {1, 2, 2, {384, 768, 384, 768}, QStringLiteral(" Section 2")}}},
        // Graphite 2 x 2 under a window 2,000 px tall beside a Graphite 2 x 4 in two bands of rows:
        // the window's margin reaches below the banded member on every page (the card read
        // 768 x 1,536).
        GroupShow{"l3-group-window-taller-than-panels-beside-banded-member-card-768x1536-files-768x2000.ledproject",
                  {0, 0, 768, 2000},
                  {{0, 0, 384, 768}, {384, 0, 384, 1536}},
                  "768×1536"},
        // RD2.8 8 x 4 (1,408 x 704) twice on S8, the first under a window 1,760 x 1,056 from
        // (-176, -176): the window's margins stand left of and above its panels (every page read
        // 3,168 x 880 with the panels at the origin).
        GroupShow{"group-member-window-left-top-margins-rd28-pair-s8-canvas-3168x880-not-1056.ledproject",
                  {0, 0, 3168, 1056},
                  {{176, 176, 1408, 704}, {1760, 0, 1408, 704}},
                  "3168×880"},
        // On MCTRL660 (8,192 x 1,152 px): Graphite 8 x 5 in three row sections 123 px apart under
        // a window 2,019 x 2,409 over their stack, beside Graphite 6 x 6 in "4" sections of two
        // columns 17 px apart. The window shows the first section and the top 366 px of the
        // second, the first row of its panels, as the same screen alone shows them; it is the
        // member's room, 2,019 wide. The second member cuts three sections, the last ending at
        // 6,946 (the fourth, empty, sized the canvas 9,267 tall). Unit 5 drives the last row of
        // the second member's second section and the first row of its third: its file is those
        // 4 panels, 384 x 785 on the canvas (it was the 768 x 2,304 box of 24 panels between them
        // on the member's own picture, past the unit's raster).
        GroupShow{"group-sectioned-members-mctrl660.ledproject",
                  {0, 0, 2019, 6946},
                  {},
                  "",
                  {{0, 0, 3, {0, 0, 576, 1920}, QStringLiteral(" Section 1")},
                   {0, 3, 3, {0, 2043, 576, 1920}, QStringLiteral(" Section 2")},
                   {1, 0, 2, {1536, 0, 384, 2304}, QStringLiteral(" Section 1")},
                   {1, 2, 2, {1536, 2321, 384, 2304}, QStringLiteral(" Section 2")},
                   {1, 4, 2, {1536, 4642, 384, 2304}, QStringLiteral(" Section 3")}},
                  "G461487M2_processor_5_384x785.png",
                  {{0, 0, 3, {0, 0, 576, 1920}, QStringLiteral(" Section 1")},
                   {0, 3, 3, {0, 2043, 576, 366}, QStringLiteral(" Section 2")},
                   {1, 0, 2, {1536, 0, 384, 2304}, QStringLiteral(" Section 1")},
                   {1, 2, 2, {1536, 2321, 384, 2304}, QStringLiteral(" Section 2")},
                   {1, 4, 2, {1536, 4642, 384, 2304}, QStringLiteral(" Section 3")}}},
        // On MCTRL660: four Graphite members, three cut at a split column (the last, M4, under a
        // window 384 x 2,304 from (192, 1), which shows columns 1 and 2 of its first part and none
        // of its second). The second member's unit 4 drives rows of both its parts: its file is
        // their box on the canvas, 1,728 x 953 (it was 2,304 x 1,536 of the member's own picture,
        // past the raster). Each part ends at M4's window: its first part is shown 384 x 2,304
        // from (5,184, 1), and its second, which the window shows none of, stands nowhere (its
        // whole panels sized the canvas 4,906 tall).
        GroupShow{"group-split-column-members-mctrl660.ledproject",
                  {0, 0, 5568, 2887},
                  {},
                  "",
                  {{0, 0, 1, {0, 0, 192, 768}, QStringLiteral(" Part 1")},
                   {0, 1, 1, {1267, 913, 192, 768}, QStringLiteral(" Part 2")},
                   {1, 0, 3, {384, 0, 576, 2304}, QStringLiteral(" Part 1")},
                   {1, 3, 9, {0, 583, 1728, 2304}, QStringLiteral(" Part 2")},
                   {2, 0, 12, {2688, 0, 2304, 2304}, {}},
                   {3, 0, 3, {4992, 0, 576, 3072}, QStringLiteral(" Part 1")}},
                  "G461074M2_processor_4_1728x953.png",
                  {{0, 0, 1, {0, 0, 192, 768}, QStringLiteral(" Part 1")},
                   {0, 1, 1, {1267, 913, 192, 768}, QStringLiteral(" Part 2")},
                   {1, 0, 3, {384, 0, 576, 2304}, QStringLiteral(" Part 1")},
                   {1, 3, 9, {0, 583, 1728, 2304}, QStringLiteral(" Part 2")},
                   {2, 0, 12, {2688, 0, 2304, 2304}, {}},
                   {3, 0, 3, {5184, 1, 384, 2304}, QStringLiteral(" Part 1")}}}));

} // namespace
} // namespace vm
