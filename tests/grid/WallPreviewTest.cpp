// The editor's grid preview without widgets: the fit of its three layouts, the split
// sections' places and texts, the manual canvas read back from a painted picture, the zoom
// steps, the screens it previews and the export button's label.

#include "grid/CompositeGrid.h"
#include "grid/GridPngExport.h"
#include "grid/GridPreviewActions.h"
#include "grid/WallPreview.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"
#include "support/PngFileChecks.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>

namespace vm {
namespace {

using test::makeScreen;

// Square panels of 100 × 100 pixels: one point per pixel at 100 points per panel.
ScreenWall squareWall(int64_t columns, int64_t rows)
{
    return makeScreen(columns, rows).withCustomPanels(100, 100);
}

TEST(WallPreviewTest, PlainFitFollowsAreaZoomAndHalfRows)
{
    struct Case
    {
        const char *what;
        bool firstHalf, lastHalf;
        QSizeF area;
        double zoom;
        double points;
    };
    const Case cases[] = {
        {"fit down wins", false, false, {600, 240}, 1.0, 48},
        {"a quarter of the fit", false, false, {600, 240}, 0.25, 12},
        {"four times", false, false, {600, 240}, 4.0, 192},
        {"two half rows count one row less", true, true, {600, 240}, 1.0, 60},
        {"a collapsed area keeps the minimum", false, false, {0, 0}, 1.0, 2},
    };
    for (const Case &c : cases) {
        ScreenWall wall = squareWall(10, 5);
        wall.firstRowHalf = c.firstHalf;
        wall.lastRowHalf = c.lastHalf;
        const WallPreviewGeometry g = wallPreviewGeometry(wall, c.area, c.zoom);
        EXPECT_EQ(g.layout, WallPreviewLayout::plain) << c.what;
        EXPECT_DOUBLE_EQ(g.pointsPerPanel, c.points) << c.what;
        EXPECT_DOUBLE_EQ(g.gridSize.width(), 10 * c.points) << c.what;
        EXPECT_DOUBLE_EQ(g.gridSize.height(), previewEffectiveRows(wall) * c.points) << c.what;
    }
    const WallPreviewGeometry fitted = wallPreviewGeometry(squareWall(10, 5), {600, 240}, 1.0);
    EXPECT_EQ(fitted.frame, QRectF(0, 0, 480, 240));
    EXPECT_FALSE(fitted.manualCanvas);
}

TEST(WallPreviewTest, ColumnSplitShowsWholeBandsSideBySide)
{
    // Ten rows in three bands of three, the last holding the tenth row too. Rows set too:
    // columns win.
    ScreenWall wall = squareWall(4, 10);
    wall.canvasSplitCols = 3;
    wall.canvasSplitRows = 2;
    wall.canvasColSpacingX = 20;
    const WallPreviewGeometry g = wallPreviewGeometry(wall, {600, 240}, 1.0);
    ASSERT_EQ(g.layout, WallPreviewLayout::columnSplit);
    // Across 600 / (4 × 3) = 50 beats down 240 / 3 = 80; the gap is 20 px at 0.5 points each.
    EXPECT_DOUBLE_EQ(g.pointsPerPanel, 50);
    ASSERT_EQ(g.sections.size(), 3u);
    const double xs[] = {4, 214, 424};
    const char *outputs[] = {"out (0, 0)", "out (420, 0)", "out (840, 0)"};
    const double heights[] = {150, 150, 200};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g.sections[i].window, QRectF(xs[i], 4, 200, heights[i])) << i;
        EXPECT_EQ(g.sections[i].gridOrigin, QPointF(xs[i], 4 - 150.0 * double(i))) << i;
        EXPECT_EQ(g.sections[i].title, QStringLiteral("Band %1").arg(i + 1));
        EXPECT_EQ(g.sections[i].output, QString::fromLatin1(outputs[i]));
    }
    EXPECT_EQ(g.contentSize, QSizeF(628, 208));
}

