/*
 * Runs the dialog in which the user picks items from a client's inventory and adds them to the
 * project. Its state is the selected client, the search text and the pending picks; handlers
 * change that state and schedule a refresh, and refresh() derives what the widgets show from it.
 * Available items go through a model and a painting delegate, while the picks are real widgets,
 * rebuilt when their ids change. Quantity fields write straight into the picks. The project store
 * is touched only in confirm(), so cancelling drops the picks without a trace.
 */
#include "gear/AddInventoryItemsSheet.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "app/widgets/NumberField.h"
#include "app/widgets/OneLineLabel.h"
#include "editor/form/DropdownLabel.h"
#include "gear/GearSheetHeader.h"
#include "grid/RenderColors.h"
#include "inventory/InventoryStore.h"
#include "store/ProjectStore.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

// The paddings serve the painted item rows, listRowHeight() and the widget rows of the picks
// alike; changing them in one place only would put the two lists out of step.
constexpr int kRowPadX = 10;
constexpr int kRowPadY = 7;
constexpr int kPlusSize = 16;

// Used by the delegate and by the pick rows, so the stock reads the same in both lists.
QString stockText(int64_t stock)
{
    return QString::number(stock) + QStringLiteral(" in stock");
}

// The items box and the pending box: the text background in a rounded rectangle with a hairline.
class RoundedBox : public QWidget
{
public:
    explicit RoundedBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The inset is half the 0.5 pen width, so the outline, which is centred on the path, stays
        // inside the widget instead of being clipped at its edges.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), 8, 8);
        // The fill goes first, or it would cover the inner half of the outline. The corners
        // outside the path stay unpainted and show the parent.
        p.fillPath(shape, palette().color(QPalette::Base));
        p.setPen(QPen(separatorColor(this), 0.5));
        p.drawPath(shape);
    }
};

// The search row's rounded field on the quaternary fill.
class SearchRow : public QWidget
{
public:
    explicit SearchRow(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // No inset as in RoundedBox, because no outline is drawn.
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        QColor fill = primaryTextColor(this);
        // The text colour at low opacity gives the fill, a little stronger on a dark appearance,
        // where 0.05 becomes 0.08.
        fill.setAlphaF(isLightAppearance(this) ? 0.05 : 0.08);
        p.fillPath(shape, fill);
    }
};

QLabel *sectionCaption(const QString &text, QWidget *parent)
{
    // Upper case is applied to this first text only; code that changes the caption later has to do
    // it again, as refresh() does. The colour is likewise read from the parent once, here.
    auto *caption = plainLabel(text.toUpper(), parent);
    caption->setFont(uiFont(10));
    caption->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(tertiaryTextColor(parent))));
    return caption;
}

// Where a row's name line lies, left of the plus.
QRect itemNameRect(const QRect &row)
{
    // A row 300 wide leaves 280 inside the padding, and 280 - 16 for the plus - 8 for the gap
    // gives a name 256 wide. The stock line borrows the same width.
    const QRect inner = row.adjusted(kRowPadX, kRowPadY, -kRowPadX, -kRowPadY);
    const int textWidth = inner.width() - kPlusSize - 8;
    return {inner.left(), inner.top(), textWidth, QFontMetrics(uiFont(13)).height()};
}

