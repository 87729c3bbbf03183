#pragma once
// PNG files of a screen in which one image pixel is one LED pixel: the screen's canvas, its
// canvas remap (the split sections laid out as the processor receives them), one file per
// processor unit and one per projector. Every file is the screen's composite (CompositeGrid.h)
// or a region of it, painted at scale 1 and written whole through the strip writer, so no
// export holds the full image in memory. Names come from the screen's name made safe for the
// file system; sizes are checked against the export limits before anything is painted.

#include "grid/CombinedGroupGrid.h"
#include "grid/CompositeGrid.h"
#include "grid/ExportPanels.h"
#include "grid/ExportProgress.h"
#include "grid/PngStripWriter.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenStatistics.h"
#include "model/ScreenWall.h"
#include "store/WholeFileWriter.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace vm {

// The owner's switches for an export.
struct GridExportFlags
{
    bool showPill = false;
    bool showLogo = false;
    bool showProcessorZones = false;
    bool showPanelLabels = false;
    bool showGuideLines = false;
    bool showSmpte = false;
    // Combined pictures only: the members' position labels.
    bool showCoords = false;

    friend bool operator==(const GridExportFlags &, const GridExportFlags &) = default;
};

struct PixelSize
{
    int64_t width = 0;
    int64_t height = 0;

    friend bool operator==(const PixelSize &, const PixelSize &) = default;
};

// ---- Sizes and names ----
// The canvas a screen's PNG holds: the canvas window's picture (canvasWindowRect); without a
// manual size, the raster below the canvas's top offset.
PixelSize gridExportSize(const ScreenWall &wall);
// The composite the exports cut their files from (processor bands not padded).
PixelSize gridRenderSize(const ScreenWall &wall);
// The canvas the processor receives: canvasWidth × canvasHeight, large enough for every part.
PixelSize canvasRemapSize(const ScreenWall &wall);
// A screen's canvas is split into sections for its processor.
bool hasCanvasSplit(const ScreenWall &wall);

// The screen's name with every blank turned into "_"; "screen" when the name is empty.
QString gridFileBaseName(const ScreenWall &wall);
// The base name made safe (FileNameSanitizer.h, fallback "screen") and cut so that, with the
// suffix, the name stays a file name, then the suffix.
QString gridFileName(const ScreenWall &wall, const QString &suffix);
// The same for any base name: blanks to "_", made safe with the fallback, cut to leave room.
QString safeGridFileName(const QString &base, const QString &fallback, const QString &suffix);
// "<stem>_<W>x<H>.png", "<stem>_remap_<CW>x<CH>.png".
QString gridPngFileName(const ScreenWall &wall);
QString canvasRemapFileName(const ScreenWall &wall);
// "Export Grid as PNG (W×Hpx)", "Export Canvas Remap PNG (CW×CHpx)".
QString gridPngPanelTitle(const ScreenWall &wall);
QString canvasRemapPanelTitle(const ScreenWall &wall);
// "Export Per-Processor PNGs — <name>", "Export Projector PNGs — <name>" ("Screen" unnamed).
QString perProcessorFolderTitle(const ScreenWall &wall);
QString projectorFolderTitle(const ScreenWall &wall);

// Whether an image of this size is written.
enum class ExportSizeCheck { fits, noPixels, tooLarge };
ExportSizeCheck checkExportSize(PixelSize size);
// Why an image of this size is not written; empty when it is.
QString exportSizeRefusal(PixelSize size);

// ---- The pictures ----
CompositeOptions gridPngOptions(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags);
CompositeOptions canvasRemapOptions(const ScreenWall &wall, const QImage *logo);
// Processor zones always on, numbered by the route of `members` (as for perProcessorTiles).
CompositeOptions perProcessorOptions(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags,
                                     GroupMembers members = {});
// Processor zones always off.
CompositeOptions projectorOptions(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags);

// The w × h region of the composite whose top-left is (x, y); black where the composite is not.
PngPicture compositeRegion(const ScreenWall &wall, const CompositeOptions &options, int64_t x, int64_t y,
                           PixelSize size);
// Where the screen's PNG lies in the composite: W columns from the composite's left edge, H rows
// up from its bottom edge (a screen whose canvas offset lies below its top without a manual
// canvas loses those rows).
struct PngRegion
{
    int64_t x = 0;
    int64_t y = 0;
    PixelSize size;

    friend bool operator==(const PngRegion &, const PngRegion &) = default;
};
PngRegion gridPngRegion(const ScreenWall &wall);
// The screen's PNG: that region of the composite.
PngPicture gridPngPicture(const ScreenWall &wall, const CompositeOptions &options);

// One section of a split canvas: where it is taken from the composite and where it goes.
struct RemapPlacement
{
    QRectF source;
    QRectF target;

