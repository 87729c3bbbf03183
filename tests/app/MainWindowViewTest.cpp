// The main window view: tabs, pages rebuilt per switch, the detail pane and its selection,
// the tour's requests, the auto-save label and the expert-mode badge.

#include "AppTestSupport.h"

#include "app/ExpertModeSetting.h"
#include "app/MainWindowTabBar.h"
#include "app/MainWindowView.h"
#include "app/SidebarView.h"
#include "inventory/InventoryStore.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>
#include <QUndoStack>

namespace vm {
namespace {

// Each test gets a fresh fixture, and the view is a local of the test body, so it is destroyed
// before the stores it was built on. Tests change the stores directly and expect the view to
// follow.
class MainWindowViewTest : public ::testing::Test
{
protected:
    MainWindowViewTest() { test::clearSettings(); }

    // The view is shown before it is returned, so the page of the selected tab already exists. A
    // factory set afterwards has to replace that page. Tests that watch the first build make a
    // hidden view of their own instead.
    std::unique_ptr<MainWindowView> makeView()
    {
        auto v = std::make_unique<MainWindowView>(store, inventory, expert, dialogs, undoStack);
        v->resize(1200, 760);
        v->show();
        return v;
    }

    // Only the names are set: screens(3) gives "Screen 1" to "Screen 3". The ids are those of
    // default construction, and the tests that tell screens apart by wallID rely on them being
    // different.
    static std::vector<ScreenWall> screens(int n)
    {
        std::vector<ScreenWall> walls(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            walls[static_cast<size_t>(i)].name = QStringLiteral("Screen %1").arg(i + 1);
        return walls;
    }

    test::FakeDialogs dialogs;
    ProjectStore store;
    QTemporaryDir inventoryFolder;
    // Declared after inventoryFolder because its initializer reads that folder's path. Members are
    // destroyed in reverse, so the store also goes before the folder is deleted.
    InventoryStore inventory{inventoryFolder.path()};
    ExpertModeSetting expert;
    QUndoStack undoStack;
};

TEST_F(MainWindowViewTest, FourTabsInOrder)
{
    const auto view = makeView();
    const QStringList titles{"Screen Editor", "Wiring", "Gear List", "Summary"};
    const QStringList icons{"rectangle.3.group", "cable.connector.horizontal", "list.bullet.rectangle.fill",
                            "chart.bar.doc.horizontal.fill"};
    // Asserted, not just expected, because the loop below indexes the buttons up to 3 without a
    // bounds check.
    ASSERT_EQ(view->tabBar()->buttons().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // A tab's tag is its position, so the numbers passed to clickTab and setTabPageFactory in
        // the other tests name the same tabs: 1 is Wiring, 3 is Summary.
        EXPECT_EQ(MainWindowView::tabs()[static_cast<size_t>(i)].tag, i);
        EXPECT_EQ(MainWindowView::tabs()[static_cast<size_t>(i)].title, titles[i]);
        EXPECT_EQ(MainWindowView::tabs()[static_cast<size_t>(i)].icon, icons[i]);
        EXPECT_EQ(view->tabBar()->buttons()[static_cast<size_t>(i)]->text(), titles[i]);
    }
}

TEST_F(MainWindowViewTest, StartsOnTheEditorTabWithTheFirstScreen)
{
    store.setWalls(screens(3));
    std::vector<QUuid> built;
    auto view = std::make_unique<MainWindowView>(store, inventory, expert, dialogs, undoStack);
    view->setEditorFactory([&](const QUuid &id, const ViewContext &) {
        built.push_back(id);
        return new QLabel(QStringLiteral("editor"));
    });
    EXPECT_EQ(view->selectedTab(), 0);
    ASSERT_TRUE(view->selection().value());
    EXPECT_EQ(view->selection().value()->wallID, store.walls()[0].id);
    // The view is never shown in this test, so asking for the sidebar is what builds the editor
    // page. The list of built editors is compared after this point for that reason.
    ASSERT_NE(view->sidebar(), nullptr);
    EXPECT_EQ(view->sidebar()->width(), 260);
    EXPECT_EQ(built, std::vector<QUuid>{store.walls()[0].id});
}

TEST_F(MainWindowViewTest, AHiddenViewBuildsItsPageOnlyWhenShownOrAskedFor)
{
    // Behind the welcome screen nothing of a page is built; showing the view, or asking it for
    // its page, builds the page of the selected tab once.
    store.setWalls(screens(2));
    int editors = 0;
    int summaries = 0;
    auto view = std::make_unique<MainWindowView>(store, inventory, expert, dialogs, undoStack);
    view->setEditorFactory([&](const QUuid &, const ViewContext &) {
        ++editors;
        return new QWidget;
    });
    view->setTabPageFactory(3, [&](const ViewContext &) {
        ++summaries;
        return new QWidget;
    });
    // Changing the selection of a hidden view must not build an editor either; the count stays 0
    // until show().
    view->selection().set(NavSelection::wall(store.walls()[1].id));
    EXPECT_EQ(editors, 0);
    view->resize(1200, 760);
    view->show();
    EXPECT_EQ(editors, 1);
    ASSERT_NE(view->sidebar(), nullptr);
    EXPECT_EQ(editors, 1);

    view->hide();
    // The view still puts off its work after it was shown once: the switch to tab 3 leaves
    // summaries at 0 until currentPage() asks for the page. The sidebar is gone then, as it lives
    // on the editor tab.
    view->tourRequestedTab(3);
    EXPECT_EQ(summaries, 0);
    ASSERT_NE(view->currentPage(), nullptr);
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(view->sidebar(), nullptr);
    view->show();
    EXPECT_EQ(summaries, 1) << "the page asked for is the one shown";
}

TEST_F(MainWindowViewTest, WithoutAnEditorTheDetailPaneIsEmpty)
{
    const auto view = makeView();
    ASSERT_NE(view->detailContent(), nullptr);
    // A missing factory is not the same as a missing screen. The placeholder stands for a
    // selection whose screen is gone; here a screen is selected, so the pane holds an empty page
    // known by its object name.
    EXPECT_FALSE(view->isShowingPlaceholder());
    EXPECT_EQ(view->detailContent()->objectName(), QStringLiteral("EmptyEditorPage"));
}

TEST_F(MainWindowViewTest, EachTabSwitchBuildsAFreshPage)
{
    const auto view = makeView();
    int wiringBuilds = 0;
    view->setTabPageFactory(1, [&](const ViewContext &) {
        ++wiringBuilds;
        return new QLabel(QStringLiteral("wiring"));
    });
    QTest::mouseClick(view->tabBar()->button(1), Qt::LeftButton);
    EXPECT_EQ(view->selectedTab(), 1);
    EXPECT_EQ(wiringBuilds, 1);
    EXPECT_EQ(view->sidebar(), nullptr) << "the sidebar belongs to the editor tab only";
    QPointer<QWidget> first = view->currentPage();

    view->clickTab(0);
    ASSERT_NE(view->sidebar(), nullptr);
    view->clickTab(1);
    EXPECT_EQ(wiringBuilds, 2);
    // The old page may be released with deleteLater, so the event loop runs before the QPointer is
    // checked. It turns null only when the widget is really destroyed.
    test::waitUntilIdle();
    EXPECT_TRUE(first.isNull()) << "the old page is gone";

    // A tab without its page yet is an empty page, not a stand-in.
    view->clickTab(3);
    ASSERT_NE(view->currentPage(), nullptr);
    EXPECT_TRUE(view->currentPage()->findChildren<QWidget *>().isEmpty());
}

// A page its factory asks to keep is built once: hidden while another tab shows, the same
// page shown again. A new factory drops it.
TEST_F(MainWindowViewTest, AKeptPageIsBuiltOnceAndShownAgain)
{
    const auto view = makeView();
    int builds = 0;
    view->setTabPageFactory(
        3,
        [&](const ViewContext &) {
            ++builds;
            return new QLabel(QStringLiteral("summary"));
        },
        MainWindowView::PageLife::kept);
    view->clickTab(3);
    QPointer<QWidget> page = view->currentPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isVisible());
    view->clickTab(0);
    test::waitUntilIdle();
    ASSERT_TRUE(page) << "kept while the editor tab shows";
    EXPECT_FALSE(page->isVisible());
    ASSERT_NE(view->sidebar(), nullptr);
    view->clickTab(3);
    // Pointer identity is compared, since a second page of the same kind would look alike. The
    // build count of 1 says the same from the factory's side.
    EXPECT_EQ(view->currentPage(), page.data());
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(builds, 1);

