#include "model/plan/CanvasZones.h"

#include "model/CanvasLayout.h"

#include "model/plan/UnitPlanner.h"
#include "model/plan/ShownPanels.h"

#include "model/CanvasSplit.h"
#include "model/KeptFigures.h"
#include "model/ProcessorGroup.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace vm {

namespace {

// Whether the zones place the members' panels where they stand on the canvas, so that units are
// cut by their raster there. A group's manual canvas size is a figure of the canvas, not a move
// of its panels, and its members' row sections are placed as drawn, as is a member in bands of
// rows: whole at its place, as the group's pictures and its canvas size take it. A lone screen's
// own layout (a manual window, sections, bands) is not placed here.
bool ownCanvasLayout(GroupMembers members)
{
    if (members.empty())
        return false;
    if (members.size() > 1)
        return true;
    const ScreenWall &wall = *members.front();
    return !wall.manualCanvasWidth
           && !(usesProcessorUnits(wall) && (wall.canvasSplitRows >= 2 || wall.canvasSplitCols >= 2));
}

// Integer quotient rounded down, for positions left of or above the canvas too.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

} // namespace

std::optional<int64_t> validSplitColumn(const ScreenWall &wall)
{
    if (wall.canvasSplitCol && *wall.canvasSplitCol > 0 && *wall.canvasSplitCol < wall.widthPanels)
        return wall.canvasSplitCol;
    return std::nullopt;
}

bool readsSplitColumn(const ScreenWall &wall) { return wall.processorGroupID && wall.canvasSplitCol; }

std::optional<int64_t> splitColumnInForce(const ScreenWall &wall)
{
    return readsSplitColumn(wall) ? validSplitColumn(wall) : std::nullopt;
}

int64_t splitY(const ScreenWall &wall) { return wall.groupCanvasY != 0 ? wall.groupCanvasY : wall.groupPanelRow; }

int64_t memberSectionColumns(const ScreenWall &wall)
{
    if (wall.canvasSplitRows < 2 || wall.widthPanels <= 0)
        return 0;
    return ceilDivide(wall.widthPanels, wall.canvasSplitRows, 1);
}

int64_t memberSectionStep(const ScreenWall &wall) { return addSaturating(pixelHeight(wall), wall.canvasRowSpacingY); }

std::vector<const ScreenWall *> unitMembers(GroupMembers members)
{
    std::vector<const ScreenWall *> driven;
    std::copy_if(members.begin(), members.end(), std::back_inserter(driven),
                 [](const ScreenWall *wall) { return usesProcessorUnits(*wall); });
    return driven;
}

bool anyUsesProcessorUnits(GroupMembers members)
{
    return std::any_of(members.begin(), members.end(), [](const ScreenWall *wall) { return usesProcessorUnits(*wall); });
}

int64_t CanvasZones::count() const { return multiplySaturating(across, down); }

namespace {

// Where a member's column lies on the group canvas: its left edge and the top of its part.
struct ColumnPlace
{
    int64_t left = 0;
    int64_t top = 0;
};

// A member standing whole on its group's canvas, its canvas at (groupPanelCol, y): its panels
// stand past the margins its window holds left of and above them, as the group's canvas lays
// them out (groupCanvasLayout).
ColumnPlace memberPanelsAt(const ScreenWall &wall, int64_t y, int64_t column, int64_t pxW)
{
    const PixelRect canvas = memberCanvasRect(wall);
    return {addSaturating(addSaturating(wall.groupPanelCol, -canvas.x), multiplySaturating(column, pxW)),
            addSaturating(y, -canvas.y)};
}

ColumnPlace columnPlace(const ScreenWall &wall, int64_t column, const CanvasZones &zones)
{
    const bool splitCanvas = zones.splitCanvas;
    const int64_t pxW = panelPixelWidth(wall);
    if (zones.alone && zones.sectionColumns > 0) {
        const int64_t section = column / zones.sectionColumns;
        return {multiplySaturating(column - section * zones.sectionColumns, pxW),
                multiplySaturating(section, zones.sectionStep)};
    }
    if (zones.alone && !splitCanvas)
        return {multiplySaturating(column, pxW), 0};
    if (splitCanvas) {
        if (const std::optional<int64_t> s = zones.placedSplitColumn(wall)) {
            if (column < *s)
                return {addSaturating(wall.groupPanelCol, multiplySaturating(column, pxW)), wall.groupCanvasY};
            return {addSaturating(wall.canvasSplitOffsetX, multiplySaturating(column - *s, pxW)),
                    wall.canvasSplitOffsetY};
        }
        // A member in row sections stands as the group picture draws it: each section's columns
        // from the member's x, the sections stacked down from its y, past the margins its window
        // holds before the stack.
        if (const int64_t per = memberSectionColumns(wall); per > 0) {
            const int64_t section = column / per;
            const PixelRect canvas = memberCanvasRect(wall);
            return {addSaturating(addSaturating(wall.groupPanelCol, -canvas.x), multiplySaturating(column - section * per, pxW)),
                    addSaturating(addSaturating(splitY(wall), -canvas.y), multiplySaturating(section, memberSectionStep(wall)))};
        }
        return memberPanelsAt(wall, splitY(wall), column, pxW);
    }
    return memberPanelsAt(wall, wall.groupPanelRow, column, pxW);
}

// Zones past this are absurd figures anyway; the last zone then takes the rest.
constexpr size_t kMaxZoneCuts = 100000;

// Cuts of a packing along one axis: each zone starts at `start` and holds the items whose near
// edge lies in it, all of which end within `limit` of its start. next(start, end) gives the
// near edge of the first item past `start` that ends beyond `end`, if any: the next zone's start.
template <class Next>
std::vector<int64_t> greedyCuts(std::optional<int64_t> start, int64_t limit, Next next)
{
    std::vector<int64_t> cuts;
    while (start && cuts.size() < kMaxZoneCuts) {
        start = next(*start, addSaturating(*start, std::max<int64_t>(limit, 1)));
        if (start)
            cuts.push_back(*start);
    }
    return cuts;
}

void keepSmaller(std::optional<int64_t> &best, int64_t value)
{
    if (!best || value < *best)
        best = value;
}

// Panel columns of a member that stand side by side on the canvas: column c's left edge is
// base + c × width, for c in [begin, end).
struct ColumnStretch
{
    int64_t base = 0;
    int64_t width = 1;
    int64_t begin = 0;
    int64_t end = 0;
    // The pixels of one of its panels.
    int64_t panelPixels = 0;

    int64_t left(int64_t c) const { return addSaturating(base, multiplySaturating(c, width)); }
};

// The display rows of one kind of column standing at one height: from `first` (the rows a lone
// screen's window over its row sections shows), `rows` of them, the column's part from `top`.
struct RowStack
{
    const ScreenWall *wall = nullptr;
    int64_t column = 0;
    int64_t top = 0;
    int64_t rows = 0;
    // The tallest stretch of the column one unit's pixels hold: panels wider than a port's
    // pixels can make a column of the raster's height more than a unit drives.
    int64_t heightCap = std::numeric_limits<int64_t>::max();
    int64_t first = 0;

    int64_t rowTop(int64_t r) const
    {
        const int64_t row = addSaturating(first, r);
        return row == 0 ? top : addSaturating(top, displayRowBottom(*wall, row - 1, column));
    }
    int64_t rowBottom(int64_t r) const { return addSaturating(top, displayRowBottom(*wall, addSaturating(first, r), column)); }
};

// The left edge of the first column past `from` whose right edge passes `end`: where a zone
// that starts at `from` and ends at `end` is cut.
std::optional<int64_t> nextColumnCut(const std::vector<ColumnStretch> &stretches, int64_t from, int64_t end)
{
    std::optional<int64_t> next;
    for (const ColumnStretch &s : stretches) {
        int64_t c = std::max(s.begin, floorDiv(end - s.base, std::max<int64_t>(s.width, 1)));
        if (c < s.end && s.left(c) <= from)
            ++c; // a column wider than a zone stands alone
        if (c < s.end)
            keepSmaller(next, s.left(c));
    }
    return next;
}

std::optional<int64_t> firstColumnLeft(const std::vector<ColumnStretch> &stretches)
{
    std::optional<int64_t> start;
    for (const ColumnStretch &s : stretches)
        keepSmaller(start, s.left(s.begin));
    return start;
}

std::vector<int64_t> columnCutsOf(const std::vector<ColumnStretch> &stretches, int64_t limit)
{
    return greedyCuts(firstColumnLeft(stretches), limit, [&](int64_t from, int64_t end) {
        return nextColumnCut(stretches, from, end);
    });
}

// The top of a stack's first row that ends below `end`, where a zone from `from` to `end` is cut;
// none where the stack ends by then. A row taller than a zone stands alone.
std::optional<int64_t> rowCutOf(const RowStack &s, int64_t from, int64_t end)
{
    int64_t lo = 0;
    int64_t hi = s.rows;
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (s.rowBottom(mid) > end)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo < s.rows && s.rowTop(lo) <= from)
        ++lo;
    return lo < s.rows ? std::optional<int64_t>(s.rowTop(lo)) : std::nullopt;
}

