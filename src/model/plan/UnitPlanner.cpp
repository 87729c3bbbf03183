#include "model/plan/UnitPlanner.h"

#include "model/CanvasLayout.h"

#include "model/KeptFigures.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/plan/PlanTwins.h"
#include "model/plan/ShownPanels.h"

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
RunPlanRef screenPlan(const ScreenWall &wall, WiringRoutingMode mode);

// The parts of a split column, a windowed screen cut down to the panels its window shows, and
// row sections standing apart take no unit across two of them: each piece asks for its own units.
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

// The units a lone screen's panels ask for whatever the packing: their pixels over one unit's,
// and the box of the whole panels shown (one row section's, sections standing apart) over one
// unit's raster. A unit drives panels, never a window's margins nor the room between sections.
int64_t panelsAsk(const ScreenWall &wall)
{
    const UnitLimits unit = unitLimits(wall);
    int64_t columns = drivenColumns(wall);
    if (const int64_t perSection = memberSectionColumns(wall); perSection > 0)
        columns = std::min(columns, perSection);
    const DisplayRowRange rows = canvasWindowDisplayRows(wall, 0);
    int64_t height = 0;
    if (rows.end > rows.first) {
        const int64_t top = rows.first == 0 ? 0 : displayRowBottom(wall, rows.first - 1, 0);
        height = displayRowBottom(wall, rows.end - 1, 0) - top;
    }
    return std::max({pixelUnits(wall, unit.pixels), ceilDivide(multiplySaturating(columns, panelPixelWidth(wall)), unit.rasterWidth),
                     ceilDivide(height, unit.rasterHeight), int64_t(1)});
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

bool windowed(const ScreenWall &wall) { return wall.manualCanvasWidth || wall.manualCanvasHeight; }

// The screen of the cells a window shows: its columns and panel rows, with the tiles of the sides
// and ends it holds. None where it shows no panel, or where no such screen has its cells (a tile
// row shown without the half cell beside it, or one tile column of the two a corner tile reaches).
std::optional<ScreenWall> shownCellsScreen(const ScreenWall &screen, int64_t &firstColumn, int64_t &firstRow)
{
    std::optional<int64_t> c0, c1, r0, r1;
    for (int64_t c = 0; c < screen.widthPanels; ++c) {
        if (columnInCanvasWindow(screen, c)) {
            c0 = c0.value_or(c);
            c1 = c;
        }
    }
    if (!c0)
        return std::nullopt;
    // Only the two columns at each side stand under tiles: the inner ones are alike, read once.
    std::vector<int64_t> columns;
    bool innerRead = false;
    for (int64_t c = *c0; c <= *c1; ++c) {
        if (representativeColumn(screen, c) != c) {
            if (innerRead)
                continue;
            innerRead = true;
        }
        columns.push_back(c);
    }
    for (const int64_t c : columns) {
        const DisplayRowRange rows = canvasWindowDisplayRows(screen, c);
        for (int64_t d = rows.first; d < rows.end; ++d) {
            if (const std::optional<int64_t> row = panelRowAtDisplayRow(screen, d, c)) {
                r0 = std::min(r0.value_or(*row), *row);
                r1 = std::max(r1.value_or(*row), *row);
            }
        }
    }
    if (!r0)
        return std::nullopt;
    ScreenWall shown = screen;
    const int64_t w = screen.widthPanels;
    const int64_t h = screen.heightRows;
    const auto keep = [&](auto &tiles) {
        std::erase_if(tiles, [&](auto p) {
            return (isLeft(p) ? *c0 > 0 : *c1 < w - 1) || (isTop(p) ? *r0 > 0 : *r1 < h - 1);
        });
    };
    keep(shown.cornerTiles);
    keep(shown.triangleTiles);
    keep(shown.bigTriangleTiles);
    shown.firstRowHalf = screen.firstRowHalf && *r0 == 0;
    shown.lastRowHalf = screen.lastRowHalf && *r1 == h - 1;
    shown.widthPanels = int(*c1 - *c0 + 1);
    shown.heightRows = int(*r1 - *r0 + 1);
    shown.manualCanvasWidth.reset();
    shown.manualCanvasHeight.reset();
    shown.manualCanvasOffsetX = 0;
    shown.manualCanvasOffsetY = 0;
    // Each column's cells, as the route puts them back, are those the window shows, of the same
    // heights and kinds.
    for (const int64_t c : columns) {
        const int64_t j = c - *c0;
        const DisplayRowRange rows = canvasWindowDisplayRows(screen, c);
        const int64_t from = *r0 + (*r0 > 0 && hasTopSpecialTile(screen, c) ? 1 : 0);
        if (rows.first != from || rows.end - rows.first != displayRowCount(shown, j))
            return std::nullopt;
        for (int64_t k = 0; k < rows.end - rows.first; ++k) {
            const int64_t d = rows.first + k;
            if (isSpecialTileRow(screen, d, c) != isSpecialTileRow(shown, k, j)
                || isHalfHeightDisplayRow(screen, d, c) != isHalfHeightDisplayRow(shown, k, j))
                return std::nullopt;
        }
    }
    firstColumn = *c0;
    firstRow = *r0;
    return shown;
}

// A windowed piece cut down to the cells its window shows, the window dropped: a unit drives
// whole panels and tiles, never canvas that holds none, so the piece takes the units of the
// screen of those cells, its route put back on the screen (firstColumn, firstRow). Left as it is
// where no screen has those cells.
void cropToShownPanels(MemberPiece &piece)
{
    if (!windowed(piece.screen))
        return;
    int64_t column = 0;
    int64_t row = 0;
    std::optional<ScreenWall> shown = shownCellsScreen(piece.screen, column, row);
    if (!shown)
        return;
    piece.screen = std::move(*shown);
    piece.firstColumn = addSaturating(piece.firstColumn, column);
    piece.firstDriven = std::max(piece.firstDriven, piece.firstColumn);
    piece.firstRow = addSaturating(piece.firstRow, row);
}

// Row sections under a window over the screen (a group's member, whose window is the group's)
// keep their shown rows where they stand in each section, the sections a screen's height apart
// down the canvas: the screen of those rows, the rows left out standing as room between its
// sections, with what the window shows across kept. A window over some of every column is
// dropped: whole panels are driven. Left as it is where its window shows no panel.
void cropToShownRows(MemberPiece &piece)
{
    ScreenWall &screen = piece.screen;
    std::optional<int64_t> first, last;
    for (int64_t r = 0; r < screen.heightRows; ++r) {
        if (rowInCanvasWindow(screen, r, 0)) {
            first = first.value_or(r);
            last = r;
        }
    }
    if (!first || drivenColumns(screen) <= 0)
        return;
    const int64_t height = pixelHeight(screen);
    // A window of one size runs from its offset to the screen's edge on the other axis.
    if (!screen.manualCanvasWidth && canvasWindowLimitsColumns(screen))
        screen.manualCanvasWidth = std::max<int64_t>(pixelWidth(screen) - screen.manualCanvasOffsetX, 0);
    screen.firstRowHalf = screen.firstRowHalf && *first == 0;
    screen.lastRowHalf = screen.lastRowHalf && *last == screen.heightRows - 1;
    screen.heightRows = int(*last - *first + 1);
    screen.canvasRowSpacingY = int(addSaturating(screen.canvasRowSpacingY, height - pixelHeight(screen)));
    screen.manualCanvasHeight.reset();
    screen.manualCanvasOffsetY = 0;
    if (drivenColumns(screen) == screen.widthPanels) {
        screen.manualCanvasWidth.reset();
        screen.manualCanvasOffsetX = 0;
    }
    piece.firstRow = addSaturating(piece.firstRow, *first);
}

// Whether a lone screen's panels are a screen of their own that its plan stands on, put back
// where they are: under a manual window, the cells it shows; in row sections, the stack's panels
// it shows (not in bands of rows, which stand apart).
bool plannedAsShownPanels(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall) || !windowed(wall) || wall.canvasSplitCols >= 2)
        return false;
    // A window over row sections stands over their stack: always worked out as the panels of
    // the stack it shows.
    if (stackedSectionColumns(wall) > 0)
        return true;
    if (const DrivenPixels driven = drivenPixelSize(wall); driven.width <= 0 || driven.height <= 0)
        return false;
    if (memberSectionColumns(wall) > 0) {
        // Tiles place a section's cells their own way; sections of every row with columns left
        // out stand as they are, each cut down to its shown columns where apart they take fewer.
        if (tilesShapeTheGrid(wall) || !activeCornerTiles(wall).empty() || !activeTriangleTiles(wall).empty()
            || !wall.bigTriangleTiles.empty())
            return false;
        const DisplayRowRange rows = canvasWindowDisplayRows(wall, 0);
        return rows.end - rows.first < wall.heightRows || drivenColumns(wall) == wall.widthPanels;
    }
    int64_t column = 0;
    int64_t row = 0;
    return shownCellsScreen(wall, column, row).has_value();
}

