#include "grid/CombinedGroupGrid.h"

#include "grid/AnchoredText.h"
#include "grid/FramedPainting.h"
#include "grid/GroupLayoutGeometry.h"
#include "grid/PaintStrokes.h"
#include "grid/RenderColors.h"
#include "grid/ScreenGrid.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// How one processor unit's canvas divides the group canvas: a columns of panels across, b
// bands of q whole rows each. None when the first member's panels have no pixels.
struct BandPlan
{
    int64_t panelWidth = 1;
    int64_t panelHeight = 1;
    int64_t columns = 1;  // a
    int64_t panels = 0;   // N
    int64_t bands = 1;    // b
    int64_t bandRows = 1; // q
};

std::optional<BandPlan> bandPlan(const ScreenWall &first, int64_t cw, int64_t ch)
{
    BandPlan plan;
    plan.panelWidth = panelPixelWidth(first);
    plan.panelHeight = panelPixelHeight(first);
    if (plan.panelWidth < 1 || plan.panelHeight < 1 || cw < 1 || ch < 1)
        return std::nullopt;
    const int64_t maxWidth = std::max<int64_t>(maxCanvasWidth(first.processorType), 1);
    const int64_t budget = std::max<int64_t>(pixelCapacityPerUnit(first.processorType), 1);
    plan.columns = std::max<int64_t>(1, ceilDivide(cw, maxWidth));
    plan.panels = cw / plan.panelWidth;
    const int64_t perColumn = ceilDivide(plan.panels, plan.columns);
    const int64_t unitPixels = multiplySaturating(multiplySaturating(plan.panelWidth, perColumn), plan.panelHeight);
    // A canvas narrower than one panel puts no panel in a column: the budget alone is the row limit.
    const int64_t rowsPerBand = unitPixels > 0 ? std::max<int64_t>(budget / unitPixels, 1) : budget;
    const int64_t rows = ch / plan.panelHeight;
    plan.bands = std::max<int64_t>(1, ceilDivide(rows, rowsPerBand));
    plan.bandRows = std::max<int64_t>(1, ceilDivide(rows, plan.bands));
    return plan;
}

int64_t itemWidth(const CombinedGroupItem &item)
{
    return pixelWidth(item.wall);
}

int64_t itemHeight(const CombinedGroupItem &item)
{
    return pixelHeight(item.wall);
}

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

void drawMemberGrids(QPainter &painter, const CombinedGroupSpec &spec, const CombinedGroupGeometry &geometry)
{
    const CombinedGroupOptions &o = spec.options;
    const double scale = geometry.pointsPerPixel();
    for (const CombinedGroupItem &item : geometry.items) {
        const QRectF box = combinedItemBox(geometry, item);
        if (box.isEmpty())
            continue;
        paintInFrame(painter, box, true, [&] {
            painter.scale(scale, scale);
            GridSpec grid{item.wall};
            grid.scale = scale;
            grid.showPill = o.showTitles && !o.treatAsOne;
            grid.showPanelLabels = o.showPanelLabels;
            grid.showGuideLines = o.showGuideLines && !geometry.remap && geometry.placed.size() == 1;
            grid.showSmpte = o.showSmpte && isProjector(item.wall);
            paintScreenGrid(painter, grid);
        });
    }
}

