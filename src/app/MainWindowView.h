#pragma once
// The main window's content: the tab bar ("Screen Editor", "Wiring", "Gear List", "Summary")
// with the auto-save label and the expert-mode badge at its leading end, and the page of the
// selected tab below. It owns the selected screen and keeps it by the selection rules.
// Each page is built when its tab is shown and dropped when another tab is chosen, unless its
// factory asks for it to be kept: such a page is built once, hidden while another tab shows
// and shown again, to follow the project by itself.

#include "app/FieldNotes.h"
#include "app/NavSelection.h"
#include "app/ViewContext.h"
#include "app/widgets/RefreshOncePerTurn.h"

#include <QString>
#include <QUuid>
#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

class QLabel;
class QStackedLayout;
class QTimer;

namespace vm {

class Dialogs;
class ExpertModeSetting;
class InventoryStore;
class ProjectStore;
class SidebarView;
class TabBar;

class MainWindowView : public QWidget
{
    Q_OBJECT

public:
    struct TabDef
    {
        int tag;
        QString title;
        QString icon;
    };
    static const std::array<TabDef, 4> &tabs();

    static constexpr int kSidebarWidth = 260;

    // Builds the page of tab 1, 2 or 3 each time the tab is shown.
    using PageFactory = std::function<QWidget *(const ViewContext &context)>;
    enum class PageLife { rebuiltEachTime, kept };
    // Builds the screen editor for one screen; rebuilt when another screen is selected.
    using EditorFactory = std::function<QWidget *(const QUuid &wallID, const ViewContext &context)>;

    MainWindowView(ProjectStore &store, InventoryStore &inventory, ExpertModeSetting &expertMode, Dialogs &dialogs,
                   QUndoStack &undoStack, QWidget *parent = nullptr);
    ~MainWindowView() override;

    SelectionModel &selection() { return m_selection; }
    // What the pages and the editor are built with.
    const ViewContext &context() const { return m_context; }

    int selectedTab() const { return m_selectedTab; }
    // A tab button's click: ignored while the tour runs.
    void clickTab(int tag);

    // Pages of later parts; without a factory a tab shows an empty page.
    void setTabPageFactory(int tag, PageFactory factory, PageLife life = PageLife::rebuiltEachTime);
    void setEditorFactory(EditorFactory factory);

    // The page of the selected tab, and in tab 0 the sidebar and the detail pane's content.
    // While the view is hidden the page is built on the first of these calls.
    QWidget *currentPage() const;
    SidebarView *sidebar() const;
    QWidget *detailContent() const;
    // True while the detail pane shows "Select a screen from the sidebar".
    bool isShowingPlaceholder() const;

    // ---- The tour's requests --------------------------------------------------------------
    // While active the tab buttons are disabled and the other tabs dimmed.
    void setTourActive(bool active);
    bool isTourActive() const { return m_tourActive; }
    void tourRequestedTab(int tag);
    void tourStarted();
    // The tour's "select the first screen": true when a screen was selected (the tour then
    // clears its flag), false when there is none (the flag stays).
    bool tourAsksForFirstScreen();

    // ---- Status row -------------------------------------------------------------------------
    bool isAutoSaveLabelPresent() const;
    bool isAutoSaveLabelVisible() const { return m_autoSaveVisible; }
    QString autoSaveLabelText() const;
    void setAutoSaveLabelHideDelay(std::chrono::milliseconds delay);
    bool isExpertBadgeShown() const;
    QWidget *expertBadge() const;
    TabBar *tabBar() const;

    // A project opened or a new one begun: the first screen, replacing any selection.
    void onProjectReplaced();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setSelectedTab(int tag);
    void ensureChrome() const;
    void buildChrome();
    void rebuildPage();
    void ensurePage() const;
    void buildPage();
    bool isKeptPage(const QWidget *page) const;
    void rebuildDetail();
    void updateStatusRow();
    void onAutoSaveDateChanged();

    ProjectStore &m_store;
    ExpertModeSetting &m_expertMode;
    Dialogs &m_dialogs;
    SelectionModel m_selection;
    FieldNotes m_fieldNotes;
    ViewContext m_context;
    int m_selectedTab = 0;
    // The page is due but not built yet (the view has been hidden since).
    mutable bool m_pageWanted = false;
    bool m_tourActive = false;
    bool m_autoSaveVisible = false;

    std::map<int, PageFactory> m_pageFactories;
    std::map<int, PageLife> m_pageLives;
    // The kept pages built so far, by tab.
    std::map<int, QWidget *> m_keptPages;
    EditorFactory m_editorFactory;

    TabBar *m_tabBar = nullptr;
    QWidget *m_autoSaveLabel = nullptr;
    QLabel *m_autoSaveText = nullptr;
    QWidget *m_expertBadge = nullptr;
    QTimer *m_autoSaveHideTimer = nullptr;
    QWidget *m_pageHost = nullptr;
    QWidget *m_page = nullptr;
    SidebarView *m_sidebar = nullptr;
    QWidget *m_detailHost = nullptr;
    QWidget *m_detailContent = nullptr;
    std::optional<QUuid> m_detailWallID;
    // Writes to the screens settle the pane once, at the end of the turn: deleting the shown
    // screen and selecting the next in one action builds the next editor only.
    RefreshOncePerTurn m_detailTurn{this, [this] { rebuildDetail(); }};
};

} // namespace vm
