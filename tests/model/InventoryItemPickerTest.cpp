/*
 * Covers the plain functions behind an inventory item picker: the client it starts on, the items
 * it lists for a search, the manual addition made from a picked item, and the titles and counts
 * shown with them. Small helpers build the inventories and pending items, and reduce a result list
 * to its names so that a case can be compared with a list of strings. No state is shared between
 * the tests, so each can run alone and in any order.
 */
#include <gtest/gtest.h>

#include "model/GearListSidebar.h"
#include "model/InventoryItemPicker.h"

#include <QStringList>

using namespace vm;

namespace {

// Stock is numbered from 1 in the order of the list, so an item's position there is also its
// expected stock. Names key the map, so a repeated name would overwrite the earlier entry and
// still use up a number.
ClientInventory inventory(const QString &id, std::initializer_list<std::pair<const char *, const char *>> items)
{
    ClientInventory result{id, id + QStringLiteral(" Rentals"), {}};
    int64_t stock = 1;
    for (const auto &[name, category] : items)
        result.items[QString::fromUtf8(name)] = InventoryEntry{stock++, QString::fromUtf8(category), {}, 0};
    return result;
}

// Keeps the order of the items, so comparing the names checks the sorting as well as the
// selection.
QStringList names(const std::vector<AvailableInventoryItem> &items)
{
    QStringList result;
    for (const AvailableInventoryItem &item : items)
        result.append(item.name);
    return result;
}

// A fresh id on each call means that a pending item can be linked to an inventory item by its name
// only.
PendingInventoryItem pending(const char *name, int64_t qty = 1)
{
    return {QUuid::createUuid(), QString::fromUtf8(name), qty, 5};
}

TEST(InventoryItemPickerTest, StartsOnTheActiveClientWhenItHasAnInventoryElseTheFirst)
{
    const std::vector<ClientInventory> two{inventory("ACME", {}), inventory("Beta", {})};
    EXPECT_EQ(initialPickerClientID(two, QStringLiteral("Beta")), QStringLiteral("Beta"));
    // Ids are compared with case: "beta" is not "Beta", so the choice falls back to the first
    // inventory.
    EXPECT_EQ(initialPickerClientID(two, QStringLiteral("beta")), QStringLiteral("ACME"));
    EXPECT_EQ(initialPickerClientID(two, QString()), QStringLiteral("ACME"));
    // Without an inventory there is nothing to fall back on, and the active client's id is not
    // returned in its place.
    EXPECT_EQ(initialPickerClientID({}, QStringLiteral("ACME")), QString());
}

TEST(InventoryItemPickerTest, ListsUnpickedItemsMatchingTheSearchAsTypedInCodePointOrder)
{
    // The names are deliberately out of order, and the escapes are UTF-8 bytes: é, the fullwidth A
    // (U+FF21) and the microphone emoji (U+1F3A4).
    const ClientInventory acme = inventory("ACME", {{"apple", ""},
                                                   {"Zoom", ""},
                                                   {"Beam", ""},
                                                   {"Cable ramp", ""},
                                                   {"Socapex cable 10m", ""},
                                                   {"Caf\xc3\xa9 table", ""},
                                                   {"\xef\xbc\xa1 wide", ""},
                                                   {"\xf0\x9f\x8e\xa4 mic", ""}});
    struct Case
    {
        const char *search;
        std::vector<PendingInventoryItem> pending;
        QStringList expected;
    };
    // The search ignores case but not accents: "CAFÉ" finds "Café table", "cafe" does not. It is
    // not trimmed either, so " cable" needs a space before the word and misses "Cable ramp". In
    // the last case "apple" and "Beam" match "a" but are left out because they are already
    // pending.
    const std::vector<Case> cases{
        // Capitals first; U+FF21 before U+1F3A4 although its UTF-16 unit is larger.
        {"", {}, {"Beam", "Cable ramp", "Caf\xc3\xa9 table", "Socapex cable 10m", "Zoom", "apple",
                  "\xef\xbc\xa1 wide", "\xf0\x9f\x8e\xa4 mic"}},
        {"CABLE", {}, {"Cable ramp", "Socapex cable 10m"}},
        {" cable", {}, {"Socapex cable 10m"}},
        {"cafe", {}, {}},
        {"CAF\xc3\x89", {}, {"Caf\xc3\xa9 table"}},
        {"a", {pending("apple"), pending("Beam")}, {"Cable ramp", "Caf\xc3\xa9 table", "Socapex cable 10m"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(names(availableInventoryItems(&acme, c.pending, QString::fromUtf8(c.search))), c.expected);
    }
    EXPECT_TRUE(availableInventoryItems(nullptr, {}, {}).empty());
    const std::vector<AvailableInventoryItem> beam = availableInventoryItems(&acme, {}, QStringLiteral("Beam"));
    // An assertion that stops the test, because front() on an empty vector is undefined.
    ASSERT_EQ(beam.size(), 1u);
    // "Beam" is the third item in the list above, hence 3.
    EXPECT_EQ(beam.front().stock, 3);
}

TEST(InventoryItemPickerTest, AdditionsTakeAtLeastOneAndTheSelectedInventorysCategory)
{
    // The category of "Truss" has outer spaces and an en dash, and must still be read as the
    // hanging rigging category.
    const ClientInventory acme = inventory(
        "ACME", {{"Truss", " Rigging \xe2\x80\x93 Hanging "}, {"Panel", "Fixtures"}, {"Loom", "cables"}});
    struct Case
    {
        const char *name;
        int64_t qty;
        const ClientInventory *selected;
        int64_t expectedQty;
        GearCategory expectedCategory;
    };
    // Quantities 0 and -3 are raised to 1, while 12 passes unchanged. The category falls back to
    // additions for an item the inventory lacks ("Shackle") and for a null inventory, even though
    // "Panel" has a category in acme.
    const std::vector<Case> cases{
        {"Truss", 0, &acme, 1, GearCategory::riggingHanging},
        {"Panel", -3, &acme, 1, GearCategory::fixtures},
        {"Loom", 12, &acme, 12, GearCategory::additions},
        {"Shackle", 2, &acme, 2, GearCategory::additions},
        {"Panel", 1, nullptr, 1, GearCategory::additions},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The client id "B" differs from the inventory's "ACME", which shows that the addition
        // takes its client from the argument.
        const ManualAddition addition = pickedManualAddition(pending(c.name, c.qty), QStringLiteral("B"), c.selected);
        EXPECT_EQ(addition.clientID, QStringLiteral("B"));
        EXPECT_EQ(addition.itemName, QString::fromUtf8(c.name));
        EXPECT_EQ(addition.qty, c.expectedQty);
        EXPECT_EQ(addition.category, c.expectedCategory);
    }
}

TEST(InventoryItemPickerTest, TitlesAndCountsAreSingularForExactlyOne)
{
    EXPECT_EQ(addInventoryItemsButtonTitle(0), QStringLiteral("Add Items (0)"));
    EXPECT_EQ(addInventoryItemsButtonTitle(1), QStringLiteral("Add Item (1)"));
    EXPECT_EQ(addInventoryItemsButtonTitle(2), QStringLiteral("Add Items (2)"));
    EXPECT_EQ(gearRowCountText(0), QStringLiteral("0 items"));
    EXPECT_EQ(gearRowCountText(1), QStringLiteral("1 item"));
    EXPECT_EQ(gearRowCountText(12), QStringLiteral("12 items"));
}

TEST(InventoryItemPickerTest, SidebarCountsTakeEveryLineAndUnusedRow)
{
    GearItem panel;
    panel.category = GearCategory::fixtures;
    GearItem zeroAddition;
    zeroAddition.category = GearCategory::additions;
    zeroAddition.manualAdditionID = QUuid::createUuid();
    GearItem unused;
    unused.category = GearCategory::inventoryOnly;
    // The same panel passed twice counts twice, so the total is three lines plus one unused row.
    // Rows are counted, not quantities: no item here is given one.
    const GearCategoryCounts counts = gearCategoryCounts({panel, panel, zeroAddition}, {unused});
    EXPECT_EQ(counts.all, 4u);
    EXPECT_EQ(counts.of(GearCategory::fixtures), 2u);
    EXPECT_EQ(counts.of(GearCategory::additions), 1u);
    EXPECT_EQ(counts.of(GearCategory::inventoryOnly), 1u);
    EXPECT_EQ(counts.of(GearCategory::power), 0u);
}

} // namespace
