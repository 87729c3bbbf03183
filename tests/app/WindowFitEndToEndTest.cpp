// The real program on small screens: a 1280 × 720 screen and a 1920 × 1200 screen at scale 2
// (960 × 600 points), with window frames. The window, frame included, opens inside the
// screen's available area, with the welcome screen and after it, and the content, which needs
// 1100 × 700, scrolls inside it. The program runs offscreen with its test driver.

#include "ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace vm {
namespace {

QRect rectFrom(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return parts.size() == 4 ? QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()) : QRect();
}

QSize sizeFrom(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

struct WindowReport
{
    QRect frame;
    QRect available;
    QSize content;
    QSize shown;
};

class ProgramOnScreen
{
public:
    ProgramOnScreen(const QTemporaryDir &home, const QString &screenConfig)
    {
        // No tour after the welcome screen.
        m_process.setProcessEnvironment(test::programEnvironment(
            home, QStringLiteral("offscreen:configfile=") + screenConfig, {{QStringLiteral("hasCompletedOnboarding"), true}}));
        m_process.start(QStringLiteral(VM_APP_EXECUTABLE), QStringList());
        m_process.waitForStarted();
    }
    ~ProgramOnScreen()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    void send(const QString &command) { m_process.write((command + QLatin1Char('\n')).toUtf8()); }

    // The next report line that starts with the prefix; empty when none came in time.
    QString waitFor(const QString &prefix, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs && m_process.state() == QProcess::Running) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line;
            }
            m_process.waitForReadyRead(50);
        }
        return {};
    }

    WindowReport geometry()
    {
        send(QStringLiteral("geometry"));
        const QString line = waitFor(QStringLiteral("geometry "));
        static const QRegularExpression shape(
            QStringLiteral("frame=(\\S+) available=(\\S+) content=(\\S+) shown=(\\S+)"));
        const QRegularExpressionMatch match = shape.match(line);
        if (!match.hasMatch())
            return {};
        return {rectFrom(match.captured(1)), rectFrom(match.captured(2)), sizeFrom(match.captured(3)),
                sizeFrom(match.captured(4))};
    }

private:
    QProcess m_process;
};

TEST(WindowFitEndToEndTest, TheWindowStaysInsideSmallScreensAndItsContentScrolls)
{
    struct Case
    {
        const char *config;
        QRect available;
    };
    const Case cases[] = {
        {"1280x720.json", QRect(0, 0, 1280, 720)},
        {"1920x1200-scale2.json", QRect(0, 0, 960, 600)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.config);
        QTemporaryDir home;
        ProgramOnScreen program(home, QStringLiteral(VM_TEST_DATA_DIR "/screens/") + QString::fromLatin1(c.config));
        ASSERT_FALSE(program.waitFor(QStringLiteral("ready")).isEmpty());

        // The welcome screen: its fixed size fits, centred; what does not fit scrolls.
        WindowReport welcome = program.geometry();
        ASSERT_EQ(welcome.available, c.available);
        EXPECT_TRUE(welcome.available.contains(welcome.frame)) << welcome.frame.x() << "," << welcome.frame.y() << " "
                                                              << welcome.frame.width() << "x" << welcome.frame.height();
        EXPECT_GT(welcome.frame.top(), welcome.available.top() - 1);
        EXPECT_EQ(welcome.content, welcome.shown.expandedTo(QSize(1100, 700)));
        EXPECT_LT(welcome.shown.height(), welcome.content.height());

        // After it: the frame fills the available area exactly.
        program.send(QStringLiteral("press New Project"));
        WindowReport filled = program.geometry();
        EXPECT_EQ(filled.frame, filled.available);
        EXPECT_EQ(filled.content, filled.shown.expandedTo(QSize(1100, 700)));
        EXPECT_LT(filled.shown.height(), 700);
    }
}

} // namespace
} // namespace vm
