#include "wiring/draw/WiringCanvasPainter.h"

#include "grid/AnchoredText.h"
#include "grid/LabelPlacement.h"
#include "grid/LabelSpacing.h"
#include "grid/RenderColors.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/plan/PortRuns.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPalette.h"
#include "model/Text.h"
#include "wiring/router/PowerCircuitLimits.h"
#include "wiring/router/RouteUnits.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QGlyphRun>
#include <QTextLayout>
#include <QFontMetricsF>

#include <algorithm>
#include <limits>
#include <map>
#include <cmath>
#include <cstdio>
#include <span>
#include <tuple>

namespace vm {

namespace {

// A dashed pen; Qt counts dashes in pen widths, so the lengths in points are divided by it.
QPen dashedPen(const QColor &color, double width, double on, double off)
{
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    pen.setDashPattern({on / width, off / width});
    return pen;
}

double deviceScale(const QPainter &painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// The exposed rectangle grown by a margin on every side.
QRectF grown(const QRectF &rect, double margin)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

// Whether the cells of a chain, at their centres, may show in `area` (at cell width panelW).
bool chainMeets(const WiringChains::Chain &chain, double panelW, const QRectF &area)
{
    if (chain.cells.empty())
        return false;
    const QRectF bounds(chain.bounds.topLeft() * panelW, chain.bounds.size() * panelW);
    return grown(bounds, 0.5).intersects(area);
}

// Qt's raster engine hands a blend of more than 95 spans (runs of pixels along one row) to its
// thread pool in pieces and waits for them; for the canvas's marks the hand-over costs more than
// the drawing, and on a busy machine, or a process held to one core, many times more. A fill on
// whole pixels is one span a row: batched marks and fills on whole pixels stay below this height
// (points, unscaled).
constexpr double kMaxBatchHeight = 64.0;
// An antialiased fill is up to three spans a row and a thin line's stroke two, so those are drawn
// band by band of this many device rows, each band clipped to itself (see Pass::inBands); the
// stroke of a rectangle's outline is up to six spans a row, and takes bands half as tall.
constexpr int kBandRows = 24;
constexpr int kOutlineBandRows = 12;

// Fills a rectangle on whole pixels, without antialiasing, in pieces below kMaxBatchHeight; only
// the pieces that meet heights top to bottom (a cell of the tallest panels is millions of points).
void fillWholeInPieces(QPainter &painter, const QRectF &rect, const QColor &color,
                       double top = -std::numeric_limits<double>::infinity(),
                       double bottom = std::numeric_limits<double>::infinity())
{
    double from = rect.top();
    if (top > from)
        from += std::floor((top - from) / kMaxBatchHeight) * kMaxBatchHeight;
    const double to = std::min(rect.bottom(), bottom);
    for (double y = from; y < to; y += kMaxBatchHeight)
        painter.fillRect(QRectF(rect.left(), y, rect.width(), std::min(kMaxBatchHeight, rect.bottom() - y)), color);
}

// The dashed line between processor units: its width and its dashes, in points.
constexpr double kBoundaryWidth = 2.0;
constexpr double kBoundaryDash = 10.0;
constexpr double kBoundaryGap = 5.0;

// The most columns of selected cells one stamp marks.
constexpr int kMaxBlockColumns = 8;

// How far a strip label may reach either side of its middle, in points.
constexpr double kStripLabelReach = 300.0;
constexpr double kStripLabelSize = 11.0;
// The least room between two strip labels, in points.
constexpr double kStripLabelGap = 8.0;
// Names of units stacked under others, on the canvas: the room kept between two, and the
// smallest size one is drawn at to fit its columns.
constexpr double kStackedLabelGap = 4.0;
constexpr double kStackedLabelLeastSize = 6.0;

// The chain tiles: at least 8 cells a side and square where they can be, no more than about a
// million however far apart the screens stand, and at most a thousand along either side, so
// their number never follows the canvas's proportions (panels far taller than wide make a
// canvas far taller than wide).
constexpr double kChainTileCells = 8.0;
constexpr double kMaxChainTiles = 1.0e6;
constexpr double kMaxChainTilesPerSide = 1000.0;
// A chain whose bounds meet more tiles than this is listed among the wide ones.
constexpr int64_t kWideChainTiles = 64;

} // namespace

QColor powerPhaseColor(PowerPhase phase)
{
    return kPhaseColors[caseIndex(phase)];
}

WiringMarkSizes::WiringMarkSizes(double panelW)
    : chainLineWidth(std::max(0.06 * panelW, 1.5))
    , dotRadius(std::max(0.07 * panelW, 2.0))
    , badgeRadius(std::max(0.28 * panelW, 8.0))
    , portFontSize(std::max(0.15 * panelW, 5.0))
    , circuitFontSize(std::max(0.22 * panelW, 7.0))
{
}

QRectF wiringDragRect(const QPointF &anchor, const QPointF &tip)
{
    return QRectF(QPointF(std::min(anchor.x(), tip.x()), std::min(anchor.y(), tip.y())),
                  QSizeF(std::abs(anchor.x() - tip.x()), std::abs(anchor.y() - tip.y())));
}

// ---- Units ----------------------------------------------------------------------------------------

namespace {

// The strip from the stored wiring: each unit over the columns its ports' panels take. Units
// whose columns overlap (stacked zones, a zone driven by two units) share one stretch, each with
// its own label, top first; where one lies wholly under another a row cut parts them.
// Processor-redundancy copies (units from `backupsFrom` on) take no stretch of their own; a
// Helios names its backup beside each unit. Empty when no chain panel is on the canvas.
std::optional<WiringUnits> wiredUnits(const WiringCanvasGeometry &geometry, const ScreenWall &primary,
                                      const std::vector<SignalPortAssignment> &assignments, bool left,
                                      std::optional<int64_t> backupsFrom)
{
    struct Extent
    {
        int64_t first = 0;
        int64_t last = 0;
        double top = 0;
        double bottom = 0;
        int wall = 0;
    };
    // Chains of one unit mostly follow each other: each run of them is gathered in place, and
    // the runs are merged by unit after (a wiring may hold a million units; a tree of them was
    // most of the strip's cost).
    std::vector<std::pair<int64_t, Extent>> runs;
    for (const SignalPortAssignment &assignment : assignments) {
        const int64_t unit = assignment.portID.processorIndex;
        if ((backupsFrom && unit >= *backupsFrom) || assignment.panelChain.empty())
            continue;
        std::optional<QUuid> wallID;
        std::optional<int> index;
        for (const PanelCoord &panel : assignment.panelChain) {
            if (wallID != panel.wallID) {
                wallID = panel.wallID;
                index = geometry.wallIndex(panel.wallID);
            }
            if (!index)
                continue;
            const QRectF cell = geometry.panelRect(*index, panel.col, panel.row, 1.0);
            if (cell.isNull())
                continue;
            const int64_t column = geometry.columnOffset(*index) + panel.col;
            if (runs.empty() || runs.back().first != unit || runs.back().second.wall != *index) {
                runs.emplace_back(unit, Extent{column, column, cell.top(), cell.bottom(), *index});
                continue;
            }
            Extent &extent = runs.back().second;
            extent.first = std::min(extent.first, column);
            extent.last = std::max(extent.last, column);
            extent.top = std::min(extent.top, cell.top());
            extent.bottom = std::max(extent.bottom, cell.bottom());
        }
    }
    if (runs.empty())
        return std::nullopt;
    std::stable_sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second.wall < b.second.wall;
    });
    // The sorted runs merged by unit, and on each screen apart where `byScreen`.
    const auto mergedRuns = [&runs](bool byScreen) {
        std::vector<std::pair<int64_t, Extent>> kept;
        kept.reserve(runs.size());
        for (const auto &[unit, extent] : runs) {
            if (kept.empty() || kept.back().first != unit || (byScreen && kept.back().second.wall != extent.wall)) {
                kept.emplace_back(unit, extent);
                continue;
            }
            Extent &merged = kept.back().second;
            merged.first = std::min(merged.first, extent.first);
            merged.last = std::max(merged.last, extent.last);
            merged.top = std::min(merged.top, extent.top);
            merged.bottom = std::max(merged.bottom, extent.bottom);
        }
        return kept;
    };
    // Each unit named once on each screen it drives, over its columns there.
    const std::vector<std::pair<int64_t, Extent>> onScreens = mergedRuns(true);
    const std::vector<std::pair<int64_t, Extent>> byUnit = mergedRuns(false);

    struct Stretch
    {
        int64_t first = 0;
        int64_t last = 0;
        std::vector<std::tuple<double, double, int64_t>> units; // (top, bottom, unit)
    };
    std::vector<std::pair<Extent, int64_t>> extents;
    for (const auto &[unit, extent] : byUnit)
        extents.emplace_back(extent, unit);
    std::sort(extents.begin(), extents.end(),
              [](const auto &a, const auto &b) { return a.first.first < b.first.first; });
    std::vector<Stretch> stretches;
    for (const auto &[extent, unit] : extents) {
        if (stretches.empty() || extent.first > stretches.back().last)
            stretches.push_back(Stretch{extent.first, extent.last, {}});
        Stretch &stretch = stretches.back();
        stretch.last = std::max(stretch.last, extent.last);
        stretch.units.emplace_back(extent.top, extent.bottom, unit);
    }

    WiringUnits units;
    const QString name = shortName(primary.processorType);
    const bool pairs = backupsFrom && primary.processorType == ProcessorType::megapixelHelios;
    const auto unitLabel = [&](int64_t unit) {
        QString label = name + QStringLiteral(" #") + QString::number(unit + 1);
        if (pairs)
            label += QStringLiteral(" & #") + QString::number(unit + 1 + *backupsFrom);
        return label;
    };
    // Where each unit's name goes: over its columns of each screen, in the strip when no unit
    // of those columns begins above it, else on the canvas at its top.
    struct Tops
    {
        int64_t first = std::numeric_limits<int64_t>::max();
        int64_t last = std::numeric_limits<int64_t>::min();
        std::vector<double> top; // the highest top over each column
    };
    std::map<int, Tops> topsOfScreen;
    for (const auto &[unit, extent] : onScreens) {
        Tops &tops = topsOfScreen[extent.wall];
        tops.first = std::min(tops.first, extent.first);
        tops.last = std::max(tops.last, extent.last);
    }
    for (auto &[wall, tops] : topsOfScreen)
        tops.top.assign(size_t(tops.last - tops.first + 1), std::numeric_limits<double>::infinity());
    for (const auto &[unit, extent] : onScreens) {
        Tops &tops = topsOfScreen[extent.wall];
        for (int64_t c = extent.first; c <= extent.last; ++c) {
            double &top = tops.top[size_t(c - tops.first)];
            top = std::min(top, extent.top);
        }
    }
    units.placed.reserve(onScreens.size());
    for (const auto &[unit, extent] : onScreens) {
        const Tops &tops = topsOfScreen[extent.wall];
        const auto from = tops.top.begin() + (extent.first - tops.first);
        const bool below = *std::min_element(from, from + (extent.last - extent.first + 1)) < extent.top;
        units.placed.push_back({extent.first, extent.last + 1, extent.top, unitLabel(unit), !below});
    }
    for (size_t k = 0; k < stretches.size(); ++k) {
        Stretch &stretch = stretches[k];
        // Between stretches, on the edge of the later one's first column in chain order.
        if (k > 0)
            units.boundaryColumns.push_back(left ? stretch.first : stretches[k - 1].last + 1);
        std::sort(stretch.units.begin(), stretch.units.end());
        std::vector<QString> labels;
        double lowest = -std::numeric_limits<double>::infinity();
        for (const auto &[top, bottom, unit] : stretch.units) {
            // A unit that begins below every unit above it is cut off from them.
            if (!labels.empty() && top >= lowest)
                units.rowCuts.push_back({stretch.first, stretch.last + 1, top});
            lowest = std::max(lowest, bottom);
            labels.push_back(unitLabel(unit));
        }
        units.labels.push_back(std::move(labels));
    }
    return units;
}

} // namespace

