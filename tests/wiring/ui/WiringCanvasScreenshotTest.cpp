// The wiring canvas in the tab: a processor group of two screens on two processor units, in
// signal and power mode, from the front and the rear, in the light and the dark look. Images
// go to $VM_SCREENSHOT_DIR when it is set (for looking at them), else to a temporary folder.

#include "WiringTabFixture.h"

#include "app/WiringModeSetting.h"
#include "grid/RenderColors.h"
#include "support/ScopedAppPalette.h"
#include "wiring/ui/WiringCanvasView.h"

#include <QImage>
#include <QTemporaryDir>

namespace vm {
namespace {

class WiringCanvasScreenshotTest : public test::WiringTabFixture
{
};

TEST_F(WiringCanvasScreenshotTest, GroupOnTwoUnitsInBothModesAndViews)
{
    const QUuid pair = QUuid::createUuid();
    std::vector<ScreenWall> walls = store().walls();
    walls.push_back(test::makeScreen(10, 6).named("Left").inGroup(pair).withColour(3));
    walls.push_back(test::makeScreen(10, 6).named("Right").inGroup(pair).withColour(5).with([](ScreenWall &w) {
        w.groupPanelCol = 10 * 192;
    }));
    const QUuid leftWall = walls[walls.size() - 2].id;
    walls[walls.size() - 2].powerWiring = PowerWiringData{
        WiringAutoRouter::autoRoutePower({walls[walls.size() - 2], walls.back()}, false, 1.0, 1920)};
    store().setWalls(std::move(walls)); // the store routes the signal wiring
    ASSERT_GE(WiringAutoRouter::processorUnitsNeeded({wall(leftWall), store().walls().back()}), 2);

    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        WiringView *view = openTab();
        view->setSelectedWallID(leftWall);
        test::waitUntilIdle();
        for (const WiringMode mode : {WiringMode::signal, WiringMode::power}) {
            controller->wiringMode().setMode(mode);
            for (const bool front : {true, false}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(dark).arg(storedText(mode)).arg(front).toStdString());
                view->setViewFromFront(front);
                test::waitUntilIdle();
                WiringCanvasView *canvas = view->canvas();
                ASSERT_FALSE(canvas->isEmptyState());
                EXPECT_EQ(canvas->showsProcessorStrip(), mode == WiringMode::signal);

                const QImage image = window()->grab().toImage();
                const QString name = QStringLiteral("/velmarind-wiring-canvas-%1-%2-%3.png")
                                         .arg(storedText(mode).toLower(), front ? QStringLiteral("front")
                                                                                : QStringLiteral("rear"),
                                              dark ? QStringLiteral("dark") : QStringLiteral("light"));
                ASSERT_TRUE(image.save((dir.isEmpty() ? fallback.path() : dir) + name));
                // The canvas is drawn on black: its origin's corner cell is a panel, the
                // space beside the strip's labels is black.
                const QImage shot = canvas->viewport()->grab().toImage();
                const QPointF origin = canvas->canvasOrigin();
                const QSizeF size = canvas->geometry().canvasSize(canvas->panelW());
                EXPECT_GT(size.width(), 0);
                EXPECT_NE(shot.pixelColor(origin.toPoint() + QPoint(3, 3)).rgb(), qRgb(0, 0, 0));
            }
        }
        leaveTab();
    }
}

} // namespace
} // namespace vm
