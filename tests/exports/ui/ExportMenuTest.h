#pragma once
// The Export menu's commands chosen as a click does, on the real controller and menu bar over
// a project of a mixed group and a lone screen; the panels are answered by Dialogs.

#include "app/AppTestSupport.h"
#include "exports/DesignFixtures.h"

#include "app/AppController.h"
#include "app/MenuBar.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <memory>

namespace vm::test {

template <class Dialogs>
class ExportMenuTest : public ::testing::Test
{
protected:
    explicit ExportMenuTest(QString command) : m_command(std::move(command)) {}

    void SetUp() override
    {
        clearSettings();
        ASSERT_TRUE(destination.isValid());
        controller = std::make_unique<AppController>(dialogs);
        bar = std::make_unique<MenuBar>(*controller);
        store().setProjectName(QStringLiteral("Show: Main/Side"));
        store().setWalls(mixedGroup());
    }
    void TearDown() override
    {
        bar.reset();
        controller.reset();
        clearSettings();
    }

    ProjectStore &store() { return controller->store(); }
    QAction *exportAction() const
    {
        for (QAction *menu : bar->actions())
            if (test::shownMenuTitle(menu->text()) == QStringLiteral("Export"))
                for (QAction *item : menu->menu()->actions())
                    if (item->text() == m_command)
                        return item;
        return nullptr;
    }
    // Opens the Export menu: some of its items are brought up to date only as it opens.
    void openExportMenu() const
    {
        for (QAction *menu : bar->actions())
            if (test::shownMenuTitle(menu->text()) == QStringLiteral("Export"))
                emit menu->menu()->aboutToShow();
    }
    // Opens the menu and chooses the command, then lets the deferred alerts show.
    void exportFromMenu()
    {
        openExportMenu();
        QAction *action = exportAction();
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        alertsRightAfter = dialogs.warnings.size() + dialogs.failedFilesWarnings.size();
        ASSERT_TRUE(waitUntilIdle());
    }

    QTemporaryDir destination;
    Dialogs dialogs;
    std::unique_ptr<AppController> controller;
    std::unique_ptr<MenuBar> bar;
    std::size_t alertsRightAfter = 0;

private:
    QString m_command;
};

} // namespace vm::test
