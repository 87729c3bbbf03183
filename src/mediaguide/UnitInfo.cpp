/*
 * Reduces the screens to flat records, one for each lone screen or processor group, holding its
 * name, canvas pixels, pitch, brightness and processor facts. guidelineUnits builds the records,
 * and the filters then copy out the subset one topic needs, in the same order. A group's record
 * draws on several members, so its fields need not describe the same screen.
 */
#include "mediaguide/UnitInfo.h"

#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"

#include <algorithm>
#include <iterator>

namespace vm {

namespace {

// These three are set together so that the bit depth and the Colorlight flag always belong to the
// processor type beside them.
void takeProcessor(UnitInfo &unit, const ScreenWall &wall)
{
    unit.processorType = wall.processorType;
    unit.bitDepth = wall.bitDepth;
    unit.isColorlight = isColorlight(wall.processorType);
}

// The figures one screen gives its unit; name and pixel size are the caller's.
UnitInfo screenFigures(const ScreenWall &wall)
{
    UnitInfo unit;
    unit.isProjector = wall.product == ProductType::projector;
    // Millimeters per pixel: a panel 500 mm wide with 128 pixels gives 3.90625. The floor of 1
    // prevents a division by zero, and projectors get 0 for "no pitch".
    unit.pitchMM = unit.isProjector ? 0 : panelWidthMM(wall) / double(std::max<int64_t>(1, panelPixelWidth(wall)));
    unit.maxNits = maxNits(wall);
    unit.usesProcessorUnits = usesProcessorUnits(wall);
    takeProcessor(unit, wall);
    return unit;
}

// Starts from the first named member, or the first of all when none has a name, so pitch and
// projector flag are that member's alone. The members must not be empty.
UnitInfo groupUnit(std::span<const ScreenWall> members)
{
    const auto named = std::find_if(members.begin(), members.end(), [](const ScreenWall &w) { return !w.name.isEmpty(); });
    UnitInfo unit = screenFigures(named != members.end() ? *named : members.front());
    unit.name = unitDisplayName(members);
    const auto driven = std::find_if(members.begin(), members.end(), [](const ScreenWall &w) { return usesProcessorUnits(w); });
    unit.usesProcessorUnits = driven != members.end();
    // When the starting member uses no processor units but another does, the processor facts come
    // from the first one that does.
    if (unit.usesProcessorUnits && !usesProcessorUnits(named != members.end() ? *named : members.front()))
        takeProcessor(unit, *driven);
    // Drops the starting member's value and looks for the lowest rating above 0: ratings of 1500,
    // 0 and 800 give 800. If no member is rated it stays 0.
    unit.maxNits = 0;
    for (const ScreenWall &member : members) {
        const int64_t nits = maxNits(member);
        if (nits > 0 && (unit.maxNits == 0 || nits < unit.maxNits))
            unit.maxNits = nits;
    }
    const PixelExtent extent = canvasPixelExtent(members);
    unit.pixelW = extent.width;
    unit.pixelH = extent.height;
    return unit;
}

} // namespace

std::vector<UnitInfo> unitsWithBrightness(std::span<const UnitInfo> units)
{
    std::vector<UnitInfo> rated;
    std::copy_if(units.begin(), units.end(), std::back_inserter(rated), [](const UnitInfo &u) { return u.maxNits > 0; });
    return rated;
}

std::vector<UnitInfo> guidelineUnits(std::span<const ScreenWall> walls)
{
    std::vector<UnitInfo> units;
    for (const GuideUnit &guideUnit : guideUnits(walls)) {
        if (guideUnit.isGroup) {
            units.push_back(groupUnit(guideUnit.screens));
            continue;
        }
        const ScreenWall &wall = guideUnit.screens.front();
        UnitInfo unit = screenFigures(wall);
        unit.name = screenDisplayLabel(wall);
        const PixelExtent size = loneCanvasSize(wall);
        unit.pixelW = size.width;
        unit.pixelH = size.height;
        units.push_back(unit);
    }
    return units;
}

std::vector<UnitInfo> processorUnits(std::span<const UnitInfo> units)
{
    std::vector<UnitInfo> driven;
    std::copy_if(units.begin(), units.end(), std::back_inserter(driven), [](const UnitInfo &u) { return u.usesProcessorUnits; });
    return driven;
}

std::vector<UnitInfo> legibilityUnits(std::span<const UnitInfo> units)
{
    std::vector<UnitInfo> legible;
    std::copy_if(units.begin(), units.end(), std::back_inserter(legible),
                 [](const UnitInfo &u) { return !u.isProjector && u.pitchMM > 0; });
    return legible;
}

// Prints 0 like any other value, so pass the units through unitsWithBrightness first to leave out
// unrated ones.
QStringList nitsMaxLines(std::span<const UnitInfo> units)
{
    QStringList lines;
    for (const UnitInfo &unit : units)
        lines << unit.name + QStringLiteral(": ") + QString::number(unit.maxNits) + QStringLiteral(" nits max");
    return lines;
}

} // namespace vm
