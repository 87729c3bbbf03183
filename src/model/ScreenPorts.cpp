#include "model/ScreenPorts.h"

#include "model/KeptFigures.h"

#include "model/CanvasLayout.h"
#include "model/CanvasSplit.h"
#include "model/Frequency.h"
#include "model/BitDepth.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/plan/CanvasZones.h"
#include "model/plan/PlanTwins.h"
#include "model/plan/UnitPlanner.h"
#include "model/ProcessorGroup.h"
#include "model/UnwiredPanels.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

namespace vm {

namespace {


// Distinct ports of a list, sorted in place.
int64_t distinctCount(std::vector<XDPortID> &ports)
{
    std::sort(ports.begin(), ports.end());
    return int64_t(std::unique(ports.begin(), ports.end()) - ports.begin());
}

// wiredPortCount over the assignments that `keep` accepts; the totals count the main units'
// assignments this way without copying them.
template <class Keep>
int64_t portCountWhere(ProcessorType processor, HeliosRedundancyMode heliosMode, bool redundancy,
                       const std::vector<SignalPortAssignment> &assignments, Keep keep)
{
    std::vector<XDPortID> ports;
    ports.reserve(assignments.size());
    if (!redundancy) {
        for (const SignalPortAssignment &a : assignments) {
            if (keep(a))
                ports.push_back(a.portID);
        }
        return distinctCount(ports);
    }

    if (processor == ProcessorType::bromptonSX40) {
        for (const SignalPortAssignment &a : assignments) {
            if (keep(a) && (a.portID.xdSection == XDSection::a || a.portID.xdSection == XDSection::c))
                ports.push_back(a.portID);
        }
        return distinctCount(ports);
    }

    if (processor == ProcessorType::megapixelHelios && heliosMode == HeliosRedundancyMode::seamlessSwitch) {
        // Backups repeat the primaries' port numbers on the switches above the primary
        // ones, so per unit the lower half of the switches in use carries the primaries.
        std::map<int64_t, std::set<XDSection>> switchesByUnit;
        for (const SignalPortAssignment &a : assignments) {
            if (keep(a))
                switchesByUnit[a.portID.processorIndex].insert(a.portID.xdSection);
        }
        std::map<int64_t, std::set<XDSection>> primarySwitches;
        for (const auto &[unit, switches] : switchesByUnit) {
            const std::size_t primaryCount = (switches.size() + 1) / 2;
            auto it = switches.begin();
            for (std::size_t i = 0; i < primaryCount; ++i, ++it)
                primarySwitches[unit].insert(*it);
        }
        for (const SignalPortAssignment &a : assignments) {
            if (keep(a) && primarySwitches[a.portID.processorIndex].count(a.portID.xdSection))
                ports.push_back(a.portID);
        }
        return distinctCount(ports);
    }

    for (const SignalPortAssignment &a : assignments) {
        if (keep(a) && a.portID.portNumber > 0 && a.portID.portNumber % 2 == 1)
            ports.push_back(a.portID);
    }
    return distinctCount(ports);
}

bool overrunsUnits(const ScreenWall &wall)
{
    const ScreenWall *const alone[] = {&wall};
    return signalWiringOverrunsUnits(alone);
}

// A lone screen's wired count, a pass over every chain of its wiring: worked out once per write
// of the screen, under a tag of its own.
std::optional<double> keptWiredFigure(const ScreenWall &wall, const void *tag,
                                      const std::function<std::optional<double>()> &work)
{
    const ScreenWall *const alone[] = {&wall};
    const std::shared_ptr<const void> kept = keptObject(alone, tag, [&]() -> std::shared_ptr<const void> {
        return std::make_shared<const std::optional<double>>(work());
    });
    return *static_cast<const std::optional<double> *>(kept.get());
}

const char kWiredPortDemandTag = 0;
const char kWiredDistributionUnitsTag = 0;

} // namespace

bool usesProcessorUnits(const ScreenWall &wall)
{
    return hasPanels(wall) && !isProjector(wall);
}

double panelsPerPort(const ScreenWall &wall)
{
    const double panelPixels = double(panelPixelWidth(wall)) * double(panelPixelHeight(wall));
    const double x = safeDivide(double(pixelsPerPort(wall)), panelPixels);
    if (wall.product == ProductType::graphite)
        return double(floorOr(2.0 * x)) / 2.0;
    return double(floorOr(x));
}

std::optional<double> portsNeeded(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall))
        return std::nullopt;
    const int64_t runs = planUnits(wall, wall.wiringRoutingMode)->runs;
    // The idle unit of a window that shows no panel drives no port.
    if (runs == 0 && !hasRoutablePanels(wall))
        return 0.0;
    return double(portMultiplier(wall) * std::max<int64_t>(runs, 1));
}

std::optional<int64_t> distributionBoxCount(const ScreenWall &wall)
{
    if (!feedsDistributionUnits(wall.processorType))
        return std::nullopt;
    if (!usesProcessorUnits(wall))
        return std::nullopt;
    const int64_t count = distributionUnitsOf(*planUnits(wall, wall.wiringRoutingMode), wall, false);
    if (count == 0)
        return std::nullopt;
    return count;
}

