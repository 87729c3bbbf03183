#include <gtest/gtest.h>

#include <QSet>

#include "RouterTestSupport.h"
#include "support/StackedGroup.h"

#include "model/ScreenPowerWeight.h"
#include "wiring/router/WiringAutoRouter.h"

#include <cmath>
#include <limits>
#include <set>

using namespace vm;
using namespace vm::test;
namespace R = vm::WiringAutoRouter;

namespace {

constexpr double kUSA = 1920.0; // 16 A × 120 V; ROE Graphite panels draw 320 W

// Every circuit's chain in pouring order, with its distro, output and circuit labels.
struct Placed
{
    QString distro;
    QString output;
    size_t circuit;
    PowerPhase phase;
    Cells chain;
};

std::vector<Placed> nonEmptyCircuits(const std::vector<PowerDistro> &distros)
{
    std::vector<Placed> placed;
    for (const PowerDistro &distro : distros)
        for (const SocapexOutput &output : distro.socapexOutputs)
            for (size_t k = 0; k < output.circuits.size(); ++k)
                if (!output.circuits[k].panelChain.empty())
                    placed.push_back({distro.label, output.label, k, output.circuits[k].phase,
                                      cells(output.circuits[k].panelChain)});
    return placed;
}

void expectFullDistros(const std::vector<PowerDistro> &distros)
{
    for (size_t d = 0; d < distros.size(); ++d) {
        EXPECT_EQ(distros[d].label, QStringLiteral("Distro %1").arg(d + 1));
        ASSERT_EQ(distros[d].socapexOutputs.size(), 8u);
        for (size_t s = 0; s < 8; ++s) {
            const SocapexOutput &output = distros[d].socapexOutputs[s];
            EXPECT_EQ(output.label, QStringLiteral("SOC %1").arg(s + 1));
            EXPECT_FALSE(output.isManuallyAdded);
            ASSERT_EQ(output.circuits.size(), 6u);
            for (size_t k = 0; k < 6; ++k)
                EXPECT_EQ(output.circuits[k].phase, allCases<PowerPhase>()[k % 3]);
        }
    }
}

} // namespace

TEST(PowerRouting, OneColumnPerCircuitFromTheTopRight)
{
    const std::vector<ScreenWall> walls{makeScreen(4, 5)}; // 1600 W per column
    const auto distros = R::autoRoutePower(walls, false, 1.0, kUSA);
    ASSERT_EQ(distros.size(), 1u);
    expectFullDistros(distros);

    const auto placed = nonEmptyCircuits(distros);
    ASSERT_EQ(placed.size(), 4u);
    const PowerPhase phases[] = {PowerPhase::x, PowerPhase::y, PowerPhase::z, PowerPhase::x};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].distro, "Distro 1");
        EXPECT_EQ(placed[i].output, "SOC 1");
        EXPECT_EQ(placed[i].circuit, i);
        EXPECT_EQ(placed[i].phase, phases[i]);
        const int64_t col = 3 - int64_t(i);
        EXPECT_EQ(placed[i].chain, (Cells{{col, 0}, {col, 1}, {col, 2}, {col, 3}, {col, 4}}));
    }
}

TEST(PowerRouting, FactorScalesTheLoad)
{
    struct Case
    {
        double factor;
        std::vector<Cells> circuits;
    };
    const Cells c3{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}};
    const Cells c2{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}};
    const Cells c1{{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
    const Cells c0{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}};
    auto join = [](std::initializer_list<Cells> parts) {
        Cells all;
        for (const Cells &part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    const Case cases[] = {
        {1.0, {c3, c2, c1, c0}},
        {0.5, {join({c3, c2}), join({c1, c0})}}, // 800 W columns, two per circuit
        {0.0, {join({c3, c2, c1, c0})}},         // counts as 0.01
        {-2.0, {join({c3, c2, c1, c0})}},
        {std::numeric_limits<double>::quiet_NaN(), {join({c3, c2, c1, c0})}},
    };
    const std::vector<ScreenWall> walls{makeScreen(4, 5)};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.factor);
        const auto chains = R::packPowerCircuits(R::orderedPanelLines(walls, WiringRoutingMode::trColMajor),
                                                 R::wallsById(walls), kUSA, c.factor);
        EXPECT_EQ(cells(chains), c.circuits);
    }
}

