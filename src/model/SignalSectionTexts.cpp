/*
 * Turns a screen's processor, redundancy and group into menu texts, badges and read-outs, and
 * applies a processor change to the screen. Only settleHeliosRedundancy and changeProcessor write
 * to a wall. Helios redundancy is held twice, as a mode and as two flags, and
 * heliosRedundancyFlags is the mapping from one to the other that the settling code builds on. The
 * requirement row and the panels-per-port figures also read the other walls, to find those in the
 * same processor group.
 */
#include "model/SignalSectionTexts.h"

#include "model/GroupMembership.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace vm {

QString processorMenuEntryText(ProcessorType value)
{
    if (isUnreleasedProcessor(value))
        return storedText(value) + QStringLiteral(u" — coming soon");
    return storedText(value);
}

bool processorMenuEntryEnabled(ProcessorType value)
{
    return !isUnreleasedProcessor(value);
}

bool isUnreleasedProcessor(ProcessorType value)
{
    return value == ProcessorType::bromptonSQ200;
}

std::optional<BitDepth> bitDepthAfterProcessorChange(BitDepth current, ProcessorType processor)
{
    const std::vector<BitDepth> offered = availableBitDepths(processor);
    if (std::find(offered.begin(), offered.end(), current) != offered.end())
        return std::nullopt;
    // front() needs a non-empty list, so availableBitDepths has to offer at least one depth for
    // the processor passed here.
    return offered.front();
}

QString heliosRedundancyMenuText(HeliosRedundancyMode mode)
{
    switch (mode) {
    case HeliosRedundancyMode::none:
        return QStringLiteral("None");
    case HeliosRedundancyMode::tileLink:
        return QStringLiteral(u"Seamless Loop – Tile Link");
    case HeliosRedundancyMode::seamlessSwitch:
        return QStringLiteral(u"Seamless Loop – Switch");
    case HeliosRedundancyMode::dualHelios:
        return QStringLiteral("Seamless");
    }
    // Reached only by a value outside the enumerators. With no default label, a compiler can warn
    // when a newly added mode is missing from the switch.
    return {};
}

std::optional<QString> heliosRedundancyMenuHeading(HeliosRedundancyMode mode)
{
    switch (mode) {
    case HeliosRedundancyMode::none:
        return std::nullopt;
    case HeliosRedundancyMode::tileLink:
    case HeliosRedundancyMode::seamlessSwitch:
        return QStringLiteral("Single Helios");
    case HeliosRedundancyMode::dualHelios:
        return QStringLiteral("Dual Helios");
    }
    return std::nullopt;
}

RedundancyFlags heliosRedundancyFlags(HeliosRedundancyMode mode)
{
    // No mode sets both flags: the two loop modes set signal redundancy alone, dualHelios
    // processor redundancy alone, and none leaves both off.
    const bool loop = mode == HeliosRedundancyMode::tileLink || mode == HeliosRedundancyMode::seamlessSwitch;
    return {loop, mode == HeliosRedundancyMode::dualHelios};
}

HeliosRedundancy heliosRedundancyOfFlags(HeliosRedundancyMode mode, RedundancyFlags flags)
{
    const RedundancyFlags used = heliosRedundancyFlags(mode);
    // The last test matters only for none with both flags off, as the other modes already pass on
    // the flag they use. Flags the mode does not use are cleared: tileLink with {true, true} stays
    // tileLink and comes back with {true, false}.
    if ((used.redundancy && flags.redundancy) || (used.processorRedundancy && flags.processorRedundancy)
        || (used == flags))
        return {mode, used};
    HeliosRedundancyMode amounts = HeliosRedundancyMode::none;
    // Signal redundancy is tested first and so wins when both flags are on, which can reach this
    // point only from none: none with {true, true} becomes seamlessSwitch with {true, false}. A
    // dualHelios with {true, false} ends the same way.
    if (flags.redundancy)
        amounts = HeliosRedundancyMode::seamlessSwitch;
    else if (flags.processorRedundancy)
        amounts = HeliosRedundancyMode::dualHelios;
    return {amounts, heliosRedundancyFlags(amounts)};
}

bool settleHeliosRedundancy(ScreenWall &wall)
{
    if (wall.processorType != ProcessorType::megapixelHelios)
        return false;
    const HeliosRedundancy settled =
        heliosRedundancyOfFlags(wall.heliosRedundancyMode, {wall.redundancy, wall.processorRedundancy});
    const HeliosRedundancy before{wall.heliosRedundancyMode, {wall.redundancy, wall.processorRedundancy}};
    // Mode and flags are compared together, so true means that a field really differs. Once
    // written, the flags equal those of the mode, and a second call returns false.
    if (settled == before)
        return false;
    wall.heliosRedundancyMode = settled.mode;
    wall.redundancy = settled.flags.redundancy;
    wall.processorRedundancy = settled.flags.processorRedundancy;
    return true;
}

