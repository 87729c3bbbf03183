#include <gtest/gtest.h>

#include "PortsTestSupport.h"

#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"

#include <limits>

using namespace vm;
using vm::test::assignment;
using vm::test::columnWiring;
using vm::test::customWall;
using vm::test::portsWall;

namespace {

ScreenWall at(ScreenWall wall, int64_t x, int64_t y = 0)
{
    wall.groupPanelCol = x;
    wall.groupPanelRow = y;
    return wall;
}

ProcessorGroup groupOf(std::vector<ScreenWall> walls)
{
    const QUuid id = QUuid::createUuid();
    for (ScreenWall &wall : walls)
        wall.processorGroupID = id;
    return ProcessorGroup::fromMembers(std::move(walls));
}

UnitPlan planOf(const ProcessorGroup &group) { return unitPlan(refOf(group).members()); }

} // namespace

TEST(ProcessorGroup, FromMembersKeysByGroupOrByTheLoneScreen)
{
    const ScreenWall lone = portsWall(2, 2);
    EXPECT_EQ(ProcessorGroup::fromMembers({lone}).groupID, lone.id);
    const ProcessorGroup grouped = groupOf({portsWall(2, 2), portsWall(3, 3)});
    EXPECT_EQ(grouped.groupID, grouped.walls.front().processorGroupID);
    EXPECT_EQ(grouped.walls.size(), 2u);
    EXPECT_EQ(ProcessorGroup::fromMembers({}).groupID, std::nullopt);
}

TEST(ProcessorGroup, WithoutMembersEverythingIsZeroOrAbsent)
{
    const ProcessorGroup group;
    EXPECT_EQ(portsNeeded(group), 0.0);
    EXPECT_EQ(canvasWidth(group), 0);
    EXPECT_EQ(canvasHeight(group), 0);
    EXPECT_FALSE(usesSplitCanvas(group));
    EXPECT_EQ(splitCanvasWidth(group), 0);
    EXPECT_EQ(combinedCanvasHeight(group), 0);
    EXPECT_EQ(planOf(group).total(), 0);
    EXPECT_EQ(planOf(group).mainUnits, 0);
    EXPECT_EQ(distributionUnitsNeeded(group), 0);
    EXPECT_EQ(wiredPortDemand(group), std::nullopt);
    EXPECT_EQ(wiredProcessorCount(refOf(group).members()), std::nullopt);
    EXPECT_EQ(distributionBoxCount(group), std::nullopt);
}

TEST(ProcessorGroup, MembersAreCountedAsTheRouterPacksThem)
{
    ScreenWall a = portsWall(10, 5);
    ScreenWall b = portsWall(6, 5);
    for (ScreenWall *wall : {&a, &b}) {
        wall->portFormula = PortFormula::mostEfficient;
        wall->redundancy = true;
    }
    // Each member in its own grid on the first member's 420,000: 5 panels a port, 10 + 6 runs,
    // doubled. The second member's own budget (8 bpc ULL: 262,500) does not enter.
    b.bitDepth = BitDepth::bit8ULL;
    EXPECT_EQ(portsNeeded(groupOf({a, b})), 32.0);

    // Driven as one picture, runs cross from one member to the next: 6 + 4 panels make 2 runs,
    // where each member on its own makes 2 and 1.
    ScreenWall small = portsWall(2, 3);
    ScreenWall smaller = portsWall(2, 2);
    for (ScreenWall *wall : {&small, &smaller})
        wall->portFormula = PortFormula::mostEfficient;
    EXPECT_EQ(portsNeeded(groupOf({small, smaller})), 3.0);
    small.groupMirrorMode = true;
    smaller.groupPanelCol = 2 * 192;
    EXPECT_EQ(portsNeeded(groupOf({small, smaller})), 2.0);

    // The first member's formula packs every member: the "Most Efficient" screen's six
    // columns of 368,640 px take a port each, with the first member's redundancy.
    ScreenWall simplest = portsWall(10, 5);
    simplest.redundancy = true;
    ScreenWall efficient = portsWall(6, 5);
    efficient.portFormula = PortFormula::mostEfficient;
    efficient.bitDepth = BitDepth::bit8ULL;
    efficient.redundancy = false;
    ASSERT_EQ(portsNeeded(simplest), 20.0);
    EXPECT_EQ(portsNeeded(groupOf({simplest, efficient})), 32.0);

    // Empty and projector members count nowhere.
    EXPECT_EQ(portsNeeded(groupOf({simplest, portsWall(0, 5), portsWall(2, 2, ProductType::projector)})), 20.0);
}

