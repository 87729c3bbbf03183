#include "grid/ProjectorLayers.h"

#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "grid/SmpteColors.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"

#include <algorithm>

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

std::vector<QLineF> projectorSeamLines(const ScreenWall &wall, QSizeF size)
{
    const double W = size.width();
    const double H = size.height();
    const double pw = double(gridPanelWidth(wall));
    const double ph = double(gridPanelHeight(wall));
    const double stepX = double(projectorStepX(wall));
    const double stepY = double(projectorStepY(wall));
    std::vector<QLineF> lines;
    if (hasHorizontalBlends(wall) && wall.widthPanels >= 2 && H > 0) {
        for (int64_t d = 0; d + 2 <= wall.widthPanels; ++d) {
            for (const double x : {double(d + 1) * stepX, double(d) * stepX + pw})
                lines.emplace_back(x, 0, x, H);
        }
    }
    if (wall.heightRows >= 2 && W > 0) {
        if (hasVerticalBlends(wall)) {
            for (int64_t e = 0; e + 2 <= wall.heightRows; ++e) {
                for (const double y : {double(e + 1) * stepY, double(e) * stepY + ph})
                    lines.emplace_back(0, y, W, y);
            }
        } else {
            for (int64_t i = 1; i < wall.heightRows; ++i)
                lines.emplace_back(0, double(i) * stepY, W, double(i) * stepY);
        }
    }
    return lines;
}

std::vector<QLineF> dashSegments(const QLineF &line, double dash, double period)
{
    std::vector<QLineF> segments;
    const double length = line.length();
    if (!(period > 0) || !(length > 0))
        return segments;
    for (int64_t m = 0; double(m) * period < length; ++m) {
        const double start = double(m) * period;
        segments.emplace_back(line.pointAt(start / length), line.pointAt(std::min(start + dash, length) / length));
    }
    return segments;
}

int64_t fineGridRowsPerImage(const ScreenWall &wall)
{
    return roundOr(kFineColumns * double(gridPanelHeight(wall)) / double(std::max<int64_t>(gridPanelWidth(wall), 1)));
}

std::vector<QLineF> fineGridLines(const ScreenWall &wall, QSizeF size)
{
    const double W = size.width();
    const double H = size.height();
    std::vector<QLineF> lines;
    const double sx = double(gridPanelWidth(wall)) / kFineColumns;
    const int64_t q = fineGridRowsPerImage(wall);
    const double sy = double(gridPanelHeight(wall)) / double(q < 2 ? 1 : q);
    if (!(sx > 0) || !(sy > 0))
        return lines;
    for (int64_t i = 0; double(i) * sx <= W + sx / 2; ++i)
        lines.emplace_back(double(i) * sx, 0, double(i) * sx, H);
    for (int64_t j = 0; double(j) * sy <= H + sy / 2; ++j)
        lines.emplace_back(0, double(j) * sy, W, double(j) * sy);
    return lines;
}

std::vector<QRectF> blendRects(const ScreenWall &wall, QSizeF size)
{
    const double overlapX = double(gridPanelWidth(wall) - projectorStepX(wall));
    const double overlapY = double(gridPanelHeight(wall) - projectorStepY(wall));
    std::vector<QRectF> rects;
    if (hasHorizontalBlends(wall) && wall.widthPanels >= 2) {
        for (int64_t k = 1; k < wall.widthPanels; ++k)
            rects.emplace_back(double(k * projectorStepX(wall)), 0, overlapX, size.height());
    }
    if (hasVerticalBlends(wall) && wall.heightRows >= 2) {
        for (int64_t k = 1; k < wall.heightRows; ++k)
            rects.emplace_back(0, double(k * projectorStepY(wall)), size.width(), overlapY);
    }
    return rects;
}

std::vector<QLineF> hatchLines(const QRectF &rect, double spacing)
{
    std::vector<QLineF> lines;
    const double w = rect.width();
    const double v = rect.height();
    if (!(spacing > 0))
        return lines;
    for (int64_t m = 0; -v + double(m) * spacing < w; ++m) {
        const double o = -v + double(m) * spacing;
        lines.emplace_back(rect.x() + o, rect.y(), rect.x() + o + w + v, rect.y() + w + v);
    }
    return lines;
}

double hatchSpacing(const ScreenWall &wall, double scale)
{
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
    return QStringLiteral("P%1").arg(row * wall.widthPanels + column + 1);
}

double projectorLabelFontSize(const ScreenWall &wall, double scale)
{
    const double s = usableScale(scale);
    return std::clamp(kLabelShare * double(gridPanelWidth(wall)) * s, kMinLabelSize, kMaxLabelSize) / s;
}

QRectF projectorSmpteRect(const ScreenWall &wall, int64_t column, int64_t row, QPointF offset)
{
    const QRectF image = projectorImageRect(wall, column, row);
    const double width = kSmptePatternWidthShare * image.width();
    const double height = 1.25 * width / kSmpteBarCount;
    return QRectF(image.center().x() - width / 2 + offset.x(),
                  image.top() + image.height() * kSmptePatternMiddle - height / 2 + offset.y(), width, height);
}

} // namespace vm