// Stacks of a screen or a group that the cuts look at one by one; a screen cut into many row
// sections has more, all down the canvas.
constexpr size_t kFewStacks = 16;

std::vector<int64_t> rowCutsOf(const std::vector<RowStack> &stacks, int64_t limit)
{
    std::optional<int64_t> start;
    int64_t narrowest = limit;
    for (const RowStack &s : stacks) {
        keepSmaller(start, s.rowTop(0));
        narrowest = std::min(narrowest, std::max<int64_t>(s.heightCap, 1));
    }
    if (stacks.size() <= kFewStacks) {
        return greedyCuts(start, limit, [&](int64_t from, int64_t end) {
            std::optional<int64_t> next;
            for (const RowStack &s : stacks) {
                const int64_t own = std::min(end, addSaturating(from, std::max<int64_t>(s.heightCap, 1)));
                if (const std::optional<int64_t> cut = rowCutOf(s, from, own))
                    keepSmaller(next, *cut);
            }
            return next;
        });
    }
    // Many stacks (row sections down the canvas) are cut at one height, the lowest a stack of
    // them takes within a unit's pixels.
    limit = narrowest;
    // The stacks with rows by their tops, and the lowest bottom reached by each and those above
    // it: a cut needs only the stacks that reach past its end, up to the first that starts past it.
    std::vector<const RowStack *> byTop;
    byTop.reserve(stacks.size());
    for (const RowStack &s : stacks) {
        if (s.rows > 0)
            byTop.push_back(&s);
    }
    std::stable_sort(byTop.begin(), byTop.end(), [](const RowStack *a, const RowStack *b) { return a->rowTop(0) < b->rowTop(0); });
    std::vector<int64_t> reach(byTop.size());
    for (size_t i = 0; i < byTop.size(); ++i)
        reach[i] = std::max(i > 0 ? reach[i - 1] : std::numeric_limits<int64_t>::min(), byTop[i]->rowBottom(byTop[i]->rows - 1));
    return greedyCuts(start, limit, [&](int64_t from, int64_t end) {
        std::optional<int64_t> next;
        for (size_t i = size_t(std::upper_bound(reach.begin(), reach.end(), end) - reach.begin()); i < byTop.size(); ++i) {
            if (const std::optional<int64_t> cut = rowCutOf(*byTop[i], from, end))
                keepSmaller(next, *cut);
            // Stacks below one that starts past the end start further down still.
            if (byTop[i]->rowTop(0) > end)
                break;
        }
        return next;
    });
}

// A member's columns as stretches on the canvas, and its kinds of column with their rows, each
// no taller a stretch than `pixelCapacity` holds of its column.
void addMemberPlaces(const ScreenWall &wall, const CanvasZones &zones, std::vector<ColumnStretch> &stretches,
                     std::vector<RowStack> &stacks, int64_t pixelCapacity)
{
    const int64_t pxW = std::max<int64_t>(panelPixelWidth(wall), 1);
    const auto addStretch = [&](int64_t begin, int64_t end) {
        if (begin < end)
            stretches.push_back({zones.columnLeft(wall, begin) - multiplySaturating(begin, pxW), pxW, begin, end,
                                 multiplySaturating(panelPixelWidth(wall), panelPixelHeight(wall))});
    };
    if (const std::optional<int64_t> s = zones.placedSplitColumn(wall)) {
        addStretch(0, *s);
        addStretch(*s, wall.widthPanels);
    } else if (const int64_t per = zones.splitCanvas && !zones.alone ? memberSectionColumns(wall) : 0; per > 0) {
        for (int64_t begin = 0; begin < wall.widthPanels; begin = addSaturating(begin, per))
            addStretch(begin, std::min(addSaturating(begin, per), wall.widthPanels));
    } else {
        addStretch(0, wall.widthPanels);
    }
    // Columns of one kind at one height have the same rows; a screen has a handful of kinds.
    std::vector<std::pair<int64_t, int64_t>> placed;
    // Row sections stacked under a window over the stack, alone or on a group's canvas.
    const bool overStack = stackedSectionColumns(wall) > 0 && (zones.alone ? zones.sectionColumns > 0 : zones.splitCanvas);
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        // A row section that its window shows none of stands nowhere on the canvas: its rows
        // take no room down it.
        if (overStack && !columnInCanvasWindow(wall, c))
            continue;
        const std::pair<int64_t, int64_t> kind{representativeColumn(wall, c), zones.columnTop(wall, c)};
        if (std::find(placed.begin(), placed.end(), kind) != placed.end())
            continue;
        placed.push_back(kind);
        // Under a window over row sections, the rows it shows of the column.
        DisplayRowRange rows{0, displayRowCount(wall, c)};
        if (overStack && canvasWindowLimitsRows(wall))
            rows = canvasWindowDisplayRows(wall, c);
        stacks.push_back({&wall, c, kind.second, std::max<int64_t>(rows.end - rows.first, 0),
                          pixelCapacity > 0 ? std::max<int64_t>(pixelCapacity / pxW, 1)
                                            : std::numeric_limits<int64_t>::max(),
                          rows.first});
    }
}

int64_t zoneIndex(const std::vector<int64_t> &cuts, int64_t at)
{
    return int64_t(std::upper_bound(cuts.begin(), cuts.end(), at) - cuts.begin());
}

} // namespace

std::optional<int64_t> CanvasZones::placedSplitColumn(const ScreenWall &wall) const
{
    return splitCanvas && splitColumns ? validSplitColumn(wall) : std::nullopt;
}

int64_t CanvasZones::columnLeft(const ScreenWall &wall, int64_t column) const
{
    return columnPlace(wall, column, *this).left;
}

int64_t CanvasZones::columnTop(const ScreenWall &wall, int64_t column) const
{
    // The top alone needs no panel width: the packings ask it of every column on every plan.
    if (alone && sectionColumns <= 0 && !splitCanvas)
        return 0;
    if (!alone && !splitCanvas)
        return addSaturating(wall.groupPanelRow, -memberCanvasRect(wall).y);
    return columnPlace(wall, column, *this).top;
}

int64_t CanvasZones::columnZone(const ScreenWall &wall, int64_t column) const
{
    // One zone column holds every column; the totals ask this of every column of every group.
    if (columnCuts.empty())
        return 0;
    return zoneIndex(columnCuts, columnLeft(wall, column));
}

const std::vector<int64_t> &CanvasZones::rowCutsIn(int64_t zoneColumn) const
{
    if (columnRowCuts.empty())
        return rowCuts;
    return columnRowCuts[size_t(std::clamp<int64_t>(zoneColumn, 0, int64_t(columnRowCuts.size()) - 1))];
}

int64_t CanvasZones::zoneTop(int64_t zoneRow, int64_t zoneColumn) const
{
    const std::vector<int64_t> &cuts = rowCutsIn(zoneColumn);
    return zoneRow <= 0 || cuts.empty() ? 0 : cuts[size_t(std::min<int64_t>(zoneRow, int64_t(cuts.size())) - 1)];
}

int64_t CanvasZones::rowZone(const ScreenWall &wall, int64_t column, int64_t displayRow) const
{
    const std::vector<int64_t> &cuts = rowCutsIn(columnRowCuts.empty() ? 0 : columnZone(wall, column));
    if (cuts.empty())
        return 0;
    const int64_t top = columnTop(wall, column);
    return zoneIndex(cuts, displayRow == 0 ? top : addSaturating(top, displayRowBottom(wall, displayRow - 1, column)));
}

int64_t CanvasZones::zoneLeft(int64_t zoneColumn) const
{
    return zoneColumn <= 0 || columnCuts.empty() ? 0 : columnCuts[size_t(std::min<int64_t>(zoneColumn, across - 1) - 1)];
}

int64_t CanvasZones::zoneTop(int64_t zoneRow) const
{
    return zoneRow <= 0 || rowCuts.empty() ? 0 : rowCuts[size_t(std::min<int64_t>(zoneRow, down - 1) - 1)];
}

