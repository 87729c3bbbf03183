#pragma once
// Where the screens of a media guide land on the processor canvas: the pieces of remapped
// screens, the pixel extents of a set of screens, the single canvas that holds them all side
// by side, and the small questions the guide's pages ask about a set of screens.

#include "model/GroupMembership.h"
#include "model/ScreenWall.h"

#include <QSet>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vm {

// One piece of a screen on the processor canvas: a copy of the screen cut down to the piece
// (widthPanels or heightRows replaced, every other field the screen's own), the pixel position
// of its top-left corner, its size there (what a lone screen's canvas window shows of it) and
// its number among the pieces its screen is cut into, from 0.
struct MGRemapTile
{
    ScreenWall wall;
    int64_t canvasX = 0;
    int64_t canvasY = 0;
    int64_t width = 0;
    int64_t height = 0;
    int64_t number = 0;

    friend bool operator==(const MGRemapTile &, const MGRemapTile &) = default;
};

struct PixelExtent
{
    int64_t width = 0;
    int64_t height = 0;

    friend bool operator==(const PixelExtent &, const PixelExtent &) = default;
};

// The pieces of every screen with panels, in list order; absent when none of those screens is
// remapped (a canvas y, a split column, or two or more column groups or row bands). A lone
// screen's pieces are where its own canvas holds them, as far as its window shows them.
std::optional<std::vector<MGRemapTile>> remapTiles(std::span<const ScreenWall> walls);

// The screens' extent at their layout positions; the extent of their pieces instead when the
// first split-column screen asks for content made on the remapped canvas. (1, 1) for no screens.
PixelExtent canvasPixelExtent(std::span<const ScreenWall> walls);

// A processor group's canvas as the guide's tables give it: the members' canvasPixelExtent. A
// member's manual canvas is a window of its own panels: it never cuts the group canvas, and its
// margins past the panels are canvas too.
PixelExtent groupTableCanvas(std::span<const ScreenWall> members);

// The extent of the pieces whatever the content mode; absent when there are no pieces.
std::optional<PixelExtent> remapCanvasExtent(std::span<const ScreenWall> walls);

// A lone screen's composition size: a manual canvas width or height stands in for its pixel
// width or height, each on its own.
PixelExtent loneCanvasSize(const ScreenWall &wall);
// A processor group's: the members' canvasPixelExtent.
PixelExtent groupCanvasSize(const std::vector<const ScreenWall *> &members);

// The one canvas holding every lone screen and every processor group left to right; a group
// mixing Vanish panels with another product is measured as a strip scaled to one height.
// At least 1 × 1.
PixelExtent fullRasterCanvasSize(std::span<const ScreenWall> walls);

// Some screen has a split column (whatever its value) or a canvas y other than 0.
bool hasCanvasSplitOrOffset(std::span<const ScreenWall> walls);

bool hasProcessorGroups(std::span<const ScreenWall> walls);

// A unit of the guide's lists and tables: a lone screen, or every member of one processor group
// in list order.
struct GuideUnit
{
    std::vector<ScreenWall> screens;
    bool isGroup = false;
};

// One unit per lone screen at its place and one per processor group where its first member
// stands, in list order.
std::vector<GuideUnit> guideUnits(std::span<const ScreenWall> walls);

// The members of one processor group mix Vanish V8S MKII (White LED) panels with another product.
bool isMixedPitchGroup(const std::vector<const ScreenWall *> &members);

// One member of a mixed-pitch group on its physical master: its native size, its width scaled
// to the master's height (rounded on its own, halves away from zero) and that scale in percent.
struct MasterMember
{
    int64_t nativeW = 0;
    int64_t nativeH = 0;
    int64_t scaledW = 0;
    double scalePct = 100;
};

// The canvas a mixed-pitch group's content is designed on: the members side by side in list
// order, each scaled to the tallest member's height; as wide as the scaled widths together.
struct PhysicalMaster
{
    int64_t width = 0;
    int64_t height = 0;
    std::vector<MasterMember> members;
};

// A member without pixel rows cannot be scaled: it keeps its native width at 100 %, as the
// design exports keep it at native size.
PhysicalMaster physicalMaster(const std::vector<const ScreenWall *> &members);

// Some processor group mixes Vanish V8S MKII (White LED) panels with another product; lone
// screens never count.
bool hasMixedPitchGroup(std::span<const ScreenWall> walls);

// The split-column screens that get a canvas-remap row: every lone one and the first of each
// processor group, in list order. Each one's key (its group, or its own id when it has none)
// goes into `seen`; a screen whose key is there already is left out.
std::vector<ScreenWall> canvasSplitScreens(std::span<const ScreenWall> walls, QSet<QUuid> &seen);

// The first screen with a split column, pointing into the list; null when there is none.
const ScreenWall *firstSplitColumnWall(std::span<const ScreenWall> walls);

} // namespace vm
