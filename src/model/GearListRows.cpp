/*
 * Turns a gear list, an inventory and the table's view state into the rows and cell texts to show,
 * keeping no state between calls. The stock rows from unusedInventoryRows are an input to
 * displayedGearItems, which filters and sorts the gear lines and then appends the stock rows that
 * pass their own filter. The result of stockCell is in turn an input to gearTableCellText. A
 * header click maps to a sort key through gearTableSortColumn, and sortOrderAfterHeaderClick works
 * that key into the order used for the next sort.
 */
#include "model/GearListRows.h"

#include "model/NumberEntry.h"
#include "model/Text.h"

#include <algorithm>
#include <compare>

namespace vm {

namespace {

// Gives the ascending result for one column; sortGearItems applies the direction. Names compare
// case-sensitively by code unit, so "Zip" comes before "adapter".
std::strong_ordering compareBy(const GearItem &a, const GearItem &b, GearSortColumn column)
{
    switch (column) {
    case GearSortColumn::name:
        return QString::compare(a.name, b.name) <=> 0;
    case GearSortColumn::category:
        return static_cast<int>(a.category) <=> static_cast<int>(b.category);
    case GearSortColumn::calculated:
        return a.calculated <=> b.calculated;
    case GearSortColumn::spare:
        return a.spare <=> b.spare;
    case GearSortColumn::total:
        return a.total() <=> b.total();
    case GearSortColumn::casesNeeded:
        return a.casesNeeded <=> b.casesNeeded;
    case GearSortColumn::insertionOrder:
        return a.insertionOrder <=> b.insertionOrder;
    }
    // Reached only for a value outside the enumerators; calling the rows equal lets the next key
    // decide.
    return std::strong_ordering::equal;
}

bool containsText(const QString &haystack, const QString &needle)
{
    return haystack.contains(needle, Qt::CaseInsensitive);
}

} // namespace

GearSortOrder defaultGearSortOrder()
{
    return {{GearSortColumn::category, true}, {GearSortColumn::insertionOrder, true}};
}

// From category, insertionOrder a click on total gives total, category, insertionOrder, all
// ascending. A second click turns total to descending, and a click on name then gives name
// ascending, total descending, category, insertionOrder. The earlier keys stay on as tie-breakers
// with their directions.
GearSortOrder sortOrderAfterHeaderClick(const GearSortOrder &order, GearSortColumn column)
{
    if (!order.empty() && order.front().column == column) {
        GearSortOrder turned = order;
        turned.front().ascending = !turned.front().ascending;
        return turned;
    }
    GearSortOrder moved{{column, true}};
    for (const GearSortKey &key : order) {
        // Dropping the old key of the clicked column keeps a column from appearing twice, so the
        // order does not grow with repeated clicks.
        if (key.column != column)
            moved.push_back(key);
    }
    return moved;
}

void sortGearItems(std::vector<GearItem> &items, const GearSortOrder &order)
{
    std::stable_sort(items.begin(), items.end(), [&](const GearItem &a, const GearItem &b) {
        for (const GearSortKey &key : order) {
            const std::strong_ordering c = compareBy(a, b, key.column);
            // The first key that differs decides; later keys are looked at only on a tie.
            if (c != 0)
                return key.ascending ? c < 0 : c > 0;
        }
        // A tie under every key must give false for both argument orders, since std::stable_sort
        // needs a strict ordering. An empty order therefore leaves the items as they are.
        return false;
    });
}

bool matchesSearch(const GearItem &item, const GearListFilter &filter)
{
    if (!filter.searchText.isEmpty() && !containsText(item.name, filter.searchText)
        && !containsText(item.notes, filter.searchText))
        return false;
    if (filter.category && *filter.category != item.category)
        return false;
    // Only manual additions are tested for their total. A computed line stays visible at 0, so its
    // row does not vanish when an override brings it to nothing.
    return !item.manualAdditionID || item.total() > 0;
}

bool matchesUnusedRowFilter(const GearItem &item, const GearListFilter &filter)
{
    // The notes are left out because inventoryOnlyItem writes "in stock" into each of them, so a
    // search for "stock" would match every unused row.
    if (!filter.searchText.isEmpty() && !containsText(item.name, filter.searchText))
        return false;
    return !filter.category || *filter.category == item.category;
}

// The calculated and spare figures stay 0 and manualAdditionID stays absent. With 12 in stock and
// the entry note "blue bag" the notes read "12 in stock · blue bag".
GearItem inventoryOnlyItem(const QString &name, const InventoryEntry &entry)
{
    GearItem item;
    item.name = name;
    item.category = GearCategory::inventoryOnly;
    item.casesNeeded = entry.cases;
    item.notes = QString::number(entry.inStock)
                 + (entry.notes.isEmpty() ? QStringLiteral(" in stock — not required by current project")
                                          : QStringLiteral(" in stock · ") + entry.notes);
    return item;
}

std::vector<GearItem> unusedInventoryRows(const std::vector<GearItem> &gearList, const ClientInventory *inventory)
{
    std::vector<GearItem> rows;
    if (!inventory)
        return rows;
    // The items map is ordered by QString's operator<, which is plain code-unit order.
    for (const auto &[name, entry] : inventory->items) {
        // The match is exact and case-sensitive, the same as the lookup in stockCell, so a name
        // differing only in case counts as unused. Each entry scans the whole gear list.
        const bool used = std::any_of(gearList.begin(), gearList.end(),
                                      [&](const GearItem &item) { return item.name == name; });
        if (!used)
            rows.push_back(inventoryOnlyItem(name, entry));
    }
    return rows;
}

std::vector<GearItem> displayedGearItems(const std::vector<GearItem> &gearList,
                                         const std::vector<GearItem> &unusedRows, const GearListFilter &filter,
                                         const GearSortOrder &order)
{
    std::vector<GearItem> rows;
    std::copy_if(gearList.begin(), gearList.end(), std::back_inserter(rows),
                 [&](const GearItem &item) { return matchesSearch(item, filter); });
    // Sorting comes before the unused rows are appended; done afterwards, it would mix them in
    // among the gear lines.
    sortGearItems(rows, order);
    std::copy_if(unusedRows.begin(), unusedRows.end(), std::back_inserter(rows),
                 [&](const GearItem &item) { return matchesUnusedRowFilter(item, filter); });
    return rows;
}

StockStatus stockStatus(int64_t inStock, int64_t need)
{
    // This test comes first so that a need of 0 is met by a stock of 0. For a need of 5, a stock
    // of 5 is enough, 3 is partial and 0 is none.
    if (inStock >= need)
        return StockStatus::enough;
    if (inStock > 0)
        return StockStatus::partial;
    return StockStatus::none;
}

StockCell stockCell(const GearItem &item, const ClientInventory *inventory)
{
    if (!inventory)
        return {};
    const auto it = inventory->items.find(item.name);
    if (it == inventory->items.end())
        return {};
    const int64_t inStock = it->second.inStock;
    // An inventory row has no need to compare with, so the status here is only a filler and kind
    // tells the reader to ignore it.
    if (isInventoryRow(item))
        return {StockCell::Kind::inventoryStock, inStock, StockStatus::none};
    return {StockCell::Kind::status, inStock, stockStatus(inStock, item.total())};
}

std::optional<size_t> tourAutoOpenRow(const std::vector<GearItem> &displayed, bool tourActive, int tourStep)
{
    if (!tourActive || tourStep != kGearListTourStep)
        return std::nullopt;
    const auto it = std::find_if(displayed.begin(), displayed.end(),
                                 [](const GearItem &item) { return !isInventoryRow(item); });
    if (it == displayed.end())
        return std::nullopt;
    // The index counts within the displayed rows, so it holds only until they are filtered or
    // sorted again.
    return static_cast<size_t>(it - displayed.begin());
}

QString gearTableColumnTitle(GearTableColumn column)
{
    switch (column) {
    case GearTableColumn::item:
        return QStringLiteral("Item");
    case GearTableColumn::category:
        return QStringLiteral("Category");
    case GearTableColumn::qty:
        return QStringLiteral("Qty");
    case GearTableColumn::spare:
        return QStringLiteral("Spare");
    case GearTableColumn::total:
        return QStringLiteral("Total");
    case GearTableColumn::inStock:
        return QStringLiteral("In Stock");
    case GearTableColumn::cases:
        return QStringLiteral("Cases");
    case GearTableColumn::actions:
        break;
    }
    return {};
}

std::optional<GearSortColumn> gearTableSortColumn(GearTableColumn column)
{
    switch (column) {
    case GearTableColumn::item:
        return GearSortColumn::name;
    case GearTableColumn::category:
        return GearSortColumn::category;
    case GearTableColumn::qty:
        return GearSortColumn::calculated;
    case GearTableColumn::spare:
        return GearSortColumn::spare;
    case GearTableColumn::total:
        return GearSortColumn::total;
    case GearTableColumn::cases:
        return GearSortColumn::casesNeeded;
    // The stock is not a field of GearItem, so compareBy has nothing to sort this column by.
    case GearTableColumn::inStock:
    case GearTableColumn::actions:
        break;
    }
    return std::nullopt;
}

QString gearTableCellText(const GearItem &item, GearTableColumn column, const StockCell &stock)
{
    const QString dash = QStringLiteral("—");
    switch (column) {
    case GearTableColumn::item:
        return item.name;
    case GearTableColumn::category:
        return displayText(item.category);
    case GearTableColumn::qty:
        return isInventoryRow(item) ? dash : QString::number(item.calculated);
    case GearTableColumn::spare:
        return isInventoryRow(item) ? dash : QString::number(item.spare);
    case GearTableColumn::total:
        return isInventoryRow(item) ? dash : QString::number(item.total());
    case GearTableColumn::inStock:
        // A known stock of 0 shows as "0"; the dash is kept for a stock that could not be looked
        // up.
        return stock.kind == StockCell::Kind::dash ? dash : QString::number(stock.inStock);
    case GearTableColumn::cases:
        return item.casesNeeded < 1 ? QString() : QString::number(item.casesNeeded);
    case GearTableColumn::actions:
        break;
    }
    return {};
}

std::optional<int64_t> overrideCellValue(const QString &text)
{
    const std::optional<int64_t> value = parseDecimalInteger(trimSpacesAndTabs(text));
    // Zero passes, as it is a valid override; a negative number gives the same empty result as
    // text that is no number.
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

} // namespace vm
