#include "summary/AllGridsExport.h"

#include "exports/DesignExportHelpers.h"
#include "grid/CombinedGroupGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "store/FileNameSanitizer.h"
#include "store/ProjectStore.h"

#include <QDir>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace vm {

namespace {

const QString kGridExportTitle = QStringLiteral("Export All Grids");
const QString kGridExportFailed = QStringLiteral("Grid Export Failed");
const QString kSomeFilesFailed = QStringLiteral("Grid Export — some files failed");

// The longest ending a project part gets ("_grids.png"), so both names stay file names.
constexpr int kProjectPartRoom = kMaxFileNameBytes - 10;

QString sizedName(const QString &stem, const QString &fallback, const QString &infix, PixelSize size)
{
    return safeGridFileName(stem, fallback,
                            infix + QString::number(size.width) + QLatin1Char('x') + QString::number(size.height)
                                + QStringLiteral(".png"));
}

QString groupStem(const ScreenWall &first)
{
    if (!first.groupName.isEmpty())
        return first.groupName;
    return first.name.isEmpty() ? productShortLabel(first) : first.name;
}

// A group's file: always shown as one screen under the group's name, at one point per pixel.
PngPicture groupPicture(const std::vector<ScreenWall> &members, const QImage *logo, const GridExportFlags &flags)
{
    const PixelSize size = combinedGridExportSize(members);
    return PngPicture{size.width, size.height, [&members, logo, flags](QPainter &painter) {
                          CombinedGroupSpec spec = combinedGridSpec(members, logo, flags);
                          spec.options.treatAsOne = true;
                          paintCombinedGroupGrid(painter, spec);
                      }};
}

// One screen or group image: its file and, when it may be written, its place on the sheet.
struct GridImage
{
    QString fileName;
    PngPicture picture;
    // The lone screen whose remap and per-processor files follow; none for a group.
    const ScreenWall *lone = nullptr;
    // The lone screen's canvas remap file, when it has a split canvas.
    QString remapName = QString();
    // The lone screen's per-processor files, when it takes two or more units.
    std::vector<ExportTile> perProcessor = {};
    // The screens whose route numbers those units: the entry's (a group's active screens).
    std::vector<const ScreenWall *> unitMembers = {};
};

// Screens of one size named alike ("IMAG" twice, or "Stage/Left" and "Stage-Left", which come
// out the same once made safe) would write one file over the other: a later one is numbered
// as the design exports number theirs.
void nameImagesApart(std::vector<GridImage> &images)
{
    std::vector<QString> names;
    for (const GridImage &image : images) {
        names.push_back(image.fileName);
        if (!image.remapName.isEmpty())
            names.push_back(image.remapName);
        for (const ExportTile &tile : image.perProcessor)
            names.push_back(tile.fileName);
    }
    makeFileNamesUnique(names);
    size_t next = 0;
    for (GridImage &image : images) {
        image.fileName = names[next++];
        if (!image.remapName.isEmpty())
            image.remapName = names[next++];
        for (ExportTile &tile : image.perProcessor)
            tile.fileName = names[next++];
    }
}

} // namespace

GridExportFlags projectOverlayFlags(const ProjectStore &store)
{
    GridExportFlags flags;
    flags.showPill = store.overlayShowTitles();
    flags.showLogo = store.overlayShowLogo();
    flags.showProcessorZones = store.overlayShowProcessorZones();
    flags.showPanelLabels = store.overlayShowLabels();
    flags.showGuideLines = store.overlayShowGuides();
    flags.showSmpte = store.overlayShowSmpte();
    flags.showCoords = store.overlayShowCoords();
    return flags;
}

