/*
 * Turns a screen, or a group of screens, into PNG files: it works out each picture's pixel size,
 * region, options and file name, then writes it and reports what failed. A PngPicture pairs a
 * pixel size with a closure that paints the composite shifted so that the wanted region starts at
 * 0,0. The per-screen closures hold their ScreenWall by reference, so the wall has to outlive the
 * writing. The grid, folder and combined exports check the size, ask about a large export, ask
 * where to save, copy what the writing reads, and then write. The canvas remap export instead
 * renders into memory before it asks for a path. Tiles carry their own coordinates and flags, and
 * tileFile decides from these which picture they are cut from.
 */
#include "grid/GridPngExport.h"

#include "grid/LabelPlacement.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "model/CanvasLayout.h"
#include "model/CanvasSplit.h"
#include "model/ModelLimits.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"
#include "model/plan/CanvasZones.h"
#include "store/FileNameSanitizer.h"
#include "wiring/router/RouteUnits.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

const QString kPngExportFailed = QStringLiteral("PNG Export Failed");
const QString kNothingToExport = QStringLiteral("Nothing to Export");
const QString kImageTooLarge = QStringLiteral("Image Too Large");

// In the Parts' figures: the logo's size factor, the processor zones' strokes and fonts.
constexpr double kExportLogoScale = 0.8;
// exportOptions applies this to the screen exports; the canvas remap and projector options set the
// factor back to 1.0 afterwards, and the combined grid uses its own 1.1.
constexpr double kExportZoneScale = 3.0;
// View points a remap's pill keeps clear of the labels it is moved off.
constexpr double kRemapPillLabelGap = 2.0;

// A size of 1920 by 1080 gives "1920x1080.png". Callers put their own separator in front, such as
// "_" or "_remap_".
QString pixelSuffix(PixelSize size)
{
    return QString::number(size.width) + QLatin1Char('x') + QString::number(size.height) + QStringLiteral(".png");
}

QString panelTitleSize(PixelSize size)
{
    return QLatin1Char('(') + pixelSizeText(size.width, size.height) + QStringLiteral("px)");
}

// The fallback is for dialog titles and alerts; file names fall back to a lower-case "screen" in
// gridFileBaseName.
QString screenTitle(const ScreenWall &wall)
{
    return wall.name.isEmpty() ? QStringLiteral("Screen") : wall.name;
}

// The locale is fixed, so 16384 reads "16,384" in the English alert texts whatever the system's
// language is.
QString grouped(int64_t value)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(value));
}

// The alert for a size that is not written; false when the size is fine.
bool refuseSize(ExportPanels &panels, const QString &title, PixelSize size)
{
    const QString dimensions = grouped(size.width) + QStringLiteral(" × ") + grouped(size.height);
    // Each refused case shows its own alert before it answers true, so a caller just returns and
    // must not warn a second time.
    switch (checkExportSize(size)) {
    case ExportSizeCheck::fits:
        return false;
    case ExportSizeCheck::noPixels:
        panels.warn(kNothingToExport,
                    QLatin1Char('"') + title + QStringLiteral("\" has no pixels to export."),
                    QStringLiteral("The image would be ") + dimensions + QStringLiteral(" pixels."));
        return true;
    case ExportSizeCheck::tooLarge:
        panels.warn(kImageTooLarge,
                    QStringLiteral("The image would be ") + dimensions
                        + QStringLiteral(" pixels. A PNG export holds at most ") + grouped(kMaxExportImageSide)
                        + QStringLiteral(" pixels per side and ") + grouped(kMaxExportImagePixels)
                        + QStringLiteral(" pixels in all."),
                    QString());
        return true;
    }
    // Reached only by a value outside the enumeration: the export is refused, without an alert.
    return true;
}

} // namespace

// The same verdict as refuseSize, as text instead of an alert: it goes into the lists of files
// left out and into the results of the writers. An empty string means the size fits, which is what
// callers test with isEmpty().
QString exportSizeRefusal(PixelSize size)
{
    switch (checkExportSize(size)) {
    case ExportSizeCheck::fits:
        return QString();
    case ExportSizeCheck::noPixels:
        return QStringLiteral("The image has no pixels.");
    case ExportSizeCheck::tooLarge:
        return QStringLiteral("The image would be ") + grouped(size.width) + QStringLiteral(" × ")
               + grouped(size.height) + QStringLiteral(" pixels, more than a PNG export holds.");
    }
    return QString();
}

namespace {

// The alert names the file without its folder. A bare file name works as well as a path, which
// exportCanvasRemapPNG uses when it has not yet asked for one.
void warnWriteFailure(ExportPanels &panels, const QString &path, const QString &reason)
{
    panels.warn(kPngExportFailed,
                QLatin1Char('"') + QFileInfo(path).fileName() + QStringLiteral("\" could not be written."), reason);
}

// An empty list shows nothing, so callers can pass their result on without testing it.
void warnFolderFailures(ExportPanels &panels, const std::vector<FailedFile> &failed)
{
    if (!failed.empty())
        panels.warnFailedFiles(kPngExportFailed, QStringLiteral("These files could not be written into the folder."),
                               failed);
}

} // namespace

void warnFilesLeftOut(ExportPanels &panels, const std::vector<FailedFile> &files)
{
    if (!files.empty())
        panels.warnFailedFiles(kImageTooLarge,
                               QStringLiteral("These files are larger than a PNG export holds and are left out "
                                              "of the export."),
                               files);
}

namespace {

// The owner's switches on a picture's options; the pill's switch is the options' titles.
template <class Options>
Options withSwitches(Options options, const GridExportFlags &flags)
{
    // Options is taken by value, so the caller's object stays as it was and any field not set here
    // keeps the value it came with.
    options.showTitles = flags.showPill;
    options.showLogo = flags.showLogo;
    options.showProcessorZones = flags.showProcessorZones;
    options.showPanelLabels = flags.showPanelLabels;
    options.showGuideLines = flags.showGuideLines;
    options.showSmpte = flags.showSmpte;
    // The check is made at compile time for each options type, so one template serves
    // CompositeOptions and CombinedGroupOptions whether or not a type has showCoords.
    if constexpr (requires { options.showCoords; })
        options.showCoords = flags.showCoords;
    return options;
}

CompositeOptions exportOptions(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags)
{
    CompositeOptions options = withSwitches(CompositeOptions{}, flags);
    // The pointer is stored, not the image, so the logo has to stay alive as long as pictures made
    // from these options are painted.
    options.logoImage = logo;
    options.logoScale = kExportLogoScale;
    options.processorOverlayScale = kExportZoneScale;
    options.padProcessorBands = false;
    // The wall's own overlay offsets go on last. Callers that want another value, such as the zero
    // smpteOffset in canvasRemapOptions, have to set it on the returned options.
    return withWallOverlayOffsets(options, wall);
}

// At scale 1 a composite unit is one image pixel, so the tile and region coordinates computed in
// whole pixels can be used directly as painter translations.
void paintCompositeAtScale1(QPainter &painter, const ScreenWall &wall, const CompositeOptions &options)
{
    paintComposite(painter, CompositeSpec{wall, 1.0, options, {}});
}

// What a folder export's writing reads, copied as it starts: the window may change the
// project while the files are written.
struct HeldScreen
{
    // The pictures' closures refer to this copy, so the HeldScreen must be declared before them
    // and live until the writing has ended.
    ScreenWall wall;
    std::optional<QImage> logo;
    // The group whose route numbers the screen's units, when one is given.
    std::vector<ScreenWall> memberCopies;
    // Points into memberCopies, in the order the group was given. Changing memberCopies after
    // construction could leave these pointers dangling.
    std::vector<const ScreenWall *> members;

