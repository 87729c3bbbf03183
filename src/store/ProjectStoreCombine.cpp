// Forming a processor group from a primary screen and chosen screens or groups.

#include "store/ProjectStore.h"

#include "model/SignalSectionTexts.h"
#include "store/WallWrites.h"

#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <vector>

namespace vm {

using namespace wallwrites;

namespace {

void clearGroup(ScreenWall &w) { w.processorGroupID.reset(); }

} // namespace

void ProjectStore::combineScreens(QUuid primaryID, const std::set<QUuid> &chosenIDs)
{
    // Everything the steps below decide by is taken now, before the first write.
    std::set<QUuid> fullSet = chosenIDs;
    fullSet.insert(primaryID);

    // The screens leave their groups before they join the new one: a route made by hand over
    // screens that end up together again keeps them. Routed once, after the last write.
    ++m_routesHeld;
    const auto routeOnce = qScopeGuard([this] {
        if (--m_routesHeld == 0)
            refreshSignalWiringIfLayoutChanged();
    });

    const std::optional<ScreenWall> primary = wall(primaryID);
    const std::optional<QUuid> primaryOldGroup = primary ? primary->processorGroupID : std::nullopt;

    std::vector<QUuid> oldMembers;
    if (primaryOldGroup) {
        for (const ScreenWall &w : m_walls) {
            if (wallInGroup(w, *primaryOldGroup))
                oldMembers.push_back(w.id);
        }
        if (oldMembers.size() < 2)
            oldMembers.clear();
    }

    std::map<QUuid, std::vector<QUuid>> takenFromOtherGroups;
    for (const QUuid &id : chosenIDs) {
        const std::optional<ScreenWall> screen = wall(id);
        if (screen && screen->processorGroupID && screen->processorGroupID != primaryOldGroup)
            takenFromOtherGroups[*screen->processorGroupID].push_back(id);
    }

    const auto inGroup = [this](const QUuid &groupID) {
        return [this, groupID](const ScreenWall &w) { return wallInGroup(w, groupID); };
    };
    // Clears the group of the one screen still holding it: a group of one dissolves.
    const auto dissolveIfSingle = [&](const QUuid &groupID) {
        if (countWalls(*this, inGroup(groupID)) != 1)
            return;
        const QUuid last = std::find_if(m_walls.begin(), m_walls.end(), inGroup(groupID))->id;
        updateWall(last, clearGroup);
    };

    updateWall(primaryID, clearGroup);
    if (primaryOldGroup)
        dissolveIfSingle(*primaryOldGroup);

    if (chosenIDs.empty()) {
        // "Set Standalone".
        updateWall(primaryID, [](ScreenWall &w) { w.subgroupID.reset(); });
        return;
    }

    for (const QUuid &id : chosenIDs) {
        const std::optional<ScreenWall> screen = wall(id);
        if (!screen)
            continue;
        const std::optional<QUuid> noted = screen->processorGroupID;
        updateWall(id, clearGroup);
        if (noted)
            dissolveIfSingle(*noted);
    }

    const QUuid newGroup = newUuid();
    for (const QUuid &id : fullSet) {
        if (!updateWall(id, [&](ScreenWall &w) { w.processorGroupID = newGroup; }))
            continue;
        updateWall(id, [](ScreenWall &w) { w.subgroupID.reset(); });
    }

    // Screens that came from one earlier group stay together as a subgroup named after it.
    if (primaryOldGroup && oldMembers.size() >= 2) {
        for (const QUuid &id : oldMembers) {
            if (fullSet.contains(id))
                updateWall(id, [&](ScreenWall &w) { w.subgroupID = primaryOldGroup; });
        }
    }
    for (const auto &[groupID, ids] : takenFromOtherGroups) {
        if (ids.size() < 2)
            continue;
        for (const QUuid &id : ids)
            updateWall(id, [&](ScreenWall &w) { w.subgroupID = groupID; });
    }

    // One colour and one redundancy setting for the group: those of its first screen in the list.
    // A Helios's redundancy is one mode with the flags it sets, and its switches are the group's:
    // a member takes all of them from the first screen, as a screen added to the group does. A
    // Helios member whose first screen is no Helios keeps its mode, and the signal redundancy it
    // takes is settled with that mode as opening a file settles it: what the group leaves behind
    // reads the same live and reopened.
    const auto first = std::find_if(m_walls.begin(), m_walls.end(), inGroup(newGroup));
    if (first != m_walls.end()) {
        const ScreenWall lead = *first;
        const bool helios = lead.processorType == ProcessorType::megapixelHelios;
        for (size_t i = 0; i < m_walls.size(); ++i) {
            if (!wallInGroup(m_walls[i], newGroup))
                continue;
            updateWallAt(i, [&lead](ScreenWall &w) { w.colorIndex = lead.colorIndex; });
            updateWallAt(i, [&lead, helios](ScreenWall &w) {
                w.redundancy = lead.redundancy;
                if (!helios)
                    settleHeliosRedundancy(w);
            });
            if (helios && m_walls[i].processorType == ProcessorType::megapixelHelios) {
                updateWallAt(i, [&lead](ScreenWall &w) {
                    w.processorRedundancy = lead.processorRedundancy;
                    w.heliosRedundancyMode = lead.heliosRedundancyMode;
                    w.heliosSwitchMode = lead.heliosSwitchMode;
                    w.redundancyBeforeHelios = lead.redundancyBeforeHelios;
                });
            }
        }
    }

    arrangeGroupInRow(newGroup);
}

} // namespace vm
