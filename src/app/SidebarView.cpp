#include "app/SidebarView.h"

#include "app/AppColors.h"
#include "app/Dialogs.h"
#include "app/SelectionRules.h"
#include "app/SidebarRows.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/OneLineLabel.h"
#include "model/CustomPaletteStore.h"
#include "model/ScreenPalette.h"
#include "store/ProjectStore.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

QLabel *captionLabel(const QString &text, qreal size, const QColor &color, QWidget *parent,
                     QFont::Weight weight = QFont::Normal)
{
    QLabel *label = new OneLineLabel(parent);
    label->setText(text);
    label->setFont(uiFont(size, weight));
    setTextColor(label, color);
    return label;
}

// A filled shape of one colour: the row's bar or a member's dot.
class Swatch : public QWidget
{
public:
    Swatch(const QColor &color, QSize size, qreal radius, QWidget *parent)
        : QWidget(parent), m_color(color), m_radius(radius)
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        p.fillPath(path, m_color);
    }

private:
    QColor m_color;
    qreal m_radius;
};

// A group member's line: dot, name and detail side by side. When the row is narrow the name
// gives way first, so the short detail stays readable beside it.
class MemberLine : public QWidget
{
public:
    MemberLine(const ScreenWall &member, QWidget *parent) : QWidget(parent)
    {
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(kSpacing);
        line->addWidget(new Swatch(paletteForColorIndex(member.colorIndex).light, QSize(kDot, kDot), 2.5, this));
        const bool configured = hasPanels(member);
        m_name = captionLabel(sidebarMemberName(member), 10,
                              configured ? secondaryTextColor(parent) : tertiaryTextColor(parent), this);
        m_detail = captionLabel(sidebarMemberDetail(member), 10, tertiaryTextColor(parent), this);
        m_name->setObjectName(QStringLiteral("memberName"));
        m_detail->setObjectName(QStringLiteral("memberDetail"));
        line->addWidget(m_name);
        line->addWidget(m_detail);
        line->addStretch(1);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int text = width() - kDot - 2 * kSpacing;
        const int detail = std::min(m_detail->sizeHint().width(), text / 2);
        m_name->setMaximumWidth(std::max(m_name->minimumSizeHint().width(), text - detail));
    }

private:
    static constexpr int kDot = 5;
    static constexpr int kSpacing = 4;
    QLabel *m_name = nullptr;
    QLabel *m_detail = nullptr;
};

// One row of the "Screens" section: a lone screen or a combined group.
class WallSidebarRow : public QWidget
{
public:
    WallSidebarRow(const ScreenWall &wall, const std::vector<ScreenWall> &members, QWidget *parent)
        : QWidget(parent)
    {
        const bool inGroup = !members.empty();
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 5, 8, 5);
        row->setSpacing(10);

        const int barHeight = inGroup ? std::max(28, 20 * static_cast<int>(members.size())) : 28;
        row->addWidget(new Swatch(paletteForColorIndex(wall.colorIndex).light, QSize(4, barHeight), 3, this));

        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *title = captionLabel(sidebarRowTitle(wall, inGroup), 13, primaryTextColor(this), this, QFont::Medium);
        title->setObjectName(QStringLiteral("rowTitle"));
        texts->addWidget(title);
        if (!inGroup) {
            const bool configured = hasPanels(wall);
            QLabel *detail = captionLabel(sidebarRowDetail(wall), 11,
                                          configured ? secondaryTextColor(this) : tertiaryTextColor(this), this);
            detail->setObjectName(QStringLiteral("rowDetail"));
            texts->addWidget(detail);
        } else {
            for (const ScreenWall &member : members)
                texts->addWidget(new MemberLine(member, this));
        }
        row->addLayout(texts, 1);
    }
};

