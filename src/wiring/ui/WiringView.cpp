/*
 * Shows the wiring tab: a toolbar, an expert mode banner, and a splitter with the sidebar beside
 * the canvas and its floating parts. Setters and store signals only change state and ask for a
 * refresh; refresh() compares the current values with m_watched, runs the handlers of those that
 * differ, then pushes everything to the child widgets. A second set of values, the baselines,
 * holds the settings that need no new routing, so that selecting a screen or undoing a step leaves
 * wiring alone. Edits reach the store through recordWiringStep when they are to be undoable. Key
 * commands come from an application-wide event filter installed while the tab is shown.
 */
#include "wiring/ui/WiringView.h"

#include "app/AppColors.h"
#include "app/AppController.h"
#include "app/Dialogs.h"
#include "app/ExpertModeSetting.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/NavSelection.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/WiringModeSetting.h"
#include "grid/RenderColors.h"
#include "model/PowerStandard.h"
#include "model/Text.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"
#include "app/widgets/Divider.h"
#include "app/widgets/KeyboardFocus.h"
#include "app/widgets/SegmentedControl.h"
#include "wiring/ui/RoutingPickerPanel.h"
#include "wiring/ui/SelectionBar.h"
#include "wiring/ui/WiringCanvasView.h"
#include "wiring/ui/WiringKeyCommands.h"
#include "wiring/ui/WiringSidebarView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QSettings>
#include <QSplitter>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace vm {

namespace {

const QString &expertBannerText()
{
    // Built on the first call and kept for the life of the program, which is why a reference can
    // be returned.
    static const QString text = QStringLiteral(
        "Expert Mode: signal pixel limits and power circuit watt limits are removed. Ensure you are aware of your "
        "real-world power draw before finalizing this design.");
    return text;
}

// The split's handle: a divider line the user can drag.
class LineHandle : public QSplitterHandle
{
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), separatorColor(this)); }
};

// QSplitter creates its handles through the virtual createHandle(), so a subclass is needed to
// supply the painted one.
class DividerSplitter : public QSplitter
{
public:
    using QSplitter::QSplitter;

protected:
    QSplitterHandle *createHandle() override { return new LineHandle(orientation(), this); }
};

// The orange strip under the toolbar while expert mode is on.
class ExpertBanner : public QWidget
{
public:
    explicit ExpertBanner(QWidget *parent) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 7, 14, 7);
        row->setSpacing(8);
        auto *icon = new QLabel(this);
        // The pixmap is rendered once, at the pixel ratio the widget has during construction;
        // nothing here renders it again.
        icon->setPixmap(
            symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 11, devicePixelRatioF()));
        auto *text = plainLabel(expertBannerText(), this);
        text->setFont(uiFont(11));
        // A wrapped label grows taller as it gets narrower. The height-for-width flag lets the
        // layout ask for that height, so the warning is not cut off in a narrow window.
        QSizePolicy wide(QSizePolicy::Expanding, QSizePolicy::Preferred);
        wide.setHeightForWidth(true);
        text->setSizePolicy(wide);
        text->setWordWrap(true);
        setTextColour(text, systemOrange());
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(text, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), systemOrange(0.1)); }
};

// "Route All": a small bordered button with the wand, its symbol in the text colour.
class RouteAllButton : public QPushButton
{
public:
    explicit RouteAllButton(QWidget *parent) : QPushButton(QStringLiteral("Route All"), parent)
    {
        setFont(uiFont(11));
        setToolTip(QStringLiteral("Re-route all screens using the current routing direction"));
        setFocusPolicy(Qt::TabFocus);
        activateOnReturn(this);
        applySymbol();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base class paints first, so that the focus ring lies on top of the button.
        QPushButton::paintEvent(event);
        QPainter p(this);
        drawFocusRing(p, this, focusRingRect(this), 5);
    }
    void changeEvent(QEvent *event) override
    {
        QPushButton::changeEvent(event);
        // The icon is drawn in a fixed colour taken from the palette, so it has to be made again
        // when the palette changes, for instance on a switch between light and dark.
        if (event->type() == QEvent::PaletteChange)
            applySymbol();
    }

private:
    void applySymbol()
    {
        setIcon(symbolIcon(QStringLiteral("wand.and.stars.inverse"), primaryTextColor(this), 12));
        setIconSize(QSize(12, 12));
    }
};

// "View from Rear" / "View from Front": only its text is a button, so the canvas beside it
// keeps its clicks.
class ViewSideButton : public QAbstractButton
{
public:
    explicit ViewSideButton(QWidget *parent) : QAbstractButton(parent)
    {
        setFont(uiFont(18, QFont::Medium));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }

