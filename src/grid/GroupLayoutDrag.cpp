/*
 * Turns a finished drag into screen positions in whole pixels. dragPixelDelta converts the
 * pointer's travel, draggedPositions applies it to the dragged screen and its subgroup through
 * snapPosition, and normalisedPositions then works on positions already stored. Sums saturate and
 * results are clamped, so extreme input ends at a bound. The functions return positions to write
 * and leave the screens untouched.
 */
#include "grid/GroupLayoutDrag.h"

#include "model/ModelLimits.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vm {

namespace {

// Written positions stay where a project file can hold them. Members set side by side reach
// further across than the fields take; a drag keeps them there.
int64_t writableColumn(int64_t value)
{
    return std::clamp<int64_t>(value, 0, kMaxGroupColumnPx);
}

int64_t writableRow(int64_t value)
{
    return std::clamp<int64_t>(value, 0, kMaxCanvasPixelMagnitude);
}

// The first candidate nearest to value when it lies within reach; value otherwise.
int64_t snapped(int64_t value, const std::vector<int64_t> &candidates)
{
    const int64_t *nearest = nullptr;
    int64_t nearestDistance = 0;
    for (const int64_t &candidate : candidates) {
        const int64_t distance = std::abs(addSaturating(candidate, -value));
        // Strictly less keeps the earlier candidate on a tie: for 10 with candidates 8 and 12,
        // whichever is listed first wins.
        if (!nearest || distance < nearestDistance) {
            nearest = &candidate;
            nearestDistance = distance;
        }
    }
    // A distance of 4 snaps and a distance of 5 does not.
    return nearest && nearestDistance < kSnapDistance ? *nearest : value;
}

} // namespace

int64_t dragPixelDelta(double points, double pw, int64_t referenceWidth)
{
    // The negated test also catches a NaN panel width. An infinite travel passes and is clamped
    // below.
    if (!(std::isfinite(pw) && pw > 0) || std::isnan(points))
        return 0;
    // 30 points at 20 points per panel of 128 pixels are 1.5 panels, so 192 pixels.
    const double pixels = static_cast<double>(referenceWidth) * (points / pw);
    // Far beyond any canvas either way, and still exact as a double.
    constexpr double kFarAway = 1e15;
    return roundOr(std::clamp(pixels, -kFarAway, kFarAway));
}

PanelPosition snapPosition(int64_t x, int64_t y, const ScreenWall &wall, WallRefs walls, const ScreenWall *lead)
{
    const int64_t ww = pixelWidth(wall);
    const int64_t wh = pixelHeight(wall);
    std::vector<int64_t> xs{0};
    std::vector<int64_t> ys{0};
    // The position at which the wall's far edge meets the canvas edge: a wall 500 wide on a canvas
    // of 1920 snaps to 1420.
    if (lead && lead->manualCanvasWidth)
        xs.push_back(addSaturating(*lead->manualCanvasWidth, -ww));
    if (lead && lead->manualCanvasHeight)
        ys.push_back(addSaturating(*lead->manualCanvasHeight, -wh));
    for (const ScreenWall *other : walls) {
        if (other->id == wall.id || !hasPanels(*other))
            continue;
        const int64_t left = other->groupPanelCol;
        const int64_t top = other->groupPanelRow;
        const int64_t right = addSaturating(left, pixelWidth(*other));
        const int64_t bottom = addSaturating(top, pixelHeight(*other));
        // In order: abut on the right, align left edges, abut on the left, align right edges. For
        // a neighbour from 100 to 300 and a wall 50 wide these are 300, 100, 50 and 250.
        xs.insert(xs.end(), {right, left, addSaturating(left, -ww), addSaturating(right, -ww)});
        ys.insert(ys.end(), {bottom, top, addSaturating(top, -wh), addSaturating(bottom, -wh)});
    }
    // Clamped after snapping, because a candidate left of or above a neighbour can be negative.
    return {wall.id, writableColumn(snapped(x, xs)), writableRow(snapped(y, ys))};
}

std::vector<PanelPosition> draggedPositions(WallRefs walls, const ScreenWall *lead, const ScreenWall &dragged,
                                            int64_t dx, int64_t dy, bool alone)
{
    const auto moved = [&](const ScreenWall &wall) {
        return snapPosition(std::max<int64_t>(addSaturating(wall.groupPanelCol, dx), 0),
                            std::max<int64_t>(addSaturating(wall.groupPanelRow, dy), 0), wall, walls, lead);
    };
    std::vector<PanelPosition> positions{moved(dragged)};
    if (alone || !dragged.subgroupID)
        return positions;
    for (const ScreenWall *wall : walls)
        if (wall->id != dragged.id && wall->subgroupID == dragged.subgroupID)
            positions.push_back(moved(*wall));
    return positions;
}

std::vector<PanelPosition> normalisedPositions(std::span<const PanelPosition> stored, bool manualCanvas)
{
    if (stored.empty())
        return {};
    const auto byX = [](const PanelPosition &a, const PanelPosition &b) { return a.x < b.x; };
    const auto byY = [](const PanelPosition &a, const PanelPosition &b) { return a.y < b.y; };
    const int64_t minX = std::min_element(stored.begin(), stored.end(), byX)->x;
    const int64_t minY = std::min_element(stored.begin(), stored.end(), byY)->y;
    // A layout already inside the bounds stays as it is.
    if (manualCanvas ? (minX >= 0 && minY >= 0) : (minX <= 0 && minY <= 0))
        return {};
    // Without a manual canvas, (100, 40) and (300, 0) become (0, 40) and (200, 0), keeping their
    // distance. With one the shift is 0 and the clamp below alone raises negative values.
    const int64_t shiftX = manualCanvas ? 0 : minX;
    const int64_t shiftY = manualCanvas ? 0 : minY;
    std::vector<PanelPosition> positions;
    positions.reserve(stored.size());
    for (const PanelPosition &p : stored)
        positions.push_back(
            {p.id, writableColumn(addSaturating(p.x, -shiftX)), writableRow(addSaturating(p.y, -shiftY))});
    return positions;
}

} // namespace vm
