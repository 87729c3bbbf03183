#pragma once
// The Wiring tab's canvas: the active screens' panels with their signal ports or power circuits,
// scrolling both ways, the processor strip above them in signal mode. The viewport is painted
// straight from the scroll offsets, so screens placed far apart need no widget of their size;
// only the exposed region is drawn.
//
// The canvas keeps its own copy of the active screens and the chains derived from them until
// the tab hands it new ones; highlights, the selection and the drag rectangle are cheap to change.
// A large wiring's chains and strip units are worked out on a worker thread when first drawn:
// the panels show at once under the busy cursor, the chains and the strip once they land. Hidden
// before they land, the canvas stops that work and starts it again when next drawn.

#include "model/PanelCoord.h"
#include "model/PowerCircuitAddress.h"
#include "model/PowerStandard.h"
#include "model/ScreenWall.h"
#include "model/XDPortID.h"
#include "wiring/draw/WiringCanvasGeometry.h"
#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/router/WiringMode.h"

#include <QAbstractScrollArea>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vm {

class BusyCursor;

class WiringCanvasView : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit WiringCanvasView(QWidget *parent = nullptr);
    ~WiringCanvasView() override;

    // The screens shown, the index of the one holding the wiring among them, the mode and the
    // side; the project's power standard sets the circuit limit where the wired screen has none.
    void setContent(std::vector<ScreenWall> walls, std::optional<size_t> primaryIndex, WiringMode mode,
                    bool viewFromFront, PowerStandard projectStandard);
    // Borrowed; must stay alive while shown (the tab owns it).
    void setHighlights(const std::optional<XDPortID> &port, const std::optional<PowerCircuitAddress> &circuit,
                       const std::set<PanelCoord> *selectedPanels);
    // The drag under way, in canvas coordinates; none ends it. Repaints the old and new rectangles only.
    void setDragPoints(const std::optional<QPointF> &anchor, const std::optional<QPointF> &tip);

    // Room kept clear of the panels above and below them for the parts floating over the canvas
    // (the view-side caption, the selection bar, the routing picker), in points.
    void setOverlayMargins(int top, int bottom);

    // True while there is no screen with panels to show.
    bool isEmptyState() const;
    double panelW() const { return m_panelW; }
    const WiringCanvasGeometry &geometry() const { return m_geometry; }
    // Built when first drawn or asked for: content replaced before then is never built. Asked
    // for while a worker builds them, they are built here and the worker's are dropped.
    const WiringChains &chains();
    // True while a worker builds the chains of the content shown.
    bool isBuildingChains() const { return m_building.has_value(); }
    // Screens with more panels than this have their chains built on a worker thread.
    static constexpr int64_t kBuildAsidePanels = 100'000;
    // Where the canvas's origin sits in the viewport, scrolling included.
    QPointF canvasOrigin() const;
    bool showsProcessorStrip() const;

    // A press moved further than this (|dx| + |dy|, points) before its release is a drag.
    static constexpr double kClickDistance = 5.0;

signals:
    // A release within kClickDistance of its press: the panel under it, none beside the panels.
    void panelClicked(const std::optional<PanelCoord> &panel);
    // A drag's release: the panels its rectangle touches, perhaps none.
    void panelsSwept(const std::set<PanelCoord> &panels);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();
    // The chains when built; else starts the worker for a large wiring and returns none, or
    // builds them here for a small one.
    const WiringChains *chainsForPaint();
    void startBuildAside();
    // The worker's build, if any, is no longer waited for; it stops early.
    void dropBuildAside();
    void paintEmptyState(QPainter &painter);
    QRectF dragRect() const;
    // A viewport point in canvas coordinates.
    QPointF canvasPoint(const QPointF &viewportPoint) const;

    // Shared with a worker building their chains; never changed once set.
    std::shared_ptr<const std::vector<ScreenWall>> m_walls;
    std::optional<size_t> m_primaryIndex;
    WiringMode m_mode = WiringMode::signal;
    bool m_front = false;
    WiringCanvasGeometry m_geometry;
    PowerStandard m_projectStandard = PowerStandard::usa;
    // The strip's units, read at every layout; the chains, which may number a million, wait.
    // A large wiring's units wait with its chains.
    WiringUnits m_units;
    bool m_unitsPending = false;
    std::shared_ptr<const WiringChains> m_chains;
    // The build waited for, by number: a worker's chains land only while theirs is.
    uint64_t m_lastBuild = 0;
    std::optional<uint64_t> m_building;
    std::shared_ptr<std::atomic<bool>> m_stopBuilding;
    std::unique_ptr<BusyCursor> m_busy;
    double m_panelW = kWiringMinPanelW;
    int m_topMargin = 0;
    int m_bottomMargin = 0;

    std::optional<XDPortID> m_selectedPort;
    std::optional<PowerCircuitAddress> m_selectedCircuit;
    const std::set<PanelCoord> *m_selectedPanels = nullptr;
    std::optional<QPointF> m_dragAnchor;
    std::optional<QPointF> m_dragTip;
    // Where the left button went down, in canvas coordinates; none while it is up.
    std::optional<QPointF> m_pressAt;
};

} // namespace vm
