// The one file writer, on real folders: what a failed write leaves behind (nothing new, an
// older file whole) and the reason it gives (the system's, never "Unknown error").

#include "store/WholeFileWriter.h"

#include "support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>

namespace vm {
namespace {

using test::readFile;
using test::systemErrorText;

// Hidden names are listed too, so a temporary file whose name begins with a dot would show up.
// Sorting by name lets two listings be compared directly.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

TEST(WholeFileWriter, WritesWhatTheContentProduces)
{
    // Both files go into this one folder and stay there, so the listing at the end covers what the
    // two writes left between them.
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        FileContent content;
        std::function<void(const QString &path)> check;
    };
    const Case cases[] = {
        {"text", [](QIODevice &d) {
             // The stream buffers its text and flushes when it is destroyed, as the lambda
             // returns. The bytes therefore reach the device after the result true is already
             // fixed.
             QTextStream out(&d);
             out << "name,qty\n" << QString::fromUtf8("Ständer,4\n");
             return true;
         },
         [](const QString &path) { EXPECT_EQ(readFile(path), QByteArray("name,qty\nStänder,4\n")); }},
        {"png", [](QIODevice &d) {
             QImage image(40, 30, QImage::Format_RGB32);
             image.fill(QColor(10, 200, 30));
             return image.save(&d, "PNG");
         },
         [](const QString &path) {
             QImage back(path);
             ASSERT_FALSE(back.isNull());
             EXPECT_EQ(back.size(), QSize(40, 30));
             // The bottom right pixel of the 40 x 30 image is read, as a picture cut short would
             // lose its end first.
             EXPECT_EQ(back.pixelColor(39, 29), QColor(10, 200, 30));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QString error;
        ASSERT_TRUE(writeWholeFile(path, c.content, &error)) << error.toStdString();
        c.check(path);
    }
    // Only the files themselves: no temporary file stays behind.
    EXPECT_EQ(entries(dir.path()), (QStringList{"png", "text"}));
}

TEST(WholeFileWriter, AFailedWriteLeavesTheOlderFileWholeAndNamesTheReason)
{
    test::ReadOnlyFolder readOnly;
    test::SmallDiskFolder smallDisk(64);
    QTemporaryDir dir;
    const QByteArray older("older contents");
    const QByteArray big(256 * 1024, 'x');

    struct Case
    {
        const char *name;
        // False where the fixture could not set up its folder on this machine; the case is then
        // skipped, not failed.
        bool available;
        // The folder whose listing is compared before and after. For the missing folder it is the
        // parent, since the target's own folder must not appear either.
        QString folder;
        QString target;
        bool olderFile; // a file of the same name is there before
        FileContent content;
        QStringList reasons; // any of these
    };
    // The bytes are captured by value, so the producer stays usable after the call that made it. A
    // short write makes it return false.
    const auto bytes = [](QByteArray b) { return [b](QIODevice &d) { return d.write(b) == b.size(); }; };
    // A producer that never looks at what its writes return.
    const auto careless = [big](QIODevice &d) {
        // It returns true even when the disk is full, so the failure has to be found by the writer
        // itself, from the device.
        QTextStream out(&d);
        out << big;
        return true;
    };
    const Case cases[] = {
        {"folder does not exist", true, dir.path(), dir.filePath(QStringLiteral("missing/file.csv")), false,
         bytes(older), {systemErrorText(ENOENT)}},
        {"read-only folder", readOnly.isValid(), readOnly.path(), readOnly.filePath(QStringLiteral("file.csv")), false,
         bytes(older), {systemErrorText(EACCES), systemErrorText(EROFS)}},
        {"disk full", smallDisk.isValid(), smallDisk.path(), smallDisk.filePath(QStringLiteral("file.csv")), true,
         bytes(big), {systemErrorText(ENOSPC)}},
        {"disk full, careless producer", smallDisk.isValid(), smallDisk.path(),
         smallDisk.filePath(QStringLiteral("file.csv")), true, careless, {systemErrorText(ENOSPC)}},
        {"content fails", true, dir.path(), dir.filePath(QStringLiteral("file.csv")), true,
         [](QIODevice &d) { return d.write("half") == 4 && false; },
         {QStringLiteral("The file's content could not be made.")}},
        // Thrown midway, after the first bytes reached the temporary file: never past the writer.
        {"memory runs out while the content is made", true, dir.path(), dir.filePath(QStringLiteral("file.csv")),
         true,
         [](QIODevice &d) -> bool {
             d.write("half");
             throw std::bad_alloc();
         },
         {QStringLiteral("There was not enough memory to write the file.")}},
        {"the content throws", true, dir.path(), dir.filePath(QStringLiteral("file.csv")), true,
         [](QIODevice &d) -> bool {
             d.write("half");
             // The exception's own text is not what the user reads: the expected reason is the
             // same as for a producer that returns false.
             throw std::runtime_error("no content");
         },
         {QStringLiteral("The file's content could not be made.")}},
    };
    QStringList skipped;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.available) {
            skipped << QString::fromLatin1(c.name);
            continue;
        }
        // The file object closes at the end of this block, so the older bytes are on disk before
        // the listing and the write.
        if (c.olderFile) {
            QFile file(c.target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(older);
        }
        // Taken after the older file is in place: an equal listing later means that nothing was
        // added and that the older file was not removed.
        const QStringList before = entries(c.folder);

        QString error;
        EXPECT_FALSE(writeWholeFile(c.target, c.content, &error));
        // The whole text must match one reason. A read-only folder has two, as it may be refused
        // by its permissions (EACCES) or by its file system (EROFS).
        EXPECT_TRUE(c.reasons.contains(error)) << error.toStdString();
        EXPECT_EQ(entries(c.folder), before) << "nothing new, no temporary file";
        if (c.olderFile) {
            EXPECT_EQ(readFile(c.target), older);
        }
        // Several cases share one target, so it is cleared for the next; where no file was made,
        // the failed removal does not matter.
        QFile::remove(c.target);
    }
    // Reported after the loop, so that the cases which can run here have run before the test is
    // marked as skipped.
    if (!skipped.isEmpty())
        GTEST_SKIP() << "not run here (mounting a file system needs root): " << skipped.join(", ").toStdString();
}

TEST(WholeFileWriter, ATargetThatIsAFolderIsRefusedWithAReason)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Export.svg"));
    ASSERT_TRUE(QDir().mkpath(target));
    QString error;
    // The content is given as ready bytes here, not as a producer. The wording of the reason is
    // left open; it must only say something, and not "Unknown error".
    EXPECT_FALSE(writeWholeFile(target, QByteArray("<svg/>"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QStringLiteral("Unknown error"));
    // The refusal must leave the folder standing, not replace it with a file.
    EXPECT_TRUE(QFileInfo(target).isDir());
}

} // namespace
} // namespace vm
