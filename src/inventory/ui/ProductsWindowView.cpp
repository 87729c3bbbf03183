/*
 * Shows the built-in and custom products in a list beside a pane for the chosen one, and turns
 * clicks, keys and form callbacks into store calls. What is shown follows from the draft, the
 * selection and the stores: a handler changes one of these and calls refresh(), which brings rows,
 * sidebar and pane in line, while store signals only schedule that refresh. The draft is shared
 * with the window's registration, so a half-entered product outlives the view.
 */
#include "inventory/ui/ProductsWindowView.h"

#include "app/AppColors.h"
#include "app/Dialogs.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/WindowRegistry.h"
#include "app/widgets/CaptionLabel.h"
#include "app/widgets/Divider.h"
#include "app/widgets/RefreshOncePerTurn.h"
#include "inventory/InventoryStore.h"
#include "inventory/ProductSheetText.h"
#include "inventory/ui/BuiltInProductDetailView.h"
#include "inventory/ui/ProductEditForm.h"
#include "inventory/ui/ProductPage.h"
#include "store/ProjectStore.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {
namespace {

// Holds a QUuid for a custom product and an int for a built-in one; section headers carry nothing
// here.
constexpr int kSelRole = Qt::UserRole;
// The sidebar opens at 260, and fitSidebarToRows() widens it to suit its rows, up to 320.
constexpr int kSidebarMinWidth = 220;
constexpr int kSidebarWidth = 260;
constexpr int kSidebarMaxWidth = 320;
constexpr int kOpeningWidth = 700;
constexpr int kOpeningHeight = 500;

// A sidebar row: the name, then the resolution with the size on its right; a name longer
// than the sidebar's largest width ends in "…".
class ProductRow : public QWidget
{
public:
    explicit ProductRow(QWidget *parent) : QWidget(parent)
    {
        // The name has the row's whole width; the size stands on the right of the line below,
        // beside the resolution, so a long name does not meet it.
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(8, 4, 8, 4);
        grid->setVerticalSpacing(2);
        m_title = new CaptionLabel(QString(), 13, primaryTextColor(parent), this);
        m_subtitle = new CaptionLabel(QString(), 10, secondaryTextColor(parent), this);
        m_size = new CaptionLabel(QString(), 10, tertiaryTextColor(parent), this);
        // Fixed, so that the size column takes just the width of its text and the resolution gets
        // the rest.
        m_size->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        m_size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(m_title, 0, 0, 1, 2);
        grid->addWidget(m_subtitle, 1, 0);
        grid->addWidget(m_size, 1, 1);
        grid->setColumnStretch(0, 1);
        // Lets mouse presses through to the list, which does the selecting.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Hides QWidget::show(): this one fills in the texts and does not change the row's visibility.
    void show(const ProductRowText &text)
    {
        m_title->setText(text.title);
        m_subtitle->setText(text.subtitle);
        m_size->setText(text.size);
        // With a fixed size policy the label's width comes from its hint, so the layout has to be
        // told that the hint may have changed.
        m_size->updateGeometry();
    }

private:
    CaptionLabel *m_title;
    CaptionLabel *m_subtitle;
    CaptionLabel *m_size;
};

// Without item flags the header can be neither selected nor activated. The list is asked for its
// colour only; the caller adds the item, and from then on the list owns it.
QListWidgetItem *sectionHeader(const QString &title, QListWidget *list)
{
    auto *item = new QListWidgetItem(title);
    item->setFlags(Qt::NoItemFlags);
    item->setFont(uiFont(11, QFont::DemiBold));
    item->setForeground(secondaryTextColor(list));
    item->setSizeHint(QSize(0, 26));
    return item;
}

// The type of the stored value tells the two kinds of product apart. A null item, or a header with
// no data, gives no selection.
std::optional<ProductSel> rowSelection(const QListWidgetItem *item)
{
    const QVariant value = item ? item->data(kSelRole) : QVariant();
    if (value.typeId() == QMetaType::QUuid)
        return ProductSel(value.toUuid());
    if (value.typeId() == QMetaType::Int)
        return ProductSel(static_cast<ProductType>(value.toInt()));
    return std::nullopt;
}

// The inverse of rowSelection(): the enum travels as an int and is cast back there, so both must
// change together.
QVariant selData(const ProductSel &sel)
{
    if (const auto *id = std::get_if<QUuid>(&sel))
        return QVariant(*id);
    return QVariant(static_cast<int>(std::get<ProductType>(sel)));
}

// The pointer leads into the store's own list and holds only until that list changes, so callers
// copy the product before they write. An unknown id gives nullptr.
const CustomProduct *findProduct(const ProjectStore &store, QUuid id)
{
    for (const CustomProduct &product : store.customProducts()) {
        if (product.id == id)
            return &product;
    }
    return nullptr;
}

} // namespace

// Without a draft passed in, the view makes its own, so m_draft is never null. The stores and the
// dialogs are kept by reference and must outlive the view.
ProductsWindowView::ProductsWindowView(ProjectStore &store, InventoryStore &inventoryStore, Dialogs &dialogs,
                                       QWidget *parent, std::shared_ptr<ProductDraft> draft)
    : QWidget(parent), m_store(store), m_inventoryStore(inventoryStore), m_dialogs(dialogs),
      m_draft(draft ? std::move(draft) : std::make_shared<ProductDraft>())
{
    // Made before the rest, because the store connections and the refresh() at the end of this
    // constructor use it.
    m_refresh = std::make_unique<RefreshOncePerTurn>(this, [this] { refresh(); });
    setMinimumSize(640, 420);
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(Qt::Horizontal, this);
    m_split = split;
    root->addWidget(split);

    auto *sidebar = new QWidget(split);
    sidebar->setMinimumWidth(kSidebarMinWidth);
    sidebar->setMaximumWidth(kSidebarMaxWidth);
    auto *sideColumn = new QVBoxLayout(sidebar);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(0);
    m_list = new QListWidget(sidebar);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->installEventFilter(this);
    // The header takes row 0 and the built-in products the rows after it. They are never removed,
    // and rebuildCustomRows() counts on these positions.
    m_list->addItem(sectionHeader(QStringLiteral("Built-In Products"), m_list));
    for (const ProductType product : builtInLEDProducts()) {
        auto *item = new QListWidgetItem;
        item->setData(kSelRole, selData(product));
        m_list->addItem(item);
        auto *row = new ProductRow(m_list);
        // A widget set on an item does not size its row, so the item takes the hint itself. The
        // row is still empty here; refreshRows() fills in its texts.
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
    }
    // Answers the user's choices only, since the view blocks the list's signals while it changes
    // rows or selection itself. An emptied selection is ignored and leaves m_selection as it was.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = m_list->selectedItems();
        if (!chosen.isEmpty())
            if (const std::optional<ProductSel> row = rowSelection(chosen.first()))
                choose(*row);
    });
    sideColumn->addWidget(m_list, 1);
    sideColumn->addWidget(new Divider(0, sidebar));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    auto *add = new QPushButton(symbolIcon(QStringLiteral("plus"), primaryTextColor(this), 14),
                                QStringLiteral("Add Product"), sidebar);
    add->setFlat(true);
    add->setContentsMargins(8, 8, 8, 8);
    connect(add, &QPushButton::clicked, this, &ProductsWindowView::addProduct);
    bar->addWidget(add);
    bar->addStretch(1);
    const QColor red(255, 59, 48);
    m_delete = new QPushButton(symbolIcon(QStringLiteral("trash"), red, 14), QStringLiteral("Delete"), sidebar);
    m_delete->setFlat(true);
    m_delete->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 8px; border: none; }").arg(cssRgba(red)));
    add->setStyleSheet(QStringLiteral("QPushButton { padding: 8px; border: none; }"));
    connect(m_delete, &QPushButton::clicked, this, &ProductsWindowView::deleteSelected);
    bar->addWidget(m_delete);
    sideColumn->addLayout(bar);
    sidebar->resize(260, sidebar->height());

    auto *detail = new QWidget(split);
    detail->setMinimumWidth(360);
    m_paneLayout = new QVBoxLayout(detail);
    m_paneLayout->setContentsMargins(0, 0, 0, 0);
    split->addWidget(sidebar);
    split->addWidget(detail);
    // Extra window width goes to the pane; the sidebar, left at factor 0, keeps its own.
    split->setStretchFactor(1, 1);
    split->setSizes({kSidebarWidth, 440});
    split->setChildrenCollapsible(false);

    // An edit in the form reaches the store and can come back as a signal while that edit is still
    // running, so the handlers only schedule a refresh.
    connect(&m_store, &ProjectStore::customProductsChanged, this, [this] { m_refresh->schedule(); });
    connect(&m_store, &ProjectStore::useMetricChanged, this, [this] { m_refresh->schedule(); });
    connect(&m_inventoryStore, &InventoryStore::inventoriesChanged, this, [this] { m_refresh->schedule(); });
    refresh();
}

