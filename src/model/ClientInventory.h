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
    // Why the file's items could not be read (then there are none); empty when they were.
    QString unreadableReason = {};

    bool operator==(const ClientInventory &other) const = default;
};

} // namespace vm