TEST(PowerRouting, AColumnAboveTheLimitIsSplitAndTheNextLineStartsANewCircuit)
{
    // 7 panels of 320 W (2240 W) at 1920 W: six panels carry exactly the limit.
    const ScreenWall tall = makeScreen(1, 7);
    const ScreenWall low = makeScreen(2, 2);
    const std::vector<ScreenWall> walls{tall, low};
    const R::WallsById byId = R::wallsById(walls);
    const std::vector<R::PanelLine> lines{column(tall, 0, 0, 6), column(low, 0, 0, 1), column(low, 1, 0, 1)};
    const auto chains = R::packPowerCircuits(lines, byId, kUSA, 1.0);
    ASSERT_EQ(chains.size(), 3u);
    EXPECT_EQ(chains[0], column(tall, 0, 0, 5));
    EXPECT_EQ(chains[1], column(tall, 0, 6, 6));
    // The remaining 320 W panel is not topped up: the two short columns open a new circuit.
    R::PanelChain rest = column(low, 0, 0, 1);
    const R::PanelLine second = column(low, 1, 0, 1);
    rest.insert(rest.end(), second.begin(), second.end());
    EXPECT_EQ(chains[2], rest);

    // An open circuit is closed before a column above the limit.
    const auto closedFirst = R::packPowerCircuits({column(low, 0, 0, 1), column(tall, 0, 0, 6)}, byId, kUSA, 1.0);
    EXPECT_EQ(cells(closedFirst), (std::vector<Cells>{{{0, 0}, {0, 1}},
                                                      {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}},
                                                      {{0, 6}}}));

    // A single panel above the limit still gets a circuit of its own.
    const auto single = R::packPowerCircuits({column(low, 0, 0, 1)}, byId, 100.0, 1.0);
    EXPECT_EQ(cells(single), (std::vector<Cells>{{{0, 0}}, {{0, 1}}}));
}

TEST(PowerRouting, ExactlyTheLimitFits)
{
    const std::vector<ScreenWall> walls{makeScreen(2, 3)}; // 960 W per column
    const auto chains = R::packPowerCircuits(R::orderedPanelLines(walls, WiringRoutingMode::trColMajor),
                                             R::wallsById(walls), kUSA, 1.0);
    EXPECT_EQ(cells(chains), (std::vector<Cells>{{{1, 0}, {1, 1}, {1, 2}, {0, 0}, {0, 1}, {0, 2}}}));
}

TEST(PowerRouting, ZeroWattColumnsJoinTheOpenCircuit)
{
    const ScreenWall led = makeScreen(2, 5); // 1600 W per column
    const ScreenWall projector = makeScreen(ProductType::projector, 1, 2);
    const ScreenWall tall = makeScreen(1, 7);
    const std::vector<ScreenWall> walls{led, projector, tall};
    const R::WallsById byId = R::wallsById(walls);
    const R::PanelLine ledA = column(led, 0, 0, 4);
    const R::PanelLine ledB = column(led, 1, 0, 4);
    const R::PanelLine dark = column(projector, 0, 0, 1);
    auto concat = [](std::initializer_list<R::PanelLine> parts) {
        R::PanelChain all;
        for (const auto &part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };

    // The projector column rides on the open LED circuit and closes nothing.
    auto chains = R::packPowerCircuits({ledA, dark, ledB}, byId, kUSA, 1.0);
    EXPECT_EQ(chains, (std::vector<R::PanelChain>{concat({ledA, dark}), ledB}));

    // After a split the open circuit is empty: the projector column starts the next one.
    chains = R::packPowerCircuits({column(tall, 0, 0, 6), dark, ledA}, byId, kUSA, 1.0);
    EXPECT_EQ(chains, (std::vector<R::PanelChain>{column(tall, 0, 0, 5), column(tall, 0, 6, 6), concat({dark, ledA})}));

    // A projector screen takes no LED circuit: alone it gets no distro, beside an LED screen
    // only the LED panels are routed.
    const std::vector<ScreenWall> projectors{makeScreen(ProductType::projector, 3, 2)};
    EXPECT_TRUE(R::autoRoutePower(projectors, false, 1.0, kUSA).empty());
    const ScreenWall lit = makeScreen(1, 2);
    ScreenWall beside = makeScreen(ProductType::projector, 3, 2);
    beside.groupPanelCol = 192;
    for (const std::vector<ScreenWall> &walls : {std::vector<ScreenWall>{beside, lit}, std::vector<ScreenWall>{lit, beside}}) {
        const auto placed = nonEmptyCircuits(R::autoRoutePower(walls, false, 1.0, kUSA));
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].chain, (Cells{{0, 0}, {0, 1}}));
    }
}