    // The width is that of the current text plus 4 pixels. It changes when the caption flips, so
    // placeOverlays() has to run after each setText(), as refresh() does.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(text()) + 4, fm.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(withOpacity(secondaryTextColor(this), isDown() ? 0.6 : 1.0));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The canvas with the floating parts over it; `place` positions them whenever the size changes.
class CanvasStack : public QWidget
{
public:
    using QWidget::QWidget;
    // Empty until the view sets it, hence the check in resizeEvent. It runs after the base class
    // has handled the resize, when size() is already the new size.
    std::function<void()> place;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (place)
            place();
    }
};

constexpr int kViewSideTop = 10;
// Between the floating parts and the canvas's panels.
constexpr int kOverlayGap = 4;
constexpr int kPickerBottom = 16;

} // namespace

// Builds the widgets, connects them and draws once. The order matters: m_watched takes the start
// values first, so the closing refresh() finds no difference and runs no handler, and that refresh
// comes last because it touches every child widget made here.
WiringView::WiringView(const ViewContext &context, WiringModeSetting &modeSetting, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_modeSetting(modeSetting)
{
    m_watched.selectedWallID = m_selectedWallID;
    m_watched.mode = m_modeSetting.mode();
    m_watched.signalSettings = signalSettingsSnapshot(activeWalls());
    m_watched.powerSettings = powerSettingsSnapshot(activeWalls());
    m_watched.routingMode = watchedRoutingMode();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Toolbar: "Route All", then the mode picker centred.
    auto *toolbar = new QWidget(this);
    auto *toolRow = new QHBoxLayout(toolbar);
    toolRow->setContentsMargins(12, 10, 12, 10);
    toolRow->setSpacing(10);
    m_routeAllButton = new RouteAllButton(toolbar);
    toolRow->addWidget(m_routeAllButton, 0, Qt::AlignVCenter);
    connect(m_routeAllButton, &QAbstractButton::clicked, this, &WiringView::routeAllScreens);
    QStringList modeTexts;
    for (WiringMode each : EnumCases<WiringMode>::values)
        modeTexts << storedText(each);
    m_modePicker = new SegmentedControl(modeTexts, toolbar);
    // The symbols are matched to the segments by position, so this list has to follow the order of
    // the WiringMode cases, as the texts above do.
    m_modePicker->setSymbols({QStringLiteral("antenna.radiowaves.left.and.right"), QStringLiteral("bolt.fill")});
    m_modePicker->setFont(uiFont(12));
    m_modePicker->setFixedWidth(kModePickerWidth);
    m_modePicker->setCurrentIndex(static_cast<int>(caseIndex(mode())));
    toolRow->addStretch(1);
    toolRow->addWidget(m_modePicker, 0, Qt::AlignVCenter);
    toolRow->addStretch(1);
    // The segments were made from the same case list, so the index leads straight back to the
    // mode. Nothing else happens here: the setting's change signal brings a refresh, which notices
    // the new mode and calls handleModeChange().
    connect(m_modePicker, &SegmentedControl::activated, this, [this](int index) {
        m_modeSetting.setMode(EnumCases<WiringMode>::values[static_cast<size_t>(index)]);
    });

    m_banner = new ExpertBanner(this);
    m_bannerDivider = new Divider(Qt::Horizontal, this);

    m_splitter = new DividerSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(1);
    m_sidebarHost = new QWidget(m_splitter);
    m_sidebarHost->setObjectName(QStringLiteral("tour-wiring-left"));
    m_sidebarHost->setMinimumWidth(kSidebarMinWidth);
    m_sidebarHost->setMaximumWidth(kSidebarMaxWidth);
    auto *sidebarLayout = new QVBoxLayout(m_sidebarHost);
    sidebarLayout->setContentsMargins(0, 0, 0, 0);
    sidebarLayout->setSpacing(0);
    m_sidebar = new WiringSidebarView(m_context, *this, m_sidebarHost);
    sidebarLayout->addWidget(m_sidebar);

    auto *stack = new CanvasStack(m_splitter);
    m_canvasStack = stack;
    auto *stackLayout = new QVBoxLayout(stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    m_canvasHost = new QWidget(stack);
    auto *canvasLayout = new QVBoxLayout(m_canvasHost);
    canvasLayout->setContentsMargins(0, 0, 0, 0);
    canvasLayout->setSpacing(0);
    m_canvas = new WiringCanvasView(m_canvasHost);
    canvasLayout->addWidget(m_canvas);
    stackLayout->addWidget(m_canvasHost);
    // Both widgets already have the splitter as parent; adding them explicitly fixes the order,
    // sidebar first. The stretch factors below go by index and rely on it: 0 keeps the sidebar's
    // width, 1 gives the extra width to the canvas.
    m_splitter->addWidget(m_sidebarHost);
    m_splitter->addWidget(stack);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    m_viewSideButton = new ViewSideButton(stack);
    connect(m_viewSideButton, &QAbstractButton::clicked, this, [this] { setViewFromFront(!m_viewFromFront); });
    m_selectionBar = new SelectionBar(stack);
    m_selectionBar->hide();
    connect(m_selectionBar, &SelectionBar::removeRequested, this, &WiringView::removeSelectionFromWiring);
    connect(m_selectionBar, &SelectionBar::clearRequested, this, &WiringView::clearSelection);
    connect(m_selectionBar, &SelectionBar::routeRequested, this, &WiringView::routeSelection);
    connect(m_canvas, &WiringCanvasView::panelClicked, this, &WiringView::handleCanvasClick);
    connect(m_canvas, &WiringCanvasView::panelsSwept, this, &WiringView::setSelectedPanels);
    m_routingPicker = new RoutingPickerPanel(stack);
    m_routingPicker->hide();
    connect(m_routingPicker, &RoutingPickerPanel::selectedChanged, this, &WiringView::storeRoutingMode);
    // Set once all the floating parts exist, because placeOverlays() uses each of them without a
    // null check.
    stack->place = [this] { placeOverlays(); };

    layout->addWidget(toolbar);
    layout->addWidget(new Divider(Qt::Horizontal, this));
    layout->addWidget(m_banner);
    layout->addWidget(m_bannerDivider);
    layout->addWidget(m_splitter, 1);

    // Any change of the walls makes the canvas's copies outdated, so the flag is set along with
    // the request. Expert mode and the selected port or circuit need no new copies and ask for a
    // refresh alone.
    connect(&m_context.store, &ProjectStore::wallsChanged, this, [this] {
        m_canvasStale = true;
        scheduleRefresh();
    });
    connect(&m_context.store, &ProjectStore::projectReplaced, this, &WiringView::followReplacedProject);
    connect(&m_context.undoStack, &QUndoStack::indexChanged, this, &WiringView::followUndoStack);
    connect(&m_context.store, &ProjectStore::powerStandardChanged, this, [this] {
        m_canvasStale = true; // the circuit limit may be another
        scheduleRefresh();
    });
    connect(&m_context.expertMode, &ExpertModeSetting::changed, this, &WiringView::scheduleRefresh);
    connect(&m_modeSetting, &WiringModeSetting::changed, this, &WiringView::scheduleRefresh);
    connect(&m_context.selection, &SelectionModel::changed, this, &WiringView::followWindowSelection);

    // The first picture is drawn from the start values; changes come through refresh.
    refresh();
}

WiringView::~WiringView()
{
    // Covers a view destroyed while still shown. After a hide the filter is already gone and this
    // does nothing.
    removeKeyMonitor();
}

// ---- State ----------------------------------------------------------------------------------------

WiringMode WiringView::mode() const
{
    return m_modeSetting.mode();
}

// Stores the choice and leaves the rest to refresh(), which sees that it differs from m_watched
// and runs handleSelectedWallChange() before it looks at any settings.
void WiringView::setSelectedWallID(const std::optional<QUuid> &id)
{
    m_selectedWallID = id;
    m_canvasStale = true;
    scheduleRefresh();
}

void WiringView::chooseWall(const QUuid &id)
{
    // The tab's own choice is set before the window's, so followWindowSelection() finds the two
    // equal and returns when the window reports the change.
    setSelectedWallID(id);
    m_context.selection.set(NavSelection::wall(id));
}

// Takes over the screen chosen elsewhere in the window. It does nothing before the first show,
// since handleAppear() reads the window's selection then, and it ignores an empty choice, an id no
// longer in the store and a projector.
void WiringView::followWindowSelection()
{
    if (!m_appeared)
        return;
    const std::optional<NavSelection> &chosen = m_context.selection.value();
    if (!chosen || chosen->wallID == m_selectedWallID)
        return;
    const ScreenWall *wall = findWall(m_context.store.walls(), chosen->wallID);
    if (!wall || isProjector(*wall))
        return;
    // A member of the group already shown is the same picture; the tab keeps its own choice.
    const std::vector<const ScreenWall *> active = activeWalls();
    if (std::find(active.begin(), active.end(), wall) != active.end())
        return;
    setSelectedWallID(wall->id);
}

// The canvas copies stay valid here, as refreshCanvas() hands over the highlights on each refresh,
// stale or not.
void WiringView::setSelectedPortID(const std::optional<XDPortID> &port)
{
    m_selectedPortID = port;
    scheduleRefresh();
}

void WiringView::setSelectedCircuit(const std::optional<PowerCircuitAddress> &circuit)
{
    m_selectedCircuit = circuit;
    scheduleRefresh();
}

void WiringView::setSelectedPanels(std::set<PanelCoord> panels)
{
    m_selectedPanels = std::move(panels);
    scheduleRefresh();
}

void WiringView::setViewFromFront(bool front)
{
    m_viewFromFront = front;
    m_canvasStale = true;
    scheduleRefresh();
}

// Looked up in the store at each call instead of being kept, because the result holds pointers to
// the store's walls. Do not hold on to it across a change of the store.
std::vector<const ScreenWall *> WiringView::activeWalls() const
{
    return wiringActiveWalls(m_context.store.walls(), m_selectedWallID);
}

const ScreenWall *WiringView::primaryWall() const
{
    return wiringPrimaryWall(activeWalls());
}

// Worked out at each call from the primary screen and the project's power standard, so a click
// after a change of standard uses the new limit without any cached value to update.
double WiringView::circuitWatts() const
{
    return vm::chainCircuitWatts(circuitPowerStandard(primaryWall(), m_context.store.powerStandard()));
}

// m_selectedPanels may hold coordinates that are on no active wall, for example after a wall was
// made smaller. Filtering at each use, rather than trimming the stored set, keeps such panels out
// of counts and edits.
std::set<PanelCoord> WiringView::activeSelection() const
{
    return panelsOnWalls(m_selectedPanels, activeWalls());
}

// ---- Operations ----------------------------------------------------------------------------------

void WiringView::recordWiringStep(const QString &name, const std::function<void()> &change)
{
    m_context.store.recordWallsStep(m_context.undoStack, name, change);
}

// Does nothing, and records no step, when no selected panel lies on the active walls or there is
// no primary screen. The id and mode are copied before the step, so the change does not depend on
// the wall pointer; the selection is cleared afterwards.
void WiringView::removeSelectionFromWiring()
{
    const std::vector<const ScreenWall *> active = activeWalls();
    const ScreenWall *primary = wiringPrimaryWall(active);
    const std::set<PanelCoord> panels = panelsOnWalls(m_selectedPanels, active);
    if (panels.empty() || !primary)
        return;
    const QUuid primaryID = primary->id;
    const WiringMode current = mode();
    recordWiringStep(QStringLiteral("Remove from Wiring"), [&] {
        m_context.store.updateWall(primaryID, [&](ScreenWall &wall) { removePanelsFromWiring(wall, current, panels); });
    });
    setSelectedPanels({});
}

void WiringView::selectAllPanels()
{
    setSelectedPanels(allDisplayCells(activeWalls()));
}

// A click means one of three things, tried in order. With panels selected it just clears them.
// With no port or circuit chosen it picks the one that holds the panel, or selects the panel if
// none does. With one chosen it edits that port's or circuit's route by hand, as one undo step.
void WiringView::handleCanvasClick(const std::optional<PanelCoord> &panel)
{
    // The raw set is tested here, not activeSelection(), so a click also clears leftover
    // coordinates that are on no active wall.
    if (!m_selectedPanels.empty()) {
        clearSelection();
        return;
    }
    if (!panel)
        return;
    const std::vector<const ScreenWall *> active = activeWalls();
    const ScreenWall *primary = wiringPrimaryWall(active);
    const bool expert = m_context.expertMode.isOn();
    if (mode() == WiringMode::signal) {
        if (!m_selectedPortID) {
            if (const std::optional<XDPortID> port = primary ? portHoldingPanel(*primary, *panel) : std::nullopt)
                setSelectedPortID(port);
            else
                setSelectedPanels({*panel});
            return;
        }
        if (!primary)
            return;
        std::optional<HandRoutingRefusal> refused;
        // The new wiring is computed in full before the step starts, and the step merely moves it
        // into the wall. Because of that move the inner function can do its work once only.
        SignalWiringData wiring = clickSignalPanel(*primary, active, *m_selectedPortID, *panel, expert, &refused);
        const QUuid id = primary->id;
        recordWiringStep(QStringLiteral("Change Signal Wiring"), [&] {
            m_context.store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = std::move(wiring); });
        });
        // The warning comes after the step has been recorded, so the dialog never opens in the
        // middle of a change to the store.
        if (refused)
            m_context.dialogs.warn(handRoutingRefusalTitle(*refused), handRoutingRefusalText(*refused));
        return;
    }
    if (!m_selectedCircuit) {
        if (const std::optional<PowerCircuitAddress> circuit = primary ? circuitHoldingPanel(*primary, *panel) : std::nullopt)
            setSelectedCircuit(circuit);
        else
            setSelectedPanels({*panel});
        return;
    }
    if (!primary)
        return;
    std::optional<HandRoutingRefusal> refused;
    std::optional<PowerWiringData> wiring =
        clickPowerPanel(*primary, active, *m_selectedCircuit, *panel, circuitWatts(), expert, &refused);
    // An empty result means the chosen circuit no longer exists. The highlight is dropped and no
    // step is recorded, so the next click starts by picking a circuit again.
    if (!wiring) {
        // The circuit is not there to route onto.
        setSelectedCircuit(std::nullopt);
        return;
    }
    const QUuid id = primary->id;
    recordWiringStep(QStringLiteral("Change Power Wiring"), [&] {
        m_context.store.updateWall(id, [&](ScreenWall &wall) { wall.powerWiring = std::move(*wiring); });
    });
    if (refused)
        m_context.dialogs.warn(handRoutingRefusalTitle(*refused), handRoutingRefusalText(*refused));
}

