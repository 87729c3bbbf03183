/*
 * Holds the tab bar, the line below it and one page at a time, and puts off building them until
 * they are needed. A tab change, by click or by the tour, goes through setSelectedTab to
 * rebuildPage, which lets go of the old page and marks a new one as wanted; ensurePage builds it
 * once the view is visible or an accessor asks. The first tab's page is a sidebar beside a detail
 * pane, which rebuildDetail fills for the selected screen. Pages and editors made by factories
 * receive the shared state through m_context.
 */
#include "app/MainWindowView.h"

#include "app/AppColors.h"
#include "app/ExpertModeSetting.h"
#include "app/MainWindowTabBar.h"
#include "app/SelectionRules.h"
#include "app/SidebarView.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/EntryField.h"
#include "store/ProjectStore.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

// A plain page with the window background; in the light look optionally tinted.
class Backdrop : public QWidget
{
public:
    explicit Backdrop(double accentTint = 0, QWidget *parent = nullptr) : QWidget(parent), m_tint(accentTint) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), windowBackgroundColor(this));
        if (m_tint > 0 && isLightAppearance(this))
            p.fillRect(rect(), accentColor(m_tint));
    }

private:
    double m_tint;
};

// The line under the tab bar: a faint accent strip in the light look, a divider otherwise.
class BarSeparator : public QWidget
{
public:
    explicit BarSeparator(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), isLightAppearance(this) ? accentColor(0.18) : palette().color(QPalette::Mid));
    }
};

// The orange capsule "Expert Mode".
class ExpertBadge : public QWidget
{
public:
    explicit ExpertBadge(QWidget *parent = nullptr) : QWidget(parent)
    {
        setToolTip(QString::fromUtf8("Expert Mode is enabled \u2014 safety limits removed. Toggle with ")
                   + QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E).toString(QKeySequence::NativeText)
                   + QLatin1Char('.'));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(7, 3, 7, 3);
        row->setSpacing(4);
        auto *icon = new QLabel(this);
        icon->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 10,
                                     devicePixelRatioF()));
        auto *text = plainLabel(QStringLiteral("Expert Mode"), this);
        text->setFont(uiFont(10, QFont::DemiBold));
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, systemOrange());
        text->setPalette(pal);
        row->addWidget(icon);
        row->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // Half a pixel in on each side, so the smoothed edge stays inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        path.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(path, systemOrange(0.12));
    }
};

// Shown in the detail pane when no screen is selected or the selected one is gone.
class PlaceholderView : public Backdrop
{
public:
    explicit PlaceholderView(QWidget *parent = nullptr) : Backdrop(0.025, parent)
    {
        // isShowingPlaceholder recognises this page by its object name, so the two strings have to
        // stay equal.
        setObjectName(QStringLiteral("PlaceholderView"));
        auto *layout = new QVBoxLayout(this);
        layout->setSpacing(16);
        layout->addStretch(1);
        auto *icon = new QLabel(this);
        icon->setPixmap(symbolPixmap(QStringLiteral("rectangle.3.group"), tertiaryTextColor(this), 48,
                                     devicePixelRatioF()));
        icon->setAlignment(Qt::AlignCenter);
        auto *text = plainLabel(QStringLiteral("Select a screen from the sidebar"), this);
        text->setAlignment(Qt::AlignCenter);
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, secondaryTextColor(this));
        text->setPalette(pal);
        layout->addWidget(icon);
        layout->addWidget(text);
        layout->addStretch(1);
    }
};

} // namespace

// The tags carry meaning in buildPage: 0 is the page built there, 1 to 3 come from the page
// factories. A tab with another tag would get an empty page.
const std::array<MainWindowView::TabDef, 4> &MainWindowView::tabs()
{
    static const std::array<TabDef, 4> table{{
        {0, QStringLiteral("Screen Editor"), QStringLiteral("rectangle.3.group")},
        {1, QStringLiteral("Wiring"), QStringLiteral("cable.connector.horizontal")},
        {2, QStringLiteral("Gear List"), QStringLiteral("list.bullet.rectangle.fill")},
        {3, QStringLiteral("Summary"), QStringLiteral("chart.bar.doc.horizontal.fill")},
    }};
    return table;
}

