#pragma once
// Settings of a projector screen.

#include "model/ProjectorResolution.h"

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

namespace vm {

struct ProjectorSpec
{
    ProjectorResolution resolution = ProjectorResolution::hd1080p;
    int64_t blendOverlapPx = 600;         // horizontal overlap of neighbouring projectors
    int64_t blendOverlapVerticalPx = 600; // vertical overlap

    friend bool operator==(const ProjectorSpec &, const ProjectorSpec &) = default;
};

// Writes all three keys. Reading takes defaults for absent or null keys (the vertical
// overlap defaults to the horizontal one); a value of the wrong JSON type fails.
QJsonObject toJson(const ProjectorSpec &spec);
// Decoders are specialisations of one template, since they differ only in their result:
// call as fromJson<ProjectorSpec>(object, &error).
template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);
template <>
std::optional<ProjectorSpec> fromJson<ProjectorSpec>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<ProjectorSpec> fromJsonChecked<ProjectorSpec>(const QJsonObject &object, QString *error);

} // namespace vm
