// The Wiring tab's canvas draws its large marks band by band; at every display scale the bands
// must leave the same picture as the marks drawn in one go. The test runs at the scale it is
// started under (QT_SCALE_FACTOR); CMake runs it again at 1.25, 1.5 and 1.75.

#include "WiringTabFixture.h"

#include "app/WiringModeSetting.h"
#include "wiring/ui/WiringCanvasView.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace vm {
namespace {

class WiringCanvasScaleTest : public test::WiringTabFixture
{
protected:
    // The canvas's viewport drawn by itself into an image `down` points below the image's top,
    // where its rows fall across the device's rows as they do lower in a window.
    static QImage rendered(QWidget *viewport, int down)
    {
        QImage image = blank(viewport, down);
        viewport->render(&image, QPoint(0, down));
        return image;
    }

    static QImage blank(const QWidget *viewport, int down)
    {
        const double scale = viewport->devicePixelRatioF();
        QImage image(QSizeF(QSizeF(viewport->size() + QSize(0, down)) * scale).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        return image;
    }

    // The same as the view paints it, every mark in one go: the grey about the canvas taken from
    // the drawn picture's corner, the canvas and the processor strip.
    static QImage inOneGo(const WiringView &view, int down, const QColor &underPage)
    {
        WiringCanvasView &canvas = *view.canvas();
        QWidget *viewport = canvas.viewport();
        QImage image = blank(viewport, down);
        QPainter painter(&image);
        painter.translate(0, down);
        const QRectF shown(QPointF(), QSizeF(viewport->size()));
        painter.fillRect(shown, underPage);
        const QPointF origin = canvas.canvasOrigin();
        const QSizeF size = canvas.geometry().canvasSize(canvas.panelW());
        const QRectF exposed = shown.intersected(QRectF(origin, size));
        WiringCanvasScene scene{canvas.geometry(), canvas.chains(), canvas.panelW(), view.selectedPortID(),
                                view.selectedCircuit(), &view.selectedPanels(), std::nullopt};
        scene.inOneGo = true;
        painter.save();
        painter.setClipRect(exposed);
        painter.translate(origin);
        paintWiringCanvas(painter, scene, exposed.translated(-origin));
        painter.restore();
        if (canvas.showsProcessorStrip()) {
            const QRectF strip(origin - QPointF(0, kProcessorStripHeight), QSizeF(size.width(), kProcessorStripHeight));
            const QRectF exposedStrip = strip.intersected(shown);
            painter.setClipRect(exposedStrip);
            painter.translate(strip.topLeft());
            paintProcessorStrip(painter, canvas.geometry(), canvas.chains().units(), canvas.panelW(),
                                exposedStrip.translated(-strip.topLeft()));
        }
        return image;
    }
};

// A Graphite screen fitted to the tab, so its cells are fractions of a point and of a pixel, in
// both modes, with nothing selected and with a port or circuit highlighted and panels selected:
// the tab's own drawing of its canvas, set down at each of four offsets of a point, is to the
// pixel the marks painted in one go.
TEST_F(WiringCanvasScaleTest, BandsLeaveThePictureOfOnePass)
{
    std::vector<ScreenWall> walls = store().walls();
    walls.push_back(test::makeScreen(ProductType::graphite, 8, 5).named("Graphite"));
    walls.back().powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({walls.back()}, false, 1.0, 1920)};
    const QUuid id = walls.back().id;
    store().setWalls(std::move(walls)); // the store routes the signal wiring
    ASSERT_TRUE(wall(id).signalWiring.has_value());

    WiringView *view = openTab();
    view->setSelectedWallID(id);
    test::waitUntilIdle();
    WiringCanvasView *canvas = view->canvas();
    ASSERT_FALSE(canvas->isEmptyState());
    QWidget *viewport = canvas->viewport();
    const double scale = viewport->devicePixelRatioF();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_NEAR(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(), 1e-3);
    }
    // Cells off whole pixels, drawn antialiased and so in bands.
    const double cellPixels = canvas->panelW() * scale;
    ASSERT_NE(cellPixels, std::round(cellPixels));

    for (const WiringMode mode : {WiringMode::signal, WiringMode::power}) {
        controller->wiringMode().setMode(mode);
        for (const bool selection : {false, true}) {
            view->setSelectedPortID(selection ? std::optional(XDPortID{0, XDSection::a, 1}) : std::nullopt);
            view->setSelectedCircuit(selection ? std::optional(PowerCircuitAddress{0, 0, 1}) : std::nullopt);
            view->setSelectedPanels(selection ? std::set<PanelCoord>{{0, 0, id}, {1, 0, id}, {2, 3, id}, {7, 4, id}}
                                              : std::set<PanelCoord>{});
            test::waitUntilIdle();
            ASSERT_EQ(canvas->chains().mode(), mode);
            for (int down = 0; down < 4; ++down) {
                SCOPED_TRACE(QStringLiteral("scale %1, %2, selection %3, %4 pt down")
                                 .arg(scale).arg(storedText(mode)).arg(selection).arg(down).toStdString());
                const QImage drawn = rendered(viewport, down);
                const QPoint corner(0, int(std::ceil(down * scale)));
                const QImage expected = inOneGo(*view, down, drawn.pixelColor(corner));
                ASSERT_EQ(drawn.size(), expected.size());
                int differing = 0;
                QPoint first(-1, -1);
                for (int y = 0; y < drawn.height(); ++y) {
                    for (int x = 0; x < drawn.width(); ++x) {
                        if (drawn.pixel(x, y) != expected.pixel(x, y)) {
                            if (differing++ == 0)
                                first = QPoint(x, y);
                        }
                    }
                }
                EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y();
            }
        }
    }
}

} // namespace
} // namespace vm
