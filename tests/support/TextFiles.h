#pragma once
// Text files a test writes through the program's own whole-file writer and reads back; a
// failure either way fails the test.

#include "store/WholeFileWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

namespace vm::test {

inline QString readText(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

inline void writeText(const QString &path, const QString &text)
{
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) { return device.write(text.toUtf8()) >= 0; }));
}

} // namespace vm::test