// Whether a window over row sections shows some of every panel of the stack: the first and the
// last column of each section, and each one's first and last row.
bool windowShowsEverySection(const ScreenWall &wall)
{
    const int64_t per = stackedSectionColumns(wall);
    for (int64_t first = 0; first < wall.widthPanels; first = addSaturating(first, per)) {
        const int64_t last = std::min(addSaturating(first, per), int64_t(wall.widthPanels)) - 1;
        for (const int64_t c : {first, last}) {
            const int64_t rows = displayRowCount(wall, c);
            if (!columnInCanvasWindow(wall, c) || rows <= 0 || !rowInCanvasWindow(wall, 0, c)
                || !rowInCanvasWindow(wall, rows - 1, c))
                return false;
        }
    }
    return true;
}

// Row sections under a manual window, which stands over their stack. One that shows every panel
// leaves the screen as it is without it: its margins take no unit, and the stacked sections are
// packed as ever. Otherwise each section is the lone screen of the panels the window shows of
// it (the window measured in the section's own pixels, its top a section's step lower each
// time), a section it does not reach left without panels.
std::vector<MemberPiece> sectionPiecesUnderWindow(const ScreenWall &wall)
{
    ScreenWall whole = memberAlone(wall, wall);
    whole.manualCanvasWidth.reset();
    whole.manualCanvasHeight.reset();
    whole.manualCanvasOffsetX = 0;
    whole.manualCanvasOffsetY = 0;
    // A lone screen's split column places nothing: the pieces are the sections.
    whole.canvasSplitCol.reset();
    whole.canvasSplitOffsetX = 0;
    whole.canvasSplitOffsetY = 0;
    if (windowShowsEverySection(wall))
        return {MemberPiece{std::move(whole), 0, 0}};
    std::vector<MemberPiece> pieces = memberPiecesAlone(whole, whole);
    const int64_t step = addSaturating(pixelHeight(wall), wall.canvasRowSpacingY);
    const int64_t pxW = panelPixelWidth(wall);
    for (size_t k = 0; k < pieces.size(); ++k) {
        MemberPiece &piece = pieces[k];
        ScreenWall &screen = piece.screen;
        // A piece reaching back over a tiled end column starts before its section.
        const int64_t reach = multiplySaturating(piece.firstDriven - piece.firstColumn, pxW);
        int64_t left = addSaturating(wall.manualCanvasOffsetX, reach);
        std::optional<int64_t> width = wall.manualCanvasWidth;
        if (screen.manualCanvasWidth) {
            // Its own columns only, within the window.
            const int64_t right = width ? std::min(addSaturating(left, *width),
                                                   addSaturating(screen.manualCanvasOffsetX, *screen.manualCanvasWidth))
                                        : addSaturating(screen.manualCanvasOffsetX, *screen.manualCanvasWidth);
            left = std::max(left, screen.manualCanvasOffsetX);
            width = std::max<int64_t>(right - left, 0);
        }
        screen.manualCanvasWidth = width;
        screen.manualCanvasHeight = wall.manualCanvasHeight;
        screen.manualCanvasOffsetX = left;
        screen.manualCanvasOffsetY = addSaturating(wall.manualCanvasOffsetY, -multiplySaturating(int64_t(k), step));
        // A window of one size runs to the stack's edge on the other axis: past this section's.
        if (!screen.manualCanvasWidth && !screen.manualCanvasHeight)
            continue;
        cropToShownPanels(piece);
    }
    return pieces;
}

