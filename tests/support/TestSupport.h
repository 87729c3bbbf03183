#pragma once
// Shared set-up for every test executable: isolated settings and paths.

#include <QString>

namespace vm::test {

// Points settings and standard paths at a private temporary folder for this process,
// so a test never reads or writes the user's real settings.
void isolateUserFiles();

// Absolute path of a fixture under tests/data.
QString dataPath(const QString &relative);

} // namespace vm::test