TEST(ProcessorGroup, AColumnAboveAUnitsPortsTakesRowsOfUnitsInEveryGroupMode)
{
    // Columns of 11 panels of 131,072 px in pieces of 5, 5 and 1 on a Colorlight X4 with
    // redundancy, which carries two chains a unit: driven as one picture the group stands in rows
    // of units (each column's first ten rows on a unit, the last row of both on a third); screen
    // by screen the chains fill one unit after the other. No column is left over its unit.
    for (const bool unified : {true, false}) {
        SCOPED_TRACE(unified ? "one picture" : "screen by screen");
        std::vector<ScreenWall> members;
        for (int64_t i = 0; i < 2; ++i) {
            ScreenWall wall = customWall(1, 11, 512, 256);
            wall.processorType = ProcessorType::colorlightX4;
            wall.redundancy = true;
            wall.groupPanelCol = i * 512;
            wall.groupUnifiedMode = unified;
            members.push_back(wall);
        }
        EXPECT_EQ(columnPortWarning(groupOf(members)), std::nullopt);
        EXPECT_EQ(planOf(groupOf(members)).total(), 3);
        // Each piece and its backup port; one picture joins the two last-row panels in one chain.
        EXPECT_EQ(portsNeeded(groupOf(members)), unified ? 10.0 : 12.0);
    }
}

TEST(ProcessorGroup, CombinedCanvasOfMembersSideBySide)
{
    const ProcessorGroup group = groupOf({at(portsWall(10, 5), 0), at(portsWall(10, 5), 1920)});
    EXPECT_FALSE(usesSplitCanvas(group));
    EXPECT_EQ(canvasWidth(group), 3840);
    EXPECT_EQ(canvasHeight(group), 1920);
    // One 4096 × 2160 zone is occupied: one unit, two with processor redundancy.
    ASSERT_EQ(portsNeeded(group), 20.0);
    EXPECT_EQ(planOf(group).total(), 1);
    EXPECT_EQ(planOf(group).mainUnits, 1);

    ProcessorGroup backed = group;
    for (ScreenWall &wall : backed.walls)
        wall.processorRedundancy = true;
    EXPECT_EQ(planOf(backed).total(), 2);
    EXPECT_EQ(planOf(backed).mainUnits, 1);

    // A member's manual canvas, the first member's too, is the window of its own panels and the
    // member's room on the group's canvas, on every side, its corner at the member's place: a
    // window larger than the panels reaches past them with its margins (it was cut back to 3840 x
    // 1920), one that cuts them ends the room where it ends (the second member's panels past the
    // window are shown by none; it read 3840), and one that starts inside them puts the panels
    // it leaves out before the place (they stood at the place, the window 384 px right of it:
    // 3456 and 4304 wide).
    struct Window
    {
        size_t member;
        std::optional<int64_t> width, height;
        int64_t offsetX, offsetY;
        int64_t canvasW, canvasH;
        // Where the windowed member's panels stand.
        int64_t panelsX, panelsY;
    };
    for (const Window &window :
         {Window{0, 5000, 900, 0, 0, 5000, 1920, 0, 0}, Window{0, 1920, 1080, 0, 0, 3840, 1920, 0, 0},
          Window{0, 1000, {}, 384, 0, 3840, 1920, -384, 0}, Window{1, 1152, 1920, 384, 0, 3072, 1920, 1536, 0},
          Window{1, {}, 768, 0, 256, 3840, 1920, 1920, -256}, Window{1, 1920, 2400, 0, 0, 3840, 2400, 1920, 0},
          Window{1, 2000, {}, 384, 0, 3920, 1920, 1536, 0}}) {
        SCOPED_TRACE(testing::Message() << "member " << window.member << " window " << window.width.value_or(-1) << " x "
                                        << window.height.value_or(-1));
        ProcessorGroup manual = group;
        ScreenWall &member = manual.walls[window.member];
        member.manualCanvasWidth = window.width;
        member.manualCanvasHeight = window.height;
        member.manualCanvasOffsetX = window.offsetX;
        member.manualCanvasOffsetY = window.offsetY;
        EXPECT_EQ(canvasWidth(manual), window.canvasW);
        EXPECT_EQ(canvasHeight(manual), window.canvasH);
        const GroupCanvasLayout layout = groupCanvasLayout(refOf(manual).members());
        EXPECT_EQ(layout.width, window.canvasW);
        EXPECT_EQ(layout.height, window.canvasH);
        ASSERT_EQ(layout.places.size(), 2u);
        EXPECT_EQ(layout.places[window.member].rect, (PixelRect{window.panelsX, window.panelsY, 1920, 1920}));
        EXPECT_EQ(layout.places[1 - window.member].rect, (PixelRect{window.member == 0 ? 1920 : 0, 0, 1920, 1920}));
        // What the window shows of its panels: its room, within them.
        const PixelRect room{window.member == 0 ? 0 : 1920, 0, window.width.value_or(1920 - window.offsetX),
                             window.height.value_or(1920 - window.offsetY)};
        EXPECT_EQ(layout.places[window.member].shown, layout.places[window.member].rect.intersected(room));
    }
}

