// The SVG export with the real panel and alert, light and dark: the folder panel with its
// message and button, then the alert listing a file that failed. The images go to
// $VM_SCREENSHOT_DIR when it is set (for looking at them), else to a temporary folder.

#include "app/AppTestSupport.h"
#include "exports/DesignFixtures.h"

#include "exports/ui/ExportCommands.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

namespace vm {
namespace {

// The real panels and alerts; the file browser is not started.
class NoBrowserDialogs : public WidgetDialogs
{
public:
    std::vector<QString> revealed;
    void revealInFileBrowser(const QString &path) override { revealed.push_back(path); }
};

TEST(SvgExportScreenshotTest, ThePanelAndTheFailureAlertInBothAppearances)
{
    QTemporaryDir dir;
    const QString shots = qEnvironmentVariableIsSet("VM_SCREENSHOT_DIR") ? qEnvironmentVariable("VM_SCREENSHOT_DIR") : dir.path();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        test::clearSettings();
        test::ScopedAppPalette palette(dark);
        ProjectStore store;
        store.setProjectName(QStringLiteral("Arena Tour 2025"));
        store.setWalls(test::mixedGroup());
        NoBrowserDialogs dialogs;

        const QString destination = dir.filePath(look);
        ASSERT_TRUE(QDir().mkpath(destination + QStringLiteral("/Arena Tour 2025_SVG/Floor.svg")));

        QImage panelShot;
        test::whenNextShown<QFileDialog>([&](QFileDialog &panel) {
            panel.resize(760, 460);
            test::waitUntilIdle();
            panelShot = panel.grab().toImage();
            panel.setDirectory(destination);
            static_cast<QDialog &>(panel).accept(); // accept() is protected in QFileDialog
        });
        exportSVGFiles({store, dialogs});
        ASSERT_FALSE(panelShot.isNull());
        ASSERT_TRUE(panelShot.save(shots + QStringLiteral("/velmarind-svg-panel-%1.png").arg(look)));
        EXPECT_EQ(dialogs.revealed, std::vector<QString>{destination + QStringLiteral("/Arena Tour 2025_SVG")});

        // The alert comes once the command has returned.
        QImage alertShot;
        QString details;
        test::whenNextShown<QMessageBox>([&](QMessageBox &box) {
            test::waitUntilIdle();
            alertShot = box.grab().toImage();
            details = box.detailedText();
            box.accept();
        });
        ASSERT_TRUE(test::waitUntil([&] { return !alertShot.isNull(); }, 5000));
        ASSERT_TRUE(alertShot.save(shots + QStringLiteral("/velmarind-svg-failed-%1.png").arg(look)));
        EXPECT_TRUE(details.startsWith(QStringLiteral(u"Floor.svg — "))) << details.toStdString();
    }
}

} // namespace
} // namespace vm
