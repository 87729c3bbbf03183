#include "model/GroupExtents.h"

#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/Text.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace vm {

namespace {

constexpr double kMMPerMeter = 1000.0;
constexpr double kMMPerFoot = 304.8;

// One direction of the layout: where a member starts on the group canvas and how far it reaches,
// in canvas pixels, and its panels along that direction.
struct Axis
{
    int64_t (*start)(const ScreenWall &);
    int64_t (*span)(const ScreenWall &);
    int64_t (*crossStart)(const ScreenWall &);
    int64_t (*crossSpan)(const ScreenWall &);
    int64_t (*panelPixels)(const ScreenWall &);
    double (*panelMM)(const ScreenWall &);
    // Panels from a point `px` own pixels before the member to its far edge.
    double (*panelsTo)(const ScreenWall &, double px);
    // Panels of the member itself.
    double (*panels)(const ScreenWall &);
};

const Axis kAcross{
    [](const ScreenWall &w) { return w.groupPanelCol; },
    [](const ScreenWall &w) { return pixelWidth(w); },
    [](const ScreenWall &w) { return w.groupPanelRow; },
    [](const ScreenWall &w) { return pixelHeight(w); },
    [](const ScreenWall &w) { return panelPixelWidth(w); },
    [](const ScreenWall &w) { return panelWidthMM(w); },
    [](const ScreenWall &w, double px) {
        return (px + static_cast<double>(pixelWidth(w))) / static_cast<double>(panelPixelWidth(w));
    },
    [](const ScreenWall &w) { return static_cast<double>(w.widthPanels); },
};

const Axis kDown{
    [](const ScreenWall &w) { return w.groupPanelRow; },
    [](const ScreenWall &w) { return pixelHeight(w); },
    [](const ScreenWall &w) { return w.groupPanelCol; },
    [](const ScreenWall &w) { return pixelWidth(w); },
    [](const ScreenWall &w) { return panelPixelHeight(w); },
    [](const ScreenWall &w) { return panelHeightMM(w); },
    [](const ScreenWall &w, double px) { return effectiveRows(w) + px / static_cast<double>(panelPixelHeight(w)); },
    [](const ScreenWall &w) { return effectiveRows(w); },
};

// Where a member's near edge lies: millimetres carried from members of other pitches, then
// canvas pixels at its own pitch. With one pitch the millimetres stay 0 and the pixels are the
// member's own offset, so the size is the offset plus the member, converted once.
struct Placement
{
    double mm = 0;
    double px = 0;
};

bool samePitch(const Axis &axis, const ScreenWall &a, const ScreenWall &b)
{
    return axis.panelMM(a) * static_cast<double>(axis.panelPixels(b))
           == axis.panelMM(b) * static_cast<double>(axis.panelPixels(a));
}

double mmPerPixel(const Axis &axis, const ScreenWall &wall)
{
    return axis.panelMM(wall) / static_cast<double>(axis.panelPixels(wall));
}

// `pixels` canvas pixels on from the member's near edge, in millimetres: across the member at
// its pitch; touching it, its whole physical size; a gap beyond it at its pitch too.
double stepMM(const Axis &axis, const ScreenWall &wall, int64_t pixels)
{
    const int64_t span = axis.span(wall);
    if (pixels < span)
        return static_cast<double>(pixels) * mmPerPixel(axis, wall);
    return axis.panelMM(wall) * axis.panels(wall) + static_cast<double>(pixels - span) * mmPerPixel(axis, wall);
}

// Projectors measure nothing, and panels without pixels along the direction cannot place
// themselves: such a member counts its own size (0 for a projector) and places no other.
bool placeable(const Axis &axis, const ScreenWall &wall)
{
    return axis.panelPixels(wall) > 0 && axis.panelMM(wall) > 0;
}

bool sharesBand(const Axis &axis, const ScreenWall &a, const ScreenWall &b)
{
    return axis.crossStart(a) < axis.crossStart(b) + axis.crossSpan(b)
           && axis.crossStart(b) < axis.crossStart(a) + axis.crossSpan(a);
}

// The pixels of [from, to) along the axis that no member measuring nothing (a projector) in the
// same row as `wall` (the same column for the height) stands on: a projector's picture is no
// distance between panels.
int64_t pixelsBetween(const Axis &axis, const std::vector<const ScreenWall *> &walls, const ScreenWall &wall,
                      int64_t from, int64_t to)
{
    if (to <= from)
        return to - from;
    std::vector<std::pair<int64_t, int64_t>> covered;
    for (const ScreenWall *other : walls) {
        if (placeable(axis, *other) || !sharesBand(axis, wall, *other))
            continue;
        const int64_t lo = std::max(from, axis.start(*other));
        const int64_t hi = std::min(to, addSaturating(axis.start(*other), axis.span(*other)));
        if (lo < hi)
            covered.emplace_back(lo, hi);
    }
    std::sort(covered.begin(), covered.end());
    int64_t free = to - from;
    int64_t reached = from;
    for (const auto &[lo, hi] : covered) {
        const int64_t start = std::max(lo, reached);
        if (hi > start) {
            free -= hi - start;
            reached = hi;
        }
    }
    return free;
}

// The group canvas counts pixels, and members of different pitches have pixels of different
// sizes, so an offset in pixels is not a distance. Each member is therefore placed after the
// member it follows: the one whose far edge on the canvas lies nearest before the member's
// start (touching when one does), else, when it overlaps every member starting before it, the
// nearest of those. The pixels between the two are counted at the pitch of the member before:
// members touching add their physical sizes, a gap or an overlap counts at the pitch of the
// member before it. Ties go to a member in the same row (the same column for the height), then
// to the farther physical edge. A member with nothing before it counts its offset from the
// layout's edge at its own pitch. Pixels a projector in the same row stands on count nothing,
// before a member or in a gap.
double largestExtent(std::span<const ScreenWall> all, const Axis &axis, double mmPerUnit)
{
    std::vector<const ScreenWall *> walls;
    for (const ScreenWall &wall : all)
        if (hasPanels(wall))
            walls.push_back(&wall);
    std::stable_sort(walls.begin(), walls.end(),
                     [&](const ScreenWall *a, const ScreenWall *b) { return axis.start(*a) < axis.start(*b); });

    std::vector<Placement> placed(walls.size());
    std::optional<double> largest;
    for (size_t i = 0; i < walls.size(); ++i) {
        const ScreenWall &wall = *walls[i];
        double extent = 0;
        if (!placeable(axis, wall)) {
            extent = axis.panelMM(wall) / mmPerUnit * axis.panels(wall);
        } else {
            // Canvas pixels from member j's near edge to this member's, less those a projector
            // stands on in the gap past j.
            const auto offsetFrom = [&](size_t j) {
                const ScreenWall &other = *walls[j];
                const int64_t d = axis.start(wall) - axis.start(other);
                const int64_t end = addSaturating(axis.start(other), axis.span(other));
                if (axis.start(wall) <= end)
                    return d;
                return axis.span(other) + pixelsBetween(axis, walls, wall, end, axis.start(wall));
            };
            const auto nearEdge = [&](size_t j) {
                return placed[j].mm + placed[j].px * mmPerPixel(axis, *walls[j])
                       + stepMM(axis, *walls[j], offsetFrom(j));
            };
            // Ordered by: ends before the start (nearest end first), else nearest start; then the
            // same row or column; then the farther edge.
            const auto rank = [&](size_t j) {
                const ScreenWall &other = *walls[j];
                const int64_t gap = axis.start(wall) - (axis.start(other) + axis.span(other));
                return std::make_tuple(gap >= 0, gap >= 0 ? -gap : axis.start(other), sharesBand(axis, wall, other),
                                       nearEdge(j));
            };
            std::optional<size_t> before;
            for (size_t j = 0; j < i; ++j) {
                const ScreenWall &other = *walls[j];
                if (!placeable(axis, other) || axis.start(other) >= axis.start(wall))
                    continue;
                if (!before || rank(j) > rank(*before))
                    before = j;
            }
            if (!before)
                placed[i] = {0.0, static_cast<double>(pixelsBetween(axis, walls, wall, 0, axis.start(wall)))};
            else if (samePitch(axis, wall, *walls[*before]))
                placed[i] = {placed[*before].mm, placed[*before].px + static_cast<double>(offsetFrom(*before))};
            else
                placed[i] = {nearEdge(*before), 0.0};
            extent = placed[i].mm / mmPerUnit + axis.panelMM(wall) / mmPerUnit * axis.panelsTo(wall, placed[i].px);
        }
        largest = largest ? std::max(*largest, extent) : extent;
    }
    return largest.value_or(0.0);
}

} // namespace

