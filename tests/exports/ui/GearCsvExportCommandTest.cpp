// "Export Gear List CSV…" from the real menu over the store's own gear list: the save panel is
// answered by a script, everything else is real (stores, builder, file, the deferred alert),
// and the file is read back by python3's csv module.

#include "exports/GearCsvChecks.h"
#include "exports/ui/ExportMenuTest.h"

#include "exports/ui/ExportCommands.h"
#include "inventory/InventoryCsv.h"
#include "inventory/InventoryStore.h"
#include "support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <QDir>

#include <algorithm>

namespace vm {
namespace {

// Exports the gear list through the real Export menu and compares the parsed CSV with the store's
// own gear items. SetUp adds four manual items to the base project, chosen so that quoting, a zero
// total, a spares-only total and an inventory-only row each meet the export's filter. Tests then
// script the save panel through dialogs.saveLocation, call exportFromMenu and read back the
// panels, the warnings and the file. The client import also leaves state in the inventory store,
// which TearDown clears while the controller still exists.
class GearCsvExportCommandTest : public test::ExportMenuTest<test::FakeDialogs>
{
protected:
    GearCsvExportCommandTest() : ExportMenuTest(QStringLiteral("Export Gear List CSV…")) {}
    void TearDown() override
    {
        // This has to come before the base TearDown, which destroys the controller that the
        // inventory store is reached through.
        InventoryStore &inventory = controller->inventoryStore();
        // TearDown follows every test, but only one imports this client, so the file may well not
        // be there.
        if (const std::optional<QString> file = inventory.inventoryFilePath(QStringLiteral("North Hall")))
            QFile::remove(*file);
        inventory.setActiveClientID(QString());
        ExportMenuTest::TearDown();
    }

    QString target() const { return QDir(destination.path()).filePath(QStringLiteral("gear.csv")); }

    // An item whose name and note hold quotes and commas, one whose total is overridden to 0,
    // one that only has spares, and an inventory-only row.
    void SetUp() override
    {
        // The base SetUp creates the controller, so store() cannot be used before it has run.
        ExportMenuTest::SetUp();
        store().addManualAdditions({{newUuid(), QStringLiteral("Tom's \"Best\", Ltd"), QStringLiteral("12\" Case, \"big\""), 3,
                                     GearCategory::additions},
                                    {newUuid(), QStringLiteral("Acme"), QStringLiteral("Dropped"), 5, GearCategory::accessories},
                                    {newUuid(), QStringLiteral("Acme"), QStringLiteral("Spares Only"), 0, GearCategory::signal},
                                    {newUuid(), QStringLiteral("Acme"), QStringLiteral("On The Shelf"), 9,
                                     GearCategory::inventoryOnly}});
        // Overrides find their item by name and replace its calculated and spare counts: "Dropped"
        // goes from 5 to 0 + 0 = 0, and "Spares Only" becomes 0 + 2 = 2.
        store().setGearOverride(QStringLiteral("Dropped"), 0, 0);
        store().setGearOverride(QStringLiteral("Spares Only"), 0, 2);
    }
};

TEST_F(GearCsvExportCommandTest, WritesTheLinesWorthOrderingAsASpreadsheetReadsThem)
{
    dialogs.saveLocation = target();
    exportFromMenu();

    ASSERT_EQ(dialogs.savePanels.size(), 1u);
    EXPECT_EQ(dialogs.savePanels[0].title, QString());
    // No client is active here, so "gear" stands where the client's name would go.
    EXPECT_EQ(dialogs.savePanels[0].proposedFileName, QStringLiteral("gear_gear_list.csv"));
    EXPECT_EQ(dialogs.savePanels[0].defaultSuffix, QStringLiteral("csv"));
    EXPECT_TRUE(dialogs.warnings.empty());

    const test::CsvReadBack read = test::readCsvFile(target());
    EXPECT_FALSE(read.byteOrderMark);
    EXPECT_FALSE(read.carriageReturn);
    EXPECT_TRUE(read.finalLineFeed);
    std::vector<QStringList> expected;
    // The expected rows come from the live gear list, so lines calculated from the walls are
    // covered along with the manual ones. Their order counts too, since the rows are compared one
    // by one.
    for (const GearItem &item : store().gearListItems())
        if (item.category != GearCategory::inventoryOnly && item.total() > 0)
            expected.push_back({item.name, storedText(item.category), QString::number(item.calculated),
                                QString::number(item.spare), QString::number(item.total()),
                                QString::number(item.casesNeeded), item.notes});
    // The extra row is the header. This must be an ASSERT: the std::equal below takes no end for
    // the rows read and would run past them if there were too few.
    ASSERT_EQ(read.rows.size(), expected.size() + 1);
    EXPECT_EQ(read.rows[0].join(QLatin1Char(',')), QStringLiteral("Item,Category,Calculated,Spare,Total,Cases,Notes"));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), read.rows.begin() + 1));
    // Finds a row by its whole first column. It returns end() when there is none, so a caller
    // checks for that before reading through the iterator.
    const auto row = [&read](const QString &name) {
        return std::find_if(read.rows.begin(), read.rows.end(), [&name](const QStringList &r) { return r.value(0) == name; });
    };
    ASSERT_NE(row(QStringLiteral("12\" Case, \"big\"")), read.rows.end());
    // In CSV this name is quoted and its own quotes doubled, as "12"" Case, ""big""". Getting
    // seven clean fields back shows that neither its comma nor the one in the note split the row.
    EXPECT_EQ(*row(QStringLiteral("12\" Case, \"big\"")),
              QStringList({QStringLiteral("12\" Case, \"big\""), QStringLiteral("Additions"), QStringLiteral("3"),
                           QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0"),
                           QStringLiteral("Added from Tom's \"Best\", Ltd inventory")}));
    ASSERT_NE(row(QStringLiteral("Spares Only")), read.rows.end());
    // Column 4 is Total: 0 calculated plus 2 spare keeps the line in the file.
    EXPECT_EQ(row(QStringLiteral("Spares Only"))->value(4), QStringLiteral("2"));
    // Each of these two fails a different half of the filter: "Dropped" has a total of 0, while
    // "On The Shelf" has 9 but is inventory-only.
    EXPECT_EQ(row(QStringLiteral("Dropped")), read.rows.end());
    EXPECT_EQ(row(QStringLiteral("On The Shelf")), read.rows.end());
}

