/*
 * Scans the arguments from left to right and returns the first usable one as an absolute path,
 * without checking that the file exists.
 */
#include "app/CommandLineFile.h"

#include <QFileInfo>
#include <QUrl>

namespace vm {

std::optional<QString> projectFileFromArguments(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // A file named "-a" is skipped like an option; "./-a" gets through.
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        QString path = argument;
        if (argument.startsWith(QLatin1String("file:"))) {
            const QUrl url(argument);
            // A file on another host is no file of this machine.
            const bool local = url.host().isEmpty() || url.host() == QLatin1String("localhost");
            if (!url.isLocalFile() || !local)
                continue;
            path = url.toLocalFile();
        }
        // A relative path is resolved against the current directory.
        return QFileInfo(path).absoluteFilePath();
    }
    return std::nullopt;
}

} // namespace vm