// Routes the selected panels as one undo step. Power needs a chosen circuit and gives up without
// one; signal also accepts no chosen port and reports through `start` which port the route begins
// on. Panels that found no place stay selected, so the user sees what is left.
void WiringView::routeSelection()
{
    const std::vector<const ScreenWall *> active = activeWalls();
    const ScreenWall *primary = wiringPrimaryWall(active);
    const std::set<PanelCoord> selection = panelsOnWalls(m_selectedPanels, active);
    if (selection.empty() || !primary)
        return;
    const QUuid id = primary->id;
    const bool expert = m_context.expertMode.isOn();
    if (mode() == WiringMode::power) {
        if (!m_selectedCircuit)
            return;
        auto route = routeSelectionPower(*primary, active, selection, *m_selectedCircuit, circuitWatts(), expert);
        if (!route) {
            setSelectedCircuit(std::nullopt);
            return;
        }
        recordWiringStep(QStringLiteral("Route Selection"), [&] {
            m_context.store.updateWall(id, [&](ScreenWall &wall) { wall.powerWiring = std::move(route->wiring); });
        });
        setSelectedPanels(std::move(route->unplaced));
        return;
    }
    XDPortID start;
    // `start` is used only after the result has been checked, as a failed route leaves early.
    auto route = routeSelectionSignal(*primary, active, selection, m_selectedPortID, expert, &start);
    if (!route)
        return;
    recordWiringStep(QStringLiteral("Route Selection"), [&] {
        m_context.store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = std::move(route->wiring); });
    });
    // The starting port becomes the chosen one, so a following click on the canvas goes on editing
    // that route.
    setSelectedPortID(start);
    setSelectedPanels(std::move(route->unplaced));
}