std::vector<MemberPiece> workOutLonePieces(const ScreenWall &wall)
{
    if (plannedAsShownPanels(wall) && stackedSectionColumns(wall) > 0)
        return sectionPiecesUnderWindow(wall);
    if (plannedAsShownPanels(wall) && memberSectionColumns(wall) > 0) {
        MemberPiece piece{memberAlone(wall, wall), 0, 0};
        cropToShownRows(piece);
        return {std::move(piece)};
    }
    if (plannedAsShownPanels(wall)) {
        MemberPiece piece{memberAlone(wall, wall), 0, 0};
        cropToShownPanels(piece);
        return {std::move(piece)};
    }
    std::vector<MemberPiece> pieces = screenPiecesAlone(wall);
    if (pieces.size() > 1 && windowed(wall)) {
        for (MemberPiece &piece : pieces)
            cropToShownPanels(piece);
    }
    return pieces;
}

// Kept with the screen: the route and every page read them.
const std::vector<MemberPiece> &keptLonePieces(const ScreenWall &wall, WiringRoutingMode mode,
                                               std::shared_ptr<const void> &hold)
{
    static const std::array<char, 8> tags{};
    const ScreenWall *const alone[] = {&wall};
    hold = keptObject(alone, &tags[size_t(mode) % tags.size()], [&] {
        return std::shared_ptr<const void>(std::make_shared<const std::vector<MemberPiece>>(workOutLonePieces(wall)));
    });
    return *static_cast<const std::vector<MemberPiece> *>(hold.get());
}

} // namespace

std::optional<std::vector<MemberPiece>> membersCutToShownPanels(GroupMembers members)
{
    // Most groups have no window: nothing is copied for them.
    const auto windowedMember = [](const ScreenWall *member) { return windowed(*member) && usesProcessorUnits(*member); };
    if (members.size() < 2 || std::none_of(members.begin(), members.end(), windowedMember)
        || usesSplitCanvas(unitMembers(members)))
        return std::nullopt;
    std::vector<MemberPiece> pieces;
    pieces.reserve(members.size());
    bool cut = false;
    for (const ScreenWall *member : members) {
        MemberPiece &piece = pieces.emplace_back(MemberPiece{*member, 0, 0});
        ScreenWall &screen = piece.screen;
        // No plan reads a wiring: the pieces are planned and routed afresh.
        screen.signalWiring.reset();
        screen.powerWiring.reset();
        // Tiles place a member's cells their own way on the group's canvas: it stands as it is.
        if (!usesProcessorUnits(screen) || tilesShapeTheGrid(screen) || !activeCornerTiles(screen).empty()
            || !activeTriangleTiles(screen).empty() || !screen.bigTriangleTiles.empty())
            continue;
        cropToShownPanels(piece);
        if (piece.firstColumn == 0 && piece.firstRow == 0 && windowed(screen))
            continue; // its window shows no panel
        cut = cut || windowed(*member);
        // Its panels stand where they stood on the group's canvas (past the margins the window
        // holds before them): the first shown column's left edge, the first shown row's top
        // (below a half first row, half a panel higher than whole rows).
        const PixelRect canvas = memberCanvasRect(*member);
        screen.groupPanelCol = addSaturating(addSaturating(member->groupPanelCol, -canvas.x),
                                             multiplySaturating(piece.firstColumn, panelPixelWidth(*member)));
        screen.groupPanelRow = addSaturating(member->groupPanelRow, -canvas.y);
        if (piece.firstRow > 0)
            screen.groupPanelRow = addSaturating(screen.groupPanelRow, displayRowBottom(*member, piece.firstRow - 1, 0));
    }
    if (!cut)
        return std::nullopt;
    return pieces;
}