// The project totals' line: label, spacer, optional warning, value.
QWidget *totalRow(const QString &label, const QString &value, bool weightEstimate, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 1, 0, 1);
    row->addWidget(captionLabel(label, 11, secondaryTextColor(parent), widget));
    row->addStretch(1);
    if (weightEstimate) {
        auto *warning = new QLabel(widget);
        warning->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 10,
                                        widget->devicePixelRatioF()));
        warning->setToolTip(QString::fromUtf8("Estimate only \u2014 weight values are approximate. Verify all "
                                              "structural loads with a licensed structural engineer before "
                                              "rigging."));
        warning->setObjectName(QStringLiteral("weightEstimate"));
        row->addWidget(warning);
    }
    QLabel *valueLabel = captionLabel(value, 11, primaryTextColor(parent), widget, QFont::Medium);
    valueLabel->setObjectName(QStringLiteral("totalValue"));
    valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(valueLabel);
    widget->setProperty("totalLabel", label);
    widget->setProperty("totalValue", value);
    return widget;
}

QLabel *sectionHeader(const QString &text, QWidget *parent)
{
    QLabel *label = captionLabel(text, 11, secondaryTextColor(parent), parent, QFont::DemiBold);
    label->setContentsMargins(12, 10, 12, 2);
    return label;
}

} // namespace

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

    QSize sizeHint() const override
    {
        int height = 2 * frameWidth();
        for (int i = 0; i < count(); ++i)
            height += sizeHintForRow(i);
        return {QListWidget::sizeHint().width(), std::max(height, 8)};
    }
    QSize minimumSizeHint() const override { return {0, 40}; }

protected:
    void dropEvent(QDropEvent *event) override
    {
        if (event->source() != this) {
            event->ignore();
            return;
        }
        std::vector<int> rows;
        for (const QModelIndex &index : selectionModel()->selectedRows())
            rows.push_back(index.row());
        const QModelIndex at = indexAt(event->position().toPoint());
        int target = count();
        if (at.isValid()) {
            const QRect r = visualRect(at);
            target = event->position().toPoint().y() < r.center().y() ? at.row() : at.row() + 1;
        }
        // The view must not move its items itself; the store's new order rebuilds them.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        QMetaObject::invokeMethod(
            &m_sidebar, [sidebar = &m_sidebar, rows, target] { sidebar->moveRows(rows, target); },
            Qt::QueuedConnection);
    }

private:
    SidebarView &m_sidebar;
};

SidebarView::SidebarView(ProjectStore &store, SelectionModel &selection, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_store(store), m_selection(selection), m_dialogs(dialogs)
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
    m_headerTitle = captionLabel(QString(), 13, primaryTextColor(this), m_header, QFont::DemiBold);
    m_headerSubtitle = captionLabel(QString(), 11, secondaryTextColor(this), m_header);
    headerTexts->addWidget(m_headerTitle);
    headerTexts->addWidget(m_headerSubtitle);
    headerRow->addWidget(headerIcon);
    headerRow->addLayout(headerTexts, 1);
    connect(m_header, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        QAction *rename = menu.addAction(QStringLiteral("Rename Project"));
        if (menu.exec(m_header->mapToGlobal(pos)) == rename)
            beginProjectRename();
    });

    m_list = new ScreenListWidget(*this);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &SidebarView::onListSelectionChanged);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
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
    totalsLayout->addWidget(sectionHeader(QStringLiteral("Project Totals"), m_totals));
    m_totalsRows = new QWidget(m_totals);
    auto *rowsLayout = new QVBoxLayout(m_totalsRows);
    rowsLayout->setContentsMargins(14, 2, 14, 0);
    rowsLayout->setSpacing(2);
    totalsLayout->addWidget(m_totalsRows);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(sectionHeader(QStringLiteral("Screens"), this));
    layout->addWidget(m_list);
    layout->addWidget(m_addButton, 0, Qt::AlignLeft);
    layout->addStretch(1);
    layout->addWidget(m_totals);

    // What the rows, the header and the totals show; the dirty flag and autosaves change none of it.
    for (auto signal : {&ProjectStore::wallsChanged, &ProjectStore::projectNameChanged, &ProjectStore::useMetricChanged,
                        &ProjectStore::powerStandardChanged, &ProjectStore::globalBrightnessChanged,
                        &ProjectStore::customProductsChanged})
        connect(&m_store, signal, this, &SidebarView::rebuild);
    connect(&CustomPaletteStore::shared(), &CustomPaletteStore::palettesChanged, this, &SidebarView::rebuildRows);
    connect(&m_store, &ProjectStore::wallsChanged, this, [this] {
        // Combining or splitting groups can hide the selected screen's row.
        const auto ids = groupIDs();
        if (ids != m_lastGroupIDs) {
            m_lastGroupIDs = ids;
            normalize(m_selection.value());
        }
    });
    connect(&m_selection, &SelectionModel::changed, this, [this](const std::optional<NavSelection> &value) {
        normalize(value);
        syncListSelection();
    });

    m_lastGroupIDs = groupIDs();
    rebuild();
}

