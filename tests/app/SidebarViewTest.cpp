// The sidebar: rows and texts, add, duplicate, delete, rename, reorder, selection
// normalisation and the project totals.

#include "AppTestSupport.h"

#include "app/SidebarView.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>

namespace vm {
namespace {

// Runs a real sidebar on a real store, selection and undo stack, with only the dialogs faked.
// Tests write to the store or call the sidebar, then check two things: the store and the
// selection, which can be read at once, and the sidebar's own rows and texts, which need settle()
// first because the sidebar follows the store's writes later.
class SidebarViewTest : public ::testing::Test
{
protected:
    // Runs after the members are built but before SetUp makes the sidebar, so the sidebar starts
    // with no settings left by an earlier test.
    SidebarViewTest() { test::clearSettings(); }

    // The sidebar is built on the untouched store, so the screens a test sets reach it as changes
    // to a living view and not through its constructor.
    void SetUp() override { sidebar = std::make_unique<SidebarView>(store, selection, dialogs, undoStack); }

    // Screens named "1", "2", ...; each configured 4 × 3 unless told otherwise.
    void setScreens(int n, bool configured = true)
    {
        // Builds new screens and replaces the store's whole list, so ids read before this call no
        // longer match a screen.
        std::vector<ScreenWall> walls(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            walls[static_cast<size_t>(i)].name = QString::number(i + 1);
            walls[static_cast<size_t>(i)].colorIndex = i;
            if (configured) {
                walls[static_cast<size_t>(i)].widthPanels = 4;
                walls[static_cast<size_t>(i)].heightRows = 3;
            }
        }
        store.setWalls(walls);
    }
    // Puts the screens at these positions into one new group.
    QUuid group(const std::vector<size_t> &positions, const QString &name = QString())
    {
        // A new id on each call, so two calls make two groups. The list is copied, changed and
        // written back in one go, and the group name goes on every member. The positions must lie
        // inside the current list, as they are not checked.
        const QUuid g = QUuid::createUuid();
        auto walls = store.walls();
        for (size_t p : positions) {
            walls[p].processorGroupID = g;
            walls[p].groupName = name;
        }
        store.setWalls(walls);
        return g;
    }
    // Looks the id up at the time of the call. After a move, an add or a delete the same position
    // can give another screen, so tests that need the old one keep its id beforehand.
    QUuid idAt(size_t i) const { return store.walls()[i].id; }
    // The sidebar catches up with the store's writes once the turn of the event loop ends.
    static void settle() { test::waitUntilIdle(); }
    // Reduces the selection to its screen's id, with nullopt when nothing is selected, so that it
    // compares directly with idAt().
    std::optional<QUuid> selected() const
    {
        return selection.value() ? std::optional<QUuid>(selection.value()->wallID) : std::nullopt;
    }

