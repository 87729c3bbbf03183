// Every write, undo and redo leaves each stored signal route as opening the saved file leaves it:
// a route whose plan's inputs changed (a lone screen's split column and its part's place among
// them) is routed again at once, and a route made by hand in the Wiring tab stands live, through
// Undo and Redo and in the file opened again. Live figures equal those of the saved bytes opened
// on a fresh thread by a store routing as the program's does.

#include "support/ChainsText.h"
#include "support/OpenedReproShow.h"
#include "support/GeneratedGroup.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"

#include "model/CanvasOverride.h"
#include "model/CanvasSplit.h"
#include "model/GearItem.h"
#include "model/GroupMembership.h"
#include "model/MemberFields.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::chainsText;
using test::gearCount;

// The Wiring tab's Route All, one undo step.
void routeAllAsOneStep(ProjectStore &store, QUndoStack &stack)
{
    store.recordWallsStep(stack, QStringLiteral("Route All"),
                          [&] { routeAllScreens(store, tabRoutingDirection(store.activeWallRefs())); });
}

// The live figures against the saved bytes opened on a fresh thread as the program opens them.
void expectAsOpenedAfresh(ProjectStore &store, const QString &path, const std::string &when)
{
    const test::ShowFigures live = test::showFigures(store);
    ASSERT_TRUE(store.saveProject(path)) << when;
    const test::ShowFigures fresh =
        test::figuresOnAFreshThread(path, store.powerStandard(), test::OpenedWith::theProgramsRouters);
    EXPECT_TRUE(fresh == live) << when << "\nlive:\n" << test::describe(live) << "opened afresh:\n"
                               << test::describe(fresh);
}

struct ResetShow
{
    const char *file;
    const char *processorLine;
    int64_t ordered; // the gear list's processors once the split is gone, spares and backups too
};

void PrintTo(const ResetShow &show, std::ostream *os)
{
    *os << show.file;
}

class SecondRouteCopyTest : public test::OpenedReproShow<>
{
};

// A file an earlier version wrote with a group's signal route stored twice, on the projector
// standing first (which holds the group's) and on its LED member: it opens with one route, and
// through width changes every page reads that one, as the saved file opened afresh does.
TEST_F(SecondRouteCopyTest, AGroupOpensWithOneRouteThatEveryPageReads)
{
    open(QStringLiteral("projector-first-two-route-copies-after-width-9.ledproject"));
    const auto routeHolders = [&] {
        std::vector<QString> names;
        for (const ScreenWall &w : store.walls()) {
            if (w.signalWiring)
                names.push_back(w.name);
        }
        return names;
    };
    ASSERT_EQ(store.walls().size(), 2u);
    EXPECT_EQ(routeHolders(), std::vector<QString>{QStringLiteral("P")}) << "opened";
    const QUuid member = store.walls()[1].id;
    for (const int64_t width : {10, 9}) {
        store.updateWall(member, [&](ScreenWall &w) { w.widthPanels = width; });
        EXPECT_EQ(routeHolders(), std::vector<QString>{QStringLiteral("P")}) << "width " << width;
        expectAsOpenedAfresh(store, dir.filePath(QStringLiteral("saved.ledproject")), "width " + std::to_string(width));
    }
}

class SplitResetTest : public test::OpenedReproShow<::testing::TestWithParam<ResetShow>>
{
};

// A lone screen holding a split column, as a file or a member that left its group may: the split
// block's Reset, written as the editor writes it, routes it for the canvas it now has.
TEST_P(SplitResetTest, TheResetScreenIsRoutedForItsCanvasLiveAfterRouteAllAndReopened)
{
    const ResetShow &show = GetParam();
    const QString line = QString::fromLatin1(show.processorLine);
    open(QString::fromLatin1(show.file));
    ASSERT_EQ(store.walls().size(), 1u);
    const QUuid id = store.walls().front().id;
    ASSERT_TRUE(store.walls().front().canvasSplitCol);
    for (const WallEdit &edit : canvasSplitResetEdits())
        store.updateWall(id, edit);

    EXPECT_EQ(gearCount(store, line), show.ordered) << "live";
    expectAsOpenedAfresh(store, dir.filePath(QStringLiteral("reset.ledproject")), "after the Reset");
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    EXPECT_EQ(gearCount(store, line), show.ordered) << "after Route All";
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    EXPECT_EQ(gearCount(store, line), show.ordered) << "reopened";
}

