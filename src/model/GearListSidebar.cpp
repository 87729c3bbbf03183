/*
 * Supplies the symbol names, the row-count text and the per-category totals for the gear list's
 * sidebar. The counts come from the unfiltered lists, so they do not follow what the table
 * currently shows.
 */
#include "model/GearListSidebar.h"

namespace vm {

QString gearCategorySymbol(GearCategory category)
{
    switch (category) {
    case GearCategory::fixtures:
        return QStringLiteral("square.grid.3x3.fill");
    case GearCategory::specialFixtures:
        return QStringLiteral("square.on.square.fill");
    case GearCategory::riggingHanging:
        return QStringLiteral("arrow.up.to.line");
    case GearCategory::riggingFloor:
        return QStringLiteral("arrow.down.to.line");
    case GearCategory::riggingHardware:
        return QStringLiteral("wrench.and.screwdriver");
    case GearCategory::signal:
        return QStringLiteral("cable.connector");
    case GearCategory::power:
        return QStringLiteral("bolt.fill");
    case GearCategory::control:
        return QStringLiteral("network");
    case GearCategory::additions:
        return QStringLiteral("plus.circle.fill");
    case GearCategory::accessories:
        return QStringLiteral("puzzlepiece.fill");
    case GearCategory::inventoryOnly:
        return QStringLiteral("archivebox");
    }
    // Without a default label, the compiler can warn when a new category has no symbol here; such
    // a value would get an empty name.
    return {};
}

QString gearRowCountText(size_t rows)
{
    return QStringLiteral("%1 item%2").arg(rows).arg(rows == 1 ? QString() : QStringLiteral("s"));
}

GearCategoryCounts gearCategoryCounts(const std::vector<GearItem> &gearList, const std::vector<GearItem> &unusedRows)
{
    GearCategoryCounts counts;
    for (const std::vector<GearItem> *rows : {&gearList, &unusedRows}) {
        for (const GearItem &item : *rows) {
            ++counts.all;
            // The enumerator's value is the array index, as in GearCategoryCounts::of, so the
            // categories must count up from 0 without gaps.
            ++counts.byCategory[static_cast<size_t>(item.category)];
        }
    }
    return counts;
}

} // namespace vm