GridSheetLayout packGridSheet(const std::vector<PixelSize> &tiles)
{
    GridSheetLayout layout;
    if (tiles.empty())
        return layout;
    std::vector<std::vector<size_t>> rows(1);
    int64_t running = 0;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int64_t width = tiles[i].width;
        if (running > 0 && running + kGridSheetGap + width >= kGridSheetRowLimit) {
            rows.push_back({i});
            running = width;
            continue;
        }
        rows.back().push_back(i);
        running += running > 0 ? kGridSheetGap + width : width;
    }
    layout.placements.resize(tiles.size());
    int64_t top = 0;
    for (const std::vector<size_t> &row : rows) {
        int64_t x = 0;
        int64_t height = 0;
        for (const size_t i : row) {
            layout.placements[i] = {x, top};
            x += tiles[i].width + kGridSheetGap;
            height = std::max(height, tiles[i].height);
        }
        layout.size.width = std::max(layout.size.width, x - kGridSheetGap);
        top += height + kGridSheetGap;
    }
    layout.size.height = top - kGridSheetGap;
    return layout;
}

PngPicture gridSheetPicture(const GridSheetLayout &layout, const std::vector<PngPicture> &tiles)
{
    return PngPicture{layout.size.width, layout.size.height, [layout, tiles](QPainter &painter) {
                          // The rows the writer's strip shows; images wholly above or below it are skipped.
                          const QRectF strip = painter.clipBoundingRect();
                          for (size_t i = 0; i < tiles.size() && i < layout.placements.size(); ++i) {
                              const PngPicture &tile = tiles[i];
                              const QRectF place(double(layout.placements[i].x), double(layout.placements[i].y),
                                                 double(tile.width), double(tile.height));
                              if (!strip.isEmpty() && !strip.intersects(place))
                                  continue;
                              painter.save();
                              painter.translate(place.topLeft());
                              painter.setClipRect(QRectF(0, 0, place.width(), place.height()), Qt::IntersectClip);
                              if (tile.paint)
                                  tile.paint(painter);
                              painter.restore();
                          }
                      }};
}

QString allGridsProjectPart(const QString &projectName)
{
    return sanitizeFileName(projectName, QStringLiteral("project"), kProjectPartRoom);
}

QString allGridsFolderName(const QString &projectName)
{
    return allGridsProjectPart(projectName) + QStringLiteral("_GRIDS");
}

QString allGridsSheetName(const QString &projectName)
{
    return allGridsProjectPart(projectName) + QStringLiteral("_grids.png");
}

QString allGridsGroupFileName(const std::vector<ScreenWall> &members)
{
    return sizedName(members.empty() ? QString() : groupStem(members.front()), QStringLiteral("screen"),
                     QStringLiteral("_combined_"), combinedGridExportSize(members));
}

