#include <gtest/gtest.h>

#include "PortsTestSupport.h"

#include "model/PanelSpecs.h"
#include "model/ProcessorPool.h"
#include "model/ScreenPorts.h"

using namespace vm;
using vm::test::columnWiring;
using vm::test::customWall;
using vm::test::portsWall;

namespace {

ProcessorPool poolOf(std::vector<ProcessorGroup> groups)
{
    const QUuid id = QUuid::createUuid();
    for (ProcessorGroup &group : groups) {
        for (ScreenWall &wall : group.walls)
            wall.processorPoolID = id;
    }
    return ProcessorPool{id, std::move(groups)};
}

// A Brompton SX40 screen at 120 Hz and 10 bit (210,000 px per port) whose every column of
// 1000-px-tall custom panels takes one port.
ScreenWall oneColumnPerPort(int64_t columns, int64_t panelWidth)
{
    ScreenWall wall = customWall(columns, 1, panelWidth, 1000);
    wall.frequency = Frequency::hz120;
    return wall;
}

// A lone 10 × 5 Graphite screen, 20 ports with signal redundancy, wired a port per column.
ScreenWall wiredTwentyPortScreen(bool processorRedundancy)
{
    ScreenWall wall = portsWall(10, 5);
    wall.redundancy = true;
    wall.processorRedundancy = processorRedundancy;
    wall.signalWiring = columnWiring({wall}, true, processorRedundancy, processorsNeeded(wall).value_or(1));
    return wall;
}

} // namespace

TEST(ProcessorPool, WithoutGroupsThePoolNeedsOneSX40)
{
    const ProcessorPool pool;
    EXPECT_EQ(processorType(pool), ProcessorType::bromptonSX40);
    EXPECT_EQ(portsNeeded(pool), 0.0);
    EXPECT_EQ(pixelTotals(pool), 0);
    EXPECT_EQ(processorCount(pool), 1);

    const ProcessorPool hollow{QUuid::createUuid(), {ProcessorGroup{}}};
    EXPECT_EQ(processorType(hollow), ProcessorType::bromptonSX40);
    EXPECT_EQ(processorCount(hollow), 1);
}

TEST(ProcessorPool, PortsAndPixelsAreAddedBeforeDividing)
{
    const ScreenWall a = oneColumnPerPort(25, 160);
    const ScreenWall b = oneColumnPerPort(20, 150);
    ASSERT_EQ(portsNeeded(a), 25.0);
    ASSERT_EQ(totalPixels(a), 4000000);
    ASSERT_EQ(portsNeeded(b), 20.0);
    ASSERT_EQ(totalPixels(b), 3000000);

    ProcessorPool pool = poolOf({ProcessorGroup::fromMembers({a}), ProcessorGroup::fromMembers({b})});
    EXPECT_EQ(portsNeeded(pool), 45.0);
    EXPECT_EQ(pixelTotals(pool), 7000000);
    EXPECT_EQ(processorCount(pool), 2); // max(ceil(45 / 40), ceil(7,000,000 / 9,000,000))

    // Processor redundancy of a later group's screen changes nothing; the first screen's doubles.
    pool.groups.back().walls.front().processorRedundancy = true;
    EXPECT_EQ(processorCount(pool), 2);
    pool.groups.front().walls.front().processorRedundancy = true;
    EXPECT_EQ(processorCount(pool), 4);
}

TEST(ProcessorPool, TheFirstScreenSpeaksForTheProcessor)
{
    ScreenWall helios = oneColumnPerPort(25, 160);
    helios.processorType = ProcessorType::megapixelHelios;
    const ScreenWall sx40 = oneColumnPerPort(20, 150);
    const ProcessorPool heliosFirst = poolOf({ProcessorGroup::fromMembers({helios}), ProcessorGroup::fromMembers({sx40})});
    EXPECT_EQ(processorType(heliosFirst), ProcessorType::megapixelHelios);
    // 96 ports and 35.3 Mpx per Helios: one unit for everything.
    EXPECT_EQ(processorCount(heliosFirst), 1);
    const ProcessorPool sx40First = poolOf({ProcessorGroup::fromMembers({sx40}), ProcessorGroup::fromMembers({helios})});
    EXPECT_EQ(processorType(sx40First), ProcessorType::bromptonSX40);
}

TEST(ProcessorPool, WiredGroupsCountTheirWiringUnwiredOnesTheCalculation)
{
    // 6 × 2 Graphite with redundancy: 6 calculated ports (two columns a port), but wired one
    // port per column: 6 primaries, 12 ports.
    ScreenWall wired = portsWall(6, 2);
    wired.redundancy = true;
    ASSERT_EQ(portsNeeded(wired), 6.0);
    wired.signalWiring = columnWiring({wired}, true, false);
    ScreenWall unwired = portsWall(10, 5);
    unwired.redundancy = true;
    ASSERT_EQ(portsNeeded(unwired), 20.0);

    const ProcessorPool pool =
        poolOf({ProcessorGroup::fromMembers({wired}), ProcessorGroup::fromMembers({unwired})});
    EXPECT_EQ(portsNeeded(pool), 32.0);

    // Wiring that leaves a panel on no port is not counted: the calculation stands.
    ProcessorPool partial = pool;
    SignalWiringData &wiring = *partial.groups.front().walls.front().signalWiring;
    wiring.removePanel(PanelCoord{5, 1, wired.id});
    EXPECT_EQ(portsNeeded(partial), 26.0);
}

