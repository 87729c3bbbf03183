// The checks of a stored signal wiring (panels on no port, units over their canvas) are kept by
// the store per write of its screens and read by unchanged copies of them: each must follow an
// edit of the wiring, and a copy changed in any field must be worked out on its own.

#include "StoreTestSupport.h"

#include "support/ScreenBuilder.h"
#include "support/ShowFigures.h"

#include "model/KeptFigures.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUndoStack>

#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>

using namespace vm;

namespace {

struct Checks
{
    bool unrouted = false;
    bool overruns = false;
    int64_t units = 0;
    bool operator==(const Checks &) const = default;
};

Checks checksOf(const ScreenWall &wall)
{
    const ScreenWall *const alone[] = {&wall};
    return {signalWiringLeavesPanelsUnrouted(wall), signalWiringOverrunsUnits(alone), unitPlan(alone).total()};
}

// Nothing is kept for another thread: there every check is worked out afresh.
Checks checksAfresh(const ScreenWall &wall)
{
    Checks checks;
    std::thread([&] { checks = checksOf(wall); }).join();
    return checks;
}

struct RoutedStore
{
    ProjectStore store;
    QUuid id;

    RoutedStore()
    {
        store.newProject();
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        ScreenWall wall;
        wall.name = QStringLiteral("Main");
        wall.widthPanels = 40;
        wall.heightRows = 12;
        // No backup chains: a chain taken off leaves its panels on no port.
        wall.redundancy = false;
        wall.processorRedundancy = false;
        id = wall.id;
        store.setWalls({wall});
        // A first write settles the layout the wiring was routed for: hand edits after it stand.
        store.updateWall(id, [](ScreenWall &w) { w.name = QStringLiteral("Main wall"); });
    }
    const ScreenWall &held() const { return store.walls().front(); }
};

} // namespace

TEST(KeptWiringChecks, FollowAnEditOfTheStoredWiring)
{
    RoutedStore routed;
    ASSERT_TRUE(routed.held().signalWiring);
    ASSERT_GT(routed.held().signalWiring->assignments.size(), 1u);
    EXPECT_FALSE(checksOf(routed.held()).unrouted);
    EXPECT_EQ(checksOf(routed.held()), checksAfresh(routed.held()));

    // A chain taken off by hand: its panels are on no port, and the store says so at once.
    const size_t chains = routed.held().signalWiring->assignments.size();
    routed.store.updateWall(routed.id, [](ScreenWall &wall) { wall.signalWiring->assignments.pop_back(); });
    ASSERT_EQ(routed.held().signalWiring->assignments.size(), chains - 1);
    EXPECT_TRUE(checksOf(routed.held()).unrouted);
    EXPECT_EQ(checksOf(routed.held()), checksAfresh(routed.held()));
    const ScreenWall copy = routed.held();
    EXPECT_EQ(checksOf(copy), checksAfresh(copy));

    // Routed again: every panel back on a port.
    routed.store.updateWall(routed.id, [](ScreenWall &wall) {
        wall.signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal({wall}, wall.wiringRoutingMode, false)};
    });
    EXPECT_FALSE(checksOf(routed.held()).unrouted);
    EXPECT_EQ(checksOf(routed.held()), checksAfresh(routed.held()));
}