std::optional<int64_t> processorsForWidth(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall))
        return std::nullopt;
    return std::max<int64_t>(ceilDivide(pixelWidth(wall), maxCanvasWidth(wall.processorType)), 1);
}

std::optional<int64_t> verticalProcessorZones(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall))
        return std::nullopt;
    // The rows of units the packing stands the screen in; bands of columns, each cut down on its
    // own, stand in no rows across the screen.
    const CanvasZones zones = screenZones(wall);
    return zones.columnRowCuts.empty() ? zones.down : 1;
}

int64_t canvasWidth(const ScreenWall &wall)
{
    // A split's parts stand where the processor takes them. Bands of rows lay the canvas out
    // whatever the manual size; a manual window over row sections is the canvas, and beside a
    // split column a manual size smaller than the sections cannot leave one out.
    if (wall.canvasSplitCols >= 2)
        return splitCanvasExtent(wall).width;
    if (wall.canvasSplitRows >= 2 && stackedSectionColumns(wall) > 0)
        return splitCanvasExtent(wall).width;
    if (wall.canvasSplitRows >= 2)
        return std::max(wall.manualCanvasWidth.value_or(0), splitCanvasExtent(wall).width);
    if (wall.manualCanvasWidth || wall.manualCanvasHeight)
        return canvasWindowRect(wall).width;
    if (!hasPanels(wall))
        return 0;
    if (isProjector(wall))
        return pixelWidth(wall); // projectors across less the blend overlaps
    return wall.widthPanels * panelPixelWidth(wall);
}

int64_t canvasHeight(const ScreenWall &wall)
{
    if (wall.canvasSplitCols >= 2)
        return splitCanvasExtent(wall).height;
    if (wall.canvasSplitRows >= 2 && stackedSectionColumns(wall) > 0)
        return splitCanvasExtent(wall).height;
    if (wall.canvasSplitRows >= 2)
        return std::max(wall.manualCanvasHeight.value_or(0), splitCanvasExtent(wall).height);
    if (wall.manualCanvasWidth || wall.manualCanvasHeight)
        return canvasWindowRect(wall).height;
    return pixelHeight(wall);
}

DrivenPixels drivenPixelSize(const ScreenWall &wall)
{
    if (!wall.manualCanvasWidth && !wall.manualCanvasHeight)
        return {pixelWidth(wall), pixelHeight(wall)};
    // A window over row sections drives what it shows of their stack: the box round it there.
    if (stackedSectionColumns(wall) > 0) {
        std::optional<PixelRect> box;
        for (const CanvasPart &part : canvasParts(wall)) {
            const PixelRect &t = part.target;
            if (!box) {
                box = t;
                continue;
            }
            const int64_t left = std::min(box->x, t.x);
            const int64_t top = std::min(box->y, t.y);
            box = PixelRect{left, top, std::max(box->right(), t.right()) - left, std::max(box->bottom(), t.bottom()) - top};
        }
        return box ? DrivenPixels{box->width, box->height} : DrivenPixels{};
    }
    const bool windowed = canvasWindowLimitsColumns(wall);
    int64_t columns = windowed ? 0 : wall.widthPanels;
    for (int64_t c = 0; windowed && c < wall.widthPanels; ++c) {
        if (columnInCanvasWindow(wall, c))
            ++columns;
    }
    // A split screen's window bounds its panels by the size set and, on an axis without one, by
    // the split's own canvas, as the units were planned before its parts were laid out.
    PixelRect window = canvasWindowRect(wall);
    if (wall.canvasSplitRows >= 2 || wall.canvasSplitCols >= 2) {
        const CanvasOutput split = wall.canvasSplitRows >= 2 ? rowSplitCanvasOutput(wall) : columnSplitCanvasOutput(wall);
        window.width = wall.manualCanvasWidth.value_or(split.width);
        window.height = wall.manualCanvasHeight.value_or(split.height);
    }
    int64_t height = std::min(window.height, pixelHeight(wall));
    // A window reaching past the screen's top or bottom shows only the rows it overlaps.
    if (canvasWindowLimitsRows(wall))
        height = std::min(height, canvasWindowRows(wall).visiblePixelHeight);
    const int64_t width = std::min(window.width, multiplySaturating(columns, panelPixelWidth(wall)));
    // A window beside or beyond every panel drives none: no width of columns without rows, and
    // the other way round.
    if (width <= 0 || height <= 0)
        return {};
    return {width, height};
}

std::optional<int64_t> processorsNeeded(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall))
        return std::nullopt;
    return planUnits(wall, wall.wiringRoutingMode)->units;
}

std::optional<QString> columnPortWarning(const RunPlan &plan, const ScreenWall &first)
{
    // A processor that gives no port to any chain (a Helios redundancy mode without ports)
    // has nothing to compare with.
    if (!plan.lineExceedsUnit() || plan.longestLineCapacity <= 0)
        return std::nullopt;
    // Ports as they are cabled: a chain and its backup with signal redundancy.
    const int64_t perRun = first.redundancy ? 2 : 1;
    return QStringLiteral("a column needs %1 ports, a processor has %2")
        .arg(plan.longestLineRuns * perRun)
        .arg(plan.longestLineCapacity * perRun);
}

