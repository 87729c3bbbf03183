/*
 * Works out which processor groups an edited screen could share a physical processor unit with,
 * and words the choices. poolSharing looks up the screen's current pool, lists that pool's other
 * groups, then filters the groups through isPoolShareCandidate. The text functions and the
 * capacity check work on a single pool or group and change nothing.
 */
#include "model/PoolSharing.h"

#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ScreenLabels.h"
#include "model/ScreenPorts.h"

#include <algorithm>

namespace vm {

QString groupDisplayName(const ProcessorGroup &group)
{
    if (group.walls.empty())
        return QStringLiteral("Group");
    return listedDisplayName(group.walls.front());
}

bool isPoolShareCandidate(const ProcessorGroup &group, const std::optional<QUuid> &ownGroupID,
                          const ScreenWall &edited)
{
    // The empty test has to come before front() is read below.
    if (group.groupID == ownGroupID || group.walls.empty())
        return false;
    // Projector screens take no processor unit, so there is none to share with them.
    const auto usesUnits = [](const ScreenWall &wall) { return usesProcessorUnits(wall); };
    // One screen that uses units is enough for the group to qualify, so a group mixing LED and
    // projector screens can still be offered.
    if (!usesProcessorUnits(edited) || std::none_of(group.walls.begin(), group.walls.end(), usesUnits))
        return false;
    const ScreenWall &first = group.walls.front();
    // The first screen speaks for the whole group. A group without a pool passes, as does one
    // already in the edited screen's pool; when the edited screen has no pool, a group that has
    // one is refused.
    return first.processorType == edited.processorType
           && (!first.processorPoolID || first.processorPoolID == edited.processorPoolID);
}

PoolSharing poolSharing(const ScreenWall &edited, const std::vector<ProcessorGroup> &groups,
                        const std::vector<ProcessorPool> &pools)
{
    PoolSharing sharing;
    const std::optional<QUuid> ownGroupID = edited.processorGroupID;
    if (edited.processorPoolID) {
        for (const ProcessorPool &pool : pools) {
            if (pool.poolID == *edited.processorPoolID) {
                sharing.pool = pool;
                break;
            }
        }
    }
    // When the stored pool ID matches no pool in the list, the pool and its other groups stay
    // empty, but candidates are still collected.
    if (sharing.pool) {
        for (const ProcessorGroup &group : sharing.pool->groups) {
            if (group.groupID != ownGroupID)
                sharing.otherGroups.push_back(group);
        }
    }
    for (const ProcessorGroup &group : groups) {
        if (!isPoolShareCandidate(group, ownGroupID, edited))
            continue;
        sharing.candidates.push_back(group);
        // The candidates left out here already belong to the edited screen's pool. front() is
        // valid because isPoolShareCandidate refuses empty groups.
        if (!group.walls.front().processorPoolID)
            sharing.poolLessCandidates.push_back(group);
    }
    return sharing;
}

QString poolCapacityText(const ProcessorPool &pool)
{
    return QStringLiteral("Combined: ") + QString::number(clampedTrunc(portsNeeded(pool)))
           + QStringLiteral(" ports · ") + QString::number(processorCount(pool)) + QStringLiteral(" ")
           + shortName(processorType(pool));
}

bool isPoolOverCapacity(const ProcessorPool &pool)
{
    const ProcessorType processor = processorType(pool);
    // Exceeding either limit is enough, and a pool that exactly fills the unit is not over.
    return portsNeeded(pool) > double(portsPerUnit(processor)) || pixelTotals(pool) > pixelCapacityPerUnit(processor);
}

QString sharePoolTitle(bool inPool)
{
    return inPool ? QStringLiteral("Add to Pool") : QStringLiteral("Share Processor");
}

QString sharePoolPrompt(ProcessorType processor)
{
    return QStringLiteral("Select a group to share a physical ") + shortName(processor) + QStringLiteral(" unit with:");
}

QString poolCandidateText(const ProcessorGroup &group)
{
    // The wired demand wins when there is one; otherwise the group's computed need is shown.
    const std::optional<double> wired = wiredPortDemand(group);
    const double ports = wired ? *wired : portsNeeded(group);
    int64_t pixels = 0;
    for (const ScreenWall &wall : group.walls) {
        if (usesProcessorUnits(wall))
            pixels = addSaturating(pixels, totalPixels(wall));
    }
    // Integer division cuts the rest off: 921,600 pixels read 921K, and anything under 1000 reads
    // 0K.
    return QString::number(clampedTrunc(ports)) + QStringLiteral(" ports · ") + QString::number(pixels / 1000)
           + QStringLiteral("K px");
}

} // namespace vm
