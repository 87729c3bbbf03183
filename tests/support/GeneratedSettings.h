#pragma once
// Settings the generated-show tests draw alike from a seeded generator, in a fixed order of draws
// so that each seed keeps making the same show.

#include "model/CustomProduct.h"
#include "model/PanelSpecs.h"
#include "model/ScreenWall.h"
#include "support/SeededGenerator.h"

namespace vm::test {

// Signal settings whose units hold few pixels at the screen's processor: high frame rates at deep
// or low-latency bit depths, with or without redundancy; now and then a plain 60 Hz.
inline void fewPixelsPerUnit(SeededGenerator &gen, ScreenWall &wall)
{
    wall.portFormula = gen.anyCase<PortFormula>();
    wall.redundancy = gen.chance(40);
    wall.processorRedundancy = gen.chance(15);
    const bool plain = gen.chance(20);
    wall.frequency = plain ? Frequency::hz60 : (gen.chance(50) ? Frequency::hz240 : Frequency::hz250);
    wall.bitDepth = plain ? BitDepth::bit10 : (gen.chance(50) ? BitDepth::bit12ULL : BitDepth::bit12);
}

// Custom panels of `low` to `high` pixels each way, drawn across then down.
inline void customPanels(SeededGenerator &gen, ScreenWall &wall, int64_t low, int64_t high)
{
    wall.product = ProductType::custom;
    CustomProduct spec;
    spec.pixelsWide = gen.between(low, high);
    spec.pixelsTall = gen.between(low, high);
    wall.customSpec = spec;
}

// A manual window over part of the screen: across and down, across only or down only, from 30 to
// 130 per cent of the screen, from an offset on either axis (0 a quarter of the time).
inline void windowOverPart(SeededGenerator &gen, ScreenWall &wall)
{
    const int kind = int(gen.between(0, 2)); // both, across only, down only
    if (kind != 2)
        wall.manualCanvasWidth = pixelWidth(wall) * gen.between(30, 130) / 100 + 1;
    if (kind != 1)
        wall.manualCanvasHeight = pixelHeight(wall) * gen.between(30, 130) / 100 + 1;
    wall.manualCanvasOffsetX = gen.chance(25) ? 0 : gen.between(0, pixelWidth(wall) / 2);
    wall.manualCanvasOffsetY = gen.chance(25) ? 0 : gen.between(0, pixelHeight(wall) / 2);
}

} // namespace vm::test
