/*
 * Shows a project's gear templates in a fixed-size dialog and turns drags, keys and clicks into
 * calls on the store. A gesture in the list calls one of the sheet's operations, the operation
 * calls the store, and the store's gearTemplatesChanged signal schedules refresh(), which syncs
 * the list model, restores the selection and picks the list page or the empty page. The handlers
 * here therefore leave the rows alone and let the signal bring the result back. The edit form and
 * the library are dialogs opened on demand and held through QPointers, since they delete
 * themselves on close. Both pages must be built before the first refresh(), which uses the list,
 * the model and the page stack.
 */
#include "gear/GearTemplateSheet.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "gear/GearSheetHeader.h"
#include "gear/GearTemplateEditSheet.h"
#include "gear/GearTemplateLibrarySheet.h"
#include "gear/GearTemplateListModel.h"
#include "gear/GearTemplateRowDelegate.h"
#include "model/GearTemplateLibrary.h"
#include "store/ProjectStore.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace vm {

namespace {

// The template list: a drop asks for one move of the dragged rows, Delete for one removal of
// the selected rows; the rows themselves change only when the store's list does.
class TemplateListView : public QListView
{
public:
    // The view holds just these two callbacks, so it needs to know nothing of the sheet or the
    // store.
    TemplateListView(std::function<void(const std::set<size_t> &, size_t)> move,
                     std::function<void(const std::set<size_t> &)> remove, QWidget *parent)
        : QListView(parent), m_move(std::move(move)), m_remove(std::move(remove))
    {
    }

protected:
    // Turns the drop point into an insertion index counted in the list as it stands, with the
    // dragged rows still in place. In a list of five rows, a drop below row 2 gives 3, above or
    // right on row 2 gives 2, and in the empty space under the rows gives 5.
    void dropEvent(QDropEvent *event) override
    {
        // A drag from another widget carries none of this list's rows; handled here, it would move
        // whatever happens to be selected.
        if (event->source() != this) {
            event->ignore();
            return;
        }
        const QModelIndex target = indexAt(event->position().toPoint());
        size_t destination = static_cast<size_t>(model()->rowCount());
        if (target.isValid())
            destination = static_cast<size_t>(target.row()) + (dropIndicatorPosition() == BelowItem ? 1 : 0);
        const std::set<size_t> rows = selectedRows();
        // Copy, not move: the view must not remove the dragged rows itself.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // The base class's dropEvent() is not called, so the end of the drag is done by hand:
        // scrolling stops, the view leaves its dragging state, and the repaint clears the drop
        // indicator. This comes before the move callback, so the store is called with the view at
        // rest.
        stopAutoScroll();
        setState(NoState);
        viewport()->update();
        if (!rows.empty())
            m_move(rows, destination);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        // Both keys count because the delete key of Mac keyboards sends Backspace. With nothing
        // selected the key goes on to the base class.
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            if (const std::set<size_t> rows = selectedRows(); !rows.empty()) {
                m_remove(rows);
                event->accept();
                return;
            }
        }
        QListView::keyPressEvent(event);
    }

private:
    // The set gives each row once and in ascending order, whatever order the rows were selected
    // in.
    std::set<size_t> selectedRows() const
    {
        std::set<size_t> rows;
        for (const QModelIndex &index : selectionModel()->selectedIndexes())
            rows.insert(static_cast<size_t>(index.row()));
        return rows;
    }

    // Takes the dragged rows and the insertion index that dropEvent() worked out.
    std::function<void(const std::set<size_t> &, size_t)> m_move;
    std::function<void(const std::set<size_t> &)> m_remove;
};

// Push buttons in a QDialog are auto-default unless told otherwise; turning that off keeps Enter
// from clicking one of them by accident.
QPushButton *borderedButton(const QString &title, const QString &symbol, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setIcon(symbolIcon(symbol, primaryTextColor(parent), 14));
    button->setAutoDefault(false);
    return button;
}

QPushButton *prominentButton(const QString &title, const QString &symbol, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setIcon(symbolIcon(symbol, Qt::white, 14));
    button->setStyleSheet(prominentButtonStyle(parent));
    button->setAutoDefault(false);
    return button;
}

// The library sheet is told of existing templates by name, not by id, so two templates of one name
// count as a single entry.
QSet<QString> templateNames(const std::vector<GearTemplate> &templates)
{
    QSet<QString> names;
    for (const GearTemplate &t : templates)
        names.insert(t.name);
    return names;
}

} // namespace

GearTemplateSheet::GearTemplateSheet(ProjectStore &store, QWidget *parent) : QDialog(parent), m_store(store)
{
    // Window modality blocks the parent's window; without a parent there is none to block, so the
    // whole application is.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Gear Templates"));
    setFixedSize(kWidth, kHeight);

    m_listPage = buildListPage();
    m_emptyPage = buildEmptyPage();
    auto *body = new QWidget(this);
    // The pages were created as children of the sheet; adding them to this layout hands them over
    // to body.
    m_pages = new QStackedLayout(body);
    m_pages->addWidget(m_listPage);
    m_pages->addWidget(m_emptyPage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildGearSheetHeader(
        this, QStringLiteral("Gear Templates"),
        QStringLiteral("Universal items that scale with your project — available in any build.")));
    layout->addWidget(new Divider(0, this));
    layout->addWidget(body, 1);

    // The signal asks m_refreshTurn for a refresh instead of running one on the spot. The first
    // fill is called directly, as no signal has come by then.
    connect(&m_store, &ProjectStore::gearTemplatesChanged, this, [this] { m_refreshTurn.schedule(); });
    refresh();
}