INSTANTIATE_TEST_SUITE_P(
    Shows, SplitResetTest,
    ::testing::Values(
        // Black Pearl 2 V2 13 x 4 on MCTRL4K: one unit and the spare.
        ResetShow{"reset-split-column-MCTRL4K-gear-3-live-2-reopened.ledproject", "Novastar MCTRL4K Processor", 2},
        // Graphite 20 x 10 with two corner tiles on Tessera S8.
        ResetShow{"reset-split-column-S8-plan-6-live-5-reopened.ledproject", "Brompton Tessera S8 Processor", 5},
        // RD3.9 15 x 1 on X20 with processor redundancy: one unit and its backup.
        ResetShow{"reset-split-column-X20-redundant-gear-4-live-2-reopened.ledproject", "Colorlight X20 Processor",
                  2}));

struct HandClick
{
    const char *file;
    // The port selected (by the panel it holds) and the panel clicked, both on the lone screen.
    PanelCoord portOf;
    PanelCoord clicked;
};

void PrintTo(const HandClick &click, std::ostream *os)
{
    *os << click.file;
}

class HandClickTest : public test::OpenedReproShow<::testing::TestWithParam<HandClick>>
{
};

// Route All, then one click in the Wiring tab's signal canvas, each recorded as the tab records
// it: the click's wiring and its figures stand live, after Undo then Redo, and reopened, however
// many units the route it leaves drives.
TEST_P(HandClickTest, TheHandMadeRouteAndItsFiguresStandThroughUndoRedoAndReopening)
{
    const HandClick &click = GetParam();
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    open(QString::fromLatin1(click.file));
    QUndoStack stack;
    routeAllAsOneStep(store, stack);
    const test::ShowFigures routed = test::showFigures(store);

    const QUuid id = store.walls().front().id;
    const PanelCoord portOf{click.portOf.col, click.portOf.row, id};
    const PanelCoord clicked{click.clicked.col, click.clicked.row, id};
    const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), id);
    const ScreenWall *primary = wiringPrimaryWall(active);
    ASSERT_TRUE(primary);
    const std::optional<XDPortID> port = portHoldingPanel(*primary, portOf);
    ASSERT_TRUE(port);
    SignalWiringData wiring = clickSignalPanel(*primary, active, *port, clicked, false);
    ASSERT_TRUE(wiring.handMade);
    store.recordWallsStep(stack, QStringLiteral("Change Signal Wiring"), [&] {
        store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = wiring; });
    });
    ASSERT_EQ(stack.count(), 2);
    const test::ShowFigures live = test::showFigures(store);
    const std::string clickedChains = chainsText(SharedOptional<SignalWiringData>(wiring));
    EXPECT_EQ(chainsText(store.walls().front().signalWiring), clickedChains) << "live";

    stack.undo();
    EXPECT_TRUE(test::showFigures(store) == routed) << "undone:\n" << test::describe(test::showFigures(store));
    stack.redo();
    EXPECT_EQ(chainsText(store.walls().front().signalWiring), clickedChains) << "redone";
    EXPECT_TRUE(test::showFigures(store) == live) << "redone:\n" << test::describe(test::showFigures(store));

    expectAsOpenedAfresh(store, dir.filePath(QStringLiteral("clicked.ledproject")), "after the click");
    ProjectStore reopened;
    reopened.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    reopened.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    reopened.setPowerStandard(store.powerStandard());
    ASSERT_TRUE(reopened.openProject(dir.filePath(QStringLiteral("clicked.ledproject"))));
    EXPECT_EQ(chainsText(reopened.walls().front().signalWiring), clickedChains) << "reopened";
}

INSTANTIATE_TEST_SUITE_P(
    Shows, HandClickTest,
    ::testing::Values(
        // Graphite 1 x 2 under a 1920 x 2304 window on SX40: unit 2's only panel onto unit 1's
        // first port.
        HandClick{"l1-graphite-1x2-pillar-window-1920x2304-sx40-base.ledproject", {0, 0, {}}, {0, 1, {}}},
        // One RD(O)3 panel on M2B with processor redundancy: the panel taken off unit 1's port,
        // its copy left on unit 2.
        HandClick{"l1-one-panel-rdo3-m2b-processor-redundancy-base.ledproject", {0, 0, {}}, {0, 0, {}}}));

