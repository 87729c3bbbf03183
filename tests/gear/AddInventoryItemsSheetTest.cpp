// "Add Inventory Items" over two small client inventories: the client it starts on, the search
// and order of the items, picking, quantities, switching clients, and the one store write.

#include "GearTabFixture.h"

#include "app/widgets/NumberField.h"
#include "app/widgets/OneLineLabel.h"
#include "support/ScreenshotFolder.h"
#include "editor/form/DropdownLabel.h"
#include "gear/AddInventoryItemsSheet.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QAbstractScrollArea>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

namespace vm {
namespace {

// The tooltip a pointer resting at `at` on the widget brings up; empty when none shows.
QString tooltipAt(QWidget *widget, QPoint at)
{
    // A tip left from an earlier call would otherwise be read as the answer for this widget. Qt
    // may hide a tip with a delay, hence the wait that follows.
    QToolTip::hideText();
    test::waitUntilIdle();
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    // sendEvent delivers the event before it returns, so the tip can be read on the next line.
    QApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Adds a second client, Beta, to the inventories of the base fixture. Both ACME and Beta stock
// "Truss" but file it under different categories, which lets the tests tell whose inventory was
// used. The store already holds two manual additions, so the first item a test confirms lands at
// index 2.
class AddInventoryItemsSheetTest : public test::GearTabFixture
{
protected:
    void SetUp() override
    {
        // The base class has to run first, because writeInventory needs its inventory directory.
        GearTabFixture::SetUp();
        writeInventory("Beta", "Canonical Name,In Stock,Category,Notes,Cases\n"
                               "Truss,9,Rigging Floor,,0\n"
                               "Mic & Stand,3,Accessories,,0\n");
        // The new file counts only once the inventories are read again; tests that write or remove
        // files have to do the same.
        inventory().reload();
    }

    // The file name is the client's id: "Beta" becomes Beta.csv. The QFile closes when the method
    // returns, so the text is on disk before the caller reloads.
    void writeInventory(const char *id, const char *text)
    {
        QFile csv(QDir(inventory().inventoriesDirectory()).filePath(QString::fromUtf8(id) + QStringLiteral(".csv")));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write(text);
    }

    // Returns null after recording a failure, so callers check the result before using it. The
    // sheet is deleted once it closes; a test that looks at it afterwards has to hold it in a
    // QPointer.
    AddInventoryItemsSheet *openSheet()
    {
        GearListView *view = openTab();
        // ASSERT_TRUE cannot be used in a function that returns a value, so the check and the
        // early return are separate.
        EXPECT_TRUE(view);
        if (!view)
            return nullptr;
        AddInventoryItemsSheet *sheet = view->openAddItemsSheet();
        test::waitUntilIdle();
        return sheet;
    }

    // Reads the model and not the painted rows, so items scrolled out of sight are included, in
    // the order of the list.
    static QStringList listed(const AddInventoryItemsSheet &sheet)
    {
        QStringList names;
        QAbstractItemModel *model = sheet.itemsList()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 0).data().toString());
        return names;
    }
    static void pick(AddInventoryItemsSheet &sheet, const QString &name)
    {
        // indexOf gives -1 for a name that is not listed, for instance one already picked, and the
        // next line stops there.
        const int row = static_cast<int>(listed(sheet).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        // visualRect is in viewport coordinates, which is why the click goes to the viewport and
        // not to the list. The row has to be in view for the click to reach it.
        const QRect rect = sheet.itemsList()->visualRect(sheet.itemsList()->model()->index(row, 0));
        // Anywhere on the row, its gaps included.
        QTest::mouseClick(sheet.itemsList()->viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(2, 1));
        test::waitUntilIdle();
    }
    static void chooseClient(AddInventoryItemsSheet &sheet, const QString &title)
    {
        // The menu is never popped up here, so the signal that goes with opening it is sent by
        // hand before its actions are read.
        emit sheet.clientMenu()->aboutToShow();
        for (QAction *action : sheet.clientMenu()->actions()) {
            if (action->text() == title) {
                action->trigger();
                test::waitUntilIdle();
                // Leaving at the first match means that reaching the end of the loop proves the
                // title is missing.
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << title.toStdString();
    }
    static void typeQuantity(AddInventoryItemsSheet &sheet, size_t row, const QString &text)
    {
        NumberField *field = sheet.quantityFields().at(row);
        // Typing then replaces the old value; otherwise "12" would be added to the "1" already in
        // the field.
        field->selectAll();
        QTest::keyClicks(field, text);
        // Return finishes the edit, so the pending item takes the value.
        QTest::keyClick(field, Qt::Key_Return);
    }
};

TEST_F(AddInventoryItemsSheetTest, StartsOnTheActiveClientElseTheFirstAndOffersEveryClient)
{
    inventory().setActiveClientID(QStringLiteral("Beta"));
    AddInventoryItemsSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->width(), AddInventoryItemsSheet::kWidth);
    EXPECT_GE(sheet->height(), AddInventoryItemsSheet::kMinHeight);
    EXPECT_LE(sheet->height(), AddInventoryItemsSheet::kMaxHeight);
    EXPECT_EQ(sheet->selectedClientID(), QStringLiteral("Beta"));
    EXPECT_EQ(sheet->clientFace()->text(), QStringLiteral("Beta"));
    EXPECT_GE(sheet->itemsList()->parentWidget()->height(),
              AddInventoryItemsSheet::listBoxHeight(AddInventoryItemsSheet::kVisibleRows));
    // Sorted by name: the file lists Truss first.
    EXPECT_EQ(listed(*sheet), (QStringList{"Mic & Stand", "Truss"}));
    emit sheet->clientMenu()->aboutToShow();
    QStringList titles;
    for (QAction *action : sheet->clientMenu()->actions()) {
        titles.append(action->text());
        // No entry carries a check mark, not even the selected client.
        EXPECT_FALSE(action->isChecked());
    }
    EXPECT_EQ(titles, (QStringList{"Select a client…", "ACME", "Beta", "GENERIC"}));
    sheet->reject();

    // No inventory has this id, so the sheet falls back to the first client.
    inventory().setActiveClientID(QStringLiteral("Gone"));
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->selectedClientID(), QStringLiteral("ACME"));
    // Capitals sort before small letters, which puts "apple box" last.
    EXPECT_EQ(listed(*sheet), (QStringList{"Panel", "Power Cable", "Shackle", "Truss", "apple box"}));
    // The picking does not change the active client.
    chooseClient(*sheet, QStringLiteral("Beta"));
    EXPECT_EQ(inventory().activeClientID(), QStringLiteral("Gone"));
    chooseClient(*sheet, QStringLiteral("Select a client…"));
    // The placeholder entry is a real choice that clears the client. The button is off because
    // nothing has been picked, not because the client is missing; a later test confirms a pick
    // without one.
    EXPECT_TRUE(sheet->selectedClientID().isEmpty());
    EXPECT_FALSE(sheet->clientBlock()->isVisible());
    EXPECT_FALSE(sheet->confirmButton()->isEnabled());
    EXPECT_EQ(sheet->confirmButton()->text(), QStringLiteral("Add Items (0)"));
}

// With many items and many picks, each list shows at least eight whole rows at once, each in
// its own scrolling area, and the sheet keeps within its bounds.
TEST_F(AddInventoryItemsSheetTest, BothListsShowEightRowsEachInTheirOwnScrollArea)
{
    QByteArray csv = "Canonical Name,In Stock,Category,Notes,Cases\n";
    // The zero padding makes name order equal number order, "Item 02" before "Item 10".
    for (int i = 1; i <= 30; ++i)
        csv += QStringLiteral("Item %1,%2,Fixtures,,0\n").arg(i, 2, 10, QLatin1Char('0')).arg(i).toUtf8();
    writeInventory("Many", csv.constData());
    inventory().reload();
    inventory().setActiveClientID(QStringLiteral("Many"));
    // Gives the sheet room to grow, so that its own bounds are what is measured.
    window()->resize(1400, 900);
    AddInventoryItemsSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    // Each pick leaves the list, so taking the front row twelve times picks Item 01 to Item 12 and
    // leaves 18 rows to show.
    for (int i = 0; i < 12; ++i)
        pick(*sheet, listed(*sheet).front());
    ASSERT_EQ(sheet->pendingItems().size(), 12u);
    test::waitUntilIdle();

    EXPECT_GE(sheet->height(), AddInventoryItemsSheet::kMinHeight);
    EXPECT_LE(sheet->height(), AddInventoryItemsSheet::kMaxHeight);
    // No scrolling area holds another: the items' list and the picks' area are the only ones.
    const QList<QAbstractScrollArea *> areas = sheet->findChildren<QAbstractScrollArea *>();
    EXPECT_EQ(areas.size(), 2);
    for (QAbstractScrollArea *area : areas)
        EXPECT_TRUE(area == sheet->itemsList() || area == sheet->pendingList());

    // Items: eight whole rows in the list's view.
    const QWidget *itemsView = sheet->itemsList()->viewport();
    for (int row = 0; row < 8; ++row) {
        // Both rectangles are in viewport coordinates, so contains() holds only for a row that is
        // not cut at an edge.
        const QRect rect = sheet->itemsList()->visualRect(sheet->itemsList()->model()->index(row, 0));
        EXPECT_TRUE(itemsView->rect().contains(rect)) << row;
    }
    // Picks: eight whole rows in their area's view, the newest pick among them.
    const QWidget *pendingView = sheet->pendingList()->viewport();
    ASSERT_EQ(sheet->quantityFields().size(), 12u);
    const auto inView = [&](size_t row) {
        // The field's parent is the whole row. Its corner is mapped into the viewport, so
        // scrolling is taken into account.
        const QWidget *line = sheet->quantityFields()[row]->parentWidget();
        return pendingView->rect().contains(QRect(line->mapTo(pendingView, QPoint(0, 0)), line->size()));
    };
    int whole = 0;
    for (size_t row = 0; row < 12; ++row)
        whole += inView(row);
    EXPECT_GE(whole, 8);
    // Nothing has scrolled the area by hand, so the newest row is in view only if picking brought
    // it there. Scrolling back to the top must then show the first row whole.
    EXPECT_TRUE(inView(11));
    sheet->pendingList()->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(inView(0));
    sheet->reject();
}

TEST_F(AddInventoryItemsSheetTest, SearchFiltersAsTypedAndTheEmptyBoxSaysWhy)
{
    AddInventoryItemsSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    // Capitals find "Power Cable", so the search ignores case.
    QTest::keyClicks(sheet->searchField(), QStringLiteral("CABLE"));
    test::waitUntilIdle();
    EXPECT_EQ(listed(*sheet), QStringList{"Power Cable"});
    sheet->searchField()->clear();
    QTest::keyClicks(sheet->searchField(), QStringLiteral(" cable"));
    test::waitUntilIdle();
    EXPECT_EQ(listed(*sheet), QStringList{"Power Cable"});
    // The field now holds " cablex", which fits no item.
    QTest::keyClicks(sheet->searchField(), QStringLiteral("x"));
    test::waitUntilIdle();
    EXPECT_TRUE(sheet->itemsEmptyLabel()->isVisible());
    EXPECT_EQ(sheet->itemsEmptyLabel()->text(), QStringLiteral("No matches"));
    // Clearing from code has to empty the visible field as well as the filter.
    sheet->setSearchText({});
    test::waitUntilIdle();
    EXPECT_TRUE(sheet->searchField()->text().isEmpty());
    // listed() is evaluated once, before the loop, so the list may shrink while its names are
    // added.
    for (const QString &name : listed(*sheet))
        sheet->addPendingItem(name, 1);
    test::waitUntilIdle();
    // The same label serves both reasons for an empty list: a search without a match, and nothing
    // left to pick.
    EXPECT_TRUE(sheet->itemsEmptyLabel()->isVisible());
    EXPECT_EQ(sheet->itemsEmptyLabel()->text(), QStringLiteral("All items already added"));
    sheet->reject();
}

TEST_F(AddInventoryItemsSheetTest, PickRemoveAndConfirmWriteOnceWithTheQuantitiesRaisedToOne)
{
    AddInventoryItemsSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->pendingBlock()->isVisible());
    pick(*sheet, QStringLiteral("Truss"));
    EXPECT_EQ(sheet->pendingCaption()->text(), QStringLiteral("TO ADD (1)"));
    // One item takes the singular; zero and several take the plural.
    EXPECT_EQ(sheet->confirmButton()->text(), QStringLiteral("Add Item (1)"));
    EXPECT_FALSE(listed(*sheet).contains(QStringLiteral("Truss")));
    ASSERT_EQ(sheet->quantityFields().size(), 1u);
    EXPECT_EQ(sheet->quantityFields()[0]->text(), QStringLiteral("1"));
    pick(*sheet, QStringLiteral("Panel"));
    pick(*sheet, QStringLiteral("apple box"));
    pick(*sheet, QStringLiteral("Shackle"));
    EXPECT_EQ(sheet->confirmButton()->text(), QStringLiteral("Add Items (4)"));

