// Where the end of a drag on the group layout canvas puts the screens: pixels from points,
// snapping, the subgroup moved along and the layout normalised.

#include "grid/GroupLayoutDrag.h"
#include "model/ModelLimits.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <limits>

namespace vm {
namespace {

using test::makeScreen;

// A screen 1920 × 1152 pixels (ten Graphite panels by three rows) at (x, y).
test::ScreenBuilder screenAt(int64_t x, int64_t y)
{
    return makeScreen(10, 3).with([&](ScreenWall &w) {
        w.groupPanelCol = x;
        w.groupPanelRow = y;
    });
}

std::vector<const ScreenWall *> refs(const std::vector<ScreenWall> &walls)
{
    std::vector<const ScreenWall *> result;
    for (const ScreenWall &w : walls)
        result.push_back(&w);
    return result;
}

TEST(GroupLayoutDragTest, PixelsFromPointsRoundHalvesAwayFromZero)
{
    struct Case
    {
        double points, pw;
        int64_t r, pixels;
    };
    const Case cases[] = {
        {101, 20, 192, 970},   // 969.6
        {-101, 20, 192, -970},
        {2.5, 1, 1, 3},
        {-2.5, 1, 1, -3},
        {0.5, 192, 192, 1},     // exactly half a pixel
        {1e300, 1e-300, 192, 1'000'000'000'000'000}, // far off the canvas, no overflow
        {std::numeric_limits<double>::quiet_NaN(), 20, 192, 0},
        {50, 0, 192, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points at " << c.pw);
        EXPECT_EQ(dragPixelDelta(c.points, c.pw, c.r), c.pixels);
    }
}

TEST(GroupLayoutDragTest, SnapsToTheNearestCandidateWithinFourPixels)
{
    // The moved screen and one other whose right edge is at 1920; an empty screen that is no
    // target although it stands right there.
    const ScreenWall moved = screenAt(0, 0);
    const ScreenWall other = screenAt(0, 0);
    const ScreenWall empty = makeScreen(0, 0).with([](ScreenWall &w) { w.groupPanelCol = 3000; });
    struct Case
    {
        const char *name;
        int64_t x, y;
        std::optional<int64_t> manualWidth, manualHeight;
        int64_t expectedX, expectedY;
    };
    const Case cases[] = {
        {"next to the right edge", 1917, 700, {}, {}, 1920, 700},
        {"distance 5 is not below 5", 1915, 700, {}, {}, 1915, 700},
        {"distance 4 is", 1916, 700, {}, {}, 1920, 700},
        {"0 before the others' edges", 3, 3, {}, {}, 0, 0},
        {"bottom edge", 100, 1150, {}, {}, 100, 1152},
        // 1918 lies 2 from the other's right edge and 2 from mw − ww = 1916, which comes first.
        {"manual canvas edge wins a tie", 1918, 700, 3836, {}, 1916, 700},
        {"manual canvas bottom", 100, 2000, {}, 3150, 100, 1998},
        {"no snap past the empty screen", 3002, 700, {}, {}, 3002, 700},
        {"never below 0", -3, -10, {}, {}, 0, 0},
        {"never beyond a file's bound", kMaxGroupColumnPx + 500, 700, {}, {}, kMaxGroupColumnPx, 700},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWall lead = other;
        lead.manualCanvasWidth = c.manualWidth;
        lead.manualCanvasHeight = c.manualHeight;
        const std::vector<const ScreenWall *> walls{&moved, &other, &empty};
        const PanelPosition p = snapPosition(c.x, c.y, moved, walls, &lead);
        EXPECT_EQ(p, (PanelPosition{moved.id, c.expectedX, c.expectedY}));
    }
}

TEST(GroupLayoutDragTest, RightEdgeBeforeLeftEdgeOnATie)
{
    // Another screen 4 pixels wide at x 100: its right edge 104 and left edge 100 both lie 2
    // from 102; the right edge comes first.
    const ScreenWall moved = screenAt(5000, 5000);
    const ScreenWall narrow = makeScreen(1, 1).withCustomPanels(4, 4).with([](ScreenWall &w) {
        w.groupPanelCol = 100;
        w.groupPanelRow = 100;
    });
    const std::vector<const ScreenWall *> walls{&moved, &narrow};
    EXPECT_EQ(snapPosition(102, 102, moved, walls, nullptr), (PanelPosition{moved.id, 104, 104}));
}

TEST(GroupLayoutDragTest, TheSubgroupMovesAlongEachMemberSnappedByItself)
{
    const QUuid subgroup = QUuid::createUuid();
    std::vector<ScreenWall> walls{
        screenAt(0, 0).inSubgroup(subgroup),
        screenAt(1920, 0).inSubgroup(subgroup),
        screenAt(3840, 0),
        // Empty, in the subgroup: moved along, no target.
        makeScreen(0, 0).inSubgroup(subgroup).with([](ScreenWall &w) { w.groupPanelCol = 50; }),
    };
    const auto members = refs(walls);
    // 1918 right: the first lands 2 short of the second's old left edge and snaps onto it;
    // the second, at 3838, snaps to the third's left edge at 3840; the empty one moves 1918.
    EXPECT_EQ(draggedPositions(members, nullptr, walls[0], 1918, 3, false),
              (std::vector<PanelPosition>{{walls[0].id, 1920, 0}, {walls[1].id, 3840, 0}, {walls[3].id, 1968, 0}}));
    // Alone only the dragged one; a move past 0 ends at 0 before snapping.
    EXPECT_EQ(draggedPositions(members, nullptr, walls[1], -5000, -7, true),
              (std::vector<PanelPosition>{{walls[1].id, 0, 0}}));
}

TEST(GroupLayoutDragTest, NormalisingShiftsToTheOriginOrRaisesNegatives)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    struct Case
    {
        const char *name;
        std::vector<PanelPosition> stored;
        bool manualCanvas;
        std::vector<PanelPosition> written;
    };
    const Case cases[] = {
        {"already at the origin", {{a, 0, 0}, {b, 1920, 0}}, false, {}},
        {"shifted left", {{a, 500, 0}, {b, 1920, 0}}, false, {{a, 0, 0}, {b, 1420, 0}}},
        {"shifted on both axes", {{a, 500, 40}, {b, 1920, 60}}, false, {{a, 0, 0}, {b, 1420, 20}}},
        {"a manual canvas keeps the layout", {{a, 500, 40}, {b, 1920, 60}}, true, {}},
        {"a manual canvas raises negatives", {{a, -20, 40}, {b, 1920, 60}}, true, {{a, 0, 40}, {b, 1920, 60}}},
        {"nothing stored", {}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(normalisedPositions(c.stored, c.manualCanvas), c.written);
    }
}

} // namespace
} // namespace vm