std::vector<MemberPiece> memberPiecesApart(const ScreenWall &member, const ScreenWall &first, WiringRoutingMode mode)
{
    std::vector<MemberPiece> pieces = memberPiecesAlone(member, first);
    // Sections stacked at the member's place as the same screen's alone: that screen, unless its
    // sections each on units of their own take fewer.
    if (stackedSectionColumns(member) > 0 && !validSplitColumn(member)) {
        ScreenWall alone = memberAlone(member, first);
        alone.canvasSplitCol.reset();
        alone.canvasSplitOffsetX = 0;
        alone.canvasSplitOffsetY = 0;
        const RunPlanRef whole = planUnits(alone, mode);
        int64_t sections = 0;
        bool exceeds = false;
        for (const MemberPiece &piece : pieces) {
            if (!hasRoutablePanels(piece.screen))
                continue;
            const RunPlanRef own = planUnits(piece.screen, mode);
            sections = addSaturating(sections, std::max<int64_t>(own->units, 1));
            exceeds = exceeds || own->lineExceedsUnit();
        }
        const bool sectionsFewer = !exceeds && (sections < whole->units || whole->lineExceedsUnit());
        if (!sectionsFewer)
            return {MemberPiece{std::move(alone), 0, 0}};
        return pieces;
    }
    // A piece in bands of rows stands whole on the group's canvas, its bands not side by side:
    // the screen of its rows whole is as much a cut of it as its bands each on units of their own.
    for (MemberPiece &piece : pieces) {
        if (!standsInColumnBands(piece.screen))
            continue;
        ScreenWall whole = piece.screen;
        whole.canvasSplitCols = 1;
        whole.canvasColSpacingX = 0;
        const RunPlanRef wholePlan = planUnits(whole, mode);
        const RunPlanRef bandsPlan = bandsApartPlan(piece.screen, mode);
        if (wholePlan->units < bandsPlan->units && (!wholePlan->lineExceedsUnit() || bandsPlan->lineExceedsUnit()))
            piece.screen = std::move(whole);
    }
    return pieces;
}

std::vector<MemberPiece> lonePieces(const ScreenWall &wall, WiringRoutingMode mode)
{
    std::shared_ptr<const void> hold;
    return keptLonePieces(wall, mode, hold);
}

bool sectionsStandApart(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (!usesProcessorUnits(wall) || memberSectionColumns(wall) <= 0)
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
    // One piece: the screen as that piece's panels, its units shown the fewest as the piece's are.
    if (held.size() == 1 && pieces.size() == 1)
        plan.fewestShown = held.front()->fewestShown;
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
// A screen under a manual window: the screen of the panels it shows.
std::optional<RunPlan> piecesApartPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (plannedAsShownPanels(wall))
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
        // A band the window shows none of stands nowhere on the canvas: it takes no room there.
        std::vector<const ScreenWall *> refs;
        for (const BandMember &member : members) {
            if (hasRoutablePanels(member.screen))
                refs.push_back(&member.screen);
        }
        if (!refs.empty()) {
            RunPlanRef together = planUnits(GroupMembers(refs), mode);
            if (!together->lineExceedsUnit() && together->units < plan.units) {
                plan = *together;
                plan.bandsTogether = true;
            }
            // The route plans the picture again from copies alike: held with the screen's plan.
            held.push_back(std::move(together));
        }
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

// The units a screen's panels need whatever the packing (panelsAsk), never more than the
// columns it drives.
int64_t ownFloor(const ScreenWall &wall)
{
    // A window beside or beyond every panel drives nothing: one idle unit, whatever its size.
    if (const DrivenPixels driven = drivenPixelSize(wall); driven.width <= 0 || driven.height <= 0)
        return 1;
    return std::max<int64_t>(std::min(panelsAsk(wall), drivenColumns(wall)), 1);
}

// The units the panels a window shows of row sections' stack ask for whatever the packing: their
// pixels over one unit's, and the widest and the tallest section's shown panels over its raster.
int64_t shownStackFloor(const std::vector<MemberPiece> &pieces)
{
    std::optional<UnitLimits> unit;
    PixelShare all;
    int64_t units = 1;
    for (const MemberPiece &piece : pieces) {
        if (!hasRoutablePanels(piece.screen))
            continue;
        if (!unit)
            unit = unitLimits(piece.screen);
        const PixelShare own = pixelShare(piece.screen, unit->pixels);
        all.alone = addSaturating(all.alone, own.alone);
        all.pixels = addSaturating(all.pixels, own.pixels);
        const DrivenPixels driven = drivenPixelSize(piece.screen);
        units = std::max({units, ceilDivide(driven.width, unit->rasterWidth), ceilDivide(driven.height, unit->rasterHeight)});
    }
    if (unit && unit->pixels > 0)
        units = std::max(units, addSaturating(all.alone, ceilDivide(all.pixels, unit->pixels)));
    return units;
}

// A lone screen's canvas cut into rows of units and bands of columns, of the cuts the searches
// try the one of the fewest units; `base` the units its panels ask for at least.
RunPlan zonedScreenPlan(const ScreenWall &wall, WiringRoutingMode mode, int64_t base);

RunPlan wholeScreenPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    if (std::optional<RunPlan> pieces = piecesApartPlan(wall, mode)) {
        // A window over part of row sections' stack: the stack it shows is cut as the whole stack
        // is (a unit may take the tail of one section and the head of the next, or the same
        // columns of several), where that takes fewer units than its sections apart.
        if (stackedSectionColumns(wall) > 0 && windowed(wall) && !windowShowsEverySection(wall)) {
            RunPlan stack = zonedScreenPlan(wall, mode, shownStackFloor(lonePieces(wall, mode)));
            if (!stack.lineExceedsUnit() && (pieces->lineExceedsUnit() || stack.units < pieces->units))
                return stack;
            pieces->fewestShown = stack.fewestShown && !pieces->lineExceedsUnit() && pieces->units <= stack.units;
        }
        return std::move(*pieces);
    }
    // The columns each take a unit at most, none left idle.
    return zonedScreenPlan(wall, mode, ownFloor(wall));
}

