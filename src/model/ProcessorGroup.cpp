#include "model/ProcessorGroup.h"

#include "model/KeptFigures.h"

#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <utility>

namespace vm {

namespace {

std::optional<int64_t> validSplitColumn(const ScreenWall &wall)
{
    if (wall.canvasSplitCol && *wall.canvasSplitCol > 0 && *wall.canvasSplitCol < wall.widthPanels)
        return wall.canvasSplitCol;
    return std::nullopt;
}

// y of a member on a split canvas: its canvas y, or its layout row when that is 0.
int64_t splitY(const ScreenWall &wall) { return wall.groupCanvasY != 0 ? wall.groupCanvasY : wall.groupPanelRow; }

// Largest extent over the non-empty members; 0 when there is none.
template <class Extent>
int64_t largestExtent(GroupMembers members, Extent extent)
{
    std::optional<int64_t> largest;
    for (const ScreenWall *member : members) {
        const ScreenWall &wall = *member;
        if (!hasPanels(wall))
            continue;
        const int64_t value = extent(wall);
        largest = largest ? std::max(*largest, value) : value;
    }
    return largest.value_or(0);
}

// The members that processor units drive: a projector member adds no canvas, port or unit.
std::vector<const ScreenWall *> unitMembers(GroupMembers members)
{
    std::vector<const ScreenWall *> driven;
    std::copy_if(members.begin(), members.end(), std::back_inserter(driven),
                 [](const ScreenWall *wall) { return usesProcessorUnits(*wall); });
    return driven;
}

// Whether the members' panels stand on the canvas as laid out: no manual canvas size, no
// member cut into sections or bands of its own.
bool ownCanvasLayout(GroupMembers members)
{
    if (members.empty() || members.front()->manualCanvasWidth)
        return false;
    return std::none_of(members.begin(), members.end(), [](const ScreenWall *w) {
        return usesProcessorUnits(*w) && (w->canvasSplitRows >= 2 || w->canvasSplitCols >= 2);
    });
}

// Integer quotient rounded down, for positions left of or above the canvas too.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

bool anyUsesProcessorUnits(GroupMembers members)
{
    return std::any_of(members.begin(), members.end(), [](const ScreenWall *wall) { return usesProcessorUnits(*wall); });
}

// Whether the first member holds a signal wiring at all: without one nothing is worth keeping.
bool holdsSignalWiring(GroupMembers members)
{
    return !members.empty() && members.front()->signalWiring && !members.front()->signalWiring->assignments.empty();
}

// The first member's stored assignments when its wiring may stand in for the calculation:
// present, not empty, and leaving no panel of the group on no port.
const std::vector<SignalPortAssignment> *standingAssignments(GroupMembers members)
{
    if (!anyUsesProcessorUnits(members) || !holdsSignalWiring(members))
        return nullptr;
    const ScreenWall &first = *members.front();
    const bool stands = keptFlag(members, KeptFlag::wiringStands, [&] {
        return !signalWiringLeavesPanelsUnrouted(members) && !signalWiringOverrunsUnits(members);
    });
    return stands ? &first.signalWiring->assignments : nullptr;
}

// The members by address, for the figures that work on GroupMembers.
std::vector<const ScreenWall *> addressesOf(const ProcessorGroup &group)
{
    return addressesOf(group.walls);
}

} // namespace

std::vector<const ScreenWall *> addressesOf(const std::vector<ScreenWall> &walls)
{
    std::vector<const ScreenWall *> addresses;
    addresses.reserve(walls.size());
    for (const ScreenWall &wall : walls)
        addresses.push_back(&wall);
    return addresses;
}

ProcessorGroupRef refOf(const ProcessorGroup &group)
{
    return ProcessorGroupRef{group.groupID, addressesOf(group)};
}

ProcessorGroup ProcessorGroup::fromMembers(std::vector<ScreenWall> members)
{
    ProcessorGroup group;
    if (!members.empty())
        group.groupID = members.front().processorGroupID.value_or(members.front().id);
    group.walls = std::move(members);
    return group;
}

double portsNeeded(GroupMembers members)
{
    if (members.empty())
        return 0.0;
    const ScreenWall &first = *members.front();
    if (members.size() == 1)
        return portsNeeded(first).value_or(0.0);
    // Every member packed as the router packs it: by the first member's budget, formula and
    // direction; projectors take no port.
    return double(multiplySaturating(portMultiplier(first), signalRunPlan(members, first.wiringRoutingMode)->runs));
}

bool usesSplitCanvas(GroupMembers members)
{
    return std::any_of(members.begin(), members.end(), [](const ScreenWall *member) {
        const ScreenWall &wall = *member;
        return hasPanels(wall)
               && (wall.groupCanvasY != 0 || wall.canvasSplitCol.has_value() || wall.canvasSplitRows > 1
                   || wall.canvasSplitCols > 1);
    });
}

int64_t combinedCanvasWidth(GroupMembers members)
{
    return largestExtent(members, [](const ScreenWall &wall) { return addSaturating(wall.groupPanelCol, pixelWidth(wall)); });
}

int64_t combinedCanvasHeight(GroupMembers members)
{
    return largestExtent(members, [](const ScreenWall &wall) { return addSaturating(wall.groupPanelRow, pixelHeight(wall)); });
}

int64_t splitCanvasWidth(GroupMembers members)
{
    return largestExtent(members, [](const ScreenWall &wall) {
        const int64_t pxW = panelPixelWidth(wall);
        if (const std::optional<int64_t> s = validSplitColumn(wall))
            return std::max(addSaturating(wall.groupPanelCol, *s * pxW),
                            addSaturating(wall.canvasSplitOffsetX, (wall.widthPanels - *s) * pxW));
        if (wall.canvasSplitRows >= 2) {
            // Row sections are ceil-sized on the group canvas.
            const int64_t sectionColumns = ceilDivide(wall.widthPanels, wall.canvasSplitRows);
            return addSaturating(wall.groupPanelCol, sectionColumns * pxW);
        }
        return addSaturating(wall.groupPanelCol, pixelWidth(wall));
    });
}

int64_t splitCanvasHeight(GroupMembers members)
{
    return largestExtent(members, [](const ScreenWall &wall) {
        const int64_t height = pixelHeight(wall);
        if (validSplitColumn(wall))
            return std::max(addSaturating(wall.groupCanvasY, height), addSaturating(wall.canvasSplitOffsetY, height));
        const int64_t y = splitY(wall);
        const int64_t n = wall.canvasSplitRows;
        if (n >= 2)
            return addSaturating(y, wall.manualCanvasHeight.value_or(height * n + wall.canvasRowSpacingY * (n - 1)));
        return addSaturating(y, height);
    });
}

int64_t canvasWidth(GroupMembers members)
{
    if (members.empty())
        return 0;
    if (members.front()->manualCanvasWidth)
        return *members.front()->manualCanvasWidth;
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    return usesSplitCanvas(driven) ? splitCanvasWidth(driven) : combinedCanvasWidth(driven);
}

int64_t canvasHeight(GroupMembers members)
{
    if (members.empty())
        return 0;
    if (members.front()->manualCanvasHeight)
        return *members.front()->manualCanvasHeight;
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    return usesSplitCanvas(driven) ? splitCanvasHeight(driven) : combinedCanvasHeight(driven);
}

int64_t CanvasZones::count() const { return multiplySaturating(across, down); }

namespace {

// Where a member's column lies on the group canvas: its left edge and the top of its part.
struct ColumnPlace
{
    int64_t left = 0;
    int64_t top = 0;
};

ColumnPlace columnPlace(const ScreenWall &wall, int64_t column, bool splitCanvas, bool alone)
{
    const int64_t pxW = panelPixelWidth(wall);
    if (alone)
        return {multiplySaturating(column, pxW), 0};
    if (splitCanvas) {
        if (const std::optional<int64_t> s = validSplitColumn(wall)) {
            if (column < *s)
                return {addSaturating(wall.groupPanelCol, multiplySaturating(column, pxW)), wall.groupCanvasY};
            return {addSaturating(wall.canvasSplitOffsetX, multiplySaturating(column - *s, pxW)),
                    wall.canvasSplitOffsetY};
        }
        return {addSaturating(wall.groupPanelCol, multiplySaturating(column, pxW)), splitY(wall)};
    }
    return {addSaturating(wall.groupPanelCol, multiplySaturating(column, pxW)), wall.groupPanelRow};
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

    int64_t left(int64_t c) const { return addSaturating(base, multiplySaturating(c, width)); }
};

// The display rows of one kind of column standing at one height.
struct RowStack
{
    const ScreenWall *wall = nullptr;
    int64_t column = 0;
    int64_t top = 0;
    int64_t rows = 0;