void drawMemberOutlines(QPainter &painter, const CombinedGroupGeometry &geometry)
{
    painter.setPen(strokePen(kWhiteColor, 2));
    painter.setBrush(Qt::NoBrush);
    for (const CombinedGroupItem &item : geometry.items) {
        const QRectF box = combinedItemBox(geometry, item);
        if (!box.isEmpty())
            painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
}

QString originText(int64_t x, int64_t y)
{
    return QLatin1Char('(') + QString::number(x) + QStringLiteral(", ") + QString::number(y) + QLatin1Char(')');
}

// With a standing wiring, the zones the router drives (one unit's largest canvas each), each
// named after the units whose ports hold its panels; zones without such panels take no name.
std::optional<CombinedZones> wiredZones(GroupMembers members, GroupPixels canvas)
{
    const std::optional<std::map<int64_t, std::set<int64_t>>> unitsByZone = wiredUnitsByZone(members);
    if (!unitsByZone || unitsByZone->empty())
        return std::nullopt;
    const CanvasZones grid = canvasZones(members);
    CombinedZones zones;
    zones.canvasWidth = canvas.width;
    zones.canvasHeight = canvas.height;
    // Zone edges stop at the canvas; the grid may be cut short by a smaller (remapped) canvas.
    for (int64_t i = 1; i <= grid.across; ++i) {
        const int64_t edge = i < grid.across ? grid.zoneLeft(i) : canvas.width;
        zones.columnEdges.push_back(std::min(edge, canvas.width));
        if (edge >= canvas.width)
            break;
    }
    for (int64_t j = 1; j <= grid.down; ++j) {
        const int64_t edge = j < grid.down ? grid.zoneTop(j) : canvas.height;
        zones.bandEdges.push_back(std::min(edge, canvas.height));
        if (edge >= canvas.height)
            break;
    }
    const QString unitName = shortName(members.front()->processorType);
    for (const auto &[zone, units] : *unitsByZone) {
        const int64_t column = zone % grid.across;
        const int64_t row = zone / grid.across;
        const int64_t left = grid.zoneLeft(column);
        const int64_t top = grid.zoneTop(row);
        if (units.empty() || left >= canvas.width || top >= canvas.height)
            continue;
        const int64_t right = column + 1 < grid.across ? std::min(grid.zoneLeft(column + 1), canvas.width) : canvas.width;
        const int64_t bottom = row + 1 < grid.down ? std::min(grid.zoneTop(row + 1), canvas.height) : canvas.height;
        const QRectF rect(double(left), double(top), double(right - left), double(bottom - top));
        QStringList numbers;
        for (const int64_t unit : units)
            numbers << QString::number(unit + 1);
        CombinedZones::Label label{rect, unitName + QLatin1Char(' ') + numbers.join(QStringLiteral(" / ")), std::nullopt};
        if (left != 0 || top != 0)
            label.origin = originText(left, top);
        zones.labels.push_back(std::move(label));
    }
    return zones;
}

void drawZones(QPainter &painter, const CombinedGroupSpec &spec, const CombinedGroupGeometry &geometry,
               const CombinedZones &zones)
{
    const QSizeF canvas = geometry.canvasSize();
    const double W = canvas.width();
    const double H = canvas.height();
    const double ppp = geometry.pointsPerPixel();
    const double overlayScale = spec.options.processorOverlayScale;
    painter.setPen(strokePen(withOpacity(kYellowColor, 0.9), 2.75 * overlayScale));
    std::vector<QLineF> dashes;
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
    painter.drawLines(dashes.data(), int(dashes.size()));

    const double scale = deviceScale(painter);
    const double f = std::clamp(geometry.k * 0.77, 9.9, 15.4) * overlayScale;
    const double f2 = std::max(0.75 * f, 8.8);
    for (const CombinedZones::Label &label : zones.labels) {
        const QRectF zone(label.zone.topLeft() * ppp, label.zone.size() * ppp);
        painter.setPen(withOpacity(kYellowColor, 0.95));
        drawAnchoredText(painter, label.title, monospacedFont(QFont::Bold), f, scale,
                         QPointF(zone.center().x(), zone.top() + 4), TextAnchor::topCenter);
        if (label.origin) {
            painter.setPen(withOpacity(kYellowColor, 0.8));
            drawAnchoredText(painter, *label.origin, monospacedFont(QFont::Medium), f2, scale,
                             zone.topLeft() + QPointF(4, 4), TextAnchor::topLeading);
        }
    }
}

void drawCoordinates(QPainter &painter, const CombinedGroupGeometry &geometry)
{
    if (geometry.placed.size() < 2)
        return;
    painter.setPen(withOpacity(kWhiteColor, 0.9));
    const double size = std::clamp(0.45 * geometry.k, 8.0, 20.0);
    const double scale = deviceScale(painter);
    const double ppp = geometry.pointsPerPixel();
    for (const ScreenWall *wall : geometry.placed)
        drawAnchoredText(painter,
                         QLatin1Char('(') + QString::number(wall->groupPanelCol) + QStringLiteral(", ")
                             + QString::number(wall->groupPanelRow) + QLatin1Char(')'),
                         monospacedFont(QFont::Bold), size, scale,
                         QPointF(double(wall->groupPanelCol) * ppp + 4, double(wall->groupPanelRow) * ppp + 4),
                         TextAnchor::topLeading);
}

} // namespace