void WiringView::routeAllScreens()
{
    const WiringRoutingMode direction = tabRoutingDirection(activeWalls());
    // The vm:: prefix is needed: inside the class the plain name means this method, which hides
    // the free function. The direction is read before the step, from the screens currently shown,
    // and applied to the whole store.
    recordWiringStep(QStringLiteral("Route All"), [&] { vm::routeAllScreens(m_context.store, direction); });
    // Port and circuit are dropped because the wiring they pointed into has been replaced. The
    // panel selection is kept.
    m_selectedPortID.reset();
    m_selectedCircuit.reset();
    scheduleRefresh();
}

// Routes the active screens' signal in their current direction, either as an undo step or directly
// on the store when `undoable` is false. Without a primary screen nothing is routed and the chosen
// port stays.
void WiringView::autoRouteSignal(bool undoable)
{
    if (!primaryWall())
        return;
    const WiringRoutingMode direction = tabRoutingDirection(activeWalls());
    const auto route = [&] { routeActiveSignal(m_context.store, m_selectedWallID, direction); };
    if (undoable)
        recordWiringStep(QStringLiteral("Route Signal"), route);
    else
        route();
    m_selectedPortID.reset();
    scheduleRefresh();
}

void WiringView::autoRoutePower()
{
    // Called directly rather than through recordWiringStep, so this method adds no step of its
    // own. A false result leaves the chosen circuit as it is.
    if (!rerouteActivePowerAfterSettingsChange(m_context.store, m_selectedWallID))
        return;
    m_selectedCircuit.reset();
    scheduleRefresh();
}

