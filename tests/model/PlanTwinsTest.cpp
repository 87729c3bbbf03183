// Screens and groups alike in everything a unit plan reads share the plan worked out for the
// first of them; any difference a plan reads gives a plan of its own. Each plan read here is set
// against the same members planned on a thread of their own, which shares nothing.

#include <gtest/gtest.h>

#include "model/PanelSpecs.h"
#include "model/ScreenWall.h"
#include "model/SignalWiringData.h"
#include "model/plan/PlanTwins.h"
#include "model/plan/UnitPlanner.h"

#include "support/FieldsNoPlanReads.h"
#include "support/ScreenBuilder.h"
#include "support/SeededGenerator.h"

#include <QUuid>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace vm;
using vm::test::makeScreen;

namespace {

std::vector<const ScreenWall *> addresses(const std::vector<ScreenWall> &walls)
{
    std::vector<const ScreenWall *> refs;
    for (const ScreenWall &wall : walls)
        refs.push_back(&wall);
    return refs;
}

RunPlanRef planOf(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    return planUnits(addresses(walls), mode);
}

// The plan worked out on a thread that has planned nothing before.
RunPlan afresh(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    RunPlan plan;
    std::thread([&] { plan = *planOf(walls, mode); }).join();
    return plan;
}

ScreenWall lone()
{
    return makeScreen(ProductType::graphite, 20, 10);
}

// Two screens side by side in one group.
std::vector<ScreenWall> pair()
{
    const QUuid group = QUuid::createUuid();
    ScreenWall left = makeScreen(ProductType::graphite, 20, 10).inGroup(group);
    ScreenWall right = makeScreen(ProductType::graphite, 20, 10).inGroup(group);
    right.groupPanelCol = 20 * panelPixelWidth(right);
    return {left, right};
}

using Edit = std::function<void(ScreenWall &)>;
using Case = test::WallFieldEdit;

// What no plan reads.
const std::vector<Case> &setAside()
{
    return test::fieldsNoPlanReads();
}

} // namespace

TEST(PlanTwins, ScreensAlikeButForWhatNoPlanReadsShareOnePlan)
{
    const WiringRoutingMode mode = WiringRoutingMode::tlColMajor;
    const std::vector<ScreenWall> base = {lone()};
    const RunPlanRef basePlan = planOf(base, mode);
    const std::vector<ScreenWall> group = pair();
    const RunPlanRef groupPlan = planOf(group, mode);
    for (const Case &c : setAside()) {
        SCOPED_TRACE(c.name);
        std::vector<ScreenWall> twin = base;
        c.edit(twin.front());
        const RunPlanRef plan = planOf(twin, mode);
        EXPECT_EQ(plan.get(), basePlan.get());
        EXPECT_EQ(*plan, afresh(twin, mode));

        std::vector<ScreenWall> twins = group;
        for (ScreenWall &member : twins)
            c.edit(member);
        const RunPlanRef pairPlan = planOf(twins, mode);
        EXPECT_EQ(pairPlan.get(), groupPlan.get());
        EXPECT_EQ(*pairPlan, afresh(twins, mode));
    }
}

