#include "editor/ScreenEditorView.h"

#include "app/AppColors.h"
#include "app/AppController.h"
#include "app/ExpertModeSetting.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/widgets/Divider.h"
#include "editor/EmptyPreviewPlaceholder.h"
#include "editor/groups/CombinedScreensSection.h"
#include "editor/form/BrightnessCard.h"
#include "editor/form/CanvasOverrideCard.h"
#include "editor/form/CanvasSplitBlock.h"
#include "editor/form/ConfigurationSection.h"
#include "editor/form/DimensionsSection.h"
#include "editor/form/DisplayColorSection.h"
#include "editor/form/EditorHeader.h"
#include "editor/form/ProductSection.h"
#include "editor/form/SignalProcessorSection.h"
#include "editor/form/SignalSettingsSection.h"
#include "editor/form/SpecialFixturesSection.h"
#include "editor/stats/GridPreviewPanel.h"
#include "editor/stats/StatisticsPanel.h"
#include "help/tour/TourManager.h"
#include "model/CanvasSplit.h"
#include "model/ScreenEditorForm.h"
#include "store/ProjectStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vm {
namespace {

// A plain area filled with one of the platform's background colours, kept on palette changes.
class Background : public QWidget
{
public:
    Background(bool control, QWidget *parent) : QWidget(parent), m_control(control)
    {
        setAutoFillBackground(true);
        apply();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::PaletteChange)
            apply();
    }

private:
    void apply()
    {
        QPalette pal = palette();
        const QColor colour = m_control ? controlBackgroundColor(this) : windowBackgroundColor(this);
        if (pal.color(QPalette::Window) == colour)
            return;
        pal.setColor(QPalette::Window, colour);
        setPalette(pal);
    }
    bool m_control;
};

// A block leaving the form disappears at once; it is deleted once the current event is done.
template <typename Section>
void dropBlock(QPointer<Section> &section)
{
    if (!section)
        return;
    section->hide();
    section->deleteLater();
    section = nullptr;
}

// Makes the block when it comes into the form and drops it when it leaves; its slot shows
// while it is in the form.
template <typename Section, typename Make>
void placeBlock(QPointer<Section> &section, bool shown, QWidget *slot, Make make)
{
    if (shown && !section) {
        section = make(slot);
        slot->layout()->addWidget(section);
    } else if (!shown) {
        dropBlock(section);
    }
    slot->setVisible(shown);
}

} // namespace