// Defined here, where the types that the header only forward-declares are complete.
GearTemplateSheet::~GearTemplateSheet() = default;

QWidget *GearTemplateSheet::buildListPage()
{
    auto *page = new QWidget(this);
    m_model = new GearTemplateListModel(m_store, this);
    m_list = new TemplateListView(
        [this](const std::set<size_t> &rows, size_t destination) { moveTemplates(rows, destination); },
        [this](const std::set<size_t> &rows) { deleteTemplates(rows); }, page);
    m_list->setModel(m_model);
    // setItemDelegate() takes no ownership, so the list is made the delegate's parent and deletes
    // it.
    auto *delegate = new GearTemplateRowDelegate(m_list);
    m_list->setItemDelegate(delegate);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // InternalMove keeps drags within this list. The default action is a move, which dropEvent()
    // changes to a copy once it has taken the drop over.
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setDropIndicatorShown(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSpacing(0);
    m_list->setContentsMargins(0, 0, 0, 0);
    connect(delegate, &GearTemplateRowDelegate::actionClicked, this,
            [this](int row, GearTemplateRowDelegate::RowAction action) {
                // The row is resolved when the click arrives and the operations go by id, since
                // row numbers shift whenever the list changes. A row without a template is
                // ignored.
                const GearTemplate *t = m_model->templateAt(row);
                if (!t)
                    return;
                if (action == GearTemplateRowDelegate::RowAction::edit)
                    editTemplate(t->id);
                else
                    removeTemplate(t->id);
            });

    m_listBrowse = borderedButton(QStringLiteral("Browse Library"), QStringLiteral("books.vertical"), page);
    m_listAdd = prominentButton(QStringLiteral("Add Template"), QStringLiteral("plus"), page);
    connect(m_listBrowse, &QPushButton::clicked, this, &GearTemplateSheet::showLibrary);
    connect(m_listAdd, &QPushButton::clicked, this, &GearTemplateSheet::startNewTemplate);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(16, 16, 16, 16);
    footer->setSpacing(10);
    footer->addWidget(m_listBrowse);
    footer->addStretch(1);
    footer->addWidget(m_listAdd);

    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_list, 1);
    column->addWidget(new Divider(0, page));
    column->addLayout(footer);
    return page;
}

QWidget *GearTemplateSheet::buildEmptyPage()
{
    auto *page = new QWidget(this);
    const QColor tertiary = tertiaryTextColor(this);
    auto *symbol = new QLabel(page);
    // The pixmap is rendered for the sheet's pixel ratio at the time the page is built.
    symbol->setPixmap(symbolPixmap(QStringLiteral("square.stack.3d.up"), tertiary, 36, devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignHCenter);
    auto *title = plainLabel(QStringLiteral("No templates yet"), page);
    title->setFont(uiFont(15));
    title->setAlignment(Qt::AlignHCenter);
    title->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(secondaryTextColor(this))));
    auto *message = plainLabel(QStringLiteral("Add items that scale automatically with your project's panel count, "
                                              "screen count, power draw, and more."),
                               page);
    message->setFont(uiFont(12));
    message->setAlignment(Qt::AlignHCenter);
    message->setWordWrap(true);
    // A word-wrapped label has no natural width of its own; the fixed one settles where its lines
    // break.
    message->setFixedWidth(380);
    message->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(tertiary)));

    // Each page has its own pair of buttons; browseLibraryButton() and newTemplateButton() return
    // the pair's member on the visible page.
    m_emptyBrowse = borderedButton(QStringLiteral("Browse Library"), QStringLiteral("books.vertical"), page);
    m_emptyNew = prominentButton(QStringLiteral("New Template"), QStringLiteral("plus"), page);
    connect(m_emptyBrowse, &QPushButton::clicked, this, &GearTemplateSheet::showLibrary);
    connect(m_emptyNew, &QPushButton::clicked, this, &GearTemplateSheet::startNewTemplate);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    buttons->addWidget(m_emptyBrowse);
    buttons->addWidget(m_emptyNew);
    buttons->addStretch(1);

    auto *column = new QVBoxLayout(page);
    column->setSpacing(14);
    column->addStretch(1);
    column->addWidget(symbol);
    column->addWidget(title);
    column->addWidget(message, 0, Qt::AlignHCenter);
    column->addLayout(buttons);
    column->addStretch(1);
    return page;
}

