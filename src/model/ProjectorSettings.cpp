/*
 * Works out the limits and stored values of a projector's two blends, and the texts of the two
 * badges. Each limit derives from the side of the resolution that lies along the blend's axis,
 * width for horizontal and height for vertical. A blend field and a change of resolution share the
 * same stored maximum, so both keep a blend below the side of the image.
 */
#include "model/ProjectorSettings.h"

#include "model/ModelLimits.h"
#include "model/NumberEntry.h"
#include "model/PanelSpecs.h"

#include <algorithm>
#include <cmath>

namespace vm {
namespace {

int64_t sideOf(ProjectorResolution resolution, BlendAxis axis)
{
    return axis == BlendAxis::horizontal ? resolutionWidth(resolution) : resolutionHeight(resolution);
}

} // namespace

// The default is only returned, not written to the screen.
ProjectorSpec projectorSpecOrDefault(const ScreenWall &wall)
{
    return wall.projectorSpec.value_or(ProjectorSpec{});
}

// At 1920×1080 the ends are 960 and 540. The stored maximum is higher, 1919 and 1079, so a typed
// blend can lie beyond the slider's end.
int64_t blendSliderMaximum(ProjectorResolution resolution, BlendAxis axis)
{
    return sideOf(resolution, axis) / 2;
}

int64_t blendStoredMaximum(ProjectorResolution resolution, BlendAxis axis)
{
    return sideOf(resolution, axis) - 1;
}

int64_t blendOf(const ProjectorSpec &spec, BlendAxis axis)
{
    return axis == BlendAxis::horizontal ? spec.blendOverlapPx : spec.blendOverlapVerticalPx;
}

void setBlend(ProjectorSpec &spec, BlendAxis axis, int64_t value)
{
    (axis == BlendAxis::horizontal ? spec.blendOverlapPx : spec.blendOverlapVerticalPx) = value;
}

int64_t blendFromSlider(double position)
{
    // llround rounds halves away from zero.
    return std::llround(position);
}

ProjectorSpec withResolution(ProjectorSpec spec, ProjectorResolution resolution)
{
    spec.resolution = resolution;
    // Going from 3840×2160 to 1920×1080, a horizontal blend of 3000 drops to 1919 while a vertical
    // one of 600 stays. Blends are not raised again when the resolution grows.
    for (const BlendAxis axis : {BlendAxis::horizontal, BlendAxis::vertical})
        setBlend(spec, axis, std::min(blendOf(spec, axis), blendStoredMaximum(resolution, axis)));
    return spec;
}

BoundedCommit blendFieldCommit(const QString &text, ProjectorResolution resolution, BlendAxis axis)
{
    return boundedCommit(text, wholeNumberFieldValue(text), kMinBlendOverlapPx, blendStoredMaximum(resolution, axis));
}

std::array<InfoBadgeText, 2> productBadges(const ScreenWall &wall, bool useMetric)
{
    if (isProjector(wall)) {
        return {InfoBadgeText{QStringLiteral("Resolution"), pixelsPerUnitText(wall)},
                InfoBadgeText{QStringLiteral("Canvas px"),
                              QStringLiteral("%1×%2").arg(pixelWidth(wall)).arg(pixelHeight(wall))}};
    }
    return {InfoBadgeText{QStringLiteral("Panel px"), pixelsPerUnitText(wall)},
            InfoBadgeText{QStringLiteral("Panel size"), panelSpecText(wall, useMetric)}};
}

} // namespace vm