ScreenEditorView::ScreenEditorView(const ViewContext &window, const QUuid &wallID, QWidget *parent)
    : QWidget(parent), m_context(window, wallID)
{
    setObjectName(QStringLiteral("ScreenEditorView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_leftPanel = new Background(false, this);
    m_leftPanel->setObjectName(QStringLiteral("tour-editor-left"));
    m_leftPanel->setFixedWidth(kLeftPanelWidth);
    auto *leftLayout = new QVBoxLayout(m_leftPanel);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(m_leftPanel);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The panels scroll to the field that takes the focus; they are no Tab stop of their own,
    // which would show nothing.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    leftLayout->addWidget(m_scroll);
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("editorForm"));
    form->setAutoFillBackground(false);
    auto *stack = new QVBoxLayout(form);
    stack->setContentsMargins(24, 24, 24, 24);
    stack->setSpacing(24);
    for (size_t i = 0; i < m_slots.size(); ++i) {
        auto *host = new QWidget(form);
        auto *hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        hostLayout->setSpacing(0);
        host->hide();
        stack->addWidget(host);
        m_slots[i] = host;
    }
    // The tour scrolls to the top of the form through this marker.
    slot(FormSlot::panelTop)->setObjectName(QStringLiteral("tour-panel-top"));
    slot(FormSlot::panelTop)->setFixedHeight(0);
    slot(FormSlot::panelTop)->show();
    slot(FormSlot::divider)->layout()->addWidget(new Divider(0, slot(FormSlot::divider)));
    slot(FormSlot::divider)->show();
    slot(FormSlot::signalSections)->layout()->setSpacing(24);
    // The brightness card and the header always show.
    m_brightness = new BrightnessCard(m_context, slot(FormSlot::brightness));
    slot(FormSlot::brightness)->layout()->addWidget(m_brightness);
    slot(FormSlot::brightness)->show();
    m_header = new EditorHeader(m_context, slot(FormSlot::header));
    slot(FormSlot::header)->layout()->addWidget(m_header);
    slot(FormSlot::header)->show();
    stack->addSpacing(40);
    stack->addStretch(1);
    m_scroll->setWidget(form);
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->viewport()->setAutoFillBackground(false);
    form->setAutoFillBackground(false);
    row->addWidget(m_leftPanel);
    m_leftDivider = new Divider(Qt::Vertical, this);
    row->addWidget(m_leftDivider);

    m_rightPanel = new Background(true, this);
    m_rightPanel->setObjectName(QStringLiteral("editorRightPanel"));
    m_rightPanel->setMinimumWidth(kRightPanelMinWidth);
    auto *rightOuter = new QVBoxLayout(m_rightPanel);
    rightOuter->setContentsMargins(0, 0, 0, 0);
    // A tall group's cards and the preview scroll together rather than squeeze each other.
    m_rightScroll = new QScrollArea(m_rightPanel);
    m_rightScroll->setObjectName(QStringLiteral("editorRightScroll"));
    m_rightScroll->setFrameShape(QFrame::NoFrame);
    m_rightScroll->setWidgetResizable(true);
    m_rightScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rightScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rightScroll->setFocusPolicy(Qt::NoFocus);
    m_rightScroll->viewport()->setAutoFillBackground(false);
    rightOuter->addWidget(m_rightScroll);
    auto *column = new QWidget;
    column->setAutoFillBackground(false);
    auto *rightLayout = new QVBoxLayout(column);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    m_stats = new StatisticsPanel(m_context, column);
    connect(m_stats, &StatisticsPanel::toggleRequested, this, &ScreenEditorView::toggleLeftPanel);
    rightLayout->addWidget(m_stats);
    m_preview = new GridPreviewPanel(m_context, column);
    rightLayout->addWidget(m_preview, 1);
    m_placeholder = new EmptyPreviewPlaceholder(column);
    m_placeholder->setContentsMargins(40, 40, 40, 40);
    rightLayout->addWidget(m_placeholder, 1);
    rightLayout->addStretch(0);
    m_rightScroll->setWidget(column);
    row->addWidget(m_rightPanel, 1);

    if (const ScreenWall *wall = m_context.wall()) {
        m_seen = {wall->id, wall->product, wall->firstRowHalf, wall->lastRowHalf, m_context.expertMode.isOn()};
        // Tiles already placed show their grids expanded.
        if (!wall->cornerTiles.empty() || !wall->triangleTiles.empty() || !wall->bigTriangleTiles.empty())
            m_context.viewState.showSpecialFixtures = true;
    }
    refresh();

    // The store announces a turn's writes once, after them: the hooks' own writes then run a
    // full cycle of their own instead of nesting in the one that announced the change.
    connect(&m_context.store, &ProjectStore::changesSettled, this, [this](const ProjectStore::Changes &changes) {
        if (m_refreshTurn.pending()
            || changes.containsAny({&ProjectStore::wallsChanged, &ProjectStore::customProductsChanged,
                                 &ProjectStore::useMetricChanged, &ProjectStore::powerStandardChanged}))
            refresh();
    });
    connect(&m_context.expertMode, &ExpertModeSetting::changed, this, &ScreenEditorView::scheduleRefresh);
}

ScreenEditorView::~ScreenEditorView() = default;

DimensionsSection *ScreenEditorView::dimensionsSection() const
{
    return m_dimensions;
}

CanvasOverrideCard *ScreenEditorView::canvasOverrideCard() const
{
    return m_canvasOverride;
}

CanvasSplitBlock *ScreenEditorView::canvasSplitBlock() const
{
    return m_canvasSplit;
}

ProductSection *ScreenEditorView::productSection() const
{
    return m_product;
}

SignalProcessorSection *ScreenEditorView::signalProcessorSection() const
{
    return m_signalProcessor;
}

SignalSettingsSection *ScreenEditorView::signalSettingsSection() const
{
    return m_signalSettings;
}

SpecialFixturesSection *ScreenEditorView::specialFixturesSection() const
{
    return m_specialFixtures;
}

DisplayColorSection *ScreenEditorView::displayColorSection() const
{
    return m_displayColor;
}

ConfigurationSection *ScreenEditorView::configurationSection() const
{
    return m_configuration;
}

void ScreenEditorView::scheduleRefresh()
{
    m_refreshTurn.schedule();
}

void ScreenEditorView::refresh()
{
    m_refreshTurn.done();
    if (const ScreenWall *wall = m_context.wall())
        runChangeHooks(*wall);
    if (m_signalProcessor)
        m_signalProcessor->runChangeHooks();
    // The hooks may have written: read the screen again.
    const ScreenWall *wall = m_context.wall();
    if (!wall)
        return;
    placeBlocks(*wall);
    m_brightness->refresh(*wall);
    m_header->refresh(*wall);
    if (m_groupSection)
        m_groupSection->refresh();
    if (m_dimensions)
        m_dimensions->refresh(*wall);
    if (m_canvasOverride)
        m_canvasOverride->refresh(*wall);
    if (m_canvasSplit)
        m_canvasSplit->refresh(*wall);
    if (m_product)
        m_product->refresh(*wall);
    if (m_signalProcessor)
        m_signalProcessor->refresh(*wall);
    if (m_signalSettings)
        m_signalSettings->refresh(*wall);
    if (m_specialFixtures)
        m_specialFixtures->refresh(*wall);
    if (m_displayColor)
        m_displayColor->refresh(*wall);
    if (m_configuration)
        m_configuration->refresh(*wall);
    refreshRightPanel(*wall);
    orderTabStops();
}

void ScreenEditorView::orderTabStops()
{
    // The editor's stops in the window's chain as it stands.
    std::vector<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && isAncestorOf(w))
            chain.push_back(w);
    }
    // The form's slots top to bottom, then the right panel.
    const auto place = [this](const QWidget *w) {
        for (size_t i = 0; i < m_slots.size(); ++i) {
            if (m_slots[i]->isAncestorOf(w))
                return i;
        }
        return m_slots.size();
    };
    // Each stop's slot is found once: a group's thousands of stops made the sort's comparisons
    // walk their ancestors over and over.
    std::vector<std::pair<size_t, QWidget *>> placed;
    placed.reserve(chain.size());
    for (QWidget *w : chain)
        placed.emplace_back(place(w), w);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<QWidget *> wanted;
    wanted.reserve(placed.size());
    for (const auto &[slot, w] : placed)
        wanted.push_back(w);
    if (wanted == chain)
        return;
    // Each move walks the window's focus chain, and a group of hundreds of screens has thousands
    // of stops: the longest run of stops already in the wanted order after the first one stays
    // put, and only the others are moved, each after the stop before it.
    std::unordered_map<const QWidget *, size_t> rank;
    for (size_t i = 0; i < wanted.size(); ++i)
        rank.emplace(wanted[i], i);
    const auto first = std::find(chain.begin(), chain.end(), wanted.front());
    std::vector<size_t> tails;    // the smallest last rank of an ordered run of each length
    std::vector<size_t> tailAt;   // where in `order` each such run ends
    std::vector<size_t> previous; // the run's element before each one, by position in `order`
    std::vector<size_t> order;    // the ranks after the first stop, in chain order
    for (auto it = first == chain.end() ? chain.end() : std::next(first); it != chain.end(); ++it)
        order.push_back(rank.at(*it));
    previous.resize(order.size(), SIZE_MAX);
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t length = size_t(std::lower_bound(tails.begin(), tails.end(), order[k]) - tails.begin());
        if (length > 0)
            previous[k] = tailAt[length - 1];
        if (length == tails.size()) {
            tails.push_back(order[k]);
            tailAt.push_back(k);
        } else {
            tails[length] = order[k];
            tailAt[length] = k;
        }
    }
    std::vector<bool> stays(wanted.size(), false);
    stays[0] = first != chain.end();
    for (size_t k = tailAt.empty() ? SIZE_MAX : tailAt.back(); k != SIZE_MAX; k = previous[k])
        stays[order[k]] = true;
    for (size_t i = 1; i < wanted.size(); ++i) {
        if (!stays[i])
            QWidget::setTabOrder(wanted[i - 1], wanted[i]);
    }
}

