/*
 * Shows the manual as a sidebar of chapters beside a detail column, and ties both to one selected
 * id. Sidebar clicks and manual links meet in setSelectedID, which stores the id, marks the
 * matching row, shows the chapter and then reports the change. showSelection resolves the id to a
 * chapter and a heading, and reuses the present chapter view when only the heading differs. The
 * sidebar is a list whose delegate measures and draws its rows with one shared layout function.
 * registerManualWindow supplies the factory that parses the built-in text and opens at the first
 * chapter.
 */
#include "help/manual/UserManualView.h"

#include "app/AppColors.h"
#include "app/AppIcon.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/WindowRegistry.h"
#include "help/HelpWidgets.h"
#include "app/widgets/Divider.h"
#include "help/manual/BuiltInManual.h"
#include "help/manual/ManualNavigation.h"
#include "help/manual/ManualParser.h"
#include "help/manual/ManualSectionView.h"

#include <QDesktopServices>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace vm {

namespace {

// What a row carries beside its title: the selection id it stands for, its symbol name, and
// whether it is a shortcut, which makes it indented and smaller.
constexpr int kTagRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;
constexpr int kShortcutRole = Qt::UserRole + 2;

constexpr int kSidebarMinimumWidth = 210;
constexpr int kSidebarWidth = 230;
constexpr int kSidebarMaximumWidth = 260;

// The text's lines in the width, at most maxLines of them; the last is elided when the text
// goes on.
QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line is read, since it decides how much text the line
        // holds.
        line.setLineWidth(width);
        // With maxLines 2 the first line is taken as wrapped. The second takes all the remaining
        // text, and elidedText shortens it only if it is wider than the column.
        if (lines.size() == maxLines - 1) {
            lines << QFontMetrics(font).elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

// A sidebar row: a chapter (its symbol and a title of at most two lines) or, indented below
// chapter 3, one of its shortcuts; the selected row on a rounded accent tint.
class SidebarRowDelegate : public QStyledItemDelegate
{
public:
    explicit SidebarRowDelegate(QListWidget *list) : QStyledItemDelegate(list), m_list(list) {}

    // The base class's painting is not called, so selection, hover, symbol and text all have to be
    // drawn here.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const Row row = layoutRow(index, option.rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF tint = QRectF(option.rect).adjusted(kInset, 1, -kInset, -1);
        const bool selected = option.state & QStyle::State_Selected;
        const QColor chosenFill = controlAccentColor(0.16);
        // A row that is both selected and under the mouse gets the selection tint.
        if (selected || (option.state & QStyle::State_MouseOver)) {
            QPainterPath shape;
            shape.addRoundedRect(tint, 6, 6);
            painter->fillPath(shape, selected ? chosenFill : separatorColor(m_list, 0.35));
        }
        const QColor iconColor = selected ? accentInk(composited(chosenFill, windowBackgroundColor(m_list)))
                                          : secondaryTextColor(m_list);
        painter->drawPixmap(row.icon, symbolPixmap(row.iconName, iconColor, row.icon.width(), painter->device()->devicePixelRatioF()));
        painter->setFont(row.font);
        painter->setPen(primaryTextColor(m_list));
        const QFontMetrics metrics(row.font);
        int y = row.text.top();
        for (const QString &line : row.lines) {
            // drawText takes the baseline, so the ascent is added to the top of the line.
            painter->drawText(QPoint(row.text.left(), y + metrics.ascent()), line);
            y += metrics.lineSpacing();
        }
        painter->restore();
    }

    // The width is taken from the viewport, and the rectangle's height of 0 does not matter
    // because only the line count is used. Two lines with a spacing of 16 give 2 * 16 + 12 = 44.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const Row row = layoutRow(index, QRect(0, 0, m_list->viewport()->width(), 0));
        return QSize(m_list->viewport()->width(), int(row.lines.size()) * QFontMetrics(row.font).lineSpacing() + 2 * kPadV);
    }

private:
    static constexpr int kInset = 8;  // the row's tint from the list's edges
    static constexpr int kPadH = 8;   // the content from the tint's edges
    static constexpr int kPadV = 6;   // above and below the text
    static constexpr int kIconColumn = 18;
    static constexpr int kIconGap = 6;
    static constexpr int kShortcutIndent = 18;

