#pragma once
// The started application with its menu bar and the wiring tab attached, on a small project:
// a lone screen and a processor group whose first member has no panels. Signal wiring comes
// from the store's own re-route, power wiring from the router.

#include "app/AppTestSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/MenuBar.h"
#include "store/ProjectStore.h"
#include "support/ScreenBuilder.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/ui/WiringView.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace vm::test {

class WiringTabFixture : public ::testing::Test
{
protected:
    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    QUuid group = QUuid::createUuid();
    QUuid mainID, blankID, leftID, rightID;

    void SetUp() override
    {
        clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->start();
        attachWiringTab(*controller);
        window()->resize(1200, 760);

        std::vector<ScreenWall> walls{
            makeScreen(6, 3).named("Main"),
            makeScreen(0, 0).named("Blank").inGroup(group),
            makeScreen(ProductType::blackOnyx, 4, 2).named("IMAG L").inGroup(group).withColour(1),
            makeScreen(ProductType::blackOnyx, 4, 2).named("IMAG R").inGroup(group).withColour(2),
        };
        walls[0].powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({walls[0]}, false, 1.0, 1920)};
        walls[2].powerWiring =
            PowerWiringData{WiringAutoRouter::autoRoutePower({walls[2], walls[3]}, false, 1.0, 1920)};
        mainID = walls[0].id;
        blankID = walls[1].id;
        leftID = walls[2].id;
        rightID = walls[3].id;
        store().setWalls(std::move(walls));
        controller->undoStack().clear();
        activate(window());
    }

    void TearDown() override { controller.reset(); }

    MainWindow *window() { return controller->mainWindow(); }
    ProjectStore &store() { return controller->store(); }
    QUndoStack &undoStack() { return controller->undoStack(); }
    const ScreenWall &wall(const QUuid &id)
    {
        for (const ScreenWall &w : store().walls()) {
            if (w.id == id)
                return w;
        }
        throw std::runtime_error("no such screen");
    }

    // Chooses the "Wiring" tab and answers the tab it built.
    WiringView *openTab()
    {
        window()->view().clickTab(1);
        waitUntilIdle();
        return qobject_cast<WiringView *>(window()->view().currentPage());
    }
    void leaveTab()
    {
        window()->view().clickTab(0);
        waitUntilIdle();
    }

    static void activate(QWidget *w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

} // namespace vm::test