// Empty when there is no primary screen. That is a value of its own in the comparisons, so going
// from no screen to one counts as a change.
std::optional<WiringRoutingMode> WiringView::watchedRoutingMode() const
{
    const ScreenWall *primary = primaryWall();
    return primary ? std::optional(primary->wiringRoutingMode) : std::nullopt;
}

void WiringView::storeRoutingMode(WiringRoutingMode mode)
{
    const ScreenWall *primary = primaryWall();
    if (!primary || primary->wiringRoutingMode == mode)
        return;
    const QUuid id = primary->id;
    // Decided before the step, because the same answer is needed twice: inside, to choose whether
    // to route, and afterwards, to choose whether to drop the port. With panels selected only the
    // direction is stored.
    const bool route = activeSelection().empty();
    // The direction and the route it makes are one step, so its undo puts back both.
    recordWiringStep(QStringLiteral("Change Routing Direction"), [&] {
        m_context.store.updateWall(id, [mode](ScreenWall &wall) { wall.wiringRoutingMode = mode; });
        if (route)
            routeActiveSignal(m_context.store, m_selectedWallID, mode);
    });
    if (route)
        m_selectedPortID.reset();
    scheduleRefresh();
}

void WiringView::followUndoStack()
{
    // What a step just did, or what its undo or redo put back, is no new setting to route after:
    // routing again would replace the wiring the step holds.
    const std::vector<const ScreenWall *> active = activeWalls();
    // Both sets are moved forward together: with m_watched equal, refresh() sees no change, and
    // with the baselines equal a handler would not route anyway. For example, undoing a change of
    // direction restores the old direction and its route, and the next refresh leaves that route
    // untouched.
    m_watched.signalSettings = m_signalSettingsBaseline = signalSettingsSnapshot(active);
    m_watched.powerSettings = m_powerSettingsBaseline = powerSettingsSnapshot(active);
    m_watched.routingMode = m_routingModeBaseline = watchedRoutingMode();
    m_routingBaselineWallID = m_selectedWallID;
    scheduleRefresh();
}

