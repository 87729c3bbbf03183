/*
 * Lays out a group's screens on the editor canvas, taking pixel positions to points. groupLayout
 * runs the pass: it settles the points per panel first, since the frame, member rectangles,
 * subgroup frames, zones and coordinates are all scaled by it. One reference panel width, that of
 * the first screen with panels, gives the common pixel scale. With the canvas remap active,
 * members come from canvasTiles, which may cut a screen into several tiles; otherwise each screen
 * is one member that follows the drag. Members point at the caller's screens, which must outlive
 * the layout.
 */
#include "grid/GroupLayoutGeometry.h"

#include "grid/ScreenGridGeometry.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

constexpr double kMinimumFrameHeight = 240;

// Works on the 16 bytes of the RFC 4122 form and changes only the first. The result depends on
// nothing but its input, so a tile keeps its id from one pass to the next.
QUuid withFirstByte(const QUuid &id, uint8_t (*change)(uint8_t, int64_t), int64_t argument)
{
    QByteArray bytes = id.toRfc4122();
    bytes[0] = static_cast<char>(change(static_cast<uint8_t>(bytes[0]), argument));
    return QUuid::fromRfc4122(bytes);
}

// Keeps the order of the input, which matters because callers take the first entry as the one that
// decides.
std::vector<const ScreenWall *> wallsWithPanels(WallRefs walls)
{
    std::vector<const ScreenWall *> result;
    for (const ScreenWall *wall : walls)
        if (hasPanels(*wall))
            result.push_back(wall);
    return result;
}

// Unlike wallTitle, this falls back on the product even for a wall without columns. canvasTiles
// has skipped walls without panels by the time it asks.
QString wallLabel(const ScreenWall &wall)
{
    return wall.name.isEmpty() ? productShortLabel(wall) : wall.name;
}

// A wall's title: its name, else its product while it has columns; none otherwise.
QString wallTitle(const ScreenWall &wall)
{
    if (!wall.name.isEmpty())
        return wall.name;
    return wall.widthPanels > 0 ? productShortLabel(wall) : QString();
}

// The wall a tile's picture shows: the source with the tile's columns.
ScreenWall tileWall(const ScreenWall &source, int64_t panels)
{
    // A copy, so that the size functions measure just the tile's part while the source keeps its
    // full width.
    ScreenWall wall = source;
    wall.widthPanels = panels;
    return wall;
}

bool finitePositive(double value)
{
    // False for NaN and infinity as well as for zero and below.
    return std::isfinite(value) && value > 0;
}

// A fitted panel width at its lower bound of 2; a result that is no finite number (a manual
// canvas whose offset cancels its width divides by zero) ends there too.
double atLeastTwo(double fitted)
{
    return std::isfinite(fitted) ? std::max(fitted, 2.0) : 2.0;
}

} // namespace

QUuid splitPartTileID(const QUuid &wallID)
{
    // Inverting every bit of the byte means the second part's id can't equal the wall's own.
    return withFirstByte(wallID, [](uint8_t byte, int64_t) { return static_cast<uint8_t>(~byte); }, 0);
}

QUuid rowSectionTileID(const QUuid &wallID, int64_t section)
{
    // Section 1 is combined with 2 and section 2 with 3, so they differ from each other and from
    // the wall's id. canvasTiles gives section 0 the wall's own id and doesn't call this for it.
    return withFirstByte(
        wallID, [](uint8_t byte, int64_t j) { return static_cast<uint8_t>(byte ^ static_cast<uint8_t>((j + 1) & 0xff)); },
        section);
}

bool isCanvasRemapActive(WallRefs walls, bool showCanvasRemap)
{
    if (!showCanvasRemap)
        return false;
    // Any split column counts here, even one outside the wall's width, which canvasTiles then lays
    // out without a column split.
    return std::any_of(walls.begin(), walls.end(), [](const ScreenWall *wall) {
        return wall->groupCanvasY != 0 || wall->canvasSplitCol.has_value() || wall->canvasSplitRows >= 2;
    });
}

