#include <gtest/gtest.h>

#include "PortTestSupport.h"

#include "wiring/router/WiringAutoRouter.h"

#include <set>

using namespace vm;
using namespace vm::test;
namespace R = vm::WiringAutoRouter;

namespace {

using S = XDSection;

// Chains of two panels each, chain i in column i, so a reversed chain is easy to tell.
std::vector<R::PanelChain> makeChains(int64_t count)
{
    const QUuid id = QUuid::createUuid();
    std::vector<R::PanelChain> chains;
    for (int64_t i = 0; i < count; ++i)
        chains.push_back({PanelCoord{i, 0, id}, PanelCoord{i, 1, id}});
    return chains;
}

// Every primary carries chain i in order; with backups, each backup directly follows its
// primary and carries the same chain reversed.
void expectChainsInOrder(const std::vector<SignalPortAssignment> &assignments,
                         const std::vector<R::PanelChain> &chains, bool withBackups)
{
    const size_t step = withBackups ? 2 : 1;
    ASSERT_EQ(assignments.size() % step, 0u);
    for (size_t k = 0; k * step < assignments.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "chain " << k);
        EXPECT_EQ(assignments[k * step].panelChain, chains[k]);
        if (withBackups) {
            EXPECT_EQ(assignments[k * step + 1].panelChain, R::reverseChain(chains[k]));
        }
    }
}

} // namespace

TEST(PortNumbering, SectionRules)
{
    const std::pair<int64_t, S> switches[] = {{1, S::a}, {2, S::b}, {8, S::h}, {0, S::a}, {-5, S::a}, {9, S::h}};
    for (const auto &[switchNum, section] : switches)
        EXPECT_EQ(R::heliosSwitchSection(switchNum), section) << switchNum;
    EXPECT_EQ(R::sx40BackupSection(S::a), S::b);
    EXPECT_EQ(R::sx40BackupSection(S::c), S::d);
    EXPECT_EQ(R::sx40BackupSection(S::b), S::d);
}

TEST(PortNumbering, AllPortIDs)
{
    EXPECT_EQ(portTexts(R::allPortIDs(ProcessorType::bromptonSX40, 2)),
              concat({ports('A', 1, 10), ports('B', 1, 10), ports('C', 1, 10), ports('D', 1, 10),
                      ports('A', 1, 10, 1), ports('B', 1, 10, 1), ports('C', 1, 10, 1), ports('D', 1, 10, 1)}));

    EXPECT_EQ(portTexts(R::allPortIDs(ProcessorType::bromptonSQ200, 1)), concat({ports('A', 1, 10), ports('B', 1, 2)}));
    EXPECT_EQ(portTexts(R::allPortIDs(ProcessorType::colorlightX26, 1)),
              concat({ports('A', 1, 10), ports('B', 1, 10), ports('C', 1, 6)}));
    EXPECT_EQ(portTexts(R::allPortIDs(ProcessorType::bromptonM2B, 1)), ports('A', 1, 4));
    EXPECT_TRUE(R::allPortIDs(ProcessorType::novaVX4S, 0).empty());

    // The Helios lists its switch ports (switch = section) rather than repeating section D.
    const std::vector<XDPortID> helios = R::allPortIDs(ProcessorType::megapixelHelios, 1);
    EXPECT_EQ(portTexts(helios), concat({ports('A', 1, 12), ports('B', 1, 12), ports('C', 1, 12), ports('D', 1, 12),
                                         ports('E', 1, 12), ports('F', 1, 12), ports('G', 1, 12), ports('H', 1, 12)}));
    EXPECT_EQ(std::set<XDPortID>(helios.begin(), helios.end()).size(), 96u);
}

TEST(PortNumbering, SX40BalancedPortIDs)
{
    struct Case
    {
        int64_t count;
        std::vector<S> sections;
        PortTexts expected;
    };
    const Case cases[] = {
        {25, {S::a, S::b, S::c}, concat({ports('A', 1, 9), ports('B', 1, 8), ports('C', 1, 8)})},
        {41, {S::a, S::b, S::c, S::d}, concat({ports('A', 1, 10), ports('B', 1, 10), ports('C', 1, 10), ports('D', 1, 10)})},
        {15, {S::a, S::c}, concat({ports('A', 1, 8), ports('C', 1, 7)})},
        {2, {S::a, S::b, S::c}, {"A1", "B1"}}, // sections without ports are left out
        {0, {S::a, S::b}, {}},
        {5, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " ports over " << c.sections.size() << " sections");
        EXPECT_EQ(portTexts(R::sx40BalancedPortIDs(c.count, c.sections)), c.expected);
    }
}