namespace {

// How far down a screen's cells reach: its pixel height, or further at an end column where a
// bottom tile's row stands above a one-row screen's half cell (both half a panel high, so the
// column is a panel high on a screen half a panel high). Tiles reach the two end columns only.
int64_t cellsBottom(const ScreenWall &wall)
{
    int64_t bottom = pixelHeight(wall);
    const int64_t width = wall.widthPanels;
    for (const int64_t column : {int64_t(0), int64_t(1), width - 2, width - 1}) {
        if (column < 0 || column >= width)
            continue;
        if (const int64_t rows = displayRowCount(wall, column); rows > 0)
            bottom = std::max(bottom, displayRowBottom(wall, rows - 1, column));
    }
    return bottom;
}

// A piece's manual window cut to its own panels: the canvas the media server hands the units is
// the screen's, a piece stands on units of its own, and what its units take of that canvas is
// what the window shows of its panels, not the margins or the other pieces beside them.
void windowOverOwnPanels(ScreenWall &piece)
{
    const auto cut = [](std::optional<int64_t> &size, int64_t &offset, int64_t extent) {
        if (!size)
            return;
        const int64_t from = std::max<int64_t>(offset, 0);
        const int64_t to = std::min(addSaturating(offset, *size), extent);
        offset = from;
        size = std::max<int64_t>(to - from, 0);
    };
    cut(piece.manualCanvasWidth, piece.manualCanvasOffsetX, pixelWidth(piece));
    cut(piece.manualCanvasHeight, piece.manualCanvasOffsetY, cellsBottom(piece));
}

void keepTilesOfSide(ScreenWall &piece, bool left, bool keep)
{
    if (keep)
        return;
    std::erase_if(piece.cornerTiles, [&](CornerPosition p) { return isLeft(p) == left; });
    std::erase_if(piece.triangleTiles, [&](TrianglePosition p) { return isLeft(p) == left; });
}

} // namespace

ScreenWall memberAlone(const ScreenWall &member, const ScreenWall &first)
{
    ScreenWall alone = member;
    alone.processorGroupID.reset();
    alone.groupMirrorMode = false;
    alone.groupUnifiedMode = false;
    alone.groupPanelCol = 0;
    alone.groupPanelRow = 0;
    alone.groupCanvasY = 0;
    alone.extraProcessors = 0;
    alone.signalWiring = {};
    alone.processorType = first.processorType;
    alone.portFormula = first.portFormula;
    alone.redundancy = first.redundancy;
    alone.processorRedundancy = first.processorRedundancy;
    alone.frequency = first.frequency;
    alone.bitDepth = first.bitDepth;
    alone.heliosSwitchMode = first.heliosSwitchMode;
    alone.heliosRedundancyMode = first.heliosRedundancyMode;
    alone.wiringRoutingMode = first.wiringRoutingMode;
    return alone;
}

namespace {

std::vector<MemberPiece> piecesAlone(const ScreenWall &member, const ScreenWall &first, std::optional<int64_t> split)
{
    ScreenWall alone = memberAlone(member, first);
    // A member in bands of rows is the lone banded screen, unless it carries the group's manual
    // size: that window is over the group's canvas, where the member stands whole.
    if (alone.canvasSplitCols >= 2 && (alone.manualCanvasWidth || alone.manualCanvasHeight)) {
        alone.canvasSplitCols = 1;
        alone.canvasColSpacingX = 0;
    }
    const int64_t perSection = memberSectionColumns(member);
    // A window over row sections stands over their stack, as the same screen's alone does.
    const bool overStack = !split && perSection > 0 && windowOverSectionStack(member);
    if (!split && perSection <= 0) {
        windowOverOwnPanels(alone);
        return {MemberPiece{std::move(alone), 0, 0}};
    }
    alone.canvasSplitCol.reset();
    alone.canvasSplitOffsetX = 0;
    alone.canvasSplitOffsetY = 0;
    alone.canvasSplitRows = 1;
    alone.canvasRowSpacingY = 0;
    // Tiles at the member's left corners stand over its first two columns, at its right corners
    // over its last two; a piece's tile would reach two of its own. A piece keeps the tiles of an
    // end it holds whole. One cut one column from a tiled end reaches back over that end column,
    // kept out of its window, so that the tile stands over the column beside the cut as on the
    // member: its half cell and its tile stay two cells, each within a port as the member's are.
    const int64_t width = member.widthPanels;
    const int64_t pxW = panelPixelWidth(member);
    const auto tiledEnd = [&](int64_t column) {
        return hasTopSpecialTile(member, column) || hasBottomSpecialTile(member, column);
    };
    std::vector<MemberPiece> pieces;
    const auto addPiece = [&](int64_t begin, int64_t end) {
        const bool reachLeft = begin == 1 && end > 2 && tiledEnd(0);
        const bool reachRight = end == width - 1 && begin < width - 2 && tiledEnd(width - 1);
        const int64_t from = reachLeft ? 0 : begin;
        const int64_t to = reachRight ? width : end;
        pieces.push_back(MemberPiece{alone, from, begin});
        ScreenWall &piece = pieces.back().screen;
        piece.widthPanels = to - from;
        keepTilesOfSide(piece, true, from == 0 || (begin == 1 && end == 2));
        keepTilesOfSide(piece, false, to == width || (end == width - 1 && begin == width - 2));
        // A manual size (the group's, on its first member) windows the same panels of the piece
        // as of the whole member: measured from the piece's first column.
        piece.manualCanvasOffsetX = addSaturating(member.manualCanvasOffsetX, -multiplySaturating(from, pxW));
        if (overStack) {
            // The window stands over the stack of sections: each section from its corner, the
            // window a section's step higher on each section down, over its own columns only.
            const int64_t section = begin / perSection;
            const int64_t back = multiplySaturating(begin - from, pxW);
            int64_t left = member.manualCanvasOffsetX;
            int64_t right = multiplySaturating(end - begin, pxW);
            if (member.manualCanvasWidth)
                right = std::min(right, addSaturating(left, *member.manualCanvasWidth));
            if (reachLeft || reachRight || member.manualCanvasWidth) {
                left = std::max<int64_t>(left, 0);
                piece.manualCanvasWidth = std::max<int64_t>(right - left, 0);
            }
            piece.manualCanvasOffsetX = addSaturating(left, back);
            piece.manualCanvasHeight = member.manualCanvasHeight;
            piece.manualCanvasOffsetY =
                addSaturating(member.manualCanvasOffsetY, -multiplySaturating(section, memberSectionStep(member)));
            windowOverOwnPanels(piece);
            return;
        }
        if (reachLeft || reachRight) {
            // The piece's own columns, within the member's window where it has one.
            int64_t left = multiplySaturating(begin, pxW);
            int64_t right = multiplySaturating(end, pxW);
            if (canvasWindowLimitsColumns(member))
                left = std::max(left, member.manualCanvasOffsetX);
            if (member.manualCanvasWidth)
                right = std::min(right, addSaturating(member.manualCanvasOffsetX, *member.manualCanvasWidth));
            piece.manualCanvasWidth = std::max<int64_t>(right - left, 0);
            piece.manualCanvasOffsetX = left - multiplySaturating(from, pxW);
            // That width is the piece's columns only: rows stay as the member's window has them.
            if (!canvasWindowLimitsRows(member))
                piece.manualCanvasOffsetY = 0;
        }
        windowOverOwnPanels(piece);
    };
    // The columns before a split column and from it; or each row section's columns, which stand
    // apart on the canvas as the parts of a split do.
    if (split) {
        addPiece(0, *split);
        addPiece(*split, width);
        return pieces;
    }
    for (int64_t begin = 0; begin < width; begin = addSaturating(begin, perSection))
        addPiece(begin, std::min(addSaturating(begin, perSection), width));
    return pieces;
}

} // namespace

std::vector<MemberPiece> memberPiecesAlone(const ScreenWall &member, const ScreenWall &first)
{
    return piecesAlone(member, first, validSplitColumn(member));
}

std::vector<MemberPiece> screenPiecesAlone(const ScreenWall &wall)
{
    return piecesAlone(wall, wall, std::nullopt);
}

void MemberPiece::placeCell(const ScreenWall &member, PanelCoord cell, std::vector<PanelCoord> &out) const
{
    // A piece's columns have the member's tiles and rows: a cell is the member's, moved across
    // (and down, for a piece of the lower rows, past the member's tile row over that column).
    cell.col = addSaturating(cell.col, firstColumn);
    cell.row = addSaturating(addSaturating(cell.row, firstRow), firstRow > 0 && hasTopSpecialTile(member, cell.col) ? 1 : 0);
    out.push_back(cell);
}

