#include "model/plan/UnitPlanner.h"

#include "model/KeptFigures.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/plan/PlanTwins.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <map>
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
int64_t canvasUnitFloor(const ScreenWall &wall, bool cutByRows);
RunPlanRef screenPlan(const ScreenWall &wall, WiringRoutingMode mode);

// The parts of a split column, and row sections standing apart, take no unit across two of
// them: each piece's canvas asks for its own units.
int64_t piecesFloor(const std::vector<MemberPiece> &pieces)
{
    int64_t units = 0;
    for (const MemberPiece &piece : pieces) {
        if (hasRoutablePanels(piece.screen))
            units = addSaturating(units, canvasUnitFloor(piece.screen));
    }
    return std::max<int64_t>(units, 1);
}

// The columns a screen drives: those in its manual window.
int64_t drivenColumns(const ScreenWall &wall)
{
    if (!canvasWindowLimitsColumns(wall))
        return wall.widthPanels;
    int64_t columns = 0;
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        if (columnInCanvasWindow(wall, c))
            ++columns;
    }
    return columns;
}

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

// The units a lone screen's canvas asks for whatever the packing: its panels' pixels over one
// unit's, and its canvas size over one unit's canvas limits. A manual size is the canvas the
// media server hands the units, margins and all: a unit takes no more of it than its raster,
// wherever the panels stand in it.
int64_t canvasAsks(const ScreenWall &wall)
{
    const UnitLimits unit = unitLimits(wall);
    return std::max({pixelUnits(wall, unit.pixels), ceilDivide(canvasWidth(wall), unit.rasterWidth),
                     ceilDivide(canvasHeight(wall), unit.rasterHeight), int64_t(1)});
}

// Whether a lone screen stands under a manual window of its own over panels standing alike,
// not laid out in sections or bands.
bool windowOverAlikePanels(const ScreenWall &wall)
{
    return (wall.manualCanvasWidth || wall.manualCanvasHeight) && !tilesShapeTheGrid(wall) && wall.canvasSplitRows < 2
           && wall.canvasSplitCols < 2 && hasRoutablePanels(wall);
}

// Whether such a window asks for more units than the columns it drives: the units take the
// window in parts then, a column cut by rows between them, each part within a unit's raster.
// Bands of whole columns alone would leave units idle.
bool windowCutIntoParts(const ScreenWall &wall)
{
    return windowOverAlikePanels(wall) && canvasAsks(wall) > drivenColumns(wall);
}

// Whether such a window is larger than a unit's raster on either axis: the units at its ends
// take its margins there, so a cut at the panels' own edges alone may leave their parts past
// the raster.
bool windowPastRaster(const ScreenWall &wall)
{
    if (!windowOverAlikePanels(wall))
        return false;
    const UnitLimits unit = unitLimits(wall);
    return canvasWidth(wall) > unit.rasterWidth || canvasHeight(wall) > unit.rasterHeight;
}

// Whether a plan in rows of units, cut at the panels' own edges, holds such a window: the units
// at its ends take its margins there, within the raster. Down, the units at its top and bottom;
// across, the rows are cut with no regard to margins, so a window wider than the raster with
// margins beside the panels is not held so.
bool rowsHoldTheWindow(const ScreenWall &wall, const RunPlan &plan)
{
    // Bands of columns cut down by rows are cut with the margins in.
    if (!plan.columnRowCuts.empty())
        return true;
    const UnitLimits unit = unitLimits(wall);
    const PixelRect window = canvasWindowRect(wall);
    const int64_t pxW = panelPixelWidth(wall);
    int64_t firstColumn = 0;
    int64_t endColumn = wall.widthPanels;
    while (firstColumn < endColumn && !columnInCanvasWindow(wall, firstColumn))
        ++firstColumn;
    while (endColumn > firstColumn && !columnInCanvasWindow(wall, endColumn - 1))
        --endColumn;
    const DisplayRowRange rows = canvasWindowDisplayRows(wall, 0);
    if (endColumn <= firstColumn || rows.end <= rows.first)
        return true;
    const bool marginsAcross = window.x < multiplySaturating(firstColumn, pxW) || window.right() > multiplySaturating(endColumn, pxW);
    if (marginsAcross && canvasWidth(wall) > unit.rasterWidth)
        return false;
    const int64_t top = rows.first == 0 ? 0 : displayRowBottom(wall, rows.first - 1, 0);
    const int64_t bottom = displayRowBottom(wall, rows.end - 1, 0);
    if ((window.y >= top && window.bottom() <= bottom) || canvasHeight(wall) <= unit.rasterHeight)
        return true;
    std::optional<int64_t> first;
    std::optional<int64_t> last;
    for (const int64_t cut : plan.rowCuts) {
        if (cut > top && cut < bottom) {
            first = first.value_or(cut);
            last = cut;
        }
    }
    // One row of units takes the whole window's height.
    if (!first)
        return false;
    return *first - window.y <= unit.rasterHeight && window.bottom() - *last <= unit.rasterHeight;
}

// The plans of the pieces a plan packs apart, kept as long as what is kept of the screens: the
// route and the figures plan each piece again from a copy no owner stamps, and find the plan of
// a screen alike while it is held.
void keepPiecePlans(GroupMembers members, WiringRoutingMode mode, std::vector<RunPlanRef> &&plans)
{
    static const std::array<char, 8> tags{};
    keptObject(members, &tags[size_t(mode) % tags.size()], [&] {
        return std::shared_ptr<const void>(std::make_shared<const std::vector<RunPlanRef>>(std::move(plans)));
    });
}

