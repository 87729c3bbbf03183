#pragma once
// The fact sheet's "SCREEN GRID LAYOUTS": a picture of every lone screen and combined group,
// drawn by the grid painters into an image, in rows sized to the room left, each captioned
// within its column with its title, canvas resolution and physical size.

#include "model/ScreenWall.h"
#include "summary/SummaryFigures.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

class PDFCanvas;

// The entry's screens with both panels across and rows, in order.
GridEntry sizedScreens(const GridEntry &entry);

// The title of an entry, the same on the grid captions, the weight table and the wiring pages: a
// lone screen's name or short product label; a group's first group name, else "Unnamed Group".
QString gridEntryTitle(const GridEntry &entry);
// "3840×2160 px" for a screen, "7680 × 2160 px" for a group.
QString gridEntryResolution(const GridEntry &entry);
// The screen's size text; for a group "12.5w × 3h (m)" or "41w × 9.8h (ft)", as a lone screen's reads.
QString gridEntrySize(const GridEntry &entry, bool useMetric);

// An entry's extent in widths of its first screen's panel; remap when some screen has a split
// column or a canvas y, which lays the screens out as the processor canvas holds them.
struct GridExtent
{
    double widthUnits = 0;
    double heightUnits = 0;
    bool remap = false;
};
// The entry's screens with panels, measured.
GridExtent gridEntryExtent(const GridEntry &entry);

// The points per panel that make a picture at least 600 points wide and, from one panel of
// height on, at least 210 high.
double gridPointsPerPanel(const GridExtent &extent);

// Image pixels allowed to one picture. A picture is painted at two pixels per point of its
// layout unless that would pass this, as a long thin screen would (a thousand panels by one row
// asks for hundreds of megabytes); then at the lower scale that meets it. Its place on the page
// stays.
inline constexpr int64_t kGridPictureMaxPixels = 4'000'000;
// Image pixels per layout point: two, or two per point of the width it is placed at when that
// is narrower, within the pixel limit.
double gridPictureRenderScale(QSizeF layout, std::optional<double> placedWidth = std::nullopt);

struct GridPicture
{
    std::optional<QImage> img;
    // The picture's height when drawn cellWidth wide.
    double natH = 80;
};
// The entry's picture, framed at its layout size: a screen by the canvas-aware grid, a group by
// the combined-group grid. Given the width it will be placed at, the image holds two pixels per
// placed point and no more: the page shows no finer detail.
GridPicture drawGridImages(const GridEntry &entry, const QImage *logo, double cellWidth,
                           std::optional<double> placedWidth = std::nullopt);
// The picture's height when drawn cellWidth wide, without painting it.
double gridPictureNaturalHeight(const GridEntry &entry, double cellWidth);

// Columns for n entries: ceil(n ÷ 2), at least 1 and at most 6, so two rows until the columns
// would grow too narrow for their captions, then as many rows as it takes.
int gridColumns(size_t entries);

// Where the section goes, from the pen it starts at on a page pageH high: the heading, on this
// page or atop a new one, and each row of pictures (naturalHeights per entry, cols to a row)
// with its top, picture height limit and height with captions. The heading keeps with the
// first row; every later row starts a portrait page when it does not fit above the bottom
// margin.
struct GridRowPlace
{
    bool newPage = false;
    double top = 0;
    double maxH = 0;
    double height = 0;
};
struct GridLayoutsPlan
{
    bool headingOnNewPage = false;
    double headingTop = 0;
    std::vector<GridRowPlace> rows;
    // The pen after the section.
    double end = 0;
};
GridLayoutsPlan planGridLayouts(double pen, double pageH, double headingHeight, const std::vector<double> &naturalHeights,
                                int cols);

// The heading and the pictures with their captions, after the product mix, as planned above.
void drawGridLayouts(PDFCanvas &canvas, const std::vector<ScreenWall> &activeWalls, bool useMetric);

} // namespace vm
