#pragma once
// The gear-list engine: turns a project's templates, screens, processor groups, amperage and
// Socapex count into gear lines, one per template whose rule yields at least 1, then one
// fixtures line per custom LED product in use. Pure: nothing is cached, nothing reported.

#include "model/GearItem.h"
#include "model/GearTemplate.h"
#include "model/PowerDistro.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"

#include <QSet>
#include <QUuid>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace vm {

// TRUE1 cables between panel columns that a power wiring uses: in each circuit's chain, the
// steps from a panel to one of another column.
int64_t powerWiringJumps(const std::vector<PowerDistro> &distros);

// What the power route would use where no power wiring is stored yet: the jumps of the routes of
// those screens and groups, and the screens those routes cover.
struct PlannedPowerJumps
{
    int64_t jumps = 0;
    QSet<QUuid> screens;
};

// Template lines in template order (insertionOrder = the template's position, counting the
// templates that produce nothing), then custom-product lines in label order (insertionOrder =
// 10000 + the number of lines before them). No screens: no lines at all.
std::vector<GearItem> calculateGearItems(const std::vector<GearTemplate> &templates, int64_t socapexOutputCount,
                                         bool useMetric, const std::vector<ScreenWall> &walls,
                                         const std::vector<ProcessorGroup> &processorGroups, double totalAmps);
// The same on screens and groups read in place. The jumps of screens without power wiring are
// those of `planned` for the screens it covers, else one less than their columns. Each line whose
// rule counts from the power wiring (distros, Socapex cables, TRUE1 jumps) carries every one of
// `powerWarnings` in its notes, as a processor line carries its units' warnings.
std::vector<GearItem> calculateGearItems(const std::vector<GearTemplate> &templates, int64_t socapexOutputCount,
                                         bool useMetric, WallRefs walls, std::span<const ProcessorGroupRef> processorGroups,
                                         double totalAmps, const PlannedPowerJumps &planned = {},
                                         std::span<const QString> powerWarnings = {});

// Screens keyed by the id of their custom spec, in input order within a group;
// a screen without a spec gets a fresh key of its own.
using CustomProductGroups = std::map<QUuid, std::vector<ScreenWall>>;
using CustomProductGroup = std::pair<QUuid, std::vector<ScreenWall>>;
CustomProductGroups groupWallsByCustomProduct(const std::vector<ScreenWall> &walls);

// The groups in ascending label order (stable).
std::vector<CustomProductGroup> sortedCustomProductGroups(const CustomProductGroups &groups);

// Whether a's label sorts before b's: "<manufacturer> <name>", or the name alone, of the
// first screen's spec (empty without one), compared case-sensitively by code
// points after canonical composition.
bool customProductGroupPrecedes(const CustomProductGroup &a, const CustomProductGroup &b);

// Adds the group's signal ports as the project's total counts them (plannedSignalPorts).
double accumulateSignalPorts(double total, const ProcessorGroup &group);
double accumulateSignalPorts(double total, const ProcessorGroupRef &group);

// Processor units of the groups on one processor type, as the project's processor total counts
// them: groups in one pool count the pool's units once, unpooled groups their planned units.
int64_t processorUnitsOfType(ProcessorType type, const std::vector<ProcessorGroup> &groups);
int64_t processorUnitsOfType(ProcessorType type, std::span<const ProcessorGroupRef> groups);
// The same over every processor type: the project's processor total.
int64_t processorUnitsOfAnyType(std::span<const ProcessorGroupRef> groups);

// Distribution units (XD boxes, QD-S units, network switches) of the groups whose lead
// (groupLead) runs on the type, each group's as its plan has them.
int64_t distributionUnitsOfType(ProcessorType type, std::span<const ProcessorGroupRef> groups);

// Screen filters; each keeps the input order.
std::vector<ScreenWall> hangingNonProjectorWalls(const std::vector<ScreenWall> &walls);
std::vector<ScreenWall> floorNonProjectorWalls(const std::vector<ScreenWall> &walls);
std::vector<ScreenWall> nonProjectorWalls(const std::vector<ScreenWall> &walls);
std::vector<ScreenWall> graphiteWalls(const std::vector<ScreenWall> &walls);
std::vector<ScreenWall> graphiteHalfWalls(const std::vector<ScreenWall> &walls);

// Groups that hold a screen other than a projector, wherever it stands among the members (a
// group of projectors only is left out); a group without screens is kept.
std::vector<ProcessorGroup> nonProjectorProcessorGroups(const std::vector<ProcessorGroup> &groups);
// Non-projector groups with screens whose lead (groupLead) runs on the given processor.
std::vector<ProcessorGroup> processorGroupsOfType(ProcessorType type, const std::vector<ProcessorGroup> &groups);

// The groups with screens whose lead (groupLead) runs on one processor; callers pass a list
// already filtered by nonProjectorProcessorGroups.
std::vector<ProcessorGroup> mctrl4KProcessorGroups(const std::vector<ProcessorGroup> &groups);
std::vector<ProcessorGroup> vx1000ProcessorGroups(const std::vector<ProcessorGroup> &groups);
std::vector<ProcessorGroup> vx4SProcessorGroups(const std::vector<ProcessorGroup> &groups);
std::vector<ProcessorGroup> mctrl660ProcessorGroups(const std::vector<ProcessorGroup> &groups);
std::vector<ProcessorGroup> clx4ProcessorGroups(const std::vector<ProcessorGroup> &groups);
std::vector<ProcessorGroup> clx16ProcessorGroups(const std::vector<ProcessorGroup> &groups);
std::vector<ProcessorGroup> clx20ProcessorGroups(const std::vector<ProcessorGroup> &groups);
std::vector<ProcessorGroup> clx26ProcessorGroups(const std::vector<ProcessorGroup> &groups);
std::vector<ProcessorGroup> clx40ProcessorGroups(const std::vector<ProcessorGroup> &groups);
std::vector<ProcessorGroup> heliosProcessorGroups(const std::vector<ProcessorGroup> &groups);

} // namespace vm
