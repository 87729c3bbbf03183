#include <gtest/gtest.h>

#include "model/GearItem.h"
#include "model/GearOverride.h"
#include "model/GearTemplate.h"
#include "model/Json.h"
#include "model/ManualAddition.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <limits>
#include <set>

using namespace vm;

namespace {

QJsonObject parseGearObject(const QByteArray &text)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    EXPECT_EQ(parseError.error, QJsonParseError::NoError) << text.constData();
    return document.object();
}

QStringList sortedKeys(const QJsonObject &object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

GearTemplate sampleTemplate()
{
    GearTemplate t;
    t.name = QStringLiteral("Socapex 19-pin 25'");
    t.category = GearCategory::riggingHanging;
    t.quantityMode = QuantityMode::perProjectorScreen;
    t.rate = 0.25;
    t.spare = 2;
    t.notes = QStringLiteral("one per \"run\"");
    t.isBuiltIn = false;
    return t;
}

} // namespace

TEST(GearCategoryText, StoredTextsInTableOrder)
{
    const char *texts[] = {"Fixtures", "Special Fixtures", "Rigging \u2013 Hanging", "Rigging \u2013 Floor",
                           "Rigging Hardware", "Signal", "Power", "Control & Networking", "Additions",
                           "Accessories", "In Inventory"};
    ASSERT_EQ(allCases<GearCategory>().size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i) {
        const GearCategory category = allCases<GearCategory>()[i];
        EXPECT_EQ(storedText(category), QString::fromUtf8(texts[i]));
        EXPECT_EQ(displayText(category), storedText(category));
        EXPECT_EQ(fromStoredText<GearCategory>(QString::fromUtf8(texts[i])), category);
    }
    // En dash (U+2013) with a space on each side.
    EXPECT_EQ(storedText(GearCategory::riggingFloor).toUtf8(), QByteArray("Rigging \xE2\x80\x93 Floor"));
}

TEST(GearCategoryText, ExactReadingOnly)
{
    for (const char *text : {"fixtures", "Rigging - Hanging", " Signal", "Additions ", "", "Control"})
        EXPECT_FALSE(fromStoredText<GearCategory>(QString::fromUtf8(text))) << text;
}

TEST(GearCategoryOrder, SortsByTablePosition)
{
    const auto &cases = allCases<GearCategory>();
    EXPECT_TRUE(std::is_sorted(cases.begin(), cases.end()));
    EXPECT_LT(GearCategory::fixtures, GearCategory::specialFixtures);
    EXPECT_GT(GearCategory::additions, GearCategory::control);
    EXPECT_LT(GearCategory::accessories, GearCategory::inventoryOnly);
    EXPECT_EQ(*std::max_element(cases.begin(), cases.end()), GearCategory::inventoryOnly);

    // Ordering by case, not by title: alphabetically "Additions" would come first.
    std::vector<GearCategory> shuffled{GearCategory::inventoryOnly, GearCategory::additions, GearCategory::control,
                                       GearCategory::fixtures};
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<GearCategory>{GearCategory::fixtures, GearCategory::control,
                                                   GearCategory::additions, GearCategory::inventoryOnly}));
}

TEST(GearCategoryLenient, ReadsPeoplesSpellings)
{
    struct Row { const char *text; GearCategory expected; };
    const Row rows[] = {
        {"  RIGGING HANGING\t", GearCategory::riggingHanging},
        {"RIGGING-HANGING", GearCategory::riggingHanging},
        {"Rigging \u2013 Hanging", GearCategory::riggingHanging},
        {"rigging floor", GearCategory::riggingFloor},
        {"Rigging-Floor", GearCategory::riggingFloor},
        {"RIGGING \u2013 FLOOR", GearCategory::riggingFloor},
        {"rigging hardware", GearCategory::riggingHardware},
        {"Rigging-Hardware", GearCategory::riggingHardware},
        {"Rigging \u2013 Hardware", GearCategory::riggingHardware},
        {"Fixtures", GearCategory::fixtures},
        {"\tSpecial Fixtures ", GearCategory::specialFixtures},
        {"SIGNAL", GearCategory::signal},
        {"Power", GearCategory::power},
        {"Control", GearCategory::control},
        {"control & networking", GearCategory::control},
        {"Accessories", GearCategory::accessories},
        // Everything else files under Additions, In Inventory included.
        {"Additions", GearCategory::additions},
        {"In Inventory", GearCategory::additions},
        {"IN INVENTORY", GearCategory::additions},
        {"", GearCategory::additions},
        {" \t ", GearCategory::additions},
        {"Widgets", GearCategory::additions},
        {"Rigging - Hanging", GearCategory::additions},   // hyphen with spaces is no listed spelling
        {"rigging  hanging", GearCategory::additions},    // two spaces
        {"Signal\n", GearCategory::additions},            // line breaks are not trimmed
        {"\u2028Signal", GearCategory::additions},        // nor is a line separator
        {"\u00A0Signal\u2003", GearCategory::signal},      // every other space separator is
        {"Control &amp; Networking", GearCategory::additions},
    };
    for (const Row &row : rows)
        EXPECT_EQ(lenientInit(QString::fromUtf8(row.text)), row.expected) << row.text;
}

