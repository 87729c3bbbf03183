// A group takes no more units than its members alone added up: each member's own units drive its
// panels where the group's canvas places them, and a member whose window shows none of its panels
// drives nothing and takes none. Whichever member stands first, the group reads one count on one
// canvas, and Route All wires that count within every unit's limits.

#include "support/GeneratedGroup.h"
#include "support/OpenedReproShow.h"
#include "support/RouteHoldsItsPanels.h"
#include "support/ScreenOutOfGroup.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/UnitRaster.h"

#include "model/GearItem.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vm {
namespace {

std::vector<const ScreenWall *> groupMembers(const ProjectStore &store)
{
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        if (ref.walls.size() > 1)
            return {ref.walls.begin(), ref.walls.end()};
    }
    return {};
}

// The processors the gear list orders: its lines of processors (one show, one processor).
int64_t processorsOnTheGearList(const ProjectStore &store)
{
    int64_t units = 0;
    for (const GearItem &item : store.gearListItems()) {
        if (item.name.endsWith(QStringLiteral(" Processor")) || item.name.endsWith(QStringLiteral(" Video Controller")))
            units += item.calculated;
    }
    return units;
}

// The units a screen takes alone, with its own settings: none where it drives nothing (a
// projector, or a window that shows none of its panels).
int64_t unitsAlone(const ScreenWall &screen)
{
    if (!usesProcessorUnits(screen) || !hasRoutablePanels(screen))
        return 0;
    const ScreenWall *const alone[] = {&screen};
    return unitPlan(alone).mainUnits;
}

// A member alone: the lone screen it is out of its group, as the group's canvas draws it. One in
// bands of rows stands whole there, its bands not side by side; one cut at a split column stands
// as two screens, each of its columns on either side.
int64_t memberUnitsAlone(const ScreenWall &member)
{
    ScreenWall alone = test::screenOutOfGroup(member);
    alone.canvasSplitCols = 1;
    alone.canvasColSpacingX = 0;
    const int64_t split = member.canvasSplitCol.value_or(0);
    if (split <= 0 || split >= member.widthPanels)
        return unitsAlone(alone);
    int64_t units = 0;
    for (const auto &[from, to] : {std::pair<int64_t, int64_t>(0, split), std::pair<int64_t, int64_t>(split, member.widthPanels)}) {
        ScreenWall part = alone;
        part.canvasSplitCol.reset();
        part.canvasSplitOffsetX = part.canvasSplitOffsetY = 0;
        part.widthPanels = int(to - from);
        units += unitsAlone(part);
    }
    return units;
}

int64_t sumAlone(const std::vector<const ScreenWall *> &members)
{
    int64_t units = 0;
    for (const ScreenWall *member : members)
        units += memberUnitsAlone(*member);
    return units;
}

std::string aloneText(const std::vector<const ScreenWall *> &members)
{
    std::ostringstream text;
    for (const ScreenWall *member : members)
        text << ' ' << member->name.toStdString() << ' ' << memberUnitsAlone(*member);
    return text.str();
}

// Main units the routed wiring uses: its distinct units, processor-redundancy copies aside.
std::set<int64_t> wiredUnits(const std::vector<const ScreenWall *> &members, int64_t mainUnits)
{
    std::set<int64_t> units;
    const ScreenWall &first = *members.front();
    if (!first.signalWiring)
        return units;
    for (const SignalPortAssignment &a : first.signalWiring->assignments) {
        if (!first.processorRedundancy || a.portID.processorIndex < mainUnits)
            units.insert(a.portID.processorIndex);
    }
    return units;
}

// A standing route of the group wires the units ordered, each within its raster, pixels, outputs
// and port budgets, every shown panel on one port.
void expectWiringHoldsTheCount(const std::vector<const ScreenWall *> &members, int64_t mainUnits)
{
    if (columnPortWarning(members))
        return; // a column no unit carries: the figures say so, no count helps
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members)) << "Route All leaves panels on no port";
    EXPECT_FALSE(signalWiringOverrunsUnits(members)) << "Route All overruns a unit";
    test::expectRouteHoldsEachPanelOnce(members, mainUnits);
    const std::set<int64_t> wired = wiredUnits(members, mainUnits);
    EXPECT_EQ(int64_t(wired.size()), mainUnits) << "the route wires other units than ordered";
    const ProcessorType processor = groupLead(members).processorType;
    for (const auto &[unit, reach] : test::reachByUnit(members, mainUnits))
        EXPECT_TRUE(reach.withinRaster(processor))
            << "unit " << unit << " drives panels over " << reach.box.width() << " x " << reach.box.height() << " px from "
            << reach.box.left << "," << reach.box.top;
}

