#pragma once
// The wiring tab's left-hand column: the "SCREEN" picker, "Auto-Route" and the clear button of
// the current mode, and in signal mode the port formula, the warning while panels are on no
// port, and the processor units with their ports, loads and the highlighted port's load.
// It reads the store and the tab's state, and the tab refreshes it once per turn.

#include "app/ViewContext.h"
#include "app/widgets/RefreshOncePerTurn.h"
#include "model/HeliosPortID.h"
#include "model/PortFormula.h"
#include "model/PowerCircuitAddress.h"
#include "model/PowerWattFormula.h"
#include "model/ScreenWall.h"
#include "model/XDPortID.h"
#include "wiring/router/WiringSidebarFigures.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QUuid>

#include <array>
#include <optional>
#include <set>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QSlider;
class QSpinBox;
class QVBoxLayout;

namespace vm {

class CaptionLabel;
class CircuitChip;
class LoadBar;
class SegmentedControl;
class DropdownLabel;
class WiringView;

// One round port button of the list; what it stands for is kept for tests and clicks.
class WiringPortButton;

class WiringSidebarView : public QScrollArea
{
    Q_OBJECT

public:
    WiringSidebarView(const ViewContext &context, WiringView &tab, QWidget *parent = nullptr);
    ~WiringSidebarView() override;

    // Reads the store and the tab again; the tab calls it from its own refresh.
    void refresh();

    // ---- Operations -------------------------------------------------------------------------
    // Both replace or remove the wiring of the current mode, one undo step each.
    void autoRoute();
    void clearWiring();
    void setPortFormula(PortFormula formula);
    // Writes the formula into every active screen, one write each, in store order.
    void spreadPortFormula(PortFormula formula);
    void setExtraProcessors(int value);
    void expandAllProcessors(int64_t unitCount);
    void collapseAllProcessors();
    void toggleProcessorExpanded(int64_t unit, bool expanded);
    void selectXDPort(const XDPortID &port, bool highlighted);
    void selectHeliosPort(const HeliosPortID &port, bool highlighted);

    // Power: the primary screen's watt formula ("Max (Full White)" without one, whose writes
    // are dropped), the wired screen's brightness rounded to a whole percent, the highlighted
    // circuit, and cables added and removed by hand, one undo step each.
    PowerWattFormula wattFormula() const;
    void setWattFormula(PowerWattFormula formula);
    void setBrightness(double value);
    void toggleCircuitSelection(const PowerCircuitAddress &circuit, bool highlighted);
    void addSocapexCable(int64_t distroIndex);
    void removeSocapexCable(int64_t distroIndex, int64_t socapexIndex);
    bool phaseShowAmps() const { return m_phaseShowAmps; }
    void togglePhaseUnits();

    // ---- State and parts, for the tab and tests -------------------------------------------
    const std::set<int64_t> &expandedProcessors() const { return m_expanded; }
    const std::optional<HeliosPortID> &selectedHeliosPortID() const { return m_selectedHelios; }
    QComboBox *screenPicker() const { return m_picker; }
    QAbstractButton *autoRouteButton() const { return m_autoRoute; }
    QAbstractButton *clearButton() const { return m_clear; }
    QWidget *portFormulaRow() const { return m_formulaRow; }
    DropdownLabel *portFormulaFace() const { return m_formulaFace; }
    QMenu *portFormulaMenu() const { return m_formulaMenu; }
    QLabel *heliosLogicLabel() const { return m_heliosLogic; }
    QWidget *unroutedRow() const { return m_unroutedRow; }
    QString unroutedText() const;
    QAbstractButton *expandAllButton() const { return m_allButton; }
    QAbstractButton *collapseAllButton() const { return m_noneButton; }
    QWidget *extraProcessorsRow() const { return m_extraRow; }
    QSpinBox *extraProcessorsStepper() const { return m_extraStepper; }
    // The section headers, one per unit, and the port buttons of the expanded units.
    std::vector<QAbstractButton *> processorHeaders() const;
    std::vector<QWidget *> processorDividers() const { return m_unitDividers; }
    std::vector<WiringPortButton *> portButtons() const { return m_ports; }
    // Captions of the expanded blocks ("XD A", "Switch 3 – C"), in order.
    QStringList blockCaptions() const;
    QWidget *portSummary() const { return m_summary; }
    QString summaryLabel() const;
    QString summaryPercentText() const;
    QColor summaryPercentColor() const;
    double summaryFraction() const;
    QColor summaryBarColor() const;

