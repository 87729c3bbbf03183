/*
 * Shows the project's header, screen rows and totals, and turns clicks, drags and menus into store
 * and selection changes. Renaming, adding, moving and deleting write to the store, not to the
 * list; when the store announces settled changes, refresh() reads it again and updates the
 * widgets. m_rowScreens remembers the screen ids each list item was last set for, so refreshRows
 * can leave unchanged rows alone. m_syncing is raised while the sidebar changes the list itself,
 * so that those changes are not taken for the user's selection. Each refresh ends its row work by
 * matching the list's selected row to the selection model.
 */
#include "app/SidebarView.h"

#include "app/AppColors.h"
#include "app/Dialogs.h"
#include "app/SelectionRules.h"
#include "app/SidebarRows.h"
#include "app/SymbolIcons.h"
#include "app/widgets/CaptionLabel.h"
#include "app/widgets/SectionHeader.h"
#include "app/widgets/Swatch.h"
#include "model/CustomPaletteStore.h"
#include "model/ScreenPalette.h"
#include "model/Text.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vm {

namespace {

// A group member's line: dot, name and detail side by side. When the row is narrow the name
// gives way first, so the short detail stays readable beside it.
class MemberLine : public QWidget
{
public:
    explicit MemberLine(QWidget *parent) : QWidget(parent)
    {
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(kSpacing);
        m_dot = new Swatch(QColor(), QSize(kDot, kDot), 2.5, this);
        m_name = new CaptionLabel(QString(), 10, QColor(), this);
        m_detail = new CaptionLabel(QString(), 10, tertiaryTextColor(parent), this);
        m_name->setObjectName(QStringLiteral("memberName"));
        m_detail->setObjectName(QStringLiteral("memberDetail"));
        line->addWidget(m_dot);
        line->addWidget(m_name);
        line->addWidget(m_detail);
        // The stretch takes the spare width, so the name and detail stay together at the left.
        line->addStretch(1);
    }

    // The texts are fitted here as well as on resize, because a new detail can have another width
    // while the line keeps its own.
    void setMember(const ScreenWall &member)
    {
        m_dot->setColor(paletteForColorIndex(member.colorIndex).light);
        m_name->setText(sidebarMemberName(member));
        m_name->setColor(hasPanels(member) ? secondaryTextColor(this) : tertiaryTextColor(this));
        m_detail->setText(sidebarMemberDetail(member));
        fitTexts();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        fitTexts();
    }

private:
    // Gives the detail its natural width up to half the room, and the name the rest. At width 200
    // there are 200 - 5 - 8 = 187 pixels for text: a detail of 70 leaves the name 117, while one
    // of 120 counts as 93 and leaves it 94. The name's limit does not go below its minimum size
    // hint.
    void fitTexts()
    {
        const int text = width() - kDot - 2 * kSpacing;
        const int detail = std::min(m_detail->sizeHint().width(), text / 2);
        m_name->setMaximumWidth(std::max(m_name->minimumSizeHint().width(), text - detail));
    }

    static constexpr int kDot = 5;
    static constexpr int kSpacing = 4;
    Swatch *m_dot = nullptr;
    CaptionLabel *m_name = nullptr;
    CaptionLabel *m_detail = nullptr;
};

// One row of the "Screens" section: a lone screen or a combined group. A row is kept while the
// sidebar lasts and shows whichever screen stands at its place.
class WallSidebarRow : public QWidget
{
public:
    explicit WallSidebarRow(QWidget *parent) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 5, 8, 5);
        row->setSpacing(10);
        m_bar = new Swatch(QColor(), QSize(4, 28), 3, this);
        row->addWidget(m_bar);