void ScreenEditorView::runChangeHooks(const ScreenWall &wall)
{
    // Copies of what the hooks need: their writes change the screen under the reference.
    const Seen before = m_seen;
    const Seen now{wall.id, wall.product, wall.firstRowHalf, wall.lastRowHalf, m_context.expertMode.isOn()};
    const bool signalSectionsShown =
        editorFormBlocks(wall, editorGroupRole(wall.id, m_context.store.walls()), now.expertMode, false).signalSections;
    m_seen = now;
    // Another member became the group's lead: its values were not changed here.
    const bool samePage = now.page == before.page;

    if (samePage && now.product != before.product) {
        if (const ScreenWall *current = m_context.wall())
            m_context.commitEach(productChangeEdits(*current));
    }
    const bool halfRowOn =
        samePage && ((now.firstRowHalf && !before.firstRowHalf) || (now.lastRowHalf && !before.lastRowHalf));
    if (halfRowOn) {
        if (const ScreenWall *current = m_context.wall())
            m_context.commitEach(halfRowChangeEdits(*current, true));
    }
    // Expert mode switched off while the signal settings show: the group is back to "Simplest".
    if (before.expertMode && !now.expertMode && signalSectionsShown)
        m_context.commitGroupWide([](ScreenWall &w) { w.portFormula = PortFormula::simplest; });
}

