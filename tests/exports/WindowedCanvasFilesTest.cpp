// The crew's windowed screens, opened through the store, read one canvas on every page and in
// every file a content designer opens: the statistics card and its pixel clock, the grid PNG,
// the per-processor files, the canvas remap, the SVG templates, the After Effects script, the
// Arena preset and the media guide, each read back from the written file. A band of rows or a
// row section has one place on that canvas in the remap and the templates, inside the artboard.
// All of it as opened, after Route All and after save then open.

#include "exports/AfterEffectsScript.h"
#include "exports/ArenaOutput.h"
#include "exports/DesignExportHelpers.h"
#include "exports/SvgTemplates.h"
#include "grid/GridPngExport.h"
#include "grid/ProcessorZones.h"
#include "mediaguide/MediaGuidePDF.h"
#include "mediaguide/MediaGuideTheme.h"
#include "model/CanvasLayout.h"
#include "model/Frequency.h"
#include "model/GroupMembership.h"
#include "model/ScreenPorts.h"
#include "model/ScreenStatistics.h"
#include "model/Text.h"
#include "store/WholeFileWriter.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/OpenedReproShow.h"
#include "support/PdfFileChecks.h"
#include "support/TextFiles.h"
#include "SvgFileChecks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

namespace vm {
namespace {

struct Rect
{
    int64_t x, y, w, h;
    friend bool operator==(const Rect &, const Rect &) = default;
    friend bool operator<(const Rect &a, const Rect &b)
    {
        return std::tie(a.x, a.y, a.w, a.h) < std::tie(b.x, b.y, b.w, b.h);
    }
    friend void PrintTo(const Rect &r, std::ostream *out) { *out << r.w << "x" << r.h << "@(" << r.x << "," << r.y << ")"; }
};

struct CanvasShow
{
    const char *file;
    // The window's picture: the grid PNG.
    int64_t pictureW, pictureH;
    // The canvas the processor receives.
    int64_t canvasW, canvasH;
    // Where each band's or section's content lands on it; empty without a split.
    std::vector<Rect> parts;
    // A size the pages read before, which no page may read now; none where they agreed.
    const char *oldSize;
    // The zones of a split screen: the panels they cover, and each zone's title and where its
    // content lands on the canvas, in order.
    Rect zoneArea = {};
    std::vector<const char *> zones = {};
    // The screen read, in a show of several; the show's only screen when none.
    const char *screen = nullptr;

    friend void PrintTo(const CanvasShow &show, std::ostream *out) { *out << show.file; }
};

using test::readText;
using test::writeText;

using SvgLayout = test::SvgLayoutOf<Rect>;

class WindowedCanvasFilesTest : public test::OpenedReproShow<::testing::TestWithParam<CanvasShow>>
{
protected:
    void expectOneCanvas(const char *stage)
    {
        SCOPED_TRACE(stage);
        const CanvasShow &show = GetParam();
        const std::vector<ScreenWall> walls = store.walls();
        if (!show.screen) {
            ASSERT_EQ(walls.size(), 1u);
        }
        const auto found = std::ranges::find_if(
            walls, [&](const ScreenWall &w) { return !show.screen || w.name == QLatin1String(show.screen); });
        ASSERT_NE(found, walls.end());
        const ScreenWall &wall = *found;
        const QString canvasText = pixelSizeText(show.canvasW, show.canvasH);
        const QDir folder(dir.filePath(QString::fromLatin1(stage)));
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));

        // The card and its pixel clock: each output carries its own unit's region, the
        // per-processor file, so the busiest file gives the per-output clock (a group's card
        // shares its canvas out).
        const bool lone = !isInProcessorGroup(wall.id, walls);
        const std::vector<StatCell> cells =
            screenStatistics(wall, walls, true, lone ? busiestProcessorRegion(wall) : std::nullopt);
        ASSERT_FALSE(cells.empty());
        EXPECT_EQ(cells.front().value, QStringLiteral("%1 × %2").arg(show.canvasW).arg(show.canvasH));
        const int64_t clock = std::llround(double(show.canvasW) * double(show.canvasH) * hz(wall.frequency) * 1.1 / 1e6);
        const int64_t units = processorsNeeded(wall).value_or(1) + wall.extraProcessors;
        int64_t perOutput = units < 2 ? clock : std::llround(double(clock) / double(units));
        if (lone && units >= 2 && !perProcessorTiles(wall).empty()) {
            perOutput = 0;
            for (const ExportTile &tile : perProcessorTiles(wall))
                perOutput = std::max<int64_t>(perOutput, std::llround(double(clockedPixels(wall.processorType, tile.size.width,
                                                                                     tile.size.height))
                                                             * hz(wall.frequency) * 1.1 / 1e6));
        }
        EXPECT_TRUE(cells.front().unit.startsWith(QStringLiteral("~%1 MHz").arg(perOutput))) << cells.front().unit.toStdString();

