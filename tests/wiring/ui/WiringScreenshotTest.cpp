// The wiring tab in expert mode with panels selected, in the light and the dark look. The
// images go to $VM_SCREENSHOT_DIR when it is set (for looking at them), else to a temporary
// folder; either way they must show the banner's orange and the bar.

#include "WiringTabFixture.h"

#include "grid/RenderColors.h"
#include "wiring/ui/SelectionBar.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>

namespace vm {
namespace {

QPalette darkPalette()
{
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(36, 36, 38));
    pal.setColor(QPalette::WindowText, QColor(235, 235, 235));
    pal.setColor(QPalette::Base, QColor(28, 28, 30));
    pal.setColor(QPalette::AlternateBase, QColor(44, 44, 46));
    pal.setColor(QPalette::Text, QColor(235, 235, 235));
    pal.setColor(QPalette::Button, QColor(58, 58, 60));
    pal.setColor(QPalette::ButtonText, QColor(235, 235, 235));
    pal.setColor(QPalette::Mid, QColor(70, 70, 72));
    return pal;
}

// Pixels close to the colour inside the rectangle.
int pixelsNear(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                         + std::abs(c.blue() - colour.blue())
                     < 60;
        }
    }
    return count;
}

class WiringScreenshotTest : public test::WiringTabFixture
{
};

TEST_F(WiringScreenshotTest, ExpertBannerAndSelectionBarInLightAndDark)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    const QPalette original = QApplication::palette();
    controller->expertMode().setOn(true);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(dark ? darkPalette() : original);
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
        leaveTab();
    }
    QApplication::setPalette(original);
}

} // namespace
} // namespace vm