std::optional<MembersAsOneScreen> membersAsOneScreen(GroupMembers members, const CanvasZones &zones)
{
    if (members.size() < 2)
        return std::nullopt;
    const ScreenWall &first = groupLead(members);
    const int64_t pxW = panelPixelWidth(first);
    const int64_t pxH = panelPixelHeight(first);
    if (pxW <= 0 || pxH <= 0)
        return std::nullopt;
    MembersAsOneScreen one;
    std::optional<int64_t> left;
    std::optional<int64_t> top;
    for (const ScreenWall *wall : members) {
        // A projector beside the panels, or a manual canvas, is a canvas of the group's own;
        // sections, bands, a split column, half rows and tiles place panels their own way.
        if (!usesProcessorUnits(*wall) || wall->manualCanvasWidth || wall->manualCanvasHeight)
            return std::nullopt;
        if (wall->product != first.product || wall->customSpec != first.customSpec)
            return std::nullopt;
        if (wall->canvasSplitRows >= 2 || wall->canvasSplitCols >= 2 || validSplitColumn(*wall) || wall->firstRowHalf
            || wall->lastRowHalf || tilesShapeTheGrid(*wall) || !wall->bigTriangleTiles.empty())
            return std::nullopt;
        const int64_t x = zones.columnLeft(*wall, 0);
        const int64_t y = zones.columnTop(*wall, 0);
        left = std::min(left.value_or(x), x);
        top = std::min(top.value_or(y), y);
    }
    one.left = *left;
    one.top = *top;
    int64_t width = 0;
    int64_t height = 0;
    int64_t area = 0;
    for (const ScreenWall *wall : members) {
        const int64_t dx = zones.columnLeft(*wall, 0) - one.left;
        const int64_t dy = zones.columnTop(*wall, 0) - one.top;
        if (dx % pxW != 0 || dy % pxH != 0)
            return std::nullopt;
        const MembersAsOneScreen::Place place{wall, dx / pxW, dy / pxH};
        for (const MembersAsOneScreen::Place &other : one.places) {
            if (place.column < other.column + other.member->widthPanels
                && other.column < place.column + wall->widthPanels && place.row < other.row + other.member->heightRows
                && other.row < place.row + wall->heightRows)
                return std::nullopt;
        }
        one.places.push_back(place);
        width = std::max(width, addSaturating(place.column, wall->widthPanels));
        height = std::max(height, addSaturating(place.row, wall->heightRows));
        area = addSaturating(area, multiplySaturating(wall->widthPanels, wall->heightRows));
    }
    // Members that overlap nowhere and cover the area of their bounds fill it.
    if (area != multiplySaturating(width, height))
        return std::nullopt;
    one.screen = memberAlone(first, first);
    one.screen.widthPanels = width;
    one.screen.heightRows = height;
    one.screen.cornerTiles.clear();
    one.screen.triangleTiles.clear();
    return one;
}

std::optional<PanelCoord> MembersAsOneScreen::memberCell(PanelCoord cell, size_t &hint) const
{
    const auto holds = [&](const Place &p) {
        return cell.col >= p.column && cell.col < p.column + p.member->widthPanels && cell.row >= p.row
               && cell.row < p.row + p.member->heightRows;
    };
    if (hint >= places.size() || !holds(places[hint])) {
        const auto found = std::find_if(places.begin(), places.end(), holds);
        if (found == places.end())
            return std::nullopt;
        hint = size_t(found - places.begin());
    }
    const Place &p = places[hint];
    return PanelCoord{cell.col - p.column, cell.row - p.row, p.member->id};
}

bool standsInColumnBands(const ScreenWall &wall)
{
    // The pictures draw the bands whatever else the canvas carries: row sections and a split
    // column give way to them, and a manual window only picks the panels driven.
    return usesProcessorUnits(wall) && hasPanels(wall) && wall.canvasSplitCols >= 2;
}

int64_t columnBandOfRow(const ScreenWall &wall, int64_t row)
{
    return std::clamp<int64_t>(row / columnBandRows(wall), 0, std::max<int64_t>(wall.canvasSplitCols, 1) - 1);
}

int64_t columnBandOfCell(const ScreenWall &wall, int64_t column, int64_t displayRow)
{
    // The top tile row follows the first panel row; the bottom one comes last but one, beside
    // the last panel row.
    const int64_t row = displayRow - (displayRow >= 1 && hasTopSpecialTile(wall, column) ? 1 : 0);
    return columnBandOfRow(wall, std::clamp<int64_t>(row, 0, std::max<int64_t>(wall.heightRows - 1, 0)));
}

BandCell columnBandCell(const ScreenWall &wall, int64_t column, int64_t displayRow)
{
    const int64_t band = columnBandOfCell(wall, column, displayRow);
    const auto rowTop = [&](int64_t row) { return row <= 0 ? 0 : displayRowBottom(wall, row - 1, column); };
    // Each band stands from the canvas's top with the rows it holds at their own heights: a half
    // row is half a panel tall at its end of the screen, so a band holding one is shorter than
    // the band height of the canvas figure (which counts whole rows) and no band reaches past
    // it. The band lines name the rows each band holds, so a band begins at its first row even
    // where the pictures' band edge, measured in whole rows, crosses a half row above it.
    const int64_t first = band == 0 ? 0
                                    : addSaturating(multiplySaturating(band, columnBandRows(wall)),
                                                    hasTopSpecialTile(wall, column) ? 1 : 0);
    int64_t bandTop = rowTop(first);
    int64_t left = addSaturating(multiplySaturating(band, addSaturating(columnBandWidth(wall), wall.canvasColSpacingX)),
                                 multiplySaturating(column, panelPixelWidth(wall)));
    // Under a manual window each band stands as the window shows it, from its shown corner.
    if (wall.manualCanvasWidth || wall.manualCanvasHeight) {
        const PixelRect window = canvasWindowRect(wall);
        left = addSaturating(left, -std::max<int64_t>(window.x, 0));
        bandTop = std::max(bandTop, window.y);
    }
    return {left, rowTop(displayRow) - bandTop, displayRowBottom(wall, displayRow, column) - bandTop};
}

int64_t BandPiece::screenRow(const ScreenWall &wall, int64_t column, int64_t displayRow) const
{
    return addSaturating(addSaturating(displayRow, firstRow), firstRow > 0 && hasTopSpecialTile(wall, column) ? 1 : 0);
}

namespace {

template <class Position>
void keepEnd(std::set<Position> &tiles, bool top, bool bottom)
{
    std::erase_if(tiles, [&](Position p) {
        const bool atTop = p == Position::tl || p == Position::tr;
        return atTop ? !top : !bottom;
    });
}

} // namespace

void takeCuts(CanvasZones &zones, const RunPlan &plan)
{
    zones.rowCuts = plan.rowCuts;
    zones.columnCuts = plan.columnCuts;
    zones.columnRowCuts = plan.columnRowCuts;
    zones.across = int64_t(zones.columnCuts.size()) + 1;
    zones.down = int64_t(zones.rowCuts.size()) + 1;
    for (const std::vector<int64_t> &cuts : zones.columnRowCuts)
        zones.down = std::max(zones.down, int64_t(cuts.size()) + 1);
}

std::vector<BandPiece> columnBandPieces(const ScreenWall &wall)
{
    std::vector<BandPiece> pieces;
    if (!standsInColumnBands(wall))
        return pieces;
    ScreenWall alone = wall;
    alone.canvasSplitCols = 1;
    alone.canvasColSpacingX = 0;
    // Bands go before row sections and a split column, as the pictures draw them.
    alone.canvasSplitRows = 1;
    alone.canvasRowSpacingY = 0;
    alone.canvasSplitCol.reset();
    alone.canvasSplitOffsetX = 0;
    alone.canvasSplitOffsetY = 0;
    alone.signalWiring = {};
    alone.extraProcessors = 0;
    const int64_t rows = columnBandRows(wall);
    // Every column's panel row k (k >= 1) starts at the same height: a tile row and the half
    // cell beside it are one panel high together.
    const int64_t panelHeight = panelPixelHeight(wall);
    const auto rowTop = [&](int64_t row) {
        if (row <= 0)
            return int64_t(0);
        const int64_t firstHeight = wall.firstRowHalf ? panelHeight / 2 : panelHeight;
        return addSaturating(firstHeight, multiplySaturating(row - 1, panelHeight));
    };
    for (int64_t band = 0; band < wall.canvasSplitCols; ++band) {
        const int64_t first = multiplySaturating(band, rows);
        const int64_t end = band + 1 == wall.canvasSplitCols ? wall.heightRows : std::min(wall.heightRows, first + rows);
        if (first >= end)
            break;
        pieces.push_back({alone, first, band});
        ScreenWall &screen = pieces.back().screen;
        screen.heightRows = end - first;
        // The screen's top row and its tiles stand in the first band, its bottom row and
        // theirs in the band holding the last row.
        const bool top = first == 0;
        const bool bottom = end == wall.heightRows;
        screen.firstRowHalf = wall.firstRowHalf && top;
        screen.lastRowHalf = wall.lastRowHalf && bottom;
        keepEnd(screen.cornerTiles, top, bottom);
        keepEnd(screen.triangleTiles, top, bottom);
        keepEnd(screen.bigTriangleTiles, top, bottom);
        // A manual window stays over the same panels: measured from the band's first row.
        screen.manualCanvasOffsetY = addSaturating(wall.manualCanvasOffsetY, -rowTop(first));
        windowOverOwnPanels(screen);
    }
    return pieces;
}

