// The design exports' shared helpers: file names from user text, the screens that name a
// group, the export folder and writing a set of files into it, with real files.

#include "exports/DesignExportHelpers.h"
#include "support/FileSystemFixtures.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

namespace vm {
namespace {

using test::makeScreen;

// Each row goes through both functions: the sanitizer may return an empty name, while the export
// base must always have one. The two expected columns therefore differ only where nothing
// survives, and there the base becomes "project".
TEST(DesignExportHelpers, DesignFileNamesKeepLettersDigitsSpacesUnderscoresAndDashes)
{
    struct Case
    {
        const char *name;
        QString input;
        QString sanitized;
        QString base;
    };
    // Removed characters leave no replacement behind. In "Scène 1 · Bühne" the dot goes and the
    // spaces on either side of it both stay, giving two in a row; a tab or line break between
    // words joins them, as in "MainStage". Trimming has to come after the removal: in the emoji
    // row a space follows the emoji, and trimming first would leave it at the front of the name.
    const Case cases[] = {
        {"separators go", QStringLiteral("Show: Main/Side"), QStringLiteral("Show MainSide"), QStringLiteral("Show MainSide")},
        {"nothing left: no name, the base falls back", QStringLiteral("****"), QString(), QStringLiteral("project")},
        {"empty", QString(), QString(), QStringLiteral("project")},
        {"accents and other scripts stay", QString::fromUtf8("Scène 1 · Бühne 舞台"), QString::fromUtf8("Scène 1  Бühne 舞台"),
         QString::fromUtf8("Scène 1  Бühne 舞台")},
        {"a letter beyond the first plane is one letter, a combining mark stays",
         QString::fromUtf8("\U0001D538 e\u0301"), QString::fromUtf8("\U0001D538 e\u0301"), QString::fromUtf8("\U0001D538 e\u0301")},
        {"digits of any script", QString::fromUtf8("Act ٣"), QString::fromUtf8("Act ٣"), QString::fromUtf8("Act ٣")},
        {"emoji, punctuation and line breaks go; spaces are trimmed",
         QString::fromUtf8(" \U0001F3AC Main\tStage\n(v2.1) "), QStringLiteral("MainStagev21"), QStringLiteral("MainStagev21")},
        {"dots go: no hidden files", QStringLiteral(".hidden"), QStringLiteral("hidden"), QStringLiteral("hidden")},
        {"a name Windows keeps for a device", QStringLiteral("Con"), QStringLiteral("Con-"), QStringLiteral("Con-")},
        {"underscores and dashes stay", QStringLiteral("_a-b_"), QStringLiteral("_a-b_"), QStringLiteral("_a-b_")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sanitizeDesignFileName(c.input), c.sanitized);
        EXPECT_EQ(designExportBase(c.input), c.base);
    }
    // A long name leaves room for the longest ending a design export adds, and the file can be made.
    const QString longName = sanitizeDesignFileName(QString(300, QChar(0x00E9)));
    // The limit counts UTF-8 bytes, not characters: 300 é are 600 bytes. The longest ending takes
    // 33 bytes, which leaves the name at most 222, or 111 é.
    EXPECT_LE(longName.toUtf8().size() + QByteArray("_ALL_SCREENS_Native_Pixels.svg_99").size(), 255);
    QTemporaryDir dir;
    QFile file(dir.filePath(longName + QStringLiteral("_ALL_SCREENS_Native_Pixels.svg")));
    // Opening for writing creates the file, so the length is also tried against the real file
    // system and not just against the arithmetic above.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
}

TEST(DesignExportHelpers, FirstGroupedAndNamedScreens)
{
    // The order carries the test. The first screen has a group identifier but neither name, so
    // both searches must step over it; the second has only its own name, and the third has both,
    // so the two searches end on different screens.
    const std::vector<ScreenWall> walls = {
        makeScreen(2, 2).inGroup(QUuid::createUuid()),
        makeScreen(2, 2).named(QStringLiteral("Left")),
        makeScreen(2, 2).named(QStringLiteral("Right")).with([](ScreenWall &w) { w.groupName = QStringLiteral("Stage"); }),
    };
    ASSERT_NE(firstNamedWall(walls), nullptr);
    EXPECT_EQ(firstNamedWall(walls)->name, QStringLiteral("Left"));
    ASSERT_NE(firstGroupedWall(walls), nullptr);
    EXPECT_EQ(firstGroupedWall(walls)->name, QStringLiteral("Right"));
    // A processor group identifier is not a group name.
    EXPECT_EQ(firstGroupedWall(std::span(walls).first(2)), nullptr);
    // The single screen left in this span has no name, so the search ends with a null pointer that
    // callers must check before reading through it.
    EXPECT_EQ(firstNamedWall(std::span(walls).first(1)), nullptr);
}

TEST(DesignExportHelpers, WritingASetKeepsGoingPastAFileThatFails)
{
    QTemporaryDir dir;
    // A folder stands where one file should go; a name that climbs out of the folder.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("Taken.svg"))));
    // The two entries that fail stand in the middle, so the files after them exist only if writing
    // carries on past a failure.
    const TextFileSet files = {
        {QStringLiteral("Main.svg"), QStringLiteral("first")},
        {QStringLiteral("Taken.svg"), QStringLiteral("x")},
        {QStringLiteral("../Outside.svg"), QStringLiteral("x")},
        {QString::fromUtf8("Bühne.svg"), QString::fromUtf8("Bühne × · —")},
        {QStringLiteral("Main.svg"), QStringLiteral("second")},
    };
    const std::vector<FailedFile> failed = writeTextFiles(files, dir.path());
    // This stops the test on a wrong count, since the lines below index both entries. Failures
    // come back in the order of the set.
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].name, QStringLiteral("Taken.svg"));
    EXPECT_FALSE(failed[0].reason.isEmpty());
    EXPECT_EQ(failed[1].name, QStringLiteral("../Outside.svg"));
    EXPECT_FALSE(failed[1].reason.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).absoluteFilePath(QStringLiteral("../Outside.svg"))));
    // The later file of a name replaces the earlier; text is UTF-8 without a byte-order mark.
    EXPECT_EQ(test::readFile(dir.filePath(QStringLiteral("Main.svg"))), QByteArray("second"));
    // The expected text is spelled out as bytes, so the check does not depend on decoding: ü is C3
    // BC, × is C3 97, · is C2 B7 and the long dash is E2 80 94.
    EXPECT_EQ(test::readFile(dir.filePath(QString::fromUtf8("Bühne.svg"))), QByteArray("B\xC3\xBChne \xC3\x97 \xC2\xB7 \xE2\x80\x94"));
    // Five entries leave two files: Main.svg written twice, and Bühne.svg. The filter passes over
    // the Taken.svg folder but includes hidden files, so a leftover with a leading dot would be
    // counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left behind";
}