TEST_F(GearCsvExportCommandTest, TheProposedNameFollowsTheActiveClient)
{
    // The client takes its name from this file's base name, which is what the proposed name is
    // expected to start with.
    const QString source = QDir(destination.path()).filePath(QStringLiteral("North Hall.csv"));
    ASSERT_TRUE(writeWholeFile(source, (kInventoryHeader + QStringLiteral("\nBolt,4\n")).toUtf8()));
    ASSERT_TRUE(controller->inventoryStore().importCSV(source));
    ASSERT_NE(controller->inventoryStore().activeInventory(), nullptr);
    // No save location is set, so the panel is cancelled, but the name it proposed is recorded all
    // the same.
    exportFromMenu();
    ASSERT_EQ(dialogs.savePanels.size(), 1u);
    EXPECT_EQ(dialogs.savePanels[0].proposedFileName, QStringLiteral("North Hall_gear_list.csv"));
}

TEST_F(GearCsvExportCommandTest, CancellingOrAFailedWriteLeavesNoFile)
{
    // The cancelled case runs first, so it is still checked where the skip below ends the test.
    exportFromMenu();
    EXPECT_EQ(dialogs.savePanels.size(), 1u);
    EXPECT_TRUE(QDir(destination.path()).isEmpty());
    EXPECT_TRUE(dialogs.warnings.empty());

    test::ReadOnlyFolder readOnly;
    if (!readOnly.isValid())
        GTEST_SKIP() << "no folder here refuses new files";
    dialogs.saveLocation = readOnly.filePath(QStringLiteral("gear.csv"));
    exportFromMenu();
    EXPECT_EQ(alertsRightAfter, 0u) << "the alert waits for the event loop";
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("CSV Export Failed"));
    EXPECT_FALSE(dialogs.warnings[0].second.isEmpty());
    EXPECT_FALSE(QFile::exists(*dialogs.saveLocation));
}

// Without lines the command is off; lines that are all inventory rows or zero totals leave it
// on, and choosing it then asks nothing and says nothing.
TEST_F(GearCsvExportCommandTest, NothingToExportAsksNothing)
{
    // Gear lines come from the walls and from the manual additions, so both must be emptied to
    // leave none.
    store().setWalls({});
    store().setManualAdditions({});
    QAction *action = exportAction();
    ASSERT_NE(action, nullptr);
    // The item's state is refreshed as the menu opens, so the menu is opened before each look at
    // isEnabled().
    openExportMenu();
    EXPECT_FALSE(action->isEnabled());
    // One row is ruled out by its category in spite of its 9, the other by its total of 0, so
    // there are lines but none to export.
    store().addManualAdditions({{newUuid(), QStringLiteral("Acme"), QStringLiteral("On The Shelf"), 9, GearCategory::inventoryOnly},
                                {newUuid(), QStringLiteral("Acme"), QStringLiteral("None"), 0, GearCategory::additions}});
    openExportMenu();
    EXPECT_TRUE(action->isEnabled());
    // exportFromMenu asserts that the item is enabled and triggers it, so the missing panel shows
    // that the command filters the lines before it asks for a place.
    exportFromMenu();
    EXPECT_TRUE(dialogs.savePanels.empty());
    EXPECT_TRUE(dialogs.warnings.empty());
}

} // namespace
} // namespace vm