// A rectangle of a lone screen's canvas, right and bottom edges excluded.
struct CanvasRect
{
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

// A piece as the pictures place it on a lone screen's canvas: where its column 0 and row 0
// stand, and the box round the panels its window drives (none where it drives none).
struct PlacedPiece
{
    int64_t x = 0;
    int64_t y = 0;
    std::optional<CanvasRect> driven;
};

PlacedPiece placedPiece(const MemberPiece &piece, int64_t x, int64_t y)
{
    const ScreenWall &screen = piece.screen;
    const int64_t pxW = panelPixelWidth(screen);
    const int64_t pxH = panelPixelHeight(screen);
    PlacedPiece placed{x, y, std::nullopt};
    std::optional<int64_t> c0, c1, r0, r1;
    for (int64_t c = 0; c < screen.widthPanels; ++c) {
        if (columnInCanvasWindow(screen, c)) {
            c0 = c0.value_or(c);
            c1 = c;
        }
    }
    for (int64_t r = 0; r < screen.heightRows; ++r) {
        if (rowInCanvasWindow(screen, r, 0)) {
            r0 = r0.value_or(r);
            r1 = r;
        }
    }
    if (c0 && r0) {
        placed.driven = CanvasRect{addSaturating(x, multiplySaturating(*c0, pxW)), addSaturating(y, multiplySaturating(*r0, pxH)),
                                   addSaturating(x, multiplySaturating(*c1 + 1, pxW)),
                                   addSaturating(y, multiplySaturating(*r1 + 1, pxH))};
    }
    return placed;
}

// The piece windowed over `part` of the canvas, where that window drives the panels its own did.
std::optional<ScreenWall> windowedOver(const MemberPiece &piece, const PlacedPiece &placed, const CanvasRect &part)
{
    ScreenWall screen = piece.screen;
    screen.manualCanvasOffsetX = part.left - placed.x;
    screen.manualCanvasOffsetY = part.top - placed.y;
    screen.manualCanvasWidth = part.right - part.left;
    screen.manualCanvasHeight = part.bottom - part.top;
    for (int64_t c = 0; c < screen.widthPanels; ++c) {
        if (columnInCanvasWindow(screen, c) != columnInCanvasWindow(piece.screen, c))
            return std::nullopt;
    }
    for (int64_t r = 0; r < screen.heightRows; ++r) {
        if (rowInCanvasWindow(screen, r, 0) != rowInCanvasWindow(piece.screen, r, 0))
            return std::nullopt;
    }
    return screen;
}

// Whether a lone screen's pieces stand on the even grid their windows are measured on.
bool evenPanels(const ScreenWall &wall)
{
    return !tilesShapeTheGrid(wall) && !wall.firstRowHalf && !wall.lastRowHalf && activeCornerTiles(wall).empty()
           && activeTriangleTiles(wall).empty();
}

// Pieces of a lone screen under a manual window, each windowed over its part of the canvas the
// files hand over, the parts in a row along one axis: the window's margins go to the pieces at
// its ends, and the room between two pieces to the one before as far as it holds that room
// without another unit, the rest to the one after. None where the pieces stand over each other
// on both axes or past the canvas, or a window over a part would drive other panels than the
// piece's own.
std::optional<std::vector<MemberPiece>> piecesOverTheirParts(const ScreenWall &wall, std::vector<MemberPiece> pieces,
                                                             const std::vector<PlacedPiece> &placed, WiringRoutingMode mode)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (placed[i].driven)
            order.push_back(i);
    }
    if (order.empty())
        return std::nullopt;
    // A piece placed off the canvas is no part of what the files hand over: its units take its
    // panels alone.
    const CanvasRect canvas{0, 0, canvasWidth(wall), canvasHeight(wall)};
    for (const size_t i : order) {
        const CanvasRect &box = *placed[i].driven;
        if (box.left < canvas.left || box.top < canvas.top || box.right > canvas.right || box.bottom > canvas.bottom)
            return std::nullopt;
    }
    const auto apartAlong = [&](bool across) {
        const auto start = [&](size_t i) { return across ? placed[i].driven->left : placed[i].driven->top; };
        const auto end = [&](size_t i) { return across ? placed[i].driven->right : placed[i].driven->bottom; };
        std::vector<size_t> sorted = order;
        std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) { return start(a) < start(b); });
        for (size_t k = 1; k < sorted.size(); ++k) {
            if (start(sorted[k]) < end(sorted[k - 1]))
                return std::vector<size_t>{};
        }
        return sorted;
    };
    bool across = true;
    std::vector<size_t> chain = apartAlong(true);
    if (chain.empty()) {
        across = false;
        chain = apartAlong(false);
    }
    if (chain.empty())
        return std::nullopt;
    // Each piece cut down to the panels its window drives, so that a window over its part of the
    // canvas drives those and no other: the rest of the part is canvas no panel of it stands on.
    std::vector<PlacedPiece> at = placed;
    for (const size_t i : order) {
        MemberPiece &piece = pieces[i];
        ScreenWall &screen = piece.screen;
        const CanvasRect &box = *at[i].driven;
        const int64_t pxW = std::max<int64_t>(panelPixelWidth(screen), 1);
        const int64_t pxH = std::max<int64_t>(panelPixelHeight(screen), 1);
        const int64_t c0 = (box.left - at[i].x) / pxW;
        const int64_t r0 = (box.top - at[i].y) / pxH;
        screen.widthPanels = (box.right - box.left) / pxW;
        screen.heightRows = (box.bottom - box.top) / pxH;
        screen.manualCanvasOffsetX = 0;
        screen.manualCanvasOffsetY = 0;
        screen.manualCanvasWidth = box.right - box.left;
        screen.manualCanvasHeight = box.bottom - box.top;
        piece.firstColumn = addSaturating(piece.firstColumn, c0);
        piece.firstRow = addSaturating(piece.firstRow, r0);
        at[i].x = box.left;
        at[i].y = box.top;
    }
    const auto partOf = [&](int64_t from, int64_t to) {
        CanvasRect part = canvas;
        (across ? part.left : part.top) = from;
        (across ? part.right : part.bottom) = to;
        return part;
    };
    int64_t from = across ? canvas.left : canvas.top;
    for (size_t k = 0; k < chain.size(); ++k) {
        const size_t i = chain[k];
        int64_t to = across ? canvas.right : canvas.bottom;
        if (k + 1 < chain.size()) {
            const CanvasRect &box = *at[i].driven;
            const CanvasRect &next = *at[chain[k + 1]].driven;
            // The piece's units over its part up to `edge`; none where no cut of it holds that part.
            const auto unitsUpTo = [&](int64_t edge) -> std::optional<int64_t> {
                const std::optional<ScreenWall> screen = windowedOver(pieces[i], at[i], partOf(from, edge));
                if (!screen || windowLeftUncovered(*screen))
                    return std::nullopt;
                return std::max<int64_t>(planUnits(*screen, mode)->units, 1);
            };
            const int64_t near = across ? box.right : box.bottom;
            const int64_t far = across ? next.left : next.top;
            // Where no cut of the piece after holds all the room, the piece before starts from the
            // least of it that leaves the piece after a part it holds.
            const size_t after = chain[k + 1];
            const int64_t afterEnd = k + 2 < chain.size() ? (across ? next.right : next.bottom)
                                                          : (across ? canvas.right : canvas.bottom);
            const auto heldFrom = [&](size_t piece, int64_t start, int64_t end) {
                const std::optional<ScreenWall> screen = windowedOver(pieces[piece], at[piece], partOf(start, end));
                return screen && !windowLeftUncovered(*screen);
            };
            int64_t low = near;
            if (!heldFrom(after, near, afterEnd) && heldFrom(after, far, afterEnd)) {
                int64_t high = far;
                while (high - low > 1) {
                    const int64_t middle = low + (high - low) / 2;
                    (heldFrom(after, middle, afterEnd) ? high : low) = middle;
                }
                low = high;
            }
            // From there it takes the room as far as it holds it without another unit.
            const std::optional<int64_t> fewest = unitsUpTo(low);
            const auto holds = [&](int64_t edge) {
                const std::optional<int64_t> units = unitsUpTo(edge);
                return units && fewest && *units <= *fewest;
            };
            int64_t high = far;
            if (holds(high)) {
                low = high;
            } else if (fewest) {
                while (high - low > 1) {
                    const int64_t middle = low + (high - low) / 2;
                    (holds(middle) ? low : high) = middle;
                }
            }
            to = low;
        }
        std::optional<ScreenWall> screen = windowedOver(pieces[i], at[i], partOf(from, to));
        if (!screen)
            return std::nullopt;
        pieces[i].screen = std::move(*screen);
        from = to;
    }
    return pieces;
}

