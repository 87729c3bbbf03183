// The application controller: start-up, title, expert mode, the close question and every
// other way of quitting or replacing a project with unsaved changes.

#include "AppTestSupport.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "inventory/InventoryStore.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

namespace vm {
namespace {

using test::FakeDialogs;

// Gives a test a controller over scripted dialogs and a temporary folder. The controller is built
// but not started, so a test that needs the main window calls start() itself. Quitting just adds
// to a counter, which lets the test go on after requestQuit() and look at what is left.
class AppControllerTest : public ::testing::Test
{
protected:
    // The settings are emptied before SetUp() builds a controller, so values stored by an earlier
    // test cannot reach it. A test that calls SetUp() again by hand does not pass here and keeps
    // the settings it has.
    AppControllerTest() { test::clearSettings(); }

    void SetUp() override
    {
        controller = std::make_unique<AppController>(dialogs);
        controller->setQuitFunction([this] { ++quits; });
    }
    void TearDown() override
    {
        // Destroyed here and not left to the fixture's destructor, so that the wait for idle comes
        // after the controller is gone and the next test does not start among its leftovers.
        controller.reset();
        test::waitUntilIdle();
    }

    ProjectStore &store() { return controller->store(); }
    // Any edit makes the project dirty.
    void makeDirty() { store().setProjectName(QStringLiteral("Main Stage")); }

