#pragma once
// Whose stored power wiring feeds panels: a projector draws no panel power, so one standing alone,
// or in a group of projectors only, keeps no circuit whatever its wiring holds. Its wiring stays
// stored, and reads again once its product is an LED one.

#include "model/ScreenWall.h"

#include <QSet>
#include <QUuid>

namespace vm {

// The groups with a member that has panels and is no projector.
template <class Walls, class Deref>
QSet<QUuid> groupsWithLedPanels(const Walls &walls, Deref deref)
{
    QSet<QUuid> groups;
    for (const auto &entry : walls) {
        const ScreenWall &wall = deref(entry);
        if (wall.processorGroupID && hasPanels(wall) && !isProjector(wall))
            groups.insert(*wall.processorGroupID);
    }
    return groups;
}

// Whether the screen's stored power wiring is read: an LED screen's always, a projector's only
// where it holds the wiring of a group with LED panels.
inline bool powerWiringFeedsPanels(const ScreenWall &wall, const QSet<QUuid> &ledGroups)
{
    return !isProjector(wall) || (wall.processorGroupID && ledGroups.contains(*wall.processorGroupID));
}

} // namespace vm
