/*
 * Checks how the store puts its gear list together: the lines computed from templates and screens
 * come first, the manual additions follow, and overrides reach both by item name. The tests set
 * walls, templates, additions or overrides on one store and then read the list again, since what
 * was read earlier does not follow later edits. Those that look at the edited mark or count
 * signals begin from a new or just saved project. The last test compares a cable count read before
 * the power is routed with the same count afterwards.
 */
#include "TotalsTestSupport.h"

#include "model/GearEngine.h"
#include "model/GearTemplateLibrary.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

namespace vm {
namespace {

using test::gearTemplate;
using test::makeScreen;

// GoogleTest builds this anew for each test, so no edit carries over to the next one. The settings
// base comes first in the list and is therefore constructed before the store member.
class ProjectGearListTest : public test::ClearedSettings, public ::testing::Test
{
protected:
    ProjectGearListTest()
    {
        // A fresh project: built-in templates, nothing dirty.
        store.newProject();
        // Ten columns by five rows: the override test counts on these ten columns for its ten
        // safety cables.
        ScreenWall hanging = makeScreen(ProductType::graphite, 10, 5);
        store.setWalls({hanging});
    }

    // A store edit that should run the dirty step: starts from a clean project.
    void startClean()
    {
        store.newProject();
        // A fatal assertion leaves only this helper, so a test that called it runs on after the
        // failure.
        ASSERT_FALSE(store.isDirty());
    }

    // Keeps the project as it is but clean, as after a save.
    void markSaved()
    {
        ASSERT_TRUE(dir.isValid());
        // Every call in a test writes the same file again; the folder is the test's own.
        ASSERT_TRUE(store.saveProject(dir.filePath(QStringLiteral("Gear.ledproject"))));
        ASSERT_FALSE(store.isDirty());
    }

    // Id and category are left as a new ManualAddition has them. The tests lean on both: two calls
    // with equal arguments must give entries with different ids, and the category must read as
    // additions until something files the entry elsewhere.
    static ManualAddition addition(const QString &item, int64_t qty, const QString &client = QStringLiteral("ACME"))
    {
        ManualAddition a;
        a.clientID = client;
        a.itemName = item;
        a.qty = qty;
        return a;
    }

    // Gives pointers into the list passed in, in list order. They hold only while that vector
    // lives unchanged, so a temporary list will do only when the result is used up within the same
    // expression.
    static std::vector<const GearItem *> linesNamed(const std::vector<GearItem> &items, const QString &name)
    {
        std::vector<const GearItem *> lines;
        for (const GearItem &item : items) {
            if (item.name == name)
                lines.push_back(&item);
        }
        return lines;
    }

