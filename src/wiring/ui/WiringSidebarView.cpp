/*
 * Shows and edits the wiring of the chosen screen in a scrolling column: a screen picker, route
 * and clear buttons, and below them either the signal content or the power content, by the tab's
 * mode. buildFrame makes the lasting widgets once, and refresh then carries the state of the store
 * and the tab into them. A store change only sets m_stale, and the costlier results are worked out
 * again in refreshActive when the next refresh runs. The unit list is torn down and rebuilt when a
 * key describing its structure changes; otherwise its port buttons just get new states. Handlers
 * write to the store or the tab, or change the sidebar's own state and schedule a refresh, because
 * a rebuild deletes the buttons that send the clicks.
 */
#include "wiring/ui/WiringSidebarView.h"

#include "app/AppColors.h"
#include "app/ExpertModeSetting.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/CaptionLabel.h"
#include "app/widgets/Divider.h"
#include "editor/form/DropdownLabel.h"
#include "grid/RenderColors.h"
#include "model/ModelLimits.h"
#include "model/Text.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"
#include "wiring/ui/WiringView.h"
#include "wiring/ui/WiringSidebarParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <span>

namespace vm {

namespace WR = WiringAutoRouter;

// ---- Small parts ---------------------------------------------------------------------------

WiringPortButton::WiringPortButton(const XDPortID &chainPort, const QString &face, Kind kind, QWidget *parent)
    : QAbstractButton(parent)
    , m_chainPort(chainPort)
    , m_kind(kind)
{
    setText(face);
    setFixedSize(26, 26);
    // The Tab key reaches a port but a mouse click does not move the focus to it; activateOnReturn
    // adds the Return key to the keys a button already answers.
    setFocusPolicy(Qt::TabFocus);
    activateOnReturn(this);
    setFont(uiFont(9, QFont::Bold));
}

// Called for every listed port on each refresh, so an unchanged state returns early and costs no
// repaint.
void WiringPortButton::setState(bool used, const QColor &colour, bool highlighted)
{
    if (used == m_used && colour == m_colour && highlighted == m_highlighted)
        return;
    m_used = used;
    m_colour = colour;
    m_highlighted = highlighted;
    update();
}

// Painted back to front: the disc under the port, the fill, the number, then the focus ring. The
// 26-pixel button less 2 on each side leaves a circle 22 wide.
void WiringPortButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
    paintSidebarDisc(p, circle, m_highlighted);
    const QColor unused = tertiaryTextColor(this);
    // A backup port that carries a chain gets a translucent fill inside a solid ring, which tells
    // it from a primary port of the same colour. An unused backup takes the other branch and looks
    // like any unused port.
    if (m_kind == Kind::backup && m_used) {
        QColor fill = m_colour;
        // The alpha is set on a copy, so the ring below is still drawn in the full colour.
        fill.setAlphaF(0.6f);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(circle);
        p.setPen(QPen(m_colour, 1.5));
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so insetting by half of its 1.5 width, 0.75, keeps the
        // ring's outer edge on the circle.
        p.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(m_used ? m_colour : unused);
        p.drawEllipse(circle);
    }
    p.setFont(font());
    paintSidebarDiscFace(p, circle, m_highlighted, m_used ? QColor(Qt::white) : secondaryTextColor(this), text());
    drawFocusRingEllipse(p, this, focusRingRect(this));
}

namespace {

// A unit's header: its title and the chevron, the whole row clickable.
class UnitHeader : public QAbstractButton
{
public:
    // The expanded state is fixed for the header's lifetime. Toggling a unit changes the key in
    // refreshUnits, and the rebuild makes a new header with the other chevron.
    UnitHeader(const QString &title, bool expanded, QWidget *parent) : QAbstractButton(parent), m_expanded(expanded)
    {
        setText(title);
        setFont(uiFont(12, QFont::DemiBold));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::NoFocus);
    }
    // The height follows the font; the width is only a hint, since the size policy lets the header
    // fill the row.
    QSize sizeHint() const override { return {120, fontMetrics().height() + 4}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(primaryTextColor(this));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
        const QString symbol = m_expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right");
        const int s = 10;
        // The chevron's 10-pixel box ends 2 pixels from the right edge and is centred in the
        // height. The device pixel ratio is passed on so that the symbol suits the screen's
        // resolution.
        p.drawPixmap(QRect(width() - s - 2, (height() - s) / 2, s, s),
                     symbolPixmap(symbol, secondaryTextColor(this), s, devicePixelRatioF()));
    }

private:
    bool m_expanded;
};

// Lays the buttons out row by row and makes the grid their parent, so buttons created without a
// parent get their owner here. The columns must be at least 1, as the index is divided by them.
QWidget *portGrid(const std::vector<WiringPortButton *> &buttons, int columns, QWidget *parent)
{
    auto *grid = new QWidget(parent);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(4);
    for (int c = 0; c < columns; ++c)
        layout->setColumnMinimumWidth(c, 28);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setParent(grid);
        // Button 7 in a grid of 5 columns goes to row 1, column 2, both counted from 0.
        layout->addWidget(buttons[i], int(i) / columns, int(i) % columns, Qt::AlignCenter);
    }
    // An empty column past the last one takes the spare width, which keeps the ports packed to the
    // left.
    layout->setColumnStretch(columns, 1);
    return grid;
}

// The active screens with panels, the primary first: what the unrouted test looks at.
std::vector<const ScreenWall *> wallsWithPanels(const std::vector<const ScreenWall *> &walls)
{
    std::vector<const ScreenWall *> out;
    std::copy_if(walls.begin(), walls.end(), std::back_inserter(out), [](const ScreenWall *w) { return hasPanels(*w); });
    return out;
}

} // namespace

