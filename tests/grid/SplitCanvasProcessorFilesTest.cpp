// A lone screen hands its processor a canvas of its own: split into bands of rows (side by side)
// or row sections (stacked), the parts laid out as the canvas remap lays them; otherwise the
// picture its manual window shows, from the window's corner, a split column's parts where the
// screen has them (a lone screen's split column moves nothing on it; beside row sections its
// units take the split's parts whole, so its files come from that picture too). Each unit's
// per-processor file is the box of that unit's panels where that canvas puts them, a region of
// the canvas picture, within the unit's raster. A unit that takes panels of two bands gets one
// region of the canvas, never the rows between them on the screen. Crew files as opened, after
// Route All and after save then open; then shows made through the store from fixed seeds, with
// and without a manual window, redundancy and processor redundancy.

#include "ExportTestSupport.h"

#include "grid/CompositeGrid.h"
#include "grid/GridPngExport.h"
#include "model/CanvasLayout.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "wiring/router/RouteUnits.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/GeneratedGroup.h"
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

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <utility>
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

// Whether the screen's units take parts of it laid out on the canvas (bands, or sections) rather
// than the picture its window shows.
bool canvasLaysOutParts(const ScreenWall &wall)
{
    // A lone screen's split column places nothing: its row sections stand stacked as without it
    // (they once gave way to the split's parts).
    return wall.canvasSplitCols >= 2 || wall.canvasSplitRows >= 2;
}

// The picture a manual window shows, in the screen's pixels: from its offsets, as wide and as
// high as set, a size left unset running to the screen's edge; the whole screen without one.
QRect windowOnScreen(const ScreenWall &wall)
{
    if (!wall.manualCanvasWidth && !wall.manualCanvasHeight)
        return QRect(0, 0, int(pixelWidth(wall)), int(pixelHeight(wall)));
    const int64_t x = wall.manualCanvasOffsetX;
    const int64_t y = wall.manualCanvasOffsetY;
    return QRect(int(x), int(y), int(wall.manualCanvasWidth.value_or(pixelWidth(wall) - x)),
                 int(wall.manualCanvasHeight.value_or(pixelHeight(wall) - y)));
}

