#pragma once
// A gear line added by hand from a client inventory.

#include "model/GearCategory.h"
#include "model/Text.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

namespace vm {

struct ManualAddition
{
    QUuid id = newUuid();
    QString clientID; // id of the ClientInventory the item came from
    QString itemName; // the inventory's key
    int64_t qty = 0;
    GearCategory category = GearCategory::additions;

    bool operator==(const ManualAddition &other) const = default;
};

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// id, clientID, itemName and qty are required; a missing or null category reads as Additions,
// a category text that names no case fails.
template <>
std::optional<ManualAddition> fromJson<ManualAddition>(const QJsonObject &object, QString *error);

QJsonObject toJson(const ManualAddition &addition);

} // namespace vm
