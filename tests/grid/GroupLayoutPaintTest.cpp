#include <gtest/gtest.h>

#include "grid/GridTestWalls.h"
#include "grid/GroupLayoutPainter.h"
#include "grid/RenderColors.h"
#include "model/EnumCases.h"
#include "model/PanelSpecs.h"
#include "model/TilePositions.h"

#include <QPicture>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <set>
#include <vector>

using namespace vm;
using namespace vm::test;

namespace {

const QUuid kGroup = QUuid::fromString(QStringLiteral("{6a1f0c2e-0000-4000-8000-000000000002}"));

ScreenWall member(int64_t columns, int64_t rows, int64_t x, int64_t y,
                  const std::function<void(ScreenWall &)> &edit = {})
{
    return gridWall(ProductType::graphite, columns, rows, [&](ScreenWall &w) {
        w.processorGroupID = kGroup;
        w.groupPanelCol = x;
        w.groupPanelRow = y;
        if (edit)
            edit(w);
    });
}

struct Picture
{
    GroupLayout layout;
    QImage image;
};

Picture paint(const std::vector<ScreenWall> &walls, GroupLayoutOptions options, double width = 600, double height = 400)
{
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &wall : walls)
        members.push_back(&wall);
    GroupLayoutInput input;
    input.walls = members;
    input.storeWalls = walls;
    input.containerWidth = width;
    input.containerHeight = height;
    input.options = options;
    Picture picture{groupLayout(input), {}};
    picture.image = QImage(int(std::ceil(picture.layout.frame.width())), int(std::ceil(picture.layout.frame.height())),
                           QImage::Format_ARGB32_Premultiplied);
    picture.image.fill(Qt::magenta);
    QPainter painter(&picture.image);
    paintGroupLayout(painter, picture.layout);
    return picture;
}

int difference(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels of the area that differ between two pictures of one size.
int changedPixels(const QImage &a, const QImage &b, const QRect &area)
{
    int count = 0;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), a.height() - 1); ++y)
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), a.width() - 1); ++x)
            count += difference(a.pixel(x, y), b.pixel(x, y)) > 30;
    return count;
}

// The colour drawn at this opacity over black.
QRgb overBlack(const QColor &colour, double opacity)
{
    return qRgb(int(colour.red() * opacity), int(colour.green() * opacity), int(colour.blue() * opacity));
}

// Two walls, the first under a 6000 × 3000 manual canvas of its own, with processor redundancy:
// four SX40 units, two main ones (R = 192, pw = 30).
std::vector<ScreenWall> sx40Group()
{
    const auto lead = [](ScreenWall &w) {
        w.manualCanvasWidth = 6000;
        w.manualCanvasHeight = 3000;
        w.processorRedundancy = true;
    };
    return {member(10, 3, 0, 0, lead), member(10, 3, 1920, 0)};
}

// Two walls of 10 and 20 columns, six rows, driven as one picture from the top left: 5760 ×
// 2304 px on SX40s (4096 × 2160), over a 600 × 240 frame (pw = 20).
std::vector<ScreenWall> onePictureGroup()
{
    const auto unified = [](ScreenWall &w) {
        w.groupUnifiedMode = true;
        w.wiringRoutingMode = WiringRoutingMode::tlColMajor;
    };
    return {member(10, 6, 0, 0, unified), member(20, 6, 1920, 0, unified)};
}

TEST(GroupLayoutPaint, BlackCanvasWithItsMembersAndFaintGrid)
{
    // The first member's window is its own: the frame fits the members (3840 × 1152 px at
    // 600 points across, 180 tall, in the frame's 240).
    const Picture picture = paint(sx40Group(), {});
    ASSERT_EQ(picture.image.size(), QSize(600, 240));
    // No sentinel left; outside the members black with the faint grid.
    int sentinel = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 600; ++x)
            sentinel += picture.image.pixel(x, y) == qRgb(255, 0, 255);
    EXPECT_EQ(sentinel, 0);
    EXPECT_LT(qRed(picture.image.pixel(500, 230)), 20);
    // A member's cell is lit.
    const QRgb cell = picture.image.pixel(10, 10);
    EXPECT_GT(qRed(cell) + qGreen(cell) + qBlue(cell), 60);
}