ProductsWindowView::~ProductsWindowView()
{
    // A field of the form may hold focus, and leaving it takes its typed text through this view:
    // the form lets go of focus and goes while the view is still whole, not in the base class's
    // teardown.
    if (m_pane) {
        m_pane->hide();
        // Deleted at once, because deleteLater() would leave the pane to the base class after all.
        delete m_pane;
        m_pane = nullptr;
    }
}

void ProductsWindowView::choose(const ProductSel &row)
{
    m_selection = row;
    refresh();
}

// Assigns through the pointer instead of making a new draft object, so that the window's
// registration, which shares it, sees the change. A draft that is already open is replaced.
void ProductsWindowView::addProduct()
{
    *m_draft = ProductDraft{true, CustomProduct()};
    m_selection.reset();
    refresh();
}

bool ProductsWindowView::confirmDeletion(QUuid id)
{
    // Screens built of the product change product with it: the user says so first.
    const std::optional<DeleteProductQuestion> question =
        deleteCustomProductQuestion(id, m_store.customProducts(), m_store.walls());
    // No question means that nothing needs confirming, which counts as a yes.
    return !question || m_dialogs.confirm(question->title, question->text, question->confirmLabel);
}

// A refused confirmation returns before anything changes and keeps the selection. For a built-in
// product nothing is deleted, and only the selection is cleared.
void ProductsWindowView::deleteSelected()
{
    if (m_selection) {
        if (const auto *id = std::get_if<QUuid>(&*m_selection)) {
            if (!confirmDeletion(*id))
                return;
            m_store.deleteCustomProduct(*id);
        }
    }
    m_selection.reset();
    refresh();
}

