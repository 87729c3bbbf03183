/*
 * Turns brightness figures, group membership and power standards into the editor's texts. Text,
 * tone and written value of the brightness all pass through roundOr, so they agree on the same
 * whole number. The group caption counts every member as a screen but plans units from the
 * configured members only.
 */
#include "model/EditorHeaderTexts.h"

#include "model/GroupMembership.h"
#include "model/Numeric.h"
#include "model/ProcessorGroup.h"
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

// 29.5 rounds to 30 and takes the accent, while 29.4 is shown as 29 and does not.
bool brightnessUsesAccent(double percent)
{
    // Judged on the figure shown, so "30%" never shows in the lower tone.
    return roundOr(percent) >= 30;
}

QString editorHeaderCaption(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    // The group ID is dereferenced in the loop below, which relies on screens without a group
    // having returned here.
    if (!isInProcessorGroup(wall.id, walls))
        return QStringLiteral("Configure layout, product, and signal processing");
    // The units the group's plan takes, as the signal card's "N × SX40" counts them.
    std::vector<const ScreenWall *> configured;
    for (const ScreenWall &w : walls) {
        if (isConfiguredWallInGroup(w, *wall.processorGroupID))
            configured.push_back(&w);
    }
    // An empty group is not planned. Its zero units, like a single unit, lead to the "combined on
    // one" wording.
    const int64_t units = configured.empty() ? 0 : unitPlan(GroupMembers(configured)).total();
    const QString screens = QString::number(groupWalls(wall.id, walls).size());
    if (units > 1)
        return screens + QStringLiteral(" screens combined on ") + QString::number(units) + QStringLiteral(u" × ")
               + shortName(wall.processorType);
    return screens + QStringLiteral(" screens combined on one ") + shortName(wall.processorType);
}

QString screenPowerStandardMenuTitle(const std::optional<PowerStandard> &own, PowerStandard global)
{
    // The prefix belongs to the second branch only, since + binds tighter than the conditional.
    return own ? storedText(*own) : QStringLiteral("Global — ") + storedText(global);
}

QString useGlobalPowerStandardText(PowerStandard global)
{
    return QStringLiteral("Use Global — ") + storedText(global);
}

} // namespace vm