CombinedGroupOptions withGroupOverlayFrom(CombinedGroupOptions options, const ScreenWall &first)
{
    options.pillOffset = QPointF(first.pillOffsetFX, first.pillOffsetFY);
    options.logoOffset = QPointF(first.logoOffsetFX, first.logoOffsetFY);
    options.smpteOffset = QPointF(first.smpteOffsetFX, first.smpteOffsetFY);
    options.treatAsOne = first.groupUnifiedMode;
    options.groupName = first.groupName;
    return options;
}

std::vector<const ScreenWall *> combinedPlacedWalls(std::span<const ScreenWall> walls)
{
    std::vector<const ScreenWall *> placed;
    for (const ScreenWall &wall : walls)
        if (hasPanels(wall))
            placed.push_back(&wall);
    return placed;
}

bool combinedRemapActive(std::span<const ScreenWall> walls, bool showCanvasRemap)
{
    if (!showCanvasRemap)
        return false;
    return std::any_of(walls.begin(), walls.end(), [](const ScreenWall &wall) {
        return hasPanels(wall) && (wall.groupCanvasY != 0 || wall.canvasSplitCol.has_value());
    });
}

std::vector<CombinedGroupItem> combinedGroupItems(std::span<const ScreenWall> walls, bool remap)
{
    std::vector<CombinedGroupItem> items;
    for (const ScreenWall *wall : combinedPlacedWalls(walls)) {
        if (!remap) {
            items.push_back({*wall, wall->groupPanelCol, wall->groupPanelRow});
            continue;
        }
        const std::optional<int64_t> split = wall->canvasSplitCol;
        if (!split || *split < 1 || *split >= wall->widthPanels) {
            items.push_back({*wall, wall->groupPanelCol, wall->groupCanvasY != 0 ? wall->groupCanvasY : wall->groupPanelRow});
            continue;
        }
        CombinedGroupItem first{*wall, wall->groupPanelCol, wall->groupCanvasY};
        first.wall.widthPanels = *split;
        CombinedGroupItem second{*wall, wall->canvasSplitOffsetX, wall->canvasSplitOffsetY};
        second.wall.widthPanels = wall->widthPanels - *split;
        items.push_back(std::move(first));
        items.push_back(std::move(second));
    }
    return items;
}

GroupPixels itemsExtent(const std::vector<CombinedGroupItem> &items)
{
    GroupPixels extent;
    for (const CombinedGroupItem &item : items) {
        extent.width = std::max(extent.width, addSaturating(item.x, itemWidth(item)));
        extent.height = std::max(extent.height, addSaturating(item.y, itemHeight(item)));
    }
    return extent;
}

QSizeF CombinedGroupGeometry::canvasSize() const
{
    return QSizeF(std::max(widthUnits * k, 1.0), std::max(heightUnits * k, 1.0));
}