    // The parameters share the fields' names: in the initializers the name inside the parentheses
    // is the parameter. A null logo becomes an empty optional, and an absent group leaves both
    // vectors empty.
    HeldScreen(const ScreenWall &wall, const QImage *logo, GroupMembers group = {})
        : wall(wall), logo(logo ? std::optional<QImage>(*logo) : std::nullopt)
    {
        memberCopies.reserve(group.size());
        for (const ScreenWall *member : group)
            memberCopies.push_back(*member);
        // Addresses are taken once all the copies are in place; taken inside the loop, they would
        // depend on the vector never moving its elements.
        members = addressesOf(memberCopies);
    }
    // A copied object would carry members that still point into the first object's memberCopies,
    // so copying is ruled out.
    HeldScreen(const HeldScreen &) = delete;
    HeldScreen &operator=(const HeldScreen &) = delete;
    // The pointer leads into this object and is null when no logo was given, the form
    // CompositeOptions::logoImage takes.
    const QImage *logoImage() const { return logo ? &*logo : nullptr; }
};

// Feeds the large-export question. exportToFolder passes the tiles that passed checkExportSize, so
// each product is within the per-image limit before it is added.
int64_t tilePixels(const std::vector<ExportTile> &tiles)
{
    int64_t pixels = 0;
    for (const ExportTile &tile : tiles)
        pixels += tile.size.width * tile.size.height;
    return pixels;
}

// The picture for a tile is built when its turn comes, not for all tiles up front. The wall,
// options and tiles are used by reference during this call.
std::vector<FailedFile> writeTiles(const ScreenWall &wall, const CompositeOptions &options,
                                   const std::vector<ExportTile> &tiles, const QString &folder,
                                   ExportProgress &progress)
{
    return writePngFiles(
        folder, int64_t(tiles.size()), [&](int64_t i) { return tileFile(wall, options, tiles[size_t(i)]); },
        progress);
}

// The folder exports ask for a folder only when the screen has pixels to cut and some file
// fits the limits. Each file is judged on its own: the whole picture they are cut from is
// never written, so its size refuses nothing.
void exportToFolder(ExportPanels &panels, const ScreenWall &wall, const QString &title,
                    const std::vector<ExportTile> &allTiles,
                    CompositeOptions (*optionsOf)(const ScreenWall &, const QImage *, const GridExportFlags &,
                                                  GroupMembers),
                    const QImage *logo, const GridExportFlags &flags, GroupMembers members = {})
{
    // The whole picture is tested here for having any pixels at all; one that is too large goes
    // on, since the files cut from it may still fit.
    if (const PixelSize render = gridRenderSize(wall); checkExportSize(render) == ExportSizeCheck::noPixels) {
        refuseSize(panels, screenTitle(wall), render);
        return;
    }
    std::vector<ExportTile> tiles;
    std::vector<FailedFile> refused;
    for (const ExportTile &tile : allTiles) {
        // A tile that fails the limits is set aside with its reason and the others go on: of three
        // tiles with one too large, two are written and one is listed.
        if (const QString refusal = exportSizeRefusal(tile.size); refusal.isEmpty())
            tiles.push_back(tile);
        else
            refused.push_back({tile.fileName, refusal});
    }
    if (tiles.empty()) {
        // When no file fits, one alert about the first tile's size replaces the list, and no
        // folder is asked for. A screen without tiles ends here silently.
        if (!allTiles.empty())
            refuseSize(panels, screenTitle(wall), allTiles.front().size);
        return;
    }
    // Said before the folder is chosen, so the user can still back out knowing that the export
    // will be incomplete.
    warnFilesLeftOut(panels, refused);
    if (!largeExportAccepted(panels, int64_t(tiles.size()), tilePixels(tiles)))
        return;
    const std::optional<QString> folder = panels.chooseFolder(title);
    // No folder means the user dismissed the dialog; nothing has been copied or written yet.
    if (!folder)
        return;
    // From here on the writing reads the copies. The tiles were computed earlier, from the wall as
    // it was when the export was asked for, and are plain values held by the caller.
    const HeldScreen held(wall, logo, members);
    // The options may keep pointers to the held logo and the held members, so they are built from
    // `held` and not from the arguments, which may change during the writing.
    const CompositeOptions options = optionsOf(held.wall, held.logoImage(), flags, held.members);
    ExportProgress progress(int64_t(tiles.size()));
    std::vector<FailedFile> failed;
    runExportToEnd(panels, title, progress,
                   [&] { failed = writeTiles(held.wall, options, tiles, *folder, progress); });
    // Runs after a cancelled export too, so files that had failed before the user stopped are
    // still named.
    warnFolderFailures(panels, failed);
}

// One file written through the panels' runExport; its failure alerted.
void writeOneFile(ExportPanels &panels, const QString &title, const QString &path, const PngPicture &picture)
{
    // A total of one lets runExportToEnd tell a cancel that came before the file was written from
    // one that came after it.
    ExportProgress progress(1);
    std::optional<QString> failure;
    // `failure` is set inside the closure and read below, so the closure has to be finished when
    // runExportToEnd returns.
    const bool ended = runExportToEnd(panels, title, progress, [&] {
        failure = writeGridPngFile(path, picture, &progress.cancelFlag());
        if (failure)
            progress.fileFailed();
        else
            progress.fileWritten();
    });
    // A stopped write also comes back with a failure text; `ended` is false then, so the user sees
    // the cancel notice and no error alert.
    if (ended && failure)
        warnWriteFailure(panels, path, *failure);
}

} // namespace

// The size of the grid PNG, which can be smaller than the composite it is cut from. gridPngRegion
// places the difference.
PixelSize gridExportSize(const ScreenWall &wall)
{
    if (hasManualCanvas(wall)) {
        const PixelRect window = canvasWindowRect(wall);
        return {window.width, window.height};
    }
    // Without a manual canvas, the vertical offset takes rows off the picture: a 1080 pixel screen
    // with an offset of 100 exports 980 rows. An offset beyond the height gives 0, which
    // checkExportSize reports as having no pixels.
    const int64_t top = windowOverSectionStack(wall) ? 0 : wall.manualCanvasOffsetY;
    return {pixelWidth(wall), std::max<int64_t>(pixelHeight(wall) - top, 0)};
}

// The size of the composite that tiles and remap sections are cut from. The placement code clips
// against it, so it has to describe the same picture paintComposite draws.
PixelSize gridRenderSize(const ScreenWall &wall)
{
    return {compositeWidth(wall), compositeContentHeight(wall, false)};
}

PixelSize canvasRemapSize(const ScreenWall &wall)
{
    return {canvasWidth(wall), canvasHeight(wall)};
}

bool hasCanvasSplit(const ScreenWall &wall)
{
    // One column and one row is an uncut canvas, and a count of 0 is treated the same way.
    return wall.canvasSplitCols > 1 || wall.canvasSplitRows > 1;
}

