/*
 * Exercises processor pools, through which groups and lone screens share processors, and what
 * sharing means for processor types and unit counts. A lone screen counts as a group of its own,
 * and linking, unlinking or setting a pool acts on the whole group of the screen named. The later
 * tests change the processor of one screen, expect everything in its pool to follow, and then
 * compare the store's unit count with the sum from the gear list, since the two must agree.
 */
#include "OpsTestSupport.h"

#include "model/ProcessorType.h"
#include "store/ProcessorChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace vm {
namespace {

using test::ScreenSpec;

class PoolOpsTest : public test::OpsFixture
{
};

TEST_F(PoolOpsTest, PoolOperations)
{
    using Op = std::function<void(ProjectStore &, test::LabelledProject &)>;
    // The operations are built before a project is loaded, so they hold labels and look up
    // identifiers only when run. Capturing the bare pointers is enough because the labels are
    // string literals.
    const auto link = [](const char *a, const char *b) -> Op {
        return [=](ProjectStore &s, test::LabelledProject &n) { s.linkProcessorPool(n.id(a), n.id(b)); };
    };
    const auto unlink = [](const char *a) -> Op {
        return [=](ProjectStore &s, test::LabelledProject &n) { s.unlinkProcessorPool(n.id(a)); };
    };
    const auto setPool = [](const char *a, const char *pool) -> Op {
        // An empty label becomes no pool at all, which is how the clearing case is written.
        return [=](ProjectStore &s, test::LabelledProject &n) { s.setProcessorPool(n.id(a), n.optionalID(pool)); };
    };
    struct Case
    {
        const char *what;
        std::vector<ScreenSpec> screens;
        Op op;
        QString layout;
    };
    // After an unlink the pool lasts only if two or more groups remain: of three lone screens B
    // and C keep P, but G loses it once H has left. Z has no columns and is not counted, so B is
    // the only group left and is cleared, while Z itself keeps P. Linking to a partner that does
    // not exist still gives A a new pool.
    const Case cases[] = {
        {"two standalone screens get one new pool", {{"A"}, {"B"}}, link("A", "B"), "A[-,-,new1] B[-,-,new1]"},
        {"a standalone screen joins a pooled group's pool",
         {{"A"}, {"B", "G", "", "P"}, {"C", "G", "", "P"}},
         link("A", "B"),
         "A[-,-,P] B[G,-,P] C[G,-,P]"},
        {"a whole group joins",
         {{"A", "H"}, {"D", "H"}, {"B", "", "", "P"}},
         link("A", "B"),
         "A[H,-,P] D[H,-,P] B[-,-,P]"},
        {"B's group moves into A's pool, B's old pool keeps its other group",
         {{"A", "", "", "P1"}, {"B", "G", "", "P2"}, {"C", "G", "", "P2"}, {"E", "", "", "P2"}},
         link("A", "B"),
         "A[-,-,P1] B[G,-,P1] C[G,-,P1] E[-,-,P2]"},
        {"a missing partner still pools the screen that exists", {{"A"}, {"B"}}, link("A", "nobody"), "A[-,-,new1] B[-,-,-]"},
        {"leaving a pool of two groups dissolves it",
         {{"A", "G", "", "P"}, {"B", "G", "", "P"}, {"C", "H", "", "P"}, {"D", "H", "", "P"}},
         unlink("C"),
         "A[G,-,-] B[G,-,-] C[H,-,-] D[H,-,-]"},
        {"a group leaving takes the pool from the standalone screen left",
         {{"A", "G", "", "P"}, {"B", "G", "", "P"}, {"C", "", "", "P"}},
         unlink("A"),
         "A[G,-,-] B[G,-,-] C[-,-,-]"},
        {"leaving a pool of three groups", {{"A", "", "", "P"}, {"B", "", "", "P"}, {"C", "", "", "P"}}, unlink("A"),
         "A[-,-,-] B[-,-,P] C[-,-,P]"},
        {"a screen without size is no group of the pool",
         {{"A", "", "", "P"}, {"B", "", "", "P"}, {"Z", "", "", "P", 0}},
         unlink("A"),
         "A[-,-,-] B[-,-,-] Z[-,-,P]"},
        {"a pool held by a later member clears the whole group",
         {{"A", "G"}, {"B", "G", "", "P"}, {"C", "", "", "P"}},
         unlink("B"),
         "A[G,-,-] B[G,-,-] C[-,-,-]"},
        {"setProcessorPool on a grouped screen", {{"A", "G"}, {"X"}, {"B", "G"}}, setPool("B", "P"),
         "A[G,-,P] X[-,-,-] B[G,-,P]"},
        {"setProcessorPool on a standalone screen", {{"A", "G"}, {"X"}, {"B", "G"}}, setPool("X", "P"),
         "A[G,-,-] X[-,-,P] B[G,-,-]"},
        {"setProcessorPool clears", {{"A", "G", "", "P"}, {"B", "G", "", "P"}}, setPool("A", ""), "A[G,-,-] B[G,-,-]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(c.screens);
        c.op(store, names);
        EXPECT_EQ(layout(), c.layout);
        EXPECT_TRUE(store.isDirty());
    }
}

TEST_F(PoolOpsTest, PooledGroupsCountTogether)
{
    load({{"A"}, {"B"}, {"C"}});
    store.linkProcessorPool(id("A"), id("B"));
    // C is in no pool and adds no entry. The test has to stop here if the list is empty, because
    // front() needs an element.
    ASSERT_EQ(store.processorPools().size(), 1u);
    EXPECT_EQ(store.processorPools().front().groups.size(), 2u);
    store.unlinkProcessorPool(id("B"));
    // B's departure leaves A alone, so A loses the pool as well and no entry remains.
    EXPECT_TRUE(store.processorPools().empty());
}

// Processor units the gear list orders: the quantities of the built-in processor lines.
int64_t processorUnitsInGearList(const ProjectStore &store)
{
    int64_t units = 0;
    for (const GearItem &item : store.gearListItems()) {
        // Lines are recognised by name alone. A processor line whose name fits neither pattern
        // would not be added, and the totals compared below would differ.
        if (item.name.contains(QStringLiteral(" Processor")) || item.name.endsWith(QStringLiteral(" Video Controller")))
            units += item.calculated;
    }
    return units;
}

TEST_F(PoolOpsTest, AProcessorChangeMovesTheWholePoolAndTotalsMatchTheGearList)
{
    using P = ProcessorType;
    struct Change
    {
        const char *screen;
        P processor;
    };
    struct Case
    {
        const char *what;
        std::vector<ScreenSpec> screens;
        // Processors other than the default SX40 before the changes.
        std::vector<std::pair<const char *, P>> start;
        // Applied in turn, each to a single screen. In the case with two pooled groups D, A and C
        // switch one after the other, and the last choice, colorlightX4, ends up on all four.
        std::vector<Change> changes;
        // Every screen's processor afterwards, in list order.
        std::vector<P> expected;
    };
    // The bystanders run on processors whose gear lines count units (the SX40 line counts screens).
    const Case cases[] = {
        {"a pooled group switches: the lone screen it shares with follows",
         {{"A", "G", "", "P"}, {"B", "G", "", "P"}, {"C", "", "", "P"}, {"D"}},
         {},
         {{"A", P::megapixelHelios}},
         {P::megapixelHelios, P::megapixelHelios, P::megapixelHelios, P::bromptonSX40}},
        {"the group's later member switches",
         {{"A", "G", "", "P"}, {"B", "G", "", "P"}, {"C", "", "", "P"}},
         {},
         {{"B", P::novaMCTRL4K}},
         {P::novaMCTRL4K, P::novaMCTRL4K, P::novaMCTRL4K}},
        {"the lone pooled screen switches: the group follows",
         {{"A", "G", "", "P"}, {"B", "G", "", "P"}, {"C", "", "", "P"}, {"D", "H"}, {"E", "H"}},
         {{"D", P::novaVX1000}, {"E", P::novaVX1000}},
         {{"C", P::colorlightX40}},
         {P::colorlightX40, P::colorlightX40, P::colorlightX40, P::novaVX1000, P::novaVX1000}},
        {"two pooled groups, then back and forth",
         {{"A", "G", "", "P"}, {"B", "G", "", "P"}, {"C", "H", "", "P"}, {"D", "H", "", "P"}},
         {},
         {{"D", P::bromptonS8}, {"A", P::megapixelHelios}, {"C", P::colorlightX4}},
         {P::colorlightX4, P::colorlightX4, P::colorlightX4, P::colorlightX4}},
        {"another pool and an unpooled screen keep theirs",
         {{"A", "", "", "P"}, {"B", "", "", "P"}, {"C", "", "", "P"}, {"E", "", "", "Q"}, {"F", "", "", "Q"}, {"X"}},
         {{"E", P::megapixelHelios}, {"F", P::megapixelHelios}, {"X", P::novaMCTRL660Pro}},
         {{"B", P::novaVX4S}},
         {P::novaVX4S, P::novaVX4S, P::novaVX4S, P::megapixelHelios, P::megapixelHelios, P::novaMCTRL660Pro}},
        {"an unpooled screen switches alone",
         {{"A", "", "", "P"}, {"B", "", "", "P"}, {"C"}},
         {{"A", P::megapixelHelios}, {"B", P::megapixelHelios}},
         {{"C", P::colorlightX16}},
         {P::megapixelHelios, P::megapixelHelios, P::colorlightX16}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store.newProject();
        load(c.screens);
        // The starting processors go through the same function as the changes, so they follow the
        // same sharing rules; their writes are not checked.
        for (const auto &[screen, processor] : c.start)
            setProcessorType(store, id(QString::fromUtf8(screen)), processor);
        for (const Change &change : c.changes) {
            writes = 0;
            setProcessorType(store, id(QString::fromUtf8(change.screen)), change.processor);
            // One write for the whole pool means that no signal goes out while its screens
            // disagree about the processor.
            EXPECT_EQ(writes, 1);
        }
        std::vector<P> processors;
        for (const ScreenWall &w : store.walls()) {
            processors.push_back(w.processorType);
            // The new processor may not offer the bit depth a screen had before, so each screen
            // must end up with one that its processor does offer.
            const std::vector<BitDepth> offered = availableBitDepths(w.processorType);
            EXPECT_NE(std::find(offered.begin(), offered.end(), w.bitDepth), offered.end()) << w.name.toStdString();
        }
        EXPECT_EQ(processors, c.expected);
        // The type reported for a pool must hold for the first screen of each of its groups, not
        // just for the first group.
        for (const ProcessorPool &pool : store.processorPools()) {
            for (const ProcessorGroup &group : pool.groups)
                EXPECT_EQ(group.walls.front().processorType, processorType(pool));
        }
        EXPECT_EQ(store.pooledProcessorCount(), processorUnitsInGearList(store));
    }
}

TEST_F(PoolOpsTest, TheIssueStepsCountOneHeliosUnitEverywhere)
{
    // Two screens combined, sharing a processor with a lone screen, then switched to Helios.
    store.newProject();
    load({{"Left"}, {"Right"}, {"Lone"}});
    // Left and Right become one group, and the link then puts that group and Lone in one pool:
    // three screens, two groups, one pool.
    store.combineScreens(id("Left"), {id("Right")});
    store.linkProcessorPool(id("Left"), id("Lone"));
    ASSERT_EQ(store.processorPools().size(), 1u);
    // The switch is made on Right although the link was made through Left, so it has to reach Left
    // through the group and Lone through the pool.
    setProcessorType(store, id("Right"), ProcessorType::megapixelHelios);
    for (const ScreenWall &w : store.walls())
        EXPECT_EQ(w.processorType, ProcessorType::megapixelHelios) << w.name.toStdString();
    // Counting by group would give 2 and by screen 3; the shared pool needs a single unit in both
    // totals.
    EXPECT_EQ(store.pooledProcessorCount(), 1);
    EXPECT_EQ(processorUnitsInGearList(store), 1);
}

} // namespace
} // namespace vm
