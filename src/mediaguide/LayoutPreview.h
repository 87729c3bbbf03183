#pragma once
// The screen-layout page's preview: a dark strip across the page with every lone screen and
// processor group left to right at its canvas size, each screen with its panel seams, name and
// pixel size and each group framed by a dashed outline with its name.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vm {

// One rectangle of the strip, in the strip's pixel space.
struct PreviewItem
{
    ScreenWall wall;
    int64_t pxX = 0;
    int64_t pxY = 0;
    int64_t pxW = 0;
    int64_t pxH = 0;
    bool isGroup = false;
    std::optional<QUuid> groupID;
};

// One processor group's frame, in the strip's pixel space.
struct GroupBounds
{
    QUuid id;
    int64_t pxX = 0;
    int64_t pxY = 0;
    int64_t pxW = 0;
    int64_t pxH = 0;
    QString name;
};

struct PreviewLayout
{
    std::vector<PreviewItem> items;
    std::vector<GroupBounds> groups;
    int64_t cursor = 0; // where a next unit would start: the units' widths with 80 after each
};

// The units placed left to right with 80 pixels between them.
PreviewLayout layoutPreviewItems(std::span<const ScreenWall> walls);

// Draws the 160-point strip at the pen; the pen moves by 160 whatever is drawn.
void drawLayoutPreview(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme);

} // namespace vm