// Tries a column split first, then stacked row sections, then the whole wall, so a wall with both
// kinds of split is cut by column. The first tile carries the wall's own id and the further ones
// carry derived ids. Tiles refer to the walls by pointer.
std::vector<CanvasTile> canvasTiles(WallRefs walls)
{
    std::vector<CanvasTile> tiles;
    for (const ScreenWall *wall : walls) {
        if (!hasPanels(*wall))
            continue;
        const QString label = wallLabel(*wall);
        const int64_t width = wall->widthPanels;
        // Both parts need at least one column. A wall of 10 columns split at 4 gives tiles of 4
        // and 6; a split at 0 or 10 leaves nothing to cut and falls through.
        if (wall->canvasSplitCol && *wall->canvasSplitCol >= 1 && *wall->canvasSplitCol < width) {
            const int64_t c = *wall->canvasSplitCol;
            // The first part stands at groupCanvasY even when that is 0, while the cases below
            // then use groupPanelRow.
            tiles.push_back({wall->id, wall, wall->groupPanelCol, wall->groupCanvasY, c, label, false});
            tiles.push_back({splitPartTileID(wall->id), wall, wall->canvasSplitOffsetX, wall->canvasSplitOffsetY,
                             width - c, label + QStringLiteral(" Pt.2"), true});
            continue;
        }
        // A canvas y of 0 counts as not set here, so the row position stands in for it.
        const int64_t baseY = wall->groupCanvasY != 0 ? wall->groupCanvasY : wall->groupPanelRow;
        if (wall->canvasSplitRows >= 2) {
            const int64_t sections = wall->canvasSplitRows;
            // Rounded up, so the last section takes the remainder: 10 columns in 3 sections make
            // 4, 4 and 2.
            const int64_t per = ceilDivide(width, sections, width);
            // Sections are stacked one wall height plus the row spacing apart.
            const int64_t step = addSaturating(pixelHeight(*wall), wall->canvasRowSpacingY);
            // The stack stands past the margins its window holds before it, as on the group's canvas.
            const PixelRect canvas = memberCanvasRect(*wall);
            for (int64_t j = 0; j < sections; ++j) {
                const int64_t k = std::min(width - multiplySaturating(j, per), per);
                // Rounding up can use the columns before the sections run out: 5 columns in 4
                // sections make 2, 2 and 1, and the fourth would be empty.
                if (k < 1)
                    break;
                tiles.push_back({j == 0 ? wall->id : rowSectionTileID(wall->id, j), wall,
                                 addSaturating(wall->groupPanelCol, -canvas.x),
                                 addSaturating(addSaturating(baseY, -canvas.y), multiplySaturating(j, step)), k,
                                 j == 0 ? label : label + QStringLiteral(" R%1").arg(j + 1), j >= 1});
            }
            continue;
        }
        const PixelRect canvas = memberCanvasRect(*wall);
        tiles.push_back({wall->id, wall, addSaturating(wall->groupPanelCol, -canvas.x), addSaturating(baseY, -canvas.y),
                         width, label, false});
    }
    return tiles;
}

const ScreenWall *canvasFrameWall(WallRefs walls)
{
    if (walls.empty())
        return nullptr;
    const ScreenWall *first = walls.front();
    // A first screen inside a processor group frames nothing, so its manual canvas has no say in
    // the scale or the content size.
    return first->processorGroupID ? nullptr : first;
}

bool hasManualCanvasSize(const ScreenWall *framing)
{
    return framing && (framing->manualCanvasWidth || framing->manualCanvasHeight);
}

// Every position is divided by this one width, even for walls with other panels, so that equal
// pixel distances stay equal in points. Without any panels it is 1.
int64_t referencePanelPixelWidth(WallRefs walls)
{
    // A panel without pixels would divide every position by zero.
    for (const ScreenWall *wall : walls)
        if (hasPanels(*wall))
            return std::max<int64_t>(panelPixelWidth(*wall), 1);
    return 1;
}

