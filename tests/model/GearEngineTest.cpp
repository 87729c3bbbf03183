/*
 * Checks how a gear list is computed from templates, screens, processor groups and electrical
 * totals, mostly by comparing one rule's quantity with a figure worked out by hand. Project holds
 * the inputs of one calculation; run passes them to calculateGearItems, and quantity narrows the
 * result to the line of a single template, with an empty optional standing for no line. Further
 * tests cover the lines added for custom products, their grouping and sort order, and rates that
 * are not finite or far too large. The last ones compare a whole list with the built-in library
 * and try groups that mix LED screens with projectors.
 */
#include <gtest/gtest.h>

#include "support/ScreenBuilder.h"

#include "model/GearEngine.h"
#include "model/GearTemplateLibrary.h"
#include "model/ProcessorPool.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

using namespace vm;
using test::makeScreen;

namespace {

// Custom products are told apart by the id inside customSpec. Walls from separate calls therefore
// count as separate products, while a copied wall stays the same product; a test that wants one
// product on two screens copies the wall and gives the copy a new screen id.
ScreenWall customWall(const QString &manufacturer, const QString &name, int64_t width, int64_t height)
{
    ScreenWall wall = makeScreen(ProductType::custom, width, height);
    CustomProduct spec;
    spec.manufacturer = manufacturer;
    spec.name = name;
    wall.customSpec = spec;
    return wall;
}

// The category is more than a label: perColumn and perScreenWidth use it to choose which screens
// count, so tests of those rules must pass it. The name matters in the same way to
// perProductPanel, which finds its product by it.
GearTemplate makeTemplate(QuantityMode mode, double rate, GearCategory category = GearCategory::signal,
                          const QString &name = QStringLiteral("Item"), int64_t spare = 0)
{
    GearTemplate t;
    t.name = name;
    t.category = category;
    t.quantityMode = mode;
    t.rate = rate;
    t.spare = spare;
    t.notes = QStringLiteral("notes");
    return t;
}

// Every screen standing alone, as the store groups unlinked screens.
std::vector<ProcessorGroup> loneGroups(const std::vector<ScreenWall> &walls)
{
    std::vector<ProcessorGroup> groups;
    for (const ScreenWall &wall : walls)
        groups.push_back(ProcessorGroup::fromMembers({wall}));
    return groups;
}

// Bundles the arguments of one calculation so that a test sets just the ones its rule reads. The
// defaults mean no power load, no Socapex outputs and metric units, so rules fed by those totals
// give no line until a test fills them in.
struct Project
{
    // Walls go in braces of their own, as in Project{{a, b}}: the outer pair builds the Project
    // and the inner pair the vector.
    explicit Project(std::vector<ScreenWall> walls_ = {},
                     std::optional<std::vector<ProcessorGroup>> groups_ = std::nullopt)
        : walls(std::move(walls_)), groups(std::move(groups_))
    {
    }

    std::vector<ScreenWall> walls;
    std::optional<std::vector<ProcessorGroup>> groups; // lone groups when unset
    double totalAmps = 0;
    int64_t socapexOutputs = 0;
    bool useMetric = true;

    std::vector<GearItem> run(const std::vector<GearTemplate> &templates) const
    {
        // Lone groups are built at call time, so walls pushed onto the project after construction
        // are covered too. Groups that a test sets explicitly are passed as they are and must
        // match the walls.
        return calculateGearItems(templates, socapexOutputs, useMetric, walls, groups ? *groups : loneGroups(walls),
                                  totalAmps);
    }

    // The quantity of the line a single template produces (custom-product lines aside);
    // none when it produces nothing.
    std::optional<int64_t> quantity(const GearTemplate &t) const
    {
        const auto items = run({t});
        // The single template has index 0, while custom-product lines are numbered from 10000. A
        // first line with another order therefore means that the template gave nothing and a
        // custom line moved to the front.
        if (items.empty() || items.front().insertionOrder != 0)
            return std::nullopt;
        return items.front().calculated;
    }
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

// A list without screens stays empty even for a fixed quantity of 3, which does not depend on any
// screen figure.
TEST(GearEngine, NoScreensGiveNoLinesAtAll)
{
    Project project;
    EXPECT_TRUE(project.run(builtInGearTemplates()).empty());
    EXPECT_TRUE(project.run({makeTemplate(QuantityMode::fixed, 3)}).empty());
}

TEST(GearEngine, TemplateLinesCopyTheTemplateAndCountEveryTemplateInTheirOrder)
{
    Project project{{makeScreen(ProductType::graphite, 4, 2)}};
    const GearTemplate first = makeTemplate(QuantityMode::fixed, 2, GearCategory::accessories, QStringLiteral("A"), 3);
    // A rate of 0.5 truncates to 0, so this template gives no line. It still uses up index 1,
    // which is why the third template's line stands second in the result but carries insertion
    // order 2.
    const GearTemplate nothing = makeTemplate(QuantityMode::fixed, 0.5, GearCategory::accessories, QStringLiteral("B"));
    const GearTemplate third = makeTemplate(QuantityMode::perColumn, 1, GearCategory::power, QStringLiteral("C"));
    const auto items = project.run({first, nothing, third});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, QStringLiteral("A"));
    EXPECT_EQ(items[0].category, GearCategory::accessories);
    EXPECT_EQ(items[0].calculated, 2);
    EXPECT_EQ(items[0].spare, 3);
    EXPECT_EQ(items[0].casesNeeded, 0);
    EXPECT_EQ(items[0].notes, QStringLiteral("notes"));
    EXPECT_FALSE(items[0].manualAdditionID);
    EXPECT_EQ(items[0].insertionOrder, 0);
    EXPECT_EQ(items[1].name, QStringLiteral("C"));
    EXPECT_EQ(items[1].calculated, 4);
    EXPECT_EQ(items[1].insertionOrder, 2);

    // Fresh ids on every computation.
    EXPECT_NE(project.run({first})[0].id, project.run({first})[0].id);
}

TEST(GearEngine, FixedTruncatesTheRate)
{
    const Project project{{makeScreen(ProductType::graphite, 1, 1)}};
    // The fraction is cut off, not rounded: 1.9 gives 1 and 0.5 gives 0. A result of zero or less
    // drops the line instead of showing a quantity of 0 or below.
    const struct { double rate; std::optional<int64_t> qty; } rows[] = {
        {1.9, 1}, {3, 3}, {0.5, std::nullopt}, {0, std::nullopt}, {-2.5, std::nullopt},
    };
    for (const auto &row : rows)
        EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::fixed, row.rate)), row.qty) << row.rate;
}