// Serves the Delete key and takes the id from the list's current row, so m_selection is left
// alone. If it named the deleted product, showPane() no longer finds it and shows the placeholder.
void ProductsWindowView::deleteFromList(QUuid id)
{
    if (!confirmDeletion(id))
        return;
    m_store.deleteCustomProduct(id);
    refresh();
}

void ProductsWindowView::cancelNewProduct()
{
    *m_draft = ProductDraft();
    refresh();
}

// Both callers store the product first, so a failure here brings a warning but does not undo the
// save.
void ProductsWindowView::addToInventory(const CustomProduct &product)
{
    if (!product.addToInventory)
        return;
    const QString inventoryID = product.targetInventoryID.isEmpty() ? QStringLiteral("GENERIC") : product.targetInventoryID;
    QString reason;
    const InventoryStore::AddItemResult result =
        m_inventoryStore.addItem(fullName(product), inventoryID, QStringLiteral("Fixtures"), QString(), &reason);
    // A name listed already is the one expected outcome of saving again.
    if (result == InventoryStore::AddItemResult::failed || result == InventoryStore::AddItemResult::emptyName
        || result == InventoryStore::AddItemResult::full)
        m_dialogs.warn(kAddToInventoryFailedTitle,
                       QString::fromUtf8("\u201C") + fullName(product)
                           + QString::fromUtf8("\u201D could not be added to the \u201C") + inventoryID
                           + QString::fromUtf8("\u201D inventory."),
                       reason);
}

