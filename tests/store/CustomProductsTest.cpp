/*
 * Checks that the store keeps its custom products as a JSON array under one settings key, and that
 * a change to a product reaches the screens carrying a copy of it in customSpec. The loading tests
 * write raw bytes to the setting first and construct a ProjectStore afterwards, because the list
 * is read on construction. The screen tests start from a project just saved and reopened, so the
 * dirty flag, the write count and the routing log show only what the call under test did.
 */
#include "StoreTestSupport.h"

#include "model/Json.h"
#include "model/ProductType.h"

#include <gtest/gtest.h>

#include <set>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

namespace vm {
namespace {

// A square product whose id is whatever CustomProduct gives by default. The tests need two calls
// to give different ids: deleting by p.id must leave q in place.
CustomProduct product(const QString &name, int64_t pixels)
{
    CustomProduct p;
    p.name = name;
    p.pixelsWide = pixels;
    p.pixelsTall = pixels;
    return p;
}

// Reads the setting through its own QSettings rather than through the store, so it shows what was
// really written. A key that is absent comes back as an empty array.
QByteArray storedProducts()
{
    return QSettings().value(QStringLiteral("customProducts_v1")).toByteArray();
}

class CustomProductsTest : public ::testing::Test
{
protected:
    // Before the members of a derived fixture are made: a store reads the settings at once.
    CustomProductsTest() { test::clearSettings(); }
};

TEST_F(CustomProductsTest, AValidStoredListIsReadAndWrittenBackInTheCurrentForm)
{
    const CustomProduct p = product(QStringLiteral("P"), 256);
    // An older form: keys missing, which read as defaults.
    QSettings().setValue(QStringLiteral("customProducts_v1"),
                         QByteArray(R"([{"id":")") + uuidText(p.id).toLatin1() + R"(","name":"P","pixelsWide":256,"pixelsTall":256}])");
    ProjectStore store;
    ASSERT_EQ(store.customProducts().size(), 1u);
    EXPECT_EQ(store.customProducts()[0].id, p.id);
    // The stored record has no such key, so this value can only be the default filled in while
    // reading.
    EXPECT_EQ(store.customProducts()[0].targetInventoryID, QStringLiteral("GENERIC"));
    // Constructing the store was enough to rewrite the setting with the missing keys filled in.
    // The project still counts as unchanged, as the next check shows.
    EXPECT_EQ(storedProducts(), json::compact(QJsonArray{toJson(store.customProducts()[0])}));
    EXPECT_FALSE(store.isDirty());
}

TEST_F(CustomProductsTest, AStoredValueThatIsNoListLeavesTheListEmptyAndTheValueUntouched)
{
    // Text that is no JSON, valid JSON whose top level is an object, and an array cut short.
    const QByteArray cases[] = {QByteArray("not json"), QByteArray(R"({"name":"P"})"), QByteArray("[1,")};
    for (const QByteArray &stored : cases) {
        test::clearSettings();
        QSettings().setValue(QStringLiteral("customProducts_v1"), stored);
        ProjectStore store;
        EXPECT_TRUE(store.customProducts().empty()) << stored.toStdString();
        EXPECT_EQ(storedProducts(), stored);
    }
}

TEST_F(CustomProductsTest, OneDamagedRecordDoesNotCostTheOthers)
{
    const CustomProduct good1 = product(QStringLiteral("Good 1"), 128);
    const CustomProduct good2 = product(QStringLiteral("Good 2"), 64);
    // Both damaged records start as valid ones and have a single key replaced, so that key alone
    // decides that they are left out.
    QJsonObject wrongType = toJson(product(QStringLiteral("Bad"), 64));
    wrongType.insert(QStringLiteral("pixelsWide"), QStringLiteral("many"));
    QJsonObject outOfRange = toJson(product(QStringLiteral("Huge"), 64));
    outOfRange.insert(QStringLiteral("pixelsTall"), 100000);
    // The damaged entries stand between the good ones, so a reader that stopped at the first of
    // them would lose "Good 2". The bare 5 is an element that is no object at all.
    const QByteArray stored =
        json::compact(QJsonArray{toJson(good1), wrongType, 5, outOfRange, toJson(good2)});
    QSettings().setValue(QStringLiteral("customProducts_v1"), stored);

    ProjectStore store;
    ASSERT_EQ(store.customProducts().size(), 2u);
    EXPECT_EQ(store.customProducts()[0], good1);
    EXPECT_EQ(store.customProducts()[1], good2);
    // Nothing is rewritten at start-up; the next change saves the readable ones.
    EXPECT_EQ(storedProducts(), stored);
    store.addCustomProduct(product(QStringLiteral("New"), 32));
    // Two readable records and the new one; the three damaged entries go with this write.
    EXPECT_EQ(QJsonDocument::fromJson(storedProducts()).array().size(), 3);
}

// Every figure the limits name, at extreme values written as JSON text: a record outside its
// range is left out as a damaged one is, the others are kept.
TEST_F(CustomProductsTest, RecordsWithFiguresOutOfRangeAreLeftOut)
{
    // Both limits are inclusive; whole means that a number with a fraction is refused even between
    // them.
    struct Field
    {
        const char *key;
        double low, high;
        bool whole;
    };
    const Field fields[] = {
        {"pixelsWide", 1, 4096, true},       {"pixelsTall", 1, 4096, true},
        {"panelWidthMM", 0.1, 100000, false}, {"panelHeightMM", 0.1, 100000, false},
        {"wattsPerPanel", 0, 100000, false},  {"weightLbs", 0, 100000, false},
        {"maxNits", 0, 1000000, true},
    };
    // As written in the file, and as a number.
    const struct
    {
        // The text goes into the file as it stands, since a QJsonValue made from a double could
        // not carry 1e400.
        const char *text;
        double number;
    } values[] = {{"0", 0},
                  {"-1", -1},
                  {"0.05", 0.05},
                  {"100000", 1e5},
                  {"100000.5", 100000.5},
                  {"1e15", 1e15},
                  {"9223372036854775807", 9223372036854775807.0},
                  {"1e400", HUGE_VAL},
                  {"-1e400", -HUGE_VAL}};
    const CustomProduct good = product(QStringLiteral("Good"), 128);
    for (const Field &field : fields) {
        for (const auto &value : values) {
            SCOPED_TRACE(std::string(field.key) + " = " + value.text);
            test::clearSettings();
            QJsonObject edited = toJson(product(QStringLiteral("Edited"), 64));
            // A marker string holds the place; the replacement takes its quotes away too, so
            // "@value@" becomes a bare number such as 1e15 in the stored text.
            edited.insert(QLatin1String(field.key), QStringLiteral("@value@"));
            const QByteArray stored = json::compact(QJsonArray{toJson(good), edited})
                                          .replace(QByteArray("\"@value@\""), QByteArray(value.text));
            QSettings().setValue(QStringLiteral("customProducts_v1"), stored);

            const double number = value.number;
            // For example, 100000 passes for wattsPerPanel but not for pixelsWide, which ends at
            // 4096; 100000.5 lies within the range of maxNits yet fails there for its fraction.
            const bool inRange = std::isfinite(number) && number >= field.low && number <= field.high
                                 && (!field.whole || number == std::trunc(number));
            ProjectStore store;
            // A number beyond a double's range is no JSON a reader takes: the whole list is
            // unreadable, nothing is read and the setting stays as it was.
            if (std::isinf(number)) {
                EXPECT_TRUE(store.customProducts().empty());
                EXPECT_EQ(storedProducts(), stored);
                continue;
            }
            ASSERT_EQ(store.customProducts().size(), inRange ? 2u : 1u);
            EXPECT_EQ(store.customProducts()[0], good);
        }
    }
}

TEST_F(CustomProductsTest, AddingAProductSavesItAndLeavesTheProjectClean)
{
    ProjectStore store;
    int changes = 0;
    QObject::connect(&store, &ProjectStore::customProductsChanged, [&] { ++changes; });
    const CustomProduct p = product(QStringLiteral("P"), 200);
    store.addCustomProduct(p);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(store.isAutoSaveScheduled());
    // Built while the first store is still alive, so the product must have been saved by the add
    // itself and not when that store is destroyed.
    ProjectStore restarted;
    ASSERT_EQ(restarted.customProducts().size(), 1u);
    EXPECT_EQ(restarted.customProducts()[0], p);
}

TEST_F(CustomProductsTest, AProductThatCannotBeEncodedLeavesThePreviousValueStored)
{
    ProjectStore store;
    store.addCustomProduct(product(QStringLiteral("P"), 200));
    const QByteArray before = storedProducts();
    CustomProduct broken = product(QStringLiteral("Q"), 200);
    // JSON has no way to write NaN. Only the setting is checked below, not the list in memory.
    broken.wattsPerPanel = std::nan("");
    store.addCustomProduct(broken);
    EXPECT_EQ(storedProducts(), before);
}

// Screens 0 and 1 use P, screen 2 uses Q, screen 3 is an "ROE Graphite" screen that still
// carries P; screen 4 is a plain LED screen.
class CustomProductScreensTest : public CustomProductsTest
{
protected:
    void SetUp() override
    {
        p = product(QStringLiteral("P"), 192);
        q = product(QStringLiteral("Q"), 128);
        store.addCustomProduct(p);
        store.addCustomProduct(q);
        std::vector<ScreenWall> walls;
        // The last pair gives a graphite screen the spec of P, so a test can tell whether screens
        // are matched by product type as well as by spec.
        for (const auto &[spec, isCustom] : {std::pair{p, true}, {p, true}, {q, true}, {p, false}}) {
            ScreenWall w = test::makeScreen(2, 2).named(QStringLiteral("S"));
            w.product = isCustom ? ProductType::custom : ProductType::graphite;
            w.customSpec = spec;
            walls.push_back(w);
        }
        walls.push_back(test::makeScreen(3, 3).named(QStringLiteral("Plain")));
        store.setWalls(walls);
        const QString file = dir.filePath(QStringLiteral("Custom.ledproject"));
        ASSERT_TRUE(store.saveProject(file));
        ASSERT_TRUE(store.openProject(file)); // clean, key taken
        // Attached last, so the routing and writes of the set-up itself are not counted and each
        // test starts from an empty log and zero writes.
        store.setSignalRouter(test::recordingRouter(log));
        QObject::connect(&store, &ProjectStore::wallsChanged, [this] { ++wallWrites; });
    }

    // Declared before the store and so destroyed after it: the folder of the open project outlasts
    // the store.
    QTemporaryDir dir;
    ProjectStore store;
    std::vector<test::RouteCall> log;
    int wallWrites = 0;
    CustomProduct p, q;
};

TEST_F(CustomProductScreensTest, UpdatingAProductRewritesTheSpecOfItsScreensOnly)
{
    // The copy keeps the id, which ties the edit to the listed product even though its name
    // changes.
    CustomProduct edited = p;
    edited.wattsPerPanel = 310;
    edited.name = QStringLiteral("P2");
    store.updateCustomProduct(edited);

    EXPECT_EQ(store.customProducts()[0], edited);
    EXPECT_EQ(store.walls()[0].customSpec, edited);
    EXPECT_EQ(store.walls()[1].customSpec, edited);
    EXPECT_EQ(store.walls()[2].customSpec, q);
    EXPECT_EQ(store.walls()[3].customSpec, p); // not a custom screen: left alone
    EXPECT_EQ(wallWrites, 2);                   // one write per screen
    EXPECT_TRUE(store.isDirty());
    EXPECT_TRUE(log.empty()); // watts and names do not change the routing
    EXPECT_EQ(QJsonDocument::fromJson(storedProducts()).array()[0].toObject().value("name"), QJsonValue("P2"));
}

TEST_F(CustomProductScreensTest, ChangingAProductsPixelSizeReroutesItsScreens)
{
    CustomProduct edited = p;
    edited.pixelsWide = 256;
    store.updateCustomProduct(edited);
    // Each spec write routes the screen it changed; the others keep their wiring.
    ASSERT_EQ(log.size(), 2u);
    // One spec write for each of the two screens, and two more that come with routing them; the
    // edit of watts and name above stops at two.
    EXPECT_EQ(wallWrites, 2 + 2);
    EXPECT_EQ(log[0].memberIDs, std::vector<QUuid>{store.walls()[0].id});
    EXPECT_EQ(log[1].memberIDs, std::vector<QUuid>{store.walls()[1].id});
}

TEST_F(CustomProductScreensTest, UpdatingAnUnknownProductChangesNothing)
{
    // The new product has an id that is not in the list. It is not added either: the list stays at
    // two.
    store.updateCustomProduct(product(QStringLiteral("Unknown"), 64));
    EXPECT_EQ(store.customProducts().size(), 2u);
    EXPECT_EQ(wallWrites, 0);
    EXPECT_FALSE(store.isDirty());
}

TEST_F(CustomProductScreensTest, DeletingAProductTurnsItsScreensIntoGraphiteScreens)
{
    store.deleteCustomProduct(p.id);
    ASSERT_EQ(store.customProducts().size(), 1u);
    EXPECT_EQ(store.customProducts()[0], q);
    for (int i : {0, 1}) {
        EXPECT_EQ(store.walls()[i].product, ProductType::graphite) << i;
        EXPECT_FALSE(store.walls()[i].customSpec.has_value()) << i;
        // Only the product and its spec change; the screen keeps its size in panels.
        EXPECT_EQ(store.walls()[i].widthPanels, 2) << i;
    }
    EXPECT_EQ(store.walls()[2].product, ProductType::custom);
    // Still carries the deleted product's spec, because a screen that is not custom is passed
    // over.
    EXPECT_EQ(store.walls()[3].customSpec, p);
    // The two screens changed are routed again; the others keep their wiring.
    std::set<QUuid> routed;
    // Gathered into a set, so neither the order of the calls nor a screen routed twice matters
    // here.
    for (const test::RouteCall &call : log)
        routed.insert(call.memberIDs.begin(), call.memberIDs.end());
    EXPECT_EQ(routed, (std::set<QUuid>{store.walls()[0].id, store.walls()[1].id}));
    EXPECT_TRUE(store.isDirty());
}

TEST_F(CustomProductScreensTest, DeletingAnIdThatIsNotInTheListStillSavesAndConvertsItsScreens)
{
    store.setCustomProducts({q}); // P gone from the list, its screens still carry it
    // With the key removed, the value found below can only come from deleteCustomProduct, which
    // must save even though its list did not change.
    QSettings().remove(QStringLiteral("customProducts_v1"));
    store.deleteCustomProduct(p.id);
    EXPECT_EQ(storedProducts(), json::compact(QJsonArray{toJson(q)}));
    // The screens are found by the spec they carry, not through the list, which no longer holds P.
    EXPECT_EQ(store.walls()[0].product, ProductType::graphite);
    EXPECT_EQ(store.walls()[1].product, ProductType::graphite);
    EXPECT_EQ(store.walls()[2].customSpec, q);
}

} // namespace
} // namespace vm