// One available item per row: the name, its stock, and the plus; the whole row is the target.
// A name cut to the row shows whole in the row's tooltip.
class ItemRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Both paint() and helpEvent() call this, so the tooltip is decided by the very text that is
    // drawn. The font must stay the one paint() uses, or the cut would come at the wrong width.
    static QString shownName(const QStyleOptionViewItem &option, const QModelIndex &index)
    {
        return QFontMetrics(uiFont(13)).elidedText(oneLineText(index.data().toString()), Qt::ElideRight,
                                                   itemNameRect(option.rect).width());
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // Other help events, and tooltips away from a row, keep the standard handling.
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString whole = oneLineText(index.data().toString());
        // A name that fits passes an empty text, so there is no tip that merely repeats the row.
        // Returning true then marks the event as handled either way.
        showWholeTextTip(event, view, shownName(option, index) != whole ? whole : QString());
        return true;
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The height is the one listBoxHeight() counts with. It does not depend on the index,
        // which the view's uniform item sizes rely on.
        return {200, AddInventoryItemsSheet::listRowHeight()};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QWidget *view = option.widget;
        // The view hands the same painter to one row after another; without the save and restore,
        // this row's font, pen and render hint would carry over into the next.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (option.state & QStyle::State_MouseOver) {
            QColor hover = primaryTextColor(view);
            hover.setAlphaF(0.05);
            p->fillRect(option.rect, hover);
        }
        const QRect inner = option.rect.adjusted(kRowPadX, kRowPadY, -kRowPadX, -kRowPadY);
        // QRect::right() is the last pixel inside, hence the + 1. With the inside running from 10
        // to 289, the plus starts at 289 - 16 + 1 = 274 and ends on 289, leaving 266 to 273 as the
        // gap after a 256 wide name.
        const QRect plus(inner.right() - kPlusSize + 1, inner.center().y() - kPlusSize / 2, kPlusSize, kPlusSize);
        // Rendered for the view's pixel ratio to stay sharp on dense screens; an option without a
        // widget falls back to 1.0.
        p->drawPixmap(plus, symbolPixmap(QStringLiteral("plus.circle"), accentColor(), kPlusSize,
                                         view ? view->devicePixelRatioF() : 1.0));
        const QFont captionFont = uiFont(10);
        const QFontMetrics captionMetrics(captionFont);
        p->setFont(uiFont(13));
        p->setPen(primaryTextColor(view));
        const QRect nameRect = itemNameRect(option.rect);
        p->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownName(option, index));
        p->setFont(captionFont);
        p->setPen(secondaryTextColor(view));
        // The + 1 steps past the name's last pixel row and the + 2 is the gap between the lines,
        // the same 2 that listRowHeight() adds.
        const QRect stockRect(inner.left(), nameRect.bottom() + 1 + 2, nameRect.width(), captionMetrics.height());
        p->drawText(stockRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    stockText(index.data(Qt::UserRole).toLongLong()));
        // A divider under every row but the last, indented at its leading end.
        if (index.row() + 1 < index.model()->rowCount())
            p->fillRect(QRect(option.rect.left() + kRowPadX, option.rect.bottom(), option.rect.width() - kRowPadX, 1),
                        separatorColor(view));
        p->restore();
    }
};

} // namespace

// The available items as list rows, rebuilt whole when they change; the view creates only the
// rows in sight.
class AddInventoryItemsSheet::ItemsModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setItems(std::vector<AvailableInventoryItem> items)
    {
        // An unchanged list causes no reset, so a refresh brought on by something else leaves the
        // view's rows and scroll position alone.
        if (items == m_items)
            return;
        // The swap has to lie between begin and end: the view drops its indexes for the old rows
        // here and asks for the new count afterwards.
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
    }
    // Does no range check, so callers test the row first, as data() and the click handler do. The
    // reference holds until the next setItems().
    const AvailableInventoryItem &item(int row) const { return m_items[static_cast<size_t>(row)]; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: a valid parent is a row, and rows have no children.
        return parent.isValid() ? 0 : static_cast<int>(m_items.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const AvailableInventoryItem &row = item(index.row());
        if (role == Qt::DisplayRole)
            return row.name;
        // The stock travels as a bare number and the delegate words it. Naming qlonglong fixes the
        // stored type, whatever type int64_t is on the platform, to the one toLongLong() reads.
        if (role == Qt::UserRole)
            return QVariant::fromValue<qlonglong>(row.stock);
        return {};
    }

private:
    std::vector<AvailableInventoryItem> m_items;
};