WiringUnits wiringUnits(const std::vector<const ScreenWall *> &walls, const ScreenWall *primary, bool predicted)
{
    WiringUnits units;
    if (walls.empty() || !primary)
        return units;
    // The route list: the primary screen and those after it, as Route All takes them.
    std::vector<const ScreenWall *> members(std::find(walls.begin(), walls.end(), primary), walls.end());
    if (members.empty())
        members = walls;
    // The units as every other page numbers them: where the stored wiring puts them while it
    // stands, else where the route puts them. A stored wiring that leaves panels off or
    // overruns a unit is flagged and counts for nothing, so its badges may name other units.
    const bool stored = primary->signalWiring && !primary->signalWiring->assignments.empty();
    if (!stored && !predicted)
        return units;
    const std::shared_ptr<const std::vector<SignalPortAssignment>> routed = routedUnitAssignments(members);
    const std::vector<SignalPortAssignment> &placed = *routed;
    std::vector<int64_t> indexes;
    for (const SignalPortAssignment &assignment : placed) {
        if (indexes.empty() || indexes.back() != assignment.portID.processorIndex)
            indexes.push_back(assignment.portID.processorIndex);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    units.count = int64_t(indexes.size());
    if (units.count < 2)
        return units;

    const WiringRoutingMode direction = primary->wiringRoutingMode;
    const bool left = !startsOnRight(direction);
    const WiringCanvasGeometry geometry(walls, true);
    // Backup processors are numbered after the units the route spreads the screens over.
    std::optional<int64_t> backupsFrom;
    if (primary->processorRedundancy)
        backupsFrom = routingUnitCount(members);
    if (std::optional<WiringUnits> wired = wiredUnits(geometry, *primary, placed, left, backupsFrom)) {
        wired->count = units.count;
        return *wired;
    }
    return units;
}

void paintProcessorStrip(QPainter &painter, const WiringCanvasGeometry &geometry, const WiringUnits &units,
                         double panelW, const QRectF &exposed)
{
    if (units.count < 2)
        return;
    const double width = double(geometry.totalColumns()) * panelW;
    painter.save();
    painter.setPen(withOpacity(kYellowColor, 0.9));
    // Labels that would cover one another are left out, walking the strip from its first
    // stretch so the same labels show however it is scrolled. Units that share a column have
    // stretches of no width, all with one middle: a screen that needs a million units puts
    // thousands of labels on one spot, and one of them is drawn there; only a label whose
    // middle lies clear of the last one kept is measured.
    const QFont font = systemFont(QFont::DemiBold);
    const double scale = deviceScale(painter);
    // Each unit over its own columns; one that begins below another is named on the canvas.
    struct Slot
    {
        const QString *text;
        double middle;
    };
    std::vector<Slot> labelled;
    labelled.reserve(units.placed.size());
    for (const WiringUnits::UnitLabel &label : units.placed) {
        if (label.inStrip && !label.text.isEmpty())
            labelled.push_back({&label.text, double(label.firstColumn + label.endColumn) / 2.0 * panelW});
    }
    std::stable_sort(labelled.begin(), labelled.end(), [](const Slot &a, const Slot &b) { return a.middle < b.middle; });
    const auto middleOf = [&](size_t n) { return labelled[n].middle; };
    // A label wider than the unit at either end of the strip is moved in rather than cut off by
    // the strip's edge.
    const auto spanOf = [&](size_t n) {
        const double half = anchoredTextSize(*labelled[n].text, font, kStripLabelSize, scale).width() / 2;
        const double middle = half * 2 < width ? std::clamp(middleOf(n), half, width - half) : width / 2;
        return LabelSpan{middle - half, middle + half};
    };
    // Only the labels whose middles lie near the exposed part are drawn.
    const double low = geometry.viewFromFront() ? exposed.left() - kStripLabelReach : width - exposed.right() - kStripLabelReach;
    const double high = geometry.viewFromFront() ? exposed.right() + kStripLabelReach : width - exposed.left() + kStripLabelReach;
    for (const size_t n : labelsKeptApart(labelled.size(), middleOf, spanOf, kStripLabelGap)) {
        if (middleOf(n) < low || middleOf(n) > high)
            continue;
        const LabelSpan span = spanOf(n);
        const double middle = (span.left + span.right) / 2;
        const double x = geometry.viewFromFront() ? middle : width - middle;
        drawAnchoredText(painter, *labelled[n].text, font, kStripLabelSize, scale,
                         QPointF(x, kProcessorStripHeight / 2.0), TextAnchor::center);
    }
    painter.restore();
}

namespace {

// Whether a unit's name is asked for on the canvas rather than in the strip.
bool namedOnCanvas(const WiringUnits::UnitLabel &label)
{
    return !label.inStrip && !label.text.isEmpty();
}

QFont stackedLabelFont()
{
    return systemFont(QFont::DemiBold);
}

// One placement of the stacked names and all it was worked out from.
struct KeptStackedLabels
{
    std::vector<WiringUnits::UnitLabel> asked; // the names asked on the canvas, in the units' order
    bool front = true;
    int64_t totalColumns = 0;
    double panelW = 0;
    QString fontKey;
    double scale = 0;
    std::shared_ptr<const std::vector<StackedUnitLabel>> drawn;

    bool placedFrom(const WiringCanvasGeometry &geometry, const WiringUnits &units, double cellWidth,
                    const QString &font, double deviceScale) const
    {
        if (!drawn || front != geometry.viewFromFront() || totalColumns != geometry.totalColumns()
            || panelW != cellWidth || scale != deviceScale || fontKey != font)
            return false;
        size_t k = 0;
        for (const WiringUnits::UnitLabel &label : units.placed) {
            if (!namedOnCanvas(label))
                continue;
            if (k == asked.size() || !(asked[k] == label))
                return false;
            ++k;
        }
        return k == asked.size();
    }
};

// One per thread, as the stamps; one placement only, that of the canvas last painted: the
// names of a screen of many units take memory, which a project closed must give back.
KeptStackedLabels &keptStackedLabels()
{
    thread_local KeptStackedLabels kept;
    return kept;
}

} // namespace

std::vector<StackedUnitLabel> stackedUnitLabels(const WiringCanvasGeometry &geometry, const WiringUnits &units,
                                                double panelW, const UnitLabelMeasure &measure)
{
    const double size = std::min(kStripLabelSize, std::max(0.22 * panelW, kStackedLabelLeastSize));
    struct Asked
    {
        const QString *text;
        double y;
        double left;
        double right;
    };
    std::vector<Asked> asked;
    for (const WiringUnits::UnitLabel &label : units.placed) {
        if (!namedOnCanvas(label))
            continue;
        const double a = geometry.drawnX(double(label.firstColumn) * panelW, panelW);
        const double b = geometry.drawnX(double(label.endColumn) * panelW, panelW);
        asked.push_back({&label.text, label.top * panelW + size, std::min(a, b), std::max(a, b)});
    }
    std::vector<StackedUnitLabel> drawn;
    if (asked.empty())
        return drawn;
    // Rows from the top, each from its left.
    std::stable_sort(asked.begin(), asked.end(), [](const Asked &p, const Asked &q) {
        return p.y != q.y ? p.y < q.y : p.left + p.right < q.left + q.right;
    });
    std::vector<std::pair<size_t, size_t>> rows; // [first, end) of each row in `asked`
    for (size_t i = 0; i < asked.size(); ++i) {
        if (rows.empty() || asked[rows.back().first].y != asked[i].y)
            rows.emplace_back(i, i);
        rows.back().second = i + 1;
    }
    // A name is never taller than at the full size: rows nearer than that and the gap share
    // no name.
    const double height = measure(QStringLiteral("0"), size).height();
    const std::vector<size_t> keptRows = labelsKeptApart(
        rows.size(), [&](size_t r) { return asked[rows[r].first].y; },
        [&](size_t r) {
            const double y = asked[rows[r].first].y;
            return LabelSpan{y - height / 2, y + height / 2};
        },
        kStackedLabelGap);
    for (const size_t r : keptRows) {
        const auto [first, end] = rows[r];
        const auto middleOf = [&](size_t i) { return (asked[first + i].left + asked[first + i].right) / 2; };
        // The name's size within its unit's columns, the gap clear of their edges.
        const auto sizeOf = [&](size_t i) {
            const Asked &label = asked[first + i];
            const double fitted = sizeFitting(measure(*label.text, size).width(), label.right - label.left - kStackedLabelGap, size);
            return std::max(fitted, std::min(size, kStackedLabelLeastSize));
        };
        const auto boxOf = [&](size_t i, double at) {
            const QSizeF box = measure(*asked[first + i].text, at);
            return QRectF(QPointF(middleOf(i) - box.width() / 2, asked[first + i].y - box.height() / 2), box);
        };
        const auto spanOf = [&](size_t i) -> std::optional<LabelSpan> {
            const QRectF box = boxOf(i, sizeOf(i));
            return LabelSpan{box.left(), box.right()};
        };
        for (const size_t i : labelsKeptApartInOrder(end - first, middleOf, spanOf, kStackedLabelGap)) {
            const double at = sizeOf(i);
            drawn.push_back({*asked[first + i].text, at, boxOf(i, at)});
        }
    }
    return drawn;
}

std::shared_ptr<const std::vector<StackedUnitLabel>> keptStackedUnitLabels(const WiringCanvasGeometry &geometry,
                                                                           const WiringUnits &units, double panelW,
                                                                           double scale)
{
    const QFont font = stackedLabelFont();
    const QString fontKey = font.key();
    KeptStackedLabels &kept = keptStackedLabels();
    if (kept.placedFrom(geometry, units, panelW, fontKey, scale))
        return kept.drawn;
    // Let go of the last placement before working out the next.
    kept = KeptStackedLabels{};
    const UnitLabelMeasure measure = [&](const QString &text, double size) {
        return anchoredTextSize(text, font, size, scale);
    };
    KeptStackedLabels placed{{}, geometry.viewFromFront(), geometry.totalColumns(), panelW, fontKey, scale,
                             std::make_shared<const std::vector<StackedUnitLabel>>(
                                 stackedUnitLabels(geometry, units, panelW, measure))};
    for (const WiringUnits::UnitLabel &label : units.placed) {
        if (namedOnCanvas(label))
            placed.asked.push_back(label);
    }
    kept = std::move(placed);
    return kept.drawn;
}

void paintStackedUnitLabels(QPainter &painter, const WiringCanvasGeometry &geometry, const WiringUnits &units,
                            double panelW, const QRectF &exposed)
{
    const QFont font = stackedLabelFont();
    const double scale = deviceScale(painter);
    const std::shared_ptr<const std::vector<StackedUnitLabel>> names = keptStackedUnitLabels(geometry, units, panelW, scale);
    if (names->empty())
        return;
    painter.save();
    painter.setPen(withOpacity(kYellowColor, 0.9));
    for (const StackedUnitLabel &label : *names) {
        if (label.box.intersects(exposed))
            drawAnchoredText(painter, label.text, font, label.size, scale, label.box.center(), TextAnchor::center);
    }
    painter.restore();
}

// ---- Chains -------------------------------------------------------------------------------------

namespace {

// "P3\nA7": the unit's number over the port's section label.
QString portBadgeText(const XDPortID &port)
{
    const QString section = storedText(port.xdSection);
    char digits[48];
    const int unitLength = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(port.processorIndex + 1));
    const int portAt = unitLength + 1;
    const int portLength = std::snprintf(digits + portAt, sizeof digits - size_t(portAt), "%lld",
                                         static_cast<long long>(port.portNumber));
    QString text;
    text.reserve(2 + unitLength + section.size() + portLength);
    text += QLatin1Char('P');
    text += QLatin1StringView(digits, unitLength);
    text += QLatin1Char('\n');
    text += section;
    text += QLatin1StringView(digits + portAt, portLength);
    return text;
}

} // namespace