SidebarView::~SidebarView() = default;

QListWidget *SidebarView::screenList() const
{
    return m_list;
}

std::vector<std::optional<QUuid>> SidebarView::groupIDs() const
{
    std::vector<std::optional<QUuid>> ids;
    for (const ScreenWall &w : m_store.walls())
        ids.push_back(w.processorGroupID);
    return ids;
}

// ---- Building ---------------------------------------------------------------------------------

void SidebarView::rebuild()
{
    rebuildHeader();
    rebuildRows();
    rebuildTotals();
}

void SidebarView::rebuildHeader()
{
    m_headerTitle->setText(m_store.projectName());
    m_headerSubtitle->setText(
        sidebarHeaderSubtitle(m_store.totalProcessorCount(), m_store.totalPanelCount()));
}

void SidebarView::rebuildRows()
{
    m_syncing = true;
    m_list->clear();
    const auto &walls = m_store.walls();
    for (size_t index : sidebarRowIndices(walls)) {
        const ScreenWall &wall = walls[index];
        auto *item = new QListWidgetItem(m_list);
        item->setData(Qt::UserRole, wall.id);
        auto *row = new WallSidebarRow(wall, groupMembers(wall, walls), m_list);
        // As wide as the list (the texts shorten themselves), as tall as the row.
        item->setSizeHint(QSize(1, row->sizeHint().height()));
        m_list->setItemWidget(item, row);
    }
    m_list->updateGeometry();
    m_syncing = false;
    syncListSelection();
}

void SidebarView::rebuildTotals()
{
    const bool show = !m_store.activeWalls().empty();
    m_totals->setVisible(show);
    QLayout *rows = m_totalsRows->layout();
    while (QLayoutItem *item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!show)
        return;
    const std::vector<std::tuple<QString, QString, bool>> lines{
        {QStringLiteral("Power"), formatWatts(m_store.totalWattsAtBrightness()), false},
        {QStringLiteral("Amps"),
         formatAmps(m_store.totalAmpsAtBrightness()) + ampsUnitText(m_store.powerStandard()), false},
        {QStringLiteral("Weight"), m_store.totalWeightText(), true},
        {QStringLiteral("Panels"), QString::number(m_store.totalPanelCount()), false},
        {QStringLiteral("Processors"), QString::number(m_store.pooledProcessorCount()), false},
        {QStringLiteral("Signal Ports"), QString::number(m_store.totalSignalPorts()), false},
    };
    for (const auto &[label, value, estimate] : lines)
        rows->addWidget(totalRow(label, value, estimate, m_totalsRows));
}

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
    m_syncing = true;
    const auto &value = m_selection.value();
    const int row = value ? rowOfWall(value->wallID) : -1;
    if (row >= 0)
        m_list->setCurrentRow(row);
    else
        m_list->clearSelection();
    m_syncing = false;
}