        // The grid PNG is the window's picture; every per-processor file lies within the picture
        // the processor receives: that one, or the canvas of a split screen's parts.
        const GridExportFlags flags;
        const QString picturePath = folder.filePath(gridPngFileName(wall));
        ASSERT_FALSE(writeGridPngFile(picturePath, gridPngPicture(wall, gridPngOptions(wall, nullptr, flags))));
        EXPECT_EQ(QImage(picturePath).size(), QSize(int(show.pictureW), int(show.pictureH)));
        EXPECT_TRUE(gridPngFileName(wall).endsWith(QStringLiteral("_%1x%2.png").arg(show.pictureW).arg(show.pictureH)));
        const PngRegion picture = gridPngRegion(wall);
        for (const ExportTile &tile : perProcessorTiles(wall)) {
            EXPECT_EQ(tile.onCanvas, !show.parts.empty());
            const PngRegion region = tile.onCanvas ? PngRegion{0, 0, {show.canvasW, show.canvasH}} : picture;
            EXPECT_GE(tile.x, region.x);
            EXPECT_GE(tile.y, region.y);
            EXPECT_LE(tile.x + tile.size.width, region.x + region.size.width) << tile.fileName.toStdString();
            EXPECT_LE(tile.y + tile.size.height, region.y + region.size.height) << tile.fileName.toStdString();
        }

        // The canvas remap: the canvas's size, each part at its place, nothing else drawn.
        if (!show.parts.empty()) {
            const PngBytes remap = renderCanvasRemapImage(wall, nullptr);
            ASSERT_TRUE(remap.failure.isEmpty()) << remap.failure.toStdString();
            const QString remapPath = folder.filePath(canvasRemapFileName(wall));
            QFile file(remapPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(remap.bytes);
            file.close();
            const QImage image(remapPath);
            EXPECT_EQ(image.size(), QSize(int(show.canvasW), int(show.canvasH)));
            std::vector<Rect> placed;
            for (const RemapPlacement &p : canvasRemapPlacements(wall))
                placed.push_back({int64_t(p.target.x()), int64_t(p.target.y()), int64_t(p.target.width()),
                                  int64_t(p.target.height())});
            EXPECT_EQ(placed, show.parts);
            // Content in every part, black between and around them.
            const auto lit = [&](int64_t x, int64_t y) {
                const QRgb pixel = image.pixel(int(x), int(y));
                return qRed(pixel) + qGreen(pixel) + qBlue(pixel) > 30;
            };
            for (const Rect &part : show.parts) {
                int litCount = 0;
                for (int k = 1; k < 10; ++k)
                    litCount += lit(part.x + part.w * k / 10, part.y + part.h * 3 / 10) ? 1 : 0;
                EXPECT_GE(litCount, 5) << "part at " << part.x << "," << part.y;
            }
            for (int64_t y = 0; y < show.canvasH; y += 97) {
                for (int64_t x = 0; x < show.canvasW; x += 89) {
                    const bool inside = std::ranges::any_of(show.parts, [&](const Rect &p) {
                        return x >= p.x && x < p.x + p.w && y >= p.y && y < p.y + p.h;
                    });
                    if (!inside) {
                        EXPECT_FALSE(lit(x, y)) << "drawn outside every part at " << x << "," << y;
                    }
                }
            }
        }

        // The zones of the bands or sections cover the driven panels only, each saying where its
        // content lands on the canvas, as the remap puts it.
        if (!show.zones.empty()) {
            const ProcessorZones zones(wall);
            EXPECT_EQ((Rect{zones.areaLeft(), zones.areaTop(), zones.areaRight() - zones.areaLeft(),
                            zones.areaBottom() - zones.areaTop()}),
                      show.zoneArea);
            QStringList titles;
            for (int64_t row = 0; row < zones.rowZoneCount(); ++row) {
                for (int64_t column = 0; column < zones.columnZoneCount(row); ++column)
                    titles << zones.title(row, column) + QLatin1Char(' ') + zones.outputLabel(row, column).value_or(QString());
            }
            QStringList expected;
            for (const char *zone : show.zones)
                expected << QString::fromUtf8(zone);
            EXPECT_EQ(titles, expected);
        }

        // The SVG templates: the artboard is the canvas; each band or section where the remap
        // puts it, inside the artboard; the surfaces overview the same.
        const QString svgFolder = folder.filePath(QStringLiteral("svg"));
        ASSERT_TRUE(QDir().mkpath(svgFolder));
        const TextFileSet svgs = buildSVGTemplates(walls, QStringLiteral("Show"), ContentLayoutExportMode::perScreenAndParts);
        ASSERT_TRUE(writeTextFiles(svgs, svgFolder).empty());
        const QString unitPath = QDir(svgFolder).filePath(sanitizeDesignFileName(wall.name) + QStringLiteral(".svg"));
        ASSERT_TRUE(QFile::exists(unitPath)) << unitPath.toStdString();
        EXPECT_TRUE(test::checkWellFormed(unitPath).ok);
        const SvgLayout unitSvg = test::readSvgLayout<Rect>(unitPath);
        EXPECT_EQ(unitSvg.width, show.canvasW);
        EXPECT_EQ(unitSvg.height, show.canvasH);
        if (!show.parts.empty()) {
            // The first rect is the artboard's own fill; the region groups follow.
            EXPECT_EQ(unitSvg.regions, show.parts);
        }
        for (const Rect &r : unitSvg.regions) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= unitSvg.width && r.y + r.h <= unitSvg.height)
                << "surface off its artboard";
        }

