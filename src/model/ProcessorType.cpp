#include "model/ProcessorType.h"

#include "model/ModelLimits.h"

#include <QStringView>

namespace vm {

namespace {

struct ProcessorRow
{
    QStringView stored;
    QStringView fullName;
    QStringView shortName;
    int portsPerUnit;
    int64_t pixelCapacity;
    QStringView portDescription;
    QStringView description;
};

constexpr std::array<ProcessorRow, 14> kRows{{
    {u"Brompton SX40", u"Brompton Tessera SX40", u"SX40", 40, 9000000,
     u"4 × 10GbE → XD boxes (40 × 1GbE panel ports)",
     u"High-pixel-count touring and fixed-install flagship. Delivers 40 × 1GbE panel ports via XD distribution "
     u"boxes. Up to 9M pixels, 4096×2160 raster per zone."},
    {u"Brompton SQ200", u"Brompton Tessera SQ200", u"SQ200", 12, 36000000,
     u"2 × 100G QSFP28 → QD-S box (12 × 10G SFP+ panel ports, 5.25M px/port)",
     u"Next-generation very-high-pixel-count processor. 2 × 100G QSFP28 outputs feed a QD-S box delivering 12 × "
     u"10G SFP+ panel connections. Up to 36M pixels at 8192×4320 raster. Panels require G1 receiving cards or "
     u"connect via XD boxes."},
    {u"Brompton Tessera M2B", u"Brompton Tessera M2B", u"M2", 4, 1300000, u"4 × 1GbE direct panel outputs",
     u"Legacy processor (discontinued). 1080p canvas, 4 direct 1GbE ports. May still be encountered on older "
     u"touring rigs or fixed installs. Refer to the datasheet for documentation."},
    {u"Brompton Tessera S8", u"Brompton Tessera S8", u"S8", 8, 4500000, u"8 × 1GbE direct panel outputs",
     u"Mid-range 4K-capable processor. 8 direct 1GbE ports for larger installations without distribution box "
     u"complexity. Up to 4.5M pixels, 4096×2160 raster."},
    {u"Novastar MCTRL4K", u"Novastar MCTRL4K", u"MCTRL4K", 16, 8800000, u"16 × 1GbE direct panel outputs",
     u"Flagship Novastar processor. 16 direct 1GbE ports for 8K-wide canvas capability via DisplayPort input. Up "
     u"to 8.8M pixels, 7680px max width or height."},
    {u"Novastar VX1000", u"Novastar VX1000", u"VX1000", 10, 4650000, u"10 × 1GbE direct panel outputs",
     u"All-in-one video controller popular in corporate AV and touring. 10 direct 1GbE ports with built-in video "
     u"processing and scaling. Up to 4.65M pixels, 10,000×8,192 raster."},
    {u"Novastar VX4S", u"Novastar VX4S", u"VX4S", 4, 2300000, u"4 × 1GbE direct panel outputs",
     u"Legacy mid-range touring processor (older generation). 4 direct 1GbE ports, up to 2.3M pixels, 3,840×1,920 "
     u"raster. Commonly found on older touring rigs."},
    {u"Novastar MCTRL660 Pro", u"Novastar MCTRL660 Pro", u"MCTRL660", 6, 2300000, u"6 × 1GbE direct panel outputs",
     u"Mid-range sending controller common in rental and staging. 6 direct 1GbE ports, up to 2.3M pixels, "
     u"8,192×1,152 raster."},
    {u"Colorlight X4", u"Colorlight X4", u"X4", 4, 2621440,
     u"4 × 1GbE direct panel outputs (8-bit, 655,360 px/port max)",
     u"Entry-level Colorlight processor for smaller installs and touring. 4 × 1GbE ports, 8-bit color only, "
     u"655,360 px/port hard limit. Up to 2.62M pixels, 16,384×8,192 raster."},
    {u"Colorlight X16", u"Colorlight X16", u"X16", 16, 10485760,
     u"16 × 1GbE direct panel outputs (8-bit, 655,360 px/port max)",
     u"Mid-to-high-end Colorlight processor for rental and staging. 16 × 1GbE ports, 8-bit color only, 655,360 "
     u"px/port hard limit. Up to 10.49M pixels, 16,384×8,192 raster."},
    {u"Colorlight X20", u"Colorlight X20", u"X20", 20, 13000000,
     u"20 × 1GbE direct panel outputs (8-bit, 655,360 px/port max)",
     u"High-capacity Colorlight processor for large-scale touring and installs. 20 × 1GbE ports, 8-bit color "
     u"only, 655,360 px/port hard limit. Up to 13M pixels, 16,384×8,192 raster."},
    {u"Colorlight X26", u"Colorlight X26", u"X26", 26, 17030000,
     u"26 × 1GbE direct panel outputs (8-bit, 655,360 px/port max)",
     u"High-capacity Colorlight processor for large-scale touring and installs. 26 × 1GbE ports, 8-bit color "
     u"only, 655,360 px/port hard limit. Up to 17.03M pixels, 16,384×8,192 raster."},
    {u"Colorlight X40", u"Colorlight X40", u"X40", 40, 26210000,
     u"40 × 1GbE direct panel outputs (8-bit, 655,360 px/port max)",
     u"Flagship Colorlight processor for very large LED touring and fixed installs. 40 × 1GbE ports, 8-bit color "
     u"only, 655,360 px/port hard limit. Up to 26.21M pixels, 16,384×8,192 raster."},
    {u"Megapixel VR Helios", u"Megapixel VR Helios", u"Helios", kHeliosSwitchesPerUnit * kHeliosPortsPerSwitch,
     35300000, u"8 × 10GbE SFP+ fiber → 8 network switches × 10 ports (80 panel ports, 1GbE or 2.5GbE)",
     u"High-end LED processor by Megapixel VR. 8 × 10GbE SFP+ fiber outputs feed up to 8 network switches, each "
     u"delivering 10 ports of 1GbE or 2.5GbE to panels. 10–12 bit color only. Up to 35.3M pixels. Per-port "
     u"capacity scales with FPS, bit depth, and switch type."},
}};

// With signal redundancy a processor's outputs are numbered 1 up to its count in one section;
// opening a project holds stored port numbers to that. The Helios (the last row) numbers its
// ports per switch.
static_assert([] {
    for (size_t i = 0; i + 1 < kRows.size(); ++i) {
        if (kRows[i].portsPerUnit > kMaxPortNumber)
            return false;
    }
    return true;
}());

// Canvas limits of the first 13 models; the Helios lies past the table and takes the
// fallback below.
constexpr std::array<int, 13> kMaxCanvasWidth{4096, 8192, 1920, 4096, 7680, 10000, 3840,
                                              8192, 16384, 16384, 16384, 16384, 16384};
constexpr std::array<int, 13> kMaxCanvasHeight{2160, 4320, 1080, 2160, 7680, 8192, 1920,
                                               1152, 8192, 8192, 8192, 8192, 8192};
constexpr int kFallbackCanvasWidth = 8192;
constexpr int kFallbackCanvasHeight = 4320;

const ProcessorRow &row(ProcessorType value)
{
    return kRows[caseIndex(value)];
}

} // namespace

QString storedText(ProcessorType value)
{
    return row(value).stored.toString();
}

QString displayText(ProcessorType value)
{
    return storedText(value);
}

QString fullName(ProcessorType value)
{
    return row(value).fullName.toString();
}

QString shortName(ProcessorType value)
{
    return row(value).shortName.toString();
}

bool isColorlight(ProcessorType processor)
{
    switch (processor) {
    case ProcessorType::colorlightX4:
    case ProcessorType::colorlightX16:
    case ProcessorType::colorlightX20:
    case ProcessorType::colorlightX26:
    case ProcessorType::colorlightX40:
        return true;
    default:
        return false;
    }
}

QString maxCanvasText(ProcessorType value)
{
    if (value == ProcessorType::novaMCTRL4K)
        return QStringLiteral("7680px max (W or H)");
    return QString::number(maxCanvasWidth(value)) + QStringLiteral(u" × ") + QString::number(maxCanvasHeight(value))
           + QStringLiteral(" px");
}

QString portDescription(ProcessorType value)
{
    return row(value).portDescription.toString();
}

QString descriptionText(ProcessorType value)
{
    return row(value).description.toString();
}

std::optional<QString> distributionBoxName(ProcessorType value)
{
    switch (value) {
    case ProcessorType::bromptonSX40:
        return QStringLiteral("XD Box");
    case ProcessorType::bromptonSQ200:
        return QStringLiteral("QD-S");
    case ProcessorType::megapixelHelios:
        return QStringLiteral("Network Switch");
    default:
        return std::nullopt;
    }
}

bool feedsDistributionUnits(ProcessorType value)
{
    return portsPerDistributionBox(value).has_value();
}

std::optional<int> portsPerDistributionBox(ProcessorType value)
{
    switch (value) {
    case ProcessorType::bromptonSX40:
        return 10;
    case ProcessorType::bromptonSQ200:
        return 12;
    case ProcessorType::megapixelHelios:
        return kHeliosPortsPerSwitch;
    default:
        return std::nullopt;
    }
}

std::optional<QUrl> datasheetURL(ProcessorType value)
{
    // Product pages of the makers, where the PDF data sheets are published.
    switch (value) {
    case ProcessorType::bromptonSX40:
        return QUrl(QStringLiteral("https://www.bromptontech.com/product/tessera-sx40/"));
    case ProcessorType::bromptonSQ200:
        return QUrl(QStringLiteral("https://www.bromptontech.com/product/tessera-sq200/"));
    case ProcessorType::bromptonM2B:
        return QUrl(QStringLiteral("https://www.bromptontech.com/product/tessera-m2/"));
    case ProcessorType::bromptonS8:
        return QUrl(QStringLiteral("https://www.bromptontech.com/product/tessera-s8/"));
    case ProcessorType::novaMCTRL4K:
        return QUrl(QStringLiteral("https://www.novastar.tech/products/controller/independent-controller/mctrl4k/"));
    default:
        return std::nullopt;
    }
}

int portsPerUnit(ProcessorType value)
{
    return row(value).portsPerUnit;
}

int64_t pixelCapacityPerUnit(ProcessorType value)
{
    return row(value).pixelCapacity;
}

int maxCanvasWidth(ProcessorType value)
{
    const std::size_t index = caseIndex(value);
    return index < kMaxCanvasWidth.size() ? kMaxCanvasWidth[index] : kFallbackCanvasWidth;
}

int maxCanvasHeight(ProcessorType value)
{
    const std::size_t index = caseIndex(value);
    return index < kMaxCanvasHeight.size() ? kMaxCanvasHeight[index] : kFallbackCanvasHeight;
}

std::vector<BitDepth> availableBitDepths(ProcessorType value)
{
    switch (value) {
    case ProcessorType::bromptonSX40:
    case ProcessorType::bromptonSQ200:
    case ProcessorType::bromptonM2B:
    case ProcessorType::bromptonS8:
        return {EnumCases<BitDepth>::values.begin(), EnumCases<BitDepth>::values.end()};
    case ProcessorType::megapixelHelios:
        return {BitDepth::bit10, BitDepth::bit12};
    default:
        return {BitDepth::bit8};
    }
}

} // namespace vm
