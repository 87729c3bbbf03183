// The project's signal ports and the gear list's Cat5e line, on a real store with the real
// router: one figure before the screens are routed and after "Route All". A processor group
// counts as its own card counts it, and a Helios with signal and processor redundancy counts a
// chain's backup port and the copies of both on its backup unit, before routing as after.

#include <gtest/gtest.h>

#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"

#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <string>

namespace vm {
namespace {

using test::makeScreen;

class SignalPortFiguresTest : public ::testing::Test
{
protected:
    ProjectStore store;
    QTemporaryDir dir;

    SignalPortFiguresTest()
    {
        test::clearSettings();
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.newProject();
    }

    std::optional<int64_t> cat5eCables() const
    {
        for (const GearItem &item : store.gearListItems()) {
            if (item.name == QLatin1String("Ethernet Cat5e Cable"))
                return item.calculated;
        }
        return std::nullopt;
    }

    // The project's figure and the gear line, which must agree.
    int64_t signalPorts() const
    {
        const int64_t total = store.totalSignalPorts();
        EXPECT_EQ(cat5eCables(), total);
        return total;
    }

    void routeAll() { routeAllScreens(store, tabRoutingDirection(store.activeWallRefs())); }

    bool fullyWired() const
    {
        for (const ProcessorGroup &group : store.processorGroups()) {
            if (!wiredPortDemand(group))
                return false;
        }
        return true;
    }
};

TEST_F(SignalPortFiguresTest, TheShowReadsOneFigureBeforeAndAfterRouteAll)
{
    // Main (two 8 x 5 Graphite screens), IMAG and Floor are wired; the Sides group (two 4 x 6
    // Graphite screens) and Alpha are not. Sides' card reads 20 ports, not its screens' 16 + 16
    // on their own.
    const QString path = dir.filePath(QStringLiteral("show.ledproject"));
    ASSERT_TRUE(QFile::copy(vm::test::reproPath(QStringLiteral("undo-base.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store.openProject(path));
    ASSERT_FALSE(fullyWired());
    for (const ProcessorGroup &group : store.processorGroups()) {
        if (group.walls.size() == 2 && group.walls.front().name == QLatin1String("Side L")) {
            EXPECT_EQ(portsNeeded(group), 20.0);
            EXPECT_EQ(plannedSignalPorts(group), 20.0);
        }
    }
    EXPECT_EQ(signalPorts(), 68);

    routeAll();
    ASSERT_TRUE(fullyWired());
    EXPECT_EQ(signalPorts(), 68);

    // Routed once more in another direction, and that wiring taken off again: the figure the
    // route stands for is the one counted without it.
    routeAllScreens(store, WiringRoutingMode::tlRowMajor);
    ASSERT_TRUE(fullyWired());
    const int64_t routed = signalPorts();
    for (const ScreenWall &wall : store.walls())
        store.updateWall(wall.id, [](ScreenWall &w) { w.signalWiring.reset(); });
    ASSERT_FALSE(fullyWired());
    EXPECT_EQ(signalPorts(), routed);
}

TEST_F(SignalPortFiguresTest, HeliosWithBothRedundanciesCountsEachOnceInEveryMode)
{
    // 12 x 3 Graphite on a Helios at 1 GbE (510,000 px a port): two columns a port, 6 chains;
    // a port and its backup, each copied to the backup unit: 24 ports. In the modes that give
    // backup ports no switch port, nothing is routed and the calculated figure stands.
    const auto helios = [](HeliosRedundancyMode mode, int64_t width) {
        return makeScreen(width, 3).withProcessor(ProcessorType::megapixelHelios).withRedundancy(true).with([mode](ScreenWall &w) {
            w.processorRedundancy = true;
            w.heliosRedundancyMode = mode;
            w.heliosSwitchMode = HeliosSwitchMode::oneGbE;
            w.wiringRoutingMode = WiringRoutingMode::tlColMajor;
        });
    };
    store.setSignalRouter({}); // unrouted until "Route All"
    struct Case
    {
        HeliosRedundancyMode mode;
        bool routes;
    } const cases[] = {{HeliosRedundancyMode::tileLink, true},
                       {HeliosRedundancyMode::seamlessSwitch, true},
                       {HeliosRedundancyMode::none, false},
                       {HeliosRedundancyMode::dualHelios, false}};
    for (const Case &c : cases) {
        for (const bool group : {false, true}) {
            SCOPED_TRACE(storedText(c.mode).toStdString() + (group ? ", group" : ", screen"));
            std::vector<ScreenWall> walls;
            if (group) {
                // The same panels as a group of 8 and 4 columns driven as one picture.
                const QUuid id = QUuid::createUuid();
                walls = {helios(c.mode, 8).inGroup(id), helios(c.mode, 4).inGroup(id)};
                for (ScreenWall &wall : walls)
                    wall.groupUnifiedMode = true;
                walls[1].groupPanelCol = 8 * 192;
            } else {
                walls = {helios(c.mode, 12)};
            }
            store.setWalls(walls);
            ASSERT_FALSE(fullyWired());
            EXPECT_EQ(signalPorts(), 24);

            routeAll();
            EXPECT_EQ(fullyWired(), c.routes);
            EXPECT_EQ(signalPorts(), 24);
        }
    }
}

} // namespace
} // namespace vm
