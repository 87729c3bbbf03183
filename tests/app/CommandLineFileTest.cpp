// The project file a desktop hands the program on its command line.

#include "app/CommandLineFile.h"

#include <gtest/gtest.h>

#include <QDir>

namespace vm {
namespace {

TEST(CommandLineFile, TheFirstArgumentThatIsNotAnOptionAsAnAbsolutePath)
{
    const QString here = QDir::currentPath();
    struct Row
    {
        QStringList arguments;
        std::optional<QString> file;
    };
    const Row rows[] = {
        {{"velmarind"}, std::nullopt},
        {{"velmarind", "/shows/Main Stage.ledproject"}, QStringLiteral("/shows/Main Stage.ledproject")},
        {{"velmarind", "Main.ledproject"}, here + QStringLiteral("/Main.ledproject")},
        {{"velmarind", "--verbose", "", "/a.ledproject", "/b.ledproject"}, QStringLiteral("/a.ledproject")},
        {{"velmarind", "file:///shows/Encore%20Wall.ledproject"}, QStringLiteral("/shows/Encore Wall.ledproject")},
        // A remote address is no file to open.
        {{"velmarind", "file://host.example/x.ledproject"}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(projectFileFromArguments(row.arguments), row.file);
    }
}

} // namespace
} // namespace vm
