#include "model/GroupExtents.h"

#include "model/PanelSpecs.h"

#include <algorithm>
#include <optional>

namespace vm {

namespace {

constexpr double kMMPerMeter = 1000.0;
constexpr double kMMPerFoot = 304.8;

// A member's layout position is in its own pixels; converted with its own panel size. A
// member whose panels have no pixels cannot place its position, so only its own size counts.
double widthExtent(const ScreenWall &wall, double mmPerUnit)
{
    const int64_t pw = panelPixelWidth(wall);
    const double panelsAcross =
        pw == 0 ? static_cast<double>(wall.widthPanels)
                : static_cast<double>(wall.groupPanelCol + pixelWidth(wall)) / static_cast<double>(pw);
    return panelWidthMM(wall) / mmPerUnit * panelsAcross;
}

double heightExtent(const ScreenWall &wall, double mmPerUnit)
{
    const int64_t ph = panelPixelHeight(wall);
    const double rowsDown = ph == 0 ? 0.0 : static_cast<double>(wall.groupPanelRow) / static_cast<double>(ph);
    return panelHeightMM(wall) / mmPerUnit * (effectiveRows(wall) + rowsDown);
}

template <class Extent>
double largestExtent(std::span<const ScreenWall> walls, double mmPerUnit, Extent extent)
{
    std::optional<double> largest;
    for (const ScreenWall &wall : walls) {
        if (!hasPanels(wall))
            continue;
        const double value = extent(wall, mmPerUnit);
        largest = largest ? std::max(*largest, value) : value;
    }
    return largest.value_or(0.0);
}

} // namespace

double combinedCanvasWidthMeters(std::span<const ScreenWall> walls)
{
    return largestExtent(walls, kMMPerMeter, widthExtent);
}

double combinedCanvasHeightMeters(std::span<const ScreenWall> walls)
{
    return largestExtent(walls, kMMPerMeter, heightExtent);
}

double combinedCanvasWidthFeet(std::span<const ScreenWall> walls)
{
    return largestExtent(walls, kMMPerFoot, widthExtent);
}

double combinedCanvasHeightFeet(std::span<const ScreenWall> walls)
{
    return largestExtent(walls, kMMPerFoot, heightExtent);
}

} // namespace vm
