// Choosing the Helios for a screen, or opening a file that holds one, leaves the two redundancy
// flags as the Helios redundancy mode sets them: the flags a Helios editor does not show become
// the mode they amount to, or go. What the screen had before the Helios comes back when it
// leaves it; screens combined into a Helios group run the first screen's mode.

#include "StoreTestSupport.h"

#include "model/HeliosRedundancyMode.h"
#include "model/ProcessorGroup.h"
#include "model/RouteUnderSettings.h"
#include "model/ScreenPorts.h"
#include "model/SignalSectionTexts.h"
#include "store/ProcessorChoice.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace vm {
namespace {

using Mode = HeliosRedundancyMode;

struct State
{
    Mode mode;
    bool redundancy;
    bool processorRedundancy;
    friend bool operator==(const State &, const State &) = default;
};

std::string describe(const State &s)
{
    return storedText(s.mode).toStdString() + (s.redundancy ? " +signal" : "") + (s.processorRedundancy ? " +processor" : "");
}

State stateOf(const ScreenWall &w)
{
    return {w.heliosRedundancyMode, w.redundancy, w.processorRedundancy};
}

// Every stored mode with every pair of flags, and what the Helios makes of it: a mode that
// uses a flag that is on stays; otherwise signal redundancy is a loop through the switches,
// processor redundancy a second Helios, neither none.
const struct Case
{
    State before;
    State after;
    // Whether a wiring the file holds is routed anew on opening: the flags changed, or the loop
    // the backups take.
    bool routedAnew;
} kCases[] = {
    {{Mode::none, false, false}, {Mode::none, false, false}, false},
    {{Mode::none, true, false}, {Mode::seamlessSwitch, true, false}, true},
    {{Mode::none, false, true}, {Mode::dualHelios, false, true}, false},
    {{Mode::none, true, true}, {Mode::seamlessSwitch, true, false}, true},
    {{Mode::tileLink, false, false}, {Mode::none, false, false}, false},
    {{Mode::tileLink, true, false}, {Mode::tileLink, true, false}, false},
    {{Mode::tileLink, false, true}, {Mode::dualHelios, false, true}, false},
    {{Mode::tileLink, true, true}, {Mode::tileLink, true, false}, true},
    {{Mode::seamlessSwitch, false, false}, {Mode::none, false, false}, false},
    {{Mode::seamlessSwitch, true, false}, {Mode::seamlessSwitch, true, false}, false},
    {{Mode::seamlessSwitch, false, true}, {Mode::dualHelios, false, true}, false},
    {{Mode::seamlessSwitch, true, true}, {Mode::seamlessSwitch, true, false}, true},
    {{Mode::dualHelios, false, false}, {Mode::none, false, false}, false},
    {{Mode::dualHelios, true, false}, {Mode::seamlessSwitch, true, false}, true},
    {{Mode::dualHelios, false, true}, {Mode::dualHelios, false, true}, false},
    {{Mode::dualHelios, true, true}, {Mode::dualHelios, false, true}, true},
};

class HeliosRedundancyChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::clearSettings();
        ASSERT_TRUE(dir.isValid());
    }

    // Opens a copy of a repro file, saved as `as` in the temporary folder: saving writes to it.
    void openCopy(ProjectStore &store, const QString &repro, const QString &as)
    {
        const QString copy = dir.filePath(as);
        ASSERT_TRUE(QFile::copy(test::reproPath(repro), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(store.openProject(copy));
    }

    QTemporaryDir dir;
};

// The store call the processor picker makes, on a group of two SX40 screens chosen from its
// second: both screens run the Helios with the same settled redundancy.
TEST_F(HeliosRedundancyChoiceTest, ChoosingTheHeliosSettlesTheFlagsOnEveryMember)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(describe(c.before));
        ProjectStore store;
        store.newProject();
        const QUuid group = QUuid::createUuid();
        const auto with = [&](ScreenWall &w) {
            w.processorType = ProcessorType::bromptonSX40;
            w.heliosRedundancyMode = c.before.mode;
            w.redundancy = c.before.redundancy;
            w.processorRedundancy = c.before.processorRedundancy;
        };
        const ScreenWall first = test::makeScreen(8, 4).named("first").inGroup(group).with(with);
        const ScreenWall second = test::makeScreen(8, 4).named("second").inGroup(group).with(with);
        store.setWalls({first, second});

        setProcessorType(store, second.id, ProcessorType::megapixelHelios);
        for (const ScreenWall &w : store.walls()) {
            EXPECT_EQ(w.processorType, ProcessorType::megapixelHelios);
            EXPECT_EQ(stateOf(w), c.after) << w.name.toStdString() << " reads " << describe(stateOf(w));
        }
        // Changed back, both screens have what they had before the Helios.
        setProcessorType(store, second.id, ProcessorType::bromptonSX40);
        for (const ScreenWall &w : store.walls())
            EXPECT_EQ(stateOf(w), c.before) << w.name.toStdString() << " reads " << describe(stateOf(w));
    }
}