    test::FakeDialogs dialogs;
    ProjectStore store;
    SelectionModel selection;
    QUndoStack undoStack;
    // Declared last and so destroyed first, while the store, selection, dialogs and undo stack it
    // was given still exist.
    std::unique_ptr<SidebarView> sidebar;
};

TEST_F(SidebarViewTest, AddScreenAppendsAnEmptyScreenAndSelectsIt)
{
    setScreens(5);
    // A click on the button itself, so the test also covers the link from the button to the
    // action.
    QTest::mouseClick(sidebar->addScreenButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(store.walls().size(), 6u);
    const ScreenWall &added = store.walls().back();
    EXPECT_TRUE(added.name.isEmpty());
    // The five screens already there use colours 0 to 4, so the new one gets the next index.
    EXPECT_EQ(added.colorIndex, 5);
    EXPECT_EQ(selected(), added.id);
    EXPECT_TRUE(store.isDirty());
    ASSERT_EQ(sidebar->rowCount(), 6);
    EXPECT_EQ(sidebar->rowTitle(5), QStringLiteral("Unnamed Screen"));
    EXPECT_EQ(sidebar->rowDetailLines(5), QStringList{QStringLiteral("Not configured")});
    EXPECT_EQ(sidebar->screenList()->currentRow(), 5);
}

TEST_F(SidebarViewTest, GroupsShowAsOneRowWithMemberLines)
{
    setScreens(4);
    auto walls = store.walls();
    // Without a name or a width, this screen's member line has to use both fallback texts at once.
    walls[3].name.clear();
    walls[3].widthPanels = 0;
    store.setWalls(walls);
    group({1, 3}, QStringLiteral("IMAG"));
    settle();
    ASSERT_EQ(sidebar->rowCount(), 3);
    EXPECT_EQ(sidebar->rowTitle(0), QStringLiteral("1"));
    EXPECT_EQ(sidebar->rowTitle(1), QStringLiteral("IMAG"));
    // The group takes the row of its first member, position 1, and lists position 3 there too,
    // which leaves three rows for four screens. In a member line the dot stands between name and
    // size; in a lone screen's row, below, it stands between size and product.
    EXPECT_EQ(sidebar->rowDetailLines(1),
              (QStringList{QString::fromUtf8("2 · 4×3 GP2.6"), QString::fromUtf8("Unnamed · Not configured")}));
    EXPECT_EQ(sidebar->rowDetailLines(0), QStringList{QString::fromUtf8("4×3 · GP2.6")});
}

TEST_F(SidebarViewTest, NamesAreShownAsPlainText)
{
    setScreens(1);
    store.updateWall(idAt(0), [](ScreenWall &w) { w.name = QStringLiteral("<b>Main</b> & <i>Side</i>"); });
    store.setProjectName(QStringLiteral("<h1>Tour</h1>"));
    settle();
    EXPECT_EQ(sidebar->rowTitle(0), QStringLiteral("<b>Main</b> & <i>Side</i>"));
    EXPECT_EQ(sidebar->headerTitle(), QStringLiteral("<h1>Tour</h1>"));
    // Looks at every label, not just those holding the names set above. A QLabel left at its
    // default format guesses from the text and would draw a name such as <b>Main</b> in bold, with
    // the tags gone.
    for (QLabel *label : sidebar->findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) { // icons carry a picture only
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
}

TEST_F(SidebarViewTest, LongNamesFitTheSidebarWidth)
{
    setScreens(3);
    const QString longName = QStringLiteral("Upstage centre screen above the orchestra pit, stage left side");
    store.updateWall(idAt(0), [&](ScreenWall &w) { w.name = longName; });
    group({1, 2}, longName);
    store.setProjectName(longName);
    // Fixes the width so that the layout can't make room for the long names by widening the
    // sidebar.
    sidebar->setFixedWidth(260);
    sidebar->resize(260, 600);
    sidebar->show();
    // Label positions and visibility mean something only once the sidebar is shown and laid out.
    QApplication::processEvents();

    // The list never scrolls sideways; each text keeps its whole value and shortens when drawn.
    EXPECT_FALSE(sidebar->screenList()->horizontalScrollBar()->isVisible());
    EXPECT_EQ(sidebar->rowTitle(0), longName);
    EXPECT_EQ(sidebar->rowTitle(1), longName);
    EXPECT_EQ(sidebar->headerTitle(), longName);
    for (QLabel *label : sidebar->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            // Labels sit inside nested widgets, so their position is mapped to the sidebar before
            // its right edge is compared with the sidebar's width.
            const QRect inSidebar(label->mapTo(sidebar.get(), QPoint()), label->size());
            EXPECT_LE(inSidebar.right(), sidebar->width()) << label->text().toStdString();
        }
    }
}

// A line break in a name shows as a space: rows, member lines and the header look exactly as
// with a space in its place, and the names themselves are kept.
TEST_F(SidebarViewTest, NamesWithLineBreaksTakeOneLine)
{
    setScreens(3);
    const QUuid g = group({1, 2});
    sidebar->resize(260, 600);
    sidebar->show();
    // Puts the given gap into a lone screen's name, a member's name, its group's name and the
    // project name, then returns the rectangles of the rows followed by those of the visible
    // labels. Two calls differ in nothing but the gap, so equal lists mean that the break changed
    // neither a size nor a position, nor the number of labels shown.
    const auto nameEverything = [&](const QString &gap) {
        store.updateWall(idAt(0), [&](ScreenWall &w) { w.name = QStringLiteral("Main") + gap + QStringLiteral("Stage"); });
        store.updateWall(idAt(1), [&](ScreenWall &w) {
            w.name = QStringLiteral("Left") + gap + QStringLiteral("Side");
            w.groupName = QStringLiteral("IMAG") + gap + QStringLiteral("Pair");
        });
        store.setProjectName(QStringLiteral("Arena") + gap + QStringLiteral("Tour"));
        settle();
        std::vector<QRect> geometry;
        QListWidget *list = sidebar->screenList();
        for (int row = 0; row < list->count(); ++row)
            geometry.push_back(list->visualItemRect(list->item(row)));
        for (QLabel *label : sidebar->findChildren<QLabel *>()) {
            if (label->isVisible())
                geometry.push_back(QRect(label->mapTo(sidebar.get(), QPoint()), label->size()));
        }
        return geometry;
    };
    const auto withSpaces = nameEverything(QStringLiteral(" "));
    const auto withBreaks = nameEverything(QStringLiteral("\n"));
    EXPECT_EQ(withBreaks, withSpaces);
    // The texts still hold the break; just their drawing treats it as a space.
    EXPECT_EQ(sidebar->rowTitle(0), QStringLiteral("Main\nStage"));
    EXPECT_EQ(sidebar->headerTitle(), QStringLiteral("Arena\nTour"));
    EXPECT_TRUE(store.walls()[1].processorGroupID == g);
}

TEST_F(SidebarViewTest, DuplicateCopiesTheScreenOrTheGroupAndKeepsTheSelection)
{
    setScreens(3);
    const QUuid g = group({1, 2}, QStringLiteral("Wings"));
    // Selects the screen that is about to be copied, so a selection that jumped to the copy would
    // show.
    selection.set(NavSelection::wall(idAt(0)));

    // The copy goes in right after its original, giving 1, 1 Copy, 2, 3, and belongs to no group.
    sidebar->duplicate(0);
    ASSERT_EQ(store.walls().size(), 4u);
    EXPECT_EQ(store.walls()[1].name, QStringLiteral("1 Copy"));
    EXPECT_FALSE(store.walls()[1].processorGroupID);
    EXPECT_EQ(selected(), idAt(0));

    // With the new copy in row 1 the group has moved to row 2. Nothing has settled since the first
    // copy, so the row number has to be counted on the store's present screens.
    sidebar->duplicate(2); // the group's row
    settle();
    ASSERT_EQ(store.walls().size(), 6u);
    EXPECT_EQ(store.walls()[4].name, QStringLiteral("2 Copy"));
    EXPECT_EQ(store.walls()[5].name, QStringLiteral("3 Copy"));
    ASSERT_TRUE(store.walls()[4].processorGroupID);
    // The copies form a group of their own: they share one id, and it differs from the original's.
    // Reusing the old id would merge all four screens into one row.
    EXPECT_NE(*store.walls()[4].processorGroupID, g);
    EXPECT_EQ(store.walls()[4].processorGroupID, store.walls()[5].processorGroupID);
    // Four rows for six screens: 1, 1 Copy, the group and its copy.
    EXPECT_EQ(sidebar->rowCount(), 4);
    EXPECT_EQ(selected(), idAt(0));
}

TEST_F(SidebarViewTest, DeleteRulesAndTheSelectionAfterwards)
{
    struct Case
    {
        const char *name;
        int screens;
        std::vector<size_t> groupPositions;
        int row;
        // Used as a position in the store's screens, not as a row number. In the case of a group
        // beside a lone screen, 1 is the group's first member.
        int selectRow;
        size_t remaining;
        int selectedAfter; // position, or -1 for the row's old selection unchanged
    };
    // A delete that would leave no screen does nothing, whether the row is a lone screen or a
    // group holding them all. Otherwise the first remaining screen is selected, even when the
    // selected one was not deleted: of three screens with position 1 selected, deleting row 2
    // leaves two and selects position 0.
    const Case cases[] = {
        {"the last screen stays", 1, {}, 0, 0, 1, -1},
        {"two screens: the other one is selected", 2, {}, 0, 0, 1, 0},
        {"a lone screen of three", 3, {}, 2, 1, 2, 0},
        {"a group of three beside a lone screen", 4, {1, 2, 3}, 1, 1, 1, 0},
        {"a group holding every screen stays", 3, {0, 1, 2}, 0, 0, 3, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setScreens(c.screens);
        if (!c.groupPositions.empty())
            group(c.groupPositions);
        const QUuid before = store.walls()[static_cast<size_t>(c.selectRow)].id;
        selection.set(NavSelection::wall(before));

        sidebar->deleteRow(c.row);
        EXPECT_EQ(store.walls().size(), c.remaining);
        // Nothing was deleted in these cases, so the selection must still be the same screen.
        if (c.selectedAfter < 0) {
            EXPECT_EQ(selected(), before);
        } else {
            EXPECT_EQ(selected(), idAt(static_cast<size_t>(c.selectedAfter)));
        }
        // Checks for a leftover group id when a single screen remains; cases that leave more
        // screens pass through here unchecked.
        for (const ScreenWall &w : store.walls())
            EXPECT_FALSE(w.processorGroupID && c.remaining == 1) << "no group of one is left";
    }
}

TEST_F(SidebarViewTest, RenameScreenGroupAndProject)
{
    setScreens(3);
    group({1, 2}, QStringLiteral("Wings"));

    // The fake dialog gives this answer to the next question and records the question as its title
    // and the name offered for editing.
    dialogs.nameAnswer = QStringLiteral("Centre");
    sidebar->beginRename(0);
    EXPECT_EQ(dialogs.nameQuestions.back(), std::make_pair(QStringLiteral("Rename Screen"), QStringLiteral("1")));
    EXPECT_EQ(store.walls()[0].name, QStringLiteral("Centre"));

    // An empty string is an answer and clears the name. That differs from reset() further down,
    // which leaves no answer at all and stands for a cancelled dialog.
    dialogs.nameAnswer = QString();
    sidebar->beginRename(1);
    EXPECT_EQ(dialogs.nameQuestions.back(), std::make_pair(QStringLiteral("Rename Group"), QStringLiteral("Wings")));
    // The group's name is stored on each member, so the rename has to reach both of them.
    EXPECT_TRUE(store.walls()[1].groupName.isEmpty());
    EXPECT_TRUE(store.walls()[2].groupName.isEmpty());
    EXPECT_EQ(store.walls()[1].name, QStringLiteral("2")) << "the members keep their own names";
    settle();
    EXPECT_EQ(sidebar->rowTitle(1), QStringLiteral("Unnamed Group"));

    // Cancelled: nothing changes.
    dialogs.nameAnswer.reset();
    sidebar->beginRename(0);
    EXPECT_EQ(store.walls()[0].name, QStringLiteral("Centre"));

    // The project: an empty name is accepted and makes the project dirty.
    ASSERT_TRUE(store.saveProject(QDir::temp().filePath(QStringLiteral("velmarind-sidebar-%1.ledproject")
                                                            .arg(QCoreApplication::applicationPid()))));
    // The save was needed just to make the project clean, so that the dirty flag checked below can
    // come from nothing but the rename. The file itself is no longer used, and the process id in
    // its name keeps test runs at the same time apart.
    QFile::remove(*store.currentProjectURL());
    ASSERT_FALSE(store.isDirty());
    dialogs.nameAnswer = QString();
    sidebar->beginProjectRename();
    EXPECT_EQ(dialogs.nameQuestions.back().first, QStringLiteral("Rename Project"));
    EXPECT_TRUE(store.projectName().isEmpty());
    EXPECT_TRUE(store.isDirty());
    settle();
    EXPECT_TRUE(sidebar->headerTitle().isEmpty());
}

TEST_F(SidebarViewTest, MoveRowsKeepsGroupsTogether)
{
    setScreens(4);
    // Groups positions 1 and 3 around the lone screen at 2, so the rows are "1", the group, then
    // "3".
    group({1, 3});
    const auto ids = [&] {
        std::vector<QUuid> v;
        for (const ScreenWall &w : store.walls())
            v.push_back(w.id);
        return v;
    };
    const auto original = ids();
    // Row 2 is the screen named "3". Moving it to the top also closes the gap in the group: the
    // order becomes 3, 1, 2, 4, with the members side by side.
    sidebar->moveRows({2}, 0);
    settle();
    EXPECT_EQ(ids(), (std::vector<QUuid>{original[2], original[0], original[1], original[3]}));
    EXPECT_EQ(sidebar->rowTitle(0), QStringLiteral("3"));
    EXPECT_TRUE(store.isDirty());
}

TEST_F(SidebarViewTest, SelectingAHiddenMemberSelectsItsGroup)
{
    setScreens(4);
    group({1, 3});
    selection.set(NavSelection::wall(idAt(3)));
    // Read without settling: a selection of a hidden member is replaced by the group's first
    // screen as soon as it is set.
    EXPECT_EQ(selected(), idAt(1));

    // Combining the selected screen into a group whose first screen comes earlier.
    selection.set(NavSelection::wall(idAt(2)));
    auto walls = store.walls();
    // The selected screen joins the group that starts at position 1 and so loses its own row. This
    // time the change comes from the store and nobody sets the selection, so it is corrected when
    // the sidebar catches up.
    walls[2].processorGroupID = walls[1].processorGroupID;
    store.setWalls(walls);
    settle();
    EXPECT_EQ(selected(), idAt(1));
}

// The keyboard: the arrows move the focus between rows, and Return selects the focused row as
// Space does (a group's row selects its first screen).
TEST_F(SidebarViewTest, ReturnOrSpaceSelectsTheFocusedRow)
{
    setScreens(4);
    // Groups the last two screens, so there are three rows and each row's number equals the
    // position of its first screen.
    group({2, 3});
    settle();
    sidebar->resize(260, 500);
    sidebar->show();
    // The list can take the focus and the keys sent to it only once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sidebar.get()));
    QListWidget *list = sidebar->screenList();
    ASSERT_EQ(list->count(), 3);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        for (const int row : {1, 2, 0}) {
            // Selects some other row first, so that the key press has something to change:
            // position 1 when row 0 is tested, position 0 otherwise.
            selection.set(NavSelection::wall(idAt(row == 0 ? 1 : 0)));
            settle();
            // Focus on the row without selecting it, as Ctrl with an arrow leaves it.
            list->setFocus();
            // NoUpdate moves the current row and leaves the selected one alone; setCurrentRow()
            // would select it as well. The assertion below makes sure the row is not selected
            // before the key is pressed.
            list->selectionModel()->setCurrentIndex(list->model()->index(row, 0), QItemSelectionModel::NoUpdate);
            ASSERT_NE(selected(), idAt(row == 2 ? 2 : size_t(row)));
            QTest::keyClick(list, key);
            settle();
            EXPECT_EQ(selected(), idAt(row == 2 ? 2 : size_t(row)));
            // The list's focus and highlight must end on the same row as the selection.
            EXPECT_EQ(list->currentRow(), row);
            EXPECT_TRUE(list->item(row)->isSelected());
        }
    }
}

TEST_F(SidebarViewTest, HeaderCountsScreensAndPanels)
{
    struct Case
    {
        const char *name;
        int screens;
        bool configured;
        std::vector<size_t> groupPositions;
        // A group normally counts as one screen, while a mirrored group counts each member. The
        // panels are the same both ways, 4 × 12 = 48.
        bool mirrored;
        const char *subtitle;
    };
    // A configured screen is 4 × 3, so it adds 12 panels. A screen without a size adds neither a
    // panel nor a screen, which is why a new project reads zero.
    const Case cases[] = {
        {"new project", 1, false, {}, false, "0 screens · 0 panels"},
        {"one active screen", 1, true, {}, false, "1 screen · 12 panels"},
        {"three lone screens", 3, true, {}, false, "3 screens · 36 panels"},
        {"a group of four", 4, true, {0, 1, 2, 3}, false, "1 screen · 48 panels"},
        {"a mirrored group of four", 4, true, {0, 1, 2, 3}, true, "4 screens · 48 panels"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same store and sidebar serve all the cases, so each one starts from a new project.
        store.newProject();
        setScreens(c.screens, c.configured);
        if (!c.groupPositions.empty()) {
            group(c.groupPositions);
            // Set on the group's first screen alone, which is enough to change how the group is
            // counted.
            store.updateWall(idAt(0), [&](ScreenWall &w) { w.groupMirrorMode = c.mirrored; });
        }
        settle();
        EXPECT_EQ(sidebar->headerSubtitle(), QString::fromUtf8(c.subtitle));
    }
}

TEST_F(SidebarViewTest, TotalsAreAbsentWithoutAnActiveScreen)
{
    // Screens without a size are not active, and the totals are then left out altogether instead
    // of showing zeros. One screen of a single panel brings them back.
    setScreens(2, false);
    settle();
    EXPECT_FALSE(sidebar->totalsShown());
    store.updateWall(idAt(1), [](ScreenWall &w) {
        w.widthPanels = 1;
        w.heightRows = 1;
    });
    settle();
    EXPECT_TRUE(sidebar->totalsShown());
}

TEST_F(SidebarViewTest, TotalsTexts)
{
    using Lines = std::vector<std::pair<QString, QString>>;
    // Pairs the values with the fixed labels in the order they are shown, so comparing with the
    // result checks the labels and their order too. The texts are read as UTF-8 because of the
    // phase sign.
    const auto lines = [](const char *power, const char *amps, const char *fullWhite, const char *weight,
                          const char *panels, const char *processors, const char *ports) {
        return Lines{{"Power", QString::fromUtf8(power)},
                     {"Amps", QString::fromUtf8(amps)},
                     {"Full White", QString::fromUtf8(fullWhite)},
                     {"Weight", QString::fromUtf8(weight)},
                     {"Panels", QString::fromUtf8(panels)},
                     {"Processors", QString::fromUtf8(processors)},
                     {"Signal Ports", QString::fromUtf8(ports)}};
    };
    // Project 1: one ROE Graphite screen, 10 × 5 panels of 320 W: 16000 W.
    // Project 2: that screen, a group of two Black Onyx 3 screens of 8 × 5 panels of 170 W
    // (13600 W) and an empty screen: 29600 W, 130 panels.
    ScreenWall graphite;
    graphite.widthPanels = 10;
    graphite.heightRows = 5;
    ScreenWall onyx;
    onyx.widthPanels = 8;
    onyx.heightRows = 5;
    onyx.product = ProductType::blackOnyx;
    onyx.processorGroupID = QUuid::createUuid();
    // Copying keeps the group id, which puts both screens in one group, but it also keeps the
    // screen's own id, so the copy is given a new one.
    ScreenWall onyx2 = onyx;
    onyx2.id = QUuid::createUuid();
    const std::vector<ScreenWall> project1{graphite};
    // The last screen has no size and must add nothing: 50 + 40 + 40 = 130 panels.
    const std::vector<ScreenWall> project2{graphite, onyx, onyx2, ScreenWall{}};
    // Project 3: the Graphite screen at half brightness; the distros are still sized at full white.
    // The largest phase is that of the route the power will be given: the Graphite's columns of
    // 1600 W one a circuit, four of ten on X (6400 W); each Black Onyx screen's columns of 850 W
    // two a circuit on outputs of its own, two of its four circuits on X (6800 W for the pair).
    ScreenWall dimmed = graphite;
    // Half brightness halves the power and the amps, 16000 W to 8000 W, but the full-white line
    // stays at the 54A of project 1.
    dimmed.brightnessPercent = 50;
    const std::vector<ScreenWall> project3{dimmed};

    struct Case
    {
        const char *name;
        // Points at one of the lists above, which must stay alive while the cases run.
        const std::vector<ScreenWall> *project;
        PowerStandard standard;
        bool metric;
        Lines expected;
    };
    // Amps are the power over the voltage, times √3 for three phases, rounded up to hundredths:
    // 16000 / 120 = 133.33… reads 133.34A. The full-white line rounds up to whole amps. In
    // three-phase cases it takes the largest phase: 6400 W at 120 V is 53.3, so 54A, and project 2
    // has 6400 + 6800 = 13200 W there, so 110A. In single-phase cases it is the whole load, 134A.
    const Case cases[] = {
        {"1: USA, imperial", &project1, PowerStandard::usa, false,
         lines("16000W", "44.42A @ 208V 3φ", "54A largest phase", "1251lbs", "50", "1", "20")},
        {"1: USA, metric", &project1, PowerStandard::usa, true,
         lines("16000W", "44.42A @ 208V 3φ", "54A largest phase", "567kg", "50", "1", "20")},
        {"1: USA single-phase, metric", &project1, PowerStandard::usa1P, true,
         lines("16000W", "133.34A @ 120V 1φ", "134A", "567kg", "50", "1", "20")},
        {"1: Europe 16 A, imperial", &project1, PowerStandard::euroLight, false,
         lines("16000W", "23.1A @ 400V 3φ", "28A largest phase", "1251lbs", "50", "1", "20")},
        {"1: Europe 32 A single-phase, imperial", &project1, PowerStandard::euroHeavy1P, false,
         lines("16000W", "69.57A @ 230V 1φ", "70A", "1251lbs", "50", "1", "20")},
        // The Black Onyx pair's chains share A and B of their one unit: two XD boxes.
        {"2: USA, imperial", &project2, PowerStandard::usa, false,
         lines("29600W", "82.17A @ 208V 3φ", "110A largest phase", "3223lbs", "130", "2", "28")},
        {"2: Europe 16 A single-phase, metric", &project2, PowerStandard::euroLight1P, true,
         lines("29600W", "128.7A @ 230V 1φ", "129A", "1462kg", "130", "2", "28")},
        {"3: USA, half brightness", &project3, PowerStandard::usa, false,
         lines("8000W", "22.21A @ 208V 3φ", "54A largest phase", "1251lbs", "50", "1", "20")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Screens, standard and units are all set for each case, since the store keeps whatever
        // the case before it left.
        store.setWalls(*c.project);
        store.setPowerStandard(c.standard);
        store.setUseMetric(c.metric);
        settle();
        EXPECT_EQ(sidebar->totalsShownText(), c.expected);
    }
}

TEST_F(SidebarViewTest, TotalsWithoutLoadReadZeroAmps)
{
    ScreenWall projector;
    projector.product = ProductType::projector;
    // A size of 1 × 1 makes the projector an active screen, so the totals are shown although it
    // adds no load.
    projector.widthPanels = 1;
    projector.heightRows = 1;
    store.setWalls({projector});
    store.setPowerStandard(PowerStandard::usa);
    settle();
    const auto shown = sidebar->totalsShownText();
    // Stops the test here if lines are missing, before the indexing below could read past the end.
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[0].second, QStringLiteral("0W"));
    // A zero load keeps one decimal in the amps line, while the largest phase is a plain whole
    // number.
    EXPECT_EQ(shown[1].second, QString::fromUtf8("0.0A @ 208V 3φ"));
    EXPECT_EQ(shown[2].second, QStringLiteral("0A largest phase"));
}

} // namespace
} // namespace vm
