// Routing by hand: a click moving one panel onto or off a port or circuit, and "Route" of a
// selection, with the limits expert mode lifts and the backup ports under redundancy.

#include "wiring/router/WiringHandRouting.h"

#include "model/ProcessorGroup.h"
#include "support/ScreenBuilder.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <map>
#include <string>
#include <utility>

namespace vm {
namespace {

constexpr XDPortID A1{0, XDSection::a, 1};
constexpr XDPortID A2{0, XDSection::a, 2};
constexpr XDPortID A3{0, XDSection::a, 3};

// Six by four panels of 200 × 100 pixels (20,000 each; a port takes 420,000 at 60 Hz, 10 bit).
ScreenWall grid(ProcessorType processor = ProcessorType::bromptonSX40, bool redundancy = false)
{
    ScreenWall wall = test::makeScreen(6, 4).withCustomPanels(200, 100).withProcessor(processor).withRedundancy(redundancy);
    wall.customSpec->wattsPerPanel = 100;
    return wall;
}

PanelCoord at(const ScreenWall &wall, int64_t col, int64_t row)
{
    return PanelCoord{col, row, wall.id};
}

// The first n panels column by column.
std::vector<PanelCoord> firstPanels(const ScreenWall &wall, int n)
{
    std::vector<PanelCoord> panels;
    for (int i = 0; i < n; ++i)
        panels.push_back(at(wall, i / wall.heightRows, i % wall.heightRows));
    return panels;
}

TEST(WiringHandRoutingTest, ClickTestsThePortLimitBeforeTakingThePanelOffItsPort)
{
    ScreenWall wall = grid();
    // A1 at 400,000 pixels; the last column on A3.
    wall.signalWiring = SignalWiringData{{{A1, firstPanels(wall, 20)},
                                          {A3, {at(wall, 5, 0), at(wall, 5, 1), at(wall, 5, 2), at(wall, 5, 3)}}}};
    const std::vector<const ScreenWall *> walls{&wall};

    // Equal to the limit is accepted: off A3, onto the end of A1.
    SignalWiringData once = clickSignalPanel(wall, walls, A1, at(wall, 5, 0), false);
    EXPECT_EQ(once.chain(A1).size(), 21u);
    EXPECT_EQ(once.chain(A1).back(), at(wall, 5, 0));
    EXPECT_EQ(once.chain(A3).size(), 3u);

    // One more is refused and changes no chain; expert mode takes it.
    ScreenWall full = wall;
    full.signalWiring = once;
    EXPECT_EQ(clickSignalPanel(full, walls, A1, at(full, 5, 1), false), once);
    const SignalWiringData expert = clickSignalPanel(full, walls, A1, at(full, 5, 1), true);
    EXPECT_EQ(expert.chain(A1).size(), 22u);
    EXPECT_EQ(expert.chain(A3), (std::vector<PanelCoord>{at(wall, 5, 2), at(wall, 5, 3)}));

    // A panel on the port comes off it, the others keeping their order.
    const SignalWiringData off = clickSignalPanel(full, walls, A1, at(full, 0, 1), false);
    std::vector<PanelCoord> expected = once.chain(A1);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(off.chain(A1), expected);
}

TEST(WiringHandRoutingTest, ClicksUnderRedundancyKeepThePartnerReversed)
{
    struct Case
    {
        const char *name;
        ProcessorType processor;
        XDPortID port;
        std::optional<XDPortID> partner;
    };
    const std::vector<Case> cases{
        {"SX40 C4 on D4", ProcessorType::bromptonSX40, {0, XDSection::c, 4}, XDPortID{0, XDSection::d, 4}},
        {"SX40 B2 on A2", ProcessorType::bromptonSX40, {0, XDSection::b, 2}, A2},
        {"SX40 E1 alone", ProcessorType::bromptonSX40, {0, XDSection::e, 1}, std::nullopt},
        {"S8 A1 on A2", ProcessorType::bromptonS8, A1, A2},
        {"S8 A4 on A3", ProcessorType::bromptonS8, {0, XDSection::a, 4}, A3},
        {"S8 B1 alone", ProcessorType::bromptonS8, {0, XDSection::b, 1}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(redundantPartnerPort(c.processor, c.port), c.partner);
        ScreenWall wall = grid(c.processor, true);
        const std::vector<const ScreenWall *> walls{&wall};
        // Three clicks in, then the middle one out again.
        for (const PanelCoord &panel : {at(wall, 0, 0), at(wall, 1, 0), at(wall, 2, 0), at(wall, 1, 0)})
            wall.signalWiring = clickSignalPanel(wall, walls, c.port, panel, false);
        const std::vector<PanelCoord> chain{at(wall, 0, 0), at(wall, 2, 0)};
        EXPECT_EQ(wall.signalWiring->chain(c.port), chain);
        if (c.partner) {
            EXPECT_EQ(wall.signalWiring->chain(*c.partner), WiringAutoRouter::reverseChain(chain));
        }
        EXPECT_EQ(wall.signalWiring->assignments.size(), c.partner ? 2u : 1u);
    }
}

// A Helios with signal redundancy backs a hand-routed port up where the route puts that
// mode's backups: each primary the route places names its own backup as partner, and a port
// the route leaves free is backed up on another switch ("Switch") or the same switch's
// backup half ("Tile Link"). With a backup Helios too, its copies pair as the main's do.
TEST(WiringHandRoutingTest, HeliosBackupsGoWhereTheRoutePutsThem)
{
    struct Case
    {
        const char *name;
        HeliosRedundancyMode mode;
        int64_t runs; // one column a run
        XDPortID freePort;
        std::optional<XDPortID> freePartner;
    };
    const std::vector<Case> cases{
        {"Switch, one primary switch", HeliosRedundancyMode::seamlessSwitch, 8, {0, XDSection::a, 9}, XDPortID{0, XDSection::b, 9}},
        {"Switch, two primary switches", HeliosRedundancyMode::seamlessSwitch, 15, {0, XDSection::b, 7}, XDPortID{0, XDSection::d, 7}},
        {"Switch, past the route's switches", HeliosRedundancyMode::seamlessSwitch, 15, {0, XDSection::e, 2}, XDPortID{0, XDSection::g, 2}},
        {"Tile Link, three on the last switch", HeliosRedundancyMode::tileLink, 13, {0, XDSection::c, 7}, std::nullopt},
        {"Tile Link, a switch the route leaves", HeliosRedundancyMode::tileLink, 13, {0, XDSection::d, 2}, XDPortID{0, XDSection::d, 7}},
    };
    for (const Case &c : cases) {
      for (const bool backupHelios : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + (backupHelios ? ", backup Helios" : ""));
        // 500 × 500 px panels four high: 1,000,000 px a column, one column a port at 1,275,000.
        ScreenWall wall = test::makeScreen(c.runs, 4).withCustomPanels(500, 500).withProcessor(ProcessorType::megapixelHelios).withRedundancy(true);
        wall.heliosRedundancyMode = c.mode;
        wall.processorRedundancy = backupHelios;
        const size_t copies = backupHelios ? 2 : 1;
        const std::vector<const ScreenWall *> walls{&wall};
        const std::vector<SignalPortAssignment> routed =
            WiringAutoRouter::autoRouteSignal({wall}, wall.wiringRoutingMode, false);
        ASSERT_EQ(routed.size(), size_t(2 * c.runs) * copies);
        for (size_t i = 0; i + 1 < routed.size(); i += 2) {
            const XDPortID &primary = routed[i].portID;
            const XDPortID &backup = routed[i + 1].portID;
            EXPECT_EQ(redundantPartnerPort(wall, walls, primary), backup) << primary.sectionLabel().toStdString();
            EXPECT_EQ(redundantPartnerPort(wall, walls, backup), primary) << backup.sectionLabel().toStdString();
        }
        EXPECT_EQ(redundantPartnerPort(wall, walls, c.freePort), c.freePartner);

        // The selection bar's ports are the route's primaries: no backup among them.
        const std::vector<XDPortID> ports = selectionRoutePorts(wall, walls);
        for (size_t i = 1; i < routed.size(); i += 2)
            EXPECT_EQ(std::count(ports.begin(), ports.end(), routed[i].portID), 0) << routed[i].portID.sectionLabel().toStdString();

        // A click with the free port highlighted writes the reversed chain to that partner only,
        // and the backup Helios the same on its own ports.
        wall.signalWiring = SignalWiringData{routed};
        const SignalWiringData clicked = clickSignalPanel(wall, walls, c.freePort, at(wall, 0, 0), false);
        EXPECT_EQ(clicked.chain(c.freePort), std::vector<PanelCoord>{at(wall, 0, 0)});
        EXPECT_EQ(clicked.assignments.size(), routed.size() + (c.freePartner ? 2 : 1) * copies);
        if (c.freePartner) {
            EXPECT_EQ(clicked.chain(*c.freePartner), std::vector<PanelCoord>{at(wall, 0, 0)});
        }
        if (backupHelios) {
            XDPortID onBackup = c.freePort;
            onBackup.processorIndex = 1;
            EXPECT_EQ(clicked.chain(onBackup), std::vector<PanelCoord>{at(wall, 0, 0)});
        }
      }
    }
}

// Under processor redundancy the backup unit carries its main's chains port for port, as the
// route puts them: a click or a "Route" on a main unit's port is carried onto the backup, a click
// on a backup's port onto its main, and the route stands unflagged.
TEST(WiringHandRoutingTest, HandStepsKeepTheBackupUnitsChainsWithTheMains)
{
    for (const bool redundancy : {false, true}) {
        SCOPED_TRACE(redundancy ? "signal redundancy" : "no signal redundancy");
        ScreenWall wall = grid(ProcessorType::bromptonSX40, redundancy);
        wall.processorRedundancy = true;
        const std::vector<const ScreenWall *> walls{&wall};
        wall.signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal({wall}, wall.wiringRoutingMode, false)};
        ASSERT_EQ(WiringAutoRouter::processorUnitsNeeded({wall}), 1);
        const auto onUnit = [](XDPortID port, int64_t unit) {
            port.processorIndex = unit;
            return port;
        };
        const auto expectMirrored = [&](const char *step) {
            SCOPED_TRACE(step);
            std::map<std::pair<XDSection, int64_t>, std::vector<PanelCoord>> main, backup;
            for (const SignalPortAssignment &a : wall.signalWiring->assignments)
                (a.portID.processorIndex == 0 ? main : backup)[{a.portID.xdSection, a.portID.portNumber}] = a.panelChain;
            EXPECT_EQ(main, backup);
            const ScreenWall *const alone[] = {&wall};
            EXPECT_FALSE(signalWiringOverrunsUnits(alone)) << wiringOverrunText(alone).toStdString();
        };
        expectMirrored("routed");

        const XDPortID c3{0, XDSection::c, 3};
        wall.signalWiring = clickSignalPanel(wall, walls, c3, at(wall, 5, 3), false);
        EXPECT_EQ(wall.signalWiring->chain(onUnit(c3, 1)), std::vector<PanelCoord>{at(wall, 5, 3)});
        expectMirrored("a click on the main's port");

        wall.signalWiring = clickSignalPanel(wall, walls, onUnit(c3, 1), at(wall, 5, 2), false);
        EXPECT_EQ(wall.signalWiring->chain(c3), (std::vector<PanelCoord>{at(wall, 5, 3), at(wall, 5, 2)}));
        expectMirrored("a click on the backup's port");

        const std::optional<SelectionRoute<SignalWiringData>> route =
            routeSelectionSignal(wall, walls, {at(wall, 4, 0), at(wall, 4, 1)}, c3, false);
        ASSERT_TRUE(route);
        wall.signalWiring = route->wiring;
        expectMirrored("a Route of a selection");
    }
}

TEST(WiringHandRoutingTest, PowerClickWithinTheCircuitWatts)
{
    ScreenWall wall = grid();
    wall.powerWiring = PowerWiringData{{PowerDistro::create(0)}};
    const PowerCircuitAddress first{0, 0, 0}, second{0, 0, 1};
    std::vector<PanelCoord> &chain = wall.powerWiring->distros[0].socapexOutputs[0].circuits[0].panelChain;
    chain = firstPanels(wall, 19); // 1,900 W
    wall.powerWiring->distros[0].socapexOutputs[0].circuits[1].panelChain = {at(wall, 5, 3)};
    const std::vector<const ScreenWall *> walls{&wall};

    // 1,900 + 100 > 1,920: refused, the panel stays on its circuit; expert mode takes it.
    EXPECT_EQ(clickPowerPanel(wall, walls, first, at(wall, 5, 3), 1920, false), wall.powerWiring);
    const PowerWiringData expert = *clickPowerPanel(wall, walls, first, at(wall, 5, 3), 1920, true);
    EXPECT_EQ(expert.distros[0].socapexOutputs[0].circuits[0].panelChain.back(), at(wall, 5, 3));
    EXPECT_TRUE(expert.distros[0].socapexOutputs[0].circuits[1].panelChain.empty());
    // 0-W panels always fit.
    ScreenWall dark = wall;
    dark.customSpec->wattsPerPanel = 0;
    const std::vector<const ScreenWall *> darkWalls{&dark};
    EXPECT_EQ(clickPowerPanel(dark, darkWalls, first, at(dark, 5, 3), 1920, false)->distros[0].socapexOutputs[0].circuits[0].panelChain.size(), 20u);
    // A panel on the circuit comes off, nothing added back.
    EXPECT_TRUE(clickPowerPanel(wall, walls, second, at(wall, 5, 3), 1920, false)
                    ->distros[0].socapexOutputs[0].circuits[1].panelChain.empty());

    // A distro past the list is created with those before it; an output or circuit that is not
    // there names nothing.
    const std::optional<PowerWiringData> grown = clickPowerPanel(wall, walls, {2, 0, 0}, at(wall, 5, 2), 1920, false);
    ASSERT_TRUE(grown);
    ASSERT_EQ(grown->distros.size(), 3u);
    EXPECT_EQ(grown->distros[2].label, PowerDistro::create(2).label);
    EXPECT_EQ(grown->distros[2].socapexOutputs[0].circuits[0].panelChain, std::vector<PanelCoord>{at(wall, 5, 2)});
    for (const PowerCircuitAddress &missing : {PowerCircuitAddress{0, 8, 0}, PowerCircuitAddress{0, 0, 6},
                                               PowerCircuitAddress{-1, 0, 0}, PowerCircuitAddress{1LL << 40, 0, 0}})
        EXPECT_FALSE(clickPowerPanel(wall, walls, missing, at(wall, 5, 2), 1920, false));
}

TEST(WiringHandRoutingTest, RoutingOrderFollowsTheStartCorner)
{
    ScreenWall wall = test::makeScreen(3, 2);
    std::set<PanelCoord> panels;
    for (int64_t c = 0; c < 3; ++c)
        for (int64_t r = 0; r < 2; ++r)
            panels.insert(at(wall, c, r));
    const std::vector<const ScreenWall *> walls{&wall};
    const auto order = [&](WiringRoutingMode mode) {
        std::vector<std::pair<int64_t, int64_t>> cells;
        for (const PanelCoord &p : panelsInRoutingOrder(panels, walls, mode))
            cells.emplace_back(p.col, p.row);
        return cells;
    };
    EXPECT_EQ(order(WiringRoutingMode::tlRowMajor),
              (std::vector<std::pair<int64_t, int64_t>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(order(WiringRoutingMode::brColMajor),
              (std::vector<std::pair<int64_t, int64_t>>{{2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}}));
}

TEST(WiringHandRoutingTest, RouteSpillsFromTheStartPortAndRefusesAtTheLast)
{
    struct Case
    {
        const char *name;
        bool expert;
        size_t onA2, onA3, unplaced;
    };
    for (const Case &c : {Case{"limits", false, 21, 21, 2}, Case{"expert", true, 24, 20, 0}}) {
        SCOPED_TRACE(c.name);
        // S8 units without redundancy: A1-A8 each. A2 and A3 at 400,000, every later port full.
        ScreenWall wall = test::makeScreen(40, 4).withCustomPanels(200, 100).withProcessor(ProcessorType::bromptonS8).withRedundancy(false);
        wall.wiringRoutingMode = WiringRoutingMode::tlColMajor;
        std::vector<PanelCoord> panels;
        for (int64_t col = 0; col < 40; ++col)
            for (int64_t row = 0; row < 4; ++row)
                panels.push_back(at(wall, col, row));
        const std::vector<const ScreenWall *> walls{&wall};
        const std::vector<XDPortID> ports = selectionRoutePorts(wall, walls);
        ASSERT_EQ(ports[1], A2);
        SignalWiringData wiring;
        wiring.setChain(A2, {panels.begin(), panels.begin() + 20});
        wiring.setChain(A3, {panels.begin() + 21, panels.begin() + 41});
        // The later ports share panels 41 to 139 between them: only their load counts here.
        for (size_t i = 3; i < ports.size(); ++i) {
            std::vector<PanelCoord> chain;
            for (size_t k = 0; k < 21; ++k)
                chain.push_back(panels[41 + (i * 21 + k) % 99]);
            wiring.setChain(ports[i], chain);
        }
        wall.signalWiring = wiring;
        const size_t free = 140;

        // Four free panels from A2: one fills A2, one A3, and the full ports refuse the rest.
        const std::set<PanelCoord> selection{panels[20], panels[free], panels[free + 1], panels[free + 2]};
        XDPortID start;
        const auto route = routeSelectionSignal(wall, walls, selection, A2, c.expert, &start);
        ASSERT_TRUE(route);
        EXPECT_EQ(start, A2);
        EXPECT_EQ(route->wiring.chain(A2).size(), c.onA2);
        EXPECT_EQ(route->wiring.chain(A2)[20], panels[20]);
        EXPECT_EQ(route->wiring.chain(A3).size(), c.onA3);
        EXPECT_EQ(route->wiring.chain(ports.back()).size(), 21u);
        EXPECT_EQ(route->unplaced.size(), c.unplaced);
        for (const PanelCoord &p : route->unplaced) {
            EXPECT_TRUE(selection.count(p));
            for (const SignalPortAssignment &a : route->wiring.assignments)
                EXPECT_FALSE(std::count(a.panelChain.begin(), a.panelChain.end(), p));
        }
    }
}

TEST(WiringHandRoutingTest, RouteStartsAtTheFirstPortWithRoomAndKeepsPartnersReversed)
{
    // S8 with redundancy: the pairs A1/A2, A3/A4, ...; A1 is full.
    ScreenWall wall = grid(ProcessorType::bromptonS8, true);
    wall.wiringRoutingMode = WiringRoutingMode::tlColMajor;
    wall.heightRows = 40;
    wall.widthPanels = 2;
    std::vector<PanelCoord> column;
    for (int64_t row = 0; row < 40; ++row)
        column.push_back(at(wall, 0, row));
    SignalWiringData wiring;
    wiring.setChain(A1, {column.begin(), column.begin() + 21});
    wiring.setChain(A2, WiringAutoRouter::reverseChain({column.begin(), column.begin() + 21}));
    wall.signalWiring = wiring;
    const std::vector<const ScreenWall *> walls{&wall};
    const std::vector<XDPortID> ports = selectionRoutePorts(wall, walls);
    ASSERT_GE(ports.size(), 2u);
    EXPECT_EQ(ports[0], A1);
    EXPECT_EQ(ports[1], A3);

    // Two panels of A1 and the rest of the column: taken off first, A1 has room for them again.
    std::set<PanelCoord> selection{column[0], column[1]};
    for (size_t i = 21; i < 40; ++i)
        selection.insert(column[i]);
    XDPortID start;
    // A highlighted backup port is not in the list: the first port with room starts.
    const auto route = routeSelectionSignal(wall, walls, selection, A2, false, &start);
    ASSERT_TRUE(route);
    EXPECT_EQ(start, A1);
    const XDPortID A5{0, XDSection::a, 5}, A4{0, XDSection::a, 4}, A6{0, XDSection::a, 6};
    std::vector<PanelCoord> onA1{column.begin() + 2, column.begin() + 21};
    onA1.insert(onA1.end(), {column[0], column[1]});
    EXPECT_EQ(route->wiring.chain(A1), onA1);
    EXPECT_EQ(route->wiring.chain(A3), (std::vector<PanelCoord>{column.begin() + 21, column.end()}));
    EXPECT_TRUE(route->wiring.chain(A5).empty());
    for (const auto &[primary, backup] : {std::pair{A1, A2}, std::pair{A3, A4}, std::pair{A5, A6}})
        EXPECT_EQ(route->wiring.chain(backup), WiringAutoRouter::reverseChain(route->wiring.chain(primary)));
    EXPECT_TRUE(route->unplaced.empty());
}

TEST(WiringHandRoutingTest, PowerRouteFillsTheCircuitUpToItsWatts)
{
    ScreenWall wall = grid();
    wall.wiringRoutingMode = WiringRoutingMode::tlColMajor;
    wall.powerWiring = PowerWiringData{{PowerDistro::create(0)}};
    const std::vector<const ScreenWall *> walls{&wall};
    const std::vector<PanelCoord> panels = firstPanels(wall, 24);
    const std::set<PanelCoord> selection(panels.begin(), panels.end());
    for (bool expert : {false, true}) {
        SCOPED_TRACE(expert);
        const auto route = routeSelectionPower(wall, walls, selection, {0, 1, 2}, 1920, expert);
        ASSERT_TRUE(route);
        const std::vector<PanelCoord> &chain = route->wiring.distros[0].socapexOutputs[1].circuits[2].panelChain;
        // 19 panels of 100 W fit 1,920 W, in routing order.
        EXPECT_EQ(chain, (std::vector<PanelCoord>{panels.begin(), panels.begin() + (expert ? 24 : 19)}));
        EXPECT_EQ(route->unplaced, (std::set<PanelCoord>{panels.begin() + (expert ? 24 : 19), panels.end()}));
    }
    EXPECT_FALSE(routeSelectionPower(wall, walls, selection, {0, 1, 6}, 1920, false));
}

// The chains a route of a two-screen selection gives, as text; panels of both screens share
// places, so only the order of the screens separates them.
QString routedChainsText()
{
    const QUuid group = QUuid::fromString(QStringLiteral("{6b1f7a52-3c1e-4d0a-9a57-1f1f5d1b2c01}"));
    ScreenWall left = test::makeScreen(3, 2).named("L").inGroup(group);
    ScreenWall right = test::makeScreen(3, 2).named("R").inGroup(group);
    // Ids sorting against the list order, fixed across runs.
    left.id = QUuid::fromString(QStringLiteral("{f0000000-0000-4000-8000-000000000001}"));
    right.id = QUuid::fromString(QStringLiteral("{00000000-0000-4000-8000-000000000002}"));
    left.redundancy = false;
    right.groupPanelCol = 3 * 560;
    const std::vector<const ScreenWall *> walls{&left, &right};
    std::set<PanelCoord> selection;
    for (const ScreenWall *wall : walls)
        for (int64_t c = 0; c < 3; ++c)
            for (int64_t r = 0; r < 2; ++r)
                selection.insert(PanelCoord{c, r, wall->id});
    const auto route = routeSelectionSignal(left, walls, selection, std::nullopt, false);
    QString text;
    for (const SignalPortAssignment &a : route->wiring.assignments) {
        text += a.portID.sectionLabel() + QLatin1Char(':');
        for (const PanelCoord &p : a.panelChain)
            text += QStringLiteral(" %1%2,%3").arg(p.wallID == left.id ? QLatin1Char('L') : QLatin1Char('R')).arg(p.col).arg(p.row);
        text += QLatin1Char('\n');
    }
    return text;
}

TEST(WiringHandRoutingTest, RouteIsTheSameUnderAnyHashSeed)
{
    if (qEnvironmentVariableIsSet("VM_PRINT_ROUTED_CHAINS")) {
        std::fputs(qPrintable(routedChainsText()), stdout);
        return;
    }
    // Equal places come in the screens' order, whatever the seed.
    const QString here = routedChainsText();
    EXPECT_TRUE(here.indexOf(QStringLiteral("L0,0")) < here.indexOf(QStringLiteral("R0,0"))) << qPrintable(here);
    QStringList outputs;
    for (const char *seed : {"1", "2"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_HASH_SEED"), QString::fromLatin1(seed));
        env.insert(QStringLiteral("VM_PRINT_ROUTED_CHAINS"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=WiringHandRoutingTest.RouteIsTheSameUnderAnyHashSeed")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const qsizetype from = out.indexOf(QStringLiteral("A1:"));
        ASSERT_GE(from, 0) << qPrintable(out);
        outputs << out.mid(from, here.size());
    }
    EXPECT_EQ(outputs[0], here);
    EXPECT_EQ(outputs[1], here);
}

} // namespace
} // namespace vm