void ProductsWindowView::saveNewProduct()
{
    // Copied first, because the next line resets the draft that holds it. The reset in turn comes
    // before the store calls, so that a refresh they set off finds no open draft.
    const CustomProduct product = m_draft->product;
    *m_draft = ProductDraft();
    m_store.addCustomProduct(product);
    addToInventory(product);
    // Selecting the saved id turns the pane's key from new: into custom:, which replaces the
    // draft's form with one bound to the stored product.
    m_selection = product.id;
    refresh();
}

// The form has written its edits to the store by now, so the product found here is the edited one.
// If it has been deleted meanwhile, nothing is saved.
void ProductsWindowView::saveEditedProduct(QUuid id)
{
    const CustomProduct *found = findProduct(m_store, id);
    if (!found)
        return;
    // A copy, since found points into the list that the update may change.
    const CustomProduct product = *found;
    m_store.updateCustomProduct(product);
    addToInventory(product);
    refresh();
}

// Takes Delete and Backspace only when the current row is a custom product, and keeps that key
// from the list. On other rows the key goes on to the list as usual.
bool ProductsWindowView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            const std::optional<ProductSel> row = rowSelection(m_list->currentItem());
            if (row)
                if (const auto *id = std::get_if<QUuid>(&*row)) {
                    deleteFromList(*id);
                    return true;
                }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProductsWindowView::refresh()
{
    m_refresh->done();
    rebuildCustomRows();
    // New rows start empty and unselected, so they are filled after the rebuild. The sidebar is
    // measured after that, because the row widths come from the texts.
    refreshRows();
    fitSidebarToRows();
    // Built-in products cannot be deleted, so the button shows for a custom selection only.
    m_delete->setVisible(m_selection && std::holds_alternative<QUuid>(*m_selection));
    showPane();
}

void ProductsWindowView::rebuildCustomRows()
{
    // The rows after the built-in ones stand for the custom products in list order; they are
    // rebuilt only when the ids change.
    const int firstCustom = 1 + static_cast<int>(builtInLEDProducts().size());
    const std::vector<CustomProduct> &products = m_store.customProducts();
    std::vector<QUuid> shown;
    // firstCustom is the row of the custom header: with 3 built-in products it is 4, and the
    // custom products start at row 5.
    for (int i = firstCustom + 1; i < m_list->count(); ++i)
        shown.push_back(m_list->item(i)->data(kSelRole).toUuid());
    std::vector<QUuid> wanted;
    for (const CustomProduct &product : products)
        wanted.push_back(product.id);
    // With unchanged ids the rows are kept, and refreshRows() still updates their texts. With no
    // custom products and no header both lists are empty and false equals false, so this returns
    // too.
    if (shown == wanted && (m_customHeader != nullptr) == !wanted.empty())
        return;
    // Removing the selected row would otherwise signal a changed selection and lead through
    // choose() to a refresh in the middle of the rebuild.
    const QSignalBlocker blocker(m_list);
    // takeItem() hands the item over to the caller, so it is deleted here. Going from the end
    // leaves the built-in rows untouched.
    while (m_list->count() > firstCustom)
        delete m_list->takeItem(m_list->count() - 1);
    // The header was among the deleted rows, so its pointer must not survive them.
    m_customHeader = nullptr;
    if (wanted.empty())
        return;
    m_customHeader = sectionHeader(QStringLiteral("Custom Products"), m_list);
    m_list->addItem(m_customHeader);
    for (const QUuid &id : wanted) {
        auto *item = new QListWidgetItem;
        item->setData(kSelRole, QVariant(id));
        m_list->addItem(item);
        auto *row = new ProductRow(m_list);
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
    }
}

