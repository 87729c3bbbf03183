// Dragging members on the group layout canvas with the mouse: the positions written through
// the store, the subgroup moved along or the member alone with Alt or Ctrl, normalising, the
// manual canvas, the bound of a project file, and the one undo step on the window's stack.

#include "app/AppTestSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/MenuBar.h"
#include "editor/groups/GroupLayoutCanvas.h"
#include "grid/GroupLayoutDrag.h"
#include "model/ModelLimits.h"
#include "store/ProjectStore.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace vm {
namespace {

using test::makeScreen;

// A group of three screens of 1920 × 1152 pixels side by side, the first two a subgroup.
std::vector<ScreenWall> groupOfThree(const QUuid &group, const QUuid &subgroup)
{
    const auto at = [](int64_t x) { return [x](ScreenWall &w) { w.groupPanelCol = x; }; };
    return {
        makeScreen(10, 3).named("Left").inGroup(group).inSubgroup(subgroup),
        makeScreen(10, 3).named("Middle").inGroup(group).inSubgroup(subgroup).with(at(1920)),
        makeScreen(10, 3).named("Right").inGroup(group).with(at(3840)),
    };
}

// The pointer on the canvas: a press on a member's centre, moves and a release, each with
// the keys held at that moment.
class Pointer
{
public:
    Pointer(GroupLayoutCanvas &canvas, int member) : m_canvas(canvas)
    {
        const GroupLayout layout = canvas.displayedLayout();
        m_start = (layout.members.at(member).rect.center() + canvas.frameOrigin(layout)).toPoint();
        QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, m_start);
    }

    void moveBy(QPoint points, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const QPointF at = m_start + points;
        QMouseEvent move(QEvent::MouseMove, at, m_canvas.mapToGlobal(at), Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(&m_canvas, &move);
    }

    void releaseAt(QPoint points, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        QTest::mouseRelease(&m_canvas, Qt::LeftButton, keys, m_start + points);
    }

    // A drag in a few steps, released where the last step ended.
    void dragBy(QPoint points, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        for (int step = 1; step <= 4; ++step)
            moveBy(points * step / 4, keys);
        releaseAt(points, keys);
    }

private:
    GroupLayoutCanvas &m_canvas;
    QPoint m_start;
};

std::vector<PanelPosition> positions(const ProjectStore &store, const std::vector<QUuid> &ids)
{
    std::vector<PanelPosition> result;
    for (const QUuid &id : ids) {
        const ScreenWall *wall = store.findWall(id);
        result.push_back({id, wall ? wall->groupPanelCol : -1, wall ? wall->groupPanelRow : -1});
    }
    return result;
}

// ---- Drag ends against a store -------------------------------------------------------------

class GroupLayoutDragTest : public ::testing::Test
{
protected:
    void SetUp() override { test::clearSettings(); }

    // A store with the group, a canvas over it fitted into the container, shown.
    void start(bool manualCanvas, QSizeF container, int64_t rightX = 3840)
    {
        store = std::make_unique<ProjectStore>();
        std::vector<ScreenWall> walls = groupOfThree(group, subgroup);
        walls[2].groupPanelCol = rightX;
        if (manualCanvas) {
            walls[0].manualCanvasWidth = 5760;
            walls[0].manualCanvasHeight = 1152;
        }
        ids.clear();
        for (const ScreenWall &w : walls)
            ids.push_back(w.id);
        store->setWalls(std::move(walls));
        undoStack = std::make_unique<QUndoStack>();
        canvas = std::make_unique<GroupLayoutCanvas>(*store, undoStack.get());
        canvas->setWalls(ids);
        canvas->setContainerSize(container.width(), container.height());
        canvas->resize(canvas->minimumSize().expandedTo(QSize(600, 240)));
        canvas->show();
        test::waitUntilIdle();
    }

