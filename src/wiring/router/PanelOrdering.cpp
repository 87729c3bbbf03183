// Panel order of a routing call: the screens placed in one absolute grid, side by side or where
// the group layout puts them, and their panels as lines of that grid's columns in the order of
// the routing direction's start corner.

#include "wiring/router/PackedChains.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/plan/PortRuns.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"

#include <algorithm>
#include <numeric>

namespace vm::WiringAutoRouter {

namespace {

// Column of the group layout where a screen stands, in its own panel widths.
int64_t columnPosition(const ScreenWall &wall)
{
    return wall.groupPanelCol / std::max<int64_t>(panelPixelWidth(wall), 1);
}

// Up to this many screens, the first index of an id is found by a linear search.
constexpr size_t kLinearIdSearchLimit = 16;
// Columns or panels reserved up front at most; larger fields grow their lists as usual.
constexpr int64_t kReservedLimit = 1 << 18;

// Index of the first screen of `walls` with each id; the tie-break of the column order.
QHash<QUuid, qsizetype> firstIndexById(std::span<const ScreenWall> walls)
{
    QHash<QUuid, qsizetype> indices;
    indices.reserve(qsizetype(walls.size()));
    for (size_t i = 0; i < walls.size(); ++i) {
        if (!indices.contains(walls[i].id))
            indices.insert(walls[i].id, qsizetype(i));
    }
    return indices;
}

// List positions of the screens in column order (stable: list order breaks ties of position
// and index alike).
std::vector<size_t> columnOrder(std::span<const ScreenWall> walls)
{
    struct Key
    {
        int64_t position;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(walls.size());
    if (walls.size() <= kLinearIdSearchLimit) {
        // A handful of screens: looking back for the first equal id is cheaper than a hash.
        for (size_t i = 0; i < walls.size(); ++i) {
            size_t first = 0;
            while (walls[first].id != walls[i].id)
                ++first;
            keys.push_back({columnPosition(walls[i]), qsizetype(first)});
        }
    } else {
        const QHash<QUuid, qsizetype> indices = firstIndexById(walls);
        for (const ScreenWall &wall : walls)
            keys.push_back({columnPosition(wall), indices.value(wall.id, 0)});
    }

    std::vector<size_t> order(walls.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&keys](size_t a, size_t b) {
        if (keys[a].position != keys[b].position)
            return keys[a].position < keys[b].position;
        return keys[a].index < keys[b].index;
    });
    return order;
}

// A mirrored group's screens each show the one picture wherever the layout puts them (mirroring
// stacks them all at its origin), so they stand side by side in the grid.
bool mirrored(std::span<const ScreenWall> walls)
{
    return walls.size() > 1 && walls.front().groupMirrorMode;
}

// Row of the group layout where a screen's top stands, in its own panel heights.
int64_t rowPosition(const ScreenWall &wall)
{
    return wall.groupPanelRow / std::max<int64_t>(panelPixelHeight(wall), 1);
}

// Display rows a screen takes in the absolute grid: its panel rows and the special-tile rows of
// its corner columns, at least one so that an empty screen still holds its place.
int64_t rowSpan(const ScreenWall &wall)
{
    int64_t rows = std::max<int64_t>(wall.heightRows, 1);
    if (wall.widthPanels > 0) {
        for (const int64_t c : {int64_t(0), int64_t(1), wall.widthPanels - 2, wall.widthPanels - 1}) {
            if (c >= 0 && c < wall.widthPanels)
                rows = std::max(rows, displayRowCount(wall, c));
        }
    }
    return rows;
}

// Column offset of every screen by its list position. Side by side, each screen starts at its own
// column position or after the columns of the screen before it in column order, whichever is
// later, so no two screens share an absolute column. In the layout, a screen keeps its place in
// the group layout, so a screen stacked above or below another shares its columns; only one that
// would cover panels of a screen before it in column order starts after the columns of every
// screen placed so far. Either way no two screens, not even two that share an id, share a cell.
std::vector<int64_t> columnOffsetsByPosition(std::span<const ScreenWall> walls, bool asLaidOut)
{
    struct Placed
    {
        int64_t left, right, top, bottom; // right and bottom just past the screen
    };
    std::vector<int64_t> offsets(walls.size(), 0);
    std::vector<Placed> placed;
    placed.reserve(walls.size());
    int64_t end = 0;
    for (const size_t i : columnOrder(walls)) {
        const ScreenWall &wall = walls[i];
        // A negative width must not pull the next screen back over this one.
        const int64_t width = std::max<int64_t>(wall.widthPanels, 0);
        const int64_t top = rowPosition(wall);
        const int64_t bottom = top + rowSpan(wall);
        int64_t offset = columnPosition(wall);
        if (offset < end && !asLaidOut) {
            offset = end;
        } else if (offset < end) {
            const int64_t left = offset;
            const bool covers = std::any_of(placed.begin(), placed.end(), [&](const Placed &p) {
                return left < p.right && p.left < left + std::max<int64_t>(width, 1) && top < p.bottom
                       && p.top < bottom;
            });
            if (covers)
                offset = end;
        }
        offsets[i] = offset;
        placed.push_back({offset, offset + std::max<int64_t>(width, 1), top, bottom});
        end = std::max(end, offset + width);
    }
    return offsets;
}

// The display rows of a column, or with `window` those that lie in the screen's canvas window,
// top to bottom or, for bottomFirst, bottom to top. Every display row holds a panel: a full one,
// a half one or a special tile.
void appendColumnRows(const ScreenWall &wall, int64_t column, bool bottomFirst, bool window, PanelLine &line)
{
    const int64_t rows = displayRowCount(wall, column);
    if (rows <= 0)
        return;
    for (int64_t i = 0; i < rows; ++i) {
        const int64_t r = bottomFirst ? rows - 1 - i : i;
        if (!window || rowInCanvasWindow(wall, r, column))
            line.push_back(PanelCoord{column, r, wall.id});
    }
}

// One screen's column in the absolute grid, as orderedLinesOf collects them.
struct GridColumn
{
    int64_t absCol;
    size_t sourceIndex; // in the left-to-right walk: the stable sort's tie-break
    int64_t top; // the screen's row position in the grid
};

// The lines of screens stacked in one absolute column joined into one line, the screens in the
// start corner's vertical order. Screens never share a cell, so the joined line runs down (or
// up) the column without a step back. `columns` describes the lines in their order.
FlatLines mergeSharedColumns(FlatLines flat, const std::vector<GridColumn> &columns, bool bottomFirst)
{
    bool shared = false;
    for (size_t k = 1; k < columns.size() && !shared; ++k)
        shared = columns[k].absCol == columns[k - 1].absCol;
    if (!shared)
        return flat;

    FlatLines merged;
    merged.panels.reserve(flat.panels.size());
    merged.lines.reserve(flat.lines.size());
    std::vector<size_t> pieces;
    for (size_t k = 0; k < columns.size();) {
        size_t m = k + 1;
        while (m < columns.size() && columns[m].absCol == columns[k].absCol)
            ++m;
        pieces.resize(m - k);
        std::iota(pieces.begin(), pieces.end(), k);
        std::stable_sort(pieces.begin(), pieces.end(), [&columns, bottomFirst](size_t a, size_t b) {
            return bottomFirst ? columns[a].top > columns[b].top : columns[a].top < columns[b].top;
        });
        const size_t begin = merged.panels.size();
        for (const size_t piece : pieces) {
            const FlatLines::Range range = flat.lines[piece];
            merged.panels.insert(merged.panels.end(), flat.panels.begin() + ptrdiff_t(range.begin),
                                 flat.panels.begin() + ptrdiff_t(range.end));
        }
        merged.lines.push_back({begin, merged.panels.size()});
        k = m;
    }
    return merged;
}

// The offsets of columnOffsetsByPosition keyed by id: of two screens with one id, the first in
// column order keeps its offset.
QHash<QUuid, int64_t> offsetsById(const std::vector<ScreenWall> &walls, bool asLaidOut)
{
    const std::vector<int64_t> offsets = columnOffsetsByPosition(walls, asLaidOut && !mirrored(walls));
    QHash<QUuid, int64_t> map;
    map.reserve(qsizetype(walls.size()));
    for (const size_t i : columnOrder(walls)) {
        if (!map.contains(walls[i].id))
            map.insert(walls[i].id, offsets[i]);
    }
    return map;
}

std::vector<PanelLine> nestedLines(const FlatLines &flat)
{
    const LinesView view(flat);
    std::vector<PanelLine> lines;
    lines.reserve(view.size());
    for (size_t i = 0; i < view.size(); ++i)
        lines.emplace_back(view[i].begin(), view[i].end());
    return lines;
}

// A group driven as one picture takes its lines where they stand on its canvas, left to right
// (members in their order where columns start alike), so a unit's band of lines is one stretch
// of the canvas even where members overlap across it. `lines` are in the start corner's order,
// one grid column each.
void takeCanvasOrder(FlatLines &lines, std::span<const ScreenWall> walls, bool rightFirst)
{
    std::vector<const ScreenWall *> driven;
    for (const ScreenWall &wall : walls) {
        if (usesProcessorUnits(wall))
            driven.push_back(&wall);
    }
    CanvasZones canvas;
    // A group of two or more: its split columns place their second parts, a projector beside
    // them (left out of `walls`) or not, as the plan's zones place them.
    canvas.splitColumns = true;
    canvas.splitCanvas = usesSplitCanvas(GroupMembers(driven), canvas.splitColumns);
    const WallsById byId = wallsByIdOf(walls);
    std::vector<int64_t> lefts;
    lefts.reserve(lines.lines.size());
    for (const FlatLines::Range &range : lines.lines) {
        const PanelCoord &panel = lines.panels[range.begin];
        const ScreenWall *wall = byId.value(panel.wallID, nullptr);
        lefts.push_back(wall ? canvas.columnLeft(*wall, panel.col) : 0);
    }
    // Walked from the left; a right start takes the same order backwards.
    if (rightFirst) {
        std::reverse(lines.lines.begin(), lines.lines.end());
        std::reverse(lefts.begin(), lefts.end());
    }
    if (!std::is_sorted(lefts.begin(), lefts.end())) {
        std::vector<size_t> order(lefts.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(), [&lefts](size_t a, size_t b) { return lefts[a] < lefts[b]; });
        std::vector<FlatLines::Range> sorted;
        sorted.reserve(order.size());
        for (const size_t k : order)
            sorted.push_back(lines.lines[k]);
        lines.lines = std::move(sorted);
    }
    if (rightFirst)
        std::reverse(lines.lines.begin(), lines.lines.end());
}

// The panel lines of the screens side by side, or as laid out (screens stacked in the layout
// sharing grid columns), of the cells named.
FlatLines orderedGridLines(std::span<const ScreenWall> walls, WiringRoutingMode mode, bool asLaidOut,
                           RoutedCells cells);

} // namespace

WallsById wallsById(const std::vector<ScreenWall> &walls)
{
    return wallsByIdOf(walls);
}

WallsById wallsByIdOf(std::span<const ScreenWall> walls)
{
    WallsById map;
    map.reserve(qsizetype(walls.size()));
    for (const ScreenWall &wall : walls) {
        if (!map.contains(wall.id))
            map.insert(wall.id, &wall);
    }
    return map;
}

bool compareWallsByColumn(const ScreenWall &a, const ScreenWall &b, const std::vector<ScreenWall> &walls)
{
    const int64_t pa = columnPosition(a);
    const int64_t pb = columnPosition(b);
    if (pa != pb)
        return pa < pb;
    const auto indexOf = [&walls](const QUuid &id) -> size_t {
        for (size_t i = 0; i < walls.size(); ++i) {
            if (walls[i].id == id)
                return i;
        }
        return 0;
    };
    return indexOf(a.id) < indexOf(b.id);
}

void sortWallsByColumn(std::vector<ScreenWall> &walls)
{
    const std::vector<size_t> order = columnOrder(walls);
    std::vector<ScreenWall> sorted;
    sorted.reserve(walls.size());
    for (const size_t i : order)
        sorted.push_back(std::move(walls[i]));
    walls = std::move(sorted);
}

QHash<QUuid, int64_t> wallColumnOffsets(const std::vector<ScreenWall> &walls)
{
    return offsetsById(walls, false);
}

QHash<QUuid, int64_t> wallLayoutColumnOffsets(const std::vector<ScreenWall> &walls)
{
    return offsetsById(walls, true);
}

std::vector<PanelLine> orderedPanelLines(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    return nestedLines(orderedLinesOf(walls, mode));
}

std::vector<PanelLine> orderedLayoutLines(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                          RoutedCells cells)
{
    return nestedLines(orderedGridLines(walls, mode, true, cells));
}

FlatLines orderedLinesOf(std::span<const ScreenWall> walls, WiringRoutingMode mode)
{
    return orderedLinesOf(walls, mode,
                          walls.size() > 1 && (walls.front().groupUnifiedMode || walls.front().groupMirrorMode));
}

FlatLines orderedLinesOf(std::span<const ScreenWall> walls, WiringRoutingMode mode, bool onePicture)
{
    FlatLines lines = orderedGridLines(walls, mode, false, RoutedCells::inCanvasWindow);
    if (onePicture && !walls.empty())
        takeCanvasOrder(lines, walls, startsOnRight(mode));
    return lines;
}

namespace {

FlatLines orderedGridLines(std::span<const ScreenWall> walls, WiringRoutingMode mode, bool asLaidOut,
                           RoutedCells cells)
{
    // Screens never share a grid cell, and within a screen's column every panel has its own
    // display row, so sorting all panels by (column, row) is the same as ordering whole columns,
    // walking each column up or down and joining the columns of screens stacked in one grid
    // column by their row positions. That keeps the cost linear in the panels. The order is that
    // of a stable sort of the columns, screen by screen and left to right, by absolute column in
    // the start corner's direction.
    const std::vector<int64_t> offsets = columnOffsetsByPosition(walls, asLaidOut && !mirrored(walls));
    const bool bottomFirst = startsAtBottom(mode);
    const bool rightFirst = startsOnRight(mode);
    const bool window = cells == RoutedCells::inCanvasWindow;

    // The columns are walked in the start corner's direction (screens backwards too when starting
    // on the right), which mostly is the final order already.
    std::vector<GridColumn> columns;
    FlatLines flat;
    // Reserved for the whole field, two special-tile rows per column included, but modestly for
    // absurd sizes (and canvas windows that leave most of a huge field out).
    size_t columnGuess = 0;
    size_t panelGuess = 0;
    for (const ScreenWall &wall : walls) {
        if (!hasPanels(wall))
            continue;
        const size_t width = size_t(std::min(wall.widthPanels, kReservedLimit));
        const size_t rows = size_t(std::min(wall.heightRows, kReservedLimit)) + 2;
        columnGuess = std::min(columnGuess + width, size_t(kReservedLimit));
        panelGuess = std::min(panelGuess + width * rows, size_t(kReservedLimit));
    }
    columns.reserve(columnGuess);
    flat.lines.reserve(columnGuess);
    flat.panels.reserve(panelGuess);

    size_t source = 0;
    const auto addWall = [&](size_t i) {
        const ScreenWall &wall = walls[i];
        if (!hasPanels(wall))
            return;
        for (int64_t k = 0; k < wall.widthPanels; ++k) {
            const int64_t c = rightFirst ? wall.widthPanels - 1 - k : k;
            if (window && !columnInCanvasWindow(wall, c))
                continue;
            const size_t before = flat.panels.size();
            appendColumnRows(wall, c, bottomFirst, window, flat.panels);
            if (flat.panels.size() == before)
                continue;
            flat.lines.push_back({before, flat.panels.size()});
            columns.push_back({offsets[i] + c, source++, rowPosition(wall)});
        }
    };
    if (rightFirst) {
        for (size_t i = walls.size(); i-- > 0;)
            addWall(i);
        // The left-to-right walk numbers the columns the other way round.
        for (GridColumn &column : columns)
            column.sourceIndex = columns.size() - 1 - column.sourceIndex;
    } else {
        for (size_t i = 0; i < walls.size(); ++i)
            addWall(i);
    }

    // Walked left to right, columns in order, ties included, are what the stable sort keeps;
    // walked right to left, only a strictly falling run has no ties the walk reversed.
    bool inOrder = true;
    for (size_t k = 1; k < columns.size() && inOrder; ++k) {
        const int64_t a = columns[k - 1].absCol;
        const int64_t b = columns[k].absCol;
        inOrder = rightFirst ? a > b : a <= b;
    }
    if (inOrder)
        return mergeSharedColumns(std::move(flat), columns, bottomFirst);

    std::vector<size_t> order(columns.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&columns, rightFirst](size_t x, size_t y) {
        const GridColumn &a = columns[x];
        const GridColumn &b = columns[y];
        if (a.absCol != b.absCol)
            return rightFirst ? a.absCol > b.absCol : a.absCol < b.absCol;
        return a.sourceIndex < b.sourceIndex;
    });
    std::vector<FlatLines::Range> sorted;
    std::vector<GridColumn> sortedColumns;
    sorted.reserve(order.size());
    sortedColumns.reserve(order.size());
    for (const size_t k : order) {
        sorted.push_back(flat.lines[k]);
        sortedColumns.push_back(columns[k]);
    }
    flat.lines = std::move(sorted);
    return mergeSharedColumns(std::move(flat), sortedColumns, bottomFirst);
}

} // namespace

void sortAbsPanels(std::vector<AbsPanel> &panels, WiringRoutingMode mode)
{
    const bool rightFirst = startsOnRight(mode);
    const bool bottomFirst = startsAtBottom(mode);
    std::stable_sort(panels.begin(), panels.end(), [rightFirst, bottomFirst](const AbsPanel &a, const AbsPanel &b) {
        if (a.absCol != b.absCol)
            return rightFirst ? a.absCol > b.absCol : a.absCol < b.absCol;
        if (a.absRow != b.absRow)
            return bottomFirst ? a.absRow > b.absRow : a.absRow < b.absRow;
        return false;
    });
}

PanelChain serpentineChain(const std::vector<PanelLine> &lines)
{
    size_t total = 0;
    for (const PanelLine &line : lines)
        total += line.size();
    PanelChain chain;
    chain.reserve(total);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i % 2 == 1)
            chain.insert(chain.end(), lines[i].rbegin(), lines[i].rend());
        else
            chain.insert(chain.end(), lines[i].begin(), lines[i].end());
    }
    return chain;
}

PanelChain reverseChain(const PanelChain &chain)
{
    return PanelChain(chain.rbegin(), chain.rend());
}

} // namespace vm::WiringAutoRouter
