// The hostile project files of support/HostileProjectFiles.h opened in the running program: each
// is refused with the open-failure alert, or opens and the window then shows it in the screen
// editor, the Wiring tab and the Summary tab's Grid cards without hanging or aborting.

#include "AppTestSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/MenuBar.h"
#include "editor/ScreenEditorView.h"
#include "store/ProjectStore.h"
#include "summary/ui/SummaryView.h"
#include "support/HostileProjectFiles.h"
#include "support/ScreenBuilder.h"
#include "wiring/ui/WiringView.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace vm::test {
namespace {

TEST(HostileProjectFilesInWindow, EachFileIsRefusedOrShownInEveryTab)
{
    StartedApp app;
    attachScreenEditor(*app.controller);
    attachWiringTab(*app.controller);
    attachSummaryTab(*app.controller);
    MainWindow *window = app.controller->mainWindow();
    window->resize(1200, 800);
    window->show();
    ProjectStore &store = app.controller->store();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    store.setWalls({hostileTemplateScreen(makeScreen(4, 3).withCustomPanels(64, 64).named(QStringLiteral("Main")))});
    const QString saved = dir.filePath(QStringLiteral("template.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject project = QJsonDocument::fromJson(file.readAll()).object();
    ASSERT_FALSE(project.isEmpty());

    int index = 0;
    for (const HostileField &field : hostileFields()) {
        for (const HostileValue &value : hostileValues(field)) {
            SCOPED_TRACE(hostileCaseName(field, value));
            const QString path = dir.filePath(QStringLiteral("case%1.ledproject").arg(++index));
            ASSERT_TRUE(writeHostileFile(project, field, value.text, path));
            const size_t warnings = app.dialogs.warnings.size();
            const bool opened = store.openProject(path);
            ASSERT_EQ(opened, hostileValueOpens(field, value));
            if (!opened) {
                ASSERT_EQ(app.dialogs.warnings.size(), warnings + 1);
                EXPECT_EQ(app.dialogs.warnings.back().first, QStringLiteral("Could not open project"));
                continue;
            }
            waitUntilIdle();
            // The editor on the first screen (opening selects it), the wiring canvas, the Grid cards.
            for (const int tab : {0, 1, 3}) {
                window->view().clickTab(tab);
                waitUntilIdle();
                EXPECT_FALSE(window->grab().isNull()) << "tab " << tab;
            }
            window->view().clickTab(0);
        }
    }
}

} // namespace
} // namespace vm::test