// Route All on the group: the units it wires are the units ordered before it.
void expectRouteAllWiresTheCount(ProjectStore &store, int64_t ordered)
{
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    const std::vector<const ScreenWall *> members = groupMembers(store);
    ASSERT_FALSE(members.empty());
    const int64_t mainUnits = unitPlan(members).mainUnits;
    EXPECT_EQ(mainUnits, ordered) << "Route All changes the count";
    expectWiringHoldsTheCount(members, mainUnits);
}

// One placement of the group's window and sections on a member.
enum class MemberLayout { plain, sectionsUnderWindow, windowOffPanels, windowCuttingPanels, bands, splitColumn,
                          projector };

const char *layoutName(MemberLayout layout)
{
    switch (layout) {
    case MemberLayout::plain: return "plain";
    case MemberLayout::sectionsUnderWindow: return "sections under a window";
    case MemberLayout::windowOffPanels: return "window off its panels";
    case MemberLayout::windowCuttingPanels: return "window cutting its panels";
    case MemberLayout::bands: return "bands";
    case MemberLayout::splitColumn: return "split column";
    case MemberLayout::projector: return "projector";
    }
    return "";
}

// A window that shows none of the panels: beside them, below them or far past them (the offset
// fields take up to 1,000,000), or before their corner.
void windowOffPanels(test::SeededGenerator &gen, ScreenWall &wall)
{
    wall.manualCanvasWidth = gen.between(1, 3000);
    wall.manualCanvasHeight = gen.between(1, 3000);
    switch (gen.between(0, 2)) {
    case 0:
        wall.manualCanvasOffsetX = pixelWidth(wall) + gen.between(0, gen.chance(30) ? 1000000 : 2000);
        wall.manualCanvasOffsetY = gen.between(0, pixelHeight(wall));
        break;
    case 1:
        wall.manualCanvasOffsetX = gen.between(0, pixelWidth(wall));
        wall.manualCanvasOffsetY = pixelHeight(wall) + gen.between(0, gen.chance(30) ? 1000000 : 2000);
        break;
    default:
        wall.manualCanvasOffsetX = -*wall.manualCanvasWidth - gen.between(0, 500);
        wall.manualCanvasOffsetY = gen.between(0, pixelHeight(wall));
        break;
    }
}

// A window that cuts into the panels on any side: from before their corner, inside them, or
// reaching past their far edges.
void windowCuttingPanels(test::SeededGenerator &gen, ScreenWall &wall)
{
    const int64_t w = pixelWidth(wall);
    const int64_t h = pixelHeight(wall);
    wall.manualCanvasOffsetX = gen.between(-w / 3, w * 2 / 3);
    wall.manualCanvasOffsetY = gen.between(-h / 3, h * 2 / 3);
    if (gen.chance(85))
        wall.manualCanvasWidth = std::max<int64_t>(w * gen.between(20, 140) / 100, 1);
    if (gen.chance(85))
        wall.manualCanvasHeight = std::max<int64_t>(h * gen.between(20, 140) / 100, 1);
}

struct GeneratedGroup
{
    ProjectStore store;
    std::string description;
};