    QWidget *powerContent() const { return m_powerContent; }
    QWidget *noScreenText() const { return m_noScreen; }
    SegmentedControl *wattFormulaPicker() const { return m_wattPicker; }
    QWidget *brightnessCard() const { return m_brightnessCard; }
    QLabel *brightnessPercentLabel() const { return m_brightnessPercent; }
    QColor brightnessPercentColor() const;
    QSlider *brightnessSlider() const { return m_brightnessSlider; }
    QLabel *panelWattsLabel() const { return m_panelWatts; }
    QWidget *phaseLoadsSection() const { return m_phaseSection; }
    const std::array<QAbstractButton *, 3> &phaseLoadButtons() const { return m_phaseButtons; }
    std::array<double, 3> phaseBarFills() const;
    QWidget *emptyPowerState() const { return m_emptyPower; }
    QAbstractButton *addFirstCableButton() const { return m_addFirstCable; }
    // The distro list as built so far (it grows a page at a time as it is scrolled): headers'
    // labels, their "Add Cable" buttons, the listed cables' labels and remove buttons (null where
    // a cable has none), and the chips in order.
    QStringList distroLabels() const;
    std::vector<QAbstractButton *> addCableButtons() const { return m_addCableButtons; }
    QStringList socapexLabels() const;
    std::vector<QAbstractButton *> removeCableButtons() const { return m_removeCableButtons; }
    std::vector<CircuitChip *> circuitChips() const { return m_chips; }
    // The warning over the distros when circuits carry more than their limit: hidden otherwise;
    // its text counts them against the limit, then names the first few with their place and
    // load, and counts the rest.
    QWidget *overLimitWarning() const { return m_overLimitSection; }
    QString overLimitWarningText() const;
    QWidget *noCircuitWarning() const { return m_noCircuitRow; }
    // The warning's title and its lines, one per screen, joined by a newline.
    QString noCircuitWarningText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Derived;
    void buildFrame();
    void refreshActive();
    void refreshPicker();
    void refreshFormula();
    void refreshUnits(const Derived &derived);
    void rebuildUnits(const Derived &derived);
    void refreshSummary(const Derived &derived);
    void scheduleOwnRefresh() { m_turn.schedule(); }
    QWidget *buildPowerContent(QWidget *parent);
    void refreshPower();
    // Builds the listed entries of the distro list from `from` on; 0 starts it afresh.
    void buildDistroEntries(size_t from);
    // Lists another page of the shown list once it is scrolled near its end.
    void listMoreNearEnd();
    // The rows listed at least: a page, or more in a view taller than a page.
    int64_t leastListed() const;

    ViewContext m_context;
    WiringView &m_tab;

    std::set<int64_t> m_expanded{0};
    // The units listed so far, from the first: a screen may need millions of processor units,
    // so the list grows a page at a time as it is scrolled to its end.
    int64_t m_listedUnits = 0;
    int64_t m_unitCount = 1;
    std::optional<HeliosPortID> m_selectedHelios;

    // The active screens copied once per store change, and what is derived from them then.
    bool m_stale = true;
    std::optional<QUuid> m_activeFor;
    std::vector<ScreenWall> m_active;
    SignalWiringWarning m_wiringWarning;
    std::vector<bool> m_choiceMarks;

    // The primary screen's formula as last seen; a change spreads it, a screen choice does not.
    std::optional<QUuid> m_formulaWallID;
    std::optional<PortFormula> m_formulaSeen;

    QString m_unitsKey;
    QString m_pickerKey;
    RefreshOncePerTurn m_turn{this, [this] { refresh(); }};

