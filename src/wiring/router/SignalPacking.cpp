// Cutting ordered panel lines into signal port runs, each within the per-port pixel budget
// wherever a single panel, column piece or row line allows it.

#include "wiring/router/PackedChains.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"

#include <algorithm>
#include <limits>

namespace vm::WiringAutoRouter {

namespace {

// Looks up the screen of each panel, remembering the last screen and column: consecutive panels
// nearly always belong to the same column.
class WallFinder
{
public:
    explicit WallFinder(const WallsById &walls)
        : m_walls(walls)
    {
    }

    const ScreenWall *find(const QUuid &id)
    {
        if (!m_valid || id != m_id) {
            m_wall = m_walls.value(id, nullptr);
            m_id = id;
            m_valid = true;
            m_columnValid = false;
            if (m_wall) {
                m_pixelWidth = panelPixelWidth(*m_wall);
                m_pixelHeight = panelPixelHeight(*m_wall);
            }
        }
        return m_wall;
    }

    // Weight of a full panel of the last screen found.
    int64_t fullWeight() const { return multiplySaturating(m_pixelWidth, m_pixelHeight); }
    int64_t halfWeight() const { return multiplySaturating(m_pixelWidth, m_pixelHeight / 2); }

    // Whether a display row of the last screen found is half a panel high. Only the two rows at
    // each end of a column can be: a tile row is the second from its end, and the half cells are
    // the first and last panel rows, shown at the ends. The grid is asked about those rows only.
    bool isHalfHeight(int64_t displayRow, int64_t column)
    {
        if (!m_columnValid || column != m_column) {
            m_column = column;
            m_columnRows = displayRowCount(*m_wall, column);
            m_columnValid = true;
        }
        if (displayRow > 1 && displayRow < m_columnRows - 2)
            return false;
        return isHalfHeightDisplayRow(*m_wall, displayRow, column);
    }

private:
    const WallsById &m_walls;
    QUuid m_id;
    bool m_valid = false;
    const ScreenWall *m_wall = nullptr;
    int64_t m_pixelWidth = 0;
    int64_t m_pixelHeight = 0;
    bool m_columnValid = false;
    int64_t m_column = 0;
    int64_t m_columnRows = 0;
};

int64_t fullWeight(const PanelCoord &panel, WallFinder &finder)
{
    return finder.find(panel.wallID) ? finder.fullWeight() : 0;
}

int64_t simplestWeight(const PanelCoord &panel, WallFinder &finder)
{
    const ScreenWall *wall = finder.find(panel.wallID);
    if (!wall)
        return 0;
    return finder.isHalfHeight(panel.row, panel.col) ? finder.halfWeight() : finder.fullWeight();
}

int64_t simplestWeight(std::span<const PanelCoord> line, WallFinder &finder)
{
    int64_t sum = 0;
    for (const PanelCoord &panel : line)
        sum = addSaturating(sum, simplestWeight(panel, finder));
    return sum;
}

// Fills runs of consecutive items in order, closing a run when the next item would take it over
// the budget. An item alone above the budget still gets a run of its own. A run is handed out as
// the position of its first item and the position just after its last one.
template <class Pos>
class RangeFiller
{
public:
    explicit RangeFiller(int64_t budget)
        : m_budget(budget)
    {
    }

    // `next` is the position just after `pos`; the items of an open run must be added in order.
    template <class Emit>
    void add(Pos pos, Pos next, int64_t weight, Emit &&handOut)
    {
        if (m_open && addSaturating(m_sum, weight) > m_budget) {
            handOut(m_begin, m_end);
            m_begin = pos;
            m_sum = weight;
        } else {
            if (!m_open) {
                m_begin = pos;
                m_open = true;
            }
            m_sum = addSaturating(m_sum, weight);
        }
        m_end = next;
    }

