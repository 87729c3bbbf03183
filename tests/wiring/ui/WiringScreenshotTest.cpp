// The wiring tab in expert mode with panels selected, in the light and the dark look. The
// images go to $VM_SCREENSHOT_DIR when it is set (for looking at them), else to a temporary
// folder; either way they must show the banner's orange, the bar and the direction picker.

#include "WiringTabFixture.h"

#include "grid/RenderColors.h"
#include "support/PixelCounts.h"
#include "support/ScopedAppPalette.h"
#include "wiring/ui/RoutingPickerPanel.h"
#include "wiring/ui/SelectionBar.h"

#include <QImage>
#include <QTemporaryDir>

namespace vm {
namespace {

using test::pixelsNear;

class WiringScreenshotTest : public test::WiringTabFixture
{
};

TEST_F(WiringScreenshotTest, ExpertBannerAndSelectionBarInLightAndDark)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    controller->expertMode().setOn(true);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        WiringView *view = openTab();
        view->setSelectedWallID(rightID);
        test::waitUntilIdle();
        view->selectAllPanels();
        test::waitUntilIdle();

        const QImage image = window()->grab().toImage();
        const QString path = (dir.isEmpty() ? fallback.path() : dir)
                             + (dark ? QStringLiteral("/velmarind-wiring-dark.png")
                                     : QStringLiteral("/velmarind-wiring-light.png"));
        ASSERT_TRUE(image.save(path));
        const qreal ratio = image.devicePixelRatio();
        const auto onImage = [&](QWidget *w) {
            const QRect r(w->mapTo(window(), QPoint()), w->size());
            return QRect((r.topLeft() * ratio), r.size() * ratio);
        };
        // The banner's text is drawn in orange; the bar sits over the canvas with its count.
        EXPECT_GT(pixelsNear(image, onImage(view->expertBanner()), kOrangeColor), 200);
        EXPECT_TRUE(view->selectionBar()->isVisible());
        EXPECT_EQ(view->selectionBar()->text(), QStringLiteral("16 panels selected"));
        // The direction picker at the bottom, its chosen tile in the accent.
        EXPECT_TRUE(view->routingPicker()->isVisible());
        EXPECT_GT(pixelsNear(image, onImage(view->routingPicker()), kAccentColor), 30);
        leaveTab();
    }
}

} // namespace
} // namespace vm