// What the signal content derives from the active screens on each refresh.
struct WiringSidebarView::Derived
{
    // The processor and the redundancy keep these defaults when no screen is active. The unit
    // count, wiring and budget are set by refresh in any case.
    ProcessorType processor = ProcessorType::bromptonSX40;
    int64_t unitCount = 1;
    bool redundancy = false;
    // Points into the primary screen's own wiring and is null when it has none. It is borrowed for
    // one refresh, as a Derived is a local there and is not kept.
    const SignalWiringData *wiring = nullptr;
    int64_t budget = 420'000;
    WR::WallsById walls;

    // The load of the port whose chain is `chain` (null: the port holds none).
    std::optional<PortLoad> load(const std::vector<PanelCoord> *chain) const
    {
        // A missing chain and an empty one both count as no load; refreshUnits takes the presence
        // of a load as the sign that a port is in use.
        if (!chain || chain->empty())
            return std::nullopt;
        return portLoad(chainPixels(*chain, walls), budget, int64_t(chain->size()));
    }
};

// ---- Frame ---------------------------------------------------------------------------------

namespace {

// Processor units, or distro rows, listed at first and added each time the list is scrolled
// to its end.
constexpr int64_t kUnitsPerPage = 32;
// No row of either list is lower: a collapsed unit with its divider, a distro header with its
// divider, a cable with its chips. A view fits no more rows than its height over this.
constexpr int kLeastRowHeight = 36;

} // namespace

WiringSidebarView::WiringSidebarView(const ViewContext &context, WiringView &tab, QWidget *parent)
    : QScrollArea(parent)
    , m_context(context)
    , m_tab(tab)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both lists start at one page. refresh raises the counts for a tall view and listMoreNearEnd
    // raises them as the user scrolls.
    m_listedUnits = kUnitsPerPage;
    m_listedDistroEntries = kUnitsPerPage;
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &WiringSidebarView::listMoreNearEnd);
    // With the bar always shown, the content keeps its width when units are opened or closed and
    // the column grows past the view.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab stops on the controls inside, which the sidebar scrolls into view; not on the frame.
    setFocusPolicy(Qt::NoFocus);
    buildFrame();
    // Several store changes before the next refresh cost one recomputation, as this only sets a
    // flag that refreshActive reads and clears.
    connect(&m_context.store, &ProjectStore::wallsChanged, this, [this] { m_stale = true; });
    // The formula is watched from this moment: a change made to the same screen before the first
    // refresh is spread to the active screens like a later one.
    const ScreenWall *primary = m_tab.primaryWall();
    m_formulaWallID = primary ? std::optional(primary->id) : std::nullopt;
    m_formulaSeen = primary ? std::optional(primary->portFormula) : std::nullopt;
}

WiringSidebarView::~WiringSidebarView() = default;

