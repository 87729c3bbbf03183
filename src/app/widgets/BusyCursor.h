#pragma once
// Long work on the window's thread (opening a project, writing every grid, the summary PDF)
// shows the busy cursor while it runs: a BusyCursor for the length of the work. A question
// asked in the middle of it (a panel, an alert) takes a BusyCursorPause, so the pointer over
// the dialog is the ordinary one.

namespace vm {

class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // Whether any busy cursor is held now.
    static bool isActive();

private:
    bool m_held = false;
};

class BusyCursorPause
{
public:
    BusyCursorPause();
    ~BusyCursorPause();
    BusyCursorPause(const BusyCursorPause &) = delete;
    BusyCursorPause &operator=(const BusyCursorPause &) = delete;

private:
    bool m_held = false;
};

} // namespace vm
