#include "model/plan/UnitPlanner.h"

#include "model/KeptFigures.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/plan/PlanTwins.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>

namespace vm {

namespace {

// A piece packed on units of its own, its runs taken on after the plan's. The line the warning
// names: one no unit carries, if any piece has one.
void takePieceRuns(RunPlan &plan, const RunPlan &own)
{
    plan.runs = addSaturating(plan.runs, own.runs);
    plan.unitRuns.insert(plan.unitRuns.end(), own.unitRuns.begin(), own.unitRuns.end());
    plan.numberedByColumns = own.numberedByColumns;
    const bool exceeds = own.lineExceedsUnit();
    if (exceeds != plan.lineExceedsUnit() ? exceeds : own.longestLineRuns >= plan.longestLineRuns) {
        plan.longestLineRuns = own.longestLineRuns;
        plan.longestLineCapacity = own.longestLineCapacity;
    }
}

int64_t canvasUnitFloor(const ScreenWall &wall);
RunPlanRef screenPlan(const ScreenWall &wall, WiringRoutingMode mode);

// A screen's panels by pixels as units take them: the cells (a panel or a half cell) of more
// pixels than a unit drives, each on a unit of its own and no more, and the pixels of the rest.
struct PixelShare
{
    int64_t alone = 0;
    int64_t pixels = 0;
};

PixelShare pixelShare(const ScreenWall &wall, int64_t capacity)
{
    const PanelCells cells = panelCells(wall);
    const int64_t width = panelPixelWidth(wall);
    PixelShare share{0, totalPixels(wall)};
    for (const auto &[count, height] : {std::pair(cells.whole, panelPixelHeight(wall)),
                                        std::pair(cells.half, panelPixelHeight(wall) / 2)}) {
        const int64_t panel = multiplySaturating(width, height);
        if (count > 0 && panel > capacity) {
            share.alone = addSaturating(share.alone, count);
            share.pixels -= std::min(share.pixels, multiplySaturating(count, panel));
        }
    }
    return share;
}

// The units a screen's panels' pixels take at least.
int64_t pixelUnits(const ScreenWall &wall, int64_t capacity)
{
    if (capacity <= 0)
        return 0;
    const PixelShare share = pixelShare(wall, capacity);
    return addSaturating(share.alone, ceilDivide(share.pixels, capacity));
}

// Pieces of a lone screen that stand apart on its canvas, each packed as the lone screen of its
// panels on units of its own, numbered piece after piece; `unitsOf` takes each piece's units.
template <class Piece>
RunPlan piecesPlan(const std::vector<Piece> &pieces, WiringRoutingMode mode, std::vector<int64_t> RunPlan::*unitsOf)
{
    RunPlan plan;
    plan.units = 0;
    for (const Piece &piece : pieces) {
        // A part wholly outside a manual window drives nothing and takes no unit.
        if (totalPixels(piece.screen) <= 0) {
            (plan.*unitsOf).push_back(0);
            continue;
        }
        const RunPlanRef ownPlan = planUnits(piece.screen, mode);
        const RunPlan &own = *ownPlan;
        const int64_t units = std::max<int64_t>(own.units, 1);
        plan.units = addSaturating(plan.units, units);
        (plan.*unitsOf).push_back(units);
        takePieceRuns(plan, own);
    }
    return plan;
}

// A screen in bands side by side: each band packed as the lone screen of its rows. A unit
// reaching into a second band would stand over the canvas's gap, or a whole screen's width away.
// A screen in the two parts of its split column: each part as the lone screen of its columns,
// with the tiles and the window over them, as a group member's parts are; no unit reaches from
// one part to the other.
std::optional<RunPlan> piecesApartPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (standsInSplitParts(wall))
        return piecesPlan(memberPiecesAlone(wall, wall), mode, &RunPlan::memberUnits);
    const std::vector<BandPiece> pieces = columnBandPieces(wall);
    if (pieces.empty())
        return std::nullopt;
    return piecesPlan(pieces, mode, &RunPlan::bandUnits);
}

// Whether a lone screen's plan stands in pieces apart, each on units of its own.
bool plannedInPieces(const RunPlan &plan) { return !plan.bandUnits.empty() || !plan.memberUnits.empty(); }


RunPlan workOutRunPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (std::optional<RunPlan> pieces = piecesApartPlan(wall, mode))
        return std::move(*pieces);
    const ScreenWall *const alone[] = {&wall};
    const int64_t base = canvasUnitFloor(wall);
    // The screen stands in rows of units, each row packed unit by unit: of every band height
    // the one that leaves no column with more chains than its unit takes, then takes the fewest
    // units, then the fewest chains; the tallest on a tie.
    std::optional<RunPlan> best;
    const auto rank = [](const RunPlan &plan) { return std::tuple(plan.lineExceedsUnit(), plan.units, plan.runs); };
    forEachScreenZoneChoice(wall, [&](const CanvasZones &zones) {
        // Each row of bands holds rows of the screen and takes a unit at least: more rows than
        // the best so far has units can only rank below it, and lower bands never stand in fewer
        // rows, so none after it is tried. Only one zoning has a single row: after a best of one
        // unit none is left to try.
        if (best && !best->lineExceedsUnit() && zones.down > best->units)
            return false;
        // Row sections' canvas may ask for more units than the bands of their panels.
        RunPlan plan = zonedRunPlan(alone, mode, zones.sectionColumns > 0 ? base : 1, zones);
        if (!best || rank(plan) < rank(*best)) {
            plan.rowCuts = zones.rowCuts;
            best = std::move(plan);
        }
        return best->lineExceedsUnit() || best->units > 1;
    });
    // Fewer units may stand in bands cut from the bottom, or with a unit holding the chains of
    // several bands stacked within its canvas height: tried only while units are left to save.
    if (best && !best->lineExceedsUnit() && best->units > base) {
        forEachScreenBandChoice(wall, [&](const CanvasZones &bands) {
            RunPlan plan = stackedRunPlan(wall, mode, bands);
            if (!plan.lineExceedsUnit() && plan.units < best->units)
                best = std::move(plan);
            return best->units > base;
        });
    }
    // Bands of whole columns, each cut down into units of its own rows: a narrow band's units
    // hold more rows than a wide band's. Taken only where they need fewer units.
    if (best && !best->lineExceedsUnit() && best->units > base) {
        if (std::optional<RunPlan> columns = columnBandRunPlan(wall, mode, best->units))
            best = std::move(*columns);
    }
    if (best)
        return *best;
    // A canvas laid out its own way is cut evenly over the units its size needs.
    CanvasZones own;
    own.alone = true;
    return bandedRunPlan(alone, mode, base, own);
}

