/*
 * Runs the reader script on a path, parses the JSON object it prints and hands back the rows as
 * strings with three flags about the file.
 */
#pragma once
// A written CSV file read back by python3's csv module (tests/data/exports/gearcsv/read_csv.py).

#include "SvgFileChecks.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <vector>

namespace vm::test {

struct CsvReadBack
{
    std::vector<QStringList> rows;
    // The three defaults are the opposite of what the gear-list test expects, so a result that was
    // never filled in cannot pass.
    bool byteOrderMark = true;
    bool carriageReturn = true;
    bool finalLineFeed = false;
};

inline CsvReadBack readCsvFile(const QString &path)
{
    const ToolRun run =
        runTool(QStringLiteral("python3"), {dataPath(QStringLiteral("exports/gearcsv/read_csv.py")), path});
    // Not fatal, since ASSERT cannot be used in a function that returns a value; unparsable output
    // then gives no rows and the fallbacks below.
    EXPECT_TRUE(run.ok) << run.errors.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(run.output.toUtf8()).object();
    CsvReadBack result;
    for (const QJsonValue &row : read.value(QStringLiteral("rows")).toArray()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        result.rows.push_back(fields);
    }
    result.byteOrderMark = read.value(QStringLiteral("bom")).toBool(true);
    result.carriageReturn = read.value(QStringLiteral("cr")).toBool(true);
    result.finalLineFeed = read.value(QStringLiteral("finalLineFeed")).toBool(false);
    return result;
}

} // namespace vm::test
