/*
 * Works out where a projector wall's overlays lie and returns them as plain lines, rectangles and
 * sizes in units, painting nothing. The positions follow from the size of one image and the step
 * between image origins; where the step is shorter than the image, the difference is the overlap
 * that seams and blend strips mark. A function given an area first turns it into a range of
 * indices, so that a small view of a huge wall costs little, then tests or cuts what it makes.
 * Without an area the whole canvas or line is covered. Nothing is kept between calls, so their
 * order is free.
 */
#include "grid/ProjectorLayers.h"

#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "grid/SmpteColors.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vm {

namespace {

// Fine grid columns per image width.
constexpr double kFineColumns = 16.0;
// Shares of the image's shorter side, and their least sizes in view points.
constexpr double kHatchShare = 0.04;
constexpr double kMinHatchSpacing = 4.0;
constexpr double kBracketShare = 0.08;
constexpr double kMinBracketArm = 6.0;
// Label font: a share of the image width, kept between two sizes in view points.
constexpr double kLabelShare = 0.18;
constexpr double kMinLabelSize = 8.0;
constexpr double kMaxLabelSize = 24.0;

double shorterSide(const ScreenWall &wall)
{
    return double(std::min(gridPanelWidth(wall), gridPanelHeight(wall)));
}

// Of n spans `length` long starting every `step` from 0, the first and the end index of those
// that may meet [low, high]; with no step they all lie at 0.
std::pair<int64_t, int64_t> spansMeeting(int64_t n, double step, double length, double low, double high)
{
    // Written as a negation so that a NaN bound gives the empty range too.
    if (n <= 0 || !(high >= low))
        return {0, 0};
    if (!(step > 0))
        return 0 <= high && length >= low ? std::pair<int64_t, int64_t>{0, n} : std::pair<int64_t, int64_t>{0, 0};
    // Clamping while the value is still a double keeps the cast within int64_t; a far-off area
    // divided by a tiny step could otherwise exceed it.
    const auto index = [n](double at) { return int64_t(std::clamp(at, 0.0, double(n))); };
    // Span k covers [k × step, k × step + length]. The floor never skips a span that meets the
    // range but may start one early: with step 80, length 100 and the range 250 to 330 it gives 1
    // up to 5, though span 1 ends at 180. Callers that need an exact answer test each item again.
    return {index(std::floor((low - length) / step)), index(std::floor(high / step) + 1)};
}

// The distances along the line from its first point between which it lies in `rect`.
std::optional<std::pair<double, double>> insideStretch(const QLineF &line, const QRectF &rect)
{
    // A line without length makes dx and dy NaN; the length test further down stands before both
    // cuts, so they are not used then.
    const double length = line.length();
    const double dx = line.dx() / length;
    const double dy = line.dy() / length;
    double from = 0;
    double to = length;
    // Narrows [from, to] to the stretch between two parallel edges and returns false once nothing
    // is left. A line from (0, 50) to (200, 50) against x 30 to 90 and y 0 to 100 becomes [30, 90]
    // in the first cut and keeps that in the second.
    const auto cut = [&](double start, double direction, double low, double high) {
        // A line parallel to these edges would divide by zero; it is either between them over its
        // whole length or not at all.
        if (direction == 0)
            return start >= low && start <= high;
        double a = (low - start) / direction;
        double b = (high - start) / direction;
        // A line running towards smaller coordinates reaches the high edge first.
        if (a > b)
            std::swap(a, b);
        from = std::max(from, a);
        to = std::min(to, b);
        return from <= to;
    };
    if (!(length > 0) || !cut(line.x1(), dx, rect.left(), rect.right()) || !cut(line.y1(), dy, rect.top(), rect.bottom()))
        return std::nullopt;
    return std::pair{from, to};
}

} // namespace

bool hasHorizontalBlends(const ScreenWall &wall)
{
    return projectorBlendOverlap(wall) > 0;
}

bool hasVerticalBlends(const ScreenWall &wall)
{
    return projectorBlendOverlapVertical(wall) > 0;
}

QRectF projectorImageRect(const ScreenWall &wall, int64_t column, int64_t row)
{
    return QRectF(double(column * projectorStepX(wall)), double(row * projectorStepY(wall)),
                  double(gridPanelWidth(wall)), double(gridPanelHeight(wall)));
}

