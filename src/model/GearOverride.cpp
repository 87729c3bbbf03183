/*
 * Reads and writes a gear override as a JSON object in which a missing key means that the computed
 * value applies.
 */
#include "model/GearOverride.h"

#include "model/Json.h"

namespace vm {

template <>
std::optional<GearOverride> fromJson<GearOverride>(const QJsonObject &object, QString *error)
{
    json::JsonReader reader(object, QStringLiteral("GearOverride"));
    GearOverride o;
    reader.optional("calculated", o.calculated, json::toInt64);
    reader.optional("spare", o.spare, json::toInt64);
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return o;
}

QJsonObject toJson(const GearOverride &o)
{
    QJsonObject object;
    // This tests presence, not value: an override of 0 is written as 0 and is not the same as no
    // override.
    if (o.calculated)
        object.insert(QStringLiteral("calculated"), static_cast<qint64>(*o.calculated));
    if (o.spare)
        object.insert(QStringLiteral("spare"), static_cast<qint64>(*o.spare));
    return object;
}

} // namespace vm