    // Tab 3 is showing while its factory is replaced, so the new page is built at once, without a
    // click. Both factories raise the same counter, which goes from 1 to 2.
    view->setTabPageFactory(3, [&](const ViewContext &) {
        ++builds;
        return new QLabel(QStringLiteral("another summary"));
    });
    test::waitUntilIdle();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(builds, 2);
    ASSERT_NE(view->currentPage(), nullptr);
    EXPECT_TRUE(view->currentPage()->isVisible());
}

TEST_F(MainWindowViewTest, SelectionSurvivesTabSwitches)
{
    store.setWalls(screens(3));
    const auto view = makeView();
    // The third screen is chosen because a view starts on the first one: had the rebuilt editor
    // page started afresh, the list would show row 0 instead of row 2.
    view->selection().set(NavSelection::wall(store.walls()[2].id));
    view->clickTab(2);
    view->clickTab(0);
    EXPECT_EQ(view->selection().value()->wallID, store.walls()[2].id);
    EXPECT_EQ(view->sidebar()->screenList()->currentRow(), 2);
}

TEST_F(MainWindowViewTest, EditorFollowsTheSelectedScreenByIdentity)
{
    store.setWalls(screens(3));
    int builds = 0;
    const auto view = makeView();
    // The view is already visible, so setting the factory builds the editor of the selected screen
    // immediately. That is the first build counted below.
    view->setEditorFactory([&](const QUuid &, const ViewContext &) {
        ++builds;
        return new QWidget;
    });
    EXPECT_EQ(builds, 1);
    QPointer<QWidget> editor = view->detailContent();

    // Editing the shown screen keeps its editor.
    store.updateWall(store.walls()[0].id, [](ScreenWall &w) { w.widthPanels = 4; });
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(view->detailContent(), editor.data());

    view->selection().set(NavSelection::wall(store.walls()[1].id));
    EXPECT_EQ(builds, 2);

    // Deleted while selected: the placeholder, and the stale selection stays.
    const QUuid gone = store.walls()[1].id;
    // The list is copied, shortened and set back as a whole, with no new selection after it. The
    // id was copied before, because index 1 names a different screen once the erase is done.
    auto walls = store.walls();
    walls.erase(walls.begin() + 1);
    store.setWalls(walls);
    test::waitUntilIdle();
    EXPECT_TRUE(view->isShowingPlaceholder());
    EXPECT_EQ(view->selection().value()->wallID, gone);
}

TEST_F(MainWindowViewTest, DeletingTheShownScreenAndSelectingTheNextBuildsOnlyTheNextEditor)
{
    store.setWalls(screens(3));
    std::vector<QUuid> built;
    const auto view = makeView();
    view->setEditorFactory([&](const QUuid &id, const ViewContext &) {
        built.push_back(id);
        return new QWidget;
    });
    QWidget *pane = view->detailContent()->parentWidget();
    // Counts the placeholders directly under the pane. It is called before the event loop runs, so
    // one that was built and already released with deleteLater would still be found.
    const auto placeholders = [&] {
        return pane->findChildren<QWidget *>(QStringLiteral("PlaceholderView"), Qt::FindDirectChildrenOnly).size();
    };

    // As the sidebar's delete does it: one write, then the next selection, in one turn.
    store.removeWall(store.walls()[0].id);
    view->selection().set(NavSelection::wall(store.walls()[0].id));
    EXPECT_EQ(placeholders(), 0) << "no placeholder built in between";
    test::waitUntilIdle();
    // With screens A, B and C, the first editor is for A. After the removal the list is B, C, so
    // walls()[0] is B and the expected builds are A, then B.
    EXPECT_EQ(built, (std::vector<QUuid>{built.front(), store.walls()[0].id}));
    EXPECT_EQ(view->detailContent()->parentWidget(), pane);
    EXPECT_FALSE(view->isShowingPlaceholder());
}

TEST_F(MainWindowViewTest, NewProjectSelectsItsScreen)
{
    store.setWalls(screens(3));
    const auto view = makeView();
    view->selection().set(NavSelection::wall(store.walls()[2].id));
    // The selected third screen vanishes here as in a deletion, but a new project must not end on
    // the placeholder: the selection moves to its only screen.
    store.newProject();
    test::waitUntilIdle(); // the sidebar catches up at the end of the turn
    ASSERT_EQ(store.walls().size(), 1u);
    ASSERT_TRUE(view->selection().value());
    EXPECT_EQ(view->selection().value()->wallID, store.walls()[0].id);
    EXPECT_FALSE(view->isShowingPlaceholder());
    EXPECT_EQ(view->sidebar()->screenList()->currentRow(), 0);
}

TEST_F(MainWindowViewTest, TourMovesBetweenTabsAndLocksTheButtons)
{
    const auto view = makeView();
    view->setTourActive(true);
    // Both ways to a tab are tried, a real mouse click on the button and the direct call, and
    // neither may move the view while the tour is active.
    QTest::mouseClick(view->tabBar()->button(2), Qt::LeftButton);
    view->clickTab(2);
    EXPECT_EQ(view->selectedTab(), 0);
    for (TabButton *b : view->tabBar()->buttons())
        EXPECT_FALSE(b->isEnabled());

    // The tour's own requests pass the lock that stops clicks, and tourStarted() brings the view
    // back to the editor tab from wherever it was.
    view->tourRequestedTab(3);
    EXPECT_EQ(view->selectedTab(), 3);
    view->tourStarted();
    EXPECT_EQ(view->selectedTab(), 0);

    view->setTourActive(false);
    view->clickTab(2);
    EXPECT_EQ(view->selectedTab(), 2);
    EXPECT_TRUE(view->tabBar()->button(1)->isEnabled());
}

TEST_F(MainWindowViewTest, AViewThatShowsLateHasItsBarInTheStateSetWhileHidden)
{
    // As behind the welcome screen: built hidden, the tour and the setting change, then it shows.
    auto view = std::make_unique<MainWindowView>(store, inventory, expert, dialogs, undoStack);
    view->resize(1200, 760);
    view->setTourActive(true);
    view->tourRequestedTab(2);
    expert.setOn(true);
    view->show();
    // Lets pending show and layout events take effect, because the checks below read geometry.
    QApplication::processEvents();

    TabBar *bar = view->tabBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_EQ(bar->width(), view->width());
    EXPECT_GT(bar->height(), 0);
    for (TabButton *b : bar->buttons()) {
        EXPECT_EQ(b->isSelected(), b == bar->button(2));
        EXPECT_FALSE(b->isEnabled());
    }
    EXPECT_TRUE(view->expertBadge()->isVisible());
    ASSERT_TRUE(view->currentPage());
    EXPECT_TRUE(view->currentPage()->isVisible());
    // The page's origin is mapped into the view's coordinates to compare it with the bar.
    // QRect::bottom() is top + height - 1, so a bar 40 high at 0 ends at 39 and a page starting at
    // 40 passes.
    EXPECT_GT(view->currentPage()->mapTo(view.get(), QPoint()).y(), bar->geometry().bottom());
}

TEST_F(MainWindowViewTest, TourAsksForTheFirstScreen)
{
    store.setWalls({});
    const auto view = makeView();
    EXPECT_FALSE(view->selection().value());
    EXPECT_FALSE(view->tourAsksForFirstScreen()) << "no screen: the request stays open";
    store.setWalls(screens(2));
    EXPECT_TRUE(view->tourAsksForFirstScreen());
    EXPECT_EQ(view->selection().value()->wallID, store.walls()[0].id);
}

TEST_F(MainWindowViewTest, AutoSaveLabelReactsToChangesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(store.saveProject(dir.filePath(QStringLiteral("Auto.ledproject"))));
    store.runAutoSave();
    ASSERT_TRUE(test::waitUntil([&] { return store.lastAutoSaveDate().has_value(); }));

    // A date from before the view: the label has its place but is not shown.
    const auto view = makeView();
    // A short delay lets the test see the label disappear again. It is set before the next
    // auto-save, which is the one that shows the label.
    view->setAutoSaveLabelHideDelay(std::chrono::milliseconds(150));
    EXPECT_TRUE(view->isAutoSaveLabelPresent());
    EXPECT_FALSE(view->isAutoSaveLabelVisible());

    store.runAutoSave();
    ASSERT_TRUE(test::waitUntil([&] { return view->isAutoSaveLabelVisible(); }));
    EXPECT_TRUE(view->autoSaveLabelText().startsWith(QStringLiteral("Auto-saved ")));
    // "Auto-saved " is 11 characters long, so mid(11) leaves just the time, which is expected in
    // local time and the locale's short format.
    EXPECT_EQ(view->autoSaveLabelText().mid(11),
              QLocale().toString(store.lastAutoSaveDate()->toLocalTime().time(), QLocale::ShortFormat));
    EXPECT_TRUE(test::waitUntil([&] { return !view->isAutoSaveLabelVisible(); }));
}

TEST_F(MainWindowViewTest, NoAutoSaveNoLabel)
{
    const auto view = makeView();
    EXPECT_FALSE(view->isAutoSaveLabelPresent());
}

TEST_F(MainWindowViewTest, ExpertBadgeFollowsTheSetting)
{
    const auto view = makeView();
    EXPECT_FALSE(view->expertBadge()->isVisible());
    expert.setOn(true);
    EXPECT_TRUE(view->expertBadge()->isVisible());
    EXPECT_TRUE(view->expertBadge()->toolTip().startsWith(
        QString::fromUtf8("Expert Mode is enabled \u2014 safety limits removed. Toggle with ")));
    // The badge has to stay although the switch replaces the page below the tab bar.
    view->clickTab(2);
    EXPECT_TRUE(view->expertBadge()->isVisible());
    expert.setOn(false);
    EXPECT_FALSE(view->expertBadge()->isVisible());
}

} // namespace
} // namespace vm