WiringChains::WiringChains(const WiringCanvasGeometry &geometry, const ScreenWall *primary, WiringMode mode,
                           std::optional<WiringUnits> units, const std::atomic<bool> *stop)
    : m_mode(mode)
{
    // Read every few thousand chains: a stopped build is left as it stands.
    size_t sinceLook = 0;
    const auto stopped = [&] {
        if (!stop || ++sinceLook < 4096)
            return false;
        sinceLook = 0;
        return stop->load(std::memory_order_relaxed);
    };
    const std::vector<const ScreenWall *> &walls = geometry.walls();
    auto cellOf = [&](const PanelCoord &panel) -> std::optional<Cell> {
        const std::optional<int> index = geometry.wallIndex(panel.wallID);
        if (!index || geometry.panelRect(*index, panel.col, panel.row, 1.0).isNull())
            return std::nullopt;
        return Cell{*index, panel.col, panel.row};
    };
    auto addChain = [&](Chain chain, const std::vector<PanelCoord> &panels, bool badgeOnLast) {
        std::optional<Cell> first, last;
        for (size_t i = 0; i < panels.size(); ++i) {
            const std::optional<Cell> cell = cellOf(panels[i]);
            if (i == 0)
                first = cell;
            if (i + 1 == panels.size())
                last = cell;
            if (!cell)
                continue;
            chain.cells.push_back(*cell);
            const QPointF centre = geometry.panelCenter(cell->wallIndex, cell->col, cell->row, 1.0);
            // By hand: QRectF::united skips rectangles without area, and these start as points.
            const QRectF &b = chain.bounds;
            chain.bounds = chain.cells.size() == 1
                               ? QRectF(centre, centre)
                               : QRectF(QPointF(std::min(b.left(), centre.x()), std::min(b.top(), centre.y())),
                                        QPointF(std::max(b.right(), centre.x()), std::max(b.bottom(), centre.y())));
        }
        chain.badgeCell = badgeOnLast ? last : first;
        m_chains.push_back(std::move(chain));
    };

    if (primary && mode == WiringMode::signal) {
        m_units = units ? std::move(*units) : wiringUnits(walls, primary);
        const int64_t needed =
            primary->processorRedundancy ? WiringAutoRouter::processorUnitsNeeded(wiringLayoutCopies(walls)) : 0;
        if (primary->signalWiring) {
            // A wiring may hold a million chains: each badge is written into one buffer of its
            // own size rather than joined from pieces.
            m_chains.reserve(primary->signalWiring->assignments.size());
            for (const SignalPortAssignment &assignment : primary->signalWiring->assignments) {
                if (stopped())
                    return;
                Chain chain;
                chain.color = WiringAutoRouter::xdPortColor(assignment.portID.xdSection, assignment.portID.portNumber);
                chain.port = assignment.portID;
                chain.badgeText = portBadgeText(assignment.portID);
                const bool backup = primary->processorRedundancy && assignment.portID.processorIndex >= needed;
                addChain(std::move(chain), assignment.panelChain, backup);
            }
        }
        mergeSharedBadges(walls);
    }
    if (primary && mode == WiringMode::power && primary->powerWiring) {
        int64_t number = 0;
        const std::vector<PowerDistro> &distros = primary->powerWiring->distros;
        size_t circuitCount = 0;
        for (const PowerDistro &distro : distros) {
            for (const SocapexOutput &output : distro.socapexOutputs)
                circuitCount += output.circuits.size();
        }
        m_chains.reserve(circuitCount);
        for (size_t d = 0; d < distros.size(); ++d) {
            for (size_t s = 0; s < distros[d].socapexOutputs.size(); ++s) {
                const std::vector<True1Circuit> &circuits = distros[d].socapexOutputs[s].circuits;
                for (size_t c = 0; c < circuits.size(); ++c) {
                    if (stopped())
                        return;
                    ++number; // empty circuits count too
                    Chain chain;
                    chain.color = powerPhaseColor(circuits[c].phase);
                    chain.circuit = PowerCircuitAddress{int64_t(d), int64_t(s), int64_t(c)};
                    chain.badgeText = storedText(circuits[c].phase).toUpper() + QString::number(number);
                    addChain(std::move(chain), circuits[c].panelChain, false);
                }
            }
        }
    }

    if (stop && stop->load(std::memory_order_relaxed))
        return;
    // The chains of each cell, counted first and then filled in list order.
    m_wallCells.resize(walls.size());
    for (size_t w = 0; w < walls.size(); ++w) {
        m_wallCells[w].stride = walls[w]->heightRows + 2;
        m_wallCells[w].start.assign(size_t(std::max<int64_t>(walls[w]->widthPanels, 0) * m_wallCells[w].stride) + 1, 0);
    }
    auto slot = [&](const Cell &cell) { return size_t(cell.col * m_wallCells[size_t(cell.wallIndex)].stride + cell.row); };
    for (const Chain &chain : m_chains) {
        for (const Cell &cell : chain.cells)
            ++m_wallCells[size_t(cell.wallIndex)].start[slot(cell) + 1];
    }
    // Each start[i + 1] holds the count of cell i; running sums turn them into starts.
    int32_t total = 0;
    std::vector<std::vector<int32_t>> fill(walls.size());
    for (size_t w = 0; w < walls.size(); ++w) {
        std::vector<int32_t> &start = m_wallCells[w].start;
        start[0] = total;
        for (size_t i = 1; i < start.size(); ++i) {
            total += start[i];
            start[i] = total;
        }
        fill[w].assign(start.begin(), start.end() - 1);
    }
    m_cellChains.assign(size_t(total), 0);
    for (size_t k = 0; k < m_chains.size(); ++k) {
        for (const Cell &cell : m_chains[k].cells)
            m_cellChains[size_t(fill[size_t(cell.wallIndex)][slot(cell)]++)] = int32_t(k);
    }

    // The chains of each tile, the same way.
    const QSizeF canvas = geometry.canvasSize(1.0);
    const double square = std::max(kChainTileCells, std::sqrt(canvas.width() * canvas.height() / kMaxChainTiles));
    const auto cut = [&](double extent, double &length, int64_t &count) {
        length = std::max(square, extent / kMaxChainTilesPerSide);
        const double tiles = std::ceil(extent / length);
        count = std::isfinite(tiles) ? int64_t(std::clamp(tiles, 1.0, kMaxChainTilesPerSide)) : 1;
    };
    cut(canvas.width(), m_tiles.width, m_tiles.columns);
    cut(canvas.height(), m_tiles.height, m_tiles.rows);
    m_tiles.start.assign(size_t(m_tiles.columns * m_tiles.rows) + 1, 0);
    const auto forEachTile = [&](const QRectF &bounds, const auto &visit) {
        const TileSpan span = tileSpan(bounds);
        for (int64_t y = span.y0; y <= span.y1; ++y) {
            for (int64_t x = span.x0; x <= span.x1; ++x)
                visit(size_t(y * m_tiles.columns + x));
        }
    };
    std::vector<bool> wide(m_chains.size(), false);
    for (size_t k = 0; k < m_chains.size(); ++k) {
        if (m_chains[k].cells.empty())
            continue;
        const TileSpan span = tileSpan(m_chains[k].bounds);
        if ((span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1) > kWideChainTiles) {
            wide[k] = true;
            m_tiles.wide.push_back(int32_t(k));
            continue;
        }
        forEachTile(m_chains[k].bounds, [&](size_t tile) { ++m_tiles.start[tile + 1]; });
    }
    for (size_t i = 1; i < m_tiles.start.size(); ++i)
        m_tiles.start[i] += m_tiles.start[i - 1];
    std::vector<int32_t> next(m_tiles.start.begin(), m_tiles.start.end() - 1);
    m_tiles.chains.assign(size_t(m_tiles.start.back()), 0);
    for (size_t k = 0; k < m_chains.size(); ++k) {
        if (m_chains[k].cells.empty() || wide[k])
            continue;
        forEachTile(m_chains[k].bounds, [&](size_t tile) { m_tiles.chains[size_t(next[tile]++)] = int32_t(k); });
    }
}

WiringChains::TileSpan WiringChains::tileSpan(const QRectF &area) const
{
    const auto index = [&](double at, double length, int64_t count) {
        return int64_t(std::clamp(std::floor(at / length), 0.0, double(count - 1)));
    };
    return {index(area.left(), m_tiles.width, m_tiles.columns), index(area.right(), m_tiles.width, m_tiles.columns),
            index(area.top(), m_tiles.height, m_tiles.rows), index(area.bottom(), m_tiles.height, m_tiles.rows)};
}