TEST(KeptWiringChecks, ACopyChangedInAnyFieldIsCheckedOnItsOwn)
{
    struct Case
    {
        const char *name;
        std::function<void(ScreenWall &)> change;
    };
    const Case cases[] = {
        {"unchanged", [](ScreenWall &) {}},
        {"a row more, the wiring still shared", [](ScreenWall &wall) { wall.heightRows += 1; }},
        {"a column fewer, the wiring still shared", [](ScreenWall &wall) { wall.widthPanels -= 1; }},
        {"another processor, the wiring still shared",
         [](ScreenWall &wall) { wall.processorType = ProcessorType::megapixelHelios; }},
        {"a chain taken off its own wiring", [](ScreenWall &wall) { wall.signalWiring->assignments.pop_back(); }},
        {"an equal wiring of its own",
         [](ScreenWall &wall) { wall.signalWiring = SignalWiringData(*std::as_const(wall).signalWiring); }},
    };
    RoutedStore routed;
    const Checks stored = checksOf(routed.held());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWall copy = routed.held();
        c.change(copy);
        EXPECT_EQ(checksOf(copy), checksAfresh(copy));
        // The store's own screen keeps its answer.
        EXPECT_EQ(checksOf(routed.held()), stored);
    }
    // The changes above do change what is checked, so the table tells copies apart.
    ScreenWall taller = routed.held();
    taller.heightRows += 1;
    EXPECT_TRUE(checksOf(taller).unrouted);
    EXPECT_FALSE(stored.unrouted);
}

TEST(KeptWiringChecks, LastThroughTheFillOfThePlannedPowerWiring)
{
    RoutedStore routed;
    ASSERT_FALSE(routed.held().powerWiring);
    const ScreenWall *const alone[] = {&routed.held()};
    static const char tag = 0;
    const auto kept = [&](int value) {
        return keptObject(alone, &tag, [value] { return std::make_shared<const int>(value); });
    };
    const std::shared_ptr<const void> before = kept(1);

    // The route the screen's layout already decides, filled in as the tabs show: what was
    // worked out from that layout still stands, and the checks still read as afresh.
    ASSERT_TRUE(routed.store.fillMissingPowerWiring(
        routed.id, PowerWiringData{WiringAutoRouter::autoRoutePower({routed.held()}, false, 1.0, 1920)}));
    ASSERT_TRUE(routed.held().powerWiring);
    EXPECT_EQ(kept(2), before);
    EXPECT_EQ(checksOf(routed.held()), checksAfresh(routed.held()));

    // An edit of that wiring is a write like any other.
    routed.store.updateWall(routed.id, [](ScreenWall &wall) { wall.powerWiring.reset(); });
    EXPECT_NE(kept(3), before);
}

// Like screens and like groups are kept with one plan between them: writing one screen changes
// its own figures and its group's, and no other's.
TEST(KeptWiringChecks, LikeScreensKeepTheirOwnFiguresThroughAWriteOfOne)
{
    ProjectStore store;
    store.newProject();
    ScreenWall like;
    like.widthPanels = 30;
    like.heightRows = 12;
    std::vector<ScreenWall> walls(4, like);
    const QUuid firstGroup = QUuid::createUuid();
    const QUuid secondGroup = QUuid::createUuid();
    for (size_t i = 0; i < walls.size(); ++i) {
        walls[i].id = QUuid::createUuid();
        walls[i].processorGroupID = i < 2 ? firstGroup : secondGroup;
        walls[i].groupPanelCol = int64_t(i % 2) * 30 * panelPixelWidth(like);
    }
    store.setWalls(walls);

    struct Figures
    {
        RunPlan plan;
        CanvasZones zones;
        RunPlan groupPlan;
        bool operator==(const Figures &) const = default;
    };
    const auto figuresOf = [](const std::vector<ScreenWall> &list, size_t i) {
        const ScreenWall &wall = list[i];
        const size_t first = i - i % 2;
        const ScreenWall *const group[] = {&list[first], &list[first + 1]};
        return Figures{*planUnits(wall, wall.wiringRoutingMode), screenZones(wall),
                       *planUnits(group, wall.wiringRoutingMode)};
    };
    const auto afresh = [&](size_t i) {
        Figures figures;
        std::thread([&] { figures = figuresOf(store.walls(), i); }).join();
        return figures;
    };
    const auto expectKeptAsWorkedOut = [&] {
        for (size_t i = 0; i < walls.size(); ++i)
            EXPECT_EQ(figuresOf(store.walls(), i), afresh(i)) << "screen " << i;
    };

    expectKeptAsWorkedOut();
    const Figures before = figuresOf(store.walls(), 0);
    EXPECT_EQ(figuresOf(store.walls(), 2), before);

    store.updateWall(walls[1].id, [](ScreenWall &w) { w.widthPanels = 200; });
    expectKeptAsWorkedOut();
    EXPECT_NE(figuresOf(store.walls(), 1).plan, before.plan);
    EXPECT_NE(figuresOf(store.walls(), 0).groupPlan, before.groupPlan);
    EXPECT_EQ(figuresOf(store.walls(), 2), before);
    EXPECT_EQ(figuresOf(store.walls(), 3), before);
}

