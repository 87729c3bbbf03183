/*
 * Checks the figures the store derives from its screens: processor, panel and port counts, weight,
 * and the groups and pools that screens form. Each test builds screens by hand, passes them in
 * with setWalls and reads the totals back, so a changed screen counts only after another setWalls.
 * Screens lacking a width or a height are left out before anything is counted. Port and unit
 * counts come from the wiring when it reaches each panel concerned and from a calculation
 * otherwise, so several tests supply wiring with deliberate gaps.
 */
#include "TotalsTestSupport.h"

#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vm {
namespace {

using test::columnPanels;
using test::portsByColumns;
using test::makeScreen;

// Bases are constructed in the order listed and before members, so ClearedSettings has done its
// work by the time the store is built. The store type matters too: the tests hand in incomplete
// wiring and need setWalls to leave it as given.
class ProjectTotalsTest : public test::ClearedSettings, public ::testing::Test
{
protected:
    test::StoreKeepingWiring store;
};

// Keeps the order of the screens, so comparing two results checks order as well as membership.
std::vector<QUuid> idsOf(const std::vector<ScreenWall> &walls)
{
    std::vector<QUuid> ids;
    for (const ScreenWall &w : walls)
        ids.push_back(w.id);
    return ids;
}

// A custom 1 × 1 screen on a processor without distribution units and without redundancy
// weighs its panel plus one kilogram of per-port gear (2.2046 lb): no rigging, no per-six-columns term.
ScreenWall customScreenWeighing(double lbs)
{
    ScreenWall w = makeScreen(ProductType::custom, 1, 1);
    w.processorType = ProcessorType::novaVX1000;
    w.redundancy = false;
    CustomProduct spec;
    // The gear's 2.2046 lb are taken off here because the store adds them again. For 100.001 lb
    // the panel weighs 97.7964 lb, and for 2.2046 lb it weighs nothing.
    spec.weightLbs = lbs - 2.2046;
    w.customSpec = spec;
    return w;
}

TEST_F(ProjectTotalsTest, ActiveWallsAreTheScreensWithBothSizesInProjectOrder)
{
    const ScreenWall a = makeScreen(ProductType::graphite, 10, 5);
    const ScreenWall noColumns = makeScreen(ProductType::graphite, 0, 5);
    const ScreenWall noRows = makeScreen(ProductType::graphite, 4, 0);
    const ScreenWall projector = makeScreen(ProductType::projector, 2, 1);
    // The two screens without a size surround the valid one, so the result also shows that
    // skipping them keeps the project order. A projector counts as active like any other screen
    // with both sizes.
    store.setWalls({noColumns, a, noRows, projector});
    EXPECT_EQ(idsOf(store.activeWalls()), (std::vector<QUuid>{a.id, projector.id}));
}

TEST_F(ProjectTotalsTest, ProjectWithoutActiveScreensTotalsZero)
{
    // Carries a group and a pool id but has no columns. Ids alone must not produce a group or a
    // pool, which the empty lists below confirm.
    ScreenWall grouped = makeScreen(ProductType::graphite, 0, 5);
    grouped.processorGroupID = QUuid::createUuid();
    grouped.processorPoolID = QUuid::createUuid();
    store.setWalls({grouped, makeScreen(ProductType::graphite, 3, 0)});

    EXPECT_TRUE(store.activeWalls().empty());
    EXPECT_EQ(store.totalProcessorCount(), 0);
    EXPECT_EQ(store.totalPanelCount(), 0);
    // An exact comparison is fine here, since with no active screen there is nothing to add up.
    EXPECT_EQ(store.totalWeightLbs(), 0.0);
    EXPECT_EQ(store.totalWeightText(), QStringLiteral("0lbs"));
    EXPECT_EQ(store.totalSignalPorts(), 0);
    EXPECT_TRUE(store.processorGroups().empty());
    EXPECT_TRUE(store.processorPools().empty());
    EXPECT_EQ(store.pooledProcessorCount(), 0);
    store.setUseMetric(true);
    EXPECT_EQ(store.totalWeightText(), QStringLiteral("0kg"));
}

TEST_F(ProjectTotalsTest, ScreenWithoutSizeAddsNothingToAnyTotal)
{
    const ScreenWall a = makeScreen(ProductType::graphite, 10, 5);
    store.setWalls({a});
    const int64_t processors = store.totalProcessorCount();
    const int64_t panels = store.totalPanelCount();
    const double weight = store.totalWeightLbs();
    const int64_t ports = store.totalSignalPorts();

    // Covers a screen without columns and one without rows. The totals of the valid screen alone
    // serve as the reference, so no figures have to be worked out here.
    for (const auto &[w, h] : {std::pair<int64_t, int64_t>{0, 5}, {6, 0}}) {
        ScreenWall empty = makeScreen(ProductType::graphite, w, h);
        store.setWalls({a, empty});
        EXPECT_EQ(store.totalProcessorCount(), processors);
        EXPECT_EQ(store.totalPanelCount(), panels);
        EXPECT_EQ(store.totalWeightLbs(), weight);
        EXPECT_EQ(store.totalSignalPorts(), ports);
    }
}

TEST_F(ProjectTotalsTest, ProcessorCountIsOnePerLoneScreenAndPerGroupOrOnePerMemberWhenMirrored)
{
    struct Case
    {
        const char *what;
        bool mirrorFirst;
        bool mirrorSecond;
        bool secondMemberEmpty;
        int64_t expected;
    };
    // The mirror flag is read from the group's first screen only. Three lone screens and one
    // shared unit make 3 + 1 = 4; mirrored, each member counts, 3 + 4 = 7; and with one member
    // lacking columns it is 3 + 3 = 6. The flag on the second member alone changes nothing.
    const Case cases[] = {
        {"three lone screens and a group of four", false, false, false, 4},
        {"the group's first screen mirrored", true, false, false, 7},
        {"only a later member mirrored", false, true, false, 4},
        {"mirrored, one member without columns", true, false, true, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QUuid group = QUuid::createUuid();
        std::vector<ScreenWall> members;
        for (int i = 0; i < 4; ++i) {
            // Only the second member can lose its columns. The first stays active, so the flag it
            // carries is still read.
            ScreenWall member = makeScreen(ProductType::graphite, (i == 1 && c.secondMemberEmpty) ? 0 : 4, 2);
            member.processorGroupID = group;
            member.groupMirrorMode = (i == 0 && c.mirrorFirst) || (i == 1 && c.mirrorSecond);
            members.push_back(member);
        }
        const auto lone = [] { return makeScreen(ProductType::graphite, 4, 2); };
        // Members interleaved with the lone screens.
        const std::vector<ScreenWall> walls{lone(), members[0], lone(), members[1], members[2], lone(), members[3]};
        // The members are not next to each other in the list, so a count that only joined
        // neighbouring screens would come out too high.
        store.setWalls(walls);
        EXPECT_EQ(store.totalProcessorCount(), c.expected);
    }
}

TEST_F(ProjectTotalsTest, PanelCountCountsHalfPanelsOnlyForProductsWithHalfRows)
{
    struct Case
    {
        ProductType product;
        int64_t width, height;
        bool firstHalf, lastHalf;
        int64_t expected;
    };
    // A half row takes the place of a full one and is not added to the height. Five rows with the
    // first one half are 4 full rows of 10 and 10 half panels, 50 where half panels count and 40
    // where they do not.
    const Case cases[] = {
        {ProductType::graphite, 10, 5, true, false, 50},         // 40 full + 10 half
        {ProductType::blackOnyx, 10, 5, true, false, 40},        // half row not counted
        {ProductType::lightkingRD28L, 4, 3, true, true, 12},     // 4 full + 8 half
        {ProductType::lightkingRD28, 4, 3, true, true, 4},       // only the full row
        {ProductType::projector, 3, 1, false, false, 0},         // projectors are no panels
    };
    int64_t sum = 0;
    std::vector<ScreenWall> all;
    for (const Case &c : cases) {
        ScreenWall w = makeScreen(c.product, c.width, c.height);
        w.firstRowHalf = c.firstHalf;
        w.lastRowHalf = c.lastHalf;
        store.setWalls({w});
        EXPECT_EQ(store.totalPanelCount(), c.expected) << storedText(c.product).toStdString();
        sum += c.expected;
        all.push_back(w);
    }
    // The cases together must give the sum of the single results, 50 + 40 + 12 + 4 + 0 = 106, so a
    // product's treatment of half rows must not spill over to its neighbours.
    store.setWalls(all);
    EXPECT_EQ(store.totalPanelCount(), sum);
}

TEST_F(ProjectTotalsTest, WeightRoundsEachScreenUpToAHundredthAndTheTextTruncates)
{
    struct Case
    {
        std::vector<double> screenLbs;
        double totalLbs;
        const char *imperial;
        const char *metric;
    };
    // Raising happens per screen and before adding: 100.009 becomes 100.01 and 3.001 becomes 3.01,
    // together 103.02, whereas raising the sum 103.010 once would give 103.01. The text then drops
    // the fraction, so two screens just under 1120 kg read 1119kg.
    const Case cases[] = {
        {{1234.567}, 1234.57, "1234lbs", "559kg"}, // 559.993 kg
        {{1234.567, 1234.567}, 2469.14, "2469lbs", "1119kg"},
        {{100.001}, 100.01, "100lbs", "45kg"},     // raised, not rounded
        {{100.009, 3.001}, 103.02, "103lbs", "46kg"},
        {{2.2046}, 2.21, "2lbs", "1kg"},
    };
    for (const Case &c : cases) {
        std::vector<ScreenWall> walls;
        for (double lbs : c.screenLbs)
            walls.push_back(customScreenWeighing(lbs));
        store.setWalls(walls);
        // The setting outlives a round of the loop, and the previous round left it on metric, so
        // it is switched back before the imperial text is read.
        store.setUseMetric(false);
        EXPECT_NEAR(store.totalWeightLbs(), c.totalLbs, 1e-9);
        EXPECT_EQ(store.totalWeightText(), QString::fromLatin1(c.imperial));
        store.setUseMetric(true);
        EXPECT_EQ(store.totalWeightText(), QString::fromLatin1(c.metric));
    }
}

// A routed group's switches weigh what its plan counts (the switches its wiring uses, the figure
// every page and the gear list show), not what each member would need alone. Two Helios screens
// of four 10-row Graphite columns side by side in "Switch" mode: a column is a chain, so each
// alone takes a primary and a backup switch (4), while the group's 8 chains share switch A and
// its backup B (2).
TEST_F(ProjectTotalsTest, RoutedGroupWeighsTheDistributionUnitsItsPlanCounts)
{
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls;
    for (int i = 0; i < 2; ++i) {
        walls.push_back(makeScreen(ProductType::graphite, 4, 10)
                            .withProcessor(ProcessorType::megapixelHelios)
                            .inGroup(group)
                            .with([i](ScreenWall &w) {
                                w.bitDepth = BitDepth::bit10;
                                w.redundancy = true;
                                w.heliosRedundancyMode = HeliosRedundancyMode::seamlessSwitch;
                                // The second screen is placed 768 canvas columns to the right of
                                // the first, so the members do not lie on top of each other when
                                // they are routed together.
                                w.groupPanelCol = i * 768;
                            }));
    }
    SignalWiringData wiring;
    // The route covers both screens but is stored on the first one only, which is where the
    // group's wiring is looked up. It has to be in place before setWalls, since the store receives
    // copies.
    wiring.assignments = WiringAutoRouter::routeGroup(walls, walls.front().wiringRoutingMode, false);
    walls.front().signalWiring = wiring;
    store.setWalls(walls);

    const ProcessorGroup stored{group, store.activeWalls()};
    ASSERT_EQ(plannedDistributionUnits(stored), 2);
    // Confirms that the two ways of counting really differ here, 2 for the plan against 2 + 2 for
    // the screens alone. If they agreed, the weight check below would prove nothing.
    ASSERT_EQ(*distributionBoxCount(walls[0]) + *distributionBoxCount(walls[1]), 4);

    double parts = 0.0;
    for (const ScreenWall &wall : store.activeWalls())
        parts += totalWeightLbs(wall) + riggingWeightLbs(wall) + cablingWeightLbs(wall);
    // Two switches of 4.7 kg at 2.2046 lb per kilogram, about 20.72 lb. Counting per member would
    // double this.
    const double switches = 2 * 4.7 * 2.2046;
    // The group is raised to a hundredth once, after its parts and switches are added. Raising
    // each member first could end a hundredth higher.
    EXPECT_NEAR(store.totalWeightLbs(), std::ceil((parts + switches) * 100.0) / 100.0, 1e-9);
    EXPECT_NEAR(groupWeight(refOf(stored).members()).distributionUnits, switches, 1e-9);
}

TEST_F(ProjectTotalsTest, SignalPortsTakeWiredPortsOnlyWhileTheWiringCoversEveryPanel)
{
    // An unwired group of two "Simplest" screens needing 10 and 6 ports ...
    const QUuid group = QUuid::createUuid();
    // Without redundancy the ports are not doubled, so 10 columns give 10 ports and 6 columns give
    // 6.
    ScreenWall ten = makeScreen(ProductType::graphite, 10, 5);
    ten.redundancy = false;
    ten.processorGroupID = group;
    ScreenWall six = makeScreen(ProductType::graphite, 6, 5);
    six.redundancy = false;
    six.processorGroupID = group;
    ASSERT_EQ(portsNeeded(ten), 10.0);
    ASSERT_EQ(portsNeeded(six), 6.0);

    // ... and a lone screen at 30 Hz calculated at 10 ports (two columns a port) whose wiring
    // uses 10 primary ports, a column each (20.0).
    ScreenWall lone = makeScreen(ProductType::graphite, 10, 5);
    lone.frequency = Frequency::hz30;
    // Two columns a port make 5 ports for 10 columns, and redundancy doubles them to 10. The
    // complete wiring gives 10 primaries doubled to 20, so the two sources can be told apart in
    // the total.
    ASSERT_EQ(portsNeeded(lone), 10.0);

    struct Case
    {
        const char *what;
        int64_t coveredColumns;
        bool hasWiring;
        int64_t expected;
    };
    // Wiring counts only if no panel is left out. With 9 of 10 columns covered, the total uses the
    // calculated 10 and not the 18 ports that are wired. An empty assignment list is treated just
    // like no wiring at all.
    const Case cases[] = {
        {"wiring covers every panel", 10, true, 10 + 6 + 20},
        {"wiring leaves a column out: calculated", 9, true, 10 + 6 + 10},
        {"empty wiring: calculated", 0, true, 10 + 6 + 10},
        {"no wiring: calculated", 0, false, 10 + 6 + 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScreenWall wired = lone;
        if (c.hasWiring)
            wired.signalWiring = SignalWiringData{portsByColumns(lone, 1, c.coveredColumns, true)};
        // The lone screen stands between the two group members, so the group's ports must add up
        // to 16 even though its screens are apart.
        store.setWalls({ten, wired, six});
        EXPECT_EQ(store.totalSignalPorts(), c.expected);
    }
}

TEST_F(ProjectTotalsTest, GroupWiringCountsWhenItCoversEveryMember)
{
    const QUuid group = QUuid::createUuid();
    ScreenWall first = makeScreen(ProductType::graphite, 4, 2);
    first.processorGroupID = group;
    ScreenWall second = makeScreen(ProductType::graphite, 4, 2);
    second.processorGroupID = group;
    // Calculated: two columns per port, 2 + 2 ports, doubled.
    store.setWalls({first, second});
    // The reference for the last check, where incomplete wiring has to lead back to this same
    // number.
    ASSERT_EQ(store.totalSignalPorts(), 8);

    // Three ports per member (two columns, then one and one), with backups: 6 primaries,
    // doubled.
    std::vector<SignalPortAssignment> both;
    // Runs on across both members, so the primaries are ports 1 to 6. Each is followed by its
    // backup with the same number and the same panels in section b. That makes six entries per
    // member, which is why the first six are the first member's wiring on its own.
    int64_t number = 1;
    for (const ScreenWall *member : {&first, &second}) {
        for (const auto &[column, count] : {std::pair<int64_t, int64_t>{0, 2}, {2, 1}, {3, 1}}) {
            both.push_back(test::port(0, XDSection::a, number, columnPanels(*member, column, count)));
            both.push_back(test::port(0, XDSection::b, number, columnPanels(*member, column, count)));
            ++number;
        }
    }
    first.signalWiring = SignalWiringData{both};
    store.setWalls({first, second});
    EXPECT_EQ(store.totalSignalPorts(), 12);

    // The first member's wiring alone is complete for it but leaves the second member's panels
    // on no port: the group's calculated ports stand.
    first.signalWiring = SignalWiringData{{both.begin(), both.begin() + 6}};
    store.setWalls({first, second});
    EXPECT_EQ(store.totalSignalPorts(), 8);
}

TEST_F(ProjectTotalsTest, ProjectorsAddNoPorts)
{
    ScreenWall led = makeScreen(ProductType::graphite, 3, 5);
    // Without redundancy the 3 columns need 3 ports, so the total of 3 leaves nothing for the
    // projector beside it.
    led.redundancy = false;
    store.setWalls({makeScreen(ProductType::projector, 3, 1), led});
    EXPECT_EQ(store.totalSignalPorts(), 3);
}

// ---- Groups and pools -------------------------------------------------------------------------

TEST_F(ProjectTotalsTest, GroupsFormOnePerKeyInOrderOfFirstAppearance)
{
    const QUuid group = QUuid::createUuid();
    const ScreenWall lone = makeScreen(ProductType::graphite, 4, 2);
    ScreenWall memberA = makeScreen(ProductType::graphite, 4, 2);
    memberA.processorGroupID = group;
    // A copied screen keeps the id of its source. It is replaced straight away, or the two members
    // could not be told apart in the id lists below.
    ScreenWall memberB = memberA;
    memberB.id = QUuid::createUuid();
    ScreenWall empty = makeScreen(ProductType::graphite, 0, 2);
    empty.processorGroupID = group;
    const ScreenWall projector = makeScreen(ProductType::projector, 1, 1);
    // The second member comes after the projector but joins the group opened by the first, so the
    // projector is third. The member without columns is dropped from the group.
    store.setWalls({lone, memberA, empty, projector, memberB});

    const std::vector<ProcessorGroup> groups = store.processorGroups();
    ASSERT_EQ(groups.size(), 3u);
    // A screen without a group id forms a group of its own under its own id, so lone screens and
    // groups can be handled alike.
    EXPECT_EQ(groups[0].groupID, lone.id);
    EXPECT_EQ(idsOf(groups[0].walls), std::vector<QUuid>{lone.id});
    EXPECT_EQ(groups[1].groupID, group);
    EXPECT_EQ(idsOf(groups[1].walls), (std::vector<QUuid>{memberA.id, memberB.id}));
    EXPECT_EQ(groups[2].groupID, projector.id);

    // The same order on every read.
    for (int i = 0; i < 5; ++i) {
        // Groups found through a container without a fixed order could come out differently from
        // one read to the next, so the order is read several times.
        const auto again = store.processorGroups();
        ASSERT_EQ(again.size(), groups.size());
        for (size_t g = 0; g < groups.size(); ++g)
            EXPECT_EQ(again[g].groupID, groups[g].groupID);
    }
}

// The in-place reads name the same groups and pools as the copies, by the store's own screens.
TEST_F(ProjectTotalsTest, InPlaceGroupsAndPoolsAreTheStoresOwnScreens)
{
    const QUuid group = QUuid::createUuid();
    const QUuid pool = QUuid::createUuid();
    ScreenWall memberA = makeScreen(ProductType::graphite, 4, 2);
    memberA.processorGroupID = group;
    memberA.processorPoolID = pool;
    ScreenWall memberB = memberA;
    memberB.id = QUuid::createUuid();
    ScreenWall lone = makeScreen(ProductType::graphite, 4, 2);
    lone.processorPoolID = pool;
    const ScreenWall empty = makeScreen(ProductType::graphite, 0, 2);
    store.setWalls({memberA, empty, lone, memberB});
    // Tests whether the pointer lies within the store's own array of screens. A pointer to a copy
    // with the same id would fail, which the id comparison alone could not show.
    const auto inStore = [&](const ScreenWall *wall) {
        return wall >= store.walls().data() && wall < store.walls().data() + store.walls().size();
    };

    const std::vector<ProcessorGroup> groups = store.processorGroups();
    // These refer to the store's screens by address and hold only while the list is not replaced,
    // so none of them is used after the later setWalls.
    const std::vector<ProcessorGroupRef> refs = store.processorGroupRefs();
    ASSERT_EQ(refs.size(), groups.size());
    for (size_t g = 0; g < refs.size(); ++g) {
        EXPECT_EQ(refs[g].groupID, groups[g].groupID);
        ASSERT_EQ(refs[g].walls.size(), groups[g].walls.size());
        for (size_t m = 0; m < refs[g].walls.size(); ++m) {
            EXPECT_TRUE(inStore(refs[g].walls[m]));
            EXPECT_EQ(refs[g].walls[m]->id, groups[g].walls[m].id);
        }
    }

    const std::vector<ProcessorPool> pools = store.processorPools();
    const std::vector<ProcessorPoolRef> poolRefs = store.processorPoolRefs();
    ASSERT_EQ(poolRefs.size(), 1u);
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(poolRefs[0].poolID, pool);
    ASSERT_EQ(poolRefs[0].groups.size(), 2u);
    // The pool's second group is the lone screen. It is third in the store, at index 2, because
    // the screen without columns still takes up index 1 there.
    EXPECT_EQ(poolRefs[0].groups[1].walls.front(), &store.walls()[2]);
    // The overloads for references and for copies must agree, so callers can use the reads without
    // copies and get the same figures.
    EXPECT_EQ(processorCount(poolRefs[0]), processorCount(pools[0]));
    EXPECT_EQ(portsNeeded(poolRefs[0]), portsNeeded(pools[0]));

    const std::vector<const ScreenWall *> active = store.activeWallRefs();
    EXPECT_EQ(active, (std::vector<const ScreenWall *>{&store.walls()[0], &store.walls()[2], &store.walls()[3]}));
    EXPECT_TRUE(store.hasActiveWalls());
    store.setWalls({empty});
    EXPECT_FALSE(store.hasActiveWalls());
}

// Three lone 10 × 5 Graphite screens of 20 ports each share a pool: 60 ports on 40-port units.
struct PoolProject
{
    QUuid pool = QUuid::createUuid();
    std::vector<ScreenWall> pooled;
    ScreenWall standalone = makeScreen(ProductType::graphite, 10, 5);

    // Each pooled screen has no group id and so forms its own group, which makes three groups in
    // one pool.
    PoolProject()
    {
        for (int i = 0; i < 3; ++i) {
            ScreenWall w = makeScreen(ProductType::graphite, 10, 5);
            w.processorPoolID = pool;
            pooled.push_back(w);
        }
    }
    // Returns fresh copies with the standalone screen in second place, so the pool's screens are
    // not adjacent. After a change to pooled, the list has to be passed to setWalls again.
    std::vector<ScreenWall> walls() const
    {
        return {pooled[0], standalone, pooled[1], pooled[2]};
    }
};

TEST_F(ProjectTotalsTest, PoolsShareUnitsAcrossTheirGroups)
{
    PoolProject p;
    store.setWalls(p.walls());

    const std::vector<ProcessorPool> pools = store.processorPools();
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(pools[0].poolID, p.pool);
    ASSERT_EQ(pools[0].groups.size(), 3u);
    EXPECT_EQ(pools[0].groups[0].groupID, p.pooled[0].id);
    EXPECT_EQ(pools[0].groups[2].groupID, p.pooled[2].id);
    // Pool: max(ceil(60 / 40), ceil(11,059,200 / 9,000,000)) = 2; the standalone screen 1.
    EXPECT_EQ(store.pooledProcessorCount(), 2 + 1);

    // Processor redundancy on the pool's first screen doubles the pool.
    p.pooled[0].processorRedundancy = true;
    store.setWalls(p.walls());
    EXPECT_EQ(store.pooledProcessorCount(), 4 + 1);

    // Without the pool each screen counts its own unit.
    for (ScreenWall &w : p.pooled)
        w.processorPoolID.reset();
    // Redundancy is switched off again so that the expected 4, one unit for each of the four
    // screens, shows the effect of leaving the pool and nothing else.
    p.pooled[0].processorRedundancy = false;
    store.setWalls(p.walls());
    EXPECT_TRUE(store.processorPools().empty());
    EXPECT_EQ(store.pooledProcessorCount(), 4);
}

TEST_F(ProjectTotalsTest, PoolMembershipIsReadFromTheGroupsFirstScreen)
{
    const QUuid pool = QUuid::createUuid();
    const QUuid group = QUuid::createUuid();
    ScreenWall first = makeScreen(ProductType::graphite, 4, 2);
    first.processorGroupID = group;
    // Copied to keep the same group, then given its own id, so the two differ only in id and pool.
    ScreenWall second = first;
    second.id = QUuid::createUuid();
    second.processorPoolID = pool; // not the first screen: the group stays out of the pool
    ScreenWall other = makeScreen(ProductType::graphite, 4, 2);
    other.processorPoolID = pool;
    store.setWalls({first, second, other});

    const auto pools = store.processorPools();
    ASSERT_EQ(pools.size(), 1u);
    // The pool exists through the other screen alone. Had the second member's pool been read, the
    // group would be listed here too.
    ASSERT_EQ(pools[0].groups.size(), 1u);
    EXPECT_EQ(pools[0].groups[0].groupID, other.id);
}

TEST_F(ProjectTotalsTest, PoolsComeInOrderOfTheirFirstGroup)
{
    const QUuid later = QUuid::createUuid();
    const QUuid earlier = QUuid::createUuid();
    std::vector<ScreenWall> walls;
    // The pools alternate and their ids are random, so sorting by id could not reliably give this
    // order. The first pool collects the screens at index 0 and 2, the second those at 1 and 3.
    for (const QUuid &pool : {earlier, later, earlier, later}) {
        ScreenWall w = makeScreen(ProductType::graphite, 2, 2);
        w.processorPoolID = pool;
        walls.push_back(w);
    }
    store.setWalls(walls);
    const auto pools = store.processorPools();
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0].poolID, earlier);
    EXPECT_EQ(pools[1].poolID, later);
    EXPECT_EQ(pools[0].groups[1].groupID, walls[2].id);
}

TEST_F(ProjectTotalsTest, UnpooledGroupsCountTheUnitsTheirCompleteWiringUses)
{
    // Three Graphite columns, one processor unit by calculation.
    ScreenWall w = makeScreen(ProductType::graphite, 3, 1);
    w.redundancy = false;
    std::vector<SignalPortAssignment> perUnit;
    // Each column is wired to port 1 of a different unit, 0 to 2. The wiring therefore uses three
    // units where the calculation needs one.
    for (int64_t c = 0; c < 3; ++c)
        perUnit.push_back(test::port(c, XDSection::a, 1, columnPanels(w, c, 1)));

    struct Case
    {
        const char *what;
        std::optional<std::vector<SignalPortAssignment>> wiring;
        bool pooled;
        int64_t expected;
    };
    // The units used are counted only for complete wiring of a group outside a pool. With the
    // third column left out the answer is the calculated 1, not the 2 units still wired. A pooled
    // screen with the same complete wiring also gives 1, because the pool is calculated from its
    // needs.
    const Case cases[] = {
        {"no wiring", std::nullopt, false, 1},
        {"units 0, 1 and 2", perUnit, false, 3},
        {"empty assignment list", std::vector<SignalPortAssignment>{}, false, 1},
        {"wiring leaves a column out", std::vector<SignalPortAssignment>{perUnit[0], perUnit[1]}, false, 1},
        {"pooled: counted through the pool", perUnit, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that wiring or a pool id set in one round does not carry
        // over to the next.
        ScreenWall s = w;
        if (c.wiring)
            s.signalWiring = SignalWiringData{*c.wiring};
        if (c.pooled)
            s.processorPoolID = QUuid::createUuid();
        store.setWalls({s});
        EXPECT_EQ(store.pooledProcessorCount(), c.expected);
    }
}

} // namespace
} // namespace vm