    friend bool operator==(const RemapPlacement &, const RemapPlacement &) = default;
};
// The split's parts (canvasParts, CanvasLayout.h) as the composite shows them: each part's
// source where the composite holds those pixels of the screen, clipped to the composite, and its
// target where the processor takes them, unscaled.
std::vector<RemapPlacement> canvasRemapPlacements(const ScreenWall &wall);
// The title pill of a canvas remap, drawn once over the laid-out sections rather than cut
// with them: whole inside the section that holds its middle (else the one it overlaps most,
// else the first), shrunk only when that section is smaller than it, and stating the remapped
// canvas's size. The file and the editor's split preview draw this one pill.
struct RemapPill
{
    QRectF rect;
    QString title;
    QString resolution;
    double titleSize = 0;
    double resolutionSize = 0;
    // The section it lies in, and that section's number among all the split's bands (strips).
    RemapPlacement section;
    int64_t sectionNumber = 0;
};
// None when the options show no pill or no section is placed. In the canvas's units; `scale`
// is the view points per unit of the picture it is drawn in (1 for the file), which the
// pill's least sizes are measured in. Within its section it keeps off the panel numbers the
// options show there and off `alsoClearOf` (boxes in the canvas's units the picture names
// over it), moved up or down the least way where it would cover one.
std::optional<RemapPill> canvasRemapPill(const ScreenWall &wall, const CompositeOptions &options, double scale = 1.0,
                                         const std::vector<QRectF> &alsoClearOf = {});
// Draws the pill in the canvas's units, `scale` as above.
void paintRemapPill(QPainter &painter, const RemapPill &pill, double scale);
// The canvas remap: opaque black, each section's source scaled into its target, the pill over them.
PngPicture canvasRemapPicture(const ScreenWall &wall, const CompositeOptions &options);

// One file of a folder export: its number, its region of the composite (or, `onCanvas`, of the
// canvas remap's picture) and its name.
struct ExportTile
{
    int64_t number = 0;
    int64_t x = 0;
    int64_t y = 0;
    PixelSize size;
    QString fileName;
    bool onCanvas = false;
    // A group member cut into parts on its group's canvas: where each part is taken from the
    // composite and where the group's canvas holds it; the region (x, y) is of that canvas.
    std::vector<RemapPlacement> groupParts;
};
// One tile per processor unit the route gives panels of the screen: the region of the picture
// the processor receives over the box of those panels, numbered as the route numbers the unit;
// none when the route takes fewer than two units. That picture is the screen's PNG (a manual
// canvas's window moves and cuts the region as it does the panels), or for a lone screen split
// into bands of rows or row sections its canvas remap, where each part's panels stand on the
// canvas. `members`: the processor group whose route that is, the screen among them, so a
// member's files carry the group's unit numbers; empty: the screen alone. A member the group's
// canvas cuts into parts (row sections, a split column) takes its unit's region of that canvas
// (routedUnitCanvasRegions), its parts drawn where the canvas holds them.
std::vector<ExportTile> perProcessorTiles(const ScreenWall &wall, GroupMembers members = {});
// Whether that list holds a tile, without naming every one (a screen may need millions of units).
bool hasPerProcessorTiles(const ScreenWall &wall, GroupMembers members = {});
// Of a lone screen's per-processor files, the region of the unit whose output clocks the most
// (clockedPixels); none where the list holds no tile.
std::optional<UnitRegion> busiestProcessorRegion(const ScreenWall &wall);
// One tile per projector image, rows top to bottom, each left to right; none for LED screens.
std::vector<ExportTile> projectorTiles(const ScreenWall &wall);

// ---- Writing ----
// Writes the picture to the path whole, or not at all: the reason when it could not. Once
// `stop` is set the file is dropped unwritten.
std::optional<QString> writeGridPngFile(const QString &path, const PngPicture &picture,
                                        const std::atomic<bool> *stop = nullptr);
// The same for a name inside the folder; a name that would land elsewhere is refused.
std::optional<QString> writeGridPngIntoFolder(const QString &folder, const QString &fileName,
                                              const PngPicture &picture, const std::atomic<bool> *stop = nullptr);
// A file of a folder export: its name and its picture.
struct PlannedPng
{
    QString fileName;
    PngPicture picture;
};
// Writes the files into the folder one after another, each whole or not at all, telling
// `progress` of each; a file that fails is listed with its reason and the next one follows.
// Once the progress is cancelled the file being written is dropped, no further file is begun
// and nothing more is listed.
std::vector<FailedFile> writePngFiles(const QString &folder, const std::vector<PlannedPng> &files,
                                      ExportProgress &progress);
// The same for `count` files made one at a time as they are written (an export of a million
// files holds one at a time).
std::vector<FailedFile> writePngFiles(const QString &folder, int64_t count,
                                      const std::function<PlannedPng(int64_t)> &fileAt, ExportProgress &progress);