TEST(PortNumbering, SimplestPortIDs)
{
    const PortTexts sx40All = portTexts(R::allPortIDs(ProcessorType::bromptonSX40, 1));
    struct Case
    {
        int64_t blockSize;
        ProcessorType processor;
        PortTexts expected;
    };
    const Case cases[] = {
        {3, ProcessorType::bromptonSX40,
         concat({ports('A', 1, 3), ports('B', 1, 3), ports('A', 4, 6), ports('B', 4, 6), ports('A', 7, 9),
                 ports('B', 7, 9), ports('C', 1, 3), ports('D', 1, 3), ports('C', 4, 6), ports('D', 4, 6),
                 ports('C', 7, 9), ports('D', 7, 9)})},
        {4, ProcessorType::bromptonSX40,
         concat({ports('A', 1, 4), ports('B', 1, 4), ports('A', 5, 8), ports('B', 5, 8), ports('C', 1, 4),
                 ports('D', 1, 4), ports('C', 5, 8), ports('D', 5, 8)})},
        {10, ProcessorType::bromptonSX40, sx40All},
        {4, ProcessorType::colorlightX16, concat({ports('A', 1, 10), ports('B', 1, 6)})},
        {0, ProcessorType::bromptonSX40, sx40All},
        // A block wider than a section's ten ports: plain numbering, every port a real one.
        {12, ProcessorType::bromptonSX40, sx40All},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.blockSize << " " << storedText(c.processor).toStdString());
        EXPECT_EQ(portTexts(R::simplestPortIDs(c.blockSize, c.processor, 1)), c.expected);
    }
    EXPECT_EQ(R::simplestPortIDs(3, ProcessorType::bromptonSX40, 2).size(), 72u);
    EXPECT_EQ(portText(R::simplestPortIDs(3, ProcessorType::bromptonSX40, 2)[36]), "1:A1");
}

TEST(PortNumbering, SX40RedundantPortIDs)
{
    struct Case
    {
        int64_t blockSize;
        int64_t units;
        int64_t limit;
        PortTexts expected;
    };
    const Case cases[] = {
        {3, 1, 7, ports('A', 1, 7)},
        {3, 1, 100, concat({ports('A', 1, 9), ports('C', 1, 9)})},
        {4, 1, 11, concat({ports('A', 1, 8), ports('C', 1, 8)})},
        {3, 1, 10, ports('A', 1, 10)},
        {3, 1, 0, {"A1"}},
        {12, 1, 100, concat({ports('A', 1, 10), ports('C', 1, 10)})},
        {3, 2, 2, {"A1", "A2", "1:A1", "1:A2"}},
        {0, 1, 100, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.blockSize << " limit " << c.limit);
        EXPECT_EQ(portTexts(R::sx40RedundantPortIDs(c.blockSize, c.units, c.limit)), c.expected);
    }
}

TEST(PortNumbering, HeliosPortIDs)
{
    const std::vector<HeliosPortID> list = R::heliosPortIDs(2);
    ASSERT_EQ(list.size(), 192u);
    EXPECT_EQ(list[0], (HeliosPortID{0, 1, 1}));
    EXPECT_EQ(list[11], (HeliosPortID{0, 1, 12}));
    EXPECT_EQ(list[12], (HeliosPortID{0, 2, 1}));
    EXPECT_EQ(list[95], (HeliosPortID{0, 8, 12}));
    EXPECT_EQ(list[96], (HeliosPortID{1, 1, 1}));
    EXPECT_TRUE(R::heliosPortIDs(0).empty());
}

TEST(PortNumbering, AssignFromPortListStopsAtTheListsEnd)
{
    const auto chains = makeChains(5);
    const auto result = R::assignFromPortList(chains, {XDPortID{7, S::c, 4}, XDPortID{0, S::a, 9}}, 3);
    // The unit given wins over the index the list holds.
    EXPECT_EQ(portTexts(result), (PortTexts{"3:C4", "3:A9"}));
    expectChainsInOrder(result, chains, false);
    EXPECT_TRUE(R::assignFromPortList({}, R::allPortIDs(ProcessorType::bromptonS8, 1), 0).empty());
}

TEST(PortNumbering, SX40RedundantAssignments)
{
    {
        const auto chains = makeChains(7);
        const auto result = R::sx40RedundantAssignments(chains, R::sx40BalancedPortIDs(7, {S::a}), 0);
        EXPECT_EQ(portTexts(result), interleave(ports('A', 1, 7), ports('B', 1, 7)));
        expectChainsInOrder(result, chains, true);
    }
    {
        const auto chains = makeChains(15);
        const auto result = R::sx40RedundantAssignments(chains, R::sx40BalancedPortIDs(15, {S::a, S::c}), 1);
        EXPECT_EQ(portTexts(result), concat({interleave(ports('A', 1, 8, 1), ports('B', 1, 8, 1)),
                                             interleave(ports('C', 1, 7, 1), ports('D', 1, 7, 1))}));
        expectChainsInOrder(result, chains, true);
    }
    {
        // A short list: the chains after it get nothing.
        const auto chains = makeChains(4);
        EXPECT_EQ(portTexts(R::sx40RedundantAssignments(chains, R::sx40BalancedPortIDs(2, {S::a}), 0)),
                  (PortTexts{"A1", "B1", "A2", "B2"}));
    }
}

