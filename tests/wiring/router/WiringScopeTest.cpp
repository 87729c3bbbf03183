// Which screens the wiring tab shows, which one keeps their wiring, and unwiring a selection.

#include <gtest/gtest.h>

#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"

#include "model/Text.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::makeScreen;

// The screens' names, in order; "-" for a screen without one.
std::string names(const std::vector<const ScreenWall *> &walls)
{
    std::string out;
    for (const ScreenWall *wall : walls)
        out += (out.empty() ? "" : " ") + (wall->name.isEmpty() ? std::string("-") : wall->name.toStdString());
    return out;
}

const ScreenWall &named(const std::vector<ScreenWall> &walls, const char *name)
{
    for (const ScreenWall &wall : walls) {
        if (wall.name == QLatin1String(name))
            return wall;
    }
    throw std::runtime_error(name);
}

TEST(WiringScope, InitialSelection)
{
    const std::vector<ScreenWall> walls{
        makeScreen(ProductType::projector, 2, 1).named("Proj"),
        makeScreen(0, 4).named("Empty"),
        makeScreen(6, 3).named("Main"),
        makeScreen(4, 2).named("Side"),
    };
    struct Case
    {
        const char *name;
        QString stored;
        const char *expected; // nullptr: nothing selected
    };
    const Case cases[] = {
        {"stored id of a screen", uuidText(named(walls, "Side").id), "Side"},
        {"stored id of a screen without panels", uuidText(named(walls, "Empty").id), "Empty"},
        {"stored id in lower case", uuidText(named(walls, "Side").id).toLower(), "Side"},
        {"stored id of a projector", uuidText(named(walls, "Proj").id), "Main"},
        {"stored id of a deleted screen", uuidText(QUuid::createUuid()), "Main"},
        {"not an id", QStringLiteral("Main"), "Main"},
        {"empty", QString(), "Main"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QUuid> id = initialWiringSelection(c.stored, walls);
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(*id, named(walls, c.expected).id);
    }

    // The window's selected screen comes first; a projector or an id no screen has leaves the
    // choice to the stored one.
    const struct
    {
        const char *name;
        std::optional<QUuid> window;
        const char *expected;
    } windowCases[] = {
        {"the window's screen", named(walls, "Main").id, "Main"},
        {"the window's screen without panels", named(walls, "Empty").id, "Empty"},
        {"the window's projector", named(walls, "Proj").id, "Side"},
        {"a deleted screen", QUuid::createUuid(), "Side"},
        {"no selection", std::nullopt, "Side"},
    };
    for (const auto &c : windowCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(initialWiringSelection(c.window, uuidText(named(walls, "Side").id), walls), named(walls, c.expected).id);
    }

    // Nothing with panels but projectors: nothing selected, and the tab then shows the first
    // screen that is not a projector, of any size.
    const std::vector<ScreenWall> bare{makeScreen(ProductType::projector, 1, 1).named("Proj"),
                                       makeScreen(0, 0).named("Blank")};
    EXPECT_EQ(initialWiringSelection(QString(), bare), std::nullopt);
    EXPECT_EQ(names(wiringActiveWalls(bare, std::nullopt)), "Blank");
    EXPECT_EQ(initialWiringSelection(QString(), {}), std::nullopt);
}

TEST(WiringScope, ActiveAndPrimaryScreens)
{
    const QUuid pair = QUuid::createUuid();
    const QUuid late = QUuid::createUuid();
    const std::vector<ScreenWall> walls{
        makeScreen(ProductType::projector, 2, 1).named("Proj"),
        makeScreen(0, 3).named("PairBlank").inGroup(pair),
        makeScreen(5, 3).named("Lone"),
        makeScreen(4, 2).named("PairLeft").inGroup(pair),
        makeScreen(ProductType::projector, 1, 1).named("PairProj").inGroup(pair),
        makeScreen(3, 2).named("LateA").inGroup(late),
        makeScreen(4, 2).named("PairRight").inGroup(pair),
        makeScreen(3, 2).named("LateB").inGroup(late),
    };
    struct Case
    {
        const char *name;
        std::optional<QUuid> selected;
        const char *active;
        const char *primary; // "" for none
    };
    const Case cases[] = {
        {"lone screen", named(walls, "Lone").id, "Lone", "Lone"},
        {"group picked by a later member", named(walls, "LateB").id, "LateA LateB", "LateA"},
        {"group whose first screen has no panels", named(walls, "PairRight").id,
         "PairBlank PairLeft PairProj PairRight", "PairLeft"},
        {"a group's projector member", named(walls, "PairProj").id, "", ""},
        {"a projector", named(walls, "Proj").id, "", ""},
        {"stale id", QUuid::createUuid(), "", ""},
        {"nothing selected: the first screen that is not a projector", std::nullopt,
         "PairBlank PairLeft PairProj PairRight", "PairLeft"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<const ScreenWall *> active = wiringActiveWalls(walls, c.selected);
        EXPECT_EQ(names(active), c.active);
        const ScreenWall *primary = wiringPrimaryWall(active);
        EXPECT_EQ(primary ? primary->name.toStdString() : std::string(), c.primary);
    }

    // A group none of whose screens has panels keeps its wiring on its first screen.
    const QUuid blank = QUuid::createUuid();
    const std::vector<ScreenWall> empty{makeScreen(0, 2).named("A").inGroup(blank), makeScreen(3, 0).named("B").inGroup(blank)};
    EXPECT_EQ(wiringPrimaryWall(wiringActiveWalls(empty, empty[1].id))->name, QStringLiteral("A"));
}

TEST(WiringScope, CircuitStandardIsThePrimaryScreensOwnElseTheProjects)
{
    const ScreenWall own = makeScreen(2, 2).with([](ScreenWall &w) { w.screenPowerStandard = PowerStandard::euroHeavy; });
    const ScreenWall plain = makeScreen(2, 2);
    EXPECT_EQ(circuitPowerStandard(&own, PowerStandard::usa), PowerStandard::euroHeavy);
    EXPECT_EQ(circuitPowerStandard(&plain, PowerStandard::euroLight1P), PowerStandard::euroLight1P);
    EXPECT_EQ(circuitPowerStandard(nullptr, PowerStandard::usa1P), PowerStandard::usa1P);
}

class UnwireSelection : public ::testing::Test
{
protected:
    ScreenWall wall = makeScreen(3, 2);
    QUuid other = QUuid::createUuid();
    PanelCoord p(int64_t col, int64_t row) const { return {col, row, wall.id}; }
    const XDPortID a1{0, XDSection::a, 1};
    const XDPortID a2{0, XDSection::a, 2};

    void SetUp() override
    {
        wall.signalWiring = SignalWiringData{{{a1, {p(0, 0), p(0, 1), p(1, 0)}}, {a2, {p(2, 0)}}}};
        PowerWiringData power{{PowerDistro::create(0)}};
        auto &circuits = power.distros[0].socapexOutputs[0].circuits;
        circuits[0].panelChain = {p(0, 0), p(1, 0)};
        circuits[1].panelChain = {p(2, 0)};
        power.distros[0].socapexOutputs[1].circuits[0].panelChain = {p(2, 1), p(0, 1)};
        wall.powerWiring = power;
    }
};

TEST_F(UnwireSelection, SignalDropsEmptiedPortsAndLeavesPowerAlone)
{
    const PowerWiringData power = *wall.powerWiring;
    removePanelsFromWiring(wall, WiringMode::signal, {p(0, 1), p(2, 0), PanelCoord{1, 0, other}});
    ASSERT_TRUE(wall.signalWiring);
    ASSERT_EQ(wall.signalWiring->assignments.size(), 1u);
    EXPECT_EQ(wall.signalWiring->assignments[0].portID, a1);
    EXPECT_EQ(wall.signalWiring->assignments[0].panelChain, (std::vector<PanelCoord>{p(0, 0), p(1, 0)}));
    EXPECT_EQ(*wall.powerWiring, power);
}

TEST_F(UnwireSelection, PowerKeepsEmptiedCircuitsAndLeavesSignalAlone)
{
    const SignalWiringData signal = *wall.signalWiring;
    PowerWiringData expected = *wall.powerWiring;
    expected.distros[0].socapexOutputs[0].circuits[0].panelChain = {p(1, 0)};
    expected.distros[0].socapexOutputs[0].circuits[1].panelChain = {};
    expected.distros[0].socapexOutputs[1].circuits[0].panelChain = {p(2, 1)};
    // Taken off by hand: the wiring is the user's from then on.
    expected.markHandMade();
    removePanelsFromWiring(wall, WiringMode::power, {p(0, 0), p(2, 0), p(0, 1)});
    EXPECT_EQ(*wall.powerWiring, expected);
    EXPECT_EQ(*wall.signalWiring, signal);
}

TEST_F(UnwireSelection, AbsentWiringBecomesEmptyWiring)
{
    for (WiringMode mode : {WiringMode::signal, WiringMode::power}) {
        SCOPED_TRACE(storedText(mode).toStdString());
        ScreenWall bare = makeScreen(2, 2);
        removePanelsFromWiring(bare, mode, {PanelCoord{0, 0, bare.id}});
        EXPECT_EQ(bare.signalWiring, mode == WiringMode::signal ? std::optional(SignalWiringData{}) : std::nullopt);
        PowerWiringData byHand;
        byHand.markHandMade();
        EXPECT_EQ(bare.powerWiring, mode == WiringMode::power ? std::optional(byHand) : std::nullopt);
    }
}

// Taking a selection out of the signal chains at once leaves what taking its panels out one by
// one leaves, and names the ports that lost panels; a routed group with signal redundancy holds
// every panel twice, on a port and on its backup.
TEST(UnwireSignalSelection, LeavesWhatRemovingThePanelsOneByOneLeaves)
{
    const QUuid group = QUuid::createUuid();
    const std::vector<ScreenWall> walls{makeScreen(5, 3).named("L").inGroup(group),
                                        makeScreen(4, 3).named("R").inGroup(group)};
    const QUuid left = walls[0].id, right = walls[1].id;
    ScreenWall primary = walls[0];
    primary.signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal(walls, WiringRoutingMode::brColMajor, false)};
    ASSERT_TRUE(primary.redundancy);

    const auto panelsWhere = [&](const std::function<bool(const PanelCoord &)> &keep) {
        std::set<PanelCoord> out;
        for (const ScreenWall &w : walls) {
            for (int64_t c = 0; c < w.widthPanels; ++c) {
                for (int64_t r = 0; r < w.heightRows; ++r) {
                    if (keep(PanelCoord{c, r, w.id}))
                        out.insert(PanelCoord{c, r, w.id});
                }
            }
        }
        return out;
    };
    const struct
    {
        const char *name;
        std::set<PanelCoord> selection;
    } cases[] = {
        {"nothing", {}},
        {"one panel", {PanelCoord{0, 0, left}}},
        {"a column", panelsWhere([&](const PanelCoord &p) { return p.wallID == left && p.col == 4; })},
        {"every other panel", panelsWhere([](const PanelCoord &p) { return (p.col + p.row) % 2 == 0; })},
        {"one screen", panelsWhere([&](const PanelCoord &p) { return p.wallID == right; })},
        {"every panel", panelsWhere([](const PanelCoord &) { return true; })},
        {"panels on no chain", {PanelCoord{9, 9, left}, PanelCoord{0, 0, QUuid::createUuid()}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SignalWiringData oneByOne = *primary.signalWiring;
        for (const PanelCoord &panel : c.selection)
            oneByOne.removePanel(panel);
        // Panels taken off a chain make the wiring the user's; none taken off leave it as it was.
        oneByOne.handMade = oneByOne.assignments != primary.signalWiring->assignments;

        ScreenWall unwired = primary;
        removePanelsFromWiring(unwired, WiringMode::signal, c.selection);
        EXPECT_EQ(unwired.signalWiring, oneByOne);
        EXPECT_EQ(unwired.powerWiring, primary.powerWiring);

        SignalWiringData wiring = *primary.signalWiring;
        std::set<XDPortID> changed;
        for (const SignalPortAssignment &a : primary.signalWiring->assignments) {
            if (oneByOne.chain(a.portID) != a.panelChain)
                changed.insert(a.portID);
        }
        EXPECT_EQ(wiring.removePanels(c.selection), changed);
    }
}

// Seconds of processor time this thread spent on `work`, the least of three runs: other
// processes on the machine do not count, and the first run's page faults are left out.
double threadSeconds(const std::function<void()> &work)
{
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        timespec start{}, end{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
        work();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
        const double seconds = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
        best = run == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// Select All and Delete on a 300 x 300 screen after Route All: unwiring every panel from the
// signal chains is work in step with the panels, as it is from the power circuits. The signal
// wiring holds each panel twice (signal redundancy), the power wiring once; a search of every
// chain for each panel would take hundreds of times the power figure.
TEST(UnwireSignalSelection, SelectAllDeleteOnALargeScreenIsInStepWithThePowerFigure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.ledproject"));
    ASSERT_TRUE(QFile::copy(test::reproPath(QStringLiteral("graphite-300x300-ctrlA-delete-signal-11s.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ProjectStore store;
    ASSERT_TRUE(store.openProject(path));
    ASSERT_EQ(store.walls().size(), 1u);
    routeAllScreens(store, store.walls().front().wiringRoutingMode);
    const ScreenWall routed = store.walls().front();
    ASSERT_TRUE(routed.signalWiring && routed.powerWiring);
    const std::set<PanelCoord> all = allDisplayCells({&routed});
    ASSERT_EQ(all.size(), 90'000u);

    ScreenWall signal = routed, power = routed;
    const double signalSeconds = threadSeconds([&] {
        signal = routed;
        removePanelsFromWiring(signal, WiringMode::signal, all);
    });
    const double powerSeconds = threadSeconds([&] {
        power = routed;
        removePanelsFromWiring(power, WiringMode::power, all);
    });
    EXPECT_TRUE(signal.signalWiring->assignments.empty());
    for (const PowerDistro &distro : power.powerWiring->distros) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits)
                EXPECT_TRUE(circuit.panelChain.empty());
        }
    }
    EXPECT_LT(signalSeconds, 10 * powerSeconds + 0.05)
        << "signal " << signalSeconds << " s, power " << powerSeconds << " s";
}

} // namespace
} // namespace vm
