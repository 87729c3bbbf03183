/*
 * Reads a power circuit from JSON and writes it back under the same three keys; both public
 * readers go through one decoder and differ only in the range mode, which is handed on to each
 * panel of the chain as well.
 */
#include "model/True1Circuit.h"

#include "model/Json.h"

#include <QJsonArray>

namespace vm {

namespace {

std::optional<True1Circuit> decodeTrue1Circuit(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader reader(object, QStringLiteral("True1Circuit"), ranges);
    True1Circuit circuit;
    reader.required("id", circuit.id, json::toUuid);
    reader.required("phase", circuit.phase, json::enumByText(fromStoredText<PowerPhase>));
    reader.required("panelChain", circuit.panelChain, json::listOf<PanelCoord>(json::recordOf<PanelCoord>(ranges)));
    // One check covers the three reads, so a partly filled circuit is not returned. The message is
    // copied only if the caller gave a place for it.
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return circuit;
}

} // namespace

template <>
std::optional<True1Circuit> fromJson<True1Circuit>(const QJsonObject &object, QString *error)
{
    return decodeTrue1Circuit(object, error, json::Ranges::taken);
}

template <>
std::optional<True1Circuit> fromJsonChecked<True1Circuit>(const QJsonObject &object, QString *error)
{
    return decodeTrue1Circuit(object, error, json::Ranges::checked);
}

QJsonObject toJson(const True1Circuit &circuit)
{
    QJsonArray chain;
    // The array's order is the cable order; no index is written beside the panels.
    for (const PanelCoord &panel : circuit.panelChain)
        chain.append(toJson(panel));
    return QJsonObject{
        {QStringLiteral("id"), json::fromUuid(circuit.id)},
        {QStringLiteral("phase"), storedText(circuit.phase)},
        {QStringLiteral("panelChain"), chain},
    };
}

} // namespace vm