// The four screens differ in width, height, product and rigging so that each sum points to the
// screens behind it. For columns the widths are 10 hanging, 4 and 2 on the floor and 3 for the
// projector: the floor category at rate 2 gives (4 + 2) × 2 = 12, the hardware category 10 + 4 + 3
// + 2 = 19.
TEST(GearEngine, CountingRulesReadTheRightScreens)
{
    ScreenWall hanging = makeScreen(ProductType::graphite, 10, 5);
    hanging.firstRowHalf = true;
    const ScreenWall floor = makeScreen(ProductType::blackOnyx, 4, 5).withRigging(RiggingMethod::floor);
    const ScreenWall projector = makeScreen(ProductType::projector, 3, 1);
    const ScreenWall carbon = makeScreen(ProductType::carbon3, 2, 2).withRigging(RiggingMethod::floor);
    const Project project{{hanging, floor, projector, carbon}};

    using M = QuantityMode;
    using C = GearCategory;
    // Unlike a fixed quantity, a counted one rounds up: 77 panel positions at rate 0.5 make 38.5
    // and give 39. The projector rule yields 3 for a single 3 × 1 screen, so it counts the
    // projectors in the screen, not the screen itself.
    const struct { M mode; double rate; C category; std::optional<int64_t> qty; } rows[] = {
        {M::perPanel, 1, C::signal, 50 + 20 + 3 + 4}, // half rows count as whole positions
        {M::perPanel, 0.5, C::signal, 39},
        {M::perRow, 1, C::signal, 5 + 5 + 1 + 2},
        {M::perColumn, 1, C::riggingHanging, 10}, // projectors are not hanging columns
        {M::perColumn, 2, C::riggingFloor, 12},
        {M::perColumn, 1, C::riggingHardware, 19}, // every column of every screen
        {M::perScreen, 2, C::signal, 8},
        {M::perProjectorScreen, 1, C::fixtures, 3},
        // A half row of Graphite counts as half panels; of Black Onyx it is dropped; Carbon is left out.
        {M::perNonCarbonPanel, 1, C::signal, 50 + 20},
        {M::perColumn, 0, C::riggingHanging, std::nullopt},
        {M::perScreen, -1, C::signal, std::nullopt},
    };
    // The half row leaves 4 of the 5 rows, and 4 columns × 4 rows give the 16 panels expected
    // below.
    ScreenWall halfFirst = makeScreen(ProductType::blackOnyx, 4, 5);
    halfFirst.firstRowHalf = true;
    for (const auto &row : rows)
        EXPECT_EQ(project.quantity(makeTemplate(row.mode, row.rate, row.category)), row.qty)
            << storedText(row.mode).toStdString() << " rate " << row.rate;

    // With a half row the Black Onyx's 4 × 5 give 16 panels.
    EXPECT_EQ(Project{{halfFirst}}.quantity(makeTemplate(M::perNonCarbonPanel, 1)), 16);
}

TEST(GearEngine, PerKilowattUsesFullWhiteWatts)
{
    const Project graphite{{makeScreen(ProductType::graphite, 10, 5)}}; // 16000 W
    EXPECT_EQ(graphite.quantity(makeTemplate(QuantityMode::perKilowatt, 1)), 16);
    // 16 kW × 0.1 is 1.6, which rounds up to 2.
    EXPECT_EQ(graphite.quantity(makeTemplate(QuantityMode::perKilowatt, 0.1)), 2);
    const Project dark{{makeScreen(ProductType::custom, 10, 5)}}; // no spec: 0 W
    EXPECT_EQ(dark.quantity(makeTemplate(QuantityMode::perKilowatt, 1)), std::nullopt);
}

// The load is split from the largest size down, each distro carrying 80 % of its rating: 320, 160
// and 80 A. The two larger sizes take whole loads and the smallest rounds up the rest. For 500 A
// that is one 400 (320 A), leaving 180; one 200 (160 A), leaving 20; and one 100 for the
// remainder. A load that is zero, negative or not finite orders nothing.
TEST(GearEngine, SocapexDistrosSplitTheAmpsAtEightyPercent)
{
    const struct { double amps; std::optional<int64_t> of400, of200, of100; } rows[] = {
        {700, 2, std::nullopt, 1},
        {500, 1, 1, 1},
        {320, 1, std::nullopt, std::nullopt},
        {250, std::nullopt, 1, 2},
        {0, std::nullopt, std::nullopt, std::nullopt},
        {-40, std::nullopt, std::nullopt, std::nullopt},
        {kNaN, std::nullopt, std::nullopt, std::nullopt},
        {kInf, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto &row : rows) {
        Project project{{makeScreen(ProductType::graphite, 2, 2)}};
        project.totalAmps = row.amps;
        // Each call passes one template, so the split has to be worked out over all three sizes
        // even when the list names just one of them.
        EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::socapexDistro, 400, GearCategory::power)), row.of400) << row.amps;
        EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::socapexDistro, 200, GearCategory::power)), row.of200) << row.amps;
        // The rate selects the distro size by its whole part, so 100.7 stands for the 100 A size.
        // A size outside the three, such as 300, matches nothing.
        EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::socapexDistro, 100.7, GearCategory::power)), row.of100) << row.amps;
        EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::socapexDistro, 300, GearCategory::power)), std::nullopt);
    }
}

// The quantity is the project's output count itself. Rates of 5, 0 and NaN make no difference, and
// with zero outputs there is no line.
TEST(GearEngine, SocapexCablesCountTheOutputsWhateverTheRate)
{
    Project project{{makeScreen(ProductType::graphite, 2, 2)}};
    EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::socapexCable, 5)), std::nullopt);
    project.socapexOutputs = 7;
    EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::socapexCable, 0)), 7);
    EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::socapexCable, kNaN)), 7);
}

// A hanging screen gets the largest of three needs: its width divided by the panels per motor, its
// weight, and the minimum of two. Ten panels at rate 4 make 2.5, hence 3. The weight need passes
// from 2 to 3 motors just above 3000 lb, which fits 1500 lb for each motor. Needs are worked out
// screen by screen and then added, as the row with 2 + 3 = 5 shows.
TEST(GearEngine, ChainMotorsByWidthWeightAndAtLeastTwoPerHangingScreen)
{
    // A 1 × 1 custom panel on an MCTRL4K without redundancy carries 2.2046 lb of processing gear
    // besides the panel, so the panel weight sets the screen's weight.
    auto heavy = [](double panelLbs) {
        // One panel of width would need a single motor, so the width can't hide the effect of the
        // weight.
        ScreenWall wall = customWall(QString(), QStringLiteral("Heavy"), 1, 1);
        wall.customSpec->weightLbs = panelLbs;
        wall.processorType = ProcessorType::novaMCTRL4K;
        wall.redundancy = false;
        return wall;
    };
    // The rate is read as a whole number of panels: 1.9 counts as one panel per motor, so five
    // columns need five motors, where dividing by 1.9 would give 3. NaN has no whole part and
    // gives no line, not even the minimum of two.
    const struct { const char *what; std::vector<ScreenWall> walls; double rate; std::optional<int64_t> qty; } rows[] = {
        {"narrow and light", {makeScreen(ProductType::graphite, 3, 2)}, 4, 2},
        {"ten wide", {makeScreen(ProductType::graphite, 10, 2)}, 4, 3},
        {"one panel per motor below 2", {makeScreen(ProductType::graphite, 5, 1)}, 1.9, 5},
        {"a thousandth over 3000 lb", {heavy(3000.001 - 2.2046)}, 4, 3},
        {"rounds up to exactly 3000 lb", {heavy(2999.9946 - 2.2046)}, 4, 2},
        {"hanging projectors count", {makeScreen(ProductType::projector, 2, 1)}, 4, 2},
        {"per hanging screen", {makeScreen(ProductType::graphite, 3, 2), makeScreen(ProductType::graphite, 10, 2),
                                makeScreen(ProductType::graphite, 20, 2).withRigging(RiggingMethod::floor)}, 4, 5},
        {"no hanging screen", {makeScreen(ProductType::graphite, 20, 2).withRigging(RiggingMethod::floor)}, 4, std::nullopt},
        {"a rate with no whole value", {makeScreen(ProductType::graphite, 3, 2)}, kNaN, std::nullopt},
    };
    for (const auto &row : rows) {
        const Project project{row.walls};
        EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::chainMotor, row.rate, GearCategory::riggingHanging)), row.qty)
            << row.what;
    }
}

