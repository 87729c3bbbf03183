#pragma once
// A processor group made through the store as a user makes one: screens on Brompton M2B added,
// combined, given the group's mode and placed in the group layout; and a store entry found by
// its first screen.

#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"
#include "model/WiringRoutingMode.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <optional>
#include <set>
#include <vector>

namespace vm::test {

enum class GroupMode { plain, mirrored, onePicture };

// `Member` has the screen's product, columns and rows and its group position x and y. Every
// screen is routed in `direction`, with panel redundancy or without; the ids come in the
// members' order.
template <class Member>
std::vector<QUuid> addCombinedGroup(ProjectStore &store, const std::vector<Member> &members, GroupMode mode,
                                    WiringRoutingMode direction, bool redundancy = true)
{
    std::vector<QUuid> ids;
    for (const Member &m : members) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.product = m.product;
            wall.widthPanels = m.columns;
            wall.heightRows = m.rows;
            wall.processorType = ProcessorType::bromptonM2B;
            wall.redundancy = redundancy;
            wall.wiringRoutingMode = direction;
        });
        ids.push_back(id);
    }
    store.combineScreens(ids.front(), std::set<QUuid>(ids.begin() + 1, ids.end()));
    const std::optional<QUuid> groupID = store.wall(ids.front())->processorGroupID;
    EXPECT_TRUE(groupID);
    if (groupID)
        store.setGroupModes(*groupID, mode == GroupMode::mirrored, mode == GroupMode::onePicture);
    for (size_t i = 0; i < ids.size(); ++i)
        store.setGroupPanelPosition(ids[i], members[i].x, members[i].y);
    return ids;
}

// The store's entry (group or lone screen) whose first screen is `first`; a failure and an
// empty entry when there is none.
inline ProcessorGroupRef entryOf(const ProjectStore &store, const QUuid &first)
{
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        if (!ref.walls.empty() && ref.walls.front()->id == first)
            return ref;
    }
    ADD_FAILURE() << "no entry whose first screen is " << first.toString().toStdString();
    return {};
}

} // namespace vm::test