    QUuid group = QUuid::createUuid();
    QUuid subgroup = QUuid::createUuid();
    std::vector<QUuid> ids;
    std::unique_ptr<ProjectStore> store;
    std::unique_ptr<QUndoStack> undoStack;
    std::unique_ptr<GroupLayoutCanvas> canvas;
};

TEST_F(GroupLayoutDragTest, DragEndsWriteSnappedNormalisedPositions)
{
    // At 600 × 400 points the group fits 20 points per 192-pixel panel: 9.6 pixels a point.
    struct Case
    {
        const char *name;
        int member;
        QPoint points;
        Qt::KeyboardModifiers keys;
        bool manualCanvas;
        QSizeF container;
        std::vector<std::pair<int64_t, int64_t>> expected;
        // Where the right screen starts, and a point the pointer passes on its way.
        int64_t rightX = 3840;
        std::optional<QPoint> via;
    };
    const Case cases[] = {
        // The middle screen 50 × 10 points: 480 × 96 pixels, its subgroup along; then the
        // layout is shifted back by the left screen's 480.
        {"with the subgroup", 1, {50, 10}, Qt::NoModifier, false, {600, 400}, {{0, 96}, {1920, 96}, {3360, 0}}, 3840, {}},
        {"alone with Alt", 1, {50, 10}, Qt::AltModifier, false, {600, 400}, {{0, 0}, {2400, 96}, {3840, 0}}, 3840, {}},
        {"alone with Ctrl", 1, {50, 10}, Qt::ControlModifier, false, {600, 400}, {{0, 0}, {2400, 96}, {3840, 0}}, 3840, {}},
        // The left screen alone 52 points, 499.2 pixels taken as 499: normalising then moves
        // the others 499 to the left instead.
        {"the others move back", 0, {52, 0}, Qt::AltModifier, false, {600, 400}, {{0, 0}, {1421, 0}, {3341, 0}}, 3840, {}},
        // The first screen's window is its own and frames nothing: the layout is shifted back
        // as without it.
        {"beside a member's window", 1, {50, 10}, Qt::NoModifier, true, {600, 400}, {{0, 96}, {1920, 96}, {3360, 0}}, 3840, {}},
        // The right screen at 3847 back by 1 point (10 pixels) lands 3 short of the middle
        // screen's right edge and snaps onto it.
        {"snapped to an edge", 2, {-1, 0}, Qt::NoModifier, false, {600, 400}, {{0, 0}, {1920, 0}, {3840, 0}}, 3847,
         QPoint(-3, 0)},
        // At the smallest scale, 96 pixels a point, a long drag goes past a million pixels: a
        // place across the layout may lie that far, as combining wide screens puts them.
        {"a long drag", 2, {11000, 0}, Qt::AltModifier, false, {50, 0},
         {{0, 0}, {1920, 0}, {3840 + 11000 * 96, 0}}, 3840, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start(c.manualCanvas, c.container, c.rightX);
        Pointer pointer(*canvas, c.member);
        if (c.via) {
            pointer.moveBy(*c.via, c.keys);
            pointer.releaseAt(c.points, c.keys);
        } else {
            pointer.dragBy(c.points, c.keys);
        }
        std::vector<PanelPosition> expected;
        for (size_t i = 0; i < ids.size(); ++i)
            expected.push_back({ids[i], c.expected[i].first, c.expected[i].second});
        EXPECT_EQ(positions(*store, ids), expected);
        EXPECT_EQ(undoStack->count(), 1);
        EXPECT_FALSE(canvas->drag().draggingID);
        EXPECT_FALSE(canvas->lockedPW());
    }
}

TEST_F(GroupLayoutDragTest, APressIsNoDragButAMoveBackIsOne)
{
    start(false, {600, 400});
    const std::vector<ScreenWall> before = store->walls();
    // Pressed and released, or moved less than 2 points: nothing written or recorded.
    for (const QPoint last : {QPoint(0, 0), QPoint(1, 1)}) {
        Pointer pointer(*canvas, 1);
        pointer.moveBy(last);
        EXPECT_FALSE(canvas->lockedPW());
        pointer.releaseAt(last);
        test::waitUntilIdle();
        EXPECT_EQ(store->walls(), before);
        EXPECT_EQ(undoStack->count(), 0);
    }
    // Moved away and back: the screens as they were, and no step that would undo nothing.
    Pointer pointer(*canvas, 1);
    pointer.moveBy({30, 0});
    pointer.releaseAt({0, 0});
    EXPECT_EQ(store->walls(), before);
    EXPECT_EQ(undoStack->count(), 0);
}

TEST_F(GroupLayoutDragTest, DuringADragTheKeysChooseWhatMovesAndTheScaleHolds)
{
    start(false, {600, 400});
    canvas->setOptions({.showCoords = true});
    const GroupLayout idle = canvas->currentLayout();
    ASSERT_DOUBLE_EQ(idle.pw, 20);
    const auto memberRect = [this](const QUuid &id) {
        for (const LayoutMember &m : canvas->currentLayout().members)
            if (m.id == id)
                return m.rect;
        return QRectF();
    };
    const QRectF leftBefore = memberRect(ids[0]);
    const QRectF middleBefore = memberRect(ids[1]);

    Pointer pointer(*canvas, 1);
    pointer.moveBy({40, 0});
    // The subgroup moves on screen, the dragged member on top; nothing written yet.
    GroupLayout moving = canvas->currentLayout();
    EXPECT_EQ(moving.members.back().id, ids[1]);
    EXPECT_TRUE(moving.members.back().isDragged);
    EXPECT_EQ(memberRect(ids[1]), middleBefore.translated(40, 0));
    EXPECT_EQ(memberRect(ids[0]), leftBefore.translated(40, 0));
    EXPECT_EQ(store->findWall(ids[1])->groupPanelCol, 1920);
    // The coordinates keep the stored position and move with the member.
    ASSERT_EQ(moving.coordinates.size(), 3u);
    EXPECT_EQ(moving.coordinates[1].text, QStringLiteral("(1920, 0)"));
    EXPECT_EQ(moving.coordinates[1].at, middleBefore.topLeft() + QPointF(44, 4));

    // Alt at the next move: the member alone; the scale stays while the container changes.
    pointer.moveBy({60, 0}, Qt::AltModifier);
    EXPECT_EQ(memberRect(ids[0]), leftBefore);
    EXPECT_EQ(memberRect(ids[1]), middleBefore.translated(60, 0));
    canvas->setContainerSize(300, 200);
    EXPECT_DOUBLE_EQ(canvas->currentLayout().pw, 20);
    ASSERT_TRUE(canvas->lockedPW());

    // Released without a key: the subgroup is written. 60 points are 576 pixels.
    pointer.releaseAt({60, 0});
    EXPECT_EQ(positions(*store, ids),
              (std::vector<PanelPosition>{{ids[0], 0, 0}, {ids[1], 1920, 0}, {ids[2], 3264, 0}}));
    EXPECT_FALSE(canvas->lockedPW());
    // The right screen, moved back by normalising, glides to its new place.
    const auto shownRight = [this] { return canvas->displayedLayout().members[2].rect; };
    EXPECT_NE(shownRight(), memberRect(ids[2]));
    EXPECT_TRUE(test::waitUntil([&] { return shownRight() == memberRect(ids[2]); }));
    // Released, the scale fits the new extent: 5184 pixels are 27 panels across 300 points.
    EXPECT_DOUBLE_EQ(canvas->currentLayout().pw, 300.0 / 27);
}

TEST_F(GroupLayoutDragTest, NoDraggingInRemapMode)
{
    start(false, {600, 400});
    store->updateWall(ids[2], [](ScreenWall &w) { w.groupCanvasY = 1152; });
    canvas->setOptions({.showCanvasRemap = true});
    test::waitUntilIdle();
    ASSERT_TRUE(canvas->currentLayout().remap);
    const std::vector<ScreenWall> before = store->walls();
    Pointer pointer(*canvas, 1);
    pointer.dragBy({50, 10});
    test::waitUntilIdle();
    EXPECT_EQ(store->walls(), before);
    EXPECT_EQ(undoStack->count(), 0);
}

// A drag in progress as the canvas paints it: the member in the hand outlined in white on
// top of the others, the subgroup frame around both members where they are shown, and the
// member moving along gliding after the pointer. The images go to $VM_SCREENSHOT_DIR when
// it is set, else to a temporary folder.
TEST_F(GroupLayoutDragTest, ScreenshotOfADragInProgress)
{
    const test::ScreenshotFolder folder;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        start(false, {600, 400});
        canvas->setOptions({.showTitles = true, .showCoords = true, .showPanelLabels = true});
        test::waitUntilIdle();
        Pointer pointer(*canvas, 1);
        pointer.moveBy({30, 70});
        // Right after the move the follower is still on its way; then it arrives.
        const auto shown = [this](const QUuid &id) {
            for (const LayoutMember &m : canvas->displayedLayout().members)
                if (m.id == id)
                    return m.rect;
            return QRectF();
        };
        const GroupLayout target = canvas->currentLayout();
        EXPECT_LT(shown(ids[0]).top(), target.members[0].rect.top());
        EXPECT_EQ(shown(ids[1]), target.members.back().rect);
        ASSERT_TRUE(test::waitUntil([&] { return shown(ids[0]) == target.members[0].rect; }));

        const QImage shot = canvas->grab().toImage();
        ASSERT_TRUE(shot.save(folder.file(dark ? "velmarind-group-drag-dark.png" : "velmarind-group-drag-light.png")));
        const QPointF origin = canvas->frameOrigin(target);
        const qreal ratio = shot.devicePixelRatio();
        const auto at = [&](QPointF p) { return shot.pixelColor(((origin + p) * ratio).toPoint()); };
        // The white outline on the dragged member's left edge, over the member below it.
        const QRectF dragged = target.members.back().rect;
        const QColor edge = at(QPointF(dragged.left(), dragged.top() + 20));
        EXPECT_GT(edge.lightness(), 170);
        EXPECT_LT(std::abs(edge.red() - edge.blue()), 30);
        // The subgroup frame 4 points outside the moved members, below the right screen's top.
        ASSERT_EQ(target.subgroupFrames.size(), 1u);
        const QRectF frame = target.subgroupFrames[0].box.adjusted(-4, -4, 4, 4);
        const QColor accent = at(QPointF(frame.center().x(), frame.bottom()));
        EXPECT_GT(accent.blue(), 100);
        EXPECT_GT(accent.blue(), accent.green());
        pointer.releaseAt({30, 70});
    }
}

// ---- One undo step on the window's stack ---------------------------------------------------

class GroupLayoutDragUndoTest : public ::testing::Test
{
protected:
    test::FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;