// Both stores are kept as references, so they have to outlive the sheet.
AddInventoryItemsSheet::AddInventoryItemsSheet(ProjectStore &store, const InventoryStore &inventory, QWidget *parent)
    : QDialog(parent), m_store(store), m_inventory(inventory)
{
    // Window modality blocks the parent's window, so without a parent the sheet blocks the whole
    // application instead.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Add Inventory Items"));
    setFixedWidth(kWidth);
    setMinimumHeight(kMinHeight);
    setMaximumHeight(kMaxHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *titleRow = new QWidget(this);
    auto *titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(20, 20, 20, 16);
    auto *title = plainLabel(QStringLiteral("Add Inventory Items"), titleRow);
    title->setFont(uiFont(17, QFont::DemiBold));
    titleLayout->addWidget(title);
    titleLayout->addStretch(1);
    layout->addWidget(titleRow);
    layout->addWidget(new Divider(0, this));
    layout->addWidget(buildBody(), 1);
    layout->addWidget(new Divider(0, this));
    layout->addWidget(buildButtonRow());

    // Inventories edited elsewhere while the sheet is open show up in its lists, menu title and
    // texts.
    connect(&m_inventory, &InventoryStore::inventoriesChanged, this, &AddInventoryItemsSheet::scheduleRefresh);

    // Set before the first refresh(), which hides the lists when this id is empty.
    m_selectedClientID = initialPickerClientID(m_inventory.inventories(), m_inventory.activeClientID());
    // Called directly instead of scheduled, because the resize below measures the filled sheet. It
    // must come after the body and the button row are built, since it uses their widgets.
    refresh();
    // Tall enough for the lists' rows, within the sheet's bounds.
    resize(kWidth, std::clamp(layout->totalMinimumSize().height(), kMinHeight, kMaxHeight));
}

AddInventoryItemsSheet::~AddInventoryItemsSheet() = default;

QWidget *AddInventoryItemsSheet::buildBody()
{
    // No scroll area around the body: each list scrolls by itself, side by side, so both
    // show their rows at once.
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    auto *clientRow = new QHBoxLayout;
    clientRow->setSpacing(8);
    auto *clientLabel = plainLabel(QStringLiteral("Client"), content);
    clientLabel->setFixedWidth(44);
    clientLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clientLabel->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(secondaryTextColor(this))));
    m_clientFace = new DropdownLabel(6, content);
    // At least its menu's usual width, and as wide as the client's name where the row has room.
    m_clientFace->setMinimumWidth(kClientFaceMinWidth);
    m_clientFace->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_clientMenu = new QMenu(m_clientFace);
    // Filled anew at each opening, so clients added, renamed or removed since the last time are
    // shown as they are now.
    connect(m_clientMenu, &QMenu::aboutToShow, this, &AddInventoryItemsSheet::fillClientMenu);
    connect(m_clientFace, &DropdownLabel::clicked, this,
            [this] { m_clientMenu->popup(m_clientFace->mapToGlobal(QPoint(0, m_clientFace->height()))); });
    fillClientMenu();
    clientRow->addWidget(clientLabel);
    clientRow->addWidget(m_clientFace);
    clientRow->addStretch(1);
    column->addLayout(clientRow);

    // The search over both lists, then the items and the picks side by side.
    m_clientBlock = new QWidget(content);
    // Search, items and picks share this block so that refresh() can hide them together while no
    // client is selected.
    auto *block = new QVBoxLayout(m_clientBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(16);
    auto *lists = new QHBoxLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(16);
    auto *itemsColumn = new QWidget(m_clientBlock);

    auto *searchRow = new SearchRow(m_clientBlock);
    auto *searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(8, 8, 8, 8);
    searchLayout->setSpacing(6);
    auto *glass = new QLabel(searchRow);
    glass->setPixmap(symbolPixmap(QStringLiteral("magnifyingglass"), secondaryTextColor(this), 13, devicePixelRatioF()));
    m_search = new QLineEdit(searchRow);
    m_search->setFrame(false);
    m_search->setPlaceholderText(QStringLiteral("Search inventory items…"));
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    // textEdited reports the user's typing but not setText(), so the text refresh() puts into the
    // field does not come back here as a new search.
    connect(m_search, &QLineEdit::textEdited, this, &AddInventoryItemsSheet::setSearchText);
    m_clearSearch = symbolButton(QStringLiteral("xmark.circle.fill"), secondaryTextColor(this), 13, {}, searchRow);
    // Changes the search state alone; refresh() then empties the field to match.
    connect(m_clearSearch, &QToolButton::clicked, this, [this] { setSearchText({}); });
    searchLayout->addWidget(glass);
    searchLayout->addWidget(m_search, 1);
    searchLayout->addWidget(m_clearSearch);
    block->addWidget(searchRow);

    auto *itemsSection = new QVBoxLayout(itemsColumn);
    itemsSection->setContentsMargins(0, 0, 0, 0);
    itemsSection->setSpacing(8);
    itemsSection->addWidget(sectionCaption(QStringLiteral("Inventory Items"), itemsColumn));
    auto *itemsBox = new RoundedBox(itemsColumn);
    itemsBox->setMinimumHeight(listBoxHeight(kVisibleRows));
    // Two pages, the list and a message for when it is empty; refresh() picks one. The margin of 1
    // keeps them off the box's outline.
    m_itemsPages = new QStackedLayout(itemsBox);
    m_itemsPages->setContentsMargins(1, 1, 1, 1);
    m_itemsModel = new ItemsModel(this);
    m_items = new QListView(itemsBox);
    m_items->setModel(m_itemsModel);
    m_items->setItemDelegate(new ItemRowDelegate(m_items));
    // Lets the view measure one row and reuse the size, which holds because sizeHint() ignores the
    // index.
    m_items->setUniformItemSizes(true);
    m_items->setFrameShape(QFrame::NoFrame);
    // A click on a row is itself the action, so there is no selection to show or keep.
    m_items->setSelectionMode(QAbstractItemView::NoSelection);
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A permanent bar keeps the rows at one width whether or not they overflow, so names are not
    // cut differently as the list shrinks.
    m_items->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_items->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_items->setMouseTracking(true);
    // The view and its viewport each have a fill of their own; both are off so that the box's
    // background and rounded corners show.
    m_items->setAutoFillBackground(false);
    m_items->viewport()->setAutoFillBackground(false);
    m_items->setCursor(Qt::PointingHandCursor);
    connect(m_items, &QListView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.row() < m_itemsModel->rowCount()) {
            // A copy, not a reference into the model, so the name and stock stay valid even if the
            // model's rows are replaced.
            const AvailableInventoryItem item = m_itemsModel->item(index.row());
            addPendingItem(item.name, item.stock);
        }
    });
    m_itemsEmpty = plainLabel(QString(), itemsBox);
    m_itemsEmpty->setAlignment(Qt::AlignCenter);
    m_itemsEmpty->setMargin(style()->pixelMetric(QStyle::PM_LayoutLeftMargin));
    m_itemsEmpty->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(secondaryTextColor(this))));
    m_itemsPages->addWidget(m_items);
    m_itemsPages->addWidget(m_itemsEmpty);
    itemsSection->addWidget(itemsBox, 1);
    lists->addWidget(itemsColumn, 1);

    // The picks beside the items, as tall as their list and scrolling by themselves.
    m_pendingBlock = new QWidget(m_clientBlock);
    auto *pendingSection = new QVBoxLayout(m_pendingBlock);
    pendingSection->setContentsMargins(0, 0, 0, 0);
    pendingSection->setSpacing(8);
    m_pendingCaption = sectionCaption(QString(), m_pendingBlock);
    pendingSection->addWidget(m_pendingCaption);
    auto *pendingBox = new RoundedBox(m_pendingBlock);
    // The same minimum as the items box, so the two lists stand level.
    pendingBox->setMinimumHeight(listBoxHeight(kVisibleRows));
    auto *pendingFrame = new QVBoxLayout(pendingBox);
    pendingFrame->setContentsMargins(1, 1, 1, 1);
    m_pendingScroll = new QScrollArea(pendingBox);
    m_pendingScroll->setFrameShape(QFrame::NoFrame);
    // The content follows the area's width, and with no horizontal bar a long name has to be cut
    // within its row instead of scrolling sideways.
    m_pendingScroll->setWidgetResizable(true);
    m_pendingScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pendingScroll->setAutoFillBackground(false);
    m_pendingScroll->viewport()->setAutoFillBackground(false);
    auto *pendingContent = new QWidget(m_pendingScroll->viewport());
    pendingContent->setAutoFillBackground(false);
    auto *pendingColumn = new QVBoxLayout(pendingContent);
    pendingColumn->setContentsMargins(0, 0, 0, 0);
    pendingColumn->setSpacing(0);
    // The rows get a layout of their own inside the column. rebuildPendingRows() can then empty it
    // completely without taking away the stretch below, which holds a few rows at the top.
    m_pendingRows = new QVBoxLayout;
    m_pendingRows->setContentsMargins(0, 0, 0, 0);
    m_pendingRows->setSpacing(0);
    pendingColumn->addLayout(m_pendingRows);
    pendingColumn->addStretch(1);
    m_pendingScroll->setWidget(pendingContent);
    // The box's own fill shows through (setWidget turns the widget's fill on).
    pendingContent->setAutoFillBackground(false);
    pendingFrame->addWidget(m_pendingScroll);
    pendingSection->addWidget(pendingBox, 1);
    // Equal stretch splits the width evenly with the items; while this block is hidden, the items
    // take it all.
    lists->addWidget(m_pendingBlock, 1);
    block->addLayout(lists, 1);

    column->addWidget(m_clientBlock, 1);
    column->addStretch(0);
    return content;
}