TEST(PlanTwins, ScreensThatDifferInWhatAPlanReadsArePlannedForThemselves)
{
    const WiringRoutingMode mode = WiringRoutingMode::tlColMajor;
    const std::vector<Case> cases = {
        {"width", [](ScreenWall &w) { w.widthPanels = 31; }},
        {"height", [](ScreenWall &w) { w.heightRows = 41; }},
        {"product", [](ScreenWall &w) { w.product = ProductType::blackOnyx; }},
        {"processor", [](ScreenWall &w) { w.processorType = ProcessorType::megapixelHelios; }},
        {"frame rate", [](ScreenWall &w) { w.frequency = Frequency::hz120; }},
        {"half first row", [](ScreenWall &w) { w.firstRowHalf = true; }},
        {"manual canvas", [](ScreenWall &w) { w.manualCanvasWidth = 1920; }},
        {"custom panels",
         [](ScreenWall &w) {
             w.product = ProductType::custom;
             w.customSpec = CustomProduct{};
             w.customSpec->pixelsWide = 500;
             w.customSpec->pixelsTall = 300;
         }},
    };
    for (const ScreenWall &shape : std::vector<ScreenWall>{lone(), makeScreen(ProductType::graphite, 60, 24)}) {
        const std::vector<ScreenWall> base = {shape};
        const RunPlanRef basePlan = planOf(base, mode);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            std::vector<ScreenWall> other = base;
            c.edit(other.front());
            const RunPlan fresh = afresh(other, mode);
            ASSERT_NE(fresh, *basePlan) << "the edit must change the plan";
            EXPECT_EQ(*planOf(other, mode), fresh);
        }
        // The same screen routed another way.
        const WiringRoutingMode rows = WiringRoutingMode::tlRowMajor;
        ASSERT_NE(afresh(base, rows), *basePlan);
        EXPECT_EQ(*planOf(base, rows), afresh(base, rows));
    }

    // A group of one picture whose second member stands lower on the canvas, or whose members
    // are each driven on their own.
    std::vector<ScreenWall> group = pair();
    for (ScreenWall &member : group)
        member.groupUnifiedMode = true;
    const RunPlanRef groupPlan = planOf(group, mode);
    const std::vector<Case> groupCases = {
        {"member's place", [](ScreenWall &w) { w.groupPanelRow = w.groupPanelCol > 0 ? 2000 : 0; }},
        {"members apart", [](ScreenWall &w) { w.groupUnifiedMode = false; }},
    };
    for (const Case &c : groupCases) {
        SCOPED_TRACE(c.name);
        std::vector<ScreenWall> other = group;
        for (ScreenWall &member : other)
            c.edit(member);
        const RunPlan fresh = afresh(other, mode);
        ASSERT_NE(fresh, *groupPlan) << "the edit must change the plan";
        EXPECT_EQ(*planOf(other, mode), fresh);
    }
}

// Many shapes of screen, each planned with a twin that differs only in what no plan reads, and
// read back in the opposite order: every plan is that of its own members.
TEST(PlanTwins, GeneratedScreensAndTheirTwinsReadTheirOwnPlans)
{
    test::SeededGenerator gen(0x7e11u);
    std::vector<std::vector<ScreenWall>> shows;
    for (int i = 0; i < 120; ++i) {
        ScreenWall wall = makeScreen(gen.anyCase<ProductType>(), gen.between(1, 40), gen.between(1, 16));
        if (wall.product == ProductType::custom) {
            wall.customSpec = CustomProduct{};
            wall.customSpec->pixelsWide = gen.between(16, 900);
            wall.customSpec->pixelsTall = gen.between(16, 900);
        }
        if (wall.product == ProductType::projector)
            wall.projectorSpec = ProjectorSpec{};
        wall.processorType = gen.anyCase<ProcessorType>();
        wall.frequency = gen.anyCase<Frequency>();
        wall.firstRowHalf = gen.chance(20);
        wall.lastRowHalf = gen.chance(20);
        wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
        if (gen.chance(15))
            wall.cornerTiles = {gen.anyCase<CornerPosition>()};
        std::vector<ScreenWall> members = {wall};
        if (gen.chance(40)) {
            const QUuid group = QUuid::createUuid();
            ScreenWall second = wall;
            second.id = QUuid::createUuid();
            second.widthPanels = gen.between(1, 40);
            second.groupPanelCol = gen.between(0, 12000);
            second.groupPanelRow = gen.between(0, 3000);
            members.push_back(second);
            for (ScreenWall &member : members) {
                member.processorGroupID = group;
                member.groupMirrorMode = i % 5 == 1;
                member.groupUnifiedMode = i % 5 == 2;
            }
        }
        std::vector<ScreenWall> twin = members;
        for (ScreenWall &member : twin)
            setAside()[size_t(gen.between(0, int64_t(setAside().size()) - 1))].edit(member);
        shows.push_back(members);
        shows.push_back(twin);
    }
    std::vector<RunPlanRef> held;
    for (const std::vector<ScreenWall> &members : shows)
        held.push_back(planOf(members, members.front().wiringRoutingMode));
    for (size_t i = shows.size(); i-- > 0;) {
        const std::vector<ScreenWall> &members = shows[i];
        const WiringRoutingMode mode = members.front().wiringRoutingMode;
        EXPECT_EQ(*planOf(members, mode), afresh(members, mode)) << "show " << i;
    }
}