// Every processor the menu offers, with every pair of redundancy flags, tried on the Helios and
// changed back: the screen is as it was, its processor units with it. On the Helios the mode it
// shows is the one in force.
TEST_F(HeliosRedundancyChoiceTest, AProcessorTriedAndChangedBackLeavesTheScreenAsItWas)
{
    const RedundancyFlags pairs[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const ProcessorType processor : EnumCases<ProcessorType>::values) {
        if (processor == ProcessorType::megapixelHelios || !processorMenuEntryEnabled(processor))
            continue;
        for (const RedundancyFlags &pair : pairs) {
            SCOPED_TRACE(storedText(processor).toStdString() + describe({Mode::seamlessSwitch, pair.redundancy,
                                                                          pair.processorRedundancy}));
            ProjectStore store;
            store.newProject();
            const ScreenWall screen = test::makeScreen(24, 10).with([&](ScreenWall &w) {
                w.processorType = processor;
                w.bitDepth = bitDepthAfterProcessorChange(w.bitDepth, processor).value_or(w.bitDepth);
                w.redundancy = pair.redundancy;
                w.processorRedundancy = pair.processorRedundancy;
            });
            store.setWalls({screen});
            const ScreenWall before = *store.wall(screen.id);
            const int64_t units = store.pooledProcessorCount();

            setProcessorType(store, screen.id, ProcessorType::megapixelHelios);
            const ScreenWall helios = *store.wall(screen.id);
            EXPECT_EQ(heliosRedundancyFlags(helios.heliosRedundancyMode),
                      (RedundancyFlags{helios.redundancy, helios.processorRedundancy}));

            setProcessorType(store, screen.id, processor);
            const ScreenWall after = *store.wall(screen.id);
            EXPECT_EQ(stateOf(after), stateOf(before)) << "reads " << describe(stateOf(after));
            EXPECT_EQ(store.pooledProcessorCount(), units);
            EXPECT_EQ(after, before);
        }
    }
}