    // Declared before the store, so it is destroyed after it and the folder outlasts the store
    // that saved there.
    QTemporaryDir dir;
    test::StoreKeepingWiring store;
};

TEST_F(ProjectGearListTest, ManualLinesFollowTheComputedLinesAndKeepAQuantityOfZero)
{
    ManualAddition zero = addition(QStringLiteral("Spare Cable"), 0);
    zero.category = GearCategory::power;
    const ManualAddition three = addition(QStringLiteral("Truss Clamp"), 3, QStringLiteral("Stage Co"));
    // Given as one list, whose order decides the order of the manual lines.
    store.setManualAdditions({zero, three});

    const std::vector<GearItem> computed = store.computedGearItems();
    const std::vector<GearItem> items = store.gearListItems();
    ASSERT_FALSE(computed.empty());
    ASSERT_EQ(items.size(), computed.size() + 2);
    // Manual lines must neither displace nor renumber the computed ones in front of them.
    for (size_t i = 0; i < computed.size(); ++i) {
        EXPECT_EQ(items[i].name, computed[i].name);
        EXPECT_EQ(items[i].insertionOrder, computed[i].insertionOrder);
    }

    const GearItem &first = items[computed.size()];
    EXPECT_EQ(first.name, QStringLiteral("Spare Cable"));
    EXPECT_EQ(first.category, GearCategory::power);
    EXPECT_EQ(first.calculated, 0);
    EXPECT_EQ(first.spare, 0);
    EXPECT_EQ(first.casesNeeded, 0);
    EXPECT_EQ(first.notes, QStringLiteral("Added from ACME inventory"));
    // The id leads from a line back to its entry; computed lines have none.
    EXPECT_EQ(first.manualAdditionID, zero.id);
    // Manual lines are numbered from 20000 by their place in the additions, so the second one
    // below gets 20001.
    EXPECT_EQ(first.insertionOrder, 20000);

    const GearItem &second = items.back();
    EXPECT_EQ(second.calculated, 3);
    EXPECT_EQ(second.category, GearCategory::additions);
    EXPECT_EQ(second.notes, QStringLiteral("Added from Stage Co inventory"));
    EXPECT_EQ(second.insertionOrder, 20001);
}

TEST_F(ProjectGearListTest, OverridesActByNameOnComputedAndManualLines)
{
    const QString cable = QStringLiteral("Safety Cable");
    ASSERT_EQ(linesNamed(store.computedGearItems(), cable).size(), 1u);
    ASSERT_EQ(linesNamed(store.computedGearItems(), cable).front()->calculated, 10); // one per hanging column
    // The same name as a computed line: the two are not merged, and the list holds one line of 10
    // and one of 4.
    store.addManualAdditions({addition(cable, 4)});

    struct Case
    {
        const char *what;
        GearOverride entry;
        int64_t computedQty, computedSpare, manualQty, manualSpare;
    };
    // An override's figure goes in full to each line of that name, not shared out between them:
    // quantity 7 makes both the 10 and the 4 a 7. A figure left out keeps the line's own, so spare
    // 3 alone gives 10 + 3 and 4 + 3.
    const Case cases[] = {
        {"quantity 0 keeps the lines", GearOverride{0, std::nullopt}, 0, 0, 0, 0},
        {"spare only", GearOverride{std::nullopt, 3}, 10, 3, 4, 3},
        {"both", GearOverride{7, 1}, 7, 1, 7, 1},
        {"neither: as computed", GearOverride{}, 10, 0, 4, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the whole map, so no case inherits figures from the one before it.
        store.setGearOverrides({{cable, c.entry}, {QStringLiteral("Not In The List"), GearOverride{99, 99}}});
        const std::vector<GearItem> items = store.gearListItems(); // the lines point into it
        const auto lines = linesNamed(items, cable);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FALSE(lines[0]->manualAdditionID.has_value());
        EXPECT_EQ(lines[0]->calculated, c.computedQty);
        EXPECT_EQ(lines[0]->spare, c.computedSpare);
        EXPECT_EQ(lines[1]->calculated, c.manualQty);
        EXPECT_EQ(lines[1]->spare, c.manualSpare);
    }
    // An override whose name is gone has no effect and adds no line.
    EXPECT_TRUE(linesNamed(store.gearListItems(), QStringLiteral("Not In The List")).empty());
}

TEST_F(ProjectGearListTest, SetGearOverrideMergesIntoOneEntry)
{
    startClean();
    const QString name = QStringLiteral("Safety Cable");
    store.setGearOverride(name, 12, std::nullopt);
    EXPECT_TRUE(store.isDirty());
    // A missing figure means "leave as stored", not "clear": 12 with no spare, then no quantity
    // with spare 2, ends as 12 and 2.
    store.setGearOverride(name, std::nullopt, 2);
    ASSERT_EQ(store.gearOverrides().size(), 1u);
    EXPECT_EQ(store.gearOverrides().at(name), (GearOverride{12, 2}));

    store.setGearOverride(name, 5, std::nullopt);
    EXPECT_EQ(store.gearOverrides().at(name), (GearOverride{5, 2}));

    // An entry with neither figure is stored all the same.
    store.setGearOverride(QStringLiteral("Other"), std::nullopt, std::nullopt);
    ASSERT_EQ(store.gearOverrides().count(QStringLiteral("Other")), 1u);
    EXPECT_EQ(store.gearOverrides().at(QStringLiteral("Other")), GearOverride{});
}

TEST_F(ProjectGearListTest, AddingAndRemovingManualAdditions)
{
    startClean();
    int changes = 0;
    // The counter is a local of the test while the store lives on in the fixture, so nothing may
    // raise this signal once the body has returned.
    QObject::connect(&store, &ProjectStore::manualAdditionsChanged, [&] { ++changes; });

    const ManualAddition a = addition(QStringLiteral("Truss Clamp"), 2);
    const ManualAddition b = addition(QStringLiteral("Truss Clamp"), 2); // same item again: its own line
    const ManualAddition c = addition(QStringLiteral("Gaff Tape"), 5);
    store.addManualAdditions({a, b});
    EXPECT_TRUE(store.isDirty());
    store.addManualAdditions({c});
    // One signal a call, not one an entry: the first call brought two additions.
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(store.manualAdditions(), (std::vector<ManualAddition>{a, b, c}));
    EXPECT_EQ(linesNamed(store.gearListItems(), QStringLiteral("Truss Clamp")).size(), 2u);

    store.removeManualAddition(b.id);
    EXPECT_EQ(store.manualAdditions(), (std::vector<ManualAddition>{a, c}));

    // Every entry with the id goes.
    ManualAddition twin = a;
    // The copy keeps the id, so the list is now a, c, a, and one removal must take both ends.
    store.addManualAdditions({twin});
    store.removeManualAddition(a.id);
    EXPECT_EQ(store.manualAdditions(), std::vector<ManualAddition>{c});

    // An unknown id changes nothing but still writes and marks the project edited.
    markSaved();
    // The earlier edits were counted too; only the next removal matters here.
    changes = 0;
    store.removeManualAddition(QUuid::createUuid());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(store.isDirty());
}

TEST_F(ProjectGearListTest, RecategorizingFilesAdditionsByTheInventorysCategory)
{
    ManualAddition known = addition(QStringLiteral("Socapex 50ft"), 2);
    ManualAddition unknown = addition(QStringLiteral("Mystery Box"), 1);
    ManualAddition uncategorised = addition(QStringLiteral("Gaff Tape"), 1);
    ManualAddition alreadyFiled = addition(QStringLiteral("Socapex 50ft"), 1);
    alreadyFiled.category = GearCategory::signal;
    // Keyed by item name. The blanks around "power" do not stop it from matching, while "whatever"
    // names no category and leaves its item under additions. "Mystery Box" has no entry at all.
    const std::map<QString, InventoryEntry> inventory{
        {QStringLiteral("Socapex 50ft"), InventoryEntry{10, QStringLiteral("  power "), QString(), 0}},
        {QStringLiteral("Gaff Tape"), InventoryEntry{10, QStringLiteral("whatever"), QString(), 0}},
    };

    store.setManualAdditions({known, unknown, uncategorised, alreadyFiled});
    markSaved();
    store.recategorizeManualAdditions(inventory);
    EXPECT_TRUE(store.isDirty());
    const auto &after = store.manualAdditions();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0].category, GearCategory::power);
    EXPECT_EQ(after[1].category, GearCategory::additions);
    EXPECT_EQ(after[2].category, GearCategory::additions);
    EXPECT_EQ(after[3].category, GearCategory::signal); // only "Additions" entries are re-filed
    EXPECT_EQ(after[0].id, known.id);
    EXPECT_EQ(after[0].qty, 2);