    struct Row
    {
        QFont font;
        QString iconName;
        QRect icon;
        QRect text;
        QStringList lines;
    };

    // Both sizeHint and paint go through here, so the height reserved for a row and the lines
    // drawn in it come from the same wrapping. A change of margins belongs here, not in one of the
    // two.
    Row layoutRow(const QModelIndex &index, const QRect &rect) const
    {
        const bool shortcut = index.data(kShortcutRole).toBool();
        Row row;
        row.font = shortcut ? uiFont(12) : uiFont(12.5);
        row.iconName = index.data(kIconRole).toString();
        const int iconSize = shortcut ? 10 : 11;
        const int left = rect.left() + kInset + kPadH + (shortcut ? kShortcutIndent : 0);
        const int textLeft = left + kIconColumn + kIconGap;
        // In a rectangle 230 wide from 0, right() is 229, and a chapter's text starts at 40 and is
        // 173 wide; a shortcut's starts at 58 and is 155 wide. The lower bound keeps the width
        // positive while the list is still very narrow.
        const int textWidth = std::max(1, rect.right() - kInset - kPadH - textLeft);
        row.lines = wrappedLines(index.data(Qt::DisplayRole).toString(), row.font, textWidth, 2);
        const QFontMetrics metrics(row.font);
        row.text = QRect(textLeft, rect.top() + kPadV, textWidth, int(row.lines.size()) * metrics.lineSpacing());
        // Centred in the symbol column and on the first text line, not on the whole row, so a
        // two-line title has its symbol beside its first line.
        row.icon = QRect(left + (kIconColumn - iconSize) / 2, row.text.top() + (metrics.height() - iconSize) / 2,
                         iconSize, iconSize);
        return row;
    }

    QListWidget *m_list;
};

// The line between the two columns, which can be dragged to widen the sidebar.
class ColumnHandle : public QSplitterHandle
{
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), separatorColor(this)); }
};

class ColumnSplitter : public QSplitter
{
public:
    explicit ColumnSplitter(QWidget *parent) : QSplitter(Qt::Horizontal, parent)
    {
        // Otherwise dragging the handle far enough would fold the sidebar away in spite of its
        // minimum width.
        setChildrenCollapsible(false);
        setHandleWidth(1);
    }

protected:
    // The splitter calls this itself for the widgets it is given, so the handle is returned and
    // not stored.
    QSplitterHandle *createHandle() override { return new ColumnHandle(orientation(), this); }
};

// The rows' heights follow the width (a title wraps to two lines), so the rows are laid out
// again at once when the width changes, not a moment later as a list does by itself.
class SidebarList : public QListWidget
{
public:
    explicit SidebarList(QWidget *parent) : QListWidget(parent)
    {
        setViewportMargins(0, 8, 0, 0);
        // The sidebar's own background shows through.
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The base class goes first; the new layout then asks the delegate for sizes, which it
        // takes from the viewport's width.
        QListWidget::resizeEvent(event);
        doItemsLayout();
    }
};

// What the detail column shows when the selection names no chapter.
QWidget *makePlaceholder(QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("manualPlaceholder"));
    view->setAutoFillBackground(true);
    view->setBackgroundRole(QPalette::Base);
    auto *layout = columnLayout(view, QMargins(), 12);
    layout->addStretch(1);
    layout->addWidget(symbolLabel(QStringLiteral("book.pages"), secondaryTextColor(parent), 48, view), 0, Qt::AlignHCenter);
    layout->addWidget(textLabel(QStringLiteral("Select a section from the sidebar"), uiFont(13),
                                   secondaryTextColor(parent), view),
                      0, Qt::AlignHCenter);
    layout->addStretch(1);
    return view;
}

} // namespace

