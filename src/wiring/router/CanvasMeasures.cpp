// Sizes of the wiring canvas and diagram in units of one panel width.

#include "wiring/router/WiringAutoRouter.h"

#include "model/PanelSpecs.h"
#include "model/PanelGrid.h"

#include <algorithm>

namespace vm::WiringAutoRouter {

double wiringMaxWallExtent(const std::vector<ScreenWall> &walls)
{
    if (walls.empty())
        return 1.0;
    double largest = 0.0;
    bool first = true;
    for (const ScreenWall &wall : walls) {
        // A custom spec of zero pixels tall must not divide by zero.
        const double rowOffset = double(wall.groupPanelRow) / double(std::max<int64_t>(panelPixelHeight(wall), 1));
        const double extent = (effectiveRows(wall) + rowOffset) * panelAspectRatio(wall);
        if (first || extent > largest)
            largest = extent;
        first = false;
    }
    return largest;
}

double accumulateRowHeight(double runningHeight, int64_t row, int64_t col, const ScreenWall &wall, double unitWidth)
{
    const bool half = isHalfHeightDisplayRow(wall, row, col);
    const double height = panelAspectRatio(wall) * unitWidth;
    return runningHeight + (half ? height / 2.0 : height);
}

} // namespace vm::WiringAutoRouter
