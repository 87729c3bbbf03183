// A signal route made by hand in the Wiring tab stands through every write of the screens' fields,
// as it stands when the file opens: it reads without the panels it no longer reaches, the new
// ones are flagged on no port, and only the user's own route replaces it. The figures and chains
// read the same live, after Undo and Redo and in the saved file opened again.

#include "support/ChainsText.h"
#include "support/OpenedReproShow.h"
#include "support/ShowFigures.h"

#include "model/CanvasOverride.h"
#include "model/GearItem.h"
#include "model/ProcessorGroup.h"
#include "model/SignalInfrastructure.h"
#include "model/UnwiredPanels.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QUndoStack>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::chainsText;
using test::gearCount;

// The hand route with the panels taken out that are no cell of a screen as the screens now stand
// (plain grids: no half rows or tiles in these shows).
SignalWiringData withoutGoneCells(SignalWiringData hand, const std::vector<ScreenWall> &walls)
{
    std::set<PanelCoord> gone;
    for (const SignalPortAssignment &a : hand.assignments) {
        for (const PanelCoord &panel : a.panelChain) {
            const auto wall = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == panel.wallID; });
            if (wall == walls.end() || panel.col >= wall->widthPanels || panel.row >= wall->heightRows)
                gone.insert(panel);
        }
    }
    hand.removePanels(gone);
    return hand;
}

// The screens the Wiring tab shows with the first screen, and the one holding their wiring.
const ScreenWall &holderOf(const ProjectStore &store)
{
    const ScreenWall *primary = wiringPrimaryWall(wiringActiveWalls(store.walls(), store.walls().front().id));
    EXPECT_TRUE(primary);
    return primary ? *primary : store.walls().front();
}

// One click of the Wiring tab's signal canvas, recorded as the tab records it: the first unit's
// port 1A highlighted, then `clicked` on the screen at that place in the list.
void clickAsTheTabDoes(ProjectStore &store, QUndoStack &stack, PanelCoord clicked, size_t clickedScreen)
{
    clicked.wallID = store.walls()[clickedScreen].id;
    const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), clicked.wallID);
    const ScreenWall *primary = wiringPrimaryWall(active);
    ASSERT_TRUE(primary);
    SignalWiringData wiring = clickSignalPanel(*primary, active, XDPortID{0, XDSection::a, 1}, clicked, false);
    ASSERT_TRUE(wiring.handMade);
    const QUuid id = primary->id;
    store.recordWallsStep(stack, QStringLiteral("Change Signal Wiring"), [&] {
        store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = std::move(wiring); });
    });
}

// The editor's writes, each as its field commits it: group-wide settings through the group.
using Write = void (*)(ProjectStore &, const QUuid &);

void groupWide(ProjectStore &store, const QUuid &id, const WallEdit &edit)
{
    store.updateWall(id, edit);
    if (const ScreenWall *wall = store.findWall(id); wall && wall->processorGroupID)
        store.updateGroupWalls(*wall->processorGroupID, edit);
}

struct HandWrite
{
    const char *file;
    // A click on the routed show first: port 1A, then the panel (0, 0) of the first screen, or
    // of the second (a group's other member).
    bool click;
    size_t clickedScreen;
    const char *write;
    size_t writtenScreen;
    Write edit;
    // Panels the hand route leaves on no port after the write, as the Wiring tab names them.
    int64_t onNoPort;
};

void PrintTo(const HandWrite &c, std::ostream *os)
{
    *os << c.file << " / " << c.write;
}

constexpr const char *kBase = "hand-route-graphite-4x3-sx40-routed-base.ledproject";
constexpr const char *kGroupBase = "hand-route-group-two-graphite-3x2-sx40-routed-base.ledproject";

class HandRouteWriteTest : public test::OpenedReproShow<::testing::TestWithParam<HandWrite>>
{
protected:
    void SetUp() override { store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized); }

    void openAndClick(const HandWrite &c, QUndoStack &stack)
    {
        open(QString::fromLatin1(c.file));
        if (c.click)
            clickAsTheTabDoes(store, stack, {0, 0, {}}, c.clickedScreen);
    }

    void expectOpenedAsLive(const std::string &when)
    {
        const test::ShowFigures live = test::showFigures(store);
        const QString path = dir.filePath(QStringLiteral("written.ledproject"));
        ASSERT_TRUE(store.saveProject(path)) << when;
        const test::ShowFigures fresh =
            test::figuresOnAFreshThread(path, store.powerStandard(), test::OpenedWith::theProgramsRouters);
        EXPECT_TRUE(fresh == live) << when << "\nlive:\n" << test::describe(live) << "opened afresh:\n"
                                   << test::describe(fresh);
        ProjectStore reopened;
        reopened.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        reopened.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        reopened.setPowerStandard(store.powerStandard());
        ASSERT_TRUE(reopened.openProject(path)) << when;
        ASSERT_EQ(reopened.walls().size(), store.walls().size());
        for (size_t i = 0; i < store.walls().size(); ++i)
            EXPECT_EQ(chainsText(reopened.walls()[i].signalWiring), chainsText(store.walls()[i].signalWiring))
                << when << ": screen " << i << " reopened";
    }
};