// The units a screen's canvas needs whatever the packing: its panels' pixels over one unit's,
// and its canvas size over one unit's canvas limits; never more than the columns it drives.
int64_t canvasUnitFloor(const ScreenWall &wall)
{
    // Bands side by side and the parts of a split column take no unit across two of them, and
    // the gaps between them need none: each piece's canvas asks for its own units.
    const auto piecesFloor = [](const auto &pieces) {
        int64_t units = 0;
        for (const auto &piece : pieces) {
            if (totalPixels(piece.screen) > 0)
                units = addSaturating(units, canvasUnitFloor(piece.screen));
        }
        return std::max<int64_t>(units, 1);
    };
    if (standsInSplitParts(wall))
        return piecesFloor(memberPiecesAlone(wall, wall));
    if (const std::vector<BandPiece> pieces = columnBandPieces(wall); !pieces.empty())
        return piecesFloor(pieces);
    const UnitLimits unit = unitLimits(wall);
    int64_t columns = wall.manualCanvasWidth ? 0 : wall.widthPanels;
    for (int64_t c = 0; wall.manualCanvasWidth && c < wall.widthPanels; ++c) {
        if (columnInCanvasWindow(wall, c))
            ++columns;
    }
    int64_t width = canvasWidth(wall);
    int64_t height = canvasHeight(wall);
    // A manual size is a window onto the screen: the panels inside it are what units drive, not
    // the margins around them.
    if (wall.manualCanvasWidth || wall.manualCanvasHeight) {
        width = std::min(width, multiplySaturating(columns, panelPixelWidth(wall)));
        height = std::min(height, pixelHeight(wall));
        // A window reaching past the screen's top or bottom shows only the rows it overlaps.
        if (wall.manualCanvasHeight)
            height = std::min(height, canvasWindowRows(wall).visiblePixelHeight);
    }
    const int64_t byPixels = pixelUnits(wall, unit.pixels);
    const int64_t units = std::max({byPixels, ceilDivide(width, unit.rasterWidth), ceilDivide(height, unit.rasterHeight),
                                    int64_t(1)});
    // The route cuts the panels into bands of whole columns: a canvas that asks for more units
    // than the columns it holds would leave the rest idle.
    return std::max<int64_t>(std::min(units, columns), 1);
}

// A lone screen's own plan, kept with the screen.
RunPlanRef screenPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (!usesProcessorUnits(wall))
        return noRunPlan();
    const ScreenWall *const alone[] = {&wall};
    return keptScreenPlan(wall, mode,
                          [&] { return twinPlan(alone, mode, [&] { return workOutRunPlan(wall, mode); }); });
}

