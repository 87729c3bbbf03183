#pragma once
// One unit of the media guide's design guidelines (a lone screen or a processor group) with
// the figures its tables print.

#include "model/BitDepth.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

struct UnitInfo
{
    QString name;
    double pitchMM = 0;
    int64_t maxNits = 0; // 0: no rated brightness (projectors, custom products without one)
    ProcessorType processorType = ProcessorType::bromptonSX40;
    BitDepth bitDepth = BitDepth::bit10;
    int64_t pixelW = 0;
    int64_t pixelH = 0;
    bool isColorlight = false;
    bool isProjector = false;
    // LED processor units drive the unit: false for projector screens only, whose processor
    // and bit depth fields name no hardware.
    bool usesProcessorUnits = true;

    friend bool operator==(const UnitInfo &, const UnitInfo &) = default;
};

// The units with a rated brightness, in their order.
std::vector<UnitInfo> unitsWithBrightness(std::span<const UnitInfo> units);

// One unit per lone screen and one per processor group, in list order. A group is named like
// any unit (unitDisplayName), takes pitch, processor and bit depth from its first named member
// (else its first; processor and bit depth from the first member with processor units when
// that one is a projector), the smallest rated brightness any member has, and the members'
// extent without their manual canvas sizes.
std::vector<UnitInfo> guidelineUnits(std::span<const ScreenWall> walls);

// The units driven by LED processor units, which the processor and bit-depth table lists.
std::vector<UnitInfo> processorUnits(std::span<const UnitInfo> units);

// The units whose text can be measured against a pixel pitch: no projectors, no zero pitch.
std::vector<UnitInfo> legibilityUnits(std::span<const UnitInfo> units);

// "Main: 1500 nits max" per unit, in order.
QStringList nitsMaxLines(std::span<const UnitInfo> units);

} // namespace vm