TEST(PowerRouting, PouringIntoOutputsAndDistros)
{
    // 49 columns of 1600 W: one circuit each, the 49th on Distro 2, SOC 1, circuit 1, phase X.
    const std::vector<ScreenWall> walls{makeScreen(49, 5)};
    const auto distros = R::autoRoutePower(walls, false, 1.0, kUSA);
    ASSERT_EQ(distros.size(), 2u);
    expectFullDistros(distros);
    const auto placed = nonEmptyCircuits(distros);
    ASSERT_EQ(placed.size(), 49u);
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].distro, QStringLiteral("Distro %1").arg(i / 48 + 1));
        EXPECT_EQ(placed[i].output, QStringLiteral("SOC %1").arg((i / 6) % 8 + 1));
        EXPECT_EQ(placed[i].circuit, i % 6);
        EXPECT_EQ(placed[i].phase, allCases<PowerPhase>()[i % 3]);
        EXPECT_EQ(placed[i].chain.front(), (Cell{48 - int64_t(i), 0}));
    }
    EXPECT_EQ(placed[48].distro, "Distro 2");
    EXPECT_EQ(placed[48].output, "SOC 1");
    EXPECT_EQ(placed[48].circuit, 0u);
    EXPECT_EQ(placed[48].phase, PowerPhase::x);
    EXPECT_NE(distros[0].id, distros[1].id);
}

// Without a limit each screen takes one circuit, on a Socapex output of its own: a breakout's
// tails reach one screen.
TEST(PowerRouting, LiftedLimitPutsEachScreenOnOneCircuit)
{
    ScreenWall left = makeScreen(3, 10);
    ScreenWall right = makeScreen(2, 4);
    right.groupPanelCol = 3 * 192;
    const auto distros = R::autoRoutePower({left, right}, true, 1.0, kUSA);
    const auto placed = nonEmptyCircuits(distros);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].chain.size(), 8u);
    EXPECT_EQ(placed[0].chain.front(), (Cell{1, 0})); // the right screen's rightmost column
    EXPECT_EQ(placed[0].output, QStringLiteral("SOC 1"));
    EXPECT_EQ(placed[1].chain.size(), 30u);
    EXPECT_EQ(placed[1].chain.front(), (Cell{2, 0}));
    EXPECT_EQ(placed[1].output, QStringLiteral("SOC 2"));
    EXPECT_EQ(placed[1].circuit, 0u);
}

TEST(PowerRouting, ScreensWithoutPanels)
{
    EXPECT_TRUE(R::autoRoutePower({}, false, 1.0, kUSA).empty());
    // The first screen decides, even when later screens have panels.
    EXPECT_TRUE(R::autoRoutePower({makeScreen(0, 4), makeScreen(2, 2)}, false, 1.0, kUSA).empty());
    EXPECT_TRUE(R::autoRoutePower({makeScreen(4, 0), makeScreen(2, 2)}, false, 1.0, kUSA).empty());

    // A canvas window that shows none of the panels: they still hang, and take power.
    ScreenWall hidden = makeScreen(2, 2);
    hidden.manualCanvasWidth = 100;
    hidden.manualCanvasOffsetX = 10'000;
    const auto distros = R::autoRoutePower({hidden}, false, 1.0, kUSA);
    ASSERT_EQ(distros.size(), 1u);
    expectFullDistros(distros);
    const std::vector<Placed> placed = nonEmptyCircuits(distros);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].chain, (Cells{{1, 0}, {1, 1}, {0, 0}, {0, 1}}));
}

