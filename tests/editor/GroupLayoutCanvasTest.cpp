// The group layout canvas as the editor embeds it: the members read from the store by id,
// the frame following the store's writes, and a screenshot of a group with a subgroup and a
// split member in the light and the dark look. The images go to $VM_SCREENSHOT_DIR when it
// is set (for looking at them), else to a temporary folder.

#include "editor/groups/GroupLayoutCanvas.h"
#include "model/PanelSpecs.h"
#include "store/ProjectStore.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace vm {
namespace {

using test::makeScreen;

class GroupLayoutCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::clearSettings();
        store = std::make_unique<ProjectStore>();
        // A lone screen first, then the group: two walls of a subgroup side by side and a
        // third that splits after four of its ten panels, its second part below the others.
        std::vector<ScreenWall> walls{
            makeScreen(4, 2).named("Lone"),
            makeScreen(10, 3).named("Left").inGroup(group).inSubgroup(subgroup),
            makeScreen(10, 3).named("Right").inGroup(group).inSubgroup(subgroup).with([](ScreenWall &w) {
                w.groupPanelCol = 1920;
            }),
            makeScreen(ProductType::blackOnyx, 10, 4).named("Band").inGroup(group).with([](ScreenWall &w) {
                w.groupPanelCol = 3840;
                w.canvasSplitCol = 4;
                w.canvasSplitOffsetX = 0;
                w.canvasSplitOffsetY = 1400;
            }),
        };
        walls[1].manualCanvasWidth = 5760;
        walls[1].manualCanvasHeight = 2600;
        store->setWalls(walls);
        for (size_t i = 1; i < walls.size(); ++i)
            ids.push_back(walls[i].id);
        test::waitUntilIdle();
    }

    std::unique_ptr<ProjectStore> store;
    QUuid group = QUuid::createUuid();
    QUuid subgroup = QUuid::createUuid();
    std::vector<QUuid> ids;
};

TEST_F(GroupLayoutCanvasTest, ReadsTheMembersFromTheStoreAndNoMembersWindowFramesThem)
{
    GroupLayoutCanvas canvas(*store, nullptr);
    std::vector<QUuid> withMissing = ids;
    withMissing.push_back(QUuid::createUuid());
    canvas.setWalls(withMissing);
    canvas.setContainerSize(600, 400);
    GroupLayout layout = canvas.currentLayout();
    ASSERT_EQ(layout.members.size(), 3u);
    EXPECT_FALSE(layout.manualCanvasFrame);
    // The first member's window is its own: the members fit the container as they stand, with
    // the window as without it.
    const double fitted = layout.pw;
    const QSize frame = canvas.minimumSize();
    store->updateWall(ids[0], [](ScreenWall &w) { w.manualCanvasWidth.reset(), w.manualCanvasHeight.reset(); });
    test::waitUntilIdle();
    EXPECT_DOUBLE_EQ(canvas.currentLayout().pw, fitted);
    EXPECT_EQ(canvas.minimumSize(), frame);

    // The frame follows a member's move after the turn.
    store->setGroupPanelPosition(ids[2], 3840, 2304);
    test::waitUntilIdle();
    layout = canvas.currentLayout();
    EXPECT_EQ(layout.members[2].rect.topLeft(), QPointF(3840 * layout.pw / 192, 2304 * layout.pw / 192));
    const ScreenWall &band = *store->findWall(ids[2]);
    const double right = double(3840 + pixelWidth(band)) / 192;
    const double bottom = double(2304 + pixelHeight(band)) / 192;
    EXPECT_NEAR(layout.pw, std::min(600 / right, 400 / bottom), 1e-9);
    EXPECT_EQ(canvas.minimumSize(), QSize(int(std::ceil(right * layout.pw)), int(std::ceil(bottom * layout.pw))));
}

