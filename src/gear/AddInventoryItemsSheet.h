#pragma once
// "Add Inventory Items": pick items of one client inventory, set a quantity for each, and add
// them to the gear list as manual additions in one store write. The sheet's client, search and
// picks belong to one opening; the inventories are only read.

#include "app/widgets/RefreshOncePerTurn.h"
#include "model/InventoryItemPicker.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

namespace vm {

class DropdownLabel;
class InventoryStore;
class NumberField;
class ProjectStore;

class AddInventoryItemsSheet : public QDialog
{
    Q_OBJECT

public:
    // Wide enough for the items and the picks side by side.
    static constexpr int kWidth = 760;
    static constexpr int kMinHeight = 520;
    static constexpr int kMaxHeight = 700;
    // The client menu's least width; it widens to show a longer name whole.
    static constexpr int kClientFaceMinWidth = 200;
    // Rows each list shows at least.
    static constexpr int kVisibleRows = 8;
    // One row of either list, and a box of that many rows.
    static int listRowHeight();
    static int listBoxHeight(int rows);

    AddInventoryItemsSheet(ProjectStore &store, const InventoryStore &inventory, QWidget *parent = nullptr);
    ~AddInventoryItemsSheet() override;

    // ---- State -----------------------------------------------------------------------------
    const QString &selectedClientID() const { return m_selectedClientID; }
    void selectClient(const QString &id);
    const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    const std::vector<PendingInventoryItem> &pendingItems() const { return m_pending; }
    QString clientMenuTitle() const;
    std::vector<AvailableInventoryItem> availableItems() const;

    // ---- Operations ------------------------------------------------------------------------
    void addPendingItem(const QString &name, int64_t stock);
    void removePendingItem(const QUuid &id);
    void setPendingQuantity(const QUuid &id, int64_t qty);
    // Writes every pending item in one store call, then closes.
    void confirm();

    // ---- Parts, for tests ------------------------------------------------------------------
    DropdownLabel *clientFace() const { return m_clientFace; }
    QMenu *clientMenu() const { return m_clientMenu; }
    QLineEdit *searchField() const { return m_search; }
    QListView *itemsList() const { return m_items; }
    QLabel *itemsEmptyLabel() const { return m_itemsEmpty; }
    // The picks' name labels, in list order.
    const std::vector<QLabel *> &pendingNames() const { return m_pendingNames; }
    QWidget *clientBlock() const { return m_clientBlock; }
    QWidget *pendingBlock() const { return m_pendingBlock; }
    QLabel *pendingCaption() const { return m_pendingCaption; }
    // The picks' own scrolling area.
    QScrollArea *pendingList() const { return m_pendingScroll; }
    const std::vector<NumberField *> &quantityFields() const { return m_qtyFields; }
    const std::vector<QToolButton *> &removeButtons() const { return m_removeButtons; }
    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    class ItemsModel;

    void scheduleRefresh() { m_refreshTurn.schedule(); }
    void refresh();
    void rebuildPendingRows();
    void fillClientMenu();
    QWidget *buildBody();
    QWidget *buildButtonRow();

    ProjectStore &m_store;
    const InventoryStore &m_inventory;
    QString m_selectedClientID;
    QString m_searchText;
    std::vector<PendingInventoryItem> m_pending;
    // The ids the pending rows were last built for.
    std::vector<QUuid> m_builtPendingIDs;

    DropdownLabel *m_clientFace = nullptr;
    QMenu *m_clientMenu = nullptr;
    QWidget *m_clientBlock = nullptr;
    QLineEdit *m_search = nullptr;
    QToolButton *m_clearSearch = nullptr;
    QListView *m_items = nullptr;
    ItemsModel *m_itemsModel = nullptr;
    QStackedLayout *m_itemsPages = nullptr;
    QLabel *m_itemsEmpty = nullptr;
    QWidget *m_pendingBlock = nullptr;
    QLabel *m_pendingCaption = nullptr;
    QScrollArea *m_pendingScroll = nullptr;
    QVBoxLayout *m_pendingRows = nullptr;
    std::vector<QLabel *> m_pendingNames;
    std::vector<NumberField *> m_qtyFields;
    std::vector<QToolButton *> m_removeButtons;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
    RefreshOncePerTurn m_refreshTurn{this, [this] { refresh(); }};
};

// Opens the sheet over the window, window-modal, deleted when closed: the "Add Items" button's
// action.
AddInventoryItemsSheet *openAddInventoryItemsSheet(ProjectStore &store, const InventoryStore &inventory,
                                                   QWidget *parent);

} // namespace vm
