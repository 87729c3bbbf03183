#pragma once
// Where the layers over a projector screen's images sit: the dashed blend seams, the fine
// alignment grid, the hatched blend strips, each image's outline and corner brackets, its
// number and its SMPTE pattern. Units as in ScreenGridGeometry.h (one LED pixel, here one
// projector pixel); `scale` is view points per unit where a size is meant in view points.

#include "model/ScreenWall.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

// Blends between columns (rows): a screen without projector settings has them.
bool hasHorizontalBlends(const ScreenWall &wall);
bool hasVerticalBlends(const ScreenWall &wall);

// Image (column, row): its top-left at (column × stepX, row × stepY), one image large.
QRectF projectorImageRect(const ScreenWall &wall, int64_t column, int64_t row);

// The seams over a canvas of `size`, whole lines: per horizontal blend the line where the
// next image begins and the one where this image ends; per vertical blend likewise, or one
// line between rows when rows do not blend. Columns that do not blend get no line. With an
// area, only the lines that meet it (whole, so their dashes keep their places).
std::vector<QLineF> projectorSeamLines(const ScreenWall &wall, QSizeF size,
                                       const std::optional<QRectF> &area = std::nullopt);

// A line cut into dashes `dash` long starting every `period` from its first point; the last
// dash ends at the line's end. With an area, only the dashes that meet it.
std::vector<QLineF> dashSegments(const QLineF &line, double dash, double period,
                                 const std::optional<QRectF> &area = std::nullopt);

// Rows of the fine grid per image height: 16 × height ÷ width of the resolution, rounded.
int64_t fineGridRowsPerImage(const ScreenWall &wall);
// The fine grid from the canvas origin over the whole canvas: 16 columns per image width.
// With an area, only the lines that meet it, cut to it. Lines closer than `minSpacing` (the
// size of a device pixel where the grid is shown) are thinned to every n-th, n as small as
// keeps them that far apart.
std::vector<QLineF> fineGridLines(const ScreenWall &wall, QSizeF size,
                                  const std::optional<QRectF> &area = std::nullopt, double minSpacing = 0.0);

// The overlaps, as tall (wide) as the canvas: one per pair of neighbouring columns (rows).
// With an area, only those that meet it.
std::vector<QRectF> blendRects(const ScreenWall &wall, QSizeF size, const std::optional<QRectF> &area = std::nullopt);
// 45° lines down to the right `spacing` apart, covering `rect` once clipped to it. With an
// area, only the lines that meet it, cut to it and the rectangle.
std::vector<QLineF> hatchLines(const QRectF &rect, double spacing, const std::optional<QRectF> &area = std::nullopt);

// The columns [first, end) and rows of the images that meet `area`.
struct ImageRange
{
    int64_t firstColumn = 0;
    int64_t endColumn = 0;
    int64_t firstRow = 0;
    int64_t endRow = 0;
};
ImageRange projectorImagesMeeting(const ScreenWall &wall, const QRectF &area);
// The rectangle those images cover together: neighbours overlap or abut (a step is never
// longer than an image), so their union is one rectangle. Empty when none meets the area.
QRectF projectorImagesCover(const ScreenWall &wall, const QRectF &area);
// Hatch spacing and bracket arm length in units.
double hatchSpacing(const ScreenWall &wall, double scale);
double bracketArmLength(const ScreenWall &wall, double scale);

// The eight arms of an image's corner brackets, two per corner, from the corner inwards.
std::array<QLineF, 8> cornerBrackets(const QRectF &image, double arm);

// "P1", "P2", … row by row from the top-left.
QString projectorLabel(const ScreenWall &wall, int64_t column, int64_t row);
// Font size of the labels, in units.
double projectorLabelFontSize(const ScreenWall &wall, double scale);

// The SMPTE pattern's width as a share of its image, and its middle's height in the image.
inline constexpr double kSmptePatternWidthShare = 0.4;
inline constexpr double kSmptePatternMiddle = 5.0 / 6.0;

// An image's SMPTE pattern (bars over the ramp, 1.25 bars tall): 0.4 of the image wide,
// centred across it with its middle five sixths down, then moved by `offset` in units.
QRectF projectorSmpteRect(const ScreenWall &wall, int64_t column, int64_t row, QPointF offset);

} // namespace vm