// The file of the issue: an SX40 screen with both redundancies needs 4 SX40. Tried on the Helios,
// saved and opened there, then changed back, it needs 4 again. The saved Helios holds the flags
// its mode sets, as an earlier version reads them; what it had before rides beside them.
TEST_F(HeliosRedundancyChoiceTest, TheSX40ChangedBackAfterASaveOnTheHeliosKeepsItsBackupUnits)
{
    ProjectStore store;
    ASSERT_NO_FATAL_FAILURE(
        openCopy(store, QStringLiteral("sx40-helios-sx40-round-trip-drops-processor-redundancy.ledproject"),
                 QStringLiteral("round-trip.ledproject")));
    ASSERT_EQ(store.walls().size(), 1u);
    const QUuid id = store.walls().front().id;
    ASSERT_EQ(stateOf(store.walls().front()), (State{Mode::seamlessSwitch, true, true}));
    ASSERT_EQ(store.pooledProcessorCount(), 4);

    setProcessorType(store, id, ProcessorType::megapixelHelios);
    const QString heliosPath = dir.filePath(QStringLiteral("on-helios.ledproject"));
    ASSERT_TRUE(store.saveProject(heliosPath));
    QFile saved(heliosPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QJsonObject written = QJsonDocument::fromJson(saved.readAll()).object()[QStringLiteral("walls")].toArray()[0].toObject();
    EXPECT_EQ(written[QStringLiteral("heliosRedundancyMode")].toString(), QStringLiteral("Switch"));
    EXPECT_EQ(written[QStringLiteral("redundancy")].toBool(), true);
    EXPECT_EQ(written[QStringLiteral("processorRedundancy")].toBool(), false);

    ProjectStore reopened;
    ASSERT_TRUE(reopened.openProject(heliosPath));
    EXPECT_EQ(*reopened.wall(id), *store.wall(id));
    setProcessorType(reopened, id, ProcessorType::bromptonSX40);
    EXPECT_EQ(stateOf(*reopened.wall(id)), (State{Mode::seamlessSwitch, true, true}));
    EXPECT_EQ(reopened.pooledProcessorCount(), 4);
}

// Two Helios screens combined, for every pair of modes: the member runs the first screen's
// mode, flags and switch type, and the project saved and opened reads back unchanged.
TEST_F(HeliosRedundancyChoiceTest, CombinedHeliosScreensTakeTheFirstScreensModeAndReadBackUnchanged)
{
    const auto heliosWith = [](Mode mode, HeliosSwitchMode switchMode) {
        return [=](ScreenWall &w) {
            const RedundancyFlags flags = heliosRedundancyFlags(mode);
            w.processorType = ProcessorType::megapixelHelios;
            w.heliosRedundancyMode = mode;
            w.heliosSwitchMode = switchMode;
            w.redundancy = flags.redundancy;
            w.processorRedundancy = flags.processorRedundancy;
        };
    };
    for (const Mode leadMode : allCases<Mode>()) {
        for (const Mode memberMode : allCases<Mode>()) {
            SCOPED_TRACE(storedText(leadMode).toStdString() + " lead, " + storedText(memberMode).toStdString() + " member");
            ProjectStore store;
            store.newProject();
            const ScreenWall lead =
                test::makeScreen(8, 4).named("Lead").with(heliosWith(leadMode, HeliosSwitchMode::oneGbE));
            const ScreenWall member =
                test::makeScreen(6, 4).named("Member").with(heliosWith(memberMode, HeliosSwitchMode::twoPointFiveGbE));
            store.setWalls({lead, member});
            // Combined from the member's editor: the first screen in the list still leads.
            store.combineScreens(member.id, {lead.id});

            const ScreenWall combined = *store.wall(member.id);
            EXPECT_EQ(stateOf(combined), stateOf(lead)) << "reads " << describe(stateOf(combined));
            EXPECT_EQ(combined.heliosSwitchMode, HeliosSwitchMode::oneGbE);
            EXPECT_EQ(combined.processorGroupID, store.wall(lead.id)->processorGroupID);

            const QString path = dir.filePath(QStringLiteral("combined.ledproject"));
            ASSERT_TRUE(store.saveProject(path));
            ProjectStore opened;
            ASSERT_TRUE(opened.openProject(path));
            EXPECT_EQ(opened.walls(), store.walls());
        }
    }
}

// A file an earlier version wrote with such a Helios opens in the state the picker leaves; a
// wiring routed for a redundancy that no longer holds is routed anew, one that still fits is kept,
// and one made by hand is kept whole whatever the flags became.
TEST_F(HeliosRedundancyChoiceTest, AnOlderFileOpensAsThePickerLeavesIt)
{
    for (const Case &c : kCases) {
        for (const bool byHand : {false, true}) {
            SCOPED_TRACE(describe(c.before) + (byHand ? " route made by hand" : " router's route"));
            ScreenWall helios = test::makeScreen(8, 4).named("Helios").with([&](ScreenWall &w) {
                w.processorType = ProcessorType::megapixelHelios;
                w.bitDepth = BitDepth::bit10;
                w.heliosRedundancyMode = c.before.mode;
                w.redundancy = c.before.redundancy;
                w.processorRedundancy = c.before.processorRedundancy;
            });
            SignalWiringData wiring;
            wiring.setChain(XDPortID{0, XDSection::a, 1}, {PanelCoord{0, 0, helios.id}});
            wiring.handMade = byHand;
            helios.signalWiring = wiring;
            // An SX40 with both flags is no Helios: it opens as it stands.
            const ScreenWall sx40 = test::makeScreen(8, 4).named("SX40").with([](ScreenWall &w) {
                w.heliosRedundancyMode = Mode::none;
                w.redundancy = true;
                w.processorRedundancy = true;
            });

            // Written field by field, as the earlier version's file holds it.
            QJsonArray walls;
            for (const ScreenWall &w : {helios, sx40})
                walls.append(toJson(w));
            QJsonObject project;
            project.insert(QStringLiteral("projectName"), QStringLiteral("older"));
            project.insert(QStringLiteral("walls"), walls);
            const QString path = dir.filePath(QStringLiteral("older.ledproject"));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QJsonDocument(project).toJson());
            file.close();

            ProjectStore store;
            ASSERT_TRUE(store.openProject(path));
            const ScreenWall opened = *store.wall(helios.id);
            EXPECT_EQ(stateOf(opened), c.after) << "reads " << describe(stateOf(opened));
            // A route made by hand is the user's: it opens whole, whatever the flags became.
            EXPECT_EQ(opened.signalWiring.has_value(), byHand || !c.routedAnew);
            if (byHand && opened.signalWiring) {
                EXPECT_TRUE(opened.signalWiring->handMade);
                EXPECT_EQ(opened.signalWiring->assignments, wiring.assignments);
            }
            EXPECT_EQ(stateOf(*store.wall(sx40.id)), (State{Mode::none, true, true}));
            EXPECT_FALSE(store.isDirty());
        }
    }
}