        m_texts = new QVBoxLayout;
        m_texts->setSpacing(2);
        m_title = new CaptionLabel(QString(), 13, primaryTextColor(this), this, QFont::Medium);
        m_title->setObjectName(QStringLiteral("rowTitle"));
        m_texts->addWidget(m_title);
        m_detail = new CaptionLabel(QString(), 11, secondaryTextColor(this), this);
        m_detail->setObjectName(QStringLiteral("rowDetail"));
        m_texts->addWidget(m_detail);
        row->addLayout(m_texts, 1);
    }

    // Members is empty for a lone screen. Member lines are added or removed only when their
    // number changes.
    void setScreen(const ScreenWall &wall, const std::vector<const ScreenWall *> &members)
    {
        const bool inGroup = !members.empty();
        // The bar grows by 20 pixels a member but is never shorter than a lone row's: one member
        // gives 28, two give 40, three give 60.
        const int barHeight = inGroup ? std::max(28, 20 * static_cast<int>(members.size())) : 28;
        m_bar->setColor(paletteForColorIndex(wall.colorIndex).light);
        m_bar->setFixedSize(4, barHeight);
        m_title->setText(sidebarRowTitle(wall, inGroup));

        // The hidden label keeps its old text, so readers such as rowDetailLines must check
        // whether it is hidden.
        m_detail->setHidden(inGroup);
        if (!inGroup) {
            m_detail->setText(sidebarRowDetail(wall));
            m_detail->setColor(hasPanels(wall) ? secondaryTextColor(this) : tertiaryTextColor(this));
        }
        // Lines are dropped from the end and all remaining ones are set again by position below,
        // so it does not matter which member a line showed before. Deleting at once, rather than
        // later, keeps a removed line out of the height read afterwards.
        while (m_members.size() > members.size()) {
            m_texts->removeWidget(m_members.back());
            delete m_members.back();
            m_members.pop_back();
        }
        while (m_members.size() < members.size()) {
            m_members.push_back(new MemberLine(this));
            m_texts->addWidget(m_members.back());
            // Shown now, not on the next turn, so the row's height below counts it.
            m_members.back()->show();
        }
        for (size_t i = 0; i < members.size(); ++i)
            m_members[i]->setMember(*members[i]);
        // The row's height is read right after this: neither layout may keep the height it
        // measured for the screen shown before (a group's row becoming a lone screen's).
        m_texts->invalidate();
        layout()->invalidate();
    }

private:
    Swatch *m_bar = nullptr;
    QVBoxLayout *m_texts = nullptr;
    CaptionLabel *m_title = nullptr;
    CaptionLabel *m_detail = nullptr;
    // The lines in layout order, one for each member last shown. They are child widgets of the
    // row, which destroys any still left with it.
    std::vector<MemberLine *> m_members;
};

// The screen a row stands for, read in place, or none for a row that does not exist.
const ScreenWall *wallOfRow(const std::vector<ScreenWall> &walls, int row)
{
    // The result points into walls itself, so it holds only until that vector changes. Whoever
    // needs the screen after a write or a dialog must keep its id instead.
    const auto indices = sidebarRowIndices(walls);
    if (row < 0 || static_cast<size_t>(row) >= indices.size())
        return nullptr;
    return &walls[indices[static_cast<size_t>(row)]];
}

} // namespace

// The project totals' line: label, spacer, optional warning, value.
class TotalRow : public QWidget
{
public:
    TotalRow(const QString &label, bool weightEstimate, QWidget *parent) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 1, 0, 1);
        row->addWidget(new CaptionLabel(label, 11, secondaryTextColor(parent), this));
        row->addStretch(1);
        // This mark is fixed for the life of the row and separate from m_warning, which comes and
        // goes with the figures.
        if (weightEstimate) {
            auto *warning = new QLabel(this);
            warning->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 10,
                                            devicePixelRatioF()));
            warning->setToolTip(QString::fromUtf8("Estimate only \u2014 weight values are approximate. Verify all "
                                                  "structural loads with a licensed structural engineer before "
                                                  "rigging."));
            warning->setObjectName(QStringLiteral("weightEstimate"));
            row->addWidget(warning);
        }
        // What a figure stands on that a crew must know, shown where there is any.
        m_warning = new QLabel(this);
        m_warning->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 10,
                                          devicePixelRatioF()));
        m_warning->setObjectName(QStringLiteral("totalWarning"));
        m_warning->hide();
        row->addWidget(m_warning);
        m_value = new CaptionLabel(QString(), 11, primaryTextColor(parent), this, QFont::Medium);
        m_value->setObjectName(QStringLiteral("totalValue"));
        m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(m_value);
        // The label doubles as the row's key: refreshTotals and totalWarningText find a row by
        // comparing this property.
        setProperty("totalLabel", label);
    }

    // The property keeps the text as given; totalsShownText reads it from there rather than from
    // the label.
    void setValue(const QString &value)
    {
        m_value->setText(value);
        setProperty("totalValue", value);
    }

    void setWarning(const QString &warning)
    {
        m_warning->setToolTip(warning);
        m_warning->setVisible(!warning.isEmpty());
    }

    // isHidden tells only whether the mark itself was hidden, so the answer is also right while
    // the window is not on screen, when isVisible would be false.
    QString warning() const { return m_warning->isHidden() ? QString() : m_warning->toolTip(); }

private:
    QLabel *m_warning = nullptr;
    CaptionLabel *m_value = nullptr;
};

