#include "wiring/ui/WiringCanvasView.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/WorkerPools.h"
#include "app/widgets/BusyCursor.h"

#include <QFutureWatcher>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QThreadPool>
#include <QtConcurrentRun>

#include <algorithm>
#include <cmath>

#include <sys/resource.h>
#include <unistd.h>

namespace vm {

namespace {

// The grey around the canvas, a step darker than the window.
QColor underPageColor(const QWidget *widget)
{
    return windowBackgroundColor(widget).darker(112);
}

} // namespace

WiringCanvasView::WiringCanvasView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
}

namespace {

// The chains and strip units of one content, worked out from it alone: on the window's thread
// or a worker's.
struct BuiltChains
{
    WiringUnits units;
    std::shared_ptr<const WiringChains> chains;
};

BuiltChains buildChains(const std::vector<ScreenWall> &walls, std::optional<size_t> primaryIndex, WiringMode mode,
                        bool front, PowerStandard projectStandard, std::optional<WiringUnits> units,
                        const std::atomic<bool> *stop = nullptr)
{
    std::vector<const ScreenWall *> pointers;
    for (const ScreenWall &wall : walls)
        pointers.push_back(&wall);
    const WiringCanvasGeometry geometry(std::move(pointers), front);
    const ScreenWall *primary = primaryIndex ? &walls[*primaryIndex] : nullptr;
    BuiltChains built;
    if (units)
        built.units = std::move(*units);
    else if (primary && mode == WiringMode::signal)
        // A large screen without a wiring is routed as its tab shows: a route predicted here
        // beside that one would double what the largest screens take.
        built.units = wiringUnits(geometry.walls(), primary, false);
    if (stop && stop->load())
        return built;
    auto chains = std::make_shared<WiringChains>(geometry, primary, mode, built.units, stop);
    if (stop && stop->load())
        return built;
    if (primary)
        chains->markCircuitsOverLimit(geometry, *primary, projectStandard);
    built.chains = std::move(chains);
    return built;
}

// The workers that build large wirings' chains: their own, so they can yield to the window's
// thread (a lowered priority) without slowing the other workers of the program. Two, so a
// build for content replaced meanwhile does not hold up the next one.
QThreadPool &chainBuilders()
{
    static QThreadPool *pool = workerPoolWaitedAtExit(2);
    return *pool;
}

int64_t panelCount(const std::vector<ScreenWall> &walls)
{
    int64_t count = 0;
    for (const ScreenWall &wall : walls)
        count += std::max<int64_t>(wall.widthPanels, 0) * std::max<int64_t>(wall.heightRows, 0);
    return count;
}

} // namespace

WiringCanvasView::~WiringCanvasView()
{
    dropBuildAside();
}

void WiringCanvasView::dropBuildAside()
{
    if (m_stopBuilding)
        m_stopBuilding->store(true);
    m_stopBuilding.reset();
    m_building.reset();
    m_busy.reset();
}

void WiringCanvasView::hideEvent(QHideEvent *event)
{
    // Out of sight the chains are not needed yet, and the worker would slow what is shown instead.
    dropBuildAside();
    QAbstractScrollArea::hideEvent(event);
}

void WiringCanvasView::setContent(std::vector<ScreenWall> walls, std::optional<size_t> primaryIndex, WiringMode mode,
                                  bool viewFromFront, PowerStandard projectStandard)
{
    // The old chains go first: a wiring may hold a million of them, and two at once are too many.
    // A worker still building the old ones finishes unheard.
    m_chains.reset();
    dropBuildAside();
    auto held = std::make_shared<const std::vector<ScreenWall>>(std::move(walls));
    m_walls = held;
    m_primaryIndex = primaryIndex && *primaryIndex < m_walls->size() ? primaryIndex : std::nullopt;
    m_mode = mode;
    m_front = viewFromFront;
    std::vector<const ScreenWall *> pointers;
    for (const ScreenWall &wall : *m_walls)
        pointers.push_back(&wall);
    m_geometry = WiringCanvasGeometry(std::move(pointers), m_front);
    m_projectStandard = projectStandard;
    // Content set as a tab is built is often replaced before it is drawn (the power filled in as
    // the tab shows): its chains are built once drawn or asked for. A large wiring's strip units
    // wait for its chains, which walk the same panels.
    const bool signalUnits = m_primaryIndex && m_mode == WiringMode::signal;
    m_unitsPending = signalUnits && panelCount(*m_walls) > kBuildAsidePanels;
    m_units = signalUnits && !m_unitsPending ? wiringUnits(m_geometry.walls(), &(*m_walls)[*m_primaryIndex])
                                             : WiringUnits{};
    relayout();
    viewport()->update();
}

