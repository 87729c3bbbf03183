#pragma once
// The "Wiring" tab: the signal or power wiring of one screen, or of one processor group, as a
// sidebar beside a canvas. It owns the state every wiring view shares (the selected screen, the
// mode, the highlighted port or circuit, the selected panels, the side the screens are seen
// from), derives the active screens and the primary screen that keeps their wiring, answers
// the tab's keys, and registers its edits as undo steps on the window's stack.
// A fresh tab is built each time the tab is chosen; only the settings outlive it.

#include "app/ViewContext.h"
#include "model/PanelCoord.h"
#include "model/PowerCircuitAddress.h"
#include "model/WiringRoutingMode.h"
#include "model/ScreenWall.h"
#include "model/XDPortID.h"
#include "wiring/router/WiringMode.h"
#include "app/widgets/RefreshOncePerTurn.h"

#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <vector>

class QAbstractButton;
class QSplitter;

namespace vm {

class AppController;
class RoutingPickerPanel;
class SegmentedControl;
class SelectionBar;
class WiringCanvasView;
class WiringModeSetting;
class WiringSidebarView;

inline constexpr const char *kWiringLastSelectedWallIDKey = "wiringLastSelectedWallID";

class WiringView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kModePickerWidth = 240;
    static constexpr int kSidebarMinWidth = 260;
    static constexpr int kSidebarMaxWidth = 300;
    // The selection bar's distance from the bottom: above the routing picker in signal mode.
    static constexpr int kBarBottomSignal = 76;
    static constexpr int kBarBottomPower = 16;

    WiringView(const ViewContext &context, WiringModeSetting &modeSetting, QWidget *parent = nullptr);
    ~WiringView() override;

    // ---- State ----------------------------------------------------------------------------
    WiringMode mode() const;
    const std::optional<QUuid> &selectedWallID() const { return m_selectedWallID; }
    // The sidebar's choice of screen; the highlights and the selection go with the old screen.
    void setSelectedWallID(const std::optional<QUuid> &id);
    // A screen the user picks in the tab: shown here and kept as the window's selection, so the
    // editor and the next visit of the tab show the same screen.
    void chooseWall(const QUuid &id);
    const std::optional<XDPortID> &selectedPortID() const { return m_selectedPortID; }
    void setSelectedPortID(const std::optional<XDPortID> &port);
    const std::optional<PowerCircuitAddress> &selectedCircuit() const { return m_selectedCircuit; }
    void setSelectedCircuit(const std::optional<PowerCircuitAddress> &circuit);
    const std::set<PanelCoord> &selectedPanels() const { return m_selectedPanels; }
    void setSelectedPanels(std::set<PanelCoord> panels);
    bool viewFromFront() const { return m_viewFromFront; }
    void setViewFromFront(bool front);

    // ---- Derived, afresh on every read ------------------------------------------------------
    std::vector<const ScreenWall *> activeWalls() const;
    // The screen whose wiring fields hold the active screens' wiring; none without one.
    const ScreenWall *primaryWall() const;
    // Full-white watts of panels one circuit may take by hand under the primary screen's (else the
    // project's) standard: the circuit's limit, capped at the panel link's rating.
    double circuitWatts() const;
    // The selected panels of the active screens: what the bar counts and Delete unwires.
    std::set<PanelCoord> activeSelection() const;

    // ---- Operations ---------------------------------------------------------------------------
    // Makes the change, the tab's writes through the store, as one undo step named `name` that
    // keeps only the wiring (and directions) it changed, by screen.
    void recordWiringStep(const QString &name, const std::function<void()> &change);
    // Unwires the selected panels of the active screens in the current mode (one undo step) and
    // empties the selection.
    void removeSelectionFromWiring();
    void clearSelection() { setSelectedPanels({}); }
    // Every display cell of the active screens.
    void selectAllPanels();
    // "Route": the selection onto the ports from the highlighted or first free one, or onto the
    // highlighted circuit (one undo step). Panels that find no room stay selected.
    void routeSelection();
    // A click on the canvas: clears a selection; else highlights the panel's port or circuit,
    // selects the panel, or with a highlight moves it onto or off that port or circuit.
    void handleCanvasClick(const std::optional<PanelCoord> &panel);
    // "Route All": signal and power of every screen and group in the tab's direction, one undo step.
    void routeAllScreens();