std::vector<QLineF> projectorSeamLines(const ScreenWall &wall, QSizeF size, const std::optional<QRectF> &area)
{
    const double W = size.width();
    const double H = size.height();
    const double pw = double(gridPanelWidth(wall));
    const double ph = double(gridPanelHeight(wall));
    const double stepX = double(projectorStepX(wall));
    const double stepY = double(projectorStepY(wall));
    const QRectF within = area.value_or(QRectF(0, 0, W, H));
    // The seams of a pair of neighbours lie within the first of them.
    const ImageRange images = projectorImagesMeeting(wall, within);
    // Edges count as meeting, so a seam exactly on the area's border is kept.
    const auto meets = [&](const QLineF &line) {
        return !area || (std::max(line.x1(), line.x2()) >= within.left() && std::min(line.x1(), line.x2()) <= within.right()
                         && std::max(line.y1(), line.y2()) >= within.top()
                         && std::min(line.y1(), line.y2()) <= within.bottom());
    };
    std::vector<QLineF> lines;
    const auto add = [&](const QLineF &line) {
        if (meets(line))
            lines.push_back(line);
    };
    if (hasHorizontalBlends(wall) && wall.widthPanels >= 2 && H > 0) {
        // Pair d is images d and d + 1, so the last column starts no pair. With images 1920 wide
        // and a step of 1600, pair 0 gives x = 1600 and x = 1920, the two edges of the overlap.
        // Starting one pair early costs nothing, as add drops lines that miss the area.
        const int64_t first = area ? std::max<int64_t>(images.firstColumn - 1, 0) : 0;
        const int64_t end = area ? std::min(images.endColumn, wall.widthPanels - 1) : wall.widthPanels - 1;
        for (int64_t d = first; d < end; ++d) {
            for (const double x : {double(d + 1) * stepX, double(d) * stepX + pw})
                add(QLineF(x, 0, x, H));
        }
    }
    if (wall.heightRows >= 2 && W > 0) {
        const int64_t first = area ? std::max<int64_t>(images.firstRow - 1, 0) : 0;
        if (hasVerticalBlends(wall)) {
            const int64_t end = area ? std::min(images.endRow, wall.heightRows - 1) : wall.heightRows - 1;
            for (int64_t e = first; e < end; ++e) {
                for (const double y : {double(e + 1) * stepY, double(e) * stepY + ph})
                    add(QLineF(0, y, W, y));
            }
        } else {
            const int64_t end = area ? std::min(images.endRow + 1, wall.heightRows) : wall.heightRows;
            for (int64_t i = std::max<int64_t>(first, 1); i < end; ++i)
                add(QLineF(0, double(i) * stepY, W, double(i) * stepY));
        }
    }
    return lines;
}

std::vector<QLineF> dashSegments(const QLineF &line, double dash, double period, const std::optional<QRectF> &area)
{
    std::vector<QLineF> segments;
    const double length = line.length();
    // A period of zero would never advance the loop below, and a line without length has no
    // direction to cut along.
    if (!(period > 0) || !(length > 0))
        return segments;
    double from = 0;
    double to = length;
    if (area) {
        const std::optional<std::pair<double, double>> inside = insideStretch(line, *area);
        if (!inside)
            return segments;
        from = inside->first;
        to = inside->second;
    }
    // Dash m covers [m × period, m × period + dash]. With dash 6, period 10 and from 36 this gives
    // 3, the dash from 30 to 36. When from lies within the first dash's length, the count starts
    // at 0 and cannot turn negative.
    const int64_t first = from > dash ? int64_t(std::floor((from - dash) / period)) : 0;
    // Starts are multiplied out from the line's first point, not from the area, so dashes stay put
    // while the area moves and no rounding error adds up.
    for (int64_t m = first; double(m) * period < length && double(m) * period <= to; ++m) {
        const double start = double(m) * period;
        segments.emplace_back(line.pointAt(start / length), line.pointAt(std::min(start + dash, length) / length));
    }
    return segments;
}

int64_t fineGridRowsPerImage(const ScreenWall &wall)
{
    // A 1920 × 1080 image gives 16 × 1080 / 1920 = 9 rows, so the cells are square. The least
    // width of 1 guards the division.
    return roundOr(kFineColumns * double(gridPanelHeight(wall)) / double(std::max<int64_t>(gridPanelWidth(wall), 1)));
}