std::vector<BandMember> columnBandMembers(const ScreenWall &wall, const std::vector<BandPiece> &pieces)
{
    std::vector<BandMember> members;
    members.reserve(pieces.size());
    const bool windowed = wall.manualCanvasWidth || wall.manualCanvasHeight;
    const int64_t shownLeft = windowed ? std::max<int64_t>(canvasWindowRect(wall).x, 0) : 0;
    const int64_t step = addSaturating(columnBandWidth(wall), wall.canvasColSpacingX);
    const QUuid group = QUuid::createUuidV5(wall.id, QStringLiteral("bands"));
    for (const BandPiece &piece : pieces) {
        BandMember member{piece.screen, 0, 0};
        ScreenWall &screen = member.screen;
        screen.id = QUuid::createUuidV5(wall.id, QStringLiteral("band %1").arg(piece.band));
        screen.processorGroupID = group;
        screen.groupUnifiedMode = true;
        screen.groupMirrorMode = false;
        // The piece's window is cut to its own panels: its shown corner lands on the band's.
        const int64_t shownTop = windowed ? std::max<int64_t>(piece.screen.manualCanvasOffsetY, 0) : 0;
        int64_t left = 0;
        int64_t top = 0;
        const bool tiled = !activeCornerTiles(screen).empty() || !activeTriangleTiles(screen).empty();
        if (windowed && !tiled) {
            int64_t c0 = -1, c1 = -1, r0 = -1, r1 = -1;
            for (int64_t c = 0; c < screen.widthPanels; ++c) {
                if (columnInCanvasWindow(screen, c)) {
                    c0 = c0 < 0 ? c : c0;
                    c1 = c;
                }
            }
            for (int64_t r = 0; r < screen.heightRows; ++r) {
                if (rowInCanvasWindow(screen, r, 0)) {
                    r0 = r0 < 0 ? r : r0;
                    r1 = r;
                }
            }
            if (c0 >= 0 && r0 >= 0) {
                left = multiplySaturating(c0, panelPixelWidth(screen));
                top = r0 == 0 ? 0 : displayRowBottom(screen, r0 - 1, 0);
                screen.firstRowHalf = screen.firstRowHalf && r0 == 0;
                screen.lastRowHalf = screen.lastRowHalf && r1 == piece.screen.heightRows - 1;
                screen.widthPanels = c1 - c0 + 1;
                screen.heightRows = r1 - r0 + 1;
                screen.manualCanvasWidth.reset();
                screen.manualCanvasHeight.reset();
                screen.manualCanvasOffsetX = 0;
                screen.manualCanvasOffsetY = 0;
                member.firstColumn = c0;
                member.firstRow = r0;
            }
        }
        screen.groupPanelCol = addSaturating(multiplySaturating(piece.band, step), left - shownLeft);
        screen.groupPanelRow = top - shownTop;
        // A place the screen kept from a group it left is no band's: the bands stand where the
        // screen's own canvas puts them.
        screen.groupCanvasY = 0;
        members.push_back(std::move(member));
    }
    return members;
}

CanvasZones canvasZones(GroupMembers members)
{
    return members.empty() ? CanvasZones{} : canvasZones(members, groupLead(members).wiringRoutingMode);
}

namespace {

// The column cuts of members packed each on its own: each zone as wide as one unit drives, its
// canvas width and, in every zone row, its port list and pixels. A column that alone needs more
// runs than one list ends its zone after its last full list instead, so the group takes the
// units one screen of the same panels would.
std::vector<int64_t> unitColumnCuts(GroupMembers members, WiringRoutingMode mode, const CanvasZones &zones,
                                    const std::vector<ColumnStretch> &stretches)
{
    const ScreenWall &first = groupLead(members);
    const int64_t capacity = memberUnitRuns(first);
    const int64_t widthLimit = maxCanvasWidth(first.processorType);
    if (capacity <= 0)
        return columnCutsOf(stretches, widthLimit);
    const int64_t pixelCapacity = pixelCapacityPerUnit(first.processorType);
    // Whether all the members' panels are within one unit's pixels, worked out when asked.
    std::optional<bool> few;
    const auto fewPixels = [&] {
        if (!few) {
            int64_t pixels = 0;
            for (const ScreenWall *wall : members) {
                if (usesProcessorUnits(*wall))
                    pixels = addSaturating(pixels, totalPixels(*wall));
            }
            few = pixels <= pixelCapacity;
        }
        return *few;
    };
    // The members' lines are laid out only for a canvas wider than one unit.
    std::optional<MemberWindowRuns> windowRuns;
    const auto load = [&](int64_t from, int64_t to) {
        if (!windowRuns)
            windowRuns.emplace(members, mode, zones);
        return windowRuns->load(from, to);
    };
    std::vector<int64_t> cuts;
    std::optional<int64_t> start = firstColumnLeft(stretches);
    while (start && cuts.size() < kMaxZoneCuts) {
        // Where the canvas width ends the zone; what is left past `start` fitting one unit's
        // canvas is one zone, which numbers its chains in the fewest lists.
        const std::optional<int64_t> widthCut =
            nextColumnCut(stretches, *start, addSaturating(*start, std::max<int64_t>(widthLimit, 1)));
        // The rest within the canvas width still needs cutting where its pixels are more than a
        // unit drives (what a zone's chains are beyond one list, its blocks take).
        if (!widthCut && fewPixels())
            break;
        int64_t end = widthCut.value_or(std::numeric_limits<int64_t>::max());
        const WindowLoad zoneLoad = load(*start, end);
        if (!widthCut && zoneLoad.pixels <= pixelCapacity)
            break;
        const int64_t zoneRuns = zoneLoad.runs;
        if (zoneRuns > capacity || zoneLoad.pixels > pixelCapacity) {
            std::vector<int64_t> edges;
            for (const ColumnStretch &s : stretches) {
                const int64_t past = std::max(s.begin, floorDiv(*start - s.base, std::max<int64_t>(s.width, 1)));
                for (int64_t c = past; c < s.end && s.left(c) < end; ++c) {
                    if (s.left(c) > *start)
                        edges.push_back(s.left(c));
                }
            }
            std::sort(edges.begin(), edges.end());
            edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
            // The widest zone that one unit drives, each zone row within its ports and pixels;
            // where a first column alone is more, the widest whose chains fill whole lists.
            const auto lastFitting = [&](auto fits) -> std::optional<int64_t> {
                // edges[lo - 1] is the last edge known to fit; edges[hi] the first known not to.
                size_t lo = 0;
                size_t hi = edges.size();
                while (lo < hi) {
                    const size_t mid = lo + (hi - lo) / 2;
                    if (fits(load(*start, edges[mid])))
                        lo = mid + 1;
                    else
                        hi = mid;
                }
                return lo > 0 ? std::optional<int64_t>(edges[lo - 1]) : std::nullopt;
            };
            const int64_t full = zoneRuns / capacity * capacity;
            // Whether the blocks of a unit's chains over the window's columns stay within a unit's
            // pixels where its panels above a port's pixels, each on a chain of its own, meet
            // there: as many of the heaviest as a unit takes chains.
            const auto blocksFit = [&](int64_t to) {
                const int64_t port = pixelsPerPort(first);
                int64_t heaviest = 0;
                for (const ColumnStretch &s : stretches) {
                    const int64_t c =
                        std::max(s.begin, floorDiv(*start - s.base + s.width - 1, std::max<int64_t>(s.width, 1)));
                    if (c < s.end && s.left(c) < to && s.panelPixels > port)
                        heaviest = std::max(heaviest, s.panelPixels);
                }
                return multiplySaturating(heaviest, capacity) <= pixelCapacity;
            };
            // A first column whose panels alone are more pixels than a unit drives (a zone row
            // holds more than one only within them) is a zone of its own where its chains fit
            // one list.
            const int64_t firstEnd = edges.empty() ? end : edges.front();
            if (const std::optional<int64_t> one = lastFitting([&](const WindowLoad &l) {
                    return l.runs <= capacity && l.pixels <= pixelCapacity;
                }))
                end = *one;
            else if (firstEnd != end && load(*start, firstEnd).runs <= capacity)
                end = firstEnd;
            else if (firstEnd != end && !blocksFit(end))
                // Whole lists over the window would gather heavy chains of the columns after the
                // first onto one unit past its pixels: the first column a zone of its own.
                end = firstEnd;
            else if (zoneRuns % capacity != 0) {
                if (const std::optional<int64_t> lists = lastFitting([&](const WindowLoad &l) { return l.runs <= full; }))
                    end = *lists;
            }
        }
        if (end == std::numeric_limits<int64_t>::max())
            break;
        cuts.push_back(end);
        start = end;
    }
    return cuts;
}

} // namespace