    // Nothing to re-file, or no additions at all: nothing is written, nothing marked.
    int changes = 0;
    QObject::connect(&store, &ProjectStore::manualAdditionsChanged, [&] { ++changes; });
    for (const std::vector<ManualAddition> &list : {std::vector<ManualAddition>{unknown}, std::vector<ManualAddition>{}}) {
        store.setManualAdditions(list);
        // Setting the list is itself an edit and raises the signal, so the project is saved and
        // the counter zeroed before the call under test.
        markSaved();
        changes = 0;
        store.recategorizeManualAdditions(inventory);
        EXPECT_EQ(changes, 0);
        EXPECT_FALSE(store.isDirty());
        EXPECT_EQ(store.manualAdditions(), list);
    }
}

TEST_F(ProjectGearListTest, CustomProductLinesSitBetweenTemplateAndManualLines)
{
    ScreenWall custom = makeScreen(ProductType::custom, 5, 8);
    CustomProduct spec;
    spec.name = QStringLiteral("Tile");
    spec.manufacturer = QStringLiteral("Acme");
    custom.customSpec = spec;
    // One per screen over two screens gives 2. The fixed quantity of 0.5 yields no line, which is
    // why three lines are expected and not four.
    store.setGearTemplates({gearTemplate(QStringLiteral("Screens"), QuantityMode::perScreen, 1),
                            gearTemplate(QStringLiteral("Never"), QuantityMode::fixed, 0.5)});
    store.setWalls({makeScreen(ProductType::graphite, 2, 2), custom});
    store.setManualAdditions({addition(QStringLiteral("Truss Clamp"), 1)});

    const auto items = store.gearListItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, QStringLiteral("Screens"));
    EXPECT_EQ(items[0].calculated, 2);
    EXPECT_EQ(items[1].name, QStringLiteral("Acme Tile"));
    // 5 columns × 8 rows, one tile a cell.
    EXPECT_EQ(items[1].calculated, 40);
    EXPECT_EQ(items[1].spare, 2);
    EXPECT_EQ(items[2].name, QStringLiteral("Truss Clamp"));
}

