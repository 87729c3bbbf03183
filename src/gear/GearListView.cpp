#include "gear/GearListView.h"

#include "app/AppColors.h"
#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "gear/GearOverridePopup.h"
#include "gear/GearTableDelegate.h"
#include "gear/GearTableModel.h"
#include "help/tour/TourAnchorTracker.h"
#include "inventory/InventoryStore.h"
#include "store/ProjectStore.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QStackedLayout>
#include <QTableView>
#include <QVBoxLayout>

#include <array>

namespace vm {

namespace {

struct ColumnWidth
{
    GearTableColumn column;
    int width;
};

// The Item column takes the free width; the others keep their size.
constexpr std::array<ColumnWidth, 7> kFixedWidths{{
    {GearTableColumn::category, 150},
    {GearTableColumn::qty, 55},
    {GearTableColumn::spare, 55},
    {GearTableColumn::total, 55},
    {GearTableColumn::inStock, 80},
    {GearTableColumn::cases, 55},
    {GearTableColumn::actions, 50},
}};
constexpr int kItemMinWidth = 200;
constexpr int kItemIdealWidth = 300;

std::optional<GearTableColumn> columnOf(GearSortColumn key)
{
    for (int i = 0; i < kGearTableColumnCount; ++i) {
        const auto column = static_cast<GearTableColumn>(i);
        if (gearTableSortColumn(column) == key)
            return column;
    }
    return std::nullopt;
}

QWidget *buildEmptyState(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto *symbol = new QLabel(page);
    const QColor tertiary = tertiaryTextColor(page);
    symbol->setPixmap(symbolPixmap(QStringLiteral("list.bullet.rectangle"), tertiary, 40, page->devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignHCenter);
    auto *title = plainLabel(kGearListEmptyTitle, page);
    title->setFont(uiFont(15));
    title->setAlignment(Qt::AlignHCenter);
    title->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(secondaryTextColor(page))));
    auto *message = plainLabel(kGearListEmptyMessage, page);
    message->setFont(uiFont(12));
    message->setAlignment(Qt::AlignHCenter);
    message->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(tertiary)));
    outer->addWidget(symbol);
    outer->addSpacing(14);
    outer->addWidget(title);
    outer->addSpacing(14);
    outer->addWidget(message);
    outer->addStretch(1);
    return page;
}

} // namespace

GearListView::GearListView(const ViewContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    m_model = new GearTableModel(this);
    m_table = new QTableView(this);
    tourAnchor(m_table, QStringLiteral("tour-gear-table"));
    m_table->setModel(m_model);
    auto *delegate = new GearTableDelegate(m_table);
    m_table->setItemDelegate(delegate);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(delegate->sizeHint({}, {}).height() + 6);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(40);
    header->setSectionResizeMode(static_cast<int>(GearTableColumn::item), QHeaderView::Stretch);
    for (const ColumnWidth &c : kFixedWidths) {
        header->setSectionResizeMode(static_cast<int>(c.column), QHeaderView::Fixed);
        header->resizeSection(static_cast<int>(c.column), c.width);
    }
    m_table->setMinimumWidth(kItemMinWidth + 500);
    header->resizeSection(static_cast<int>(GearTableColumn::item), kItemIdealWidth);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { clickHeader(static_cast<GearTableColumn>(section)); });
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const auto column = static_cast<GearTableColumn>(index.column());
        if (column == GearTableColumn::qty || column == GearTableColumn::spare)
            openEditor(index.row(), column);
    });
    connect(delegate, &GearTableDelegate::actionClicked, this, [this](int row, GearTableDelegate::RowAction action) {
        const GearItem item = m_model->row(row).item;
        if (action == GearTableDelegate::RowAction::resetOverride)
            resetItemOverride(item);
        else
            removeManualAddition(item);
    });

    // Over the table's top, seen by the tour only: no clicks, nothing drawn.
    m_tourTop = new QWidget(m_table);
    tourAnchor(m_tourTop, QStringLiteral("tour-gear-top3"));
    m_tourTop->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tourTop->setAttribute(Qt::WA_NoSystemBackground);
    m_table->installEventFilter(this);

    m_popup = new GearOverridePopup(this);
    m_popup->hide();
    connect(m_popup, &GearOverridePopup::committed, this, [this](int64_t value) {
        if (m_editColumn == GearTableColumn::qty)
            commitQuantity(m_editItem, value);
        else
            commitSpare(m_editItem, value);
    });

    m_emptyState = buildEmptyState(this);
    m_body = new QStackedLayout(this);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->addWidget(m_table);
    m_body->addWidget(m_emptyState);

    connect(&m_context.store, &ProjectStore::changed, this, &GearListView::scheduleRefresh);
    connect(&m_context.inventory, &InventoryStore::inventoriesChanged, this, &GearListView::scheduleRefresh);
    connect(&m_context.inventory, &InventoryStore::activeClientIDChanged, this, [this] {
        if (m_appeared)
            syncAdditionCategories();
        scheduleRefresh();
    });

    refresh();
}

GearListView::~GearListView() = default;

// ---- View state ------------------------------------------------------------------------------

void GearListView::setSearchText(const QString &text)
{
    m_filter.searchText = text;
    scheduleRefresh();
}

void GearListView::setSelectedCategory(const std::optional<GearCategory> &category)
{
    m_filter.category = category;
    scheduleRefresh();
}

void GearListView::setSortOrder(const GearSortOrder &order)
{
    m_sortOrder = order;
    scheduleRefresh();
}