    template <class Emit>
    void close(Emit &&handOut)
    {
        if (m_open)
            handOut(m_begin, m_end);
        m_open = false;
        m_sum = 0;
    }

private:
    int64_t m_budget;
    bool m_open = false;
    Pos m_begin{};
    Pos m_end{};
    int64_t m_sum = 0;
};

// Lines [begin, end) end to end, every second one reversed: serpentineChain of that slice.
PanelChain serpentineSlice(LinesView lines, size_t begin, size_t end)
{
    size_t total = 0;
    for (size_t i = begin; i < end; ++i)
        total += lines[i].size();
    PanelChain chain;
    chain.reserve(total);
    for (size_t i = begin; i < end; ++i) {
        const std::span<const PanelCoord> line = lines[i];
        if ((i - begin) % 2 == 1)
            chain.insert(chain.end(), line.rbegin(), line.rend());
        else
            chain.insert(chain.end(), line.begin(), line.end());
    }
    return chain;
}

// The "Simplest" column cut. Whole-line runs go to onLines(begin, end) as line positions; the
// pieces of a line above the budget go to onPiece(line, begin, end) as panel positions.
template <class OnLines, class OnPiece>
void cutColumns(LinesView lines, WallFinder &finder, int64_t budget, int64_t pieceBudget,
                OnLines &&onLines, OnPiece &&onPiece)
{
    RangeFiller<size_t> filler(budget);
    std::vector<int64_t> weights; // of the panels of the current line
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::span<const PanelCoord> line = lines[i];
        weights.clear();
        int64_t capacity = 0;
        for (const PanelCoord &panel : line) {
            weights.push_back(simplestWeight(panel, finder));
            capacity = addSaturating(capacity, weights.back());
        }
        if (capacity <= budget) {
            filler.add(i, i + 1, capacity, onLines);
            continue;
        }
        // A column above the budget: close what is open, then every piece is a port of its own.
        filler.close(onLines);
        RangeFiller<size_t> pieces(pieceBudget);
        const auto emitPiece = [&onPiece, line](size_t begin, size_t end) { onPiece(line, begin, end); };
        for (size_t p = 0; p < line.size(); ++p)
            pieces.add(p, p + 1, weights[p], emitPiece);
        pieces.close(emitPiece);
    }
    filler.close(onLines);
}

bool rowsStrictlyMonotone(std::span<const PanelCoord> line)
{
    bool rising = true;
    bool falling = true;
    for (size_t i = 1; i < line.size(); ++i) {
        rising = rising && line[i - 1].row < line[i].row;
        falling = falling && line[i - 1].row > line[i].row;
    }
    return rising || falling;
}

// The row groups of every column with their weights, in flat lists. A column whose rows go
// strictly up or down (every panel line the router orders does) has each panel as a group of
// its own and is read in place; any other column is regrouped by row value, first seen first.
class RowGroups
{
public:
    RowGroups(LinesView lines, WallFinder &finder)
    {
        m_columns.reserve(lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            addColumn(lines[i], finder);
    }

    size_t columnCount() const { return m_columns.size(); }
    size_t count(size_t column) const { return m_columns[column].count; }
    int64_t weight(size_t column, size_t row) const { return m_weights[m_columns[column].weightsAt + row]; }

    // The panels of group `row` of a column, in column order.
    std::span<const PanelCoord> group(size_t column, size_t row) const
    {
        const Column &c = m_columns[column];
        if (!c.regrouped)
            return c.line.subspan(row, 1);
        const size_t begin = m_begins[c.beginsAt + row];
        const size_t end = m_begins[c.beginsAt + row + 1];
        return std::span<const PanelCoord>(m_regrouped.data() + begin, end - begin);
    }

private:
    struct Column
    {
        std::span<const PanelCoord> line;
        bool regrouped = false;
        size_t beginsAt = 0; // of a regrouped column: its count + 1 group starts in m_begins
        size_t weightsAt = 0;
        size_t count = 0;
    };

    void addColumn(std::span<const PanelCoord> line, WallFinder &finder)
    {
        Column column;
        column.line = line;
        column.weightsAt = m_weights.size();
        if (rowsStrictlyMonotone(line)) {
            for (const PanelCoord &panel : line)
                m_weights.push_back(simplestWeight(panel, finder));
            column.count = line.size();
            m_columns.push_back(column);
            return;
        }
        std::vector<int64_t> rowOrder;
        QHash<int64_t, PanelLine> panelsByRow;
        for (const PanelCoord &panel : line) {
            auto it = panelsByRow.find(panel.row);
            if (it == panelsByRow.end()) {
                rowOrder.push_back(panel.row);
                it = panelsByRow.insert(panel.row, PanelLine());
            }
            it->push_back(panel);
        }
        column.regrouped = true;
        column.beginsAt = m_begins.size();
        m_begins.push_back(m_regrouped.size());
        for (const PanelLine &group : rowGroupsInOrder(rowOrder, panelsByRow)) {
            m_regrouped.insert(m_regrouped.end(), group.begin(), group.end());
            m_begins.push_back(m_regrouped.size());
            m_weights.push_back(simplestWeight(group, finder));
            ++column.count;
        }
        m_columns.push_back(column);
    }

    std::vector<Column> m_columns;
    PanelLine m_regrouped;
    std::vector<size_t> m_begins;
    std::vector<int64_t> m_weights;
};

// The "Simplest" row cut. The columns are cut into ranges whose every row fits the budget, and
// the non-empty rows of each range into runs: onRun(columnBegin, columnEnd, rows, b, e) gets the
// run of rows[b] up to rows[e - 1]. Returns the number of runs of the first range, at least 1.
template <class OnRun>
int64_t cutRows(const RowGroups &groups, int64_t budget, OnRun &&onRun)
{
    size_t maxRows = 0;
    for (size_t d = 0; d < groups.columnCount(); ++d)
        maxRows = std::max(maxRows, groups.count(d));
    if (maxRows < 1)
        return 1;

    // Column ranges: as many columns as every row line of them fits a port, at least one. The
    // heaviest row sets the width: a half-height first row would let the full rows below it
    // run over the budget.
    struct Range
    {
        size_t begin;
        size_t end;
    };
    std::vector<Range> ranges;
    std::vector<int64_t> rowSums(maxRows, 0); // of the current range, up to its deepest column
    size_t rangeRows = 0;
    size_t begin = 0;
    for (size_t d = 0; d < groups.columnCount(); ++d) {
        const size_t rows = groups.count(d);
        bool fits = true;
        for (size_t r = 0; r < rows && fits && d != begin; ++r)
            fits = addSaturating(rowSums[r], groups.weight(d, r)) <= budget;
        if (!fits) {
            ranges.push_back({begin, d});
            begin = d;
            std::fill(rowSums.begin(), rowSums.begin() + ptrdiff_t(rangeRows), 0);
            rangeRows = 0;
        }
        for (size_t r = 0; r < rows; ++r)
            rowSums[r] = addSaturating(rowSums[r], groups.weight(d, r));
        rangeRows = std::max(rangeRows, rows);
    }
    ranges.push_back({begin, groups.columnCount()});

    int64_t firstRangePorts = 1;
    std::vector<size_t> rows; // non-empty rows of the current range
    rows.reserve(maxRows);
    for (size_t k = 0; k < ranges.size(); ++k) {
        const Range range = ranges[k];
        int64_t runs = 0;
        const auto handOut = [&](size_t b, size_t e) {
            ++runs;
            onRun(range.begin, range.end, rows, b, e);
        };
        rows.clear();
        RangeFiller<size_t> filler(budget);
        for (size_t r = 0; r < maxRows; ++r) {
            bool empty = true;
            int64_t weight = 0;
            for (size_t d = range.begin; d < range.end; ++d) {
                if (r < groups.count(d)) {
                    empty = empty && groups.group(d, r).empty();
                    weight = addSaturating(weight, groups.weight(d, r));
                }
            }
            if (empty)
                continue;
            rows.push_back(r);
            filler.add(rows.size() - 1, rows.size(), weight, handOut);
        }
        filler.close(handOut);
        if (k == 0)
            firstRangePorts = std::max<int64_t>(1, runs);
    }
    return firstRangePorts;
}

// Row r of the columns [begin, end), left to right in routing order, or reversed.
void appendRowLine(PanelChain &chain, const RowGroups &groups, size_t begin, size_t end, size_t r, bool reversed)
{
    if (!reversed) {
        for (size_t d = begin; d < end; ++d) {
            if (r < groups.count(d)) {
                const std::span<const PanelCoord> group = groups.group(d, r);
                chain.insert(chain.end(), group.begin(), group.end());
            }
        }
        return;
    }
    for (size_t d = end; d-- > begin;) {
        if (r < groups.count(d)) {
            const std::span<const PanelCoord> group = groups.group(d, r);
            chain.insert(chain.end(), group.rbegin(), group.rend());
        }
    }
}

size_t rowLineSize(const RowGroups &groups, size_t begin, size_t end, size_t r)
{
    size_t size = 0;
    for (size_t d = begin; d < end; ++d) {
        if (r < groups.count(d))
            size += groups.group(d, r).size();
    }
    return size;
}

// Position of a panel in lines laid end to end.
struct FlatPos
{
    size_t line = 0;
    size_t panel = 0;
};

// The panels from `begin` up to `end` (just after the last panel, on the last panel's line).
PanelChain flatSlice(LinesView lines, FlatPos begin, FlatPos end)
{
    const auto from = [&](size_t l) { return l == begin.line ? begin.panel : 0; };
    const auto to = [&](size_t l) { return l == end.line ? end.panel : lines[l].size(); };
    size_t total = 0;
    for (size_t l = begin.line; l <= end.line; ++l)
        total += to(l) - from(l);
    PanelChain chain;
    chain.reserve(total);
    for (size_t l = begin.line; l <= end.line; ++l) {
        const std::span<const PanelCoord> line = lines[l];
        chain.insert(chain.end(), line.begin() + ptrdiff_t(from(l)), line.begin() + ptrdiff_t(to(l)));
    }
    return chain;
}

} // namespace

int64_t panelPixelWeight(const PanelCoord &panel, const WallsById &walls)
{
    WallFinder finder(walls);
    return simplestWeight(panel, finder);
}

int64_t lineCapacityPixels(const PanelLine &line, const WallsById &walls)
{
    WallFinder finder(walls);
    return simplestWeight(line, finder);
}

std::vector<PanelLine> rowGroupsInOrder(const std::vector<int64_t> &rowOrder, const QHash<int64_t, PanelLine> &panelsByRow)
{
    std::vector<PanelLine> groups;
    groups.reserve(rowOrder.size());
    for (const int64_t row : rowOrder) {
        const auto it = panelsByRow.constFind(row);
        if (it != panelsByRow.constEnd() && !it->empty())
            groups.push_back(*it);
    }
    return groups;
}

std::vector<PanelChain> packEfficient(const std::vector<PanelLine> &lines, const WallsById &walls, int64_t budget)
{
    return packEfficientChains(lines, walls, budget);
}

std::vector<PanelChain> packEfficientChains(LinesView lines, const WallsById &walls, int64_t budget)
{
    WallFinder finder(walls);
    std::vector<PanelChain> runs;
    RangeFiller<FlatPos> filler(budget);
    const auto handOut = [&](FlatPos begin, FlatPos end) { runs.push_back(flatSlice(lines, begin, end)); };
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::span<const PanelCoord> line = lines[l];
        for (size_t p = 0; p < line.size(); ++p)
            filler.add(FlatPos{l, p}, FlatPos{l, p + 1}, fullWeight(line[p], finder), handOut);
    }
    filler.close(handOut);
    return runs;
}