// Runs once, from the constructor. Widgets are added from top to bottom, and those whose content
// or visibility changes are kept in members for the refresh methods. The signal and power contents
// are siblings in the same column, and refresh shows one of them at a time.
void WiringSidebarView::buildFrame()
{
    auto *body = new QWidget(this);
    body->setAutoFillBackground(true);
    body->setBackgroundRole(QPalette::Window);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(0);

    // Screen header.
    const QColor secondary = secondaryTextColor(this);
    auto *header = new QVBoxLayout;
    header->setSpacing(6);
    header->setContentsMargins(0, 0, 0, 10);
    header->addWidget(new CaptionLabel(QStringLiteral("SCREEN"), 10, secondary, body, QFont::DemiBold));
    m_picker = new FocusRinged<QComboBox, 5>(body);
    m_picker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // refreshPicker can set the index without choosing a screen. The item's data holds the
    // screen's id as text, and text that gives no valid id is ignored.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        const QUuid id(m_picker->itemData(index).toString());
        if (!id.isNull())
            m_tab.chooseWall(id);
    });
    header->addWidget(m_picker);
    column->addLayout(header);
    column->addWidget(new Divider(Qt::Horizontal, body));

    // Buttons.
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 10, 0, 10);
    buttons->setSpacing(6);
    auto *autoRoute = new FocusRinged<QPushButton, 5>(body);
    autoRoute->setText(QStringLiteral("Auto-Route"));
    autoRoute->setIcon(symbolIcon(QStringLiteral("wand.and.stars"), QColor(Qt::white), 12));
    autoRoute->setFont(uiFont(11));
    autoRoute->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    autoRoute->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 5px; "
                                            "padding: 3px 8px; }")
                                 .arg(cssRgba(accentColor())));
    m_autoRoute = autoRoute;
    connect(m_autoRoute, &QAbstractButton::clicked, this, &WiringSidebarView::autoRoute);
    auto *clear = new FocusRinged<QPushButton, 5>(body);
    clear->setIcon(symbolIcon(QStringLiteral("trash"), QColor(0xff, 0x3b, 0x30), 12));
    m_clear = clear;
    connect(m_clear, &QAbstractButton::clicked, this, &WiringSidebarView::clearWiring);
    buttons->addWidget(autoRoute, 1);
    buttons->addWidget(clear);
    column->addLayout(buttons);
    column->addWidget(new Divider(Qt::Horizontal, body));

    // Signal content.
    m_signalContent = new QWidget(body);
    auto *signal = new QVBoxLayout(m_signalContent);
    signal->setContentsMargins(0, 10, 0, 0);
    signal->setSpacing(0);

    m_formulaRow = new QWidget(m_signalContent);
    auto *formula = new QHBoxLayout(m_formulaRow);
    formula->setContentsMargins(0, 0, 0, 10);
    formula->setSpacing(8);
    formula->addWidget(new CaptionLabel(QStringLiteral("Port Formula"), 11, secondary, m_formulaRow));
    m_formulaFace = new DropdownLabel(6, m_formulaRow);
    m_formulaFace->setFont(uiFont(11));
    m_formulaMenu = new QMenu(m_formulaFace);
    // One action for each formula; the loop variable is captured by value because the action
    // outlives the loop.
    for (PortFormula each : EnumCases<PortFormula>::values) {
        m_formulaMenu->addAction(displayText(each), this, [this, each] { setPortFormula(each); });
    }
    // The menu opens with its top left corner at the face's bottom left corner.
    connect(m_formulaFace, &QAbstractButton::clicked, this,
            [this] { m_formulaMenu->popup(m_formulaFace->mapToGlobal(QPoint(0, m_formulaFace->height()))); });
    // Shares the row with the dropdown. refreshFormula shows one of the two, depending on whether
    // the primary screen's processor is a Helios.
    m_heliosLogic = plainLabel(QStringLiteral("Helios Column Logic"), m_formulaRow);
    m_heliosLogic->setFont(uiFont(11));
    formula->addWidget(m_formulaFace, 1);
    formula->addWidget(m_heliosLogic, 1);
    signal->addWidget(m_formulaRow);
    // The divider and its margin sit in a widget of their own, because a layout cannot be hidden
    // and refresh hides them together with the formula row.
    m_formulaDivider = new QWidget(m_signalContent);
    auto *dividerBox = new QVBoxLayout(m_formulaDivider);
    dividerBox->setContentsMargins(0, 0, 0, 10);
    dividerBox->addWidget(new Divider(Qt::Horizontal, m_formulaDivider));
    signal->addWidget(m_formulaDivider);

    // Panels on no port, or a unit given more than its canvas.
    m_unroutedRow = new QWidget(m_signalContent);
    auto *unrouted = new QHBoxLayout(m_unroutedRow);
    unrouted->setContentsMargins(0, 0, 0, 10);
    unrouted->setSpacing(6);
    unrouted->addWidget(sidebarSymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 10, m_unroutedRow),
                        0, Qt::AlignTop);
    // Wrapped: the warning must be read whole in a narrow sidebar.
    m_unroutedLabel = plainLabel(QString(), m_unroutedRow);
    m_unroutedLabel->setFont(uiFont(10));
    m_unroutedLabel->setWordWrap(true);
    setTextColour(m_unroutedLabel, systemOrange());
    unrouted->addWidget(m_unroutedLabel, 1);
    signal->addWidget(m_unroutedRow);

    // Processors header.
    auto *procHeader = new QHBoxLayout;
    procHeader->setContentsMargins(0, 0, 0, 8);
    procHeader->setSpacing(4);
    procHeader->addWidget(new CaptionLabel(QStringLiteral("PROCESSORS"), 10, secondary, m_signalContent, QFont::DemiBold));
    procHeader->addStretch(1);
    m_allButton = sidebarLinkButton(QStringLiteral("All"), m_signalContent);
    // The count is that of the headers listed at the time of the click, not of all units. With 100
    // units and 32 listed, units 0 to 31 open, and those listed later start collapsed.
    connect(m_allButton, &QAbstractButton::clicked, this, [this] { expandAllProcessors(int64_t(m_unitHeaders.size())); });
    m_noneButton = sidebarLinkButton(QStringLiteral("None"), m_signalContent);
    connect(m_noneButton, &QAbstractButton::clicked, this, &WiringSidebarView::collapseAllProcessors);
    procHeader->addWidget(m_allButton);
    procHeader->addWidget(new CaptionLabel(QStringLiteral("\u00B7"), 10, secondary, m_signalContent));
    procHeader->addWidget(m_noneButton);
    signal->addLayout(procHeader);

    // Extra processors, expert mode only.
    m_extraRow = new QWidget(m_signalContent);
    auto *extraOuter = new QVBoxLayout(m_extraRow);
    extraOuter->setContentsMargins(0, 0, 0, 8);
    auto *extraBox = new QWidget(m_extraRow);
    extraBox->setAutoFillBackground(true);
    QPalette boxPal = extraBox->palette();
    // The faint orange is blended with the window background beforehand, so the box is filled with
    // the finished colour.
    boxPal.setColor(QPalette::Window, composited(systemOrange(0.08), windowBackgroundColor(this)));
    extraBox->setPalette(boxPal);
    auto *extra = new QHBoxLayout(extraBox);
    extra->setContentsMargins(6, 4, 6, 4);
    extra->setSpacing(8);
    extra->addWidget(sidebarSymbolLabel(QStringLiteral("plus.square.dashed"), systemOrange(), 10, extraBox));
    extra->addWidget(new CaptionLabel(QStringLiteral("Extra Processors"), 10, systemOrange(), extraBox));
    extra->addStretch(1);
    m_extraStepper = new QSpinBox(extraBox);
    m_extraStepper->setRange(int(kMinExtraProcessors), int(kMaxExtraProcessors));
    m_extraStepper->setFont(uiFont(10));
    m_extraStepper->setFocusPolicy(Qt::NoFocus);
    // This signal also fires when the value is set from code, which is why refresh blocks the
    // stepper's signals while it shows the stored value.
    connect(m_extraStepper, &QSpinBox::valueChanged, this, &WiringSidebarView::setExtraProcessors);
    extra->addWidget(m_extraStepper);
    extraOuter->addWidget(extraBox);
    signal->addWidget(m_extraRow);

    // Stays empty until refreshUnits runs; rebuildUnits then empties and refills this layout, so
    // nothing else should be placed in it.
    m_unitsHost = new QWidget(m_signalContent);
    m_unitsLayout = new QVBoxLayout(m_unitsHost);
    m_unitsLayout->setContentsMargins(0, 0, 0, 0);
    m_unitsLayout->setSpacing(0);
    signal->addWidget(m_unitsHost);

    // The highlighted port's load.
    m_summary = new QWidget(m_signalContent);
    auto *summary = new QVBoxLayout(m_summary);
    summary->setContentsMargins(0, 8, 0, 0);
    summary->setSpacing(4);
    summary->addWidget(new Divider(Qt::Horizontal, m_summary));
    summary->addSpacing(4);
    auto *summaryRow = new QHBoxLayout;
    m_summaryLabel = plainLabel(QString(), m_summary);
    m_summaryLabel->setFont(uiFont(11, QFont::DemiBold));
    m_summaryPercent = plainLabel(QString(), m_summary);
    m_summaryPercent->setFont(uiFont(11, QFont::Medium));
    summaryRow->addWidget(m_summaryLabel);
    summaryRow->addStretch(1);
    summaryRow->addWidget(m_summaryPercent);
    summary->addLayout(summaryRow);
    m_summaryBar = new LoadBar(6, m_summary);
    summary->addWidget(m_summaryBar);
    signal->addWidget(m_summary);

    column->addWidget(m_signalContent);
    column->addWidget(buildPowerContent(body));
    column->addStretch(1);
    // Done last, when the body's layout is complete; the scroll area owns the body from here on.
    setWidget(body);
}