// The rate is a section length in metres, and each screen's width is divided by it and rounded up.
// In imperial mode the section is first rounded to whole feet, at least one: 3 m becomes 10 ft, so
// 63.5 m (208.3 ft) needs 21 sections where metric needs 22. Rounding happens per screen: two 10 m
// screens at 3 m give 4 + 4 = 8, while their joint 20 m would give 7.
TEST(GearEngine, ScreenWidthSectionsInMetresOrWholeFeet)
{
    using C = GearCategory;
    // At 500 mm a panel, 63.5 m is a width at which the rounding of the section length shows:
    // 21.17 metric sections against 20.83 imperial ones.
    const ScreenWall wide = makeScreen(ProductType::graphite, 127, 2);   // 63.5 m
    const ScreenWall twenty = makeScreen(ProductType::graphite, 20, 2);  // 10 m
    const ScreenWall carbon = makeScreen(ProductType::carbon3, 10, 2);   // 600 mm panels: 6 m
    ScreenWall custom = customWall(QString(), QStringLiteral("Wide"), 20, 2);
    custom.customSpec->panelWidthMM = 1000; // the catalogue's 500 mm still counts
    const ScreenWall floor = makeScreen(ProductType::graphite, 20, 2).withRigging(RiggingMethod::floor);
    const ScreenWall projector = makeScreen(ProductType::projector, 6, 1);

    const struct { const char *what; std::vector<ScreenWall> walls; double rate; C category; bool metric;
                   std::optional<int64_t> qty; } rows[] = {
        {"10 m metric", {twenty}, 3, C::riggingHardware, true, 4},
        {"10 m imperial", {twenty}, 3, C::riggingHardware, false, 4},
        {"63.5 m metric", {wide}, 3, C::riggingHardware, true, 22},
        {"63.5 m imperial", {wide}, 3, C::riggingHardware, false, 21},
        {"carbon panels", {carbon}, 3, C::riggingHardware, true, 2},
        {"custom uses 500 mm", {custom}, 3, C::riggingHardware, true, 4},
        {"rate 0 means 1 m", {twenty}, 0, C::riggingHardware, true, 10},
        {"rate 0 imperial means 3 ft", {twenty}, 0, C::riggingHardware, false, 11},
        {"below half a foot is one foot", {twenty}, 0.1, C::riggingHardware, false, 33},
        {"hardware counts hanging screens only", {floor, projector}, 3, C::riggingHardware, true, std::nullopt},
        {"floor category counts floor screens", {floor, twenty}, 3, C::riggingFloor, true, 4},
        {"other categories count all but projectors", {floor, twenty, projector}, 3, C::signal, true, 8},
    };
    for (const auto &row : rows) {
        Project project{row.walls};
        project.useMetric = row.metric;
        EXPECT_EQ(project.quantity(makeTemplate(QuantityMode::perScreenWidth, row.rate, row.category)), row.qty) << row.what;
    }
}

// Screens are counted here, not units, so the two SX40 walls give 2 although small walls could
// share a processor. The projector names the SX40 as well but is left out.
TEST(GearEngine, PerScreenProcessorRulesCountNonProjectorScreens)
{
    using M = QuantityMode;
    using P = ProcessorType;
    const Project project{{makeScreen(ProductType::graphite, 2, 2).withRigging(RiggingMethod::hanging).withProcessor(P::bromptonSX40),
                           makeScreen(ProductType::graphite, 2, 2).withRigging(RiggingMethod::hanging).withProcessor(P::bromptonSX40),
                           makeScreen(ProductType::projector, 1, 1).withRigging(RiggingMethod::hanging).withProcessor(P::bromptonSX40),
                           makeScreen(ProductType::graphite, 2, 2).withRigging(RiggingMethod::hanging).withProcessor(P::bromptonSQ200),
                           makeScreen(ProductType::graphite, 2, 2).withRigging(RiggingMethod::hanging).withProcessor(P::novaMCTRL4K)}};
    EXPECT_EQ(project.quantity(makeTemplate(M::perSX40Screen, 1)), 2);
    // The rate applies to the total: 2 × 1.5 = 3. Rounding up for each screen would give 4.
    EXPECT_EQ(project.quantity(makeTemplate(M::perSX40Screen, 1.5)), 3);
    EXPECT_EQ(project.quantity(makeTemplate(M::perSQ200Screen, 1)), 1);
    EXPECT_EQ(project.quantity(makeTemplate(M::perMCTRL4KScreen, 1)), 1);
    EXPECT_EQ(project.quantity(makeTemplate(M::perM2BScreen, 1)), std::nullopt);
}

