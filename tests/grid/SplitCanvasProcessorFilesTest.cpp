// A lone screen split into bands of rows (side by side) or row sections (stacked) hands its
// processor a canvas of its own: each unit's per-processor file is the box of that unit's panels
// where that canvas puts them, a region of the canvas picture, within the unit's raster. A unit
// that takes panels of two bands gets one region of the canvas, never the rows between them on
// the screen. Crew files as opened, after Route All and after save then open; then shows made
// through the store from fixed seeds, with and without a manual window.

#include "ExportTestSupport.h"

#include "grid/CompositeGrid.h"
#include "grid/GridPngExport.h"
#include "model/CanvasLayout.h"
#include "model/CustomProduct.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "wiring/router/RouteUnits.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/GeneratedSettings.h"
#include "support/OpenedReproShow.h"
#include "support/PngFileChecks.h"
#include "support/SeededGenerator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QRect>
#include <QTemporaryDir>

#include <map>
#include <ostream>
#include <vector>

namespace vm {
namespace {

struct UnitRegion
{
    int64_t number;
    QRect rect;

    friend bool operator==(const UnitRegion &, const UnitRegion &) = default;
    friend void PrintTo(const UnitRegion &r, std::ostream *out)
    {
        *out << "unit " << r.number << ": " << r.rect.width() << "x" << r.rect.height() << " at (" << r.rect.x()
             << ", " << r.rect.y() << ")";
    }
};

// Each main unit's panels where the canvas puts them, by unit number (from 1): every cell of the
// route's chains moved from its place in the screen's picture to its part's place on the canvas
// (the remap's placements), cut at that part's edges.
std::map<int64_t, std::vector<QRect>> unitCellsOnCanvas(const ScreenWall &wall)
{
    const ScreenWall *const alone[] = {&wall};
    const GroupMembers members(alone);
    const int64_t mainUnits = routingUnitCount(members);
    const std::vector<RemapPlacement> placements = canvasRemapPlacements(wall);
    const QPoint grid = compositeGridFrame(wall).topLeft().toPoint();
    const int64_t pw = panelPixelWidth(wall);
    std::map<int64_t, std::vector<QRect>> units;
    for (const SignalPortAssignment &a : *routedUnitAssignments(members)) {
        if (wall.processorRedundancy && a.portID.processorIndex >= mainUnits)
            continue;
        for (const PanelCoord &panel : a.panelChain) {
            const int top = panel.row == 0 ? 0 : int(displayRowBottom(wall, panel.row - 1, panel.col));
            const QRect cell = QRect(QPoint(int(panel.col * pw), top),
                                     QPoint(int((panel.col + 1) * pw) - 1,
                                            int(displayRowBottom(wall, panel.row, panel.col)) - 1))
                                   .translated(grid);
            for (const RemapPlacement &p : placements) {
                const QRect source = p.source.toRect();
                const QRect common = cell & source;
                if (!common.isEmpty())
                    units[a.portID.processorIndex + 1].push_back(
                        common.translated(p.target.toRect().topLeft() - source.topLeft()));
            }
        }
    }
    return units;
}

std::vector<UnitRegion> regionsOf(const std::map<int64_t, std::vector<QRect>> &cells)
{
    std::vector<UnitRegion> regions;
    for (const auto &[unit, rects] : cells) {
        QRect box;
        for (const QRect &r : rects)
            box |= r;
        if (!box.isEmpty())
            regions.push_back({unit, box});
    }
    return regions;
}

// The files the export writes for the screen, read back: each equal to its region of the canvas
// picture (the canvas remap painted with the files' own overlays), its own panels drawn where the
// canvas puts them, its size that region's and within one unit's raster.
void expectFilesAreTheirRegionsOfTheCanvas(const ScreenWall &wall, const QString &folder, bool independentReaders,
                                           const std::vector<UnitRegion> *handFigures = nullptr)
{
    const std::map<int64_t, std::vector<QRect>> cells = unitCellsOnCanvas(wall);
    const std::vector<UnitRegion> expected = cells.size() >= 2 ? regionsOf(cells) : std::vector<UnitRegion>{};
    if (handFigures) {
        EXPECT_EQ(expected, *handFigures) << "the route's units stand elsewhere on the canvas than worked out by hand";
    }

    const std::vector<ExportTile> tiles = perProcessorTiles(wall);
    std::vector<UnitRegion> files;
    for (const ExportTile &tile : tiles) {
        files.push_back({tile.number, QRect(int(tile.x), int(tile.y), int(tile.size.width), int(tile.size.height))});
        EXPECT_TRUE(tile.fileName.endsWith(QStringLiteral("_%1x%2.png").arg(tile.size.width).arg(tile.size.height)));
        EXPECT_LE(tile.size.width, maxCanvasWidth(wall.processorType)) << tile.fileName.toStdString();
        EXPECT_LE(tile.size.height, maxCanvasHeight(wall.processorType)) << tile.fileName.toStdString();
    }
    EXPECT_EQ(files, expected);
    if (tiles.empty())
        return;

    GridExportFlags flags;
    flags.showPill = true;
    flags.showPanelLabels = true;
    // A canvas of the crew's size is larger than Qt reads by default.
    const int allocationLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const auto restore = qScopeGuard([&] { QImageReader::setAllocationLimit(allocationLimit); });
    const QString canvasPath = QDir(folder).filePath(QStringLiteral("canvas.png"));
    ASSERT_FALSE(writeGridPngFile(canvasPath, canvasRemapPicture(wall, perProcessorOptions(wall, nullptr, flags))));
    const QImage canvas(canvasPath);
    ASSERT_EQ(canvas.size(), QSize(int(canvasWidth(wall)), int(canvasHeight(wall))));
    ASSERT_TRUE(exportPerProcessorPNGs(wall, nullptr, flags, folder).empty());
    for (const ExportTile &tile : tiles) {
        SCOPED_TRACE(tile.fileName.toStdString());
        const QString path = QDir(folder).filePath(tile.fileName);
        const QImage file(path);
        ASSERT_EQ(file.size(), QSize(int(tile.size.width), int(tile.size.height)));
        const QImage region = test::regionOf(canvas, int(tile.x), int(tile.y), file.width(), file.height());
        if (independentReaders)
            EXPECT_TRUE(test::pngFileHolds(path, region, test::kStripEdgeTolerance, test::kCutGlyphPixels));
        else
            EXPECT_TRUE(test::sameImage(file, region, test::kStripEdgeTolerance, test::kCutGlyphPixels));
        // Each of its panels lit where the canvas puts it: a point a quarter in from two corners.
        const auto lit = [&](int x, int y) {
            const QRgb pixel = file.pixel(x - int(tile.x), y - int(tile.y));
            return qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 30;
        };
        int dark = 0;
        for (const QRect &cell : cells.at(tile.number)) {
            if (cell.width() < 4 || cell.height() < 4)
                continue;
            const int x = cell.x() + cell.width() / 4;
            const int y = cell.y() + cell.height() / 4;
            dark += lit(x, y) || lit(cell.right() - cell.width() / 4, cell.bottom() - cell.height() / 4) ? 0 : 1;
        }
        EXPECT_EQ(dark, 0) << "panels of the unit drawn black in its file";
    }
}

struct CrewShow
{
    const char *file;
    std::vector<UnitRegion> files;

