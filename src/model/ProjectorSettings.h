#pragma once
// The projector settings of the editor's "Product" section: the slider ends, the resolution
// choice, the blend fields' commits, and the two badges every screen shows.

#include "model/BoundedNumberEntry.h"
#include "model/ProjectorSpec.h"
#include "model/ScreenWall.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vm {

enum class BlendAxis { horizontal, vertical };

// The stored spec, or the default one for a screen without a spec.
ProjectorSpec projectorSpecOrDefault(const ScreenWall &wall);

// A slider's end: half the resolution's side, the most a blend can cover of one image.
int64_t blendSliderMaximum(ProjectorResolution resolution, BlendAxis axis);
// The largest blend stored: one pixel below the projector's side, so the screen keeps a width.
int64_t blendStoredMaximum(ProjectorResolution resolution, BlendAxis axis);
int64_t blendOf(const ProjectorSpec &spec, BlendAxis axis);
void setBlend(ProjectorSpec &spec, BlendAxis axis, int64_t value);

// A slider's position as stored: the nearest whole number, halves away from zero.
int64_t blendFromSlider(double position);

// The spec with the new resolution: each blend that reaches the new side drops to that side − 1,
// the others stay as they are.
ProjectorSpec withResolution(ProjectorSpec spec, ProjectorResolution resolution);

// A blend field's finished text: empty stores 0, digits store the number up to
// blendStoredMaximum; anything larger is refused with the hint.
BoundedCommit blendFieldCommit(const QString &text, ProjectorResolution resolution, BlendAxis axis);

struct InfoBadgeText
{
    QString label;
    QString value;
    friend bool operator==(const InfoBadgeText &, const InfoBadgeText &) = default;
};
// "Resolution" and "Canvas px" for a projector screen, else "Panel px" and "Panel size".
std::array<InfoBadgeText, 2> productBadges(const ScreenWall &wall, bool useMetric);

} // namespace vm