TEST(GroupLayoutPaint, UnitEdgesAtTheRoutesCutsAsDashes)
{
    // The zone row below begins at the sixth row's top (1920 px: 200 points); each zone row's
    // two bands part at 2880 px (300 points), inside the second wall.
    const std::vector<ScreenWall> walls = onePictureGroup();
    const Picture plain = paint(walls, {});
    const Picture zoned = paint(walls, {.showProcessorZones = true});
    ASSERT_TRUE(zoned.layout.zones);
    ASSERT_EQ(zoned.image.size(), QSize(600, 240));
    // Yellow at 0.9 over what the members show there.
    const auto dashAt = [&](int x, int y) {
        const QRgb under = plain.image.pixel(x, y);
        const QColor yellow = kYellowColor;
        const QRgb over = qRgb(int(0.9 * yellow.red() + 0.1 * qRed(under)), int(0.9 * yellow.green() + 0.1 * qGreen(under)),
                               int(0.9 * yellow.blue() + 0.1 * qBlue(under)));
        return difference(zoned.image.pixel(x, y), over) < 60;
    };
    EXPECT_TRUE(dashAt(300, 100));
    EXPECT_TRUE(dashAt(300, 222));
    EXPECT_TRUE(dashAt(450, 200));
    // Dashes: 6 on from every 10th point, 4 off, 2.5 wide.
    EXPECT_EQ(changedPixels(plain.image, zoned.image, QRect(299, 101, 2, 4)), 8);
    EXPECT_EQ(changedPixels(plain.image, zoned.image, QRect(297, 107, 6, 2)), 0);
    // Nothing where cells of one unit's largest canvas would have been cut: 4096 px across
    // (427 points) and 2160 px down (225 points).
    EXPECT_EQ(changedPixels(plain.image, zoned.image, QRect(425, 30, 4, 160)), 0);
    EXPECT_EQ(changedPixels(plain.image, zoned.image, QRect(320, 224, 100, 2)), 0);

    // Three rows (1152 px) fill half the 240-point frame: the cut runs down the walls only, at
    // their scale, not down the frame.
    std::vector<ScreenWall> low = walls;
    for (ScreenWall &wall : low)
        wall.heightRows = 3;
    const Picture lowPlain = paint(low, {});
    const Picture lowZoned = paint(low, {.showProcessorZones = true});
    ASSERT_EQ(lowZoned.image.size(), QSize(600, 240));
    EXPECT_GT(changedPixels(lowPlain.image, lowZoned.image, QRect(298, 30, 5, 90)), 20);
    EXPECT_EQ(changedPixels(lowPlain.image, lowZoned.image, QRect(0, 122, 600, 118)), 0);
}

TEST(GroupLayoutPaint, OneTitlePerUnitCell)
{
    const std::vector<ScreenWall> walls = onePictureGroup();
    const Picture plain = paint(walls, {});
    const Picture zoned = paint(walls, {.showProcessorZones = true});
    // Each unit's title at the top centre of its cell: columns 0–300 and 300–600 of each zone row.
    for (const int top : {4, 204})
        for (const int centre : {150, 450})
            EXPECT_GT(changedPixels(plain.image, zoned.image, QRect(centre - 15, top, 30, 12)), 20) << top << centre;

    // A group that needs two units within one canvas, one per wall: a title over each wall, the
    // second's origin, the cut where they meet, nothing else.
    std::vector<ScreenWall> small = {member(10, 5, 0, 0), member(10, 5, 1920, 0)};
    for (ScreenWall &wall : small)
        wall.bitDepth = BitDepth::bit12;
    const Picture smallPlain = paint(small, {});
    const Picture smallZoned = paint(small, {.showProcessorZones = true});
    ASSERT_TRUE(smallZoned.layout.zones);
    const int all = changedPixels(smallPlain.image, smallZoned.image, smallPlain.image.rect());
    const int titles = changedPixels(smallPlain.image, smallZoned.image, QRect(100, 4, 100, 16))
                       + changedPixels(smallPlain.image, smallZoned.image, QRect(400, 4, 100, 16));
    const int cut = changedPixels(smallPlain.image, smallZoned.image, QRect(297, 24, 7, 300));
    EXPECT_GT(titles, 40);
    EXPECT_GT(cut, 20);
    EXPECT_EQ(changedPixels(smallPlain.image, smallZoned.image, QRect(0, 0, 600, 24)) + cut, all);
    // One unit: no zones at all.
    std::vector<ScreenWall> lone = small;
    for (ScreenWall &wall : lone)
        wall.bitDepth = BitDepth::bit10;
    const Picture loneZoned = paint(lone, {.showProcessorZones = true});
    EXPECT_EQ(changedPixels(smallPlain.image.copy(), loneZoned.image, QRect()), 0);
    EXPECT_FALSE(loneZoned.layout.zones);
}