// A lone screen's row sections under a manual window, each section's columns windowed over its
// part of the canvas: the sections stacked down it, each from the left edge. None where the
// screen is not so laid out, or its sections cannot be so windowed.
std::optional<std::vector<MemberPiece>> windowedSections(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (!usesProcessorUnits(wall) || wall.canvasSplitCols >= 2 || validSplitColumn(wall) || memberSectionColumns(wall) <= 0
        || (!wall.manualCanvasWidth && !wall.manualCanvasHeight) || !evenPanels(wall))
        return std::nullopt;
    std::vector<MemberPiece> pieces = memberPiecesAlone(wall, wall);
    const int64_t per = memberSectionColumns(wall);
    std::vector<PlacedPiece> placed;
    for (const MemberPiece &piece : pieces)
        placed.push_back(placedPiece(piece, 0, multiplySaturating(piece.firstColumn / per, memberSectionStep(wall))));
    return piecesOverTheirParts(wall, std::move(pieces), placed, mode);
}

// A lone screen's pieces, as lonePieces gives them, and whether they are its row sections, each
// windowed over its part of the canvas.
struct LonePieces
{
    std::vector<MemberPiece> pieces;
    bool sectionsApart = false;
};

LonePieces workOutLonePieces(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (std::optional<std::vector<MemberPiece>> sections = windowedSections(wall, mode))
        return {std::move(*sections), true};
    std::vector<MemberPiece> pieces = memberPiecesAlone(wall, wall);
    const std::optional<int64_t> split = validSplitColumn(wall);
    if (!split || pieces.size() != 2 || (!wall.manualCanvasWidth && !wall.manualCanvasHeight) || !evenPanels(wall))
        return {std::move(pieces), false};
    // The part before the split from the canvas's corner, the one after at its offsets.
    const int64_t pxW = panelPixelWidth(wall);
    const std::vector<PlacedPiece> placed{
        placedPiece(pieces[0], multiplySaturating(pieces[0].firstColumn, pxW), 0),
        placedPiece(pieces[1], addSaturating(wall.canvasSplitOffsetX, multiplySaturating(pieces[1].firstColumn - *split, pxW)),
                    wall.canvasSplitOffsetY)};
    if (std::optional<std::vector<MemberPiece>> parts = piecesOverTheirParts(wall, pieces, placed, mode))
        return {std::move(*parts), false};
    return {std::move(pieces), false};
}

// Their parts are found by planning the pieces over and over: kept with the screen.
const LonePieces &keptLonePieces(const ScreenWall &wall, WiringRoutingMode mode, std::shared_ptr<const void> &hold)
{
    static const std::array<char, 8> tags{};
    const ScreenWall *const alone[] = {&wall};
    hold = keptObject(alone, &tags[size_t(mode) % tags.size()], [&] {
        return std::shared_ptr<const void>(std::make_shared<const LonePieces>(workOutLonePieces(wall, mode)));
    });
    return *static_cast<const LonePieces *>(hold.get());
}

} // namespace

std::vector<MemberPiece> lonePieces(const ScreenWall &wall, WiringRoutingMode mode)
{
    std::shared_ptr<const void> hold;
    return keptLonePieces(wall, mode, hold).pieces;
}

bool sectionsStandApart(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (!usesProcessorUnits(wall) || memberSectionColumns(wall) <= 0 || validSplitColumn(wall)
        || (!wall.manualCanvasWidth && !wall.manualCanvasHeight))
        return false;
    return !screenPlan(wall, mode)->memberUnits.empty();
}