// The initial id is stored directly, so no selectedIDChanged is emitted for it. An id that names
// no chapter is allowed and leads to the placeholder.
UserManualView::UserManualView(std::optional<QString> selectedID, std::vector<ManualSection> sections, QWidget *parent)
    : QWidget(parent), m_selectedID(std::move(selectedID)), m_sections(std::move(sections))
{
    setMinimumSize(840, 580);
    auto *layout = rowLayout(this, {});

    auto *split = new ColumnSplitter(this);
    split->addWidget(makeSidebar());
    m_detail = new QStackedWidget(split);
    m_placeholder = makePlaceholder(m_detail);
    m_detail->addWidget(m_placeholder);
    split->addWidget(m_detail);
    // Only the detail column has a stretch factor, so it takes the extra width when the window
    // grows. The starting sizes are 230 and 730.
    split->setStretchFactor(1, 1);
    split->setSizes({kSidebarWidth, 960 - kSidebarWidth});
    layout->addWidget(split);

    // Both calls need the finished parts: the first reads the list, the second the detail stack
    // and the placeholder.
    syncSidebarSelection();
    showSelection();
}

QWidget *UserManualView::makeSidebar()
{
    auto *sidebar = new QWidget(this);
    sidebar->setObjectName(QStringLiteral("manualSidebar"));
    sidebar->setMinimumWidth(kSidebarMinimumWidth);
    sidebar->setMaximumWidth(kSidebarMaximumWidth);
    sidebar->setAutoFillBackground(true);
    sidebar->setBackgroundRole(QPalette::Window);
    auto *column = columnLayout(sidebar, {});

    auto *header = new QWidget(sidebar);
    auto *headerColumn = columnLayout(header, QMargins(0, 20, 0, 14), 8);
    const QPixmap icon = applicationIcon(64, devicePixelRatioF());
    // Without an icon the header simply starts with the name, and no empty space is kept for it.
    if (!icon.isNull()) {
        auto *iconLabel = new QLabel(header);
        iconLabel->setObjectName(QStringLiteral("manualAppIcon"));
        iconLabel->setPixmap(icon);
        iconLabel->setFixedSize(64, 64);
        auto *shadow = new QGraphicsDropShadowEffect(iconLabel);
        shadow->setColor(QColor(0, 0, 0, qRound(0.18 * 255)));
        shadow->setBlurRadius(12);
        shadow->setOffset(0, 3);
        iconLabel->setGraphicsEffect(shadow);
        headerColumn->addWidget(iconLabel, 0, Qt::AlignHCenter);
    }
    headerColumn->addWidget(textLabel(QStringLiteral("Velmarind"), uiFont(15, QFont::DemiBold),
                                         primaryTextColor(this), header),
                            0, Qt::AlignHCenter);
    headerColumn->addWidget(textLabel(QStringLiteral("User Manual"), uiFont(11), secondaryTextColor(this), header), 0,
                            Qt::AlignHCenter);
    column->addWidget(header);
    column->addWidget(new Divider(0, sidebar));

    m_list = new SidebarList(sidebar);
    m_list->setObjectName(QStringLiteral("manualSidebarList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    m_list->setItemDelegate(new SidebarRowDelegate(m_list));
    const auto addRow = [this](const QString &tag, const QString &title, const QString &icon, bool shortcut) {
        // Creating the item with the list as its parent also appends it, so the calls to addRow
        // set the order of the rows, and the list owns the item.
        auto *item = new QListWidgetItem(title, m_list);
        item->setData(kTagRole, tag);
        item->setData(kIconRole, icon);
        item->setData(kShortcutRole, shortcut);
    };
    for (const ManualSection &section : m_sections) {
        addRow(section.id, section.title, section.icon, false);
        // The shortcuts go directly below their chapter, so a manual without a chapter 3 has none.
        if (section.number == 3) {
            for (const ManualSubsection &entry : manualSubsections())
                addRow(entry.id, entry.title, entry.icon, true);
        }
    }
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> chosen = m_list->selectedItems();
        // An empty selection is ignored: the chapter shown stays until another row is chosen.
        if (!chosen.isEmpty())
            setSelectedID(chosen.constFirst()->data(kTagRole).toString());
    });
    column->addWidget(m_list, 1);
    return sidebar;
}

