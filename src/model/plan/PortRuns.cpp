#include "model/plan/PortRuns.h"

#include "model/CanvasLayout.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/plan/CanvasZones.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"

#include <algorithm>
#include <array>
#include <functional>
#include <cstddef>
#include <iterator>
#include <limits>
#include <map>
#include <memory_resource>
#include <optional>
#include <set>
#include <tuple>
#include <span>
#include <utility>
#include <vector>

namespace vm {

RunPlanRef noRunPlan()
{
    static const RunPlanRef none = std::make_shared<const RunPlan>();
    return none;
}

namespace {

// A Brompton SX40 has four sections (XD boxes) of ten ports.
constexpr int64_t kSx40Sections = 4;
constexpr int64_t kSx40PortsPerSection = 10;
// With redundancy a Helios gives its chains half its switch ports.
constexpr int64_t kHeliosRedundantRuns = kHeliosSwitchesPerUnit * kHeliosPortsPerSwitch / 2;
// Blocks of one zone listed one by one; past this the figures are absurd anyway.
constexpr int64_t kMaxListedBlocks = 100000;
// Room for the column kinds and runs of a few screens without touching the heap.
constexpr size_t kFieldArenaBytes = 2048;

struct Direction
{
    bool onRight;
    bool atBottom;
    bool columnByColumn;
};

Direction directionOf(WiringRoutingMode mode)
{
    switch (mode) {
    case WiringRoutingMode::brColMajor: return {true, true, true};
    case WiringRoutingMode::brRowMajor: return {true, true, false};
    case WiringRoutingMode::blColMajor: return {false, true, true};
    case WiringRoutingMode::blRowMajor: return {false, true, false};
    case WiringRoutingMode::trColMajor: return {true, false, true};
    case WiringRoutingMode::trRowMajor: return {true, false, false};
    case WiringRoutingMode::tlColMajor: return {false, false, true};
    case WiringRoutingMode::tlRowMajor: return {false, false, false};
    }
    return {true, true, true};
}

// Runs of items laid in order, a run closed when the next item would take it over the budget;
// an item alone above the budget is a run of its own. Runs are counted as they open.
class RunCounter
{
public:
    explicit RunCounter(int64_t budget)
        : m_budget(budget)
    {
    }

    // `count` items of `weight` each.
    void add(int64_t count, int64_t weight)
    {
        if (count <= 0)
            return;
        if (m_open && addSaturating(m_sum, weight) <= m_budget) {
            const int64_t fit = weight > 0 ? std::min(count, (m_budget - m_sum) / weight) : count;
            m_sum += fit * weight;
            count -= fit;
            if (count == 0)
                return;
        }
        m_open = true;
        if (weight <= 0) {
            ++m_runs;
            m_sum = 0;
        } else if (weight > m_budget) {
            m_runs += count;
            m_sum = weight;
        } else {
            const int64_t perRun = m_budget / weight;
            const int64_t opened = ceilDivide(count, perRun);
            m_runs += opened;
            m_sum = (count - (opened - 1) * perRun) * weight;
        }
    }

    void close()
    {
        m_open = false;
        m_sum = 0;
    }

    int64_t runs() const { return m_runs; }

private:
    int64_t m_budget;
    bool m_open = false;
    int64_t m_sum = 0;
    int64_t m_runs = 0;
};

// One kind of column: its routable display rows in the direction's vertical order. Only the
// two rows at each end of a column can be half a panel high (a tile row, or a half cell shown
// there), so a kind is its row count and the few half-height rows among them.
struct LineKind
{
    int64_t rows = 0;
    int64_t full = 0; // one panel at full weight, as "Most Efficient" weighs every row
    int64_t half = 0;
    std::array<int64_t, 4> halfRows{}; // positions in routing order, ascending
    int halfCount = 0;
    int64_t total = 0; // the column's "Simplest" weight
    mutable std::optional<int64_t> pieces; // runs of the column cut on its own above the budget

    int64_t weight(int64_t row) const
    {
        for (int i = 0; i < halfCount; ++i) {
            if (halfRows[size_t(i)] == row)
                return half;
        }
        return full;
    }

    // Calls visit(count, weight) for the rows in order, runs of full rows in one call.
    template <class Visit>
    void forEachRowRun(Visit visit) const
    {
        int64_t next = 0;
        for (int i = 0; i < halfCount; ++i) {
            const int64_t at = halfRows[size_t(i)];
            if (at > next)
                visit(at - next, full);
            visit(int64_t(1), half);
            next = at + 1;
        }
        if (rows > next)
            visit(rows - next, full);
    }

    bool sameAs(const LineKind &other) const
    {
        return rows == other.rows && full == other.full && half == other.half && halfCount == other.halfCount
               && std::equal(halfRows.begin(), halfRows.begin() + halfCount, other.halfRows.begin());
    }
};

// Neighbouring lines of one kind, side by side on the canvas from `left`, `width` apart.
struct Segment
{
    size_t kind = 0;
    int64_t count = 0;
    int64_t left = 0;
    int64_t width = 0;
};

// The panel lines of a routing call as runs of identical columns, in routing order.
struct LineField
{
    explicit LineField(std::pmr::memory_resource *memory)
        : kinds(memory)
        , segments(memory)
        , starts(memory)
    {
    }

    std::pmr::vector<LineKind> kinds;
    std::pmr::vector<Segment> segments;
    int64_t lineCount = 0;
    // Lines in right-to-left order (a right start): each segment's lines too.
    bool reversed = false;

    // The segment that holds line `line` (lines past the last: the last segment), and the
    // field's line its first line is. The packings measure stretches of lines the whole field
    // over: each starts at its own first segment, not at the field's.
    std::pair<size_t, int64_t> segmentOf(int64_t line) const
    {
        if (starts.size() != segments.size()) {
            starts.clear();
            int64_t at = 0;
            for (const Segment &segment : segments) {
                starts.push_back(at);
                at += segment.count;
            }
        }
        if (starts.empty())
            return {0, 0};
        const auto found = std::upper_bound(starts.begin(), starts.end(), line);
        const size_t index = found == starts.begin() ? 0 : size_t(found - starts.begin()) - 1;
        return {index, starts[index]};
    }

    size_t addKind(const LineKind &kind)
    {
        for (size_t i = kinds.size(); i-- > 0;) {
            if (kinds[i].sameAs(kind))
                return i;
        }
        kinds.push_back(kind);
        return kinds.size() - 1;
    }

    void append(size_t kind, int64_t count, int64_t left, int64_t width)
    {
        if (!segments.empty()) {
            Segment &last = segments.back();
            if (last.kind == kind && last.width == width
                && addSaturating(last.left, multiplySaturating(last.count, width)) == left) {
                last.count += count;
                lineCount += count;
                return;
            }
        }
        segments.push_back({kind, count, left, width});
        lineCount += count;
    }

    void reverse()
    {
        std::reverse(segments.begin(), segments.end());
        starts.clear();
        reversed = !reversed;
    }

    // The lines, appended left to right, taken where they stand on the canvas instead (lines
    // that start alike keep their order), as the route takes a group driven as one picture.
    void takeCanvasOrder()
    {
        bool sorted = true;
        for (size_t i = 1; i < segments.size() && sorted; ++i) {
            const Segment &last = segments[i - 1];
            sorted = segments[i].left >= addSaturating(last.left, multiplySaturating(last.count - 1, last.width));
        }
        if (sorted)
            return;
        struct Line
        {
            int64_t left;
            size_t kind;
            int64_t width;
        };
        std::vector<Line> lines;
        lines.reserve(size_t(lineCount));
        for (const Segment &segment : segments) {
            for (int64_t i = 0; i < segment.count; ++i)
                lines.push_back({addSaturating(segment.left, multiplySaturating(i, segment.width)), segment.kind, segment.width});
        }
        std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.left < b.left; });
        segments.clear();
        starts.clear();
        lineCount = 0;
        for (const Line &line : lines)
            append(line.kind, 1, line.left, line.width);
    }

    // The same lines of the same kinds, held in `memory`.
    LineField copyIn(std::pmr::memory_resource *memory) const
    {
        LineField copy(memory);
        copy.kinds.assign(kinds.begin(), kinds.end());
        copy.segments.assign(segments.begin(), segments.end());
        copy.lineCount = lineCount;
        copy.reversed = reversed;
        return copy;
    }

private:
    // Where each segment's lines begin, worked out when first asked: a segment appended or merged
    // into the last leaves the others' starts as they are.
    mutable std::pmr::vector<int64_t> starts;
};

// Whether two fields hold the same lines of the same kinds at the same places: they pack alike.
// The bands of rows of a tall screen are mostly such fields, packed once.
bool sameField(const LineField &a, const LineField &b)
{
    return a.lineCount == b.lineCount && a.reversed == b.reversed
           && std::equal(a.segments.begin(), a.segments.end(), b.segments.begin(), b.segments.end(),
                         [&](const Segment &x, const Segment &y) {
                             return x.count == y.count && x.left == y.left && x.width == y.width
                                    && a.kinds[x.kind].sameAs(b.kinds[y.kind]);
                         });
}

// One zone of a group canvas that a member's panels are cut to: the member's columns in the
// zone's column and, of each, the display rows in the zone's row.
struct ZoneClip
{
    const CanvasZones *zones = nullptr;
    int64_t zoneRow = 0;
    // The member's columns [begin, end) that lie in the zone's column.
    std::span<const std::pair<int64_t, int64_t>> columns;
};