// Row sections stacked: a unit whose panels stand in several sections (the tail of one and the
// head of the next, or the same columns of several in a band cut across the stack) has each
// section's part chained on its own where its ports hold the chains so cut. A chain running on
// from one section's part into the next's would cross the screen between them: a cable as long
// as the section is wide. The unit count stays; the unit's runs are its parts'.
void keepChainsInSections(const ScreenWall &wall, WiringRoutingMode mode, RunPlan &plan)
{
    if (plan.zoneBands.empty() || plan.lineExceedsUnit() || !plan.lineCuts.empty())
        return;
    for (const ZoneBands &zone : plan.zoneBands) {
        if (!zone.chainCuts.empty() || zone.takesNextLeftover)
            return;
    }
    // The zones the plan was cut to, as the route takes them.
    CanvasZones zones = screenZonesOfUnitHeight(wall);
    const int64_t step = zones.sectionStep;
    if (zones.sectionColumns <= 0 || step <= 0 || zones.bandWidthLimit <= 0)
        return;
    takeCuts(zones, plan);
    const int64_t sections = ceilDivide(wall.widthPanels, zones.sectionColumns);
    std::vector<int64_t> tops;
    for (int64_t k = 1; k < sections; ++k)
        tops.push_back(multiplySaturating(k, step));
    if (tops.empty())
        return;
    // Where a zone column's zone row begins and ends (none past the last).
    const auto span = [&](const CanvasZones &of, int64_t row, int64_t column) {
        const std::vector<int64_t> &cuts = of.rowCutsIn(column);
        const int64_t top = row <= 0 || cuts.empty() ? std::numeric_limits<int64_t>::min()
                                                      : cuts[size_t(std::min<int64_t>(row, int64_t(cuts.size())) - 1)];
        const int64_t bottom = row < int64_t(cuts.size()) ? cuts[size_t(row)] : std::numeric_limits<int64_t>::max();
        return std::pair(top, bottom);
    };
    const auto sectionTopsIn = [&](std::pair<int64_t, int64_t> s) {
        std::vector<int64_t> within;
        for (const int64_t t : tops) {
            if (t > s.first && t < s.second)
                within.push_back(t);
        }
        return within;
    };
    // Only units alone in their zone that reach over a section's top are cut.
    std::vector<bool> crosses(plan.zoneBands.size(), false);
    bool any = false;
    for (size_t i = 0; i < plan.zoneBands.size(); ++i) {
        const ZoneBands &zone = plan.zoneBands[i];
        const int64_t row = zone.zone / zones.across;
        const int64_t column = zone.zone % zones.across;
        crosses[i] = zone.units == 1 && !sectionTopsIn(span(zones, row, column)).empty();
        any = any || crosses[i];
    }
    if (!any)
        return;
    // Every zone column's rows cut at the sections' tops too: each part of a unit in one section.
    CanvasZones fine = zones;
    const auto withTops = [&](std::vector<int64_t> cuts) {
        cuts.insert(cuts.end(), tops.begin(), tops.end());
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        return cuts;
    };
    if (fine.columnRowCuts.empty()) {
        fine.rowCuts = withTops(fine.rowCuts);
        fine.down = int64_t(fine.rowCuts.size()) + 1;
    } else {
        fine.down = 1;
        for (std::vector<int64_t> &cuts : fine.columnRowCuts) {
            cuts = withTops(std::move(cuts));
            fine.down = std::max(fine.down, int64_t(cuts.size()) + 1);
        }
    }
    const ScreenWall *const alone[] = {&wall};
    const RunPlan parts = zonedRunPlan(alone, mode, 1, fine);
    if (parts.lineExceedsUnit() || parts.unitRuns.size() != size_t(std::max<int64_t>(parts.units, 0)))
        return;
    // Each coarse zone's parts, in the order the route packs them (from the top, or from the
    // bottom where it starts there): their runs, and the first part's block size.
    struct Part
    {
        int64_t top = 0;
        UnitRuns runs;
        bool oneUnit = true;
    };
    std::map<int64_t, std::vector<Part>> partsOf;
    size_t at = 0;
    for (const ZoneBands &part : parts.zoneBands) {
        const int64_t column = part.zone % fine.across;
        const auto [top, bottom] = span(fine, part.zone / fine.across, column);
        const std::vector<int64_t> &coarse = zones.rowCutsIn(column);
        const auto row = int64_t(std::upper_bound(coarse.begin(), coarse.end(), top) - coarse.begin());
        Part p{top, {}, part.units == 1};
        for (int64_t u = 0; u < part.units && at < parts.unitRuns.size(); ++u, ++at) {
            p.runs.runs = addSaturating(p.runs.runs, parts.unitRuns[at].runs);
            if (u == 0)
                p.runs.blockSize = parts.unitRuns[at].blockSize;
        }
        partsOf[row * zones.across + column].push_back(p);
    }
    const bool bottomFirst = startsAtBottom(mode);
    const bool columnByColumn = routesColumnByColumn(mode);
    const int64_t portRuns = portsPerUnit(wall.processorType) / std::max<int64_t>(portMultiplier(wall), 1);
    size_t unit = 0;
    for (size_t i = 0; i < plan.zoneBands.size(); unit += size_t(std::max<int64_t>(plan.zoneBands[i].units, 0)), ++i) {
        ZoneBands &zone = plan.zoneBands[i];
        const auto found = partsOf.find(zone.zone);
        if (!crosses[i] || found == partsOf.end() || found->second.size() < 2 || unit >= plan.unitRuns.size())
            continue;
        std::vector<Part> &own = found->second;
        if (std::any_of(own.begin(), own.end(), [](const Part &p) { return !p.oneUnit; }))
            continue;
        std::sort(own.begin(), own.end(), [&](const Part &a, const Part &b) { return bottomFirst ? a.top > b.top : a.top < b.top; });
        int64_t runs = 0;
        for (const Part &p : own)
            runs = addSaturating(runs, p.runs.runs);
        const int64_t blockSize = own.front().runs.blockSize;
        if (runs > std::min(unitRunCapacity(wall, columnByColumn, blockSize), portRuns))
            continue;
        UnitRuns &held = plan.unitRuns[unit];
        plan.runs = addSaturating(plan.runs, runs - held.runs);
        held = {runs, blockSize};
        zone.chainCuts = sectionTopsIn(span(zones, zone.zone / zones.across, zone.zone % zones.across));
    }
}