std::vector<QLineF> fineGridLines(const ScreenWall &wall, QSizeF size, const std::optional<QRectF> &area,
                                  double minSpacing)
{
    const double W = size.width();
    const double H = size.height();
    std::vector<QLineF> lines;
    const int64_t q = fineGridRowsPerImage(wall);
    // Widens a step to a whole multiple of itself, so the lines left still lie on the full grid:
    // step 2 with a minimum of 5 becomes 6, every third line. A zero step with a positive minimum
    // turns into NaN, which the check below rejects along with zero.
    const auto spaced = [&](double step) { return step < minSpacing ? step * std::ceil(minSpacing / step) : step; };
    const double sx = spaced(double(gridPanelWidth(wall)) / kFineColumns);
    // An image so wide that its row count rounds to 0 still gets one row per image height, which
    // also avoids dividing by zero.
    const double sy = spaced(double(gridPanelHeight(wall)) / double(q < 2 ? 1 : q));
    if (!(sx > 0) || !(sy > 0))
        return lines;
    // Lines at 0, step, 2 × step … while within `last`, from the first that reaches `low`.
    const auto starts = [](double step, double last, double low, double high, auto add) {
        // The callers' `last` lies half a step beyond the canvas, so rounding cannot lose a line
        // on the far edge; a line up to half a step outside can pass as well.
        for (auto i = int64_t(std::max(std::ceil(low / step), 0.0)); double(i) * step <= last && double(i) * step <= high;
             ++i)
            add(double(i) * step);
    };
    const QRectF within = area.value_or(QRectF(0, 0, W + sx, H + sy));
    const double top = std::max(0.0, within.top());
    const double bottom = std::min(H, within.bottom());
    const double left = std::max(0.0, within.left());
    const double right = std::min(W, within.right());
    // An area wholly above or below the canvas leaves top greater than bottom, and no vertical
    // line is made.
    if (!area || top <= bottom)
        starts(sx, W + sx / 2, within.left(), within.right(),
               [&](double x) { lines.emplace_back(x, area ? top : 0, x, area ? bottom : H); });
    if (!area || left <= right)
        starts(sy, H + sy / 2, within.top(), within.bottom(),
               [&](double y) { lines.emplace_back(area ? left : 0, y, area ? right : W, y); });
    return lines;
}

std::vector<QRectF> blendRects(const ScreenWall &wall, QSizeF size, const std::optional<QRectF> &area)
{
    const double overlapX = double(gridPanelWidth(wall) - projectorStepX(wall));
    const double overlapY = double(gridPanelHeight(wall) - projectorStepY(wall));
    const QRectF within = area.value_or(QRectF(0, 0, size.width(), size.height()));
    std::vector<QRectF> rects;
    const auto add = [&](const QRectF &rect) {
        if (!area || (rect.left() <= within.right() && rect.right() >= within.left() && rect.top() <= within.bottom()
                      && rect.bottom() >= within.top()))
            rects.push_back(rect);
    };
    if (hasHorizontalBlends(wall) && wall.widthPanels >= 2) {
        const auto [first, end] = area ? spansMeeting(wall.widthPanels, double(projectorStepX(wall)), overlapX,
                                                      within.left(), within.right())
                                       : std::pair<int64_t, int64_t>{0, wall.widthPanels};
        // Strip k is the start of image k, which image k − 1 also covers, so k begins at 1. Images
        // 1920 wide at a step of 1600 put strip 1 at 1600 to 1920.
        for (int64_t k = std::max<int64_t>(first, 1); k < end; ++k)
            add(QRectF(double(k * projectorStepX(wall)), 0, overlapX, size.height()));
    }
    if (hasVerticalBlends(wall) && wall.heightRows >= 2) {
        const auto [first, end] = area ? spansMeeting(wall.heightRows, double(projectorStepY(wall)), overlapY,
                                                      within.top(), within.bottom())
                                       : std::pair<int64_t, int64_t>{0, wall.heightRows};
        // Row strips follow the column strips and cross them where four images meet; those
        // crossings belong to both rectangles.
        for (int64_t k = std::max<int64_t>(first, 1); k < end; ++k)
            add(QRectF(0, double(k * projectorStepY(wall)), size.width(), overlapY));
    }
    return rects;
}

std::vector<QLineF> hatchLines(const QRectF &rect, double spacing, const std::optional<QRectF> &area)
{
    std::vector<QLineF> lines;
    const double w = rect.width();
    const double v = rect.height();
    if (!(spacing > 0))
        return lines;
    if (!area) {
        // The first line starts the rectangle's height to the left of it, or the bottom-left
        // corner would stay bare. A 30 × 20 rectangle at spacing 10 gets offsets −20, −10, 0, 10
        // and 20. These lines overshoot the rectangle, so the caller has to clip them.
        for (int64_t m = 0; -v + double(m) * spacing < w; ++m) {
            const double o = -v + double(m) * spacing;
            lines.emplace_back(rect.x() + o, rect.y(), rect.x() + o + w + v, rect.y() + w + v);
        }
        return lines;
    }
    // Line m runs through (x + o + t, y + t); over the part of the rectangle in the area,
    // x − y spans [left − bottom, right − top].
    const QRectF part = rect & *area;
    // An area that only touches the rectangle's edge yields no lines.
    if (part.isEmpty())
        return lines;
    const double shift = rect.x() - rect.y();
    const auto first = int64_t(std::max(std::ceil((part.left() - part.bottom() - shift + v) / spacing), 0.0));
    for (int64_t m = first; -v + double(m) * spacing < w; ++m) {
        const double o = -v + double(m) * spacing;
        // x − y grows with m, so no later line can meet the part either.
        if (rect.x() + o - rect.y() > part.right() - part.top())
            break;
        // t has to keep both x and y inside the part: the later of the two entries and the earlier
        // of the two exits bound it.
        const double from = std::max(part.left() - rect.x() - o, part.top() - rect.y());
        const double to = std::min(part.right() - rect.x() - o, part.bottom() - rect.y());
        if (from <= to)
            lines.emplace_back(rect.x() + o + from, rect.y() + from, rect.x() + o + to, rect.y() + to);
    }
    return lines;
}