// A one-column Graphite screen of six rows with a tile at its top: seven display rows. Weighed
// as whole panels they would draw 2,240 W and take two circuits; as the total counts them (the
// corner's 260 W shared by the half cell and its tile row, a triangle's panel of 320 W likewise)
// they draw 1,860 W and 1,920 W, one USA circuit each.
TEST(PowerRouting, TileCellsDrawWhatTheScreensTotalCounts)
{
    struct Case
    {
        const char *name;
        std::set<CornerPosition> corners;
        std::set<TrianglePosition> triangles;
        double watts;
    };
    const Case cases[] = {
        {"corner", {CornerPosition::tr}, {}, 1860.0},
        {"triangle", {}, {TrianglePosition::tr}, 1920.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWall wall = makeScreen(1, 6);
        wall.cornerTiles = c.corners;
        wall.triangleTiles = c.triangles;
        ASSERT_EQ(totalWatts(wall), c.watts);
        const auto distros = R::autoRoutePower({wall}, false, 1.0, kUSA);
        const std::vector<Placed> placed = nonEmptyCircuits(distros);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0].chain, (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}));
        const auto watts = R::phaseWatts(distros, {wall});
        EXPECT_DOUBLE_EQ(watts[caseIndex(PowerPhase::x)], c.watts);
    }
}

TEST(PowerRouting, PhaseWatts)
{
    // Graphite Half panels draw 160 W. Phase X circuits (1 and 4 of SOC 1, 1 of SOC 2) carry
    // 2, 3 and 0 panels: 800 W.
    const ScreenWall half = makeScreen(ProductType::graphiteHalf, 4, 4);
    ScreenWall dimmed = makeScreen(2, 2);
    dimmed.powerWattFormula = PowerWattFormula::atBrightness;
    dimmed.brightnessPercent = 10;
    PowerDistro distro = PowerDistro::create(0);
    distro.socapexOutputs[0].circuits[0].panelChain = column(half, 0, 0, 1);
    distro.socapexOutputs[0].circuits[3].panelChain = column(half, 1, 0, 2);
    // Phase Y: one full Graphite panel (brightness is not applied) and one of an unknown screen.
    distro.socapexOutputs[0].circuits[1].panelChain = {PanelCoord{0, 0, dimmed.id}, PanelCoord{0, 0, QUuid::createUuid()}};
    // Phase Z on an output added by hand.
    SocapexOutput manual = SocapexOutput::create(8);
    manual.isManuallyAdded = true;
    manual.circuits[2].panelChain = column(half, 3, 0, 3);
    distro.socapexOutputs.push_back(manual);
    PowerDistro second = PowerDistro::create(1);
    second.socapexOutputs[7].circuits[5].panelChain = column(dimmed, 1, 0, 1);

    const auto watts = R::phaseWatts({distro, second}, {half, dimmed});
    EXPECT_DOUBLE_EQ(watts[caseIndex(PowerPhase::x)], 800.0);
    EXPECT_DOUBLE_EQ(watts[caseIndex(PowerPhase::y)], 320.0);
    EXPECT_DOUBLE_EQ(watts[caseIndex(PowerPhase::z)], 640.0 + 640.0);

    const auto none = R::phaseWatts({}, {half});
    EXPECT_EQ(none, (std::array<double, 3>{0.0, 0.0, 0.0}));
}

