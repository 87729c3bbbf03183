#include "model/PowerWiringData.h"

#include "model/Json.h"

#include <QJsonArray>

namespace vm {

void PowerWiringData::removePanels(const std::set<PanelCoord> &panels)
{
    for (PowerDistro &distro : distros) {
        for (SocapexOutput &output : distro.socapexOutputs) {
            for (True1Circuit &circuit : output.circuits)
                std::erase_if(circuit.panelChain, [&](const PanelCoord &p) { return panels.count(p) != 0; });
        }
    }
}

namespace {

std::optional<PowerWiringData> decodePowerWiringData(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader reader(object, QStringLiteral("PowerWiringData"), ranges);
    PowerWiringData wiring;
    reader.required("distros", wiring.distros, json::listOf<PowerDistro>(json::recordOf<PowerDistro>(ranges)));
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return wiring;
}

} // namespace

template <>
std::optional<PowerWiringData> fromJson<PowerWiringData>(const QJsonObject &object, QString *error)
{
    return decodePowerWiringData(object, error, json::Ranges::taken);
}

template <>
std::optional<PowerWiringData> fromJsonChecked<PowerWiringData>(const QJsonObject &object, QString *error)
{
    return decodePowerWiringData(object, error, json::Ranges::checked);
}

QJsonObject toJson(const PowerWiringData &wiring)
{
    QJsonArray distros;
    for (const PowerDistro &distro : wiring.distros)
        distros.append(toJson(distro));
    return QJsonObject{{QStringLiteral("distros"), distros}};
}

} // namespace vm