// ---- Generated edit runs ---------------------------------------------------------------------

using Generator = test::SeededGenerator;

// Each of the editor's commits of a list of writes, one write each, as the editor commits them.
void commitEach(ProjectStore &store, const QUuid &id, const std::vector<WallEdit> &edits)
{
    for (const WallEdit &edit : edits)
        store.updateWall(id, edit);
}

// A lone screen or a group of two, added as the editor adds them; some screens hold a split
// column as a file, or a member that left its group, holds one.
void addEntry(Generator &gen, ProjectStore &store)
{
    const int64_t members = gen.chance(50) ? 1 : 2;
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &w) {
            w.product = test::anyStockLedProduct(gen);
            w.widthPanels = gen.between(1, 16);
            w.heightRows = gen.between(1, 8);
            w.redundancy = gen.chance(50);
            w.processorRedundancy = gen.chance(20);
        });
        setProcessorType(store, id, gen.anyCase<ProcessorType>());
        if (store.findWall(id)->widthPanels >= 2 && gen.chance(35))
            store.updateWall(id, [&](ScreenWall &w) { test::cutAtSplitColumn(w, gen); });
        ids.push_back(id);
    }
    if (members > 1)
        test::combineIntoGroup(store, ids, gen);
}

std::vector<QUuid> idsWhere(const ProjectStore &store, const std::function<bool(const ScreenWall &)> &test)
{
    std::vector<QUuid> ids;
    for (const ScreenWall &w : store.walls()) {
        if (hasPanels(w) && test(w))
            ids.push_back(w.id);
    }
    return ids;
}

// A click of the Wiring tab's signal canvas, recorded as the tab records it: a port of the shown
// screens' wiring (or their first unit's 1A) highlighted, then a panel of theirs.
std::string handClick(Generator &gen, ProjectStore &store, QUndoStack &stack, const std::vector<QUuid> &ids)
{
    if (ids.empty())
        return "";
    const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), gen.anyOf(ids));
    const ScreenWall *primary = wiringPrimaryWall(active);
    const std::set<PanelCoord> cells = allDisplayCells(active);
    if (!primary || cells.empty() || isProjector(*primary))
        return "";
    XDPortID port{0, XDSection::a, 1};
    if (primary->signalWiring && !primary->signalWiring->assignments.empty())
        port = gen.anyOf(primary->signalWiring->assignments).portID;
    const PanelCoord panel = *std::next(cells.begin(), gen.between(0, int64_t(cells.size()) - 1));
    SignalWiringData wiring = clickSignalPanel(*primary, active, port, panel, false);
    const QUuid id = primary->id;
    store.recordWallsStep(stack, QStringLiteral("Change Signal Wiring"), [&] {
        store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = std::move(wiring); });
    });
    return "hand click";
}

// One of the editor's fields, written as its field commits it: the signal settings group-wide.
std::string fieldWrite(Generator &gen, ProjectStore &store, const std::vector<QUuid> &ids)
{
    if (ids.empty())
        return "";
    const QUuid id = gen.anyOf(ids);
    const auto groupWide = [&](const WallEdit &edit) {
        store.updateWall(id, edit);
        if (const ScreenWall *wall = store.findWall(id); wall && wall->processorGroupID)
            store.updateGroupWalls(*wall->processorGroupID, edit);
    };
    switch (gen.between(0, 9)) {
    case 0: {
        const Frequency f = gen.anyCase<Frequency>();
        groupWide([f](ScreenWall &w) { w.frequency = f; });
        return "frequency";
    }
    case 1: {
        const BitDepth depth = gen.anyCase<BitDepth>();
        groupWide([depth](ScreenWall &w) { w.bitDepth = depth; });
        return "bit depth";
    }
    case 2: {
        const bool on = gen.chance(50);
        const bool processor = gen.chance(50);
        groupWide([on, processor](ScreenWall &w) { (processor ? w.processorRedundancy : w.redundancy) = on; });
        return processor ? "processor redundancy" : "redundancy";
    }
    case 3: {
        const ProductType product = test::anyStockLedProduct(gen);
        store.updateWall(id, [product](ScreenWall &w) { w.product = product; });
        return "product";
    }
    case 4: {
        const ScreenWall wall = *store.findWall(id);
        const int64_t width = std::max<int64_t>(1, canvasWidth(wall) * gen.between(20, 150) / 100);
        const int64_t height = std::max<int64_t>(1, canvasHeight(wall) * gen.between(20, 150) / 100);
        store.updateWall(id, manualCanvasWidthEdit(width));
        store.updateWall(id, manualCanvasHeightEdit(height));
        return "window";
    }
    case 5: {
        store.updateWall(id, canvasOffsetXEdit(gen.between(-300, 300)));
        store.updateWall(id, canvasOffsetYEdit(gen.between(-300, 300)));
        return "offsets";
    }
    case 6:
        commitEach(store, id, canvasOverrideResetEdits());
        return "Reset to Auto";
    case 7: {
        const int64_t spares = gen.between(0, 3);
        store.updateWall(id, [spares](ScreenWall &w) { w.extraProcessors = spares; });
        return "spare processors";
    }
    case 8: {
        const CanvasRemapContentMode mode = gen.anyCase<CanvasRemapContentMode>();
        store.updateWall(id, [mode](ScreenWall &w) { w.canvasRemapContentMode = mode; });
        return "content mode";
    }
    default: {
        const double percent = double(gen.between(10, 100));
        store.updateWall(id, [percent](ScreenWall &w) { w.brightnessPercent = percent; });
        return "brightness";
    }
    }
}

