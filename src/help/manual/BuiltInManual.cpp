#include "help/manual/BuiltInManual.h"

#include <QFile>

// The resource lives in a static library; its registration has to be pulled in by name.
static void initManualResources()
{
    Q_INIT_RESOURCE(manual);
}

namespace vm {

const QString &builtInManualText()
{
    static const QString text = [] {
        initManualResources();
        QFile file(QStringLiteral(":/manual/UserManual.md"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }();
    return text;
}

} // namespace vm