MainWindowView::MainWindowView(ProjectStore &store, InventoryStore &inventory, ExpertModeSetting &expertMode,
                               Dialogs &dialogs, QUndoStack &undoStack, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_expertMode(expertMode)
    , m_dialogs(dialogs)
    , m_context{store, inventory, m_selection, expertMode, dialogs, undoStack, m_fieldNotes}
{
    m_autoSaveHideTimer = new QTimer(this);
    m_autoSaveHideTimer->setSingleShot(true);
    m_autoSaveHideTimer->setInterval(10'000);
    connect(m_autoSaveHideTimer, &QTimer::timeout, this, [this] {
        // Clearing the flag only makes updateStatusRow fade the label out; the label itself stays
        // in the row as long as there is an autosave date.
        m_autoSaveVisible = false;
        updateStatusRow();
    });

    connect(&m_expertMode, &ExpertModeSetting::changed, this, &MainWindowView::updateStatusRow);
    connect(&m_store, &ProjectStore::lastAutoSaveDateChanged, this, &MainWindowView::onAutoSaveDateChanged);
    // Every field of the window with an open entry, whichever page or card holds it.
    connect(&m_store, &ProjectStore::entriesEnding, this,
            [this](bool keepOpen) { EntryField::endEntriesIn(this, keepOpen); });
    // A new project as an opened one: its first screen is the one shown.
    connect(&m_store, &ProjectStore::projectReplaced, this, &MainWindowView::onProjectReplaced);
    // Scheduled rather than done on the spot; rebuildDetail reports done to the same object
    // whenever it runs, whatever the reason for the call.
    connect(&m_store, &ProjectStore::wallsChanged, this, [this] { m_detailTurn.schedule(); });
    connect(&m_selection, &SelectionModel::changed, this, [this](const std::optional<NavSelection> &value) {
        // A later member of a group is shown as its group's first screen: the sidebar puts that
        // selection in its place at once, and that change builds the detail. Building for the
        // member first would drop the lead's editor, and rebuild its block for every member.
        if (m_sidebar && normalizeSelection(value, m_store.walls()) != value)
            return;
        rebuildDetail();
    });

    // The view appears: the first screen unless something is selected already.
    m_selection.set(selectionOnAppear(m_selection.value(), m_store.walls()));
    // The tab bar, the status row and the page wait, like the page, until the view shows or
    // someone asks for them: behind the welcome screen at start nothing of them is seen.
    rebuildPage();
}

void MainWindowView::showEvent(QShowEvent *event)
{
    // Covers whatever was put off while the view was hidden, including a tab change made in the
    // meantime: only the tab selected now gets its page built.
    ensurePage();
    QWidget::showEvent(event);
}

// Const so that the const accessors can build on demand. m_tabBar doubles as the sign that the
// bar, the status row and the page host exist.
void MainWindowView::ensureChrome() const
{
    if (!m_tabBar)
        const_cast<MainWindowView *>(this)->buildChrome();
}

void MainWindowView::buildChrome()
{
    // Status row: the auto-save label, then the expert-mode badge.
    auto *status = new QWidget;
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(10);

    m_autoSaveLabel = new QWidget(status);
    auto *saveRow = new QHBoxLayout(m_autoSaveLabel);
    saveRow->setContentsMargins(0, 0, 0, 0);
    saveRow->setSpacing(5);
    auto *check = new QLabel(m_autoSaveLabel);
    check->setPixmap(symbolPixmap(QStringLiteral("checkmark.circle.fill"), systemGreen(), 11, devicePixelRatioF()));
    m_autoSaveText = plainLabel(QString(), m_autoSaveLabel);
    m_autoSaveText->setFont(uiFont(11));
    QPalette pal = m_autoSaveText->palette();
    pal.setColor(QPalette::WindowText, tertiaryTextColor(this));
    m_autoSaveText->setPalette(pal);
    saveRow->addWidget(check);
    saveRow->addWidget(m_autoSaveText);
    auto *fade = new QGraphicsOpacityEffect(m_autoSaveLabel);
    // Starts transparent. If an autosave came in shortly before this was built, the
    // updateStatusRow call at the end fades the label in.
    fade->setOpacity(0.0);
    m_autoSaveLabel->setGraphicsEffect(fade);

    m_expertBadge = new ExpertBadge(status);
    statusRow->addWidget(m_autoSaveLabel);
    statusRow->addWidget(m_expertBadge);

    m_tabBar = new TabBar(this);
    for (const TabDef &tab : tabs())
        m_tabBar->addTab(tab.tag, tab.title, tab.icon);
    m_tabBar->setStatusRow(status);
    connect(m_tabBar, &TabBar::tabClicked, this, &MainWindowView::clickTab);

    m_pageHost = new QWidget(this);
    auto *pageLayout = new QVBoxLayout(m_pageHost);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabBar);
    layout->addWidget(new BarSeparator(this));
    layout->addWidget(m_pageHost, 1);

    // Catches up with what happened before the bar existed: setSelectedTab and setTourActive then
    // only store their values. The selection goes first, because locking dims every tab but the
    // selected one.
    m_tabBar->setSelectedTag(m_selectedTab);
    m_tabBar->setLocked(m_tourActive);
    updateStatusRow();
    // During a show event isVisible is already true, but Qt has by then shown the children that
    // existed before. New ones stay hidden unless shown by hand.
    if (isVisible()) {
        // Built while showing: the children shown now, laid out before they paint.
        for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->show();
        layout->activate();
    }
}

MainWindowView::~MainWindowView() = default;

// Takes effect at once if the tab is the selected one, otherwise at its next visit. Tag 0 never
// triggers a rebuild here, since that page is not made by a page factory.
void MainWindowView::setTabPageFactory(int tag, PageFactory factory, PageLife life)
{
    m_pageFactories[tag] = std::move(factory);
    m_pageLives[tag] = life;
    // A page kept from the old factory goes with it.
    if (const auto kept = m_keptPages.find(tag); kept != m_keptPages.end()) {
        QWidget *page = kept->second;
        m_keptPages.erase(kept);
        // The old page is disposed of right here, so m_page must let go of it before rebuildPage
        // runs; being out of m_keptPages, it would otherwise be handled there as an ordinary page.
        if (page == m_page)
            m_page = nullptr;
        page->hide();
        page->deleteLater();
    }
    if (tag == m_selectedTab && tag != 0)
        rebuildPage();
}

// On the first tab the whole page is built again, sidebar included. On another tab the factory is
// simply there when the first tab is next opened.
void MainWindowView::setEditorFactory(EditorFactory factory)
{
    m_editorFactory = std::move(factory);
    m_detailWallID.reset();
    if (m_selectedTab == 0)
        rebuildPage();
}

void MainWindowView::clickTab(int tag)
{
    // While the tour runs, tabAfterClick may answer with a tab other than the clicked one. The
    // tour's own requests skip this step and go straight to setSelectedTab.
    setSelectedTab(tabAfterClick(m_selectedTab, tag, m_tourActive));
}

void MainWindowView::setSelectedTab(int tag)
{
    // Choosing the current tab again must not rebuild: that would end open entries and discard a
    // page that is not kept.
    if (tag == m_selectedTab)
        return;
    m_selectedTab = tag;
    if (m_tabBar) {
        m_tabBar->setSelectedTag(tag);
        // Locking again moves the dimming along with the selection. If the tour goes from tab 0 to
        // tab 2, tab 2 would otherwise stay dimmed and tab 0 bright.
        m_tabBar->setLocked(m_tourActive);
    }
    rebuildPage();
}

void MainWindowView::rebuildPage()
{
    // Each page is built when its tab is shown; nothing of the old page survives, unless it
    // is kept. A field's open entry on it ends first, as Return ends it.
    if (m_page) {
        // Has to come before the page is hidden and given up, while its fields still exist to take
        // the entry.
        m_store.endOpenEntries();
        m_page->hide();
        if (!isKeptPage(m_page))
            m_page->deleteLater();
    }
    // These pointers led into the old page. With them null, a selection change before the next
    // build does nothing in rebuildDetail, and buildPage later reads whatever selection is current
    // by then.
    m_page = nullptr;
    m_sidebar = nullptr;
    m_detailHost = nullptr;
    m_detailContent = nullptr;
    m_detailWallID.reset();
    // Hidden (behind the welcome screen, at start) the page waits until the view shows or
    // someone asks for it, so nothing unseen is built before the first frame.
    m_pageWanted = true;
    if (isVisible())
        ensurePage();
}

void MainWindowView::ensurePage() const
{
    // The bar and host come first, as buildPage puts the page into m_pageHost. Once both exist and
    // no page is wanted, a call costs next to nothing, so the accessors can make it each time.
    ensureChrome();
    if (m_pageWanted)
        const_cast<MainWindowView *>(this)->buildPage();
}

void MainWindowView::buildPage()
{
    // Cleared before the work starts, so that an accessor called during the build does not start a
    // second one.
    m_pageWanted = false;
    if (m_selectedTab == 0) {
        auto *page = new QWidget(m_pageHost);
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        m_sidebar = new SidebarView(m_store, m_selection, m_dialogs, m_context.undoStack, page);
        m_sidebar->setFixedWidth(kSidebarWidth);
        auto *divider = new QFrame(page);
        divider->setFrameShape(QFrame::VLine);
        divider->setFrameShadow(QFrame::Plain);
        divider->setFixedWidth(1);
        QPalette pal = divider->palette();
        pal.setColor(QPalette::WindowText, palette().color(QPalette::Mid));
        divider->setPalette(pal);
        m_detailHost = new Backdrop(0.025, page);
        auto *detailLayout = new QVBoxLayout(m_detailHost);
        detailLayout->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_sidebar);
        row->addWidget(divider);
        row->addWidget(m_detailHost, 1);
        m_page = page;
    } else if (const auto kept = m_keptPages.find(m_selectedTab); kept != m_keptPages.end()) {
        // A kept page was only hidden and is still in the host's layout, so showing it is enough;
        // it must not be added again.
        m_page = kept->second;
        m_page->show();
        return;
    } else if (m_selectedTab >= 1 && m_selectedTab <= 3) {
        const auto factory = m_pageFactories.find(m_selectedTab);
        // A tab without a factory, or whose factory returns null, gets a blank page instead. Only
        // real content is stored as kept, so a blank page is tried afresh at the next visit.
        QWidget *content = factory != m_pageFactories.end() && factory->second ? factory->second(m_context) : nullptr;
        m_page = content ? content : new Backdrop(0, nullptr);
        m_page->setParent(m_pageHost);
        if (content && m_pageLives[m_selectedTab] == PageLife::kept)
            m_keptPages[m_selectedTab] = content;
    } else {
        m_page = new QWidget(m_pageHost);
    }
    m_pageHost->layout()->addWidget(m_page);
    m_page->show();
    // Last, because it needs m_detailHost and the layout made above.
    if (m_selectedTab == 0)
        rebuildDetail();
}