// The number of entries to list at the least: one and a half views of the lowest rows, and no less
// than a page. A view 1200 high gives 1200 * 3 / 2 / 36 = 50, while one 600 high gives 25 and so
// gets the page of 32.
int64_t WiringSidebarView::leastListed() const
{
    // A list that does not reach past the view cannot be scrolled to its end to grow.
    return std::max<int64_t>(kUnitsPerPage, int64_t(viewport()->height()) * 3 / 2 / kLeastRowHeight);
}

void WiringSidebarView::listMoreNearEnd()
{
    // The list grows once the view is within half its height of the end. With a view 800 high and
    // a maximum of 2000, that is from position 1600 on.
    if (verticalScrollBar()->value() < verticalScrollBar()->maximum() - viewport()->height() / 2)
        return;
    const bool signal = m_tab.mode() == WiringMode::signal;
    // A reference, so the addition below changes the member of the list that is on show. The total
    // for units is the one the last refreshUnits stored.
    int64_t &listed = signal ? m_listedUnits : m_listedDistroEntries;
    const int64_t total = signal ? m_unitCount : int64_t(m_distroEntries.size());
    if (listed < total) {
        // May step past the total; for units, refreshUnits and rebuildUnits take the smaller of
        // the two counts.
        listed += kUnitsPerPage;
        scheduleOwnRefresh();
    }
}

// ---- Refresh -------------------------------------------------------------------------------

void WiringSidebarView::refreshActive()
{
    // Nothing to do while the store has not changed and the same screen is selected, so refreshes
    // caused by selecting ports or opening units skip the work below.
    if (!m_stale && m_activeFor == m_tab.selectedWallID())
        return;
    m_stale = false;
    // Another screen's distros are listed from their first page again.
    if (m_activeFor != m_tab.selectedWallID())
        m_listedDistroEntries = kUnitsPerPage;
    m_activeFor = m_tab.selectedWallID();
    const std::vector<ScreenWall> &walls = m_context.store.walls();
    // Holds copies of the screens, not pointers, so the contents stay usable after the store's
    // list changes, until the next recomputation.
    m_active.clear();
    for (const ScreenWall *wall : m_tab.activeWalls())
        m_active.push_back(*wall);

    // The warning on the stored wiring, and the picker's marks: once per store change.
    const std::vector<const ScreenWall *> withPanels = wallsWithPanels(m_tab.activeWalls());
    // Worked out for the screens with panels only; the text and help are kept for refresh, and the
    // route flag doubles as the picker's mark just below.
    m_wiringWarning = signalWiringWarning(withPanels);
    // One mark per choice, in the order of wiringScreenChoices. refreshPicker matches marks to
    // choices by index, so both must go through that same order.
    m_choiceMarks.clear();
    for (const ScreenWall *choice : wiringScreenChoices(walls)) {
        // The shown screens were just looked at: their warning is their mark.
        const std::vector<const ScreenWall *> members = wallsWithPanels(wiringActiveWalls(walls, choice->id));
        // The lists hold pointers, so equal lists mean the very same screens in the same order,
        // and the wiring need not be examined a second time.
        m_choiceMarks.push_back(members == withPanels ? m_wiringWarning.needsRoute
                                                      : signalWiringNeedsRoute(members));
    }
}

// Brings the whole sidebar up to date. refreshActive comes first because the picker needs its
// marks and the units need its copies of the active screens. The signal widgets are updated in
// power mode too, though they are hidden then.
void WiringSidebarView::refresh()
{
    m_turn.done();
    refreshActive();
    // The counts are only ever raised here, so what scrolling has added survives a refresh.
    m_listedUnits = std::max(m_listedUnits, leastListed());
    m_listedDistroEntries = std::max(m_listedDistroEntries, leastListed());
    refreshPicker();
    refreshFormula();

    const ScreenWall *primary = m_tab.primaryWall();
    const bool signalMode = m_tab.mode() == WiringMode::signal;
    m_signalContent->setVisible(signalMode);
    m_powerContent->setVisible(!signalMode);
    if (!signalMode)
        refreshPower();

    Derived derived;
    // The group's settings are its lead's, a projector standing first or not.
    const ScreenWall *wired = m_active.empty() ? nullptr : &groupLead(m_active);
    if (wired) {
        derived.processor = wired->processorType;
        derived.redundancy = wired->redundancy;
    }
    derived.unitCount = sidebarUnitCount(m_active, primary);
    derived.wiring = primary && primary->signalWiring ? &*primary->signalWiring : nullptr;
    derived.budget = sidebarPortBudget(wired);
    // Chains name their panels by screen, so the load of a port needs the active screens by id to
    // find the pixels.
    for (const ScreenWall *wall : m_tab.activeWalls())
        derived.walls.insert(wall->id, wall);

    m_formulaRow->setVisible(primary != nullptr);
    m_formulaDivider->setVisible(primary != nullptr);
    // An empty text means there is nothing to warn about, and the whole row with its symbol goes
    // away.
    m_unroutedRow->setVisible(!m_wiringWarning.text.isEmpty());
    m_unroutedLabel->setText(m_wiringWarning.text);
    m_unroutedRow->setToolTip(m_wiringWarning.help);
    const bool extra = m_context.expertMode.isOn() && primary;
    m_extraRow->setVisible(extra);
    if (primary) {
        // Without the block, setting the value would call setExtraProcessors and write to the
        // store during a refresh. A stored number outside the stepper's range is thus shown
        // clamped but left as it is in the store.
        const QSignalBlocker block(m_extraStepper);
        m_extraStepper->setValue(int(std::clamp(primary->extraProcessors, kMinExtraProcessors, kMaxExtraProcessors)));
    }
    refreshUnits(derived);
    refreshSummary(derived);
}

