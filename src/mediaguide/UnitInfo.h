#pragma once
// One unit of the media guide's design guidelines (a lone screen or a processor group) with
// the figures its tables print.

#include "model/BitDepth.h"
#include "model/ProcessorType.h"

#include <QString>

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

    friend bool operator==(const UnitInfo &, const UnitInfo &) = default;
};

// The units with a rated brightness, in their order.
std::vector<UnitInfo> unitsWithBrightness(std::span<const UnitInfo> units);

} // namespace vm
