/*
 * Works out how many pixels one output may carry at a screen's frame rate and bit depth, and joins
 * that to the raster, pixel and port limits of one processor unit. Helios, SQ200 and Colorlight
 * have budgets of their own; other processors fall through to the link formula.
 */
#include "model/plan/UnitLimits.h"

#include "model/BitDepth.h"
#include "model/Frequency.h"
#include "model/Numeric.h"
#include "model/ProcessorType.h"

#include <optional>

namespace vm {

namespace {

constexpr int64_t linkBudget = 252000000;
constexpr int64_t heliosFallbackBudget = 306000000;
constexpr int64_t sq200Budget = 5250000;
constexpr int64_t colorlightBudget = 655360;
constexpr double helios25GbEFactor = 2.5;

struct HeliosRate
{
    int hz;
    int64_t tenBit;
    int64_t twelveBit;
};

// Helios pixels per port at 1 GbE; frame rates missing here take the fallback budget.
constexpr HeliosRate heliosRates[] = {
    {24, 1275000, 1062500}, {25, 1225000, 1020000}, {30, 1020000, 850000},
    {48, 635000, 531000},   {50, 610000, 510000},   {60, 510000, 425000},
    {120, 240000, 200000},  {144, 195000, 160000},  {240, 100000, 90000},
};

int64_t heliosPixelsPerPort(const ScreenWall &wall)
{
    const int rate = hz(wall.frequency);
    const int depth = bits(wall.bitDepth);
    std::optional<int64_t> base;
    for (const HeliosRate &entry : heliosRates) {
        // Depths below 11 share the ten-bit figure, while the fallback divides by the actual
        // depth: 100 Hz at 10 bit is not listed and gives 306000000 / 1000 = 306000.
        if (entry.hz == rate)
            base = depth >= 11 ? entry.twelveBit : entry.tenBit;
    }
    if (!base)
        base = heliosFallbackBudget / std::max<int64_t>(int64_t(rate) * depth, 1);
    if (wall.heliosSwitchMode == HeliosSwitchMode::twoPointFiveGbE)
        return truncOr(double(*base) * helios25GbEFactor);
    return *base;
}

} // namespace

int64_t pixelsPerPort(const ScreenWall &wall)
{
    if (wall.processorType == ProcessorType::megapixelHelios)
        return heliosPixelsPerPort(wall);
    if (wall.processorType == ProcessorType::bromptonSQ200)
        return sq200Budget;
    if (isColorlight(wall.processorType))
        return colorlightBudget;
    return canvasPortPixelLimit(wall);
}

int64_t canvasPortPixelLimit(const ScreenWall &wall)
{
    const int64_t divisor = int64_t(bits(wall.bitDepth)) * int64_t(hz(wall.frequency));
    // The floor of 1 prevents a division by zero; 60 Hz at 10 bit gives 252000000 / 600 = 420000.
    int64_t budget = linkBudget / std::max<int64_t>(divisor, 1);
    if (isULL(wall.bitDepth))
        budget /= 2;
    return budget;
}
UnitLimits unitLimits(const ScreenWall &first)
{
    const ProcessorType processor = first.processorType;
    // Filled by position: the order must follow the fields of UnitLimits, as swapped values of one
    // type would still compile.
    return {maxCanvasWidth(processor), maxCanvasHeight(processor), pixelCapacityPerUnit(processor),
            portsPerUnit(processor), pixelsPerPort(first)};
}

} // namespace vm