int AddInventoryItemsSheet::listRowHeight()
{
    // Padding, name line, gap, stock line, padding. With line heights of 16 and 12 that is 7 + 16
    // + 2 + 12 + 7 = 44.
    return kRowPadY + QFontMetrics(uiFont(13)).height() + 2 + QFontMetrics(uiFont(10)).height() + kRowPadY;
}

// Six rows of 44 need 2 + 264 + 5 = 271. The delegate paints its dividers inside the rows, while
// the picks have Divider widgets between theirs.
int AddInventoryItemsSheet::listBoxHeight(int rows)
{
    // The box's hairline inset above and below, and a divider between rows.
    return 2 + rows * listRowHeight() + (rows - 1);
}

QWidget *AddInventoryItemsSheet::buildButtonRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), row);
    // A dialog's push buttons are auto-default otherwise, and Return typed in the search or a
    // quantity field would press one of them.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_confirm = new QPushButton(row);
    m_confirm->setStyleSheet(prominentButtonStyle(this));
    m_confirm->setAutoDefault(false);
    connect(m_confirm, &QPushButton::clicked, this, &AddInventoryItemsSheet::confirm);
    // Escape is the dialog's own reject.
    auto *confirmKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    auto *confirmEnterKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    // Return on the main keys and Enter on the keypad are different key codes, so each needs its
    // own shortcut.
    for (QShortcut *key : {confirmKey, confirmEnterKey}) {
        connect(key, &QShortcut::activated, this, [this] {
            // The shortcut calls confirm() without going through the button, so the button's
            // disabled state has to be checked here.
            if (m_confirm->isEnabled())
                confirm();
        });
    }
    layout->addWidget(m_cancel);
    layout->addWidget(m_confirm);
    return row;
}

