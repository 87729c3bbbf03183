#include <gtest/gtest.h>

#include "grid/GridTestWalls.h"
#include "grid/ProcessorZones.h"
#include "grid/RenderColors.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "support/RecordingPaintDevice.h"
#include "model/ModelLimits.h"
#include "model/PanelGrid.h"
#include "model/ScreenPalette.h"

#include <QPicture>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace vm;

namespace {

const QColor kSentinel(255, 0, 255);

struct Layers
{
    bool labels = false;
    bool zones = false;
    bool guides = false;
    double overlay = 1.0;
};

QImage blankImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kSentinel);
    return image;
}

// The picture at `scale` view points per LED pixel, as a widget paints it.
QImage paint(const ScreenWall &wall, double scale, Layers layers = {})
{
    QImage image = blankImage(std::max(1, int(std::ceil(double(gridWidth(wall)) * scale))),
                              std::max(1, int(std::ceil(double(gridHeight(wall)) * scale))));
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintScreenGrid(painter, GridSpec{wall, scale, layers.labels, layers.zones, layers.guides, layers.overlay});
    return image;
}

bool near(const QColor &actual, const QColor &expected, int tolerance = 1)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

std::string text(const QColor &c)
{
    return "(" + std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue()) + ")";
}

QColor checkerColor(const ScreenWall &wall, int64_t colorRow, int64_t column)
{
    const ScreenPalette palette = paletteForColorIndex(wall.colorIndex);
    return (colorRow + column) % 2 == 0 ? palette.light : palette.dark;
}

// (column, cell) of every cell a tile is drawn in.
std::vector<std::pair<int64_t, int64_t>> cellsWithTiles(const ScreenWall &wall)
{
    std::vector<std::pair<int64_t, int64_t>> cells;
    const auto add = [&](CornerPosition corner) {
        const CornerCellIndex at = cornerCellIndex(wall, corner);
        cells.emplace_back(at.column, at.cell);
    };
    for (const auto corner : activeCornerTiles(wall))
        add(corner);
    for (const auto triangle : activeTriangleTiles(wall))
        add(cornerOf(triangle));
    for (const auto bigTriangle : activeBigTriangleTiles(wall))
        add(cornerOf(bigTriangle));
    return cells;
}

} // namespace