QString gridFileBaseName(const ScreenWall &wall)
{
    if (wall.name.isEmpty())
        return QStringLiteral("screen");
    // QString::replace changes the string it is called on, so it works on a copy of the wall's
    // name.
    QString base = wall.name;
    return base.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString gridFileName(const ScreenWall &wall, const QString &suffix)
{
    return safeGridFileName(gridFileBaseName(wall), QStringLiteral("screen"), suffix);
}

QString safeGridFileName(const QString &base, const QString &fallback, const QString &suffix)
{
    // The suffix is counted in UTF-8 bytes and taken off the limit first, so the stem is what
    // gives way. "_1920x1080.png" leaves 14 bytes fewer for the stem, and the size and extension
    // stay whole.
    const int room = kMaxFileNameBytes - int(suffix.toUtf8().size());
    QString stem = base;
    return sanitizeFileName(stem.replace(QLatin1Char(' '), QLatin1Char('_')), fallback, room) + suffix;
}

QString gridPngFileName(const ScreenWall &wall)
{
    return gridFileName(wall, QLatin1Char('_') + pixelSuffix(gridExportSize(wall)));
}

QString canvasRemapFileName(const ScreenWall &wall)
{
    return gridFileName(wall, QStringLiteral("_remap_") + pixelSuffix(canvasRemapSize(wall)));
}

QString gridPngPanelTitle(const ScreenWall &wall)
{
    return QStringLiteral("Export Grid as PNG ") + panelTitleSize(gridExportSize(wall));
}

QString canvasRemapPanelTitle(const ScreenWall &wall)
{
    return QStringLiteral("Export Canvas Remap PNG ") + panelTitleSize(canvasRemapSize(wall));
}

QString perProcessorFolderTitle(const ScreenWall &wall)
{
    return QStringLiteral("Export Per-Processor PNGs — ") + screenTitle(wall);
}

QString projectorFolderTitle(const ScreenWall &wall)
{
    return QStringLiteral("Export Projector PNGs — ") + screenTitle(wall);
}

// The one place the export limits are judged; refuseSize and exportSizeRefusal only word its
// answer.
ExportSizeCheck checkExportSize(PixelSize size)
{
    if (size.width <= 0 || size.height <= 0)
        return ExportSizeCheck::noPixels;
    // The sides are tested before the area, and || stops at the first hit, so the product is
    // formed only from sides within the limit. A long thin picture can fail on a side while its
    // area is small, and a square one on its area while both sides pass.
    if (size.width > kMaxExportImageSide || size.height > kMaxExportImageSide
        || size.width * size.height > kMaxExportImagePixels)
        return ExportSizeCheck::tooLarge;
    return ExportSizeCheck::fits;
}

CompositeOptions gridPngOptions(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags)
{
    return exportOptions(wall, logo, flags);
}

CompositeOptions canvasRemapOptions(const ScreenWall &wall, const QImage *logo)
{
    // The remap takes no switches from the user: the pill, logo and panel labels are turned on
    // here and the rest keeps the defaults of GridExportFlags.
    GridExportFlags flags;
    flags.showPill = true;
    flags.showLogo = true;
    flags.showPanelLabels = true;
    CompositeOptions options = exportOptions(wall, logo, flags);
    options.processorOverlayScale = 1.0;
    // exportOptions may have set this from the wall's own offsets, so it has to be reset after
    // that call.
    options.smpteOffset = QPointF();
    return options;
}

CompositeOptions perProcessorOptions(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags,
                                     GroupMembers members)
{
    CompositeOptions options = exportOptions(wall, logo, flags);
    // Set after the switches are applied, so the zones appear in these files even when the user's
    // flag is off.
    options.showProcessorZones = true;
    // Copies the pointers, not the walls: the members have to live as long as the options are
    // painted with. exportToFolder passes the held copies for that reason.
    options.unitMembers.assign(members.begin(), members.end());
    return options;
}

CompositeOptions projectorOptions(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags)
{
    CompositeOptions options = exportOptions(wall, logo, flags);
    // Overrides the user's flag in the other direction from perProcessorOptions: projector files
    // never show processor zones.
    options.showProcessorZones = false;
    options.processorOverlayScale = 1.0;
    return options;
}

PngPicture compositeRegion(const ScreenWall &wall, const CompositeOptions &options, int64_t x, int64_t y,
                           PixelSize size)
{
    // The options are copied into the closure but the wall is not, so the wall must outlive the
    // picture. Moving by -x and -y brings the region's corner to 0,0: with x at 1920, composite
    // column 1920 becomes the first column of the file.
    return PngPicture{size.width, size.height, [&wall, options, x, y](QPainter &painter) {
                          painter.translate(-double(x), -double(y));
                          paintCompositeAtScale1(painter, wall, options);
                      }};
}

PngRegion gridPngRegion(const ScreenWall &wall)
{
    const PixelSize size = gridExportSize(wall);
    // The export keeps the bottom rows of the composite. With a composite 1100 high and an export
    // of 1080, y is 20 and the top 20 rows are dropped. The left edge is always 0.
    return {0, gridRenderSize(wall).height - size.height, size};
}

PngPicture gridPngPicture(const ScreenWall &wall, const CompositeOptions &options)
{
    const PngRegion region = gridPngRegion(wall);
    return compositeRegion(wall, options, region.x, region.y, region.size);
}

namespace {

// A placed section and its number among all the bands (strips) the split cuts, placed or not.
struct NumberedPlacement
{
    // The source is in composite coordinates and the target in canvas coordinates.
    RemapPlacement placement;
    int64_t number = 0;
};

// Works out where each canvas part lies on the composite and where it goes on the canvas. Sources
// and targets come out the same size, so the mapping is a pure shift.
std::vector<NumberedPlacement> numberedRemapPlacements(const ScreenWall &wall)
{
    // Each part is cut from the composite where the composite shows the screen's pixels.
    std::vector<NumberedPlacement> placements;
    const PixelSize render = gridRenderSize(wall);
    const QRectF renderRect(0, 0, double(render.width), double(render.height));
    // The parts are given from the screen's own corner; adding the grid's corner in the composite
    // turns them into composite coordinates.
    const QPointF screen = compositeGridFrame(wall).topLeft();
    for (const CanvasPart &part : canvasParts(wall)) {
        const QRectF source = QRectF(double(part.source.x), double(part.source.y), double(part.source.width),
                                     double(part.source.height))
                                  .translated(screen);
        const QRectF shown = source & renderRect;
        // A part that lies wholly outside the composite is dropped. The others keep the numbers
        // the split gave them, so numbers can have gaps and must not be used as indexes. It also
        // guarantees the non-zero sizes that later code divides by.
        if (shown.width() <= 0 || shown.height() <= 0)
            continue;
        // The shift is taken from the full source and applied to the clipped one, so clipping
        // moves no pixel. A part at (0, 1100) bound for (1920, 0) shifts by (1920, -1100); if its
        // first 10 columns were cut off, the rest would start at 1930.
        const QPointF to(double(part.target.x) - source.left(), double(part.target.y) - source.top());
        placements.push_back({{shown, shown.translated(to)}, part.number});
    }
    return placements;
}

} // namespace

std::vector<RemapPlacement> canvasRemapPlacements(const ScreenWall &wall)
{
    std::vector<RemapPlacement> placements;
    for (const NumberedPlacement &numbered : numberedRemapPlacements(wall))
        placements.push_back(numbered.placement);
    return placements;
}

// Puts the title pill of the whole remap into one section: it finds where the composite would draw
// the pill, picks the section that shows that place, carries the position over to the canvas,
// shrinks the pill to fit and moves it off labels. Gives nothing when titles are off or no section
// has a placement. The result is in canvas units.
std::optional<RemapPill> canvasRemapPill(const ScreenWall &wall, const CompositeOptions &options, double scale,
                                         const std::vector<QRectF> &alsoClearOf)
{
    if (!options.showTitles)
        return std::nullopt;
    const std::vector<NumberedPlacement> placements = numberedRemapPlacements(wall);
    if (placements.empty())
        return std::nullopt;
    const CompositeSpec spec{wall, scale, options, {}};
    PlacedOverlay overlay = compositeOverlay(spec);
    const PixelSize canvas = canvasRemapSize(wall);
    // The pill states the remapped canvas's size, not the screen's. It is replaced before
    // overlaySpec and the metrics are taken, so the pill is measured for the text it will show.
    overlay.content.resText = pixelSizeText(canvas.width, canvas.height);
    const OverlaySpec placed = overlaySpec(overlay, spec);
    const OverlayMetrics metrics = overlayMetrics(placed.content, placed.frame, placed.scale);
    // Where the composite would put it, in its units.
    const QRectF home = overlayPillRect(placed).translated(overlay.frame.topLeft());

    // The shared area is the fallback measure for choosing a section. QRectF counts a rectangle
    // without width or height as empty, so sections that merely touch the pill score 0.
    const auto overlap = [&](const NumberedPlacement &p) {
        const QRectF common = p.placement.source & home;
        return common.isEmpty() ? 0.0 : common.width() * common.height();
    };
    // The first section that holds the pill's middle wins, even if another one covers more of the
    // pill.
    auto chosen = std::find_if(placements.begin(), placements.end(), [&](const NumberedPlacement &p) {
        return p.placement.source.contains(home.center());
    });
    // Placements are known not to be empty here, so max_element gives a valid element. When no
    // section touches the pill, all areas are 0 and the first section is taken.
    if (chosen == placements.end()) {
        chosen = std::max_element(placements.begin(), placements.end(),
                                  [&](const NumberedPlacement &a, const NumberedPlacement &b) {
                                      return overlap(a) < overlap(b);
                                  });
    }
    const RemapPlacement &section = chosen->placement;
    // Its middle lands where the section's own picture puts that point; its size stays.
    const QPointF middle(section.target.left() + (home.center().x() - section.source.left()) * section.target.width() /
                                                     section.source.width(),
                         section.target.top() + (home.center().y() - section.source.top()) * section.target.height() /
                                                    section.source.height());
    // One factor for both axes keeps the pill's shape, and the 1.0 stops it from growing. A 400 by
    // 100 pill in a 320 by 200 section gets min(1, 0.8, 2) = 0.8 and becomes 320 by 80.
    const double shrink = std::min({1.0, section.target.width() / home.width(), section.target.height() / home.height()});
    const QSizeF size = home.size() * shrink;
    // The lower bound is applied last and wins if the bounds cross. std::clamp would be undefined
    // with low above high, which rounding can produce when the pill fills the section.
    const auto inside = [](double start, double low, double high) { return std::max(low, std::min(start, high)); };
    // A pixel clear of the section's edges where there is room: the pill's outline is drawn
    // smooth and would touch the black beside the section.
    const double marginX = std::clamp((section.target.width() - size.width()) / 2, 0.0, 1.0);
    // Half the spare room, at most one pixel: a 99.5 high pill in a 100 high section gets 0.25 on
    // each side, and one that fills the section gets 0.
    const double marginY = std::clamp((section.target.height() - size.height()) / 2, 0.0, 1.0);
    const double left = inside(middle.x() - size.width() / 2, section.target.left() + marginX,
                               section.target.right() - size.width() - marginX);
    const double top = inside(middle.y() - size.height() / 2, section.target.top() + marginY,
                              section.target.bottom() - size.height() - marginY);
    // Kept off the panel numbers the section shows, where the section puts them, and off what
    // else the picture names there: moved up or down within the section to clear them. Numbers
    // stand a panel apart, so a clear place, where there is one, lies within a panel and a
    // pill's height of where it is asked; only those are measured.
    const QRectF asked(QPointF(left, top), size);
    // Target units per composite unit. The placements built above have equal source and target
    // sizes, so both factors are 1 there; the code below still goes through them to convert both
    // ways.
    const double sx = section.target.width() / section.source.width();
    const double sy = section.target.height() / section.source.height();
    // How far up or down a clear place is searched for. With 200 pixel panels and a 50 pixel pill,
    // it is 250 above and 250 below the asked place. The sideways position stays fixed because
    // `within` is no wider than the pill.
    const double reach = size.height() + double(gridPanelHeight(wall)) * sy;
    const QRectF within = section.target.adjusted(marginX, marginY, -marginX, -marginY)
                          & QRectF(asked.left(), asked.top() - reach, asked.width(), asked.height() + 2 * reach);
    // The caller's rectangles are already in canvas units and join the list as they are; the panel
    // labels are converted below.
    std::vector<QRectF> labels = alsoClearOf;
    if (options.showPanelLabels && !within.isEmpty()) {
        const QPointF grid = compositeGridFrame(wall).topLeft();
        const QRectF source(section.source.left() + (within.left() - section.target.left()) / sx,
                            section.source.top() + (within.top() - section.target.top()) / sy, within.width() / sx,
                            within.height() / sy);
        // panelLabelBoxes is asked in the grid's own coordinates, so the area is moved back by the
        // grid's corner here and each returned box is moved forward again before it is compared
        // with the section.
        for (const QRectF &label : panelLabelBoxes(wall, scale, source.translated(-grid))) {
            const QRectF shown = label.translated(grid) & section.source;
            if (!shown.isEmpty())
                labels.emplace_back(section.target.left() + (shown.left() - section.source.left()) * sx,
                                    section.target.top() + (shown.top() - section.source.top()) * sy,
                                    shown.width() * sx, shown.height() * sy);
        }
    }
    // Dividing the gap by the scale turns view points into canvas units, so the gap looks the same
    // at any zoom: 2 points become 4 units at a usable scale of 0.5. With no room to search in,
    // the asked place is used as it is.
    const QRectF placedRect = within.isEmpty() ? asked
                                               : boxClearOf(asked, labels, within, kRemapPillLabelGap / usableScale(scale));
    // The font sizes take the same shrink factor as the rectangle; otherwise the text would
    // outgrow a reduced pill.
    return RemapPill{placedRect,
                     overlay.content.firstName,
                     overlay.content.resText,
                     metrics.titleSize * shrink,
                     metrics.resolutionSize * shrink,
                     section,
                     chosen->number};
}

void paintRemapPill(QPainter &painter, const RemapPill &pill, double scale)
{
    // save and restore keep the antialiasing hint from leaking into whatever the caller paints
    // next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    drawTitlePill(painter, pill.rect, pill.rect.center().x(), pill.title, pill.titleSize, pill.resolution,
                  pill.resolutionSize, scale);
    painter.restore();
}