// ---- State ---------------------------------------------------------------------------------

void AddInventoryItemsSheet::selectClient(const QString &id)
{
    m_selectedClientID = id;
    scheduleRefresh();
}

void AddInventoryItemsSheet::setSearchText(const QString &text)
{
    m_searchText = text;
    scheduleRefresh();
}

QString AddInventoryItemsSheet::clientMenuTitle() const
{
    // The prompt stands in both when no client was chosen and when the chosen one has been removed
    // while the sheet was open.
    if (const ClientInventory *selected = inventoryWithID(m_inventory.inventories(), m_selectedClientID))
        return selected->displayName;
    return QStringLiteral("Select a client…");
}

std::vector<AvailableInventoryItem> AddInventoryItemsSheet::availableItems() const
{
    // Worked out from the current state at each call, with nothing cached. The client passed on
    // may be null.
    return availableInventoryItems(inventoryWithID(m_inventory.inventories(), m_selectedClientID), m_pending,
                                   m_searchText);
}

void AddInventoryItemsSheet::fillClientMenu()
{
    m_clientMenu->clear();
    // Choosing this entry sets an empty id, which makes refresh() hide the search and both lists.
    m_clientMenu->addAction(QStringLiteral("Select a client…"), this, [this] { selectClient({}); });
    for (const ClientInventory &inventory : m_inventory.inventories()) {
        // The action keeps its own copy of the id, because the inventory the loop refers to may
        // have changed or gone by the time it is chosen.
        const QString id = inventory.id;
        m_clientMenu->addAction(menuSafeText(inventoryListText(inventory)), this, [this, id] { selectClient(id); });
    }
}