// A taller view may need more entries than are listed, since a list that does not fill it cannot
// be scrolled to grow. The refresh is scheduled, so no widgets are rebuilt inside the resize
// event.
void WiringSidebarView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    if (m_listedUnits < leastListed() || m_listedDistroEntries < leastListed())
        scheduleOwnRefresh();
}

// Refills the picker only when what it shows has changed. The key has one line per choice with its
// id, label and mark, so a renamed screen or a changed mark is enough for a refill.
void WiringSidebarView::refreshPicker()
{
    const std::vector<ScreenWall> &walls = m_context.store.walls();
    const std::vector<const ScreenWall *> choices = wiringScreenChoices(walls);
    const QStringList labels = screenChoiceLabels(choices, walls);
    QString key;
    for (size_t i = 0; i < choices.size(); ++i) {
        key += uuidText(choices[i]->id) + QLatin1Char('\t') + labels[qsizetype(i)] + QLatin1Char('\t')
               + QString::number(i < m_choiceMarks.size() && m_choiceMarks[i]) + QLatin1Char('\n');
    }
    // Clearing, filling and selecting all change the current index; the block keeps these changes
    // from being signalled as if they were choices.
    const QSignalBlocker block(m_picker);
    if (key != m_pickerKey) {
        m_pickerKey = key;
        m_picker->clear();
        const QIcon mark = symbolIcon(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 12);
        for (size_t i = 0; i < choices.size(); ++i) {
            const bool marked = i < m_choiceMarks.size() && m_choiceMarks[i];
            m_picker->addItem(marked ? mark : QIcon(), oneLineText(labels[qsizetype(i)]),
                              uuidText(choices[i]->id));
        }
    }
    const std::optional<QUuid> &selected = m_tab.selectedWallID();
    // A selected screen that is not among the choices gives -1 from findData, which leaves the
    // picker with no current item.
    m_picker->setCurrentIndex(selected ? m_picker->findData(uuidText(*selected)) : -1);
}

// Watches the primary screen's formula as well as showing it. Comparing with the last seen value
// catches a change wherever it was made, not just in this menu, and spreads it to the other active
// screens.
void WiringSidebarView::refreshFormula()
{
    const ScreenWall *primary = m_tab.primaryWall();
    const std::optional<QUuid> id = primary ? std::optional(primary->id) : std::nullopt;
    const std::optional<PortFormula> formula = primary ? std::optional(primary->portFormula) : std::nullopt;
    if (id == m_formulaWallID && formula != m_formulaSeen && formula) {
        // Recorded before the spread, whose writes go through the store: a refresh that ran in the
        // middle would find the formula already seen and not spread it again.
        m_formulaSeen = formula;
        spreadPortFormula(*formula);
    }
    // Another screen's formula is no change of the formula: it only becomes the one watched.
    m_formulaWallID = id;
    m_formulaSeen = formula;
    if (!primary)
        return;
    const bool helios = primary->processorType == ProcessorType::megapixelHelios;
    m_formulaFace->setVisible(!helios);
    m_heliosLogic->setVisible(helios);
    m_formulaFace->setText(displayText(primary->portFormula));
}

// Works in two steps: rebuild the widgets if their structure differs, then give every listed port
// its colour, highlight and tooltip. Selecting a port or changing a load thus needs no new
// widgets.
void WiringSidebarView::refreshUnits(const Derived &derived)
{
    const SidebarPortLayout layout = sidebarPortLayout(derived.processor, derived.redundancy);
    m_unitCount = derived.unitCount;
    const int64_t listed = std::min(derived.unitCount, m_listedUnits);
    // Whatever changes which widgets rebuildUnits makes must be part of this key, or the old ones
    // stay. After the processor, the layout and the two counts comes one digit per listed unit:
    // three units with only the second open end in 3/3010.
    QString key = QString::number(int(derived.processor)) + QLatin1Char('/') + QString::number(int(layout))
                  + QLatin1Char('/') + QString::number(derived.unitCount) + QLatin1Char('/') + QString::number(listed);
    for (int64_t i = 0; i < listed; ++i)
        key += QLatin1Char(m_expanded.count(i) ? '1' : '0');
    if (key != m_unitsKey) {
        m_unitsKey = key;
        rebuildUnits(derived);
    }
    const std::optional<XDPortID> &selected = m_tab.selectedPortID();
    // Every listed port's chain in one pass: a port looked up on its own walks the whole wiring,
    // and the largest screens' wirings hold millions of chains.
    std::vector<XDPortID> ports;
    ports.reserve(m_ports.size());
    for (const WiringPortButton *button : m_ports)
        ports.push_back(button->chainPort());
    // The result runs parallel to m_ports, entry i being the chain of button i. Without wiring it
    // is a list of nulls of the same length, so the loop below needs no case of its own.
    const std::vector<const std::vector<PanelCoord> *> chains =
        derived.wiring ? derived.wiring->chainsOn(ports) : std::vector<const std::vector<PanelCoord> *>(ports.size());
    for (size_t i = 0; i < m_ports.size(); ++i) {
        WiringPortButton *button = m_ports[i];
        const std::optional<PortLoad> load = derived.load(chains[i]);
        QColor colour;
        bool highlighted = false;
        QString tip;
        // Only the buttons of the Helios layout carry this id. Their colour and highlight go by
        // switch and port number, while their chain is still found through the XD port id.
        if (button->heliosPort) {
            const HeliosPortID &h = *button->heliosPort;
            colour = WR::heliosPortColor(h.switchNum, h.portNumber);
            highlighted = m_selectedHelios == h;
            tip = heliosPortTooltip(h.switchNum, h.portNumber, load);
        } else {
            const XDPortID &port = button->chainPort();
            colour = WR::xdPortColor(port.xdSection, port.portNumber);
            highlighted = selected == port;
            if (layout == SidebarPortLayout::redundantPairs) {
                // Odd ports are primaries and even ones back up the port before: port 4 is the
                // backup of port 3. rebuildUnits lays out its pairs by the same rule.
                const bool primaryPort = port.portNumber % 2 == 1;
                tip = primaryPort ? primaryPortTooltip(port.portNumber, load)
                                  : backupPortTooltip(port.portNumber, port.portNumber - 1, load);
            } else {
                tip = xdPortTooltip(port, load);
            }
        }
        button->setToolTip(tip);
        // A port counts as used when its chain holds at least one panel.
        button->setState(load.has_value(), colour, highlighted);
    }
}

