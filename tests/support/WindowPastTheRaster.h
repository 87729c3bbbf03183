#pragma once
// Manual windows larger than a processor's raster, made from a seed: across, down or both, the
// panels at the window's corner, centred, anywhere or at its far end; on the other axis
// sometimes cutting the panels. With the processors that have a raster limit and a spread of
// products to put under them.

#include "support/SeededGenerator.h"

#include "model/PanelSpecs.h"
#include "model/ProcessorType.h"
#include "model/ProductType.h"
#include "model/ScreenWall.h"

#include <algorithm>
#include <cstdint>

namespace vm::test {

inline constexpr ProductType kWindowedProducts[] = {
    ProductType::graphite,     ProductType::roeBO2,        ProductType::carbon3,
    ProductType::absenPL25,    ProductType::roeDiamond26,  ProductType::lightkingRD19,
    ProductType::lightkingRDO4L, ProductType::roeCarbon8, ProductType::roeBlackPearl2V2};

// Every processor with a raster limit.
inline constexpr ProcessorType kRasterProcessors[] = {
    ProcessorType::bromptonSX40,  ProcessorType::bromptonSQ200,   ProcessorType::bromptonM2B,
    ProcessorType::bromptonS8,    ProcessorType::novaMCTRL4K,     ProcessorType::novaVX1000,
    ProcessorType::novaVX4S,      ProcessorType::novaMCTRL660Pro, ProcessorType::colorlightX4,
    ProcessorType::colorlightX16, ProcessorType::colorlightX20,   ProcessorType::colorlightX40,
    ProcessorType::megapixelHelios};

inline void windowLargerThanTheRaster(ScreenWall &wall, SeededGenerator &random)
{
    const int64_t maxW = maxCanvasWidth(wall.processorType);
    const int64_t maxH = maxCanvasHeight(wall.processorType);
    const int axes = int(random.between(0, 2)); // 0 across, 1 down, 2 both
    const int64_t offsets = random.between(0, 3);
    const auto place = [&](bool past, int64_t panels, int64_t raster, auto &size, auto &offset) {
        if (!past) {
            // Within the raster: over the panels, or cutting them.
            if (random.chance(30) && panels > 1) {
                offset = random.between(0, panels / 2);
                size = random.between(1, panels - offset);
            } else {
                size = random.between(panels, std::max(panels, raster));
                offset = -random.between(0, *size - panels);
            }
            return;
        }
        size = random.between(std::max(panels, raster + 1), std::max(panels, raster) * 5 / 2);
        const int64_t room = *size - panels;
        offset = -(offsets == 0 ? 0 : offsets == 1 ? room / 2 : offsets == 2 ? random.between(0, room) : room);
    };
    place(axes != 1, pixelWidth(wall), maxW, wall.manualCanvasWidth, wall.manualCanvasOffsetX);
    place(axes != 0, pixelHeight(wall), maxH, wall.manualCanvasHeight, wall.manualCanvasOffsetY);
}

} // namespace vm::test