        // The After Effects compositions of the screen: the canvas.
        const QString jsxPath = folder.filePath(QStringLiteral("Show_AE.jsx"));
        writeText(jsxPath, buildAfterEffectsScript(walls, QStringLiteral("Show")));
        QString script = readText(jsxPath);
        if (show.screen) {
            const qsizetype block = script.indexOf(QStringLiteral("// -- Screen: ") + wall.name + QLatin1Char(' '));
            ASSERT_GE(block, 0) << "no composition block of its own";
            script = script.mid(block);
            if (const qsizetype next = script.indexOf(QStringLiteral("// -- "), 6); next > 0)
                script.truncate(next);
        }
        static const QRegularExpression comp(QStringLiteral("scriptComp\\(\\w+, (\\d+), (\\d+),"));
        int comps = 0;
        for (const QRegularExpressionMatch &m : comp.globalMatch(script)) {
            ++comps;
            EXPECT_EQ(m.captured(1).toLongLong(), show.canvasW);
            EXPECT_EQ(m.captured(2).toLongLong(), show.canvasH);
        }
        EXPECT_GE(comps, 2);

        // The Arena preset: its screen and slice are the canvas.
        const QString arenaPath = folder.filePath(QStringLiteral("Show_ArenaOutput.xml"));
        writeText(arenaPath, buildArenaOutputXML(walls, QStringLiteral("Show"), 1000));
        EXPECT_TRUE(test::checkWellFormed(arenaPath).ok);
        QXmlStreamReader arena(readText(arenaPath));
        int devices = 0;
        QString arenaScreen;
        while (!arena.atEnd()) {
            if (arena.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (arena.name() == QLatin1String("Screen"))
                arenaScreen = arena.attributes().value(QStringLiteral("name")).toString();
            // In a show of several the texture holds them all; the screen's device is its own.
            const bool ofTheScreen = arena.name() == QLatin1String("OutputDeviceVirtual") && arenaScreen == wall.name;
            if (show.screen ? ofTheScreen
                            : arena.name() == QLatin1String("OutputDeviceVirtual")
                                  || arena.name() == QLatin1String("CurrentCompositionTextureSize")) {
                ++devices;
                EXPECT_EQ(arena.attributes().value(QStringLiteral("width")).toLongLong(), show.canvasW);
                EXPECT_EQ(arena.attributes().value(QStringLiteral("height")).toLongLong(), show.canvasH);
            }
        }
        EXPECT_EQ(devices, show.screen ? 1 : 2);

        // The media guide names the canvas and never the size the pages read before.
        const QString guidePath = folder.filePath(QStringLiteral("guide.pdf"));
        const MediaGuideInput input{walls, QStringLiteral("Show"), true, ContentLayoutExportMode::perScreen, 1,
                                    std::nullopt};
        const MediaGuideTheme theme(kMediaGuideFallbackAccent);
        ASSERT_TRUE(writeWholeFile(guidePath, [&](QIODevice &device) { return writeMediaGuidePDF(device, input, theme); }));
        const QString guide =
            test::pdfDocumentText(guidePath, int(test::pdfPageSizes(guidePath).size())).normalized(QString::NormalizationForm_KC);
        EXPECT_TRUE(guide.contains(canvasText)) << "the guide does not name " << canvasText.toStdString();
        if (show.oldSize) {
            EXPECT_FALSE(guide.contains(QString::fromUtf8(show.oldSize))) << "the guide still names " << show.oldSize;
        }
    }
};

