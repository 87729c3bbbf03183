#pragma once
// What one processor unit drives for a screen's settings: its raster window across and down, its
// pixels, its outputs and each output's pixel budget. The planner holds every unit to all of them.

#include "model/ScreenWall.h"

#include <cstdint>

namespace vm {

// Pixels one processor port may carry at the screen's frame rate and bit depth.
int64_t pixelsPerPort(const ScreenWall &wall);

// The per-port limit of routing by hand: one link's pixels at the screen's frame rate and bit
// depth (halved for ULL), the same for every processor, unlike pixelsPerPort.
int64_t canvasPortPixelLimit(const ScreenWall &wall);

struct UnitLimits
{
    int64_t rasterWidth = 0;
    int64_t rasterHeight = 0;
    int64_t pixels = 0;
    int64_t outputs = 0;
    int64_t portPixels = 0;
};

// The limits of one unit of the screen's processor (a group's: its first member's).
UnitLimits unitLimits(const ScreenWall &first);

} // namespace vm