    // Removing one brings it back to the list; the others keep their order.
    QTest::mouseClick(sheet->removeButtons()[3], Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_TRUE(listed(*sheet).contains(QStringLiteral("Shackle")));
    ASSERT_EQ(sheet->quantityFields().size(), 3u);
    // Zero and negative numbers are accepted while editing; they become 1 only when the additions
    // are written.
    typeQuantity(*sheet, 0, QStringLiteral("0"));
    typeQuantity(*sheet, 1, QStringLiteral("-3"));
    typeQuantity(*sheet, 2, QStringLiteral("12"));
    EXPECT_EQ(sheet->pendingItems()[1].qty, -3);
    // The field shows the number in the user's locale, whose minus sign may differ from the one
    // typed.
    EXPECT_EQ(sheet->quantityFields()[1]->text(), QLocale().toString(-3));
    // Not a whole number, so the item keeps its last valid quantity, 12.
    typeQuantity(*sheet, 2, QStringLiteral("1.5"));
    EXPECT_EQ(sheet->pendingItems()[2].qty, 12);

    // Created just before confirming, so only that write is counted. Three items must give one
    // signal, not three.
    QSignalSpy writes(&store(), &ProjectStore::manualAdditionsChanged);
    // Turns null when the sheet is deleted, which shows that confirming closes it.
    QPointer<AddInventoryItemsSheet> open(sheet);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_EQ(writes.count(), 1);
    EXPECT_TRUE(store().isDirty());
    EXPECT_TRUE(open.isNull());
    const std::vector<ManualAddition> &additions = store().manualAdditions();
    // The fixture's two additions plus the three picks.
    ASSERT_EQ(additions.size(), 5u);
    struct Expected
    {
        const char *name;
        int64_t qty;
        GearCategory category;
    };
    // The typed 0, -3 and 12 arrive as 1, 1 and 12. The categories are the ones ACME files these
    // items under.
    const Expected expected[] = {{"Truss", 1, GearCategory::riggingHanging},
                                 {"Panel", 1, GearCategory::fixtures},
                                 {"apple box", 12, GearCategory::accessories}};
    // The new additions follow the two existing ones, hence the offset of 2.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(additions[i + 2].itemName, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(additions[i + 2].qty, expected[i].qty);
        EXPECT_EQ(additions[i + 2].category, expected[i].category);
        EXPECT_EQ(additions[i + 2].clientID, QStringLiteral("ACME"));
    }
}

TEST_F(AddInventoryItemsSheetTest, PicksStayAcrossClientsAndTakeTheClientSelectedAtConfirmation)
{
    AddInventoryItemsSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    pick(*sheet, QStringLiteral("Truss"));
    pick(*sheet, QStringLiteral("Panel"));
    chooseClient(*sheet, QStringLiteral("Beta"));
    // Truss is pending: hidden from Beta's list too; the pending rows keep ACME's stock.
    EXPECT_EQ(listed(*sheet), QStringList{"Mic & Stand"});
    EXPECT_EQ(sheet->pendingItems()[0].stock, 4);
    ASSERT_EQ(sheet->quantityFields().size(), 2u);
    // Control+Return confirms from the keyboard, without a click on the button.
    QTest::keyClick(sheet, Qt::Key_Return, Qt::ControlModifier);
    test::waitUntilIdle();
    const std::vector<ManualAddition> &additions = store().manualAdditions();
    ASSERT_EQ(additions.size(), 4u);
    EXPECT_EQ(additions[2].clientID, QStringLiteral("Beta"));
    // Beta's category for Truss, although it was picked from ACME, where it is riggingHanging.
    EXPECT_EQ(additions[2].category, GearCategory::riggingFloor);
    EXPECT_EQ(additions[3].clientID, QStringLiteral("Beta"));
    // Beta does not stock Panel, so there is no category to look up and it falls back to
    // additions.
    EXPECT_EQ(additions[3].category, GearCategory::additions);

    // Without a client: an empty client id and Additions.
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    pick(*sheet, QStringLiteral("Shackle"));
    chooseClient(*sheet, QStringLiteral("Select a client…"));
    // A pick is enough to confirm; a client is not required.
    EXPECT_TRUE(sheet->confirmButton()->isEnabled());
    sheet->confirm();
    test::waitUntilIdle();
    ASSERT_EQ(store().manualAdditions().size(), 5u);
    EXPECT_TRUE(store().manualAdditions()[4].clientID.isEmpty());
    EXPECT_EQ(store().manualAdditions()[4].category, GearCategory::additions);
}

TEST_F(AddInventoryItemsSheetTest, EscapeAndCancelWriteNothing)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        AddInventoryItemsSheet *sheet = openSheet();
        ASSERT_TRUE(sheet);
        // Showing the tab files the additions under their inventory categories: a write of its own.
        markSaved();
        pick(*sheet, QStringLiteral("Panel"));
        QPointer<AddInventoryItemsSheet> open(sheet);
        if (escape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        test::waitUntilIdle();
        EXPECT_TRUE(open.isNull());
        // Only the fixture's two additions remain; the picked Panel is dropped with the sheet.
        EXPECT_EQ(store().manualAdditions().size(), 2u);
        EXPECT_FALSE(store().isDirty());
    }
}

