// A screen an undo brings back holds chains of its own panels, and of its group's where that
// group stands again; where it does not, the screen comes back alone, as the program leaves the
// last member of a group, never as a group of one; a stored chain over panels of a screen outside its screen and group (left
// by an undo, a redo or an ungrouping, or saved that way by an earlier version) is routed again,
// or taken out where no route is stored. Shows of the issue, opened as the crew opens them, read
// their hand figures live, reopened and after Route All.

#include <gtest/gtest.h>

#include "support/OpenedReproShow.h"
#include "support/ShowFigures.h"

#include "model/GearItem.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

// What a crew orders and cables from: processor units, the ports the pages show, and the gear
// list's processor, Cat5e and HDMI lines.
struct HandFigures
{
    int64_t units = 0;
    int64_t ports = 0;
    int64_t processorLine = 0;
    int64_t cat5e = 0;
    int64_t hdmi = 0;

    bool operator==(const HandFigures &) const = default;
};

std::ostream &operator<<(std::ostream &out, const HandFigures &f)
{
    return out << f.units << " units, " << f.ports << " ports, gear: " << f.processorLine << " processors, " << f.cat5e
               << " Cat5e, " << f.hdmi << " HDMI";
}

HandFigures handFigures(const ProjectStore &store, const QString &processorLine)
{
    HandFigures f;
    f.units = store.pooledProcessorCount();
    f.ports = store.totalSignalPorts();
    for (const GearItem &item : store.gearListItems()) {
        if (item.name == processorLine)
            f.processorLine = item.calculated;
        else if (item.name.contains(QStringLiteral("Cat5e")))
            f.cat5e += item.calculated;
        else if (item.name.contains(QStringLiteral("HDMI")))
            f.hdmi += item.calculated;
    }
    return f;
}

// The screens whose stored chains, signal or power, name a panel of a screen that is neither
// their own nor one of their group as it stands.
std::vector<std::string> screensWithChainsElsewhere(const ProjectStore &store)
{
    std::vector<std::string> found;
    for (const ScreenWall &holder : store.walls()) {
        std::set<QUuid> own{holder.id};
        for (const ScreenWall &member : store.walls()) {
            if (holder.processorGroupID && member.processorGroupID == holder.processorGroupID)
                own.insert(member.id);
        }
        bool elsewhere = false;
        if (holder.signalWiring) {
            for (const SignalPortAssignment &a : holder.signalWiring->assignments) {
                for (const PanelCoord &panel : a.panelChain)
                    elsewhere = elsewhere || !own.count(panel.wallID);
            }
        }
        if (holder.powerWiring) {
            for (const PowerDistro &distro : holder.powerWiring->distros) {
                for (const SocapexOutput &output : distro.socapexOutputs) {
                    for (const True1Circuit &circuit : output.circuits) {
                        for (const PanelCoord &panel : circuit.panelChain)
                            elsewhere = elsewhere || !own.count(panel.wallID);
                    }
                }
            }
        }
        if (elsewhere)
            found.push_back(holder.name.toStdString());
    }
    return found;
}

// The screens that hold a group id no other screen holds.
std::vector<std::string> groupsOfOne(const ProjectStore &store)
{
    std::vector<std::string> found;
    for (const ScreenWall &wall : store.walls()) {
        const auto holders = std::count_if(store.walls().begin(), store.walls().end(), [&](const ScreenWall &w) {
            return wall.processorGroupID && w.processorGroupID == wall.processorGroupID;
        });
        if (holders == 1)
            found.push_back(wall.name.toStdString());
    }
    return found;
}

struct UndoneShow
{
    const char *name;
    const char *file;
    // The edits after opening, given a way to find a screen by name and the window's undo stack.
    std::function<void(ProjectStore &, const std::function<QUuid(const char *)> &, QUndoStack &)> edits;
    QString processorLine;
    HandFigures figures;
};

const UndoneShow kShows[] = {
    // E1M1 (19 x 9 ROE Black Pearl 2 V2), E1M2 (14 x 8 RD2.8) and E1M3 (7 x 4 BP2 V2) driven as one
    // picture on VX4S. E1M1 deleted, E1M3 taken out of the group (so E1M2 is left alone too), the
    // deletion undone: E1M1 returns alone, out of the group that no longer stands, and is routed
    // for its own panels. Each screen's own plan: 51 units and 204 ports, a Cat5e a port, two HDMI a unit.
    {"VX4S one picture, a member deleted, the group dissolved, the deletion undone",
     "zone-titles-wider-than-one-column-zones-VX4S-one-picture.ledproject",
     [](ProjectStore &store, const std::function<QUuid(const char *)> &id, QUndoStack &stack) {
         const QUuid e1m1 = id("E1M1");
         store.recordWallsStep(stack, QStringLiteral("Delete Screen"), [&] { store.removeWall(e1m1); });
         store.removeFromProcessorGroup(id("E1M3"));
         stack.undo();
     },
     QStringLiteral("Novastar VX4S Processor (Legacy)"),
     {51, 204, 51, 204, 102}},
    // Four mirrored screens on Colorlight X16. S2 deleted, S4 combined with S3 (S1 left alone),
    // S4 made 11 wide rather than 14, the deletion undone: S2 returns alone, out of its old
    // group, routed for its own panels, as Route All routes it: S1, S2 and the pair a unit each, 8
    // ports.
    {"mirrored group of four, a member deleted, two combined, one narrowed, the deletion undone",
     "undo-delete-mirrored-group-4-screens-base.ledproject",
     [](ProjectStore &store, const std::function<QUuid(const char *)> &id, QUndoStack &stack) {
         const QUuid s2 = id("S2");
         store.recordWallsStep(stack, QStringLiteral("Delete Screen"), [&] { store.removeWall(s2); });
         store.combineScreens(id("S4"), {id("S3")});
         store.updateWall(id("S4"), [](ScreenWall &w) { w.widthPanels = 11; });
         stack.undo();
     },
     QStringLiteral("Colorlight X16 Processor"),
     {3, 8, 3, 8, 6}},
};