std::optional<LayoutExtent> layoutExtent(WallRefs walls, bool remap)
{
    std::optional<LayoutExtent> extent;
    const auto widen = [&extent](int64_t right, int64_t bottom) {
        // The first tile or wall sets both edges and later ones only push them outwards. With no
        // panels anywhere the extent stays empty, and callers choose their own fallback.
        if (!extent)
            extent = LayoutExtent{right, bottom};
        extent->right = std::max(extent->right, right);
        extent->bottom = std::max(extent->bottom, bottom);
    };
    if (remap) {
        // A tile reaches as far across as its own columns but as far down as the whole source
        // wall.
        for (const CanvasTile &tile : canvasTiles(walls))
            widen(addSaturating(tile.canvasX, multiplySaturating(tile.displayPanels, panelPixelWidth(*tile.sourceWall))),
                  addSaturating(tile.canvasY, pixelHeight(*tile.sourceWall)));
        return extent;
    }
    for (const ScreenWall *wall : walls) {
        if (!hasPanels(*wall))
            continue;
        const PixelRect canvas = memberCanvasRect(*wall);
        // The margin before the panels is taken off here just as displayOrigin takes it off, so
        // the extent ends where the panels are drawn.
        widen(addSaturating(wall->groupPanelCol, pixelWidth(*wall) - canvas.x),
              addSaturating(wall->groupPanelRow, pixelHeight(*wall) - canvas.y));
    }
    return extent;
}

// Finds the points per panel in order of precedence: a fixed value without panels, a manual canvas
// width, a fit to both container sides, then a fit to the width alone. Zoom is applied only when
// the container has a height, and panelWFloor only in the last case.
double fittedPanelWidth(const GroupLayoutInput &input)
{
    if (wallsWithPanels(input.walls).empty())
        return 20;
    const double r = static_cast<double>(referencePanelPixelWidth(input.walls));
    const ScreenWall *framing = canvasFrameWall(input.walls);
    if (framing && framing->manualCanvasWidth && *framing->manualCanvasWidth > 0) {
        const double across =
            static_cast<double>(*framing->manualCanvasWidth) + static_cast<double>(framing->manualCanvasOffsetX);
        // The manual width fills the container: 1920 pixels with no offset, at 128 pixels per
        // panel in 960 points, give 64 points for each of 15 panels.
        return atLeastTwo(r * input.containerWidth / across);
    }
    const bool remap = isCanvasRemapActive(input.walls, input.options.showCanvasRemap);
    const std::optional<LayoutExtent> extent = layoutExtent(input.walls, remap);
    // The extent is measured in reference panels and the tighter side wins. At 128 pixels per
    // panel, 2560 × 1280 is 20 by 10 panels; in 400 × 150 points the width allows 20 and the
    // height 15, so 15 is taken.
    if (input.containerHeight > 0) {
        const double maxB = extent ? static_cast<double>(extent->bottom) / r : 0.0;
        const double hFit = maxB > 0 ? input.containerHeight / maxB : 20.0;
        const double maxR = extent ? static_cast<double>(extent->right) : r;
        const double wFit = maxR / r > 0 ? input.containerWidth / (maxR / r) : hFit;
        // Zoom multiplies the fit before the lower bound is applied, so zooming out can't take a
        // panel below 2 points.
        return atLeastTwo(std::min(wFit, hFit) * input.zoomLevel);
    }
    const int64_t rInt = static_cast<int64_t>(r);
    const int64_t maxR = extent ? extent->right : rInt;
    // Counts whole panels, rounded up, so a partly filled last panel gets its full room: 2600
    // pixels at 128 make 21 panels, and 420 points then give 20 each.
    const int64_t across = std::max<int64_t>(ceilDivide(maxR, rInt), 1);
    // The floor may make the content wider than the container; canvasFrameSize then grows with the
    // content.
    return std::max(atLeastTwo(input.containerWidth / static_cast<double>(across)), input.panelWFloor);
}

double panelWidthForPass(const GroupLayoutInput &input)
{
    // A locked width bypasses the fit, so neither a changed extent nor a changed container alters
    // the scale of the pass.
    return input.lockedPW ? *input.lockedPW : fittedPanelWidth(input);
}

