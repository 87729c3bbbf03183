#pragma once
// The rows of the gear-list table as plain functions of the gear list, the active inventory and
// the table's view state: filtering, the multi-key sort, the unused inventory rows, the stock
// status and the figures the cells show.

#include "model/ClientInventory.h"
#include "model/GearItem.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

// The columns the table sorts by; insertionOrder has no column of its own.
enum class GearSortColumn {
    name,
    category,
    calculated,
    spare,
    total,
    casesNeeded,
    insertionOrder,
};

struct GearSortKey
{
    GearSortColumn column = GearSortColumn::category;
    bool ascending = true;

    bool operator==(const GearSortKey &other) const = default;
};

using GearSortOrder = std::vector<GearSortKey>;

// Category, then the order of the lines within it.
GearSortOrder defaultGearSortOrder();
// A header click: the column becomes the first key, ascending; when it is first already, its
// direction turns.
GearSortOrder sortOrderAfterHeaderClick(const GearSortOrder &order, GearSortColumn column);
// Stable: lines equal under every key keep their order. Categories compare by declaration
// order, names by plain text order.
void sortGearItems(std::vector<GearItem> &items, const GearSortOrder &order);

// The search text and the category chosen in the sidebar.
struct GearListFilter
{
    QString searchText;
    std::optional<GearCategory> category;
};

// Case-insensitive containment in the name or the notes (accents count); an addition whose
// total is 0 leaves the table.
bool matchesSearch(const GearItem &item, const GearListFilter &filter);
// Unused inventory rows are searched by name only.
bool matchesUnusedRowFilter(const GearItem &item, const GearListFilter &filter);

// The active inventory's items whose exact name no line of the gear list has, sorted by name.
std::vector<GearItem> unusedInventoryRows(const std::vector<GearItem> &gearList, const ClientInventory *inventory);
GearItem inventoryOnlyItem(const QString &name, const InventoryEntry &entry);

// The table's rows: the gear list filtered and sorted, then the unused rows that pass the
// filter, always last.
std::vector<GearItem> displayedGearItems(const std::vector<GearItem> &gearList,
                                         const std::vector<GearItem> &unusedRows, const GearListFilter &filter,
                                         const GearSortOrder &order);

// A row is shown as an inventory row by its category, whatever made it.
inline bool isInventoryRow(const GearItem &item) { return item.category == GearCategory::inventoryOnly; }

enum class StockStatus { enough, partial, none };
StockStatus stockStatus(int64_t inStock, int64_t need);

// The In Stock cell: "—" without an inventory or an entry of that exact name; the stock
// alone for an inventory row; else the stock with its status against the row's total.
struct StockCell
{
    enum class Kind { dash, inventoryStock, status };
    Kind kind = Kind::dash;
    int64_t inStock = 0;
    StockStatus status = StockStatus::none;

    bool operator==(const StockCell &other) const = default;
};
StockCell stockCell(const GearItem &item, const ClientInventory *inventory);

// The position of the row whose quantity editor the tour opens: the first row that is not an
// inventory row, while the tour shows its gear-list step.
inline constexpr int kGearListTourStep = 9;
std::optional<size_t> tourAutoOpenRow(const std::vector<GearItem> &displayed, bool tourActive, int tourStep);

// The table's columns, left to right, and what their cells read.
enum class GearTableColumn { item, category, qty, spare, total, inStock, cases, actions };
inline constexpr int kGearTableColumnCount = 8;
QString gearTableColumnTitle(GearTableColumn column);
// The key a header click sorts by; none for In Stock and the row actions.
std::optional<GearSortColumn> gearTableSortColumn(GearTableColumn column);
// The text of a cell: a figure, "—" for the figures of an inventory row and for a stock that is
// not known, nothing for fewer than one case.
QString gearTableCellText(const GearItem &item, GearTableColumn column, const StockCell &stock);

inline const QString kResetOverrideHelp = QStringLiteral("Reset qty/spare overrides for this item");
inline const QString kRemoveAdditionHelp = QStringLiteral("Remove from gear list");
inline const QString kGearListEmptyTitle = QStringLiteral("No screens configured");
inline const QString kGearListEmptyMessage = QStringLiteral("Add and configure screens to generate the gear list.");

// What the override cell's field gives: spaces and tabs trimmed, a strict decimal whole number
// of 0 or more; no value for anything else.
std::optional<int64_t> overrideCellValue(const QString &text);

} // namespace vm
