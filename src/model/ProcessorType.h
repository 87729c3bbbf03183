#pragma once
// The video-processor models that drive a screen, with the limits the port and processor
// calculations start from and the texts the editor and reports show.

#include "model/BitDepth.h"
#include "model/EnumCases.h"

#include <QString>
#include <QUrl>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

// A Megapixel VR Helios drives its panels through eight network switches, each with one fiber
// uplink fanning out to ten panel ports. Its ports per unit, its switch ports and the switches a
// count of ports takes all come from these.
inline constexpr int kHeliosSwitchesPerUnit = 8;
inline constexpr int kHeliosPortsPerSwitch = 10;

enum class ProcessorType {
    bromptonSX40,
    bromptonSQ200,
    bromptonM2B,
    bromptonS8,
    novaMCTRL4K,
    novaVX1000,
    novaVX4S,
    novaMCTRL660Pro,
    colorlightX4,
    colorlightX16,
    colorlightX20,
    colorlightX26,
    colorlightX40,
    megapixelHelios,
};

template <>
struct EnumCases<ProcessorType>
{
    static constexpr std::array<ProcessorType, 14> values{
        ProcessorType::bromptonSX40,  ProcessorType::bromptonSQ200,  ProcessorType::bromptonM2B,
        ProcessorType::bromptonS8,    ProcessorType::novaMCTRL4K,    ProcessorType::novaVX1000,
        ProcessorType::novaVX4S,      ProcessorType::novaMCTRL660Pro, ProcessorType::colorlightX4,
        ProcessorType::colorlightX16, ProcessorType::colorlightX20,  ProcessorType::colorlightX26,
        ProcessorType::colorlightX40, ProcessorType::megapixelHelios,
    };
};

// Stored text (e.g. "Brompton SX40"); also the name in pickers.
QString storedText(ProcessorType value);
QString displayText(ProcessorType value);

QString fullName(ProcessorType value);  // "Brompton Tessera SX40"
QString shortName(ProcessorType value); // "SX40"; the Tessera M2B is "M2"
// The five Colorlight models, which drive 8 bits per colour whatever the screen's setting.
bool isColorlight(ProcessorType value);
QString maxCanvasText(ProcessorType value);
QString portDescription(ProcessorType value);
QString descriptionText(ProcessorType value);

// Distribution unit ("XD Box", "QD-S", "Network Switch") and its panel ports; none for the
// models that drive panels directly.
std::optional<QString> distributionBoxName(ProcessorType value);
std::optional<int> portsPerDistributionBox(ProcessorType value);
// The model feeds its panels through distribution units.
bool feedsDistributionUnits(ProcessorType value);

// The maker's data sheet; present for the four Brompton models and the MCTRL4K.
std::optional<QUrl> datasheetURL(ProcessorType value);

// Limits per processor unit.
int portsPerUnit(ProcessorType value);
int64_t pixelCapacityPerUnit(ProcessorType value);
int maxCanvasWidth(ProcessorType value);  // 8192 for the Helios
int maxCanvasHeight(ProcessorType value); // 4320 for the Helios

// The colour depths the processor drives, in menu order; the first is the one a screen takes
// when it switches to this processor from a depth it does not offer.
std::vector<BitDepth> availableBitDepths(ProcessorType value);

} // namespace vm
