// The routing picker's pictures: mirrors, paths, and one icon's start dot and arrowhead read
// back from the painted pixels.

#include <gtest/gtest.h>

#include "model/EnumCases.h"
#include "wiring/draw/RoutingModeIcon.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <set>

namespace vm {
namespace {

TEST(RoutingModeIcon, MirrorsSwapSidesAndPathsVisitEveryCell)
{
    for (WiringRoutingMode mode : EnumCases<WiringRoutingMode>::values) {
        SCOPED_TRACE(caseName(mode).toStdString());
        const WiringRoutingMode mirror = routingModeMirror(mode);
        EXPECT_EQ(routingModeMirror(mirror), mode);
        EXPECT_NE(mirror, mode);
        std::set<std::pair<int, int>> cells;
        const auto path = routingModeIconPath(mode);
        const auto mirrored = routingModeIconPath(mirror);
        for (size_t i = 0; i < path.size(); ++i) {
            cells.insert({path[i].x(), path[i].y()});
            // The mirror's path is the same path, left and right swapped.
            EXPECT_EQ(mirrored[i], QPoint(2 - path[i].x(), path[i].y()));
        }
        EXPECT_EQ(cells.size(), 6u);
    }
    // A step of no length stays finite.
    for (const QPointF &corner : routingIconArrowhead(QPointF(3, 3), QPointF(3, 3), 10)) {
        EXPECT_TRUE(std::isfinite(corner.x()));
        EXPECT_TRUE(std::isfinite(corner.y()));
    }
}

TEST(RoutingModeIcon, StartDotAndArrowheadArePainted)
{
    constexpr double scale = 4;
    QImage image(int(kRoutingIconWidth * scale), int(kRoutingIconHeight * scale), QImage::Format_ARGB32);
    image.fill(Qt::white);
    RoutingIconLook look;
    look.cell = Qt::transparent;
    look.path = Qt::red;
    look.lineWidth = 0.25; // a hairline, so what lies beside the path is the dot's or an arrowhead's
    {
        QPainter p(&image);
        p.scale(scale, scale);
        drawRoutingModePicture(p, QRectF(0, 0, kRoutingIconWidth, kRoutingIconHeight), WiringRoutingMode::brColMajor,
                               look);
    }
    const double cw = kRoutingIconWidth / 3, ch = kRoutingIconHeight / 2, u = std::min(cw, ch), v = 0.15 * u;
    const auto red = [&](QPointF at) {
        const QColor c = image.pixelColor((at * scale).toPoint());
        return c.red() > 200 && c.green() < 80;
    };
    // brColMajor starts bottom right and goes up.
    const QPointF start(2.5 * cw, 1.5 * ch), next(2.5 * cw, 0.5 * ch);
    EXPECT_TRUE(red(start + QPointF(0.1 * u, 0)));
    EXPECT_FALSE(red(start + QPointF(0.2 * u, 0))) << "the dot's radius is 0.13 u";
    const QPointF mid = (start + next) / 2, e(0, -1), n(1, 0);
    for (const double side : {0.3, -0.3}) {
        EXPECT_TRUE(red(mid - 0.25 * v * e + side * v * n));
        EXPECT_FALSE(red(mid + 1.3 * v * e + side * v * n)) << "nothing beyond the tip";
    }
}

} // namespace
} // namespace vm
