#pragma once
// Where the end of a drag on the group layout canvas puts the screens: the translation taken
// to whole pixels, each moved screen snapped to the canvas origin, to the manual canvas's far
// edges and to the other screens' edges, then the whole layout normalised.

#include "model/plan/PortRuns.h"
#include "model/ScreenWall.h"

#include <QUuid>

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

// A screen's top-left corner on the group canvas, in pixels.
struct PanelPosition
{
    QUuid id;
    int64_t x = 0;
    int64_t y = 0;

    bool operator==(const PanelPosition &) const = default;
};

// A snap candidate is taken when it lies closer than this, in pixels.
inline constexpr int64_t kSnapDistance = 5;

// The whole pixels of a translation of `points` at `pw` points per reference panel of
// `referenceWidth` pixels, halves away from zero.
int64_t dragPixelDelta(double points, double pw, int64_t referenceWidth);

// The position (x, y) becomes for `wall` among `walls`: snapped on each axis to the nearest
// candidate within reach, the first in order on a tie, then kept between 0 and the largest
// position a project file holds.
PanelPosition snapPosition(int64_t x, int64_t y, const ScreenWall &wall, WallRefs walls, const ScreenWall *lead);

// What the end of a drag of `dragged` by (dx, dy) pixels writes, in order: the dragged wall,
// then, unless it moves alone, every other member of its subgroup, each snapped by itself
// against the positions the walls had before.
std::vector<PanelPosition> draggedPositions(WallRefs walls, const ScreenWall *lead, const ScreenWall &dragged,
                                            int64_t dx, int64_t dy, bool alone);

// What normalising writes over the positions as stored, in order; nothing when there is
// nothing to move. Without a manual canvas the layout is shifted to touch 0 on both axes;
// with one, only negative positions are raised to 0.
std::vector<PanelPosition> normalisedPositions(std::span<const PanelPosition> stored, bool manualCanvas);

} // namespace vm