// ---- Lifecycle and watched values -------------------------------------------------------------------

void WiringView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The start-up work belongs to the first show alone, while the key monitor goes in at each
    // show and out at each hide.
    if (!m_appeared) {
        m_appeared = true;
        handleAppear();
    }
    installKeyMonitor();
}

void WiringView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    removeKeyMonitor();
}

void WiringView::handleAppear()
{
    // The screen selected in the window comes first, so the tab shows the screen the editor showed.
    const QString stored = QSettings().value(QLatin1String(kWiringLastSelectedWallIDKey)).toString();
    const std::optional<NavSelection> &window = m_context.selection.value();
    // Comes before the baselines below, since watchedRoutingMode() reads the primary screen
    // through m_selectedWallID. The window's choice and the stored id are both offered, together
    // with the walls they are checked against.
    setSelectedWallID(initialWiringSelection(window ? std::optional<QUuid>(window->wallID) : std::nullopt, stored,
                                             m_context.store.walls()));
    m_routingBaselineWallID = m_selectedWallID;
    m_routingModeBaseline = watchedRoutingMode();
    // Before the key monitor, which showEvent installs next.
    routeMissingPowerWiring(m_context.store);
}

void WiringView::followReplacedProject()
{
    // Not yet shown: the appearance chooses from the new project anyway.
    if (!m_appeared)
        return;
    handleAppear();
    // The selection handler runs now, also when the new project has a screen of the same id (the
    // file opened again): the old project's highlights and settings baselines do not apply, and
    // compared against them the new settings would re-route the opened wiring.
    m_watched.selectedWallID = m_selectedWallID;
    handleSelectedWallChange();
    m_canvasStale = true;
    scheduleRefresh();
}

void WiringView::handleSelectedWallChange()
{
    // With no screen selected an empty text is stored, which replaces the id kept from before.
    QSettings().setValue(QLatin1String(kWiringLastSelectedWallIDKey),
                         m_selectedWallID ? uuidText(*m_selectedWallID) : QString());
    // The new screens' settings are the baselines: selecting a screen never routes by itself.
    const std::vector<const ScreenWall *> active = activeWalls();
    m_signalSettingsBaseline = signalSettingsSnapshot(active);
    m_powerSettingsBaseline = powerSettingsSnapshot(active);
    m_routingModeBaseline = watchedRoutingMode();
    m_routingBaselineWallID = m_selectedWallID;
    // What was highlighted or selected belongs to the old screen; left in place it would be
    // unwired or routed into the new screen's wiring unseen.
    clearHighlights();
}

// Routes only when the settings differ from the baseline. Selecting another screen shows why both
// checks exist: its snapshot differs from m_watched, so refresh() calls this, but
// handleSelectedWallChange() has just made the same snapshot the baseline, so it returns here.
void WiringView::handleSignalSettingsChange(const QString &snapshot)
{
    if (snapshot == m_signalSettingsBaseline)
        return;
    // Stored before routing and kept even if nothing is rerouted, so the same settings are not
    // tried again at the next refresh.
    m_signalSettingsBaseline = snapshot;
    if (!rerouteActiveSignalAfterSettingsChange(m_context.store, m_selectedWallID, tabRoutingDirection(activeWalls())))
        return;
    m_selectedPortID.reset();
    scheduleRefresh();
}

void WiringView::handlePowerSettingsChange(const QString &snapshot)
{
    if (snapshot == m_powerSettingsBaseline)
        return;
    m_powerSettingsBaseline = snapshot;
    autoRoutePower();
}

void WiringView::handleRoutingModeChange(const std::optional<WiringRoutingMode> &value)
{
    // Another screen's direction only becomes the new baseline.
    if (m_selectedWallID != m_routingBaselineWallID) {
        m_routingModeBaseline = value;
        m_routingBaselineWallID = m_selectedWallID;
        return;
    }
    if (value == m_routingModeBaseline)
        return;
    m_routingModeBaseline = value;
    // With panels selected the user is routing by hand; the direction alone is kept.
    if (activeSelection().empty())
        autoRouteSignal(true);
}