RunPlan zonedScreenPlan(const ScreenWall &wall, WiringRoutingMode mode, int64_t base)
{
    const ScreenWall *const alone[] = {&wall};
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
        // Row sections, or panels under a window, may ask for more units than the bands of
        // their panels.
        const bool panelsAskMore = zones.sectionColumns > 0 || windowed(wall);
        RunPlan plan = zonedRunPlan(alone, mode, panelsAskMore ? base : 1, zones);
        if (!best || rank(plan) < rank(*best)) {
            plan.rowCuts = zones.rowCuts;
            best = std::move(plan);
        }
        return best->lineExceedsUnit() || best->units > 1;
    };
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
    // Row sections stacked: rows of units cut alike down the canvas leave a unit short where a
    // section ends; each row of units as tall as its one unit holds may take the tail of one
    // section and the head of the next.
    if (best && !best->lineExceedsUnit() && best->units > base) {
        if (const std::optional<CanvasZones> rows = sectionRowsOfOneUnit(wall, mode)) {
            RunPlan plan = zonedRunPlan(alone, mode, base, *rows);
            if (!plan.lineExceedsUnit() && plan.units < best->units) {
                plan.rowCuts = rows->rowCuts;
                best = std::move(plan);
            }
        }
    }
    // Row sections wider than one unit's raster: their stack cut across into bands of the same
    // columns of every section, each cut down as any canvas is (a zone of it may take several
    // units, where the plan's bands of columns are otherwise a unit each).
    if (best && !best->lineExceedsUnit() && best->units > base) {
        forEachSectionColumnsCut(wall, mode, [&](const CanvasZones &zones) {
            RunPlan plan = zonedRunPlan(alone, mode, base, zones);
            if (!plan.lineExceedsUnit() && plan.units < best->units) {
                plan.rowCuts = zones.rowCuts;
                plan.columnCuts = zones.columnCuts;
                plan.columnRowCuts = zones.columnRowCuts;
                best = std::move(plan);
            }
            return best->units > base;
        });
    }
    // Bands of whole columns, each cut down into units of its own rows: a narrow band's units
    // hold more rows than a wide band's. Taken only where they need fewer units.
    if (best && !best->lineExceedsUnit() && best->units > base) {
        if (std::optional<RunPlan> columns = columnBandRunPlan(wall, mode, best->units))
            best = std::move(*columns);
    }
    if (best) {
        // Only what the panels ask for whatever the packing shows that no fewer hold them: the
        // cuts searched are some of a stack's, not all.
        best->fewestShown = !best->lineExceedsUnit() && best->units <= base;
        keepChainsInSections(wall, mode, *best);
        return std::move(*best);
    }
    // A canvas laid out its own way is cut evenly over the units its size needs.
    CanvasZones own;
    own.alone = true;
    return bandedRunPlan(alone, mode, base, own);
}

