#pragma once
// The stock of one item of a client inventory, as read from the inventory file.

#include <QString>

#include <cstdint>

namespace vm {

struct InventoryEntry
{
    int64_t inStock = 0;
    QString category; // as written in the file; read with lenientInit
    QString notes;
    int64_t cases = 0;

    bool operator==(const InventoryEntry &other) const = default;
};

} // namespace vm