namespace {

// Pieces of a lone screen that stand apart on its canvas, each packed as the lone screen of its
// panels on units of its own, numbered piece after piece; `unitsOf` takes each piece's units.
template <class Piece>
RunPlan piecesPlan(const ScreenWall &wall, const std::vector<Piece> &pieces, WiringRoutingMode mode,
                   std::vector<int64_t> RunPlan::*unitsOf, std::vector<RunPlanRef> *heldOut = nullptr)
{
    RunPlan plan;
    plan.units = 0;
    std::vector<RunPlanRef> held;
    for (const Piece &piece : pieces) {
        // A part wholly outside a manual window drives nothing and takes no unit; one the
        // window shows only in part drives what it shows.
        if (!hasRoutablePanels(piece.screen)) {
            (plan.*unitsOf).push_back(0);
            continue;
        }
        const RunPlan &own = *held.emplace_back(planUnits(piece.screen, mode));
        const int64_t units = std::max<int64_t>(own.units, 1);
        plan.units = addSaturating(plan.units, units);
        (plan.*unitsOf).push_back(units);
        takePieceRuns(plan, own);
    }
    // A window that shows no panel of any piece still leaves the screen its one unit, idle, as
    // a window beside an unsplit screen's panels does.
    plan.units = std::max<int64_t>(plan.units, 1);
    if (heldOut) {
        *heldOut = std::move(held);
        return plan;
    }
    const ScreenWall *const alone[] = {&wall};
    keepPiecePlans(alone, mode, std::move(held));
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
        return piecesPlan(wall, lonePieces(wall, mode), mode, &RunPlan::memberUnits);
    const std::vector<BandPiece> pieces = columnBandPieces(wall);
    if (pieces.empty())
        return std::nullopt;
    std::vector<RunPlanRef> held;
    RunPlan plan = piecesPlan(wall, pieces, mode, &RunPlan::bandUnits, &held);
    // The bands stand side by side on one canvas: a unit may take panels of several of them
    // where they fit its raster, pixels and ports together, as one picture's members do.
    if (pieces.size() > 1 && plan.units > 1) {
        const std::vector<BandMember> members = columnBandMembers(wall, pieces);
        std::vector<const ScreenWall *> refs;
        for (const BandMember &member : members)
            refs.push_back(&member.screen);
        RunPlanRef together = planUnits(GroupMembers(refs), mode);
        if (!together->lineExceedsUnit() && together->units < plan.units) {
            plan = *together;
            plan.bandsTogether = true;
        }
        // The route plans the picture again from copies alike: held with the screen's plan.
        held.push_back(std::move(together));
    }
    const ScreenWall *const alone[] = {&wall};
    keepPiecePlans(alone, mode, std::move(held));
    return plan;
}

// Whether a lone screen's plan stands in pieces apart, each on units of its own, or as the one
// picture of its bands.
bool plannedInPieces(const RunPlan &plan)
{
    return !plan.bandUnits.empty() || !plan.memberUnits.empty() || plan.bandsTogether;
}


// Row sections under a manual window: the canvas cut into bands of whole columns, each band no
// wider than the raster (the last taking the margin beside the panels), and each band into rows
// of units anywhere between panel rows or in the room between sections, each row of units
// within the raster and the last taking the margin below: the cut of the fewest units, as the
// zoned packing takes each row. Rows of one height all the way down the canvas miss cuts that
// leave a section's rows to the next row of units, and ignore the margins. None where no such
// cut holds the canvas, or the screen is too large to search.
std::optional<RunPlan> windowedSectionCover(const ScreenWall &wall, WiringRoutingMode mode, const CanvasZones &zones,
                                            int64_t base)
{
    if (zones.sectionColumns <= 0 || zones.sectionStep <= 0 || (!wall.manualCanvasWidth && !wall.manualCanvasHeight)
        || !evenPanels(wall))
        return std::nullopt;
    const UnitLimits unit = unitLimits(wall);
    const int64_t rowHeight = panelPixelHeight(wall);
    const int64_t pxW = panelPixelWidth(wall);
    const int64_t per = zones.sectionColumns;
    const int64_t sections = ceilDivide(int64_t(wall.widthPanels), per);
    const int64_t width = canvasWidth(wall);
    const int64_t bottom = canvasHeight(wall);
    constexpr int64_t kMostRows = 256;
    constexpr int64_t kMostColumns = 16;
    if (rowHeight <= 0 || pxW <= 0 || rowHeight > unit.rasterHeight || multiplySaturating(sections, wall.heightRows) > kMostRows
        || (width > unit.rasterWidth && per > kMostColumns))
        return std::nullopt;
    const ScreenWall *const alone[] = {&wall};
    const DisplayRowRange driven = canvasWindowDisplayRows(wall, 0);
    if (driven.end <= driven.first)
        return std::nullopt;
    // The sections with columns in a band of columns [a, b).
    const auto inBand = [&](int64_t a, int64_t k) { return k * per + a < wall.widthPanels; };
    // The zones of the band [a, b), every zone column cut down at `cuts`.
    const auto bandZones = [&](int64_t a, int64_t b, std::vector<int64_t> cuts) {
        CanvasZones cut = zones;
        cut.rowCuts.clear();
        cut.columnCuts.clear();
        cut.columnRowCuts.clear();
        if (a > 0)
            cut.columnCuts.push_back(multiplySaturating(a, pxW));
        if (b < per)
            cut.columnCuts.push_back(multiplySaturating(b, pxW));
        cut.across = int64_t(cut.columnCuts.size()) + 1;
        cut.down = int64_t(cuts.size()) + 1;
        if (cut.across == 1)
            cut.rowCuts = std::move(cuts);
        else
            cut.columnRowCuts.assign(size_t(cut.across), std::move(cuts));
        return cut;
    };
    // A band of columns cut into rows of units: the fewest units and the cuts.
    const auto bandRows = [&](int64_t a, int64_t b) -> std::optional<std::pair<int64_t, std::vector<int64_t>>> {
        // The rows the window drives of each section; the rest of a section's height is room.
        std::vector<int64_t> rowTops;
        std::vector<std::pair<int64_t, int64_t>> panels;
        for (int64_t k = 0; k < sections; ++k) {
            if (!inBand(a, k))
                continue;
            const int64_t top = multiplySaturating(k, zones.sectionStep);
            panels.emplace_back(addSaturating(top, multiplySaturating(driven.first, rowHeight)),
                                addSaturating(top, multiplySaturating(driven.end, rowHeight)));
            for (int64_t r = driven.first; r < driven.end; ++r)
                rowTops.push_back(addSaturating(top, multiplySaturating(r, rowHeight)));
        }
        // Room between the band's panels: a cut there parts no panel.
        const auto roomAt = [&](int64_t y) {
            return std::none_of(panels.begin(), panels.end(), [&](const auto &p) { return p.first < y && y < p.second; });
        };
        std::map<std::pair<int64_t, int64_t>, std::optional<int64_t>> known;
        // The units of the band's row of units [from, to); none where it drives no panel or a
        // line no unit carries.
        const auto rowUnits = [&](int64_t from, int64_t to) -> std::optional<int64_t> {
            const auto [it, fresh] = known.try_emplace({from, to});
            if (!fresh)
                return it->second;
            // The canvas above and below cut into rows of a raster each, so that no line there
            // stands past a unit: only the row of units asked about is measured.
            std::vector<int64_t> cuts;
            for (int64_t y = from; y > 0; y -= unit.rasterHeight)
                cuts.push_back(y);
            std::reverse(cuts.begin(), cuts.end());
            const auto row = int64_t(cuts.size());
            for (int64_t y = to; y < bottom; y = addSaturating(y, unit.rasterHeight))
                cuts.push_back(y);
            const CanvasZones cut = bandZones(a, b, std::move(cuts));
            const RunPlan plan = zonedRunPlan(alone, mode, 1, cut);
            std::optional<int64_t> units;
            if (!plan.lineExceedsUnit()) {
                const int64_t zone = row * cut.across + (a > 0 ? 1 : 0);
                for (const ZoneBands &bands : plan.zoneBands) {
                    if (bands.zone == zone && bands.units > 0)
                        units = units.value_or(0) + bands.units;
                }
            }
            it->second = units;
            return units;
        };
        std::map<int64_t, std::pair<int64_t, std::vector<int64_t>>> best;
        best[0] = {0, {}};
        std::optional<std::pair<int64_t, std::vector<int64_t>>> whole;
        for (auto at = best.begin(); at != best.end(); ++at) {
            const int64_t from = at->first;
            const auto reach = [&](int64_t to) {
                const std::optional<int64_t> units = rowUnits(from, to);
                if (!units)
                    return;
                const int64_t total = at->second.first + *units;
                if (to >= bottom) {
                    if (!whole || whole->first > total)
                        whole = {total, at->second.second};
                    return;
                }
                const auto found = best.find(to);
                if (found == best.end() || found->second.first > total) {
                    std::vector<int64_t> cuts = at->second.second;
                    cuts.push_back(to);
                    best[to] = {total, std::move(cuts)};
                }
            };
            const int64_t limit = addSaturating(from, unit.rasterHeight);
            if (limit >= bottom)
                reach(bottom);
            for (const int64_t top : rowTops) {
                if (top > from && top <= limit)
                    reach(top);
            }
            if (limit < bottom && roomAt(limit))
                reach(limit);
            if (known.size() > 4 * kMostRows)
                return std::nullopt;
        }
        return whole;
    };
    // Bands of columns left to right: the fewest units, each band's cuts.
    std::map<int64_t, std::pair<int64_t, std::vector<std::pair<int64_t, std::vector<int64_t>>>>> across;
    across[0] = {0, {}};
    for (auto at = across.begin(); at != across.end(); ++at) {
        const int64_t a = at->first;
        for (int64_t b = a + 1; b <= per; ++b) {
            // One band across a canvas within the raster: every part holds across.
            if (width <= unit.rasterWidth && (a > 0 || b < per))
                continue;
            const int64_t right = b == per ? std::max(width, multiplySaturating(per, pxW)) : multiplySaturating(b, pxW);
            if (right - multiplySaturating(a, pxW) > unit.rasterWidth)
                break;
            const std::optional<std::pair<int64_t, std::vector<int64_t>>> rows = bandRows(a, b);
            if (!rows)
                continue;
            const int64_t total = at->second.first + rows->first;
            const auto found = across.find(b);
            if (found == across.end() || found->second.first > total) {
                auto bands = at->second.second;
                bands.emplace_back(b, rows->second);
                across[b] = {total, std::move(bands)};
            }
        }
    }
    const auto done = across.find(per);
    if (done == across.end())
        return std::nullopt;
    CanvasZones cut = zones;
    cut.rowCuts.clear();
    cut.columnCuts.clear();
    cut.columnRowCuts.clear();
    const auto &bands = done->second.second;
    if (bands.size() == 1) {
        cut.rowCuts = bands.front().second;
        cut.down = int64_t(cut.rowCuts.size()) + 1;
    } else {
        cut.down = 1;
        for (const auto &[end, cuts] : bands) {
            if (end < per)
                cut.columnCuts.push_back(multiplySaturating(end, pxW));
            cut.columnRowCuts.push_back(cuts);
            cut.down = std::max(cut.down, int64_t(cuts.size()) + 1);
        }
        cut.across = int64_t(cut.columnCuts.size()) + 1;
    }
    RunPlan plan = zonedRunPlan(alone, mode, base, cut);
    plan.rowCuts = cut.rowCuts;
    plan.columnCuts = cut.columnCuts;
    plan.columnRowCuts = cut.columnRowCuts;
    plan.holdsWindow = true;
    return plan;
}

RunPlan wholeScreenPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (std::optional<RunPlan> pieces = piecesApartPlan(wall, mode))
        return std::move(*pieces);
    const ScreenWall *const alone[] = {&wall};
    // A manual window larger than the raster is handed to the units whole, margins and all:
    // each unit takes a part of it within its raster, a column cut by rows between units where
    // the window is taller. Cut by columns alone, every unit would take the whole height.
    // A window larger than the raster over as many columns as it asks units for takes that cut
    // too where the panels' own rows and bands would leave a unit's part past the raster.
    std::optional<RunPlan> parts;
    if (windowCutIntoParts(wall) || windowPastRaster(wall)) {
        parts = columnBandRunPlan(wall, mode, std::numeric_limits<int64_t>::max());
        if (parts && parts->lineExceedsUnit())
            parts.reset();
        if (parts && windowCutIntoParts(wall))
            return std::move(*parts);
    }
    const auto heldOrParts = [&](RunPlan plan) {
        if (parts && (parts->units < plan.units || !rowsHoldTheWindow(wall, plan)))
            return std::move(*parts);
        return plan;
    };
    // Otherwise the columns each take a unit at most, none left idle.
    const int64_t base = canvasUnitFloor(wall, false);
    // The screen stands in rows of units, each row packed unit by unit: of every band height
    // the one that leaves no column with more chains than its unit takes, then takes the fewest
    // units, then the fewest chains; the tallest on a tie.
    std::optional<RunPlan> best;
    const auto rank = [](const RunPlan &plan) { return std::tuple(plan.lineExceedsUnit(), plan.units, plan.runs); };
    const auto visit = [&](const CanvasZones &zones) {
        // Each row of bands holds rows of the screen and takes a unit at least: more rows than
        // the best so far has units can only rank below it, and lower bands never stand in fewer
        // rows, so none after it is tried. Only one zoning has a single row: after a best of one
        // unit none is left to try.
        if (best && !best->lineExceedsUnit() && zones.down > best->units)
            return false;
        // Row sections' canvas, or a manual canvas larger than the raster, may ask for more
        // units than the bands of their panels.
        const bool canvasAsks = zones.sectionColumns > 0 || wall.manualCanvasWidth || wall.manualCanvasHeight;
        RunPlan plan = zonedRunPlan(alone, mode, canvasAsks ? base : 1, zones);
        if (!best || rank(plan) < rank(*best)) {
            plan.rowCuts = zones.rowCuts;
            best = std::move(plan);
        }
        return best->lineExceedsUnit() || best->units > 1;
    };
    // Row sections under a window: the cut of the fewest units that holds the canvas.
    std::optional<CanvasZones> tallest;
    forEachScreenZoneChoice(wall, [&](const CanvasZones &zones) {
        tallest = zones;
        return false;
    });
    if (tallest) {
        if (std::optional<RunPlan> cover = windowedSectionCover(wall, mode, *tallest, base))
            return std::move(*cover);
    }
    forEachScreenZoneChoice(wall, visit);
    // A column over its unit's ports in every band tried: lower bands of low panels.
    if (best && best->lineExceedsUnit())
        forEachScreenZoneChoice(wall, visit, true);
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
        return best->lineExceedsUnit() ? std::move(*best) : heldOrParts(std::move(*best));
    // A canvas laid out its own way is cut evenly over the units its size needs.
    CanvasZones own;
    own.alone = true;
    return heldOrParts(bandedRunPlan(alone, mode, base, own));
}

