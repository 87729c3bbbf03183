#pragma once
// The products window's content: the built-in and custom products in a sidebar, and beside it
// the selected built-in product's sheet, the selected custom product's form, or the form of a
// product being added. The pane follows from two values: adding first, then the selection.

#include "model/CustomProduct.h"
#include "model/ProductType.h"

#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>
#include <variant>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSplitter;
class QVBoxLayout;

namespace vm {

class Dialogs;
class InventoryStore;
class ProductEditForm;
class ProjectStore;
class RefreshOncePerTurn;
class WindowRegistry;

// A sidebar row: a built-in product or a custom product's id.
using ProductSel = std::variant<ProductType, QUuid>;

// A product being added, kept apart from the window: closing the window keeps what was typed,
// as edits of a stored product are kept, and the window opens on it again. Added or cancelled,
// it is gone.
struct ProductDraft
{
    bool isAdding = false;
    CustomProduct product;
};

class ProductsWindowView : public QWidget
{
    Q_OBJECT

public:
    // Without a draft of its own to share, the view keeps one for as long as it lives.
    ProductsWindowView(ProjectStore &store, InventoryStore &inventoryStore, Dialogs &dialogs, QWidget *parent = nullptr,
                       std::shared_ptr<ProductDraft> draft = nullptr);
    ~ProductsWindowView() override;

    const std::optional<ProductSel> &selection() const { return m_selection; }
    bool isAdding() const { return m_draft->isAdding; }
    const CustomProduct &draft() const { return m_draft->product; }

    // The user's actions, as the buttons and the list run them.
    void choose(const ProductSel &row);
    void addProduct();
    void deleteSelected();
    // The list's delete action on the row of that custom product: the selection stays.
    void deleteFromList(QUuid id);
    void saveNewProduct();
    void saveEditedProduct(QUuid id);
    void cancelNewProduct();

    // The pane shown now: a ProductEditForm, a BuiltInProductDetailView or the placeholder.
    QWidget *pane() const { return m_pane; }
    QListWidget *list() const { return m_list; }
    QPushButton *deleteButton() const { return m_delete; }

    // Shows the stores' state now.
    void refresh();

    // The size the window opens at: 700 × 500 points, taller where the form of a new product
    // (with its preview) needs it to show whole, its "Add Product" button included; never
    // taller than the screen's available height.
    QSize openingSize() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Asks before deleting a product that screens use; true when nothing stands in the way.
    bool confirmDeletion(QUuid id);
    void rebuildCustomRows();
    void refreshRows();
    // Widens the sidebar, up to its largest width, until every row's texts show whole.
    void fitSidebarToRows();
    void showPane();
    ProductEditForm *makeForm(bool isNew);
    void addToInventory(const CustomProduct &product);

    ProjectStore &m_store;
    InventoryStore &m_inventoryStore;
    Dialogs &m_dialogs;
    std::optional<ProductSel> m_selection;
    std::shared_ptr<ProductDraft> m_draft;

    QSplitter *m_split = nullptr;
    QListWidget *m_list = nullptr;
    QListWidgetItem *m_customHeader = nullptr;
    QPushButton *m_delete = nullptr;
    QVBoxLayout *m_paneLayout = nullptr;
    QWidget *m_pane = nullptr;
    // What the pane shows, to keep it while that does not change.
    QString m_paneKey;
    std::unique_ptr<RefreshOncePerTurn> m_refresh;
};

inline const QString kAddToInventoryFailedTitle = QStringLiteral("Could not add to inventory");

// Registers the window under kProductsWindowID ("Products", at its openingSize). A product being
// added when the window closes is there again when it opens.
void registerProductsWindow(WindowRegistry &registry, ProjectStore &store, InventoryStore &inventoryStore,
                            Dialogs &dialogs);

} // namespace vm