    friend void PrintTo(const CrewShow &show, std::ostream *out) { *out << show.file; }
};

class SplitCanvasProcessorFiles : public test::OpenedReproShow<::testing::TestWithParam<CrewShow>>
{
};

TEST_P(SplitCanvasProcessorFiles, EachUnitsFileIsItsRegionOfTheCanvas)
{
    checkOpenedRoutedAndReopened(QString::fromLatin1(GetParam().file), [this](const char *stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(store.walls().size(), 1u);
        const ScreenWall wall = store.walls().front();
        const QString folder = dir.filePath(QString::fromLatin1(stage));
        ASSERT_TRUE(QDir().mkpath(folder));
        expectFilesAreTheirRegionsOfTheCanvas(wall, folder, QByteArray(stage) == "opened", &GetParam().files);
    });
}

INSTANTIATE_TEST_SUITE_P(
    CrewShows, SplitCanvasProcessorFiles,
    ::testing::Values(
        // Helios, RD(O)3 16 x 39 (2,048 x 9,984) in two bands of 19 and 20 rows: a 4,096 x 5,120
        // canvas. Unit 1 drives rows 0-15 of band 1 and rows 19-34 of band 2, side by side at the
        // canvas's top; unit 2 the rows under them. Not the 2,048 x 8,960 and 2,048 x 5,888 boxes
        // their panels make on the screen.
        CrewShow{"helios-rdo3-16x39-2-bands-per-processor-files-2048x8960-past-4320-raster.ledproject",
                 {{1, QRect(0, 0, 4096, 4096)}, {2, QRect(0, 4096, 4096, 1024)}}},
        // S8, Carbon 3 6 x 11 (960 x 3,520) in three row sections of two columns stacked, 320 x
        // 10,560, under a window larger than that. Six units down the stack, 1,920 rows each (the
        // last the 960 left), a unit's rows running on from one section into the next; never the
        // 640 x 3,520 box its panels make across sections on the screen, past the 2,160-px raster.
        CrewShow{"s8-carbon3-6x11-3-row-sections-window-4722x10826-per-processor-files-640x3520.ledproject",
                 {{1, QRect(0, 0, 320, 1920)},
                  {2, QRect(0, 1920, 320, 1920)},
                  {3, QRect(0, 3840, 320, 1920)},
                  {4, QRect(0, 5760, 320, 1920)},
                  {5, QRect(0, 7680, 320, 1920)},
                  {6, QRect(0, 9600, 320, 960)}}},
        // SX40, Graphite 14 x 12 (2,688 x 4,608) in three bands of four rows side by side: an
        // 8,064 x 1,536 canvas, a band and a half for each unit, unit 1 from the right; never the
        // 2,688 x 3,072 boxes of eight rows on the screen.
        CrewShow{"l2-graphite-14x12-three-bands-sx40-per-processor-files-2688x3072.ledproject",
                 {{1, QRect(4032, 0, 4032, 1536)}, {2, QRect(0, 0, 4032, 1536)}}}));

// ---- Generated shows ----

using Generator = test::SeededGenerator;

// A lone screen of small custom panels on a processor whose units hold few pixels, in bands of
// rows or row sections with a gap, now and then a half first or last row, and now and then under
// a manual window over part of it.
QUuid addSplitScreen(Generator &gen, ProjectStore &store)
{
    const QUuid id = store.addWall();
    store.updateWall(id, [&](ScreenWall &wall) {
        // Mostly processors of a small raster, which a split canvas of these panels outgrows.
        const ProcessorType processors[] = {ProcessorType::bromptonM2B,    ProcessorType::novaVX4S,
                                            ProcessorType::novaMCTRL660Pro, ProcessorType::novaVX1000,
                                            ProcessorType::bromptonS8,     ProcessorType::bromptonSX40,
                                            ProcessorType::megapixelHelios};
        wall.processorType = processors[gen.chance(75) ? gen.between(0, 3) : gen.between(4, 6)];
        test::fewPixelsPerUnit(gen, wall);
        wall.product = ProductType::custom;
        CustomProduct spec;
        spec.pixelsWide = gen.between(24, 48);
        spec.pixelsTall = gen.between(24, 48);
        wall.customSpec = spec;
        wall.firstRowHalf = gen.chance(10);
        wall.lastRowHalf = gen.chance(15);
        // Bands of a wide screen or sections of a tall one, so that the parts laid out on the
        // canvas often outgrow one unit's raster.
        if (gen.chance(50)) {
            wall.widthPanels = gen.between(15, 40);
            wall.heightRows = gen.between(4, 12);
            wall.canvasSplitCols = gen.between(2, 4);
            wall.canvasColSpacingX = gen.chance(50) ? 0 : gen.between(1, 60);
        } else {
            wall.widthPanels = gen.between(6, 16);
            wall.heightRows = gen.between(12, 30);
            wall.canvasSplitRows = gen.between(2, 4);
            wall.canvasRowSpacingY = gen.chance(50) ? 0 : gen.between(1, 60);
        }
        if (gen.chance(50))
            test::windowOverPart(gen, wall);
    });
    return id;
}

TEST(GeneratedSplitCanvasFiles, EachUnitsFileIsItsRegionOfTheCanvas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int cut = 0;
    for (uint64_t n = 1, shows = test::showCount(40); n <= shows; ++n) {
        const uint64_t seed = n * 7919;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        const QUuid id = addSplitScreen(gen, store);
        const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
        store.updateAllWalls([&](ScreenWall &wall) { wall.wiringRoutingMode = direction; });
        routeAllScreens(store, direction);
        const ScreenWall wall = *store.wall(id);
        SCOPED_TRACE(testing::Message() << wall.widthPanels << " x " << wall.heightRows << " of "
                                        << panelPixelWidth(wall) << " x " << panelPixelHeight(wall) << " px, bands "
                                        << wall.canvasSplitCols << ", sections " << wall.canvasSplitRows
                                        << ", window " << wall.manualCanvasWidth.value_or(-1) << " x "
                                        << wall.manualCanvasHeight.value_or(-1) << " at " << wall.manualCanvasOffsetX
                                        << ", " << wall.manualCanvasOffsetY << ", "
                                        << processorsNeeded(wall).value_or(0) << " units");
        const QString folder = dir.filePath(QString::number(seed));
        ASSERT_TRUE(QDir().mkpath(folder));
        expectFilesAreTheirRegionsOfTheCanvas(wall, folder, false);
        cut += perProcessorTiles(wall).empty() ? 0 : 1;
        if (::testing::Test::HasFailure())
            return;
    }
    // The seeds are chosen so that the shows cut into files.
    EXPECT_GT(cut, 0);
}

} // namespace
} // namespace vm
