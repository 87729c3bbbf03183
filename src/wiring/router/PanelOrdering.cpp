// Panel order of a routing call: the screens laid side by side in one absolute grid, and their
// panels as lines of that grid's columns in the order of the routing direction's start corner.

#include "wiring/router/PackedChains.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/PortRuns.h"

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

// Column offset of every screen by its list position. Each screen starts at its own column
// position or after the columns of the screen before it in column order, whichever is later,
// so no two screens — not even two that share an id — share an absolute column.
std::vector<int64_t> columnOffsetsByPosition(std::span<const ScreenWall> walls)
{
    std::vector<int64_t> offsets(walls.size(), 0);
    int64_t end = 0;
    for (const size_t i : columnOrder(walls)) {
        const int64_t offset = std::max(columnPosition(walls[i]), end);
        offsets[i] = offset;
        // A negative width must not pull the next screen back over this one.
        end = offset + std::max<int64_t>(walls[i].widthPanels, 0);
    }
    return offsets;
}

// The display rows of a column that lie in the screen's canvas window, top to bottom or, for
// bottomFirst, bottom to top. Every display row holds a panel: a full one, a half one or a
// special tile.
void appendColumnRows(const ScreenWall &wall, int64_t column, bool bottomFirst, PanelLine &line)
{
    const int64_t rows = displayRowCount(wall, column);
    if (rows <= 0)
        return;
    for (int64_t i = 0; i < rows; ++i) {
        const int64_t r = bottomFirst ? rows - 1 - i : i;
        if (!wall.manualCanvasHeight || rowInCanvasWindow(wall, r, column))
            line.push_back(PanelCoord{column, r, wall.id});
    }
}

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
    const std::vector<int64_t> offsets = columnOffsetsByPosition(walls);
    QHash<QUuid, int64_t> map;
    map.reserve(qsizetype(walls.size()));
    for (const size_t i : columnOrder(walls)) {
        if (!map.contains(walls[i].id))
            map.insert(walls[i].id, offsets[i]);
    }
    return map;
}

std::vector<PanelLine> orderedPanelLines(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    const FlatLines flat = orderedLinesOf(walls, mode);
    const LinesView view(flat);
    std::vector<PanelLine> lines;
    lines.reserve(view.size());
    for (size_t i = 0; i < view.size(); ++i)
        lines.emplace_back(view[i].begin(), view[i].end());
    return lines;
}

FlatLines orderedLinesOf(std::span<const ScreenWall> walls, WiringRoutingMode mode)
{
    // Screens never share an absolute column, and within a column every panel has its own display
    // row, so sorting all panels by (column, row) is the same as ordering whole columns and
    // walking each column up or down. That keeps the cost linear in the panels. A screen's row
    // offset in the group layout moves all its panels alike and so changes no order in a column.
    // The order is that of a stable sort of the columns, screen by screen and left to right, by
    // absolute column in the start corner's direction.
    const std::vector<int64_t> offsets = columnOffsetsByPosition(walls);
    const bool bottomFirst = startsAtBottom(mode);
    const bool rightFirst = startsOnRight(mode);

    // The columns are walked in the start corner's direction (screens backwards too when starting
    // on the right), which mostly is the final order already.
    struct Column
    {
        int64_t absCol;
        size_t sourceIndex; // in the left-to-right walk: the stable sort's tie-break
    };
    std::vector<Column> columns;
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
            if (wall.manualCanvasWidth && !columnInCanvasWindow(wall, c))
                continue;
            const size_t before = flat.panels.size();
            appendColumnRows(wall, c, bottomFirst, flat.panels);
            if (flat.panels.size() == before)
                continue;
            flat.lines.push_back({before, flat.panels.size()});
            columns.push_back({offsets[i] + c, source++});
        }
    };
    if (rightFirst) {
        for (size_t i = walls.size(); i-- > 0;)
            addWall(i);
        // The left-to-right walk numbers the columns the other way round.
        for (Column &column : columns)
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
        return flat;

    std::vector<size_t> order(columns.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&columns, rightFirst](size_t x, size_t y) {
        const Column &a = columns[x];
        const Column &b = columns[y];
        if (a.absCol != b.absCol)
            return rightFirst ? a.absCol > b.absCol : a.absCol < b.absCol;
        return a.sourceIndex < b.sourceIndex;
    });
    std::vector<FlatLines::Range> sorted;
    sorted.reserve(order.size());
    for (const size_t k : order)
        sorted.push_back(flat.lines[k]);
    flat.lines = std::move(sorted);
    return flat;
}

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
