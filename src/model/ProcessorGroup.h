#pragma once
// Screens that share video processors. The first member speaks for the group: its
// processor, redundancies, signal modes, per-port budget, manual canvas size and stored
// signal wiring are the group's. Built afresh by the store from the active screens.

#include "model/ScreenWall.h"

#include <QUuid>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vm {

struct ProcessorGroup
{
    // The members' processorGroupID, or the lone screen's id.
    std::optional<QUuid> groupID;
    // Member screens in project order.
    std::vector<ScreenWall> walls;

    // A group of the given members keyed as the store keys it: the first member's
    // processorGroupID, else its id (absent for no members).
    static ProcessorGroup fromMembers(std::vector<ScreenWall> members);
};

// Ports the group needs: the "Most Efficient" members share ports on the first member's
// budget, the "Simplest" members add their own.
double portsNeeded(const ProcessorGroup &group);

// Whether any member uses the split layout (canvas y, split column, row or column splits).
bool usesSplitCanvas(const ProcessorGroup &group);

// Canvas extents of the members at their group positions.
int64_t combinedCanvasWidth(const ProcessorGroup &group);
int64_t combinedCanvasHeight(const ProcessorGroup &group);

// Canvas extents under the split layout rules.
int64_t splitCanvasWidth(const ProcessorGroup &group);
int64_t splitCanvasHeight(const ProcessorGroup &group);

// The group canvas: the first member's manual size, else split or combined extents.
int64_t canvasWidth(const ProcessorGroup &group);
int64_t canvasHeight(const ProcessorGroup &group);

// Processor units the group needs, processor-redundancy backups included.
int64_t processorCount(const ProcessorGroup &group);

// Processor units without the backups.
int64_t mainProcessorCount(const ProcessorGroup &group);

// Processor units the routing spreads the panels over (the router's unit count): from this
// processor index on, units are processor-redundancy backups. At least 1.
int64_t routingUnitCount(const ProcessorGroup &group);

// Distribution units by calculation.
int64_t distributionUnitsNeeded(const ProcessorGroup &group);

// Counterparts read from the first member's stored wiring. All absent without members,
// without wiring or assignments, or while the wiring leaves panels of the group on no port.
std::optional<double> wiredPortDemand(const ProcessorGroup &group);
std::optional<int64_t> wiredProcessorCount(const ProcessorGroup &group);
std::optional<int64_t> distributionBoxCount(const ProcessorGroup &group);

// The same figures for members given by address, first member first: the store's totals
// work on its own screens this way instead of on copies of them.
using GroupMembers = std::span<const ScreenWall *const>;
double portsNeeded(GroupMembers members);
bool usesSplitCanvas(GroupMembers members);
int64_t combinedCanvasWidth(GroupMembers members);
int64_t combinedCanvasHeight(GroupMembers members);
int64_t splitCanvasWidth(GroupMembers members);
int64_t splitCanvasHeight(GroupMembers members);
int64_t canvasWidth(GroupMembers members);
int64_t canvasHeight(GroupMembers members);
int64_t processorCount(GroupMembers members);
int64_t mainProcessorCount(GroupMembers members);
int64_t routingUnitCount(GroupMembers members);
int64_t distributionUnitsNeeded(GroupMembers members);
std::optional<double> wiredPortDemand(GroupMembers members);
std::optional<int64_t> wiredProcessorCount(GroupMembers members);
std::optional<int64_t> distributionBoxCount(GroupMembers members);

} // namespace vm