PngPicture canvasRemapPicture(const ScreenWall &wall, const CompositeOptions &options)
{
    // The picture is as large as the canvas. Areas no section covers are not painted by this
    // closure.
    const PixelSize canvas = canvasRemapSize(wall);
    // Cut with the sections, the pill would be split across them; it is drawn whole afterwards.
    CompositeOptions sections = options;
    sections.showTitles = false;
    // Computed from `options`, not from `sections`: the latter has its titles turned off, and
    // canvasRemapPill would give nothing.
    const std::optional<RemapPill> pill = canvasRemapPill(wall, options);
    return PngPicture{canvas.width, canvas.height, [&wall, sections, pill](QPainter &painter) {
                          // The placements are worked out at each paint call from the referenced
                          // wall, while the pill is fixed when the picture is made. The wall must
                          // therefore stay unchanged in between, or the two would disagree.
                          for (const RemapPlacement &p : canvasRemapPlacements(wall)) {
                              painter.save();
                              // The target clip is set before the transform, in canvas
                              // coordinates, and keeps the composite from spilling over
                              // neighbouring sections.
                              painter.setClipRect(p.target, Qt::IntersectClip);
                              painter.translate(p.target.topLeft());
                              // Painter transforms apply to a point in reverse order of these
                              // calls: off the source's corner, scaled, then onto the target's
                              // corner. With a source at (0, 1100) and a target at (1920, 0),
                              // composite point (10, 1110) lands on (1930, 10).
                              painter.scale(p.target.width() / p.source.width(), p.target.height() / p.source.height());
                              painter.translate(-p.source.topLeft());
                              painter.setClipRect(p.source, Qt::IntersectClip);
                              paintCompositeAtScale1(painter, wall, sections);
                              painter.restore();
                          }
                          // After the last restore no section's clip is in force, so the pill is
                          // drawn whole and on top.
                          if (pill)
                              paintRemapPill(painter, *pill, 1.0);
                      }};
}