// Unit rules go by the processors that groups and pools need, not by the number of screens. Each
// rule is tried on its own processor and then the others on that same project, so a rule wired to
// the wrong processor shows up as a missing or an extra line.
TEST(GearEngine, UnitRulesSumTheProcessorCountOfEachGroupOfTheirProcessor)
{
    using M = QuantityMode;
    using P = ProcessorType;
    const struct { M mode; P processor; } rules[] = {
        {M::perMCTRL4KUnit, P::novaMCTRL4K},  {M::perVX1000Unit, P::novaVX1000}, {M::perVX4SUnit, P::novaVX4S},
        {M::perMCTRL660Unit, P::novaMCTRL660Pro}, {M::perCLX4Unit, P::colorlightX4}, {M::perCLX16Unit, P::colorlightX16},
        {M::perCLX20Unit, P::colorlightX20}, {M::perCLX26Unit, P::colorlightX26}, {M::perCLX40Unit, P::colorlightX40},
        {M::perHeliosUnit, P::megapixelHelios}, {M::perSX40Unit, P::bromptonSX40}, {M::perSQ200Unit, P::bromptonSQ200},
        {M::perM2BUnit, P::bromptonM2B},
    };
    for (const auto &rule : rules) {
        // A small screen fits one unit; processor redundancy doubles it.
        ScreenWall wall = makeScreen(ProductType::blackOnyx, 2, 2).withRigging(RiggingMethod::hanging).withProcessor(rule.processor);
        wall.processorRedundancy = true;
        // The projector stands on the processor under test; if its group counted, the results
        // below would be above 2 and 16.
        const ScreenWall projector = makeScreen(ProductType::projector, 1, 1).withRigging(RiggingMethod::hanging).withProcessor(rule.processor);
        const Project project{{wall, projector}};
        EXPECT_EQ(project.quantity(makeTemplate(rule.mode, 1)), 2) << storedText(rule.mode).toStdString();
        EXPECT_EQ(project.quantity(makeTemplate(rule.mode, 8)), 16) << storedText(rule.mode).toStdString();
        for (const auto &other : rules) {
            if (other.mode != rule.mode) {
                EXPECT_EQ(project.quantity(makeTemplate(other.mode, 1)), std::nullopt)
                    << storedText(other.mode).toStdString() << " on " << storedText(rule.processor).toStdString();
            }
        }
    }

    // Two Helios groups count one unit each, until they share a pool: then the pool's one unit.
    const QUuid pool = QUuid::createUuid();
    ScreenWall a = makeScreen(ProductType::blackOnyx, 2, 2).withRigging(RiggingMethod::hanging).withProcessor(P::megapixelHelios);
    ScreenWall b = a;
    // The copy needs an id of its own to be a second screen.
    b.id = QUuid::createUuid();
    // The extra parentheses are needed because the preprocessor splits macro arguments at commas
    // inside braces; those in Project{{a, b}} would otherwise give EXPECT_EQ too many arguments.
    EXPECT_EQ((Project{{a, b}}.quantity(makeTemplate(M::perHeliosUnit, 1))), 2);
    a.processorPoolID = pool;
    b.processorPoolID = pool;
    EXPECT_EQ((Project{{a, b}}.quantity(makeTemplate(M::perHeliosUnit, 1))), 1);

    // A screen 5280 px wide needs two SX40 units, one line for both; a screen on its own adds
    // its spare units, each with its backup; a group's members share the group's units.
    ScreenWall wide = makeScreen(ProductType::roeBO2, 30, 8);
    EXPECT_EQ(Project{{wide}}.quantity(makeTemplate(M::perSX40Unit, 1)), 2);
    EXPECT_EQ(Project{{wide}}.quantity(makeTemplate(M::perSX40Screen, 1)), 1);
    wide.extraProcessors = 1;
    wide.processorRedundancy = true;
    // The spare joins the calculated units before the backups are added: (2 + 1) × 2 = 6.
    EXPECT_EQ(Project{{wide}}.quantity(makeTemplate(M::perSX40Unit, 1)), 6);
    const QUuid group = QUuid::createUuid();
    const ScreenWall left = makeScreen(ProductType::roeBO2, 4, 2).inGroup(group);
    ScreenWall right = makeScreen(ProductType::roeBO2, 4, 2).inGroup(group);
    // Group offsets are in pixels. The 30 panel screen above is 5280 px wide, so a panel has 176
    // px, and 4 × 176 = 704 puts this screen directly to the right of the other.
    right.groupPanelCol = 704;
    const Project shared{{left, right}, std::vector<ProcessorGroup>{ProcessorGroup::fromMembers({left, right})}};
    // The pair needs one unit when its members arrive in one group, while the screen rule in the
    // next check still counts 2. The group has to be passed explicitly, as the default would give
    // each wall a group of its own.
    EXPECT_EQ(shared.quantity(makeTemplate(M::perSX40Unit, 1)), 1);
    EXPECT_EQ(shared.quantity(makeTemplate(M::perSX40Screen, 1)), 2);
}

// Each distribution rule belongs to one processor family and ignores screens on the others.
// Without a wiring the number follows from the calculated ports; once a wiring stands, it follows
// from the sections that the wiring really uses.
TEST(GearEngine, DistributionRulesCountTheUnitsThePortsOrTheWiringNeed)
{
    using M = QuantityMode;
    // 30 × 8 ROE Black Onyx 2 at 50 Hz with redundancy: 15 primary ports on one unit's 2 XD
    // boxes, doubled.
    const ScreenWall sx40 =
        makeScreen(ProductType::roeBO2, 30, 8).with([](ScreenWall &w) { w.frequency = Frequency::hz50; });
    EXPECT_EQ(Project{{sx40}}.quantity(makeTemplate(M::perXDBox, 1)), 4);
    EXPECT_EQ(Project{{sx40}}.quantity(makeTemplate(M::perQDSUnit, 1)), std::nullopt);
    EXPECT_EQ(Project{{sx40}}.quantity(makeTemplate(M::perHeliosSwitch, 1)), std::nullopt);

    // Wired over sections A and C of unit 0 and A of unit 1: three boxes, whatever the ports.
    ScreenWall wired = makeScreen(ProductType::roeBO2, 3, 1);
    // With backups off, the result below can come from nothing but the sections named in the
    // wiring.
    wired.redundancy = false;
    SignalWiringData wiring;
    // A box is identified by the processor index and the section together. Section A of unit 0 and
    // section A of unit 1 are therefore two boxes, although the letter and the port number are the
    // same.
    wiring.assignments.push_back({XDPortID{0, XDSection::a, 1}, {PanelCoord{0, 0, wired.id}}});
    wiring.assignments.push_back({XDPortID{0, XDSection::c, 1}, {PanelCoord{1, 0, wired.id}}});
    wiring.assignments.push_back({XDPortID{1, XDSection::a, 1}, {PanelCoord{2, 0, wired.id}}});
    wired.signalWiring = wiring;
    EXPECT_EQ(Project{{wired}}.quantity(makeTemplate(M::perXDBox, 1)), 3);

    // A Helios screen's switches carry 12 ports each: 20 primary ports take 2 switches, their
    // backups 2 more.
    const ScreenWall helios =
        makeScreen(ProductType::roeBlackPearl2V2, 20, 10).withProcessor(ProcessorType::megapixelHelios).with([](ScreenWall &w) {
            w.frequency = Frequency::hz50;
            w.heliosSwitchMode = HeliosSwitchMode::oneGbE;
        });
    EXPECT_EQ(Project{{helios}}.quantity(makeTemplate(M::perHeliosSwitch, 1)), 4);
    // One unit is enough for this screen, so a rate of 8 gives exactly 8.
    EXPECT_EQ(Project{{helios}}.quantity(makeTemplate(M::perHeliosUnit, 8)), 8);

    const ScreenWall sq200 = makeScreen(ProductType::roeBO2, 30, 8).withProcessor(ProcessorType::bromptonSQ200);
    // This check sets a lower bound instead of an exact number: it shows that the rule responds to
    // the SQ200, not how many units the ports need.
    EXPECT_GE(Project{{sq200}}.quantity(makeTemplate(M::perQDSUnit, 1)).value_or(0), 1);
    EXPECT_EQ(Project{{sq200}}.quantity(makeTemplate(M::perXDBox, 1)), std::nullopt);
}