ImageRange projectorImagesMeeting(const ScreenWall &wall, const QRectF &area)
{
    // Columns and rows are found separately because the images form a regular grid.
    const auto [firstColumn, endColumn] = spansMeeting(wall.widthPanels, double(projectorStepX(wall)),
                                                       double(gridPanelWidth(wall)), area.left(), area.right());
    const auto [firstRow, endRow] = spansMeeting(wall.heightRows, double(projectorStepY(wall)),
                                                 double(gridPanelHeight(wall)), area.top(), area.bottom());
    return {firstColumn, endColumn, firstRow, endRow};
}

QRectF projectorImagesCover(const ScreenWall &wall, const QRectF &area)
{
    const ImageRange range = projectorImagesMeeting(wall, area);
    if (range.firstColumn >= range.endColumn || range.firstRow >= range.endRow)
        return QRectF();
    // The range's ends are exclusive, hence the − 1 for the last image.
    return QRectF(projectorImageRect(wall, range.firstColumn, range.firstRow).topLeft(),
                  projectorImageRect(wall, range.endColumn - 1, range.endRow - 1).bottomRight());
}

double hatchSpacing(const ScreenWall &wall, double scale)
{
    // Dividing a size in view points by the scale gives units. With 1920 × 1080 images and a
    // usable scale of 0.5 the share wins, 43.2 against 8; at 0.05 the minimum wins with 80, which
    // keeps the hatch from closing up when zoomed out.
    return std::max(shorterSide(wall) * kHatchShare, kMinHatchSpacing / usableScale(scale));
}

double bracketArmLength(const ScreenWall &wall, double scale)
{
    return std::max(shorterSide(wall) * kBracketShare, kMinBracketArm / usableScale(scale));
}

std::array<QLineF, 8> cornerBrackets(const QRectF &image, double arm)
{
    const double x0 = image.left();
    const double x1 = image.right();
    const double y0 = image.top();
    const double y1 = image.bottom();
    return {QLineF(x0, y0, x0 + arm, y0), QLineF(x0, y0, x0, y0 + arm), QLineF(x1, y0, x1 - arm, y0),
            QLineF(x1, y0, x1, y0 + arm), QLineF(x0, y1, x0 + arm, y1), QLineF(x0, y1, x0, y1 - arm),
            QLineF(x1, y1, x1 - arm, y1), QLineF(x1, y1, x1, y1 - arm)};
}

QString projectorLabel(const ScreenWall &wall, int64_t column, int64_t row)
{
    // On a wall 4 images wide, column 1 of row 2 is 2 × 4 + 1 + 1, so P10.
    return QStringLiteral("P%1").arg(row * wall.widthPanels + column + 1);
}

double projectorLabelFontSize(const ScreenWall &wall, double scale)
{
    const double s = usableScale(scale);
    // The limits apply in view points, and the result is then turned back into units. An image
    // 1920 wide at scale 0.05 gives 17.28 points or 345.6 units; at 0.1 the 34.56 points are held
    // at 24, which is 240 units.
    return std::clamp(kLabelShare * double(gridPanelWidth(wall)) * s, kMinLabelSize, kMaxLabelSize) / s;
}

QRectF projectorSmpteRect(const ScreenWall &wall, int64_t column, int64_t row, QPointF offset)
{
    const QRectF image = projectorImageRect(wall, column, row);
    const double width = kSmptePatternWidthShare * image.width();
    // One bar is the width divided by the bar count. With seven bars a 1920 × 1080 image has a
    // pattern 768 wide and about 137 tall, its middle 900 below the image's top. The offset is
    // added last and is not held within the image.
    const double height = 1.25 * width / kSmpteBarCount;
    return QRectF(image.center().x() - width / 2 + offset.x(),
                  image.top() + image.height() * kSmptePatternMiddle - height / 2 + offset.y(), width, height);
}

} // namespace vm
