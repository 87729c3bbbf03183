/*
 * Builds new power distros and carries them to and from JSON. Both public readers run through one
 * decoder and differ only in the range mode, which is handed down to the outputs' own decoder as
 * well. Writing uses the same three keys that reading requires, so a key renamed on one side must
 * be renamed on the other.
 */
#include "model/PowerDistro.h"

#include "model/Json.h"

#include <QJsonArray>

namespace vm {

PowerDistro PowerDistro::create(int64_t index)
{
    constexpr int64_t outputsPerDistro = 8;
    PowerDistro distro;
    // Labels count from 1 while index counts from 0: index 0 gives "Distro 1".
    distro.label = QStringLiteral("Distro ") + QString::number(index + 1);
    distro.socapexOutputs.reserve(outputsPerDistro);
    for (int64_t i = 0; i < outputsPerDistro; ++i)
        distro.socapexOutputs.push_back(SocapexOutput::create(i));
    return distro;
}

namespace {

std::optional<PowerDistro> decodePowerDistro(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader reader(object, QStringLiteral("PowerDistro"), ranges);
    PowerDistro distro;
    reader.required("id", distro.id, json::toUuid);
    reader.required("label", distro.label, json::toString);
    reader.required("socapexOutputs", distro.socapexOutputs,
                    json::listOf<SocapexOutput>(json::recordOf<SocapexOutput>(ranges)));
    // Checked once after all three reads, so a half-filled distro is never returned; error may be
    // null.
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return distro;
}

} // namespace

template <>
std::optional<PowerDistro> fromJson<PowerDistro>(const QJsonObject &object, QString *error)
{
    return decodePowerDistro(object, error, json::Ranges::taken);
}

template <>
std::optional<PowerDistro> fromJsonChecked<PowerDistro>(const QJsonObject &object, QString *error)
{
    return decodePowerDistro(object, error, json::Ranges::checked);
}

QJsonObject toJson(const PowerDistro &distro)
{
    QJsonArray outputs;
    for (const SocapexOutput &output : distro.socapexOutputs)
        outputs.append(toJson(output));
    return QJsonObject{
        {QStringLiteral("id"), json::fromUuid(distro.id)},
        {QStringLiteral("label"), distro.label},
        {QStringLiteral("socapexOutputs"), outputs},
    };
}

} // namespace vm