TEST(QuantityModeText, FortyOneRulesInMenuOrder)
{
    const char *texts[] = {
        "Per Panel", "Per Row", "Per Column", "Per Screen", "Per Kilowatt", "Fixed", "Chain Motor (Auto)",
        "Socapex Distro (Auto)", "Socapex Cable (Auto)", "Per Screen Width", "Per Projector",
        "Per HD Projector", "Per 4K Projector", "Per LED Panel (excl. Carbon)", "Per SX40 Screen", "Per SX40 Unit",
        "Per XD Box", "Per SQ200 Screen", "Per SQ200 Unit", "Per QD-S Unit", "Per M2B Screen", "Per M2B Unit",
        "Per S8 Screen", "Per MCTRL4K Screen", "Per MCTRL4K Unit", "Per VX1000 Unit", "Per VX4S Unit",
        "Per MCTRL660 Unit", "Per CL-X4 Unit", "Per CL-X16 Unit", "Per CL-X20 Unit", "Per CL-X26 Unit",
        "Per CL-X40 Unit", "Per Helios Unit", "Per Helios Switch", "Per Processor Unit", "Per XD/QD-S Unit", "Per Signal Port", "Per Product Panel",
        "Inter-Column Jumps (Auto)", "If Graphite Exists",
    };
    ASSERT_EQ(allCases<QuantityMode>().size(), 41u);
    ASSERT_EQ(std::size(texts), 41u);
    for (size_t i = 0; i < std::size(texts); ++i) {
        const QuantityMode mode = allCases<QuantityMode>()[i];
        EXPECT_EQ(storedText(mode), QString::fromUtf8(texts[i])) << i;
        EXPECT_EQ(fromStoredText<QuantityMode>(QString::fromUtf8(texts[i])), mode) << i;
    }
    EXPECT_EQ(storedText(QuantityMode::perProjectorScreen), QStringLiteral("Per Projector"));
    EXPECT_FALSE(fromStoredText<QuantityMode>(QStringLiteral("Per Projector Screen")));
    EXPECT_FALSE(fromStoredText<QuantityMode>(QStringLiteral("per panel")));
}

TEST(GearItemTotal, IsCalculatedPlusSpareStoppingAtTheLargestNumber)
{
    GearItem item;
    item.calculated = 12;
    item.spare = 3;
    EXPECT_EQ(item.total(), 15);
    EXPECT_FALSE(item.manualAdditionID);

    // The override cell takes any whole number up to the largest; a spare on top stays there.
    item.calculated = std::numeric_limits<int64_t>::max();
    item.spare = 2;
    EXPECT_EQ(item.total(), std::numeric_limits<int64_t>::max());
}

TEST(GearTemplateJson, RoundTripsAllEightKeys)
{
    const GearTemplate t = sampleTemplate();
    const QJsonObject object = toJson(t);
    EXPECT_EQ(sortedKeys(object), (QStringList{"category", "id", "isBuiltIn", "name", "notes", "quantityMode", "rate", "spare"}));
    EXPECT_EQ(object.value("category").toString(), QString::fromUtf8("Rigging \u2013 Hanging"));
    EXPECT_EQ(object.value("quantityMode").toString(), QStringLiteral("Per Projector"));
    EXPECT_EQ(object.value("rate").toDouble(), 0.25);

    QString error;
    const auto decoded = fromJson<GearTemplate>(parseGearObject(json::compact(object)), &error);
    ASSERT_TRUE(decoded) << error.toStdString();
    EXPECT_EQ(*decoded, t);
}

TEST(GearTemplateJson, EveryKeyIsRequired)
{
    const QJsonObject valid = toJson(sampleTemplate());
    for (const QString &key : valid.keys()) {
        QJsonObject missing = valid;
        missing.remove(key);
        QString error;
        EXPECT_FALSE(fromJson<GearTemplate>(missing, &error)) << key.toStdString();
        EXPECT_TRUE(error.contains(key)) << error.toStdString();
        QJsonObject null = valid;
        null.insert(key, QJsonValue::Null);
        EXPECT_FALSE(fromJson<GearTemplate>(null, nullptr)) << key.toStdString();
    }
}

TEST(GearTemplateJson, ValueForms)
{
    struct Row { const char *key; QJsonValue value; bool decodes; };
    const Row rows[] = {
        {"rate", 3, true},            // a whole number is a real too
        {"rate", "0.25", false},
        {"spare", 1.5, false},
        {"spare", 4.0, true},
        {"spare", "2", false},
        {"isBuiltIn", true, true},
        {"isBuiltIn", 0, false},
        {"category", "Rigging - Hanging", false},
        {"category", "In Inventory", true},
        {"quantityMode", "per panel", false},
        {"quantityMode", "Per Projector Screen", false},
        {"id", "{12345678-1234-1234-1234-123456789012}", false},
        {"notes", QJsonArray(), false},
    };
    const QJsonObject valid = toJson(sampleTemplate());
    for (const Row &row : rows) {
        QJsonObject object = valid;
        object.insert(QLatin1String(row.key), row.value);
        EXPECT_EQ(fromJson<GearTemplate>(object, nullptr).has_value(), row.decodes)
            << row.key << " " << json::compact(QJsonObject{{"v", row.value}}).constData();
    }
}

