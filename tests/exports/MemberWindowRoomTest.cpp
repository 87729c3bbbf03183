// A group member's room on its group's canvas is its window on every side, where the window cuts
// its panels as where its margins reach past them, over its own panels as over its row sections'
// stack: the cards, the combined picture and every design file read that canvas, each part's
// design surface is what the window shows of it, on its artboard, and the processor's picture
// holds nothing of a projector beside it.

#include "GroupCanvasChecks.h"

#include "mediaguide/MediaGuidePDF.h"
#include "model/CanvasLayout.h"
#include "model/ProcessorGroup.h"
#include "model/Text.h"
#include "store/ProjectStore.h"
#include "support/GeneratedGroup.h"
#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <vector>

namespace vm {
namespace {

using test::CanvasBox;
using test::PartPlace;

// The show's guide with each group's member compositions listed.
QString partsGuideText(const std::vector<ScreenWall> &walls, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("parts-guide.pdf"));
    const MediaGuideInput input{walls, QStringLiteral("Show"), true, ContentLayoutExportMode::perScreenAndParts, 1,
                                std::nullopt};
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) { return writeMediaGuidePDF(device, input, theme); }));
    return test::pdfDocumentText(path, int(test::pdfPageSizes(path).size())).normalized(QString::NormalizationForm_KC);
}

std::vector<ScreenWall> groupOf(const std::vector<ScreenWall> &walls, const QString &name)
{
    const auto named = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.name == name; });
    std::vector<ScreenWall> members;
    if (named == walls.end())
        return members;
    for (const ScreenWall &wall : walls) {
        if (wall.processorGroupID && wall.processorGroupID == named->processorGroupID)
            members.push_back(wall);
    }
    return members;
}

class MemberWindowRoom : public test::OpenedReproShow<>
{
};

// A member's row sections stacked, as the processor takes them: the columns each holds, their
// step down and the stack's size; no sections for a screen without them.
struct Stack
{
    int64_t sections = 0, per = 0, step = 0, w = 0, h = 0;
};

