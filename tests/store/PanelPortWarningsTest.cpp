// A panel with more pixels than one port carries at the screen's processor, frame rate and bit
// depth still takes a port, one panel a port, as nothing else can carry it: the port runs over,
// and every page that orders from the ports says so, as it does for a panel larger than a unit.
// Screens around each budget's edge (a panel just under, equal to and just over it), set
// through the store, against the budgets worked out by hand.

#include "support/ScreenBuilder.h"

#include "model/GearItem.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/SignalInfrastructure.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cctype>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::makeScreen;

struct PortEdgeCase
{
    const char *name;
    ScreenWall wall;
    // What the pages say of the screen's ports; none while its panel fits one.
    std::optional<QString> warning;
};

void PrintTo(const PortEdgeCase &c, std::ostream *os)
{
    *os << c.name;
}

ScreenWall onProcessor(ScreenWall wall, ProcessorType processor, Frequency frequency, BitDepth depth)
{
    wall.name = QStringLiteral("Wall");
    wall.processorType = processor;
    wall.frequency = frequency;
    wall.bitDepth = depth;
    return wall;
}

ScreenWall custom(int64_t pixelsWide, int64_t pixelsTall)
{
    return makeScreen(ProductType::custom, 4, 3).withCustomPanels(pixelsWide, pixelsTall);
}

QString over(int64_t panel, int64_t port)
{
    return QStringLiteral("a panel has %1 px, a port carries %2").arg(panel).arg(port);
}

std::vector<PortEdgeCase> cases()
{
    using P = ProcessorType;
    using F = Frequency;
    using B = BitDepth;
    // VX4S at 240 Hz, 12 bpc ULL: 252,000,000 / (12 × 240) = 87,500, halved: 43,750 a port.
    const auto vx4s240 = [](ScreenWall w) { return onProcessor(std::move(w), P::novaVX4S, F::hz240, B::bit12ULL); };
    // SX40 at 60 Hz, 10 bit: 420,000.
    const auto sx40 = [](ScreenWall w) { return onProcessor(std::move(w), P::bromptonSX40, F::hz60, B::bit10); };
    // Helios at 240 Hz, 12 bit: 90,000 on 1 GbE, 225,000 on 2.5 GbE.
    const auto helios = [](ScreenWall w, HeliosSwitchMode mode) {
        w = onProcessor(std::move(w), P::megapixelHelios, F::hz240, B::bit12);
        w.heliosSwitchMode = mode;
        return w;
    };
    // Colorlight X16: 655,360 whatever the frame rate.
    const auto x16 = [](ScreenWall w) { return onProcessor(std::move(w), P::colorlightX16, F::hz60, B::bit8); };
    return {
        {"VX4S 240 Hz 12 bpc ULL, 43500 px panel", vx4s240(custom(174, 250)), std::nullopt},
        {"VX4S 240 Hz 12 bpc ULL, 43750 px panel", vx4s240(custom(175, 250)), std::nullopt},
        {"VX4S 240 Hz 12 bpc ULL, 44000 px panel", vx4s240(custom(176, 250)), over(44000, 43750)},
        // Lightking RD2.8 (500×1000): 176 × 352 = 61,952 px; ROE Black Pearl 2 V2: 176 × 176.
        {"VX4S 240 Hz 12 bpc ULL, RD2.8 500x1000", vx4s240(makeScreen(ProductType::lightkingRD28L, 14, 8)),
         over(61952, 43750)},
        {"VX4S 240 Hz 12 bpc ULL, Black Pearl 2 V2", vx4s240(makeScreen(ProductType::roeBlackPearl2V2, 7, 4)),
         std::nullopt},
        // At 144 Hz: 252,000,000 / 1728 = 145,833, halved: 72,916.
        {"VX4S 144 Hz 12 bpc ULL, RD2.8 500x1000",
         onProcessor(makeScreen(ProductType::lightkingRD28L, 14, 8), P::novaVX4S, F::hz144, B::bit12ULL), std::nullopt},
        {"SX40 60 Hz 10 bit, 419300 px panel", sx40(custom(599, 700)), std::nullopt},
        {"SX40 60 Hz 10 bit, 420000 px panel", sx40(custom(600, 700)), std::nullopt},
        {"SX40 60 Hz 10 bit, 420700 px panel", sx40(custom(601, 700)), over(420700, 420000)},
        {"Helios 240 Hz 12 bit 1 GbE, 90000 px panel", helios(custom(300, 300), HeliosSwitchMode::oneGbE), std::nullopt},
        {"Helios 240 Hz 12 bit 1 GbE, 90300 px panel", helios(custom(301, 300), HeliosSwitchMode::oneGbE),
         over(90300, 90000)},
        {"Helios 240 Hz 12 bit 2.5 GbE, 90300 px panel", helios(custom(301, 300), HeliosSwitchMode::twoPointFiveGbE),
         std::nullopt},
        {"X16, 654720 px panel", x16(custom(1023, 640)), std::nullopt},
        {"X16, 655360 px panel", x16(custom(1024, 640)), std::nullopt},
        {"X16, 656000 px panel", x16(custom(1025, 640)), over(656000, 655360)},
    };
}

