/*
 * Builds the gear tab's widgets once and refills them from the project and inventory stores. Store
 * signals, searches, category picks, sorts and tour steps end in scheduleRefresh(); refresh() then
 * reads the stores and redoes the rows, column widths, counts, header and sidebar, in an order
 * where later steps use what earlier ones left. Edits go the other way: a click on a figure opens
 * the popup through openEditor(), its commit writes an override to the project store, and
 * ProjectStore::changed leads to the next refresh. The function at the end registers the view as a
 * tab page and ties it to the tour.
 */
#include "gear/GearListView.h"

#include "app/AppColors.h"
#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "gear/AddInventoryItemsSheet.h"
#include "gear/GearListHeaderParts.h"
#include "gear/GearOverridePopup.h"
#include "gear/GearTableDelegate.h"
#include "gear/GearTableModel.h"
#include "gear/GearTemplateEditSheet.h"
#include "gear/GearTemplateLibrarySheet.h"
#include "gear/GearTemplateSheet.h"
#include "help/tour/TourAnchorTracker.h"
#include "help/tour/TourManager.h"
#include "inventory/InventoryStore.h"
#include "store/ProjectStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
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

// The Item column takes the free width; the others keep their size, widened where a number
// needs more to read whole.
constexpr std::array<ColumnWidth, 7> kFixedWidths{{
    {GearTableColumn::category, 150},
    {GearTableColumn::qty, 55},
    {GearTableColumn::spare, 55},
    {GearTableColumn::total, 55},
    {GearTableColumn::inStock, 80},
    {GearTableColumn::cases, 55},
    {GearTableColumn::actions, 50},
}};
// The floor used in fitFigureColumns(). The fixed widths above add up to 500, so with no column
// widened the table's minimum width is 200 + 500 = 700.
constexpr int kItemMinWidth = 200;
constexpr int kItemIdealWidth = 300;

// The reverse of gearTableSortColumn(), found by trying each column in turn. A column without a
// sort key compares unequal to the key and is passed over; a key that no column carries gives
// nullopt.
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
    // This stretch and the equal one after the message hold the symbol and texts in the vertical
    // middle of the page.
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

// The header's bordered buttons: symbol and title at 11 points, medium.
QPushButton *headerButton(const QString &title, const QString &symbol, const QString &toolTip, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFont(uiFont(11, QFont::Medium));
    button->setIcon(symbolIcon(symbol, primaryTextColor(parent), 12));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

} // namespace