TEST(GroupLayoutPaint, SplitPartOutlinedInCyan)
{
    // The second wall splits after 4 of its 10 panels; its second part sits below, apart.
    const std::vector<ScreenWall> walls = {member(10, 3, 0, 0), member(10, 3, 1920, 0, [](ScreenWall &w) {
                                               w.canvasSplitCol = 4;
                                               w.canvasSplitOffsetX = 960;
                                               w.canvasSplitOffsetY = 2304;
                                           })};
    // Width-only fitting at 700 points: 14 panels across, 50 points per panel, edges on whole points.
    const Picture picture = paint(walls, {.showCanvasRemap = true}, 700, 0);
    ASSERT_TRUE(picture.layout.remap);
    ASSERT_DOUBLE_EQ(picture.layout.pw, 50);
    ASSERT_EQ(picture.layout.members.size(), 3u);
    ASSERT_TRUE(picture.layout.members[2].isPart2);
    ASSERT_EQ(picture.layout.members[2].rect.topLeft(), QPointF(250, 600));
    const QRectF part1 = picture.layout.members[1].rect;
    ASSERT_EQ(part1.bottom(), 300);
    // The 1.5-point outline lies on the edge: three quarters of the pixel outside is cyan.
    const auto isCyan = [](QRgb pixel) {
        return qBlue(pixel) > 70 && qGreen(pixel) > 2 * qRed(pixel) && qBlue(pixel) > qGreen(pixel);
    };
    EXPECT_TRUE(isCyan(picture.image.pixel(249, 700)));
    EXPECT_TRUE(isCyan(picture.image.pixel(300, 599)));
    // The first part has none: black below it.
    EXPECT_LT(qBlue(picture.image.pixel(int(part1.center().x()), 300)), 30);
    EXPECT_FALSE(isCyan(picture.image.pixel(int(part1.center().x()), 300)));
}

// The two parts of a split member show their columns of the whole member: a tile once, at the
// corner where the member has it, and none at a part's corner that is the cut.
TEST(GroupLayoutPaint, SplitPartsDrawEachTileOnceWhereItStands)
{
    struct Case
    {
        int64_t split;
        std::set<CornerPosition> corners;
        std::set<TrianglePosition> triangles;
    };
    const std::vector<Case> cases = {
        {1, {CornerPosition::tl, CornerPosition::br}, {}},
        {3, {CornerPosition::bl}, {}},
        {5, {}, {TrianglePosition::bl, TrianglePosition::br}},
        {2, {}, {TrianglePosition::tl, TrianglePosition::tr}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "split at " << c.split);
        const std::vector<ScreenWall> walls = {member(2, 2, 0, 0), member(6, 2, 480, 0, [&](ScreenWall &w) {
                                                   w.cornerTiles = c.corners;
                                                   w.triangleTiles = c.triangles;
                                                   w.canvasSplitCol = c.split;
                                                   w.canvasSplitOffsetX = 480;
                                                   w.canvasSplitOffsetY = 900;
                                               })};
        const Picture picture = paint(walls, {.showCanvasRemap = true}, 700, 0);
        ASSERT_TRUE(picture.layout.remap);
        int parts = 0;
        for (const LayoutMember &part : picture.layout.members) {
            if (!part.isTile || part.wall->id != walls[1].id)
                continue;
            ++parts;
            const QRect box = part.rect.toAlignedRect();
            for (const CornerPosition corner : allCases<CornerPosition>()) {
                const bool left = corner == CornerPosition::tl || corner == CornerPosition::bl;
                const bool tile = c.corners.count(corner) > 0 || c.triangles.count(TrianglePosition(int(corner))) > 0;
                EXPECT_EQ(showsTileAt(picture.image, box, corner, 192 * part.scale),
                          tile && (left ? !part.isPart2 : part.isPart2))
                    << (part.isPart2 ? "second" : "first") << " part, corner " << storedText(corner).toStdString();
            }
        }
        EXPECT_EQ(parts, 2);
    }
}

