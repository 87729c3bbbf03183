/*
 * Runs the grid's PNG exports end to end and compares what lands on disk, what the person is asked
 * and what the person is told with figures worked out by hand. A test builds a screen, sets the
 * answers on a ScriptedPanels, calls the export, and then reads back the panels, warnings and
 * messages recorded there. Pixels are judged against the same screen painted straight into memory,
 * of which a file should be a region: the canvas, a processor unit's part, a projector's image or
 * a remapped section. Answers must be set before the export call, because the export asks while it
 * runs; an answer left unset stands for a cancelled panel.
 */
#include <gtest/gtest.h>

#include "grid/ExportTestSupport.h"
#include "grid/GridPngExport.h"
#include "grid/GridTestWalls.h"
#include "model/ModelLimits.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"
#include "store/FileNameSanitizer.h"
#include "support/FileSystemFixtures.h"
#include "support/PngFileChecks.h"
#include "support/ProcessMemory.h"
#include "support/ScreenshotFolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

using namespace vm;
using test::edited;
using test::ScriptedPanels;

namespace {

// 20 × 10 custom panels of 192 × 216 pixels: 3840 × 2160.
ScreenWall uhdWall(const QString &name)
{
    return test::makeScreen(20, 10).withCustomPanels(192, 216).named(name);
}

// Graphite panels are 192 × 384 pixels.
ScreenWall graphite(int64_t columns, int64_t rows, const std::function<void(ScreenWall &)> &edit = {})
{
    return test::gridWall(ProductType::graphite, columns, rows, edit);
}

// 2 × 7 Graphite rows on a Novastar MCTRL660 Pro, whose canvas is 1152 pixels tall: three bands.
ScreenWall threeBandWall()
{
    // Bands of 1152 pixels hold 1152 / 384 = 3 rows, so seven rows fall into bands of 3, 3 and 1.
    // The short last band matters: it is what makes a picture padded to whole bands (9 rows)
    // differ from the unpadded one (7 rows, 2688 pixels).
    return graphite(2, 7, [](ScreenWall &w) {
        w.name = QStringLiteral("Bands");
        w.processorType = ProcessorType::novaMCTRL660Pro;
    });
}

// Columns and rows count projectors here, not panels. The spec's two numbers are the overlaps
// across and down, so neighbours stand one image less the overlap apart: two 1280-pixel images
// with an overlap of 300 make a raster 1280 + 980 = 2260 wide.
ScreenWall projectorWall(int64_t columns, int64_t rows, ProjectorSpec spec)
{
    return test::gridWall(ProductType::projector, columns, rows, [&](ScreenWall &w) {
        w.name = QStringLiteral("Proj");
        w.projectorSpec = spec;
    });
}

// Opaque and far from black, so that it shows on the black canvas. Exports take it by pointer, so
// a caller keeps the image in a local that outlives the call.
QImage smallLogo()
{
    QImage logo(40, 16, QImage::Format_ARGB32_Premultiplied);
    logo.fill(QColor(200, 30, 30));
    return logo;
}

// The values go to the flags by position. There is a seventh flag, which the memory test below
// sets as well; here it keeps its default, so a flag added later also stays at its default until
// this list grows.
GridExportFlags allFlags()
{
    return GridExportFlags{true, true, true, true, true, true};
}

// Sorted by name, so the result can be compared with a sorted list of expected names. Subfolders
// are left out, which lets a test look for stray files in a folder that holds other folders. A
// folder that does not exist gives an empty list, the same as an empty one.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The mask drops the alpha byte, so opaque black (0xff000000) counts as black whatever alpha the
// image's format reports.
bool isBlack(QRgb pixel)
{
    return (pixel & 0xffffff) == 0;
}

} // namespace