    void SetUp() override
    {
        test::clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->start();
    }

    void TearDown() override { controller.reset(); }

    QAction *editAction(const QString &text)
    {
        for (QMenu *menu : controller->mainWindow()->menuBar()->findChildren<QMenu *>())
            if (test::shownMenuTitle(menu->title()) == QLatin1String("Edit"))
                for (QAction *action : menu->actions())
                    if (action->text() == text)
                        return action;
        return nullptr;
    }
};

// The drag is one step; edits after it that are no steps (the lone screen widened, a member
// renamed) stay through undo and redo, which move the dragged places only.
TEST_F(GroupLayoutDragUndoTest, UndoAndRedoPutBackTheDraggedPlacesOnly)
{
    ProjectStore &store = controller->store();
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls = groupOfThree(group, QUuid::createUuid());
    walls.insert(walls.begin(), makeScreen(6, 3).named("Lone"));
    const QUuid loneID = walls[0].id;
    std::vector<QUuid> ids;
    for (size_t i = 1; i < walls.size(); ++i)
        ids.push_back(walls[i].id);
    store.setWalls(std::move(walls));
    controller->undoStack().clear();
    test::waitUntilIdle();

    GroupLayoutCanvas canvas(controller->mainWindow()->view().context());
    canvas.setWalls(ids);
    canvas.setContainerSize(600, 400);
    canvas.resize(600, 240);
    canvas.show();
    test::waitUntilIdle();
    QAction *undo = editAction(QStringLiteral("Undo"));
    QAction *redo = editAction(QStringLiteral("Redo"));
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undo->isEnabled());