namespace {

// The manual canvas measure plus the first member's offset, at the first member's panel width.
std::optional<double> manualContentSize(const GroupLayoutInput &input, double pw, bool horizontal)
{
    // Empty when this axis has no positive manual measure, which sends the caller to the measured
    // extent. Each axis decides separately, so a canvas with only a manual width still gets its
    // height from the members.
    const ScreenWall *framing = canvasFrameWall(input.walls);
    if (!framing || input.walls.empty())
        return std::nullopt;
    const std::optional<int64_t> &measure = horizontal ? framing->manualCanvasWidth : framing->manualCanvasHeight;
    if (!measure || *measure <= 0)
        return std::nullopt;
    const ScreenWall &first = *input.walls.front();
    const double offset = static_cast<double>(horizontal ? first.manualCanvasOffsetX : first.manualCanvasOffsetY);
    const double size = (static_cast<double>(*measure) + offset) * pw / static_cast<double>(panelPixelWidth(first));
    // An offset that cancels the measure, or a panel without pixels, ends at 1 instead of a
    // negative or infinite size.
    return finitePositive(size) ? std::max(size, 1.0) : 1.0;
}

} // namespace

double contentWidth(const GroupLayoutInput &input, double pw)
{
    if (const std::optional<double> manual = manualContentSize(input, pw, true))
        return *manual;
    const std::vector<const ScreenWall *> filled = wallsWithPanels(input.walls);
    // Without panels the content is one panel wide.
    if (filled.empty())
        return pw;
    const double r = static_cast<double>(referencePanelPixelWidth(input.walls));
    const std::optional<LayoutExtent> extent =
        layoutExtent(input.walls, isCanvasRemapActive(input.walls, input.options.showCanvasRemap));
    const double right = extent ? static_cast<double>(extent->right) : static_cast<double>(pixelWidth(*filled.front()));
    const double width = right * pw / r;
    return finitePositive(width) ? std::max(width, 1.0) : 1.0;
}

double contentHeight(const GroupLayoutInput &input, double pw)
{
    if (const std::optional<double> manual = manualContentSize(input, pw, false))
        return *manual;
    const double r = static_cast<double>(referencePanelPixelWidth(input.walls));
    const std::optional<LayoutExtent> extent =
        layoutExtent(input.walls, isCanvasRemapActive(input.walls, input.options.showCanvasRemap));
    // The extent's bottom edge counts from 0, so empty space above the topmost member is part of
    // the height.
    const double height = extent ? static_cast<double>(extent->bottom) / r * pw : pw;
    return finitePositive(height) ? std::max(height, 1.0) : 1.0;
}

QSizeF canvasFrameSize(const GroupLayoutInput &input, double pw)
{
    const double content = contentWidth(input, pw);
    // With a container height the frame follows the content's width, even when that is narrower
    // than the container. Without one it fills at least the container's width.
    const double width = input.containerHeight > 0 ? std::max(content, 1.0) : std::max(input.containerWidth, content);
    return {width, std::max(contentHeight(input, pw), kMinimumFrameHeight)};
}

// Scales the stored position first and adds the drag offset after, because the offset is already
// in points. At 20 points per 128 pixels, column 256 lies at 40. The stored position itself
// doesn't change while dragging.
QPointF displayOrigin(const ScreenWall &wall, double pw, int64_t referenceWidth, const GroupLayoutDrag &drag)
{
    const double r = static_cast<double>(referenceWidth);
    // The panels stand past the margins the member's window holds left of and above them, where
    // the group's canvas and every file put them.
    const PixelRect canvas = memberCanvasRect(wall);
    QPointF origin(static_cast<double>(addSaturating(wall.groupPanelCol, -canvas.x)) / r * pw,
                   static_cast<double>(addSaturating(wall.groupPanelRow, -canvas.y)) / r * pw);
    // The subgroup id must be present before it is compared: two empty optionals are equal, so
    // every wall without a subgroup would otherwise move along.
    const bool dragged = drag.draggingID == wall.id
                         || (drag.draggingSubgroupID && drag.draggingSubgroupID == wall.subgroupID);
    if (dragged)
        origin += drag.offset;
    return origin;
}

// ---- Zones ----------------------------------------------------------------------------------

double ZoneGrid::xAt(int64_t x) const
{
    // Divides by the canvas width, which processorZoneGrid has checked to be positive before it
    // returns a grid. Pixel 640 of 2560 on a drawing 400 wide lies at 100.
    return static_cast<double>(x) / static_cast<double>(canvasWidth) * drawing.width();
}