// File names are cleaned while panel titles keep the screen's name as typed, so the two are
// checked apart. The size in a name is the exported size, not the grid's, which is why some cases
// change only the canvas.
TEST(GridPngExport, NamesAndTitlesComeFromTheScreenMadeSafe)
{
    struct Case
    {
        const char *name;
        ScreenWall wall;
        QString fileName;
        QString title;
    };
    // Separators turn into hyphens and control characters vanish. Dots at the start go too: "../x"
    // loses its two dots, its slash becomes a hyphen, and "-x" remains. A name of dots alone has
    // nothing left and falls back to "screen", like an empty one. For the sizes, an offset of 200
    // without a manual canvas leaves 2160 - 200 = 1960 rows.
    const std::vector<Case> cases{
        {"blanks to underscores", uhdWall(QStringLiteral("Main Wall")), QStringLiteral("Main_Wall_3840x2160.png"),
         QStringLiteral("Export Grid as PNG (3840×2160px)")},
        {"unnamed", uhdWall(QString()), QStringLiteral("screen_3840x2160.png"), QString()},
        {"a way out of the folder", uhdWall(QStringLiteral("../x")), QStringLiteral("-x_3840x2160.png"), QString()},
        {"separators", uhdWall(QStringLiteral("a/b:c")), QStringLiteral("a-b-c_3840x2160.png"), QString()},
        {"control characters", uhdWall(QStringLiteral("Line\nBreak\t")), QStringLiteral("LineBreak_3840x2160.png"),
         QString()},
        {"nothing left", uhdWall(QStringLiteral("...")), QStringLiteral("screen_3840x2160.png"), QString()},
        {"offset without a manual canvas: the raster below it",
         edited(uhdWall(QStringLiteral("Main Wall")), [](ScreenWall &w) { w.manualCanvasOffsetY = 200; }),
         QStringLiteral("Main_Wall_3840x1960.png"), QStringLiteral("Export Grid as PNG (3840×1960px)")},
        {"manual width only",
         edited(uhdWall(QStringLiteral("W")),
                [](ScreenWall &w) {
                    // Width and height are settled apart: the manual width replaces 3840, while
                    // the height, left unset, is still the raster below the offset, 2160 - 200 =
                    // 1960.
                    w.manualCanvasWidth = 1920;
                    w.manualCanvasOffsetY = 200;
                }),
         QStringLiteral("W_1920x1960.png"), QString()},
        {"manual canvas", edited(uhdWall(QStringLiteral("W")), [](ScreenWall &w) {
             w.manualCanvasWidth = 4000;
             w.manualCanvasHeight = 2500;
         }),
         QStringLiteral("W_4000x2500.png"), QStringLiteral("Export Grid as PNG (4000×2500px)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gridPngFileName(c.wall), c.fileName);
        // An empty title in the table means that the case does not look at the title, not that the
        // title should be empty.
        if (!c.title.isEmpty()) {
            EXPECT_EQ(gridPngPanelTitle(c.wall), c.title);
        }
    }

    // A long name is cut between characters so that the whole name stays a file name.
    const QString longName = gridPngFileName(uhdWall(QString(300, QChar(0x00E9))));
    // The limit counts bytes, not characters: 300 letters of two UTF-8 bytes make 600 bytes before
    // the size is added. The second check shows that the cut shortens the name itself, ends on a
    // whole letter, and leaves the size and the extension in place.
    EXPECT_LE(longName.toUtf8().size(), kMaxFileNameBytes);
    EXPECT_TRUE(longName.endsWith(QStringLiteral("\u00E9_3840x2160.png")));

    // Two strips share the 20 columns, ten each, so the remap is 10 × 192 = 1920 wide and 2 × 2160
    // + 20 = 4340 tall. An unnamed screen reads "Screen" in a title but "screen" in a file name.
    const ScreenWall split = edited(uhdWall(QStringLiteral("Main Wall")), [](ScreenWall &w) {
        w.canvasSplitRows = 2;
        w.canvasRowSpacingY = 20;
    });
    EXPECT_EQ(canvasRemapFileName(split), QStringLiteral("Main_Wall_remap_1920x4340.png"));
    EXPECT_EQ(canvasRemapPanelTitle(split), QStringLiteral("Export Canvas Remap PNG (1920×4340px)"));
    EXPECT_EQ(perProcessorFolderTitle(split), QStringLiteral("Export Per-Processor PNGs — Main Wall"));
    EXPECT_EQ(projectorFolderTitle(uhdWall(QString())), QStringLiteral("Export Projector PNGs — Screen"));
}

// The file is the canvas: W × H pixels, each the composite's pixel at the same place, counted
// from the composite's bottom edge when the canvas is shorter.
TEST(GridPngExport, TheScreensFileIsItsCanvasPixelForPixel)
{
    const QImage logo = smallLogo();
    struct Case
    {
        const char *name;
        ScreenWall wall;
        GridExportFlags flags;
        int64_t width;
        int64_t height;
        int64_t rowsDropped;
    };
    // Panel labels are on too, despite the name, so these cases compare text as well as the zones'
    // fills and lines.
    GridExportFlags zonesOnly;
    zonesOnly.showProcessorZones = true;
    zonesOnly.showPanelLabels = true;
    // Sizes follow from panels of 192 × 384: 4 × 2 of them give 768 × 768, and seven rows give
    // 2688. Where rows are dropped, one row of panels less the offset leaves 384 - 200 = 184. The
    // last number in a case is how many of the composite's top rows the file leaves out.
    const std::vector<Case> cases{
        {"every overlay", graphite(4, 2, [](ScreenWall &w) { w.name = QStringLiteral("Main Wall"); }), allFlags(), 768,
         768, 0},
        {"three processor bands: no padding, the grid's top row first", threeBandWall(), zonesOnly, 384, 2688, 0},
        {"manual canvas larger than the grid, offset", graphite(2, 1, [](ScreenWall &w) {
             // Negative offsets move the grid into the canvas, here 40 pixels right and 30 down.
             // The 384 × 384 grid then leaves 500 - 40 - 384 = 76 black columns at its right and
             // 450 - 30 - 384 = 36 black rows below it.
             w.manualCanvasWidth = 500;
             w.manualCanvasHeight = 450;
             w.manualCanvasOffsetX = -40;
             w.manualCanvasOffsetY = -30;
         }),
         allFlags(), 500, 450, 0},
        {"offset without a manual canvas drops the top rows",
         graphite(2, 1, [](ScreenWall &w) { w.manualCanvasOffsetY = 200; }), zonesOnly, 384, 184, 200},
        {"projector raster", projectorWall(2, 1, {ProjectorResolution::hd720p, 300, 300}), allFlags(), 2260, 720, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ScriptedPanels panels;
        panels.fileAnswer = dir.filePath(QStringLiteral("chosen.png"));
        exportGridPNG(panels, c.wall, &logo, c.flags);

        ASSERT_EQ(panels.savePanels.size(), 1u);
        EXPECT_EQ(panels.savePanels[0].proposedFileName, gridPngFileName(c.wall));
        EXPECT_TRUE(panels.warnedNothing());
        // The render is the whole composite, made with the options the export itself uses. Its
        // height less the file's must equal the rows the case says are dropped; without that
        // check, a region cut at the wrong row could still have the right size.
        const QImage render = test::screenRender(c.wall, gridPngOptions(c.wall, &logo, c.flags));
        EXPECT_EQ(render.height() - c.height, c.rowsDropped);
        const QImage expected = test::regionOf(render, 0, int(c.rowsDropped), int(c.width), int(c.height));
        EXPECT_TRUE(test::pngFileHolds(*panels.fileAnswer, expected, test::kStripEdgeTolerance, test::kCutGlyphPixels));
    }

    // The view pads every band to three rows; the file keeps the view's top rows, not its bottom.
    const ScreenWall bands = threeBandWall();
    // With padding on, the three bands take 3 × 3 = 9 rows, two of them blank below the last
    // band's single row. The size is asserted first because the comparison proves something only
    // if the view really is taller than the file. The file must then match the view's first 2688
    // rows, since the padding lies at the bottom.
    CompositeOptions view = gridPngOptions(bands, nullptr, zonesOnly);
    view.padProcessorBands = true;
    ASSERT_EQ(compositeContentHeight(bands, view), 9 * 384);
    QImage viewPicture(384, 9 * 384, QImage::Format_RGB32);
    viewPicture.fill(Qt::black);
    {
        // The inner block ends the painter before the picture is copied from, so that the drawing
        // is finished by then.
        QPainter painter(&viewPicture);
        paintComposite(painter, CompositeSpec{bands, 1.0, view, {}});
    }
    QTemporaryDir dir;
    ScriptedPanels panels;
    panels.fileAnswer = dir.filePath(QStringLiteral("bands.png"));
    exportGridPNG(panels, bands, nullptr, zonesOnly);
    EXPECT_TRUE(test::pngFileHolds(*panels.fileAnswer, viewPicture.copy(0, 0, 384, 2688), test::kStripEdgeTolerance,
                                   test::kCutGlyphPixels));
}

// A refusal has to come before the save panel, give one warning, and leave no file at the path the
// person would have chosen. The first case sits exactly at the limit and must be written, which
// shows that the limit itself is allowed.
TEST(GridPngExport, WhatCannotBeWrittenIsSaidAndTouchesNothing)
{
    // 1000 panels of 1000 × 1 pixels: a file exactly as wide as a PNG export may be.
    const ScreenWall atTheLimit = test::makeScreen(1000, 1).withCustomPanels(1000, 1).named(QStringLiteral("Thin"));
    // One more pixel in a panel's width adds up over 1000 panels: 1000 × 1001 = 1,001,000, the
    // figure the warning quotes.
    const ScreenWall pastTheLimit = test::makeScreen(1000, 1).withCustomPanels(1001, 1);
    ASSERT_EQ(gridExportSize(atTheLimit), (PixelSize{kMaxExportImageSide, 1}));

    struct Case
    {
        const char *name;
        ScreenWall wall;
        QString title; // empty: written
        // Checked only when given; a case with a title and no text looks just at the title.
        QString text;
    };
    const QString tooLarge = QStringLiteral("Image Too Large");
    const QString nothing = QStringLiteral("Nothing to Export");
    // Two kinds of refusal are kept apart: a picture too large, and one with no pixels. The second
    // covers no panels, panels of 0 × 0, and a manual width set to 0; a width that is set to zero
    // is not the same as one left unset, which would fall back to the grid's own.
    const std::vector<Case> cases{
        {"a long thin image at the limit", atTheLimit, QString(), QString()},
        {"one pixel past it", pastTheLimit, tooLarge,
         QStringLiteral("The image would be 1,001,000 × 1 pixels. A PNG export holds at most 1,000,000 pixels per "
                        "side and 536,870,912 pixels in all.")},
        {"too many pixels in all", edited(graphite(2, 1), [](ScreenWall &w) {
             // Each side is within the limit of 1,000,000, but 1,000,000 × 1000 is 1,000,000,000
             // pixels, past the 536,870,912 allowed in all. This reaches the check on the total
             // without tripping the one on the sides.
             w.manualCanvasWidth = 1'000'000;
             w.manualCanvasHeight = 1000;
         }),
         tooLarge, QString()},
        {"an empty screen", graphite(0, 0, [](ScreenWall &w) { w.name = QStringLiteral("Empty"); }), nothing,
         QStringLiteral("\"Empty\" has no pixels to export.")},
        {"panels without pixels", test::makeScreen(4, 2).withCustomPanels(0, 0), nothing,
         QStringLiteral("\"Screen\" has no pixels to export.")},
        {"a canvas of no width", edited(graphite(2, 1), [](ScreenWall &w) { w.manualCanvasWidth = 0; }), nothing,
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ScriptedPanels panels;
        panels.fileAnswer = dir.filePath(QStringLiteral("out.png"));
        exportGridPNG(panels, c.wall, nullptr, GridExportFlags{});
        // A case without a title is the one that must be written, so it is compared with the
        // render and the refusal checks are passed over.
        if (c.title.isEmpty()) {
            EXPECT_TRUE(panels.warnedNothing());
            EXPECT_TRUE(test::pngFileHolds(*panels.fileAnswer,
                                           test::screenRender(c.wall, gridPngOptions(c.wall, nullptr, {}))));
            continue;
        }
        EXPECT_TRUE(panels.askedNothing()) << "no panel for a file that will not be written";
        ASSERT_EQ(panels.warnings.size(), 1u);
        EXPECT_EQ(panels.warnings[0].title, c.title);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(panels.warnings[0].text, c.text);
        }
        EXPECT_FALSE(QFile::exists(*panels.fileAnswer));
    }
}

// A manual canvas of 1,000,000 × 300,000 pixels: far past what a PNG file or an image in memory
// holds. The export says why before asking for a place, and paints nothing: the process's peak
// memory stays where it was.
TEST(GridPngExport, ACanvasPastTheFormatIsRefusedBeforeAnyWork)
{
    const ScreenWall wall = graphite(8, 5, [](ScreenWall &w) {
        w.name = QStringLiteral("Main");
        w.manualCanvasWidth = 1'000'000;
        w.manualCanvasHeight = 300'000;
    });
    ASSERT_EQ(gridExportSize(wall), (PixelSize{1'000'000, 300'000}));
    QTemporaryDir dir;
    ScriptedPanels panels;
    panels.fileAnswer = dir.filePath(QStringLiteral("out.png"));
    // The order matters. The memory in use is read first, then the peak is reset so that what
    // earlier tests used does not count, and the export comes straight after. The growth allowed
    // is 32 MB, while the canvas would hold 300,000,000,000 pixels, so painting even a small part
    // of it would show.
    const int64_t before = test::statusKilobytes("VmRSS:");
    test::resetPeakMemory();
    // The seven flags are on, so that no overlay gets its chance to paint before the size is
    // refused.
    exportGridPNG(panels, wall, nullptr, GridExportFlags{true, true, true, true, true, true, true});
    EXPECT_LT(test::statusKilobytes("VmHWM:") - before, 32 * 1024);
    EXPECT_TRUE(panels.askedNothing());
    ASSERT_EQ(panels.warnings.size(), 1u);
    EXPECT_EQ(panels.warnings[0].title, QStringLiteral("Image Too Large"));
    EXPECT_EQ(panels.warnings[0].text,
              QStringLiteral(u"The image would be 1,000,000 × 300,000 pixels. A PNG export holds at most 1,000,000 "
                             u"pixels per side and 536,870,912 pixels in all."));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // The reason a folder export lists for such a file.
    EXPECT_EQ(exportSizeRefusal(gridExportSize(wall)),
              QStringLiteral(u"The image would be 1,000,000 × 300,000 pixels, more than a PNG export holds."));
}

// Three ways for a write to fail, each checked for the same warning, for the system's own reason
// in its details, and for a folder that lists the same files as before. Cases this machine cannot
// set up are remembered and named at the end.
TEST(GridPngExport, AFailedWriteIsReportedAndLeavesTheOldFileWhole)
{
    const ScreenWall wall = graphite(4, 2, [](ScreenWall &w) {
        w.name = QStringLiteral("Main");
        w.product = ProductType::roeVanishV8SMKII; // a dot per LED pixel: a file of some size
    });
    // These folders stay in scope for the whole test, because the cases below hold paths into
    // them. Either may fail to be set up, which isValid tells.
    test::ReadOnlyFolder readOnly;
    test::SmallDiskFolder smallDisk(16);
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        bool available;
        QString path;
        bool olderFile;
        QStringList reasons; // any of these
    };
    // Two reasons are accepted for the folder that takes no files, because the system may answer
    // with a refused permission or with a read-only file system. The last case is the one with an
    // older file in place, and tells whether a write that breaks off part way harms it.
    const Case cases[] = {
        {"a folder that is gone",
         true,
         dir.filePath(QStringLiteral("gone/Main.png")),
         false,
         {test::systemErrorText(ENOENT)}},
        {"a folder that takes no files",
         readOnly.isValid(),
         readOnly.filePath(QStringLiteral("Main.png")),
         false,
         {test::systemErrorText(EACCES), test::systemErrorText(EROFS)}},
        {"a disk that fills up, over an older file",
         smallDisk.isValid(),
         smallDisk.filePath(QStringLiteral("Main.png")),
         true,
         {test::systemErrorText(ENOSPC)}},
    };
    const QByteArray older("the file from before");
    QStringList skipped;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.available) {
            skipped << QString::fromLatin1(c.name);
            continue;
        }
        // The older file is written and closed before the folder is listed, so the list taken next
        // already holds its name. An unchanged list afterwards then means that the old file is
        // still there and that nothing stands beside it. The folder that is gone lists as empty
        // both times.
        if (c.olderFile) {
            QFile file(c.path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(older);
        }
        const QString folder = QFileInfo(c.path).absolutePath();
        const QStringList before = filesIn(folder);
        ScriptedPanels panels;
        panels.fileAnswer = c.path;
        exportGridPNG(panels, wall, nullptr, allFlags());
        ASSERT_EQ(panels.warnings.size(), 1u);
        EXPECT_EQ(panels.warnings[0].title, QStringLiteral("PNG Export Failed"));
        EXPECT_EQ(panels.warnings[0].text, QStringLiteral("\"Main.png\" could not be written."));
        EXPECT_TRUE(c.reasons.contains(panels.warnings[0].details)) << panels.warnings[0].details.toStdString();
        EXPECT_EQ(filesIn(folder), before) << "nothing new, no temporary file";
        if (c.olderFile) {
            // The name being there is not enough: the bytes must be the old ones, so a file cut
            // short or half replaced would fail here.
            EXPECT_EQ(test::readFile(c.path), older);
        }
    }

    // Cancelling is silent.
    ScriptedPanels cancelled;
    // No file answer is set, so the save panel counts as cancelled. It is still shown once, and no
    // warning follows, since nothing went wrong.
    exportGridPNG(cancelled, wall, nullptr, allFlags());
    EXPECT_EQ(cancelled.savePanels.size(), 1u);
    EXPECT_TRUE(cancelled.warnedNothing());
    // GTEST_SKIP returns from the test, so it stands last, after the cases that could run and the
    // cancelled one have made their checks.
    if (!skipped.isEmpty())
        GTEST_SKIP() << "not run here (mounting a file system needs root): " << skipped.join(", ").toStdString();
}

TEST(GridPngExport, ACardAsksForEachScreenInTurn)
{
    const std::vector<ScreenWall> walls{graphite(1, 1, [](ScreenWall &w) { w.name = QStringLiteral("A"); }),
                                        graphite(0, 0),
                                        graphite(2, 1, [](ScreenWall &w) { w.name = QStringLiteral("C"); })};
    ScriptedPanels panels;
    // The middle screen has no panels, so it gets a warning in place of a save panel and the third
    // is still asked for. With no answer set, the first panel is cancelled, which shows that
    // cancelling one screen does not stop the ones after it.
    exportGridPNGFromCard(panels, walls, nullptr, GridExportFlags{});
    ASSERT_EQ(panels.savePanels.size(), 2u);
    EXPECT_EQ(panels.savePanels[0].proposedFileName, QStringLiteral("A_192x384.png"));
    EXPECT_EQ(panels.savePanels[1].proposedFileName, QStringLiteral("C_384x384.png"));
    EXPECT_EQ(panels.warnings.size(), 1u) << "the empty screen says why it gives no file";
}

// Each section at scale 1 is its region of the composite; the rest of the canvas is opaque black.
TEST(GridPngExport, CanvasRemapLaysOutTheSectionsOnBlack)
{
    constexpr int64_t gap = 20;
    struct Case
    {
        const char *name;
        ScreenWall wall;
        PixelSize canvas;
        // A placement pairs a source rectangle in the screen's composite with the target it fills
        // on the remap canvas. A strip or band that the canvas does not show has no entry.
        std::vector<RemapPlacement> placements;
    };
    // Strips (canvasSplitRows) cut the columns and are stacked; bands (canvasSplitCols) cut the
    // rows and stand side by side. The expected rectangles are written out by hand, so they do not
    // depend on the code that places the sections.
    const std::vector<Case> cases{
        {"ten columns in three strips of four, the last two: the tenth column is driven and placed",
         graphite(10, 1,
                  [](ScreenWall &w) {
                      // Columns per strip are rounded up: (10 + 3 - 1) / 3 = 4, so the strips hold
                      // 4, 4 and 2. The canvas is as wide as a full strip, 4 × 192 = 768, and the
                      // short last strip leaves black to its right.
                      w.canvasSplitRows = 3;
                      w.canvasRowSpacingY = gap;
                  }),
         {768, 3 * 384 + 2 * gap},
         {{QRectF(0, 0, 768, 384), QRectF(0, 0, 768, 384)},
          {QRectF(768, 0, 768, 384), QRectF(0, 384 + gap, 768, 384)},
          {QRectF(1536, 0, 384, 384), QRectF(0, 2 * (384 + gap), 384, 384)}}},
        {"four strips of three columns: one a column each, the fourth outside the grid and the canvas",
         graphite(3, 1,
                  [](ScreenWall &w) {
                      // Rounding up gives (3 + 4 - 1) / 4 = 1 column a strip, which uses up the
                      // columns after three. The height therefore counts three strips and two
                      // gaps, 3 × 384 + 2 × 20 = 1192, with no room kept for a fourth.
                      w.canvasSplitRows = 4;
                      w.canvasRowSpacingY = gap;
                  }),
         {192, 3 * 384 + 2 * gap},
         {{QRectF(0, 0, 192, 384), QRectF(0, 0, 192, 384)},
          {QRectF(192, 0, 192, 384), QRectF(0, 384 + gap, 192, 384)},
          {QRectF(384, 0, 192, 384), QRectF(0, 2 * (384 + gap), 192, 384)}}},
        {"five rows in two bands side by side, the second holding the fifth row too",
         graphite(2, 5,
                  [](ScreenWall &w) {
                      // Rows are shared the other way from columns: 5 / 2 rounds down to 2 rows a
                      // band, and the last band takes the remainder, 3 rows. The canvas is as tall
                      // as the taller band, 3 × 384 = 1152, with black under the first.
                      w.canvasSplitCols = 2;
                      w.canvasColSpacingX = gap;
                  }),
         {2 * 384 + gap, 1152},
         {{QRectF(0, 0, 384, 768), QRectF(0, 0, 384, 768)},
          {QRectF(0, 768, 384, 1152), QRectF(384 + gap, 0, 384, 1152)}}},
        // The window is the canvas over the strips' stack: one too short for the third strip
        // holds the first two, the third on no unit. (The canvas once grew to hold it.)
        {"a canvas too short for the third strip holds the first two",
         graphite(6, 1,
                  [](ScreenWall &w) {
                      // The canvas ends at 2 × 384 + 20 = 788, and the third strip would start at
                      // 808, so it gets no placement.
                      w.canvasSplitRows = 3;
                      w.canvasRowSpacingY = gap;
                      w.manualCanvasHeight = 2 * 384 + gap;
                  }),
         {384, 2 * 384 + gap},
         {{QRectF(0, 0, 384, 384), QRectF(0, 0, 384, 384)},
          {QRectF(384, 0, 384, 384), QRectF(0, 384 + gap, 384, 384)}}},
        // A window over the strips' stack, moved by its offsets: the second strip from its
        // second column and the third's top, the window's left margin black.
        {"a window over the strips' stack from its offsets",
         graphite(6, 1,
                  [](ScreenWall &w) {
                      // In the stack, the window spans -100 to 400 across and 404 to 904 down. The
                      // first strip ends at 384 and is out. The second starts at 404, so it is
                      // whole, 100 pixels in from the left. The third starts at 808 and shows 904
                      // - 808 = 96 rows, which is 116 - gap, at 404 in the window.
                      w.canvasSplitRows = 3;
                      w.canvasRowSpacingY = gap;
                      w.manualCanvasWidth = 500;
                      w.manualCanvasHeight = 500;
                      w.manualCanvasOffsetX = -100;
                      w.manualCanvasOffsetY = 384 + gap;
                  }),
         {500, 500},
         {{QRectF(384, 0, 384, 384), QRectF(100, 0, 384, 384)},
          {QRectF(768, 0, 384, 116 - gap), QRectF(100, 384 + gap, 384, 116 - gap)}}},
        {"a window down to row 2.6: the bands from the canvas's top, the second what the window shows "
         "of it, black below it",
         graphite(2, 4,
                  [](ScreenWall &w) {
                      // Four rows make two bands of 768. The window ends at 1000, so the second
                      // band keeps 1000 - 768 = 232 rows and the canvas takes the first band's
                      // height, 768.
                      w.canvasSplitCols = 2;
                      w.manualCanvasHeight = 1000;
                  }),
         {768, 768},
         {{QRectF(0, 0, 384, 768), QRectF(0, 0, 384, 768)},
          {QRectF(0, 768, 384, 232), QRectF(384, 0, 384, 232)}}},
        {"a window narrower than a band, moved in: each band what the window shows of it, as wide as "
         "the window, side by side from the top",
         graphite(4, 4,
                  [](ScreenWall &w) {
                      // Sources are counted in the windowed picture, not in the grid. The window
                      // runs from grid row 100 to 1100, so the first band shows 768 - 100 = 668
                      // rows and the second 1100 - 768 = 332. The second source therefore starts
                      // at 668, and the canvas is 668 tall and 2 × 384 + 20 = 788 wide.
                      w.canvasSplitCols = 2;
                      w.canvasColSpacingX = gap;
                      w.manualCanvasWidth = 384;
                      w.manualCanvasHeight = 1000;
                      w.manualCanvasOffsetX = 192;
                      w.manualCanvasOffsetY = 100;
                  }),
         {2 * 384 + gap, 668},
         {{QRectF(0, 0, 384, 668), QRectF(0, 0, 384, 668)},
          {QRectF(0, 668, 384, 332), QRectF(384 + gap, 0, 384, 332)}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canvasRemapSize(c.wall), c.canvas);
        const std::vector<RemapPlacement> placements = canvasRemapPlacements(c.wall);
        EXPECT_EQ(placements, c.placements);

        QTemporaryDir dir;
        ScriptedPanels panels;
        panels.fileAnswer = dir.filePath(QStringLiteral("remap.png"));
        exportCanvasRemapPNG(panels, c.wall, nullptr);
        ASSERT_EQ(panels.savePanels.size(), 1u);
        EXPECT_EQ(panels.savePanels[0].title, canvasRemapPanelTitle(c.wall));
        EXPECT_EQ(panels.savePanels[0].proposedFileName, canvasRemapFileName(c.wall));
        const test::PngReading file = test::readPngIndependently(*panels.fileAnswer);
        ASSERT_TRUE(file.problem.isEmpty()) << file.problem.toStdString();
        ASSERT_EQ(file.image.size(), QSize(int(c.canvas.width), int(c.canvas.height)));

        // The sections as the composite paints them without its pill, which is drawn whole on top.
        CompositeOptions bare = canvasRemapOptions(c.wall, nullptr);
        bare.showTitles = false;
        const QImage render = test::screenRender(c.wall, bare);
        const std::optional<RemapPill> pill = canvasRemapPill(c.wall, canvasRemapOptions(c.wall, nullptr));
        ASSERT_TRUE(pill);
        // A mask of the canvas: white where a section lands, black elsewhere. The scan below uses
        // it to tell the pixels that have to be black from those that may hold a picture.
        QImage covered(file.image.size(), QImage::Format_RGB32);
        covered.fill(Qt::black);
        QPainter marks(&covered);
        for (const RemapPlacement &p : placements) {
            marks.fillRect(p.target, Qt::white);
            // Pixels can be compared one to one only where a section is placed at its own size.
            if (p.source.size() != p.target.size())
                continue;
            const QRect s = p.source.toRect();
            const QRect t = p.target.toRect();
            // The pill's rectangle is in canvas pixels, so it is moved by the target's corner to
            // fit the copied section. It is also widened by two pixels to take in the soft edge,
            // and then blacked out in both images, so that the pill cannot count as a difference.
            QImage shown = file.image.copy(t);
            QImage expected = test::regionOf(render, s.x(), s.y(), s.width(), s.height());
            // Both without the pill's place.
            const QRect pillHere = pill->rect.toAlignedRect().adjusted(-2, -2, 2, 2).translated(-t.topLeft());
            for (QImage *image : {&shown, &expected})
                QPainter(image).fillRect(pillHere, Qt::black);
            EXPECT_TRUE(test::sameImage(shown, expected, test::kStripEdgeTolerance, test::kCutGlyphPixels));
        }
        // The painter must let go of the mask before its pixels are read.
        marks.end();
        for (int y = 0; y < covered.height(); ++y) {
            for (int x = 0; x < covered.width(); ++x) {
                // Panels may themselves hold black pixels, so only black in the mask with
                // something lit in the file counts as wrong. Setting y to the height ends the
                // outer loop with the inner one: one failure is reported, not one for each wrong
                // pixel.
                if (isBlack(covered.pixel(x, y)) && !isBlack(file.image.pixel(x, y))) {
                    ADD_FAILURE() << "not black outside the sections at " << x << ", " << y;
                    y = covered.height();
                    break;
                }
            }
        }
    }

    // Without a split there is nothing to make and nothing to ask.
    ScriptedPanels panels;
    exportCanvasRemapPNG(panels, graphite(4, 2), nullptr);
    EXPECT_TRUE(panels.askedNothing());
    EXPECT_TRUE(panels.warnedNothing());
    // Empty bytes together with an empty failure mean that there was nothing to make; an error
    // would come with a text. A caller has to look at both to tell them apart.
    const PngBytes none = renderCanvasRemapImage(graphite(4, 2), nullptr);
    EXPECT_TRUE(none.bytes.isEmpty());
    EXPECT_TRUE(none.failure.isEmpty());
}

// The pill is drawn whole inside one section, never cut across two, and states the remapped
// canvas's size: the written file differs from the same remap without a pill only inside the
// pill's rectangle, which lies in one section.
TEST(GridPngExport, CanvasRemapPillStaysWholeInOneSection)
{
    struct Case
    {
        const char *name;
        ScreenWall wall;
        QString resolution;
    };
    // The sizes are worked out by hand. Two bands of four columns: 2 × 768 = 1536. Three bands of
    // six columns with gaps: 3 × 1152 + 2 × 40 = 3536. Two strips of two columns: 384 wide and 2 ×
    // 384 + 20 = 788 tall. The moved pill expects the same size as the first case, as its place
    // does not change the canvas.
    const std::vector<Case> cases{
        // Its middle on the line between the bands: the whole pill goes into the first.
        {"two bands of one row, 4 × 2 panels", graphite(4, 2, [](ScreenWall &w) { w.canvasSplitCols = 2; }),
         QStringLiteral(u"1536×384")},
        {"three bands with a gap", graphite(6, 3,
                                            [](ScreenWall &w) {
                                                w.canvasSplitCols = 3;
                                                w.canvasColSpacingX = 40;
                                            }),
         QStringLiteral(u"3536×384")},
        {"two strips stacked", graphite(4, 1,
                                        [](ScreenWall &w) {
                                            w.canvasSplitRows = 2;
                                            w.canvasRowSpacingY = 20;
                                        }),
         QStringLiteral(u"384×788")},
        {"a pill moved down onto the second band", graphite(4, 2,
                                                            [](ScreenWall &w) {
                                                                w.canvasSplitCols = 2;
                                                                w.pillOffsetFY = 0.3;
                                                            }),
         QStringLiteral(u"1536×384")},
    };
    const test::ScreenshotFolder shots;
    // Taken by value, because the name is set on the copy while the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.wall.name = QStringLiteral("Wall");
        const CompositeOptions options = canvasRemapOptions(c.wall, nullptr);
        const std::optional<RemapPill> pill = canvasRemapPill(c.wall, options);
        ASSERT_TRUE(pill);
        // The first check holds the text to the hand-worked size, the second to the size the remap
        // reports, so the pill and the written file cannot drift apart together unseen.
        EXPECT_EQ(pill->resolution, c.resolution);
        EXPECT_EQ(pill->resolution, pixelSizeText(canvasRemapSize(c.wall).width, canvasRemapSize(c.wall).height));
        EXPECT_EQ(pill->title, QStringLiteral("Wall"));
        const std::vector<RemapPlacement> placements = canvasRemapPlacements(c.wall);
        // Counts the sections that hold the whole pill. Zero would mean that it is cut or lies off
        // the sections; two would mean that sections overlap.
        int holding = 0;
        for (const RemapPlacement &p : placements)
            holding += p.target.contains(pill->rect) ? 1 : 0;
        EXPECT_EQ(holding, 1);

        const PngBytes png = renderCanvasRemapImage(c.wall, nullptr);
        ASSERT_FALSE(png.bytes.isEmpty()) << png.failure.toStdString();
        const test::PngReading written = test::readPngBytesIndependently(png.bytes);
        ASSERT_TRUE(written.problem.isEmpty()) << written.problem.toStdString();
        // The picture's name uses the first 12 characters of the case's name, so a new case has to
        // differ within those, or its picture takes the place of another.
        written.image.save(shots.file(QStringLiteral("remap-pill-%1.png").arg(QString::fromLatin1(c.name).left(12))));

        CompositeOptions bare = options;
        bare.showTitles = false;
        // The same remap painted without the pill gives the base to compare with. Both images are
        // brought to RGB32, so that a plain comparison of pixel values is not upset by a different
        // format.
        const PngPicture without = canvasRemapPicture(c.wall, bare);
        QImage plain(int(without.width), int(without.height), QImage::Format_RGB32);
        plain.fill(Qt::black);
        {
            QPainter painter(&plain);
            without.paint(painter);
        }
        const QImage shown = written.image.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), plain.size());
        const QRect allowed = pill->rect.toAlignedRect().adjusted(-1, -1, 1, 1);
        int changed = 0;
        int outside = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == plain.pixel(x, y))
                    continue;
                ++changed;
                outside += allowed.contains(x, y) ? 0 : 1;
            }
        }
        // Finding nothing changed outside the pill would also hold if no pill were drawn at all.
        // Asking for changes over at least a quarter of its area rules that out; the rest may
        // happen to match what lies under it.
        EXPECT_GT(changed, int(pill->rect.width() * pill->rect.height() / 4));
        EXPECT_EQ(outside, 0);
    }
}

