// The one file-name cleaner and the check that a cleaned name stays in its folder; every
// cleaned name is also created for real, in a temporary folder.

#include "store/FileNameSanitizer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vm {
namespace {

// Each row is one call of sanitizeFileName, judged twice: the exact text first, then the length in
// UTF-8 bytes. Rows with nothing left after cleaning expect the fallback, so a caller gets a
// usable name even for empty input.
TEST(FileNameSanitizer, CleansNamesForEveryCaller)
{
    const QString fallback = QStringLiteral("Export");
    struct Case
    {
        const char *name;
        QString input;
        // Counted in UTF-8 bytes, not in QChars. The emoji row is four QChars but 2 + 4 = 6 bytes,
        // so a limit of 5 has no room for the whole emoji and leaves "ab".
        int maxBytes;
        QString expected;
    };
    // Forbidden visible characters are replaced one for one: the six in *?"<>| become six hyphens.
    // Control and format characters vanish without a substitute. A reserved device name gets its
    // hyphen before the extension, whatever its letter case.
    const Case cases[] = {
        {"separators and the project set", QStringLiteral("Main: Stage/2 \\ *?\"<>|"), 255,
         QStringLiteral("Main- Stage-2 - ------")},
        // Control characters and separators are left out, not made blanks.
        {"line break inside", QStringLiteral("Main\nStage"), 255, QStringLiteral("MainStage")},
        {"tab, NUL, DEL, C1 and line separator", QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c")
                                                      + QChar(0x7f) + QChar(0x85) + QChar(0x2028) + QStringLiteral("d"),
         255, QStringLiteral("abcd")},
        {"blanks of the name kept beside them", QStringLiteral("Left \t Wall\r\n"), 255, QStringLiteral("Left  Wall")},
        // No direction mark or override can turn the name's end around ("gnp.exe" shown as
        // "exe.png"), and no other invisible format character stays.
        {"right-to-left override", QString::fromUtf8("\u202Egnp.exe"), 255, QStringLiteral("gnp.exe")},
        {"direction marks, embeddings and isolates",
         QString::fromUtf8("a\u200E\u200Fb\u202A\u202B\u202C\u202D\u202Ec\u2066\u2067\u2068\u2069\u061Cd"), 255,
         QStringLiteral("abcd")},
        {"joiners, soft hyphen and byte-order mark", QString::fromUtf8("a\u200Db\u00ADc\uFEFFd"), 255,
         QStringLiteral("abcd")},
        {"only invisible characters", QString::fromUtf8("\u202E\t\u200F"), 255, fallback},
        {"leading dots", QStringLiteral("..hidden"), 255, QStringLiteral("hidden")},
        {"dots and spaces only", QStringLiteral(" . .. "), 255, fallback},
        {"parent folder", QStringLiteral(".."), 255, fallback},
        {"dot inside stays", QStringLiteral("Show v1.2"), 255, QStringLiteral("Show v1.2")},
        {"reserved device name", QStringLiteral("con"), 255, QStringLiteral("con-")},
        {"reserved with extension", QStringLiteral("LPT1.final"), 255, QStringLiteral("LPT1-.final")},
        {"not reserved", QStringLiteral("CONSOLE"), 255, QStringLiteral("CONSOLE")},
        {"empty", QString(), 255, fallback},
        {"cut in bytes", QStringLiteral("abcdefgh"), 5, QStringLiteral("abcde")},
        // "ä" takes two bytes: it is kept whole or not at all.
        {"cut before a two-byte letter", QString::fromUtf8("abcdä"), 5, QStringLiteral("abcd")},
        // "e" with a combining accent is one letter of three bytes.
        {"cut keeps an accent with its letter", QString::fromUtf8("abe\u0301"), 4, QStringLiteral("ab")},
        {"cut keeps an emoji whole", QString::fromUtf8("ab\U0001F3AC"), 5, QStringLiteral("ab")},
        {"cut leaves no trailing space", QStringLiteral("ab cd"), 3, QStringLiteral("ab")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString cleaned = sanitizeFileName(c.input, fallback, c.maxBytes);
        EXPECT_EQ(cleaned, c.expected);
        // The bound makes room for a fallback longer than the limit. With "Export" at six bytes, a
        // row limited to 3 is held here only to 6, so the exact comparison above is what proves
        // the cut.
        EXPECT_LE(cleaned.toUtf8().size(), std::max(c.maxBytes, int(fallback.toUtf8().size())));
    }
}

// The inputs take 600, 300 and 400 bytes in UTF-8, with letters of two, one and four bytes, so the
// cut is tried at each of these widths.
TEST(FileNameSanitizer, TheLongestNameStillMakesAFileWithItsExtension)
{
    QTemporaryDir dir;
    const QString extension = QStringLiteral(".ledproject");
    const QString names[] = {QString(300, QChar(0x00E4)), QString(300, QLatin1Char('a')),
                             QString::fromUtf8("\U0001F3AC").repeated(100)};
    for (const QString &name : names) {
        // The extension's share is taken off before cleaning, because it is appended afterwards.
        // Its size() counts QChars, which equals bytes here only because ".ledproject" is plain
        // ASCII: 11 of both.
        const QString cleaned = sanitizeFileName(name, QStringLiteral("LED Project"),
                                                 kMaxFileNameBytes - int(extension.size()));
        const auto path = fileInFolder(dir.path(), cleaned + extension);
        // Must stop the test on failure, as the next line dereferences the result.
        ASSERT_TRUE(path);
        QFile file(*path);
        // Opening for writing creates the file, so the file system itself judges the length of the
        // name.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        EXPECT_EQ(QFileInfo(*path).dir(), QDir(dir.path()));
    }
}

TEST(FileNameSanitizer, ProjectNamesKeepTheirFallback)
{
    // Called with the name alone, so this pins the default fallback that callers get when they
    // pass none.
    EXPECT_EQ(sanitizeFileName(QStringLiteral("  ")), QStringLiteral("LED Project"));
    EXPECT_EQ(sanitizeFileName(QStringLiteral("..")), QStringLiteral("LED Project"));
}

TEST(FileInFolder, AcceptsOnlyDirectChildren)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    struct Case
    {
        const char *name;
        QString file;
        bool inside;
    };
    // The rule is stricter than staying below the folder: "sub/file.svg" is refused too. Two dots
    // count only as the whole name or a path step, so "a..b.svg" passes.
    const Case cases[] = {
        {"plain", QStringLiteral("Main.svg"), true},
        {"dots inside", QStringLiteral("a..b.svg"), true},
        {"empty", QString(), false},
        {"dot", QStringLiteral("."), false},
        {"parent", QStringLiteral(".."), false},
        {"climbs out", QStringLiteral("../escape.svg"), false},
        {"goes deeper", QStringLiteral("sub/file.svg"), false},
        {"absolute", QStringLiteral("/etc/passwd"), false},
        {"NUL", QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The names go in uncleaned, so the check is shown to hold without the sanitizer before
        // it.
        const auto path = fileInFolder(folder, c.file);
        EXPECT_EQ(path.has_value(), c.inside);
        if (path) {
            EXPECT_EQ(QFileInfo(*path).absolutePath(), QDir(folder).absolutePath());
        }
    }
    // Every cleaned name lands inside.
    for (const QString &raw : {QStringLiteral("../../etc/passwd"), QStringLiteral(".."), QStringLiteral("/")}) {
        // Joins both functions as an export would: ".." has nothing left after cleaning, becomes
        // "x", and is then accepted as a direct child.
        EXPECT_TRUE(fileInFolder(folder, sanitizeFileName(raw, QStringLiteral("x")))) << raw.toStdString();
    }
}

} // namespace
} // namespace vm