// A lone screen's own plan and the plan of the same screen read as a group of one are worked out
// apart (the group's may take the canvas's units where the screen's own packing takes fewer): a
// plan of one kind never answers for the other, in either order.
TEST(PlanTwins, AScreensOwnPlanAndItsPlanAsAGroupOfOneAreHeldApart)
{
    const ScreenWall wall = lone();
    const ScreenWall *const members[] = {&wall};
    const WiringRoutingMode mode = WiringRoutingMode::tlColMajor;
    const auto planOfUnits = [](int64_t units) {
        RunPlan plan;
        plan.units = units;
        return plan;
    };
    for (const auto &[first, second] : {std::pair(PlanKind::ownScreen, PlanKind::group),
                                        std::pair(PlanKind::group, PlanKind::ownScreen)}) {
        std::thread([&] {
            const RunPlanRef one = twinPlan(members, mode, first, [&] { return planOfUnits(1); });
            const RunPlanRef other = twinPlan(members, mode, second, [&] { return planOfUnits(3); });
            EXPECT_EQ(one->units, 1);
            EXPECT_EQ(other->units, 3);
            // Each kind still finds its own twin.
            EXPECT_EQ(twinPlan(members, mode, first, [&] { return planOfUnits(5); }).get(), one.get());
            EXPECT_EQ(twinPlan(members, mode, second, [&] { return planOfUnits(5); }).get(), other.get());
        }).join();
    }
}

// A group member planned as a lone screen (its own cabling and standalone figures) stands from
// its own origin wherever the group places it: members alike but for their places share that
// plan, and each plan equals the one worked out afresh for the member where it stands. A split
// column places nothing on a lone screen, so members alike but for their split offsets share it
// too (a member with one once kept a plan of its own).
TEST(PlanTwins, GeneratedMembersAlikeButForTheirPlacesShareTheirLonePlan)
{
    test::SeededGenerator gen(0x9a1du);
    for (int i = 0; i < 80; ++i) {
        SCOPED_TRACE("member " + std::to_string(i));
        ScreenWall wall = makeScreen(gen.anyCase<ProductType>(), gen.between(1, 24), gen.between(1, 40));
        if (wall.product == ProductType::custom) {
            wall.customSpec = CustomProduct{};
            wall.customSpec->pixelsWide = gen.between(16, 4096);
            wall.customSpec->pixelsTall = gen.between(8, 600);
        }
        if (wall.product == ProductType::projector)
            wall.projectorSpec = ProjectorSpec{};
        wall.processorType = gen.anyCase<ProcessorType>();
        wall.redundancy = gen.chance(50);
        wall.firstRowHalf = gen.chance(15);
        wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
        if (gen.chance(15))
            wall.cornerTiles = {gen.anyCase<CornerPosition>()};
        if (gen.chance(15))
            wall.canvasSplitRows = gen.between(2, 3);
        if (gen.chance(15)) {
            wall.manualCanvasWidth = gen.between(256, 8000);
            wall.manualCanvasOffsetX = gen.between(0, 500);
        }
        const bool split = wall.widthPanels > 1 && gen.chance(25);
        if (split) {
            wall.canvasSplitCol = gen.between(1, wall.widthPanels - 1);
            wall.canvasSplitOffsetX = gen.between(0, 9000);
            wall.canvasSplitOffsetY = gen.between(0, 3000);
        }
        wall.processorGroupID = QUuid::createUuid();
        wall.groupUnifiedMode = gen.chance(50);
        wall.groupMirrorMode = !wall.groupUnifiedMode && gen.chance(50);
        ScreenWall other = wall;
        other.id = QUuid::createUuid();
        other.groupPanelCol = gen.between(1, 40000);
        other.groupPanelRow = gen.between(0, 3000);
        other.groupCanvasY = gen.chance(50) ? gen.between(1, 3000) : 0;
        other.groupUnifiedMode = !wall.groupUnifiedMode;
        const WiringRoutingMode mode = wall.wiringRoutingMode;
        int worked = 0;
        const ScreenWall *const here[] = {&wall};
        const ScreenWall *const there[] = {&other};
        const RunPlanRef plan = twinPlan(here, mode, PlanKind::ownScreen, [&] {
            ++worked;
            return afresh({wall}, mode);
        });
        const RunPlanRef moved = twinPlan(there, mode, PlanKind::ownScreen, [&] {
            ++worked;
            return afresh({other}, mode);
        });
        EXPECT_EQ(worked, 1) << (split ? "split" : "");
        EXPECT_EQ(*moved, afresh({other}, mode));
        EXPECT_EQ(*planUnits(other, mode), afresh({other}, mode));
    }
}