void changeProcessor(ScreenWall &wall, ProcessorType processor)
{
    // The old processor has to be read before processorType is overwritten below. Only a crossing
    // onto or off Helios saves or restores, so choosing Helios again does not replace the kept
    // settings with the ones the Helios runs on.
    const bool wasHelios = wall.processorType == ProcessorType::megapixelHelios;
    const bool toHelios = processor == ProcessorType::megapixelHelios;
    if (toHelios && !wasHelios) {
        wall.redundancyBeforeHelios =
            RedundancyBeforeHelios{wall.heliosRedundancyMode, wall.redundancy, wall.processorRedundancy};
    } else if (wasHelios && !toHelios && wall.redundancyBeforeHelios) {
        wall.heliosRedundancyMode = wall.redundancyBeforeHelios->heliosRedundancyMode;
        wall.redundancy = wall.redundancyBeforeHelios->redundancy;
        wall.processorRedundancy = wall.redundancyBeforeHelios->processorRedundancy;
        wall.redundancyBeforeHelios.reset();
    }
    wall.processorType = processor;
    if (const std::optional<BitDepth> depth = bitDepthAfterProcessorChange(wall.bitDepth, processor))
        wall.bitDepth = *depth;
    // This has to follow the write of processorType, which decides whether the wall is settled at
    // all. Off a Helios it does nothing, so the settings restored above stand.
    settleHeliosRedundancy(wall);
}

std::vector<size_t> heliosRedundancyTargets(const QUuid &wallID, const std::vector<ScreenWall> &walls)
{
    const auto edited = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == wallID; });
    if (edited == walls.end())
        return {};
    // A wall without a group is answered here because two empty group ids compare equal: the loop
    // below would otherwise pick every ungrouped wall.
    if (!edited->processorGroupID)
        return {size_t(edited - walls.begin())};
    std::vector<size_t> targets;
    for (size_t i = 0; i < walls.size(); ++i) {
        if (walls[i].processorGroupID == edited->processorGroupID)
            targets.push_back(i);
    }
    return targets;
}

QString processorRedundancyNote(ProcessorType value)
{
    return QStringLiteral("Doubles ") + shortName(value) + QStringLiteral(" count and fiber cable quantities");
}

std::optional<QString> processorBadgeText(const ScreenWall &wall)
{
    return processorBadgeText(processorWarnings(wall));
}

std::optional<QString> processorBadgeText(const std::optional<QString> &warnings)
{
    if (!warnings)
        return std::nullopt;
    // Only a text equal to the constant as a whole gives this badge; a warnings text that holds
    // anything more asks for a split.
    if (*warnings == kWindowShowsNoPanelText)
        return QStringLiteral("Window shows no panel");
    return QStringLiteral("Split required");
}

ProcessorRequirement processorRequirement(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    // The warnings go in as a callable, so processorWarnings runs only when a count above one is
    // reported.
    return processorRequirement(wall, walls, [&] { return processorWarnings(wall); });
}

ProcessorRequirement processorRequirement(const ScreenWall &wall, const std::vector<ScreenWall> &walls,
                                          const std::function<std::optional<QString>()> &warnings)
{
    using Kind = ProcessorRequirement::Kind;
    if (const std::optional<QUuid> &group = wall.processorGroupID) {
        QStringList partners;
        for (const ScreenWall &w : walls) {
            // A wall whose own id is the group id counts as a partner even when it does not carry
            // that group id itself. The asking wall is left out.
            if ((w.processorGroupID == group || w.id == *group) && w.id != wall.id)
                partners << (w.name.isEmpty() ? QStringLiteral("Unnamed") : w.name);
        }
        // A grouped wall with no partner in the list gets an empty requirement; it does not go on
        // to the count or standalone rows.
        if (partners.isEmpty())
            return {};
        return {Kind::shared, QStringLiteral("Shared processor with: ") + partners.join(QStringLiteral(", ")), {}};
    }
    if (usesProcessorUnits(wall)) {
        // The screen's plan, as the statistics, the totals and the gear list count it.
        const ScreenWall *const self[] = {&wall};
        const int64_t n = unitPlan(self).total();
        // A total of one or less falls through to the standalone row, which needs panels in both
        // directions.
        if (n > 1)
            return {Kind::count,
                    QStringLiteral("Requires ") + QString::number(n) + QStringLiteral(u" × ")
                        + shortName(wall.processorType),
                    warnings()};
    }
    if (wall.widthPanels != 0 && wall.heightRows != 0)
        return {Kind::standalone, QStringLiteral(u"Standalone — 1 × ") + shortName(wall.processorType), {}};
    return {};
}

PanelsPerPortReadout maxPanelsPerPortReadout(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    // The group's first screen of each product, keyed by the product's stored text.
    std::map<QString, const ScreenWall *> firstByProduct;
    if (wall.processorGroupID) {
        for (const ScreenWall &w : walls) {
            if (w.processorGroupID == wall.processorGroupID)
                firstByProduct.try_emplace(storedText(w.product), &w);
        }
    }
    // An ungrouped wall leaves the map empty and returns here too, so the group id can be
    // dereferenced below without another check.
    if (firstByProduct.size() < 2)
        return {QStringLiteral(" ") + formatQuantity(panelsPerPort(wall)), {}};
    // Each product's panels at the port budget the group's ports are worked at, its lead's, so
    // that no member's own settings, nor which member stands first, move a row.
    const ScreenWall *lead = groupPageLead(*wall.processorGroupID, walls);
    PanelsPerPortReadout readout;
    for (const auto &[product, first] : firstByProduct) {
        // The copy takes all its settings from the lead, or from the asking wall when no lead is
        // found, and then only the product and its specs are swapped. A group with products A, A
        // and B gives two rows, with A's label and specs from the first A.
        ScreenWall atBudget = lead ? *lead : wall;
        atBudget.product = first->product;
        atBudget.customSpec = first->customSpec;
        atBudget.projectorSpec = first->projectorSpec;
        readout.rows.push_back({productShortLabel(*first), formatQuantity(panelsPerPort(atBudget))});
    }
    return readout;
}

} // namespace vm
