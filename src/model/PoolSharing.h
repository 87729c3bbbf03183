#pragma once
// The processor-pool section of the statistics column: the edited screen's pool, the pool's
// other groups, the groups that may share a processor unit with the screen's group, and the
// texts of the pool box and the picker.

#include "model/ProcessorGroup.h"
#include "model/ProcessorPool.h"
#include "model/ScreenWall.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace vm {

// The group as every list names it (listedDisplayName of its first screen); "Group" without
// screens.
QString groupDisplayName(const ProcessorGroup &group);

// Another group with screens, on the edited screen's processor, in no pool or in the screen's;
// never a group of projector screens, nor any group for an edited projector screen.
bool isPoolShareCandidate(const ProcessorGroup &group, const std::optional<QUuid> &ownGroupID,
                          const ScreenWall &edited);

struct PoolSharing
{
    std::optional<ProcessorPool> pool;
    // The pool's groups but the edited screen's own, in the pool's order.
    std::vector<ProcessorGroup> otherGroups;
    std::vector<ProcessorGroup> candidates;
    // The candidates in no pool yet: the only ones offered for linking.
    std::vector<ProcessorGroup> poolLessCandidates;
};

// `groups` and `pools` as the store lists them.
PoolSharing poolSharing(const ScreenWall &edited, const std::vector<ProcessorGroup> &groups,
                        const std::vector<ProcessorPool> &pools);

// "Combined: 40 ports · 2 SX40".
QString poolCapacityText(const ProcessorPool &pool);
// Over when the ports or the pixels exceed one unit's capacity; reaching it is not.
bool isPoolOverCapacity(const ProcessorPool &pool);

// "Share Processor" before the first link, "Add to Pool" once in a pool.
QString sharePoolTitle(bool inPool);
QString sharePoolPrompt(ProcessorType processor);
// A candidate's ports (wired when the wiring stands) and kilopixels of its screens that use
// processor units: "12 ports · 2621K px".
QString poolCandidateText(const ProcessorGroup &group);

} // namespace vm
