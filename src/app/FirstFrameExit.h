#pragma once
// For the start benchmark only: with VELMARIND_EXIT_AFTER_FIRST_FRAME set, the program prints the
// monotonic clock's nanoseconds as "first-frame <ns>" once the first window has been painted, then
// quits. Unset (normal use), nothing is installed. Depends on Qt alone, so the benchmark's empty
// window program uses the same code.

class QWidget;

namespace vm {

// Answers whether the variable is set.
bool exitAfterFirstFrameRequested();

// Watches window's first paint; call before the event loop starts, only when requested.
void exitAfterFirstFrame(QWidget *window);

} // namespace vm
