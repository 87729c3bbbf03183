#pragma once
// The sidebar of the "Screen Editor" tab: the project header, one row per screen or combined
// group (reordered by drag, groups moving as blocks), "Add Screen", and the project totals.
// Every change goes through the project store; the sidebar keeps no copy of the screens. It
// refreshes once per turn of the event loop in which the store changed what it shows, in
// place: rows and their widgets are kept and only their texts and colours set.

#include "app/NavSelection.h"
#include "app/widgets/RefreshOncePerTurn.h"

#include <QUuid>
#include <QWidget>

#include <optional>
#include <set>
#include <utility>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QUndoStack;

namespace vm {

class Dialogs;
class ProjectStore;
class ScreenListWidget;
class TotalRow;

class SidebarView : public QWidget
{
    Q_OBJECT

public:
    // Deletions go onto undoStack, the window's one.
    SidebarView(ProjectStore &store, SelectionModel &selection, Dialogs &dialogs, QUndoStack &undoStack,
                QWidget *parent = nullptr);
    ~SidebarView() override;

    // ---- Operations (the context menus, the button and the drag call these) -----------------
    // "Rename Project": asks for the name, then commitProjectRename.
    void beginProjectRename();
    void commitProjectRename(const QString &name);
    // "Add Screen": a default screen with colorIndex = the screen count, appended and selected.
    void addScreen();
    // A drag of rows (their offsets) dropped before row target; groups move as blocks.
    void moveRows(const std::vector<int> &rows, int target);
    // The row's "Rename", "Duplicate", "Delete"/"Delete Group".
    void beginRename(int row);
    void commitRename(int row, const QString &name);
    void duplicate(int row);
    // One undo step ("Delete Screen", "Delete Group") that brings the screens back in place and
    // leaves every later edit of the others alone.
    void deleteRow(int row);

    // ---- What is shown ------------------------------------------------------------------------
    int rowCount() const;
    // Title and detail lines of a row, as shown.
    QString rowTitle(int row) const;
    QStringList rowDetailLines(int row) const;
    QString headerTitle() const;
    QString headerSubtitle() const;
    bool totalsShown() const;
    // "label: value" pairs of the totals section, in order.
    std::vector<std::pair<QString, QString>> totalsShownText() const;
    // The warning beside a total (its tooltip, one warning a line); empty where none is shown.
    QString totalWarningText(const QString &label) const;
    QListWidget *screenList() const;
    QPushButton *addScreenButton() const { return m_addButton; }
    // How many times the sidebar brought itself up to date, its first build included.
    int refreshCount() const { return m_refreshCount; }

private:
    // Asks for a refresh at the end of this turn of the event loop (once, however often asked).
    void scheduleRefresh();
    // Everything, or, given the screens a turn wrote, the rows showing one of them and the rows
    // whose screens moved.
    void refresh(const std::set<QUuid> *written = nullptr);
    void refreshRows(const std::set<QUuid> *written);
    void refreshHeader();
    void refreshTotals();
    void syncListSelection();
    void onListSelectionChanged();
    void normalize(const std::optional<NavSelection> &value);
    void showRowMenu(int row, const QPoint &globalPos);
    int rowOfWall(const QUuid &id) const;
    void renameWall(const QUuid &wallID, const QString &name);
    std::vector<std::optional<QUuid>> groupIDs() const;

    ProjectStore &m_store;
    SelectionModel &m_selection;
    Dialogs &m_dialogs;
    QUndoStack &m_undoStack;
    ScreenListWidget *m_list = nullptr;
    QWidget *m_header = nullptr;
    QLabel *m_headerTitle = nullptr;
    QLabel *m_headerSubtitle = nullptr;
    QPushButton *m_addButton = nullptr;
    QWidget *m_totals = nullptr;
    std::vector<TotalRow *> m_totalRows;
    std::vector<std::optional<QUuid>> m_lastGroupIDs;
    // The screens each row was last set to show, by id: its screen's, then its group members'.
    std::vector<std::vector<QUuid>> m_rowScreens;
    bool m_syncing = false;
    RefreshOncePerTurn m_refreshTurn{this, [this] { refresh(); }};
    int m_refreshCount = 0;
};

} // namespace vm
