// The power content of the wiring sidebar: the watt formula and brightness, the phase loads,
// and the distros with their Socapex cables and circuit chips.

#include "wiring/ui/WiringSidebarView.h"

#include "app/AppColors.h"
#include "app/ExpertModeSetting.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/CaptionLabel.h"
#include "app/widgets/Divider.h"
#include "app/widgets/OutlinedBox.h"
#include "app/widgets/SegmentedControl.h"
#include "grid/RenderColors.h"
#include "model/ScreenPowerWeight.h"
#include "store/ProjectStore.h"
#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/router/PowerCircuitLimits.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"
#include "wiring/ui/WiringSidebarParts.h"
#include "wiring/ui/WiringView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// The position here is also the index into m_phaseButtons, m_phaseBars and the loads that
// refreshPower reads, so the order must stay the same for all of them.
constexpr std::array<PowerPhase, 3> kPhases{PowerPhase::x, PowerPhase::y, PowerPhase::z};
// The slider runs in hundredths of a percent so a drag moves smoothly.
constexpr int kSliderScale = 100;

// The brightness card's ground: a rounded rectangle in the control background, bordered inside
// by a line of the amber at 0.25.
class BrightnessCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        paintOutlinedBox(this, controlBackgroundColor(this), withOpacity(brightnessColor(), 0.25), 8);
    }
};

QLabel *phaseDot(PowerPhase phase, QWidget *parent)
{
    const qreal ratio = parent->devicePixelRatioF();
    // The pixmap is sized in device pixels and drawn in points: at a ratio of 2 it holds 14 by 14
    // pixels, and the 7-point ellipse below still fills it.
    QPixmap dot(QSize(7, 7) * ratio);
    dot.setDevicePixelRatio(ratio);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(powerPhaseColor(phase));
    p.drawEllipse(QRectF(0, 0, 7, 7));
    // Painting has to end before the label takes its copy of the pixmap, which must not be shared
    // while a painter is active on it.
    p.end();
    auto *label = new QLabel(parent);
    label->setPixmap(dot);
    return label;
}

// Makes a widget with a marginless column inside and hands the column back through `layout`, which
// must not be null. The widget owns the layout, so callers only borrow it to add their rows.
QWidget *spacedColumn(QWidget *parent, int spacing, QVBoxLayout **layout)
{
    auto *widget = new QWidget(parent);
    *layout = new QVBoxLayout(widget);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return widget;
}

// A hidden warning: a triangle and a title in `colour`, lines below it.
QWidget *warningBlock(QWidget *parent, const QColor &colour, QLabel **title, QLabel **lines)
{
    QVBoxLayout *column = nullptr;
    QWidget *block = spacedColumn(parent, 4, &column);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(5);
    titleRow->addWidget(sidebarSymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), colour, 11, block), 0,
                        Qt::AlignTop);
    *title = plainLabel(QString(), block);
    (*title)->setFont(uiFont(11, QFont::DemiBold));
    (*title)->setWordWrap(true);
    setTextColour(*title, colour);
    titleRow->addWidget(*title, 1);
    column->addLayout(titleRow);
    *lines = plainLabel(QString(), block);
    (*lines)->setFont(uiFont(10));
    (*lines)->setWordWrap(true);
    column->addWidget(*lines);
    // Hidden explicitly so it doesn't appear along with its parent; the refresh shows it once
    // there is text to put in the two labels handed back.
    block->hide();
    return block;
}

} // namespace