TEST_F(GroupLayoutCanvasTest, AGroupFittedToTheAreaTakesExactlyItsSize)
{
    // The fit divides the area by the extent and multiplies back, which can land a hair above
    // the area; the canvas must still be no larger than the area, or it scrolls by a point.
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        QSizeF area;
        QSize expected;
    };
    const QUuid g = QUuid::createUuid();
    const Case cases[] = {
        // 2336 pixels tall over panels 192 wide: the height decides, 430 ÷ (2336 ÷ 192) per panel.
        {"held by its height",
         {makeScreen(10, 5).inGroup(g),
          makeScreen(ProductType::roeCarbon5, 8, 2).inGroup(g).with([](ScreenWall &w) { w.groupPanelRow = 1920; })},
         {600, 430},
         {354, 430}},
        // Seven panels across in 450 points: the width decides; the frame keeps its 240 points.
        {"held by its width",
         {makeScreen(4, 1).inGroup(g), makeScreen(3, 1).inGroup(g).with([](ScreenWall &w) { w.groupPanelCol = 768; })},
         {450, 430},
         {450, 240}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store->setWalls(c.walls);
        test::waitUntilIdle();
        GroupLayoutCanvas canvas(*store, nullptr);
        canvas.setWalls({c.walls[0].id, c.walls[1].id});
        canvas.setContainerSize(c.area.width(), c.area.height());
        EXPECT_EQ(canvas.minimumSize(), c.expected);
    }
}

TEST_F(GroupLayoutCanvasTest, ScreenshotOfAGroupWithASubgroupAndASplitMember)
{
    const test::ScreenshotFolder folder;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        auto *canvas = new GroupLayoutCanvas(*store, nullptr);
        canvas->setWalls(ids);
        canvas->setContainerSize(640, 360);
        canvas->setOptions({.showTitles = true, .showProcessorZones = true, .showCoords = true,
                            .showPanelLabels = true, .showCanvasRemap = true});
        scroll->setWidget(canvas);
        layout->addWidget(scroll);
        window.resize(700, 420);
        window.show();
        test::waitUntilIdle();

        const QImage shot = window.grab().toImage();
        ASSERT_TRUE(shot.save(folder.file(dark ? "velmarind-group-canvas-dark.png" : "velmarind-group-canvas-light.png")));
        const GroupLayout picture = canvas->currentLayout();
        ASSERT_TRUE(picture.remap);
        ASSERT_EQ(picture.members.size(), 4u);
        ASSERT_EQ(picture.subgroupFrames.size(), 1u);
        const QPoint origin = canvas->mapTo(&window, canvas->frameOrigin(picture).toPoint());
        const qreal ratio = shot.devicePixelRatio();
        const auto at = [&](QPointF p) { return shot.pixelColor(((QPointF(origin) + p) * ratio).toPoint()); };
        // Black canvas where no member is; the split part's cyan edge; the subgroup's accent frame.
        EXPECT_LT(at(QPointF(picture.frame.width() - 3, picture.frame.height() - 3)).lightness(), 30);
        const QRectF part2 = picture.members[3].rect;
        ASSERT_TRUE(picture.members[3].isPart2);
        // The edge's inner half, which no neighbour covers.
        const QColor edge = at(QPointF(part2.right() - 0.4, part2.center().y()));
        EXPECT_GT(edge.blue(), 60);
        EXPECT_GT(edge.green(), 2 * edge.red());
        const QRectF box = picture.subgroupFrames[0].box.adjusted(-4, -4, 4, 4);
        int accent = 0;
        for (int i = 0; i <= 40; ++i) {
            // The right edge: the left one lies outside the canvas, beside the first member.
            const QColor c = at(QPointF(box.right() - 0.1, box.top() + 8 + i * (box.height() - 16) / 40));
            accent += c.blue() > 100 && c.red() > 50 && c.green() < c.red();
        }
        EXPECT_GT(accent, 10);
    }
}

} // namespace
} // namespace vm