// Despite its name, the rule counts processor units: two screens that share a pool give 1, and a
// single screen wired over two units gives 2.
TEST(GearEngine, S8UnitsMergePoolsAndFollowTheWiring)
{
    auto s8 = [] { return makeScreen(ProductType::blackOnyx, 2, 1).withRigging(RiggingMethod::hanging).withProcessor(ProcessorType::bromptonS8); };
    const GearTemplate t = makeTemplate(QuantityMode::perS8Screen, 1);

    ScreenWall a = s8();
    ScreenWall b = s8();
    EXPECT_EQ((Project{{a, b}}.quantity(t)), 2);

    const QUuid pool = QUuid::createUuid();
    a.processorPoolID = pool;
    b.processorPoolID = pool;
    const std::vector<ProcessorGroup> pooled = loneGroups({a, b});
    // The expected figure comes from processorCount itself, so that the gear list and the pool
    // calculation have to agree. The check for 1 after it keeps the comparison from passing on a
    // figure that is wrong in both.
    const int64_t poolUnits = processorCount(ProcessorPool{pool, pooled});
    EXPECT_EQ(poolUnits, 1);
    EXPECT_EQ((Project{{a, b}, pooled}.quantity(t)), poolUnits);

    // Wired over processor indexes 0 and 1: two units, although one would do by calculation.
    ScreenWall wired = s8();
    wired.redundancy = false;
    SignalWiringData wiring;
    wiring.assignments.push_back({XDPortID{0, XDSection::a, 1}, {PanelCoord{0, 0, wired.id}}});
    wiring.assignments.push_back({XDPortID{1, XDSection::a, 1}, {PanelCoord{1, 0, wired.id}}});
    wired.signalWiring = wiring;
    EXPECT_EQ((Project{{wired}}.quantity(t)), 2);

    // Other processors and projector groups count nothing.
    const Project others{{makeScreen(ProductType::graphite, 2, 2), makeScreen(ProductType::projector, 1, 1).withRigging(RiggingMethod::hanging).withProcessor(ProcessorType::bromptonS8)}};
    EXPECT_EQ(others.quantity(t), std::nullopt);
}

// The count covers the cables between distribution and panels: primary ports and backup ports, but
// not the copies held on a backup processor. A standing wiring replaces the calculated figure for
// its screen.
TEST(GearEngine, SignalPortsCountTheWiredOrCalculatedPortFigure)
{
    const GearTemplate t = makeTemplate(QuantityMode::perSignalPort, 1);
    // Graphite 10 × 5 on an SX40 at 60 Hz, 10 bit, with redundancy: one port per column, doubled.
    const ScreenWall calculated = makeScreen(ProductType::graphite, 10, 5);
    EXPECT_EQ(Project{{calculated}}.quantity(t), 20);

    // A standing wiring counts the ports it uses, backup ports included, as the project's
    // total does: two chains on A1 and A2, backed up on B1 and B2.
    ScreenWall wired = makeScreen(ProductType::graphite, 2, 1);
    SignalWiringData wiring;
    for (int64_t c = 0; c < 2; ++c) {
        wiring.assignments.push_back({XDPortID{0, XDSection::a, c + 1}, {PanelCoord{c, 0, wired.id}}});
        // The same panel is fed from section B under the same port number. The backup uses a port
        // of its own, so two chains occupy four ports.
        wiring.assignments.push_back({XDPortID{0, XDSection::b, c + 1}, {PanelCoord{c, 0, wired.id}}});
    }
    wired.signalWiring = wiring;
    EXPECT_EQ(Project{{wired}}.quantity(t), 4);
    // The copies on a backup SX40 feed the same panels: no more cables.
    ScreenWall backedUp = wired;
    backedUp.processorRedundancy = true;
    // The loop reads the local wiring, not the list inside backedUp. Appending to the vector being
    // iterated could reallocate it and invalidate the iterators. Taking each assignment by value
    // leaves the original's processor index alone.
    for (SignalPortAssignment copy : wiring.assignments) {
        copy.portID.processorIndex = 1;
        backedUp.signalWiring->assignments.push_back(copy);
    }
    EXPECT_EQ(Project{{backedUp}}.quantity(t), 4);

    // The rate applies to the sum of both screens, one calculated and one wired: (20 + 4) × 0.5 =
    // 12.
    EXPECT_EQ((Project{{calculated, wired}}.quantity(makeTemplate(QuantityMode::perSignalPort, 0.5))), 12);
    EXPECT_EQ(Project{{makeScreen(ProductType::projector, 2, 1)}}.quantity(t), std::nullopt);
}

// A half row is taken off the full product and booked on its half-height partner. Graphite 10 × 5
// with a half last row gives 4 × 10 = 40 full panels and 10 halves, and the separate 3 × 2 screen
// of halves brings those to 16. Lightking splits the same way: two full rows give 8, the half row
// 4.
TEST(GearEngine, ProductPanelsCountFullRowsAndTheHalfRowsOfTheHalfProduct)
{
    ScreenWall graphite = makeScreen(ProductType::graphite, 10, 5);
    graphite.lastRowHalf = true;
    const ScreenWall half = makeScreen(ProductType::graphiteHalf, 3, 2);
    ScreenWall lightking = makeScreen(ProductType::lightkingRD28L, 4, 3);
    lightking.firstRowHalf = true;
    const Project project{{graphite, half, lightking}};

    // The template's name is the key to the product here and must match exactly. Another letter
    // case, or a plain x in place of the multiplication sign, finds nothing.
    auto named = [](const QString &name) { return makeTemplate(QuantityMode::perProductPanel, 1, GearCategory::fixtures, name); };
    EXPECT_EQ(project.quantity(named(QStringLiteral("ROE Graphite"))), 40);
    EXPECT_EQ(project.quantity(named(QStringLiteral("ROE Graphite Half"))), 10 + 6);
    EXPECT_EQ(project.quantity(named(QString::fromUtf16(u"Lightking RD2.8 (500\u00D71000)"))), 8);
    EXPECT_EQ(project.quantity(named(QStringLiteral("Lightking RD2.8"))), 4);
    EXPECT_EQ(project.quantity(named(QStringLiteral("roe graphite"))), std::nullopt);
    EXPECT_EQ(project.quantity(named(QStringLiteral("Lightking RD2.8 (500x1000)"))), std::nullopt);
    EXPECT_EQ(project.quantity(named(QStringLiteral("ROE Black Onyx 3"))), std::nullopt);
}