// The units the members' processor canvas needs whatever the wiring: the pixels of the panels
// it holds over a unit's pixels (empty canvas, a manual size's margins and the gaps between
// sections need no unit), and a screen's canvas size over a unit's canvas limits (a group's
// zones and bands are the packing's). At least one.
int64_t canvasUnitFloor(GroupMembers members)
{
    const ScreenWall &first = *members.front();
    if (members.size() == 1)
        return canvasUnitFloor(first);
    // Panels of several members share a unit: their pixels are added, a panel larger than a
    // unit drives on a unit of its own.
    const int64_t capacity = unitLimits(first).pixels;
    PixelShare all;
    for (const ScreenWall *wall : members) {
        if (!usesProcessorUnits(*wall))
            continue;
        const PixelShare own = pixelShare(*wall, capacity);
        all.alone = addSaturating(all.alone, own.alone);
        all.pixels = addSaturating(all.pixels, own.pixels);
    }
    return std::max(addSaturating(all.alone, ceilDivide(all.pixels, capacity)), int64_t(1));
}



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
    const int64_t capacity = unitLimits(first).pixels;
    int64_t atLeast = 0;
    for (const ScreenWall *wall : driven) {
        // Panels without pixels stand nowhere on a canvas of their own.
        if (totalPixels(*wall) <= 0)
            return std::nullopt;
        atLeast = addSaturating(atLeast, std::max(pixelUnits(*wall, capacity), int64_t(1)));
    }
    if (atLeast >= togetherUnits)
        return std::nullopt;
    RunPlan apart;
    apart.units = 0;
    // A member cut at a split column stands in two parts on the canvas: each part is packed as a
    // lone screen, so that no unit's panels reach from one part to the other.
    std::vector<MemberPiece> pieces;
    for (const ScreenWall *wall : driven) {
        std::vector<MemberPiece> own = memberPiecesAlone(*wall, first);
        if (own.empty())
            return std::nullopt;
        std::move(own.begin(), own.end(), std::back_inserter(pieces));
    }
    for (const MemberPiece &piece : pieces) {
        // A part wholly outside a manual window drives nothing and takes no unit.
        if (totalPixels(piece.screen) <= 0) {
            apart.memberUnits.push_back(0);
            continue;
        }
        const RunPlanRef ownPlan = screenPlan(piece.screen, mode);
        const RunPlan &own = *ownPlan;
        const int64_t units = std::max<int64_t>(own.units, 1);
        apart.units = addSaturating(apart.units, units);
        if (apart.units >= togetherUnits)
            return std::nullopt;
        apart.memberUnits.push_back(units);
        takePieceRuns(apart, own);
    }
    return apart;
}

// Row cuts of a group driven as one picture whose members' panels all stand in rows of one
// height from one top, cut into bands of `rows` panel rows from that top; none where the members
// stand otherwise (a split canvas, sections, bands of rows, half rows, tiles).
std::optional<std::vector<int64_t>> evenRowCuts(GroupMembers members, const CanvasZones &zones, int64_t rows)
{
    std::optional<int64_t> top;
    std::optional<int64_t> height;
    int64_t bottom = 0;
    for (const ScreenWall *wall : unitMembers(members)) {
        if (wall->canvasSplitRows >= 2 || wall->canvasSplitCols >= 2 || validSplitColumn(*wall) || wall->firstRowHalf
            || wall->lastRowHalf || !wall->cornerTiles.empty() || !wall->triangleTiles.empty()
            || !wall->bigTriangleTiles.empty() || wall->widthPanels <= 0 || wall->heightRows <= 0)
            return std::nullopt;
        const int64_t wallTop = zones.columnTop(*wall, 0);
        if ((top && *top != wallTop) || (height && *height != panelPixelHeight(*wall)))
            return std::nullopt;
        top = wallTop;
        height = panelPixelHeight(*wall);
        bottom = std::max(bottom, addSaturating(wallTop, pixelHeight(*wall)));
    }
    if (!top || !height || *height <= 0)
        return std::nullopt;
    std::vector<int64_t> cuts;
    const int64_t step = multiplySaturating(rows, *height);
    for (int64_t at = addSaturating(*top, step); at < bottom && cuts.size() < 4096; at = addSaturating(at, step))
        cuts.push_back(at);
    return cuts;
}