// Each main unit's panels where the canvas puts them, by unit number (from 1): every cell of the
// route's chains moved from its place on the screen to its place on the canvas. Bands and
// sections: to its part's place (the remap's placements), cut at that part's edges. Otherwise:
// from the window's corner, cut at the window's edges.
std::map<int64_t, std::vector<QRect>> unitCellsOnCanvas(const ScreenWall &wall)
{
    const ScreenWall *const alone[] = {&wall};
    const GroupMembers members(alone);
    const int64_t mainUnits = routingUnitCount(members);
    std::vector<std::pair<QRect, QPoint>> parts; // each part's source in the screen's pixels, and its move
    if (canvasLaysOutParts(wall)) {
        const QPoint grid = compositeGridFrame(wall).topLeft().toPoint();
        for (const RemapPlacement &p : canvasRemapPlacements(wall)) {
            const QRect source = p.source.toRect().translated(-grid);
            parts.emplace_back(source, p.target.toRect().topLeft() - source.topLeft());
        }
    } else {
        const QRect window = windowOnScreen(wall);
        parts.emplace_back(window, -window.topLeft());
    }
    const int64_t pw = panelPixelWidth(wall);
    std::map<int64_t, std::vector<QRect>> units;
    const std::shared_ptr<const std::vector<SignalPortAssignment>> route = routedUnitAssignments(members);
    for (const SignalPortAssignment &a : *route) {
        if (wall.processorRedundancy && a.portID.processorIndex >= mainUnits)
            continue;
        for (const PanelCoord &panel : a.panelChain) {
            const int top = panel.row == 0 ? 0 : int(displayRowBottom(wall, panel.row - 1, panel.col));
            const QRect cell(QPoint(int(panel.col * pw), top),
                             QPoint(int((panel.col + 1) * pw) - 1, int(displayRowBottom(wall, panel.row, panel.col)) - 1));
            for (const auto &[source, move] : parts) {
                const QRect common = cell & source;
                if (!common.isEmpty())
                    units[a.portID.processorIndex + 1].push_back(common.translated(move));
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
    // A file cut from the screen's picture stands there from the picture's corner: where the PNG
    // export's rows begin in the render.
    const bool laidOut = canvasLaysOutParts(wall);
    const PngRegion picture = gridPngRegion(wall);
    const QPoint origin = laidOut ? QPoint() : QPoint(int(picture.x), int(picture.y));
    std::vector<UnitRegion> files;
    for (const ExportTile &tile : tiles) {
        EXPECT_EQ(tile.onCanvas, laidOut) << tile.fileName.toStdString();
        files.push_back({tile.number,
                         QRect(int(tile.x), int(tile.y), int(tile.size.width), int(tile.size.height)).translated(-origin)});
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
    const CompositeOptions options = perProcessorOptions(wall, nullptr, flags);
    ASSERT_FALSE(writeGridPngFile(canvasPath, laidOut ? canvasRemapPicture(wall, options) : gridPngPicture(wall, options)));
    const QImage canvas(canvasPath);
    ASSERT_EQ(canvas.size(),
              laidOut ? QSize(int(canvasWidth(wall)), int(canvasHeight(wall))) : windowOnScreen(wall).size());
    ASSERT_TRUE(exportPerProcessorPNGs(wall, nullptr, flags, folder).empty());
    for (const ExportTile &tile : tiles) {
        SCOPED_TRACE(tile.fileName.toStdString());
        const QString path = QDir(folder).filePath(tile.fileName);
        const QImage file(path);
        ASSERT_EQ(file.size(), QSize(int(tile.size.width), int(tile.size.height)));
        const QPoint at = QPoint(int(tile.x), int(tile.y)) - origin;
        const QImage region = test::regionOf(canvas, at.x(), at.y(), file.width(), file.height());
        if (independentReaders)
            EXPECT_TRUE(test::pngFileHolds(path, region, test::kStripEdgeTolerance, test::kCutGlyphPixels));
        else
            EXPECT_TRUE(test::sameImage(file, region, test::kStripEdgeTolerance, test::kCutGlyphPixels));
        // Each of its panels lit where the canvas puts it: a point a quarter in from two corners.
        const auto lit = [&](int x, int y) {
            const QRgb pixel = file.pixel(x - at.x(), y - at.y());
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
                 {{1, QRect(4032, 0, 4032, 1536)}, {2, QRect(0, 0, 4032, 1536)}}},
        // SX40, RD2.5 15 x 5 (3,000 x 1,000) split at column 11, its second part set far off at
        // (1,281, 13,561), under a 2,790 x 620 window from (172, 371). The canvas is the window's
        // picture. A lone screen's split column places nothing: one unit drives the window's
        // panels, no per-processor files (it once took a unit a part, 2,028 and 762 wide).
        CrewShow{"split-manual-window-rd25-15x5-split-11-part2-at-1281-13561-SX40-1-unit-2-needed.ledproject", {}},
        // SQ200, RD3.9 14 x 10 (1,792 x 1,280) split at column 10 beside three row sections: the
        // sections stacked, as without the split, on one unit (once a unit a part).
        CrewShow{"split-sections-rd39-14x10-split-10-part2-at-12794-15220-SQ200-1-unit-2-needed.ledproject", {}},
        // SX40, Graphite 16 x 8 (3,072 x 3,072) with a bottom-left corner tile, split at column 7:
        // two units one above the other, as without the split (once two units a part).
        CrewShow{"split-tiles-graphite-16x8-split-7-part2-at-27758-12259-SX40-2-units-4-needed.ledproject",
                 {{1, QRect(0, 0, 3072, 1920)}, {2, QRect(0, 1920, 3072, 1152)}}},
        // M2B, RD3.9 12 x 5 split at column 6, its second part set low: one unit drives its
        // 1,536 x 640 px (once a unit a part).
        CrewShow{"split-column-rd39-12x5-part-2-low-M2B-1-unit-2-needed.ledproject", {}}));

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
        test::customPanels(gen, wall, 24, 48);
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

// A lone screen cut at a split column (its second part set anywhere), now and then under a
// manual window, in row sections or with Graphite's corner and triangle tiles; or a plain
// screen under a manual window larger than one unit's raster, its offsets at 0, centred, at
// random or at the far end. Redundancy and processor redundancy come and go.
QUuid addSplitColumnOrWideWindowScreen(Generator &gen, ProjectStore &store)
{
    const QUuid id = store.addWall();
    store.updateWall(id, [&](ScreenWall &wall) {
        // Rasters of 1,920 x 1,080 to 4,096 x 2,160, and the MCTRL660's 8,192 x 1,152: a window
        // larger than one stays a picture a test paints in a moment.
        const ProcessorType processors[] = {ProcessorType::bromptonM2B, ProcessorType::novaVX4S,
                                            ProcessorType::bromptonS8, ProcessorType::bromptonSX40,
                                            ProcessorType::novaMCTRL660Pro};
        wall.processorType = processors[gen.chance(50) ? 0 : gen.between(1, 4)];
        test::fewPixelsPerUnit(gen, wall);
        const int64_t rasterWidth = maxCanvasWidth(wall.processorType);
        const int64_t rasterHeight = maxCanvasHeight(wall.processorType);
        if (gen.chance(60)) {
            if (gen.chance(30)) {
                wall.product = ProductType::graphite;
                wall.widthPanels = gen.between(3, 14);
                wall.heightRows = gen.between(2, 7);
                if (gen.chance(60))
                    wall.cornerTiles.insert(gen.anyCase<CornerPosition>());
                if (gen.chance(40))
                    wall.triangleTiles.insert(gen.anyCase<TrianglePosition>());
            } else {
                test::customPanels(gen, wall, 24, 64);
                wall.widthPanels = gen.between(4, 40);
                wall.heightRows = gen.between(2, 24);
                wall.firstRowHalf = gen.chance(10);
                wall.lastRowHalf = gen.chance(15);
            }
            test::cutAtSplitColumn(wall, gen);
            if (gen.chance(40))
                test::windowOverPart(gen, wall);
            if (wall.widthPanels >= 4 && gen.chance(25)) {
                wall.canvasSplitRows = gen.between(2, 3);
                wall.canvasRowSpacingY = gen.chance(50) ? 0 : gen.between(1, 60);
            } else if (wall.heightRows >= 4 && gen.chance(25)) {
                wall.canvasSplitCols = gen.between(2, 3);
                wall.canvasColSpacingX = gen.chance(50) ? 0 : gen.between(1, 60);
            }
            return;
        }
        // Panels enough to pass the raster across or down, under a window larger than it.
        test::customPanels(gen, wall, 64, 160);
        wall.widthPanels = rasterWidth / panelPixelWidth(wall) + gen.between(-6, 6);
        wall.heightRows = rasterHeight / panelPixelHeight(wall) + gen.between(-4, 4);
        const int kind = int(gen.between(0, 2)); // past the raster across, down, or both
        const int64_t width = kind == 1 ? gen.between(rasterWidth / 2, rasterWidth) : rasterWidth + gen.between(1, 900);
        const int64_t height = kind == 0 ? gen.between(rasterHeight / 2, rasterHeight) : rasterHeight + gen.between(1, 600);
        wall.manualCanvasWidth = width;
        wall.manualCanvasHeight = height;
        const auto offset = [&](int64_t screen, int64_t window) -> int64_t {
            switch (gen.between(0, 3)) {
            case 0:
                return 0;
            case 1:
                return std::max<int64_t>((screen - window) / 2, 0);
            case 2:
                return gen.between(0, std::max<int64_t>(screen / 2, 0));
            default:
                return std::max<int64_t>(screen - window, 0);
            }
        };
        wall.manualCanvasOffsetX = offset(pixelWidth(wall), width);
        wall.manualCanvasOffsetY = offset(pixelHeight(wall), height);
    });
    return id;
}

// Routes the generated show in a direction of its own and checks its files.
template <class AddScreen>
void checkGeneratedShows(AddScreen addScreen, uint64_t step)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int cut = 0;
    for (uint64_t n = 1, shows = test::showCount(40); n <= shows; ++n) {
        const uint64_t seed = n * step;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        const QUuid id = addScreen(gen, store);
        const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
        store.updateAllWalls([&](ScreenWall &wall) { wall.wiringRoutingMode = direction; });
        routeAllScreens(store, direction);
        const ScreenWall wall = *store.wall(id);
        SCOPED_TRACE(testing::Message() << wall.widthPanels << " x " << wall.heightRows << " of "
                                        << panelPixelWidth(wall) << " x " << panelPixelHeight(wall) << " px on "
                                        << shortName(wall.processorType).toStdString() << ", bands "
                                        << wall.canvasSplitCols << ", sections " << wall.canvasSplitRows << ", split "
                                        << wall.canvasSplitCol.value_or(0) << ", window "
                                        << wall.manualCanvasWidth.value_or(-1) << " x "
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

TEST(GeneratedSplitCanvasFiles, SplitColumnsAndWindowsPastTheRasterCutTheirUnitsRegions)
{
    checkGeneratedShows(&addSplitColumnOrWideWindowScreen, 104729);
}

TEST(GeneratedSplitCanvasFiles, EachUnitsFileIsItsRegionOfTheCanvas)
{
    checkGeneratedShows(&addSplitScreen, 7919);
}

} // namespace
} // namespace vm
