#pragma once
// The user manual that ships inside the program.

#include <QString>

namespace vm {

// The whole manual text, read once from the compiled-in resource; empty if it is missing.
const QString &builtInManualText();

} // namespace vm