namespace {

CanvasZones togetherZones(GroupMembers members, WiringRoutingMode mode, std::vector<RowStack> *stacksOut)
{
    CanvasZones zones;
    const ScreenWall &first = groupLead(members);
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    zones.splitColumns = members.size() >= 2;
    zones.splitCanvas = usesSplitCanvas(driven, zones.splitColumns);
    std::vector<ColumnStretch> stretches;
    std::vector<RowStack> stacks;
    for (const ScreenWall *wall : driven)
        addMemberPlaces(*wall, zones, stretches, stacks, pixelCapacityPerUnit(first.processorType));
    zones.rowCuts = rowCutsOf(stacks, maxCanvasHeight(first.processorType));
    // A group driven as one picture is cut across by its bands of units.
    if (members.size() > 1 && !first.groupMirrorMode && !first.groupUnifiedMode)
        zones.columnCuts = unitColumnCuts(members, mode, zones, stretches);
    zones.across = int64_t(zones.columnCuts.size()) + 1;
    zones.down = int64_t(zones.rowCuts.size()) + 1;
    if (ownCanvasLayout(members))
        zones.bandWidthLimit = maxCanvasWidth(first.processorType);
    if (stacksOut)
        *stacksOut = std::move(stacks);
    return zones;
}

} // namespace

CanvasZones togetherCanvasZones(GroupMembers members, WiringRoutingMode mode)
{
    return togetherZones(members, mode, nullptr);
}

CanvasZones canvasZones(GroupMembers members, WiringRoutingMode mode)
{
    if (members.empty())
        return CanvasZones{};
    return keptZones(members, mode, [&] {
        // Members under windows are cut as their plan cuts them: where their panels stand.
        if (const std::optional<std::vector<MemberPiece>> cut = membersCutToShownPanels(members)) {
            std::vector<const ScreenWall *> pieces;
            for (const MemberPiece &piece : *cut)
                pieces.push_back(&piece.screen);
            return canvasZones(GroupMembers(pieces), mode);
        }
        CanvasZones zones = togetherCanvasZones(members, mode);
        const ScreenWall &lead = groupLead(members);
        // Members each on units of their own: the canvas is not cut, each member's units stand
        // within its own panels.
        if (members.size() > 1 && !planUnits(members, mode)->memberUnits.empty()) {
            zones.columnCuts.clear();
            zones.rowCuts.clear();
            zones.across = 1;
            zones.down = 1;
        } else if (members.size() > 1 && !lead.groupMirrorMode && !lead.groupUnifiedMode
                   && !planUnits(members, mode)->rowCuts.empty()) {
            // Members each in their own grid, in the rows of units one member's own plan cuts.
            zones.columnCuts.clear();
            zones.rowCuts = planUnits(members, mode)->rowCuts;
            zones.across = 1;
            zones.down = int64_t(zones.rowCuts.size()) + 1;
        } else if (members.size() > 1 && zones.columnCuts.empty() && !planUnits(members, mode)->columnCuts.empty()) {
            // One picture standing as one screen, in bands of whole columns each cut down into
            // units of its own rows, as that screen's packing chose them.
            takeCuts(zones, *planUnits(members, mode));
        } else if (members.size() > 1 && zones.columnCuts.empty() && !planUnits(members, mode)->rowCuts.empty()) {
            // One picture in rows of units lower than the canvas, as its packing chose them.
            zones.rowCuts = planUnits(members, mode)->rowCuts;
            zones.down = int64_t(zones.rowCuts.size()) + 1;
        }
        return zones;
    });
}

namespace {

// Band heights tried for a lone screen at most; past this the figures are absurd anyway.
constexpr size_t kMaxBandHeights = 64;

// The zones of a lone screen with its rows cut to bands no taller than `heightLimit`.
CanvasZones screenZonesWithin(const ScreenWall &wall, int64_t heightLimit, std::vector<RowStack> *stacksOut = nullptr)
{
    CanvasZones zones;
    zones.alone = true;
    // Bands of rows side by side lay the screen's columns out apart across the canvas. A manual
    // window shows the panels in it where they stand on the screen, only from the window's
    // corner; row sections stack the screen's columns a section at a time down the canvas.
    if (!usesProcessorUnits(wall) || wall.canvasSplitCols >= 2)
        return zones;
    if (wall.canvasSplitRows >= 2) {
        zones.sectionColumns = ceilDivide(wall.widthPanels, wall.canvasSplitRows);
        zones.sectionStep = addSaturating(pixelHeight(wall), wall.canvasRowSpacingY);
    }
    std::vector<ColumnStretch> stretches;
    std::vector<RowStack> stacks;
    addMemberPlaces(wall, zones, stretches, stacks, pixelCapacityPerUnit(wall.processorType));
    zones.rowCuts = rowCutsOf(stacks, heightLimit);
    zones.down = int64_t(zones.rowCuts.size()) + 1;
    zones.bandWidthLimit = maxCanvasWidth(wall.processorType);
    if (stacksOut)
        *stacksOut = std::move(stacks);
    return zones;
}

// Visits a screen's zones cut at each set of row cuts once; false once the visit stops.
class ZoneCutsVisit
{
public:
    ZoneCutsVisit(const CanvasZones &tallest, const std::function<bool(const CanvasZones &)> &visit)
        : m_tallest(tallest), m_visit(visit)
    {
    }

    bool operator()(std::vector<int64_t> cuts)
    {
        if (std::find(m_seen.begin(), m_seen.end(), cuts) != m_seen.end())
            return true;
        CanvasZones zones = m_tallest;
        zones.rowCuts = cuts;
        zones.down = int64_t(zones.rowCuts.size()) + 1;
        m_seen.push_back(std::move(cuts));
        return m_visit(zones);
    }

    size_t seen() const { return m_seen.size(); }

private:
    const CanvasZones &m_tallest;
    const std::function<bool(const CanvasZones &)> &m_visit;
    std::vector<std::vector<int64_t>> m_seen;
};

} // namespace

void forEachScreenZoneChoice(const ScreenWall &wall, const std::function<bool(const CanvasZones &)> &visit,
                             bool lowRows)
{
    std::vector<RowStack> stacks;
    const int64_t maxH = maxCanvasHeight(wall.processorType);
    const CanvasZones tallest = screenZonesWithin(wall, maxH, &stacks);
    if (tallest.bandWidthLimit <= 0)
        return;
    ZoneCutsVisit tryCuts(tallest, visit);
    if (!tryCuts(tallest.rowCuts))
        return;
    // Bands of fewer rows may hold more of the screen per unit than the canvas height allows
    // when pixels or ports run out first. Each is worked out only when the visit goes on.
    const int64_t rowHeight = std::max<int64_t>(panelPixelHeight(wall), 1);
    int64_t rows = std::min(maxH / rowHeight, wall.heightRows);
    for (; rows >= 1 && tryCuts.seen() < kMaxBandHeights; --rows) {
        if (!tryCuts(rowCutsOf(stacks, multiplySaturating(rows, rowHeight))))
            return;
    }
    if (!lowRows || rows < 1)
        return;
    // Low panels have more heights than are tried one row at a time: as many again spread evenly
    // down from there, and the lowest row counts.
    const auto most = int64_t(kMaxBandHeights);
    std::set<int64_t, std::greater<>> lower;
    for (int64_t k = 1; k <= most; ++k)
        lower.insert(rows * k / most);
    for (int64_t r = std::min(rows, most); r >= 1; --r)
        lower.insert(r);
    for (const int64_t r : lower) {
        if (r >= 1 && !tryCuts(rowCutsOf(stacks, multiplySaturating(r, rowHeight))))
            return;
    }
}

void forEachPictureRowChoice(GroupMembers members, WiringRoutingMode mode,
                             const std::function<bool(const CanvasZones &)> &visit)
{
    if (members.empty())
        return;
    std::vector<RowStack> stacks;
    const CanvasZones tallest = togetherZones(members, mode, &stacks);
    ZoneCutsVisit tryCuts(tallest, visit);
    if (!tryCuts(tallest.rowCuts) || stacks.empty())
        return;
    // Rows of units as tall as whole rows of each panel height the members have, tallest first:
    // members of other panel heights are cut at their own panel edges within them.
    const int64_t maxH = maxCanvasHeight(groupLead(members).processorType);
    // The coarse heights of the tallest panels first, so that very low panels beside them do
    // not use up the heights tried.
    std::set<int64_t, std::greater<>> heights;
    for (const RowStack &stack : stacks)
        heights.insert(std::max<int64_t>(panelPixelHeight(*stack.wall), 1));
    // Of each height, every row count up to the heights tried, and past that as many spread
    // evenly up to the raster: low panels reach low rows too.
    std::set<int64_t, std::greater<>> limits;
    const auto most = int64_t(kMaxBandHeights);
    for (const int64_t height : heights) {
        const int64_t rows = maxH / height;
        for (int64_t r = std::min(rows, most); r >= 1; --r)
            limits.insert(multiplySaturating(r, height));
        for (int64_t k = 1; rows > most && k <= most; ++k)
            limits.insert(multiplySaturating(rows * k / most, height));
    }
    for (const int64_t limit : limits) {
        if (tryCuts.seen() >= 4 * kMaxBandHeights || !tryCuts(rowCutsOf(stacks, limit)))
            return;
    }
}

