#pragma once
// Where a test saves the pictures it takes for looking at: $VM_SCREENSHOT_DIR when it is set,
// else a temporary folder that goes with the object.

#include <QString>
#include <QTemporaryDir>

namespace vm::test {

class ScreenshotFolder
{
public:
    ScreenshotFolder() : m_path(qEnvironmentVariable("VM_SCREENSHOT_DIR"))
    {
        if (m_path.isEmpty())
            m_path = m_fallback.path();
    }

    QString file(const QString &name) const { return m_path + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_fallback;
    QString m_path;
};

} // namespace vm::test