// Deletes the listed units and makes them anew from the expanded set. The new port buttons have no
// state yet, so refreshUnits must go on to set it. Not to be called from a click handler of these
// widgets, as it deletes the sender.
void WiringSidebarView::rebuildUnits(const Derived &derived)
{
    // Taking an item out of a layout does not delete its widget, so both are deleted, the widget
    // first because it is reached through the item. Headers, captions and ports are children of
    // the sections and go with them.
    while (QLayoutItem *item = m_unitsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These lists hold plain pointers to the widgets just deleted and must be emptied before they
    // are filled again.
    m_unitHeaders.clear();
    m_unitDividers.clear();
    m_blockCaptions.clear();
    m_ports.clear();
    const SidebarPortLayout layout = sidebarPortLayout(derived.processor, derived.redundancy);
    const QColor secondary = secondaryTextColor(this);

    // Registers a port in m_ports, whose order is also the Tab order. Whether it is highlighted is
    // read at the time of the click, so the handler sees the state set by the latest refresh.
    const auto addButton = [this](WiringPortButton *button) {
        m_ports.push_back(button);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            if (button->heliosPort)
                selectHeliosPort(*button->heliosPort, button->isHighlighted());
            else
                selectXDPort(button->chainPort(), button->isHighlighted());
        });
        return button;
    };
    // A captioned block of ports 1 ... count in a grid of `columns`.
    const auto portBlock = [&](const QString &title, int64_t count, int columns, QWidget *parent,
                               const std::function<WiringPortButton *(int64_t)> &make) {
        auto *block = new QWidget(parent);
        auto *b = new QVBoxLayout(block);
        b->setContentsMargins(0, 0, 0, 0);
        b->setSpacing(4);
        auto *label = new CaptionLabel(title, 10, secondary, block, QFont::DemiBold);
        m_blockCaptions.push_back(label);
        b->addWidget(label);
        std::vector<WiringPortButton *> buttons;
        // Port numbers start at 1. The buttons are made without a parent, and portGrid adopts
        // them.
        for (int64_t p = 1; p <= count; ++p)
            buttons.push_back(addButton(make(p)));
        b->addWidget(portGrid(buttons, columns, block));
        return block;
    };

    // The same limit as in refreshUnits, whose key describes exactly this many units.
    const int64_t listed = std::min(derived.unitCount, m_listedUnits);
    for (int64_t unit = 0; unit < listed; ++unit) {
        const bool expanded = m_expanded.count(unit) > 0;
        auto *section = new QWidget(m_unitsHost);
        auto *col = new QVBoxLayout(section);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(8);
        auto *header = new UnitHeader(processorSectionTitle(derived.processor, unit, derived.unitCount), expanded, section);
        // The captured state is right as long as the header lives, since a toggle replaces the
        // header.
        connect(header, &QAbstractButton::clicked, this, [this, unit, expanded] { toggleProcessorExpanded(unit, expanded); });
        m_unitHeaders.push_back(header);
        col->addWidget(header);
        if (expanded) {
            switch (layout) {
            case SidebarPortLayout::xdSections:
                // Four sections of 10 ports, each in two rows of 5.
                for (XDSection s : {XDSection::a, XDSection::b, XDSection::c, XDSection::d}) {
                    col->addWidget(portBlock(QStringLiteral("XD ") + storedText(s), 10, 5, section, [&](int64_t p) {
                        return new WiringPortButton(XDPortID{unit, s, p}, QString::number(p),
                                                    WiringPortButton::Kind::plain, nullptr);
                    }));
                }
                break;
            case SidebarPortLayout::heliosSwitches:
                for (int64_t n = 1; n <= kHeliosSwitchesPerUnit; ++n) {
                    // Chains are stored under XD port ids, so each switch is mapped to a section.
                    // The button keeps both ids: this one to find the chain, the Helios id for its
                    // colour, tooltip and selection.
                    const XDSection s = WR::heliosSwitchSection(n);
                    const QString title = QStringLiteral("Switch %1 \u2013 ").arg(n) + storedText(s);
                    // Half the switch's ports per row, which makes two rows.
                    col->addWidget(portBlock(title, kHeliosPortsPerSwitch, kHeliosPortsPerSwitch / 2, section, [&](int64_t p) {
                        auto *button = new WiringPortButton(XDPortID{unit, s, p}, QString::number(p),
                                                            WiringPortButton::Kind::plain, nullptr);
                        button->heliosPort = HeliosPortID{unit, n, p};
                        return button;
                    }));
                }
                break;
            case SidebarPortLayout::redundantPairs: {
                auto *pairs = new QWidget(section);
                auto *pc = new QVBoxLayout(pairs);
                pc->setContentsMargins(0, 0, 0, 0);
                pc->setSpacing(6);
                // One row per pair, so half as many rows as the unit has ports.
                const int64_t count = portsPerUnit(derived.processor) / 2;
                for (int64_t e = 0; e < count; ++e) {
                    auto *row = new QWidget(pairs);
                    auto *r = new QHBoxLayout(row);
                    r->setContentsMargins(0, 0, 0, 0);
                    r->setSpacing(4);
                    // Row 0 holds ports 1 and 2, and row 2 holds 5 and its backup 6. All pairs are
                    // in section a.
                    const int64_t a = 2 * e + 1;
                    r->addWidget(addButton(new WiringPortButton(XDPortID{unit, XDSection::a, a}, QString::number(a),
                                                                WiringPortButton::Kind::plain, row)));
                    r->addWidget(sidebarSymbolLabel(QStringLiteral("arrow.left.arrow.right"), secondary, 8, row));
                    r->addWidget(addButton(new WiringPortButton(XDPortID{unit, XDSection::a, a + 1},
                                                                QString::number(a + 1), WiringPortButton::Kind::backup,
                                                                row)));
                    r->addWidget(new CaptionLabel(QStringLiteral("BACKUP"), 8, secondary, row, QFont::Medium));
                    r->addStretch(1);
                    pc->addWidget(row);
                }
                col->addWidget(pairs);
                break;
            }
            case SidebarPortLayout::portGrid: {
                std::vector<WiringPortButton *> buttons;
                for (const XDPortID &port : gridPorts(derived.processor, unit)) {
                    buttons.push_back(addButton(new WiringPortButton(port, gridPortFace(port, derived.processor),
                                                                     WiringPortButton::Kind::plain, section)));
                }
                col->addWidget(portGrid(buttons, 5, section));
                break;
            }
            }
        }
        m_unitsLayout->addWidget(section);
        // Dividers stand between units only; the last listed unit gets none.
        if (unit + 1 < listed) {
            auto *divider = new QWidget(m_unitsHost);
            auto *d = new QVBoxLayout(divider);
            d->setContentsMargins(0, 6, 0, 6);
            d->addWidget(new Divider(Qt::Horizontal, divider));
            m_unitDividers.push_back(divider);
            m_unitsLayout->addWidget(divider);
        }
    }
    // Made after the rest of the tab, the ports would come last in the Tab order; they follow the
    // port formula, in the order they stand.
    QWidget *previous = m_formulaFace;
    for (WiringPortButton *button : m_ports) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

