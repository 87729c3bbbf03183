#pragma once
// One line of the gear list: computed from a template or taken from a manual addition.
// Lines are rebuilt on every computation and never stored.

#include "model/GearCategory.h"
#include "model/Numeric.h"
#include "model/Text.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

namespace vm {

struct GearItem
{
    using GearCategory = vm::GearCategory;

    QUuid id = newUuid();
    QString name;
    GearCategory category = GearCategory::fixtures;
    int64_t calculated = 0;
    int64_t spare = 0;
    int64_t casesNeeded = 0;
    QString notes;
    std::optional<QUuid> manualAdditionID; // absent for computed lines
    int64_t insertionOrder = 0;            // sort key within the category

    // Overrides may hold any 64-bit number, so the sum stops at the limits.
    int64_t total() const { return addSaturating(calculated, spare); }

    bool operator==(const GearItem &other) const = default;
};

} // namespace vm