class UndoneGroupChainsTest : public test::OpenedReproShow<::testing::TestWithParam<UndoneShow>>
{
protected:
    QUuid idOf(const char *name) const
    {
        for (const ScreenWall &wall : store.walls()) {
            if (wall.name == QLatin1String(name))
                return wall.id;
        }
        ADD_FAILURE() << "no screen " << name;
        return {};
    }
};

TEST_P(UndoneGroupChainsTest, TheUndoneScreenHoldsItsOwnChainsAndTheFiguresReadAsACrewCablesThem)
{
    const UndoneShow &show = GetParam();
    open(QString::fromLatin1(show.file));
    QUndoStack stack;
    show.edits(store, [this](const char *name) { return idOf(name); }, stack);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(groupsOfOne(store), std::vector<std::string>{});
    EXPECT_EQ(screensWithChainsElsewhere(store), std::vector<std::string>{});
    EXPECT_EQ(handFigures(store, show.processorLine), show.figures) << "live";
    // Copies worked out afresh, and the saved file opened on a fresh thread and here.
    test::expectOneReading(store, dir.filePath(QStringLiteral("saved.ledproject")));

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    EXPECT_EQ(handFigures(store, show.processorLine), show.figures) << "after Route All";

    // Redo takes the screen away again, and a second undo brings it back as the first did.
    stack.redo();
    EXPECT_EQ(groupsOfOne(store), std::vector<std::string>{});
    EXPECT_EQ(screensWithChainsElsewhere(store), std::vector<std::string>{});
    stack.undo();
    EXPECT_EQ(groupsOfOne(store), std::vector<std::string>{});
    EXPECT_EQ(screensWithChainsElsewhere(store), std::vector<std::string>{});
    EXPECT_EQ(handFigures(store, show.processorLine), show.figures) << "undone again";
}

INSTANTIATE_TEST_SUITE_P(Shows, UndoneGroupChainsTest, ::testing::ValuesIn(kShows),
                         [](const ::testing::TestParamInfo<UndoneShow> &info) { return "show" + std::to_string(info.index); });

// A projector between two Graphite screens: combined with B first, it held that group's route over
// B's panels, and kept it when A joined them. Ungrouped, it is a lone projector, routed never: its
// chains over B's panels go, and B's ports count once.
class ProjectorChainsTest : public test::OpenedReproShow<>
{
};

TEST_F(ProjectorChainsTest, UngroupingLeavesAProjectorNoChainsOverAnotherScreen)
{
    open(QStringLiteral("projector-between-two-graphite-combined-routed-ungrouped-projector-holds-B-chains.ledproject"));
    // As saved by an earlier version: opened, the projector holds no chain over B.
    EXPECT_EQ(screensWithChainsElsewhere(store), std::vector<std::string>{});
    const HandFigures opened = handFigures(store, QStringLiteral("Colorlight X16 Processor"));
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    EXPECT_EQ(handFigures(store, QStringLiteral("Colorlight X16 Processor")), opened) << "after Route All";

    // The same made here: the projector and B combined, A added, then the group ungrouped.
    const QUuid a = store.walls()[0].id;
    const QUuid p = store.walls()[1].id;
    const QUuid b = store.walls()[2].id;
    store.combineScreens(p, {b});
    ASSERT_TRUE(store.findWall(p)->signalWiring);
    ASSERT_FALSE(store.findWall(p)->signalWiring->assignments.empty()) << "the projector holds the pair's route";
    store.combineScreens(a, {p, b});
    const QUuid group = *store.findWall(a)->processorGroupID;
    store.ungroupAll(group);
    EXPECT_EQ(screensWithChainsElsewhere(store), std::vector<std::string>{});
    EXPECT_EQ(handFigures(store, QStringLiteral("Colorlight X16 Processor")), opened);
    test::expectOneReading(store, dir.filePath(QStringLiteral("saved.ledproject")));
}

} // namespace
} // namespace vm
