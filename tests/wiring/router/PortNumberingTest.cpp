#include <gtest/gtest.h>

#include "PortTestSupport.h"

#include "wiring/router/WiringAutoRouter.h"

#include <optional>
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
    EXPECT_EQ(portTexts(helios), concat({ports('A', 1, 10), ports('B', 1, 10), ports('C', 1, 10), ports('D', 1, 10),
                                         ports('E', 1, 10), ports('F', 1, 10), ports('G', 1, 10), ports('H', 1, 10)}));
    EXPECT_EQ(std::set<XDPortID>(helios.begin(), helios.end()).size(), 80u);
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
    ASSERT_EQ(list.size(), 160u);
    EXPECT_EQ(list[0], (HeliosPortID{0, 1, 1}));
    EXPECT_EQ(list[9], (HeliosPortID{0, 1, 10}));
    EXPECT_EQ(list[10], (HeliosPortID{0, 2, 1}));
    EXPECT_EQ(list[79], (HeliosPortID{0, 8, 10}));
    EXPECT_EQ(list[80], (HeliosPortID{1, 1, 1}));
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

// The three Helios schemes over its eight switches of ten ports: plain numbering, "Tile Link"
// (primary and backup on one switch) and "Switch" (backups on the switches above the primaries').
TEST(PortNumbering, HeliosSchemes)
{
    using M = HeliosRedundancyMode;
    struct Case
    {
        const char *name;
        std::optional<M> mode; // none: no redundancy, plain numbering
        int64_t chains;
        PortTexts expected;
    };
    const auto pairs = [](char primary, char backup, int last) {
        return interleave(ports(primary, 1, last), ports(backup, 1, last));
    };
    const Case cases[] = {
        {"plain, 13 chains", std::nullopt, 13, concat({ports('A', 1, 10), ports('B', 1, 3)})},
        {"plain, 100 chains: 80 fit", std::nullopt, 100,
         concat({ports('A', 1, 10), ports('B', 1, 10), ports('C', 1, 10), ports('D', 1, 10), ports('E', 1, 10),
                 ports('F', 1, 10), ports('G', 1, 10), ports('H', 1, 10)})},
        {"tile link, 8 chains", M::tileLink, 8,
         concat({interleave(ports('A', 1, 5), ports('A', 6, 10)), interleave(ports('B', 1, 3), ports('B', 4, 6))})},
        {"tile link, 3 chains", M::tileLink, 3, interleave(ports('A', 1, 3), ports('A', 4, 6))},
        {"tile link, 50 chains: 40 fit", M::tileLink, 50,
         concat({interleave(ports('A', 1, 5), ports('A', 6, 10)), interleave(ports('B', 1, 5), ports('B', 6, 10)),
                 interleave(ports('C', 1, 5), ports('C', 6, 10)), interleave(ports('D', 1, 5), ports('D', 6, 10)),
                 interleave(ports('E', 1, 5), ports('E', 6, 10)), interleave(ports('F', 1, 5), ports('F', 6, 10)),
                 interleave(ports('G', 1, 5), ports('G', 6, 10)), interleave(ports('H', 1, 5), ports('H', 6, 10))})},
        {"switch, 30 chains", M::seamlessSwitch, 30, concat({pairs('A', 'D', 10), pairs('B', 'E', 10), pairs('C', 'F', 10)})},
        {"switch, 25 chains", M::seamlessSwitch, 25, concat({pairs('A', 'D', 10), pairs('B', 'E', 10), pairs('C', 'F', 5)})},
        {"switch, 40 chains", M::seamlessSwitch, 40,
         concat({pairs('A', 'E', 10), pairs('B', 'F', 10), pairs('C', 'G', 10), pairs('D', 'H', 10)})},
        {"switch, 60 chains: 20 fit", M::seamlessSwitch, 60, concat({pairs('A', 'G', 10), pairs('B', 'H', 10)})},
        {"switch, 70 chains: S = 7", M::seamlessSwitch, 70, pairs('A', 'H', 10)},
        {"switch, 71 chains: S = 8", M::seamlessSwitch, 71, {}},
        {"switch, 1 chain", M::seamlessSwitch, 1, {"A1", "B1"}},
        {"switch, no chains", M::seamlessSwitch, 0, {}},
        {"none", M::none, 5, {}},
        {"dual helios", M::dualHelios, 5, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto chains = makeChains(c.chains);
        const auto result =
            c.mode ? R::heliosRedundancyAssignments(chains, 0, *c.mode) : R::heliosPrimaryAssignments(chains, 0);
        EXPECT_EQ(portTexts(result), c.expected);
        expectChainsInOrder(result, chains, c.mode.has_value());
    }
    // The unit given is the unit the ports are on.
    EXPECT_EQ(portTexts(R::heliosPrimaryAssignments(makeChains(13), 2)),
              concat({ports('A', 1, 10, 2), ports('B', 1, 3, 2)}));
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
