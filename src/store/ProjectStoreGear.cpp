// ProjectStore: the project's gear list (the engine's lines, manual additions, overrides by
// item name) and the operations that edit the overrides and additions.

#include "store/ProjectStore.h"

#include "model/GearCategory.h"
#include "model/GearEngine.h"
#include "wiring/router/WiringTabRoutes.h"

#include <algorithm>

namespace vm {

namespace {

constexpr int64_t kManualLineOrderBase = 20000;

GearItem manualLine(const ManualAddition &addition, int64_t position)
{
    GearItem item;
    item.name = addition.itemName;
    item.category = addition.category;
    // Manual lines are kept whatever their quantity, 0 included.
    item.calculated = addition.qty;
    item.spare = 0;
    item.casesNeeded = 0;
    item.notes = QStringLiteral("Added from ") + addition.clientID + QStringLiteral(" inventory");
    item.manualAdditionID = addition.id;
    item.insertionOrder = kManualLineOrderBase + position;
    return item;
}

} // namespace

std::vector<GearItem> ProjectStore::computedGearItems() const
{
    // Screens whose power is not routed yet count the Socapex outputs and jumps of the route they
    // will be given.
    const std::vector<PlannedPowerRoute> planned = plannedPowerRoutes(m_walls, m_powerStandard);
    // One combination of distros for the whole show, sized for its most loaded phase at full
    // white on the circuits every page reads: a balanced total would leave that phase short.
    const PhaseValues fullWhite = phaseAmpsFullWhite();
    // A stored wiring over its limits or leaving panels off is named on the lines cabled from it.
    const std::vector<QString> powerWarnings = powerWiringWarnings(m_walls, m_powerStandard);
    return calculateGearItems(m_gearTemplates, usedSocapexOutputCount(planned), m_useMetric, activeWallRefs(),
                              processorGroupRefs(), fullWhite.at(largestPhase(fullWhite)), plannedPowerJumps(planned),
                              powerWarnings);
}

std::vector<GearItem> ProjectStore::gearListItems() const
{
    std::vector<GearItem> items = computedGearItems();
    items.reserve(items.size() + m_manualAdditions.size());
    for (size_t i = 0; i < m_manualAdditions.size(); ++i)
        items.push_back(manualLine(m_manualAdditions[i], static_cast<int64_t>(i)));

    // An override acts on every line of its name, computed or manual.
    if (!m_gearOverrides.empty()) {
        for (GearItem &item : items) {
            const auto it = m_gearOverrides.find(item.name);
            if (it == m_gearOverrides.end())
                continue;
            if (it->second.calculated)
                item.calculated = *it->second.calculated;
            if (it->second.spare)
                item.spare = *it->second.spare;
        }
    }
    return items;
}

void ProjectStore::setGearOverride(const QString &name, std::optional<int64_t> calculated, std::optional<int64_t> spare)
{
    // The quantity and the spare cells each send one figure; both end up in one entry.
    GearOverride entry;
    if (const auto it = m_gearOverrides.find(name); it != m_gearOverrides.end())
        entry = it->second;
    if (calculated)
        entry.calculated = calculated;
    if (spare)
        entry.spare = spare;
    GearOverrides overrides = m_gearOverrides;
    overrides[name] = entry;
    setGearOverrides(std::move(overrides));
}

void ProjectStore::addManualAdditions(const std::vector<ManualAddition> &additions)
{
    std::vector<ManualAddition> all = m_manualAdditions;
    all.insert(all.end(), additions.begin(), additions.end());
    setManualAdditions(std::move(all));
}

void ProjectStore::removeManualAddition(QUuid id)
{
    std::vector<ManualAddition> kept = m_manualAdditions;
    std::erase_if(kept, [&](const ManualAddition &addition) { return addition.id == id; });
    setManualAdditions(std::move(kept));
}

void ProjectStore::recategorizeManualAdditions(const std::map<QString, InventoryEntry> &items)
{
    if (m_manualAdditions.empty())
        return;
    std::vector<ManualAddition> additions = m_manualAdditions;
    bool changed = false;
    for (ManualAddition &addition : additions) {
        if (addition.category != GearCategory::additions)
            continue;
        const auto it = items.find(addition.itemName);
        const GearCategory category = lenientInit(it == items.end() ? QString() : it->second.category);
        if (category == GearCategory::additions)
            continue;
        addition.category = category;
        changed = true;
    }
    // One write for all re-filed entries; none when nothing moved, so the gear list can call
    // this on every showing without marking the project edited.
    if (changed)
        setManualAdditions(std::move(additions));
}

void ProjectStore::saveGearTemplate(const GearTemplate &edited)
{
    std::vector<GearTemplate> templates = m_gearTemplates;
    const auto same = std::find_if(templates.begin(), templates.end(),
                                   [&](const GearTemplate &t) { return t.id == edited.id; });
    // A template removed while it was being edited comes back rather than being lost.
    if (same != templates.end())
        *same = edited;
    else
        templates.push_back(edited);
    setGearTemplates(std::move(templates));
}

void ProjectStore::removeGearTemplate(QUuid id)
{
    std::vector<GearTemplate> templates = m_gearTemplates;
    std::erase_if(templates, [&](const GearTemplate &t) { return t.id == id; });
    setGearTemplates(std::move(templates));
}

void ProjectStore::moveGearTemplates(const std::set<size_t> &offsets, size_t destination)
{
    std::vector<GearTemplate> before;
    std::vector<GearTemplate> moved;
    std::vector<GearTemplate> after;
    for (size_t i = 0; i < m_gearTemplates.size(); ++i) {
        if (offsets.count(i))
            moved.push_back(m_gearTemplates[i]);
        else
            (i < destination ? before : after).push_back(m_gearTemplates[i]);
    }
    before.insert(before.end(), moved.begin(), moved.end());
    before.insert(before.end(), after.begin(), after.end());
    setGearTemplates(std::move(before));
}

void ProjectStore::deleteGearTemplates(const std::set<size_t> &offsets)
{
    std::vector<GearTemplate> kept;
    for (size_t i = 0; i < m_gearTemplates.size(); ++i) {
        if (!offsets.count(i))
            kept.push_back(m_gearTemplates[i]);
    }
    setGearTemplates(std::move(kept));
}

bool ProjectStore::addLibraryGearTemplate(const GearTemplate &libraryTemplate)
{
    const bool taken = std::any_of(m_gearTemplates.begin(), m_gearTemplates.end(),
                                   [&](const GearTemplate &t) { return t.name == libraryTemplate.name; });
    if (taken)
        return false;
    GearTemplate copy = libraryTemplate;
    copy.id = newUuid();
    copy.isBuiltIn = false;
    std::vector<GearTemplate> templates = m_gearTemplates;
    templates.push_back(std::move(copy));
    setGearTemplates(std::move(templates));
    return true;
}

} // namespace vm
