/*
 * Brings the whole application up before each test and puts it in one known, saved state, then
 * gives tests helpers to drive the gear tab. Set-up runs in a fixed order: settings, controller,
 * inventory file, project content, save, window activation. Everything goes through the
 * controller, which owns the window, the project store and the inventory store that the accessors
 * hand out, so those references last only until tear-down. Tests usually open the tab first and
 * then pass the view to the static helpers, which read and click cells by row and column.
 */
#pragma once
// The started application with the gear-list tab attached, on a small project: one 4 × 3
// screen, four templates of fixed names, an addition of an engine line's name and one of an
// inventory item, and the client inventory "ACME" active.

#include "app/AppTestSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "gear/GearListView.h"
#include "gear/GearOverridePopup.h"
#include "gear/GearTableModel.h"
#include "inventory/InventoryStore.h"
#include "store/ProjectStore.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vm::test {

class GearTabFixture : public ::testing::Test
{
protected:
    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    QTemporaryDir projectDir;

    void SetUp() override
    {
        // Comes before the controller is made, so that settings left by another test are gone when
        // the application starts.
        clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->start();
        attachGearListTab(*controller);
        window()->resize(1100, 640);

        // The file name without its extension is the client ID used below. The file has to be
        // written and closed before reload() reads the directory, and the reload comes before the
        // client is made active.
        QFile csv(QDir(inventory().inventoriesDirectory()).filePath(QStringLiteral("ACME.csv")));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("Canonical Name,In Stock,Category,Notes,Cases\n"
                  "Panel,20,Fixtures,,3\n"
                  "Power Cable,2,Power,,0\n"
                  "Shackle,0,Rigging Hardware,,0\n"
                  "Truss,4,Rigging Hanging,,2\n"
                  "apple box,2,Accessories,wooden,0\n");
        csv.close();
        inventory().reload();
        inventory().setActiveClientID(QStringLiteral("ACME"));

        store().newProject();
        // The last two arguments are rate and spare. "Data Cable" has no row in the CSV, while
        // "Truss" is in the CSV without a template, so both kinds of mismatch are present.
        store().setGearTemplates({
            fixedTemplate("Panel", GearCategory::fixtures, QuantityMode::perPanel, 1, 2),
            fixedTemplate("Power Cable", GearCategory::power, QuantityMode::fixed, 4, 0),
            fixedTemplate("Shackle", GearCategory::riggingHardware, QuantityMode::fixed, 3, 0),
            fixedTemplate("Data Cable", GearCategory::signal, QuantityMode::fixed, 6, 1),
        });
        store().setWalls({makeScreen(4, 3).named("Main")});
        ManualAddition shackle;
        shackle.clientID = QStringLiteral("ACME");
        shackle.itemName = QStringLiteral("Shackle");
        shackle.qty = 2;
        ManualAddition box = shackle;
        // The copy carries over the shackle's id along with its client, so it needs an id of its
        // own to count as a separate addition.
        box.id = QUuid::createUuid();
        box.itemName = QStringLiteral("apple box");
        box.qty = 1;
        store().setManualAdditions({shackle, box});
        markSaved();
        activate(window());
    }

    // Destroys the application while projectDir still exists. Left to member destruction, the
    // directory would go first, since it is declared after the controller.
    void TearDown() override { controller.reset(); }

    static GearTemplate fixedTemplate(const char *name, GearCategory category, QuantityMode mode, double rate,
                                      int64_t spare)
    {
        GearTemplate t;
        t.name = QString::fromUtf8(name);
        t.category = category;
        t.quantityMode = mode;
        t.rate = rate;
        t.spare = spare;
        return t;
    }

    MainWindow *window() { return controller->mainWindow(); }
    ProjectStore &store() { return controller->store(); }
    InventoryStore &inventory() { return controller->inventoryStore(); }

    // Saves to a file of the test's own, so the next write shows as the dirty flag.
    void markSaved()
    {
        ASSERT_TRUE(store().saveProject(projectDir.filePath(QStringLiteral("gear.ledproject"))));
        ASSERT_FALSE(store().isDirty());
    }

    // Gives null if the page at index 2 is not a GearListView, so check the result before using
    // it.
    GearListView *openTab()
    {
        window()->view().clickTab(2);
        waitUntilIdle();
        return qobject_cast<GearListView *>(window()->view().currentPage());
    }
    void leaveTab()
    {
        window()->view().clickTab(0);
        waitUntilIdle();
    }

    static QStringList displayedNames(const GearListView &view)
    {
        QStringList names;
        for (const GearItem &item : view.displayedItems())
            names.append(item.name);
        return names;
    }
    // Gives the first row with that exact name, or -1 if there is none.
    static int rowOf(const GearListView &view, const QString &name)
    {
        const QStringList names = displayedNames(view);
        return static_cast<int>(names.indexOf(name));
    }
    static QString cell(const GearListView &view, int row, GearTableColumn column)
    {
        return view.model()->index(row, static_cast<int>(column)).data().toString();
    }
    static QPoint cellCentre(const GearListView &view, int row, GearTableColumn column)
    {
        return view.table()->visualRect(view.model()->index(row, static_cast<int>(column))).center();
    }
    // visualRect() answers in viewport coordinates, so the click is sent to the viewport and not
    // to the table itself.
    static void clickCell(const GearListView &view, int row, GearTableColumn column)
    {
        QTest::mouseClick(view.table()->viewport(), Qt::LeftButton, {}, cellCentre(view, row, column));
    }

    // A failed ASSERT leaves only this function; the caller runs on with the failure recorded.
    static void activate(QWidget *w)
    {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
};

} // namespace vm::test
