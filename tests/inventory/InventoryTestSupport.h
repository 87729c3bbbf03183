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

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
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