TEST_F(AddInventoryItemsSheetTest, AClientWhoseInventoryGoesKeepsThePicksRemovableAndConfirmable)
{
    inventory().setActiveClientID(QStringLiteral("Beta"));
    AddInventoryItemsSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    pick(*sheet, QStringLiteral("Truss"));
    pick(*sheet, QStringLiteral("Mic & Stand"));
    // The file goes while the sheet is open with both of Beta's items picked, so the reload has to
    // reach a sheet already in use.
    ASSERT_TRUE(QFile::remove(QDir(inventory().inventoriesDirectory()).filePath(QStringLiteral("Beta.csv"))));
    inventory().reload();
    test::waitUntilIdle();
    // The face can no longer name the client, but the sheet keeps the id, so the remaining pick is
    // still written for Beta.
    EXPECT_EQ(sheet->clientFace()->text(), QStringLiteral("Select a client…"));
    EXPECT_EQ(sheet->selectedClientID(), QStringLiteral("Beta"));
    EXPECT_TRUE(sheet->clientBlock()->isVisible());
    EXPECT_TRUE(listed(*sheet).isEmpty());
    EXPECT_EQ(sheet->itemsEmptyLabel()->text(), QStringLiteral("All items already added"));
    // Removes Truss, the first pick, and leaves Mic & Stand to be confirmed.
    QTest::mouseClick(sheet->removeButtons()[0], Qt::LeftButton);
    test::waitUntilIdle();
    ASSERT_EQ(sheet->pendingItems().size(), 1u);
    sheet->confirm();
    test::waitUntilIdle();
    ASSERT_EQ(store().manualAdditions().size(), 3u);
    EXPECT_EQ(store().manualAdditions()[2].itemName, QStringLiteral("Mic & Stand"));
    EXPECT_EQ(store().manualAdditions()[2].clientID, QStringLiteral("Beta"));
    // Beta's file had it under Accessories, but the category is looked up at confirmation, when
    // that inventory is gone.
    EXPECT_EQ(store().manualAdditions()[2].category, GearCategory::additions);
}