GearListView::GearListView(const ViewContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    m_model = new GearTableModel(this);
    m_table = new QTableView(this);
    tourAnchor(m_table, QStringLiteral("tour-gear-table"));
    // The model is set before the header is configured: resize modes for single columns need
    // sections, and a header has none until its view has a model with columns.
    m_table->setModel(m_model);
    auto *delegate = new GearTableDelegate(m_table);
    m_table->setItemDelegate(delegate);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate's in-place editors stay off, since a click on a figure opens the override popup
    // instead.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // The height of a row without notes. fitRowHeights() reads it back as the least height a row
    // gets.
    m_table->verticalHeader()->setDefaultSectionSize(GearTableDelegate::rowHeight(QString(), 0));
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
    header->resizeSection(static_cast<int>(GearTableColumn::item), kItemIdealWidth);
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int section) { clickHeader(static_cast<GearTableColumn>(section)); });
    // Notes wrap within the item column: its width sets the rows' heights.
    connect(header, &QHeaderView::sectionResized, this, [this](int section) {
        // Stretching the window or widening a figure column changes the item width too, so both
        // come through here. Other columns hold no wrapped notes and need no new heights.
        if (section == int(GearTableColumn::item))
            fitRowHeights();
    });
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex &index) {
        const auto column = static_cast<GearTableColumn>(index.column());
        // A single click is enough to edit these two figures; clicks on other columns select the
        // row and open nothing here.
        if (column == GearTableColumn::qty || column == GearTableColumn::spare)
            openEditor(index.row(), column);
    });
    connect(delegate, &GearTableDelegate::actionClicked, this, [this](int row, GearTableDelegate::RowAction action) {
        // Taken as a copy, so the item stays usable whatever the following store write does to the
        // model's rows.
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
    // Installed after m_tourTop exists, because the filter's resize and show handling goes
    // straight to that widget.
    m_table->installEventFilter(this);

    m_popup = new GearOverridePopup(this);
    m_popup->hide();
    // The popup hands back just a number. Which item and figure it belongs to was stored by
    // openEditor(), so rows that are sorted or filtered anew while the popup is open do not
    // redirect the value.
    connect(m_popup, &GearOverridePopup::committed, this, [this](int64_t value) {
        if (m_editColumn == GearTableColumn::qty)
            commitQuantity(m_editItem, value);
        else
            commitSpare(m_editItem, value);
    });

    m_emptyState = buildEmptyState(this);
    m_listPage = new QWidget(this);
    auto *listRow = new QHBoxLayout(m_listPage);
    listRow->setContentsMargins(0, 0, 0, 0);
    listRow->setSpacing(0);
    listRow->addWidget(buildSidebar());
    listRow->addWidget(new Divider(Qt::Vertical, m_listPage));
    listRow->addWidget(m_table, 1);
    auto *body = new QWidget(this);
    m_body = new QStackedLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->addWidget(m_listPage);
    m_body->addWidget(m_emptyState);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(new Divider(0, this));
    layout->addWidget(body, 1);

    connect(&m_context.store, &ProjectStore::changed, this, &GearListView::scheduleRefresh);
    connect(&m_context.inventory, &InventoryStore::inventoriesChanged, this, &GearListView::scheduleRefresh);
    connect(&m_context.inventory, &InventoryStore::activeClientIDChanged, this, [this] {
        // Before the first showing this is left out, because showEvent() does the same work then
        // with whichever inventory is active at that moment.
        if (m_appeared)
            syncAdditionCategories();
        scheduleRefresh();
    });

    // Comes last because it fills the header, the sidebar rows and the table, and picks a page of
    // the stacked layout, all of which must exist by now. The view is therefore filled before it
    // is shown.
    refresh();
}

GearListView::~GearListView() = default;

QWidget *GearListView::buildHeader()
{
    m_header = new QWidget(this);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(12);
    auto *title = plainLabel(QStringLiteral("Gear List"), m_header);
    title->setFont(uiFont(15, QFont::DemiBold));
    m_badge = new InventoryBadge(m_header);
    m_rowCount = plainLabel(QString(), m_header);
    m_rowCount->setFont(uiFont(10));
    m_rowCount->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(secondaryTextColor(this))));

    m_unusedToggle = headerButton(QString(), QStringLiteral("eye"), QString(), m_header);
    m_unusedToggle->setCheckable(true);
    // Uses clicked, not toggled: refreshHeader() calls setChecked() to mirror m_showUnused, and
    // toggled would turn that into another state change and refresh.
    connect(m_unusedToggle, &QPushButton::clicked, this, [this](bool checked) { setShowUnused(checked); });
    m_search = new QLineEdit(m_header);
    m_search->setPlaceholderText(QStringLiteral("Search gear…"));
    m_search->setFixedWidth(180);
    // textEdited fires for the user's typing but not for setText(), so refreshHeader() can write
    // the filter text back without starting a loop.
    connect(m_search, &QLineEdit::textEdited, this, &GearListView::setSearchText);
    m_templatesButton = headerButton(QStringLiteral("Templates"), QStringLiteral("square.stack.3d.up"),
                                     QStringLiteral("Manage universal gear templates that scale with your project"),
                                     m_header);
    connect(m_templatesButton, &QPushButton::clicked, this, &GearListView::openTemplateSheet);
    m_templatesHint = plainLabel(QStringLiteral("Add templates to generate a gear list"), m_header);
    m_templatesHint->setFont(uiFont(10));
    m_templatesHint->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(systemOrange())));
    m_addItemsButton = headerButton(QStringLiteral("Add Items"), QStringLiteral("plus.circle"),
                                    QStringLiteral("Add items from a client inventory to the gear list"), m_header);
    connect(m_addItemsButton, &QPushButton::clicked, this, &GearListView::openAddItemsSheet);
    m_resetOverridesButton
        = headerButton(QStringLiteral("Reset Overrides"), QStringLiteral("arrow.counterclockwise"),
                       QStringLiteral("Clear all qty and spare overrides, restoring calculated values"), m_header);
    connect(m_resetOverridesButton, &QPushButton::clicked, this, &GearListView::resetAllOverrides);

    row->addWidget(title);
    row->addWidget(m_badge);
    row->addStretch(1);
    for (QWidget *part : std::initializer_list<QWidget *>{m_rowCount, m_unusedToggle, m_search, m_templatesButton,
                                                          m_templatesHint, m_addItemsButton, m_resetOverridesButton})
        row->addWidget(part);
    return m_header;
}

