#pragma once
// The user's correction of one gear line, kept in the project by item name; an absent
// value leaves the computed one in force.

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace vm {

struct GearOverride
{
    std::optional<int64_t> calculated;
    std::optional<int64_t> spare;

    bool operator==(const GearOverride &other) const = default;
};

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// Both keys optional: missing or null reads as absent; a wrong JSON type fails.
template <>
std::optional<GearOverride> fromJson<GearOverride>(const QJsonObject &object, QString *error);

// Writes only the values that are present.
QJsonObject toJson(const GearOverride &gearOverride);

} // namespace vm