// A jump is a step from one column to another within a power chain. A screen that no wiring covers
// is taken as one run across its width, so 8 columns need 7 jumps. A projector needs none.
TEST(GearEngine, InterColumnJumpsFromPowerChainsOrScreenWidth)
{
    const GearTemplate t = makeTemplate(QuantityMode::interColumnJumps, 1, GearCategory::power);
    EXPECT_EQ(Project{{makeScreen(ProductType::graphite, 8, 2)}}.quantity(t), 7);
    EXPECT_EQ(Project{{makeScreen(ProductType::projector, 8, 1)}}.quantity(t), std::nullopt);

    ScreenWall routed = makeScreen(ProductType::graphite, 8, 2);
    PowerWiringData power;
    PowerDistro distro = PowerDistro::create(0);
    const QUuid id = routed.id;
    // The columns visited are 0, 0, 1, 1, 2. Steps within a column don't count, which leaves two
    // jumps; the chain 5, 6 on the next output adds the third. Nothing is counted between the end
    // of one chain and the start of another.
    distro.socapexOutputs[0].circuits[0].panelChain = {{0, 0, id}, {0, 1, id}, {1, 1, id}, {1, 0, id}, {2, 0, id}};
    distro.socapexOutputs[1].circuits[2].panelChain = {{5, 0, id}, {6, 0, id}};
    power.distros.push_back(distro);
    routed.powerWiring = power;
    EXPECT_EQ(Project{{routed}}.quantity(t), 3);

    ScreenWall noDistros = makeScreen(ProductType::graphite, 8, 2);
    // A wiring without distros still counts as a wiring: the screen has no chains, so it gives no
    // jumps and does not fall back to its width.
    noDistros.powerWiring = PowerWiringData{};
    EXPECT_EQ(Project{{noDistros}}.quantity(t), std::nullopt);
    EXPECT_EQ((Project{{noDistros, makeScreen(ProductType::graphite, 3, 1)}}.quantity(t)), 2);

    // A group's wiring, stored on its first screen, names the panels of the second: their jumps
    // are its chains', the second screen is not counted as unwired as well.
    const QUuid group = QUuid::createUuid();
    ScreenWall first = makeScreen(ProductType::graphite, 4, 1).inGroup(group);
    const ScreenWall second = makeScreen(ProductType::graphite, 6, 1).inGroup(group);
    PowerDistro shared = PowerDistro::create(0);
    // The step from column 3 of the first screen to column 0 of the second is a jump too, so this
    // chain of six panels has five. Counting the second screen by its width as well would add 5
    // and give 13 instead of 8.
    shared.socapexOutputs[0].circuits[0].panelChain = {{0, 0, first.id}, {1, 0, first.id}, {2, 0, first.id},
                                                        {3, 0, first.id}, {0, 0, second.id}, {1, 0, second.id}};
    shared.socapexOutputs[0].circuits[1].panelChain = {{2, 0, second.id}, {3, 0, second.id}, {4, 0, second.id},
                                                        {5, 0, second.id}};
    first.powerWiring = PowerWiringData{{shared}};
    EXPECT_EQ((Project{{first, second}}.quantity(t)), 5 + 3);
    // A screen the wiring leaves out is still counted by its width.
    EXPECT_EQ((Project{{first, second, makeScreen(ProductType::graphite, 3, 1)}}.quantity(t)), 5 + 3 + 2);
}

// The rate is truncated as for a fixed quantity, so 1.5 gives 1. The half-height product satisfies
// the condition as well.
TEST(GearEngine, GraphiteRuleNeedsAGraphiteScreen)
{
    const GearTemplate t = makeTemplate(QuantityMode::ifGraphiteExists, 1.5, GearCategory::accessories);
    EXPECT_EQ(Project{{makeScreen(ProductType::graphite, 2, 2)}}.quantity(t), 1);
    EXPECT_EQ(Project{{makeScreen(ProductType::graphiteHalf, 2, 2)}}.quantity(t), 1);
    EXPECT_EQ(Project{{makeScreen(ProductType::blackOnyx, 2, 2)}}.quantity(t), std::nullopt);
}

// Panels of one product are added up over its screens before the spares are taken: 96 + 4 = 100
// gives 5. Spares round up, so 41 panels (2.05) get 3, while 40 get exactly 2.
TEST(GearEngine, CustomProductLinesOnePerProductWithFivePercentSpares)
{
    ScreenWall first = customWall(QStringLiteral("Acme"), QStringLiteral("Tile"), 12, 8);
    ScreenWall second = first; // the same product on another screen
    second.id = QUuid::createUuid();
    second.widthPanels = 1;
    second.heightRows = 4;
    ScreenWall nameOnly = customWall(QString(), QStringLiteral("Bare"), 5, 8);
    ScreenWall noSpec = makeScreen(ProductType::custom, 41, 1);
    // Zero columns make zero panels, so this product gets no line, which leaves three custom lines
    // after the one from the template.
    ScreenWall empty = customWall(QStringLiteral("Zed"), QStringLiteral("Empty"), 0, 4);

    const Project project{{first, makeScreen(ProductType::graphite, 2, 2), nameOnly, second, noSpec, empty}};
    const auto items = project.run({makeTemplate(QuantityMode::fixed, 1)});
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].insertionOrder, 0);

    struct Line { QString name; int64_t calculated, spare, order; };
    // A screen without a spec has an empty sort label and comes first.
    const Line expected[] = {
        {QStringLiteral("Custom LED Tile"), 41, 3, 10001},
        {QStringLiteral("Acme Tile"), 100, 5, 10002},
        {QStringLiteral("Bare"), 40, 2, 10003},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const GearItem &item = items[i + 1];
        EXPECT_EQ(item.name, expected[i].name);
        EXPECT_EQ(item.category, GearCategory::fixtures);
        EXPECT_EQ(item.calculated, expected[i].calculated);
        EXPECT_EQ(item.spare, expected[i].spare);
        EXPECT_EQ(item.notes, QStringLiteral("Custom product"));
        EXPECT_EQ(item.insertionOrder, expected[i].order);
        EXPECT_FALSE(item.manualAdditionID);
    }

    // An empty template list still gives the custom lines, numbered from 10000.
    const auto alone = Project{{customWall(QStringLiteral("Acme"), QStringLiteral("Tile"), 12, 8)}}.run({});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].name, QStringLiteral("Acme Tile"));
    EXPECT_EQ(alone[0].calculated, 96);
    EXPECT_EQ(alone[0].spare, 5);
    // With no template lines ahead of it, the first custom line has exactly the base number.
    EXPECT_EQ(alone[0].insertionOrder, 10000);
}

