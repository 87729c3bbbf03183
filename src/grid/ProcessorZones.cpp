/*
 * Divides a screen's picture into zones, each with its edges, a title and an output label. The
 * constructor chooses the source: column sections or row bands from a split canvas, or else the
 * extents of the units on the wiring route. A canvas window then narrows the area and drops the
 * boundaries outside it. The query methods read that stored result by row zone and column zone.
 * Column boundaries are kept in panels and row boundaries in pixels. Routed zones stand either as
 * rows with their own column cuts or as bands of columns with their own row cuts.
 */
#include "grid/ProcessorZones.h"

#include "grid/CompositeGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "model/CanvasLayout.h"
#include "model/CanvasSplit.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/PanelGrid.h"
#include "model/ScreenPorts.h"
#include "model/plan/CanvasZones.h"
#include "wiring/router/RouteUnits.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <ranges>

namespace vm {

namespace {

bool startsOnTheRight(WiringRoutingMode mode)
{
    // There is no default label, so a compiler can point out a mode added later; the last return
    // serves a value outside the enum.
    switch (mode) {
    case WiringRoutingMode::brColMajor:
    case WiringRoutingMode::brRowMajor:
    case WiringRoutingMode::trColMajor:
    case WiringRoutingMode::trRowMajor: return true;
    case WiringRoutingMode::blColMajor:
    case WiringRoutingMode::blRowMajor:
    case WiringRoutingMode::tlColMajor:
    case WiringRoutingMode::tlRowMajor: return false;
    }
    return false;
}

} // namespace

ProcessorZones::ProcessorZones(const ScreenWall &wall, GroupMembers members)
{
    // Such a screen keeps the members' initial values, and nothing below runs for it.
    if (drawsNoGrid(wall) || isProjector(wall))
        return;
    m_widthPanels = wall.widthPanels;
    m_panelWidth = gridPanelWidth(wall);
    m_panelHeight = gridPanelHeight(wall);
    m_gridWidth = gridWidth(wall);
    m_gridHeight = gridHeight(wall);
    m_areaRight = m_gridWidth;
    m_areaBottom = m_gridHeight;
    // On a group's canvas a member's split column goes before its row sections: the route's units
    // stand in its parts. A lone screen's split column places nothing.
    m_sections = wall.canvasSplitRows >= 2 && !(members.size() >= 2 && validSplitColumn(wall));
    m_bands = wall.canvasSplitCols >= 2;
    m_unitName = shortName(wall.processorType);

    if (m_sections) {
        const int64_t sections = wall.canvasSplitRows;
        // Rounding up can leave fewer sections than asked for: 5 panels in 4 sections give 2
        // columns each and min(3, 4 / 2) = 2 boundaries, at columns 2 and 4. A third would stand
        // at 6, outside the screen.
        m_sectionColumns = ceilDivide(m_widthPanels, sections);
        // Only the boundaries that fall inside the screen.
        m_sectionBoundaries = std::min(sections - 1, (m_widthPanels - 1) / m_sectionColumns);
    } else if (!m_bands && processorsNeeded(wall)) {
        // Units are placed only where the canvas is not split, so the route's zones never mix with
        // sections or bands.
        placeRouteUnits(wall, members);
    }

    if (m_bands) {
        const int64_t bands = wall.canvasSplitCols;
        const int64_t rowsPerBand = columnBandRows(wall);
        // Whole panel rows; half rows are not taken into account.
        for (int64_t i = 1; i < bands && i * rowsPerBand < wall.heightRows; ++i)
            m_rowBoundaries.push_back(i * rowsPerBand * m_panelHeight);
    }

    // The steps are what outputLabel falls back on when a part has no recorded target.
    m_sectionStepX = columnBandWidth(wall) + wall.canvasColSpacingX;
    m_sectionStepY = pixelHeight(wall) + wall.canvasRowSpacingY;
    if (m_sections || m_bands) {
        for (const CanvasPart &part : canvasParts(wall))
            m_partTargets.push_back({part.number, {part.target.x, part.target.y}});
        // Must be set before windowSplitZones, which chooses its way of finding the area by it.
        m_sectionsWindowed = m_sections && windowOverSectionStack(wall);
        if (hasManualCanvas(wall) || m_sectionsWindowed)
            windowSplitZones(wall);
    }
}

// Narrows the area to what the window shows, then keeps only the boundaries strictly inside it.
// m_firstPart counts the parts passed before the area, so that the first zone left still carries
// its own number in titles and labels.
void ProcessorZones::windowSplitZones(const ScreenWall &wall)
{
    // The driven panels: whole columns and rows inside the window, cut at its edges, as a
    // route's units' zones are.
    int64_t first = -1;
    int64_t last = -1;
    // Both stay -1 when no column is in the window; otherwise they end as the first and last
    // column found there, both inclusive.
    for (int64_t c = 0; c < m_widthPanels; ++c) {
        if (columnInCanvasWindow(wall, c)) {
            first = first < 0 ? c : first;
            last = c;
        }
    }
    if (m_sectionsWindowed) {
        // The window stands over the sections' stack: the zones cover what it shows of them, in
        // the screen's own picture.
        std::optional<PixelRect> shown;
        // Builds the smallest rectangle around the parts' sources: one at x 0 and one at x 100,
        // both 100 wide, give 0 to 200.
        for (const CanvasPart &part : canvasParts(wall)) {
            const PixelRect &s = part.source;
            if (!shown) {
                shown = s;
                continue;
            }
            const int64_t left = std::min(shown->x, s.x);
            const int64_t top = std::min(shown->y, s.y);
            shown = PixelRect{left, top, std::max(shown->right(), s.right()) - left,
                              std::max(shown->bottom(), s.bottom()) - top};
        }
        // With no part to show, the area is closed to zero width.
        if (!shown) {
            m_areaRight = m_areaLeft;
            return;
        }
        m_areaLeft = shown->x;
        m_areaRight = shown->right();
        m_areaTop = shown->y;
        m_areaBottom = shown->bottom();
    } else {
        const QRectF canvas = canvasRectangle(wall);
        m_canvasLeft = wall.manualCanvasOffsetX;
        m_canvasTop = wall.manualCanvasOffsetY;
        // A window that meets no column leaves an area of zero width.
        if (first < 0) {
            m_areaRight = m_areaLeft;
            return;
        }
        // The area is the overlap of whole panels and the window: with panels 100 wide, columns 2
        // to 5 and a window from 250 to 580, it runs from max(200, 250) = 250 to min(600, 580) =
        // 580.
        m_areaLeft = std::max(multiplySaturating(first, m_panelWidth), int64_t(std::llround(canvas.left())));
        m_areaRight = std::min(multiplySaturating(last + 1, m_panelWidth), int64_t(std::llround(canvas.right())));
        m_areaTop = std::max<int64_t>(0, int64_t(std::llround(canvas.top())));
        m_areaBottom = std::min(m_gridHeight, int64_t(std::llround(canvas.bottom())));
    }
    if (m_bands) {
        // Only the band edges inside the shown rows part zones; the bands above are left out.
        m_firstPart = int64_t(std::ranges::count_if(m_rowBoundaries, [&](int64_t y) { return y <= m_areaTop; }));
        // Runs after the count, which needs the edges erased here. With edges at 300, 600 and 900
        // and an area from 400 to 800, m_firstPart is 1 and only 600 stays.
        std::erase_if(m_rowBoundaries, [&](int64_t y) { return y <= m_areaTop || y >= m_areaBottom; });
    } else {
        // Section boundaries are computed and not stored, so counting is enough. With boundaries
        // at 300, 600 and 900 and an area from 350 to 950, one lies before and two inside;
        // columnBoundary then adds m_firstPart to reach the right ones.
        int64_t before = 0;
        int64_t inside = 0;
        for (int64_t k = 0; k < m_sectionBoundaries; ++k) {
            const int64_t x = multiplySaturating((k + 1) * m_sectionColumns, m_panelWidth);
            before += x <= m_areaLeft ? 1 : 0;
            inside += x > m_areaLeft && x < m_areaRight ? 1 : 0;
        }
        m_firstPart = before;
        // Replaced only after the loop, which still runs over the old count.
        m_sectionBoundaries = inside;
    }
}

// Groups the routed units into rows of zones by their vertical spans, then cuts each row into
// columns where no unit reaches across. If units end up sharing a zone, it tries bands of columns
// and keeps those when they fit.
void ProcessorZones::placeRouteUnits(const ScreenWall &wall, GroupMembers members)
{
    const ScreenWall *const alone[] = {&wall};
    // A screen given without members is treated as a route of one.
    const GroupMembers route = members.empty() ? GroupMembers(alone) : members;
    const std::shared_ptr<const std::vector<UnitExtent>> routed = routedUnitExtents(route);
    // Spare units take no panels, so no part of the picture either.
    const bool severalUnits =
        std::ranges::any_of(*routed, [&](const UnitExtent &e) { return e.unit != routed->front().unit; });
    // An empty list ends here too: any_of then never calls its predicate, so front() is not
    // reached. The area stays as the constructor set it.
    if (!severalUnits)
        return;
    struct Box
    {
        // Columns are panel indices with the last one included; top and bottom are pixels, and a
        // box that starts at another's bottom does not overlap it.
        int64_t firstColumn, lastColumn, top, bottom, unit;
    };
    // A member shows its own units, under the group's numbers.
    std::vector<Box> boxes;
    boxes.reserve(routed->size());
    for (const UnitExtent &e : *routed) {
        if (!members.empty() && e.wallID != wall.id)
            continue;
        boxes.push_back({e.firstColumn, e.lastColumn, e.top, e.bottom, e.unit});
    }
    // The route may give this member no unit at all, and the loops below need at least one box.
    if (boxes.empty())
        return;
    // The zones cover the panels the units drive, as far as the canvas window shows them.
    m_areaLeft = std::numeric_limits<int64_t>::max();
    // Each edge starts at the far extreme, so the first box replaces it.
    m_areaRight = std::numeric_limits<int64_t>::min();
    m_areaTop = std::numeric_limits<int64_t>::max();
    m_areaBottom = std::numeric_limits<int64_t>::min();
    for (const Box &b : boxes) {
        m_areaLeft = std::min(m_areaLeft, multiplySaturating(b.firstColumn, m_panelWidth));
        // The last column is included, so the right edge is the start of the next one.
        m_areaRight = std::max(m_areaRight, multiplySaturating(b.lastColumn + 1, m_panelWidth));
        m_areaTop = std::min(m_areaTop, b.top);
        m_areaBottom = std::max(m_areaBottom, b.bottom);
    }
    if (hasManualCanvas(wall)) {
        const QRectF canvas = canvasRectangle(wall);
        m_canvasLeft = wall.manualCanvasOffsetX;
        m_canvasTop = wall.manualCanvasOffsetY;
        // Makes outputLabel count the margin between the window's corner and the first zone.
        m_windowed = true;
        m_areaLeft = std::max(m_areaLeft, m_canvasLeft);
        m_areaTop = std::max(m_areaTop, m_canvasTop);
        m_areaRight = std::min(m_areaRight, int64_t(std::llround(canvas.right())));
        m_areaBottom = std::min(m_areaBottom, int64_t(std::llround(canvas.bottom())));
    }
    m_namesGroupUnit = members.size() >= 2;
    // Rows of zones part where no unit reaches across: units stacked over the same columns
    // are drawn one above the other, as the route stacks them.
    std::vector<std::pair<int64_t, int64_t>> spans; // (top, bottom), sorted by top and merged
    spans.reserve(boxes.size());
    for (const Box &b : boxes)
        spans.emplace_back(b.top, b.bottom);
    // The route mostly lists them in order already.
    if (!std::is_sorted(spans.begin(), spans.end()))
        std::sort(spans.begin(), spans.end());
    std::vector<std::pair<int64_t, int64_t>> merged;
    // Spans that only touch stay apart, as the test is strict: (0, 100), (50, 200) and (200, 300)
    // merge to (0, 200) and (200, 300).
    for (const auto &span : spans) {
        if (!merged.empty() && span.first < merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    // The boundary is the top of the later span, so a gap between two spans belongs to the row
    // above it.
    for (size_t i = 1; i < merged.size(); ++i)
        m_rowBoundaries.push_back(merged[i].first);
    // Counts the boundaries at or above the top: with one at 200, a top of 199 gives row 0 and a
    // top of 200 gives row 1.
    const auto rowOf = [&](int64_t top) {
        return int64_t(std::upper_bound(m_rowBoundaries.begin(), m_rowBoundaries.end(), top) - m_rowBoundaries.begin());
    };
    const auto rows = size_t(m_rowBoundaries.size() + 1);
    std::vector<std::vector<const Box *>> byRow(rows);
    for (const Box &b : boxes)
        byRow[size_t(rowOf(b.top))].push_back(&b);

    // The offset from a unit's number to its backup's, used by unitNumber.
    m_backupsFrom = routingUnitCount(route);
    m_namesBackup = wall.processorType == ProcessorType::megapixelHelios && wall.processorRedundancy;
    const bool fromRight = startsOnTheRight(groupLead(route).wiringRoutingMode);
    // Whether units share a zone: such units may stand in bands of columns instead.
    bool shared = false;
    // These lists run in parallel, with one entry for each row of zones.
    m_rowColumnCuts.assign(rows, {});
    m_rowZoneUnits.assign(rows, {});
    m_rowZoneStarts.assign(rows, {});
    m_rowUnits.assign(rows, 1);
    for (size_t row = 0; row < rows; ++row) {
        std::vector<const Box *> &units = byRow[row];
        // The sweep below needs rising first columns; the unit number settles ties.
        const auto leftFirst = [](const Box *a, const Box *b) {
            return a->firstColumn != b->firstColumn ? a->firstColumn < b->firstColumn : a->unit < b->unit;
        };
        if (!std::is_sorted(units.begin(), units.end(), leftFirst))
            std::sort(units.begin(), units.end(), leftFirst);
        // Units whose columns overlap share a zone; zones side by side part where the later
        // one in the route's direction begins.
        int64_t lastColumn = -1;
        std::vector<int64_t> inZone;
        // A zone's units are kept, not its title: a screen may hold millions of zones, and a
        // picture names the few it has room for.
        const auto closeZone = [&] {
            if (inZone.empty())
                return;
            // Units arrive by column, so they are sorted for the title to list them in rising
            // order.
            std::sort(inZone.begin(), inZone.end());
            shared = shared || inZone.size() > 1;
            // Zones lie one after another in a flat list, and a start marks where each begins:
            // zones {0} and {1, 2} give units 0, 1, 2 and starts 0, 1.
            m_rowZoneStarts[row].push_back(int64_t(m_rowZoneUnits[row].size()));
            m_rowZoneUnits[row].insert(m_rowZoneUnits[row].end(), inZone.begin(), inZone.end());
            inZone.clear();
        };
        for (const Box *b : units) {
            if (!inZone.empty() && b->firstColumn > lastColumn) {
                closeZone();
                // The direction decides who gets a gap. For units on columns 0 to 3 and 6 to 9, a
                // route from the right cuts at 4 and gives the gap to the right zone; one from the
                // left cuts at 6 and gives it to the left zone.
                m_rowColumnCuts[row].push_back(fromRight ? lastColumn + 1 : b->firstColumn);
            }
            inZone.push_back(b->unit);
            // The maximum is kept because a wide unit may reach past those that begin after it,
            // and the zone must stay open until the widest ends.
            lastColumn = std::max(lastColumn, b->lastColumn);
        }
        // Closes the row's last zone, which no later unit ends.
        closeZone();
        m_rowUnits[row] = int64_t(m_rowColumnCuts[row].size()) + 1;
    }
    if (shared && placeColumnBands(boxes, fromRight)) {
        // The bands replace the rows of zones. The column cuts and unit counts are not cleared, as
        // placeColumnBands has just written them anew.
        m_rowBoundaries.clear();
        m_rowZoneUnits.clear();
        m_rowZoneStarts.clear();
    }
}

// Bands of columns, each holding units one below the other: their column cuts, and each band's
// tops and units. False, and nothing kept, where the units do not stand so.
template <class Box>
bool ProcessorZones::placeColumnBands(const std::vector<Box> &boxes, bool fromRight)
{
    // A template because the caller's Box is local to placeRouteUnits and has no name outside it.
    std::vector<const Box *> order;
    for (const Box &b : boxes)
        order.push_back(&b);
    std::sort(order.begin(), order.end(), [](const Box *a, const Box *b) {
        return a->firstColumn != b->firstColumn ? a->firstColumn < b->firstColumn : a->top < b->top;
    });
    std::vector<std::vector<const Box *>> bands;
    int64_t lastColumn = -1;
    std::vector<int64_t> cuts;
    // Starts a band where a unit begins past every column reached so far: columns 0 to 3 and 2 to
    // 5 share a band, and 6 to 8 opens the next.
    for (const Box *b : order) {
        if (bands.empty() || b->firstColumn > lastColumn) {
            if (!bands.empty())
                cuts.push_back(fromRight ? lastColumn + 1 : b->firstColumn);
            bands.emplace_back();
        }
        bands.back().push_back(b);
        lastColumn = std::max(lastColumn, b->lastColumn);
    }
    // Built in locals, so a false result leaves the rows of zones in the members untouched.
    std::vector<std::vector<int64_t>> rowCuts(bands.size());
    std::vector<std::vector<int64_t>> units(bands.size());
    for (size_t k = 0; k < bands.size(); ++k) {
        std::vector<const Box *> &band = bands[k];
        // The bands were filled by first column, so they are ordered again from top to bottom
        // before neighbours are compared.
        std::sort(band.begin(), band.end(), [](const Box *a, const Box *b) { return a->top < b->top; });
        // Units at (0, 100) and (100, 250) fit and leave a cut at 100; (0, 100) and (80, 200)
        // overlap, and the whole attempt is given up.
        for (size_t i = 0; i < band.size(); ++i) {
            // Units of one band that reach into each other stand in no band of their own.
            if (i > 0 && band[i]->top < band[i - 1]->bottom)
                return false;
            if (i > 0)
                rowCuts[k].push_back(band[i]->top);
            units[k].push_back(band[i]->unit);
        }
    }
    // One entry is enough, since the column cuts hold for the full height and rowCuts clamps any
    // row zone to it.
    m_rowColumnCuts.assign(1, std::move(cuts));
    // Counted from the member, because cuts has just been moved from.
    m_rowUnits.assign(1, int64_t(m_rowColumnCuts.front().size()) + 1);
    m_bandRowCuts = std::move(rowCuts);
    m_bandUnits = std::move(units);
    return true;
}

int64_t ProcessorZones::unitsDown(int64_t band) const
{
    if (!standsInColumns())
        return rowZoneCount();
    // Cuts lie between units, so a band has one more unit than cuts.
    return int64_t(m_bandRowCuts[size_t(std::clamp<int64_t>(band, 0, bandCount() - 1))].size()) + 1;
}

int64_t ProcessorZones::zoneTop(int64_t rowZone, int64_t columnZone) const
{
    if (!standsInColumns())
        return zoneTop(rowZone);
    const std::vector<int64_t> &cuts = m_bandRowCuts[size_t(std::clamp<int64_t>(columnZone, 0, bandCount() - 1))];
    return rowZone <= 0 ? m_areaTop : cuts[size_t(std::min<int64_t>(rowZone, int64_t(cuts.size())) - 1)];
}

int64_t ProcessorZones::zoneBottom(int64_t rowZone, int64_t columnZone) const
{
    if (!standsInColumns())
        return zoneBottom(rowZone);
    const std::vector<int64_t> &cuts = m_bandRowCuts[size_t(std::clamp<int64_t>(columnZone, 0, bandCount() - 1))];
    // With cuts at 100 and 250, zone 0 ends at 100, zone 1 at 250, and zone 2 or higher at the
    // area's bottom.
    return rowZone >= int64_t(cuts.size()) ? m_areaBottom : cuts[size_t(std::max<int64_t>(rowZone, 0))];
}

std::pair<int64_t, int64_t> ProcessorZones::zoneAt(int64_t x, int64_t y) const
{
    // The column is found first here, because each band has its own row cuts. A point outside the
    // area falls to the nearest zone at that end.
    if (standsInColumns()) {
        int64_t column = 0;
        while (column + 1 < bandCount() && zoneRight(column) <= x)
            ++column;
        const std::vector<int64_t> &cuts = m_bandRowCuts[size_t(column)];
        // A point exactly on a cut belongs to the zone below it.
        return {int64_t(std::upper_bound(cuts.begin(), cuts.end(), y) - cuts.begin()), column};
    }
    // The row is found first here, as the column cuts depend on it. Neither loop passes its last
    // zone, so a point beyond the area gets that one.
    int64_t row = 0;
    while (row + 1 < rowZoneCount() && zoneBottom(row) <= y)
        ++row;
    int64_t column = 0;
    while (column + 1 < columnZoneCount(row) && zoneRight(column, row) <= x)
        ++column;
    return {row, column};
}

int64_t ProcessorZones::unitsAcross(int64_t rowZone) const
{
    if (!m_rowColumnCuts.empty())
        return int64_t(rowCuts(rowZone).size()) + 1;
    // Zero means that no units were placed, which is not the same as one unit across.
    if (m_rowUnits.empty())
        return 0;
    return m_rowUnits[size_t(std::clamp<int64_t>(rowZone, 0, int64_t(m_rowUnits.size()) - 1))];
}

int64_t ProcessorZones::columnBoundaryCount(int64_t rowZone) const
{
    if (m_sections)
        return m_sectionBoundaries;
    const int64_t units = unitsAcross(rowZone);
    // Keeps the count at 0 and not -1 when no units were placed.
    return units >= 2 ? units - 1 : 0;
}

// The result is a panel column, not a pixel. The index must be below columnBoundaryCount for the
// same row zone, as it is not checked here.
int64_t ProcessorZones::columnBoundary(int64_t index, int64_t rowZone) const
{
    // With 3 columns a section and one section left out before the area, index 0 gives (0 + 1 + 1)
    // * 3 = column 6.
    if (m_sections)
        return (index + 1 + m_firstPart) * m_sectionColumns;
    if (!m_rowColumnCuts.empty())
        return rowCuts(rowZone)[size_t(index)];
    return 0;
}

const std::vector<int64_t> &ProcessorZones::rowCuts(int64_t rowZone) const
{
    // Needs at least one entry in the list; both callers test for that first.
    return m_rowColumnCuts[size_t(std::clamp<int64_t>(rowZone, 0, int64_t(m_rowColumnCuts.size()) - 1))];
}

int64_t ProcessorZones::zoneLeft(int64_t columnZone, int64_t rowZone) const
{
    // The outermost edges come from the area, which a window may cut in the middle of a panel; the
    // inner ones stand on whole panels.
    return columnZone == 0 ? m_areaLeft : columnBoundary(columnZone - 1, rowZone) * m_panelWidth;
}

int64_t ProcessorZones::zoneRight(int64_t columnZone, int64_t rowZone) const
{
    return columnZone == columnZoneCount(rowZone) - 1 ? m_areaRight
                                                      : columnBoundary(columnZone, rowZone) * m_panelWidth;
}

int64_t ProcessorZones::zoneTop(int64_t rowZone) const
{
    return rowZone == 0 ? m_areaTop : m_rowBoundaries[size_t(rowZone - 1)];
}

int64_t ProcessorZones::zoneBottom(int64_t rowZone) const
{
    return rowZone == rowZoneCount() - 1 ? m_areaBottom : m_rowBoundaries[size_t(rowZone)];
}

std::vector<int64_t> ProcessorZones::columnZonesMeeting(double x0, double x1, int64_t rowZone) const
{
    const auto zoneLeft = [&](int64_t k) { return this->zoneLeft(k, rowZone); };
    const auto zoneRight = [&](int64_t k) { return this->zoneRight(k, rowZone); };
    std::vector<int64_t> zones;
    const auto all = std::views::iota(int64_t(0), columnZoneCount(rowZone));
    // Right edges never fall from one zone to the next, so the first zone past x0 is found by
    // halving. Zones that only touch the range are left out: with zones 100 wide, the range 100 to
    // 200 meets zone 1 alone.
    auto it = std::ranges::partition_point(all, [&](int64_t k) { return double(zoneRight(k)) <= x0; });
    while (it != all.end() && double(zoneLeft(*it)) < x1) {
        const int64_t k = *it;
        const int64_t left = zoneLeft(k);
        // A zone without width is not reported. Its own right edge is at or before its left, so
        // the search below always moves past it.
        if (zoneRight(k) > left) {
            zones.push_back(k);
            ++it;
        } else {
            // Skip every zone that shares this boundary.
            it = std::ranges::partition_point(std::ranges::subrange(it, all.end()),
                                              [&](int64_t j) { return zoneRight(j) <= left; });
        }
    }
    return zones;
}

std::vector<int64_t> ProcessorZones::columnBoundariesWithin(double x0, double x1, int64_t rowZone) const
{
    const auto columnBoundary = [&](int64_t k) { return this->columnBoundary(k, rowZone); };
    std::vector<int64_t> columns;
    const auto all = std::views::iota(int64_t(0), columnBoundaryCount(rowZone));
    const double pw = double(m_panelWidth);
    // Both ends of the range count here: with panels 100 wide and boundaries at columns 2, 4 and
    // 6, the range 200 to 450 gives 2 and 4.
    auto it = std::ranges::partition_point(all, [&](int64_t k) { return double(columnBoundary(k)) * pw < x0; });
    while (it != all.end() && double(columnBoundary(*it)) * pw <= x1) {
        const int64_t column = columnBoundary(*it);
        columns.push_back(column);
        // Jumps over boundaries at the same column, so each is returned once.
        it = std::ranges::partition_point(std::ranges::subrange(it, all.end()),
                                          [&](int64_t k) { return columnBoundary(k) <= column; });
    }
    return columns;
}

QString ProcessorZones::title(int64_t rowZone, int64_t columnZone) const
{
    // m_firstPart keeps the numbers of the whole split: with one band above the window, the first
    // zone shown is Band 2.
    if (m_bands)
        return QStringLiteral("Band ") + QString::number(rowZone + m_firstPart + 1);
    if (m_sections)
        return QStringLiteral("Canvas Row ") + QString::number(columnZone + m_firstPart + 1);
    // Each zone is named after the units the route puts there.
    if (standsInColumns()) {
        const std::vector<int64_t> &units = m_bandUnits[size_t(std::clamp<int64_t>(columnZone, 0, bandCount() - 1))];
        return m_unitName + QLatin1Char(' ')
               + unitNumber(units[size_t(std::clamp<int64_t>(rowZone, 0, int64_t(units.size()) - 1))]);
    }
    // Without zones from the route the name stands alone, with no unit number.
    if (m_rowZoneStarts.empty())
        return m_unitName;
    const size_t row = size_t(std::clamp<int64_t>(rowZone, 0, int64_t(m_rowZoneStarts.size()) - 1));
    const std::vector<int64_t> &starts = m_rowZoneStarts[row];
    if (starts.empty())
        return m_unitName;
    const size_t zone = size_t(std::clamp<int64_t>(columnZone, 0, int64_t(starts.size()) - 1));
    const std::vector<int64_t> &units = m_rowZoneUnits[row];
    // A zone's units run from its start to the next zone's start, or to the end of the list for
    // the last one. With starts 0, 1 and units 0, 1, 2, zone 1 is titled with #2 / #3.
    const auto first = units.begin() + starts[zone];
    const auto last = zone + 1 < starts.size() ? units.begin() + starts[zone + 1] : units.end();
    QStringList numbers;
    for (auto unit = first; unit != last; ++unit)
        numbers << unitNumber(*unit);
    return m_unitName + QLatin1Char(' ') + numbers.join(QStringLiteral(" / "));
}

QString ProcessorZones::unitNumber(int64_t unit) const
{
    // Units count from 0 and are shown from 1. With four routing units, unit 0 with its backup
    // reads #1 & #5.
    QString text = QStringLiteral("#") + QString::number(unit + 1);
    if (m_namesBackup)
        text += QStringLiteral(" & #") + QString::number(unit + 1 + m_backupsFrom);
    return text;
}

std::optional<QString> ProcessorZones::outputLabel(int64_t rowZone, int64_t columnZone) const
{
    if (m_bands || m_sections) {
        // Where the zone's content lands on the processor's canvas.
        const int64_t part = (m_bands ? rowZone : columnZone) + m_firstPart;
        for (const auto &[number, at] : m_partTargets) {
            if (number == part)
                return QStringLiteral("out (") + QString::number(at.first) + QStringLiteral(", ")
                       + QString::number(at.second) + QLatin1Char(')');
        }
        // A section a window over the stack leaves out lands nowhere.
        if (m_sectionsWindowed)
            return std::nullopt;
        // Without a target, bands are placed side by side and sections one below the other, each a
        // fixed step from the last.
        if (m_bands)
            return QStringLiteral("out (") + QString::number(part * m_sectionStepX) + QStringLiteral(", 0)");
        return QStringLiteral("out (0, ") + QString::number(part * m_sectionStepY) + QLatin1Char(')');
    }
    // A window's left or top margin holds no panel: the first zones start past it.
    const int64_t firstX = m_windowed ? std::max<int64_t>(m_areaLeft - m_canvasLeft, 0) : 0;
    const int64_t firstY = m_windowed ? std::max<int64_t>(m_areaTop - m_canvasTop, 0) : 0;
    // The zone at the canvas's own origin gets no label.
    if (rowZone == 0 && columnZone == 0 && firstX == 0 && firstY == 0)
        return std::nullopt;
    if (standsInColumns())
        return QLatin1Char('(') + QString::number(zoneLeft(columnZone) - m_canvasLeft) + QStringLiteral(", ")
               + QString::number(zoneTop(rowZone, columnZone) - m_canvasTop) + QLatin1Char(')');
    // Positions count from the window's corner: a cut at column 4 with panels 128 wide and a
    // window starting at 100 gives 512 - 100 = 412.
    const int64_t x = columnZone == 0 ? firstX : columnBoundary(columnZone - 1, rowZone) * m_panelWidth - m_canvasLeft;
    const int64_t y = rowZone == 0            ? firstY
                      : !m_rowUnits.empty() ? zoneTop(rowZone) - m_canvasTop
                                            : roundOr(double(zoneTop(rowZone)) / double(m_panelHeight)) * m_panelHeight;
    return QLatin1Char('(') + QString::number(x) + QStringLiteral(", ") + QString::number(y) + QLatin1Char(')');
}

// Dividing by the scale keeps the line equally thick in the view: at scale 0.5 it is 5.5 units
// wide, which shows as 2.75.
double zoneLineWidth(double scale, double overlayScale)
{
    return 2.75 * overlayScale / scale;
}

double zoneTitleFontSize(const ScreenWall &wall, double scale, double overlayScale)
{
    // The limits hold for the size as seen, before the overlay scale. A panel 100 wide gives 14.3
    // at scale 1; at 0.5 it gives 7.15, raised to 9.9, which is 19.8 units.
    return overlayScale * std::clamp(0.143 * double(gridPanelWidth(wall)) * scale, 9.9, 17.6) / scale;
}

double zoneOutputFontSize(const ScreenWall &wall, double scale, double overlayScale)
{
    // Works like the title's size with a smaller share of the panel: 100 wide at scale 2 gives
    // 19.8, cut to 13.2, which is 6.6 units.
    return overlayScale * std::clamp(0.099 * double(gridPanelWidth(wall)) * scale, 8.8, 13.2) / scale;
}

} // namespace vm