// From one write of the screens to the next, the plans worked out on the thread that writes them
// stay held: the route and every figure of one edit share them, though each reader lets go. A few
// small plans read last outlive the next cycle too (the pages read the route's plan after the
// route's own write, an undo brings back screens whose plan a removal let go), but a large one
// goes with its cycle, and another project lets go of all. A thread that starts no cycle holds
// nothing past its readers.
TEST(PlanTwins, AnEditCycleHoldsThePlansItWorksOutAndAFewSmallOnesLonger)
{
    const std::vector<ScreenWall> screen = {makeScreen(ProductType::graphite, 24, 9)};
    const WiringRoutingMode mode = WiringRoutingMode::tlRowMajor;
    const std::vector<const ScreenWall *> members = addresses(screen);
    // The same screen's plan padded to tens of megabytes stands for a large one.
    const auto large = [&] {
        RunPlan plan = afresh(screen, mode);
        plan.lineCuts.resize(size_t(40) << 20 >> 3);
        return plan;
    };
    enum class Between { nothing, cycle, otherProject };
    struct Case
    {
        const char *name;
        bool cycles;
        bool largePlan;
        Between between; // what comes before the third read
        int worked;      // plans worked out over the three reads
    };
    const Case cases[] = {
        {"small plan, the next cycle", true, false, Between::cycle, 1},
        {"small plan, another project", true, false, Between::otherProject, 2},
        {"large plan, the next cycle", true, true, Between::cycle, 2},
        {"no cycles", false, false, Between::nothing, 3},
    };
    for (const Case &c : cases) {
        int worked = 0;
        std::thread([&] {
            const auto read = [&](bool held) {
                std::weak_ptr<const RunPlan> seen = twinPlan(members, mode, PlanKind::group, [&] {
                    ++worked;
                    return c.largePlan ? large() : afresh(screen, mode);
                });
                EXPECT_EQ(seen.expired(), !held) << c.name;
            };
            if (c.cycles)
                startPlanCycle();
            read(c.cycles);
            read(c.cycles); // the same cycle
            if (c.between == Between::cycle)
                startPlanCycle();
            else if (c.between == Between::otherProject) {
                letGoOfPlans();
                startPlanCycle();
            }
            read(c.cycles);
            // Cycle after cycle of other plans: the plan read first gives way.
            if (c.cycles) {
                for (int64_t width = 1; width <= 20; ++width) {
                    startPlanCycle();
                    const std::vector<ScreenWall> other = {makeScreen(ProductType::graphite, width, 3)};
                    (void)twinPlan(addresses(other), mode, PlanKind::group, [&] { return afresh(other, mode); });
                }
                startPlanCycle();
                const int before = worked;
                (void)twinPlan(members, mode, PlanKind::group, [&] {
                    ++worked;
                    return afresh(screen, mode);
                });
                EXPECT_EQ(worked, before + 1) << c.name;
                worked = before;
            }
        }).join();
        EXPECT_EQ(worked, c.worked) << c.name;
    }
}