namespace {

// A screen's rows cut into bands no taller than `limit` from the bottom up: where zone rows
// 1, 2, … begin. A row taller than the limit stands alone.
std::vector<int64_t> rowCutsFromBottom(const RowStack &stack, int64_t limit)
{
    limit = std::min(limit, std::max<int64_t>(stack.heightCap, 1));
    std::vector<int64_t> cuts;
    for (int64_t end = stack.rows; end > 0;) {
        int64_t begin = end - 1;
        while (begin > 0 && stack.rowBottom(end - 1) - stack.rowTop(begin - 1) <= limit)
            --begin;
        if (begin > 0)
            cuts.push_back(stack.rowTop(begin));
        end = begin;
    }
    std::reverse(cuts.begin(), cuts.end());
    return cuts;
}

} // namespace

void forEachScreenBandChoice(const ScreenWall &wall, const std::function<bool(const CanvasZones &)> &visit)
{
    std::vector<RowStack> stacks;
    const int64_t maxH = maxCanvasHeight(wall.processorType);
    const CanvasZones tallest = screenZonesWithin(wall, maxH, &stacks);
    if (tallest.bandWidthLimit <= 0 || stacks.empty())
        return;
    // Bands from the bottom only where every column has the same rows. Stacked bands share a
    // unit over the same columns: not over sections at other heights.
    if (tallest.sectionColumns > 0)
        return;
    const bool evenRows = !tilesShapeTheGrid(wall);
    ZoneCutsVisit tryCuts(tallest, visit);
    const int64_t rowHeight = std::max<int64_t>(panelPixelHeight(wall), 1);
    for (int64_t rows = std::min(maxH / rowHeight, wall.heightRows); rows >= 1 && tryCuts.seen() < 2 * kMaxBandHeights;
         --rows) {
        const int64_t limit = multiplySaturating(rows, rowHeight);
        if (!tryCuts(rowCutsOf(stacks, limit)))
            return;
        if (evenRows && !tryCuts(rowCutsFromBottom(stacks.front(), limit)))
            return;
    }
}

// Zone rows tried at most for a screen's rows of units down its sections.
constexpr int64_t kSectionRowTries = 2048;
// A wide stack's bands of mixed widths cut down, each a search of its own: tried on top of the
// rows above, so that the search reaches the fewest cut of a stack of a few hundred columns a
// section (a band whose columns stand in a short last section is a band of its own).
constexpr int64_t kMixedBandTries = 4 * kSectionRowTries;

