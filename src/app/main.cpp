#include "app/AppController.h"
#include "app/AppIdentity.h"
#include "app/AppStyle.h"
#include "app/CommandLineFile.h"
#include "app/FirstFrameExit.h"
#include "app/FontConfigWarmUp.h"
#include "app/MainWindow.h"
#include "app/MenuBar.h"
#include "app/TestDriver.h"
#include "app/WelcomeSetup.h"
#include "editor/ScreenEditorView.h"
#include "gear/GearListView.h"
#include "summary/ui/MediaBundleExport.h"
#include "summary/ui/SummaryPDFExport.h"
#include "summary/ui/SummaryView.h"
#include "wiring/ui/WiringView.h"

#include <QApplication>
#include <QTimer>

#include <memory>

int main(int argc, char *argv[])
{
    // Fontconfig's configuration is read on another thread while Qt starts and the window is built.
    const vm::FontConfigWarmUp fontConfig;
    QApplication app(argc, argv);
    vm::installAppStyle();
    vm::applyApplicationIdentity();

    // The stores first, then the parts attached to the main window, then the window itself.
    vm::AppController controller;
    controller.setMenuBarBuilder(&vm::buildMenuBar);
    vm::attachWelcomeScreenAndUpdateCheck(controller);
    controller.start();
    vm::attachScreenEditor(controller);
    vm::attachWiringTab(controller);
    vm::attachGearListTab(controller);
    vm::attachSummaryTab(controller, {.mediaBundle = vm::mediaBundleExportAction(), .summaryPDF = vm::summaryPDFExportAction()});
    // A project named on the command line opens once the window is up, so its alerts have a window.
    if (const auto file = vm::projectFileFromArguments(QApplication::arguments()))
        QTimer::singleShot(0, &controller, [&controller, path = *file] { controller.openFileAction(path); });
    // Tests that run the real program drive it through its standard input.
    std::unique_ptr<vm::TestDriver> driver;
    if (vm::TestDriver::isRequested())
        driver = std::make_unique<vm::TestDriver>(controller);
    if (vm::exitAfterFirstFrameRequested())
        vm::exitAfterFirstFrame(controller.mainWindow());
    return app.exec();
}
