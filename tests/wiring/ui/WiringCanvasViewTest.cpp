// The canvas's empty state follows the primary screen: a group whose first listed screen has no
// panels still shows its other members.

#include "support/ScreenBuilder.h"
#include "wiring/ui/WiringCanvasView.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

TEST(WiringCanvasViewTest, EmptyOnlyWhenNoShownScreenHasPanels)
{
    const QUuid group = QUuid::createUuid();
    const ScreenWall blank = test::makeScreen(0, 0).named("Blank").inGroup(group);
    const ScreenWall left = test::makeScreen(4, 3).named("Left").inGroup(group);

    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        std::optional<size_t> primary;
        bool empty;
    };
    const std::vector<Case> cases{
        {"no screens", {}, std::nullopt, true},
        {"one blank screen", {blank}, 0, true},
        {"group led by a blank screen", {blank, left}, 1, false},
        {"lone screen", {left}, 0, false},
    };
    WiringCanvasView canvas;
    canvas.resize(800, 600);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        canvas.setContent(c.walls, c.primary, WiringMode::signal, true, PowerStandard::usa);
        EXPECT_EQ(canvas.isEmptyState(), c.empty);
    }
}

} // namespace
} // namespace vm