const WiringChains &WiringCanvasView::chains()
{
    if (!m_chains) {
        std::optional<WiringUnits> units;
        if (!m_unitsPending)
            units = m_units;
        BuiltChains built = buildChains(*m_walls, m_primaryIndex, m_mode, m_front, m_projectStandard, std::move(units));
        m_chains = std::move(built.chains);
        // A worker building the same ones is no longer waited for.
        dropBuildAside();
        if (m_unitsPending) {
            m_unitsPending = false;
            m_units = std::move(built.units);
            relayout();
            viewport()->update();
        }
    }
    return *m_chains;
}

const WiringChains *WiringCanvasView::chainsForPaint()
{
    if (m_chains)
        return m_chains.get();
    if (!m_unitsPending && panelCount(*m_walls) <= kBuildAsidePanels)
        return &chains();
    if (!m_building)
        startBuildAside();
    return nullptr;
}

void WiringCanvasView::startBuildAside()
{
    const uint64_t number = ++m_lastBuild;
    m_building = number;
    m_stopBuilding = std::make_shared<std::atomic<bool>>(false);
    // The busy state the long exports show, for as long as the panels show without their chains.
    m_busy = std::make_unique<BusyCursor>();
    std::optional<WiringUnits> units;
    if (!m_unitsPending)
        units = m_units;
    auto *watcher = new QFutureWatcher<BuiltChains>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, number] {
        watcher->deleteLater();
        // Only the build still waited for lands: one dropped (content replaced, the canvas hidden)
        // may have stopped half way.
        if (m_building != number)
            return;
        m_stopBuilding.reset();
        m_building.reset();
        m_busy.reset();
        BuiltChains built = watcher->result();
        m_chains = std::move(built.chains);
        if (m_unitsPending) {
            m_unitsPending = false;
            m_units = std::move(built.units);
            relayout();
        }
        viewport()->update();
    });
    watcher->setFuture(QtConcurrent::run(&chainBuilders(), [walls = m_walls, primary = m_primaryIndex, mode = m_mode,
                                                             front = m_front, standard = m_projectStandard,
                                                             units = std::move(units),
                                                             stop = m_stopBuilding]() mutable {
        // The window's thread goes first: the tabs shown meanwhile are drawn at their own pace.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        return buildChains(*walls, primary, mode, front, standard, std::move(units), stop.get());
    }));
}

void WiringCanvasView::setHighlights(const std::optional<XDPortID> &port,
                                     const std::optional<PowerCircuitAddress> &circuit,
                                     const std::set<PanelCoord> *selectedPanels)
{
    m_selectedPort = port;
    m_selectedCircuit = circuit;
    m_selectedPanels = selectedPanels;
    viewport()->update();
}

QRectF WiringCanvasView::dragRect() const
{
    if (!m_dragAnchor || !m_dragTip)
        return {};
    return wiringDragRect(*m_dragAnchor, *m_dragTip);
}

void WiringCanvasView::setDragPoints(const std::optional<QPointF> &anchor, const std::optional<QPointF> &tip)
{
    const QRectF before = dragRect();
    m_dragAnchor = anchor;
    m_dragTip = tip;
    const QRectF after = dragRect();
    // The stroke reaches 0.75 points past the rectangle; antialiasing one pixel more.
    const QPointF origin = canvasOrigin();
    QRegion dirty;
    for (const QRectF &rect : {before, after}) {
        if (!rect.isNull())
            dirty += rect.translated(origin).adjusted(-2, -2, 2, 2).toAlignedRect();
    }
    if (!dirty.isEmpty())
        viewport()->update(dirty);
}

void WiringCanvasView::setOverlayMargins(int top, int bottom)
{
    if (top == m_topMargin && bottom == m_bottomMargin)
        return;
    m_topMargin = top;
    m_bottomMargin = bottom;
    // The viewport shrinks to the room between them, so panels never pass under those parts.
    setViewportMargins(0, top, 0, bottom);
    relayout();
}

bool WiringCanvasView::event(QEvent *event)
{
    // The margins are the scroll area's own; they show the same grey as the viewport.
    if (event->type() == QEvent::Paint && (m_topMargin > 0 || m_bottomMargin > 0)) {
        QPainter painter(this);
        painter.fillRect(rect(), underPageColor(this));
    }
    return QAbstractScrollArea::event(event);
}

bool WiringCanvasView::isEmptyState() const
{
    // Empty only when the primary screen (the first with panels) has none: a group whose first
    // listed screen is empty still shows its other members.
    return !m_walls || std::none_of(m_walls->begin(), m_walls->end(), [](const ScreenWall &wall) { return hasPanels(wall); });
}

bool WiringCanvasView::showsProcessorStrip() const
{
    return !isEmptyState() && m_mode == WiringMode::signal && m_units.count >= 2;
}