namespace {

// The members as they stand in the room: one the canvas folds at its split column stands
// unfolded, and what stands beside its first part stands past its unfolded columns.
std::vector<ScreenWall> asTheyStand(std::span<const ScreenWall> walls)
{
    std::vector<ScreenWall> standing(walls.begin(), walls.end());
    if (walls.size() < 2)
        return standing;
    const std::vector<int64_t> shifts = roomShifts(addressesOf(walls));
    for (size_t i = 0; i < standing.size(); ++i)
        standing[i].groupPanelCol = addSaturating(standing[i].groupPanelCol, shifts[i]);
    return standing;
}

} // namespace

double combinedCanvasWidthMeters(std::span<const ScreenWall> walls)
{
    return largestExtent(asTheyStand(walls), kAcross, kMMPerMeter);
}

double combinedCanvasHeightMeters(std::span<const ScreenWall> walls)
{
    return largestExtent(walls, kDown, kMMPerMeter);
}

double combinedCanvasWidthFeet(std::span<const ScreenWall> walls)
{
    return largestExtent(asTheyStand(walls), kAcross, kMMPerFoot);
}

double combinedCanvasHeightFeet(std::span<const ScreenWall> walls)
{
    return largestExtent(walls, kDown, kMMPerFoot);
}

QString combinedSizeText(std::span<const ScreenWall> walls, bool useMetric)
{
    if (useMetric)
        return formatOneDecimal(combinedCanvasWidthMeters(walls)) + QStringLiteral(u"w × ")
               + formatOneDecimal(combinedCanvasHeightMeters(walls)) + QStringLiteral("h (m)");
    return formatOneDecimal(combinedCanvasWidthFeet(walls)) + QStringLiteral(u"w × ")
           + formatOneDecimal(combinedCanvasHeightFeet(walls)) + QStringLiteral("h (ft)");
}

} // namespace vm
