// A copy of a repro show whose stored signal routes say they were made by hand in the Wiring
// tab: such a route stands on its units as the file opens, where the router's is routed again.
#pragma once

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace vm::test {

// Writes the copy to `path` and answers it.
inline QString handMadeCopy(const QString &repro, const QString &path)
{
    QFile in(reproPath(repro));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << repro.toStdString();
    QJsonObject project = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray walls = project.value(QStringLiteral("walls")).toArray();
    for (QJsonValueRef value : walls) {
        QJsonObject wall = value.toObject();
        if (!wall.contains(QStringLiteral("signalWiring")))
            continue;
        QJsonObject wiring = wall.value(QStringLiteral("signalWiring")).toObject();
        wiring.insert(QStringLiteral("handMade"), true);
        wall.insert(QStringLiteral("signalWiring"), wiring);
        value = wall;
    }
    project.insert(QStringLiteral("walls"), walls);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
    out.write(QJsonDocument(project).toJson(QJsonDocument::Compact));
    return path;
}

} // namespace vm::test