TEST(GroupLayoutPaint, SubgroupFrameAroundItsMembersOnly)
{
    const QUuid subgroup = QUuid::createUuid();
    const std::vector<ScreenWall> walls = {
        member(5, 2, 192, 384, [&](ScreenWall &w) { w.subgroupID = subgroup; }),
        member(5, 2, 1152, 384, [&](ScreenWall &w) { w.subgroupID = subgroup; }),
        member(5, 2, 2880, 384),
    };
    const Picture picture = paint(walls, {}, 800, 400);
    ASSERT_EQ(picture.layout.subgroupFrames.size(), 1u);
    const QRectF frame = picture.layout.subgroupFrames[0].box.adjusted(-4, -4, 4, 4);
    const QRgb accent = overBlack(kAccentColor, 0.75);
    // Dashes of 5 on, 3 off along the top edge: most of an 8-point stretch is accent.
    const auto accentAlong = [&](const QLineF &line) {
        int hits = 0;
        for (int i = 0; i <= 40; ++i)
            hits += difference(picture.image.pixel(line.pointAt(i / 40.0).toPoint()), accent) < 80;
        return hits;
    };
    const double midY = frame.center().y();
    EXPECT_GT(accentAlong(QLineF(frame.left() + 10, frame.top(), frame.right() - 10, frame.top())), 15);
    EXPECT_GT(accentAlong(QLineF(frame.left(), frame.top() + 8, frame.left(), frame.bottom() - 8)), 10);
    EXPECT_GT(accentAlong(QLineF(frame.right(), midY - 10, frame.right(), midY + 10)), 5);
    // The third wall is outside the frame and has none of its own.
    const QRectF third = picture.layout.members[2].rect.adjusted(-4, -4, 4, 4);
    EXPECT_GT(third.left(), frame.right() + 10);
    EXPECT_EQ(accentAlong(QLineF(third.left(), third.top(), third.right(), third.top())), 0);
    EXPECT_EQ(accentAlong(QLineF(third.left(), third.top(), third.left(), third.bottom())), 0);
}

TEST(GroupLayoutPaint, TitlesAndPositionsWhenAsked)
{
    const std::vector<ScreenWall> walls = {member(10, 3, 0, 0, [](ScreenWall &w) { w.name = "Left"; }),
                                           member(10, 3, 1920, 0, [](ScreenWall &w) { w.name = "Right"; })};
    const Picture plain = paint(walls, {});
    const Picture titled = paint(walls, {.showTitles = true});
    const Picture placed = paint(walls, {.showCoords = true});
    // The title sits in the bottom-left corner of each member (180 points tall, 30 per panel).
    EXPECT_GT(changedPixels(plain.image, titled.image, QRect(4, 150, 40, 26)), 30);
    EXPECT_GT(changedPixels(plain.image, titled.image, QRect(304, 150, 40, 26)), 30);
    EXPECT_EQ(changedPixels(plain.image, titled.image, QRect(0, 0, 600, 140)), 0);
    // The position at the top-left corner.
    EXPECT_GT(changedPixels(plain.image, placed.image, QRect(304, 4, 60, 14)), 30);
    EXPECT_EQ(changedPixels(plain.image, placed.image, QRect(0, 30, 600, 210)), 0);
    EXPECT_EQ(placed.layout.coordinates[1].text, QStringLiteral("(1920, 0)"));
}

TEST(GroupLayoutPaint, ACornerOfTheLargestCanvasDrawsOnlyWhatItShows)
{
    // Members at the loader's bounds, a million pixels each way.
    std::vector<ScreenWall> walls = {member(10, 3, 0, 0, [](ScreenWall &w) { w.processorRedundancy = true; }),
                                     member(10, 3, 1'000'000, 1'000'000), member(10, 3, -1'000'000, -1'000'000)};
    std::vector<const ScreenWall *> members = {&walls[0], &walls[1], &walls[2]};
    GroupLayoutInput input;
    input.walls = members;
    input.storeWalls = walls;
    input.containerWidth = 600;
    input.containerHeight = 400;
    input.zoomLevel = 4;
    input.options = {.showTitles = true, .showProcessorZones = true, .showCoords = true};
    const GroupLayout layout = groupLayout(input);
    ASSERT_TRUE(layout.zones);
    // The drawing steps of a 400 × 300 corner, counted as a recording of them whatever the
    // machine's load: some 0.4 MB; a view a hundred times wider and taller records 43 MB.
    QPicture steps;
    QPainter painter(&steps);
    painter.translate(-layout.frame.width() / 2, -layout.frame.height() / 2);
    painter.setClipRect(QRectF(layout.frame.width() / 2, layout.frame.height() / 2, 400, 300));
    paintGroupLayout(painter, layout);
    painter.end();
    EXPECT_LT(steps.size(), 4 * 1024 * 1024);
}

} // namespace