TEST(GearEngine, CustomProductLinesSortByCodePointsOfComposedLabels)
{
    // Upper case before lower case; a decomposed accent sorts as its composed letter (U+00C1,
    // after every ASCII letter); a character beyond U+FFFF sorts after U+FF01 by code point,
    // although its UTF-16 form begins with a lower surrogate unit.
    const QString labels[] = {
        QString::fromUtf16(u"A\u0301rbol"),
        QStringLiteral("alpha"),
        QString::fromUtf16(u"\U0001F600 Smile"),
        QStringLiteral("Zeta"),
        QString::fromUtf16(u"\uFF01 Wide"),
        QStringLiteral("Beta"),
    };
    Project project;
    for (const QString &label : labels)
        project.walls.push_back(customWall(QString(), label, 1, 1));

    QStringList names;
    // Names are composed before the comparison, so the check concerns the order alone and does not
    // depend on whether a line keeps the accent in its decomposed form.
    for (const GearItem &item : project.run({}))
        names << item.name.normalized(QString::NormalizationForm_C);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Beta"), QStringLiteral("Zeta"), QStringLiteral("alpha"),
                                  QString::fromUtf16(u"\u00C1rbol"), QString::fromUtf16(u"\uFF01 Wide"),
                                  QString::fromUtf16(u"\U0001F600 Smile")}));

    // The sort label of a group without a spec is empty and comes first.
    const CustomProductGroup none{QUuid::createUuid(), {makeScreen(ProductType::custom, 1, 1)}};
    const CustomProductGroup named{QUuid::createUuid(), {customWall(QString(), QStringLiteral("A"), 1, 1)}};
    EXPECT_TRUE(customProductGroupPrecedes(none, named));
    EXPECT_FALSE(customProductGroupPrecedes(named, none));
    // Sorting needs a strict order, in which a group must not precede itself.
    EXPECT_FALSE(customProductGroupPrecedes(none, none));
}

// Screens are joined by the id of their specification, not by name, and stay in the order in which
// they were passed.
TEST(GearEngine, GroupingByCustomProductKeepsScreenOrder)
{
    ScreenWall a = customWall(QStringLiteral("M"), QStringLiteral("N"), 1, 1);
    // The copy keeps the id of the specification, which is what puts both walls under one key. The
    // new screen id set next makes them two screens, so the order within the group can be checked.
    ScreenWall b = a;
    b.id = QUuid::createUuid();
    const ScreenWall loneA = makeScreen(ProductType::custom, 1, 1);
    const ScreenWall loneB = makeScreen(ProductType::custom, 1, 1);
    const auto groups = groupWallsByCustomProduct({a, loneA, b, loneB});
    ASSERT_EQ(groups.size(), 3u); // screens without a spec stand alone
    // A missing key makes at() throw and the test fail, where operator[] would quietly insert an
    // empty group.
    const auto &shared = groups.at(a.customSpec->id);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0].id, a.id);
    EXPECT_EQ(shared[1].id, b.id);
}

// Converting NaN, an infinity or 1e300 to a 64-bit integer is undefined behaviour in C++, so rules
// have to recognise such values before converting. The test goes through all quantity modes, so a
// newly added mode is included and needs a project on which it yields a line.
TEST(GearEngine, RatesWithoutAWholeValueGiveNoLineInsteadOfFailing)
{
    // A project on which every rule yields a line at rate 1.
    ScreenWall graphite = makeScreen(ProductType::graphite, 6, 3);
    graphite.lastRowHalf = true;
    ScreenWall floor = makeScreen(ProductType::blackOnyx, 4, 2).withRigging(RiggingMethod::floor).withProcessor(ProcessorType::bromptonSQ200);
    ScreenWall uhd = makeScreen(ProductType::projector, 1, 1);
    // The 4K resolution gives the rule for such projectors something to count; the other projector
    // screen has no settings.
    uhd.projectorSpec = ProjectorSpec{ProjectorResolution::fourK, 600, 600};
    Project project{{graphite, floor, makeScreen(ProductType::projector, 2, 1), uhd}};
    // The first two walls already stand on the SX40 and the SQ200. The loop adds one small screen
    // for each remaining processor, so the rules for single processors all have a screen.
    for (const ProcessorType processor : allCases<ProcessorType>()) {
        if (processor != ProcessorType::bromptonSX40 && processor != ProcessorType::bromptonSQ200)
            project.walls.push_back(makeScreen(ProductType::graphite, 2, 1).withRigging(RiggingMethod::hanging).withProcessor(processor));
    }
    project.totalAmps = 1000;
    project.socapexOutputs = 4;
    project.useMetric = false;

    const double huge = 1e300;
    for (const QuantityMode mode : allCases<QuantityMode>()) {
        GearTemplate t = makeTemplate(mode, 1);
        // This rule reads its rate as a distro size, and 1 is not one of the sizes.
        if (mode == QuantityMode::socapexDistro)
            t.rate = 400;
        if (mode == QuantityMode::perProductPanel)
            t.name = QStringLiteral("ROE Graphite");
        // An ordinary rate must yield a line first. Otherwise a missing line below could be due to
        // the project and would say nothing about the rate.
        ASSERT_TRUE(project.quantity(t).has_value()) << storedText(mode).toStdString();

        for (const double rate : {kNaN, kInf, -kInf, huge}) {
            t.rate = rate;
            // Stays empty, meaning no line, unless a branch below sets it. NaN and minus infinity
            // fail the test for being greater than 0, so perScreenWidth treats them like rate 0
            // and falls back to 1 m sections; plus infinity passes that test and gives no line.
            std::optional<int64_t> expected;
            if (mode == QuantityMode::socapexCable)
                expected = 4; // the rate is not used
            else if (mode == QuantityMode::perScreenWidth && !(rate > 0))
                expected = project.quantity(makeTemplate(mode, 1.0)); // 1 m sections
            else if (mode == QuantityMode::perScreenWidth && std::isfinite(rate))
                expected = std::nullopt; // no whole number of feet
            EXPECT_EQ(project.quantity(t), expected) << storedText(mode).toStdString() << " rate " << rate;
        }
    }
}