// Screens under a manual window of any size and place, some showing no panel, planned on a thread
// whose edit cycle holds every plan: read again, each plan is the one worked out afresh for it.
// A lone screen's plan raised to its canvas floor is not the plan its twins share.
TEST(PlanTwins, GeneratedWindowedScreensHeldByACycleReadTheirOwnPlans)
{
    test::SeededGenerator gen(0x51d0u);
    std::vector<ScreenWall> screens;
    for (int i = 0; i < 60; ++i) {
        ScreenWall wall = makeScreen(ProductType::graphite, gen.between(1, 30), gen.between(1, 12));
        wall.processorType = gen.anyCase<ProcessorType>();
        if (gen.chance(50))
            wall.manualCanvasWidth = gen.between(0, 6000);
        else
            wall.manualCanvasHeight = gen.between(0, 3000);
        wall.manualCanvasOffsetX = gen.between(0, 4000);
        wall.manualCanvasOffsetY = gen.between(0, 2000);
        screens.push_back(wall);
    }
    // A window of no height over one row: no panel shown.
    ScreenWall none = makeScreen(ProductType::graphite, 22, 1);
    none.manualCanvasHeight = 0;
    screens.push_back(none);
    std::vector<RunPlan> held;
    std::thread([&] {
        startPlanCycle();
        for (const ScreenWall &wall : screens)
            (void)planUnits(wall, wall.wiringRoutingMode);
        for (const ScreenWall &wall : screens)
            held.push_back(*planUnits(wall, wall.wiringRoutingMode));
    }).join();
    for (size_t i = 0; i < screens.size(); ++i)
        EXPECT_EQ(held[i], afresh({screens[i]}, screens[i].wiringRoutingMode)) << "screen " << i;
}

namespace {

// A screen of a shape the planner reads many ways: row sections or bands under a window, a split
// column, half rows, corner tiles, a group id now and then and places left from a group.
ScreenWall generatedShape(test::SeededGenerator &gen)
{
    const ProductType products[] = {ProductType::graphite, ProductType::blackOnyx, ProductType::roeCarbon8,
                                    ProductType::lightkingRD39};
    ScreenWall wall = makeScreen(products[gen.between(0, 3)], gen.between(2, 18), gen.between(1, 6));
    if (gen.chance(15)) {
        wall.product = ProductType::custom;
        wall.customSpec = CustomProduct{};
        wall.customSpec->pixelsWide = gen.between(64, 600);
        wall.customSpec->pixelsTall = gen.between(64, 600);
    }
    const ProcessorType processors[] = {ProcessorType::bromptonM2B, ProcessorType::bromptonSX40,
                                        ProcessorType::novaVX1000, ProcessorType::novaMCTRL4K,
                                        ProcessorType::colorlightX4, ProcessorType::novaVX4S};
    wall.processorType = processors[gen.between(0, 5)];
    wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
    wall.portFormula = gen.anyCase<PortFormula>();
    wall.redundancy = gen.chance(30);
    wall.lastRowHalf = gen.chance(10);
    if (gen.chance(10))
        wall.cornerTiles = {gen.anyCase<CornerPosition>()};
    const int64_t layout = gen.between(0, 9);
    if (layout <= 4)
        wall.canvasSplitRows = gen.between(2, 4);
    else if (layout <= 6)
        wall.canvasSplitCols = gen.between(2, 3);
    if (gen.chance(70)) {
        if (gen.chance(70))
            wall.manualCanvasWidth = gen.between(100, 2400);
        if (gen.chance(50))
            wall.manualCanvasHeight = gen.between(100, 2400);
        wall.manualCanvasOffsetX = gen.chance(50) ? gen.between(0, 800) : 0;
        wall.manualCanvasOffsetY = gen.chance(50) ? gen.between(0, 800) : 0;
    }
    if (gen.chance(25))
        wall.canvasSplitCol = gen.between(1, wall.widthPanels);
    if (gen.chance(40)) {
        wall.groupPanelCol = gen.between(0, 3000);
        wall.groupPanelRow = gen.between(0, 1500);
        wall.groupCanvasY = gen.chance(50) ? gen.between(0, 1500) : 0;
        wall.canvasSplitOffsetX = gen.between(0, 4000);
        wall.canvasSplitOffsetY = gen.between(0, 1500);
    }
    if (gen.chance(50))
        wall.processorGroupID = QUuid::createUuid();
    return wall;
}

// What a plan's key may set aside, each to be checked against the plans themselves.
std::vector<Case> keyedEdits()
{
    std::vector<Case> edits = setAside();
    edits.push_back({"joins or leaves a group", [](ScreenWall &w) {
                         w.processorGroupID = w.processorGroupID ? std::nullopt : std::optional(QUuid::createUuid());
                     }});
    edits.push_back({"places on a group's canvas", [](ScreenWall &w) {
                         w.groupPanelCol += 384;
                         w.groupPanelRow += 192;
                         w.groupCanvasY = w.groupCanvasY ? 0 : 700;
                     }});
    edits.push_back({"split column and its part's place", [](ScreenWall &w) {
                         w.canvasSplitCol = w.canvasSplitCol ? std::nullopt : std::optional<int64_t>(w.widthPanels / 2);
                         w.canvasSplitOffsetX += 1000;
                         w.canvasSplitOffsetY += 500;
                     }});
    edits.push_back({"a custom panel's name, maker, watts and weight", [](ScreenWall &w) {
                         if (!w.customSpec)
                             return;
                         w.customSpec->name = QStringLiteral("Other");
                         w.customSpec->manufacturer = QStringLiteral("Maker");
                         w.customSpec->wattsPerPanel += 40;
                         w.customSpec->weightLbs += 3;
                         w.customSpec->maxNits += 500;
                     }});
    edits.push_back({"specs of products it is not", [](ScreenWall &w) {
                         if (w.product != ProductType::custom) {
                             w.customSpec = CustomProduct{};
                             w.customSpec->pixelsWide = 77;
                         }
                         if (w.product != ProductType::projector)
                             w.projectorSpec = ProjectorSpec{};
                     }});
    edits.push_back({"group modes", [](ScreenWall &w) {
                         w.groupMirrorMode = !w.groupMirrorMode;
                         w.groupUnifiedMode = !w.groupMirrorMode;
                     }});
    return edits;
}

} // namespace