// Black Onyx 2 18 x 39 on MCTRL4K under a 10,571 x 10,738 window: 3 units of 6 columns, each
// region 1,056 x 6,864 px at 60 Hz, 478 MHz an output (4K), where the window shared out over
// them once read ~2497 MHz and 4K×5.
class UnitClockTest : public test::OpenedReproShow<>
{
};

TEST_F(UnitClockTest, EachOutputClocksItsOwnUnitsRegion)
{
    checkOpenedRoutedAndReopened(QStringLiteral("mctrl4k-bo2-18x39-window-10571x10738-36-units-3-do.ledproject"),
                                 [&](const char *when) {
                                     SCOPED_TRACE(when);
                                     const std::vector<ScreenWall> walls = store.walls();
                                     ASSERT_EQ(walls.size(), 1u);
                                     for (const ExportTile &tile : perProcessorTiles(walls.front())) {
                                         EXPECT_EQ(tile.size.width, 1056);
                                         EXPECT_EQ(tile.size.height, 6864);
                                     }
                                     const std::vector<StatCell> cells = screenStatistics(
                                         walls.front(), walls, true, busiestProcessorRegion(walls.front()));
                                     EXPECT_EQ(cells.front().unit,
                                               QStringLiteral("~478 MHz × 3 outputs · E2: 3× 4K · AW: 3× Cap 2"));
                                 });
}

TEST_P(WindowedCanvasFilesTest, EveryPageAndFileReadsOneCanvas)
{
    checkOpenedRoutedAndReopened(QString::fromLatin1(GetParam().file), [this](const char *step) { expectOneCanvas(step); });
}

