// Start: the program from process start to its first painted frame, against an empty main window
// built with the same Qt. A fresh process per run, the two alternating, both on the offscreen
// platform with empty settings; each reports the monotonic clock at its first frame (see
// app/FirstFrameExit.h), so the exit is not timed.

#include "BenchSupport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace vm::bench {

namespace {

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Milliseconds from the start to the first frame; -1 when the program did not report one.
double startMilliseconds(const QString &program, const QString &settingsDir)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMARIND_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), settingsDir + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), settingsDir + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), settingsDir + QStringLiteral("/cache"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long started = monotonicNanoseconds();
    process.start(program, {});
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const QByteArray output = process.readAllStandardOutput();
    const qsizetype at = output.indexOf("first-frame ");
    if (at < 0)
        return -1;
    bool ok = false;
    const long long frame = output.mid(at + 12).split('\n').value(0).trimmed().toLongLong(&ok);
    return ok ? double(frame - started) / 1e6 : -1;
}

} // namespace

void printStartRatio()
{
    QTemporaryDir settings;
    constexpr int kRounds = 15;
    std::vector<double> program;
    std::vector<double> empty;
    // One unmeasured round of each loads both into the page cache.
    startMilliseconds(QStringLiteral(VELMARIND_PROGRAM), settings.path());
    startMilliseconds(QStringLiteral(VELMARIND_EMPTY_WINDOW), settings.path());
    for (int round = 0; round < kRounds; ++round) {
        const double a = startMilliseconds(QStringLiteral(VELMARIND_PROGRAM), settings.path());
        const double b = startMilliseconds(QStringLiteral(VELMARIND_EMPTY_WINDOW), settings.path());
        if (a < 0 || b < 0) {
            std::printf("BENCH start failed\n");
            return;
        }
        program.push_back(a);
        empty.push_back(b);
    }
    std::printf("BENCH start_program_ms %.1f ms\n", median(program));
    std::printf("BENCH start_empty_window_ms %.1f ms\n", median(empty));
    std::printf("BENCH start_ratio %.2f ratio\n", median(program) / median(empty));
}

} // namespace vm::bench