double ZoneGrid::yAt(int64_t y) const
{
    return static_cast<double>(y) / static_cast<double>(canvasHeight) * drawing.height();
}

std::vector<double> ZoneGrid::verticalDividers() const
{
    std::vector<double> positions;
    // Cuts on or beyond the canvas's edges are left out, as they would divide nothing.
    for (const int64_t cut : units.zones.columnCuts)
        if (cut > 0 && cut < canvasWidth)
            positions.push_back(xAt(cut));
    return positions;
}

std::vector<double> ZoneGrid::horizontalDividers() const
{
    std::vector<double> positions;
    for (const int64_t cut : units.zones.rowCuts)
        if (cut > 0 && cut < canvasHeight)
            positions.push_back(yAt(cut));
    return positions;
}

std::vector<ZoneGrid::BandDivider> ZoneGrid::bandDividers() const
{
    std::vector<BandDivider> dividers;
    const CanvasZones &zones = units.zones;
    // Serves zones whose columns have row cuts of their own. Each divider then spans one zone
    // column, not the whole canvas.
    if (zones.columnRowCuts.empty())
        return dividers;
    for (int64_t k = 0; k < zones.across; ++k) {
        const int64_t left = std::max<int64_t>(zones.zoneLeft(k), 0);
        // The last column has no right neighbour and ends at the canvas edge. Clipping can leave a
        // column without width, and the test below drops its dividers.
        const int64_t right = std::min<int64_t>(k + 1 < zones.across ? zones.zoneLeft(k + 1) : canvasWidth, canvasWidth);
        for (const int64_t y : zones.rowCutsIn(k)) {
            if (y > 0 && y < canvasHeight && left < right)
                dividers.push_back({yAt(y), xAt(left), xAt(right)});
        }
    }
    return dividers;
}

std::vector<ZoneGrid::Cut> ZoneGrid::unitCuts() const
{
    std::vector<Cut> cuts;
    for (const UnitCut &cut : units.cuts) {
        const int64_t top = units.rowTop(cut.zoneRow, cut.zoneColumn);
        // A unit cut runs only through its own zone row, clipped to the canvas. One left without
        // height by the clipping is skipped.
        const int64_t bottom = std::min(units.rowBottom(cut.zoneRow, canvasHeight, cut.zoneColumn), canvasHeight);
        if (cut.x <= 0 || cut.x >= canvasWidth || top >= bottom)
            continue;
        cuts.push_back({xAt(cut.x), yAt(top), yAt(bottom)});
    }
    return cuts;
}

std::vector<ZoneGrid::Label> ZoneGrid::labels() const
{
    std::vector<Label> labels;
    for (const UnitCell &cell : units.cells) {
        const int64_t column = units.zoneColumn(cell.zone);
        const int64_t top = units.rowTop(cell.zoneRow, column);
        // A cell that starts past the canvas has no visible part to label. Cells that merely reach
        // past it are clipped below.
        if (cell.left >= canvasWidth || top >= canvasHeight)
            continue;
        Label label{unitCellTitle(shortName, cell), std::nullopt, xAt(std::max<int64_t>(cell.left, 0)),
                    xAt(std::min(cell.right, canvasWidth)), yAt(top),
                    yAt(std::min(units.rowBottom(cell.zoneRow, canvasHeight, column), canvasHeight))};
        // The cell at the canvas origin goes without coordinates. Elsewhere the text gives the
        // unclipped left edge in canvas pixels.
        if (cell.left != 0 || top != 0)
            label.origin = QStringLiteral("(%1, %2)").arg(cell.left).arg(top);
        labels.push_back(std::move(label));
    }
    return labels;
}