// Two or three screens of one processor and signal settings combined into a group (plain,
// mirrored or one picture), each laid out as drawn, set side by side or anywhere on the canvas.
void buildGroup(uint64_t seed, GeneratedGroup &show)
{
    test::SeededGenerator gen(seed);
    ProjectStore &store = show.store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.newProject();
    const ProcessorType processors[] = {ProcessorType::bromptonS8,     ProcessorType::bromptonSX40,
                                        ProcessorType::novaMCTRL4K,    ProcessorType::novaVX1000,
                                        ProcessorType::novaMCTRL660Pro, ProcessorType::colorlightX4,
                                        ProcessorType::colorlightX16,  ProcessorType::colorlightX26};
    const ProcessorType processor = processors[gen.between(0, int64_t(std::size(processors)) - 1)];
    const WiringRoutingMode mode = gen.anyCase<WiringRoutingMode>();
    const bool redundancy = gen.chance(30);
    const PortFormula formula = gen.chance(50) ? PortFormula::mostEfficient : PortFormula::simplest;
    const int64_t count = gen.between(2, 3);
    std::vector<QUuid> ids;
    std::vector<MemberLayout> layouts;
    std::ostringstream text;
    text << storedText(processor).toStdString() << ", " << caseName(mode).toStdString()
         << (redundancy ? ", redundancy" : "");
    for (int64_t i = 0; i < count; ++i) {
        const QUuid id = i == 0 ? store.walls().front().id : store.addWall();
        const auto layout = MemberLayout(gen.between(0, i == 0 ? 5 : 6));
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.name = QStringLiteral("S%1").arg(i + 1);
            wall.product = test::anyStockLedProduct(gen);
            const bool large = gen.chance(40);
            wall.widthPanels = int(gen.between(2, large ? 64 : 14));
            wall.heightRows = int(gen.between(1, large ? 31 : 6));
            if (gen.chance(15))
                wall.widthPanels = wall.heightRows = 1;
        });
        ids.push_back(id);
        layouts.push_back(layout);
    }
    if (!test::combineIntoGroup(store, ids, gen))
        return;
    const QUuid group = *store.wall(ids.front())->processorGroupID;
    store.updateGroupWalls(group, [&](ScreenWall &wall) {
        wall.processorType = processor;
        wall.wiringRoutingMode = mode;
        wall.redundancy = redundancy;
        wall.portFormula = formula;
    });
    const bool anywhere = gen.chance(30);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (anywhere)
            store.setGroupPanelPosition(ids[i], gen.between(0, 9000), gen.between(0, 6000));
        store.updateWall(ids[i], [&](ScreenWall &wall) {
            switch (layouts[i]) {
            case MemberLayout::plain:
                break;
            case MemberLayout::sectionsUnderWindow:
                if (wall.widthPanels >= 2)
                    test::sectionsUnderWindow(gen, wall);
                break;
            case MemberLayout::windowOffPanels:
                windowOffPanels(gen, wall);
                break;
            case MemberLayout::windowCuttingPanels:
                windowCuttingPanels(gen, wall);
                break;
            case MemberLayout::bands:
                wall.canvasSplitCols = int(gen.between(2, 3));
                wall.canvasColSpacingX = int(gen.between(0, 200));
                break;
            case MemberLayout::splitColumn:
                if (wall.widthPanels >= 2)
                    test::cutAtSplitColumn(wall, gen);
                break;
            case MemberLayout::projector:
                wall.product = ProductType::projector;
                break;
            }
        });
        const ScreenWall wall = *store.wall(ids[i]);
        text << "; " << wall.name.toStdString() << " " << wall.widthPanels << " x " << wall.heightRows << " "
             << layoutName(layouts[i]) << " at " << wall.groupPanelCol << "," << wall.groupPanelRow;
        if (wall.manualCanvasWidth || wall.manualCanvasHeight)
            text << " window " << wall.manualCanvasWidth.value_or(-1) << " x " << wall.manualCanvasHeight.value_or(-1)
                 << " at " << wall.manualCanvasOffsetX << "," << wall.manualCanvasOffsetY;
        if (wall.canvasSplitRows >= 2)
            text << " sections " << wall.canvasSplitRows;
    }
    const ScreenWall first = *store.wall(ids.front());
    text << "; mirrored " << first.groupMirrorMode << ", one picture " << first.groupUnifiedMode;
    show.description = text.str();
}

std::string orderText(const std::vector<const ScreenWall *> &members)
{
    std::string text;
    for (const ScreenWall *member : members)
        text += member->name.toStdString() + " ";
    return text;
}

class GeneratedGroupWithinMembersAlone : public ::testing::TestWithParam<uint64_t>
{};