// The key a plan is kept under is all the planner reads: two screens (or groups) with one key
// read one plan worked out afresh, whatever the key sets aside (a group id held or not, places
// left from a group, names, wiring), and a plan kept for the first is the second's fresh plan.
TEST(PlanTwins, ScreensWithOneKeyHaveOnePlanAfresh)
{
    test::SeededGenerator gen(0x6b3e1u);
    const std::vector<Case> edits = keyedEdits();
    int compared = 0;
    for (int i = 0; i < 160; ++i) {
        std::vector<ScreenWall> members = {generatedShape(gen)};
        if (i % 4 == 3) {
            // Two members of one group, the second beside the first.
            ScreenWall second = generatedShape(gen);
            second.processorType = members.front().processorType;
            second.wiringRoutingMode = members.front().wiringRoutingMode;
            const QUuid group = QUuid::createUuid();
            for (ScreenWall *member : {&members.front(), &second})
                member->processorGroupID = group;
            second.groupPanelCol = members.front().groupPanelCol + 4000;
            members.push_back(second);
        }
        const bool alone = members.size() == 1;
        const WiringRoutingMode mode = members.front().wiringRoutingMode;
        const RunPlan first = afresh(members, mode);
        for (const Case &c : edits) {
            std::vector<ScreenWall> other = members;
            for (ScreenWall &member : other)
                c.edit(member);
            if (!alone && other.front().processorGroupID != other.back().processorGroupID)
                continue;
            bool sameKey = true;
            for (size_t m = 0; m < members.size(); ++m)
                sameKey = sameKey && planInputs(members[m], alone) == planInputs(other[m], alone);
            if (!sameKey)
                continue;
            SCOPED_TRACE("shape " + std::to_string(i) + ", " + c.name);
            ++compared;
            const RunPlan fresh = afresh(other, mode);
            EXPECT_EQ(fresh, first) << "one key, two plans";
            // Worked out on one thread, the second reads what the first left.
            RunPlan kept;
            std::thread([&] {
                const RunPlanRef held = planOf(members, mode);
                kept = *planOf(other, mode);
            }).join();
            EXPECT_EQ(kept, fresh) << "a kept plan read for another";
        }
    }
    EXPECT_GT(compared, 500);
}