// The list of screen rows: as tall as its rows, reordered by drag through moveRows.
class ScreenListWidget : public QListWidget
{
public:
    explicit ScreenListWidget(SidebarView &sidebar) : QListWidget(&sidebar), m_sidebar(sidebar)
    {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
        setFrameShape(QFrame::NoFrame);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With the Maximum policy the size hint is the upper limit: the list grows no taller than
        // its rows, and in a short sidebar it can shrink to minimumSizeHint and scroll.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        // A light accent tint marks the selected row, so its texts keep their colours.
        const QColor tint = accentColor(0.16);
        setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"
                                     "QListWidget::item { border-radius: 6px; margin: 1px 6px; }"
                                     "QListWidget::item:selected { background: %1; }")
                          .arg(cssRgba(tint)));
        setContextMenuPolicy(Qt::CustomContextMenu);
    }

    // Adds up the row heights that refreshRows stores as item size hints, so a changed row height
    // needs updateGeometry() before the layout asks again. The floor of 8 pixels keeps an empty
    // list from having no height.
    QSize sizeHint() const override
    {
        int height = 2 * frameWidth();
        for (int i = 0; i < count(); ++i)
            height += sizeHintForRow(i);
        return {QListWidget::sizeHint().width(), std::max(height, 8)};
    }
    QSize minimumSizeHint() const override { return {0, 40}; }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Return selects the focused row as Space does.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Enter on the number pad carries the keypad modifier, so that one is masked out; Return
        // with Shift, Ctrl or another modifier goes to the base class. The select call raises
        // itemSelectionChanged, the same path a click takes.
        if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentIndex().isValid()) {
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

    void dropEvent(QDropEvent *event) override
    {
        // Only a drag that began in this list carries rows that moveRows can place.
        if (event->source() != this) {
            event->ignore();
            return;
        }
        std::vector<int> rows;
        for (const QModelIndex &index : selectionModel()->selectedRows())
            rows.push_back(index.row());
        const QModelIndex at = indexAt(event->position().toPoint());
        // A drop below the last row keeps this value and means the end. Over row 2, the upper half
        // gives target 2 and the lower half 3. Both count rows as they stood before the move,
        // which is what movedWallOrder expects.
        int target = count();
        if (at.isValid()) {
            const QRect r = visualRect(at);
            target = event->position().toPoint().y() < r.center().y() ? at.row() : at.row() + 1;
        }
        // The view must not move its items itself; the rows follow the store's new order.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // Queued so that this handler has returned before the store changes and refreshRows
        // touches the items. The lambda holds its own copies of rows and target, and with the
        // sidebar as context object the call is dropped if the sidebar is destroyed first.
        QMetaObject::invokeMethod(
            &m_sidebar, [sidebar = &m_sidebar, rows, target] { sidebar->moveRows(rows, target); },
            Qt::QueuedConnection);
    }

private:
    SidebarView &m_sidebar;
};