// At scale 1: each cell's centre in its checkerboard colour, two white pixel rows and columns
// inside every cell edge and the fill right after them; black outside each tile's cut.
TEST(ScreenGridPaint, FillsOutlinesAndTileCutsOfSmallWalls)
{
    struct Point
    {
        int x;
        int y;
        bool black; // else the fill of the cell it lies in
    };
    struct Case
    {
        const char *name;
        ScreenWall wall;
        std::vector<Point> cuts;
    };
    const std::vector<Case> cases{
        {"Black Onyx 2 × 2", test::gridWall(ProductType::blackOnyx, 2, 2, [](ScreenWall &w) { w.colorIndex = 3; }), {}},
        {"Graphite with a round corner at tl and a triangle at br",
         test::gridWall(ProductType::graphite, 2, 2,
                  [](ScreenWall &w) {
                      w.cornerTiles = {CornerPosition::tl};
                      w.triangleTiles = {TrianglePosition::br};
                  }),
         // Outside the quarter circle of radius 192 round (192, 192), and inside it; below the
         // triangle's diagonal in the bottom-right square, and above it.
         {{10, 10, true}, {60, 60, false}, {374, 758, true}, {212, 596, false}}},
        {"Graphite with big triangles at tr and bl",
         test::gridWall(ProductType::graphite, 2, 1,
                  [](ScreenWall &w) {
                      w.bigTriangleTiles = {BigTrianglePosition::tr, BigTrianglePosition::bl};
                  }),
         {{374, 40, true}, {200, 370, false}, {10, 374, true}, {180, 20, false}}},
        {"Graphite with round corners at tr and bl",
         test::gridWall(ProductType::graphite, 3, 2,
                  [](ScreenWall &w) { w.cornerTiles = {CornerPosition::tr, CornerPosition::bl}; }),
         {{566, 10, true}, {520, 60, false}, {10, 758, true}, {60, 708, false}}},
    };
    for (const Case &c : cases) {
        const QImage image = paint(c.wall, 1.0);
        const int pw = int(gridPanelWidth(c.wall));
        const std::vector<std::pair<int64_t, int64_t>> tileCells = cellsWithTiles(c.wall);
        for (int64_t column = 0; column < c.wall.widthPanels; ++column) {
            const std::vector<GridCell> cells = ledColumnCells(c.wall, column);
            for (int64_t index = 0; index < int64_t(cells.size()); ++index) {
                // The cut points below check the cells that hold a tile.
                if (std::find(tileCells.begin(), tileCells.end(), std::pair(column, index)) != tileCells.end())
                    continue;
                const GridCell &cell = cells[size_t(index)];
                const QColor fill = checkerColor(c.wall, cell.colorRow, column);
                const int x0 = int(column) * pw;
                const int x1 = x0 + pw - 1;
                const int y0 = int(cell.top);
                const int y1 = int(cell.top + cell.height) - 1;
                const int cx = (x0 + x1) / 2;
                const int cy = (y0 + y1) / 2;
                const std::string where = std::string(c.name) + " column " + std::to_string(column) + " top "
                                          + std::to_string(cell.top);
                EXPECT_TRUE(near(image.pixelColor(cx, cy), fill)) << where << " " << text(image.pixelColor(cx, cy));
                for (const auto &[edge, inside] : {std::pair{QPoint(x0, cy), QPoint(1, 0)},
                                                   std::pair{QPoint(x1, cy), QPoint(-1, 0)},
                                                   std::pair{QPoint(cx, y0), QPoint(0, 1)},
                                                   std::pair{QPoint(cx, y1), QPoint(0, -1)}}) {
                    EXPECT_EQ(image.pixelColor(edge), QColor(Qt::white)) << where;
                    EXPECT_EQ(image.pixelColor(edge + inside), QColor(Qt::white)) << where;
                    EXPECT_TRUE(near(image.pixelColor(edge + 2 * inside), fill)) << where;
                }
            }
        }
        for (const Point &point : c.cuts) {
            const QColor actual = image.pixelColor(point.x, point.y);
            if (point.black) {
                EXPECT_TRUE(near(actual, Qt::black)) << c.name << " " << point.x << "," << point.y << " " << text(actual);
            } else {
                EXPECT_FALSE(near(actual, Qt::black, 20)) << c.name << " " << point.x << "," << point.y;
                EXPECT_NE(actual, QColor(Qt::white)) << c.name << " " << point.x << "," << point.y;
            }
        }
    }
}

// Outlines are two view points at any zoom: two device pixels inside each cell edge.
TEST(ScreenGridPaint, OutlinesStayTwoPointsWideAtEveryScale)
{
    const ScreenWall wall = test::gridWall(ProductType::blackOnyx, 2, 2); // 144-pixel panels
    for (const double scale : {0.25, 0.5, 1.0, 2.0}) {
        const QImage image = paint(wall, scale);
        const int cell = int(144 * scale);
        const int y = cell / 2;
        const QColor fill = checkerColor(wall, 0, 0);
        EXPECT_EQ(image.pixelColor(0, y), QColor(Qt::white)) << scale;
        EXPECT_EQ(image.pixelColor(1, y), QColor(Qt::white)) << scale;
        EXPECT_TRUE(near(image.pixelColor(2, y), fill)) << scale;
        // Four white pixels between two cells.
        EXPECT_TRUE(near(image.pixelColor(cell - 3, y), fill)) << scale;
        for (int x = cell - 2; x < cell + 2; ++x)
            EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << scale << " x " << x;
        EXPECT_TRUE(near(image.pixelColor(cell + 2, y), checkerColor(wall, 0, 1))) << scale;
    }
}

