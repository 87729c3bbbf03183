/*
 * Reads a hand-added gear line from a JSON object and writes it back under the same keys, with the
 * category stored as text.
 */
#include "model/ManualAddition.h"

#include "model/Json.h"

namespace vm {

template <>
std::optional<ManualAddition> fromJson<ManualAddition>(const QJsonObject &object, QString *error)
{
    json::JsonReader reader(object, QStringLiteral("ManualAddition"));
    ManualAddition a;
    reader.required("id", a.id, json::toUuid);
    reader.required("clientID", a.clientID, json::toString);
    reader.required("itemName", a.itemName, json::toString);
    reader.required("qty", a.qty, json::toInt64);
    // The value already in a.category is the default, so the struct's initializer decides it.
    reader.withDefault("category", a.category, json::enumByText(fromStoredText<GearCategory>));
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return a;
}

QJsonObject toJson(const ManualAddition &a)
{
    // The cast picks QJsonValue's qint64 constructor; where int64_t is long, the call would be
    // ambiguous.
    return QJsonObject{
        {QStringLiteral("id"), json::fromUuid(a.id)},
        {QStringLiteral("clientID"), a.clientID},
        {QStringLiteral("itemName"), a.itemName},
        {QStringLiteral("qty"), static_cast<qint64>(a.qty)},
        {QStringLiteral("category"), storedText(a.category)},
    };
}

} // namespace vm