// Builds the header, list, button and totals, then connects the signals, and fills everything with
// one full refresh at the end. The store, selection model and undo stack are used in place and
// must outlive the sidebar.
SidebarView::SidebarView(ProjectStore &store, SelectionModel &selection, Dialogs &dialogs, QUndoStack &undoStack,
                         QWidget *parent)
    : QWidget(parent), m_store(store), m_selection(selection), m_dialogs(dialogs), m_undoStack(undoStack)
{
    setObjectName(QStringLiteral("tour-sidebar"));
    setAutoFillBackground(true);

    // Header: the project's name and size.
    m_header = new QWidget(this);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(12, 12, 12, 8);
    headerRow->setSpacing(10);
    auto *headerIcon = new QLabel(m_header);
    headerIcon->setPixmap(symbolPixmap(QStringLiteral("square.3.layers.3d"),
                                       isLightAppearance(this) ? accentColor(0.75) : secondaryTextColor(this), 20,
                                       devicePixelRatioF()));
    auto *headerTexts = new QVBoxLayout;
    headerTexts->setSpacing(2);
    m_headerTitle = new CaptionLabel(QString(), 13, primaryTextColor(this), m_header, QFont::DemiBold);
    m_headerSubtitle = new CaptionLabel(QString(), 11, secondaryTextColor(this), m_header);
    headerTexts->addWidget(m_headerTitle);
    headerTexts->addWidget(m_headerSubtitle);
    headerRow->addWidget(headerIcon);
    headerRow->addLayout(headerTexts, 1);
    connect(m_header, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        QAction *rename = menu.addAction(QStringLiteral("Rename Project"));
        // A dismissed menu returns null, which does not equal the action, so nothing is renamed.
        if (menu.exec(m_header->mapToGlobal(pos)) == rename)
            beginProjectRename();
    });

    m_list = new ScreenListWidget(*this);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &SidebarView::onListSelectionChanged);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // For a scroll area this position is in viewport coordinates, which is why the viewport
        // also maps it to the screen.
        const QModelIndex index = m_list->indexAt(pos);
        if (index.isValid())
            showRowMenu(index.row(), m_list->viewport()->mapToGlobal(pos));
    });

    m_addButton = new QPushButton(QStringLiteral("Add Screen"), this);
    m_addButton->setFlat(true);
    m_addButton->setCursor(Qt::PointingHandCursor);
    const QColor addColor = isLightAppearance(this) ? accentColor() : systemBlue();
    m_addButton->setIcon(symbolIcon(QStringLiteral("plus.circle.fill"), addColor, 14));
    m_addButton->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 4px 12px; color: %1; }")
                                   .arg(addColor.name()));
    connect(m_addButton, &QPushButton::clicked, this, &SidebarView::addScreen);

    m_totals = new QWidget(this);
    auto *totalsLayout = new QVBoxLayout(m_totals);
    totalsLayout->setContentsMargins(0, 0, 0, 8);
    totalsLayout->setSpacing(0);
    totalsLayout->addWidget(new SectionHeader(QStringLiteral("Project Totals"), m_totals));
    auto *totalsRows = new QWidget(m_totals);
    auto *rowsLayout = new QVBoxLayout(totalsRows);
    rowsLayout->setContentsMargins(14, 2, 14, 0);
    rowsLayout->setSpacing(2);
    // refreshTotals fills these rows by position, so its values must stand in this order. It also
    // looks up "Processors", "Signal Ports" and "Power" by their text to place warnings, so
    // renaming one here needs the same change there.
    for (const char *label : {"Power", "Amps", "Full White", "Weight", "Panels", "Processors", "Signal Ports"}) {
        const QString text = QString::fromLatin1(label);
        m_totalRows.push_back(new TotalRow(text, text == QStringLiteral("Weight"), totalsRows));
        rowsLayout->addWidget(m_totalRows.back());
    }
    totalsLayout->addWidget(totalsRows);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(new SectionHeader(QStringLiteral("Screens"), this));
    layout->addWidget(m_list);
    layout->addWidget(m_addButton, 0, Qt::AlignLeft);
    layout->addStretch(1);
    layout->addWidget(m_totals);

    // What the rows, the header and the totals show; the dirty flag and autosaves change none of
    // it. The store announces a turn's changes once, after the turn's writes.
    connect(&m_store, &ProjectStore::changesSettled, this, [this](const ProjectStore::Changes &changes) {
        // A refresh still waiting for its turn is carried out here together with the store's
        // changes, even when none of the listed properties changed.
        if (m_refreshTurn.pending()
            || changes.containsAny({&ProjectStore::wallsChanged, &ProjectStore::projectNameChanged,
                                    &ProjectStore::useMetricChanged, &ProjectStore::powerStandardChanged,
                                    &ProjectStore::globalBrightnessChanged, &ProjectStore::customProductsChanged})) {
            // A row's texts and colours come from its screens alone; a refresh asked for
            // otherwise (the palettes) sets every row.
            const bool screensOnly = !m_refreshTurn.pending();
            // A null set makes refreshRows set every row; otherwise only rows with a written or
            // different screen are set. The header and totals are refreshed in both cases, which
            // is how a new power standard or brightness reaches them.
            refresh(screensOnly ? &changes.walls : nullptr);
        }
    });
    connect(&CustomPaletteStore::shared(), &CustomPaletteStore::palettesChanged, this, &SidebarView::scheduleRefresh);
    connect(&m_selection, &SelectionModel::changed, this, [this](const std::optional<NavSelection> &value) {
        // This may set the selection again from within its own change signal. It settles because
        // normalizeSelection returns a group's first screen unchanged. syncListSelection then
        // reads the model rather than value, so the list shows the normalized screen.
        normalize(value);
        syncListSelection();
    });

    // Taken before the first refresh, so that refresh sees no change of groups and leaves the
    // selection it was given alone.
    m_lastGroupIDs = groupIDs();
    refresh();
}

SidebarView::~SidebarView() = default;

QListWidget *SidebarView::screenList() const
{
    return m_list;
}

// Lists one entry for each screen in list order, empty for a screen without a group. Comparing two
// such lists shows combining and splitting, and also added, removed or reordered screens wherever
// the sequence comes out different.
std::vector<std::optional<QUuid>> SidebarView::groupIDs() const
{
    std::vector<std::optional<QUuid>> ids;
    for (const ScreenWall &w : m_store.walls())
        ids.push_back(w.processorGroupID);
    return ids;
}