TEST(ScreenGridPaint, WhiteLedPanelsShowOneDotPerPixelWithBlackBetween)
{
    const ScreenWall wall = test::gridWall(ProductType::roeVanishV8SMKII, 2, 1, [](ScreenWall &w) { w.colorIndex = 1; });
    // Six device pixels per LED pixel: a dot of radius 2.28 round each LED pixel's centre.
    const QImage image = paint(wall, 6.0);
    for (int64_t column = 0; column < 2; ++column) {
        const QColor fill = checkerColor(wall, 0, column);
        for (int k = 2; k < 110; k += 9) {
            for (int j = 2; j < 110; j += 13) {
                const int x = int(column) * 112 * 6 + k * 6;
                const int y = j * 6;
                EXPECT_TRUE(near(image.pixelColor(x + 3, y + 3), fill)) << column << " " << k << "," << j;
                EXPECT_TRUE(near(image.pixelColor(x, y), Qt::black)) << column << " " << k << "," << j;
            }
        }
    }

    // At one and at three device pixels per LED pixel the dots are exactly those a path of
    // circles of radius 0.38 round every pixel centre fills (a path per row of dots: the
    // same coverage as one per cell, since dots do not overlap, and far quicker for Qt).
    for (const double scale : {1.0, 3.0}) {
        const QImage picture = paint(wall, scale);
        QImage reference = blankImage(picture.width(), picture.height());
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(reference.rect(), Qt::black);
        painter.scale(scale, scale);
        for (int64_t column = 0; column < 2; ++column) {
            for (int j = 0; j < 112; ++j) {
                QPainterPath dots;
                for (int k = 0; k < 112; ++k)
                    dots.addEllipse(QPointF(double(column) * 112 + k + 0.5, j + 0.5), 0.38, 0.38);
                painter.fillPath(dots, checkerColor(wall, 0, column));
            }
        }
        painter.end();
        int differing = 0;
        const int margin = 3; // clear of the two-point outlines
        for (int y = margin; y < picture.height() - margin; ++y) {
            for (int x = margin; x < picture.width() - margin; ++x) {
                if (std::abs(x - int(112 * scale)) <= margin)
                    continue;
                if (!near(picture.pixelColor(x, y), reference.pixelColor(x, y), 2))
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << scale;
    }
}

TEST(ScreenGridPaint, ProcessorZoneLinesAreDashesOfSixPointsEveryTen)
{
    // Two units on thirty 144-pixel columns (4320 px, past one SX40's 4096): the boundary is
    // column 15, x = 2160 units.
    const ScreenWall wall = test::gridWall(ProductType::blackOnyx, 30, 4);
    const auto isYellow = [](const QColor &c) { return c.red() > 200 && c.green() > 150 && c.blue() < 80; };
    for (const double scale : {1.0, 0.25}) {
        const QImage image = paint(wall, scale, {.zones = true});
        const int x = int(2160 * scale);
        for (int period = 0; period < 3; ++period) {
            EXPECT_TRUE(isYellow(image.pixelColor(x, period * 10 + 2))) << scale << " " << period;
            EXPECT_TRUE(isYellow(image.pixelColor(x, period * 10 + 5))) << scale << " " << period;
            EXPECT_EQ(image.pixelColor(x, period * 10 + 7), QColor(Qt::white)) << scale << " " << period;
        }
    }
    // The export's overlay factor 3 widens the line from 2.75 to 8.25: x 2156 lies on it.
    const QColor fill = checkerColor(wall, 0, 14);
    EXPECT_TRUE(near(paint(wall, 1.0, {.zones = true}).pixelColor(2156, 2), fill));
    EXPECT_TRUE(isYellow(paint(wall, 1.0, {.zones = true, .overlay = 3}).pixelColor(2156, 2)));
}

namespace {

// A screen of 4096-pixel custom panels: each panel takes a unit of its own, every panel row a
// row of units, so zone lines stand on every panel edge.
ScreenWall panelPerUnitScreen(int64_t side)
{
    return test::makeScreen(side, side).withCustomPanels(kMaxCustomPanelPixels, kMaxCustomPanelPixels);
}

bool isZoneYellow(const QColor &c)
{
    return c.red() > 200 && c.green() > 150 && c.blue() < 80;
}

} // namespace

// Graphite 21 x 13 on VX4S, redundant, row by row: bands of 10 columns cut at every row, the last
// column cut after rows 3 and 8 (from the bottom, 5 rows a unit). Lines run down the bands' edges
// and across each band only where its own units part.
TEST(ScreenGridPaint, BandsOfColumnsAreCutAcrossOnlyWhereTheirOwnUnitsPart)
{
    const ScreenWall wall = test::gridWall(ProductType::graphite, 21, 13, [](ScreenWall &w) {
        w.processorType = ProcessorType::novaVX4S;
        w.redundancy = true;
        w.portFormula = PortFormula::simplest;
        w.frequency = Frequency::hz60;
        w.bitDepth = BitDepth::bit10;
        w.wiringRoutingMode = WiringRoutingMode::blRowMajor;
    });
    ASSERT_TRUE(ProcessorZones(wall).standsInColumns());
    const double scale = 0.25;
    const QImage image = paint(wall, scale, {.zones = true});
    const auto at = [&](int64_t x, int64_t y) { return image.pixelColor(int(double(x) * scale), int(double(y) * scale)); };
    const int64_t w = gridPanelWidth(wall);
    const int64_t h = gridPanelHeight(wall);
    // Dashes of 24 units every 40 at this scale: the points below lie 8 or 16 units into one.
    const int64_t dashed = 48;
    for (const int64_t edge : {10 * w, 20 * w}) {
        EXPECT_TRUE(isZoneYellow(at(edge, dashed))) << edge;
        EXPECT_TRUE(isZoneYellow(at(edge, 7 * h + dashed))) << edge;
    }
    const int64_t wideBand = 5 * w + dashed;
    const int64_t narrowBand = 20 * w + dashed;
    for (int64_t row = 1; row < 13; ++row) {
        EXPECT_TRUE(isZoneYellow(at(wideBand, row * h))) << "row " << row;
        EXPECT_EQ(isZoneYellow(at(narrowBand, row * h)), row == 3 || row == 8) << "row " << row;
    }
}

// Six panels by six at 64 pixels a panel, lines far apart: each line one stroke of the zone pen
// (0.9 yellow over the white panel outline, not two strokes over each other), dashes of six
// pixels every ten down every column boundary of every row of units and along every row boundary.
TEST(ScreenGridPaint, ZoneLinesFarApartAreOneStrokeEach)
{
    const ScreenWall wall = panelPerUnitScreen(6);
    const ProcessorZones zones(wall);
    ASSERT_EQ(zones.rowZoneCount(), 6);
    const double scale = 1.0 / 64;
    const QImage image = paint(wall, scale, {.zones = true});
    QColor stroke = kYellowColor;
    stroke.setRgbF(1.0f, float(0.9 * stroke.greenF() + 0.1), float(0.9 * stroke.blueF() + 0.1));
    // The first pixel at or after `from` that lies inside a dash, and one inside a gap.
    const auto inDash = [](int from) { return from + (13 - from % 10) % 10; };
    const auto inGap = [](int from) { return from + (18 - from % 10) % 10; };
    for (int64_t j = 0; j < zones.rowZoneCount(); ++j) {
        const int top = int(double(zones.zoneTop(j)) * scale);
        for (int64_t k = 0; k < zones.columnBoundaryCount(j); ++k) {
            const int x = int(double(zones.columnBoundary(k, j) * gridPanelWidth(wall)) * scale);
            const std::string where = "row " + std::to_string(j) + ", x " + std::to_string(x);
            EXPECT_TRUE(near(image.pixelColor(x, inDash(top + 16)), stroke, 3))
                << where << " " << text(image.pixelColor(x, inDash(top + 16)));
            EXPECT_EQ(image.pixelColor(x, inGap(top + 16)), QColor(Qt::white)) << where;
            EXPECT_FALSE(isZoneYellow(image.pixelColor(x + 32, top + 32))) << where;
        }
    }
    for (const int64_t boundary : zones.rowBoundaries()) {
        const int y = int(double(boundary) * scale);
        for (int panel = 0; panel < 6; ++panel) {
            const std::string where = "y " + std::to_string(y) + ", panel " + std::to_string(panel);
            EXPECT_TRUE(near(image.pixelColor(inDash(panel * 64 + 16), y), stroke, 3)) << where;
            EXPECT_EQ(image.pixelColor(inGap(panel * 64 + 16), y), QColor(Qt::white)) << where;
        }
    }
}

// The largest screen the editor takes, a million units in a thousand rows of units, seen whole
// at the size of a Summary card: zone lines stand on every panel edge, a fifth of a pixel apart,
// and rows of units as close; the dashes of the rows' column lines run into each other, so the
// layer covers the picture; none of its yellow shows without it.
TEST(ScreenGridPaint, TheLargestScreensZonesCoverItsPictureSeenWhole)
{
    const ScreenWall wall = test::largestCustomScreen(kMinCustomPanelSizeMM, kMaxCustomPanelSizeMM);
    const double scale = 210.0 / double(gridWidth(wall));
    const QImage with = paint(wall, scale, {.zones = true});
    const QImage without = paint(wall, scale);
    ASSERT_EQ(with.size(), QSize(210, 210));
    // Each 10 × 10 block, a dash period both ways, is all but wholly zone yellow.
    for (int by = 0; by + 10 <= with.height(); by += 10) {
        for (int bx = 0; bx + 10 <= with.width(); bx += 10) {
            int yellow = 0;
            for (int y = by; y < by + 10; ++y) {
                for (int x = bx; x < bx + 10; ++x) {
                    yellow += isZoneYellow(with.pixelColor(x, y));
                    EXPECT_FALSE(isZoneYellow(without.pixelColor(x, y))) << x << "," << y;
                }
            }
            EXPECT_GE(yellow, 90) << "block at " << bx << "," << by;
        }
    }
}

// Zone lines and rows of units two thirds of a pixel apart, drawn as bands with rows passed over,
// look as the same picture drawn on a device of four times the pixels (no row passed over there)
// and scaled down: the mean of each dash period's 10 × 10 block within a few levels.
TEST(ScreenGridPaint, DenseZoneLinesLookAsDrawnLargerAndScaledDown)
{
    const ScreenWall wall = panelPerUnitScreen(150);
    const double scale = 100.0 / double(gridWidth(wall));
    const QImage direct = paint(wall, scale, {.zones = true});
    QImage large = blankImage(4 * direct.width(), 4 * direct.height());
    {
        QPainter painter(&large);
        painter.scale(4 * scale, 4 * scale);
        paintScreenGrid(painter, GridSpec{.wall = wall, .scale = scale, .showProcessorSplits = true});
    }
    const QImage reduced =
        large.scaled(direct.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(direct.format());
    double worst = 0;
    for (int by = 0; by + 10 <= direct.height(); by += 10) {
        for (int bx = 0; bx + 10 <= direct.width(); bx += 10) {
            double sum[2][3] = {};
            for (int y = by; y < by + 10; ++y) {
                for (int x = bx; x < bx + 10; ++x) {
                    for (int i = 0; i < 2; ++i) {
                        const QColor c = (i == 0 ? direct : reduced).pixelColor(x, y);
                        sum[i][0] += c.red();
                        sum[i][1] += c.green();
                        sum[i][2] += c.blue();
                    }
                }
            }
            for (int channel = 0; channel < 3; ++channel)
                worst = std::max(worst, std::abs(sum[0][channel] - sum[1][channel]) / 100);
        }
    }
    EXPECT_LT(worst, 6.0);
}

TEST(ScreenGridPaint, CellNumbersAreSizedInPixels)
{
    // A 144-pixel panel at scale 1: a 16-pixel font (an image would draw 16 points 21 pixels
    // tall), its box ending 0.07 of a panel above the cell's bottom, 0.06 of a panel from its left.
    const ScreenWall wall = test::gridWall(ProductType::blackOnyx, 1, 1);
    const QImage image = paint(wall, 1.0, {.labels = true});
    int left = 1000;
    int top = 1000;
    int bottom = -1;
    for (int y = 3; y < 141; ++y) {
        for (int x = 3; x < 141; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
                left = std::min(left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, 0);
    EXPECT_GE(left, 8);
    EXPECT_LE(left, 12);
    EXPECT_LE(bottom, 134);
    const int inkHeight = bottom - top + 1;
    EXPECT_GE(inkHeight, 10);
    EXPECT_LE(inkHeight, 13);
}

TEST(ScreenGridPaint, ProjectorImagesFillTheirOverlapInOneColour)
{
    ScreenWall wall = test::gridWall(ProductType::projector, 2, 2, [](ScreenWall &w) {
        w.projectorSpec = ProjectorSpec{ProjectorResolution::hd720p, 280, 120};
        w.colorIndex = 5;
    });
    const QImage image = paint(wall, 0.5);
    ASSERT_EQ(image.size(), QSize(1140, 660));
    const QColor light = paletteForColorIndex(5).light;
    for (const QPoint point : {QPoint(0, 0), QPoint(320, 200), QPoint(570, 330), QPoint(1139, 659), QPoint(600, 10)})
        EXPECT_TRUE(near(image.pixelColor(point), light)) << point.x() << "," << point.y();
}

TEST(ScreenGridPaint, EmptyScreensAndPanelsWithoutPixelsDrawBlackOnly)
{
    ScreenWall flat = test::gridWall(ProductType::custom, 3, 3);
    CustomProduct spec;
    spec.pixelsTall = 0;
    flat.customSpec = spec;
    for (const ScreenWall &wall : {test::gridWall(ProductType::graphite, 0, 3), test::gridWall(ProductType::graphite, 3, 0),
                                   test::gridWall(ProductType::projector, 2, 0), flat}) {
        QImage image = blankImage(40, 40);
        QPainter painter(&image);
        paintScreenGrid(painter, GridSpec{.wall = wall, .showPanelLabels = true, .showProcessorSplits = true,
                                          .showGuideLines = true});
        painter.end();
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const QColor c = image.pixelColor(x, y);
                ASSERT_TRUE(c == kSentinel || c == QColor(Qt::black)) << x << "," << y;
            }
        }
    }
}

TEST(ScreenGridPaint, CustomPanelsKeepTheirPixelRows)
{
    // 100 × 100 pixels on a 500 × 1000 mm panel: three rows are 300 pixels, not 600.
    const ScreenWall wall = test::tallMillimetreCustomWall(2, 3);
    QImage image = blankImage(200, 600);
    QPainter painter(&image);
    paintScreenGrid(painter, GridSpec{.wall = wall});
    painter.end();
    EXPECT_TRUE(near(image.pixelColor(50, 250), checkerColor(wall, 2, 0)));
    EXPECT_EQ(image.pixelColor(50, 299), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 300), kSentinel);
    EXPECT_EQ(image.pixelColor(150, 599), kSentinel);
}

// What a clip or a smaller device shows is what the whole picture shows there (to the
// rasteriser's rounding of the thin guide lines when clipped or moved).
TEST(ScreenGridPaint, APartOfThePictureMatchesTheWholePicture)
{
    const ScreenWall wall = test::gridWall(ProductType::graphite, 4, 3, [](ScreenWall &w) {
        w.cornerTiles = {CornerPosition::tl};
        w.triangleTiles = {TrianglePosition::br};
        w.bigTriangleTiles = {BigTrianglePosition::bl};
        w.extraProcessors = 2;
        w.colorIndex = 2;
    });
    const Layers all{.labels = true, .zones = true, .guides = true};
    const QImage whole = paint(wall, 1.0, all);

    const QRect clip(150, 170, 400, 640);
    QImage clipped = blankImage(whole.width(), whole.height());
    QPainter clipPainter(&clipped);
    clipPainter.setClipRect(clip);
    paintScreenGrid(clipPainter, GridSpec{wall, 1.0, true, true, true, 1.0});
    clipPainter.end();

    const QPoint origin(300, 500);
    QImage window = blankImage(300, 400);
    QPainter windowPainter(&window);
    windowPainter.translate(-origin);
    paintScreenGrid(windowPainter, GridSpec{wall, 1.0, true, true, true, 1.0});
    windowPainter.end();

    int clipDiffers = 0;
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
        for (int x = clip.left(); x <= clip.right(); ++x)
            clipDiffers += !near(clipped.pixelColor(x, y), whole.pixelColor(x, y), 3);
    }
    EXPECT_EQ(clipDiffers, 0);
    int windowDiffers = 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x)
            windowDiffers += !near(window.pixelColor(x, y), whole.pixelColor(origin.x() + x, origin.y() + y), 3);
    }
    EXPECT_EQ(windowDiffers, 0);
}

