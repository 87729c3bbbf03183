// The routing-direction picker lies over the bottom of the wiring canvas; the screens are
// fitted above it, so no port badge of the bottom row lies under it, on a 1280 × 720 screen (as
// on a 1920 × 1080 one at scale 1.5) and at the window's minimum size.

#include "WiringTabFixture.h"

#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/ui/RoutingPickerPanel.h"
#include "wiring/ui/WiringCanvasView.h"

namespace vm {
namespace {

class RoutingPickerClearanceTest : public test::WiringTabFixture
{
};

TEST_F(RoutingPickerClearanceTest, PortBadgesStayClearOfThePicker)
{
    // Tall enough that its height sets the cell size.
    std::vector<ScreenWall> walls{test::makeScreen(8, 8).named("Tall")};
    const QUuid tallID = walls[0].id;
    store().setWalls(std::move(walls));
    ASSERT_TRUE(wall(tallID).signalWiring.has_value());

    struct Case
    {
        const char *name;
        QSize window;
    };
    const Case cases[] = {
        {"1280 x 720 screen", QSize(1280, 720)},
        {"minimum size", window()->windowSizeForContent(MainWindow::kMinimumContentSize)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        window()->resize(c.window);
        WiringView *tab = openTab();
        ASSERT_NE(tab, nullptr);
        test::waitUntilIdle();
        RoutingPickerPanel *picker = tab->routingPicker();
        WiringCanvasView *canvas = tab->canvas();
        ASSERT_TRUE(picker->isVisible());
        ASSERT_FALSE(canvas->isEmptyState());

        const QRect pickerRect = picker->geometry();
        QWidget *stack = picker->parentWidget();
        const WiringMarkSizes sizes(canvas->panelW());
        const QSizeF reach(sizes.badgeRadius, std::max(sizes.badgeRadius, 1.6 * sizes.portFontSize));
        const int64_t bottomRow = wall(tallID).heightRows - 1;
        int bottomBadges = 0;
        for (const WiringChains::Chain &chain : canvas->chains().chains()) {
            if (!chain.badgeCell)
                continue;
            const WiringChains::Cell &cell = *chain.badgeCell;
            const QPointF centre = canvas->geometry().panelRect(cell.wallIndex, cell.col, cell.row, canvas->panelW()).center()
                + canvas->canvasOrigin();
            const QPointF inStack = canvas->viewport()->mapTo(stack, centre.toPoint());
            const QRectF badge(inStack - QPointF(reach.width(), reach.height()), 2 * reach);
            EXPECT_FALSE(badge.intersects(pickerRect)) << chain.badgeText.toStdString();
            // All of it on the canvas, without scrolling.
            EXPECT_TRUE(QRectF(canvas->viewport()->mapTo(stack, QPoint()), canvas->viewport()->size()).contains(badge));
            bottomBadges += cell.row == bottomRow;
        }
        EXPECT_GT(bottomBadges, 0);
        leaveTab();
    }
}

} // namespace
} // namespace vm