// ---- Operations ----------------------------------------------------------------------------

void AddInventoryItemsSheet::addPendingItem(const QString &name, int64_t stock)
{
    // The fresh id, not the name, identifies a pick from here on: removal, quantity edits and row
    // rebuilding go by it. The quantity starts at 1.
    m_pending.push_back({newUuid(), name, 1, stock});
    scheduleRefresh();
}

void AddInventoryItemsSheet::removePendingItem(const QUuid &id)
{
    std::erase_if(m_pending, [&](const PendingInventoryItem &item) { return item.id == id; });
    scheduleRefresh();
}

void AddInventoryItemsSheet::setPendingQuantity(const QUuid &id, int64_t qty)
{
    // No refresh follows: the edited field already shows the number, and the caption and confirm
    // button count picks, not quantities.
    for (PendingInventoryItem &item : m_pending) {
        if (item.id == id)
            item.qty = qty;
    }
}

void AddInventoryItemsSheet::confirm()
{
    // A quantity still being typed counts, as if its field had been left.
    for (NumberField *field : m_qtyFields)
        Q_EMIT field->editingFinished();
    // Looked up after the fields have been flushed and used only within this call. It is null if
    // the client has gone, while the id is still passed on.
    const ClientInventory *selected = inventoryWithID(m_inventory.inventories(), m_selectedClientID);
    std::vector<ManualAddition> additions;
    additions.reserve(m_pending.size());
    for (const PendingInventoryItem &item : m_pending)
        additions.push_back(pickedManualAddition(item, m_selectedClientID, selected));
    // The picks go to the store in a single call, in the order they were made, before the sheet
    // closes.
    m_store.addManualAdditions(additions);
    accept();
}

// ---- Refresh -------------------------------------------------------------------------------

void AddInventoryItemsSheet::refresh()
{
    m_refreshTurn.done();
    m_clientFace->setText(clientMenuTitle());
    m_clientBlock->setVisible(!m_selectedClientID.isEmpty());
    // Setting the text moves the cursor to the end, so it is left alone while it already matches.
    // Otherwise typing in the middle of a word would lose its place at each refresh.
    if (m_search->text() != m_searchText)
        m_search->setText(m_searchText);
    m_clearSearch->setVisible(!m_searchText.isEmpty());

    std::vector<AvailableInventoryItem> items = availableItems();
    // Read before the vector is moved into the model, since its contents cannot be relied on
    // afterwards.
    const bool none = items.empty();
    m_itemsModel->setItems(std::move(items));
    m_itemsEmpty->setText(m_searchText.isEmpty() ? QStringLiteral("All items already added")
                                                 : QStringLiteral("No matches"));
    // The cast gives both branches of the conditional the common type it needs.
    m_itemsPages->setCurrentWidget(none ? static_cast<QWidget *>(m_itemsEmpty) : m_items);

    m_pendingBlock->setVisible(!m_pending.empty());
    // Upper case is applied again because this replaces the caption's text: three picks read "TO
    // ADD (3)".
    m_pendingCaption->setText(QStringLiteral("To Add (%1)").arg(m_pending.size()).toUpper());
    rebuildPendingRows();
    m_confirm->setText(addInventoryItemsButtonTitle(m_pending.size()));
    // The shortcuts in buildButtonRow() test this same state, so it also bars confirming an empty
    // list from the keyboard.
    m_confirm->setEnabled(!m_pending.empty());
}