void ProductsWindowView::refreshRows()
{
    const bool metric = m_store.useMetric();
    // Setting the selection below would otherwise call choose(), which refreshes and ends up here
    // again.
    const QSignalBlocker blocker(m_list);
    QListWidgetItem *selected = nullptr;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        const std::optional<ProductSel> row = rowSelection(item);
        if (!row)
            continue;
        // Rows that pass the test above were each given a ProductRow when they were made, so the
        // cast holds.
        auto *widget = static_cast<ProductRow *>(m_list->itemWidget(item));
        if (const auto *id = std::get_if<QUuid>(&*row)) {
            if (const CustomProduct *product = findProduct(m_store, *id))
                widget->show(productRowText(*product, metric));
        } else {
            widget->show(productRowText(std::get<ProductType>(*row), metric));
        }
        // Both the kind and the value must match, so a custom id is never taken for a built-in
        // product.
        if (m_selection && *row == *m_selection)
            selected = item;
    }
    if (selected) {
        m_list->setCurrentItem(selected);
        selected->setSelected(true);
    } else {
        // The current item goes as well as the highlight, because the Delete key acts on the
        // current row.
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
    }
}

// Only ever widens the sidebar; a narrower set of rows leaves it as it stands.
void ProductsWindowView::fitSidebarToRows()
{
    int widest = 0;
    for (int i = 0; i < m_list->count(); ++i) {
        if (const QWidget *row = m_list->itemWidget(m_list->item(i)))
            widest = std::max(widest, row->sizeHint().width());
    }
    // The list's frame and its scroll bar take their share of the sidebar too.
    const int wanted = std::clamp(widest + 2 * m_list->frameWidth()
                                      + m_list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_list),
                                  kSidebarMinWidth, kSidebarMaxWidth);
    QList<int> sizes = m_split->sizes();
    if (sizes.size() != 2 || sizes[0] >= wanted)
        return;
    // The pane gives up the width; a user who made the sidebar wider keeps it.
    const int total = sizes[0] + sizes[1];
    // With a widest row of 250 and a scroll bar of 16, wanted is 266, and a split of 260 and 440
    // becomes 266 and 434. The pane is left at least 1, and the splitter applies its minimum
    // width.
    m_split->setSizes({wanted, std::max(total - wanted, 1)});
}

// For a stored product m_selection must hold a custom id, or std::get throws; showPane() sees to
// that before it calls. The form has no parent until the pane layout takes it.
ProductEditForm *ProductsWindowView::makeForm(bool isNew)
{
    ProductEditForm::Binding binding;
    std::function<void()> onSave;
    std::function<void()> onCancel;
    if (isNew) {
        binding.read = [this] { return &m_draft->product; };
        binding.write = [this](const CustomProduct &product) { m_draft->product = product; };
        onSave = [this] { saveNewProduct(); };
        onCancel = [this] { cancelNewProduct(); };
    } else {
        // The id is fixed when the form is made, so the form keeps to its own product even after
        // the selection moves on.
        const QUuid id = std::get<QUuid>(*m_selection);
        binding.read = [this, id] { return findProduct(m_store, id); };
        // Edits of a stored product go into the store's list at once, and are saved.
        binding.write = [this](const CustomProduct &product) {
            // The store hands out its list as const, so a changed copy replaces it. If the product
            // is gone, no entry matches and nothing is written.
            std::vector<CustomProduct> products = m_store.customProducts();
            for (CustomProduct &stored : products) {
                if (stored.id == product.id) {
                    stored = product;
                    m_store.setCustomProducts(std::move(products));
                    m_store.saveCustomProducts();
                    // The list has been moved from, so the loop must not go on.
                    return;
                }
            }
        };
        onSave = [this, id] { saveEditedProduct(id); };
        onCancel = [] {};
    }
    auto *form = new ProductEditForm(std::move(binding), isNew, m_store.useMetric(), m_dialogs, std::move(onSave),
                                     std::move(onCancel));
    form->setInventories(m_inventoryStore.inventories());
    return form;
}