TEST(GearOverrideJson, WritesOnlyPresentValues)
{
    struct Row { GearOverride value; QStringList keys; };
    const Row rows[] = {
        {{std::nullopt, std::nullopt}, {}},
        {{std::nullopt, 2}, {"spare"}},
        {{7, std::nullopt}, {"calculated"}},
        {{0, 0}, {"calculated", "spare"}},
    };
    for (const Row &row : rows) {
        const QJsonObject object = toJson(row.value);
        EXPECT_EQ(sortedKeys(object), row.keys);
        const auto decoded = fromJson<GearOverride>(parseGearObject(json::compact(object)), nullptr);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(*decoded, row.value);
    }
    EXPECT_EQ(toJson(GearOverride{std::nullopt, 2}).value("spare").toInteger(), 2);
}

TEST(GearOverrideJson, MissingOrNullIsAbsentWrongTypeFails)
{
    struct Row { QByteArray text; bool decodes; std::optional<int64_t> calculated; std::optional<int64_t> spare; };
    const Row rows[] = {
        {"{}", true, std::nullopt, std::nullopt},
        {R"({"calculated":null,"spare":3})", true, std::nullopt, 3},
        {R"({"calculated":-1})", true, -1, std::nullopt},
        {R"({"calculated":"3"})", false, {}, {}},
        {R"({"spare":1.5})", false, {}, {}},
        {R"({"spare":true})", false, {}, {}},
    };
    for (const Row &row : rows) {
        const auto decoded = fromJson<GearOverride>(parseGearObject(row.text), nullptr);
        ASSERT_EQ(decoded.has_value(), row.decodes) << row.text.constData();
        if (decoded) {
            EXPECT_EQ(decoded->calculated, row.calculated) << row.text.constData();
            EXPECT_EQ(decoded->spare, row.spare) << row.text.constData();
        }
    }
}

TEST(ManualAdditionJson, RoundTripsAllFiveKeys)
{
    ManualAddition addition;
    addition.clientID = QStringLiteral("ACME");
    addition.itemName = QStringLiteral("Truss 10'");
    addition.qty = 4;
    addition.category = GearCategory::riggingFloor;
    const QJsonObject object = toJson(addition);
    EXPECT_EQ(sortedKeys(object), (QStringList{"category", "clientID", "id", "itemName", "qty"}));
    const auto decoded = fromJson<ManualAddition>(parseGearObject(json::compact(object)), nullptr);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, addition);
}

TEST(ManualAdditionJson, OnlyTheCategoryDefaults)
{
    const QByteArray base = R"("id":"12345678-1234-1234-1234-123456789012","clientID":"GENERIC","itemName":"Cable","qty":2)";
    struct Row { const char *what; QByteArray text; bool decodes; GearCategory category; };
    const Row rows[] = {
        {"no category", "{" + base + "}", true, GearCategory::additions},
        {"null category", "{" + base + R"(,"category":null})", true, GearCategory::additions},
        {"en dash title", "{" + base + R"(,"category":"Rigging – Hanging"})", true, GearCategory::riggingHanging},
        {"hyphen title", "{" + base + R"(,"category":"Rigging - Hanging"})", false, {}},
        {"lower case", "{" + base + R"(,"category":"signal"})", false, {}},
        {"no qty", R"({"id":"12345678-1234-1234-1234-123456789012","clientID":"GENERIC","itemName":"Cable"})", false, {}},
        {"no id", R"({"clientID":"GENERIC","itemName":"Cable","qty":2})", false, {}},
        {"no clientID", R"({"id":"12345678-1234-1234-1234-123456789012","itemName":"Cable","qty":2})", false, {}},
        {"null itemName", R"({"id":"12345678-1234-1234-1234-123456789012","clientID":"GENERIC","itemName":null,"qty":2})", false, {}},
        {"fractional qty", R"({"id":"12345678-1234-1234-1234-123456789012","clientID":"GENERIC","itemName":"Cable","qty":2.5})", false, {}},
    };
    for (const Row &row : rows) {
        const auto decoded = fromJson<ManualAddition>(parseGearObject(row.text), nullptr);
        ASSERT_EQ(decoded.has_value(), row.decodes) << row.what;
        if (decoded) {
            EXPECT_EQ(decoded->category, row.category) << row.what;
            EXPECT_EQ(decoded->qty, 2);
            EXPECT_EQ(decoded->itemName, QStringLiteral("Cable"));
        }
    }
}