void WiringView::handleModeChange()
{
    m_canvasStale = true;
    // A port means nothing in power mode and a circuit nothing in signal mode, so neither outlives
    // the switch.
    clearHighlights();
}

// The members are cleared directly, not through the setters, so no further refresh is requested
// from within one: the rest of refresh() already passes on the cleared values. A caller outside
// refresh(), such as followReplacedProject(), has to schedule one itself.
void WiringView::clearHighlights()
{
    m_selectedPortID.reset();
    m_selectedCircuit.reset();
    m_selectedPanels.clear();
    emit highlightsCleared();
}

void WiringView::scheduleRefresh()
{
    m_refreshTurn.schedule();
}

void WiringView::refresh()
{
    // Marked done before the handlers run, since they may call scheduleRefresh() themselves and
    // that request must count as a new one.
    m_refreshTurn.done();

    // Handlers run in this order when their value changed since the last refresh, never for
    // the start value: the selected screen first, so its values are the baselines of what follows.
    if (m_selectedWallID != m_watched.selectedWallID) {
        m_watched.selectedWallID = m_selectedWallID;
        handleSelectedWallChange();
    }
    const WiringMode current = mode();
    if (current != m_watched.mode) {
        m_watched.mode = current;
        handleModeChange();
    }
    const std::vector<const ScreenWall *> active = activeWalls();
    if (QString signal = signalSettingsSnapshot(active); signal != m_watched.signalSettings) {
        m_watched.signalSettings = signal;
        handleSignalSettingsChange(signal);
    }
    // The active walls are fetched again here because the signal handler above may have rerouted
    // and so written to the store; `active` dates from before that.
    if (QString power = powerSettingsSnapshot(activeWalls()); power != m_watched.powerSettings) {
        m_watched.powerSettings = power;
        handlePowerSettingsChange(power);
    }
    if (const std::optional<WiringRoutingMode> routing = watchedRoutingMode(); routing != m_watched.routingMode) {
        m_watched.routingMode = routing;
        handleRoutingModeChange(routing);
    }

    m_modePicker->setCurrentIndex(static_cast<int>(caseIndex(current)));
    const bool expert = m_context.expertMode.isOn();
    m_banner->setVisible(expert);
    m_bannerDivider->setVisible(expert);
    m_viewSideButton->setText(m_viewFromFront ? QStringLiteral("View from Front") : QStringLiteral("View from Rear"));
    // Counts only panels on the active walls, so leftover coordinates do not bring up the bar.
    const auto count = static_cast<int64_t>(activeSelection().size());
    m_selectionBar->setCount(count);
    m_selectionBar->setRouteState(current, current == WiringMode::signal ? m_selectedPortID.has_value()
                                                                          : m_selectedCircuit.has_value());
    m_selectionBar->setVisible(count > 0);
    const ScreenWall *primary = primaryWall();
    if (primary) {
        m_routingPicker->setSelected(primary->wiringRoutingMode);
        m_routingPicker->setViewFromFront(m_viewFromFront);
    }
    // The direction concerns signal routes and is stored on the primary screen, so the picker
    // needs both signal mode and such a screen.
    m_routingPicker->setVisible(current == WiringMode::signal && primary);
    refreshCanvas();
    m_sidebar->refresh();
    // Comes last, because the caption's text and the bar's count set above can change their size
    // hints.
    placeOverlays();
}

void WiringView::refreshCanvas()
{
    // Copying the walls is the costly part, so it is done only after something that alters the
    // picture. The canvas gets its own copies and therefore holds no pointers into the store.
    if (m_canvasStale) {
        m_canvasStale = false;
        const std::vector<const ScreenWall *> active = activeWalls();
        const ScreenWall *primary = wiringPrimaryWall(active);
        std::vector<ScreenWall> copies;
        std::optional<size_t> primaryIndex;
        for (const ScreenWall *wall : active) {
            // The primary screen is passed as a position in the copies, since its pointer would
            // refer to the store's wall. With walls A, B, C and B as primary, the index is 1;
            // without a primary it stays empty.
            if (wall == primary)
                primaryIndex = copies.size();
            copies.push_back(*wall);
        }
        m_canvas->setContent(std::move(copies), primaryIndex, mode(), m_viewFromFront,
                             m_context.store.powerStandard());
    }
    m_canvas->setHighlights(m_selectedPortID, m_selectedCircuit, &m_selectedPanels);
}

