/*
 * Drives the gear table through its open tab and checks the way from the stores to the painted
 * cell and back. Store changes rebuild the model's rows, which the tests read after
 * waitUntilIdle(); edits go the other way, from the popup, a row button or a commit call into the
 * project's overrides and additions. Overrides are keyed by item name, so one entry acts on
 * several lines. Tests that check the dirty flag after an edit call markSaved() first, because
 * opening the tab can itself change the project.
 */
#include "GearTabFixture.h"

#include "gear/GearTableDelegate.h"
#include "support/RecordingPaintDevice.h"

namespace vm {
namespace {

using test::GearTabFixture;
using test::PaintRecord;
using test::RecordingPaintDevice;
using T = GearTableColumn;

class GearListViewTest : public GearTabFixture
{
};

TEST_F(GearListViewTest, ListsTheLinesWithTheirStockAndTheUnusedRowsLastWhateverTheSort)
{
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->isShowingEmptyState());
    EXPECT_EQ(view->table()->objectName(), QStringLiteral("tour-gear-table"));

    // The addition of "apple box" was re-filed under its inventory category on showing.
    EXPECT_EQ(store().manualAdditions()[1].category, GearCategory::accessories);
    // Filing the addition anew is a change to the project, so merely showing the tab makes it
    // dirty.
    EXPECT_TRUE(store().isDirty());

    struct Row
    {
        QString name, qty, spare, total, inStock;
        // Tells what the stock figure stands for: measured against the need, a dash, or the bare
        // stock of an unused row. A status has meaning for the first kind alone.
        StockCell::Kind kind;
        StockStatus status;
    };
    using K = StockCell::Kind;
    using S = StockStatus;
    // Total is quantity plus spare and is what the stock is held against: Panel needs 12 + 2 = 14
    // of 20 and has enough, Power Cable needs 4 of 2 and is partly covered, Shackle has 0. The two
    // Shackle lines are a calculated one and an addition, which are not merged.
    const std::vector<Row> expected{
        {"Panel", "12", "2", "14", "20", K::status, S::enough},
        {"Shackle", "3", "0", "3", "0", K::status, S::none},
        {"Shackle", "2", "0", "2", "0", K::status, S::none},
        {"Data Cable", "6", "1", "7", "—", K::dash, S::none},
        {"Power Cable", "4", "0", "4", "2", K::status, S::partial},
        {"apple box", "1", "0", "1", "2", K::status, S::enough},
        {"Truss", "—", "—", "—", "4", K::inventoryStock, S::none},
    };
    view->setShowUnused(true);
    test::waitUntilIdle();
    // An assertion, not an expectation: the loop below indexes the model by the expected rows and
    // would run past its end if rows were missing.
    ASSERT_EQ(view->model()->rowCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        const int row = static_cast<int>(i);
        EXPECT_EQ(cell(*view, row, T::item), expected[i].name);
        EXPECT_EQ(cell(*view, row, T::qty), expected[i].qty);
        EXPECT_EQ(cell(*view, row, T::spare), expected[i].spare);
        EXPECT_EQ(cell(*view, row, T::total), expected[i].total);
        EXPECT_EQ(cell(*view, row, T::inStock), expected[i].inStock);
        EXPECT_EQ(view->model()->row(row).stock.kind, expected[i].kind);
        // For the other kinds the status in the table above is a filler and is not compared.
        if (expected[i].kind == K::status) {
            EXPECT_EQ(view->model()->row(row).stock.status, expected[i].status);
        }
    }
    EXPECT_EQ(cell(*view, 6, T::cases), QStringLiteral("2"));