TEST(ProcessorGroup, CanvasLayoutPlacesMembersWithPanels)
{
    // A member without panels takes no place; one below and right of the origin widens the canvas.
    ScreenWall empty = at(portsWall(0, 5), 9000);
    ScreenWall low = at(portsWall(4, 2), 500, 300);
    const ProcessorGroup group = groupOf({at(portsWall(2, 1), 0), empty, low});
    const GroupCanvasLayout layout = groupCanvasLayout(refOf(group).members());
    ASSERT_EQ(layout.places.size(), 2u);
    EXPECT_EQ(layout.places[1].member->groupPanelCol, 500);
    EXPECT_EQ(layout.places[1].rect, (PixelRect{500, 300, 768, 768}));
    EXPECT_EQ(layout.width, 500 + 768);
    EXPECT_EQ(layout.height, 300 + 768);
    EXPECT_EQ(groupCanvasLayout(GroupMembers{}).places.size(), 0u);
    EXPECT_EQ(groupCanvasLayout(GroupMembers{}).width, 0);
}

TEST(ProcessorGroup, EmptyZonesBetweenMembersNeedNoUnit)
{
    // 10 × 2 Graphite members (1920 × 768) at x = 0 and x = 9000: canvas 10,920 wide, three
    // zones across with the middle one empty.
    const ProcessorGroup group = groupOf({at(portsWall(10, 2), 0), at(portsWall(10, 2), 9000)});
    EXPECT_EQ(canvasWidth(group), 10920);
    EXPECT_EQ(canvasHeight(group), 768);
    EXPECT_EQ(planOf(group).total(), 2);

    // A member ending exactly on a zone edge does not reach into the next zone:
    // 16 panels of 256 px end at 4096; the second member sits in the third zone.
    const ProcessorGroup touching = groupOf({at(customWall(16, 1, 256, 256), 0), at(customWall(1, 1, 256, 256), 8192)});
    EXPECT_EQ(canvasWidth(touching), 8448);
    EXPECT_EQ(planOf(touching).total(), 2);
    // A unit's canvas starts at its first panel, not on a fixed grid: 16 panels from x = 1 to
    // 4097 still fit one unit.
    const ProcessorGroup overlapping =
        groupOf({at(customWall(16, 1, 256, 256), 1), at(customWall(1, 1, 256, 256), 8192)});
    EXPECT_EQ(planOf(overlapping).total(), 2);

    // Zones are laid down as well as across.
    const ProcessorGroup stacked = groupOf({at(portsWall(2, 2), 0, 0), at(portsWall(2, 2), 0, 3000)});
    EXPECT_EQ(canvasHeight(stacked), 3768);
    EXPECT_EQ(planOf(stacked).total(), 2);
}