// One step as the program makes it; what it was, or "" when there was nothing to make it on.
std::string editStep(Generator &gen, ProjectStore &store, QUndoStack &stack)
{
    const auto any = [](const ScreenWall &) { return true; };
    const auto lone = [](const ScreenWall &w) { return !w.processorGroupID; };
    const auto member = [](const ScreenWall &w) { return w.processorGroupID.has_value(); };
    const std::vector<QUuid> all = idsWhere(store, any);
    const std::vector<QUuid> alone = idsWhere(store, lone);
    const std::vector<QUuid> members = idsWhere(store, member);
    switch (gen.between(0, 19)) {
    case 0:
    case 1: {
        if (all.empty())
            return "";
        const bool width = gen.chance(50);
        const int64_t value = gen.between(1, width ? 16 : 8);
        store.updateWall(gen.anyOf(all), [&](ScreenWall &w) { (width ? w.widthPanels : w.heightRows) = value; });
        return width ? "width" : "height";
    }
    case 2: {
        if (all.empty())
            return "";
        setProcessorType(store, gen.anyOf(all), gen.anyCase<ProcessorType>());
        return "processor";
    }
    case 3:
    case 4: {
        // The single screen's split block: Reset, a toggle, the stepper or the gap.
        if (alone.empty())
            return "";
        const QUuid id = gen.anyOf(alone);
        const ScreenWall wall = *store.findWall(id);
        switch (gen.between(0, 3)) {
        case 0:
            commitEach(store, id, canvasSplitResetEdits());
            return "split Reset";
        case 1: {
            const bool rows = gen.chance(50);
            const bool on = gen.chance(60);
            commitEach(store, id, rows ? rowSplitToggleEdits(wall, on) : columnSplitToggleEdits(wall, on));
            return rows ? "split into rows toggled" : "split into columns toggled";
        }
        case 2: {
            const bool rows = wall.canvasSplitRows > 1 || (wall.canvasSplitCols <= 1 && gen.chance(50));
            const SectionRange range = rows ? rowSectionRange(wall) : columnSectionRange(wall);
            const int64_t count =
                clampedSectionCount((rows ? wall.canvasSplitRows : wall.canvasSplitCols) + (gen.chance(50) ? 1 : -1), range);
            store.updateWall(id, [&](ScreenWall &w) { (rows ? w.canvasSplitRows : w.canvasSplitCols) = count; });
            return "split stepper";
        }
        default: {
            const int64_t gap = gen.between(0, 400);
            const bool rows = gen.chance(50);
            store.updateWall(id, [&](ScreenWall &w) { (rows ? w.canvasRowSpacingY : w.canvasColSpacingX) = gap; });
            return "split gap";
        }
        }
    }
    case 5: {
        // A member's row split: Reset, or split into rows on and off.
        if (members.empty())
            return "";
        const QUuid id = gen.anyOf(members);
        if (gen.chance(50)) {
            commitEach(store, id, memberRowSplitResetEdits());
            return "member split Reset";
        }
        commitEach(store, id, memberRowSplitEdits(*store.findWall(id), gen.chance(50)));
        return "member split into rows";
    }
    case 6: {
        // The sidebar's Delete: a lone screen, or a member's whole group; the project keeps one.
        if (all.size() < 2)
            return "";
        const ScreenWall wall = *store.findWall(gen.anyOf(all));
        size_t inGroup = 0;
        for (const ScreenWall &w : store.walls())
            inGroup += wall.processorGroupID && w.processorGroupID == wall.processorGroupID ? 1 : 0;
        if (inGroup >= store.walls().size())
            return "";
        const std::optional<QUuid> group = wall.processorGroupID;
        store.recordWallsStep(stack, group ? QStringLiteral("Delete Group") : QStringLiteral("Delete Screen"), [&] {
            if (group)
                store.removeGroup(*group);
            else
                store.removeWall(wall.id);
        });
        return group ? "Delete Group" : "Delete Screen";
    }
    case 7: {
        // A drag on the group canvas.
        if (members.empty())
            return "";
        const ScreenWall wall = *store.findWall(gen.anyOf(members));
        const int64_t x = std::max<int64_t>(0, wall.groupPanelCol + gen.between(-2000, 2000));
        const int64_t y = std::max<int64_t>(0, wall.groupPanelRow + gen.between(-1000, 1000));
        store.recordWallsStep(stack, QStringLiteral("Move Screen"), [&] { store.setGroupPanelPosition(wall.id, x, y); });
        return "Move Screen";
    }
    case 8: {
        if (all.size() < 2)
            return "";
        const QUuid primary = gen.anyOf(all);
        QUuid chosen = gen.anyOf(all);
        if (chosen == primary)
            return "";
        store.combineScreens(primary, {chosen});
        return "combine";
    }
    case 9:
        if (members.empty())
            return "";
        store.removeFromProcessorGroup(gen.anyOf(members));
        return "take out";
    case 10:
        if (members.empty())
            return "";
        store.ungroupAll(*store.findWall(gen.anyOf(members))->processorGroupID);
        return "Ungroup All";
    case 11:
    case 12:
        routeAllAsOneStep(store, stack);
        return "Route All";
    case 13:
    case 14:
        if (!stack.canUndo())
            return "";
        stack.undo();
        return "undo";
    case 15:
        if (!stack.canRedo())
            return "";
        stack.redo();
        return "redo";
    case 16:
    case 17:
        return handClick(gen, store, stack, all);
    default:
        return fieldWrite(gen, store, all);
    }
}