CombinedScreensSection *ScreenEditorView::groupSection() const
{
    return m_groupSection;
}

void ScreenEditorView::placeBlocks(const ScreenWall &wall)
{
    m_blocks = editorFormBlocks(wall, editorGroupRole(wall.id, m_context.store.walls()), m_context.expertMode.isOn(),
                                showsCanvasSplitBlock(wall));
    EditorContext &context = m_context;
    placeBlock(m_groupSection, m_blocks.groupSection, slot(FormSlot::groupSection),
               [&context](QWidget *host) { return new CombinedScreensSection(context, host); });
    placeBlock(m_dimensions, m_blocks.dimensions, slot(FormSlot::dimensions),
               [&context](QWidget *host) { return new DimensionsSection(context, host); });
    placeBlock(m_canvasOverride, m_blocks.canvasOverrideCard, slot(FormSlot::canvasOverride),
               [&context](QWidget *host) { return new CanvasOverrideCard(context, std::nullopt, host); });
    placeBlock(m_canvasSplit, m_blocks.canvasSplitBlock, slot(FormSlot::canvasSplit),
               [&context](QWidget *host) { return new CanvasSplitBlock(context, host); });
    placeBlock(m_product, m_blocks.product, slot(FormSlot::product),
               [&context](QWidget *host) { return new ProductSection(context, host); });
    placeBlock(m_specialFixtures, m_blocks.specialFixtures, slot(FormSlot::specialFixtures),
               [&context](QWidget *host) { return new SpecialFixturesSection(context, host); });
    // The processor and signal settings share one slot.
    placeBlock(m_signalProcessor, m_blocks.signalSections, slot(FormSlot::signalSections),
               [&context](QWidget *host) { return new SignalProcessorSection(context, host); });
    placeBlock(m_signalSettings, m_blocks.signalSections, slot(FormSlot::signalSections),
               [&context](QWidget *host) { return new SignalSettingsSection(context, host); });
    // Every screen has a colour.
    placeBlock(m_displayColor, true, slot(FormSlot::displayColor),
               [&context](QWidget *host) { return new DisplayColorSection(context, host); });
    placeBlock(m_configuration, m_blocks.configuration, slot(FormSlot::configuration),
               [&context](QWidget *host) { return new ConfigurationSection(context, host); });
}

