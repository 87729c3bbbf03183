// Which circuits are marked above their limit: the circuit's own rating at the wired screen's
// watt factor, and the TRUE1 link's at full white, each with the texts the sidebar, the canvas
// and the summary PDF show; and nothing the router itself routes is ever marked.

#include <gtest/gtest.h>

#include "support/ScreenBuilder.h"

#include "wiring/router/PowerCircuitLimits.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <optional>

using namespace vm;

namespace {

// A one-row screen of ROE Graphite (320 W a panel) on its own standard and brightness, whose
// circuits 1 and 2 hold the given numbers of its panels.
ScreenWall wiredRow(PowerStandard standard, std::optional<double> brightness, int64_t first, int64_t second)
{
    ScreenWall wall = test::makeScreen(ProductType::graphite, first + second, 1).with([&](ScreenWall &w) {
        w.screenPowerStandard = standard;
        if (brightness) {
            w.powerWattFormula = PowerWattFormula::atBrightness;
            w.brightnessPercent = *brightness;
        }
    });
    PowerDistro distro = PowerDistro::create(0);
    for (int64_t col = 0; col < first + second; ++col)
        distro.socapexOutputs[0].circuits[col < first ? 0 : 1].panelChain.push_back(PanelCoord{col, 0, wall.id});
    wall.powerWiring = PowerWiringData{{distro}};
    return wall;
}

TEST(PowerCircuitLimits, EitherRatingPassedIsMarkedWithItsOwnFigures)
{
    struct Case
    {
        const char *name;
        PowerStandard standard;
        std::optional<double> brightness;
        int64_t first;
        int64_t second;
        // Per marked circuit: its text in the sidebar and on the canvas, then the PDF's.
        std::vector<std::pair<QString, QString>> marked;
        QString summary;
    };
    const Case cases[] = {
        {"18 panels (25 A) on one Europe 32A circuit: its 5888 W hold, its 16 A link does not",
         PowerStandard::euroHeavy, std::nullopt, 18, 0,
         {{"5760 W at full white on a 3680 W TRUE1 link", "5760 W > 3680 W link"}},
         "1 circuit above the 3680 W TRUE1 link limit of EU32"},
        {"11 panels on Europe 32A stay within the link", PowerStandard::euroHeavy, std::nullopt, 11, 11, {}, ""},
        {"nine panels on USA at 50 %: 1440 W on the circuit, 24 A at full white on a 20 A link",
         PowerStandard::usa, 50.0, 9, 0,
         {{"2880 W at full white on a 2400 W TRUE1 link", "2880 W > 2400 W link"}},
         "1 circuit above the 2400 W TRUE1 link limit of USA"},
        {"seven panels on USA at 50 % stay within both", PowerStandard::usa, 50.0, 7, 7, {}, ""},
        {"nine panels on USA at full white pass the circuit first", PowerStandard::usa, std::nullopt, 9, 0,
         {{"2880 W on a 1920 W circuit", "2880 W > 1920 W"}}, "1 circuit above the 1920 W limit of USA"},
        {"one of each on USA at 50 %", PowerStandard::usa1P, 50.0, 13, 8,
         {{"2080 W on a 1920 W circuit", "2080 W > 1920 W"},
          {"2560 W at full white on a 2400 W TRUE1 link", "2560 W > 2400 W link"}},
         "2 circuits above the 1920 W circuit or 2400 W TRUE1 link limit of USA1P"},
        {"twelve panels on Europe 16A at 50 %: within the circuit, not the link", PowerStandard::euroLight1P, 50.0,
         12, 0, {{"3840 W at full white on a 3680 W TRUE1 link", "3840 W > 3680 W link"}},
         "1 circuit above the 3680 W TRUE1 link limit of EU16_1P"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenWall wall = wiredRow(c.standard, c.brightness, c.first, c.second);
        // The project's standard never applies to a screen with its own.
        const std::vector<OverLimitCircuit> over = circuitsOverLimit(wall, {&wall}, PowerStandard::usa);
        ASSERT_EQ(over.size(), c.marked.size());
        for (size_t i = 0; i < over.size(); ++i) {
            EXPECT_EQ(over[i].number, int64_t(over.size() == 2 ? i + 1 : 1));
            EXPECT_EQ(overLimitLoadText(over[i]), c.marked[i].first);
            EXPECT_EQ(overLimitShortText(over[i]), c.marked[i].second);
        }
        if (!over.empty()) {
            EXPECT_EQ(overLimitSummaryText(over, circuitLimitFor(wall, PowerStandard::usa)), c.summary);
        }
    }
}

// What the router routes, it routes within both ratings: no standard, brightness or screen
// height gives a circuit the marks flag.
TEST(PowerCircuitLimits, NoRoutedCircuitIsMarked)
{
    for (const PowerStandard standard : EnumCases<PowerStandard>::values) {
        for (const std::optional<double> brightness : {std::optional<double>(), std::optional(80.0),
                                                       std::optional(50.0), std::optional(20.0)}) {
            for (const int64_t rows : {1, 5, 13}) {
                ScreenWall wall = test::makeScreen(ProductType::graphite, 9, rows).with([&](ScreenWall &w) {
                    w.screenPowerStandard = standard;
                    if (brightness) {
                        w.powerWattFormula = PowerWattFormula::atBrightness;
                        w.brightnessPercent = *brightness;
                    }
                });
                wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(
                    {wall}, false, wattFactor(wall), routeChainLimit(wall, PowerStandard::usa))};
                EXPECT_TRUE(circuitsOverLimit(wall, {&wall}, PowerStandard::usa).empty())
                    << storedText(standard).toStdString() << " at " << brightness.value_or(100) << " %, " << rows
                    << " rows";
            }
        }
    }
}

// A group's wiring held by a screen at 50 % "At Brightness": each circuit is weighed with its
// panels at their own screen's brightness under that formula. Seven Graphite panels (2,240 W at
// full white) of a member at 100 % pass the 1,920 W USA circuit; of the holder, at 1,120 W, they
// do not. Under the holder's "Max (Full White)" both pass it.
TEST(PowerCircuitLimits, AGroupMembersPanelsAreWeighedAtItsOwnBrightness)
{
    const QUuid group = QUuid::createUuid();
    ScreenWall holder = test::makeScreen(ProductType::graphite, 7, 1).inGroup(group).with([](ScreenWall &w) {
        w.powerWattFormula = PowerWattFormula::atBrightness;
        w.brightnessPercent = 50;
    });
    const ScreenWall member = test::makeScreen(ProductType::graphite, 7, 1).inGroup(group).with([](ScreenWall &w) {
        w.brightnessPercent = 100;
        w.powerWattFormula = PowerWattFormula::atBrightness; // its own formula plays no part
    });
    PowerDistro distro = PowerDistro::create(0);
    for (int64_t col = 0; col < 7; ++col) {
        distro.socapexOutputs[0].circuits[0].panelChain.push_back(PanelCoord{col, 0, holder.id});
        distro.socapexOutputs[0].circuits[1].panelChain.push_back(PanelCoord{col, 0, member.id});
    }
    holder.powerWiring = PowerWiringData{{distro}};
    std::vector<OverLimitCircuit> over = circuitsOverLimit(holder, {&holder, &member}, PowerStandard::usa);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].number, 2);
    EXPECT_EQ(overLimitLoadText(over[0]), QStringLiteral("2240 W on a 1920 W circuit"));

    holder.powerWattFormula = PowerWattFormula::fullWhite;
    over = circuitsOverLimit(holder, {&holder, &member}, PowerStandard::usa);
    ASSERT_EQ(over.size(), 2u);
    EXPECT_EQ(overLimitLoadText(over[0]), QStringLiteral("2240 W on a 1920 W circuit"));
}