AllGridsPlan::AllGridsPlan(const QString &projectName, const std::vector<GridEntry> &entries, const QImage *logo,
                           const GridExportFlags &flags)
    : m_logo(logo ? std::optional<QImage>(*logo) : std::nullopt)
{
    const QImage *heldLogo = m_logo ? &*m_logo : nullptr;
    // The members of each entry, kept here: the pictures paint from them. The list is not
    // changed once the pictures refer to it.
    for (const GridEntry &entry : entries) {
        std::vector<ScreenWall> placed = combinedGridMembers(entry);
        if (!placed.empty())
            m_members.push_back(std::move(placed));
    }

    std::vector<GridImage> images;
    for (const std::vector<ScreenWall> &entry : m_members) {
        if (entry.size() == 1) {
            const ScreenWall &wall = entry.front();
            // A grouped screen's units carry its group's numbers.
            std::vector<const ScreenWall *> members =
                wall.processorGroupID ? addressesOf(entry) : std::vector<const ScreenWall *>();
            std::vector<ExportTile> tiles = perProcessorTiles(wall, members);
            images.push_back({gridPngFileName(wall), gridPngPicture(wall, gridPngOptions(wall, heldLogo, flags)),
                              &wall, hasCanvasSplit(wall) ? canvasRemapFileName(wall) : QString(), std::move(tiles),
                              std::move(members)});
        } else {
            images.push_back({allGridsGroupFileName(entry), groupPicture(entry, heldLogo, flags), nullptr});
        }
    }
    nameImagesApart(images);

    // The sheet is laid out from the sizes alone and written last, strip by strip like every
    // other image: each strip paints the images it meets, so the sheet is never held whole.
    std::vector<PixelSize> tileSizes;
    std::vector<PngPicture> tilePictures;
    for (const GridImage &image : images) {
        const PixelSize size{image.picture.width, image.picture.height};
        if (checkExportSize(size) == ExportSizeCheck::fits) {
            tileSizes.push_back(size);
            tilePictures.push_back(image.picture);
        }
    }

    // An image past the export limits is never written: it is left out of the files and named
    // before the export starts.
    const auto add = [this](PlannedPng file) {
        if (const QString refusal = exportSizeRefusal({file.picture.width, file.picture.height}); refusal.isEmpty())
            m_files.push_back(std::move(file));
        else
            m_refused.push_back({file.fileName, refusal});
    };
    for (const GridImage &image : images) {
        add({image.fileName, image.picture});
        if (!image.lone)
            continue;
        const ScreenWall &wall = *image.lone;
        if (!image.remapName.isEmpty())
            add({image.remapName, canvasRemapPicture(wall, canvasRemapOptions(wall, heldLogo))});
        if (!image.perProcessor.empty()) {
            const CompositeOptions options = perProcessorOptions(wall, heldLogo, flags, image.unitMembers);
            for (const ExportTile &tile : image.perProcessor)
                add(tileFile(wall, options, tile));
        }
    }
    if (!tilePictures.empty())
        add({allGridsSheetName(projectName), gridSheetPicture(packGridSheet(tileSizes), tilePictures)});
}

int64_t AllGridsPlan::pixels() const
{
    int64_t total = 0;
    for (const PlannedPng &file : m_files)
        total += file.picture.width * file.picture.height;
    return total;
}

std::vector<FailedFile> writeAllGrids(const QString &folder, const QString &projectName,
                                      const std::vector<GridEntry> &entries, const QImage *logo,
                                      const GridExportFlags &flags)
{
    const AllGridsPlan plan(projectName, entries, logo, flags);
    ExportProgress progress(int64_t(plan.files().size()));
    std::vector<FailedFile> failed = plan.refused();
    for (FailedFile &file : writePngFiles(folder, plan.files(), progress))
        failed.push_back(std::move(file));
    return failed;
}

void exportAllGrids(ExportPanels &panels, const QString &projectName, const std::vector<GridEntry> &entries,
                    const QImage *logo, const GridExportFlags &flags)
{
    // Copied as it starts: the window may change the project while the files are written.
    const AllGridsPlan plan(projectName, entries, logo, flags);
    warnFilesLeftOut(panels, plan.refused());
    // Nothing left to write once the refused images are out: no folder is made for it.
    if (plan.files().empty() && !plan.refused().empty())
        return;
    if (!largeExportAccepted(panels, int64_t(plan.files().size()), plan.pixels()))
        return;
    const std::optional<QString> parent = panels.chooseFolder(kGridExportTitle);
    if (!parent || parent->isEmpty())
        return;
    // The system's reason, worded as the other exports word it; the folder's path below it.
    QString reason;
    const QString folderName = allGridsFolderName(projectName);
    const std::optional<QString> folder = createExportFolder(*parent, folderName, &reason);
    if (!folder) {
        panels.warn(kGridExportFailed, QStringLiteral("Could not create folder:\n") + reason,
                    QDir::toNativeSeparators(*parent + QLatin1Char('/') + folderName));
        return;
    }
    ExportProgress progress(int64_t(plan.files().size()));
    std::vector<FailedFile> failed;
    runExportToEnd(panels, kGridExportTitle, progress, [&] { failed = writePngFiles(*folder, plan.files(), progress); });
    if (!failed.empty())
        panels.warnFailedFiles(kSomeFilesFailed,
                               QStringLiteral("These files could not be written into the folder."), failed);
}

} // namespace vm