std::optional<QString> columnPortWarning(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall))
        return std::nullopt;
    return columnPortWarning(*planUnits(wall, wall.wiringRoutingMode), wall);
}

namespace {

// The pixels-only half of panelPixelWarning: a panel above a unit's pixels.
std::optional<QString> panelAboveUnitPixels(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall))
        return std::nullopt;
    return panelPixelWarning(multiplySaturating(panelPixelWidth(wall), panelPixelHeight(wall)),
                             pixelCapacityPerUnit(wall.processorType));
}

} // namespace

std::optional<QString> panelPixelWarning(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall))
        return std::nullopt;
    return joinedWarnings(panelAboveUnitPixels(wall),
                          panelRasterWarning(panelPixelWidth(wall), panelPixelHeight(wall), wall.processorType));
}

std::optional<QString> panelRasterWarning(int64_t panelWidth, int64_t panelHeight, ProcessorType processor)
{
    QStringList texts;
    if (const int64_t limit = maxCanvasWidth(processor); limit > 0 && panelWidth > limit)
        texts << QStringLiteral("a panel is %1 px wide, a processor's raster %2 px").arg(panelWidth).arg(limit);
    if (const int64_t limit = maxCanvasHeight(processor); limit > 0 && panelHeight > limit)
        texts << QStringLiteral("a panel is %1 px tall, a processor's raster %2 px").arg(panelHeight).arg(limit);
    if (texts.isEmpty())
        return std::nullopt;
    return texts.join(QStringLiteral(" \u00B7 "));
}

std::optional<QString> joinedWarnings(const std::optional<QString> &first, const std::optional<QString> &second)
{
    if (first && second)
        return *first + QStringLiteral(" \u00B7 ") + *second;
    return first ? first : second;
}

std::optional<QString> panelPixelWarning(int64_t panelPixels, int64_t unitPixels)
{
    if (unitPixels <= 0 || panelPixels <= unitPixels)
        return std::nullopt;
    return QStringLiteral("a panel has %1 px, a processor drives %2").arg(panelPixels).arg(unitPixels);
}

std::optional<QString> panelPortWarning(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall) || panelAboveUnitPixels(wall))
        return std::nullopt;
    return panelPortWarning(multiplySaturating(panelPixelWidth(wall), panelPixelHeight(wall)), pixelsPerPort(wall));
}

std::optional<QString> panelPortWarning(int64_t panelPixels, int64_t portPixels)
{
    if (portPixels <= 0 || panelPixels <= portPixels)
        return std::nullopt;
    return QStringLiteral("a panel has %1 px, a port carries %2").arg(panelPixels).arg(portPixels);
}

namespace {

// Calls `visit(column, displayRow)` for each cell of whole panels a screen drives: under a manual
// window the cells it shows.
template <class Visit>
void forEachShownCell(const ScreenWall &wall, Visit visit)
{
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        if (!columnInCanvasWindow(wall, c))
            continue;
        for (int64_t r = 0; r < displayRowCount(wall, c); ++r) {
            if (rowInCanvasWindow(wall, r, c))
                visit(c, r);
        }
    }
}

// How far the shown panels of one piece of a screen (a row section, a band of rows) reach on the
// screen, across and down.
struct PieceReach
{
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    int64_t width() const { return right - left; }
    int64_t height() const { return bottom - top; }
};

// Each piece's reach, the pieces as `pieceOf(column, displayRow)` names them; a piece with no
// shown panel has none.
template <class PieceOf>
std::vector<PieceReach> shownPieceReach(const ScreenWall &wall, PieceOf pieceOf)
{
    std::map<int64_t, PieceReach> pieces;
    const int64_t pxW = panelPixelWidth(wall);
    forEachShownCell(wall, [&](int64_t c, int64_t r) {
        const PieceReach cell{multiplySaturating(c, pxW), r == 0 ? 0 : displayRowBottom(wall, r - 1, c),
                              multiplySaturating(c + 1, pxW), displayRowBottom(wall, r, c)};
        const auto [it, fresh] = pieces.try_emplace(pieceOf(c, r), cell);
        PieceReach &p = it->second;
        p = {std::min(p.left, cell.left), std::min(p.top, cell.top), std::max(p.right, cell.right),
             std::max(p.bottom, cell.bottom)};
    });
    std::vector<PieceReach> reach;
    for (const auto &[piece, r] : pieces)
        reach.push_back(r);
    return reach;
}

std::vector<PieceReach> shownSections(const ScreenWall &wall)
{
    const int64_t columns = std::max<int64_t>(memberSectionColumns(wall), 1);
    return shownPieceReach(wall, [&](int64_t c, int64_t) { return c / columns; });
}

// The pieces stacked on one axis: their reaches on it added up, the room between them left out.
int64_t summedReach(const std::vector<PieceReach> &pieces, bool across)
{
    int64_t sum = 0;
    for (const PieceReach &p : pieces)
        sum = addSaturating(sum, across ? p.width() : p.height());
    return sum;
}

// The widest or the tallest piece.
int64_t largestReach(const std::vector<PieceReach> &pieces, bool across)
{
    int64_t most = 0;
    for (const PieceReach &p : pieces)
        most = std::max(most, across ? p.width() : p.height());
    return most;
}

