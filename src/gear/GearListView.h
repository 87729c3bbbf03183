#pragma once
// The "Gear List" tab: every gear line of the project in a sortable table, with spares, totals,
// the active client inventory's stock and the row buttons; Qty and Spare are edited in a popup
// and stored as overrides by item name. Above the table a header with the inventory badge, the
// row count and the list-wide controls; at its left the category sidebar. It holds the tab's
// view state (search, category, sort, the unused inventory rows, the tour's state), which
// starts afresh each time the tab is shown.

#include "app/ViewContext.h"
#include "model/GearListRows.h"
#include "model/GearListSidebar.h"
#include "app/widgets/RefreshOncePerTurn.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QTableView;

namespace vm {

class AddInventoryItemsSheet;
class AppController;
class GearCategoryRow;
class GearOverridePopup;
class GearTemplateSheet;
class InventoryBadge;
class GearTableModel;

class GearListView : public QWidget
{
    Q_OBJECT

public:
    // The tour's cut-out over the column headers and the first rows.
    static constexpr int kTourTopHeight = 132;

    explicit GearListView(const ViewContext &context, QWidget *parent = nullptr);
    ~GearListView() override;

    // ---- View state -----------------------------------------------------------------------
    const QString &searchText() const { return m_filter.searchText; }
    void setSearchText(const QString &text);
    const std::optional<GearCategory> &selectedCategory() const { return m_filter.category; }
    void setSelectedCategory(const std::optional<GearCategory> &category);
    const GearSortOrder &sortOrder() const { return m_sortOrder; }
    void setSortOrder(const GearSortOrder &order);
    // A click on a column's header; columns without a key ignore it.
    void clickHeader(GearTableColumn column);
    bool showUnused() const { return m_showUnused; }
    void setShowUnused(bool show);
    // The tour connects its state here; at its gear-list step the first line's Qty editor opens.
    void setTourState(bool active, int step);

    // ---- As of the last refresh -------------------------------------------------------------
    const std::vector<GearItem> &gearList() const { return m_gearList; }
    const std::vector<GearItem> &unusedRows() const { return m_unusedRows; }
    const std::vector<GearItem> &displayedItems() const { return m_displayed; }
    const GearCategoryCounts &categoryCounts() const { return m_counts; }
    bool isShowingEmptyState() const;

    // ---- Writes, all through the store ----------------------------------------------------
    void commitQuantity(const GearItem &item, int64_t value);
    void commitSpare(const GearItem &item, int64_t value);
    // Removes the override of the item's name.
    void resetItemOverride(const GearItem &item);
    void removeManualAddition(const GearItem &item);
    // Files additions under the active inventory's categories; writes only when one moved.
    void syncAdditionCategories();
    // Clears every override in one write.
    void resetAllOverrides();

    // ---- Sheets ------------------------------------------------------------------------------
    AddInventoryItemsSheet *openAddItemsSheet();
    GearTemplateSheet *openTemplateSheet();

    // Opens the popup under the Qty or Spare cell of a displayed row (not an inventory row).
    void openEditor(int row, GearTableColumn column);

    // ---- Parts, for the tour and for tests --------------------------------------------------
    QTableView *table() const { return m_table; }
    GearTableModel *model() const { return m_model; }
    GearOverridePopup *popup() const { return m_popup; }
    QWidget *tourTop() const { return m_tourTop; }
    QWidget *emptyState() const { return m_emptyState; }
    QWidget *header() const { return m_header; }
    QWidget *sidebar() const { return m_sidebar; }
    InventoryBadge *inventoryBadge() const { return m_badge; }
    QLabel *rowCountLabel() const { return m_rowCount; }
    QPushButton *unusedToggle() const { return m_unusedToggle; }
    QLineEdit *searchField() const { return m_search; }
    QPushButton *templatesButton() const { return m_templatesButton; }
    QLabel *templatesHint() const { return m_templatesHint; }
    QPushButton *addItemsButton() const { return m_addItemsButton; }
    QPushButton *resetOverridesButton() const { return m_resetOverridesButton; }
    // "All Categories" first, then one row per category in declaration order.
    const std::vector<GearCategoryRow *> &categoryRows() const { return m_categoryRows; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // At most one refresh per event-loop turn, however many changes asked for one.
    void scheduleRefresh();
    void refresh();
    void updateSortIndicator();
    void openTourEditorIfDue();
    void placeTourTop();
    QWidget *buildHeader();
    QWidget *buildSidebar();
    // Widens a figure column to its widest number, never below its usual width.
    void fitFigureColumns();
    // Each row as tall as its notes, wrapped in the item column, need.
    void fitRowHeights();
    void refreshHeader();
    void refreshSidebar();

    ViewContext m_context;
    GearListFilter m_filter;
    GearSortOrder m_sortOrder = defaultGearSortOrder();
    bool m_showUnused = false;
    bool m_tourActive = false;
    int m_tourStep = -1;

    std::vector<GearItem> m_gearList;
    std::vector<GearItem> m_unusedRows;
    std::vector<GearItem> m_displayed;
    GearCategoryCounts m_counts;
    // The row the tour's editor last opened on, by position and name (ids are new each time).
    std::optional<std::pair<size_t, QString>> m_tourOpened;
    // The line and cell the popup edits, kept by name.
    GearItem m_editItem;
    GearTableColumn m_editColumn = GearTableColumn::qty;

    RefreshOncePerTurn m_refreshTurn{this, [this] { refresh(); }};
    bool m_appeared = false;

    QStackedLayout *m_body = nullptr;
    // The sidebar, a divider and the table.
    QWidget *m_listPage = nullptr;
    QTableView *m_table = nullptr;
    GearTableModel *m_model = nullptr;
    GearOverridePopup *m_popup = nullptr;
    QWidget *m_tourTop = nullptr;
    QWidget *m_emptyState = nullptr;
    QWidget *m_header = nullptr;
    InventoryBadge *m_badge = nullptr;
    QLabel *m_rowCount = nullptr;
    QPushButton *m_unusedToggle = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_templatesButton = nullptr;
    QLabel *m_templatesHint = nullptr;
    QPushButton *m_addItemsButton = nullptr;
    QPushButton *m_resetOverridesButton = nullptr;
    QWidget *m_sidebar = nullptr;
    std::vector<GearCategoryRow *> m_categoryRows;
};

// Builds the tab into the controller's main window each time "Gear List" is chosen.
// Call after controller.start().
void attachGearListTab(AppController &controller);

} // namespace vm