// Row sections under a manual window whose units, a unit taking panels of several sections,
// take fewer than the canvas the files hand over asks for, or than its left edge asks for: each
// section then stands on units of its own over its part of that canvas, where a cut of every
// section holds its part. Sections within fewer units' rasters keep sharing them, unless apart
// they take fewer still.
RunPlan workOutRunPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    RunPlan plan = wholeScreenPlan(wall, mode);
    if (plannedInPieces(plan) || memberSectionColumns(wall) <= 0 || validSplitColumn(wall)
        || (!wall.manualCanvasWidth && !wall.manualCanvasHeight))
        return plan;
    const UnitLimits unit = unitLimits(wall);
    const int64_t asks = std::max(ceilDivide(canvasWidth(wall), unit.rasterWidth), ceilDivide(canvasHeight(wall), unit.rasterHeight));
    // Down the canvas's left edge every section's first column stands, with the room between
    // the sections and the margin below: each unit's part holds a stretch of that line within
    // the raster, parted between panel rows or anywhere in the room. Units sharing sections fewer
    // than such stretches leave some unit's part past the raster.
    const auto fewerThanTheEdgeAsks = [&] {
        const int64_t step = memberSectionStep(wall);
        const int64_t rowHeight = panelPixelHeight(wall);
        const int64_t height = pixelHeight(wall);
        const int64_t bottom = canvasHeight(wall);
        const int64_t count = ceilDivide(int64_t(wall.widthPanels), memberSectionColumns(wall));
        if (step <= 0 || rowHeight <= 0 || rowHeight > unit.rasterHeight)
            return false;
        int64_t top = 0;
        int64_t stretches = 1;
        while (bottom - top > unit.rasterHeight && stretches <= plan.units) {
            const int64_t reach = top + unit.rasterHeight;
            const int64_t inSection = reach % step;
            // Within a section's panels the cut falls back to the row edge above.
            const bool amongPanels = reach / step < count && inSection < height;
            const int64_t cut = amongPanels ? reach - inSection % rowHeight : reach;
            if (cut <= top)
                return false;
            top = cut;
            ++stretches;
        }
        return stretches > plan.units;
    };
    // A cut found to hold the window, margins and all, holds its left edge too.
    const bool shortOfTheCanvas = plan.units < asks || (!plan.holdsWindow && fewerThanTheEdgeAsks());
    // Sections within the raster together may still take fewer units apart, each cut to its own
    // rows rather than to rows shared down the canvas.
    if (!shortOfTheCanvas && (plan.lineExceedsUnit() || plan.units <= asks))
        return plan;
    std::shared_ptr<const void> hold;
    const LonePieces &sections = keptLonePieces(wall, mode, hold);
    if (!sections.sectionsApart || std::any_of(sections.pieces.begin(), sections.pieces.end(), [](const MemberPiece &piece) {
            return hasRoutablePanels(piece.screen) && windowLeftUncovered(piece.screen);
        }))
        return plan;
    std::vector<RunPlanRef> held;
    RunPlan apart = piecesPlan(wall, sections.pieces, mode, &RunPlan::memberUnits, &held);
    if (!shortOfTheCanvas && (apart.lineExceedsUnit() || apart.units >= plan.units))
        return plan;
    const ScreenWall *const alone[] = {&wall};
    keepPiecePlans(alone, mode, std::move(held));
    return apart;
}

