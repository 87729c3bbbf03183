#pragma once
// Shared by every test executable: isolated settings and paths, fixtures, and waiting for the
// event loop.

#include <QString>

#include <functional>

namespace vm::test {

// Points settings and standard paths at a private temporary folder for this process,
// so a test never reads or writes the user's real settings.
void isolateUserFiles();

// Empties this process's (isolated) settings, so a test starts from the defaults.
void clearSettings();

// Absolute path of a fixture under tests/data.
QString dataPath(const QString &relative);

// Absolute path of a project file kept under tests/data/repro: whole shows and crafted files
// that once showed a fault.
QString reproPath(const QString &name);

// Runs the event loop until the condition holds or the time is up; answers the condition.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 2000);

// Runs the event loop until it has nothing left to do now: queued calls, zero-time timers and
// deferred deletions done (timers due later do not count). False when the time ran out first.
bool waitUntilIdle(int timeoutMs = 2000);

// A menu title as shown: its Alt-letter marker "&" gone ("&&" is a shown "&").
QString shownMenuTitle(const QString &title);

} // namespace vm::test