TEST(WallPreviewTest, RowSplitStacksColumnGroups)
{
    // Ten columns in three groups of four, the last of two: the tenth column stands in it.
    ScreenWall wall = squareWall(10, 2);
    wall.canvasSplitRows = 3;
    wall.canvasRowSpacingY = 30;
    const WallPreviewGeometry g = wallPreviewGeometry(wall, {600, 240}, 1.0);
    ASSERT_EQ(g.layout, WallPreviewLayout::rowSplit);
    // Down 240 / (3 × 2) = 40 beats across 600 / 4 = 150; the gap is 30 px at 0.4 points each.
    EXPECT_DOUBLE_EQ(g.pointsPerPanel, 40);
    ASSERT_EQ(g.sections.size(), 3u);
    const double ys[] = {4, 96, 188};
    const char *outputs[] = {"out (0, 0)", "out (0, 230)", "out (0, 460)"};
    const double widths[] = {160, 160, 80};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(g.sections[i].window, QRectF(4, ys[i], widths[i], 80)) << i;
        EXPECT_EQ(g.sections[i].gridOrigin, QPointF(4 - 160.0 * double(i), ys[i])) << i;
        EXPECT_EQ(g.sections[i].title, QStringLiteral("Row %1").arg(i + 1));
        EXPECT_EQ(g.sections[i].output, QString::fromLatin1(outputs[i]));
    }
}