// The units a screen's canvas needs whatever the packing: its panels' pixels over one unit's,
// and its canvas size over one unit's canvas limits; never more than the columns it drives, or
// under a window its units take in parts, the panels.
int64_t canvasUnitFloor(const ScreenWall &wall)
{
    if (sectionsStandApart(wall, wall.wiringRoutingMode))
        return piecesFloor(lonePieces(wall, wall.wiringRoutingMode));
    const bool cutByRows = windowCutIntoParts(wall) && !screenPlan(wall, wall.wiringRoutingMode)->columnRowCuts.empty();
    return canvasUnitFloor(wall, cutByRows);
}

int64_t canvasUnitFloor(const ScreenWall &wall, bool cutByRows)
{
    if (standsInSplitParts(wall))
        return piecesFloor(lonePieces(wall, wall.wiringRoutingMode));
    // Bands side by side: the canvas they make, and the pixels they drive.
    if (standsInColumnBands(wall)) {
        if (!hasRoutablePanels(wall))
            return 1;
        const UnitLimits unit = unitLimits(wall);
        return std::max({pixelUnits(wall, unit.pixels), ceilDivide(canvasWidth(wall), unit.rasterWidth),
                         ceilDivide(canvasHeight(wall), unit.rasterHeight), int64_t(1)});
    }
    // A window beside or beyond every panel drives nothing: one idle unit, whatever its size.
    if (const DrivenPixels driven = drivenPixelSize(wall); driven.width <= 0 || driven.height <= 0)
        return 1;
    const int64_t columns = drivenColumns(wall);
    const int64_t units = canvasAsks(wall);
    // The route cuts the panels into bands of whole columns, and a window larger than the raster
    // its columns by rows too: a canvas that asks for more units than the lines it holds would
    // leave the rest idle.
    int64_t lines = columns;
    if (cutByRows) {
        const DisplayRowRange rows = canvasWindowDisplayRows(wall, 0);
        lines = multiplySaturating(columns, std::max<int64_t>(rows.end - rows.first, 1));
    }
    return std::max<int64_t>(std::min(units, lines), 1);
}

// A lone screen's own plan, kept with the screen.
RunPlanRef screenPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (!usesProcessorUnits(wall))
        return noRunPlan();
    const ScreenWall *const alone[] = {&wall};
    return keptScreenPlan(wall, mode, [&] {
        return twinPlan(alone, mode, PlanKind::ownScreen, [&] { return workOutRunPlan(wall, mode); });
    });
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
    // Members alike share one plan while it is held: held until all are packed.
    std::vector<RunPlanRef> held;
    held.reserve(pieces.size());
    for (const MemberPiece &piece : pieces) {
        // A part wholly outside a manual window drives nothing and takes no unit; one the
        // window shows only in part drives what it shows.
        if (!hasRoutablePanels(piece.screen)) {
            apart.memberUnits.push_back(0);
            continue;
        }
        // A member in bands stands whole in the group's pictures: its bands each on their units.
        const RunPlan &own = *held.emplace_back(standsInColumnBands(piece.screen) ? bandsApartPlan(piece.screen, mode)
                                                                                  : screenPlan(piece.screen, mode));
        const int64_t units = std::max<int64_t>(own.units, 1);
        apart.units = addSaturating(apart.units, units);
        if (apart.units >= togetherUnits)
            return std::nullopt;
        apart.memberUnits.push_back(units);
        takePieceRuns(apart, own);
    }
    keepPiecePlans(members, mode, std::move(held));
    return apart;
}

// The rows of a group driven as one picture whose members' panels all stand in rows of one
// height from one top: that top, the row height, and each member's rows (0 for a member no unit
// drives). None where the members stand otherwise (a split canvas, sections, bands of rows, half
// rows, tiles).
struct EvenRows
{
    int64_t top = 0;
    int64_t height = 0;
    int64_t rows = 0; // of the tallest member
    std::vector<int64_t> memberRows;
};

std::optional<EvenRows> evenRowsOf(GroupMembers members, const CanvasZones &zones)
{
    EvenRows even;
    std::optional<int64_t> top;
    for (const ScreenWall *wall : members) {
        if (!usesProcessorUnits(*wall)) {
            even.memberRows.push_back(0);
            continue;
        }
        if (wall->canvasSplitRows >= 2 || wall->canvasSplitCols >= 2 || validSplitColumn(*wall) || wall->firstRowHalf
            || wall->lastRowHalf || tilesShapeTheGrid(*wall) || !wall->bigTriangleTiles.empty()
            || wall->widthPanels <= 0 || wall->heightRows <= 0)
            return std::nullopt;
        const int64_t wallTop = zones.columnTop(*wall, 0);
        if ((top && (*top != wallTop || even.height != panelPixelHeight(*wall))))
            return std::nullopt;
        top = wallTop;
        even.height = panelPixelHeight(*wall);
        even.rows = std::max(even.rows, wall->heightRows);
        even.memberRows.push_back(wall->heightRows);
    }
    if (!top || even.height <= 0)
        return std::nullopt;
    even.top = *top;
    return even;
}

// The members' rows cut from their top into bands of `rows` panel rows: where bands 1, 2, …
// begin, in panel rows from the top.
std::vector<int64_t> evenBandStarts(const EvenRows &even, int64_t rows)
{
    std::vector<int64_t> starts;
    for (int64_t at = rows; at < even.rows && starts.size() < 4096; at = addSaturating(at, rows))
        starts.push_back(at);
    return starts;
}

std::vector<int64_t> evenRowCuts(const EvenRows &even, int64_t rows)
{
    std::vector<int64_t> cuts = evenBandStarts(even, rows);
    for (int64_t &cut : cuts)
        cut = addSaturating(even.top, multiplySaturating(cut, even.height));
    return cuts;
}

// Bands of rows of a one-picture group, each as the units of its own zone row take it: a band
// is the members cut down to their rows in it, so bands that hold the same rows of every
// member are one band, worked out once. Before working a band out, a floor its units cannot go
// below (canvas width, pixels, the ports its pixels need) tells whether it can matter.
class PictureBands
{
public:
    PictureBands(GroupMembers members, WiringRoutingMode mode, const CanvasZones &zones, const EvenRows &even)
        : m_mode(mode)
        , m_even(even)
        , m_zones(zones)
    {
        m_zones.rowCuts.clear();
        m_zones.down = 1;
        // The members without what no plan of their panels reads (a wiring may be large).
        m_walls.reserve(members.size());
        for (const ScreenWall *wall : members) {
            ScreenWall &copy = m_walls.emplace_back(*wall);
            copy.signalWiring.reset();
            copy.powerWiring.reset();
        }
        for (const ScreenWall &wall : m_walls)
            m_refs.push_back(&wall);
        const ScreenWall &first = *members.front();
        m_widthLimit = zones.bandWidthLimit;
        m_pixelCapacity = pixelCapacityPerUnit(first.processorType);
        // Every unit's chains, where no line exceeds its unit: no more than a unit's list gives
        // (its longest, with blocks of one).
        m_runsPerUnit = unitRunCapacity(first, routesColumnByColumn(mode), 1);
        int64_t largestPanel = 0;
        for (const ScreenWall *wall : members) {
            if (usesProcessorUnits(*wall))
                largestPanel = std::max(largestPanel, multiplySaturating(panelPixelWidth(*wall), panelPixelHeight(*wall)));
        }
        // A chain carries no more than a port's budget, or a single panel above it.
        m_chainPixels = std::max(pixelsPerPort(first), largestPanel);
        std::vector<int64_t> ends(even.memberRows.begin(), even.memberRows.end());
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        m_memberEnds = std::move(ends);
    }