    const std::vector<ScreenWall> before = store.walls();
    Pointer(canvas, 1).dragBy({50, 10});
    test::waitUntilIdle();
    EXPECT_EQ(positions(store, ids),
              (std::vector<PanelPosition>{{ids[0], 0, 96}, {ids[1], 1920, 96}, {ids[2], 3360, 0}}));
    EXPECT_EQ(controller->undoStack().count(), 1);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    store.updateWall(loneID, [](ScreenWall &w) { w.widthPanels = 9; });
    store.updateWall(ids[2], [](ScreenWall &w) { w.name = QStringLiteral("Far Right"); });
    test::waitUntilIdle();
    const std::vector<ScreenWall> edited = store.walls();
    // The group's places as before the drag, and its wiring routed for them again.
    std::vector<ScreenWall> undone = edited;
    for (size_t i = 1; i < undone.size(); ++i) {
        undone[i].groupPanelCol = before[i].groupPanelCol;
        undone[i].groupPanelRow = before[i].groupPanelRow;
        undone[i].signalWiring = before[i].signalWiring;
    }

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undo->trigger();
        test::waitUntilIdle();
        EXPECT_EQ(store.walls(), undone);
        EXPECT_FALSE(undo->isEnabled());
        EXPECT_TRUE(redo->isEnabled());
        EXPECT_EQ(canvas.currentLayout().members[1].rect.topLeft(), QPointF(200, 0));
        redo->trigger();
        test::waitUntilIdle();
        EXPECT_EQ(store.walls(), edited);
        EXPECT_TRUE(undo->isEnabled());
        EXPECT_FALSE(redo->isEnabled());
    }
}

} // namespace
} // namespace vm