namespace {

// A lone screen split into bands of rows or row sections hands its processor the parts laid
// out as the canvas remap lays them: that canvas is the picture its units' files are cut from
// (a split column beside them places nothing on a lone screen).
bool filesFromSplitCanvas(const ScreenWall &wall, GroupMembers members)
{
    // all_of is true for an empty list, so a lone screen given without members qualifies. A list
    // naming any other screen does not.
    return !wall.processorGroupID && (wall.canvasSplitCols >= 2 || wall.canvasSplitRows >= 2)
           && std::ranges::all_of(members, [&](const ScreenWall *member) { return member->id == wall.id; });
}

// The tiles of a split lone screen: each unit's panels in each part, where the canvas puts that
// part, boxed together. A unit holding panels of two bands takes one region of the canvas, not
// the rows between them on the screen.
template <class Visit>
bool visitSplitCanvasTiles(const ScreenWall &wall, Visit visit)
{
    // The extents are read as runs: entries of one unit must stand next to each other, because the
    // loop below closes a tile when the unit changes.
    const std::shared_ptr<const std::vector<UnitPartExtent>> extents = routedUnitPartExtents(wall);
    // With a single unit there is nothing to divide, so no tiles are made. An empty list ends here
    // too, without front() being called, since all_of does not run its test on it.
    if (std::ranges::all_of(*extents,
                            [&](const UnitPartExtent &e) { return e.extent.unit == extents->front().extent.unit; }))
        return true;
    const std::vector<CanvasPart> parts = canvasParts(wall);
    const PixelSize canvas = canvasRemapSize(wall);
    const PixelRect canvasRect{0, 0, canvas.width, canvas.height};
    const int64_t columnWidth = panelPixelWidth(wall);
    // The outer loop has no step of its own. The inner one passes at least the entry it starts on,
    // so the scan always moves forward.
    for (size_t i = 0; i < extents->size();) {
        const int64_t unit = (*extents)[i].extent.unit;
        PixelRect region;
        for (; i < extents->size() && (*extents)[i].extent.unit == unit; ++i) {
            const UnitPartExtent &e = (*extents)[i];
            const auto part = std::ranges::find(parts, e.part, &CanvasPart::number);
            if (part == parts.end())
                continue;
            // lastColumn is inclusive, hence the + 1: columns 2 to 4 at 500 pixels start at 1000
            // and are 1500 wide. `bottom` is exclusive, so the height is a plain difference.
            const PixelRect cells{multiplySaturating(e.extent.firstColumn, columnWidth), e.extent.top,
                                  multiplySaturating(e.extent.lastColumn - e.extent.firstColumn + 1, columnWidth),
                                  e.extent.bottom - e.extent.top};
            const PixelRect shown = cells.intersected(part->source);
            // Moves the visible cells from the screen to the canvas and grows the box around them.
            // Pieces at (0, 500) and (1920, 0), each 1000 by 500, give one region from (0, 0) to
            // (2920, 1000), including what lies between them.
            if (!shown.isEmpty())
                region = region.united(shown.translated(part->target.x - part->source.x,
                                                             part->target.y - part->source.y));
        }
        region = region.intersected(canvasRect);
        // A PNG cannot be 0 pixels wide.
        if (region.isEmpty())
            continue;
        // Units count from 0 and file numbers from 1. The `true` marks the coordinates as canvas
        // coordinates, which tileFile needs to choose the right picture.
        if (!visit(unit + 1, region.x, region.y, PixelSize{region.width, region.height}, true))
            return false;
    }
    return true;
}

// A member its group's canvas cuts into parts (row sections, a split column): each part where the
// composite shows its pixels and where the group's canvas holds them. Empty for a member the canvas
// holds whole, for a screen alone and for a group of one, which stands alone.
std::vector<RemapPlacement> memberPartPlacements(const ScreenWall &wall, GroupMembers members)
{
    // Members without panels do not count towards the two, so a group with a single populated
    // screen is handled as a lone one.
    if (!wall.processorGroupID || std::ranges::count_if(members, [](const ScreenWall *m) { return hasPanels(*m); }) < 2)
        return {};
    const GroupCanvasLayout layout = groupCanvasLayout(members);
    const PixelSize render = gridRenderSize(wall);
    const QRectF renderRect(0, 0, double(render.width), double(render.height));
    const QPointF screen = compositeGridFrame(wall).topLeft();
    const int64_t columnWidth = panelPixelWidth(wall);
    std::vector<RemapPlacement> placements;
    for (const GroupMemberPlace &place : layout.places) {
        // A member may have several places, one for each part. Whole ones are skipped, so an empty
        // result tells visitPerProcessorTiles to cut from the screen's own picture.
        if (place.member->id != wall.id || place.isWhole())
            continue;
        // What a window over the member's sections shows of the part, the part whole without one.
        const PixelRect &part = place.shown;
        // Turns the part into the member's own coordinates: its first column, plus what a window
        // has cut off on the left. With first column 4, 500 pixel columns and 100 pixels cut off,
        // the source starts at 2100.
        const QRectF source =
            QRectF(double(addSaturating(multiplySaturating(place.firstColumn, columnWidth), part.x - place.rect.x)),
                   double(part.y - place.rect.y), double(part.width), double(part.height))
                .translated(screen);
        // The same clipping as in numberedRemapPlacements: the shift comes from the full source,
        // so a trimmed part keeps its place on the canvas.
        const QRectF shown = source & renderRect;
        if (shown.width() <= 0 || shown.height() <= 0)
            continue;
        placements.push_back({shown, shown.translated(double(part.x) - source.left(), double(part.y) - source.top())});
    }
    return placements;
}

// The tiles of a member cut into parts on its group's canvas: each unit's region of that canvas
// (routedUnitCanvasRegions), so that a unit holding the tail of one section and the head of the
// next takes the rows it drives there, not the member's columns between them.
template <class Visit>
bool visitGroupCanvasTiles(const ScreenWall &wall, GroupMembers members, const std::vector<RemapPlacement> &parts,
                           Visit visit)
{
    const std::shared_ptr<const std::vector<UnitCanvasRegion>> regions = routedUnitCanvasRegions(members);
    if (std::ranges::all_of(*regions, [&](const UnitCanvasRegion &r) { return r.unit == regions->front().unit; }))
        return true;
    const GroupCanvasLayout layout = groupCanvasLayout(members);
    const PixelRect canvas{0, 0, layout.width, layout.height};
    for (const UnitCanvasRegion &r : *regions) {
        // The route covers the whole group; the regions of other members belong to those screens'
        // exports. The unit numbers stay the group's, so this screen's files may not start at 1.
        if (r.wallID != wall.id)
            continue;
        const PixelRect region = r.region.intersected(canvas);
        // A PNG cannot be 0 pixels wide.
        if (region.isEmpty())
            continue;
        // onCanvas is false although the coordinates are canvas coordinates: it stands for the
        // lone screen's canvas, while here the non-empty parts tell tileFile what to paint.
        if (!visit(r.unit + 1, region.x, region.y, PixelSize{region.width, region.height}, false, parts))
            return false;
    }
    return true;
}

// Each per-processor tile of the screen in the route's order, as
// `visit(number, left, top, size, onCanvas, groupParts)`, until `visit` answers false; false when it stopped
// early. A tile is the region of the picture the screen's processor receives that the box of its
// unit's panels (RouteUnits.h) covers there: of a split lone screen's canvas (onCanvas), else of
// the screen's picture (the composite rows the PNG export keeps), moved by a manual canvas's
// offsets and cut at the canvas's edges, so each file is the content its unit receives.
// Numbered as the route numbers the unit. Spare units and processor-redundancy copies take no
// panels, so no tile either; nor does a route of one unit, or a unit none of whose panels the
// picture shows. A group member takes the tiles of its own panels from the group's route; one cut
// into parts on the group's canvas, its units' regions of that canvas (groupParts).
template <class Visit>
bool visitPerProcessorTiles(const ScreenWall &wall, GroupMembers members, Visit visit)
{
    // True means the walk was not stopped, which includes having nothing to visit.
    // hasPerProcessorTiles depends on that meaning.
    if (!processorsNeeded(wall))
        return true;
    if (filesFromSplitCanvas(wall, members))
        return visitSplitCanvasTiles(wall, [&](int64_t number, int64_t left, int64_t top, const PixelSize &size,
                                               bool onCanvas) { return visit(number, left, top, size, onCanvas, {}); });
    // Tested after the lone split screen and before the plain case, which would cut a divided
    // member's tiles from the composite instead of the group's canvas.
    if (const std::vector<RemapPlacement> parts = memberPartPlacements(wall, members); !parts.empty())
        return visitGroupCanvasTiles(wall, members, parts, visit);
    // GroupMembers does not own its elements, so the one-element list needs a named array that
    // lasts through the call.
    const ScreenWall *const alone[] = {&wall};
    const std::shared_ptr<const std::vector<UnitExtent>> extents =
        routedUnitExtents(members.empty() ? GroupMembers(alone) : members);
    // Units are compared across the whole route before other walls are filtered out. A member
    // driven by one unit still gets its tile when the group uses several.
    if (std::ranges::all_of(*extents, [&](const UnitExtent &e) { return e.unit == extents->front().unit; }))
        return true;
    const int64_t columnWidth = panelPixelWidth(wall);
    const PngRegion picture = gridPngRegion(wall);
    const QPointF grid = compositeGridFrame(wall).topLeft();
    // The tile edges are whole pixels, so the grid's corner is rounded once and the same shift is
    // used for both edges of an axis; neighbouring tiles then meet without a gap.
    const int64_t dx = int64_t(std::llround(grid.x()));
    const int64_t dy = int64_t(std::llround(grid.y()));
    for (const UnitExtent &unit : *extents) {
        // A group member's files are its own panels, under the group's numbers.
        if (unit.wallID != wall.id)
            continue;
        // Each edge is moved by the grid's corner and limited to the exported picture. Columns 4
        // to 7 at 500 pixels, with no shift, run from 2000 to 4000; a 3840 wide picture cuts the
        // tile to 1840.
        const int64_t left = std::max(addSaturating(multiplySaturating(unit.firstColumn, columnWidth), dx), picture.x);
        const int64_t right = std::min(addSaturating(multiplySaturating(unit.lastColumn + 1, columnWidth), dx),
                                       picture.x + picture.size.width);
        const int64_t top = std::max(addSaturating(unit.top, dy), picture.y);
        const int64_t bottom = std::min(addSaturating(unit.bottom, dy), picture.y + picture.size.height);
        // A PNG cannot be 0 pixels wide.
        if (right <= left || bottom <= top)
            continue;
        // These coordinates are composite coordinates, and the empty list of parts together with
        // `false` makes tileFile use compositeRegion.
        if (!visit(unit.unit + 1, left, top, PixelSize{right - left, bottom - top}, false, {}))
            return false;
    }
    return true;
}

} // namespace