void WiringView::placeOverlays()
{
    const QSize area = m_canvasStack->size();
    const QSize button = m_viewSideButton->sizeHint();
    // Centred by halving what is left over: in an area 1000 wide, a caption 180 wide starts at x =
    // 410.
    m_viewSideButton->setGeometry((area.width() - button.width()) / 2, kViewSideTop, button.width(), button.height());
    m_viewSideButton->raise();

    const QSize bar = m_selectionBar->sizeHint();
    const int bottom = mode() == WiringMode::power ? kBarBottomPower : kBarBottomSignal;
    m_selectionBar->setGeometry((area.width() - bar.width()) / 2, area.height() - bottom - bar.height(), bar.width(),
                                bar.height());
    m_selectionBar->raise();
    // The panels stay clear of the caption and of the bar (shown or not, so a selection never
    // moves them), which in signal mode stands above the picker.
    m_canvas->setOverlayMargins(kViewSideTop + button.height() + kOverlayGap, bottom + bar.height() + kOverlayGap);

    // Centred at the bottom; narrower than its row, it scrolls sideways.
    const QSize picker = m_routingPicker->sizeHint();
    // Leaves at least 16 pixels on either side. In an area 300 wide, a picker wanting 400 gets 268
    // and starts at x = 16. The outer max keeps the width from going negative while the area is
    // narrower than 32, as it can be before the first layout.
    const int pickerWidth = std::max(0, std::min(picker.width(), area.width() - 2 * kPickerBottom));
    m_routingPicker->setGeometry((area.width() - pickerWidth) / 2, area.height() - kPickerBottom - picker.height(),
                                 pickerWidth, picker.height());
    m_routingPicker->raise();
}

// ---- Keys -------------------------------------------------------------------------------------------------

void WiringView::installKeyMonitor()
{
    // The flag keeps installing and removing in pairs, whatever the number of show and hide
    // events.
    if (m_keyMonitorInstalled)
        return;
    // A filter on the application sees the events of all its objects, so eventFilter() has to sort
    // out what is not for this tab. It is removed on hide, so a hidden tab does not take keys from
    // the others.
    qApp->installEventFilter(this);
    m_keyMonitorInstalled = true;
}

void WiringView::removeKeyMonitor()
{
    if (!m_keyMonitorInstalled)
        return;
    qApp->removeEventFilter(this);
    m_keyMonitorInstalled = false;
}

bool WiringView::eventFilter(QObject *watched, QEvent *event)
{
    // This runs for each event in the application, so the cheap test on the type comes first and
    // lets nearly everything through.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // Only keys meant for this tab's window, while no modal dialog is open: another window's
    // text field keeps its Backspace. Keys reach the window object and then its widget; the
    // widget's delivery is the one looked at.
    auto *target = qobject_cast<QWidget *>(watched);
    if (!target || !isVisible() || target->window() != window() || QApplication::activeModalWidget())
        return QWidget::eventFilter(watched, event);
    return handleKey(event);
}

// Returns true when the key is taken, which stops its delivery to the focused widget, and false to
// let it go on. Whether panels are selected is part of the lookup, so the same key can be a
// command at one time and pass on at another.
bool WiringView::handleKey(QEvent *event)
{
    auto *key = static_cast<QKeyEvent *>(event);
    const WiringKeyCommand command = wiringKeyCommand(key->key(), key->modifiers(), !activeSelection().empty());
    if (command == WiringKeyCommand::passOn)
        return false;
    // For a shortcut override, accepting tells Qt not to trigger a matching shortcut but to send
    // the key as an ordinary press, which then comes back through this method and runs the
    // command.
    key->accept();
    // Claiming the shortcut stage keeps a focused field from taking the key first and the
    // menu's own Ctrl+Z from acting too; the command runs once, on the key press.
    if (event->type() == QEvent::ShortcutOverride)
        return true;
    switch (command) {
    case WiringKeyCommand::selectAll:
        selectAllPanels();
        break;
    case WiringKeyCommand::undo:
        m_context.undoStack.undo();
        break;
    case WiringKeyCommand::redo:
        m_context.undoStack.redo();
        break;
    case WiringKeyCommand::removeSelection:
        removeSelectionFromWiring();
        break;
    case WiringKeyCommand::passOn:
        break;
    }
    return true;
}

// ---- The main window's tab -----------------------------------------------------------------------------------

void attachWiringTab(AppController &controller)
{
    MainWindow *window = controller.mainWindow();
    if (!window)
        return;
    // The tab is found by its title, so renaming it in the tab list means changing the text here
    // too. The loop does not stop at a match, so with two equal titles the later one would count.
    int tag = -1;
    for (const MainWindowView::TabDef &tab : MainWindowView::tabs()) {
        if (tab.title == QLatin1String("Wiring"))
            tag = tab.tag;
    }
    WiringModeSetting &modeSetting = controller.wiringMode();
    // The factory keeps a reference to the mode setting, not a copy, so the setting has to outlive
    // both the factory and the views made by it.
    window->view().setTabPageFactory(
        tag, [&modeSetting](const ViewContext &context) -> QWidget * { return new WiringView(context, modeSetting); });
}

} // namespace vm