Stack stackOf(const ScreenWall &wall)
{
    if (wall.canvasSplitRows < 2)
        return {};
    Stack stack;
    stack.per = (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows;
    stack.sections = (wall.widthPanels + stack.per - 1) / stack.per;
    stack.step = pixelHeight(wall) + wall.canvasRowSpacingY;
    stack.w = stack.per * panelPixelWidth(wall);
    stack.h = stack.sections * stack.step - wall.canvasRowSpacingY;
    return stack;
}

TEST_F(MemberWindowRoom, AWindowThatCutsAMembersPanelsEndsItsRoom)
{
    // S8: GA Black Onyx 2 8 x 2 in two row sections of 4 columns (stacked 704 x 704); GB Black
    // Pearl 2 4 x 4 at 704; GC Black Onyx 2 6 x 2 at 2,112 under a window 880 x 352 from x -88:
    // its panels stand at 2,200 past the margin and the window ends at 2,992 (column 4 half inside
    // it, column 5 outside), where the HD projector PJ stands. Every page read 3,256 x 704, the
    // processor's picture held 264 px of the projector's, and the guide asked for GC at 1,056 x 352.
    const QString file = QStringLiteral("group-member-window-cuts-panels-canvas-3256-where-2992-s8.ledproject");
    checkOpenedRoutedAndReopened(file, [&](const char *step) {
        SCOPED_TRACE(step);
        const std::vector<ScreenWall> walls = store.walls();
        const std::vector<ScreenWall> members = groupOf(walls, QStringLiteral("GC"));
        ASSERT_EQ(members.size(), 4u);
        ASSERT_EQ(members[2].name, QStringLiteral("GC"));
        ASSERT_EQ(members[3].name, QStringLiteral("PJ"));
        const std::vector<const ScreenWall *> refs = addressesOf(members);

        EXPECT_EQ(memberCanvasRight(members[2]), 2992);
        EXPECT_EQ(canvasWidth(GroupMembers(refs)), 2992);
        EXPECT_EQ(canvasHeight(GroupMembers(refs)), 704);

        const CanvasBox canvas{0, 0, 2992, 704};
        const std::vector<PartPlace> parts{{0, 0, 4, {0, 0, 704, 352}, QStringLiteral(" Section 1")},
                                           {0, 4, 4, {0, 352, 704, 352}, QStringLiteral(" Section 2")},
                                           {1, 0, 4, {704, 0, 704, 704}, {}},
                                           {2, 0, 6, {2200, 0, 1056, 352}, {}},
                                           {3, 0, 1, {2992, 0, 1920, 1080}, {}}};
        // The design files give GC its panels as far as its room reaches, 792 x 352 (columns 0-3
        // and the half of column 4 its window shows), and the projector its own picture beside it.
        std::vector<PartPlace> designParts = parts;
        designParts[3].box = {2200, 0, 792, 352};
        const test::DesignCanvas design{{0, 0, 2992 + 1920, 1080}, designParts};

        const QString folder = dir.filePath(QString::fromLatin1(step));
        ASSERT_TRUE(QDir().mkpath(folder));
        const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);
        test::expectGroupReadsOneCanvas(walls, members, files, folder, canvas, parts, pixelSizeText(3256, 704), design);
        if (members.front().signalWiring)
            test::expectDrivenPanelsOnCanvas(members, canvas, parts);

        // The processor's picture ends at GC's window: nothing of the projector's beside it.
        const std::vector<ScreenWall> drawn = combinedGridMembers(members);
        const QImage png(QDir(folder).filePath(combinedGridFileName(drawn)));
        EXPECT_EQ(png.size(), QSize(2992, 704));

        // The guide asks for GC's content at its panels in its room, in the layout and as its
        // composition (it asked for 1,056 x 352); its table still gives the panels' resolution,
        // as it gives GA's panels unstacked.
        EXPECT_TRUE(files.guide.contains(pixelSizeText(792, 352)));
        const QString parted = partsGuideText(walls, folder);
        EXPECT_TRUE(parted.contains(QStringLiteral("Mix5_GC_design (member): 792×352 px"))) << parted.toStdString();
        for (const QString &guide : {files.guide, parted}) {
            EXPECT_FALSE(guide.contains(QStringLiteral("GC_1056x352")));
            EXPECT_EQ(guide.count(pixelSizeText(1056, 352)), 1) << "only the table's resolution";
        }
    });
}

