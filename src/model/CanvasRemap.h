#pragma once
// The remapped canvas of a rearranged processor group: the bounding box of every member part
// at its place on the group canvas, checked against one fixed limit for every processor.

#include "model/ScreenWall.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

inline constexpr int64_t kRemapLimitWidth = 4096;
inline constexpr int64_t kRemapLimitHeight = 2160;

struct RemappedCanvas
{
    int64_t width = 0;
    int64_t height = 0;
    friend bool operator==(const RemappedCanvas &, const RemappedCanvas &) = default;
};

// The group's configured members' parts, from the canvas origin; none unless the edited
// screen heads its group and the group has two configured members or more. A split part
// counts only for a split column inside the member, as the group layout draws it.
std::optional<RemappedCanvas> remappedCanvasSize(const ScreenWall &edited, const std::vector<ScreenWall> &walls);

// The screen is of the group and moved down or split, whatever its size.
bool isRemappedGroupMember(const ScreenWall &wall, const QUuid &groupID);
bool isGroupCanvasRemapped(const ScreenWall &edited, const std::vector<ScreenWall> &walls);

bool remappedCanvasFits(const RemappedCanvas &canvas);
// "Remapped Canvas: 3840 × 1920 px".
QString remappedCanvasLine(const RemappedCanvas &canvas);
// "Fits within 4096×2160 — 256px × 240px margin", or "Exceeds 4096×2160 maximum processor resolution".
QString canvasLimitLine(const RemappedCanvas &canvas);

} // namespace vm
