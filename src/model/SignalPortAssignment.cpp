#include "model/SignalPortAssignment.h"

#include "model/Json.h"

#include <QJsonArray>

namespace vm {

template <>
std::optional<SignalPortAssignment> fromJson<SignalPortAssignment>(const QJsonObject &object, QString *error)
{
    json::JsonReader reader(object, QStringLiteral("SignalPortAssignment"));
    SignalPortAssignment assignment;
    reader.required("portID", assignment.portID, json::objectOf(fromJson<XDPortID>));
    reader.required("panelChain", assignment.panelChain, json::listOf<PanelCoord>(json::objectOf(fromJson<PanelCoord>)));
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return assignment;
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