void SidebarView::onListSelectionChanged()
{
    if (m_syncing)
        return;
    const auto items = m_list->selectedItems();
    if (items.isEmpty())
        return;
    m_selection.set(NavSelection::wall(items.constFirst()->data(Qt::UserRole).toUuid()));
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
    if (auto *detail = widget->findChild<QLabel *>(QStringLiteral("rowDetail")))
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

std::vector<std::pair<QString, QString>> SidebarView::totalsShownText() const
{
    std::vector<std::pair<QString, QString>> lines;
    QLayout *rows = m_totalsRows->layout();
    for (int i = 0; i < rows->count(); ++i) {
        if (QWidget *w = rows->itemAt(i)->widget())
            lines.emplace_back(w->property("totalLabel").toString(), w->property("totalValue").toString());
    }
    return lines;
}

// ---- Operations -----------------------------------------------------------------------------

void SidebarView::beginProjectRename()
{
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
    ScreenWall wall;
    wall.colorIndex = static_cast<int64_t>(m_store.walls().size());
    const QUuid id = wall.id;
    std::vector<ScreenWall> walls = m_store.walls();
    walls.push_back(std::move(wall));
    m_store.setWalls(std::move(walls));
    m_selection.set(NavSelection::wall(id));
}

void SidebarView::moveRows(const std::vector<int> &rows, int target)
{
    m_store.setWalls(moveWallBlocks(m_store.walls(), rows, target));
}

namespace {

// The screen a row stands for, or none for a row that does not exist.
std::optional<ScreenWall> wallOfRow(const std::vector<ScreenWall> &walls, int row)
{
    const auto indices = sidebarRowIndices(walls);
    if (row < 0 || static_cast<size_t>(row) >= indices.size())
        return std::nullopt;
    return walls[indices[static_cast<size_t>(row)]];
}

} // namespace

void SidebarView::showRowMenu(int row, const QPoint &globalPos)
{
    const auto wall = wallOfRow(m_store.walls(), row);
    if (!wall)
        return;
    const bool inGroup = !groupMembers(*wall, m_store.walls()).empty();
    QMenu menu(this);
    QAction *rename = menu.addAction(QStringLiteral("Rename"));
    QAction *duplicateAction = menu.addAction(QStringLiteral("Duplicate"));
    menu.addSeparator();
    QAction *remove = menu.addAction(inGroup ? QStringLiteral("Delete Group") : QStringLiteral("Delete"));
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
    const auto wall = wallOfRow(m_store.walls(), row);
    if (!wall)
        return;
    const bool inGroup = !groupMembers(*wall, m_store.walls()).empty();
    const auto name = m_dialogs.askName(inGroup ? QStringLiteral("Rename Group") : QStringLiteral("Rename Screen"),
                                        inGroup ? wall->groupName : wall->name);
    if (name)
        renameWall(wall->id, *name);
}

void SidebarView::commitRename(int row, const QString &name)
{
    if (const auto wall = wallOfRow(m_store.walls(), row))
        renameWall(wall->id, name);
}

void SidebarView::renameWall(const QUuid &wallID, const QString &name)
{
    const auto wall = m_store.wall(wallID);
    if (!wall)
        return;
    if (groupMembers(*wall, m_store.walls()).empty()) {
        m_store.updateWall(wallID, [&](ScreenWall &w) { w.name = name; });
        return;
    }
    // Every member takes the group's name, one write each; their own names stay.
    const auto group = wall->processorGroupID;
    for (size_t i = 0; i < m_store.walls().size(); ++i) {
        if (m_store.walls()[i].processorGroupID != group)
            continue;
        std::vector<ScreenWall> walls = m_store.walls();
        walls[i].groupName = name;
        m_store.setWalls(std::move(walls));
    }
}

void SidebarView::duplicate(int row)
{
    const auto wall = wallOfRow(m_store.walls(), row);
    if (!wall)
        return;
    if (wall->processorGroupID && !groupMembers(*wall, m_store.walls()).empty())
        m_store.duplicateGroup(*wall->processorGroupID);
    else
        m_store.duplicateWall(*wall);
}

void SidebarView::deleteRow(int row)
{
    const auto wall = wallOfRow(m_store.walls(), row);
    if (!wall)
        return;
    const auto members = groupMembers(*wall, m_store.walls());
    if (!members.empty()) {
        // A group that holds every screen stays: the project keeps at least one screen.
        if (members.size() >= m_store.walls().size())
            return;
        for (const ScreenWall &member : members) {
            m_store.removeFromProcessorGroup(member.id);
            std::vector<ScreenWall> walls = m_store.walls();
            walls.erase(std::remove_if(walls.begin(), walls.end(),
                                       [&](const ScreenWall &w) { return w.id == member.id; }),
                        walls.end());
            m_store.setWalls(std::move(walls));
        }
    } else {
        if (m_store.walls().size() < 2)
            return;
        m_store.removeWall(wall->id);
    }
    m_selection.set(firstWallSelection(m_store.walls()));
}

} // namespace vm
