/*
 * Builds a new output with its label and six circuits, and converts outputs to and from JSON. Both
 * readers share one decoder and differ only in the range mode, which is handed on to each circuit.
 * The writer puts out all four keys, while the decoder insists only on the label and the circuits.
 */
#include "model/SocapexOutput.h"

#include "model/Json.h"

#include <QJsonArray>

#include <iterator>

namespace vm {

SocapexOutput SocapexOutput::create(int64_t index)
{
    SocapexOutput output;
    // The index counts from zero and the label from one, so index 0 gives "SOC 1".
    output.label = QStringLiteral("SOC ") + QString::number(index + 1);
    // The phases run x, y, z twice, so each phase carries two circuits: the first and fourth share
    // x.
    constexpr PowerPhase phases[] = {PowerPhase::x, PowerPhase::y, PowerPhase::z,
                                     PowerPhase::x, PowerPhase::y, PowerPhase::z};
    output.circuits.reserve(std::size(phases));
    for (const PowerPhase phase : phases) {
        True1Circuit circuit;
        circuit.phase = phase;
        output.circuits.push_back(std::move(circuit));
    }
    return output;
}

namespace {

std::optional<SocapexOutput> decodeSocapexOutput(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader reader(object, QStringLiteral("SocapexOutput"), ranges);
    SocapexOutput output; // a fresh id stands in for a missing one
    reader.withDefault("id", output.id, json::toUuid);
    reader.required("label", output.label, json::toString);
    reader.required("circuits", output.circuits, json::listOf<True1Circuit>(json::recordOf<True1Circuit>(ranges)));
    // A missing mark leaves the value that a newly made output starts with.
    reader.withDefault("isManuallyAdded", output.isManuallyAdded, json::toBool);
    // Checked once after all four fields; on failure nothing of the partly read output is
    // returned, and `error` may be null.
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return output;
}

} // namespace

template <>
std::optional<SocapexOutput> fromJson<SocapexOutput>(const QJsonObject &object, QString *error)
{
    return decodeSocapexOutput(object, error, json::Ranges::taken);
}

template <>
std::optional<SocapexOutput> fromJsonChecked<SocapexOutput>(const QJsonObject &object, QString *error)
{
    return decodeSocapexOutput(object, error, json::Ranges::checked);
}

QJsonObject toJson(const SocapexOutput &output)
{
    QJsonArray circuits;
    for (const True1Circuit &circuit : output.circuits)
        circuits.append(toJson(circuit));
    return QJsonObject{
        {QStringLiteral("id"), json::fromUuid(output.id)},
        {QStringLiteral("label"), output.label},
        {QStringLiteral("circuits"), circuits},
        {QStringLiteral("isManuallyAdded"), output.isManuallyAdded},
    };
}

} // namespace vm
