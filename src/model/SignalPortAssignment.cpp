/*
 * Converts one port and its panel chain to and from JSON. Both readers go through one decoder and
 * differ only in the range mode they hand it, which also reaches the nested port and panel
 * records. The writer uses the same two keys, and the order of the array carries the cable order.
 */
#include "model/SignalPortAssignment.h"

#include "model/Json.h"

#include <QJsonArray>

namespace vm {

namespace {

std::optional<SignalPortAssignment> decodeSignalPortAssignment(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader reader(object, QStringLiteral("SignalPortAssignment"), ranges);
    SignalPortAssignment assignment;
    reader.required("portID", assignment.portID, json::recordOf<XDPortID>(ranges));
    reader.required("panelChain", assignment.panelChain, json::listOf<PanelCoord>(json::recordOf<PanelCoord>(ranges)));
    // The partly filled assignment is dropped on failure, so a caller gets both fields or nothing;
    // `error` may be null.
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return assignment;
}

} // namespace

template <>
std::optional<SignalPortAssignment> fromJson<SignalPortAssignment>(const QJsonObject &object, QString *error)
{
    return decodeSignalPortAssignment(object, error, json::Ranges::taken);
}

template <>
std::optional<SignalPortAssignment> fromJsonChecked<SignalPortAssignment>(const QJsonObject &object, QString *error)
{
    return decodeSignalPortAssignment(object, error, json::Ranges::checked);
}

QJsonObject toJson(const SignalPortAssignment &assignment)
{
    QJsonArray chain;
    for (const PanelCoord &panel : assignment.panelChain)
        chain.append(toJson(panel));
    return QJsonObject{
        {QStringLiteral("portID"), toJson(assignment.portID)},
        {QStringLiteral("panelChain"), chain},
    };
}

} // namespace vm