// ---- Refreshing -------------------------------------------------------------------------------

void SidebarView::scheduleRefresh()
{
    m_refreshTurn.schedule();
}

// Brings all three parts up to date with the store; written names the screens that changed, or is
// null to set every row. The selection is normalized before the rows are set, because refreshRows
// ends by looking for the selected screen among visible rows, and a group's other members have
// none.
void SidebarView::refresh(const std::set<QUuid> *written)
{
    m_refreshTurn.done();
    ++m_refreshCount;
    // Combining or splitting groups can hide the selected screen's row.
    if (auto ids = groupIDs(); ids != m_lastGroupIDs) {
        m_lastGroupIDs = std::move(ids);
        // A selection change here may sync the list while it still has its old rows; refreshRows
        // syncs again once they are right.
        normalize(m_selection.value());
    }
    refreshHeader();
    refreshRows(written);
    refreshTotals();
}

void SidebarView::refreshHeader()
{
    m_headerTitle->setText(m_store.projectName());
    m_headerSubtitle->setText(
        sidebarHeaderSubtitle(m_store.totalProcessorCount(), m_store.totalPanelCount()));
}

void SidebarView::refreshRows(const std::set<QUuid> *written)
{
    // Removing or inserting items can move the list's selection and raise itemSelectionChanged,
    // which would otherwise be taken for a click and select another screen. The flag must be
    // lowered before the closing syncListSelection, which does nothing while it is up.
    m_syncing = true;
    const auto &walls = m_store.walls();
    const std::vector<size_t> rows = sidebarRowIndices(walls);
    std::vector<std::vector<const ScreenWall *>> members(rows.size());
    // Each entry starts with the id of the row's own screen, followed by the group's members. A
    // lone A gives {A}, while a group of A and B gives {A, A, B}, so joining a group changes the
    // entry even where the row's own screen stays the same.
    std::vector<std::vector<QUuid>> shown(rows.size());
    std::set<QUuid> rowIDs;
    for (size_t r = 0; r < rows.size(); ++r) {
        const ScreenWall &wall = walls[rows[r]];
        members[r] = groupMembers(wall, walls);
        shown[r].reserve(members[r].size() + 1);
        shown[r].push_back(wall.id);
        for (const ScreenWall *member : members[r])
            shown[r].push_back(member->id);
        rowIDs.insert(wall.id);
    }
    // When the record and the list disagree on the number of rows, all records are emptied. An
    // empty record matches no row, so every place is then set anew.
    if (m_rowScreens.size() != static_cast<size_t>(m_list->count()))
        m_rowScreens.assign(static_cast<size_t>(m_list->count()), {});

    bool heightsChanged = false;
    // Rows only added or only removed (a duplicate, a combine, a delete) take or give up their
    // own items, so the rows below keep theirs and are not set again; otherwise (rows moved,
    // screens replaced, two rows sharing an id) every place is set anew.
    std::set<QUuid> oldIDs;
    for (const std::vector<QUuid> &screens : m_rowScreens) {
        if (!screens.empty())
            oldIDs.insert(screens.front());
    }
    // stayingBefore holds the surviving rows in their old order, stayingNow the same rows in their
    // new order; they are equal only if no survivor changed its place among the others.
    std::vector<QUuid> stayingBefore;
    for (const std::vector<QUuid> &screens : m_rowScreens) {
        if (!screens.empty() && rowIDs.contains(screens.front()))
            stayingBefore.push_back(screens.front());
    }
    std::vector<QUuid> stayingNow;
    for (const std::vector<QUuid> &screens : shown) {
        if (oldIDs.contains(screens.front()))
            stayingNow.push_back(screens.front());
    }
    // Fails when two rows share an id or when a record is empty, since ids could then not tell the
    // items apart.
    const bool distinct = oldIDs.size() == m_rowScreens.size() && rowIDs.size() == rows.size();
    // The first test means that no row is new, the second that none went away. From A, B, C to A,
    // C only B's item is taken out. From A, B to B, A the survivors' order differs, and from A, B
    // to A, C both tests fail, so in these cases the places are reused.
    const bool onlyAddedOrRemoved = stayingNow.size() == rows.size() || stayingBefore.size() == m_rowScreens.size();
    if (distinct && onlyAddedOrRemoved && stayingBefore == stayingNow) {
        // Goes backwards so that a removal does not shift the indices still to be visited.
        // takeItem gives up ownership of the item, hence the delete.
        for (size_t i = m_rowScreens.size(); i-- > 0;) {
            if (!rowIDs.contains(m_rowScreens[i].front())) {
                delete m_list->takeItem(static_cast<int>(i));
                m_rowScreens.erase(m_rowScreens.begin() + static_cast<std::ptrdiff_t>(i));
                heightsChanged = true;
            }
        }
        // Goes forwards: when row r is reached, every row above it is already in place, so r is
        // the right index to insert at.
        for (size_t r = 0; r < rows.size(); ++r) {
            if (!oldIDs.contains(shown[r].front())) {
                auto *item = new QListWidgetItem;
                m_list->insertItem(static_cast<int>(r), item);
                m_list->setItemWidget(item, new WallSidebarRow(m_list));
                // The empty record keeps m_rowScreens in step with the list and makes the loop
                // below fill the new row, even if written does not name its screen.
                m_rowScreens.insert(m_rowScreens.begin() + static_cast<std::ptrdiff_t>(r), std::vector<QUuid>{});
                heightsChanged = true;
            }
        }
    }
    // Does nothing after the add-or-remove path, which has already matched the counts. Otherwise
    // surplus items go from the end, and missing ones are made in the loop below.
    while (static_cast<size_t>(m_list->count()) > rows.size()) {
        delete m_list->takeItem(m_list->count() - 1);
        heightsChanged = true;
    }
    m_rowScreens.resize(rows.size());

    for (size_t r = 0; r < rows.size(); ++r) {
        // A row is set when everything is asked for, when it stands for other screens than
        // recorded, or when any of its screens was written. Members count too, since a group's row
        // shows a line for each of them.
        const bool touched = !written || shown[r] != m_rowScreens[r]
            || std::any_of(shown[r].begin(), shown[r].end(), [&](const QUuid &id) { return written->contains(id); });
        if (!touched)
            continue;
        const ScreenWall &wall = walls[rows[r]];
        QListWidgetItem *item = m_list->item(static_cast<int>(r));
        if (!item) {
            item = new QListWidgetItem(m_list);
            m_list->setItemWidget(item, new WallSidebarRow(m_list));
        }
        // The cast holds because both places that create an item give it a WallSidebarRow.
        auto *row = static_cast<WallSidebarRow *>(m_list->itemWidget(item));
        // rowOfWall finds the row by this id, which for a group is that of its first screen.
        item->setData(Qt::UserRole, wall.id);
        row->setScreen(wall, members[r]);
        m_rowScreens[r] = shown[r];
        // As wide as the list (the texts shorten themselves), as tall as the row.
        const QSize size(1, row->sizeHint().height());
        if (item->sizeHint() != size) {
            item->setSizeHint(size);
            heightsChanged = true;
        }
    }
    // The list's size hint is the sum of its row heights, and the layout reads it again only when
    // told.
    if (heightsChanged)
        m_list->updateGeometry();
    m_syncing = false;
    syncListSelection();
}