// A Helios screen an earlier version saved with both redundancies ticked under the Switch mode,
// its 20 chains made by hand: it opens on the Switch mode alone, its route whole and made by hand,
// flagged where it breaks the settled flags; saved and opened again, the same.
TEST_F(HeliosRedundancyChoiceTest, AHandRouteOfAnOlderFileOpensWholeAndFlagged)
{
    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    ASSERT_NO_FATAL_FAILURE(openCopy(
        store, QStringLiteral("helios-graphite-20x8-both-redundancies-mode-switch-hand-route-20-chains-dropped-on-open.ledproject"),
        QStringLiteral("helios.ledproject")));
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    for (const char *when : {"opened", "reopened"}) {
        SCOPED_TRACE(when);
        ASSERT_EQ(store.walls().size(), 1u);
        const ScreenWall &helios = store.walls().front();
        EXPECT_EQ(stateOf(helios), (State{Mode::seamlessSwitch, true, false}));
        ASSERT_TRUE(helios.signalWiring);
        EXPECT_TRUE(helios.signalWiring->handMade);
        ASSERT_EQ(helios.signalWiring->madeRoute().size(), 20u);
        for (const SignalPortAssignment &a : helios.signalWiring->madeRoute())
            EXPECT_EQ(a.panelChain.size(), 8u);
        const ScreenWall *const members[] = {&helios};
        const std::optional<RouteBreak> found = routeBreak(members);
        ASSERT_TRUE(found);
        EXPECT_EQ(wiringOverrunText(members), routeBreakText(*found, ProcessorType::megapixelHelios, true));
        EXPECT_TRUE(signalWiringOverrunsUnits(members));
        EXPECT_FALSE(store.isDirty());
        if (std::string(when) == "opened") {
            ASSERT_TRUE(store.saveProject(saved));
            ASSERT_TRUE(store.openProject(saved));
        }
    }
}

// The SX40 screen with both redundancies of the file, then the Helios: one Helios
// looping through its switches, not two with four ports a chain.
TEST_F(HeliosRedundancyChoiceTest, TheSX40WithBothRedundanciesNeedsOneHelios)
{
    ProjectStore store;
    ASSERT_NO_FATAL_FAILURE(openCopy(store, QStringLiteral("sx40-both-redundancies-then-choose-helios.ledproject"),
                                     QStringLiteral("sx40.ledproject")));
    ASSERT_EQ(store.walls().size(), 1u);
    const QUuid id = store.walls().front().id;
    ASSERT_EQ(stateOf(store.walls().front()), (State{Mode::seamlessSwitch, true, true}));

    setProcessorType(store, id, ProcessorType::megapixelHelios);
    const ScreenWall wall = *store.wall(id);
    EXPECT_EQ(stateOf(wall), (State{Mode::seamlessSwitch, true, false}));
    EXPECT_EQ(processorsNeeded(wall), 1);
    EXPECT_EQ(store.totalProcessorCount(), 1);
    // 24 columns of 10 Black Pearl panels, 309,760 px a column against 1,275,000 a port: 6
    // chains, each with its backup.
    EXPECT_EQ(store.totalSignalPorts(), 12);
}

// A screen added to a Helios group runs the group's redundancy mode with the flags it sets.
TEST_F(HeliosRedundancyChoiceTest, AScreenAddedToAHeliosGroupRunsTheGroupsMode)
{
    for (const Mode mode : allCases<Mode>()) {
        SCOPED_TRACE(storedText(mode).toStdString());
        ProjectStore store;
        store.newProject();
        const QUuid group = QUuid::createUuid();
        const RedundancyFlags flags = heliosRedundancyFlags(mode);
        store.setWalls({test::makeScreen(8, 4).named("lead").inGroup(group).with([&](ScreenWall &w) {
            w.processorType = ProcessorType::megapixelHelios;
            w.heliosSwitchMode = HeliosSwitchMode::oneGbE;
            w.heliosRedundancyMode = mode;
            w.redundancy = flags.redundancy;
            w.processorRedundancy = flags.processorRedundancy;
        })});
        const QUuid added = store.addScreenToGroup(group, store.walls().front());
        const ScreenWall member = *store.wall(added);
        EXPECT_EQ(stateOf(member), (State{mode, flags.redundancy, flags.processorRedundancy}));
        EXPECT_EQ(member.heliosSwitchMode, HeliosSwitchMode::oneGbE);
    }
}

} // namespace
} // namespace vm