void ScreenEditorView::refreshRightPanel(const ScreenWall &wall)
{
    // The preview takes the column's lower part; unsized, the placeholder.
    m_placeholder->setVisible(!hasPanels(wall));
    m_preview->setVisible(hasPanels(wall));
    m_stats->refresh(wall, m_context.store.walls(), m_context.store.useMetric());
    if (hasPanels(wall))
        m_preview->refresh(wall, m_context.store.walls());
    m_stats->setLeftPanelVisible(m_context.viewState.leftPanelVisible);
}

void ScreenEditorView::toggleLeftPanel()
{
    const bool visible = !m_context.viewState.leftPanelVisible;
    m_context.viewState.leftPanelVisible = visible;
    m_stats->setLeftPanelVisible(visible);

    if (m_slide)
        m_slide->stop();
    auto *slide = new QPropertyAnimation(m_leftPanel, "maximumWidth", m_leftPanel);
    m_slide = slide;
    slide->setDuration(180);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setStartValue(m_leftPanel->isHidden() ? 0 : m_leftPanel->width());
    slide->setEndValue(visible ? kLeftPanelWidth : 0);
    m_leftPanel->setMinimumWidth(0);
    m_leftPanel->show();
    m_leftDivider->show();
    connect(slide, &QPropertyAnimation::finished, m_leftPanel, [this] {
        // A later press may have turned it round already.
        if (m_context.viewState.leftPanelVisible) {
            m_leftPanel->setFixedWidth(kLeftPanelWidth);
        } else {
            m_leftPanel->hide();
            m_leftDivider->hide();
        }
    });
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScreenEditorView::scrollToTourTarget(const std::optional<QString> &target)
{
    const std::optional<QString> anchor = formScrollAnchor(target);
    if (!anchor)
        return;
    // After the turn's refresh and layout, so the section stands where it will stay.
    QTimer::singleShot(0, this, [this, anchor = *anchor] {
        QWidget *form = m_scroll->widget();
        auto *section = form->findChild<QWidget *>(anchor);
        if (!section || !section->isVisibleTo(form))
            return;
        form->layout()->activate();
        m_scroll->verticalScrollBar()->setValue(section->mapTo(form, QPoint(0, 0)).y());
    });
}

void ScreenEditorView::setUserScrollLocked(bool locked)
{
    m_scrollLocked = locked;
    m_scroll->verticalScrollBar()->setEnabled(!locked);
}

bool ScreenEditorView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_scrollLocked && watched == m_scroll->viewport() && event->type() == QEvent::Wheel)
        return true;
    return QWidget::eventFilter(watched, event);
}

void attachScreenEditor(AppController &controller)
{
    MainWindow *window = controller.mainWindow();
    if (!window)
        return;
    TourManager &tour = controller.tourManager();
    window->view().setEditorFactory([&tour](const QUuid &wallID, const ViewContext &context) -> QWidget * {
        auto *editor = new ScreenEditorView(context, wallID);
        editor->context().tour = &tour;
        editor->setUserScrollLocked(tour.isActive());
        QObject::connect(&tour, &TourManager::isActiveChanged, editor, &ScreenEditorView::setUserScrollLocked);
        QObject::connect(&tour, &TourManager::scrollTargetChanged, editor, &ScreenEditorView::scrollToTourTarget);
        return editor;
    });
}

} // namespace vm