// The router sizes each screen of a group at its own factor: a member dimmed to 50 % under the
// holder's "At Brightness" takes two columns of six Diamond 2.6 panels (2,160 W at full white,
// within the 20 A link) a circuit on USA, the holder at 100 % one (1,080 W); under "Max (Full
// White)" both take one. Nothing is marked.
TEST(PowerCircuitLimits, AGroupRoutedAtEachMembersWattsIsNeverMarked)
{
    const QUuid group = QUuid::createUuid();
    for (const PowerWattFormula formula : {PowerWattFormula::atBrightness, PowerWattFormula::fullWhite}) {
        SCOPED_TRACE(storedText(formula).toStdString());
        ScreenWall holder = test::makeScreen(ProductType::roeDiamond26, 4, 6).inGroup(group).with([&](ScreenWall &w) {
            w.powerWattFormula = formula;
        });
        const ScreenWall member = test::makeScreen(ProductType::roeDiamond26, 4, 6).inGroup(group).with([](ScreenWall &w) {
            w.brightnessPercent = 50;
            w.groupPanelCol = 4 * 192;
        });
        holder.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePowerSized(
            {holder, member}, routeSizing(holder, PowerStandard::usa))};
        int64_t holderCircuits = 0;
        int64_t memberCircuits = 0;
        for (const SocapexOutput &output : holder.powerWiring->distros[0].socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits) {
                if (!circuit.panelChain.empty())
                    ++(circuit.panelChain.front().wallID == holder.id ? holderCircuits : memberCircuits);
            }
        }
        EXPECT_EQ(holderCircuits, 4);
        EXPECT_EQ(memberCircuits, formula == PowerWattFormula::atBrightness ? 2 : 4);
        EXPECT_TRUE(circuitsOverLimit(holder, {&holder, &member}, PowerStandard::usa).empty());
    }
}

} // namespace
