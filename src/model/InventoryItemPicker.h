#pragma once
// What the "Add Inventory Items" sheet shows and writes, as plain functions of the client
// inventories and the sheet's state: the client it starts on, the items still to pick, and
// the manual additions that confirming makes.

#include "model/ClientInventory.h"
#include "model/ManualAddition.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <vector>

namespace vm {

// An item waiting to be added; the stock is a copy taken when it was picked, only shown.
struct PendingInventoryItem
{
    QUuid id;
    QString itemName;
    int64_t qty = 1;
    int64_t stock = 0;
};

struct AvailableInventoryItem
{
    QString name;
    int64_t stock = 0;

    bool operator==(const AvailableInventoryItem &other) const = default;
};

// The first inventory of exactly that id, or none.
const ClientInventory *inventoryWithID(const std::vector<ClientInventory> &inventories, const QString &id);

// The active client when an inventory of that id exists, else the first inventory's id, else "".
QString initialPickerClientID(const std::vector<ClientInventory> &inventories, const QString &activeClientID);

// The inventory's items not pending, whose name contains the search as typed (spaces count;
// any letter case, accents count), ordered by code points: capitals before small letters.
std::vector<AvailableInventoryItem> availableInventoryItems(const ClientInventory *inventory,
                                                            const std::vector<PendingInventoryItem> &pending,
                                                            const QString &searchText);

// The addition of one pending item for the client selected at confirmation: at least 1, filed
// under the category the selected inventory gives the name (Additions without one).
ManualAddition pickedManualAddition(const PendingInventoryItem &item, const QString &clientID,
                                    const ClientInventory *selected);

// "Add Item (1)", "Add Items (0)", "Add Items (3)".
QString addInventoryItemsButtonTitle(size_t pendingCount);

} // namespace vm