    // ---- Parts, for the views placed in them and for tests ---------------------------------
    // One segment per mode, in case order.
    SegmentedControl *modePicker() const { return m_modePicker; }
    QWidget *expertBanner() const { return m_banner; }
    QSplitter *splitter() const { return m_splitter; }
    // The sidebar's place, the tour's anchor "tour-wiring-left".
    QWidget *sidebarHost() const { return m_sidebarHost; }
    // The canvas's place; the view-side button and the selection bar float over it.
    QWidget *canvasHost() const { return m_canvasHost; }
    WiringCanvasView *canvas() const { return m_canvas; }
    WiringSidebarView *sidebar() const { return m_sidebar; }
    QAbstractButton *viewSideButton() const { return m_viewSideButton; }
    SelectionBar *selectionBar() const { return m_selectionBar; }
    QAbstractButton *routeAllButton() const { return m_routeAllButton; }
    // Shown in signal mode while there is a primary screen.
    RoutingPickerPanel *routingPicker() const { return m_routingPicker; }
    bool isKeyMonitorInstalled() const { return m_keyMonitorInstalled; }

signals:
    // The port, circuit and panel highlights were dropped: the mode or the screen changed.
    void highlightsCleared();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void handleAppear();
    // Another project was opened or started while the tab shows: chosen afresh, as on appearing.
    void followReplacedProject();
    void handleSelectedWallChange();
    // The window's selection changed while the tab is shown.
    void followWindowSelection();
    void handleModeChange();
    void handleSignalSettingsChange(const QString &snapshot);
    void handlePowerSettingsChange(const QString &snapshot);
    void handleRoutingModeChange(const std::optional<WiringRoutingMode> &value);
    // The automatic routes of the active screens; only the direction change's has an undo step.
    void autoRouteSignal(bool undoable);
    void autoRoutePower();
    // The primary screen's direction, none without active screens.
    std::optional<WiringRoutingMode> watchedRoutingMode() const;
    // The picker's choice: the primary screen's direction, and its route unless panels are
    // selected, as one undo step.
    void storeRoutingMode(WiringRoutingMode mode);
    // After a step was pushed, undone or redone: its screens' settings are the baselines.
    void followUndoStack();
    void clearHighlights();
    // At most one refresh per event-loop turn, however many changes asked for one.
    void scheduleRefresh();
    void refresh();
    void placeOverlays();
    // Hands the canvas the screens and wiring again when they, the mode or the side changed.
    void refreshCanvas();
    void installKeyMonitor();
    void removeKeyMonitor();
    // True when the tab took the key.
    bool handleKey(QEvent *event);

    ViewContext m_context;
    WiringModeSetting &m_modeSetting;

    std::optional<QUuid> m_selectedWallID;
    std::optional<XDPortID> m_selectedPortID;
    std::optional<PowerCircuitAddress> m_selectedCircuit;
    std::set<PanelCoord> m_selectedPanels;
    bool m_viewFromFront = false;

    // What the automatic routes compare against, so that only a real change of a setting routes.
    QString m_signalSettingsBaseline;
    QString m_powerSettingsBaseline;
    std::optional<WiringRoutingMode> m_routingModeBaseline;
    std::optional<QUuid> m_routingBaselineWallID;

    // The watched values as of the last refresh; a handler runs when one differs.
    struct Watched
    {
        std::optional<QUuid> selectedWallID;
        WiringMode mode = WiringMode::signal;
        QString signalSettings;
        QString powerSettings;
        std::optional<WiringRoutingMode> routingMode;
    };
    Watched m_watched;

    bool m_appeared = false;
    RefreshOncePerTurn m_refreshTurn{this, [this] { refresh(); }};
    bool m_keyMonitorInstalled = false;

    SegmentedControl *m_modePicker = nullptr;
    QWidget *m_banner = nullptr;
    QWidget *m_bannerDivider = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_sidebarHost = nullptr;
    QWidget *m_canvasStack = nullptr;
    QWidget *m_canvasHost = nullptr;
    QAbstractButton *m_viewSideButton = nullptr;
    SelectionBar *m_selectionBar = nullptr;
    WiringCanvasView *m_canvas = nullptr;
    WiringSidebarView *m_sidebar = nullptr;
    bool m_canvasStale = true;
    QAbstractButton *m_routeAllButton = nullptr;
    RoutingPickerPanel *m_routingPicker = nullptr;
};

// Builds the tab into the controller's main window each time "Wiring" is chosen.
// Call after controller.start().
void attachWiringTab(AppController &controller);

} // namespace vm