// Shows the load of the selected port, or hides the summary when no port is selected or the
// primary screen has no wiring.
void WiringSidebarView::refreshSummary(const Derived &derived)
{
    std::optional<XDPortID> port;
    QString label;
    QColor barColour;
    // With a Helios, the selection kept in this sidebar decides, not the tab's, because the label
    // and colour need the switch number. The port id is rebuilt from it only to look up the chain.
    if (derived.processor == ProcessorType::megapixelHelios) {
        if (m_selectedHelios) {
            const HeliosPortID &h = *m_selectedHelios;
            port = XDPortID{h.processorIndex, WR::heliosSwitchSection(h.switchNum), h.portNumber};
            label = h.label();
            barColour = WR::heliosPortColor(h.switchNum, h.portNumber);
        }
    } else if (const std::optional<XDPortID> &selected = m_tab.selectedPortID()) {
        port = selected;
        label = selected->label();
        barColour = WR::xdPortColor(selected->xdSection, selected->portNumber);
    }
    const bool shown = port && derived.wiring;
    m_summary->setVisible(shown);
    if (!shown)
        return;
    // Unlike in Derived::load, an empty chain is not turned away, so a selected port without
    // panels still gets a summary.
    const std::vector<PanelCoord> chain = derived.wiring->chain(*port);
    const PortLoad load = portLoad(chainPixels(chain, derived.walls), derived.budget, int64_t(chain.size()));
    // The warning colour starts above 94 percent: 94 keeps the port's own colour on the bar, 95
    // turns both bar and figure orange.
    const bool high = load.percent > 94;
    m_summaryLabel->setText(label);
    m_summaryPercent->setText(QString::number(load.percent) + QLatin1Char('%'));
    setTextColour(m_summaryPercent, high ? systemOrange() : secondaryTextColor(this));
    m_summaryBar->fraction = load.fraction;
    m_summaryBar->colour = high ? systemOrange() : barColour;
    // The bar's fraction and colour are plain fields that do not repaint it when set.
    m_summaryBar->update();
}

// ---- Operations ----------------------------------------------------------------------------

void WiringSidebarView::autoRoute()
{
    const ScreenWall *primary = m_tab.primaryWall();
    if (!primary)
        return;
    // The route replaces hand work too, so it can be taken back like every other change here.
    const bool signal = m_tab.mode() == WiringMode::signal;
    const WiringRoutingMode direction = tabRoutingDirection(m_tab.activeWalls());
    m_tab.recordWiringStep(QStringLiteral("Auto-Route"), [&] {
        if (signal)
            routeActiveSignal(m_context.store, m_tab.selectedWallID(), direction);
        else
            routeActivePower(m_context.store, m_tab.selectedWallID());
    });
    // The selection belonged to the old wiring, and after the route the same port or circuit may
    // hold other panels.
    if (signal)
        m_tab.setSelectedPortID(std::nullopt);
    else
        m_tab.setSelectedCircuit(std::nullopt);
}

