/*
 * Converts a projector's settings to and from JSON. Both public readers run the same decoder and
 * differ only in the range mode they hand to it. The decoder reads the fields in a fixed order,
 * because later defaults and limits depend on earlier values.
 */
#include "model/ProjectorSpec.h"

#include "model/Json.h"
#include "model/ModelLimits.h"

namespace vm {

QJsonObject toJson(const ProjectorSpec &spec)
{
    QJsonObject o;
    o.insert(QStringLiteral("resolution"), toJson(spec.resolution));
    // The cast picks the qint64 overload of QJsonValue; on platforms where int64_t is a different
    // type of the same size, the call would be ambiguous without it.
    o.insert(QStringLiteral("blendOverlapPx"), static_cast<qint64>(spec.blendOverlapPx));
    o.insert(QStringLiteral("blendOverlapVerticalPx"), static_cast<qint64>(spec.blendOverlapVerticalPx));
    return o;
}

namespace {

std::optional<ProjectorSpec> decodeProjectorSpec(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader r(object, QStringLiteral("ProjectorSpec"), ranges);
    ProjectorSpec spec;
    // Read first, since both overlap limits below come from it. Text that names no resolution has
    // become 1080p by then, so the 1080p limits apply.
    r.withDefault("resolution", spec.resolution, projectorResolutionFromJson);
    r.withDefault("blendOverlapPx", spec.blendOverlapPx, json::toInt64);
    // The vertical overlap follows the horizontal one unless given.
    spec.blendOverlapVerticalPx = spec.blendOverlapPx;
    r.withDefault("blendOverlapVerticalPx", spec.blendOverlapVerticalPx, json::toInt64);
    // An overlap is smaller than the projector's picture on its axis.
    r.check("blendOverlapPx", double(spec.blendOverlapPx),
            {double(kMinBlendOverlapPx), double(resolutionWidth(spec.resolution) - 1)});
    // For 1280×800 the upper limits are 1279 across and 799 down.
    r.check("blendOverlapVerticalPx", double(spec.blendOverlapVerticalPx),
            {double(kMinBlendOverlapPx), double(resolutionHeight(spec.resolution) - 1)});
    if (!r.ok()) {
        // The error pointer may be null, in which case the empty result is the only sign of
        // failure.
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return spec;
}

} // namespace

template <>
std::optional<ProjectorSpec> fromJson<ProjectorSpec>(const QJsonObject &object, QString *error)
{
    return decodeProjectorSpec(object, error, json::Ranges::taken);
}

template <>
std::optional<ProjectorSpec> fromJsonChecked<ProjectorSpec>(const QJsonObject &object, QString *error)
{
    return decodeProjectorSpec(object, error, json::Ranges::checked);
}

} // namespace vm