// Fills m_categoryRows with "All Categories" at index 0 and then one row for each GearCategory in
// EnumCases order. refreshSidebar() finds a row by that position, so a row added elsewhere in the
// list would shift the counts and picks of those after it.
QWidget *GearListView::buildSidebar()
{
    auto *scroll = new QScrollArea(this);
    scroll->setFixedWidth(210);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setBackgroundRole(QPalette::Window);
    m_sidebar = scroll;
    auto *content = new QWidget(scroll);
    content->setBackgroundRole(QPalette::Window);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);

    auto *all = new GearCategoryRow(QStringLiteral("All Categories"), QStringLiteral("tray.2.fill"), content);
    // No category stands for all of them, in the filter as well as in the sidebar.
    connect(all, &GearCategoryRow::clicked, this, [this] { setSelectedCategory(std::nullopt); });
    m_categoryRows.push_back(all);
    column->addWidget(all);
    column->addSpacing(4);
    column->addWidget(new Divider(0, content));
    column->addSpacing(4);
    for (const GearCategory category : EnumCases<GearCategory>::values) {
        auto *row = new GearCategoryRow(displayText(category), gearCategorySymbol(category), content);
        // The category is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(row, &GearCategoryRow::clicked, this, [this, category] { setSelectedCategory(category); });
        m_categoryRows.push_back(row);
        column->addWidget(row);
    }
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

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

// A click on a sortable column derives the new order from the present one. QHeaderView moves its
// arrow to a clicked section by itself, so for a column without a sort key the arrow has to be put
// back on the column that really sorts.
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

// Called by the tour's signals and once when the page is made. The step is only stored here; the
// refresh decides whether an editor is due, when the rows it would open on are up to date.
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

// Works on a copy of the overrides and hands the whole set back in one write. The erase drops the
// quantity and the spare of this name together, and does nothing for a name that has no entry.
void GearListView::resetItemOverride(const GearItem &item)
{
    ProjectStore::GearOverrides overrides = m_context.store.gearOverrides();
    overrides.erase(item.name);
    m_context.store.setGearOverrides(std::move(overrides));
}

void GearListView::removeManualAddition(const GearItem &item)
{
    // Calculated rows carry no addition id, so for them this does nothing.
    if (item.manualAdditionID)
        m_context.store.removeManualAddition(*item.manualAdditionID);
}

void GearListView::resetAllOverrides()
{
    m_context.store.setGearOverrides({});
}

// Gives the project store the active inventory's items to recategorize the manual additions by.
// Without an active inventory the store is not called and the additions stay as they are.
void GearListView::syncAdditionCategories()
{
    if (const ClientInventory *inventory = m_context.inventory.activeInventory())
        m_context.store.recategorizeManualAdditions(inventory->items);
}

// ---- Sheets --------------------------------------------------------------------------------------

AddInventoryItemsSheet *GearListView::openAddItemsSheet()
{
    return openAddInventoryItemsSheet(m_context.store, m_context.inventory, this);
}

GearTemplateSheet *GearListView::openTemplateSheet()
{
    return openGearTemplateSheet(m_context.store, this);
}

// ---- Refresh -----------------------------------------------------------------------------------

void GearListView::scheduleRefresh()
{
    m_refreshTurn.schedule();
}

// Rebuilds what the view shows from the two stores. The active inventory may be null, which the
// helpers that take it are given as such. Filter, sort and toggle state are read here and left
// unchanged, so running it again is harmless.
void GearListView::refresh()
{
    // Reported here, so that a direct call such as the constructor's counts as well as a scheduled
    // one.
    m_refreshTurn.done();
    const ProjectStore &store = m_context.store;
    const ClientInventory *inventory = m_context.inventory.activeInventory();

    // One reading of the gear list serves the rows, the unused rows and the tour's row.
    m_gearList = store.gearListItems();
    m_unusedRows = m_showUnused ? unusedInventoryRows(m_gearList, inventory) : std::vector<GearItem>{};
    // m_displayed and the model's rows share one order and length, because the loop below makes
    // one row for each item. openTourEditorIfDue() relies on this when it uses an index into the
    // one as a row of the other.
    m_displayed = displayedGearItems(m_gearList, m_unusedRows, m_filter, m_sortOrder);

    const ProjectStore::GearOverrides &overrides = store.gearOverrides();
    std::vector<GearTableRow> rows;
    rows.reserve(m_displayed.size());
    for (const GearItem &item : m_displayed) {
        GearTableRow row{item, stockCell(item, inventory)};
        // An entry can override the quantity, the spare or both, so each is flagged apart. With
        // just a spare set, hasOverride and spareOverridden are true and qtyOverridden stays
        // false.
        if (const auto it = overrides.find(item.name); it != overrides.end()) {
            row.hasOverride = true;
            row.qtyOverridden = it->second.calculated.has_value();
            row.spareOverridden = it->second.spare.has_value();
        }
        rows.push_back(std::move(row));
    }
    m_model->setRows(std::move(rows));
    // The figure columns read the rows just set, and their widths decide how much is left for the
    // item column. Row heights depend on that width, so they are fitted after it.
    fitFigureColumns();
    fitRowHeights();
    updateSortIndicator();
    // Counted from the unfiltered rows, unused ones included, so a search or a picked category
    // does not alter the sidebar's numbers. The header's row count uses m_displayed and does
    // follow the filter.
    m_counts = gearCategoryCounts(m_gearList, m_unusedRows);
    refreshHeader();
    refreshSidebar();

    // Asks whether the project has anything to list, not whether rows are displayed: a search
    // without a match keeps the list page, where the search can be seen and changed.
    const bool empty = store.activeWalls().empty() && store.manualAdditions().empty();
    m_body->setCurrentWidget(empty ? m_emptyState : m_listPage);
    // Last, because it checks which page is showing and places the popup by the cell's final
    // position.
    openTourEditorIfDue();
}