QSizeF combinedExtentUnits(std::span<const ScreenWall> walls, const std::vector<CombinedGroupItem> &items, bool remap,
                           int64_t rp)
{
    const std::vector<const ScreenWall *> placed = combinedPlacedWalls(walls);
    if (placed.empty())
        return QSizeF(1, 1);
    const double r = double(rp);
    if (remap) {
        const GroupPixels extent = itemsExtent(items);
        return QSizeF(double(extent.width) / r, double(extent.height) / r);
    }
    const ScreenWall &first = walls.front();
    const double width = first.manualCanvasWidth && *first.manualCanvasWidth >= 1
                             ? double(*first.manualCanvasWidth + first.manualCanvasOffsetX)
                             : double(combinedCanvasWidth(GroupMembers(placed)));
    const double height = first.manualCanvasHeight && *first.manualCanvasHeight >= 1
                              ? double(*first.manualCanvasHeight + first.manualCanvasOffsetY)
                              : double(combinedCanvasHeight(GroupMembers(placed)));
    return QSizeF(width / r, height / r);
}

std::optional<double> bandedHeightUnits(std::span<const ScreenWall> walls, bool remap,
                                        const std::vector<CombinedGroupItem> &items, int64_t rp)
{
    const std::vector<const ScreenWall *> placed = combinedPlacedWalls(walls);
    if (placed.size() < 2 || !placed.front()->processorGroupID)
        return std::nullopt;
    const GroupMembers members(placed);
    int64_t units = processorCount(members);
    if (placed.front()->processorRedundancy)
        units = units < 2 ? 0 : units / 2;
    if (units < 2)
        return std::nullopt;
    const GroupPixels canvas = remap ? itemsExtent(items) : GroupPixels{canvasWidth(members), canvasHeight(members)};
    const std::optional<BandPlan> plan = bandPlan(*placed.front(), canvas.width, canvas.height);
    if (!plan || plan->bands < 2)
        return std::nullopt;
    // Bands of whole rows, as tall in pixels as the members are drawn.
    return double(plan->bands * plan->bandRows * plan->panelHeight) / double(rp);
}

CombinedGroupGeometry combinedGroupGeometry(const CombinedGroupSpec &spec)
{
    CombinedGroupGeometry g;
    g.placed = combinedPlacedWalls(spec.walls);
    g.rp = referencePanelPixelWidth(GroupMembers(g.placed));
    g.remap = combinedRemapActive(spec.walls, spec.options.showCanvasRemap);
    g.items = combinedGroupItems(spec.walls, g.remap);
    if (spec.exportPixels) {
        g.widthUnits = double(spec.exportPixels->width) / double(g.rp);
        g.heightUnits = double(spec.exportPixels->height) / double(g.rp);
        g.k = double(g.rp);
        return g;
    }
    const QSizeF extent = combinedExtentUnits(spec.walls, g.items, g.remap, g.rp);
    g.widthUnits = extent.width();
    g.heightUnits = extent.height();
    if (spec.options.showProcessorZones)
        if (const std::optional<double> banded = bandedHeightUnits(spec.walls, g.remap, g.items, g.rp))
            g.heightUnits = *banded;
    if (g.placed.empty()) {
        g.k = 20;
        return g;
    }
    const double kw = g.widthUnits > 0 ? spec.availableWidth / g.widthUnits : spec.availableWidth;
    const double kh = g.heightUnits > 0 ? spec.fixedHeight / g.heightUnits : spec.fixedHeight;
    g.k = std::max(finiteOr(std::min(kw, kh), 1.0), 1.0);
    return g;
}

QRectF combinedItemBox(const CombinedGroupGeometry &geometry, const CombinedGroupItem &item)
{
    const double ppp = geometry.pointsPerPixel();
    return QRectF(double(item.x) * ppp, double(item.y) * ppp, double(itemWidth(item)) * ppp,
                  double(itemHeight(item)) * ppp);
}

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

QString combinedGroupLabel(std::span<const ScreenWall> walls)
{
    std::vector<const ScreenWall *> all;
    for (const ScreenWall &wall : walls)
        all.push_back(&wall);
    return QString::number(combinedCanvasWidth(GroupMembers(all))) + QStringLiteral(" × ")
           + QString::number(combinedCanvasHeight(GroupMembers(all)));
}

