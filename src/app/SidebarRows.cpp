/*
 * Turns the screen list into sidebar rows, drag blocks and display texts without touching any
 * widget. sidebarRowIndices and wallBlocks walk the list the same way, so row n and block n stand
 * for the same screen or group. movedWallOrder relies on that to turn row offsets from a drag into
 * positions in the screen list.
 */
#include "app/SidebarRows.h"

#include "model/GroupMembership.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ScreenLabels.h"
#include "model/Text.h"

#include <cmath>
#include <map>
#include <set>

namespace vm {

std::vector<size_t> sidebarRowIndices(const std::vector<ScreenWall> &walls)
{
    std::vector<size_t> rows;
    std::set<QUuid> seen;
    for (size_t i = 0; i < walls.size(); ++i) {
        const auto &group = walls[i].processorGroupID;
        // insert reports true only for an id not met before, so screens with groups none, g, none,
        // g give rows 0, 1 and 2.
        if (!group || seen.insert(*group).second)
            rows.push_back(i);
    }
    return rows;
}

std::vector<const ScreenWall *> groupMembers(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    if (!wall.processorGroupID)
        return {};
    return wallsGroupedWith(walls, wall);
}

// A group's screens need not be neighbours, so the map remembers which block each group opened:
// groups none, g, none, g give the blocks {0}, {1, 3} and {2}.
std::vector<std::vector<size_t>> wallBlocks(const std::vector<ScreenWall> &walls)
{
    std::vector<std::vector<size_t>> blocks;
    std::map<QUuid, size_t> blockOfGroup;
    for (size_t i = 0; i < walls.size(); ++i) {
        const auto &group = walls[i].processorGroupID;
        if (!group) {
            blocks.push_back({i});
            continue;
        }
        const auto it = blockOfGroup.find(*group);
        if (it == blockOfGroup.end()) {
            // The size before the push is the index the new block is about to get.
            blockOfGroup[*group] = blocks.size();
            blocks.push_back({i});
        } else {
            blocks[it->second].push_back(i);
        }
    }
    return blocks;
}

std::vector<size_t> movedWallOrder(const std::vector<ScreenWall> &walls, const std::vector<int> &rows, int target)
{
    const auto blocks = wallBlocks(walls);
    const int count = static_cast<int>(blocks.size());
    // The set drops repeated offsets, and the moved rows are later gathered by walking the list,
    // so the order in which the caller names them does not matter.
    std::set<int> moved;
    for (int row : rows) {
        if (row >= 0 && row < count)
            moved.insert(row);
    }
    target = std::clamp(target, 0, count);

    std::vector<int> order;
    std::vector<int> carried;
    int insertAt = 0;
    for (int row = 0; row < count; ++row) {
        if (moved.count(row)) {
            carried.push_back(row);
            continue;
        }
        // target counts rows before the move, so only unmoved rows above it count towards the
        // insertion point. With four rows, moving row 0 to target 3 leaves 1, 2, 3 with insertAt
        // 2, which gives 1, 2, 0, 3.
        if (row < target)
            ++insertAt;
        order.push_back(row);
    }
    order.insert(order.begin() + insertAt, carried.begin(), carried.end());

    std::vector<size_t> result;
    result.reserve(walls.size());
    for (int row : order) {
        const auto &block = blocks[static_cast<size_t>(row)];
        result.insert(result.end(), block.begin(), block.end());
    }
    return result;
}

QString sidebarRowTitle(const ScreenWall &wall, bool inGroup)
{
    return inGroup ? combinedGroupDisplayName(wall) : screenDisplayName(wall);
}

namespace {

QString rowsText(const ScreenWall &wall)
{
    // Each half row takes off 0.5: five rows with one half give 4.5, with both halves 4.
    double rows = static_cast<double>(wall.heightRows);
    if (wall.firstRowHalf)
        rows -= 0.5;
    if (wall.lastRowHalf)
        rows -= 0.5;
    return formatQuantity(rows);
}

QString sizeText(const ScreenWall &wall)
{
    return QString::number(wall.widthPanels) + QChar(0x00D7) + rowsText(wall);
}

} // namespace

QString sidebarRowDetail(const ScreenWall &wall)
{
    if (!hasPanels(wall))
        return QStringLiteral("Not configured");
    return sizeText(wall) + QStringLiteral(" \u00B7 ") + productShortLabel(wall);
}

QString sidebarMemberName(const ScreenWall &member)
{
    return member.name.isEmpty() ? QStringLiteral("Unnamed") : member.name;
}

QString sidebarMemberDetail(const ScreenWall &member)
{
    if (!hasPanels(member))
        return QStringLiteral("\u00B7 Not configured");
    return QStringLiteral("\u00B7 ") + sizeText(member) + QLatin1Char(' ') + productShortLabel(member);
}

QString sidebarHeaderSubtitle(int64_t screenCount, int64_t panelCount)
{
    return QString::number(screenCount) + QStringLiteral(" screen") + (screenCount == 1 ? QString() : QStringLiteral("s"))
        + QStringLiteral(" \u00B7 ") + QString::number(panelCount) + QStringLiteral(" panels");
}

QString ampsUnitText(PowerStandard standard)
{
    return QStringLiteral("A @ ") + formatQuantity(voltage(standard)) + QStringLiteral("V ")
        + (isThreePhase(standard) ? QStringLiteral("3\u03C6") : QStringLiteral("1\u03C6"));
}

QString fullWhiteAmpsText(const std::map<PowerPhase, double> &phaseAmpsFullWhite, PowerStandard standard)
{
    // A phase missing from the map reads as 0 amps.
    const auto found = phaseAmpsFullWhite.find(largestPhase(phaseAmpsFullWhite));
    const double amps = found == phaseAmpsFullWhite.end() ? 0.0 : found->second;
    return QString::number(ceilOr(amps)) + QLatin1Char('A')
        + (isThreePhase(standard) ? QStringLiteral(" largest phase") : QString());
}

QString formatWatts(double watts)
{
    return QString::number(truncOr(watts, 0)) + QLatin1Char('W');
}

} // namespace vm