// Without active screens the block is hidden and its old figures and warnings stay in the rows, so
// totalsShown() tells whether they are current.
void SidebarView::refreshTotals()
{
    const bool show = !m_store.activeWalls().empty();
    m_totals->setVisible(show);
    if (!show)
        return;
    // One value for each label of the constructor, in the same order. The loop below pairs them by
    // index, so a label added there needs its value here.
    const QString values[] = {
        formatWatts(m_store.totalWattsAtBrightness()),
        shortestDecimalText(m_store.totalAmpsAtBrightness()) + ampsUnitText(m_store.powerStandard()),
        // Beside the current at brightness, the one distros are sized for.
        fullWhiteAmpsText(m_store.phaseAmpsFullWhite(), m_store.powerStandard()),
        m_store.totalWeightText(),
        QString::number(m_store.totalPanelCount()),
        QString::number(m_store.pooledProcessorCount()),
        QString::number(m_store.totalSignalPorts()),
    };
    for (size_t i = 0; i < m_totalRows.size(); ++i)
        m_totalRows[i]->setValue(values[i]);
    // Units no count makes enough, as the editor says it; circuits over their limit or panels on
    // none, as the Wiring tab says it.
    const std::vector<QString> units = processorUnitWarnings(m_store.processorGroupRefs());
    // Ports a panel larger than one overruns, as the editor says it.
    const std::vector<QString> ports = signalPortWarnings(m_store.processorGroupRefs());
    const std::vector<QString> power = powerWiringWarnings(m_store.walls(), m_store.powerStandard());
    for (TotalRow *row : m_totalRows) {
        // With no warnings the joined text is empty, and setWarning then hides the mark. Several
        // warnings become separate lines of one tooltip.
        const QString label = row->property("totalLabel").toString();
        if (label == QLatin1String("Processors"))
            row->setWarning(QStringList(units.begin(), units.end()).join(QLatin1Char('\n')));
        else if (label == QLatin1String("Signal Ports"))
            row->setWarning(QStringList(ports.begin(), ports.end()).join(QLatin1Char('\n')));
        else if (label == QLatin1String("Power"))
            row->setWarning(QStringList(power.begin(), power.end()).join(QLatin1Char('\n')));
    }
}