std::vector<LineRun> packSimplestColumns(const std::vector<PanelLine> &lines, const WallsById &walls, int64_t budget,
                                         int64_t pieceBudget)
{
    WallFinder finder(walls);
    std::vector<LineRun> runs;
    cutColumns(
        lines, finder, budget, pieceBudget,
        [&](size_t begin, size_t end) {
            runs.emplace_back(lines.begin() + ptrdiff_t(begin), lines.begin() + ptrdiff_t(end));
        },
        [&](std::span<const PanelCoord> line, size_t begin, size_t end) {
            runs.push_back(LineRun{PanelChain(line.begin() + ptrdiff_t(begin), line.begin() + ptrdiff_t(end))});
        });
    return runs;
}

std::vector<PanelChain> packSimplestColumnChains(LinesView lines, const WallsById &walls,
                                                 int64_t budget, int64_t pieceBudget)
{
    WallFinder finder(walls);
    std::vector<PanelChain> chains;
    chains.reserve(lines.size());
    cutColumns(
        lines, finder, budget, pieceBudget,
        [&](size_t begin, size_t end) { chains.push_back(serpentineSlice(lines, begin, end)); },
        [&](std::span<const PanelCoord> line, size_t begin, size_t end) {
            chains.emplace_back(line.begin() + ptrdiff_t(begin), line.begin() + ptrdiff_t(end));
        });
    return chains;
}