QImage render(const ScreenWall &wall, QSizeF area)
{
    const WallPreviewGeometry g = wallPreviewGeometry(wall, area, 1.0);
    QImage image(g.contentSize.toSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paintWallPreview(painter, wall, g);
    return image;
}

TEST(WallPreviewTest, ManualCanvasDimsWhatLiesOutside)
{
    // 600 × 300 pixels at one point each; a canvas 300 wide from (100, 50), as tall as the rest.
    const ScreenWall plain = squareWall(6, 3);
    ScreenWall wall = plain;
    wall.manualCanvasWidth = 300;
    wall.manualCanvasOffsetX = 100;
    wall.manualCanvasOffsetY = 50;
    const WallPreviewGeometry g = wallPreviewGeometry(wall, {600, 300}, 1.0);
    ASSERT_TRUE(g.manualCanvas);
    EXPECT_EQ(*g.manualCanvas, QRectF(100, 50, 300, 250));

    const QImage before = render(plain, {600, 300});
    const QImage after = render(wall, {600, 300});
    ASSERT_EQ(after.size(), QSize(600, 300));
    // Inside unchanged; left, right and above at 35 % of the grid's colour.
    for (const QPoint inside : {QPoint(250, 200), QPoint(150, 120)})
        EXPECT_EQ(after.pixel(inside), before.pixel(inside));
    for (const QPoint outside : {QPoint(50, 150), QPoint(550, 150), QPoint(300, 20)}) {
        const QColor was = before.pixelColor(outside);
        const QColor now = after.pixelColor(outside);
        EXPECT_NEAR(now.red(), was.red() * 0.35, 2) << outside.x() << "," << outside.y();
        EXPECT_NEAR(now.green(), was.green() * 0.35, 2);
    }
    // The white outline along the rectangle's top edge, inside a panel.
    EXPECT_GT(after.pixelColor(250, 50).lightness(), before.pixelColor(250, 50).lightness());

    // No pixels on an axis: no canvas to mark.
    ScreenWall empty = wall;
    empty.heightRows = 0;
    EXPECT_FALSE(manualCanvasRect(empty, {600, 300}));
}

// The preview's pill says what the exported picture's pill says: the canvas the file gets.
TEST(WallPreviewTest, PillReadsTheCanvasTheFilesGet)
{
    struct Case
    {
        const char *name;
        std::optional<int64_t> width, height;
        int64_t offsetY;
        std::optional<QString> pill;
    };
    // ROE Graphite 20 × 8: 3840 × 3072 pixels.
    const Case cases[] = {
        {"no override: the screen's own size", std::nullopt, std::nullopt, 0, std::nullopt},
        {"width set, from y 768", 2688, std::nullopt, 768, QStringLiteral("2688×2304")},
        {"both set", 2688, 2000, 768, QStringLiteral("2688×2000")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenWall wall = makeScreen(20, 8).with([&](ScreenWall &w) {
            w.manualCanvasWidth = c.width;
            w.manualCanvasHeight = c.height;
            w.manualCanvasOffsetY = c.offsetY;
        });
        EXPECT_EQ(previewPillResolution(wall), c.pill);
        EXPECT_EQ(previewPillResolution(wall).value_or(resolutionText(wall)), compositeResolutionLabel(wall));
    }
}

TEST(WallPreviewTest, BandsAreClippedAndTitledInYellow)
{
    ScreenWall wall = squareWall(4, 10);
    wall.canvasSplitCols = 3;
    wall.canvasColSpacingX = 20;
    const QImage image = render(wall, {600, 240});
    // The gap between the first two bands stays black; inside a band the grid shows.
    EXPECT_EQ(image.pixel(209, 80), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(100, 80), qRgb(0, 0, 0));
    // Yellow title text in each band's top-left corner.
    for (const int x0 : {4, 214, 424}) {
        int yellow = 0;
        for (int y = 7; y < 40; ++y)
            for (int x = x0 + 3; x < x0 + 80; ++x) {
                const QColor c = image.pixelColor(x, y);
                yellow += c.red() > 180 && c.green() > 180 && c.blue() < 90;
            }
        EXPECT_GT(yellow, 20) << x0;
    }
}

// A split preview draws the canvas remap file's own pill: whole inside one section, stating
// the remapped canvas's size, and at one point per pixel the very pixels the file shows; the
// grid's own pill, which the sections would cut, is gone.
TEST(WallPreviewTest, SplitPreviewDrawsTheRemapFilesPill)
{
    struct Case
    {
        const char *name;
        ScreenWall wall;
        // One point per pixel: 100 points per panel.
        QSizeF area;
        QString resolution;
    };
    const auto edited = [](ScreenWall wall, const std::function<void(ScreenWall &)> &edit) {
        edit(wall);
        return wall;
    };
    const std::vector<Case> cases{
        {"two bands of a 4 × 4 screen, its middle on the line between them",
         edited(squareWall(4, 4), [](ScreenWall &w) { w.canvasSplitCols = 2; w.canvasColSpacingX = 20; }), {820, 200},
         QStringLiteral(u"820×200")},
        {"three strips of a 6 × 2 screen", edited(squareWall(6, 2), [](ScreenWall &w) { w.canvasSplitRows = 3; w.canvasRowSpacingY = 30; }),
         {200, 660}, QStringLiteral(u"200×660")},
        {"a pill moved down onto the second band",
         edited(squareWall(4, 4), [](ScreenWall &w) { w.canvasSplitCols = 2; w.pillOffsetFY = 0.3; }), {800, 200},
         QStringLiteral(u"800×200")},
    };
    const test::ScreenshotFolder shots;
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.wall.name = QStringLiteral("Wall");
        const WallPreviewGeometry g = wallPreviewGeometry(c.wall, c.area, 1.0);
        ASSERT_DOUBLE_EQ(g.pointsPerPanel, 100);
        const std::optional<WallPreviewPill> shown = wallPreviewPill(c.wall, g);
        const std::optional<RemapPill> filed = canvasRemapPill(c.wall, canvasRemapOptions(c.wall, nullptr));
        ASSERT_TRUE(shown && filed);
        // The remapped canvas's size, not the screen's own.
        EXPECT_EQ(shown->pill.resolution, c.resolution);
        EXPECT_NE(shown->pill.resolution, pixelSizeText(pixelWidth(c.wall), pixelHeight(c.wall)));
        EXPECT_EQ(shown->pill.title, QStringLiteral("Wall"));
        EXPECT_EQ(shown->pill.title, filed->title);
        EXPECT_EQ(shown->pill.resolution, filed->resolution);
        EXPECT_EQ(shown->pill.sectionNumber, filed->sectionNumber);
        const QRectF rect = shown->rect();
        EXPECT_EQ(rect.size(), filed->rect.size());
        EXPECT_DOUBLE_EQ(shown->pill.titleSize, filed->titleSize);
        int holding = 0;
        for (const WallPreviewSection &section : g.sections)
            holding += section.window.contains(rect) ? 1 : 0;
        EXPECT_EQ(holding, 1);

        // The file, read back by an independent reader.
        const PngBytes png = renderCanvasRemapImage(c.wall, nullptr);
        ASSERT_FALSE(png.bytes.isEmpty()) << png.failure.toStdString();
        const test::PngReading written = test::readPngBytesIndependently(png.bytes);
        ASSERT_TRUE(written.problem.isEmpty()) << written.problem.toStdString();
        const QImage preview = render(c.wall, c.area);
        const QString stem = QString::fromLatin1(c.name).left(14).replace(QLatin1Char(' '), QLatin1Char('-'));
        preview.save(shots.file(QStringLiteral("preview-pill-%1.png").arg(stem)));
        written.image.save(shots.file(QStringLiteral("remap-file-pill-%1.png").arg(stem)));

        // The pill's pixels: the fill lets 8 % of what lies below through, and the grids under
        // it differ in their labels, so a small tolerance. The preview names each section in its
        // corner, which the file does not: where that name lies under the file's pill, the
        // preview's pill moves off it within the section (PillOffLabelsTest), and only its size
        // and texts stay the file's.
        const QPointF inSectionFile = filed->rect.topLeft() - filed->section.target.topLeft();
        const QPointF inSectionPreview = shown->pill.rect.topLeft() - shown->pill.section.target.topLeft();
        if (inSectionFile == inSectionPreview) {
            const QRect inFile = filed->rect.toAlignedRect();
            const QRect inPreview = rect.toAlignedRect();
            ASSERT_EQ(inFile.size(), inPreview.size());
            EXPECT_TRUE(test::sameImage(preview.copy(inPreview), written.image.copy(inFile), 24, inFile.width()));
        }

        // Another name changes the preview only where the pills lie: no cut pill elsewhere.
        ScreenWall renamed = c.wall;
        renamed.name = QStringLiteral("Another wall");
        const std::optional<WallPreviewPill> renamedPill = wallPreviewPill(renamed, g);
        ASSERT_TRUE(renamedPill);
        const QRect allowed = rect.united(renamedPill->rect()).toAlignedRect().adjusted(-1, -1, 1, 1);
        const QImage other = render(renamed, c.area);
        ASSERT_EQ(other.size(), preview.size());
        int outside = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                outside += preview.pixel(x, y) != other.pixel(x, y) && !allowed.contains(x, y);
        EXPECT_EQ(outside, 0);
    }
}

TEST(GridPreviewActionsTest, ZoomStepsStayWithinBounds)
{
    double zoom = 1.0;
    for (int i = 0; i < 4; ++i)
        zoom = zoomedIn(zoom);
    EXPECT_EQ(zoomPercentLabel(zoom), QStringLiteral("200%"));
    for (int i = 0; i < 9; ++i)
        zoom = zoomedIn(zoom);
    EXPECT_EQ(zoomPercentLabel(zoom), QStringLiteral("400%"));
    for (int i = 0; i < 20; ++i)
        zoom = zoomedOut(zoom);
    EXPECT_EQ(zoomPercentLabel(zoom), QStringLiteral("25%"));
}

TEST(GridPreviewActionsTest, PreviewListAndButtonLabel)
{
    const QUuid group = QUuid::createUuid();
    ScreenWall main = makeScreen(10, 10).withCustomPanels(192, 108).named("Main Wall");
    ScreenWall canvas = main;
    canvas.id = QUuid::createUuid();
    canvas.manualCanvasWidth = 1000;
    canvas.manualCanvasHeight = 500;
    ScreenWall split = main;
    split.id = QUuid::createUuid();
    split.canvasSplitRows = 2;
    ScreenWall tall = main;
    tall.id = QUuid::createUuid();
    tall.manualCanvasOffsetY = 100;
    const ScreenWall lead = makeScreen(4, 2).named("A").inGroup(group).with([](ScreenWall &w) { w.canvasSplitCols = 2; });
    const ScreenWall b = makeScreen(4, 2).named("B").inGroup(group);
    const ScreenWall c = makeScreen(4, 2).named("C").inGroup(group);
    const QUuid lonelyGroup = QUuid::createUuid();
    const ScreenWall lonelyLead =
        makeScreen(4, 2).named("L").inGroup(lonelyGroup).with([](ScreenWall &w) { w.canvasSplitRows = 2; });
    const ScreenWall unsized = makeScreen(0, 2).named("U").inGroup(lonelyGroup);
    const std::vector<ScreenWall> walls{main, canvas, split, tall, lead, b, c, lonelyLead, unsized};

    EXPECT_EQ(previewExportLabel(main, walls), QStringLiteral("Export PNG (1920\u00D71080px)"));
    EXPECT_EQ(previewExportLabel(canvas, walls), QStringLiteral("Export PNG (1000\u00D7500px)"));
    EXPECT_EQ(previewExportLabel(tall, walls), QStringLiteral("Export PNG (1920\u00D7980px)"));
    EXPECT_EQ(previewExportLabel(split, walls),
              QStringLiteral("Export PNG (%1\u00D7%2px)").arg(canvasWidth(split)).arg(canvasHeight(split)));
    EXPECT_EQ(previewExportLabel(lead, walls), QStringLiteral("Export PNGs (3 screens)"));
    EXPECT_TRUE(previewShowsGroupCanvas(lead, walls));
    // A group whose other members are unconfigured previews and exports its first screen alone.
    EXPECT_EQ(previewWalls(lonelyLead, walls).size(), 1u);
    EXPECT_FALSE(previewShowsGroupCanvas(lonelyLead, walls));
    const PixelSize size = gridExportSize(lonelyLead);
    EXPECT_EQ(previewExportLabel(lonelyLead, walls),
              QStringLiteral("Export PNG (%1\u00D7%2px)").arg(size.width).arg(size.height));
    EXPECT_TRUE(previewWalls(makeScreen(0, 3), walls).empty());
}

} // namespace
} // namespace vm
