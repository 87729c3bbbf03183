#include <gtest/gtest.h>

#include "model/GearListRows.h"

#include <QStringList>

#include <limits>

using namespace vm;

namespace {

GearItem line(const QString &name, GearCategory category, int64_t calculated, int64_t spare, int64_t order,
              const QString &notes = {}, bool manual = false, int64_t cases = 0)
{
    GearItem item;
    item.name = name;
    item.category = category;
    item.calculated = calculated;
    item.spare = spare;
    item.insertionOrder = order;
    item.notes = notes;
    item.casesNeeded = cases;
    if (manual)
        item.manualAdditionID = QUuid::createUuid();
    return item;
}

// A gear list in the engine's order: template lines, a custom product's line, additions.
std::vector<GearItem> sampleGearList()
{
    return {
        line("Power Cable", GearCategory::power, 10, 1, 4),
        line("ROE Graphite", GearCategory::fixtures, 24, 2, 0),
        line("cat6 Cable", GearCategory::signal, 8, 0, 3, "Ethercon"),
        line("Bumper", GearCategory::riggingHanging, 4, 0, 1),
        line("Custom Tile", GearCategory::fixtures, 8, 0, 10000),
        line("Shackle", GearCategory::riggingHardware, 3, 0, 20000, "Added from ACME inventory", true),
        line("Hidden Addition", GearCategory::additions, 0, 0, 20001, "Added from ACME inventory", true),
        line("Éclair Box", GearCategory::additions, 2, 0, 20002, "Added from ACME inventory", true),
        line("Spare Frame", GearCategory::fixtures, 0, 0, 2),
    };
}

QStringList names(const std::vector<GearItem> &items)
{
    QStringList out;
    for (const GearItem &item : items)
        out.append(item.name);
    return out;
}

ClientInventory sampleInventory()
{
    ClientInventory inventory;
    inventory.id = "ACME";
    inventory.displayName = "ACME";
    inventory.items = {
        {"ROE Graphite", {30, "Fixtures", "", 4}},
        {"Power Cable", {5, "Power", "", 0}},
        {"Bumper", {0, "Rigging", "", 0}},
        {"roe graphite", {2, "Fixtures", "", 0}},
        {"Truss", {4, "Rigging", "", 2}},
        {"apple box", {2, "", "wooden", 0}},
    };
    return inventory;
}

TEST(GearListRows, DisplayedRowsFollowFilterAndSortWithUnusedRowsLast)
{
    const std::vector<GearItem> gear = sampleGearList();
    const ClientInventory inventory = sampleInventory();
    const std::vector<GearItem> unused = unusedInventoryRows(gear, &inventory);
    using C = GearSortColumn;
    struct Case
    {
        const char *what;
        GearListFilter filter;
        GearSortOrder order;
        bool showUnused;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"initial order: categories in declaration order, then insertion order; additions of total 0 hidden",
         {},
         defaultGearSortOrder(),
         false,
         {"ROE Graphite", "Spare Frame", "Custom Tile", "Bumper", "Shackle", "cat6 Cable", "Power Cable",
          "Éclair Box"}},
        {"names in plain text order (capitals first), unused rows after them by name",
         {},
         {{C::name, true}},
         true,
         {"Bumper", "Custom Tile", "Power Cable", "ROE Graphite", "Shackle", "Spare Frame", "cat6 Cable",
          "Éclair Box", "Truss", "apple box", "roe graphite"}},
        {"total descending; equal totals keep the gear list's order; unused rows stay last",
         {},
         {{C::total, false}},
         true,
         {"ROE Graphite", "Power Cable", "cat6 Cable", "Custom Tile", "Bumper", "Shackle", "Éclair Box",
          "Spare Frame", "Truss", "apple box", "roe graphite"}},
        {"spare first, then name descending",
         {},
         {{C::spare, false}, {C::name, false}},
         false,
         {"ROE Graphite", "Power Cable", "Éclair Box", "cat6 Cable", "Spare Frame", "Shackle", "Custom Tile",
          "Bumper"}},
        {"search in any letter case matches names and notes; unused rows by name only",
         {"CABLE", {}},
         defaultGearSortOrder(),
         true,
         {"cat6 Cable", "Power Cable"}},
        {"notes are searched for gear lines",
         {"ethercon", {}},
         defaultGearSortOrder(),
         false,
         {"cat6 Cable"}},
        {"the addition notes match every addition of total above 0 and no unused row",
         {"acme", {}},
         defaultGearSortOrder(),
         true,
         {"Shackle", "Éclair Box"}},
        {"accents count", {"eclair", {}}, defaultGearSortOrder(), false, {}},
        {"an accented search matches in any letter case", {"ÉCLAIR", {}}, defaultGearSortOrder(), false,
         {"Éclair Box"}},
        {"an unused row is not searched by its notes", {"wooden", {}}, defaultGearSortOrder(), true, {}},
        {"a category filter", {{}, GearCategory::fixtures}, {{C::calculated, true}}, true,
         {"Spare Frame", "Custom Tile", "ROE Graphite"}},
        {"the In Inventory category keeps only the unused rows",
         {{}, GearCategory::inventoryOnly},
         defaultGearSortOrder(),
         true,
         {"Truss", "apple box", "roe graphite"}},
        {"search and category together", {"box", GearCategory::additions}, defaultGearSortOrder(), true,
         {"Éclair Box"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<GearItem> rows
            = displayedGearItems(gear, c.showUnused ? unused : std::vector<GearItem>{}, c.filter, c.order);
        EXPECT_EQ(names(rows), c.expected);
    }
}

TEST(GearListRows, HeaderClickMovesTheKeyToTheFrontAndASecondClickTurnsIt)
{
    using C = GearSortColumn;
    GearSortOrder order = defaultGearSortOrder();
    order = sortOrderAfterHeaderClick(order, C::name);
    EXPECT_EQ(order, (GearSortOrder{{C::name, true}, {C::category, true}, {C::insertionOrder, true}}));
    order = sortOrderAfterHeaderClick(order, C::name);
    EXPECT_EQ(order, (GearSortOrder{{C::name, false}, {C::category, true}, {C::insertionOrder, true}}));
    // A key further back moves to the front, ascending, and is not listed twice.
    order = sortOrderAfterHeaderClick(order, C::category);
    EXPECT_EQ(order, (GearSortOrder{{C::category, true}, {C::name, false}, {C::insertionOrder, true}}));
}

TEST(GearListRows, UnusedRowsAreTheInventoryItemsNoLineNamesExactly)
{
    const ClientInventory inventory = sampleInventory();
    const std::vector<GearItem> rows = unusedInventoryRows(sampleGearList(), &inventory);
    // "roe graphite" differs from a line's name by letter case only: it is unused.
    EXPECT_EQ(names(rows), (QStringList{"Truss", "apple box", "roe graphite"}));
    EXPECT_TRUE(unusedInventoryRows(sampleGearList(), nullptr).empty());

    const GearItem &truss = rows[0];
    EXPECT_EQ(truss.category, GearCategory::inventoryOnly);
    EXPECT_EQ(truss.calculated, 0);
    EXPECT_EQ(truss.spare, 0);
    EXPECT_EQ(truss.casesNeeded, 2);
    EXPECT_FALSE(truss.manualAdditionID);
    EXPECT_EQ(truss.notes, QStringLiteral("4 in stock — not required by current project"));
    EXPECT_EQ(rows[1].notes, QStringLiteral("2 in stock · wooden"));
}

TEST(GearListRows, StockCellComparesTheExactNameAgainstTheTotal)
{
    ClientInventory inventory;
    inventory.items = {{"Ten", {10, "", "", 0}}, {"Three", {3, "", "", 0}}, {"Zero", {0, "", "", 0}}};
    using K = StockCell::Kind;
    struct Case
    {
        const char *what;
        GearItem item;
        bool withInventory;
        StockCell expected;
    };
    const std::vector<Case> cases{
        {"10 held for 8", line("Ten", GearCategory::power, 6, 2, 0), true, {K::status, 10, StockStatus::enough}},
        {"3 held for 8", line("Three", GearCategory::power, 8, 0, 0), true, {K::status, 3, StockStatus::partial}},
        {"0 held for 8", line("Zero", GearCategory::power, 8, 0, 0), true, {K::status, 0, StockStatus::none}},
        {"0 held for a total of 0 is enough", line("Zero", GearCategory::power, 0, 0, 0), true,
         {K::status, 0, StockStatus::enough}},
        {"the largest total", line("Three", GearCategory::power, std::numeric_limits<int64_t>::max(), 5, 0), true,
         {K::status, 3, StockStatus::partial}},
        {"another letter case is not listed", line("ten", GearCategory::power, 1, 0, 0), true, {}},
        {"no inventory", line("Ten", GearCategory::power, 1, 0, 0), false, {}},
        {"an inventory row shows the stock alone", line("Three", GearCategory::inventoryOnly, 0, 0, 0), true,
         {K::inventoryStock, 3, StockStatus::none}},
        {"a line filed as In Inventory is shown as an inventory row, whatever made it",
         line("Ten", GearCategory::inventoryOnly, 50, 0, 0, {}, true), true,
         {K::inventoryStock, 10, StockStatus::none}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(stockCell(c.item, c.withInventory ? &inventory : nullptr), c.expected);
    }
}

TEST(GearListRows, CellTextsOfALineAndOfAnInventoryRow)
{
    using T = GearTableColumn;
    const GearItem lineItem = line("Bumper", GearCategory::riggingHanging, -4, 2, 0, {}, false, 3);
    const GearItem unused = inventoryOnlyItem("Truss", {4, "", "", 0});
    const StockCell held{StockCell::Kind::status, 7, StockStatus::enough};
    struct Case
    {
        T column;
        QString forLine, forUnused;
    };
    const std::vector<Case> cases{
        {T::item, "Bumper", "Truss"},         {T::category, "Rigging – Hanging", "In Inventory"},
        {T::qty, "-4", "—"},                  {T::spare, "2", "—"},
        {T::total, "-2", "—"},                {T::inStock, "7", "—"},
        {T::cases, "3", ""},                  {T::actions, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(gearTableColumnTitle(c.column).toStdString());
        EXPECT_EQ(gearTableCellText(lineItem, c.column, held), c.forLine);
        EXPECT_EQ(gearTableCellText(unused, c.column, {}), c.forUnused);
    }
    EXPECT_EQ(gearTableSortColumn(T::total), GearSortColumn::total);
    EXPECT_FALSE(gearTableSortColumn(T::inStock));
    EXPECT_FALSE(gearTableSortColumn(T::actions));
}

TEST(GearListRows, TourOpensTheFirstRowThatIsNotAnInventoryRow)
{
    const std::vector<GearItem> rows{line("Spare", GearCategory::inventoryOnly, 0, 0, 0),
                                     line("A", GearCategory::fixtures, 1, 0, 0),
                                     line("B", GearCategory::fixtures, 1, 0, 1)};
    EXPECT_EQ(tourAutoOpenRow(rows, true, kGearListTourStep), 1u);
    EXPECT_FALSE(tourAutoOpenRow(rows, false, kGearListTourStep));
    EXPECT_FALSE(tourAutoOpenRow(rows, true, kGearListTourStep - 1));
    EXPECT_FALSE(tourAutoOpenRow({rows[0]}, true, kGearListTourStep));
}

TEST(GearListRows, OverrideCellTakesWholeNumbersOfZeroOrMore)
{
    struct Case
    {
        const char *text;
        std::optional<int64_t> expected;
    };
    const std::vector<Case> cases{
        {" 12 ", 12},
        {"\t12\t", 12},
        {"+7", 7},
        {"007", 7},
        {"-0", 0},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"9223372036854775808", {}},
        {"-3", {}},
        {"3.5", {}},
        {"1,000", {}},
        {"1 000", {}},
        {"12a", {}},
        {"abc", {}},
        {"", {}},
        {"   ", {}},
        {"+", {}},
        {"++1", {}},
        {"\n5", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(overrideCellValue(QString::fromUtf8(c.text)), c.expected);
    }
}

} // namespace