SimplestRowsPacking packSimplestRows(const std::vector<PanelLine> &lines, const WallsById &walls, int64_t budget)
{
    WallFinder finder(walls);
    const RowGroups groups(lines, finder);
    SimplestRowsPacking result;
    result.firstRangePorts =
        cutRows(groups, budget, [&](size_t begin, size_t end, const std::vector<size_t> &rows, size_t b, size_t e) {
            LineRun run;
            run.reserve(e - b);
            for (size_t j = b; j < e; ++j) {
                PanelLine line;
                line.reserve(rowLineSize(groups, begin, end, rows[j]));
                appendRowLine(line, groups, begin, end, rows[j], false);
                run.push_back(std::move(line));
            }
            result.runs.push_back(std::move(run));
        });
    return result;
}

SimplestRowsChains packSimplestRowChains(LinesView lines, const WallsById &walls, int64_t budget)
{
    WallFinder finder(walls);
    const RowGroups groups(lines, finder);
    SimplestRowsChains result;
    result.firstRangePorts =
        cutRows(groups, budget, [&](size_t begin, size_t end, const std::vector<size_t> &rows, size_t b, size_t e) {
            size_t total = 0;
            for (size_t j = b; j < e; ++j)
                total += rowLineSize(groups, begin, end, rows[j]);
            PanelChain chain;
            chain.reserve(total);
            for (size_t j = b; j < e; ++j)
                appendRowLine(chain, groups, begin, end, rows[j], (j - b) % 2 == 1);
            result.chains.push_back(std::move(chain));
        });
    return result;
}

} // namespace vm::WiringAutoRouter
