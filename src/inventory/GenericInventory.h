#pragma once
// The inventory the program writes itself at every start: every built-in LED product and a
// fixed list of common gear, all with stock 0, so there is always an inventory to pick.

#include <QString>

namespace vm {

inline const QString kGenericInventoryID = QStringLiteral("GENERIC");

// The whole text of GENERIC.csv: the header, the two projectors, the 24 LED products with
// their specs, then the fixed gear; one line feed after every line.
QString genericInventoryCSV();

} // namespace vm