// Selected rows are remembered as ids before sync() and looked up again after it, because their
// numbers may change. A template selected at row 2 that moves to row 0 is found by rowOf() at 0
// and selected there.
void GearTemplateSheet::refresh()
{
    m_refreshTurn.done();
    // The selection follows its templates through a reorder.
    QItemSelectionModel *selection = m_list->selectionModel();
    // Without a current row, row() is -1 and idAt() is asked with that.
    const QUuid current = m_model->idAt(m_list->currentIndex().row());
    std::vector<QUuid> selected;
    for (const QModelIndex &index : selection->selectedIndexes())
        selected.push_back(m_model->idAt(index.row()));
    m_model->sync();
    // The current row is set again only if sync() lost it, and with NoUpdate, so that this does
    // not alter the selection.
    if (const int row = m_model->rowOf(current); row >= 0 && !m_list->currentIndex().isValid())
        selection->setCurrentIndex(m_model->index(row), QItemSelectionModel::NoUpdate);
    // Ids whose template is gone have no row and drop out. Select adds to what is already
    // selected, so a selection that survived sync() stays.
    for (const QUuid &id : selected) {
        if (const int row = m_model->rowOf(id); row >= 0)
            selection->select(m_model->index(row), QItemSelectionModel::Select);
    }
    m_pages->setCurrentWidget(m_store.gearTemplates().empty() ? m_emptyPage : m_listPage);
    // An open library gets the new names too, so that what it holds as existing keeps up with the
    // store.
    if (m_library)
        m_library->setExistingNames(templateNames(m_store.gearTemplates()));
}

// Answers from the page on display, which is as recent as the last refresh(); a store change still
// waiting for its refresh does not show here.
bool GearTemplateSheet::isShowingEmptyState() const
{
    return m_pages->currentWidget() == m_emptyPage;
}

QPushButton *GearTemplateSheet::browseLibraryButton() const
{
    return isShowingEmptyState() ? m_emptyBrowse : m_listBrowse;
}

QPushButton *GearTemplateSheet::newTemplateButton() const
{
    return isShowingEmptyState() ? m_emptyNew : m_listAdd;
}

// ---- Operations ----------------------------------------------------------------------------

void GearTemplateSheet::startNewTemplate()
{
    // Fields not set here, the id and name among them, keep the defaults of GearTemplate.
    GearTemplate fresh;
    fresh.category = GearCategory::riggingHanging;
    fresh.quantityMode = QuantityMode::perScreen;
    fresh.rate = 1;
    fresh.spare = 0;
    fresh.isBuiltIn = false;
    openEditSheet(fresh);
}

void GearTemplateSheet::editTemplate(const QUuid &id)
{
    const std::vector<GearTemplate> &templates = m_store.gearTemplates();
    const auto it = std::find_if(templates.begin(), templates.end(), [&](const GearTemplate &t) { return t.id == id; });
    // The template may have left the store since the caller got its id; then no form opens.
    if (it == templates.end())
        return;
    openEditSheet(*it);
}

// open() returns at once, so the result comes later: saved values through the callback, the end of
// the form through finished.
void GearTemplateSheet::openEditSheet(const GearTemplate &start)
{
    m_editingTemplate = start;
    m_editSheet = new GearTemplateEditSheet(
        start, [this](const GearTemplate &edited) { saveEditedTemplate(edited); }, this);
    m_editSheet->setAttribute(Qt::WA_DeleteOnClose);
    // Save or Cancel: either way the form is done.
    connect(m_editSheet, &QDialog::finished, this, [this] { m_editingTemplate.reset(); });
    m_editSheet->open();
}

// New and edited templates both arrive here, so the one store call has to serve both.
void GearTemplateSheet::saveEditedTemplate(const GearTemplate &edited)
{
    m_store.saveGearTemplate(edited);
}

void GearTemplateSheet::removeTemplate(const QUuid &id)
{
    m_store.removeGearTemplate(id);
}

// Row numbers are handed over as store indexes, which holds only while the model lists the
// templates in the store's order.
void GearTemplateSheet::moveTemplates(const std::set<size_t> &offsets, size_t destination)
{
    m_store.moveGearTemplates(offsets, destination);
}

void GearTemplateSheet::deleteTemplates(const std::set<size_t> &offsets)
{
    m_store.deleteGearTemplates(offsets);
}

void GearTemplateSheet::addLibraryTemplate(const GearTemplate &libraryTemplate)
{
    m_store.addLibraryGearTemplate(libraryTemplate);
}

// One library at a time: a second request raises the open one. Once closed, the sheet deletes
// itself, m_library turns null, and the next request builds a new one.
void GearTemplateSheet::showLibrary()
{
    if (m_library) {
        m_library->raise();
        return;
    }
    m_library = new GearTemplateLibrarySheet(
        builtInGearTemplates(), templateNames(m_store.gearTemplates()),
        [this](const GearTemplate &t) { addLibraryTemplate(t); }, this);
    m_library->setAttribute(Qt::WA_DeleteOnClose);
    m_library->open();
}

// The sheet deletes itself on close, so a caller that keeps the returned pointer needs a QPointer
// or must drop it by then.
GearTemplateSheet *openGearTemplateSheet(ProjectStore &store, QWidget *parent)
{
    auto *sheet = new GearTemplateSheet(store, parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

} // namespace vm
