#pragma once
// The version texts attached to every feedback submission and shown in the window's footer.

#include <QString>

namespace vm {

// "<version> (<build>)", each "?" when empty: "2.3 (41)", "? (?)".
QString appVersionString(const QString &version, const QString &build);
// The running application's version and this build's number.
QString appVersionString();

// "<major>.<minor>.<patch>" from the leading numbers of a kernel version ("6.1.0-18-amd64"
// gives 6.1.0, "5.15" gives 5.15.0); missing numbers are 0.
QString macOSVersionString(const QString &kernelVersion);
// The running system's version (its kernel's here).
QString macOSVersionString();

} // namespace vm
