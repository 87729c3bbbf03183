/*
 * Widens one screen's choice to a set of group keys, then to the ids of their screens, which the
 * store updates in one call.
 */
#include "store/ProcessorChoice.h"

#include "model/SignalSectionTexts.h"
#include "store/ProjectStore.h"

#include <QHash>

#include <optional>
#include <set>

namespace vm {

void setProcessorType(ProjectStore &store, QUuid wallID, ProcessorType processor)
{
    const ScreenWall *screen = store.findWall(wallID);
    if (!screen)
        return;
    // A screen in no group is keyed by its own id, as a group of one.
    const auto groupKey = [](const ScreenWall &w) { return w.processorGroupID.value_or(w.id); };

    // A group is in the pool its first screen holds, as the totals count it.
    QHash<QUuid, std::optional<QUuid>> poolOfGroup;
    for (const ScreenWall &w : store.walls()) {
        // Tests for the key, not the pool: if the first screen has none, a later member's pool is
        // ignored.
        if (!poolOfGroup.contains(groupKey(w)))
            poolOfGroup.insert(groupKey(w), w.processorPoolID);
    }
    const std::optional<QUuid> poolID = poolOfGroup.value(groupKey(*screen));
    std::set<QUuid> groups{groupKey(*screen)};
    // Two empty optionals compare equal, so without this check every group without a pool would
    // join.
    if (poolID) {
        for (auto it = poolOfGroup.cbegin(); it != poolOfGroup.cend(); ++it) {
            if (it.value() == poolID)
                groups.insert(it.key());
        }
    }
    std::set<QUuid> ids;
    for (const ScreenWall &w : store.walls()) {
        if (groups.contains(groupKey(w)))
            ids.insert(w.id);
    }
    store.updateWalls(ids, [processor](ScreenWall &w) { changeProcessor(w, processor); });
}

} // namespace vm