std::optional<ZoneGrid> processorZoneGrid(const GroupLayoutInput &input, bool remap, double pointsPerPixel)
{
    const std::vector<const ScreenWall *> filled = wallsWithPanels(input.walls);
    // The first shown wall with panels decides the group, so the shown walls are taken to belong
    // together.
    if (filled.size() < 2 || !filled.front()->processorGroupID)
        return std::nullopt;
    const QUuid groupID = *filled.front()->processorGroupID;
    // Units are planned over the group's members with panels in the store, not just over the walls
    // shown, and in store order.
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &wall : input.storeWalls)
        if (wall.processorGroupID == groupID && hasPanels(wall))
            members.push_back(&wall);
    if (members.empty())
        return std::nullopt;
    // With fewer than two main units there are no borders between zones to show.
    if (unitPlan(WallRefs(members)).mainUnits < 2)
        return std::nullopt;

    ZoneGrid grid;
    grid.canvasWidth = canvasWidth(WallRefs(members));
    grid.canvasHeight = canvasHeight(WallRefs(members));
    // The remap moves tiles away from the members' stored places, so the canvas is measured by the
    // tiles' extent instead.
    if (remap) {
        if (const std::optional<LayoutExtent> extent = layoutExtent(input.walls, true)) {
            grid.canvasWidth = extent->right;
            grid.canvasHeight = extent->bottom;
        }
    }
    // Guards the divisions in xAt and yAt. The negated test also rejects a NaN scale.
    if (grid.canvasWidth <= 0 || grid.canvasHeight <= 0 || !(pointsPerPixel > 0))
        return std::nullopt;
    grid.shortName = shortName(groupLead(filled).processorType);
    // At the members' own scale, so that every edge falls on the panel edge it is cut at.
    grid.drawing = QSizeF(double(grid.canvasWidth) * pointsPerPixel, double(grid.canvasHeight) * pointsPerPixel);
    grid.units = groupUnitCells(WallRefs(members));
    return grid;
}

// ---- The whole pass -------------------------------------------------------------------------