TEST(ProcessorPool, ProcessorRedundancyDoublesOnceNotTwice)
{
    // Two pooled 20-port SX40 screens with both redundancies, wired with their copies on the
    // backup units: 40 ports on one unit, plus its backup.
    const ScreenWall a = wiredTwentyPortScreen(true);
    const ScreenWall b = wiredTwentyPortScreen(true);
    ASSERT_EQ(wiredPortDemand(a), 20.0);
    const ProcessorPool pool = poolOf({ProcessorGroup::fromMembers({a}), ProcessorGroup::fromMembers({b})});
    EXPECT_EQ(portsNeeded(pool), 40.0);
    EXPECT_EQ(processorCount(pool), 2);

    // The same screens unwired give the same count.
    ScreenWall plainA = a, plainB = b;
    plainA.signalWiring.reset();
    plainB.signalWiring.reset();
    EXPECT_EQ(processorCount(poolOf({ProcessorGroup::fromMembers({plainA}), ProcessorGroup::fromMembers({plainB})})), 2);
}

TEST(ProcessorPool, PixelsCountInsideTheCanvasWindowOnly)
{
    ScreenWall windowed = portsWall(6, 4);
    windowed.manualCanvasWidth = 384;
    windowed.manualCanvasOffsetX = 192;
    const ProcessorPool pool =
        poolOf({ProcessorGroup::fromMembers({windowed, portsWall(0, 3), portsWall(2, 0)})});
    EXPECT_EQ(pixelTotals(pool), 2 * 4 * 192 * 384);

    // Projectors take no processor unit: no pixels, no ports, no unit.
    const ProcessorPool projectors = poolOf({ProcessorGroup::fromMembers({portsWall(3, 2, ProductType::projector)})});
    EXPECT_EQ(pixelTotals(projectors), 0);
    EXPECT_EQ(portsNeeded(projectors), 0.0);
    EXPECT_EQ(processorCount(projectors), 0);
}

TEST(ProcessorPool, NeverOrdersFewerUnitsThanOneOfItsGroupsNeedsAlone)
{
    // SX40 groups of 400 × 250 px panels in a row: A 40 of them (16,000 px wide, four rasters
    // of ten panels), B 50 of them with one more at x = 20,000 (51 panels, six rasters). Their
    // ports and pixels together fit two units, and B's canvas by area reads one.
    const auto member = [](int64_t columns, int64_t x, const QUuid &group) {
        ScreenWall wall = customWall(columns, 1, 400, 250);
        wall.groupPanelCol = x;
        wall.processorGroupID = group;
        return wall;
    };
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const ProcessorGroup groupA = ProcessorGroup::fromMembers({member(40, 0, a)});
    const ProcessorGroup groupB = ProcessorGroup::fromMembers({member(50, 0, b), member(1, 20000, b)});
    ASSERT_EQ(routingUnitCount(refOf(groupA).members()), 4);
    ASSERT_EQ(routingUnitCount(refOf(groupB).members()), 6);

    const ProcessorPool pool = poolOf({groupA, groupB});
    ASSERT_LE(portsNeeded(pool), 2.0 * 40);
    ASSERT_LE(pixelTotals(pool), 2 * pixelCapacityPerUnit(ProcessorType::bromptonSX40));
    EXPECT_EQ(processorCount(pool), 6);
}

TEST(ProcessorPool, WholePanelsShareAUnitOnlyAsFarAsItsPixelsGo)
{
    // Lone screens of one custom panel each on Colorlight X4 (2,621,440 px a unit), counted by
    // "Simplest" as one port a panel: the pool's ports and pixels alone would read fewer units
    // than its panels take.
    const auto lone = [](int64_t pxW, int64_t pxH) {
        ScreenWall wall = customWall(1, 1, pxW, pxH);
        wall.processorType = ProcessorType::colorlightX4;
        wall.portFormula = PortFormula::simplest;
        return ProcessorGroup::fromMembers({wall});
    };
    // Three panels of 1,400,000 px: 4,200,000 px read two units, but no unit drives two of them.
    EXPECT_EQ(processorCount(poolOf({lone(1400, 1000), lone(1400, 1000), lone(1400, 1000)})), 3);
    // Two of them and one of 1,000,000 px: that one shares a unit with one of the others.
    EXPECT_EQ(processorCount(poolOf({lone(1400, 1000), lone(1400, 1000), lone(1000, 1000)})), 2);
    // Panels of 4,096,000 px, more than a unit drives, take a unit each and no more: two, where
    // their pixels over a unit's would read four.
    EXPECT_EQ(processorCount(poolOf({lone(4096, 1000), lone(4096, 1000)})), 2);
}
