#pragma once
// For the start benchmark: with VELMARIND_EXIT_AFTER_FIRST_FRAME set, the program prints the
// monotonic clock's nanoseconds as "first-frame <ns>" once the first window has been painted, then
// quits. Unset (normal use), nothing is installed. Depends on Qt alone, so the benchmark's empty
// window program uses the same code. The program also puts off start-up work until that frame.

#include <functional>

class QWidget;

namespace vm {

// Runs action once, in the turn of the event loop after window's first paint (the frame has
// reached the screen by then). Nothing runs when the window goes first.
void afterFirstFrame(QWidget *window, std::function<void()> action);

// Answers whether the variable is set.
bool exitAfterFirstFrameRequested();

// Watches window's first paint; call before the event loop starts, only when requested.
void exitAfterFirstFrame(QWidget *window);

} // namespace vm
