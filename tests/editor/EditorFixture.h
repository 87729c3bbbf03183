#pragma once
// The started application with the screen editor attached, on a small project: a lone screen,
// two processor groups of two, a projector and an unsized screen.

#include "app/AppTestSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/MenuBar.h"
#include "app/NavSelection.h"
#include "app/SidebarView.h"
#include "editor/ScreenEditorView.h"
#include "editor/form/DimensionsSection.h"
#include "editor/form/ProductPickerPopup.h"
#include "editor/form/ProductSection.h"
#include "editor/form/SearchableProductPicker.h"
#include "editor/form/SizeField.h"
#include "store/ProjectDocument.h"
#include "store/ProjectStore.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <stdexcept>

namespace vm::test {

class EditorFixture : public ::testing::Test
{
protected:
    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    QUuid groupA = QUuid::createUuid();
    QUuid groupB = QUuid::createUuid();
    QUuid loneID, leadA, memberA, leadB, memberB, projectorID, blankID;

    void SetUp() override
    {
        clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->start();
        attachScreenEditor(*controller);
        window()->resize(1200, 800);

        std::vector<ScreenWall> walls{
            makeScreen(6, 3).named("Main"),
            makeScreen(ProductType::blackOnyx, 4, 2).named("IMAG L").inGroup(groupA),
            makeScreen(ProductType::blackOnyx, 4, 2).named("IMAG R").inGroup(groupA),
            makeScreen(ProductType::roeCarbon5, 3, 2).named("Side L").inGroup(groupB),
            makeScreen(ProductType::roeCarbon5, 3, 2).named("Side R").inGroup(groupB),
            makeScreen(ProductType::projector, 2, 1).named("Proj"),
            makeScreen(0, 0).named("Blank"),
        };
        for (ScreenWall &w : walls)
            w.portFormula = PortFormula::mostEfficient;
        loneID = walls[0].id;
        leadA = walls[1].id;
        memberA = walls[2].id;
        leadB = walls[3].id;
        memberB = walls[4].id;
        projectorID = walls[5].id;
        blankID = walls[6].id;
        store().setWalls(std::move(walls));
        activate(window());
        waitUntilIdle();
    }

    void TearDown() override { controller.reset(); }

    MainWindow *window() { return controller->mainWindow(); }
    ProjectStore &store() { return controller->store(); }
    const ScreenWall &wall(const QUuid &id)
    {
        for (const ScreenWall &w : store().walls()) {
            if (w.id == id)
                return w;
        }
        throw std::runtime_error("no such screen");
    }
    void edit(const QUuid &id, const WallEdit &change)
    {
        store().updateWall(id, change);
        waitUntilIdle();
    }

    // Selects the screen and answers the editor the window built for it.
    ScreenEditorView *open(const QUuid &id)
    {
        window()->view().selection().set(NavSelection::wall(id));
        waitUntilIdle();
        return qobject_cast<ScreenEditorView *>(window()->view().detailContent());
    }

    // An editor built straight from the window's context, for a screen the sidebar would not
    // leave selected (a group's later member).
    std::unique_ptr<ScreenEditorView> build(const QUuid &id)
    {
        auto editor = std::make_unique<ScreenEditorView>(window()->view().context(), id);
        waitUntilIdle();
        return editor;
    }

    // Gives the field the keyboard focus, as a click into it does.
    static void focus(QWidget *field)
    {
        field->window()->activateWindow();
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(waitUntil([field] { return field->hasFocus(); }));
    }

    static void activate(QWidget *w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

} // namespace vm::test
