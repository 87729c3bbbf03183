#include "model/PowerWiringData.h"

#include "model/Json.h"

#include <QJsonArray>

#include <algorithm>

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

bool sameWiringApartFromIds(const std::vector<PowerDistro> &a, const std::vector<PowerDistro> &b)
{
    const auto sameCircuit = [](const True1Circuit &x, const True1Circuit &y) {
        return x.phase == y.phase && x.panelChain == y.panelChain;
    };
    const auto sameOutput = [&](const SocapexOutput &x, const SocapexOutput &y) {
        return x.label == y.label && x.isManuallyAdded == y.isManuallyAdded &&
               std::equal(x.circuits.begin(), x.circuits.end(), y.circuits.begin(), y.circuits.end(), sameCircuit);
    };
    const auto sameDistro = [&](const PowerDistro &x, const PowerDistro &y) {
        return x.label == y.label && std::equal(x.socapexOutputs.begin(), x.socapexOutputs.end(),
                                                y.socapexOutputs.begin(), y.socapexOutputs.end(), sameOutput);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameDistro);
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
