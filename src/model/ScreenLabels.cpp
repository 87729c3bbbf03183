/*
 * Picks the text a screen or group is listed under, falling back to a fixed text or the product's
 * label when a name is empty. Whether processorGroupID is set decides between screen name and
 * group name.
 */
#include "model/ScreenLabels.h"

#include "model/PanelSpecs.h"

#include <QStringList>

namespace vm {

QString screenDisplayName(const ScreenWall &wall)
{
    return wall.name.isEmpty() ? QStringLiteral("Unnamed Screen") : wall.name;
}

QString combinedGroupDisplayName(const ScreenWall &member)
{
    return member.groupName.isEmpty() ? QStringLiteral("Unnamed Group") : member.groupName;
}

QString listedDisplayName(const ScreenWall &wall)
{
    return wall.processorGroupID ? combinedGroupDisplayName(wall) : screenDisplayName(wall);
}

QString combinedGroupDisplayNameWithMembers(const std::vector<const ScreenWall *> &members)
{
    if (members.empty())
        return QStringLiteral("Unnamed Group");
    // Only the first member's group name is looked at here, while pageEntryTitle searches all the
    // screens for one.
    if (!members.front()->groupName.isEmpty())
        return members.front()->groupName;
    QStringList names;
    for (const ScreenWall *member : members)
        names << (member->name.isEmpty() ? QStringLiteral("Unnamed") : member->name);
    return QStringLiteral("Unnamed Group (") + names.join(QStringLiteral(" + ")) + QLatin1Char(')');
}

QString pageEntryTitle(std::span<const ScreenWall *const> screens)
{
    if (screens.empty())
        return QString();
    const ScreenWall &first = *screens.front();
    if (!first.processorGroupID)
        return first.name.isEmpty() ? productShortLabel(first) : first.name;
    for (const ScreenWall *wall : screens) {
        if (!wall->groupName.isEmpty())
            return wall->groupName;
    }
    // Reached only when no screen carries a group name, so this gives "Unnamed Group".
    return combinedGroupDisplayName(first);
}

bool usesCustomProduct(const ScreenWall &wall, const QUuid &productID)
{
    // The product is compared as well, so a customSpec still held under another product does not
    // count; customSpec is tested before its id is read.
    return wall.product == ProductType::custom && wall.customSpec && wall.customSpec->id == productID;
}

} // namespace vm