TEST_P(HandRouteWriteTest, TheHandRouteStandsFlaggedWhereItNoLongerFitsLiveAndReopened)
{
    const HandWrite &c = GetParam();
    QUndoStack stack;
    openAndClick(c, stack);
    const SignalWiringData hand = *holderOf(store).signalWiring;
    ASSERT_TRUE(hand.handMade);
    const QUuid holder = holderOf(store).id;
    if (c.click && std::string(c.file) == kBase) {
        EXPECT_EQ(hand.assignments.size(), 8u) << "the click's route: 1A to 4A, each with its backup";
    }

    c.edit(store, store.walls()[c.writtenScreen].id);

    const ScreenWall &now = holderOf(store);
    ASSERT_EQ(now.id, holder);
    ASSERT_TRUE(now.signalWiring);
    EXPECT_EQ(chainsText(now.signalWiring),
              chainsText(SharedOptional<SignalWiringData>(withoutGoneCells(hand, store.walls()))))
        << "after " << c.write;
    const ProcessorGroupRef entry = [&] {
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (ref.walls.front()->id == holder)
                return ref;
        }
        return ProcessorGroupRef{};
    }();
    ASSERT_FALSE(entry.walls.empty());
    const SignalWiringWarning warning = signalWiringWarning(entry.walls);
    if (c.onNoPort > 0) {
        EXPECT_EQ(warning.text, unroutedPanelsText(c.onNoPort)) << "after " << c.write;
        EXPECT_TRUE(warning.needsRoute);
    }
    expectOpenedAsLive(std::string("after ") + c.write);

    // Only the user's own route replaces it.
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    EXPECT_FALSE(holderOf(store).signalWiring->handMade) << "after Route All";
}

// Undo of the click, the write, then Redo: the click comes back, on the screens as they now stand.
TEST_P(HandRouteWriteTest, UndoOfTheClickThenTheWriteThenRedoBringsTheClickBack)
{
    const HandWrite &c = GetParam();
    if (!c.click)
        GTEST_SKIP() << "the show holds the hand route as it opens";
    QUndoStack stack;
    openAndClick(c, stack);
    const SignalWiringData hand = *holderOf(store).signalWiring;
    ASSERT_EQ(stack.count(), 1);
    stack.undo();
    EXPECT_FALSE(holderOf(store).signalWiring->handMade) << "undone";
    c.edit(store, store.walls()[c.writtenScreen].id);
    EXPECT_FALSE(holderOf(store).signalWiring->handMade) << "written";
    // The router's route is the one the write leaves: as the show opens after the same write.
    expectOpenedAsLive(std::string("undone, then ") + c.write);
    stack.redo();
    EXPECT_EQ(chainsText(holderOf(store).signalWiring),
              chainsText(SharedOptional<SignalWiringData>(withoutGoneCells(hand, store.walls()))))
        << "redone after " << c.write;
    expectOpenedAsLive(std::string("redone after ") + c.write);
    // And Undo once more puts the router's route back, routed for the screens as they stand.
    stack.undo();
    EXPECT_FALSE(holderOf(store).signalWiring->handMade) << "undone again";
    expectOpenedAsLive(std::string("undone again after ") + c.write);
}