void GearListView::fitFigureColumns()
{
    QHeaderView *header = m_table->horizontalHeader();
    int total = kItemMinWidth;
    for (const ColumnWidth &c : kFixedWidths) {
        // Starts from the preset width on every pass, so a column widened for a long number
        // shrinks again when that number goes. If a stock figure needs 96, its column grows from
        // 80 to 96 and the table's minimum from 700 to 716.
        int width = c.width;
        for (const GearTableRow &row : m_model->rows())
            width = std::max(width, GearTableDelegate::figureCellWidth(row, c.column));
        if (header->sectionSize(int(c.column)) != width)
            header->resizeSection(int(c.column), width);
        total += width;
    }
    m_table->setMinimumWidth(total);
}

// Sets each row to the height its notes need at the present item width, but not below the usual
// row height. Rows are compared both ways, so one whose notes became shorter gets lower again.
void GearListView::fitRowHeights()
{
    const int width = m_table->columnWidth(int(GearTableColumn::item));
    const int usual = m_table->verticalHeader()->defaultSectionSize();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const int height = GearTableDelegate::rowHeight(m_model->row(row).item.notes, width);
        if (m_table->rowHeight(row) != height)
            m_table->setRowHeight(row, std::max(height, usual));
    }
}

void GearListView::refreshHeader()
{
    const ProjectStore &store = m_context.store;
    const InventoryStore &inventories = m_context.inventory;
    const ClientInventory *active = inventories.activeInventory();
    m_badge->setInventoryName(active ? std::optional<QString>(active->displayName) : std::nullopt);
    m_rowCount->setText(gearRowCountText(m_displayed.size()));

    // The toggle keeps its state while hidden; the unused rows come back with an active inventory.
    m_unusedToggle->setVisible(active != nullptr);
    m_unusedToggle->setChecked(m_showUnused);
    m_unusedToggle->setText(m_showUnused ? QStringLiteral("Hide Unused") : QStringLiteral("Show Unused"));
    m_unusedToggle->setIcon(symbolIcon(m_showUnused ? QStringLiteral("eye.slash") : QStringLiteral("eye"),
                                       primaryTextColor(this), 12));
    m_unusedToggle->setToolTip(m_showUnused ? QStringLiteral("Hide inventory items not required by this project")
                                            : QStringLiteral("Show inventory items not required by this project"));
    // Written just when it differs, as after a setSearchText() call from code. While the user
    // types, both texts already agree; calling setText() anyway would send the cursor to the end
    // and drop the undo history.
    if (m_search->text() != m_filter.searchText)
        m_search->setText(m_filter.searchText);
    // Shown when the project has active walls but no template yet to generate gear from them.
    m_templatesHint->setVisible(store.gearTemplates().empty() && !store.activeWalls().empty());
    // Depends on there being an inventory at all, not on one being active.
    m_addItemsButton->setEnabled(!inventories.inventories().empty());
    m_resetOverridesButton->setVisible(!store.gearOverrides().empty());
}