    QComboBox *m_picker = nullptr;
    QAbstractButton *m_autoRoute = nullptr;
    QAbstractButton *m_clear = nullptr;
    QWidget *m_signalContent = nullptr;
    QWidget *m_formulaRow = nullptr;
    QWidget *m_formulaDivider = nullptr;
    DropdownLabel *m_formulaFace = nullptr;
    QMenu *m_formulaMenu = nullptr;
    QLabel *m_heliosLogic = nullptr;
    QWidget *m_unroutedRow = nullptr;
    QLabel *m_unroutedLabel = nullptr;
    QAbstractButton *m_allButton = nullptr;
    QAbstractButton *m_noneButton = nullptr;
    QWidget *m_extraRow = nullptr;
    QSpinBox *m_extraStepper = nullptr;
    QWidget *m_unitsHost = nullptr;
    QVBoxLayout *m_unitsLayout = nullptr;
    std::vector<QAbstractButton *> m_unitHeaders;
    std::vector<QWidget *> m_unitDividers;
    std::vector<QLabel *> m_blockCaptions;
    std::vector<WiringPortButton *> m_ports;
    QWidget *m_summary = nullptr;
    QLabel *m_summaryLabel = nullptr;
    QLabel *m_summaryPercent = nullptr;
    LoadBar *m_summaryBar = nullptr;

    bool m_phaseShowAmps = false;
    QString m_distrosKey;
    // The distro list, a row per distro header and per listed cable, in wiring order (cable -1
    // for a header); a wiring may hold hundreds of thousands of circuits, so it is listed a page
    // at a time like the processor units.
    struct DistroEntry
    {
        int64_t distro = 0;
        int64_t cable = -1;
    };
    std::vector<DistroEntry> m_distroEntries;
    size_t m_builtDistroEntries = 0;
    int64_t m_listedDistroEntries = 0;
    QWidget *m_powerContent = nullptr;
    QWidget *m_noScreen = nullptr;
    QWidget *m_wattSection = nullptr;
    SegmentedControl *m_wattPicker = nullptr;
    QWidget *m_brightnessCard = nullptr;
    QLabel *m_brightnessPercent = nullptr;
    QSlider *m_brightnessSlider = nullptr;
    QLabel *m_panelWatts = nullptr;
    QWidget *m_wattDivider = nullptr;
    QWidget *m_phaseSection = nullptr;
    std::array<QAbstractButton *, 3> m_phaseButtons{};
    std::array<LoadBar *, 3> m_phaseBars{};
    QWidget *m_phaseDivider = nullptr;
    QWidget *m_distroHost = nullptr;
    QVBoxLayout *m_distroLayout = nullptr;
    std::vector<QLabel *> m_distroLabels;
    std::vector<QAbstractButton *> m_addCableButtons;
    std::vector<QLabel *> m_socapexLabels;
    std::vector<QAbstractButton *> m_removeCableButtons;
    std::vector<CircuitChip *> m_chips;
    QWidget *m_emptyPower = nullptr;
    QAbstractButton *m_addFirstCable = nullptr;
    QWidget *m_overLimitSection = nullptr;
    QLabel *m_overLimitTitle = nullptr;
    QLabel *m_overLimitLines = nullptr;
    QWidget *buildOverLimitWarning(QWidget *parent);
    QWidget *m_noCircuitRow = nullptr;
    QLabel *m_noCircuitTitle = nullptr;
    QLabel *m_noCircuitLines = nullptr;
    QWidget *buildNoCircuitWarning(QWidget *parent);
    // Shows the wired screen's circuits above their limit, and rings their chips.
    void refreshOverLimit(const ScreenWall &wired);
};

// A round port button: its number in a circle of the port's colour, grey while unused.
class WiringPortButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Kind { plain, backup };
    WiringPortButton(const XDPortID &chainPort, const QString &face, Kind kind, QWidget *parent);

    // The port whose chain the button shows (a Helios switch port's section port).
    const XDPortID &chainPort() const { return m_chainPort; }
    std::optional<HeliosPortID> heliosPort;
    void setState(bool used, const QColor &colour, bool highlighted);
    bool isUsed() const { return m_used; }
    bool isHighlighted() const { return m_highlighted; }
    QColor portColour() const { return m_colour; }

    QSize sizeHint() const override { return {26, 26}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    XDPortID m_chainPort;
    Kind m_kind;
    bool m_used = false;
    bool m_highlighted = false;
    QColor m_colour;
};

} // namespace vm