// Creates each section once and keeps pointers to the parts that change; refreshPower later fills
// them in and decides which are visible. Only the rows inside m_distroHost are made again
// afterwards. The finished content is returned for the caller to place, and it must exist before
// the first refreshPower.
QWidget *WiringSidebarView::buildPowerContent(QWidget *parent)
{
    const QColor secondary = secondaryTextColor(this);
    QVBoxLayout *column = nullptr;
    m_powerContent = spacedColumn(parent, 12, &column);
    column->setContentsMargins(0, 10, 0, 0);

    m_noScreen = new CaptionLabel(QStringLiteral("No screen selected."), 12, secondary, m_powerContent);
    column->addWidget(m_noScreen);

    // Watt formula and brightness.
    QVBoxLayout *watt = nullptr;
    m_wattSection = spacedColumn(m_powerContent, 6, &watt);
    watt->addWidget(new CaptionLabel(QStringLiteral("WATT FORMULA"), 10, secondary, m_wattSection, QFont::DemiBold));
    QStringList formulas;
    // The segments follow the order of EnumCases values, which is what lets the picker's index be
    // turned straight back into a formula on a click, and caseIndex pick the segment on a refresh.
    for (PowerWattFormula each : EnumCases<PowerWattFormula>::values)
        formulas << displayText(each);
    m_wattPicker = new SegmentedControl(formulas, m_wattSection);
    m_wattPicker->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_wattPicker, &SegmentedControl::activated, this,
            [this](int index) { setWattFormula(EnumCases<PowerWattFormula>::values[size_t(index)]); });
    watt->addWidget(m_wattPicker);

    m_brightnessCard = new BrightnessCard(m_wattSection);
    auto *card = new QVBoxLayout(m_brightnessCard);
    card->setContentsMargins(10, 8, 10, 8);
    card->setSpacing(8);
    const QColor amber = brightnessColor();
    auto *cardHeader = new QHBoxLayout;
    cardHeader->setSpacing(6);
    cardHeader->addWidget(sidebarSymbolLabel(QStringLiteral("sun.max.fill"), amber, 12, m_brightnessCard));
    auto *brightnessTitle = plainLabel(QStringLiteral("Brightness"), m_brightnessCard);
    brightnessTitle->setFont(uiFont(11, QFont::DemiBold));
    cardHeader->addWidget(brightnessTitle);
    cardHeader->addStretch(1);
    m_brightnessPercent = plainLabel(QString(), m_brightnessCard);
    m_brightnessPercent->setFont(uiFont(11, QFont::Bold));
    cardHeader->addWidget(m_brightnessPercent);
    card->addLayout(cardHeader);
    auto *sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(6);
    const QColor tertiary = tertiaryTextColor(this);
    sliderRow->addWidget(sidebarSymbolLabel(QStringLiteral("sun.min"), tertiary, 9, m_brightnessCard));
    m_brightnessSlider = new QSlider(Qt::Horizontal, m_brightnessCard);
    // The range is 100 to 10000, so brightness can't be dragged below 1 percent. A position of
    // 4250 is handed on as 42.5, which setBrightness stores as 43; the next refreshPower then puts
    // the slider at 4300.
    m_brightnessSlider->setRange(1 * kSliderScale, 100 * kSliderScale);
    m_brightnessSlider->setFocusPolicy(Qt::NoFocus);
    QPalette sliderPalette = m_brightnessSlider->palette();
    sliderPalette.setColor(QPalette::Highlight, amber);
    m_brightnessSlider->setPalette(sliderPalette);
    connect(m_brightnessSlider, &QSlider::valueChanged, this,
            [this](int value) { setBrightness(double(value) / kSliderScale); });
    sliderRow->addWidget(m_brightnessSlider, 1);
    sliderRow->addWidget(sidebarSymbolLabel(QStringLiteral("sun.max"), tertiary, 9, m_brightnessCard));
    card->addLayout(sliderRow);
    m_panelWatts = plainLabel(QString(), m_brightnessCard);
    m_panelWatts->setFont(uiFont(10));
    setTextColour(m_panelWatts, secondary);
    card->addWidget(m_panelWatts, 0, Qt::AlignHCenter);
    watt->addWidget(m_brightnessCard);
    column->addWidget(m_wattSection);
    m_wattDivider = new Divider(Qt::Horizontal, m_powerContent);
    column->addWidget(m_wattDivider);

    // Phase loads.
    QVBoxLayout *phases = nullptr;
    m_phaseSection = spacedColumn(m_powerContent, 6, &phases);
    phases->addWidget(new CaptionLabel(QStringLiteral("PHASE LOADS"), 10, secondary, m_phaseSection, QFont::DemiBold));
    // One row per phase: dot, name and load, with the bar below. The load is a button, and all
    // three share one handler, so a click on any of them switches the unit for every phase.
    for (size_t i = 0; i < kPhases.size(); ++i) {
        QVBoxLayout *phaseColumn = nullptr;
        QWidget *phase = spacedColumn(m_phaseSection, 2, &phaseColumn);
        auto *row = new QHBoxLayout;
        row->setSpacing(5);
        row->addWidget(phaseDot(kPhases[i], phase));
        auto *name = plainLabel(QStringLiteral("Phase ") + storedText(kPhases[i]).toUpper(), phase);
        name->setFont(uiFont(11));
        row->addWidget(name);
        row->addStretch(1);
        auto *load = new QToolButton(phase);
        load->setAutoRaise(true);
        load->setFocusPolicy(Qt::NoFocus);
        load->setFont(uiFont(11, QFont::Medium));
        load->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
        connect(load, &QAbstractButton::clicked, this, &WiringSidebarView::togglePhaseUnits);
        m_phaseButtons[i] = load;
        row->addWidget(load);
        phaseColumn->addLayout(row);
        m_phaseBars[i] = new LoadBar(4, phase);
        // The colour is fixed here for good; a refresh changes only the bar's fraction.
        m_phaseBars[i]->colour = powerPhaseColor(kPhases[i]);
        phaseColumn->addWidget(m_phaseBars[i]);
        phases->addWidget(phase);
    }
    column->addWidget(m_phaseSection);
    m_phaseDivider = new Divider(Qt::Horizontal, m_powerContent);
    column->addWidget(m_phaseDivider);

    column->addWidget(buildNoCircuitWarning(m_powerContent));
    column->addWidget(buildOverLimitWarning(m_powerContent));
    // The rows stand apart by their own spacing: 12 between distros, 8 within one.
    m_distroHost = spacedColumn(m_powerContent, 0, &m_distroLayout);
    column->addWidget(m_distroHost);

    // No power wiring.
    QVBoxLayout *empty = nullptr;
    m_emptyPower = spacedColumn(m_powerContent, 8, &empty);
    auto *emptyText =
        plainLabel(QStringLiteral("No power wiring \u2014 tap Auto-Route, or add Socapex cables manually."), m_emptyPower);
    emptyText->setFont(uiFont(12));
    emptyText->setWordWrap(true);
    setTextColour(emptyText, secondary);
    empty->addWidget(emptyText);
    auto *addFirst = new QPushButton(symbolIcon(QStringLiteral("plus"), primaryTextColor(this), 10),
                                     QStringLiteral("Add Socapex Cable"), m_emptyPower);
    addFirst->setFont(uiFont(11));
    addFirst->setFocusPolicy(Qt::NoFocus);
    // This button stands in the state without power wiring, so there is no distro to point at:
    // index 0 goes along with an empty wiring, and vm::addSocapexCable decides what comes of it.
    connect(addFirst, &QAbstractButton::clicked, this, [this] { addSocapexCable(0); });
    m_addFirstCable = addFirst;
    empty->addWidget(addFirst, 0, Qt::AlignLeft);
    column->addWidget(m_emptyPower);
    return m_powerContent;
}