    // A click on Total's header sorts by it, a second click turns it; the unused row stays last.
    QHeaderView *header = view->table()->horizontalHeader();
    const auto clickHeader = [&](T column) {
        // Ten pixels into the section, to stay clear of its edge, where a press would resize the
        // column instead of sorting.
        const int x = header->sectionViewportPosition(static_cast<int>(column)) + 10;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        test::waitUntilIdle();
    };
    // The first click sorts upwards by total: 1, 2, 3, 4, 7, 14. Truss has no total and stays at
    // the end in both directions.
    clickHeader(T::total);
    EXPECT_EQ(displayedNames(*view),
              (QStringList{"apple box", "Shackle", "Shackle", "Power Cable", "Data Cable", "Panel", "Truss"}));
    EXPECT_EQ(header->sortIndicatorSection(), static_cast<int>(T::total));
    clickHeader(T::total);
    EXPECT_EQ(displayedNames(*view),
              (QStringList{"Panel", "Data Cable", "Power Cable", "Shackle", "Shackle", "apple box", "Truss"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // In Stock has no key: a click changes nothing.
    clickHeader(T::inStock);
    // Still the total, descending, from the second click; the false stands for that direction.
    EXPECT_EQ(view->sortOrder().front(), (GearSortKey{GearSortColumn::total, false}));

    // Without an active inventory every stock is "—" and no unused row shows.
    inventory().setActiveClientID(QString());
    test::waitUntilIdle();
    // Six of the seven rows: Truss goes although showing unused items is still switched on.
    EXPECT_EQ(view->model()->rowCount(), 6);
    for (int row = 0; row < view->model()->rowCount(); ++row)
        EXPECT_EQ(cell(*view, row, T::inStock), QStringLiteral("—"));
}

// Types into the quantity popup and checks what reaches the store. Rejected input closes the popup
// just as accepted input does; the difference lies in the store, where it leaves neither an
// override nor a dirty project.
TEST_F(GearListViewTest, ThePopupCommitsWholeNumbersOfZeroOrMoreAsTheNamesOverride)
{
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    struct Case
    {
        const char *typed;
        // Empty means the text is refused and nothing may be stored.
        std::optional<int64_t> stored;
        bool byButton;
    };
    // Outer blanks, a plus sign, leading zeros and "-0" are accepted; separators, fractions and
    // blank input are not. The largest 64-bit number passes and the next one, which would
    // overflow, is refused. The value 12 is stored although it equals the calculated quantity.
    const std::vector<Case> cases{
        {" 12 ", 12, false}, {"+7", 7, true},  {"007", 7, false},  {"-0", 0, false},
        {"9223372036854775807", std::numeric_limits<int64_t>::max(), false},
        {"9223372036854775808", {}, false},    {"-3", {}, false},  {"3.5", {}, true},
        {"1,000", {}, false}, {"1 000", {}, false}, {"abc", {}, false}, {"", {}, false}, {"  ", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Brings the field back to the calculated 12 and the project back to unmodified, so the
        // checks below depend on this case's input alone.
        store().setGearOverrides({});
        markSaved();
        test::waitUntilIdle();
        // Looked up again in each round, since the table may have been rebuilt by the commit
        // before.
        const int row = rowOf(*view, QStringLiteral("Panel"));
        clickCell(*view, row, T::qty);
        ASSERT_TRUE(view->popup()->isVisible());
        QLineEdit *field = view->popup()->field();
        EXPECT_EQ(field->text(), QStringLiteral("12"));
        EXPECT_TRUE(field->hasFocus());
        field->clear();
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        if (c.byButton)
            QTest::mouseClick(static_cast<QWidget *>(view->popup()->okButton()), Qt::LeftButton);
        else
            QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(view->popup()->isVisible());
        test::waitUntilIdle();
        const auto &overrides = store().gearOverrides();
        if (c.stored) {
            ASSERT_EQ(overrides.count(QStringLiteral("Panel")), 1u);
            // The spare stays unset in the entry, so editing the quantity does not freeze the
            // calculated spare of 2.
            EXPECT_EQ(overrides.at(QStringLiteral("Panel")), (GearOverride{c.stored, std::nullopt}));
            EXPECT_TRUE(store().isDirty());
            const std::vector<GearItem> lines = store().gearListItems();
            // The calculated spare is added to the typed quantity: 7 gives 9. For the largest
            // number the sum stays at the maximum instead of wrapping to a negative one.
            EXPECT_EQ(lines.front().total(), addSaturating(*c.stored, 2));
        } else {
            EXPECT_TRUE(overrides.empty());
            EXPECT_FALSE(store().isDirty());
        }
    }

    // A dismissal (a click outside the popup) commits nothing; the next opening holds the value.
    markSaved();
    const int spareRow = rowOf(*view, QStringLiteral("Panel"));
    clickCell(*view, spareRow, T::spare);
    ASSERT_TRUE(view->popup()->isVisible());
    EXPECT_EQ(view->popup()->field()->text(), QStringLiteral("2"));
    // Changes the text without Return or the button, so a 9 found later would mean that dismissing
    // had committed it.
    view->popup()->field()->setText(QStringLiteral("9"));
    // The point is given in the popup's own coordinates; negative ones lie above and to the left
    // of it.
    QTest::mouseClick(view->popup(), Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(view->popup()->isVisible());
    test::waitUntilIdle();
    EXPECT_EQ(store().gearOverrides().count(QStringLiteral("Panel")), 0u);
    EXPECT_FALSE(store().isDirty());
    clickCell(*view, spareRow, T::spare);
    EXPECT_EQ(view->popup()->field()->text(), QStringLiteral("2"));
}

// Follows one shared override through both Shackle lines, from two partial commits to the reset,
// and then removes an addition. Commits and clicks mix here because both end in the same stores.
TEST_F(GearListViewTest, OverridesActOnEveryLineOfTheNameAndTheRowButtonTakesThemBack)
{
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    markSaved();
    // Collects copies from the model at the time of the call, so it has to be called again after a
    // commit; rows fetched earlier would show the old values.
    const auto shackleRows = [&] {
        std::vector<GearTableRow> rows;
        for (const GearTableRow &row : view->model()->rows()) {
            if (row.item.name == QLatin1String("Shackle"))
                rows.push_back(row);
        }
        return rows;
    };
    ASSERT_EQ(shackleRows().size(), 2u);
    // The spare first, then the quantity on the other line of the name: one override for both.
    view->commitSpare(shackleRows()[1].item, 2);
    EXPECT_TRUE(store().isDirty());
    test::waitUntilIdle();
    markSaved();
    view->commitQuantity(shackleRows()[0].item, 5);
    EXPECT_TRUE(store().isDirty());
    test::waitUntilIdle();
    // The second commit kept the spare of 2 set by the first, although the two came from different
    // lines.
    EXPECT_EQ(store().gearOverrides().at(QStringLiteral("Shackle")), (GearOverride{5, 2}));
    for (const GearTableRow &row : shackleRows()) {
        // Each line takes the override in full, 5 + 2 = 7; the quantity is not divided between
        // them.
        EXPECT_EQ(row.item.total(), 7);
        EXPECT_TRUE(row.hasOverride);
        EXPECT_TRUE(row.qtyOverridden);
        EXPECT_TRUE(row.spareOverridden);
    }
    EXPECT_FALSE(view->model()->row(rowOf(*view, QStringLiteral("Panel"))).hasOverride);

    // Overriding the addition's line to 0 hides both lines of the name only where the total is 0.
    view->commitSpare(shackleRows()[0].item, 0);
    view->commitQuantity(shackleRows()[0].item, 0);
    test::waitUntilIdle();
    ASSERT_EQ(shackleRows().size(), 1u);
    // No addition ID, so the line left is the calculated one. The addition has left the table but
    // not the store, as the reset below shows.
    EXPECT_FALSE(shackleRows()[0].item.manualAdditionID);

    // The reset button of the remaining row, clicked where it is drawn, brings both back.
    markSaved();
    const int row = rowOf(*view, QStringLiteral("Shackle"));
    const QModelIndex actions = view->model()->index(row, static_cast<int>(T::actions));
    // Asks the delegate for the button rectangles with a reset and no remove button, so the click
    // lands where the delegate puts it. The flags must match the row: with both set there could be
    // more than one place.
    const auto places = GearTableDelegate::actionPlaces(view->table()->visualRect(actions), true, false);
    ASSERT_EQ(places.size(), 1u);
    QTest::mouseClick(view->table()->viewport(), Qt::LeftButton, {}, places[0].rect.center());
    test::waitUntilIdle();
    EXPECT_TRUE(store().gearOverrides().empty());
    EXPECT_TRUE(store().isDirty());
    ASSERT_EQ(shackleRows().size(), 2u);
    // The calculated 3 returns, and the addition with it, since neither was overwritten by the
    // override.
    EXPECT_EQ(shackleRows()[0].item.total(), 3);
    EXPECT_FALSE(shackleRows()[0].hasOverride);

    // The remove button of an addition removes it.
    markSaved();
    const int addition = rowOf(*view, QStringLiteral("apple box"));
    const QModelIndex removeCell = view->model()->index(addition, static_cast<int>(T::actions));
    // Here the flags are swapped: an addition without an override has a remove button and nothing
    // to reset.
    const auto remove = GearTableDelegate::actionPlaces(view->table()->visualRect(removeCell), false, true);
    QTest::mouseClick(view->table()->viewport(), Qt::LeftButton, {}, remove[0].rect.center());
    test::waitUntilIdle();
    // There were two additions; the one for Shackle remains. A result of -1 from rowOf() below
    // means that no row has the name.
    EXPECT_EQ(store().manualAdditions().size(), 1u);
    EXPECT_EQ(rowOf(*view, QStringLiteral("apple box")), -1);
    EXPECT_TRUE(store().isDirty());
}

// During its step the tour opens the quantity editor of the first project line. The cases show
// what triggers it: a new first line does, a recomputation that leaves the same line first does
// not.
TEST_F(GearListViewTest, TheTourOpensTheFirstLinesQtyEditorAgainAfterARecomputation)
{
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    view->setShowUnused(true);
    // Set before the tour step starts, so that the step begins with no project line in the table.
    view->setSelectedCategory(GearCategory::inventoryOnly);
    view->setTourState(true, kGearListTourStep);
    test::waitUntilIdle();
    // Only unused rows: nothing to open.
    EXPECT_FALSE(view->popup()->isVisible());

    view->setSelectedCategory(std::nullopt);
    test::waitUntilIdle();
    ASSERT_TRUE(view->popup()->isVisible());
    // Panel is the first line in the default order, with its calculated 12.
    EXPECT_EQ(view->popup()->field()->text(), QStringLiteral("12"));
    // The tour's cut-out lies over the table's top, clicks pass through it.
    EXPECT_EQ(view->tourTop()->objectName(), QStringLiteral("tour-gear-top3"));
    EXPECT_EQ(view->tourTop()->geometry(), QRect(0, 0, view->table()->width(), GearListView::kTourTopHeight));
    EXPECT_TRUE(view->tourTop()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A commit does not open it again on the same line.
    QTest::keyClick(view->popup()->field(), Qt::Key_Return);
    test::waitUntilIdle();
    EXPECT_FALSE(view->popup()->isVisible());

    // Sorted by name, another line comes first: its editor opens with its quantity.
    view->setSortOrder({{GearSortColumn::name, true}});
    test::waitUntilIdle();
    ASSERT_TRUE(view->popup()->isVisible());
    EXPECT_EQ(displayedNames(*view).front(), QStringLiteral("Data Cable"));
    // Shows that the popup moved to Data Cable and did not keep Panel's number.
    EXPECT_EQ(view->popup()->field()->text(), QStringLiteral("6"));
    // The number opens selected, so typing replaces it.
    QTest::keyClicks(view->popup()->field(), QStringLiteral("8"));
    QTest::keyClick(view->popup()->field(), Qt::Key_Return);
    // Read without waiting: the commit reaches the store before the key event returns, and just
    // the table's update comes later.
    EXPECT_EQ(store().gearOverrides().at(QStringLiteral("Data Cable")).calculated, 8);

    // Another step: nothing opens.
    view->setTourState(true, kGearListTourStep + 1);
    // The default order puts Panel first again, a change of line that would open the editor if the
    // step were still the tour's current one.
    view->setSortOrder(defaultGearSortOrder());
    test::waitUntilIdle();
    EXPECT_FALSE(view->popup()->isVisible());
}

TEST_F(GearListViewTest, WithoutActiveScreensAndAdditionsTheEmptyStateShows)
{
    store().setManualAdditions({});
    // Both sources of lines have to be dry: the additions are cleared, and a screen with a zero
    // dimension yields no calculated gear.
    store().setWalls({test::makeScreen(0, 3)});
    GearListView *view = openTab();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isShowingEmptyState());
    EXPECT_FALSE(view->table()->isVisible());

    // Filled in without a category, which is why it starts under the default one.
    ManualAddition addition;
    addition.clientID = QStringLiteral("ACME");
    addition.itemName = QStringLiteral("Truss");
    addition.qty = 2;
    store().addManualAdditions({addition});
    test::waitUntilIdle();
    EXPECT_FALSE(view->isShowingEmptyState());
    // Added under Additions; choosing the inventory again files it under its category.
    EXPECT_EQ(displayedNames(*view), QStringList{"Truss"});
    // Cleared first, so that setting ACME again is a real change of client and files the addition
    // anew.
    inventory().setActiveClientID(QString());
    inventory().setActiveClientID(QStringLiteral("ACME"));
    test::waitUntilIdle();
    EXPECT_EQ(store().manualAdditions()[0].category, GearCategory::riggingHanging);
}

// Six-digit quantities and more read whole: each figure column is as wide as its widest number
// needs, so that what the table paints is the number itself, inside its own cell; with the
// large numbers gone the columns come back to their usual widths.
TEST_F(GearListViewTest, EveryFigureIsPaintedWholeInsideItsCell)
{
    // Replaces the fixture's ACME file. Data Cable is left out of it, so its stock is a dash and
    // has no entry among the figures below.
    QFile csv(QDir(inventory().inventoriesDirectory()).filePath(QStringLiteral("ACME.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Canonical Name,In Stock,Category,Notes,Cases\n"
              "Panel,1234567,Fixtures,,3\n"
              "Power Cable,480000,Power,,0\n"
              "Truss,4,Rigging Hanging,,123456\n");
    csv.close();
    inventory().reload();
    inventory().setActiveClientID(QStringLiteral("ACME"));
    // Gives a total of 200000 + 20000 = 220000, a number that appears in neither of the two cells
    // it is made from.
    store().setGearOverride(QStringLiteral("Panel"), 200000, 20000);
    store().setGearOverride(QStringLiteral("Power Cable"), 480000, std::nullopt);
    // The widest case, with 19 digits. The spare of 0 keeps the total at the same number, so
    // quantity and total both need that width.
    store().setGearOverride(QStringLiteral("Data Cable"), std::numeric_limits<int64_t>::max(), 0);

    GearListView *view = openTab();
    ASSERT_TRUE(view);
    view->setShowUnused(true);
    test::waitUntilIdle();
    QTableView *table = view->table();

    struct Figure
    {
        const char *item;
        T column;
        const char *text;
    };
    // Power Cable shows 480000 as quantity, total and stock, so finding the text somewhere in the
    // row would prove little; the search below goes by position too.
    const Figure figures[] = {
        {"Panel", T::qty, "200000"},       {"Panel", T::spare, "20000"},
        {"Panel", T::total, "220000"},     {"Panel", T::inStock, "1234567"},
        {"Power Cable", T::qty, "480000"}, {"Power Cable", T::total, "480000"},
        {"Power Cable", T::inStock, "480000"},
        {"Data Cable", T::qty, "9223372036854775807"},
        {"Data Cable", T::total, "9223372036854775807"},
        {"Truss", T::cases, "123456"},
    };
    // Records the texts that are painted and where, which shows what the delegate really draws;
    // the model's strings would look right even in a column too narrow for them.
    RecordingPaintDevice device(QSizeF(table->viewport()->size()));
    table->viewport()->render(&device);
    const std::vector<PaintRecord> painted = device.texts();
    // U+2026 is the ellipsis that Qt puts in place of cut text. One of them in a painted text
    // fails the test, whether or not it belongs to a listed figure.
    for (const PaintRecord &run : painted)
        EXPECT_FALSE(run.text.contains(QChar(0x2026))) << run.text.toStdString();
    for (const Figure &f : figures) {
        SCOPED_TRACE(std::string(f.item) + " " + f.text);
        const int row = rowOf(*view, QString::fromLatin1(f.item));
        ASSERT_GE(row, 0);
        EXPECT_EQ(cell(*view, row, f.column), QString::fromLatin1(f.text));
        const QRect box = table->visualRect(view->model()->index(row, int(f.column)));
        bool found = false;
        for (const PaintRecord &run : painted) {
            // The same number may stand in several cells of a row: this cell's is the one whose
            // middle lies in it.
            if (run.text != QLatin1String(f.text) || !QRectF(box).contains(run.rect.center()))
                continue;
            found = true;
            EXPECT_GE(run.rect.left(), box.left()) << run.rect.left() << " in " << box.left() << "-" << box.right();
            // QRect::right() is the last pixel inside, one less than the real edge: a cell at 100
            // with a width of 55 returns 154 but ends at 155. The painted rectangle is fractional
            // and may reach that edge.
            EXPECT_LE(run.rect.right(), box.right() + 1) << run.rect.right() << " in " << box.left() << "-" << box.right();
        }
        EXPECT_TRUE(found);
        // At least and not equal, as a column is shared by its rows and follows the widest figure
        // among them.
        EXPECT_GE(table->columnWidth(int(f.column)),
                  GearTableDelegate::figureCellWidth(view->model()->row(row), f.column));
    }

    // Back to small numbers: back to the usual widths.
    store().setGearOverrides({});
    inventory().setActiveClientID(QString());
    test::waitUntilIdle();
    // Exact widths, so a column that had grown and failed to shrink would be noticed.
    for (const auto &[column, width] : {std::pair{T::qty, 55}, {T::spare, 55}, {T::total, 55}, {T::inStock, 80},
                                        {T::cases, 55}})
        EXPECT_EQ(table->columnWidth(int(column)), width) << int(column);
}

} // namespace
} // namespace vm
