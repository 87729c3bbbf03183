/*
 * Reads a logo from a JSON object and writes it back under the same three keys, with the image
 * bytes as Base64 text.
 */
#include "model/LogoEntry.h"

#include "model/Json.h"

namespace vm {

template <>
std::optional<LogoEntry> fromJson<LogoEntry>(const QJsonObject &object, QString *error)
{
    json::JsonReader reader(object, QStringLiteral("LogoEntry"));
    LogoEntry logo;
    reader.required("id", logo.id, json::toUuid);
    reader.required("name", logo.name, json::toString);
    reader.required("imageData", logo.imageData, json::toBase64);
    // One check covers all three reads; a failure drops the partly filled logo, and error may be
    // null.
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return logo;
}

QJsonObject toJson(const LogoEntry &logo)
{
    return QJsonObject{
        {QStringLiteral("id"), json::fromUuid(logo.id)},
        {QStringLiteral("name"), logo.name},
        {QStringLiteral("imageData"), json::fromBase64(logo.imageData)},
    };
}

} // namespace vm
