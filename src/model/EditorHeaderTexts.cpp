#include "model/EditorHeaderTexts.h"

#include "model/GroupMembership.h"
#include "model/Numeric.h"
#include "model/ProcessorType.h"

namespace vm {

QString brightnessTitle(bool expertMode)
{
    return expertMode ? QStringLiteral("Brightness") : QStringLiteral("Brightness — All Screens");
}

double roundedBrightness(double value)
{
    return double(roundOr(value));
}

QString brightnessPercentText(double percent)
{
    return QString::number(roundOr(percent)) + QLatin1Char('%');
}

bool brightnessUsesAccent(double percent)
{
    // Judged on the figure shown, so "30%" never shows in the lower tone.
    return roundOr(percent) >= 30;
}

QString editorHeaderCaption(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    if (!isInProcessorGroup(wall.id, walls))
        return QStringLiteral("Configure layout, product, and signal processing");
    return QString::number(groupWalls(wall.id, walls).size()) + QStringLiteral(" screens combined on one ")
           + shortName(wall.processorType);
}

QString screenPowerStandardMenuTitle(const std::optional<PowerStandard> &own, PowerStandard global)
{
    return own ? storedText(*own) : QStringLiteral("Global — ") + storedText(global);
}

QString useGlobalPowerStandardText(PowerStandard global)
{
    return QStringLiteral("Use Global — ") + storedText(global);
}

} // namespace vm