TEST_F(ProjectGearListTest, NoActiveScreensLeaveOnlyTheManualLines)
{
    // Without columns the screen is not active and computes no gear; manual lines do not depend on
    // any screen.
    store.setWalls({makeScreen(ProductType::graphite, 0, 3)});
    store.setManualAdditions({addition(QStringLiteral("Truss Clamp"), 1)});
    EXPECT_TRUE(store.computedGearItems().empty());
    ASSERT_EQ(store.gearListItems().size(), 1u);
}

// Before the power is routed the gear list orders the TRUE1 cables of the route to come: the
// same count as once the route the Wiring tab fills in is stored, which is its chains' column jumps.
TEST_F(ProjectGearListTest, True1CablesBeforeRoutingAreThoseOfTheRouteToCome)
{
    const QString cable = QStringLiteral("PowerCON TRUE1 Cable (6m)");
    // No line of that name counts as 0, which is what a route without jumps gives.
    const auto cables = [&] {
        // The lines point into the list: it must outlive them.
        const std::vector<GearItem> items = store.computedGearItems();
        const std::vector<const GearItem *> lines = linesNamed(items, cable);
        return lines.empty() ? int64_t(0) : lines.front()->calculated;
    };
    const QUuid mixed = QUuid::createUuid();
    struct Case
    {
        const char *name;
        PowerStandard standard;
        std::vector<ScreenWall> walls;
        int64_t jumps;
    };
    // Jumps worked out: 12 columns in pairs make 6 circuits with one jump each, so 6; the group's
    // 6 LED columns make 3 pairs, so 3.
    const Case cases[] = {
        // 160 W panels: two columns of eight (2,560 W) a circuit, one jump each.
        {"12 x 8 ROE Black Onyx 2 on Europe 32A", PowerStandard::euroHeavy,
         {makeScreen(ProductType::roeBO2, 12, 8)}, 6},
        // 320 W panels: one column of five (1,600 W) a circuit, no jump at all.
        {"10 x 5 ROE Graphite on USA", PowerStandard::usa, {makeScreen(ProductType::graphite, 10, 5)}, 0},
        // The group's power is held by the projector that leads it.
        {"a group led by a projector", PowerStandard::euroHeavy,
         {makeScreen(ProductType::projector, 2, 1).inGroup(mixed), makeScreen(ProductType::roeBO2, 6, 8).inGroup(mixed)},
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store.setPowerStandard(c.standard);
        // Set after the standard, because a change of standard routes the screens again and the
        // first count has to be read while they hold no power wiring.
        store.setWalls(c.walls);
        const int64_t before = cables();
        routeMissingPowerWiring(store);
        // Summed over all screens, as a group's wiring sits in one member only. It is counted from
        // the stored chains and not from the gear list, so the two figures check each other.
        int64_t stored = 0;
        for (const ScreenWall &wall : store.walls()) {
            if (wall.powerWiring)
                stored += powerWiringJumps(wall.powerWiring->distros);
        }
        EXPECT_EQ(stored, c.jumps);
        EXPECT_EQ(cables(), c.jumps);
        EXPECT_EQ(before, c.jumps);
    }
}

} // namespace
} // namespace vm