// Brings the power content in line with the tab and the store, from top to bottom. Each early
// return first hides the sections it won't reach, so a new section must be hidden in those
// branches too. The order of the last steps matters: the distro rows are brought up to date first,
// then the chips get their state, and refreshOverLimit adds to what the chips were given.
void WiringSidebarView::refreshPower()
{
    // The wiring of the active screens lives on the primary screen, the first with panels; its
    // formula, brightness and watts size the circuits.
    const ScreenWall *primary = m_tab.primaryWall();
    // Hiding leaves the built rows and m_distrosKey as they are, so coming back to a wiring with
    // the same key reuses them instead of building them again.
    const bool none = m_active.empty() || !primary;
    m_noScreen->setVisible(none);
    m_wattSection->setVisible(!none);
    m_wattDivider->setVisible(!none);
    if (none) {
        m_overLimitSection->hide();
        m_noCircuitRow->hide();
        m_phaseSection->hide();
        m_phaseDivider->hide();
        m_distroHost->hide();
        m_emptyPower->hide();
        return;
    }
    const ScreenWall &wired = *primary;
    const bool expert = m_context.expertMode.isOn();

    // Formula and brightness.
    const PowerWattFormula formula = wattFormula();
    m_wattPicker->setCurrentIndex(int(caseIndex(formula)));
    const bool card = formula == PowerWattFormula::atBrightness;
    m_brightnessCard->setVisible(card);
    if (card) {
        const double percent = wired.brightnessPercent;
        // The label cuts the fraction off, while the slider and the watts below use the full
        // value: 42.9 reads 42%, with the slider at 4290.
        m_brightnessPercent->setText(QString::number(int64_t(std::trunc(percent))) + QLatin1Char('%'));
        // Exactly 30 is already amber; only values below it are grey.
        setTextColour(m_brightnessPercent, percent < 30 ? secondaryTextColor(this) : brightnessColor());
        // Without the blocker, setValue would emit valueChanged and a mere refresh would write to
        // the store: a stored 42.6 would come back through setBrightness as 43, and a value
        // outside 1 to 100 as the clamped one.
        const QSignalBlocker block(m_brightnessSlider);
        m_brightnessSlider->setValue(int(std::lround(std::clamp(percent, 1.0, 100.0) * kSliderScale)));
        // Scales the full watts by the percentage: 200 watts per panel at 40 percent gives 80.
        m_panelWatts->setText(panelWattsAtBrightnessText(wattsPerPanel(wired) * percent / 100.0));
    }

    // Phase loads and distros, or the empty state.
    const bool hasWiring = wired.powerWiring.has_value();
    m_phaseSection->setVisible(hasWiring);
    m_phaseDivider->setVisible(hasWiring);
    m_distroHost->setVisible(hasWiring);
    m_emptyPower->setVisible(!hasWiring);
    // Set apart from the text beside it: the empty state shows in both modes, its button only in
    // expert mode.
    m_addFirstCable->setVisible(expert);
    if (!hasWiring) {
        m_overLimitSection->hide();
        m_noCircuitRow->hide();
        return;
    }
    // A wiring that leaves panels on no circuit counts them where Auto-Route would put them, as
    // the project's figures do, and names them.
    std::vector<const ScreenWall *> routed;
    // Keeps the primary screen and those after it, in order, and drops those before it: with A, P
    // and B active and P the primary, the list is P, B. Once the primary has gone in, the list is
    // no longer empty and each later screen passes the test. The pointers borrow from m_active,
    // which must not change while they are in use.
    for (const ScreenWall &wall : m_active) {
        if (wall.id == primary->id || !routed.empty())
            routed.push_back(&wall);
    }
    const PowerStandard standard = m_context.store.powerStandard();
    const std::vector<PanelCoord> onNoCircuit = panelsOnNoCircuit(routed, standard);
    m_noCircuitRow->setVisible(!onNoCircuit.empty());
    if (!onNoCircuit.empty()) {
        m_noCircuitTitle->setText(panelsOnNoCircuitText(int64_t(onNoCircuit.size())));
        m_noCircuitLines->setText(panelsOnNoCircuitLines(onNoCircuit, m_active));
    }
    const std::array<double, 3> loads =
        sidebarPhaseLoads(*powerDistrosForFigures(routed, standard), m_active, primary);
    // The unit setting changes only the text and the tooltip; the bar's fill comes from the load
    // itself. The fraction is a plain field, so the bar has to be told to repaint.
    for (size_t i = 0; i < kPhases.size(); ++i) {
        m_phaseButtons[i]->setText(phaseLoadText(loads[i], m_phaseShowAmps));
        m_phaseButtons[i]->setToolTip(phaseLoadTooltip(m_phaseShowAmps));
        m_phaseBars[i]->fraction = phaseBarFill(loads[i]);
        m_phaseBars[i]->update();
    }

    // The key spells out what the built rows depend on: expert mode, the distro labels, and each
    // listed cable's label, manual mark and circuit count. In expert mode, a distro D1 with a
    // manual cable A of 6 circuits gives e, a line break, D1, a tab and A+6. Whatever else a row
    // comes to show must either join the key or be set on each refresh, as the chips' state is, or
    // it will go stale.
    QString key = expert ? QStringLiteral("e") : QStringLiteral("-");
    std::vector<DistroEntry> entries;
    const std::vector<PowerDistro> &allDistros = wired.powerWiring->distros;
    for (size_t d = 0; d < allDistros.size(); ++d) {
        const PowerDistro &distro = allDistros[d];
        key += QLatin1Char('\n') + distro.label;
        // A cable of -1 marks the entry as the distro's header row; buildDistroEntries tells the
        // two kinds apart by the sign.
        entries.push_back({int64_t(d), -1});
        for (size_t s = 0; s < distro.socapexOutputs.size(); ++s) {
            const SocapexOutput &output = distro.socapexOutputs[s];
            // The tab is added for unlisted cables as well. They take up an index, so one that
            // comes or goes ahead of a listed cable changes the key and the rows get their new
            // indexes.
            key += QLatin1Char('\t');
            if (socapexOutputListed(output)) {
                key += output.label + QLatin1Char(output.isManuallyAdded ? '+' : ' ')
                       + QString::number(output.circuits.size());
                entries.push_back({int64_t(d), int64_t(s)});
            }
        }
    }
    // A changed key rebuilds the rows from the start. With the same key the entries just collected
    // equal the stored ones and are dropped, and the call only appends rows that
    // m_listedDistroEntries has since let in.
    if (key != m_distrosKey) {
        m_distrosKey = key;
        m_distroEntries = std::move(entries);
        buildDistroEntries(0);
    } else {
        buildDistroEntries(m_builtDistroEntries);
    }
    const std::optional<PowerCircuitAddress> &selected = m_tab.selectedCircuit();
    const std::vector<PowerDistro> &distros = wired.powerWiring->distros;
    // The chips' addresses index the wiring without a check. They are in range because the rows
    // were matched to this wiring just above, circuit counts included; this loop must not move
    // ahead of that step.
    for (CircuitChip *chip : m_chips) {
        const PowerCircuitAddress &a = chip->address();
        const True1Circuit &circuit =
            distros[size_t(a.distroIndex)].socapexOutputs[size_t(a.socapexIndex)].circuits[size_t(a.circuitIndex)];
        // Setting the whole tooltip anew also removes the load that refreshOverLimit appended last
        // time; otherwise it would pile up with each refresh.
        chip->setToolTip(circuitChipTooltip(circuit));
        chip->setState(!circuit.panelChain.empty(), powerPhaseColor(circuit.phase), selected == a);
    }
    refreshOverLimit(wired);
}

