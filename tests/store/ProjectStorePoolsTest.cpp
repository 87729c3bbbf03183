#include "OpsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace vm {
namespace {

using test::ScreenSpec;

class PoolOpsTest : public test::OpsFixture
{
};

TEST_F(PoolOpsTest, PoolOperations)
{
    using Op = std::function<void(ProjectStore &, test::LabelledProject &)>;
    const auto link = [](const char *a, const char *b) -> Op {
        return [=](ProjectStore &s, test::LabelledProject &n) { s.linkProcessorPool(n.id(a), n.id(b)); };
    };
    const auto unlink = [](const char *a) -> Op {
        return [=](ProjectStore &s, test::LabelledProject &n) { s.unlinkProcessorPool(n.id(a)); };
    };
    const auto setPool = [](const char *a, const char *pool) -> Op {
        return [=](ProjectStore &s, test::LabelledProject &n) { s.setProcessorPool(n.id(a), n.optionalID(pool)); };
    };
    struct Case
    {
        const char *what;
        std::vector<ScreenSpec> screens;
        Op op;
        QString layout;
    };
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
    ASSERT_EQ(store.processorPools().size(), 1u);
    EXPECT_EQ(store.processorPools().front().groups.size(), 2u);
    store.unlinkProcessorPool(id("B"));
    EXPECT_TRUE(store.processorPools().empty());
}

} // namespace
} // namespace vm