// What is kept for a screen stays with it when a screen is inserted or removed before it, and
// never passes to the screen that comes to stand where it stood.
TEST(KeptWiringChecks, ScreensMovedByAnInsertOrARemovalKeepTheirOwnFigures)
{
    ProjectStore store;
    store.newProject();
    std::vector<ScreenWall> walls(5);
    const QUuid group = QUuid::createUuid();
    for (size_t i = 0; i < walls.size(); ++i) {
        walls[i].id = QUuid::createUuid();
        walls[i].widthPanels = 10 + int64_t(i);
        walls[i].heightRows = 6;
        if (i >= 3) {
            walls[i].processorGroupID = group;
            walls[i].groupPanelCol = int64_t(i - 3) * 20 * panelPixelWidth(walls[i]);
        }
    }
    store.setWalls(walls);
    const auto at = [&](const QUuid &id) -> const ScreenWall & {
        for (const ScreenWall &wall : store.walls()) {
            if (wall.id == id)
                return wall;
        }
        throw std::runtime_error("no such screen");
    };
    static const char tag = 0;
    int worked = 0;
    const auto keptFor = [&](std::vector<const ScreenWall *> list) {
        return keptObject(list, &tag, [&] { return std::make_shared<const int>(++worked); });
    };
    const auto lone = [&](const QUuid &id) { return keptFor({&at(id)}); };
    const auto pair = [&] { return keptFor({&at(walls[3].id), &at(walls[4].id)}); };

    const std::shared_ptr<const void> second = lone(walls[1].id);
    const std::shared_ptr<const void> groupBefore = pair();
    const int before = worked;

    // A copy of the first screen stands before the others, which all move.
    store.duplicateWall(store.walls().front());
    ASSERT_EQ(store.walls().size(), 6u);
    const QUuid copy = store.walls()[1].id;
    EXPECT_EQ(lone(walls[1].id), second);
    EXPECT_EQ(pair(), groupBefore);
    EXPECT_EQ(worked, before);

    // The copy taken away again: the second screen comes back to the copy's place, with its own.
    const std::shared_ptr<const void> ofCopy = lone(copy);
    store.removeWall(copy);
    ASSERT_EQ(store.walls().size(), 5u);
    EXPECT_EQ(lone(walls[1].id), second);
    EXPECT_NE(lone(walls[1].id), ofCopy);
    EXPECT_EQ(pair(), groupBefore);

    // The figures themselves read as worked out afresh, and a write of a moved screen still tells.
    for (const ScreenWall &wall : store.walls())
        EXPECT_EQ(checksOf(wall), checksAfresh(wall)) << wall.name.toStdString();
    store.updateWall(walls[1].id, [](ScreenWall &wall) { wall.widthPanels += 1; });
    EXPECT_NE(lone(walls[1].id), second);
}

