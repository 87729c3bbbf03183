/*
 * Checks the records for a client's inventory and for logos: which fields take part in equality,
 * how a category text is turned into a gear category, and how a logo is written to JSON and read
 * back. The two sample builders return a new record on each call, so a test can change its copy
 * freely. Category texts are read leniently, with a fallback, whereas a logo that lacks a key or
 * has a bad value is refused with an error text.
 */
#include <gtest/gtest.h>

#include "model/ClientInventory.h"
#include "model/GearCategory.h"
#include "model/Json.h"
#include "model/LogoEntry.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

using namespace vm;

namespace {

ClientInventory sampleInventory()
{
    ClientInventory inventory;
    inventory.id = QStringLiteral("ACME");
    inventory.displayName = QStringLiteral("Acme Rentals");
    inventory.items[QStringLiteral("Truss 10'")] = InventoryEntry{12, QStringLiteral("Rigging-Floor"), QString(), 3};
    inventory.items[QStringLiteral("Socapex 25'")] = InventoryEntry{40, QStringLiteral("Power"), QStringLiteral("grey"), 2};
    return inventory;
}

LogoEntry sampleLogo()
{
    LogoEntry logo;
    logo.name = QStringLiteral("Client Logo");
    // The length is given because the data contains a zero byte; measured as a C string it would
    // end after 8 of its 10 bytes.
    logo.imageData = QByteArray("\x89PNG\r\n\x1a\n\x00\xff", 10);
    return logo;
}

} // namespace

TEST(ClientInventoryEquality, ComparesIdNameAndEveryItem)
{
    const ClientInventory base = sampleInventory();
    EXPECT_EQ(sampleInventory(), base);

    ClientInventory otherCount = base;
    otherCount.items[QStringLiteral("Truss 10'")].inStock = 11;
    EXPECT_NE(otherCount, base);

    ClientInventory otherName = base;
    otherName.displayName = QStringLiteral("Acme");
    EXPECT_NE(otherName, base);

    ClientInventory extraItem = base;
    // The entry holds only default values, yet the additional key alone makes the inventories
    // differ.
    extraItem.items[QStringLiteral("Spare fuse")] = InventoryEntry{};
    EXPECT_NE(extraItem, base);
}

TEST(InventoryEntryEquality, EveryFieldCounts)
{
    const InventoryEntry base{5, QStringLiteral("Signal"), QStringLiteral("n"), 1};
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((InventoryEntry{5, QStringLiteral("Signal"), QStringLiteral("n"), 1}), base);
    EXPECT_NE((InventoryEntry{6, QStringLiteral("Signal"), QStringLiteral("n"), 1}), base);
    // The category is compared as text, so a change of case alone makes the entries unequal.
    EXPECT_NE((InventoryEntry{5, QStringLiteral("signal"), QStringLiteral("n"), 1}), base);
    EXPECT_NE((InventoryEntry{5, QStringLiteral("Signal"), QStringLiteral("m"), 1}), base);
    EXPECT_NE((InventoryEntry{5, QStringLiteral("Signal"), QStringLiteral("n"), 2}), base);
}

TEST(InventoryEntryCategory, BlankFilesUnderAdditions)
{
    for (const char *blank : {"", "   ", "\t"})
        EXPECT_EQ(lenientInit(InventoryEntry{1, QString::fromLatin1(blank), {}, 0}.category), GearCategory::additions);
    // A hyphenated text is still recognised, so the fallback to additions above comes from the
    // blank text.
    EXPECT_EQ(lenientInit(sampleInventory().items.at(QStringLiteral("Truss 10'")).category), GearCategory::riggingFloor);
}

TEST(LogoEntryJson, RoundTripsTheBytesAsBase64)
{
    const LogoEntry logo = sampleLogo();
    const QJsonObject object = toJson(logo);
    QStringList keys = object.keys();
    // Sorted so that the check does not depend on the order in which the keys are returned.
    keys.sort();
    EXPECT_EQ(keys, (QStringList{"id", "imageData", "name"}));
    EXPECT_EQ(object.value("imageData").toString(), QStringLiteral("iVBORw0KGgoA/w=="));

    // Goes through the compact text and parses it again, so the written form is tested and not
    // just the object in memory.
    const auto decoded = fromJson<LogoEntry>(QJsonDocument::fromJson(json::compact(object)).object(), nullptr);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, logo);
    // Shows that the zero byte at index 8 did not cut the data short.
    EXPECT_EQ(decoded->imageData.size(), 10);

    LogoEntry otherBytes = logo;
    otherBytes.imageData[9] = '\x00';
    EXPECT_NE(otherBytes, logo);
}

TEST(LogoEntryJson, AllThreeKeysAreRequired)
{
    const QJsonObject valid = toJson(sampleLogo());
    struct Row { const char *what; std::function<void(QJsonObject &)> apply; };
    const Row rows[] = {
        {"no imageData", [](QJsonObject &o) { o.remove("imageData"); }},
        {"no id", [](QJsonObject &o) { o.remove("id"); }},
        {"no name", [](QJsonObject &o) { o.remove("name"); }},
        {"null name", [](QJsonObject &o) { o.insert("name", QJsonValue::Null); }},
        {"null imageData", [](QJsonObject &o) { o.insert("imageData", QJsonValue::Null); }},
        {"imageData as a list", [](QJsonObject &o) { o.insert("imageData", QJsonArray{1, 2}); }},
        {"imageData not Base64", [](QJsonObject &o) { o.insert("imageData", "not base64!"); }},
        {"id not a UUID", [](QJsonObject &o) { o.insert("id", 7); }},
    };
    // Proves that the unchanged object decodes; otherwise the refusals below could have a cause
    // other than the row's own change.
    ASSERT_TRUE(fromJson<LogoEntry>(valid, nullptr));
    for (const Row &row : rows) {
        // Each row starts from a new copy, so exactly one fault is present at a time.
        QJsonObject object = valid;
        row.apply(object);
        QString error;
        EXPECT_FALSE(fromJson<LogoEntry>(object, &error)) << row.what;
        // A refusal must also explain itself through the error pointer, which may be null when the
        // caller does not want the text, as above.
        EXPECT_FALSE(error.isEmpty()) << row.what;
    }
}