// The display rows [first, end) of a column that lie in zone row `zoneRow`: the zone rows of
// a column's rows never decrease downwards, so they form one stretch.
DisplayRowRange rowsInZone(const ScreenWall &wall, int64_t column, DisplayRowRange rows, const ZoneClip &clip)
{
    const auto firstWith = [&](auto atOrPast) {
        int64_t lo = rows.first;
        int64_t hi = rows.end;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (atOrPast(clip.zones->rowZone(wall, column, mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    const int64_t first = firstWith([&](int64_t zone) { return zone >= clip.zoneRow; });
    const int64_t end = firstWith([&](int64_t zone) { return zone > clip.zoneRow; });
    return {first, std::max(first, end)};
}

LineKind columnKind(const ScreenWall &wall, int64_t column, bool bottomFirst, const ZoneClip *clip)
{
    const int64_t pxW = panelPixelWidth(wall);
    const int64_t pxH = panelPixelHeight(wall);
    LineKind kind;
    kind.full = multiplySaturating(pxW, pxH);
    kind.half = multiplySaturating(pxW, pxH / 2);
    const bool tiled = tilesShapeTheGrid(wall);
    const int64_t displayRows = tiled ? displayRowCount(wall, column) : wall.heightRows;
    DisplayRowRange window = canvasWindowLimitsRows(wall) ? canvasWindowDisplayRows(wall, column)
                                                     : DisplayRowRange{0, displayRows};
    if (clip)
        window = rowsInZone(wall, column, window, *clip);
    const auto [first, end] = window;
    kind.rows = std::max<int64_t>(end - first, 0);
    kind.total = multiplySaturating(kind.rows, kind.full);
    // Only the two rows at each end can be half high; without tiles only the half rows.
    std::array<int64_t, 4> candidates{0, 1, displayRows - 2, displayRows - 1};
    if (!tiled)
        candidates = {wall.firstRowHalf ? 0 : -1, -1, -1, wall.lastRowHalf ? displayRows - 1 : -1};
    std::sort(candidates.begin(), candidates.end());
    const auto last = std::unique(candidates.begin(), candidates.end());
    for (auto it = candidates.begin(); it != last; ++it) {
        const int64_t displayRow = *it;
        if (displayRow < first || displayRow >= end || (tiled && !isHalfHeightDisplayRow(wall, displayRow, column)))
            continue;
        kind.halfRows[size_t(kind.halfCount++)] = bottomFirst ? end - 1 - displayRow : displayRow - first;
        kind.total -= kind.full - kind.half;
    }
    std::sort(kind.halfRows.begin(), kind.halfRows.begin() + kind.halfCount);
    return kind;
}

// Columns of whole panels without tiles or a canvas window are all of one kind.
bool columnsAllAlike(const ScreenWall &wall)
{
    return !tilesShapeTheGrid(wall) && !wall.manualCanvasWidth && !wall.manualCanvasHeight;
}

// A screen's routable columns, left to right (those of the clip's zone only), each kind of
// column weighed once; placed on the canvas of `zones`, else side by side from 0.
void appendScreen(LineField &field, const ScreenWall &wall, bool bottomFirst, const CanvasZones *zones,
                  const ZoneClip *clip = nullptr)
{
    const int64_t pxW = panelPixelWidth(wall);
    struct Known
    {
        int64_t column = -1;
        int64_t top = 0; // where the column's part starts on a group canvas
        std::optional<size_t> kind; // none for a column without rows in the window
    };
    // Two columns at each side and the inner ones, in each of a split member's two parts: ten
    // kinds as a rule, held on the stack; a screen cut into row sections has them in every
    // section, each at its own height.
    std::array<std::byte, 10 * sizeof(Known) + 64> knownArena;
    std::pmr::monotonic_buffer_resource knownMemory(knownArena.data(), knownArena.size());
    std::pmr::vector<Known> known(&knownMemory);
    known.reserve(10);
    const auto addColumn = [&](int64_t c) {
        if (!columnInCanvasWindow(wall, c))
            return;
        const int64_t like = representativeColumn(wall, c);
        const int64_t top = clip ? clip->zones->columnTop(wall, c) : 0;
        auto it = std::find_if(known.begin(), known.end(), [&](const Known &k) { return k.column == like && k.top == top; });
        if (it == known.end()) {
            const LineKind made = columnKind(wall, c, bottomFirst, clip);
            known.push_back(Known{like, top, made.rows > 0 ? std::optional<size_t>(field.addKind(made)) : std::nullopt});
            it = known.end() - 1;
        }
        if (it->kind)
            field.append(*it->kind, 1, zones ? zones->columnLeft(wall, c) : multiplySaturating(c, pxW), pxW);
    };
    // A stretch of columns all alike standing side by side at one height is one segment, laid
    // without visiting each column.
    const bool oneKind = columnsAllAlike(wall);
    const auto leftOf = [&](int64_t c) { return zones ? zones->columnLeft(wall, c) : multiplySaturating(c, pxW); };
    const auto topOf = [&](int64_t c) { return clip ? clip->zones->columnTop(wall, c) : 0; };
    const auto addAlike = [&](int64_t begin, int64_t end) {
        if (begin >= end)
            return;
        const int64_t left = leftOf(begin);
        if (oneKind && end - begin > 1 && topOf(begin) == topOf(end - 1)
            && leftOf(end - 1) == addSaturating(left, multiplySaturating(end - 1 - begin, pxW))) {
            const LineKind made = columnKind(wall, begin, bottomFirst, clip);
            if (made.rows > 0)
                field.append(field.addKind(made), end - begin, left, pxW);
            return;
        }
        for (int64_t c = begin; c < end; ++c)
            addColumn(c);
    };
    // Row sections stand apart on the canvas: each section's columns side by side at its height.
    const int64_t sectionColumns = zones ? zones->sectionColumns : 0;
    const auto addStretch = [&](int64_t begin, int64_t end) {
        if (sectionColumns <= 0) {
            addAlike(begin, end);
            return;
        }
        for (int64_t c = begin; c < end;) {
            const int64_t sectionEnd = std::min(end, addSaturating(c - c % sectionColumns, sectionColumns));
            addAlike(c, sectionEnd);
            c = sectionEnd;
        }
    };
    if (!clip) {
        addStretch(0, wall.widthPanels);
        return;
    }
    for (const auto &[begin, end] : clip->columns)
        addStretch(begin, end);
}

// The members that take part in a route, in the router's order: by column position in the
// group layout, list order on ties.
std::pmr::vector<const ScreenWall *> routedMembers(WallRefs members, std::pmr::memory_resource *memory)
{
    std::pmr::vector<const ScreenWall *> order(memory);
    order.reserve(members.size());
    std::copy_if(members.begin(), members.end(), std::back_inserter(order),
                 [](const ScreenWall *wall) { return hasPanels(*wall) && !isProjector(*wall); });
    if (order.size() > 1) {
        const auto position = [](const ScreenWall *wall) {
            return wall->groupPanelCol / std::max<int64_t>(panelPixelWidth(*wall), 1);
        };
        std::stable_sort(order.begin(), order.end(),
                         [&](const ScreenWall *a, const ScreenWall *b) { return position(a) < position(b); });
    }
    return order;
}

// Members whose lines the route takes as one field on their canvas.
bool drivenAsOnePicture(WallRefs members)
{
    return members.size() > 1 && (groupLead(members).groupUnifiedMode || groupLead(members).groupMirrorMode);
}

// The lines of the members in the router's order: each screen's columns in turn, or for a group
// driven as one picture where they stand on its canvas; reversed for a right start.
LineField lineField(WallRefs members, WiringRoutingMode mode, const CanvasZones *zones,
                    std::pmr::memory_resource *memory)
{
    LineField field(memory);
    const bool bottomFirst = startsAtBottom(mode);
    for (const ScreenWall *wall : routedMembers(members, memory))
        appendScreen(field, *wall, bottomFirst, zones);
    if (drivenAsOnePicture(members))
        field.takeCanvasOrder();
    if (startsOnRight(mode))
        field.reverse();
    return field;
}

// Calls use(field) with the members' line field. The field of a screen or a group is small: it
// lives on the stack unless it is not.
template <class Use>
void withLineField(WallRefs members, WiringRoutingMode mode, const CanvasZones *zones, Use use)
{
    std::array<std::byte, kFieldArenaBytes> arena;
    std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
    use(lineField(members, mode, zones, &memory));
}

// Calls visit(kind, count) for the lines [begin, end) of the field.
template <class Visit>
void forEachLineRun(const LineField &field, int64_t begin, int64_t end, Visit visit)
{
    auto [first, at] = field.segmentOf(begin);
    for (size_t i = first; i < field.segments.size(); ++i) {
        const Segment &segment = field.segments[i];
        const int64_t from = std::max(at, begin);
        const int64_t to = std::min(at + segment.count, end);
        if (from < to)
            visit(field.kinds[segment.kind], to - from);
        at += segment.count;
        if (at >= end)
            break;
    }
}

// What the lines [begin, end) take of one unit: the canvas width from the leftmost line's left
// edge to the rightmost line's right edge, and their pixels.
struct BandSize
{
    int64_t width = 0;
    int64_t pixels = 0;
};

// The size of the lines [begin, end), walked from the first; the walk ends early, with the size
// of the lines walked so far, once `past(size)` holds.
template <class Past>
BandSize bandSizeUntil(const LineField &field, int64_t begin, int64_t end, Past past)
{
    std::optional<int64_t> left;
    std::optional<int64_t> right;
    BandSize size;
    auto [firstSegment, at] = field.segmentOf(begin);
    for (size_t i = firstSegment; i < field.segments.size(); ++i) {
        const Segment &segment = field.segments[i];
        const int64_t from = std::max(at, begin) - at;
        const int64_t to = std::min(at + segment.count, end) - at;
        if (from < to) {
            // Positions from the segment's leftmost line.
            const int64_t first = field.reversed ? segment.count - to : from;
            const int64_t last = field.reversed ? segment.count - from : to;
            const int64_t l = addSaturating(segment.left, multiplySaturating(first, segment.width));
            const int64_t r = addSaturating(segment.left, multiplySaturating(last, segment.width));
            left = left ? std::min(*left, l) : l;
            right = right ? std::max(*right, r) : r;
            size.pixels = addSaturating(size.pixels, multiplySaturating(to - from, field.kinds[segment.kind].total));
            size.width = *right - *left;
            if (past(size))
                return size;
        }
        at += segment.count;
        if (at >= end)
            break;
    }
    return size;
}

BandSize bandSize(const LineField &field, int64_t begin, int64_t end)
{
    return bandSizeUntil(field, begin, end, [](const BandSize &) { return false; });
}

// The settings the first screen packs the whole field with.
struct Packing
{
    int64_t budget = 0;
    int64_t pieceBudget = 0;
    bool efficient = false;
    bool columnByColumn = true;
    // What one unit's band may take: canvas width (0: not checked) and pixels.
    int64_t widthLimit = 0;
    int64_t pixelCapacity = 0;

    Packing(const ScreenWall &first, WiringRoutingMode mode, int64_t bandWidthLimit)
        : budget(pixelsPerPort(first))
        , columnByColumn(routesColumnByColumn(mode))
        , widthLimit(bandWidthLimit)
        // A unit drives every panel on its ports, a mirrored member's copy of the picture too.
        , pixelCapacity(pixelCapacityPerUnit(first.processorType))
    {
        const bool helios = first.processorType == ProcessorType::megapixelHelios;
        // A Helios column above the budget is cut into half-budget pieces, and a Helios is
        // always packed by the "Simplest" rules.
        pieceBudget = helios ? budget / 2 : budget;
        efficient = first.portFormula == PortFormula::mostEfficient && !helios;
    }
};

int64_t piecesOf(const LineKind &kind, const Packing &packing)
{
    if (!kind.pieces) {
        RunCounter pieces(packing.pieceBudget);
        kind.forEachRowRun([&](int64_t count, int64_t weight) { pieces.add(count, weight); });
        kind.pieces = pieces.runs();
    }
    return *kind.pieces;
}

// Runs of one column range of the row-by-row packing: its row lines (row r of every column of
// the range) packed whole. A row line weighs the same from one half-height row, or one column's
// end, to the next: each such stretch of rows is added at once, so a tall range costs its few
// stretches, not its rows.
int64_t rangeRuns(const LineField &field, const std::vector<Segment> &range, int64_t budget)
{
    std::vector<int64_t> starts{0};
    for (const Segment &part : range) {
        const LineKind &kind = field.kinds[part.kind];
        starts.push_back(kind.rows);
        for (int i = 0; i < kind.halfCount; ++i) {
            starts.push_back(kind.halfRows[size_t(i)]);
            starts.push_back(kind.halfRows[size_t(i)] + 1);
        }
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    RunCounter runs(budget);
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        const int64_t r = starts[i];
        if (r < 0)
            continue;
        int64_t weight = 0;
        for (const Segment &part : range) {
            const LineKind &kind = field.kinds[part.kind];
            if (r < kind.rows)
                weight = addSaturating(weight, multiplySaturating(part.count, kind.weight(r)));
        }
        runs.add(starts[i + 1] - r, weight);
    }
    return runs.runs();
}

// How many more columns of `kind` the range takes with every row line still within the budget.
// A row line weighs the same from one half-height row, or one column's end, to the next, so
// the rows where one starts stand for all.
int64_t columnsThatFit(const LineField &field, const std::vector<Segment> &range, const LineKind &kind, int64_t budget)
{
    std::vector<int64_t> starts{0};
    const auto addStarts = [&starts](const LineKind &k) {
        starts.push_back(k.rows);
        for (int i = 0; i < k.halfCount; ++i) {
            starts.push_back(k.halfRows[size_t(i)]);
            starts.push_back(k.halfRows[size_t(i)] + 1);
        }
    };
    addStarts(kind);
    for (const Segment &part : range)
        addStarts(field.kinds[part.kind]);
    int64_t fit = std::numeric_limits<int64_t>::max();
    for (const int64_t r : starts) {
        if (r < 0 || r >= kind.rows)
            continue;
        int64_t sum = 0;
        for (const Segment &part : range) {
            const LineKind &other = field.kinds[part.kind];
            if (r < other.rows)
                sum = addSaturating(sum, multiplySaturating(part.count, other.weight(r)));
        }
        if (sum > budget)
            return 0;
        const int64_t weight = kind.weight(r);
        if (weight > 0)
            fit = std::min(fit, (budget - sum) / weight);
    }
    return fit;
}

struct BandRuns
{
    int64_t runs = 0;
    // The block size of the row-by-row Brompton SX40 numbering: the first column range's runs,
    // or all runs of the band for "Most Efficient".
    int64_t blockSize = 1;
};

BandRuns bandRuns(const LineField &field, const Packing &packing, int64_t begin, int64_t end)
{
    BandRuns band;
    if (packing.efficient) {
        // The lines end to end, cut panel by panel; every row at full weight.
        RunCounter runs(packing.budget);
        forEachLineRun(field, begin, end, [&](const LineKind &kind, int64_t count) {
            runs.add(multiplySaturating(count, kind.rows), kind.full);
        });
        band.runs = runs.runs();
        band.blockSize = std::max<int64_t>(band.runs, 1);
        return band;
    }

    if (packing.columnByColumn) {
        // Whole columns share a port; a column above the budget is cut into pieces of its own.
        RunCounter runs(packing.budget);
        int64_t pieces = 0;
        forEachLineRun(field, begin, end, [&](const LineKind &kind, int64_t count) {
            if (kind.total <= packing.budget) {
                runs.add(count, kind.total);
                return;
            }
            runs.close();
            pieces = addSaturating(pieces, multiplySaturating(count, piecesOf(kind, packing)));
        });
        band.runs = addSaturating(runs.runs(), pieces);
        return band;
    }

    // Row by row: column ranges as wide as every row line of them fits a port, each range's row
    // lines packed on their own. Neighbouring ranges of the same columns pack alike.
    std::vector<Segment> range;
    std::vector<Segment> previous;
    int64_t previousRuns = 0;
    bool firstRange = true;
    const auto closeRange = [&] {
        if (range.empty())
            return;
        const bool same = range.size() == previous.size()
                          && std::equal(range.begin(), range.end(), previous.begin(), [](const Segment &a, const Segment &b) {
                                 return a.kind == b.kind && a.count == b.count;
                             });
        const int64_t runs = same ? previousRuns : rangeRuns(field, range, packing.budget);
        band.runs = addSaturating(band.runs, runs);
        if (firstRange)
            band.blockSize = std::max<int64_t>(runs, 1);
        firstRange = false;
        previous.swap(range);
        previousRuns = runs;
        range.clear();
    };
    forEachLineRun(field, begin, end, [&](const LineKind &kind, int64_t count) {
        const size_t kindIndex = size_t(&kind - field.kinds.data());
        while (count > 0) {
            int64_t taken = 1;
            if (!range.empty()) {
                taken = std::min(count, columnsThatFit(field, range, kind, packing.budget));
                if (taken == 0) {
                    closeRange();
                    continue;
                }
            }
            if (!range.empty() && range.back().kind == kindIndex)
                range.back().count += taken;
            else
                range.push_back({kindIndex, taken});
            count -= taken;
        }
    });
    closeRange();
    return band;
}

// Runs of one line packed on its own, and the block size it would number with.
BandRuns lineRuns(const LineKind &kind, const Packing &packing)
{
    BandRuns line;
    if (packing.efficient) {
        RunCounter runs(packing.budget);
        runs.add(kind.rows, kind.full);
        line.runs = runs.runs();
    } else if (packing.columnByColumn) {
        line.runs = kind.total <= packing.budget ? 1 : piecesOf(kind, packing);
        return line;
    } else {
        RunCounter runs(packing.budget);
        kind.forEachRowRun([&](int64_t count, int64_t weight) { runs.add(count, weight); });
        line.runs = runs.runs();
    }
    line.blockSize = std::max<int64_t>(line.runs, 1);
    return line;
}

struct Bands
{
    int64_t runs = 0;
    bool fit = true; // every band of two or more lines fits its unit's port list
    std::vector<UnitRuns> perUnit; // of the bands that hold lines
};

Bands bandsOf(const LineField &field, const Packing &packing, const ScreenWall &first, int64_t units)
{
    Bands bands;
    const int64_t lines = field.lineCount;
    for (int64_t start = 0; start < lines;) {
        const int64_t unit = unitOfLine(start, lines, units);
        const int64_t end = unit + 1 < units ? bandStart(unit + 1, lines, units) : lines;
        const BandRuns band = bandRuns(field, packing, start, end);
        bands.runs = addSaturating(bands.runs, band.runs);
        bands.perUnit.push_back({band.runs, band.blockSize});
        if (end - start > 1 && bands.fit) {
            // The band's runs fit the unit's ports, and its panels the unit's canvas and pixels.
            const BandSize size = bandSize(field, start, end);
            if (band.runs > unitRunCapacity(first, packing.columnByColumn, band.blockSize)
                || (packing.widthLimit > 0 && size.width > packing.widthLimit) || size.pixels > packing.pixelCapacity)
                bands.fit = false;
        }
        start = end;
    }
    return bands;
}

int64_t portUnits(const ScreenWall &first, int64_t runs)
{
    // A run and its backup port, or a Helios run and its copy: the copies of a run that has a
    // backup port sit on the backup units, not on these.
    const bool heliosBackup = first.processorType == ProcessorType::megapixelHelios && first.processorRedundancy;
    const int64_t perRun = first.redundancy || heliosBackup ? 2 : 1;
    return ceilDivide(multiplySaturating(runs, perRun), portsPerUnit(first.processorType));
}

// Canvas x of the left edge of line i of the field.
int64_t lineLeft(const LineField &field, int64_t line)
{
    auto [first, at] = field.segmentOf(line);
    for (size_t i = first; i < field.segments.size(); ++i) {
        const Segment &segment = field.segments[i];
        if (line < at + segment.count) {
            const int64_t position = field.reversed ? segment.count - 1 - (line - at) : line - at;
            return addSaturating(segment.left, multiplySaturating(position, segment.width));
        }
        at += segment.count;
    }
    return 0;
}

// Whether the lines [begin, end) fit one unit: their runs its port list and ports, their
// panels its canvas width and pixels. One line always does: no unit count narrows it.
bool bandFits(const LineField &field, const Packing &packing, const ScreenWall &first, int64_t begin, int64_t end)
{
    if (end - begin <= 1)
        return true;
    // The canvas width and the pixels only grow with the lines: a band past either is known by
    // the lines that take it past, before its runs are counted over every line. The search for
    // a unit's band asks of bands as long as the whole field; measured in full, each unit's
    // search cost the field's length.
    const auto past = [&packing](const BandSize &size) {
        return (packing.widthLimit > 0 && size.width > packing.widthLimit) || size.pixels > packing.pixelCapacity;
    };
    if (past(bandSizeUntil(field, begin, end, past)))
        return false;
    const BandRuns band = bandRuns(field, packing, begin, end);
    // A processor that gives no chain a port (a Helios redundancy mode without ports) has no
    // list to fill.
    const int64_t capacity = unitRunCapacity(first, packing.columnByColumn, band.blockSize);
    return !((capacity > 0 && band.runs > capacity) || portUnits(first, band.runs) > 1);
}

// Lines [begin, end) of a zone as one unit takes them: their runs, whether they fit the unit,
// and the canvas x of a line's left edge.
struct BandMeasure
{
    std::function<BandRuns(int64_t, int64_t)> runs;
    std::function<bool(int64_t, int64_t)> fits;
    std::function<int64_t(int64_t)> left;
    int64_t lines = 0;
};

// The field cut greedily: each unit takes the most lines that still fit it, so no unit count
// below this one holds the lines. The same units cut evenly, where every band fits, share the
// load alike: taken unless they need more chains. Sets the plan's units, runs and cuts.
void planGreedyBands(const BandMeasure &measure, const Packing &packing, RunPlan &plan)
{
    const int64_t lines = measure.lines;
    // One unit's band of lines [begin, end) added to a plan, with the cut before it.
    const auto addBand = [&](RunPlan &to, int64_t begin, int64_t end) {
        const BandRuns band = measure.runs(begin, end);
        to.runs = addSaturating(to.runs, band.runs);
        to.unitRuns.push_back({band.runs, band.blockSize});
        if (begin > 0) {
            to.cutEdges.push_back(std::max(measure.left(begin - 1), measure.left(begin)));
            to.lineCuts.push_back(begin);
        }
    };
    RunPlan greedy;
    int64_t units = 0;
    for (int64_t start = 0; start < lines;) {
        // Lines added to a band never make it fit better: the longest fitting band is searched.
        int64_t lo = start + 1;
        int64_t hi = lines;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo + 1) / 2;
            if (measure.fits(start, mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        addBand(greedy, start, lo);
        ++units;
        start = lo;
    }
    units = std::max<int64_t>(units, 1);
    RunPlan even;
    bool evenFits = units > 1 && units <= lines;
    for (int64_t u = 0; evenFits && u < units; ++u) {
        const int64_t begin = bandStart(u, lines, units);
        const int64_t end = u + 1 < units ? bandStart(u + 1, lines, units) : lines;
        evenFits = begin < end && measure.fits(begin, end);
        if (!evenFits)
            break;
        addBand(even, begin, end);
    }
    RunPlan &picked = evenFits && even.runs <= greedy.runs ? even : greedy;
    // Two neighbouring units may part a line or two from the chosen cut with fewer chains
    // between them (one band ending on a half-filled port): the same units, fewer ports.
    std::vector<int64_t> cuts = picked.lineCuts;
    bool moved = false;
    for (size_t i = 0; i < cuts.size(); ++i) {
        const int64_t begin = i == 0 ? 0 : cuts[i - 1];
        const int64_t end = i + 1 < cuts.size() ? cuts[i + 1] : lines;
        const auto runsAround = [&](int64_t at) {
            return addSaturating(measure.runs(begin, at).runs, measure.runs(at, end).runs);
        };
        int64_t fewest = runsAround(cuts[i]);
        for (const int64_t step : {-2, -1, 1, 2}) {
            const int64_t at = cuts[i] + step;
            if (at <= begin || at >= end)
                continue;
            const int64_t runs = runsAround(at);
            if (runs < fewest && measure.fits(begin, at) && measure.fits(at, end)) {
                fewest = runs;
                cuts[i] = at;
                moved = true;
            }
        }
    }
    RunPlan nudged;
    if (moved) {
        for (size_t i = 0; i <= cuts.size(); ++i)
            addBand(nudged, i == 0 ? 0 : cuts[i - 1], i < cuts.size() ? cuts[i] : lines);
    }
    RunPlan &chosen = moved ? nudged : picked;
    plan.runs = addSaturating(plan.runs, chosen.runs);
    plan.unitRuns.insert(plan.unitRuns.end(), chosen.unitRuns.begin(), chosen.unitRuns.end());
    plan.cutEdges = std::move(chosen.cutEdges);
    plan.lineCuts = std::move(chosen.lineCuts);
    plan.units = units;
    plan.numberedByColumns = packing.columnByColumn;
}

void planGreedyBands(const LineField &field, const Packing &packing, const ScreenWall &first, RunPlan &plan)
{
    const BandMeasure measure{
        [&](int64_t begin, int64_t end) { return bandRuns(field, packing, begin, end); },
        [&](int64_t begin, int64_t end) { return bandFits(field, packing, first, begin, end); },
        [&](int64_t line) { return lineLeft(field, line); }, field.lineCount};
    planGreedyBands(measure, packing, plan);
}

// Cuts the field into bands: sets the plan's units (at least those it holds), its runs and its
// longest line.
void planBands(const LineField &field, const Packing &packing, const ScreenWall &first, RunPlan &plan)
{
    if (field.lineCount == 0)
        return;
    for (const LineKind &kind : field.kinds) {
        const BandRuns line = lineRuns(kind, packing);
        if (line.runs >= plan.longestLineRuns) {
            plan.longestLineRuns = line.runs;
            plan.longestLineCapacity = unitRunCapacity(first, packing.columnByColumn, line.blockSize);
        }
    }
    // Panels on their own canvas are packed unit by unit; a canvas laid out its own way
    // (sections, bands, a window) is cut evenly over the units its size needs.
    if (packing.widthLimit > 0) {
        planGreedyBands(field, packing, first, plan);
        return;
    }

    const Bands oneBand = bandsOf(field, packing, first, 1);
    int64_t units = plan.units;
    // The ports of the lines packed as one band. Row by row a band's column ranges begin at its
    // own first line, so the lines cut into bands may take fewer: these ports are a floor only
    // while they leave every unit a line. Past the lines the bands are searched from the other
    // floors; a line alone more than a unit takes has a unit of its own.
    const int64_t byPorts = portUnits(first, oneBand.runs);
    if (byPorts <= field.lineCount)
        units = std::max(units, byPorts);
    else if (plan.lineExceedsUnit())
        units = std::max(units, field.lineCount);
    // No fewer than the canvas the lines cover and their pixels take: a wide field starts near
    // its count. Members may stand apart or over one another, so the covered width is measured.
    const BandSize whole = bandSize(field, 0, field.lineCount);
    if (packing.widthLimit > 0) {
        std::vector<std::pair<int64_t, int64_t>> spans;
        for (const Segment &segment : field.segments)
            spans.emplace_back(segment.left, addSaturating(segment.left, multiplySaturating(segment.count, segment.width)));
        const int64_t covered = coveredLength(std::move(spans));
        units = std::max(units, std::min(ceilDivide(covered, packing.widthLimit), field.lineCount));
    }
    if (packing.pixelCapacity > 0)
        units = std::max(units, std::min(ceilDivide(whole.pixels, packing.pixelCapacity), field.lineCount));
    Bands bands = units == 1 ? oneBand : bandsOf(field, packing, first, units);
    // More units, narrower bands, until every band fits its unit; at one line a band no count
    // can narrow further. A line that alone exceeds a unit is left as it is: no count helps.
    if (!plan.lineExceedsUnit()) {
        while (!bands.fit && units < field.lineCount) {
            ++units;
            bands = bandsOf(field, packing, first, units);
        }
    }
    plan.units = units;
    plan.runs = bands.runs;
    plan.numberedByColumns = packing.columnByColumn;
    plan.unitRuns.insert(plan.unitRuns.end(), bands.perUnit.begin(), bands.perUnit.end());
}

// A member's stretches of columns [begin, end) by zone column, in zone order: a member
// reaches a zone column or two, so they are held side by side rather than in a tree.
class ZoneColumns
{
public:
    using Stretches = std::vector<std::pair<int64_t, int64_t>>;
    using Item = std::pair<int64_t, Stretches>;

private:
    // Lookups first: the members below deduce their types from it.
    template <class Items>
    static auto atOrPast(Items &items, int64_t zone)
    {
        return std::lower_bound(items.begin(), items.end(), zone,
                                [](const Item &item, int64_t z) { return item.first < z; });
    }

public:
    Stretches &operator[](int64_t zone)
    {
        const auto at = atOrPast(m_items, zone);
        if (at != m_items.end() && at->first == zone)
            return at->second;
        return m_items.insert(at, Item{zone, {}})->second;
    }
    std::vector<Item>::const_iterator find(int64_t zone) const
    {
        const auto at = atOrPast(m_items, zone);
        return at != m_items.end() && at->first == zone ? at : m_items.end();
    }
    std::vector<Item>::const_iterator begin() const { return m_items.begin(); }
    std::vector<Item>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<Item> m_items;
};

// A member's columns by zone column, and the zone rows its columns reach.
struct MemberZones
{
    ZoneColumns columnsByZone;
    int64_t firstRow = std::numeric_limits<int64_t>::max();
    int64_t lastRow = std::numeric_limits<int64_t>::min();
};

MemberZones memberZones(const ScreenWall &wall, const CanvasZones &zones)
{
    MemberZones parts;
    // Columns of whole panels without tiles or a canvas window, side by side from a left edge on
    // the canvas (not cut into sections): the zone cuts part them by division instead of column
    // by column.
    const int64_t pxW = panelPixelWidth(wall);
    const int64_t base = zones.columnLeft(wall, 0);
    if (columnsAllAlike(wall) && !zones.splitCanvas && zones.sectionColumns <= 0 && wall.widthPanels > 0 && pxW > 0
        && base >= 0
        && wall.widthPanels <= (std::numeric_limits<int64_t>::max() - base) / pxW) {
        for (int64_t c = 0; c < wall.widthPanels;) {
            const int64_t zone = zones.columnZone(wall, c);
            int64_t end = wall.widthPanels;
            if (zone + 1 < zones.across) {
                const int64_t next = zones.zoneLeft(zone + 1);
                end = std::clamp<int64_t>(next > base ? ceilDivide(next - base, pxW) : 0, c + 1, wall.widthPanels);
            }
            parts.columnsByZone[zone].emplace_back(c, end);
            c = end;
        }
        if (const int64_t rows = displayRowCount(wall, 0); rows > 0) {
            parts.firstRow = zones.rowZone(wall, 0, 0);
            parts.lastRow = zones.rowZone(wall, 0, rows - 1);
        }
        return parts;
    }
    // Columns of one kind standing at one height reach the same zone rows: each pair is placed
    // once (the totals ask this of every group on every read).
    std::vector<std::tuple<int64_t, int64_t, int64_t>> placed; // (kind of column, top, zone column)
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        std::vector<std::pair<int64_t, int64_t>> &stretches = parts.columnsByZone[zones.columnZone(wall, c)];
        if (!stretches.empty() && stretches.back().second == c)
            ++stretches.back().second;
        else
            stretches.emplace_back(c, c + 1);
        // Zone columns each cut down on their own part their rows apart.
        const int64_t top = zones.columnTop(wall, c);
        const std::tuple<int64_t, int64_t, int64_t> kind{representativeColumn(wall, c), top,
                                                         zones.columnRowCuts.empty() ? 0 : zones.columnZone(wall, c)};
        if (std::find(placed.begin(), placed.end(), kind) != placed.end())
            continue;
        placed.push_back(kind);
        const int64_t rows = displayRowCount(wall, c);
        if (rows > 0) {
            parts.firstRow = std::min(parts.firstRow, zones.rowZone(wall, c, 0));
            parts.lastRow = std::max(parts.lastRow, zones.rowZone(wall, c, rows - 1));
        }
    }
    return parts;
}

// A screen cut into row sections: of its column stretches, the columns of the sections that reach
// into zone row `row` (a few more at most), so that a zone row is not laid out over every section
// down the canvas. Empty without sections.
std::vector<std::pair<int64_t, int64_t>> sectionsMeeting(const ScreenWall &wall, const CanvasZones &zones, int64_t row,
                                                         int64_t zoneColumn,
                                                         std::span<const std::pair<int64_t, int64_t>> stretches)
{
    std::vector<std::pair<int64_t, int64_t>> near;
    const int64_t columns = zones.sectionColumns;
    if (columns <= 0)
        return near;
    const int64_t step = zones.sectionStep;
    const int64_t height = pixelHeight(wall);
    int64_t first = 0;
    int64_t last = std::numeric_limits<int64_t>::max();
    if (step > 0) {
        // Bands of columns each cut down on its own: the zone column's own rows.
        const int64_t down = zones.columnRowCuts.empty() ? zones.down : int64_t(zones.rowCutsIn(zoneColumn).size()) + 1;
        const int64_t top = zones.columnRowCuts.empty() ? zones.zoneTop(row) : zones.zoneTop(row, zoneColumn);
        if (top > height)
            first = (top - height) / step;
        if (row + 1 < down)
            last = (zones.columnRowCuts.empty() ? zones.zoneTop(row + 1) : zones.zoneTop(row + 1, zoneColumn)) / step;
    }
    const int64_t begin = multiplySaturating(first, columns);
    const int64_t end = multiplySaturating(addSaturating(last, 1), columns);
    for (const auto &[from, to] : stretches) {
        if (std::max(from, begin) < std::min(to, end))
            near.emplace_back(std::max(from, begin), std::min(to, end));
    }
    return near;
}

// Adds units to a zoned plan of `units` until it has plan.units, a unit at a time to the zone with
// the most lines a unit whose even cut into one more band still fits every unit; the plan's
// bands, runs and units follow. Stops where no zone takes one more.
template <class ForEachZone>
void raiseZoneUnits(RunPlan &plan, int64_t &units, const ForEachZone &forEachZone, const Packing &packing,
                    const ScreenWall &first)
{
    struct Raised
    {
        int64_t lines = 0;
        int64_t units = 0;
        Bands bands;
    };
    std::vector<Raised> raised(plan.zoneBands.size());
    size_t at = 0;
    forEachZone([&](int64_t, const LineField &field) {
        raised[at].lines = field.lineCount;
        raised[at].units = plan.zoneBands[at].units;
        ++at;
    });
    std::vector<bool> changed(raised.size(), false);
    while (units < plan.units) {
        // The zone with the most lines a unit among those with a line to spare.
        std::optional<size_t> most;
        for (size_t i = 0; i < raised.size(); ++i) {
            if (raised[i].lines > raised[i].units
                && (!most || raised[i].lines * raised[*most].units > raised[*most].lines * raised[i].units))
                most = i;
        }
        if (!most)
            break;
        ++raised[*most].units;
        changed[*most] = true;
        ++units;
    }
    if (std::find(changed.begin(), changed.end(), true) == changed.end())
        return;
    // The raised zones' even bands; a zone whose bands do not all fit keeps its own.
    at = 0;
    forEachZone([&](int64_t, const LineField &field) {
        if (changed[at]) {
            raised[at].bands = bandsOf(field, packing, first, raised[at].units);
            if (!raised[at].bands.fit) {
                units -= raised[at].units - plan.zoneBands[at].units;
                changed[at] = false;
            }
        }
        ++at;
    });
    std::vector<UnitRuns> unitRuns;
    int64_t runs = 0;
    size_t from = 0;
    for (size_t i = 0; i < raised.size(); ++i) {
        ZoneBands &zone = plan.zoneBands[i];
        const auto own = plan.unitRuns.begin() + ptrdiff_t(std::min(from, plan.unitRuns.size()));
        const auto ownEnd = plan.unitRuns.begin() + ptrdiff_t(std::min(from + size_t(zone.units), plan.unitRuns.size()));
        from += size_t(zone.units);
        if (!changed[i]) {
            for (auto it = own; it != ownEnd; ++it)
                runs = addSaturating(runs, it->runs);
            unitRuns.insert(unitRuns.end(), own, ownEnd);
            continue;
        }
        zone.units = raised[i].units;
        zone.cuts.clear();
        zone.edges.clear();
        runs = addSaturating(runs, raised[i].bands.runs);
        unitRuns.insert(unitRuns.end(), raised[i].bands.perUnit.begin(), raised[i].bands.perUnit.end());
    }
    plan.unitRuns = std::move(unitRuns);
    plan.runs = runs;
}

// A plan of at least `baseUnits` units, filled by `fill` (plan, first screen, its packing) when
// there are members.
template <class Fill>
RunPlan planRuns(WallRefs members, WiringRoutingMode mode, int64_t baseUnits, int64_t widthLimit, Fill fill)
{
    RunPlan plan;
    plan.units = std::max<int64_t>(baseUnits, 1);
    if (!members.empty())
        fill(plan, groupLead(members), Packing(groupLead(members), mode, widthLimit));
    return plan;
}

} // namespace

bool routesColumnByColumn(WiringRoutingMode mode) { return directionOf(mode).columnByColumn; }
bool startsOnRight(WiringRoutingMode mode) { return directionOf(mode).onRight; }
bool startsAtBottom(WiringRoutingMode mode) { return directionOf(mode).atBottom; }

int64_t bandStart(int64_t unit, int64_t lineCount, int64_t units)
{
    return int64_t(__int128(unit) * lineCount / units);
}

int64_t unitOfLine(int64_t line, int64_t lineCount, int64_t units)
{
    const __int128 product = __int128(line + 1) * units;
    return int64_t((product + lineCount - 1) / lineCount) - 1;
}

const ScreenWall &groupLead(GroupMembers members)
{
    for (const ScreenWall *member : members) {
        if (usesProcessorUnits(*member))
            return *member;
    }
    return *members.front();
}

const ScreenWall &groupLead(std::span<const ScreenWall> members)
{
    for (const ScreenWall &member : members) {
        if (usesProcessorUnits(member))
            return member;
    }
    return members.front();
}

int64_t portMultiplier(const ScreenWall &first)
{
    const bool heliosBackup = first.processorType == ProcessorType::megapixelHelios && first.processorRedundancy;
    return (first.redundancy ? 2 : 1) * (heliosBackup ? 2 : 1);
}

int64_t unitRunCapacity(const ScreenWall &first, bool columnByColumn, int64_t blockSize)
{
    const bool redundancy = first.redundancy;
    switch (first.processorType) {
    case ProcessorType::bromptonSX40: {
        const int64_t allPorts = kSx40Sections * kSx40PortsPerSection;
        if (columnByColumn)
            return redundancy ? allPorts / 2 : allPorts; // primaries on A and C, backups on B and D
        const int64_t n = std::max<int64_t>(blockSize, 1);
        // Blocks of n ports alternate between the sections of a pair; a block wider than a
        // section falls back to plain numbering.
        const int64_t perSection = n > kSx40PortsPerSection ? kSx40PortsPerSection : (kSx40PortsPerSection / n) * n;
        if (!redundancy)
            return kSx40Sections * perSection;
        // Primaries on A and C; a group's short list of up to ten chains always fits on A.
        return std::max(kSx40PortsPerSection, 2 * perSection);
    }
    case ProcessorType::megapixelHelios:
        if (!redundancy)
            return portsPerUnit(first.processorType);
        switch (first.heliosRedundancyMode) {
        case HeliosRedundancyMode::tileLink:
        case HeliosRedundancyMode::seamlessSwitch:
            return kHeliosRedundantRuns;
        case HeliosRedundancyMode::none:
        case HeliosRedundancyMode::dualHelios:
            return 0; // these modes give no port to a chain at all
        }
        return 0;
    default:
        return redundancy ? portsPerUnit(first.processorType) / 2 : portsPerUnit(first.processorType);
    }
}

int64_t memberUnitRuns(const ScreenWall &first)
{
    const int64_t capacity = unitRunCapacity(first, true, 1);
    if (capacity <= 0)
        return 0;
    // The most runs whose ports portUnits puts on one unit.
    const bool heliosBackup = first.processorType == ProcessorType::megapixelHelios && first.processorRedundancy;
    const int64_t perRun = first.redundancy || heliosBackup ? 2 : 1;
    return std::clamp<int64_t>(portsPerUnit(first.processorType) / perRun, 1, capacity);
}

SingleUnitRuns singleUnitRuns(const ScreenWall &wall, WiringRoutingMode mode)
{
    SingleUnitRuns single;
    if (!usesProcessorUnits(wall))
        return single;
    const ScreenWall *const alone[] = {&wall};
    const Packing packing(wall, mode, 0);
    withLineField(alone, mode, nullptr, [&](const LineField &field) {
        const BandRuns band = bandRuns(field, packing, 0, field.lineCount);
        single.runs = band.runs;
        // What the port list gives the chains, and no more than the ports hold with their backups.
        single.capacity = std::min(unitRunCapacity(wall, packing.columnByColumn, band.blockSize),
                                   portsPerUnit(wall.processorType) / std::max<int64_t>(portMultiplier(wall), 1));
    });
    return single;
}

RunPlan bandedRunPlan(WallRefs members, WiringRoutingMode mode, int64_t baseUnits, const CanvasZones &zones)
{
    return planRuns(members, mode, baseUnits, zones.bandWidthLimit,
                    [&](RunPlan &plan, const ScreenWall &first, const Packing &packing) {
                        withLineField(members, mode, &zones,
                                      [&](const LineField &field) { planBands(field, packing, first, plan); });
                    });
}

namespace {

// The zones of a canvas that hold lines of the members, laid out zone by zone: visit(zone, field)
// for each, in order, zone rows [fromRow, toRow) only.
class ZoneFields
{
public:
    ZoneFields(WallRefs members, WiringRoutingMode mode, const CanvasZones &zones, std::pmr::memory_resource *memory)
        : m_members(members), m_mode(mode), m_zones(zones), m_order(routedMembers(members, memory))
    {
        m_parts.reserve(m_order.size());
        for (const ScreenWall *wall : m_order) {
            m_parts.push_back(memberZones(*wall, zones));
            firstRow = std::min(firstRow, m_parts.back().firstRow);
            lastRow = std::max(lastRow, m_parts.back().lastRow);
            for (const auto &[zoneColumn, stretches] : m_parts.back().columnsByZone)
                m_zoneColumns.insert(zoneColumn);
        }
    }

    template <class Visit>
    void forEach(int64_t fromRow, int64_t toRow, Visit visit) const
    {
        const bool bottomFirst = startsAtBottom(m_mode);
        for (int64_t row = std::max(fromRow, firstRow); row <= lastRow && row < toRow; ++row) {
            for (const int64_t zoneColumn : m_zoneColumns) {
                std::array<std::byte, kFieldArenaBytes> fieldArena;
                std::pmr::monotonic_buffer_resource fieldMemory(fieldArena.data(), fieldArena.size());
                LineField field(&fieldMemory);
                for (size_t i = 0; i < m_order.size(); ++i) {
                    const auto found = m_parts[i].columnsByZone.find(zoneColumn);
                    if (found == m_parts[i].columnsByZone.end() || row < m_parts[i].firstRow || row > m_parts[i].lastRow)
                        continue;
                    const std::vector<std::pair<int64_t, int64_t>> near =
                        sectionsMeeting(*m_order[i], m_zones, row, zoneColumn, found->second);
                    const ZoneClip clip{&m_zones, row, m_zones.sectionColumns > 0 ? near : found->second};
                    appendScreen(field, *m_order[i], bottomFirst, &m_zones, &clip);
                }
                if (field.lineCount == 0)
                    continue;
                if (drivenAsOnePicture(m_members))
                    field.takeCanvasOrder();
                if (startsOnRight(m_mode))
                    field.reverse();
                visit(addSaturating(multiplySaturating(row, m_zones.across), zoneColumn), field);
            }
        }
    }

    int64_t firstRow = std::numeric_limits<int64_t>::max();
    int64_t lastRow = std::numeric_limits<int64_t>::min();

private:
    WallRefs m_members;
    WiringRoutingMode m_mode;
    const CanvasZones &m_zones;
    std::pmr::vector<const ScreenWall *> m_order;
    std::vector<MemberZones> m_parts;
    std::set<int64_t> m_zoneColumns;
};

} // namespace

std::optional<int64_t> zoneRowUnits(WallRefs members, WiringRoutingMode mode, const CanvasZones &zones, int64_t row,
                                    std::optional<int64_t> zoneColumn)
{
    if (members.empty())
        return 0;
    std::array<std::byte, kFieldArenaBytes> arena;
    std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
    const ScreenWall &first = groupLead(members);
    const Packing packing(first, mode, zones.bandWidthLimit);
    const ZoneFields fields(members, mode, zones, &memory);
    std::optional<int64_t> units = 0;
    fields.forEach(row, row + 1, [&](int64_t zoneID, const LineField &field) {
        if (!units || (zoneColumn && zoneID != addSaturating(multiplySaturating(row, zones.across), *zoneColumn)))
            return;
        RunPlan zone;
        planBands(field, packing, first, zone);
        units = zone.lineExceedsUnit() ? std::nullopt : std::optional<int64_t>(addSaturating(*units, zone.units));
    });
    return units;
}

RunPlan zonedRunPlan(WallRefs members, WiringRoutingMode mode, int64_t baseUnits, const CanvasZones &zones)
{
    return planRuns(members, mode, baseUnits, zones.bandWidthLimit,
                    [&](RunPlan &plan, const ScreenWall &first, const Packing &packing) {
        std::array<std::byte, kFieldArenaBytes> arena;
        std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
        const ZoneFields fields(members, mode, zones, &memory);
        // Calls visit(zone, field) for every zone that holds lines, in order.
        const auto forEachZone = [&](auto visit) {
            fields.forEach(fields.firstRow, std::numeric_limits<int64_t>::max(), visit);
        };
        int64_t units = 0;
        // The zones' last few kinds of field and their packing: the zone rows of a tall screen
        // are mostly alike.
        constexpr size_t kKnownZones = 8;
        std::vector<std::pair<LineField, RunPlan>> known;
        forEachZone([&](int64_t zoneID, const LineField &field) {
            RunPlan zone;
            const auto same = std::find_if(known.begin(), known.end(),
                                           [&](const auto &k) { return sameField(k.first, field); });
            if (same != known.end()) {
                zone = same->second;
            } else {
                planBands(field, packing, first, zone);
                if (known.size() == kKnownZones)
                    known.erase(known.begin());
                known.emplace_back(field.copyIn(std::pmr::new_delete_resource()), zone);
            }
            plan.numberedByColumns = zone.numberedByColumns;
            plan.unitRuns.insert(plan.unitRuns.end(), zone.unitRuns.begin(), zone.unitRuns.end());
            plan.runs = addSaturating(plan.runs, zone.runs);
            units = addSaturating(units, zone.units);
            plan.zoneBands.push_back({zoneID, zone.units, std::move(zone.lineCuts), std::move(zone.cutEdges), {}});
            // The line the warning names: the longest of a zone whose line no unit carries,
            // if any zone has one.
            const bool exceeds = zone.lineExceedsUnit();
            if (exceeds != plan.lineExceedsUnit() ? exceeds : zone.longestLineRuns >= plan.longestLineRuns) {
                plan.longestLineRuns = zone.longestLineRuns;
                plan.longestLineCapacity = zone.longestLineCapacity;
            }
        });
        // A lone screen whose canvas (row sections' gaps and any empty section with them, a
        // manual canvas larger than the raster) needs more units than its zones' bands: the zones
        // with the most lines a unit are cut evenly into more, so that every unit the canvas asks
        // for drives panels.
        if ((zones.sectionColumns > 0 || zones.alone) && units < plan.units && !plan.lineExceedsUnit())
            raiseZoneUnits(plan, units, forEachZone, packing, first);
        plan.units = std::max(plan.units, units);
    });
}

namespace {

// Whether two fields hold the same lines at the same places: bands of one screen whose columns
// all reach into both.
bool sameLines(const LineField &a, const LineField &b)
{
    return a.lineCount == b.lineCount && a.reversed == b.reversed
           && std::equal(a.segments.begin(), a.segments.end(), b.segments.begin(), b.segments.end(),
                         [](const Segment &x, const Segment &y) {
                             return x.count == y.count && x.left == y.left && x.width == y.width;
                         });
}

// The bands of one row of units, in the routing direction's vertical order, taken line by line
// together: a unit's runs are those of its lines in every band.
struct BandStack
{
    std::vector<const LineField *> parts;
    const Packing *packing = nullptr;
    const ScreenWall *first = nullptr;

    BandRuns runs(int64_t begin, int64_t end) const
    {
        BandRuns all;
        for (size_t i = 0; i < parts.size(); ++i) {
            const BandRuns part = bandRuns(*parts[i], *packing, begin, end);
            all.runs = addSaturating(all.runs, part.runs);
            if (i == 0)
                all.blockSize = part.blockSize;
        }
        return all;
    }

    // Whether the lines fit one unit; one line as well, which no unit count narrows.
    bool holds(int64_t begin, int64_t end) const
    {
        const BandRuns band = runs(begin, end);
        const int64_t capacity = unitRunCapacity(*first, packing->columnByColumn, band.blockSize);
        if ((capacity > 0 && band.runs > capacity) || portUnits(*first, band.runs) > 1)
            return false;
        int64_t pixels = 0;
        for (const LineField *part : parts)
            pixels = addSaturating(pixels, bandSize(*part, begin, end).pixels);
        const int64_t width = bandSize(*parts.front(), begin, end).width;
        return !(packing->widthLimit > 0 && width > packing->widthLimit) && pixels <= packing->pixelCapacity;
    }

    // Every single line fits a unit: the lines of a segment are alike in every band.
    bool eachLineHeld() const
    {
        int64_t at = 0;
        for (const Segment &segment : parts.front()->segments) {
            if (!holds(at, at + 1))
                return false;
            at += segment.count;
        }
        return true;
    }
};

} // namespace

RunPlan stackedRunPlan(const ScreenWall &wall, WiringRoutingMode mode, const CanvasZones &bands)
{
    RunPlan plan;
    plan.units = 0;
    if (!hasPanels(wall) || isProjector(wall) || bands.down < 1)
        return plan;
    const Packing packing(wall, mode, bands.bandWidthLimit);
    const bool bottomFirst = startsAtBottom(mode);
    std::pmr::monotonic_buffer_resource memory;
    std::vector<LineField> fields;
    fields.reserve(size_t(bands.down));
    const std::pair<int64_t, int64_t> allColumns{0, wall.widthPanels};
    for (int64_t r = 0; r < bands.down; ++r) {
        LineField &field = fields.emplace_back(&memory);
        const ZoneClip clip{&bands, r, std::span(&allColumns, 1)};
        appendScreen(field, wall, bottomFirst, &bands, &clip);
        if (startsOnRight(mode))
            field.reverse();
    }
    // Bands of the same lines of the same kinds pack alike: each kind of band (most bands of a
    // tall screen are one kind) is packed once, apart or in a stack.
    std::vector<size_t> kindOf(fields.size());
    std::vector<size_t> firstOfKind;
    for (size_t r = 0; r < fields.size(); ++r) {
        const auto same = std::find_if(firstOfKind.begin(), firstOfKind.end(),
                                       [&](size_t k) { return sameField(fields[k], fields[r]); });
        kindOf[r] = size_t(same - firstOfKind.begin());
        if (same == firstOfKind.end())
            firstOfKind.push_back(r);
    }
    // Where the screen's rows end: the lowest column's bottom; without tiles every column's.
    int64_t bottom = 0;
    const bool tiled = tilesShapeTheGrid(wall);
    for (int64_t c = 0; c < (tiled ? wall.widthPanels : std::min<int64_t>(wall.widthPanels, 1)); ++c) {
        if (const int64_t rows = displayRowCount(wall, c); rows > 0)
            bottom = std::max(bottom, displayRowBottom(wall, rows - 1, c));
    }
    const int64_t heightLimit = maxCanvasHeight(wall.processorType);
    const auto bandBottom = [&](int64_t r) { return r + 1 < bands.down ? bands.zoneTop(r + 1) : bottom; };
    // Bands [i, j) stacked on the units of one row, their columns lined up; none where a line
    // alone is more than a unit takes.
    // Stacks are known by their kinds of band from the top, each kind with how many of it follow
    // one another: a tall stack of low bands is mostly one kind.
    std::map<std::vector<std::pair<size_t, int64_t>>, std::optional<RunPlan>> stacks;
    const auto stacked = [&](int64_t i, int64_t j) -> const std::optional<RunPlan> & {
        std::vector<std::pair<size_t, int64_t>> kinds;
        for (int64_t r = i; r < j; ++r) {
            if (kinds.empty() || kinds.back().first != kindOf[size_t(r)])
                kinds.emplace_back(kindOf[size_t(r)], 0);
            ++kinds.back().second;
        }
        if (const auto known = stacks.find(kinds); known != stacks.end())
            return known->second;
        std::optional<RunPlan> &row = stacks[std::move(kinds)];
        BandStack stack{{}, &packing, &wall};
        for (int64_t r = i; r < j; ++r)
            stack.parts.push_back(&fields[size_t(r)]);
        if (bottomFirst)
            std::reverse(stack.parts.begin(), stack.parts.end());
        if (!stack.eachLineHeld())
            return row;
        const BandMeasure measure{[&](int64_t b, int64_t e) { return stack.runs(b, e); },
                                  [&](int64_t b, int64_t e) { return e - b <= 1 || stack.holds(b, e); },
                                  [&](int64_t line) { return lineLeft(fields[size_t(i)], line); },
                                  fields[size_t(i)].lineCount};
        planGreedyBands(measure, packing, row.emplace());
        return row;
    };
    // Each kind of band on units of its own, worked out once.
    std::vector<std::optional<RunPlan>> alone(firstOfKind.size());
    const auto apart = [&](int64_t r) -> const RunPlan & {
        std::optional<RunPlan> &own = alone[kindOf[size_t(r)]];
        if (!own) {
            RunPlan row;
            planBands(fields[size_t(r)], packing, wall, row);
            own = std::move(row);
        }
        return *own;
    };
    // Where each band's run of bands of the same lines begins: bands i … j − 1 hold the same
    // lines where the run of j − 1 begins at i or before. Asked of every stack every row tries.
    std::vector<int64_t> sameSince(fields.size());
    for (size_t r = 0; r < fields.size(); ++r)
        sameSince[r] = r > 0 && sameLines(fields[r - 1], fields[r]) ? sameSince[r - 1] : int64_t(r);
    const auto fitsHeight = [&](int64_t i, int64_t j) {
        return sameSince[size_t(j - 1)] <= i && bandBottom(j - 1) - bands.zoneTop(i) <= heightLimit;
    };
    // A row refers to its plan where it is worked out (a stack's, or a band's alone): rows are
    // tried many times over before one line of them is taken.
    struct Row
    {
        int64_t first = 0;
        int64_t end = 0;
        const RunPlan *plan = nullptr;
        // The row's last unit also takes the next row's leftover.
        bool joinsNext = false;
    };
    // Rows of units taken from the top or from the bottom, each as many bands as a unit's canvas
    // height holds; with `mixed`, a row whose bands take fewer units apart leaves its first band
    // (its last, from the bottom) on a row of its own.
    const auto rowsOf = [&](bool fromBottom, bool mixed) {
        std::vector<Row> rows;
        int64_t units = 0;
        const auto take = [&](int64_t i, int64_t j, const RunPlan &row) {
            units = addSaturating(units, row.units);
            rows.push_back({i, j, &row});
        };
        for (int64_t at = fromBottom ? bands.down : 0; fromBottom ? at > 0 : at < bands.down;) {
            int64_t i = fromBottom ? at - 1 : at;
            int64_t j = i + 1;
            if (fields[size_t(fromBottom ? i : at)].lineCount == 0) {
                at += fromBottom ? -1 : 1;
                continue;
            }
            while (fromBottom ? i > 0 && fields[size_t(i - 1)].lineCount > 0 && fitsHeight(i - 1, j)
                              : j < bands.down && fields[size_t(j)].lineCount > 0 && fitsHeight(i, j + 1)) {
                if (fromBottom)
                    --i;
                else
                    ++j;
            }
            const RunPlan *together = nullptr;
            if (j - i > 1) {
                if (const std::optional<RunPlan> &stack = stacked(i, j))
                    together = &*stack;
            }
            if (together && mixed) {
                int64_t apartUnits = 0;
                for (int64_t r = i; r < j; ++r)
                    apartUnits = addSaturating(apartUnits, apart(r).units);
                if (together->units >= apartUnits)
                    together = nullptr;
            }
            if (together) {
                take(i, j, *together);
                at = fromBottom ? i : j;
                continue;
            }
            const int64_t r = fromBottom ? j - 1 : i;
            take(r, r + 1, apart(r));
            at = fromBottom ? r : r + 1;
        }
        if (fromBottom)
            std::reverse(rows.begin(), rows.end());
        return std::pair(units, std::move(rows));
    };
    std::optional<std::pair<int64_t, std::vector<Row>>> best;
    for (const bool fromBottom : {false, true}) {
        for (const bool mixed : {true, false}) {
            auto rows = rowsOf(fromBottom, mixed);
            if (!best || rows.first < best->first)
                best = std::move(rows);
        }
    }
    // A band packed apart leaves its narrow last unit (the one the route reaches last) part
    // filled: the band below may hand its own to the same unit where both stand within one
    // unit's canvas and fit its pixels and ports together.
    struct Leftover
    {
        BandRuns runs;
        int64_t pixels = 0;
        int64_t left = 0;
        int64_t right = 0;
    };
    const auto leftoverOf = [&](int64_t r) -> std::optional<Leftover> {
        const LineField &field = fields[size_t(r)];
        const RunPlan &own = apart(r);
        if (field.lineCount == 0 || own.units < 1 || own.unitRuns.size() != size_t(own.units)
            || own.lineCuts.size() + 1 != size_t(own.units))
            return std::nullopt;
        const int64_t begin = own.lineCuts.empty() ? 0 : own.lineCuts.back();
        const BandSize size = bandSize(field, begin, field.lineCount);
        const int64_t left = std::min(lineLeft(field, begin), lineLeft(field, field.lineCount - 1));
        return Leftover{{own.unitRuns.back().runs, own.unitRuns.back().blockSize}, size.pixels, left,
                        addSaturating(left, size.width)};
    };
    const auto leftoversShare = [&](int64_t r) {
        if (r + 1 >= bands.down || bandBottom(r + 1) - bands.zoneTop(r) > heightLimit)
            return false;
        const std::optional<Leftover> upper = leftoverOf(r);
        const std::optional<Leftover> lower = upper ? leftoverOf(r + 1) : std::nullopt;
        if (!lower)
            return false;
        const int64_t runs = addSaturating(upper->runs.runs, lower->runs.runs);
        const int64_t capacity = unitRunCapacity(wall, packing.columnByColumn, upper->runs.blockSize);
        return capacity > 0 && runs <= capacity && portUnits(wall, runs) <= 1
               && addSaturating(upper->pixels, lower->pixels) <= packing.pixelCapacity
               && !(packing.widthLimit > 0
                    && std::max(upper->right, lower->right) - std::min(upper->left, lower->left) > packing.widthLimit);
    };
    if (bands.down > 1) {
        std::pair<int64_t, std::vector<Row>> joined;
        for (int64_t r = 0; r < bands.down; ++r) {
            if (fields[size_t(r)].lineCount == 0)
                continue;
            joined.first = addSaturating(joined.first, apart(r).units);
            joined.second.push_back({r, r + 1, &apart(r)});
        }
        // Neighbours paired from the top: on a line of bands that pairs the most.
        std::vector<Row> &rows = joined.second;
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            if (rows[i + 1].first == rows[i].end && leftoversShare(rows[i].first)) {
                rows[i].joinsNext = true;
                --joined.first;
                ++i;
            }
        }
        if (joined.first < best->first)
            best = std::move(joined);
    }
    int64_t zoneRow = 0;
    bool leftoverTaken = false;
    for (size_t i = 0; i < best->second.size(); ++i) {
        const Row &row = best->second[i];
        RunPlan own = *row.plan;
        if (zoneRow > 0)
            plan.rowCuts.push_back(bands.zoneTop(row.first));
        std::vector<int64_t> chainCuts;
        for (int64_t r = row.first + 1; r < row.end; ++r)
            chainCuts.push_back(bands.zoneTop(r));
        // A leftover given to the row above is numbered on that row's last unit.
        if (leftoverTaken) {
            own.units -= 1;
            own.unitRuns.pop_back();
        }
        if (row.joinsNext) {
            const UnitRuns next = best->second[i + 1].plan->unitRuns.back();
            own.unitRuns.back().runs = addSaturating(own.unitRuns.back().runs, next.runs);
        }
        leftoverTaken = row.joinsNext;
        plan.numberedByColumns = own.numberedByColumns;
        plan.unitRuns.insert(plan.unitRuns.end(), own.unitRuns.begin(), own.unitRuns.end());
        plan.runs = addSaturating(plan.runs, own.runs);
        plan.units = addSaturating(plan.units, own.units);
        const bool exceeds = own.lineExceedsUnit();
        if (exceeds != plan.lineExceedsUnit() ? exceeds : own.longestLineRuns >= plan.longestLineRuns) {
            plan.longestLineRuns = own.longestLineRuns;
            plan.longestLineCapacity = own.longestLineCapacity;
        }
        plan.zoneBands.push_back({zoneRow, own.units, std::move(own.lineCuts), std::move(own.cutEdges),
                                  std::move(chainCuts), row.joinsNext});
        ++zoneRow;
    }
    plan.units = std::max<int64_t>(plan.units, 1);
    return plan;
}

namespace {

// Blocks of a lone screen without a window: columns [begin, end) and the cells whose tops lie
// between two of the band's lines, as one unit takes them. Where tiles shape the grid a column's
// rows stand half a row off its neighbours': a band's lines are every cell top of its columns.
class ScreenBlocks
{
public:
    ScreenBlocks(const ScreenWall &wall, WiringRoutingMode mode)
        : m_wall(wall)
        , m_mode(mode)
        , m_packing(wall, mode, maxCanvasWidth(wall.processorType))
        , m_tiled(tilesShapeTheGrid(wall))
    {
    }

    const Packing &packing() const { return m_packing; }
    bool tiled() const { return m_tiled; }

    // Where a band of columns [begin, end) may be cut, top to bottom: each cell's top, then the
    // band's foot.
    std::vector<int64_t> linesOf(int64_t begin, int64_t end) const
    {
        std::vector<int64_t> lines;
        if (!m_tiled) {
            for (int64_t r = 0; r <= m_wall.heightRows; ++r)
                lines.push_back(r == 0 ? 0 : displayRowBottom(m_wall, r - 1, 0));
            return lines;
        }
        forEachKind(begin, end, [&](int64_t c) {
            const int64_t rows = displayRowCount(m_wall, c);
            for (int64_t r = 0; r <= rows; ++r)
                lines.push_back(r == 0 ? 0 : displayRowBottom(m_wall, r - 1, c));
        });
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        return lines;
    }

    // Calls use(field) with the lines of the block's cells, tops within [top, bottom), in the
    // routing direction's order.
    template <class Use>
    void withBlock(int64_t begin, int64_t end, int64_t top, int64_t bottom, bool last, Use use) const
    {
        CanvasZones zones;
        zones.alone = true;
        if (top > 0)
            zones.rowCuts.push_back(top);
        if (!last)
            zones.rowCuts.push_back(bottom);
        zones.down = int64_t(zones.rowCuts.size()) + 1;
        const std::pair<int64_t, int64_t> columns{begin, end};
        const ZoneClip clip{&zones, top > 0 ? 1 : 0, std::span(&columns, 1)};
        std::array<std::byte, kFieldArenaBytes> arena;
        std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
        LineField field(&memory);
        appendScreen(field, m_wall, startsAtBottom(m_mode), &zones, &clip);
        if (startsOnRight(m_mode))
            field.reverse();
        use(field);
    }

    // Whether the block of `lines` [first, last) fits one unit: its cells' box across and down,
    // its pixels, and its runs the unit's port list and outputs.
    bool fits(int64_t begin, int64_t end, const std::vector<int64_t> &lines, int64_t first, int64_t last) const
    {
        const ProcessorType processor = m_wall.processorType;
        const bool foot = last + 1 >= int64_t(lines.size());
        if (multiplySaturating(end - begin, panelPixelWidth(m_wall)) > maxCanvasWidth(processor)
            || reachDown(begin, end, lines[size_t(first)], lines[size_t(last)], foot) - lines[size_t(first)]
                   > maxCanvasHeight(processor))
            return false;
        bool fit = false;
        withBlock(begin, end, lines[size_t(first)], lines[size_t(last)], foot, [&](const LineField &field) {
            const BandRuns band = bandRuns(field, m_packing, 0, field.lineCount);
            const int64_t capacity = unitRunCapacity(m_wall, m_packing.columnByColumn, band.blockSize);
            fit = capacity > 0 && band.runs <= capacity && portUnits(m_wall, band.runs) <= 1
                  && bandSize(field, 0, field.lineCount).pixels <= m_packing.pixelCapacity;
        });
        return fit;
    }

    // The indices of `lines` [first, last] between which every column of [begin, end) shows whole
    // panels only, standing on the same lines a panel apart; none where no such stretch holds two
    // steps. Tiles and half cells change only the two cells at each end of a column: a block of
    // whole steps within that stretch, clear of the band's top and foot, fits as every other of
    // its height there does.
    std::optional<std::pair<int64_t, int64_t>> evenSpan(int64_t begin, int64_t end, const std::vector<int64_t> &lines) const
    {
        const int64_t ph = panelPixelHeight(m_wall);
        // Half of an odd or one-pixel panel puts the rows after it off the lines of whole panels.
        if (ph < 2 || lines.size() < 3)
            return std::nullopt;
        int64_t top = std::numeric_limits<int64_t>::min();
        int64_t foot = std::numeric_limits<int64_t>::max();
        std::vector<std::pair<int64_t, int64_t>> spans; // each column kind's own
        bool whole = true;
        forEachKind(begin, end, [&](int64_t c) {
            const int64_t rows = displayRowCount(m_wall, c);
            const auto cellTop = [&](int64_t r) { return r == 0 ? 0 : displayRowBottom(m_wall, r - 1, c); };
            const auto wholeCell = [&](int64_t r) { return displayRowBottom(m_wall, r, c) - cellTop(r) == ph; };
            int64_t first = 0;
            while (first < rows && first < 3 && !wholeCell(first))
                ++first;
            int64_t last = rows;
            while (last > first && rows - last < 3 && !wholeCell(last - 1))
                --last;
            // Every cell between is a whole panel: their heights add up to as many panels.
            if (last <= first || cellTop(last) - cellTop(first) != (last - first) * ph) {
                whole = false;
                return;
            }
            spans.emplace_back(cellTop(first), cellTop(last));
            top = std::max(top, cellTop(first));
            foot = std::min(foot, cellTop(last));
        });
        if (!whole || foot - top < 2 * ph)
            return std::nullopt;
        for (const auto &[own, ownFoot] : spans) {
            if ((top - own) % ph != 0 || (ownFoot - foot) % ph != 0)
                return std::nullopt;
        }
        const auto at = [&](int64_t y) { return std::lower_bound(lines.begin(), lines.end(), y) - lines.begin(); };
        int64_t first = at(top);
        int64_t last = at(foot);
        if (size_t(last) >= lines.size() || lines[size_t(first)] != top || lines[size_t(last)] != foot
            || last - first != (foot - top) / ph)
            return std::nullopt;
        // Clear of the band's top and foot, where a block is zoned and reached down its own way.
        first = std::max<int64_t>(first, 1);
        last = std::min<int64_t>(last, int64_t(lines.size()) - 2);
        if (last - first < 2)
            return std::nullopt;
        return std::pair(first, last);
    }

private:
    // Calls visit(column) once for each kind of column in [begin, end): the two at each side
    // apart, the inner ones alike.
    template <class Visit>
    void forEachKind(int64_t begin, int64_t end, Visit visit) const
    {
        bool innerSeen = false;
        for (int64_t c = begin; c < end; ++c) {
            if (c >= 2 && c < m_wall.widthPanels - 2) {
                if (innerSeen)
                    continue;
                innerSeen = true;
            }
            visit(c);
        }
    }

    // The lowest bottom of the cells whose tops lie within [top, bottom): a tile column's cell
    // may reach below a line its neighbours are cut at.
    int64_t reachDown(int64_t begin, int64_t end, int64_t top, int64_t bottom, bool foot) const
    {
        if (!m_tiled)
            return bottom;
        int64_t reach = top;
        forEachKind(begin, end, [&](int64_t c) {
            // Cell tops grow downwards: the last cell whose top lies above `bottom` reaches lowest.
            const int64_t rows = displayRowCount(m_wall, c);
            const auto cellTop = [&](int64_t r) { return r == 0 ? 0 : displayRowBottom(m_wall, r - 1, c); };
            int64_t lo = 0;
            int64_t hi = rows;
            while (!foot && lo < hi) {
                const int64_t mid = lo + (hi - lo) / 2;
                if (cellTop(mid) < bottom)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            const int64_t last = (foot ? rows : lo) - 1;
            if (last >= 0 && cellTop(last) >= top)
                reach = std::max(reach, displayRowBottom(m_wall, last, c));
        });
        return reach;
    }

    const ScreenWall &m_wall;
    WiringRoutingMode m_mode;
    Packing m_packing;
    bool m_tiled = false;
};

// A band of columns [begin, end) cut down into units of as many of its lines' steps as fit, from
// the top or from the bottom: the indices of `lines` where its units 1, 2, … begin; none where
// one step does not fit. Rows of one height fit alike wherever they stand: the first unit's rows
// give every cut; of a band whose end rows differ, the first unit's within its even span
// (ScreenBlocks::evenSpan) gives the cuts there. `stepByStep` searches every unit's steps.
std::optional<std::vector<int64_t>> bandRowCuts(const ScreenBlocks &blocks, int64_t begin, int64_t end,
                                                const std::vector<int64_t> &lines, bool fromBottom, bool evenRows,
                                                bool stepByStep)
{
    const int64_t rows = int64_t(lines.size()) - 1;
    const bool repeat = evenRows && !stepByStep;
    const std::optional<std::pair<int64_t, int64_t>> span =
        evenRows || stepByStep ? std::nullopt : blocks.evenSpan(begin, end, lines);
    std::vector<int64_t> cuts;
    std::optional<int64_t> even;
    std::optional<int64_t> evenWithin;
    for (int64_t done = 0; done < rows;) {
        // The `n` steps next to those done, from the top or from the bottom.
        const auto fitsRows = [&](int64_t n) {
            return fromBottom ? blocks.fits(begin, end, lines, rows - done - n, rows - done)
                              : blocks.fits(begin, end, lines, done, done + n);
        };
        // Whether those steps lie within the even span.
        const auto within = [&](int64_t n) {
            const int64_t first = fromBottom ? rows - done - n : done;
            return span && first >= span->first && first + n <= span->second;
        };
        int64_t taken = 0;
        if (even) {
            taken = std::min(*even, rows - done);
        } else if (evenWithin && within(*evenWithin + 1)) {
            // A block one step taller would not fit here either.
            taken = *evenWithin;
        } else {
            if (!fitsRows(1))
                return std::nullopt;
            int64_t lo = 1;
            int64_t hi = rows - done;
            while (lo < hi) {
                const int64_t mid = lo + (hi - lo + 1) / 2;
                if (fitsRows(mid))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            taken = lo;
            if (repeat)
                even = lo;
            // The search found `lo` steps to fit and one more not to, both within the span.
            else if (!evenWithin && lo < rows - done && within(lo + 1))
                evenWithin = lo;
        }
        done += taken;
        if (done < rows)
            cuts.push_back(fromBottom ? rows - done : done);
        if (cuts.size() > kMaxListedBlocks)
            return std::nullopt;
    }
    if (fromBottom)
        std::reverse(cuts.begin(), cuts.end());
    return cuts;
}

} // namespace

std::optional<RunPlan> columnBandRunPlan(const ScreenWall &wall, WiringRoutingMode mode, int64_t fewerThan,
                                        bool stepByStep)
{
    // A windowed screen is planned as the screen of the panels its window shows (lonePieces).
    if (fewerThan <= 1 || !hasPanels(wall) || isProjector(wall) || wall.manualCanvasWidth || wall.manualCanvasHeight
        || wall.canvasSplitRows >= 2 || wall.canvasSplitCols >= 2)
        return std::nullopt;
    const int64_t pxW = std::max<int64_t>(panelPixelWidth(wall), 1);
    const ScreenBlocks blocks(wall, mode);
    const int64_t width = wall.widthPanels;
    const int64_t widest = std::min(width, int64_t(maxCanvasWidth(wall.processorType)) / pxW);
    if (widest < 1 || wall.heightRows < 1)
        return std::nullopt;
    const bool tiled = blocks.tiled();
    // A tiled band's rows are cut one by one: past a few hundred units the search would cost more
    // than the whole packing it could better.
    if (tiled && fewerThan > kMaxTiledBandUnits)
        return std::nullopt;
    const bool evenRows = !tiled && !wall.firstRowHalf && !wall.lastRowHalf;
    const bool bottomFirst = startsAtBottom(mode);
    const bool fromRight = startsOnRight(mode);
    // The bands of `columns` columns left to right, the narrow one at the end the route
    // reaches last, or (a tiled screen's, whose ends differ) first.
    const auto bandsOf = [&](int64_t columns, bool narrowFirst) {
        const int64_t rest = width % columns;
        const bool narrowLeft = fromRight != narrowFirst;
        std::vector<std::pair<int64_t, int64_t>> bands;
        if (narrowLeft && rest > 0)
            bands.emplace_back(0, rest);
        for (int64_t c = narrowLeft ? rest : 0; c + columns <= width; c += columns)
            bands.emplace_back(c, c + columns);
        if (!narrowLeft && rest > 0)
            bands.emplace_back(width - rest, width);
        return bands;
    };
    // Each band's lines and cuts, from each side, worked out once: columns alike cut alike, and
    // of a tiled screen's only the inner ones.
    struct Cut
    {
        std::vector<int64_t> lines;
        std::optional<std::vector<int64_t>> cuts;
    };
    std::map<std::tuple<int64_t, int64_t, bool>, Cut> known;
    const auto cutOf = [&](std::pair<int64_t, int64_t> band, bool fromBottom) -> const Cut & {
        const bool edge = tiled && (band.first < 2 || band.second > width - 2);
        const auto key = std::tuple(edge ? band.first : -1, band.second - band.first, fromBottom);
        auto it = known.find(key);
        if (it == known.end()) {
            Cut cut{blocks.linesOf(band.first, band.second), std::nullopt};
            cut.cuts = bandRowCuts(blocks, band.first, band.second, cut.lines, fromBottom, evenRows, stepByStep);
            it = known.emplace(key, std::move(cut)).first;
        }
        return it->second;
    };
    const auto cutsOf = [&](std::pair<int64_t, int64_t> band, bool fromBottom) -> const std::optional<std::vector<int64_t>> & {
        return cutOf(band, fromBottom).cuts;
    };
    // Bands cut from the top (0), from the bottom (1), or a tiled screen's each from the side its
    // tile cells leave it fewer units (2): each band's cuts are its own.
    const auto sideCut = [&](std::pair<int64_t, int64_t> band, int side) -> const Cut & {
        if (side < 2)
            return cutOf(band, side == 1);
        const Cut &near = cutOf(band, bottomFirst);
        const Cut &far = cutOf(band, !bottomFirst);
        return !near.cuts || (far.cuts && far.cuts->size() < near.cuts->size()) ? far : near;
    };
    std::vector<int> sides{bottomFirst ? 1 : 0};
    if (!evenRows)
        sides.push_back(bottomFirst ? 0 : 1);
    if (tiled)
        sides.push_back(2);
    // Bands never hold more rows than one column does, nor are fewer than the widest take: no
    // shape can do better than that. Of a tiled screen each kind of column is its own.
    int64_t singleUnits = std::numeric_limits<int64_t>::max();
    for (const bool fromBottom : {bottomFirst, !bottomFirst}) {
        if (fromBottom != bottomFirst && evenRows)
            continue;
        for (const int64_t c : {int64_t(0), int64_t(1), int64_t(2), width - 2, width - 1}) {
            if (c < 0 || c >= width || (!tiled && c > 0))
                continue;
            if (const std::optional<std::vector<int64_t>> &single = cutsOf({c, c + 1}, fromBottom))
                singleUnits = std::min(singleUnits, int64_t(single->size()) + 1);
        }
    }
    if (singleUnits == std::numeric_limits<int64_t>::max()
        || multiplySaturating(ceilDivide(width, widest), singleUnits) >= fewerThan)
        return std::nullopt;
    struct Choice
    {
        int64_t columns = 0;
        bool narrowFirst = false;
        int side = 0;
        int64_t units = 0;
    };
    std::optional<Choice> best;
    // Whether bands wider than `columns` are left to try after this layout of them.
    const auto tryLayout = [&](int64_t columns, bool narrowFirst) {
        const std::vector<std::pair<int64_t, int64_t>> layout = bandsOf(columns, narrowFirst);
        // Rows of one height fit alike from either side.
        for (const int side : sides) {
            int64_t units = 0;
            bool fits = true;
            for (const std::pair<int64_t, int64_t> &band : layout) {
                const std::optional<std::vector<int64_t>> &cuts = sideCut(band, side).cuts;
                if (!cuts) {
                    // A band wider than a full one that does not fit fits no better; a tiled
                    // screen's bands stand apart by where their tile cells are.
                    if (!tiled && band.second - band.first >= columns)
                        return false;
                    fits = false;
                    break;
                }
                units = addSaturating(units, int64_t(cuts->size()) + 1);
            }
            if (fits && units < (best ? best->units : fewerThan))
                best = Choice{columns, narrowFirst, side, units};
        }
        return true;
    };
    for (int64_t columns = 1; columns <= widest; ++columns) {
        if (!tryLayout(columns, false))
            break;
        if (tiled && width % columns != 0)
            tryLayout(columns, true);
    }
    if (!best)
        return std::nullopt;

    const std::vector<std::pair<int64_t, int64_t>> bands = bandsOf(best->columns, best->narrowFirst);
    RunPlan plan;
    plan.units = 0;
    plan.numberedByColumns = blocks.packing().columnByColumn;
    std::vector<std::vector<int64_t>> rowCuts; // display rows, band by band from the left
    for (size_t k = 0; k < bands.size(); ++k) {
        if (k > 0)
            plan.columnCuts.push_back(multiplySaturating(bands[k].first, pxW));
        const Cut &cut = sideCut(bands[k], best->side);
        rowCuts.push_back(*cut.cuts);
        std::vector<int64_t> &tops = plan.columnRowCuts.emplace_back();
        for (const int64_t line : rowCuts.back())
            tops.push_back(cut.lines[size_t(line)]);
    }
    const auto across = int64_t(bands.size());
    for (int64_t i = 0; i < across; ++i) {
        const int64_t k = fromRight ? across - 1 - i : i;
        const std::vector<int64_t> &cuts = rowCuts[size_t(k)];
        const std::vector<int64_t> &lines = sideCut(bands[size_t(k)], best->side).lines;
        for (size_t u = 0; u <= cuts.size(); ++u) {
            const int64_t top = u == 0 ? 0 : lines[size_t(cuts[u - 1])];
            const int64_t bottom = u < cuts.size() ? lines[size_t(cuts[u])] : lines.back();
            blocks.withBlock(bands[size_t(k)].first, bands[size_t(k)].second, top, bottom, u == cuts.size(),
                             [&](const LineField &field) {
                const BandRuns band = bandRuns(field, blocks.packing(), 0, field.lineCount);
                plan.runs = addSaturating(plan.runs, band.runs);
                plan.unitRuns.push_back({band.runs, band.blockSize});
                for (const LineKind &kind : field.kinds) {
                    const BandRuns line = lineRuns(kind, blocks.packing());
                    if (line.runs >= plan.longestLineRuns) {
                        plan.longestLineRuns = line.runs;
                        plan.longestLineCapacity = unitRunCapacity(wall, plan.numberedByColumns, line.blockSize);
                    }
                }
            });
            plan.zoneBands.push_back({addSaturating(multiplySaturating(int64_t(u), across), k), 1, {}, {}, {}});
            ++plan.units;
        }
    }
    return plan;
}

// Runs of one member cut to the zones of a group canvas: adds each zone's runs to `runs`,
// keyed by zone (row by row from the top left).
void addMemberZoneRuns(const ScreenWall &wall, WiringRoutingMode mode, const CanvasZones &zones,
                       const Packing &packing, std::map<int64_t, int64_t> &runs,
                       std::map<int64_t, int64_t> *pixels = nullptr)
{
    if (!hasPanels(wall) || isProjector(wall))
        return;
    const bool bottomFirst = startsAtBottom(mode);
    const MemberZones parts = memberZones(wall, zones);
    for (int64_t row = parts.firstRow; row <= parts.lastRow; ++row) {
        for (const auto &[zoneColumn, stretches] : parts.columnsByZone) {
            const ZoneClip clip{&zones, row, stretches};
            std::array<std::byte, kFieldArenaBytes> arena;
            std::pmr::monotonic_buffer_resource memory(arena.data(), arena.size());
            LineField field(&memory);
            appendScreen(field, wall, bottomFirst, &zones, &clip);
            if (startsOnRight(mode))
                field.reverse();
            if (field.lineCount == 0)
                continue;
            const int64_t zone = addSaturating(multiplySaturating(row, zones.across), zoneColumn);
            int64_t &zoneRuns = runs[zone];
            zoneRuns = addSaturating(zoneRuns, bandRuns(field, packing, 0, field.lineCount).runs);
            if (pixels) {
                int64_t &zonePixels = (*pixels)[zone];
                zonePixels = addSaturating(zonePixels, bandSize(field, 0, field.lineCount).pixels);
            }
        }
    }
}

namespace {

// The window's own field, for lines of the window apart in the route's order.
WindowLoad memberWindowLoad(WallRefs members, WiringRoutingMode mode, const CanvasZones &zones, int64_t from, int64_t to)
{
    if (members.empty())
        return {};
    // The window is zone column 1 of a canvas cut at its two edges, on the zones' rows.
    CanvasZones window = zones;
    window.columnCuts = {from, to};
    window.across = 3;
    const Packing packing(groupLead(members), mode, 0);
    std::map<int64_t, int64_t> runs;
    std::map<int64_t, int64_t> pixels;
    for (const ScreenWall *member : members)
        addMemberZoneRuns(*member, mode, window, packing, runs, &pixels);
    WindowLoad most;
    for (const auto &[zone, zoneRuns] : runs) {
        if (zone % window.across == 1) {
            most.runs = std::max(most.runs, zoneRuns);
            most.pixels = std::max(most.pixels, pixels[zone]);
        }
    }
    return most;
}

} // namespace

struct MemberWindowRuns::Fields
{
    // The canvas's zone rows, one zone column.
    CanvasZones zones;
    struct RowField
    {
        int64_t zoneRow = 0;
        LineField field;
    };
    // The totals build these for every group: their fields come from blocks this thread keeps
    // for them rather than from the heap each time.
    static std::pmr::memory_resource *memory()
    {
        thread_local std::pmr::unsynchronized_pool_resource pool;
        return &pool;
    }
    std::pmr::vector<RowField> rows{memory()};
};

MemberWindowRuns::MemberWindowRuns(WallRefs members, WiringRoutingMode mode, const CanvasZones &zones)
    : m_members(members)
    , m_mode(mode)
    , m_fields(std::make_unique<Fields>())
{
    CanvasZones &rowZones = m_fields->zones;
    rowZones = zones;
    rowZones.columnCuts.clear();
    rowZones.across = 1;
    if (members.empty())
        return;
    // Each member's columns, zone row by zone row, as the route orders them: a window of the
    // canvas is then a stretch of lines of each.
    const bool bottomFirst = startsAtBottom(mode);
    for (const ScreenWall *wall : members) {
        if (!hasPanels(*wall) || isProjector(*wall))
            continue;
        const MemberZones parts = memberZones(*wall, rowZones);
        const auto columns = parts.columnsByZone.find(0);
        if (columns == parts.columnsByZone.end())
            continue;
        for (int64_t row = parts.firstRow; row <= parts.lastRow; ++row) {
            Fields::RowField &part = m_fields->rows.emplace_back(Fields::RowField{row, LineField(Fields::memory())});
            const ZoneClip clip{&rowZones, row, columns->second};
            appendScreen(part.field, *wall, bottomFirst, &rowZones, &clip);
            if (startsOnRight(mode))
                part.field.reverse();
        }
    }
}

MemberWindowRuns::~MemberWindowRuns() = default;

int64_t MemberWindowRuns::operator()(int64_t from, int64_t to) const
{
    return load(from, to).runs;
}

WindowLoad MemberWindowRuns::load(int64_t from, int64_t to) const
{
    if (m_members.empty())
        return {};
    const Packing packing(groupLead(m_members), m_mode, 0);
    // Positions in a segment, from its leftmost line, of the first line whose left edge is at or
    // past x.
    const auto firstAtOrPast = [](const Segment &segment, int64_t x) {
        if (x <= segment.left)
            return int64_t(0);
        const __int128 past = (__int128(x) - segment.left + segment.width - 1) / std::max<int64_t>(segment.width, 1);
        return int64_t(std::min<__int128>(past, segment.count));
    };
    std::map<int64_t, WindowLoad> loadByRow;
    for (const Fields::RowField &part : m_fields->rows) {
        const LineField &field = part.field;
        std::optional<int64_t> begin;
        int64_t end = 0;
        int64_t at = 0;
        bool contiguous = true;
        for (const Segment &segment : field.segments) {
            int64_t first = firstAtOrPast(segment, from);
            int64_t last = firstAtOrPast(segment, to);
            if (field.reversed) {
                const int64_t reversedFirst = segment.count - last;
                last = segment.count - first;
                first = reversedFirst;
            }
            if (first < last) {
                if (begin && end != at + first)
                    contiguous = false;
                if (!begin)
                    begin = at + first;
                end = at + last;
            }
            at += segment.count;
        }
        // Lines of the window apart in the route's order (a member split across the canvas):
        // the window's own field speaks.
        if (!contiguous)
            return memberWindowLoad(m_members, m_mode, m_fields->zones, from, to);
        if (begin) {
            WindowLoad &row = loadByRow[part.zoneRow];
            row.runs = addSaturating(row.runs, bandRuns(field, packing, *begin, end).runs);
            row.pixels = addSaturating(row.pixels, bandSize(field, *begin, end).pixels);
        }
    }
    WindowLoad most;
    for (const auto &[row, load] : loadByRow) {
        most.runs = std::max(most.runs, load.runs);
        most.pixels = std::max(most.pixels, load.pixels);
    }
    return most;
}

std::vector<ChainBlocks> zoneChainBlocks(std::span<const ChainPiece> pieces, int64_t unitRuns, int64_t unitPixels)
{
    std::vector<ChainBlocks> blocks;
    const auto push = [&blocks](int64_t chains, int64_t count) {
        if (chains <= 0 || count <= 0)
            return;
        if (!blocks.empty() && blocks.back().chains == chains)
            blocks.back().count = addSaturating(blocks.back().count, count);
        else
            blocks.push_back({chains, count});
    };
    if (unitRuns <= 0) {
        // No list to cut by: the zone's chains are one block.
        int64_t chains = 0;
        for (const ChainPiece &piece : pieces)
            chains = addSaturating(chains, piece.chains);
        push(chains, 1);
        return blocks;
    }
    const int64_t pixelRoom = unitPixels > 0 ? unitPixels : std::numeric_limits<int64_t>::max();
    int64_t openChains = 0;
    int64_t openPixels = 0;
    const auto close = [&] {
        push(openChains, 1);
        openChains = 0;
        openPixels = 0;
    };
    for (const ChainPiece &piece : pieces) {
        if (piece.chains <= 0)
            continue;
        const int64_t weight = ceilDivide(std::max<int64_t>(piece.pixels, 0), piece.chains);
        // Chains of this weight one unit takes when it takes nothing else.
        const int64_t perBlock = std::max<int64_t>(1, weight > 0 ? std::min(unitRuns, pixelRoom / weight) : unitRuns);
        int64_t left = piece.chains;
        while (left > 0) {
            const int64_t byPixels = weight > 0 ? std::max<int64_t>(pixelRoom - openPixels, 0) / weight : left;
            int64_t fit = std::min({left, unitRuns - openChains, byPixels});
            if (openChains == 0)
                fit = std::max<int64_t>(fit, 1);
            if (fit <= 0) {
                close();
                continue;
            }
            openChains += fit;
            openPixels = addSaturating(openPixels, multiplySaturating(fit, weight));
            left -= fit;
            if (left <= 0)
                break;
            close();
            // Whole blocks at once, the last kept open for the chains after it.
            const int64_t whole = (left - 1) / perBlock;
            push(perBlock, whole);
            left -= whole * perBlock;
        }
    }
    close();
    return blocks;
}

RunPlan memberRunPlan(WallRefs members, WiringRoutingMode mode, int64_t baseUnits, const CanvasZones &zones)
{
    return planRuns(members, mode, baseUnits, 0, [&](RunPlan &plan, const ScreenWall &first, const Packing &packing) {
        // Each zone's chains, member by member in list order, as the route packs them; one zone
        // holds all the members' chains.
        std::map<int64_t, std::vector<ChainPiece>> pieces;
        for (const ScreenWall *member : members) {
            if (zones.count() > 1) {
                std::map<int64_t, int64_t> runs;
                std::map<int64_t, int64_t> pixels;
                addMemberZoneRuns(*member, mode, zones, packing, runs, &pixels);
                for (const auto &[zone, zoneRuns] : runs)
                    pieces[zone].push_back({zoneRuns, pixels[zone]});
                continue;
            }
            const ScreenWall *const alone[] = {member};
            withLineField(alone, mode, nullptr, [&](const LineField &field) {
                pieces[0].push_back({bandRuns(field, packing, 0, field.lineCount).runs,
                                     bandSize(field, 0, field.lineCount).pixels});
            });
        }
        // Each zone's chains are numbered in blocks of what one unit takes, by its ports and its
        // pixels, whatever the routing direction, every block on a unit of its own.
        const int64_t capacity = memberUnitRuns(first);
        const int64_t pixelCapacity = pixelCapacityPerUnit(first.processorType);
        int64_t blocks = 0;
        for (const auto &[zone, zonePieces] : pieces) {
            for (const ChainPiece &piece : zonePieces)
                plan.runs = addSaturating(plan.runs, piece.chains);
            for (const ChainBlocks &block : zoneChainBlocks(zonePieces, capacity, pixelCapacity)) {
                blocks = addSaturating(blocks, block.count);
                // A zone's blocks are few unless its runs are absurd.
                for (int64_t b = 0; b < std::min<int64_t>(block.count, kMaxListedBlocks); ++b)
                    plan.unitRuns.push_back({block.chains, 1});
            }
        }
        plan.numberedByColumns = true;
        plan.longestLineCapacity = unitRunCapacity(first, true, 1);
        plan.units = std::max({plan.units, portUnits(first, plan.runs), blocks});
    });
}

namespace {

// Sections (XD boxes) of one Brompton SX40 unit that its numbering of `runs` chains reaches.
int64_t sx40Sections(int64_t runs, int64_t blockSize, bool redundancy, bool columnByColumn, bool severalScreens)
{
    if (runs <= 0)
        return 0;
    if (columnByColumn) {
        // Spread evenly over A and B up to 20 chains, A to C up to 30, else all four; with
        // redundancy over A up to 10, else A and C, each backed up on the next section.
        if (redundancy)
            return runs <= kSx40PortsPerSection ? 2 : 4;
        const int64_t sections = runs <= 2 * kSx40PortsPerSection ? 2 : runs <= 3 * kSx40PortsPerSection ? 3 : 4;
        return std::min(runs, sections);
    }
    const int64_t n = std::max<int64_t>(blockSize, 1);
    const int64_t perSection = n > kSx40PortsPerSection ? kSx40PortsPerSection : (kSx40PortsPerSection / n) * n;
    if (redundancy) {
        // A group's short list of up to ten chains, else A's ports then C's, each backed up.
        if (severalScreens && runs <= kSx40PortsPerSection)
            return 2;
        return runs <= perSection ? 2 : 4;
    }
    if (n > kSx40PortsPerSection) // plain numbering, ten ports a section
        return std::min(ceilDivide(runs, kSx40PortsPerSection), kSx40Sections);
    // Blocks of n ports alternate between A and B, then between C and D.
    std::array<bool, kSx40Sections> used{};
    const int64_t placed = std::min(runs, kSx40Sections * perSection);
    for (int64_t i = 0; i < placed; ++i) {
        const int64_t pair = i / (2 * perSection);
        const int64_t block = (i % (2 * perSection)) / n;
        used[size_t(std::min<int64_t>(2 * pair + block % 2, kSx40Sections - 1))] = true;
    }
    return std::count(used.begin(), used.end(), true);
}

// Switches of one Megapixel VR Helios unit that its numbering of `runs` chains reaches.
int64_t heliosSwitches(int64_t runs, bool redundancy, HeliosRedundancyMode mode)
{
    if (runs <= 0)
        return 0;
    if (!redundancy)
        return std::min<int64_t>(ceilDivide(runs, kHeliosPortsPerSwitch), kHeliosSwitchesPerUnit);
    switch (mode) {
    case HeliosRedundancyMode::tileLink:
        // Five primaries a switch, each backed up on the same switch.
        return std::min<int64_t>(ceilDivide(runs, kHeliosPortsPerSwitch / 2), kHeliosSwitchesPerUnit);
    case HeliosRedundancyMode::seamlessSwitch: {
        // S primary switches, each backed up on the switch S further on.
        const int64_t primary = ceilDivide(runs, kHeliosPortsPerSwitch);
        if (primary >= kHeliosSwitchesPerUnit)
            return 0;
        return 2 * std::min<int64_t>(primary, kHeliosSwitchesPerUnit - primary);
    }
    case HeliosRedundancyMode::none:
    case HeliosRedundancyMode::dualHelios:
        return 0; // these modes give no port to a chain
    }
    return 0;
}

} // namespace

int64_t distributionUnitsOf(const RunPlan &plan, const ScreenWall &first, bool severalScreens)
{
    const ProcessorType processor = first.processorType;
    if (!feedsDistributionUnits(processor))
        return 0;
    int64_t total = 0;
    for (const UnitRuns &unit : plan.unitRuns) {
        int64_t sections = 0;
        if (processor == ProcessorType::bromptonSX40) {
            // Members on units of their own are numbered each as a lone screen; a lone screen's
            // bands as one picture, as that picture's members.
            sections = sx40Sections(unit.runs, unit.blockSize, first.redundancy, plan.numberedByColumns,
                                    (severalScreens || plan.bandsTogether) && plan.memberUnits.empty());
        } else if (processor == ProcessorType::megapixelHelios) {
            sections = heliosSwitches(unit.runs, first.redundancy, first.heliosRedundancyMode);
        } else if (unit.runs > 0) {
            // A Brompton SQ200's ports, primaries and their backups, counted out in QD-S units
            // of twelve: its unit has twelve ports, so one QD-S.
            const int64_t perUnit = portsPerUnit(processor);
            const int64_t ports = first.redundancy ? 2 * std::min<int64_t>(unit.runs, perUnit / 2)
                                                   : std::min<int64_t>(unit.runs, perUnit);
            sections = ceilDivide(ports, std::max(portsPerDistributionBox(processor).value_or(1), 1));
        }
        total = addSaturating(total, sections);
    }
    // The backup units carry copies of every port.
    return first.processorRedundancy ? multiplySaturating(total, 2) : total;
}

} // namespace vm