TEST(DesignExportHelpers, TheExportFolderIsMadeOrReusedOrItsFailureNamed)
{
    QTemporaryDir dir;
    QString error;

    // Made with its missing parents, then reused with what it holds.
    const auto made = createExportFolder(dir.filePath(QStringLiteral("a/b")), QStringLiteral("Show_SVG"), &error);
    ASSERT_TRUE(made) << error.toStdString();
    EXPECT_TRUE(QFileInfo(*made).isDir());
    QFile old(QDir(*made).filePath(QStringLiteral("old.svg")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // The second call must return the same path as the first, and the old file inside must survive
    // it.
    EXPECT_EQ(createExportFolder(dir.filePath(QStringLiteral("a/b")), QStringLiteral("Show_SVG"), &error), made);
    EXPECT_TRUE(old.exists());

    // A file stands where the folder should be.
    QFile blocker(dir.filePath(QStringLiteral("Blocked_SVG")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(createExportFolder(dir.path(), QStringLiteral("Blocked_SVG"), &error), std::nullopt);
    // The reason expected is that the path is not a directory, rather than that the name already
    // exists.
    EXPECT_EQ(error, test::systemErrorText(ENOTDIR));

    // A place where nothing can be made.
    test::ReadOnlyFolder readOnly;
    if (readOnly.isValid()) {
        EXPECT_EQ(createExportFolder(readOnly.path(), QStringLiteral("Show_SVG"), &error), std::nullopt);
        // Either error is accepted because a folder can refuse writes through its permissions
        // (EACCES) or through a read-only mount (EROFS).
        EXPECT_TRUE(error == test::systemErrorText(EACCES) || error == test::systemErrorText(EROFS)) << error.toStdString();
    }

    // Never anywhere but inside the chosen folder.
    EXPECT_EQ(createExportFolder(dir.path(), QStringLiteral("../Escape_SVG"), &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
}

// Names are changed in place and the order of the files stays. The second A.svg cannot become
// A_2.svg, since a later entry already holds that name, so it becomes A_3.svg and the next one
// A_4.svg. The number goes before the extension, or at the end when there is none.
TEST(DesignExportHelpers, RenamedFilesStepAroundEveryNameTheSetHolds)
{
    TextFileSet files = {{QStringLiteral("A.svg"), QString()},   {QStringLiteral("A.svg"), QString()},
                         {QStringLiteral("A_2.svg"), QString()}, {QStringLiteral("A.svg"), QString()},
                         {QStringLiteral("noext"), QString()},   {QStringLiteral("noext"), QString()}};
    makeFileNamesUnique(files);
    QStringList names;
    for (const TextFile &file : files)
        names << file.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("A.svg"), QStringLiteral("A_3.svg"), QStringLiteral("A_2.svg"),
                                  QStringLiteral("A_4.svg"), QStringLiteral("noext"), QStringLiteral("noext_2")}));
}

} // namespace
} // namespace vm