// Gives -1 for a screen that is gone and also for a group member other than the first, as only the
// first screen's id is stored on the row.
int SidebarView::rowOfWall(const QUuid &id) const
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toUuid() == id)
            return row;
    }
    return -1;
}

void SidebarView::syncListSelection()
{
    if (m_syncing)
        return;
    // Setting the current row raises itemSelectionChanged; with the flag up,
    // onListSelectionChanged does not write the selection back.
    m_syncing = true;
    const auto &value = m_selection.value();
    const int row = value ? rowOfWall(value->wallID) : -1;
    if (row >= 0) {
        m_list->setCurrentRow(row);
    } else {
        // No current row either, as in a list just built: a row that now shows another screen
        // is not the selected one.
        m_list->setCurrentItem(nullptr);
        m_list->clearSelection();
    }
    m_syncing = false;
}

void SidebarView::onListSelectionChanged()
{
    if (m_syncing)
        return;
    const auto items = m_list->selectedItems();
    // An empty list selection is not passed on, so the list can replace the selected screen but
    // not clear it.
    if (items.isEmpty())
        return;
    // The screen at that row now, should the rows not have caught up with a write yet.
    if (const ScreenWall *wall = wallOfRow(m_store.walls(), m_list->row(items.constFirst())))
        m_selection.set(NavSelection::wall(wall->id));
}

void SidebarView::normalize(const std::optional<NavSelection> &value)
{
    m_selection.set(normalizeSelection(value, m_store.walls()));
}

// ---- What is shown ------------------------------------------------------------------------

int SidebarView::rowCount() const
{
    return m_list->count();
}

// Finds the label by the object name given in the row's constructor, so the two must match. A row
// outside the list has no item and gives an empty text.
QString SidebarView::rowTitle(int row) const
{
    QListWidgetItem *item = m_list->item(row);
    if (!item)
        return {};
    auto *title = m_list->itemWidget(item)->findChild<QLabel *>(QStringLiteral("rowTitle"));
    return title ? title->text() : QString();
}

QStringList SidebarView::rowDetailLines(int row) const
{
    QStringList lines;
    QListWidgetItem *item = m_list->item(row);
    if (!item)
        return lines;
    QWidget *widget = m_list->itemWidget(item);
    // A group's row has its own detail hidden, with text from an earlier lone screen possibly
    // still in it, so a hidden label is left out.
    if (auto *detail = widget->findChild<QLabel *>(QStringLiteral("rowDetail")); detail && !detail->isHidden())
        lines << detail->text();
    const auto names = widget->findChildren<QLabel *>(QStringLiteral("memberName"));
    const auto details = widget->findChildren<QLabel *>(QStringLiteral("memberDetail"));
    for (int i = 0; i < names.size() && i < details.size(); ++i)
        lines << names[i]->text() + QLatin1Char(' ') + details[i]->text();
    return lines;
}

QString SidebarView::headerTitle() const
{
    return m_headerTitle->text();
}

QString SidebarView::headerSubtitle() const
{
    return m_headerSubtitle->text();
}

bool SidebarView::totalsShown() const
{
    return !m_totals->isHidden();
}

// An unknown label and a row without a warning both give an empty text.
QString SidebarView::totalWarningText(const QString &label) const
{
    for (const TotalRow *row : m_totalRows) {
        if (row->property("totalLabel").toString() == label)
            return row->warning();
    }
    return QString();
}

std::vector<std::pair<QString, QString>> SidebarView::totalsShownText() const
{
    std::vector<std::pair<QString, QString>> lines;
    for (const TotalRow *row : m_totalRows)
        lines.emplace_back(row->property("totalLabel").toString(), row->property("totalValue").toString());
    return lines;
}

// ---- Operations -----------------------------------------------------------------------------

void SidebarView::beginProjectRename()
{
    // Without a name from the dialog nothing is written.
    if (const auto name = m_dialogs.askName(QStringLiteral("Rename Project"), m_store.projectName()))
        commitProjectRename(*name);
}

void SidebarView::commitProjectRename(const QString &name)
{
    // The store's writer marks the project dirty and restarts the autosave (not while loading).
    m_store.setProjectName(name);
}