// Fills the detail pane from the current selection: the placeholder when no screen matches,
// otherwise an editor. Does nothing when the first tab's page is not built.
void MainWindowView::rebuildDetail()
{
    m_detailTurn.done();
    if (!m_detailHost)
        return;
    const auto &walls = m_store.walls();
    const auto index = selectedWallIndex(m_selection.value(), walls);
    // The screen is known by its id, not its position: if the shown screen moves from index 1 to 0
    // because another was removed, its editor stays.
    const std::optional<QUuid> wallID = index ? std::optional<QUuid>(walls[*index].id) : std::nullopt;
    // The editor's identity is its screen: another screen gets a fresh editor, the same one
    // keeps its editor.
    if (m_detailContent && wallID == m_detailWallID)
        return;
    if (m_detailContent) {
        // Ends entries while the old editor is still there. The editor is then hidden at once but
        // deleted only later, so a handler of its own that is still running can finish.
        m_store.endOpenEntries();
        m_detailContent->hide();
        m_detailContent->deleteLater();
    }
    // An empty id stands for the placeholder but is also the value after a reset, which is why the
    // check above asks for existing content too.
    m_detailWallID = wallID;
    if (!wallID)
        m_detailContent = new PlaceholderView(m_detailHost);
    else if (m_editorFactory)
        m_detailContent = m_editorFactory(*wallID, m_context);
    else
        m_detailContent = nullptr;
    if (!m_detailContent) {
        // No editor yet: an empty page.
        m_detailContent = new QWidget;
        m_detailContent->setObjectName(QStringLiteral("EmptyEditorPage"));
    }
    // The factory is given no parent, so the editor gets its owner here. Changing the parent hides
    // a widget, hence the show after it is in the layout.
    m_detailContent->setParent(m_detailHost);
    m_detailHost->layout()->addWidget(m_detailContent);
    m_detailContent->show();
}