std::vector<ExportTile> perProcessorTiles(const ScreenWall &wall, GroupMembers members)
{
    std::vector<ExportTile> tiles;
    visitPerProcessorTiles(wall, members,
                           [&](int64_t number, int64_t left, int64_t top, const PixelSize &size, bool onCanvas,
                               const std::vector<RemapPlacement> &groupParts) {
                               // The name carries the tile's own size, not the screen's: unit 2
                               // with 1840 by 1080 pixels ends in "_processor_2_1840x1080.png".
                               const QString name = gridFileName(wall, QStringLiteral("_processor_")
                                                                           + QString::number(number) + QLatin1Char('_')
                                                                           + pixelSuffix(size));
                               tiles.push_back({number, left, top, size, name, onCanvas, groupParts});
                               return true;
                           });
    return tiles;
}

bool hasPerProcessorTiles(const ScreenWall &wall, GroupMembers members)
{
    // The visitor stops at the first tile, and a stopped walk answers false. So the negated result
    // is true exactly when there is a tile, and no names or lists are built to find out.
    return !visitPerProcessorTiles(wall, members, [](int64_t, int64_t, int64_t, const PixelSize &, bool,
                                                     const std::vector<RemapPlacement> &) { return false; });
}

std::optional<UnitRegion> busiestProcessorRegion(const ScreenWall &wall)
{
    std::optional<UnitRegion> busiest;
    int64_t most = 0;
    // No members are passed, so the screen is measured on its own route even if it belongs to a
    // group.
    visitPerProcessorTiles(wall, {}, [&](int64_t, int64_t, int64_t, const PixelSize &size, bool,
                                         const std::vector<RemapPlacement> &) {
        const int64_t clocked = clockedPixels(wall.processorType, size.width, size.height);
        // The strict comparison keeps the first of several equally loaded units, and the !busiest
        // test lets a unit count even if its figure is 0. Units are ranked by clockedPixels, but
        // the plain region size is returned.
        if (!busiest || clocked > most) {
            busiest = UnitRegion{size.width, size.height};
            most = clocked;
        }
        return true;
    });
    return busiest;
}

std::vector<ExportTile> projectorTiles(const ScreenWall &wall)
{
    if (!isProjector(wall))
        return {};
    const PixelSize size{gridPanelWidth(wall), gridPanelHeight(wall)};
    const int64_t stepX = projectorStepX(wall);
    const int64_t stepY = projectorStepY(wall);
    std::vector<ExportTile> tiles;
    int64_t number = 1;
    // Tiles are numbered row by row from 1: with three columns, the first tile of the second row
    // is P4. They start a step apart but are a full panel in size, so a 1920 wide panel with a
    // step of 1720 shares 200 columns with its neighbour.
    for (int64_t r = 0; r < wall.heightRows; ++r) {
        for (int64_t c = 0; c < wall.widthPanels; ++c, ++number)
            tiles.push_back({number, c * stepX, r * stepY, size,
                             gridFileName(wall, QStringLiteral("_P") + QString::number(number) + QLatin1Char('_')
                                                    + pixelSuffix(size)),
                             false,
                             {}});
    }
    return tiles;
}

std::optional<QString> writeGridPngFile(const QString &path, const PngPicture &picture, const std::atomic<bool> *stop)
{
    // Checked before the file is opened, so an oversized picture leaves an existing file at that
    // path alone. An empty optional is the success result of this function.
    if (const QString refusal = exportSizeRefusal({picture.width, picture.height}); !refusal.isEmpty())
        return refusal;
    QString encoderError;
    QString error;
    // The encoder's false result is handed on to writeWholeFile, so a stopped or failed encoding
    // is not reported as written.
    const bool written = writeWholeFile(
        path, [&](QIODevice &device) { return writePng(device, picture, &encoderError, kPngStripBytes, stop); },
        &error);
    if (written)
        return std::nullopt;
    // The encoder's reason is the more telling one when it gave up; otherwise the writer's.
    return encoderError.isEmpty() ? error : encoderError;
}

