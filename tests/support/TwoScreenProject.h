#pragma once
// A project of two screens, "Left" and "Right", written by another run of the program: what the
// open paths' tests open.

#include "model/ScreenWall.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace vm::test {

inline QString twoScreenProject(const QTemporaryDir &dir)
{
    ProjectStore writer;
    writer.newProject();
    std::vector<ScreenWall> walls(2);
    walls[0].name = QStringLiteral("Left");
    walls[1].name = QStringLiteral("Right");
    writer.setWalls(walls);
    writer.stopAutoSave();
    const QString path = dir.filePath(QStringLiteral("Two Screens.ledproject"));
    EXPECT_TRUE(writer.saveProject(path));
    return path;
}

} // namespace vm::test
