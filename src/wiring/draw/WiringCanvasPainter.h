#pragma once
// The wiring canvas's picture: the active screens' panels on black, and over them the signal
// ports or power circuits kept in the primary screen, the highlighted chain, the panel
// selection and the drag rectangle; and the processor strip above it. Only what meets the
// exposed rectangle is drawn.
//
// WiringChains gathers from the wiring what every pass needs (chain cells, colours, badges,
// the panels' chains, processor units); it is built when the screens, the wiring, the mode or
// the view side change and read by every pass after.

#include "model/PanelCoord.h"
#include "model/PowerCircuitAddress.h"
#include "model/PowerPhase.h"
#include "model/PowerStandard.h"
#include "model/ScreenWall.h"
#include "model/XDPortID.h"
#include "wiring/draw/WiringCanvasGeometry.h"
#include "wiring/router/WiringMode.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class QPainter;

namespace vm {

QColor powerPhaseColor(PowerPhase phase);

// Sizes of the canvas's marks for one cell width.
struct WiringMarkSizes
{
    double chainLineWidth;
    double dotRadius;
    double badgeRadius;
    double portFontSize;
    double circuitFontSize;
    explicit WiringMarkSizes(double panelW);
};

// The processor units of the active screens in signal mode.
struct WiringUnits
{
    int64_t count = 1;
    // Front-view canvas columns of the boundaries between units, in chain order.
    std::vector<int64_t> boundaryColumns;
    // One list per stretch (boundaries + 1): a label for each unit over it, top unit first.
    std::vector<std::vector<QString>> labels;
    // Where a unit stacked under another begins: across the stretch's front-view columns
    // [firstColumn, endColumn), at canvas height y for a cell width of 1.
    struct RowCut
    {
        int64_t firstColumn = 0;
        int64_t endColumn = 0;
        double y = 0;

        friend bool operator==(const RowCut &, const RowCut &) = default;
    };
    std::vector<RowCut> rowCuts;
    // Where each unit is named: over its front-view columns [firstColumn, endColumn) of each
    // screen it drives, in the strip where no unit of those columns begins above it, else on
    // the canvas just under its top (canvas height for a cell width of 1).
    struct UnitLabel
    {
        int64_t firstColumn = 0;
        int64_t endColumn = 0;
        double top = 0;
        QString text;
        bool inStrip = true;

        friend bool operator==(const UnitLabel &, const UnitLabel &) = default;
    };
    std::vector<UnitLabel> placed;
};

// Units: the distinct processor indexes of the primary's assignments while they stand, else
// those of the route the active screens would take (RouteUnits.h), as every page counts them.
// Each stretch is where its units' ports' panels are; units stacked one above the other share a
// stretch, and a row cut parts them. `predicted`: whether a primary without a stored wiring
// reads the route it would take; without, it shows no units until routed.
WiringUnits wiringUnits(const std::vector<const ScreenWall *> &walls, const ScreenWall *primary,
                        bool predicted = true);

class WiringChains
{
public:
    struct Cell
    {
        int wallIndex = 0;
        int64_t col = 0;
        int64_t row = 0;
    };
    // A chain's cells in order: a wiring may hold a million chains of one panel each, so one
    // cell is held in place and only longer chains take a list of their own.
    class Cells
    {
    public:
        bool empty() const { return m_size == 0; }
        size_t size() const { return m_size; }
        const Cell *begin() const { return m_size > 1 ? m_more.data() : &m_first; }
        const Cell *end() const { return begin() + m_size; }
        const Cell &front() const { return *begin(); }
        const Cell &back() const { return begin()[m_size - 1]; }
        const Cell &operator[](size_t i) const { return begin()[i]; }
        void push_back(const Cell &cell)
        {
            if (m_size == 0)
                m_first = cell;
            else {
                if (m_size == 1)
                    m_more.push_back(m_first);
                m_more.push_back(cell);
            }
            ++m_size;
        }

    private:
        Cell m_first;
        std::vector<Cell> m_more;
        size_t m_size = 0;
    };
    struct Chain
    {
        QColor color;
        Cells cells; // cabling order, panels of inactive screens left out
        QRectF bounds; // of the cell centres as drawn at a cell width of 1
        std::optional<Cell> badgeCell;
        QString badgeText;
        std::optional<XDPortID> port; // signal
        std::optional<PowerCircuitAddress> circuit; // power
        // A circuit above its limit: "5760 W > 1920 W"; empty otherwise.
        QString overLimitText;
    };

    WiringChains() = default;
    // `units`: the signal strip's units when the caller has them already (else worked out here).
    // `stop`: once another thread sets it, the build ends early, its result only fit to drop.
    WiringChains(const WiringCanvasGeometry &geometry, const ScreenWall *primary, WiringMode mode,
                 std::optional<WiringUnits> units = std::nullopt, const std::atomic<bool> *stop = nullptr);

    // Marks the power circuits of the primary screen's wiring that carry more than its standard
    // (its own, else the project's) allows; the panels of the geometry's screens count.
    void markCircuitsOverLimit(const WiringCanvasGeometry &geometry, const ScreenWall &primary,
                               PowerStandard projectStandard);