    struct Units
    {
        int64_t units = 0;
        bool exceeds = false;
    };

    // The bands of `rows` rows (the starts evenBandStarts gives) as distinct bands and how many
    // of each: bands between two members' ends hold the same rows of every member.
    std::vector<std::pair<std::vector<int64_t>, int64_t>> bands(int64_t rows) const
    {
        const std::vector<int64_t> starts = evenBandStarts(m_even, rows);
        const auto count = int64_t(starts.size()) + 1;
        std::vector<std::pair<std::vector<int64_t>, int64_t>> out;
        for (int64_t j = 0; j < count;) {
            const int64_t from = j == 0 ? 0 : starts[size_t(j - 1)];
            const int64_t to = j + 1 < count ? starts[size_t(j)] : m_even.rows;
            int64_t same = 1;
            const auto next = std::upper_bound(m_memberEnds.begin(), m_memberEnds.end(), from);
            if (j + 1 < count && next != m_memberEnds.end() && to <= *next) {
                // Bands j … last that end by the next member's end, all but the last band.
                const int64_t last = std::min(*next / rows - 1, count - 2);
                same = std::max<int64_t>(last - j + 1, 1);
            }
            std::vector<int64_t> held;
            held.reserve(m_even.memberRows.size());
            for (const int64_t memberRows : m_even.memberRows)
                held.push_back(std::max<int64_t>(std::min(memberRows, to) - from, 0));
            out.emplace_back(std::move(held), same);
            j += same;
        }
        return out;
    }

    // Units a band takes at least, whatever its packing.
    int64_t floorOf(const std::vector<int64_t> &held) const
    {
        std::vector<std::pair<int64_t, int64_t>> spans;
        int64_t pixels = 0;
        int64_t widestLine = 1;
        int64_t largestLine = 0;
        for (size_t i = 0; i < held.size(); ++i) {
            if (held[i] <= 0)
                continue;
            const ScreenWall &wall = m_walls[i];
            const int64_t left = m_zones.columnLeft(wall, 0);
            spans.emplace_back(left, addSaturating(left, multiplySaturating(wall.widthPanels, panelPixelWidth(wall))));
            const int64_t line = multiplySaturating(held[i], multiplySaturating(panelPixelWidth(wall), panelPixelHeight(wall)));
            pixels = addSaturating(pixels, multiplySaturating(line, wall.widthPanels));
            widestLine = std::max<int64_t>(widestLine, panelPixelWidth(wall));
            largestLine = std::max(largestLine, line);
        }
        if (spans.empty())
            return 0;
        // A unit of several lines spans no more than its canvas width, one of a single line
        // that line; a unit of several lines holds no more than its pixels.
        const int64_t covered = coveredLength(std::move(spans));
        int64_t units = 1;
        if (m_widthLimit > 0)
            units = std::max(units, ceilDivide(covered, std::max(m_widthLimit, widestLine)));
        if (m_pixelCapacity > 0)
            units = std::max(units, ceilDivide(pixels, std::max(m_pixelCapacity, largestLine)));
        if (m_runsPerUnit > 0 && m_chainPixels > 0)
            units = std::max(units, ceilDivide(ceilDivide(pixels, m_chainPixels), m_runsPerUnit));
        return units;
    }

    // The units of a band, as its zone row's packing takes it.
    const Units &unitsOf(const std::vector<int64_t> &held)
    {
        const auto known = m_known.find(held);
        if (known != m_known.end())
            return known->second;
        for (size_t i = 0; i < held.size(); ++i) {
            if (m_even.memberRows[i] > 0)
                m_walls[i].heightRows = held[i];
        }
        const RunPlan plan = zonedRunPlan(m_refs, m_mode, 1, m_zones);
        return m_known.emplace(held, Units{plan.units, plan.lineExceedsUnit()}).first->second;
    }

private:
    WiringRoutingMode m_mode;
    const EvenRows &m_even;
    CanvasZones m_zones;
    std::vector<ScreenWall> m_walls;
    std::vector<const ScreenWall *> m_refs;
    std::vector<int64_t> m_memberEnds;
    int64_t m_widthLimit = 0;
    int64_t m_pixelCapacity = 0;
    int64_t m_runsPerUnit = 0;
    int64_t m_chainPixels = 0;
    std::map<std::vector<int64_t>, Units> m_known;
};

// A group driven as one picture over rows of units, as a lone screen is: of every band height
// up to one unit's canvas, the row cuts that take the fewest units, where fewer than `together`
// (tried only while it takes more than the canvas's `base`), or any number where `together`
// leaves a column over its unit's ports; the tallest of those that take as few. Heights at or
// past the members' rows cut nothing and are one height. A height is worked out only where the
// floors of its bands leave it room to take fewer, and each band only once.
std::optional<RunPlan> pictureInRowsPlan(GroupMembers members, WiringRoutingMode mode, int64_t floor, int64_t base,
                                         const CanvasZones &zones, const RunPlan &together)
{
    const ScreenWall &first = *members.front();
    if (zones.bandWidthLimit <= 0 || (!together.lineExceedsUnit() && together.units <= base))
        return std::nullopt;
    const std::optional<EvenRows> even = evenRowsOf(members, zones);
    if (!even)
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
    const auto bandedZones = [&](int64_t rows) {
        CanvasZones banded = zones;
        banded.rowCuts = evenRowCuts(*even, rows);
        banded.down = int64_t(banded.rowCuts.size()) + 1;
        return banded;
    };
    // A manual canvas windows each member's columns by its own rows: bands cut down from the
    // members would window them anew, so each height is planned whole.
    const bool windowed = std::any_of(members.begin(), members.end(), [](const ScreenWall *wall) {
        return wall->manualCanvasWidth || wall->manualCanvasHeight;
    });
    std::optional<PictureBands> bands;
    if (!windowed)
        bands.emplace(members, mode, zones, *even);
    int64_t fewest = together.lineExceedsUnit() ? std::numeric_limits<int64_t>::max() : together.units;
    std::optional<int64_t> chosen;
    for (int64_t rows = std::min(tallest / rowHeight, std::max<int64_t>(even->rows, 1)); rows >= 1; --rows) {
        if (!bands) {
            const RunPlan plan = zonedRunPlan(members, mode, floor, bandedZones(rows));
            if (!plan.lineExceedsUnit() && plan.units < fewest) {
                fewest = plan.units;
                chosen = rows;
            }
            continue;
        }
        const std::vector<std::pair<std::vector<int64_t>, int64_t>> kinds = bands->bands(rows);
        std::vector<int64_t> floors;
        int64_t atLeast = 0;
        for (const auto &[held, count] : kinds) {
            floors.push_back(multiplySaturating(bands->floorOf(held), count));
            atLeast = addSaturating(atLeast, floors.back());
        }
        if (std::max(atLeast, floor) >= fewest)
            continue;
        int64_t units = 0;
        bool fits = true;
        for (size_t i = 0; i < kinds.size() && fits; ++i) {
            const PictureBands::Units &band = bands->unitsOf(kinds[i].first);
            units = addSaturating(units, multiplySaturating(band.units, kinds[i].second));
            atLeast = addSaturating(atLeast - floors[i], multiplySaturating(band.units, kinds[i].second));
            fits = !band.exceeds && std::max(atLeast, floor) < fewest;
        }
        if (fits && std::max(units, floor) < fewest) {
            fewest = std::max(units, floor);
            chosen = rows;
        }
    }
    if (!chosen)
        return std::nullopt;
    const CanvasZones banded = bandedZones(*chosen);
    RunPlan plan = zonedRunPlan(members, mode, floor, banded);
    plan.rowCuts = banded.rowCuts;
    return plan;
}