// The shows whose windows cut a member's sections or start inside its panels: each part ends at
// its window on every side, on the processor's canvas and the design canvas alike, in every page
// and file, and no overlap is named where none is.
TEST_F(MemberWindowRoom, EveryPartEndsAtItsWindowOnEverySide)
{
    struct Case
    {
        const char *file;
        const char *member; // one member of the group
        CanvasBox canvas;
        std::vector<PartPlace> parts;
        std::optional<test::DesignCanvas> design; // the design files' reading where not the canvas's
        // What the design files show of each part where the window cuts it (by index in parts).
        std::vector<std::pair<size_t, CanvasBox>> cut;
        QString oldSize;
    };
    const QString s1 = QStringLiteral(" Section 1"), s2 = QStringLiteral(" Section 2"), s3 = QStringLiteral(" Section 3");
    const Case cases[] = {
        // Main: Diamond 2.6 22 x 2 in two sections (2,112 x 384 each) under a 2,112 x 500 window
        // over their stack, which shows 116 px of section 2; Side 1 x 1 at 2,112. It read
        // 2,304 x 768, section 2's whole panels sizing the canvas.
        {"group-dm26-22x2-two-sections-window-2112x500-group-canvas-2304x768-where-2304x500.ledproject", "Main",
         {0, 0, 2304, 500},
         {{0, 0, 11, {0, 0, 2112, 384}, s1}, {0, 11, 11, {0, 384, 2112, 384}, s2}, {1, 0, 1, {2112, 0, 192, 192}, {}}},
         std::nullopt,
         {{1, {0, 384, 2112, 116}}},
         pixelSizeText(2304, 768)},
        // RA Black Onyx 2 4 x 2; RB 12 x 2 at 704 in three sections (704 x 352 each) under a
        // window 600 wide over their stack, cutting column 3 of each. It read 1,408 x 1,056.
        {"member-sections-under-window-last-in-group-canvas-1408-where-1304-mctrl4k.ledproject", "RA",
         {0, 0, 1304, 1056},
         {{0, 0, 4, {0, 0, 704, 352}, {}},
          {1, 0, 4, {704, 0, 704, 352}, s1},
          {1, 4, 4, {704, 352, 704, 352}, s2},
          {1, 8, 4, {704, 704, 704, 352}, s3}},
         std::nullopt,
         {{1, {704, 0, 600, 352}}, {2, {704, 352, 600, 352}}, {3, {704, 704, 600, 352}}},
         pixelSizeText(1408, 1056)},
        // A Graphite 4 x 1 cut at column 1 (its second part at y 1,000), designed at the physical
        // layout; B Graphite 12 x 3 at 768 in four sections (576 x 1,152 each) under a 1,152 x 768
        // window over their stack, which shows the top 768 px of section 1 alone. The design files
        // read 1,920 x 768 while B's surface was 2,304 x 1,152, past the artboard, and the Arena
        // texture 1,920 x 1,152.
        {"design-canvas-physical-split-graphite-4x1-and-sectioned-graphite-12x3-window-1152x768-x16.ledproject", "A",
         {0, 0, 1920, 1384},
         {{0, 0, 1, {0, 0, 192, 384}, QStringLiteral(" Part 1")},
          {0, 1, 3, {0, 1000, 576, 384}, QStringLiteral(" Part 2")},
          {1, 0, 3, {768, 0, 576, 1152}, s1}},
         test::DesignCanvas{{0, 0, 1920, 768}, {{0, 0, 4, {0, 0, 768, 384}, {}}, {1, 0, 3, {768, 0, 576, 768}, s1}}},
         {},
         QString()},
        // CA Black Onyx 2 8 x 4 (1,408 x 704) under a 1,000 x 500 window from (100, 60), CB 4 x 2 at
        // 1,000. CA's panels stood at its place with the window inside them: 1,704 x 560, black
        // strips left and top, and CA named over CB. Now the window's corner stands at CA's place.
        {"member-window-starts-inside-panels-bo2-8x4-vx4s-card-1704x560-where-1704x500.ledproject", "CA",
         {0, 0, 1704, 500},
         {{0, 0, 8, {-100, -60, 1408, 704}, {}}, {1, 0, 4, {1000, 0, 704, 352}, {}}},
         std::nullopt,
         {{0, {0, 0, 1000, 500}}},
         pixelSizeText(1704, 560)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        checkOpenedRoutedAndReopened(QString::fromLatin1(c.file), [&](const char *step) {
            SCOPED_TRACE(step);
            const std::vector<ScreenWall> walls = store.walls();
            const std::vector<ScreenWall> members = groupOf(walls, QString::fromLatin1(c.member));
            ASSERT_EQ(members.size(), 2u);
            const std::vector<const ScreenWall *> refs = addressesOf(members);
            EXPECT_EQ(canvasWidth(GroupMembers(refs)), c.canvas.w);
            EXPECT_EQ(canvasHeight(GroupMembers(refs)), c.canvas.h);
            EXPECT_EQ(canvasOverlapWarning(GroupMembers(refs)), std::nullopt);

            test::DesignCanvas design = c.design.value_or(test::DesignCanvas{c.canvas, c.parts});
            if (!c.design) {
                for (const auto &[i, box] : c.cut)
                    design.parts[i].box = box;
            }
            const QString folder = dir.filePath(QString::fromLatin1(step));
            ASSERT_TRUE(QDir().mkpath(folder));
            const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);
            test::expectGroupReadsOneCanvas(walls, members, files, folder, c.canvas, c.parts, c.oldSize, design);
            if (members.front().signalWiring)
                test::expectDrivenPanelsOnCanvas(members, c.canvas, c.parts);
            const std::vector<ScreenWall> drawn = combinedGridMembers(members);
            EXPECT_EQ(QImage(QDir(folder).filePath(combinedGridFileName(drawn))).size(),
                      QSize(int(c.canvas.w), int(c.canvas.h)));
        });
    }
}