TEST(ScreenGridPaint, AViewOfTheLargestWallVisitsOnlyWhatItShows)
{
    // A million panels asking for millions of units, every layer on: a 400 × 300 window
    // in its middle draws what it shows, and nothing for the cells and zones outside it. The
    // drawing steps are counted as a recording of them, whatever the machine's load: visiting
    // every cell would record millions.
    const ScreenWall wall = test::gridWall(ProductType::graphite, 1000, 1000, [](ScreenWall &w) {
        w.cornerTiles = {CornerPosition::tl, CornerPosition::br};
        w.extraProcessors = 5'000'000;
    });
    const auto paintWindow = [&wall](QPaintDevice &device) {
        QPainter painter(&device);
        painter.setClipRect(QRect(0, 0, 400, 300));
        painter.translate(-96000, -192000);
        paintScreenGrid(painter, GridSpec{wall, 1.0, true, true, true, 3.0});
    };
    QImage window = blankImage(400, 300);
    paintWindow(window);
    EXPECT_NE(window.pixelColor(200, 150), kSentinel);
    QPicture steps;
    paintWindow(steps);
    EXPECT_LT(steps.size(), 1024 * 1024);
}

// Outlines where panels are less than a device pixel apart: the columns and cells within a
// device pixel of the last one drawn are passed over, the last column and cell always drawn.
// Panel numbers only where a cell can hold one (a few pixels wide and tall); there every panel
// gets one.
TEST(ScreenGridPaint, NumbersAndOutlinesAreSpacedToTheDevicesPixels)
{
    // 100 × 50 Graphite panels of 192 × 384 pixels; 4 × 50 low custom panels of 4,096 × 16.
    const ScreenWall graphite = vm::test::gridWall(ProductType::graphite, 100, 50);
    const ScreenWall low = vm::test::gridWall(ProductType::custom, 4, 50, [](ScreenWall &w) {
        CustomProduct spec;
        spec.name = QStringLiteral("C4096x16");
        spec.pixelsWide = 4096;
        spec.pixelsTall = 16;
        spec.panelWidthMM = 500;
        spec.panelHeightMM = 500;
        w.customSpec = spec;
    });
    const struct
    {
        const char *name;
        const ScreenWall &wall;
        double devicePixelsPerPanelWidth;
        size_t numbers;
        const char *last;
    } cases[] = {
        {"panels half a pixel wide and a pixel tall: no numbers", graphite, 0.5, 0, nullptr},
        {"panels two pixels wide: no numbers", graphite, 2.0, 0, nullptr},
        {"panels four pixels wide: every panel numbered", graphite, 4.0, 100 * 50, "50.100"},
        {"low panels 256 pixels wide and one tall: no numbers", low, 256.0, 0, nullptr},
        {"low panels 1,024 pixels wide and four tall: every panel numbered", low, 1024.0, 4 * 50, "50.4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenWall &wall = c.wall;
        const double k = c.devicePixelsPerPanelWidth / double(gridPanelWidth(wall));
        vm::test::RecordingPaintDevice device(QSizeF(4200, 400));
        {
            QPainter painter(&device);
            painter.scale(k, k);
            paintScreenGrid(painter, GridSpec{wall, k, true});
        }
        std::vector<QString> numbers;
        for (const vm::test::PaintRecord &text : device.ofKind(vm::test::PaintRecord::Kind::text))
            numbers.push_back(text.text);
        EXPECT_EQ(numbers.size(), c.numbers);
        if (c.last) {
            EXPECT_NE(std::find(numbers.begin(), numbers.end(), QString::fromLatin1(c.last)), numbers.end());
            EXPECT_NE(std::find(numbers.begin(), numbers.end(), QStringLiteral("1.1")), numbers.end());
        }
        if (&wall != &graphite)
            continue;
        const size_t white = std::count_if(device.records().begin(), device.records().end(),
                                           [](const vm::test::PaintRecord &r) {
                                               return r.kind == vm::test::PaintRecord::Kind::stroke
                                                      && r.color == QColor(Qt::white);
                                           });
        EXPECT_EQ(white, c.devicePixelsPerPanelWidth < 1 ? size_t(51 * 50) : size_t(100 * 50));
    }
}