// The whole list of a small mixed project with the built-in library, figured by hand:
// A  ROE Graphite 10 × 5, last row half, hanging, SX40 with redundancy: 20 ports;
// B  ROE Black Onyx 3 6 × 4, floor, MCTRL4K without redundancy: 2 ports, 1 unit;
// C  projectors 2 × 1, hanging, without projector settings (1080p);
// D  custom "Acme Tile One" 12 × 8 (192 px), floor, Colorlight X4 without redundancy: 6 ports,
//    2 units (3,538,944 pixels over 2,621,440 per unit);
// 250 A of power, 5 Socapex outputs, imperial units.
TEST(GearEngine, CompleteListOfASmallMixedProject)
{
    ScreenWall a = makeScreen(ProductType::graphite, 10, 5);
    // The half row moves 10 panels from ROE Graphite to ROE Graphite Half, but the jumper lines
    // still count all 50 positions.
    a.lastRowHalf = true;
    ScreenWall b = makeScreen(ProductType::blackOnyx, 6, 4).withRigging(RiggingMethod::floor).withProcessor(ProcessorType::novaMCTRL4K);
    b.redundancy = false;
    const ScreenWall c = makeScreen(ProductType::projector, 2, 1);
    ScreenWall d = customWall(QStringLiteral("Acme"), QStringLiteral("Tile One"), 12, 8);
    // On the floor, D adds its 12 columns to B's 6: 18 base plates, and 36 uprights at two for
    // each column.
    d.rigging = RiggingMethod::floor;
    d.processorType = ProcessorType::colorlightX4;
    d.redundancy = false;

    Project project{{a, b, c, d}};
    // One 200 A distro carries 160 A, and the remaining 90 A need two 100 A distros at 80 A each.
    project.totalAmps = 250;
    project.socapexOutputs = 5;
    project.useMetric = false;
    const auto items = project.run(builtInGearTemplates());

    struct Line { const char16_t *name; int64_t calculated, spare, order; };
    // The last column is the template's index in the built-in library, so a gap marks a template
    // that gave no line; 1 is missing, for example, because there is no 4K projector. The custom
    // line is numbered differently: 10000 plus the 28 template lines actually produced, not plus
    // the size of the library.
    const Line expected[] = {
        {u"HD Projector", 2, 0, 0}, // C's two projectors, 1080p without settings; no 4K line
        {u"Chain Motor (1T)", 5, 0, 2}, // A: 3 by width; C: the minimum of 2
        {u"Hanging Hardware Kit", 10, 0, 3},
        {u"Safety Cable", 10, 0, 4},
        {u"Ground Support Base Plate", 18, 0, 5},
        {u"Ground Support Upright", 36, 0, 6},
        {u"Truss Section (3m)", 2, 0, 7}, // 5 m over 10 ft
        {u"Brompton Tessera SX40 Processor", 1, 0, 8},
        {u"Novastar MCTRL4K Processor", 1, 0, 12},
        {u"Colorlight X4 Processor", 2, 0, 16},
        {u"Ethernet Cat5e Cable", 28, 5, 24},
        {u"Brompton Tessera XD Distribution Unit", 2, 0, 25}, // A's 10 primary ports on one box, doubled
        {u"6' HDMI Cable", 8, 0, 27}, // two for each of the 4 units: 1 SX40, 1 MCTRL4K, 2 X4
        {u"Opticon Duo Fiber / Cat6a Cable", 4, 0, 28}, // two links for each of A's 2 XD boxes
        {u"Ethercon Jumper", 170, 0, 29}, // 50 + 24 + 96
        {u"Socapex Distro (200A)", 1, 0, 31},
        {u"Socapex Distro (100A)", 2, 0, 32},
        {u"Socapex Cable", 5, 0, 33},
        {u"15' Socapex Breakout to NAC3FX-W TRUE1 (Female)", 5, 0, 34},
        {u"TRUE1 Jumper", 170, 0, 35},
        {u"PowerCON TRUE1 Cable (6m)", 25, 2, 36}, // 9 + 5 + 11
        {u"DeWALT 3 x 360 Line Laser", 1, 0, 37},
        {u"24\" Level", 1, 0, 38},
        {u"Dead-Blow Mallet ( LED Only )", 1, 0, 39},
        {u"ROE GP Service Vacuum Kit", 1, 0, 40},
        {u"ROE Graphite", 40, 0, 41},
        {u"ROE Graphite Half", 10, 0, 42},
        {u"ROE Black Onyx 3", 24, 0, 44},
        {u"Acme Tile One", 96, 5, 10028}, // after 28 template lines
    };
    // The size is asserted first so that the loop can't read past the end of the expected table.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const QString name = QString::fromUtf16(expected[i].name);
        EXPECT_EQ(items[i].name, name) << "line " << i;
        EXPECT_EQ(items[i].calculated, expected[i].calculated) << name.toStdString();
        EXPECT_EQ(items[i].spare, expected[i].spare) << name.toStdString();
        EXPECT_EQ(items[i].insertionOrder, expected[i].order) << name.toStdString();
    }
}

// A group that mixes LED screens and projectors orders the LED screens' ports, units and
// distribution units wherever the projector stands among the members, even where it joined on
// another processor; a group of projectors alone orders none.
TEST(GearEngine, AGroupOrdersItsLedScreensWhateverMemberStandsFirst)
{
    using M = QuantityMode;
    using P = ProcessorType;
    const QUuid id = QUuid::createUuid();
    const ScreenWall carbon = makeScreen(ProductType::roeCarbon5, 4, 3).withProcessor(P::colorlightX40).inGroup(id);
    const ScreenWall graphite = makeScreen(ProductType::graphite, 8, 4).withProcessor(P::bromptonSX40).inGroup(id);
    const ScreenWall projector = makeScreen(ProductType::projector, 1, 1).withProcessor(P::bromptonSX40).inGroup(id);
    // Stands on another processor than the Carbon screens, so a group that took its processor from
    // this member would order VX4S units.
    const ScreenWall carbonProjector = makeScreen(ProductType::projector, 1, 1).withProcessor(P::novaVX4S).inGroup(id);
    const struct Case
    {
        const char *name;
        std::vector<ScreenWall> ledFirst;
        std::vector<ScreenWall> projectorFirst;
        M unitRule;
        std::optional<int64_t> ports, units;
    } cases[] = {
        {"Graphite 8 x 4 on SX40", {graphite, projector}, {projector, graphite}, M::perSX40Unit, 16, 1},
        {"three Carbon 5 on X40, the projector on a VX4S",
         {carbon, carbon, carbon, carbonProjector},
         {carbonProjector, carbon, carbon, carbon},
         M::perCLX40Unit,
         6,
         1},
        {"projectors alone", {projector, carbonProjector}, {carbonProjector, projector}, M::perSX40Unit, std::nullopt,
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &members : {c.ledFirst, c.projectorFirst}) {
            // All members go into one explicit group; the default lone groups would make their
            // order irrelevant.
            const Project project{members, std::vector<ProcessorGroup>{ProcessorGroup::fromMembers(members)}};
            EXPECT_EQ(project.quantity(makeTemplate(M::perSignalPort, 1)), c.ports);
            EXPECT_EQ(project.quantity(makeTemplate(c.unitRule, 1)), c.units);
            // No VX4S may appear in any of the cases, since a projector is the only member that
            // names it.
            EXPECT_EQ(project.quantity(makeTemplate(M::perVX4SUnit, 1)), std::nullopt);
            // A group survives the filter when it has at least one LED screen. In this table the
            // cases with an expected port count are exactly those, so that field also tells
            // whether one group or none is left.
            EXPECT_EQ(nonProjectorProcessorGroups(project.groups.value()).size(), c.ports ? 1u : 0u);
        }
    }
}