// A group driven as one picture over rows of units, as a lone screen is: of every band height
// up to one unit's canvas, the row cuts that take the fewest units, where fewer than `together`
// (tried only while it takes more than the canvas's `base`).
std::optional<RunPlan> pictureInRowsPlan(GroupMembers members, WiringRoutingMode mode, int64_t floor, int64_t base,
                                         const CanvasZones &zones, const RunPlan &together)
{
    const ScreenWall &first = *members.front();
    if (zones.bandWidthLimit <= 0 || together.lineExceedsUnit() || together.units <= base)
        return std::nullopt;
    const int64_t rowHeight = std::max<int64_t>(panelPixelHeight(first), 1);
    // No taller than the raster, nor than a unit's pixels hold of the widest member's column.
    int64_t tallest = maxCanvasHeight(first.processorType);
    if (const int64_t capacity = pixelCapacityPerUnit(first.processorType); capacity > 0) {
        int64_t widest = 1;
        for (const ScreenWall *wall : unitMembers(members))
            widest = std::max<int64_t>(widest, panelPixelWidth(*wall));
        tallest = std::min(tallest, capacity / widest);
    }
    std::optional<RunPlan> best;
    for (int64_t rows = tallest / rowHeight; rows >= 1; --rows) {
        const std::optional<std::vector<int64_t>> cuts = evenRowCuts(members, zones, rows);
        if (!cuts)
            return std::nullopt;
        CanvasZones banded = zones;
        banded.rowCuts = *cuts;
        banded.down = int64_t(cuts->size()) + 1;
        RunPlan plan = zonedRunPlan(members, mode, floor, banded);
        if (!plan.lineExceedsUnit() && plan.units < (best ? best->units : together.units)) {
            plan.rowCuts = *cuts;
            best = std::move(plan);
        }
    }
    return best;
}

RunPlan workOutRunPlan(GroupMembers members, WiringRoutingMode mode)
{
    const ScreenWall &first = *members.front();
    const int64_t base = canvasUnitFloor(members);
    if (members.size() == 1) {
        RunPlan plan = *screenPlan(first, mode);
        // Rows of units already hold the canvas unit by unit.
        if (plan.zoneBands.empty() && !plannedInPieces(plan))
            plan.units = std::max(plan.units, base);
        return plan;
    }
    // Driven as one picture, the members' lines are cut into a band per unit, within each zone
    // of the canvas; otherwise every member is packed on its own and the chains fill one unit
    // after the other.
    // The zones of the members packed together: the plan is kept, so they are worked out here.
    const CanvasZones zones = togetherCanvasZones(members, mode);
    RunPlan together;
    if (first.groupMirrorMode || first.groupUnifiedMode) {
        // Panels on their own canvas take the units their bands need, empty canvas none.
        const int64_t floor = zones.bandWidthLimit > 0 ? 1 : base;
        together = zones.count() > 1 ? zonedRunPlan(members, mode, floor, zones)
                                     : bandedRunPlan(members, mode, floor, zones);
        // Rows of units lower than the canvas may hold more of the picture per unit when its
        // ports or pixels run out first.
        if (std::optional<RunPlan> rows = pictureInRowsPlan(members, mode, floor, base, zones, together))
            together = std::move(*rows);
    } else {
        together = memberRunPlan(members, mode, zones.bandWidthLimit > 0 ? 1 : base, zones);
    }
    if (std::optional<RunPlan> apart = membersApartPlan(members, mode, together.units))
        return *apart;
    return together;
}

} // namespace

RunPlanRef planUnits(GroupMembers members, WiringRoutingMode mode)
{
    if (members.empty())
        return noRunPlan();
    // A lone screen's plan is its own as a rule: shared, not kept twice.
    if (members.size() == 1) {
        RunPlanRef own = screenPlan(*members.front(), mode);
        if (!usesProcessorUnits(*members.front()) || !own->zoneBands.empty() || plannedInPieces(*own)
            || own->units >= canvasUnitFloor(members))
            return own;
    }
    return keptGroupPlan(members, mode,
                         [&] { return twinPlan(members, mode, [&] { return workOutRunPlan(members, mode); }); });
}

int64_t canvasMainUnits(GroupMembers members)
{
    if (!anyUsesProcessorUnits(members))
        return 0;
    const ScreenWall &first = *members.front();
    int64_t n = canvasUnitFloor(members);
    // Panels on their own canvas are packed whole under every limit: a panel or a column larger
    // than a unit drives still takes one unit, and the plan is the floor.
    const RunPlanRef plan = planUnits(members, first.wiringRoutingMode);
    if (members.size() > 1 || !plan->zoneBands.empty() || plannedInPieces(*plan))
        n = std::min(n, std::max<int64_t>(plan->units, 1));
    return n;
}

int64_t routingUnitCount(GroupMembers members, WiringRoutingMode mode)
{
    return members.empty() ? 1 : std::max<int64_t>(planUnits(members, mode)->units, 1);
}

int64_t routingUnitCount(GroupMembers members)
{
    return members.empty() ? 1 : routingUnitCount(members, members.front()->wiringRoutingMode);
}

RunPlanRef planUnits(const ScreenWall &wall, WiringRoutingMode mode)
{
    const ScreenWall *const alone[] = {&wall};
    return planUnits(alone, mode);
}

} // namespace vm
