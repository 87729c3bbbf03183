#pragma once
// A plain lone screen made from a seed: whole panels, no tiles, its own canvas; a custom panel now
// and then, large now and then, any formula, frame rate and bit depth, redundancy at random. The
// processor and the routing direction are left to the test.

#include "support/SeededGenerator.h"

#include "model/ScreenWall.h"

namespace vm::test {

inline ScreenWall generatedLoneScreen(SeededGenerator &gen)
{
    ScreenWall wall;
    wall.name = QStringLiteral("Generated");
    ProductType product = gen.anyCase<ProductType>();
    while (product == ProductType::projector)
        product = gen.anyCase<ProductType>();
    wall.product = product;
    if (product == ProductType::custom) {
        CustomProduct spec;
        spec.pixelsWide = gen.between(16, 1200);
        spec.pixelsTall = gen.between(16, 1200);
        wall.customSpec = spec;
    }
    const bool large = gen.chance(40);
    wall.widthPanels = large ? gen.between(8, 60) : gen.between(1, 24);
    wall.heightRows = large ? gen.between(4, 30) : gen.between(1, 12);
    wall.portFormula = gen.anyCase<PortFormula>();
    wall.redundancy = gen.chance(40);
    wall.frequency = gen.chance(60) ? Frequency::hz60 : gen.anyCase<Frequency>();
    wall.bitDepth = gen.chance(60) ? BitDepth::bit10 : gen.anyCase<BitDepth>();
    wall.processorRedundancy = gen.chance(25);
    wall.heliosSwitchMode = gen.anyCase<HeliosSwitchMode>();
    return wall;
}

} // namespace vm::test
