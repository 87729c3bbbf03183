#pragma once
// Lets a test drive the real executable through its standard input, as a person would through
// the menus, the window's close button and the modal questions; what shows up is reported on
// standard output, one line each. Only present when VELMARIND_TEST_DRIVER is set.
//
// Commands, one per line:
//   menu <text>       triggers the main window's menu command with that text
//   close             asks the main window to close (its close button)
//   session-end       logging out: the session manager's save request, then its quit
//   click <text>      presses the button with that text in the modal alert on screen
//   choose [<path>]   answers the file panel on screen with the path, or cancels it
//   state             reports "state dirty=<0|1> name=<project name>"
//   welcome           reports "welcome <0|1>": whether the welcome screen is up
//   grab <path>       saves the main window as a PNG picture there, reports "grabbed"
//   press <text>      clicks the shown button with that text in the main window (a welcome card)
//   geometry          reports "geometry frame=x,y,w,h available=x,y,w,h content=w,h shown=w,h":
//                     the main window's frame, its screen's available area, the content's own
//                     size and the part of it the window shows
//   http-module       reports "http-module <path>": the network module's file the first
//                     request loads, empty when the program finds none
// Reports: "ready", "shown <kind>: <text>" for every alert and panel, "quitting".

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

namespace vm {

class AppController;

class TestDriver : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kEnvironmentVariable = "VELMARIND_TEST_DRIVER";
    static bool isRequested();

    explicit TestDriver(AppController &controller, QObject *parent = nullptr);
    ~TestDriver() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readInput();
    void run(const QByteArray &line);
    void report(const QString &line);

    AppController &m_controller;
    QSocketNotifier *m_input = nullptr;
    QByteArray m_pending;
};

} // namespace vm
