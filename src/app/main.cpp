#include "app/AppController.h"
#include "app/AppIdentity.h"
#include "app/MenuBar.h"
#include "app/WelcomeSetup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vm::applyApplicationIdentity();

    // The stores first, then the parts attached to the main window, then the window itself.
    vm::AppController controller;
    controller.setMenuBarBuilder(&vm::buildMenuBar);
    vm::attachWelcomeScreenAndUpdateCheck(controller);
    controller.start();
    return app.exec();
}