INSTANTIATE_TEST_SUITE_P(
    Shows, HandRouteWriteTest,
    ::testing::Values(
        // Graphite 4 x 3 on SX40 with redundancy: the panel (0, 0) clicked onto port 1A, then the
        // editor's fields.
        HandWrite{kBase, true, 0, "frequency 25 Hz", 0,
                  [](ProjectStore &s, const QUuid &id) { groupWide(s, id, [](ScreenWall &w) { w.frequency = Frequency::hz25; }); },
                  0},
        HandWrite{kBase, true, 0, "bit depth 12", 0,
                  [](ProjectStore &s, const QUuid &id) { groupWide(s, id, [](ScreenWall &w) { w.bitDepth = BitDepth::bit12; }); },
                  0},
        HandWrite{kBase, true, 0, "redundancy off", 0,
                  [](ProjectStore &s, const QUuid &id) { groupWide(s, id, [](ScreenWall &w) { w.redundancy = false; }); },
                  0},
        HandWrite{kBase, true, 0, "processor redundancy on", 0,
                  [](ProjectStore &s, const QUuid &id) {
                      groupWide(s, id, [](ScreenWall &w) { w.processorRedundancy = true; });
                  },
                  0},
        HandWrite{kBase, true, 0, "width 6", 0,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.widthPanels = 6; }); }, 6},
        HandWrite{kBase, true, 0, "width 3", 0,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.widthPanels = 3; }); }, 0},
        HandWrite{kBase, true, 0, "height 2", 0,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.heightRows = 2; }); }, 0},
        HandWrite{kBase, true, 0, "product", 0,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.product = ProductType::roeBO2; }); },
                  0},
        HandWrite{kBase, true, 0, "processor", 0,
                  [](ProjectStore &s, const QUuid &id) { setProcessorType(s, id, ProcessorType::bromptonS8); }, 0},
        HandWrite{kBase, true, 0, "window and offsets, then Reset to Auto", 0,
                  [](ProjectStore &s, const QUuid &id) {
                      s.updateWall(id, manualCanvasWidthEdit(1000));
                      s.updateWall(id, manualCanvasHeightEdit(500));
                      s.updateWall(id, canvasOffsetXEdit(100));
                      s.updateWall(id, canvasOffsetYEdit(40));
                      for (const WallEdit &edit : canvasOverrideResetEdits())
                          s.updateWall(id, edit);
                  },
                  0},
        HandWrite{kBase, true, 0, "spare processors", 0,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.extraProcessors = 2; }); }, 0},
        HandWrite{kBase, true, 0, "content mode", 0,
                  [](ProjectStore &s, const QUuid &id) {
                      s.updateWall(id, [](ScreenWall &w) { w.canvasRemapContentMode = CanvasRemapContentMode::remappedCanvas; });
                  },
                  0},
        HandWrite{kBase, true, 0, "brightness", 0,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.brightnessPercent = 40; }); }, 0},
        // Two Graphite 3 x 2 on SX40: the second member's panel clicked onto the first's port 1A,
        // then the second member's writes.
        HandWrite{kGroupBase, true, 1, "other member height 3", 1,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.heightRows = 3; }); }, 3},
        HandWrite{kGroupBase, true, 1, "other member frequency 30 Hz", 1,
                  [](ProjectStore &s, const QUuid &id) { groupWide(s, id, [](ScreenWall &w) { w.frequency = Frequency::hz30; }); },
                  0},
        // Shows saved with the hand route, and the write that replaced it.
        HandWrite{"hand-route-group-two-graphite-10x3-A7-then-member-height-4-replaced.ledproject", false, 0,
                  "member height 4", 1,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.heightRows = 4; }); }, 10},
        HandWrite{"hand-route-bands-graphite-10x6-SX40-2-panels-on-C1-then-width-11-replaced.ledproject", false, 0,
                  "width 11", 0,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.widthPanels = 11; }); }, 6},
        HandWrite{"hand-route-pillar-graphite-1x2-C1-D1-then-height-3-or-redundancy-off-replaced.ledproject", false, 0,
                  "height 3", 0,
                  [](ProjectStore &s, const QUuid &id) { s.updateWall(id, [](ScreenWall &w) { w.heightRows = 3; }); }, 1},
        HandWrite{"hand-route-pillar-graphite-1x2-C1-D1-then-height-3-or-redundancy-off-replaced.ledproject", false, 0,
                  "redundancy off", 0,
                  [](ProjectStore &s, const QUuid &id) { groupWide(s, id, [](ScreenWall &w) { w.redundancy = false; }); },
                  0}));

// One RD(O)3 panel on M2B with processor redundancy, moved by hand onto the backup unit alone: the
// panel still hangs on one port, whose cable is ordered, and the idle main unit is named on every
// page that flags a hand route, until the user routes again.
TEST(HandRouteIdleMainUnitTest, ThePortIsCountedAndTheIdleMainUnitNamedLiveAndReopened)
{
    test::clearSettings();
    const QString file = QStringLiteral("hand-route-rdo3-one-panel-main-unit-idle-no-flag-no-cable.ledproject");
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    ASSERT_TRUE(QFile::copy(test::reproPath(file), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QString cable = QStringLiteral("Ethernet Cat5e Cable");
    const QString idle = QStringLiteral("M2 #1 drives no panel, its backup does: route again");

    for (const char *when : {"opened", "reopened"}) {
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        ASSERT_TRUE(store.openProject(path)) << when;
        const ScreenWall &wall = store.walls().front();
        ASSERT_TRUE(wall.signalWiring && wall.signalWiring->handMade) << when;
        EXPECT_EQ(store.totalSignalPorts(), 1) << when;
        EXPECT_EQ(gearCount(store, cable), 1) << when;
        const ScreenWall *const self[] = {&wall};
        EXPECT_EQ(signalWiringWarning(self).text, idle) << when;
        EXPECT_TRUE(signalWiringWarning(self).needsRoute) << when;
        const SignalInfrastructureCard card = signalInfrastructureCard(wall, store.walls());
        ASSERT_FALSE(card.cells.empty());
        EXPECT_EQ(card.cells.front().warningNote, std::optional<QString>(idle)) << when;
        // Units: the main one and its backup, as the plan takes them.
        EXPECT_EQ(unitPlan(self).mainUnits, 1) << when;
        EXPECT_EQ(unitPlan(self).backupUnits, 1) << when;
        ASSERT_TRUE(store.saveProject(path)) << when;
    }

    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    ASSERT_TRUE(store.openProject(path));
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    const ScreenWall &wall = store.walls().front();
    const ScreenWall *const self[] = {&wall};
    EXPECT_EQ(signalWiringWarning(self).text, QString()) << "routed";
    EXPECT_EQ(store.totalSignalPorts(), 1) << "routed";
    EXPECT_EQ(gearCount(store, cable), 1) << "routed";
}

} // namespace
} // namespace vm
