#pragma once
// The project file a desktop hands the program on its command line ("velmarind %f").

#include <QString>
#include <QStringList>

#include <optional>

namespace vm {

// The first argument after the program's own name that is not an option, as an absolute path;
// a "file:" URL counts as its local file. Qt's own options are gone by then (QApplication
// takes them out).
std::optional<QString> projectFileFromArguments(const QStringList &arguments);

} // namespace vm
