/*
 * Converts a gear template to and from a JSON object. Both directions must use the same keys and
 * the same stored texts for the enums, since the reader requires every field that the writer puts
 * out.
 */
#include "model/GearTemplate.h"

#include "model/Json.h"

namespace vm {

template <>
std::optional<GearTemplate> fromJson<GearTemplate>(const QJsonObject &object, QString *error)
{
    json::JsonReader reader(object, QStringLiteral("GearTemplate"));
    GearTemplate t;
    reader.required("id", t.id, json::toUuid);
    reader.required("name", t.name, json::toString);
    reader.required("category", t.category, json::enumByText(fromStoredText<GearCategory>));
    reader.required("quantityMode", t.quantityMode, json::enumByText(fromStoredText<QuantityMode>));
    reader.required("rate", t.rate, json::toDouble);
    reader.required("spare", t.spare, json::toInt64);
    reader.required("notes", t.notes, json::toString);
    reader.required("isBuiltIn", t.isBuiltIn, json::toBool);
    // One check covers all the reads above. On failure the partly filled template is dropped, so
    // its default values never pass for stored ones.
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return t;
}

QJsonObject toJson(const GearTemplate &t)
{
    // Empty notes and a spare of 0 are written too; leaving out a key would make the object
    // unreadable for fromJson.
    return QJsonObject{
        {QStringLiteral("id"), json::fromUuid(t.id)},
        {QStringLiteral("name"), t.name},
        {QStringLiteral("category"), storedText(t.category)},
        {QStringLiteral("quantityMode"), storedText(t.quantityMode)},
        {QStringLiteral("rate"), t.rate},
        {QStringLiteral("spare"), static_cast<qint64>(t.spare)},
        {QStringLiteral("notes"), t.notes},
        {QStringLiteral("isBuiltIn"), t.isBuiltIn},
    };
}

} // namespace vm
