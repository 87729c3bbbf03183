#pragma once
// Shared by the inventory tests: an independent CSV reader (python3's csv module), files
// written and read as bytes, and the console lines the store prints.

#include "model/InventoryEntry.h"
#include "support/FileSystemFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <vector>

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace vm {

inline void PrintTo(const InventoryEntry &entry, std::ostream *os)
{
    *os << "{stock " << entry.inStock << ", \"" << entry.category.toStdString() << "\", \""
        << entry.notes.toStdString() << "\", cases " << entry.cases << '}';
}

} // namespace vm

namespace vm::test {

// The rows of a CSV file as python3's csv module reads them (UTF-8).
inline std::vector<QStringList> pythonCsvRows(const QString &path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    EXPECT_FALSE(python.isEmpty()) << "python3 is a dependency of the tests (scripts/deps.sh)";
    QProcess tool;
    tool.start(python, {QStringLiteral("-c"),
                        QStringLiteral("import csv, json, sys\n"
                                       "with open(sys.argv[1], encoding='utf-8', newline='') as f:\n"
                                       "    print(json.dumps(list(csv.reader(f))))\n"),
                        path});
    EXPECT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    std::vector<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(tool.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields.append(field.toString());
        rows.push_back(fields);
    }
    return rows;
}

// Texts of pieces that bind to their neighbours as people read them (combining marks, joiners,
// prepended marks, emoji sequences) mixed with the characters the CSV format gives a meaning
// to and line breaks; from a fixed seed (splitmix64), so every run sees the same texts.
class TextGenerator
{
public:
    explicit TextGenerator(uint64_t seed) : m_state(seed) {}

    QString text()
    {
        static const QString pieces[] = {
            QStringLiteral("a"), QStringLiteral("Z"), QStringLiteral("5"), QStringLiteral(" "),
            QStringLiteral("\t"), QStringLiteral("\u00A0"), QStringLiteral(","), QStringLiteral("\""),
            QStringLiteral("\"\""),
            QStringLiteral("\u0301"), // combining acute accent
            QStringLiteral("\u20DD"), // enclosing circle
            QStringLiteral("\u200D"), // zero-width joiner
            QStringLiteral("\u200C"), // zero-width non-joiner
            QStringLiteral("\u0600"), // Arabic number sign, which binds to what follows
            QStringLiteral("\u0D4E"), // Malayalam dot reph, likewise
            QStringLiteral("\u094D"), // Devanagari virama
            QStringLiteral("\u0915"), // Devanagari ka
            QStringLiteral("\uFE0F"), // variation selector
            QString::fromUtf8("\U0001F469"), QString::fromUtf8("\U0001F3FD"), // woman, skin tone
            QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\u2028"),
            QStringLiteral("\u0085"),
        };
        QString result;
        const uint64_t length = next() % 9;
        for (uint64_t i = 0; i < length; ++i)
            result += pieces[next() % std::size(pieces)];
        return result;
    }

private:
    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    uint64_t m_state;
};

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// An inventory file of a header and `items` item lines ("Item000001,1,,<padding>"), padded in
// the notes to exactly `bytes` bytes (at least as many as the lines need; 0: no padding).
inline QByteArray inventoryFileOf(qsizetype items, qsizetype bytes)
{
    const QByteArray header = "Canonical Name,In Stock,Category,Notes,Cases\n";
    const qsizetype lineBytes = 15; // "Item000001,1,,\n"
    const qsizetype bare = header.size() + items * lineBytes;
    if (bytes == 0)
        bytes = bare;
    EXPECT_GE(bytes, bare);
    EXPECT_GT(items, 0);
    const qsizetype padding = std::max<qsizetype>(bytes - bare, 0);
    QByteArray text;
    text.reserve(bytes);
    text += header;
    for (qsizetype i = 0; i < items; ++i) {
        text += "Item" + QByteArray::number(i + 1).rightJustified(6, '0') + ",1,,";
        // Spread over the lines, the remainder on the last one: no line is very long.
        const qsizetype share = padding / items + (i == items - 1 ? padding % items : 0);
        text.append(share, 'x');
        text += '\n';
    }
    EXPECT_EQ(text.size(), bytes);
    return text;
}

// Every entry of a folder, hidden ones included, by name.
inline QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Collects the warnings printed while it lives.
class ConsoleLines
{
public:
    ConsoleLines() : m_previous(qInstallMessageHandler(&ConsoleLines::handle)) { current() = this; }
    ~ConsoleLines()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    ConsoleLines(const ConsoleLines &) = delete;
    ConsoleLines &operator=(const ConsoleLines &) = delete;

    const QStringList &lines() const { return m_lines; }

private:
    static ConsoleLines *&current()
    {
        static ConsoleLines *instance = nullptr;
        return instance;
    }
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (current() && type == QtWarningMsg)
            current()->m_lines.append(message);
    }

    QtMessageHandler m_previous;
    QStringList m_lines;
};

} // namespace vm::test