    // Declared before the controller that uses it: members are destroyed in reverse order, so the
    // dialogs outlive the controller.
    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    int quits = 0;
    // Lives as long as the fixture. Table rows that rebuild the controller share it, so a file
    // written by one row is still there for the next unless it is removed.
    QTemporaryDir dir;
};

// The static title function is checked first, then the live window. The window's title has to
// follow within the setOn() call, since no event loop turn comes between the call and the check.
TEST_F(AppControllerTest, TitleFollowsExpertMode)
{
    EXPECT_EQ(AppController::mainWindowTitle(false), QStringLiteral("Velmarind"));
    EXPECT_EQ(AppController::mainWindowTitle(true), QString::fromUtf8("Velmarind \u2014 Expert Mode Enabled"));

    controller->start();
    MainWindow *window = controller->mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmarind"));
    controller->expertMode().setOn(true);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Velmarind \u2014 Expert Mode Enabled"));
    controller->expertMode().setOn(false);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmarind"));
}

TEST_F(AppControllerTest, TitleAtStartReadsTheStoredSetting)
{
    // Stored before a second controller is built, as the fixture's own exists already. The title
    // must then be right from start() on, without a setOn() call to trigger it.
    QSettings().setValue(QStringLiteral("expertMode"), true);
    AppController c(dialogs);
    c.start();
    EXPECT_EQ(c.mainWindow()->windowTitle(), QString::fromUtf8("Velmarind \u2014 Expert Mode Enabled"));
}

// The wiring tab's mode outlives the tab: the controller keeps it, read from and written to
// "wiringLastMode"; the tour switches the tab by writing it.
TEST_F(AppControllerTest, WiringModeSettingIsReadWrittenAndObserved)
{
    struct Case
    {
        const char *stored; // nullptr: absent
        const char *text;
        WiringMode mode;
    };
    // The text is kept as stored while the mode comes from an exact match: "power" in lower case
    // stays "power" as text but gives the signal mode, as "Sideways" does. An absent value reads
    // as "Signal".
    const Case cases[] = {
        {nullptr, "Signal", WiringMode::signal},
        {"Power", "Power", WiringMode::power},
        {"Signal", "Signal", WiringMode::signal},
        {"power", "power", WiringMode::signal},
        {"Sideways", "Sideways", WiringMode::signal},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        test::clearSettings();
        if (c.stored)
            QSettings().setValue(QLatin1String(kWiringLastModeKey), QString::fromLatin1(c.stored));
        AppController fresh(dialogs);
        EXPECT_EQ(fresh.wiringMode().text(), QString::fromLatin1(c.text));
        EXPECT_EQ(fresh.wiringMode().mode(), c.mode);
    }

    // setMode(power) emits once; setText("Power") then names the value already held, so the count
    // stays at 1. Going to "Signal" makes it 2, and the new controller at the end reads that value
    // back from the settings.
    QSignalSpy changed(&controller->wiringMode(), &WiringModeSetting::changed);
    controller->wiringMode().setMode(WiringMode::power);
    controller->wiringMode().setText(QStringLiteral("Power"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(QSettings().value(QLatin1String(kWiringLastModeKey)).toString(), QStringLiteral("Power"));
    controller->wiringMode().setText(QStringLiteral("Signal"));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(AppController(dialogs).wiringMode().mode(), WiringMode::signal);
}

// The returned bool is the state that results, so a refusal gives false and a consent true. The
// live setting, the stored one and the window title must agree with it in both rows.
TEST_F(AppControllerTest, ExpertModeOnAsksFirst)
{
    controller->start();
    struct Case
    {
        bool confirm;
        bool expected;
    };
    for (const Case &c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.confirm);
        // Undoes what the row before left: the mode goes back to off and the record is emptied, so
        // the single confirmation counted below belongs to this row.
        controller->expertMode().setOn(false);
        dialogs.confirmations.clear();
        dialogs.confirmAnswer = c.confirm;

        EXPECT_EQ(controller->requestExpertMode(true), c.expected);
        ASSERT_EQ(dialogs.confirmations.size(), 1u);
        EXPECT_EQ(dialogs.confirmations[0].title, QStringLiteral("Enable Expert Mode?"));
        EXPECT_EQ(dialogs.confirmations[0].confirmLabel, QStringLiteral("Enable Expert Mode"));
        EXPECT_EQ(dialogs.confirmations[0].text, AppController::expertModeWarning());
        EXPECT_EQ(controller->expertMode().isOn(), c.expected);
        EXPECT_EQ(QSettings().value(QStringLiteral("expertMode"), false).toBool(), c.expected);
        EXPECT_EQ(controller->mainWindow()->windowTitle(), AppController::mainWindowTitle(c.expected));
    }
}

// Leaving expert mode brings the limits back, so it needs no consent. The false returned by
// requestExpertMode(false) is the new state, not a refusal.
TEST_F(AppControllerTest, ExpertModeOffTakesEffectAtOnce)
{
    controller->start();
    controller->expertMode().setOn(true);
    dialogs.confirmations.clear();
    EXPECT_FALSE(controller->requestExpertMode(false));
    EXPECT_TRUE(dialogs.confirmations.empty());
    // The fallback given here is true, so a false result can come only from a value that was
    // really stored.
    EXPECT_FALSE(QSettings().value(QStringLiteral("expertMode"), true).toBool());
    EXPECT_EQ(controller->mainWindow()->windowTitle(), QStringLiteral("Velmarind"));
}

// Pins the opening, the first bullet and the closing question, not the whole text, so the wording
// between them can change without breaking this test.
TEST_F(AppControllerTest, ExpertModeWarningText)
{
    const QString &text = AppController::expertModeWarning();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Expert Mode removes safety limits enforced by Velmarind")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("\n\nWhen enabled:\n\u2022 Panel pixel budgets per port are no longer "
                                                "enforced \u2014 exceeding processor limits")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n\nAre you sure you want to continue?")));
}

// A project that was just started and not edited counts as clean, so closing the window leads
// straight to the quit function.
TEST_F(AppControllerTest, CleanProjectClosesWithoutAQuestion)
{
    controller->start();
    controller->mainWindow()->close();
    EXPECT_TRUE(dialogs.saveQuestions.empty());
    EXPECT_EQ(quits, 1);
}

// The three answers of the close question, and the two paths where "Save" did not save.
TEST_F(AppControllerTest, CloseQuestionAnswers)
{
    // Where the project's file stands when the question comes: not saved yet, saved and present,
    // or saved with its folder deleted afterwards, which makes writing back fail.
    enum class File { none, saved, gone };
    struct Case
    {
        const char *name;
        SaveChangesAnswer answer;
        File file;
        // What the save panel returns, with none for a cancelled panel. It matters just for a
        // project without a file: "save to its file" has none here and still saves.
        std::optional<QString> panelAnswer;
        bool quits;
        bool dirtyAfter;
        bool warned;
    };
    const QString target = dir.filePath(QStringLiteral("Chosen.ledproject"));
    // In the "dont save" row the program quits with the project still dirty. In the other rows it
    // quits exactly when the project was saved. A failed write warns, while a cancelled panel does
    // not, though both leave the window open and the project dirty.
    const Case cases[] = {
        {"cancel", SaveChangesAnswer::cancel, File::saved, std::nullopt, false, true, false},
        {"dont save", SaveChangesAnswer::dontSave, File::none, std::nullopt, true, true, false},
        {"save to its file", SaveChangesAnswer::save, File::saved, std::nullopt, true, false, false},
        {"save through the panel", SaveChangesAnswer::save, File::none, target, true, false, false},
        {"save panel cancelled", SaveChangesAnswer::save, File::none, std::nullopt, false, true, false},
        {"write fails", SaveChangesAnswer::save, File::gone, std::nullopt, false, true, true},
        {"write through the panel fails", SaveChangesAnswer::save, File::none,
         QStringLiteral("/nonexistent-velmarind-dir/x.ledproject"), false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::clearSettings();
        FakeDialogs answers;
        AppController app(answers);
        int quitCount = 0;
        app.setQuitFunction([&] { ++quitCount; });
        app.start();

        // A folder per row, named after it with underscores for spaces ("write fails" becomes
        // write_fails), so deleting the folder of one row leaves the files of the others alone.
        const QString folder = dir.filePath(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_')));
        const QString file = folder + QStringLiteral("/Show.ledproject");
        if (c.file != File::none) {
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(app.store().saveProject(file));
        }
        // The store still knows the path it saved to, so the save goes there and fails. It does
        // not fall back to the panel, which would be cancelled here and give no warning.
        if (c.file == File::gone) {
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        // Edited after the save, because saving leaves the project clean and a clean project would
        // close without the question.
        app.store().setProjectName(QStringLiteral("Show"));
        ASSERT_TRUE(app.store().isDirty());

        answers.saveAnswer = c.answer;
        answers.saveLocation = c.panelAnswer;
        app.mainWindow()->close();

        ASSERT_EQ(answers.saveQuestions.size(), 1u);
        EXPECT_EQ(answers.saveQuestions[0], QStringLiteral("Show"));
        EXPECT_EQ(quitCount, c.quits ? 1 : 0);
        EXPECT_EQ(app.store().isDirty(), c.dirtyAfter);
        // The window closes only on the way out.
        EXPECT_EQ(app.mainWindow()->isVisible(), !c.quits);
        EXPECT_EQ(!answers.warnings.empty(), c.warned);
        if (c.warned) {
            EXPECT_EQ(answers.warnings[0].first, QStringLiteral("Could not save project"));
        }
        if (c.file == File::saved && c.answer == SaveChangesAnswer::save) {
            EXPECT_TRUE(QFile::exists(file));
        }
        // An empty optional does not equal a string, so this is reached just by the row whose
        // panel chose target.
        if (c.panelAnswer == target) {
            EXPECT_TRUE(QFile::exists(target));
        }
    }
}

// Edits alone schedule an autosave. "Don't Save" has to call it off as well, or its timer could
// still write the edits the user has just given up.
TEST_F(AppControllerTest, DontSaveStopsThePendingAutosave)
{
    controller->start();
    makeDirty();
    ASSERT_TRUE(store().isAutoSaveScheduled());
    dialogs.saveAnswer = SaveChangesAnswer::dontSave;
    EXPECT_TRUE(controller->requestQuit());
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(store().isAutoSaveScheduled());
}

// A quit must not overtake a write that is still running. requestQuit() first waits for the save
// and takes its result, and that result decides whether a question is needed at all.
TEST_F(AppControllerTest, QuittingRightAfterASaveStartedWaitsForItsOutcome)
{
    struct Case
    {
        const char *name;
        const char *file;
        bool written;
    };
    // The second path lies in a folder that does not exist, so its write fails: one warning for
    // the failure, one question because the project is still dirty, and no quit.
    const Case cases[] = {
        {"the save succeeds: nothing is asked and the file is whole", "Show.ledproject", true},
        {"the save fails: its alert, then the question", "missing/Show.ledproject", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand to give the row a new controller. The dialogs are replaced between the
        // two calls, while no controller is using them.
        TearDown();
        dialogs = FakeDialogs();
        quits = 0;
        SetUp();
        // Forty screens make the project dirty and give the file a content that can be counted: 40
        // must come back when it is decoded, so a file cut short would show.
        store().setWalls(std::vector<ScreenWall>(40));
        const QString file = dir.filePath(QString::fromLatin1(c.file));
        dialogs.saveLocation = file;
        controller->startSaveAction(); // no file yet: the panel, then the write on a worker
        ASSERT_TRUE(store().isSaveInFlight());

        EXPECT_EQ(controller->requestQuit(), c.written);
        EXPECT_EQ(quits, c.written ? 1 : 0);
        EXPECT_EQ(dialogs.saveQuestions.size(), c.written ? 0u : 1u);
        EXPECT_EQ(dialogs.warnings.size(), c.written ? 0u : 1u);
        EXPECT_EQ(store().isDirty(), !c.written);
        if (c.written) {
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const std::optional<ProjectData> data = decodeProjectFile(written.readAll(), nullptr);
            ASSERT_TRUE(data.has_value());
            // The name was not set by the test. The project takes it from the file it is first
            // saved to, so Show.ledproject gives "Show".
            EXPECT_EQ(data->projectName, QStringLiteral("Show"));
            EXPECT_EQ(data->walls.size(), 40u);
        }
    }
}

// Memory running out while the file is made (an allocation failure injected into the writer)
// is a failed save like a full disk: the user is told where they saved (an autosave stays
// silent), the project stays dirty, its file whole, and whatever comes next works, whether the
// window took the failed write in its own turn or the next command takes it.
TEST_F(AppControllerTest, ASaveThatRunsOutOfMemoryFailsAndTheProgramGoesOn)
{
    enum class Failing { save, saveAs, autosave };
    enum class Next { save, saveAs, open, newProject, quit };
    const QString show = dir.filePath(QStringLiteral("Show.ledproject"));
    const QString copy = dir.filePath(QStringLiteral("Copy.ledproject"));
    const QString other = dir.filePath(QStringLiteral("Other.ledproject"));
    // Made once for the whole test. The loop removes the other three files before a run but keeps
    // this one, so it counts in the folder listing at the end.
    const QString opened = dir.filePath(QStringLiteral("Opened.ledproject"));
    {
        FakeDialogs quiet;
        AppController writer(quiet);
        ASSERT_TRUE(writer.store().saveProject(opened));
    }
    // Three kinds of failing save, five commands after it and two ways of taking the failure make
    // 30 runs, with a new controller for each.
    for (const Failing failing : {Failing::save, Failing::saveAs, Failing::autosave}) {
        for (const Next next : {Next::save, Next::saveAs, Next::open, Next::newProject, Next::quit}) {
            for (const bool windowTakesIt : {true, false}) {
                // The enums print as numbers from 0 in the order declared: "failing 2, next 4"
                // means a failed autosave followed by quitting.
                SCOPED_TRACE(testing::Message() << "failing " << int(failing) << ", next " << int(next)
                                                << (windowTakesIt ? ", taken by the window" : ", taken by the next"));
                TearDown();
                dialogs = FakeDialogs();
                quits = 0;
                SetUp();
                // The folder is shared by the runs, so files left by the run before would upset
                // the existence checks and the file count below.
                for (const QString &file : {show, copy, other})
                    QFile::remove(file);
                store().setWalls(std::vector<ScreenWall>(40));
                // A good save comes first, so that the project has a file and known older bytes.
                // The edit after it is what the failing write must not bring into that file.
                ASSERT_TRUE(store().saveProject(show));
                const QByteArray older = test::readFile(show);
                makeDirty();

                // Save and autosave write to the project's own file, Save As to the new one, and
                // the fault is tied to that path. It has to strike just once: a Save that follows
                // may write the same path and must succeed.
                const QString target = failing == Failing::saveAs ? copy : show;
                injectWriteFault(target, [] { throw std::bad_alloc(); });
                switch (failing) {
                case Failing::save:
                    controller->startSaveAction();
                    break;
                case Failing::saveAs:
                    dialogs.saveLocation = copy;
                    controller->startSaveAsAction();
                    break;
                case Failing::autosave:
                    store().runAutoSave();
                    break;
                }
                // The write has begun and its outcome has not been taken yet. This is what lets
                // the two variants differ in who takes the failure.
                ASSERT_TRUE(store().isSaveInFlight());
                const size_t alerted = failing == Failing::autosave ? 0 : 1;
                // Here the event loop turns until the failure has been handled. What is left must
                // match the state before the write: dirty, the edited name, the old path even
                // after a failed Save As, the old bytes and no copy. In the other variant the
                // failure is still pending when the next command starts.
                if (windowTakesIt) {
                    ASSERT_TRUE(test::waitUntil([&] { return !store().isSaveInFlight(); }, 10000));
                    ASSERT_EQ(dialogs.warnings.size(), alerted);
                    EXPECT_TRUE(store().isDirty());
                    EXPECT_EQ(store().projectName(), QStringLiteral("Main Stage"));
                    EXPECT_EQ(store().currentProjectURL(), show);
                    EXPECT_EQ(test::readFile(show), older);
                    EXPECT_FALSE(QFileInfo::exists(copy));
                }

                // Answers for the next command. The save location moves from copy to other, so a
                // following Save As writes to a path that has no fault set.
                dialogs.saveAnswer = SaveChangesAnswer::dontSave;
                dialogs.saveLocation = other;
                switch (next) {
                case Next::save:
                    controller->startSaveAction();
                    // The save runs on a worker, so it has to be finished before the dirty flag
                    // and the file can be checked.
                    store().finishSaveInFlight();
                    EXPECT_FALSE(store().isDirty());
                    // Saving again to the file the project already has keeps the edited name. The
                    // name is not taken from the file name a second time.
                    EXPECT_EQ(decodeProjectFile(test::readFile(show), nullptr).value().projectName,
                              QStringLiteral("Main Stage"));
                    break;
                case Next::saveAs:
                    controller->startSaveAsAction();
                    store().finishSaveInFlight();
                    EXPECT_FALSE(store().isDirty());
                    EXPECT_EQ(store().currentProjectURL(), other);
                    EXPECT_EQ(decodeProjectFile(test::readFile(other), nullptr).value().walls.size(), 40u);
                    break;
                case Next::open:
                    dialogs.openLocation = opened;
                    EXPECT_TRUE(controller->openProjectAction());
                    EXPECT_EQ(store().projectName(), QStringLiteral("Opened"));
                    break;
                case Next::newProject:
                    EXPECT_TRUE(controller->newProjectAction());
                    // A new project has one screen, against the 40 of the project it replaces, so
                    // the count shows that the replacement took place.
                    EXPECT_EQ(store().walls().size(), 1u);
                    break;
                case Next::quit:
                    EXPECT_TRUE(controller->requestQuit());
                    EXPECT_EQ(quits, 1);
                    break;
                }
                // The failed write's alert and nothing more: the project, still dirty, was
                // asked about before it was dropped.
                ASSERT_EQ(dialogs.warnings.size(), alerted);
                if (alerted) {
                    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("Could not save project"));
                    EXPECT_TRUE(dialogs.warnings[0].second.contains(target));
                    EXPECT_TRUE(dialogs.warnings[0].second.contains(QStringLiteral("not enough memory")))
                        << dialogs.warnings[0].second.toStdString();
                }
                // Opening, starting anew and quitting give up the dirty project, so they ask once.
                // Save and Save As keep it and ask nothing.
                const bool replaced = next == Next::open || next == Next::newProject || next == Next::quit;
                EXPECT_EQ(dialogs.saveQuestions.size(), replaced ? 1u : 0u);
                // Just a following Save rewrites Show.ledproject. Save As writes elsewhere and
                // "Don't Save" writes nothing, so the older bytes must still be there in those
                // cases.
                if (next != Next::save) {
                    EXPECT_EQ(test::readFile(show), older);
                }
                EXPECT_FALSE(QFileInfo::exists(copy));
                // No temporary file of a failed write stays behind.
                EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(),
                          next == Next::saveAs ? 3 : 2);
            }
        }
    }
}

TEST_F(AppControllerTest, SaveWhileTheFirstSaveAsIsWrittenSavesToItsFileWithoutAskingAgain)
{
    store().setWalls(std::vector<ScreenWall>(40));
    const QString file = dir.filePath(QStringLiteral("Show.ledproject"));
    dialogs.saveLocation = file;
    controller->startSaveAction(); // no file yet: the panel, then the write on a worker
    ASSERT_TRUE(store().isSaveInFlight());
    // Changed while the first write is running. The 41 screens read back at the end show that the
    // second Save wrote the newer state and was not taken as covered by the write of 40 already
    // under way.
    store().setWalls(std::vector<ScreenWall>(41));

    controller->startSaveAction(); // the file is the one being written: no second panel
    store().finishSaveInFlight();
    EXPECT_EQ(dialogs.saveLocationQuestions, 1);
    EXPECT_EQ(store().currentProjectURL(), file);
    EXPECT_FALSE(store().isDirty());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const std::optional<ProjectData> data = decodeProjectFile(written.readAll(), nullptr);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->walls.size(), 41u);
}

// A cancelled question must leave no decision behind: the same command asks again the next time,
// and the new answer counts.
TEST_F(AppControllerTest, QuitCommandAsksTheSameQuestion)
{
    controller->start();
    makeDirty();
    dialogs.saveAnswer = SaveChangesAnswer::cancel;
    EXPECT_FALSE(controller->requestQuit());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(dialogs.saveQuestions.size(), 1u);

    dialogs.saveAnswer = SaveChangesAnswer::dontSave;
    EXPECT_TRUE(controller->requestQuit());
    EXPECT_EQ(quits, 1);
    // Once decided, a second request (the window closing during the quit) asks nothing.
    EXPECT_TRUE(controller->requestQuit());
    // Two questions in all: the cancelled one and the one answered with "Don't Save". The third
    // request added none.
    EXPECT_EQ(dialogs.saveQuestions.size(), 2u);
}

// New Project, Open and Open Recent ask before dropping unsaved changes.
TEST_F(AppControllerTest, ReplacingAProjectAsksFirst)
{
    // A file to open.
    const QString other = dir.filePath(QStringLiteral("Other.ledproject"));
    {
        FakeDialogs quiet;
        AppController writer(quiet);
        writer.store().setProjectName(QStringLiteral("Other"));
        ASSERT_TRUE(writer.store().saveProject(other));
    }
    struct Case
    {
        const char *name;
        // Returns whether the project was replaced, which is compared with the answer given to the
        // question.
        std::function<bool(AppController &)> action;
        UnsavedChangesAction asked; // what the question says will happen
    };
    const Case cases[] = {
        {"new project", [](AppController &c) { return c.newProjectAction(); }, UnsavedChangesAction::newProject},
        {"open", [](AppController &c) { return c.openProjectAction(); }, UnsavedChangesAction::openProject},
        {"open recent", [other](AppController &c) { return c.openRecentAction(other); },
         UnsavedChangesAction::openProject},
        {"welcome screen again", [](AppController &c) {
             // This row reads its result from the project name, which is still "Unsaved" if the
             // question was cancelled.
             c.showWelcomeAgain();
             return c.store().projectName() != QStringLiteral("Unsaved");
         },
         UnsavedChangesAction::newProject},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (SaveChangesAnswer answer : {SaveChangesAnswer::cancel, SaveChangesAnswer::dontSave}) {
            FakeDialogs answers;
            answers.openLocation = other;
            answers.saveAnswer = answer;
            AppController app(answers);
            app.setQuitFunction([] {});
            app.start();
            app.store().setProjectName(QStringLiteral("Unsaved"));
            // Kept to tell that the very same project is still open after "Cancel". An equal name
            // alone would not show that the screens were left in place.
            const QUuid firstScreen = app.store().walls().front().id;

            const bool went = c.action(app);
            ASSERT_EQ(answers.saveQuestions.size(), 1u);
            EXPECT_EQ(answers.saveQuestionActions[0], c.asked);
            if (answer == SaveChangesAnswer::cancel) {
                EXPECT_FALSE(went);
                EXPECT_EQ(app.store().projectName(), QStringLiteral("Unsaved"));
                EXPECT_EQ(app.store().walls().front().id, firstScreen);
                EXPECT_TRUE(app.store().isDirty());
                // The question comes before the choice of a file, so after "Cancel" the open panel
                // must not have appeared.
                EXPECT_EQ(answers.openLocationQuestions, 0);
            } else {
                EXPECT_TRUE(went);
                EXPECT_NE(app.store().projectName(), QStringLiteral("Unsaved"));
                EXPECT_FALSE(app.store().isDirty());
            }
        }
    }
}

// Lets the event loop run where the real open panel and the opening of a file run theirs, for
// as long as the test says.
class WaitingDialogs : public FakeDialogs
{
public:
    // How many milliseconds the event loop turns while the panel is up, and below, while a file is
    // being opened. 0 asks for no waiting time.
    int panelMs = 0;
    int readMs = 0;

    std::optional<QString> runOpenPanel(const OpenPanelRequest &request) override
    {
        // The condition stays false, so this takes the full panelMs and keeps the event loop
        // turning, which gives a due autosave timer its chance to fire.
        test::waitUntil([] { return false; }, panelMs);
        return FakeDialogs::runOpenPanel(request);
    }
    // Runs read, the wait and apply in that order, so the wait falls between the reading of the
    // file and the moment it replaces the project. That is the stretch in which an autosave of the
    // old project could still strike. apply() is called whatever read() returns.
    void runOpening(const QString &fileName, const std::function<bool()> &read,
                    const std::function<void()> &apply) override
    {
        openingShown.push_back(fileName);
        (void)read();
        test::waitUntil([] { return false; }, readMs);
        apply();
    }
};

// Gives an empty array if the file cannot be opened, so two files that are missing would compare
// as equal.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Don't Save" answers for the edits the open drops: an autosave that comes due while the open
// panel is up or the chosen file is read must not write them into the project's file.
TEST_F(AppControllerTest, DontSaveThenOpenLeavesTheFirstFileAsItWas)
{
    const QString first = dir.filePath(QStringLiteral("Main Stage.ledproject"));
    const QString other = dir.filePath(QStringLiteral("Other.ledproject"));
    {
        FakeDialogs quiet;
        AppController writer(quiet);
        // Both files carry a screen named "Left". After the opening that name stands for a project
        // read from its file, whichever was chosen, and "Renamed" for the edit that had to go.
        writer.store().updateWallAt(0, [](ScreenWall &w) { w.name = QStringLiteral("Left"); });
        ASSERT_TRUE(writer.store().saveProject(first));
        ASSERT_TRUE(writer.store().saveProject(other));
    }
    const QByteArray firstBytes = fileBytes(first);
    // Makes sure there is something to compare with. Without it, a first file that could not be
    // read would match itself later as two empty arrays.
    ASSERT_FALSE(firstBytes.isEmpty());

    struct Case
    {
        const char *name;
        QString target; // the file chosen; empty cancels the panel
        bool recent;    // through Open Recent, which shows no panel
        int panelMs;
        int readMs;
    };
    // The waits of 300 ms are many times the autosave interval of 20 ms set below, so an autosave
    // that was not held back would come due within them. The third row reopens the edited file
    // itself, where a stray write would also change what is read.
    const Case cases[] = {
        {"due while the panel is up", other, false, 300, 0},
        {"due while the file is read", other, false, 0, 300},
        {"its own file reopened", first, false, 0, 300},
        {"open recent, due while the file is read", other, true, 0, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::clearSettings();
        WaitingDialogs answers;
        answers.panelMs = c.panelMs;
        answers.readMs = c.readMs;
        answers.openLocation = c.target;
        AppController app(answers);
        app.setQuitFunction([] {});
        app.start();
        // The project is still clean at this point, so this opening asks nothing and the one
        // question counted below belongs to the second opening.
        ASSERT_TRUE(app.openRecentAction(first));
        // Shortened before the edit, because the edit is what schedules the autosave.
        app.store().setAutoSaveInterval(std::chrono::milliseconds(20));
        const QUuid screen = app.store().walls().front().id;
        app.store().updateWall(screen, [](ScreenWall &w) { w.name = QStringLiteral("Renamed"); });
        ASSERT_TRUE(app.store().isAutoSaveScheduled());

        answers.saveAnswer = SaveChangesAnswer::dontSave;
        const bool opened = c.recent ? app.openRecentAction(c.target) : app.openProjectAction();
        EXPECT_TRUE(opened);
        ASSERT_EQ(answers.saveQuestions.size(), 1u);
        // Another 100 ms, five autosave intervals, so that a timer that survived the opening would
        // fire before the bytes are compared.
        test::waitUntil([] { return false; }, 100);

        EXPECT_EQ(fileBytes(first), firstBytes);
        EXPECT_EQ(app.store().currentProjectURL(), std::optional<QString>(c.target));
        EXPECT_EQ(app.store().walls().front().name, QStringLiteral("Left"));
        EXPECT_FALSE(app.store().isDirty());
        EXPECT_FALSE(app.store().isAutoSaveScheduled());
    }
}

// "Don't Save" is an answer about replacing the project: when nothing replaces it (the panel
// cancelled, the file unreadable) the project stays open and dirty, and its autosave resumes.
TEST_F(AppControllerTest, DontSaveThenNoOpenKeepsTheProjectAndItsAutosave)
{
    const QString first = dir.filePath(QStringLiteral("Main Stage.ledproject"));
    const QString broken = dir.filePath(QStringLiteral("Broken.ledproject"));
    {
        FakeDialogs quiet;
        AppController writer(quiet);
        ASSERT_TRUE(writer.store().saveProject(first));
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed by its destructor at the end of this block, so the text is on the
        // disk before a case tries to open it.
        file.write("not a project");
    }
    const QByteArray firstBytes = fileBytes(first);

    struct Case
    {
        const char *name;
        std::optional<QString> target; // none cancels the panel
        bool warned;
    };
    const Case cases[] = {
        {"panel cancelled", std::nullopt, false},
        {"file unreadable", broken, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::clearSettings();
        // The case before autosaved its edit into the file.
        ASSERT_TRUE(writeWholeFile(first, firstBytes));
        WaitingDialogs answers;
        // Ten autosave intervals of 20 ms. The autosave is held back for that time, and the
        // unchanged bytes checked after the open attempt prove it.
        answers.panelMs = 200;
        answers.openLocation = c.target;
        AppController app(answers);
        app.setQuitFunction([] {});
        app.start();
        ASSERT_TRUE(app.openRecentAction(first));
        app.store().setAutoSaveInterval(std::chrono::milliseconds(20));
        app.store().updateWallAt(0, [](ScreenWall &w) { w.name = QStringLiteral("Renamed"); });

        answers.saveAnswer = SaveChangesAnswer::dontSave;
        app.openProjectAction();
        EXPECT_EQ(!answers.warnings.empty(), c.warned);
        // Nothing was written while the question and the panel were up.
        EXPECT_EQ(fileBytes(first), firstBytes);
        EXPECT_TRUE(app.store().isDirty());
        EXPECT_EQ(app.store().walls().front().name, QStringLiteral("Renamed"));
        EXPECT_EQ(app.store().currentProjectURL(), std::optional<QString>(first));
        // The project goes on as before the question: its autosave writes it.
        ASSERT_TRUE(test::waitUntil([&] { return app.store().lastAutoSaveDate().has_value(); }, 5000));
        // Searched for in the raw bytes, which needs no decoding: the older file did not contain
        // the name, so finding it shows that the resumed autosave wrote the edit.
        EXPECT_TRUE(fileBytes(first).contains("Renamed"));
    }
}

// The question itself runs an event loop: an autosave due meanwhile waits for the answer.
TEST_F(AppControllerTest, NoAutosaveWhileTheQuestionIsUp)
{
    // Keeps the event loop turning for 200 ms before it answers, as a dialog left open would. With
    // the interval of 20 ms set below, an autosave comes due well within that time.
    class SlowQuestion : public FakeDialogs
    {
    public:
        SaveChangesAnswer askSaveChanges(const QString &projectName, UnsavedChangesAction action) override
        {
            test::waitUntil([] { return false; }, 200);
            return FakeDialogs::askSaveChanges(projectName, action);
        }
    };
    const QString first = dir.filePath(QStringLiteral("Main Stage.ledproject"));
    {
        FakeDialogs quiet;
        AppController writer(quiet);
        ASSERT_TRUE(writer.store().saveProject(first));
    }
    const QByteArray firstBytes = fileBytes(first);
    for (SaveChangesAnswer answer : {SaveChangesAnswer::dontSave, SaveChangesAnswer::cancel}) {
        SCOPED_TRACE(answer == SaveChangesAnswer::cancel ? "cancel" : "dont save");
        SlowQuestion answers;
        answers.saveAnswer = answer;
        AppController app(answers);
        app.setQuitFunction([] {});
        app.start();
        ASSERT_TRUE(app.openRecentAction(first));
        app.store().setAutoSaveInterval(std::chrono::milliseconds(20));
        app.store().updateWallAt(0, [](ScreenWall &w) { w.name = QStringLiteral("Renamed"); });

        const bool went = app.newProjectAction();
        EXPECT_EQ(went, answer == SaveChangesAnswer::dontSave);
        // Compared straight after the answer, before the event loop turns again. After "Cancel"
        // the autosave is scheduled once more and would soon write the edit into this file.
        EXPECT_EQ(fileBytes(first), firstBytes);
        // Cancelled, the project stays as it was, its autosave running again.
        EXPECT_EQ(app.store().isAutoSaveScheduled(), answer == SaveChangesAnswer::cancel);
    }
}

// With nothing edited there is nothing to lose, so newProjectAction() replaces the project and
// returns true without asking.
TEST_F(AppControllerTest, CleanProjectIsReplacedWithoutAQuestion)
{
    controller->start();
    EXPECT_TRUE(controller->newProjectAction());
    EXPECT_TRUE(dialogs.saveQuestions.empty());
}

// Logging out: the same question before the session manager ends the process; an answer
// other than "Cancel" covers the project as it stands, so the closing that follows asks
// nothing, but a later edit is asked about again.
TEST_F(AppControllerTest, SessionEndAsksOnceAndTheClosingThatFollowsQuits)
{
    struct Case
    {
        const char *name;
        bool dirty;
        // Whether a question may be shown at this moment. If not, the session end goes ahead, but
        // nobody has answered for the unsaved changes.
        bool mayAsk;
        SaveChangesAnswer answer;
        bool proceeds;
        size_t questions;
        bool closeQuitsSilently; // the window closing afterwards quits without a question
    };
    // The later close is silent if the project was clean or an answer has covered it. With no
    // question allowed, the session end proceeds without an answer, so the close still has to ask:
    // 0 questions become 1.
    const Case cases[] = {
        {"clean", false, true, SaveChangesAnswer::cancel, true, 0, true},
        {"no question allowed", true, false, SaveChangesAnswer::cancel, true, 0, false},
        {"cancel", true, true, SaveChangesAnswer::cancel, false, 1, false},
        {"dont save", true, true, SaveChangesAnswer::dontSave, true, 1, true},
        {"save", true, true, SaveChangesAnswer::save, true, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs answers;
        AppController app(answers);
        int quitCount = 0;
        app.setQuitFunction([&] { ++quitCount; });
        app.start();
        // Gives the project a file, so that the "save" row can write without a panel, and leaves
        // it clean, which is the state the "clean" row needs.
        ASSERT_TRUE(app.store().saveProject(dir.filePath(QStringLiteral("Session.ledproject"))));
        if (c.dirty)
            app.store().setProjectName(QStringLiteral("Session"));
        answers.saveAnswer = c.answer;

        EXPECT_EQ(app.answerSessionEnd(c.mayAsk), c.proceeds);
        EXPECT_EQ(answers.saveQuestions.size(), c.questions);
        EXPECT_EQ(quitCount, 0) << "the session manager ends the process, not the answer";
        // The process may live on for a while after this answer, so the edits given up must not be
        // written by a timer in the meantime.
        if (c.answer == SaveChangesAnswer::dontSave) {
            EXPECT_FALSE(app.store().isAutoSaveScheduled());
        }

        // From here on the scripted answer is "Cancel", so a quit can come only from a close that
        // did not ask. In the "cancel" row the questions go from 1 to 2 and the quit count stays
        // 0.
        answers.saveAnswer = SaveChangesAnswer::cancel;
        app.mainWindow()->close();
        EXPECT_EQ(answers.saveQuestions.size(), c.questions + (c.closeQuitsSilently ? 0 : 1));
        EXPECT_EQ(quitCount, c.closeQuitsSilently ? 1 : 0);
    }

    // An edit after "Don't Save" is asked about again.
    FakeDialogs answers;
    AppController app(answers);
    app.setQuitFunction([] {});
    app.start();
    app.store().setProjectName(QStringLiteral("Session"));
    answers.saveAnswer = SaveChangesAnswer::dontSave;
    EXPECT_TRUE(app.answerSessionEnd(true));
    // The earlier answer covered the project as it stood then. One added screen is enough to end
    // that cover, so requestQuit() asks a second time.
    app.store().addWall();
    answers.saveAnswer = SaveChangesAnswer::cancel;
    EXPECT_FALSE(app.requestQuit());
    EXPECT_EQ(answers.saveQuestions.size(), 2u);
}

// A failure met by the store while opening reaches the dialogs even though the controller has not
// been started. The details begin with the file name and a line break, not with the full path.
TEST_F(AppControllerTest, StoreAlertsReachTheDialogs)
{
    const QString broken = dir.filePath(QStringLiteral("Broken.ledproject"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not json");
    // Closed by hand, so that the text is on the disk when the store reads the file a line later.
    file.close();
    EXPECT_FALSE(controller->openRecentAction(broken));
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("Could not open project"));
    EXPECT_TRUE(dialogs.warningDetails[0].startsWith(QStringLiteral("Broken.ledproject\n")));
}

TEST_F(AppControllerTest, ProjectLoadSelectsTheFirstScreen)
{
    const QString path = dir.filePath(QStringLiteral("Loaded.ledproject"));
    ASSERT_TRUE(store().saveProject(path));
    controller->start();
    MainWindowView &view = controller->mainWindow()->view();
    // A random id that belongs to no screen. The selection can match the first screen at the end
    // only if the load has set it.
    view.selection().set(NavSelection::wall(QUuid::createUuid()));
    // Opened on the store itself, not through a command of the controller, so the window has to
    // follow the load as the store reports it.
    ASSERT_TRUE(store().openProject(path));
    ASSERT_TRUE(view.selection().value());
    EXPECT_EQ(view.selection().value()->wallID, store().walls().front().id);
}

TEST_F(AppControllerTest, WelcomeScreenAndWindowSize)
{
    QWidget *welcome = nullptr;
    // Set before start(), which calls the factory. The pointer is kept so that the widget's
    // visibility can be checked while it is shown and after it is dismissed.
    controller->setWelcomeViewFactory([&](AppController &) { return welcome = new QWidget; });
    controller->start();
    MainWindow *window = controller->mainWindow();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(controller->isWelcomeShown());
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_FALSE(window->view().isVisible());
    // Fixed size while the welcome screen shows, within the screen's available area (once the
    // window is framed).
    test::waitUntilIdle();
    // Cut down to the largest size the screen allows, so the expected value also holds on a small
    // display. Equal minimum and maximum sizes are what keep the window from being resized.
    const QSize welcomeSize = MainWindow::kWelcomeContentSize.boundedTo(window->largestSize());
    EXPECT_EQ(window->minimumSize(), welcomeSize);
    EXPECT_EQ(window->maximumSize(), welcomeSize);
    EXPECT_TRUE(window->availableArea().contains(window->frameGeometry()));

    controller->dismissWelcome();
    EXPECT_FALSE(controller->isWelcomeShown());
    EXPECT_FALSE(welcome->isVisible());
    EXPECT_TRUE(window->view().isVisible());
    // QWIDGETSIZE_MAX is Qt's value for a widget without a maximum, so the fixed size of the
    // welcome screen has been lifted.
    EXPECT_EQ(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // The frame takes the screen's available area, also when that is smaller than the content's
    // minimum: the content then scrolls.
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    // What the window frame adds around the content. With an available area of 1920 by 1080 and a
    // title bar 30 high, the margins are 0 by 30 and the content must be 1920 by 1050.
    const QSize margins = frame.size() - window->geometry().size();
    EXPECT_EQ(frame.topLeft(), available.topLeft());
    EXPECT_EQ(window->geometry().size(), available.size() - margins);
    // expandedTo() takes the larger value for width and for height separately, so content that
    // lacks room in one direction still fills the viewport in the other.
    EXPECT_EQ(window->contentScroller()->widget()->size(),
              window->contentScroller()->viewport()->size().expandedTo(MainWindow::kMinimumContentSize));
}

// No welcome factory is set here, so start() goes straight to the main view, without the fixed
// size and without a call to dismissWelcome().
TEST_F(AppControllerTest, WithoutAWelcomeScreenTheWindowFillsTheScreenAtOnce)
{
    controller->start();
    EXPECT_FALSE(controller->isWelcomeShown());
    EXPECT_EQ(controller->mainWindow()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_TRUE(controller->mainWindow()->view().isVisible());
}

TEST_F(AppControllerTest, FirstLaunchTourStartsAfterTheWelcomeScreenOnly)
{
    struct Case
    {
        const char *name;
        bool onboarded;
        bool hasFile;
        bool starts;
    };
    const Case cases[] = {
        {"first launch", false, false, true},
        {"onboarded", true, false, false},
        {"document opened", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::clearSettings();
        if (c.onboarded)
            QSettings().setValue(QStringLiteral("hasCompletedOnboarding"), true);
        FakeDialogs answers;
        AppController app(answers);
        int starts = 0;
        app.setTourHooks([&] { ++starts; }, [] {});
        app.setWelcomeViewFactory([](AppController &) { return new QWidget; });
        app.start();
        // Saving is the short way to a project that has a file, which is what stands for an opened
        // document in this row.
        if (c.hasFile) {
            ASSERT_TRUE(app.store().saveProject(dir.filePath(QStringLiteral("Tour.ledproject"))));
        }
        app.dismissWelcome();
        // The tour does not start inside dismissWelcome() itself. It comes later, from the event
        // loop, so the count is still 0 here in the first row too.
        EXPECT_EQ(starts, 0);
        // If the tour is expected, the wait ends as soon as it starts, after 2000 ms at the
        // latest. Otherwise the condition stays false and the full 700 ms pass, to give an
        // unwanted start time to show up.
        test::waitUntil([&] { return starts > 0; }, c.starts ? 2000 : 700);
        EXPECT_EQ(starts, c.starts ? 1 : 0);
    }
}

// Ending the program during the tour also stores the onboarding as completed. That is the setting
// which keeps the tour from starting on a later launch.
TEST_F(AppControllerTest, TerminationEndsTheTourAndRecordsOnboarding)
{
    int ends = 0;
    controller->setTourHooks([] {}, [&] { ++ends; });
    controller->finishTourOnTerminate();
    EXPECT_EQ(ends, 0) << "no main window yet";
    controller->start();
    controller->finishTourOnTerminate();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(QSettings().value(QStringLiteral("hasCompletedOnboarding"), false).toBool());
}

TEST_F(AppControllerTest, UpdateBannerWaitsForTheWelcomeScreenAndStaysDismissed)
{
    int checks = 0;
    // Holds the callback that the banner would use when the user closes it, so the test can play
    // that click later.
    std::function<void()> dismissBanner;
    controller->setWelcomeViewFactory([](AppController &) { return new QWidget; });
    // No delay, so the check is due as soon as the event loop turns and its answer arrives while
    // the welcome screen is still up.
    controller->setUpdateCheckDelay(std::chrono::milliseconds(0));
    controller->setUpdateCheck(
        [&](std::function<void(std::optional<QString>)> done) {
            ++checks;
            // Answered at once, inside the check. The controller therefore has to remember the
            // version until the welcome screen is gone.
            done(QStringLiteral("9.9"));
        },
        [&](const QString &version, std::function<void()> onDismiss) {
            dismissBanner = onDismiss;
            auto *banner = new QLabel(QStringLiteral("Velmarind ") + version + QStringLiteral(" is available."));
            return banner;
        });
    controller->start();
    ASSERT_TRUE(test::waitUntil([&] { return checks == 1; }));
    MainWindow *window = controller->mainWindow();
    EXPECT_EQ(window->banner(), nullptr) << "not over the welcome screen";

    controller->dismissWelcome();
    ASSERT_NE(window->banner(), nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(window->banner())->text(), QStringLiteral("Velmarind 9.9 is available."));

    dismissBanner();
    EXPECT_EQ(window->banner(), nullptr);
    // Leaving the welcome screen is what brought the banner up the first time. Going through it
    // again must not bring back a banner the user has dismissed, nor run a second check.
    controller->showWelcomeAgain();
    controller->dismissWelcome();
    EXPECT_EQ(window->banner(), nullptr);
    EXPECT_EQ(checks, 1);
}

TEST_F(AppControllerTest, ViewsAreHandedTheControllersUndoStack)
{
    controller->start();
    QUndoStack *handed = nullptr;
    // Set after start(), when the page is already showing. The factory has to be called for that
    // page at once, since the result is checked without a turn of the event loop.
    controller->mainWindow()->view().setEditorFactory([&](const QUuid &, const ViewContext &context) {
        handed = &context.undoStack;
        return new QWidget;
    });
    // Addresses are compared here and below: the views must work on the controller's own stack and
    // stores, or an edit made in a view would not be on the stack the controller offers.
    EXPECT_EQ(handed, &controller->undoStack());
    EXPECT_EQ(&controller->mainWindow()->view().context().store, &store());
    EXPECT_EQ(&controller->mainWindow()->view().context().inventory, &controller->inventoryStore());
}

TEST_F(AppControllerTest, TheInventoryStoreStartsAfterTheFirstFrameBehindTheWelcomeScreen)
{
    // GENERIC.csv is written afresh and the folder read (on a worker thread) once the window has
    // painted, not before; the hidden main window view builds no page meanwhile.
    const QString generic = InventoryStore::defaultInventoriesFolder() + QStringLiteral("/GENERIC.csv");
    // Removed so that GENERIC.csv can be there again only if the store has written it, which is
    // what the two checks of the file rely on.
    QDir(InventoryStore::defaultInventoriesFolder()).removeRecursively();
    AppController fresh(dialogs);
    int editorsBuilt = 0;
    fresh.setWelcomeViewFactory([](AppController &) {
        // Opaque and without a menu bar above it, it covers the whole window, which then never
        // paints itself: the frame is its content's.
        auto *welcome = new QLabel(QStringLiteral("Welcome"));
        welcome->setAutoFillBackground(true);
        return welcome;
    });
    fresh.start();
    fresh.mainWindow()->view().setEditorFactory([&](const QUuid &, const ViewContext &) {
        ++editorsBuilt;
        return new QWidget;
    });
    // Attached after start() but before the event loop turns. The store has not begun by then, as
    // the next line shows, so its announcement cannot be missed.
    QSignalSpy announced(&fresh.inventoryStore(), &InventoryStore::inventoriesChanged);
    EXPECT_FALSE(fresh.inventoryStore().hasStarted());
    EXPECT_FALSE(QFileInfo::exists(generic));

    // Read on a worker thread: the window's loop turns meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh.inventoryStore().hasStarted(); }, 5000));
    // Waited for after the start, not instead of it: a store that has not begun is not reading
    // either, so this condition alone could be met too early.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fresh.inventoryStore().isReading(); }, 60000));
    EXPECT_TRUE(QFileInfo(generic).isFile());
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(editorsBuilt, 0);
    ASSERT_FALSE(fresh.inventoryStore().inventories().empty());
    EXPECT_EQ(fresh.inventoryStore().inventories().front().id, QStringLiteral("GENERIC"));

    // Leaving the welcome screen shows the view, which builds its page then.
    fresh.dismissWelcome();
    // Exactly one page is built when the view is first shown; the inventory read that ended before
    // has not caused another.
    EXPECT_EQ(editorsBuilt, 1);
    EXPECT_NE(fresh.mainWindow()->view().sidebar(), nullptr);
}

TEST_F(AppControllerTest, AReadBeforeTheFirstFrameStartsTheInventoryStoreThere)
{
    const QString generic = InventoryStore::defaultInventoriesFolder() + QStringLiteral("/GENERIC.csv");
    QDir(InventoryStore::defaultInventoriesFolder()).removeRecursively();
    AppController fresh(dialogs);
    // No start() and no frame come before this. Asking for the list starts the store and completes
    // the reading before the call returns, so the list is filled and the file exists without a
    // wait.
    ASSERT_FALSE(fresh.inventoryStore().inventories().empty());
    EXPECT_EQ(fresh.inventoryStore().inventories().front().id, QStringLiteral("GENERIC"));
    EXPECT_TRUE(QFileInfo(generic).isFile());
}

// The builder must be set before start(), which calls it. The window then has to carry the very
// menu bar it returned.
TEST_F(AppControllerTest, MenuBarComesFromTheHook)
{
    QMenuBar *built = nullptr;
    controller->setMenuBarBuilder([&](AppController &) { return built = new QMenuBar; });
    controller->start();
    EXPECT_EQ(controller->mainWindow()->menuBar(), built);
}

TEST_F(AppControllerTest, EditedScreensAreRoutedByTheAutoRouter)
{
    controller->start();
    const QUuid id = store().walls().front().id;
    // The edit goes through the store and no routing command follows. Since the wiring is checked
    // without a wait, it has to be in place by the time updateWall() returns.
    store().updateWall(id, [](ScreenWall &wall) {
        wall.widthPanels = 6;
        wall.heightRows = 4;
    });
    // Looked up again after the edit, because the router's result is kept with the screen in the
    // store. Wiring that exists but has no assignments would not be enough for the 6 by 4 panels.
    const auto wall = store().wall(id);
    ASSERT_TRUE(wall && wall->signalWiring);
    EXPECT_FALSE(wall->signalWiring->assignments.empty());
}

} // namespace
} // namespace vm
