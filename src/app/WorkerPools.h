#pragma once
// Worker pools for work taken off the window's thread.

class QThreadPool;

namespace vm {

// A new pool of at most `threads` workers, kept for the program's life. What it still runs when
// the application is torn down is waited for before anything that work reads goes, and what is
// queued behind it is never started.
QThreadPool *workerPoolWaitedAtExit(int threads);

} // namespace vm
