// ProjectStore: the project's totals (processors, panels, weight, signal ports) and its
// processor groups and pools, computed from the active screens on every read (the grouping is
// kept while the list's groups stand).

#include "store/ProjectStore.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace vm {

namespace {

// A screen's group key: its processorGroupID, else its own id; none for a screen without panels,
// which belongs to no group.
std::optional<QUuid> groupKey(const ScreenWall &wall)
{
    return hasPanels(wall) ? std::optional<QUuid>(wall.processorGroupID.value_or(wall.id)) : std::nullopt;
}

// The active screens by group key, groups in order of their first member, members in project
// order: one pass and a hash by key.
std::vector<ProcessorGroupRef> groupMembers(const std::vector<ScreenWall> &walls)
{
    std::vector<ProcessorGroupRef> groups;
    QHash<QUuid, size_t> indexByKey;
    for (const ScreenWall &wall : walls) {
        const std::optional<QUuid> found = groupKey(wall);
        if (!found)
            continue;
        const QUuid key = *found;
        const auto it = indexByKey.constFind(key);
        if (it == indexByKey.cend()) {
            indexByKey.insert(key, groups.size());
            groups.push_back(ProcessorGroupRef{key, {&wall}});
        } else {
            groups[*it].walls.push_back(&wall);
        }
    }
    return groups;
}

ProcessorGroup groupOf(const ProcessorGroupRef &ref)
{
    ProcessorGroup group{ref.groupID, {}};
    group.walls.reserve(ref.walls.size());
    for (const ScreenWall *wall : ref.walls)
        group.walls.push_back(*wall);
    return group;
}

// The pool a group belongs to: its lead's processorPoolID (a projector member drives no unit).
const std::optional<QUuid> &poolOf(const ProcessorGroupRef &group)
{
    return groupLead(group.members()).processorPoolID;
}

// Pools of the groups whose first screen names one, in order of their first group.
std::vector<ProcessorPoolRef> poolsOf(const std::vector<ProcessorGroupRef> &groups)
{
    std::vector<ProcessorPoolRef> pools;
    QHash<QUuid, size_t> indexByKey;
    for (const ProcessorGroupRef &group : groups) {
        if (!poolOf(group))
            continue;
        const QUuid key = *poolOf(group);
        const auto it = indexByKey.constFind(key);
        size_t index = 0;
        if (it == indexByKey.cend()) {
            index = pools.size();
            indexByKey.insert(key, index);
            pools.push_back(ProcessorPoolRef{key, {}});
        } else {
            index = *it;
        }
        pools[index].groups.push_back(group);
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

std::vector<const ScreenWall *> ProjectStore::activeWallRefs() const
{
    std::vector<const ScreenWall *> active;
    active.reserve(m_walls.size());
    for (const ScreenWall &wall : m_walls) {
        if (hasPanels(wall))
            active.push_back(&wall);
    }
    return active;
}

bool ProjectStore::hasActiveWalls() const
{
    return std::any_of(m_walls.begin(), m_walls.end(), [](const ScreenWall &wall) { return hasPanels(wall); });
}

int64_t ProjectStore::totalProcessorCount() const
{
    int64_t total = 0;
    for (const ProcessorGroupRef &group : keptGroupRefs()) {
        // A mirrored group drives every member from a processor of its own; a lone screen one.
        const ScreenWall &first = groupLead(group.members());
        total += (first.processorGroupID && first.groupMirrorMode) ? int64_t(group.walls.size()) : 1;
    }
    return total;
}

int64_t ProjectStore::totalPanelCount() const
{
    int64_t total = 0;
    for (const ScreenWall &wall : m_walls) {
        if (hasPanels(wall))
            total = addSaturating(total, ledPanelCount(wall));
    }
    return total;
}

double ProjectStore::totalWeightLbs() const
{
    double total = 0.0;
    for (const ProcessorGroupRef &group : keptGroupRefs())
        total += groupWeight(group.members()).total;
    return total;
}

QString ProjectStore::totalWeightText() const
{
    return wholeWeightText(totalWeightLbs(), m_useMetric);
}

int64_t ProjectStore::totalSignalPorts() const
{
    // Each group as its card shows it, wired or not: the members packed together as the route
    // packs them, not each on its own.
    double sum = 0.0;
    for (const ProcessorGroupRef &group : keptGroupRefs())
        sum += plannedSignalPorts(group.members());
    return ceilOr(sum);
}

std::vector<ProcessorGroup> ProjectStore::processorGroups() const
{
    std::vector<ProcessorGroup> groups;
    const std::vector<ProcessorGroupRef> &refs = keptGroupRefs();
    groups.reserve(refs.size());
    for (const ProcessorGroupRef &ref : refs)
        groups.push_back(groupOf(ref));
    return groups;
}

std::vector<ProcessorGroupRef> ProjectStore::processorGroupRefs() const
{
    // Groups in order of their first member, so every figure that depends on the order (a
    // pool's first group) is the same on every read and every run.
    return keptGroupRefs();
}

const std::vector<ProcessorGroupRef> &ProjectStore::keptGroupRefs() const
{
    KeptGroups &kept = m_keptGroups;
    bool same = kept.first == m_walls.data() && kept.keys.size() == m_walls.size();
    for (size_t i = 0; same && i < m_walls.size(); ++i)
        same = kept.keys[i] == groupKey(m_walls[i]);
    if (!same) {
        kept.first = m_walls.data();
        kept.keys.clear();
        kept.keys.reserve(m_walls.size());
        for (const ScreenWall &wall : m_walls)
            kept.keys.push_back(groupKey(wall));
        kept.groups = groupMembers(m_walls);
    }
    return kept.groups;
}

std::vector<ProcessorPool> ProjectStore::processorPools() const
{
    std::vector<ProcessorPool> pools;
    for (const ProcessorPoolRef &ref : processorPoolRefs()) {
        ProcessorPool &pool = pools.emplace_back(ProcessorPool{ref.poolID, {}});
        for (const ProcessorGroupRef &group : ref.groups)
            pool.groups.push_back(groupOf(group));
    }
    return pools;
}

std::vector<ProcessorPoolRef> ProjectStore::processorPoolRefs() const
{
    return poolsOf(keptGroupRefs());
}

int64_t ProjectStore::pooledProcessorCount() const
{
    int64_t sum = 0;
    const std::vector<ProcessorGroupRef> &groups = keptGroupRefs();
    for (const ProcessorGroupRef &group : groups) {
        // Pooled groups count only through their pool, below.
        if (poolOf(group))
            continue;
        sum = addSaturating(sum, unitPlan(group.members()).total());
    }
    for (const ProcessorPoolRef &pool : poolsOf(groups))
        sum = addSaturating(sum, processorCount(pool));
    return sum;
}

} // namespace vm