// The key names what the pane should show, and an empty one stands for the placeholder. An open
// draft comes before the selection, so a row chosen meanwhile shows its pane only once the draft
// is closed.
void ProductsWindowView::showPane()
{
    const bool metric = m_store.useMetric();
    QString key;
    if (m_draft->isAdding) {
        key = QStringLiteral("new:") + m_draft->product.id.toString();
    } else if (m_selection && std::holds_alternative<ProductType>(*m_selection)) {
        // The unit is part of this key because the built-in view takes it only at construction:
        // product 2 in metric gives builtIn:2:1. A form can switch units in place and needs no
        // such part.
        key = QStringLiteral("builtIn:%1:%2").arg(static_cast<int>(std::get<ProductType>(*m_selection))).arg(metric);
    } else if (m_selection && findProduct(m_store, std::get<QUuid>(*m_selection))) {
        key = QStringLiteral("custom:") + std::get<QUuid>(*m_selection).toString();
    }
    // Keeping the pane keeps the form's focus and cursor, since typing in it leads back here.
    // m_pane is tested as well because on the first call an empty key equals the still empty
    // m_paneKey.
    if (key == m_paneKey && m_pane) {
        if (auto *form = qobject_cast<ProductEditForm *>(m_pane)) {
            form->setUseMetric(metric);
            form->setInventories(m_inventoryStore.inventories());
        }
        return;
    }
    m_paneKey = key;
    if (m_pane) {
        // The call may come from a button of this very pane, so the deletion waits for the event
        // loop; hiding it keeps two panes from showing together.
        m_pane->hide();
        m_pane->deleteLater();
    }
    if (m_draft->isAdding) {
        m_pane = makeForm(true);
    } else if (key.startsWith(QStringLiteral("builtIn:"))) {
        m_pane = new BuiltInProductDetailView(std::get<ProductType>(*m_selection), metric);
    } else if (key.startsWith(QStringLiteral("custom:"))) {
        m_pane = makeForm(false);
    } else {
        m_pane = new QWidget;
        auto *column = new QVBoxLayout(m_pane);
        QLabel *text = tintedLabel(QStringLiteral("Select a product to view its specs,\nor add a custom product."),
                                   secondaryTextColor(this), m_pane);
        text->setAlignment(Qt::AlignCenter);
        text->setObjectName(QStringLiteral("placeholder"));
        column->addWidget(text, 0, Qt::AlignCenter);
    }
    // The pane was made without a parent; the layout gives it to the detail widget, which owns it
    // from here.
    m_paneLayout->addWidget(m_pane);
}

QSize ProductsWindowView::openingSize() const
{
    // The new product's form at its tallest before an inventory is chosen: a typed name brings
    // in the preview, a power figure its third line.
    CustomProduct sample;
    sample.name = QStringLiteral("Sample");
    sample.wattsPerPanel = 1;
    ProductEditForm::Binding binding;
    binding.read = [&sample] { return &sample; };
    binding.write = [&sample](const CustomProduct &product) { sample = product; };
    // Declared after sample and so destroyed before it, since its binding refers to sample. It is
    // only measured, never shown.
    ProductEditForm probe(std::move(binding), true, m_store.useMetric(), m_dialogs, [] {}, [] {});
    // A widget that is not shown has not been polished yet; without this the hint could miss the
    // style's fonts and spacing.
    probe.ensurePolished();
    const int formHeight = probe.widget()->sizeHint().height();
    // A form of 450 opens at 500 and one of 620 at 620. With 600 free on the screen the latter is
    // cut to 600, but the result never falls below the view's minimum height.
    int height = std::max(kOpeningHeight, formHeight);
    if (const QScreen *shown = screen())
        height = std::min(height, shown->availableGeometry().height());
    return {kOpeningWidth, std::max(height, minimumHeight())};
}

// The draft is made once and kept by the factory, so each view it creates gets the same one and an
// unfinished product comes back with the window. The stores and dialogs are captured by reference
// and must outlive the factory's use.
void registerProductsWindow(WindowRegistry &registry, ProjectStore &store, InventoryStore &inventoryStore,
                            Dialogs &dialogs)
{
    registry.registerWindow({QString::fromLatin1(kProductsWindowID), QStringLiteral("Products"), QSize(),
                             [&store, &inventoryStore, &dialogs, draft = std::make_shared<ProductDraft>()] {
                                 auto *view = new ProductsWindowView(store, inventoryStore, dialogs, nullptr, draft);
                                 view->resize(view->openingSize());
                                 return view;
                             }});
}

} // namespace vm
