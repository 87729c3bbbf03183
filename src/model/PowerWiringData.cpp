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

template <>
std::optional<PowerWiringData> fromJson<PowerWiringData>(const QJsonObject &object, QString *error)
{
    json::JsonReader reader(object, QStringLiteral("PowerWiringData"));
    PowerWiringData wiring;
    reader.required("distros", wiring.distros, json::listOf<PowerDistro>(json::objectOf(fromJson<PowerDistro>)));
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return wiring;
}

QJsonObject toJson(const PowerWiringData &wiring)
{
    QJsonArray distros;
    for (const PowerDistro &distro : wiring.distros)
        distros.append(toJson(distro));
    return QJsonObject{{QStringLiteral("distros"), distros}};
}

} // namespace vm