std::optional<CombinedZones> combinedGroupZones(std::span<const ScreenWall> walls, bool remap,
                                                const std::vector<CombinedGroupItem> &items)
{
    const std::vector<const ScreenWall *> placed = combinedPlacedWalls(walls);
    if (placed.size() < 2 || !placed.front()->processorGroupID)
        return std::nullopt;
    const GroupMembers members(placed);
    const int64_t units = wiredProcessorCount(members).value_or(mainProcessorCount(members));
    if (units < 2)
        return std::nullopt;
    GroupPixels canvas{canvasWidth(members), canvasHeight(members)};
    if (remap && !items.empty())
        canvas = itemsExtent(items);
    const ScreenWall &first = *placed.front();
    if (std::optional<CombinedZones> wired = wiredZones(members, canvas))
        return wired;
    const std::optional<BandPlan> plan = bandPlan(first, canvas.width, canvas.height);
    if (!plan)
        return std::nullopt;

    CombinedZones zones;
    zones.canvasWidth = canvas.width;
    zones.canvasHeight = canvas.height;
    // The first (N mod a) columns take one panel more.
    int64_t panelsSoFar = 0;
    for (int64_t i = 0; i < plan->columns; ++i) {
        panelsSoFar += plan->panels / plan->columns + (i < plan->panels % plan->columns ? 1 : 0);
        zones.columnEdges.push_back(i + 1 < plan->columns ? panelsSoFar * plan->panelWidth : canvas.width);
    }
    const int64_t bandHeight = plan->bandRows * plan->panelHeight;
    for (int64_t j = 1; j <= plan->bands; ++j)
        zones.bandEdges.push_back(j * bandHeight);

    const QString unitName = shortName(first.processorType);
    int64_t counter = 1;
    for (int64_t j = 0; j < plan->bands; ++j) {
        const int64_t top = j * bandHeight;
        int64_t left = 0;
        for (int64_t i = 0; i < plan->columns; ++i) {
            const int64_t right = zones.columnEdges[size_t(i)];
            const QRectF zone(double(left), double(top), double(right - left), double(bandHeight));
            const bool overMember = std::any_of(items.begin(), items.end(), [&](const CombinedGroupItem &item) {
                return zone.intersects(
                    QRectF(double(item.x), double(item.y), double(itemWidth(item)), double(itemHeight(item))));
            });
            if (overMember) {
                CombinedZones::Label label{zone, unitName + QLatin1Char(' ') + QString::number(counter), std::nullopt};
                if (i != 0 || j != 0)
                    label.origin = originText(left, top);
                zones.labels.push_back(std::move(label));
                ++counter;
            }
            left = right;
        }
    }
    return zones;
}

OverlaySpec combinedOverlaySpec(const CombinedGroupSpec &spec, const CombinedGroupGeometry &geometry,
                                const OverlayDeltas &deltas)
{
    const CombinedGroupOptions &o = spec.options;
    OverlayContent content = overlayContentFrom(o, combinedGroupTitle(spec.walls, o), combinedGroupLabel(spec.walls));
    // Without treatAsOne every member draws its own pill.
    content.showTitles = o.showTitles && o.treatAsOne;
    return OverlaySpec{content, geometry.canvasSize(), 1.0, deltas};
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
    if (spec.options.showProcessorZones)
        if (const std::optional<CombinedZones> zones = combinedGroupZones(spec.walls, geometry.remap, geometry.items))
            drawZones(painter, spec, geometry, *zones);
    if (spec.options.showCoords)
        drawCoordinates(painter, geometry);
    if (spec.options.showGuideLines && geometry.placed.size() >= 2)
        drawCanvasGuides(painter, canvas, 1.0);
    painter.restore();
    // An element dragged past the canvas is drawn there.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintOverlay(painter, combinedOverlaySpec(spec, geometry, deltas));
    painter.restore();
}

} // namespace vm