// A plan is kept while its screen stays unchanged and freed once writes supersede it: on the
// largest screens a plan is tens of megabytes, and edit after edit must not pile them up. A few
// small plans read last are held a little longer (a route's plan is read again by the pages
// after the route's write, an undo brings back screens a removal took away), so the plans of the
// last edits may still stand; those of the edits before them are freed. Like screens share one
// plan, which lives while one of them still reads it.
TEST(KeptWiringChecks, PlansSupersededByWritesAreFreed)
{
    ProjectStore store;
    store.newProject();
    ScreenWall like;
    like.widthPanels = 30;
    like.heightRows = 12;
    std::vector<ScreenWall> walls(2, like);
    for (ScreenWall &wall : walls)
        wall.id = QUuid::createUuid();
    store.setWalls(walls);
    const auto planOf = [&](size_t i) {
        const ScreenWall &wall = store.walls()[i];
        return planUnits(wall, wall.wiringRoutingMode);
    };

    const std::weak_ptr<const RunPlan> shared = planOf(0);
    ASSERT_FALSE(shared.expired()) << "kept while the screen is unchanged";
    EXPECT_EQ(planOf(1), shared.lock());

    std::vector<std::weak_ptr<const RunPlan>> superseded;
    for (int64_t width = 31; width <= 60; ++width) {
        superseded.push_back(planOf(1));
        store.updateWall(walls[1].id, [&](ScreenWall &wall) { wall.widthPanels = width; });
        const RunPlanRef current = planOf(1);
        ASSERT_EQ(planOf(1), current) << "kept for the new width";
    }
    // The first ten edits' plans are long superseded.
    for (size_t i = 1; i <= 10; ++i)
        EXPECT_TRUE(superseded[i].expired()) << "plan " << i;
    EXPECT_FALSE(shared.expired()) << "still read by the unchanged screen";
    EXPECT_EQ(planOf(0), shared.lock());

    // Another project: nothing of this one is held.
    ScreenWall small;
    small.widthPanels = 4;
    small.heightRows = 2;
    store.newProject();
    store.setWalls({small});
    (void)planOf(0);
    EXPECT_TRUE(shared.expired());
}

// Route All writes routes over screens whose layout stays, and the undo of Delete Group brings back
// screens as they were: the pages after either read the plan the group had, not one worked out
// again (seconds a step for a one-picture group of hundreds of members), and every figure reads as
// the saved show opened on a fresh thread.
TEST(KeptWiringChecks, RouteAllAndTheUndoOfDeleteGroupReadTheGroupsPlan)
{
    ProjectStore store;
    store.newProject();
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    const QUuid group = QUuid::createUuid();
    const ProductType products[] = {ProductType::graphite, ProductType::roeBlackPearl2V2, ProductType::lightkingRDO4};
    std::vector<ScreenWall> walls;
    int64_t x = 0;
    for (int i = 0; i < 6; ++i) {
        ScreenWall member = test::makeScreen(products[i % 3], 4, 12)
                                .named(QStringLiteral("M%1").arg(i))
                                .withProcessor(ProcessorType::colorlightX4)
                                .inGroup(group);
        member.groupUnifiedMode = true;
        member.redundancy = true;
        member.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
        member.groupPanelCol = x;
        x += pixelWidth(member);
        walls.push_back(member);
    }
    walls.push_back(test::makeScreen(ProductType::graphite, 8, 4).named(QStringLiteral("Lone")));
    store.setWalls(walls);
    const auto groupPlan = [&] {
        std::vector<const ScreenWall *> members;
        for (const ScreenWall &wall : store.walls()) {
            if (wall.processorGroupID == group)
                members.push_back(&wall);
        }
        return planUnits(members, WiringRoutingMode::tlRowMajor);
    };
    const std::weak_ptr<const RunPlan> plan = groupPlan();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Show.ledproject"));

    routeAllScreens(store, WiringRoutingMode::tlRowMajor);
    ASSERT_FALSE(plan.expired()) << "Route All";
    EXPECT_EQ(groupPlan(), plan.lock());
    test::expectOneReading(store, path);

    QUndoStack undoStack;
    store.recordWallsStep(undoStack, QStringLiteral("Delete Group"), [&] { store.removeGroup(group); });
    ASSERT_EQ(store.walls().size(), 1u);
    undoStack.undo();
    ASSERT_EQ(store.walls().size(), walls.size());
    ASSERT_FALSE(plan.expired()) << "the undo of Delete Group";
    EXPECT_EQ(groupPlan(), plan.lock());
    test::expectOneReading(store, path);
}
