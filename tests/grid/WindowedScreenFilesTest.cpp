// Screens whose manual canvas window shows part of their panels, opened through the store as the
// crew opens them. The window is the screen's picture: each unit's per-processor file is the part
// of that picture (the PNG the grid export writes) that its panels occupy, window offsets and
// split parts included; the zones drawn over the screen lie over the driven panels only, each
// titled in the middle of its unit's file and naming where that file starts on the canvas; the
// editor's reason names what a unit drives, not the panels outside the window. All of it after
// opening, after Route All and after save then open.

#include "ExportTestSupport.h"

#include "grid/CompositeGrid.h"
#include "grid/GridPngExport.h"
#include "grid/ProcessorZones.h"
#include "model/ScreenPorts.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/OpenedReproShow.h"
#include "support/PngFileChecks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <cmath>
#include <ostream>
#include <vector>

namespace vm {
namespace {

struct UnitFile
{
    int64_t number;
    int64_t x; // in the picture
    int64_t y;
    int64_t width;
    int64_t height;
};

struct WindowShow
{
    const char *file;
    std::vector<UnitFile> files;
    // The panels the units drive inside the window, in the screen's pixels.
    QRect driven;
    const char *reason;

    friend void PrintTo(const WindowShow &show, std::ostream *out) { *out << show.file; }
};

// The picture painted as the export paints it, one region at a time.
QImage painted(const PngPicture &picture)
{
    QImage image(int(picture.width), int(picture.height), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    picture.paint(painter);
    return image;
}

// Where the pixels of `a` and `b` differ inside `area`; an empty rectangle when nowhere.
QRect differing(const QImage &a, const QImage &b, const QRect &area)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

class WindowedScreenFilesTest : public test::OpenedReproShow<::testing::TestWithParam<WindowShow>>
{
protected:
    void expectFilesCutFromThePicture(const char *stage, bool independentReaders)
    {
        SCOPED_TRACE(stage);
        const WindowShow &show = GetParam();
        ASSERT_EQ(store.walls().size(), 1u);
        const ScreenWall &wall = store.walls().front();
        EXPECT_EQ(processorWarnings(wall).value_or(QString()), QString::fromUtf8(show.reason));

        // The files the route's units give, where the picture holds their panels.
        const std::vector<ExportTile> tiles = perProcessorTiles(wall);
        ASSERT_EQ(tiles.size(), show.files.size());
        for (size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i].number, show.files[i].number) << i;
            EXPECT_EQ(tiles[i].x, show.files[i].x) << i;
            EXPECT_EQ(tiles[i].y, show.files[i].y) << i;
            EXPECT_EQ(tiles[i].size, (PixelSize{show.files[i].width, show.files[i].height})) << i;
        }

        // Each written file is its region of the written picture, pixel for pixel.
        GridExportFlags flags;
        flags.showPill = true;
        flags.showPanelLabels = true;
        const QDir folder(dir.filePath(QString::fromLatin1(stage)));
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        const CompositeOptions options = perProcessorOptions(wall, nullptr, flags);
        const QString picturePath = folder.filePath(QStringLiteral("picture.png"));
        ASSERT_FALSE(writeGridPngFile(picturePath, gridPngPicture(wall, options)));
        const QImage picture(picturePath);
        ASSERT_EQ(picture.size(), QSize(int(gridExportSize(wall).width), int(gridExportSize(wall).height)));
        const PngRegion region = gridPngRegion(wall);
        EXPECT_TRUE(exportPerProcessorPNGs(wall, nullptr, flags, folder.path()).empty());
        for (const ExportTile &tile : tiles) {
            SCOPED_TRACE(tile.fileName.toStdString());
            const QImage expected = test::regionOf(picture, int(tile.x - region.x), int(tile.y - region.y),
                                                   int(tile.size.width), int(tile.size.height));
            // Read by readers not ours once; the stages after by Qt's.
            const QString path = folder.filePath(tile.fileName);
            if (independentReaders)
                EXPECT_TRUE(test::pngFileHolds(path, expected, test::kStripEdgeTolerance, test::kCutGlyphPixels));
            else
                EXPECT_TRUE(test::sameImage(QImage(path), expected, test::kStripEdgeTolerance, test::kCutGlyphPixels));
            // Panels from edge to edge: no black band of a place outside the window.
            for (const int x : {20, int(tile.size.width) - 20}) {
                const QRgb pixel = expected.pixel(x, int(tile.size.height) / 3);
                EXPECT_GT(qRed(pixel) + qGreen(pixel) + qBlue(pixel), 60) << "x " << x;
            }
        }

        // The zones cover the driven panels; each titles its unit in the middle of the unit's file
        // and names where the file starts on the canvas.
        const ProcessorZones zones(wall);
        EXPECT_EQ(QRect(QPoint(int(zones.areaLeft()), int(zones.areaTop())),
                        QPoint(int(zones.areaRight()) - 1, int(zones.areaBottom()) - 1)),
                  show.driven);
        CompositeOptions unzoned = options;
        unzoned.showProcessorZones = false;
        for (const ExportTile &tile : tiles) {
            SCOPED_TRACE(tile.number);
            const auto [row, column] =
                zones.zoneAt(tile.x + wall.manualCanvasOffsetX + 1, tile.y + wall.manualCanvasOffsetY + 1);
            EXPECT_EQ(zones.title(row, column), QStringLiteral("SX40 #") + QString::number(tile.number));
            const std::optional<QString> output = zones.outputLabel(row, column);
            if (tile.x != 0 || tile.y != 0) {
                EXPECT_EQ(output.value_or(QString()), QStringLiteral("(%1, %2)").arg(tile.x).arg(tile.y));
            }
            // The title across the file's middle rows, clear of the zone lines at its edges and
            // of the output label at its top.
            const int64_t middle = tile.size.height / 2;
            const PixelSize band{tile.size.width, 80};
            const QImage withZones = painted(compositeRegion(wall, options, tile.x, tile.y + middle - 40, band));
            const QImage without = painted(compositeRegion(wall, unzoned, tile.x, tile.y + middle - 40, band));
            const QRect title = differing(withZones, without, QRect(30, 0, int(tile.size.width) - 60, 80));
            ASSERT_FALSE(title.isEmpty());
            EXPECT_NEAR((title.left() + title.right() + 1) / 2.0, tile.size.width / 2.0, 3.0);
        }

        // In the editor's picture of the whole screen, nothing of the zones outside the window.
        const double scale = 0.25;
        const auto canvasAware = [&](bool zonesShown) {
            const QSizeF size = canvasAwareSize(wall) * scale;
            QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.scale(scale, scale);
            CompositeOptions o;
            o.showProcessorZones = zonesShown;
            paintCanvasAwareGrid(painter, CompositeSpec{wall, scale, o, {}});
            return image;
        };
        const QImage zoned = canvasAware(true);
        const QImage plain = canvasAware(false);
        const QRect window = QRectF(canvasRectangle(wall).topLeft() * scale, canvasRectangle(wall).size() * scale)
                                 .toAlignedRect()
                                 .adjusted(-3, -3, 3, 3);
        int outside = 0;
        for (int y = 0; y < zoned.height(); ++y) {
            for (int x = 0; x < zoned.width(); ++x)
                outside += !window.contains(x, y) && zoned.pixel(x, y) != plain.pixel(x, y);
        }
        EXPECT_EQ(outside, 0) << "zone pixels outside the window";
    }
};

TEST_P(WindowedScreenFilesTest, EachUnitsFileIsWhatThePictureShowsOfItsPanels)
{
    open(QString::fromLatin1(GetParam().file));
    expectFilesCutFromThePicture("opened", true);

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    expectFilesCutFromThePicture("routed", false);

    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    expectFilesCutFromThePicture("reopened", false);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, WindowedScreenFilesTest,
    ::testing::Values(
        // ROE Graphite 24 x 6 (4,608 x 2,304 px) under a window 4,032 px wide from x 384: columns
        // 2 to 22. Its 126 panels take two SX40, rows 1-5 and row 6; neither is wider than a unit's
        // raster, the screen's 6 rows are taller.
        WindowShow{"window-graphite-24x6-SX40-processor-files-shifted-by-the-window.ledproject",
                   {{1, 0, 0, 4032, 1920}, {2, 0, 1920, 4032, 384}},
                   QRect(384, 0, 4032, 2304),
                   "total pixels exceed SX40 budget \u00B7 2304px tall > 2160px raster limit"},
        // Lightking RD2.5 15 x 5 (200-px panels) under a 2,790 x 620 window at (172, 371), split
        // at column 11: a lone screen's split column places nothing, so one unit drives the
        // window's panels, no file is cut and the one zone is the screen's, as any one unit's
        // (it once took a unit a part, "split parts apart").
        WindowShow{"split-manual-window-rd25-15x5-split-11-part2-at-1281-13561-SX40-1-unit-2-needed.ledproject",
                   {},
                   QRect(0, 0, 3000, 1000),
                   ""}));

} // namespace
} // namespace vm