void GearListView::clickHeader(GearTableColumn column)
{
    if (const std::optional<GearSortColumn> key = gearTableSortColumn(column))
        setSortOrder(sortOrderAfterHeaderClick(m_sortOrder, *key));
    else
        updateSortIndicator();
}

void GearListView::setShowUnused(bool show)
{
    m_showUnused = show;
    scheduleRefresh();
}

void GearListView::setTourState(bool active, int step)
{
    m_tourActive = active;
    m_tourStep = step;
    scheduleRefresh();
}

bool GearListView::isShowingEmptyState() const
{
    return m_body->currentWidget() == m_emptyState;
}

// ---- Writes ------------------------------------------------------------------------------------

void GearListView::commitQuantity(const GearItem &item, int64_t value)
{
    m_context.store.setGearOverride(item.name, value, std::nullopt);
}

void GearListView::commitSpare(const GearItem &item, int64_t value)
{
    m_context.store.setGearOverride(item.name, std::nullopt, value);
}

void GearListView::resetItemOverride(const GearItem &item)
{
    ProjectStore::GearOverrides overrides = m_context.store.gearOverrides();
    overrides.erase(item.name);
    m_context.store.setGearOverrides(std::move(overrides));
}

void GearListView::removeManualAddition(const GearItem &item)
{
    if (item.manualAdditionID)
        m_context.store.removeManualAddition(*item.manualAdditionID);
}

void GearListView::syncAdditionCategories()
{
    if (const ClientInventory *inventory = m_context.inventory.activeInventory())
        m_context.store.recategorizeManualAdditions(inventory->items);
}

// ---- Refresh -----------------------------------------------------------------------------------

void GearListView::scheduleRefresh()
{
    m_refreshTurn.schedule();
}

void GearListView::refresh()
{
    m_refreshTurn.done();
    const ProjectStore &store = m_context.store;
    const ClientInventory *inventory = m_context.inventory.activeInventory();

    // One reading of the gear list serves the rows, the unused rows and the tour's row.
    m_gearList = store.gearListItems();
    m_unusedRows = m_showUnused ? unusedInventoryRows(m_gearList, inventory) : std::vector<GearItem>{};
    m_displayed = displayedGearItems(m_gearList, m_unusedRows, m_filter, m_sortOrder);

    const ProjectStore::GearOverrides &overrides = store.gearOverrides();
    std::vector<GearTableRow> rows;
    rows.reserve(m_displayed.size());
    for (const GearItem &item : m_displayed) {
        GearTableRow row{item, stockCell(item, inventory)};
        if (const auto it = overrides.find(item.name); it != overrides.end()) {
            row.hasOverride = true;
            row.qtyOverridden = it->second.calculated.has_value();
            row.spareOverridden = it->second.spare.has_value();
        }
        rows.push_back(std::move(row));
    }
    m_model->setRows(std::move(rows));
    updateSortIndicator();

    const bool empty = store.activeWalls().empty() && store.manualAdditions().empty();
    m_body->setCurrentWidget(empty ? m_emptyState : static_cast<QWidget *>(m_table));
    openTourEditorIfDue();
}

void GearListView::updateSortIndicator()
{
    QHeaderView *header = m_table->horizontalHeader();
    const std::optional<GearTableColumn> column
        = m_sortOrder.empty() ? std::nullopt : columnOf(m_sortOrder.front().column);
    if (!column) {
        header->setSortIndicator(-1, Qt::AscendingOrder);
        return;
    }
    header->setSortIndicator(static_cast<int>(*column),
                             m_sortOrder.front().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void GearListView::openTourEditorIfDue()
{
    const std::optional<size_t> row = tourAutoOpenRow(m_displayed, m_tourActive, m_tourStep);
    if (!row) {
        m_tourOpened.reset();
        return;
    }
    if (!isVisible() || isShowingEmptyState())
        return;
    // Opens once for each row that becomes the tour's, not again after every edit of it.
    const std::pair<size_t, QString> key{*row, m_displayed[*row].name};
    if (m_tourOpened == key)
        return;
    m_tourOpened = key;
    openEditor(static_cast<int>(*row), GearTableColumn::qty);
}

void GearListView::openEditor(int row, GearTableColumn column)
{
    if (row < 0 || row >= m_model->rowCount()
        || (column != GearTableColumn::qty && column != GearTableColumn::spare))
        return;
    const GearItem &item = m_model->row(row).item;
    if (isInventoryRow(item))
        return;
    m_editItem = item;
    m_editColumn = column;
    const QModelIndex index = m_model->index(row, static_cast<int>(column));
    m_table->scrollTo(index);
    const QRect cell = m_table->visualRect(index);
    const QRect onScreen(m_table->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    m_popup->open(onScreen, column == GearTableColumn::qty ? item.calculated : item.spare);
}

// ---- Appearance and the tour's frames ----------------------------------------------------------

void GearListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (!m_appeared) {
        m_appeared = true;
        syncAdditionCategories();
    }
    scheduleRefresh();
}

bool GearListView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeTourTop();
    return QWidget::eventFilter(watched, event);
}

void GearListView::placeTourTop()
{
    m_tourTop->setGeometry(0, 0, m_table->width(), kTourTopHeight);
    m_tourTop->raise();
}

void attachGearListTab(AppController &controller)
{
    MainWindow *window = controller.mainWindow();
    if (!window)
        return;
    int tag = -1;
    for (const MainWindowView::TabDef &tab : MainWindowView::tabs()) {
        if (tab.title == QLatin1String("Gear List"))
            tag = tab.tag;
    }
    window->view().setTabPageFactory(
        tag, [](const ViewContext &context) -> QWidget * { return new GearListView(context); });
}

} // namespace vm