    WiringMode mode() const { return m_mode; }
    const std::vector<Chain> &chains() const { return m_chains; }
    const WiringUnits &units() const { return m_units; }
    // The most lines a badge holds.
    int badgeLines() const { return m_badgeLines; }
    // The chains a cell is on, in list order.
    std::vector<int> chainsAt(int wallIndex, int64_t col, int64_t row) const;
    // The chain of the port or circuit; none when it has none.
    std::optional<int> chainOf(const std::optional<XDPortID> &port) const;
    std::optional<int> chainOf(const std::optional<PowerCircuitAddress> &circuit) const;
    // In list order, every chain whose bounds may meet `area` (at a cell width of 1), a few
    // more perhaps; the cost follows the area, not the wiring.
    std::vector<int> chainsNear(const QRectF &area) const;

private:
    // Chains whose badges fall on one cell share the first one's badge.
    void mergeSharedBadges(const std::vector<const ScreenWall *> &walls);

    WiringMode m_mode = WiringMode::signal;
    int m_badgeLines = 1;
    std::vector<Chain> m_chains;
    WiringUnits m_units;
    // Per screen, per cell (col × stride + row): the chains on it, as ranges into m_cellChains.
    struct WallCells
    {
        int64_t stride = 0;
        std::vector<int32_t> start; // size cells + 1
    };
    std::vector<WallCells> m_wallCells;
    std::vector<int32_t> m_cellChains;
    // The canvas at a cell width of 1 cut into tiles, each listing the chains whose bounds meet
    // it; a chain over many tiles is listed once among the wide ones instead.
    struct Tiles
    {
        double width = 1;
        double height = 1;
        int64_t columns = 1;
        int64_t rows = 1;
        std::vector<int32_t> start; // size tiles + 1
        std::vector<int32_t> chains;
        std::vector<int32_t> wide;
    };
    Tiles m_tiles;
    // The tiles an area meets, bounds included, clamped to the canvas.
    struct TileSpan
    {
        int64_t x0, x1, y0, y1;
    };
    TileSpan tileSpan(const QRectF &area) const;
};

// One pass of the canvas.
struct WiringCanvasScene
{
    const WiringCanvasGeometry &geometry;
    const WiringChains &chains;
    double panelW = kWiringMinPanelW;
    std::optional<XDPortID> selectedPort;
    std::optional<PowerCircuitAddress> selectedCircuit;
    const std::set<PanelCoord> *selectedPanels = nullptr;
    // The drag rectangle in canvas coordinates; none while no drag is under way.
    std::optional<QRectF> dragRect;
    // The read-only diagram: every chain tinted at 0.38, and no outlines, names, unit
    // boundaries, highlight or selection.
    bool diagram = false;
    // Every mark drawn at once rather than band by band: the same picture, only slower; what
    // the banded drawing is held to.
    bool inOneGo = false;
};

// Paints the canvas with its top-left at the origin; `exposed` is the canvas rectangle to
// draw (the painter may clip to it as well).
void paintWiringCanvas(QPainter &painter, const WiringCanvasScene &scene, const QRectF &exposed);

// Height of the processor strip in points.
inline constexpr double kProcessorStripHeight = 22.0;
// Paints the strip over the canvas width; nothing with fewer than two units.
// `exposed` is the strip's rectangle to draw, in the strip's coordinates.
void paintProcessorStrip(QPainter &painter, const WiringCanvasGeometry &geometry, const WiringUnits &units,
                         double panelW, const QRectF &exposed);
// The name of a unit that begins below another over the same columns (WiringUnits::placed
// outside the strip), as drawn on the canvas: its text centred in `box` at `size`.
struct StackedUnitLabel
{
    QString text;
    double size = 0;
    QRectF box;
};
// A text's box at a size, as the painter draws it.
using UnitLabelMeasure = std::function<QSizeF(const QString &text, double size)>;
// Which of those names are drawn and where, none covering another: each just under its unit's
// top, in the middle of its columns, drawn smaller to fit them (not below the least size). Rows
// of names too close to the row kept above, and names that would still reach a name kept before
// them in their row, are left out, walking from the top row and each row from its first name in
// view; so the same names show however the canvas is scrolled.
std::vector<StackedUnitLabel> stackedUnitLabels(const WiringCanvasGeometry &geometry, const WiringUnits &units,
                                                double panelW, const UnitLabelMeasure &measure);
// The same names with the painter's own font at a device scale of `scale` pixels a point, kept
// from one paint to the next on each thread: placing them measures every name, which cost a
// repaint as much as the rest of it. Kept by all that the placement reads (each name's text,
// columns and top, the view side, the canvas's columns, the cell width, the font, the scale),
// so any change of those places them again, and the result is what `stackedUnitLabels` gives.
std::shared_ptr<const std::vector<StackedUnitLabel>> keptStackedUnitLabels(const WiringCanvasGeometry &geometry,
                                                                           const WiringUnits &units, double panelW,
                                                                           double scale);
// Draws those names that meet `exposed`.
void paintStackedUnitLabels(QPainter &painter, const WiringCanvasGeometry &geometry, const WiringUnits &units,
                            double panelW, const QRectF &exposed);

// The drag rectangle between two canvas points: smaller x and y, absolute sizes.
QRectF wiringDragRect(const QPointF &anchor, const QPointF &tip);

} // namespace vm
