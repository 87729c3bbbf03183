#include "model/PanelCoord.h"

#include "model/Json.h"
#include "model/ModelLimits.h"

namespace vm {

namespace {

std::optional<PanelCoord> decodePanelCoord(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader reader(object, QStringLiteral("PanelCoord"), ranges);
    PanelCoord panel;
    reader.required("col", panel.col, json::toInt64);
    reader.required("row", panel.row, json::toInt64);
    reader.check("col", double(panel.col), {0, double(kMaxWiringColumn)});
    reader.check("row", double(panel.row), {0, double(kMaxWiringDisplayRow)});
    reader.required("wallID", panel.wallID, json::toUuid);
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return panel;
}

} // namespace

template <>
std::optional<PanelCoord> fromJson<PanelCoord>(const QJsonObject &object, QString *error)
{
    return decodePanelCoord(object, error, json::Ranges::taken);
}

template <>
std::optional<PanelCoord> fromJsonChecked<PanelCoord>(const QJsonObject &object, QString *error)
{
    return decodePanelCoord(object, error, json::Ranges::checked);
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