// The routes made by hand the screens hold, by screen.
std::map<QUuid, SignalWiringData> handRoutes(const ProjectStore &store)
{
    std::map<QUuid, SignalWiringData> routes;
    for (const ScreenWall &w : store.walls()) {
        if (w.signalWiring && w.signalWiring->handMade)
            routes.emplace(w.id, *w.signalWiring);
    }
    return routes;
}

// Whether the panel is still one the screen holding the route reaches: a cell of its own screen or
// of a screen in its group, as the screens now stand.
bool stillReached(const PanelCoord &panel, const ScreenWall &holder, const ProjectStore &store)
{
    const ScreenWall *wall = store.findWall(panel.wallID);
    if (!wall || (wall->id != holder.id && (!holder.processorGroupID || wall->processorGroupID != holder.processorGroupID)))
        return false;
    return !hasPanels(*wall)
           || (panel.col >= 0 && panel.col < wall->widthPanels && panel.row >= 0
               && panel.row < std::max(wall->heightRows, displayRowCount(*wall, panel.col)));
}

// The screen that wires the panels of the screen with that id: its group's first with panels, or
// itself; none when it is gone or nothing with panels wires it.
const ScreenWall *wiringOf(const QUuid &wallID, const ProjectStore &store)
{
    const ScreenWall *wall = store.findWall(wallID);
    if (!wall)
        return nullptr;
    const std::vector<const ScreenWall *> unit = wallsGroupedWith(store.walls(), *wall);
    const auto holder = std::find_if(unit.begin(), unit.end(), [](const ScreenWall *w) { return hasPanels(*w); });
    return holder == unit.end() ? nullptr : *holder;
}

