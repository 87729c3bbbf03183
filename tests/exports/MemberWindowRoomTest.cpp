// A group member's room on its group's canvas ends where its window ends, where the window cuts
// its panels as where its margins reach past them: the cards, the combined picture and every
// design file read that canvas, each member's design surface is its panels as far as its room
// reaches, on its artboard, and the processor's picture holds nothing of a projector beside it.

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

// A window of any size from any offset on any LED member, first or not, with a projector member
// now and then (first or not): each member's room ends where its window ends, every file reads
// the group's canvas, and each member's design surface is its panels as far as its room reaches,
// on its artboard.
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
                // Narrower or wider, shorter or taller than the panels, from either side of them.
                const int kind = int(gen.between(0, 2));
                if (kind != 2)
                    wall.manualCanvasWidth = pixelWidth(wall) * gen.between(30, 160) / 100 + 1;
                if (kind != 1)
                    wall.manualCanvasHeight = pixelHeight(wall) * gen.between(30, 160) / 100 + 1;
                wall.manualCanvasOffsetX = gen.between(-pixelWidth(wall) / 2, pixelWidth(wall) / 2);
                wall.manualCanvasOffsetY = gen.between(-pixelHeight(wall) / 2, pixelHeight(wall) / 2);
                made += " window on G" + std::to_string(k + 1);
            });
        }
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());

        const std::vector<ScreenWall> walls = store.walls();
        const std::vector<ScreenWall> members = groupOf(walls, QStringLiteral("G1"));
        ASSERT_EQ(members.size(), size_t(count));
        SCOPED_TRACE(testing::Message() << count << " members, projector G" << projector + 1 << made << ", mirror "
                                        << members.front().groupMirrorMode);

        // Each member as the crew places it: its panels past its window's margins left of and
        // above them; its room to its window's right and bottom edges, or its panels' without one.
        CanvasBox canvas;
        CanvasBox designCanvas;
        std::vector<PartPlace> parts;
        std::vector<PartPlace> designParts;
        for (size_t i = 0; i < members.size(); ++i) {
            const ScreenWall &m = members[i];
            const bool lit = m.product != ProductType::projector;
            const bool windowed = lit && (m.manualCanvasWidth || m.manualCanvasHeight);
            const int64_t w = pixelWidth(m);
            const int64_t h = pixelHeight(m);
            // The window in the member's pixels: as set, else to the panels' edge from its offset.
            const CanvasBox window{m.manualCanvasOffsetX, m.manualCanvasOffsetY,
                                   m.manualCanvasWidth.value_or(std::max<int64_t>(w - m.manualCanvasOffsetX, 0)),
                                   m.manualCanvasHeight.value_or(std::max<int64_t>(h - m.manualCanvasOffsetY, 0))};
            const int64_t left = windowed ? std::max<int64_t>(0, -window.x) : 0;
            const int64_t top = windowed ? std::max<int64_t>(0, -window.y) : 0;
            const CanvasBox panels{m.groupPanelCol + left, m.groupPanelRow + top, w, h};
            const int64_t right = windowed ? panels.x + window.x + window.w : panels.x + w;
            const int64_t bottom = windowed ? panels.y + window.y + window.h : panels.y + h;
            if (windowed) {
                EXPECT_EQ(memberCanvasRight(m), right) << m.name.toStdString() << "'s room ends past its window";
            }
            if (lit) {
                canvas.w = std::max(canvas.w, right);
                canvas.h = std::max(canvas.h, bottom);
            }
            designCanvas.w = std::max(designCanvas.w, right);
            designCanvas.h = std::max(designCanvas.h, bottom);
            parts.push_back({i, 0, m.widthPanels, panels, {}});
            // Its panels as far as its room reaches.
            const CanvasBox room{panels.x - left, panels.y - top, right - (panels.x - left), bottom - (panels.y - top)};
            const CanvasBox shown = test::commonBox(panels, room);
            designParts.push_back({i, 0, m.widthPanels, shown, {}});
        }
        // A window that shows none of its member's panels leaves it no surface to read.
        if (std::any_of(designParts.begin(), designParts.end(), [](const PartPlace &p) { return p.box.w <= 0 || p.box.h <= 0; }))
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
