/*
 * Builds the short texts the guide prints for a screen, a group or a whole list: names, product
 * lists and frame rates. The naming functions try their sources in a fixed order and take the
 * first that is not empty; where a group name is used, it comes ahead of the screen name. They
 * keep no state, so a text depends on the screens passed in and, for lists, on their order.
 */
#include "mediaguide/MediaGuideLabels.h"

#include "model/Frequency.h"
#include "model/PanelSpecs.h"

#include <QStringList>

#include <algorithm>

namespace vm {

QString frameRateLabel(const ScreenWall &wall)
{
    // Skipping empty parts makes a leading or doubled space harmless; a blank text leaves no words
    // and is read as "60 fps".
    const QStringList words = storedText(wall.frequency).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return (words.isEmpty() ? QStringLiteral("60") : words.front()) + QStringLiteral(" fps");
}

QString unitDisplayName(std::span<const ScreenWall> walls)
{
    if (walls.empty())
        return QString();
    // The whole list is searched for a group name before a screen name is considered, so a group
    // name on the last screen beats a name on the first.
    const auto grouped = std::find_if(walls.begin(), walls.end(), [](const ScreenWall &w) { return !w.groupName.isEmpty(); });
    if (grouped != walls.end())
        return grouped->groupName;
    const auto named = std::find_if(walls.begin(), walls.end(), [](const ScreenWall &w) { return !w.name.isEmpty(); });
    if (named != walls.end())
        return named->name;
    return productShortLabel(walls.front());
}

QString groupTableName(std::span<const ScreenWall> members)
{
    std::vector<const ScreenWall *> pointers;
    pointers.reserve(members.size());
    for (const ScreenWall &member : members)
        pointers.push_back(&member);
    return groupDisplayLabel(pointers, QStringLiteral("Combined"));
}

// Sorted by Unicode code points: not UTF-16 units, which misplace characters above U+FFFF, and
// not the user's locale.
QString productsText(std::span<const ScreenWall> walls)
{
    QStringList labels;
    for (const ScreenWall &wall : walls) {
        const QString label = productShortLabel(wall);
        // Duplicates are dropped before the sort: GP2.6, BO3, GP2.6 becomes GP2.6, BO3 and then
        // "BO3 + GP2.6".
        if (!labels.contains(label))
            labels << label;
    }
    std::sort(labels.begin(), labels.end(),
              [](const QString &a, const QString &b) { return a.toUcs4() < b.toUcs4(); });
    return labels.join(QStringLiteral(" + "));
}

QString screenDisplayLabel(const ScreenWall &wall)
{
    return wall.name.isEmpty() ? productShortLabel(wall) : wall.name;
}

QString groupDisplayLabel(const std::vector<const ScreenWall *> &members, const QString &fallback)
{
    const auto grouped = std::find_if(members.begin(), members.end(), [](const ScreenWall *w) { return !w->groupName.isEmpty(); });
    if (grouped != members.end())
        return (*grouped)->groupName;
    const auto named = std::find_if(members.begin(), members.end(), [](const ScreenWall *w) { return !w->name.isEmpty(); });
    if (named != members.end())
        return (*named)->name;
    return fallback;
}

QString remapRowScreenName(const ScreenWall &wall)
{
    if (!wall.groupName.isEmpty())
        return wall.groupName;
    if (!wall.name.isEmpty())
        return wall.name;
    return QStringLiteral("Screen");
}

} // namespace vm
