#include "model/ProjectorSpec.h"

#include "model/Json.h"

namespace vm {

QJsonObject toJson(const ProjectorSpec &spec)
{
    QJsonObject o;
    o.insert(QStringLiteral("resolution"), toJson(spec.resolution));
    o.insert(QStringLiteral("blendOverlapPx"), static_cast<qint64>(spec.blendOverlapPx));
    o.insert(QStringLiteral("blendOverlapVerticalPx"), static_cast<qint64>(spec.blendOverlapVerticalPx));
    return o;
}

template <>
std::optional<ProjectorSpec> fromJson<ProjectorSpec>(const QJsonObject &object, QString *error)
{
    json::JsonReader r(object, QStringLiteral("ProjectorSpec"));
    ProjectorSpec spec;
    r.withDefault("resolution", spec.resolution, projectorResolutionFromJson);
    r.withDefault("blendOverlapPx", spec.blendOverlapPx, json::toInt64);
    // The vertical overlap follows the horizontal one unless given.
    spec.blendOverlapVerticalPx = spec.blendOverlapPx;
    r.withDefault("blendOverlapVerticalPx", spec.blendOverlapVerticalPx, json::toInt64);
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return spec;
}

} // namespace vm
