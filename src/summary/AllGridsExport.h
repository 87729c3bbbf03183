#pragma once
// "Export All Grids": every grid entry of the project as PNG files at one image pixel per LED
// pixel in one folder ("<project>_GRIDS"), the canvas remap and per-processor files where a
// screen has them, and one overview sheet of all screen and group images on black. Each file
// is written whole, the sheet in strips like the others; the files that could not be written
// are listed in one warning at the end.

#include "grid/ExportPanels.h"
#include "grid/GridPngExport.h"
#include "summary/SummaryFigures.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

class ProjectStore;

// The project's seven overlay switches as the grid pictures take them.
GridExportFlags projectOverlayFlags(const ProjectStore &store);

// The overview sheet: 200 pixels between images and between rows; a row takes no further image
// once it would reach 13001 pixels.
inline constexpr int64_t kGridSheetGap = 200;
inline constexpr int64_t kGridSheetRowLimit = 13001;

struct SheetPlacement
{
    int64_t x = 0;
    int64_t y = 0;

    friend bool operator==(const SheetPlacement &, const SheetPlacement &) = default;
};

struct GridSheetLayout
{
    PixelSize size;
    // One per tile, in tile order: its top-left on the sheet.
    std::vector<SheetPlacement> placements;
};

// Rows left to right, top-aligned, filled in order; a row grows past the limit only when its
// first tile alone is wider.
GridSheetLayout packGridSheet(const std::vector<PixelSize> &tiles);

// The overview sheet as a picture: each tile painted at its place, clipped to its size, over
// black. Painted strip by strip, it paints only the tiles a strip meets.
PngPicture gridSheetPicture(const GridSheetLayout &layout, const std::vector<PngPicture> &tiles);

// The project's part of the names: made safe, "project" when nothing is left.
QString allGridsProjectPart(const QString &projectName);
// "<project>_GRIDS".
QString allGridsFolderName(const QString &projectName);
// "<project>_grids.png".
QString allGridsSheetName(const QString &projectName);
// "<group>_combined_<W>x<H>.png": the first member's group name, else its name, else its short
// product label.
QString allGridsGroupFileName(const std::vector<ScreenWall> &members);

// Every file of the export, in the order written: each entry's image, a lone screen's canvas
// remap and per-processor files after it, the sheet last. It holds copies of the screens and
// the logo its pictures paint from, so it may be written on another thread while the project
// changes; it is neither copied nor moved.
class AllGridsPlan
{
public:
    AllGridsPlan(const QString &projectName, const std::vector<GridEntry> &entries, const QImage *logo,
                 const GridExportFlags &flags);
    AllGridsPlan(const AllGridsPlan &) = delete;
    AllGridsPlan &operator=(const AllGridsPlan &) = delete;

    // The files to write; an image past the export limits is not among them.
    const std::vector<PlannedPng> &files() const { return m_files; }
    // The images past the export limits, each with its reason, in plan order.
    const std::vector<FailedFile> &refused() const { return m_refused; }
    // The pixels of the files to write.
    int64_t pixels() const;

private:
    std::optional<QImage> m_logo;
    std::vector<std::vector<ScreenWall>> m_members;
    std::vector<PlannedPng> m_files;
    std::vector<FailedFile> m_refused;
};

// Writes every entry and the sheet into the folder, which must exist; screens whose files would
// share a name get "_2", "_3"... as the design exports number theirs. Returns the files that
// could not be written, each with its reason: first those past the limits, then those that failed.
std::vector<FailedFile> writeAllGrids(const QString &folder, const QString &projectName,
                                      const std::vector<GridEntry> &entries, const QImage *logo,
                                      const GridExportFlags &flags);

// Names the images past the export limits first (they are left out, and counted in no
// progress), then asks for the parent folder, creates "<project>_GRIDS" in it and writes into
// it through the panels' runExport. An export past kLargeExportBytes is asked about first. Silent when
// everything was written; a cancelled one says how many files it wrote; otherwise one warning
// listing the files that failed.
void exportAllGrids(ExportPanels &panels, const QString &projectName, const std::vector<GridEntry> &entries,
                    const QImage *logo, const GridExportFlags &flags);

} // namespace vm