TEST(ProcessorGroup, AMemberFarAwayTakesTheUnitsItsPanelsNeedWithoutWalkingEveryZone)
{
    // Two one-pixel-high strips 4,096,000,000,000,000 px apart: a trillion zones across, two
    // of them occupied. The empty canvas between them needs no unit, and the count comes back
    // at once.
    ScreenWall near = customWall(10, 1, 192, 1);
    near.redundancy = false;
    ScreenWall far = at(near, 4096000000000000 - 1920);
    far.id = QUuid::createUuid();
    const ProcessorGroup group = groupOf({near, far});
    ASSERT_EQ(canvasWidth(group), 4096000000000000);
    ASSERT_EQ(canvasHeight(group), 1);
    EXPECT_EQ(planOf(group).total(), 2);

    // Positions at the 64-bit limit stop there instead of wrapping round.
    ScreenWall edge = at(near, std::numeric_limits<int64_t>::max() - 10);
    edge.id = QUuid::createUuid();
    EXPECT_EQ(combinedCanvasWidth(groupOf({near, edge})), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(planOf(groupOf({near, edge})).total(), 2);
}

TEST(ProcessorGroup, OneMemberTakesTheLargestOfPixelsPortsAndRaster)
{
    // 30 × 10 Graphite alone: canvas 5760 × 3840 px, two units across and two down (the area
    // alone would take 3).
    EXPECT_EQ(planOf(groupOf({portsWall(30, 10)})).total(), 4);
    // 25 columns of 307,200 px with redundancy: 50 ports → 2 units.
    ScreenWall ports = customWall(25, 5, 160, 384);
    ports.redundancy = true;
    EXPECT_EQ(planOf(groupOf({ports})).total(), 2);
    // The empty canvas before the member's position needs no unit.
    EXPECT_EQ(planOf(groupOf({at(portsWall(2, 2), 4000)})).total(), 1);
}

TEST(ProcessorGroup, SplitLayoutRules)
{
    // groupCanvasY 0 and a row split: the split rules apply and y is the layout row.
    ScreenWall rows = at(portsWall(10, 2), 100, 50);
    rows.canvasSplitRows = 2;
    rows.canvasRowSpacingY = 10;
    const ProcessorGroup rowGroup = groupOf({rows, at(portsWall(3, 1), 0, 0)});
    EXPECT_TRUE(usesSplitCanvas(rowGroup));
    EXPECT_EQ(splitCanvasWidth(rowGroup), 100 + 5 * 192);
    EXPECT_EQ(splitCanvasHeight(rowGroup), 50 + 768 * 2 + 10);
    EXPECT_EQ(canvasHeight(rowGroup), 50 + 768 * 2 + 10);
    // Row sections are ceil-sized on the group canvas (7 / 2 → 4 panels).
    rows.widthPanels = 7;
    EXPECT_EQ(splitCanvasWidth(groupOf({rows})), 100 + 4 * 192);
    // A manual height taller than the stacked sections raises the canvas; a shorter one ends it
    // where it ends, the second section shown only that far (its whole panels sized the canvas:
    // 50 + 768 × 2 + 10).
    rows.manualCanvasHeight = 3000;
    EXPECT_EQ(splitCanvasHeight(groupOf({rows})), 50 + 3000);
    rows.manualCanvasHeight = 1000;
    EXPECT_EQ(splitCanvasHeight(groupOf({rows})), 50 + 1000);
    const ProcessorGroup cutGroupOfRows = groupOf({rows});
    const GroupCanvasLayout cutRows = groupCanvasLayout(refOf(cutGroupOfRows).members());
    ASSERT_EQ(cutRows.places.size(), 2u);
    EXPECT_EQ(cutRows.places[1].rect, (PixelRect{100, 50 + 768 + 10, 3 * 192, 768}));
    EXPECT_EQ(cutRows.places[1].shown, (PixelRect{100, 50 + 768 + 10, 3 * 192, 1000 - 768 - 10}));

    // A valid split column: the first columns at the screen's place, the rest at the offset.
    ScreenWall cut = at(portsWall(10, 2), 0, 0);
    cut.groupCanvasY = 20;
    cut.canvasSplitCol = 4;
    cut.canvasSplitOffsetX = 2000;
    cut.canvasSplitOffsetY = 900;
    const ProcessorGroup cutGroup = groupOf({cut, at(portsWall(2, 2), 0, 0)});
    EXPECT_EQ(splitCanvasWidth(cutGroup), 2000 + 6 * 192);
    EXPECT_EQ(splitCanvasHeight(cutGroup), 900 + 768);
    EXPECT_EQ(canvasWidth(cutGroup), 3152);

    // A split column of 0 or of the full width is not valid but still turns the rules on.
    for (int64_t column : {int64_t(0), int64_t(10)}) {
        ScreenWall invalid = at(portsWall(10, 2), 0, 300);
        invalid.canvasSplitCol = column;
        const ProcessorGroup group = groupOf({invalid});
        EXPECT_TRUE(usesSplitCanvas(group)) << column;
        EXPECT_EQ(splitCanvasWidth(group), 1920) << column;
        EXPECT_EQ(splitCanvasHeight(group), 300 + 768) << column;
    }

    // Members without panels do not turn the rules on.
    ScreenWall emptySplit = portsWall(0, 2);
    emptySplit.canvasSplitRows = 3;
    EXPECT_FALSE(usesSplitCanvas(groupOf({portsWall(2, 2), emptySplit})));
}

TEST(ProcessorGroup, SplitPartsOccupyTheirOwnZones)
{
    // The second part of a split member sits far right: the zones count both parts.
    ScreenWall cut = portsWall(10, 2);
    cut.groupCanvasY = 1; // split rules on
    cut.canvasSplitCol = 5;
    cut.canvasSplitOffsetX = 9000;
    const ProcessorGroup group = groupOf({cut, portsWall(1, 1)});
    EXPECT_EQ(canvasWidth(group), 9000 + 5 * 192);
    EXPECT_EQ(planOf(group).total(), 2);
}

TEST(ProcessorGroup, DistributionUnitsOfMirroredAndSeparateMembers)
{
    // Two 15-column members, one port per column, no redundancy: 30 ports.
    const ProcessorGroup separate = groupOf({portsWall(15, 5), at(portsWall(15, 5), 2880)});
    ASSERT_EQ(portsNeeded(separate), 30.0);
    // The canvas's zone edge at 4096 px puts 6 columns of the second member with the first
    // member's 15: 21 chains on A to C of one unit, 9 on A and B of the other.
    EXPECT_EQ(distributionUnitsNeeded(separate), 5);

    // Mirrored, both at the canvas origin: one unit (each copy's panels count against its
    // pixels: 2 × 15 × 3 panels), 30 ports, 10 per box.
    ProcessorGroup mirrored = groupOf({portsWall(15, 3), portsWall(15, 3)});
    mirrored.walls.front().groupMirrorMode = true;
    ASSERT_EQ(routingUnitCount(refOf(mirrored).members()), 1);
    EXPECT_EQ(distributionUnitsNeeded(mirrored), 3);
    // One picture 5760 px wide: two bands of 15 columns, each unit's 15 chains on A and B.
    ProcessorGroup unified = separate;
    unified.walls.front().groupUnifiedMode = true;
    ASSERT_EQ(routingUnitCount(refOf(unified).members()), 2);
    EXPECT_EQ(distributionUnitsNeeded(unified), 4);

    ProcessorGroup nova = separate;
    nova.walls.front().processorType = ProcessorType::novaVX1000;
    EXPECT_EQ(distributionUnitsNeeded(nova), 0);
}

TEST(ProcessorGroup, WiredFiguresFollowTheFirstMembersWiring)
{
    ScreenWall a = portsWall(4, 5);
    ScreenWall b = at(portsWall(3, 5), 768);
    a.redundancy = b.redundancy = true;
    ProcessorGroup group = groupOf({a, b});
    EXPECT_EQ(wiredPortDemand(group), std::nullopt);

    group.walls.front().signalWiring = columnWiring(group.walls, true, false);
    EXPECT_EQ(wiredPortDemand(group), 14.0); // A1–A7 primaries, doubled
    EXPECT_EQ(wiredProcessorCount(refOf(group).members()), 1);
    EXPECT_EQ(distributionBoxCount(group), 2); // sections A and B of unit 0

    // Wiring stored on a later member is not the group's.
    ProcessorGroup onSecond = groupOf({a, b});
    onSecond.walls.back().signalWiring = columnWiring(onSecond.walls, true, false);
    EXPECT_EQ(wiredPortDemand(onSecond), std::nullopt);

    ProcessorGroup nova = group;
    nova.walls.front().processorType = ProcessorType::colorlightX16;
    EXPECT_EQ(distributionBoxCount(nova), std::nullopt);
    EXPECT_EQ(wiredProcessorCount(refOf(nova).members()), 1);

    group.walls.front().signalWiring = SignalWiringData{};
    EXPECT_EQ(wiredPortDemand(group), std::nullopt);
    EXPECT_EQ(wiredProcessorCount(refOf(group).members()), std::nullopt);
    EXPECT_EQ(distributionBoxCount(group), std::nullopt);
}

TEST(ProcessorGroup, ProcessorRedundancyCopiesAreNoPortDemand)
{
    ScreenWall a = portsWall(4, 5);
    ScreenWall b = at(portsWall(3, 5), 768);
    for (ScreenWall *wall : {&a, &b}) {
        wall->redundancy = true;
        wall->processorRedundancy = true;
    }
    ProcessorGroup group = groupOf({a, b});
    ASSERT_EQ(planOf(group).total(), 2);
    ASSERT_EQ(routingUnitCount(refOf(group).members()), 1);
    group.walls.front().signalWiring = columnWiring(group.walls, true, true, routingUnitCount(refOf(group).members()));
    EXPECT_EQ(wiredPortDemand(group), 14.0);    // not 28: the copies on unit 1 are backups
    EXPECT_EQ(wiredProcessorCount(refOf(group).members()), 2);   // the backup unit is in use
    EXPECT_EQ(distributionBoxCount(group), 4);  // and has its own boxes

    // A lone screen's group agrees with the screen itself.
    ScreenWall lone = portsWall(4, 5);
    lone.redundancy = true;
    lone.processorRedundancy = true;
    lone.extraProcessors = 1;
    lone.signalWiring = columnWiring({lone}, true, true, *processorsNeeded(lone));
    const ProcessorGroup loneGroup = ProcessorGroup::fromMembers({lone});
    EXPECT_EQ(routingUnitCount(refOf(loneGroup).members()), 1);
    EXPECT_EQ(wiredPortDemand(loneGroup), wiredPortDemand(lone));
    EXPECT_EQ(wiredPortDemand(loneGroup), 8.0);
}

TEST(ProcessorGroup, DualHeliosGroupCountsItsBackupProcessorByDoubling)
{
    ScreenWall a = portsWall(3, 2);
    ScreenWall b = at(portsWall(2, 2), 576);
    for (ScreenWall *wall : {&a, &b}) {
        wall->processorType = ProcessorType::megapixelHelios;
        wall->heliosRedundancyMode = HeliosRedundancyMode::dualHelios;
        wall->redundancy = false;
        wall->processorRedundancy = true;
    }
    ProcessorGroup group = groupOf({a, b});
    group.walls.front().signalWiring = columnWiring(group.walls, false, true, routingUnitCount(refOf(group).members()));
    EXPECT_EQ(portsNeeded(group), 4.0);       // 2 + 2: each member doubled for its backup processor
    EXPECT_EQ(wiredPortDemand(group), 10.0);  // 5 column ports, doubled
}

TEST(ProcessorGroup, HeliosSwitchGroupCountsThePrimarySwitches)
{
    ScreenWall a = portsWall(3, 2);
    ScreenWall b = at(portsWall(2, 2), 576);
    for (ScreenWall *wall : {&a, &b}) {
        wall->processorType = ProcessorType::megapixelHelios;
        wall->heliosRedundancyMode = HeliosRedundancyMode::seamlessSwitch;
        wall->redundancy = true;
    }
    ProcessorGroup group = groupOf({a, b});
    // Five chains: primaries A1–A5 on switch 1, backups on switch 2 with the same numbers.
    SignalWiringData wiring;
    int64_t port = 1;
    for (const ScreenWall &wall : group.walls) {
        for (int64_t c = 0; c < wall.widthPanels; ++c, ++port) {
            const std::vector<PanelCoord> chain = {{c, 0, wall.id}, {c, 1, wall.id}};
            wiring.assignments.push_back(assignment(0, XDSection::a, port, chain));
            wiring.assignments.push_back(assignment(0, XDSection::b, port, {chain.rbegin(), chain.rend()}));
        }
    }
    group.walls.front().signalWiring = wiring;
    EXPECT_EQ(wiredPortDemand(group), 10.0); // odd numbers would count A1, A3, A5, B1, B3, B5: 12
}

TEST(ProcessorGroup, WiringThatLeavesAMembersPanelsOnNoPortDoesNotStand)
{
    ScreenWall a = portsWall(4, 5);
    ScreenWall b = at(portsWall(3, 5), 768);
    ProcessorGroup group = groupOf({a, b});
    // The router ran before the second screen was added: only the first member is wired.
    group.walls.front().signalWiring = columnWiring({group.walls.front()}, false, false);
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(group.walls.front()));
    EXPECT_TRUE(signalWiringLeavesPanelsUnrouted(group.walls));
    EXPECT_EQ(unwiredPanels(group.walls).size(), 15u);
    EXPECT_EQ(wiredPortDemand(group), std::nullopt);
    EXPECT_EQ(wiredProcessorCount(refOf(group).members()), std::nullopt);
    EXPECT_EQ(distributionBoxCount(group), std::nullopt);

    group.walls.front().signalWiring = columnWiring(group.walls, false, false);
    EXPECT_EQ(wiredPortDemand(group), 7.0);
}
