#pragma once
// Resolution of each projector of a projector screen.

#include "model/EnumCases.h"

#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>

namespace vm {

enum class ProjectorResolution { hd720p, wxga, hd1080p, wuxga, wqhd, fourK, dci4K };

template <>
struct EnumCases<ProjectorResolution>
{
    static constexpr std::array<ProjectorResolution, 7> values{
        ProjectorResolution::hd720p, ProjectorResolution::wxga,  ProjectorResolution::hd1080p,
        ProjectorResolution::wuxga,  ProjectorResolution::wqhd,  ProjectorResolution::fourK,
        ProjectorResolution::dci4K};
};

// Stored text, e.g. "HD 1080p (1920×1080)"; also the text shown and the identity in pickers.
QString storedText(ProjectorResolution value);
QString displayText(ProjectorResolution value);

// Width and height of one projector's image in pixels.
int resolutionWidth(ProjectorResolution value);
int resolutionHeight(ProjectorResolution value);

// "4K UHD" and "DCI 4K": the projectors the gear list orders as 4K projectors; every other
// resolution is an HD projector.
bool isFourK(ProjectorResolution value);

// Reading from a project file is lenient: any string that names no resolution (the
// older "HD (1920×1080)" included) reads as hd1080p. Only a non-string value fails.
std::optional<ProjectorResolution> projectorResolutionFromJson(const QJsonValue &value);
QJsonValue toJson(ProjectorResolution value);

} // namespace vm