// A 20 × 4 Lightking RD2.8 (500×1000) with a half first row: 60 panels of 100 W and 20 half
// panels of 50 W, 7,000 W. The route sizes its circuits and the phases add up each half panel at
// its own watts: 350 W a column, five columns to a 1920 W circuit.
TEST(PowerRouting, HalfRowPanelsCountAtTheHalfPanelsWatts)
{
    ScreenWall wall = makeScreen(ProductType::lightkingRD28L, 20, 4);
    wall.firstRowHalf = true;
    ASSERT_EQ(totalWatts(wall), 7000.0);
    const auto distros = R::autoRoutePower({wall}, false, 1.0, kUSA);
    const std::vector<Placed> circuits = nonEmptyCircuits(distros);
    ASSERT_EQ(circuits.size(), 4u);
    for (const Placed &circuit : circuits)
        EXPECT_EQ(circuit.chain.size(), 20u);
    const auto watts = R::phaseWatts(distros, {wall});
    // X two circuits, Y and Z one each.
    EXPECT_DOUBLE_EQ(watts[caseIndex(PowerPhase::x)], 3500.0);
    EXPECT_DOUBLE_EQ(watts[caseIndex(PowerPhase::y)], 1750.0);
    EXPECT_DOUBLE_EQ(watts[caseIndex(PowerPhase::z)], 1750.0);
}

// A header stacked on a core: the header is routed first, from its top right, then the core on
// outputs of its own; each circuit runs between neighbouring panels of one screen.
TEST(PowerRouting, StackedScreensTakeCircuitsOfTheirOwn)
{
    for (const double limit : {1920.0, 2944.0, 3680.0}) {
        SCOPED_TRACE(limit);
        const std::vector<ScreenWall> walls = stackedGroup();
        const auto distros = R::autoRoutePower(walls, false, 1.0, limit);
        size_t panels = 0;
        for (const PowerDistro &distro : distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                QSet<QUuid> fed;
                for (const True1Circuit &circuit : output.circuits) {
                    panels += circuit.panelChain.size();
                    for (const PanelCoord &panel : circuit.panelChain) {
                        EXPECT_EQ(panel.wallID, circuit.panelChain.front().wallID);
                        fed.insert(panel.wallID);
                    }
                    EXPECT_EQ(strayedSteps(circuit.panelChain, walls, true), (std::vector<std::pair<Cell, Cell>>{}));
                }
                EXPECT_LE(fed.size(), 1);
            }
        }
        EXPECT_EQ(panels, size_t(20 * 12));
        // The first circuit starts at the top right: the header's column 19, then its column 18.
        const std::vector<PanelCoord> &first = distros[0].socapexOutputs[0].circuits[0].panelChain;
        ASSERT_GE(first.size(), 3u);
        EXPECT_EQ(first[0], (PanelCoord{19, 0, walls[0].id}));
        EXPECT_EQ(first[1], (PanelCoord{19, 1, walls[0].id}));
        EXPECT_EQ(first[2], (PanelCoord{18, 0, walls[0].id}));
    }
}

// Screens never share a circuit or a Socapex output, however much room it has, whether they
// stand edge to edge or apart in the layout.
TEST(PowerRouting, ACircuitNeverSpansTwoScreens)
{
    const QUuid group = QUuid::createUuid();
    const ScreenWall left = makeScreen(2, 2).inGroup(group);
    for (const int64_t col : {int64_t(2), int64_t(5)}) {
        SCOPED_TRACE(col);
        const ScreenWall right = makeScreen(2, 2).inGroup(group).with([col](ScreenWall &w) { w.groupPanelCol = col * 192; });
        const std::vector<ScreenWall> walls{left, right};
        const auto placed = nonEmptyCircuits(R::autoRoutePower(walls, false, 1.0, 1e9));
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_EQ(placed[0].chain, (Cells{{1, 0}, {1, 1}, {0, 0}, {0, 1}}));
        EXPECT_EQ(placed[1].chain, (Cells{{1, 0}, {1, 1}, {0, 0}, {0, 1}}));
        EXPECT_EQ(placed[0].output, QStringLiteral("SOC 1"));
        EXPECT_EQ(placed[1].output, QStringLiteral("SOC 2"));
    }
}
