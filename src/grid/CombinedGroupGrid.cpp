/*
 * Draws a group of screens as one picture: the members' grids at their places on a shared canvas,
 * with outlines, overlap marks, processor zones, labels, guides and an overlay.
 * paintCombinedGroupGrid() first has combinedGroupGeometry() settle the walls to draw, their
 * items, the canvas size and the scale; the drawing steps then share that geometry and use
 * pointsPerPixel() to turn canvas pixels into points. Zones are worked out in canvas pixels
 * without a painter and converted only when drawn. The steps run from back to front, so their
 * order decides what covers what. The geometry holds pointers to the caller's walls, which must
 * outlive it.
 */
#include "grid/CombinedGroupGrid.h"

#include "grid/AnchoredText.h"
#include "grid/CompositeGrid.h"
#include "grid/FramedPainting.h"
#include "grid/GroupLayoutGeometry.h"
#include "grid/GroupUnitCells.h"
#include "grid/LabelPlacement.h"
#include "grid/PaintStrokes.h"
#include "grid/RenderColors.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "grid/ScreenGridOverlay.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vm {

namespace {

// In points: labels stand this far inside their zone's or member's top-left corner, and at
// least a gap from each other.
constexpr double kLabelInset = 4;
constexpr double kLabelGap = 3;

// Measures the item's own copy of the wall, whose panel count is narrowed for a part, so a part
// gets its own width and not the whole member's.
int64_t itemWidth(const CombinedGroupItem &item)
{
    return pixelWidth(item.wall);
}

int64_t itemHeight(const CombinedGroupItem &item)
{
    return pixelHeight(item.wall);
}

// Keeps a NaN or an infinity from a division out of the scale.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// A windowed member's title pill over the part of it the picture draws, as its own picture puts
// the pill over its window. `shown` is in the member's pixels.
void drawShownPill(QPainter &painter, const QRectF &shown, const QString &title, const QString &resolution,
                   double scale)
{
    OverlayContent content;
    content.firstName = title;
    content.resText = resolution;
    content.showTitles = true;
    // The overlay gets the shown area's size as its whole canvas, so the pill is placed by the
    // window and not by the full grid.
    paintInFrame(painter, shown, false, [&] { paintOverlay(painter, OverlaySpec{content, shown.size(), scale, {}}); });
}

// Draws each item in a frame of its own, scaled so that one unit is one member pixel. The pill
// comes from one of three places: paintScreenGrid() for a whole member without a window,
// drawShownPill() for a windowed one, paintScreenGridPill() for a part without a window.
void drawMemberGrids(QPainter &painter, const CombinedGroupSpec &spec, const CombinedGroupGeometry &geometry)
{
    const CombinedGroupOptions &o = spec.options;
    const double scale = geometry.pointsPerPixel();
    for (const CombinedGroupItem &item : geometry.items) {
        const QRectF box = combinedItemBox(geometry, item);
        // Panels outside a member's window get no signal: the picture shows what the units
        // drive, black elsewhere, as the member's own picture does.
        const QRectF shown = combinedItemShownBox(geometry, item);
        if (box.isEmpty() || shown.isEmpty())
            continue;
        const ScreenWall &member = item.member ? *item.member : item.wall;
        // The window is either the member's own manual canvas or an area the group layout set on
        // the item.
        const bool windowed = hasManualCanvas(member) || item.shown.has_value();
        // A part shows its columns of the whole member (a tile only where the member has it),
        // under the part's own pill.
        const bool part = item.member && item.member->widthPanels != item.wall.widthPanels;
        paintInFrame(painter, box, true, [&] {
            // The frame's origin is the box's corner, so the shown area is shifted by it. The clip
            // is set before painter.scale() and is therefore in points; after it, the same
            // rectangle would be scaled a second time.
            if (windowed)
                painter.setClipRect(shown.translated(-box.topLeft()), Qt::IntersectClip);
            painter.scale(scale, scale);
            GridSpec grid{part ? member : item.wall};
            grid.scale = scale;
            // A group treated as one has a single pill, which combinedOverlaySpec() adds, so the
            // members draw none.
            const bool pill = o.showTitles && !o.treatAsOne;
            grid.showPill = pill && !part && !windowed;
            grid.showPanelLabels = o.showPanelLabels;
            // With two or more members the guides run across the whole canvas instead and are
            // drawn by paintCombinedGroupGrid().
            grid.showGuideLines = o.showGuideLines && !geometry.remap && geometry.placed.size() == 1;
            grid.showSmpte = o.showSmpte && isProjector(item.wall);
            painter.save();
            // The whole member is drawn, moved left by the columns before the part. With a first
            // column of 4 and a step of 100 pixels it starts at -400, which puts column 4 at the
            // box's left edge. The restore below keeps this shift away from the pill.
            if (part)
                painter.translate(-double(item.firstColumn * projectorStepX(member)), 0);
            paintScreenGrid(painter, grid);
            painter.restore();
            if (!pill)
                return;
            if (windowed) {
                drawShownPill(painter,
                              QRectF((shown.topLeft() - box.topLeft()) / scale, shown.size() / scale),
                              overlayTitle(member),
                              part ? resolutionText(item.wall) : compositeResolutionLabel(member), scale);
            } else if (part) {
                // Built from the narrowed wall, so the pill is laid out over the part's columns
                // and not over the whole member's.
                GridSpec own{item.wall};
                own.scale = scale;
                own.showPill = true;
                paintScreenGridPill(painter, own);
            }
        });
    }
}

void drawMemberOutlines(QPainter &painter, const CombinedGroupGeometry &geometry)
{
    painter.setPen(strokePen(kWhiteColor, 2));
    painter.setBrush(Qt::NoBrush);
    for (const CombinedGroupItem &item : geometry.items) {
        const QRectF box = combinedItemShownBox(geometry, item);
        // The pen is 2 wide and centred on its path, so moving the path in by 1 keeps the line
        // inside the box and off the neighbours.
        if (!box.isEmpty())
            painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
}

// Where members stand over one another on the canvas the later one's panels hide the earlier
// one's: the pixels they share are marked, as the pages name them (canvasOverlaps).
// The shared pixels are painted once, as the union of every two members' shared areas: members
// many deep on one place share one area many times over.
void drawMemberOverlaps(QPainter &painter, const CombinedGroupGeometry &geometry)
{
    QRegion shared;
    // QRegion counts in int while canvas pixels are 64-bit. Limiting position and size to a
    // quarter of the range each keeps their sum, the far edge, within half of it, so it cannot
    // overflow.
    const auto clamped = [](int64_t value) {
        return int(std::clamp<int64_t>(value, std::numeric_limits<int>::min() / 4, std::numeric_limits<int>::max() / 4));
    };
    for (const CanvasOverlap &overlap : canvasOverlaps(GroupMembers(geometry.placed))) {
        for (const PixelRect &area : overlap.areas) {
            shared += QRect(clamped(area.x), clamped(area.y), clamped(area.width), clamped(area.height));
        }
    }
    if (shared.isEmpty())
        return;
    const double ppp = geometry.pointsPerPixel();
    // The union is formed in whole pixels and scaled afterwards. A region hands out its area as
    // separate rectangles; simplified() merges them, so the red line follows the outer outline and
    // not the seams between them.
    QPainterPath outline;
    for (const QRect &area : shared)
        outline.addRect(QRectF(double(area.x()) * ppp, double(area.y()) * ppp, double(area.width()) * ppp,
                               double(area.height()) * ppp));
    painter.setPen(strokePen(kRedColor, 2));
    painter.setBrush(withOpacity(kRedColor, 0.35));
    painter.drawPath(outline.simplified());
}

QString originText(int64_t x, int64_t y)
{
    return QLatin1Char('(') + QString::number(x) + QStringLiteral(", ") + QString::number(y) + QLatin1Char(')');
}

// The zones of the group canvas, cut short by a smaller (remapped) canvas, and the cells of the
// units in them, each named after its units.
CombinedZones zonesOfCells(const GroupUnitCells &cells, GroupPixels canvas, const QString &unitName)
{
    const CanvasZones &grid = cells.zones;
    CombinedZones zones;
    zones.canvasWidth = canvas.width;
    zones.canvasHeight = canvas.height;
    // Stores each zone's right edge and ends with the canvas width. With zones starting at 0, 1920
    // and 3840 on a canvas 3000 wide, the edges are 1920 and 3000: the second is cut short and
    // ends the loop.
    for (int64_t i = 1; i <= grid.across; ++i) {
        const int64_t edge = i < grid.across ? grid.zoneLeft(i) : canvas.width;
        zones.columnEdges.push_back(std::min(edge, canvas.width));
        if (edge >= canvas.width)
            break;
    }
    // Zone rows across the canvas; a group standing as one screen in bands of columns has each
    // band's rows cut on their own, a cut across its band only.
    if (grid.columnRowCuts.empty()) {
        for (int64_t j = 1; j <= grid.down; ++j) {
            const int64_t edge = j < grid.down ? grid.zoneTop(j) : canvas.height;
            zones.bandEdges.push_back(std::min(edge, canvas.height));
            if (edge >= canvas.height)
                break;
        }
    } else {
        // Only the closing edge is stored. drawZoneLines() skips the last edge, so no line crosses
        // the full width and the rows show through bandCuts alone.
        zones.bandEdges.push_back(canvas.height);
        for (int64_t k = 0; k < grid.across; ++k) {
            const int64_t left = grid.zoneLeft(k);
            const int64_t right = std::min(k + 1 < grid.across ? grid.zoneLeft(k + 1) : canvas.width, canvas.width);
            // Cuts on the canvas's top or bottom edge part nothing and are dropped, as are those
            // of a column that starts beyond a shortened canvas.
            for (const int64_t y : grid.rowCutsIn(k)) {
                if (y > 0 && y < canvas.height && left < right)
                    zones.bandCuts.push_back({y, left, right});
            }
        }
    }
    // A cut between units runs only through its own zone row. A row wholly below a shortened
    // canvas leaves top at or past bottom, and its cut is dropped.
    for (const UnitCut &cut : cells.cuts) {
        const int64_t top = cells.rowTop(cut.zoneRow, cut.zoneColumn);
        const int64_t bottom = std::min(cells.rowBottom(cut.zoneRow, canvas.height, cut.zoneColumn), canvas.height);
        if (cut.x > 0 && cut.x < canvas.width && top < bottom)
            zones.unitCuts.push_back({cut.x, top, bottom});
    }
    for (const UnitCell &cell : cells.cells) {
        const int64_t left = std::max<int64_t>(cell.left, 0);
        const int64_t column = cells.zoneColumn(cell.zone);
        const int64_t top = cells.rowTop(cell.zoneRow, column);
        // A cell that starts past the right or bottom edge has nothing on the canvas to name.
        if (left >= canvas.width || top >= canvas.height)
            continue;
        const int64_t right = std::min(cell.right, canvas.width);
        const int64_t bottom = std::min(cells.rowBottom(cell.zoneRow, canvas.height, column), canvas.height);
        const QRectF rect(double(left), double(top), double(right - left), double(bottom - top));
        // The rectangle is limited to the canvas, while the origin text gives the cell's unclipped
        // left, which can be negative. A cell at (0, 0) gets no origin text.
        CombinedZones::Label label{rect, unitCellTitle(unitName, cell), std::nullopt};
        if (cell.left != 0 || top != 0)
            label.origin = originText(cell.left, top);
        zones.labels.push_back(std::move(label));
    }
    return zones;
}

void drawZoneLines(QPainter &painter, const CombinedGroupSpec &spec, const CombinedGroupGeometry &geometry,
                   const CombinedZones &zones)
{
    const QSizeF canvas = geometry.canvasSize();
    const double W = canvas.width();
    const double H = canvas.height();
    const double ppp = geometry.pointsPerPixel();
    const double overlayScale = spec.options.processorOverlayScale;
    painter.setPen(strokePen(withOpacity(kYellowColor, 0.9), 2.75 * overlayScale));
    // Dashes are built by hand, 6 points on and 4 off, because Qt's dash patterns count in pen
    // widths and would stretch with the overlay scale. The last dash stops at the line's end: a
    // line of 24 points gets 0 to 6, 10 to 16 and 20 to 24.
    std::vector<QLineF> dashes;
    // The last column edge is the canvas border and gets no line; the same goes for the last band
    // edge below.
    for (size_t i = 0; i + 1 < zones.columnEdges.size(); ++i) {
        const int64_t edge = zones.columnEdges[i];
        if (edge <= 0 || edge >= zones.canvasWidth)
            continue;
        const double x = double(edge) * ppp;
        for (double s = 0; s < H; s += 10)
            dashes.emplace_back(x, s, x, std::min(H, s + 6));
    }
    for (size_t j = 0; j + 1 < zones.bandEdges.size(); ++j) {
        const double y = double(zones.bandEdges[j]) * ppp;
        for (double s = 0; s < W; s += 10)
            dashes.emplace_back(s, y, std::min(W, s + 6), y);
    }
    // These dashes start at the band's own left edge, not at the canvas's, and stop at its right
    // edge.
    for (const CombinedZones::BandCut &cut : zones.bandCuts) {
        const double y = double(cut.y) * ppp;
        const double right = std::min(W, double(cut.right) * ppp);
        for (double s = double(cut.left) * ppp; s < right; s += 10)
            dashes.emplace_back(s, y, std::min(right, s + 6), y);
    }
    for (const CombinedZones::Cut &cut : zones.unitCuts) {
        const double x = double(cut.x) * ppp;
        const double bottom = std::min(H, double(cut.bottom) * ppp);
        for (double s = double(cut.top) * ppp; s < bottom; s += 10)
            dashes.emplace_back(x, s, x, std::min(bottom, s + 6));
    }
    painter.drawLines(dashes.data(), int(dashes.size()));
}

// The zones' titles, then their origins, then the members' positions: each label measured with
// the font it is drawn in and placed clear of those before it, a title within its zone's width
// at its top, an origin or position moved down below a label it would cover.
void drawLabels(QPainter &painter, const CombinedGroupSpec &spec, const CombinedGroupGeometry &geometry,
                const std::optional<CombinedZones> &zones)
{
    const double scale = deviceScale(painter);
    const double ppp = geometry.pointsPerPixel();
    // One placer serves titles, origins and positions, so the order of drawing is also the order
    // of priority.
    LabelPlacer placer(kLabelGap);
    // Measures the text, asks the placer for a spot and draws it there. The placer may return no
    // box, and then the label is left out.
    const auto draw = [&](const QString &text, const QFont &font, double size, const QPointF &at, double floor) {
        const std::optional<QRectF> box = placer.place(QRectF(at, anchoredTextSize(text, font, size, scale)), floor);
        if (box)
            drawAnchoredText(painter, text, font, size, scale, box->topLeft(), TextAnchor::topLeading);
    };
    if (zones) {
        const double overlayScale = spec.options.processorOverlayScale;
        // The title size follows the scale within limits: k = 10 gives 7.7, raised to 9.9; k = 16
        // gives 12.32; k = 30 gives 23.1, lowered to 15.4. The overlay scale is applied after the
        // limits, so it can go beyond them. Origins take three quarters of the result, but at
        // least 8.8.
        const double f = std::clamp(geometry.k * 0.77, 9.9, 15.4) * overlayScale;
        const double f2 = std::max(0.75 * f, 8.8);
        const QFont titleFont = monospacedFont(QFont::Bold);
        const QFont originFont = monospacedFont(QFont::Medium);
        const auto zoneOf = [&](const CombinedZones::Label &label) {
            return QRectF(label.zone.topLeft() * ppp, label.zone.size() * ppp);
        };
        painter.setPen(withOpacity(kYellowColor, 0.95));
        for (const CombinedZones::Label &label : zones->labels) {
            const QRectF zone = zoneOf(label);
            // Taking the gap off the width keeps titles of neighbouring zones apart. The size
            // stops at about a third of f, so in a very narrow zone a title can still be wider
            // than the zone.
            const double size = fittedTextSize(label.title, titleFont, f, scale, zone.width() - kLabelGap);
            const double width = anchoredTextSize(label.title, titleFont, size, scale).width();
            // Centred by the width measured at the fitted size; the width at f would put a
            // shrunken title too far left.
            const QPointF at(zone.center().x() - width / 2, zone.top() + kLabelInset);
            // A title's floor is its own bottom edge, whereas origins below get the zone's bottom
            // and positions the member's.
            draw(label.title, titleFont, size, at, at.y() + anchoredTextSize(label.title, titleFont, size, scale).height());
        }
        painter.setPen(withOpacity(kYellowColor, 0.8));
        // A second pass over the same labels, so that every title has had its turn before the
        // first origin asks for a place.
        for (const CombinedZones::Label &label : zones->labels) {
            if (!label.origin)
                continue;
            const QRectF zone = zoneOf(label);
            // The text starts an inset in from the left and keeps a gap on the right: a zone 100
            // points wide leaves 93.
            const double size =
                fittedTextSize(*label.origin, originFont, f2, scale, zone.width() - kLabelInset - kLabelGap);
            draw(*label.origin, originFont, size, zone.topLeft() + QPointF(kLabelInset, kLabelInset), zone.bottom());
        }
    }
    if (!spec.options.showCoords || geometry.placed.size() < 2)
        return;
    painter.setPen(withOpacity(kWhiteColor, 0.9));
    // Follows the scale between 8 and 20 points, so k = 30 gives 13.5. Unlike zone labels,
    // positions are not fitted to a width.
    const double size = std::clamp(0.45 * geometry.k, 8.0, 20.0);
    const QFont font = monospacedFont(QFont::Bold);
    // Goes through the placed walls and not the items, so a member cut into parts gets one
    // position. groupPanelCol and groupPanelRow are used as canvas pixels here, not as panel
    // counts.
    for (const ScreenWall *wall : geometry.placed) {
        const QPointF corner(double(wall->groupPanelCol) * ppp, double(wall->groupPanelRow) * ppp);
        draw(originText(wall->groupPanelCol, wall->groupPanelRow), font, size,
             corner + QPointF(kLabelInset, kLabelInset), corner.y() + double(pixelHeight(*wall)) * ppp);
    }
}

} // namespace

// The first wall speaks for the group: its offsets, unified mode and group name replace those in
// the options, and the remaining options pass through unchanged.
CombinedGroupOptions withGroupOverlayFrom(CombinedGroupOptions options, const ScreenWall &first)
{
    options.pillOffset = QPointF(first.pillOffsetFX, first.pillOffsetFY);
    options.logoOffset = QPointF(first.logoOffsetFX, first.logoOffsetFY);
    options.smpteOffset = QPointF(first.smpteOffsetFX, first.smpteOffsetFY);
    options.treatAsOne = first.groupUnifiedMode;
    options.groupName = first.groupName;
    return options;
}

// Keeps the walls' order and leaves out those without panels. The result points into the given
// span, so the walls must stay alive and in place while it is used.
std::vector<const ScreenWall *> combinedPlacedWalls(std::span<const ScreenWall> walls)
{
    std::vector<const ScreenWall *> placed;
    for (const ScreenWall &wall : walls)
        if (hasPanels(wall))
            placed.push_back(&wall);
    return placed;
}

// The option alone is not enough: at least one wall with panels must have a canvas offset in Y or
// a split column.
bool combinedRemapActive(std::span<const ScreenWall> walls, bool showCanvasRemap)
{
    if (!showCanvasRemap)
        return false;
    return std::any_of(walls.begin(), walls.end(), [](const ScreenWall &wall) {
        return hasPanels(wall) && (wall.groupCanvasY != 0 || wall.canvasSplitCol.has_value());
    });
}

std::vector<CombinedGroupItem> combinedGroupItems(std::span<const ScreenWall> walls)
{
    // Every display draws the members where the group's canvas holds them, in the parts it cuts
    // them into: the one layout every page and file reads.
    std::vector<CombinedGroupItem> items;
    const GroupCanvasLayout canvas = groupCanvasLayout(GroupMembers(combinedPlacedWalls(walls)));
    for (const GroupMemberPlace &place : canvas.places) {
        CombinedGroupItem item{*place.member, place.rect.x, place.rect.y, place.member, place.firstColumn, {}};
        // The item holds a copy of the wall, so narrowing it leaves the caller's wall alone. A
        // part of 5 columns of a member of 12 has a width of 5 while item.member still says 12;
        // the drawing code tells a part from a whole by that difference.
        if (!place.isWhole())
            item.wall.widthPanels = place.columns;
        // Set only for this kind of window. For others combinedItemShownBox() works out the area
        // from the member itself.
        if (windowOverSectionStack(*place.member))
            item.shown = place.shown;
        items.push_back(std::move(item));
    }
    return items;
}

// The farthest right and bottom edges, measured from the canvas origin: items 1000 wide at 0 and
// 500 wide at 1500 give a width of 2000. Sums saturate, so huge positions stop at the limit
// instead of wrapping to negative.
GroupPixels itemsExtent(const std::vector<CombinedGroupItem> &items)
{
    GroupPixels extent;
    for (const CombinedGroupItem &item : items) {
        extent.width = std::max(extent.width, addSaturating(item.x, itemWidth(item)));
        extent.height = std::max(extent.height, addSaturating(item.y, itemHeight(item)));
    }
    return extent;
}

// At least one point each way, so an empty or very small group still has a canvas.
QSizeF CombinedGroupGeometry::canvasSize() const
{
    return QSizeF(std::max(widthUnits * k, 1.0), std::max(heightUnits * k, 1.0));
}

// Converts the group's size in pixels to units of rp pixels: 3840 pixels at an rp of 128 make 30
// units. Without placed walls it is one unit square, so no side is zero.
QSizeF combinedExtentUnits(std::span<const ScreenWall> walls, const std::vector<CombinedGroupItem> &items, int64_t rp)
{
    const std::vector<const ScreenWall *> placed = combinedPlacedWalls(walls);
    if (placed.empty())
        return QSizeF(1, 1);
    const double r = double(rp);
    // The group's canvas, every part of every member inside, margins of windows included; a
    // group of projectors alone sizes no canvas and is as large as its items.
    if (!anyUsesProcessorUnits(GroupMembers(placed))) {
        const GroupPixels extent = itemsExtent(items);
        return QSizeF(double(extent.width) / r, double(extent.height) / r);
    }
    const GroupCanvasLayout canvas = groupCanvasLayout(GroupMembers(placed));
    return QSizeF(double(canvas.width) / r, double(canvas.height) / r);
}

// The scale k is in points per unit, a unit being rp pixels wide. It is fitted to the available
// space for display and fixed for an export.
CombinedGroupGeometry combinedGroupGeometry(const CombinedGroupSpec &spec)
{
    CombinedGroupGeometry g;
    g.placed = combinedPlacedWalls(spec.walls);
    g.rp = referencePanelPixelWidth(GroupMembers(g.placed));
    g.remap = combinedRemapActive(spec.walls, spec.options.showCanvasRemap);
    g.items = combinedGroupItems(spec.walls);
    // With k equal to rp the division by rp cancels out, so canvasSize() gives the export's own
    // pixel size and nothing is fitted to the view.
    if (spec.exportPixels) {
        g.widthUnits = double(spec.exportPixels->width) / double(g.rp);
        g.heightUnits = double(spec.exportPixels->height) / double(g.rp);
        g.k = double(g.rp);
        return g;
    }
    const QSizeF extent = combinedExtentUnits(spec.walls, g.items, g.rp);
    g.widthUnits = extent.width();
    g.heightUnits = extent.height();
    // An empty group is one unit square, so this draws a canvas of 20 by 20 points instead of
    // filling the view.
    if (g.placed.empty()) {
        g.k = 20;
        return g;
    }
    const double kw = g.widthUnits > 0 ? spec.availableWidth / g.widthUnits : spec.availableWidth;
    const double kh = g.heightUnits > 0 ? spec.fixedHeight / g.heightUnits : spec.fixedHeight;
    // The tighter side decides: 30 by 10 units in 600 by 300 points allow 20 and 30, so k is 20
    // and the canvas 600 by 200. The lower limit of 1 means a very large group can come out bigger
    // than the space.
    g.k = std::max(finiteOr(std::min(kw, kh), 1.0), 1.0);
    return g;
}

QRectF combinedItemBox(const CombinedGroupGeometry &geometry, const CombinedGroupItem &item)
{
    const double ppp = geometry.pointsPerPixel();
    return QRectF(double(item.x) * ppp, double(item.y) * ppp, double(itemWidth(item)) * ppp,
                  double(itemHeight(item)) * ppp);
}

// The visible part of an item's box, in points: the area set by the group layout, else the
// member's own window, else the whole box. Either area is cut to the box.
QRectF combinedItemShownBox(const CombinedGroupGeometry &geometry, const CombinedGroupItem &item)
{
    const QRectF box = combinedItemBox(geometry, item);
    const ScreenWall &member = item.member ? *item.member : item.wall;
    // item.shown is in canvas pixels and is only scaled, while the member's window further down
    // counts from the member and has to be added to the box's corner.
    if (item.shown) {
        const double ppp = geometry.pointsPerPixel();
        return box & QRectF(double(item.shown->x) * ppp, double(item.shown->y) * ppp, double(item.shown->width) * ppp,
                            double(item.shown->height) * ppp);
    }
    if (!hasManualCanvas(member))
        return box;
    // The window is the member's; a part begins at its first column of the member.
    const double ppp = geometry.pointsPerPixel();
    // With a first column of 4 and a step of 100, a window from 300 to 900 becomes -100 to 500 in
    // the part's pixels, and the box then cuts it to 0 to 500.
    const QRectF window =
        compositeShownGrid(member).translated(-double(item.firstColumn * projectorStepX(member)), 0);
    // An empty window shows nothing; the drawing steps skip the empty rectangle returned here.
    if (window.isEmpty())
        return QRectF();
    return box & QRectF(box.topLeft() + window.topLeft() * ppp, window.size() * ppp);
}

// Empty unless the group is treated as one. Otherwise the first that exists: the group's name, the
// first placed wall's name, that wall's product label.
QString combinedGroupTitle(std::span<const ScreenWall> walls, const CombinedGroupOptions &options)
{
    if (!options.treatAsOne)
        return QString();
    const std::vector<const ScreenWall *> placed = combinedPlacedWalls(walls);
    if (placed.empty())
        return QString();
    if (!options.groupName.isEmpty())
        return options.groupName;
    return placed.front()->name.isEmpty() ? productShortLabel(*placed.front()) : placed.front()->name;
}

// The size of the group's canvas, worked out from all the walls given and not just those with
// panels.
QString combinedGroupLabel(std::span<const ScreenWall> walls)
{
    const GroupCanvasLayout canvas = groupCanvasLayout(GroupMembers(addressesOf(walls)));
    return QString::number(canvas.width) + QStringLiteral(" × ") + QString::number(canvas.height);
}

// Zones exist only where there is something to divide: at least two placed walls, a processor
// group on the first of them, and a plan of two or more main units. Otherwise there are none, and
// drawLabels() goes straight to the positions.
std::optional<CombinedZones> combinedGroupZones(std::span<const ScreenWall> walls)
{
    const std::vector<const ScreenWall *> placed = combinedPlacedWalls(walls);
    if (placed.size() < 2 || !placed.front()->processorGroupID)
        return std::nullopt;
    const GroupMembers members(placed);
    if (unitPlan(members).mainUnits < 2)
        return std::nullopt;
    const GroupCanvasLayout layout = groupCanvasLayout(members);
    const GroupPixels canvas{layout.width, layout.height};
    return zonesOfCells(groupUnitCells(members), canvas, shortName(groupLead(placed).processorType));
}

namespace {

// The group's pill kept off the members' panel numbers, as drawMemberGrids draws them. Numbers
// stand a panel apart, so a clear place, where there is one, lies within the tallest panel and
// a pill's height of where it is asked; only the numbers there are measured.
void keepPillOffPanelNumbers(OverlaySpec &overlay, const CombinedGroupGeometry &geometry)
{
    // Where the pill would stand if nothing were in its way; this needs the overlay's content and
    // size to be filled in already.
    const QRectF asked = overlayPillRect(overlay);
    const double scale = geometry.pointsPerPixel();
    double tallest = 0;
    for (const CombinedGroupItem &item : geometry.items)
        tallest = std::max(tallest, double(gridPanelHeight(item.wall)) * scale);
    // A pill 40 high over panels of at most 60 gives a reach of 100, so the search runs from 100
    // above the pill to 100 below it, 240 in all. The pill's own width bounds it sideways.
    const double reach = asked.height() + tallest;
    const QRectF within(asked.left(), asked.top() - reach, asked.width(), asked.height() + 2 * reach);
    std::vector<QRectF> labels;
    for (const CombinedGroupItem &item : geometry.items) {
        const QRectF box = combinedItemBox(geometry, item);
        const QRectF shown = combinedItemShownBox(geometry, item) & within;
        if (box.isEmpty() || shown.isEmpty())
            continue;
        const ScreenWall &member = item.member ? *item.member : item.wall;
        const bool part = item.member && item.member->widthPanels != item.wall.widthPanels;
        // The member's grid units: a part is drawn shifted by its first column.
        const double shift = part ? double(item.firstColumn * projectorStepX(member)) : 0.0;
        // From canvas points to the member's pixels, so that panelLabelBoxes() measures only the
        // numbers in reach. An area 60 points into the box at a scale of 0.5 is 120 pixels in, and
        // 520 for a part shifted by 400.
        const QRectF area((shown.left() - box.left()) / scale + shift, (shown.top() - box.top()) / scale,
                          shown.width() / scale, shown.height() / scale);
        for (const QRectF &label : panelLabelBoxes(part ? member : item.wall, scale, area)) {
            // The way back to canvas points, with the shift taken off again. Cutting to the shown
            // area drops numbers outside it, which must not push the pill aside.
            const QRectF placed = QRectF(box.left() + (label.left() - shift) * scale, box.top() + label.top() * scale,
                                         label.width() * scale, label.height() * scale)
                                  & shown;
            if (!placed.isEmpty())
                labels.push_back(placed);
        }
    }
    overlay.content.pillClearOf = std::move(labels);
    overlay.content.pillMovesWithin = within;
}

} // namespace

// Without treatAsOne the title is empty and the pill off, but the overlay's other elements still
// come from here. The scale is 1 because the canvas size is already in points.
OverlaySpec combinedOverlaySpec(const CombinedGroupSpec &spec, const CombinedGroupGeometry &geometry,
                                const OverlayDeltas &deltas)
{
    const CombinedGroupOptions &o = spec.options;
    OverlayContent content = overlayContentFrom(o, combinedGroupTitle(spec.walls, o), combinedGroupLabel(spec.walls));
    // Without treatAsOne every member draws its own pill.
    content.showTitles = o.showTitles && o.treatAsOne;
    OverlaySpec overlay{content, geometry.canvasSize(), 1.0, deltas};
    // Measuring the panel numbers is worth its cost only when both the pill and the numbers are
    // drawn.
    if (content.showTitles && o.showPanelLabels)
        keepPillOffPanelNumbers(overlay, geometry);
    return overlay;
}

void paintCombinedGroupGrid(QPainter &painter, const CombinedGroupSpec &spec, const OverlayDeltas &deltas)
{
    const CombinedGroupGeometry geometry = combinedGroupGeometry(spec);
    const QRectF canvas(QPointF(0, 0), geometry.canvasSize());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(canvas, Qt::IntersectClip);
    painter.fillRect(canvas, kBlackColor);
    drawMemberGrids(painter, spec, geometry);
    drawMemberOutlines(painter, geometry);
    // Drawn after the grids and outlines, which would otherwise cover the marks.
    drawMemberOverlaps(painter, geometry);
    std::optional<CombinedZones> zones;
    if (spec.options.showProcessorZones)
        zones = combinedGroupZones(spec.walls);
    if (zones)
        drawZoneLines(painter, spec, geometry, *zones);
    // Called with or without zones, because the members' positions do not depend on them.
    drawLabels(painter, spec, geometry, zones);
    // A single member draws its own guides in drawMemberGrids().
    if (spec.options.showGuideLines && geometry.placed.size() >= 2)
        drawCanvasGuides(painter, canvas, 1.0);
    painter.restore();
    // An element dragged past the canvas is drawn there.
    painter.save();
    // The restore above undid this setting along with the clip, so it is made again.
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintOverlay(painter, combinedOverlaySpec(spec, geometry, deltas));
    painter.restore();
}

} // namespace vm