    int64_t rowTop(int64_t r) const { return r == 0 ? top : addSaturating(top, displayRowBottom(*wall, r - 1, column)); }
    int64_t rowBottom(int64_t r) const { return addSaturating(top, displayRowBottom(*wall, r, column)); }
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

std::vector<int64_t> rowCutsOf(const std::vector<RowStack> &stacks, int64_t limit)
{
    std::optional<int64_t> start;
    for (const RowStack &s : stacks)
        keepSmaller(start, s.top);
    return greedyCuts(start, limit, [&](int64_t from, int64_t end) {
        std::optional<int64_t> next;
        for (const RowStack &s : stacks) {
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
                ++lo; // a row taller than a zone stands alone
            if (lo < s.rows)
                keepSmaller(next, s.rowTop(lo));
        }
        return next;
    });
}

// A member's columns as stretches on the canvas, and its kinds of column with their rows.
void addMemberPlaces(const ScreenWall &wall, const CanvasZones &zones, std::vector<ColumnStretch> &stretches,
                     std::vector<RowStack> &stacks)
{
    const int64_t pxW = std::max<int64_t>(panelPixelWidth(wall), 1);
    const auto addStretch = [&](int64_t begin, int64_t end) {
        if (begin < end)
            stretches.push_back({zones.columnLeft(wall, begin) - multiplySaturating(begin, pxW), pxW, begin, end});
    };
    if (const std::optional<int64_t> s = zones.splitCanvas ? validSplitColumn(wall) : std::nullopt) {
        addStretch(0, *s);
        addStretch(*s, wall.widthPanels);
    } else {
        addStretch(0, wall.widthPanels);
    }
    // Columns of one kind at one height have the same rows; a screen has a handful of kinds.
    std::vector<std::pair<int64_t, int64_t>> placed;
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        const std::pair<int64_t, int64_t> kind{representativeColumn(wall, c), zones.columnTop(wall, c)};
        if (std::find(placed.begin(), placed.end(), kind) != placed.end())
            continue;
        placed.push_back(kind);
        stacks.push_back({&wall, c, kind.second, displayRowCount(wall, c)});
    }
}

int64_t zoneIndex(const std::vector<int64_t> &cuts, int64_t at)
{
    return int64_t(std::upper_bound(cuts.begin(), cuts.end(), at) - cuts.begin());
}

} // namespace

int64_t CanvasZones::columnLeft(const ScreenWall &wall, int64_t column) const
{
    return columnPlace(wall, column, splitCanvas, alone).left;
}

int64_t CanvasZones::columnTop(const ScreenWall &wall, int64_t column) const
{
    // The top alone needs no panel width: the packings ask it of every column on every plan.
    if (alone)
        return 0;
    if (!splitCanvas)
        return wall.groupPanelRow;
    return columnPlace(wall, column, splitCanvas, alone).top;
}

int64_t CanvasZones::columnZone(const ScreenWall &wall, int64_t column) const
{
    // One zone column holds every column; the totals ask this of every column of every group.
    if (columnCuts.empty())
        return 0;
    return zoneIndex(columnCuts, columnLeft(wall, column));
}

int64_t CanvasZones::rowZone(const ScreenWall &wall, int64_t column, int64_t displayRow) const
{
    if (rowCuts.empty())
        return 0;
    const int64_t top = columnTop(wall, column);
    return zoneIndex(rowCuts, displayRow == 0 ? top : addSaturating(top, displayRowBottom(wall, displayRow - 1, column)));
}

int64_t CanvasZones::zoneLeft(int64_t zoneColumn) const
{
    return zoneColumn <= 0 || columnCuts.empty() ? 0 : columnCuts[size_t(std::min<int64_t>(zoneColumn, across - 1) - 1)];
}

int64_t CanvasZones::zoneTop(int64_t zoneRow) const
{
    return zoneRow <= 0 || rowCuts.empty() ? 0 : rowCuts[size_t(std::min<int64_t>(zoneRow, down - 1) - 1)];
}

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

CanvasZones canvasZones(GroupMembers members)
{
    return members.empty() ? CanvasZones{} : canvasZones(members, members.front()->wiringRoutingMode);
}

namespace {

// The column cuts of members packed each on its own: each zone as wide as one unit drives, its
// canvas width and, in every zone row, its port list and pixels. A column that alone needs more
// runs than one list ends its zone after its last full list instead, so the group takes the
// units one screen of the same panels would.
std::vector<int64_t> unitColumnCuts(GroupMembers members, WiringRoutingMode mode, const CanvasZones &zones,
                                    const std::vector<ColumnStretch> &stretches)
{
    const ScreenWall &first = *members.front();
    const int64_t capacity = unitRunCapacity(first, true, 1);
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
            if (const std::optional<int64_t> one = lastFitting([&](const WindowLoad &l) {
                    return l.runs <= capacity && l.pixels <= pixelCapacity;
                }))
                end = *one;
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

CanvasZones workOutCanvasZones(GroupMembers members, WiringRoutingMode mode)
{
    CanvasZones zones;
    const ScreenWall &first = *members.front();
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    zones.splitCanvas = usesSplitCanvas(driven);
    std::vector<ColumnStretch> stretches;
    std::vector<RowStack> stacks;
    for (const ScreenWall *wall : driven)
        addMemberPlaces(*wall, zones, stretches, stacks);
    zones.rowCuts = rowCutsOf(stacks, maxCanvasHeight(first.processorType));
    // A group driven as one picture is cut across by its bands of units.
    if (members.size() > 1 && !first.groupMirrorMode && !first.groupUnifiedMode)
        zones.columnCuts = unitColumnCuts(members, mode, zones, stretches);
    zones.across = int64_t(zones.columnCuts.size()) + 1;
    zones.down = int64_t(zones.rowCuts.size()) + 1;
    if (ownCanvasLayout(members))
        zones.bandWidthLimit = maxCanvasWidth(first.processorType);
    return zones;
}

} // namespace

CanvasZones canvasZones(GroupMembers members, WiringRoutingMode mode)
{
    if (members.empty())
        return CanvasZones{};
    return keptZones(members, mode, [&] {
        CanvasZones zones = workOutCanvasZones(members, mode);
        // Members each on units of their own: the canvas is not cut, each member's units stand
        // within its own panels.
        if (members.size() > 1 && !signalRunPlan(members, mode)->memberUnits.empty()) {
            zones.columnCuts.clear();
            zones.rowCuts.clear();
            zones.across = 1;
            zones.down = 1;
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
    // Canvas sections, bands and windows lay the screen out on the canvas their own way.
    if (!usesProcessorUnits(wall) || wall.canvasSplitRows >= 2 || wall.canvasSplitCols >= 2 || wall.manualCanvasWidth
        || wall.manualCanvasHeight)
        return zones;
    std::vector<ColumnStretch> stretches;
    std::vector<RowStack> stacks;
    addMemberPlaces(wall, zones, stretches, stacks);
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

void forEachScreenZoneChoice(const ScreenWall &wall, const std::function<bool(const CanvasZones &)> &visit)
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
    for (int64_t rows = std::min(maxH / rowHeight, wall.heightRows); rows >= 1 && tryCuts.seen() < kMaxBandHeights;
         --rows) {
        if (!tryCuts(rowCutsOf(stacks, multiplySaturating(rows, rowHeight))))
            return;
    }
}

namespace {

// A screen's rows cut into bands no taller than `limit` from the bottom up: where zone rows
// 1, 2, … begin. A row taller than the limit stands alone.
std::vector<int64_t> rowCutsFromBottom(const RowStack &stack, int64_t limit)
{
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
    // Bands from the bottom only where every column has the same rows.
    const bool evenRows = wall.cornerTiles.empty() && wall.triangleTiles.empty();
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
    // The rows of units the packing chose.
    zones.rowCuts = signalRunPlan(wall, mode)->rowCuts;
    zones.down = int64_t(zones.rowCuts.size()) + 1;
    return zones;
}

CanvasZones screenZones(const ScreenWall &wall)
{
    return screenZones(wall, wall.wiringRoutingMode);
}

namespace {

// The member a stored chain's panel stands on, `current` kept as the last one looked up; none
// for a panel off its screen.
const ScreenWall *storedPanelWall(const PanelCoord &panel, const ScreenWall *&current,
                                  const QHash<QUuid, const ScreenWall *> &byID)
{
    if (!current || current->id != panel.wallID)
        current = byID.value(panel.wallID, nullptr);
    if (!current || panel.col < 0 || panel.col >= current->widthPanels || panel.row < 0)
        return nullptr;
    return current;
}

// A stored panel's pixels, a half-high row weighing half.
int64_t storedPanelPixels(const ScreenWall &wall, const PanelCoord &panel)
{
    const int64_t pxH = panelPixelHeight(wall);
    const bool evenRows =
        wall.cornerTiles.empty() && wall.triangleTiles.empty() && !wall.firstRowHalf && !wall.lastRowHalf;
    const bool half = !evenRows && isHalfHeightDisplayRow(wall, panel.row, panel.col);
    return multiplySaturating(panelPixelWidth(wall), half ? pxH / 2 : pxH);
}

// Whether a stored chain of several panels carries more pixels than a port's budget (a
// half-high row weighing half): a single panel above it is no wiring's fault.
bool wiringOverrunsPorts(const ScreenWall &first, const QHash<QUuid, const ScreenWall *> &byID)
{
    const int64_t budget = pixelsPerPort(first);
    for (const SignalPortAssignment &a : first.signalWiring->assignments) {
        if (a.panelChain.size() < 2)
            continue;
        int64_t pixels = 0;
        const ScreenWall *current = nullptr;
        for (const PanelCoord &panel : a.panelChain) {
            if (const ScreenWall *wall = storedPanelWall(panel, current, byID))
                pixels = addSaturating(pixels, storedPanelPixels(*wall, panel));
        }
        if (pixels > budget)
            return true;
    }
    return false;
}

// Whether a stored unit drives more pixels than it carries: every panel it drives counts once,
// mirrored copies (panels of other members) and half-high rows at their own pixels, however many
// of its ports carry the panel. A single panel above it is no wiring's fault.
bool wiringOverrunsUnitPixels(const ScreenWall &first, const QHash<QUuid, const ScreenWall *> &byID)
{
    const int64_t capacity = pixelCapacityPerUnit(first.processorType);
    if (capacity <= 0)
        return false;
    const std::vector<SignalPortAssignment> &assignments = first.signalWiring->assignments;
    // Unit by unit, so that one grid of marks a screen tells a panel the unit already counted
    // (this runs for every figure's read of the largest screens' wirings).
    std::vector<size_t> order(assignments.size());
    std::iota(order.begin(), order.end(), size_t(0));
    const auto byUnit = [&](size_t a, size_t b) {
        return assignments[a].portID.processorIndex < assignments[b].portID.processorIndex;
    };
    if (!std::is_sorted(order.begin(), order.end(), byUnit))
        std::stable_sort(order.begin(), order.end(), byUnit);
    struct Marks
    {
        const ScreenWall *wall = nullptr;
        int64_t rows = 0; // display rows: a special-tile row at each end at most
        std::vector<int32_t> unit;
    };
    std::vector<Marks> marks;
    int32_t serial = 0;
    int64_t panels = 0;
    int64_t pixels = 0;
    std::optional<int64_t> current;
    for (const size_t index : order) {
        const SignalPortAssignment &a = assignments[index];
        if (current != a.portID.processorIndex) {
            if (panels > 1 && pixels > capacity)
                return true;
            current = a.portID.processorIndex;
            ++serial;
            panels = 0;
            pixels = 0;
        }
        const ScreenWall *wall = nullptr;
        Marks *marked = nullptr;
        for (const PanelCoord &panel : a.panelChain) {
            if (!wall || wall->id != panel.wallID) {
                wall = byID.value(panel.wallID, nullptr);
                marked = nullptr;
                if (!wall)
                    continue;
                const auto found =
                    std::find_if(marks.begin(), marks.end(), [&](const Marks &m) { return m.wall == wall; });
                if (found != marks.end()) {
                    marked = &*found;
                } else {
                    const int64_t rows = wall->heightRows + 2;
                    marked = &marks.emplace_back(
                        Marks{wall, rows, std::vector<int32_t>(size_t(std::max<int64_t>(0, wall->widthPanels) * rows), 0)});
                }
            }
            if (!wall || panel.col < 0 || panel.col >= wall->widthPanels || panel.row < 0 || panel.row >= marked->rows)
                continue;
            int32_t &mark = marked->unit[size_t(panel.col * marked->rows + panel.row)];
            if (mark == serial)
                continue;
            mark = serial;
            ++panels;
            pixels = addSaturating(pixels, storedPanelPixels(*wall, panel));
        }
    }
    return panels > 1 && pixels > capacity;
}

bool workOutWiringOverrunsUnits(GroupMembers members)
{
    const ScreenWall &first = *members.front();
    QHash<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members) {
        if (usesProcessorUnits(*wall) && !byID.contains(wall->id))
            byID.insert(wall->id, wall);
    }
    if (wiringOverrunsPorts(first, byID) || wiringOverrunsUnitPixels(first, byID))
        return true;
    const CanvasZones zones =
        members.size() > 1 ? canvasZones(members) : screenZonesWithin(first, maxCanvasHeight(first.processorType));
    if (zones.bandWidthLimit <= 0)
        return false;
    const int64_t maxW = maxCanvasWidth(first.processorType);
    const int64_t maxH = maxCanvasHeight(first.processorType);
    struct Box
    {
        int64_t left, top, right, bottom;
        // A panel larger than a unit's canvas cannot be helped: its unit may reach that far.
        int64_t widest = 0;
        int64_t tallest = 0;
    };
    std::map<int64_t, Box> boxes;
    Box *box = nullptr;
    int64_t boxUnit = 0;
    for (const SignalPortAssignment &a : first.signalWiring->assignments) {
        for (const PanelCoord &panel : a.panelChain) {
            const ScreenWall *wall = byID.value(panel.wallID, nullptr);
            if (!wall || panel.col < 0 || panel.col >= wall->widthPanels || panel.row < 0)
                continue;
            // Rows of whole panels stand at fixed steps; only tiles and half rows need the walk
            // through the column's rows (this runs for every panel of every figure's read).
            const bool evenRows = wall->cornerTiles.empty() && wall->triangleTiles.empty() && !wall->firstRowHalf
                                  && !wall->lastRowHalf;
            if (panel.row >= (evenRows ? wall->heightRows : displayRowCount(*wall, panel.col)))
                continue;
            const int64_t left = zones.columnLeft(*wall, panel.col);
            const int64_t right = addSaturating(left, panelPixelWidth(*wall));
            const int64_t columnTop = zones.columnTop(*wall, panel.col);
            const int64_t panelHeight = panelPixelHeight(*wall);
            const int64_t top = evenRows ? addSaturating(columnTop, multiplySaturating(panel.row, panelHeight))
                                : panel.row == 0
                                    ? columnTop
                                    : addSaturating(columnTop, displayRowBottom(*wall, panel.row - 1, panel.col));
            const int64_t bottom = evenRows ? addSaturating(top, panelHeight)
                                            : addSaturating(columnTop, displayRowBottom(*wall, panel.row, panel.col));
            // A unit's ports mostly follow one another: look its box up once for them.
            if (!box || boxUnit != a.portID.processorIndex) {
                box = &boxes.try_emplace(a.portID.processorIndex, Box{left, top, right, bottom}).first->second;
                boxUnit = a.portID.processorIndex;
            }
            box->left = std::min(box->left, left);
            box->top = std::min(box->top, top);
            box->right = std::max(box->right, right);
            box->bottom = std::max(box->bottom, bottom);
            box->widest = std::max(box->widest, right - left);
            box->tallest = std::max(box->tallest, bottom - top);
        }
    }
    return std::any_of(boxes.begin(), boxes.end(), [&](const auto &entry) {
        const Box &box = entry.second;
        return box.right - box.left > std::max(maxW, box.widest) || box.bottom - box.top > std::max(maxH, box.tallest);
    });
}

} // namespace

bool signalWiringOverrunsUnits(GroupMembers members)
{
    if (!holdsSignalWiring(members))
        return false;
    return keptFlag(members, KeptFlag::wiringOverrunsUnits, [&] { return workOutWiringOverrunsUnits(members); });
}

QString unitsOverrunText()
{
    return QStringLiteral("a unit drives more than its canvas: route again");
}

QString portsOverrunText()
{
    return QStringLiteral("a port carries more than its pixels: route again");
}

QString wiringOverrunText(GroupMembers members)
{
    if (!holdsSignalWiring(members))
        return unitsOverrunText();
    QHash<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members) {
        if (usesProcessorUnits(*wall) && !byID.contains(wall->id))
            byID.insert(wall->id, wall);
    }
    if (wiringOverrunsPorts(*members.front(), byID))
        return portsOverrunText();
    return wiringOverrunsUnitPixels(*members.front(), byID)
               ? QStringLiteral("a unit drives more than its pixels: route again")
               : unitsOverrunText();
}

namespace {

// The units the members' processor canvas needs whatever the wiring: the pixels of the panels
// it holds over a unit's pixels (empty canvas, a manual size's margins and the gaps between
// sections need no unit), and a screen's canvas size over a unit's canvas limits (a group's
// zones and bands are the packing's). At least one.
int64_t canvasUnitFloor(GroupMembers members)
{
    const ScreenWall &first = *members.front();
    if (members.size() == 1)
        return canvasUnitFloor(first);
    int64_t pixels = 0;
    for (const ScreenWall *wall : members) {
        if (usesProcessorUnits(*wall))
            pixels = addSaturating(pixels, totalPixels(*wall));
    }
    return std::max(ceilDivide(pixels, pixelCapacityPerUnit(first.processorType)), int64_t(1));
}

} // namespace

namespace {

// The members each packed as a lone screen on units of their own, one after the other, where
// that takes fewer than `togetherUnits`, whatever the group's layout: a group never needs more
// units than its members apart. A member alone is one too when the others are projectors.
std::optional<RunPlan> membersApartPlan(GroupMembers members, WiringRoutingMode mode, int64_t togetherUnits)
{
    const ScreenWall &first = *members.front();
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    if (driven.empty() || members.size() < 2)
        return std::nullopt;
    // Each member takes a unit at least and its pixels' worth: where that already reaches the
    // units together, nothing is to be won (and no member is packed).
    const int64_t capacity = pixelCapacityPerUnit(first.processorType);
    int64_t atLeast = 0;
    for (const ScreenWall *wall : driven) {
        // Panels without pixels stand nowhere on a canvas of their own.
        if (totalPixels(*wall) <= 0)
            return std::nullopt;
        atLeast = addSaturating(atLeast, std::max(ceilDivide(totalPixels(*wall), capacity), int64_t(1)));
    }
    if (atLeast >= togetherUnits)
        return std::nullopt;
    RunPlan apart;
    apart.units = 0;
    for (const ScreenWall *wall : driven) {
        const ScreenWall alone = memberAlone(*wall, first);
        const RunPlanRef ownPlan = signalRunPlan(alone, mode);
        const RunPlan &own = *ownPlan;
        const int64_t units = std::max<int64_t>(own.units, 1);
        apart.units = addSaturating(apart.units, units);
        if (apart.units >= togetherUnits)
            return std::nullopt;
        apart.memberUnits.push_back(units);
        apart.runs = addSaturating(apart.runs, own.runs);
        apart.unitRuns.insert(apart.unitRuns.end(), own.unitRuns.begin(), own.unitRuns.end());
        apart.numberedByColumns = own.numberedByColumns;
        // The line the warning names: one no unit carries, if any member has one.
        const bool exceeds = own.lineExceedsUnit();
        if (exceeds != apart.lineExceedsUnit() ? exceeds : own.longestLineRuns >= apart.longestLineRuns) {
            apart.longestLineRuns = own.longestLineRuns;
            apart.longestLineCapacity = own.longestLineCapacity;
        }
    }
    return apart;
}

RunPlan workOutRunPlan(GroupMembers members, WiringRoutingMode mode)
{
    const ScreenWall &first = *members.front();
    const int64_t base = canvasUnitFloor(members);
    if (members.size() == 1) {
        RunPlan plan = *signalRunPlan(first, mode);
        // Rows of units already hold the canvas unit by unit.
        if (plan.zoneBands.empty())
            plan.units = std::max(plan.units, base);
        return plan;
    }
    // Driven as one picture, the members' lines are cut into a band per unit, within each zone
    // of the canvas; otherwise every member is packed on its own and the chains fill one unit
    // after the other.
    // The zones of the members packed together: the plan is kept, so they are worked out here.
    const CanvasZones zones = workOutCanvasZones(members, mode);
    RunPlan together;
    if (first.groupMirrorMode || first.groupUnifiedMode) {
        // Panels on their own canvas take the units their bands need, empty canvas none.
        const int64_t floor = zones.bandWidthLimit > 0 ? 1 : base;
        together = zones.count() > 1 ? zonedRunPlan(members, mode, floor, zones)
                                     : bandedRunPlan(members, mode, floor, zones);
    } else {
        together = memberRunPlan(members, mode, zones.bandWidthLimit > 0 ? 1 : base, zones);
    }
    if (std::optional<RunPlan> apart = membersApartPlan(members, mode, together.units))
        return *apart;
    return together;
}

} // namespace

RunPlanRef signalRunPlan(GroupMembers members, WiringRoutingMode mode)
{
    if (members.empty())
        return noRunPlan();
    // A lone screen's plan is its own as a rule: shared, not kept twice.
    if (members.size() == 1) {
        RunPlanRef own = signalRunPlan(*members.front(), mode);
        if (!own->zoneBands.empty() || own->units >= canvasUnitFloor(members))
            return own;
    }
    return keptGroupPlan(members, mode, [&] { return workOutRunPlan(members, mode); });
}

int64_t canvasMainUnits(GroupMembers members)
{
    if (!anyUsesProcessorUnits(members))
        return 0;
    const ScreenWall &first = *members.front();
    int64_t n = canvasUnitFloor(members);
    // Panels on their own canvas are packed whole under every limit: a panel or a column larger
    // than a unit drives still takes one unit, and the plan is the floor.
    const RunPlanRef plan = signalRunPlan(members, first.wiringRoutingMode);
    if (members.size() > 1 || !plan->zoneBands.empty())
        n = std::min(n, std::max<int64_t>(plan->units, 1));
    return n;
}

int64_t routingUnitCount(GroupMembers members, WiringRoutingMode mode)
{
    if (members.empty())
        return 1;
    if (members.size() == 1)
        return std::max<int64_t>(signalRunPlan(*members.front(), mode)->units, 1);
    return std::max<int64_t>(signalRunPlan(members, mode)->units, 1);
}

int64_t routingUnitCount(GroupMembers members)
{
    return members.empty() ? 1 : routingUnitCount(members, members.front()->wiringRoutingMode);
}

std::optional<QString> columnPortWarning(GroupMembers members)
{
    if (members.empty())
        return std::nullopt;
    const ScreenWall &first = *members.front();
    return columnPortWarning(*signalRunPlan(members, first.wiringRoutingMode), first);
}

int64_t distributionUnitsNeeded(GroupMembers members)
{
    if (members.empty())
        return 0;
    const ScreenWall &first = *members.front();
    if (!feedsDistributionUnits(first.processorType))
        return 0;
    // The sections the route's port lists reach, unit by unit of the group's plan: none
    // without runs.
    return distributionUnitsOf(*signalRunPlan(members, first.wiringRoutingMode), first, members.size() > 1);
}

namespace {

std::optional<double> workOutWiredPortDemand(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    const ScreenWall &first = *members.front();
    // The processor-redundancy copies on the backup units are no extra port demand; a Helios
    // counts its backup processor by doubling, as a single screen does. Only the backups'
    // unit count is needed for that, so it is worked out only with processor redundancy.
    const int64_t mainUnits = first.processorRedundancy ? routingUnitCount(members) : 0;
    const int64_t n = wiredMainUnitPortCount(first.processorType, first.heliosRedundancyMode, first.redundancy,
                                             *assignments, first.processorRedundancy, mainUnits);
    return double(multiplySaturating(n, portMultiplier(first)));
}

std::optional<int64_t> workOutWiredProcessorCount(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    std::set<int64_t> units;
    // Neighbouring chains mostly share a unit: a wiring may hold a million of them.
    std::optional<int64_t> last;
    for (const SignalPortAssignment &a : *assignments) {
        if (a.portID.processorIndex != last) {
            units.insert(a.portID.processorIndex);
            last = a.portID.processorIndex;
        }
    }
    return int64_t(units.size());
}

std::optional<int64_t> workOutDistributionBoxCount(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    const int64_t count = wiredDistributionUnits(members.front()->processorType, *assignments);
    if (count == 0)
        return std::nullopt;
    return count;
}

// Counts are far below 2^53: they go through a double whole.
std::optional<int64_t> asCount(std::optional<double> value)
{
    return value ? std::optional<int64_t>(int64_t(*value)) : std::nullopt;
}

std::optional<double> asValue(std::optional<int64_t> count)
{
    return count ? std::optional<double>(double(*count)) : std::nullopt;
}

} // namespace

std::optional<double> wiredPortDemand(GroupMembers members)
{
    if (!holdsSignalWiring(members))
        return std::nullopt;
    return keptCount(members, KeptCount::wiredPortDemand, [&] { return workOutWiredPortDemand(members); });
}

std::optional<int64_t> wiredProcessorCount(GroupMembers members)
{
    if (!holdsSignalWiring(members))
        return std::nullopt;
    return asCount(keptCount(members, KeptCount::wiredProcessorUnits,
                             [&] { return asValue(workOutWiredProcessorCount(members)); }));
}

std::optional<int64_t> distributionBoxCount(GroupMembers members)
{
    if (!holdsSignalWiring(members) || !feedsDistributionUnits(members.front()->processorType))
        return std::nullopt;
    return asCount(keptCount(members, KeptCount::wiredDistributionUnits,
                             [&] { return asValue(workOutDistributionBoxCount(members)); }));
}

int64_t UnitPlan::total() const
{
    return addSaturating(addSaturating(mainUnits, backupUnits), spareUnits);
}

UnitPlan unitPlan(GroupMembers members)
{
    UnitPlan plan;
    if (!anyUsesProcessorUnits(members))
        return plan;
    const ScreenWall &first = *members.front();
    const bool backedUp = first.processorRedundancy;
    // Units that drive panels and their backups: what the wiring uses while it stands (its backups
    // among them), never fewer than the canvas needs; else the route's.
    const int64_t routed = signalRunPlan(members, first.wiringRoutingMode)->units;
    int64_t driving = backedUp ? multiplySaturating(routed, 2) : routed;
    if (const std::optional<int64_t> wired = wiredProcessorCount(members)) {
        const int64_t canvas = canvasMainUnits(members);
        driving = std::max(*wired, backedUp ? multiplySaturating(canvas, 2) : canvas);
    }
    plan.backupUnits = backedUp ? driving / 2 : 0;
    plan.mainUnits = driving - plan.backupUnits;
    // Spare units take no port, so no wiring shows them.
    if (members.size() == 1) {
        plan.spareUnits = std::max<int64_t>(first.extraProcessors, 0);
        if (backedUp)
            plan.backupUnits = addSaturating(plan.backupUnits, plan.spareUnits);
    }
    return plan;
}

int64_t plannedDistributionUnits(GroupMembers members)
{
    if (members.empty() || !feedsDistributionUnits(members.front()->processorType))
        return 0;
    if (const std::optional<int64_t> wired = distributionBoxCount(members))
        return *wired;
    return distributionUnitsNeeded(members);
}

double plannedSignalPorts(GroupMembers members)
{
    if (const std::optional<double> wired = wiredPortDemand(members))
        return *wired;
    return portsNeeded(members);
}

std::optional<std::map<int64_t, std::set<int64_t>>> wiredUnitsByZone(GroupMembers members)
{
    const std::vector<SignalPortAssignment> *assignments = standingAssignments(members);
    if (!assignments)
        return std::nullopt;
    const ScreenWall &first = *members.front();
    // Processor-redundancy copies are numbered from the routing units on.
    const int64_t backupsFrom =
        first.processorRedundancy ? routingUnitCount(members) : std::numeric_limits<int64_t>::max();
    const CanvasZones zones = canvasZones(members);
    QHash<QUuid, const ScreenWall *> byID;
    for (const ScreenWall *wall : members)
        byID.insert(wall->id, wall);
    std::map<int64_t, std::set<int64_t>> units;
    for (const SignalPortAssignment &a : *assignments) {
        const int64_t unit = a.portID.processorIndex;
        if (unit >= backupsFrom)
            continue;
        for (const PanelCoord &panel : a.panelChain) {
            const ScreenWall *wall = byID.value(panel.wallID, nullptr);
            if (!wall || panel.col < 0 || panel.col >= wall->widthPanels || panel.row < 0
                || panel.row >= displayRowCount(*wall, panel.col))
                continue;
            units[zones.zoneOf(*wall, panel.col, panel.row)].insert(unit);
        }
    }
    return units;
}

// The group's figures are the members' figures.
double portsNeeded(const ProcessorGroup &group) { return portsNeeded(addressesOf(group)); }
bool usesSplitCanvas(const ProcessorGroup &group) { return usesSplitCanvas(addressesOf(group)); }
int64_t combinedCanvasWidth(const ProcessorGroup &group) { return combinedCanvasWidth(addressesOf(group)); }
int64_t combinedCanvasHeight(const ProcessorGroup &group) { return combinedCanvasHeight(addressesOf(group)); }
int64_t splitCanvasWidth(const ProcessorGroup &group) { return splitCanvasWidth(addressesOf(group)); }
int64_t splitCanvasHeight(const ProcessorGroup &group) { return splitCanvasHeight(addressesOf(group)); }
int64_t canvasWidth(const ProcessorGroup &group) { return canvasWidth(addressesOf(group)); }
int64_t canvasHeight(const ProcessorGroup &group) { return canvasHeight(addressesOf(group)); }
std::optional<QString> columnPortWarning(const ProcessorGroup &group) { return columnPortWarning(addressesOf(group)); }
int64_t distributionUnitsNeeded(const ProcessorGroup &group) { return distributionUnitsNeeded(addressesOf(group)); }
std::optional<double> wiredPortDemand(const ProcessorGroup &group) { return wiredPortDemand(addressesOf(group)); }
std::optional<int64_t> distributionBoxCount(const ProcessorGroup &group) { return distributionBoxCount(addressesOf(group)); }
int64_t plannedDistributionUnits(const ProcessorGroup &group) { return plannedDistributionUnits(addressesOf(group)); }
double plannedSignalPorts(const ProcessorGroup &group) { return plannedSignalPorts(addressesOf(group)); }

} // namespace vm