// Row sections, each on units of its own (cut down to the panels a window shows of it), may take
// fewer units than sharing units down the stacked canvas, whose rows of units are cut alike over
// every section: the fewer then, with a window or without.
RunPlan workOutRunPlan(const ScreenWall &wall, WiringRoutingMode mode)
{
    RunPlan plan = wholeScreenPlan(wall, mode);
    if (plannedInPieces(plan) || memberSectionColumns(wall) <= 0)
        return plan;
    std::shared_ptr<const void> hold;
    const std::vector<MemberPiece> &sections = keptLonePieces(wall, mode, hold);
    std::vector<RunPlanRef> held;
    RunPlan apart = piecesPlan(wall, sections, mode, &RunPlan::memberUnits, &held);
    if (apart.lineExceedsUnit() || (!plan.lineExceedsUnit() && apart.units >= plan.units))
        return plan;
    apart.fewestShown = plan.fewestShown;
    const ScreenWall *const alone[] = {&wall};
    keepPiecePlans(alone, mode, std::move(held));
    return apart;
}

// The units a screen's panels need whatever the packing: their pixels over one unit's, and the
// box of the panels shown over one unit's raster; never more than the columns it drives. Pieces
// packed apart: each piece's.
int64_t canvasUnitFloor(const ScreenWall &wall)
{
    if (plannedAsShownPanels(wall) || sectionsStandApart(wall, wall.wiringRoutingMode))
        return piecesFloor(lonePieces(wall, wall.wiringRoutingMode));
    // Bands side by side: each band's panels, and the pixels they drive.
    if (standsInColumnBands(wall)) {
        if (!hasRoutablePanels(wall))
            return 1;
        int64_t units = pixelUnits(wall, unitLimits(wall).pixels);
        for (const BandPiece &band : columnBandPieces(wall)) {
            if (hasRoutablePanels(band.screen))
                units = std::max(units, ownFloor(band.screen));
        }
        return std::max<int64_t>(units, 1);
    }
    return ownFloor(wall);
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
    const ScreenWall &first = groupLead(members);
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
    const ScreenWall &first = groupLead(members);
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    if (driven.empty() || members.size() < 2)
        return std::nullopt;
    // Each member takes a unit at least and its pixels' worth: where that already reaches the
    // units together, nothing is to be won (and no member is packed).
    const int64_t capacity = unitLimits(first).pixels;
    int64_t atLeast = 0;
    for (const ScreenWall *wall : driven) {
        // A member that drives nothing (its window shows none of its panels) takes no unit.
        if (!hasRoutablePanels(*wall))
            continue;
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
        std::vector<MemberPiece> own = memberPiecesApart(*wall, first, mode);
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
                                                                                  : planUnits(piece.screen, mode));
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
// height on one grid: the top of the highest, the row height, and each member's rows down to its
// bottom from that top (0 for a member no unit drives). A member may stand lower by whole rows
// (staggered), as a member cut down to the rows its window shows does. None where the members
// stand otherwise (a split canvas, sections, bands of rows, half rows, tiles, off the grid).
struct EvenRows
{
    int64_t top = 0;
    int64_t height = 0;
    int64_t rows = 0; // down to the lowest member's bottom
    std::vector<int64_t> memberRows;
    bool staggered = false;
};

std::optional<EvenRows> evenRowsOf(GroupMembers members, const CanvasZones &zones)
{
    EvenRows even;
    std::optional<int64_t> top;
    for (const ScreenWall *wall : members) {
        if (!usesProcessorUnits(*wall))
            continue;
        if (wall->canvasSplitRows >= 2 || wall->canvasSplitCols >= 2 || zones.placedSplitColumn(*wall) || wall->firstRowHalf
            || wall->lastRowHalf || tilesShapeTheGrid(*wall) || !wall->bigTriangleTiles.empty()
            || wall->widthPanels <= 0 || wall->heightRows <= 0)
            return std::nullopt;
        const int64_t wallTop = zones.columnTop(*wall, 0);
        if (top && even.height != panelPixelHeight(*wall))
            return std::nullopt;
        top = std::min(top.value_or(wallTop), wallTop);
        even.height = panelPixelHeight(*wall);
    }
    if (!top || even.height <= 0)
        return std::nullopt;
    even.top = *top;
    for (const ScreenWall *wall : members) {
        if (!usesProcessorUnits(*wall)) {
            even.memberRows.push_back(0);
            continue;
        }
        const int64_t below = zones.columnTop(*wall, 0) - even.top;
        if (below % even.height != 0)
            return std::nullopt;
        even.staggered = even.staggered || below > 0;
        even.memberRows.push_back(addSaturating(below / even.height, wall->heightRows));
        even.rows = std::max(even.rows, even.memberRows.back());
    }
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
        const ScreenWall &first = groupLead(members);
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
    const ScreenWall &first = groupLead(members);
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
    // Bands cut down from members standing lower would stand them at the top: planned whole too.
    std::optional<PictureBands> bands;
    if (!windowed && !even->staggered)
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

// A group whose members are packed each in its own grid, its canvas cut into rows of units where
// one member's own plan cuts that member (its rows of units alone, in place on the group's
// canvas), the other members' panels in the row where their corners stand: that member's units
// stay a cut of its panels, and a member beside it may share one of them. Tried for each member
// whose own plan stands in rows of units; where every row's panels stand within one raster window
// and one unit's pixels, and the fewest take fewer units than `fewerThan` (and `base` at least), that plan, its row cuts
// kept (the route and the pages cut the canvas there).
std::optional<RunPlan> memberRowsPlan(GroupMembers members, WiringRoutingMode mode, const CanvasZones &together,
                                      int64_t base, int64_t fewerThan)
{
    const ScreenWall &first = groupLead(members);
    const std::vector<const ScreenWall *> driven = unitMembers(members);
    if (first.groupMirrorMode || first.groupUnifiedMode || driven.size() < 2 || !together.columnRowCuts.empty())
        return std::nullopt;
    const UnitLimits unit = unitLimits(first);
    std::optional<RunPlan> best;
    for (const ScreenWall *member : driven) {
        // Its own canvas must be the one it stands in on the group's: no window, split or bands.
        if (windowed(*member) || validSplitColumn(*member) || member->canvasSplitCols >= 2 || !hasRoutablePanels(*member))
            continue;
        const RunPlanRef own = planUnits(memberAlone(*member, first), mode);
        if (own->rowCuts.empty() || !own->columnCuts.empty() || own->lineExceedsUnit() || plannedInPieces(*own))
            continue;
        CanvasZones zones = together;
        const int64_t top = together.columnTop(*member, 0);
        zones.columnCuts.clear();
        zones.rowCuts.clear();
        for (const int64_t cut : own->rowCuts)
            zones.rowCuts.push_back(addSaturating(cut, top));
        zones.across = 1;
        zones.down = int64_t(zones.rowCuts.size()) + 1;
        // Each row's panels within one raster window, where the canvas places them, and within one
        // unit's pixels: the packing shares a row's pixels out over its chains alike, so that no
        // unit of a row may then take more than the unit has.
        struct RowBox
        {
            int64_t left, top, right, bottom, pixels;
        };
        std::map<int64_t, RowBox> boxes;
        bool fits = true;
        for (const ScreenWall *wall : driven) {
            const int64_t width = panelPixelWidth(*wall);
            for (const PanelCoord &panel : routablePanels(*wall)) {
                const int64_t left = zones.columnLeft(*wall, panel.col);
                const int64_t right = addSaturating(left, width);
                const int64_t rowTop = addSaturating(zones.columnTop(*wall, panel.col),
                                                     panel.row == 0 ? 0 : displayRowBottom(*wall, panel.row - 1, panel.col));
                const int64_t rowBottom =
                    addSaturating(zones.columnTop(*wall, panel.col), displayRowBottom(*wall, panel.row, panel.col));
                const auto [it, fresh] =
                    boxes.try_emplace(zones.zoneOf(*wall, panel.col, panel.row), RowBox{left, rowTop, right, rowBottom, 0});
                RowBox &box = it->second;
                box = {std::min(box.left, left), std::min(box.top, rowTop), std::max(box.right, right),
                       std::max(box.bottom, rowBottom), addSaturating(box.pixels, multiplySaturating(width, rowBottom - rowTop))};
                if (box.right - box.left > unit.rasterWidth || box.bottom - box.top > unit.rasterHeight
                    || box.pixels > unit.pixels) {
                    fits = false;
                    break;
                }
            }
            if (!fits)
                break;
        }
        if (!fits)
            continue;
        RunPlan plan = memberRunPlan(members, mode, base, zones);
        if (plan.lineExceedsUnit() || plan.units >= (best ? best->units : fewerThan))
            continue;
        plan.rowCuts = zones.rowCuts;
        best = std::move(plan);
    }
    return best;
}

RunPlan workOutRunPlan(GroupMembers members, WiringRoutingMode mode)
{
    if (const std::optional<std::vector<MemberPiece>> cut = membersCutToShownPanels(members)) {
        std::vector<const ScreenWall *> pieces;
        for (const MemberPiece &piece : *cut)
            pieces.push_back(&piece.screen);
        return *planUnits(GroupMembers(pieces), mode);
    }
    const ScreenWall &first = groupLead(members);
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
        const int64_t floor = zones.bandWidthLimit > 0 ? 1 : base;
        together = memberRunPlan(members, mode, floor, zones);
        if (std::optional<RunPlan> rows = memberRowsPlan(members, mode, zones, floor, together.units))
            together = std::move(*rows);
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
    const ScreenWall &first = groupLead(members);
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
    return members.empty() ? 1 : routingUnitCount(members, groupLead(members).wiringRoutingMode);
}

RunPlanRef planUnits(const ScreenWall &wall, WiringRoutingMode mode)
{
    const ScreenWall *const alone[] = {&wall};
    return planUnits(alone, mode);
}

} // namespace vm