class PanelPortWarningsTest : public ::testing::TestWithParam<PortEdgeCase>
{
};

TEST_P(PanelPortWarningsTest, APanelAbovePortBudgetIsNamedOnEveryFigureAndStillTakesOnePortAlone)
{
    const PortEdgeCase &c = GetParam();
    ProjectStore store;
    store.newProject();
    store.setWalls({c.wall});
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    const ScreenWall &wall = store.walls().front();
    const std::optional<QString> named =
        c.warning ? std::optional<QString>(QStringLiteral("Wall: ") + *c.warning) : std::nullopt;

    EXPECT_EQ(panelPortWarning(wall), c.warning);
    // The editor's badge lists it among the limits the screen passes.
    const QString badge = processorWarnings(wall).value_or(QString());
    EXPECT_EQ(badge.contains(QStringLiteral("a port carries")), c.warning.has_value()) << badge.toStdString();
    if (c.warning) {
        EXPECT_TRUE(badge.contains(*c.warning)) << badge.toStdString();
    }
    // The statistics' Signal Ports figure, the totals and the summary pages.
    const SignalInfrastructureCard card = signalInfrastructureCard(wall, store.walls());
    ASSERT_FALSE(card.cells.empty());
    EXPECT_EQ(card.cells.front().warningNote, c.warning);
    EXPECT_EQ(signalPortWarnings(store.processorGroupRefs()),
              named ? std::vector<QString>{*named} : std::vector<QString>{});
    // A panel over its port is no unit's fault.
    EXPECT_TRUE(processorUnitWarnings(store.processorGroupRefs()).empty());

    // The processor's line and the lines counted by port carry it in their notes; nothing else.
    QStringList warned;
    for (const GearItem &item : store.gearListItems()) {
        if (item.notes.contains(QStringLiteral("a port carries"))) {
            warned << item.name;
            ASSERT_TRUE(named);
            EXPECT_TRUE(item.notes.contains(QStringLiteral(u"⚠ ") + *named)) << item.notes.toStdString();
        }
    }
    EXPECT_EQ(warned.isEmpty(), !c.warning.has_value()) << warned.join(QStringLiteral(", ")).toStdString();

    // Every panel is on a port all the same; one over the budget is alone on its port.
    ASSERT_TRUE(wall.signalWiring);
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(wall));
    if (c.warning) {
        // With signal redundancy each panel is on its backup port too.
        std::set<std::pair<int64_t, int64_t>> panels;
        for (const SignalPortAssignment &a : wall.signalWiring->assignments) {
            EXPECT_EQ(a.panelChain.size(), 1u) << a.portID.label().toStdString();
            for (const PanelCoord &p : a.panelChain)
                panels.insert({p.col, p.row});
        }
        EXPECT_EQ(int64_t(panels.size()), wall.widthPanels * wall.heightRows);
        EXPECT_EQ(int64_t(wall.signalWiring->assignments.size()),
                  wall.widthPanels * wall.heightRows * (wall.redundancy ? 2 : 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Budgets, PanelPortWarningsTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<PortEdgeCase> &info) {
                             std::string name = info.param.name;
                             for (char &c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// A group named once, by its largest panel against the group's budget; a panel larger than a
// whole unit is said as that alone.
TEST(PanelPortWarnings, AGroupIsNamedByItsLargestPanelAndAUnitWarningStandsInstead)
{
    const QUuid group = QUuid::createUuid();
    const auto member = [&](ProductType product, int64_t width, const char *name, int64_t col) {
        return makeScreen(product, width, 4).named(QString::fromLatin1(name)).inGroup(group).withProcessor(
            ProcessorType::novaVX4S).with([col](ScreenWall &w) {
            w.frequency = Frequency::hz240;
            w.bitDepth = BitDepth::bit12ULL;
            w.groupName = QStringLiteral("Stage");
            w.groupPanelCol = col;
        });
    };
    ProjectStore store;
    store.newProject();
    store.setWalls({member(ProductType::roeBlackPearl2V2, 6, "Left", 0),
                    member(ProductType::lightkingRD28L, 4, "Centre", 1056),
                    makeScreen(ProductType::custom, 2, 1).named(QStringLiteral("Huge")).withCustomPanels(2000, 1500)
                        .withProcessor(ProcessorType::colorlightX4)});
    EXPECT_EQ(signalPortWarnings(store.processorGroupRefs()),
              std::vector<QString>{QStringLiteral("Stage: a panel has 61952 px, a port carries 43750")});
    EXPECT_EQ(processorUnitWarnings(store.processorGroupRefs()),
              std::vector<QString>{QStringLiteral("Huge: a panel has 3000000 px, a processor drives 2621440")});
    EXPECT_FALSE(panelPortWarning(store.walls()[2]));
}

} // namespace
} // namespace vm