INSTANTIATE_TEST_SUITE_P(
    Shows, WindowedCanvasFilesTest,
    ::testing::Values(
        // Graphite 20 x 8 (3,840 x 3,072) under a window 2,688 wide at (384, 768), no height: the
        // window runs down from y 768 to the screen's bottom.
        CanvasShow{"window-width-only-graphite-20x8-at-384-768-card-and-design-exports-3072-png-2304.ledproject",
                   2688, 2304, 2688, 2304, {}, "2688×3072"},
        // Graphite 21 x 6 (4,032 x 2,304) under a window 1,536 high at x 768, no width: it runs
        // across to the screen's right edge, with no black strip past it.
        CanvasShow{"window-height-only-with-x-offset-png-black-strip.ledproject", 3264, 1536, 3264, 1536, {},
                   "4032×1536"},
        // Graphite 1 x 5 (1,920 x 1,920) under a window 1,920 x 2,304: taller than the SX40's
        // 2,160-px raster, so its two units take it cut by rows, each processor's file within
        // the window's picture.
        CanvasShow{"graphite-1x5-pillar-window-1920x2304-1-SX40-no-reason-canvas-asks-2.ledproject", 1920, 2304, 1920,
                   2304, {}, nullptr},
        // Graphite 20 x 6 in two bands of three rows, no window: side by side.
        CanvasShow{"window-bands-graphite-20x6-two-bands-no-window-files-agree.ledproject",
                   3840,
                   2304,
                   7680,
                   1152,
                   {{0, 0, 3840, 1152}, {3840, 0, 3840, 1152}},
                   nullptr},
        // The same bands under a window 3,072 x 2,304 from x 384: each band what the window shows
        // of it, 3,072 wide, side by side from the canvas's top; never the two-canvas size the
        // files read beside the editor's lines.
        CanvasShow{"window-bands-graphite-20x6-two-bands-svg-band-2-off-artboard.ledproject",
                   3072,
                   2304,
                   6144,
                   1152,
                   {{0, 0, 3072, 1152}, {3072, 0, 3072, 1152}},
                   "7680×2304",
                   {384, 0, 3072, 2304},
                   {"Band 1 out (0, 0)", "Band 2 out (3072, 0)"}},
        // Graphite 16 x 4 in two row sections under a window 2,304 x 1,536 from x 384. The
        // window stands over the sections' stack (1,536 x 3,072) and is the canvas: it holds the
        // top section from its third column, at its corner. The screen's picture is the whole
        // screen. (Read over the screen, the sections once held columns 2-7 and 8-13 on a
        // 2,304 x 3,072 canvas.)
        CanvasShow{"window-row-sections-graphite-16x4-remap-drops-section-2.ledproject",
                   3072,
                   1536,
                   2304,
                   1536,
                   {{0, 0, 1152, 1536}},
                   "2304×3072",
                   {384, 0, 1152, 1536},
                   {"Canvas Row 1 out (0, 0)"}},
        // Black Onyx 2 40 x 5 in two row sections of 3,520 x 880, stacked 3,520 x 1,760 inside
        // the media server's 3,840 x 2,160 at (0, 0): both sections where the stack puts them,
        // every panel on one SX40. (Read over the screen, the window held columns 0-21 only.)
        CanvasShow{"sections-sx40-bo2-40x5-two-row-sections-uhd-window-3840x2160-90-of-200-panels-no-port.ledproject",
                   7040,
                   880,
                   3840,
                   2160,
                   {{0, 0, 3520, 880}, {0, 880, 3520, 880}},
                   nullptr,
                   {0, 0, 7040, 880},
                   {"Canvas Row 1 out (0, 0)", "Canvas Row 2 out (0, 880)"}},
        // RD2.8 9 x 6 (1,584 x 2,112) in three bands under a window 522 wide at (1,733, 1,396),
        // beside every panel: no band shows a panel, so the canvas is the window, as without bands,
        // never the bands' empty 0 x 0 under a surface of the window's size.
        CanvasShow{"l3-rd28-9x6-three-bands-window-beside-panels-canvas-0x0-svg-surface-off.ledproject", 522, 716,
                   522, 716, {}, nullptr},
        // Graphite 26 x 7 (4,992 x 2,496), its last row half, in five bands: one row each, the
        // last also the two rows left over, 960 tall with its half row, side by side. The canvas
        // is as tall as that band, with no strip of a whole row under it.
        CanvasShow{"l3-graphite-26x7-last-half-row-five-bands-canvas-1152-tall-parts-960.ledproject",
                   4992,
                   2496,
                   24960,
                   960,
                   {{0, 0, 4992, 384}, {4992, 0, 4992, 384}, {9984, 0, 4992, 384}, {14976, 0, 4992, 384},
                    {19968, 0, 4992, 960}},
                   "24960×1152"},
        // A group of one left by an undo, as saved: its processors drive the screen alone, so
        // every page reads the screen's own canvas. E1M1, ROE Black Pearl 2 V2 19 x 9 (3,344 x
        // 1,584) under a window 2,816 x 704, beside two lone screens.
        CanvasShow{"r01-after-c1-undo-E1M1-group-of-one.ledproject", 2816, 704, 2816, 704, {}, "3344×1584", {}, {},
                   "E1M1"},
        // S2, ROE Black Onyx 2 8 x 8 (1,408 x 1,408), still at x 352 of the group it was left
        // from: no empty strip before it.
        CanvasShow{"r02-after-c1-undo-S2-group-of-one.ledproject", 1408, 1408, 1408, 1408, {}, "1760×1408", {}, {},
                   "S2"}));

} // namespace
} // namespace vm