std::optional<QString> writeGridPngIntoFolder(const QString &folder, const QString &fileName,
                                              const PngPicture &picture, const std::atomic<bool> *stop)
{
    // fileInFolder gives no path for a name that does not stay inside the folder. That counts as
    // this file's failure and does not stop the remaining ones.
    const std::optional<QString> path = fileInFolder(folder, fileName);
    if (!path)
        return QStringLiteral("The name would leave the folder.");
    return writeGridPngFile(*path, picture, stop);
}

std::vector<FailedFile> writePngFiles(const QString &folder, const std::vector<PlannedPng> &files,
                                      ExportProgress &progress)
{
    // Hands the list to the overload below, so both share the same cancelling and failure
    // handling.
    return writePngFiles(
        folder, int64_t(files.size()), [&](int64_t i) { return files[size_t(i)]; }, progress);
}

// Writes the files in index order and asks fileAt for each one just before it is written, so a
// long export does not hold all its pictures at once. One failure does not end the run; the
// returned list holds a name and a reason for each failed file.
std::vector<FailedFile> writePngFiles(const QString &folder, int64_t count,
                                      const std::function<PlannedPng(int64_t)> &fileAt, ExportProgress &progress)
{
    std::vector<FailedFile> failed;
    for (int64_t i = 0; i < count; ++i) {
        // Catches a cancel that came between two files; the flag passed to the writer catches one
        // that comes during a file.
        if (progress.isCancelled())
            break;
        const PlannedPng file = fileAt(i);
        const std::optional<QString> failure =
            writeGridPngIntoFolder(folder, file.fileName, file.picture, &progress.cancelFlag());
        // A file dropped because the user stopped the export did not fail.
        if (failure && progress.isCancelled())
            break;
        if (failure) {
            failed.push_back({file.fileName, *failure});
            progress.fileFailed();
        } else {
            progress.fileWritten();
        }
    }
    return failed;
}

bool largeExportAccepted(ExportPanels &panels, int64_t files, int64_t pixels)
{
    // The estimate comes from the pixel count alone. An estimate equal to the limit is still
    // accepted without a question.
    const int64_t bytes = estimatedPngBytes(pixels);
    if (bytes <= kLargeExportBytes)
        return true;
    return panels.confirmLargeExport(kLargeExportTitle, largeExportQuestion(files, bytes));
}

// Returns false only for an export the user cut short. Progress is read as soon as runExport
// returns, and the callers' closures refer to their local variables, so runExport must not return
// before `write` has ended.
bool runExportToEnd(ExportPanels &panels, const QString &title, ExportProgress &progress,
                    const std::function<void()> &write)
{
    panels.runExport(title, progress, write);
    // A cancel after the last file counts as finished: with 10 of 10 written the result is true,
    // with 7 of 10 the notice is shown. Failed files are not counted as written, so a cancelled
    // run with a failure also takes the notice.
    if (!progress.isCancelled() || progress.written() >= progress.total())
        return true;
    panels.inform(kExportCancelledTitle, exportCancelledText(progress.written(), progress.total()));
    return false;
}

void exportGridPNG(ExportPanels &panels, const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags)
{
    const PixelSize size = gridExportSize(wall);
    // The order matters: the area is multiplied only after refuseSize has let the size through,
    // and a refused size asks no further question.
    if (refuseSize(panels, screenTitle(wall), size) || !largeExportAccepted(panels, 1, size.width * size.height))
        return;
    const std::optional<QString> path = panels.choosePngFile(gridPngPanelTitle(wall), gridPngFileName(wall));
    if (!path)
        return;
    const HeldScreen held(wall, logo);
    // Both the picture and its options refer into `held`, which lives until writeOneFile returns.
    writeOneFile(panels, gridPngPanelTitle(wall), *path,
                 gridPngPicture(held.wall, gridPngOptions(held.wall, held.logoImage(), flags)));
}

void exportGridPNGFromCard(ExportPanels &panels, const std::vector<ScreenWall> &walls, const QImage *logo,
                           const GridExportFlags &flags)
{
    // Each screen goes through its own questions and dialogs in turn; declining one does not stop
    // the next.
    for (const ScreenWall &wall : walls)
        exportGridPNG(panels, wall, logo, flags);
}

PngBytes renderCanvasRemapImage(const ScreenWall &wall, const QImage *logo)
{
    // A screen without a split gives a result with neither bytes nor a failure text, which means
    // there was nothing to render.
    if (!hasCanvasSplit(wall))
        return {};
    const PngPicture picture = canvasRemapPicture(wall, canvasRemapOptions(wall, logo));
    if (const QString refusal = exportSizeRefusal({picture.width, picture.height}); !refusal.isEmpty())
        return {QByteArray(), refusal};
    PngBytes result;
    QBuffer buffer(&result.bytes);
    buffer.open(QIODevice::WriteOnly);
    // Part of the image may already be in the buffer when encoding fails. It is cleared because
    // exportCanvasRemapPNG recognises a failure by empty bytes.
    if (!writePng(buffer, picture, &result.failure))
        result.bytes.clear();
    return result;
}

void exportCanvasRemapPNG(ExportPanels &panels, const ScreenWall &wall, const QImage *logo)
{
    if (!hasCanvasSplit(wall) || refuseSize(panels, screenTitle(wall), canvasRemapSize(wall)))
        return;
    // Rendered before the dialog, so a failure is reported without asking for a path first. What
    // is saved afterwards is finished bytes, so no copy of the wall has to be held.
    const PngBytes png = renderCanvasRemapImage(wall, logo);
    const QString name = canvasRemapFileName(wall);
    if (png.bytes.isEmpty()) {
        warnWriteFailure(panels, name, png.failure);
        return;
    }
    const std::optional<QString> path = panels.choosePngFile(canvasRemapPanelTitle(wall), name);
    if (!path)
        return;
    QString error;
    if (!writeWholeFile(*path, png.bytes, &error))
        warnWriteFailure(panels, *path, error);
}

// Writes without dialogs, size questions or a way to cancel. A tile beyond the limits is refused
// by writeGridPngFile and comes back in the returned list. The tiles and the options must get the
// same members, so that file numbers and painted zones follow one route.
std::vector<FailedFile> exportPerProcessorPNGs(const ScreenWall &wall, const QImage *logo,
                                               const GridExportFlags &flags, const QString &folder,
                                               GroupMembers members)
{
    const std::vector<ExportTile> tiles = perProcessorTiles(wall, members);
    ExportProgress progress(int64_t(tiles.size()));
    return writeTiles(wall, perProcessorOptions(wall, logo, flags, members), tiles, folder, progress);
}

// Chooses what a tile is cut from: the group's canvas when it has parts, the lone screen's split
// canvas when onCanvas is set, the composite otherwise. The tile's x and y mean a different
// coordinate system in each case. The closures keep a reference to the wall.
PlannedPng tileFile(const ScreenWall &wall, const CompositeOptions &options, const ExportTile &tile)
{
    if (!tile.groupParts.empty()) {
        return {tile.fileName,
                PngPicture{tile.size.width, tile.size.height,
                           [&wall, options, parts = tile.groupParts, x = tile.x, y = tile.y](QPainter &painter) {
                               // Applied first, so the clips and shifts in the loop can be given
                               // in the group canvas's coordinates. A part outside the tile then
                               // falls outside the image.
                               painter.translate(-double(x), -double(y));
                               for (const RemapPlacement &p : parts) {
                                   painter.save();
                                   painter.setClipRect(p.target, Qt::IntersectClip);
                                   // A shift is enough here, without the scaling
                                   // canvasRemapPicture does, because memberPartPlacements gives
                                   // source and target the same size.
                                   painter.translate(p.target.topLeft() - p.source.topLeft());
                                   paintCompositeAtScale1(painter, wall, options);
                                   painter.restore();
                               }
                           }}};
    }
    if (!tile.onCanvas)
        return {tile.fileName, compositeRegion(wall, options, tile.x, tile.y, tile.size)};
    // The whole canvas picture is copied into the closure and painted through a shift. Each tile
    // therefore shows the same pill, in the same place, as the full remap would.
    const PngPicture canvas = canvasRemapPicture(wall, options);
    return {tile.fileName, PngPicture{tile.size.width, tile.size.height, [canvas, x = tile.x, y = tile.y](QPainter &painter) {
                                          painter.translate(-double(x), -double(y));
                                          canvas.paint(painter);
                                      }}};
}