// One file per processor unit over the columns it drives, as tall as the canvas, each the
// composite's region; one per projector image at its step, numbered row by row.
TEST(GridPngExport, FolderExportsCutTheCompositeIntoItsUnitsAndProjectors)
{
    const QImage logo = smallLogo();
    // The expected file: x and y are its top-left corner in the composite, and the size is both
    // the region's and the one in the file's name.
    struct Tile
    {
        int64_t number;
        int64_t x;
        int64_t y;
        PixelSize size;
        QString fileName;
    };
    struct Case
    {
        const char *name;
        ScreenWall wall;
        bool projectors;
        std::vector<Tile> tiles;
    };
    // Makes a one-row screen with a number of spare units. The case's edit runs last, so it can
    // change what was set here, such as the row count. It is tested first because calling an empty
    // std::function throws.
    const auto units = [](int64_t columns, int64_t extra, const std::function<void(ScreenWall &)> &edit = {}) {
        ScreenWall wall = graphite(columns, 1, [&](ScreenWall &w) {
            w.name = QStringLiteral("LED Wall");
            w.extraProcessors = extra;
        });
        if (edit)
            edit(wall);
        return wall;
    };
    // Two rows on Tessera M2s: ten Graphite columns need two units (1,474,560 pixels, 1,300,000
    // a unit), and a row each takes fewer chains than eight columns and two.
    const auto onM2 = [](ScreenWall &w) {
        w.processorType = ProcessorType::bromptonM2B;
        w.heightRows = 2;
    };
    // Two custom panels of 2000 × 1000 px on M2s (1920 px across): each wider than a unit's
    // canvas, each on a unit of its own.
    ScreenWall wide = test::makeScreen(2, 1).withCustomPanels(2000, 1000).with([](ScreenWall &w) {
        w.name = QStringLiteral("Wide");
        w.processorType = ProcessorType::bromptonM2B;
    });
    // The tiles below rest on these unit counts. If the planning changes, the test stops here,
    // where the cause is plain, and not at a list of wrong tiles.
    ASSERT_EQ(processorsNeeded(units(10, 0)), 1);
    ASSERT_EQ(processorsNeeded(units(10, 0, onM2)), 2);
    ASSERT_EQ(processorsNeeded(wide), 2);
    ASSERT_EQ(processorsNeeded(threeBandWall()), 3);
    const ProjectorSpec hd{ProjectorResolution::hd1080p, 600, 600};
    // Files come only where two or more main units share the screen, so spares and a backup add
    // none. Unit 1 can be the right-hand one, as with the wide panels, where its file starts at
    // 2000. Projectors step by the image less the overlap: 1920 - 600 = 1320, or 1280 - 400 = 880
    // across and 720 - 200 = 520 down. An overlap of the full 1280 gives a step of 0, so both
    // files show one region.
    const std::vector<Case> cases{
        {"ten columns, two rows, two units: a row each, the fewest chains",
         units(10, 0, onM2),
         false,
         {{1, 0, 0, {1920, 384}, QStringLiteral("LED_Wall_processor_1_1920x384.png")},
          {2, 0, 384, {1920, 384}, QStringLiteral("LED_Wall_processor_2_1920x384.png")}}},
        {"spare units get no file",
         units(10, 2, onM2),
         false,
         {{1, 0, 0, {1920, 384}, QStringLiteral("LED_Wall_processor_1_1920x384.png")},
          {2, 0, 384, {1920, 384}, QStringLiteral("LED_Wall_processor_2_1920x384.png")}}},
        {"two columns each wider than a unit's canvas: a file each",
         wide,
         false,
         {{1, 2000, 0, {2000, 1000}, QStringLiteral("Wide_processor_1_2000x1000.png")},
          {2, 0, 0, {2000, 1000}, QStringLiteral("Wide_processor_2_2000x1000.png")}}},
        {"one unit and a spare: no files", units(4, 1), false, {}},
        {"one unit and a backup: no files",
         units(4, 0, [](ScreenWall &w) { w.processorRedundancy = true; }),
         false,
         {}},
        {"2688 px tall on units of 1152: three rows of units, each file a unit's rows",
         threeBandWall(),
         false,
         {{1, 0, 0, {384, 1152}, QStringLiteral("Bands_processor_1_384x1152.png")},
          {2, 0, 1152, {384, 1152}, QStringLiteral("Bands_processor_2_384x1152.png")},
          {3, 0, 2304, {384, 384}, QStringLiteral("Bands_processor_3_384x384.png")}}},
        {"two projectors side by side",
         projectorWall(2, 1, hd),
         true,
         {{1, 0, 0, {1920, 1080}, QStringLiteral("Proj_P1_1920x1080.png")},
          {2, 1320, 0, {1920, 1080}, QStringLiteral("Proj_P2_1920x1080.png")}}},
        {"three by two, numbered row by row",
         projectorWall(3, 2, {ProjectorResolution::hd720p, 400, 200}),
         true,
         {{1, 0, 0, {1280, 720}, QStringLiteral("Proj_P1_1280x720.png")},
          {2, 880, 0, {1280, 720}, QStringLiteral("Proj_P2_1280x720.png")},
          {3, 1760, 0, {1280, 720}, QStringLiteral("Proj_P3_1280x720.png")},
          {4, 0, 520, {1280, 720}, QStringLiteral("Proj_P4_1280x720.png")},
          {5, 880, 520, {1280, 720}, QStringLiteral("Proj_P5_1280x720.png")},
          {6, 1760, 520, {1280, 720}, QStringLiteral("Proj_P6_1280x720.png")}}},
        {"an overlap as wide as the image: every projector shows the same region",
         projectorWall(2, 1, {ProjectorResolution::hd720p, 1280, 0}),
         true,
         {{1, 0, 0, {1280, 720}, QStringLiteral("Proj_P1_1280x720.png")},
          {2, 0, 0, {1280, 720}, QStringLiteral("Proj_P2_1280x720.png")}}},
        {"an LED screen has no projector files", units(4, 1), true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ExportTile> tiles = c.projectors ? projectorTiles(c.wall) : perProcessorTiles(c.wall);
        ASSERT_EQ(tiles.size(), c.tiles.size());
        for (size_t i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i].number, c.tiles[i].number);
            EXPECT_EQ(tiles[i].x, c.tiles[i].x);
            EXPECT_EQ(tiles[i].y, c.tiles[i].y);
            EXPECT_EQ(tiles[i].size, c.tiles[i].size);
            EXPECT_EQ(tiles[i].fileName, c.tiles[i].fileName);
        }

        QTemporaryDir dir;
        const GridExportFlags flags = allFlags();
        const std::vector<FailedFile> failed = c.projectors ? exportProjectorPNGs(c.wall, &logo, flags, dir.path())
                                                            : exportPerProcessorPNGs(c.wall, &logo, flags, dir.path());
        EXPECT_TRUE(failed.empty());
        // The folder must hold the expected names and nothing else. They are sorted because the
        // folder is listed by name; a case without tiles expects an empty folder.
        QStringList expectedFiles;
        for (const Tile &t : c.tiles)
            expectedFiles << t.fileName;
        expectedFiles.sort();
        EXPECT_EQ(filesIn(dir.path()), expectedFiles);

        // One render serves all of a case's files. Where projectors overlap, the shared pixels
        // belong to two regions, and so are checked in both files.
        const QImage render = test::screenRender(c.wall, c.projectors ? projectorOptions(c.wall, &logo, flags)
                                                                      : perProcessorOptions(c.wall, &logo, flags));
        for (const Tile &t : c.tiles) {
            SCOPED_TRACE(t.fileName.toStdString());
            EXPECT_TRUE(test::pngFileHolds(
                dir.filePath(t.fileName),
                test::regionOf(render, int(t.x), int(t.y), int(t.size.width), int(t.size.height)),
                test::kStripEdgeTolerance, test::kCutGlyphPixels));
        }
    }
}