std::vector<int> WiringChains::chainsNear(const QRectF &area) const
{
    std::vector<int> near(m_tiles.wide.begin(), m_tiles.wide.end());
    if (m_tiles.start.empty())
        return near;
    const TileSpan span = tileSpan(area);
    for (int64_t y = span.y0; y <= span.y1; ++y) {
        const size_t first = size_t(y * m_tiles.columns + span.x0);
        const size_t last = size_t(y * m_tiles.columns + span.x1);
        near.insert(near.end(), m_tiles.chains.begin() + m_tiles.start[first],
                    m_tiles.chains.begin() + m_tiles.start[last + 1]);
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
}

std::vector<int> WiringChains::chainsAt(int wallIndex, int64_t col, int64_t row) const
{
    if (wallIndex < 0 || size_t(wallIndex) >= m_wallCells.size())
        return {};
    const WallCells &cells = m_wallCells[size_t(wallIndex)];
    const auto slot = size_t(col * cells.stride + row);
    if (row < 0 || row >= cells.stride || slot + 1 >= cells.start.size())
        return {};
    return {m_cellChains.begin() + cells.start[slot], m_cellChains.begin() + cells.start[slot + 1]};
}

std::optional<int> WiringChains::chainOf(const std::optional<XDPortID> &port) const
{
    if (!port || m_mode != WiringMode::signal)
        return std::nullopt;
    for (size_t k = 0; k < m_chains.size(); ++k) {
        if (m_chains[k].port == port)
            return int(k);
    }
    return std::nullopt;
}

void WiringChains::markCircuitsOverLimit(const WiringCanvasGeometry &geometry, const ScreenWall &primary,
                                         PowerStandard projectStandard)
{
    if (m_mode != WiringMode::power)
        return;
    // Circuits of like panels read alike: equal texts share one string.
    QString shared;
    for (const OverLimitCircuit &over : circuitsOverLimit(primary, geometry.walls(), projectStandard)) {
        if (const std::optional<int> k = chainOf(std::optional(over.address))) {
            const QString text = overLimitShortText(over);
            if (text != shared)
                shared = text;
            m_chains[size_t(*k)].overLimitText = shared;
        }
    }
}

void WiringChains::mergeSharedBadges(const std::vector<const ScreenWall *> &walls)
{
    // A one-panel chain and its reversed backup both start on their one panel: one badge there
    // lists every port, the processor line once while it stays the same. The first chain shown
    // on each cell is found in a grid per screen (a million chains make a tree too slow); the
    // lines are gathered first and joined once, so a cell shared by thousands of chains costs no
    // more than they do.
    struct Shared
    {
        size_t shown;
        QString unitLine; // the shown chain's processor line, read when a second chain comes
        QStringList lines;
    };
    std::vector<Shared> shared;
    std::vector<std::vector<int32_t>> sharedAt(walls.size());
    const auto slotOf = [&](const Cell &cell) -> int32_t * {
        const ScreenWall &wall = *walls[size_t(cell.wallIndex)];
        const int64_t stride = wall.heightRows + 2;
        if (cell.col < 0 || cell.col >= wall.widthPanels || cell.row < 0 || cell.row >= stride)
            return nullptr;
        std::vector<int32_t> &grid = sharedAt[size_t(cell.wallIndex)];
        if (grid.empty())
            grid.assign(size_t(wall.widthPanels * stride), -1);
        return &grid[size_t(cell.col * stride + cell.row)];
    };
    std::map<std::tuple<int, int64_t, int64_t>, size_t> sharedElsewhere;
    const auto unitLineOf = [](const QString &text) {
        const qsizetype cut = text.indexOf(QLatin1Char('\n'));
        return cut < 0 ? text : text.left(cut);
    };
    for (size_t k = 0; k < m_chains.size(); ++k) {
        Chain &chain = m_chains[k];
        if (!chain.badgeCell)
            continue;
        size_t entry = shared.size();
        if (int32_t *slot = slotOf(*chain.badgeCell)) {
            if (*slot < 0) {
                *slot = int32_t(entry);
                shared.push_back(Shared{k, {}, {}});
                continue;
            }
            entry = size_t(*slot);
        } else {
            const auto [found, first] = sharedElsewhere.emplace(
                std::make_tuple(chain.badgeCell->wallIndex, chain.badgeCell->col, chain.badgeCell->row), entry);
            if (first) {
                shared.push_back(Shared{k, {}, {}});
                continue;
            }
            entry = found->second;
        }
        Shared &at = shared[entry];
        if (at.lines.isEmpty())
            at.unitLine = unitLineOf(m_chains[at.shown].badgeText);
        // Two lines, the first the shown one's: only the second is added.
        const qsizetype cut = chain.badgeText.indexOf(QLatin1Char('\n'));
        const bool sameUnit = cut >= 0 && chain.badgeText.indexOf(QLatin1Char('\n'), cut + 1) < 0
                              && QStringView(chain.badgeText).left(cut) == at.unitLine;
        at.lines << (sameUnit ? chain.badgeText.mid(cut + 1) : chain.badgeText);
        chain.badgeCell.reset();
    }
    for (Shared &entry : shared) {
        if (entry.lines.isEmpty())
            continue;
        Chain &shown = m_chains[entry.shown];
        entry.lines.prepend(shown.badgeText);
        shown.badgeText = entry.lines.join(QLatin1Char('\n'));
    }
    for (const Chain &chain : m_chains) {
        if (chain.badgeCell)
            m_badgeLines = std::max(m_badgeLines, int(chain.badgeText.count(QLatin1Char('\n'))) + 1);
    }
}

std::optional<int> WiringChains::chainOf(const std::optional<PowerCircuitAddress> &circuit) const
{
    if (!circuit || m_mode != WiringMode::power)
        return std::nullopt;
    // The power chains are made one per circuit in wiring order, so they are sorted by address.
    const auto found = std::lower_bound(m_chains.begin(), m_chains.end(), *circuit,
                                        [](const Chain &chain, const PowerCircuitAddress &address) {
                                            return chain.circuit < address;
                                        });
    if (found == m_chains.end() || found->circuit != circuit)
        return std::nullopt;
    return int(found - m_chains.begin());
}

// ---- The pass -----------------------------------------------------------------------------------

namespace {

// Badge lines centred on a point, each distinct line laid out once: a viewport holds hundreds
// of badges whose lines repeat ("P1", the section labels). The same font, size and anchoring
// as drawAnchoredText.
class BadgeLines
{
public:
    BadgeLines(QFont font, double size, double scale)
        : m_devicePixels(std::max(1, int(std::lround(size * scale))))
        , m_factor(size / m_devicePixels)
    {
        font.setPixelSize(m_devicePixels);
        m_font = font;
        const QFontMetricsF metrics(m_font);
        m_height = metrics.ascent() + metrics.descent();
    }

    void draw(QPainter &painter, const QString &text, const QPointF &at)
    {
        if (text.isEmpty())
            return;
        auto found = m_lines.find(text);
        if (found == m_lines.end()) {
            if (m_lines.size() >= kMaxLines)
                m_lines.clear();
            QTextLayout layout(text, m_font);
            layout.setCacheEnabled(true);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const double width = QFontMetricsF(m_font).horizontalAdvance(text);
            found = m_lines.emplace(text, Line{layout.glyphRuns(), width}).first;
        }
        // Only the transform changes: setting it back costs far less than a saved state.
        const QTransform saved = painter.worldTransform();
        painter.translate(at);
        painter.scale(m_factor, m_factor);
        const QPointF origin(-found->second.width / 2, -m_height / 2);
        for (const QGlyphRun &run : found->second.runs)
            painter.drawGlyphRun(origin, run);
        painter.setWorldTransform(saved);
    }

private:
    static constexpr size_t kMaxLines = 4096;
    struct Line
    {
        QList<QGlyphRun> runs;
        double width;
    };
    int m_devicePixels;
    double m_factor;
    QFont m_font;
    double m_height = 0;
    std::map<QString, Line> m_lines;
};

// The badge lines of a font, size and scale, kept from one paint to the next: laying out the same
// lines again on every repaint was a good part of drawing the badges. One set per thread, as
// the stamps.
BadgeLines &keptBadgeLines(const QFont &font, double size, double scale)
{
    thread_local std::map<std::tuple<QString, double, double>, BadgeLines> kept;
    const auto key = std::make_tuple(font.key(), size, scale);
    auto found = kept.find(key);
    if (found == kept.end()) {
        if (kept.size() >= 64)
            kept.clear();
        found = kept.emplace(key, BadgeLines(font, size, scale)).first;
    }
    return found->second;
}

// The smallest rectangle holding every pixel of a premultiplied image that is not fully
// transparent; empty when there is none.
QRect paintedBounds(const QImage &image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A drawn mark cut to its painted pixels: blending the transparent rest of its square changes
// nothing and costs most of a stamp (a short segment's square is mostly empty).
struct Sprite
{
    QImage image;
    QPoint offset;
};

// What a stamp's picture depends on: its kind, the cell width (the marks' pens and sizes follow
// it), its size, colour and where it falls within a pixel.
struct SpriteKey
{
    int kind;
    double panelW;
    double w, h;
    QRgb color;
    double fx, fy;
    // What else sets the picture: the cell height of a block of selection marks.
    double detail;
    auto operator<=>(const SpriteKey &) const = default;
};

// The stamps drawn so far: a repaint stamps the same few hundred marks the last one did, and
// drawing them again was a good part of its cost. Emptied once it holds many, as after much
// zooming.
class StampCache
{
public:
    Sprite &at(const SpriteKey &key)
    {
        if (m_sprites.size() >= kMaxSprites && !m_sprites.count(key))
            m_sprites.clear();
        return m_sprites[key];
    }

private:
    static constexpr size_t kMaxSprites = 20000;
    std::map<SpriteKey, Sprite> m_sprites;
};

// The largest reach, in device pixels, of a mark kept as an image: about a megabyte each.
constexpr double kMaxStampPad = 256;

// One per thread: painting is not shared between threads, and a worker painting a picture
// keeps its own.
StampCache &stampCache()
{
    thread_local StampCache cache;
    return cache;
}

// A grid line's strip on either side of a pixel edge (see Pass::gridLines).
QColor gridStripColor()
{
    return withOpacity(kWhiteColor, 0.12 * 0.25);
}

// The plain cells' pictures (see Pass::plainCellImage), kept as the stamps are.
class PlainCellCache
{
public:
    const QImage *find(const std::vector<uint64_t> &key) const
    {
        const auto found = m_images.find(key);
        return found == m_images.end() ? nullptr : &found->second;
    }
    const QImage &keep(const std::vector<uint64_t> &key, QImage image)
    {
        return m_images.emplace(key, std::move(image)).first->second;
    }
    // Emptied between passes once it holds many, as after much zooming: a pass holds on to
    // the pictures it copies.
    void trim()
    {
        if (m_images.size() >= kMaxImages)
            m_images.clear();
    }

private:
    static constexpr size_t kMaxImages = 4096;
    std::map<std::vector<uint64_t>, QImage> m_images;
};

PlainCellCache &plainCellCache()
{
    thread_local PlainCellCache cache;
    return cache;
}

struct Pass
{
    Pass(QPainter &p, const WiringCanvasScene &s, const QRectF &e) : painter(p), scene(s), exposed(e) {}

    QPainter &painter;
    const WiringCanvasScene &scene;
    const QRectF &exposed;
    const WiringCanvasGeometry &geometry = scene.geometry;
    const WiringChains &chains = scene.chains;
    const double panelW = scene.panelW;
    const WiringMarkSizes sizes{scene.panelW};
    std::optional<int> highlighted;
    // With a whole-pixel translation and no scale, marks repeated cell after cell are drawn
    // once into an image and stamped; rectangles on whole pixels are filled without
    // antialiasing, which covers the same pixels at a fraction of the cost.
    const QTransform world = painter.worldTransform();
    // Only on raster devices: a PDF page keeps its marks as vectors.
    const bool unscaled = world.type() <= QTransform::TxTranslate && deviceScale(painter) == 1.0
                          && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster;

    bool onWholePixels(const QRectF &rect) const
    {
        const auto whole = [](double v) { return v == std::round(v); };
        return unscaled && whole(rect.left() + world.dx()) && whole(rect.top() + world.dy()) && whole(rect.width())
               && whole(rect.height());
    }

    // Bands need a raster engine, a world that only translates and a device that only scales and
    // translates; the device's rows are then a fixed number of points apart. Only a painter that
    // clips already is given bands: Qt strokes thin lines a little otherwise when nothing clips
    // them. Only the clip's rows need bands.
    const QTransform device = painter.deviceTransform();
    const bool bandable = world.type() <= QTransform::TxTranslate && device.type() <= QTransform::TxScale
                          && device.m22() > 0 && painter.paintEngine()
                          && painter.paintEngine()->type() == QPaintEngine::Raster && !scene.inOneGo;
    const std::optional<QRectF> clipBounds =
        painter.hasClipping() ? std::optional<QRectF>(painter.clipBoundingRect()) : std::nullopt;

    // The heights the pass draws between: the painter's clip, else the exposed rectangle.
    double drawnTop() const { return (clipBounds ? clipBounds->top() : exposed.top()) - 1; }
    double drawnBottom() const { return (clipBounds ? clipBounds->bottom() : exposed.bottom()) + 1; }

    // Draws `draw(from, to)` once for each band of `rows` device rows that the marks between
    // canvas heights top and bottom cover, clipped to the band; `from` and `to` are the band's
    // edges on the canvas. The bands' edges are whole rows of the device itself, wherever the
    // widget lies in its window and at any scale, so each pixel lies in one band and takes the
    // same blends in the same order as when drawn at once: the picture is the same to the pixel.
    // Marks that cover few rows are drawn at once. `fills`: the marks are fills only, which a
    // clip of its own leaves as they are, so a painter that does not clip is given bands too.
    template<typename Draw>
    void inBands(double top, double bottom, const Draw &draw, int rows = kBandRows, bool fills = false)
    {
        if (clipBounds) {
            top = std::max(top, clipBounds->top() - 1);
            bottom = std::min(bottom, clipBounds->bottom() + 1);
        }
        const double from = std::floor(top * device.m22() + device.dy());
        const double to = std::ceil(bottom * device.m22() + device.dy());
        if (!bandable || !(clipBounds || fills) || !(to - from > rows) || to - from > 1.0e7) {
            draw(top, bottom);
            return;
        }
        const auto canvasY = [&](double row) { return (row - device.dy()) / device.m22(); };
        for (double y = from; y < to; y += rows) {
            const double bandTop = canvasY(y), bandBottom = canvasY(y + rows);
            painter.save();
            // Qt rounds a clip rectangle to whole device rows, these to themselves.
            painter.setClipRect(QRectF(-1.0e7, bandTop, 2.0e7, bandBottom - bandTop),
                                clipBounds ? Qt::IntersectClip : Qt::ReplaceClip);
            draw(bandTop, bandBottom);
            painter.restore();
        }
    }

    // The black under the canvas, in bands as the other large fills.
    void background()
    {
        inBands(exposed.top(), exposed.bottom(), [&](double, double) { painter.fillRect(exposed, kBlackColor); },
                kBandRows, true);
    }

    // The stamps kept from one paint to the next, in a cache of their own (see StampCache).
    StampCache &sprites = stampCache();

    // Draws `draw` (painting around the origin, within `reach` points) at `at`: through a
    // cached image when unscaled, otherwise directly.
    template<typename Draw>
    void stamp(int kind, const QSizeF &size, const QColor &color, const QPointF &at, double reach, const Draw &draw)
    {
        stamp(kind, size, color, at, QSizeF(reach, reach), draw);
    }

    // The same within `reach` points across and `reach` down; `detail`, what else the picture
    // depends on beyond the kind, size and colour.
    template<typename Draw>
    void stamp(int kind, const QSizeF &size, const QColor &color, const QPointF &at, const QSizeF &reach, const Draw &draw,
               double detail = 0)
    {
        const QPointF pad(std::ceil(reach.width()) + 2, std::ceil(reach.height()) + 2);
        // A mark larger than a kept image should be (a plate of thousands of ports' lines) is
        // drawn in place: its image would be gigabytes, and a failed one would draw nothing.
        if (!unscaled || pad.x() > kMaxStampPad || pad.y() > kMaxStampPad) {
            painter.save();
            painter.translate(at);
            draw(painter);
            painter.restore();
            return;
        }
        const QPointF device = at + QPointF(world.dx(), world.dy());
        const QPointF whole(std::floor(device.x()), std::floor(device.y()));
        const QPointF fraction = device - whole;
        Sprite &sprite = sprites.at(SpriteKey{kind, panelW, size.width(), size.height(), color.rgba(), fraction.x(), fraction.y(), detail});
        if (sprite.image.isNull()) {
            QImage image(2 * int(pad.x()) + 1, 2 * int(pad.y()) + 1, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.translate(pad + fraction);
                draw(p);
            }
            const QRect painted = paintedBounds(image);
            sprite.offset = painted.topLeft();
            sprite.image = painted.isEmpty() ? QImage(1, 1, QImage::Format_ARGB32_Premultiplied) : image.copy(painted);
            if (painted.isEmpty())
                sprite.image.fill(Qt::transparent);
        }
        painter.drawImage(whole - pad + QPointF(sprite.offset) - QPointF(world.dx(), world.dy()), sprite.image);
    }

    // The chains that may show within `reach` points of the exposed rectangle, in list order.
    std::vector<int> chainsNear(double reach) const
    {
        const QRectF area = grown(exposed, reach);
        return chains.chainsNear(grown(QRectF(area.topLeft() / panelW, area.size() / panelW), 1.0));
    }

    QRectF rectOf(const WiringChains::Cell &cell) const
    {
        return geometry.panelRect(cell.wallIndex, cell.col, cell.row, panelW);
    }

    void panelLayer()
    {
        // Each screen's light and dark fill, and the same over the black background: on whole
        // pixels the fill comes out opaque, and an opaque fill needs no blending.
        struct Fills
        {
            QColor light, dark, lightOverBlack, darkOverBlack;
        };
        const auto overBlack = [](const QColor &color) {
            QRgba64 premultiplied = color.rgba64().premultiplied();
            premultiplied.setAlpha(65535);
            return QColor::fromRgba64(premultiplied);
        };
        std::vector<Fills> fills;
        for (const ScreenWall *wall : geometry.walls()) {
            const ScreenPalette palette = paletteForColorIndex(wall->colorIndex);
            const QColor light = withOpacity(palette.light, 0.55), dark = withOpacity(palette.dark, 0.55);
            fills.push_back({light, dark, overBlack(light), overBlack(dark)});
        }
        const bool signal = chains.mode() == WiringMode::signal;
        findPlainCellRoom();
        geometry.forEachCellIn(exposed, panelW, [&](const WiringCell &cell) {
            const ScreenWall &wall = *geometry.walls()[size_t(cell.wallIndex)];
            const Fills &fill = fills[size_t(cell.wallIndex)];
            const bool even = (cell.col + wiringGridRow(wall, cell.row, cell.col)) % 2 == 0;
            const size_t tintsBefore = chainTints.size();
            if (onWholePixels(cell.rect))
                cellFills.push_back({cell.rect, even ? fill.lightOverBlack : fill.darkOverBlack});
            else
                cellFills.push_back({cell.rect, even ? fill.light : fill.dark});
            // The chains' tints belong to a later layer, but cells never overlap, so each cell
            // takes them right away.
            for (int k : chains.chainsAt(cell.wallIndex, cell.col, cell.row)) {
                const QColor &color = chains.chains()[size_t(k)].color;
                if (scene.diagram) {
                    chainTints.push_back({cell.rect, withOpacity(color, 0.38)});
                } else if (signal) {
                    chainTints.push_back({cell.rect, withOpacity(color, k == highlighted ? 0.55 : 0.28)});
                } else {
                    chainTints.push_back({cell.rect, withOpacity(color, 0.3)});
                    if (k == highlighted)
                        chainTints.push_back({cell.rect, withOpacity(color, 0.55)});
                }
            }
            if (std::optional<std::pair<int, int>> rows = plainCellRows(cell)) {
                // Its fill and tints go into its picture instead.
                plainCells.push_back({cell.rect.topLeft(),
                                      &plainCellImage(cell.rect.size(), cellFills.back().color, *rows,
                                                      chainTints.begin() + std::ptrdiff_t(tintsBefore),
                                                      chainTints.end())});
                cellFills.pop_back();
                chainTints.resize(tintsBefore);
                std::vector<std::pair<double, double>> &runs = plainColumns[cell.rect.left()];
                if (!runs.empty() && runs.back().second == cell.rect.top())
                    runs.back().second = cell.rect.bottom();
                else
                    runs.emplace_back(cell.rect.top(), cell.rect.bottom());
            }
            if (scene.selectedPanels && !scene.selectedPanels->empty()
                && selected(*scene.selectedPanels, PanelCoord{cell.col, cell.row, wall.id}))
                selectedCells.push_back(cell.rect);
        });
        fillTints(cellFills);
    }

    // Whether the selection holds the panel. Cells come screen by screen, column by column and
    // down each column, mostly in the selection's own order: the search goes on from where the
    // last one ended rather than from the top of the tree.
    std::set<PanelCoord>::const_iterator selectionAt;
    bool selectionAtSet = false;
    bool selected(const std::set<PanelCoord> &selection, const PanelCoord &panel)
    {
        if (!selectionAtSet) {
            selectionAt = selection.lower_bound(panel);
            selectionAtSet = true;
        } else if (selectionAt != selection.end() && *selectionAt < panel) {
            int steps = 0;
            while (selectionAt != selection.end() && *selectionAt < panel && steps++ < 4)
                ++selectionAt;
            if (selectionAt != selection.end() && *selectionAt < panel)
                selectionAt = selection.lower_bound(panel);
        } else if (selectionAt != selection.begin() && panel < *std::prev(selectionAt)) {
            selectionAt = selection.lower_bound(panel);
        }
        return selectionAt != selection.end() && *selectionAt == panel;
    }

    // ---- Plain cells ----
    // On whole pixels, a cell that nothing covers but its fill, the grid lines on its edges and
    // its chains' tints looks the same wherever it lies: its picture is made once, by the same
    // fills in the same order, and copied opaque over the cell after the tints. Filling and
    // tinting thousands of cells and stroking the grid between them in narrow strips was most
    // of a repaint.

    struct PlainCell
    {
        QPointF at;
        const QImage *image;
    };
    std::vector<PlainCell> plainCells;
    // By the left edge of their column, the plain cells' runs down it, top to bottom.
    std::map<double, std::vector<std::pair<double, double>>> plainColumns;

    // The stretches of a vertical grid line at x with plain cells on both sides: their copies
    // cover the line's strips there.
    std::vector<std::pair<double, double>> plainBothSides(double x) const
    {
        std::vector<std::pair<double, double>> both;
        const auto left = plainColumns.find(x - panelW);
        const auto right = plainColumns.find(x);
        if (left == plainColumns.end() || right == plainColumns.end())
            return both;
        auto a = left->second.begin(), b = right->second.begin();
        while (a != left->second.end() && b != right->second.end()) {
            const double from = std::max(a->first, b->first), to = std::min(a->second, b->second);
            if (from < to)
                both.emplace_back(from, to);
            (a->second < b->second ? a : b)++;
        }
        return both;
    }
    // The target's format while plain cells may be copied; none otherwise.
    std::optional<QImage::Format> plainFormat;
    // The one screen's vertical grid lines and row lines (a row line drawn twice counts twice),
    // sorted; the unit boundaries' columns and the row cuts between stacked units.
    std::vector<double> gridColumns;
    std::vector<double> gridRows;
    std::vector<double> boundaryColumns;
    std::vector<QLineF> rowCuts;

    void findPlainCellRoom()
    {
        // Other screens' outlines, names and edge lines may cross a screen's cells; a painter
        // with its own opacity or blending would draw the copy otherwise than the fills.
        if (!unscaled || geometry.walls().size() != 1 || painter.opacity() != 1.0
            || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
            return;
        const QPaintDevice *device = painter.paintEngine()->paintDevice();
        if (!device || device->devType() != QInternal::Image)
            return;
        const QImage::Format format = static_cast<const QImage *>(device)->format();
        if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
            return;
        const std::optional<WiringCanvasGeometry::WallSpan> span = geometry.wallSpan(0, panelW);
        if (!span)
            return;
        // As gridLines places them.
        const ScreenWall &wall = *geometry.walls().front();
        const double front0 = double(geometry.columnOffset(0)) * panelW;
        const double front1 = double(geometry.columnOffset(0) + wall.widthPanels) * panelW;
        const double x0 = std::min(geometry.drawnX(front0, panelW), geometry.drawnX(front1, panelW));
        // Those about the exposed rectangle: a plain cell lies within it.
        const auto firstJ = int64_t(std::clamp(std::floor((exposed.left() - x0) / panelW) - 1, 0.0, double(wall.widthPanels)));
        const auto lastJ = int64_t(std::clamp(std::ceil((exposed.right() - x0) / panelW) + 1, 0.0, double(wall.widthPanels)));
        for (int64_t j = firstJ; j <= lastJ; ++j)
            gridColumns.push_back(x0 + double(j) * panelW);
        gridRows = geometry.wallRowLines(0, panelW);
        std::sort(gridRows.begin(), gridRows.end());
        // As unitBoundaries places them.
        const WiringUnits &units = chains.units();
        if (!scene.diagram && chains.mode() == WiringMode::signal && units.count >= 2) {
            for (int64_t c : units.boundaryColumns)
                boundaryColumns.push_back(geometry.drawnX(double(c) * panelW, panelW));
            std::sort(boundaryColumns.begin(), boundaryColumns.end());
            const QRectF area = grown(exposed, 3);
            for (const WiringUnits::RowCut &cut : units.rowCuts) {
                const double a = geometry.drawnX(double(cut.firstColumn) * panelW, panelW);
                const double b = geometry.drawnX(double(cut.endColumn) * panelW, panelW);
                const QLineF line(std::min(a, b), cut.y * panelW, std::max(a, b), cut.y * panelW);
                if (line.y1() > area.top() && line.y1() < area.bottom() && line.x1() < area.right()
                    && line.x2() > area.left())
                    rowCuts.push_back(line);
            }
        }
        plainCellCache().trim();
        plainFormat = format;
    }

    // How many row lines lie on a plain cell's top and bottom edges; none when the cell is not
    // plain: not wholly exposed, off whole pixels, without a grid line on each edge or with one
    // across it, or near a unit boundary or row cut.
    std::optional<std::pair<int, int>> plainCellRows(const WiringCell &cell) const
    {
        const QRectF &rect = cell.rect;
        if (!plainFormat || !exposed.contains(rect) || !onWholePixels(rect) || rect.width() < 3 || rect.height() < 3)
            return std::nullopt;
        const auto left = std::lower_bound(gridColumns.begin(), gridColumns.end(), rect.left());
        if (left == gridColumns.end() || *left != rect.left() || left + 1 == gridColumns.end()
            || *(left + 1) != rect.right())
            return std::nullopt;
        const auto top = std::lower_bound(gridRows.begin(), gridRows.end(), rect.top());
        const auto below = std::upper_bound(top, gridRows.end(), rect.top());
        const auto bottom = std::upper_bound(below, gridRows.end(), rect.bottom());
        if (top == below || below == bottom || *below != rect.bottom())
            return std::nullopt;
        // The boundaries' dashes and cuts are two points wide and antialiased where off whole pixels.
        const double near = 3;
        const auto boundary = std::upper_bound(boundaryColumns.begin(), boundaryColumns.end(), rect.left() - near);
        if (boundary != boundaryColumns.end() && *boundary < rect.right() + near)
            return std::nullopt;
        for (const QLineF &cut : rowCuts) {
            if (cut.y1() > rect.top() - near && cut.y1() < rect.bottom() + near && cut.x1() < rect.right() + near
                && cut.x2() > rect.left() - near)
                return std::nullopt;
        }
        return std::pair{int(below - top), int(bottom - below)};
    }

    // The picture of a plain cell of this size, fill, row lines on its top and bottom edges and
    // tints, in the target's format.
    template<typename TintIt>
    const QImage &plainCellImage(const QSizeF &size, const QColor &fill, std::pair<int, int> rows, TintIt tints,
                                 TintIt tintsEnd)
    {
        plainKey.clear();
        plainKey.push_back(uint64_t(*plainFormat));
        plainKey.push_back(uint64_t(size.width()));
        plainKey.push_back(uint64_t(size.height()));
        plainKey.push_back(fill.rgba64());
        plainKey.push_back(uint64_t(rows.first));
        plainKey.push_back(uint64_t(rows.second));
        for (auto tint = tints; tint != tintsEnd; ++tint)
            plainKey.push_back(tint->color.rgba64());
        PlainCellCache &cache = plainCellCache();
        if (const QImage *kept = cache.find(plainKey))
            return *kept;
        // The layers as they are drawn over the canvas: the fill over black, the grid strips,
        // then the tints, a run of one tint at the opacity it builds up.
        QImage image(int(size.width()), int(size.height()), *plainFormat);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, false);
            const double w = size.width(), h = size.height();
            p.fillRect(QRectF(0, 0, w, h), fill);
            const QColor strip = gridStripColor();
            p.fillRect(QRectF(0, 0, 1, h), strip);
            p.fillRect(QRectF(w - 1, 0, 1, h), strip);
            for (int i = 0; i < rows.first; ++i)
                p.fillRect(QRectF(0, 0, w, 1), strip);
            for (int i = 0; i < rows.second; ++i)
                p.fillRect(QRectF(0, h - 1, w, 1), strip);
            for (auto first = tints; first != tintsEnd;) {
                auto end = first + 1;
                while (end != tintsEnd && end->color == first->color)
                    ++end;
                QColor color = first->color;
                if (end - first > 1)
                    color.setAlphaF(float(1.0 - std::pow(1.0 - color.alphaF(), double(end - first))));
                fillWholeInPieces(p, QRectF(0, 0, w, h), color);
                first = end;
            }
        }
        return cache.keep(plainKey, std::move(image));
    }
    std::vector<uint64_t> plainKey;

    void copyPlainCells()
    {
        for (const PlainCell &cell : plainCells)
            painter.drawImage(cell.at, *cell.image);
    }

    void gridLines()
    {
        painter.setPen(QPen(withOpacity(kWhiteColor, 0.12), 0.5));
        painter.setBrush(Qt::NoBrush);
        const double area0 = exposed.left() - 1, area1 = exposed.right() + 1;
        std::vector<QLineF> lines;
        for (size_t i = 0; i < geometry.walls().size(); ++i) {
            const int index = int(i);
            const std::optional<WiringCanvasGeometry::WallSpan> span = geometry.wallSpan(index, panelW);
            if (!span || span->bottom < exposed.top() - 1 || span->top > exposed.bottom() + 1)
                continue;
            const ScreenWall &wall = *geometry.walls()[i];
            const double front0 = double(geometry.columnOffset(index)) * panelW;
            const double front1 = double(geometry.columnOffset(index) + wall.widthPanels) * panelW;
            const double x0 = std::min(geometry.drawnX(front0, panelW), geometry.drawnX(front1, panelW));
            const double x1 = std::max(geometry.drawnX(front0, panelW), geometry.drawnX(front1, panelW));
            if (x1 < area0 || x0 > area1)
                continue;
            const auto firstJ = int64_t(std::max(0.0, std::floor((std::max(area0, x0) - x0) / panelW)));
            const auto lastJ = std::min<int64_t>(wall.widthPanels, int64_t(std::ceil((std::min(area1, x1) - x0) / panelW)));
            const double top = std::max(span->top, exposed.top() - 1);
            const double bottom = std::min(span->bottom, exposed.bottom() + 1);
            for (int64_t j = firstJ; j <= lastJ; ++j) {
                const double x = x0 + double(j) * panelW;
                lines.emplace_back(QPointF(x, top), QPointF(x, bottom));
            }
            const double left = std::max(x0, area0), right = std::min(x1, area1);
            for (double y : geometry.wallRowLines(index, panelW)) {
                if (y >= exposed.top() - 1 && y <= exposed.bottom() + 1)
                    lines.emplace_back(QPointF(left, y), QPointF(right, y));
            }
        }
        // A half-point line on a pixel edge covers a quarter of the pixel on either side: there
        // two one-pixel strips at a quarter of the opacity show it for a fraction of the cost.
        std::vector<QLineF> smooth;
        const QColor strip = gridStripColor();
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (const QLineF &line : lines) {
            const bool vertical = line.x1() == line.x2();
            const double at = vertical ? line.x1() + world.dx() : line.y1() + world.dy();
            if (!unscaled || at != std::round(at)) {
                smooth.push_back(line);
                continue;
            }
            if (!vertical) {
                painter.fillRect(QRectF(line.x1(), line.y1() - 1, line.x2() - line.x1(), 2), strip);
                continue;
            }
            // Not where plain cells' copies will cover both strips.
            double y = line.y1();
            const auto stripTo = [&](double end) {
                for (double from = y; from < end; from += kMaxBatchHeight)
                    painter.fillRect(QRectF(line.x1() - 1, from, 2, std::min(kMaxBatchHeight, end - from)), strip);
            };
            for (const auto &[from, to] : plainBothSides(line.x1())) {
                if (to <= y || from >= line.y2())
                    continue;
                stripTo(from);
                y = to;
            }
            stripTo(line.y2());
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Each run of vertical lines in bands, before the row lines that follow it.
        for (size_t first = 0; first < smooth.size();) {
            const auto vertical = [&](size_t i) { return smooth[i].x1() == smooth[i].x2(); };
            size_t end = first + 1;
            while (end < smooth.size() && vertical(end) == vertical(first))
                ++end;
            const QLineF *run = smooth.data() + first;
            const int count = int(end - first);
            if (vertical(first)) {
                double top = std::numeric_limits<double>::infinity(), bottom = -top;
                for (size_t i = first; i < end; ++i) {
                    top = std::min({top, smooth[i].y1(), smooth[i].y2()});
                    bottom = std::max({bottom, smooth[i].y1(), smooth[i].y2()});
                }
                // Each band strokes only the lines' stretch across it: their cut ends lie
                // beyond the band's clip, by more than the pen's reach.
                std::vector<QLineF> cut;
                inBands(top - 1, bottom + 1, [&](double from, double to) {
                    cut.clear();
                    for (const QLineF &line : std::span(run, size_t(count))) {
                        const double y1 = std::max(std::min(line.y1(), line.y2()), from - 2);
                        const double y2 = std::min(std::max(line.y1(), line.y2()), to + 2);
                        if (y1 < y2)
                            cut.emplace_back(line.x1(), y1, line.x1(), y2);
                    }
                    painter.drawLines(cut.data(), int(cut.size()));
                });
            } else {
                painter.drawLines(run, count);
            }
            first = end;
        }
    }

    void wallOutlines()
    {
        if (geometry.walls().size() < 2)
            return;
        for (size_t i = 0; i < geometry.walls().size(); ++i) {
            const int index = int(i);
            const std::optional<WiringCanvasGeometry::WallSpan> span = geometry.wallSpan(index, panelW);
            if (!span)
                continue;
            const ScreenWall &wall = *geometry.walls()[i];
            const ScreenPalette palette = paletteForColorIndex(wall.colorIndex);
            const double width = double(wall.widthPanels) * panelW;
            const double front = double(geometry.columnOffset(index)) * panelW;
            const double x = geometry.viewFromFront() ? front : geometry.drawnX(front, panelW) - width;
            const QRectF outline(x, span->top, width, span->bottom - span->top);
            if (!grown(outline, 20).intersects(exposed))
                continue;
            painter.setPen(dashedPen(withOpacity(palette.light, 0.75), 2.5, 8, 4));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(outline);
            painter.setPen(palette.light);
            const QString name = wall.name.isEmpty() ? productShortLabel(wall) : wall.name;
            drawAnchoredText(painter, name, systemFont(QFont::Bold), std::clamp(0.28 * panelW, 8.0, 14.0),
                             deviceScale(painter), QPointF(x + width / 2.0, span->top + 3), TextAnchor::topCenter);
        }
    }

    void unitBoundaries()
    {
        const WiringUnits &units = chains.units();
        if (chains.mode() != WiringMode::signal || units.count < 2)
            return;
        const double height = geometry.canvasSize(panelW).height();
        const QColor color = withOpacity(kYellowColor, 0.75);
        painter.setPen(dashedPen(color, kBoundaryWidth, kBoundaryDash, kBoundaryGap));
        // A column of a tall screen can need several units, so boundaries share columns; each
        // line is drawn once, at its own opacity.
        std::vector<double> lines;
        for (int64_t c : units.boundaryColumns) {
            const double x = geometry.drawnX(double(c) * panelW, panelW);
            if (x >= exposed.left() - 2 && x <= exposed.right() + 2)
                lines.push_back(x);
        }
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        // Dashes counted from the canvas's top, so a pass over part of it (a scroll, a repaint)
        // puts them where the whole pass does.
        const double period = kBoundaryDash + kBoundaryGap;
        const double top = std::max(0.0, std::floor((exposed.top() - 2) / period) * period);
        const double bottom = std::min(height, exposed.bottom() + 2);
        // A tall screen puts a boundary at nearly every column. On whole pixels a dash of the
        // two-point pen covers whole pixels only, so its rectangle, filled without
        // antialiasing, shows the same; stroking dashes is many times the cost.
        const auto whole = [](double v) { return v == std::round(v); };
        std::vector<QRectF> dashes;
        for (double x : lines) {
            if (!unscaled || !whole(x + world.dx()) || !whole(top + world.dy()) || !whole(bottom + world.dy())) {
                painter.drawLine(QPointF(x, top), QPointF(x, bottom));
                continue;
            }
            for (double y = top; y < bottom; y += kBoundaryDash + kBoundaryGap)
                dashes.emplace_back(x - kBoundaryWidth / 2, y, kBoundaryWidth, std::min(kBoundaryDash, bottom - y));
        }
        if (!dashes.empty()) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRects(dashes.data(), int(dashes.size()));
            painter.restore();
        }
        // Units stacked one above the other: the same cut, across their stretch.
        for (const WiringUnits::RowCut &cut : units.rowCuts) {
            const double y = cut.y * panelW;
            if (y < exposed.top() - 2 || y > exposed.bottom() + 2)
                continue;
            const double a = geometry.drawnX(double(cut.firstColumn) * panelW, panelW);
            const double b = geometry.drawnX(double(cut.endColumn) * panelW, panelW);
            // Dashes counted from the cut's left end, as with the boundaries.
            const double start = std::min(a, b);
            const double from = std::max(start, start + std::floor((exposed.left() - 2 - start) / period) * period);
            const double to = std::min(std::max(a, b), exposed.right() + 2);
            if (from < to)
                painter.drawLine(QPointF(from, y), QPointF(to, y));
        }
        paintStackedUnitLabels(painter, geometry, chains.units(), panelW, exposed);
    }

    void chainPaths()
    {
        const double reach = sizes.chainLineWidth + sizes.dotRadius;
        const QRectF area = grown(exposed, reach);
        painter.setBrush(Qt::NoBrush);
        for (int k : chainsNear(reach)) {
            const WiringChains::Chain &chain = chains.chains()[size_t(k)];
            if (chain.cells.size() < 2 || !chainMeets(chain, panelW, area))
                continue;
            QPen pen(chain.color, sizes.chainLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            pen.setMiterLimit(10);
            // Only the segments that meet the area, joined where they follow each other.
            QPainterPath path;
            std::vector<QPointF> dots;
            bool open = false;
            QPointF previous = rectOf(chain.cells.front()).center();
            if (area.contains(previous))
                dots.push_back(previous);
            for (size_t i = 1; i < chain.cells.size(); ++i) {
                const QPointF point = rectOf(chain.cells[i]).center();
                if (area.contains(point))
                    dots.push_back(point);
                const QRectF segment = QRectF(previous, point).normalized();
                if (grown(segment, 0.5).intersects(area)) {
                    if (unscaled && segment.width() <= 2 * panelW && segment.height() <= 2 * panelW) {
                        // Every joint is under a dot, so segments stamped one by one show as
                        // the path would.
                        const QPointF delta = point - previous;
                        stamp(2, QSizeF(delta.x(), delta.y()), chain.color, previous,
                              std::hypot(delta.x(), delta.y()) + sizes.chainLineWidth, [&](QPainter &p) {
                                  p.setPen(pen);
                                  p.drawLine(QPointF(0, 0), delta);
                              });
                        open = false;
                    } else {
                        if (!open)
                            path.moveTo(previous);
                        path.lineTo(point);
                        open = true;
                    }
                } else {
                    open = false;
                }
                previous = point;
            }
            if (!path.isEmpty()) {
                painter.setPen(pen);
                painter.drawPath(path);
            }
            const double r = sizes.dotRadius;
            for (const QPointF &dot : dots) {
                stamp(1, QSizeF(r, r), chain.color, dot, r, [&](QPainter &p) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(chain.color);
                    p.drawEllipse(QPointF(0, 0), r, r);
                });
            }
        }
    }

    void badges()
    {
        const bool signal = chains.mode() == WiringMode::signal;
        const double radius = sizes.badgeRadius;
        const double font = signal ? sizes.portFontSize : sizes.circuitFontSize;
        // A plate holds its badge's lines: two for one port, more where ports share a badge.
        const auto plateHeight = [&](int lines) { return (1.2 * lines + 0.8) * sizes.portFontSize; };
        const double reach = std::max(radius, plateHeight(std::max(chains.badgeLines(), 2)) / 2.0);
        const QRectF area = grown(exposed, reach);
        BadgeLines &badgeLines = keptBadgeLines(systemFont(QFont::Bold), font, deviceScale(painter));
        for (int k : chainsNear(reach)) {
            const WiringChains::Chain &chain = chains.chains()[size_t(k)];
            if (!chain.badgeCell)
                continue;
            const QPointF centre = rectOf(*chain.badgeCell).center();
            if (!area.contains(centre))
                continue;
            // The disc and, for a port, the plate under its lines.
            const int lineCount = int(chain.badgeText.count(QLatin1Char('\n'))) + 1;
            const double plateH = plateHeight(std::max(lineCount, 2));
            const QSizeF plate(1.55 * radius, signal ? plateH : 0.0);
            stamp(3, QSizeF(radius, plate.height()), chain.color, centre,
                  std::max(radius, std::hypot(plate.width(), plate.height()) / 2.0), [&](QPainter &p) {
                      p.setPen(Qt::NoPen);
                      p.setBrush(chain.color);
                      p.drawEllipse(QPointF(0, 0), radius, radius);
                      if (signal) {
                          p.setBrush(withOpacity(kBlackColor, 0.5));
                          p.drawRoundedRect(QRectF(-QPointF(plate.width() / 2, plate.height() / 2), plate),
                                            plateH / 2.5, plateH / 2.5);
                      }
                  });
            painter.setPen(kWhiteColor);
            if (signal) {
                const QStringList lines = chain.badgeText.split(QLatin1Char('\n'));
                for (qsizetype k = 0; k < lines.size(); ++k) {
                    const double dy = (double(k) - double(lines.size() - 1) / 2.0) * font * 1.2;
                    badgeLines.draw(painter, lines[k], centre + QPointF(0, dy));
                }
            } else {
                drawAnchoredText(painter, chain.badgeText, systemFont(QFont::Bold), font, deviceScale(painter), centre,
                                 TextAnchor::center);
            }
        }
        painter.setBrush(Qt::NoBrush);
    }

    // A circuit above its limit: a red ring round its badge and, under it, its load against
    // the limit on a red plate.
    void overLimitMarks()
    {
        const double radius = sizes.badgeRadius;
        const double font = 0.8 * sizes.circuitFontSize;
        const QFont face = systemFont(QFont::Bold);
        const double reach = radius + 3 * font + 10 * font;
        const QRectF area = grown(exposed, reach);
        const QPen ring(kRedColor, std::max(0.06 * panelW, 2.0));
        for (int k : chainsNear(reach)) {
            const WiringChains::Chain &chain = chains.chains()[size_t(k)];
            if (chain.overLimitText.isEmpty() || !chain.badgeCell)
                continue;
            const QPointF centre = rectOf(*chain.badgeCell).center();
            if (!area.contains(centre))
                continue;
            painter.setPen(ring);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, radius + ring.widthF() / 2, radius + ring.widthF() / 2);
            QFont sized = face;
            sized.setPixelSize(std::max(1, int(std::lround(font))));
            const double width = QFontMetricsF(sized).horizontalAdvance(chain.overLimitText) * font /
                                 double(sized.pixelSize());
            // Kept inside the canvas, so a badge at its edge shows its whole figure: under the
            // badge, or over it where the canvas ends below.
            const QSizeF canvas = geometry.canvasSize(panelW);
            const double plateH = font * 1.5;
            const double left = std::clamp(centre.x() - width / 2 - 3, 0.0, std::max(0.0, canvas.width() - width - 6));
            double top = centre.y() + radius + ring.widthF() + 1;
            if (top + plateH > canvas.height())
                top = centre.y() - radius - ring.widthF() - 1 - plateH;
            top = std::clamp(top, 0.0, std::max(0.0, canvas.height() - plateH));
            const QRectF plate(left, top, width + 6, plateH);
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(kRedColor, 0.9));
            painter.drawRoundedRect(plate, font * 0.4, font * 0.4);
            painter.setPen(kWhiteColor);
            drawAnchoredText(painter, chain.overLimitText, face, font, deviceScale(painter), plate.center(),
                             TextAnchor::center);
        }
        painter.setBrush(Qt::NoBrush);
    }

    void highlightOutline()
    {
        if (!highlighted)
            return;
        const double inset = 0.06 * panelW;
        painter.setPen(QPen(withOpacity(kWhiteColor, 0.9), std::max(0.07 * panelW, 1.5)));
        painter.setBrush(Qt::NoBrush);
        const QRectF area = grown(exposed, panelW);
        std::vector<QRectF> outlines;
        double top = std::numeric_limits<double>::infinity(), bottom = -top;
        for (const WiringChains::Cell &cell : chains.chains()[size_t(*highlighted)].cells) {
            const QRectF rect = rectOf(cell);
            if (rect.intersects(area)) {
                outlines.push_back(rect.adjusted(inset, inset, -inset, -inset));
                top = std::min(top, rect.top());
                bottom = std::max(bottom, rect.bottom());
            }
        }
        // The outlines stay inside their cells, so none crosses another.
        inBands(top - 1, bottom + 1, [&](double from, double to) {
            for (const QRectF &outline : outlines) {
                if (outline.bottom() > from - 5 && outline.top() < to + 5)
                    painter.drawRect(outline);
            }
        }, kOutlineBandRows);
    }

    void selection()
    {
        if (selectedCells.empty())
            return;
        const QPen pen = dashedPen(withOpacity(kCyanColor, 0.85), 1.5, 3, 2);
        const QColor fill = withOpacity(kCyanColor, 0.3);
        const double inset = 0.05 * panelW;
        // The marks stay inside their cell, so each cell's fill and outline go on together.
        const auto mark = [&](QPainter &p, const QRectF &rect) {
            p.fillRect(rect, fill);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect.adjusted(inset, inset, -inset, -inset));
        };
        // Cells come column by column, so a column's selected cells stacked without a gap form
        // a run; runs of the same rows in columns side by side are marked by one stamp of that
        // many marks (a few columns wide, so the stamp is drawn once and used across the view).
        struct Block
        {
            QRectF rect;
            QSizeF cell;
            int columns = 1;
        };
        // The open block of each row span, by its top, height and cell height.
        std::map<std::tuple<double, double, double, double>, Block> open;
        const auto markBlock = [&](const Block &block) {
            const QSizeF size = block.rect.size();
            const QSizeF cell = block.cell;
            const auto rows = int(std::lround(size.height() / cell.height()));
            stamp(0, size, kCyanColor, block.rect.center(), size / 2.0, [&](QPainter &p) {
                for (int c = 0; c < block.columns; ++c) {
                    for (int r = 0; r < rows; ++r)
                        mark(p, QRectF(QPointF(-size.width() / 2 + c * cell.width(),
                                               -size.height() / 2 + r * cell.height()),
                                       cell));
                }
            }, cell.height());
        };
        for (size_t first = 0; first < selectedCells.size();) {
            const QRectF &top = selectedCells[first];
            size_t end = first + 1;
            while (end < selectedCells.size() && selectedCells[end].left() == top.left()
                   && selectedCells[end].size() == top.size()
                   && selectedCells[end].top() == selectedCells[end - 1].bottom()
                   && double(end - first + 1) * top.height() <= kMaxBatchHeight)
                ++end;
            const QRectF run(top.topLeft(), QSizeF(top.width(), top.height() * double(end - first)));
            const auto key = std::make_tuple(run.top(), run.height(), top.width(), top.height());
            auto found = open.find(key);
            if (found != open.end() && found->second.rect.right() == run.left()
                && found->second.columns < kMaxBlockColumns) {
                found->second.rect.setRight(run.right());
                ++found->second.columns;
            } else {
                if (found != open.end())
                    markBlock(found->second);
                open[key] = Block{run, top.size()};
            }
            first = end;
        }
        for (const auto &[key, block] : open)
            markBlock(block);
    }

    void dragRect()
    {
        if (!scene.dragRect)
            return;
        painter.setPen(dashedPen(withOpacity(kAccentColor, 0.7), 1.5, 5, 3));
        painter.setBrush(withOpacity(kAccentColor, 0.12));
        const QRectF rect = *scene.dragRect;
        inBands(rect.top() - 2, rect.bottom() + 2, [&](double, double) { painter.drawRect(rect); });
    }

    struct Tint
    {
        QRectF rect;
        QColor color;
    };
    std::vector<Tint> chainTints;
    std::vector<Tint> cellFills;

    // Fills each rectangle with its colour in list order. A cell's rectangles are all on whole
    // pixels or none, so filling those first keeps each cell's order. Cells come column by
    // column, so tints of one colour that follow each other down a column are one rectangle.
    void fillTints(const std::vector<Tint> &given)
    {
        // A run of the same tint on one cell (many ports of one colour on a panel) is one fill
        // of the opacity the run builds up: thousands of fills of one cell cost seconds.
        std::vector<Tint> tints;
        tints.reserve(given.size());
        for (size_t first = 0; first < given.size();) {
            size_t end = first + 1;
            while (end < given.size() && given[end].rect == given[first].rect && given[end].color == given[first].color)
                ++end;
            Tint tint = given[first];
            if (end - first > 1)
                tint.color.setAlphaF(float(1.0 - std::pow(1.0 - tint.color.alphaF(), double(end - first))));
            tints.push_back(tint);
            first = end;
        }
        std::vector<const Tint *> smooth, whole;
        for (const Tint &tint : tints)
            (onWholePixels(tint.rect) ? whole : smooth).push_back(&tint);
        painter.setRenderHint(QPainter::Antialiasing, false);
        for (size_t first = 0; first < whole.size();) {
            QRectF rect = whole[first]->rect;
            size_t end = first + 1;
            while (end < whole.size() && whole[end]->color == whole[first]->color
                   && whole[end]->rect.left() == rect.left() && whole[end]->rect.width() == rect.width()
                   && whole[end]->rect.top() == rect.bottom()
                   && rect.height() + whole[end]->rect.height() <= kMaxBatchHeight) {
                rect.setBottom(whole[end]->rect.bottom());
                ++end;
            }
            fillWholeInPieces(painter, rect, whole[first]->color, drawnTop(), drawnBottom());
            first = end;
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        if (smooth.empty())
            return;
        double top = std::numeric_limits<double>::infinity(), bottom = -top;
        for (const Tint *tint : smooth) {
            top = std::min(top, tint->rect.top());
            bottom = std::max(bottom, tint->rect.bottom());
        }
        inBands(top - 1, bottom + 1, [&](double from, double to) {
            for (const Tint *tint : smooth) {
                if (tint->rect.bottom() > from - 1 && tint->rect.top() < to + 1)
                    painter.fillRect(tint->rect, tint->color);
            }
        });
    }
    std::vector<QRectF> selectedCells;
};

} // namespace

void paintWiringCanvas(QPainter &painter, const WiringCanvasScene &scene, const QRectF &exposed)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    Pass pass(painter, scene, exposed);
    pass.background();
    pass.highlighted = scene.chains.mode() == WiringMode::signal ? scene.chains.chainOf(scene.selectedPort)
                                                                 : scene.chains.chainOf(scene.selectedCircuit);
    pass.panelLayer();
    pass.gridLines();
    if (!scene.diagram) {
        pass.wallOutlines();
        pass.unitBoundaries();
    }
    pass.fillTints(pass.chainTints);
    pass.copyPlainCells();
    pass.chainPaths();
    pass.badges();
    if (!scene.diagram) {
        pass.highlightOutline();
        pass.selection();
    }
    // A circuit's load against its limit is read over the highlight and the selection.
    pass.overLimitMarks();
    if (!scene.diagram)
        pass.dragRect();
    painter.restore();
}

} // namespace vm
