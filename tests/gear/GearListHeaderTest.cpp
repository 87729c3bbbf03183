// The gear list's header and category sidebar over the states of the stores: inventories,
// the active client, templates, overrides, unused rows and the search.

#include "GearTabFixture.h"

#include "gear/GearListHeaderParts.h"

#include <QFontMetricsF>
#include <QLabel>

namespace vm {
namespace {

// Adds two readers of the sidebar and a way to take the inventories away. The tests follow one
// path: change a store or click in the view, let the event loop settle with waitUntilIdle(), then
// read the widgets of the open tab.
class GearListHeaderTest : public test::GearTabFixture
{
protected:
    // Row 0 stands for no category, so a category with the enum value n sits at index n + 1: value
    // 0 is at 1, value 4 at 5. This holds as long as the view keeps its rows in the enum's order
    // and leaves hidden rows in the list.
    static GearCategoryRow *categoryRow(const GearListView &view, std::optional<GearCategory> category)
    {
        return view.categoryRows()[category ? static_cast<size_t>(*category) + 1 : 0];
    }
    // Titles and counts of the sidebar rows shown, top to bottom.
    static QStringList sidebar(const GearListView &view)
    {
        QStringList rows;
        // Hidden rows are skipped, so an entry such as "Signal 1" proves both that the row is
        // visible and what it counts.
        for (GearCategoryRow *row : view.categoryRows()) {
            if (row->isVisible())
                rows.append(row->text() + QStringLiteral(" ") + QString::number(row->count()));
        }
        return rows;
    }
    // Must return void, because ASSERT_TRUE returns from the function it stands in. A failure here
    // ends this helper but not the test that called it.
    void removeInventories()
    {
        QDir folder(inventory().inventoriesDirectory());
        for (const QString &file : folder.entryList(QDir::Files))
            ASSERT_TRUE(folder.remove(file));
        // The files were deleted behind the store's back; reloading makes its list match the empty
        // folder.
        inventory().reload();
        ASSERT_TRUE(inventory().inventories().empty());
    }
};

// Runs the header through one state of the stores per case. GoogleTest already calls SetUp and
// TearDown around the body and the loop calls them again, so the fixture has to bear both being
// repeated.
TEST_F(GearListHeaderTest, BadgeToggleAndButtonsFollowTheInventoriesAndTheProject)
{
    struct Case
    {
        const char *name;
        // Runs before the tab is opened, so the header is built from the changed state rather than
        // updated to it. The lambdas reach the stores through the fixture's accessors and thus act
        // on those of the current SetUp.
        std::function<void()> setUp;
        QString badge;
        bool badgeActive;
        bool toggleShown;
        bool addEnabled;
        bool hintShown;
        bool resetShown;
    };
    // The rows differ by one cause at a time. With no active client the add button stays enabled,
    // since an inventory still exists; with the inventories gone it is disabled too. The badge and
    // the toggle look the same in both.
    const std::vector<Case> cases{
        {"active client", [] {}, "ACME", true, true, true, false, false},
        {"none active", [this] { inventory().setActiveClientID(QString()); }, "No Inventory",
         false, false, true, false, false},
        {"no inventory", [this] { removeInventories(); }, "No Inventory", false, false, false,
         false, false},
        {"no templates", [this] { store().setGearTemplates({}); }, "ACME", true, true, true, true,
         false},
        {"no templates, no sized screen",
         [this] {
             // Templates are missing as in the case before, but the only wall has a zero
             // dimension. The hint stays hidden, so missing templates alone do not bring it up.
             store().setGearTemplates({});
             store().setWalls({test::makeScreen(0, 3)});
         },
         "ACME", true, true, true, false, false},
        {"an override",
         [this] { store().setGearOverride(QStringLiteral("Panel"), 3, std::nullopt); }, "ACME",
         true, true, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the case fresh stores, so that an override or emptied templates from the case
        // before cannot leak in.
        SetUp();
        c.setUp();
        GearListView *view = openTab();
        // On failure this leaves the whole test, not just the case, as the lines below dereference
        // the view.
        ASSERT_TRUE(view);
        EXPECT_EQ(view->inventoryBadge()->text(), c.badge);
        EXPECT_EQ(view->inventoryBadge()->isActive(), c.badgeActive);
        EXPECT_EQ(view->unusedToggle()->isVisible(), c.toggleShown);
        EXPECT_EQ(view->addItemsButton()->isEnabled(), c.addEnabled);
        EXPECT_EQ(view->templatesHint()->isVisible(), c.hintShown);
        EXPECT_EQ(view->resetOverridesButton()->isVisible(), c.resetShown);
        EXPECT_TRUE(view->templatesButton()->isVisible());
        TearDown();
    }
}

// The badge shows its whole text, a long client name included, at the smallest window and at
// the usual one: its width is measured with the font it is drawn with.
TEST_F(GearListHeaderTest, TheBadgeShowsItsWholeText)
{
    // The file's base name becomes the client ID, which is why the same words are passed to
    // setActiveClientID() below.
    QFile csv(QDir(inventory().inventoriesDirectory()).filePath(QStringLiteral("North Hollywood Rentals.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Canonical Name,In Stock\nPanel,4\n");
    // Closing flushes the buffered text; a reload before it could read an empty file.
    csv.close();
    inventory().reload();
    for (const QSize size : {QSize(1100, 700), QSize(1400, 900)}) {
        window()->resize(size);
        // The empty string stands for no active client and expects "No Inventory". With two window
        // sizes this makes six openings of the tab.
        for (const QString &active : {QString(), QStringLiteral("ACME"), QStringLiteral("North Hollywood Rentals")}) {
            SCOPED_TRACE((active.isEmpty() ? QStringLiteral("none") : active).toStdString() + " at "
                         + std::to_string(size.width()));
            inventory().setActiveClientID(active);
            GearListView *view = openTab();
            ASSERT_TRUE(view);
            // The widths below are valid once the layout has settled after the resize and the
            // change of client.
            test::waitUntilIdle();
            InventoryBadge *badge = view->inventoryBadge();
            EXPECT_EQ(badge->text(), active.isEmpty() ? QStringLiteral("No Inventory") : active);
            // text() is the full wording and shownText() what is displayed; a shortened name would
            // make them differ.
            EXPECT_EQ(badge->shownText(), badge->text());
            EXPECT_GE(badge->width(), badge->sizeHint().width());
            // Drawn whole: the text's own width fits between the symbol and the capsule's end.
            const QFontMetricsF metrics(badge->font(), badge);
            // 22 pixels lie before the text and 8 after it, so a text 100 wide needs a badge of
            // 130. The 0.01 absorbs rounding in the fractional text width.
            EXPECT_LE(8 + 10 + 4 + metrics.horizontalAdvance(badge->text()), badge->width() - 8 + 0.01);
            leaveTab();
        }
    }
}

TEST_F(GearListHeaderTest, TheHeaderFollowsAnInventoryImportedWhileTheTabIsShown)
{
    // Starts from nothing, so the changes seen at the end come from the import and not from the
    // fixture's own inventory.
    removeInventories();
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->addItemsButton()->isEnabled());
    // Lies outside the inventories folder, so the file can reach the store by importCSV() alone.
    QTemporaryDir source;
    const QString path = source.filePath(QStringLiteral("Stage & Co.csv"));
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Canonical Name,In Stock,Category,Notes,Cases\nPanel,4,Fixtures,,0\n");
    csv.close();
    ASSERT_TRUE(inventory().importCSV(path));
    test::waitUntilIdle();
    EXPECT_TRUE(view->addItemsButton()->isEnabled());
    // The ampersand has to come through unchanged, though Qt treats it as a shortcut marker in
    // many labels. No client was chosen here: the import itself makes the new inventory active.
    EXPECT_EQ(view->inventoryBadge()->text(), QStringLiteral("Stage & Co"));
    EXPECT_TRUE(view->inventoryBadge()->isActive());
    EXPECT_TRUE(view->unusedToggle()->isVisible());
}

TEST_F(GearListHeaderTest, TheToggleShowsTheUnusedRowsUnderInInventory)
{
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->unusedToggle()->text(), QStringLiteral("Show Unused"));
    EXPECT_EQ(view->unusedToggle()->toolTip(), QStringLiteral("Show inventory items not required by this project"));
    EXPECT_FALSE(sidebar(*view).join(',').contains(QStringLiteral("In Inventory")));
    QTest::mouseClick(view->unusedToggle(), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_TRUE(view->showUnused());
    EXPECT_EQ(view->unusedToggle()->text(), QStringLiteral("Hide Unused"));
    EXPECT_EQ(view->unusedToggle()->toolTip(), QStringLiteral("Hide inventory items not required by this project"));
    // The unused row counts towards the total as well: 1 + 2 + 1 + 1 + 1 + 1 = 7, against 6 while
    // it is hidden.
    EXPECT_EQ(sidebar(*view), (QStringList{"All Categories 7", "Fixtures 1", "Rigging Hardware 2", "Signal 1",
                                          "Power 1", "Accessories 1", "In Inventory 1"}));
    QTest::mouseClick(categoryRow(*view, GearCategory::inventoryOnly), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_EQ(displayedNames(*view), QStringList{"Truss"});
    EXPECT_EQ(view->rowCountLabel()->text(), QStringLiteral("1 item"));
    EXPECT_TRUE(categoryRow(*view, GearCategory::inventoryOnly)->isSelected());
    EXPECT_FALSE(categoryRow(*view, std::nullopt)->isSelected());

    // The toggle's state outlives its hiding; the rows come back with the inventory.
    inventory().setActiveClientID(QString());
    test::waitUntilIdle();
    EXPECT_FALSE(view->unusedToggle()->isVisible());
    EXPECT_TRUE(view->displayedItems().empty());
    EXPECT_EQ(view->rowCountLabel()->text(), QStringLiteral("0 items"));
    // The selection stays on a row that is no longer visible, which explains the empty table and
    // lets the same category return with the client.
    EXPECT_TRUE(categoryRow(*view, GearCategory::inventoryOnly)->isSelected());
    EXPECT_FALSE(categoryRow(*view, GearCategory::inventoryOnly)->isVisible());
    inventory().setActiveClientID(QStringLiteral("ACME"));
    test::waitUntilIdle();
    EXPECT_EQ(displayedNames(*view), QStringList{"Truss"});
    QTest::mouseClick(categoryRow(*view, std::nullopt), Qt::LeftButton);
    test::waitUntilIdle();
    // Seven and not six: the toggle is still on after the client was cleared and set again.
    EXPECT_EQ(view->displayedItems().size(), 7u);
}

TEST_F(GearListHeaderTest, TheSearchChangesTheRowCountButNotTheSidebar)
{
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    const QStringList before = sidebar(*view);
    EXPECT_EQ(before, (QStringList{"All Categories 6", "Fixtures 1", "Rigging Hardware 2", "Signal 1", "Power 1",
                                   "Accessories 1"}));
    EXPECT_EQ(view->rowCountLabel()->text(), QStringLiteral("6 items"));
    struct Case
    {
        const char *typed;
        const char *count;
    };
    // "cable" matches Data Cable and Power Cable; the lower-case "panel" finds Panel, so case does
    // not matter.
    for (const Case &c : {Case{"cable", "2 items"}, Case{"panel", "1 item"}, Case{"zzz", "0 items"}}) {
        SCOPED_TRACE(c.typed);
        // keyClicks() types at the cursor, so the text of the case before has to go first.
        view->searchField()->clear();
        QTest::keyClicks(view->searchField(), QString::fromUtf8(c.typed));
        test::waitUntilIdle();
        EXPECT_EQ(view->searchText(), QString::fromUtf8(c.typed));
        EXPECT_EQ(view->rowCountLabel()->text(), QString::fromUtf8(c.count));
        EXPECT_EQ(sidebar(*view), before);
    }
}

TEST_F(GearListHeaderTest, ResetOverridesClearsThemAllInOneDirtyWrite)
{
    store().setGearOverride(QStringLiteral("Panel"), 3, std::nullopt);
    store().setGearOverride(QStringLiteral("Power Cable"), std::nullopt, 2);
    // Clears the dirty flag raised by the two overrides, so that the check at the end speaks for
    // the reset alone.
    markSaved();
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->resetOverridesButton()->isVisible());
    int writes = 0;
    // Connected after the overrides were set, so their own signals are not counted. Two names are
    // cleared, and taking them back one by one would give 2 instead of 1.
    QObject::connect(&store(), &ProjectStore::gearOverridesChanged, &store(), [&] { ++writes; });
    QTest::mouseClick(view->resetOverridesButton(), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(store().gearOverrides().empty());
    EXPECT_TRUE(store().isDirty());
    EXPECT_FALSE(view->resetOverridesButton()->isVisible());
    // The calculated quantity is back in place of the overridden 3.
    EXPECT_EQ(cell(*view, rowOf(*view, QStringLiteral("Panel")), GearTableColumn::qty), QStringLiteral("12"));
}

} // namespace
} // namespace vm