// A window of any size from any offset on any LED member, first or not, over its own panels or
// over the stack of its row sections, cutting them on any side or reaching past them, with a
// projector member now and then (first or not): each member's room is its window, its corner at
// the member's place, every file reads the group's canvas, and each part's design surface is what
// the window shows of it, on its artboard.
TEST(MemberWindowRoomGenerated, EveryMembersRoomEndsAtItsWindowInEveryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const uint64_t seed : test::sweepSeeds(10, 7727)) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        test::SeededGenerator gen(seed);
        ProjectStore store;
        const int64_t count = gen.between(2, 4);
        const int64_t projector = gen.chance(60) ? gen.between(0, count - 1) : -1;
        std::vector<QUuid> ids;
        for (int64_t k = 0; k < count; ++k) {
            const QUuid id = store.addWall();
            store.updateWall(id, [&](ScreenWall &wall) {
                wall.name = QStringLiteral("G%1").arg(k + 1);
                wall.processorType = gen.chance(50) ? ProcessorType::bromptonSX40 : ProcessorType::novaVX4S;
                if (k == projector) {
                    wall.product = ProductType::projector;
                    wall.widthPanels = 1;
                    wall.heightRows = 1;
                    wall.projectorSpec = ProjectorSpec{};
                    return;
                }
                wall.product = ProductType::custom;
                CustomProduct spec;
                spec.pixelsWide = gen.between(8, 40);
                spec.pixelsTall = gen.between(8, 40);
                wall.customSpec = spec;
                wall.widthPanels = gen.between(2, 10);
                wall.heightRows = gen.between(2, 8);
                if (gen.chance(35)) {
                    wall.canvasSplitRows = gen.between(2, 3);
                    wall.canvasRowSpacingY = gen.chance(50) ? 0 : gen.between(1, 40);
                }
            });
            ids.push_back(id);
        }
        if (!test::combineIntoGroup(store, ids, gen))
            continue;
        std::string made;
        for (int64_t k = 0; k < count; ++k) {
            if (k == projector || gen.chance(30))
                continue;
            store.updateWall(ids[size_t(k)], [&](ScreenWall &wall) {
                // Narrower or wider, shorter or taller than the panels (their sections' stack),
                // from either side of them.
                const Stack stack = stackOf(wall);
                const int64_t w = stack.sections > 0 ? stack.w : pixelWidth(wall);
                const int64_t h = stack.sections > 0 ? stack.h : pixelHeight(wall);
                const int kind = int(gen.between(0, 2));
                if (kind != 2)
                    wall.manualCanvasWidth = w * gen.between(30, 160) / 100 + 1;
                if (kind != 1)
                    wall.manualCanvasHeight = h * gen.between(30, 160) / 100 + 1;
                wall.manualCanvasOffsetX = gen.between(-w / 2, w / 2);
                wall.manualCanvasOffsetY = gen.between(-h / 2, h / 2);
                made += " window on G" + std::to_string(k + 1);
            });
        }
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());

        const std::vector<ScreenWall> walls = store.walls();
        const std::vector<ScreenWall> members = groupOf(walls, QStringLiteral("G1"));
        ASSERT_EQ(members.size(), size_t(count));
        SCOPED_TRACE(testing::Message() << count << " members, projector G" << projector + 1 << made << ", mirror "
                                        << members.front().groupMirrorMode);

        // Each member as the crew places it: its room's corner at its place, under a window the
        // window's (its panels past the margins left of and above them, or before the place where
        // the window starts inside them); its room to the window's edges, or its panels' without
        // one. Row sections stack down from the place, under a window over their stack; a section
        // holds the columns the window shows of it, and one it shows none of stands nowhere.
        CanvasBox canvas;
        CanvasBox designCanvas;
        std::vector<PartPlace> parts;
        std::vector<PartPlace> designParts;
        bool bare = false;
        for (size_t i = 0; i < members.size(); ++i) {
            const ScreenWall &m = members[i];
            const bool lit = m.product != ProductType::projector;
            const bool windowed = lit && (m.manualCanvasWidth || m.manualCanvasHeight);
            const Stack stack = lit ? stackOf(m) : Stack{};
            const int64_t pw = lit ? panelPixelWidth(m) : 0;
            const int64_t w = stack.sections > 0 ? stack.w : pixelWidth(m);
            const int64_t h = stack.sections > 0 ? stack.h : pixelHeight(m);
            // The window in the member's pixels (its stack's): as set, else to the edge from its offset.
            const CanvasBox window{m.manualCanvasOffsetX, m.manualCanvasOffsetY,
                                   m.manualCanvasWidth.value_or(std::max<int64_t>(w - m.manualCanvasOffsetX, 0)),
                                   m.manualCanvasHeight.value_or(std::max<int64_t>(h - m.manualCanvasOffsetY, 0))};
            const CanvasBox room = windowed ? CanvasBox{m.groupPanelCol, m.groupPanelRow, window.w, window.h}
                                            : CanvasBox{m.groupPanelCol, m.groupPanelRow, w, h};
            const int64_t x = m.groupPanelCol - (windowed ? window.x : 0);
            const int64_t y = m.groupPanelRow - (windowed ? window.y : 0);
            if (windowed) {
                EXPECT_EQ(memberCanvasRight(m), room.x + room.w) << m.name.toStdString() << "'s room ends at its window";
            }
            if (lit) {
                canvas.w = std::max(canvas.w, room.x + room.w);
                canvas.h = std::max(canvas.h, room.y + room.h);
            }
            designCanvas.w = std::max(designCanvas.w, room.x + room.w);
            designCanvas.h = std::max(designCanvas.h, room.y + room.h);
            size_t made = 0;
            for (int64_t k = 0; k < std::max<int64_t>(stack.sections, 1); ++k) {
                const int64_t first = stack.sections > 0 ? k * stack.per : 0;
                const int64_t columns = stack.sections > 0 ? std::min(stack.per, m.widthPanels - first) : m.widthPanels;
                int64_t from = first;
                int64_t to = first + columns;
                if (windowed && stack.sections > 0) {
                    // The columns of the section the window over the stack shows.
                    const CanvasBox inStack{0, k * stack.step, columns * pw, pixelHeight(m)};
                    const CanvasBox seen = test::commonBox(inStack, window);
                    if (seen.w <= 0)
                        continue;
                    from = first + seen.x / pw;
                    to = first + (seen.x + seen.w + pw - 1) / pw;
                }
                const QString suffix = stack.sections > 0 ? QStringLiteral(" Section %1").arg(k + 1) : QString();
                const CanvasBox box{x + (from - first) * pw, y + (stack.sections > 0 ? k * stack.step : 0),
                                    lit ? (to - from) * pw : pixelWidth(m), pixelHeight(m)};
                parts.push_back({i, from, to - from, box, suffix});
                // What the window shows of it.
                const CanvasBox shown = test::commonBox(box, room);
                bare = bare || shown.w <= 0 || shown.h <= 0;
                designParts.push_back({i, from, to - from, shown, suffix});
                ++made;
            }
            bare = bare || made == 0;
        }
        // A window that shows none of its member's panels leaves it no surface to read.
        if (bare)
            continue;
        if (canvas.w <= 0)
            continue;
        const std::vector<const ScreenWall *> refs = addressesOf(members);
        EXPECT_EQ(canvasWidth(GroupMembers(refs)), canvas.w);
        EXPECT_EQ(canvasHeight(GroupMembers(refs)), canvas.h);

        const QString folder = dir.filePath(QString::number(seed));
        ASSERT_TRUE(QDir().mkpath(folder));
        const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);
        test::expectGroupReadsOneCanvas(walls, members, files, folder, canvas, parts, QString(),
                                        test::DesignCanvas{designCanvas, designParts});
        test::expectDrivenPanelsOnCanvas(members, canvas, parts);
        if (::testing::Test::HasFailure())
            break;
    }
}

} // namespace
} // namespace vm