void AddInventoryItemsSheet::rebuildPendingRows()
{
    std::vector<QUuid> ids;
    for (const PendingInventoryItem &item : m_pending)
        ids.push_back(item.id);
    // The same ids in the same order mean the rows still fit, so they stay, along with the focus
    // and any half-typed quantity. This also ends the first refresh early, when there are no
    // picks.
    if (ids == m_builtPendingIDs)
        return;
    // A new pick is brought into sight once the rows are laid out.
    const bool picked = ids.size() > m_builtPendingIDs.size();
    // Overwritten only after the size comparison above. Going from two picks to three counts as
    // picked, from three to two does not, so a removal does not scroll the list.
    m_builtPendingIDs = ids;
    // takeAt() hands over the layout item but leaves its widget alive, so both are deleted. The
    // widgets go at once, so this must not run inside a signal from one of these rows;
    // removePendingItem() schedules a refresh instead of calling it.
    while (QLayoutItem *old = m_pendingRows->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    // These lists point into the rows just deleted, and confirm() walks the quantity fields, so
    // they are emptied together with the rows.
    m_pendingNames.clear();
    m_qtyFields.clear();
    m_removeButtons.clear();
    QWidget *box = m_pendingRows->parentWidget();
    for (size_t i = 0; i < m_pending.size(); ++i) {
        const PendingInventoryItem &item = m_pending[i];
        // The callbacks below hold the id rather than a reference or index, because adding or
        // removing picks moves the others within m_pending.
        const QUuid id = item.id;
        auto *row = new QWidget(box);
        row->setMinimumHeight(listRowHeight());
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(kRowPadX, kRowPadY, kRowPadX, kRowPadY);
        layout->setSpacing(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        // Cut to the row rather than widening it past the quantity, whole in its tooltip.
        auto *name = new OneLineLabel(row);
        name->setText(item.itemName);
        name->setFont(uiFont(13));
        auto *stock = plainLabel(stockText(item.stock), row);
        stock->setFont(uiFont(10));
        stock->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(secondaryTextColor(this))));
        texts->addWidget(name);
        texts->addWidget(stock);
        layout->addLayout(texts, 1);
        auto *qty = new NumberField(
            [this, id](const QString &text) {
                // Text that does not read as a whole number leaves the last good quantity in
                // place.
                if (const std::optional<int64_t> value = wholeNumberFromLocaleText(text, QLocale()))
                    setPendingQuantity(id, *value);
            },
            [this, id] {
                // A removed pick keeps its row until the next rebuild, so the search may find
                // nothing and the field then gets an empty text.
                const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                             [&](const PendingInventoryItem &p) { return p.id == id; });
                return it == m_pending.end() ? QString() : localeNumberText(it->qty, QLocale());
            },
            row);
        qty->setFixedWidth(56);
        qty->setAlignment(Qt::AlignCenter);
        qty->setAccessibleName(QStringLiteral("Qty"));
        qty->setToolTip(QStringLiteral("Qty"));
        qty->showValue();
        QToolButton *remove = symbolButton(QStringLiteral("xmark.circle.fill"), withOpacity(kRedColor, 0.75), 16,
                                           {}, row);
        connect(remove, &QToolButton::clicked, this, [this, id] { removePendingItem(id); });
        layout->addWidget(qty);
        layout->addWidget(remove);
        m_pendingRows->addWidget(row);
        // Dividers go between rows only: three picks make three rows and two dividers.
        if (i + 1 < m_pending.size())
            m_pendingRows->addWidget(new Divider(kRowPadX, box));
        // The three lists grow together, so one index means the same pick in each of them and in
        // m_pending.
        m_pendingNames.push_back(name);
        m_qtyFields.push_back(qty);
        m_removeButtons.push_back(remove);
    }
    if (picked && !m_qtyFields.empty()) {
        // Picks are appended, so the last row is the new one. The guarded pointer turns null if
        // another rebuild deletes that row before the timer fires.
        QPointer<QWidget> last = m_qtyFields.back()->parentWidget();
        // The zero delay lets the current refresh finish first; with the sheet as context, the
        // call is dropped if the sheet is destroyed.
        QTimer::singleShot(0, this, [this, last] {
            if (!last)
                return;
            // The rows' layout and the area's range first, then the scroll.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            m_pendingScroll->ensureWidgetVisible(last, 0, 0);
        });
    }
}

AddInventoryItemsSheet *openAddInventoryItemsSheet(ProjectStore &store, const InventoryStore &inventory,
                                                   QWidget *parent)
{
    auto *sheet = new AddInventoryItemsSheet(store, inventory, parent);
    // The sheet deletes itself once closed, so the returned pointer is good only until then and
    // the caller must not delete it.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once instead of waiting for an answer as exec() would; the picks reach the store
    // through confirm().
    sheet->open();
    return sheet;
}

} // namespace vm
