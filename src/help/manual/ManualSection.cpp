/*
 * Gives a chapter number its symbol name; the parser stores the result in each chapter it closes,
 * and the sidebar and the chapter's badge draw from there, so neither looks it up again.
 */
#include "help/manual/ManualSection.h"

namespace vm {

QString manualSectionIcon(int64_t number)
{
    switch (number) {
    case 1: return QStringLiteral("scope");
    case 2: return QStringLiteral("play.circle");
    case 3: return QStringLiteral("rectangle.3.group");
    case 4: return QStringLiteral("folder");
    case 5: return QStringLiteral("archivebox");
    case 6: return QStringLiteral("keyboard");
    case 7: return QStringLiteral("square.grid.3x3");
    case 8: return QStringLiteral("cpu");
    case 9: return QStringLiteral("videoprojector");
    default: return QStringLiteral("doc.text");
    }
}

} // namespace vm
