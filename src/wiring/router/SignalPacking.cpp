// Cutting ordered panel lines into signal port runs, each within the per-port pixel budget
// wherever a single panel, column piece or row line allows it.

#include "wiring/router/WiringAutoRouter.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "wiring/router/RouterCells.h"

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

int64_t simplestWeight(const PanelLine &line, WallFinder &finder)
{
    int64_t sum = 0;
    for (const PanelCoord &panel : line)
        sum = addSaturating(sum, simplestWeight(panel, finder));
    return sum;
}

// Fills runs of items in order, closing a run when the next item would take it over the budget.
// An item alone above the budget still gets a run of its own.
template <class Run, class Item>
class RunFiller
{
public:
    RunFiller(std::vector<Run> &runs, int64_t budget)
        : m_runs(runs)
        , m_budget(budget)
    {
    }

    void add(Item item, int64_t weight)
    {
        if (!m_current.empty() && addSaturating(m_sum, weight) > m_budget) {
            close();
            m_sum = weight;
        } else {
            m_sum = addSaturating(m_sum, weight);
        }
        m_current.push_back(std::move(item));
    }

    void close()
    {
        if (!m_current.empty())
            m_runs.push_back(std::move(m_current));
        m_current = Run();
        m_sum = 0;
    }

private:
    std::vector<Run> &m_runs;
    int64_t m_budget;
    Run m_current;
    int64_t m_sum = 0;
};

// The row groups of one column, kept contiguous in one list: group r is
// panels[begins[r]] up to panels[begins[r + 1]].
struct ColumnRowGroups
{
    PanelLine panels;
    std::vector<size_t> begins{0};
    std::vector<int64_t> weights;

    size_t count() const { return weights.size(); }
};

bool rowsStrictlyMonotone(const PanelLine &line)
{
    bool rising = true;
    bool falling = true;
    for (size_t i = 1; i < line.size(); ++i) {
        rising = rising && line[i - 1].row < line[i].row;
        falling = falling && line[i - 1].row > line[i].row;
    }
    return rising || falling;
}

ColumnRowGroups groupRows(const PanelLine &line, WallFinder &finder)
{
    ColumnRowGroups groups;
    groups.begins.reserve(line.size() + 1);
    groups.weights.reserve(line.size());
    // Panel lines hold each display row once, going up or down: every panel is its own group.
    if (rowsStrictlyMonotone(line)) {
        groups.panels = line;
        for (size_t i = 0; i < line.size(); ++i) {
            groups.begins.push_back(i + 1);
            groups.weights.push_back(simplestWeight(line[i], finder));
        }
        return groups;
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
    groups.panels.reserve(line.size());
    for (const PanelLine &group : rowGroupsInOrder(rowOrder, panelsByRow)) {
        groups.panels.insert(groups.panels.end(), group.begin(), group.end());
        groups.begins.push_back(groups.panels.size());
        groups.weights.push_back(simplestWeight(group, finder));
    }
    return groups;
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
    WallFinder finder(walls);
    std::vector<PanelChain> runs;
    RunFiller<PanelChain, PanelCoord> filler(runs, budget);
    for (const PanelLine &line : lines) {
        for (const PanelCoord &panel : line)
            filler.add(panel, fullWeight(panel, finder));
    }
    filler.close();
    return runs;
}

std::vector<LineRun> packSimplestColumns(const std::vector<PanelLine> &lines, const WallsById &walls, int64_t budget,
                                         int64_t pieceBudget)
{
    WallFinder finder(walls);
    std::vector<LineRun> runs;
    RunFiller<LineRun, PanelLine> filler(runs, budget);
    for (const PanelLine &line : lines) {
        const int64_t capacity = simplestWeight(line, finder);
        if (capacity <= budget) {
            filler.add(line, capacity);
            continue;
        }
        // A column above the budget: close what is open, then every piece is a port of its own.
        filler.close();
        std::vector<PanelChain> pieces;
        RunFiller<PanelChain, PanelCoord> pieceFiller(pieces, pieceBudget);
        for (const PanelCoord &panel : line)
            pieceFiller.add(panel, simplestWeight(panel, finder));
        pieceFiller.close();
        for (PanelChain &piece : pieces)
            runs.push_back(LineRun{std::move(piece)});
    }
    filler.close();
    return runs;
}

SimplestRowsPacking packSimplestRows(const std::vector<PanelLine> &lines, const WallsById &walls, int64_t budget)
{
    if (lines.empty())
        return {};

    WallFinder finder(walls);

    // Row groups of every column, in routing order, with their weights.
    std::vector<ColumnRowGroups> groups;
    groups.reserve(lines.size());
    size_t maxRows = 0;
    for (const PanelLine &line : lines) {
        groups.push_back(groupRows(line, finder));
        maxRows = std::max(maxRows, groups.back().count());
    }
    if (maxRows < 1)
        return {};

    // Column ranges: as many columns as one row of them fits a port, at least one.
    struct Range
    {
        size_t begin;
        size_t end;
    };
    std::vector<Range> ranges;
    size_t begin = 0;
    int64_t sum = 0;
    for (size_t d = 0; d < groups.size(); ++d) {
        const int64_t width = groups[d].count() == 0 ? 0 : groups[d].weights.front();
        if (d != begin && addSaturating(sum, width) > budget) {
            ranges.push_back({begin, d});
            begin = d;
            sum = width;
        } else {
            sum = addSaturating(sum, width);
        }
    }
    ranges.push_back({begin, groups.size()});

    SimplestRowsPacking result;
    for (size_t k = 0; k < ranges.size(); ++k) {
        const size_t runsBefore = result.runs.size();
        RunFiller<LineRun, PanelLine> filler(result.runs, budget);
        for (size_t r = 0; r < maxRows; ++r) {
            PanelLine rowLine;
            int64_t weight = 0;
            for (size_t d = ranges[k].begin; d < ranges[k].end; ++d) {
                const ColumnRowGroups &column = groups[d];
                if (r < column.count()) {
                    rowLine.insert(rowLine.end(), column.panels.begin() + ptrdiff_t(column.begins[r]),
                                   column.panels.begin() + ptrdiff_t(column.begins[r + 1]));
                    weight = addSaturating(weight, column.weights[r]);
                }
            }
            if (!rowLine.empty())
                filler.add(std::move(rowLine), weight);
        }
        filler.close();
        if (k == 0)
            result.firstRangePorts = std::max<int64_t>(1, int64_t(result.runs.size() - runsBefore));
    }
    return result;
}

} // namespace vm::WiringAutoRouter