// How far across the canvas the bands of rows' shown panels reach where it places them, the
// room between them and a window's margins left out. Whole panels a window cuts reach past their
// band's part into the next one's, over its panels: they are counted once.
int64_t bandsCanvasReach(const ScreenWall &wall)
{
    std::vector<std::pair<int64_t, int64_t>> spans;
    const int64_t pxW = panelPixelWidth(wall);
    forEachShownCell(wall, [&](int64_t c, int64_t r) {
        const int64_t left = columnBandCell(wall, c, r).left;
        spans.emplace_back(left, addSaturating(left, pxW));
    });
    std::sort(spans.begin(), spans.end());
    int64_t reach = 0;
    int64_t end = std::numeric_limits<int64_t>::min();
    for (const auto &[from, to] : spans) {
        reach = addSaturating(reach, std::max<int64_t>(to - std::max(from, end), 0));
        end = std::max(end, to);
    }
    return reach;
}

// A reason as the editor lists it, with the fewest units its own figures give: on its own (ports
// over the port limit, pixels over a unit's, the units it names), or as the rasters its size
// takes across or down, which multiply with the other axis's within the same part of the screen
// (no unit's part spans two rasters on either axis).
struct Reason
{
    QString text;
    int64_t units = 1;
    int64_t across = 1;
    int64_t down = 1;
    // 0 for the whole screen, else the split column's part.
    int part = 0;
};
using Reasons = std::vector<Reason>;

Reason sizeReason(const QString &prefix, int64_t size, int64_t limit, bool acrossAxis, int part)
{
    Reason r{prefix + QString::number(size) + (acrossAxis ? QStringLiteral("px wide > ") : QStringLiteral("px tall > "))
                 + QString::number(limit) + QStringLiteral("px raster limit")};
    (acrossAxis ? r.across : r.down) = ceilDivide(size, std::max<int64_t>(limit, 1));
    r.part = part;
    return r;
}

// The size of pieces of a screen side by side or stacked (bands of rows, row sections), or of
// the largest of them: the rasters it takes give units on their own, not times the other axis's,
// as the pieces beside the largest, or of other widths, need not take as many.
Reason onItsOwn(Reason r)
{
    r.units = std::max(r.across, r.down);
    r.across = r.down = 1;
    return r;
}

// "2 + 1 units" gives their sum.
Reason namedUnitsReason(const QString &lead, const std::vector<int64_t> &units)
{
    QStringList terms;
    int64_t sum = 0;
    for (const int64_t n : units) {
        terms << QString::number(n);
        sum = addSaturating(sum, n);
    }
    return {lead + terms.join(QStringLiteral(" + ")) + QStringLiteral(" units"), std::max<int64_t>(sum, 1)};
}

// A text whose figures give no unit past the first.
Reason textOnly(const QString &text)
{
    return {text};
}

// The fewest units the figures of `reasons` give together.
int64_t unitsTheReasonsGive(const Reasons &reasons)
{
    int64_t given = 1;
    std::map<int, std::pair<int64_t, int64_t>> rasters;
    for (const Reason &r : reasons) {
        given = std::max(given, r.units);
        auto &[across, down] = rasters.try_emplace(r.part, 1, 1).first->second;
        across = std::max(across, r.across);
        down = std::max(down, r.down);
    }
    for (const auto &[part, raster] : rasters)
        given = std::max(given, multiplySaturating(raster.first, raster.second));
    return given;
}

QString joined(const Reasons &reasons)
{
    QStringList texts;
    for (const Reason &r : reasons)
        texts << r.text;
    return texts.join(QStringLiteral(" \u00B7 "));
}