// Before an export of that many files and pixels in all: when they would take more than
// kLargeExportBytes the panels ask whether to go on. True to go on.
bool largeExportAccepted(ExportPanels &panels, int64_t files, int64_t pixels);
// Before a folder export starts: the files it leaves out, being past the export limits, each
// with its reason. Nothing when there are none.
void warnFilesLeftOut(ExportPanels &panels, const std::vector<FailedFile> &files);
// Runs the writing through the panels, then says how far a cancelled export got. True when
// it ran to its end.
bool runExportToEnd(ExportPanels &panels, const QString &title, ExportProgress &progress,
                    const std::function<void()> &write);

// A PNG made in memory, or why it could not be made. Neither: nothing to make.
struct PngBytes
{
    QByteArray bytes;
    QString failure;
};

// ---- The exports ----
// The screen's PNG through a save panel. A screen without pixels, or one past the export
// limits, gets its alert and no panel; a failed write its alert; cancelling the panel is
// silent. The file is written through the panels' runExport, as the folder exports are.
void exportGridPNG(ExportPanels &panels, const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags);
// exportGridPNG for each screen in turn, each with its own panel.
void exportGridPNGFromCard(ExportPanels &panels, const std::vector<ScreenWall> &walls, const QImage *logo,
                           const GridExportFlags &flags);
// The canvas remap's PNG; nothing without a canvas split.
PngBytes renderCanvasRemapImage(const ScreenWall &wall, const QImage *logo);
// The canvas remap through a save panel, with exportGridPNG's alerts.
void exportCanvasRemapPNG(ExportPanels &panels, const ScreenWall &wall, const QImage *logo);
// The per-processor (per-projector) files into the folder; each file that fails is skipped
// and listed with its reason. `flags.showProcessorZones` is not read.
std::vector<FailedFile> exportPerProcessorPNGs(const ScreenWall &wall, const QImage *logo,
                                               const GridExportFlags &flags, const QString &folder,
                                               GroupMembers members = {});
// A tile's file (of perProcessorTiles, or projectorTiles, with their options) as the folder
// exports write it; it paints from `wall` and the options' logo, which must outlive it.
PlannedPng tileFile(const ScreenWall &wall, const CompositeOptions &options, const ExportTile &tile);
std::vector<FailedFile> exportProjectorPNGs(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags,
                                            const QString &folder);
// Ask for a folder and export into it, then list the files that failed in one alert. A
// screen with fewer than two processor units (not a projector screen) asks nothing. Each file
// is judged against the export limits, not the picture it is cut from: those past them are
// named before the folder is asked for and left out, and when none fits the alert gives a
// file's size. An export past kLargeExportBytes is asked about before the folder; the files are written through the
// panels' runExport, from a copy of the screen and logo, and a cancelled one says how many
// files it wrote.
// `members` as for perProcessorTiles.
void exportPerProcessorPNGsToFolder(ExportPanels &panels, const ScreenWall &wall, const QImage *logo,
                                    const GridExportFlags &flags, GroupMembers members = {});
void exportProjectorPNGsToFolder(ExportPanels &panels, const ScreenWall &wall, const QImage *logo,
                                 const GridExportFlags &flags);

// ---- A combined group ----
// The members with panels, in order.
std::vector<ScreenWall> combinedGridMembers(std::span<const ScreenWall> walls);
// A member with a split column (any value) or a canvas y lays the file out as the processor
// canvas; otherwise the members sit at their group positions.
bool combinedGridUsesCanvasLayout(std::span<const ScreenWall> members);
// The file's size, also the numbers in its name: the canvas parts' extent in the canvas
// layout, else the members' combined canvas.
PixelSize combinedGridExportSize(std::span<const ScreenWall> members);
// "<stem>_combined_<W>x<H>.png": the stem is the group name when the group is unified and the
// name is set, else the first member's name, else "combined".
QString combinedGridFileName(std::span<const ScreenWall> members);
// The switches as the combined picture takes them (the pill's switch is its titles').
CombinedGroupOptions combinedGroupOptions(const GridExportFlags &flags);
// The picture at one point per pixel, exactly the file's size.
CombinedGroupSpec combinedGridSpec(std::span<const ScreenWall> members, const QImage *logo,
                                   const GridExportFlags &flags);
PngPicture combinedGridPicture(std::vector<ScreenWall> members, const QImage *logo, const GridExportFlags &flags);
// The group's PNG through the panel "Export Combined Grid as PNG". A group without members
// ends silently; sizes past the limits and failed writes get exportGridPNG's alerts.
void exportCombinedGridPNG(ExportPanels &panels, std::span<const ScreenWall> walls, const QImage *logo,
                           const GridExportFlags &flags);

} // namespace vm
