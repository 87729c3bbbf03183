/*
 * Works out what an item-picking sheet shows and writes: the client it starts on, the items still
 * open to pick, the record made from a picked item and the button text. The functions keep no
 * state, so the caller passes the current inventories, pending items and search text on each call.
 * A null inventory pointer means that none is selected, and is accepted wherever one is taken.
 */
#include "model/InventoryItemPicker.h"

#include "model/GearCategory.h"
#include "model/Text.h"

#include <QSet>

#include <algorithm>

namespace vm {

const ClientInventory *inventoryWithID(const std::vector<ClientInventory> &inventories, const QString &id)
{
    const auto it = std::find_if(inventories.begin(), inventories.end(),
                                 [&](const ClientInventory &inventory) { return inventory.id == id; });
    // Points into the caller's vector, so it holds only until that vector changes or goes away.
    return it == inventories.end() ? nullptr : &*it;
}

QString initialPickerClientID(const std::vector<ClientInventory> &inventories, const QString &activeClientID)
{
    if (inventoryWithID(inventories, activeClientID))
        return activeClientID;
    return inventories.empty() ? QString() : inventories.front().id;
}

std::vector<AvailableInventoryItem> availableInventoryItems(const ClientInventory *inventory,
                                                            const std::vector<PendingInventoryItem> &pending,
                                                            const QString &searchText)
{
    std::vector<AvailableInventoryItem> items;
    if (!inventory)
        return items;
    // Collected once, so that each inventory name costs one hash lookup instead of a walk through
    // the pending items; names must match exactly, letter case included.
    QSet<QString> pendingNames;
    for (const PendingInventoryItem &item : pending)
        pendingNames.insert(item.itemName);
    for (const auto &[name, entry] : inventory->items) {
        if (pendingNames.contains(name))
            continue;
        if (!searchText.isEmpty() && !name.contains(searchText, Qt::CaseInsensitive))
            continue;
        items.push_back({name, entry.inStock});
    }
    // The map's order is UTF-16 order already; this only moves names with characters above U+FFFF.
    std::stable_sort(items.begin(), items.end(), [](const AvailableInventoryItem &a, const AvailableInventoryItem &b) {
        return precedesByCodePoints(a.name, b.name);
    });
    return items;
}

ManualAddition pickedManualAddition(const PendingInventoryItem &item, const QString &clientID,
                                    const ClientInventory *selected)
{
    ManualAddition addition;
    addition.clientID = clientID;
    addition.itemName = item.itemName;
    // A quantity of 0 or -3 becomes 1; 5 stays 5.
    addition.qty = std::max<int64_t>(item.qty, 1);
    QString category;
    // A pending item carries no category, so it is looked up by name now. With no inventory, or a
    // name it does not list, the text stays empty and lenientInit decides from that.
    if (selected) {
        if (const auto it = selected->items.find(item.itemName); it != selected->items.end())
            category = it->second.category;
    }
    addition.category = lenientInit(category);
    return addition;
}

QString addInventoryItemsButtonTitle(size_t pendingCount)
{
    return QStringLiteral("Add %1 (%2)")
        .arg(pendingCount == 1 ? QStringLiteral("Item") : QStringLiteral("Items"))
        .arg(pendingCount);
}

} // namespace vm
