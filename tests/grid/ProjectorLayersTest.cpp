// The layers over projector images: where seams, grid, blend strips, brackets, numbers and
// SMPTE patterns sit, and what the real painter puts in a QImage at scale 1.

#include <gtest/gtest.h>

#include "grid/GridTestWalls.h"
#include "grid/ProjectorLayers.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "model/ScreenPalette.h"

#include <QImage>
#include <QPainter>

#include <optional>
#include <string>
#include <vector>

using namespace vm;

namespace {

ScreenWall projectors(int64_t columns, int64_t rows, std::optional<ProjectorSpec> spec)
{
    return test::gridWall(ProductType::projector, columns, rows, [&](ScreenWall &w) { w.projectorSpec = spec; });
}

QSizeF pictureSize(const ScreenWall &wall)
{
    return QSizeF(double(gridWidth(wall)), double(gridHeight(wall)));
}

// The colour as an image holds it: 8 bits per channel.
QRgb rgb(const QColor &colour)
{
    return colour.rgb();
}

QImage paint(GridSpec spec)
{
    QImage image(int(gridWidth(spec.wall)), int(gridHeight(spec.wall)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    paintScreenGrid(painter, spec);
    return image;
}

std::string where(int x, int y)
{
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

} // namespace

TEST(ProjectorLayers, SeamsAndBlendStripsPerBlend)
{
    using Lines = std::vector<QLineF>;
    using Rects = std::vector<QRectF>;
    struct Case
    {
        const char *name;
        ScreenWall wall;
        Lines seams;
        Rects blends;
    };
    const ProjectorSpec hd{ProjectorResolution::hd1080p, 600, 600};
    const std::vector<Case> cases{
        {"one projector", projectors(1, 1, hd), {}, {}},
        {"two side by side", projectors(2, 1, hd), {{1320, 0, 1320, 1080}, {1920, 0, 1920, 1080}}, {{1320, 0, 600, 1080}}},
        {"no horizontal blend: images abut, no seam", projectors(2, 1, ProjectorSpec{ProjectorResolution::hd1080p, 0, 600}), {}, {}},
        {"two rows without vertical blend: one line", projectors(1, 2, ProjectorSpec{ProjectorResolution::hd1080p, 600, 0}),
         {{0, 1080, 1920, 1080}}, {}},
        {"no settings: 1080p with 600 both ways", projectors(2, 2, std::nullopt),
         {{1320, 0, 1320, 1560}, {1920, 0, 1920, 1560}, {0, 480, 3240, 480}, {0, 1080, 3240, 1080}},
         {{1320, 0, 600, 1560}, {0, 480, 3240, 600}}},
        {"overlap past the resolution: step 0", projectors(3, 1, ProjectorSpec{ProjectorResolution::hd720p, 1500, 0}),
         {{0, 0, 0, 720}, {1280, 0, 1280, 720}, {0, 0, 0, 720}, {1280, 0, 1280, 720}},
         {{0, 0, 1280, 720}, {0, 0, 1280, 720}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(projectorSeamLines(c.wall, pictureSize(c.wall)), c.seams) << c.name;
        EXPECT_EQ(blendRects(c.wall, pictureSize(c.wall)), c.blends) << c.name;
    }
}

TEST(ProjectorLayers, DashesGridRowsHatchBracketsNumbersAndPatterns)
{
    // Dashes: 4 every 8, the last cut at the line's end.
    EXPECT_EQ(dashSegments(QLineF(0, 0, 0, 18), 4, 8),
              (std::vector<QLineF>{{0, 0, 0, 4}, {0, 8, 0, 12}, {0, 16, 0, 18}}));
    EXPECT_EQ(dashSegments(QLineF(5, 3, 13, 3), 4, 8), (std::vector<QLineF>{{5, 3, 9, 3}}));

    // Fine grid rows per image height: 16 × height ÷ width, halves away from zero.
    const std::vector<std::pair<ProjectorResolution, int64_t>> rows{
        {ProjectorResolution::hd720p, 9}, {ProjectorResolution::wxga, 10}, {ProjectorResolution::hd1080p, 9},
        {ProjectorResolution::wuxga, 10}, {ProjectorResolution::wqhd, 9},  {ProjectorResolution::fourK, 9},
        {ProjectorResolution::dci4K, 8}};
    for (const auto &[resolution, q] : rows)
        EXPECT_EQ(fineGridRowsPerImage(projectors(1, 1, ProjectorSpec{resolution, 0, 0})), q) << storedText(resolution).toStdString();
    EXPECT_EQ(fineGridRowsPerImage(projectors(1, 1, std::nullopt)), 9);
    // Over the whole canvas from its origin: 3240 wide in steps of 120 (28 columns, the last
    // within half a step past the edge), 1080 tall in steps of 120 (10 rows).
    const std::vector<QLineF> grid = fineGridLines(projectors(2, 1, std::nullopt), QSizeF(3240, 1080));
    ASSERT_EQ(grid.size(), 38u);
    EXPECT_EQ(grid[27], QLineF(3240, 0, 3240, 1080));
    EXPECT_EQ(grid[37], QLineF(0, 1080, 3240, 1080));

    // Hatch: 45° down to the right, starting a rectangle's height left of it.
    const std::vector<QLineF> hatch = hatchLines(QRectF(10, 0, 20, 40), 8);
    ASSERT_EQ(hatch.size(), 8u);
    EXPECT_EQ(hatch.front(), QLineF(-30, 0, 30, 60));
    EXPECT_EQ(hatch.back(), QLineF(26, 0, 86, 60));
    const ScreenWall hd = projectors(2, 1, std::nullopt);
    EXPECT_DOUBLE_EQ(hatchSpacing(hd, 1), 43.2);
    EXPECT_DOUBLE_EQ(hatchSpacing(hd, 0.05), 80); // 4 view points
    EXPECT_DOUBLE_EQ(bracketArmLength(hd, 1), 86.4);
    EXPECT_DOUBLE_EQ(bracketArmLength(hd, 0.05), 120); // 6 view points

    EXPECT_EQ(cornerBrackets(QRectF(0, 0, 100, 50), 10),
              (std::array<QLineF, 8>{QLineF(0, 0, 10, 0), QLineF(0, 0, 0, 10), QLineF(100, 0, 90, 0),
                                     QLineF(100, 0, 100, 10), QLineF(0, 50, 10, 50), QLineF(0, 50, 0, 40),
                                     QLineF(100, 50, 90, 50), QLineF(100, 50, 100, 40)}));

    const ScreenWall wall = projectors(3, 2, std::nullopt);
    QStringList labels;
    for (int64_t r = 0; r < 2; ++r)
        for (int64_t c = 0; c < 3; ++c)
            labels << projectorLabel(wall, c, r);
    EXPECT_EQ(labels, (QStringList{"P1", "P2", "P3", "P4", "P5", "P6"}));
    EXPECT_DOUBLE_EQ(projectorLabelFontSize(wall, 1), 24);     // 0.18 × 1920 capped at 24 points
    EXPECT_DOUBLE_EQ(projectorLabelFontSize(wall, 0.001), 8000); // 8 points at least

    // The pattern: 768 wide (bars 768 ÷ 7), its middle at (image centre, five sixths down);
    // an offset moves every image's pattern alike.
    const double bar = 768.0 / 7;
    EXPECT_EQ(projectorSmpteRect(wall, 0, 0, {}), QRectF(576, 900 - 0.625 * bar, 768, 1.25 * bar));
    EXPECT_EQ(projectorSmpteRect(wall, 2, 1, QPointF(-50, 30)),
              QRectF(2640 + 576 - 50, 480 + 900 - 0.625 * bar + 30, 768, 1.25 * bar));
}

// Two 1080p projectors with a 600-pixel blend at scale 1.
TEST(ProjectorLayers, SeamsAreDashedAndHatchingStaysInsideTheBlend)
{
    const ScreenWall wall = projectors(2, 1, std::nullopt);
    const QColor fill = paletteForColorIndex(wall.colorIndex).light;
    const QImage plain = paint(GridSpec{.wall = wall});
    // Seams 2 pixels wide at x = 1320 and 1920: lit within a dash (rows 0–3, 8–11 …), the
    // fill in its gaps.
    for (const int x : {1319, 1320, 1919, 1920}) {
        for (const int y : {1, 10, 1073}) {
            EXPECT_GT(plain.pixelColor(x, y).lightness(), fill.lightness() + 40) << where(x, y);
            EXPECT_EQ(rgb(plain.pixelColor(x, y + 4)), rgb(fill)) << where(x, y + 4);
        }
    }
    EXPECT_EQ(rgb(plain.pixelColor(1318, 1)), rgb(fill));
    EXPECT_EQ(rgb(plain.pixelColor(1321, 1)), rgb(fill));

    // With guides, hatching shows on a row inside the blend and nowhere else on it: the fine
    // grid's columns (every 120) aside, the row is the plain fill outside 1320 … 1920.
    const QImage guided = paint(GridSpec{.wall = wall, .showGuideLines = true});
    const int y = 60;
    int hatched = 0;
    for (int x = 2; x < 3238; ++x) {
        const int column = x % 120;
        if (column >= 119 || column <= 0 || (x >= 1318 && x <= 1322) || (x >= 1918 && x <= 1922))
            continue;
        if (x > 1320 && x < 1920)
            hatched += rgb(guided.pixelColor(x, y)) != rgb(fill);
        else
            EXPECT_EQ(rgb(guided.pixelColor(x, y)), rgb(fill)) << where(x, y);
    }
    // A line every 43.2 pixels, about a pixel wide, across 600 pixels.
    EXPECT_GE(hatched, 14);
}

// One 720p projector with guides at scale 1: the outline all round, cyan brackets 57.6 long
// at its corners.
TEST(ProjectorLayers, OutlineAndCornerBrackets)
{
    const ScreenWall wall = projectors(1, 1, ProjectorSpec{ProjectorResolution::hd720p, 0, 0});
    const QImage image = paint(GridSpec{.wall = wall, .showGuideLines = true});
    const QColor fill = paletteForColorIndex(wall.colorIndex).light;
    // Bracket arms near each corner: cyan (low red); past the arm, the white outline.
    const std::vector<std::pair<QPoint, QPoint>> edges{
        {{0, 40}, {0, 300}}, {{40, 0}, {300, 0}}, {{1279, 680}, {1279, 300}}, {{1240, 719}, {900, 719}}};
    for (const auto &[bracket, outline] : edges) {
        const QColor b = image.pixelColor(bracket);
        const QColor o = image.pixelColor(outline);
        EXPECT_LT(b.red(), 110) << where(bracket.x(), bracket.y());
        EXPECT_GT(b.blue(), 190) << where(bracket.x(), bracket.y());
        EXPECT_GT(o.red(), fill.red() + 60) << where(outline.x(), outline.y());
        EXPECT_NEAR(o.red(), o.green(), 40) << where(outline.x(), outline.y());
    }
    EXPECT_GT(image.pixelColor(0, 60).red(), fill.red() + 60); // past the 57.6-pixel arm
}

// A 3 × 2 screen of 1080p projectors with numbers only: text near each image's centre and no
// lit pixel anywhere else but on the seams.
TEST(ProjectorLayers, OneNumberPerImage)
{
    const ScreenWall wall = projectors(3, 2, std::nullopt);
    const QImage image = paint(GridSpec{.wall = wall, .showPanelLabels = true});
    const QColor fill = paletteForColorIndex(wall.colorIndex).light;
    std::vector<int> litPerImage(6, 0);
    const auto onSeam = [](int v, std::initializer_list<int> seams) {
        for (const int s : seams)
            if (v >= s - 1 && v <= s + 1)
                return true;
        return false;
    };
    int stray = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); ++x) {
            if (onSeam(x, {1320, 1920, 2640, 3240}) || onSeam(y, {480, 1080}))
                continue;
            if (image.pixelColor(x, y).lightness() <= fill.lightness() + 60)
                continue;
            bool placed = false;
            for (int i = 0; i < 6; ++i) {
                const QRectF box = projectorImageRect(wall, i % 3, i / 3);
                if (std::abs(x - box.center().x()) < 40 && std::abs(y - box.center().y()) < 16) {
                    ++litPerImage[i];
                    placed = true;
                }
            }
            stray += !placed;
        }
    }
    EXPECT_EQ(stray, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(litPerImage[i], 20) << "P" << i + 1;
}

// Every image of two 1080p projectors shows the seven bars in hue order, moved together by
// the offset; an LED screen shows none.
TEST(ProjectorLayers, SmptePatternInEveryImageInHueOrder)
{
    const ScreenWall wall = projectors(2, 1, std::nullopt);
    GridSpec spec{.wall = wall, .showSmpte = true, .smpteOffset = QPointF(0.05, -0.1)};
    const QImage image = paint(spec);
    // Which channels are lit in each bar: white, yellow, cyan, green, magenta, red, blue.
    const std::array<std::array<bool, 3>, 7> lit{{{true, true, true}, {true, true, false}, {false, true, true},
                                                  {false, true, false}, {true, false, true}, {true, false, false},
                                                  {false, false, true}}};
    const QPointF offset(0.05 * 3240, -0.1 * 1080);
    for (int c = 0; c < 2; ++c) {
        const QRectF pattern = projectorSmpteRect(wall, c, 0, offset);
        const double bar = pattern.width() / 7;
        for (int i = 0; i < 7; ++i) {
            const QColor colour = image.pixelColor(QPointF(pattern.left() + (i + 0.5) * bar, pattern.top() + bar / 2).toPoint());
            const std::array<int, 3> channels{colour.red(), colour.green(), colour.blue()};
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(channels[k] > 150, lit[i][k]) << "image " << c << " bar " << i << " channel " << k;
        }
        // The ramp rises from black to white.
        const double rampY = pattern.top() + bar * 1.125;
        EXPECT_LT(image.pixelColor(QPointF(pattern.left() + 10, rampY).toPoint()).lightness(), 10);
        EXPECT_GT(image.pixelColor(QPointF(pattern.right() - 10, rampY).toPoint()).lightness(), 245);
    }
    // Where the pattern sits without the offset stays the fill.
    const QRectF home = projectorSmpteRect(wall, 0, 0, {});
    EXPECT_EQ(rgb(image.pixelColor(home.center().toPoint())), rgb(paletteForColorIndex(wall.colorIndex).light));

    const ScreenWall led = test::gridWall(ProductType::blackOnyx, 4, 2);
    const QImage withFlag = paint(GridSpec{.wall = led, .showSmpte = true});
    EXPECT_EQ(withFlag, paint(GridSpec{.wall = led}));
}

// The images meeting an area cover one rectangle, the union of their own: neighbours overlap or
// abut, or lie on each other when the blend is the whole image.
TEST(ProjectorLayers, TheImagesMeetingAnAreaCoverOneRectangle)
{
    struct Case
    {
        const char *name;
        ScreenWall wall;
    };
    const std::vector<Case> cases{
        {"blends", projectors(3, 2, ProjectorSpec{})},
        {"no blends", projectors(3, 2, ProjectorSpec{ProjectorResolution::hd1080p, 0, 0})},
        {"blends a pixel short of the image", projectors(40, 30, ProjectorSpec{ProjectorResolution::wuxga, 1919, 1199})},
        {"blends as wide as the image", projectors(4, 3, ProjectorSpec{ProjectorResolution::hd720p, 1280, 720})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QSizeF size = pictureSize(c.wall);
        for (const QRectF &area : {QRectF(QPointF(0, 0), size), QRectF(size.width() / 3, size.height() / 4, 2, 3),
                                   QRectF(size.width() - 1, size.height() - 1, 1, 1)}) {
            QRectF united;
            const ImageRange range = projectorImagesMeeting(c.wall, area);
            for (int64_t r = range.firstRow; r < range.endRow; ++r) {
                for (int64_t col = range.firstColumn; col < range.endColumn; ++col)
                    united = united.united(projectorImageRect(c.wall, col, r));
            }
            EXPECT_EQ(projectorImagesCover(c.wall, area), united);
            EXPECT_TRUE(united.contains(area)) << area.x() << "," << area.y();
        }
        EXPECT_TRUE(projectorImagesCover(c.wall, QRectF(-10, -10, 5, 5)).isEmpty());
    }
}