bool MainWindowView::isKeptPage(const QWidget *page) const
{
    return std::any_of(m_keptPages.begin(), m_keptPages.end(),
                       [page](const auto &kept) { return kept.second == page; });
}

// Like the accessors below, this can build the page although the view is hidden. Asking early
// therefore brings forward work that start-up puts off.
QWidget *MainWindowView::currentPage() const
{
    ensurePage();
    return m_page;
}

// Null on every tab but the first.
SidebarView *MainWindowView::sidebar() const
{
    ensurePage();
    return m_sidebar;
}

QWidget *MainWindowView::detailContent() const
{
    ensurePage();
    return m_detailContent;
}

bool MainWindowView::isShowingPlaceholder() const
{
    ensurePage();
    return m_detailContent && m_detailContent->objectName() == QLatin1String("PlaceholderView");
}

// The flag is stored even without a bar; buildChrome applies it later.
void MainWindowView::setTourActive(bool active)
{
    m_tourActive = active;
    if (m_tabBar)
        m_tabBar->setLocked(active);
}

void MainWindowView::tourRequestedTab(int tag)
{
    setSelectedTab(tag);
}

void MainWindowView::tourStarted()
{
    setSelectedTab(0);
}

// The selection is set whether or not the request counts as answered, and setting it can put
// another editor in the detail pane before this returns.
bool MainWindowView::tourAsksForFirstScreen()
{
    const auto answer = selectionForTourRequest(m_selection.value(), m_store.walls());
    m_selection.set(answer.selection);
    return answer.answered;
}