GroupLayout groupLayout(const GroupLayoutInput &input)
{
    GroupLayout layout;
    layout.options = input.options;
    // Set before anything else that is measured, since the frame, content and members below read
    // it. The reference width is at least 1, so the scale derived from the two never divides by
    // zero.
    layout.pw = panelWidthForPass(input);
    layout.referenceWidth = referencePanelPixelWidth(input.walls);
    layout.remap = isCanvasRemapActive(input.walls, input.options.showCanvasRemap);
    layout.frame = canvasFrameSize(input, layout.pw);
    layout.content = {contentWidth(input, layout.pw), contentHeight(input, layout.pw)};
    layout.manualCanvasFrame = hasManualCanvasSize(canvasFrameWall(input.walls));

    const double pointsPerPixel = layout.pw / static_cast<double>(layout.referenceWidth);
    // A member covers its picture: its own pixel rectangle at the canvas's pixels-to-points scale.
    const auto pictureSize = [pointsPerPixel](const ScreenWall &wall) {
        return QSizeF(static_cast<double>(gridWidth(wall)) * pointsPerPixel,
                      static_cast<double>(gridHeight(wall)) * pointsPerPixel);
    };
    if (layout.remap) {
        // Tiles take no part in dragging: the drag offset isn't applied and none is marked as
        // dragged, in keeping with draggableMemberAt, which finds nothing in a remap.
        for (const CanvasTile &tile : canvasTiles(input.walls)) {
            const QPointF origin(static_cast<double>(tile.canvasX) * pointsPerPixel,
                                 static_cast<double>(tile.canvasY) * pointsPerPixel);
            LayoutMember member{tile.id, tile.sourceWall, tile.displayPanels,
                                QRectF(origin, pictureSize(tileWall(*tile.sourceWall, tile.displayPanels))),
                                pointsPerPixel, tile.label, tile.isPart2, true, false};
            layout.members.push_back(std::move(member));
        }
    } else {
        // Held back and appended last, so draggableMemberAt, which searches from the end, meets
        // the dragged member before any it overlaps. The others keep their order.
        std::optional<LayoutMember> dragged;
        for (const ScreenWall *wall : input.walls) {
            const QPointF origin = displayOrigin(*wall, layout.pw, layout.referenceWidth, input.drag);
            LayoutMember member{wall->id, wall, wall->widthPanels, QRectF(origin, pictureSize(*wall)),
                                pointsPerPixel, wallTitle(*wall), false, false, input.drag.draggingID == wall->id};
            if (member.isDragged && !dragged)
                dragged = std::move(member);
            else
                layout.members.push_back(std::move(member));
        }
        if (dragged)
            layout.members.push_back(std::move(*dragged));
    }

    // Subgroup frames: every member at pw per panel, its rows at its own pixel proportions.
    std::vector<QUuid> subgroups;
    // Collects each subgroup once, in order of first appearance, so the frames come out in a
    // stable order.
    for (const ScreenWall *wall : input.walls)
        if (wall->subgroupID && std::find(subgroups.begin(), subgroups.end(), *wall->subgroupID) == subgroups.end())
            subgroups.push_back(*wall->subgroupID);
    for (const QUuid &subgroup : subgroups) {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        int64_t count = 0;
        for (const ScreenWall *wall : input.walls) {
            if (wall->subgroupID != subgroup || !hasPanels(*wall))
                continue;
            // The origin includes the drag offset, so the frame travels with a dragged subgroup
            // and stretches when one member is dragged alone.
            const QPointF origin = displayOrigin(*wall, layout.pw, layout.referenceWidth, input.drag);
            const double right = origin.x() + static_cast<double>(wall->widthPanels) * layout.pw;
            // Height in panel widths times pw: 1080 pixels with panels 120 wide are 9 panel
            // widths, so 180 points at a pw of 20.
            const double bottom = origin.y()
                                  + safeDivide(static_cast<double>(pixelHeight(*wall)),
                                               static_cast<double>(panelPixelWidth(*wall)))
                                        * layout.pw;
            // The first member sets the bounds. Starting from the zeros would stretch every frame
            // to the canvas origin.
            minX = count == 0 ? origin.x() : std::min(minX, origin.x());
            minY = count == 0 ? origin.y() : std::min(minY, origin.y());
            maxX = count == 0 ? right : std::max(maxX, right);
            maxY = count == 0 ? bottom : std::max(maxY, bottom);
            ++count;
        }
        // A subgroup with a single member that has panels gets no frame.
        if (count >= 2)
            layout.subgroupFrames.push_back({subgroup, QRectF(minX, minY, maxX - minX, maxY - minY)});
    }

    if (input.options.showProcessorZones)
        layout.zones = processorZoneGrid(input, layout.remap, pointsPerPixel);

    if (input.options.showCoords) {
        const std::vector<const ScreenWall *> filled = wallsWithPanels(input.walls);
        // A lone screen has no neighbours to be placed against, so it gets no coordinates.
        if (filled.size() >= 2)
            for (const ScreenWall *wall : filled) {
                // The label moves with the drag, but its text shows the stored position, which
                // stays the same until a new one is written.
                const QPointF origin = displayOrigin(*wall, layout.pw, layout.referenceWidth, input.drag);
                layout.coordinates.push_back({QStringLiteral("(%1, %2)").arg(wall->groupPanelCol).arg(wall->groupPanelRow),
                                              origin + QPointF(4, 4),
                                              origin.y() + double(pixelHeight(*wall)) * pointsPerPixel});
            }
    }
    return layout;
}

std::optional<QUuid> draggableMemberAt(const GroupLayout &layout, QPointF point)
{
    if (layout.remap)
        return std::nullopt;
    // Searches from the end so that, where members overlap, the later one is picked, the dragged
    // one included.
    for (auto it = layout.members.rbegin(); it != layout.members.rend(); ++it)
        if (it->rect.contains(point))
            return it->id;
    return std::nullopt;
}

double memberTitleFontSize(double pw)
{
    // Follows the panel width between its bounds: a pw of 10 gives 7, 16 gives 8.8, and from 20 on
    // it stays at 11.
    return std::clamp(pw * 0.55, 7.0, 11.0);
}

double coordinateFontSize(double pw)
{
    // Grows more slowly than the title: a pw of 20 gives 9, and 12 is reached only near 27.
    return std::clamp(pw * 0.45, 8.0, 12.0);
}

double zoneTitleFontSize(double pw)
{
    return std::clamp(pw * 0.7, 9.0, 14.0);
}

double zoneOriginFontSize(double pw)
{
    // Three quarters of the zone title: a title of 14 gives 10.5, while one of 9 would give 6.75
    // and is raised to 7.
    return std::max(0.75 * zoneTitleFontSize(pw), 7.0);
}

} // namespace vm
