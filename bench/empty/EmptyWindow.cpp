// The start benchmark's baseline: an empty main window with the same Qt, reporting its first
// painted frame the way the program does.

#include "app/FirstFrameExit.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1100, 700); // the welcome screen's size
    window.show();
    if (vm::exitAfterFirstFrameRequested())
        vm::exitAfterFirstFrame(&window);
    return app.exec();
}