// Clears the primary screen's wiring of the current mode as one recorded step; the wiring of the
// other mode stays.
void WiringSidebarView::clearWiring()
{
    const ScreenWall *primary = m_tab.primaryWall();
    if (!primary)
        return;
    // A copy of the id, as the update finds its screen by id and needs no pointer into the store.
    const QUuid id = primary->id;
    const bool signal = m_tab.mode() == WiringMode::signal;
    m_tab.recordWiringStep(signal ? QStringLiteral("Clear Signal Wiring") : QStringLiteral("Clear Power Wiring"), [&] {
        m_context.store.updateWall(id, [signal](ScreenWall &wall) {
            if (signal)
                wall.signalWiring.reset();
            else
                wall.powerWiring.reset();
        });
    });
    if (signal)
        m_tab.setSelectedPortID(std::nullopt);
    else
        m_tab.setSelectedCircuit(std::nullopt);
}

// Writes the primary screen only. refreshFormula notices the change on the next refresh and
// spreads it to the other active screens.
void WiringSidebarView::setPortFormula(PortFormula formula)
{
    if (const ScreenWall *primary = m_tab.primaryWall())
        m_context.store.updateWall(primary->id, [formula](ScreenWall &wall) { wall.portFormula = formula; });
}

// Gives all active screens the same formula. Their ids are gathered before the first write,
// because the store's list may change under pointers once it is written to.
void WiringSidebarView::spreadPortFormula(PortFormula formula)
{
    std::set<QUuid> active;
    for (const ScreenWall *wall : m_tab.activeWalls())
        active.insert(wall->id);
    // Each write runs the store's cycle, so each may re-route; positions stay, ids are looked up.
    const size_t n = m_context.store.walls().size();
    // The size is read again on each turn, so the loop stays in range should the list get shorter
    // during a write. Screens added past the first count are not visited.
    for (size_t i = 0; i < n && i < m_context.store.walls().size(); ++i) {
        if (active.count(m_context.store.walls()[i].id))
            m_context.store.updateWallAt(i, [formula](ScreenWall &wall) { wall.portFormula = formula; });
    }
}

void WiringSidebarView::setExtraProcessors(int value)
{
    if (const ScreenWall *primary = m_tab.primaryWall()) {
        // Anything below 1 is stored as 0, meaning no extra processors.
        const int64_t stored = value < 1 ? 0 : value;
        m_context.store.updateWall(primary->id, [stored](ScreenWall &wall) { wall.extraProcessors = stored; });
    }
}

// Replaces the set instead of adding to it, so units beyond the given count are collapsed.
void WiringSidebarView::expandAllProcessors(int64_t unitCount)
{
    m_expanded.clear();
    for (int64_t i = 0; i < unitCount; ++i)
        m_expanded.insert(i);
    scheduleOwnRefresh();
}

void WiringSidebarView::collapseAllProcessors()
{
    m_expanded.clear();
    scheduleOwnRefresh();
}

// Takes the state the header was drawn with and stores the opposite. The refresh is scheduled and
// not called, because the rebuild deletes the header whose click is still being handled.
void WiringSidebarView::toggleProcessorExpanded(int64_t unit, bool expanded)
{
    if (expanded)
        m_expanded.erase(unit);
    else
        m_expanded.insert(unit);
    scheduleOwnRefresh();
}

// Clicking the highlighted port deselects it; clicking another moves the selection there.
void WiringSidebarView::selectXDPort(const XDPortID &port, bool highlighted)
{
    m_tab.setSelectedPortID(highlighted ? std::nullopt : std::optional(port));
}

// Keeps two selections in step: the Helios one, which the highlight and the summary go by, and the
// tab's, which knows the port by its XD id. Setting one without the other would make the sidebar
// and the tab disagree.
void WiringSidebarView::selectHeliosPort(const HeliosPortID &port, bool highlighted)
{
    if (highlighted) {
        m_selectedHelios.reset();
        m_tab.setSelectedPortID(std::nullopt);
    } else {
        m_selectedHelios = port;
        m_tab.setSelectedPortID(XDPortID{port.processorIndex, WR::heliosSwitchSection(port.switchNum), port.portNumber});
    }
    // The Helios selection is the sidebar's own state, so it asks for the refresh that shows it.
    scheduleOwnRefresh();
}

// ---- Read-outs for tests -----------------------------------------------------------------------

QString WiringSidebarView::unroutedText() const
{
    // Empty when there is no warning, since refresh writes the text even when it hides the row.
    return m_unroutedLabel->text();
}

std::vector<QAbstractButton *> WiringSidebarView::processorHeaders() const
{
    // Holds the listed units only, which can be fewer than the screen has.
    return m_unitHeaders;
}

// Only open units add captions, and only in the layouts by XD section or by switch; pairs and
// plain grids have none.
QStringList WiringSidebarView::blockCaptions() const
{
    QStringList out;
    for (QLabel *label : m_blockCaptions)
        out << label->text();
    return out;
}

// Keeps the text of the last port shown while the summary is hidden, as refreshSummary returns
// before writing it; the same goes for the figure and the bar below.
QString WiringSidebarView::summaryLabel() const
{
    return m_summaryLabel->text();
}

QString WiringSidebarView::summaryPercentText() const
{
    return m_summaryPercent->text();
}

QColor WiringSidebarView::summaryPercentColor() const
{
    // The colour is read from the label's palette, from the role a label draws its text in by
    // default.
    return m_summaryPercent->palette().color(QPalette::WindowText);
}

double WiringSidebarView::summaryFraction() const
{
    return m_summaryBar->fraction;
}

QColor WiringSidebarView::summaryBarColor() const
{
    return m_summaryBar->colour;
}

} // namespace vm