void append(Reasons &to, const Reasons &more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// A panel past the raster on one axis takes a unit of its own along it, however little of the
// raster the rest of that unit's part fills: sizes summed along that axis over the raster count
// no units there, and are left out for the panel's own text.
bool panelPastRaster(const ScreenWall &wall, bool across)
{
    return across ? panelPixelWidth(wall) > maxCanvasWidth(wall.processorType)
                  : panelPixelHeight(wall) > maxCanvasHeight(wall.processorType);
}

// The pixel size of a screen, or of one part of it, over its processor's raster: the whole
// panels its units drive, under a manual window the panels it shows (its margins take no unit).
Reasons rasterWarnings(const ScreenWall &wall, const QString &prefix, int part)
{
    Reasons warnings;
    DrivenPixels driven = drivenPixelSize(wall);
    if ((wall.manualCanvasWidth || wall.manualCanvasHeight) && wall.canvasSplitRows < 2 && wall.canvasSplitCols < 2
        && driven.width > 0 && driven.height > 0) {
        // The box round them: columns beside a tile may show rows the first column does not.
        const std::vector<PieceReach> shown = shownPieceReach(wall, [](int64_t, int64_t) { return 0; });
        driven = {largestReach(shown, true), largestReach(shown, false)};
    }
    // Row sections stand stacked on the canvas: the widest and the tallest section's shown
    // panels.
    if (memberSectionColumns(wall) > 0) {
        const std::vector<PieceReach> sections = shownSections(wall);
        driven = {largestReach(sections, true), largestReach(sections, false)};
    }
    const int maxWidth = maxCanvasWidth(wall.processorType);
    if (driven.width > maxWidth && !panelPastRaster(wall, true))
        warnings.push_back(sizeReason(prefix, driven.width, maxWidth, true, part));
    const int maxHeight = maxCanvasHeight(wall.processorType);
    if (driven.height > maxHeight && !panelPastRaster(wall, false))
        warnings.push_back(sizeReason(prefix, driven.height, maxHeight, false, part));
    return warnings;
}

// Row sections stacked down a canvas taller than the raster.
Reasons sectionWarnings(const ScreenWall &wall)
{
    Reasons warnings;
    const int64_t maxHeight = maxCanvasHeight(wall.processorType);
    // Bands of rows go before row sections.
    // The sections' shown panels stacked, the room between them holding none.
    if (wall.canvasSplitRows >= 2 && wall.canvasSplitCols < 2 && !panelPastRaster(wall, false)) {
        const int64_t stacked = summedReach(shownSections(wall), false);
        if (stacked > maxHeight)
            warnings.push_back(onItsOwn(sizeReason(QStringLiteral("row sections "), stacked, maxHeight, false, 0)));
    }
    return warnings;
}

// Bands of rows side by side: their shown panels over the raster ("bands of rows 10240px wide >
// 7680px raster limit"), and where each band stands on units of its own, the units each takes.
Reasons bandWarnings(const ScreenWall &wall, const RunPlan &plan, bool otherReason)
{
    Reasons warnings;
    const QString bands = QStringLiteral("bands of rows ");
    const int64_t maxWidth = maxCanvasWidth(wall.processorType);
    const int64_t maxHeight = maxCanvasHeight(wall.processorType);
    if (const int64_t width = bandsCanvasReach(wall); width > maxWidth && !panelPastRaster(wall, true))
        warnings.push_back(onItsOwn(sizeReason(bands, width, maxWidth, true, 0)));
    // The tallest band's shown panels.
    const std::vector<PieceReach> shown =
        shownPieceReach(wall, [&](int64_t c, int64_t r) { return columnBandOfCell(wall, c, r); });
    if (const int64_t height = largestReach(shown, false); height > maxHeight && !panelPastRaster(wall, false))
        warnings.push_back(onItsOwn(sizeReason(bands, height, maxHeight, false, 0)));
    if (warnings.empty() && !otherReason && !plan.bandUnits.empty())
        warnings.push_back(namedUnitsReason(QStringLiteral("bands of rows apart: "), plan.bandUnits));
    else if (warnings.empty() && !otherReason)
        // Whole panels a window cuts reach past their band's part into the next one's.
        warnings.push_back(namedUnitsReason(QStringLiteral("whole panels of the bands of rows: "), {plan.units}));
    return warnings;
}

// Where whole panels take more units than the listed reasons' figures give (the raster, pixels
// and ports bind together on whole panels, the route's chains leave ports of a unit unused, or
// panels above a unit's pixels take one each), the count, and the limits each unit is held to.
// "No fewer" only where no other routing direction takes fewer (`fewerOtherWay`) and, for row
// sections, where the planner has shown it (the count meets what the panels ask for whatever the
// packing; the cuts of their stack it weighs are not all of them); the raster and the pixels only
// where every panel fits them: a panel past them runs its unit over them.
QString wholePanelsReason(const ScreenWall &wall, int64_t units, bool fewerOtherWay)
{
    const bool noFewer = !fewerOtherWay
                         && (memberSectionColumns(wall) <= 0 || planUnits(wall, wall.wiringRoutingMode)->fewestShown);
    const ProcessorType processor = wall.processorType;
    QStringList limits;
    if (!panelPastRaster(wall, true) && !panelPastRaster(wall, false))
        limits << QStringLiteral("%1 \u00D7 %2px").arg(maxCanvasWidth(processor)).arg(maxCanvasHeight(processor));
    if (!panelAboveUnitPixels(wall))
        limits << QStringLiteral("%1 px").arg(pixelCapacityPerUnit(processor));
    const QString ports = QStringLiteral("%1 ports each").arg(portsPerUnit(processor));
    return QStringLiteral("whole panels as the route chains them take %1 units%2 %3 %4")
        .arg(units)
        .arg(noFewer ? QStringLiteral(": no fewer hold them") : QString())
        .arg(noFewer ? QStringLiteral("within") : QStringLiteral("of"))
        .arg(limits.isEmpty() ? ports : limits.join(QStringLiteral(", ")) + QStringLiteral(" and ") + ports);
}

// The fewest units any routing direction takes at least: the pixels over a unit's, and the port
// runs the pixels fill at the fewest over a unit's ports. Where the count is that, no other
// direction takes fewer, and they are not planned.
int64_t unitsEveryDirectionTakes(const ScreenWall &wall)
{
    const ProcessorType processor = wall.processorType;
    // Under a window, the panels it shows (cells of other sizes beside them: none counted).
    int64_t pixels = totalPixels(wall);
    if (wall.manualCanvasWidth || wall.manualCanvasHeight) {
        const bool cellsOfOtherSizes = tilesShapeTheGrid(wall) || wall.firstRowHalf || wall.lastRowHalf;
        pixels = cellsOfOtherSizes ? 0
                                   : multiplySaturating(routableRows(wall).panels,
                                                        multiplySaturating(panelPixelWidth(wall), panelPixelHeight(wall)));
    }
    const int64_t panel = multiplySaturating(panelPixelWidth(wall), panelPixelHeight(wall));
    // Panels above a unit's pixels take a unit each: as many as they are, not their pixels over a
    // unit's, which give more.
    const int64_t capacity = pixelCapacityPerUnit(processor);
    int64_t units = ceilDivide(pixels, capacity > 0 && panel > capacity ? panel : capacity);
    // A panel above a port's pixels is a run of its own, more than the budget.
    if (const int64_t budget = pixelsPerPort(wall); budget > 0 && panel <= budget && portsPerUnit(processor) > 0)
        units = std::max(units, ceilDivide(multiplySaturating(ceilDivide(pixels, budget), portMultiplier(wall)),
                                           int64_t(portsPerUnit(processor))));
    return units;
}

// "row by row", "column by column from the top right".
QString directionText(WiringRoutingMode mode, bool withCorner)
{
    QString text = routesColumnByColumn(mode) ? QStringLiteral("column by column") : QStringLiteral("row by row");
    if (withCorner)
        text += (startsAtBottom(mode) ? QStringLiteral(" from the bottom ") : QStringLiteral(" from the top "))
                + (startsOnRight(mode) ? QStringLiteral("right") : QStringLiteral("left"));
    return text;
}

// Panels from which the other routing directions are planned side by side: below it a plan takes
// less than a thread takes to start.
constexpr int64_t kPanelsPlannedSideBySide = 1000;

// The units each routing direction but the screen's own takes, in the order of the directions.
// On a large screen each is planned on a thread of its own, all at once: the window then waits
// about as long as one plan takes, not seven. Nothing is kept on those threads (each plans the
// screen afresh, so the counts are those of any thread), and the screen is not written while
// they read it: this thread waits for every one of them.
std::vector<std::pair<WiringRoutingMode, int64_t>> otherDirectionUnits(const ScreenWall &wall)
{
    std::vector<std::pair<WiringRoutingMode, int64_t>> units;
    for (const WiringRoutingMode mode : allCases<WiringRoutingMode>()) {
        if (mode != wall.wiringRoutingMode)
            units.emplace_back(mode, 0);
    }
    const size_t threads = std::min<size_t>(units.size(), std::thread::hardware_concurrency());
    if (multiplySaturating(wall.widthPanels, wall.heightRows) < kPanelsPlannedSideBySide || threads < 2) {
        for (auto &[mode, n] : units)
            n = planUnits(wall, mode)->units;
        return units;
    }
    std::atomic<size_t> next{0};
    std::mutex failed;
    std::exception_ptr failure;
    const auto plan = [&] {
        for (size_t i = next++; i < units.size(); i = next++) {
            try {
                units[i].second = planUnits(wall, units[i].first)->units;
            } catch (...) {
                const std::lock_guard<std::mutex> lock(failed);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> planners;
    planners.reserve(threads);
    for (size_t i = 0; i < threads; ++i)
        planners.emplace_back(plan);
    for (std::thread &planner : planners)
        planner.join();
    if (failure)
        std::rethrow_exception(failure);
    return units;
}

// Where another routing direction takes fewer units than the one the screen is routed in, what
// binds in its own: the ports its chains take on one unit over what a unit gives them where that
// gives the count, else the count; and the fewest the other direction takes.
std::optional<Reason> directionReason(const ScreenWall &wall, int64_t units)
{
    const WiringRoutingMode routed = wall.wiringRoutingMode;
    const auto sameCorner = [&](WiringRoutingMode mode) {
        return startsAtBottom(mode) == startsAtBottom(routed) && startsOnRight(mode) == startsOnRight(routed);
    };
    std::optional<WiringRoutingMode> other;
    int64_t otherUnits = units;
    for (const auto &[mode, n] : otherDirectionUnits(wall)) {
        // Of the fewest, the other way from the same corner reads plainest.
        if (n < otherUnits || (other && n == otherUnits && sameCorner(mode) && !sameCorner(*other))) {
            other = mode;
            otherUnits = n;
        }
    }
    if (!other)
        return std::nullopt;
    const bool sameMajor = routesColumnByColumn(*other) == routesColumnByColumn(routed);
    QString text = QStringLiteral("routed ") + directionText(routed, sameMajor) + QStringLiteral(", the chains take ");
    const SingleUnitRuns single = singleUnitRuns(wall, routed);
    const int64_t perRun = std::max<int64_t>(portMultiplier(wall), 1);
    const int64_t ports = multiplySaturating(single.runs, perRun);
    const int64_t limit = multiplySaturating(single.capacity, perRun);
    if (limit > 0 && ceilDivide(ports, limit) == units)
        text += QStringLiteral("%1 ports > %2 port limit of one unit").arg(ports).arg(limit);
    else
        text += QStringLiteral("%1 units").arg(units);
    text += QStringLiteral("; ") + directionText(*other, !sameCorner(*other)) + QLatin1Char(' ')
            + QString::number(otherUnits) + (otherUnits == 1 ? QStringLiteral(" unit") : QStringLiteral(" units"));
    return Reason{text, units};
}

} // namespace

const QString kWindowShowsNoPanelText = QStringLiteral("the canvas window shows no panel: 1 unit, driving nothing");

namespace {

std::optional<QString> workOutProcessorWarnings(const ScreenWall &wall);

// The reasons read last on this thread, each under all it reads (reasonInputs): the editor reads
// them three times a write, and a write that changes none of what they read (a name, a colour, a
// wiring) finds them worked out. A new key takes the place of the oldest.
struct KeptReasons
{
    static constexpr size_t kHeld = 8;
    std::array<std::optional<std::pair<ScreenWall, std::optional<QString>>>, kHeld> held;
    size_t next = 0;
};

} // namespace

ScreenWall reasonInputs(const ScreenWall &wall)
{
    return planInputs(wall, false);
}

namespace {

KeptReasons &keptReasons()
{
    thread_local KeptReasons kept;
    return kept;
}

const std::optional<QString> *keptReasonsOf(const ScreenWall &key)
{
    for (const auto &entry : keptReasons().held) {
        if (entry && entry->first == key)
            return &entry->second;
    }
    return nullptr;
}

void keepReasons(ScreenWall &&key, const std::optional<QString> &reasons)
{
    KeptReasons &kept = keptReasons();
    kept.held[kept.next] = std::pair(std::move(key), reasons);
    kept.next = (kept.next + 1) % KeptReasons::kHeld;
}

} // namespace

std::optional<QString> processorWarnings(const ScreenWall &wall)
{
    ScreenWall key = reasonInputs(wall);
    if (const std::optional<QString> *kept = keptReasonsOf(key))
        return *kept;
    std::optional<QString> reasons = workOutProcessorWarnings(wall);
    keepReasons(std::move(key), reasons);
    return reasons;
}

std::optional<std::optional<QString>> keptProcessorWarnings(const ScreenWall &wall)
{
    if (const std::optional<QString> *kept = keptReasonsOf(reasonInputs(wall)))
        return *kept;
    return std::nullopt;
}

void keepProcessorWarnings(const ScreenWall &wall, const std::optional<QString> &reasons)
{
    ScreenWall key = reasonInputs(wall);
    if (!keptReasonsOf(key))
        keepReasons(std::move(key), reasons);
}

bool processorWarningsTakeLong(const ScreenWall &wall)
{
    // Screens of some thousands of panels in row sections or under a window take a second or more
    // a direction; smaller ones milliseconds.
    constexpr int64_t kPanelsThatTakeLong = 4000;
    return usesProcessorUnits(wall) && multiplySaturating(wall.widthPanels, wall.heightRows) >= kPanelsThatTakeLong;
}

namespace {

std::optional<QString> workOutProcessorWarnings(const ScreenWall &wall)
{
    // The routed plan held while the reasons read it: a thread that keeps nothing (a worker's)
    // would plan it again for every figure below.
    const RunPlanRef routed = usesProcessorUnits(wall) ? planUnits(wall, wall.wiringRoutingMode) : RunPlanRef();
    const std::optional<int64_t> units = processorsNeeded(wall);
    if (!units)
        return std::nullopt;
    // A window beside or beyond every panel drives none of them: the one unit a screen takes at
    // least is counted all the same, and stands idle until the window is moved over the panels.
    if ((wall.manualCanvasWidth || wall.manualCanvasHeight) && !hasRoutablePanels(wall))
        return kWindowShowsNoPanelText;
    // A column or a panel no unit can carry, and a panel no port can, is worth saying even when
    // one unit is enough otherwise.
    Reasons alone;
    const std::optional<QString> column = columnPortWarning(wall);
    const std::optional<QString> panel = panelAboveUnitPixels(wall);
    if (column)
        alone.push_back(textOnly(*column));
    if (panel)
        alone.push_back(textOnly(*panel));
    // A panel past the raster runs its unit over it whatever the count, as one above its pixels.
    if (const std::optional<QString> raster =
            panelRasterWarning(panelPixelWidth(wall), panelPixelHeight(wall), wall.processorType))
        alone.push_back(textOnly(*raster));
    if (const std::optional<QString> port = panelPortWarning(wall))
        alone.push_back(textOnly(*port));
    if (*units < 2) {
        if (alone.empty())
            return std::nullopt;
        return joined(alone);
    }

    const ProcessorType processor = wall.processorType;
    Reasons warnings;
    const int portLimit = portsPerUnit(processor);
    if (const std::optional<double> ports = portsNeeded(wall); ports && *ports > double(portLimit)) {
        const int64_t needed = truncOr(*ports);
        warnings.push_back({QString::number(needed) + QStringLiteral(" ports > ") + QString::number(portLimit)
                                + QStringLiteral(" port limit"),
                            ceilDivide(needed, int64_t(std::max(portLimit, 1)))});
    }
    // A panel above a unit's pixels takes a unit of its own: the pixels summed count no units.
    if (const int64_t byPixels = ceilDivide(totalPixels(wall), pixelCapacityPerUnit(processor)); byPixels >= 2 && !panel)
        warnings.push_back({QStringLiteral("total pixels exceed ") + shortName(processor) + QStringLiteral(" budget"), byPixels});
    if (standsInColumnBands(wall))
        append(warnings, bandWarnings(wall, *planUnits(wall, wall.wiringRoutingMode), !warnings.empty() || !alone.empty()));
    else {
        append(warnings, rasterWarnings(wall, QString(), 0));
        append(warnings, sectionWarnings(wall));
    }
    // A column no unit holds takes units no limit gives; otherwise the count is what whole
    // panels take.
    if (!column) {
        Reasons listed = warnings;
        append(listed, alone);
        // Another routing direction that takes fewer is named whatever the other figures give.
        std::optional<Reason> direction;
        if (unitsEveryDirectionTakes(wall) < *units)
            direction = directionReason(wall, *units);
        if (unitsTheReasonsGive(listed) < *units)
            alone.push_back(textOnly(wholePanelsReason(wall, *units, direction.has_value())));
        if (direction)
            alone.push_back(std::move(*direction));
    }
    append(warnings, alone);

    if (warnings.empty())
        return std::nullopt;
    return joined(warnings);
}

} // namespace

int64_t wiredPortCount(ProcessorType processor, HeliosRedundancyMode heliosMode, bool redundancy,
                       const std::vector<SignalPortAssignment> &assignments)
{
    return portCountWhere(processor, heliosMode, redundancy, assignments, [](const SignalPortAssignment &) { return true; });
}

int64_t wiredMainUnitPortCount(ProcessorType processor, HeliosRedundancyMode heliosMode, bool redundancy,
                               const std::vector<SignalPortAssignment> &assignments, bool processorRedundancy,
                               int64_t mainUnits)
{
    if (!processorRedundancy)
        return wiredPortCount(processor, heliosMode, redundancy, assignments);
    return portCountWhere(processor, heliosMode, redundancy, assignments,
                          [mainUnits](const SignalPortAssignment &a) { return a.portID.processorIndex < mainUnits; });
}

std::vector<SignalPortAssignment> mainUnitAssignments(const std::vector<SignalPortAssignment> &assignments,
                                                      bool processorRedundancy, int64_t mainUnits)
{
    if (!processorRedundancy)
        return assignments;
    std::vector<SignalPortAssignment> kept;
    for (const SignalPortAssignment &a : assignments) {
        if (a.portID.processorIndex < mainUnits)
            kept.push_back(a);
    }
    return kept;
}

std::optional<double> wiredPortDemand(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall) || !wall.signalWiring || wall.signalWiring->assignments.empty())
        return std::nullopt;
    return keptWiredFigure(wall, &kWiredPortDemandTag, [&]() -> std::optional<double> {
        if (signalWiringLeavesPanelsUnrouted(wall) || overrunsUnits(wall))
            return std::nullopt;
        // The router places the processor-redundancy copies from processorsNeeded on (extra
        // processors are not routed over), so those indices are backups on every processor. Only
        // the backups need that count, so it is worked out only with processor redundancy.
        const int64_t units = wall.processorRedundancy ? processorsNeeded(wall).value_or(0) : 0;
        const int64_t n = wiredMainUnitPortCount(wall.processorType, wall.heliosRedundancyMode, wall.redundancy,
                                                 wall.signalWiring->assignments, wall.processorRedundancy, units);
        return double(multiplySaturating(n, portMultiplier(wall)));
    });
}

std::optional<int64_t> wiredDistributionUnitCount(const ScreenWall &wall)
{
    if (!usesProcessorUnits(wall) || !feedsDistributionUnits(wall.processorType))
        return std::nullopt;
    if (!wall.signalWiring || wall.signalWiring->assignments.empty())
        return std::nullopt;
    const std::optional<double> count = keptWiredFigure(wall, &kWiredDistributionUnitsTag, [&]() -> std::optional<double> {
        if (signalWiringLeavesPanelsUnrouted(wall) || overrunsUnits(wall))
            return std::nullopt;
        const int64_t units = wiredDistributionUnits(wall.processorType, wall.signalWiring->assignments);
        return units == 0 ? std::nullopt : std::optional<double>(double(units));
    });
    // Counts are far below 2^53: they go through a double whole.
    return count ? std::optional<int64_t>(int64_t(*count)) : std::nullopt;
}

int64_t distributionUnitIndex(ProcessorType processor, const XDPortID &port)
{
    const int64_t section = int64_t(caseIndex(port.xdSection));
    if (processor != ProcessorType::bromptonSQ200)
        return section;
    constexpr int64_t kListedPortsPerSection = 10;
    const int64_t place = std::max<int64_t>(section * kListedPortsPerSection + port.portNumber - 1, 0);
    return place / std::max(portsPerDistributionBox(processor).value_or(1), 1);
}

int64_t wiredDistributionUnits(ProcessorType processor, const std::vector<SignalPortAssignment> &assignments)
{
    std::set<std::pair<int64_t, int64_t>> units;
    // Neighbouring chains mostly share a unit: a wiring may hold a million of them.
    std::optional<std::pair<int64_t, int64_t>> last;
    for (const SignalPortAssignment &a : assignments) {
        const std::pair<int64_t, int64_t> unit{a.portID.processorIndex, distributionUnitIndex(processor, a.portID)};
        if (unit != last) {
            units.insert(unit);
            last = unit;
        }
    }
    return int64_t(units.size());
}

} // namespace vm