QWidget *WiringSidebarView::buildNoCircuitWarning(QWidget *parent)
{
    m_noCircuitRow = warningBlock(parent, systemOrange(), &m_noCircuitTitle, &m_noCircuitLines);
    m_noCircuitRow->setToolTip(panelsOnNoCircuitHelp());
    return m_noCircuitRow;
}

QWidget *WiringSidebarView::buildOverLimitWarning(QWidget *parent)
{
    m_overLimitSection = warningBlock(parent, kRedColor, &m_overLimitTitle, &m_overLimitLines);
    return m_overLimitSection;
}

// Fills the red warning and rings the chips above their limit. It needs a screen with power wiring
// and chips already matched to it, and runs after their tooltips are set, since it appends to
// them.
void WiringSidebarView::refreshOverLimit(const ScreenWall &wired)
{
    const std::vector<const ScreenWall *> walls = [this] {
        std::vector<const ScreenWall *> pointers;
        for (const ScreenWall &wall : m_active)
            pointers.push_back(&wall);
        return pointers;
    }();
    const std::vector<OverLimitCircuit> over = circuitsOverLimit(wired, walls, m_context.store.powerStandard());
    const std::vector<PowerDistro> &distros = wired.powerWiring->distros;
    // The first few by name, the rest counted: the chips' rings show each of them.
    constexpr size_t kNamed = 3;
    QStringList lines;
    for (size_t i = 0; i < over.size() && i < kNamed; ++i) {
        const OverLimitCircuit &circuit = over[i];
        const PowerDistro &distro = distros[size_t(circuit.address.distroIndex)];
        const SocapexOutput &output = distro.socapexOutputs[size_t(circuit.address.socapexIndex)];
        // A circuit with the stored phase text x and number 3 starts its line with X3, followed by
        // the distro's label, the cable's label and the load.
        lines << storedText(circuit.phase).toUpper() + QString::number(circuit.number) + QStringLiteral(u" · ") +
                     distro.label + QStringLiteral(u" · ") + output.label + QStringLiteral(": ") +
                     overLimitLoadText(circuit);
    }
    // Five circuits over the limit give three named lines and "and 2 more". The test also keeps
    // the unsigned subtraction from wrapping when there are fewer than three.
    if (over.size() > kNamed)
        lines << QStringLiteral("and ") + QString::number(over.size() - kNamed) + QStringLiteral(" more");
    m_overLimitSection->setVisible(!over.empty());
    if (!over.empty()) {
        m_overLimitTitle->setText(overLimitSummaryText(over, circuitLimitFor(wired, m_context.store.powerStandard())));
        m_overLimitLines->setText(lines.join(QLatin1Char('\n')));
    }
    // Both lists are in wiring order: each chip finds its circuit by its address.
    for (CircuitChip *chip : m_chips) {
        // The search relies on `over` being sorted by address; in any other order some chips would
        // miss their ring. It stops at the first entry not below the chip's address, which may
        // belong to another circuit, hence the comparison for equality that follows.
        const auto it = std::lower_bound(
            over.begin(), over.end(), chip->address(),
            [](const OverLimitCircuit &c, const PowerCircuitAddress &a) { return c.address < a; });
        const bool above = it != over.end() && it->address == chip->address();
        // Called for every chip, with false too, so a circuit back under its limit loses its ring.
        chip->setOverLimit(above);
        if (above)
            chip->setToolTip(chip->toolTip() + QStringLiteral(u" — ") + overLimitLoadText(*it));
    }
}