void MainWindowView::onProjectReplaced()
{
    // Cleared before the selection changes, since that change can build an editor at once and it
    // should not start with notes from the previous project.
    m_fieldNotes.clear();
    m_selection.set(selectionAfterProjectLoad(m_selection.value(), m_store.walls()));
}

// ---- Status row ---------------------------------------------------------------------------------

bool MainWindowView::isAutoSaveLabelPresent() const
{
    // Goes by the date alone, so it stays true after the label has faded out.
    return m_store.lastAutoSaveDate().has_value();
}

QString MainWindowView::autoSaveLabelText() const
{
    // The text label is made with the bar, so it has to be built before it can be read. The text
    // is empty until there is an autosave date.
    ensureChrome();
    return m_autoSaveText->text();
}

QWidget *MainWindowView::expertBadge() const
{
    ensureChrome();
    return m_expertBadge;
}

TabBar *MainWindowView::tabBar() const
{
    ensureChrome();
    return m_tabBar;
}

void MainWindowView::setAutoSaveLabelHideDelay(std::chrono::milliseconds delay)
{
    // Setting this while the timer runs starts the wait again with the new length.
    m_autoSaveHideTimer->setInterval(delay);
}

bool MainWindowView::isExpertBadgeShown() const
{
    return m_expertMode.isOn();
}

void MainWindowView::onAutoSaveDateChanged()
{
    // Each autosave shows the label again; it fades out 10 s after the latest one.
    m_autoSaveVisible = true;
    // Starting a running timer restarts it: with saves at 0 and 6 seconds the label begins to fade
    // at 16, not at 10.
    m_autoSaveHideTimer->start();
    updateStatusRow();
}

// Safe to call at any time: before the bar exists it returns, and buildChrome calls it once
// everything is in place.
void MainWindowView::updateStatusRow()
{
    if (!m_tabBar)
        return;
    const auto &date = m_store.lastAutoSaveDate();
    if (date) {
        m_autoSaveText->setText(QStringLiteral("Auto-saved ")
                                + QLocale().toString(date->toLocalTime().time(), QLocale::ShortFormat));
    }
    // Presence follows the date, opacity follows m_autoSaveVisible. A faded label still takes up
    // its room, so the badge beside it does not jump.
    m_autoSaveLabel->setVisible(date.has_value());
    if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_autoSaveLabel->graphicsEffect())) {
        const double target = m_autoSaveVisible ? 1.0 : 0.0;
        // qFuzzyCompare is of no use when one value is 0, so both are moved up by one: 0 and 1 are
        // compared as 1 and 2. An opacity already at its target starts no animation.
        if (!qFuzzyCompare(fade->opacity() + 1.0, target + 1.0)) {
            auto *animation = new QPropertyAnimation(fade, "opacity", fade);
            animation->setDuration(m_autoSaveVisible ? 600 : 800);
            animation->setEasingCurve(QEasingCurve::InOutQuad);
            // No start value is set, so the fade begins at the current opacity, even halfway
            // through an earlier one.
            animation->setEndValue(target);
            animation->start(QAbstractAnimation::DeleteWhenStopped);
        }
    }
    m_expertBadge->setVisible(m_expertMode.isOn());
    // The bar places the row by hand from its size hint, which changes as the label or badge comes
    // and goes, so it has to be told.
    m_tabBar->relayout();
}

} // namespace vm