// Every entry of a route made by hand before a step that is not the user's own routing stands
// after it, on its port, in the route of the screen that wires its panel (the one holding it
// when none does), whole as the user left it; each such route's chains read it without the
// panels it no longer reaches.
void expectHandRoutesStand(const std::map<QUuid, SignalWiringData> &before, const ProjectStore &store,
                           const std::string &when)
{
    std::set<const ScreenWall *> holders;
    for (const auto &[id, hand] : before) {
        for (const SignalPortAssignment &a : hand.madeRoute()) {
            for (const PanelCoord &panel : a.panelChain) {
                const ScreenWall *holder = wiringOf(panel.wallID, store);
                if (!holder && store.findWall(panel.wallID))
                    holder = store.findWall(id);
                if (!holder)
                    continue; // its screen is gone
                holders.insert(holder);
                const auto &now = holder->signalWiring;
                const bool held = now && now->handMade;
                const bool onPort = held && [&] {
                    for (const SignalPortAssignment &b : now->madeRoute()) {
                        if (b.portID == a.portID && std::ranges::count(b.panelChain, panel) > 0)
                            return true;
                    }
                    return false;
                }();
                EXPECT_TRUE(onPort) << when << ": (" << panel.col << "," << panel.row << ") of the hand route on "
                                    << holder->name.toStdString() << " left its port";
            }
        }
    }
    for (const ScreenWall *holder : holders) {
        if (!holder->signalWiring || !holder->signalWiring->handMade)
            continue;
        std::set<PanelCoord> gone;
        for (const SignalPortAssignment &a : holder->signalWiring->madeRoute()) {
            for (const PanelCoord &panel : a.panelChain) {
                if (!stillReached(panel, *holder, store))
                    gone.insert(panel);
            }
        }
        SignalWiringData expected{holder->signalWiring->madeRoute()};
        expected.handMade = true;
        expected.removePanels(gone);
        EXPECT_EQ(chainsText(holder->signalWiring), chainsText(SharedOptional<SignalWiringData>(expected)))
            << when << ": the hand route on " << holder->name.toStdString();
    }
}

// Each screen's stored chains as the saved file opens them.
void expectReopenedChains(const ProjectStore &store, const QString &path, const std::string &when)
{
    ProjectStore reopened;
    reopened.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    reopened.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    reopened.setPowerStandard(store.powerStandard());
    ASSERT_TRUE(reopened.openProject(path)) << when;
    ASSERT_EQ(reopened.walls().size(), store.walls().size()) << when;
    for (size_t i = 0; i < store.walls().size(); ++i)
    {
        EXPECT_EQ(chainsText(reopened.walls()[i].signalWiring), chainsText(store.walls()[i].signalWiring))
            << when << ": " << store.walls()[i].name.toStdString() << " reopened";
        EXPECT_EQ(test::madeRouteText(reopened.walls()[i].signalWiring), test::madeRouteText(store.walls()[i].signalWiring))
            << when << ": " << store.walls()[i].name.toStdString() << "'s route reopened";
    }
}

class GeneratedEditRunsTest : public ::testing::TestWithParam<uint64_t>
{
protected:
    GeneratedEditRunsTest() { test::clearSettings(); }
};

// Each step's figures, every entry's units, ports, boxes and zones, the totals and the gear list,
// equal those of the bytes it saves opened afresh.
TEST_P(GeneratedEditRunsTest, EachStepReadsAsItsSavedBytesOpenedAfresh)
{
    Generator gen(GetParam());
    QTemporaryDir dir;
    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    store.newProject();
    const int64_t entries = gen.between(2, 4);
    for (int64_t i = 0; i < entries; ++i)
        addEntry(gen, store);
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    QUndoStack stack;
    const QString path = dir.filePath(QStringLiteral("step.ledproject"));
    std::string steps;
    for (int step = 0; step < 14 && !HasFailure(); ++step) {
        const std::map<QUuid, SignalWiringData> hand = handRoutes(store);
        const std::string made = editStep(gen, store, stack);
        if (made.empty())
            continue;
        steps += (steps.empty() ? "" : ", ") + made;
        const std::string when = "seed " + std::to_string(GetParam()) + " after " + steps;
        // Only the user's own routing replaces a route made by hand; undo and redo put back what
        // their step changed.
        if (made != "Route All" && made != "undo" && made != "redo" && made != "hand click")
            expectHandRoutesStand(hand, store, when);
        expectAsOpenedAfresh(store, path, when);
        expectReopenedChains(store, path, when);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedEditRunsTest, ::testing::ValuesIn(test::sweepSeeds(12, 7919)));

} // namespace
} // namespace vm
