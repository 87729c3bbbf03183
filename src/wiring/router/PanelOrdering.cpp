// Panel order of a routing call: the screens laid side by side in one absolute grid, and their
// panels as lines of that grid's columns in the order of the routing direction's start corner.

#include "wiring/router/WiringAutoRouter.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"

#include <algorithm>
#include <numeric>

namespace vm::WiringAutoRouter {

namespace {

bool startsOnRight(WiringRoutingMode mode)
{
    switch (mode) {
    case WiringRoutingMode::brColMajor:
    case WiringRoutingMode::brRowMajor:
    case WiringRoutingMode::trColMajor:
    case WiringRoutingMode::trRowMajor:
        return true;
    default:
        return false;
    }
}

bool startsAtBottom(WiringRoutingMode mode)
{
    switch (mode) {
    case WiringRoutingMode::brColMajor:
    case WiringRoutingMode::brRowMajor:
    case WiringRoutingMode::blColMajor:
    case WiringRoutingMode::blRowMajor:
        return true;
    default:
        return false;
    }
}

// Column of the group layout where a screen stands, in its own panel widths.
int64_t columnPosition(const ScreenWall &wall)
{
    return wall.groupPanelCol / std::max<int64_t>(panelPixelWidth(wall), 1);
}

// Index of the first screen of `walls` with each id; the tie-break of the column order.
QHash<QUuid, qsizetype> firstIndexById(const std::vector<ScreenWall> &walls)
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
std::vector<size_t> columnOrder(const std::vector<ScreenWall> &walls)
{
    const QHash<QUuid, qsizetype> indices = firstIndexById(walls);
    struct Key
    {
        int64_t position;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(walls.size());
    for (const ScreenWall &wall : walls)
        keys.push_back({columnPosition(wall), indices.value(wall.id, 0)});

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
std::vector<int64_t> columnOffsetsByPosition(const std::vector<ScreenWall> &walls)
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

// The display rows of a column that lie in the screen's canvas window, top to bottom. Every
// display row holds a panel: a full one, a half one or a special tile.
void appendColumnRows(const ScreenWall &wall, int64_t column, PanelLine &line)
{
    const int64_t rows = displayRowCount(wall, column);
    if (rows <= 0)
        return;
    line.reserve(size_t(rows));
    for (int64_t r = 0; r < rows; ++r) {
        if (!wall.manualCanvasHeight || rowInCanvasWindow(wall, r, column))
            line.push_back(PanelCoord{column, r, wall.id});
    }
}

} // namespace

WallsById wallsById(const std::vector<ScreenWall> &walls)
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
    // Screens never share an absolute column, and within a column every panel has its own display
    // row, so sorting all panels by (column, row) is the same as ordering whole columns and
    // walking each column up or down. That keeps the cost linear in the panels. A screen's row
    // offset in the group layout moves all its panels alike and so changes no order in a column.
    const std::vector<int64_t> offsets = columnOffsetsByPosition(walls);
    const bool bottomFirst = startsAtBottom(mode);

    struct Column
    {
        int64_t absCol;
        PanelLine line;
    };
    std::vector<Column> columns;
    for (size_t i = 0; i < walls.size(); ++i) {
        const ScreenWall &wall = walls[i];
        if (wall.widthPanels <= 0 || wall.heightRows <= 0)
            continue;
        for (int64_t c = 0; c < wall.widthPanels; ++c) {
            if (wall.manualCanvasWidth && !columnInCanvasWindow(wall, c))
                continue;
            PanelLine line;
            appendColumnRows(wall, c, line);
            if (line.empty())
                continue;
            if (bottomFirst)
                std::reverse(line.begin(), line.end());
            columns.push_back({offsets[i] + c, std::move(line)});
        }
    }

    if (startsOnRight(mode)) {
        std::stable_sort(columns.begin(), columns.end(),
                         [](const Column &a, const Column &b) { return a.absCol > b.absCol; });
    } else {
        std::stable_sort(columns.begin(), columns.end(),
                         [](const Column &a, const Column &b) { return a.absCol < b.absCol; });
    }

    std::vector<PanelLine> lines;
    lines.reserve(columns.size());
    for (Column &column : columns)
        lines.push_back(std::move(column.line));
    return lines;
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
