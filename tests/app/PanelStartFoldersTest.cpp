// Where the file panels open, through the menu's commands: beside the project's file when it
// has one, else in the home folder; exports in the folder last chosen for an export this run.

#include "AppTestSupport.h"

#include "app/MenuBar.h"
#include "inventory/InventoryStore.h"
#include "store/ProjectStore.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

namespace vm {
namespace {

class PanelStartFoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::clearSettings();
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"project", "exports", "svg"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(name)));
        controller = std::make_unique<AppController>(dialogs);
        // The inventory commands show once the inventories are read.
        controller->inventoryStore().startNow();
        bar = std::make_unique<MenuBar>(*controller);
        controller->store().setWalls({test::makeScreen(4, 3).named("Main")});
        // Open… and New ask about unsaved changes first: the answer lets them through.
        dialogs.saveAnswer = SaveChangesAnswer::dontSave;
    }
    void TearDown() override
    {
        bar.reset();
        controller.reset();
        test::clearSettings();
    }

    QString folder(const char *name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    void trigger(const QString &menuTitle, const QString &text)
    {
        for (QAction *menu : bar->actions()) {
            if (test::shownMenuTitle(menu->text()) != menuTitle)
                continue;
            for (QAction *item : menu->menu()->actions()) {
                if (item->text() == text) {
                    item->trigger();
                    test::waitUntilIdle();
                    return;
                }
            }
        }
        FAIL() << menuTitle.toStdString() << " / " << text.toStdString();
    }
    // Each panel cancelled; the folder it opened in.
    QString exportSaveFolder()
    {
        trigger(QStringLiteral("Export"), QStringLiteral("Export JSX for After Effects…"));
        return dialogs.savePanels.empty() ? QString() : dialogs.savePanels.back().startFolder;
    }
    QString exportFolderPanelFolder()
    {
        trigger(QStringLiteral("Export"), QStringLiteral("Export SVG for Illustrator…"));
        return dialogs.folderQuestions.empty() ? QString() : dialogs.folderQuestions.back().startFolder;
    }
    QString saveAsFolder()
    {
        trigger(QStringLiteral("File"), QStringLiteral("Save As…"));
        return dialogs.savePanels.empty() ? QString() : dialogs.savePanels.back().startFolder;
    }
    QString openFolder()
    {
        trigger(QStringLiteral("File"), QStringLiteral("Open…"));
        return dialogs.openLocationPanels.empty() ? QString() : dialogs.openLocationPanels.back().startFolder;
    }
    QString importFolder()
    {
        trigger(QStringLiteral("Edit"), QStringLiteral("Import Inventory CSV…"));
        return dialogs.openFilePanels.empty() ? QString() : dialogs.openFilePanels.back().startFolder;
    }

    QTemporaryDir dir;
    test::FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    std::unique_ptr<MenuBar> bar;
};

TEST_F(PanelStartFoldersTest, BesideTheProjectElseHomeAndExportsKeepTheirLastFolder)
{
    {
        SCOPED_TRACE("a project without a file: the home folder");
        EXPECT_EQ(exportSaveFolder(), QDir::homePath());
        EXPECT_EQ(exportFolderPanelFolder(), QDir::homePath());
        EXPECT_EQ(saveAsFolder(), QDir::homePath());
        EXPECT_EQ(importFolder(), QDir::homePath());
        EXPECT_EQ(openFolder(), QDir::homePath());
    }

    // Saved: every panel starts beside the file.
    dialogs.saveLocation = QDir(folder("project")).filePath(QStringLiteral("Show.ledproject"));
    trigger(QStringLiteral("File"), QStringLiteral("Save As…"));
    ASSERT_TRUE(test::waitUntil([&] { return !controller->store().isSaveInFlight(); }));
    ASSERT_TRUE(QFileInfo::exists(*dialogs.saveLocation));
    dialogs.saveLocation.reset();
    {
        SCOPED_TRACE("a saved project: its folder");
        EXPECT_EQ(exportSaveFolder(), folder("project"));
        EXPECT_EQ(exportFolderPanelFolder(), folder("project"));
        EXPECT_EQ(saveAsFolder(), folder("project"));
        EXPECT_EQ(importFolder(), folder("project"));
        EXPECT_EQ(openFolder(), folder("project"));
    }

    // An export written elsewhere: the next exports start there, the project's panels do not.
    dialogs.saveLocation = QDir(folder("exports")).filePath(QStringLiteral("Show_AE.jsx"));
    trigger(QStringLiteral("Export"), QStringLiteral("Export JSX for After Effects…"));
    ASSERT_TRUE(QFileInfo::exists(*dialogs.saveLocation));
    dialogs.saveLocation.reset();
    {
        SCOPED_TRACE("after an export to another folder");
        EXPECT_EQ(exportSaveFolder(), folder("exports"));
        EXPECT_EQ(exportFolderPanelFolder(), folder("exports"));
        EXPECT_EQ(saveAsFolder(), folder("project"));
        EXPECT_EQ(importFolder(), folder("project"));
    }

    // A folder chosen for an export counts the same.
    dialogs.folderAnswer = folder("svg");
    trigger(QStringLiteral("Export"), QStringLiteral("Export SVG for Illustrator…"));
    ASSERT_FALSE(QDir(folder("svg")).isEmpty());
    dialogs.folderAnswer.reset();
    EXPECT_EQ(exportSaveFolder(), folder("svg"));

    // A cancelled panel remembers nothing; the folder stays for the run, whatever project is open.
    EXPECT_EQ(exportSaveFolder(), folder("svg"));
    trigger(QStringLiteral("File"), QStringLiteral("New Project"));
    controller->store().setWalls({test::makeScreen(4, 3).named("Main")});
    EXPECT_EQ(exportSaveFolder(), folder("svg"));
    EXPECT_EQ(saveAsFolder(), QDir::homePath());
}

// A folder that has gone since is not offered: the panel falls back.
TEST_F(PanelStartFoldersTest, AFolderThatIsGoneFallsBack)
{
    dialogs.saveLocation = QDir(folder("exports")).filePath(QStringLiteral("Show_AE.jsx"));
    trigger(QStringLiteral("Export"), QStringLiteral("Export JSX for After Effects…"));
    dialogs.saveLocation.reset();
    ASSERT_EQ(exportSaveFolder(), folder("exports"));
    ASSERT_TRUE(QDir(folder("exports")).removeRecursively());
    EXPECT_EQ(exportSaveFolder(), QDir::homePath());
}

} // namespace
} // namespace vm
