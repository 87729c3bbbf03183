#include "model/PanelCoord.h"

#include "model/Json.h"

namespace vm {

template <>
std::optional<PanelCoord> fromJson<PanelCoord>(const QJsonObject &object, QString *error)
{
    json::JsonReader reader(object, QStringLiteral("PanelCoord"));
    PanelCoord panel;
    reader.required("col", panel.col, json::toInt64);
    reader.required("row", panel.row, json::toInt64);
    reader.required("wallID", panel.wallID, json::toUuid);
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return panel;
}

QJsonObject toJson(const PanelCoord &panel)
{
    return QJsonObject{
        {QStringLiteral("col"), static_cast<qint64>(panel.col)},
        {QStringLiteral("row"), static_cast<qint64>(panel.row)},
        {QStringLiteral("wallID"), json::fromUuid(panel.wallID)},
    };
}

} // namespace vm