// Groups plain, mirrored and one picture whose members stand in row sections under windows of
// any size and offset, under windows off their panels or cutting them, in bands, cut at a split
// column, or are projectors: in every order of the members the group orders one count on one
// canvas, no more than the members alone added up, and Route All wires it within every limit.
TEST_P(GeneratedGroupWithinMembersAlone, NoMoreUnitsThanTheMembersAloneInEveryOrder)
{
    GeneratedGroup show;
    buildGroup(GetParam(), show);
    SCOPED_TRACE(show.description);
    ProjectStore &store = show.store;
    std::vector<const ScreenWall *> members = groupMembers(store);
    ASSERT_GE(members.size(), 2u);
    const int64_t alone = sumAlone(members);
    const int64_t width = canvasWidth(members);
    const int64_t height = canvasHeight(members);
    std::optional<int64_t> count;
    // Every order of the screens in the project: each member first in turn.
    std::vector<size_t> order(store.walls().size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::vector<std::vector<size_t>> orders;
    do
        orders.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));
    for (size_t k = 0; k < orders.size(); ++k) {
        if (k > 0) {
            // From the order before to this one: positions of the current walls.
            std::vector<size_t> step(orders[k].size());
            for (size_t i = 0; i < step.size(); ++i)
                step[i] = size_t(std::find(orders[k - 1].begin(), orders[k - 1].end(), orders[k][i]) - orders[k - 1].begin());
            ASSERT_TRUE(store.reorderWalls(step));
        }
        members = groupMembers(store);
        SCOPED_TRACE("order " + orderText(members));
        const int64_t units = unitPlan(members).mainUnits;
        EXPECT_EQ(canvasWidth(members), width);
        EXPECT_EQ(canvasHeight(members), height);
        if (alone > 0) {
            EXPECT_LE(units, alone) << "more units than the members alone added up:" << aloneText(members);
        }
        if (count) {
            EXPECT_EQ(units, *count) << "the count depends on which member stands first";
        }
        count = count.value_or(units);
        EXPECT_EQ(processorsOnTheGearList(store), units);
        expectRouteAllWiresTheCount(store, units);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedGroupWithinMembersAlone, ::testing::ValuesIn(test::sweepSeeds(120, 6151)));

class NamedGroupsWithinMembersAlone : public test::OpenedReproShow<>
{
protected:
    // The group's count on the plan, the pool and the gear list, as opened, routed and reopened,
    // and read the same on a fresh thread.
    void expectCount(const QString &name, int64_t units)
    {
        SCOPED_TRACE(name.toStdString());
        checkOpenedRoutedAndReopened(name, [&](const char *step) {
            SCOPED_TRACE(step);
            const std::vector<const ScreenWall *> members = groupMembers(store);
            ASSERT_FALSE(members.empty());
            EXPECT_EQ(unitPlan(members).mainUnits, units);
            EXPECT_EQ(processorsOnTheGearList(store), units);
            EXPECT_LE(units, sumAlone(members));
            if (std::string(step) == "routed")
                expectWiringHoldsTheCount(members, units);
        });
        // On a thread of its own and opened afresh, the same figures.
        test::expectOneReading(store, dir.filePath(QStringLiteral("again.ledproject")));
    }
};

// A member whose window shows none of its panels adds no unit (the group without it reads 59);
// a member in row sections takes in its group what it takes alone, and a 1 x 1 beside its stack
// shares one of its units (the hand route of 4 the program accepts); a mirrored group reads one
// count whichever member stands first.
TEST_F(NamedGroupsWithinMembersAlone, NamedGroupsOrderWhatTheirMembersTakeAlone)
{
    const struct
    {
        const char *file;
        int64_t units;
    } cases[] = {
        {"group-one-picture-bo2-x4-64x12-and-64x30-windows-plus-1x1-window-shows-no-panel-85-units-59-do.ledproject", 59},
        {"group-one-picture-bo2-x4-64x12-and-64x30-windows-59-units-control.ledproject", 59},
        {"group-plain-dm26-44x31-three-row-sections-x26-beside-1x1-6-units-4-do.ledproject", 4},
        {"group-plain-dm26-44x31-three-row-sections-hand-route-4-units-accepted.ledproject", 4},
        {"group-dm26-64x31-six-sections-window-2112x12078-at-0-11817-x26-beside-1x1-5-units-3-do.ledproject", 3},
        {"group-mirrored-mctrl4k-rd39-64x3-six-sections-window-first-9-units.ledproject", 7},
        {"group-mirrored-mctrl4k-rd39-64x21-first-8-units-same-canvas.ledproject", 7},
    };
    for (const auto &c : cases)
        expectCount(QString::fromLatin1(c.file), c.units);
}

} // namespace
} // namespace vm
