#pragma once
// The texts and counts of the gear list's header and category sidebar.

#include "model/GearItem.h"

#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace vm {

// The sidebar's symbol of a category.
QString gearCategorySymbol(GearCategory category);

// "1 item", "0 items", "12 items".
QString gearRowCountText(size_t rows);

// The sidebar's counts, over every line of the gear list and every unused inventory row,
// whatever the search and the chosen category.
struct GearCategoryCounts
{
    size_t all = 0;
    std::array<size_t, EnumCases<GearCategory>::values.size()> byCategory{};

    size_t of(GearCategory category) const { return byCategory[static_cast<size_t>(category)]; }
};
GearCategoryCounts gearCategoryCounts(const std::vector<GearItem> &gearList, const std::vector<GearItem> &unusedRows);

} // namespace vm
