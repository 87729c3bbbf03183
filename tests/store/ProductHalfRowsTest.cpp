// A product without half rows takes none along: the store clears both flags in the write that
// changes the product, whoever makes it, so no hidden flag changes the figures; a file that holds
// one opens as it stands.

#include "support/OpenedReproShow.h"
#include "support/ScreenBuilder.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"

#include "model/EnumCases.h"
#include "model/ProductHalfRows.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace vm {
namespace {

using test::makeScreen;

int64_t routedCells(const ScreenWall &wall)
{
    int64_t cells = 0;
    if (wall.signalWiring) {
        for (const SignalPortAssignment &port : wall.signalWiring->assignments)
            cells += int64_t(port.panelChain.size());
    }
    return cells;
}

TEST(ProductHalfRows, AChangeOfProductClearsTheHalfRowsTheNewOneLacks)
{
    for (const ProductType product : allCases<ProductType>()) {
        SCOPED_TRACE(storedText(product).toStdString());
        ProjectStore store;
        store.setWalls({makeScreen(ProductType::graphite, 10, 3).with([](ScreenWall &w) {
            w.firstRowHalf = true;
            w.lastRowHalf = true;
        })});
        const QUuid id = store.walls().front().id;
        store.updateWall(id, [product](ScreenWall &w) { w.product = product; });
        const ScreenWall &after = store.walls().front();
        EXPECT_EQ(after.firstRowHalf, productKeepsHalfRows(product));
        EXPECT_EQ(after.lastRowHalf, productKeepsHalfRows(product));
    }
}

TEST(ProductHalfRows, EveryWriterOfTheProductClearsThem)
{
    const QUuid group = QUuid::createUuid();
    struct Case
    {
        const char *name;
        std::function<void(ProjectStore &, QUuid)> write;
    };
    const Case cases[] = {
        {"one screen", [](ProjectStore &s, QUuid id) {
             s.updateWall(id, [](ScreenWall &w) { w.product = ProductType::graphiteHalf; });
         }},
        {"by position", [](ProjectStore &s, QUuid) {
             s.updateWallAt(0, [](ScreenWall &w) { w.product = ProductType::graphiteHalf; });
         }},
        {"a group member", [group](ProjectStore &s, QUuid) {
             s.updateGroupWalls(group, [](ScreenWall &w) { w.product = ProductType::graphiteHalf; });
         }},
        {"every screen", [](ProjectStore &s, QUuid) {
             s.updateAllWalls([](ScreenWall &w) { w.product = ProductType::graphiteHalf; });
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProjectStore store;
        store.setWalls({makeScreen(ProductType::graphite, 10, 1).inGroup(group).with([](ScreenWall &w) {
            w.firstRowHalf = true;
        })});
        c.write(store, store.walls().front().id);
        EXPECT_FALSE(store.walls().front().firstRowHalf);
    }
}

TEST(ProductHalfRows, OtherWritesLeaveAFlagTheFileHolds)
{
    // A file may hold a half row on a product without them: it opens as it stands, and edits of
    // anything but the product keep it.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Held.ledproject"));
    {
        ProjectStore writer;
        writer.setWalls({makeScreen(ProductType::graphiteHalf, 10, 2).with([](ScreenWall &w) { w.firstRowHalf = true; })});
        ASSERT_TRUE(writer.saveProject(path));
    }
    ProjectStore store;
    ASSERT_TRUE(store.openProject(path));
    ASSERT_TRUE(store.walls().front().firstRowHalf);
    // The row drops out of the panel count, and counts half a row in pixels.
    EXPECT_EQ(panelCount(store.walls().front()), 10);
    EXPECT_EQ(pixelHeight(store.walls().front()), 192 + 96);
    store.updateWallAt(0, [](ScreenWall &w) {
        w.name = QStringLiteral("Renamed");
        w.product = ProductType::graphiteHalf;
    });
    EXPECT_TRUE(store.walls().front().firstRowHalf);
}

// The show the issue names: a Graphite screen 10 × 1 with its first row half, switched to
// Graphite Half. The route, the totals the pages show and the gear list then count the same
// ten panels, before and after "Route All", and in the file saved and opened again.
class GraphiteHalfSwitch : public test::OpenedReproShow<>
{
};

TEST_F(GraphiteHalfSwitch, RoutePagesAndGearListAgreeOnThePanels)
{
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    open(QStringLiteral("graphite-first-row-half-then-product-graphite-half-flag-hidden.ledproject"));
    const QUuid id = store.walls().front().id;
    store.updateWall(id, [](ScreenWall &w) { w.product = ProductType::graphiteHalf; });

    const auto check = [](const ProjectStore &s) {
        const ScreenWall &wall = s.walls().front();
        EXPECT_EQ(wall.product, ProductType::graphiteHalf);
        EXPECT_FALSE(wall.firstRowHalf);
        EXPECT_EQ(panelCount(wall), 10);
        EXPECT_EQ(s.totalPanelCount(), 10);
        EXPECT_EQ(routedCells(wall), 10);
        EXPECT_EQ(canvasWidth(wall), 1920);
        EXPECT_EQ(canvasHeight(wall), 192);
    };
    check(store);
    const test::ShowFigures before = test::showFigures(store);

    routeAllScreens(store, store.walls().front().wiringRoutingMode);
    check(store);
    EXPECT_EQ(test::showFigures(store), before);

    const QString saved = dir.filePath(QStringLiteral("Saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ProjectStore reopened;
    reopened.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    reopened.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    ASSERT_TRUE(reopened.openProject(saved));
    check(reopened);
    EXPECT_EQ(test::showFigures(reopened), before);
}

} // namespace
} // namespace vm