// A group driven as one picture (or mirrored) with a column that takes more chains than one
// unit's ports carry (panels each above a port's pixels): its canvas cut into lower rows of
// units, so that no column leaves panels on no port. Of the cuts that do, the one of the fewest
// units, then the fewest chains; the tallest on a tie. None where no cut does.
std::optional<RunPlan> pictureRowsWithinPorts(GroupMembers members, WiringRoutingMode mode, int64_t floor)
{
    std::optional<RunPlan> best;
    const auto rank = [](const RunPlan &plan) { return std::tuple(plan.lineExceedsUnit(), plan.units, plan.runs); };
    forEachPictureRowChoice(members, mode, [&](const CanvasZones &zones) {
        // Each row of units takes a unit at least, and lower rows never stand in fewer.
        if (best && !best->lineExceedsUnit() && zones.down > best->units)
            return false;
        RunPlan plan = zones.count() > 1 ? zonedRunPlan(members, mode, floor, zones)
                                         : bandedRunPlan(members, mode, floor, zones);
        if (!best || rank(plan) < rank(*best)) {
            plan.rowCuts = zones.rowCuts;
            best = std::move(plan);
        }
        return best->lineExceedsUnit() || best->units > 1;
    });
    if (!best || best->lineExceedsUnit())
        return std::nullopt;
    return best;
}

// A group driven as one picture whose members' panels stand as one screen's (side by side,
// stacked, or both) is the panels of that screen: where that screen, with the group's processor
// and signal settings, takes fewer units than `together`, its plan, placed where the members'
// canvas starts. The route then wires that screen's route on the members. The group never needs
// more units than one screen of its panels.
std::optional<RunPlan> oneScreenPlan(GroupMembers members, WiringRoutingMode mode, const CanvasZones &zones,
                                     const RunPlan &together)
{
    if (zones.bandWidthLimit <= 0 || !zones.columnCuts.empty() || together.lineExceedsUnit())
        return std::nullopt;
    const std::optional<MembersAsOneScreen> one = membersAsOneScreen(members, zones);
    if (!one)
        return std::nullopt;
    const RunPlanRef own = planUnits(one->screen, mode);
    if (own->lineExceedsUnit() || own->units >= together.units || plannedInPieces(*own))
        return std::nullopt;
    RunPlan plan = *own;
    const auto shift = [](std::vector<int64_t> &values, int64_t by) {
        for (int64_t &value : values)
            value = addSaturating(value, by);
    };
    shift(plan.rowCuts, one->top);
    shift(plan.cutEdges, one->left);
    shift(plan.columnCuts, one->left);
    for (std::vector<int64_t> &cuts : plan.columnRowCuts)
        shift(cuts, one->top);
    for (ZoneBands &zone : plan.zoneBands) {
        shift(zone.edges, one->left);
        shift(zone.chainCuts, one->top);
    }
    plan.standsAsOneScreen = true;
    return plan;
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
        if (together.lineExceedsUnit()) {
            if (std::optional<RunPlan> rows = pictureRowsWithinPorts(members, mode, floor))
                together = std::move(*rows);
        }
        // Rows of units lower than the canvas may hold more of the picture per unit when its
        // ports or pixels run out first.
        if (std::optional<RunPlan> rows = pictureInRowsPlan(members, mode, floor, base, zones, together))
            together = std::move(*rows);
        if (std::optional<RunPlan> one = oneScreenPlan(members, mode, zones, together))
            together = std::move(*one);
    } else {
        together = memberRunPlan(members, mode, zones.bandWidthLimit > 0 ? 1 : base, zones);
    }
    // Apart, a member may leave a column over its unit's ports that together stands in rows of
    // units: not taken then.
    if (std::optional<RunPlan> apart = membersApartPlan(members, mode, together.units)) {
        if (!apart->lineExceedsUnit() || together.lineExceedsUnit())
            return *apart;
    }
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
    return keptGroupPlan(members, mode, [&] {
        return twinPlan(members, mode, PlanKind::group, [&] { return workOutRunPlan(members, mode); });
    });
}

RunPlanRef bandsApartPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    const std::vector<BandPiece> pieces = columnBandPieces(wall);
    if (pieces.empty())
        return planUnits(wall, mode);
    std::vector<RunPlanRef> held;
    auto plan = std::make_shared<const RunPlan>(piecesPlan(wall, pieces, mode, &RunPlan::bandUnits, &held));
    // The bands' plans stay held as long as the plan that reads them.
    static const char tag = 0;
    const ScreenWall *const alone[] = {&wall};
    keptObject(alone, &tag, [&] {
        return std::shared_ptr<const void>(std::make_shared<const std::vector<RunPlanRef>>(std::move(held)));
    });
    return plan;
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

bool windowLeftUncovered(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall))
        return false;
    // Pieces over their parts of the canvas: any of them that no cut holds. Row sections sharing
    // units are held where each section over its part would be.
    const auto anyUncovered = [](const std::vector<MemberPiece> &pieces) {
        return std::any_of(pieces.begin(), pieces.end(), [](const MemberPiece &piece) {
            return hasRoutablePanels(piece.screen) && windowLeftUncovered(piece.screen);
        });
    };
    if (standsInSplitParts(wall))
        return anyUncovered(lonePieces(wall, wall.wiringRoutingMode));
    if (memberSectionColumns(wall) > 0 && !validSplitColumn(wall) && (wall.manualCanvasWidth || wall.manualCanvasHeight)) {
        // Rows of units cut to hold the window, margins and all.
        if (screenPlan(wall, wall.wiringRoutingMode)->holdsWindow)
            return false;
        std::shared_ptr<const void> hold;
        const LonePieces &sections = keptLonePieces(wall, wall.wiringRoutingMode, hold);
        return sections.sectionsApart && anyUncovered(sections.pieces);
    }
    if (!windowCutIntoParts(wall) && !windowPastRaster(wall))
        return false;
    const RunPlan &plan = *screenPlan(wall, wall.wiringRoutingMode);
    return plan.columnRowCuts.empty() && (windowCutIntoParts(wall) || !rowsHoldTheWindow(wall, plan));
}

RunPlanRef planUnits(const ScreenWall &wall, WiringRoutingMode mode)
{
    const ScreenWall *const alone[] = {&wall};
    return planUnits(alone, mode);
}

} // namespace vm