void SidebarView::addScreen()
{
    // The store announces its changes only after the turn's writes, so the new screen may have no
    // row yet when it is selected. The list then shows no selected row until refreshRows ends with
    // its own sync.
    m_selection.set(NavSelection::wall(m_store.addWall()));
}

void SidebarView::moveRows(const std::vector<int> &rows, int target)
{
    // The list itself is not touched here; its rows follow when the store reports the new order.
    m_store.reorderWalls(movedWallOrder(m_store.walls(), rows, target));
}

void SidebarView::showRowMenu(int row, const QPoint &globalPos)
{
    const ScreenWall *wall = wallOfRow(m_store.walls(), row);
    if (!wall)
        return;
    const bool inGroup = !groupMembers(*wall, m_store.walls()).empty();
    QMenu menu(this);
    QAction *rename = menu.addAction(QStringLiteral("Rename"));
    QAction *duplicateAction = menu.addAction(QStringLiteral("Duplicate"));
    menu.addSeparator();
    QAction *remove = menu.addAction(inGroup ? QStringLiteral("Delete Group") : QStringLiteral("Delete"));
    // Null when the menu is dismissed, which matches none of the actions below.
    QAction *chosen = menu.exec(globalPos);
    if (chosen == rename)
        beginRename(row);
    else if (chosen == duplicateAction)
        duplicate(row);
    else if (chosen == remove)
        deleteRow(row);
}

void SidebarView::beginRename(int row)
{
    const ScreenWall *wall = wallOfRow(m_store.walls(), row);
    if (!wall)
        return;
    // The id and the group flag are taken before the dialog opens, because the pointer into the
    // store's list may not outlast a change made while it is up. renameWall looks the screen up
    // again.
    const QUuid wallID = wall->id;
    const bool inGroup = !groupMembers(*wall, m_store.walls()).empty();
    const auto name = m_dialogs.askName(inGroup ? QStringLiteral("Rename Group") : QStringLiteral("Rename Screen"),
                                        inGroup ? wall->groupName : wall->name);
    if (name)
        renameWall(wallID, *name);
}

void SidebarView::commitRename(int row, const QString &name)
{
    if (const ScreenWall *wall = wallOfRow(m_store.walls(), row))
        renameWall(wall->id, name);
}

// Does nothing if the screen has gone in the meantime. Whether the name goes to the screen or to
// its group is decided here from the present list, not from what the dialog's title said.
void SidebarView::renameWall(const QUuid &wallID, const QString &name)
{
    const ScreenWall *wall = m_store.findWall(wallID);
    if (!wall)
        return;
    if (groupMembers(*wall, m_store.walls()).empty())
        m_store.updateWall(wallID, [&](ScreenWall &w) { w.name = name; });
    else // every member takes the group's name; their own names stay
        m_store.renameGroup(*wall->processorGroupID, name);
}

void SidebarView::duplicate(int row)
{
    const ScreenWall *wall = wallOfRow(m_store.walls(), row);
    if (!wall)
        return;
    // The group id is tested first because it is dereferenced in the call below.
    if (wall->processorGroupID && !groupMembers(*wall, m_store.walls()).empty())
        m_store.duplicateGroup(*wall->processorGroupID);
    else
        m_store.duplicateWall(*wall);
}

void SidebarView::deleteRow(int row)
{
    const ScreenWall *wall = wallOfRow(m_store.walls(), row);
    if (!wall)
        return;
    // Zero for a lone screen. Of three screens, a group of two can go, but a group of three stays;
    // a lone screen can go when there are two, but not when it is the only one.
    const size_t members = groupMembers(*wall, m_store.walls()).size();
    // A group that holds every screen stays, as does the last screen: the project keeps one.
    if (members >= m_store.walls().size() || (members == 0 && m_store.walls().size() < 2))
        return;
    // Copied because wall points into the list that the removal changes.
    const QUuid wallID = wall->id;
    const std::optional<QUuid> groupID = members > 0 ? wall->processorGroupID : std::nullopt;
    // The step keeps the removed screens, with their wiring and places, and what the removal
    // changed on the others.
    const QString step = groupID ? QStringLiteral("Delete Group") : QStringLiteral("Delete Screen");
    m_store.recordWallsStep(m_undoStack, step, [&] {
        if (groupID)
            m_store.removeGroup(*groupID);
        else
            m_store.removeWall(wallID);
    });
    // The first remaining screen is selected whichever screen was selected before, even if that
    // one was not deleted.
    m_selection.set(firstWallSelection(m_store.walls()));
}

} // namespace vm
