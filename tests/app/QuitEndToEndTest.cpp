// Quitting the real program, as a person would: every way out (the Quit command, the window's
// close button, logging out) asks once when there are unsaved changes and then ends the
// process with status 0; a cancelled question leaves it running as it was, and a second quit
// works. The program runs offscreen with its test driver: commands on its standard input,
// reports on its standard output.

#include "ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <string>
#include <vector>

namespace vm {
namespace {

constexpr int kQuitTimeoutMs = 5000;

class RunningProgram
{
public:
    explicit RunningProgram(const QTemporaryDir &home)
    {
        m_process.setProcessEnvironment(test::programEnvironment(home, QStringLiteral("offscreen")));
        m_process.start(QStringLiteral(VM_APP_EXECUTABLE), QStringList());
        m_process.waitForStarted();
    }
    ~RunningProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kQuitTimeoutMs);
        }
    }

    void send(const QString &command) { m_process.write((command + QLatin1Char('\n')).toUtf8()); }

    // Waits for the next report line; empty when none came in time.
    std::string nextLine(int timeoutMs = kQuitTimeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < timeoutMs && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(50);
        return m_process.canReadLine() ? m_process.readLine().trimmed().toStdString() : std::string();
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    bool finishes(int timeoutMs) { return m_process.waitForFinished(timeoutMs); }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

// A script line: "> command" sends it; "? report" expects the next report line; "~ start"
// expects the next report line to begin so (a point the program has passed); "@ state …" asks
// for the state until it reads so; "= running" checks the program is still there half a second
// later and its project is unsaved; "! exit" expects it to end with status 0 in time.
struct Case
{
    const char *name;
    std::vector<std::string> script;
    const char *savedAs; // a file the program must have written, or nullptr for none
    // A project of the test data, copied to "{project}" for the script to open; it must be left
    // as it was.
    const char *opens = nullptr;
};

void runScript(const Case &c)
{
    QTemporaryDir home;
    QTemporaryDir files;
    QTemporaryDir projects;
    const QString opened = projects.filePath(QStringLiteral("Opened.ledproject"));
    QByteArray projectBytes;
    if (c.opens) {
        QFile source(QStringLiteral(VM_TEST_DATA_DIR "/projects/") + QString::fromLatin1(c.opens));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        projectBytes = source.readAll();
        QFile copy(opened);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(projectBytes);
    }
    RunningProgram program(home);
    ASSERT_EQ(program.nextLine(10000), "ready") << program.errors().toStdString();

    for (const std::string &step : c.script) {
        SCOPED_TRACE(step);
        const QString argument = QString::fromStdString(step.substr(2))
                                     .replace(QStringLiteral("{dir}"), files.path())
                                     .replace(QStringLiteral("{project}"), opened);
        switch (step[0]) {
        case '>':
            program.send(argument);
            break;
        case '?':
            ASSERT_EQ(program.nextLine(), argument.toStdString());
            break;
        case '~':
            ASSERT_EQ(program.nextLine().rfind(argument.toStdString(), 0), 0u);
            break;
        case '@':
            // Asks for the state until it reads so: a save's outcome is taken in a later turn.
            for (int tries = 0;; ++tries) {
                program.send(QStringLiteral("state"));
                const std::string line = program.nextLine();
                if (line == argument.toStdString())
                    break;
                ASSERT_LT(tries, 100) << line;
                QThread::msleep(50);
            }
            break;
        case '=':
            ASSERT_FALSE(program.finishes(500)) << "the program ended";
            program.send(QStringLiteral("state"));
            ASSERT_EQ(program.nextLine(), "state dirty=1 name=New LED Project");
            break;
        case '!':
            ASSERT_TRUE(program.finishes(kQuitTimeoutMs)) << "still running";
            EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(program.exitCode(), 0);
            // Nothing was asked but what the script expected.
            for (std::string line = program.nextLine(0); !line.empty(); line = program.nextLine(0))
                EXPECT_EQ(line, "quitting");
            break;
        }
    }

    if (c.opens) {
        QFile after(opened);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_TRUE(after.readAll() == projectBytes) << "the opened project was written";
    }
    const QStringList written = QDir(files.path()).entryList(QDir::Files);
    if (!c.savedAs) {
        EXPECT_TRUE(written.isEmpty());
        return;
    }
    EXPECT_EQ(written, QStringList{QString::fromLatin1(c.savedAs)});
    QFile file(files.filePath(QString::fromLatin1(c.savedAs)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject project = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(project.value(QStringLiteral("projectName")).toString(), QStringLiteral("Encore"));
    EXPECT_EQ(project.value(QStringLiteral("walls")).toArray().size(), 2) << "the added screen was saved";
}

TEST(QuitEndToEnd, EveryWayOutAsksOnceThenEndsTheProgram)
{
    const char *question = "? shown alert: Save \"New LED Project\" before closing?";
    const Case cases[] = {
        {"clean, Quit command", {"> menu Quit Velmarind", "! exit"}, nullptr},
        {"clean, close button", {"> close", "! exit"}, nullptr},
        {"clean, logging out", {"> session-end", "! exit"}, nullptr},
        {"unsaved, Quit command, Don't Save",
         {"> menu Add Screen", "> menu Quit Velmarind", question, "> click Don't Save", "! exit"}, nullptr},
        {"unsaved, close button, Cancel, then Quit command",
         {"> menu Add Screen", "> close", question, "> click Cancel", "= running", "> menu Quit Velmarind", question,
          "> click Don't Save", "! exit"},
         nullptr},
        {"unsaved, Quit command, Cancel, then close button",
         {"> menu Add Screen", "> menu Quit Velmarind", question, "> click Cancel", "= running", "> close", question,
          "> click Don't Save", "! exit"},
         nullptr},
        {"unsaved, Save through the panel",
         {"> menu Add Screen", "> menu Quit Velmarind", question, "> click Save", "? shown panel: Save Project",
          "> choose {dir}/Encore.ledproject", "! exit"},
         "Encore.ledproject"},
        {"unsaved, Save As, then Quit command at once: the write in flight finishes first",
         {"> menu Add Screen", "> menu Save As…", "? shown panel: Save Project", "> choose {dir}/Encore.ledproject",
          "> state", "~ state dirty=", "> menu Quit Velmarind", "! exit"},
         "Encore.ledproject"},
        {"saved, then an edit, the autosave and the Quit command at once: the autosave's write finishes first",
         {"> menu Save As…", "? shown panel: Save Project", "> choose {dir}/Encore.ledproject",
          "@ state dirty=0 name=Encore", "> menu Add Screen", "> autosave", "> menu Quit Velmarind", "! exit"},
         "Encore.ledproject"},
        {"unsaved, Save, panel cancelled, then Don't Save",
         {"> menu Add Screen", "> close", question, "> click Save", "? shown panel: Save Project", "> choose",
          "= running", "> close", question, "> click Don't Save", "! exit"},
         nullptr},
        {"unsaved, logging out, Don't Save",
         {"> menu Add Screen", "> session-end", question, "> click Don't Save", "! exit"}, nullptr},
        // Looking is not editing: the wiring tab shows power the file has none of, the other
        // tabs their figures, and there is nothing to save.
        {"opened, every tab shown, Quit command",
         {"> press Open Project…", "? shown panel: Open Project", "> choose {project}", "@ state dirty=0 name=Opened",
          "> press Wiring", "> press Gear List", "> press Summary", "> press Screen Editor", "> press Wiring",
          "@ state dirty=0 name=Opened", "> menu Quit Velmarind", "! exit"},
         nullptr, "groups.ledproject"},
        {"unsaved, logging out, Cancel",
         {"> menu Add Screen", "> session-end", question, "> click Cancel", "? session-end cancelled", "= running",
          "> menu Quit Velmarind", question, "> click Don't Save", "! exit"},
         nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runScript(c);
    }
}

} // namespace
} // namespace vm
