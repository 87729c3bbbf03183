// The pixels members over one another share are marked on the group's canvas once, as one
// region: members many deep on one place mark them as two do, and a pixel only one member
// covers is not marked. Graphite panels are 192 × 384 px; no text is drawn.

#include "support/ScreenBuilder.h"

#include "grid/CombinedGroupGrid.h"
#include "grid/RenderColors.h"
#include "model/ProcessorGroup.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QUuid>

#include <vector>

namespace vm {
namespace {

std::vector<ScreenWall> members(const std::vector<int64_t> &places)
{
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls;
    for (size_t i = 0; i < places.size(); ++i) {
        walls.push_back(test::makeScreen(4, 2).named(QStringLiteral("M%1").arg(i)).inGroup(group).with(
            [&](ScreenWall &w) { w.groupPanelCol = places[i]; }));
    }
    return walls;
}

// The canvas painted at one point a pixel (the members' grids as they are, nothing else), and the
// colour at a canvas pixel.
struct Painted
{
    QImage image;
    double ppp = 1;

    QColor at(int64_t x, int64_t y) const { return image.pixelColor(int(double(x) * ppp), int(double(y) * ppp)); }
};

Painted paint(const std::vector<ScreenWall> &walls)
{
    CombinedGroupSpec spec;
    spec.walls = walls;
    spec.availableWidth = 1200;
    spec.fixedHeight = 600;
    const CombinedGroupGeometry geometry = combinedGroupGeometry(spec);
    Painted painted{QImage(geometry.canvasSize().toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied),
                    geometry.pointsPerPixel()};
    painted.image.fill(Qt::black);
    QPainter painter(&painted.image);
    paintCombinedGroupGrid(painter, spec);
    return painted;
}

// A pixel marked once: its own colour under one wash of the mark.
void expectMarkedOnce(const QColor &marked, const QColor &under)
{
    const auto once = [](int base, int red) { return 0.65 * base + 0.35 * red; };
    EXPECT_NEAR(marked.red(), once(under.red(), kRedColor.red()), 3);
    EXPECT_NEAR(marked.green(), once(under.green(), kRedColor.green()), 3);
    EXPECT_NEAR(marked.blue(), once(under.blue(), kRedColor.blue()), 3);
}

TEST(MemberOverlapPaint, SharedPixelsAreMarkedOnceHoweverManyMembersShareThem)
{
    // C and D stand on A exactly, D drawn last; B apart at 1000.
    const Painted deep = paint(members({0, 1000, 0, 0}));
    const Painted apart = paint(members({0, 1000}));
    ASSERT_EQ(deep.ppp, apart.ppp);
    ASSERT_EQ(canvasOverlaps(addressesOf(members({0, 1000, 0, 0}))).size(), 3u);
    const int64_t y = 300;
    // Three deep, marked once over D's own colour, which is A's.
    for (const int64_t x : {100, 300, 672}) {
        SCOPED_TRACE(x);
        expectMarkedOnce(deep.at(x, y), apart.at(x, y));
    }
    // B shares nothing: not marked.
    EXPECT_EQ(deep.at(1300, y), apart.at(1300, y));
}

} // namespace
} // namespace vm