TEST(PortNumbering, PairedPortAssignments)
{
    struct Case
    {
        ProcessorType processor;
        int64_t chains;
        PortTexts expected;
    };
    const Case cases[] = {
        {ProcessorType::colorlightX4, 3, {"A1", "A2", "A3", "A4"}},
        {ProcessorType::colorlightX16, 9, ports('A', 1, 16)}, // A15/A16 stay in section A
        {ProcessorType::novaMCTRL660Pro, 2, ports('A', 1, 4)},
        {ProcessorType::bromptonSQ200, 8, ports('A', 1, 12)},
        {ProcessorType::novaVX1000, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(storedText(c.processor).toStdString());
        const auto chains = makeChains(c.chains);
        const auto result = R::pairedPortAssignments(chains, c.processor, 0);
        EXPECT_EQ(portTexts(result), c.expected);
        expectChainsInOrder(result, chains, true);
    }
}

TEST(PortNumbering, HeliosPrimaryAssignments)
{
    const auto chains = makeChains(100);
    const auto result = R::heliosPrimaryAssignments(chains, 0);
    EXPECT_EQ(portTexts(result), concat({ports('A', 1, 12), ports('B', 1, 12), ports('C', 1, 12), ports('D', 1, 12),
                                         ports('E', 1, 12), ports('F', 1, 12), ports('G', 1, 12), ports('H', 1, 12)}));
    expectChainsInOrder(result, chains, false);
    EXPECT_EQ(portTexts(R::heliosPrimaryAssignments(makeChains(13), 2)),
              concat({ports('A', 1, 12, 2), ports('B', 1, 1, 2)}));
}

TEST(PortNumbering, HeliosRedundancyAssignments)
{
    using M = HeliosRedundancyMode;
    struct Case
    {
        const char *name;
        M mode;
        int64_t chains;
        PortTexts expected;
    };
    const Case cases[] = {
        {"tile link, 8 chains", M::tileLink, 8,
         concat({interleave(ports('A', 1, 6), ports('A', 7, 12)), interleave(ports('B', 1, 2), ports('B', 3, 4))})},
        {"tile link, 50 chains: 48 fit", M::tileLink, 50,
         concat({interleave(ports('A', 1, 6), ports('A', 7, 12)), interleave(ports('B', 1, 6), ports('B', 7, 12)),
                 interleave(ports('C', 1, 6), ports('C', 7, 12)), interleave(ports('D', 1, 6), ports('D', 7, 12)),
                 interleave(ports('E', 1, 6), ports('E', 7, 12)), interleave(ports('F', 1, 6), ports('F', 7, 12)),
                 interleave(ports('G', 1, 6), ports('G', 7, 12)), interleave(ports('H', 1, 6), ports('H', 7, 12))})},
        {"switch, 30 chains", M::seamlessSwitch, 30,
         concat({interleave(ports('A', 1, 12), ports('D', 1, 12)), interleave(ports('B', 1, 12), ports('E', 1, 12)),
                 interleave(ports('C', 1, 6), ports('F', 1, 6))})},
        {"switch, 48 chains", M::seamlessSwitch, 48,
         concat({interleave(ports('A', 1, 12), ports('E', 1, 12)), interleave(ports('B', 1, 12), ports('F', 1, 12)),
                 interleave(ports('C', 1, 12), ports('G', 1, 12)), interleave(ports('D', 1, 12), ports('H', 1, 12))})},
        {"switch, 60 chains: 36 fit", M::seamlessSwitch, 60,
         concat({interleave(ports('A', 1, 12), ports('F', 1, 12)), interleave(ports('B', 1, 12), ports('G', 1, 12)),
                 interleave(ports('C', 1, 12), ports('H', 1, 12))})},
        {"switch, 84 chains: S = 7", M::seamlessSwitch, 84, interleave(ports('A', 1, 12), ports('H', 1, 12))},
        {"switch, 90 chains: S = 8", M::seamlessSwitch, 90, {}},
        {"switch, 1 chain", M::seamlessSwitch, 1, {"A1", "B1"}},
        {"switch, no chains", M::seamlessSwitch, 0, {}},
        {"none", M::none, 5, {}},
        {"dual helios", M::dualHelios, 5, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto chains = makeChains(c.chains);
        const auto result = R::heliosRedundancyAssignments(chains, 0, c.mode);
        EXPECT_EQ(portTexts(result), c.expected);
        expectChainsInOrder(result, chains, true);
    }
}

TEST(PortNumbering, ProcessorRedundancyCopies)
{
    const auto chains = makeChains(3);
    const std::vector<SignalPortAssignment> primaries{
        {XDPortID{0, S::a, 1}, chains[0]}, {XDPortID{0, S::b, 1}, R::reverseChain(chains[0])},
        {XDPortID{1, S::a, 2}, chains[1]}};
    const auto copies = R::processorRedundancyCopies(primaries, 2);
    EXPECT_EQ(portTexts(copies), (PortTexts{"2:A1", "2:B1", "3:A2"}));
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(copies[i].panelChain, primaries[i].panelChain); // not reversed again
    EXPECT_EQ(portTexts(R::processorRedundancyCopies(primaries, 1)), (PortTexts{"1:A1", "1:B1", "2:A2"}));
    EXPECT_TRUE(R::processorRedundancyCopies({}, 1).empty());
}