// An id equal to the present one does nothing, so clicking the same link twice does not scroll a
// second time.
void UserManualView::setSelectedID(const std::optional<QString> &id)
{
    if (id == m_selectedID)
        return;
    // Stored first because both calls below read it. The signal comes last, so a receiver finds
    // the sidebar and the detail column already up to date.
    m_selectedID = id;
    syncSidebarSelection();
    showSelection();
    emit selectedIDChanged(m_selectedID);
}

void UserManualView::syncSidebarSelection()
{
    // The changes below would otherwise come back through itemSelectionChanged into setSelectedID
    // while it is still at work.
    const QSignalBlocker blocker(m_list);
    // A link target's id has no row: then no row is selected.
    QListWidgetItem *match = nullptr;
    // The first row with the id wins, as in showSelection, so with duplicate ids the marked row
    // and the chapter shown agree.
    for (int row = 0; row < m_list->count() && !match; ++row) {
        if (m_selectedID && m_list->item(row)->data(kTagRole).toString() == *m_selectedID)
            match = m_list->item(row);
    }
    // Clearing comes before the search result is applied, so that without a match the old row does
    // not stay marked.
    m_list->clearSelection();
    if (match) {
        m_list->setCurrentItem(match);
        match->setSelected(true);
    }
    m_list->viewport()->update();
}

// Ends in one of three ways: the present view scrolls, the placeholder comes up, or a new chapter
// view replaces the old one.
void UserManualView::showSelection()
{
    const ManualSelection selection = resolveManualSelection(m_selectedID);
    const ManualSection *chapter = nullptr;
    if (selection.chapterID) {
        // Two chapters with one id: the first one is shown.
        for (const ManualSection &section : m_sections) {
            if (section.id == *selection.chapterID) {
                chapter = &section;
                break;
            }
        }
    }

    // Another heading of the chapter shown keeps its view and only scrolls.
    if (chapter && m_section && m_section->chapterID() == chapter->id) {
        m_section->setScrollTo(selection.heading);
        return;
    }
    if (m_section) {
        m_detail->removeWidget(m_section);
        // This can run inside a link click that came from a label of this very view. Deleting it
        // at once would destroy the label while it is still handling the click, so the deletion
        // waits for the event loop.
        m_section->deleteLater();
        // Cleared so that the next call does not compare with, or scroll, a view that is about to
        // be deleted.
        m_section = nullptr;
    }
    if (!chapter) {
        m_detail->setCurrentWidget(m_placeholder);
        return;
    }
    // The heading goes in with the constructor, so the new view opens at it directly instead of
    // scrolling there from the top.
    m_section = new ManualSectionView(*chapter, selection.heading, [this](const QUrl &url) { openLink(url); }, m_detail);
    m_detail->addWidget(m_section);
    m_detail->setCurrentWidget(m_section);
}

void UserManualView::openLink(const QUrl &url)
{
    // Links within the manual are tried first and become a selection, so they take the same path
    // as a click in the sidebar.
    if (const std::optional<QString> id = handleManualLink(url)) {
        setSelectedID(*id);
        return;
    }
    const QString scheme = url.scheme().toLower();
    // A link of any other scheme, such as mailto, has no effect.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

void registerManualWindow(WindowRegistry &registry)
{
    // The factory parses the text anew on each call, so each view has its own chapters. The width
    // of 960 is the one the constructor assumes when it divides the columns.
    registry.registerWindow({QString::fromLatin1(kManualWindowID), QStringLiteral("Velmarind Help"), QSize(960, 680), [] {
                                 return new UserManualView(QStringLiteral("section1"), parseManual(builtInManualText()));
                             }});
}

} // namespace vm