void WiringCanvasView::relayout()
{
    if (isEmptyState()) {
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    m_panelW = m_geometry.cellSize(QSizeF(width(), std::max(height() - m_topMargin - m_bottomMargin, 0)));
    const QSizeF canvas = m_geometry.canvasSize(m_panelW);
    const double stripH = showsProcessorStrip() ? kProcessorStripHeight : 0.0;
    const QSize area = viewport()->size();
    // Scroll ranges in whole points; screens far apart still fit an int many times over.
    const auto clampRange = [](double excess) { return int(std::min(std::ceil(std::max(excess, 0.0)), 2.0e9)); };
    horizontalScrollBar()->setRange(0, clampRange(canvas.width() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(int(m_panelW));
    verticalScrollBar()->setRange(0, clampRange(canvas.height() + stripH - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(int(m_panelW));
}

QPointF WiringCanvasView::canvasOrigin() const
{
    const QSizeF canvas = m_geometry.canvasSize(m_panelW);
    const double stripH = showsProcessorStrip() ? kProcessorStripHeight : 0.0;
    const QSize area = viewport()->size();
    // Centred while it fits, scrolled otherwise.
    const double x = canvas.width() < area.width() ? (area.width() - canvas.width()) / 2.0
                                                   : -double(horizontalScrollBar()->value());
    const double contentH = canvas.height() + stripH;
    const double y = contentH < area.height() ? (area.height() - contentH) / 2.0
                                              : -double(verticalScrollBar()->value());
    return {x, y + stripH};
}

void WiringCanvasView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void WiringCanvasView::scrollContentsBy(int, int)
{
    viewport()->update();
}

QPointF WiringCanvasView::canvasPoint(const QPointF &viewportPoint) const
{
    return viewportPoint - canvasOrigin();
}

namespace {

double travelled(const QPointF &from, const QPointF &to)
{
    return std::abs(to.x() - from.x()) + std::abs(to.y() - from.y());
}

} // namespace

void WiringCanvasView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || isEmptyState()) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_pressAt = canvasPoint(event->position());
    event->accept();
}

void WiringCanvasView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    const QPointF at = canvasPoint(event->position());
    if (travelled(*m_pressAt, at) > kClickDistance)
        setDragPoints(*m_pressAt, at);
    event->accept();
}

void WiringCanvasView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressAt || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    const QPointF start = *m_pressAt;
    const QPointF end = canvasPoint(event->position());
    m_pressAt.reset();
    setDragPoints(std::nullopt, std::nullopt);
    event->accept();
    if (travelled(start, end) > kClickDistance) {
        // Drawn coordinates, mirrored view or not.
        emit panelsSwept(m_geometry.panelsInRect(wiringDragRect(start, end), m_panelW));
        return;
    }
    // Clicks hit-test in front-view coordinates.
    const double width = double(m_geometry.totalColumns()) * m_panelW;
    const QPointF front(m_front ? end.x() : width - end.x(), end.y());
    emit panelClicked(m_geometry.panelAt(front, m_panelW));
}

void WiringCanvasView::paintEmptyState(QPainter &painter)
{
    const QRectF area = viewport()->rect();
    const int symbol = 40;
    const QFont font = uiFont(13);
    const double textH = QFontMetricsF(font).height();
    const double top = (area.height() - (symbol + 12 + textH)) / 2.0;
    painter.drawPixmap(QPointF((area.width() - symbol) / 2.0, top),
                       symbolPixmap(QStringLiteral("rectangle.dashed"), tertiaryTextColor(this), symbol,
                                    devicePixelRatioF()));
    painter.setFont(font);
    painter.setPen(secondaryTextColor(this));
    painter.drawText(QRectF(0, top + symbol + 12, area.width(), textH), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("No screen configured"));
}

void WiringCanvasView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), underPageColor(this));
    if (isEmptyState()) {
        paintEmptyState(painter);
        return;
    }
    const QPointF origin = canvasOrigin();
    const QSizeF canvas = m_geometry.canvasSize(m_panelW);
    const QRectF canvasArea(origin, canvas);
    // Until a large wiring's chains land, its panels show bare.
    static const WiringChains noChains;
    const WiringChains *built = chainsForPaint();
    WiringCanvasScene scene{m_geometry, built ? *built : noChains, m_panelW, m_selectedPort, m_selectedCircuit,
                            m_selectedPanels, std::nullopt};
    if (m_dragAnchor && m_dragTip)
        scene.dragRect = dragRect();
    for (const QRect &rect : event->region()) {
        const QRectF exposed = QRectF(rect).intersected(canvasArea);
        if (!exposed.isEmpty()) {
            painter.save();
            painter.setClipRect(exposed);
            painter.translate(origin);
            paintWiringCanvas(painter, scene, exposed.translated(-origin));
            painter.restore();
        }
        if (showsProcessorStrip()) {
            const QRectF strip(origin - QPointF(0, kProcessorStripHeight), QSizeF(canvas.width(), kProcessorStripHeight));
            if (strip.intersects(QRectF(rect))) {
                painter.save();
                const QRectF exposedStrip = strip.intersected(QRectF(rect));
                painter.setClipRect(exposedStrip);
                painter.translate(strip.topLeft());
                paintProcessorStrip(painter, m_geometry, m_units, m_panelW,
                                    exposedStrip.translated(-strip.topLeft()));
                painter.restore();
            }
        }
    }
}

} // namespace vm