// The client's name shows whole wherever the row has room, the menu widening past its usual
// 200 points; a name longer than the row is cut and shows whole in the tooltip, as do cut item
// names in both lists, whose rows keep their quantity field and button in sight.
TEST_F(AddInventoryItemsSheetTest, NamesShowWholeWhereThereIsRoomAndInTheirTooltipsWhereCut)
{
    const QString longClient = QStringLiteral("Northern Lights Touring Productions Warehouse B");
    const QString endlessClient = QStringLiteral("Northern Lights Touring Productions Ltd Warehouse B Second Floor "
                                                 "Loading Dock Overflow Storage Racks East Wing Annex");
    const QString longItem = QStringLiteral("Socapex 19-pin 100 ft multicore with breakout fan both ends, "
                                            "labelled and tested, in road case");
    // The item's name contains commas, so it is quoted to stay one CSV field. The temporary byte
    // arrays live until the call ends, which keeps both constData() pointers valid.
    writeInventory(longClient.toUtf8().constData(),
                   QStringLiteral("Canonical Name,In Stock,Category,Notes,Cases\n\"%1\",4,Power,,0\nClamp,12,Rigging Floor,,0\nBolt,40,Rigging Floor,,0\n")
                       .arg(longItem)
                       .toUtf8()
                       .constData());
    writeInventory(endlessClient.toUtf8().constData(), "Canonical Name,In Stock,Category,Notes,Cases\nClamp,1,Power,,0\n");
    inventory().reload();

    inventory().setActiveClientID(QStringLiteral("Beta"));
    AddInventoryItemsSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    // The same label serves each client in turn, so this pointer stays good through the changes
    // below.
    DropdownLabel *face = sheet->clientFace();
    EXPECT_EQ(face->width(), AddInventoryItemsSheet::kClientFaceMinWidth) << "a short name keeps the usual width";
    EXPECT_FALSE(face->isCut());
    EXPECT_TRUE(tooltipAt(face, face->rect().center()).isEmpty());

    chooseClient(*sheet, longClient);
    EXPECT_GT(face->width(), AddInventoryItemsSheet::kClientFaceMinWidth);
    EXPECT_FALSE(face->isCut());
    EXPECT_TRUE(tooltipAt(face, face->rect().center()).isEmpty());

    // The items: with the picks beside them, the short name has no tooltip, the cut one shows
    // whole.
    pick(*sheet, QStringLiteral("Clamp"));
    ASSERT_EQ(listed(*sheet), (QStringList{"Bolt", longItem}));
    QListView *items = sheet->itemsList();
    // Measured after the pick, because the pending items beside the list affect the width its rows
    // have.
    const QRect boltRow = items->visualRect(items->model()->index(0, 0));
    const QRect longRow = items->visualRect(items->model()->index(1, 0));
    EXPECT_TRUE(tooltipAt(items->viewport(), boltRow.center()).isEmpty());
    EXPECT_EQ(tooltipAt(items->viewport(), longRow.center()), longItem);

    // Picked, the long name is cut to its row, which keeps its field and button in sight.
    pick(*sheet, longItem);
    ASSERT_EQ(sheet->pendingNames().size(), 2u);
    // isCut() belongs to OneLineLabel, so the cast also checks that the name is drawn by that
    // class.
    auto *pendingName = qobject_cast<OneLineLabel *>(sheet->pendingNames()[1]);
    ASSERT_NE(pendingName, nullptr);
    EXPECT_TRUE(pendingName->isCut());
    EXPECT_EQ(tooltipAt(pendingName, pendingName->rect().center()), longItem);
    QWidget *pendingView = sheet->pendingList()->viewport();
    // The casts give both widgets one type, which the braced list needs. The field and the button
    // must lie wholly inside the view, so the long name may not push them out.
    for (QWidget *part : {static_cast<QWidget *>(sheet->quantityFields()[1]), static_cast<QWidget *>(sheet->removeButtons()[1])})
        EXPECT_TRUE(pendingView->rect().contains(QRect(part->mapTo(pendingView, QPoint(0, 0)), part->size())));
    const test::ScreenshotFolder shots;
    EXPECT_TRUE(sheet->grab().save(shots.file(QStringLiteral("add-inventory-items-long-names.png"))));

    // A name longer than the row: cut, within the sheet, whole in the tooltip.
    chooseClient(*sheet, endlessClient);
    EXPECT_TRUE(face->isCut());
    // The right edge of the face, mapped into the sheet, has to stay at least 20 pixels from the
    // sheet's own edge.
    EXPECT_LE(face->mapTo(sheet, QPoint(face->width(), 0)).x(), sheet->width() - 20);
    EXPECT_EQ(tooltipAt(face, face->rect().center()), endlessClient);
    // Keeps this tip from staying up after the sheet has closed.
    QToolTip::hideText();
    sheet->reject();
}

TEST_F(AddInventoryItemsSheetTest, WithoutInventoriesOnlyTheClientRowAndADisabledButtonShow)
{
    QDir folder(inventory().inventoriesDirectory());
    // entryList returns a finished list, so removing files during the loop does not disturb it.
    for (const QString &file : folder.entryList(QDir::Files))
        ASSERT_TRUE(folder.remove(file));
    inventory().reload();
    ASSERT_TRUE(inventory().inventories().empty());
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    AddInventoryItemsSheet *sheet = view->openAddItemsSheet();
    test::waitUntilIdle();
    // With no active client to match and no first one to fall back to, the sheet opens with an
    // empty id and the placeholder as its text.
    EXPECT_TRUE(sheet->selectedClientID().isEmpty());
    EXPECT_EQ(sheet->clientFace()->text(), QStringLiteral("Select a client…"));
    EXPECT_FALSE(sheet->clientBlock()->isVisible());
    EXPECT_EQ(sheet->confirmButton()->text(), QStringLiteral("Add Items (0)"));
    EXPECT_FALSE(sheet->confirmButton()->isEnabled());
    sheet->reject();
}

} // namespace
} // namespace vm