std::vector<FailedFile> exportProjectorPNGs(const ScreenWall &wall, const QImage *logo, const GridExportFlags &flags,
                                            const QString &folder)
{
    const std::vector<ExportTile> tiles = projectorTiles(wall);
    ExportProgress progress(int64_t(tiles.size()));
    return writeTiles(wall, projectorOptions(wall, logo, flags), tiles, folder, progress);
}

void exportPerProcessorPNGsToFolder(ExportPanels &panels, const ScreenWall &wall, const QImage *logo,
                                    const GridExportFlags &flags, GroupMembers members)
{
    // Computed from the wall as it is now, before any dialog. exportToFolder later paints these
    // tiles from its copies of the wall and its members.
    const std::vector<ExportTile> tiles = perProcessorTiles(wall, members);
    if (tiles.empty()) {
        // A canvas without pixels routes no panel; it is said rather than passed over.
        if (const PixelSize render = gridRenderSize(wall); checkExportSize(render) == ExportSizeCheck::noPixels)
            refuseSize(panels, screenTitle(wall), render);
        return;
    }
    exportToFolder(panels, wall, perProcessorFolderTitle(wall), tiles, &perProcessorOptions, logo, flags, members);
}

void exportProjectorPNGsToFolder(ExportPanels &panels, const ScreenWall &wall, const QImage *logo,
                                 const GridExportFlags &flags)
{
    if (!isProjector(wall))
        return;
    // The lambda captures nothing, so it converts to the plain function pointer exportToFolder
    // takes. It drops the members, which projectorOptions has no use for.
    exportToFolder(
        panels, wall, projectorFolderTitle(wall), projectorTiles(wall),
        [](const ScreenWall &screen, const QImage *image, const GridExportFlags &switches, GroupMembers) {
            return projectorOptions(screen, image, switches);
        },
        logo, flags);
}

namespace {

// The group's name for its file and alerts, before blanks are replaced.
QString combinedGridStem(std::span<const ScreenWall> members)
{
    if (members.empty())
        return QStringLiteral("combined");
    const ScreenWall &first = members.front();
    // The group's name counts only in unified mode; otherwise the first member's name stands for
    // the group. The member order therefore decides the file name.
    if (first.groupUnifiedMode && !first.groupName.isEmpty())
        return first.groupName;
    return first.name.isEmpty() ? QStringLiteral("combined") : first.name;
}

} // namespace

// Returns copies, so the picture built from them does not depend on the project's walls. Screens
// without panels are left out while the order of the rest is kept.
std::vector<ScreenWall> combinedGridMembers(std::span<const ScreenWall> walls)
{
    std::vector<ScreenWall> members;
    for (const ScreenWall &wall : walls)
        if (hasPanels(wall))
            members.push_back(wall);
    return members;
}

bool combinedGridUsesCanvasLayout(std::span<const ScreenWall> members)
{
    return combinedRemapActive(members, true);
}

PixelSize combinedGridExportSize(std::span<const ScreenWall> members)
{
    // The group's canvas, as the picture measures it (its items' extent for projectors alone).
    const std::vector<const ScreenWall *> placed = combinedPlacedWalls(members);
    // Without any processor units, as with projectors alone, the size is the extent of the
    // laid-out items; otherwise it is the group's canvas.
    if (!anyUsesProcessorUnits(GroupMembers(placed))) {
        const GroupPixels extent = itemsExtent(combinedGroupItems(members));
        return {extent.width, extent.height};
    }
    const GroupCanvasLayout canvas = groupCanvasLayout(GroupMembers(placed));
    return {canvas.width, canvas.height};
}

QString combinedGridFileName(std::span<const ScreenWall> members)
{
    return safeGridFileName(combinedGridStem(members), QStringLiteral("combined"),
                            QStringLiteral("_combined_") + pixelSuffix(combinedGridExportSize(members)));
}

CombinedGroupOptions combinedGroupOptions(const GridExportFlags &flags)
{
    return withSwitches(CombinedGroupOptions{}, flags);
}

CombinedGroupSpec combinedGridSpec(std::span<const ScreenWall> members, const QImage *logo,
                                   const GridExportFlags &flags)
{
    CombinedGroupSpec spec;
    spec.walls = members;
    // A reference, so the assignments below write straight into the spec. The switches come first
    // because combinedGroupOptions returns a whole new object that would overwrite anything set
    // earlier.
    CombinedGroupOptions &o = spec.options;
    o = combinedGroupOptions(flags);
    o.logoImage = logo;
    o.logoScale = kExportLogoScale;
    o.processorOverlayScale = 1.1;
    // front() on an empty span is undefined, so an empty group keeps the default overlay
    // placement.
    if (!members.empty())
        o = withGroupOverlayFrom(o, members.front());
    o.showCanvasRemap = combinedGridUsesCanvasLayout(members);
    // The same function sizes the image in combinedGridPicture, so the spec's exportPixels agree
    // with the file's dimensions; the two must not be computed in different ways.
    const PixelSize size = combinedGridExportSize(members);
    spec.exportPixels = GroupPixels{size.width, size.height};
    return spec;
}

PngPicture combinedGridPicture(std::vector<ScreenWall> members, const QImage *logo, const GridExportFlags &flags)
{
    // Measured before the members are moved into the closure; afterwards the parameter may be
    // empty.
    const PixelSize size = combinedGridExportSize(members);
    // The closure owns its members, unlike the single-screen pictures, but holds the logo as a
    // bare pointer that the caller has to keep alive. The spec is rebuilt at each paint call.
    return PngPicture{size.width, size.height, [members = std::move(members), logo, flags](QPainter &painter) {
                          paintCombinedGroupGrid(painter, combinedGridSpec(members, logo, flags));
                      }};
}

void exportCombinedGridPNG(ExportPanels &panels, std::span<const ScreenWall> walls, const QImage *logo,
                           const GridExportFlags &flags)
{
    std::vector<ScreenWall> members = combinedGridMembers(walls);
    if (members.empty())
        return;
    const PixelSize size = combinedGridExportSize(members);
    if (refuseSize(panels, combinedGridStem(members), size) || !largeExportAccepted(panels, 1, size.width * size.height))
        return;
    const QString title = QStringLiteral("Export Combined Grid as PNG");
    // The suggested name is taken from the members while they are still here; the last statement
    // moves them away.
    const std::optional<QString> path = panels.choosePngFile(title, combinedGridFileName(members));
    if (!path)
        return;
    // The members are copies already; the logo is copied too, for the writing may run elsewhere.
    const std::optional<QImage> heldLogo = logo ? std::optional<QImage>(*logo) : std::nullopt;
    // heldLogo is declared before this call and outlives it, which keeps the pointer inside the
    // picture valid for the whole write.
    writeOneFile(panels, title, *path,
                 combinedGridPicture(std::move(members), heldLogo ? &*heldLogo : nullptr, flags));
}

} // namespace vm