// Builds the rows for the entries from `from` up to the listing limit. Zero clears everything
// first; otherwise `from` must be the number already built, or rows would be repeated or skipped.
// The primary screen must exist and have power wiring, because both are used unchecked here.
void WiringSidebarView::buildDistroEntries(size_t from)
{
    if (from == 0) {
        // A taken item belongs to the caller, but its widget doesn't go with it, so both are
        // deleted; for a spacing the widget is null and that delete does nothing. The labels,
        // buttons and chips go with their row, which is why the lists of pointers to them are
        // emptied right after.
        while (QLayoutItem *item = m_distroLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        m_distroLabels.clear();
        m_addCableButtons.clear();
        m_socapexLabels.clear();
        m_removeCableButtons.clear();
        m_chips.clear();
    }
    // A negative limit counts as zero. With 40 entries and a limit of 25, the first call builds 0
    // to 24; once the limit is 50, a call from 25 builds the remaining 15.
    const size_t listed = std::min(m_distroEntries.size(), size_t(std::max<int64_t>(m_listedDistroEntries, 0)));
    // The count never falls below what already stands. If the limit drops to 10 after 25 rows were
    // built, it stays 25 and the loop doesn't run; with 10 recorded, a later call would build rows
    // 10 to 24 twice.
    m_builtDistroEntries = std::max(from, listed);
    const std::vector<PowerDistro> &distros = m_tab.primaryWall()->powerWiring->distros;
    const QColor secondary = secondaryTextColor(this);
    const bool expert = m_context.expertMode.isOn();
    for (size_t i = from; i < listed; ++i) {
        const int64_t d = m_distroEntries[i].distro;
        const PowerDistro &distro = distros[size_t(d)];
        if (m_distroEntries[i].cable < 0) {
            // A divider stands between distros.
            if (d > 0) {
                m_distroLayout->addSpacing(12);
                m_distroLayout->addWidget(new Divider(Qt::Horizontal, m_distroHost));
                m_distroLayout->addSpacing(12);
            }
            auto *header = new QWidget(m_distroHost);
            auto *row = new QHBoxLayout(header);
            row->setContentsMargins(0, 0, 0, 0);
            auto *label = plainLabel(distro.label, header);
            label->setFont(uiFont(12, QFont::DemiBold));
            m_distroLabels.push_back(label);
            row->addWidget(label);
            row->addStretch(1);
            if (expert) {
                // The cast holds only because sidebarLinkButton creates a QToolButton behind its
                // QAbstractButton return type; the two must change together.
                auto *add = static_cast<QToolButton *>(sidebarLinkButton(QStringLiteral("Add Cable"), header));
                add->setIcon(symbolIcon(QStringLiteral("plus.circle"), accentColor(), 10));
                add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                add->setToolTip(QStringLiteral("Add a Socapex cable to ") + distro.label);
                // The index is captured by value and stays right as long as the row does: a change
                // in the number of distros changes the key, and the rows are built anew.
                connect(add, &QAbstractButton::clicked, this, [this, d] { addSocapexCable(d); });
                m_addCableButtons.push_back(add);
                row->addWidget(add);
            }
            m_distroLayout->addWidget(header);
            continue;
        }
        const int64_t s = m_distroEntries[i].cable;
        const SocapexOutput &output = distro.socapexOutputs[size_t(s)];
        QVBoxLayout *cable = nullptr;
        QWidget *cableBlock = spacedColumn(m_distroHost, 4, &cable);
        auto *cableHeader = new QHBoxLayout;
        cableHeader->setSpacing(4);
        auto *name = new CaptionLabel(output.label, 10, secondary, cableBlock, QFont::DemiBold);
        m_socapexLabels.push_back(name);
        cableHeader->addWidget(name);
        cableHeader->addStretch(1);
        QAbstractButton *remove = nullptr;
        if (output.isManuallyAdded) {
            auto *button = new QToolButton(cableBlock);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setIcon(symbolIcon(QStringLiteral("minus.circle"), withOpacity(kRedColor, 0.8), 10));
            button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
            button->setToolTip(QStringLiteral("Remove this cable"));
            connect(button, &QAbstractButton::clicked, this, [this, d, s] { removeSocapexCable(d, s); });
            cableHeader->addWidget(button);
            remove = button;
        }
        // Null goes in for a cable that can't be removed, so this list lines up index for index
        // with m_socapexLabels.
        m_removeCableButtons.push_back(remove);
        cable->addLayout(cableHeader);
        auto *chips = new QHBoxLayout;
        chips->setSpacing(0);
        for (size_t c = 0; c < output.circuits.size(); ++c) {
            // A new chip knows only its address and looks empty. Its colour, selection, tooltip
            // and ring come from the rest of refreshPower, so building rows elsewhere would leave
            // them out.
            auto *chip = new CircuitChip(PowerCircuitAddress{d, s, int64_t(c)}, cableBlock);
            // Address and selection are read when the click comes, not when the row is built, so
            // the toggle goes by the chip's latest state.
            connect(chip, &QAbstractButton::clicked, this,
                    [this, chip] { toggleCircuitSelection(chip->address(), chip->isSelected()); });
            m_chips.push_back(chip);
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        cable->addLayout(chips);
        m_distroLayout->addSpacing(8);
        m_distroLayout->addWidget(cableBlock);
    }
}

// ---- Power operations ----------------------------------------------------------------------

PowerWattFormula WiringSidebarView::wattFormula() const
{
    const ScreenWall *primary = m_tab.primaryWall();
    return primary ? primary->powerWattFormula : PowerWattFormula::fullWhite;
}

void WiringSidebarView::setWattFormula(PowerWattFormula formula)
{
    // Written straight to the store, without the recordWiringStep that wraps the cable edits.
    if (const ScreenWall *primary = m_tab.primaryWall())
        m_context.store.updateWall(primary->id, [formula](ScreenWall &wall) { wall.powerWattFormula = formula; });
}

void WiringSidebarView::setBrightness(double value)
{
    const ScreenWall *primary = m_tab.primaryWall();
    if (!primary)
        return;
    // Whole percents, halves away from zero; a screen no longer in the store takes nothing.
    const double stored = std::round(value);
    m_context.store.updateWall(primary->id, [stored](ScreenWall &wall) { wall.brightnessPercent = stored; });
}

void WiringSidebarView::toggleCircuitSelection(const PowerCircuitAddress &circuit, bool highlighted)
{
    // A click on the highlighted circuit clears the selection; a click on any other replaces it,
    // so at most one is selected.
    m_tab.setSelectedCircuit(highlighted ? std::nullopt : std::optional(circuit));
}

void WiringSidebarView::addSocapexCable(int64_t distroIndex)
{
    const ScreenWall *primary = m_tab.primaryWall();
    if (!primary)
        return;
    // The edit is made on a copy. When it is refused, the method returns before recording, so
    // neither the store nor the recorded steps see anything of it.
    std::optional<PowerWiringData> wiring = primary->powerWiring.toOptional();
    // The vm:: is needed: without it the name would find this member function instead of the free
    // one.
    if (!vm::addSocapexCable(wiring, distroIndex))
        return;
    const QUuid id = primary->id;
    // The step borrows `wiring` and `id` from this call and moves the wiring out, so it has to run
    // before the method returns, and only once.
    m_tab.recordWiringStep(QStringLiteral("Add Socapex Cable"), [&] {
        m_context.store.updateWall(id, [&wiring](ScreenWall &wall) { wall.powerWiring = std::move(wiring); });
    });
}

void WiringSidebarView::removeSocapexCable(int64_t distroIndex, int64_t socapexIndex)
{
    const ScreenWall *primary = m_tab.primaryWall();
    if (!primary)
        return;
    // Both states are kept, since finding the selected circuit's new place takes the wiring before
    // and after the removal.
    const std::optional<PowerWiringData> before = primary->powerWiring.toOptional();
    std::optional<PowerWiringData> after = before;
    if (!vm::removeSocapexCable(after, distroIndex, socapexIndex))
        return;
    // The highlight follows its circuit to where it now stands, or goes with it.
    if (const std::optional<PowerCircuitAddress> selected = m_tab.selectedCircuit())
        m_tab.setSelectedCircuit(circuitAddressAfterEdit(before, after, *selected));
    const QUuid id = primary->id;
    // Comes after the highlight has been moved, because the step moves `after` into the store and
    // leaves nothing to look addresses up in.
    m_tab.recordWiringStep(QStringLiteral("Remove Socapex Cable"), [&] {
        m_context.store.updateWall(id, [&after](ScreenWall &wall) { wall.powerWiring = std::move(after); });
    });
}

void WiringSidebarView::togglePhaseUnits()
{
    m_phaseShowAmps = !m_phaseShowAmps;
    // Only the flag changes here; the texts and tooltips follow when refreshPower next runs.
    scheduleOwnRefresh();
}

// ---- Read-outs for tests -----------------------------------------------------------------------

QColor WiringSidebarView::brightnessPercentColor() const
{
    return m_brightnessPercent->palette().color(QPalette::WindowText);
}

std::array<double, 3> WiringSidebarView::phaseBarFills() const
{
    // The fractions as they were set, before LoadBar limits them to 0 to 1 for drawing.
    return {m_phaseBars[0]->fraction, m_phaseBars[1]->fraction, m_phaseBars[2]->fraction};
}

QString WiringSidebarView::overLimitWarningText() const
{
    // The labels are rewritten only while some circuit is over its limit, so after the warning is
    // hidden this still returns its last text; check visibility separately.
    return m_overLimitTitle->text() + QLatin1Char('\n') + m_overLimitLines->text();
}

QString WiringSidebarView::noCircuitWarningText() const
{
    // Keeps its last text in the same way once no panel is left without a circuit.
    return m_noCircuitTitle->text() + QLatin1Char('\n') + m_noCircuitLines->text();
}

QStringList WiringSidebarView::distroLabels() const
{
    // Covers the header rows built so far, which can be fewer than the wiring's distros while the
    // listing limit holds some back.
    QStringList out;
    for (QLabel *label : m_distroLabels)
        out << label->text();
    return out;
}

QStringList WiringSidebarView::socapexLabels() const
{
    QStringList out;
    for (QLabel *label : m_socapexLabels)
        out << label->text();
    return out;
}

} // namespace vm