// Covers the step around the files: one folder panel for the whole export, names that stay inside
// the chosen folder, and failures gathered into a single list.
TEST(GridPngExport, FolderChoosersAskOnceAndListWhatFailed)
{
    // 22 columns (4224 px) on SX40s, five columns a port: two units of 13 and 9 columns take a
    // chain fewer than two of 11.
    const ScreenWall wall = graphite(22, 1, [](ScreenWall &w) { w.name = QStringLiteral("../../Out\tSide"); });

    // A name that tries to leave the folder stays in it.
    QTemporaryDir root;
    // The folder lies two levels down, so a name that climbed out by "../../" would land in the
    // root, and one that climbed a single level in "a". Both are looked at below.
    const QString folder = root.filePath(QStringLiteral("a/b"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ScriptedPanels panels;
    panels.folderAnswer = folder;
    // With five columns to a port, 13 and 9 columns take 3 + 2 = 5 chains, while 11 and 11 take 3
    // + 3 = 6. Counting from the right, unit 1 has the nine columns, 9 × 192 = 1728 pixels, and
    // unit 2 the thirteen, 13 × 192 = 2496. The title shows the name as typed; the files use the
    // cleaned one.
    exportPerProcessorPNGsToFolder(panels, wall, nullptr, GridExportFlags{});
    EXPECT_EQ(panels.folderPanels, std::vector<QString>{QStringLiteral("Export Per-Processor PNGs — ../../Out\tSide")});
    EXPECT_TRUE(panels.warnedNothing());
    // Numbered as the route numbers the units: from the right, where it starts.
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("-..-OutSide_processor_1_1728x384.png"),
                                            QStringLiteral("-..-OutSide_processor_2_2496x384.png")}));
    EXPECT_TRUE(filesIn(root.path()).isEmpty());
    EXPECT_TRUE(filesIn(root.filePath(QStringLiteral("a"))).isEmpty());

    // A folder that is gone by the time the files are written: every file is tried and listed.
    ScriptedPanels refused;
    // The first failure does not end the export. Both files are tried, and they are reported
    // together, in the order of the units, with the system's reason beside each.
    refused.folderAnswer = root.filePath(QStringLiteral("gone"));
    exportPerProcessorPNGsToFolder(refused, wall, nullptr, GridExportFlags{});
    ASSERT_EQ(refused.failedLists.size(), 1u);
    EXPECT_EQ(refused.failedLists[0].title, QStringLiteral("PNG Export Failed"));
    EXPECT_EQ(refused.failedLists[0].files,
              (std::vector<FailedFile>{
                  {QStringLiteral("-..-OutSide_processor_1_1728x384.png"), test::systemErrorText(ENOENT)},
                  {QStringLiteral("-..-OutSide_processor_2_2496x384.png"), test::systemErrorText(ENOENT)}}));

    struct Case
    {
        const char *name;
        ScreenWall wall;
        bool projectors;
        bool asks;
        size_t warnings;
    };
    // No folder answer is set, so where the folder is asked for, the panel is cancelled and
    // silence must follow. Where there is nothing to cut, no panel appears and no warning either;
    // only a screen without pixels is told why.
    const std::vector<Case> cases{
        {"cancelled", wall, false, true, 0},
        {"one unit: nothing to cut", graphite(4, 1), false, false, 0},
        {"no pixels: said before asking", edited(wall, [](ScreenWall &w) { w.manualCanvasHeight = 0; }), false, false,
         1},
        {"projectors of an LED screen", wall, true, false, 0},
        {"projectors", projectorWall(2, 1, {}), true, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPanels quiet;
        if (c.projectors)
            exportProjectorPNGsToFolder(quiet, c.wall, nullptr, GridExportFlags{});
        else
            exportPerProcessorPNGsToFolder(quiet, c.wall, nullptr, GridExportFlags{});
        EXPECT_EQ(quiet.folderPanels.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(quiet.warnings.size(), c.warnings);
        EXPECT_TRUE(quiet.failedLists.empty());
    }
}

// A folder export whose files would take more than 2 GB says how many files and about how much
// before anything else, and goes on only when the person says so: refused, no folder is asked
// for and nothing is written; accepted, the folder is asked for and the writing runs (stopped
// here before its first file, which the export then says). A small export asks nothing. A
// million WUXGA projectors a pixel apart: a picture of 2919 x 2199 pixels, a million files of
// 1920 x 1200.
TEST(GridPngExport, AnExportPastTwoGigabytesAsksFirst)
{
    // With overlaps one pixel short of the image, neighbours stand one pixel apart: 1920 + 999 =
    // 2919 across and 1200 + 999 = 2199 down. The picture itself stays small, so it is the number
    // and size of the files that bring up the question.
    const ScreenWall packed = projectorWall(1000, 1000, ProjectorSpec{ProjectorResolution::wuxga, 1919, 1199});
    // The cast makes the product 64-bit: 1,000,000 × 1920 × 1200 is 2,304,000,000,000 pixels, far
    // past what a 32-bit int holds.
    const QString question =
        largeExportQuestion(1'000'000, estimatedPngBytes(int64_t(1'000'000) * 1920 * 1200));
    struct Case
    {
        const char *name;
        ScreenWall wall;
        bool projectors;
        // Doubles as the expectation that the export goes on, so the cases without a question have
        // it set to true: their folder panel and their run must still appear.
        bool answer;
        // None: no question.
        std::optional<QString> question;
    };
    const std::vector<Case> cases{
        {"refused", packed, true, false, question},
        {"accepted", packed, true, true, question},
        {"a few projectors", projectorWall(3, 2, {}), true, true, std::nullopt},
        {"a few units", graphite(22, 1), false, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ScriptedPanels panels;
        panels.folderAnswer = dir.path();
        panels.largeExportAnswer = c.answer;
        // Stops the run before its first file, so that the accepted case does not really write a
        // million of them. The small exports are left to finish, as their files are looked for
        // afterwards.
        if (c.question)
            panels.cancelAfterFiles = 0;
        if (c.projectors)
            exportProjectorPNGsToFolder(panels, c.wall, nullptr, GridExportFlags{});
        else
            exportPerProcessorPNGsToFolder(panels, c.wall, nullptr, GridExportFlags{});
        EXPECT_EQ(panels.largeExportQuestions, c.question ? std::vector<QString>{*c.question} : std::vector<QString>{});
        EXPECT_EQ(panels.folderPanels.size(), c.answer ? 1u : 0u);
        EXPECT_EQ(panels.runTitles.size(), c.answer ? 1u : 0u);
        EXPECT_TRUE(panels.warnings.empty());
        if (c.question) {
            EXPECT_TRUE(filesIn(dir.path()).isEmpty());
            using Alerts = std::vector<std::pair<QString, QString>>;
            // An accepted export that is stopped says so with its count, 0 of 1,000,000. A refused
            // one says nothing more, as the person has just given the answer.
            const Alerts said = c.answer ? Alerts{{kExportCancelledTitle, exportCancelledText(0, 1'000'000)}} : Alerts{};
            EXPECT_EQ(panels.informations, said);
        } else {
            EXPECT_FALSE(filesIn(dir.path()).isEmpty());
            EXPECT_TRUE(panels.informations.empty());
        }
    }
    // The cases compare the question with text from the same function that makes it, so this line
    // holds the count and the size to fixed words.
    EXPECT_TRUE(question.contains(QStringLiteral("1,000,000 files, about 58 GB"))) << question.toStdString();
}

// The question's figures and the stopped export's count, as the person reads them.
TEST(GridPngExport, LargeExportAndCancelledTextsSayHowMany)
{
    EXPECT_EQ(largeExportQuestion(10'000, int64_t(41) * 1000 * 1000 * 1000),
              QStringLiteral("This export writes 10,000 files, about 41 GB. Writing them may take a long time and "
                             "fill the disk. Export anyway?"));
    // Units step by 1000, not 1024, and one decimal is shown below ten: 2.34 gives "2.3 GB", while
    // 850 and 72 stand whole. 999,600,000 would round to 1000 MB, so it moves up to "1.0 GB".
    const std::vector<std::pair<int64_t, QString>> sizes{{2'340'000'000, QStringLiteral("2.3 GB")},
                                                         {850'000'000, QStringLiteral("850 MB")},
                                                         {999'600'000, QStringLiteral("1.0 GB")},
                                                         {int64_t(72) * 1000 * 1000 * 1000 * 1000, QStringLiteral("72 TB")},
                                                         {512, QStringLiteral("512 bytes")}};
    for (const auto &[bytes, text] : sizes)
        EXPECT_EQ(approximateSizeText(bytes), text) << bytes;
    // The verb follows the number of files written, not the total: 12 takes "were", while 1 takes
    // "was" even though the total is 3.
    EXPECT_EQ(exportCancelledText(12, 10'000),
              QStringLiteral("12 of 10,000 files were written before the export stopped; each of them is complete."));
    EXPECT_EQ(exportCancelledText(1, 3),
              QStringLiteral("1 of 3 files was written before the export stopped; each of them is complete."));
}
