// ProjectStore: the project's totals (processors, panels, weight, signal ports) and its
// processor groups and pools, computed from the active screens on every read.

#include "store/ProjectStore.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"

#include <QHash>

#include <cmath>
#include <set>

namespace vm {

namespace {

// The active screens by group key (processorGroupID, else the screen's own id), groups in
// order of their first member, members in project order.
struct MemberList
{
    QUuid key;
    std::vector<const ScreenWall *> members;
};

std::vector<MemberList> groupMembers(const std::vector<ScreenWall> &walls)
{
    std::vector<MemberList> groups;
    QHash<QUuid, size_t> indexByKey;
    for (const ScreenWall &wall : walls) {
        if (!hasPanels(wall))
            continue;
        const QUuid key = wall.processorGroupID.value_or(wall.id);
        const auto it = indexByKey.constFind(key);
        if (it == indexByKey.cend()) {
            indexByKey.insert(key, groups.size());
            groups.push_back(MemberList{key, {&wall}});
        } else {
            groups[*it].members.push_back(&wall);
        }
    }
    return groups;
}

ProcessorGroup groupOf(const MemberList &list)
{
    ProcessorGroup group{list.key, {}};
    group.walls.reserve(list.members.size());
    for (const ScreenWall *wall : list.members)
        group.walls.push_back(*wall);
    return group;
}

// The pool a group belongs to: its first screen's processorPoolID.
const std::optional<QUuid> &poolOf(const MemberList &list)
{
    return list.members.front()->processorPoolID;
}

// Pools of the groups whose first screen names one, in order of their first group. Only the
// pooled groups are built: the others would be dropped again.
std::vector<ProcessorPool> poolsOf(const std::vector<MemberList> &lists)
{
    std::vector<ProcessorPool> pools;
    QHash<QUuid, size_t> indexByKey;
    for (const MemberList &list : lists) {
        if (!poolOf(list))
            continue;
        const QUuid key = *poolOf(list);
        const auto it = indexByKey.constFind(key);
        size_t index = 0;
        if (it == indexByKey.cend()) {
            index = pools.size();
            indexByKey.insert(key, index);
            pools.push_back(ProcessorPool{key, {}});
        } else {
            index = *it;
        }
        pools[index].groups.push_back(groupOf(list));
    }
    return pools;
}

} // namespace

std::vector<ScreenWall> ProjectStore::activeWalls() const
{
    std::vector<ScreenWall> active;
    active.reserve(m_walls.size());
    for (const ScreenWall &wall : m_walls) {
        if (hasPanels(wall))
            active.push_back(wall);
    }
    return active;
}

int64_t ProjectStore::totalProcessorCount() const
{
    int64_t total = 0;
    std::set<QUuid> handled;
    for (const ScreenWall &wall : m_walls) {
        if (!hasPanels(wall) || !handled.insert(wall.id).second)
            continue;
        if (!wall.processorGroupID) {
            ++total;
            continue;
        }
        int64_t members = 0;
        const ScreenWall *first = nullptr;
        for (const ScreenWall &other : m_walls) {
            if (!hasPanels(other) || other.processorGroupID != wall.processorGroupID)
                continue;
            if (!first)
                first = &other;
            handled.insert(other.id);
            ++members;
        }
        // A mirrored group drives every member from a processor of its own.
        total += (first && first->groupMirrorMode) ? members : 1;
    }
    return total;
}

int64_t ProjectStore::totalPanelCount() const
{
    int64_t total = 0;
    for (const ScreenWall &wall : m_walls) {
        if (hasPanels(wall))
            total = addSaturating(total, panelCount(wall));
    }
    return total;
}

double ProjectStore::totalWeightLbs() const
{
    double total = 0.0;
    for (const ScreenWall &wall : m_walls) {
        if (hasPanels(wall))
            total += roundedScreenWeightLbs(wall);
    }
    return total;
}

QString ProjectStore::totalWeightText() const
{
    const double lbs = totalWeightLbs();
    if (m_useMetric)
        return QString::number(truncOr(lbs * kKilogramsPerPound)) + QStringLiteral("kg");
    return QString::number(truncOr(lbs)) + QStringLiteral("lbs");
}

int64_t ProjectStore::totalSignalPorts() const
{
    double sum = 0.0;
    for (const MemberList &list : groupMembers(m_walls)) {
        // A wiring stands only while it puts every panel of the group on a port; the group's
        // figure checks all members. A lone screen is its own group: its own figure is the
        // same one and needs no copy of the screen.
        const ScreenWall &first = *list.members.front();
        const std::optional<double> wired = (list.members.size() == 1 && !first.processorGroupID)
                                                ? wiredPortDemand(first)
                                                : wiredPortDemand(GroupMembers(list.members));
        if (wired) {
            sum += *wired;
            continue;
        }
        for (const ScreenWall *wall : list.members)
            sum += portsNeeded(*wall).value_or(0.0);
    }
    return ceilOr(sum);
}

std::vector<ProcessorGroup> ProjectStore::processorGroups() const
{
    // Groups in order of their first member, so every figure that depends on the order (a
    // pool's first group) is the same on every read and every run.
    std::vector<ProcessorGroup> groups;
    const std::vector<MemberList> lists = groupMembers(m_walls);
    groups.reserve(lists.size());
    for (const MemberList &list : lists)
        groups.push_back(groupOf(list));
    return groups;
}

std::vector<ProcessorPool> ProjectStore::processorPools() const
{
    return poolsOf(groupMembers(m_walls));
}

int64_t ProjectStore::pooledProcessorCount() const
{
    int64_t sum = 0;
    const std::vector<MemberList> lists = groupMembers(m_walls);
    for (const MemberList &list : lists) {
        // Pooled groups count only through their pool, below.
        if (poolOf(list))
            continue;
        // The units the stored wiring uses while it covers every panel; else the calculation.
        const GroupMembers members(list.members);
        const std::optional<int64_t> wired = wiredProcessorCount(members);
        sum = addSaturating(sum, wired ? *wired : processorCount(members));
    }
    for (const ProcessorPool &pool : poolsOf(lists))
        sum = addSaturating(sum, processorCount(pool));
    return sum;
}

} // namespace vm