namespace {

// Of a lone screen in row sections, zone column `zoneColumn` of `zones` (the whole canvas where it
// has no column cuts) cut from the top into zone rows each the tallest one unit drives as `mode`
// routes it: where those rows begin. None where a zone row of one panel row takes more than one
// unit, or once `tries` rows tried reach `limit`.
std::optional<std::vector<int64_t>> oneUnitRowCuts(const ScreenWall &wall, WiringRoutingMode mode,
                                                   const CanvasZones &zones, const std::vector<RowStack> &stacks,
                                                   std::optional<int64_t> zoneColumn, int64_t &tries,
                                                   int64_t limit = kSectionRowTries)
{
    const int64_t maxH = maxCanvasHeight(wall.processorType);
    std::optional<int64_t> top;
    for (const RowStack &s : stacks) {
        if (s.rows > 0)
            keepSmaller(top, s.rowTop(0));
    }
    if (!top)
        return std::nullopt;
    // Where a zone row from `from` no taller than `limit` ends: the next one's top, none at the
    // bottom of the stack.
    const auto next = [&](int64_t from, int64_t limit) {
        std::optional<int64_t> cut;
        for (const RowStack &s : stacks) {
            const int64_t own = addSaturating(from, std::min(limit, std::max<int64_t>(s.heightCap, 1)));
            if (const std::optional<int64_t> at = rowCutOf(s, from, own))
                keepSmaller(cut, *at);
        }
        return cut;
    };
    const ScreenWall *const alone[] = {&wall};
    // Whether one unit drives the zone row from `from` to `to` (the bottom where none).
    const auto oneUnit = [&](int64_t from, std::optional<int64_t> to) {
        CanvasZones probe = zones;
        std::vector<int64_t> cuts;
        if (from > *top)
            cuts.push_back(from);
        if (to)
            cuts.push_back(*to);
        const int64_t row = from > *top ? 1 : 0;
        if (zoneColumn) {
            // The other zone columns stand uncut meanwhile: only this one's units are counted.
            probe.columnRowCuts.assign(size_t(probe.across), {});
            probe.columnRowCuts[size_t(*zoneColumn)] = std::move(cuts);
            probe.rowCuts.clear();
            probe.down = row + 2;
        } else {
            probe.rowCuts = std::move(cuts);
            probe.down = int64_t(probe.rowCuts.size()) + 1;
        }
        const std::optional<int64_t> units = zoneRowUnits(alone, mode, probe, row, zoneColumn);
        return units && *units <= 1;
    };
    // The heights a zone row can end at: every row's bottom on the canvas.
    std::vector<int64_t> bottoms;
    for (const RowStack &s : stacks) {
        for (int64_t r = 0; r < s.rows; ++r)
            bottoms.push_back(s.rowBottom(r));
    }
    std::sort(bottoms.begin(), bottoms.end());
    bottoms.erase(std::unique(bottoms.begin(), bottoms.end()), bottoms.end());
    std::vector<int64_t> cuts;
    // Rows of units are mostly alike: the last one's height is tried first, and most rows take
    // two tries. The tries are bounded, so that a very large screen counts at once (it keeps
    // its rows of units cut alike).
    int64_t lastHeight = 0;
    bool tooMany = false;
    for (std::optional<int64_t> start = top; start;) {
        if (cuts.size() >= kMaxZoneCuts)
            return std::nullopt;
        // The heights from `start` to the row bottoms within the raster, lowest first.
        const auto first = std::upper_bound(bottoms.begin(), bottoms.end(), *start);
        const auto past = std::upper_bound(first, bottoms.end(), addSaturating(*start, maxH));
        const auto heightAt = [&](ptrdiff_t i) { return *(first + i) - *start; };
        const auto holds = [&](ptrdiff_t i) {
            tooMany = tooMany || ++tries > limit;
            return !tooMany && oneUnit(*start, next(*start, heightAt(i)));
        };
        // The tallest that one unit drives (a taller zone row never takes in fewer panels): the
        // first row's bottom at least, past the raster a row that stands alone.
        if (first == past) {
            if (!oneUnit(*start, next(*start, 1)))
                return std::nullopt;
            start = next(*start, 1);
        } else {
            ptrdiff_t lo = -1;
            ptrdiff_t hi = past - first - 1;
            const ptrdiff_t guess = std::upper_bound(first, past, addSaturating(*start, lastHeight)) - first - 1;
            if (guess >= 0 && guess < hi) {
                if (!holds(guess))
                    hi = guess - 1;
                else if (!holds(guess + 1))
                    lo = hi = guess;
                else
                    lo = guess + 1;
            }
            while (lo < hi) {
                const ptrdiff_t mid = lo + (hi - lo + 1) / 2;
                if (holds(mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            if (tooMany || lo < 0)
                return std::nullopt;
            lastHeight = heightAt(lo);
            start = next(*start, lastHeight);
        }
        if (start)
            cuts.push_back(*start);
    }
    return cuts;
}

} // namespace

std::optional<CanvasZones> sectionRowsOfOneUnit(const ScreenWall &wall, WiringRoutingMode mode)
{
    std::vector<RowStack> stacks;
    CanvasZones zones = screenZonesWithin(wall, maxCanvasHeight(wall.processorType), &stacks);
    if (zones.bandWidthLimit <= 0 || zones.sectionColumns <= 0 || stacks.empty())
        return std::nullopt;
    int64_t tries = 0;
    std::optional<std::vector<int64_t>> cuts = oneUnitRowCuts(wall, mode, zones, stacks, std::nullopt, tries);
    if (!cuts)
        return std::nullopt;
    zones.rowCuts = std::move(*cuts);
    zones.down = int64_t(zones.rowCuts.size()) + 1;
    return zones;
}

namespace {

// Of a band of columns cut down at `cuts`, the zone rows that hold its panels: a section it holds
// no column of (the short last one) leaves its zone rows empty, and they take no unit.
int64_t zoneRowsHolding(const std::vector<RowStack> &stacks, const std::vector<int64_t> &cuts,
                        const std::vector<int64_t> &held, int64_t per)
{
    std::set<int64_t> rows;
    for (const RowStack &s : stacks) {
        const auto section = size_t(s.column / std::max<int64_t>(per, 1));
        if (section >= held.size() || held[section] <= 0)
            continue;
        for (int64_t r = 0; r < s.rows; ++r)
            rows.insert(zoneIndex(cuts, s.rowTop(r)));
    }
    return int64_t(rows.size());
}

} // namespace

std::optional<int64_t> forEachSectionColumnsCut(const ScreenWall &wall, WiringRoutingMode mode,
                                                const std::function<bool(const CanvasZones &)> &visit)
{
    std::vector<RowStack> stacks;
    const int64_t maxW = maxCanvasWidth(wall.processorType);
    const CanvasZones tallest = screenZonesWithin(wall, maxCanvasHeight(wall.processorType), &stacks);
    const int64_t per = tallest.sectionColumns;
    const int64_t pxW = panelPixelWidth(wall);
    if (tallest.bandWidthLimit <= 0 || per <= 0 || stacks.empty() || pxW <= 0)
        return std::nullopt;
    // The section columns shown (every one without a window): the same in every section.
    std::optional<int64_t> firstShown;
    int64_t endShown = 0;
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        if (!columnInCanvasWindow(wall, c))
            continue;
        keepSmaller(firstShown, c % per);
        endShown = std::max(endShown, c % per + 1);
    }
    if (!firstShown)
        return std::nullopt;
    const int64_t shown = endShown - *firstShown;
    const int64_t widest = std::max<int64_t>(maxW / pxW, 1);
    const int64_t sections = ceilDivide(wall.widthPanels, per);
    int64_t tries = 0;
    int64_t limit = kSectionRowTries;
    // Zone columns that hold as many columns of each section are cut down alike: found once, with
    // the units they take where each of their zone rows is one unit's.
    struct Band
    {
        std::optional<std::vector<int64_t>> cuts;
        std::optional<int64_t> units;
    };
    std::map<std::vector<int64_t>, Band> known;
    const auto heldOf = [&](int64_t from, int64_t to) {
        std::vector<int64_t> held;
        for (int64_t k = 0; k < sections; ++k) {
            const int64_t own = std::min(per, wall.widthPanels - k * per);
            held.push_back(std::max<int64_t>(std::min({to, endShown, own}) - from, 0));
        }
        return held;
    };
    // Zone column `j` of `zones`, the band of columns [from, to).
    const auto bandOf = [&](const CanvasZones &zones, int64_t j, int64_t from, int64_t to) -> const Band & {
        std::vector<int64_t> held = heldOf(from, to);
        auto found = known.find(held);
        if (found == known.end()) {
            Band band;
            band.cuts = oneUnitRowCuts(wall, mode, zones, stacks, j, tries, limit);
            if (band.cuts)
                band.units = zoneRowsHolding(stacks, *band.cuts, held, per);
            found = known.emplace(std::move(held), std::move(band)).first;
        }
        return found->second;
    };
    // Zones of the stack cut at `starts` (the first shown column's band first), each zone column
    // cut down as its band is.
    const auto zonesAt = [&](const std::vector<int64_t> &starts) {
        CanvasZones zones = tallest;
        for (size_t i = 1; i < starts.size(); ++i)
            zones.columnCuts.push_back(multiplySaturating(starts[i], pxW));
        zones.across = int64_t(zones.columnCuts.size()) + 1;
        return zones;
    };
    // The whole stack as one band, as its rows of one unit cut it: the other searches' own.
    std::optional<int64_t> whole;
    if (shown <= widest)
        whole = bandOf(tallest, 0, *firstShown, endShown).units;
    if (shown < 2)
        return tries <= kSectionRowTries ? whole : std::nullopt;
    // The units a cut at `starts` takes where each zone column's rows are one unit's; none where
    // one is not.
    std::optional<int64_t> fewestVisited;
    const auto visitCut = [&](const std::vector<int64_t> &starts) {
        CanvasZones zones = zonesAt(starts);
        std::vector<std::vector<int64_t>> rows;
        std::optional<int64_t> units = 0;
        for (size_t j = 0; j < starts.size(); ++j) {
            const int64_t to = j + 1 < starts.size() ? starts[j + 1] : endShown;
            const Band &band = bandOf(zones, int64_t(j), starts[j], to);
            rows.push_back(band.cuts.value_or(tallest.rowCuts));
            units = units && band.units ? std::optional<int64_t>(*units + *band.units) : std::nullopt;
        }
        if (units)
            keepSmaller(fewestVisited, *units);
        zones.columnRowCuts = std::move(rows);
        zones.rowCuts.clear();
        zones.down = 1;
        for (const std::vector<int64_t> &cuts : zones.columnRowCuts)
            zones.down = std::max(zones.down, int64_t(cuts.size()) + 1);
        return visit(zones);
    };
    // Bands as wide as one unit's raster, and of every width up to it from the first shown
    // column (the narrow one last): where ports or pixels bind first, a band narrower than the
    // raster may stand in fewer units. Past a few dozen columns (each width a search of the
    // whole stack), the fewest bands and a few more cut evenly.
    constexpr int64_t kEveryWidthUpTo = 24;
    constexpr int64_t kMoreBands = 3;
    std::set<int64_t, std::greater<>> widths{std::min(widest, shown)};
    const int64_t fewestBands = ceilDivide(shown, widest);
    for (int64_t bands = fewestBands; bands <= std::min(shown, fewestBands + kMoreBands); ++bands)
        widths.insert(ceilDivide(shown, bands));
    for (int64_t width = 1; shown <= kEveryWidthUpTo && width <= std::min(widest, shown); ++width)
        widths.insert(width);
    for (const int64_t width : widths) {
        // The whole stack's own cuts are the packing's other searches'.
        if (width >= shown)
            continue;
        std::vector<int64_t> starts;
        for (int64_t at = *firstShown; at < endShown; at += width)
            starts.push_back(at);
        if (!visitCut(starts))
            return std::nullopt;
    }
    // Bands of mixed widths: a narrow band whose units each take rows of several sections beside
    // a wide one that takes a unit a section may take fewer units than any even cut. The fewest
    // units up to each shown column, band by band, of every band no wider than the raster.
    struct Best
    {
        std::optional<int64_t> units;
        int64_t from = 0;
    };
    std::vector<Best> upTo(size_t(shown + 1));
    upTo[0].units = 0;
    // Tries left over by the bands above count on; none where they ran out (their bands are
    // known as none).
    if (tries <= limit)
        limit = addSaturating(tries, kMixedBandTries);
    CanvasZones probe = tallest;
    for (int64_t b = *firstShown + 1; b <= endShown; ++b) {
        Best &best = upTo[size_t(b - *firstShown)];
        for (int64_t a = std::max(*firstShown, b - widest); a < b; ++a) {
            const Best &before = upTo[size_t(a - *firstShown)];
            if (!before.units || (a == *firstShown && b == endShown) || (best.units && *before.units >= *best.units))
                continue;
            // The band as a zone column of its own.
            probe.columnCuts.clear();
            if (a > *firstShown)
                probe.columnCuts.push_back(multiplySaturating(a, pxW));
            if (b < endShown)
                probe.columnCuts.push_back(multiplySaturating(b, pxW));
            probe.across = int64_t(probe.columnCuts.size()) + 1;
            const Band &band = bandOf(probe, a > *firstShown ? 1 : 0, a, b);
            if (band.units && (!best.units || *before.units + *band.units < *best.units))
                best = {*before.units + *band.units, a};
        }
    }
    const std::optional<int64_t> mixed = upTo.back().units;
    if (mixed && (!fewestVisited || *mixed < *fewestVisited)) {
        std::vector<int64_t> starts;
        for (int64_t at = endShown; at > *firstShown; at = upTo[size_t(at - *firstShown)].from)
            starts.push_back(upTo[size_t(at - *firstShown)].from);
        std::reverse(starts.begin(), starts.end());
        if (!visitCut(starts))
            return std::nullopt;
    }
    // Every band weighed: no cut of the stack into bands takes fewer.
    if (tries > limit)
        return std::nullopt;
    std::optional<int64_t> fewest = whole;
    if (mixed)
        keepSmaller(fewest, *mixed);
    return fewest;
}

std::vector<CanvasZones> screenZoneChoices(const ScreenWall &wall)
{
    std::vector<CanvasZones> choices;
    forEachScreenZoneChoice(wall, [&](const CanvasZones &zones) {
        choices.push_back(zones);
        return true;
    });
    return choices;
}

CanvasZones screenZones(const ScreenWall &wall, WiringRoutingMode mode)
{
    CanvasZones zones = screenZonesWithin(wall, maxCanvasHeight(wall.processorType));
    if (zones.bandWidthLimit <= 0)
        return zones;
    takeCuts(zones, *planUnits(wall, mode));
    return zones;
}

CanvasZones screenZonesOfUnitHeight(const ScreenWall &wall)
{
    return screenZonesWithin(wall, maxCanvasHeight(wall.processorType));
}

CanvasZones screenZones(const ScreenWall &wall)
{
    return screenZones(wall, wall.wiringRoutingMode);
}

} // namespace vm
