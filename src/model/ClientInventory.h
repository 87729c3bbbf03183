#pragma once
// One client's stock list, keyed by item name (matched exactly against gear line names).

#include "model/InventoryEntry.h"

#include <QString>

#include <map>

namespace vm {

struct ClientInventory
{
    QString id; // "GENERIC" for the generic inventory
    QString displayName;
    std::map<QString, InventoryEntry> items;

    bool operator==(const ClientInventory &other) const = default;
};

} // namespace vm