void GearListView::refreshSidebar()
{
    m_categoryRows.front()->setCount(m_counts.all);
    m_categoryRows.front()->setSelected(!m_filter.category);
    for (size_t i = 0; i < EnumCases<GearCategory>::values.size(); ++i) {
        const GearCategory category = EnumCases<GearCategory>::values[i];
        // Index 0 is "All Categories", so the category at i sits at i + 1: the first category is
        // row 1.
        GearCategoryRow *row = m_categoryRows[i + 1];
        row->setCount(m_counts.of(category));
        // Categories without items are hidden; the "All Categories" row stays even at a count of
        // 0.
        row->setVisible(m_counts.of(category) > 0);
        row->setSelected(m_filter.category == category);
    }
}

// Shows the first sort key only, as a header has a single arrow. The arrow is pure display here:
// sorting by the view is not enabled, and the order comes from displayedGearItems().
void GearListView::updateSortIndicator()
{
    QHeaderView *header = m_table->horizontalHeader();
    const std::optional<GearTableColumn> column
        = m_sortOrder.empty() ? std::nullopt : columnOf(m_sortOrder.front().column);
    if (!column) {
        // Section -1 takes the arrow away, for an empty sort order or a key that no column shows.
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
        // Forgetting the last row lets the editor open again when the tour comes back to the same
        // one.
        m_tourOpened.reset();
        return;
    }
    // Returns without recording the row, so the opening is put off, not lost: the refresh
    // scheduled by showEvent() tries again once the view is visible.
    if (!isVisible() || isShowingEmptyState())
        return;
    // Opens once for each row that becomes the tour's, not again after every edit of it.
    const std::pair<size_t, QString> key{*row, m_displayed[*row].name};
    if (m_tourOpened == key)
        return;
    m_tourOpened = key;
    openEditor(static_cast<int>(*row), GearTableColumn::qty);
}

// Opens the override popup at one cell, for the user's clicks and for the tour alike. Requests
// outside the rows, on columns other than quantity and spare, or on an inventory row are dropped
// before any edit state changes.
void GearListView::openEditor(int row, GearTableColumn column)
{
    if (row < 0 || row >= m_model->rowCount()
        || (column != GearTableColumn::qty && column != GearTableColumn::spare))
        return;
    const GearItem &item = m_model->row(row).item;
    if (isInventoryRow(item))
        return;
    // A copy, not the reference into the model, because a refresh may replace the rows before the
    // popup commits.
    m_editItem = item;
    m_editColumn = column;
    const QModelIndex index = m_model->index(row, static_cast<int>(column));
    // Scrolling comes before measuring: the cell's rectangle depends on the scroll position, and a
    // cell out of view would put the popup beside the table.
    m_table->scrollTo(index);
    const QRect cell = m_table->visualRect(index);
    // visualRect() is relative to the viewport, which starts below the column header. Mapping from
    // the table itself would place the popup too high by the header's height.
    const QRect onScreen(m_table->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    m_popup->open(onScreen, column == GearTableColumn::qty ? item.calculated : item.spare);
}

// ---- Appearance and the tour's frames ----------------------------------------------------------

void GearListView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimized window is restored; the
    // view was not hidden by the program then and needs no new reading.
    if (event->spontaneous())
        return;
    // The first showing alone syncs the categories. From then on, changes of the active client do
    // it through the constructor's connection.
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
    // The table's events are watched, not consumed; they go on to the table as usual.
    return QWidget::eventFilter(watched, event);
}

// No layout manages this overlay, so its width is set by hand after each resize or show of the
// table. raise() keeps it above the table's other children.
void GearListView::placeTourTop()
{
    m_tourTop->setGeometry(0, 0, m_table->width(), kTourTopHeight);
    m_tourTop->raise();
}

// Registers how the gear tab's page is made; the view itself is built when the window calls the
// factory. The tab is found by its title, so that text has to match the one in
// MainWindowView::tabs(). Without a main window nothing is registered.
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
    TourManager &tour = controller.tourManager();
    // The factory keeps a reference to the tour manager and may run long after this function
    // returns, so the manager has to outlive the window's use of it.
    window->view().setTabPageFactory(tag, [&tour](const ViewContext &context) -> QWidget * {
        auto *view = new GearListView(context);
        const auto follow = [view, &tour] { view->setTourState(tour.isActive(), tour.currentStep()); };
        // The signals report later changes only; this call gives a page made in the middle of a
        // tour its present step.
        follow();
        // With the view as context object, both connections end when it is destroyed, so the
        // captured pointer is not used after that.
        QObject::connect(&tour, &TourManager::isActiveChanged, view, follow);
        QObject::connect(&tour, &TourManager::currentStepChanged, view, follow);
        return view;
    });
}

} // namespace vm
